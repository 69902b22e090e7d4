#include "output/daughter_format.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/cp437.h"
#include "support/headless.h"
#include "support/loaded_posts.h"

namespace travik {
namespace {

// Each piece of a post as the format hands it out, between brackets.
std::string Pieces(DaughterFormat& format, const PostView& post) {
  std::string out;
  format.WritePost(post, [&](std::string_view piece) { out += "[" + std::string(piece) + "]"; });
  return out;
}

TEST(DaughterFormat, WritesEachLineWithItsEndThenTheEmptyLineInEitherSet) {
  HeadlessMachine m;
  // An LF kept in a line, a line cut at 80 bytes, an empty line, and the
  // letters that CP437 and UTF-8 write differently.
  const LoadedPosts posts(m.heap, {{">>> Ärende: mötet", "ett\nLF", std::string(90, 'x'), ""}});
  const std::string x80(80, 'x');
  DaughterFormat cp437(Charset::kCp437);
  EXPECT_EQ("[>>> \x8E" "rende: m\x94tet\r\n][ett\nLF\r\n][" + x80 + "\r\n][\r\n][\r\n]",
            Pieces(cp437, posts.PostAt(0)));
  DaughterFormat utf8(Charset::kUtf8);
  EXPECT_EQ("[>>> Ärende: mötet\n][ett◙LF\n][" + x80 + "\n][\n][\n]", Pieces(utf8, posts.PostAt(0)));
}

// The daughter file in UTF-8 keeps what the CP437 file promises: nothing
// reaches the disk before a flush, an appended file that receives nothing
// stays as it was, and an end-of-file byte is cut only when a copy comes.
TEST(DaughterFormat, Utf8CopiesKeepTheFileRules) {
  HeadlessMachine m;
  const LoadedPosts posts(m.heap, {{">>> Ärende: Mötet"}, {">>> å"}});
  DaughterFormat utf8(Charset::kUtf8);
  const auto copy = [&](DiskFile& file, int index) {
    utf8.WritePost(posts.PostAt(index), [&](std::string_view piece) { file.Write(piece); });
  };
  TempDir dir;
  const std::string name = Utf8ToCp437(dir.File("d.txt"));
  {
    auto file = DiskFile::Create(name);
    copy(*file, 0);
    EXPECT_EQ("", dir.Read("d.txt"));
    file->Flush();
    EXPECT_EQ(">>> Ärende: Mötet\n\n", dir.Read("d.txt"));
    file->Close();
  }
  const std::string old = "gammalt\r\n\x1A\x1A";
  dir.Write("d.txt", old);
  DiskFile::OpenForAppend(name)->Close();
  EXPECT_EQ(old, dir.Read("d.txt"));
  {
    auto file = DiskFile::OpenForAppend(name);
    file->Write("");
    file->Close();
  }
  EXPECT_EQ(old, dir.Read("d.txt"));
  {
    auto file = DiskFile::OpenForAppend(name);
    copy(*file, 1);
    file->Close();
  }
  EXPECT_EQ("gammalt\r\n>>> å\n\n", dir.Read("d.txt"));
  auto file = DiskFile::Create(name);
  file->EraseIfStillEmpty();
  EXPECT_FALSE(dir.Exists("d.txt"));
}

}  // namespace
}  // namespace travik
