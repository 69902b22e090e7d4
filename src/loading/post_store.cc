#include "loading/post_store.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <new>
#include <optional>
#include <string>

#include "loading/byte_scan.h"
#include "loading/line_cleaning.h"
#include "loading/post_boundaries.h"
#include "platform/cp437.h"

namespace travik {

namespace {

constexpr std::string_view kCommentMarker = "(Kommentar ";

// The spare node is allocated at the largest size a line can take and
// shrunk to its text once it is filled.
LineNode* NewSpareNode(Arena& heap) {
  return LineNode::Create(heap.Allocate(LineNode::BytesFor(LineNode::kMaxText), LineNode::kAlignment));
}

// Completes the spare node as the next line of the chain, its text of
// length bytes already in place, and allocates a new spare node.
void LinkSpareNode(ProgramState& s, std::size_t length) {
  LineNode* node = s.CurrentLine;
  if (s.LastLine != nullptr) s.LastLine->SetNext(node);
  node->SetPrevPost(s.PreviousPostStart);
  node->SetLength(length);
  node->SetNext(nullptr);
  Arena& heap = s.platform.heap;
  heap.ShrinkLast(node, LineNode::BytesFor(length));
  s.LastLine = node;
  s.CurrentLine = NewSpareNode(heap);
}

// AppendLine for a text whose traits are known: a plain text (see
// LineTraits) is only translated, straight into the node.
void StoreLine(ProgramState& s, std::string_view text, bool plain) {
  char* out = s.CurrentLine->MutableText();
  std::size_t length;
  if (plain) {
    length = std::min(text.size(), LineNode::kMaxText);
    TranslatePlainText(text.data(), length, out);
  } else if (text.size() <= LineNode::kMaxText) {
    length = CleanLineInto(text, out);
  } else if (text.size() <= LogReader::kMaxLine) {
    char cleaned[LogReader::kMaxLine];
    length = std::min(CleanLineInto(text, cleaned), LineNode::kMaxText);
    std::memcpy(out, cleaned, length);
  } else {
    const std::string cleaned = CleanLine(text);
    length = std::min(cleaned.size(), LineNode::kMaxText);
    std::memcpy(out, cleaned.data(), length);
  }
  LinkSpareNode(s, length);
}

// Stores a line that the reader has just scanned into the spare node: when
// it is plain its stored form is there already.
void StoreScannedLine(ProgramState& s, std::string_view line, const LineTraits& traits) {
  if (traits.plain) {
    LinkSpareNode(s, std::min(line.size(), LineNode::kMaxText));
  } else {
    StoreLine(s, line, false);
  }
}

void ShowProgress(ProgramState& s, int column, int row) {
  char digits[24];
  const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), s.LoadCounter);
  (void)error;
  Console& console = s.platform.console;
  console.MoveCursor(column, row);
  console.Write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace

void AppendLine(ProgramState& s, std::string_view text) { StoreLine(s, text, false); }

void MemoryFullNotice(ProgramState& s) {
  Console& console = s.platform.console;
  console.WriteLine();
  console.WriteLine("Moderfilen är tyvärr för stor att rymmas i sin helhet."_cp437);
  console.WriteLine("Därför avbryts nu inläsningen tillfälligt. När alla inläs-"_cp437);
  console.WriteLine("ta inlägg behandlats, rensas minnet, och de återstående"_cp437);
  console.WriteLine("inläggen läses in.\r\n"_cp437);
  s.MemoryFull = true;
}

void LoadPosts(ProgramState& s) {
  Console& console = s.platform.console;
  console.WriteLine();
  console.WriteLine("Vänta ...   Jag kopierar inläggen till datorns minne!"_cp437);
  console.Write("Inlägg nr: "_cp437);
  const int column = console.CursorColumn();
  const int row = console.CursorRow();

  s.LoadCounter = s.PostNumber;
  s.PreviousPostStart = nullptr;

  Arena& heap = s.platform.heap;
  s.StoreMark.heap = heap.HeapMark();
  s.CurrentLine = NewSpareNode(heap);
  s.StoreMark.FirstLine = s.CurrentLine;
  s.LastLine = nullptr;

  // The line in hand: at first the one carried over in LineBuffer, then
  // the mother file's lines as the reader hands them out. It goes back
  // into LineBuffer when loading stops, for the next batch.
  LogReader& mother = *s.MotherFile;
  std::string_view line = s.LineBuffer;
  LineTraits traits{.marker_bytes = true, .plain = false};
  const auto keep_line = [&] {
    if (line.empty()) {
      s.LineBuffer.clear();
    } else if (line.data() != s.LineBuffer.data()) {
      s.LineBuffer.assign(line.data(), line.size());
    }
  };

  for (;;) {
    // Find a start line. The line in hand is never one already stored: it
    // is a pending header, the line after a comment block, a line carried
    // over from the previous batch, or nothing. A pending header is taken
    // even when it is the file's last line.
    std::optional<PostStartMatch> start;
    if (traits.marker_bytes) start = FindPostStart(line);
    while (!start) {
      if (mother.AtEnd()) {
        keep_line();
        return;
      }
      line = mother.NextLine(&traits, s.CurrentLine->MutableText());
      if (traits.marker_bytes) start = FindPostStart(line);
    }
    s.PostKind = start->kind;
    s.LoadingPostStart = s.CurrentLine;

    // The header is stored in its cut form, which begins with the marker;
    // it ends its post at once only if it is an end line in both forms.
    const std::string_view header = line.substr(start->cut);
    StoreLine(s, header, traits.plain);
    bool ended_at_end_line = IsPostEndLine(line) && IsPostEndLine(header);
    bool holds_stored_line = true;

    // The body: up to an end line, the next header or the end of the file.
    if (!ended_at_end_line) {
      while (!mother.AtEnd()) {
        line = mother.NextLine(&traits, s.CurrentLine->MutableText());
        if (traits.marker_bytes && FindPostStart(line)) {
          holds_stored_line = false;
          break;
        }
        StoreScannedLine(s, line, traits);
        if (traits.marker_bytes && IsPostEndLine(line)) {
          ended_at_end_line = true;
          break;
        }
      }
    }

    // A post of kind "TCL" that ended at its end line takes the comment
    // lines that follow it.
    if (ended_at_end_line && s.PostKind == kKindTcl && !mother.AtEnd()) {
      line = mother.NextLine(&traits, s.CurrentLine->MutableText());
      while (line.starts_with(kCommentMarker)) {
        StoreScannedLine(s, line, traits);
        line = mother.NextLine(&traits, s.CurrentLine->MutableText());
      }
      holds_stored_line = false;
    }

    // A line already stored must not be taken for a header again: the next
    // pass reads on.
    if (holds_stored_line) {
      line = {};
      traits = LineTraits{};
    }

    StoreLine(s, kEndMarkerText, true);
    s.PreviousPostStart = s.LoadingPostStart;
    ++s.LoadCounter;
    ShowProgress(s, column, row);

    if (!mother.AtEnd() && heap.FreeMemory() < kMemoryReserve) {
      keep_line();
      MemoryFullNotice(s);
      return;
    }
  }
}

}  // namespace travik
