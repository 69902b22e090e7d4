// travik-dump's command line: which capture, in which form, which posts.
#ifndef TRAVIK_DUMP_DUMP_OPTIONS_H_
#define TRAVIK_DUMP_DUMP_OPTIONS_H_

#include <optional>
#include <string>
#include <string_view>

#include "dump/post_dump.h"

namespace travik {

struct DumpOptions {
  std::string path;  // the capture, a host path used as given; "-" for standard input
  DumpForm form = DumpForm::kDaughter;
  bool count_only = false;           // --count: only the number of posts written
  std::optional<std::string> match;  // --match: the text as CP437
};

/// What travik-dump --help prints.
extern const std::string_view kDumpUsage;

/// Reads the command line. --help and --version are answered on standard
/// output, a wrong command line (an unknown option, options that contradict
/// each other, no capture or two) on standard error; then the exit code is
/// returned. Otherwise *options is filled and nothing is returned.
std::optional<int> ReadDumpCommandLine(int argc, const char* const* argv, DumpOptions* options);

}  // namespace travik

#endif  // TRAVIK_DUMP_DUMP_OPTIONS_H_
