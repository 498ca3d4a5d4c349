// Home: start-up, the title timeline, the sound switch and the menu buttons.
#include "game/shell/home.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/fx/particle_system.h"
#include "engine/meta/type_registry.h"
#include "engine/services/url_opener.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "game/ads/ads_script.h"
#include "game/common/global_values.h"
#include "game/shell/button_wiggle.h"
#include "game/shell/first_run.h"

namespace glim {

namespace {

// Runs the first screen as a chain of timed steps. start() writes the default settings, launches
// the title tweens and keeps one music object across scenes; LowerPanel then follows by deferred
// call, schedules PlayBtn, and that in turn starts the repeating PlayPS. The saved "Sound" value
// is what the switch changes, and Sounds() carries it over to the music and the button pictures.
constexpr const char* MenuMusic = "Sounds/MainManu";

// A list that is too short and an empty reference both come back as null, so callers need a single
// check.
GameObject* entry(const std::vector<Ref<GameObject>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

void setMute(GameObject& g, bool mute) {
    if (auto* source = g.getComponent<AudioSource>()) source->setMute(mute);
}

void setChildActive(GameObject& parent, int index, bool on) {
    if (GameObject* c = parent.child(index))
        c->setActive(on);
    else
        log::warning("sound button '{}' has no child {}", parent.name(), index);
}

}  // namespace

// The defaults come first because "Sound" is read further down: on a fresh store it would still be
// 0 and the first visit would be silent.
void Home::start() {
    FirstRun::writeDefaults();
    startTimeline();
    invoke("LowerPanel", 3.5f);

    // Only the first visit hands over its music object. On later visits the flag is already set,
    // so soundObj keeps pointing at the one that survived the scene load.
    if (!GlobalValues::isSoundInstantiated) {
        if (GameObject* music = sound.get()) {
            dontDestroyOnLoad(music);
            GlobalValues::soundObj = music;
            GlobalValues::isSoundInstantiated = true;
        } else {
            log::warning("Home: no music object is set");
        }
    }
    GlobalValues::isComingFromHome = true;

    if (SettingsStore::current().getInt("Sound") != 0) {
        GameObject* music = GlobalValues::soundObj.get();
        AudioSource* source = music ? music->getComponent<AudioSource>() : nullptr;
        if (source) {
            source->setClip(AudioClip::load(MenuMusic));
            source->play();
        } else {
            log::warning("Home: the music object has no audio source");
        }
    }
    // Runs whether sound is on or off, since it also mutes the music object and picks the button
    // picture.
    Sounds();
}

void Home::startTimeline() {
    // The girls walk in, the title pops up and away again, then the play button appears.
    const std::pair<std::size_t, float> walks[] = {{0, 0.0f}, {2, 0.5f}};
    // The marks are UI elements: a scene loaded from a tap starts before the frame's layout has
    // placed them, and unplaced they all read as the centre.
    EventSystem::get().applyLayout();
    // Each figure's marker is the next entry in the list: 0 walks to 1, and 2 walks to 3 half a
    // second later.
    for (auto [figure, delay] : walks) {
        GameObject* g = entry(girl, figure);
        GameObject* marker = entry(girl, figure + 1);
        if (!g || !marker) {
            log::warning("Home: girl {} or her marker is missing", figure);
            continue;
        }
        Vec3 to = marker->transform().position();
        Tween::moveXY(*g, {to.x, to.y}, {.time = 0.5f, .delay = delay, .easing = Ease::Linear});
    }

    // Both title tweens are queued now and kept apart by their delays: it grows from 1.0 to 1.5 s,
    // rests, then shrinks from 3.0 to 3.5 s, while the play button grows.
    if (GameObject* title = Title.get()) {
        Tween::scaleTo(*title, Vec3{1, 1, 1},
                       {.time = 0.5f,
                        .delay = 1.0f,
                        .easing = Ease::Spring,
                        .onComplete = "loopTitle",
                        .onCompleteTarget = gameObject()});
        Tween::scaleTo(*title, Vec3{0, 0, 0},
                       {.time = 0.5f,
                        .delay = 3.0f,
                        .easing = Ease::Spring,
                        .onComplete = "StopTitle",
                        .onCompleteTarget = gameObject()});
    } else {
        log::warning("Home: no title is set");
    }

    if (GameObject* play = playBtn.get())
        Tween::scaleTo(*play, Vec3{1, 1, 1}, {.time = 0.5f, .delay = 3.0f, .easing = Ease::Spring});
    else
        log::warning("Home: no play button is set");
}

void Home::update() {
    // Checked every frame, because the banner may appear at any time after the scene has started.
    if (Ads_Script::Banner_Shown) {
        GameObject* button = soundBtnSprite.get();
        GameObject* place = soundBtnPos.get();
        if (button && place) button->transform().setPosition(place->transform().position());
    }
    if (Runtime::current().input().keyDown(Key::Escape)) Runtime::current().quit();
}

void Home::Play() {
    Runtime::current().scenes().loadScene("Selection");
}

void Home::LikeUs() {
    UrlOpener::openUrl(GlobalValues::likeUs);
}

void Home::RateUs() {
    UrlOpener::openUrl(GlobalValues::rateUs);
}

void Home::SoundOnOff() {
    auto& store = SettingsStore::current();
    // Any non-zero value counts as on, so it toggles to 0; the new value is stored before Sounds()
    // reads it back.
    store.setInt("Sound", store.getInt("Sound") == 0 ? 1 : 0);
    Sounds();
}

void Home::LowerPanel() {
    for (std::size_t i = 0; i < lowerPanel.size(); ++i) {
        GameObject* button = lowerPanel[i].get();
        if (!button) continue;
        // The delay grows by 0.2 s a button, counting empty entries too, so a gap in the list
        // leaves a gap in the rhythm.
        Tween::scaleTo(
            *button, Vec3{1, 1, 1},
            {.time = 0.3f, .delay = 0.2f * static_cast<float>(i + 1), .easing = Ease::Spring});
    }
    // Leaves time for the row to finish growing: the sixth button is done at 6 x 0.2 + 0.3 = 1.5
    // s. A longer row or slower tweens need a larger wait here.
    invoke("PlayBtn", 1.6f);
}

// Runs about 5.1 s after start() (3.5 + 1.6), when the play button's own growth, over at 3.5 s, no
// longer competes with this pulse for its scale.
void Home::PlayBtn() {
    if (GameObject* play = playBtn.get())
        Tween::scaleTo(*play, Vec3{1.1f, 1.1f, 1.1f},
                       {.time = 2.0f, .easing = Ease::Linear, .loopType = LoopType::PingPong});
    // The random period is drawn once, so the bursts of one visit are evenly spaced; the first
    // comes after 3 s.
    invokeRepeating("PlayPS", 3.0f, Random::range(4.0f, 8.0f));
    for (auto& ref : lowerPanel) {
        GameObject* button = ref.get();
        if (!button) continue;
        // Enabling the wiggle makes it take the button's present tilt as the angle to rock about.
        if (auto* wiggle = button->getComponent<ButtonWiggle>()) wiggle->setEnabled(true);
    }
}

void Home::PlayPS() {
    for (auto& ref : PS_) {
        GameObject* g = ref.get();
        if (!g) continue;
        if (auto* ps = g->getComponent<ParticleSystem>()) ps->play();
    }
}

void Home::StopTitle() {
    GameObject* title = Title.get();
    if (!title) return;
    for (Tween* tween : title->getComponents<Tween>()) {
        // A tween that has ended or is being destroyed can still be listed on the title, so it is
        // passed over; the first live one is disabled and the search stops there.
        if (tween->isDestroying() || !tween->isAlive()) continue;
        tween->setEnabled(false);
        return;
    }
}

void Home::Sounds() {
    GameObject* music = GlobalValues::soundObj.get();
    GameObject* button = soundBtnSprite.get();
    bool on = SettingsStore::current().getInt("Sound") != 0;

    if (music) {
        // The mute is set in both directions, on the children as well as the object itself, so
        // switching on undoes an earlier switching off.
        for (int i = 0; i < music->childCount(); ++i) setMute(*music->child(i), !on);
        setMute(*music, !on);
        if (on) {
            if (auto* source = music->getComponent<AudioSource>()) source->play();
        }
    } else {
        log::warning("Home: there is no music object");
    }

    if (button) {
        // The two pictures get opposite states, so one of them shows at a time.
        setChildActive(*button, 0, on);
        setChildActive(*button, 1, !on);
    } else {
        log::warning("Home: no sound button is set");
    }
}

void Home::describe(TypeBuilder<Home>& t) {
    // The strings passed to invoke(), invokeRepeating() and onComplete match method names
    // registered here; renaming a method means changing both places.
    t.field("girl", &Home::girl)
        .field("playBtn", &Home::playBtn)
        .field("lowerPanel", &Home::lowerPanel)
        .field("PS_", &Home::PS_)
        .field("sound", &Home::sound)
        .field("soundBtnSprite", &Home::soundBtnSprite)
        .field("soundBtnPos", &Home::soundBtnPos)
        .field("Title", &Home::Title)
        .field("CustomAds", &Home::CustomAds)
        .method("Play", &Home::Play)
        .method("LikeUs", &Home::LikeUs)
        .method("RateUs", &Home::RateUs)
        .method("SoundOnOff", &Home::SoundOnOff)
        .method("LowerPanel", &Home::LowerPanel)
        .method("PlayBtn", &Home::PlayBtn)
        .method("PlayPS", &Home::PlayPS)
        .method("loopTitle", &Home::loopTitle)
        .method("StopTitle", &Home::StopTitle)
        .method("Sounds", &Home::Sounds);
}

GLIM_REGISTER(Home);

}  // namespace glim
