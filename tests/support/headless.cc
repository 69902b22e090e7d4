/*
 * Gives whole-run tests their temporary folder and a machine that works in memory. The machine's
 * constructor hands its screen, console, keyboard and heap to one Platform, along with an opener
 * whose printers write to a string in the machine. Row and Dump read the screen back as UTF-8 for
 * checks and failure messages.
 */
#include "support/headless.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/text/cp437.h"
#include "support/memory_printer.h"
#include "support/row_text.h"

namespace travik {

// mkdtemp replaces the six X's in place, so the pattern must be a writable string, and it is the
// path only after the call succeeds.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "travik-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

// The error_code overload reports a failed removal without throwing, which a destructor must not
// do.
TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void TempDir::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as "", just like an empty one; Exists tells them apart.
std::string TempDir::Read(std::string_view name) const {
  std::ifstream in(File(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::Exists(std::string_view name) const {
  return std::filesystem::exists(File(name));
}

namespace {

std::vector<std::string> ToCp437(const std::vector<std::string>& arguments) {
  std::vector<std::string> out;
  for (const std::string& a : arguments) out.push_back(Utf8ToCp437(a));
  return out;
}

}  // namespace

HeadlessMachine::HeadlessMachine(std::vector<std::string> arguments,
                                 std::string_view keys,
                                 std::size_t memory_bytes,
                                 std::size_t most_reserved)
    : keyboard(keys),
      heap(memory_bytes, most_reserved),
      platform{screen, console, keyboard, heap,
               [this]() -> std::unique_ptr<OutputChannel> {
                 // Counts every opening, while all printers append to the same string, so output
                 // from before and after a reopening runs together.
                 ++printers_opened;
                 return std::make_unique<MemoryPrinter>(&printed);
               },
               ToCp437(arguments), 3} {}

std::string HeadlessMachine::Row(int row) const {
  return Cp437ToUtf8(RowText(screen, row));
}

std::string HeadlessMachine::Dump() const {
  std::ostringstream out;
  for (int r = 1; r <= TextScreen::kRows; ++r) {
    out << (r < 10 ? " " : "") << r << "|" << Row(r) << "\n";
  }
  return out.str();
}

}  // namespace travik
