/*
 * Keeps survey codes as rows of the shared barcode table, told apart from its other rows by the
 * TableID that the three queries here set or filter on. Adding relies on the database's own
 * uniqueness check, so no lookup runs before the insert.
 */
#include "loyalty/ankietykki.h"

#include "db/records/odakodkreskowy.h"
#include "db/sql/sqlquery.h"

namespace vask::loyalty {

QList<TKodAnkiety> TAnkietyKKI::Kody() const
{
    db::SqlQuery q(m_db, QStringLiteral("select * from KodKreskowy where TableID = :t order by KodKresk"));
    q.bind(QStringLiteral(":t"), kTableIdAnkiety);
    q.run();
    QList<TKodAnkiety> kody;
    while (q.next()) {
        db::TRecKodKresk r;
        db::TKodKreskDAccess::Desc().readRow(q, r);
        kody.append({r.ID, r.KodKresk});
    }
    return kody;
}

TDodajAnkieteWynik TAnkietyKKI::Dodaj(const QString &kod, QString *blad)
{
    if (kod.trimmed().isEmpty())
        return TDodajAnkieteWynik::Pusty;
    db::TRecKodKresk r;
    r.TableID = kTableIdAnkiety;
    r.KodKresk = kod.trimmed();
    db::SqlQuery q(m_db, db::TKodKreskDAccess::Desc().insertStatement(QStringLiteral("kodkreskowy")));
    db::TKodKreskDAccess::Desc().bindRow(q, r);
    if (q.exec())
        return TDodajAnkieteWynik::Dodany;
    // 23505 is PostgreSQL's unique violation, which covers a code that another session stored
    // first.
    if (q.error().sqlState == QLatin1String("23505"))
        return TDodajAnkieteWynik::Zarejestrowany;
    if (blad)
        *blad = q.error().message;
    return TDodajAnkieteWynik::Blad;
}

void TAnkietyKKI::Usun(qint32 id)
{
    // The TableID condition keeps an ID of another kind of barcode from being deleted here.
    db::SqlQuery q(m_db, QStringLiteral("delete from KodKreskowy where ID = :id and TableID = :t"));
    q.bind(QStringLiteral(":id"), id);
    q.bind(QStringLiteral(":t"), kTableIdAnkiety);
    q.run();
}

} // namespace vask::loyalty
