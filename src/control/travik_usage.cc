/*
 * Builds the help text by joining hand-written Swedish passages with key lists made from the
 * binding tables, so a changed binding in a listed place changes the text too. For each place, the
 * rows are fetched as a vector, neighbouring rows that do the same are merged, and each merged row
 * is laid out in three columns and wrapped. Every step appends to the one string that TravikUsage
 * returns. Widths are counted in characters, not bytes, because the Swedish letters take two bytes
 * each in UTF-8.
 */
#include "control/travik_usage.h"

#include <span>
#include <string_view>
#include <vector>

#include "screen/key_bindings.h"

namespace travik {

namespace {

// The passages outside the key lists are appended as they stand, so their line breaks are set by
// hand; only key rows go through the wrapping in AddKeyLine.
constexpr std::string_view kBeforeKeys =
    "användning: travik [--] [MODERFIL [DOTTERFIL]]\n"
    "            travik --help | --version\n"
    "\n"
    "Visar inläggen i en loggfil från inloggningar i konferenssystem (moderfilen)\n"
    "ett efter ett på en skärm om 80 x 25 tecken, och kopierar dem du väljer\n"
    "till en fil (dotterfilen) eller till printern. Ett namn som inte ges på\n"
    "kommandoraden efterfrågas på skärmen. Som dotterfil kan PRN anges för att\n"
    "skriva ut kopiorna: PRN/N ger N rader per sida (default 65), /S stopp för\n"
    "pappersbyte vid varje sidslut, t.ex. PRN/62/S. En utskrift som inte går\n"
    "fram avslutar inte programmet: rad 24 visar skrivarens eller\n"
    "utskriftsköns besked, inlägget räknas inte, och nästa utskrift blir ett\n"
    "nytt jobb.\n"
    "\n"
    "Ges - som moderfil på kommandoraden läses loggen från standard in, t.ex.\n"
    "  zcat gammal.log.gz | travik - ut.txt\n"
    "och tangenterna läses då från terminalen (/dev/tty). En fil som heter -\n"
    "nås som ./-. Dotterfilen kan inte vara -: standard ut visar skärmen.\n"
    "\n"
    "En moderfil som inte är en vanlig fil (ett rör, en FIFO, <(...)) läses\n"
    "allteftersom den kommer. Medan läsningen väntar visar Esc de inlägg som\n"
    "kommit hela, och F5 efter det sista läser vidare, t.ex.\n"
    "  tail -f LOGG | travik -\n"
    "Andra tangenter ger en ton medan moderfilen läses.\n";

constexpr std::string_view kLetterNote =
    "Bokstäverna är till för terminaler som tar F1 och F10 för egen del. I\n"
    "fälten där namn, sökord och nummer skrivs är de vanliga bokstäver.\n"
    "När VTE_VERSION är satt visar raderna längst ned och menyn efter sista\n"
    "inlästa inlägget bokstäverna i stället för F1, F5 och F10.\n";

// The exit codes listed last are typed here by hand and must follow the code: 2, for instance, is
// what ReadTravikCommandLine returns for "-" as the daughter file, and what main returns for a
// wrong setting or when no terminal opens.
constexpr std::string_view kAfterKeys =
    "Flaggor:\n"
    "  -h, --help      visa denna text\n"
    "  -V, --version   visa versionen\n"
    "  --              slut på flaggor, för ett namn som börjar med '-'\n"
    "\n"
    "Miljövariabler:\n"
    "  TRAVIK_CHARSET  utf-8: dotterfilen i UTF-8 med LF som radslut;\n"
    "                  cp437 eller osatt: CP437 med CR LF, som i DOS\n"
    "  TRAVIK_MEMORY   byte som inläggen får ta innan moderfilen läses in i\n"
    "                  delar, med K, M eller G (default 64M; högst så mycket\n"
    "                  som processen kan få)\n"
    "  TRAVIK_PRINTER  en fil som tar emot printerutskriften (rå CP437);\n"
    "                  osatt: utskriftskön lp, i UTF-8\n"
    "  VTE_VERSION     satt (terminaler byggda på VTE, som tar F1 och F10):\n"
    "                  q, f och s visas i stället för F1, F5 och F10\n"
    "  NO_COLOR        ej tom: skärmen i svartvitt\n"
    "\n"
    "Slutstatus: 0 vid varje vanligt slut, 1 efter ett filfel eller en utskrift\n"
    "som inte gick fram (en rad på standard fel för varje), 2 för en felaktig\n"
    "flagga eller inställning, för - som dotterfil eller utan terminal, 128 + N\n"
    "efter signal N (SIGTERM, SIGHUP, SIGINT).\n";

/// A key line: two blanks, the keys, the letters, then what they do,
/// wrapped below itself.
constexpr std::size_t kKeysColumns = 16;
constexpr std::size_t kLettersColumns = 12;
// 2 + 16 + 12 = 30 columns stand before the text, which leaves 78 - 30 = 48 columns for it on each
// line. The same number is the indent of the continued lines.
constexpr std::size_t kTextColumn = 2 + kKeysColumns + kLettersColumns;
constexpr std::size_t kLineColumns = 78;

/// The columns a UTF-8 text takes: one a character.
std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  // A UTF-8 continuation byte has the form 10xxxxxx and is not counted, so "ö" (0xC3 0xB6) adds
  // one column: 0xC3 counts and 0xB6 does not.
  for (char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

void PadTo(std::string& line, std::size_t columns) {
  const std::size_t used = Columns(line);
  // At least one blank is added even when the column is already full, so that a long list of keys
  // does not run into the letters. With 18 columns asked for and 18 used, the line becomes 19
  // long.
  line.append(columns > used ? columns - used : 1, ' ');
}

/// One line of keys: what they do, wrapped at word boundaries.
void AddKeyLine(std::string& out, const std::string& keys, const std::string& letters,
                std::string_view help) {
  std::string line = "  " + keys;
  PadTo(line, 2 + kKeysColumns);
  line += letters;
  PadTo(line, kTextColumn);
  std::size_t start = 0;
  while (start < help.size()) {
    std::size_t end = help.find(' ', start);
    if (end == std::string_view::npos) end = help.size();
    const std::string_view word = help.substr(start, end - start);
    // A line of exactly kTextColumn columns holds no word yet, so its first word goes in without a
    // blank or a width test; a word too long for the column therefore gets a line of its own
    // instead of being moved down for ever. After that the blank counts too: at 40 columns a word
    // of 37 still fits (40 + 1 + 37 = 78), while one of 38 starts a new line.
    if (Columns(line) > kTextColumn && Columns(line) + 1 + Columns(word) > kLineColumns) {
      out += line;
      out += '\n';
      line.assign(kTextColumn, ' ');
    } else if (Columns(line) > kTextColumn) {
      line += ' ';
    }
    line += word;
    // Steps over the blank. After the last word, end is help.size(), so start passes the end and
    // the loop stops.
    start = end + 1;
  }
  out += line;
  out += '\n';
}

/// The lines of a table's rows, those of one command and one text
/// together on one line.
void AddKeyLines(std::string& out, const std::vector<Binding>& rows) {
  for (std::size_t i = 0; i < rows.size();) {
    std::string keys = KeyName(rows[i].key);
    std::string letters = rows[i].letter != 0 ? LetterName(rows[i].letter) : std::string();
    std::size_t next = i + 1;
    // Only rows next to each other are merged, so the order of the table decides: a row with the
    // same command further down, after a different one, gets a line of its own.
    for (; next < rows.size() && rows[next].command == rows[i].command &&
           rows[next].help == rows[i].help;
         ++next) {
      keys += ", " + KeyName(rows[next].key);
      if (rows[next].letter == 0) continue;
      // The first rows of a group may have no letter, so the comma waits until there is a letter
      // to separate from.
      if (!letters.empty()) letters += ", ";
      letters += LetterName(rows[next].letter);
    }
    AddKeyLine(out, keys, letters, rows[i].help);
    i = next;
  }
}

std::vector<Binding> RowsOf(KeyPlace place) {
  const std::span<const Binding> rows = BindingsOf(place);
  return std::vector<Binding>(rows.begin(), rows.end());
}

/// The rows of the page wait that the post at rest does not have as they
/// are: a key that does something else, or has a letter there that it
/// has not at rest.
std::vector<Binding> OnlyInPageWait() {
  std::vector<Binding> rows;
  for (const Binding& waiting : BindingsOf(KeyPlace::kPageWait)) {
    bool at_rest = false;
    for (const Binding& resting : BindingsOf(KeyPlace::kPostAtRest)) {
      // The help text is not compared, so a row that differs from the one at rest in its wording
      // alone is left out. A waiting row without a letter matches whatever letter the resting row
      // has.
      at_rest |= resting.key == waiting.key && resting.command == waiting.command &&
                 (waiting.letter == 0 || waiting.letter == resting.letter);
    }
    if (!at_rest) rows.push_back(waiting);
  }
  return rows;
}

}  // namespace

std::string TravikUsage() {
  std::string out(kBeforeKeys);
  // Each passage and each key line ends with its own line break, so a "\n" in front of a heading
  // makes one empty line above it.
  out += "\nTangenter när ett inlägg visas, med bokstaven som gör detsamma:\n";
  AddKeyLines(out, RowsOf(KeyPlace::kPostAtRest));
  out += "Medan ett långt inlägg väntar på nästa sida:\n";
  // This list gives only the differences, so it has to come after the full list for the post at
  // rest.
  AddKeyLines(out, OnlyInPageWait());
  out += "Efter sista inlästa inlägget, när moderfilen läses in i delar:\n";
  AddKeyLines(out, RowsOf(KeyPlace::kBatchEndMenu));
  out += "I sammanfattningen:\n";
  AddKeyLines(out, RowsOf(KeyPlace::kSummary));
  out += kLetterNote;
  out += "\nTangenter i inläggslistan (ett inlägg per rad, * för ett markerat):\n";
  AddKeyLines(out, RowsOf(KeyPlace::kPostList));
  out += '\n';
  out += kAfterKeys;
  return out;
}

}  // namespace travik
