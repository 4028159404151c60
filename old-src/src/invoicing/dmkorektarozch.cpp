/*
 * Hands out the correction engine through one process-wide maker: SetKorektaRozchFabryka fills the
 * slot and Create calls whatever it holds at that moment. The two static helpers don't use the
 * slot and work directly on the session they are given.
 */
#include "invoicing/dmkorektarozch.h"

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "sales/dmksef.h"

namespace vask::invoicing {

namespace {
// The static is built on first call, so a maker can be installed even during another unit's static
// initialisation.
TKorektaRozchFabryka &fabrykaSlot()
{
    static TKorektaRozchFabryka f;
    return f;
}
} // namespace

std::unique_ptr<TdmKorektaRozch> TdmKorektaRozch::Create(int TrybWlasciciela, const QSqlDatabase &session)
{
    if (!fabrykaSlot())
        throw EKorektaRozch("Brak modułu korekt dokumentów rozchodu.");
    auto k = fabrykaSlot()(TrybWlasciciela, session);
    // A maker that returns null is reported like a missing one, so a caller of Create gets either
    // an engine or an exception.
    if (!k)
        throw EKorektaRozch("Brak modułu korekt dokumentów rozchodu.");
    return k;
}

void TdmKorektaRozch::NadajKSEFUUID(const QSqlDatabase &session, qint32 DokID, int StanKsef)
{
    if (StanKsef == 0 || StanKsef == 6)
        return;
    sales::TDataModuleKsef ksef(session);
    ksef.GenerateAndSaveKsefUUID(DokID);
}

bool TdmKorektaRozch::CzySaPlatnosci(const QSqlDatabase &session, qint32 DokID)
{
    db::SqlQuery q(session);
    q.prepare(QStringLiteral("select ID from Platnosci where NaglDokRozchID = :ID"));
    q.bind(QStringLiteral(":ID"), DokID);
    q.run();
    return q.next();
}

TKorektaRozchFabryka SetKorektaRozchFabryka(TKorektaRozchFabryka fabryka)
{
    TKorektaRozchFabryka old = std::move(fabrykaSlot());
    fabrykaSlot() = std::move(fabryka);
    return old;
}

} // namespace vask::invoicing
