// The real scene file over a stand-in make-up scene: it loads cleanly with the shipped pictures,
// keeps the make-up camera the main one, lays the labels and the grid on the cells, and hides
// the scene underneath's overlays only while it is open.
#include <gtest/gtest.h>

#include "engine/content/json_scene_source.h"
#include "pixelart_rig.h"

namespace glim {
namespace {

struct PixelartSceneFile : ::testing::Test {
    test::PixelartRig rig;
    test::TestWorld world;
    Canvas* makeUpOverlay = nullptr;

    PixelartSceneFile() {
        Resources::setRoot(GLIM_CONTENT_DIR);
        world.scenes().addSource(std::make_shared<JsonSceneSource>());
        world.addScene("MakeUpStandIn", [this](Scene&) {
            GameObject& cam = test::object("Main Camera", nullptr, {0, 0, -10});
            cam.setTag("MainCamera");
            cam.addComponent<Camera>();
            cam.addComponent<test::DressupProbe>();
            GameObject& ui = test::object("UICanvas");
            ui.addComponent<RectTransform>();
            makeUpOverlay = &ui.addComponent<Canvas>();
        });
        world.scenes().loadScene("MakeUpStandIn");
        // These leave by the back key at once, which would first close the first visit's
        // controls panel.
        SettingsStore::current().setInt("InitialControlDemo", 1);
    }
    static std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (auto& l : log::captured())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
};

TEST_F(PixelartSceneFile, LoadsOverTheMakeUpAndLaysTheNumbersOnTheCells) {
    GlobalValues::selectedCatagory = 0;
    GlobalValues::selectedItem = 3;
    Camera* main = Camera::main();
    ASSERT_TRUE(world.scenes().loadSceneAdditive("Pixelart"));
    world.step(3);
    EXPECT_EQ(errors(), std::vector<std::string>{});
    EXPECT_EQ(Camera::main(), main);
    EXPECT_FALSE(makeUpOverlay->enabled());

    auto* grid = GameObject::findObjectOfType<textwritten>();
    ASSERT_TRUE(grid && grid->tex && grid->grey);
    const int w = grid->tex->width(), h = grid->tex->height();
    ASSERT_TRUE(textwritten::Cells);
    ASSERT_EQ(textwritten::Cells->size(), static_cast<std::size_t>(w * h));
    EXPECT_FALSE(GameObject::findIncludingInactive("Loading")->activeSelf());
    EXPECT_GE(grid->ColorButtons.size(), 2u);
    EXPECT_EQ(grid->ColorButtons.size(), grid->rgb.size());

    // Label (j, i) sits on the centre of cell (j, i) of the board.
    Vec3 board = grid->ImageBoard->transform().position();
    for (auto [j, i] : {std::pair{0, 0}, std::pair{w - 1, h - 1}, std::pair{w / 2, 3}}) {
        Vec3 at = textwritten::Cells->positionOf(static_cast<std::size_t>(i * w + j));
        EXPECT_FLOAT_EQ(at.x, board.x - w / 2.0f + j + 0.5f) << j;
        EXPECT_FLOAT_EQ(at.y, board.y - h / 2.0f + i + 0.5f) << i;
    }
    // Every cell edge of the board lies on a grid line: lines at whole units from -25 to 24.
    auto* lines = GameObject::find("GridLines");
    ASSERT_TRUE(lines);
    const Mesh& mesh = *lines->getComponent<MeshFilter>()->mesh;
    Transform& t = lines->transform();
    Vec3 firstAlongY = t.transformPoint(mesh.vertices()[0]);
    Vec3 endAlongY = t.transformPoint(mesh.vertices()[1]);
    EXPECT_NEAR(firstAlongY.x, -25, 1e-4f);
    EXPECT_NEAR(firstAlongY.y, -25, 1e-4f);
    EXPECT_NEAR(endAlongY.x, -25, 1e-4f);
    EXPECT_NEAR(endAlongY.y, 25, 1e-4f);
    EXPECT_NEAR(t.transformPoint(mesh.vertices()[3]).x, 25, 1e-4f);
    EXPECT_LE(-25, board.x - w / 2.0f);
    EXPECT_GE(24, board.x + w / 2.0f);
    EXPECT_EQ(std::fmod(board.x - w / 2.0f, 1.0f), 0.0f);
    EXPECT_EQ(std::fmod(board.y - h / 2.0f, 1.0f), 0.0f);

    // Leaving gives the make-up its overlay back.
    world.input().feedKeyTap(Key::Escape);
    world.step(3);
    EXPECT_FALSE(world.scenes().isLoaded("Pixelart"));
    EXPECT_TRUE(makeUpOverlay->enabled());
}

TEST_F(PixelartSceneFile, APaletteWiderThanTheScreenOpensAtTheSelectedButton) {
    // The game's content with a 15-colour picture as item 0.
    std::filesystem::path content = rig.root / "content";
    for (const auto& e : std::filesystem::directory_iterator(GLIM_CONTENT_DIR))
        if (e.path().filename() != "PixelArt")
            std::filesystem::create_directory_symlink(e.path(), content / e.path().filename());
    std::vector<Color32> pixels;
    for (int i = 0; i < 15; ++i)  // 15 different keys: tenths of red, two of green
        pixels.push_back({static_cast<std::uint8_t>(i % 11 * 25.5),
                          static_cast<std::uint8_t>(i / 11 * 255), 0, 255});
    rig.addPicture(0, 0, *test::pictureOf(15, 1, pixels));
    Resources::setRoot(content);
    GlobalValues::selectedCatagory = 0;
    GlobalValues::selectedItem = 0;
    ASSERT_TRUE(world.scenes().loadSceneAdditive("Pixelart"));
    world.step(3);
    ASSERT_EQ(GameObject::findObjectOfType<textwritten>()->rgb.size(), 15u);
    ASSERT_EQ(textwritten::FinalTxtIndex, 0);
    Rect view = GameObject::find("UI/Palette")->getComponent<RectTransform>()->screenRect();
    Rect first =
        GameObject::find("UI/Palette/Content/0")->getComponent<RectTransform>()->screenRect();
    EXPECT_GE(first.xMin(), view.xMin());
    EXPECT_LE(first.xMax(), view.xMax());
}

TEST_F(PixelartSceneFile, EveryFinishedPictureIsShownWholeAndCentredClearOfTheWellDonePanel) {
    int pictures = 0;
    for (const auto& folder :
         std::filesystem::directory_iterator(std::filesystem::path(GLIM_CONTENT_DIR) / "PixelArt"))
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            const int category = std::stoi(folder.path().filename().string());
            const int item = std::stoi(file.path().stem().string());
            SCOPED_TRACE(file.path().string());
            // Saved fully painted: the build finds it solved, and the last cell's event ends it.
            test::writeBytes(rig.savedFile(category, item), test::readBytes(file.path()));
            GlobalValues::selectedCatagory = category;
            GlobalValues::selectedItem = item;
            ASSERT_TRUE(world.scenes().loadSceneAdditive("Pixelart"));
            world.step(3);
            auto* grid = GameObject::findObjectOfType<textwritten>();
            ASSERT_TRUE(grid && grid->tex);
            ASSERT_EQ(textwritten::correctColors, textwritten::TotalColorsPixels);
            grid->OnImageComplete();
            world.stepSeconds(1.1f);

            Camera& cam = *grid->pixleArtCam;
            const Vec3 c = grid->ImageBoard->transform().position();
            const float hw = textwritten::tempwidth / 2, hh = textwritten::tempheight / 2;
            const Vec2 lo = cam.worldToScreenPoint({c.x - hw, c.y - hh, c.z}).xy();
            const Vec2 hi = cam.worldToScreenPoint({c.x + hw, c.y + hh, c.z}).xy();
            const Rect shown{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            const Rect frame = grid->PictureFrame->screenRect();
            EXPECT_GE(shown.xMin(), frame.xMin() - 0.5f);
            EXPECT_LE(shown.xMax(), frame.xMax() + 0.5f);
            EXPECT_GE(shown.yMin(), frame.yMin() - 0.5f);
            EXPECT_LE(shown.yMax(), frame.yMax() + 0.5f);
            EXPECT_NEAR(shown.center().x, frame.center().x, 0.5f);
            EXPECT_NEAR(shown.center().y, frame.center().y, 0.5f);
            // As large as the frame allows along one side.
            EXPECT_GT(std::max(shown.width / frame.width, shown.height / frame.height), 0.98f);
            // The panel and everything on it (its button reaches below it) stay off the picture.
            GameObject* panel = grid->ImageCompletePanel.get();
            ASSERT_TRUE(panel->activeInHierarchy());
            std::vector<RectTransform*> parts = {panel->getComponent<RectTransform>()};
            for (int i = 0; i < panel->childCount(); ++i)
                parts.push_back(panel->child(i)->getComponent<RectTransform>());
            for (RectTransform* part : parts) {
                Rect r = part->screenRect();
                bool apart = r.xMax() <= shown.xMin() || shown.xMax() <= r.xMin() ||
                             r.yMax() <= shown.yMin() || shown.yMax() <= r.yMin();
                EXPECT_TRUE(apart) << part->gameObject().name();
            }

            world.input().feedKeyTap(Key::Escape);
            world.step(3);
            ASSERT_FALSE(world.scenes().isLoaded("Pixelart"));
            ++pictures;
        }
    EXPECT_GT(pictures, 40);  // the shipped set was found
}

TEST_F(PixelartSceneFile, WithoutAPictureTheBackButtonStillLeaves) {
    GlobalValues::selectedCatagory = 0;
    GlobalValues::selectedItem = 0;  // unlocked from the start: it has no colouring picture
    ASSERT_TRUE(world.scenes().loadSceneAdditive("Pixelart"));
    world.step(3);
    EXPECT_TRUE(log::contains(LogLevel::Error, "PixelArt/0/0"));
    GameObject* back = GameObject::find("UI/Nav/Back");
    ASSERT_TRUE(back);
    Vec2 at = back->getComponent<RectTransform>()->screenRect().center();
    world.input().feedPointerDown(0, at);
    world.step();
    world.input().feedPointerUp(0, at);
    world.step(3);
    EXPECT_FALSE(world.scenes().isLoaded("Pixelart"));
    EXPECT_TRUE(makeUpOverlay->enabled());
}

}  // namespace
}  // namespace glim
