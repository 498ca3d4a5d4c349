// Lock lists: one "0"/"1" flag per dress-up item, comma-separated, stored under "0".."6".
#pragma once

#include <string>
#include <vector>

namespace glim::LockList {

/// Splits at every comma; an empty list is one empty element.
std::vector<std::string> split(const std::string& list);
std::string join(const std::vector<std::string>& flags);
/// An item is unlocked exactly when its flag is "0".
bool isUnlocked(const std::string& list, int item);
/// The list with the item's flag set to "0"; unchanged when the item is not inside the list.
std::string withUnlocked(const std::string& list, int item);
/// Reads the category's list from the settings, unlocks the item, writes it back.
void unlockItem(int category, int item);

}  // namespace glim::LockList
