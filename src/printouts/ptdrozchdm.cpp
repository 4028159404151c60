/*
 * Reads the positions of one sales document into memory and answers what a printout asks about
 * each of them. OpenSql picks a statement by FWidokPozycji, finds the columns by name and turns
 * each row into a TPozycjaPTDR; PozNext and Poz then walk that list. Halls, receipt numbers and
 * note lines are fetched at the first question and kept until CloseSql, which OpenSql also calls.
 * FDokID and the view therefore have to be set before OpenSql, and changing FDokID without
 * reopening would mix two documents.
 */
#include "printouts/ptdrozchdm.h"

#include "db/sql/dberror.h"
#include "db/sql/pipeline.h"
#include "db/sql/rowstream.h"
#include "db/sql/sqlquery.h"
#include "db/sql/statementcache.h"
#include "sales/salestables.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace vask::printouts {

using db::SqlQuery;

namespace {

// The columns every view answers, by the names of kKolumny; %1 the price
// column, %2 the discount kind, %3 the discount, %4 the value.
const char *const kKolumnyPoz =
    "select p.id, coalesce(p.lp, 0) as lp, coalesce(p.poztransakcid, 0) as poztransakcid, "
    "coalesce(p.poztowid, 0) as poztowid, p.poztownazwa, coalesce(p.ilosc, 0) as ilosc, "
    "coalesce(p.vatwartproc, 0) as vatwartproc, coalesce(p.vatsymbol, 0) as vatsymbol, %1 as cenajed, "
    "coalesce(p.cenajednprzedrabatem, p.cenajed, 0) as cenajednprzedrabatem, %2 as rabatproc, %3 as rabatwartosc, "
    "coalesce(p.jedsprzedid, 0) as jedsprzedid, %4 as kwota, p.sww, coalesce(pt.typpoztow, 0) as typpoztow, "
    "pt.indtow, m.nazwa as jednsprzednazwa, pts.halanr, coalesce(p.nagltrid, 0) as nagltrid "
    "from %5 p left join poztow pt on pt.id = p.poztowid left join miary m on m.id = p.jedsprzedid "
    "left join %6 pts on pts.id = p.poztransakcid "
    "where p.nagldokrozchid = $1 order by p.id";

// The positions are read as the server's texts: a value through QVariant
// cost most of the read of a printout of thousands of lines.
QString tekst(const db::RowStream &r, int c)
{
    if (r.isNull(c))
        return QString();
    const std::string_view t = r.text(c);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

// A plain whole number at once; anything else (an integral numeric "12.00",
// no number at all) the way every read takes it.
qint64 liczba(const db::RowStream &r, int c)
{
    if (r.isNull(c))
        return 0;
    const std::string_view t = r.text(c);
    qint64 v = 0;
    const auto [koniec, blad] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Both tests are needed: "12.00" parses as 12 without an error but stops at the point, so it
    // goes on to integerValue. Empty or overflowing text fails the first test and takes the same
    // way.
    if (blad == std::errc() && koniec == t.data() + t.size())
        return v;
    return db::integerValue(QVariant(tekst(r, c)));
}

// The quantity goes through here and not through liczba, so its decimals survive.
Currency kwota(const db::RowStream &r, int c)
{
    return r.isNull(c) ? Currency() : db::currencyValue(QVariant(tekst(r, c)));
}

// The views' columns by name, in TPozycjaPTDR's order.
enum Kolumna {
    // The order is shared with kKolumny, since the value of each name is the index into that array
    // and into the positions found by polozenia. A new column goes in both lists at the same
    // place, before kIleKolumn, and into every statement of OpenSql.
    kId, kLp, kPozTransakcId, kPozTowId, kPozTowNazwa, kIlosc, kVatWartProc, kVatSymbol, kCenaJed,
    kCenaPrzedRabatem, kRabatProc, kRabatWartosc, kJedSprzedId, kKwota, kSww, kTypPozTow, kIndTow,
    kJednSprzedNazwa, kHalaNr, kNaglTrId, kIleKolumn
};
// Too many names here would not compile, but one too few compiles and leaves a null pointer at the
// end.
const char *const kKolumny[kIleKolumn] = {
    "id", "lp", "poztransakcid", "poztowid", "poztownazwa", "ilosc", "vatwartproc", "vatsymbol", "cenajed",
    "cenajednprzedrabatem", "rabatproc", "rabatwartosc", "jedsprzedid", "kwota", "sww", "typpoztow", "indtow",
    "jednsprzednazwa", "halanr", "nagltrid"};

// Where each column stands in the read, found once by its name.
std::array<int, kIleKolumn> polozenia(const db::RowStream &q)
{
    // The search runs once per read, before the first row, so the rows themselves are read by
    // number. The order of columns in a statement is thus free, only their names matter.
    std::array<int, kIleKolumn> k{};
    for (int i = 0; i < kIleKolumn; ++i) {
        int c = 0;
        while (c < q.columnCount() && q.columnName(c) != kKolumny[i])
            ++c;
        // A statement lacking a column stops the read with the column's name, before any position
        // is added.
        if (c == q.columnCount())
            throw db::DbException(
                db::DbError{QString(), QStringLiteral("Brak kolumny %1 pozycji dokumentu").arg(QLatin1String(kKolumny[i]))});
        k[size_t(i)] = c;
    }
    return k;
}

TPozycjaPTDR wiersz(const db::RowStream &q, const std::array<int, kIleKolumn> &k)
{
    // Each value is fetched by its enum name, through k to the real column. Prices and values are
    // whole numbers, only the quantity is a Currency.
    const auto n = [&](Kolumna c) { return liczba(q, k[c]); };
    const auto t = [&](Kolumna c) { return tekst(q, k[c]); };
    TPozycjaPTDR p;
    p.ID = qint32(n(kId));
    p.Lp = qint32(n(kLp));
    p.PozTransakcID = qint32(n(kPozTransakcId));
    p.PozTowID = qint32(n(kPozTowId));
    p.PozTowNazwa = t(kPozTowNazwa);
    p.Ilosc = kwota(q, k[kIlosc]);
    p.VatWartProc = qint32(n(kVatWartProc));
    p.VatSymbol = qint32(n(kVatSymbol));
    p.CenaJed = n(kCenaJed);
    p.CenaJednPrzedRabatem = n(kCenaPrzedRabatem);
    p.RabatProc = qint32(n(kRabatProc));
    p.RabatWartosc = n(kRabatWartosc);
    p.JedSprzedID = qint32(n(kJedSprzedId));
    p.Kwota = n(kKwota);
    p.SWW = t(kSww);
    p.TypPozTow = qint32(n(kTypPozTow));
    p.IndTow = t(kIndTow);
    p.JednSprzedNazwa = t(kJednSprzedNazwa);
    p.HalaNR = t(kHalaNr);
    p.NaglTrID = qint32(n(kNaglTrId));
    return p;
}

// An empty item needs no quotes by this test, so CommaText of "a", "" and "b" gives a,,b.
bool trzebaCytowac(const QString &s)
{
    for (QChar c : s)
        if (c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('"') || c.unicode() < 32)
            return true;
    return false;
}

} // namespace

// Joins the items with commas, putting an item in quotes when it holds a space, comma, quote or
// control character, and doubling the quotes inside. The items PZ 1/07 and PZ2 give "PZ 1/07",PZ2
// and an empty list gives an empty text.
QString CommaText(const QStringList &items)
{
    // Written into one text: every position of a printout asks for it.
    if (items.size() == 1 && !trzebaCytowac(items.front()))
        return items.front();
    QString out;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        const QString &item = items.at(i);
        if (!trzebaCytowac(item)) {
            out += item;
            continue;
        }
        out += QLatin1Char('"');
        for (const QChar c : item) {
            if (c == QLatin1Char('"'))
                out += QLatin1Char('"');
            out += c;
        }
        out += QLatin1Char('"');
    }
    return out;
}

// Nothing is read here. The owner only chooses, through SalesTables, which set of tables the
// statements name.
TdmPTDR::TdmPTDR(const QSqlDatabase &session, qint16 wlasciciel) : m_db(session), m_wlasciciel(wlasciciel) {}

db::StatementCache &TdmPTDR::statements() const
{
    // Asked by every print: kept prepared on the connection, one round trip
    // instead of three.
    return db::connectionStatements(m_db, QStringLiteral("printouts.ptdrozch"));
}

// A table name cannot be a bound parameter, so it is put into the statement's text, while document
// numbers are always bound.
QString TdmPTDR::tabelaPoz() const
{
    return sales::SalesTables(m_wlasciciel).PozDokRozch;
}

QString TdmPTDR::tabelaLinii() const
{
    return sales::SalesTables(m_wlasciciel).PozTrSprz;
}

void TdmPTDR::OpenSql()
{
    // Reopening starts from an empty list; without this the new rows would be added behind the old
    // ones and the lookups would still answer for the previous document.
    CloseSql();
    const QString sql = [&] {
        switch (FWidokPozycji) {
        // Discounts are answered as 0 because the price shown is the one before them; cenajed
        // stands in where no such price is stored. With a quantity of 1250 and a price of 640 the
        // value is 1250 * 640 / 100 = 8000 for typpoztow 1, and 800000 for other types or when no
        // poztow row matches.
        case ptdrWidWszystkiePozBezRab:
            // Priced before discount, the value worked out again from that price.
            return QString::fromLatin1(kKolumnyPoz)
                .arg(QStringLiteral("coalesce(p.cenajednprzedrabatem, p.cenajed, 0)"), QStringLiteral("0"),
                     QStringLiteral("0"),
                     QStringLiteral("round(coalesce(p.ilosc, 0) * coalesce(p.cenajednprzedrabatem, p.cenajed, 0) "
                                    "/ case when pt.typpoztow = 1 then 100 else 1 end)"),
                     tabelaPoz(), tabelaLinii());
        // The positions are summed into one line for each pair of VAT symbol and rate: values 500
        // and 700 at one rate print as 1 x 1200. The discount is worked out from the prices, so 2
        // pieces lowered from 1000 to 900 add 200. These lines have 0 as id and poztransakcid, so
        // the lookups by position cannot tell them apart.
        case ptdrWidKonsumpcja:
            return QStringLiteral(
                       "select 0 as id, row_number() over (order by x.vatsymbol) as lp, 0 as poztransakcid, "
                       "0 as poztowid, 'Konsumpcja' as poztownazwa, 1 as ilosc, x.vatwartproc, x.vatsymbol, "
                       "x.kwota as cenajed, x.kwota as cenajednprzedrabatem, 0 as rabatproc, x.rabat as rabatwartosc, "
                       "0 as jedsprzedid, x.kwota, null as sww, 2 as typpoztow, null as indtow, "
                       "'szt' as jednsprzednazwa, null as halanr, 0 as nagltrid "
                       "from (select coalesce(p.vatsymbol, 0) vatsymbol, coalesce(p.vatwartproc, 0) vatwartproc, "
                       "sum(coalesce(p.kwota, 0)) kwota, "
                       "sum(round(coalesce(p.ilosc, 0) * (coalesce(p.cenajednprzedrabatem, p.cenajed, 0) "
                       "- coalesce(p.cenajed, 0)) / case when pt.typpoztow = 1 then 100 else 1 end)) rabat "
                       "from %1 p left join poztow pt on pt.id = p.poztowid where p.nagldokrozchid = $1 "
                       "group by 1, 2) x order by x.vatsymbol")
                .arg(tabelaPoz());
        // The plain view leaves the switch and uses the statement below it. With no default
        // branch, a compiler can warn when a new view is not handled here.
        case ptdrWidWszystkiePoz: break;
        }
        return QString::fromLatin1(kKolumnyPoz)
            .arg(QStringLiteral("coalesce(p.cenajed, 0)"), QStringLiteral("coalesce(p.rabatproc, 0)"),
                 QStringLiteral("coalesce(p.rabatwartosc, 0)"), QStringLiteral("coalesce(p.kwota, 0)"), tabelaPoz(),
                 tabelaLinii());
    }();
    db::RowStream q(m_db, sql, {FDokID});
    const auto k = polozenia(q);
    while (q.next())
        m_pozycje.append(wiersz(q, k));
    m_biezaca = 0;
}

// Resetting the optionals marks the lookups as not read yet, which differs from an empty hash:
// that one means read, with nothing found. Clearing m_pzDokumentu lets the next document load its
// receipts in one go again.
void TdmPTDR::CloseSql()
{
    m_pozycje.clear();
    m_biezaca = 0;
    m_haleFV.reset();
    m_dystrWaz.reset();
    m_fvz.reset();
    m_pz.clear();
    m_pzDokumentu = false;
}

void TdmPTDR::PozNext()
{
    // The index may reach size(), one past the last position, and goes no further however often
    // this is called.
    if (m_biezaca < m_pozycje.size())
        ++m_biezaca;
}

const TPozycjaPTDR &TdmPTDR::Poz() const
{
    static const TPozycjaPTDR pusta;
    // Past the end the last position stays current, as a cursor does.
    if (m_pozycje.isEmpty())
        return pusta;
    // With three positions and the index at 3, this returns the third. The reference points into
    // the list, so it must not be kept across OpenSql or CloseSql.
    return m_pozycje.at(std::min(m_biezaca, m_pozycje.size() - 1));
}

// The first position by id that has a transaction header decides for the whole document; without
// one the answer is false. It needs only FDokID, not the loaded positions, so it can be asked
// before the view is chosen and opened.
bool TdmPTDR::CzyDrukKonsumpcja()
{
    SqlQuery &q = statements().query(m_db, QStringLiteral("select coalesce(ntr.barkonsumpcja, 0) from %1 p join %2 ntr "
                                                          "on ntr.nagltrid = p.nagltrid where p.nagldokrozchid = :id "
                                                          "order by p.id limit 1")
                                               .arg(tabelaPoz(), sales::SalesTables(m_wlasciciel).NaglTr));
    q.bind(QStringLiteral(":id"), FDokID);
    q.run();
    return q.next() && q.integer(0) == 1;
}

QString TdmPTDR::GetHalaNR()
{
    const TPozycjaPTDR &p = Poz();
    // The position's own hall comes first; the links are searched only when it is empty and the
    // cursor still stands on a position.
    if (!p.HalaNR.isEmpty() || PozEOF())
        return p.HalaNR;
    // A database error here gives an empty hall and does not stop the print. The hash is created
    // before the query runs, so a failed read is not repeated for this document.
    try {
        if (!m_haleFV) {
            // The hall of the receipt position each invoice position was made
            // from (9: the positions' code in the links).
            m_haleFV.emplace();
            SqlQuery &q = statements().query(
                m_db, QStringLiteral("select pdr.id, parpts.halanr from %1 pdr "
                                     "join refdok r on r.id_rec = pdr.id and r.id_typdotyczy = 9 and r.id_typ = 9 "
                                     "join %1 parpdr on parpdr.id = r.id_recdotyczy "
                                     "join %2 parpts on parpts.id = parpdr.poztransakcid "
                                     "where pdr.nagldokrozchid = :id order by r.id_refdok")
                          .arg(tabelaPoz(), tabelaLinii()));
            q.bind(QStringLiteral(":id"), FDokID);
            q.run();
            // The rows come ordered by link, so when a position has several links the hall of the
            // earliest one is kept.
            while (q.next())
                if (!m_haleFV->contains(qint32(q.integer(0))))
                    m_haleFV->insert(qint32(q.integer(0)), q.text(1));
        }
        return m_haleFV->value(p.ID);
    } catch (const db::DbException &) {
        return QString();
    }
}

// 'warunek' has to use the aliases of this statement and may end with its own order by. The output
// names pozid and linkid matter: after a union all the server can sort only by the columns of the
// result. The joins are inner, so a position without a receipt gives no row.
QString TdmPTDR::sqlPz(const QString &warunek, const QString &zrodlo) const
{
    // The lot links of the line a position was sold on, to the receipts;
    // 'zrodlo' joins the positions (pdr) to what picks them.
    return QStringLiteral("select pdr.id as pozid, ndp.nrdok, ptrmag.id as linkid from %1 "
                          "join %2 ptr on ptr.id = pdr.poztransakcid "
                          "join %3 ptrmag on ptrmag.poztrid = ptr.id "
                          "join pozmag pmag on pmag.id = ptrmag.pozmagid "
                          "join pozdokprzych pdp on pdp.id = pmag.pozdokprzychid "
                          "join nagldokprzych ndp on ndp.id = pdp.nagldokprzychid "
                          "where %4")
        .arg(zrodlo.isEmpty() ? tabelaPoz() + QStringLiteral(" pdr") : zrodlo, tabelaLinii(),
             sales::SalesTables(m_wlasciciel).PozTrPozMag, warunek);
}

void TdmPTDR::dodajPz(qint32 pozID, const QString &nr)
{
    QStringList &numery = m_pz[pozID];
    // One receipt drawn on through several lots is named once.
    if (!numery.contains(nr))
        numery << nr;
}

void TdmPTDR::wczytajPz(const QList<qint32> &ids)
{
    if (ids.isEmpty())
        return;
    // An empty entry is made for each id first, so one without receipts counts as asked and is not
    // queried again.
    for (qint32 id : ids)
        m_pz.insert(id, {});
    SqlQuery q(m_db, sqlPz(QStringLiteral("pdr.id = any(:ids::integer[]) order by pdr.id, ptrmag.id")));
    q.bindArray(QStringLiteral(":ids"), ids);
    q.run();
    while (q.next())
        dodajPz(qint32(q.integer(QStringLiteral("pozid"))), q.text(QStringLiteral("nrdok")));
}

// Loads the receipts of all positions, and the note lines if they are not known yet, in one
// pipeline. It expects at least one position: otherwise neither part would be chosen and the
// statement would hold nothing but its order by.
void TdmPTDR::wczytajPzDokumentu()
{
    const bool fvz = !m_fvz;
    const QVariantList parametry{FDokID, sales::SalesTables(m_wlasciciel).NaglDokTableCode};
    db::Pipeline p(m_db);
    if (fvz)
        p.add(sqlFVZ(QStringLiteral("$1"), QStringLiteral("$2")), parametry);
    // The document's own lines, then the lines of the notes it was made of
    // (all of them: the matching ones are among them); each part only when a
    // position needs it, the server would join every table for nothing.
    bool wlasne = false, zNot = false;
    // Each position raises one of the two flags: 'wlasne' when it has its own transaction line,
    // 'zNot' when it has to go through the delivery notes.
    for (const TPozycjaPTDR &poz : std::as_const(m_pozycje))
        (poz.PozTransakcID != 0 ? wlasne : zNot) = true;
    QStringList czesci;
    if (wlasne)
        czesci << sqlPz(QStringLiteral("pdr.nagldokrozchid = $1 and coalesce(pdr.poztransakcid, 0) <> 0"));
    if (zNot)
        czesci << sqlPz(QStringLiteral("ref.id_rec = $1 and ref.id_typ = $2 and ref.id_typdotyczy = $2"),
                        QStringLiteral("refdok ref join %1 pdr on pdr.nagldokrozchid = ref.id_recdotyczy")
                            .arg(tabelaPoz()));
    // The own lines' part alone has no $2, whose type the server could not tell.
    p.add(czesci.join(QStringLiteral(" union all ")) + QStringLiteral(" order by pozid, linkid"),
          zNot ? parametry : QVariantList{FDokID});
    if (!p.run())
        throw db::DbException(p.error());
    // All results are checked before anything is stored, so an error leaves m_pz and m_fvz as they
    // were.
    for (const db::Pipeline::Result &r : p.results())
        if (!r.ok)
            throw db::DbException(r.error);
    // The note lines were added to the pipeline first and the receipts last, hence front here and
    // back below. If the note lines were already known, the receipts are the only result.
    if (fvz)
        dodajFVZ(p.results().front().rows);
    // Every position asked for has its entry, found or not.
    for (const TPozycjaPTDR &poz : std::as_const(m_pozycje)) {
        // All the empty entries must be in place before the rows are added, as insert replaces an
        // entry and would wipe numbers already collected. A position without its own line is
        // entered under the ids of its note lines, not under its own.
        if (poz.PozTransakcID != 0)
            m_pz.insert(poz.ID, {});
        else
            for (qint32 id : m_fvz->value(poz.ID))
                m_pz.insert(id, {});
    }
    for (const std::vector<QVariant> &w : p.results().back().rows)
        dodajPz(qint32(db::integerValue(w.at(0))), w.at(1).toString());
}

QString TdmPTDR::GetNrPz(qint32 pozID)
{
    if (!m_pzDokumentu && !m_pozycje.isEmpty()) {
        // Set before the load, so if that throws, later calls ask for single positions and do not
        // repeat the whole load.
        m_pzDokumentu = true;
        wczytajPzDokumentu();
    }
    // Reached for ids the document's load did not cover, such as a line of another document.
    if (!m_pz.contains(pozID))
        wczytajPz({pozID});
    return CommaText(m_pz.value(pozID));
}

// Takes the id of the transaction line, not of the position. The answer looks like " (D3W2)", with
// a leading space so that it can follow a name directly; it is empty when tankarch has no row. The
// row with the lowest id wins in both queries.
QString TdmPTDR::GetDystrWazNr(qint32 pozTrSprzID)
{
    if (!m_dystrWaz) {
        m_dystrWaz.emplace();
        SqlQuery q(m_db, QStringLiteral("select t.poztrsprzid, t.nrdystr, t.wazid from tankarch t "
                                        "where t.poztrsprzid in (select p.poztransakcid from %1 p "
                                        "where p.nagldokrozchid = :id and coalesce(p.poztransakcid, 0) <> 0) "
                                        "order by t.id")
                             .arg(tabelaPoz()));
        q.bind(QStringLiteral(":id"), FDokID);
        q.run();
        while (q.next())
            if (!m_dystrWaz->contains(qint32(q.integer(0))))
                m_dystrWaz->insert(qint32(q.integer(0)), QStringLiteral(" (D%1W%2)").arg(q.integer(1)).arg(q.integer(2)));
    }
    const auto it = m_dystrWaz->constFind(pozTrSprzID);
    if (it != m_dystrWaz->constEnd())
        return *it;
    if (pozTrSprzID == 0)
        return QString();
    // A line of another document: asked on its own.
    SqlQuery q(m_db, QStringLiteral("select nrdystr, wazid from tankarch where poztrsprzid = :id order by id limit 1"));
    q.bind(QStringLiteral(":id"), pozTrSprzID);
    q.run();
    return q.next() ? QStringLiteral(" (D%1W%2)").arg(q.integer(0)).arg(q.integer(1)) : QString();
}

// 'dok' and 'kod' are placeholder texts, not values, because the pipeline writes $1 where SqlQuery
// writes :id. A note line matches by product and unit price, so the same product at 640 and at 650
// stays apart, and two invoice lines with equal product and price both get the same note lines.
// The "C" collation keeps the order of notes independent of the database's locale.
QString TdmPTDR::sqlFVZ(const QString &dok, const QString &kod) const
{
    // Only links between sales-document headers (the set's code, 18 or 44):
    // a receipt link names a transaction number, which is no header's ID.
    return QStringLiteral("select pdr_fv.id, pdr2.id from %1 pdr_fv "
                          "join refdok ref on ref.id_rec = pdr_fv.nagldokrozchid and ref.id_typ = %4 "
                          "and ref.id_typdotyczy = %4 "
                          "join %2 ndr2 on ndr2.id = ref.id_recdotyczy "
                          "join %1 pdr2 on pdr2.nagldokrozchid = ndr2.id "
                          "and pdr2.poztowid = pdr_fv.poztowid and pdr2.cenajed = pdr_fv.cenajed "
                          "where pdr_fv.nagldokrozchid = %3 "
                          "order by pdr_fv.id, ndr2.nrdok collate \"C\", pdr2.id")
        .arg(tabelaPoz(), sales::SalesTables(m_wlasciciel).NaglDokRozch, dok, kod);
}

void TdmPTDR::dodajFVZ(const std::vector<std::vector<QVariant>> &wiersze)
{
    // Created even when there are no rows, so that a document without notes is not queried again.
    m_fvz.emplace();
    for (const std::vector<QVariant> &w : wiersze)
        (*m_fvz)[qint32(db::integerValue(w.at(0)))] << qint32(db::integerValue(w.at(1)));
}

// The same query on its own, for when the note lines are wanted without the document's receipts.
void TdmPTDR::wczytajFVZ()
{
    m_fvz.emplace();
    SqlQuery q(m_db, sqlFVZ(QStringLiteral(":id"), QStringLiteral(":t")));
    q.bind(QStringLiteral(":id"), FDokID).bind(QStringLiteral(":t"), sales::SalesTables(m_wlasciciel).NaglDokTableCode);
    q.run();
    while (q.next())
        (*m_fvz)[qint32(q.integer(0))] << qint32(q.integer(1));
}

QList<qint32> TdmPTDR::PozycjeFVZ(qint32 pozID)
{
    if (!m_fvz)
        wczytajFVZ();
    return m_fvz->value(pozID);
}

QString TdmPTDR::GetNrPzFVZ(qint32 pozID)
{
    // The note lines and their receipts in the one round trip of the
    // document's receipts.
    if (!m_pzDokumentu && !m_pozycje.isEmpty()) {
        m_pzDokumentu = true;
        wczytajPzDokumentu();
    }
    // Still needed when no positions are loaded, or when the common load failed earlier.
    if (!m_fvz)
        wczytajFVZ();
    QString s;
    const auto linie = m_fvz->constFind(pozID);
    if (linie == m_fvz->constEnd())
        return s;
    // GetNrPz may add to m_pz while this runs but no longer rebuilds m_fvz, so the iterator stays
    // valid.
    for (qint32 id : *linie) {
        const QString nr = GetNrPz(id);
        if (nr.isEmpty())
            continue;
        // Note lines are parted by a comma and a space, receipts within one line by a bare comma:
        // PZ1 and PZ2 on one line and PZ3 on the next give "PZ1,PZ2, PZ3". A receipt behind two
        // note lines is named for each.
        if (!s.isEmpty())
            s += QStringLiteral(", ");
        s += nr;
    }
    return s;
}

} // namespace vask::printouts
