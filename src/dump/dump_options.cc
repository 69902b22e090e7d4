/*
 * Turns the arguments of travik-dump into a DumpOptions, or into an exit code when the program
 * should end at once. Faults found here are put in the error field of the parsed line, so they are
 * reported through AnswerCommonOptions like those the parser finds. The caller may use the options
 * only when nothing is returned, because a refused --match comes after other fields have been set.
 */
#include "dump/dump_options.h"

#include "platform/process/command_line.h"
#include "platform/text/cp437.h"

namespace travik {
namespace {

constexpr OptionSpec kOptions[] = {
    {.name = "help", .letter = 'h'},
    {.name = "version", .letter = 'V'},
    {.name = "count"},
    {.name = "json"},
    {.name = "utf8"},
    {.name = "match", .takes_value = true},
};

constexpr std::string_view kHint =
    "usage: travik-dump [--count | --json | --utf8] [--match TEXT] [--] MOTHER\n";

// The first thing that makes the options as given meaningless, or empty.
std::string Contradiction(const CommandLine& line) {
  // The tests run in order and the first that applies gives the message: --count --json --utf8 is
  // reported for --json alone. --json with --utf8 is let through.
  if (line.Has("count") && line.Has("json")) {
    return "'--count' writes no posts, so it cannot go with '--json'";
  }
  if (line.Has("count") && line.Has("utf8")) {
    return "'--count' writes no posts, so it cannot go with '--utf8'";
  }
  if (line.Count("match") > 1) return "only one '--match' can be given";
  // These two tests leave exactly one operand, which ReadDumpCommandLine relies on when it takes
  // the front one as the path.
  if (line.operands.empty()) return "no capture given";
  if (line.operands.size() > 1) return "only one capture can be given";
  return {};
}

}  // namespace

const std::string_view kDumpUsage =
    "usage: travik-dump [--count | --json | --utf8] [--match TEXT] [--] MOTHER\n"
    "       travik-dump --help | --version\n"
    "\n"
    "Loads the capture MOTHER (a host path, used as given; - reads standard\n"
    "input, as in zcat old.log.gz | travik-dump -) with travik's loader,\n"
    "batch after batch under TRAVIK_MEMORY, and writes every post to\n"
    "standard output as the daughter file would receive it: each line and\n"
    "CR LF, then one empty line (CR LF), in CP437.\n"
    "\n"
    "  --utf8          write the posts in UTF-8 with LF line ends, every byte\n"
    "                  as the glyph travik shows for it\n"
    "  --json          write JSON Lines: one object a post, with \"number\",\n"
    "                  \"kind\" (MSG, TCL or PB), \"offset\" (the byte offset of\n"
    "                  its first line in MOTHER) and \"lines\" (as --utf8)\n"
    "  --match TEXT    only the posts with a line that holds TEXT, with no\n"
    "                  difference between small and capital letters\n"
    "  --count         print only the number of posts (that match)\n"
    "  -h, --help      show this text\n"
    "  -V, --version   show the version\n"
    "  --              end of options, for a name that begins with '-' (- alone\n"
    "                  is standard input there too; a file named - is ./-)\n"
    "\n"
    "Exit status: 0 when the capture was read, 1 after a file error, 2 for\n"
    "a wrong command line.\n";

std::optional<int> ReadDumpCommandLine(int argc, const char* const* argv, DumpOptions* options) {
  CommandLine line = ReadCommandLine(argc, argv, kOptions);
  // --help and --version answer whatever else is given; a wrong option is
  // reported first.
  if (line.error.empty() && !line.Has("help") && !line.Has("version")) {
    line.error = Contradiction(line);
  }
  if (std::optional<int> exit_code = AnswerCommonOptions(line, "travik-dump", kDumpUsage, kHint)) {
    return exit_code;
  }
  options->path = line.operands.front();
  options->count_only = line.Has("count");
  // --json is tested first and so wins when --utf8 is given as well; its lines are in UTF-8 in any
  // case. With neither option, form keeps the value the caller's struct came with.
  if (line.Has("json")) {
    options->form = DumpForm::kJson;
  } else if (line.Has("utf8")) {
    options->form = DumpForm::kUtf8;
  }
  if (std::optional<std::string> text = line.Value("match")) {
    options->match = Utf8ToCp437(*text);
    // The test comes after the conversion, so it is the CP437 text that must hold something, not
    // the argument as it was typed. The error is set on the same line object and answered by a
    // second call, which supplies the exit code.
    if (options->match->empty()) {
      line.error = "'--match' needs a text of at least one character of code page 437";
      return AnswerCommonOptions(line, "travik-dump", kDumpUsage, kHint);
    }
  }
  return std::nullopt;
}

}  // namespace travik
