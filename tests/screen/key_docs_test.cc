// README's key tables and the manual page's key lists hold the keys and
// letters of the binding tables, place by place: a key added, dropped or
// given another letter in one of them fails here until the others agree.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "screen/key_bindings.h"
#include "support/program_run.h"

namespace travik {
namespace {

/// Each key named in the documents, with the letters beside it.
using KeyLetters = std::map<std::string, std::set<std::string>>;

/// A place as the documents name it, and the tables it covers: the post
/// view is one place for a reader, at rest and in the page wait alike.
struct DocumentedPlace {
  const char* name;
  std::vector<KeyPlace> places;
};

const DocumentedPlace kDocumentedPlaces[] = {
    {"post view", {KeyPlace::kPostAtRest, KeyPlace::kPageWait}},
    {"post list", {KeyPlace::kPostList}},
    {"end-of-batch menu", {KeyPlace::kBatchEndMenu}},
    {"summary", {KeyPlace::kSummary}},
};

std::string ReadSource(const char* path) {
  std::ifstream in(SourceDir() / path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// The parts of a list separated by ", ", each trimmed.
std::vector<std::string> Items(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(", ", start);
    const std::string item = Trimmed(text.substr(start, comma - start));
    if (!item.empty()) items.push_back(item);
    if (comma == std::string::npos) return items;
    start = comma + 2;
  }
}

/// A text without what stands in parentheses: "Space (at rest)" is Space.
std::string WithoutRemarks(const std::string& text) {
  std::string out;
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (depth == 0) out += c;
    if (c == ')' && depth > 0) --depth;
  }
  return out;
}

/// The one name of a key for this comparison, whichever name a document
/// gives it.
std::string Canonical(const std::string& documented) {
  static const std::map<std::string, std::string> kNames = {
      {"→", "Right"},   {"Right", "Right"}, {"←", "Left"},    {"Left", "Left"},
      {"↓", "Down"},    {"Down", "Down"},   {"↑", "Up"},      {"Up", "Up"},
      {"1–9", "1-9"},   {"1\\(en9", "1-9"}, {"Space", " "},
  };
  const auto known = kNames.find(documented);
  return known == kNames.end() ? documented : known->second;
}

std::string Canonical(const BoundKey& key) {
  if (key.scan == 0 && key.first_byte == ' ') return " ";
  static const std::map<std::string, std::string> kSwedish = {
      {"Höger", "Right"}, {"Vänster", "Left"}, {"Ner", "Down"}, {"Upp", "Up"}};
  const std::string name = KeyName(key);
  const auto swedish = kSwedish.find(name);
  return swedish == kSwedish.end() ? name : swedish->second;
}

std::string CanonicalLetter(std::uint8_t letter) {
  return std::string(1, static_cast<char>(letter));
}

/// Keys and letters paired in order, "↓, ↑" with "j, k"; a single list of
/// letters may not stand beside a list of keys of another length.
void AddPairs(const std::vector<std::string>& keys, const std::vector<std::string>& letters,
              KeyLetters& out, const std::string& where) {
  EXPECT_TRUE(letters.empty() || letters.size() == keys.size())
      << where << ": the letters do not pair with the keys";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::set<std::string>& beside = out[Canonical(keys[i])];
    if (i < letters.size()) beside.insert(Canonical(letters[i]));
  }
}

/// README: the table after "<!-- keys: NAME -->", its first two columns.
KeyLetters FromReadme(const std::string& readme, const std::string& place) {
  KeyLetters found;
  const std::vector<std::string> lines = Lines(readme);
  const std::string marker = "<!-- keys: " + place + " -->";
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != marker) ++i;
  EXPECT_LT(i, lines.size()) << "README has no " << marker;
  for (i += 3; i < lines.size() && lines[i].starts_with("|"); ++i) {
    // "| keys | letters | does |": the cells between the bars.
    std::vector<std::string> cells;
    std::size_t start = 1;
    for (int cell = 0; cell < 2; ++cell) {
      const std::size_t bar = lines[i].find(" | ", start);
      cells.push_back(lines[i].substr(start, bar - start + 1));
      start = bar + 2;
    }
    AddPairs(Items(cells[0]), Items(WithoutRemarks(cells[1])), found, lines[i]);
  }
  return found;
}

/// The words of a roff macro line as .B and .BR join them: "Down, Up (j, k)".
std::string Joined(const std::string& macro_line) {
  std::string out;
  std::size_t i = macro_line.find(' ');
  while (i != std::string::npos && i < macro_line.size()) {
    if (macro_line[i] == ' ') {
      ++i;
    } else if (macro_line[i] == '"') {
      const std::size_t end = macro_line.find('"', i + 1);
      out += macro_line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      const std::size_t end = macro_line.find(' ', i);
      out += macro_line.substr(i, end - i);
      i = end;
    }
  }
  return out;
}

/// The manual page: the tags of the .TP items after `.\" keys: NAME`, up to
/// the next paragraph or section.
KeyLetters FromManual(const std::string& manual, const std::string& place) {
  KeyLetters found;
  const std::vector<std::string> lines = Lines(manual);
  const std::string marker = ".\\\" keys: " + place;
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != marker) ++i;
  EXPECT_LT(i, lines.size()) << "the manual page has no " << marker;
  for (++i; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.starts_with(".PP") || line.starts_with(".SS") || line.starts_with(".SH")) break;
    if (!line.starts_with(".TP") || i + 1 == lines.size()) continue;
    const std::string tag = Joined(lines[++i]);
    const std::size_t open = tag.find(" (");
    const std::string keys = tag.substr(0, open);
    std::string letters;
    if (open != std::string::npos) letters = tag.substr(open + 2, tag.rfind(')') - open - 2);
    AddPairs(Items(keys), Items(letters), found, tag);
  }
  return found;
}

KeyLetters FromTables(const std::vector<KeyPlace>& places) {
  KeyLetters found;
  for (KeyPlace place : places) {
    for (const Binding& binding : BindingsOf(place)) {
      std::set<std::string>& beside = found[Canonical(binding.key)];
      if (binding.letter != 0) beside.insert(CanonicalLetter(binding.letter));
    }
  }
  return found;
}

std::string Describe(const KeyLetters& keys) {
  std::string out;
  for (const auto& [key, letters] : keys) {
    out += "[" + key;
    for (const std::string& letter : letters) out += " '" + letter + "'";
    out += "] ";
  }
  return out;
}

TEST(KeyDocsTest, ReadmeAndTheManualPageNameTheKeysAndLettersOfEveryPlace) {
  const std::string readme = ReadSource("README.md");
  const std::string manual = ReadSource("man/travik.1");
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(manual.empty());
  for (const DocumentedPlace& documented : kDocumentedPlaces) {
    const std::string expected = Describe(FromTables(documented.places));
    EXPECT_EQ(expected, Describe(FromReadme(readme, documented.name)))
        << "README, " << documented.name;
    EXPECT_EQ(expected, Describe(FromManual(manual, documented.name)))
        << "man/travik.1, " << documented.name;
  }
}

}  // namespace
}  // namespace travik
