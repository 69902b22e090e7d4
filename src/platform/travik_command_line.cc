/*
 * Turns the program's arguments into either an exit code or a list of CP437 operands. The option
 * table drives the parsing, and the parsed line first goes to the handler of the common options
 * together with the usage texts. Only when that handler has no exit code to give are the operands
 * converted and handed to the caller.
 */
#include "platform/travik_command_line.h"

#include "platform/command_line.h"
#include "platform/settings.h"

namespace travik {
namespace {

// Nothing ties this table to the texts below: an option added here must be written into kHint and
// kTravikUsage by hand.
constexpr OptionSpec kOptions[] = {
    {.name = "help", .letter = 'h'},
    {.name = "version", .letter = 'V'},
};

constexpr std::string_view kHint =
    "usage: travik [--help] [--version] [--] [MOTHER [DAUGHTER]]\n";

}  // namespace

// The keys, defaults and exit codes named here are plain text, so a change of behaviour elsewhere
// has to be repeated in it. By its rules PRN/62/S means 62 lines a page with a stop at each page
// end, and an end by SIGTERM (15) gives status 143.
const std::string_view kTravikUsage =
    "usage: travik [--] [MOTHER [DAUGHTER]]\n"
    "       travik --help | --version\n"
    "\n"
    "Shows the posts of a capture of bulletin-board sessions (MOTHER) one by one\n"
    "on an 80 x 25 screen, and copies the ones you choose to a file (DAUGHTER)\n"
    "or to the printer. A name missing from the command line is asked for on\n"
    "screen. DAUGHTER may be PRN, to print the copies: PRN/N prints N lines a\n"
    "page (default 65), /S stops for a paper change at each page end, as in\n"
    "PRN/62/S.\n"
    "\n"
    "Keys while a post is shown:\n"
    "  Right, Left     next, previous post\n"
    "  Down, Up        scroll one line\n"
    "  PgDn, PgUp      next page, back to the post's first page\n"
    "  Home, End       first, last post in memory\n"
    "  /, ?            search forward, backward (no difference between small\n"
    "                  and capital letters, Swedish ones included)\n"
    "  n, N            the next hit in the same, in the other direction\n"
    "  1-9             go to the post with the number typed\n"
    "  F10             copy the post to DAUGHTER (or print it), then the next\n"
    "  F8              print a hardcopy of the post (DAUGHTER a file)\n"
    "  F5              after the last post of a part: load the next part\n"
    "  F1              summary: Enter ends the program, Left goes back\n"
    "\n"
    "Options:\n"
    "  -h, --help      show this text\n"
    "  -V, --version   show the version\n"
    "  --              end of options, for a name that begins with '-'\n"
    "\n"
    "Environment:\n"
    "  TRAVIK_CHARSET  utf-8: DAUGHTER in UTF-8 with LF line ends;\n"
    "                  cp437 or unset: CP437 with CR LF, as on DOS\n"
    "  TRAVIK_MEMORY   bytes the posts may take before the capture is loaded\n"
    "                  in parts, with K, M or G (default 64M)\n"
    "  TRAVIK_PRINTER  a file that receives printer output (raw CP437);\n"
    "                  unset: the spooler lp, in UTF-8\n"
    "  NO_COLOR        not empty: a monochrome screen\n"
    "\n"
    "Exit status: 0 at every ordinary end, 1 after a file error, 2 for a wrong\n"
    "option or setting or without a terminal, 128 + N after signal N (SIGTERM,\n"
    "SIGHUP).\n";

// A returned value means the program should exit with it, and cp437_arguments is then left
// untouched. Without one, the operands have replaced whatever the vector held, so the pointer must
// not be null.
std::optional<int> ReadTravikCommandLine(int argc, const char* const* argv,
                                         std::vector<std::string>* cp437_arguments) {
  const CommandLine line = ReadCommandLine(argc, argv, kOptions);
  // Tests whether a code is present, not its value: exit code 0 also returns here.
  if (std::optional<int> exit_code = AnswerCommonOptions(line, "travik", kTravikUsage, kHint)) {
    return exit_code;
  }
  *cp437_arguments = ArgumentsAsCp437(line.operands);
  return std::nullopt;
}

}  // namespace travik
