// A machine without a terminal for whole-run tests: an in-memory screen, a
// scripted keyboard, an arena, a printer caught in a string and a temporary
// folder for the mother and daughter files.
#ifndef TRAVIK_TESTS_SUPPORT_HEADLESS_H_
#define TRAVIK_TESTS_SUPPORT_HEADLESS_H_

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/process/arena.h"
#include "platform/machine/console.h"
#include "platform/machine/platform.h"
#include "platform/machine/text_screen.h"
#include "support/scripted_keyboard.h"

namespace travik {

/// A fresh folder under the system's temporary folder, removed with
/// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  /// path()/name
  std::string File(std::string_view name) const;
  void Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;

 private:
  std::string path_;
};

/// Runs body as an ordinary user and expects it to return "" (else a
/// description of what went wrong). Root may write any file, so under root
/// body runs in a child process that has become the user nobody; the test
/// folder is then opened to everyone.
inline void ExpectAsOrdinaryUser(const TempDir& dir, const std::function<std::string()>& body) {
  if (geteuid() != 0) {
    EXPECT_EQ("", body());
    return;
  }
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  EXPECT_EXIT(
      {
        if (setgid(65534) != 0 || setuid(65534) != 0) {
          std::fputs("cannot become nobody", stderr);
          std::_Exit(2);
        }
        const std::string failure = body();
        std::fputs(failure.c_str(), stderr);
        std::_Exit(failure.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

/// Everything a run needs, without a terminal.
struct HeadlessMachine {
  /// arguments are given in UTF-8 and handed to the program as CP437.
  explicit HeadlessMachine(std::vector<std::string> arguments = {},
                           std::string_view keys = {},
                           std::size_t memory_bytes = 64u << 20,
                           std::size_t most_reserved = Arena::kMaxReservation);
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;

  /// A screen row as UTF-8 glyphs, trailing blanks removed.
  std::string Row(int row) const;
  /// All 25 rows, one per line, for failure messages.
  std::string Dump() const;

  TextScreen screen;
  Console console{screen};
  ScriptedKeyboard keyboard;
  Arena heap;
  std::string printed;  // everything sent to PRN, raw CP437
  int printers_opened = 0;
  Platform platform;
};

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_HEADLESS_H_
