/*
 * Prints, for a period, the requested quantity of goods beside the delivered one. The dialog's
 * record travels through the print source to the data module, which turns its filters into a query
 * and holds the current row. Opening the source runs the query and stands on the first row; the
 * printer then asks for fields by number and moves on at each end of the row block. The record has
 * to be set before opening, because without it no query runs and the fields stay empty. The
 * environment object shared by the program supplies the database and the sources of the common
 * fields.
 */
#include "reports/stock/zapdost.h"

#include "contractors/sellerblocks.h"
#include "core/util/textfilelines.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "printouts/zbiorwierszy.h"

#include <mutex>

namespace vask::reports {

namespace {

// Requested (B) and delivered (D) per barcode and goods item; the requested
// pairs with what was delivered under their barcode, and the delivered ones
// with what was requested, joined without duplicates.
const char *const kUnia =
    "with b as (select x.ean, x.poztowid, sum(x.ilosc) as ilosc from transakcje x"
    "  where x.typtransakcji = 'B' and x.data between :DataOD and :DataDo group by x.ean, x.poztowid),"
    " d as (select x.ean, x.poztowid, sum(x.ilosc) as ilosc from transakcje x"
    "  where x.typtransakcji = 'D' and x.data between :DataOD and :DataDo group by x.ean, x.poztowid),"
    " u as ("
    " select t.nazwa, t.indtow, b.ean, b.ilosc as iloscb, coalesce(d.ilosc, 0) as iloscd, m.nazwaskr,"
    "  t.grupaid, t.dzialid, t.typpoztow"
    " from b join poztow t on t.id = b.poztowid left join miary m on m.id = t.jednsprzedid"
    " left join d on d.ean = b.ean where b.ilosc > 0"
    " union"
    " select t.nazwa, t.indtow, coalesce(b.ean, '') as ean, coalesce(b.ilosc, 0) as iloscb, d.ilosc as iloscd,"
    "  m.nazwaskr, t.grupaid, t.dzialid, t.typpoztow"
    " from d join poztow t on t.id = d.poztowid left join miary m on m.id = t.jednsprzedid"
    " left join b on b.ean = d.ean)"
    " select u.nazwa, u.indtow, u.ean, u.iloscb, u.iloscd, u.nazwaskr from u where true";

quint16 ZapDostTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                    TTemplateTokens *&tokens)
{
    // The source comes first because the tokens are built on it. All three objects are handed to
    // the caller through the reference parameters.
    s = new TZapDostSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("RapZapDost.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("RapZapDost.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

TdmZapDost::TdmZapDost(QSqlDatabase db) : m_db(std::move(db)) {}

TdmZapDost::~TdmZapDost() = default;

QString TdmZapDost::SQL(const TRecRapZapDost &r)
{
    // The base statement ends in "where true", so each filter can be added as " and ..." whichever
    // others are present. Grupowanie 2, TypPozTow 4 and StanRealizacji 1, for example, add the
    // group, the goods kind and the equality test. A placeholder added here needs a bind under the
    // same condition in RunRaport.
    QString sql = QString::fromLatin1(kUnia);
    if (r.Grupowanie == 1)
        sql += QStringLiteral(" and u.dzialid = :DzialID");
    else if (r.Grupowanie == 2)
        sql += QStringLiteral(" and u.grupaid = :GrupaID");
    else if (r.Grupowanie == 3)
        sql += QStringLiteral(" and substr(u.indtow, 1, 4) = :IndeksTow");
    if (r.TypPozTow > 0)
        sql += QStringLiteral(" and u.typpoztow = :TypPozTow");
    // A side with no match counts as 0, so 10 requested and nothing delivered is listed under 2
    // and left out under 1. Other values leave both sorts in.
    if (r.StanRealizacji == 1)
        sql += QStringLiteral(" and coalesce(u.iloscb, 0) = coalesce(u.iloscd, 0)");
    else if (r.StanRealizacji == 2)
        sql += QStringLiteral(" and coalesce(u.iloscb, 0) <> coalesce(u.iloscd, 0)");
    return sql + QStringLiteral(" order by u.nazwa, u.ean");
}

void TdmZapDost::RunRaport(const TRecRapZapDost &r)
{
    m_q = std::make_unique<db::SqlQuery>(m_db, SQL(r));
    m_q->bind(QStringLiteral(":DataOD"), r.DataOd).bind(QStringLiteral(":DataDo"), r.DataDo);
    // The conditions repeat those of SQL(), so a value is bound only where its placeholder is in
    // the statement. DzialGrupaID holds a department or a group depending on Grupowanie.
    if (r.Grupowanie == 1)
        m_q->bind(QStringLiteral(":DzialID"), r.DzialGrupaID);
    else if (r.Grupowanie == 2)
        m_q->bind(QStringLiteral(":GrupaID"), r.DzialGrupaID);
    else if (r.Grupowanie == 3)
        m_q->bind(QStringLiteral(":IndeksTow"), r.Nazwa.left(4));
    if (r.TypPozTow > 0)
        m_q->bind(QStringLiteral(":TypPozTow"), r.TypPozTow);
    m_q->run();
    // The first row is fetched here, so Wiersz works straight after RunRaport. Calling Dalej first
    // would skip that row.
    m_jest = m_q->next();
}

bool TdmZapDost::Wiersz(TWierszZapDost &w) const
{
    // Without a current row the caller's structure is left as it was, so the result has to be
    // checked before its fields are used.
    if (!m_jest)
        return false;
    w.Nazwa = m_q->text(QStringLiteral("nazwa"));
    w.IndTow = m_q->text(QStringLiteral("indtow"));
    w.EAN = m_q->text(QStringLiteral("ean"));
    w.NazwaSkr = m_q->text(QStringLiteral("nazwaskr"));
    w.IloscB = m_q->currency(QStringLiteral("iloscb"));
    w.IloscD = m_q->currency(QStringLiteral("iloscd"));
    return true;
}

void TdmZapDost::Dalej()
{
    // Before RunRaport there is no query, and after the last row m_jest is false; in both cases
    // next() is not called and the state stays "no row".
    m_jest = m_q && m_jest && m_q->next();
}

TZapDostEnv &ZapDostEnv()
{
    static TZapDostEnv env;
    return env;
}

TZapDostSource::TZapDostSource(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

TZapDostSource::~TZapDostSource() = default;

bool TZapDostSource::SetParams(void *record)
{
    // Only the pointer is kept, so changes made to the record before Open still count.
    m_r = static_cast<const TRecRapZapDost *>(record);
    return true;
}

void TZapDostSource::Open()
{
    const TZapDostEnv &env = ZapDostEnv();
    printouts::TSrodowiskoWydruku s{env.db, nullptr};
    m_dm = std::make_unique<TdmZapDost>(s.Baza());
    UkladPolWspolnych uklad;
    // These numbers place the common fields among the template's own. They must not meet the
    // numbers handled in TekstPola, since the common fields are asked first there.
    uklad.Operator = 10;
    uklad.MiejsceIData = 0;
    uklad.Uzytkownik = 500;
    uklad.Lp = 40;
    m_pola = std::make_unique<PolaWspolne>(uklad, env.pola);
    m_pola->ZerujLp();
    if (m_r)
        m_dm->RunRaport(*m_r);
}

void TZapDostSource::Close()
{
    m_dm.reset();
}

bool TZapDostSource::NextBlockRecord(const TBlockToken &token)
{
    // True means that the block has ended. Only block 150 repeats over the rows; any other block
    // is printed once.
    if (token.Number() != 150 || !m_dm)
        return true;
    // The first row was already current when the block began, so the move comes before the test.
    // With two rows the first call reaches the second and returns false, and the next call returns
    // true.
    m_dm->Dalej();
    TWierszZapDost w;
    return !m_dm->Wiersz(w);
}

void TZapDostSource::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

QString TZapDostSource::TekstPola(int nr)
{
    if (!m_dm || !m_r)
        return QString();
    // The city is answered before the common fields and gets a space after it. A source set in the
    // environment wins over MiastoWystawienia.
    if (nr == 13) {
        const auto &miasto = ZapDostEnv().pola.Miasto;
        return (miasto ? miasto() : contractors::MiastoWystawienia()) + QLatin1Char(' ');
    }
    if (const auto wspolne = m_pola->Pole(nr))
        return *wspolne;
    const TRecRapZapDost &r = *m_r;
    TWierszZapDost w;
    // When the query gave no rows, the goods fields print empty instead of as zeros, while the
    // headings from the record still print.
    const bool jest = m_dm->Wiersz(w);
    const QString maskaDaty = QStringLiteral("yyyy.MM.dd HH:mm");
    switch (nr) {
    case 15:
        return r.TypPozTow == 2   ? QStringLiteral(" Typ asortymentu : Artykuły ")
               : r.TypPozTow == 4 ? QStringLiteral(" Typ asortymentu : PPN`y ")
                                  : QStringLiteral(" Typ asortymentu : Artykuły i PPN`y ");
    case 16:
        return r.StanRealizacji == 1
                   ? QStringLiteral("Zawiera : asortyment dla którego ilość zamówiona jest równa ilości dostarczonej")
               : r.StanRealizacji == 2
                   ? QStringLiteral("Zawiera : asortyment dla którego ilość zamówiona nie jest równa ilości dostarczonej")
                   : QStringLiteral("Zawiera : asortyment dla ktorego były wykonane zapotrzebowania lub dostawy");
    case 20: return r.DataOd.toString(maskaDaty);
    case 21: return r.DataDo.toString(maskaDaty);
    case 30:
        // Nazwa carries the text of whatever was chosen: a department, a group or an index. For an
        // index the heading shows it whole, although the query compares just its first four
        // characters.
        switch (r.Grupowanie) {
        case 1: return QStringLiteral("Raport dla działu : ") + r.Nazwa;
        case 2: return QStringLiteral("Raport dla grupy : ") + r.Nazwa;
        case 3: return QStringLiteral("Raport dla indeksu : ") + r.Nazwa;
        default: return QStringLiteral("Raport według nazw : alfabetycznie");
        }
    case 50: return jest ? w.Nazwa : QString();
    case 60: return jest ? w.EAN : QString();
    case 90: return jest ? w.IndTow : QString();
    case 70: return jest ? printouts::MaskaLiczby(w.IloscB, "0") : QString();
    case 80: return jest ? printouts::MaskaLiczby(w.IloscD, "0") : QString();
    default: return QString();
    }
}

void RegisterZapDost()
{
    // The flag makes repeated calls harmless: the template is registered by the first one alone.
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(purchases::kWydrukZapotrzebowan, ZapDostTemp); });
}

} // namespace vask::reports
