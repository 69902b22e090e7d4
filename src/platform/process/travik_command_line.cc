#include "platform/process/travik_command_line.h"

#include "platform/process/command_line.h"
#include "platform/process/settings.h"

namespace travik {
namespace {

constexpr OptionSpec kOptions[] = {
    {.name = "help", .letter = 'h'},
    {.name = "version", .letter = 'V'},
};

constexpr std::string_view kHint =
    "användning: travik [--help] [--version] [--] [MODERFIL [DOTTERFIL]]\n";

}  // namespace

const std::string_view kTravikUsage =
    "användning: travik [--] [MODERFIL [DOTTERFIL]]\n"
    "            travik --help | --version\n"
    "\n"
    "Visar inläggen i en loggfil från inloggningar i konferenssystem (moderfilen)\n"
    "ett efter ett på en skärm om 80 x 25 tecken, och kopierar dem du väljer\n"
    "till en fil (dotterfilen) eller till printern. Ett namn som inte ges på\n"
    "kommandoraden efterfrågas på skärmen. Som dotterfil kan PRN anges för att\n"
    "skriva ut kopiorna: PRN/N ger N rader per sida (default 65), /S stopp för\n"
    "pappersbyte vid varje sidslut, t.ex. PRN/62/S.\n"
    "\n"
    "Tangenter när ett inlägg visas:\n"
    "  Höger, Vänster  nästa, föregående inlägg\n"
    "  Ner, Upp        radvis matning\n"
    "  PgDn, PgUp      nästa sida, tillbaka till inläggets första sida\n"
    "  Home, End       första, sista inlägget i minnet\n"
    "  /, ?            sök framåt, bakåt (ingen skillnad på små och stora\n"
    "                  bokstäver, även å, ä och ö)\n"
    "  n, N            nästa träff åt samma, åt andra hållet\n"
    "  1-9             gå till inlägget med det inskrivna numret\n"
    "  F10             kopiera inlägget till dotterfilen (eller skriv ut det),\n"
    "                  sedan nästa inlägg\n"
    "  F8              hardcopy av inlägget på printern (dotterfil en fil)\n"
    "  F5              efter sista inlästa inlägget: läs in nästa del (när\n"
    "                  inga inlägg är markerade)\n"
    "  F1              sammanfattning: Enter avslutar, Vänster går tillbaka\n"
    "  l               inläggslistan\n"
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
    "                  delar, med K, M eller G (default 64M)\n"
    "  TRAVIK_PRINTER  en fil som tar emot printerutskriften (rå CP437);\n"
    "                  osatt: utskriftskön lp, i UTF-8\n"
    "  NO_COLOR        ej tom: skärmen i svartvitt\n"
    "\n"
    "Slutstatus: 0 vid varje vanligt slut, 1 efter ett filfel, 2 för en felaktig\n"
    "flagga eller inställning eller utan terminal, 128 + N efter signal N\n"
    "(SIGTERM, SIGHUP).\n";

std::optional<int> ReadTravikCommandLine(int argc, const char* const* argv,
                                         std::vector<std::string>* cp437_arguments) {
  const CommandLine line = ReadCommandLine(argc, argv, kOptions);
  if (std::optional<int> exit_code = AnswerCommonOptions(line, "travik", kTravikUsage, kHint)) {
    return exit_code;
  }
  *cp437_arguments = ArgumentsAsCp437(line.operands);
  return std::nullopt;
}

}  // namespace travik
