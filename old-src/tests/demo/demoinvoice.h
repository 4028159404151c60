#pragma once

// "Faktura z paragonów" on the demo station, through its logic: two receipts
// given one firm's NIP at the till and paid alike become one VAT invoice. The
// VAT-payer register answers from a table (the firm is an active payer) and
// nothing is printed.

#include "core/util/clock.h"
#include "core/util/currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vask::test {

struct DemoInvoice
{
    qint32 first = 0, second = 0; // the receipts' numbers (POZTRSPRZ.NUMER)
    Currency firstValue, secondValue;
    QString nip;
    qint32 id = 0;                // the invoice's NAGLDOKROZCH.ID
    QStringList messages;         // what the logic said
};

// Picks the first two such receipts among those the window lists for
// from..to and invoices them on 'clock''s day; false with 'error' set when
// there are none or the logic refuses.
bool InvoiceTwoDemoReceipts(const QSqlDatabase &db, const QDate &from, const QDate &to, const Clock &clock,
                            DemoInvoice &invoice, QString &error);

} // namespace vask::test
