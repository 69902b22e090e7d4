#include "screen/loading_display.h"

#include <charconv>
#include <iterator>
#include <string_view>

#include "platform/machine/keyboard.h"
#include "platform/text/cp437.h"
#include "screen/screen_texts.h"

namespace travik {

void LoadingDisplay::LoadStarted() {
  console_.WriteLine();
  console_.WriteLine("Vänta ...   Jag kopierar inläggen till datorns minne!"_cp437);
  console_.Write("Inlägg nr: "_cp437);
  column_ = console_.CursorColumn();
  row_ = console_.CursorRow();
}

void LoadingDisplay::PostStored(const StoredPost& stored) {
  // The number only grows, so each one covers the one before. It mostly
  // grows by one: then the digits shown are counted on in place, and only
  // those that changed are written (the last at least, so that the cursor
  // stands after the number), which keeps a load of many short posts from
  // spending its time on the screen.
  const std::int64_t number = stored.post.number();
  std::size_t from = shown_length_;
  if (shown_length_ > 0 && number == shown_number_ + 1) {
    while (from > 0 && shown_[from - 1] == '9') shown_[--from] = '0';
    if (from > 0) ++shown_[--from];
  }
  if (from == shown_length_ || (from == 0 && shown_[0] == '0')) {
    // Another number, or one digit longer: written whole.
    const auto [end, error] = std::to_chars(std::begin(shown_), std::end(shown_), number);
    (void)error;
    shown_length_ = static_cast<std::size_t>(end - shown_);
    from = 0;
  }
  shown_number_ = number;
  console_.MoveCursor(column_ + static_cast<int>(from), row_);
  console_.Write(std::string_view(shown_ + from, shown_length_ - from));
}

void LoadingDisplay::MemoryFullNotice() {
  // The cursor stands after the last post number.
  console_.WriteLine();
  console_.WriteLine("Moderfilen är tyvärr för stor att rymmas i sin helhet."_cp437);
  console_.WriteLine("Därför avbryts nu inläsningen tillfälligt. När alla inläs-"_cp437);
  console_.WriteLine("ta inlägg behandlats, rensas minnet, och de återstående"_cp437);
  console_.WriteLine("inläggen läses in.\r\n"_cp437);
}

void LoadingDisplay::WaitBegins() { ShowWaitLine(true); }

void LoadingDisplay::KeyDuringWait(std::uint8_t byte, std::uint8_t scan) {
  if (byte == kEsc && scan == 0) {
    ShowWaitLine(false);
    throw ReadGivenUp{};
  }
  console_.Write("\a");
}

void LoadingDisplay::WaitEnds() { ShowWaitLine(false); }

int LoadingDisplay::WaitRow() const { return row_ < TextScreen::kRows ? row_ + 1 : row_ - 2; }

void LoadingDisplay::ShowWaitLine(bool shown) {
  if (shown == wait_shown_) return;
  wait_shown_ = shown;
  const int column = console_.CursorColumn();
  const int row = console_.CursorRow();
  console_.MoveCursor(1, WaitRow());
  if (shown) console_.Write(screen_texts::kWaitingForMother);
  console_.ClearToLineEnd();
  console_.MoveCursor(column, row);
}

}  // namespace travik
