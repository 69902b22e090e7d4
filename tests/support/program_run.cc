/*
 * Composes shell command lines, runs them through std::system and returns the exit code with both
 * output streams. The two public runners only build a command; the helper behind them adds the
 * redirections and collects the output through files in a temporary folder.
 */
#include "support/program_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/headless.h"

namespace travik {

namespace fs = std::filesystem;

fs::path BuildDir() { return fs::canonical("/proc/self/exe").parent_path(); }

fs::path SourceDir() {
  if (const char* dir = std::getenv("TRAVIK_SOURCE_DIR")) return dir;
  return BuildDir().parent_path();
}

std::string ShellQuoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      // A single quote cannot stand inside single quotes, so this closes the string, adds an
      // escaped quote and reopens it: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out.push_back(c);
    }
  }
  return out + "'";
}

namespace {

ProgramRun RunCommand(const std::string& command_line,
                      const std::string& standard_input = "/dev/null") {
  TempDir dir;
  // The redirections bind to the last command of the line, so after "cd folder &&" a relative
  // standard_input is looked up in that folder.
  const std::string command = command_line + " < " + ShellQuoted(standard_input) + " > " +
                              ShellQuoted(dir.File("out")) + " 2> " + ShellQuoted(dir.File("err"));
  const int status = std::system(command.c_str());
  return ProgramRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.Read("out"),
                    dir.Read("err")};
}

}  // namespace

ProgramRun RunBuiltProgram(std::string_view program, const std::string& arguments,
                           const std::string& environment, const std::string& standard_input) {
  return RunCommand(
      environment + " " + ShellQuoted((BuildDir() / program).string()) + " " + arguments,
      standard_input);
}

bool HaveProgram(std::string_view program) { return fs::exists(BuildDir() / program); }

bool HavePython() { return std::system("command -v python3 > /dev/null 2>&1") == 0; }

ProgramRun RunPython(std::string_view script, const std::string& arguments) {
  TempDir dir;
  dir.Write("script.py", script);
  return RunCommand("python3 " + ShellQuoted(dir.File("script.py")) + " " + arguments);
}

}  // namespace travik
