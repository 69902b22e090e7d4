// Recognising where posts begin and end, by the look of a captured line.
#ifndef TRAVIK_LOADING_POST_BOUNDARIES_H_
#define TRAVIK_LOADING_POST_BOUNDARIES_H_

#include "control/program_state.h"

namespace travik {

/// True when LineBuffer begins a post; then sets PostKind and, for "MSG"
/// and "TCL" headers, cuts LineBuffer so that it begins with the marker.
bool IsPostStart(ProgramState& s);

/// True when LineBuffer ends a post.
bool IsPostEnd(const ProgramState& s);

}  // namespace travik

#endif  // TRAVIK_LOADING_POST_BOUNDARIES_H_
