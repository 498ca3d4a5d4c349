// The share sheets: what they accept, the recording one's log line, and the desktop one's hand-over
// to the mail composer (or the picture's folder) through stand-in programs on the PATH.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/services/share_sheet.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

struct ShareSheets : ::testing::Test {
    fs::path root;
    fs::path picture;
    std::string oldPath;

    void SetUp() override {
        log::setEcho(false);
        log::clearCaptured();
        root = fs::temp_directory_path() / ("glim-share-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        fs::create_directories(root / "pictures");
        picture = root / "pictures" / "screenshot.png";
        std::ofstream(picture) << "png";
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    /// A stand-in program that writes each argument on its own line (NUL-separated) and exits
    /// with `status`; nothing else is on the PATH.
    void program(const std::string& name, int status) {
        fs::path file = root / "bin" / name;
        std::ofstream(file) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" << (root / name).string()
                            << ".args\"\nexit " << status << "\n";
        fs::permissions(file, fs::perms::owner_all);
        ::setenv("PATH", (root / "bin").string().c_str(), 1);
    }
    /// The arguments a stand-in was started with, once it has run (waits up to 5 s).
    std::vector<std::string> argsOf(const std::string& name) {
        fs::path file = root / (name + ".args");
        for (int i = 0; i < 500 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> out;
        std::string arg;
        while (std::getline(in, arg, '\0')) out.push_back(arg);
        return out;
    }
    ShareRequest request() const {
        return {picture, "Glimmerly", "Choose a perfect Princess' style.\nhttps://x/?id=a b\n"};
    }
};

TEST_F(ShareSheets, OnlyExistingPicturesWithPlainTextAreShared) {
    RecordingShareSheet sheet;
    EXPECT_TRUE(sheet.share(request()));
    ShareRequest missing = request();
    missing.file = root / "nothing.png";
    ShareRequest folder = request();
    folder.file = root / "pictures";
    ShareRequest control = request();
    control.subject = "a\x1b[2Jb";
    for (const ShareRequest& r : {missing, folder, control}) EXPECT_FALSE(sheet.share(r));
    ASSERT_EQ(sheet.shared.size(), 1u);
    EXPECT_TRUE(log::contains("share: " + picture.string() +
                              " | Glimmerly | Choose a perfect Princess' style.\\nhttps://x/?id=a "
                              "b\\n"));
}

TEST_F(ShareSheets, TheDesktopHandsEachPartToTheComposerAsOneArgument) {
    program("xdg-email", 0);
    program("xdg-open", 0);
    DesktopShareSheet sheet;
    ASSERT_TRUE(sheet.share(request()));
    EXPECT_EQ(argsOf("xdg-email"),
              (std::vector<std::string>{"--subject", "Glimmerly", "--body", request().text,
                                        "--attach", picture.string()}));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(root / "xdg-open.args"));
}

TEST_F(ShareSheets, WithoutAComposerTheDesktopOpensThePicturesFolder) {
    for (int composer : {3, -1}) {  // one that finds no mail program, and none at all
        SCOPED_TRACE(composer);
        fs::remove_all(root / "bin");
        fs::create_directories(root / "bin");
        fs::remove(root / "xdg-open.args");
        if (composer >= 0) program("xdg-email", composer);
        program("xdg-open", 0);
        DesktopShareSheet sheet;
        EXPECT_TRUE(sheet.share(request()));
        EXPECT_EQ(argsOf("xdg-open"), std::vector<std::string>{picture.parent_path().string()});
    }
}

}  // namespace
}  // namespace glim
