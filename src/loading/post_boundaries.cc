#include "loading/post_boundaries.h"

#include <cstring>

namespace travik {

namespace {

constexpr std::size_t kNotFound = std::string_view::npos;
constexpr std::size_t kMarkerLength = 6;  // "( Brev", "(Brev " and the like

// The first '(' that opens one of a kind's two marker texts; the rest of
// the marker ("' Brev'"/"' Text'" or "'Brev '"/"'Text '") is one of tails.
std::size_t FindParenMarker(std::string_view line, std::string_view tail_a,
                            std::string_view tail_b) {
  const char* data = line.data();
  std::size_t from = 0;
  while (from + kMarkerLength <= line.size()) {
    const void* hit = std::memchr(data + from, '(', line.size() - kMarkerLength + 1 - from);
    if (hit == nullptr) return kNotFound;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
    const std::string_view tail = line.substr(at + 1, kMarkerLength - 1);
    if (tail == tail_a || tail == tail_b) return at;
    from = at + 1;
  }
  return kNotFound;
}

std::size_t FindMsgMarker(std::string_view line) {
  return FindParenMarker(line, " Brev", " Text");
}

std::size_t FindTclMarker(std::string_view line) {
  return FindParenMarker(line, "Brev ", "Text ");
}

bool HasPbMarker(std::string_view line) {
  const char* data = line.data();
  std::size_t from = 0;
  while (from + 4 <= line.size()) {
    const void* hit = std::memchr(data + from, '>', line.size() - 3 - from);
    if (hit == nullptr) return false;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
    if (line.substr(at + 1, 3) == ">> ") return true;
    from = at + 1;
  }
  return false;
}

bool SeventhByteIsSpace(std::string_view line) {
  return line.size() >= 7 && line[6] == ' ';
}

bool StartsWithMsgMarker(std::string_view line) {
  return line.starts_with("( Brev") || line.starts_with("( Text");
}

bool StartsWithTclMarker(std::string_view line) {
  return line.starts_with("(Brev ") || line.starts_with("(Text ");
}

}  // namespace

std::optional<PostStartMatch> FindPostStart(std::string_view line) {
  if (line.size() > 20) {
    const std::size_t at = FindMsgMarker(line);
    if (at != kNotFound) return PostStartMatch{kKindMsg, at};
  }
  if (SeventhByteIsSpace(line)) {
    const std::size_t at = FindTclMarker(line);
    if (at != kNotFound) return PostStartMatch{kKindTcl, at};
  }
  if (HasPbMarker(line)) return PostStartMatch{kKindPb, 0};
  return std::nullopt;
}

bool IsPostEndLine(std::string_view line) {
  if (line.empty() || line[0] != '(') return false;
  if (line.size() < 20 && StartsWithMsgMarker(line)) return true;
  return StartsWithTclMarker(line) && !SeventhByteIsSpace(line);
}

}  // namespace travik
