#include "control/copy_marked_posts.h"

#include <string>

#include "control/control_texts.h"
#include "control/run.h"
#include "output/copy_and_print.h"

namespace travik {

namespace {

/// " (3 av 7)": the third copy of seven.
std::string Progress(std::int64_t place, std::int64_t copies) {
  std::string text(texts::kCopyProgressBefore);
  text += std::to_string(place);
  text += texts::kCopyProgressOf;
  text += std::to_string(copies);
  text += texts::kCopyProgressAfter;
  return text;
}

}  // namespace

void CopyMarkedPosts(Run& run, PostList& list) {
  Console& console = run.platform.console;
  PostMarks& marks = run.store.marks();
  if (marks.count() == 0) {
    CopyPost(run.outputs, list.cursor(), console, run.keyboard);
    list.Down();
    return;
  }
  const std::int64_t copies = marks.count();
  std::int64_t place = 0;
  // Post numbers begin at 1: the first marked post of all.
  std::optional<std::int64_t> number = marks.NextMarked(0);
  // The first marked post from the nearest post the list knows, each
  // later one forward from the one before it: the batch is walked once at
  // most.
  std::optional<PostView> post = list.PostNumbered(*number);
  for (; number; number = marks.NextMarked(*number + 1)) {
    while (post->number() < *number) post = post->Next();
    ++place;
    CopyPost(run.outputs, *post, console, run.keyboard,
             copies > 1 ? Progress(place, copies) : std::string());
    marks.Unmark(*number);
  }
}

}  // namespace travik
