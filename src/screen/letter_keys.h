// Letters that stand beside the function keys, for terminals that keep the
// function keys for themselves (many desktop terminals open their own menu
// on F10 and their help on F1), and the pager habits of Space, b, j, k, g
// and G.
#ifndef TRAVIK_SCREEN_LETTER_KEYS_H_
#define TRAVIK_SCREEN_LETTER_KEYS_H_

#include "screen/key.h"

namespace travik {

/// The places whose key loops know letters beside their function keys.
enum class KeyPlace {
  kPostAtRest,    // a post drawn to its end, the status bar below it
  kPageWait,      // a post waiting for its next page, the paging bar below it
  kPostList,      // the list of the posts in memory
  kBatchEndMenu,  // the menu after the last post of a batch cut short
  kSummary,       // the summary at the end of the run
};

/// The key a typed letter stands for in a place:
///
///   q  F1 (in the summary: Enter, so that q q quits from a post)
///   s  F10          p  F8           f  F5 (the end-of-batch menu only)
///   b  PgUp         j  Down         k  Up
///   g  Home         G  End
///   Space  PgDn in the page wait, Right at rest
///
/// each only where its key works: s, p, j, k, g and G in a post and in the
/// post list, b and Space in a post, q wherever F1 works and in the summary.
/// Every other key, a letter in a place it does not serve, and a scan code
/// left pending by a one-byte wait come back as they are. Prompts do not
/// ask: what is typed into them stays text.
Key WithLetterKeys(Key key, KeyPlace place);

}  // namespace travik

#endif  // TRAVIK_SCREEN_LETTER_KEYS_H_
