#include <gtest/gtest.h>

#include "control/file_selection.h"

namespace travik {
namespace {

struct Expected {
  std::string typed;
  std::string name;
  int page_length;
  bool stop;
};

void Check(const Expected& c) {
  const PrinterOptions options = ParsePrinterOptions(UpCaseStr(c.typed));
  EXPECT_EQ(c.name, options.daughter_name) << c.typed;
  EXPECT_EQ(c.page_length, options.page_length) << c.typed;
  EXPECT_EQ(c.stop, options.stop_at_page_end) << c.typed;
}

TEST(ParsePrinterOptions, NamesAndOptions) {
  const Expected cases[] = {
      {"PRN/62/S", "PRN", 62, true},  {"PRN/S/60", "PRN", 60, true},
      {"PRN/60", "PRN", 60, false},   {"prn/60/s", "PRN", 60, true},
      {"PRN/S", "PRN", 65, true},     {"PRN/X", "PRN", 65, false},
      {"PRN/", "PRN", 65, false},     {"PRN62/S", "PRN", 65, true},
      {"PRNX/60", "PRN", 60, false},  {"PRN", "PRN", 65, false},
      {"PRN:", "PRN:", 65, false},    {"PRNFIL.TXT", "PRNFIL.TXT", 65, false},
      // Only the first "/S" is taken out; the second then spoils the number.
      {"PRN/S/S/60", "PRN", 65, true},
      // The number is what follows the first "/" left after "/S" is gone.
      {"PRN/60/70", "PRN", 65, false},
  };
  for (const Expected& c : cases) Check(c);
}

TEST(ParsePrinterOptions, PageLengthNumbers) {
  const Expected cases[] = {
      {"PRN/ 60", "PRN", 60, false},       // leading spaces are skipped
      {"PRN/60 ", "PRN", 65, false},       // a trailing one is not
      {"PRN/+60", "PRN", 60, false},       {"PRN/-5", "PRN", -5, false},
      {"PRN/0", "PRN", 0, false},          {"PRN/$3C", "PRN", 60, false},
      {"PRN/$3c", "PRN", 60, false},       {"PRN/-$10", "PRN", -16, false},
      {"PRN/$", "PRN", 65, false},         {"PRN/+", "PRN", 65, false},
      {"PRN/6 0", "PRN", 65, false},       {"PRN/3C", "PRN", 65, false},
      {"PRN/0060", "PRN", 60, false},
      // The low 16 bits of a 32-bit value.
      {"PRN/65536", "PRN", 0, false},      {"PRN/65601", "PRN", 65, false},
      {"PRN/40000", "PRN", -25536, false}, {"PRN/2147483647", "PRN", -1, false},
      {"PRN/-2147483648", "PRN", 0, false}, {"PRN/$FFFFFFFF", "PRN", -1, false},
      {"PRN/$0000000000003C", "PRN", 60, false},
      // Beyond 32 bits: an error, so the default.
      {"PRN/2147483648", "PRN", 65, false}, {"PRN/-2147483649", "PRN", 65, false},
      {"PRN/$100000000", "PRN", 65, false}, {"PRN/99999999999999999999", "PRN", 65, false},
  };
  for (const Expected& c : cases) Check(c);
}

}  // namespace
}  // namespace travik
