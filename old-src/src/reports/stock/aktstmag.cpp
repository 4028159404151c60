/*
 * Prints the stock list, either from the live batches or from a stored snapshot, with one source
 * class serving both. The options are turned into SQL by two query builders that share their
 * filters but name their columns differently, so the source picks the name by its mode. Block 1
 * runs the passes (one, or one for each group or goods kind), block 2 the rows of a pass with a
 * query of its own, and blocks 4 and 5 the other parties' stock of a snapshot. Group sums restart
 * with each pass while the grand totals run on.
 */
#include "reports/stock/aktstmag.h"

#include "core/settings/stationvars.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/report/dmfastreportset.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "reports/common/zapytanieraportu.h"
#include "sales/doctexts.h"
#include "warehouse/stockmoves/stanymagazynowe.h"

namespace vask::reports {

namespace {

// Read as UTF-8 because some of the literals hold Polish letters, which Latin-1 would garble.
QString asS(const char *t) { return QString::fromUtf8(t); }

// The unit purchase price of receipt line d.
const char *const kCenaZak = "vask_cena_zak_jsprz(d.zakupnetto, d.iloscpoksprz, d.cenajed, d.ilosc, d.iloscsprz)";

// The filters every pass sets anew (values bound); the warehouse on the
// column 'magazyn' unless it is null (the caller places it).
void filtry(const warehouse::TRemanentOpcje &o, qint32 typ, std::optional<qint32> grupa, const char *magazyn,
            QString &where, QVariantMap &w)
{
    // The value is bound even when the column is null: ZapytanieAktStMag then writes the condition
    // itself, inside its batch subquery, under the same placeholder name.
    if (o.MagazynID != 0) {
        if (magazyn)
            where += asS(" and ") + asS(magazyn) + asS(" = :MagazynID");
        w.insert(asS(":MagazynID"), o.MagazynID);
    }
    // Scopes 1 and 5 take their value from the current pass, 3 and 4 from the options. Other
    // scopes, such as 0, add no condition.
    switch (o.Zakres) {
    case 1:
        // The pass of the goods without a group lists none of them.
        if (grupa) {
            where += asS(" and t.grupaid = :GrupaID");
            w.insert(asS(":GrupaID"), *grupa);
        } else {
            where += asS(" and false");
        }
        break;
    case 3:
        where += asS(" and t.dzialid = :DzialID");
        w.insert(asS(":DzialID"), o.ZakresID);
        break;
    case 4:
        where += asS(" and t.grupaid = :GrupaID");
        w.insert(asS(":GrupaID"), o.ZakresID);
        break;
    // typ is a single kind and not the set of kinds chosen; the source calls this once for each of
    // them.
    case 5:
        where += asS(" and t.typpoztow = :TypPozTow");
        w.insert(asS(":TypPozTow"), typ);
        break;
    default: break;
    }
}

// Runs a query at each call, so a field that uses it asks the database whenever it is printed. An
// id that isn't found gives an empty text.
QString nazwaZ(const QSqlDatabase &db, const char *sql, qint32 id)
{
    db::SqlQuery q(db, asS(sql));
    q.bind(asS(":id"), id).run();
    return q.next() ? q.text(asS("nazwa")) : QString();
}

QString kw(Currency c, const char *maska) { return numtext::formatCurrency(c, asS(maska)); }

// The goods kinds of scope 5 in their order of passes.
constexpr qint32 kKolejnoscTypow[] = {1, 4, 2, 8};

// Calls depend on each other: SetParams fills the options, Open prepares the first pass, SkipBlock
// for block 2 opens the rows of the pass, and NextBlockRecord moves through the rows and then to
// the next pass.
class TStMagSource : public TPrintSource
{
public:
    TStMagSource(quint16 id, TTemplatePrinter *printer, bool archiwum)
        : TPrintSource(id, printer), m_archiwum(archiwum)
    {
    }

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        // The record must be a TRemanentOpcje, as the cast can't check it; the copy keeps the
        // options steady for the whole printout.
        m_o = *static_cast<const warehouse::TRemanentOpcje *>(record);
        return true;
    }

    void Open() override
    {
        m_db = db::TAppDBTools::session(m_o.Sesja);
        const TAktStMagEnv &env = AktStMagEnv();
        m_rodzaj = env.rodzajStacji ? env.rodzajStacji() : StationVars().Rodzaj;
        ZrodlaPolWspolnych zrodla = env.pola;
        // Agent's data given with the options take the place of the environment's for this
        // printout only, as zrodla is a copy.
        if (m_o.DaneAjenta)
            zrodla.Operator = m_o.DaneAjenta;
        UkladPolWspolnych uklad;
        uklad.Operator = 11;
        uklad.MiejsceIData = 13;
        uklad.Forma = FormaMiejscaIDaty::PrzecinekDMY;
        uklad.Uzytkownik = 99;
        m_pola = std::make_unique<PolaWspolne>(uklad, zrodla);
        m_zegar = zrodla.Zegar ? zrodla.Zegar : &systemClock();
        // In scope 5 ZakresID is not an id but a set of bits, one for each goods kind chosen.
        m_typy = m_o.Zakres == 5 ? m_o.ZakresID : 0;
        m_typBiezacy = 0;
        // The first kind has to be known before block 2 asks for its rows. In the other scopes no
        // bit is set and m_typBiezacy stays 0.
        nastepnyTyp();
        // Only groups that occur in the stock are listed, not the whole table of groups. The left
        // join also yields a row with a null id for goods without a group.
        if (m_o.Zakres == 1) {
            const QString sql =
                m_archiwum ? asS("select distinct g.id, g.nazwa from stany s left join poztow t on t.id = s.poztowid"
                                 " left join grupypoztow g on g.id = t.grupaid where s.naglid = :naglid order by g.nazwa, g.id")
                           : asS("select distinct g.id, g.nazwa from pozmag b join poztow t on t.id = b.poztowid"
                                 " left join grupypoztow g on g.id = t.grupaid"
                                 " where coalesce(b.pozmmid, 0) = 0 and b.ilosc <> 0 order by g.nazwa, g.id");
            m_grupy = std::make_unique<TZapytanieRaportu>(m_db, asS("qGrupyStany"), sql);
            m_grupy->SetParam(asS("naglid"), m_o.NagStanMagID);
            m_grupy->Open();
        }
        m_lp = 1;
        m_sumaZak = m_sumaSprz = Currency();
        // A snapshot is dated by its own heading, a live list by the clock. If the heading isn't
        // found the date is invalid and fields 10 and 20 stay empty.
        if (m_archiwum) {
            db::SqlQuery q(m_db, asS("select data from nagstanmag where id = :id"));
            q.bind(asS(":id"), m_o.NagStanMagID).run();
            m_data = q.next() ? q.dateTime(asS("data")) : QDateTime();
        } else {
            m_data = m_zegar->now();
        }
    }

    void Close() override
    {
        m_grupy.reset();
        m_stany.reset();
        m_obce.reset();
    }

    // True means the block is skipped. This is also where the queries of blocks 2 and 4 are
    // opened, so their fields have no data before it has been called.
    bool SkipBlock(const TBlockToken &token) override
    {
        if (IsBlock(token, 2))
            return !otworzStany();
        if (IsBlock(token, 4)) {
            if (!m_archiwum)
                return true;
            // The second list is numbered from 1 again with the same counter.
            m_lp = 1;
            m_obceSuma = {};
            // The other parties' quantity is valued in proportion to the snapshot: 1000 units
            // worth 6500.00 gross and a state of 200 give 6500.00 / 1000 * 200 = 1300.00. The
            // nullif turns a zero quantity into null, which the coalesce then makes 0 instead of a
            // division by zero.
            m_obce = std::make_unique<TZapytanieRaportu>(
                m_db, asS("oqStanyObce"),
                asS("with snap as (select s.poztowid, sum(s.ilosc) as ilosc, sum(coalesce(s.brutto, 0)) as brutto,"
                    " sum(coalesce(s.netto, 0)) as netto, sum(round(s.ilosc * ")
                    + asS(kCenaZak)
                    + asS(", 4)) as zakup from stany s join nagstanmag n on n.id = s.naglid"
                          " left join pozdokprzych d on d.id = s.pozdokprzychid where n.rapid = :ID group by s.poztowid)"
                          " select k.nazwa as kontrahentnazwa, o.poztowid, t.nazwa as poztownazwa, o.stan as ilosc,"
                          " coalesce(round(sn.brutto / nullif(sn.ilosc, 0) * o.stan, 2), 0) as bruttosprzedaz,"
                          " coalesce(round(sn.netto / nullif(sn.ilosc, 0) * o.stan, 2), 0) as nettosprzedaz,"
                          " coalesce(round(sn.zakup / nullif(sn.ilosc, 0) * o.stan, 2), 0) as nettozakup"
                          " from stanpalkontrahd5 o left join kontrahent k on k.id = o.kontrahentid"
                          " left join poztow t on t.id = o.poztowid left join snap sn on sn.poztowid = o.poztowid"
                          " where o.naglid = :ID order by k.nazwa, t.nazwa, o.kontrahentid, o.poztowid"));
            m_obce->SetParam(asS("ID"), m_o.RapID);
            m_obce->Open();
            // The first row is added here and the following ones in NextBlockRecord, so each is
            // counted once.
            if (!m_obce->Eof())
                dodajObce();
            // The option alone decides on printing; an empty list doesn't skip the block.
            return !m_o.StanyObce;
        }
        return false;
    }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (IsBlock(token, 2)) {
            ++m_lp;
            // The row just printed is added before the query moves on, so the sums are complete
            // only after the last row has been left. Block 5 does it the other way round and adds
            // a row on reaching it.
            if (m_stany && !m_stany->Eof()) {
                const Currency zak = m_stany->Kwota(m_archiwum ? asS("zakup") : asS("wartosc_zakupu"));
                const Currency sprz = m_stany->Kwota(m_archiwum ? asS("brutto") : asS("wartosc_sprzedazy"));
                m_sumaZak += zak;
                m_sumaSprz += sprz;
                m_grZak += zak;
                m_grSprz += sprz;
                m_stany->Next();
            }
            return !m_stany || m_stany->Eof();
        }
        if (IsBlock(token, 1)) {
            // Moving to the next group here is enough: SkipBlock opens the rows anew for block 2,
            // using the group the query now stands on.
            if (m_o.Zakres == 1) {
                m_grupy->Next();
                return m_grupy->Eof();
            }
            if (m_o.Zakres == 5)
                return !nastepnyTyp();
            return true;
        }
        if (IsBlock(token, 5)) {
            ++m_lp;
            if (!m_obce)
                return true;
            m_obce->Next();
            // Leaving before dodajObce keeps the end of the list from being added as if it were a
            // row.
            if (m_obce->Eof())
                return true;
            dodajObce();
            return false;
        }
        return true;
    }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        // With the layout from Open the common fields are 11, 13 and 99; the other numbers go to
        // pole.
        if (std::optional<QString> v = m_pola->Pole(n)) {
            token.SetString(*v);
            return;
        }
        token.SetString(pole(n));
    }

private:
    // Opens the rows of the current pass and tells whether there are any; SkipBlock leaves block 2
    // out when there are none.
    bool otworzStany()
    {
        m_stany.reset();
        // Cleared for each pass, since fields 210 and 220 are sums of one group or kind. The grand
        // totals are left alone.
        m_grZak = m_grSprz = Currency();
        qint32 typ = 0;
        std::optional<qint32> grupa;
        if (m_o.Zakres == 5) {
            typ = m_typBiezacy;
            // No kind chosen: one pass with no rows.
            if (typ == 0)
                return false;
        }
        // A null id leaves grupa without a value, which filtry turns into a pass with no rows. The
        // same happens when there are no groups.
        if (m_o.Zakres == 1 && m_grupy && !m_grupy->Eof() && !m_grupy->IsNull(asS("id")))
            grupa = qint32(m_grupy->Integer(asS("id")));
        const TStanZapytanie z = m_archiwum ? ZapytanieArchStMag(m_o, typ, grupa) : ZapytanieAktStMag(m_o, typ, grupa, m_rodzaj);
        report::collectReportQuery(m_db, z.Sql, z.Wartosci);
        m_stany = std::make_unique<TZapytanieRaportu>(m_db, asS("qStany"), z.Sql);
        // The keys carry a leading colon but SetParam is given the bare name, so ":NaglID" is
        // passed as "NaglID".
        for (auto it = z.Wartosci.cbegin(); it != z.Wartosci.cend(); ++it)
            m_stany->SetParam(it.key().mid(1), it.value());
        m_stany->Open();
        return !m_stany->Eof();
    }

    // The pass's goods kind, taken from the bits left when the pass starts,
    // so its header names the kind its rows are of.
    bool nastepnyTyp()
    {
        // With m_typy = 6 the first call takes 4 and leaves 2, the second takes 2 and leaves 0,
        // and the third returns false. The array sets the order, not the size of the bits.
        for (qint32 bit : kKolejnoscTypow)
            if (m_typy & bit) {
                m_typBiezacy = bit;
                // The bit is cleared so that the next pass goes on to another kind; without this
                // block 1 would never end.
                m_typy &= ~bit;
                return true;
            }
        return false;
    }

    void dodajObce()
    {
        m_obceSuma.brutto += m_obce->Kwota(asS("bruttosprzedaz"));
        m_obceSuma.netto += m_obce->Kwota(asS("nettosprzedaz"));
        m_obceSuma.zakup += m_obce->Kwota(asS("nettozakup"));
    }

    // Takes the column's name in the live query and in the snapshot query and reads the one that
    // fits the mode. Before a query is open the amount is zero.
    Currency st(const char *akt, const char *arch) const
    {
        return m_stany ? m_stany->Kwota(asS(m_archiwum ? arch : akt)) : Currency();
    }
    QString tst(const char *akt, const char *arch) const
    {
        return m_stany ? m_stany->Tekst(asS(m_archiwum ? arch : akt)) : QString();
    }

    QString zakres() const
    {
        switch (m_o.Zakres) {
        case 0: return asS("Wszystkie pozycje towarowe wg nazwy");
        case 1: return asS("Wszystkie pozycje towarowe wg grup ajenta");
        case 3:
            // An id of 0 stands for goods without a department and is named without asking the
            // database.
            return asS("Dzial ajenta : ")
                   + (m_o.ZakresID == 0 ? asS("Nieznany dzial")
                                         : nazwaZ(m_db, "select nazwa from dzialypoztow where id = :id", m_o.ZakresID));
        case 4:
            return asS("Grupa ajenta : ")
                   + (m_o.ZakresID == 0 ? asS("Nieznana grupa")
                                         : nazwaZ(m_db, "select nazwa from grupypoztow where id = :id", m_o.ZakresID));
        default: return {};
        }
    }

    QString pole(int n) const
    {
        switch (n) {
        case 1: return asS("REMANENT");
        case 2: return QString::number(m_lp);
        case 10: return m_data.isValid() ? m_data.toString(asS("dd.MM.yyyy")) : QString();
        case 20: return m_data.isValid() ? m_data.toString(asS("HH:mm")) : QString();
        case 30: return zakres();
        // The line appears only for live stock, because ZapytanieArchStMag doesn't apply this
        // limit.
        case 35:
            return !m_archiwum && m_o.IloscMniejszaNiz >= 1
                       ? asS("Tylko dla ilości mniejszej niż ") + QString::number(m_o.IloscMniejszaNiz)
                       : QString();
        case 50: return tst("nazwa", "nazwanastacji");
        // The live query has no indtow column for station kind 0, so the bar code is read there
        // instead.
        case 55: return m_rodzaj == 0 ? tst("kodkresk", "ean") : tst("indtow", "indtow");
        case 57: return tst("kodkresk", "ean");
        case 60: return kw(st("ilosc_sprzedazy", "ilosc"), ",0.000");
        case 70: return tst("miaranazwa", "jednmiary");
        case 80: return kw(st("wartosc_zakupu", "zakup"), ",0.0000");
        case 81: return kw(st("cenazak", "cenazak"), ",0.000");
        case 90: return kw(st("wartosc_sprzedazy", "brutto"), ",0.00");
        case 91: return kw(st("cenasprz", "cenasprz"), ",0.00");
        case 92: return kw(st("centralaid", "centralaid"), "0");
        case 100:
            return m_o.MagazynID == 0 ? asS("Wszystkie magazyny")
                                      : asS("Magazyn: ")
                                            + nazwaZ(m_db, "select nazwa from magazyny where id = :id", m_o.MagazynID);
        // Average purchase price from the sums of the row: 450.00 for 30 units gives 15.00. A
        // quantity of zero leaves the field empty.
        case 110: {
            if (!m_archiwum)
                return {};
            const Currency ilosc = st("", "ilosc");
            return ilosc == Currency() ? QString() : kw(st("", "zakup").dividedBy(ilosc, 2), ",0.00");
        }
        case 150: return kw(st("stawkavat", "stawkavat"), "##.##");
        // Heading of the pass: the group the query stands on, the one fixed group, or the current
        // goods kind.
        case 200:
            if (m_o.Zakres == 1)
                return m_grupy ? m_grupy->Tekst(asS("nazwa")) : QString();
            if (m_o.Zakres == 4)
                return nazwaZ(m_db, "select nazwa from grupypoztow where id = :id", m_o.ZakresID);
            if (m_o.Zakres == 5)
                return sales::NazwaTypuTowaru(quint16(m_typBiezacy));
            return {};
        case 210: return kw(m_grZak, ",0.0000");
        case 220: return kw(m_grSprz, ",0.00");
        case 300: return kw(m_sumaZak, m_archiwum ? ",0.00" : ",0.0000");
        case 310: return kw(m_sumaSprz, ",0.00");
        case 500: return m_archiwum ? QString::number(m_lp) : QString();
        case 505: return m_obce ? m_obce->Tekst(asS("kontrahentnazwa")) : QString();
        case 510: return m_obce ? m_obce->Tekst(asS("poztownazwa")) : QString();
        case 520: return m_obce ? kw(m_obce->Kwota(asS("ilosc")), ",0.00") : QString();
        case 530: return m_obce ? kw(m_obce->Kwota(asS("bruttosprzedaz")), ",0.00") : QString();
        case 540: return m_obce ? kw(m_obce->Kwota(asS("nettosprzedaz")), ",0.00") : QString();
        case 550: return m_obce ? kw(m_obce->Kwota(asS("nettozakup")), ",0.00") : QString();
        case 630: return kw(m_obceSuma.brutto, ",0.00");
        case 640: return kw(m_obceSuma.netto, ",0.00");
        case 650: return kw(m_obceSuma.zakup, ",0.00");
        default: return {};
        }
    }

    bool m_archiwum;
    // Own copy of the caller's options, unchanged after SetParams.
    warehouse::TRemanentOpcje m_o;
    QSqlDatabase m_db;
    quint8 m_rodzaj = 2;
    std::unique_ptr<PolaWspolne> m_pola;
    const Clock *m_zegar = nullptr;
    std::unique_ptr<TZapytanieRaportu> m_grupy, m_stany, m_obce;
    QDateTime m_data;
    // m_typy holds the kinds still to come, m_typBiezacy the one whose rows are being printed.
    qint32 m_typy = 0, m_typBiezacy = 0;
    int m_lp = 1;
    // The first two run through the whole printout, the m_gr pair through one pass.
    Currency m_sumaZak, m_sumaSprz, m_grZak, m_grSprz;
    struct
    {
        Currency brutto, netto, zakup;
    } m_obceSuma;
};

// Each live template shares its image with its snapshot twin, as 1 with 80 or 100 with 102. The
// default serves 118 and 120, the two registered ids not named above it.
QString obrazAktStMag(quint16 id)
{
    switch (id) {
    case 1: case 80: return asS("AKTSTMAG.IMA");
    case 2: case 81: return asS("AKTSTMZB.IMA");
    case 3: case 82: return asS("AKTSTMPT.IMA");
    case 100: case 102: return asS("AKTSTMAGCZ.IMA");
    case 101: case 103: return asS("AKTSTMPTCZ.IMA");
    case 113: case 115: return asS("AKTSTMAGCS.IMA");
    case 114: case 116: return asS("AKTSTMPTCS.IMA");
    case 117: case 119: return asS("AKTSTMAGCSCZ.IMA");
    default: return asS("AKTSTMPTCSCZ.IMA");
    }
}

quint16 AktStMagTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                     TTemplateTokens *&tokens)
{
    // These ids read a snapshot, the others live stock. A new snapshot template has to be added
    // here as well as in DodajWzorceAktStMag, or it would print the live state.
    const bool archiwum = id == 80 || id == 81 || id == 82 || id == 102 || id == 103 || id == 115 || id == 116
                          || id == 119 || id == 120;
    s = new TStMagSource(id, c.Printer, archiwum);
    image = new TTextFileLines(PTFileOrBuiltIn(obrazAktStMag(id), asS(":/vask/templates/")));
    // One token file serves all the images, so a field number means the same in each of them.
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(asS("AKTSTMAG.TOK"), asS(":/vask/templates/")));
    return 0;
}

} // namespace

// Starts from the goods and left-joins their batches, so an article without stock still yields a
// row, with a quantity of 0. The having clause decides later whether such rows stay.
TStanZapytanie ZapytanieAktStMag(const warehouse::TRemanentOpcje &o, qint32 typ, std::optional<qint32> grupa,
                                 quint8 rodzajStacji)
{
    TStanZapytanie z;
    QString magazyn, where;
    QVariantMap &w = z.Wartosci;
    if (o.MagazynID != 0) {
        // Placed inside the subquery of batches; in the outer where it would drop the articles
        // that have no batch in this warehouse.
        magazyn = asS(" and b.magazynid = :MagazynID");
    }
    // The warehouse narrows the batches, not the goods.
    filtry(o, typ, grupa, nullptr, where, w);
    // Quantities of this goods kind are stored in hundredths, so a batch of 1000 counts as 10.00
    // and at a price of 599 is worth 59.90.
    w.insert(asS(":tptPaliwo"), 1);
    const QString kod = rodzajStacji == 0 ? asS("t.kodkresk") : asS("t.indtow, t.kodkresk");
    QString kolumny = asS("t.id as poztowid, t.nazwa, coalesce(v.wartosc, 0) as wartosc, ") + kod + asS(", ");
    // Columns that aren't summed have to be repeated here, so kolumny and grupuj must be extended
    // together.
    QString grupuj = asS("t.id, t.nazwa, v.wartosc, ") + kod;
    // Asking for a price splits an article into one row for each different price among its
    // batches.
    if (o.CenaSprzedazy) {
        kolumny += asS("p.cenasprzedazy / 100.0 as cenasprz, ");
        grupuj += asS(", p.cenasprzedazy");
    }
    if (o.CenaZakupu) {
        kolumny += asS(kCenaZak) + asS(" as cenazak, ");
        grupuj += asS(", cenazak");
    }
    // Values are rounded for each batch before they are summed, so a total can differ slightly
    // from quantity times price. Kind 8 is left out, while goods with no kind count as 0 and stay.
    z.Sql = asS("select ") + kolumny
            + asS("coalesce(sum(p.ilosc), 0) as ilosc_sprzedazy, m.nazwaskr as miaranazwa,"
                  " coalesce(sum(round(p.ilosc * p.cenasprzedazy / 100.0, 2)), 0) as wartosc_sprzedazy,"
                  " coalesce(sum(round(p.ilosc * ")
            + asS(kCenaZak)
            + asS(", 4)), 0) as wartosc_zakupu, coalesce(v.wartosc, 0) / 100.0 as stawkavat,"
                  " coalesce(t.centralaid, 0) as centralaid"
                  " from poztow t left join vat v on v.id = t.vatid"
                  " left join (select b.poztowid, b.magazynid, b.pozdokprzychid, b.cenasprzedazy,"
                  "  case when tt.typpoztow = :tptPaliwo then b.ilosc / 100.0 else b.ilosc end as ilosc"
                  "  from pozmag b join poztow tt on tt.id = b.poztowid where coalesce(b.pozmmid, 0) = 0")
            + magazyn
            + asS(") p on p.poztowid = t.id"
                  " left join pozdokprzych d on d.id = p.pozdokprzychid left join miary m on m.id = t.jednsprzedid"
                  " where coalesce(t.typpoztow, 0) <> 8")
            + where + asS(" group by ") + grupuj
            + asS(", m.nazwaskr, t.centralaid");
    QStringList having;
    // Without the option rows below zero are dropped too, not just those at zero.
    if (!o.StanyZerowe)
        having << asS("coalesce(sum(p.ilosc), 0) > 0");
    // The limit itself is excluded: with 5 an article with 4 is listed and one with 5 is not. A
    // limit of 0 or less switches the condition off.
    if (o.IloscMniejszaNiz > 0) {
        having << asS("coalesce(sum(p.ilosc), 0) < :IloscMniejszaNiz");
        w.insert(asS(":IloscMniejszaNiz"), o.IloscMniejszaNiz);
    }
    if (!having.isEmpty())
        z.Sql += asS(" having ") + having.join(asS(" and "));
    // The id settles the order of articles that share a name.
    z.Sql += asS(" order by t.nazwa, t.id");
    return z;
}

// Reads the stored rows of one snapshot, so an article appears only if it was saved there.
// Quantities are summed as they stand, without the division by 100 that live batches need.
TStanZapytanie ZapytanieArchStMag(const warehouse::TRemanentOpcje &o, qint32 typ, std::optional<qint32> grupa)
{
    TStanZapytanie z;
    QString where;
    // The warehouse is looked up through the batch, so with one chosen the rows whose batch no
    // longer exists fall out.
    filtry(o, typ, grupa, "b.magazynid", where, z.Wartosci);
    z.Wartosci.insert(asS(":NaglID"), o.NagStanMagID);
    QString kolumny, grupuj;
    if (o.CenaSprzedazy) {
        // The snapshot's price is worked back from its value: 59.90 gross for 10 units gives 5.99,
        // and a quantity of zero gives 0.
        kolumny += asS("coalesce(round(s.brutto / nullif(s.ilosc, 0), 2), 0) as cenasprz, ");
        grupuj += asS(", cenasprz");
    }
    if (o.CenaZakupu) {
        kolumny += asS(kCenaZak) + asS(" as cenazak, ");
        grupuj += asS(", cenazak");
    }
    z.Sql = asS("select s.poztowid, s.nazwanastacji, coalesce(v.wartosc, 0) as wartosc, ") + kolumny
            + asS("coalesce(sum(s.ilosc), 0) as ilosc, coalesce(sum(s.brutto), 0) as brutto,"
                  " coalesce(sum(s.netto), 0) as netto, coalesce(sum(round(s.ilosc * ")
            + asS(kCenaZak)
            + asS(", 4)), 0) as zakup, coalesce(v.wartosc, 0) / 100.0 as stawkavat, s.naglid, s.data,"
                  " coalesce(s.ean, ' ') as ean, t.indtow, s.jednmiary, t.grupaid, t.dzialid,"
                  " coalesce(t.centralaid, 0) as centralaid"
                  " from stany s left join pozdokprzych d on d.id = s.pozdokprzychid"
                  " left join poztow t on t.id = s.poztowid left join pozmag b on b.id = s.pozmagid"
                  " left join vat v on v.id = t.vatid where s.naglid = :NaglID")
            + where
            + asS(" group by s.poztowid, s.nazwanastacji, v.wartosc") + grupuj
            + asS(", s.naglid, s.data, s.ean, t.indtow, s.jednmiary, t.grupaid, t.dzialid, t.centralaid"
                  " order by s.nazwanastacji, s.poztowid");
    return z;
}

TAktStMagEnv &AktStMagEnv()
{
    static TAktStMagEnv env;
    return env;
}

// The ids here must agree with the image switch and the snapshot test in AktStMagTemp: an id added
// here alone would get the default image and live stock.
void DodajWzorceAktStMag(TTemplateFactory &factory)
{
    for (quint16 id : {1, 2, 3, 100, 101, 113, 114, 117, 118, 80, 81, 82, 102, 103, 115, 116, 119, 120})
        factory.AddBuiltIn(id, AktStMagTemp);
}

} // namespace vask::reports
