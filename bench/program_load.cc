// program_load CAPTURE: loads a capture along the program's own load path
// and walks each batch as browsing walks it, for the loading benchmark.
// The mother file is loaded through BatchStore, with the loader's progress
// shown on a console (on the in-memory text screen, with no terminal
// behind it), batch after batch under TRAVIK_MEMORY as F5 loads them. In
// each batch every post is read from its first line to its end, each
// line's text touched, and the next post taken from there, as drawing a
// post and Right do. Prints the number of posts, as travik-dump --count
// does.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "control/batch_store.h"
#include "loading/post_store.h"
#include "platform/files/files.h"
#include "platform/machine/console.h"
#include "platform/machine/text_screen.h"
#include "platform/process/arena.h"
#include "platform/process/settings.h"
#include "platform/process/termination.h"
#include "screen/loading_display.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: program_load CAPTURE\n");
    return 1;
  }
  travik::Arena heap(travik::ReadSettings().memory_bytes);
  travik::TextScreen screen;
  travik::Console console(screen);
  travik::BatchStore store(heap);
  // The number of the last post browsed, which the next batch numbers on
  // from, and what the texts hold, so that no read of them is left out.
  std::int64_t browsed = 0;
  unsigned text_sum = 0;
  try {
    store.OpenMother(travik::InputFile::OpenHostPath(argv[1]));
    for (;;) {
      console.ClearWindow();
      travik::LoadingDisplay loading(console);
      const travik::Batch& batch = store.LoadPosts(browsed, loading);
      for (std::optional<travik::PostView> post = batch.StoreMark.FirstPost; post;) {
        travik::PostLine line = post->FirstLine();
        for (; !line.AtEnd(); line.Advance()) {
          // A line lies in a cache line or two, which its first byte brings
          // in whole.
          const std::string_view text = line.text();
          text_sum += static_cast<unsigned>(text.size()) +
                      (text.empty() ? 0u : static_cast<unsigned char>(text.front()));
        }
        browsed = post->number();
        post = line.NextPost();
      }
      if (!batch.MemoryFull) break;
    }
    store.Release();
  } catch (const travik::FileError& error) {
    std::fprintf(stderr, "program_load: %s\n", error.Message().c_str());
    return 1;
  }
  std::printf("%lld\n", static_cast<long long>(browsed));
  // The sum is of no interest, but it must be made.
  return text_sum == 1u ? 2 : 0;
}
