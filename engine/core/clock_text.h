// The wall clock as text, for file names and labels made from the current time.
#pragma once

#include <ctime>
#include <string>

namespace glim {

/// `when` in local time through strftime's `format` ("%Y%m%d-%H%M%S"); empty when the format
/// gives nothing or more than 63 characters.
std::string localTimeText(const char* format, std::time_t when);
/// The same for now.
std::string localTimeText(const char* format);

}  // namespace glim
