#pragma once

// What the browser of stored cash reports ("Raporty kasowe") reads and hands
// on: its list statement over NAGLRAPKAS with the till and the user, the
// three settings of section Sprzedaz it keeps, and the parameter records of
// printouts 129 (a stored report) and 197 (the till since its last report).

#include "tills/ekasa.h"

#include <QString>

namespace vask {
class TRegAccess;
} // namespace vask

namespace vask::reports {

// The list's statement: "Nr raportu", "Data od", "Data do" (as
// "yyyy.MM.dd HH:mm", empty for a missing or zero date), "Nazwa" (the
// till), "Nazwisko i imię", and the hidden naglrapkasid, kasaid,
// uzytkownikid and datado_sort. :uzytkownikid and :kasaid filter when above 0.
QString ZapytanieNaglRapKas();

struct TUstawieniaRapKas
{
    bool Szczegoly = false;   // RaportyKasoweSzczegoly: all six detail lists
    bool TylkoGotowka = false; // RaportyKasoweTylkoGotowka
};
// Writes the three values false where they are missing, then reads the two.
TUstawieniaRapKas UstawieniaRapKas(TRegAccess &global);
// RaportyKasoweFastReport, read at every print: the page report instead of 129.
bool RapKasStrona(TRegAccess &global);

// 129 for a stored report and 197 for a till, the flags from the settings.
cash::TRapKasowyParams ParametryRapKas(qint32 naglRapKasID, const TUstawieniaRapKas &u);
cash::TRapKasowyParams ParametryStanuKasy(qint32 kasaID, const QString &kasaNazwa, qint32 uzytkownikID,
                                          const TUstawieniaRapKas &u);

} // namespace vask::reports
