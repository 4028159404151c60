#pragma once

// Template 220, the payment forms by daily report ("FPLD5.IMA" with
// "FPLD5.TOK"): for each daily report of an id range the amounts of each
// payment form taken by till receipts and invoices, its WZ amount, the
// report's sum with its WZ, and the total of all the reports.

#include "core/util/currency.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace vask::reports {

inline constexpr quint16 kD5FPL = 220;

struct TPTSD5FPL
{
    qint32 OdID = 0; // NaglRapD5.ID, both included
    qint32 DoID = 0;
};

struct TWierszD5FPL
{
    qint32 RapID = 0;
    QString Numer;
    QDateTime DataOd, DataDo;
    QString FormaPl;
    Currency Brutto;
};

class TD5FPL
{
public:
    explicit TD5FPL(QSqlDatabase db);

    // The forms of each report in the range, by report number, end and form.
    // A payment row counts once, however many positions its sale has.
    QList<TWierszD5FPL> FormyPlatnosci(const TPTSD5FPL &p) const;
    // Each report's WZ amount.
    QHash<qint32, Currency> WZ(const TPTSD5FPL &p) const;
    // A report's number and start or end ("yyyy.mm.dd hh:nn:ss"); a blank
    // when there is none of that id.
    QString OpisRaportu(qint32 id, bool koniec) const;

    // The lookups of the dialog: daily reports of kind 1, the newest start
    // (or end) first, as number and date.
    static QList<QPair<qint32, QString>> Raporty(const QSqlDatabase &db, bool koniec);

private:
    QSqlDatabase m_db;
};

// Adds 220 to the registered printouts (once). The report takes its session
// and sources from BilMagDokEnv().
void RegisterD5FPL();

} // namespace vask::reports
