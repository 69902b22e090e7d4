#include "platform/text/utf8_text.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/text/cp437.h"
#include "platform/files/files.h"
#include "support/headless.h"

namespace travik {
namespace {

using namespace std::string_view_literals;

std::string Utf8Text(std::string_view cp437) {
  std::string out;
  AppendUtf8Text(cp437, &out);
  return out;
}

TEST(Utf8Text, LineEndsBecomeLfAndEveryOtherByteItsGlyph) {
  struct Case {
    std::string_view cp437;
    std::string_view utf8;
  } cases[] = {
      {"", ""},
      {"\r\n", "\n"},
      {"\r\n\r\n", "\n\n"},
      {"\x8F\x8E\x99 \x86\x84\x94\r\n", "ÅÄÖ åäö\n"},
      // A stored LF stays in its line as its picture; so does a CR on its
      // own, and the CR of a CR CR LF.
      {"a\nb\r\n", "a◙b\n"},
      {"\n\r\n", "◙\n"},
      {"a\rb", "a♪b"},
      {"\r\r\n", "♪\n"},
      {"\r", "♪"},
      {"\x1B[0m\x1A\x7F\x00\xFF"sv, "←[0m→⌂ \u00A0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.utf8, Utf8Text(c.cp437)) << c.cp437;
  }
}

TEST(Utf8Text, EveryByteIsTheGlyphTheScreenShows) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::string glyphs;
  AppendGlyphsAsUtf8(all, &glyphs);
  EXPECT_EQ(Cp437ToUtf8(all), glyphs);
  // Without a CR LF pair in it, the text form is the same.
  EXPECT_EQ(glyphs, Utf8Text(all));
}

// The daughter file in UTF-8 keeps what the CP437 file promises: nothing
// reaches the disk before a flush, an appended file that receives nothing
// stays as it was, and an end-of-file byte is cut only when a copy comes.
TEST(Utf8DaughterFile, WritesUtf8AndKeepsTheFileRules) {
  TempDir dir;
  const std::string name = Utf8ToCp437(dir.File("d.txt"));
  {
    auto file = DiskFile::Create(name, Charset::kUtf8);
    file->Write("\x8E" "rende: M\x94tet\r\n");
    EXPECT_EQ("", dir.Read("d.txt"));
    file->Write("\r\n");
    file->Flush();
    EXPECT_EQ("Ärende: Mötet\n\n", dir.Read("d.txt"));
    file->Close();
  }
  const std::string old = "gammalt\r\n\x1A\x1A";
  dir.Write("d.txt", old);
  DiskFile::OpenForAppend(name, Charset::kUtf8)->Close();
  EXPECT_EQ(old, dir.Read("d.txt"));
  {
    auto file = DiskFile::OpenForAppend(name, Charset::kUtf8);
    file->Write("");
    file->Close();
  }
  EXPECT_EQ(old, dir.Read("d.txt"));
  {
    auto file = DiskFile::OpenForAppend(name, Charset::kUtf8);
    file->Write("\x86\r\n");
    file->Close();
  }
  EXPECT_EQ("gammalt\r\nå\n", dir.Read("d.txt"));
  auto file = DiskFile::Create(name, Charset::kUtf8);
  file->EraseIfStillEmpty();
  EXPECT_FALSE(dir.Exists("d.txt"));
}

}  // namespace
}  // namespace travik
