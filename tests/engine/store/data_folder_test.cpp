// Data folder: which folder wins, and files replaced atomically.
#include "engine/store/data_folder.h"

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/store/store_temp_folder.h"

namespace glim {
namespace {

namespace fs = std::filesystem;
using test::StoreTempFolder;

// Sets or clears an environment variable for the scope, then puts it back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, CommandLineThenXdgDataHomeThenHome) {
    StoreTempFolder folder;
    const std::string xdg = (folder.dir / "xdg").string();
    const std::string home = (folder.dir / "home").string();
    struct Case {
        const char* name;
        std::optional<fs::path> override;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"command line wins", folder.dir / "cli", xdg.c_str(), home.c_str(), folder.dir / "cli"},
        {"XDG_DATA_HOME", std::nullopt, xdg.c_str(), home.c_str(), folder.dir / "xdg/glimmerly"},
        {"empty XDG_DATA_HOME", std::nullopt, "", home.c_str(),
         folder.dir / "home/.local/share/glimmerly"},
        {"relative XDG_DATA_HOME is ignored", std::nullopt, "rel/xdg", home.c_str(),
         folder.dir / "home/.local/share/glimmerly"},
        {"HOME only", std::nullopt, nullptr, home.c_str(),
         folder.dir / "home/.local/share/glimmerly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv x("XDG_DATA_HOME", c.xdg);
        ScopedEnv h("HOME", c.home);
        const fs::path got = DataFolder::resolve(c.override);
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(fs::is_directory(got));
    }
    EXPECT_FALSE(fs::exists(fs::current_path() / "rel"));
}

TEST(DataFolder, RelativeCommandLineFolderIsMadeAbsolute) {
    StoreTempFolder folder;
    const fs::path got = DataFolder::resolve(fs::path(folder.dir.lexically_relative("/")));
    EXPECT_TRUE(got.is_absolute());
    EXPECT_EQ(got, fs::current_path() / folder.dir.lexically_relative("/"));
    fs::remove_all(got);
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(WriteFileAtomically, WritesAndReplacesWithoutLeavingTempFiles) {
    StoreTempFolder folder;
    const fs::path file = folder.dir / "3" / "5grey.png";
    const std::string first("\x89PNG\0first", 10);
    ASSERT_TRUE(writeFileAtomically(file, first));
    EXPECT_EQ(StoreTempFolder::read(file), first);

    const std::vector<std::uint8_t> second = {1, 2, 3};
    ASSERT_TRUE(writeFileAtomically(file, std::span<const std::uint8_t>(second)));
    EXPECT_EQ(StoreTempFolder::read(file), std::string("\1\2\3"));

    ASSERT_TRUE(writeFileAtomically(file, std::string_view()));
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_EQ(namesIn(folder.dir / "3"), std::vector<std::string>{"5grey.png"});
}

TEST(WriteFileAtomically, FailureIsReportedAndLeavesWhatWasThere) {
    StoreTempFolder folder;
    // The target is a folder with content: the rename onto it must fail.
    fs::create_directories(folder.dir / "picture.png");
    StoreTempFolder::write(folder.dir / "picture.png" / "inside", "keep");
    EXPECT_FALSE(writeFileAtomically(folder.dir / "picture.png", "new bytes"));
    EXPECT_TRUE(log::contains(LogLevel::Error, "picture.png"));
    EXPECT_EQ(StoreTempFolder::read(folder.dir / "picture.png" / "inside"), "keep");
    EXPECT_EQ(namesIn(folder.dir), std::vector<std::string>{"picture.png"});

    // A parent that is a plain file cannot become a folder.
    StoreTempFolder::write(folder.dir / "plain", "x");
    log::clearCaptured();
    EXPECT_FALSE(writeFileAtomically(folder.dir / "plain" / "a.png", "bytes"));
    EXPECT_TRUE(log::contains(LogLevel::Error, "a.png"));
    EXPECT_EQ(StoreTempFolder::read(folder.dir / "plain"), "x");
}

}  // namespace
}  // namespace glim
