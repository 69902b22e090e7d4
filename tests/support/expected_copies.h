// What the F10s and F8s of a whole run had to copy and print, read off the
// screen as each key is handed out, and the check of the daughter file's
// and the printer's bytes against exactly that. For the whole-run fuzz
// target, which knows the capture and the keys and sees the screen before
// every key byte, but not what the program did with them.
#ifndef TRAVIK_TESTS_SUPPORT_EXPECTED_COPIES_H_
#define TRAVIK_TESTS_SUPPORT_EXPECTED_COPIES_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/machine/keyboard.h"
#include "platform/machine/text_screen.h"
#include "platform/text/cp437.h"
#include "support/copied_posts.h"

namespace travik {

/// A post that a copy or a print took, as the screen showed it.
struct ShownPost {
  /// Its number, where the screen shows one (the status bar, a row of the
  /// post list); 0 where it does not.
  std::int64_t number = 0;
  /// Else rows 1 to 22 of a page wait: a window on the post's lines, with
  /// more lines below it. With neither, any post.
  std::vector<std::string> window;

  auto operator<=>(const ShownPost&) const = default;
};

/// One F10 or F8, what it had to copy or print, and how it ended.
struct Job {
  enum class End {
    kWhole,   // every post got there
    kFailed,  // the printer failed, and row 24 said so
    kCut,     // the run ended inside it: a hang-up in the pause for paper, or
              // a daughter file that failed
  };

  bool to_printer = false;  // else to the daughter file
  bool counted = false;     // F10: each post that gets there is a copy
  /// The posts in the order they go out.
  std::vector<ShownPost> posts;
  /// The screen did not show which posts (marked posts off the list's
  /// page): any whole posts, as many as `posts` holds unless that is
  /// empty, then any number.
  bool unknown_posts = false;
  End end = End::kWhole;
  /// For kFailed and kCut: the posts that got there before the one that
  /// failed, where the screen tells; else any number fewer than all.
  std::optional<std::size_t> done;

  auto operator<=>(const Job&) const = default;
};

/// The posts of a capture (in order, see PostsInOrder) that a shown post
/// can be, one of each content.
inline std::vector<std::size_t> Candidates(const ShownPost& shown,
                                           const std::vector<CapturedPost>& posts) {
  std::vector<std::size_t> found;
  if (shown.number > 0) {
    if (static_cast<std::size_t>(shown.number) <= posts.size()) {
      found.push_back(static_cast<std::size_t>(shown.number) - 1);
    }
    return found;
  }
  const auto padded = [](const std::string& line) {
    std::string row = line.substr(0, TextScreen::kColumns);
    row.resize(TextScreen::kColumns, ' ');
    return row;
  };
  std::set<std::vector<std::string>> contents;
  for (std::size_t i = 0; i < posts.size(); ++i) {
    const std::vector<std::string>& lines = posts[i].lines;
    bool fits = shown.window.empty();
    for (std::size_t top = 0; !fits && top + shown.window.size() < lines.size(); ++top) {
      fits = true;
      for (std::size_t row = 0; fits && row < shown.window.size(); ++row) {
        fits = padded(lines[top + row]) == shown.window[row];
      }
    }
    if (fits && contents.insert(lines).second) found.push_back(i);
  }
  return found;
}

/// A post as the printer gets it from a page with lines_on_page lines:
/// each line with its margin, a form feed before a line that would not fit
/// on the page, and the empty line after the post.
struct PrintedPost {
  std::string bytes;
  std::vector<std::size_t> page_breaks;  // where each form feed stands
  std::int64_t lines_on_page = 0;        // afterwards
};

inline PrintedPost PrintPost(const std::vector<std::string>& lines, std::int64_t lines_on_page,
                             std::int64_t page_length) {
  PrintedPost out;
  for (const std::string& line : lines) {
    if (lines_on_page >= page_length) {
      out.page_breaks.push_back(out.bytes.size());
      out.bytes += '\f';
      lines_on_page = 0;
    }
    out.bytes += "   " + line + "\r\n";
    ++lines_on_page;
  }
  out.bytes += "\r\n";
  out.lines_on_page = lines_on_page + 1;
  return out;
}

/// One way the bytes of a daughter file or a printer hold the jobs.
struct JobsReading {
  std::int64_t copies = 0;          // posts of counted jobs that got there
  std::int64_t page_breaks = 0;     // form feeds before a line
  std::int64_t lines_on_page = 0;   // on the printer's last page
  std::int64_t failed_jobs = 0;     // of the printer
  bool final_form_feed = false;     // a form feed alone after everything

  auto operator<=>(const JobsReading&) const = default;
};

/// Every way to read bytes as the jobs, one after another and nothing
/// else: each post whole, as the daughter file's form (page_length none)
/// or printed from the page the one before it left (PrintPost, the first
/// page fresh). A job that failed has its posts before the failed one
/// whole, and of that one any first part, all of it included (the failure
/// may have come at the flush after it); the printer's next job begins a
/// fresh page. A job that was cut is a failed one that nothing follows; on
/// the printer it was cut in the pause for paper, so right after a page
/// break. On the printer one form feed alone may end the bytes. Empty when
/// no such reading exists.
inline std::set<JobsReading> ReadJobs(std::string_view bytes, const std::vector<Job>& jobs,
                                      const std::vector<CapturedPost>& posts,
                                      std::optional<std::int64_t> page_length) {
  // The candidates of every shown post, found once.
  std::vector<std::vector<std::vector<std::size_t>>> choices;
  std::vector<std::size_t> any;
  for (std::size_t i = 0; i < posts.size(); ++i) any.push_back(i);
  for (const Job& job : jobs) {
    std::vector<std::vector<std::size_t>> of_job;
    for (const ShownPost& shown : job.posts) {
      of_job.push_back(job.unknown_posts ? any : Candidates(shown, posts));
    }
    choices.push_back(std::move(of_job));
  }
  const auto render = [&](std::size_t post, std::int64_t lines_on_page) {
    if (!page_length) return PrintedPost{posts[post].copied, {}, 0};
    return PrintPost(posts[post].lines, lines_on_page, *page_length);
  };

  struct State {
    std::size_t job = 0;
    std::size_t post = 0;  // within the job
    std::size_t at = 0;
    JobsReading reading;
    auto operator<=>(const State&) const = default;
  };
  std::set<JobsReading> readings;
  std::set<State> seen;
  std::vector<State> open = {State{}};
  while (!open.empty()) {
    const State state = open.back();
    open.pop_back();
    if (!seen.insert(state).second) continue;
    const std::string_view rest = bytes.substr(state.at);
    if (state.job == jobs.size()) {
      if (rest.empty()) readings.insert(state.reading);
      if (page_length && rest == "\f") {
        JobsReading last = state.reading;
        last.final_form_feed = true;
        readings.insert(last);
      }
      continue;
    }
    const Job& job = jobs[state.job];
    const std::vector<std::vector<std::size_t>>& of_job = choices[state.job];
    const bool any_number = job.unknown_posts && job.posts.empty();
    const bool more = any_number || state.post < job.posts.size();
    // The job is over: whole, on to the next.
    if (job.end == Job::End::kWhole && (!more || any_number)) {
      State next = state;
      ++next.job;
      next.post = 0;
      open.push_back(next);
    }
    if (!more) continue;
    const std::vector<std::size_t>& candidates = any_number ? any : of_job[state.post];
    const bool may_fail_here =
        job.end != Job::End::kWhole && (!job.done || *job.done == state.post);
    const bool may_go_on = job.end == Job::End::kWhole || !job.done || state.post < *job.done;
    for (std::size_t post : candidates) {
      const PrintedPost printed = render(post, state.reading.lines_on_page);
      if (may_go_on && rest.starts_with(printed.bytes)) {
        State next = state;
        ++next.post;
        next.at += printed.bytes.size();
        next.reading.lines_on_page = printed.lines_on_page;
        next.reading.page_breaks += static_cast<std::int64_t>(printed.page_breaks.size());
        next.reading.copies += job.counted ? 1 : 0;
        open.push_back(next);
      }
      if (!may_fail_here) continue;
      // The failed post: any first part of it got there.
      std::size_t common = 0;
      while (common < printed.bytes.size() && common < rest.size() &&
             printed.bytes[common] == rest[common]) {
        ++common;
      }
      for (std::size_t length = 0; length <= common; ++length) {
        State next = state;
        next.at += length;
        next.reading.page_breaks += std::count_if(
            printed.page_breaks.begin(), printed.page_breaks.end(),
            [length](std::size_t at) { return at < length; });
        if (job.end == Job::End::kCut) {
          const bool after_break =
              std::find(printed.page_breaks.begin(), printed.page_breaks.end(), length - 1) !=
              printed.page_breaks.end();
          if (next.at == bytes.size() && (!page_length || (length > 0 && after_break))) {
            readings.insert(next.reading);
          }
          continue;
        }
        ++next.job;
        next.post = 0;
        next.reading.lines_on_page = 0;
        ++next.reading.failed_jobs;
        open.push_back(next);
      }
    }
  }
  return readings;
}

/// Watches the screen as each key byte is handed out and notes every F10
/// (or s) and F8 (or p) that reaches a post: at rest (the post the status
/// bar numbers), in a page wait (the post the text area shows part of) or
/// in the post list (the marked posts, else the cursor's), also when the
/// key was read while a message stood on row 24 and acts once the bar is
/// back. It pairs each 0 with its scan code as the program's key loops do,
/// so that a scan code left pending by a one-byte wait (the press-any-key
/// wait, the pause for paper) acts as no key. A job's end is known at the
/// next key read outside a pause: row 24 then says whether a print
/// failed.
class CopyWatcher {
 public:
  CopyWatcher(const TextScreen& screen, bool daughter_is_printer)
      : screen_(screen), daughter_is_printer_(daughter_is_printer) {}

  /// A key byte is read, with the screen as its reader sees it: the job
  /// before it, if any, is settled unless the read is a pause for paper
  /// inside it. (Handing does this too.)
  void Reading() {
    if (open_job_ && !RowStartsWith(24, kPauseForPaper)) SettleOpenJob();
  }

  /// Before a key byte is handed out, with the screen as its reader sees
  /// it.
  void Handing(std::uint8_t byte) {
    Reading();
    if (scan_next_) {
      scan_next_ = false;
      if (zero_place_ && (byte == kF10 || byte == kF8)) Act(*zero_place_, byte == kF10);
      zero_place_.reset();
      return;
    }
    const std::optional<Place> place = ReadPlace();
    if (byte == 0) {
      scan_next_ = true;
      zero_place_ = place;
    } else if (place && (byte == 's' || byte == 'p')) {
      Act(*place, byte == 's');
    }
  }

  /// After the run: a job that no key read followed ended with the run,
  /// cut when the daughter file failed in it (a copy to the file) or the
  /// run was hung up in its pause for paper (a print), else whole.
  void RunEnded(bool daughter_failed, bool hung_up_in_pause) {
    if (!open_job_) return;
    open_job_ = false;
    Job& job = jobs_.back();
    if ((daughter_failed && !job.to_printer) || (hung_up_in_pause && job.to_printer)) {
      job.end = Job::End::kCut;
      job.done.reset();
    }
  }

  const std::vector<Job>& jobs() const { return jobs_; }
  /// The jobs of one target, in order.
  std::vector<Job> JobsTo(bool printer) const {
    std::vector<Job> out;
    for (const Job& job : jobs_) {
      if (job.to_printer == printer) out.push_back(job);
    }
    return out;
  }
  /// How many times row 24 said that a print failed.
  std::int64_t failure_messages() const { return failure_messages_; }

 private:
  enum class Kind { kPostAtRest, kPageWait, kList };
  struct Place {
    Kind kind;
    std::int64_t post_number = 0;  // at rest
  };
  struct ListRow {
    std::int64_t number;
    bool marked;
    bool cursor;
  };

  static constexpr std::string_view kStatusStart =
      "║ → nästa inl ║ ← föreg inl ║ F10 Kopiera ║  F1  Sluta    ║ Kop: "_cp437;
  static constexpr std::string_view kPagingLine =
      "║ → nästa inl ║ ← föreg inl ║ F10 Kopiera ║↓↑ Radvis matn ║PgDn/Up Sidvis matn║"_cp437;
  static constexpr std::string_view kListBarStart = "║Enter Visa║"_cp437;
  static constexpr std::string_view kListMarked = " Mark: "_cp437;
  static constexpr std::string_view kListFiltered = " Urval: "_cp437;
  static constexpr std::string_view kPauseForPaper =
      "Justera printern och tryck någon tangent!"_cp437;
  static constexpr std::string_view kNotPrinted = "║ Ej utskrivet: "_cp437;
  // The messages that stay on row 24 until the next key, which then acts
  // where the message was shown; and the note after marking by text.
  static constexpr std::string_view kMessages[] = {
      "║ Hittades inte: "_cp437, "║ Inlägg nr "_cp437, kNotPrinted};
  static constexpr std::string_view kMarkedNote = " inlägg markerade"_cp437;

  std::string Row(int row) const { return screen_.RowCharacters(row); }
  bool RowStartsWith(int row, std::string_view text) const {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (screen_.At(row, static_cast<int>(i) + 1).character !=
          static_cast<std::uint8_t>(text[i])) {
        return false;
      }
    }
    return true;
  }
  // A number of decimal digits at the start of text, after blanks; how
  // many characters it took in *used.
  static std::optional<std::int64_t> LeadingNumber(std::string_view text, std::size_t* used) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t first = i;
    std::int64_t n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - first < 12) {
      n = n * 10 + (text[i] - '0');
      ++i;
    }
    if (i == first) return std::nullopt;
    *used = i;
    return n;
  }

  // Where the key read now acts, as row 24 tells; nothing for a place
  // where F10 and F8 copy or print nothing.
  std::optional<Place> ReadPlace() {
    if (!RowStartsWith(24, std::string_view(kStatusStart).substr(0, 1))) return std::nullopt;
    const std::string row = Row(24);
    if (row.starts_with(kStatusStart)) {
      std::size_t used = 0;
      const std::optional<std::int64_t> post =
          LeadingNumber(std::string_view(row).substr(kStatusStart.size() + 8), &used);
      if (post) last_ = Place{Kind::kPostAtRest, *post};
      return last_;
    }
    if (row.starts_with(kPagingLine)) return last_ = Place{Kind::kPageWait};
    if (row.starts_with(kListBarStart) && row.find(kListMarked) != std::string::npos) {
      list_filtered_ = row.find(kListFiltered) != std::string::npos;
      return last_ = Place{Kind::kList};
    }
    for (std::string_view message : kMessages) {
      if (row.starts_with(message)) return last_;
    }
    std::size_t used = 0;
    if (row.starts_with("║ "_cp437) && LeadingNumber(std::string_view(row).substr(2), &used) &&
        std::string_view(row).substr(2 + used).starts_with(kMarkedNote)) {
      return last_;
    }
    return std::nullopt;
  }

  std::vector<std::string> Window() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= 22; ++row) rows.push_back(Row(row));
    return rows;
  }

  std::vector<ListRow> ListRows() const {
    std::vector<ListRow> rows;
    const std::uint8_t plain = screen_.At(23, 1).colour;
    for (int row = 1; row <= 22; ++row) {
      const std::string text = Row(row);
      std::size_t used = 0;
      const std::optional<std::int64_t> number = LeadingNumber(text, &used);
      if (!number) continue;
      rows.push_back(
          ListRow{*number, text[used + 1] == '*', screen_.At(row, 1).colour != plain});
    }
    return rows;
  }

  // The count of marked posts on the list's bar, while row 24 shows it.
  std::optional<std::int64_t> MarkedOnBar() const {
    const std::string row = Row(24);
    const std::size_t at = row.find(kListMarked);
    if (!row.starts_with(kListBarStart) || at == std::string::npos) return std::nullopt;
    std::size_t used = 0;
    return LeadingNumber(std::string_view(row).substr(at + kListMarked.size()), &used);
  }

  static std::vector<std::int64_t> Marked(const std::vector<ListRow>& rows) {
    std::vector<std::int64_t> marked;
    for (const ListRow& row : rows) {
      if (row.marked) marked.push_back(row.number);
    }
    return marked;
  }

  void Act(const Place& place, bool copy) {
    // F8 does nothing while the printer is the daughter.
    if (!copy && daughter_is_printer_) return;
    Job job;
    job.to_printer = daughter_is_printer_ || !copy;
    job.counted = copy;
    list_marks_.reset();
    switch (place.kind) {
      case Kind::kPostAtRest:
        job.posts.push_back(ShownPost{place.post_number, {}});
        break;
      case Kind::kPageWait:
        job.posts.push_back(ShownPost{0, Window()});
        break;
      case Kind::kList:
        ListJob(copy, &job);
        break;
    }
    jobs_.push_back(std::move(job));
    open_job_ = true;
  }

  // F10 in the list takes the marked posts in the list's order, or the
  // cursor's without marks; F8 the cursor's. Without a filter a page with
  // blank rows holds the whole batch (the list fills its page whenever the
  // batch can), so its marks are all there is; under a filter, or on a
  // full page, only the bar's count tells, while it shows: marks on the
  // posts the filter hides are copied too.
  void ListJob(bool copy, Job* job) {
    const std::vector<ListRow> rows = ListRows();
    const std::vector<std::int64_t> marked = Marked(rows);
    std::optional<std::int64_t> count = MarkedOnBar();
    if (!count && rows.size() < 22 && !list_filtered_) {
      count = static_cast<std::int64_t>(marked.size());
    }
    const auto cursor = std::find_if(rows.begin(), rows.end(), [](const ListRow& row) {
      return row.cursor;
    });
    if (!copy || count == 0) {
      // The cursor's post, which the list always shows.
      if (cursor != rows.end()) {
        job->posts.push_back(ShownPost{cursor->number, {}});
      } else {
        job->unknown_posts = true;
        job->posts.resize(1);
      }
      return;
    }
    if (!count) {
      // Marks off the page, or none and the cursor's post: any number.
      job->unknown_posts = true;
      return;
    }
    if (*count == static_cast<std::int64_t>(marked.size())) {
      for (std::int64_t number : marked) job->posts.push_back(ShownPost{number, {}});
      list_marks_ = std::make_pair(rows.front().number, marked);
      return;
    }
    job->unknown_posts = true;
    job->posts.resize(static_cast<std::size_t>(*count));
  }

  // The job before this key read: failed when row 24 says so. How many of
  // the list's marked posts got there before is told by the marks still
  // on the same page.
  void SettleOpenJob() {
    open_job_ = false;
    if (!RowStartsWith(24, kNotPrinted)) return;
    ++failure_messages_;
    Job& job = jobs_.back();
    job.end = Job::End::kFailed;
    job.done = 0;
    if (job.posts.size() <= 1 && !job.unknown_posts) return;
    job.done.reset();
    if (!list_marks_) return;
    const std::vector<ListRow> rows = ListRows();
    const std::vector<std::int64_t> left = Marked(rows);
    const std::vector<std::int64_t>& before = list_marks_->second;
    const auto kept = static_cast<std::ptrdiff_t>(left.size());
    if (rows.empty() || rows.front().number != list_marks_->first || left.size() > before.size() ||
        !std::equal(left.begin(), left.end(), before.end() - kept)) {
      return;
    }
    job.done = before.size() - left.size();
  }

  const TextScreen& screen_;
  bool daughter_is_printer_;
  std::vector<Job> jobs_;
  bool open_job_ = false;
  bool scan_next_ = false;
  std::optional<Place> zero_place_;
  std::optional<Place> last_;
  // Whether the list's bar said last that a filter is on; the filter
  // stays until & or a new batch changes it, and either redraws the bar.
  bool list_filtered_ = false;
  // For the list job last noted: the number on its page's top row, and
  // the marked posts it took, all of them on that page.
  std::optional<std::pair<std::int64_t, std::vector<std::int64_t>>> list_marks_;
  std::int64_t failure_messages_ = 0;
};

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_EXPECTED_COPIES_H_
