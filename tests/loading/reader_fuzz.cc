// Fuzzing the reader of captures with any bytes: every vector pass this
// processor runs must mark, translate and list the bytes as the plain one
// does, and the plain one translate them as the rules say; the reader,
// through reads of every size from one byte and in the reading thread,
// must hand out the lines the rules give, each with its traits and its
// cleaned form; and the loader reading ahead in its thread must store the
// posts of one large batch. Any disagreement traps.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "loading/byte_scan.h"
#include "loading/capture_rules_reference.h"
#include "loading/line_cleaning.h"
#include "loading/loaded_in_batches.h"
#include "loading/log_reader.h"
#include "support/memory_file.h"

namespace {

using travik::LogReader;
using travik::ReadAhead;
using travik::fuzzing::Check;

// Whether text is raw with its national codes turned into letters, as
// the rules written out in the reference turn them.
bool IsTranslated(std::string_view text, std::string_view raw) {
  return text == travik::reference::Translated(raw);
}

// What a pass made of some bytes: the bytes, their masks and lists, and
// the first Ctrl-Z. Kept from input to input, so that no run allocates.
struct Pass {
  std::string bytes;
  std::vector<std::uint64_t> crs, special;
  std::vector<std::uint32_t> crs_room, special_room;
  std::span<const std::uint32_t> crs_list, special_list;
  std::size_t ctrl_z = 0;

  // Classifies the input, and lists the masks plainly.
  void Run(std::string_view input,
           std::size_t (*classify)(char*, std::size_t, const travik::ByteMasks&)) {
    Prepare(input);
    ctrl_z = classify(bytes.data(), input.size(), {crs.data(), special.data()});
    const std::size_t words = (input.size() + 63) / 64;
    namespace sd = travik::scan_detail;
    Finish(input.size(), sd::ListSetBitsBaseline(crs.data(), words, 5, crs_room.data()),
           sd::ListSetBitsBaseline(special.data(), words, 5, special_room.data()));
  }
  void RunClassifyAndList(std::string_view input,
                          std::size_t (*classify_and_list)(char*, std::size_t,
                                                           const travik::ByteMasks&, std::uint32_t,
                                                           std::uint32_t**, std::uint32_t**)) {
    Prepare(input);
    std::uint32_t* crs_end = crs_room.data();
    std::uint32_t* special_end = special_room.data();
    ctrl_z = classify_and_list(bytes.data(), input.size(), {crs.data(), special.data()}, 5,
                               &crs_end, &special_end);
    Finish(input.size(), crs_end, special_end);
  }

 private:
  void Prepare(std::string_view input) {
    bytes.assign(input);
    bytes.append(travik::kClassifyOverrun, '\0');
    crs.assign(input.size() / 64 + 1, 0);
    special.assign(input.size() / 64 + 1, 0);
    const std::size_t room = input.size() + 64 + travik::kListOverrun;
    if (crs_room.size() < room) crs_room.resize(room);
    if (special_room.size() < room) special_room.resize(room);
  }
  // Leaves out what lies past the input: bytes, bits and entries.
  void Finish(std::size_t size, const std::uint32_t* crs_end, const std::uint32_t* special_end) {
    bytes.resize(size);
    if (size % 64 != 0) {
      crs.back() &= (std::uint64_t{1} << (size % 64)) - 1;
      special.back() &= (std::uint64_t{1} << (size % 64)) - 1;
    }
    while (crs_end != crs_room.data() && crs_end[-1] >= 5 + size) --crs_end;
    while (special_end != special_room.data() && special_end[-1] >= 5 + size) --special_end;
    crs_list = {crs_room.data(), crs_end};
    special_list = {special_room.data(), special_end};
  }
};

bool operator==(const Pass& a, const Pass& b) {
  return a.bytes == b.bytes && a.crs == b.crs && a.special == b.special &&
         std::ranges::equal(a.crs_list, b.crs_list) &&
         std::ranges::equal(a.special_list, b.special_list) && a.ctrl_z == b.ctrl_z;
}

// Every pass this processor can run must mark, translate and list the
// bytes as the plain one does, and the plain one translate them as the
// rules say; every way of cleaning a translated line must clean it as the
// rules clean the line as read.
void CheckPasses(std::string_view bytes) {
  namespace sd = travik::scan_detail;
  static Pass base, other;
  base.Run(bytes, &sd::ClassifyBaseline);
  Check(IsTranslated(base.bytes, bytes));
#if TRAVIK_X86_VECTORS
  if (sd::kHaveAvx2) {
    other.Run(bytes, &sd::ClassifyAvx2);
    Check(other == base);
  }
  if (sd::kHaveBitInstructions) {
    const std::size_t words = (bytes.size() + 63) / 64;
    for (auto* list : {&sd::ListSetBitsBmi, &sd::ListSparseBitsBmi}) {
      const std::uint32_t* end = list(base.crs.data(), words, 5, other.crs_room.data());
      Check(std::ranges::equal(std::span<const std::uint32_t>(other.crs_room.data(), end),
                               base.crs_list));
    }
  }
  if (sd::kHaveAvx512) {
    other.Run(bytes, &sd::ClassifyAvx512);
    Check(other == base);
  }
#endif
  // Marking for counting posts finds the same CRs and Ctrl-Z, and the
  // marker bytes alone, leaving the bytes as they are.
  static std::string marked;
  static std::vector<std::uint64_t> crs, markers;
  for (const auto& [runs, mark] :
       {std::pair{true, &sd::MarkBaseline}
#if TRAVIK_X86_VECTORS
        , std::pair{sd::kHaveAvx2, &sd::MarkAvx2}, std::pair{sd::kHaveAvx512, &sd::MarkAvx512}
#endif
       }) {
    if (!runs) continue;
    marked.assign(bytes);
    marked.append(travik::kClassifyOverrun, '\0');
    crs.assign(base.crs.size(), 0);
    markers.assign(base.crs.size(), 0);
    Check(mark(marked.data(), bytes.size(), {crs.data(), markers.data()}) == base.ctrl_z);
    Check(std::string_view(marked).substr(0, bytes.size()) == bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const std::uint64_t bit = std::uint64_t{1} << (i % 64);
      Check(((crs[i / 64] & bit) != 0) == ((base.crs[i / 64] & bit) != 0));
      Check(((markers[i / 64] & bit) != 0) == travik::IsMarkerFirstByte(bytes[i]));
    }
  }

  other.RunClassifyAndList(bytes, &travik::ClassifyAndList);
  Check(other == base);
#if TRAVIK_X86_VECTORS
  // Where that is one pass, the two steps it stands in for.
  if (sd::kHaveAvx512Compress) {
    other.RunClassifyAndList(bytes, &sd::ClassifyThenList);
    Check(other == base);
  }
#endif

  const std::string_view text = bytes.substr(0, std::min(bytes.size(), LogReader::kMaxLine));
  static std::string padded, out;
  padded.assign(base.bytes, 0, text.size());
  padded.append(travik::kCleanOverrun, '\0');
  out.resize(text.size() + travik::kCleanOverrun);
  const std::string expected = travik::reference::CleanLine(text);
  const std::string_view translated(padded.data(), text.size());
  Check(std::string_view(out.data(), travik::clean_detail::CleanTranslatedBaseline(
                                         translated, out.data())) == expected);
  if (travik::clean_detail::kCleanTranslatedAvx512 != nullptr) {
    Check(std::string_view(out.data(), travik::clean_detail::kCleanTranslatedAvx512(
                                           translated, out.data())) == expected);
  }
}

void CheckReader(std::string_view bytes, std::size_t buffer_size, ReadAhead::Mode mode) {
  const travik::reference::ReadResult expected = travik::reference::ReadAllLines(bytes);
  LogReader reader(std::make_unique<travik::MemoryFile>(std::string(bytes)), buffer_size, mode);
  std::size_t n = 0;
  std::string cleaned;
  while (!reader.AtEnd()) {
    travik::LineTraits traits;
    const std::string_view line = reader.NextLine(&traits).text();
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
  Check(reader.NextLine(&traits).text().empty() && reader.AtEnd());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckPasses(bytes);
  // Reads of every size from one byte, so that lines, CRs and their LFs
  // fall on every edge of a block.
  const std::size_t small_reads = 1 + size % 257;
  CheckReader(bytes, small_reads, ReadAhead::Mode::kInline);
  // One input in sixteen through the reading thread, whose start costs more
  // than many runs inline: by turns the reader's lines block by block, and
  // the posts of a loader that stops for memory while the thread reads
  // ahead and makes its arena's pages present.
  if (size % 32 == 0) CheckReader(bytes, small_reads, ReadAhead::Mode::kThread);
  if (size % 32 == 16) {
    std::int64_t whole_posts = 0, thread_posts = 0;
    using travik::fuzzing::HeapOf;
    using travik::fuzzing::LoadAll;
    const std::string whole =
        LoadAll(bytes, HeapOf(0), 4096, ReadAhead::Mode::kInline, &whole_posts);
    const std::string ahead = LoadAll(bytes, HeapOf(1 + size / 32), small_reads,
                                      ReadAhead::Mode::kThread, &thread_posts);
    Check(whole == ahead);
    Check(whole_posts == thread_posts);
  }
  return 0;
}
