// make_capture SEED BYTES OUT: writes a made-up capture of about BYTES bytes
// to OUT, the same for the same SEED. It looks like an evening's log-ins to
// Swedish bulletin boards saved by a terminal program: dialling and menus,
// prompts in colour escape sequences, posts of the three header styles with
// their end lines and comment blocks, Swedish letters in 7-bit form, typing
// corrected with backspace, now and then a line too long for the screen
// and a burst of line noise. CP437, CR LF, no Ctrl-Z. Prints the number of
// posts written, which is what a loader should find.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// splitmix64: small, fast and the same everywhere, so a seed always gives
// the same capture.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // Each call moves the state on by one fixed step and returns a mixed copy of it, so a seed of 0
  // works too. An added or removed draw shifts the ones after it and changes the capture for a
  // given seed.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// 0 .. n-1
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
  // Below(100) gives 0 to 99, so Chance(15) holds for 0 to 14. It uses up one draw whatever the
  // answer.
  bool Chance(int percent) { return Below(100) < static_cast<std::size_t>(percent); }
  // The list must not be empty: Below(0) would divide by zero.
  template <typename T>
  const T& Pick(const std::vector<T>& items) { return items[Below(items.size())]; }

 private:
  std::uint64_t state_;
};

const std::vector<std::string_view> kWords = {
    "och", "att", "det", "som", "en", "p}", "{r", "av", "f|r", "med", "till", "den",
    "har", "de", "inte", "om", "ett", "men", "var", "jag", "s}", "fr}n", "vi", "kan",
    "man", "n{r", "}r", "ska", "efter", "ocks}", "bara", "n}gon", "mycket", "under",
    "modem", "basen", "m|tet", "texten", "brevet", "disketten", "programmet", "sysop",
    "nod", "uppkopplingen", "hastighet", "paritet", "filarean", "Amiga", "PC:n",
    "terminalprogrammet", "l|rdag", "kv{llen", "natten", "G|teborg", "Ume}", "Lule}",
    "V{ster}s", "J|nk|ping", "Malm|", "k|per", "s{ljer", "fr}gar", "undrar",
    "tycker", "tror", "vet", "h|rde", "l{ste", "skrev", "ringde", "laddade", "ned",
    "upp", "ny", "gammal", "billig", "dyr", "snabb", "l}ngsam", "tr|g", "trevlig",
    "kr", "MB", "baud", "2400", "9600", "HST", "V.32", "XMODEM", "ZMODEM", "Kermit",
    "shareware", "spel", "demo", "virus", "h}rddisk", "sk{rm", "tangentbord",
    "ljudkort", "skrivare", "kabel", "kontakt", "str|mmen", "f|reningen",
    "medlemsavgiften", "st{mman", "protokollet", "ordf|randen", "kass|ren",
    "v{dret", "semestern", "jobbet", "skolan", "tentan", "kaffe", "bullar",
    "pizza", "bussen", "t}get", "cykeln", "bilen", "h{lsningar", "tack", "hej",
};

const std::vector<std::string_view> kNames = {
    "Kalle Nilsson", "Eva Lind", "Olle Strand", "Per Nyman", "Lena Holm",
    "Anders Berg", "Maria Ek", "Bengt }s", "Sara Dahl", "Johan Sj|berg",
    "Karin \\berg", "Nils Fr{nd", "Anna Bj|rk", "Erik Hed", "Ulla M}nsson",
    "Stefan Ljung", "Birgitta Alm", "Magnus Rydh", "Lisa Kvist", "Tomas Wik",
};

// The doubled backslash is one byte in the output, the 7-bit Ö.
const std::vector<std::string_view> kMeetings = {
    "ALLM[NT", "TEKNIK", "AMIGA", "PC", "K\\P & S[LJ", "DEBATT", "MUSIK",
    "SPEL", "PROGRAMMERING", "F\\RENINGEN", "RESOR", "MAT", "RADIO",
};

const std::vector<std::string_view> kPrompts = {
    "\x1B[1;32mKommando (? f|r hj{lp):\x1B[0m n{sta",
    "\x1B[1;32mKommando (? f|r hj{lp):\x1B[0m l{s",
    "\x1B[1;32mKommando (? f|r hj{lp):\x1B[0m }terse",
    "L{sa n{sta text? (J/n) j",
    "Tryck RETURN f|r att forts{tta",
    "\x1B[0m\x1B[1;33m-- Mer --\x1B[0m",
    "N{sta m|te med ol{sta: TEKNIK",
    "Du har 3 ol{sta texter i m|tet.",
    "\x1B[2J",
    "",
};

// Builds the capture in memory, session by session, and hands it to the file in pieces of about 1
// MiB. Text reaches the buffer through Line, and the three post writers do the counting.
class CaptureWriter {
 public:
  CaptureWriter(std::uint64_t seed, std::FILE* out) : random_(seed), out_(out) {
    buffer_.reserve(kFlushAt + 4096);
  }

  // Writes whole sessions until the target is reached, so the output usually runs past it by part
  // of a session. A target of 0 writes nothing.
  void Write(std::uint64_t target) {
    while (written_ + buffer_.size() < target) Session();
    Flush();
  }

  std::uint64_t posts() const { return posts_; }

 private:
  static constexpr std::size_t kFlushAt = 1 << 20;

  void Line(std::string_view text) {
    buffer_.append(text);
    buffer_.append("\r\n");
    // The check comes after the append, so the buffer can pass kFlushAt by one line; the extra
    // 4096 bytes reserved leave room for it.
    if (buffer_.size() >= kFlushAt) Flush();
  }

  void Flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) {
      std::perror("make_capture: write");
      std::exit(1);
    }
    // Moves the count from the buffer to written_, so the sum that Write compares with its target
    // is the same before and after a flush.
    written_ += buffer_.size();
    buffer_.clear();
  }

  std::string Number(std::size_t n) { return std::to_string(n); }

  // The ranges need no padding and give real dates: years 1990 to 1993, months 01 to 09, days 10
  // to 27.
  std::string Date() {
    return "199" + Number(random_.Below(4)) + "-0" + Number(1 + random_.Below(9)) + "-" +
           Number(10 + random_.Below(18));
  }

  // From 10.10 to 23.59, two digits on both sides.
  std::string Time() {
    return Number(10 + random_.Below(14)) + "." + Number(10 + random_.Below(50));
  }

  // A sentence of Swedish words, with a capital and a full stop.
  std::string Sentence() {
    std::string s;
    // 3 to 14 words, so s[0] below exists.
    const std::size_t words = 3 + random_.Below(12);
    for (std::size_t w = 0; w < words; ++w) {
      if (w > 0) s += ' ';
      s += random_.Pick(kWords);
    }
    // Only a to z are raised; a sentence that starts with { or } keeps its small letter.
    if (s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 32);
    s += random_.Chance(15) ? "?" : ".";
    return s;
  }

  // A paragraph wrapped at a width a terminal user would type at.
  void Paragraph(std::size_t sentences, std::size_t* lines_left) {
    // 55 to 78 columns, short of an 80-column row.
    const std::size_t width = 55 + random_.Below(24);
    std::string line;
    for (std::size_t i = 0; i < sentences && *lines_left > 0; ++i) {
      std::string sentence = Sentence();
      std::size_t start = 0;
      while (start < sentence.size()) {
        std::size_t end = sentence.find(' ', start);
        if (end == std::string::npos) end = sentence.size();
        const std::string_view word(sentence.data() + start, end - start);
        // The 1 is the space before the word. At width 60, a line of 55 takes a word of 4 (60) but
        // wraps before a word of 5 (61).
        if (!line.empty() && line.size() + 1 + word.size() > width) {
          BodyLine(line);
          line.clear();
          // The caller's line budget is spent: the word in hand and the rest of the paragraph are
          // dropped.
          if (--*lines_left == 0) return;
        }
        if (!line.empty()) line += ' ';
        line += word;
        // After the last word this is one past the sentence's size, which ends the loop.
        start = end + 1;
      }
    }
    if (!line.empty() && *lines_left > 0) {
      BodyLine(line);
      --*lines_left;
    }
  }

  // A line of a post as it came over the wire: now and then with a typing
  // error erased by backspace, an 8-bit letter, or a line far too long.
  void BodyLine(std::string line) {
    // The insertion point is from 5 to the last character, so the error falls inside the line. Two
    // wrong characters and two backspaces follow each other there, and a reader that deletes on
    // backspace gets the original text back.
    if (random_.Chance(3) && line.size() > 10) {
      const std::size_t at = 5 + random_.Below(line.size() - 5);
      line.insert(at, "xq\b\b");
    }
    if (random_.Chance(2)) line += " \x84\x94\x86";
    // The right side is built from the old line before it is appended, so a line of 60 becomes 60
    // + 61 + 61 = 182 characters.
    if (random_.Chance(1)) line += " " + line + " " + line;
    Line(line);
  }

  // Writes exactly the given number of lines, blank ones included. With 5, a paragraph of 3 leaves
  // 2, the blank line leaves 1, and the next paragraph is cut to one line. Each paragraph writes
  // at least one, so the loop ends.
  void Body(std::size_t lines) {
    while (lines > 0) {
      Paragraph(1 + random_.Below(5), &lines);
      if (lines > 0) {
        Line("");
        --lines;
      }
    }
  }

  // Mostly 2 to 23 lines, about a fifth of the time 25 to 74, and now and then 80 to 279.
  std::size_t BodyLength() {
    if (random_.Chance(3)) return 80 + random_.Below(200);
    if (random_.Chance(20)) return 25 + random_.Below(50);
    return 2 + random_.Below(22);
  }

  void Noise() {
    const std::size_t n = random_.Below(4);
    for (std::size_t i = 0; i < n; ++i) Line(random_.Pick(kPrompts));
    if (random_.Chance(1)) {
      // Line noise: random bytes, perhaps a very long run without a CR.
      std::string junk(random_.Below(400), ' ');
      for (char& c : junk) c = static_cast<char>(1 + random_.Below(255));
      for (char& c : junk) {
        // Byte 26 is Ctrl-Z, the DOS end-of-file mark, which a reader could take for the end of
        // the capture.
        if (c == 26) c = '*';
      }
      Line(junk);
    }
  }

  void MsgPost() {
    ++posts_;
    const std::size_t n = 1000 + random_.Below(90000);
    const std::string marker = random_.Chance(15) ? "( Brev " : "( Text ";
    std::string header = marker + Number(n) + " )  " + Date() + "  " + Time() + "  " +
                         std::string(random_.Pick(kNames)) + "  M|te: " +
                         std::string(random_.Pick(kMeetings));
    // Puts a colour reset before the header, so the marker is not at the start of the line.
    if (random_.Chance(10)) header = "\x1B[0m" + header;
    Line(header);
    Line("[rende: " + Sentence());
    Line("");
    Body(BodyLength());
    // The end line repeats the header's marker and number, which ties the two together.
    Line(marker + Number(n) + " )");
  }

  void TclPost() {
    ++posts_;
    const std::size_t n = 100 + random_.Below(9000);
    const std::string marker = random_.Chance(15) ? "(Brev " : "(Text ";
    // The marker already ends in a space, so the header has two before the number and the end line
    // one. The Rader figure is drawn separately from the body's length.
    std::string header = marker + " " + Number(n) + ")  " + Date() + " " + Time() + "  /" +
                         std::string(random_.Pick(kNames)) + "/  Rader: " +
                         Number(random_.Below(90));
    if (random_.Chance(10)) header = " " + header;
    Line(header);
    Line("[rende: " + Sentence());
    Body(BodyLength());
    Line(marker + Number(n) + " slut)");
    const std::size_t comments = random_.Chance(40) ? 1 + random_.Below(4) : 0;
    for (std::size_t i = 0; i < comments; ++i) {
      // Comment numbers lie 1 to 50 above the post's own. These lines follow the end line and are
      // not counted as posts.
      Line("(Kommentar i text " + Number(n + 1 + random_.Below(50)) + " av " +
           std::string(random_.Pick(kNames)) + ")");
    }
  }

  // This style has no end line: whatever Noise or Session writes next follows the body directly.
  void PbPost() {
    ++posts_;
    Line(">>> Anslag " + Number(random_.Below(999)) + "  " + Date() + "  " +
         std::string(random_.Pick(kNames)) + "  " + Sentence());
    Body(1 + random_.Below(12));
  }

  void Session() {
    Line("ATDT 031-" + Number(100000 + random_.Below(899999)));
    Line("CONNECT " + std::string(random_.Chance(50) ? "2400" : "9600/ARQ"));
    Line("\x1B[2J\x1B[1;33mV{lkommen till " + std::string(random_.Pick(kMeetings)) +
         "-basen!\x1B[0m");
    Line("Ditt namn: " + std::string(random_.Pick(kNames)));
    Line("L|senord: ********");
    Line("Senaste inloggning: " + Date() + " " + Time());
    const std::size_t posts = 5 + random_.Below(60);
    for (std::size_t p = 0; p < posts; ++p) {
      Noise();
      const std::size_t kind = random_.Below(10);
      // Four in ten posts are of the first style, four of the second and two of the third.
      if (kind < 4) {
        MsgPost();
      } else if (kind < 8) {
        TclPost();
      } else {
        PbPost();
      }
    }
    Line("\x1B[1;32mKommando (? f|r hj{lp):\x1B[0m sluta");
    Line("Tack f|r bes|ket! Du var inloggad i " + Number(5 + random_.Below(90)) + " minuter.");
    Line("NO CARRIER");
  }

  Random random_;
  // Borrowed: main opens and closes it.
  std::FILE* out_;
  std::string buffer_;
  std::uint64_t written_ = 0;
  std::uint64_t posts_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_capture SEED BYTES OUT\n");
    return 1;
  }
  const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
  const std::uint64_t bytes = std::strtoull(argv[2], nullptr, 10);
  // Binary mode, so that no system turns the CR LF written by Line into something else.
  std::FILE* out = std::fopen(argv[3], "wb");
  if (out == nullptr) {
    std::perror(argv[3]);
    return 1;
  }
  CaptureWriter writer(seed, out);
  writer.Write(bytes);
  // Closing writes out what stdio still holds, so a full disk may show up only here; the count is
  // printed after it succeeds.
  if (std::fclose(out) != 0) {
    std::perror(argv[3]);
    return 1;
  }
  std::printf("%llu\n", static_cast<unsigned long long>(writer.posts()));
  return 0;
}
