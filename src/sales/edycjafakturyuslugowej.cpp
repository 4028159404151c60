/*
 * Keeps the positions of a service invoice in memory while they are edited, with VAT and net
 * worked out from gross amounts. Loading turns database rows into positions; adding, editing and
 * removing then work on that list through one current index, which is -1 when the list is empty. A
 * successful change ends by rebuilding the totals per VAT rate, so the sums follow the active
 * positions. The queries only read, and a failed one leaves its message in m_blad and returns
 * false.
 */
#include "sales/edycjafakturyuslugowej.h"

#include "db/sql/sqlquery.h"

#include <algorithm>

namespace vask::sales {

using db::SqlQuery;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }

// Hundredths as stored in an integer column.
Currency zSetnych(qint64 v) { return Currency::fromRaw(v * 100); }

Currency vatZBrutto(Currency brutto, Currency procent) { return brutto.percentIncluded(procent, 2); }

QString kwota(Currency v) { return v.toDecimalString(2).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace

// Symbols are single-bit values, so a combination such as 3 or an unknown number gives an empty
// text.
QString VATSymbolTekst(qint32 symbol)
{
    switch (symbol) {
    case 1: return S("A");
    case 2: return S("B");
    case 4: return S("C");
    case 8: return S("D");
    case 16: return S("E");
    case 32: return S("F");
    case 64: return S("ZW");
    case 128: return S("NP");
    default: return QString();
    }
}

Currency CenaPoRabacie(Currency przed, Currency rabat, qint32 rabatTyp)
{
    if (rabatTyp == 1)
        return przed - przed.mulDiv(rabat, Currency::fromInt(100), 2);
    return przed - rabat;
}

Currency CenaPrzedRabatemProc(Currency po, Currency procent, Currency zapisana)
{
    // Several prices can round to the same discounted one: to the nearest grosz, 9.97 and 9.98
    // less 20% both give 7.98. The stored price therefore wins whenever it fits.
    if (CenaPoRabacie(zapisana, procent, 1) == po)
        return zapisana;
    const Currency sto = Currency::fromInt(100);
    // At 100% the division below would be by zero, and above it by a negative number.
    if (procent >= sto)
        return zapisana;
    // For example, 8.99 after 10% gives 8.99 * 100 / 90 = 9.99, and 9.99 - 1.00 is 8.99 again.
    const Currency przyblizona = po.mulDiv(sto, sto - procent, 2);
    // The rounding of the discount may move the answer by a grosz either way.
    const Currency grosz = Currency::fromRaw(100);
    for (const Currency c : {przyblizona, przyblizona - grosz, przyblizona + grosz})
        if (CenaPoRabacie(c, procent, 1) == po)
            return c;
    // No candidate gave the price back exactly, so the plain estimate stands.
    return przyblizona;
}

// Answers the message of the first rule broken, or an empty text when the data may be saved. As
// the discounted price must be above zero, a full discount is refused.
QString SprawdzPozUslugi(const TDanePozUslugi &d)
{
    if (d.PozTowID == 0)
        return S("Musisz wybrać usługę!");
    if (d.Ilosc <= Currency())
        return S("Ilość musi być większa od zera!");
    if (d.CenaJedPrzedRabatem <= Currency())
        return S("Cena przed rabatem musi być większa od zera!");
    if (d.CenaPoRabacie <= Currency())
        return S("Cena po rabacie musi być większa od zera!");
    return QString();
}

bool TEdycjaFakturyUslugowej::Wczytaj(qint32 aID)
{
    m_id = aID;
    m_poz.clear();
    SqlQuery q(m_db, S("select pt.typpoztow, coalesce(pt.decnum, 0), pdr.id, pdr.poztowid, pdr.poztownazwa, pdr.lp, "
                       "coalesce(pdr.cenajed, 0), coalesce(pdr.vatwartproc, 0), coalesce(pdr.vatsymbol, 0), "
                       "coalesce(pdr.kwota, 0), coalesce(pdr.rabatwartosc, 0), coalesce(pdr.rabatproc, 0), "
                       "coalesce(pdr.ilosc, 0), pdr.cenajednprzedrabatem "
                       "from pozdokrozch pdr join poztow pt on pt.id = pdr.poztowid "
                       "where pdr.nagldokrozchid = :id order by pdr.lp, pdr.id"));
    q.bind(S(":id"), aID);
    if (!q.exec()) {
        m_blad = q.error().message;
        return false;
    }
    while (q.next()) {
        TPozFakturyUslugowej p;
        p.TypPozTow = qint32(q.integer(0));
        p.PozDokRozchID = qint32(q.integer(2));
        p.PozTowID = qint32(q.integer(3));
        p.PozTowNazwa = q.text(4);
        p.Lp = qint32(q.integer(5));
        p.CenaJed = zSetnych(q.integer(6));
        p.VATProcent = zSetnych(q.integer(7));
        p.VATSymbol = qint32(q.integer(8));
        p.Brutto = zSetnych(q.integer(9));
        p.Rabat = zSetnych(q.integer(10));
        p.RabatTyp = qint32(q.integer(11));
        // Type 0 is a discount by amount, so it is simply added back: 8.00 + 2.00 = 10.00. A
        // percentage has to be inverted, with the stored earlier price as the first guess, or the
        // discounted price where that column is null.
        if (p.RabatTyp == 0)
            p.CenaJedPrzedRabatem = p.CenaJed + p.Rabat;
        else if (p.Rabat == Currency())
            p.CenaJedPrzedRabatem = p.CenaJed;
        else
            p.CenaJedPrzedRabatem = CenaPrzedRabatemProc(
                p.CenaJed, p.Rabat, q.isNull(13) ? p.CenaJed : zSetnych(q.integer(13)));
        // The gross is taken as stored, not multiplied out again; only VAT and net are derived
        // from it.
        p.VAT = vatZBrutto(p.Brutto, p.VATProcent);
        p.Netto = p.Brutto - p.VAT;
        if (p.TypPozTow == 1) {
            p.Ilosc = Currency::fromRatio(q.currency(12).raw(), 100);
            p.DecNum = 2;
        } else {
            p.Ilosc = q.currency(12);
            p.DecNum = qint32(q.integer(1));
        }
        m_poz.append(p);
    }
    ObliczStawkiVAT();
    m_biezacy = m_poz.isEmpty() ? -1 : 0;
    return true;
}

bool TEdycjaFakturyUslugowej::wypelnij(TPozFakturyUslugowej &p, const TDanePozUslugi &d)
{
    // The rate is looked up before anything is written to 'p', so a failed lookup leaves the
    // position as it was.
    SqlQuery q(m_db, S("select id, wartosc, symbol from vat where symbol = :s order by id"));
    q.bind(S(":s"), d.VATSymbol);
    if (!q.exec()) {
        m_blad = q.error().message;
        return false;
    }
    if (!q.next()) {
        m_blad = S("Nie znaleziono stawki VAT.");
        return false;
    }
    p.VATID = qint32(q.integer(0));
    p.VATProcent = zSetnych(q.integer(1));
    p.VATSymbol = qint32(q.integer(2));
    p.PozTowID = d.PozTowID;
    p.PozTowNazwa = d.PozTowNazwa.left(100);
    p.CenaJed = d.CenaPoRabacie;
    p.CenaJedPrzedRabatem = d.CenaJedPrzedRabatem;
    p.Ilosc = d.Ilosc;
    p.Rabat = d.Rabat;
    p.RabatTyp = d.RabatTyp;
    p.DecNum = d.DecNum;
    // Gross comes first and net is the remainder, so net and VAT always add up to it: 8.50 * 3 =
    // 25.50, of which 23% VAT is 4.77 and net 20.73.
    p.Brutto = p.CenaJed.multipliedBy(p.Ilosc, 2);
    p.VAT = vatZBrutto(p.Brutto, p.VATProcent);
    p.Netto = p.Brutto - p.VAT;
    return true;
}

bool TEdycjaFakturyUslugowej::ZapiszNowaPozycje(const TDanePozUslugi &d)
{
    TPozFakturyUslugowej p;
    p.TypPozTow = TypPozTowUsluga;
    if (!wypelnij(p, d))
        return false;
    m_poz.append(p);
    m_biezacy = int(m_poz.size()) - 1;
    numeruj();
    ObliczStawkiVAT();
    return true;
}

bool TEdycjaFakturyUslugowej::ZapiszEdycjePozycji(const TDanePozUslugi &d)
{
    if (m_biezacy < 0 || m_biezacy >= m_poz.size())
        return false;
    // Working on a copy keeps the list unchanged when filling fails. The copy also carries over
    // the database ID, number and active flag, which is why no renumbering follows.
    TPozFakturyUslugowej p = m_poz.at(m_biezacy);
    if (!wypelnij(p, d))
        return false;
    m_poz[m_biezacy] = p;
    ObliczStawkiVAT();
    return true;
}

void TEdycjaFakturyUslugowej::UsunPrzywrocPoz()
{
    if (m_biezacy < 0 || m_biezacy >= m_poz.size())
        return;
    // A position already in the database is only switched off or on again and stays in the list;
    // one without an ID is removed for good.
    if (m_poz.at(m_biezacy).PozDokRozchID > 0) {
        m_poz[m_biezacy].Aktywny = !m_poz.at(m_biezacy).Aktywny;
    } else {
        m_poz.removeAt(m_biezacy);
        // After the last position goes, the index steps back to the new last one, or to -1 when
        // none remain.
        if (m_biezacy >= m_poz.size())
            m_biezacy = int(m_poz.size()) - 1;
    }
    numeruj();
    ObliczStawkiVAT();
}

void TEdycjaFakturyUslugowej::numeruj()
{
    qint32 lp = 0;
    // Inactive positions get 0 and leave no gap: active, inactive, active are numbered 1, 0, 2.
    for (TPozFakturyUslugowej &p : m_poz)
        p.Lp = p.Aktywny ? ++lp : 0;
}

void TEdycjaFakturyUslugowej::ObliczStawkiVAT()
{
    m_stawki.clear();
    m_brutto = m_vat = Currency();
    for (const TPozFakturyUslugowej &p : std::as_const(m_poz)) {
        if (!p.Aktywny)
            continue;
        auto it = std::find_if(m_stawki.begin(), m_stawki.end(),
                               [&p](const TStawkaVATFaktury &s) { return s.VATSymbol == p.VATSymbol; });
        if (it == m_stawki.end()) {
            m_stawki.append({p.VATSymbol, p.VATProcent, Currency(), Currency(), Currency()});
            // Appending may move the list's storage, so the iterator is taken anew.
            it = m_stawki.end() - 1;
        }
        it->Brutto += p.Brutto;
        m_brutto += p.Brutto;
    }
    for (TStawkaVATFaktury &s : m_stawki) {
        // VAT is taken from the gross total of the rate, not summed over positions, and may differ
        // from that sum: three positions of 1.00 at 23% carry 0.19 each, 0.57 together, while 3.00
        // gives 0.56.
        s.VAT = vatZBrutto(s.Brutto, s.VATProcent);
        s.Netto = s.Brutto - s.VAT;
        m_vat += s.VAT;
    }
    m_netto = m_brutto - m_vat;
}

bool TEdycjaFakturyUslugowej::IsUsluga() const
{
    return m_biezacy >= 0 && m_biezacy < m_poz.size() && m_poz.at(m_biezacy).TypPozTow == TypPozTowUsluga;
}

QString TEdycjaFakturyUslugowej::LiniaSum() const
{
    return S("Razem brutto : %1 zł   Razem VAT : %2 zł   Razem netto : %3 zł")
        .arg(kwota(m_brutto), kwota(m_vat), kwota(m_netto));
}

} // namespace vask::sales
