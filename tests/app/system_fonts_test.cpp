// Fonts by family through fontconfig: the game's family, its bold face, and no stand-in taken for
// a family that is not installed.
#include "app/system_fonts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace glim::app {
namespace {

TEST(SystemFonts, FamiliesAreFoundByNameAndUnknownOnesAreNot) {
    const std::string regular = systemFontFile(GameFontFamily);
    ASSERT_FALSE(regular.empty()) << "the game's font family is a dependency of the build";
    EXPECT_TRUE(std::filesystem::is_regular_file(regular));

    const std::string bold = systemFontFile(std::string(GameFontFamily) + " Bold");
    EXPECT_FALSE(bold.empty());
    EXPECT_NE(bold, regular);

    EXPECT_EQ(systemFontFile("No Such Family Anywhere"), "");
    EXPECT_EQ(systemFontFile(""), "");
    EXPECT_EQ(systemFontFile(" Bold"), "");
}

TEST(SystemFonts, TheDefaultIsTheGamesFamilyWhenInstalled) {
    EXPECT_EQ(systemSansFile(), systemFontFile(GameFontFamily));
}

}  // namespace
}  // namespace glim::app
