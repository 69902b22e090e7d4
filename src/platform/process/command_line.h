// Reading a program's command line the way Linux tools do: long options
// ("--count", "--match TEXT" or "--match=TEXT"), one-letter forms ("-h"),
// "--" to end the options, and the other arguments (operands) in order.
#ifndef TRAVIK_PLATFORM_PROCESS_COMMAND_LINE_H_
#define TRAVIK_PLATFORM_PROCESS_COMMAND_LINE_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace travik {

/// The operand that stands for standard input (or, where a program writes,
/// standard output), as in other Linux tools; after "--" as well.
inline constexpr std::string_view kStandardStreamOperand = "-";

/// One option a program knows.
struct OptionSpec {
  std::string_view name;  // the long name without its dashes: "help"
  char letter = 0;        // the one-letter form ('h' for -h), or 0
  bool takes_value = false;
};

/// A command line as read against a program's options.
struct CommandLine {
  /// The options given, by long name, in the order given, each with its
  /// value ("" for an option that takes none).
  std::vector<std::pair<std::string, std::string>> options;
  /// The operands, as the shell gave them (UTF-8).
  std::vector<std::string> operands;
  /// What is wrong with the command line, in one line ("unknown option
  /// '--x'"), or empty.
  std::string error;

  bool Has(std::string_view name) const;
  /// The value of the last occurrence of an option.
  std::optional<std::string> Value(std::string_view name) const;
  /// How often an option was given.
  int Count(std::string_view name) const;
};

/// Reads argv[1..argc). An argument that begins with "-" (and is not "-"
/// alone) is an option until "--"; every argument after "--" is an
/// operand. The first error stops the reading.
CommandLine ReadCommandLine(int argc, const char* const* argv, std::span<const OptionSpec> known);

/// What every program does with --help, --version and a wrong command line:
/// the usage to standard output (exit 0), "<program> <version>" to standard
/// output (exit 0), or "<program>: <error>" and the hint to standard error
/// (exit 2). Returns the exit code when the program ends here, nothing when
/// it goes on.
std::optional<int> AnswerCommonOptions(const CommandLine& line, std::string_view program,
                                       std::string_view usage, std::string_view hint);

}  // namespace travik

#endif  // TRAVIK_PLATFORM_PROCESS_COMMAND_LINE_H_
