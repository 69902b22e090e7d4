/*
 * Turns argv into a CommandLine in one pass from left to right, then answers the options common to
 * all programs. ReadCommandLine looks each option up in the caller's table and stores it under its
 * long name, stopping at the first error, which it leaves in the result instead of printing.
 * AnswerCommonOptions must therefore see the result before the program relies on its options or
 * operands.
 */
#include "platform/process/command_line.h"

#include <cstdio>

#include "platform/process/version.h"

namespace travik {
namespace {

// The result points into the caller's table, so it is valid only as long as that table.
const OptionSpec* FindByName(std::span<const OptionSpec> known, std::string_view name) {
  for (const OptionSpec& option : known) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

const OptionSpec* FindByLetter(std::span<const OptionSpec> known, char letter) {
  for (const OptionSpec& option : known) {
    if (option.letter != 0 && option.letter == letter) return &option;
  }
  return nullptr;
}

// Writes text to a stream; false when it could not be written whole.
bool Print(std::FILE* stream, std::string_view text) {
  // The flush brings out a write error that buffering would otherwise hide until after the exit
  // code is chosen.
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

// --help and --version answer on standard output; a full disk or a closed
// pipe there is an error like any failed write.
int PrintAnswer(std::string_view program, std::string_view text) {
  if (Print(stdout, text)) return 0;
  Print(stderr, std::string(program) + ": cannot write standard output\n");
  return 1;
}

}  // namespace

bool CommandLine::Has(std::string_view name) const { return Count(name) > 0; }

std::optional<std::string> CommandLine::Value(std::string_view name) const {
  std::optional<std::string> value;
  for (const auto& [given, text] : options) {
    // Later matches overwrite earlier ones; an option never given yields nullopt, which differs
    // from one given an empty value.
    if (given == name) value = text;
  }
  return value;
}

int CommandLine::Count(std::string_view name) const {
  int count = 0;
  for (const auto& option : options) count += option.first == name;
  return count;
}

CommandLine ReadCommandLine(int argc, const char* const* argv, std::span<const OptionSpec> known) {
  CommandLine line;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // A lone "-" and an empty argument are both shorter than two characters, so they become
    // operands.
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      line.operands.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    const OptionSpec* option = nullptr;
    std::optional<std::string_view> attached;  // the value after "=" in "--name=value"
    if (argument.starts_with("--")) {
      std::string_view name = argument.substr(2);
      // Only the first "=" splits: "--match=a=b" gives the name "match" and the value "a=b".
      if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
        attached = name.substr(equals + 1);
        name = name.substr(0, equals);
      }
      option = FindByName(known, name);
    } else if (argument.size() == 2) {
      // Longer forms such as "-hv" are not looked up, so they end as unknown options.
      option = FindByLetter(known, argument[1]);
    }
    if (option == nullptr) {
      line.error = "unknown option '" + std::string(argument) + "'";
      return line;
    }
    std::string value;
    if (option->takes_value) {
      // "--match=" attaches an empty value, which still counts as given and leaves the next
      // argument alone.
      if (attached) {
        value = *attached;
      } else if (i + 1 < argc) {
        // The next argument is consumed whatever it looks like, even "--" or another option.
        value = argv[++i];
      } else {
        line.error = "option '--" + std::string(option->name) + "' needs a value";
        return line;
      }
    } else if (attached) {
      line.error = "option '--" + std::string(option->name) + "' takes no value";
      return line;
    }
    line.options.emplace_back(option->name, std::move(value));
  }
  return line;
}

std::optional<int> AnswerCommonOptions(const CommandLine& line, std::string_view program,
                                       std::string_view usage, std::string_view hint) {
  // The error goes first, so "--help --bogus" exits with 2 although help was already recorded.
  if (!line.error.empty()) {
    Print(stderr, std::string(program) + ": " + line.error + "\n" + std::string(hint));
    return 2;
  }
  if (line.Has("help")) return PrintAnswer(program, usage);
  if (line.Has("version")) {
    return PrintAnswer(program, std::string(program) + " " + std::string(kVersion) + "\n");
  }
  return std::nullopt;
}

}  // namespace travik
