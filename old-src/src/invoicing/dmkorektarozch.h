#pragma once

// The correction engine of issued sales documents as other subsystems drive
// it: open a correction of a document without its window, change the values
// after correction of its positions, and write the correction (kind 29) with
// its positions, number and stock effects.
//
// The engine works on the session it is given, inside the caller's open
// transaction when there is one: nothing it writes is committed by itself, so
// a caller that rolls back leaves no correction behind. Failures raise
// (db::DbException or std::runtime_error).
//
// The program's engine is installed by the corrections subsystem with
// SetKorektaRozchFabryka; until then Create raises EKorektaRozch.

#include "core/util/currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vask::invoicing {

class EKorektaRozch : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One position of the correction in progress: the position of the latest
// state of the document ("before") and its values after correction, which
// the caller may change before saving. Money in złoty, quantities in units
// (litres for fuel), VAT rates and percentage discounts in percent.
struct TPozKorekty
{
    qint32 DotyczyPozID = 0; // the position of the corrected document itself
    Currency CenaPo;         // price before discount
    Currency RabatProcPo;    // discount kind: 1 a percentage, 0 złoty per unit
    Currency RabatWarPo;     // discount: percent, or złoty per unit

    qint32 ID = 0;           // the position in the latest state; 0 a new one
    qint32 PozTowID = 0;
    QString PozTowNazwa;
    QString EAN;
    QString SWW;             // not loaded
    qint32 TypPozTow = 0;    // 1 fuel, 2 article, 4 PPN, 8 service, 32 packaging
    Currency IloscPrzed, IloscPo;
    Currency CenaPrzed;
    Currency VATPrzed, VATPo;
    qint32 MagazynID = 0;
    Currency RabatProcPrzed;
    Currency RabatWarPrzed;
    QString MiaraNazwa;
    qint32 JedMiaryID = 0;
    Currency MaxIlosc;       // the largest quantity the editor takes
    Currency CenaZak;
    Currency CenaSprz;       // the item's current sale price
    qint32 VATID = 0;
    qint32 VATSymbol = 0;
    qint32 PozTransID = 0;   // sale line of the corrected document's position
    qint32 DecNum = 0;       // decimals of a quantity that is not fuel
    qint32 UzytkownikID = 0;
    qint32 Premiowany = 0;
};

// A payment form of the difference: amounts in złoty, the term in days.
struct TFormaPlKorekty
{
    qint32 FormaPlID = 0;
    Currency Kwota;
    qint32 TerminPl = 0;
    qint32 TypFP = 0;        // 1 cash, 2 credit, 4 card, 8 cheque, 32 fleet card, 64 voucher
    Currency KwotaVAT;
};

class TdmKorektaRozch
{
public:
    virtual ~TdmKorektaRozch() = default;

    // Owner mode 0 works on the station's tables; 'session' is the caller's.
    static std::unique_ptr<TdmKorektaRozch> Create(int TrybWlasciciela, const QSqlDatabase &session);

    // Opens a correction of the document (no window when ShowForm is false)
    // and fills vtPozKorekty with one row per position.
    // With ShowForm, true when a correction was written.
    virtual bool KorygujDok(qint32 DokID, bool ShowForm) = 0;
    // Writes the correction; no printout when DrukujDokument is false.
    virtual void ZapiszKorekte(bool DrukujDokument) = 0;

    // The session every statement runs on; an invalid one raises
    // EKorektaRozch "SetSession: Podany wskaźnik na instancję TOraSession nie
    // jest zainicjowany!".
    virtual void SetSession(const QSqlDatabase &aOraSession) = 0;
    virtual QSqlDatabase GetSession() const = 0;

    QList<TPozKorekty> vtPozKorekty;
    QList<TFormaPlKorekty> vtFormaPl;

    // The loaded document's latest state: the document or its newest correction.
    qint32 PrevID = 0;
    QDateTime DataKor;            // taken when the document is loaded
    qint32 StanDokumentuKor = 0;  // state bits added to the correction's
    QString OdbiorcaDok;          // who receives the correction
    qint32 IDKor = 0;             // the correction once written
    bool AnulowanieDok = false;   // the correction is a cancellation
    bool boolKorektaDoZera = false;
    qint32 WorkerID = 0;          // the payment terminal's worker
    qint32 KorektaId = 0;         // the correction reason chosen by the caller
    QString KorektaNazwa;
    QString KorektaKod;

    // After a correction is saved: gives the document its issuer UUID unless
    // its KSeF state is 0 (none) or 6 (handled outside the hub).
    static void NadajKSEFUUID(const QSqlDatabase &session, qint32 DokID, int StanKsef);
    // Before a document is cancelled: whether any payment points at it.
    static bool CzySaPlatnosci(const QSqlDatabase &session, qint32 DokID);
};

using TKorektaRozchFabryka =
    std::function<std::unique_ptr<TdmKorektaRozch>(int TrybWlasciciela, const QSqlDatabase &session)>;

// Installs the engine's maker (an empty one removes it); the previous one is
// given back.
TKorektaRozchFabryka SetKorektaRozchFabryka(TKorektaRozchFabryka fabryka);

} // namespace vask::invoicing
