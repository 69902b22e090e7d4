// Every text that start-up, file selection and the end of a run show, as
// the CP437 bytes the console writes.
#ifndef TRAVIK_CONTROL_CONTROL_TEXTS_H_
#define TRAVIK_CONTROL_CONTROL_TEXTS_H_

#include <array>
#include <string_view>

#include "platform/text/cp437.h"

namespace travik::texts {

// The prompts and their answers.
inline constexpr std::string_view kMotherPrompt = "Ange moderfil: "_cp437;
inline constexpr std::string_view kMotherMissing = "Moderfil måste anges!"_cp437;
inline constexpr std::string_view kNotFound = "Hittar inte "_cp437;
inline constexpr std::string_view kMotherEcho = "Moderfil   = "_cp437;
inline constexpr std::string_view kDaughterPrompt = "Ange dotterfil: "_cp437;
inline constexpr std::string_view kDaughterMissing = "Dotterfil måste anges"_cp437;
inline constexpr std::string_view kDaughterIsMother =
    "Dotterfilen får inte vara moderfilen!"_cp437;
inline constexpr std::string_view kOverwriteBefore = "Skall gamla filen "_cp437;
inline constexpr std::string_view kOverwriteAfter = " skrivas över (J/N)? "_cp437;
inline constexpr std::string_view kOpenedForAppend = " öppnas som appendfil!"_cp437;
inline constexpr std::string_view kDaughterEcho = "Dotterfil   = "_cp437;
inline constexpr std::string_view kPageLengthBefore = "Sidlängd = "_cp437;
inline constexpr std::string_view kPageLengthAfter = " rader/sida"_cp437;
inline constexpr std::string_view kStopAtPageEnd = "Stopp görs vid varje sidbyte!"_cp437;

/// The box that explains the daughter name, shown before the first
/// daughter prompt.
inline constexpr std::array<std::string_view, 8> kDaughterBox = {
    "┌─────────────────────────────────────────────────────────┐"_cp437,
    "│ För printerutskrift, skall du som dotterfil ange PRN.   │"_cp437,
    "│ Ev. tillägg /60 betyder 60 rader/sida, t.ex. PRN/60 (de-│"_cp437,
    "│ fault är 65). Ytterligare tillägg /S anger att printern │"_cp437,
    "│ skall stanna för pappersbyte vid sidslut t.ex. PRN/62/S │"_cp437,
    "│                                                         │"_cp437,
    "│ Kopiering till fil: ange (ev. path +) filnamnet!        │"_cp437,
    "└─────────────────────────────────────────────────────────┘"_cp437,
};

// Start-up.
inline constexpr std::string_view kNoPostsBefore = "Filen "_cp437;
inline constexpr std::string_view kNoPostsAfter = " innehöll inga inlägg!!"_cp437;
inline constexpr std::string_view kPressAnyKey = "TRYCK NÅGON TANGENT!"_cp437;

// Copying the marked posts of the post list: after the copy message,
// " (", the copy's place among them, " av ", how many, ")".
inline constexpr std::string_view kCopyProgressBefore = " ("_cp437;
inline constexpr std::string_view kCopyProgressOf = " av "_cp437;
inline constexpr std::string_view kCopyProgressAfter = ")"_cp437;

// A print that failed: on row 24, followed by the printer's or the
// spooler's own words (the report that stderr gets at the end).
inline constexpr std::string_view kNotPrinted = "║ Ej utskrivet: "_cp437;

// The summary at the end of the run. Byte 27 shows as the left arrow and
// names the Left key.
inline constexpr std::string_view kSummaryCopiesOf = " st inlägg av "_cp437;
inline constexpr std::string_view kSummaryCopiedFrom = " kopierade från "_cp437;
inline constexpr std::string_view kSummaryTo = " till "_cp437;
// On a row of its own when marked posts have not been copied: this, then
// how many.
inline constexpr std::string_view kSummaryMarksLeft =
    "Markerade inlägg som inte har kopierats: "_cp437;
inline constexpr std::string_view kSummaryWayBack =
    "Om du vill gå tillbaka till programmet, tryck \x1B !"_cp437;
inline constexpr std::string_view kSummaryEnter = "Annars tryck Enter."_cp437;
inline constexpr std::string_view kFormFeedQuestion =
    "Skall Form Feed göras på printern? (J)  "_cp437;

}  // namespace travik::texts

#endif  // TRAVIK_CONTROL_CONTROL_TEXTS_H_
