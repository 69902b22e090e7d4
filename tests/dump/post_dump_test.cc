#include "dump/post_dump.h"

#include <string>

#include <gtest/gtest.h>

namespace travik {
namespace {

using namespace std::string_literals;

TEST(AppendJsonString, EscapesQuotesBackslashesAndControlCharacters) {
  struct Case {
    std::string utf8;
    std::string json;
  } cases[] = {
      {"", R"("")"},
      {"Ärende: \"Mötet\"", R"("Ärende: \"Mötet\"")"},
      {"C:\\LOG\\", R"("C:\\LOG\\")"},
      {"\x00\x01\n\r\x1F"s, R"("\u0000\u0001\u000a\u000d\u001f")"},
      // DEL and every character above it are kept as they are.
      {"\x7F◙⌂ ", "\"\x7F◙⌂ \""},
  };
  for (const Case& c : cases) {
    std::string out = "[";
    AppendJsonString(c.utf8, &out);
    EXPECT_EQ("[" + c.json, out);
  }
}

}  // namespace
}  // namespace travik
