#pragma once

// The booking of a goods receipt (kind 5, state 4): header, lines, one stock
// batch per line, the goods' sale prices and the markdown of re-priced stock
// in one transaction, then the goods onto the supplier's item list. Database
// errors are tried again, at most four attempts 5,000 ms apart, each with a
// fresh transaction, booking and markdown module; any other error ends the
// save at once. The receipt in memory is never changed by a failed attempt
// beyond its line numbers, so the editor keeps it for another try.

#include "core/util/clock.h"
#include "seams/purchases/dmdokprzych.h"
#include "sales/edostawa.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask {
class TRegAccess;
}

namespace vask::purchases {

// A receipt position with what only the editor knows about it.
class TePozDostawyPZ : public sales::TePozDostawy
{
public:
    using sales::TePozDostawy::TePozDostawy;

    bool Przecena = false;   // re-price the goods' stock to CenaSprzed
    QDateTime DataWaznosci;  // expiry or press-return date; invalid: none
    bool DataUstawiona = false; // the position editor chose it (none included)
    bool StalaCena = false;  // the goods' sale price may not be edited
    qint16 SubTypPozTow = 0; // 2: press, with a return date
};

struct TNaglowekDostawy
{
    qint32 KontrahID = 0;
    QString TypTrans = QStringLiteral("C");
    QString NrZamSAP;
    QString NrDokRef;   // the supplier's document number
    QString TransDesc;  // "PW" for an internal delivery
    QString AdresUrl;
    qint32 FormaPlID = 0;
    QDate TerminPl, DataWyst, DataWplywu;
    qint32 DotyczyDokID = 0, DodID = 0;
    Currency RazemRabat; // złoty
};

struct TZapisDostawySrodowisko
{
    QSqlDatabase Sesja;
    db::TStorageAccess *Pool = nullptr;
    TRegAccess *Globalne = nullptr;
    const Clock *Zegar = nullptr; // the system's when null
    qint32 UzytkownikID = 0;
    // A fresh booking module for each attempt; the receipt writer when empty.
    std::function<std::unique_ptr<TdmDokPrzych>()> NowyDokPrzych;
    // "Czy zapisać wprowadzoną dostawę?"; empty: yes.
    std::function<bool(const QString &)> Pytaj;
    // Shows the last error after the last attempt ("Błąd").
    std::function<void(const QString &)> PokazBlad;
    // An entry "DOK. PRZYCHODU" of the operations log; empty: not kept.
    std::function<void(const QString &opis)> LogOperacji;
    // Runs inside each attempt's transaction, just before its commit, with
    // the new header's ID: what it writes stands or falls with the receipt.
    std::function<void(qint32 naglDokPrzychID)> PrzedZatwierdzeniem;
    // Prints the saved receipt (empty: no printout).
    std::function<void(qint32 naglDokPrzychID)> Drukuj;
};

class TZapisDostawy
{
public:
    explicit TZapisDostawy(TZapisDostawySrodowisko env);

    // True when the receipt was committed; id its new NAGLDOKPRZYCH ID (0
    // when nothing was saved).
    bool ZapiszDostawe(sales::TeDostawa &dostawa, const TNaglowekDostawy &naglowek, qint32 &id);

    int Proby() const { return m_proby; }
    QString OstatniBlad() const { return m_ostatniBlad; }
    // The first warehouse of type 4, 0 when there is none.
    qint32 MagazynTowarow();
    // "DokPrzych_yyyy_mm.log" of the given month.
    static QString NazwaLogu(const QDate &dzien);

private:
    qint32 proba(sales::TeDostawa &dostawa, const TNaglowekDostawy &naglowek, qint32 magazynID);
    void log(const QString &tekst);
    const Clock &zegar() const;

    TZapisDostawySrodowisko m_env;
    QString m_log;
    int m_proby = 0;
    QString m_ostatniBlad;
};

} // namespace vask::purchases
