/*
 * Keeps the list of shelf labels to print and turns it into report rows. Items enter the
 * printlabels table one by one, by bar code, in bulk or from a file; Rekordy then expands each row
 * into one record per copy, and WierszeRaportu places these records side by side in the columns of
 * the sheet. PolaRaportu names the fields in the order in which WierszeRaportu writes the values,
 * so the two must change together. A successful print ends in PoWydruku, which remembers the
 * quantities and empties the list, while a preview leaves it alone.
 */
#include "goods/dmprintlabel.h"

#include "core/log/debugut.h"
#include "core/ui/numericeditlogic.h"
#include "db/records/odapoztow.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "print/report/reportlayout.h"
#include "print/report/vxlreport.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QSqlRecord>
#include <QTextStream>

// Stands outside the namespace because Q_INIT_RESOURCE declares an external function and cannot be
// used inside one.
static void initLabelLayouts()
{
    Q_INIT_RESOURCE(label_layouts);
}

namespace vask::goods {

namespace {

// A known type without a unit gives a single space, an unknown one an empty string. Rekordy relies
// on this difference to choose the price it works from.
QString dodInfo(qint64 typ)
{
    switch (typ) {
    case 0: return QStringLiteral(" ");
    case 1: return QStringLiteral(" / l");
    case 2: return QStringLiteral(" / kg");
    case 3: return QStringLiteral(" / szt.w opak.");
    case 4: return QStringLiteral(" / m");
    case 5: return QStringLiteral(" / m2");
    case 6: return QStringLiteral(" / m3");
    case 7: return QStringLiteral(" / 100gr");
    default: return QString();
    }
}

// Price for one unit of the package content, from a price in hundredths. A content of 0 or 1
// leaves the price as it is, which also avoids a division by zero. For example 450 with a content
// of 0.75 is 4.50 / 0.75 = 6.00.
Currency naJednostke(qint32 cena, Currency wOpak)
{
    const Currency c = Currency::fromHundredths(cena);
    if (wOpak == Currency() || wOpak == Currency::fromInt(1))
        return c;
    return c.dividedBy(wOpak, 2);
}

// The format's price cell: width in millimetres and the font sizes it may
// take, largest first.
struct TCenaKomorki
{
    double szerokosc;
    QList<int> rozmiary;
};

// The sizes must run from large to small, since WierszeRaportu takes the first that fits and falls
// back on the last. They must also lie within 4 to 24, the only sizes that have a price field in
// the report.
TCenaKomorki cenaKomorki(TdmPrintLabel::Format f, TdmPrintLabel::Typ t)
{
    const bool uproszczony = t != TdmPrintLabel::Rozszerzony;
    switch (f) {
    case TdmPrintLabel::F52x36:
        return uproszczony ? TCenaKomorki{48, {24, 16, 8}} : TCenaKomorki{48, {20, 16, 12, 8}};
    case TdmPrintLabel::F8x25:
        return {40, {20, 19, 18, 17, 16, 15, 14, 13, 12}};
    default:
        return {44, {24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14}};
    }
}

// The width of a text in millimetres at a size in points.
double szerokoscMm(const QString &text, int punkty)
{
    // The one-pixel image only serves as a device of about 72 dots per inch, so that a point
    // equals a pixel and the result does not depend on the screen. An advance of 136 is then 136 *
    // 25.4 / 72, or about 47.98 mm, which just fits a cell of 48 mm.
    QImage urzadzenie(1, 1, QImage::Format_ARGB32);
    urzadzenie.setDotsPerMeterX(qRound(72 / 0.0254));
    urzadzenie.setDotsPerMeterY(qRound(72 / 0.0254));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(punkty);
    font.setBold(true);
    return QFontMetricsF(font, &urzadzenie).horizontalAdvance(text) * 25.4 / 72;
}

// The order is binding: WierszeRaportu writes its values by position, not by name. A field added
// here needs its value at the same place there.
const QStringList kPolaEtykiety{QStringLiteral("ID"),         QStringLiteral("PozTowName"), QStringLiteral("NazwaDluga"),
                                QStringLiteral("wynik"),      QStringLiteral("dodinfo"),    QStringLiteral("Dzial"),
                                QStringLiteral("Grupa"),      QStringLiteral("KodWiodacy"), QStringLiteral("IndTow"),
                                QStringLiteral("INDTOKAVIR"), QStringLiteral("price30days"), QStringLiteral("regularprice"),
                                // The printed lines, so an unfilled label of a row prints nothing.
                                QStringLiteral("WynikTxt"), QStringLiteral("DzialTxt"), QStringLiteral("KodTxt"),
                                QStringLiteral("RegularnaTxt"), QStringLiteral("Cena30Txt")};

} // namespace

TdmPrintLabel::TdmPrintLabel(QSqlDatabase session, qint32 UserID, qint32 WorkstationID, const Clock *clock)
    : m_db(std::move(session)), m_userID(UserID), m_workstationID(WorkstationID), m_clock(clock)
{
}

QString TdmPrintLabel::TekstZakresKopii()
{
    return QStringLiteral("Wprowadź liczbę z zakresu \"1 - 999\"");
}

// Leaves the results in Price30Days and RegularPrice, where zapiszWiersz picks them up. Both are
// reset first, so a failed query cannot leave the prices of the item handled before; Rekordy
// replaces a stored 0 with the item's own price.
void TdmPrintLabel::ObliczCeny(qint32 PozTowID, const QDate &EndDate)
{
    Price30Days = 0;
    RegularPrice = 0;
    // Takes the lowest unit price and the price of the position with the highest ID, from
    // documents with an empty nip. Positions linked to a prize, an award or a discount coupon are
    // left out, as their prices would distort both values.
    db::SqlQuery q(m_db, QStringLiteral(
        "select min(p.cenajed) as najnizsza, (array_agg(p.cenajed order by p.id desc))[1] as ostatnia from pozdokrozch p "
        "join nagltr n on n.nagltrid = p.nagltrid where p.poztowid = :id and coalesce(n.nip, '') = '' "
        "and n.datafisk >= :od and n.datafisk < :do "
        "and not exists (select 1 from prizepozdokrozch z where z.pozdokrozchid = p.id) "
        "and not exists (select 1 from awardpozdokrozch a where a.pozdokrozchid = p.id) "
        "and not exists (select 1 from kuponyrabatowepozdokrozch k where k.pozdokrozchid = p.id)"));
    // The range is half open: the upper bound is midnight after EndDate, so sales at any hour of
    // EndDate itself still count.
    q.bind(QStringLiteral(":id"), PozTowID)
        .bind(QStringLiteral(":od"), QDateTime(EndDate.addDays(-70), QTime(0, 0)))
        .bind(QStringLiteral(":do"), QDateTime(EndDate.addDays(1), QTime(0, 0)));
    // A failure is only logged, and the item can still be added with both prices at 0.
    if (!db::execTolerated(m_db, q)) {
        WriteLogDays(QStringLiteral("Etykiety.log"), q.error().message, 30);
        return;
    }
    if (q.next()) {
        Price30Days = qint32(q.integer(QStringLiteral("najnizsza")));
        RegularPrice = qint32(q.integer(QStringLiteral("ostatnia")));
    }
}

// Returns departments with their groups inside, or a flat list of groups when there is no active
// department. Isdzial keeps which of the two forms was built.
std::vector<TWezelEtykiet> TdmPrintLabel::ShowTree()
{
    std::vector<TWezelEtykiet> out;
    const auto &opisDzialu = db::TDzialPozTowDAccess::Desc();
    db::SqlQuery d(m_db, QStringLiteral("select ") + opisDzialu.selectList()
                             + QStringLiteral(" from dzialypoztow where coalesce(aktywny, 1) <> 0 order by nazwa, id"));
    d.run();
    const db::RowReader kolumnyDzialu(opisDzialu, d);
    while (d.next()) {
        db::TRecDzialPozTow r;
        opisDzialu.read(kolumnyDzialu, d, r);
        out.push_back({r.ID, r.Nazwa, {}});
    }
    // Must be settled before the groups are read, because it decides where each of them goes.
    Isdzial = !out.empty();
    const auto &opisGrupy = db::TGrPozTowDAccess::Desc();
    db::SqlQuery g(m_db, QStringLiteral("select ") + opisGrupy.selectList()
                             + QStringLiteral(" from grupypoztow where coalesce(aktywny, 1) <> 0 order by nazwa, id"));
    g.run();
    const db::RowReader kolumnyGrupy(opisGrupy, g);
    std::vector<TWezelEtykiet> grupy;
    while (g.next()) {
        db::TRecGrPozTow r;
        opisGrupy.read(kolumnyGrupy, g, r);
        const TWezelEtykiet w{r.ID, r.Nazwa, {}};
        if (!Isdzial) {
            grupy.push_back(w);
            continue;
        }
        // With departments present, a group appears only under the department whose ID it carries;
        // a group that matches none of them is not in the tree.
        for (TWezelEtykiet &dz : out)
            if (dz.ID == r.DzialId)
                dz.Grupy.push_back(w);
    }
    return Isdzial ? out : grupy;
}

namespace {

// The rows of a list of items (columns id, indtow, nazwa), which may hold
// every item: the columns are found once.
std::vector<TTowarEtykiety> towary(db::SqlQuery &q)
{
    const QSqlRecord kolumny = q.record();
    const int cId = kolumny.indexOf(QStringLiteral("id")), cIndTow = kolumny.indexOf(QStringLiteral("indtow")),
              cNazwa = kolumny.indexOf(QStringLiteral("nazwa"));
    std::vector<TTowarEtykiety> out;
    while (q.next())
        out.push_back({qint32(q.integer(cId)), q.text(cIndTow), q.text(cNazwa)});
    return out;
}

} // namespace

// Types 1 and 32 are left out whatever the filter says, and each switch that is off excludes its
// own types. A group or department ID of 0 means no restriction.
std::vector<TTowarEtykiety> TdmPrintLabel::ShowProducts(const TFiltrEtykiet &f) const
{
    // The switches choose among fixed fragments; the IDs are bound.
    QString sql = QStringLiteral("select id, indtow, nazwa from poztow where coalesce(aktywny, 0) <> 0 "
                                 "and typpoztow <> 1 and typpoztow <> 32");
    if (f.GrupaID)
        sql += QStringLiteral(" and grupaid = :grupaid");
    // Items without a department (null or 0) are shown under every department, so they can still
    // be found.
    if (f.DzialID)
        sql += QStringLiteral(" and (dzialid = :dzialid or dzialid is null or dzialid = 0)");
    if (!f.Artykuly)
        sql += QStringLiteral(" and typpoztow <> 2 and typpoztow <> 4");
    if (!f.Uslugi)
        sql += QStringLiteral(" and typpoztow <> 8");
    if (!f.Komplety)
        sql += QStringLiteral(" and typpoztow <> 16");
    if (!f.Surowce)
        sql += QStringLiteral(" and typpoztow <> 64");
    if (!f.Zlozone)
        sql += QStringLiteral(" and typpoztow <> 128");
    sql += f.WgNazwy ? QStringLiteral(" order by nazwa, id") : QStringLiteral(" order by indtow, id");
    db::SqlQuery q(m_db, sql);
    // The conditions repeat those used for building the text, since a parameter may be bound only
    // when its fragment is present.
    if (f.GrupaID)
        q.bind(QStringLiteral(":grupaid"), f.GrupaID);
    if (f.DzialID)
        q.bind(QStringLiteral(":dzialid"), f.DzialID);
    q.run();
    return towary(q);
}

// The name is searched anywhere in the text, the index and the bar code from their beginning, all
// regardless of letter case. An empty text restricts the index search to nothing and so lists
// every active item there.
std::vector<TTowarEtykiety> TdmPrintLabel::SearchIndexOrNameProd(const QString &tekst, TrybSzukania tryb) const
{
    QString sql;
    switch (tryb) {
    case SzukajNazwa:
        sql = QStringLiteral("select id, indtow, nazwa from poztow where coalesce(aktywny, 0) <> 0 "
                             "and strpos(upper(nazwa), upper(coalesce(:t, ''))) > 0 order by nazwa, id");
        break;
    case SzukajIndeks:
        // Indexes made of digits only come before those with other characters and are compared as
        // numbers, so "9" stands before "10", which a text order would reverse. The case
        // expression keeps the cast away from indexes such as "A1", on which it would fail.
        sql = QStringLiteral("select id, indtow, nazwa from poztow where coalesce(aktywny, 0) <> 0 "
                             "and starts_with(upper(coalesce(indtow, '')), upper(coalesce(:t, ''))) "
                             "order by (indtow ~ '^[0-9]+$') desc, case when indtow ~ '^[0-9]+$' then "
                             "cast(indtow as numeric) end, indtow, id");
        break;
    case SzukajKod:
        // The exists test yields an item once, even when several of its bar codes start with the
        // text.
        sql = QStringLiteral("select pt.id, pt.indtow, pt.nazwa from poztow pt where coalesce(pt.aktywny, 0) <> 0 and "
                             "exists (select 1 from kodkreskowy k where k.tableid = 2 and k.recid = pt.id and "
                             "starts_with(upper(k.kodkresk), upper(coalesce(:t, '')))) order by pt.indtow, pt.id");
        break;
    }
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":t"), tekst);
    q.run();
    return towary(q);
}

std::vector<TEtykietaWiersz> TdmPrintLabel::ShowLabelsToPrint() const
{
    // The price shown is that of the stock row with the lowest ID that still has a quantity, then
    // the item's own price, then 0.
    db::SqlQuery q(m_db, QStringLiteral(
        "select l.id, l.poztowid, pt.indtow, pt.nazwa, coalesce(l.quantity, 0) as quantity, coalesce((select pm.cenasprzedazy "
        "from pozmag pm where pm.poztowid = pt.id and pm.ilosc > 0 order by pm.id limit 1), pt.cenasprzedazy, 0) as cena "
        "from printlabels l join poztow pt on pt.id = l.poztowid order by pt.nazwa, l.id"));
    q.run();
    // "Add all" puts every item in the list: the columns are found once.
    const QSqlRecord kolumny = q.record();
    const auto kolumna = [&kolumny](const char *nazwa) { return kolumny.indexOf(QLatin1String(nazwa)); };
    const int cId = kolumna("id"), cPozTowId = kolumna("poztowid"), cIndTow = kolumna("indtow"),
              cNazwa = kolumna("nazwa"), cQuantity = kolumna("quantity"), cCena = kolumna("cena");
    std::vector<TEtykietaWiersz> out;
    while (q.next()) {
        TEtykietaWiersz w;
        w.ID = qint32(q.integer(cId));
        w.PozTowID = qint32(q.integer(cPozTowId));
        w.IndTow = q.text(cIndTow);
        w.Nazwa = q.text(cNazwa);
        w.Quantity = qint32(q.integer(cQuantity));
        w.CenaSprzedazy = qint32(q.integer(cCena));
        out.push_back(w);
    }
    return out;
}

// Tries the update first and inserts only when no row was changed, so an item already listed gains
// copies: 3 with 1 added become 4. The prices come from the members, so ObliczCeny has to run for
// the same item just before.
void TdmPrintLabel::zapiszWiersz(qint32 PoztowId, qint32 Quantity, bool dodaj)
{
    db::SqlQuery u(m_db, QStringLiteral(
        "update printlabels set quantity = %1, userid = :u, workstationid = :w, price30days = :p30, "
        "regularprice = :reg where poztowid = :id").arg(dodaj ? QStringLiteral("quantity + :q") : QStringLiteral(":q")));
    u.bind(QStringLiteral(":q"), Quantity).bind(QStringLiteral(":u"), m_userID).bind(QStringLiteral(":w"), m_workstationID)
        .bind(QStringLiteral(":p30"), Price30Days).bind(QStringLiteral(":reg"), RegularPrice)
        .bind(QStringLiteral(":id"), PoztowId);
    u.run();
    if (u.numRowsAffected() > 0)
        return;
    db::SqlQuery i(m_db, QStringLiteral(
        "insert into printlabels (id, poztowid, userid, workstationid, quantity, price30days, regularprice) "
        "values (0, :id, :u, :w, :q, :p30, :reg)"));
    i.bind(QStringLiteral(":id"), PoztowId).bind(QStringLiteral(":u"), m_userID).bind(QStringLiteral(":w"), m_workstationID)
        .bind(QStringLiteral(":q"), dodaj ? 1 : Quantity).bind(QStringLiteral(":p30"), Price30Days)
        .bind(QStringLiteral(":reg"), RegularPrice);
    i.run();
}

void TdmPrintLabel::addOneToPrintLabels(qint32 PoztowId, qint32 Quantity, const QDate &EndDate)
{
    ObliczCeny(PoztowId, EndDate);
    zapiszWiersz(PoztowId, Quantity, true);
}

// All items go in under one transaction, so the commit at the end makes the whole batch visible at
// once. Progress is reported in full steps of 500: 1200 items give two events, and the last 200
// give none.
void TdmPrintLabel::AddAllToPrintLabels(const std::vector<qint32> &PozTowIDs, const QDate &EndDate)
{
    db::Transaction tx = db::Transaction::begin(m_db);
    int n = 0;
    for (qint32 id : PozTowIDs) {
        addOneToPrintLabels(id, 1, EndDate);
        if (++n % 500 == 0 && ProgressEvent)
            ProgressEvent(500);
    }
    tx.commitOrThrow();
}

// An unknown code returns false before anything is written.
bool TdmPrintLabel::CheckBarCode(const QString &BarCode, const QDate &EndDate)
{
    // The item's own code (r = 0) wins over one from the table of further codes (r = 1), and the
    // lower ID decides between equals. Letter case does not matter, as both sides are compared in
    // upper case.
    db::SqlQuery q(m_db, QStringLiteral(
        "select id from (select pt.id, 0 as r from poztow pt where coalesce(pt.aktywny, 0) <> 0 and upper(pt.kodkresk) = :k "
        "union all select pt.id, 1 from poztow pt join kodkreskowy k on k.recid = pt.id and k.tableid = 2 "
        "where coalesce(pt.aktywny, 0) <> 0 and upper(k.kodkresk) = :k) x order by r, id limit 1"));
    q.bind(QStringLiteral(":k"), BarCode.toUpper());
    q.run();
    if (!q.next())
        return false;
    addOneToPrintLabels(qint32(q.integer(0)), 1, EndDate);
    return true;
}

// Takes away one copy: 3 become 2, while the last copy removes the row and records 0 as the item's
// default quantity.
void TdmPrintLabel::DeleteProduct(qint32 PoztowId)
{
    db::Transaction tx = db::Transaction::begin(m_db);
    // The row is locked until the transaction ends, so nobody can change the quantity between this
    // read and the write that depends on it.
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(quantity, 0) from printlabels where poztowid = :id for update"));
    q.bind(QStringLiteral(":id"), PoztowId);
    q.run();
    if (!q.next())
        return;
    if (q.integer(0) < 2) {
        db::SqlQuery d(m_db, QStringLiteral("delete from printlabels where poztowid = :id"));
        d.bind(QStringLiteral(":id"), PoztowId);
        d.run();
        db::SqlQuery z(m_db, QStringLiteral("insert into printlabelsquantitydef (poztowid, quantity) values (:id, 0) "
                                            "on conflict (poztowid) do update set quantity = 0"));
        z.bind(QStringLiteral(":id"), PoztowId);
        z.run();
    } else {
        db::SqlQuery u(m_db, QStringLiteral("update printlabels set quantity = quantity - 1, userid = :u, "
                                            "workstationid = :w where poztowid = :id"));
        u.bind(QStringLiteral(":u"), m_userID).bind(QStringLiteral(":w"), m_workstationID).bind(QStringLiteral(":id"), PoztowId);
        u.run();
    }
    tx.commitOrThrow();
}

// True means that the quantity lies within 1 to 999, not that a row was changed. The stored prices
// stay as they were, because ObliczCeny is not called here.
bool TdmPrintLabel::UstawIlosc(qint32 PoztowId, qint32 Quantity)
{
    if (Quantity < 1 || Quantity > 999)
        return false;
    db::SqlQuery u(m_db, QStringLiteral("update printlabels set quantity = :q, userid = :u, workstationid = :w "
                                        "where poztowid = :id"));
    u.bind(QStringLiteral(":q"), Quantity).bind(QStringLiteral(":u"), m_userID).bind(QStringLiteral(":w"), m_workstationID)
        .bind(QStringLiteral(":id"), PoztowId);
    u.run();
    return true;
}

// Empties the list for all users and workstations, as no condition limits it. It opens no
// transaction of its own, which lets InsertFromFile and PoWydruku make it part of theirs.
void TdmPrintLabel::ClearTablePrintLabels()
{
    db::SqlQuery d(m_db, QStringLiteral("delete from printlabels"));
    d.run();
}

// Writes one line per item, such as "17;3" for three copies of item 17, in the form InsertFromFile
// reads back. Prices are not saved. A write shorter than the text counts as a failure.
bool TdmPrintLabel::SaveToFile(const QString &fileName) const
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text;
    for (const TEtykietaWiersz &w : ShowLabelsToPrint())
        text += QByteArray::number(w.PozTowID) + ';' + QByteArray::number(w.Quantity) + "\r\n";
    return f.write(text) == text.size();
}

// Replaces the current list by that of the file and returns the number of rows inserted. A file
// that cannot be opened gives -1 with the list untouched, since the file is read in full before
// the transaction starts.
int TdmPrintLabel::InsertFromFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = f.readAll().split('\n');
    db::Transaction tx = db::Transaction::begin(m_db);
    ClearTablePrintLabels();
    db::SqlQuery aktywny(m_db, QStringLiteral("select 1 from poztow where id = :id and coalesce(aktywny, 0) <> 0"));
    // A repeated item keeps its first quantity: "17;3" followed by "17;5" leaves 3 copies and
    // counts as one row. No prices are stored, so Rekordy falls back on the item's own price for
    // both.
    db::SqlQuery i(m_db, QStringLiteral("insert into printlabels (id, poztowid, userid, workstationid, quantity) "
                                        "values (0, :id, :u, :w, :q) on conflict (poztowid) do nothing"));
    int wstawione = 0;
    int nr = 0;
    for (const QByteArray &raw : lines) {
        // Blank lines are counted too, so the number in the log is the line number in the file.
        ++nr;
        // Trimming also removes the carriage return that is left after splitting at the line feed.
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> pola = line.split(';');
        bool okId = false, okQ = false;
        // A line without exactly two fields leaves both flags false and is skipped below.
        const qint32 id = pola.size() == 2 ? pola[0].trimmed().toInt(&okId) : 0;
        const qint32 ilosc = pola.size() == 2 ? pola[1].trimmed().toInt(&okQ) : 0;
        bool jest = false;
        if (okId && okQ && ilosc >= 1 && ilosc <= 999) {
            aktywny.bind(QStringLiteral(":id"), id);
            aktywny.run();
            jest = aktywny.next();
        }
        if (!jest) {
            // The file name and the line go in through one arg call, so a sign like %3 inside the
            // file name is not taken for a placeholder.
            WriteLogDays(QStringLiteral("Etykiety.log"),
                         QStringLiteral("Pominięto wiersz %1 pliku %2: \"%3\"").arg(nr).arg(fileName,
                                                                                   QString::fromLatin1(line.left(80))),
                         30);
            continue;
        }
        i.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":u"), m_userID).bind(QStringLiteral(":w"), m_workstationID)
            .bind(QStringLiteral(":q"), ilosc);
        i.run();
        wstawione += i.numRowsAffected() > 0 ? 1 : 0;
    }
    tx.commitOrThrow();
    return wstawione;
}

// Builds the records for printing, one for each copy, so a row with quantity 3 gives three equal
// records in sequence and a row with 0 gives none.
std::vector<TEtykietaRekord> TdmPrintLabel::Rekordy() const
{
    // The code printed is the item's own, else the newest from the table of further codes, else
    // the text 'BRAK KODU'. The left joins keep items that have no department or group.
    db::SqlQuery q(m_db, QStringLiteral(
        "select l.id, pt.nazwa, coalesce((select pm.cenasprzedazy from pozmag pm where pm.poztowid = pt.id and pm.ilosc > 0 "
        "order by pm.datapowstania, pm.id limit 1), pt.cenasprzedazy, 0) as cena, coalesce(pt.cenasprzedazy, 0) as wlasna, "
        "coalesce(pt.przelcenyiloscwopak, 0) as wopak, coalesce(pt.przelcenytypjedn, 0) as typjedn, d.nazwa as dzial, "
        "g.nazwa as grupa, coalesce(nullif(pt.kodkresk, ''), (select k.kodkresk from kodkreskowy k where k.tableid = 2 "
        "and k.recid = pt.id order by k.data desc nulls last, k.id desc limit 1), 'BRAK KODU') as kod, pt.indtow, "
        "coalesce(l.quantity, 0) as kopie, coalesce(l.price30days, 0) as price30days, "
        "coalesce(l.regularprice, 0) as regularprice "
        "from printlabels l join poztow pt on pt.id = l.poztowid left join dzialypoztow d on d.id = pt.dzialid "
        "left join grupypoztow g on g.id = pt.grupaid order by pt.nazwa, l.id"));
    q.run();
    const QSqlRecord kolumny = q.record();
    const auto kolumna = [&kolumny](const char *nazwa) { return kolumny.indexOf(QLatin1String(nazwa)); };
    const int cId = kolumna("id"), cNazwa = kolumna("nazwa"), cCena = kolumna("cena"), cWlasna = kolumna("wlasna"),
              cWOpak = kolumna("wopak"), cTypJedn = kolumna("typjedn"), cDzial = kolumna("dzial"),
              cGrupa = kolumna("grupa"), cKod = kolumna("kod"), cIndTow = kolumna("indtow"), cKopie = kolumna("kopie"),
              cPrice30 = kolumna("price30days"), cRegular = kolumna("regularprice");
    std::vector<TEtykietaRekord> out;
    while (q.next()) {
        TEtykietaRekord r;
        r.ID = qint32(q.integer(cId));
        r.NazwaDluga = q.text(cNazwa);
        r.PozTowName = r.NazwaDluga.left(50);
        const qint32 cena = qint32(q.integer(cCena));
        const qint32 wlasna = qint32(q.integer(cWlasna));
        r.Cena = numtext::formatCurrency(Currency::fromHundredths(cena), QStringLiteral("0.00"));
        const Currency wOpak = q.currency(cWOpak);
        const qint64 typ = q.integer(cTypJedn);
        r.dodinfo = dodInfo(typ);
        // An empty suffix marks an unknown unit type. The unit price is then worked out from the
        // item's own price instead of the stock price, and the suffix becomes a space as for type
        // 0.
        if (r.dodinfo.isEmpty()) {
            r.wynik = naJednostke(wlasna, wOpak);
            r.dodinfo = QStringLiteral(" ");
        } else {
            r.wynik = naJednostke(cena, wOpak);
        }
        r.Dzial = q.isNull(cDzial) || q.text(cDzial).isEmpty() ? QStringLiteral(" ") : q.text(cDzial);
        r.Grupa = QStringLiteral("GRUPA: ") + q.text(cGrupa);
        r.KodWiodacy = q.text(cKod);
        r.INDTOKAVIR = q.text(cIndTow);
        r.IndTow = QStringLiteral("INDEKS : ") + r.INDTOKAVIR;
        const qint64 p30 = q.integer(cPrice30);
        const qint64 reg = q.integer(cRegular);
        // A 0 means that no price was found when the item was added, so the item's own price takes
        // its place.
        r.price30days = Currency::fromHundredths(p30 != 0 ? p30 : wlasna);
        r.regularprice = Currency::fromHundredths(reg != 0 ? reg : wlasna);
        for (qint64 k = q.integer(cKopie); k > 0; --k)
            out.push_back(r);
    }
    return out;
}

// The quantities must be copied, and the rows counted, before the list is emptied. All of it
// shares one transaction, so the list is not lost without its quantities having been saved.
void TdmPrintLabel::PoWydruku()
{
    db::Transaction tx = db::Transaction::begin(m_db);
    db::SqlQuery q(m_db, QStringLiteral(
        "insert into printlabelsquantitydef (poztowid, quantity) select poztowid, quantity from printlabels "
        "on conflict (poztowid) do update set quantity = excluded.quantity"));
    q.run();
    if (ProgressEvent) {
        db::SqlQuery n(m_db, QStringLiteral("select count(*) from printlabels"));
        n.run();
        // Whole division gives one event per full 500 rows: 1200 rows give two.
        for (qint64 k = n.next() ? n.integer(0) / 500 : 0; k > 0; --k)
            ProgressEvent(500);
    }
    ClearTablePrintLabels();
    tx.commitOrThrow();
}

// The names are picked by the numeric value of the enums, so the arrays must follow the enums'
// order. Format 0 with type 0 gives "Etykiety_8x25_Rozszerzony".
QString TdmPrintLabel::NazwaSzablonu(Format format, Typ typ)
{
    static const char *const formaty[] = {"8x25", "8x36", "52x36", "Indywidualny"};
    static const char *const typy[] = {"Rozszerzony", "ZKodem", "BezKodu"};
    return QStringLiteral("Etykiety_%1_%2").arg(QString::fromLatin1(formaty[format]), QString::fromLatin1(typy[typ]));
}

int TdmPrintLabel::Kolumny(Format format)
{
    return format == F52x36 ? 3 : 2;
}

// Names end in the column number, as in ID_1, except the prices, which carry column and font size,
// as in Cena_2_14. Each column has 17 + 21 = 38 fields, which makes 114 for three columns and 76
// for two.
QStringList TdmPrintLabel::PolaRaportu(Format format)
{
    QStringList out;
    for (int c = 1; c <= Kolumny(format); ++c) {
        for (const QString &p : kPolaEtykiety)
            out << QStringLiteral("%1_%2").arg(p).arg(c);
        for (int s = 4; s <= 24; ++s)
            out << QStringLiteral("Cena_%1_%2").arg(c).arg(s);
    }
    return out;
}

// Each report row takes as many records as the sheet has columns. Five records in three columns
// give two rows, the second with two labels and one empty column.
QList<QVariantList> TdmPrintLabel::WierszeRaportu(const std::vector<TEtykietaRekord> &rekordy, Format format, Typ typ)
{
    const int kolumny = Kolumny(format);
    const TCenaKomorki komorka = cenaKomorki(format, typ);
    // The 21 stands for the price fields of sizes 4 to 24 and has to agree with the loops here and
    // in PolaRaportu.
    const int naKolumne = int(kPolaEtykiety.size()) + 21;
    QList<QVariantList> out;
    for (size_t i = 0; i < rekordy.size(); i += size_t(kolumny)) {
        QVariantList row;
        for (int c = 0; c < kolumny; ++c) {
            const size_t k = i + size_t(c);
            if (k >= rekordy.size()) {
                // The missing label still gets all its fields, as empty strings, so every row has
                // the same length and matches the field names.
                for (int n = 0; n < naKolumne; ++n)
                    row << QString();
                continue;
            }
            const TEtykietaRekord &r = rekordy[k];
            // Written in the order of kPolaEtykiety, with the five ready-made text lines at the
            // end.
            row << r.ID << r.PozTowName << r.NazwaDluga << QVariant::fromValue(r.wynik) << r.dodinfo << r.Dzial
                << r.Grupa << r.KodWiodacy << r.IndTow << r.INDTOKAVIR << QVariant::fromValue(r.price30days)
                << QVariant::fromValue(r.regularprice)
                << numtext::formatCurrency(r.wynik, QStringLiteral("0.00")) + QStringLiteral(" zł") + r.dodinfo
                << QStringLiteral("DZIAŁ : ") + r.Dzial << QStringLiteral("KOD : ") + r.KodWiodacy
                << QStringLiteral("Cena regularna: ") + numtext::formatCurrency(r.regularprice, QStringLiteral("0.00"))
                << QStringLiteral("Najniższa cena z 30 dni: ")
                       + numtext::formatCurrency(r.price30days, QStringLiteral("0.00"));
            // The largest size at which the price fits; the smallest when none.
            const QString tekst = r.Cena + QStringLiteral(" zł");
            int wybrany = komorka.rozmiary.last();
            for (int s : komorka.rozmiary)
                if (szerokoscMm(tekst, s) <= komorka.szerokosc) {
                    wybrany = s;
                    break;
                }
            // Only the field of the chosen size receives the text and the other 20 stay empty, so
            // the layout can hold one field per font size and still print a single price.
            for (int s = 4; s <= 24; ++s)
                row << (s == wybrany ? tekst : QString());
        }
        out << row;
    }
    return out;
}

QString TdmPrintLabel::PlikSzablonu(Format format, Typ typ)
{
    // The static variable makes the resource registration run once, on the first call and before a
    // path into the resources is returned.
    static const bool zasoby = (initLabelLayouts(), true);
    (void)zasoby;
    // A custom layout file is preferred when one is found; otherwise this format uses its built-in
    // template like the others.
    if (format == Indywidualny) {
        const QString wlasny = report::findLayoutFile(QStringLiteral("EtykietaTowarowa"));
        if (!wlasny.isEmpty())
            return wlasny;
    }
    return QStringLiteral(":/vask/labels/") + NazwaSzablonu(format, typ) + QStringLiteral(".vrl");
}

// Field names and rows are made for the same format, since the format sets the number of columns
// in both.
void TdmPrintLabel::PrzygotujRaport(TVxlReport &raport, Format format, Typ typ) const
{
    raport.SetLayout(report::loadLayoutFile(PlikSzablonu(format, typ)));
    raport.SetRows(PolaRaportu(format), WierszeRaportu(Rekordy(), format, typ));
}

// An exception while the report is being prepared, be it from the layout or the database, becomes
// false with its text in error, which may be null.
bool TdmPrintLabel::ReportType(Format format, Typ typ, bool naEkran, QString *error)
{
    TVxlReport raport;
    try {
        PrzygotujRaport(raport, format, typ);
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    // A preview returns here, so looking at the labels does not clear the list.
    if (naEkran) {
        const bool ok = raport.ShowPreview();
        if (!ok && error)
            *error = raport.LastError();
        return ok;
    }
    if (!raport.Print(true)) {
        if (error)
            *error = raport.LastError();
        return false;
    }
    // Reached only after a successful print; a failed one keeps the list, so the labels can be
    // printed again.
    PoWydruku();
    return true;
}

} // namespace vask::goods
