#!/usr/bin/env python3
"""Writes KAVRIN.LOG, the sample capture bundled with travik.

The capture is made up: an evening's log-ins to KAVRIN, an invented
Gothenburg bulletin board, as a terminal program would have saved them.
It holds posts of the three header styles, Swedish letters sent in 7-bit
form ("G|teborg" for Göteborg) and a few in CP437, words corrected with
backspace, colour escape sequences, menus and prompts between the posts,
one post longer than a screen and one longer than three screens. Lines
end in CR LF and the file ends with Ctrl-Z, as DOS capture files did.

Run it from anywhere; it writes the file next to itself.
"""

import os

ESC = "\x1b"
BS = "\b"


def memo_lines():
    """A notice board list long enough to need several screens."""
    boards = [
        ("Fyrtornet", "Torslanda", "Fido, tekniska m|ten"),
        ("Sillgrisen", "Hisingen", "Amiga, spel, demos"),
        ("Datak{llaren", "Majorna", "PC, shareware, C och Pascal"),
        ("Kustradion", "Styrs|", "Radio, packet, sj|fart"),
        ("Torget", "Kungsbacka", "Allm{nt, k|p och s{lj"),
        ("Noden", "M|lndal", "Fido, UUCP-post"),
        ("Vindflöjeln", "Kortedala", "Atari ST, musik, MIDI"),
        ("Rapsfältet", "Lerum", "Lantbruk, v{der, hobby"),
        ("Bryggan", "Lysekil", "B}tar, fiske, sj|kort"),
        ("Skafferiet", "Partille", "Matlagning, recept"),
        ("Stenstaden", "Uddevalla", "Allm{nt, debatt"),
        ("Trollhålan", "Trollh{ttan", "Rollspel, fantasy"),
    ]
    lines = [
        "[rende: Nummerlista f|r V{stsverige, mars 1991",
        "",
        "H{r kommer den uppdaterade listan. R{tta mig om n}got {r fel,",
        "s} l{gger jag in det till n{sta m}nad. Alla baser k|r dygnet runt",
        "om inget annat st}r.",
        "",
    ]
    number = 11
    for name, place, _ in boards:
        number = (number * 37 + 19) % 9000 + 1000
        speed = ("2400", "9600 HST", "1200/2400", "14400 V.32b")[number % 4]
        lines.append(f"{name:<13} 031-{number // 100:02d} {number % 100:02d}  {speed:<11} {place}")
    lines.append("")
    lines.append("Inriktning:")
    for name, _, topics in boards:
        lines.append(f"  {name}: {topics}")
    lines.append("")
    lines.append("Baser som har lagt ned sedan f|rra listan:")
    lines.append("")
    for year, name in enumerate(["Gamla Ullevi", "Masthugget", "Rundg}ngen", "Slottsskogen",
                                 "Kvarnen", "Gr|nsakshallen", "Sp}rvagnen", "Feskek|rka"]):
        lines.append(f"  {name:<14} st{{ngde i {['januari', 'februari', 'mars'][year % 3]}")
    lines.append("")
    lines.append("Tider f|r bemannade baser (sysop n}s per chatt):")
    lines.append("")
    for day in ["M}ndag", "Tisdag", "Onsdag", "Torsdag", "Fredag", "L|rdag", "S|ndag"]:
        lines.append(f"  {day:<8} 19.00 - 23.00   Fyrtornet, Torget, Noden")
    lines.append("")
    lines.append("Avgifter: de flesta {r gratis. Datak{llaren tar 50 kr per }r")
    lines.append("f|r full tillg}ng till filarean, Noden tar 100 kr f|r UUCP-post.")
    lines.append("")
    for n in range(1, 21):
        answer = ["besvarad", "obesvarad", "se text 2190", "utg}r"][n % 4]
        lines.append("  %2d. Fr}ga %d fr}n f|rra m|tet: %s" % (n, n, answer))
    lines.append("")
    lines.append("Listan f}r spridas fritt, men ta med hela texten.")
    lines.append("")
    lines.append("/Lena Holm, sysop KAVRIN")
    return lines


def capture():
    out = []
    add = out.append

    # Dialling in.
    add("ATZ")
    add("OK")
    add("ATDT 031-172 45")
    add("CONNECT 2400")
    add("")
    add(f"{ESC}[2J{ESC}[1;33mV{{lkommen till KAVRIN - G|teborgs trevligaste databas!{ESC}[0m")
    add("K|r: KAVRIN 3.1    Nod 2 av 4")
    add("")
    add("Ditt namn: Per Nyman")
    add("L|senord: *********")
    add("Senaste inloggning: 1991-03-13 22.41")
    add("Du har 1 ol{st brev och 6 ol{sta texter.")
    add("")
    add(f"{ESC}[1;32mKommando (? f|r hj{{lp):{ESC}[0m l{BS}{BS}brev")

    # Kind MSG: a letter, header and end line with "( Brev".
    add("( Brev 112 )  1991-03-13  19.42  Fr}n: Anders Berg  Till: Per Nyman")
    add("[rende: M|tet p} l|rdag")
    add("")
    add("Hej Per!")
    add("")
    add("Tack f|r senast. Jag t{nkte h|ra om du kommer p} m|tet p} l|rdag?")
    add("Vi ska g} igenom medlemslistan och best{mma vem som tar hand om")
    add("modempoolen nu n{r Bengt har flyttat till Ume}. Ta g{rna med")
    add("n}gra disketter, jag har lovat att kopiera Fido-listan }t Lena.")
    add("")
    add("H{lsningar")
    add("Anders")
    add("( Brev 112 )")
    add("")
    add(f"{ESC}[1;32mKommando (? f|r hj{{lp):{ESC}[0m m|te allm{{nt")
    add("M|te: ALLM[NT   (4 ol{sta texter)")
    add(f"{ESC}[1;32mKommando (? f|r hj{{lp):{ESC}[0m n{{sta")

    # Kind MSG: texts, one header behind a colour sequence (it is cut).
    add(f"{ESC}[0m( Text 4711 )  1991-03-13  20.05  Kalle Nilsson  M|te: ALLM[NT")
    add("[rende: Gatufest i Haga")
    add("")
    add("Det blir gatufest i Haga den 20 april om v{dret till}ter. Alla som")
    add("vill hj{lpa till med ljudet kan ringa mig eller l{mna en text h{r.")
    add("Vi beh|ver ocks} n}gon som kan baka kanelbullar, g{rna m}nga.")
    add("( Text 4711 )")
    add(f"{ESC}[1;32mKommando (? f|r hj{{lp):{ESC}[0m n{{sta")
    add("( Text 4712 )  1991-03-13  21.17  Eva Lind  M|te: ALLM[NT")
    add("[rende: Sv: Gatufest i Haga")
    add("")
    add("Jag kan baka! Hur m}nga bullar r{knar ni med? Jag har en stor ugn")
    add("men bara tv} pl}tar, s} s{g till i god tid. Mvh Eva")
    add("( Text 4712 )")
    add(f"{ESC}[1;32mKommando (? f|r hj{{lp):{ESC}[0m n{{sta")

    # Longer than a screen: a text of about thirty lines.
    add("( Text 4713 )  1991-03-14  07.55  Olle Strand  M|te: ALLM[NT")
    add("[rende: Initieringsstr{ngar f|r vanliga modem")
    add("")
    add("Eftersom s} m}nga har fr}gat kommer h{r en lista |ver de str{ngar")
    add("som fungerar b{st med v}ra noder. Skriv in dem i terminalprogrammet")
    add("under \"Modeminst{llningar\" eller motsvarande.")
    add("")
    for maker, setting in [("Hayes Smartmodem 2400", "AT&F &C1 &D2 S0=0"),
                           ("US Robotics Courier HST", "AT&F &B1 &H1 &R2 X7"),
                           ("Zoom 2400", "AT&F &C1 &D2 X4"),
                           ("Telia Diamant", "AT&F E1 V1 X4 &C1"),
                           ("Tornado 9600", "AT&F &K3 &Q5 N1"),
                           ("Supra 2400", "AT&F &C1 &D2 S7=60")]:
        add(f"  {maker:<25} {setting}")
    add("")
    add("Om ni f}r skr{p p} sk{rmen efter uppkopplingen {r det n{stan alltid")
    add("fel paritet. KAVRIN k|r 8N1, inget annat. Och st{ng av MNP om ert")
    add("modem tappar b{raren efter n}gra minuter, det har h{nt p} nod 3.")
    add("")
    add("Den som har ett modem som inte st}r med f}r g{rna skriva en")
    add("kommentar med sin str{ng, s} l{gger jag in den i n{sta version.")
    add("Kom ih}g att spara inst{llningarna med AT&W.")
    add("")
    add("Vanliga fel:")
    add("  - NO CARRIER direkt: fel hastighet i terminalprogrammet")
    add("  - bara skr{ptecken: fel paritet eller fel antal databitar")
    add("  - det ringer men inget svar: nod 4 {r avst{ngd p} natten")
    add("")
    add("/Olle, teknisk ansvarig")
    add("( Text 4713 )")
    add("")

    # Kind TCL: conference texts with a comment block after the end line.
    add(f"{ESC}[1;32mKommando (? f|r hj{{lp):{ESC}[0m g}} teknik")
    add("M|te: TEKNIK   (3 ol{sta texter)")
    add("(Text  2231)  1991-03-14 08.15  /Olle Strand/  Rader: 7")
    add("[rende: Modem som tappar b{raren")
    add("")
    add("Mitt Zoom-modem tappar b{raren efter ungef{r tio minuter, men bara")
    add("n{r jag ringer till nod 3. Har n}gon annan m{rkt samma sak? Jag har")
    add("provat att sl} av MNP men det hj{lpte inte.")
    add("(Text 2231 slut)")
    add("(Kommentar i text 2236 av Eva Lind)")
    add("(Kommentar i text 2240 av Per Nyman)")
    add("L{sa n{sta text? (J/n) j")
    add(" (Text  2236)  1991-03-14 12.30  /Eva Lind/  Kommentar till text 2231")
    add("Samma h{r! Jag tror att det {r modemet p} nod 3 som har blivit")
    add("varmt. Det st}r i ett sk}p utan ventilation.")
    add("(Text 2236 slut)")
    add("L{sa n{sta text? (J/n) j")
    add("(Text  2240)  1991-03-14 18.02  /Per Nyman/  Kommentar till text 2231")
    add(f"Jag kan ta med en fl{{kt p}} l|rdag. Det {{r en gammal fr}}n en{BS}{BS}ett")
    add("PC-n{tagg, men den g}r fortfarande.")
    add("Noden borde f} st} i k{llaren i st{llet.")
    add("(Text 2240 slut)")
    add("")

    # Longer than three screens: the notice-board list.
    add(f"{ESC}[1;32mKommando (? f|r hj{{lp):{ESC}[0m g}} allm{{nt")
    add("M|te: ALLM[NT   (1 ol{st text)")
    add("( Text 4714 )  1991-03-14  22.10  Lena Holm  M|te: ALLM[NT")
    for line in memo_lines():
        add(line)
    add("( Text 4714 )")
    add("")

    # Kind PB: the notice board, whose posts have no end line of their own.
    add(f"{ESC}[1;32mKommando (? f|r hj{{lp):{ESC}[0m anslag")
    add("Anslagstavlan - senaste anslagen f|rst")
    add(">>> Anslag 233  1991-03-14  Kalle Nilsson  S{ljes: Amiga 500")
    add("Amiga 500 med extra minne (1 MB) och tv} joystickar s{ljes.")
    add("Pris 2500 kr eller b{sta bud. Ring 031-24 11 07 efter sex.")
    add("")
    add(">>> Anslag 232  1991-03-12  Maria Ek  K|pes: modem")
    add("K|per ett begagnat 2400-modem, g{rna med svensk manual.")
    add("Jag bor i Mölndal och kan hämta.")
    add("")
    add(">>> Anslag 229  1991-03-10  Bengt Ås  Bortsk{nkes")
    add("Hela min samling av Datormagazin 1986-1989 bortsk{nkes till den")
    add("som h{mtar. Jag har flyttat till Ume} men mamma har dem i Lerum.")
    add("Detta {r en v{ldigt l}ng rad som g}r |ver hela sk{rmen och lite till, s} den kapas vid}")
    add("")
    add(f"{ESC}[1;32mKommando (? f|r hj{{lp):{ESC}[0m sluta")
    add("Tack f|r bes|ket, Per! Du var inloggad i 23 minuter.")
    add("NO CARRIER")
    return out


def main():
    text = "\r\n".join(capture()) + "\r\n"
    data = text.encode("cp437") + b"\x1a"
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "KAVRIN.LOG")
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
