// The real home and selection scene files: they load cleanly and are wired the way the screens
// expect, and the way through them works from taps on their buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/content/json_scene_source.h"
#include "engine/gfx/camera.h"
#include "engine/ui/button.h"
#include "shell_rig.h"

namespace glim {
namespace {

using test::find;

// Plays through the real Home and Selection scene files in a test world, using button events,
// pointer input and simulated time. The rig supplies fresh settings, recorded links and reset
// cross-scene values, and the constructor then points resources at the real content and registers
// the JSON scene source. Each test loads a scene, steps the world so that it comes up, and looks
// objects up by name. The rig is declared before the world, so it is built first and outlives it.
struct ShellScenes : ::testing::Test {
    test::ShellRig rig;
    test::TestWorld world;
    ShellScenes() {
        Resources::setRoot(GLIM_CONTENT_DIR);  // the real content, not the rig's sounds
        world.scenes().addSource(std::make_shared<JsonSceneSource>());
    }
    // Returns the texts rather than a count, so comparing with an empty vector prints the
    // offending messages when a test fails.
    static std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (auto& l : log::captured())
            // The second advert bootstrap removing itself is the one expected error line.
            if (l.level == LogLevel::Error && l.text != "Destroyed") out.push_back(l.text);
        return out;
    }
    // Invokes the handler directly, with no pointer position or hit test involved. A failed
    // assertion here leaves only this helper, and the calling test carries on.
    static void click(std::string_view name) {
        auto* button = find(name).getComponent<Button>();
        ASSERT_NE(button, nullptr) << name;
        button->onClick.invoke();
    }
};

TEST_F(ShellScenes, HomeLoadsWiredAndLeadsToSelectionAndBack) {
    ASSERT_TRUE(world.scenes().loadScene("Home"));
    world.step();
    EXPECT_EQ(errors(), std::vector<std::string>{});

    Home& home = *find("Home").getComponent<Home>();
    ASSERT_EQ(home.girl.size(), 4u);
    for (auto& g : home.girl) EXPECT_TRUE(g);
    EXPECT_EQ(home.lowerPanel.size(), 3u);
    for (auto& b : home.lowerPanel) {
        ASSERT_TRUE(b);
        ASSERT_NE(b->getComponent<ButtonWiggle>(), nullptr) << b->name();
        EXPECT_FALSE(b->getComponent<ButtonWiggle>()->enabled());
    }
    for (auto& p : home.PS_) EXPECT_NE(p->getComponent<ParticleSystem>(), nullptr);
    EXPECT_TRUE(home.playBtn && home.Title && home.soundBtnPos);
    ASSERT_TRUE(home.soundBtnSprite);
    EXPECT_EQ(home.soundBtnSprite->childCount(), 2);
    // The music must be both the object in the global value and a member of the persistent scene,
    // or it would not survive the change to Selection.
    EXPECT_EQ(GlobalValues::soundObj.get(), home.sound.get());
    EXPECT_EQ(home.sound->scene(), &world.scenes().persistentScene());
    EXPECT_NE(GameObject::find("ButtonClick"), nullptr);
    EXPECT_NE(GameObject::findWithTag("MainCamera"), nullptr);

    // The lower row's buttons reach the home screen's handlers.
    world.stepSeconds(5.5f);
    click("Like");
    click("Rate");
    // Compares the whole list, so a link opened twice or in the wrong order fails too.
    EXPECT_EQ(rig.links->opened,
              (std::vector<std::string>{GlobalValues::likeUs, GlobalValues::rateUs}));
    click("SoundButton");
    EXPECT_EQ(SettingsStore::current().getInt("Sound"), 0);
    EXPECT_TRUE(home.soundBtnSprite->child(1)->activeSelf());
    click("SoundButton");

    // Leaves the Home scene, so `home` must not be used below this point.
    click("Play");
    world.step();
    // Fatal, because the lookups that follow need the selection screen to exist.
    ASSERT_NE(GameObject::find("Selection"), nullptr);
    EXPECT_EQ(errors(), std::vector<std::string>{});

    auto& selection = *find("Selection").getComponent<SelectionScene>();
    EXPECT_EQ(selection.PS.size(), 3u);
    for (auto& p : selection.PS) EXPECT_TRUE(p);
    EXPECT_EQ(selection.buildings.size(), 3u);
    ASSERT_TRUE(selection.loadingPanel);
    EXPECT_FALSE(selection.loadingPanel->activeSelf());
    EXPECT_NE(selection.loadingPanel->getComponent<Image>(), nullptr);
    EXPECT_TRUE(selection.AS);

    world.stepSeconds(1.5f);
    click("HomeButton");
    world.step();
    EXPECT_NE(GameObject::find("Home"), nullptr);
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

// Visits 1 and 3 load Home directly. Visit 2 loads Selection and returns to Home by a tap, so
// arriving from another screen is covered as well.
TEST_F(ShellScenes, EveryVisitToTheHomeScreenWalksBothGirlsToTheirMarks) {
    for (int visit = 1; visit <= 3; ++visit) {
        ASSERT_TRUE(world.scenes().loadScene(visit % 2 ? "Home" : "Selection"));
        world.step();
        if (visit % 2 == 0) {  // back by a tap on the selection screen's home button
            world.stepSeconds(1.5f);
            // Projects the button's world position through the main camera, because the pointer is
            // fed in screen coordinates. Unlike click(), this also proves that the button can be
            // hit.
            Vec2 at =
                Camera::main()->worldToScreenPoint(find("HomeButton").transform().position()).xy();
            // Press and release go in separate frames at the same point, so the input sees a
            // complete tap.
            world.input().feedPointerDown(0, at);
            world.step();
            world.input().feedPointerUp(0, at);
            world.step();
            ASSERT_NE(GameObject::find("Home"), nullptr) << "the tap missed the home button";
        }
        world.stepSeconds(1.2f);
        // Looked up again on each visit, since every load brings a new Home component.
        Home& home = *find("Home").getComponent<Home>();
        std::vector<float> xs;
        // The list alternates girl and mark: entries 0 and 2 walk, and entries 1 and 3 are where
        // they must end up, hence g + 1.
        for (std::size_t g : {0u, 2u}) {
            Vec3 at = home.girl[g]->transform().position();
            Vec3 mark = home.girl[g + 1]->transform().position();
            EXPECT_NEAR(at.x, mark.x, 1e-3f) << "visit " << visit << " girl " << g;
            EXPECT_NEAR(at.y, mark.y, 1e-3f) << "visit " << visit << " girl " << g;
            xs.push_back(at.x);
        }
        // Side by side, one each side of the middle.
        EXPECT_LT(xs[0], -1.0f) << visit;
        EXPECT_GT(xs[1], 1.0f) << visit;
    }
}

TEST_F(ShellScenes, ActivitiesThatAreNotThereLeaveTheSelectionUsable) {
    // The shipped content without its activity scenes: every art folder, but only the home and
    // selection scene files.
    namespace fs = std::filesystem;
    const fs::path content = GLIM_CONTENT_DIR;
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path root =
        fs::temp_directory_path() / ("glim-no-activities-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    // The scenes folder is not linked whole, since that would bring the activity scenes along. It
    // is a real directory that receives just two links.
    for (const auto& e : fs::directory_iterator(content))
        if (e.path().filename() != "scenes")
            fs::create_symlink(e.path(), root / e.path().filename());
    for (const char* scene : {"Home.json", "Selection.json"})
        fs::create_symlink(content / "scenes" / scene, root / "scenes" / scene);
    Resources::setRoot(root);

    ASSERT_TRUE(world.scenes().loadScene("Selection"));
    world.stepSeconds(1.5f);
    for (const char* building : {"Spa", "MakeUp", "DressUp"}) {
        SCOPED_TRACE(building);
        // Each click comes after the previous failed attempt, so the loop also shows that one
        // missing activity does not block the next building.
        click(building);
        world.stepSeconds(1.2f);
        ASSERT_NE(GameObject::find("Selection"), nullptr);
        EXPECT_FALSE(find("LoadingPanel").activeSelf());
    }
    // Resources go back to the real content before the temporary folder disappears. remove_all
    // deletes the symlinks themselves and does not follow them into the shipped content.
    Resources::setRoot(content);
    fs::remove_all(root);
}

}  // namespace
}  // namespace glim
