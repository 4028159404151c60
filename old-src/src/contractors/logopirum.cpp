/*
 * Checks and hands out contractor logos from a number range kept in the settings. Both public
 * methods first ask wlaczone for the range, and both rely on zajete, which counts other
 * contractors with the same logo in the database. One shared instance is made on demand by
 * dmPirumLogo.
 */
#include "contractors/logopirum.h"

#include "core/settings/regaccess.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"

#include <memory>

namespace vask::contractors {

namespace {
const QString kSekcja = QStringLiteral("Kontrahenci");
std::unique_ptr<TdmPirumLogo> g_dm;
} // namespace

TdmPirumLogo::TdmPirumLogo(const QSqlDatabase &session, TRegAccess &reg)
    : m_reg(reg),
      quLogo(session, QStringLiteral("select count(*) from Kontrahent where trim(Logo) = :Logo and ID <> :ID"))
{
}

bool TdmPirumLogo::wlaczone(QString &od, QString &doo)
{
    if (m_reg.ReadString(kSekcja, QStringLiteral("TypLogo"), QString(), true) != QLatin1String("PIRUM"))
        return false;
    od = m_reg.ReadString(kSekcja, QStringLiteral("LogoOd"), QString());
    doo = m_reg.ReadString(kSekcja, QStringLiteral("LogoDo"), QString());
    return !od.isEmpty() && !doo.isEmpty();
}

// Compares text, not numbers, so "007" and "7" are different logos. The contractor's own row is
// left out, so keeping its logo is no conflict.
bool TdmPirumLogo::zajete(const QString &logo, qint32 kontrahId)
{
    quLogo.bind(QStringLiteral(":Logo"), logo).bind(QStringLiteral(":ID"), kontrahId);
    if (!quLogo.exec() || !quLogo.next())
        throw db::DbException(quLogo.error());
    return quLogo.integer(0) > 0;
}

int TdmPirumLogo::SprawdzLogoPirum(const QString &Logo, qint32 KontrahID)
{
    QString od, doo;
    if (!wlaczone(od, doo))
        return WynikLogoPirum::Poprawne;
    const QString logo = Logo.trimmed();
    bool okOd = false, okDo = false, okLogo = false;
    const qint64 lOd = od.trimmed().toLongLong(&okOd);
    const qint64 lDo = doo.trimmed().toLongLong(&okDo);
    const qint64 l = logo.toLongLong(&okLogo);
    int wynik = WynikLogoPirum::Poprawne;
    if (!okOd || !okDo || !okLogo)
        wynik = WynikLogoPirum::NieLiczba;
    else if (l > lDo || l < lOd)
        wynik = WynikLogoPirum::PozaZakresem;
    // Being taken outranks the other results: with the range 100 to 200, a free "250" gives
    // PozaZakresem, but one held by another contractor gives Zajete.
    if (zajete(logo, KontrahID))
        wynik = WynikLogoPirum::Zajete;
    return wynik;
}

void TdmPirumLogo::NadajLogoPirum(qint32 KontrahID, QString &Logo)
{
    Logo.clear();
    QString od, doo;
    if (!wlaczone(od, doo))
        return;
    bool okOd = false, okDo = false;
    const qint64 lOd = od.trimmed().toLongLong(&okOd);
    const qint64 lDo = doo.trimmed().toLongLong(&okDo);
    if (!okOd || !okDo || lDo < lOd)
        return;
    qint64 start = lOd;
    // A remembered number outside the present range is ignored and the search starts at its lower
    // end.
    if (m_reg.ValueExists(kSekcja, QStringLiteral("PIRUMLastLogo"))) {
        const qint64 last = m_reg.ReadInteger(kSekcja, QStringLiteral("PIRUMLastLogo"), qint32(lOd));
        if (last >= lOd && last <= lDo)
            start = last;
    }
    qint64 n = start;
    do {
        const QString kandydat = QString::number(n);
        if (!zajete(kandydat, KontrahID)) {
            Logo = kandydat;
            m_reg.WriteInteger(kSekcja, QStringLiteral("PIRUMLastLogo"), qint32(n));
            return;
        }
        // Each number is tried once: from 101 in the range 100 to 102 the order is 101, 102, 100,
        // and then Logo stays empty.
        n = n >= lDo ? lOd : n + 1;
    } while (n != start);
}

TdmPirumLogo *dmPirumLogo()
{
    if (!g_dm && db::dmMainODAC && GlobalRegAccess())
        g_dm = std::make_unique<TdmPirumLogo>(db::dmMainODAC->GetSession(), *GlobalRegAccess());
    return g_dm.get();
}

// The instance refers to the settings and holds a query on the main session, so release it before
// they go. A later dmPirumLogo call can make a new one.
void ZwolnijDmPirumLogo()
{
    g_dm.reset();
}

} // namespace vask::contractors
