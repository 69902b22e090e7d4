#include "loading/post_store.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "loading/line_cleaning.h"
#include "loading/post_boundaries.h"
#include "platform/cp437.h"

namespace travik {

namespace {

constexpr std::string_view kCommentMarker = "(Kommentar ";

// The spare node is allocated at the largest size a line can take and
// shrunk to its text once it is filled.
LineNode* NewSpareNode(Arena& heap) {
  void* memory = heap.Allocate(LineNode::BytesFor(LineNode::kMaxText), alignof(LineNode));
  return new (memory) LineNode{nullptr, nullptr, 0};
}

void ShowProgress(ProgramState& s, int column, int row) {
  Console& console = s.platform.console;
  console.MoveCursor(column, row);
  console.Write(std::to_string(s.LoadCounter));
}

}  // namespace

void AppendLine(ProgramState& s, std::string_view text) {
  LineNode* node = s.CurrentLine;
  if (s.LastLine != nullptr) s.LastLine->Next = node;
  node->PrevPost = s.PreviousPostStart;

  std::size_t length;
  if (text.size() <= LineNode::kMaxText) {
    length = CleanLineInto(text, node->MutableText());
  } else if (text.size() <= LogReader::kMaxLine) {
    char cleaned[LogReader::kMaxLine];
    length = std::min(CleanLineInto(text, cleaned), LineNode::kMaxText);
    std::memcpy(node->MutableText(), cleaned, length);
  } else {
    const std::string cleaned = CleanLine(text);
    length = std::min(cleaned.size(), LineNode::kMaxText);
    std::memcpy(node->MutableText(), cleaned.data(), length);
  }
  node->Length = static_cast<std::uint8_t>(length);
  node->Next = nullptr;

  Arena& heap = s.platform.heap;
  heap.ShrinkLast(node, LineNode::BytesFor(length));
  s.LastLine = node;
  s.CurrentLine = NewSpareNode(heap);
}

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

  LogReader& mother = *s.MotherFile;
  std::string& line = s.LineBuffer;
  for (;;) {
    // Find a start line. LineBuffer holds either nothing that was stored
    // (a pending header, the line after a comment block, a line carried
    // over from the previous batch) or nothing at all. A pending header is
    // taken even when it is the file's last line.
    std::optional<PostStartMatch> start = FindPostStart(line);
    while (!start) {
      if (mother.AtEnd()) return;
      mother.ReadLine(&line);
      start = FindPostStart(line);
    }
    s.PostKind = start->kind;
    s.LoadingPostStart = s.CurrentLine;

    // The header is stored in its cut form, which begins with the marker.
    const std::string_view header = std::string_view(line).substr(start->cut);
    AppendLine(s, header);
    bool ended_at_end_line = IsPostEndLine(line) && IsPostEndLine(header);
    bool holds_stored_line = true;

    // The body: up to an end line, the next header or the end of the file.
    if (!ended_at_end_line) {
      while (!mother.AtEnd()) {
        mother.ReadLine(&line);
        if (FindPostStart(line)) {
          holds_stored_line = false;
          break;
        }
        AppendLine(s, line);
        if (IsPostEndLine(line)) {
          ended_at_end_line = true;
          break;
        }
      }
    }

    // A post of kind "TCL" that ended at its end line takes the comment
    // lines that follow it.
    if (ended_at_end_line && s.PostKind == kKindTcl && !mother.AtEnd()) {
      mother.ReadLine(&line);
      while (line.starts_with(kCommentMarker)) {
        AppendLine(s, line);
        mother.ReadLine(&line);
      }
      holds_stored_line = false;
    }

    // A line already stored must not be taken for a header again: the next
    // pass reads on.
    if (holds_stored_line) line.clear();

    AppendLine(s, kEndMarkerText);
    s.PreviousPostStart = s.LoadingPostStart;
    ++s.LoadCounter;
    ShowProgress(s, column, row);

    if (!mother.AtEnd() && heap.FreeMemory() < kMemoryReserve) {
      MemoryFullNotice(s);
      return;
    }
  }
}

}  // namespace travik
