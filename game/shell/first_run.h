// The settings the home screen writes on the very first start.
#pragma once

#include <array>
#include <string>

namespace glim::FirstRun {

/// Default lock lists of the seven dress-up categories ("1" = locked).
inline const std::array<std::string, 7> DefaultLockLists = {
    "0,0,0,1,1,0,1,1,1,1,1,1,1,1", "0,0,0,0,0,1,1,1,1,1,1,1,1,1", "0,0,0,1,1,1,1,1",
    "0,0,0,0,0,1,1,1,1,1,1,1",     "0,0,0,0,1,1,1,1,1,1",         "0,0,0,0,0,0,1,1,1,1,1,1",
    "0,0,0,0,0,1,1,1,1,1",
};

/// Writes "Sound" and the lock lists unless their first-run markers say they were written.
void writeDefaults();

}  // namespace glim::FirstRun
