// Counting the posts of a mother file without storing them.
#ifndef TRAVIK_LOADING_POST_COUNTER_H_
#define TRAVIK_LOADING_POST_COUNTER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "loading/log_reader.h"
#include "platform/files/files.h"
#include "platform/files/read_ahead.h"

namespace travik {

/// Finds the posts of a mother file by the loader's rules and counts them,
/// in one pass that stores nothing: the number the loader's batches, one
/// after another, number their last post with.
///
/// Only the lines that hold a marker byte (kMarkerFirstBytes) can begin a
/// post, end one, or continue a comment block, so only those lines are
/// looked at; of every other line all that counts is that it lies between
/// two of them, which ends a comment block. The file is read in blocks as
/// the loader reads it, and each block is looked at a vector at a time for
/// its CRs and marker bytes alone. The national codes need no translating:
/// no marker text holds one.
class PostCounter {
 public:
  /// buffer_size is the size of the reads, and mode says whether a thread
  /// reads ahead (see LogReader); tests set both.
  explicit PostCounter(std::unique_ptr<InputFile> mother,
                       std::size_t buffer_size = LogReader::kBufferSize,
                       ReadAhead::Mode mode = ReadAhead::Mode::kAuto);
  PostCounter(const PostCounter&) = delete;
  PostCounter& operator=(const PostCounter&) = delete;

  /// Reads the mother file to its end and returns how many posts it holds.
  /// Throws FileError when it cannot be read.
  std::int64_t CountPosts();

 private:
  // Where the loader stands between two lines that it looks at.
  enum class Place {
    kBetweenPosts,  // looking for a start line
    kInBody,        // storing a post's body
    kInComments,    // after the end line of a post of kind "TCL"
  };

  // Looks at the lines of data[0] to data[size - 1], whose first byte is
  // that of a line, at file offset `offset`; at_end says that the file
  // ends with them. Keeps the unfinished last line, if any, in carry_.
  void ScanBlock(const char* data, std::size_t size, std::uint64_t offset, bool at_end);
  // The block ends within a line of more than kMaxLine bytes, which the
  // loader has looked at or not.
  void EnterLongLine(bool looked_at) {
    in_long_line_ = true;
    looked_at_long_line_ = looked_at;
  }
  // Takes a line that holds a marker byte, as the loader would, that
  // begins at file offset `offset`.
  void LookAt(std::string_view line, std::uint64_t offset);

  ReadAhead blocks_;
  std::vector<std::uint64_t> crs_, markers_;
  std::int64_t posts_ = 0;
  Place place_ = Place::kBetweenPosts;
  bool tcl_post_ = false;  // the post being stored is of kind "TCL"
  // Where the line after the last one looked at begins: a comment line
  // must begin there.
  std::uint64_t next_line_offset_ = 0;
  // The start of an unfinished line at the end of the last block, shorter
  // than a longest line; it goes in front of the next block.
  std::vector<char> carry_;
  // The last block ended with a CR, so an LF that begins the next one
  // belongs to that line.
  bool lf_may_follow_ = false;
  // The last block ended within a line of more than the longest line's
  // bytes, whose first bytes are dealt with: the rest up to its CR is
  // skipped. looked_at_long_line_ says whether the loader looked at it.
  bool in_long_line_ = false;
  bool looked_at_long_line_ = false;
};

}  // namespace travik

#endif  // TRAVIK_LOADING_POST_COUNTER_H_
