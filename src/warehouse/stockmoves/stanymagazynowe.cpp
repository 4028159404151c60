/*
 * Picks the print template number for a stock report, turns the report's settings into a hex
 * string and back, and reads lists of archives, groups, departments and stores. ZakodujUstawienia
 * and OdkodujUstawienia are a pair and must go through the fields in the same order and widths.
 * The list queries share one reader, which expects the columns id, tekst and rapid.
 */
#include "warehouse/stockmoves/stanymagazynowe.h"

#include "db/sql/sqlquery.h"

namespace vask::warehouse {

// The two price flags form an index from 0 to 3 into the tables: purchase and sale together give
// 3, so a current report with Zakres 0 gets 118. The summary form ignores the prices.
quint16 SzablonRemanentu(const TRemanentOpcje &o)
{
    const int ceny = (o.CenaZakupu ? 1 : 0) + (o.CenaSprzedazy ? 2 : 0); // none, purchase, sale, both
    if (o.Zakres == 0) {
        static constexpr quint16 akt[] = {3, 101, 114, 118}, arch[] = {82, 103, 116, 120};
        return o.Aktualny ? akt[ceny] : arch[ceny];
    }
    if (!o.Szczegolowe)
        return o.Aktualny ? 2 : 81;
    static constexpr quint16 akt[] = {1, 100, 113, 117}, arch[] = {80, 102, 115, 119};
    return o.Aktualny ? akt[ceny] : arch[ceny];
}

namespace {

// Keeps the low 16 bits only, so just 0 to 65535 come back unchanged; 10 becomes 000A.
void slowo(QString &s, quint32 w)
{
    s += QStringLiteral("%1").arg(w & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

void liczba32(QString &s, qint32 v)
{
    // The unsigned cast lets negative numbers through: -1 is written as FFFFFFFF and the decoder's
    // cast to qint32 restores it.
    const quint32 u = quint32(v);
    slowo(s, u >> 16);
    slowo(s, u & 0xFFFF);
}

} // namespace

QString ZakodujUstawienia(const TUstawieniaRemanentu &u)
{
    QString s;
    for (qint32 v : {u.ArchiwumID, u.DzialID, u.GrupaID, u.MagazynID})
        liczba32(s, v);
    for (int v : {u.StanMagazynowy, u.DzialyGrupy, u.DaneZestawienia, u.Magazyny})
        slowo(s, quint32(v));
    for (bool b : {u.Paliwo, u.PPN, u.Artykuly, u.Uslugi, u.CenaZakupu, u.CenaSprzedazy, u.StanyZerowe,
                   u.IloscMniejsza})
        slowo(s, b ? 1 : 0);
    liczba32(s, u.Limit);
    return s;
}

std::optional<TUstawieniaRemanentu> OdkodujUstawienia(const QString &tekst)
{
    // Four numbers of 8 digits, four of 4, eight flags of 4 and a limit of 8 make 32 + 16 + 32 + 8
    // = 88.
    if (tekst.size() != 88)
        return std::nullopt;
    int pos = 0;
    bool ok = true;
    const auto czytaj = [&](int cyfr) {
        bool jest = false;
        const quint32 v = tekst.mid(pos, cyfr).toUInt(&jest, 16);
        // One unreadable field rejects the whole text, checked once after the last read.
        ok = ok && jest;
        pos += cyfr;
        return v;
    };
    TUstawieniaRemanentu u;
    for (qint32 *v : {&u.ArchiwumID, &u.DzialID, &u.GrupaID, &u.MagazynID})
        *v = qint32(czytaj(8));
    for (int *v : {&u.StanMagazynowy, &u.DzialyGrupy, &u.DaneZestawienia, &u.Magazyny})
        *v = int(czytaj(4));
    for (bool *b : {&u.Paliwo, &u.PPN, &u.Artykuly, &u.Uslugi, &u.CenaZakupu, &u.CenaSprzedazy, &u.StanyZerowe,
                    &u.IloscMniejsza})
        *b = czytaj(4) != 0;
    u.Limit = qint32(czytaj(8));
    if (!ok)
        return std::nullopt;
    return u;
}

namespace {

QList<TPozycjaRemanentu> lista(const QSqlDatabase &db, const QString &sql)
{
    db::SqlQuery q(db, sql);
    q.run();
    QList<TPozycjaRemanentu> l;
    while (q.next())
        l << TPozycjaRemanentu{qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("tekst")),
                           qint32(q.integer(QStringLiteral("rapid")))};
    return l;
}

} // namespace

QList<TPozycjaRemanentu> ArchiwaStanow(const QSqlDatabase &db)
{
    return lista(db, QStringLiteral("select id, to_char(data, 'YYYY-MM-DD HH24:MI') tekst, coalesce(rapid, 0) rapid "
                                    "from nagstanmag order by data desc nulls last, id desc"));
}

QList<TPozycjaRemanentu> GrupyAjenta(const QSqlDatabase &db)
{
    return lista(db, QStringLiteral("select id, nazwa tekst, 0 rapid from grupypoztow where coalesce(aktywny, 0) <> 0 "
                                    "order by nazwa, id"));
}

QList<TPozycjaRemanentu> DzialyAjenta(const QSqlDatabase &db)
{
    return lista(db, QStringLiteral("select id, nazwa tekst, 0 rapid from dzialypoztow where coalesce(aktywny, 0) <> 0 "
                                    "order by nazwa, id"));
}

QList<TPozycjaRemanentu> MagazynyRemanentu(const QSqlDatabase &db)
{
    // Each part needs its coalesce, since one null joined with || makes the whole text null. A
    // null typ counts as 0 and is kept.
    return lista(db, QStringLiteral("select id, trim(coalesce(nazwa, '') || ' ' || coalesce(nr, '') || ' ' || "
                                    "coalesce(symbol, '')) tekst, 0 rapid from magazyny where coalesce(typ, 0) <> 1 "
                                    "order by nazwa, id"));
}

} // namespace vask::warehouse
