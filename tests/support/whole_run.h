// Whole runs of the program on a headless machine, and what the tests of
// them share: captures, file names as the program holds them, the bars as
// a user sees them.
#ifndef TRAVIK_TESTS_SUPPORT_WHOLE_RUN_H_
#define TRAVIK_TESTS_SUPPORT_WHOLE_RUN_H_

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "control/program.h"
#include "platform/text/cp437.h"
#include "platform/machine/keyboard.h"
#include "support/headless.h"

namespace travik {

/// A file name as the program holds it: CP437 and upper-cased, as a user
/// would have typed it.
inline std::string ProgramName(std::string_view utf8_path) {
  std::string out = Utf8ToCp437(utf8_path);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

/// Keys that type a text given in UTF-8, as the keyboard hands them on:
/// CP437.
inline std::string Type(std::string_view utf8_text) { return Utf8ToCp437(utf8_text); }

/// Keys that type a name and press Enter.
inline std::string Typed(std::string_view utf8_text) { return Type(utf8_text) + "\r"; }

/// The same keys pressed `times` times over.
inline std::string Repeat(std::string_view keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}

/// A memory budget just above the loader's reserve: every batch holds one
/// post of a small capture.
inline constexpr std::size_t kOnePostPerBatch = 40100;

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

/// Row 24 of the status bar, as UTF-8, for the four-character texts of the
/// copy count and the post number.
inline std::string StatusLine(std::string_view copied, std::string_view post) {
  return "║ → nästa inl ║ ← föreg inl ║ F10 Kopiera ║  F1  Sluta    ║ Kop: " + std::string(copied) +
         " av " + std::string(post) + " ║";
}

/// Row 24 of the paging bar, as UTF-8.
inline const std::string kPagingLine =
    "║ → nästa inl ║ ← föreg inl ║ F10 Kopiera ║↓↑ Radvis matn ║PgDn/Up Sidvis matn║";

/// Rows 23 and 25 of both bars, as UTF-8.
inline const std::string kBarTop =
    "╔═════════════╦═════════════╦═════════════╦═══════════════╦═══════════════════╗";
inline const std::string kBarBottom =
    "╚═════════════╩═════════════╩═════════════╩═══════════════╩═══════════════════╝";

/// The two bytes of each extended key, one after the other.
inline std::string Keys(std::initializer_list<std::uint8_t> scans) {
  std::string keys;
  for (std::uint8_t scan : scans) keys += ExtendedKey(scan);
  return keys;
}

/// A scripted keyboard that lets a test look at the machine before each
/// key byte is read: before_read gets the number of bytes read so far.
class WatchedKeyboard : public Keyboard {
 public:
  explicit WatchedKeyboard(std::string_view script) : script_(script) {}
  std::uint8_t ReadKeyByte() override {
    if (before_read) before_read(script_.consumed());
    return script_.ReadKeyByte();
  }
  void Add(std::string_view bytes) { script_.Add(bytes); }
  std::size_t consumed() const { return script_.consumed(); }
  std::size_t remaining() const { return script_.remaining(); }

  std::function<void(std::size_t)> before_read;

 private:
  ScriptedKeyboard script_;
};

/// A whole run of the program on a headless machine. The names are given
/// in UTF-8, as on a command line.
struct WholeRun {
  WholeRun(std::vector<std::string> names, std::string_view keys,
           std::size_t memory_bytes = 64u << 20,
           std::size_t most_reserved = Arena::kMaxReservation)
      : machine(std::move(names), {}, memory_bytes, most_reserved),
        keyboard(keys),
        platform{machine.screen,   machine.console,
                 keyboard,         machine.heap,
                 machine.platform.open_printer, machine.platform.arguments,
                 machine.platform.video_mode} {}

  RunResult Run() { return RunProgram(platform); }
  std::string Row(int row) const { return machine.Row(row); }
  std::string Dump() const { return machine.Dump(); }

  HeadlessMachine machine;
  WatchedKeyboard keyboard;
  Platform platform;
};

/// Runs each test in a fresh temporary folder, so that the file names of
/// a run are short and relative, as a user would type them.
class InTempFolder : public ::testing::Test {
 protected:
  InTempFolder() : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir.path());
  }
  ~InTempFolder() override { std::filesystem::current_path(before_); }

  TempDir dir;

 private:
  std::filesystem::path before_;
};

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_WHOLE_RUN_H_
