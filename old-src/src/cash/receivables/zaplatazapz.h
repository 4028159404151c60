#pragma once

// The payables of purchase receipts (PZ): the purchase value per receipt,
// what was paid to the supplier and what remains, and the recording of a
// payment on the receipt's header with a line of its log.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>

#include <optional>

namespace vask {
class Clock;
}

namespace vask::cash {

// The items of the window's filter box, in order.
enum class TFiltrPZ { Niezaplacone = 0, NiezaplaconePrzeterminowane = 1, Zaplacone = 2, Wszystkie = 3 };

struct TPZRow
{
    qint32 ID = 0;
    QDateTime Data;
    QString NrDok;
    QString OdbiorcaDok;
    Currency WartNettoZak;
    Currency WartVatZak;
    Currency WartoscZakBrutto;
    Currency Zaplacono;
    Currency PozostaloDoZaplaty;
    QDateTime DataWystDokZak;
    QDateTime TerminZapl;   // invalid when not after the receipt date
    qint32 FormaPlID = 0;
    QString Nazwa;          // the payment form
    qint32 KontrahID = 0;
    QString KontrahNazwa;
    QString ZaplaconoLog;   // its first 3000 characters
};

class TZaplataZaPZ
{
public:
    // A null session is the main one, a null clock the system's.
    explicit TZaplataZaPZ(const QSqlDatabase &db, const Clock *clock = nullptr);

    // oqPZ under the filter; with dlaKontrahenta the supplier kontrahID only
    // (0 when none was picked).
    QList<TPZRow> oqPZ(TFiltrPZ filtr, bool dlaKontrahenta, qint32 kontrahID) const;

    // The typed amount: the first "." stands for the decimal comma; text
    // that is no amount gives -1.00.
    static Currency KwotaZTekstu(const QString &text);
    // Above 0 and not above what remains of the row.
    static bool KwotaDopuszczalna(Currency kwota, const TPZRow &row);
    // The log line of a payment: the day, the amount in 10 characters,
    // " zł | " and the transfer number, trimmed, then CR LF.
    static QString LiniaLogu(const QDate &dzien, Currency kwota, const QString &nrPrzelewu);

    // Adds the amount while the stored paid amount is still the row's and
    // appends the log line, in one transaction; false when another
    // workstation changed the paid amount meanwhile (nothing is written).
    bool Zaplac(const TPZRow &row, Currency kwota, const QString &nrPrzelewu) const;

private:
    QSqlDatabase m_db;
    const Clock *m_clock;
};

} // namespace vask::cash
