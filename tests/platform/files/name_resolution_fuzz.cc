// Fuzzing how program file names become host paths, against a small tree
// of files made once in a temporary folder. Any name: nothing breaks, the
// path is UTF-8 and keeps the name's components, each as given or as an
// entry spelled like it but for case, so a relative name never leaves the
// folder it names. A name that spells a file of the tree in any case, with
// "\" or "/" and perhaps a drive letter, resolves to that file. Any
// failure traps.
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/cp437.h"
#include "platform/files/files.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The tree, as CP437 names: files, and folders (ending in "/").
const std::vector<std::string> kTree = {
    "BREV.TXT",
    "m\x94tet.log",                   // mötet.log
    "\x8Frsm\x94te/",                 // Årsmöte/
    "\x8Frsm\x94te/\x8Erende.txt",    // Årsmöte/Ärende.txt
    "\x8Frsm\x94te/sub/",             // Årsmöte/sub/
    "\x8Frsm\x94te/sub/\x90\x9A.dat",  // Årsmöte/sub/ÉÜ.dat
    "Caf\x82/",                       // Café/
    "Caf\x82/\xA4\x91\x87.txt",       // Café/ñæç.txt
    "dup.txt",
    "DUP.TXT",
    "a b.txt",
};

// The case partner of a CP437 byte, or the byte itself.
unsigned char OtherCase(unsigned char b) {
  if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 0x20);
  if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + 0x20);
  static constexpr unsigned char kPairs[][2] = {{0x84, 0x8E}, {0x94, 0x99}, {0x86, 0x8F},
                                                {0x82, 0x90}, {0x81, 0x9A}, {0x91, 0x92},
                                                {0x87, 0x80}, {0xA4, 0xA5}};
  for (const auto& pair : kPairs) {
    if (b == pair[0]) return pair[1];
    if (b == pair[1]) return pair[0];
  }
  return b;
}

// A code point with case folded away, as name matching folds it: ASCII
// letters, and the glyphs of CP437's letter pairs; a letter whose other
// case code page 437 lacks (à/À, ø/Ø) is only itself.
char32_t Fold(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  const int b = travik::UnicodeToCp437(c);
  if (c < 0x80 || b < 0x80) return c;
  const auto byte = static_cast<unsigned char>(b);
  return travik::kCp437Glyphs[std::min(byte, OtherCase(byte))];
}

bool SameButCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (Fold(travik::DecodeUtf8(a, &i)) != Fold(travik::DecodeUtf8(b, &j))) return false;
  }
  return i == a.size() && j == b.size();
}

bool IsUtf8(std::string_view text) {
  return travik::Cp437ToUtf8(travik::Utf8ToCp437(text)) == text;
}

std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

char tree_folder[] = "/tmp/travik-names-XXXXXX";

// Makes the tree in a new temporary folder, which goes when the run ends.
// (The run stays in its own working folder: libFuzzer reads and writes its
// corpus there.)
bool MakeTree() {
  if (mkdtemp(tree_folder) == nullptr) return false;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(tree_folder, ignored);
  });
  for (const std::string& name : kTree) {
    const std::string path = std::string(tree_folder) + "/" + travik::Cp437ToUtf8(name);
    if (path.back() == '/') {
      if (mkdir(path.c_str(), 0700) != 0) return false;
    } else {
      std::ofstream(path) << "x";
    }
  }
  return true;
}

// What the bits of the input say, one at a time (0 once they run out).
class Bits {
 public:
  explicit Bits(std::string_view bytes) : bytes_(bytes) {}
  bool Next() {
    if (at_ / 8 >= bytes_.size()) return false;
    const bool bit = (static_cast<unsigned char>(bytes_[at_ / 8]) >> (at_ % 8)) & 1;
    ++at_;
    return bit;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// A file of the tree spelt as a user might type it, and the path it must
// resolve to.
void CheckFileOfTheTree(std::size_t pick, std::string_view rest) {
  std::vector<std::string> files;
  for (const std::string& name : kTree) {
    if (name.back() != '/') files.push_back(name);
  }
  const std::string& file = files[pick % files.size()];
  Bits bits(rest);
  std::string typed;
  if (bits.Next()) typed = bits.Next() ? "C:" : "c:";
  typed += tree_folder;
  typed += bits.Next() ? '\\' : '/';
  for (const char c : file) {
    if (c == '/') {
      typed += bits.Next() ? '\\' : '/';
      if (bits.Next()) typed += '\\';
    } else {
      const auto b = static_cast<unsigned char>(c);
      typed += static_cast<char>(bits.Next() ? OtherCase(b) : b);
    }
  }
  // Of two files that differ only in case, one spelt exactly is itself;
  // otherwise the first of them in byte order is taken.
  std::string expected = travik::Cp437ToUtf8(file);
  if (expected == "dup.txt" || expected == "DUP.TXT") {
    std::string slashes = travik::Cp437ToUtf8(typed);
    for (char& c : slashes) {
      if (c == '\\') c = '/';
    }
    const std::string last = Components(slashes).back();
    expected = last == "dup.txt" ? "dup.txt" : "DUP.TXT";
  }
  Check(travik::ResolveHostPath(typed) == std::string(tree_folder) + "/" + expected);
}

// Any name, taken in the run's working folder: what the rules allow of
// its path.
void CheckAnyName(std::string_view name) {
  const std::string resolved = travik::ResolveHostPath(name);
  Check(IsUtf8(resolved));
  std::string given = travik::Cp437ToUtf8(name);
  for (char& c : given) {
    if (c == '\\') c = '/';
  }
  // A drive letter is read as none.
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    given.erase(0, 2);
  }
  const std::vector<std::string> wanted = Components(given);
  const std::vector<std::string> got = Components(resolved);
  Check(wanted.size() == got.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) Check(SameButCase(wanted[i], got[i]));
  Check((!given.empty() && given[0] == '/') == (!resolved.empty() && resolved[0] == '/'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool tree = MakeTree();
  Check(tree);
  if (size == 0) return 0;
  // Names the program takes are short; a long one costs a look into a
  // folder per component and tells nothing more.
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1,
                              std::min<std::size_t>(size - 1, 80));
  if (data[0] < 0x80) {
    CheckFileOfTheTree(data[0], rest);
  } else {
    CheckAnyName(rest);
  }
  return 0;
}
