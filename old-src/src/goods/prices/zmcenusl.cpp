#include "goods/prices/zmcenusl.h"

#include "db/records/odapoztow.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask::goods {

TModulZmianyCenUslug::TModulZmianyCenUslug(QSqlDatabase session, qint32 TerminalID, TKomunikatyCen k,
                                           db::TOraDBManager *manager)
    : m_db(std::move(session)), m_terminalID(TerminalID), m_k(std::move(k)),
      m_manager(manager ? manager : db::DBManager)
{
}

std::vector<TUslugaWiersz> TModulZmianyCenUslug::Uslugi() const
{
    const auto &opis = db::TPozTowDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select ") + opis.selectList()
                             + QStringLiteral(" from poztow where typpoztow in (8, 128) and coalesce(aktywny, 0) <> 0 "
                                              "order by nazwa, id"));
    q.run();
    const db::RowReader kolumny(opis, q);
    std::vector<TUslugaWiersz> out;
    while (q.next()) {
        db::TRecPozTow r;
        opis.read(kolumny, q, r);
        TUslugaWiersz w;
        w.ID = r.ID;
        w.Nazwa = r.Nazwa;
        w.CenaSprzedazy = r.CenaSprzedazy;
        w.Opcje = r.Opcje;
        out.push_back(w);
    }
    return out;
}

QString TModulZmianyCenUslug::Tytul(bool Surowce)
{
    return Surowce ? QStringLiteral("Zmiana cen usług i towarów złożonych") : QStringLiteral("Zmiana cen usług");
}

QString TModulZmianyCenUslug::EtykietaListy(bool Surowce)
{
    return Surowce ? QStringLiteral("&Usługi i towary złożone") : QStringLiteral("&Usługi");
}

TModulZmianyCenUslug::Wynik TModulZmianyCenUslug::ZmianaCeny(qint32 PozTowID, Currency edCena)
{
    const auto cena = CenaDoZapisu(edCena);
    if (!cena)
        return PozaZakresem;
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(opcje, 0) from poztow where id = :id"));
    q.bind(QStringLiteral(":id"), PozTowID);
    q.run();
    if (q.next() && CenaZablokowana(q.integer(0)))
        return Zablokowana;
    return ZmienCeneUslugi(PozTowID, *cena) ? Zmieniona : Odmowa;
}

bool TModulZmianyCenUslug::ZmienCeneUslugi(qint32 PozTowID, qint32 Cena)
{
    if (!m_k.Pytaj(QStringLiteral("Pytanie"), QStringLiteral("Czy jesteś pewien, że chcesz zmienić cenę ?")))
        return false;
    if (!m_manager)
        throw db::DbException(db::DbError{QString(), QStringLiteral("brak menedżera bazy danych")});
    TBlokadaPozTow blokada(*m_manager, PozTowID, m_terminalID, m_k, QStringLiteral("Komunikat"));
    db::Transaction tx = db::Transaction::begin(m_db);
    db::SqlQuery pt(m_db, QStringLiteral("update poztow set cenasprzedazy = :cena where id = :id"));
    pt.bind(QStringLiteral(":cena"), Cena).bind(QStringLiteral(":id"), PozTowID);
    pt.run();
    tx.commitOrThrow();
    return true;
}

} // namespace vask::goods
