/*
 * Runs argument lists through ReadCommandLine against a small table of options and compares the
 * result as text. The helper Read flattens the options, operands or error into one string, so a
 * table row needs just the arguments and the expected text. A separate test covers the lookups by
 * name on the parsed line.
 */
#include "platform/process/command_line.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace travik {
namespace {

// Only help has a short form, and only match takes a value; the error cases below rely on both.
constexpr OptionSpec kKnown[] = {
    {.name = "help", .letter = 'h'},
    {.name = "count"},
    {.name = "match", .takes_value = true},
};

// The command line read back as one text: the options as name=value, then
// the operands in brackets, or "error: ..." alone.
std::string Read(std::vector<const char*> arguments) {
  // The first argument is the program's name, which must not show up among the operands.
  arguments.insert(arguments.begin(), "prog");
  const CommandLine line =
      ReadCommandLine(static_cast<int>(arguments.size()), arguments.data(), kKnown);
  // An error hides whatever was parsed before it: "m.log -x" reads back as the error alone.
  if (!line.error.empty()) return "error: " + line.error;
  std::string out;
  for (const auto& [name, value] : line.options) out += name + "=" + value + " ";
  for (const std::string& operand : line.operands) out += "[" + operand + "]";
  return out;
}

// An option that takes a value uses the next argument even if it looks like an option, so "--match
// --count" gives match the value "--count". An attached value starts after the first equals sign:
// "--match=x=y" gives "x=y".
TEST(CommandLine, OptionsOperandsAndTheEndOfOptions) {
  struct Case {
    std::vector<const char*> arguments;
    std::string read;
  } cases[] = {
      {{}, ""},
      {{"m.log", "d.txt", "extra"}, "[m.log][d.txt][extra]"},
      {{"--help"}, "help= "},
      {{"-h", "m.log"}, "help= [m.log]"},
      // Options may stand after operands, up to "--".
      {{"m.log", "--count"}, "count= [m.log]"},
      {{"--", "-x.log", "--help"}, "[-x.log][--help]"},
      {{"--count", "--", "--"}, "count= [--]"},
      // "-" alone is a name, as for tools that read standard input.
      {{"-"}, "[-]"},
      {{"--match", "å ä", "m.log"}, "match=å ä [m.log]"},
      {{"--match=x=y", "m.log"}, "match=x=y [m.log]"},
      {{"--match", "--count"}, "match=--count "},
      {{"--match="}, "match= "},
      {{"--count", "--count"}, "count= count= "},
      {{"--bogus"}, "error: unknown option '--bogus'"},
      {{"m.log", "-x"}, "error: unknown option '-x'"},
      {{"-hh"}, "error: unknown option '-hh'"},
      {{"--HELP"}, "error: unknown option '--HELP'"},
      {{"--he"}, "error: unknown option '--he'"},
      {{"--match"}, "error: option '--match' needs a value"},
      {{"--count=1"}, "error: option '--count' takes no value"},
  };
  for (const Case& c : cases) {
    std::string given;
    for (const char* argument : c.arguments) given += std::string(argument) + " ";
    EXPECT_EQ(c.read, Read(c.arguments)) << given;
  }
}

TEST(CommandLine, ValueIsTheLastGivenAndCountCountsThemAll) {
  const char* argv[] = {"prog", "--match", "a", "--match=b", "--count"};
  const CommandLine line = ReadCommandLine(5, argv, kKnown);
  EXPECT_EQ("b", line.Value("match"));
  EXPECT_EQ(2, line.Count("match"));
  EXPECT_TRUE(line.Has("count"));
  EXPECT_FALSE(line.Has("help"));
  // An option that was not given has no value at all, which differs from the empty value of
  // "--match=".
  EXPECT_EQ(std::nullopt, line.Value("help"));
}

}  // namespace
}  // namespace travik
