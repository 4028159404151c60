/*
 * Prints five comparisons between the station's article file and an assortment list, chosen by a
 * report type from 0 to 4. TDMRapListy builds and runs the statement and keeps the current row;
 * TRapListySource turns that row into field texts and uses the type to decide which template
 * blocks appear. Open runs the report and fetches its first row, block 101 then steps through the
 * rest, and Close drops the data. The selected columns differ by type, so the field texts must
 * follow the statement of the same type. The parameter record is used by pointer throughout the
 * printing.
 */
#include "reports/stock/raplisty.h"

#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "printouts/zbiorwierszy.h"

#include <mutex>

namespace vask::reports {

namespace {

// Indexed by report type, so the order must match the cases in TDMRapListy::SQL.
const char *const kTytuly[5] = {
    "Pozycje wystepujące w Kartotece na stacji i na Liscie Asortymentowej",
    "Pozycje Listy Asortmentowej niewystepujące w Kartotece",
    "Pozycje w Kartotece niewystepujace na Liscie Asortymentowej",
    "Pozycje w Kartotece nie posiadajace kodów kreskowych",
    "Pozycje w Kartotece w wieloma kodami kreskowymi",
};

// Shared start of types 2 and 3. It has no where clause, so each of them adds its own before the
// index filter.
const char *const kKartoteka =
    "select t.nazwa as poznazwa, t.kodkresk as akodkresk, t.indtow as pozindtow, t.stanaktglob as pozstanaktglob, t.id"
    " from poztow t";

QString tytul(int typ, int sort)
{
    // The type is clamped to 0..4 to keep the array access in range; 7 would take the last title.
    const QString t = QString::fromUtf8(kTytuly[qBound(0, typ, 4)]);
    if (typ == 0)
        return t + (sort == 1 ? QStringLiteral(" - wg Nazwy Z Listy Asortymentowej")
                    : sort == 2 ? QStringLiteral(" - wg Indeksu")
                                : QStringLiteral(" - wg Nazwy w Kartotece"));
    if (typ == 3)
        return t + QStringLiteral(" - wg Nazwy ");
    return t + (sort == 1 ? QStringLiteral(" - wg Indeksu") : QStringLiteral(" - wg Nazwy "));
}

quint16 RapListyTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                     TTemplateTokens *&tokens)
{
    // The source comes first because the token list is built with a pointer to it.
    s = new TRapListySource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("RapListaAso.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("RapListaAso.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

TDMRapListy::TDMRapListy(QSqlDatabase db) : m_db(std::move(db)) {}

TDMRapListy::~TDMRapListy() = default;

// Makes a prefix pattern for "like": " d07_1 " becomes "D07\_1%". An empty index gives "%", which
// matches every index that is not null.
QString TDMRapListy::WzorIndeksu(const QString &indeks)
{
    QString p = indeks.trimmed().toUpper();
    // Backslashes are doubled first; done later, this would also double the ones added before %
    // and _.
    p.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    p.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    p.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return p + QLatin1Char('%');
}

// The placeholder :Indeks exists only when dlaIndeks is true, and the caller must bind it in just
// that case. The filter begins with "and", so every variant needs a where clause ahead of it.
QString TDMRapListy::SQL(int typ, int sort, bool dlaIndeks)
{
    const QString filtr = dlaIndeks ? QStringLiteral(" and t.indtow like :Indeks escape '\\'") : QString();
    const QString kartoteka = QString::fromLatin1(kKartoteka);
    switch (typ) {
    case 0:
        // Both the barcode and the unit must agree: an article whose unit abbreviation differs
        // from the list's is not returned.
        return QStringLiteral("select t.nazwa as poznazwa, l.nazwa as listanazwa, t.kodkresk as akodkresk,"
                              " t.indtow as pozindtow, t.stanaktglob as pozstanaktglob, t.id"
                              " from poztow t join listaaso l on l.ean = t.kodkresk"
                              " join miary m on m.id = t.jednsprzedid and m.nazwaskr = l.jedmiary"
                              " where t.aktywny = 1")
               + filtr
               + (sort == 1 ? QStringLiteral(" order by listanazwa") : sort == 2 ? QStringLiteral(" order by pozindtow")
                                                                                 : QStringLiteral(" order by poznazwa"));
    case 1:
        // Reads the list alone, so there is no article id, name or stock in the result. The check
        // goes through kodkreskowy, so an article's additional barcodes count as a match too.
        // Without coalesce a null index would make "not like" null and lose the row.
        return QStringLiteral("select l.nazwa as listanazwa, l.ean as akodkresk, l.indtow as listaindtow, l.jedmiary"
                              " from listaaso l"
                              " where not exists (select 1 from kodkreskowy k where k.tableid = 2 and k.kodkresk = l.ean)"
                              " and coalesce(l.indtow, '') not like 'D07-%'")
               + (dlaIndeks ? QStringLiteral(" and l.indtow like :Indeks escape '\\'") : QString())
               + (sort == 1 ? QStringLiteral(" order by listaindtow") : QStringLiteral(" order by listanazwa"));
    case 2:
        return kartoteka
               + QStringLiteral(" where t.aktywny = 1 and not exists (select 1 from listaaso l where l.ean = t.kodkresk)")
               + filtr + (sort == 1 ? QStringLiteral(" order by pozindtow") : QStringLiteral(" order by poznazwa"));
    case 3:
        // The parentheses keep the "or" together; without them the appended index filter would
        // bind only to its second half.
        return kartoteka + QStringLiteral(" where (coalesce(t.kodkresk, '') = '' or coalesce(t.indtow, '') = '')") + filtr
               + (sort == 1 ? QStringLiteral(" order by pozindtow") : QStringLiteral(" order by poznazwa"));
    default:
        // Returns one row per barcode, so an article with three codes gives three rows. Ordering
        // by article id after the name keeps them together even when two articles share a name.
        return QStringLiteral("select t.nazwa as poznazwa, t.kodkresk as wiodacykodkresk, k.kodkresk as akodkresk,"
                              " t.indtow as pozindtow, t.stanaktglob as pozstanaktglob, t.id"
                              " from poztow t join kodkreskowy k on k.tableid = 2 and k.recid = t.id"
                              " where t.aktywny = 1"
                              " and (select count(*) from kodkreskowy c where c.tableid = 2 and c.recid = t.id) > 1")
               + filtr + QStringLiteral(" order by poznazwa, t.id, k.id");
    }
}

// The unnamed argument is ignored. The index filter applies only when dlaIndeks is exactly 1.
void TDMRapListy::RunRaport(int typ, int sort, int, int dlaIndeks, const QString &indeks)
{
    m_q = std::make_unique<db::SqlQuery>(m_db, SQL(typ, sort, dlaIndeks == 1));
    if (dlaIndeks == 1)
        m_q->bind(QStringLiteral(":Indeks"), WzorIndeksu(indeks));
    m_q->run();
    // The first row is fetched at once, so Jest tells right after the call whether the report has
    // any rows.
    m_jest = m_q->next();
}

void TDMRapListy::Dalej()
{
    // Once the end is reached m_jest stays false and the query is not asked again; calling this
    // before RunRaport is also harmless.
    m_jest = m_q && m_jest && m_q->next();
}

// Runs a query of its own for each call, so a report pays one extra query per printed stock. An
// unknown id gives no row and an empty text.
QString TDMRapListy::sqGetIlosc(qint32 id) const
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(sum(m.ilosc), 0) as ilosc, count(m.id) as partie,"
                                        " t.stanaktglob, t.typpoztow from poztow t"
                                        " left join pozmag m on m.poztowid = t.id where t.id = :ID"
                                        " group by t.id, t.stanaktglob, t.typpoztow"));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    if (!q.next())
        return QString();
    // For type 1 the stock is the sum of the batches, kept in hundredths and shown with two
    // places; coalesce makes it 0 when there are no batches.
    if (q.integer(QStringLiteral("typpoztow")) == 1)
        return printouts::MaskaLiczby(q.currency(QStringLiteral("ilosc")).hundredthsToValue(2), ",0.00");
    // Without any batch the answer is 0, whatever stanaktglob holds.
    if (q.integer(QStringLiteral("partie")) == 0)
        return QStringLiteral("0");
    return printouts::MaskaLiczby(q.currency(QStringLiteral("stanaktglob")), "0");
}

TRapListyEnv &RapListyEnv()
{
    static TRapListyEnv env;
    return env;
}

TRapListySource::TRapListySource(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

TRapListySource::~TRapListySource() = default;

bool TRapListySource::SetParams(void *record)
{
    // Only the pointer is kept, so the record must stay alive and unchanged until printing ends:
    // fields and blocks read it again.
    m_r = static_cast<const TParamRapListyAso *>(record);
    return true;
}

// Without a record no statement is run; the data object still exists, but TekstPola then returns
// empty texts.
void TRapListySource::Open()
{
    const TRapListyEnv &env = RapListyEnv();
    printouts::TSrodowiskoWydruku s{env.db, nullptr};
    m_dm = std::make_unique<TDMRapListy>(s.Baza());
    UkladPolWspolnych uklad;
    uklad.Operator = 10;
    uklad.MiejsceIData = 13;
    uklad.Forma = FormaMiejscaIDaty::SpacjaRMDCyfry;
    uklad.Uzytkownik = 70;
    m_pola = std::make_unique<PolaWspolne>(uklad, env.pola);
    if (m_r)
        m_dm->RunRaport(m_r->TypRaportu, m_r->Kolejnosc, m_r->Rezerwa, m_r->Wybor, m_r->Indeks);
}

void TRapListySource::Close()
{
    // TekstPola and Nastepny test m_dm, so after this they return an empty text and the end of the
    // block.
    m_dm.reset();
}

bool TRapListySource::SkipBlock(const TBlockToken &token)
{
    return Pomin(token.Number());
}

bool TRapListySource::NextBlockRecord(const TBlockToken &token)
{
    return Nastepny(token.Number());
}

// True leaves the block out. Types 2 and 4 share block 200; numbers not listed, such as the row
// block 101, are never skipped here.
bool TRapListySource::Pomin(int blok) const
{
    const int typ = m_r ? m_r->TypRaportu : 0;
    switch (blok) {
    case 100: return typ != 0;
    case 200: return typ != 2 && typ != 4;
    case 300: return typ != 1;
    case 400: return typ != 3;
    default: return false;
    }
}

bool TRapListySource::Nastepny(int blok)
{
    // True ends the block. Only block 101 moves the query on, so a block around it does not
    // consume rows.
    if (blok != 101 || !m_dm)
        return true;
    m_dm->Dalej();
    return !m_dm->Jest();
}

void TRapListySource::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

// Tells whether the row carries the article's main barcode. Only type 4 selects wiodacykodkresk,
// so the other types return before it is read. Needs a current row.
bool TRapListySource::wiodacy() const
{
    if (!m_r || m_r->TypRaportu != 4)
        return true;
    const db::SqlQuery *q = m_dm->sqRap();
    return q->text(QStringLiteral("akodkresk")) == q->text(QStringLiteral("wiodacykodkresk"));
}

QString TRapListySource::TekstPola(int nr)
{
    if (!m_dm || !m_r)
        return QString();
    if (const auto wspolne = m_pola->Pole(nr))
        return *wspolne;
    const int typ = m_r->TypRaportu;
    // The title is answered before the row test, so it prints for an empty list as well.
    if (nr == 15)
        return tytul(typ, m_r->Kolejnosc);
    if (!m_dm->Jest())
        return QString();
    const db::SqlQuery *q = m_dm->sqRap();
    // In type 4 the article's details appear only beside its main barcode: with codes A (main) and
    // B, row A shows name, index and stock, while row B shows "-" and its code.
    const bool w = wiodacy();
    switch (nr) {
    case 20:
        if (!w)
            return QStringLiteral("-");
        return typ == 1 ? QStringLiteral(" ") : q->text(QStringLiteral("poznazwa"));
    // Only the statements of types 0 and 1 select listanazwa.
    case 30: return typ <= 1 ? q->text(QStringLiteral("listanazwa")) : QStringLiteral(" ");
    case 40: return q->text(QStringLiteral("akodkresk"));
    case 50:
        if (!w)
            return QString();
        return q->text(typ == 1 ? QStringLiteral("listaindtow") : QStringLiteral("pozindtow"));
    // Type 1 has no id column, so the condition must be decided before the id is read. It also
    // avoids a stock query for the additional barcodes.
    case 60: return w && typ != 1 ? m_dm->sqGetIlosc(qint32(q->integer(QStringLiteral("id")))) : QString();
    default: return QString();
    }
}

void RegisterRapListy()
{
    static std::once_flag once;
    // The once flag limits registration to the first call.
    std::call_once(once, [] { RegisterPrintTemp(goods::kRaportListyAso, RapListyTemp); });
}

} // namespace vask::reports
