#include "loading/post_loader.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "loaded_capture.h"
#include "loading/private/store_records.h"
#include "platform/machine/keyboard.h"
#include "platform/text/cp437.h"
#include "support/stalled_capture.h"

namespace travik {
namespace {

std::string Cp(std::string_view cp437) { return std::string(cp437); }

TEST(LoadPosts, GroupsThePostsOfTheThreeKinds) {
  LoadedCapture capture(CaptureOf({
      "CONNECT 2400",
      "Kommando: n{sta",
      "( Text 4711 )  1991-03-13  20.05  Kalle Nilsson",
      "Det blir fest i Haga.",
      "( Text 4711 )",
      "Kommando: n{sta",
      "(Text  2231)  1991-03-14 08.15  /Olle Strand/",
      "Modemet tappar b{raren.",
      "(Text 2231 slut)",
      "(Kommentar i text 2236 av Eva Lind)",
      "(Kommentar i text 2240 av Per Nyman)",
      "L{sa n{sta? (J/n)",
      ">>> Anslag 233  Kalle  S{ljes: Amiga 500",
      "Pris 2500 kr.",
      "",
      ">>> Anslag 232  Maria  K|pes: modem",
      "Ring efter sex.",
      "NO CARRIER",
  }));
  capture.Load();
  EXPECT_EQ(4, capture.batch.last_post_number);
  EXPECT_FALSE(capture.batch.memory_full);
  const std::vector<Post> expected = {
      {"( Text 4711 )  1991-03-13  20.05  Kalle Nilsson", "Det blir fest i Haga.",
       "( Text 4711 )"},
      {"(Text  2231)  1991-03-14 08.15  /Olle Strand/", Cp("Modemet tappar bäraren."_cp437),
       "(Text 2231 slut)", "(Kommentar i text 2236 av Eva Lind)",
       "(Kommentar i text 2240 av Per Nyman)"},
      {Cp(">>> Anslag 233  Kalle  Säljes: Amiga 500"_cp437), "Pris 2500 kr.", ""},
      {Cp(">>> Anslag 232  Maria  Köpes: modem"_cp437), "Ring efter sex.", "NO CARRIER"},
  };
  EXPECT_EQ(expected, capture.Posts());
}

TEST(LoadPosts, StoresTheHeaderFromItsMarkerAndEachLineCleanedAndCut) {
  const std::string long_line = std::string(70, 'x') + "{{{{{" + std::string(20, 'y');
  LoadedCapture capture(CaptureOf({
      "\x1B[0m( Text 12 )  1991-03-13  Eva Lind",
      "Ett r{tt\x1B[1m ord: hejj\b.",
      long_line,
      std::string(10, '\x1B') + std::string(80, 'z'),
      "( Text 12 )",
  }));
  capture.Load();
  const std::vector<Post> expected = {{
      "( Text 12 )  1991-03-13  Eva Lind",
      Cp("Ett rätt[1m ord: hej."_cp437).replace(8, 1, "\x8E"),
      std::string(70, 'x') + std::string(5, '\x84') + std::string(5, 'y'),
      std::string(80, 'z'),
      "( Text 12 )",
  }};
  EXPECT_EQ(expected, capture.Posts());
}

TEST(LoadPosts, EndsABodyAtAnEndLineTheNextHeaderOrTheEndOfTheFile) {
  LoadedCapture capture(CaptureOf({
      "( Brev 1 )  from a letter with a body",
      "body",
      "( Brev 1 )",
      "skipped after an end line",
      "( Brev 2 ) a letter directly followed by",
      ">>> a header: a post of one line",
      "(Brev  3) a header followed by a header",
      "( Text 4 )  runs to the end of the file",
      "last line",
  }));
  capture.Load();
  const std::vector<Post> expected = {
      {"( Brev 1 )  from a letter with a body", "body", "( Brev 1 )"},
      {"( Brev 2 ) a letter directly followed by"},
      {">>> a header: a post of one line"},
      {"(Brev  3) a header followed by a header"},
      {"( Text 4 )  runs to the end of the file", "last line"},
  };
  EXPECT_EQ(expected, capture.Posts());
  EXPECT_EQ(5, capture.batch.last_post_number);
}

TEST(LoadPosts, TakesTheCommentBlockOnlyAfterTheEndLineOfAPostOfKindTcl) {
  LoadedCapture capture(CaptureOf({
      "(Text  1) kind TCL",
      "(Text 1)",
      "(Kommentar i text 2)",
      "(Kommentar i text 3)",
      " (Kommentar i text 4) further in: ends the block, skipped",
      "(Kommentar i text 5) skipped",
      "(Text  6) kind TCL again",
      "(Text 6)",
      "",
      "(Kommentar i text 7) after an empty line: skipped",
      "( Text 8 )  kind MSG, long enough",
      "( Text 8 )",
      "(Kommentar i text 9) after MSG: skipped",
      ">>> kind PB",
      "(Text 10)",
      "(Kommentar i text 11) after an end line of a PB post: skipped",
      "(Text  12) kind TCL at the end of the file",
      "(Text 12)",
      "(Kommentar i text 13)",
  }));
  capture.Load();
  const std::vector<Post> expected = {
      {"(Text  1) kind TCL", "(Text 1)", "(Kommentar i text 2)", "(Kommentar i text 3)"},
      {"(Text  6) kind TCL again", "(Text 6)"},
      {"( Text 8 )  kind MSG, long enough", "( Text 8 )"},
      {">>> kind PB", "(Text 10)"},
      {"(Text  12) kind TCL at the end of the file", "(Text 12)", "(Kommentar i text 13)"},
  };
  EXPECT_EQ(expected, capture.Posts());
}

// A capture line that reads "###" is an ordinary line of its post: the
// end of a post is the end marker's own flag, so the count, the records
// and the posts read from them agree.
TEST(LoadPosts, KeepsALineReadingHashesInItsPost) {
  LoadedCapture capture(CaptureOf({">>> one", "before", "###", "after", ">>> two", "#\b###"}));
  capture.Load();
  EXPECT_EQ(2, capture.batch.last_post_number);
  const std::vector<Post> expected = {{">>> one", "before", "###", "after"}, {">>> two", "###"}};
  EXPECT_EQ(expected, capture.Posts());
  EXPECT_EQ(">>> one\r\nbefore\r\n###\r\nafter\r\n\r\n>>> two\r\n###\r\n\r\n",
            store_records::Records(capture.batch));
}

TEST(LoadPosts, FindsNoPostInAnEmptyOrPostlessFile) {
  for (const std::string& bytes :
       {std::string(), std::string("\x1A( Text 1 ) hidden behind Ctrl-Z..\r\n"),
        CaptureOf({"CONNECT 2400", "( Text 1 )", "(Text 2)", "NO CARRIER"})}) {
    LoadedCapture capture(bytes);
    capture.Load(7);
    EXPECT_EQ(7, capture.batch.last_post_number);
    EXPECT_FALSE(capture.batch.memory_full);
    EXPECT_TRUE(capture.Posts().empty());
    EXPECT_EQ(1, capture.progress.loads);
    EXPECT_TRUE(capture.progress.numbers.empty());
  }
}

// A header that is also an end line is a post of one line. The line has
// been stored, so it must not be taken for a header once more: loading
// reads on (before this was mended the same line was stored for ever).
TEST(LoadPosts, StoresALineThatBothStartsAndEndsAPostOnce) {
  LoadedCapture capture(CaptureOf({
      "( Text 1 >>> svar",
      "skipped after the end line",
      "(Text 2>>> x",
      "( Text 3 (Brev  y",
      ">>> four",
      "its body",
  }));
  capture.Load();
  const std::vector<Post> expected = {
      {"( Text 1 >>> svar"},
      {"(Text 2>>> x"},
      {"(Brev  y"},
      {">>> four", "its body"},
  };
  EXPECT_EQ(expected, capture.Posts());
}

// Headers whose marker text does not stand first are stored cut, and the
// cut form may answer the boundary tests otherwise. The tests are made on
// the line as read, so such a header always begins its post, keeps the
// body that follows it, and is never eaten by a comment block.
TEST(LoadPosts, AHeaderCutToItsMarkerKeepsItsPostAndItsBody) {
  LoadedCapture capture(CaptureOf({
      ">>> a PB post that ends at the next header",
      "\x1B[0m( Text 12 av Kalle",  // 22 bytes as read, 18 when cut
      "its body",
      "( Text 12 )",
      "(Text  13)  kind TCL",
      "(Text 13)",
      "Nr: 14 (Text 14)",  // kind TCL, cut to an end line of kind TCL
      "its body",
      "(Text 14)",
  }));
  capture.Load();
  const std::vector<Post> expected = {
      {">>> a PB post that ends at the next header"},
      {"( Text 12 av Kalle", "its body", "( Text 12 )"},
      {"(Text  13)  kind TCL", "(Text 13)"},
      {"(Text 14)", "its body", "(Text 14)"},
  };
  EXPECT_EQ(expected, capture.Posts());
}

TEST(LoadPosts, AHeaderThatIsTheLastLineOfTheFileIsAPost) {
  LoadedCapture capture(CaptureOf({">>> one", "body", ">>> two"}));
  capture.Load();
  const std::vector<Post> expected = {{">>> one", "body"}, {">>> two"}};
  EXPECT_EQ(expected, capture.Posts());
}

TEST(LoadPosts, NumbersPostsPast16Bits) {
  std::string bytes;
  for (int i = 0; i < 65536; ++i) bytes += ">>> x\r\n";
  LoadedCapture capture(bytes);
  capture.Load();
  EXPECT_EQ(65536, capture.batch.last_post_number);
  EXPECT_EQ(65536, capture.progress.numbers.back());
}

// Each post is reported with its number and the offset of the capture line
// it starts with, also when that line was cut or carried into the next
// batch.
TEST(LoadPosts, ReportsEachPostWithTheOffsetOfItsFirstLine) {
  std::string filler;
  for (int i = 0; i < 200; ++i) filler += "filler line that takes some room in the store\r\n";
  const std::string bytes = "noise\r\n>>> one\r\n" + filler + "Nr: 12 (Text 2)x\r\nbody\r\n" +
                            "(Text 2 slut)\r\nskipped\r\n>>> three";
  LoadedCapture capture(bytes, 41000);
  capture.Load();
  EXPECT_TRUE(capture.batch.memory_full);
  EXPECT_EQ(1, capture.progress.notices);
  while (capture.batch.memory_full) capture.LoadNext();
  EXPECT_EQ((std::vector<std::int64_t>{1, 2, 3}), capture.progress.numbers);
  EXPECT_EQ((std::vector<std::uint64_t>{bytes.find(">>> one"), bytes.find("Nr: 12"),
                                         bytes.find(">>> three")}),
            capture.progress.offsets);
}

// A capture of many posts of every kind, with lines of every length,
// headers that are cut, and one-line posts whose line also ends them.
std::string ManyPosts(int posts) {
  std::string bytes = "CONNECT 2400\r\n";
  for (int i = 1; i <= posts; ++i) {
    const std::string n = std::to_string(i);
    if (i % 5 == 0) {
      bytes += "( Text " + n + " >>> x\r\nskipped\r\n";
      continue;
    }
    const int lines = (i * 7) % 40;
    if (i % 7 == 0) {
      bytes += "Nr: 12 (Text " + n + ")x\r\n";
    } else if (i % 3 == 0) {
      bytes += "( Text " + n + " )  1991-03-13  Kalle Nilsson\r\n";
    } else if (i % 3 == 1) {
      bytes += "(Text  " + n + ")  1991-03-14  /Eva Lind/\r\n";
    } else {
      bytes += ">>> Anslag " + n + "\r\n";
    }
    for (int l = 0; l < lines; ++l) {
      bytes += std::string(static_cast<std::size_t>(l * 5 % 90), static_cast<char>('a' + l % 26));
      bytes += " {r}\r\n";
    }
    if (i % 3 == 0) bytes += "( Text " + n + " )\r\nKommando:\r\n";
    if (i % 3 == 1) bytes += "(Text " + n + ")\r\n(Kommentar i text 9)\r\n";
  }
  return bytes;
}

std::vector<Post> LoadInBatches(std::string_view bytes, std::size_t memory, int* batches,
                                std::size_t buffer_size = LogReader::kBufferSize,
                                ReadAhead::Mode mode = ReadAhead::Mode::kInline) {
  LoadedCapture capture(bytes, memory, buffer_size, mode);
  std::vector<Post> posts;
  *batches = 0;
  capture.Load();
  for (;;) {
    ++*batches;
    EXPECT_TRUE(store_records::LinksHold(capture.batch));
    for (Post& post : capture.Posts()) posts.push_back(std::move(post));
    if (!capture.batch.memory_full) break;
    capture.LoadNext();
  }
  EXPECT_EQ(static_cast<std::int64_t>(posts.size()), capture.batch.last_post_number);
  return posts;
}

TEST(LoadPosts, BatchesTogetherHoldThePostsOfOneBatch) {
  const std::string bytes = ManyPosts(300);
  int one = 0;
  const std::vector<Post> whole = LoadInBatches(bytes, 64u << 20, &one);
  EXPECT_EQ(1, one);
  ASSERT_EQ(300u, whole.size());
  // Budgets a little above the reserve make batches of one post to a few,
  // so that batches stop after every kind of post and line.
  for (std::size_t memory = 40100; memory < 46000; memory += 150) {
    int batches = 0;
    ASSERT_EQ(whole, LoadInBatches(bytes, memory, &batches)) << memory;
    EXPECT_GT(batches, 20) << memory;
  }
}

// Reading ahead in a thread, and reading in pieces of every size down to
// one byte, changes nothing of what is stored, whole or in batches.
TEST(LoadPosts, TheReadingThreadAndSmallReadsStoreTheSamePosts) {
  const std::string bytes = ManyPosts(120);
  int batches = 0;
  const std::vector<Post> whole = LoadInBatches(bytes, 64u << 20, &batches);
  for (const ReadAhead::Mode mode : {ReadAhead::Mode::kInline, ReadAhead::Mode::kThread}) {
    for (const std::size_t buffer_size : {std::size_t{1}, std::size_t{7}, std::size_t{64},
                                          std::size_t{300}, std::size_t{4096}}) {
      for (const std::size_t memory : {std::size_t{64} << 20, std::size_t{41000}}) {
        ASSERT_EQ(whole, LoadInBatches(bytes, memory, &batches, buffer_size, mode))
            << (mode == ReadAhead::Mode::kThread ? "thread" : "inline") << ", reads of "
            << buffer_size << ", memory " << memory;
      }
    }
  }
}

TEST(LoadPosts, StopsForMemoryAfterAWholePostWithANotice) {
  std::string bytes = ">>> a post larger than all the memory there is\r\n";
  for (int i = 0; i < 3000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  bytes += ">>> two\r\nbody\r\n";
  LoadedCapture capture(bytes, 50000);
  capture.Load();
  EXPECT_TRUE(capture.batch.memory_full);
  ASSERT_EQ(1, capture.batch.last_post_number);
  EXPECT_EQ(3001u, capture.Posts()[0].size());
  EXPECT_EQ(1, capture.progress.notices);

  // The next batch goes on with the following post, numbered one higher.
  capture.LoadNext();
  EXPECT_FALSE(capture.batch.memory_full);
  EXPECT_EQ(2, capture.batch.last_post_number);
  EXPECT_EQ((std::vector<Post>{{">>> two", "body"}}), capture.Posts());
  EXPECT_EQ(1, capture.progress.notices);
}

TEST(LoadPosts, GivesNoNoticeWhenMemoryRunsLowAtTheEndOfTheFile) {
  LoadedCapture capture(CaptureOf({">>> one", "body"}), 100);
  capture.Load();
  EXPECT_EQ(1, capture.batch.last_post_number);
  EXPECT_FALSE(capture.batch.memory_full);
  EXPECT_EQ(0, capture.progress.notices);
}

// The line at which a batch stopped begins the next batch: here a pending
// header whose cut form is no header.
TEST(LoadPosts, CarriesThePendingHeaderIntoTheNextBatch) {
  std::string big;
  for (int i = 0; i < 200; ++i) big += "filler line that takes some room in the store\r\n";
  const std::string bytes = ">>> one\r\n" + big + "Nr: 12 (Text 2)x\r\nbody two\r\n";
  int batches = 0;
  const std::vector<Post> posts = LoadInBatches(bytes, 41000, &batches);
  EXPECT_EQ(2, batches);
  ASSERT_EQ(2u, posts.size());
  EXPECT_EQ(std::vector<std::string>({"(Text 2)x", "body two"}), posts[1]);
}

// ---- A mother file that keeps its reads waiting -----------------------------

// The key typed whenever the capture stalls: Esc, which gives the load up.
class EscEveryTime : public Keyboard {
 public:
  std::uint8_t ReadKeyByte() override { return 27; }
};

// Loads a capture that stalls where told, with the stalls' keys; after a
// batch cut short by memory or given up, the next. The posts of all the
// batches, and each batch's number of posts.
struct StalledLoad {
  StalledLoad(const std::string& bytes, std::vector<StalledCapture::Stall> stalls,
              std::size_t memory = 64u << 20, std::size_t buffer_size = LogReader::kBufferSize)
      : capture(std::make_unique<StalledCapture>(std::make_unique<MemoryFile>(bytes),
                                                 std::move(stalls), keys),
                memory, buffer_size) {
    capture.Load();
    for (;;) {
      EXPECT_TRUE(store_records::LinksHold(capture.batch));
      std::vector<Post> batch = capture.Posts();
      sizes.push_back(static_cast<int>(batch.size()));
      given_up += capture.batch.given_up;
      for (Post& post : batch) posts.push_back(std::move(post));
      if (!capture.batch.memory_full && !capture.batch.given_up) break;
      capture.LoadNext();
    }
  }

  EscEveryTime keys;
  LoadedCapture capture;
  std::vector<Post> posts;
  std::vector<int> sizes;
  int given_up = 0;
};

// A post is whole once the capture has shown where it ends: its end line,
// the next header, the line after its comment block, or the end of the
// capture (each line with the byte after its CR). A load given up in a
// stall anywhere holds the posts whole by then; the next load goes on with
// the one under way, read again from its start, so that every post comes
// once, as from a capture that never stalled, with the same offsets.
TEST(LoadPosts, ALoadGivenUpHoldsThePostsWholeByThenAndTheNextGoesOnWithTheRest) {
  const std::string bytes =
      "noise\r\n"
      ">>> A\r\na body\r\n"
      "( Text 2 )  1991-03-13  Kalle\r\nbody 2\r\n( Text 2 )\r\nKommando:\r\n"
      "(Text  3)  1991-03-14  /Eva/\r\nbody 3\r\n(Text 3 slut)\r\n"
      "(Kommentar i text 9)\r\n(Kommentar i text 10)\r\nL{sa n{sta?\r\n"
      ">>> D\r\nlast body\r\n";
  const auto after = [&](std::string_view line) { return bytes.find(line) + line.size(); };
  const std::size_t whole_at[] = {after("Kalle\r\n"), after("( Text 2 )\r\n"),
                                  after("L{sa n{sta?\r\n"), bytes.size() + 1};
  LoadedCapture unstalled(bytes);
  unstalled.Load();
  const std::vector<Post> all = unstalled.Posts();
  ASSERT_EQ(4u, all.size());

  for (const std::size_t buffer_size : {std::size_t{1}, std::size_t{7}, LogReader::kBufferSize}) {
    for (std::size_t stall = 0; stall <= bytes.size(); ++stall) {
      SCOPED_TRACE("a stall at " + std::to_string(stall) + ", reads of " +
                   std::to_string(buffer_size));
      const StalledLoad load(bytes, {{stall, 1}}, 64u << 20, buffer_size);
      int whole = 0;
      for (const std::size_t at : whole_at) whole += at <= stall;
      ASSERT_EQ(1, load.given_up);
      ASSERT_EQ((std::vector<int>{whole, 4 - whole}), load.sizes);
      ASSERT_EQ(all, load.posts);
      ASSERT_EQ(unstalled.progress.offsets, load.capture.progress.offsets);
      ASSERT_EQ((std::vector<std::int64_t>{1, 2, 3, 4}), load.capture.progress.numbers);
    }
  }
}

// The lines between posts are not kept for a load given up: the next load
// reads again from the line under way, so that a capture of menus, or a
// source that never ends and holds no post, keeps no more than a read.
TEST(LoadPosts, KeepsNoneOfTheLinesBetweenPostsForALoadGivenUp) {
  std::string bytes = CaptureOf({"( Text 2 )  1991-03-13  Kalle", "body 2", "( Text 2 )"});
  for (int i = 0; i < 20000; ++i) bytes += "Kommando: \r\n";
  const std::size_t stall = bytes.size();
  bytes += CaptureOf({">>> D", "last body"});
  EscEveryTime keys;
  LoadedCapture capture(
      std::make_unique<StalledCapture>(std::make_unique<MemoryFile>(bytes),
                                       std::vector<StalledCapture::Stall>{{stall, 1}}, keys),
      64u << 20, 4096);
  capture.Load();
  ASSERT_TRUE(capture.batch.given_up);
  EXPECT_EQ(1u, capture.Posts().size());
  EXPECT_LT(capture.loader.KeptBytes(), 4096u + 64u);
  capture.LoadNext();
  EXPECT_EQ((std::vector<Post>{{">>> D", "last body"}}), capture.Posts());
}

// Stalls everywhere, given up each time, with batches that memory cuts
// short among them: the posts are still those of one load.
TEST(LoadPosts, LoadsGivenUpAndStoppedForMemoryTogetherStoreEveryPostOnce) {
  const std::string bytes = ManyPosts(150);
  int batches = 0;
  const std::vector<Post> whole = LoadInBatches(bytes, 64u << 20, &batches);
  for (const std::size_t memory : {std::size_t{64} << 20, std::size_t{41000}}) {
    std::vector<StalledCapture::Stall> stalls;
    for (std::size_t at = 0; at < bytes.size(); at += 61) stalls.push_back({at, 1});
    const StalledLoad load(bytes, stalls, memory, 300);
    EXPECT_EQ(static_cast<int>(stalls.size()), load.given_up) << memory;
    EXPECT_EQ(whole, load.posts) << memory;
  }
}

// A stall that no Esc ends only waits: the load goes on through it, and the
// wait is told when it begins, each key that comes, and when it ends.
TEST(LoadPosts, AStallWithoutEscOnlyWaits) {
  class TypedKeys : public Keyboard {
   public:
    std::uint8_t ReadKeyByte() override { return keys_[at_++ % keys_.size()]; }

   private:
    std::string keys_ = std::string("x\0D", 3);  // x, and F10 as its 0 and scan code
    std::size_t at_ = 0;
  } keys;
  const std::string bytes = ManyPosts(30);
  LoadedCapture capture(std::make_unique<StalledCapture>(
                            std::make_unique<MemoryFile>(bytes),
                            std::vector<StalledCapture::Stall>{{0, 0}, {100, 2}, {4000, 1}}, keys),
                        64u << 20);
  capture.Load();
  LoadedCapture unstalled(bytes);
  unstalled.Load();
  EXPECT_FALSE(capture.batch.given_up);
  EXPECT_EQ(unstalled.Posts(), capture.Posts());
  EXPECT_EQ(3, capture.progress.waits.begun);
  EXPECT_EQ(3, capture.progress.waits.ended);
  EXPECT_EQ(3, capture.progress.waits.keys);
}

// ---- A budget the process cannot have --------------------------------------

// A budget far beyond what the store could reserve (here 4 MiB) is held
// below the reservation: the capture loads in parts, the posts of one
// load, where it would run out of room.
TEST(LoadPosts, ABudgetBeyondTheReservationLoadsTheCaptureInParts) {
  const std::string bytes = ManyPosts(9000);
  int batches = 0;
  const std::vector<Post> whole = LoadInBatches(bytes, 64u << 20, &batches);
  ASSERT_EQ(1, batches);

  LoadedCapture capture(std::make_unique<MemoryFile>(bytes), std::size_t{100} << 30,
                        LogReader::kBufferSize, ReadAhead::Mode::kInline, std::size_t{4} << 20);
  std::vector<Post> posts;
  batches = 0;
  for (capture.Load();; capture.LoadNext()) {
    for (Post& post : capture.Posts()) posts.push_back(std::move(post));
    ++batches;
    if (!capture.batch.memory_full) break;
  }
  EXPECT_GE(batches, 2);
  EXPECT_EQ(whole, posts);
}

// A post larger than all the room the store has fails the load, which
// gives back everything it stored, the whole posts before it too.
TEST(LoadPosts, ALoadThatFailsReleasesWhatItStored) {
  std::string bytes;
  for (int i = 0; i < 10; ++i) bytes += ">>> small\r\nbody\r\n";
  bytes += ">>> larger than the store\r\n";
  const std::string line = std::string(78, 'x') + "\r\n";
  for (int i = 0; i < 80000; ++i) bytes += line;
  Arena heap(std::size_t{100} << 30, std::size_t{4} << 20);
  PostLoader loader(std::make_unique<MemoryFile>(bytes), heap);
  LoadProgress quiet;
  EXPECT_THROW(loader.LoadPosts(0, quiet), std::bad_alloc);
  EXPECT_EQ(0u, heap.used());
}

}  // namespace
}  // namespace travik
