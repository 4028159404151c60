/*
 * Lists issued documents grouped by customer and vehicle, optionally with their positions, and
 * adds a summary of fuels. Open runs one query for the documents, whose sort order the grouping
 * relies on, and czytajPozycje then attaches the positions and sums the fuels. The template drives
 * the rest through Pomin, which decides whether a block is printed, Nastepny, which moves to the
 * next record and carries totals upwards, and TekstPola, which gives the field texts. These share
 * the indexes m_i, m_poz and m_pal, the group keys and the totals. SetParams must succeed before
 * Open is called.
 */
#include "printouts/szds.h"

#include "contractors/sellerblocks.h"
#include "core/settings/multilangman.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "printouts/rejsprz.h"
#include "sales/doctexts.h"
#include "sales/obliczenia.h"

#include <map>

namespace vask::printouts {

namespace {

const QString kSekcja = QStringLiteral("PTSZDS");

// Works without a translation manager by returning the default. The default is read as UTF-8
// because some texts carry Polish letters, while the keys are plain Latin-1.
QString tekstSZDS(const char *klucz, const char *domyslny)
{
    const QString d = QString::fromUtf8(domyslny);
    TMultiLangManager *m = MultiLangGlobal();
    return m ? m->GetConstTxt(kSekcja, QString::fromLatin1(klucz), d) : d;
}

// A type not listed here gives an empty symbol, so a type added to rodzaje needs its case here as
// well.
QString symbolDokumentu(int typ)
{
    switch (typ) {
    case 1: return tekstSZDS("smsgFV", "FV");
    case 3: return tekstSZDS("smsgWZ", "WZ");
    case 4: return tekstSZDS("smsgRW", "RW");
    case 10: return tekstSZDS("smsgFVK", "FVK");
    case 29: return tekstSZDS("smsgWZK", "WZK");
    case 30: return tekstSZDS("smsgRWK", "RWK");
    case 38: return QStringLiteral("NO");
    case 39: return QStringLiteral("NOK");
    case 65: return tekstSZDS("smsAF", "AF");
    default: return QString();
    }
}

QString kwota(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

QString ilosc(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.000"));
}

// The kinds of the chosen document groups.
QList<qint32> rodzaje(const std::bitset<256> &grupy)
{
    // Choosing a group also brings in the corrections that belong to it: bit 1 alone yields types
    // 1, 10 and 65. Bits other than 1, 3, 4 and 38 are ignored, so a set holding only such bits
    // yields an empty list, which SetParams refuses.
    QList<qint32> r;
    const std::map<int, QList<qint32>> grupa{{1, {1, 10, 65}}, {3, {3, 29}}, {4, {4, 30}}, {38, {38, 39}}};
    for (const auto &[g, typy] : grupa)
        if (grupy.test(size_t(g)))
            r += typy;
    return r;
}

// The customer of an invoice and of its correction is that of the invoice's
// latest correction; the original of a correction is the document it names.
const char *const kNabywca =
    "left join lateral (select c.kontrahid from nagldokrozch c where ndr.typdok in (1, 10) and c.typdok = 10 "
    "  and coalesce(nullif(c.dotyczydokid, 0), c.previd) = case when ndr.typdok = 1 then ndr.id "
    "      else coalesce(nullif(ndr.dotyczydokid, 0), ndr.previd) end "
    "  order by c.data desc, c.id desc limit 1) kor on true "
    "left join kontrahent k on k.id = coalesce(kor.kontrahid, ndr.kontrahid) ";

// Uses the alias kor, so it must follow kNabywca in the statement. The customer filter tests the
// customer after corrections, and documents with an empty or null number are dropped.
const char *const kWarunki =
    "where ndr.data between :od and :do and ndr.typdok = any(:typy) and length(ndr.nrdok) > 0 "
    "  and (:kontrah = 0 or coalesce(kor.kontrahid, ndr.kontrahid) = :kontrah) ";

// Builds the document query in one of two shapes. With 'fpl' there is a row for each payment in
// the chosen form, carrying the amount of that payment, so a document may appear more than once.
// Without it there is one row per document, carrying the document's totals. The caller must bind
// :fpl only in the first shape.
QString sqlDokumentow(bool fpl, bool nrRej)
{
    QString sql = QStringLiteral(
        "select ndr.id, ndr.typdok, ndr.nrdok, coalesce(ndp.nrdok, '') as dotyczynrdok, ndr.data, "
        "  coalesce(ndr.standokumentu, 0) as standokumentu, coalesce(k.nazwa, ndr.kontrahnazwa, '') as kontrahnazwa, "
        "  coalesce(k.id, 0) as kontrahid, coalesce(ndr.odbiorcadok, '') as odbiorcadok, "
        "  coalesce(ndr.licznikkm, 0) as licznikkm, coalesce(ndr.nrkartaauto, '') as nrkartaauto, ");
    // Without sorting by vehicle the number is blanked, so it is equal in all rows and never
    // splits a customer into vehicle groups in Nastepny.
    sql += nrRej ? QStringLiteral("coalesce(ndr.numerrej, '') as numerrej, ") : QStringLiteral("'' as numerrej, ");
    if (fpl) {
        sql += QStringLiteral("f.formaplid, coalesce(fp.nazwa, '') as nazwafpl, f.kwota as razemwartosc, "
                              "case when ndr.typdok in (38, 39) then 0 else f.kwotavat end as razemvat, ");
    } else {
        // A correction stores the totals after the change, so its row shows the difference from
        // the document in previd. A total of 12300 corrected to 10000 gives (10000 - 12300) / 100
        // = -23.00. Types 38 and 39 have a value but no VAT.
        sql += QStringLiteral(
            "'' as nazwafpl, "
            "(case when ndr.typdok in (3, 4, 1, 38) then ndr.razemwartosc "
            "      when ndr.typdok in (29, 30, 10, 39, 65) then ndr.razemwartosc - coalesce(ndp.razemwartosc, 0) "
            "      else 0 end) / 100.0 as razemwartosc, "
            "(case when ndr.typdok in (3, 4, 1) then ndr.razemvat "
            "      when ndr.typdok in (29, 30, 10, 65) then ndr.razemvat - coalesce(ndp.razemvat, 0) "
            "      else 0 end) / 100.0 as razemvat, ");
    }
    // A position that corrects another counts with its change in quantity, but with its whole
    // quantity when the change is zero: 50 corrected to 40 counts as -10, and 50 left at 50 counts
    // as 50. czytajPozycje applies the same rule, so the two must be changed together. Positions
    // of typpoztow 1 are held in hundredths and are scaled down before summing.
    sql += QStringLiteral(
        "coalesce((select sum((case when p.ilosc - coalesce(d.ilosc, 0) = 0 then p.ilosc else p.ilosc - coalesce(d.ilosc, 0) end) "
        "    / (case when t.typpoztow = 1 then 100 else 1 end)) "
        "  from pozdokrozch p left join pozdokrozch d on d.id = p.dodid left join poztow t on t.id = p.poztowid "
        "  where p.nagldokrozchid = ndr.id), 0) as ilosc "
        "from nagldokrozch ndr left join nagldokrozch ndp on ndp.id = ndr.previd ");
    sql += QString::fromLatin1(kNabywca);
    if (fpl)
        sql += QStringLiteral("join fpldok f on f.dokid = ndr.id and f.tabledok = 18 "
                              "left join formplat fp on fp.id = f.formaplid ");
    sql += QString::fromLatin1(kWarunki);
    if (fpl)
        sql += QStringLiteral("and f.formaplid = :fpl ");
    // Nastepny closes a group as soon as the name or number changes, so the sort has to start with
    // the same keys it compares; otherwise one customer would be split into several groups.
    sql += nrRej ? QStringLiteral("order by kontrahnazwa, numerrej, ndr.data, ndr.id")
                 : QStringLiteral("order by kontrahnazwa, ndr.data, ndr.id");
    return sql;
}

// All five printouts share one source class and differ only in the layout and token files picked
// here. Any id without its own case gets the SZDS files.
quint16 SZDSTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                 TTemplateTokens *&tokens)
{
    const QString wbudowane = QStringLiteral(":/vask/templates/");
    QString nazwa;
    switch (id) {
    case WydrukSZDSKM: nazwa = QStringLiteral("SZDSKM"); break;
    case WydrukSZDSKMEX: nazwa = QStringLiteral("SZDSKMEX"); break;
    case WydrukSZDSEX: nazwa = QStringLiteral("SZDSEX"); break;
    case WydrukSZDSFPL: nazwa = QStringLiteral("SZDSFPL"); break;
    default: nazwa = QStringLiteral("SZDS"); break;
    }
    s = new TPrintSourceSZDS(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(nazwa + QStringLiteral(".IMA"), wbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(nazwa + QStringLiteral(".TOK"), wbudowane));
    return 0;
}

const TPrintTempRegistrar rejestracjaSZDS{WydrukSZDSFPL, SZDSTemp};
const TPrintTempRegistrar rejestracjaSZDS51{WydrukSZDS, SZDSTemp};

} // namespace

TPrintSourceSZDS::TSumy &TPrintSourceSZDS::TSumy::operator+=(const TSumy &s)
{
    Ilosc += s.Ilosc;
    Wartosc += s.Wartosc;
    VAT += s.VAT;
    return *this;
}

bool TPrintSourceSZDS::SetParams(void *record)
{
    if (!record)
        return false;
    m_p = *static_cast<const TPSSZDS *>(record);
    // The parameters are already stored when this check fails, so a refused call still replaces
    // the earlier ones.
    if (rodzaje(m_p.TypyDok).isEmpty())
        return false;
    // A listing by payment form never shows positions: its rows carry payment amounts, and a
    // document paid in two rows would show its positions twice.
    if (m_p.FormaPlID != 0)
        m_p.Pozycje = false;
    return true;
}

void TPrintSourceSZDS::Open()
{
    const QSqlDatabase db = SesjaRejestrow();
    m_dok.clear();
    m_paliwa.clear();
    // Set before the query, so that an early return below leaves a source whose blocks end at
    // once.
    m_koniec = true;
    m_a = m_b = m_c = m_d = 1;
    m_sPojazd = m_sKontrah = m_sRazem = TSumy();
    m_sPaliwa = TPaliwo();
    const bool fpl = m_p.FormaPlID != 0;
    db::SqlQuery q(db, sqlDokumentow(fpl, m_p.SortNrRej));
    q.bind(QStringLiteral(":od"), m_p.DataOd).bind(QStringLiteral(":do"), m_p.DataDo)
        .bindArray(QStringLiteral(":typy"), rodzaje(m_p.TypyDok)).bind(QStringLiteral(":kontrah"), m_p.KontrahID);
    if (fpl)
        q.bind(QStringLiteral(":fpl"), m_p.FormaPlID);
    q.run();
    QList<qint32> ids;
    while (q.next()) {
        TDokument d;
        d.ID = qint32(q.integer(QStringLiteral("id")));
        d.TypDok = qint16(q.integer(QStringLiteral("typdok")));
        d.NrDok = q.text(QStringLiteral("nrdok"));
        d.DotyczyNrDok = q.text(QStringLiteral("dotyczynrdok"));
        d.Data = q.dateTime(QStringLiteral("data"));
        d.StanDokumentu = qint32(q.integer(QStringLiteral("standokumentu")));
        // The shortened name is also the grouping key: neighbouring rows with the same first 120
        // characters fall into one customer group, whatever their KontrahID.
        d.KontrahNazwa = q.text(QStringLiteral("kontrahnazwa")).left(120);
        d.KontrahID = qint32(q.integer(QStringLiteral("kontrahid")));
        d.OdbiorcaDok = q.text(QStringLiteral("odbiorcadok"));
        d.LicznikKM = qint32(q.integer(QStringLiteral("licznikkm")));
        d.NrKartaAuto = q.text(QStringLiteral("nrkartaauto"));
        d.NumerRej = q.text(QStringLiteral("numerrej")).left(18);
        d.NazwaFPl = q.text(QStringLiteral("nazwafpl"));
        // Filled by position, so the order has to follow the members of TSumy: quantity, value,
        // VAT.
        d.Wartosci = {q.currency(QStringLiteral("ilosc")), q.currency(QStringLiteral("razemwartosc")),
                      q.currency(QStringLiteral("razemvat"))};
        ids << d.ID;
        m_dok.push_back(std::move(d));
    }
    if (m_dok.empty()) {
        if (Printer())
            Printer()->SetResultCode(3);
        return;
    }
    // Read even when positions are not printed, because the fuel summary is built from them.
    czytajPozycje();
    if (m_p.Pozycje) {
        // When positions are wanted, a single document without any cancels the whole listing with
        // result code 9.
        for (const TDokument &d : m_dok)
            if (d.Pozycje.empty()) {
                m_dok.clear();
                if (Printer())
                    Printer()->SetResultCode(9);
                return;
            }
    }
    m_i = 0;
    m_poz = 0;
    m_koniec = false;
    m_nrRej = m_dok[0].NumerRej;
    m_kontrah = m_dok[0].KontrahNazwa;
    // The first document is counted here, since Nastepny adds only the rows it moves to. It
    // reaches the customer's and the overall totals when blocks 2 and 3 close.
    m_sPojazd = m_dok[0].Wartosci;
}

// The positions of every listed document in one round trip; the fuel
// summary sums the fuel positions of the documents once each.
void TPrintSourceSZDS::czytajPozycje()
{
    QList<qint32> ids;
    // One document id can stand for several listing rows, one for each payment. The id is queried
    // once, and its positions are then copied to each of those rows. The pointers lead into m_dok,
    // so nothing may be added to it while this map is in use.
    std::map<qint32, std::vector<TDokument *>> wg;
    for (TDokument &d : m_dok) {
        if (wg[d.ID].empty())
            ids << d.ID;
        wg[d.ID].push_back(&d);
    }
    db::SqlQuery q(SesjaRejestrow(), QStringLiteral(
        "select p.nagldokrozchid, coalesce(p.lp, 0) as lp, coalesce(p.poztownazwa, '') as poztownazwa, "
        "  coalesce(m.nazwaskr, '') as jm, coalesce(t.typpoztow, 2) as typpoztow, p.ilosc, "
        "  coalesce(d.ilosc, 0) as poprzedniailosc, coalesce(p.cenajed, 0) as cenajed, "
        "  coalesce(d.cenajed, 0) as poprzedniacena, coalesce(p.kwota, 0) as kwota, coalesce(d.kwota, 0) as poprzedniakwota, "
        "  coalesce(p.vatwartproc, 0) as vatwartproc, coalesce(d.vatwartproc, 0) as poprzedniastawka, "
        "  coalesce(p.cenajednprzedrabatem, p.cenajed, 0) as cenaprzedrabatem "
        "from pozdokrozch p left join pozdokrozch d on d.id = p.dodid left join miary m on m.id = p.jedsprzedid "
        "left join poztow t on t.id = p.poztowid where p.nagldokrozchid = any(:ids) order by p.nagldokrozchid, p.lp, p.id"));
    q.bindArray(QStringLiteral(":ids"), ids).run();
    std::map<QString, TPaliwo> paliwa;
    while (q.next()) {
        TPozycja p;
        p.Lp = qint32(q.integer(QStringLiteral("lp")));
        p.Nazwa = q.text(QStringLiteral("poztownazwa"));
        p.JM = q.text(QStringLiteral("jm"));
        p.Paliwo = q.integer(QStringLiteral("typpoztow")) == sales::TypTowPaliwo;
        const Currency il = q.currency(QStringLiteral("ilosc"));
        Currency zmiana = il - q.currency(QStringLiteral("poprzedniailosc"));
        // A correction that leaves the quantity alone, for instance one of price only, shows the
        // full quantity instead of 0. The price below follows the same rule: 650 after 620 prints
        // 0.30, and 650 after 650 prints 6.50.
        if (zmiana == Currency())
            zmiana = il;
        p.Ilosc = p.Paliwo ? zmiana.hundredthsToValue() : zmiana;
        const qint64 cena = q.integer(QStringLiteral("cenajed"));
        const qint64 zmianaCeny = cena - q.integer(QStringLiteral("poprzedniacena"));
        p.CenaJed = Currency::fromHundredths(zmianaCeny == 0 ? cena : zmianaCeny);
        const qint64 kw = q.integer(QStringLiteral("kwota")), kwPoprz = q.integer(QStringLiteral("poprzedniakwota"));
        // Unlike quantity and price, the value stays a plain difference, so a correction that does
        // not touch the amount prints 0.00.
        p.WartBrutto = Currency::fromHundredths(kw - kwPoprz);
        // VAT is worked out separately from each gross amount at its own rate and only then
        // subtracted, so a change of the rate alone also shows as a change of VAT.
        p.WartVAT = Currency::fromHundredths(
            sales::VatZBrutto(kw, quint16(q.integer(QStringLiteral("vatwartproc"))))
            - sales::VatZBrutto(kwPoprz, quint16(q.integer(QStringLiteral("poprzedniastawka")))));
        // The discount is the position's value at the price before discount less the amount
        // charged: a value of 5000 against 4500 charged gives 5.00. Where no earlier price is
        // stored, the query supplies the unit price itself.
        p.RabatBrutto = Currency::fromHundredths(
            sales::WartoscPozycji(p.Paliwo ? sales::TypTowPaliwo : sales::TypTowArtykul, il,
                                  Currency::fromInt(q.integer(QStringLiteral("cenaprzedrabatem"))))
            - kw);
        if (p.Paliwo) {
            // Fuels are gathered by the name written on the position, not by the item's id, and
            // the map puts the summary in order of name. This happens outside the loop over
            // listing rows below, so a document listed twice adds its fuel once.
            TPaliwo &s = paliwa[p.Nazwa];
            s.Nazwa = p.Nazwa;
            s.Ilosc += p.Ilosc;
            s.WartVAT += p.WartVAT;
            s.WartBrutto += p.WartBrutto;
            s.RabatBrutto += p.RabatBrutto;
        }
        for (TDokument *d : wg[qint32(q.integer(QStringLiteral("nagldokrozchid")))])
            d->Pozycje.push_back(p);
    }
    for (auto &[nazwa, s] : paliwa)
        m_paliwa.push_back(s);
}

void TPrintSourceSZDS::Close()
{
    m_dok.clear();
    m_paliwa.clear();
    m_koniec = true;
}

void TPrintSourceSZDS::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

bool TPrintSourceSZDS::SkipBlock(const TBlockToken &token)
{
    return Pomin(token.Number());
}

bool TPrintSourceSZDS::NextBlockRecord(const TBlockToken &token)
{
    return Nastepny(token.Number());
}

// Returns true to leave the block out. Besides deciding, it prepares block 5, so it must be asked
// about that block before the block's fields are read.
bool TPrintSourceSZDS::Pomin(int blok)
{
    switch (blok) {
    case 4: return !m_p.Pozycje || !wiersz() || wiersz()->Pozycje.empty();
    case 5:
        // Restarts the fuel summary and counts its first row, as Nastepny adds only the later
        // ones. An empty summary is still printed, with zero totals.
        m_pal = 0;
        m_paliwaKoniec = m_paliwa.empty();
        m_sPaliwa = TPaliwo();
        if (!m_paliwaKoniec) {
            m_sPaliwa.Ilosc += m_paliwa[0].Ilosc;
            m_sPaliwa.WartVAT += m_paliwa[0].WartVAT;
            m_sPaliwa.WartBrutto += m_paliwa[0].WartBrutto;
            m_sPaliwa.RabatBrutto += m_paliwa[0].RabatBrutto;
        }
        return false;
    case 111: return m_p.KontrahID != 0;
    case 112:
    case 113: return !m_p.SortNrRej;
    case 114:
    case 115: return m_p.SortNrRej;
    // The name can differ from m_kontrah only between the step of block 1 that reaches the next
    // customer and the step of block 3 that takes that customer over.
    case 116: return wiersz() && wiersz()->KontrahNazwa == m_kontrah;
    case 117:
    case 119: return !m_p.Pozycje;
    // m_a rises when field 1 is read and returns to 1 when a vehicle group closes, so with
    // positions on this block appears only after field 1 has been printed in the current group.
    case 118: return !(m_p.Pozycje && m_a > 1);
    default: return false;
    }
}

// Returns true when the block has no further record. Totals climb from block 1 to 3: for customer
// X with documents of 10 and 20 in one vehicle group and customer Y with 5, block 1 makes
// m_sPojazd 30, block 2 moves 30 to m_sKontrah and restarts m_sPojazd at 5, and block 3 moves 30
// to m_sRazem. The closing steps for Y then bring m_sRazem to 35.
bool TPrintSourceSZDS::Nastepny(int blok)
{
    switch (blok) {
    case 1: {
        if (m_koniec)
            return true;
        if (++m_i >= m_dok.size()) {
            m_koniec = true;
            return true;
        }
        m_poz = 0;
        m_d = 1;
        const TDokument &d = m_dok[m_i];
        if (d.NumerRej == m_nrRej && d.KontrahNazwa == m_kontrah) {
            m_sPojazd += d.Wartosci;
            return false;
        }
        // m_i now stands on the first row of the next group, not yet counted; block 2 picks it up.
        return true;
    }
    case 2:
        m_a = 1;
        // Done before the check for the end, or the last vehicle group would be missing from the
        // customer's total.
        m_sKontrah += m_sPojazd;
        if (m_koniec)
            return true;
        m_nrRej = m_dok[m_i].NumerRej;
        m_sPojazd = m_dok[m_i].Wartosci;
        return m_dok[m_i].KontrahNazwa != m_kontrah;
    case 3:
        m_c = 1;
        m_sRazem += m_sKontrah;
        if (m_koniec)
            return true;
        m_kontrah = m_dok[m_i].KontrahNazwa;
        // Restarts at zero and not at the current row, whose amounts are already in m_sPojazd and
        // arrive here when block 2 closes.
        m_sKontrah = TSumy();
        return false;
    case 4:
        if (!wiersz() || ++m_poz >= wiersz()->Pozycje.size())
            return true;
        return false;
    case 5:
        if (m_paliwaKoniec || ++m_pal >= m_paliwa.size()) {
            m_paliwaKoniec = true;
            return true;
        }
        m_sPaliwa.Ilosc += m_paliwa[m_pal].Ilosc;
        m_sPaliwa.WartVAT += m_paliwa[m_pal].WartVAT;
        m_sPaliwa.WartBrutto += m_paliwa[m_pal].WartBrutto;
        m_sPaliwa.RabatBrutto += m_paliwa[m_pal].RabatBrutto;
        return false;
    default: return true;
    }
}

QString TPrintSourceSZDS::TekstPola(int n)
{
    // Reading a number field also advances its counter, so a template must ask for it once per
    // printed row. m_a restarts with each vehicle group, m_c with each customer and m_d with each
    // document, while m_b runs through the whole listing.
    const auto licznik = [](int &c) { return QString::number(c++); };
    switch (n) {
    case 1: return licznik(m_a);
    case 3: return licznik(m_b);
    case 4: return licznik(m_c);
    case 5: return licznik(m_d);
    case 11: return m_p.Ajent ? contractors::DaneAjenta(0) : contractors::DaneCPN();
    case 13:
        return contractors::MiastoWystawienia() + QStringLiteral(": ") + DzisRejestrow().toString(QStringLiteral("dd.MM.yyyy"));
    case 20: return m_p.DataOd.toString(QStringLiteral("dd.MM.yyyy"));
    case 30: return m_p.DataOd.toString(QStringLiteral("hh:mm"));
    case 40: return m_p.DataDo.toString(QStringLiteral("dd.MM.yyyy"));
    case 50: return m_p.DataDo.toString(QStringLiteral("hh:mm"));
    case 60:
        return m_p.Ajent ? tekstSZDS("smsgZestDlaAjenta", "Zestawienie dla ajenta")
                         : tekstSZDS("smsgZestDlaWlasciciela", "Zestawienie dla właściciela");
    case 70: {
        if (m_p.KontrahID == 0)
            return tekstSZDS("smsgWszyscyKontrah", "Wszyscy kontrahenci");
        db::SqlQuery q(SesjaRejestrow(), QStringLiteral("select nazwa from kontrahent where id = :id"));
        q.bind(QStringLiteral(":id"), m_p.KontrahID).run();
        return q.next() ? q.text(QStringLiteral("nazwa")) : QString();
    }
    case 99: return sales::NazwaUzytkownika(UzytkownikDesc().ID);
    // Taken from the group key and not from the current row, because m_i may already stand on the
    // next customer when a group's footer is printed. Field 120 gives the row's own customer. The
    // same holds for the vehicle number below.
    case 121: return m_kontrah;
    case 180:
    case 181: return m_nrRej;
    case 720: return ilosc(m_sPojazd.Ilosc);
    case 750: return kwota(m_sPojazd.Wartosc);
    case 760: return kwota(m_sPojazd.VAT);
    case 820: return ilosc(m_sKontrah.Ilosc);
    case 850: return kwota(m_sKontrah.Wartosc);
    case 860: return kwota(m_sKontrah.VAT);
    case 920: return ilosc(m_sRazem.Ilosc);
    case 950: return kwota(m_sRazem.Wartosc);
    case 960: return kwota(m_sRazem.VAT);
    case 1025: return kwota(m_sPaliwa.Ilosc);
    case 1035: return kwota(m_sPaliwa.WartVAT);
    case 1045: return kwota(m_sPaliwa.WartBrutto);
    case 1055: return kwota(m_sPaliwa.RabatBrutto);
    case 1065: return kwota(m_sPaliwa.WartBrutto - m_sPaliwa.WartVAT);
    default: break;
    }
    if (n >= 1010 && n <= 1060) {
        // With no current fuel row the fields come from an empty record, giving a blank name and
        // zero amounts. The totals 1025 to 1055 lie in the same range but have been answered
        // above.
        const TPaliwo p = !m_paliwaKoniec && m_pal < m_paliwa.size() ? m_paliwa[m_pal] : TPaliwo();
        switch (n) {
        case 1010: return p.Nazwa;
        case 1020: return kwota(p.Ilosc);
        case 1030: return kwota(p.WartVAT);
        case 1040: return kwota(p.WartBrutto);
        case 1050: return kwota(p.RabatBrutto);
        case 1060: return kwota(p.WartBrutto - p.WartVAT);
        default: return QString();
        }
    }
    const TDokument *d = wiersz();
    if (!d)
        return QString();
    if (n >= 610 && n <= 660) {
        if (m_poz >= d->Pozycje.size())
            return QString();
        const TPozycja &p = d->Pozycje[m_poz];
        switch (n) {
        case 610: return p.Nazwa;
        case 620: return ilosc(p.Ilosc);
        case 630: return p.JM;
        case 640: return kwota(p.CenaJed);
        case 650: return kwota(p.WartBrutto);
        case 660: return kwota(p.WartVAT);
        default: return QString();
        }
    }
    switch (n) {
    case 2: return symbolDokumentu(d->TypDok);
    // Bit 1 marks a cancelled document. The query does not leave such documents out, so they are
    // listed and summed, with an "A" in front of the number.
    case 100: return (d->StanDokumentu & 1) ? QStringLiteral("A") + d->NrDok : d->NrDok;
    case 110: return d->Data.toString(QStringLiteral("yyyy.MM.dd"));
    case 120: return d->KontrahNazwa;
    case 125: return d->DotyczyNrDok;
    case 130: return d->OdbiorcaDok;
    case 140: return d->NazwaFPl;
    case 150: return kwota(d->Wartosci.Wartosc);
    case 160: return kwota(d->Wartosci.VAT);
    case 190: return numtext::formatCurrency(Currency::fromInt(d->LicznikKM), QStringLiteral(",0"));
    case 200: return d->NrKartaAuto;
    default: return QString();
    }
}

void DodajWzorceSZDS(TTemplateFactory &factory)
{
    // WydrukSZDSFPL is not in this list; it is registered by the static registrar above.
    for (const quint16 id : {WydrukSZDS, WydrukSZDSKM, WydrukSZDSKMEX, WydrukSZDSEX})
        factory.AddBuiltIn(id, SZDSTemp);
}

} // namespace vask::printouts
