// Output channels that fail when a test wants them to: the daughter file or
// the printer failing at a chosen write or flush, for whole runs and the
// whole-run fuzz target.
#ifndef TRAVIK_TESTS_SUPPORT_FAILING_CHANNEL_H_
#define TRAVIK_TESTS_SUPPORT_FAILING_CHANNEL_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/files.h"
#include "platform/process/termination.h"

namespace travik {

/// Which writes and flushes fail, counted together from 1 over every
/// channel that shares the plan (a printer opened anew after a failure
/// goes on counting): the n-th alone, or every one from the n-th on. n = 0
/// fails none.
class FailurePlan {
 public:
  FailurePlan(std::int64_t n = 0, bool from_then_on = false)
      : n_(n), from_then_on_(from_then_on) {}
  /// Counts one more write or flush; true when it is to fail.
  bool NextFails() {
    ++done_;
    if (n_ <= 0) return false;
    const bool fails = from_then_on_ ? done_ >= n_ : done_ == n_;
    failures_ += fails ? 1 : 0;
    return fails;
  }
  /// How many writes and flushes failed.
  std::int64_t failures() const { return failures_; }

 private:
  std::int64_t n_;
  bool from_then_on_;
  std::int64_t done_ = 0;
  std::int64_t failures_ = 0;
};

/// A channel that hands everything on to another, except where its plan
/// says a write or flush fails: that one throws a FileError naming the
/// channel ("cannot write NAME: Input/output error") and what it was
/// handed goes nowhere, as when a device stops taking bytes.
class FailingChannel final : public OutputChannel {
 public:
  FailingChannel(std::unique_ptr<OutputChannel> inner, FailurePlan& plan, std::string name)
      : inner_(std::move(inner)), plan_(plan), name_(std::move(name)) {}

  void Write(std::string_view bytes) override {
    if (plan_.NextFails()) Fail();
    inner_->Write(bytes);
  }
  void Flush() override {
    if (plan_.NextFails()) Fail();
    inner_->Flush();
  }
  void Close() override { inner_->Close(); }
  void EraseIfStillEmpty() override { inner_->EraseIfStillEmpty(); }

  /// The report of every failure, as the program gives it on stderr.
  static std::string Report(std::string_view name) {
    return "travik: " + Failure(std::string(name)).Message();
  }

 private:
  static FileError Failure(std::string name) {
    return FileError{"write", std::move(name), "Input/output error"};
  }
  [[noreturn]] void Fail() const { throw Failure(name_); }

  std::unique_ptr<OutputChannel> inner_;
  FailurePlan& plan_;
  std::string name_;
};

/// For Platform::wrap_daughter_file: the daughter file fails as plan says,
/// named name in the report.
inline std::function<std::unique_ptr<OutputChannel>(std::unique_ptr<OutputChannel>)>
FailingDaughter(FailurePlan& plan, std::string name) {
  return [&plan, name](std::unique_ptr<OutputChannel> file) -> std::unique_ptr<OutputChannel> {
    return std::make_unique<FailingChannel>(std::move(file), plan, name);
  };
}

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_FAILING_CHANNEL_H_
