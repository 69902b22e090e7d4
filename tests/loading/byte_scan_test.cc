#include "loading/byte_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "loading/capture_rules_reference.h"

namespace travik {
namespace {

using ScanFunction = std::size_t (*)(const char*, std::size_t, LineTraits*, char*);

// Every scan this processor can run, by name.
std::vector<std::pair<const char*, ScanFunction>> AvailableScans() {
  std::vector<std::pair<const char*, ScanFunction>> scans = {
      {"baseline", &scan_detail::ScanLineBaseline}};
#if TRAVIK_SCAN_AVX2
  if (scan_detail::kHaveAvx2) scans.emplace_back("avx2", &scan_detail::ScanLineAvx2);
#endif
  return scans;
}

// Random lines of every length up to the cap, over all 256 byte values
// with the interesting ones (CR, LF, markers, national codes, the edges of
// the printable range) made frequent: each scan must find the same end,
// traits and stored form as the rules give, and write nothing past the
// stored bytes it is allowed.
TEST(ByteScan, EveryScanAgreesWithTheRules) {
  constexpr char kGuard = '\x5A';
  const std::string frequent = "\r\r\n([>{|}~`@[\\]^\x1F\x20\x7E\x7F\x80\xFF\x08";
  std::mt19937 random(1991);
  for (const auto& [name, scan] : AvailableScans()) {
    for (int round = 0; round < 20000; ++round) {
      const std::size_t limit = random() % 256;
      std::string bytes(limit + kScanOverread, '\0');
      for (char& c : bytes) {
        c = random() % 4 == 0 ? frequent[random() % frequent.size()]
                              : static_cast<char>(random() % 3 == 0 ? random() % 256 : 'a');
      }
      // Most lines end in their first CR, many have none.
      if (random() % 3 != 0) {
        for (char& c : bytes) {
          if (c == '\r') c = 'r';
        }
        if (limit > 0 && random() % 2 == 0) bytes[random() % limit] = '\r';
      }
      char stored[kScanStored + 32];
      std::fill(std::begin(stored), std::end(stored), kGuard);
      LineTraits traits;
      const std::size_t length = scan(bytes.data(), limit, &traits, stored);

      const std::string_view window(bytes.data(), limit);
      const std::size_t cr = window.find('\r');
      const std::size_t expected = cr == std::string_view::npos ? limit : cr;
      ASSERT_EQ(expected, length) << name << ", round " << round;
      const std::string_view line = window.substr(0, length);
      ASSERT_EQ(reference::HasMarkerByte(line), traits.marker_bytes) << name << ", round " << round;
      ASSERT_EQ(reference::IsPlainText(line), traits.plain) << name << ", round " << round;
      if (traits.plain) {
        const std::string_view head = line.substr(0, kScanStored);
        ASSERT_EQ(reference::CleanLine(head), std::string_view(stored, head.size()))
            << name << ", round " << round;
      }
      for (std::size_t i = kScanStored; i < sizeof stored; ++i) {
        ASSERT_EQ(kGuard, stored[i]) << name << " wrote past the stored bytes, round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace travik
