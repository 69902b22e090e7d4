// Finding a text in stored lines the way a reader searches: without regard
// to case.
#ifndef TRAVIK_LOADING_LINE_MATCH_H_
#define TRAVIK_LOADING_LINE_MATCH_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/machine/processor_features.h"

namespace travik {

/// Finds a text in stored CP437 lines without regard to case: ASCII letters
/// and the national letters the program upper-cases (the pairs UpCaseChar
/// maps: ü/Ü é/É ä/Ä å/Å ç/Ç æ/Æ ö/Ö ñ/Ñ) compare equal.
///
/// Made once per search and used on many lines: Find allocates nothing and
/// looks for the text's first two letters (in either case) sixteen starts
/// at a time.
class LineMatcher {
 public:
  explicit LineMatcher(std::string_view cp437_text);
  /// Position of the first occurrence at or after from, or std::string_view::npos.
  /// An empty text occurs at from when from is within the line.
  std::size_t Find(std::string_view cp437_line, std::size_t from = 0) const;
  bool Matches(std::string_view cp437_line) const { return Find(cp437_line) != std::string_view::npos; }
  std::size_t size() const;  // length of the searched text

  /// The ways Find can look at a line: sixteen starts at a time (SSE2; one
  /// at a time without it), or thirty-two (AVX2) on lines long enough for
  /// a chunk of them. Find takes the widest this processor runs.
  enum class Way { kSixteen, kThirtyTwo };
  /// Whether this processor runs a way.
  static bool Runs(Way way);
  /// Find by a given way, which this processor must run; for the tests
  /// that check each way.
  std::size_t FindBy(Way way, std::string_view cp437_line, std::size_t from = 0) const;

 private:
  bool RestMatches(const unsigned char* at) const;
#if TRAVIK_X86_VECTORS
  std::size_t FindAvx2(const unsigned char* line, std::size_t size, std::size_t from) const;
#endif

  std::string folded_;  // the text, upper-cased
  // The text's first and second byte in both cases (the same byte twice
  // when it has no other case).
  unsigned char first_a_, first_b_;
  unsigned char second_a_, second_b_;
};

}  // namespace travik

#endif  // TRAVIK_LOADING_LINE_MATCH_H_
