#pragma once

// Card transactions of paid sales (CARDTRANS), as the sales documents record
// them. The payment-terminal module takes this interface over later; until
// then CreateCardTrans gives the plain writer on the caller's session.

#include "core/util/currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask::devices {

class TdmCardTrans
{
public:
    virtual ~TdmCardTrans() = default;
    // One row: the sale number, the amount, the card, its date (stored as
    // "yyyy-MM-dd"), the payment form whose name and operator are copied from
    // FormPlat, the card's and the terminal's transaction numbers, the
    // terminal and a description. Database errors raise db::DbException.
    virtual void ZapiszTrans(qint32 NrTrans, Currency Wartosc, const QString &NumerKarty, const QDate &DataWaz,
                             qint32 FormPlatID, const QString &NrTransKarty, const QString &NrTransTerminal,
                             const QString &TerminalID, const QString &TransDesc) = 0;
};

// The writer into CARDTRANS on 'session'.
std::unique_ptr<TdmCardTrans> CreateCardTrans(const QSqlDatabase &session);

using TCardTransFactory = std::function<std::unique_ptr<TdmCardTrans>(const QSqlDatabase &)>;

} // namespace vask::devices
