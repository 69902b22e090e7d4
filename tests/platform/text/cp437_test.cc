/*
 * Checks the code page 437 table in both directions and the _cp437 literal that turns source text
 * into its bytes. The upper half is compared with the iconv program, the lower half with chosen
 * pictures. A last pass looks each glyph up again to see that it leads back to its byte.
 */
#include "platform/text/cp437.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace travik {
namespace {

TEST(Cp437Literal, ConvertsSwedishLettersAndArrowsToTheirBytes) {
  EXPECT_EQ(std::string_view("V\x84nta"), "Vänta"_cp437);
  EXPECT_EQ(std::string_view("\xBA \x1A n\x84sta"), "║ → nästa"_cp437);
  EXPECT_EQ(std::string_view("\x8E\x99\x8F\x94\x86\x84"), "ÄÖÅöåä"_cp437);
  EXPECT_EQ(std::string_view("\x1B !"), "\x1B !"_cp437);
}

// The upper half of the table is the code page as the C library's iconv
// knows it; the lower half holds the PC's pictures, which iconv leaves as
// control codes, and is checked by samples.
TEST(Cp437Glyphs, UpperHalfAgreesWithIconv) {
  std::string upper;
  for (int byte = 0x80; byte < 0x100; ++byte) upper.push_back(static_cast<char>(byte));
  // An array, not a pointer to a literal, because mkstemp writes the chosen name over the Xs.
  char in_name[] = "/tmp/travik-cp437-XXXXXX";
  const int fd = mkstemp(in_name);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(static_cast<ssize_t>(upper.size()), write(fd, upper.data(), upper.size()));
  close(fd);
  // popen gives a pipe in one direction only, so the input reaches iconv through a file.
  FILE* pipe = popen(("iconv -f CP437 -t UTF-8 < " + std::string(in_name)).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string converted;
  char buffer[1024];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) converted.append(buffer, n);
  const int status = pclose(pipe);
  unlink(in_name);
  ASSERT_EQ(0, status);
  ASSERT_EQ(Cp437ToUtf8(upper), converted);
  std::size_t pos = 0;
  for (int byte = 0x80; byte < 0x100; ++byte) {
    EXPECT_EQ(kCp437Glyphs[byte], DecodeUtf8(converted, &pos)) << std::hex << byte;
  }
}

TEST(Cp437Glyphs, ControlBytesShowAsThePcPictures) {
  // The length is given because the text starts with a 0 byte.
  EXPECT_EQ(" \u263A\u263B\u2665", Cp437ToUtf8(std::string_view("\0\x01\x02\x03", 4)));
  EXPECT_EQ("\u2191\u2193\u2192\u2190", Cp437ToUtf8("\x18\x19\x1A\x1B"));
  EXPECT_EQ("\u25D8\u25CB\u25D9\u266A\u2302", Cp437ToUtf8("\x08\x09\x0A\x0D\x7F"));
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_TRUE(kCp437Glyphs[byte] >= 0x20 && kCp437Glyphs[byte] != 0x7F) << byte;
  }
}

// Byte 0 shows as a space, the glyph of 0x20, so the way back cannot tell the two apart. 0xFF is a
// no-break space, a code point of its own, and is included.
TEST(Cp437Glyphs, EveryByteButZeroAndTheBlanksIsFoundByItsGlyph) {
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == 0x20) continue;
    EXPECT_EQ(byte, UnicodeToCp437(kCp437Glyphs[byte])) << byte;
  }
}

}  // namespace
}  // namespace travik
