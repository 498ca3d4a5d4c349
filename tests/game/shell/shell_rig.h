// ShellRig: what the home and selection screen tests share: a fresh settings store, recorded
// links, a content root with the menu sounds, cross-scene state as at process start, and the two
// screens built in code.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/resources.h"
#include "engine/fx/particle_system.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "engine/store/settings_store.h"
#include "engine/ui/image.h"
#include "game/ads/ads_script.h"
#include "game/common/global_values.h"
#include "game/shell/button_wiggle.h"
#include "game/shell/home.h"
#include "game/shell/selection_scene.h"
#include "support/test_world.h"

namespace glim::test {
// Other suites have rigs with helpers of the same names: an inline namespace keeps them apart.
inline namespace shell_rig {

class ShellRig {
  public:
    ShellRig() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string tag = info ? std::string(info->test_suite_name()) + "-" + info->name() : "x";
        for (char& c : tag)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() /
                ("glim-shell-" + std::to_string(::getpid()) + "-" + tag);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "store");
        std::filesystem::create_directories(root_ / "content" / "Sounds");
        for (const char* sound : {"MainManu", "click", "spa"})
            std::ofstream(root_ / "content" / "Sounds" / (std::string(sound) + ".wav")) << "RIFF";
        Resources::setRoot(root_ / "content");
        SettingsStore::setCurrent(SettingsStore::open(root_ / "store"));
        links = std::make_shared<RecordingUrlOpener>();
        Services::set<UrlOpener>(links);
        resetCrossSceneState();
    }
    ~ShellRig() {
        resetCrossSceneState();
        Services::reset<UrlOpener>();
        SettingsStore::setCurrent(nullptr);
        Resources::setRoot(GLIM_CONTENT_DIR);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ShellRig(const ShellRig&) = delete;
    ShellRig& operator=(const ShellRig&) = delete;

    /// The cross-scene values as a fresh process has them, and no banner yet.
    static void resetCrossSceneState() {
        GlobalValues::reset();
        Ads_Script::Banner_Shown = false;
    }

    std::shared_ptr<RecordingUrlOpener> links;

  private:
    std::filesystem::path root_;
};

inline GameObject& make(const std::string& name, Vec3 position = {}, GameObject* parent = nullptr) {
    GameObject& g = GameObject::create(name, parent);
    g.transform().setLocalPosition(position);
    return g;
}

/// The home screen: girls walking to markers, title, play button, a lower row of `lowerRow`
/// buttons, one sparkle object, the music object (two extra sources and ButtonClick under it) and
/// the sound button with its two pictures.
inline void buildHome(int lowerRow = 3) {
    GameObject& root = make("HomeScreen");
    Home& home = root.addComponent<Home>();
    home.girl = {make("Girl1", {-8, -2, 0}), make("Girl1Target", {-2, -3, 0}),
                 make("Girl2", {8, -2, 0}), make("Girl2Target", {3, -3, 0})};
    GameObject& title = make("Title", {0, 5, 0});
    title.transform().setLocalScale({0, 0, 0});
    home.Title = title;
    GameObject& play = make("Play", {0, -6, 0});
    play.transform().setLocalScale({0, 0, 0});
    home.playBtn = play;
    for (int i = 0; i < lowerRow; ++i) {
        GameObject& b = make("Lower" + std::to_string(i), {-3.0f + 3.0f * i, -8, 0});
        b.transform().setLocalScale({0, 0, 0});
        b.addComponent<ButtonWiggle>().setEnabled(false);
        home.lowerPanel.push_back(b);
    }
    GameObject& sparkle = make("Sparkle");
    sparkle.addComponent<ParticleSystem>();
    home.PS_ = {sparkle};

    GameObject& music = make("Music");
    auto& source = music.addComponent<AudioSource>();
    source.playOnAwake = false;
    source.setLoop(true);
    source.setClip(AudioClip::load("Sounds/MainManu"));
    for (const char* name : {"Ambience1", "Ambience2"})
        make(name, {}, &music).addComponent<AudioSource>().playOnAwake = false;
    auto& click = make("ButtonClick", {}, &music).addComponent<AudioSource>();
    click.playOnAwake = false;
    click.setClip(AudioClip::load("Sounds/click"));
    home.sound = music;

    GameObject& button = make("SoundButton", {4, -8, 0});
    make("On", {}, &button);
    make("Off", {}, &button).setActive(false);
    home.soundBtnSprite = button;
    home.soundBtnPos = make("SoundButtonTop", {4, 8, 0});
}

/// The selection screen: three buildings, `particles` particle systems, the loading panel.
inline void buildSelection(int particles = 3) {
    GameObject& root = make("SelectionScreen");
    SelectionScene& s = root.addComponent<SelectionScene>();
    for (const char* name : {"Spa", "MakeUp", "DressUp"}) {
        GameObject& b = make(name);
        b.transform().setLocalScale({0, 0, 0});
        s.buildings.push_back(b);
    }
    for (int i = 0; i < particles; ++i)
        s.PS.push_back(make("Sparkle" + std::to_string(i)).addComponent<ParticleSystem>());
    GameObject& panel = make("Loading");
    panel.addComponent<Image>().color = Color(1, 1, 1, 0);
    panel.setActive(false);
    s.loadingPanel = panel;
}

inline GameObject& find(std::string_view name) {
    GameObject* g = GameObject::findIncludingInactive(name);
    if (!g) throw std::runtime_error("no object " + std::string(name));
    return *g;
}

inline AudioSource& sourceOf(std::string_view name) {
    return *find(name).getComponent<AudioSource>();
}

/// Play events of a clip on an object's source, as the silent audio back end recorded them.
inline int playsOf(const std::string& object, const std::string& clip) {
    int n = 0;
    for (auto& e : Audio::silent()->plays()) n += e.object == object && e.clip == clip;
    return n;
}

}  // namespace shell_rig
}  // namespace glim::test

namespace glim::test {
inline namespace shell_rig {

/// A music object kept across scene changes, as the home screen leaves it, with ButtonClick.
inline GameObject& persistentMusic() {
    GameObject& music = make("Music");
    auto& source = music.addComponent<AudioSource>();
    source.playOnAwake = false;
    source.setLoop(true);
    auto& click = make("ButtonClick", {}, &music).addComponent<AudioSource>();
    click.playOnAwake = false;
    click.setClip(AudioClip::load("Sounds/click"));
    dontDestroyOnLoad(&music);
    GlobalValues::soundObj = music;
    GlobalValues::isSoundInstantiated = true;
    return music;
}

}  // namespace shell_rig
}  // namespace glim::test
