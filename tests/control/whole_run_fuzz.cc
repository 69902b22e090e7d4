// Fuzzing whole runs of the program: any capture as the mother file and
// any keys, through the program's own start-up, file selection, browsing,
// finding, copying, printing, reloads in a small memory and the summary,
// on a headless machine, with a printer or a daughter file that fails when
// the settings say. After every run: it ended as the keys and the failures
// let it, with its exit code and reports, and released its store; the
// daughter file is its old content, as the user's answer leaves it, and
// then exactly the posts that each F10 had to copy, read off the screen as
// the key was handed out (the shown post, or the list's marked rows), each
// as the program's own loader and dump write it; the printer has exactly
// the posts of each F10 or F8 that went to it, with its page breaks where
// they belong; the user was told the number of copies made. Any failure
// traps.
//
// The input: five bytes of settings (see ReadSettings), the capture, and
// after the first kKeysMark the keys (see KeyBytes). A capture with stall
// marks comes as a pipe that stalls (see ReadSource).
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "control/program.h"
#include "platform/process/arena.h"
#include "platform/machine/console.h"
#include "platform/text/cp437.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/platform.h"
#include "platform/files/printer.h"
#include "platform/process/termination.h"
#include "platform/machine/text_screen.h"
#include "support/copied_posts.h"
#include "support/expected_copies.h"
#include "support/failing_channel.h"
#include "support/memory_printer.h"
#include "support/row_text.h"
#include "support/stalled_capture.h"

namespace {

using namespace travik;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr std::string_view kKeysMark("\0KEYS\0", 6);

// ---- Settings ---------------------------------------------------------------

enum class Daughter {
  kNew,       // a file that does not exist yet
  kExisting,  // a file with old content: the keys answer J or N
  kPrinter,   // PRN, with the page length and stop of the third byte
  kTyped,     // no names given: the help screen, then both names typed
};

// How the run ends once the input's keys are used up: keys that lead to the
// summary (Esc and F1 by turns, which every place of the program answers
// with a way towards it), and there Enter with N or J to the form-feed
// question, or a hang-up; or a hang-up at once, wherever the run stands.
enum class Ending { kEnterKeepPage, kEnterFormFeed, kHangUpAtSummary, kHangUpAnywhere };

struct Settings {
  Daughter daughter;
  Charset charset;
  std::uint8_t video_mode;
  Ending ending;
  int old_content;           // which old daughter content (kOldContents)
  std::size_t budget;        // bytes of memory for the posts
  std::string printer_name;  // PRN and its options
  std::int64_t page_length;
  bool stop_at_page_end;
  std::size_t read_bytes;  // the reads from the mother file; 0 for the program's own
  ReadAhead::Mode read_ahead;
  // The n-th write or flush fails (0: none), or every one from it on; of
  // the daughter file, when it is a file and the settings choose it, else
  // of the printer.
  std::int64_t failing_write;
  bool failing_from_then_on;
  bool daughter_fails;
};

constexpr std::size_t kSettingsBytes = 5;

// Budgets from one post a batch to the whole capture in one.
constexpr std::size_t kBudgets[] = {std::size_t{64} << 20, 2000, 30000, 40100, 40300, 40600, 41000,
                                    41600, 42500, 44000, 48000, 65536};

// The first byte: bits 0-1 the daughter, bit 2 UTF-8, bit 3 monochrome,
// bits 4-5 the ending, bits 6-7 the old content. The second: the budget.
// The third: bit 7 the stop at page ends; the low bits less 2 the page
// length (-2 to 124), except 127, which leaves PRN without options. The
// fourth: the size of the reads from the mother file: 1 to 15 that many
// bytes, so that lines fall on the reads' edges; 254 the program's own;
// otherwise 17 to 4,080 bytes (0 the largest), so that a run takes few
// reads and little memory; 255 reads ahead in a thread. Reads of a few
// bytes and the thread each make a run cost several times what it costs
// without them, and the reader's own fuzz target and the thread build's
// tests look at both closely. The program's own size (128 KiB) reads any
// input here in one block, as 4,080 bytes do, but its reader's buffers
// cost a run more than all the rest under AddressSanitizer, which maps
// and unmaps them every time: so it is one value in 256, not the one
// that mutations write most. The fifth: bits 0-5 the write or flush that
// fails (0 none, the value most inputs have), bit 6 every one after it
// too, bit 7 the daughter file's rather than the printer's.
Settings ReadSettings(const std::uint8_t* bytes) {
  Settings s;
  s.daughter = static_cast<Daughter>(bytes[0] & 3);
  s.charset = (bytes[0] & 4) != 0 ? Charset::kUtf8 : Charset::kCp437;
  s.video_mode = (bytes[0] & 8) != 0 ? 7 : 3;
  s.ending = static_cast<Ending>((bytes[0] >> 4) & 3);
  s.old_content = bytes[0] >> 6;
  s.budget = kBudgets[bytes[1] % std::size(kBudgets)];
  const int length = bytes[2] & 0x7F;
  s.stop_at_page_end = (bytes[2] & 0x80) != 0;
  if (length == 0x7F) {
    s.printer_name = s.stop_at_page_end ? "PRN/S" : "PRN";
    s.page_length = 65;
  } else {
    s.page_length = length - 2;
    s.printer_name = "PRN/" + std::to_string(s.page_length) + (s.stop_at_page_end ? "/S" : "");
  }
  s.read_bytes = bytes[3] == 0xFE ? 0
                 : bytes[3] == 0  ? std::size_t{4080}
                 : bytes[3] < 16  ? bytes[3]
                                  : std::size_t{bytes[3] - 15u} * 17;
  s.read_ahead = bytes[3] == 0xFF ? ReadAhead::Mode::kThread : ReadAhead::Mode::kInline;
  s.failing_write = bytes[4] & 0x3F;
  s.failing_from_then_on = (bytes[4] & 0x40) != 0;
  s.daughter_fails = (bytes[4] & 0x80) != 0 && s.daughter != Daughter::kPrinter;
  return s;
}

// Old daughter contents: without an end-of-file byte, with one at the end,
// with one among the last 128 bytes, and with one before them.
const std::string kOldContents[] = {
    "Gammal rad\r\n",
    "Gammal rad\r\n\x1A",
    "F\x94re\x1A" "efter\r\n",
    "\x1A" + std::string(200, 'x') + "\r\n",
};

// What appending keeps of an old content: up to the first end-of-file byte
// among its last 128 bytes, or all of it.
std::string KeptForAppend(const std::string& old) {
  const std::size_t tail = old.size() - std::min<std::size_t>(old.size(), 128);
  const std::size_t eof = old.find('\x1A', tail);
  return eof == std::string::npos ? old : old.substr(0, eof);
}

// ---- The capture as a pipe that stalls ----------------------------------------

// Where the capture's writer stalls: this mark, and a byte whose low three
// bits are the number of keys typed while the read waits there.
constexpr std::string_view kStallMark("\0WAIT", 5);

// The capture, the bytes between the stall marks; and where it stalls.
struct Source {
  std::string capture;
  std::vector<StalledCapture::Stall> stalls;
};

Source ReadSource(std::string_view bytes) {
  Source source;
  for (std::size_t mark; (mark = bytes.find(kStallMark)) != std::string_view::npos;) {
    source.capture += bytes.substr(0, mark);
    bytes.remove_prefix(mark + kStallMark.size());
    const int keys = bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]) & 7;
    if (!bytes.empty()) bytes.remove_prefix(1);
    source.stalls.push_back({source.capture.size(), keys});
  }
  source.capture += bytes;
  return source;
}

// ---- Keys -------------------------------------------------------------------

constexpr std::uint8_t kKnownScans[] = {kRight, kLeft, kDown, kUp,  kPgDn, kPgUp,
                                        kHome,  kEnd,  kF1,   kF5,  kF8,   kF10};
// The first sixteen serve the post view and the prompts, the rest the post
// list (l opens it) and the letters beside the function keys.
constexpr std::string_view kKnownBytes = "\r\x1B/?nNJj\b12590eElLTU qspkgGbf47x";
static_assert(kKnownBytes.size() == 32);

// Input bytes as key bytes. Below 0x60 a byte is one of the extended keys
// the program knows, from 0x60 one of the ordinary keys it knows, from 0x80
// the character 0x20 to 0x9D (printable ASCII and the national letters).
// 0xFE and the byte after it are the extended key with that scan code,
// 0xFF and the byte after it that very byte: so every key, every byte and
// any key added to the program later can be reached, while most input
// bytes are keys that do something.
std::string KeyBytes(std::string_view input) {
  std::string keys;
  for (std::size_t i = 0; i < input.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(input[i]);
    if (b < 0x60) {
      keys += ExtendedKey(kKnownScans[b % std::size(kKnownScans)]);
    } else if (b < 0x80) {
      keys += kKnownBytes[b % kKnownBytes.size()];
    } else if (b < 0xFE) {
      keys += static_cast<char>(b - 0x80 + 0x20);
    } else if (i + 1 < input.size()) {
      if (b == 0xFE) keys += '\0';
      keys += input[++i];
    }
  }
  return keys;
}

// ---- What the screen tells ----------------------------------------------------

// The texts the checks look for, as the user reads them.
constexpr std::string_view kStatusStart =
    "║ → nästa inl ║ ← föreg inl ║ F10 Kopiera ║  F1  Sluta    ║ Kop: "_cp437;
constexpr std::string_view kStatusEnd = " ║"_cp437;
constexpr std::string_view kPauseForPaper = "Justera printern och tryck någon tangent!"_cp437;
constexpr std::string_view kCopiesOf = " st inlägg av "_cp437;
constexpr std::string_view kOrEnter = "Annars tryck Enter.";
constexpr std::string_view kFormFeedQuestion = "Skall Form Feed göras på printern? (J)"_cp437;

// Whether a row begins with text; and whether it holds text and blanks
// after it. Read cell by cell: the keyboard asks before every key byte.
bool RowStartsWith(const TextScreen& screen, int row, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (screen.At(row, static_cast<int>(i) + 1).character != static_cast<std::uint8_t>(text[i])) {
      return false;
    }
  }
  return true;
}

bool RowIs(const TextScreen& screen, int row, std::string_view text) {
  if (!RowStartsWith(screen, row, text)) return false;
  for (int column = static_cast<int>(text.size()) + 1; column <= TextScreen::kColumns; ++column) {
    if (screen.At(row, column).character != ' ') return false;
  }
  return true;
}

// A number written in decimal, perhaps after blanks; nothing for anything
// else.
std::optional<std::int64_t> NumberIn(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty() || text.size() > 12) return std::nullopt;
  std::int64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The copy count on the status bar, when row 24 shows it: four places
// for the count and four for the post number. Only the bar's last field is
// read, where no text a user types on row 24 reaches.
std::optional<std::int64_t> StatusBarCount(const TextScreen& screen) {
  constexpr std::string_view kField = "║ Kop: "_cp437;
  constexpr int kFieldColumn = static_cast<int>(kStatusStart.size() - kField.size()) + 1;
  // Most keys are read while row 24 shows no status bar: look at the
  // field's first cell before reading it whole.
  if (screen.At(24, kFieldColumn).character != static_cast<std::uint8_t>(kField[0])) {
    return std::nullopt;
  }
  char cells[TextScreen::kColumns];
  for (int column = kFieldColumn; column <= TextScreen::kColumns; ++column) {
    cells[column - kFieldColumn] = static_cast<char>(screen.At(24, column).character);
  }
  const std::string_view field(cells, TextScreen::kColumns - kFieldColumn + 1);
  const std::string_view rest = field.substr(kField.size());
  if (!field.starts_with(kField) || rest.substr(4, 4) != " av " ||
      rest.substr(12, kStatusEnd.size()) != kStatusEnd) {
    return std::nullopt;
  }
  return NumberIn(rest.substr(0, 4));
}

bool InPauseForPaper(const TextScreen& screen) { return RowIs(screen, 24, kPauseForPaper); }

// The summary on screen: its first line from row 1 on, no key bar, and
// "Annars tryck Enter." on a row of its own; the copy count of its first
// line, and whether the form-feed question follows.
struct Summary {
  std::int64_t copies;
  bool form_feed_question;
};

std::optional<Summary> SummaryShown(const TextScreen& screen) {
  if (!RowIs(screen, 23, "") || !RowIs(screen, 25, "")) return std::nullopt;
  const std::string first = screen.RowCharacters(1);
  const std::size_t of = first.find(kCopiesOf);
  if (of == std::string::npos) return std::nullopt;
  const std::optional<std::int64_t> copies = NumberIn(std::string_view(first).substr(0, of));
  if (!copies) return std::nullopt;
  for (int row = 2; row < 22; ++row) {
    if (RowIs(screen, row, kOrEnter)) {
      return Summary{*copies, RowIs(screen, row + 1, kFormFeedQuestion)};
    }
  }
  return std::nullopt;
}

// ---- The keyboard ---------------------------------------------------------------

// Plays the keys, watching the screen before every byte it hands out (and
// noting with a CopyWatcher what each F10 and F8 must copy or print); then
// ends the run as the settings say.
class FuzzKeyboard final : public Keyboard {
 public:
  FuzzKeyboard(std::string keys, Ending ending, const TextScreen& screen, bool daughter_is_printer)
      : keys_(std::move(keys)), ending_(ending), screen_(screen),
        copies_(screen, daughter_is_printer) {}

  std::uint8_t ReadKeyByte() override {
    Watch();
    copies_.Reading();
    const std::uint8_t byte =
        at_ < keys_.size() ? static_cast<std::uint8_t>(keys_[at_++]) : WayOut();
    copies_.Handing(byte);
    return last_ = byte;
  }

  CopyWatcher& copies() { return copies_; }
  /// Whether the last key read (the one a hang-up ended the run at) was
  /// the pause for paper.
  bool last_read_in_pause() const { return in_pause_; }

  /// The highest copy count a status bar showed, or -1.
  std::int64_t copies_seen() const { return copies_seen_; }
  /// Pauses for paper, counted at the key each waits for.
  std::int64_t pauses() const { return pauses_; }
  /// The byte handed out last, or 0.
  std::uint8_t last() const { return last_; }

 private:
  // The bytes that lead from anywhere to the summary: Esc ends a prompt,
  // F1 opens the summary from a post and from the end-of-batch menu, and a
  // byte taken alone (a press-any-key wait, a pause) is answered by the
  // next.
  static constexpr std::string_view kTowardsSummary{"\x1B\0;", 3};
  // Enough for a pause at every line of the longest post, and a bound for
  // a run that never reaches the summary (the J/N question takes neither).
  static constexpr std::size_t kMostWayOutBytes = 1 << 16;

  void Watch() {
    if (const std::optional<std::int64_t> count = StatusBarCount(screen_)) {
      // The count never goes back.
      Check(*count >= copies_seen_);
      copies_seen_ = *count;
    }
    in_pause_ = InPauseForPaper(screen_);
    if (in_pause_) ++pauses_;
  }

  std::uint8_t WayOut() {
    if (ending_ == Ending::kHangUpAnywhere) throw TerminationRequest{SIGHUP};
    if (const std::optional<Summary> summary = SummaryShown(screen_)) {
      if (ending_ == Ending::kHangUpAtSummary) throw TerminationRequest{SIGHUP};
      if (!summary->form_feed_question) return '\r';
      return ending_ == Ending::kEnterKeepPage ? 'N' : 'J';
    }
    if (way_out_bytes_ == kMostWayOutBytes) throw TerminationRequest{SIGHUP};
    return static_cast<std::uint8_t>(kTowardsSummary[way_out_bytes_++ % kTowardsSummary.size()]);
  }

  std::string keys_;
  std::size_t at_ = 0;
  Ending ending_;
  const TextScreen& screen_;
  std::size_t way_out_bytes_ = 0;
  std::int64_t copies_seen_ = -1;
  std::int64_t pauses_ = 0;
  bool in_pause_ = false;
  std::uint8_t last_ = 0;
  CopyWatcher copies_;
};

// ---- Files ----------------------------------------------------------------------

// Where the run's folder goes: TMPDIR when set, else memory (/dev/shm)
// when the system has it, for a run writes, truncates and removes files
// many times a second, which costs a disk far more than the run itself.
std::filesystem::path FolderBase() {
  std::error_code error;
  if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", error) &&
      access("/dev/shm", W_OK | X_OK) == 0) {
    return "/dev/shm";
  }
  return std::filesystem::temp_directory_path();
}

// A folder of the run's files, made once and removed at exit.
const std::string& Folder() {
  static const std::string folder = [] {
    const std::filesystem::path base = FolderBase();
    for (int n = 0;; ++n) {
      const std::filesystem::path path =
          base / ("TRAVIK-WHOLE-RUN-" + std::to_string(getpid()) + "-" + std::to_string(n));
      if (std::filesystem::create_directory(path)) return path.string();
    }
  }();
  static const bool removed_at_exit = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  }) == 0;
  Check(removed_at_exit);
  return folder;
}

// The names the program is given, in its working folder: names that need
// no search through folders for their spelling, so that a run costs the
// program's work rather than the listing of folders (the name search has a
// fuzz target of its own).
constexpr std::string_view kMotherName = "M.LOG";
constexpr std::string_view kDaughterName = "D.TXT";

// The run's folder as the working folder while it lasts; the one before it
// again afterwards, so that libFuzzer finds its corpus where it left it.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder)
      : before_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    Check(before_ >= 0 && chdir(folder.c_str()) == 0);
  }
  ~WorkingFolder() {
    Check(fchdir(before_) == 0);
    close(before_);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  int before_;
};

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check(out.good());
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Arenas live across runs, so that their pages are reused rather than
// taken anew for every input.
Arena& HeapOf(std::size_t budget) {
  static std::vector<std::unique_ptr<Arena>> arenas(std::size(kBudgets));
  const std::size_t index =
      static_cast<std::size_t>(std::find(std::begin(kBudgets), std::end(kBudgets), budget) -
                               std::begin(kBudgets));
  if (!arenas[index]) arenas[index] = std::make_unique<Arena>(budget);
  return *arenas[index];
}

// ---- The checks -------------------------------------------------------------------

// What the run wrote into the daughter file, after what of the old
// content stays: none of it after J, what appending keeps after N, all of
// it while nothing was written. Every reading the file allows; none when
// it is not what the run may leave.
std::vector<std::string> DaughterWritten(const Settings& s, const std::optional<std::string>& now,
                                         const std::string& old, std::optional<char> answer) {
  // A file of the run's own holds what was written, or is gone: it is
  // removed while it is empty.
  if (s.daughter == Daughter::kNew || s.daughter == Daughter::kTyped) {
    if (!now) return {""};
    if (now->empty()) return {};
    return {*now};
  }
  if (!now) return {};
  std::vector<std::string> written;
  if (*now == old) written.push_back("");
  if (answer) {
    const std::string kept = *answer == 'J' || *answer == 'j' ? std::string() : KeptForAppend(old);
    if (now->starts_with(kept) && now->size() > kept.size()) {
      written.push_back(now->substr(kept.size()));
    }
  }
  return written;
}

// The printer's readings that the end of the run allows: a page begun and
// not full at an ordinary end was offered its form feed, and the last key
// read answered the question; a form feed that was wanted and is missing
// failed, and is the one failed print that row 24 did not show; a pause
// for paper follows every page break when the printer stops at page ends
// (but where a print failed between the two), and none comes otherwise.
std::vector<JobsReading> PrinterEndings(const std::set<JobsReading>& readings,
                                        std::int64_t page_length, bool stop_at_page_end,
                                        const RunResult& result, const TextScreen& screen,
                                        FuzzKeyboard& keyboard) {
  const std::optional<Summary> summary = SummaryShown(screen);
  const bool asked = result.ordinary_end && summary && summary->form_feed_question;
  const bool wanted = asked && keyboard.last() != 'N' && keyboard.last() != 'n';
  const auto failed_prints = static_cast<std::int64_t>(result.failed_prints.size());
  std::vector<JobsReading> kept;
  for (const JobsReading& r : readings) {
    const bool page_open = r.lines_on_page > 0 && r.lines_on_page < page_length;
    if (result.ordinary_end && page_open != asked) continue;
    if (r.final_form_feed && !wanted) continue;
    const bool form_feed_failed = wanted && !r.final_form_feed;
    if (failed_prints != keyboard.copies().failure_messages() + (form_feed_failed ? 1 : 0)) {
      continue;
    }
    const std::int64_t pauses = keyboard.pauses();
    if (stop_at_page_end ? pauses > r.page_breaks || r.page_breaks > pauses + r.failed_jobs
                         : pauses != 0) {
      continue;
    }
    kept.push_back(r);
  }
  return kept;
}

// With TRAVIK_FUZZ_EXPLAIN set, how a run went, on stderr: for finding out
// what a failing input does.
void Explain(const Settings& s, const RunResult& result, const TextScreen& screen,
             FuzzKeyboard& keyboard, const std::optional<std::string>& daughter,
             const std::string& printed, const std::set<std::int64_t>& copies) {
  static const bool wanted = std::getenv("TRAVIK_FUZZ_EXPLAIN") != nullptr;
  if (!wanted) return;
  std::fprintf(stderr, "daughter kind %d, budget %zu, reads of %zu, %s, exit %d %s\n",
               static_cast<int>(s.daughter), s.budget, s.read_bytes,
               s.daughter == Daughter::kPrinter ? s.printer_name.c_str() : "", result.exit_code,
               result.error.c_str());
  if (s.failing_write > 0) {
    std::fprintf(stderr, "the %s fails at write or flush %lld%s\n",
                 s.daughter_fails ? "daughter file" : "printer",
                 static_cast<long long>(s.failing_write),
                 s.failing_from_then_on ? " and after it" : "");
  }
  for (const std::string& line : result.failed_prints) std::fprintf(stderr, "%s\n", line.c_str());
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    std::fprintf(stderr, "%2d|%s\n", row, Cp437ToUtf8(RowText(screen, row)).c_str());
  }
  std::fprintf(stderr, "daughter file: %s, %zu printer bytes, %lld pauses, status bar count %lld\n",
               daughter ? std::to_string(daughter->size()).c_str() : "none", printed.size(),
               static_cast<long long>(keyboard.pauses()),
               static_cast<long long>(keyboard.copies_seen()));
  for (const Job& job : keyboard.copies().jobs()) {
    std::fprintf(stderr, "job to the %s, %s, end %d:", job.to_printer ? "printer" : "daughter",
                 job.unknown_posts ? "posts unknown" : "posts",
                 static_cast<int>(job.end));
    for (const ShownPost& post : job.posts) {
      std::fprintf(stderr, " %s", post.number > 0 ? std::to_string(post.number).c_str()
                                                  : post.window.empty() ? "any" : "window");
    }
    std::fprintf(stderr, "\n");
  }
  std::fprintf(stderr, "copies it can hold:");
  for (std::int64_t n : copies) std::fprintf(stderr, " %lld", static_cast<long long>(n));
  std::fprintf(stderr, "\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kSettingsBytes) return 0;
  Settings s = ReadSettings(data);
  const std::string_view rest(reinterpret_cast<const char*>(data) + kSettingsBytes,
                              size - kSettingsBytes);
  const std::size_t mark = rest.find(kKeysMark);
  const Source source = ReadSource(rest.substr(0, mark));
  const std::string_view capture = source.capture;
  std::string keys =
      mark == std::string_view::npos ? std::string() : KeyBytes(rest.substr(mark + kKeysMark.size()));

  const std::string mother = Folder() + "/" + std::string(kMotherName);
  const std::string daughter = Folder() + "/" + std::string(kDaughterName);
  WriteFile(mother, capture);
  const std::string& old = kOldContents[s.old_content];
  std::filesystem::remove(daughter);
  if (s.daughter == Daughter::kExisting) WriteFile(daughter, old);

  // The program is given the names within its working folder.
  std::vector<std::string> arguments;
  if (s.daughter == Daughter::kTyped) {
    keys = " " + std::string(kMotherName) + "\r" + std::string(kDaughterName) + "\r" + keys;
  } else {
    arguments = {std::string(kMotherName),
                 s.daughter == Daughter::kPrinter ? s.printer_name : std::string(kDaughterName)};
  }
  // With names given, the first J or N of the keys answers the question
  // about an old daughter file.
  std::optional<char> answer;
  if (const std::size_t at = keys.find_first_of("JNjn"); at != std::string::npos) {
    answer = keys[at];
  }
  // Without one the question waits for ever, whatever else comes.
  if (s.daughter == Daughter::kExisting && !answer) s.ending = Ending::kHangUpAnywhere;

  TextScreen screen;
  Console console(screen);
  const bool daughter_is_printer = s.daughter == Daughter::kPrinter;
  FuzzKeyboard keyboard(std::move(keys), s.ending, screen, daughter_is_printer);
  Arena& heap = HeapOf(s.budget);
  Check(heap.used() == 0);
  std::string printed;
  FailurePlan printer_plan(s.daughter_fails ? 0 : s.failing_write, s.failing_from_then_on);
  FailurePlan daughter_plan(s.daughter_fails ? s.failing_write : 0, s.failing_from_then_on);
  Platform platform{screen,
                    console,
                    keyboard,
                    heap,
                    [&printed, &printer_plan]() -> std::unique_ptr<OutputChannel> {
                      return std::make_unique<FailingChannel>(
                          std::make_unique<MemoryPrinter>(&printed), printer_plan, "PRN");
                    },
                    arguments,
                    s.video_mode,
                    s.charset,
                    s.read_bytes,
                    s.read_ahead};
  // The keys typed while the pipe stalls are the input's, in turn with the
  // others.
  if (!source.stalls.empty()) {
    platform.watch_capture = [&](std::unique_ptr<InputFile> file) {
      return std::make_unique<StalledCapture>(std::move(file), source.stalls, keyboard);
    };
  }
  platform.wrap_daughter_file = FailingDaughter(daughter_plan, std::string(kDaughterName));
  RunResult result;
  {
    const WorkingFolder in_folder(Folder());
    result = RunProgram(platform);
  }

  const std::optional<std::string> now = ReadFile(daughter);
  const bool daughter_failed = !result.error.empty();
  CopyWatcher& watcher = keyboard.copies();
  watcher.RunEnded(daughter_failed,
                   result.exit_code == 128 + SIGHUP && keyboard.last_read_in_pause());
  const std::vector<Job> daughter_jobs = watcher.JobsTo(false);
  const std::vector<Job> printer_jobs = watcher.JobsTo(true);
  // The posts of the capture are what copies are read back as; a run that
  // copied and printed nothing (most runs) has nothing to read back.
  static Arena whole(std::size_t{64} << 20);
  const std::vector<CapturedPost> posts = watcher.jobs().empty()
                                              ? std::vector<CapturedPost>()
                                              : PostsInOrder(capture, whole, s.charset);

  // The copies the daughter file can hold, or the printer when it is the
  // daughter: exactly what the F10s took, the number of them in each
  // reading.
  std::set<std::int64_t> copies;
  std::vector<JobsReading> printer_readings;
  if (daughter_is_printer) {
    printer_readings =
        PrinterEndings(ReadJobs(printed, printer_jobs, posts, s.page_length), s.page_length,
                       s.stop_at_page_end, result, screen, keyboard);
    for (const JobsReading& r : printer_readings) copies.insert(r.copies);
  } else {
    for (const std::string& written : DaughterWritten(s, now, old, answer)) {
      for (const JobsReading& r : ReadJobs(written, daughter_jobs, posts, std::nullopt)) {
        copies.insert(r.copies);
      }
    }
    // Hardcopies: pages of 65 lines, no pause.
    printer_readings = PrinterEndings(ReadJobs(printed, printer_jobs, posts, 65), 65, false,
                                      result, screen, keyboard);
  }
  Explain(s, result, screen, keyboard, now, printed, copies);

  // The run ended as a user ends it, as the hang-up that ends the keys, or
  // at the daughter file's failure; whatever ended it, it released its
  // posts.
  Check(heap.used() == 0);
  if (daughter_failed) {
    Check(s.daughter_fails && result.exit_code == 1 &&
          result.error == FailingChannel::Report(kDaughterName));
  } else if (result.ordinary_end) {
    Check(result.exit_code == (result.failed_prints.empty() ? 0 : 1));
  } else {
    Check(result.exit_code == 128 + SIGHUP);
  }
  for (const std::string& line : result.failed_prints) {
    Check(line == FailingChannel::Report("PRN"));
  }
  // What it wrote is exactly what the keys took, where it belongs.
  Check(!daughter_is_printer || !now);
  Check(!printer_readings.empty());
  Check(!copies.empty());
  // The count the user was told last is the number of posts copied.
  if (const std::optional<Summary> summary = SummaryShown(screen)) {
    Check(copies.contains(summary->copies));
  } else {
    Check(*copies.rbegin() >= keyboard.copies_seen());
  }
  return 0;
}
