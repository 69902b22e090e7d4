// Whole runs with the letters that stand beside the function keys: each
// acts exactly as its key in every place the key works, and letters typed
// where text is asked for stay text.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/machine/keyboard.h"
#include "support/whole_run.h"

namespace travik {
namespace {

const std::string kF1 = ExtendedKey(travik::kF1);
const std::string kF5 = ExtendedKey(travik::kF5);
const std::string kF8 = ExtendedKey(travik::kF8);
const std::string kF10 = ExtendedKey(travik::kF10);
const std::string kRight = ExtendedKey(travik::kRight);
const std::string kDown = ExtendedKey(travik::kDown);
const std::string kUp = ExtendedKey(travik::kUp);
const std::string kPgDn = ExtendedKey(travik::kPgDn);
const std::string kPgUp = ExtendedKey(travik::kPgUp);
const std::string kHome = ExtendedKey(travik::kHome);
const std::string kEnd = ExtendedKey(travik::kEnd);

constexpr std::size_t kWholeCapture = 64u << 20;

// What a run leaves that a user can see: how it ended, the screen, the
// daughter file and what went to the printer.
struct Outcome {
  int exit_code;
  std::string screen;
  std::string daughter;
  std::string printed;

  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "exit " << o.exit_code << ", daughter \"" << o.daughter << "\", "
             << o.printed.size() << " bytes printed, screen:\n"
             << o.screen;
}

class LetterKeysRun : public InTempFolder {
 protected:
  // A short post at rest, a long one that waits for its pages, a short one.
  LetterKeysRun() { dir.Write("m.log", Capture({Post("A", 3), Post("B", 30), Post("C", 3)})); }

  Outcome RunWith(const std::string& keys, std::size_t memory = kWholeCapture,
                  const std::string& daughter = "d.txt") {
    std::filesystem::remove(dir.File("D.TXT"));
    WholeRun run({"m.log", daughter}, keys, memory);
    const int exit_code = run.Run().exit_code;
    return Outcome{exit_code, run.Dump(),
                   dir.Exists("D.TXT") ? dir.Read("D.TXT") : "(none)", run.machine.printed};
  }
};

TEST_F(LetterKeysRun, EachLetterActsAsItsKeyWhereverThatKeyWorks) {
  const std::string at_rest = "x";
  const std::string on_c = "x" + kRight + kRight;
  const std::string long_post_at_rest = "x" + kRight + kPgDn;
  const std::string page_wait = "x" + kRight;
  const std::string page_wait_scrolled = "x" + kRight + kDown;
  const std::string batch_end_menu = "x" + kRight;
  const std::string summary = "x" + kF1;
  const struct Case {
    const char* where;
    std::string before;
    std::string letter;
    std::string key;
    std::size_t memory = kWholeCapture;
  } cases[] = {
      {"at rest", at_rest, "q", kF1},
      {"at rest", at_rest, "s", kF10},
      {"at rest", at_rest, "p", kF8},
      {"at rest", at_rest, " ", kRight},
      {"at rest", at_rest, "G", kEnd},
      {"at rest", on_c, "g", kHome},
      {"at rest", long_post_at_rest, "b", kPgUp},
      {"at rest", long_post_at_rest, "k", kUp},
      {"page wait", page_wait, "q", kF1},
      {"page wait", page_wait, "s", kF10},
      {"page wait", page_wait, "p", kF8},
      {"page wait", page_wait, " ", kPgDn},
      {"page wait", page_wait, "j", kDown},
      {"page wait", page_wait, "g", kHome},
      {"page wait", page_wait, "G", kEnd},
      {"page wait", page_wait_scrolled, "k", kUp},
      {"page wait", page_wait_scrolled, "b", kPgUp},
      {"end-of-batch menu", batch_end_menu, "q", kF1, kOnePostPerBatch},
      {"end-of-batch menu", batch_end_menu, "f", kF5, kOnePostPerBatch},
      {"summary", summary, "q", "\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where + std::string(": '") + c.letter + "'");
    const Outcome by_letter = RunWith(c.before + c.letter, c.memory);
    EXPECT_EQ(RunWith(c.before + c.key, c.memory), by_letter);
    // The key does something there: a letter that did nothing would not
    // pass for it.
    EXPECT_NE(RunWith(c.before + "x", c.memory), by_letter);
  }
}

TEST_F(LetterKeysRun, LettersStayOrdinaryKeysWhereTheirKeysDoNothing) {
  // f is F5 only in the end-of-batch menu, s and b do nothing there, and j
  // (Down) nothing at rest: as any other ordinary key, they are read and
  // dropped.
  const struct Case {
    std::string before;
    std::string letter;
    std::size_t memory = kWholeCapture;
  } cases[] = {
      {"x", "f"},
      {"x", "j"},
      {"x" + kRight, "s", kOnePostPerBatch},
      {"x" + kRight, "b", kOnePostPerBatch},
      {"x" + kF1, "s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before.size()) + " key bytes, then '" + c.letter + "'");
    EXPECT_EQ(RunWith(c.before + "x", c.memory), RunWith(c.before + c.letter, c.memory));
  }
}

TEST_F(LetterKeysRun, QIsNoAnswerOfItsOwnToTheFormFeedQuestion) {
  // A copy to the printer starts a page, so q q leads to the question,
  // which takes any key but N as a yes: a third q sends the form feed.
  const Outcome asked = RunWith("xsqq", kWholeCapture, "PRN");
  EXPECT_EQ(129, asked.exit_code);
  EXPECT_NE(std::string::npos, asked.screen.find("Skall Form Feed göras på printern? (J)"))
      << asked;
  const Outcome answered = RunWith("xsqqq", kWholeCapture, "PRN");
  EXPECT_EQ(0, answered.exit_code) << answered;
  EXPECT_TRUE(answered.printed.ends_with("\f")) << answered;
}

TEST_F(LetterKeysRun, LettersTypedWhereTextIsAskedForStayText) {
  // The search prompt takes every letter as text, and its message ends the
  // run's keys with the view kept.
  WholeRun search({"m.log", "d.txt"}, "x" + Typed("/sq pfbjkgG"));
  EXPECT_EQ(129, search.Run().exit_code);
  EXPECT_EQ("║ Hittades inte: sq pfbjkgG", search.Row(24)) << search.Dump();
  EXPECT_EQ(">>> A", search.Row(1));

  // The overwrite question keeps its own letters: j is J, not Down.
  dir.Write("D.TXT", "Gammal rad\r\n");
  WholeRun overwrite({"m.log", "d.txt"}, "jxsqq");
  EXPECT_EQ(0, overwrite.Run().exit_code) << overwrite.Dump();
  EXPECT_EQ(">>> A\r\nA rad 2\r\nA rad 3\r\n\r\n", dir.Read("D.TXT"));
}

}  // namespace
}  // namespace travik
