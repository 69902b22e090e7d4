/*
 * Settles what can be decided from the arguments alone: it gives back either an exit code, when an
 * option or a misplaced "-" ends the program at once, or the operands in CP437 for the run to use.
 */
#include "control/travik_command_line.h"

#include <cstdio>

#include "control/travik_usage.h"
#include "platform/process/command_line.h"
#include "platform/process/settings.h"

namespace travik {
namespace {

constexpr OptionSpec kOptions[] = {
    {.name = "help", .letter = 'h'},
    {.name = "version", .letter = 'V'},
};

constexpr std::string_view kHint =
    "användning: travik [--help] [--version] [--] [MODERFIL [DOTTERFIL]]\n";

}  // namespace

bool CaptureFromStandardInput(const std::vector<std::string>& cp437_arguments) {
  return !cp437_arguments.empty() && cp437_arguments[0] == kStandardStreamOperand;
}

std::optional<int> ReadTravikCommandLine(int argc, const char* const* argv,
                                         std::vector<std::string>* cp437_arguments) {
  const CommandLine line = ReadCommandLine(argc, argv, kOptions);
  if (std::optional<int> exit_code = AnswerCommonOptions(line, "travik", TravikUsage(), kHint)) {
    return exit_code;
  }
  // Only the second operand is tested: "-" as the first goes through, for CaptureFromStandardInput
  // to find. On this return *cp437_arguments has not been written.
  if (line.operands.size() >= 2 && line.operands[1] == kStandardStreamOperand) {
    std::fputs("travik: the daughter file cannot be '-': standard output shows the screen\n",
               stderr);
    return 2;
  }
  *cp437_arguments = ArgumentsAsCp437(line.operands);
  return std::nullopt;
}

}  // namespace travik
