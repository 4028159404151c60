#pragma once

// The exchange with the outside ERP web service as the rest of the program
// reaches it: the notices of changes to documents the ERP already holds and
// the exports. The head-office exchange installs the program's one module
// at the start when the exchange is on; until then (and with it off)
// CreateVeritumWSSupport gives one that refuses every call, so a change that
// must be announced is not made behind the ERP's back.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vask::headoffice {

// A notice the ERP did not take (the document was never sent there, or the
// service cannot be reached); the caller rolls its change back.
class EVeritumWS : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TVeritumWSSupport
{
public:
    virtual ~TVeritumWSSupport() = default;
    // The new payment forms of a sales document (DokID its NaglDokRozch id,
    // or the NaglTr id of a receipt, TypDok 12): term in days, card form of a
    // cash payment with a card part (0 none), the main form. Raises EVeritumWS.
    virtual void ZmianaFormyPl(qint32 DokID, qint32 TypDok, qint32 TerminPl, qint32 NaKarteID, qint32 FormaPlID) = 0;
    // The customers marked for sending; ExpKontrah the one (0: all marked).
    virtual void ExpRejKontrah() = 0;
    virtual void ExpKontrah(qint32 aID) = 0;
    // The sales register still to send, and one document of it (a receipt
    // by its NaglTr id); the FiskPrinter forms send fiscalised invoices as
    // receipts first.
    virtual void ExpRejSprz() = 0;
    virtual void ExpRejSprzFiskPrinter() = 0;
    virtual void ExpDokSprz(qint32 aID, qint32 aTypDok, bool aBlokuj) = 0;
    virtual void ExpDokSprzFiskPrinter(qint32 aID, qint32 aTypDok, bool aBlokuj) = 0;
    // The stock documents of a period; it asks the user through the prompt.
    virtual void ExpMag(const QDateTime &DataOd, const QDateTime &DataDo) = 0;
    // The own fuellings not yet reported.
    virtual void ExpTankowania() = 0;
};

// The text of the refusal while no ERP client is installed.
QString BrakVeritumWSTekst();

using TVeritumWSFabryka = std::function<std::unique_ptr<TVeritumWSSupport>(const QSqlDatabase &session)>;

// The installed client over 'session', or the refusing one.
std::unique_ptr<TVeritumWSSupport> CreateVeritumWSSupport(const QSqlDatabase &session);
// Installs the ERP client's maker (an empty one removes it); the previous one
// is given back.
TVeritumWSFabryka SetVeritumWSFabryka(TVeritumWSFabryka fabryka);

} // namespace vask::headoffice
