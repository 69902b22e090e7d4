// Running the built programs (travik, travik-dump) as a shell would, for
// the tests of their command lines and output.
#ifndef TRAVIK_TESTS_SUPPORT_PROGRAM_RUN_H_
#define TRAVIK_TESTS_SUPPORT_PROGRAM_RUN_H_

#include <filesystem>
#include <string>
#include <string_view>

namespace travik {

/// The folder the test binary runs from, where the programs are built.
std::filesystem::path BuildDir();
/// The source tree (TRAVIK_SOURCE_DIR, else the build folder's parent).
std::filesystem::path SourceDir();

/// text in single quotes for the shell.
std::string ShellQuoted(std::string_view text);

struct ProgramRun {
  int status;  // the exit code, or -1 when the program did not exit
  std::string out;
  std::string err;
};

/// Runs a program of the build folder with arguments (already quoted for
/// the shell), after a prefix for the shell such as "TRAVIK_MEMORY=41000"
/// or "cd folder &&", with standard input from a file (/dev/null unless
/// given), so never on a terminal.
ProgramRun RunBuiltProgram(std::string_view program, const std::string& arguments,
                           const std::string& environment = "",
                           const std::string& standard_input = "/dev/null");

/// Whether a program was built beside the tests.
bool HaveProgram(std::string_view program);

/// Runs python3 with a script and arguments; nothing when python3 is
/// missing.
bool HavePython();
ProgramRun RunPython(std::string_view script, const std::string& arguments);

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_PROGRAM_RUN_H_
