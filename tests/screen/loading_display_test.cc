#include "screen/loading_display.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine/console.h"
#include "platform/machine/text_screen.h"
#include "support/row_text.h"
#include "platform/process/arena.h"
#include "platform/text/cp437.h"
#include "support/loaded_posts.h"

namespace travik {
namespace {

std::string Cp(std::string_view cp437) { return std::string(cp437); }

TEST(LoadingDisplay, WritesEachPostNumberOverTheLastAndTheMemoryNoticeBelowIt) {
  TextScreen screen;
  Console console(screen);
  LoadingDisplay display(console);
  display.LoadStarted();
  EXPECT_EQ("", RowText(screen, 1));
  EXPECT_EQ(Cp("Vänta ...   Jag kopierar inläggen till datorns minne!"_cp437), RowText(screen, 2));
  EXPECT_EQ(Cp("Inlägg nr:"_cp437), RowText(screen, 3));
  Arena heap(1u << 20);
  for (std::int64_t n : {1, 2, 9, 10, 65536}) {
    const LoadedPosts stored(heap, {{">>> InlÃ¤gg"}}, n - 1);
    display.PostStored({.post = stored.PostAt(0), .offset = 0, .kind = "PB"});
  }
  EXPECT_EQ(Cp("Inlägg nr: 65536"_cp437), RowText(screen, 3));

  display.MemoryFullNotice();
  EXPECT_EQ(Cp("Moderfilen är tyvärr för stor att rymmas i sin helhet."_cp437), RowText(screen, 4));
  EXPECT_EQ(Cp("Därför avbryts nu inläsningen tillfälligt. När alla inläs-"_cp437), RowText(screen, 5));
  EXPECT_EQ(Cp("ta inlägg behandlats, rensas minnet, och de återstående"_cp437), RowText(screen, 6));
  EXPECT_EQ(Cp("inläggen läses in."_cp437), RowText(screen, 7));
  EXPECT_EQ("", RowText(screen, 8));
  EXPECT_EQ(9, console.CursorRow());
  EXPECT_EQ(1, console.CursorColumn());
}

}  // namespace
}  // namespace travik
