// The one read-modify-write of a lock list, shared by the advert unlock and picture completion.
#include "game/common/lock_list.h"

#include "engine/store/settings_store.h"

namespace glim::LockList {

// Treats a lock list as text: each change splits it, sets flags by position and joins it again,
// which leaves the other flags as they were. Only unlockItem touches the settings; the other
// functions work on their arguments alone.
std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        auto comma = list.find(',', start);
        // At the last element comma is npos, and the oversized length is cut to the rest of the
        // string. "0,,1" gives "0", "" and "1", so positions survive an empty flag.
        out.push_back(list.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

std::string join(const std::vector<std::string>& flags) {
    std::string out;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (i) out += ',';
        out += flags[i];
    }
    return out;
}

bool isUnlocked(const std::string& list, int item) {
    auto flags = split(list);
    return item >= 0 && static_cast<std::size_t>(item) < flags.size() &&
           flags[static_cast<std::size_t>(item)] == "0";
}

// For "1,1,1" and item 1 the result is "1,0,1".
std::string withUnlocked(const std::string& list, int item) {
    auto flags = split(list);
    if (item < 0 || static_cast<std::size_t>(item) >= flags.size()) return list;
    flags[static_cast<std::size_t>(item)] = "0";
    return join(flags);
}

std::string repaired(int category, const std::string& list) {
    if (category < 0 || static_cast<std::size_t>(category) >= Defaults.size()) return list;
    auto defaults = split(Defaults[static_cast<std::size_t>(category)]);
    auto flags = split(list);
    if (list.empty()) flags.clear();
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        // With category 2's default "0,0,0,1,1,1,1,1", a stored "1,1,1,0" becomes
        // "0,0,0,0,1,1,1,1".
        bool unlocked = defaults[i] == "0" || (i < flags.size() && flags[i] == "0");
        std::string flag = unlocked ? "0" : "1";
        if (i < flags.size())
            flags[i] = flag;
        else
            flags.push_back(flag);
    }
    return join(flags);
}

// Does not call repaired, so an item beyond a shortened list stays locked.
void unlockItem(int category, int item) {
    auto& store = SettingsStore::current();
    std::string key = std::to_string(category);
    store.setString(key, withUnlocked(store.getString(key), item));
}

}  // namespace glim::LockList
