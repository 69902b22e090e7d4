/*
 * Checks that the _cp437 literal turns each UTF-8 character into its single CP437 byte.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace travik {
namespace {

TEST(Cp437Literal, ConvertsSwedishLettersAndArrowsToTheirBytes) {
  EXPECT_EQ(std::string_view("V\x84nta"), "Vänta"_cp437);
  EXPECT_EQ(std::string_view("\xBA \x1A n\x84sta"), "║ → nästa"_cp437);
  EXPECT_EQ(std::string_view("\x8E\x99\x8F\x94\x86\x84"), "ÄÖÅöåä"_cp437);
  // A control byte written directly keeps its value.
  EXPECT_EQ(std::string_view("\x1B !"), "\x1B !"_cp437);
}

}  // namespace
}  // namespace travik
