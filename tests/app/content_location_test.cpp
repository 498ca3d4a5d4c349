// Where the program looks for its content: --content, the installed layout, the build tree.
#include "app/content_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace glim::app {
namespace {

namespace fs = std::filesystem;

class ContentLocation : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("glim-content-location-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "usr" / "bin");
    }
    void TearDown() override { fs::remove_all(root); }
    void content(const fs::path& dir) { fs::create_directories(root / dir / "scenes"); }

    fs::path root;
};

TEST_F(ContentLocation, TheInstalledFolderComesFirstThenTheBuildTrees) {
    const fs::path exe = root / "usr" / "bin" / "glimmerly";
    EXPECT_FALSE(findContent("", exe).folder);

    content("usr/content");  // a build tree: the program one folder down, the link beside it
    ASSERT_TRUE(findContent("", exe).folder);
    EXPECT_EQ(*findContent("", exe).folder, root / "usr" / "content");

    content("usr/share/glimmerly");
    EXPECT_EQ(*findContent("", exe).folder, root / "usr" / "share" / "glimmerly");
}

TEST_F(ContentLocation, AFolderWithoutScenesIsNotContent) {
    fs::create_directories(root / "usr" / "share" / "glimmerly" / "Home");
    ContentLookup r = findContent("", root / "usr" / "bin" / "glimmerly");
    EXPECT_FALSE(r.folder);
    // The player is told where the game looked and how to point it elsewhere.
    EXPECT_NE(r.error.find((root / "usr" / "share" / "glimmerly").string()), std::string::npos);
    EXPECT_NE(r.error.find("--content"), std::string::npos);
}

TEST_F(ContentLocation, TheCommandLineWinsAndIsCheckedToo) {
    const fs::path exe = root / "usr" / "bin" / "glimmerly";
    content("usr/share/glimmerly");
    content("mine");
    EXPECT_EQ(*findContent((root / "mine").string(), exe).folder, root / "mine");

    // A wrong --content is an error, not a quiet fall back to the installed content.
    ContentLookup wrong = findContent((root / "nowhere").string(), exe);
    EXPECT_FALSE(wrong.folder);
    EXPECT_NE(wrong.error.find("nowhere"), std::string::npos);
}

TEST(ContentLocationSelf, TheRunningProgramKnowsItsOwnFile) {
    fs::path self = executablePath(nullptr);
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::is_regular_file(self));
    EXPECT_EQ(self.filename(), "glim_tests");
}

}  // namespace
}  // namespace glim::app
