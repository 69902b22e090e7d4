// travik's command line: the names of the mother and daughter file, and
// the options --help, --version and "--", answered before any terminal is
// needed.
#ifndef TRAVIK_CONTROL_TRAVIK_COMMAND_LINE_H_
#define TRAVIK_CONTROL_TRAVIK_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process/command_line.h"

namespace travik {

/// True when the command line's arguments (as ReadTravikCommandLine gives
/// them) take the capture from standard input: the mother name is "-"
/// (kStandardStreamOperand). Typed at the prompt, "-" is a file name as
/// any other.
bool CaptureFromStandardInput(const std::vector<std::string>& cp437_arguments);

/// Reads the command line. --help and --version are answered on standard
/// output, a wrong option on standard error, and so is "-" as the daughter
/// name (standard output shows the screen); then the exit code is returned
/// and the program ends. Otherwise the operands, as CP437, go to
/// *cp437_arguments and nothing is returned.
std::optional<int> ReadTravikCommandLine(int argc, const char* const* argv,
                                         std::vector<std::string>* cp437_arguments);

}  // namespace travik

#endif  // TRAVIK_CONTROL_TRAVIK_COMMAND_LINE_H_
