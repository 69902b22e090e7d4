// The marker texts that make a captured line a post's start or end line,
// and the one fact about them that the fast reader builds on: the few
// bytes a marker text can begin with.
#ifndef TRAVIK_LOADING_MARKER_TEXTS_H_
#define TRAVIK_LOADING_MARKER_TEXTS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace travik {

/// The three kinds of post that marker texts mark, in the order in which a
/// line is tested for their start.
enum class MarkerKind : std::uint8_t { kMsg, kTcl, kPb };

/// Each kind's code, as the loader reports it.
inline constexpr std::array<std::string_view, 3> kPostKindCodes = {"MSG", "TCL", "PB"};

constexpr std::string_view KindCode(MarkerKind kind) {
  return kPostKindCodes[static_cast<std::size_t>(kind)];
}

/// A text that marks a post's header (and for two kinds its end line),
/// matched byte for byte.
struct MarkerText {
  std::string_view text;
  MarkerKind kind;
};

/// Every marker text. The boundary rules (post_boundaries.h) say where in
/// a line and on which lines each of them counts.
inline constexpr std::array<MarkerText, 5> kMarkerTexts = {{
    {"( Brev", MarkerKind::kMsg},
    {"( Text", MarkerKind::kMsg},
    {"(Brev ", MarkerKind::kTcl},
    {"(Text ", MarkerKind::kTcl},
    {">>> ", MarkerKind::kPb},
}};

/// The text that begins each comment line that a post of kind "TCL" takes
/// in after its end line.
inline constexpr std::string_view kCommentLineStart = "(Kommentar ";

namespace marker_detail {

// The distinct first bytes of the marker texts, in table order, and how
// many there are.
struct FirstBytes {
  std::array<char, kMarkerTexts.size()> bytes{};
  std::size_t count = 0;
};

constexpr FirstBytes CollectFirstBytes() {
  FirstBytes found;
  for (const MarkerText& marker : kMarkerTexts) {
    bool known = false;
    for (std::size_t i = 0; i < found.count; ++i) known |= found.bytes[i] == marker.text[0];
    if (!known) found.bytes[found.count++] = marker.text[0];
  }
  return found;
}

inline constexpr FirstBytes kFirstBytes = CollectFirstBytes();

}  // namespace marker_detail

/// The bytes that can begin a marker text. A line that holds neither can
/// begin or end no post, so the reader lists only these bytes (with the
/// bytes that cleaning changes) and the loader tests only the lines that
/// hold one. The vector code compares every byte with exactly two values.
inline constexpr std::array<char, 2> kMarkerFirstBytes = {
    marker_detail::kFirstBytes.bytes[0],
    marker_detail::kFirstBytes.bytes[marker_detail::kFirstBytes.count > 1 ? 1 : 0]};

static_assert(marker_detail::kFirstBytes.count <= kMarkerFirstBytes.size(),
              "a marker text begins with a third byte: the reader's scans look for two");

/// True for a byte that can begin a marker text.
constexpr bool IsMarkerFirstByte(char byte) {
  return byte == kMarkerFirstBytes[0] || byte == kMarkerFirstBytes[1];
}

}  // namespace travik

#endif  // TRAVIK_LOADING_MARKER_TEXTS_H_
