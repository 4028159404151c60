#pragma once

// What the fuel company's transaction and stock files share: the settings of
// section SAP, the header line, the numbering, the file names, the seal and
// the event file ready.eve that announces written files.

#include "core/util/currency.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace vask {
class Clock;
class TConfigFile;
} // namespace vask

namespace vask::exports::sap {

// Error codes of the header and the writers, one numbering (6 unused).
enum TSAPBlad : int {
    sapOk = 0,
    sapBladZapisu = 1,     // the file could not be saved, or the header's file type is unknown
    sapBrakUstawien = 2,   // no global settings
    sapBrakStacji = 3,     // NrStacji missing, or not only letters and digits
    sapBrakMaxTr = 4,
    sapBrakNrTr = 5,
    sapBrakNIP = 7,
    sapBrakMaxMag = 8,
    sapBrakNrMag = 9,
};

// What a run works with; every empty part is the program's own.
struct TSAPSrodowisko
{
    QSqlDatabase db;
    TConfigFile *config = nullptr; // WorkstationConfig() when null
    const Clock *clock = nullptr;  // systemClock() when null
    QString wersja;                // "2.128.0"; the program's own when empty
};

TConfigFile *Ustawienia(const TSAPSrodowisko &env);
QDateTime Teraz(const TSAPSrodowisko &env);
// The program's version as the headers write it, "2.128.0".
QString WersjaSAP(const TSAPSrodowisko &env);
// Whether a text is not empty and holds only letters and digits.
bool LiteryICyfry(const QString &s);

// A value of section SAP, upper-cased; none when missing.
std::optional<QString> CzytajSAP(TConfigFile *config, const QString &nazwa);

enum TSAPTypPliku : int { sapPlikTransakcji = 1, sapPlikStanow = 2 };

// The header line of a file.
class TSAPExHeader
{
public:
    explicit TSAPExHeader(const TSAPSrodowisko &env) : m_env(env) {}
    // The line; Error tells what was missing (the field left out).
    QString GetHeaderStr(int aSAPExportFileType, const QDateTime &aDataOd, const QDateTime &aDataDo, int aNrExport,
                         int aTypTr);

    int Error = sapOk;

private:
    const TSAPSrodowisko &m_env;
};

// The kind letter of a transaction file's header: 16 T, 32 K, 64 D, 128 P.
QChar LiteraTypu(int typTr);

// A station number or file number as a name part: its first four characters,
// filled with "0" on the left.
QString CzteryZnaki(const QString &tekst);

// The number after 'ostatni', from 1 to 'najwyzszy' and then 1 again; both
// are the stored texts. Raises std::invalid_argument for a text that is no
// whole number.
int NastepnyNumer(const QString &najwyzszy, const QString &ostatni);

// The number of the next file from the highest and the last one stored
// under the two names; 'blad' the code of the one missing, 'ostatni' the
// last number as stored.
struct TNumerPliku
{
    int blad = sapOk;
    int nastepny = 0;
    QString ostatni;
};
TNumerPliku NumerPliku(TConfigFile *config, const QString &najwyzszy, const QString &ostatni, int bladNajwyzszego,
                       int bladOstatniego);

// The full name of a file in SAPDir; empty when it would be longer than the
// 120 characters a name may hold, or SAPDir holds only blanks.
QString NazwaPlikuSAP(TConfigFile *config, const QString &numer, const QString &rozszerzenie);

// The lines followed by the seal line (U+001D and four hex digits),
// computed over the file's bytes with the file's date.
QStringList Zapieczetuj(const QStringList &linie, const QDate &dataPliku);

// The VAT code: the rate times 10 as "000", "ZW" for a negative rate.
QString KodVAT(Currency stawka);

// Writes ready.eve ("Transmisja") into SAPEventDir, the current folder when
// that is missing; raises std::runtime_error when it cannot be written.
void ZapiszReadyEve(TConfigFile *config);
// Whether the writers announce their files (SAPEventAutom, true when missing).
bool ZdarzenieAutomatyczne(TConfigFile *config);
// The path of ready.eve.
QString SciezkaReadyEve(TConfigFile *config);

} // namespace vask::exports::sap
