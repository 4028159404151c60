/*
 * Fills an in-memory sales document, either as one blank header row or from the database, and
 * recomputes three header totals from its positions. Nowy and Wczytaj replace the header, the
 * positions and both information lines. PrzeliczSumyFaktury then works on that memory alone and
 * stores nothing in the database.
 */
#include "printouts/efakturasprzedazy.h"

#include "db/sql/sqlquery.h"

namespace vask::printouts {

using db::SqlQuery;

namespace {

// Returns false so that a caller can report and leave in one statement; with a null blad the
// message is dropped.
bool fail(QString *blad, const QString &message)
{
    if (blad)
        *blad = message;
    return false;
}

} // namespace

bool TeFakturaSprzedazy::Nowy(const QSqlDatabase &session, QString *blad)
{
    // The false condition gives no rows but still describes the columns, so the header follows the
    // table without a column list kept here.
    SqlQuery q(session, QStringLiteral("select * from nagldokrozch where false"));
    if (!q.exec())
        return fail(blad, q.error().message);
    m_naglowek = sales::TDokRekord::kolumny(q.record());
    m_naglowek.append();
    m_naglowek.setValue(QStringLiteral("id"), 0);
    m_pozycje.clear();
    Info1.clear();
    Info2.clear();
    return true;
}

bool TeFakturaSprzedazy::Wczytaj(const QSqlDatabase &session, qint32 id, QString *blad)
{
    SqlQuery h(session, QStringLiteral("select * from nagldokrozch where id = :id"));
    h.bind(QStringLiteral(":id"), id);
    if (!h.exec())
        return fail(blad, h.error().message);
    if (!h.next())
        return fail(blad, QStringLiteral("Nie znaleziono dokumentu %1.").arg(id));
    // When a later query fails, this new header stays in place although the method returns false.
    m_naglowek = sales::TDokRekord::wiersz(h);
    m_pozycje.clear();
    // The left join keeps positions that have no goods row. The loop below reads the columns by
    // index, so both must change together.
    SqlQuery p(session, QStringLiteral(
        "select p.id, p.lp, p.poztowid, coalesce(p.poztownazwa, t.nazwa), p.jedsprzedid, coalesce(t.typpoztow, 0), "
        "coalesce(p.ilosc, 0), coalesce(p.cenajed, 0), coalesce(p.cenajednprzedrabatem, p.cenajed, 0), "
        "coalesce(p.kwota, 0), coalesce(p.vatwartproc, 0) "
        "from pozdokrozch p left join poztow t on t.id = p.poztowid where p.nagldokrozchid = :id order by p.lp, p.id"));
    p.bind(QStringLiteral(":id"), id);
    if (!p.exec())
        return fail(blad, p.error().message);
    while (p.next()) {
        TPozFaktury r;
        r.ID = qint32(p.integer(0));
        r.Lp = qint32(p.integer(1));
        r.PozTowID = qint32(p.integer(2));
        r.Nazwa = p.text(3);
        r.MiaraID = qint32(p.integer(4));
        r.TypPozTow = qint32(p.integer(5));
        r.Ilosc = p.currency(6);
        r.CenaJedn = p.integer(7);
        r.CenaPrzedRabatem = p.integer(8);
        r.Wartosc = p.integer(9);
        r.VATWartProc = qint32(p.integer(10));
        m_pozycje.append(r);
    }
    SqlQuery d(session, QStringLiteral("select uwagi1, uwagi2 from dodnagrozch where id = :id"));
    d.bind(QStringLiteral(":id"), qint32(m_naglowek.integer(QStringLiteral("dodid"))));
    if (!d.exec())
        return fail(blad, d.error().message);
    Info1.clear();
    Info2.clear();
    if (d.next()) {
        Info1 = d.text(0);
        Info2 = d.text(1);
    }
    return true;
}

// VAT is rounded for each position and then added, so it can differ from VAT counted on the total.
// A gross 12300 at 2300 holds 2300 of VAT.
void PrzeliczSumyFaktury(TeFakturaSprzedazy &faktura)
{
    qint64 wartosc = 0;
    qint64 vat = 0;
    qint64 rabat = 0;
    for (const TPozFaktury &p : faktura.Pozycje()) {
        wartosc += p.Wartosc;
        // Hundredths of a percent: 2300 is 23 %.
        vat += Currency::fromInt(p.Wartosc).percentIncluded(Currency::fromRaw(qint64(p.VATWartProc) * 100), 0).raw()
               / Currency::kScale;
        // Type 1 holds its quantity a hundredfold: 5000 counts as 50, and a price drop of 10 adds
        // 500 to the discount.
        const Currency ilosc = p.TypPozTow == 1 ? Currency::fromRatio(p.Ilosc.raw(), 100)
                                                : p.Ilosc;
        rabat += Currency::fromInt(p.CenaPrzedRabatem - p.CenaJedn).multipliedBy(ilosc, 0).raw() / Currency::kScale;
    }
    sales::TDokRekord &n = faktura.Naglowek();
    n.setValue(QStringLiteral("razemwartosc"), wartosc);
    n.setValue(QStringLiteral("razemvat"), vat);
    n.setValue(QStringLiteral("razemrabat"), rabat);
}

} // namespace vask::printouts
