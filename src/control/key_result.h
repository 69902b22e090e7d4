// What a key handled while browsing did, as far as the screen goes, and
// whether the run goes on.
#ifndef TRAVIK_CONTROL_KEY_RESULT_H_
#define TRAVIK_CONTROL_KEY_RESULT_H_

namespace travik {

enum class KeyResult {
  kIgnored,   // not a key of this place, or one that leaves the screen as it is
  kStayed,    // a browsing key that found nothing to do (Up on a post's first page)
  kMoved,     // the view or the shown post changed: drawing goes on
  kRunEnded,  // the summary ended the run: browsing stops
};

}  // namespace travik

#endif  // TRAVIK_CONTROL_KEY_RESULT_H_
