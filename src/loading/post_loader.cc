#include "loading/post_loader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "loading/byte_scan.h"
#include "loading/line_cleaning.h"
#include "loading/post_boundaries.h"

namespace travik {

namespace {
constexpr std::string_view kCommentMarker = "(Kommentar ";
}  // namespace

/// The records of one batch as they are appended: the spare node that the
/// next line fills, the last record linked, and the first line of the last
/// completed post, which every new record points back to.
class PostLoader::BatchBuilder {
 public:
  explicit BatchBuilder(Arena& heap) : heap_(heap) { spare_ = NewSpareNode(); }

  /// The spare node's text, where the reader may put a plain line's stored
  /// form directly.
  char* SpareText() { return spare_->MutableText(); }
  LineNode* Spare() const { return spare_; }

  /// Stores text, cleaned and cut, as the next line. A plain text (see
  /// LineTraits) is only translated, straight into the node.
  void StoreLine(std::string_view text, bool plain) {
    char* out = spare_->MutableText();
    std::size_t length;
    if (plain) {
      length = std::min(text.size(), LineNode::kMaxText);
      TranslatePlainText(text.data(), length, out);
    } else if (text.size() <= LineNode::kMaxText) {
      length = CleanLineInto(text, out);
    } else {
      char cleaned[LogReader::kMaxLine];
      length = std::min(CleanLineInto(text.substr(0, LogReader::kMaxLine), cleaned),
                        LineNode::kMaxText);
      std::memcpy(out, cleaned, length);
    }
    Link(length);
  }

  /// Stores a line that the reader has just scanned into the spare node:
  /// when it is plain its stored form is there already.
  void StoreScannedLine(std::string_view line, const LineTraits& traits) {
    if (traits.plain) {
      Link(std::min(line.size(), LineNode::kMaxText));
    } else {
      StoreLine(line, false);
    }
  }

  /// Closes the post begun at post_start with its end marker.
  void EndPost(LineNode* post_start) {
    std::memcpy(spare_->MutableText(), kEndMarkerText.data(), kEndMarkerText.size());
    LineNode* marker = Link(kEndMarkerText.size());
    marker->MarkAsEnd();
    previous_post_start_ = post_start;
  }

 private:
  // The spare node is allocated at the largest size a line can take and
  // shrunk to its text once it is filled.
  LineNode* NewSpareNode() {
    return LineNode::Create(
        heap_.Allocate(LineNode::BytesFor(LineNode::kMaxText), LineNode::kAlignment));
  }

  // Completes the spare node as the next record of the chain, its text of
  // length bytes already in place, and allocates a new spare node.
  LineNode* Link(std::size_t length) {
    LineNode* node = spare_;
    if (last_line_ != nullptr) last_line_->SetNext(node);
    node->SetPrevPost(previous_post_start_);
    node->SetLength(length);
    node->SetNext(nullptr);
    heap_.ShrinkLast(node, LineNode::BytesFor(length));
    last_line_ = node;
    spare_ = NewSpareNode();
    return node;
  }

  Arena& heap_;
  LineNode* spare_ = nullptr;
  LineNode* last_line_ = nullptr;
  LineNode* previous_post_start_ = nullptr;
};

PostLoader::PostLoader(std::unique_ptr<InputFile> mother, Arena& heap, std::size_t buffer_size)
    : mother_(std::move(mother), buffer_size), heap_(heap) {}

Batch PostLoader::LoadPosts(std::int64_t post_number, LoadProgress& progress) {
  progress.LoadStarted();
  Batch batch;
  batch.LoadCounter = post_number;
  batch.StoreMark.heap = heap_.HeapMark();
  BatchBuilder store(heap_);
  // The first record allocated is the batch's first line, if a post comes.
  LineNode* const first_record = store.Spare();

  // The line in hand: at first the one carried over in LineBuffer, then
  // the mother file's lines as the reader hands them out. It goes back
  // into LineBuffer when loading stops, for the next batch.
  std::string_view line = LineBuffer;
  std::uint64_t line_offset = line_buffer_offset_;
  LineTraits traits{.marker_bytes = true, .plain = false};
  const auto read_line = [&] {
    line = mother_.NextLine(&traits, store.SpareText());
    line_offset = mother_.LineOffset();
  };
  const auto keep_line = [&] {
    if (line.empty()) {
      LineBuffer.clear();
    } else if (line.data() != LineBuffer.data()) {
      LineBuffer.assign(line.data(), line.size());
    }
    line_buffer_offset_ = line_offset;
    if (batch.LoadCounter > post_number) batch.StoreMark.FirstLine = first_record;
  };

  for (;;) {
    // Find a start line. The line in hand is never one already stored: it
    // is a pending header, the line after a comment block, a line carried
    // over from the previous batch, or nothing. A pending header is taken
    // even when it is the file's last line.
    std::optional<PostStartMatch> start;
    if (traits.marker_bytes) start = FindPostStart(line);
    while (!start) {
      if (mother_.AtEnd()) {
        keep_line();
        return batch;
      }
      read_line();
      if (traits.marker_bytes) start = FindPostStart(line);
    }
    const std::string_view PostKind = start->kind;
    const std::uint64_t post_offset = line_offset;
    LineNode* const LoadingPostStart = store.Spare();

    // The header is stored in its cut form, which begins with the marker;
    // it ends its post at once only if it is an end line in both forms.
    const std::string_view header = line.substr(start->cut);
    store.StoreLine(header, traits.plain);
    bool ended_at_end_line = IsPostEndLine(line) && IsPostEndLine(header);
    bool holds_stored_line = true;

    // The body: up to an end line, the next header or the end of the file.
    if (!ended_at_end_line) {
      while (!mother_.AtEnd()) {
        read_line();
        if (traits.marker_bytes && FindPostStart(line)) {
          holds_stored_line = false;
          break;
        }
        store.StoreScannedLine(line, traits);
        if (traits.marker_bytes && IsPostEndLine(line)) {
          ended_at_end_line = true;
          break;
        }
      }
    }

    // A post of kind "TCL" that ended at its end line takes the comment
    // lines that follow it.
    if (ended_at_end_line && PostKind == kKindTcl && !mother_.AtEnd()) {
      read_line();
      while (line.starts_with(kCommentMarker)) {
        store.StoreScannedLine(line, traits);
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

    store.EndPost(LoadingPostStart);
    ++batch.LoadCounter;
    progress.PostStoredWithKind(batch.LoadCounter, post_offset, PostKind);

    if (!mother_.AtEnd() && heap_.FreeMemory() < kMemoryReserve) {
      keep_line();
      batch.MemoryFull = true;
      progress.MemoryFullNotice();
      return batch;
    }
  }
}

}  // namespace travik
