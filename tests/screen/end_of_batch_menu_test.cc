#include "screen/end_of_batch_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/keyboard.h"
#include "platform/process/termination.h"
#include "support/headless.h"
#include "support/whole_run.h"

namespace travik {
namespace {

// The menu as the user sees it, rows 1 to 13; the rows below stay blank.
const char* const kMenu[13] = {
    "Du har nått sista inlästa inlägget.",
    "",
    "     Du kan nu välja mellan att trycka på:",
    "",
    "← :  Tillbaka till föregående inlägg.",
    "",
    "F1:  Avsluta programmet.",
    "",
    "F5:  Läs in nya inlägg från moderfilen!  I så fall rade-",
    "     ras alla tidigare inlägg från datorns minne, och du",
    "     kan inte längre bläddra tillbaka till dem.",
    "",
    "Välj!",
};

TEST(EndOfBatchMenuTest, ShowsItsRowsOnAClearedScreenWithTheCursorAfterTheLast) {
  HeadlessMachine m({}, ExtendedKey(kLeft));
  TrackingKeyboard keys(m.keyboard);
  m.screen.SetRowCharacters(20, "post text");
  EndOfBatchMenu(m.console, keys, false);
  for (int r = 1; r <= 13; ++r) EXPECT_EQ(kMenu[r - 1], m.Row(r)) << "row " << r;
  for (int r = 14; r <= 25; ++r) EXPECT_EQ("", m.Row(r)) << "row " << r;
  EXPECT_EQ(8, m.console.CursorColumn());  // after "Välj!  "
  EXPECT_EQ(13, m.console.CursorRow());
  // The arrow is the byte 1B written as a glyph.
  EXPECT_EQ(0x1B, m.screen.At(5, 1).character);
}

TEST(EndOfBatchMenuTest, OnlyLeftF1F5LAndTheLettersChooseEveryOtherKeyIsReadAndIgnored) {
  // Letters that stand for keys elsewhere (s, b, Space, p) choose nothing
  // here, nor does a capital Q or F.
  const std::string ignored =
      std::string("x\r\x1BK;?sb pQF") + Keys({kRight, kF10, kF2, kDown, kUp});
  const struct {
    std::string key;
    BatchEndChoice choice;
  } cases[] = {
      {ExtendedKey(kLeft), BatchEndChoice::kBack},
      {ExtendedKey(kF1), BatchEndChoice::kQuit},
      {ExtendedKey(kF5), BatchEndChoice::kLoadNext},
      {"q", BatchEndChoice::kQuit},
      {"f", BatchEndChoice::kLoadNext},
      // l opens the list, as in a post.
      {"l", BatchEndChoice::kPostList},
      {"L", BatchEndChoice::kPostList},
  };
  for (const auto& c : cases) {
    HeadlessMachine m({}, ignored + c.key + "after");
    TrackingKeyboard keys(m.keyboard);
    EXPECT_EQ(c.choice, EndOfBatchMenu(m.console, keys, false));
    EXPECT_EQ(5u, m.keyboard.remaining());
    EXPECT_EQ(kMenu[12], m.Row(13));
  }
  // Without one of them the menu keeps waiting.
  HeadlessMachine m({}, ignored);
  TrackingKeyboard keys(m.keyboard);
  EXPECT_THROW(EndOfBatchMenu(m.console, keys, false), TerminationRequest);
}

// While the batch holds marked posts, F5 rings and says why on row 15,
// the menu and the cursor after "Välj!  " as they were; Left and F1 choose
// as ever.
TEST(EndOfBatchMenuTest, WithMarksRemainingF5IsRefusedWithTheBellAndAReason) {
  for (std::uint8_t last : {kLeft, kF1}) {
    HeadlessMachine m({}, Keys({kF5, kF5, last}));
    TrackingKeyboard keys(m.keyboard);
    EXPECT_EQ(last == kLeft ? BatchEndChoice::kBack : BatchEndChoice::kQuit,
              EndOfBatchMenu(m.console, keys, true));
    for (int r = 1; r <= 13; ++r) EXPECT_EQ(kMenu[r - 1], m.Row(r)) << "row " << r;
    EXPECT_EQ("", m.Row(14));
    EXPECT_EQ("Kopiera eller avmarkera de markerade inläggen först! (l visar listan)", m.Row(15));
    EXPECT_EQ(2, m.screen.TakeBells());
    EXPECT_EQ(8, m.console.CursorColumn());
    EXPECT_EQ(13, m.console.CursorRow());
  }
}

// With no post in memory (a wait given up before any post was whole),
// neither Left nor l has anything to show: the bell, and F1 still chooses.
TEST(EndOfBatchMenuTest, WithoutAWayBackLeftAndLOnlyRing) {
  HeadlessMachine m({}, ExtendedKey(kLeft) + "lL" + ExtendedKey(kF1));
  TrackingKeyboard keys(m.keyboard);
  EXPECT_EQ(BatchEndChoice::kQuit,
            EndOfBatchMenu(m.console, keys, false, KeyLabels::kFunctionKeys, false));
  EXPECT_EQ(3, m.screen.TakeBells());
}

TEST(EndOfBatchMenuTest, AScanCodeLeftPendingIsNoLetter) {
  // A one-byte wait before the menu took the 0 of an extended key whose
  // scan code is the byte 'f' (Ctrl-F9): that byte loads nothing.
  HeadlessMachine m({}, std::string("\0f", 2) + ExtendedKey(kLeft));
  TrackingKeyboard keys(m.keyboard);
  keys.ReadKeyByte();
  EXPECT_EQ(BatchEndChoice::kBack, EndOfBatchMenu(m.console, keys, false));
}

// Where the terminal keeps the function keys for itself, the rows of F1
// and F5 name q and f, written as the arrow's row is; the rest is as ever.
TEST(EndOfBatchMenuTest, TheLettersTakeTheFunctionKeysPlaces) {
  HeadlessMachine m({}, "q");
  TrackingKeyboard keys(m.keyboard);
  EXPECT_EQ(BatchEndChoice::kQuit, EndOfBatchMenu(m.console, keys, false, KeyLabels::kLetters));
  std::vector<std::string> rows(kMenu, kMenu + 13);
  rows[6] = "q :  Avsluta programmet.";
  rows[8] = "f :  Läs in nya inlägg från moderfilen!  I så fall rade-";
  for (int r = 1; r <= 13; ++r) EXPECT_EQ(rows[r - 1], m.Row(r)) << "row " << r;
  EXPECT_EQ(8, m.console.CursorColumn());
}

}  // namespace
}  // namespace travik
