/*
 * Builds chains of line records in the arena and runs the post browser over them. BuildBatch lays
 * down the posts, PostStartAt finds one of them, and BeginBrowsing points the program state at it.
 * After that, each BrowsingMachine::Show feeds keys and lets the browser go on from where that
 * state stands.
 */
#include "support/post_store_builder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/printer.h"
#include "platform/termination.h"
#include "screen/post_browser.h"

namespace travik {

namespace {

// Text beyond kMaxText is cut, and the record is allocated for the cut length.
LineNode* NewNode(Arena& heap, std::string_view text, LineNode* prev_post) {
  const std::size_t length = std::min(text.size(), LineNode::kMaxText);
  LineNode* node = LineNode::Create(heap.Allocate(LineNode::BytesFor(length), LineNode::kAlignment));
  node->SetPrevPost(prev_post);
  node->SetNext(nullptr);
  node->SetLength(length);
  std::memcpy(node->MutableText(), text.data(), length);
  return node;
}

}  // namespace

// The heap mark is taken before the first record is allocated. Posts {a, b} and {c} give the chain
// a, b, end, c, end: the first three records have a null PrevPost, the last two point to a.
LineNode* BuildBatch(ProgramState& s, const std::vector<PostLines>& posts) {
  Arena& heap = s.platform.heap;
  s.CurrentBatch.StoreMark.heap = heap.HeapMark();
  s.CurrentBatch.StoreMark.FirstLine = nullptr;
  LineNode* last = nullptr;
  LineNode* previous_start = nullptr;
  const auto append = [&](std::string_view text) {
    LineNode* node = NewNode(heap, text, previous_start);
    if (last != nullptr) last->SetNext(node);
    if (s.CurrentBatch.StoreMark.FirstLine == nullptr) s.CurrentBatch.StoreMark.FirstLine = node;
    last = node;
    return node;
  };
  for (const PostLines& post : posts) {
    LineNode* start = nullptr;
    for (const std::string& line : post) {
      LineNode* node = append(line);
      if (start == nullptr) start = node;
    }
    LineNode* marker = append(kEndMarkerText);
    marker->MarkAsEnd();
    // A post without lines begins at its own end marker, so the next post still has a start to
    // point back to.
    if (start == nullptr) start = marker;
    previous_start = start;
  }
  return s.CurrentBatch.StoreMark.FirstLine;
}

PostLines NumberedLines(std::string_view prefix, int count) {
  PostLines lines;
  for (int i = 1; i <= count; ++i) {
    lines.push_back(std::string(prefix) + " " + std::to_string(i));
  }
  return lines;
}

// Steps past index end markers. An index equal to the number of posts gives null; a larger one
// would follow that null.
LineNode* PostStartAt(LineNode* first, int index) {
  LineNode* line = first;
  for (int post = 0; post < index; ++post) {
    while (!line->IsEndMarker()) line = line->Next();
    line = line->Next();
  }
  return line;
}

void BeginBrowsing(ProgramState& s, LineNode* start, std::int64_t post_number) {
  s.PostNumber = post_number;
  s.CurrentLine = start;
  s.ShownPostStart = start;
  s.ScreenRow = 1;
  s.PostLineNo = 1;
}

BrowsingMachine::BrowsingMachine(std::size_t memory_bytes)
    : machine({}, {}, memory_bytes) {
  machine.console.SetTextColour(14);
  machine.console.SetBackground(1);
  machine.console.ClearWindow();
  s.DaughterName = "UT.TXT";
  s.DaughterFile = std::make_unique<MemoryPrinter>(&daughter);
  s.PrinterFile = machine.platform.open_printer();
}

bool BrowsingMachine::Show(std::string_view keys) {
  machine.keyboard.Add(keys);
  try {
    // Stopped in a page wait before: go on there, as the program would.
    const bool in_page_wait = s.CurrentLine != nullptr &&
                              !s.CurrentLine->IsEndMarker() && s.ScreenRow > 22;
    if (in_page_wait) PageWait(s);
    ShowPost(s);
  } catch (const TerminationRequest&) {
    // The state in s stays as the exception left it, which lets the next Show resume there.
    return false;
  }
  return true;
}

// This opens a second printer through the machine, so printers_opened goes from 1 to 2.
void BrowsingMachine::UsePrinterAsDaughter() {
  s.DaughterName = "PRN";
  s.DaughterFile = machine.platform.open_printer();
  s.PrinterFile.reset();
}

}  // namespace travik
