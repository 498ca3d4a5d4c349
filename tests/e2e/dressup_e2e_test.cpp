// The real binary, headless: from the selection screen into the dress-up, dressing an unlocked
// item, meeting a locked one, and unlocking it by watching a house advert.
#include <gtest/gtest.h>

#include "binary_run.h"

namespace glim {
namespace {

namespace fs = std::filesystem;
using e2e::dumpedObject;

constexpr const char* Items = "UICanvas/DressUpUI/SidePanel/ItemScroll/Dresses/";

TEST(DressUpE2E, DressesAnItemAndUnlocksALockedOneWithAnAdvert) {
    fs::path dir = fs::temp_directory_path() / ("glim-e2e-dressup-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string script = std::string() +
                         "setting HouseAds.LoadDelay 0\n"
                         "wait 4\n"
                         "click Play\n"
                         "wait 1.5\n"
                         "click DressUp\n"
                         "wait 2\n"
                         "click UICanvas/DressUpUI/DressUpBar/Viewport/Content/Group/Category0\n"
                         "wait 1.2\n"
                         "click " +
                         Items +
                         "Item1\n"
                         "wait 1.3\n"
                         "screenshot " +
                         (dir / "dressed.png").string() +
                         "\n"
                         "dump " +
                         (dir / "dressed.json").string() +
                         "\n"
                         "# item 4 of the dresses starts locked\n"
                         "click " +
                         Items +
                         "Item4\n"
                         "wait 0.7\n"
                         "dump " +
                         (dir / "locked.json").string() +
                         "\n"
                         "click PopUpCanvas/UnlockPopUp/WatchAdvert\n"
                         "wait 0.3\n"
                         "click HouseFullScreenAdvert/Close\n"
                         "wait 0.3\n"
                         "dump " +
                         (dir / "unlocked.json").string() + "\n";
    std::ofstream(dir / "script.txt") << script;
    e2e::Outcome r =
        e2e::runBinary(dir, {"--headless", "--content", std::string(GLIM_SOURCE_DIR) + "/content",
                             "--data-dir", (dir / "data").string(), "--script",
                             (dir / "script.txt").string(), "--dump-settings"});
    ASSERT_EQ(r.status, 0) << r.err;

    auto read = [&](const char* name) { return nlohmann::json::parse(e2e::readFile(dir / name)); };
    auto dressed = read("dressed.json");
    const auto* dress = dumpedObject(dressed, "Model/Figure/Dress");
    ASSERT_NE(dress, nullptr);
    EXPECT_EQ((*dress)["sprite"], "1") << "the dress layer shows dress 1";
    EXPECT_FLOAT_EQ((*dress)["color"][3].get<float>(), 1.0f);

    auto locked = read("locked.json");
    const auto* popUp = dumpedObject(locked, "PopUpCanvas/UnlockPopUp");
    ASSERT_NE(popUp, nullptr);
    EXPECT_NEAR((*popUp)["scale"][0].get<double>(), 1.0, 0.05) << "the unlock pop-up is open";
    const auto* lockIcon = dumpedObject(locked, std::string(Items) + "Item4/Lock");
    if (!lockIcon) {
        // The lock icon is the first child of the button, whatever its name.
        for (const auto& o : locked["objects"])
            if (o["path"].get<std::string>().rfind(std::string(Items) + "Item4/", 0) == 0) {
                lockIcon = &o;
                break;
            }
    }
    ASSERT_NE(lockIcon, nullptr);
    EXPECT_TRUE((*lockIcon)["active"].get<bool>());

    auto unlocked = read("unlocked.json");
    std::string iconPath = (*lockIcon)["path"];
    const auto* iconAfter = dumpedObject(unlocked, iconPath);
    ASSERT_NE(iconAfter, nullptr);
    EXPECT_FALSE((*iconAfter)["active"].get<bool>()) << "the lock icon is gone";
    EXPECT_NE(("\n" + r.out).find("\n0=0,0,0,1,0,0,1,1,1,1,1,1,1,1\n"), std::string::npos)
        << "dresses list with item 4 unlocked:\n"
        << r.out;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace glim
