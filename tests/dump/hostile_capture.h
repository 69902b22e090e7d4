// A capture that tries everything a capture can hold, for the tests of
// what writes posts out.
#ifndef TRAVIK_TESTS_DUMP_HOSTILE_CAPTURE_H_
#define TRAVIK_TESTS_DUMP_HOSTILE_CAPTURE_H_

#include <cstddef>
#include <string>
#include <vector>

namespace travik {

// A capture that tries everything a capture can hold: every byte value,
// quotes and backslashes, control bytes, a bare LF inside a line, lines of
// the longest length, headers of every kind, and an end-of-file byte with
// bytes after it. offsets gets where each post's start line begins.
inline std::string HostileCapture(std::vector<std::size_t>* offsets) {
  using namespace std::string_literals;
  std::string all;
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != 0x1A) all.push_back(static_cast<char>(b));
  }
  const std::vector<std::vector<std::string>> posts = {
      {">>> \"citat\" \\ \\\\ \\\" \"\\", all.substr(0, 128), all.substr(128)},
      {"\x1B[1m( Brev 7 )  \"J\xE4mtland\"\x1B[0m med mera h\x84r", "a\nb\n\nc\x08 d\x00" "e"s,
       std::string(300, '"'), std::string(300, '\\')},
      {"(Text  12) Fr\x86n: \"x\"", "(Text 12 slut)", "(Kommentar \\\"\x7F\x80\xFF"},
      {">>> " + all},
  };
  std::string capture = "Uppkopplad \"\\\r\nskr\xE4p\r\n";
  for (const auto& post : posts) {
    offsets->push_back(capture.size());
    for (const std::string& line : post) capture += line + "\r\n";
  }
  return capture + "\x1A>>> efter slutet\r\n";
}

}  // namespace travik

#endif  // TRAVIK_TESTS_DUMP_HOSTILE_CAPTURE_H_
