// First-run defaults, guarded by their markers, and the lock lists kept whole on every start.
#include "game/shell/first_run.h"

#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace glim::FirstRun {

// Fills in saved settings without undoing the player's choices. The sound default is written
// behind a marker, so a sound switched off later stays off at the next start. The lock lists are
// checked on each call instead, and their marker decides only whether a mended list is logged as
// damage.
void writeDefaults() {
    auto& store = SettingsStore::current();
    if (store.getInt("isSoundCalled") == 0) {
        store.setInt("Sound", 1);
        store.setInt("isSoundCalled", 1);
    }
    keepLockListsWhole();
}

void keepLockListsWhole() {
    auto& store = SettingsStore::current();
    const bool firstRun = store.getInt("isStringsInstanstiated") == 0;
    for (std::size_t i = 0; i < DefaultLockLists.size(); ++i) {
        const std::string key = std::to_string(i);
        const std::string stored = store.getString(key);
        const std::string whole = LockList::repaired(static_cast<int>(i), stored);
        // A list that needs no repair is not written again.
        if (whole == stored) continue;
        if (!firstRun)
            log::warning(
                "The lock list of dress-up category {} was damaged (\"{}\"); mended as \"{}\"", i,
                stored.substr(0, 80), whole);
        store.setString(key, whole);
    }
    if (firstRun) {
        store.setInt("isStringsInstanstiated", 1);
        log::info("Locked Items");
    }
}

}  // namespace glim::FirstRun
