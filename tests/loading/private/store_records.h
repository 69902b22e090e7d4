// The post store's records read as they lie, for the loader's own tests:
// what the read API leaves out, checked against it.
#ifndef TRAVIK_TESTS_LOADING_PRIVATE_STORE_RECORDS_H_
#define TRAVIK_TESTS_LOADING_PRIVATE_STORE_RECORDS_H_

#include <string>

#include "loading/post_store.h"
#include "loading/private/line_node.h"

namespace travik::store_records {

/// The batch's first record, or null when it holds no post.
inline const LineNode* FirstRecord(const Batch& batch) {
  return batch.store_mark.first_post ? LineRecords::FirstRecord(*batch.store_mark.first_post)
                                     : nullptr;
}

/// Every record of the batch in order, each line's text followed by CR LF
/// and each end marker as a CR LF alone: a post's end is the marker's flag,
/// whatever text a line holds.
inline std::string Records(const Batch& batch) {
  std::string out;
  for (const LineNode* record = FirstRecord(batch); record != nullptr;
       record = LineRecords::Next(record)) {
    if (!LineRecords::IsEndMarker(record)) out.append(LineRecords::Text(record));
    out.append("\r\n");
  }
  return out;
}

/// True when each post's first line, and it alone, points ahead at the
/// post's end marker, each post's first line and end marker lead back to
/// the first line of the post before (null in the batch's first post), and
/// no record holds more than a stored line may.
inline bool LinksHold(const Batch& batch) {
  const LineNode* post_start = FirstRecord(batch);
  const LineNode* previous = nullptr;
  for (const LineNode* record = post_start; record != nullptr;
       record = LineRecords::Next(record)) {
    const bool first = record == post_start;
    if (LineRecords::Text(record).size() > LineRecords::kMaxText ||
        LineRecords::IsFirstLine(record) != first ||
        ((first || LineRecords::IsEndMarker(record)) &&
         LineRecords::PrevPost(record) != previous)) {
      return false;
    }
    if (LineRecords::IsEndMarker(record)) {
      if (LineRecords::PostEnd(post_start) != record) return false;
      previous = post_start;
      post_start = LineRecords::Next(record);
    }
  }
  return true;
}

/// The batch read through the read API in the same form as Records.
inline std::string ReadThroughPosts(const Batch& batch) {
  std::string out;
  for (std::optional<PostView> post = batch.store_mark.first_post; post; post = post->Next()) {
    for (const PostLine& line : post->lines()) {
      out.append(line.text());
      out.append("\r\n");
    }
    out.append("\r\n");
  }
  return out;
}

}  // namespace travik::store_records

#endif  // TRAVIK_TESTS_LOADING_PRIVATE_STORE_RECORDS_H_
