// travik-dump run as a program, on the bundled sample, on a small capture
// whose posts are written out here, and on bad input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "loading/batch_walk.h"
#include "loading/loaded_capture.h"
#include "loading/post_loader.h"
#include "output/daughter_format.h"
#include "platform/text/cp437.h"
#include "support/headless.h"
#include "support/program_run.h"
#include "support/required.h"

namespace travik {
namespace {

std::string Sample() { return (SourceDir() / "samples" / "KAVRIN.LOG").string(); }

std::string SampleBytes() {
  std::ifstream in(Sample(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct DumpRun {
  int status;
  std::string out;
  std::string err;
};

// Runs travik-dump with the arguments (already quoted for the shell).
DumpRun Dump(const std::string& arguments, const std::string& environment = "") {
  TempDir dir;
  const std::string command = environment + " '" + (BuildDir() / "travik-dump").string() + "' " +
                              arguments + " > '" + dir.File("out") + "' 2> '" + dir.File("err") + "'";
  const int status = std::system(command.c_str());
  return DumpRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.Read("out"), dir.Read("err")};
}

class TravikDump : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_UNLESS_PRESENT(HaveProgram("travik-dump"), "travik-dump (built beside the tests)");
  }
};

TEST_F(TravikDump, WritesThePostsAsTheLoaderStoresThem) {
  std::string expected;
  {
    LoadedCapture sample(SampleBytes());
    DaughterFormat daughter(Charset::kCp437);
    LoadEveryBatch(sample.loader, sample.heap, sample.progress,
                   [&](const Batch& batch, std::int64_t) {
                     for (std::optional<PostView> post = batch.store_mark.first_post; post;
                          post = post->Next()) {
                       daughter.WritePost(*post, [&](std::string_view piece) { expected += piece; });
                     }
                   });
  }
  const DumpRun whole = Dump("'" + Sample() + "'");
  EXPECT_EQ(0, whole.status);
  EXPECT_EQ("", whole.err);
  EXPECT_EQ(expected, whole.out);
  // In batches of a post or two the output is the same.
  const DumpRun batched = Dump("'" + Sample() + "'", "TRAVIK_MEMORY=41000");
  EXPECT_EQ(expected, batched.out);

  const DumpRun count = Dump("--count '" + Sample() + "'", "TRAVIK_MEMORY=41000");
  EXPECT_EQ(0, count.status);
  EXPECT_EQ("11\n", count.out);

  // Each vector level the processor has gives the same bytes and count
  // (a level above it runs as the widest it has).
  for (const std::string level : {"baseline", "avx2", "avx512"}) {
    const std::string cap = "TRAVIK_VECTOR_LEVEL=" + level;
    EXPECT_EQ(expected, Dump("'" + Sample() + "'", cap).out) << level;
    EXPECT_EQ("11\n", Dump("--count '" + Sample() + "'", cap).out) << level;
  }
}

// A small capture whose posts are written out below as the reading and
// cleaning rules make them: the text in front of a header's marker cut
// away, 7-bit letters turned into Swedish ones, control bytes dropped and a
// backspace applied, a comment block after an end line, a line cut to 80
// bytes, an LF kept in its line, and nothing after the end-of-file byte.
TEST_F(TravikDump, WritesTheRulesPostsInBothCharacterSets) {
  TempDir dir;
  dir.Write("SMALL.LOG", "CONNECT 2400\r\n"
                         "Rubrik: ( Brev 12 ) fr\x86n Eva Lind\r\n"
                         "{rende: m|te p} l|rdag\r\n"
                         "Hej\x1B[1mD\bdu\r\n"
                         "( Text slut )\r\n"
                         "Meny:\r\n"
                         "(Text  2236) Per Nyman\r\n"
                         "Om b}tar\r\n"
                         "(Text 2236 slut)\r\n"
                         "(Kommentar i text 2236 av Eva)\r\n"
                         "(Kommentar i text 2237)\r\n"
                         "Tillbaka\r\n"
                         ">>> Anslag 3\r\n"
                         "ett\nLF\r\n" +
                             std::string(90, 'x') + "\r\n\x1A>>> efter slutet\r\n");
  const std::string cp437 = "( Brev 12 ) fr\x86n Eva Lind\r\n"
                            "\x84rende: m\x94te p\x86 l\x94rdag\r\n"
                            "Hej\x8E" "1mdu\r\n"
                            "( Text slut )\r\n"
                            "\r\n"
                            "(Text  2236) Per Nyman\r\n"
                            "Om b\x86tar\r\n"
                            "(Text 2236 slut)\r\n"
                            "(Kommentar i text 2236 av Eva)\r\n"
                            "(Kommentar i text 2237)\r\n"
                            "\r\n"
                            ">>> Anslag 3\r\n"
                            "ett\nLF\r\n" +
                            std::string(80, 'x') + "\r\n\r\n";
  const std::string utf8 = "( Brev 12 ) från Eva Lind\n"
                           "ärende: möte på lördag\n"
                           "HejÄ1mdu\n"
                           "( Text slut )\n"
                           "\n"
                           "(Text  2236) Per Nyman\n"
                           "Om båtar\n"
                           "(Text 2236 slut)\n"
                           "(Kommentar i text 2236 av Eva)\n"
                           "(Kommentar i text 2237)\n"
                           "\n"
                           ">>> Anslag 3\n"
                           "ett◙LF\n" +
                           std::string(80, 'x') + "\n\n";
  const std::string path = "'" + dir.File("SMALL.LOG") + "'";
  // Whole, and in batches of a post or two.
  for (const std::string memory : {"", "TRAVIK_MEMORY=41000"}) {
    SCOPED_TRACE(memory);
    const DumpRun daughter_form = Dump(path, memory);
    EXPECT_EQ(0, daughter_form.status) << daughter_form.err;
    EXPECT_EQ(cp437, daughter_form.out);
    EXPECT_EQ(utf8, Dump("--utf8 " + path, memory).out);
    EXPECT_EQ("3\n", Dump("--count " + path, memory).out);
  }
}

// "###" in a capture is a line like any other: the count, the batches and
// the dump all agree.
TEST_F(TravikDump, KeepsHashLinesInTheirPostsAcrossBatches) {
  TempDir dir;
  std::string capture;
  std::string expected;
  for (int i = 1; i <= 40; ++i) {
    const std::string header = ">>> Anslag " + std::to_string(i);
    capture += header + "\r\n###\r\ntext efter\r\n";
    expected += header + "\r\n###\r\ntext efter\r\n\r\n";
  }
  dir.Write("HASH.LOG", capture);
  const std::string path = "'" + dir.File("HASH.LOG") + "'";
  for (const std::string memory : {"", "TRAVIK_MEMORY=40300"}) {
    EXPECT_EQ(expected, Dump(path, memory).out) << memory;
    EXPECT_EQ("40\n", Dump("--count " + path, memory).out) << memory;
  }
}

// "-" reads the capture from standard input, a file or a pipe, in
// batches as from a named file; after "--" too, as in other Linux tools.
TEST_F(TravikDump, MinusReadsStandardInput) {
  const std::string sample = "'" + Sample() + "'";
  const std::string expected = Dump(sample).out;
  ASSERT_NE("", expected);
  const struct {
    std::string arguments;
    std::string environment;
  } cases[] = {
      {"- < " + sample, ""},
      {"-- - < " + sample, ""},
      {"-", "cat " + sample + " |"},
      {"-", "cat " + sample + " | TRAVIK_MEMORY=41000"},
  };
  for (const auto& c : cases) {
    const DumpRun run = Dump(c.arguments, c.environment);
    EXPECT_EQ(0, run.status) << c.environment << " " << c.arguments << ": " << run.err;
    EXPECT_EQ(expected, run.out) << c.environment << " " << c.arguments;
  }
  EXPECT_EQ("11\n", Dump("--count -", "cat " + sample + " | TRAVIK_MEMORY=41000").out);
}

TEST_F(TravikDump, ReportsErrorsOnStandardError) {
  const DumpRun missing = Dump("'/nonexistent/MOTHER.LOG'");
  EXPECT_EQ(1, missing.status);
  EXPECT_EQ("", missing.out);
  EXPECT_EQ("travik-dump: cannot open /nonexistent/MOTHER.LOG: No such file or directory\n",
            missing.err);
  // A wrong command line is exit code 2, as for other Linux tools.
  for (const std::string arguments : {"", "--bogus x", "a b"}) {
    const DumpRun bad = Dump(arguments);
    EXPECT_EQ(2, bad.status) << arguments;
    EXPECT_EQ("", bad.out) << arguments;
    EXPECT_NE(std::string::npos, bad.err.find("usage: travik-dump")) << arguments;
  }
  const DumpRun help = Dump("--help");
  EXPECT_EQ(0, help.status);
  EXPECT_EQ(0u, help.out.find("usage: travik-dump [--count | --json | --utf8] [--match TEXT] [--] MOTHER"));
}

// The bundled sample holds posts of every kind, short and long.
TEST(Sample, HoldsPostsOfEveryKindAndLength) {
  LoadedCapture sample(SampleBytes());
  sample.Load();
  const std::vector<Post> posts = sample.Posts();
  ASSERT_EQ(11u, posts.size());
  std::vector<std::string> headers;
  std::size_t longest = 0;
  int over_a_screen = 0;
  for (const Post& post : posts) {
    headers.push_back(post[0].substr(0, 12));
    longest = std::max(longest, post.size());
    over_a_screen += post.size() > 22;
  }
  const std::vector<std::string> expected = {
      "( Brev 112 )", "( Text 4711 ", "( Text 4712 ", "( Text 4713 ", "(Text  2231)", "(Text  2236)",
      "(Text  2240)", "( Text 4714 ", ">>> Anslag 2", ">>> Anslag 2", ">>> Anslag 2"};
  EXPECT_EQ(expected, headers);
  EXPECT_GT(longest, 70u);
  EXPECT_GE(over_a_screen, 2);
  EXPECT_EQ(std::vector<std::string>({"(Text 2231 slut)", "(Kommentar i text 2236 av Eva Lind)",
                                      "(Kommentar i text 2240 av Per Nyman)"}),
            std::vector<std::string>(posts[4].end() - 3, posts[4].end()));
  EXPECT_EQ(std::string("Ärende: Mötet på lördag"_cp437), posts[0][1]);
}

}  // namespace
}  // namespace travik
