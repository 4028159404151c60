// The totals of the sales-document engine: the gross of the positions in
// memory, and a stored document totalled again into its header.

#include "sales/dmdokrozch.h"

#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "sales/podliczenie.h"
#include "sales/sumdokrozch.h"

#include <QSet>

#include <stdexcept>

namespace vask::sales {

namespace {

// A stored document carries at most this many VAT rates.
constexpr int kStawkiDokumentu = 7;

} // namespace

// Works on m_poz, the positions in memory, and changes neither the header nor the database. Each
// position's value is calculated from price and quantity and passed on with its VAT rate.
Currency TdmDokRozch::RazemWartosc()
{
    TSumDokRozch suma;
    for (const TPozSprz &p : m_poz)
        suma.DodajPozycje(p.VATWartProc, WartoscPozycjiZmiennoprzecinkowa(p.Cena, p.Ilosc));
    return suma.RazemWartosc();
}

// Groups the positions by VAT rate and takes the VAT once from each group's gross, not position by
// position. Amounts and rates arrive in hundredths: 1000 and 500 at rate 2300 become one group of
// 15.00 at 23.00. An empty list gives three zeros.
TPodliczenie PodliczPozycje(const QList<TPozycjaPodliczenia> &pozycje)
{
    struct Kubelek
    {
        Currency stawka;
        Currency brutto;
    };
    QList<Kubelek> kubelki;
    // The discount is the value at the price before discount less the value at the price charged.
    // Two pieces at 5.00 and 4.50 give 10.00 - 9.00 = 1.00.
    Currency razemWartosc, razemRabat;
    for (const TPozycjaPodliczenia &p : pozycje) {
        // A fuel's quantity is held in hundredths, so 4550 stands for 45.50; other goods hold the
        // quantity itself.
        const Currency ilosc = p.Paliwo ? p.Ilosc.hundredthsToValue() : p.Ilosc;
        const Currency stawka = Currency::fromHundredths(p.VatWartProc);
        const Currency kwota = Currency::fromHundredths(p.Kwota);
        int i = 0;
        while (i < kubelki.size() && kubelki[i].stawka != stawka)
            ++i;
        if (i == kubelki.size())
            kubelki.append(Kubelek{stawka, Currency()});
        kubelki[i].brutto += kwota;
        razemWartosc += kwota;
        // Each price's value rounded as a position's value always is.
        razemRabat += WartoscPozycjiZmiennoprzecinkowa(Currency::fromHundredths(p.CenaJednPrzedRabatem), ilosc)
                      - WartoscPozycjiZmiennoprzecinkowa(Currency::fromHundredths(p.CenaJed), ilosc);
    }
    // Checked after the loop so that the message can give the full number of rates. The exception
    // leaves before PodliczDokument writes anything.
    if (kubelki.size() > kStawkiDokumentu)
        throw std::runtime_error(QStringLiteral("Dokument zawiera %1 stawek VAT, a podliczyć można najwyżej %2.")
                                     .arg(kubelki.size())
                                     .arg(kStawkiDokumentu)
                                     .toStdString());
    Currency razemVat;
    for (const Kubelek &k : kubelki)
        razemVat += VatZSumyBrutto(k.brutto, k.stawka);
    return {razemWartosc.toHundredths(), razemVat.toHundredths(), razemRabat.toHundredths()};
}

// Recalculates from m_pozycje, the stored position records, not from m_poz as RazemWartosc does.
// The header has to be loaded, since its record receives the totals too.
void TdmDokRozch::PodliczDokument()
{
    if (m_naglowek.isEmpty())
        throw std::runtime_error("Brak danych dla podliczenia dokumentu.");

    // The fuels among the goods, in one read for every position.
    QList<qint64> towary;
    for (const TDokRekord &p : m_pozycje)
        towary << p.integer(QStringLiteral("poztowid"));
    QSet<qint64> paliwa;
    // Without positions the read is skipped, and the document is still updated, with totals of 0.
    if (!towary.isEmpty()) {
        db::SqlQuery &t = m_zapytania.query(
            m_db, QStringLiteral("select id from poztow where id = any(:ids::bigint[]) and coalesce(typpoztow, 0) = 1"));
        t.bindArray(QStringLiteral(":ids"), towary);
        t.run();
        while (t.next())
            paliwa.insert(t.integer(QStringLiteral("id")));
    }
    QList<TPozycjaPodliczenia> pozycje;
    for (const TDokRekord &p : m_pozycje)
        pozycje << TPozycjaPodliczenia{paliwa.contains(p.integer(QStringLiteral("poztowid"))),
                                       p.currency(QStringLiteral("ilosc")),
                                       qint32(p.integer(QStringLiteral("vatwartproc"))),
                                       qint32(p.integer(QStringLiteral("kwota"))),
                                       qint32(p.integer(QStringLiteral("cenajednprzedrabatem"))),
                                       qint32(p.integer(QStringLiteral("cenajed")))};
    const TPodliczenie suma = PodliczPozycje(pozycje);

    const qint64 w = suma.RazemWartosc, v = suma.RazemVat, r = suma.RazemRabat;
    // A table name cannot be a bound parameter, so it is put into the text from Tabele().
    db::SqlQuery &u = m_zapytania.query(
        m_db, QStringLiteral("update %1 set razemwartosc = :w, razemvat = :v, razemrabat = :r where id = :id")
                  .arg(Tabele().NaglDokRozch));
    u.bind(QStringLiteral(":w"), w).bind(QStringLiteral(":v"), v).bind(QStringLiteral(":r"), r);
    u.bind(QStringLiteral(":id"), DokID());
    u.run();
    // The header record follows only after the update has succeeded; a database error leaves its
    // old totals in place.
    m_naglowek.setValue(QStringLiteral("razemwartosc"), w);
    m_naglowek.setValue(QStringLiteral("razemvat"), v);
    m_naglowek.setValue(QStringLiteral("razemrabat"), r);
}

} // namespace vask::sales
