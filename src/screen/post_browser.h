// Showing the posts of the batch: drawing, the page wait, scrolling and
// moving between posts.
//
// The drawing loop is ShowPost, and only ShowPost draws post lines. An
// operation that shows another post or the same post again (NextPost,
// PreviousPost, the end-of-batch menu's Left and F5, the quit dialog's way
// back, CopyPost through NextPost) sets up the browsing state and the screen
// and returns; it never draws the post itself. Called from the page wait,
// control returns to the ShowPost loop that is already running, which goes
// on drawing from the new state; called from the main loop, the main loop
// runs ShowPost next. So the depth of calls never grows with the number of
// posts browsed.
#ifndef TRAVIK_SCREEN_POST_BROWSER_H_
#define TRAVIK_SCREEN_POST_BROWSER_H_

#include <cstdint>

#include "control/program_state.h"

namespace travik {

/// Draws from CurrentLine on row ScreenRow until the shown post's end
/// marker, running PageWait whenever the text area is full and lines
/// remain. Returns with the post drawn to its end.
void ShowPost(ProgramState& s);

/// Shows the paging bar and handles keys until one of them moves the view.
void PageWait(ProgramState& s);

/// Sets up the previous post of the batch to be drawn from its first line;
/// does nothing on the batch's first post.
void PreviousPost(ProgramState& s);

/// Sets up the next post to be drawn; after the batch's last post opens the
/// end-of-batch menu (when memory ran short) or the quit dialog. Expects
/// CurrentLine at the shown post's end marker.
void NextPost(ProgramState& s);

/// CurrentLine := line n of the shown post (1 is the first line).
void SkipToLine(ProgramState& s, std::int64_t n);

/// Up: moves rows 1-22 down one row and sets up drawing from the line
/// before the top line.
void ScrollBackOneLine(ProgramState& s);

/// Down: moves rows 1-22 up one row; the next line comes in on row 22.
void ScrollForwardOneLine(ProgramState& s);

}  // namespace travik

#endif  // TRAVIK_SCREEN_POST_BROWSER_H_
