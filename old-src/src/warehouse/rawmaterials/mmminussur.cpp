/*
 * Builds a document of raw materials leaving the warehouse. SaveToPoz reads the card, has
 * WycenaSurowca value the quantity from the batches in stock and stores the line in m_poz, after
 * which podsumuj rebuilds the totals. ZapiszRozch hands the lines to ZapiszRozchodSurowcow and
 * keeps the error text and shortage flag for Blad and BrakSurowcow.
 */
#include "warehouse/rawmaterials/mmminussur.h"

#include "db/sql/sqlquery.h"

#include <algorithm>

namespace vask::warehouse {

TWycenaSur WycenaSurowca(const QSqlDatabase &db, qint32 pozTowID, Currency ilosc, Currency vatProcent)
{
    db::SqlQuery q(db, QStringLiteral(
        "select s.ilosc, p.wartzak, p.iloscsprz from pozmags s"
        " join pozdokprzychs p on p.pozdokprzychsid = s.pozdokprzychsid"
        " where s.poztowid = :tow and s.ilosc > 0 order by s.data desc, s.pozmagsid desc"));
    q.bind(QStringLiteral(":tow"), pozTowID);
    q.run();
    const Currency sto = Currency::fromInt(100);
    TWycenaSur w;
    while (ilosc > Currency() && q.next()) {
        const Currency partia = q.currency(QStringLiteral("ilosc"));
        // The last batch needed is taken in part: 15 over batches of 10 and 8 takes 10, then 5,
        // and the loop ends with 'ilosc' at zero.
        const Currency t = ilosc > partia ? partia : ilosc;
        const Currency iloscSprz = q.currency(QStringLiteral("iloscsprz"));
        // A proportional share of the receipt line: 4 units of a line of 20 worth 100 give 20 net,
        // and 4.60 VAT at 23 per cent. A line with zero iloscsprz is valued at nothing, which
        // avoids the division, but its quantity still counts as used.
        const Currency netto =
            iloscSprz == Currency() ? Currency() : t.mulDiv(q.currency(QStringLiteral("wartzak")), iloscSprz);
        const Currency vat = netto.mulDiv(vatProcent, sto);
        w.Netto += netto;
        w.VAT += vat;
        w.Brutto += netto + vat;
        ilosc -= t;
    }
    return w;
}

TMMMinusSur::TMMMinusSur(TZapisRozchoduSur zapis) : m_zapis(std::move(zapis)) {}

void TMMMinusSur::SaveToPoz(qint32 aPozTowID, Currency aIlosc)
{
    db::SqlQuery q(m_zapis.Db, QStringLiteral(
        "select p.nazwa, p.jednsprzedid, m.nazwaskr, v.wartosc from poztow p"
        " left join miary m on m.id = p.jednsprzedid left join vat v on v.id = p.vatid where p.id = :id"));
    q.bind(QStringLiteral(":id"), aPozTowID);
    q.run();
    if (!q.next())
        return;
    TPozMMMinusSur p;
    p.PozTowID = aPozTowID;
    p.PozTowNazwa = q.text(QStringLiteral("nazwa"));
    p.JMID = qint32(q.integer(QStringLiteral("jednsprzedid")));
    p.JMNazwa = q.text(QStringLiteral("nazwaskr"));
    // The rate is kept in hundredths of a per cent.
    p.VATProcent = Currency::fromHundredths(q.integer(QStringLiteral("wartosc")));
    p.Ilosc = aIlosc;
    const TWycenaSur w = WycenaSurowca(m_zapis.Db, aPozTowID, aIlosc, p.VATProcent);
    p.Netto = w.Netto;
    p.VAT = w.VAT;
    p.Brutto = w.Brutto;
    // A raw material has one line at most; replacing it in place keeps the positions that UsunPoz
    // takes as its index.
    auto it = std::find_if(m_poz.begin(), m_poz.end(), [&](const TPozMMMinusSur &x) { return x.PozTowID == aPozTowID; });
    if (it != m_poz.end())
        *it = p;
    else
        m_poz.append(p);
    podsumuj();
}

void TMMMinusSur::UsunPoz(int indeks)
{
    if (indeks < 0 || indeks >= m_poz.size())
        return;
    m_poz.removeAt(indeks);
    podsumuj();
}

void TMMMinusSur::podsumuj()
{
    // Summed afresh from the lines, so a replaced or removed line leaves nothing behind in the
    // totals.
    m_suma = {};
    for (const TPozMMMinusSur &p : m_poz) {
        m_suma.Netto += p.Netto;
        m_suma.VAT += p.VAT;
        m_suma.Brutto += p.Brutto;
    }
}

// ZapiszRozch does not run these checks, so the caller asks here before saving.
QString TMMMinusSur::BladZatwierdzenia() const
{
    if (m_poz.isEmpty())
        return QStringLiteral("Nie można zatwierdzić dokumentu bez pozycji !");
    if (KontrahentID <= 0)
        return QStringLiteral("Nie można zatwierdzić dokumentu bez wybrania kontrahenta !");
    return {};
}

bool TMMMinusSur::ZapiszRozch()
{
    m_blad.clear();
    m_brak = false;
    if (m_poz.isEmpty())
        return true;
    TDokRozchoduSur dok{.TypDok = kTypDokMMMinusSurowcow, .KontrahentID = KontrahentID, .Uwagi = m_info};
    // Only the card and the quantity are passed on; the values worked out for the line stay in
    // this object.
    for (const TPozMMMinusSur &p : m_poz)
        dok.Pozycje.append({p.PozTowID, p.Ilosc});
    return ZapiszRozchodSurowcow(m_zapis, dok, m_blad, m_brak);
}

} // namespace vask::warehouse
