/*
 * Serves the office's list of cash transfers between tills and the entry of a new one. The lookup
 * functions fill the choices, DomyslnyFiltrPrzesMK gives the starting filter and ListaPrzesMK
 * reads the rows, in which the two search functions find a position. For a new transfer
 * BladPrzesMK must be asked first, since ZapiszPrzesMK stores what it is given.
 */
#include "reports/cash/przesmk.h"

#include "tills/eprzesmk.h"
#include "core/util/clock.h"
#include "db/sql/sqlquery.h"

namespace vask::reports {

QList<TPozycjaWyboruMK> KasyPrzesMK(const QSqlDatabase &db, bool zWszystkimi)
{
    QList<TPozycjaWyboruMK> lista;
    if (zWszystkimi)
        lista.append({0, QStringLiteral("-WSZYSTKIE KASY-")});
    db::SqlQuery q(db, QStringLiteral("select id, nazwa from kasa where aktywny = 1 order by nazwa, id"));
    q.run();
    while (q.next())
        lista.append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa"))});
    return lista;
}

QList<TPozycjaWyboruMK> UzytkownicyPrzesMK(const QSqlDatabase &db)
{
    QList<TPozycjaWyboruMK> lista{{0, QStringLiteral("-WSZYSCY-")}};
    db::SqlQuery q(db, QStringLiteral("select id, coalesce(nazwisko, '') || ' ' || coalesce(imie, '') as nazwa "
                                      "from uzytkownik where aktywny = 1 order by 2, id"));
    q.run();
    while (q.next())
        lista.append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa"))});
    return lista;
}

// With dzis on the 31st, Od is the 1st of that month and Do the 1st of the next.
TFiltrPrzesMK DomyslnyFiltrPrzesMK(const QDate &dzis)
{
    TFiltrPrzesMK f;
    f.Od = dzis.addDays(-30);
    f.Do = dzis.addDays(1);
    return f;
}

QList<TWierszPrzesMK> ListaPrzesMK(const QSqlDatabase &db, const TFiltrPrzesMK &filtr)
{
    // The left joins keep a transfer whose till or user row is gone; inner joins would hide it
    // from the list.
    db::SqlQuery q(db, QStringLiteral(
        "select p.id, p.data, p.nrdok, p.kwota, kz.nazwa as kasaz, kd.nazwa as kasado, "
        "       case when u.id is null then '' else coalesce(u.nazwisko, '') || ' ' || coalesce(u.imie, '') end as wystawil "
        "from przesmk p "
        "left join kasa kz on kz.id = p.kasaidod "
        "left join kasa kd on kd.id = p.kasaiddo "
        "left join uzytkownik u on u.id = p.uzytkownikid "
        "where p.data >= :od and p.data < :do "
        "  and (:kasaod = 0 or p.kasaidod = :kasaod) "
        "  and (:kasado = 0 or p.kasaiddo = :kasado) "
        "  and (:user = 0 or p.uzytkownikid = :user) "
        "order by p.data desc, p.id desc"));
    // The upper bound is exclusive and lies one day past Do: with Do on the 5th, a transfer at
    // 23:59:59 that day is below the 6th at 00:00 and is listed.
    q.bind(QStringLiteral(":od"), QDateTime(filtr.Od, QTime(0, 0)))
        .bind(QStringLiteral(":do"), QDateTime(filtr.Do.addDays(1), QTime(0, 0)))
        .bind(QStringLiteral(":kasaod"), filtr.KasaIDOd)
        .bind(QStringLiteral(":kasado"), filtr.KasaIDDo)
        .bind(QStringLiteral(":user"), filtr.UzytkownikID);
    q.run();
    QList<TWierszPrzesMK> lista;
    while (q.next()) {
        TWierszPrzesMK w;
        w.ID = qint32(q.integer(QStringLiteral("id")));
        w.Data = q.dateTime(QStringLiteral("data"));
        w.NrDok = q.text(QStringLiteral("nrdok"));
        w.KasaZ = q.text(QStringLiteral("kasaz"));
        w.KasaDo = q.text(QStringLiteral("kasado"));
        w.Wystawil = q.text(QStringLiteral("wystawil"));
        w.Kwota = q.currency(QStringLiteral("kwota"));
        lista.append(w);
    }
    return lista;
}

int WierszWgNumeruPrzesMK(const QList<TWierszPrzesMK> &lista, const QString &poczatek)
{
    // Every number starts with an empty text, so without this check an empty search would jump to
    // the first row.
    if (poczatek.isEmpty())
        return -1;
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].NrDok.startsWith(poczatek, Qt::CaseInsensitive))
            return i;
    return -1;
}

int WierszWgIDPrzesMK(const QList<TWierszPrzesMK> &lista, qint32 id)
{
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].ID == id)
            return i;
    return -1;
}

QString BladPrzesMK(qint32 kasaIDOd, qint32 kasaIDDo, Currency kwota)
{
    // The test for a positive id keeps two unchosen tills out of this message: 3 and 3 are refused
    // as equal, while 0 and 0 fall through to the missing source till.
    if (kasaIDOd > 0 && kasaIDOd == kasaIDDo)
        return QStringLiteral("Kasa z której przesuwany i kasa do której przesuwamy muszą być różne!");
    if (kasaIDOd <= 0)
        return QStringLiteral("Nie wybrano kasy, z której przesuwamy gotówkę!");
    if (kasaIDDo <= 0)
        return QStringLiteral("Nie wybrano kasy, do której przesuwamy gotówkę!");
    if (kwota <= Currency())
        return QStringLiteral("Nie wprowadzono kwoty większej od zera!");
    return {};
}

qint32 ZapiszPrzesMK(const QSqlDatabase &db, const Clock &clock, qint32 uzytkownikID, qint32 kasaIDOd,
                     qint32 kasaIDDo, Currency kwota)
{
    // The id and number are left blank for Insert, which returns the id of the new row. The clock
    // is passed on as well, so the record works with the same time source as Data.
    cash::TePrzesMK p(db, {}, &clock);
    p.UzytkownikID = uzytkownikID;
    p.KasaIDOd = kasaIDOd;
    p.KasaIDDo = kasaIDDo;
    p.Data = clock.now();
    p.Kwota = kwota;
    p.ID = 0;
    p.NrDok.clear();
    return p.Insert();
}

} // namespace vask::reports
