// The settings the home screen writes on the very first start.
#pragma once

#include "game/common/lock_list.h"

namespace glim::FirstRun {

/// Default lock lists of the seven dress-up categories ("1" = locked).
inline const auto& DefaultLockLists = LockList::Defaults;

/// Writes "Sound" unless its first-run marker says it was written. Lock lists are written where
/// missing and mended where damaged, on every start; a list the player has earned items in is
/// kept even when its first-run marker was lost.
void writeDefaults();

}  // namespace glim::FirstRun
