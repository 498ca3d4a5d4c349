// First-run defaults, the lock-list update and the store page link.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/app_info.h"
#include "engine/store/settings_store.h"
#include "game/common/global_values.h"
#include "game/common/lock_list.h"
#include "game/shell/first_run.h"
#include "support/test_world.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

struct StoreFolder {
    fs::path dir;
    StoreFolder() {
        // The process number keeps test programs running side by side apart, and the object's
        // address does the same for folders alive within one process.
        dir = fs::temp_directory_path() / ("glim-shell-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // Process numbers and addresses can repeat, so a folder left by an earlier run that ended
        // early is removed before this one is used.
        fs::remove_all(dir);
        fs::create_directories(dir);
        reopen();
    }
    ~StoreFolder() {
        // The store is let go before its folder is deleted, so it no longer has the files in use
        // when they go.
        SettingsStore::setCurrent(nullptr);
        fs::remove_all(dir);
    }
    // Imitates a restart of the game. The old store is dropped before the folder is opened again,
    // so what is read afterwards must have come from disk.
    void reopen() {
        SettingsStore::setCurrent(nullptr);
        SettingsStore::setCurrent(SettingsStore::open(dir));
    }
};

TEST(FirstRun, WritesDefaultsOnceAndNeverAgain) {
    test::TestWorld w;
    StoreFolder folder;
    FirstRun::writeDefaults();
    // This reference belongs to the store that reopen() replaces, so the checks after the reopen
    // ask for current() again.
    auto& s = SettingsStore::current();
    EXPECT_EQ(s.getInt("Sound"), 1);
    EXPECT_EQ(s.getInt("isSoundCalled"), 1);
    EXPECT_EQ(s.getInt("isStringsInstanstiated"), 1);
    // The seven lock lists are stored under their category numbers, "0" to "6".
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.getString(std::to_string(i)), FirstRun::DefaultLockLists[i]);
    EXPECT_TRUE(log::contains("Locked Items"));

    // The player changes things; a restart of the store and a second start rewrite none of it.
    SettingsStore::current().setInt("Sound", 0);
    LockList::unlockItem(0, 3);
    folder.reopen();
    // The first call logged "Locked Items" too, so its line must be gone before its absence can
    // prove anything.
    log::clearCaptured();
    FirstRun::writeDefaults();
    EXPECT_EQ(SettingsStore::current().getInt("Sound"), 0);
    EXPECT_EQ(SettingsStore::current().getString("0"), "0,0,0,0,1,0,1,1,1,1,1,1,1,1");
    EXPECT_FALSE(log::contains("Locked Items"));
}

// A damaged list once meant free items shown locked and adverts or pictures that unlocked
// nothing (the unlock fell outside the list); a lost first-run marker wiped every earned item.
TEST(FirstRun, MendsDamagedLockListsAndKeepsEarnedItems) {
    // Mending goes flag by flag: a readable 0 is kept, an item free by default becomes 0, and
    // anything missing or unreadable takes the default. So "0,0,0,0" keeps item 3 as earned and
    // gets the other ten flags from the default list. Where mended is null, the stored text must
    // stay exactly as it is, with no damage logged.
    struct Case {
        const char* name;
        const char* stored;
        const char* mended;
    };
    const Case cases[] = {
        {"shortened", "0,0,0,0", "0,0,0,0,1,0,1,1,1,1,1,1,1,1"},
        {"garbled", "garbage", "0,0,0,1,1,0,1,1,1,1,1,1,1,1"},
        {"empty", "", "0,0,0,1,1,0,1,1,1,1,1,1,1,1"},
        {"a free item marked locked", "1,1,1,1,1,1,1,1,1,1,1,1,1,0", "0,0,0,1,1,0,1,1,1,1,1,1,1,0"},
        {"bad flags among good ones", "0,0,0,x,0, 0,1,1,1,1,1,1,1,1",
         "0,0,0,1,0,0,1,1,1,1,1,1,1,1"},
        {"longer than the category", "0,0,0,1,1,0,1,1,1,1,1,1,1,0,7", nullptr},
        {"whole", "0,0,0,0,1,0,1,1,1,1,1,1,0,1", nullptr},
    };
    test::TestWorld w;
    StoreFolder folder;
    // Writes the markers first, so the starts in the loop count as later ones and mending is
    // tested apart from first-run work.
    FirstRun::writeDefaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore::current().setString("0", c.stored);
        folder.reopen();
        log::clearCaptured();
        FirstRun::writeDefaults();
        EXPECT_EQ(SettingsStore::current().getString("0"), c.mended ? c.mended : c.stored);
        EXPECT_EQ(log::contains("was damaged"), c.mended != nullptr);
        EXPECT_FALSE(log::contains("Locked Items"));
    }

    // An integer where a list belongs reads as no list at all.
    SettingsStore::current().setInt("2", 5);
    FirstRun::writeDefaults();
    EXPECT_EQ(SettingsStore::current().getString("2"), FirstRun::DefaultLockLists[2]);

    // Without its marker the start counts as the first, but earned items stay earned.
    LockList::unlockItem(3, 7);
    // The marker is expected as an integer, so storing it as text makes it read as absent. The
    // start then logs as a first one and writes the marker back as an integer.
    SettingsStore::current().setString("isStringsInstanstiated", "1");
    folder.reopen();
    log::clearCaptured();
    FirstRun::writeDefaults();
    // Item 7, counted from 0, keeps its earned 0, so even a start taken for the first goes through
    // the stored list instead of overwriting it.
    EXPECT_EQ(SettingsStore::current().getString("3"), "0,0,0,0,0,1,1,0,1,1,1,1");
    EXPECT_EQ(SettingsStore::current().getInt("isStringsInstanstiated"), 1);
    EXPECT_TRUE(log::contains("Locked Items"));
}

// Items count from 0, so a list of eight ends at item 7, and item 8 is already outside. An index
// outside the list, negative ones included, changes nothing and does not lengthen it. An absent
// list still accepts item 0 and becomes "0".
TEST(LockList, UnlockUpdates) {
    struct Case {
        const char* name;
        const char* before;  // nullptr: the key was never written
        int item;
        const char* after;
    };
    const Case cases[] = {
        {"item 3 of category 0", "0,0,0,1,1,0,1,1,1,1,1,1,1,1", 3, "0,0,0,0,1,0,1,1,1,1,1,1,1,1"},
        {"last item", "0,0,0,1,1,1,1,1", 7, "0,0,0,1,1,1,1,0"},
        {"item at the end", "0,0,0,1,1,1,1,1", 8, "0,0,0,1,1,1,1,1"},
        {"item beyond the end", "0,0,0,1,1,1,1,1", 20, "0,0,0,1,1,1,1,1"},
        {"negative item", "1,1", -1, "1,1"},
        {"absent list, item 0", nullptr, 0, "0"},
        {"absent list, item 1", nullptr, 1, ""},
        {"already unlocked", "0,0,0,1", 1, "0,0,0,1"},
    };
    test::TestWorld w;
    StoreFolder folder;
    int category = 10;  // a key of its own per case, so "absent" really is absent
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string key = std::to_string(category);
        if (c.before) SettingsStore::current().setString(key, c.before);
        // unlockItem() takes the category as a number and uses its decimal text as the settings
        // key, the same key the test reads back.
        LockList::unlockItem(category, c.item);
        EXPECT_EQ(SettingsStore::current().getString(key), c.after);
        ++category;
    }
}

// A flag must be exactly "0" to unlock. An index past the end, an empty list and a zero with a
// space before it all read as locked, so damaged text cannot give an item away.
TEST(LockList, ReadersTreatOnlyZeroAsUnlocked) {
    EXPECT_TRUE(LockList::isUnlocked("0,1,0", 2));
    EXPECT_FALSE(LockList::isUnlocked("0,1,0", 1));
    EXPECT_FALSE(LockList::isUnlocked("0,1,0", 3));
    EXPECT_FALSE(LockList::isUnlocked("", 0));
    EXPECT_FALSE(LockList::isUnlocked("0, 0", 1));
}

TEST(GlobalValues, StoreLinkEndsWithThePackageIdentifier) {
    EXPECT_EQ(GlobalValues::storePageLink("com.example.game"),
              "https://play.google.com/store/apps/details?id=com.example.game");
    const std::string& link = GlobalValues::rateUs;
    // Compares the tail of the link, cut to the length of the identifier. The subtraction is
    // unsigned, so a link shorter than the identifier would wrap round and make substr throw.
    EXPECT_EQ(link.substr(link.size() - AppInfo::packageIdentifier().size()),
              AppInfo::packageIdentifier());
}

TEST(GlobalValues, ResetGivesBackWhatAFreshStartHas) {
    test::TestWorld w;
    GameObject& music = GameObject::create("Music");
    GlobalValues::selectedSceneToUse = 1;
    // Set to false because a fresh start has true, and likewise isComingFromHome below. Each value
    // here differs from its default, so a field that reset() forgot would be noticed.
    GlobalValues::isDirectlyUsingDressUp = false;
    GlobalValues::selectedCatagory = 4;
    GlobalValues::selectedItem = 7;
    GlobalValues::soundObj = music;
    GlobalValues::isSoundInstantiated = true;
    GlobalValues::isComingFromHome = false;
    GlobalValues::interstitialID = "changed";
    GlobalValues::rateUs = "changed";
    GlobalValues::reset();
    EXPECT_EQ(GlobalValues::selectedSceneToUse, 0);
    EXPECT_TRUE(GlobalValues::isDirectlyUsingDressUp);
    EXPECT_EQ(GlobalValues::selectedCatagory, 0);
    EXPECT_EQ(GlobalValues::selectedItem, 0);
    // Only the reference is emptied. The test does not ask what becomes of the music object
    // itself.
    EXPECT_FALSE(GlobalValues::soundObj);
    EXPECT_FALSE(GlobalValues::isSoundInstantiated);
    EXPECT_TRUE(GlobalValues::isComingFromHome);
    EXPECT_EQ(GlobalValues::interstitialID, "glimmerly-house-interstitial");
    // The link is compared with one built anew from the package identifier, so the test holds
    // whatever identifier the program runs under.
    EXPECT_EQ(GlobalValues::rateUs, GlobalValues::storePageLink(AppInfo::packageIdentifier()));
}

}  // namespace
}  // namespace glim
