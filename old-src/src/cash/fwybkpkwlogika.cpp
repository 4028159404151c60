/*
 * Reads the browser's lists with SQL and turns the rows into plain structures. Both document lists
 * add the text from filtry to their statement and then call wiaz, so the two helpers must agree on
 * which placeholders exist. Position amounts are stored as hundredths and become Currency on the
 * way out. The last two functions use no database: they turn a voucher status and a rights mask
 * into what the browser shows and offers.
 */
#include "cash/fwybkpkwlogika.h"

#include "db/sql/sqlquery.h"

namespace vask::cash {

namespace {

// The fixed fragments of the filters; every value is bound.
QString filtry(const TFiltrKPKW &f, const QString &n)
{
    // %1 is the table alias. The '%' of the LIKE fragments is followed by a quote, not a digit, so
    // arg() leaves it alone.
    QString w = QStringLiteral(" and %1.typdok = :typ").arg(n);
    if (f.TypDok == 8) {
        // coalesce keeps documents whose kind is null among the other kinds; a bare comparison
        // with null would drop them. With Inkaso and Inne both off the two conditions exclude each
        // other and the list is empty.
        if (!f.Inkaso)
            w += QStringLiteral(" and coalesce(%1.rodzajtransakcji, '') <> 'I'").arg(n);
        if (!f.Inne)
            w += QStringLiteral(" and %1.rodzajtransakcji = 'I'").arg(n);
    }
    if (!f.Szukaj.isEmpty())
        w += f.PoNumerze ? QStringLiteral(" and upper(%1.nrdok) like upper(:szukaj) || '%'").arg(n)
                         : QStringLiteral(" and upper(%1.kontrahnazwa) like upper(:szukaj) || '%'").arg(n);
    return w;
}

void wiaz(db::SqlQuery &q, const TFiltrKPKW &f)
{
    q.bind(QStringLiteral(":typ"), f.TypDok);
    // Same condition as in filtry: :szukaj is in the statement only when there is a search text.
    if (!f.Szukaj.isEmpty()) {
        // Backslashes are doubled first; done later, that step would also double the ones added
        // before % and _. For example, a_5% becomes a\_5\%.
        QString s = f.Szukaj;
        // A search text is a prefix, never a pattern of its own.
        s.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        q.bind(QStringLiteral(":szukaj"), s);
    }
}

} // namespace

std::vector<TWierszKPKW> ListaKPKW(const QSqlDatabase &db, const TFiltrKPKW &f)
{
    // "where true" lets each filter fragment start with "and". The ID in the ordering settles
    // documents of equal date.
    db::SqlQuery q(db, QStringLiteral("select n.id, n.nrdok, n.data, n.kontrahnazwa, sum(p.kwota) "
                                      "from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id where true")
                           + filtry(f, QStringLiteral("n"))
                           + QStringLiteral(" group by n.id, n.nrdok, n.data, n.kontrahnazwa order by n.data desc, n.id desc"));
    wiaz(q, f);
    q.run();
    std::vector<TWierszKPKW> out;
    while (q.next()) {
        TWierszKPKW w;
        w.ID = qint32(q.integer(0));
        w.NrDok = q.text(1);
        w.Data = q.dateTime(2);
        w.KontrahNazwa = q.text(3);
        w.Kwota = Currency::fromHundredths(q.integer(4));
        out.push_back(w);
    }
    return out;
}

std::vector<TWierszKPKW> ListaKPKWTerminala(const QSqlDatabase &db, const TFiltrKPKW &f)
{
    // A transaction belongs to a document through one of its positions or, for type 9, through
    // dok_kpid. exists keeps several matching positions from repeating the pair, and the subselect
    // keeps the joins from multiplying the sum. A document linked to two transactions still gives
    // two rows. Without a voucher the left join yields BonID 0 and status -2.
    db::SqlQuery q(db, QStringLiteral(
        "select n.id, n.nrdok, n.data, n.kontrahnazwa, "
        "(select sum(p.kwota) from pozdokkasa p where p.nagldokid = n.id), t.data_start, "
        "coalesce(b.numer::text, ''), coalesce(b.kwota, 0), coalesce(b.bonyid, 0), coalesce(b.status, -2), t.trid "
        "from nagldokkasa n join tank_tr t on "
        "(exists (select 1 from pozdokkasa p where p.nagldokid = n.id and p.dotyczytypdokid = 68 and p.dotyczydokid = t.trid) "
        "or (n.typdok = 9 and t.dok_kpid = n.id)) "
        "left join vxlbony b on b.wydanyprzezapp = 1 and b.wydanyprzeztagid = t.trid where true")
        + filtry(f, QStringLiteral("n")) + QStringLiteral(" order by n.data desc, n.id desc"));
    wiaz(q, f);
    q.run();
    std::vector<TWierszKPKW> out;
    while (q.next()) {
        TWierszKPKW w;
        w.ID = qint32(q.integer(0));
        w.NrDok = q.text(1);
        w.Data = q.dateTime(2);
        w.KontrahNazwa = q.text(3);
        w.Kwota = Currency::fromHundredths(q.integer(4));
        w.TankData = q.dateTime(5);
        w.NrBonu = q.text(6);
        // Read directly as a currency value, unlike the position sum above, which is in
        // hundredths.
        w.BonKwota = q.currency(7);
        w.BonID = qint32(q.integer(8));
        w.BonStatus = qint32(q.integer(9));
        w.TrID = qint32(q.integer(10));
        out.push_back(w);
    }
    return out;
}

std::vector<TPozycjaListyKPKW> PozycjeKPKW(const QSqlDatabase &db, qint32 DokID, bool waluty)
{
    std::vector<TPozycjaListyKPKW> out;
    if (!waluty) {
        db::SqlQuery q(db, QStringLiteral("select nazwa, kwota from pozdokkasa where nagldokid = :id order by id"));
        q.bind(QStringLiteral(":id"), DokID);
        q.run();
        while (q.next())
            out.push_back({q.text(0), Currency::fromHundredths(q.integer(1)), QStringLiteral("PLN"),
                           Currency::fromInt(1), Currency::fromHundredths(q.integer(1))});
        return out;
    }
    db::SqlQuery t(db, QStringLiteral("select typdok from nagldokkasa where id = :id"));
    t.bind(QStringLiteral(":id"), DokID);
    t.run();
    // The type decides which currency table is joined below; a missing header counts as not KP.
    const bool kp = t.next() && t.integer(0) == 9;
    // A position without a currency row gets currency 0, rate 1 and its own amount, so 1250
    // becomes 12.50. Dividing by 100.0 instead of 100 avoids integer division, which would lose
    // the hundredths.
    db::SqlQuery q(db, QStringLiteral("select p.nazwa, p.kwota, coalesce(w.walutaid, 0), coalesce(wa.skrot, ''), "
                                      "coalesce(w.kurs, 1), coalesce(w.ilosc, p.kwota / 100.0) "
                                      "from pozdokkasa p left join %1 w on w.pozdokid = p.id and w.typdokid = 59 "
                                      "left join waluta wa on wa.walutaid = w.walutaid "
                                      "where p.nagldokid = :id order by p.id")
                           .arg(kp ? QStringLiteral("walutaprzych") : QStringLiteral("walutarozch")));
    q.bind(QStringLiteral(":id"), DokID);
    q.run();
    while (q.next()) {
        TPozycjaListyKPKW p;
        p.Nazwa = q.text(0);
        p.KodWaluty = q.integer(2) == 0 ? QStringLiteral("PLN") : q.text(3);
        p.Kurs = q.currency(4);
        p.KwotaWal = q.currency(5);
        // The PLN amount is worked out from the currency row, not taken from the position: 10.00
        // at a rate of 4.25 gives 42.50.
        p.Kwota = p.KwotaWal.multipliedBy(p.Kurs, 2);
        out.push_back(p);
    }
    return out;
}

std::vector<TKasaKPKW> KasyKPKW(const QSqlDatabase &db)
{
    db::SqlQuery q(db, QStringLiteral("select id, nazwa from kasa where aktywny = 1 order by nazwa"));
    q.run();
    std::vector<TKasaKPKW> out;
    while (q.next())
        out.push_back({qint32(q.integer(0)), q.text(1)});
    return out;
}

QString TekstStatusuBonu(qint32 BonID, qint32 status)
{
    // ListaKPKWTerminala reports a missing voucher as ID 0, which ends here whatever the status.
    if (BonID <= 0)
        return {};
    switch (status) {
    case -1: return QStringLiteral("Anulowany");
    case 0: return QStringLiteral("Blokada");
    case 1: return QStringLiteral("Akt.");
    case 2: return QStringLiteral("Użyty");
    default: return {};
    }
}

// A single right fixes the type: 0x1 gives type 9 with the choice locked, 0x2 gives type 8. With
// both or neither the defaults stay, type 8 and a free choice, but with neither no new document is
// offered. DlaKasy needs bit 0x4 and raportyKasowe together.
TPrawaListyKPKW PrawaListyKPKW(qint32 prawa29, bool raportyKasowe)
{
    TPrawaListyKPKW p;
    const bool kp = prawa29 & 0x1;
    const bool kw = prawa29 & 0x2;
    p.NowyKP = kp;
    p.NowyKW = kw;
    if (kp && !kw) {
        p.TypDok = 9;
        p.WyborTypu = false;
    } else if (kw && !kp) {
        p.TypDok = 8;
        p.WyborTypu = false;
    }
    p.DlaKasy = raportyKasowe && (prawa29 & 0x4);
    return p;
}

} // namespace vask::cash
