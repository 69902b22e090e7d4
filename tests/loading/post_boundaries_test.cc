#include "loading/post_boundaries.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>


namespace travik {
namespace {

std::string Pad(std::string text, std::size_t length) {
  text.resize(length, '.');
  return text;
}

struct BoundaryCase {
  std::string line;
  std::string kind;    // "" when the line starts no post
  std::string stored;  // the stored form of a start line: from its marker on
  bool end;
};

TEST(PostBoundaries, RecognisesStartAndEndLines) {
  const std::string text_at_12 = Pad("Inl\x84gg nr: ( Text 4711 av Kalle Anka", 40);
  const std::vector<BoundaryCase> cases = {
      // Kind MSG: longer than 20 bytes to start, shorter than 20 to end.
      {text_at_12, "MSG", text_at_12.substr(11), false},
      {Pad("( Brev 12 ", 25), "MSG", Pad("( Brev 12 ", 25), false},
      {"( Text 12 )", "", "", true},
      {Pad("( Text 12 ", 19), "", "", true},
      {Pad("( Text 12 ", 20), "", "", false},
      {Pad("( Text 12 ", 21), "MSG", Pad("( Text 12 ", 21), false},
      {Pad("ab( Text 12 ", 15), "", "", false},
      {"( Text 12 >>> svar", "PB", "( Text 12 >>> svar", true},
      // Kind TCL: a space as the seventh byte to start, anything else to end.
      {"(Text  4711)  1991-03-14", "TCL", "(Text  4711)  1991-03-14", false},
      {"(Brev 12 slut)", "", "", true},
      {"(Text ", "", "", true},
      {"(Text 1>>> x", "PB", "(Text 1>>> x", true},
      {"Nr: 12 (Text 4711)", "TCL", "(Text 4711)", false},
      {"x(Text 4711)", "TCL", "(Text 4711)", false},
      {"ab(Text 4711) ", "", "", false},
      {"abcdef(Brev 12 ", "", "", false},
      // Kind PB: ">>> " anywhere.
      {"Anslag >>> Amiga s\x84ljes", "PB", "Anslag >>> Amiga s\x84ljes", false},
      {">>>", "", "", false},
      {">> > x", "", "", false},
      // The earliest kind wins.
      {Pad(">>> ( Brev 7", 24), "MSG", Pad("( Brev 7", 20), false},
      {"( Text (Brev 44", "TCL", "(Brev 44", true},
      // Only the exact marker texts count.
      {Pad("(  Text 12", 30), "", "", false},
      {Pad("( text 12", 30), "", "", false},
      {"(text  12", "", "", false},
      {"", "", "", false},
      // Both marker texts of one kind: the earlier one counts.
      {Pad("xx( Text 1 ( Brev 2", 25), "MSG", Pad("( Text 1 ( Brev 2", 23), false},
      {Pad("xx( Brev 1 ( Text 2", 25), "MSG", Pad("( Brev 1 ( Text 2", 23), false},
      {"( Brev 1 ( Text 2", "", "", true},
      {"abcdef (Text 1 (Brev 2", "TCL", "(Text 1 (Brev 2", false},
      {"(Brev 1 (Text  2", "", "", true},
  };
  for (const BoundaryCase& c : cases) {
    EXPECT_EQ(c.end, IsPostEndLine(c.line)) << "'" << c.line << "'";
    const std::optional<PostStartMatch> start = FindPostStart(c.line);
    EXPECT_EQ(!c.kind.empty(), start.has_value()) << "'" << c.line << "'";
    if (start) {
      EXPECT_EQ(c.kind, start->kind) << "'" << c.line << "'";
      EXPECT_EQ(c.stored, c.line.substr(start->cut)) << "'" << c.line << "'";
    }
  }
}

TEST(PostBoundaries, LengthsAndPositionsCountTheBytesCleaningWouldDrop) {
  // 21 bytes as read, but only 14 after cleaning: still a start.
  const std::string twenty = "\x1B[1;33m( Text 12 ) x";
  ASSERT_EQ(20u, twenty.size());
  EXPECT_FALSE(FindPostStart(twenty));
  const std::string twenty_one = twenty + "y";
  const std::optional<PostStartMatch> start = FindPostStart(twenty_one);
  ASSERT_TRUE(start);
  EXPECT_EQ("( Text 12 ) xy", twenty_one.substr(start->cut));
  // A tab as the seventh byte is no space.
  EXPECT_TRUE(IsPostEndLine("(Text \t4711"));
  EXPECT_FALSE(FindPostStart("(Text \t4711"));
}

}  // namespace
}  // namespace travik
