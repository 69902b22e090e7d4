#include "loading/post_boundaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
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

// The start rules written out the literal way, by the first position of
// each marker text, to check the one-pass search against on lines made of
// marker texts and near misses in every order and at every distance from
// the ends of the sixteen-byte steps.
std::optional<PostStartMatch> StartByTheRules(std::string_view line) {
  const auto first_of = [&](std::string_view a, std::string_view b) {
    return std::min(line.find(a), line.find(b));
  };
  const std::size_t msg = first_of("( Brev", "( Text");
  if (line.size() > 20 && msg != std::string_view::npos) return PostStartMatch{kKindMsg, msg};
  const std::size_t tcl = first_of("(Brev ", "(Text ");
  if (line.size() >= 7 && line[6] == ' ' && tcl != std::string_view::npos) {
    return PostStartMatch{kKindTcl, tcl};
  }
  if (line.find(">>> ") != std::string_view::npos) return PostStartMatch{kKindPb, 0};
  return std::nullopt;
}

TEST(PostBoundaries, FindsTheStartAsTheRulesDoOnAnyMixOfMarkers) {
  const std::vector<std::string> pieces = {"( Brev", "( Text", "(Brev ", "(Text ", ">>> ", ">>",
                                           "(",      ">",      " ",      "x",      "( text"};
  std::mt19937 random(1893);
  for (int round = 0; round < 200000; ++round) {
    std::string line(random() % 20, 'y');
    for (int n = random() % 6; n > 0; --n) line += pieces[random() % pieces.size()];
    line.append(random() % 20, 'z');
    const std::optional<PostStartMatch> expected = StartByTheRules(line);
    const std::optional<PostStartMatch> found = FindPostStart(line);
    ASSERT_EQ(expected.has_value(), found.has_value()) << "'" << line << "'";
    if (expected) {
      ASSERT_EQ(expected->kind, found->kind) << "'" << line << "'";
      ASSERT_EQ(expected->cut, found->cut) << "'" << line << "'";
    }
  }
}

}  // namespace
}  // namespace travik
