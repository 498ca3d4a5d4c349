// Lock lists: one "0"/"1" flag per dress-up item, comma-separated, stored under "0".."6".
#pragma once

#include <array>
#include <string>
#include <vector>

namespace glim::LockList {

/// The lists the very first start writes, one per category 0..6 ("1" = locked).
inline const std::array<std::string, 7> Defaults = {
    "0,0,0,1,1,0,1,1,1,1,1,1,1,1", "0,0,0,0,0,1,1,1,1,1,1,1,1,1", "0,0,0,1,1,1,1,1",
    "0,0,0,0,0,1,1,1,1,1,1,1",     "0,0,0,0,1,1,1,1,1,1",         "0,0,0,0,0,0,1,1,1,1,1,1",
    "0,0,0,0,0,1,1,1,1,1",
};

/// Splits at every comma; an empty list is one empty element.
std::vector<std::string> split(const std::string& list);
std::string join(const std::vector<std::string>& flags);
/// An item is unlocked exactly when its flag is "0".
bool isUnlocked(const std::string& list, int item);
/// The list with the item's flag set to "0"; unchanged when the item is not inside the list.
std::string withUnlocked(const std::string& list, int item);
/// A stored list of category 0..6 made whole again: every item its default list holds gets a
/// flag, kept "0" where the stored list says so (or the item was never locked), "1" otherwise, so
/// a shortened, garbled or missing list never locks a free item nor loses an earned one. Flags
/// past the default's length stay as stored. Lists of other categories come back unchanged.
std::string repaired(int category, const std::string& list);
/// Reads the category's list from the settings, unlocks the item, writes it back.
void unlockItem(int category, int item);

}  // namespace glim::LockList
