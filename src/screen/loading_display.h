// The loader's progress and its memory notice, on the console.
#ifndef TRAVIK_SCREEN_LOADING_DISPLAY_H_
#define TRAVIK_SCREEN_LOADING_DISPLAY_H_

#include <cstdint>

#include "loading/post_loader.h"
#include "platform/machine/console.h"

namespace travik {

/// Shows a load as the program does: a waiting text, then "Inlägg nr: "
/// with the number of the last post stored, each number written over the
/// one before, and the notice when the batch stops for memory.
class LoadingDisplay : public LoadProgress {
 public:
  explicit LoadingDisplay(Console& console) : console_(console) {}

  void LoadStarted() override;
  void PostStored(const StoredPost& stored) override;
  void MemoryFullNotice() override;

 private:
  Console& console_;
  int column_ = 1;  // where the post number is written
  int row_ = 1;
};

}  // namespace travik

#endif  // TRAVIK_SCREEN_LOADING_DISPLAY_H_
