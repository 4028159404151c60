#pragma once

// The cashier report ("Raport kasjera", printout 97 "RAPK", built in; a
// station's template file replaces it): what one or more cashiers took in a
// period by payment form, their cash receipts and payments by transaction
// kind, the foreign currency received and paid out with the balance it
// leaves, the fiscal takings less the unattended terminal's overfills, the
// terminal's vouchers and cash, and the terminal fuellings whose receipt
// was begun and never completed.
//
// Units: every amount is złoty (the cash documents' and sale positions'
// hundredths divided by 100); currency quantities and values four decimals.

#include "tills/dmrapkas.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask {
class Clock;
class TRegAccess;
namespace db {
class SqlQuery;
}
} // namespace vask

namespace vask::reports {

inline constexpr quint16 WydrukRapK = 97;

// The report's parameters, both ends of the period included.
struct TPSRapK
{
    QDateTime DataOD;
    QDateTime DataDO;
    qint32 KasjerID = 0;      // one cashier; 0 or less none
    QString KasjerzyID;       // "4,7,12"; empty no list
    QString KasjerzyNazwiska; // the same cashiers' names, printed as the cashier line
    bool KPDet = false;
    bool KWDet = false;
    bool DokDet = false;      // the documents behind each payment form
    bool ParDet = false;      // with DokDet: receipts one by one (else summed per day)
    bool PlatnDet = false;    // every form summed per day
    // The session, clock and global settings of the fill; null ones are the
    // program's.
    QSqlDatabase Sesja;
    const Clock *Zegar = nullptr;
    TRegAccess *Globalne = nullptr;
};

// The cashiers the report keeps to: the list when it is given (its whole
// numbers; anything else in it is dropped), else the single cashier above
// 0; empty for every cashier. 'lista' tells whether any was named.
QList<qint32> KasjerzyRapK(const TPSRapK &p, bool *lista = nullptr);

// The report's queries, every value bound. The cash documents, payment
// forms, currency and fiscal takings are the cash report's statements in
// the cashiers' scope (RapKas()).
class TdmRapK
{
public:
    explicit TdmRapK(const TPSRapK &p);
    ~TdmRapK();
    TdmRapK(const TdmRapK &) = delete;
    TdmRapK &operator=(const TdmRapK &) = delete;

    cash::TdmRapKas &RapKas() { return *m_rapKas; }
    QSqlDatabase Sesja() const { return m_db; }

    // The overfill of terminal fuellings paid by 'fpTyp' (1 cash, 2 card):
    // what the receipts' positions hold above what was paid. A fuelling
    // meets its receipt (kind 12 or 31) by the transaction number. Raises.
    Currency TTPrzelania(qint32 fpTyp);
    struct TWplatyTT
    {
        Currency PLN;
        Currency EUR;
    };
    // Cash paid into the terminal in the period (the station filter kept).
    TWplatyTT TTSumaWplatGotowka();
    // The terminal stations the users of the id list (decimal, comma-
    // separated) worked on, joined by ","; "0" when none. Ids that are no
    // whole numbers are dropped.
    QString GetTTstanowiskoIDDlaUzytkownikID(const QString &uzytkownicy);
    QString GetTTstanowiskoIDDlaUzytkownikID(qint32 uzytkownikID);
    // Terminal fuellings started in the period and at least 30 minutes
    // before the clock's now whose receipt was begun but neither completed
    // nor cancelled: TANK_NRDYSTR, DATA_START, PLATNOSC, KwotaZdeklarowana,
    // KwotaTankowania, SumaZawyzonaNaDF, ZapisanyDokument. A missing euro
    // amount counts 0. Raises.
    std::unique_ptr<db::SqlQuery> TTListaPrzeterminowaneParag();

    Currency TTSumaWygenerowanychBonow();
    struct TSumaBonow
    {
        Currency kwotaBonow; // face value
        Currency kwotaUzyta; // used
    };
    // Vouchers redeemed at the terminal in the period, issued in it (or
    // before it with 'przed'), fully used or partly.
    TSumaBonow TTSumaUzytychBonow(bool przed, bool wCalosci);
    Currency TTBonyNiezrealizowane(const QDateTime &od, const QDateTime &doo);
    Currency TTBonyNiezrealizowaneNiewazne(const QDateTime &doo);

private:
    // The cashier condition on 'kolumna' (a fixed name of the caller's).
    QString kasjer(const char *kolumna) const;
    QString stanowiska() const;
    void bindKasjerow(db::SqlQuery &q) const;
    void bindOkres(db::SqlQuery &q) const;
    QDateTime teraz() const;

    QSqlDatabase m_db;
    TPSRapK m_p;
    QList<qint32> m_kasjerzy;
    bool m_zKasjerami = false;
    QList<qint32> m_stanowiska;
    std::unique_ptr<cash::TdmRapKas> m_rapKas;
};

// The end of the last daily report (NAGLRAPD5.DataDo); the zero date
// 1899-12-30 00:00 when there is none.
QDateTime KoniecOstatniegoD5(const QSqlDatabase &db);

// Registers printout 97 with the print engine (once).
void RegisterWydrukRapK();

} // namespace vask::reports
