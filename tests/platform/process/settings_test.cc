/*
 * Sets environment variables one case at a time and checks what ReadSettings makes of them.
 * ReadSettings is called again after each change, so the tests need no other setup. ScopedEnv
 * restores the variable when its block or loop pass ends, which keeps a case from leaking into the
 * next. A malformed memory size silently keeps the default, while a bad charset keeps the default
 * and also sets an error text.
 */
#include "platform/process/settings.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace travik {
namespace {

// Sets (or with nullopt removes) an environment variable for the life of
// the object, and puts the old value back afterwards.
class ScopedEnv {
 public:
  // The name is kept as a pointer, so it must outlive the object; the string literals used here
  // do.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied, since the pointer from getenv may not survive the change made next.
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  // If the variable was unset before, old_ is empty and Set removes the variable again.
  ~ScopedEnv() { Set(old_); }

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

// Suffixes count in powers of 1024, so "200k" is 200 * 1024 = 204800 bytes. Zero is a valid
// budget, not a sign for the default. The digits of "99999999999999999G" fit in 64 bits, but the
// product with 2^30 does not, so the default stays.
TEST(Settings, MemoryBudgetTakesBytesOrASuffix) {
  struct Case {
    std::optional<std::string> value;
    std::size_t bytes;
  } cases[] = {
      {std::nullopt, 64u << 20},
      {"100000", 100000},
      {"200k", 200u << 10},
      {"3M", 3u << 20},
      {"1g", 1u << 30},
      {"0", 0},
      // Malformed values keep the default.
      {"", 64u << 20},
      {"M", 64u << 20},
      {"12 M", 64u << 20},
      {"-5", 64u << 20},
      {"5T", 64u << 20},
      {"99999999999999999999999", 64u << 20},
      {"99999999999999999G", 64u << 20},
  };
  for (const Case& c : cases) {
    ScopedEnv memory("TRAVIK_MEMORY", c.value);
    EXPECT_EQ(c.bytes, ReadSettings().memory_bytes) << c.value.value_or("(unset)");
  }
}

TEST(Settings, PrinterPathAndNoColour) {
  {
    ScopedEnv printer("TRAVIK_PRINTER", std::nullopt);
    ScopedEnv no_colour("NO_COLOR", std::nullopt);
    EXPECT_EQ("", ReadSettings().printer_path);
    EXPECT_FALSE(ReadSettings().no_colour);
  }
  {
    ScopedEnv printer("TRAVIK_PRINTER", "/tmp/printer.out");
    ScopedEnv no_colour("NO_COLOR", "1");
    EXPECT_EQ("/tmp/printer.out", ReadSettings().printer_path);
    EXPECT_TRUE(ReadSettings().no_colour);
  }
  {
    // An empty NO_COLOR counts as not set, so colours stay on.
    ScopedEnv no_colour("NO_COLOR", "");
    EXPECT_FALSE(ReadSettings().no_colour);
  }
}

// Case does not matter, but the rest must match exactly: "utf8" and a trailing blank are refused.
TEST(Settings, CharsetOfTheDaughterFile) {
  struct Case {
    std::optional<std::string> value;
    Charset charset;
    bool accepted;
  } cases[] = {
      {std::nullopt, Charset::kCp437, true},
      {"", Charset::kCp437, true},
      {"cp437", Charset::kCp437, true},
      {"CP437", Charset::kCp437, true},
      {"utf-8", Charset::kUtf8, true},
      {"UTF-8", Charset::kUtf8, true},
      {"utf8", Charset::kCp437, false},
      {"latin1", Charset::kCp437, false},
      {"utf-8 ", Charset::kCp437, false},
      {"utf-8\n", Charset::kCp437, false},
  };
  for (const Case& c : cases) {
    ScopedEnv charset("TRAVIK_CHARSET", c.value);
    const Settings settings = ReadSettings();
    const std::string given = c.value.value_or("(unset)");
    EXPECT_EQ(c.charset, settings.daughter_charset) << given;
    if (c.accepted) {
      EXPECT_EQ("", settings.error) << given;
    } else {
      // The rejected cases all have a value with at least one character, which the dereference and
      // back() need. A newline is shown as a question mark, so the message stays on one line.
      std::string shown = *c.value;
      if (shown.back() == '\n') shown.back() = '?';
      EXPECT_EQ("TRAVIK_CHARSET must be utf-8 or cp437 (or unset), not \"" + shown + "\"",
                settings.error);
    }
  }
}

TEST(Settings, ArgumentsArriveAsCp437) {
  const std::string mother = "m\xC3\xA5ndag.log";         // måndag.log
  const std::string daughter = "\xE2\x82\xAC" "ut.txt";  // € is not in code page 437
  // The two UTF-8 bytes of å become the single byte 0x86, and the euro sign is dropped without a
  // substitute.
  const std::vector<std::string> expected = {"m\x86ndag.log", "ut.txt"};
  EXPECT_EQ(expected, ArgumentsAsCp437(std::vector<std::string>{mother, daughter}));
  EXPECT_TRUE(ArgumentsAsCp437(std::vector<std::string>{}).empty());
}

// A terminal built on VTE says so in VTE_VERSION, whatever the value.
TEST(Settings, VteVersionSaysTheTerminalKeepsTheFunctionKeys) {
  for (const std::optional<std::string>& value :
       {std::optional<std::string>(), std::optional<std::string>("7600"),
        std::optional<std::string>("")}) {
    ScopedEnv vte("VTE_VERSION", value);
    // Being set is what counts, so an empty VTE_VERSION gives true, unlike an empty NO_COLOR.
    EXPECT_EQ(value.has_value(), ReadSettings().terminal_keeps_function_keys)
        << value.value_or("(unset)");
  }
}

}  // namespace
}  // namespace travik
