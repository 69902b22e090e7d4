// The loader's progress and its memory notice, on the console.
#ifndef TRAVIK_SCREEN_LOADING_DISPLAY_H_
#define TRAVIK_SCREEN_LOADING_DISPLAY_H_

#include <cstddef>
#include <cstdint>

#include "loading/post_loader.h"
#include "platform/files/read_wait.h"
#include "platform/machine/console.h"

namespace travik {

/// Shows a load as the program does: a waiting text, then "Inlägg nr: "
/// with the number of the last post stored, each number written over the
/// one before, and the notice when the batch stops for memory.
///
/// While the mother file keeps a read waiting, a line below the number
/// says that Esc shows the posts that have come; Esc gives the read up
/// (ReadGivenUp), and every other key typed while the file is read rings
/// the bell and is dropped. The line goes when the wait ends.
class LoadingDisplay : public LoadProgress, private ReadWait {
 public:
  explicit LoadingDisplay(Console& console) : console_(console) {}

  void LoadStarted() override;
  void PostStored(const StoredPost& stored) override;
  void MemoryFullNotice() override;
  ReadWait& read_wait() override { return *this; }

 private:
  void WaitBegins() override;
  void KeyDuringWait(std::uint8_t byte, std::uint8_t scan) override;
  void WaitEnds() override;
  // The row of the line about Esc: below the number, or, when the number
  // stands on the last row, on the empty row above the waiting text.
  int WaitRow() const;
  // Writes the line about Esc, or blanks its row; the cursor stays.
  void ShowWaitLine(bool shown);

  static constexpr std::size_t kMostDigits = 24;

  Console& console_;
  int column_ = 1;  // where the post number is written
  int row_ = 1;
  // The post number on the screen, and its digits; none before the first.
  std::int64_t shown_number_ = 0;
  char shown_[kMostDigits] = {};
  std::size_t shown_length_ = 0;
  bool wait_shown_ = false;
};

}  // namespace travik

#endif  // TRAVIK_SCREEN_LOADING_DISPLAY_H_
