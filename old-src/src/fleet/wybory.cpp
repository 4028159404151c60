/*
 * Reads the vehicles and drivers for the pickers and prepares them as rows of an id and texts.
 * Odczytaj puts the column the list is ordered by first, and the filter and the prefix search look
 * only at that column. Naglowki and EtykietaSzukania follow the same porzadek, so after a change
 * of it Odczytaj must run before the titles and rows are shown together.
 */
#include "fleet/wybory.h"

#include "db/sql/sqlquery.h"

namespace vask::fleet {

namespace {

// The text may stand anywhere in the first column, in either case: "ab" keeps "WAB 123". With the
// filter off or nothing typed, all rows come back.
QList<TWyborWiersz> widoczneWyboru(const QList<TWyborWiersz> &wiersze, const QString &szukaj, bool filtr)
{
    if (!filtr || szukaj.isEmpty())
        return wiersze;
    QList<TWyborWiersz> w;
    for (const TWyborWiersz &r : wiersze)
        if (r.Kolumny.value(0).contains(szukaj, Qt::CaseInsensitive))
            w << r;
    return w;
}

// The result counts in the full list, so it fits the grid only while no row is filtered out.
int szukajPrefiksuWyboru(const QList<TWyborWiersz> &wiersze, const QString &szukaj)
{
    return WierszZPrefiksem(wiersze, szukaj, [](const TWyborWiersz &w) { return w.Kolumny.value(0); });
}

} // namespace

void TdmWybPojazdBO::Odczytaj()
{
    // Each filter is a flag with a value: with :kf at 0 the condition holds for every row,
    // whatever :k is. With :kf at 1 and :k at 0, coalesce makes the vehicles without a customer
    // match. The left joins keep vehicles that lack a brand, department or customer.
    static const QString sql = QStringLiteral(
        "select a.id, a.nrrej, a.nrinw, m.markanazwa, d.nr as nrdzialu, d.nazwa as nazwadzialu, k.nazwa as kontrahnazwa "
        "from auto a left join bomarka m on m.id = a.markaid left join bodzial d on d.id = a.dzialid "
        "left join kontrahent k on k.id = a.kontrahid "
        "where a.aktywny = :a and (:kf = 0 or coalesce(a.kontrahid, 0) = :k) and (:df = 0 or coalesce(a.dzialid, 0) = :d) ");
    // Indexed by porzadek, so the entries must keep the sequence of its values. The id at the end
    // gives rows with equal keys a fixed order.
    static const QString porzadki[] = {QStringLiteral("order by a.nrrej, a.id"), QStringLiteral("order by a.nrinw, a.id"),
                                       QStringLiteral("order by m.markanazwa, a.id")};
    db::SqlQuery q(m_db, sql + porzadki[porzadek]);
    q.bind(QStringLiteral(":a"), Aktywne ? 1 : 0)
        .bind(QStringLiteral(":kf"), JedenKontrahent ? 1 : 0)
        .bind(QStringLiteral(":k"), KontrahID)
        .bind(QStringLiteral(":df"), JedenDzial ? 1 : 0)
        .bind(QStringLiteral(":d"), DzialID)
        .run();
    m_wiersze.clear();
    while (q.next()) {
        QStringList trzy{q.text(QStringLiteral("nrrej")), q.text(QStringLiteral("nrinw")), q.text(QStringLiteral("markanazwa"))};
        // Brings the ordering column to the front and keeps the other two in sequence: with
        // porzadek 2, {nrrej, nrinw, markanazwa} becomes {markanazwa, nrrej, nrinw}; with 0
        // nothing moves.
        trzy.move(int(porzadek), 0);
        m_wiersze << TWyborWiersz{qint32(q.integer(QStringLiteral("id"))),
                                  trzy + QStringList{q.text(QStringLiteral("nrdzialu")), q.text(QStringLiteral("nazwadzialu")),
                                                     q.text(QStringLiteral("kontrahnazwa"))}};
    }
}

QStringList TdmWybPojazdBO::Naglowki() const
{
    QStringList trzy{QStringLiteral("Nr rejestr"), QStringLiteral("Nr inwentarzowy"), QStringLiteral("Marka")};
    // The same move as in Odczytaj; if only one of them changed, the titles would stand over the
    // wrong columns.
    trzy.move(int(porzadek), 0);
    return trzy + QStringList{QStringLiteral("Nr działu"), QStringLiteral("Nazwa działu"), QStringLiteral("Nazwa kontrahenta")};
}

QString TdmWybPojazdBO::EtykietaSzukania() const
{
    static const QString e[] = {QStringLiteral("&Nr rejestr."), QStringLiteral("&Nr inwentarz."), QStringLiteral("&Marka")};
    return e[porzadek];
}

QList<TWyborWiersz> TdmWybPojazdBO::Widoczne(const QString &szukaj) const
{
    return widoczneWyboru(m_wiersze, szukaj, m_u.Filtr);
}

int TdmWybPojazdBO::Szukaj(const QString &szukaj) const
{
    return szukajPrefiksuWyboru(m_wiersze, szukaj);
}

void TdmWybKierowcaBO::Odczytaj()
{
    // The name is joined in the query so that the list can be ordered by it. coalesce keeps a null
    // part from making the whole name null, and trim drops the space left over: no surname and
    // "Jan" give "Jan".
    static const QString sql = QStringLiteral(
        "select b.id, b.nrewid, trim(coalesce(b.nazwisko, '') || ' ' || coalesce(b.imie, '')) as nazwa, b.vip, "
        "d.nr as nrdzialu, d.nazwa as nazwadzialu, k.nazwa as kontrahnazwa "
        "from bokierowca b left join bodzial d on d.id = b.dzialid left join kontrahent k on k.id = b.kontrahid "
        "where b.aktywny = :a and (:kf = 0 or coalesce(b.kontrahid, 0) = :k) and (:df = 0 or coalesce(b.dzialid, 0) = :d) "
        "and (:bezvip = 0 or coalesce(b.vip, 0) = 0) ");
    db::SqlQuery q(m_db, sql + (porzadek == WgNrEwid ? QStringLiteral("order by b.nrewid, b.id")
                                                     : QStringLiteral("order by nazwa, b.id")));
    // :bezvip is 1 only when VIP is on and PrawoVIP is off. The query then keeps only drivers
    // whose vip is 0 or null.
    q.bind(QStringLiteral(":a"), Aktywne ? 1 : 0)
        .bind(QStringLiteral(":kf"), JedenKontrahent ? 1 : 0)
        .bind(QStringLiteral(":k"), KontrahID)
        .bind(QStringLiteral(":df"), JedenDzial ? 1 : 0)
        .bind(QStringLiteral(":d"), DzialID)
        .bind(QStringLiteral(":bezvip"), m_u.VIP && !m_u.PrawoVIP ? 1 : 0)
        .run();
    m_wiersze.clear();
    while (q.next()) {
        QStringList k{q.text(QStringLiteral("nazwa")), q.text(QStringLiteral("nrewid"))};
        if (porzadek == WgNrEwid)
            k.swapItemsAt(0, 1);
        k << q.text(QStringLiteral("nrdzialu")) << q.text(QStringLiteral("nazwadzialu"));
        // The VIP column is there only when WarunekVIP() holds, giving six texts in place of five.
        // Naglowki tests the same condition; without that match the customer's name would stand
        // under the wrong title.
        if (m_u.WarunekVIP())
            k << (q.integer(QStringLiteral("vip")) == 1 ? QStringLiteral("VIP") : QString());
        k << q.text(QStringLiteral("kontrahnazwa"));
        m_wiersze << TWyborWiersz{qint32(q.integer(QStringLiteral("id"))), k};
    }
}

QStringList TdmWybKierowcaBO::Naglowki() const
{
    QStringList k{QStringLiteral("Nazwisko i imię"), QStringLiteral("Nr ewidencyjny")};
    // Repeats the swap made in Odczytaj, so the first title names the column the search looks at.
    if (porzadek == WgNrEwid)
        k.swapItemsAt(0, 1);
    k << QStringLiteral("Nr działu") << QStringLiteral("Nazwa działu");
    if (m_u.WarunekVIP())
        k << QStringLiteral("VIP");
    return k << QStringLiteral("Nazwa kontrahenta");
}

// Names the first column, the one that both the filter and the prefix search use.
QString TdmWybKierowcaBO::EtykietaSzukania() const
{
    return porzadek == WgNrEwid ? QStringLiteral("Nr ewidencyjny") : QStringLiteral("Nazwisko i imię");
}

QList<TWyborWiersz> TdmWybKierowcaBO::Widoczne(const QString &szukaj) const
{
    return widoczneWyboru(m_wiersze, szukaj, m_u.Filtr);
}

int TdmWybKierowcaBO::Szukaj(const QString &szukaj) const
{
    return szukajPrefiksuWyboru(m_wiersze, szukaj);
}

} // namespace vask::fleet
