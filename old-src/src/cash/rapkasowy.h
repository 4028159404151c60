#pragma once

// The page report of a stored cash report: one line per cash movement of the
// report's period, the till's balance at both ends, the sums of KP and KW,
// the operator's data and a signature block. Laid out by "RapKasowy.vrl"
// (built in; a file of that name in the template folder replaces it), which
// reads the lines by their upper-case field names and the variables by name.
//
// Units: NAGLRAPKAS and the payment rows (FPL) hold złoty, the cash documents'
// positions (POZDOKKASA.Kwota) hundredths; the lines carry złoty.

#include "core/util/currency.h"
#include "print/report/vxlreport.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <utility>

namespace vask {
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::cash {

// The header of a stored report with its till and the previous report; a
// report without a previous one of its till reads as empty.
struct TRapKasowyNaglowek
{
    QString NrDok;
    QDateTime DataOd;
    QDateTime DataDo;
    qint32 KasaId = 0;
    QString Nazwa;
    QString Konto;
    QString UzytkownikImieNazwisko;
    Currency StanPoczatkowy;
    Currency StanKoncowy;
};

// What the report needs of the program beyond its session; defaults are the
// program's own (system clock, global settings, WersjaProgramu()).
struct TRapKasowySrodowisko
{
    const Clock *clock = nullptr;
    TRegAccess *global = nullptr;
    std::function<QString()> wersjaProgramu;
};

// "FV", "PARAGON", ... for a document type; "**" for any other.
QString GetTypDokSkr(qint32 typDok);
// A bank and its account: the trailing run of digits and blanks goes to the
// second line, the text before it to the first, both trimmed.
std::pair<QString, QString> FormatBankKonto(const QString &bankKonto);
// "NIP: " + the value, unless it already says NIP in any letter case.
QString NipAjenta(const QString &nip);
// The operator's lines: name, address, tax id, phone and the bank account
// on two lines; empty items left out (the tax id line always printed).
QStringList BlokOperatora(const QString &nazwa, const QString &adres, const QString &nip, const QString &telefon,
                          const QString &bankKonto);
// The functions the layout calls: GetTypDokSkr, FormatBankKonto, NipAjenta,
// BlokOperatora. Done by every TRapKasowy; safe to repeat.
void RegisterRapKasowyFunctions();

// The report's line fields, in the order of the lines' columns.
QStringList RapKasowyPola();

class TRapKasowy
{
public:
    // A null session is the program's main session.
    explicit TRapKasowy(const QSqlDatabase &session = QSqlDatabase(), TRapKasowySrodowisko env = {});

    // Fills the report for NAGLRAPKAS 'RapId'; database and layout errors raise.
    void Wypelnij(qint32 RapId);
    // Fills, then shows the preview (print, PDF); false when it did not show.
    bool ShowReport(qint32 RapId);
    // Fills, then prints on the default printer without the dialog; a print
    // that fails raises with its reason.
    void PrintReport(qint32 RapId);

    // After Wypelnij.
    const TRapKasowyNaglowek &Naglowek() const { return m_nagl; }
    const QList<QVariantList> &Wiersze() const { return m_wiersze; }
    Currency RazemKP() const { return m_razemKP; }
    Currency RazemKW() const { return m_razemKW; }
    TVxlReport &Raport() { return m_raport; }

private:
    TRapKasowyNaglowek czytajNaglowek(qint32 rapId) const;
    QList<QVariantList> czytajWiersze(const TRapKasowyNaglowek &n) const;
    void ustawZmienne();

    QSqlDatabase m_db;
    TRapKasowySrodowisko m_env;
    TRapKasowyNaglowek m_nagl;
    QList<QVariantList> m_wiersze;
    Currency m_razemKP;
    Currency m_razemKW;
    TVxlReport m_raport;
};

// Points TeKasa::DrukujRaport's page report at TRapKasowy::PrintReport.
void UstawRaportKasowyStrona();

} // namespace vask::cash
