// Resource paths: extensions in order, missing resources reported once, paths kept inside the
// content root, and the typed cache.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "temp_content.h"

namespace glim {
namespace {

std::size_t linesWith(LogLevel level, std::string_view text) {
    std::size_t n = 0;
    for (auto& l : log::captured()) n += l.level == level && l.text.find(text) != std::string::npos;
    return n;
}

struct ResourcePaths : ::testing::Test {
    test::TempContent content;
    ResourcePaths() {
        log::setEcho(false);
        log::clearCaptured();
    }
};

TEST_F(ResourcePaths, ExtensionsAreTriedInOrder) {
    content.write("Home/title.svg", "<svg/>");
    content.write("Home/both.svg", "<svg/>");
    content.write("Home/both.png", "png");
    content.write("Eye Shades/0.png", "png");
    EXPECT_EQ(Resources::resolve("Home/title", {"png", "svg", "jpg"}),
              content.root() / "Home/title.svg");
    EXPECT_EQ(Resources::resolve("Home/both", {"png", "svg"}), content.root() / "Home/both.png");
    EXPECT_EQ(Resources::resolve("Home/both", {"svg", "png"}), content.root() / "Home/both.svg");
    EXPECT_EQ(Resources::resolve("Eye Shades/0", {".png"}), content.root() / "Eye Shades/0.png");
    EXPECT_EQ(Resources::resolve("Home/both.png", {"png"}), content.root() / "Home/both.png");
    EXPECT_EQ(Resources::resolve("./Home//title", {"svg"}), content.root() / "Home/title.svg");
    EXPECT_EQ(linesWith(LogLevel::Warning, ""), 0u);
}

TEST_F(ResourcePaths, MissingResourceWarnsOncePerPath) {
    content.write("Sounds/spa.ogg", "ogg");
    EXPECT_FALSE(Resources::resolve("Sounds/salon", {"wav", "ogg"}));
    EXPECT_FALSE(Resources::resolve("Sounds/salon", {"wav", "ogg"}));
    EXPECT_FALSE(Resources::resolve("Sounds/spa", {"wav"}));  // there, but not as a wav
    EXPECT_EQ(linesWith(LogLevel::Warning, "'Sounds/salon'"), 1u);
    EXPECT_EQ(linesWith(LogLevel::Warning, "'Sounds/spa'"), 1u);
    EXPECT_FALSE(Resources::find("Sounds/quiet", {"wav"}));
    EXPECT_EQ(linesWith(LogLevel::Warning, "Sounds/quiet"), 0u);
}

TEST_F(ResourcePaths, PathsOutsideTheRootAreRefused) {
    // A real file beside the root, so a lookup that escaped would find it.
    content.write("../outside.png", "png");
    ASSERT_TRUE(std::filesystem::exists(content.root().parent_path() / "outside.png"));
    const std::string absolute = (content.root().parent_path() / "outside").string();
    for (std::string path : {std::string("../outside"), std::string("Home/../../outside"), absolute,
                             std::string("")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::isSafe(path));
        EXPECT_FALSE(Resources::resolve(path, {"png"}));
    }
    EXPECT_EQ(linesWith(LogLevel::Warning, "'../outside' refused"), 1u);
    EXPECT_EQ(linesWith(LogLevel::Warning, "'" + absolute + "' refused"), 1u);
    EXPECT_TRUE(Resources::isSafe("a..b/c"));
}

struct Blob {
    std::string text;
};
int reads = 0;  // the loader outlives the test, so it counts here

TEST_F(ResourcePaths, TypedLoadsAreCachedPerPath) {
    reads = 0;
    Resources::registerLoader<Blob>({"txt", "md"}, [](const Resources::Path& p) {
        ++reads;
        std::ifstream in(p);
        auto b = std::make_shared<Blob>();
        std::getline(in, b->text);
        if (b->text == "broken") throw std::runtime_error("bad blob");
        return b;
    });
    content.write("Notes/a.md", "alpha");
    content.write("Notes/b.txt", "broken");

    auto a1 = Resources::load<Blob>("Notes/a");
    auto a2 = Resources::load<Blob>("Notes/a");
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1->text, "alpha");
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(Resources::load<Blob>("Notes/a.md"), a1);  // the same file, spelt another way
    EXPECT_EQ(reads, 1);

    // Missing and failing loads give nothing, once each in the log, and are not retried.
    EXPECT_EQ(Resources::load<Blob>("Notes/none"), nullptr);
    EXPECT_EQ(Resources::load<Blob>("Notes/none"), nullptr);
    EXPECT_EQ(Resources::load<Blob>("Notes/b"), nullptr);
    EXPECT_EQ(Resources::load<Blob>("Notes/b"), nullptr);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(linesWith(LogLevel::Warning, "'Notes/none'"), 1u);
    EXPECT_EQ(linesWith(LogLevel::Error, "content/Notes/b.txt: bad blob"), 1u);
    EXPECT_EQ(Resources::load<Blob>("../Notes/a"), nullptr);

    // Clearing the cache reads the file again, however it is spelt; so does a new root.
    content.write("Notes/a.md", "changed");
    Resources::clearCache();
    auto a3 = Resources::load<Blob>("Notes/a.md");
    ASSERT_NE(a3, nullptr);
    EXPECT_EQ(a3->text, "changed");
    EXPECT_EQ(reads, 3);
    Resources::setRoot(content.root());
    EXPECT_NE(Resources::load<Blob>("Notes/a"), a3);
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(Resources::load<int>("Notes/a"), nullptr);  // no loader for int
}

}  // namespace
}  // namespace glim
