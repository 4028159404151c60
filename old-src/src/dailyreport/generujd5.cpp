/*
 * Holds the report lock and writes a new report under a transaction. GenerujRaportD5 does not take
 * the lock itself, so its caller has to hold a TBlokadaRaportuD5 on which Wez answered true. The
 * lock goes with Zwolnij or, at the latest, with the object.
 */
#include "dailyreport/generujd5.h"

#include "dailyreport/zeltoexd5.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/dberror.h"
#include "db/sql/transaction.h"

namespace vask::dailyreport {

TBlokadaRaportuD5::TBlokadaRaportuD5(QSqlDatabase db, db::TOraDBManager *manager, int uzytkownikID)
    : m_db(std::move(db)), m_manager(manager), m_uzytkownik(uzytkownikID)
{
}

TBlokadaRaportuD5::~TBlokadaRaportuD5()
{
    Zwolnij();
}

db::TOraDBManager *TBlokadaRaportuD5::manager()
{
    if (m_manager)
        return m_manager;
    if (!m_wlasny) {
        m_wlasny = std::make_unique<db::TOraDBManager>();
        m_wlasny->Attach(m_db);
    }
    return m_wlasny.get();
}

bool TBlokadaRaportuD5::Wez()
{
    // A repeated call answers true without locking again, so one Zwolnij is enough.
    if (m_wziete)
        return true;
    db::TOraDBManager *m = manager();
    if (!m->LockRecord(kTabelaRaportowD5, 0, m_uzytkownik))
        return false;
    // Set before the check for another holder, because Zwolnij returns at once while the flag is
    // false and our row would stay behind.
    m_wziete = true;
    // Another holder seen after our row went in: the lock is not ours alone.
    if (m->IsLockedByOther(kTabelaRaportowD5, 0, m_uzytkownik)) {
        Zwolnij();
        return false;
    }
    return true;
}

void TBlokadaRaportuD5::Zwolnij()
{
    if (!m_wziete)
        return;
    // Cleared first, so a later call, the destructor's included, does not unlock a second time.
    m_wziete = false;
    manager()->UnlockRecord(kTabelaRaportowD5, 0, m_uzytkownik);
}

qint32 GenerujRaportD5(QSqlDatabase db, const TParametryD5 &p, const std::function<QString()> &numer)
{
    TdmZELTOExD5 d5(db);
    db::Transaction tr = db::Transaction::begin(db);
    const QString nr = numer ? numer() : QString();
    const qint32 id = d5.spCreateD5(p.odczytyOdID, p.odczytyDoID, p.typRap, nr, p.rownajStan, p.zerujNar,
                                    p.zapiszStanyKasowe);
    // Leaving by this exception skips the commit, so a number taken by numer is undone as well.
    if (id <= 0)
        throw db::DbException(db::DbError{QString(), QStringLiteral("Nie utworzono raportu")});
    if (p.doZatwierdzenia)
        d5.Otworz(QStringLiteral("osUpdateNaglRapD5StanSet"),
                  {{QStringLiteral("pStan"), kStanNiezatwierdzony}, {QStringLiteral("pID"), id}});
    if (p.zapiszStany)
        d5.spZapiszStany(id);
    d5.CloseAllQuery();
    tr.commitOrThrow();
    return id;
}

} // namespace vask::dailyreport
