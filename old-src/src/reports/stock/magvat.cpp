/*
 * Values the goods in stock at one moment by VAT rate and prints two lists beside each other, one
 * at purchase prices and one at sales prices. TMagVAT works out one stock window and runs one
 * query per list over it; each query starts from a saved stock state and applies the movements
 * after it. TMagVATSource keeps the current row of each list and adds a row to the totals as it is
 * read, so the total fields are complete only when both lists have run out. SetParams has to come
 * before Open, which already loads the first row of each list.
 */
#include "reports/stock/magvat.h"

#include "reports/stock/bilanssql.h"
#include "reports/stock/bilanswspolne.h"
#include "reports/stock/bilmagdok.h"

#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/session/apptools.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

#include <mutex>
#include <optional>

namespace vask::reports {

namespace {

// A list's parts grouped by rate, with the rate's VAT of each group.
#define MV_GRUPY(vat)                                                                                             \
    " select vatsymbol, vatprocent, wartosc, " vat " as vat from (select coalesce(vatsymbol, 0) as vatsymbol,"   \
    " round(coalesce(vatprocent, 0), 2) as vatprocent, sum(wartosc) as wartosc from czesci group by 1, 2) g"     \
    " order by 1, 2"
// The window is open at :Od and closed at :Data. A movement stamped exactly :Od is left out, as
// belonging to the starting state, and one stamped exactly :Data still counts.
#define MV_PO_OKNIE(kol) " " kol " > :Od and " kol " <= :Data"

// The parts of the purchase stock value; here a line without a transaction
// type and the services stay out of the issues.
const char *const kVATZak =
    "with czesci as ("
    " select v.symbol as vatsymbol, s.vat as vatprocent, round(s.ilosc * " BM_KOSZT ", 4) as wartosc from stany s"
    " join pozdokprzych pdp on pdp.id = s.pozdokprzychid left join poztow g on g.id = s.poztowid"
    " left join vat v on v.id = g.vatid where s.naglid = :NaglID"
    " union all select pt.vatsymbol, pt.vatwartproc / 100.0, -" BM_ROZCHOD " from poztrsprz pt" BM_LINKI
    " where" MV_PO_OKNIE("pt.data") " and coalesce(pt.typtransakcji, '') not in ('', 'CK', 'DK', 'HK')"
    " and coalesce(t.typpoztow, 0) not in (8, 128)"
    " union all select v.symbol, pdp.vatprocent / 100.0, " BM_PRZYCHOD
    " from pozmag pm join pozdokprzych pdp on pdp.id = pm.pozdokprzychid left join poztow t on t.id = pdp.poztowid"
    " left join vat v on v.id = t.vatid where" MV_PO_OKNIE("pm.datapowstania") " and coalesce(t.typpoztow, 0) <> 128"
    " union all select v.symbol, pdp.vatprocent / 100.0, -" BM_KOREKTA BM_KOREKTY_PZ " left join vat v on v.id = t.vatid"
    " where" MV_PO_OKNIE("k.data") ")" MV_GRUPY("round(wartosc * vatprocent / 100, 4)");

// The parts of the gross stock value without the price corrections.
const char *const kVATSprz =
    "with czesci as ("
    " select v.symbol as vatsymbol, s.vat as vatprocent, s.brutto as wartosc from stany s"
    " left join poztow g on g.id = s.poztowid left join vat v on v.id = g.vatid where s.naglid = :NaglID"
    " union all select v.symbol, v.wartosc / 100.0, " BS_PRZECENA BS_PRZECENY " left join vat v on v.id = t.vatid"
    " where" MV_PO_OKNIE("np.data")
    " union all select v.symbol, pdp.vatprocent / 100.0, " BS_PARTIA
    " from pozmag pm join pozdokprzych pdp on pdp.id = pm.pozdokprzychid left join poztow t on t.id = pdp.poztowid"
    " left join vat v on v.id = pdp.vatid where" MV_PO_OKNIE("pm.datapowstania") " and coalesce(t.typpoztow, 0) <> 128"
    " union all select pt.vatsymbol, pt.vatwartproc / 100.0, -round(" BM_ILOSC("pt.ilosc") " * pt.cenajedn / 100.0, 2)"
    " from poztrsprz pt left join poztow t on t.id = pt.poztowid"
    " where" MV_PO_OKNIE("pt.data") " and coalesce(t.typpoztow, 0) not in (8, 128))"
    MV_GRUPY("coalesce(round(wartosc * vatprocent / nullif(100 + vatprocent, 0), 2), 0)");

// A query that was never opened counts as an empty list. On false w keeps its former content.
bool wiersz(db::SqlQuery *q, TWierszVAT &w)
{
    if (!q || !q->next())
        return false;
    w.VATSymbol = int(q->integer(QStringLiteral("vatsymbol")));
    w.VATProcent = q->currency(QStringLiteral("vatprocent"));
    w.Wartosc = q->currency(QStringLiteral("wartosc"));
    w.VAT = q->currency(QStringLiteral("vat"));
    return true;
}

class TMagVATSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    // The record must point to a TPTSMagVAT. A null one keeps the moment set before.
    bool SetParams(void *record) override
    {
        if (record)
            m_data = static_cast<const TPTSMagVAT *>(record)->Data;
        return true;
    }

    void Open() override
    {
        // Cleared first, so an empty list prints symbol 0 and zero values instead of figures from
        // an earlier run.
        m_zak = m_sprz = {};
        m_sumaZak = m_sumaSprz = {};
        m_pola = std::make_unique<PolaWspolne>(UkladPolWspolnych{}, BilMagDokEnv().pola);
        m_dm = std::make_unique<TMagVAT>(db::TAppDBTools::session(BilMagDokEnv().db));
        // m_tx is filled in before Otworz runs the queries and held until Close, so both lists are
        // read under the same transaction.
        OdczytJednejChwili(db::TAppDBTools::session(BilMagDokEnv().db), m_tx);
        m_dm->Otworz(m_data);
        // NextBlockRecord only moves on from the rows loaded here. With three purchase rows and
        // one sales row, its first call loads purchase row 2 and finds the sales ended, the second
        // loads row 3 and the third ends the block.
        m_koniecZak = !czytaj(&TMagVAT::NastepnyZak, m_zak, m_sumaZak);
        m_koniecSprz = !czytaj(&TMagVAT::NastepnySprz, m_sprz, m_sumaSprz);
    }

    // The queries go before the transaction they ran in.
    void Close() override
    {
        m_dm.reset();
        m_tx.reset();
    }

    // Line n: purchase row n beside sales row n; a side out of rows keeps
    // its last row, not added again.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (!IsBlock(token, 1) || !m_dm)
            return true;
        if (!m_koniecZak)
            m_koniecZak = !czytaj(&TMagVAT::NastepnyZak, m_zak, m_sumaZak);
        if (!m_koniecSprz)
            m_koniecSprz = !czytaj(&TMagVAT::NastepnySprz, m_sprz, m_sumaSprz);
        return m_koniecZak && m_koniecSprz;
    }

    void GetField(TFieldToken &token) override { token.SetString(Pole(token.Number())); }

private:
    struct Suma
    {
        Currency Wartosc, VAT;
    };

    // Reads into a local row and copies it to w only on success, which is what lets an ended side
    // keep its last row. The totals grow here and nowhere else, so each row is counted once.
    bool czytaj(bool (TMagVAT::*nastepny)(TWierszVAT &), TWierszVAT &w, Suma &s)
    {
        TWierszVAT nowy;
        if (!(m_dm.get()->*nastepny)(nowy))
            return false;
        w = nowy;
        s.Wartosc += w.Wartosc;
        s.VAT += w.VAT;
        return true;
    }

    // The letter depends on the report's moment as well as on the symbol, since m_data is passed
    // along. The per cent is printed without decimals.
    QString etykieta(const TWierszVAT &w) const
    {
        return VatRateLetter(quint16(w.VATSymbol), m_data) + QLatin1Char(' ') +
               numtext::formatCurrency(w.VATProcent, QStringLiteral("0")) + QLatin1Char('%');
    }

    static QString zak(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.0000")); }
    static QString sprz(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.00")); }

    // Purchase rows hold the net value, so gross is Wartosc + VAT: 100.0000 at 23% gives 23.0000
    // and 123.0000. Sales rows hold the gross value, so net is Wartosc - VAT: 123.00 at 23% gives
    // 123 × 23 / 123 = 23.00 and 100.00.
    QString Pole(int n)
    {
        switch (n) {
        case 11:
        case 13:
        case 99: return m_pola ? m_pola->Pole(n).value_or(QString()) : QString();
        case 20: return m_data.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
        case 110: return etykieta(m_zak);
        case 120: return zak(m_zak.Wartosc + m_zak.VAT);
        case 130: return zak(m_zak.VAT);
        case 140: return zak(m_zak.Wartosc);
        case 210: return etykieta(m_sprz);
        case 220: return sprz(m_sprz.Wartosc);
        case 230: return sprz(m_sprz.VAT);
        case 240: return sprz(m_sprz.Wartosc - m_sprz.VAT);
        case 320: return zak(m_sumaZak.Wartosc + m_sumaZak.VAT);
        case 330: return zak(m_sumaZak.VAT);
        case 340: return zak(m_sumaZak.Wartosc);
        case 420: return sprz(m_sumaSprz.Wartosc);
        case 430: return sprz(m_sumaSprz.VAT);
        case 440: return sprz(m_sumaSprz.Wartosc - m_sumaSprz.VAT);
        default: return QStringLiteral(" ");
        }
    }

    QDateTime m_data;
    std::unique_ptr<PolaWspolne> m_pola;
    std::unique_ptr<TMagVAT> m_dm;
    std::optional<db::Transaction> m_tx;
    TWierszVAT m_zak, m_sprz;
    Suma m_sumaZak, m_sumaSprz;
    // Set until Open has read from the lists, so a source not yet opened counts as ended.
    bool m_koniecZak = true, m_koniecSprz = true;
};

// The source is created first because the tokens are bound to it. All three objects are handed to
// the caller through the reference parameters.
quint16 MagVATTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                   TTemplateTokens *&tokens)
{
    s = new TMagVATSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("MagVAT.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("MagVAT.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

TMagVAT::TMagVAT(QSqlDatabase db) : m_db(std::move(db)) {}

// Defined here, where SqlQuery is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
TMagVAT::~TMagVAT() = default;

// Starting state plus receipts, less issues and purchase corrections, in net value. Parts are
// summed per rate before VAT is taken, so VAT is rounded once per group, not per line.
QString TMagVAT::SQLZak() { return QString::fromLatin1(kVATZak); }

// Starting gross value plus price changes and receipts, less issues at cenajedn / 100: where
// BM_ILOSC yields 3, a cenajedn of 1250 takes off 37.50. A rate of -100 would make the divisor
// zero; nullif and coalesce turn that VAT into 0.
QString TMagVAT::SQLSprz() { return QString::fromLatin1(kVATSprz); }

// Both queries get their bounds from the same okno, which keeps the lists comparable. Forward-only
// has to be set before run(), and it suits reading by next() alone.
void TMagVAT::Otworz(const QDateTime &data)
{
    // The purchase list first, then the sales list, as the report reads them.
    const TOknoStanu okno = OknoStanu(m_db, false, data);
    m_zak = std::make_unique<db::SqlQuery>(m_db, SQLZak());
    m_zak->raw().setForwardOnly(true);
    okno.Zwiaz(*m_zak, data);
    m_zak->run();
    m_sprz = std::make_unique<db::SqlQuery>(m_db, SQLSprz());
    m_sprz->raw().setForwardOnly(true);
    okno.Zwiaz(*m_sprz, data);
    m_sprz->run();
}

bool TMagVAT::NastepnyZak(TWierszVAT &w) { return wiersz(m_zak.get(), w); }

bool TMagVAT::NastepnySprz(TWierszVAT &w) { return wiersz(m_sprz.get(), w); }

// Later calls do nothing, so the template is not registered twice.
void RegisterMagVAT()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kMagVAT, MagVATTemp); });
}

} // namespace vask::reports
