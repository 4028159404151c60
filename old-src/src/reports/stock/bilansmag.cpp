/*
 * Prints the stock balance between two stored reports: opening stock, goods in, goods out and
 * closing stock per goods item, in quantity and purchase value. A goods list sets the order of the
 * rows, and four value queries keyed by poztowid are positioned on the item it stands on. Open
 * composes the statements from shared SQL fragments, binds them and stops on the first item with
 * data; the block steps then move on, and the fields read whatever the queries stand on at that
 * moment. Group totals grow as items are reached and pass into the grand totals when a group
 * closes.
 */
#include "reports/stock/bilansmag.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "reports/common/opcjehex.h"
#include "reports/common/zapytanieraportu.h"

#include <mutex>

namespace vask::reports {

namespace {

QString bmS(const char *t) { return QString::fromLatin1(t); }

// The period of quIn and quOut: from the first report's end to the second's.
const char *const kOkres = "with okres as (select (select datado from naglrapd5 where id = :pD5OdID) as od,"
                           " (select datado from naglrapd5 where id = :pD5DoID) as do_) ";
// BETWEEN takes in both end moments. The text reads the okres table expression, so it works only
// in a statement that begins with kOkres, which bmZsumuj puts in front.
const char *const kWOkresie = " between (select od from okres) and (select do_ from okres)";

// A quantity of goods item pt: a fuel's hundredths as litres.
QString bmIlosc(const char *kolumna)
{
    // Needs the alias pt, so bmTowar has to be joined in the same select. A fuel's 12345 becomes
    // 123.45; the 100.0 keeps the division from being done in integers.
    return QStringLiteral("(case when pt.typpoztow = 1 then %1 / 100.0 else %1 end)").arg(bmS(kolumna));
}

// The unit cost of batch 'p' (a receipt position).
QString bmKoszt(const char *p)
{
    // The argument is a table alias, not a column: the same formula serves 'p' where the receipt
    // position is read directly and 'pdp' where it is reached through a batch.
    return QStringLiteral("vask_cena_zak_jsprz(%1.zakupnetto, %1.iloscpoksprz, %1.cenajed, %1.ilosc, %1.iloscsprz)")
        .arg(bmS(p));
}

// Supplies the aliases pt and g that the quantity formula and the filters refer to. The group is a
// left join, so goods without a group stay in the report.
const char *const kTowar = " join poztow pt on pt.id = %1 left join grupypoztow g on g.id = pt.grupaid";

QString bmTowar(const char *kolumna) { return bmS(kTowar).arg(bmS(kolumna)); }

// Macros rather than constants, so that the lists join the neighbouring string literals at compile
// time.
#define BILMAG_SPRZEDAZ "('G','X','F','K','K1','KI','T','E','W','Y','R','A','U','Z','N','O','IW','MN','ZN','ZZ')"
#define BILMAG_KOREKTY "('GK','XK','FK','KK','K2','TK','EK','WK','YK','RK','AK','UK','ZK','NK','OK','ZNK','ZZK')"

// Goods issued through sale transactions (or documents of kind 47), by
// their stock issues, under the issue position's goods.
QString wydaniaZPartii(bool dokument47, const QString &warunek)
{
    // An issue position served from several batches gives a row per batch part, valued at that
    // batch's own cost: 2 pieces at 3.00 and 1 at 4.00 make rows of 6.00 and 4.00. The variants
    // differ in the join as well as in the test, hence the choice holds the text up to and
    // including "where"; the extra condition must therefore begin with "and". The date comes from
    // the transaction in both.
    const QString il = bmIlosc("ptm.ilosc");
    return bmS(" select r.poztowid, %1 as ilosc, %1 * %2 as zakupnetto"
             " from poztrsprz ts join pozdokrozch r on r.poztransakcid = ts.id"
             " join poztrpozmag ptm on ptm.poztrid = ts.id join pozmag pm on pm.id = ptm.pozmagid"
             " join pozdokprzych pdp on pdp.id = pm.pozdokprzychid")
               .arg(il, bmKoszt("pdp"))
           + bmTowar("r.poztowid")
           + (dokument47 ? bmS(" join nagldokrozch nr on nr.id = r.nagldokrozchid where nr.typdok = 47")
                         : bmS(" where ts.typtransakcji in " BILMAG_SPRZEDAZ))
           + bmS(" and ts.data") + bmS(kWOkresie) + warunek;
}

// Goods coming back on receipts of the correction kinds: negative.
QString bmZwroty(const QString &warunek)
{
    // The columns carry no names here. In a union they come from the first select, so this part
    // must follow one that names ilosc and zakupnetto, and must keep their order.
    const QString il = bmIlosc("p.ilosc");
    return bmS(" select p.poztowid, -%1, -%1 * %2 from pozdokprzych p join nagldokprzych n on n.id = p.nagldokprzychid")
               .arg(il, bmKoszt("p"))
           + bmTowar("p.poztowid") + bmS(" where n.typtransakcji in " BILMAG_KOREKTY " and n.data") + bmS(kWOkresie)
           + warunek;
}

// Issue positions whose raw materials came back on raw-material receipts
// of kind 45: negative, at those receipts' purchase values.
QString surowceZKorekt()
{
    // The join repeats the issue position for each raw-material row, so grouping by r.id counts
    // its quantity once while the values add up: a position of 3 with materials worth 2.00 and
    // 5.00 gives -3 and -7.00. The coalesce keeps goods with no type, which a bare comparison with
    // null would drop. The filter has to stand before "group by", so a marker holds its place
    // until bmZsumuj fills it.
    return bmS(" select r.poztowid, -r.ilosc, -sum(ps.wartzak) from pozdokprzychs ps"
             " join nagldokprzychs ns on ns.nagldokprzychsid = ps.nagldokprzychsid"
             " join pozdokrozch r on r.id = ps.pdrid")
           + bmTowar("r.poztowid")
           + bmS(" where ns.typdok = 45 and ns.datawyst") + bmS(kWOkresie)
           + bmS(" and coalesce(pt.typpoztow, 0) <> 64 %FILTR% group by r.id, r.poztowid, r.ilosc");
}

#undef BILMAG_SPRZEDAZ
#undef BILMAG_KOREKTY

// Turns the union's parts into one row per goods item, which the report relies on: it locates a
// single row by poztowid and reads the sums from it.
QString bmZsumuj(const QString &czesci, const QString &filtr)
{
    QString t = bmS(kOkres) + bmS("select poztowid, sum(ilosc) as ilosc, sum(zakupnetto) as zakupnetto from (") + czesci
                + bmS(") c group by poztowid order by poztowid");
    // Replaced last, over the joined text, because the marker sits inside one of the parts. The
    // other parts received their condition when they were built.
    return t.replace(bmS("%FILTR%"), filtr);
}

QString bmKwota(Currency c, const char *maska) { return numtext::formatCurrency(c, QString::fromLatin1(maska)); }

// The five queries share one notion of the current item: nastepny moves the goods list and
// positions the four value queries, and GetField and dodaj read from there. Nothing else may move
// them between two steps.
class TBilansMagSource : public TPrintSource
{
public:
    TBilansMagSource(quint16 id, TTemplatePrinter *printer) : TPrintSource(id, printer) {}

    bool SetParams(void *record) override
    {
        // The options are copied, so the caller's record need not outlive the call. A null record
        // leaves the present options in place and still counts as success. The cast checks
        // nothing: the pointer must be to a TPTSBilansMag.
        if (record)
            m_p = *static_cast<const TPTSBilansMag *>(record);
        return true;
    }

    void Open() override
    {
        const TBilansMagEnv &env = BilansMagEnv();
        const QSqlDatabase db = db::TAppDBTools::session(env.db);
        m_dm = std::make_unique<TdmBilansMag>(db);
        m_grupa = m_linia = 1;
        // Must come before UstawOkres, which takes the two dates read here.
        m_dm->Okres(m_p.D5OdID, m_p.D5DoID, m_od, m_do);
        UkladPolWspolnych uklad;
        uklad.Operator = 11;
        uklad.MiejsceIData = 13;
        uklad.Forma = FormaMiejscaIDaty::DwukropekDMY;
        uklad.Uzytkownik = 99;
        uklad.Okres = {{10, MomentOkresu::Poczatek, QStringLiteral("YYYY.MM.DD HH:NN")},
                       {20, MomentOkresu::Koniec, QStringLiteral("YYYY.MM.DD HH:NN")}};
        m_pola = std::make_unique<PolaWspolne>(uklad, env.pola);
        m_pola->UstawOkres(m_od, m_do);
        // What Wybor means depends on the criterion: a department id for 4, a group id for 5, a
        // bit mask of goods types for 6, a goods id for 7.
        const qint32 k = m_p.KryteriumID, w = m_p.Wybor;
        m_towary = std::make_unique<TZapytanieRaportu>(db, bmS("quPozTow"), TdmBilansMag::SQLPozTow(k, m_p.Porzadek, w));
        m_beg = std::make_unique<TZapytanieRaportu>(db, bmS("quBeg"), TdmBilansMag::SQLStan(k, w));
        m_end = std::make_unique<TZapytanieRaportu>(db, bmS("quEnd"), TdmBilansMag::SQLStan(k, w));
        m_in = std::make_unique<TZapytanieRaportu>(db, bmS("quIn"), TdmBilansMag::SQLIn(k, w));
        m_out = std::make_unique<TZapytanieRaportu>(db, bmS("quOut"), TdmBilansMag::SQLOut(k, w));
        for (TZapytanieRaportu *q : {m_towary.get(), m_beg.get(), m_end.get(), m_in.get(), m_out.get()}) {
            // These names must match the ones FiltrBilMag writes into the text. Criterion 6 has no
            // parameter, since its types are written into the statement itself.
            const QString filtrParam = k == 4 ? bmS("pDzialID") : k == 5 ? bmS("pGrupaID") : k == 7 ? bmS("pPozTowID") : QString();
            if (!filtrParam.isEmpty())
                q->SetParam(filtrParam, w);
        }
        // The opening and closing stock use the same statement; the report id bound here is what
        // tells them apart.
        m_beg->SetParam(bmS("pD5ID"), m_p.D5OdID);
        m_end->SetParam(bmS("pD5ID"), m_p.D5DoID);
        for (TZapytanieRaportu *q : {m_in.get(), m_out.get()}) {
            q->SetParam(bmS("pD5OdID"), m_p.D5OdID);
            q->SetParam(bmS("pD5DoID"), m_p.D5DoID);
        }
        // Only the goods list is opened here; the value queries follow in the first call of
        // nastepny, when their parameters are already set. The first item is added at once because
        // the block-2 step adds just the items it moves to. The heading is read afterwards, since
        // nastepny may have passed over goods without data.
        m_towary->Open();
        m_pierwszy = true;
        if (nastepny())
            dodaj();
        if (!m_towary->Eof())
            m_naglowek = naglowekWiersza();
    }

    void Close() override
    {
        // The item fields read through these pointers, so after this they need a new Open.
        m_towary.reset();
        m_beg.reset();
        m_end.reset();
        m_in.reset();
        m_out.reset();
        m_dm.reset();
    }

    bool SkipBlock(const TBlockToken &token) override
    {
        // Block 100 is left out for criteria 1, 2 and 7, which have no group heading, and kept for
        // 3 to 6.
        if (IsBlock(token, 100))
            return !grupuje() && m_p.KryteriumID != 6;
        return false;
    }

    // True means the block has no further record. Block 2 stops on the first item of the next
    // group without adding it; the block-1 step then takes that item over as the start of the new
    // group.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (IsBlock(token, 1)) {
            ++m_grupa;
            if (!m_towary->Eof())
                m_naglowek = naglowekWiersza();
            // The order matters: the closed group's totals go to the grand totals and are cleared
            // before the waiting item is added. With 10 and 20 in one group and 5 opening the
            // next, 30 moves over and the new group starts from 5. Added earlier, the 5 would land
            // in the old group.
            m_sOtw += m_gOtw;
            m_sPrz += m_gPrz;
            m_sRoz += m_gRoz;
            m_sZam += m_gZam;
            m_gOtw = m_gPrz = m_gRoz = m_gZam = Currency();
            if (!m_towary->Eof())
                dodaj();
            return m_towary->Eof();
        }
        if (IsBlock(token, 2)) {
            // Raised before the tests on purpose: an item refused here is still the next row to
            // print, under the next group. After a group of two rows, the following group begins
            // with number 3.
            ++m_linia;
            if (!nastepny())
                return true;
            // Groups are told apart by the heading's text, so neighbouring groups of the same name
            // run on as one. This depends on OrderByBilMag sorting by group or type first.
            if ((grupuje() || m_p.KryteriumID == 6) && naglowekWiersza() != m_naglowek)
                return true;
            dodaj();
            return false;
        }
        return true;
    }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        // The common fields set up in Open are asked first; a number they answer never reaches the
        // switch below.
        if (std::optional<QString> v = m_pola->Pole(n)) {
            token.SetString(*v);
            return;
        }
        // The value fields compare this id with the row their query stands on, so an item missing
        // from one of the queries prints zero there.
        const qint64 id = m_towary->Integer(bmS("poztowid"));
        switch (n) {
        case 50: token.SetString(tekstKryterium()); return;
        case 60: token.SetString(tekstWyboru()); return;
        case 110: token.SetString(QString::number(m_grupa)); return;
        case 111: token.SetString(QString::number(m_linia)); return;
        case 120: token.SetString(m_towary->Tekst(bmS("nazwa"))); return;
        case 125: token.SetString(m_towary->Tekst(bmS("indtow"))); return;
        case 130: token.SetString(bmKwota(wartosc(*m_beg, id, "ilosc"), ",0.000")); return;
        case 140: token.SetString(bmKwota(wartosc(*m_beg, id, "zakupnetto"), ",0.0000")); return;
        case 150: token.SetString(bmKwota(wartosc(*m_in, id, "ilosc"), ",0.000")); return;
        case 160: token.SetString(bmKwota(wartosc(*m_in, id, "zakupnetto"), ",0.0000")); return;
        case 170: token.SetString(bmKwota(wartosc(*m_out, id, "ilosc"), ",0.000")); return;
        case 180: token.SetString(bmKwota(wartosc(*m_out, id, "zakupnetto"), ",0.0000")); return;
        case 190: token.SetString(bmKwota(wartosc(*m_end, id, "ilosc"), ",0.000")); return;
        case 200: token.SetString(bmKwota(wartosc(*m_end, id, "zakupnetto"), ",0.0000")); return;
        case 220: token.SetString(m_naglowek); return;
        case 240: token.SetString(bmKwota(m_gOtw, ",0.0000")); return;
        case 260: token.SetString(bmKwota(m_gPrz, ",0.0000")); return;
        case 280: token.SetString(bmKwota(m_gRoz, ",0.0000")); return;
        case 300: token.SetString(bmKwota(m_gZam, ",0.0000")); return;
        case 340: token.SetString(bmKwota(m_sOtw, ",0.0000")); return;
        case 360: token.SetString(bmKwota(m_sPrz, ",0.0000")); return;
        case 380: token.SetString(bmKwota(m_sRoz, ",0.0000")); return;
        case 400: token.SetString(bmKwota(m_sZam, ",0.0000")); return;
        default: token.SetString(QStringLiteral(" ")); return;
        }
    }

private:
    // Criterion 6 also breaks into groups but takes its heading from the goods type, so callers
    // test it separately.
    bool grupuje() const { return m_p.KryteriumID >= 3 && m_p.KryteriumID <= 5; }

    QString naglowekWiersza() const
    {
        if (grupuje())
            return m_towary->Tekst(bmS("grupanazwa"));
        if (m_p.KryteriumID == 6)
            return m_towary->Tekst(bmS("typpoztow"));
        return {};
    }

    // The next goods item with a row in any of the four value queries.
    bool nastepny()
    {
        // The goods list already stands on its first row after Open, so the first call must not
        // advance it, or that item would be lost.
        if (m_pierwszy) {
            m_pierwszy = false;
            for (TZapytanieRaportu *q : {m_beg.get(), m_end.get(), m_in.get(), m_out.get()})
                q->Open();
        } else {
            m_towary->Next();
        }
        for (; !m_towary->Eof(); m_towary->Next()) {
            const qint64 id = m_towary->Integer(bmS("poztowid"));
            bool jest = false;
            // Locate stands on the left so that it runs for all four queries. With the operands
            // swapped, a hit in the opening stock would leave the other three on an earlier item,
            // and their amounts would come out as zero.
            for (TZapytanieRaportu *q : {m_beg.get(), m_end.get(), m_in.get(), m_out.get()})
                jest = q->Locate(bmS("poztowid"), id) || jest;
            if (jest)
                return true;
        }
        return false;
    }

    static Currency wartosc(const TZapytanieRaportu &q, qint64 id, const char *kolumna)
    {
        // An item may be missing from this query while another one has it. The id check then gives
        // zero instead of the amount of whatever row the query stands on.
        return !q.Eof() && q.Integer(bmS("poztowid")) == id ? q.Kwota(bmS(kolumna)) : Currency();
    }

    // To be called once per item, right after nastepny has found it; a second call would count its
    // values twice.
    void dodaj()
    {
        const qint64 id = m_towary->Integer(bmS("poztowid"));
        m_gOtw += wartosc(*m_beg, id, "zakupnetto");
        m_gZam += wartosc(*m_end, id, "zakupnetto");
        m_gPrz += wartosc(*m_in, id, "zakupnetto");
        m_gRoz += wartosc(*m_out, id, "zakupnetto");
    }

    QString tekstKryterium() const
    {
        static const char *const teksty[] = {"Wszystkie wg nazwy", "Wszystkie wg indeksu", "Wszystkie wg grup",
                                             "Wybrany dział",      "Wybrana grupa",        "Wybrane typy",
                                             "Wybrana pozycja towarowa"};
        const qint32 k = m_p.KryteriumID;
        // Criteria count from 1 and the table from 0. A number outside 1 to 7 gives an empty text
        // instead of reading past the table.
        return k >= 1 && k <= 7 ? QString::fromUtf8(teksty[k - 1]) : QString();
    }

    QString tekstWyboru() const
    {
        // Criteria 1 to 3 choose nothing in particular and give an empty text. For 6 the set bits
        // are strung together, each name with a leading space: fuel and articles give " Paliwa
        // Artykuły".
        switch (m_p.KryteriumID) {
        case 4: return m_dm->NazwaDzialu(m_p.Wybor);
        case 5: return m_dm->NazwaGrupy(m_p.Wybor);
        case 7: {
            db::SqlQuery q(m_dm->Baza(), bmS("select nazwa from poztow where id = :id"));
            q.bind(bmS(":id"), m_p.Wybor).run();
            return q.next() ? q.text(bmS("nazwa")) : QString();
        }
        case 6: {
            QString t;
            if (m_p.Wybor & BilMagPaliwo)
                t += QStringLiteral(" Paliwa");
            if (m_p.Wybor & BilMagArtykul)
                t += QStringLiteral(" Artykuły");
            if (m_p.Wybor & BilMagPPN)
                t += QStringLiteral(" PPN");
            return t;
        }
        default: return {};
        }
    }

    TPTSBilansMag m_p;
    std::unique_ptr<TdmBilansMag> m_dm;
    std::unique_ptr<PolaWspolne> m_pola;
    std::unique_ptr<TZapytanieRaportu> m_towary, m_beg, m_end, m_in, m_out;
    QDateTime m_od, m_do;
    // Both start at 1 because the block steps raise them on moving on, after the first record has
    // been printed.
    int m_grupa = 1, m_linia = 1;
    QString m_naglowek;
    bool m_pierwszy = true;
    // Purchase values only, no quantities: m_g for the group in progress, m_s for the groups
    // already closed. The grand totals are therefore complete only after the last block-1 step.
    Currency m_gOtw, m_gPrz, m_gRoz, m_gZam, m_sOtw, m_sPrz, m_sRoz, m_sZam;
};

quint16 BilansMagTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                      TTemplateTokens *&tokens)
{
    // The source is made first because the tokens are built on it. All three objects go to the
    // caller, and nothing here deletes them.
    s = new TBilansMagSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("BILMAG.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("BILMAG.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

// The order and widths of the fields must stay in step with CzytajWyborBilMag, which reads them
// back by position.
QString ZapiszWyborBilMag(const TWyborBilMag &w)
{
    TOpcjeHexZapis z;
    z.Dodaj(quint32(w.Kryterium), 1).Dodaj(quint32(w.Porzadek), 1).Dodaj(quint32(w.Typy), 0);
    z.Dodaj(quint32(w.DzialID), 8).Dodaj(quint32(w.GrupaID), 8).Dodaj(quint32(w.PozTowID), 8);
    return z.Tekst();
}

TWyborBilMag CzytajWyborBilMag(const QString &tekst)
{
    TOpcjeHexOdczyt o(tekst);
    TWyborBilMag w;
    w.Kryterium = o.Pole(1);
    w.Porzadek = o.Pole(1);
    // The types are the one field of varying length. The other fields take 1 + 1 + 3 * 8 = 26
    // characters, so a text of 28 leaves two digits for the types and one of 27 a single digit.
    // The raw-material bit is cleared, so a stored choice comes back without it.
    w.Typy = o.Pole(tekst.size() >= 28 ? 2 : 1) & ~qint32(BilMagSurowce);
    w.DzialID = o.Pole(8);
    w.GrupaID = o.Pole(8);
    w.PozTowID = o.Pole(8);
    return w;
}

// The group or type comes first for criteria 3 to 6, since the report closes a group as soon as
// the heading changes; unsorted rows would split it. PT.ID at the end fixes the order of goods
// with equal names or indexes. Criterion 2 sorts by index whatever porzadek says.
QString OrderByBilMag(qint32 kryterium, qint32 porzadek)
{
    const bool indeks = porzadek == 1;
    switch (kryterium) {
    case 2: return bmS(" ORDER BY PT.IndTow, PT.ID");
    case 3:
    case 4:
    case 5: return indeks ? bmS(" ORDER BY G.Nazwa, PT.IndTow, PT.ID") : bmS(" ORDER BY G.Nazwa, PT.Nazwa, PT.ID");
    case 6: return indeks ? bmS(" ORDER BY PT.TypPozTow, PT.IndTow, PT.ID") : bmS(" ORDER BY PT.TypPozTow, PT.Nazwa, PT.ID");
    default: return bmS(" ORDER BY PT.Nazwa, PT.ID");
    }
}

// The leading 0 keeps the list valid when no bit is set, and also lets goods of type 0 through.
// The bit values are the type codes themselves: 5 gives "IN (0 ,'1' ,'4')". Bits outside the five
// listed are ignored.
QString TypyPozTowBilMag(qint32 typy)
{
    QString t = bmS(" AND PT.TypPozTow IN (0");
    for (const char *bit : {"1", "2", "4", "64", "128"})
        if (typy & bmS(bit).toInt())
            t += bmS(" ,'") + bmS(bit) + bmS("'");
    return t + bmS(")");
}

// The text begins with AND, so the statement needs a condition before it, as well as the aliases
// PT and G. Criterion 4 tests the group's department, which leaves out goods without a group.
QString FiltrBilMag(qint32 kryterium, qint32 wybor)
{
    switch (kryterium) {
    case 4: return bmS(" AND G.DzialID = :pDzialID");
    case 5: return bmS(" AND PT.GrupaID = :pGrupaID");
    case 6: return TypyPozTowBilMag(wybor);
    case 7: return bmS(" AND PT.ID = :pPozTowID");
    default: return {};
    }
}

// Translates the print results -1 to -5. Zero gives an empty text, and an unlisted code is shown
// as its number.
QString TekstBleduBilMag(int wynik)
{
    switch (wynik) {
    case 0: return {};
    case -1: return QStringLiteral("Brak urządzenia wyjściowego");
    case -2: return QStringLiteral("Brak motoru wydruku!");
    case -3: return QStringLiteral("Źródło danych nie jest gotowe!");
    case -4: return QStringLiteral("Błąd wewnętrzy tworzenia komponentów wydruku!");
    case -5: return QStringLiteral("Podczas przetwarzania danych wystąpił niepodziewany wyjątek!");
    default: return QString::number(wynik);
    }
}

TdmBilansMag::TdmBilansMag(QSqlDatabase db) : m_db(std::move(db)) {}

TdmBilansMag::~TdmBilansMag() = default;

// Lists the goods whether or not they moved; nastepny passes over those without a row in the value
// queries. "where true" gives the filter's AND something to attach to.
QString TdmBilansMag::SQLPozTow(qint32 kryterium, qint32 porzadek, qint32 wybor)
{
    return bmS("select pt.id as poztowid, pt.nazwa, pt.indtow,"
             " case pt.typpoztow when 1 then 'Paliwo' when 2 then 'Artykuł' when 4 then 'PPN' else 'Typ nieznany' end"
             " as typpoztow, coalesce(pt.grupaid, 0) as grupaid, coalesce(g.nazwa, 'Bez grupy') as grupanazwa"
             " from poztow pt left join grupypoztow g on g.id = pt.grupaid where true")
           + FiltrBilMag(kryterium, wybor) + OrderByBilMag(kryterium, porzadek);
}

// Stock rows of one report's snapshot, summed over batches. The batch is a left join, so a stock
// row without one still counts in the quantity.
QString TdmBilansMag::SQLStan(qint32 kryterium, qint32 wybor)
{
    return bmS("select s.poztowid, sum(s.ilosc) as ilosc, sum(s.ilosc * ") + bmKoszt("pdp")
           + bmS(") as zakupnetto from nagstanmag ns join stany s on s.naglid = ns.id"
               " left join pozdokprzych pdp on pdp.id = s.pozdokprzychid")
           + bmTowar("s.poztowid") + bmS(" where ns.rapid = :pD5ID") + FiltrBilMag(kryterium, wybor)
           + bmS(" group by s.poztowid order by s.poztowid");
}

// A receipt's value is the part of its purchase value that falls on its quantity: 40 of 50 sales
// units bought for 100.00 give 80.00. A correction holds the state before it, so its effect is the
// next state minus its own: values of 100 and 90 before two corrections and 85 on the position now
// give -10 and -5. Corrections that leave the quantity unchanged drop out together with their
// value; nullif turns a zero quantity into null instead of a division error.
QString TdmBilansMag::SQLIn(qint32 kryterium, qint32 wybor)
{
    const QString f = FiltrBilMag(kryterium, wybor);
    // Goods of type 128 count as coming in when they are issued, less their returns. A sale of 5
    // thus appears as 5 in and 5 out and leaves the balance as it was.
    const QString zlozone = bmS(" and pt.typpoztow = 128") + f;
    // Receipts: a position whose sales-unit quantity is not known takes the
    // value of its latest correction.
    const QString przyjecia =
        bmS(" select p.poztowid, %1 as ilosc, case when coalesce(p.iloscpoksprz, 0) = 0 then coalesce((select pk.zakupnetto"
          " from pozkorprzych pk join naglkorprzych nk on nk.naglkorprzychid = pk.naglkorprzychid"
          " where pk.pozdokprzychid = p.id order by nk.data desc, pk.id desc limit 1), 0)"
          " else %1 * p.zakupnetto / p.iloscpoksprz end as zakupnetto"
          " from pozdokprzych p join nagldokprzych n on n.id = p.nagldokprzychid")
            .arg(bmIlosc("p.iloscsprz"))
        + bmTowar("p.poztowid") + bmS(" where n.typtransakcji in ('D','C','H','IP','MP') and n.data") + bmS(kWOkresie) + f;
    // Corrections against the next correction of the same position in the
    // period, or against the position as it stands.
    const QString korekty =
        bmS(" select poztowid, ilosc, zakupnetto from (select p.poztowid,"
          " round((coalesce(lead(k.iloscprzedk) over w, p.iloscpok) - k.iloscprzedk) * p.iloscsprz / nullif(p.ilosc, 0), 4)"
          " as ilosc, coalesce(lead(k.zakupnetto) over w, p.zakupnetto) - k.zakupnetto as zakupnetto"
          " from pozkorprzych k join naglkorprzych nk on nk.naglkorprzychid = k.naglkorprzychid"
          " join pozdokprzych p on p.id = k.pozdokprzychid")
        + bmTowar("p.poztowid") + bmS(" where nk.data") + bmS(kWOkresie) + f
        + bmS(" window w as (partition by k.pozdokprzychid order by nk.data, k.id)) kk where coalesce(ilosc, 0) <> 0");
    // The receipts stand first because their column names become those of the whole union. The
    // raw-material part takes the plain filter f through its marker, without the type-128
    // condition.
    return bmZsumuj(przyjecia + bmS(" union all") + korekty + bmS(" union all") + wydaniaZPartii(false, zlozone)
                      + bmS(" union all") + bmZwroty(zlozone) + bmS(" union all") + wydaniaZPartii(true, zlozone)
                      + bmS(" union all") + surowceZKorekt(),
                  f);
}

QString TdmBilansMag::SQLOut(qint32 kryterium, qint32 wybor)
{
    const QString f = FiltrBilMag(kryterium, wybor);
    // Returns are negative rows, so they lower the issues: 10 sold and 3 returned at a cost of
    // 2.00 give 7 and 14.00. The issues stand first to name the columns.
    return bmZsumuj(wydaniaZPartii(false, f) + bmS(" union all") + bmZwroty(f) + bmS(" union all") + surowceZKorekt(), f);
}

bool TdmBilansMag::Okres(qint32 odID, qint32 doID, QDateTime &od, QDateTime &do_)
{
    // Two scalar subqueries give one row even if a report does not exist; its date is then null,
    // and the method still returns true.
    db::SqlQuery q(m_db, bmS("select (select datado from naglrapd5 where id = :pOdID) as dataod,"
                           " (select datado from naglrapd5 where id = :pDoID) as datado"));
    q.bind(bmS(":pOdID"), odID).bind(bmS(":pDoID"), doID).run();
    if (!q.next())
        return false;
    od = q.dateTime(bmS("dataod"));
    do_ = q.dateTime(bmS("datado"));
    return true;
}

// An unknown id gives an empty name, as in NazwaGrupy.
QString TdmBilansMag::NazwaDzialu(qint32 id)
{
    db::SqlQuery q(m_db, bmS("select nazwa from dzialypoztow where id = :id"));
    q.bind(bmS(":id"), id).run();
    return q.next() ? q.text(bmS("nazwa")) : QString();
}

QString TdmBilansMag::NazwaGrupy(qint32 id)
{
    db::SqlQuery q(m_db, bmS("select nazwa from grupypoztow where id = :id"));
    q.bind(bmS(":id"), id).run();
    return q.next() ? q.text(bmS("nazwa")) : QString();
}

TBilansMagEnv &BilansMagEnv()
{
    // One shared object, made on first use and returned by reference, so a source set here holds
    // for later calls of Open.
    static TBilansMagEnv env;
    return env;
}

void RegisterBilansMag()
{
    static std::once_flag once;
    // Repeated calls register the report once, also when they come from several threads.
    std::call_once(once, [] { RegisterPrintTemp(kBilansMag, BilansMagTemp); });
}

} // namespace vask::reports
