// First-run defaults, guarded by their markers so a later start rewrites nothing.
#include "game/shell/first_run.h"

#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace glim::FirstRun {

void writeDefaults() {
    auto& store = SettingsStore::current();
    if (store.getInt("isSoundCalled") == 0) {
        store.setInt("Sound", 1);
        store.setInt("isSoundCalled", 1);
    }
    if (store.getInt("isStringsInstanstiated") == 0) {
        for (std::size_t i = 0; i < DefaultLockLists.size(); ++i)
            store.setString(std::to_string(i), DefaultLockLists[i]);
        store.setInt("isStringsInstanstiated", 1);
        log::info("Locked Items");
    }
}

}  // namespace glim::FirstRun
