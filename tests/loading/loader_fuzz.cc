// Fuzzing the loading path with any bytes as a capture: every vector pass
// must agree with the plain one, the reader and the cleaning with the
// literal rules, and loading in small batches, through small reads, in the
// reading thread or not, must give exactly the posts of one large batch.
// Any disagreement traps.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "capture_rules_reference.h"
#include "loading/batch_walk.h"
#include "loading/byte_scan.h"
#include "loading/line_cleaning.h"
#include "loading/log_reader.h"
#include "loading/post_loader.h"
#include "platform/arena.h"
#include "platform/memory_file.h"

namespace {

using travik::LogReader;
using travik::ReadAhead;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Whether text is raw with its national codes turned into letters.
bool IsTranslated(std::string_view text, std::string_view raw) {
  if (text.size() != raw.size()) return false;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) !=
        travik::scan_detail::kTranslated[static_cast<unsigned char>(raw[i])]) {
      return false;
    }
  }
  return true;
}

struct Classified {
  std::string bytes;
  std::vector<std::uint64_t> crs, special;
  std::size_t ctrl_z;
};

Classified Classify(std::string_view input,
                    std::size_t (*classify)(char*, std::size_t, const travik::ByteMasks&)) {
  Classified out;
  out.bytes.assign(input);
  out.bytes.append(travik::kClassifyOverrun, '\0');
  out.crs.assign(input.size() / 64 + 1, 0);
  out.special.assign(input.size() / 64 + 1, 0);
  out.ctrl_z = classify(out.bytes.data(), input.size(), {out.crs.data(), out.special.data()});
  out.bytes.resize(input.size());
  return out;
}

std::vector<std::uint32_t> List(const std::vector<std::uint64_t>& words,
                                std::uint32_t* (*list)(const std::uint64_t*, std::size_t,
                                                       std::uint32_t, std::uint32_t*)) {
  std::vector<std::uint32_t> listed(64 * words.size() + 8);
  listed.resize(static_cast<std::size_t>(list(words.data(), words.size(), 5, listed.data()) -
                                         listed.data()));
  return listed;
}

// Every pass this processor can run must mark, translate and list the
// bytes as the plain one does; the masks' bits past the bytes are left out.
void CheckPasses(std::string_view bytes) {
  namespace sd = travik::scan_detail;
  const Classified base = Classify(bytes, &sd::ClassifyBaseline);
  Check(IsTranslated(base.bytes, bytes));
  const std::uint64_t last = bytes.size() % 64 == 0 ? ~std::uint64_t{0}
                                                     : (std::uint64_t{1} << (bytes.size() % 64)) - 1;
  const auto same_masks = [&](const Classified& other) {
    for (std::size_t w = 0; w < base.crs.size(); ++w) {
      const std::uint64_t keep = w + 1 == base.crs.size() ? last : ~std::uint64_t{0};
      Check(((base.crs[w] ^ other.crs[w]) & keep) == 0);
      Check(((base.special[w] ^ other.special[w]) & keep) == 0);
    }
    Check(other.ctrl_z == base.ctrl_z && other.bytes == base.bytes);
  };
  const std::vector<std::uint32_t> listed = List(base.crs, &sd::ListSetBitsBaseline);
#if TRAVIK_SCAN_AVX2
  if (sd::kHaveAvx2) {
    same_masks(Classify(bytes, &sd::ClassifyAvx2));
    Check(List(base.crs, &sd::ListSetBitsAvx2) == listed);
    Check(List(base.crs, &sd::ListSparseBitsAvx2) == listed);
  }
  if (sd::kHaveAvx512) same_masks(Classify(bytes, &sd::ClassifyAvx512));
#endif
  // Each way of cleaning a translated line, with room to read past it.
  const std::string_view text = bytes.substr(0, std::min(bytes.size(), LogReader::kMaxLine));
  std::string padded = travik::reference::Translated(text);
  padded.append(travik::kCleanOverrun, '\0');
  const std::string expected = travik::reference::CleanLine(text);
  std::string out(text.size() + travik::kCleanOverrun, '\0');
  Check(std::string_view(out.data(), travik::clean_detail::CleanTranslatedBaseline(
                                         std::string_view(padded.data(), text.size()),
                                         out.data())) == expected);
  if (travik::clean_detail::kCleanTranslatedAvx512 != nullptr) {
    Check(std::string_view(out.data(), travik::clean_detail::kCleanTranslatedAvx512(
                                           std::string_view(padded.data(), text.size()),
                                           out.data())) == expected);
  }
}

void CheckReader(std::string_view bytes, std::size_t buffer_size, ReadAhead::Mode mode) {
  const travik::reference::ReadResult expected = travik::reference::ReadAllLines(bytes);
  LogReader reader(std::make_unique<travik::MemoryFile>(std::string(bytes)), buffer_size, mode);
  std::size_t n = 0;
  std::string cleaned;
  while (!reader.AtEnd()) {
    travik::LineTraits traits;
    const std::string_view line = reader.NextLine(&traits);
    Check(n < expected.lines.size());
    const std::string& raw = expected.lines[n];
    Check(reader.LineOffset() + raw.size() <= bytes.size() &&
          bytes.substr(reader.LineOffset(), raw.size()) == raw);
    Check(IsTranslated(line, raw));
    Check(traits.marker_bytes == travik::reference::HasMarkerByte(raw));
    Check(traits.plain == travik::reference::IsPlainText(raw));
    // A plain line is its stored form; any other is cleaned as the rules
    // clean the line as read.
    if (!traits.plain) {
      cleaned.resize(line.size() + travik::kCleanOverrun);
      cleaned.resize(travik::CleanTranslatedInto(line, cleaned.data()));
      Check(cleaned == travik::reference::CleanLine(raw));
    }
    Check(reader.AtEnd() == expected.at_end_after[n]);
    ++n;
  }
  Check(n == expected.lines.size());
  travik::LineTraits traits;
  Check(reader.NextLine(&traits).empty() && reader.AtEnd());
}

// Arenas live across runs, so that their pages are reused rather than
// taken anew for every input.
travik::Arena& HeapOf(std::size_t budget) {
  static travik::Arena whole(std::size_t{64} << 20);
  static travik::Arena small[] = {travik::Arena(40100), travik::Arena(40700),
                                  travik::Arena(44000)};
  return budget == 0 ? whole : small[budget % 3];
}

// Every post of the capture, loaded batch after batch in the given heap,
// in the daughter file's form; the posts of every batch are numbered on
// from the one before.
std::string LoadAll(std::string_view bytes, travik::Arena& heap, std::size_t buffer_size,
                    ReadAhead::Mode mode, std::int64_t* posts) {
  const travik::Arena::Mark empty = heap.HeapMark();
  travik::PostLoader loader(std::make_unique<travik::MemoryFile>(std::string(bytes)), heap,
                            buffer_size, mode);
  travik::LoadProgress quiet;
  std::string out;
  std::int64_t last = 0;
  const travik::Batch final_batch = travik::LoadEveryBatch(
      loader, heap, quiet, [&](const travik::Batch& batch, std::int64_t continued_from) {
        Check(continued_from == last);
        Check(batch.LoadCounter >= continued_from);
        Check((batch.StoreMark.FirstLine == nullptr) == (batch.LoadCounter == continued_from));
        last = batch.LoadCounter;
        // Every record of a post points back at the first line of the
        // post before, and is no longer than a stored line may be.
        const travik::LineNode* post_start = batch.StoreMark.FirstLine;
        const travik::LineNode* previous = nullptr;
        for (const travik::LineNode* line = post_start; line != nullptr; line = line->Next()) {
          Check(line->Text().size() <= travik::LineNode::kMaxText);
          Check(line->PrevPost() == previous);
          if (line->IsEndMarker()) {
            previous = post_start;
            post_start = line->Next();
          }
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
  CheckPasses(bytes);
  // Reads of every size from one byte, so that lines, CRs and their LFs
  // fall on every edge of a block.
  const std::size_t small_reads = 1 + size % 97;
  CheckReader(bytes, small_reads, ReadAhead::Mode::kInline);

  // The whole capture in one read (a read of the program's size would
  // cost more to set up than to run).
  std::int64_t whole_posts = 0, batch_posts = 0;
  const std::string whole =
      LoadAll(bytes, HeapOf(0), 4096, ReadAhead::Mode::kInline, &whole_posts);
  // Batches, through reads of their own size (the reader's edges are
  // CheckReader's); one input in 32 through the reading thread, whose
  // start and handing over cost more than several whole inline runs.
  const bool thread = size % 32 == 0;
  const std::string batched =
      LoadAll(bytes, HeapOf(1 + size), 64 + size % 509,
              thread ? ReadAhead::Mode::kThread : ReadAhead::Mode::kInline, &batch_posts);
  Check(whole == batched);
  Check(whole_posts == batch_posts);
  return 0;
}
