#include "control/copy_marked_posts.h"

#include <string>

#include "control/control_texts.h"
#include "control/printing.h"
#include "control/run.h"
#include "loading/post_search.h"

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

bool CopyMarkedPosts(Run& run, PostList& list) {
  PostMarks& marks = run.store.marks();
  if (marks.count() == 0) {
    if (!CopyOrPrint(run, list.cursor())) return false;
    list.Down();
    return true;
  }
  const std::int64_t copies = marks.count();
  std::int64_t place = 0;
  // Post numbers begin at 1: the first marked post of all.
  std::optional<std::int64_t> number = marks.NextMarked(0);
  // The first marked post from the nearest post the list knows, each
  // later one forward from the one before it: the batch is walked once at
  // most.
  std::optional<PostView> post = PostNumbered(run.store.batch(), list.cursor(), *number);
  for (; number; number = marks.NextMarked(*number + 1)) {
    while (post->number() < *number) post = post->Next();
    ++place;
    if (!CopyOrPrint(run, *post, copies > 1 ? Progress(place, copies) : std::string())) {
      return false;
    }
  }
  return true;
}

}  // namespace travik
