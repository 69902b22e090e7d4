// A capture loaded by the program's loader on a headless machine, and the
// store read back as posts, for the loading tests.
#ifndef TRAVIK_TESTS_LOADING_LOADED_CAPTURE_H_
#define TRAVIK_TESTS_LOADING_LOADED_CAPTURE_H_

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control/program_state.h"
#include "loading/log_reader.h"
#include "support/headless.h"

namespace travik {

/// Lines joined with CR LF, the last one ended too.
inline std::string CaptureOf(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (std::string_view line : lines) {
    bytes.append(line);
    bytes.append("\r\n");
  }
  return bytes;
}

using Post = std::vector<std::string>;

/// A mother file in a temporary folder, opened on a headless machine.
struct LoadedCapture {
  explicit LoadedCapture(std::string_view bytes, std::size_t memory = 64u << 20)
      : machine(std::vector<std::string>{}, {}, memory), s(machine.platform) {
    dir.Write("MOTHER.LOG", bytes);
    s.MotherFile = std::make_unique<LogReader>(InputFile::OpenHostPath(dir.File("MOTHER.LOG")));
  }

  /// The posts of the batch in memory, split at every "###" record (tests
  /// that store a "###" line read the chain themselves); checks the store's
  /// links on the way.
  std::vector<Post> Posts() const {
    std::vector<Post> posts;
    const std::int64_t count = s.LoadCounter - s.PostNumber;
    if (count == 0) {
      EXPECT_EQ(nullptr, s.LastLine);
      EXPECT_EQ(s.CurrentLine, s.StoreMark.FirstLine);
      return posts;
    }
    const LineNode* post_start = s.StoreMark.FirstLine;
    const LineNode* previous_start = nullptr;
    const LineNode* line = post_start;
    const LineNode* last = nullptr;
    posts.emplace_back();
    while (line != nullptr) {
      EXPECT_NE(s.CurrentLine, line) << "the spare node is linked";
      EXPECT_EQ(previous_start, line->PrevPost()) << "post " << posts.size();
      EXPECT_LE(line->Text().size(), LineNode::kMaxText);
      last = line;
      if (line->IsEndMarker()) {
        EXPECT_FALSE(posts.back().empty()) << "a post without lines";
        previous_start = post_start;
        post_start = line->Next();
        if (line->Next() != nullptr) posts.emplace_back();
      } else {
        posts.back().emplace_back(line->Text());
      }
      line = line->Next();
    }
    EXPECT_EQ(s.LastLine, last);
    EXPECT_EQ(static_cast<std::size_t>(count), posts.size());
    return posts;
  }

  TempDir dir;
  HeadlessMachine machine;
  ProgramState s;
};

}  // namespace travik

#endif  // TRAVIK_TESTS_LOADING_LOADED_CAPTURE_H_
