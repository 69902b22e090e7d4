// Reading what a run wrote, a daughter file or the printer's bytes, back as
// posts of the capture it was copied from: for the checks of whole runs,
// which know the capture and the keys but not which posts were copied.
#ifndef TRAVIK_TESTS_SUPPORT_COPIED_POSTS_H_
#define TRAVIK_TESTS_SUPPORT_COPIED_POSTS_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "loading/post_loader.h"
#include "loading/post_store.h"
#include "output/daughter_format.h"
#include "platform/process/arena.h"
#include "support/memory_file.h"

namespace travik {

/// One post of a capture: its stored lines, and the bytes a copy of it
/// adds to a daughter file.
struct CapturedPost {
  std::vector<std::string> lines;
  std::string copied;
};

/// The posts of a capture in order, as the program's own loader stores
/// them in one batch (the post numbered n at n - 1; batches number their
/// posts on from one another, and never split one), each with its copy in
/// the daughter file's form in a character set. heap must be large enough
/// to hold the whole capture at once; it is left as it was.
inline std::vector<CapturedPost> PostsInOrder(std::string_view capture, Arena& heap,
                                              Charset charset) {
  const Arena::Mark empty = heap.HeapMark();
  std::vector<CapturedPost> posts;
  {
    PostLoader loader(std::make_unique<MemoryFile>(std::string(capture)), heap, 4096,
                      ReadAhead::Mode::kInline);
    LoadProgress quiet;
    const Batch batch = loader.LoadPosts(0, quiet);
    DaughterFormat format(charset);
    for (std::optional<PostView> start = batch.StoreMark.FirstPost; start; start = start->Next()) {
      CapturedPost post;
      for (const PostLine& line : start->lines()) post.lines.emplace_back(line.text());
      format.WritePost(*start, [&post](std::string_view piece) { post.copied.append(piece); });
      posts.push_back(std::move(post));
    }
  }
  heap.HeapRelease(empty);
  return posts;
}

/// The distinct posts of a capture (see PostsInOrder), in no order that
/// matters.
inline std::vector<CapturedPost> PostsOfCapture(std::string_view capture, Arena& heap,
                                                Charset charset) {
  std::vector<CapturedPost> posts = PostsInOrder(capture, heap, charset);
  std::sort(posts.begin(), posts.end(),
            [](const CapturedPost& a, const CapturedPost& b) { return a.lines < b.lines; });
  posts.erase(std::unique(posts.begin(), posts.end(),
                          [](const CapturedPost& a, const CapturedPost& b) {
                            return a.lines == b.lines;
                          }),
              posts.end());
  return posts;
}

/// Every number of copies that bytes can be read as: one whole copy of a
/// post after another, nothing before, between or after them. Empty when
/// the bytes are no such sequence. (Two readings may count differently
/// when one post's copy is the copies of others one after another.)
inline std::set<std::int64_t> CopiesIn(std::string_view bytes,
                                       const std::vector<CapturedPost>& posts) {
  // The posts by the first line of their copy, up to its first LF.
  const auto first_line = [](std::string_view text) {
    const std::size_t lf = text.find('\n');
    return text.substr(0, lf == std::string_view::npos ? text.size() : lf + 1);
  };
  std::multimap<std::string_view, const CapturedPost*> by_first_line;
  for (const CapturedPost& post : posts) by_first_line.emplace(first_line(post.copied), &post);

  std::set<std::pair<std::size_t, std::int64_t>> seen;
  std::vector<std::pair<std::size_t, std::int64_t>> open = {{0, 0}};
  std::set<std::int64_t> counts;
  while (!open.empty()) {
    const auto [at, copies] = open.back();
    open.pop_back();
    if (!seen.emplace(at, copies).second) continue;
    if (at == bytes.size()) {
      counts.insert(copies);
      continue;
    }
    const std::string_view rest = bytes.substr(at);
    const auto [from, to] = by_first_line.equal_range(first_line(rest));
    for (auto it = from; it != to; ++it) {
      if (rest.starts_with(it->second->copied)) {
        open.emplace_back(at + it->second->copied.size(), copies + 1);
      }
    }
  }
  return counts;
}

/// One way to read the printer's bytes as posts printed with page control.
struct PrintedReading {
  std::int64_t posts = 0;          // whole posts printed
  std::int64_t page_breaks = 0;    // form feeds that began a page before a line
  std::int64_t lines_on_page = 0;  // on the last page
  bool final_form_feed = false;    // one more form feed, alone, at the end
  bool cut_at_page_break = false;  // the last post stops after a page break

  auto operator<=>(const PrintedReading&) const = default;
};

/// Every way to read printer bytes as whole posts printed one after
/// another from a fresh page: each line of a post as three spaces, its
/// text and CR LF, preceded by a form feed when page_length lines are on
/// the page already (which starts a new page), then CR LF, which takes a
/// line of the page without that test. After the last post may come a
/// form feed alone, or a post that stops right after a page break (the
/// run ended in the pause for paper). Empty when no such reading exists.
inline std::vector<PrintedReading> ReadPrinted(std::string_view bytes,
                                               const std::vector<CapturedPost>& posts,
                                               std::int64_t page_length) {
  std::multimap<std::string_view, const CapturedPost*> by_first_line;
  for (const CapturedPost& post : posts) {
    if (!post.lines.empty()) by_first_line.emplace(post.lines.front(), &post);
  }
  struct State {
    std::size_t at;
    PrintedReading reading;
  };
  // Prints a line of a post at the state as the printer would; false when
  // the bytes there differ, or end after the page break before it.
  const auto print_line = [&](std::string_view line, State* state) {
    PrintedReading& reading = state->reading;
    if (reading.lines_on_page >= page_length) {
      if (state->at >= bytes.size() || bytes[state->at] != '\f') return false;
      ++state->at;
      ++reading.page_breaks;
      reading.lines_on_page = 0;
      if (state->at == bytes.size()) {
        reading.cut_at_page_break = true;
        return false;
      }
    }
    const std::string_view rest = bytes.substr(state->at);
    if (!rest.starts_with("   ") || !rest.substr(3).starts_with(line) ||
        !rest.substr(3 + line.size()).starts_with("\r\n")) {
      return false;
    }
    state->at += 3 + line.size() + 2;
    ++reading.lines_on_page;
    return true;
  };

  std::set<std::tuple<std::size_t, std::int64_t, std::int64_t, std::int64_t>> seen;
  std::vector<State> open = {{0, {}}};
  std::set<PrintedReading> readings;
  while (!open.empty()) {
    const State state = open.back();
    open.pop_back();
    const PrintedReading& so_far = state.reading;
    if (!seen.emplace(state.at, so_far.posts, so_far.page_breaks, so_far.lines_on_page).second) {
      continue;
    }
    const std::string_view rest = bytes.substr(state.at);
    if (rest.empty()) readings.insert(so_far);
    if (rest == "\f") {
      if (so_far.lines_on_page > 0 && so_far.lines_on_page < page_length) {
        PrintedReading last = so_far;
        last.final_form_feed = true;
        readings.insert(last);
      }
      // The first line of any post, cut after its page break.
      State cut = state;
      if (!posts.empty() && !print_line(posts.front().lines.front(), &cut) &&
          cut.reading.cut_at_page_break) {
        readings.insert(cut.reading);
      }
    }
    // The candidates: the posts whose first line is the line that follows
    // (after the page break that must come first, if any).
    std::string_view first = rest;
    if (so_far.lines_on_page >= page_length && first.starts_with('\f')) first.remove_prefix(1);
    if (!first.starts_with("   ")) continue;
    first.remove_prefix(3);
    first = first.substr(0, first.find("\r\n"));
    const auto [from, to] = by_first_line.equal_range(first);
    for (auto it = from; it != to; ++it) {
      State next = state;
      bool whole = true;
      for (const std::string& line : it->second->lines) {
        if (!print_line(line, &next)) {
          if (next.reading.cut_at_page_break) readings.insert(next.reading);
          whole = false;
          break;
        }
      }
      if (!whole || !bytes.substr(next.at).starts_with("\r\n")) continue;
      next.at += 2;
      ++next.reading.lines_on_page;
      ++next.reading.posts;
      open.push_back(next);
    }
  }
  return {readings.begin(), readings.end()};
}

}  // namespace travik

#endif  // TRAVIK_TESTS_SUPPORT_COPIED_POSTS_H_
