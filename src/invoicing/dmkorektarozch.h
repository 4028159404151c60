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

#include <QList>
#include <QSqlDatabase>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vask::invoicing {

class EKorektaRozch : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One position of the correction in progress: the corrected position and its
// values after correction, which the caller may change before saving.
struct TPozKorekty
{
    qint32 DotyczyPozID = 0;
    Currency CenaPo;      // price before discount, in the currency's main unit
    Currency RabatProcPo; // discount percent as stored (hundredths of a percent)
    Currency RabatWarPo;  // discount value per unit, in the currency's main unit
};

class TdmKorektaRozch
{
public:
    virtual ~TdmKorektaRozch() = default;

    // Owner mode 0 works on the station's tables; 'session' is the caller's.
    static std::unique_ptr<TdmKorektaRozch> Create(int TrybWlasciciela, const QSqlDatabase &session);

    // Opens a correction of the document (no window when ShowForm is false)
    // and fills vtPozKorekty with one row per position.
    virtual void KorygujDok(qint32 DokID, bool ShowForm) = 0;
    // Writes the correction; no printout when DrukujDokument is false.
    virtual void ZapiszKorekte(bool DrukujDokument) = 0;

    QList<TPozKorekty> vtPozKorekty;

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
