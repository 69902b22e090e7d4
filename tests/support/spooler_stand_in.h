// The tests' stand-in for the print spooler's client, lp, first on PATH.
#ifndef TRAVIK_TESTS_SUPPORT_SPOOLER_STAND_IN_H_
#define TRAVIK_TESTS_SUPPORT_SPOOLER_STAND_IN_H_

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/headless.h"
#include "support/program_run.h"

namespace travik {

/// While it lives, a command lp first on PATH runs tests/support/
/// lp_stand_in.sh, which does what Does() names (see the script) and adds
/// what it reads to a file in its own folder. PATH and the script's
/// settings are put back as they were afterwards.
class SpoolerStandIn {
 public:
  explicit SpoolerStandIn(std::string_view behaviour = "accept")
      : old_path_(Get("PATH")),
        old_behaviour_(Get("TRAVIK_TEST_LP")),
        old_spooled_(Get("TRAVIK_TEST_SPOOLED")) {
    const std::string lp = folder_.File("lp");
    std::ofstream(lp) << "#!/bin/sh\nexec sh " << ShellQuoted(Script()) << " \"$@\"\n";
    chmod(lp.c_str(), 0755);
    setenv("PATH", (folder_.path() + ":" + old_path_).c_str(), 1);
    setenv("TRAVIK_TEST_SPOOLED", SpooledPath().c_str(), 1);
    Does(behaviour);
  }
  ~SpoolerStandIn() {
    Put("PATH", old_path_);
    Put("TRAVIK_TEST_LP", old_behaviour_);
    Put("TRAVIK_TEST_SPOOLED", old_spooled_);
  }
  SpoolerStandIn(const SpoolerStandIn&) = delete;
  SpoolerStandIn& operator=(const SpoolerStandIn&) = delete;

  /// What lp does from now on: accept, refuse, refuse-first, fail-at-end,
  /// ... Forgets what it was handed before and that it refused a job.
  void Does(std::string_view behaviour) {
    setenv("TRAVIK_TEST_LP", std::string(behaviour).c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove(SpooledPath(), ignored);
    std::filesystem::remove(SpooledPath() + ".refused", ignored);
  }
  /// Everything the stand-in has read since Does.
  std::string Spooled() const { return folder_.Read("spooled"); }
  /// Whether it has read anything at all.
  bool SpooledAnything() const { return folder_.Exists("spooled"); }

 private:
  static std::string Script() { return (SourceDir() / "tests/support/lp_stand_in.sh").string(); }
  static std::string Get(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : value;
  }
  static void Put(const char* name, const std::string& value) {
    if (value.empty()) {
      unsetenv(name);
    } else {
      setenv(name, value.c_str(), 1);
    }
  }
  std::string SpooledPath() const { return folder_.File("spooled"); }

  TempDir folder_;
  std::string old_path_;
  std::string old_behaviour_;
  std::string old_spooled_;
};

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_SPOOLER_STAND_IN_H_
