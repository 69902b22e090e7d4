// The mother file read line by line by the rules of a terminal capture.
#ifndef TRAVIK_LOADING_LOG_READER_H_
#define TRAVIK_LOADING_LOG_READER_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "loading/byte_scan.h"
#include "loading/line_cleaning.h"
#include "loading/line_view.h"
#include "loading/marker_texts.h"
#include "platform/process/arena.h"
#include "platform/files/files.h"
#include "platform/files/read_ahead.h"

namespace travik {

/// What the reader found out about a line, so that the loader can skip
/// work that cannot apply to it.
struct LineTraits {
  /// The line holds a byte that can begin a marker text
  /// (kMarkerFirstBytes): only then can it begin or end a post.
  bool marker_bytes = false;
  /// Every byte was LF or 32 to 126: cleaning drops nothing, and the line
  /// as handed out is already its stored form.
  bool plain = true;
};

/// A line is the bytes up to the next CR or Ctrl-Z (26), at most 255 of
/// them; the rest of a longer line is skipped, up to and including its CR
/// and an LF right after it. A Ctrl-Z ends the file even when bytes follow
/// it.
///
/// The file is read in large blocks (ahead, in a thread, where a second
/// core is free), and each block is looked at once, a vector at a time, by
/// the thread that read it: its CRs and its special bytes (marker bytes,
/// and bytes that cleaning may drop) are listed, and each line's end and
/// traits are read off the lists; most lines hold no special byte. On the
/// way the national codes are turned into their letters, so lines are
/// handed out with the letters in place. No marker text holds a national code, so the boundary tests
/// answer for such a line as for the line as read, and cleaning it gives
/// the same text.
class LogReader {
 public:
  static constexpr std::size_t kMaxLine = 255;
  /// Bytes asked of the file per read.
  static constexpr std::size_t kBufferSize = std::size_t{128} << 10;
  /// Behind the end of every line handed out this many bytes may be read
  /// (their values mean nothing), so that a line's stored form can be
  /// copied in whole vectors.
  static constexpr std::size_t kReadableSlack = 96;

  /// buffer_size is the size of the reads; tests make it small to reach
  /// the blocks' edges. mode says whether a thread reads ahead.
  explicit LogReader(std::unique_ptr<InputFile> file, std::size_t buffer_size = kBufferSize,
                     ReadAhead::Mode mode = ReadAhead::Mode::kAuto);
  LogReader(const LogReader&) = delete;
  LogReader& operator=(const LogReader&) = delete;

  /// The next line, without a copy: it stays valid until the next line is
  /// handed out, by NextLine or TakeQuietLines (end-of-file tests leave it
  /// alone, as the block before the one in hand is kept). At the end of
  /// the file the line is empty and the file stays at its end. Throws
  /// FileError when the file cannot be read.
  LineView NextLine(LineTraits* traits);

  /// The byte offset in the file of the line NextLine gave last.
  std::uint64_t LineOffset() const { return line_offset_; }

  /// The byte offset in the file of the first byte of the lines not yet
  /// handed out.
  std::uint64_t NextLineOffset() const { return block_offset_ + pos_; }

  /// Forgets what was read and reads on from offset, as if the file began
  /// there: the file's next read must give the bytes from that offset (see
  /// KeptCapture). No line handed out before stays valid.
  void StartAgainAt(std::uint64_t offset);

  /// True when no byte remains or the next byte is Ctrl-Z. May read ahead,
  /// so it too throws FileError when the file cannot be read.
  bool AtEnd() { return pos_ >= end_ && NothingMore(); }

  /// Hands the lines that follow to store(text, length), one by one and
  /// as NextLine would give them, as long as each is plain and holds no
  /// marker byte (a quiet line: no boundary test can hold for it), and at
  /// most `most` of them. Stops before the first other line, or wherever
  /// NextLine would have to look further; LineOffset stays with the line
  /// NextLine gave last. The text is valid as NextLine's is, and may be
  /// read kReadableSlack bytes past its end; a line NextLine gave before is
  /// not valid any more once a line is taken.
  template <typename Store>
  void TakeQuietLines(Store&& store, std::size_t most);

  /// Lets the reading thread make the arena's pages up to `to` present
  /// while the caller fills the arena (see ReadAhead::Prefault).
  void Prefault(const Arena& arena, const char* to) { blocks_.Prefault(arena, to); }

 private:
  // Room before each block for the unfinished line of the block before:
  // at most the longest line and its CR. A whole number of vectors, so
  // that the blocks lie as aligned as their buffers.
  static constexpr std::size_t kFront = 320;
  static_assert(kFront % 64 == 0 && kFront >= kMaxLine + 1);
  static constexpr std::size_t kBack = kReadableSlack + kClassifyOverrun + 1;
  // The lists before any block: no line, and no quiet line either.
  static constexpr std::uint32_t kNoLines[1] = {0};

  // The look at each block as it is read (see ReadAhead::BlockWork): the
  // block classified and translated, and the lists of its CRs and of its
  // special bytes made, with room in front of them for the entries of the
  // bytes carried in front of the block.
  class BlockLists;

  LineView NextLineSlow(LineTraits* traits);
  // Counts a line handed out, in the builds that check line views.
  void HandOut() {
#ifndef NDEBUG
    ++handed_out_;
#endif
  }
  // AtEnd once the block is used up: reads on until a byte comes or the
  // file ends.
  bool NothingMore();
  // Takes the next block, with the bytes from pos_ on moved in front of
  // it and their entries in front of the block's lists; false when the
  // file has no more (eof_ is then set and nothing moves).
  bool Refill();
  // The line at start, of more than kMaxLine bytes: its first kMaxLine
  // bytes, copied aside, and the rest skipped.
  LineView LongLine(std::size_t start, LineTraits* traits);
  // The traits of the bytes from pos_ (next_special_ being the first
  // special byte at or after it) up to end, and next_special_ moved on
  // past them. Each special byte is a marker byte or a byte that is not
  // plain.
  void TraitsUpTo(std::size_t end, LineTraits* traits) {
    bool markers = false, plain = true;
    std::size_t next = next_special_;
    for (std::size_t at; (at = specials_[next]) < end; ++next) {
      const bool marker = IsMarkerFirstByte(block_[at]);
      markers |= marker;
      plain &= marker;
    }
    next_special_ = next;
    traits->marker_bytes = markers;
    traits->plain = plain;
  }
  // Moves next_special_ on to the first special byte at or after pos_.
  void SkipSpecials() {
    while (specials_[next_special_] < pos_) ++next_special_;
  }

  // Made before the blocks, whose thread may use it at once.
  std::shared_ptr<BlockLists> lists_;
  ReadAhead blocks_;
  char* block_ = nullptr;           // the block's buffer; the lists count from its start
  std::uint64_t block_offset_ = 0;  // file offset of block_[0] (may wrap below 0)
  std::uint64_t read_offset_ = 0;   // file offset of the next block's first byte
  std::size_t pos_ = 0;             // next unread byte of block_
  std::size_t end_ = 0;             // one past the last byte of data
  bool eof_ = false;                // nothing comes after end_
  // The offsets of the CRs in the block from where reading began, and
  // then end_; next_cr_ is the first at or after pos_. The same of the
  // special bytes, and then end_ + 1; next_special_ is the first at or
  // after pos_. A line that ends before the next special byte is quiet.
  // Before the first block, and after StartAgainAt, both are kNoLines.
  const std::uint32_t* line_ends_ = kNoLines;
  std::size_t next_cr_ = 0;
  const std::uint32_t* specials_ = kNoLines;
  std::size_t next_special_ = 0;
  std::uint64_t line_offset_ = 0;
  // Lines handed out so far: what a LineView is checked against.
  std::uint64_t handed_out_ = 0;
  char long_line_[kMaxLine + kReadableSlack];
};

namespace log_reader_detail {

// Lines are handed out with the national codes turned into their letters,
// and the boundary tests look at them so; they answer as for the line as
// read only while no marker text holds a code or a letter. A marker byte
// counts as plain (see TraitsUpTo): cleaning must keep it as it is.
constexpr bool MarkerTextsReadTheSameTranslated() {
  const auto national = [](char c) {
    for (std::size_t k = 0; k < kNationalCodes.size(); ++k) {
      if (static_cast<unsigned char>(c) == kNationalCodes[k] ||
          static_cast<unsigned char>(c) == kNationalLetters[k]) {
        return true;
      }
    }
    return false;
  };
  for (const MarkerText& marker : kMarkerTexts) {
    for (char c : marker.text) {
      if (national(c)) return false;
    }
  }
  for (char c : kCommentLineStart) {
    if (national(c)) return false;
  }
  return true;
}
static_assert(MarkerTextsReadTheSameTranslated(),
              "a marker text holds a national code or letter, which the reader translates");
static_assert(kMarkerFirstBytes[0] >= 32 && kMarkerFirstBytes[0] <= 126 &&
                  kMarkerFirstBytes[1] >= 32 && kMarkerFirstBytes[1] <= 126,
              "a marker byte must be one that cleaning keeps");

}  // namespace log_reader_detail

inline LineView LogReader::NextLine(LineTraits* traits) {
  HandOut();
  // Most lines end with a CR that has the byte after it in the block; the
  // traits come from the special bytes before the CR, mostly none.
  const std::size_t start = pos_;
  const std::size_t cr = line_ends_[next_cr_];
  const std::size_t length = cr - start;
  if (length <= kMaxLine && cr + 1 < end_) {
    ++next_cr_;
    TraitsUpTo(cr, traits);
    pos_ = cr + 1 + (block_[cr + 1] == '\n');
    line_offset_ = block_offset_ + start;
    return LineView({block_ + start, length}, &handed_out_);
  }
  return NextLineSlow(traits);
}

template <typename Store>
inline void LogReader::TakeQuietLines(Store&& store, std::size_t most) {
  // The state in locals: the stores of the lines may alias anything. A
  // line is taken when its CR comes before the next special byte and has
  // a byte after it in the block.
  const char* const block = block_;
  const std::uint32_t* const ends = line_ends_;
  const std::size_t special = specials_[next_special_];
  const std::size_t bound = end_ - 1 < special ? end_ - 1 : special;
  const std::size_t last = next_cr_ + most;
  std::size_t pos = pos_;
  std::size_t next = next_cr_;
  for (; next < last; ++next) {
    const std::size_t cr = ends[next];
    if (cr >= bound) break;
    const std::size_t length = cr - pos;
    store(block + pos, length < kMaxLine ? length : kMaxLine);
    pos = cr + 1 + (block[cr + 1] == '\n');
  }
  if (next != next_cr_) HandOut();
  pos_ = pos;
  next_cr_ = next;
}

}  // namespace travik

#endif  // TRAVIK_LOADING_LOG_READER_H_
