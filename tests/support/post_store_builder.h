// Builds a batch of the post store directly in the arena, as the loader
// would leave it, so that browsing, copying and printing are tested without
// a mother file.
#ifndef TRAVIK_TESTS_SUPPORT_POST_STORE_BUILDER_H_
#define TRAVIK_TESTS_SUPPORT_POST_STORE_BUILDER_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "control/program_state.h"
#include "loading/line_node.h"
#include "support/headless.h"

namespace travik {

/// The lines of one post (CP437, at most 80 bytes each), without its end
/// marker.
using PostLines = std::vector<std::string>;

/// Stores the posts as one batch in s.platform.heap: each post's lines and
/// then an end marker, chained through Next, every record of post k carrying
/// the first line of post k - 1 in PrevPost (null in the first post). Takes
/// the heap mark into s.CurrentBatch.StoreMark, whose FirstLine is the batch's first
/// line. Returns that line (null when no post is given).
LineNode* BuildBatch(ProgramState& s, const std::vector<PostLines>& posts);

/// count lines reading "<prefix> 1", "<prefix> 2", ...
PostLines NumberedLines(std::string_view prefix, int count);

/// The first line of the index-th post (0-based) of a batch.
LineNode* PostStartAt(LineNode* first, int index);

/// Sets up the browsing state to show the post that begins at start from its
/// first line, as the main program does before the first ShowPost.
void BeginBrowsing(ProgramState& s, LineNode* start, std::int64_t post_number);

/// A keyboard that hands out the bytes of another and runs a hook before
/// each byte, so that a test can look at the screen while the program
/// waits for a key.
class HookedKeyboard : public Keyboard {
 public:
  HookedKeyboard(Keyboard& inner, const std::function<void()>& hook)
      : inner_(inner), hook_(hook) {}
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  std::uint8_t ReadKeyByte() override {
    if (hook_) hook_();
    return inner_.ReadKeyByte();
  }

 private:
  Keyboard& inner_;
  const std::function<void()>& hook_;
};

/// A headless machine with a program state ready to browse a built batch:
/// the run's colours (yellow on blue) on a cleared screen, the daughter a
/// file "UT.TXT" whose bytes collect in `daughter`, and the printer open
/// (its bytes in machine.printed).
struct BrowsingMachine {
  explicit BrowsingMachine(std::size_t memory_bytes = 64u << 20);

  /// Queues key bytes and runs ShowPost, going on in the page wait where
  /// an earlier Show stopped in one. True when the post came to rest; false
  /// when the keys ran out in a wait (the machine's keyboard then ends the
  /// run as a hang-up would, which stops ShowPost there).
  bool Show(std::string_view keys = {});
  /// Makes "PRN" the daughter: the copies go to the printer, and no second
  /// printer channel is open.
  void UsePrinterAsDaughter();
  /// A screen row as UTF-8, trailing blanks removed.
  std::string Row(int row) const { return machine.Row(row); }

  HeadlessMachine machine;
  std::string daughter;
  /// Runs before every key byte that the program reads, when set.
  std::function<void()> before_key;
  HookedKeyboard keyboard{machine.keyboard, before_key};
  Platform platform{machine.screen, machine.console, keyboard, machine.heap,
                    machine.platform.open_printer, {}, 3};
  ProgramState s{platform};
};

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_POST_STORE_BUILDER_H_
