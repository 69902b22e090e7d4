/*
 * Turns the program's arguments into either an exit status or the operands a run works with, and
 * holds the usage text. ReadTravikCommandLine parses against the option table, lets the common
 * options be answered first, then refuses a daughter file named '-', and only after that fills the
 * caller's vector with CP437 strings. CaptureFromStandardInput is meant for that filled vector and
 * tells whether the mother file is standard input. The operands' roles rest on position alone: the
 * first is the mother file, the second the daughter file.
 */
#include "platform/process/travik_command_line.h"

#include <cstdio>

#include "platform/process/command_line.h"
#include "platform/process/settings.h"

namespace travik {
namespace {

// The table holds just these two options; '--' and a lone '-' have no entry here. Letters differ
// by case, so the version is 'V'. A new option also needs a place in kHint and in kTravikUsage, as
// neither text is built from this table.
constexpr OptionSpec kOptions[] = {
    {.name = "help", .letter = 'h'},
    {.name = "version", .letter = 'V'},
};

// The nested brackets carry a rule: a daughter file can be given only after a mother file, since
// operands are told apart by position.
constexpr std::string_view kHint =
    "användning: travik [--help] [--version] [--] [MODERFIL [DOTTERFIL]]\n";

}  // namespace

// The adjacent literals join into one string with nothing between them, so each line needs its own
// \n. Letters such as å take two bytes in UTF-8, so line up the columns by characters, not bytes.
// Figures here repeat values set in code and must change with them: the 64M default is 64u << 20,
// or 67108864 bytes, in Settings, and 128 + N makes SIGTERM (15) end with status 143.
const std::string_view kTravikUsage =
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
    "Andra tangenter ger en ton medan moderfilen läses.\n"
    "\n"
    "Tangenter när ett inlägg visas, med bokstaven som gör detsamma:\n"
    "  Höger, Vänster          nästa, föregående inlägg\n"
    "  Ner, Upp        j, k    radvis matning\n"
    "  PgDn, PgUp      b       nästa sida, tillbaka till inläggets första sida\n"
    "  Mellanslag              nästa sida; nästa inlägg när inlägget visas\n"
    "                          till slutet\n"
    "  Home, End       g, G    första, sista inlägget i minnet\n"
    "  /, ?                    sök framåt, bakåt (ingen skillnad på små och\n"
    "                          stora bokstäver, även å, ä och ö)\n"
    "  n, N                    nästa träff åt samma, åt andra hållet\n"
    "  1-9                     gå till inlägget med det inskrivna numret\n"
    "  F10             s       kopiera inlägget till dotterfilen (eller skriv\n"
    "                          ut det), sedan nästa inlägg\n"
    "  F8              p       hardcopy av inlägget på printern (dotterfil en\n"
    "                          fil)\n"
    "  F5              f       efter sista inlästa inlägget: läs in nästa del\n"
    "                          (när inga inlägg är markerade)\n"
    "  F1              q       sammanfattning: Enter eller q avslutar (q q\n"
    "                          från ett inlägg), Vänster går tillbaka; den\n"
    "                          visar hur många markerade inlägg som inte\n"
    "                          har kopierats\n"
    "  l                       inläggslistan\n"
    "Bokstäverna är till för terminaler som tar F1 och F10 för egen del. I\n"
    "fälten där namn, sökord och nummer skrivs är de vanliga bokstäver.\n"
    "När VTE_VERSION är satt visar raderna längst ned och menyn efter sista\n"
    "inlästa inlägget bokstäverna i stället för F1, F5 och F10.\n"
    "\n"
    "Tangenter i inläggslistan (ett inlägg per rad, * för ett markerat):\n"
    "  Upp, Ner        en rad upp, ner\n"
    "  PgUp, PgDn      22 rader upp, ner\n"
    "  Home, End       första, sista inlägget i minnet\n"
    "  Enter, Höger    visa inlägget under markören\n"
    "  Esc, l          tillbaka till inlägget som visades\n"
    "  Mellanslag      markera inlägget (eller avmarkera det), sedan nästa rad\n"
    "  T               markera alla inlägg med en rad som innehåller en text\n"
    "  U               ta bort alla markeringar\n"
    "  &               visa bara inläggen med en rad som innehåller en text\n"
    "                  (tomt fält: alla inlägg igen)\n"
    "  Tab             ärenderaden (första raden med text efter den första) i\n"
    "                  stället för första raden; Tab igen: tillbaka\n"
    "  F10             kopiera de markerade inläggen i listans ordning (utan\n"
    "                  markering: inlägget under markören, sedan nästa rad)\n"
    "  /, ?, n, N, 1-9 sök, gå till inlägg, som när ett inlägg visas\n"
    "  F8, F1          hardcopy, sammanfattning (Vänster tillbaka till listan)\n"
    "  j, k, g, G      som Ner, Upp, Home, End\n"
    "  s, p, q         som F10, F8, F1\n"
    "\n"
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

// The test for empty comes first because element 0 does not exist when no names were given. The
// whole string must match, so "./-" counts as a file name.
bool CaptureFromStandardInput(const std::vector<std::string>& cp437_arguments) {
  return !cp437_arguments.empty() && cp437_arguments[0] == kStandardStreamOperand;
}

// An empty result means the run goes on and *cp437_arguments has been replaced, not appended to. A
// value is the status to exit with, and the vector is then left as it was.
std::optional<int> ReadTravikCommandLine(int argc, const char* const* argv,
                                         std::vector<std::string>* cp437_arguments) {
  const CommandLine line = ReadCommandLine(argc, argv, kOptions);
  // The condition asks whether there is a status, not whether it is nonzero, so a status of 0 ends
  // the run too. Coming before the operand check, an answered option wins over a '-' given as
  // daughter file.
  if (std::optional<int> exit_code = AnswerCommonOptions(line, "travik", kTravikUsage, kHint)) {
    return exit_code;
  }
  // The size test guards index 1. "travik -" has one operand and passes, while "travik - -" and
  // "travik LOGG -" are both refused.
  if (line.operands.size() >= 2 && line.operands[1] == kStandardStreamOperand) {
    std::fputs("travik: the daughter file cannot be '-': standard output shows the screen\n",
               stderr);
    // The usage text promises status 2 for '-' as daughter file, so the two must stay in step.
    return 2;
  }
  *cp437_arguments = ArgumentsAsCp437(line.operands);
  return std::nullopt;
}

}  // namespace travik
