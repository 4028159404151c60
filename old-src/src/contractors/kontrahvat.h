#pragma once

// Whether a till receipt may be invoiced for a buyer: the buyer's VAT status
// asked from the register of VAT payers, and the NIP on the receipt against
// the buyer's.

#include "contractors/gusklient.h"

#include <QSqlDatabase>
#include <QString>

namespace vask::contractors {

class TKontrahVAT
{
public:
    // GUSOn is read now, from VeloxWebService\GusKonfig\Aktywny.
    explicit TKontrahVAT(QSqlDatabase db, const TGusSrodowisko &srodowisko = GusSrodowisko());

    bool GUSOn() const { return FGUSOn; }

    // The buyer's VAT status; callers pass the NIP's digits only.
    //   1 active VAT payer, 2 exempt, 3 not registered (or no such subject),
    //  -1 not asked (GUSOn false, or the trimmed NIP shorter than 10),
    //  -2 the register failed (HTTP error, error answer, time limit, no connection),
    //  -3 no usable register address, -4 a status outside 0 to 2.
    // Never raises; blocks for at most CzasOczekiwania seconds.
    int CzyKontrahVATCzynny(const QString &NIP);

    // True when receipt 'NrPar' may be invoiced for a buyer with 'NIP';
    // NIPNaParagonie gets the NIP recorded on the receipt, aMessage the
    // reason when the answer is false. A receipt that does not exist reads as
    // one without NIP. Database errors raise db::DbException.
    bool CzyParagonZafakturowac(bool KontrahVATAktywny, const QString &NIP, qint32 NrPar, QString &aMessage,
                                QString &NIPNaParagonie);
    // The contractor's NIP; empty when it has none or does not exist.
    QString GetNIP(qint32 KontrahentID);
    // The NIP recorded on the receipt of sales transaction 'aNumer'.
    QString GetNIPForNrTr(qint32 aNumer);

private:
    QSqlDatabase m_db;
    TGusSrodowisko m_srodowisko;
    bool FGUSOn = false;
};

// The contractor's wishes the printing of sales documents asks for.
class TTdmGetInfoOKontrah
{
public:
    explicit TTdmGetInfoOKontrah(QSqlDatabase db) : m_db(std::move(db)) {}

    static constexpr qint32 PotwFlotaRoz = 128;
    // Bit 128 of OPCJE: a printed confirmation of every fleet issue. False
    // for a contractor that does not exist and on any error.
    bool CzyPotwFlotaRoz(qint32 KontrahID);

private:
    QSqlDatabase m_db;
};

} // namespace vask::contractors
