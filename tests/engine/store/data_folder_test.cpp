// Data folder: which folder wins, and files replaced atomically.
#include "engine/store/data_folder.h"

#include <sys/wait.h>
#include <unistd.h>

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
    // The name is kept as a pointer, so it must outlive this object; the callers pass string
    // literals. A null value removes the variable, while "" sets it to empty, and the table below
    // tests both.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may no longer hold
        // it after setenv.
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
    // Empty when the variable did not exist, in which case the destructor removes it again instead
    // of leaving it set to "".
    std::optional<std::string> old_;
};

TEST(DataFolder, CommandLineThenXdgDataHomeThenHome) {
    StoreTempFolder folder;
    const std::string xdg = (folder.dir / "xdg").string();
    const std::string home = (folder.dir / "home").string();
    struct Case {
        const char* name;
        // No value means that no folder was given on the command line.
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
        // Both guards live for one round of the loop, so the real environment is back before the
        // next case starts.
        ScopedEnv x("XDG_DATA_HOME", c.xdg);
        ScopedEnv h("HOME", c.home);
        const fs::path got = DataFolder::resolve(c.override);
        EXPECT_EQ(got, c.expected);
        // resolve does more than work out a path: the folder has to exist when it returns.
        EXPECT_TRUE(fs::is_directory(got));
    }
    // The ignored relative value "rel/xdg" must not have left a folder behind in the working
    // directory.
    EXPECT_FALSE(fs::exists(fs::current_path() / "rel"));
}

TEST(DataFolder, RelativeCommandLineFolderIsMadeAbsolute) {
    StoreTempFolder folder;
    // Taking the leading "/" off the temporary folder gives a relative path: "/tmp/a" becomes
    // "tmp/a", which must resolve to the working directory followed by "tmp/a".
    const fs::path got = DataFolder::resolve(fs::path(folder.dir.lexically_relative("/")));
    EXPECT_TRUE(got.is_absolute());
    EXPECT_EQ(got, fs::current_path() / folder.dir.lexically_relative("/"));
    // This folder was made under the working directory and not at folder.dir, so the test removes
    // it itself.
    fs::remove_all(got);
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; sorting lets the callers compare whole lists and use
    // positions.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(WriteFileAtomically, WritesAndReplacesWithoutLeavingTempFiles) {
    StoreTempFolder folder;
    // The subfolder "3" does not exist yet, so the first write has to create it too.
    const fs::path file = folder.dir / "3" / "5grey.png";
    // The length is given because the text has a zero byte inside: 1 + 3 + 1 + 5 = 10 bytes.
    // Without it the string would end after "PNG".
    const std::string first("\x89PNG\0first", 10);
    ASSERT_TRUE(writeFileAtomically(file, first));
    EXPECT_EQ(StoreTempFolder::read(file), first);

    const std::vector<std::uint8_t> second = {1, 2, 3};
    ASSERT_TRUE(writeFileAtomically(file, std::span<const std::uint8_t>(second)));
    EXPECT_EQ(StoreTempFolder::read(file), std::string("\1\2\3"));

    // Empty content is a valid save: it leaves a file of 0 bytes, not the old content and not a
    // missing file.
    ASSERT_TRUE(writeFileAtomically(file, std::string_view()));
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_EQ(namesIn(folder.dir / "3"), std::vector<std::string>{"5grey.png"});
}

TEST(WriteFileAtomically, AFolderInTheWayIsSetAsideAndFailuresLeaveWhatWasThere) {
    StoreTempFolder folder;
    // A folder where the file goes made every save fail; it is kept under another name.
    fs::create_directories(folder.dir / "picture.png");
    StoreTempFolder::write(folder.dir / "picture.png" / "inside", "keep");
    EXPECT_TRUE(writeFileAtomically(folder.dir / "picture.png", "new bytes"));
    EXPECT_EQ(StoreTempFolder::read(folder.dir / "picture.png"), "new bytes");
    std::vector<std::string> names = namesIn(folder.dir);
    // Two names are expected, the new file and the folder set aside. "picture.png" is the start of
    // the other name, so it sorts first and names[1] is the folder.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].rfind("picture.png.in-the-way-", 0), 0u) << names[1];
    EXPECT_EQ(StoreTempFolder::read(folder.dir / names[1] / "inside"), "keep");
    EXPECT_TRUE(log::contains(LogLevel::Warning, "kept it as " + names[1]));

    // A parent that is a plain file cannot become a folder.
    StoreTempFolder::write(folder.dir / "plain", "x");
    // Clears the messages of the first half, so that the error checked below comes from the write
    // that fails.
    log::clearCaptured();
    EXPECT_FALSE(writeFileAtomically(folder.dir / "plain" / "a.png", "bytes"));
    EXPECT_TRUE(log::contains(LogLevel::Error, "a.png"));
    EXPECT_EQ(StoreTempFolder::read(folder.dir / "plain"), "x");
}

TEST(WriteFileAtomically, NeverWritesThroughALinkOutOfTheDataFolder) {
    StoreTempFolder data, outside;
    // The check for links that lead outside is made against the current data folder, so it has to
    // be set before the writes.
    DataFolder::setCurrent(data.dir);
    StoreTempFolder::write(outside.dir / "5grey.png", "theirs");
    // The file itself a link: the link is replaced, what it pointed at is untouched.
    fs::create_directories(data.dir / "3");
    fs::create_symlink(outside.dir / "5grey.png", data.dir / "3" / "5grey.png");
    EXPECT_TRUE(writeFileAtomically(data.dir / "3" / "5grey.png", "ours"));
    EXPECT_FALSE(fs::is_symlink(data.dir / "3" / "5grey.png"));
    EXPECT_EQ(StoreTempFolder::read(data.dir / "3" / "5grey.png"), "ours");
    // A folder that is a link out: refused.
    fs::create_directory_symlink(outside.dir, data.dir / "4");
    EXPECT_FALSE(writeFileAtomically(data.dir / "4" / "5grey.png", "ours"));
    EXPECT_TRUE(log::contains(LogLevel::Error, "leads outside the data folder"));
    EXPECT_EQ(StoreTempFolder::read(outside.dir / "5grey.png"), "theirs");
    // A single name here shows that the refused write left no temporary file in the outside folder
    // either.
    EXPECT_EQ(namesIn(outside.dir), std::vector<std::string>{"5grey.png"});
    // Outside the data folder altogether is not the data folder's business.
    EXPECT_TRUE(writeFileAtomically(outside.dir / "picture.png", "shared"));
}

TEST(DataFolder, StaleTempFilesOfKilledSavesAreClearedAtStart) {
    StoreTempFolder folder;
    // Gets a process id that belongs to nobody: the child exits at once and is then waited for.
    // Until it is reaped, an ended child still counts as existing.
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string gone = std::to_string(dead), alive = std::to_string(::getpid());
    fs::create_directories(folder.dir / "3");
    // A stale file has a dot, the target's name, ".tmp-", the id of a dead process and a number.
    // One lies in a subfolder and one at the top, so the search must go into subfolders.
    const std::vector<std::string> stale = {"3/.5grey.png.tmp-" + gone + "-0",
                                            ".settings.txt.tmp-" + gone + "-12"};
    // Four near misses that must stay: a temporary file of a process still running, a finished
    // picture, a name with nothing before ".tmp-", and one with no number after the last hyphen.
    const std::vector<std::string> kept = {"3/.6grey.png.tmp-" + alive + "-1", "3/5grey.png",
                                           ".tmp-" + gone + "-1", "3/.x.tmp-" + gone + "-"};
    for (auto& name : stale) StoreTempFolder::write(folder.dir / name, "half");
    for (auto& name : kept) StoreTempFolder::write(folder.dir / name, "keep");
    EXPECT_EQ(DataFolder::removeStaleTempFiles(folder.dir), 2);
    for (auto& name : stale) EXPECT_FALSE(fs::exists(folder.dir / name)) << name;
    for (auto& name : kept) EXPECT_TRUE(fs::exists(folder.dir / name)) << name;
}

}  // namespace
}  // namespace glim
