// SelectionScene: activity buttons, the return to the menu music, and the loading fade.
#include "game/shell/selection_scene.h"

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/meta/type_registry.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/common/global_values.h"
#include "game/shell/first_run.h"

namespace glim {

// Runs the activity screen from arrival to departure. start() finds the click sound, restarts the
// menu music when the player returns from an activity, and sets the sparkles and the buttons'
// entrance going. A choice then passes through SelectedSceneLoading into the LoadScene routine,
// which fades a panel in before it asks for the next scene. The choice itself travels in
// GlobalValues, so those flags are written before the load begins.
void SelectionScene::start() {
    // A game started here has not been through the home screen's first run.
    FirstRun::keepLockListsWhole();
    // If no such object is found, AS keeps the value it already had, and the warning depends on
    // that value.
    if (GameObject* click = GameObject::find("ButtonClick"))
        AS = click->getComponent<AudioSource>();
    if (!AS) log::warning("SelectionScene: no \"ButtonClick\" object with an audio source");

    // The period is drawn once, here, so the sparkles keep one rhythm of 2 to 4 s for the whole
    // visit.
    invokeRepeating("playPS", 2.0f, Random::range(2.0f, 4.0f));

    // DressUp sets both of these; without the reset, the next activity chosen would load with the
    // dress-up values still in place.
    GlobalValues::isDirectlyUsingDressUp = false;
    GlobalValues::selectedSceneToUse = 0;

    // Back from an activity, whose scene switched the music: the menu tune starts over.
    if (!GlobalValues::isComingFromHome && SettingsStore::current().getInt("Sound") != 0) {
        GameObject* music = GlobalValues::soundObj.get();
        AudioSource* source = music ? music->getComponent<AudioSource>() : nullptr;
        if (source) {
            source->setClip(AudioClip::load("Sounds/MainManu"));
            source->play();
        } else {
            log::warning("SelectionScene: there is no music object to play");
        }
    }

    // Each button takes 0.3 s and starts as the one before it ends: at 0.3 s, 0.6 s, 0.9 s. An
    // empty slot is skipped but still uses up its turn.
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        GameObject* building = buildings[i].get();
        if (!building) continue;
        Tween::scaleTo(
            *building, Vec3{0.8f, 0.8f, 0.8f},
            {.time = 0.3f, .delay = 0.3f * static_cast<float>(i + 1), .easing = Ease::Spring});
    }
}

void SelectionScene::update() {
    if (Runtime::current().input().keyDown(Key::Escape)) BackToHome();
}

void SelectionScene::playPS() {
    int k = Random::range(0, 3);
    // A list shorter than three gives null instead of a read past its end: with two systems, k = 2
    // ends in the warning.
    ParticleSystem* ps = static_cast<std::size_t>(k) < PS.size() ? PS[k].get() : nullptr;
    if (!ps) {
        log::warning("SelectionScene: particle system {} is missing", k);
        return;
    }
    ps->play();
}

void SelectionScene::BackToHome() {
    googleInterstitialAds();
    Runtime::current().scenes().loadScene("Home");
    playClick();
}

void SelectionScene::DressUp() {
    playClick();
    // The scene loaded is "MakeUp", so these values are what mark the visit as dress-up.
    GlobalValues::selectedSceneToUse = 1;
    GlobalValues::isComingFromHome = false;
    GlobalValues::isDirectlyUsingDressUp = true;
    SelectedSceneLoading("MakeUp");
}

void SelectionScene::SelectedSceneLoading(std::string sceneName) {
    playClick();
    GlobalValues::isComingFromHome = false;
    // The routine holds the name in its own by-value parameter, which lasts through its waits
    // after this call has returned.
    startRoutine(LoadScene(std::move(sceneName)));
}

Routine SelectionScene::LoadScene(std::string scene) {
    if (GameObject* panel = loadingPanel.get())
        panel->setActive(true);
    else
        log::warning("SelectionScene: no loading panel is set; loading '{}' without it", scene);
    // Alpha gains 1.5 per second, so the fade takes about two thirds of a second. With one pass
    // per frame at 50 frames a second the step is 0.03, and the alphas drawn run 0, 0.03 and so on
    // up to 0.99.
    float a = 0;
    do {
        // Fetched again on each pass, since the panel may go away while the routine is suspended.
        if (GameObject* p = loadingPanel.get())
            if (auto* image = p->getComponent<Image>()) image->color = Color(1, 1, 1, a);
        a += Time::deltaTime() * 3 * 0.5f;
        co_await waitSeconds(0.01f);
    } while (a <= 1);

    std::shared_ptr<AsyncOperation> load = Runtime::current().scenes().loadSceneAsync(scene);
    // A scene that cannot load would leave the opaque panel over a screen nobody can use.
    if (!load->failed) {
        // The copy of the shared pointer keeps the operation alive for as long as the wait polls
        // it.
        auto settled = [load] { return load->isDone; };
        co_await waitUntil(std::move(settled));
    }
    // Reached both by a load that failed at once and by one found failed after the wait.
    if (load->failed) {
        log::warning("SelectionScene: scene '{}' could not be loaded; staying here", scene);
        hideLoadingPanel();
    }
}

void SelectionScene::playClick() {
    if (AudioSource* source = AS.get()) source->play();
}

void SelectionScene::hideLoadingPanel() {
    GameObject* panel = loadingPanel.get();
    if (!panel) return;
    // Puts back the state a load starts from, transparent and inactive, so that another choice can
    // fade the panel in again.
    if (auto* image = panel->getComponent<Image>()) image->color = Color(1, 1, 1, 0);
    panel->setActive(false);
}

void SelectionScene::describe(TypeBuilder<SelectionScene>& t) {
    // start() schedules playPS by its name as a string, so a new name here needs the same change
    // there.
    t.base<AdsCalling>()
        .field("PS", &SelectionScene::PS)
        .field("buildings", &SelectionScene::buildings)
        .field("loadingPanel", &SelectionScene::loadingPanel)
        .field("AS", &SelectionScene::AS)
        .method("BackToHome", &SelectionScene::BackToHome)
        .method("DressUp", &SelectionScene::DressUp)
        .method("SelectedSceneLoading", &SelectionScene::SelectedSceneLoading)
        .method("playPS", &SelectionScene::playPS)
        .method("LoadScene", &SelectionScene::LoadScene);
}

GLIM_REGISTER(SelectionScene);

}  // namespace glim
