// The wall clock as text: file-name stamps read in local time, and no garbage from a format
// too long for the buffer.
#include "engine/core/clock_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace glim {
namespace {

class ClockText : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz) saved = tz;
        hadTz = tz != nullptr;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override {
        if (hadTz)
            ::setenv("TZ", saved.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    std::string saved;
    bool hadTz = false;
};

TEST_F(ClockText, FormatsTheGivenMomentInLocalTime) {
    const std::time_t when = 1766620800 + 3 * 3600 + 4 * 60 + 5;  // 2025-12-25 03:04:05 UTC
    EXPECT_EQ(localTimeText("%Y%m%d-%H%M%S", when), "20251225-030405");
    EXPECT_EQ(localTimeText("%Y-%m-%d_%H-%M-%S", when), "2025-12-25_03-04-05");
    EXPECT_EQ(localTimeText("%H-%M", when), "03-04");
}

TEST_F(ClockText, AFormatTooLongGivesNothing) {
    EXPECT_EQ(localTimeText("", 0), "");
    EXPECT_EQ(localTimeText("%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y", 0), "");
    EXPECT_EQ(localTimeText("%Y%m%d", 0), "19700101");
}

}  // namespace
}  // namespace glim
