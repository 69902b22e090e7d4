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
  m.screen.SetRowCharacters(20, "post text");
  EndOfBatchMenu(m.console, m.keyboard, false);
  for (int r = 1; r <= 13; ++r) EXPECT_EQ(kMenu[r - 1], m.Row(r)) << "row " << r;
  for (int r = 14; r <= 25; ++r) EXPECT_EQ("", m.Row(r)) << "row " << r;
  EXPECT_EQ(8, m.console.CursorColumn());  // after "Välj!  "
  EXPECT_EQ(13, m.console.CursorRow());
  // The arrow is the byte 1B written as a glyph.
  EXPECT_EQ(0x1B, m.screen.At(5, 1).character);
}

TEST(EndOfBatchMenuTest, OnlyLeftF1AndF5ChooseEveryOtherKeyIsReadAndIgnored) {
  const std::string ignored = std::string("x\r\x1BK;?") + Keys({kRight, kF10, kF2, kDown, kUp});
  const struct {
    std::uint8_t scan;
    BatchEndChoice choice;
  } cases[] = {
      {kLeft, BatchEndChoice::kBack},
      {kF1, BatchEndChoice::kQuit},
      {kF5, BatchEndChoice::kLoadNext},
  };
  for (const auto& c : cases) {
    HeadlessMachine m({}, ignored + ExtendedKey(c.scan) + "after");
    EXPECT_EQ(c.choice, EndOfBatchMenu(m.console, m.keyboard, false));
    EXPECT_EQ(5u, m.keyboard.remaining());
    EXPECT_EQ(kMenu[12], m.Row(13));
  }
  // Without one of them the menu keeps waiting.
  HeadlessMachine m({}, ignored);
  EXPECT_THROW(EndOfBatchMenu(m.console, m.keyboard, false), TerminationRequest);
}

// While the batch holds marked posts, F5 rings and says why on row 15,
// the menu and the cursor after "Välj!  " as they were; Left and F1 choose
// as ever.
TEST(EndOfBatchMenuTest, WithMarksRemainingF5IsRefusedWithTheBellAndAReason) {
  for (std::uint8_t last : {kLeft, kF1}) {
    HeadlessMachine m({}, Keys({kF5, kF5, last}));
    EXPECT_EQ(last == kLeft ? BatchEndChoice::kBack : BatchEndChoice::kQuit,
              EndOfBatchMenu(m.console, m.keyboard, true));
    for (int r = 1; r <= 13; ++r) EXPECT_EQ(kMenu[r - 1], m.Row(r)) << "row " << r;
    EXPECT_EQ("", m.Row(14));
    EXPECT_EQ("Kopiera eller avmarkera de markerade inläggen först!", m.Row(15));
    EXPECT_EQ(2, m.screen.TakeBells());
    EXPECT_EQ(8, m.console.CursorColumn());
    EXPECT_EQ(13, m.console.CursorRow());
  }
}

}  // namespace
}  // namespace travik
