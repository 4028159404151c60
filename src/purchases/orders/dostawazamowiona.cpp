#include "purchases/orders/dostawazamowiona.h"

#include "db/sql/sqlquery.h"

namespace vask::purchases {

std::vector<TWierszZamowienia> ZamowieniaDoPrzyjecia(const QSqlDatabase &db)
{
    std::vector<TWierszZamowienia> lista;
    for (TWierszZamowienia &w : WierszeZamowien(db, false))
        if (w.Stan == sales::StanZamowienia::Zatwierdzone)
            lista.push_back(std::move(w));
    return lista;
}

std::optional<qint32> GetCurrCenaSprz(const QSqlDatabase &db, qint32 pozTowId)
{
    db::SqlQuery q(db, QStringLiteral("select m.cenasprzedazy from poztow p join pozmag m on m.id = p.pozmagid "
                                      "where p.id = :id"));
    q.bind(QStringLiteral(":id"), pozTowId);
    q.run();
    if (!q.next() || q.isNull(QStringLiteral("cenasprzedazy")))
        return std::nullopt;
    return qint32(q.integer(QStringLiteral("cenasprzedazy")));
}

OldObjectPtr<sales::TeDostawa> DostawaZZamowienia(const QSqlDatabase &db, sales::TeZamowienie &zamowienie)
{
    OldObjectPtr<sales::TeDostawa> d(zamowienie.UtworzDostaweZZamowienia(5));
    for (sales::TePozDostawy *p : d->Pozycje())
        if (const std::optional<qint32> cena = GetCurrCenaSprz(db, p->Rec->PozTowID))
            p->Rec->CenaSprzed = *cena;
    return d;
}

bool ZapiszDostaweZamowienia(TZapisDostawySrodowisko env, sales::TeZamowienie &zamowienie,
                             sales::TeDostawa &dostawa, const TNaglowekDostawy &naglowek, qint32 &id)
{
    const qint32 zamId = zamowienie.ID;
    db::TStorageAccess *pool = env.Pool;
    const Clock *zegar = env.Zegar;
    // A fresh copy for each attempt: a rolled-back attempt leaves the
    // caller's order as it was loaded.
    env.PrzedZatwierdzeniem = [pool, zegar, zamId](qint32) {
        OldObjectPtr<sales::TeZamowienie> z(new sales::TeZamowienie(*pool));
        if (zegar)
            z->Zegar = zegar;
        z->InitID(zamId);
        z->ZamknijZamowienie();
    };
    TZapisDostawy zapis(std::move(env));
    if (!zapis.ZapiszDostawe(dostawa, naglowek, id))
        return false;
    zamowienie.Rec->Stan = sales::StanZamowienia::Zamkniete;
    return true;
}

} // namespace vask::purchases
