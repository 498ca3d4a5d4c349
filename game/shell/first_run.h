// The settings the home screen writes on the very first start.
#pragma once

#include "game/common/lock_list.h"

namespace glim::FirstRun {

/// Default lock lists of the seven dress-up categories ("1" = locked).
inline const auto& DefaultLockLists = LockList::Defaults;

/// Writes "Sound" unless its first-run marker says it was written, then keepLockListsWhole().
void writeDefaults();
/// Writes the lock lists where missing and mends them where damaged; a list the player has earned
/// items in is kept even when its first-run marker was lost. The selection screen calls it too,
/// for a game started there (`--scene Selection`) on a fresh data folder.
void keepLockListsWhole();

}  // namespace glim::FirstRun
