/*
 * Lists archived fuellings row by row for a template printout and fills the picker lists for its
 * filters. RegisterRapTankowania enters RapTankowaniaTemp, which builds the source, the image and
 * the tokens. The source is a TZrodloWierszy over TdmRapTankowania: Otworz runs the query, each
 * Nastepny fills one row, and Pole turns that row into field texts. SQL and Otworz test the same
 * filters, so the two must change together.
 */
#include "reports/cash/raptankowania.h"

#include "reports/stock/bilmagdok.h"
#include "reports/stock/zrodlowierszy.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "reports/common/polawspolne.h"

#include <mutex>
#include <optional>

namespace vask::reports {

namespace {

// Fields 10, 20 and 30 are set up here; in Pole those numbers would fall to the blank default.
UkladPolWspolnych ukladRapTankowania()
{
    UkladPolWspolnych uklad;
    uklad.Operator = 10;
    uklad.Okres = {{20, MomentOkresu::Poczatek, QStringLiteral("DD.MM.YYYY HH:NN")},
                   {30, MomentOkresu::Koniec, QStringLiteral("DD.MM.YYYY HH:NN")}};
    return uklad;
}

QString litry(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.00")); }

class TRapTankowaniaSource : public TZrodloWierszy<TPSRapTankowania, TdmRapTankowania, TWierszRapTankowania>
{
public:
    TRapTankowaniaSource(quint16 id, TTemplatePrinter *printer)
        : TZrodloWierszy(id, printer, 1, ukladRapTankowania())
    {
    }

private:
    void Zeruj() override { m_suma = {}; }
    void Dodaj() override { m_suma += m_w.Ilosc; }
    // Looks the fuel's name up once, so printing field 50 runs no query.
    void Przygotuj(const QSqlDatabase &db) override { m_filtr = TdmRapTankowania::Filtr(db, m_p.PaliwoID); }

    QString Pole(int n) override
    {
        // Past the rows (none at all: the one blank line) only the quantity, as 0.
        if (!m_jest && ((n >= 100 && n <= 140) || n == 160))
            return QStringLiteral(" ");
        switch (n) {
        case 50: return m_filtr;
        // Reading this field advances the counter, so the numbering is right only when the
        // template asks for it once per row.
        case 100: return QString::number(++m_lp);
        case 110: return m_w.Data.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
        case 120: return QString::number(m_w.NrDystr);
        case 130: return QString::number(m_w.WazId);
        case 140: return m_w.Paliwo;
        case 150: return litry(m_jest ? m_w.Ilosc : Currency());
        case 160: return m_w.Reczne ? QStringLiteral("R") : QStringLiteral(" ");
        case 250: return litry(m_suma);
        default: return QStringLiteral(" ");
        }
    }

    Currency m_suma;
    QString m_filtr;
};

// The tokens take the source, so it is created first; the caller receives all three objects.
quint16 RapTankowaniaTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                          TTemplateTokens *&tokens)
{
    s = new TRapTankowaniaSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("RapTankowania.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("RapTankowania.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

// Puts a fixed entry with id 0 before the rows, the value the report's filters take as no
// restriction. The statement must return columns named id and nazwa.
QList<QPair<int, QString>> lista(const QSqlDatabase &db, const QString &pierwszy, const QString &sql,
                                 std::optional<int> param = std::nullopt)
{
    QList<QPair<int, QString>> out{{0, pierwszy}};
    db::SqlQuery q(db, sql);
    // Bound only when given, as the other statements have no :id.
    if (param)
        q.bind(QStringLiteral(":id"), *param);
    q.run();
    while (q.next())
        out.append({int(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa"))});
    return out;
}

} // namespace

TdmRapTankowania::TdmRapTankowania(QSqlDatabase db) : m_db(std::move(db)) {}

// Defined here, where SqlQuery is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
TdmRapTankowania::~TdmRapTankowania() = default;

// Adds a condition only for a filter other than 0: WazID 3 alone gives the two date bounds and
// :WazID. The left join keeps fuellings whose fuel has no row in poztow, with an empty name.
QString TdmRapTankowania::SQL(const TPSRapTankowania &p)
{
    QString sql = QStringLiteral("select t.datakoniec as data, coalesce(t.nrdystr, 0) as nrdystr,"
                                 " coalesce(t.wazid, 0) as wazid, coalesce(t.ilosc, 0) as ilosc,"
                                 " coalesce(pt.nazwa, '') as nazwa, coalesce(t.reczne, 0) as reczne"
                                 " from tankarch t left join poztow pt on pt.id = t.paliwoid"
                                 " where t.datakoniec >= :DataOd and t.datakoniec <= :DataDo");
    if (p.DispenserID != 0)
        sql += QStringLiteral(" and t.iddystr = :DispenserID");
    if (p.WazID != 0)
        sql += QStringLiteral(" and t.wazid = :WazID");
    if (p.PaliwoID != 0)
        sql += QStringLiteral(" and t.paliwoid = :PaliwoID");
    // The same fuellings print in the same order each time.
    return sql + QStringLiteral(" order by t.datakoniec, t.id");
}

void TdmRapTankowania::Otworz(const TPSRapTankowania &p)
{
    m_q = std::make_unique<db::SqlQuery>(m_db, SQL(p));
    // Set before run, since Qt applies it when the query executes; the rows are read once, from
    // first to last.
    m_q->raw().setForwardOnly(true);
    m_q->bind(QStringLiteral(":DataOd"), p.DataOd).bind(QStringLiteral(":DataDo"), p.DataDo);
    if (p.DispenserID != 0)
        m_q->bind(QStringLiteral(":DispenserID"), p.DispenserID);
    if (p.WazID != 0)
        m_q->bind(QStringLiteral(":WazID"), p.WazID);
    if (p.PaliwoID != 0)
        m_q->bind(QStringLiteral(":PaliwoID"), p.PaliwoID);
    m_q->run();
}

// False before Otworz and after the last row, and w is then left as it was.
bool TdmRapTankowania::Nastepny(TWierszRapTankowania &w)
{
    if (!m_q || !m_q->next())
        return false;
    w.Data = m_q->dateTime(QStringLiteral("data"));
    w.NrDystr = int(m_q->integer(QStringLiteral("nrdystr")));
    w.WazId = int(m_q->integer(QStringLiteral("wazid")));
    w.Ilosc = m_q->currency(QStringLiteral("ilosc"));
    w.Paliwo = m_q->text(QStringLiteral("nazwa"));
    w.Reczne = m_q->integer(QStringLiteral("reczne")) != 0;
    return true;
}

// Sorted by the number and not by its text, so 10 comes after 9; a dispenser without a number
// shows 0.
QList<QPair<int, QString>> TdmRapTankowania::Dystrybutory(const QSqlDatabase &db)
{
    return lista(db, QStringLiteral("wszystkie"),
                 QStringLiteral("select id, coalesce(userdispid, 0)::text as nazwa from dispdesc order by userdispid, id"));
}

// A hose listed in several rows of polzbdisp appears once. The dispenser id is compared as given,
// with no special case for 0.
QList<QPair<int, QString>> TdmRapTankowania::Weze(const QSqlDatabase &db, int dispenserID)
{
    return lista(db, QStringLiteral("wszystkie"),
                 QStringLiteral("select distinct idwaz as id, idwaz::text as nazwa from polzbdisp"
                                " where iddisp = :id and idwaz is not null order by idwaz"),
                 dispenserID);
}

QList<QPair<int, QString>> TdmRapTankowania::Paliwa(const QSqlDatabase &db)
{
    return lista(db, QStringLiteral("WSZYSTKIE PALIWA"),
                 QStringLiteral("select id, coalesce(nazwaskr, '') || '   ' || coalesce(nazwa, '') as nazwa from poztow"
                                " where typpoztow = 1 and aktywny = 1 order by id"));
}

// An id with no row leaves just the label.
QString TdmRapTankowania::Filtr(const QSqlDatabase &db, int paliwoID)
{
    if (paliwoID == 0)
        return QStringLiteral("Filtr: WSZYSTKIE PALIWA");
    db::SqlQuery q(db, QStringLiteral("select nazwa from poztow where id = :id"));
    q.bind(QStringLiteral(":id"), paliwoID).run();
    return QStringLiteral("Filtr: ") + (q.next() ? q.text(QStringLiteral("nazwa")) : QString());
}

// call_once lets repeated or concurrent calls register the printout only once.
void RegisterRapTankowania()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kRapTankowania, RapTankowaniaTemp); });
}

} // namespace vask::reports
