#pragma once

// A fleet customer's overdue invoices at the head office: the head office
// refuses an authorisation over unpaid invoices, and the station sums them
// the same way. The two process-wide values start unset (0 days, off), so
// the sum is 0 until a program fills them.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask::devices {

// Days after the due date from which an invoice counts as overdue.
qint32 CentralaFakturaNiezaplaconaDniZwloki();
void SetCentralaFakturaNiezaplaconaDniZwloki(qint32 dni);
// The check applies only to customers whose options say so.
bool FakturaNiezaplaconaDlaWybranych();
void SetFakturaNiezaplaconaDlaWybranych(bool on);

// One row of the overdue-invoice query.
struct TNiezaplaconaFaktura
{
    QString Nazwa, NIP, Email, NrDok;
    QDateTime DataWystawienia;
    QDate TerminPlatnosci;
    Currency Wartosc;      // the deferred amount with the corrections'
    Currency Niezaplacone; // what is left to pay
    Currency Zaplacone;
    Currency Zalegle;      // the unpaid part once the due day has ended, else 0
    qint32 DniZwloki = 0;
};

class TdmCentralaDokSupport
{
public:
    explicit TdmCentralaDokSupport(QSqlDatabase session = {}, const Clock *clock = nullptr);

    QSqlDatabase Session() const { return m_session; }
    void SetSession(const QSqlDatabase &s) { m_session = s; }

    // The customer's invoices at least 'dni' days late, by customer name,
    // issue date and number; raises on a database error.
    QList<TNiezaplaconaFaktura> NiezaplaconeFaktury(qint32 KontrahentID, qint32 dni);
    // The overdue sum under the process-wide values; raises on a database error.
    Currency ZliczNiezaplaconeFaktury(qint32 KontrahentID);

private:
    void log(const QString &label, const QString &value);

    QSqlDatabase m_session;
    const Clock *m_clock;
};

} // namespace vask::devices
