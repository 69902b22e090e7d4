// Every text the screen subsystem shows, as the CP437 bytes it shows.
#ifndef TRAVIK_SCREEN_SCREEN_TEXTS_H_
#define TRAVIK_SCREEN_SCREEN_TEXTS_H_

#include <array>
#include <string_view>

#include "platform/text/cp437.h"

namespace travik::screen_texts {

/// The help screen, one entry per screen row from row 1; an empty entry is a
/// row left blank. Each text is shown from column 6.
inline constexpr std::array<std::string_view, 25> kHelpRows = {
    "                    T R A V I K . E X E"_cp437,
    ""_cp437,
    "Detta program kan kopiera utvalda inlägg i MSG, TCL, FR eller PB"_cp437,
    "från en loggfil (här kallad \"moderfil\") med inlägg från in-"_cp437,
    "loggningar, till en dotterfil, som man själv namnger."_cp437,
    ""_cp437,
    "Som dotterfil kan man ange \"PRN\" om man vill kopiera till"_cp437,
    "printer istället. Man kan lägga till /Radantal (default = 65) och "_cp437,
    "/S för stopp vid sidslut (default = Ej stopp). T.ex: PRN/62/S."_cp437,
    ""_cp437,
    "Annars kan man använda F8 för att få \"hardcopy\" av ett inlägg."_cp437,
    ""_cp437,
    "Till skillnad från editorer och ordbehandlare, känner program-"_cp437,
    "met igen början och slut på ett inlägg, och presenterar"_cp437,
    "inläggen automatiskt ett efter ett. Framåt-  och bakåtblädd-"_cp437,
    "ring av inläggen går MYCKET fort!"_cp437,
    ""_cp437,
    "Programmet är från början avsett för Kavrin-läsare, men kan"_cp437,
    "givetvis användas av alla MSG-, TCL-, FR- och PB-användare."_cp437,
    ""_cp437,
    "Namnen på moder-  och dotterfil kan lämnas som parametrar vid"_cp437,
    "anrop, t.ex:  Travik C:Fil1.txt C:Fil2.txt. Om detta inte görs"_cp437,
    "så efterfrågas namnen."_cp437,
    ""_cp437,
    "TRYCK NÅGON TANGENT! "_cp437,
};

/// The frame rows above and below both key bars (79 characters).
inline constexpr std::string_view kBarTopFrame =
    "╔═════════════╦═════════════╦═════════════╦═══════════════╦═══════════════════╗"_cp437;
inline constexpr std::string_view kBarBottomFrame =
    "╚═════════════╩═════════════╩═════════════╩═══════════════╩═══════════════════╝"_cp437;

/// Row 24 of the status bar: kStatusLineStart, the name of F10 (or its
/// letter), kStatusLineCopy, the name of F1, kStatusLineQuit, the copy
/// count, kStatusLineOf, the post number, kStatusLineEnd.
inline constexpr std::string_view kStatusLineStart = "║ → nästa inl ║ ← föreg inl ║ "_cp437;
inline constexpr std::string_view kStatusLineCopy = " Kopiera ║  "_cp437;
inline constexpr std::string_view kStatusLineQuit = "  Sluta    ║ Kop: "_cp437;
inline constexpr std::string_view kStatusLineOf = " av "_cp437;
inline constexpr std::string_view kStatusLineEnd = " ║"_cp437;

/// Row 24 of the paging bar: kStatusLineStart, the name of F10 (or its
/// letter), kPagingLineEnd.
inline constexpr std::string_view kPagingLineEnd =
    " Kopiera ║↓↑ Radvis matn ║PgDn/Up Sidvis matn║"_cp437;

/// Finding posts: the prompts and messages on row 24, where the double bar
/// stands in the key bar's left border.
inline constexpr std::string_view kSearchPrompt = "║ Sök: "_cp437;
inline constexpr std::string_view kSearchBackPrompt = "║ Sök bakåt: "_cp437;
inline constexpr std::string_view kGoToPrompt = "║ Gå till inlägg nr: "_cp437;
inline constexpr std::string_view kNotFound = "║ Hittades inte: "_cp437;
/// "║ Inlägg nr ", the number, " finns inte bland de inlästa!".
inline constexpr std::string_view kNoSuchPostBefore = "║ Inlägg nr "_cp437;
inline constexpr std::string_view kNoSuchPostAfter = " finns inte bland de inlästa!"_cp437;

/// The post list's key bar, row 24: a cell for each key, then the count's
/// cell: kListMarked, the marked posts, kListOf, the posts in memory. The
/// copy cell is the name of F10 (or its letter) and kListCopy.
inline constexpr std::string_view kListShowCell = "Enter Visa"_cp437;
inline constexpr std::string_view kListMarkCell = "Mellanslag Markera"_cp437;
inline constexpr std::string_view kListCopy = " Kopiera"_cp437;
inline constexpr std::string_view kListBackCell = "Esc Åter"_cp437;
inline constexpr std::string_view kListMarked = " Mark: "_cp437;
inline constexpr std::string_view kListOf = " av "_cp437;
/// While a filter is on, the count's cell begins with kListShown and the
/// posts shown, then a blank.
inline constexpr std::string_view kListShown = " Urval: "_cp437;

/// Marking by text in the post list: the prompt, and the note after it,
/// "║ ", the number of posts newly marked, kMarkedAfter.
inline constexpr std::string_view kMarkPrompt = "║ Markera: "_cp437;
inline constexpr std::string_view kMarkedBefore = "║ "_cp437;
inline constexpr std::string_view kMarkedAfter = " inlägg markerade"_cp437;

/// The prompt of the post list's filter.
inline constexpr std::string_view kFilterPrompt = "║ Visa inlägg med: "_cp437;

/// Below the load's post number while the mother file keeps the load
/// waiting.
inline constexpr std::string_view kWaitingForMother =
    "Väntar på moderfilen ...   Tryck Esc för att se inläggen som kommit hittills!"_cp437;

/// The end-of-batch menu, in the order written; kMenuChoose stays without an
/// end of line, the cursor after it.
inline constexpr std::string_view kMenuReachedLast =
    "Du har nått sista inlästa inlägget."_cp437;
inline constexpr std::string_view kMenuYouCanChoose =
    "     Du kan nu välja mellan att trycka på:"_cp437;
// The first byte is the Left arrow's glyph, written as a character.
inline constexpr std::string_view kMenuLeft =
    "\x1B :  Tillbaka till föregående inlägg."_cp437;
/// The rows of F1 and F5: the key's name (or its letter), then these.
inline constexpr std::string_view kMenuQuit = ":  Avsluta programmet."_cp437;
inline constexpr std::string_view kMenuLoadFirst =
    ":  Läs in nya inlägg från moderfilen!  I så fall rade-"_cp437;
inline constexpr std::string_view kMenuLoadSecond =
    "     ras alla tidigare inlägg från datorns minne, och du"_cp437;
inline constexpr std::string_view kMenuLoadThird =
    "     kan inte längre bläddra tillbaka till dem."_cp437;
inline constexpr std::string_view kMenuChoose = "Välj!  "_cp437;
/// Below the menu when F5 would drop a batch that holds marked posts; l
/// opens the list, where they are copied or unmarked.
inline constexpr std::string_view kMenuMarksRemain =
    "Kopiera eller avmarkera de markerade inläggen först! (l visar listan)"_cp437;

}  // namespace travik::screen_texts

#endif  // TRAVIK_SCREEN_SCREEN_TEXTS_H_
