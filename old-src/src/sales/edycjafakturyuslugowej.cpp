/*
 * Edits the positions of one stored service invoice in memory and writes the result back to the
 * database. Wczytaj fills the row list, the editing methods change one row through wypelnij, and
 * ObliczStawkiVAT then rebuilds the per-symbol summary and the totals from the rows still active.
 * Nothing reaches the document until ZapiszFakture, which inserts, edits or deletes service rows
 * together with their sale lines and then brings the header and payment rows into line. Prices are
 * gross, so VAT is taken out of the gross value and net is the remainder. The current row index
 * and the last error text are shared by the methods, and Wczytaj has to come first because it sets
 * the document ID used by the save.
 */
#include "sales/edycjafakturyuslugowej.h"

#include "core/settings/logoper.h"
#include "core/util/strconv.h"
#include "db/records/odadokrozch.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "sales/ksefswitches.h"
#include "sales/obliczenia.h"

#include <QVariantMap>

#include <algorithm>
#include <optional>

namespace vask::sales {

using db::SqlQuery;

namespace {

// The VAT contained in a gross value, to two decimals: 123.00 at 23 percent holds 23.00, leaving
// 100.00 net.
Currency vatZBrutto(Currency brutto, Currency procent) { return brutto.percentIncluded(procent, 2); }

QString kwota(Currency v) { return v.toDecimalString(2).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace

// The symbols are separate bits, so a combined value such as 3 matches no case and gives an empty
// string, as 0 does.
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

// A rabatTyp other than 1 counts as an amount. 10.00 with 15 percent gives 10.00 - 1.50 = 8.50;
// with an amount of 2.00 it gives 8.00. The percent discount itself is rounded before it is
// subtracted, and CenaPrzedRabatemProc depends on that rounding.
Currency CenaPoRabacie(Currency przed, Currency rabat, qint32 rabatTyp)
{
    if (rabatTyp == 1)
        return przed - przed.mulDiv(rabat, Currency::fromInt(100), 2);
    return przed - rabat;
}

Currency CenaPrzedRabatemProc(Currency po, Currency procent, Currency zapisana)
{
    // The stored price wins whenever it reproduces the price after discount, because several
    // prices before may round to the same price after.
    if (CenaPoRabacie(zapisana, procent, 1) == po)
        return zapisana;
    const Currency sto = Currency::fromInt(100);
    // At 100 percent the divisor below would be zero and above it negative, so no price can be
    // solved and the stored one is returned.
    if (procent >= sto)
        return zapisana;
    // Example: price after 8.00, 20 percent, stored 8.00. The stored price would give 6.40, so it
    // is rejected; 8.00 * 100 / 80 = 10.00, and 10.00 less 2.00 gives 8.00 again, so the answer is
    // 10.00.
    const Currency przyblizona = po.mulDiv(sto, sto - procent, 2);
    // The rounding of the discount may move the answer by a grosz either way.
    const Currency grosz = Currency::fromHundredths(1);
    for (const Currency c : {przyblizona, przyblizona - grosz, przyblizona + grosz})
        if (CenaPoRabacie(c, procent, 1) == po)
            return c;
    return przyblizona;
}

// The first failed check decides the message, so a missing service is reported before a bad
// quantity or price.
QString SprawdzPozUslugi(const TDanePozUslugi &d)
{
    if (d.PozTowID == 0)
        return S("Musisz wybrać usługę!");
    if (d.Ilosc <= Currency())
        return S("Ilość musi być większa od zera!");
    if (d.CenaJedPrzedRabatem <= Currency())
        return S("Cena przed rabatem musi być większa od zera!");
    // A discount can use up the whole price: 100 percent leaves 0.00, which is refused here
    // although the price before discount passed.
    if (d.CenaPoRabacie <= Currency())
        return S("Cena po rabacie musi być większa od zera!");
    return QString();
}

bool TEdycjaFakturyUslugowej::Wczytaj(qint32 aID)
{
    m_id = aID;
    m_poz.clear();
    const auto &opis = db::TPozDokRozchDAccess::Desc();
    // The record's columns are selected in an inner query so that their unqualified names cannot
    // clash with the columns of poztow. The id in the ordering keeps rows with the same lp in a
    // fixed order.
    SqlQuery q(m_db, S("select d.*, pt.typpoztow as typtowaru, coalesce(pt.decnum, 0) as decnumtowaru from (select ")
                         + opis.selectList()
                         + S(" from pozdokrozch where nagldokrozchid = :id) d join poztow pt on pt.id = d.poztowid "
                             "order by d.lp, d.id"));
    q.bind(S(":id"), aID);
    if (!q.exec()) {
        m_blad = q.error().message;
        return false;
    }
    const db::RowReader wiersz(opis, q);
    while (q.next()) {
        db::TRecPozDokRozch r;
        opis.read(wiersz, q, r);
        TPozFakturyUslugowej p;
        p.TypPozTow = qint32(q.integer(S("typtowaru")));
        p.PozDokRozchID = r.ID;
        p.PozTowID = r.PozTowID;
        // The name as stored: the record keeps only 255 one-byte characters.
        p.PozTowNazwa = q.text(S("poztownazwa"));
        p.Lp = r.Lp;
        // Prices, rates and amounts are stored as whole hundredths, so 1050 becomes 10.50.
        p.CenaJed = Currency::fromHundredths(r.CenaJed);
        p.VATProcent = Currency::fromHundredths(r.VatWartProc);
        p.VATSymbol = r.VatSymbol;
        p.Brutto = Currency::fromHundredths(r.Kwota);
        p.Rabat = Currency::fromHundredths(r.Rabat.Wartosc);
        p.RabatTyp = r.Rabat.Procentowy ? 1 : 0;
        // The price before discount is rebuilt to fit the price after it. An amount is simply
        // added back (8.00 + 2.00 = 10.00) and a zero percentage changes nothing. Other
        // percentages are solved, with the stored price as first candidate, or the price after
        // discount when the column is null.
        if (p.RabatTyp == 0)
            p.CenaJedPrzedRabatem = p.CenaJed + p.Rabat;
        else if (p.Rabat == Currency())
            p.CenaJedPrzedRabatem = p.CenaJed;
        else
            p.CenaJedPrzedRabatem = CenaPrzedRabatemProc(p.CenaJed, p.Rabat,
                                                         q.isNull(S("cenajednprzedrabatem"))
                                                             ? p.CenaJed
                                                             : Currency::fromHundredths(r.CenaJednPrzedRabatem));
        p.VAT = vatZBrutto(p.Brutto, p.VATProcent);
        // Net is the remainder and is not rounded by itself, so net plus VAT equals gross to the
        // grosz.
        p.Netto = p.Brutto - p.VAT;
        if (p.TypPozTow == 1) {
            // Fuel is held in hundredths of a litre.
            p.Ilosc = r.Ilosc.hundredthsToValue();
            p.DecNum = 2;
        } else {
            p.Ilosc = r.Ilosc;
            p.DecNum = qint32(q.integer(S("decnumtowaru")));
        }
        m_poz.append(p);
    }
    ObliczStawkiVAT();
    // An index of -1 means there is no current row; the methods that use the index check its range
    // first.
    m_biezacy = m_poz.isEmpty() ? -1 : 0;
    return true;
}

// Copies the editor's data into a row and works out its amounts. It leaves Lp, Aktywny,
// PozDokRozchID and TypPozTow alone, so the callers decide those. On failure it returns before the
// first assignment to p and leaves the reason in m_blad.
bool TEdycjaFakturyUslugowej::wypelnij(TPozFakturyUslugowej &p, const TDanePozUslugi &d)
{
    // The rate comes from the VAT table and not from the editor. When several rows share a symbol
    // the lowest id is used, the same choice stawka() makes during the save.
    SqlQuery q(m_db, S("select id, coalesce(wartosc, 0) as wartosc, symbol from vat where symbol = :s order by id"));
    q.bind(S(":s"), d.VATSymbol);
    if (!q.exec()) {
        m_blad = q.error().message;
        return false;
    }
    if (!q.next()) {
        m_blad = S("Nie znaleziono stawki VAT.");
        return false;
    }
    p.VATID = qint32(q.integer(S("id")));
    p.VATProcent = Currency::fromHundredths(q.integer(S("wartosc")));
    p.VATSymbol = qint32(q.integer(S("symbol")));
    p.PozTowID = d.PozTowID;
    p.PozTowNazwa = d.PozTowNazwa.left(100);
    p.CenaJed = d.CenaPoRabacie;
    p.CenaJedPrzedRabatem = d.CenaJedPrzedRabatem;
    p.Ilosc = d.Ilosc;
    p.Rabat = d.Rabat;
    p.RabatTyp = d.RabatTyp;
    p.DecNum = d.DecNum;
    // The gross value uses the price after discount: 8.00 for 1.5 units gives 12.00.
    p.Brutto = p.CenaJed.multipliedBy(p.Ilosc, 2);
    p.VAT = vatZBrutto(p.Brutto, p.VATProcent);
    p.Netto = p.Brutto - p.VAT;
    return true;
}

// The new row keeps PozDokRozchID 0, which is how ZapiszFakture knows it must be inserted. It
// becomes the current row. When the VAT lookup fails the list stays as it was.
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
    // The work is done on a copy, so a failed VAT lookup leaves the listed row untouched. The copy
    // also carries over the row's database ID, number and active mark.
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
    // A stored row has to stay in the list, since the save needs its ID to delete it from the
    // database; calling this again restores it. A new row has nothing stored and can go at once.
    if (m_poz.at(m_biezacy).PozDokRozchID > 0) {
        m_poz[m_biezacy].Aktywny = !m_poz.at(m_biezacy).Aktywny;
    } else {
        m_poz.removeAt(m_biezacy);
        // After a removal the index points at the following row. When the last row was removed it
        // steps back by one, which gives -1 for an emptied list.
        if (m_biezacy >= m_poz.size())
            m_biezacy = int(m_poz.size()) - 1;
    }
    numeruj();
    ObliczStawkiVAT();
}

// Numbers the active rows without gaps in list order; three rows with the middle one marked get 1,
// 0, 2. It has to run after a row is added, removed, marked or restored.
void TEdycjaFakturyUslugowej::numeruj()
{
    qint32 lp = 0;
    for (TPozFakturyUslugowej &p : m_poz)
        p.Lp = p.Aktywny ? ++lp : 0;
}

// Groups the active rows by VAT symbol in order of first appearance, taking the rate from the
// first row of the group. VAT is computed from the group's gross sum and rounded once per group,
// so it may differ by grosze from the sum of the rows' own VAT.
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
            // Appending may move the list's storage, so the iterator has to be taken again before
            // it is used below.
            it = m_stawki.end() - 1;
        }
        it->Brutto += p.Brutto;
        m_brutto += p.Brutto;
    }
    for (TStawkaVATFaktury &s : m_stawki) {
        s.VAT = vatZBrutto(s.Brutto, s.VATProcent);
        s.Netto = s.Brutto - s.VAT;
        m_vat += s.VAT;
    }
    // The totals are built from the groups' VAT, so gross, VAT and net shown together add up.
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

// --- saving ------------------------------------------------------------------

namespace vask::sales {

namespace {

// Header values that new sale lines and positions copy, plus the fields the save checks or logs.
// RazemWartosc is the old total in hundredths, unlike the Currency sums in TSumyZapisu.
struct TNaglowekZapisu
{
    qint32 TypDok = 0;
    qint32 NrTransakcji = 0;
    qint32 UzytkownikID = 0;
    qint32 KasaID = 0;
    qint64 RazemWartosc = 0;
    QVariant Data;
    QString TypTransakcji;
    QString NrDok;
    qint32 NaglTrID = 0;
    qint32 KSEF = 0;
    QString HalaNr;
};

struct TSumyZapisu
{
    Currency Brutto;
    Currency Rabat;
    Currency VAT;
};

// One payment row of the document. Its amounts are read and written as Currency, not converted to
// hundredths as the header totals are.
struct TFormaPlZapisu
{
    qint32 ID = 0;
    qint32 Typ = 0;
    Currency Kwota;
    Currency KwotaVAT;
};

QString kwotaLogu(Currency v)
{
    return FormatFloatSep(S(",0.00"), QLatin1Char(','), v);
}

struct TTowar
{
    qint32 JednSprzedID = 0;
    QString SWW;
    QString KodKresk;
};

// When the item is not found the result keeps its defaults, 0 and empty texts, and no error is
// raised here.
TTowar towar(const QSqlDatabase &db, qint32 id)
{
    SqlQuery q(db, S("select jednsprzedid, sww, kodkresk from poztow where id = :id"));
    q.bind(S(":id"), id);
    q.run();
    TTowar t;
    if (q.next()) {
        t.JednSprzedID = qint32(q.integer(S("jednsprzedid")));
        t.SWW = q.text(S("sww"));
        t.KodKresk = q.text(S("kodkresk"));
    }
    return t;
}

// Returns the rate in hundredths of a percent, so 2300 stands for 23 percent. A null rate counts
// as 0, but an unknown symbol throws, which ends the save with the reason.
qint32 stawka(const QSqlDatabase &db, qint32 symbol)
{
    SqlQuery q(db, S("select coalesce(wartosc, 0) from vat where symbol = :s order by id limit 1"));
    q.bind(S(":s"), symbol);
    q.run();
    if (!q.next()) {
        db::DbError e;
        e.message = S("Nie znaleziono stawki VAT.");
        throw db::DbException(e);
    }
    return qint32(q.integer(0));
}

std::optional<TNaglowekZapisu> naglowek(const QSqlDatabase &db, qint32 id)
{
    // The subquery takes the highest nagltrid among the document's positions that has a matching
    // row in nagltr, so new positions join the same one.
    SqlQuery q(db, S("select n.typdok, n.nrtransakcji, n.uzytkownikid, n.kasaid, n.razemwartosc, n.data, "
                     "n.typtransakcji, n.nrdok, n.ksef, "
                     "(select max(t.nagltrid) from pozdokrozch p join nagltr t on t.nagltrid = p.nagltrid "
                     "where p.nagldokrozchid = n.id) as nagltrid "
                     "from nagldokrozch n where n.id = :id"));
    q.bind(S(":id"), id);
    q.run();
    if (!q.next())
        return std::nullopt;
    TNaglowekZapisu n;
    n.TypDok = qint32(q.integer(S("typdok")));
    n.NrTransakcji = qint32(q.integer(S("nrtransakcji")));
    n.UzytkownikID = qint32(q.integer(S("uzytkownikid")));
    n.KasaID = qint32(q.integer(S("kasaid")));
    n.RazemWartosc = q.integer(S("razemwartosc"));
    n.Data = q.value(S("data"));
    n.TypTransakcji = q.text(S("typtransakcji"));
    n.NrDok = q.text(S("nrdok"));
    n.NaglTrID = qint32(q.integer(S("nagltrid")));
    n.KSEF = qint32(q.integer(S("ksef")));
    // HalaNr is not read from the header: it is copied from the transaction's sale line with the
    // lowest id and stays empty when there is none.
    SqlQuery h(db, S("select halanr from poztrsprz where numer = :nr order by id limit 1"));
    h.bind(S(":nr"), n.NrTransakcji);
    h.run();
    if (h.next())
        n.HalaNr = h.text(S("halanr"));
    return n;
}

QList<TFormaPlZapisu> formyPl(const QSqlDatabase &db, qint32 id)
{
    // The order by id fixes which row is first, and ZapiszFakture falls back on that row when
    // there is no cash row.
    SqlQuery q(db, S("select fd.id, f.typ, fd.kwota, fd.kwotavat "
                     "from fpldok fd join formplat f on f.id = fd.formaplid "
                     "where fd.tabledok = 18 and fd.dokid = :id order by fd.id"));
    q.bind(S(":id"), id);
    q.run();
    QList<TFormaPlZapisu> r;
    while (q.next())
        r.append({qint32(q.integer(S("id"))), qint32(q.integer(S("typ"))), q.currency(S("kwota")),
                  q.currency(S("kwotavat"))});
    return r;
}

// Inserts the sale line first and the document position second, because the position stores the
// sale line's id in poztransakcid. Later edits and deletions find the sale line through that link.
void nowaPozycja(const QSqlDatabase &db, qint32 dokID, const TNaglowekZapisu &n, const TPozFakturyUslugowej &p)
{
    const TTowar t = towar(db, p.PozTowID);
    const qint32 vat = stawka(db, p.VATSymbol);
    // The sale line's cenajedn holds the price before discount, with the discount beside it. The
    // position keeps both prices: cenajed after the discount and cenajednprzedrabatem before it.
    const qint64 cenaPrzed = p.CenaJedPrzedRabatem.toHundredths();
    const qint64 rabat = p.Rabat.toHundredths();
    SqlQuery l(db, S("insert into poztrsprz (id, jedsprzedid, vatwartproc, poztowid, numer, typdok, vatsymbol, "
                     "uzytkownikid, ilosc, cenajedn, data, rabattyp, rabatwartosc, typtransakcji, ean, kasaid, "
                     "halanr, dokwtornyid, pozmagid) values (0, :jedn, :vat, :tow, :numer, :typdok, :symbol, :user, "
                     ":ilosc, :cena, :data, :rabattyp, :rabat, :typtr, :ean, :kasa, :hala, 0, 0) returning id"));
    l.bind(S(":jedn"), t.JednSprzedID).bind(S(":vat"), vat).bind(S(":tow"), p.PozTowID);
    l.bind(S(":numer"), n.NrTransakcji).bind(S(":typdok"), n.TypDok).bind(S(":symbol"), p.VATSymbol);
    // The sale line keeps the quantity as it is: a service sold by the hour may be 1.5.
    l.bind(S(":user"), n.UzytkownikID).bind(S(":ilosc"), p.Ilosc).bind(S(":cena"), cenaPrzed);
    l.bind(S(":data"), n.Data).bind(S(":rabattyp"), p.RabatTyp).bind(S(":rabat"), rabat);
    l.bind(S(":typtr"), n.TypTransakcji).bind(S(":ean"), t.KodKresk).bind(S(":kasa"), n.KasaID);
    l.bind(S(":hala"), n.HalaNr);
    l.run();
    // Without the returned id the position could not be linked to its sale line, so the save is
    // abandoned.
    if (!l.next()) {
        db::DbError e;
        e.message = S("Nie zapisano pozycji transakcji.");
        throw db::DbException(e);
    }
    const qint32 liniaID = qint32(l.integer(S("id")));
    SqlQuery q(db, S("insert into pozdokrozch (id, nagldokrozchid, poztowid, jedsprzedid, sww, ean, vatsymbol, "
                     "vatwartproc, poztownazwa, cenajed, ilosc, rabatproc, rabatwartosc, kwota, lp, dodid, "
                     "cenajednprzedrabatem, nagltrid, premiowany, uzytkownikid, cenabazowa, kompletid, rabatreczny, "
                     "cenadystr, poztransakcid) values (0, :dok, :tow, :jedn, :sww, :ean, :symbol, :vat, :nazwa, "
                     ":cena, :ilosc, :rabattyp, :rabat, :kwota, :lp, 0, :przed, :nagltr, 0, :user, 0, 0, 0, 0, "
                     ":linia)"));
    q.bind(S(":dok"), dokID).bind(S(":tow"), p.PozTowID).bind(S(":jedn"), t.JednSprzedID).bind(S(":sww"), t.SWW);
    q.bind(S(":ean"), t.KodKresk).bind(S(":symbol"), p.VATSymbol).bind(S(":vat"), vat);
    q.bind(S(":nazwa"), p.PozTowNazwa).bind(S(":cena"), p.CenaJed.toHundredths()).bind(S(":ilosc"), p.Ilosc);
    q.bind(S(":rabattyp"), p.RabatTyp).bind(S(":rabat"), rabat).bind(S(":kwota"), p.Brutto.toHundredths());
    q.bind(S(":lp"), p.Lp).bind(S(":przed"), cenaPrzed).bind(S(":nagltr"), n.NaglTrID);
    q.bind(S(":user"), n.UzytkownikID).bind(S(":linia"), liniaID);
    q.run();
}

// Handles a row that already exists in the database: deletes it when marked, leaves it when
// nothing compared has changed, otherwise updates it and then its sale line. The record is read
// again here, so the comparison is made with what is stored at the time of saving.
void zapisanaPozycja(const QSqlDatabase &db, const TPozFakturyUslugowej &p)
{
    const auto &opis = db::TPozDokRozchDAccess::Desc();
    SqlQuery s(db, S("select ") + opis.selectList() + S(" from pozdokrozch where id = :id"));
    s.bind(S(":id"), p.PozDokRozchID);
    s.run();
    if (!s.next()) {
        db::DbError e;
        e.message = S("Pozycja dokumentu została usunięta przez innego użytkownika.");
        throw db::DbException(e);
    }
    db::TRecPozDokRozch z;
    opis.readRow(s, z);
    const qint32 towID = z.PozTowID;
    const qint32 symbol = z.VatSymbol;
    const qint64 rabat = p.Rabat.toHundredths();
    const qint32 liniaID = z.PozTransakcID;
    // The sale line's id was taken from the position above, before the position is deleted. The
    // other edits of a marked row are ignored.
    if (!p.Aktywny) {
        SqlQuery l(db, S("delete from poztrsprz where id = :id"));
        l.bind(S(":id"), liniaID);
        l.run();
        SqlQuery d(db, S("delete from pozdokrozch where id = :id"));
        d.bind(S(":id"), p.PozDokRozchID);
        d.run();
        return;
    }
    // Money is compared as whole hundredths. The discount type counts only when there is a
    // discount, since 0 percent and an amount of 0.00 lead to the same price.
    const bool bezZmian = towID == p.PozTowID && symbol == p.VATSymbol && p.VATProcent.toHundredths() == z.VatWartProc
                          && p.CenaJed.toHundredths() == z.CenaJed && p.Ilosc == z.Ilosc && rabat == z.Rabat.Wartosc
                          && (rabat == 0 || p.RabatTyp == (z.Rabat.Procentowy ? 1 : 0));
    if (bezZmian)
        return;
    // The optional columns are collected as text fragments. Each fragment must end with a comma
    // and a space because the fixed columns follow it, and its placeholders must have matching
    // entries in wartosci.
    QString zmiany;
    QVariantMap wartosci;
    // The name, unit and codes are replaced only when another item was chosen; otherwise the
    // document keeps those it was issued with.
    if (towID != p.PozTowID) {
        const TTowar t = towar(db, p.PozTowID);
        zmiany += S("poztowid = :tow, jedsprzedid = :jedn, poztownazwa = :nazwa, sww = :sww, ean = :ean, ");
        wartosci.insert(S(":tow"), p.PozTowID);
        wartosci.insert(S(":jedn"), t.JednSprzedID);
        wartosci.insert(S(":nazwa"), p.PozTowNazwa);
        wartosci.insert(S(":sww"), t.SWW);
        wartosci.insert(S(":ean"), t.KodKresk);
    }
    if (symbol != p.VATSymbol) {
        zmiany += S("vatsymbol = :symbol, vatwartproc = :vat, ");
        wartosci.insert(S(":symbol"), p.VATSymbol);
        wartosci.insert(S(":vat"), stawka(db, p.VATSymbol));
    }
    // With no discount the stored type is left as it is, in line with the comparison above.
    if (rabat != 0) {
        zmiany += S("rabatproc = :rabattyp, ");
        wartosci.insert(S(":rabattyp"), p.RabatTyp);
    }
    // Only fixed column lists above; every value is bound.
    SqlQuery u(db, S("update pozdokrozch set ") + zmiany
                       + S("cenajed = :cena, cenajednprzedrabatem = :przed, ilosc = :ilosc, rabatwartosc = :rabat, "
                           "kwota = :kwota, lp = :lp, dodid = 0 where id = :id"));
    for (auto it = wartosci.cbegin(); it != wartosci.cend(); ++it)
        u.bind(it.key(), it.value());
    u.bind(S(":cena"), p.CenaJed.toHundredths()).bind(S(":przed"), p.CenaJedPrzedRabatem.toHundredths()).bind(S(":ilosc"), p.Ilosc);
    u.bind(S(":rabat"), rabat).bind(S(":kwota"), p.Brutto.toHundredths()).bind(S(":lp"), p.Lp);
    u.bind(S(":id"), p.PozDokRozchID);
    u.run();
    // The sale line is copied from the position row, so this must run after the update above or it
    // would pick up the old values. As in nowaPozycja, cenajedn receives the price before
    // discount.
    SqlQuery l(db, S("update poztrsprz t set jedsprzedid = p.jedsprzedid, vatwartproc = p.vatwartproc, "
                     "poztowid = p.poztowid, vatsymbol = p.vatsymbol, ilosc = p.ilosc, "
                     "cenajedn = p.cenajednprzedrabatem, rabattyp = p.rabatproc, rabatwartosc = p.rabatwartosc, "
                     "ean = p.ean from pozdokrozch p where p.id = :id and t.id = p.poztransakcid"));
    l.bind(S(":id"), p.PozDokRozchID);
    l.run();
}

} // namespace

// Checks the document, writes the service rows, then sets the header and payment rows from the new
// sums. The list in memory is not refreshed: added rows still have PozDokRozchID 0 afterwards, so
// call Wczytaj before editing further.
TWynikZapisuFaktury TEdycjaFakturyUslugowej::ZapiszFakture()
{
    m_blad.clear();
    try {
        const std::optional<TNaglowekZapisu> n = naglowek(m_db, m_id);
        if (!n) {
            m_blad = S("Nie znaleziono dokumentu.");
            return TWynikZapisuFaktury::Odmowa;
        }
        // The switches come from the registry object given to the constructor together with its
        // clock, or from the global settings when that pointer is null.
        const bool ksef = m_reg ? CzyKSEFAktywny(m_reg, *m_clock) : CzyKSEFAktywny();
        if (ksef && CzyWyslanyDoKSEF(n->KSEF)) {
            m_blad = S("Nie można edytować faktury usługowej, ponieważ dokument został wysłany do systemu KSEF.");
            return TWynikZapisuFaktury::Odmowa;
        }
        // The writes to positions, header and payment rows all follow this line, so they are
        // committed together or not at all.
        db::Transaction tr = db::Transaction::begin(m_db);
        QList<TFormaPlZapisu> formy = formyPl(m_db, m_id);
        if (formy.isEmpty()) {
            // Without a payment row the new total would be paid by nothing.
            m_blad = S("Dokument nie posiada żadnej formy płatności. Zapis faktury nie jest możliwy.");
            return TWynikZapisuFaktury::Odmowa;
        }

        TSumyZapisu sumy;
        for (const TPozFakturyUslugowej &p : std::as_const(m_poz)) {
            // Rows of other kinds are not written, but they still enter the sums below, because
            // the header total covers the whole document.
            if (p.TypPozTow == TypPozTowUsluga) {
                if (p.PozDokRozchID < 1)
                    nowaPozycja(m_db, m_id, *n, p);
                else
                    zapisanaPozycja(m_db, p);
            }
            if (!p.Aktywny)
                continue;
            sumy.Brutto += p.Brutto;
            // The discount is the value at the price before it less the gross value: 10.00 for 1.5
            // units is 15.00, less 12.00 gives 3.00.
            sumy.Rabat += p.CenaJedPrzedRabatem.multipliedBy(p.Ilosc, 2) - p.Brutto;
            sumy.VAT += vatZBrutto(p.Brutto, p.VATProcent);
        }

        if (EnsureOperLog())
            OperLog()->Write(S("MODYFIKACJA DANYCH"), S("DOK. ROZCHODU ") + n->NrDok,
                             S(" Stare Brutto : ") + kwotaLogu(Currency::fromHundredths(n->RazemWartosc)),
                             S("Nowe Brutto : ") + kwotaLogu(sumy.Brutto), S("Edycja faktury usługowej"));
        // A header that kept its old totals would disagree with its positions.
        SqlQuery h(m_db, S("update nagldokrozch set razemwartosc = :brutto, razemrabat = :rabat, razemvat = :vat, "
                           "datamod = localtimestamp where id = :id"));
        h.bind(S(":brutto"), sumy.Brutto.toHundredths()).bind(S(":rabat"), sumy.Rabat.toHundredths());
        h.bind(S(":vat"), sumy.VAT.toHundredths()).bind(S(":id"), m_id);
        h.run();

        // A single payment row takes the whole new total, whatever it held before.
        if (formy.size() == 1) {
            formy[0].Kwota = sumy.Brutto;
            formy[0].KwotaVAT = sumy.VAT;
        } else {
            // What the other forms do not cover goes to the cash row, else
            // to the first, so the rows always sum to the total.
            int cel = 0;
            for (int i = 0; i < formy.size(); ++i)
                if (formy.at(i).Typ == 1) {
                    cel = i;
                    break;
                }
            // Example: a new total of 100.00 with a card row of 60.00 leaves 40.00 for the cash
            // row, whatever amount it had. The VAT share is worked out the same way.
            Currency kwota = sumy.Brutto;
            Currency kwotaVat = sumy.VAT;
            for (int i = 0; i < formy.size(); ++i)
                if (i != cel) {
                    kwota -= formy.at(i).Kwota;
                    kwotaVat -= formy.at(i).KwotaVAT;
                }
            formy[cel].Kwota = kwota;
            formy[cel].KwotaVAT = kwotaVat;
        }
        for (const TFormaPlZapisu &f : std::as_const(formy)) {
            SqlQuery u(m_db, S("update fpldok set kwota = :kwota, kwotavat = :vat where id = :id"));
            u.bind(S(":kwota"), f.Kwota).bind(S(":vat"), f.KwotaVAT).bind(S(":id"), f.ID);
            u.run();
        }
        // The commit comes last, and a failure in it throws, so Zapisano is returned only after
        // the commit went through.
        tr.commitOrThrow();
    } catch (const db::DbException &e) {
        m_blad = e.error().message;
        return TWynikZapisuFaktury::Blad;
    }
    return TWynikZapisuFaktury::Zapisano;
}

} // namespace vask::sales
