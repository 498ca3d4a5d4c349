// The real binary, headless: from the selection screen into the dress-up, dressing an unlocked
// item, meeting a locked one, and unlocking it by watching a house advert.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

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

// The real HTTP client against a server on 127.0.0.1 that takes the connection and never
// answers: the frames go on while the probe waits, and the toast comes when it gives up.
TEST(DressUpE2E, ASilentServerMeansNoInternetAndTheFramesGoOnMeanwhile) {
    fs::path dir = fs::temp_directory_path() / ("glim-e2e-silent-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Listening without ever accepting: the kernel completes the connection, nobody answers.
    int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/204";

    std::ofstream(dir / "script.txt")
        << "setting HouseAds.LoadDelay 0\n"
           "setting ProbeUrl "
        << url
        << "\n"
           "wait 4\nclick Play\nwait 1.5\nclick DressUp\nwait 2\n"
           "click UICanvas/DressUpUI/DressUpBar/Viewport/Content/Group/Category0\nwait 1.2\n"
           "click "
        << Items
        << "Item4\nwait 0.7\n"
           "click PopUpCanvas/UnlockPopUp/WatchAdvert\n"
           "wait-log 30 toast \"Internet Not Available\"\n"
           "wait 0.2\n"
           "dump "
        << (dir / "offline.json").string() << "\n";
    fs::path log = dir / "run.log";
    pid_t pid = e2e::startBinary(
        dir, {"--headless", "--network", "--content", std::string(GLIM_SOURCE_DIR) + "/content",
              "--data-dir", (dir / "data").string(), "--script", (dir / "script.txt").string(),
              "--log", log.string(), "--dump-settings"});
    e2e::Outcome r = e2e::waitBinary(dir, pid, 120);
    ::close(silent);
    ASSERT_EQ(r.status, 0) << r.err;

    const std::string text = e2e::readFile(log);
    EXPECT_NE(text.find("connectivity probe failed"), std::string::npos) << text;
    // The answer took two seconds of frames; a probe on the main thread would have held the
    // tap's own frame and the line would have been there at once (0 frames). Slow machines draw
    // few frames a second in a debug build, so only a handful are required.
    auto at = text.find("wait-log: 'toast \"Internet Not Available\"' after ");
    ASSERT_NE(at, std::string::npos) << text;
    int frames = std::stoi(text.substr(text.find("after ", at) + 6));
    EXPECT_GE(frames, 3);
    auto dump = nlohmann::json::parse(e2e::readFile(dir / "offline.json"));
    bool toastShown = false;
    for (const auto& o : dump["objects"])
        if (o.contains("text") && o["text"] == "Internet Not Available") toastShown = true;
    EXPECT_TRUE(toastShown) << "the toast says so";
    EXPECT_NE(("\n" + r.out).find("\n0=0,0,0,1,1,0,1,1,1,1,1,1,1,1\n"), std::string::npos)
        << "the dress stays locked:\n"
        << r.out;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace glim
