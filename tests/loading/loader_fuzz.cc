// Fuzzing the loading path with any bytes as a capture: the reader and the
// cleaning must agree with the literal rules, and loading in small batches
// must give exactly the posts of one large batch. Any disagreement traps.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "capture_rules_reference.h"
#include "loading/batch_walk.h"
#include "loading/line_cleaning.h"
#include "loading/log_reader.h"
#include "loading/post_loader.h"
#include "platform/arena.h"
#include "platform/memory_file.h"

namespace {

using travik::LogReader;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Every scan this processor can run must find the same line end, traits
// and stored form as the one the reader uses, from every start a line can
// have: the bytes are copied with room behind them for the scans to read.
void CheckScans(std::string_view bytes) {
  std::string padded(bytes);
  padded.append(travik::kScanOverread, '\0');
  for (std::size_t start = 0; start <= bytes.size(); start += 1 + start % 7) {
    const std::size_t limit = std::min(bytes.size() - start, LogReader::kMaxLine);
    travik::LineTraits base_traits;
    char base_stored[travik::kScanStored];
    const std::size_t base =
        travik::scan_detail::ScanLineBaseline(padded.data() + start, limit, &base_traits, base_stored);
#if TRAVIK_SCAN_AVX2
    if (travik::scan_detail::kHaveAvx2) {
      travik::LineTraits traits;
      char stored[travik::kScanStored];
      const std::size_t length =
          travik::scan_detail::ScanLineAvx2(padded.data() + start, limit, &traits, stored);
      Check(length == base);
      Check(traits.marker_bytes == base_traits.marker_bytes && traits.plain == base_traits.plain);
      const std::size_t head = std::min(length, travik::kScanStored);
      if (traits.plain) Check(std::string_view(stored, head) == std::string_view(base_stored, head));
    }
#endif
  }
}

void CheckReader(std::string_view bytes, std::size_t buffer_size) {
  const travik::reference::ReadResult expected = travik::reference::ReadAllLines(bytes);
  LogReader reader(std::make_unique<travik::MemoryFile>(std::string(bytes)), buffer_size);
  std::size_t n = 0;
  std::string line;
  while (!reader.AtEnd()) {
    travik::LineTraits traits;
    char stored[LogReader::kMaxLine];
    line = reader.NextLine(&traits, stored);
    Check(n < expected.lines.size());
    Check(line == expected.lines[n]);
    Check(traits.marker_bytes == travik::reference::HasMarkerByte(line));
    Check(traits.plain == travik::reference::IsPlainText(line));
    if (traits.plain) {
      const std::string head = line.substr(0, travik::LineNode::kMaxText);
      Check(std::string_view(stored, head.size()) == travik::reference::CleanLine(head));
    }
    Check(reader.AtEnd() == expected.at_end_after[n]);
    const std::string cleaned = travik::CleanLine(line);
    Check(cleaned == travik::reference::CleanLine(line));
    ++n;
  }
  Check(n == expected.lines.size());
  travik::LineTraits traits;
  char stored[LogReader::kMaxLine];
  Check(reader.NextLine(&traits, stored).empty() && reader.AtEnd());
}

// Arenas live across runs, so that their blocks are reused rather than
// allocated anew for every input.
travik::Arena& HeapOf(std::size_t budget) {
  static travik::Arena whole(std::size_t{64} << 20);
  static travik::Arena small[] = {travik::Arena(40100), travik::Arena(40700),
                                  travik::Arena(44000)};
  return budget == 0 ? whole : small[budget % 3];
}

// Every post of the capture, loaded batch after batch in the given heap,
// in the daughter file's form; the posts of every batch are numbered on
// from the one before.
std::string LoadAll(std::string_view bytes, travik::Arena& heap, std::int64_t* posts) {
  const travik::Arena::Mark empty = heap.HeapMark();
  travik::PostLoader loader(std::make_unique<travik::MemoryFile>(std::string(bytes)), heap,
                            LogReader::kMaxLine + 3);
  travik::LoadProgress quiet;
  std::string out;
  std::int64_t last = 0;
  const travik::Batch final_batch = travik::LoadEveryBatch(
      loader, heap, quiet, [&](const travik::Batch& batch, std::int64_t continued_from) {
        Check(continued_from == last);
        Check(batch.LoadCounter >= continued_from);
        Check((batch.StoreMark.FirstLine == nullptr) == (batch.LoadCounter == continued_from));
        last = batch.LoadCounter;
        for (const travik::LineNode* line = batch.StoreMark.FirstLine; line != nullptr;
             line = line->Next()) {
          Check(line->Text().size() <= travik::LineNode::kMaxText);
        }
        travik::AppendBatchPosts(batch, &out);
      });
  heap.HeapRelease(empty);
  *posts = final_batch.LoadCounter;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckScans(bytes);
  CheckReader(bytes, LogReader::kMaxLine + 3 + size % 61);

  std::int64_t whole_posts = 0, batch_posts = 0;
  const std::string whole = LoadAll(bytes, HeapOf(0), &whole_posts);
  const std::string batched = LoadAll(bytes, HeapOf(1 + size), &batch_posts);
  Check(whole == batched);
  Check(whole_posts == batch_posts);
  return 0;
}
