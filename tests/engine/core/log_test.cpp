// The runtime log's in-memory capture keeps the most recent lines only.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"

namespace glim {
namespace {

// Writes more lines than the capture holds, then checks that the oldest were dropped, the newest
// kept, and that clearing empties it.
TEST(Log, CaptureKeepsTheMostRecentLines) {
    log::setEcho(false);
    log::clearCaptured();
    const int total = 100'005;
    for (int i = 0; i < total; ++i) log::info("line {}", i);
    log::warning("last one");
    auto lines = log::captured();
    ASSERT_EQ(lines.size(), 100'000u);
    EXPECT_EQ(lines.front().text, "line 6");
    EXPECT_EQ(lines.back().text, "last one");
    EXPECT_EQ(lines.back().level, LogLevel::Warning);
    EXPECT_TRUE(log::contains(LogLevel::Warning, "last one"));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& l) { return l.text == "line 5"; }),
              0);
    log::clearCaptured();
    EXPECT_TRUE(log::captured().empty());
}

}  // namespace
}  // namespace glim
