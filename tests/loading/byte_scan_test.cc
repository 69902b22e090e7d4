/*
 * Checks the passes that turn a block of capture bytes into bit masks and the masks into lists of
 * positions, by feeding random blocks to each implementation of a pass. For every pass a function
 * gathers the implementations as ways, each with a name, an availability flag and a function
 * pointer, and a parameterized suite runs the same test on them. The expected results are worked
 * out byte by byte here or taken from the reference rules, so the ways are held against the rules
 * and not against one another. The random generators have fixed seeds, so the round number in a
 * failure points to the same block on the next run.
 */
#include "loading/byte_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "loading/capture_rules_reference.h"
#include "support/vector_ways.h"

namespace travik {
namespace {

using ClassifyFunction = std::size_t (*)(char*, std::size_t, const ByteMasks&);
using ListFunction = std::uint32_t* (*)(const std::uint64_t*, std::size_t, std::uint32_t,
                                        std::uint32_t*);
using ClassifyAndListFunction = std::size_t (*)(char*, std::size_t, const ByteMasks&,
                                                std::uint32_t, std::uint32_t**, std::uint32_t**);

using ClassifyWays = EveryWay<ClassifyFunction>;
using ListWays = EveryWay<ListFunction>;
using ClassifyAndListWays = EveryWay<ClassifyAndListFunction>;

std::vector<Way<ClassifyFunction>> Classifiers() {
  // The baseline way is there in every build, so the suite has something to run where the vector
  // functions are not compiled in.
  std::vector<Way<ClassifyFunction>> ways = {{"baseline", true, &scan_detail::ClassifyBaseline}};
#if TRAVIK_X86_VECTORS
  ways.push_back({"avx2", scan_detail::kHaveAvx2, &scan_detail::ClassifyAvx2});
  ways.push_back({"avx512", scan_detail::kHaveAvx512, &scan_detail::ClassifyAvx512});
#endif
  return ways;
}

std::vector<Way<ListFunction>> Listers() {
  std::vector<Way<ListFunction>> ways = {{"baseline", true, &scan_detail::ListSetBitsBaseline}};
#if TRAVIK_X86_VECTORS
  // Both listers depend on the same flag and must give the same list. The sparse one gets full
  // words as well, so it has to be right for them too.
  ways.push_back({"bmi", scan_detail::kHaveBitInstructions, &scan_detail::ListSetBitsBmi});
  ways.push_back(
      {"bmi sparse", scan_detail::kHaveBitInstructions, &scan_detail::ListSparseBitsBmi});
#endif
  return ways;
}

std::vector<Way<ClassifyAndListFunction>> OnePassListers() {
  std::vector<Way<ClassifyAndListFunction>> ways = {
      {"classify then list", true, &scan_detail::ClassifyThenList}};
#if TRAVIK_X86_VECTORS
  ways.push_back(
      {"avx512 vbmi2", scan_detail::kHaveAvx512Compress, &scan_detail::ClassifyAndListAvx512});
#endif
  return ways;
}

// Special are the two markers, the control bytes other than CR and LF, and everything above "~".
// At the edges, 0x1F and 0x7F are special while 0x20 and 0x7E are not; Ctrl-Z is special as well.
bool IsSpecial(unsigned char b) {
  return b == '(' || b == '>' || (b != '\n' && b != '\r' && (b < 32 || b > 126));
}

// Blocks of every length over all 256 byte values, with the interesting
// ones (CR, LF, markers, Ctrl-Z, national codes, the edges of the
// printable range) made frequent: every pass must mark each byte and
// translate it as the rules say, and find the first Ctrl-Z.
TEST_P(ClassifyWays, ClassifiesAndTranslatesAsTheRulesSay) {
  const std::string frequent = "\r\r\n([>{|}~`@[\\]^\x1F\x20\x7E\x7F\x80\xFF\x08\x1A";
  std::mt19937 random(1991);
  for (int round = 0; round < 3000; ++round) {
    // Lengths from 0 to 299 give empty blocks, blocks shorter than one mask word, and blocks that
    // end in the middle of the fifth.
    const std::size_t size = random() % 300;
    // The passes need kClassifyOverrun bytes of room after the block. The loop below fills that
    // room with random bytes too, so a CR or Ctrl-Z lying there must not change the result for the
    // block.
    std::string bytes(size + kClassifyOverrun, '\0');
    for (char& c : bytes) {
      c = random() % 3 == 0 ? frequent[random() % frequent.size()]
                            : static_cast<char>(random() % 2 == 0 ? random() % 256 : 'a');
    }
    // A long block nearly always gets a Ctrl-Z from the mix above. Half the rounds take them out,
    // so that the answer for "none found", which is size, is tested on long blocks too.
    if (random() % 2 == 0) {
      for (char& c : bytes) {
        if (c == 26) c = 'z';
      }
    }
    const std::string before = bytes.substr(0, size);
    // One word more than size / 64 covers a last, partly used word and keeps the vectors from
    // being empty when size is 0.
    std::vector<std::uint64_t> crs(size / 64 + 1), special(size / 64 + 1);
    const std::size_t ctrl_z = function()(bytes.data(), size, ByteMasks{crs.data(), special.data()});

    // find gives npos when the block has no Ctrl-Z, and min turns that into size.
    ASSERT_EQ(std::min(before.find('\x1A'), size), ctrl_z) << "round " << round;
    ASSERT_EQ(reference::Translated(before), bytes.substr(0, size)) << "round " << round;
    for (std::size_t i = 0; i < size; ++i) {
      // Judged by the byte as it was before the pass translated it: "{" becomes 0x84, which is
      // above "~", yet its special bit must stay clear. Bytes after the Ctrl-Z are checked like
      // the rest, so the masks must be complete for the whole block.
      const auto b = static_cast<unsigned char>(before[i]);
      // Byte i has bit i % 64 of word i / 64, lowest bit first: byte 70 is bit 6 of word 1.
      const std::uint64_t bit = std::uint64_t{1} << (i % 64);
      ASSERT_EQ(b == '\r', (crs[i / 64] & bit) != 0) << "round " << round << ", " << i;
      ASSERT_EQ(IsSpecial(b), (special[i / 64] & bit) != 0) << "round " << round << ", " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ByteScan, ClassifyWays, ::testing::ValuesIn(Classifiers()),
                         WayName<ClassifyFunction>);

using MarkFunction = std::size_t (*)(const char*, std::size_t, const LineMasks&);
using MarkWays = EveryWay<MarkFunction>;

std::vector<Way<MarkFunction>> Markers() {
  std::vector<Way<MarkFunction>> ways = {{"baseline", true, &scan_detail::MarkBaseline}};
#if TRAVIK_X86_VECTORS
  ways.push_back({"avx2", scan_detail::kHaveAvx2, &scan_detail::MarkAvx2});
  ways.push_back({"avx512", scan_detail::kHaveAvx512, &scan_detail::MarkAvx512});
#endif
  return ways;
}

// Counting posts looks at CRs and marker bytes alone: every pass must
// mark exactly those, find the first Ctrl-Z, and leave the bytes alone.
TEST_P(MarkWays, MarksCrsAndMarkerBytesAndFindsTheFirstCtrlZ) {
  // 0xA8, 0xBE and 0x8D are "(", ">" and CR with the top bit set. They must not be marked, which
  // catches a comparison that looks at the low seven bits alone.
  const std::string frequent = "\r\n(>[{\x1A\x0D\x28\xA8\xBE\x8D";
  std::mt19937 random(1990);
  for (int round = 0; round < 3000; ++round) {
    const std::size_t size = random() % 300;
    std::string bytes(size + kClassifyOverrun, '\0');
    for (char& c : bytes) {
      c = random() % 3 == 0 ? frequent[random() % frequent.size()]
                            : static_cast<char>(random() % 256);
    }
    if (random() % 2 == 0) {
      for (char& c : bytes) {
        if (c == 26) c = 'z';
      }
    }
    // Keeps the room after the block as well, so the comparison below also catches a write past
    // the end.
    const std::string before = bytes;
    std::vector<std::uint64_t> crs(size / 64 + 1), markers(size / 64 + 1);
    const std::size_t ctrl_z =
        function()(bytes.data(), size, LineMasks{crs.data(), markers.data()});

    ASSERT_EQ(std::min(before.substr(0, size).find('\x1A'), size), ctrl_z) << "round " << round;
    ASSERT_EQ(before, bytes) << "round " << round;
    for (std::size_t i = 0; i < size; ++i) {
      const auto b = static_cast<unsigned char>(before[i]);
      const std::uint64_t bit = std::uint64_t{1} << (i % 64);
      ASSERT_EQ(b == '\r', (crs[i / 64] & bit) != 0) << "round " << round << ", " << i;
      ASSERT_EQ(b == '(' || b == '>', (markers[i / 64] & bit) != 0)
          << "round " << round << ", " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ByteScan, MarkWays, ::testing::ValuesIn(Markers()),
                         WayName<MarkFunction>);

// Classifying and listing in one pass gives the lists that listing the
// masks gives, for the bytes given (what lies past them the reader drops).
TEST_P(ClassifyAndListWays, ListsEveryCrAndSpecialByte) {
  // Holds no Ctrl-Z, so the position the pass returns plays no part in this test.
  const std::string frequent = "\r\r\n(>\x1B\x08\x80 ";
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    const std::size_t size = random() % 400;
    std::string bytes(size + kClassifyOverrun, '\0');
    for (char& c : bytes) {
      c = random() % 2 == 0 ? frequent[random() % frequent.size()] : 'a';
    }
    // The expected lists are made before the call, as the pass gets the bytes to write in.
    // Positions count from 100, the base handed to the pass: a CR at byte 3 must be listed as 103.
    std::vector<std::uint32_t> crs, specials;
    for (std::size_t i = 0; i < size; ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == '\r') crs.push_back(static_cast<std::uint32_t>(100 + i));
      if (IsSpecial(b)) specials.push_back(static_cast<std::uint32_t>(100 + i));
    }
    std::vector<std::uint64_t> crs_mask(size / 64 + 1), special_mask(size / 64 + 1);
    // Room for 64 entries beyond the block, because a pass may also list positions past size, and
    // kListOverrun more for what it stores after its last entry.
    std::vector<std::uint32_t> listed_crs(size + 64 + kListOverrun);
    std::vector<std::uint32_t> listed_specials(size + 64 + kListOverrun);
    // Each pointer starts at the beginning of its list, and the pass moves it to just after the
    // last entry it wrote.
    std::uint32_t* crs_end = listed_crs.data();
    std::uint32_t* specials_end = listed_specials.data();
    function()(bytes.data(), size, ByteMasks{crs_mask.data(), special_mask.data()}, 100, &crs_end,
               &specials_end);
    // Cuts a list at its end pointer, then drops the positions past the block from the back, which
    // works because positions are listed in rising order. With size 70, 169 is the last that can
    // stay and 170 goes.
    const auto within = [&](std::vector<std::uint32_t>& listed, const std::uint32_t* end) {
      listed.resize(static_cast<std::size_t>(end - listed.data()));
      while (!listed.empty() && listed.back() >= 100 + size) listed.pop_back();
      return listed;
    };
    ASSERT_EQ(crs, within(listed_crs, crs_end)) << "round " << round;
    ASSERT_EQ(specials, within(listed_specials, specials_end)) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(ByteScan, ClassifyAndListWays, ::testing::ValuesIn(OnePassListers()),
                         WayName<ClassifyAndListFunction>);

TEST_P(ListWays, ListsTheSetBitsInOrder) {
  std::mt19937_64 random(20);
  for (int round = 0; round < 2000; ++round) {
    // No words at all is one of the cases: the pass must then return the start of the list.
    std::vector<std::uint64_t> words(random() % 6);
    for (std::uint64_t& word : words) {
      // From none to every bit set.
      const unsigned density = random() % 5;
      // Gives an empty word, a word with about half its bits set, or, for the three values
      // between, one with about an eighth. The next line replaces one word in eight with a full
      // one.
      word = density == 0 ? 0 : density == 4 ? random() : random() & random() & random();
      if (random() % 8 == 0) word = ~std::uint64_t{0};
    }
    const std::uint32_t first = static_cast<std::uint32_t>(random() % 1000);
    std::vector<std::uint32_t> expected;
    // Bit i of the whole run of words stands for position first + i: with first 500, bit 3 of word
    // 1 must be listed as 567.
    for (std::size_t i = 0; i < 64 * words.size(); ++i) {
      if ((words[i / 64] >> (i % 64)) & 1) expected.push_back(first + static_cast<std::uint32_t>(i));
    }
    // Every bit may be set, so there are 64 slots a word, with 8 to spare after them. What lies
    // from the returned end onwards is cut off before the comparison.
    std::vector<std::uint32_t> listed(64 * words.size() + 8);
    const std::uint32_t* end = function()(words.data(), words.size(), first, listed.data());
    listed.resize(static_cast<std::size_t>(end - listed.data()));
    ASSERT_EQ(expected, listed) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(ByteScan, ListWays, ::testing::ValuesIn(Listers()),
                         WayName<ListFunction>);

}  // namespace
}  // namespace travik
