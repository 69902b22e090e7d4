// The post store and the loader that fills it, one batch at a time.
#ifndef TRAVIK_LOADING_POST_STORE_H_
#define TRAVIK_LOADING_POST_STORE_H_

#include <cstddef>
#include <string_view>

#include "control/program_state.h"

namespace travik {

/// A batch stops after a post when fewer bytes than this remain free.
inline constexpr std::size_t kMemoryReserve = 40000;

/// Loads the next batch of posts from MotherFile into the arena, writing
/// the progress text on the console. Afterwards StoreMark designates the
/// batch's first line and LoadCounter - PostNumber is the number of posts
/// stored; MemoryFull is set when the load stopped for memory.
///
/// The boundary tests see each line as read; the cut that drops the bytes
/// in front of a header's marker text changes only the stored copy. So a
/// header line found while a post's body was being stored begins the next
/// post whatever its cut form would answer, a header ends its own post at
/// once only when it is an end line both as read and as cut, and a line
/// that has been stored never starts another post. A post larger than the
/// memory that remains is stored whole; the memory test after it ends the
/// batch. A failed read throws FileError.
void LoadPosts(ProgramState& s);

/// Stores text, cleaned and cut to 80 bytes, in the spare node, links it
/// into the chain and allocates a new spare node.
void AppendLine(ProgramState& s, std::string_view text);

/// Tells the user that the mother file is loaded in parts; sets MemoryFull.
void MemoryFullNotice(ProgramState& s);

}  // namespace travik

#endif  // TRAVIK_LOADING_POST_STORE_H_
