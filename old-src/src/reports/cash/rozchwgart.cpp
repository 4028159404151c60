/*
 * Feeds a print template with article sales, grouped by article and by date window. SQLRozchWgArt
 * joins the chosen document kinds into one sorted statement, Open loads its whole result into
 * memory, and NextBlockRecord walks it once, forwards, through the shared index m_i. The window's
 * dates and sums are kept beside that index and start afresh when the article or the window
 * changes. The report's totals grow only when the window's sums are read as fields, so the order
 * in which the template asks for fields matters.
 */
#include "reports/cash/rozchwgart.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/datetext.h"
#include "core/util/textfilelines.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "reports/common/wzorzecraportu.h"
#include "sales/doctexts.h"

#include <memory>
#include <mutex>
#include <vector>

namespace vask::reports {

namespace {

// UTF-8, because the literals include Polish letters that fromLatin1 would garble.
QString raS(const char *t) { return QString::fromUtf8(t); }

// The VAT inside the gross of position p at its rate in hundredths of a
// per cent, rounded to grosze; 0 for a missing position.
#define ROZCHART_VAT(p)                                                                                            \
    "coalesce(round(" p ".kwota / 100.0 / (1 + " p ".vatwartproc / 10000.0) * (" p ".vatwartproc / 10000.0), 2), 0)"
// Articles with typpoztow 1 keep their quantity in hundredths, so 1250 means 12.50; for the others
// the number is taken as it is.
#define ROZCHART_ILOSC(e) "(case when pt.typpoztow = 1 then (" e ") / 100.0 else (" e ") end)"

// Expects the position under the alias p, as all three selects name it. An article without a group
// is kept by the left join and counts as group 0.
const char *const kTowar = " join poztow pt on pt.id = p.poztowid left join grupypoztow g on g.id = pt.grupaid";
// The ids travel as one array, so the statement's text does not depend on how many articles are
// chosen.
const char *const kWybrane = " and pt.id = any(cast(:Towary as integer[]))";

// Issue documents; a position linked by DodID has that position taken off.
// The customer of an invoice with corrections, and of those corrections, is
// the latest correction's.
const char *const kDokumenty =
    "select coalesce(n.nip, '') as nip, pt.id as poztowid, pt.nazwa, coalesce(pt.grupaid, 0) as grupaid,"
    " coalesce(g.nazwa, '') as grupanazwa, n.data, n.nrdok, n.typdok, p.cenajed / 100.0 as cenajed,"
    " " ROZCHART_ILOSC("p.ilosc - coalesce(d.ilosc, 0)") " as ilosc,"
    " (p.kwota - coalesce(d.kwota, 0)) / 100.0 as brutto, " ROZCHART_VAT("p") " - " ROZCHART_VAT("d") " as vat,"
    " coalesce((select k.kontrahnazwa from nagldokrozch k where k.typdok = 10"
    "  and k.dotyczydokid = case n.typdok when 1 then n.id when 10 then n.dotyczydokid end"
    "  order by k.data desc, k.id desc limit 1), n.kontrahnazwa) as kontrahnazwa"
    " from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id"
    " left join pozdokrozch d on d.id = p.dodid";

// Follows the date column that each part names for itself; both ends are included.
const char *const kWOkresie = " between :DataOd and :DataDo";

// Receipt returns by their sale date, negated, without a customer.
const char *const kZwroty =
    "select coalesce(n.nip, '') as nip, pt.id as poztowid, pt.nazwa, coalesce(pt.grupaid, 0) as grupaid,"
    " coalesce(g.nazwa, '') as grupanazwa, n.datasprzedazy as data, n.nrdok, 17 as typdok, p.cenajed / 100.0 as cenajed,"
    " -" ROZCHART_ILOSC("p.ilosc") " as ilosc, -p.kwota / 100.0 as brutto, -" ROZCHART_VAT("p") " as vat,"
    " '' as kontrahnazwa"
    " from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id";

// Till receipts: the transaction lines with their issue positions, the
// receipt's number and NIP from the transaction header.
const char *const kParagony =
    "select coalesce(nt.nip, '') as nip, pt.id as poztowid, pt.nazwa, coalesce(pt.grupaid, 0) as grupaid,"
    " coalesce(g.nazwa, '') as grupanazwa, ts.data, nt.nrparagonu as nrdok, 12 as typdok, p.cenajed / 100.0 as cenajed,"
    " " ROZCHART_ILOSC("p.ilosc") " as ilosc, p.kwota / 100.0 as brutto, " ROZCHART_VAT("p") " as vat,"
    " '' as kontrahnazwa"
    " from poztrsprz ts join pozdokrozch p on p.poztransakcid = ts.id"
    " left join nagltr nt on nt.nagltrid = p.nagltrid";

#undef ROZCHART_VAT
#undef ROZCHART_ILOSC

// Open fills this by position, so the order of the fields must match the list there. Neighbouring
// fields share a type, and a swap would compile without a warning.
struct TWierszRozchArt
{
    QString Nip, Nazwa, GrupaNazwa, NrDok, Kontrah;
    qint64 PozTowID = 0, GrupaID = 0;
    QDateTime Data;
    quint16 TypDok = 0;
    Currency CenaJed, Ilosc, Brutto, VAT;
};

QString kwota(Currency c, const char *maska) { return numtext::formatCurrency(c, QString::fromLatin1(maska)); }

// In NextBlockRecord true means that the block has ended. Only block 3 moves m_i; blocks 1 and 2
// look at the row it stopped on to decide whether their own level goes on.
class TRozchWgArtykulowSource : public TZrodloRaportu<TPTSRozchArt>
{
public:
    using TZrodloRaportu::TZrodloRaportu;

    void Open() override
    {
        const TRozchWgArtEnv &env = RozchWgArtEnv();
        UkladPolWspolnych uklad;
        uklad.Operator = 10;
        uklad.MiejsceIData = 0;
        uklad.Uzytkownik = 99;
        uklad.Okres = {{13, MomentOkresu::Wydruk, QStringLiteral("dd.mm.yyyy")}};
        m_pola = std::make_unique<PolaWspolne>(uklad, env.pola);
        startOkna();
        m_wiersze.clear();
        m_i = 0;
        // Empty when no document kind is chosen; the query is then left out and the report has no
        // rows.
        const QString sql = SQLRozchWgArt(m_p);
        if (!sql.isEmpty()) {
            QList<qint32> ids;
            for (const goods::TWybranyTowar &t : m_p.vtTowary)
                ids << t.ptID;
            db::SqlQuery q(db::TAppDBTools::session(env.db), sql);
            q.bind(raS(":DataOd"), m_p.DataOd).bind(raS(":DataDo"), m_p.DataDo).bindArray(raS(":Towary"), ids).run();
            while (q.next())
                m_wiersze.push_back({q.text(raS("nip")), q.text(raS("nazwa")), q.text(raS("grupanazwa")),
                                     q.text(raS("nrdok")), q.text(raS("kontrahnazwa")), q.integer(raS("poztowid")),
                                     q.integer(raS("grupaid")), q.dateTime(raS("data")), quint16(q.integer(raS("typdok"))),
                                     q.currency(raS("cenajed")), q.currency(raS("ilosc")), q.currency(raS("brutto")),
                                     q.currency(raS("vat"))});
        }
        // zeruj reads the current row, so it must not run on an empty result. Otherwise the first
        // article and its first window with sales are set up here, before any block is asked for.
        if (jest()) {
            przesunOkno();
            zeruj();
        }
    }

    void Close() override { m_wiersze.clear(); }

    // Leaving out the detail line does not change the sums, because they are added up in
    // NextBlockRecord and not while the line is printed.
    bool SkipBlock(const TBlockToken &token) override { return IsBlock(token, 103) && !m_p.RapSzczegolowy; }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        // Ends only with the last row; the next article has already been set up by the end of
        // block 2.
        if (IsBlock(token, 1))
            return !jest();
        if (IsBlock(token, 2)) {
            if (!jest())
                return true;
            // Compared before ustawTowar overwrites the remembered ids. A new article must also
            // return to the first window, since przesunOkno only moves forwards: if one article
            // ended in the third week, the next one's sales of the first week would otherwise fall
            // under the wrong dates.
            const bool inny = biezacy().PozTowID != m_ptID || biezacy().GrupaID != m_grupaID;
            if (inny) {
                ustawTowar();
                startOkna();
            }
            przesunOkno();
            zeruj();
            return inny;
        }
        if (IsBlock(token, 3)) {
            // The row being left was already added by zeruj or dodaj, so the index moves first. If
            // the new row belongs to another article or a later window it is not added, and block
            // 2 finds it as the current one.
            ++m_i;
            if (jest() && biezacy().PozTowID == m_ptID && biezacy().GrupaID == m_grupaID && biezacy().Data <= m_do) {
                dodaj();
                return false;
            }
            return true;
        }
        return true;
    }

    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        // The common fields take precedence over the report's own numbers and bypass the CSV
        // handling below.
        if (std::optional<QString> v = m_pola->Pole(n)) {
            token.SetString(*v);
            return;
        }
        QString t = pole(n);
        // Only the text fields go through KomorkaCSV; the amounts and the date are passed on as
        // formatted.
        if (TemplateID() == kRozchWgArtCSV && (n == 30 || n == 40 || n == 45 || n == 50 || n == 55))
            t = KomorkaCSV(t);
        token.SetString(t.isEmpty() ? raS(" ") : t);
    }

private:
    bool jest() const { return m_i < m_wiersze.size(); }
    const TWierszRozchArt &biezacy() const { return m_wiersze[m_i]; }

    // The first switch holds the fields that need no current row, since the sums are printed when
    // m_i already stands on the next row or past the last one. The second switch needs a row and
    // gives an empty text without one.
    QString pole(int n)
    {
        switch (n) {
        case 20:
            return raS("Sprzedaż wg asortymentu za okres od ") + FormatDateTimeMask(m_p.DataOd, raS("dd.mm.yyyy hh:nn:ss"))
                   + raS(" do ") + FormatDateTimeMask(m_p.DataDo, raS("dd.mm.yyyy hh:nn:ss"));
        // The article of the window, also on its sums' line after its last row.
        case 30: return m_grupaNazwa;
        case 40: return m_nazwa;
        case 120: return kwota(m_sIlosc, ",0.000");
        // Reading fields 130, 140 and 150 also adds to the totals, so each must be read exactly
        // once per window, and 160 to 180 only after the last. Windows of 100.00 and 50.00 net
        // make field 160 show 150.00.
        case 130: m_tNetto += m_sNetto; return kwota(m_sNetto, ",0.00");
        case 140: m_tVAT += m_sVAT; return kwota(m_sVAT, ",0.00");
        case 150: m_tBrutto += m_sBrutto; return kwota(m_sBrutto, ",0.00");
        case 160: return kwota(m_tNetto, ",0.00");
        case 170: return kwota(m_tVAT, ",0.00");
        case 180: return kwota(m_tBrutto, ",0.00");
        case 190: {
            // An inner window ends at the midnight that starts the next one, so a second is taken
            // off to print its last day: seven days from 1 March end at 8 March 00:00 and print as
            // 07.03. The period's own end is printed unchanged.
            const QDateTime koniec = m_do != m_p.DataDo ? m_do.addSecs(-1) : m_do;
            return raS("Podsumowanie dat ") + FormatDateTimeMask(m_od, raS("dd.mm.yyyy")) + raS(" do ")
                   + FormatDateTimeMask(koniec, raS("dd.mm.yyyy"));
        }
        default: break;
        }
        if (!jest())
            return {};
        const TWierszRozchArt &w = biezacy();
        switch (n) {
        case 45: return w.Kontrah;
        case 50: return sales::SkrotTypuDokumentu(w.TypDok) + raS(" ") + w.NrDok;
        case 55: return w.Nip;
        case 60: return FormatDateTimeMask(w.Data, raS("c"));
        case 70: return kwota(w.CenaJed, ",0.00");
        case 80: return kwota(w.Ilosc, ",0.000");
        case 90: return kwota(w.Brutto - w.VAT, ",0.00");
        case 100: return kwota(w.VAT, ",0.00");
        case 110: return kwota(w.Brutto, ",0.00");
        default: return {};
        }
    }

    // The window from midnight of the start, P days long (the whole period
    // for 0), never past the end.
    void startOkna()
    {
        m_od = QDateTime(m_p.DataOd.date(), QTime(0, 0));
        m_do = m_p.PrzedzialDat > 0 ? std::min(m_od.addDays(m_p.PrzedzialDat), m_p.DataDo) : m_p.DataDo;
    }

    // On by P days until the current row is not after the window's end.
    void przesunOkno()
    {
        if (!jest())
            return;
        // Takes effect for the first row, from Open; later changes of article were already handled
        // in NextBlockRecord.
        if (m_ptID != biezacy().PozTowID || m_grupaID != biezacy().GrupaID)
            ustawTowar();
        // Windows without sales are passed over. With 7 days and a period from 1 March to 10 March
        // 12:00, a row of 9 March moves the window from 1-8 March to 8 March up to 10 March 12:00.
        // Reaching the period's end stops the loop.
        while (m_p.PrzedzialDat > 0 && biezacy().Data > m_do && m_do < m_p.DataDo) {
            m_od = m_od.addDays(m_p.PrzedzialDat);
            m_do = std::min(m_od.addDays(m_p.PrzedzialDat), m_p.DataDo);
        }
    }

    // Copies the names, because the sums are printed when the current row may already belong to
    // the next article.
    void ustawTowar()
    {
        const TWierszRozchArt &w = biezacy();
        m_ptID = w.PozTowID;
        m_grupaID = w.GrupaID;
        m_nazwa = w.Nazwa;
        m_grupaNazwa = w.GrupaNazwa;
    }

    // Begins with the current row's values rather than with zero, as block 3 steps on before it
    // adds; there must be a current row.
    void zeruj()
    {
        m_sIlosc = m_sNetto = m_sVAT = m_sBrutto = Currency();
        dodaj();
    }

    void dodaj()
    {
        const TWierszRozchArt &w = biezacy();
        m_sIlosc += w.Ilosc;
        // Net is the rest after VAT, so net and VAT always add up to the gross. At 23 per cent a
        // gross of 123.00 holds 23.00 of VAT and leaves 100.00.
        m_sNetto += w.Brutto - w.VAT;
        m_sVAT += w.VAT;
        m_sBrutto += w.Brutto;
    }

    std::unique_ptr<PolaWspolne> m_pola;
    std::vector<TWierszRozchArt> m_wiersze;
    size_t m_i = 0;
    qint64 m_ptID = 0, m_grupaID = 0;
    QString m_nazwa, m_grupaNazwa;
    QDateTime m_od, m_do;
    // The m_s sums belong to one window and restart in zeruj; the m_t totals grow only in pole().
    Currency m_sIlosc, m_sNetto, m_sVAT, m_sBrutto, m_tNetto, m_tVAT, m_tBrutto;
};

// Serves both templates, which differ in the names of their files. The new source is handed to the
// caller through 's'.
quint16 RozchWgArtTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                       TTemplateTokens *&tokens)
{
    const QString nazwa = id == kRozchWgArtCSV ? raS("RozchWgArtykulowCSV") : raS("RozchWgArtykulow");
    s = new TRozchWgArtykulowSource(id, c.Printer);
    PlikiWzorcaRaportu(s, nazwa + raS(".IMA"), nazwa + raS(".TOK"), image, tokens);
    return 0;
}

} // namespace

QString SQLRozchWgArt(const TPTSRozchArt &p)
{
    const auto &t = p.typDok;
    QStringList rodzaje;
    // The kinds are alternatives within one select, so an invoice that fits two of them, as a
    // collective one does when FVZPar is set, is still read once.
    if (t[RozchArtFVPojedyncze])
        rodzaje << (p.FVZPar ? raS("n.typdok in (1, 10, 65)") : raS("(n.typdok in (1, 10, 65) and n.dotyczytypdok = 0)"));
    if (t[RozchArtFVZbiorcze])
        rodzaje << raS("(n.typdok in (1, 10, 65) and n.dotyczytypdok = 3)");
    if (t[RozchArtWZ])
        rodzaje << raS("n.typdok in (3, 29)");
    if (t[RozchArtRW])
        rodzaje << raS("n.typdok in (4, 30)");
    if (t[RozchArtNiedobory])
        rodzaje << raS("(n.typdok = 18 and n.typtransakcji in ('MN', 'IW'))");
    if (t[RozchArtNoty])
        rodzaje << raS("n.typdok in (38, 39)");
    QStringList czesci;
    // The brackets around the kinds are needed because "and" binds tighter than "or"; without them
    // the period and the articles would limit only some of the kinds.
    if (!rodzaje.isEmpty())
        czesci << raS(kDokumenty) + raS(kTowar) + raS(" where n.data") + raS(kWOkresie)
                      + raS(" and length(n.nrdok) > 0") + raS(kWybrane) + raS(" and (") + rodzaje.join(raS(" or "))
                      + raS(")");
    // Receipts bring their returns along. Those quantities are negative, so three pieces sold and
    // one returned sum to two.
    if (t[RozchArtParagony]) {
        czesci << raS(kZwroty) + raS(kTowar) + raS(" where n.typdok = 17 and n.datasprzedazy") + raS(kWOkresie)
                      + raS(kWybrane);
        czesci << raS(kParagony) + raS(kTowar) + raS(" where ts.typdok in (12, 31) and ts.data") + raS(kWOkresie)
                      + raS(kWybrane);
    }
    if (czesci.isEmpty())
        return {};
    // The source finds a new article by comparing neighbouring rows and only moves its window
    // forwards, so group, article and date must lead the order. "union all" keeps positions that
    // look alike, which a plain union would merge.
    return raS("select * from (") + czesci.join(raS(" union all ")) + raS(") r order by grupaid, poztowid, data, nrdok");
}

// One instance for the whole program; Open reads it at each printout, so changes apply from the
// next one.
TRozchWgArtEnv &RozchWgArtEnv()
{
    static TRozchWgArtEnv env;
    return env;
}

// May be called repeatedly; the templates are registered once.
void RegisterRozchWgArt()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterPrintTemp(kRozchWgArt, RozchWgArtTemp);
        RegisterPrintTemp(kRozchWgArtCSV, RozchWgArtTemp);
    });
}

} // namespace vask::reports
