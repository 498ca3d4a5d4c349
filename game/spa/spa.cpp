// Spa: life cycle, the lower panel and the order of items, the progress bar, the completion
// effects, the rating prompt and the done tick, and leaving the scene.
#include "game/spa/spa.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/texture2d.h"
#include "engine/meta/type_registry.h"
#include "engine/services/url_opener.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/ads/ads_script.h"
#include "game/common/global_values.h"
#include "game/spa/object_movement.h"
#include "game/spa/paint_controller.h"
#include "game/spa/spa_tools.h"

namespace glim {

// Runs the spa scene from the first pulsing tool to the closing tick. Item groups advance by a
// chain of tweens: LowerPanelObjectsSelection slides the panel to its away mark,
// LowerPanelAnimation swaps the active group there and sends the panel back, and ScalingObject
// pulses the first item on arrival. The ending is a similar chain, from PSOnCompletionSPA through
// RatePanel to Tick and TickAnimation. Tweens and timers name their next step by a string that
// describe also registers. Missing scene parts are mostly logged and skipped, so the lookups
// return null and their callers test for it.
bool Spa::CocumberDone = false;

namespace {

// A list that is too short and a slot left unset both give null, so callers need a single test for
// either.
GameObject* entry(const std::vector<Ref<GameObject>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

// The warning covers both a missing object and an object without an audio source; null is returned
// in both cases.
AudioSource* audioOf(const char* objectName) {
    GameObject* g = GameObject::find(objectName);
    AudioSource* source = g ? g->getComponent<AudioSource>() : nullptr;
    if (!source) log::warning("Spa: no \"{}\" object with an audio source", objectName);
    return source;
}

// The search needs an active object, which is why the panels and the tick found through it are
// hidden by a scale of 0 and not by switching them off.
GameObject* findTagged(const char* tag) {
    GameObject* g = GameObject::findWithTag(tag);
    if (!g) log::warning("Spa: no active object is tagged \"{}\"", tag);
    return g;
}

}  // namespace

// [SECTION] life cycle

void Spa::awake() {
    // Done before the music lookup, whose early return would otherwise leave the canvas uncleared.
    TextureClearing();
    GameObject* music = GlobalValues::soundObj.get();
    AudioSource* source = music ? music->getComponent<AudioSource>() : nullptr;
    if (!source) {
        log::warning("Spa: there is no music object to play");
        return;
    }
    source->setClip(AudioClip::load("Sounds/spa"));
    source->play();
}

void Spa::start() {
    BtnAS = audioOf("ButtonClick");
    ClockAS = audioOf("ClockSFX");
    PimpleAS = audioOf("PimpleSFX");
    // The tap and tool sounds play without asking the sound switch, so with the sound off they
    // are muted, as the other scenes mute theirs.
    if (SettingsStore::current().getInt("Sound") == 0)
        for (const Ref<AudioSource>& s : {BtnAS, ClockAS, PimpleAS})
            if (AudioSource* a = s.get()) a->setMute(true);
    warnAboutMissingParts();
    GameObject* panel = entry(lowerPanel, 0);
    // Two levels are walked here: the panel's children are the groups, and a group's children are
    // its items.
    GameObject* group = panel ? panel->child(0) : nullptr;
    if (group && group->child(0))
        pulse(group->child(0));
    else
        log::warning("Spa: the lower panel has no first group with an item");
}

// Lists that hold a pair, such as the panel and its away mark, count as present only when both
// slots are filled. Nothing is changed here; the steps that use a part still test for it
// themselves.
void Spa::warnAboutMissingParts() const {
    // Each missing part only switches off the step that needs it; say which, once.
    const std::pair<const char*, bool> parts[] = {
        {"lowerPanel", entry(lowerPanel, 0) && entry(lowerPanel, 1)},
        {"paintingSprite", paintingSprite != nullptr},
        {"progressBar", entry(progressBar, 0) && entry(progressBar, 1)},
        {"fireCrackers", fireCrackers.get() != nullptr},
        {"flash", flash.get() != nullptr},
        {"ratePanel", ratePanel.get() != nullptr},
        {"shower", shower.get() != nullptr},
        {"hair", hair.get() != nullptr},
        {"face", face.get() != nullptr},
        {"drop", drop != nullptr},
        {"TowelBG", TowelBG.get() != nullptr},
        {"Foams", Foams.get() != nullptr},
        {"Dirt", Dirt.get() != nullptr},
        {"Spot", Spot.get() != nullptr},
        {"maskMat", maskMat.get() != nullptr},
        {"dust", dust.get() != nullptr},
        {"frackles", frackles.get() != nullptr},
        {"darkEyes", darkEyes.get() != nullptr},
        {"clock", entry(clock, 0) && entry(clock, 1)},
        {"AfterPimples", AfterPimples != nullptr},
    };
    for (const auto& [name, present] : parts)
        if (!present) log::warning("Spa: '{}' is not set in the scene", name);
    // Instance is set in the painter's own awake, so this test means something only after that has
    // run.
    if (!PaintController::Instance) log::warning("Spa: the scene has no mask painter");
}

void Spa::update() {
    if (Ads_Script::Banner_Shown) {
        // In each pair slot 0 is the place to go and slot 1 the button that moves there. The move
        // is repeated in each frame while the banner is shown, and nothing here moves the buttons
        // back afterwards.
        for (auto* pair : {&homeBtn, &tickBtn}) {
            GameObject* button = entry(*pair, 1);
            GameObject* place = entry(*pair, 0);
            if (button && place) button->transform().setPosition(place->transform().position());
        }
    }
    if (Runtime::current().input().keyDown(Key::Escape)) ShowBackPanel();
}

// Swings the scale between its present value and 1.1: an item at scale 1 takes one second to grow
// and one to shrink, over and over. Null is accepted so that a lookup result can be passed
// straight in.
void Spa::pulse(GameObject* obj) {
    if (!obj) return;
    Tween::scaleTo(*obj, Vec3{1.1f, 1.1f, 1.1f},
                   {.time = 1.0f, .easing = Ease::Linear, .loopType = LoopType::PingPong});
}

// Follows canUsePanel, so the result changes as soon as LowerPanelAnimation raises that index. Ask
// again after a group change instead of keeping the pointer.
GameObject* Spa::currentGroup() const {
    GameObject* panel = entry(lowerPanel, 0);
    return panel ? panel->child(canUsePanel) : nullptr;
}

void Spa::zoomCamera(float size) {
    Camera* cam = Camera::main();
    if (!cam) return;
    // The tween runs on this object, not on the camera. It feeds each step to GetValue: going from
    // 5 to 3, that method receives the sizes in between and writes them to the camera.
    Tween::valueTo(gameObject(), cam->orthographicSize, size,
                   {.time = 0.3f, .easing = Ease::OutExpo, .onUpdate = "GetValue"});
}

void Spa::playClick() {
    if (AudioSource* s = BtnAS.get()) s->play();
}

// [SECTION] lower panel and the order of items

void Spa::LowerPanelObjectsSelection() {
    // The count goes up before any test, so a call that finds no panel still uses up one group
    // change. Calls beyond LastGroup have no other effect.
    if (++LowerPanelCount > LastGroup) return;
    GameObject* panel = entry(lowerPanel, 0);
    GameObject* away = entry(lowerPanel, 1);
    if (!panel || !away) {
        log::warning("Spa: the lower panel or its away mark is missing; the groups stay");
        return;
    }
    // Read before the slide starts, because LowerPanelAnimation brings the panel back to exactly
    // this point. The panel must therefore be at rest when this is called; in mid-slide a point
    // along the way would become its home.
    lowerPanelpos = panel->transform().position();
    Tween::moveTo(*panel, away->transform().position(),
                  {.time = 0.3f,
                   .easing = Ease::Linear,
                   .onComplete = "LowerPanelAnimation",
                   .onCompleteTarget = &gameObject()});
    log::info("Moving Down");
}

void Spa::LowerPanelAnimation() {
    // An index of 3 still passes and becomes 4, the highest group that can be shown. At 4 nothing
    // below runs, including the slide back.
    if (canUsePanel > 3) return;
    log::info("Moving Animation");
    ++canUsePanel;
    setProgressFill(0);
    if (GameObject* bar = entry(progressBar, 0)) {
        // The bar moves only for the last group and stops one unit left of the mark: a mark at x =
        // 4 puts it at x = 3.
        if (GameObject* mark = entry(progressBar, 1); mark && canUsePanel == LastGroup)
            Tween::moveX(*bar, mark->transform().position().x - 1,
                         {.time = 0.5f, .easing = Ease::Spring});
        // Group 3 alone hides the bar; the next group shows it again.
        bar->setActive(canUsePanel != 3);
    }
    dryerWorkDone = false;
    dropsCleaned = 0;
    // Three seconds leave time for the 0.3 second slide back to finish before the drops are reset.
    invoke("ResetDrop", 3);
    GameObject* panel = entry(lowerPanel, 0);
    if (!panel) return;
    // The last child is left as it is: with six children, 0 to 4 are switched off and 5 is not
    // touched. The new group is switched on after this loop, which would otherwise turn it off
    // again.
    for (int i = 0; i + 1 < panel->childCount(); ++i) panel->child(i)->setActive(false);
    if (GameObject* group = panel->child(canUsePanel))
        group->setActive(true);
    else
        log::warning("Spa: the lower panel has no group {}", canUsePanel);
    CurrentItemNum = 0;
    // The pulse waits for onComplete, so the first item starts to swing only when the panel is
    // back in place.
    Tween::moveTo(*panel, lowerPanelpos,
                  {.time = 0.3f,
                   .easing = Ease::Spring,
                   .onComplete = "ScalingObject",
                   .onCompleteTarget = &gameObject()});
}

void Spa::ScalingObject() {
    GameObject* group = currentGroup();
    pulse(group ? group->child(0) : nullptr);
}

// itemNum is an index into the children of the current group, not a count over all groups.
// CurrentItemNum is neither read nor changed here, so keeping it in step is up to the caller.
void Spa::ActivateNextItem(int itemNum) {
    log::info("Activating {}", itemNum);
    GameObject* group = currentGroup();
    GameObject* item = group ? group->child(itemNum) : nullptr;
    if (!item) {
        log::warning("Spa: group {} has no item {}", canUsePanel, itemNum);
        return;
    }
    // The item can be dragged from here on; the pulse shows the player which one it is.
    spa_tools::setDragHandlerEnabled(item, true);
    pulse(item);
}

// [SECTION] fire crackers and the white flash

void Spa::SelectedObjectPS(Ref<GameObject> obj) {
    GameObject* crackers = fireCrackers.get();
    GameObject* at = obj.get();
    if (!crackers || !at || crackers->childCount() == 0) return;
    // At most the first seven children take part. With three children the bound drops to 3, and an
    // empty holder has already returned above, so the range is never empty.
    GameObject* cracker = crackers->child(Random::range(0, std::min(7, crackers->childCount())));
    cracker->transform().setPosition(at->transform().position());
    if (auto* ps = cracker->getComponent<ParticleSystem>()) ps->play();
}

// Waits one second, then fades the white image in over about one more. The flash is looked up
// again after each wait, since the object may be gone by the time the routine resumes.
Routine Spa::FlashLightOn() {
    co_await waitSeconds(1);
    if (!flash) {
        log::warning("Spa: there is no flash image");
        co_return;
    }
    flash->setActive(true);
    float a = 0;
    while (a < 1) {
        co_await waitEndOfFrame();
        if (Image* image = flash ? flash->getComponent<Image>() : nullptr)
            image->color = Color{1, 1, 1, a};
        // With steps of 0.25 the alphas written are 0, 0.25, 0.5 and 0.75; the loop then ends at 1
        // without writing it. FlashLightOff starts by writing that 1, so the two fades join up.
        a += Time::deltaTime();
    }
    startRoutine(FlashLightOff());
}

Routine Spa::FlashLightOff() {
    log::info("Flash Light off");
    float a = 1;
    while (a > 0) {
        co_await waitEndOfFrame();
        if (Image* image = flash ? flash->getComponent<Image>() : nullptr)
            image->color = Color{1, 1, 1, a};
        a -= Time::deltaTime();
    }
    // The last alpha written is still above 0, for example 0.25 with steps of 0.25, so switching
    // the object off is what removes the rest of the white.
    if (GameObject* f = flash.get()) f->setActive(false);
}

// [SECTION] the end: rating prompt and done tick

Routine Spa::PSOnCompletionSPA() {
    co_await waitSeconds(0.5f);
    // Together with the half second above, the prompt comes 2.5 seconds after the routine starts.
    invoke("RatePanel", 2);
}

// The tick follows on each path: at once when the player has already rated or there is no panel,
// otherwise after GoingToRate or NotRatingYet closes the prompt.
void Spa::RatePanel() {
    if (SettingsStore::current().getInt("isRated") != 0) {
        Tick();
        return;
    }
    if (GameObject* panel = ratePanel.get())
        Tween::scaleTo(*panel, Vec3{1, 1, 1}, {.time = 1.0f, .easing = Ease::Spring});
    else
        Tick();  // without a rating pop-up the spa still ends on the tick
}

void Spa::GoingToRate() {
    // Written first, so the prompt never returns even when the link cannot be opened.
    SettingsStore::current().setInt("isRated", 1);
    UrlOpener::openUrl(GlobalValues::rateUs);
    // Closing the prompt and moving on to the tick work the same for both answers; only the stored
    // flag sets them apart.
    NotRatingYet();
}

// Leaves isRated alone, so a player who declines is asked again the next time the spa is finished.
void Spa::NotRatingYet() {
    GameObject* panel = ratePanel.get();
    if (!panel) {
        Tick();
        return;
    }
    // Tick is started by onComplete, so it appears only after the prompt has shrunk away.
    Tween::scaleTo(*panel, Vec3{0, 0, 0},
                   {.time = 1.0f,
                    .easing = Ease::Linear,
                    .onComplete = "Tick",
                    .onCompleteTarget = &gameObject()});
}

void Spa::Tick() {
    // Kept in the field because TickAnimation needs the same object when the tween ends. If none
    // is found, the chain stops here with the warning.
    tick = findTagged("Tick");
    if (GameObject* t = tick.get())
        Tween::scaleTo(*t, Vec3{1, 1, 1},
                       {.time = 1.0f,
                        .easing = Ease::Spring,
                        .onComplete = "TickAnimation",
                        .onCompleteTarget = &gameObject()});
}

// Has to wait for the spring in Tick to finish, because both tweens drive the scale of the same
// object. The pulse then swings from 1 to 1.1.
void Spa::TickAnimation() {
    pulse(tick.get());
}

// [SECTION] leaving

void Spa::ShowBackPanel() {
    // Stored for NoToExit, which shrinks the same panel without searching again.
    backPanel = findTagged("BackPanel");
    if (GameObject* panel = backPanel.get())
        Tween::scaleTo(*panel, Vec3{1, 1, 1}, {.time = 1.0f, .easing = Ease::Spring});
}

// If no panel has been stored, only the click is heard.
void Spa::NoToExit() {
    if (GameObject* panel = backPanel.get())
        Tween::scaleTo(*panel, Vec3{0, 0, 0}, {.time = 1.0f, .easing = Ease::Linear});
    playClick();
}

void Spa::YesToExit() {
    // The click goes first: once the scene is swapped its sound objects are gone.
    playClick();
    googleInterstitialAds();
    Runtime::current().scenes().loadScene("Selection");
}

// Leaves at once, without the question that ShowBackPanel puts up, and keeps the order of
// YesToExit: click, advert, then the scene change.
void Spa::Home() {
    playClick();
    googleInterstitialAds();
    Runtime::current().scenes().loadScene("Home");
}

void Spa::NextScene(std::string sceneName) {
    playClick();
    // LoadScene takes its name by value, so the moved string lives in the routine itself and stays
    // valid across its waits, after this call has returned.
    startRoutine(LoadScene(std::move(sceneName)));
}

Routine Spa::LoadScene(std::string scene) {
    loadingPanel = findTagged("LoadPanel");
    // The scene is requested only after the panel has been found and faded in; without a panel the
    // spa stays open.
    if (!loadingPanel) co_return;
    loadingPanel->transform().setLocalScale({1, 1, 1});
    float a = 0;
    while (a <= 1) {
        if (GameObject* p = loadingPanel.get())
            if (auto* image = p->getComponent<Image>()) image->color = Color{1, 1, 1, a};
        // Alpha grows by 1.5 per second of frame time, so the fade takes about two thirds of a
        // second when each pass lasts one frame.
        a += 1.5f * Time::deltaTime();
        co_await waitSeconds(0.01f);
    }
    std::shared_ptr<AsyncOperation> load = Runtime::current().scenes().loadSceneAsync(scene);
    // A scene that cannot load would leave the opaque panel over a spa nobody can use.
    if (!load->failed) {
        // The lambda holds its own shared pointer, which keeps the operation alive for as long as
        // the wait polls it.
        auto settled = [load] { return load->isDone; };
        co_await waitUntil(std::move(settled));
    }
    // Tested a second time because a load can also fail during the wait, after passing the first
    // test.
    if (load->failed) {
        log::warning("Spa: scene '{}' could not be loaded; staying here", scene);
        // Hiding by scale keeps the panel active, so a later NextScene can find it by tag again.
        if (GameObject* p = loadingPanel.get()) p->transform().setLocalScale({0, 0, 0});
    }
}

// The spa component is expected on the main camera's own object. The result is null when there is
// no camera or it carries no spa, as in another scene, so callers must test it.
Spa* Spa::fromMainCamera() {
    Camera* cam = Camera::main();
    return cam ? cam->gameObject().getComponent<Spa>() : nullptr;
}

void Spa::setProgressFill(float value) {
    // NaN needs its own test because std::clamp would hand it back unchanged. Otherwise 1.2
    // becomes 1, and a count of 14500 out of 29000 arrives as 0.5 and stays so. The value is
    // stored even when there is no bar to show it, so the mask painter can still read its progress
    // and complete.
    progressFill_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (GameObject* bar = entry(progressBar, 0))
        if (GameObject* fill = bar->child(0))
            if (Image* image = fill->getComponent<Image>()) image->setFillAmount(progressFill_);
}

void Spa::TextureClearing() {
    if (!paintingSprite) {
        log::warning("Spa: no mask canvas texture to clear");
        return;
    }
    // Paint left on the canvas would equal the picture, and revealFootprint skips equal pixels, so
    // the mask's progress could not grow there. apply follows the fill because the changed pixels
    // have to be uploaded to be seen.
    paintingSprite->fill(Color::clear());
    paintingSprite->apply();
}

// Despite its name this sets a value: it is the step callback of the tween in zoomCamera. The
// camera is looked up at each step, so the zoom does nothing while there is none.
void Spa::GetValue(float value) {
    if (Camera* cam = Camera::main()) cam->orthographicSize = value;
}

// The method strings must match the names given to invoke and to the tweens above, such as
// "LowerPanelAnimation" and "Tick". Renaming a method means changing both places, and the unusual
// spellings are part of the names. CocumberDone is static, belongs to no single object and is not
// listed.
void Spa::describe(TypeBuilder<Spa>& t) {
    t.base<AdsCalling>()
        .field("lowerPanel", &Spa::lowerPanel)
        .field("paintingSprite", &Spa::paintingSprite)
        .field("progressBar", &Spa::progressBar)
        .field("fireCrackers", &Spa::fireCrackers)
        .field("flash", &Spa::flash)
        .field("homeBtn", &Spa::homeBtn)
        .field("tickBtn", &Spa::tickBtn)
        .field("CurrentItemNum", &Spa::CurrentItemNum)
        .field("BtnAS", &Spa::BtnAS)
        .field("backPanel", &Spa::backPanel)
        .field("lowerPanelpos", &Spa::lowerPanelpos)
        .field("LowerPanelCount", &Spa::LowerPanelCount)
        .field("canUsePanel", &Spa::canUsePanel)
        .field("ratePanel", &Spa::ratePanel)
        .field("tick", &Spa::tick)
        .field("loadingPanel", &Spa::loadingPanel)
        .field("shower", &Spa::shower)
        .field("hair", &Spa::hair)
        .field("face", &Spa::face)
        .field("UsingObject", &Spa::UsingObject)
        .field("drop", &Spa::drop)
        .field("useDrop", &Spa::useDrop)
        .field("usedMaskBrushes", &Spa::usedMaskBrushes)
        .field("TowelBG", &Spa::TowelBG)
        .field("FaceFoamCount", &Spa::FaceFoamCount)
        .field("Foams", &Spa::Foams)
        .field("FoamCount", &Spa::FoamCount)
        .field("Dirt", &Spa::Dirt)
        .field("Spot", &Spa::Spot)
        .field("dryerWorkDone", &Spa::dryerWorkDone)
        .field("dropsCleaned", &Spa::dropsCleaned)
        .field("progessAmount", &Spa::progessAmount)
        .field("brushTipPos", &Spa::brushTipPos)
        .field("maskMat", &Spa::maskMat)
        .field("brushUsed", &Spa::brushUsed)
        .field("dust", &Spa::dust)
        .field("maskmaterials", &Spa::maskmaterials)
        .field("frackles", &Spa::frackles)
        .field("darkEyes", &Spa::darkEyes)
        .field("useableMaskMat", &Spa::useableMaskMat)
        .field("clock", &Spa::clock)
        .field("eyeBrowRemoving", &Spa::eyeBrowRemoving)
        .field("pimplesCount", &Spa::pimplesCount)
        .field("AfterPimples", &Spa::AfterPimples)
        .field("PimpleSpot", &Spa::PimpleSpot)
        .field("ClockAS", &Spa::ClockAS)
        .field("PimpleAS", &Spa::PimpleAS)
        .field("clockPos", &Spa::clockPos)
        .field("collidedCocumbers", &Spa::collidedCocumbers)
        .field("lastCocumber", &Spa::lastCocumber)
        .field("tweez", &Spa::tweez)
        .field("tweezObj", &Spa::tweezObj)
        .field("pimpleCleaner", &Spa::pimpleCleaner)
        .field("pimpleClreanerObj", &Spa::pimpleClreanerObj)
        .field("PimpletSpotCleanerPos", &Spa::PimpletSpotCleanerPos)
        .field("PimpleSpotCleanerObj", &Spa::PimpleSpotCleanerObj)
        .method("LowerPanelObjectsSelection", &Spa::LowerPanelObjectsSelection)
        .method("LowerPanelAnimation", &Spa::LowerPanelAnimation)
        .method("ScalingObject", &Spa::ScalingObject)
        .method("ActivateNextItem", &Spa::ActivateNextItem)
        .method("SelectedObjectPS", &Spa::SelectedObjectPS)
        .method("FlashLightOn", &Spa::FlashLightOn)
        .method("FlashLightOff", &Spa::FlashLightOff)
        .method("PSOnCompletionSPA", &Spa::PSOnCompletionSPA)
        .method("RatePanel", &Spa::RatePanel)
        .method("GoingToRate", &Spa::GoingToRate)
        .method("NotRatingYet", &Spa::NotRatingYet)
        .method("Tick", &Spa::Tick)
        .method("TickAnimation", &Spa::TickAnimation)
        .method("ShowBackPanel", &Spa::ShowBackPanel)
        .method("YesToExit", &Spa::YesToExit)
        .method("NoToExit", &Spa::NoToExit)
        .method("Home", &Spa::Home)
        .method("NextScene", &Spa::NextScene)
        .method("LoadScene", &Spa::LoadScene)
        .method("GetValue", &Spa::GetValue)
        .method("TextureClearing", &Spa::TextureClearing)
        // washing and drying
        .method("EnableShower", &Spa::EnableShower)
        .method("DisableShower", &Spa::DisableShower)
        .method("DisableBlueFaceFoam", &Spa::DisableBlueFaceFoam)
        .method("DisableMaskShower", &Spa::DisableMaskShower)
        .method("disablingMaskShower", &Spa::disablingMaskShower)
        .method("ResetFoam", &Spa::ResetFoam)
        .method("DryingFace", &Spa::DryingFace)
        .method("ResetTowel", &Spa::ResetTowel)
        .method("ResetDrop", &Spa::ResetDrop)
        .method("TowelUsing", &Spa::TowelUsing)
        .method("DryerUsed", &Spa::DryerUsed)
        .method("TowelUsed", &Spa::TowelUsed)
        .method("HairChanging", &Spa::HairChanging)
        .method("EnableHairColliders", &Spa::EnableHairColliders)
        .method("FoamShowerUsed", &Spa::FoamShowerUsed)
        // face mask
        .method("EnableBrushMasking", &Spa::EnableBrushMasking)
        .method("YellowBrushUsed", &Spa::YellowBrushUsed)
        .method("DisableBrush", &Spa::DisableBrush)
        .method("UsingShowerForMask", &Spa::UsingShowerForMask)
        .method("updateFaceMat", &Spa::updateFaceMat)
        // cucumbers and clock, eyebrows, pimples
        .method("EnableCocumber", &Spa::EnableCocumber)
        .method("DisableCocumber", &Spa::DisableCocumber)
        .method("ClockMovement", &Spa::ClockMovement)
        .method("ClockUsed", &Spa::ClockUsed)
        .method("HideCocumber", &Spa::HideCocumber)
        .method("EnableTweezer", &Spa::EnableTweezer)
        .method("DisableTweezer", &Spa::DisableTweezer)
        .method("EnableTweezerScript", &Spa::EnableTweezerScript)
        .method("PimpleRemover", &Spa::PimpleRemover)
        .method("DisablePimpleRemover", &Spa::DisablePimpleRemover)
        .method("ChackPimple", &Spa::ChackPimple)
        .method("ResetPimpleSpot", &Spa::ResetPimpleSpot)
        .method("PimpleSpotRemover", &Spa::PimpleSpotRemover)
        .method("DisablePimpleSpotCleaner", &Spa::DisablePimpleSpotCleaner)
        .method("CheckPimpleSpots", &Spa::CheckPimpleSpots);
}

GLIM_REGISTER(Spa);

}  // namespace glim
