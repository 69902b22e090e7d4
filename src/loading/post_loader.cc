#include "loading/post_loader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>

#include "loading/byte_scan.h"
#include "loading/kept_capture.h"
#include "loading/line_cleaning.h"
#include "loading/marker_texts.h"
#include "loading/post_boundaries.h"
#include "loading/post_store.h"
#include "loading/private/line_node.h"

namespace travik {

namespace {

// A plain line's stored form is copied in whole vectors, over more than
// the longest stored text; the reader lets that much be read behind any
// line.
constexpr std::size_t kCopyBytes = 96;
static_assert(kCopyBytes >= LineRecords::kMaxText && kCopyBytes <= LogReader::kReadableSlack);

// The most a record may write while it is stored: its header and a whole
// line cleaned in place, or a whole copy.
constexpr std::size_t kRecordRoom =
    LineRecords::kWideHeader + std::max(LogReader::kMaxLine + kCleanOverrun, kCopyBytes);

// The memory test counts the room of the longest record as taken, the room
// of the line that would come next.
constexpr std::size_t kNextRecord = LineRecords::kWideHeader + LineRecords::kMaxText;

// How far ahead of the records the reading thread makes the arena's pages
// present, and how often the builder tells it where the records are. A
// small batch asks for nothing: the pages it takes are few.
constexpr std::size_t kPrefaultAhead = std::size_t{4} << 20;
constexpr std::size_t kPrefaultEvery = std::size_t{512} << 10;
constexpr std::size_t kPrefaultFirst = std::size_t{64} << 10;

}  // namespace

/// The records of one batch as they are written, one right after the other
/// from the arena's top: where the next one goes, the last end marker
/// written, and the first line of the last completed post, which the next
/// end marker points back to.
class PostLoader::BatchBuilder {
 public:
  BatchBuilder(Arena& heap, LogReader& mother)
      : heap_(heap), mother_(mother), top_(heap.Top()), end_(heap.End()),
        next_prefault_(top_ + kPrefaultFirst) {}

  /// Where the next record will begin.
  char* Top() const { return top_; }

  /// Stores text, cleaned and cut, as the next line, or as the first line
  /// of a post. A plain text (see LineTraits) is its stored form already
  /// and is only copied.
  void StoreLine(std::string_view text, bool plain, bool first = false) {
    Reserve();
    char* const out = top_ + (first ? LineRecords::kWideHeader : LineRecords::kLineHeader);
    std::size_t length;
    if (plain) {
      std::memcpy(out, text.data(), kCopyBytes);
      length = std::min(text.size(), LineRecords::kMaxText);
    } else {
      length = std::min(CleanTranslatedInto(text, out), LineRecords::kMaxText);
    }
    if (first) {
      LineRecords::PlaceFirstLine(top_, length);
    } else {
      LineRecords::PlaceLine(top_, length);
    }
    top_ = out + length;
  }

  /// Stores the quiet lines that the reader has next (see
  /// LogReader::TakeQuietLines): each is its stored form already, and is
  /// copied whole behind its header.
  void StoreQuietLines(LogReader& reader) {
    const auto room = static_cast<std::size_t>(end_ - top_);
    if (room < kRecordRoom) Arena::ThrowOutOfMemory();
    char* top = top_;
    reader.TakeQuietLines(
        [&](const char* text, std::size_t length) {
          const std::size_t stored = std::min(length, LineRecords::kMaxText);
          LineRecords::PlaceLine(top, stored);
          std::memcpy(top + LineRecords::kLineHeader, text, kCopyBytes);
          top += LineRecords::kLineHeader + stored;
        },
        (room - kRecordRoom) / (LineRecords::kLineHeader + LineRecords::kMaxText));
    top_ = top;
  }

  /// Closes the post begun at post_start with its end marker, the batch's
  /// last record until the next post ends, and makes the records so far
  /// the arena's: the store is whole after every post.
  void EndPost(char* post_start) {
    Reserve();
    LineNode* const end = LineRecords::PlaceEndMarker(top_, previous_post_start_);
    LineRecords::SetPostEnd(std::launder(reinterpret_cast<LineNode*>(post_start)), end);
    if (last_ != nullptr) {
      LineRecords::SetNext(last_, std::launder(reinterpret_cast<const LineNode*>(post_start)));
    }
    last_ = end;
    top_ += LineRecords::kWideHeader + kEndMarkerText.size();
    previous_post_start_ = post_start;
    heap_.Claim(top_);
    if (top_ >= next_prefault_) Prefault();
  }

  /// True when fewer than reserve bytes remain free.
  bool MemoryLow(std::size_t reserve) const { return heap_.FreeMemory() < reserve + kNextRecord; }

 private:
  void Reserve() {
    if (static_cast<std::size_t>(end_ - top_) < kRecordRoom) Arena::ThrowOutOfMemory();
  }

  void Prefault() {
    mother_.Prefault(heap_, top_ + kPrefaultAhead);
    next_prefault_ = top_ + kPrefaultEvery;
  }

  Arena& heap_;
  LogReader& mother_;
  char* top_;
  char* const end_;
  char* next_prefault_;
  LineNode* last_ = nullptr;  // the last end marker
  char* previous_post_start_ = nullptr;
};

namespace {

// The mother file as the reader reads it: one whose reads may be given up
// through a KeptCapture that keeps the bytes from keep_from on, which
// *kept then points to.
std::unique_ptr<InputFile> KeptWhenGivenUp(std::unique_ptr<InputFile> mother,
                                           const std::uint64_t& keep_from, KeptCapture** kept) {
  if (!mother->ReadsInAskingThread()) return mother;
  auto capture = std::make_unique<KeptCapture>(std::move(mother), keep_from);
  *kept = capture.get();
  return capture;
}

}  // namespace

PostLoader::PostLoader(std::unique_ptr<InputFile> mother, Arena& heap, std::size_t buffer_size,
                       ReadAhead::Mode mode)
    : mother_(KeptWhenGivenUp(std::move(mother), resume_offset_, &kept_), buffer_size, mode),
      heap_(heap) {}

Batch PostLoader::LoadPosts(std::int64_t post_number, LoadProgress& progress) {
  progress.LoadStarted();
  Batch batch;
  batch.last_post_number = post_number;
  batch.store_mark.heap = heap_.HeapMark();
  // The reads that wait tell this load's progress, and nobody after it.
  struct WaitsTold {
    KeptCapture* kept;
    ~WaitsTold() {
      if (kept != nullptr) kept->TellWaitsTo(nullptr);
    }
  } const told{kept_};
  if (kept_ != nullptr) kept_->TellWaitsTo(&progress.read_wait());
  try {
    LoadUntilStop(batch, progress);
  } catch (const ReadGivenUp&) {
    // The posts whole so far are the batch. The one under way is read
    // again by the next load, from the line after the last whole post (or
    // that post's pending line), the reader and the kept bytes both set
    // back there; no line is in hand.
    line_buffer_.size = 0;
    mother_.StartAgainAt(resume_offset_);
    kept_->ReadAgainFrom(resume_offset_);
    batch.given_up = true;
  } catch (...) {
    heap_.HeapRelease(batch.store_mark.heap);
    throw;
  }
  return batch;
}

std::size_t PostLoader::KeptBytes() const { return kept_ == nullptr ? 0 : kept_->size(); }

void PostLoader::LoadUntilStop(Batch& batch, LoadProgress& progress) {
  BatchBuilder store(heap_, mother_);

  // The line in hand: at first the one carried over in line_buffer_, then
  // the mother file's lines as the reader hands them out. It goes back
  // into line_buffer_ when loading stops, for the next batch.
  LineView line = line_buffer_.view();
  std::uint64_t line_offset = line_buffer_.offset;
  LineTraits traits{.marker_bytes = true, .plain = false};
  const auto read_line = [&] {
    line = mother_.NextLine(&traits);
    line_offset = mother_.LineOffset();
  };
  const auto keep_line = [&] {
    const std::string_view text = line.text();
    if (!text.empty() && text.data() != line_buffer_.text) {
      std::memcpy(line_buffer_.text, text.data(), text.size());
    }
    line_buffer_.size = text.size();
    line_buffer_.offset = line_offset;
  };

  for (;;) {
    // Find a start line. The line in hand is never one already stored: it
    // is a pending header, the line after a comment block, a line carried
    // over from the previous batch, or nothing. A pending header is taken
    // even when it is the file's last line.
    std::optional<PostStartMatch> start;
    if (traits.marker_bytes) start = FindPostStart(line.text());
    while (!start) {
      if (mother_.AtEnd()) {
        keep_line();
        return;
      }
      // The line in hand begins no post, so a load given up from here on
      // reads again from the next line: the bytes kept for that do not
      // grow with the text between posts, however long it goes on.
      resume_offset_ = mother_.NextLineOffset();
      read_line();
      if (traits.marker_bytes) start = FindPostStart(line.text());
    }
    const std::string_view post_kind = start->kind;
    const std::uint64_t post_offset = line_offset;
    char* const loading_post_start = store.Top();

    // The header is stored in its cut form, which begins with the marker;
    // it ends its post at once only if it is an end line in both forms.
    const std::string_view header = line.text().substr(start->cut);
    store.StoreLine(header, traits.plain, /*first=*/true);
    bool ended_at_end_line = IsPostEndLine(line.text()) && IsPostEndLine(header);
    bool holds_stored_line = true;

    // The body: up to an end line, the next header or the end of the file.
    if (!ended_at_end_line) {
      while (!mother_.AtEnd()) {
        // Lines that cannot begin or end a post are stored without a look.
        store.StoreQuietLines(mother_);
        if (mother_.AtEnd()) break;
        read_line();
        if (traits.marker_bytes && FindPostStart(line.text())) {
          holds_stored_line = false;
          break;
        }
        store.StoreLine(line.text(), traits.plain);
        if (traits.marker_bytes && IsPostEndLine(line.text())) {
          ended_at_end_line = true;
          break;
        }
      }
    }

    // A post of kind "TCL" that ended at its end line takes the comment
    // lines that follow it.
    if (ended_at_end_line && post_kind == kKindTcl && !mother_.AtEnd()) {
      read_line();
      while (line.text().starts_with(kCommentLineStart)) {
        store.StoreLine(line.text(), traits.plain);
        read_line();
      }
      holds_stored_line = false;
    }

    // A line already stored must not be taken for a header again: the next
    // pass reads on.
    if (holds_stored_line) {
      line = {};
      traits = LineTraits{};
    }

    store.EndPost(loading_post_start);
    resume_offset_ = holds_stored_line ? mother_.NextLineOffset() : line_offset;
    ++batch.last_post_number;
    const PostView stored =
        LineRecords::PostAt(std::launder(reinterpret_cast<const LineNode*>(loading_post_start)),
                            batch.last_post_number);
    if (!batch.store_mark.first_post) batch.store_mark.first_post = stored;
    batch.last_post = stored;
    progress.PostStored({.post = stored, .offset = post_offset, .kind = post_kind});

    if (!mother_.AtEnd() && store.MemoryLow(kMemoryReserve)) {
      keep_line();
      batch.memory_full = true;
      progress.MemoryFullNotice();
      return;
    }
  }
}

}  // namespace travik
