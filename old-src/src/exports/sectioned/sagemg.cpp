/*
 * Turns the warehouse documents of a date range into document sections: receipts, issues, stock
 * changes and corrections. Most kinds run one query whose order keeps a document's rows together,
 * merge rows with an equal key in vtPoz, and write the document through a virtual ZapiszDokument
 * when the id changes. Receipt corrections instead read their headers first and their positions in
 * a nested query. Both ways end in Naglowek, Posortowane and ZapiszMg. vtPoz and the running
 * totals are shared between documents, so they must be emptied after each one. The period and the
 * merging options have to be set before Zapisz runs.
 */
#include "exports/sectioned/sagemg.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/util/rounding.h"
#include "db/sql/sqlquery.h"

#include <algorithm>

namespace vask::exports::sectioned {

namespace {

const QString kLog = QStringLiteral("vask_err.log");

// Goes through the column's text rather than through Currency, so that a value the query rounds to
// ten decimals reaches TDokladna with those decimals. The issue values depend on this, as they are
// summed unrounded.
TDokladna dokladna(const db::SqlQuery &q, const char *kolumna)
{
    return TDokladna::zTekstu(q.text(QString::fromLatin1(kolumna)));
}

// The goods, group and unit of position p, by the unit column 'jm'.
QString towar(const char *jm)
{
    // The goods join is an inner one, so a position without goods drops out, while a missing group
    // or unit only leaves its columns null. The name in jm is spliced into the SQL and not bound,
    // so it must be a column of p written in the code.
    return QStringLiteral(" join poztow t on t.id = p.poztowid left join grupypoztow g on g.id = t.grupaid"
                          " left join miary m on m.id = p.")
           + QString::fromLatin1(jm);
}

// Relies on the aliases t, g and m that towar() joins and on p from the calling query. The text
// ends with a comma, so another column must follow it. NazwaLinii reads its columns by these
// names.
const char *const kKolumnyTowaru =
    " t.nazwa, t.kod as kodpoztow, coalesce(t.typpoztow, 0) as typpoztow, g.nazwa as nazwagrupy, g.nr as kodgrupy,"
    " m.nazwaskr as jm, p.vatsymbol,";

} // namespace

// Expects all ten header columns in the current row. A query that has no such value selects a
// constant in its place, as the receipts do with '' for nrrej and 0 for autoid.
TNaglowekMg TNaglowekMg::Czytaj(const db::SqlQuery &q)
{
    TNaglowekMg h;
    h.ID = qint32(q.integer(QStringLiteral("id")));
    h.NrDok = q.text(QStringLiteral("nrdok"));
    h.Data = q.dateTime(QStringLiteral("data"));
    h.KontrahID = qint32(q.integer(QStringLiteral("kontrahid")));
    h.NrWZ = q.text(QStringLiteral("nrwz"));
    h.TransDesc = q.text(QStringLiteral("transdesc"));
    h.Opis = q.text(QStringLiteral("opis"));
    h.NrRej = q.text(QStringLiteral("nrrej"));
    h.AutoID = qint32(q.integer(QStringLiteral("autoid")));
    h.NrRW = q.text(QStringLiteral("nrrw"));
    return h;
}

TSageMg::TSageMg(const TSageSrodowisko &env) : TSageDokMg(env)
{
}

// Builds the setting names by adding klucz to five fixed prefixes: "PZ" reads TypDokPZ,
// SeriaDokPZ, CharakterDokPZ, RejDokPZ and DekretDokPZ. The constructors call it, so a document
// object keeps the settings it was made with.
TSageMg::TRodzaj TSageMg::Rodzaj(const QString &klucz, const QString &nazwa) const
{
    TRegAccess &r = *m_env.reg;
    // The values fill TRodzaj by position, so their order must follow its fields: typ, seria,
    // charakter, rejestr, dekret, nazwa. A swap would still compile, as they are all strings.
    return {Ustawienie(r, kDokumenty, QStringLiteral("TypDok") + klucz),
            Ustawienie(r, kDokumenty, QStringLiteral("SeriaDok") + klucz),
            Ustawienie(r, kDokumenty, QStringLiteral("CharakterDok") + klucz),
            Ustawienie(r, kDokumenty, QStringLiteral("RejDok") + klucz),
            Ustawienie(r, kDokumenty, QStringLiteral("DekretDok") + klucz), nazwa};
}

// The result becomes the first part of the key in vtPoz, so positions given the same name can
// merge into one line. PaliwoZbiorczo and ZbiorczoPozTow choose how the name is formed. The VAT
// column holds hundredths of a percent: 2300 is passed as 23.
QString TSageMg::NazwaLinii(const db::SqlQuery &q) const
{
    return NazwaPozycji(PaliwoZbiorczo ? grupy : poztow, ZbiorczoPozTow, int(q.integer(QStringLiteral("typpoztow"))),
                        q.text(QStringLiteral("nazwa")), q.text(QStringLiteral("nazwagrupy")),
                        q.text(QStringLiteral("jm")), int(q.integer(QStringLiteral("vatsymbol"))),
                        int(q.integer(QStringLiteral("vatwartproc")) / 100));
}

// Only leaves a note. The caller carries on with zero for the figure that could not be divided,
// and the position stays in the document.
void TSageMg::ZalogujZero(const QString &co, const QString &dokument, const QString &towar)
{
    AppendLogLine(QStringLiteral("Eksport: zerowa ilość (%1) w dokumencie %2, towar %3 - przyjęto 0")
                      .arg(co, dokument, towar),
                  kLog);
}

// Merges the row into the line with the same name, VAT symbol, VAT rate, unit and price. Rows of
// 10 and 4 at price 5 become one line of 14 worth 70, while a row at 5.01 starts a line of its
// own. The unnamed parameters, delivery note and goods type, have no effect here and serve
// overrides.
TDokladna TSageMg::DodajPozycje(const QString &, const QString &Towar, int, int VATSymbol, int VATProc,
                                const QString &JM, TDokladna Ilosc, Currency Cena, TDokladna Wart)
{
    // Rounding happens per row, before the sum. The rounded value is also the one returned, so a
    // header total built from the returned values agrees with the sum of the lines.
    const TDokladna w = m_wartosciPieniezne ? TDokladna(Wart.doCurrency()) : Wart;
    bool nowa = false;
    TLiniaMg &l = vtPoz.Wiersz({Towar, QString::number(VATSymbol), QString::number(VATProc), JM.trimmed(),
                                QString::number(Cena.raw())},
                               &nowa);
    // The descriptive fields are part of the key, so later rows of the line would bring the same
    // ones. Quantity and value start at zero and are added below for new and old lines alike.
    if (nowa) {
        l.Towar = Towar;
        l.JM = JM.trimmed();
        l.VATSymbol = VATSymbol;
        l.VATProc = VATProc;
        l.Cena = Cena;
    }
    l.Ilosc += Ilosc;
    l.Wart += w;
    return w;
}

// The pointers lead into vtPoz, so they hold only until it is changed or emptied. Callers build
// their positions from them at once and leave the clearing for after the document is written.
std::vector<const TLiniaMg *> TSageMg::Posortowane() const
{
    std::vector<const TLiniaMg *> w;
    for (const TLiniaMg &l : vtPoz.Wiersze())
        w.push_back(&l);
    // One order serves both kinds of line: ordinary ones leave CenaPrzed and CenaPo at zero and
    // corrections leave Cena at zero, so the unused prices compare equal. The sort is stable, so
    // lines that differ only in VAT keep the order in which they were added.
    std::stable_sort(w.begin(), w.end(), [](const TLiniaMg *a, const TLiniaMg *b) {
        if (const int c = a->Towar.compare(b->Towar, Qt::CaseInsensitive); c != 0)
            return c < 0;
        if (const int c = a->JM.compare(b->JM, Qt::CaseInsensitive); c != 0)
            return c < 0;
        if (a->Cena != b->Cena)
            return a->Cena < b->Cena;
        if (a->CenaPrzed != b->CenaPrzed)
            return a->CenaPrzed < b->CenaPrzed;
        return a->CenaPo < b->CenaPo;
    });
    return w;
}

// Number "12", series "A" and station "3" give "12/A/3". The number uses the series as set, while
// the separate series field has its spaces removed. Totals, description and correction data are
// left for the caller to fill in.
TSageDokMg::TNaglMg TSageMg::Naglowek(const TRodzaj &r, const TNaglowekMg &h, const QString &nrDok) const
{
    TNaglMg n;
    n.numer = nrDok.trimmed() + QLatin1Char('/') + r.seria + QLatin1Char('/') + NrStacji;
    n.typDk = BezSpacji(r.typ);
    n.nazwa = r.nazwa;
    n.charakter = BezSpacji(r.charakter);
    n.seria = BezSpacji(r.seria);
    n.data = h.Data;
    n.dekret = r.dekret;
    n.rejestr = BezSpacji(r.rejestr);
    n.kontrahID = h.KontrahID;
    return n;
}

// --- Receipts and stock increases -------------------------------------------

TSagePZ::TSagePZ(const TSageSrodowisko &env) : TSageMg(env)
{
    // Makes DodajPozycje round each added value to Currency. TSagePN inherits this through the
    // constructor, while the issue classes leave it off and keep their decimals.
    m_wartosciPieniezne = true;
    m_pz = Rodzaj(QStringLiteral("PZ"), QStringLiteral("Przychód zewnętrzny"));
    m_pw = Rodzaj(QStringLiteral("PW"), QStringLiteral("Przychód wewnętrzny"));
}

void TSagePZ::Zapisz()
{
    ZapiszPrzyjecia(QStringLiteral("n.typdok = 5"));
}

// Shared by receipts and stock increases, which differ in the condition and in the ZapiszDokument
// override that gets called. The condition is pasted into the SQL as it is, so it must be fixed
// text using the alias n.
void TSagePZ::ZapiszPrzyjecia(const QString &warunek)
{
    // A position corrected later counts as first received: its row in the
    // earliest correction holds the value from before.
    db::SqlQuery oqPZ(
        m_env.db,
        QStringLiteral("select n.id, n.nrdok, n.data, coalesce(n.kontrahid, 0) as kontrahid, n.odbiorcadok as nrwz,"
                       " coalesce(n.transdesc, '') as transdesc, coalesce(dn.uwagi, '') as opis, '' as nrrej,"
                       " 0 as autoid, '' as nrrw, p.id as pdpid,")
            + QString::fromLatin1(kKolumnyTowaru)
            + QStringLiteral(" coalesce(p.vatprocent, 0) as vatwartproc,"
                             " coalesce(case when t.typpoztow = 1 then p.iloscsprz / 100.0 else p.iloscsprz end, 0)"
                             "  as ilosc,"
                             " coalesce((select k.zakupnetto from pozkorprzych k"
                             "  join naglkorprzych kn on kn.naglkorprzychid = k.naglkorprzychid"
                             "  where k.pozdokprzychid = p.id order by kn.data, kn.naglkorprzychid limit 1),"
                             "  p.zakupnetto, 0) as wart"
                             " from nagldokprzych n join pozdokprzych p on p.nagldokprzychid = n.id")
            + towar("jedsprzid")
            + QStringLiteral(" left join dodnagldokprzych dn on dn.id = n.id where ") + warunek
            + QStringLiteral(" and n.data between :od and :do order by n.id, p.lp, p.id"));
    oqPZ.bind(QStringLiteral(":od"), DataOd);
    oqPZ.bind(QStringLiteral(":do"), DataDo);
    oqPZ.run();
    TNaglowekMg h;
    bool jest = false;
    TDokladna netto;
    // Clearing belongs to writing: without it the next document would also carry the lines and the
    // total of this one.
    const auto zapisz = [&]() {
        ZapiszDokument(h, netto);
        vtPoz.Wyczysc();
        netto = TDokladna();
    };
    while (oqPZ.next()) {
        const TNaglowekMg r = TNaglowekMg::Czytaj(oqPZ);
        // Rows are ordered by n.id, so a new id means that the previous document is complete. It
        // must be written before h takes the new row, as h still holds its header. Rows with ids
        // 7, 7, 9 write document 7 when 9 arrives and document 9 after the loop.
        if (jest && r.ID != h.ID)
            zapisz();
        h = r;
        jest = true;
        const TDokladna ilosc = dokladna(oqPZ, "ilosc");
        const TDokladna wart = dokladna(oqPZ, "wart");
        const QString nazwa = NazwaLinii(oqPZ);
        Currency cena;
        // The price is worked out from value and quantity: 100 for 3 units gives 33.3333. With no
        // quantity the price stays 0, but the row is still added and its value still counts in the
        // total.
        if (ilosc.jestZero())
            ZalogujZero(QStringLiteral("sprzedaży"), h.NrDok, nazwa);
        else
            cena = RoundDecRatio(4, __int128(wart.doCurrency().raw()), __int128(ilosc.doCurrency().raw()));
        // The total takes what DodajPozycje returns and not wart, as the value may have been
        // rounded or, in an override, priced differently.
        netto += DodajPozycje(h.NrWZ, nazwa, int(oqPZ.integer(QStringLiteral("typpoztow"))),
                              int(oqPZ.integer(QStringLiteral("vatsymbol"))),
                              int(oqPZ.integer(QStringLiteral("vatwartproc")) / 100), oqPZ.text(QStringLiteral("jm")),
                              ilosc, cena, wart);
    }
    // The last document has no following row to trigger its writing. If the query found nothing,
    // jest is still false and no document is made.
    if (jest && !vtPoz.Pusta())
        zapisz();
}

void TSagePZ::ZapiszDokument(const TNaglowekMg &h, TDokladna netto)
{
    // Only exactly "PW" is an internal receipt.
    TNaglMg n = Naglowek(h.TransDesc == QLatin1String("PW") ? m_pw : m_pz, h, h.NrDok);
    n.opis = h.NrWZ;
    n.przychod = netto;
    std::vector<TPozycjaMg> pozycje;
    // The value goes into the third and fifth places of the half and the fourth stays zero. Issues
    // fill the fourth and leave the third zero, so this position decides between stock coming in
    // and going out. The before half is left empty.
    for (const TLiniaMg *l : Posortowane())
        pozycje.push_back({l->Towar, l->JM, {}, {l->Ilosc, l->Cena, l->Wart, TDokladna(), l->Wart}});
    ZapiszMg(n, pozycje);
}

TSagePN::TSagePN(const TSageSrodowisko &env) : TSagePZ(env)
{
    // The base constructor has already read the PZ and PW settings, which the override below does
    // not use. Naglowek passes the names on unchanged, with their leading space.
    m_inw = Rodzaj(QStringLiteral("InwPlus"), QStringLiteral(" Inwentaryzacja - przychód"));
    m_mm = Rodzaj(QStringLiteral("MMPlus"), QStringLiteral(" Przesunięcie międzymagazynowe MM+"));
    m_pn = Rodzaj(QStringLiteral("PN"), QStringLiteral(" Korekta magazynowa - przychód"));
}

void TSagePN::Zapisz()
{
    ZapiszPrzyjecia(QStringLiteral("n.typdok = 19 and n.typtransakcji in ('MP', 'IP')"));
}

void TSagePN::ZapiszDokument(const TNaglowekMg &h, TDokladna netto)
{
    // The codes are compared exactly, so a different spelling or an empty text falls through to
    // the general stock correction. Unlike a receipt, the description is the document's remarks
    // and not the supplier's delivery note.
    const TRodzaj &r = h.TransDesc == QLatin1String("I") ? m_inw : h.TransDesc == QLatin1String("PL") ? m_mm : m_pn;
    TNaglMg n = Naglowek(r, h, h.NrDok);
    n.opis = h.Opis;
    n.przychod = netto;
    std::vector<TPozycjaMg> pozycje;
    for (const TLiniaMg *l : Posortowane()) {
        TPolowaMg p{l->Ilosc, l->Cena, l->Wart, TDokladna(), l->Wart};
        p.mPrzychod = 4;
        pozycje.push_back({l->Towar, l->JM, {}, p});
    }
    ZapiszMg(n, pozycje);
}

// --- Receipt corrections ----------------------------------------------------

TSagePZKor::TSagePZKor(const TSageSrodowisko &env) : TSageMg(env)
{
    m_wartosciPieniezne = true;
    m_pzk = Rodzaj(QStringLiteral("PZKor"), QStringLiteral("Przychód zewnętrzny korekta"));
    m_pwk = Rodzaj(QStringLiteral("PWKor"), QStringLiteral("Przychód wewnętrzny korekta"));
    // These are the series of the corrected receipts, not of the corrections. They are needed to
    // rebuild the number under which the original receipt was written.
    SeriaPZ = Ustawienie(*env.reg, kDokumenty, QStringLiteral("SeriaDokPZ"));
    SeriaPW = Ustawienie(*env.reg, kDokumenty, QStringLiteral("SeriaDokPW"));
}

// Takes one header row at a time and has ZbierzPozycje fill vtPoz and the two totals for it.
// ZapiszMg is called for each correction found, even when no positions were gathered.
void TSagePZKor::Zapisz()
{
    // By correction date and number, for a stable order.
    db::SqlQuery oqNaglKorPrzych(
        m_env.db, QStringLiteral("select k.naglkorprzychid as kid, k.numer as nrkor, k.data as datakor,"
                                 " n.nrdok as nrpz, n.data as datawystpz, n.odbiorcadok as nrwzdostawcy,"
                                 " coalesce(n.kontrahid, 0) as kontrahid, n.id as ndpid,"
                                 " coalesce(n.transdesc, '') as transdesc, k.uwagi as przyczyna"
                                 " from naglkorprzych k join nagldokprzych n on n.id = k.nagldokprzychid"
                                 " where k.data between :od and :do order by k.data, k.numer, k.naglkorprzychid"));
    oqNaglKorPrzych.bind(QStringLiteral(":od"), DataOd);
    oqNaglKorPrzych.bind(QStringLiteral(":do"), DataDo);
    oqNaglKorPrzych.run();
    while (oqNaglKorPrzych.next()) {
        const qint32 kid = qint32(oqNaglKorPrzych.integer(QStringLiteral("kid")));
        const QDateTime data = oqNaglKorPrzych.dateTime(QStringLiteral("datakor"));
        const QString nrWZ = oqNaglKorPrzych.text(QStringLiteral("nrwzdostawcy"));
        // The totals are members that ZbierzPozycje only adds to, so they have to start from zero
        // for each correction.
        NettoPrzed = NettoPo = Currency();
        vtPoz.Wyczysc();
        ZbierzPozycje(kid, qint32(oqNaglKorPrzych.integer(QStringLiteral("ndpid"))), data, nrWZ);
        const bool pw = oqNaglKorPrzych.text(QStringLiteral("transdesc")) == QLatin1String("PW");
        TNaglowekMg h;
        h.Data = data;
        h.KontrahID = qint32(oqNaglKorPrzych.integer(QStringLiteral("kontrahid")));
        TNaglMg n = Naglowek(pw ? m_pwk : m_pzk, h, oqNaglKorPrzych.text(QStringLiteral("nrkor")));
        n.korekta = true;
        // Must be put together as Naglowek does it for the receipt, number, series and station, so
        // that the correction points at the number the receipt got. The PW or PZ series follows
        // the same exact test on transdesc.
        n.kodDokKoryg = oqNaglKorPrzych.text(QStringLiteral("nrpz")).trimmed() + QLatin1Char('/') + (pw ? SeriaPW : SeriaPZ)
                        + QLatin1Char('/') + NrStacji;
        n.opis = nrWZ;
        // The header carries the change and not the new value: a receipt going from 1000 to 800
        // gives -200.
        n.przychod = NettoPo - NettoPrzed;
        n.miejsca = 4;
        std::vector<TPozycjaMg> pozycje;
        for (const TLiniaMg *l : Posortowane()) {
            TPolowaMg przed{l->IloscPrzed, l->CenaPrzed, l->WartPrzed, TDokladna(), l->WartPrzed, 4, 4};
            TPolowaMg po{l->IloscPo, l->CenaPo, l->WartPo, TDokladna(), l->WartPo, 4, 4};
            pozycje.push_back({l->Towar, l->JM, przed, po});
        }
        ZapiszMg(n, pozycje);
    }
    vtPoz.Wyczysc();
}

// Rebuilds each position as it stood just before and just after one correction. A correction row
// stores the state before it, so the state after it is the before state of the next later
// correction, or the present state if there is none. With values 1000, then 900, then 850, the
// first correction shows 1000 and 900, the latter read from the second, and the second shows 900
// and 850.
void TSagePZKor::ZbierzPozycje(qint32 korekta, qint32 ndpid, const QDateTime &data, const QString &nrWZDostawcy)
{
    vtPoz.Wyczysc();
    db::SqlQuery oqPDP(
        m_env.db,
        QStringLiteral("select p.id as pdpid,") + QString::fromLatin1(kKolumnyTowaru)
            + QStringLiteral(" coalesce(p.vatprocent, 0) as vatwartproc, coalesce(p.zakupnetto, 0) as zakupnetto,"
                             " coalesce(case when t.typpoztow = 1 then p.iloscsprz / 100.0 else p.iloscsprz end, 0)"
                             "  as iloscjs,"
                             " coalesce(p.ilosc, 0) as iloscjz, coalesce(p.iloscpoksprz, 0) as iloscpojs,"
                             " k.zakupnetto as pkpzakupnetto, coalesce(k.iloscprzedk, 0) as pkpiloscprzedjz,"
                             " (select l.zakupnetto from pozkorprzych l join naglkorprzych ln"
                             "   on ln.naglkorprzychid = l.naglkorprzychid"
                             "  where l.pozdokprzychid = p.id and ln.nagldokprzychid = :ndpid and ln.data > :data"
                             "  order by ln.data, ln.naglkorprzychid limit 1) as pozakupnetto,"
                             " (select coalesce(l.iloscprzedk, 0) from pozkorprzych l join naglkorprzych ln"
                             "   on ln.naglkorprzychid = l.naglkorprzychid"
                             "  where l.pozdokprzychid = p.id and ln.nagldokprzychid = :ndpid and ln.data > :data"
                             "  order by ln.data, ln.naglkorprzychid limit 1) as poiloscjz"
                             " from nagldokprzych n join pozdokprzych p on p.nagldokprzychid = n.id")
            + towar("jedsprzid")
            + QStringLiteral(" left join pozkorprzych k on k.pozdokprzychid = p.id and k.naglkorprzychid = :kid"
                             " where n.id = :ndpid and n.typdok = 5 order by p.lp, p.id"));
    oqPDP.bind(QStringLiteral(":ndpid"), ndpid);
    oqPDP.bind(QStringLiteral(":kid"), korekta);
    oqPDP.bind(QStringLiteral(":data"), data);
    oqPDP.run();
    while (oqPDP.next()) {
        TLiniaMg l;
        l.Towar = NazwaLinii(oqPDP);
        l.JM = oqPDP.text(QStringLiteral("jm")).trimmed();
        l.VATSymbol = int(oqPDP.integer(QStringLiteral("vatsymbol")));
        l.VATProc = int(oqPDP.integer(QStringLiteral("vatwartproc")) / 100);
        const Currency js = oqPDP.currency(QStringLiteral("iloscjs"));
        const Currency jz = oqPDP.currency(QStringLiteral("iloscjz"));
        const Currency zakup = oqPDP.currency(QStringLiteral("zakupnetto"));
        const Currency poJS = oqPDP.currency(QStringLiteral("iloscpojs"));
        // A purchase-unit quantity of 0 cannot bring units over: 0, logged.
        const auto doJS = [&](Currency iloscJZ) {
            // jz is the divisor of the conversion below. The check comes first because a position
            // can have no quantity in the purchase unit.
            if (jz == Currency()) {
                ZalogujZero(QStringLiteral("zakupu"), QString::number(ndpid), l.Towar);
                return Currency();
            }
            // Scales by the position's own ratio of sales to purchase units: with 1000 sales units
            // for 10 purchase units, 8 purchase units become 800.00. Both raw factors above the
            // line carry the scale, so the divisor is multiplied by it once more to cancel it.
            return RoundDecRatio(2, __int128(js.raw()) * iloscJZ.raw(), __int128(jz.raw()) * Currency::kScale);
        };
        const auto cena = [](Currency wart, Currency ilosc, int miejsca) {
            return ilosc == Currency() ? Currency() : RoundDecRatio(qint8(miejsca), wart.raw(), ilosc.raw());
        };
        Currency wPrzed, qPrzed, cPrzed, wPo, qPo, cPo;
        // A null here means that this correction did not touch the position, since the row is
        // joined by the correction's id. Zero would not do as a test, because it is a possible
        // earlier value.
        if (!oqPDP.isNull(QStringLiteral("pkpzakupnetto"))) {
            wPrzed = oqPDP.currency(QStringLiteral("pkpzakupnetto"));
            qPrzed = doJS(oqPDP.currency(QStringLiteral("pkpiloscprzedjz")));
            cPrzed = cena(wPrzed, qPrzed, 2);
            // A later correction of the same receipt exists for this position. The present values
            // already include that one, so using them here would show its change as part of this
            // correction.
            if (!oqPDP.isNull(QStringLiteral("pozakupnetto"))) {
                wPo = oqPDP.currency(QStringLiteral("pozakupnetto"));
                qPo = doJS(oqPDP.currency(QStringLiteral("poiloscjz")));
            } else {
                wPo = zakup;
                qPo = poJS;
            }
            // A position reduced to nothing has no price of its own, so it keeps the earlier one
            // instead of showing 0. Otherwise the later price has four decimals where the earlier
            // has two: 100 for 3 units is 33.33 before and 33.3333 after.
            cPo = qPo == Currency() ? cPrzed : cena(wPo, qPo, 4);
        } else {
            // An untouched position is listed with its present state on both sides, so it adds the
            // same amount to both totals and nothing to their difference.
            wPrzed = wPo = zakup;
            qPrzed = qPo = poJS;
            cPrzed = cPo = cena(zakup, poJS, 4);
        }
        l.CenaPrzed = cPrzed;
        l.CenaPo = cPo;
        l.IloscPrzed = qPrzed;
        l.IloscPo = qPo;
        l.WartPrzed = wPrzed;
        l.WartPo = wPo;
        // Has to come before the totals and the key, since an override may change prices and
        // values, and both are taken from the result.
        Przelicz(nrWZDostawcy, int(oqPDP.integer(QStringLiteral("typpoztow"))), l);
        NettoPrzed += l.WartPrzed.doCurrency();
        NettoPo += l.WartPo.doCurrency();
        bool nowa = false;
        // Both prices are in the key, so positions merge only if they cost the same before and
        // also after the correction.
        TLiniaMg &w = vtPoz.Wiersz({l.Towar, QString::number(l.VATSymbol), QString::number(l.VATProc), l.JM,
                                    QString::number(l.CenaPrzed.raw()), QString::number(l.CenaPo.raw())},
                                   &nowa);
        if (nowa) {
            w = l;
        } else {
            w.IloscPrzed += l.IloscPrzed;
            w.IloscPo += l.IloscPo;
            w.WartPrzed += l.WartPrzed;
            w.WartPo += l.WartPo;
        }
    }
}

// --- Internal issues, their corrections, stock decreases ---------------------

TSageRW::TSageRW(const TSageSrodowisko &env) : TSageMg(env)
{
    m_rw = Rodzaj(QStringLiteral("RW"), QStringLiteral("Rozchód wewnętrzny"));
    m_rwk = Rodzaj(QStringLiteral("RWKor"), QStringLiteral("Rozchód wewnętrzny korekta"));
}

void TSageRW::Zapisz()
{
    ZapiszRozchody(QStringLiteral("n.typdok = 4"), false);
}

void TSageRWKor::Zapisz()
{
    ZapiszRozchody(QStringLiteral("n.typdok = 30"), true);
}

// Values each issued batch at the purchase price of its receipt position. A batch bought for 500
// with 100 units costs 5 a unit, so drawing 30 gives 150, or -30 and -150 in a correction. The
// value is divided from the full amounts and not from the rounded price. For corrections the
// header comes from n but the positions from the corrected issue o.
void TSageRW::ZapiszRozchody(const QString &warunek, bool korekty)
{
    // One row per batch an issued position drew; a correction reads the
    // batches of the issue it corrects, negated. Ordered by document right
    // after the date, so that a document's rows follow each other.
    const QString znak = korekty ? QStringLiteral("-") : QString();
    const QString ilosc = QStringLiteral("(case when t.typpoztow = 1 then ptm.ilosc / 100.0 else ptm.ilosc end)");
    db::SqlQuery oq(
        m_env.db,
        QStringLiteral("select n.id, n.nrdok, n.data, coalesce(n.kontrahid, 0) as kontrahid,"
                       " coalesce(n.numerrej, '') as nrrej, coalesce(n.idauto, 0) as autoid, nd.odbiorcadok as nrwz,"
                       " coalesce(n.kodkoszt, '') as transdesc, coalesce(dn.uwagi, '') as opis,")
            + (korekty ? QStringLiteral(" o.nrdok as nrrw,") : QStringLiteral(" '' as nrrw,"))
            + QStringLiteral(" coalesce(pdp.dodid, 0) as dodid, pdp.id as pdpid, coalesce(pdp.iloscpoksprz, 0) = 0 as zero,")
            + QString::fromLatin1(kKolumnyTowaru)
            + QStringLiteral(" coalesce(p.vatwartproc, 0) as vatwartproc,"
                             " coalesce(round(pdp.zakupnetto / nullif(pdp.iloscpoksprz, 0), 4), 0) as cena,")
            + znak + ilosc + QStringLiteral(" as ilosc, ") + znak
            + QStringLiteral("coalesce(round(") + ilosc
            + QStringLiteral(" * pdp.zakupnetto / nullif(pdp.iloscpoksprz, 0), 10), 0) as wart from nagldokrozch n")
            + (korekty ? QStringLiteral(" join nagldokrozch o on o.id = n.dotyczydokid"
                                        " join pozdokrozch p on p.nagldokrozchid = o.id")
                       : QStringLiteral(" join pozdokrozch p on p.nagldokrozchid = n.id"))
            + QStringLiteral(" join poztrsprz s on s.id = p.poztransakcid join poztrpozmag ptm on ptm.poztrid = s.id"
                             " join pozmag pm on pm.id = ptm.pozmagid join pozdokprzych pdp on pdp.id = pm.pozdokprzychid"
                             " join nagldokprzych nd on nd.id = pdp.nagldokprzychid")
            + towar("jedsprzedid") + QStringLiteral(" left join dodnagrozch dn on dn.id = n.id where ") + warunek
            + QStringLiteral(" and n.data between :od and :do order by ")
            + (korekty ? QStringLiteral("o.data, n.id,") : QStringLiteral("n.data, n.id,"))
            + QStringLiteral(" s.numer, p.vatsymbol, p.vatwartproc, p.poztowid, pm.id"));
    oq.bind(QStringLiteral(":od"), DataOd);
    oq.bind(QStringLiteral(":do"), DataDo);
    oq.run();
    TNaglowekMg h;
    bool jest = false;
    TDokladna netto;
    while (oq.next()) {
        const TNaglowekMg r = TNaglowekMg::Czytaj(oq);
        // The old document is written while h, netto and vtPoz still belong to it, and only then
        // are they reset for the new row.
        if (jest && r.ID != h.ID) {
            ZapiszDokument(h, netto, korekty);
            vtPoz.Wyczysc();
            netto = TDokladna();
        }
        h = r;
        jest = true;
        const QString nazwa = NazwaLinii(oq);
        // The receipt position has no quantity left to divide by. The query has already turned its
        // price and value into 0, so this only records the fact; the issued quantity is kept.
        if (oq.integer(QStringLiteral("zero")))
            ZalogujZero(QStringLiteral("po korektach"), h.NrDok, nazwa);
        // Must be set before DodajPozycje, which has no parameter for it: an override finds the
        // link of the current row only through this member.
        m_dodID = qint32(oq.integer(QStringLiteral("dodid")));
        netto += DodajPozycje(h.NrWZ, nazwa, int(oq.integer(QStringLiteral("typpoztow"))),
                              int(oq.integer(QStringLiteral("vatsymbol"))),
                              int(oq.integer(QStringLiteral("vatwartproc")) / 100), oq.text(QStringLiteral("jm")),
                              dokladna(oq, "ilosc"), oq.currency(QStringLiteral("cena")), dokladna(oq, "wart"));
    }
    if (jest && !vtPoz.Pusta())
        ZapiszDokument(h, netto, korekty);
    vtPoz.Wyczysc();
}

// Writes either form from the same lines. For an issue they go into the second half as they are;
// for a correction the first half shows the issue and the second shows nothing left of it.
void TSageRW::ZapiszDokument(const TNaglowekMg &h, TDokladna netto, bool korekta)
{
    TNaglMg n = Naglowek(korekta ? m_rwk : m_rw, h, h.NrDok);
    n.korekta = korekta;
    // The corrected document is an ordinary issue, so its number takes the RW series and not that
    // of the corrections.
    n.kodDokKoryg = h.NrRW.trimmed() + QLatin1Char('/') + m_rw.seria + QLatin1Char('/') + NrStacji;
    n.opis = h.NrRej;
    // A correction's lines are negated: its header carries the positive total.
    n.rozchod = korekta ? -netto : netto;
    n.miejsca = korekta ? 4 : 6;
    n.kodRW = h.NrRej;
    n.autoID = h.AutoID;
    std::vector<TPozycjaMg> pozycje;
    for (const TLiniaMg *l : Posortowane()) {
        // The lines arrive negated, so a second minus restores them: -30 and -150 become 30 and
        // 150 before, with zeros after. The price is kept on both sides.
        if (korekta)
            pozycje.push_back({l->Towar, l->JM, {-l->Ilosc, l->Cena, TDokladna(), -l->Wart, -l->Wart},
                               {TDokladna(), l->Cena, TDokladna(), TDokladna(), TDokladna()}});
        else
            pozycje.push_back({l->Towar, l->JM, {}, {l->Ilosc, l->Cena, TDokladna(), l->Wart, l->Wart}});
    }
    ZapiszMg(n, pozycje);
}

TSageRN::TSageRN(const TSageSrodowisko &env) : TSageRW(env)
{
    m_inw = Rodzaj(QStringLiteral("InwMinus"), QStringLiteral(" Inwentaryzacja - rozchód"));
    m_mm = Rodzaj(QStringLiteral("MMMinus"), QStringLiteral(" Przesunięcie międzymagazynowe MM-"));
    m_rn = Rodzaj(QStringLiteral("RN"), QStringLiteral(" Korekta magazynowa - rozchód"));
}

void TSageRN::Zapisz()
{
    ZapiszRozchody(QStringLiteral("n.typdok = 18 and n.typtransakcji in ('MN', 'IW')"), false);
}

// ZapiszRozchody reaches this override with the correction flag false, so the flag is ignored.
// TransDesc holds the kodkoszt column here, and its code for a transfer is "MI", where increases
// use "PL".
void TSageRN::ZapiszDokument(const TNaglowekMg &h, TDokladna netto, bool)
{
    const TRodzaj &r = h.TransDesc == QLatin1String("I") ? m_inw : h.TransDesc == QLatin1String("MI") ? m_mm : m_rn;
    TNaglMg n = Naglowek(r, h, h.NrDok);
    n.opis = h.Opis;
    n.rozchod = netto;
    std::vector<TPozycjaMg> pozycje;
    for (const TLiniaMg *l : Posortowane())
        pozycje.push_back({l->Towar, l->JM, {}, {l->Ilosc, l->Cena, TDokladna(), l->Wart, l->Wart}});
    ZapiszMg(n, pozycje);
}

} // namespace vask::exports::sectioned
