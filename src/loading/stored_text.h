// How much of a line the post store keeps.
#ifndef TRAVIK_LOADING_STORED_TEXT_H_
#define TRAVIK_LOADING_STORED_TEXT_H_

#include <cstddef>

namespace travik {

/// A stored line keeps at most this many bytes of its cleaned text; the
/// rest is not shown, copied or printed. The line scan writes exactly this
/// many translated bytes ahead, so its vector code checks this value.
inline constexpr std::size_t kMaxStoredText = 80;

}  // namespace travik

#endif  // TRAVIK_LOADING_STORED_TEXT_H_
