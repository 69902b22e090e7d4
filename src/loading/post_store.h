// The post store and the loader that fills it, one batch at a time.
#ifndef TRAVIK_LOADING_POST_STORE_H_
#define TRAVIK_LOADING_POST_STORE_H_

#include <string_view>

#include "control/program_state.h"

namespace travik {

/// Loads the next batch of posts from MotherFile into the arena, writing
/// the progress text on the console. Afterwards StoreMark designates the
/// batch's first line and LoadCounter - PostNumber is the number of posts
/// stored; MemoryFull is set when the load stopped for memory.
void LoadPosts(ProgramState& s);

/// Stores text, cleaned and cut to 80 bytes, in the spare node, links it
/// into the chain and allocates a new spare node.
void AppendLine(ProgramState& s, std::string_view text);

/// Tells the user that the mother file is loaded in parts; sets MemoryFull.
void MemoryFullNotice(ProgramState& s);

}  // namespace travik

#endif  // TRAVIK_LOADING_POST_STORE_H_
