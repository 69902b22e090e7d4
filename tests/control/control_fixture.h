// Helpers for the tests of start-up, file selection and the end of a run.
#ifndef TRAVIK_TESTS_CONTROL_CONTROL_FIXTURE_H_
#define TRAVIK_TESTS_CONTROL_CONTROL_FIXTURE_H_

#include <string>
#include <string_view>
#include <vector>

#include "control/program_state.h"
#include "platform/cp437.h"
#include "support/headless.h"

namespace travik {

/// A program state on a headless machine, for driving one operation at a
/// time.
struct StateOnMachine {
  explicit StateOnMachine(std::vector<std::string> arguments = {}, std::string_view keys = {})
      : machine(std::move(arguments), keys), s(machine.platform) {}
  HeadlessMachine machine;
  ProgramState s;
};

/// A file name as the program holds it: CP437 and upper-cased, as a user
/// would have typed it.
inline std::string ProgramName(std::string_view utf8_path) {
  std::string out = Utf8ToCp437(utf8_path);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

/// Keys that type a name and press Enter.
inline std::string Typed(std::string_view utf8_text) {
  return Utf8ToCp437(utf8_text) + "\r";
}

/// A capture of the given posts; each post is its lines, and a line that
/// begins with ">>> " starts a post.
inline std::string Capture(const std::vector<std::vector<std::string>>& posts) {
  std::string out = "Uppkopplad mot basen\r\n";
  for (const auto& post : posts) {
    for (const std::string& line : post) out += Utf8ToCp437(line) + "\r\n";
  }
  return out;
}

/// A post of n lines: its start line ">>> name" and n - 1 numbered lines.
inline std::vector<std::string> Post(std::string_view name, int lines) {
  std::vector<std::string> post{">>> " + std::string(name)};
  for (int i = 2; i <= lines; ++i) post.push_back(std::string(name) + " rad " + std::to_string(i));
  return post;
}

}  // namespace travik

#endif  // TRAVIK_TESTS_CONTROL_CONTROL_FIXTURE_H_
