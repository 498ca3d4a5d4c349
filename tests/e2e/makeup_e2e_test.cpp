// The real binary, headless, through the make-up salon: from the selection screen, all three
// brushes over her face, new eyebrows, two lipsticks, a lens on each eye, then saving the look to
// the gallery and sharing it. The script is tests/e2e/makeup_look.script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "binary_run.h"

namespace glim {
namespace {

namespace fs = std::filesystem;
using e2e::dumpedObject;
using e2e::readPicture;
using image_codec::Image;

/// A box of the screen in logical pixels, origin bottom left (as the pictures keep their rows).
struct Box {
    int x0, y0, x1, y1;
};

// In make-up mode (camera size 5): her left lid, between the brow and the lash line; her left
// cheek; her lips; a stretch of her brows; the item bar at the bottom of the screen.
constexpr Box Lid{258, 1140, 288, 1160};
constexpr Box Cheek{255, 770, 300, 815};
constexpr Box Lips{500, 690, 580, 715};
constexpr Box Brow{330, 1190, 400, 1205};
constexpr Box ItemBar{0, 20, 1080, 190};
// The house advert banner's "More games!" at the top of the screen.
constexpr Box BannerTitle{40, 1800, 620, 1890};

struct Mean {
    double r = 0, g = 0, b = 0;
    double distance(const Mean& o) const {
        return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b);
    }
};

Mean mean(const Image& img, Box box) {
    Mean m;
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Color32& c = img.pixels[static_cast<std::size_t>(y * img.width + x)];
            m.r += c.r, m.g += c.g, m.b += c.b, ++n;
        }
    m.r /= n, m.g /= n, m.b /= n;
    return m;
}

std::string spriteOf(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* o = dumpedObject(dump, path);
    if (!o) return "(no object " + path + ")";
    return o->value("sprite", std::string("(none)"));
}

TEST(MakeUpE2E, PaintsTheLookOnHerFaceThenSavesItWithoutTheUIAndSharesIt) {
    fs::path dir = fs::temp_directory_path() / ("glim-e2e-makeup-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = fs::path(GLIM_SOURCE_DIR) / "tests" / "e2e" / "makeup_look.script";
    e2e::Outcome r = e2e::runBinary(
        dir,
        {"--headless", "--content", std::string(GLIM_SOURCE_DIR) + "/content", "--data-dir", "data",
         "--scene", "Selection", "--dt", "0.05", "--script", script.string(), "--log", "log.txt"},
        dir);
    ASSERT_EQ(r.status, 0) << r.err;

    // The make-up is plainly on her face.
    auto before = readPicture(dir / "makeup_before.png");
    auto after = readPicture(dir / "makeup_after.png");
    ASSERT_TRUE(before && after);
    ASSERT_EQ(after->width, 1080);
    ASSERT_EQ(after->height, 1920);
    const struct {
        const char* what;
        Box box;
    } changed[] = {{"eye shade", Lid}, {"blush", Cheek}, {"lipstick", Lips}, {"eyebrows", Brow}};
    for (const auto& c : changed)
        EXPECT_GT(mean(*before, c.box).distance(mean(*after, c.box)), 40) << c.what;
    Mean cheek = mean(*after, Cheek), lips = mean(*after, Lips);
    EXPECT_GT(cheek.r - cheek.g, 90) << "a pink heart on her cheek";
    EXPECT_GT(lips.b, lips.g + 40) << "plum lips";
    Mean lid = mean(*after, Lid);
    EXPECT_GT(lid.g, lid.r) << "mint shade on her lids";

    auto look = nlohmann::json::parse(e2e::readFile(dir / "makeup_after.json"));
    for (const char* eye : {"EyeLeft", "EyeRight"})
        EXPECT_EQ(spriteOf(look, std::string("Model/Figure/EyesOpen/") + eye), "2")
            << eye << " wears the emerald lens";
    EXPECT_EQ(spriteOf(look, "Model/Figure/Eyebrows"), "1");
    EXPECT_EQ(spriteOf(look, "Model/Figure/Lips/Lips1"), "24") << "plum, at rest";

    // The gallery picture is the look without the interface.
    fs::path album = dir / "data" / "Gallery" / "Velvetique";
    std::vector<fs::path> saved;
    if (fs::exists(album))
        for (const auto& e : fs::directory_iterator(album)) saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].filename().string().rfind("img_", 0), 0u);
    auto picture = readPicture(saved[0]);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 1080);
    ASSERT_EQ(picture->height, 1920);
    EXPECT_LT(mean(*picture, Cheek).distance(cheek), 6) << "her face as on the screen";
    EXPECT_LT(mean(*picture, Brow).distance(mean(*after, Brow)), 6);
    EXPECT_GT(mean(*picture, ItemBar).distance(mean(*after, ItemBar)), 60)
        << "the item bar is not in the picture";
    EXPECT_GT(mean(*picture, BannerTitle).distance(mean(*after, BannerTitle)), 40)
        << "the advert banner is not in the picture";

    // Sharing wrote the look into the data folder and handed it on.
    fs::path shared = fs::weakly_canonical(dir / "data" / "screenshot.png");
    auto sharedPicture = readPicture(shared);
    ASSERT_TRUE(sharedPicture);
    EXPECT_LT(mean(*sharedPicture, Cheek).distance(cheek), 6);
    std::string log = e2e::readFile(dir / "log.txt");
    EXPECT_NE(
        log.find("share: " + shared.string() + " | Glimmerly | Choose a perfect Princess' style."),
        std::string::npos)
        << log.substr(log.find("share:") == std::string::npos ? 0 : log.find("share:"), 300);
    fs::remove_all(dir);
}

TEST(MakeUpE2E, TheLensCaseStandsWhollyOnScreenThroughItsPulse) {
    fs::path dir = fs::temp_directory_path() / ("glim-e2e-lenses-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string script =
        "setting HouseAds.LoadDelay 0\nwait 1\nclick Canvas/MakeUp\nwait 3\n"
        "click UICanvas/MakeUpUI/MakeUpBar/Viewport/Content/Group/MakeUpCategory5\nwait 1.5\n"
        "screenshot before.png\n"
        "click UICanvas/MakeUpUI/ItemPanelFrame/ObjectPanels/Panel5/Item0\nwait 1\n";
    constexpr int Shots = 8;  // a quarter of a second apart: both ways of the pulse
    for (int i = 0; i < Shots; ++i)
        script += "wait 0.25\nscreenshot lens" + std::to_string(i) + ".png\n";
    std::ofstream(dir / "lenses.script") << script;
    e2e::Outcome r = e2e::runBinary(
        dir,
        {"--headless", "--content", std::string(GLIM_SOURCE_DIR) + "/content", "--data-dir", "data",
         "--scene", "Selection", "--dt", "0.05", "--script", "lenses.script"},
        dir);
    ASSERT_EQ(r.status, 0) << r.err;

    // The screen's right edge beside the lenses shows what it showed before the case came in.
    constexpr Box RightEdge{1068, 380, 1080, 560};
    auto before = readPicture(dir / "before.png");
    ASSERT_TRUE(before);
    for (int i = 0; i < Shots; ++i) {
        auto shot = readPicture(dir / ("lens" + std::to_string(i) + ".png"));
        ASSERT_TRUE(shot);
        EXPECT_LT(mean(*before, RightEdge).distance(mean(*shot, RightEdge)), 10) << "shot " << i;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace glim
