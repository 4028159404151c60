/*
 * Takes sold goods and raw materials out of the bar stock and brings returned ones back, for a
 * document, a receipt, a receipt return or everything pending up to a date. The selections give
 * TPozycjaBar rows; the sign of the quantity and the item type decide how each row is booked,
 * either here row by row or for runs of sales in a database function. What the stock could not
 * cover is collected in m_braki and does not stop a booking. The calls for one document answer 0
 * or 1 and leave the shortages for the caller to read, while the run up to a date shows them and
 * commits or rolls back by the user's answer. A row counts as pending until its own booking leaves
 * a link, a receipt or a mark that the selections test, so selecting must come before booking.
 */
#include "warehouse/bar/dmbarmagazyn.h"

#include "core/settings/logoper.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/stationvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"

#include <QCollator>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

namespace vask::warehouse {

namespace {

// The SQL texts of this code repeat these codes as plain numbers (19, 45, 64, 128), so changing a
// constant alone would leave the queries on the old value.
constexpr qint32 TypDokPN = 19;
constexpr qint32 TypDokKRS = 45;
constexpr qint32 TypSurowiec = 64;
constexpr qint32 TypZlozony = 128;
constexpr qint32 TypPaliwo = 1;

const QString Nazwa = QStringLiteral("dmBarMagazyn");

// Used for log texts alone. Stock quantities are handled with up to four decimals, so a small
// amount in the log can look coarser than the one booked.
QString kwota(Currency c)
{
    return c.toDecimalString(2);
}

// The columns every selection gives, in this order.
TPozycjaBar czytajPozycje(const db::SqlQuery &q)
{
    // Columns are read by name, so the list may come from a selection or from the temporary table
    // bar_dorozchodu, as long as the names agree.
    TPozycjaBar p;
    p.PTRID = qint32(q.integer(QStringLiteral("ptrid")));
    p.PDRID = qint32(q.integer(QStringLiteral("pdrid")));
    p.Data = q.dateTime(QStringLiteral("data"));
    p.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
    p.TypPozTow = qint32(q.integer(QStringLiteral("typpoztow")));
    p.Ilosc = q.currency(QStringLiteral("ilosc"));
    p.JedSprzedID = qint32(q.integer(QStringLiteral("jedsprzedid")));
    p.VATWartProc = qint32(q.integer(QStringLiteral("vatwartproc")));
    p.VATSymbol = qint32(q.integer(QStringLiteral("vatsymbol")));
    p.VATID = qint32(q.integer(QStringLiteral("vatid")));
    p.CS = qint32(q.integer(QStringLiteral("cs")));
    p.INDTOW = q.text(QStringLiteral("indtow"));
    // The selections number their parts: 1 is a sale line, 2 a difference from a correcting
    // document, 3 a receipt return. Part 2 alone needs the extra mark that Rozchoduj sets when the
    // quantity went up.
    p.Korekta = q.integer(QStringLiteral("czesc")) == 2;
    return p;
}

// A: the document's own sale lines not yet taken off, then, for a correcting
// document, the differences of its lines against their previous versions
// (unless a receipt or a raw-material line already answers the document).
const QString SelDokument = QStringLiteral(
    "select * from ("
    " select t.id as ptrid, p.id as pdrid, t.data, t.poztowid, g.typpoztow, t.ilosc, t.jedsprzedid,"
    "        t.vatwartproc, t.vatsymbol, g.vatid, p.cenajed as cs, g.indtow, 1 as czesc, p.id as kolejnosc"
    "   from pozdokrozch p"
    "   join poztrsprz t on t.id = p.poztransakcid"
    "   join poztow g on g.id = t.poztowid"
    "  where p.nagldokrozchid = :ID and coalesce(g.typpoztow, 0) <> 8"
    "    and not exists (select 1 from poztrpozmag l where l.poztrid = t.id)"
    " union all"
    " select t.id, k.id, h.data, k.poztowid, g.typpoztow, k.ilosc - coalesce(w.ilosc, 0), k.jedsprzedid,"
    "        k.vatwartproc, k.vatsymbol, g.vatid, k.cenajed, g.indtow, 2, k.id"
    "   from nagldokrozch h"
    "   join pozdokrozch k on k.nagldokrozchid = h.id"
    "   left join pozdokrozch w on w.id = k.dodid and k.dodid <> 0"
    "   join pozdokrozch o on o.id = k.dotyczypozid"
    "   join poztrsprz t on t.id = o.poztransakcid"
    "   join poztow g on g.id = k.poztowid"
    "  where h.id = :ID and h.typdok in (10, 65, 29, 30)"
    "    and not (h.typdok in (10, 65) and coalesce(h.dotyczytypdok, 0) in (3, 12))"
    "    and coalesce(g.typpoztow, 0) <> 8 and k.ilosc - coalesce(w.ilosc, 0) <> 0"
    "    and not exists (select 1 from nagldokprzych r where r.dotyczydokid = h.id)"
    "    and not exists (select 1 from pozdokprzychs s where s.pdrid = k.id)"
    "    and not exists (select 1 from barrozchkorekty b where b.pozdokrozchid = k.id)"
    ") x order by czesc, kolejnosc");

// D: everything pending sold from the first day of the bar stock up to
// :DATA: sale lines, correcting documents (none concerning a receipt or a
// delivery note) and receipt returns.
const QString SelDoDatyWiersze = QStringLiteral(
    "select * from ("
    " select distinct on (t.id) t.id as ptrid, p.id as pdrid, t.data, t.poztowid, g.typpoztow, t.ilosc,"
    "        t.jedsprzedid, t.vatwartproc, t.vatsymbol, g.vatid, p.cenajed as cs, g.indtow, 1 as czesc,"
    "        t.id as kolejnosc"
    "   from poztrsprz t"
    "   join pozdokrozch p on p.poztransakcid = t.id"
    "   join poztow g on g.id = t.poztowid"
    "  where t.data >= :OD and t.data <= :DATA and coalesce(g.typpoztow, 0) <> 8"
    "    and not exists (select 1 from poztrpozmag l where l.poztrid = t.id)"
    " union all"
    " select t.id, k.id, h.data, k.poztowid, g.typpoztow, k.ilosc - coalesce(w.ilosc, 0), k.jedsprzedid,"
    "        k.vatwartproc, k.vatsymbol, g.vatid, k.cenajed, g.indtow, 2, k.id"
    "   from nagldokrozch h"
    "   join pozdokrozch k on k.nagldokrozchid = h.id"
    "   left join pozdokrozch w on w.id = k.dodid and k.dodid <> 0"
    "   join pozdokrozch o on o.id = k.dotyczypozid"
    "   join poztrsprz t on t.id = o.poztransakcid"
    "   join poztow g on g.id = k.poztowid"
    "  where h.typdok in (10, 65, 29, 30) and coalesce(h.dotyczytypdok, 0) not in (3, 12)"
    "    and h.data >= :OD and h.data <= :DATA"
    "    and coalesce(g.typpoztow, 0) <> 8 and k.ilosc - coalesce(w.ilosc, 0) <> 0"
    "    and not exists (select 1 from nagldokprzych r where r.dotyczydokid = h.id)"
    "    and not exists (select 1 from pozdokprzychs s where s.pdrid = k.id)"
    "    and not exists (select 1 from barrozchkorekty b where b.pozdokrozchid = k.id)"
    " union all"
    " select t.id, k.id, h.datasprzedazy, k.poztowid, g.typpoztow, -k.ilosc, k.jedsprzedid, k.vatwartproc,"
    "        k.vatsymbol, g.vatid, k.cenajed, g.indtow, 3, k.id"
    "   from nagldokrozch h"
    "   join pozdokrozch k on k.nagldokrozchid = h.id"
    "   join pozdokrozch o on o.id = k.dodid"
    "   join poztrsprz t on t.id = o.poztransakcid"
    "   join poztow g on g.id = k.poztowid"
    "  where h.typdok = 17 and h.datasprzedazy >= :OD and h.datasprzedazy <= :DATA"
    "    and coalesce(g.typpoztow, 0) <> 8"
    "    and not exists (select 1 from nagldokprzych r where r.dotyczydokid = h.id)"
    "    and not exists (select 1 from pozdokprzychs s where s.pdrid = k.id)"
    ") x");

// Nothing sold before the bar stock began is ever taken off.
const QDateTime PoczatekBaru(QDate(2011, 3, 1), QTime(9, 0));

// B: the receipt's sale lines not yet taken off.
const QString SelTransakcja = QStringLiteral(
    "select distinct on (t.id) t.id as ptrid, p.id as pdrid, t.data, t.poztowid, g.typpoztow, t.ilosc,"
    "       t.jedsprzedid, t.vatwartproc, t.vatsymbol, g.vatid, p.cenajed as cs, g.indtow, 1 as czesc"
    "  from poztrsprz t"
    "  join pozdokrozch p on p.poztransakcid = t.id"
    "  join poztow g on g.id = t.poztowid"
    " where t.numer = :ID and t.typdok in (12, 31) and coalesce(g.typpoztow, 0) <> 8"
    "   and not exists (select 1 from poztrpozmag l where l.poztrid = t.id)"
    " order by t.id, p.id");

// C: the lines of a receipt return, each against the sale line it returns.
const QString SelZwrot = QStringLiteral(
    "select t.id as ptrid, k.id as pdrid, h.datasprzedazy as data, k.poztowid, g.typpoztow, -k.ilosc as ilosc,"
    "       k.jedsprzedid, k.vatwartproc, k.vatsymbol, g.vatid, k.cenajed as cs, g.indtow, 3 as czesc"
    "  from nagldokrozch h"
    "  join pozdokrozch k on k.nagldokrozchid = h.id"
    "  join pozdokrozch o on o.id = k.dodid"
    "  join poztrsprz t on t.id = o.poztransakcid"
    "  join poztow g on g.id = k.poztowid"
    " where h.id = :ID and h.typdok = 17 and coalesce(g.typpoztow, 0) <> 8"
    "   and not exists (select 1 from nagldokprzych r where r.dotyczydokid = h.id)"
    "   and not exists (select 1 from pozdokprzychs s where s.pdrid = k.id)"
    " order by k.id");

// A goods lot (POZMAG) of the main warehouse; answers its ID.
struct TNowaPartia
{
    // Callers fill this struct by position, so moving a field or adding one in the middle shifts
    // values between columns, often without a compile error.
    qint32 PozTowID;
    QDateTime Data;
    // The quantity the lot began with, against what is left of it in the next field. A sold item's
    // lot starts with the sold quantity and nothing left; a returned one starts with both equal,
    // ready to be sold again.
    Currency IloscPoczatkowa;
    Currency Ilosc;
    // The receipt line that carries the lot's cost. It is 0 for a sold item until its cost is
    // known and the line exists; ZdejmijSurowceZMagazynu then fills it in.
    qint32 PozDokPrzychID;
    qint32 JedSprzedID;
    qint32 CenaSprzedazy; // hundredths
};

// The row goes in with 0 as its ID and the ID in force is the one the statement returns; later
// links must use that answer.
qint32 wstawPartie(const QSqlDatabase &db, const TNowaPartia &n)
{
    db::SqlQuery q(db, QStringLiteral(
        "insert into pozmag (id, poztowid, datapowstania, magazynid, pozmmid, iloscpoczatkowa, pozdokprzychid,"
        " ilosc, jedsprzedid, cenasprzedazy, datawaznosci)"
        " values (0, :POZTOWID, :DATA, 1, 0, :ILOSCPOCZ, :PDPID, :ILOSC, :JSID, :CS, null) returning id"));
    q.bind(QStringLiteral(":POZTOWID"), n.PozTowID);
    q.bind(QStringLiteral(":DATA"), n.Data);
    q.bind(QStringLiteral(":ILOSCPOCZ"), n.IloscPoczatkowa);
    q.bind(QStringLiteral(":PDPID"), n.PozDokPrzychID);
    q.bind(QStringLiteral(":ILOSC"), n.Ilosc);
    q.bind(QStringLiteral(":JSID"), n.JedSprzedID);
    q.bind(QStringLiteral(":CS"), n.CenaSprzedazy);
    q.run();
    q.next();
    return qint32(q.integer(QStringLiteral("id")));
}

// A receipt line (POZDOKPRZYCH) in the sale unit, without discounts;
// answers its ID.
struct TNowaPozycjaPrzych
{
    // 0 when the line belongs to no receipt header, as for the cost line of a sold item; a return
    // puts its new PN header here.
    qint32 NaglDokPrzychID;
    qint32 PozTowID;
    qint32 VATSymbol;
    qint32 LP;
    qint32 VATID;
    Currency Ilosc;
    Currency CenaJed;   // hundredths per unit
    qint32 VATProcent;  // hundredths of a percent
    qint32 JedSprzedID;
    // For a return, the earliest known receipt line the goods came from; 0 for the cost line of a
    // sale.
    qint32 DodID;
    qint32 CenaSprzed;  // hundredths
    // The cost of the whole line, not of one unit. PrzyjmijZwrotTowaru later divides it by
    // iloscpoksprz to get the unit cost back.
    Currency ZakupNetto;
};

// One quantity fills the received, the sale-unit and the covered columns, and one unit serves for
// both purchase and sale. The line is therefore entirely in sale units, and dividing its cost by
// its quantity gives the cost of one sale unit.
qint32 wstawPozycjePrzych(const QSqlDatabase &db, const TNowaPozycjaPrzych &n)
{
    db::SqlQuery q(db, QStringLiteral(
        "insert into pozdokprzych (id, nagldokprzychid, poztowid, ean, vatsymbol, lp, vatid, ilosc, cenajed,"
        " vatprocent, rabatprocentowy, rabatwartosc, jedzakupuid, jedsprzid, dodid, ilosczafakturowana,"
        " cenasprzed, iloscsprz, atest, waga, gestosc, iloscewid, zakupnetto, iloscpok, iloscpoksprz)"
        " values (0, :NAGLID, :POZTOWID, null, :VATSYMBOL, :LP, :VATID, :ILOSC, :CENAJED, :VATPROCENT, 0, 0,"
        " :JSID, :JSID, :DODID, 0, :CS, :ILOSC, 0, 0, 0, 0, :KOSZT, :ILOSC, :ILOSC) returning id"));
    q.bind(QStringLiteral(":NAGLID"), n.NaglDokPrzychID);
    q.bind(QStringLiteral(":POZTOWID"), n.PozTowID);
    q.bind(QStringLiteral(":VATSYMBOL"), n.VATSymbol);
    q.bind(QStringLiteral(":LP"), n.LP);
    q.bind(QStringLiteral(":VATID"), n.VATID);
    q.bind(QStringLiteral(":ILOSC"), n.Ilosc);
    q.bind(QStringLiteral(":CENAJED"), n.CenaJed);
    q.bind(QStringLiteral(":VATPROCENT"), n.VATProcent);
    q.bind(QStringLiteral(":JSID"), n.JedSprzedID);
    q.bind(QStringLiteral(":DODID"), n.DodID);
    q.bind(QStringLiteral(":CS"), n.CenaSprzed);
    q.bind(QStringLiteral(":KOSZT"), n.ZakupNetto);
    q.run();
    q.next();
    return qint32(q.integer(QStringLiteral("id")));
}

} // namespace

// Both functions may be empty: without a log nothing is written, and without a user function a
// return's header gets user 0.
TdmBarMagazynImpl::TdmBarMagazynImpl(std::function<void(const QString &)> log, std::function<qint32()> uzytkownikID)
    : m_log(std::move(log)), m_uzytkownikID(std::move(uzytkownikID))
{
}

void TdmBarMagazynImpl::log(const QString &text) const
{
    if (m_log)
        m_log(text);
}

// Here the argument is the receipt number (poztrsprz.numer), not a document ID as in the two calls
// below. All three answer 0 when committed and 1 on an error; a shortage still gives 0, so the
// caller has to look at vtBrakiPozTow as well.
qint32 TdmBarMagazynImpl::ZdejmijZMagazynuNrTr(qint32 NrTrans)
{
    return wykonaj(Wybor::Transakcja, NrTrans);
}

qint32 TdmBarMagazynImpl::ZdejmijZMagazynuNDRID(qint32 NaglDokRozchID)
{
    return wykonaj(Wybor::Dokument, NaglDokRozchID);
}

qint32 TdmBarMagazynImpl::ZdejmijZMagazynuZwrotParID(qint32 NaglDokRozchID)
{
    return wykonaj(Wybor::Zwrot, NaglDokRozchID);
}

// Each item appears once however many lines ran short of it, because DodajBrakPozTow adds up by
// PozTowID.
QList<qint32> TdmBarMagazynImpl::vtBrakiPozTow() const
{
    QList<qint32> ids;
    for (const TBrakPozTow &b : m_braki)
        ids << b.PozTowID;
    return ids;
}

// The frame of the three single calls: select, book each row, complete the shortages, commit.
// Exceptions end here and become the answer 1 with the text in m_blad, so callers need no try
// block of their own.
qint32 TdmBarMagazynImpl::wykonaj(Wybor wybor, qint32 id)
{
    // The shortages and the error text belong to the latest call; without clearing them an earlier
    // receipt's shortages would be added to this one's.
    m_braki.clear();
    m_blad.clear();
    try {
        // Inside the caller's transaction a savepoint: a failure leaves
        // nothing of this call behind.
        db::Transaction tx = db::Transaction::begin(m_db);
        for (const TPozycjaBar &p : wybierz(wybor, id))
            Rozchoduj(p);
        // Names are looked up once at the end, when quantities are already summed per item, rather
        // than for every line that ran short.
        FillBrakiPozTow();
        tx.commitOrThrow();
        return 0;
    } catch (const std::exception &e) {
        m_blad = QString::fromUtf8(e.what());
        log(QStringLiteral("%1.ZdejmijZMagazynu BŁĄD: %2").arg(Nazwa, m_blad));
        return 1;
    }
}

// All three texts take the one parameter :ID, but Transakcja compares it with the receipt number
// and the other two with the document header's ID.
QList<TPozycjaBar> TdmBarMagazynImpl::wybierz(Wybor wybor, qint32 id)
{
    const QString &sql = wybor == Wybor::Dokument ? SelDokument
                         : wybor == Wybor::Transakcja ? SelTransakcja
                                                       : SelZwrot;
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    // The rows are read to the end before any is booked. The receipt header written for the first
    // returned line names its document, and the selections skip documents with such a header, so a
    // selection repeated between lines would lose the remaining ones.
    QList<TPozycjaBar> pozycje;
    while (q.next())
        pozycje << czytajPozycje(q);
    return pozycje;
}

// Books one row. A quantity of zero or less is a return, a positive one a sale; a composite item
// (128) is handled through its raw materials in both directions. A raw material sold by itself
// takes one material, itself, while other goods come from their own lots.
void TdmBarMagazynImpl::Rozchoduj(const TPozycjaBar &p)
{
    // Zero falls on the return side too, where both methods end without writing a document, apart
    // from a composite whose sold quantity is not positive.
    if (p.Ilosc <= Currency()) {
        if (p.TypPozTow == TypZlozony)
            PrzyjmijZwrotSurowcow(p);
        else
            PrzyjmijZwrotTowaru(p);
    } else if (p.TypPozTow == TypZlozony) {
        ZdejmijSurowceZMagazynu(p, true);
    } else if (p.TypPozTow == TypSurowiec) {
        ZdejmijSurowceZMagazynu(p, false);
    } else {
        ZdejmijTowarZMagazynu(p);
    }
    // A raised correction line leaves no trace of its own: marked, it is
    // taken off once.
    if (p.Korekta && p.Ilosc > Currency()) {
        // The selections of documents and of the date run test barrozchkorekty by this line ID.
        // Example: a line corrected from 2 to 5 gives a row of 3, is taken off and marked, and the
        // next run no longer finds it. A repeated mark is ignored through the conflict clause.
        db::SqlQuery m(m_db, QStringLiteral("insert into barrozchkorekty (pozdokrozchid, data)"
                                            " values (:ID, localtimestamp(0)) on conflict do nothing"));
        m.bind(QStringLiteral(":ID"), p.PDRID);
        m.run();
    }
}

// Asks whether at least one row is pending, using the same row text as WybierzDoDaty and
// WybierzDoRozchodu, so the answer agrees with what a run at that moment would select.
bool TdmBarMagazynImpl::RozchodNeeded(const QDateTime &aData)
{
    db::SqlQuery q(m_db, QStringLiteral("select case when exists (") + SelDoDatyWiersze
                                                  + QStringLiteral(") then 1 else 0 end as jest"));
    q.bind(QStringLiteral(":OD"), PoczatekBaru);
    q.bind(QStringLiteral(":DATA"), aData);
    q.run();
    q.next();
    return q.integer(QStringLiteral("jest")) != 0;
}

// Rows come in order of time, so a return is booked after the sales before it and ahead of those
// that follow. At the same moment sales (1) go before corrections (2) and receipt returns (3).
QList<TPozycjaBar> TdmBarMagazynImpl::WybierzDoDaty(const QDateTime &aData)
{
    db::SqlQuery q(m_db, SelDoDatyWiersze + QStringLiteral(" order by data, czesc, kolejnosc"));
    q.bind(QStringLiteral(":OD"), PoczatekBaru);
    q.bind(QStringLiteral(":DATA"), aData);
    q.run();
    QList<TPozycjaBar> pozycje;
    while (q.next())
        pozycje << czytajPozycje(q);
    return pozycje;
}

// Puts the pending rows into a temporary table numbered from 1 without gaps and answers their
// count. It has to run inside a transaction: the table is dropped on commit, so in autocommit mode
// it would be gone before the insert.
qsizetype TdmBarMagazynImpl::WybierzDoRozchodu(const QDateTime &aData)
{
    // A second selection within the same transaction would otherwise meet the first one's table.
    // The pg_temp prefix keeps the drop away from an ordinary table of that name.
    db::SqlQuery(m_db, QStringLiteral("drop table if exists pg_temp.bar_dorozchodu")).run();
    // The insert below fills the columns by position through x.*, so after nr this list must keep
    // the order of the columns in SelDoDatyWiersze.
    db::SqlQuery(m_db, QStringLiteral(
        "create temp table bar_dorozchodu (nr bigint primary key, ptrid integer, pdrid integer, data timestamp,"
        " poztowid integer, typpoztow integer, ilosc numeric, jedsprzedid integer, vatwartproc integer,"
        " vatsymbol integer, vatid integer, cs numeric, indtow varchar, czesc integer, kolejnosc integer)"
        " on commit drop")).run();
    // The numbering follows the same order as WybierzDoDaty. RozchodujWybrane treats nr as a
    // position in time, cutting ranges at the returns.
    db::SqlQuery q(m_db, QStringLiteral("insert into bar_dorozchodu select row_number() over"
                                        " (order by x.data, x.czesc, x.kolejnosc), x.* from (")
                             + SelDoDatyWiersze + QStringLiteral(") x"));
    q.bind(QStringLiteral(":OD"), PoczatekBaru);
    q.bind(QStringLiteral(":DATA"), aData);
    q.run();
    db::SqlQuery n(m_db, QStringLiteral("select count(*) as n from bar_dorozchodu"));
    n.run();
    n.next();
    return qsizetype(n.integer(QStringLiteral("n")));
}

// Books the rows left by WybierzDoRozchodu, which must have run in the same transaction. Sales
// between two returns go to the database as one range of numbers, and each return is booked here
// on its own. Example with 10 rows and returns at 4 and 5: range 1 to 3, row 4, row 5, range 6 to
// 10. With no rows nothing happens and postep is not called.
void TdmBarMagazynImpl::RozchodujWybrane(const std::function<void(qsizetype)> &postep)
{
    // The returns, which go by themselves; with a log, every line for its texts.
    QList<TPozycjaBar> zwroty, wszystkie;
    // Runs parallel to zwroty: the same index gives the return and its number in the table.
    QList<qint64> nrZwrotow;
    {
        // With a log every row is loaded, in order of nr, so row nr sits at index nr - 1 of
        // wszystkie. Without a log just the returns are loaded and the sales never leave the
        // database.
        db::SqlQuery q(m_db, QStringLiteral("select nr, ptrid, pdrid, data, poztowid, typpoztow, ilosc, jedsprzedid,"
                                            " vatwartproc, vatsymbol, vatid, cs, indtow, czesc from bar_dorozchodu")
                                 + (m_log ? QString() : QStringLiteral(" where ilosc <= 0")) + QStringLiteral(" order by nr"));
        q.run();
        while (q.next()) {
            const TPozycjaBar p = czytajPozycje(q);
            if (m_log)
                wszystkie << p;
            if (p.Ilosc <= Currency()) {
                zwroty << p;
                nrZwrotow << q.integer(QStringLiteral("nr"));
            }
        }
    }
    // Counted separately because without a log the loaded rows are not the whole table; the count
    // is where the last range ends.
    db::SqlQuery n(m_db, QStringLiteral("select count(*) as n from bar_dorozchodu"));
    n.run();
    n.next();
    const qint64 razem = n.integer(QStringLiteral("n"));
    qint64 od = 1;
    // The loop runs once more than there are returns: the last pass has no return and books the
    // sales after the final one, or all of them when there were no returns.
    for (qsizetype z = 0; z <= zwroty.size(); ++z) {
        const qint64 doNr = z < zwroty.size() ? nrZwrotow[z] - 1 : razem;
        // Two returns in a row, or a return in first place, leave an empty range. With returns at
        // 4 and 5 the second pass has od = 5 and doNr = 4 and is skipped.
        if (doNr >= od) {
            for (qint64 k = od; m_log && k <= doNr; ++k)
                logujPozycje(wszystkie[qsizetype(k - 1)], k, razem);
            // Just the bounds are sent; the rows themselves are already in the session's temporary
            // table.
            db::SqlQuery q(m_db, QStringLiteral("select rodzaj, nr, podnr, poztowid, jmsid, indtow, ilosc, pdpid"
                                                " from barrozchodujzakres(:OD, :DO)"));
            q.bind(QStringLiteral(":OD"), od);
            q.bind(QStringLiteral(":DO"), doNr);
            q.run();
            // The lookup is valid with a log alone, since wszystkie is empty otherwise.
            // odczytajWynikPakietu calls it for log texts and stops before that when there is no
            // log.
            odczytajWynikPakietu(q, [&](qint64 nr) -> const TPozycjaBar & { return wszystkie[qsizetype(nr - 1)]; });
            if (postep)
                postep(qsizetype(doNr));
        }
        if (z < zwroty.size()) {
            if (m_log)
                logujPozycje(zwroty[z], nrZwrotow[z], razem);
            // Has to come after the range before it and ahead of the next one: the lots a return
            // creates can be used up by the sales that follow.
            Rozchoduj(zwroty[z]);
            od = nrZwrotow[z] + 1;
            if (postep)
                postep(qsizetype(nrZwrotow[z]));
        }
    }
}

// Counts the raw materials of the recipe whose lots do not cover the quantity; none short means
// true, which is also the answer for an item with no raw materials. Example: 0.04 per portion and
// 5 portions need 0.2, so a stock of 0.15 gives false. Lots at or below zero are left out of the
// sum.
bool TdmBarMagazynImpl::CzyNaMagazynie(qint32 aPozTowId, Currency aIlosc)
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select count(*) as brak from defpoztow d join poztow g on g.id = d.komponentid and g.typpoztow = 64"
        " where d.poztowid = :ID and coalesce((select sum(s.ilosc) from pozmags s"
        "                                      where s.poztowid = d.komponentid and s.ilosc > 0), 0)"
        "                            < round(d.ilosc * :ILOSC, 4)"));
    q.bind(QStringLiteral(":ID"), aPozTowId);
    q.bind(QStringLiteral(":ILOSC"), aIlosc);
    q.run();
    q.next();
    return q.integer(QStringLiteral("brak")) == 0;
}

// Tells whether aIlosc more portions can be made beside what sprz_pozycje already holds, and puts
// the largest possible quantity into aIloscMag. Example: 1 in stock, 0.4 already needed, 0.2 per
// portion, 5 wanted. 0.4 + 1.0 exceeds 1, so the answer is false, and the remaining 0.6 allows 3.
bool TdmBarMagazynImpl::CzyWystarczyZebySprzedac(qint32 aPozTowId, Currency &aIloscMag, Currency aIlosc)
{
    // Starts at the wanted quantity and can only go down, to the tightest raw material; an item
    // with no raw materials keeps the full quantity and gets true.
    aIloscMag = aIlosc;
    db::SqlQuery q(m_db, QStringLiteral(
        "select d.ilosc as nowy,"
        "       coalesce((select sum(sp.ilosc * r.ilosc) from sprz_pozycje sp"
        "                  join defpoztow r on r.poztowid = sp.poztowid and r.komponentid = d.komponentid"
        "                 where sp.typpoztow = 128), 0) as napoz,"
        "       coalesce((select sum(s.ilosc) from pozmags s where s.poztowid = d.komponentid), 0) as namag,"
        "       coalesce((select t.decnum from poztow t where t.id = :ID), 0) as decnum"
        "  from defpoztow d join poztow g on g.id = d.komponentid and g.typpoztow = 64"
        " where d.poztowid = :ID order by d.id"));
    q.bind(QStringLiteral(":ID"), aPozTowId);
    q.run();
    bool wynik = true;
    while (q.next()) {
        const Currency nowy = q.currency(QStringLiteral("nowy"));
        const Currency naPoz = q.currency(QStringLiteral("napoz"));
        const Currency naMag = q.currency(QStringLiteral("namag"));
        if (naPoz + nowy.multipliedBy(aIlosc) > naMag)
            wynik = false;
        // A recipe quantity of zero sets no limit and would be a division by zero below.
        if (nowy <= Currency())
            continue;
        // Cut down, never rounded up, to the item's decimals.
        const qint64 krok = [&] {
            // The step in raw units: one whole unit, divided by ten for each decimal the item
            // allows. decnum is held between 0 and 4 so that the step stays within the range the
            // loop is meant for.
            qint64 k = Currency::kScale;
            for (qint64 i = 0; i < std::clamp<qint64>(q.integer(QStringLiteral("decnum")), 0, 4); ++i)
                k /= 10;
            return k;
        }();
        const Currency reszta = naMag - naPoz;
        // The product of two raw values may not fit in 64 bits, hence the wider type. Dividing and
        // multiplying by krok cuts to the step: 1 left at 0.3 per portion is 3.333, which becomes
        // 3.3 with one decimal and 3 with none. Nothing left gives zero rather than a negative
        // quantity.
        Currency mozna = reszta <= Currency()
                             ? Currency()
                             : Currency::fromRaw(qint64(__int128(reszta.raw()) * Currency::kScale / nowy.raw()) / krok * krok);
        if (mozna < aIloscMag)
            aIloscMag = mozna;
    }
    return wynik;
}

// A failure is logged and answered as false, not thrown. ZdejmijZMagazynuApp calls it after its
// commit, so a failed snapshot does not turn a finished booking into an error.
bool TdmBarMagazynImpl::ZapiszBarStany()
{
    try {
        db::SqlQuery q(m_db, QStringLiteral("select zapiszbarstany()"));
        q.run();
        return true;
    } catch (const std::exception &e) {
        log(QStringLiteral("%1.ZapiszBarStany BŁĄD: %2").arg(Nazwa, QString::fromUtf8(e.what())));
        return false;
    }
}

// The database function takes the quantity from the item's lots and answers the part it could not
// cover, which becomes a shortage. The sale line's unit is passed on, so DodajBrakPozTow need not
// look it up unless it is 0.
void TdmBarMagazynImpl::ZdejmijTowarZMagazynu(const TPozycjaBar &p)
{
    db::SqlQuery q(m_db, QStringLiteral("select barzdejmijpozmag(:PTRID, :POZTOWID, :ILOSC) as brak"));
    q.bind(QStringLiteral(":PTRID"), p.PTRID);
    q.bind(QStringLiteral(":POZTOWID"), p.PozTowID);
    q.bind(QStringLiteral(":ILOSC"), p.Ilosc);
    q.run();
    q.next();
    const Currency brak = q.currency(QStringLiteral("brak"));
    if (brak > Currency())
        DodajBrakPozTow(p.PozTowID, p.JedSprzedID, p.INDTOW, brak);
}

// Takes one raw material on behalf of the sold item's lot pozMagID and answers the part not
// covered. The lot is passed because the cost query afterwards finds the consumption by it.
Currency TdmBarMagazynImpl::zdejmijSurowiec(qint32 pozMagID, qint32 surowiecID, Currency need)
{
    db::SqlQuery q(m_db, QStringLiteral("select barzdejmijpozmags(:POZMAGID, :POZTOWID, :ILOSC) as brak"));
    q.bind(QStringLiteral(":POZMAGID"), pozMagID);
    q.bind(QStringLiteral(":POZTOWID"), surowiecID);
    q.bind(QStringLiteral(":ILOSC"), need);
    q.run();
    q.next();
    return q.currency(QStringLiteral("brak"));
}

// Books a sale that uses raw materials, for a composite item through its recipe and otherwise for
// the material itself. The order is fixed by the links: the lot first, since the consumption hangs
// on it, then the consumption, then the cost read from it, then the receipt line with that cost,
// and last the lot's link to the line.
void TdmBarMagazynImpl::ZdejmijSurowceZMagazynu(const TPozycjaBar &p, bool zlozony)
{
    const QString krok = zlozony ? QStringLiteral("ZdejmijZlozonyZMagazynu") : QStringLiteral("ZdejmijSurZMagazynu");
    log(QStringLiteral("%1.%2 START: PozTowID=%3, Data=%4, Ilosc=%5")
            .arg(Nazwa, krok)
            .arg(p.PozTowID)
            .arg(p.Data.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), kwota(p.Ilosc)));
    try {
        // The sold item's own lot, taken at once, carries the cost.
        const qint32 pozMagID = wstawPartie(m_db, {p.PozTowID, p.Data, p.Ilosc, Currency(), 0, p.JedSprzedID, p.CS});

        // This link takes the sale line off the pending list, as the selections skip lines found
        // in poztrpozmag. A later return starts from it as well to find the lot and what was used.
        db::SqlQuery link(m_db, QStringLiteral(
            "insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (0, :POZMAGID, :PTRID, :ILOSC)"));
        link.bind(QStringLiteral(":POZMAGID"), pozMagID);
        link.bind(QStringLiteral(":PTRID"), p.PTRID);
        link.bind(QStringLiteral(":ILOSC"), p.Ilosc);
        link.run();

        if (zlozony) {
            // Components of type 64 are taken; others in the recipe are passed over. The whole
            // recipe is read before the first material is taken.
            db::SqlQuery rec(m_db, QStringLiteral(
                "select d.komponentid, d.ilosc from defpoztow d join poztow g on g.id = d.komponentid"
                " where d.poztowid = :POZTOWID and g.typpoztow = 64 order by d.id"));
            rec.bind(QStringLiteral(":POZTOWID"), p.PozTowID);
            rec.run();
            QList<QPair<qint32, Currency>> skladniki;
            while (rec.next())
                skladniki.append({qint32(rec.integer(QStringLiteral("komponentid"))), rec.currency(QStringLiteral("ilosc"))});
            for (const auto &[surowiecID, naJednostke] : skladniki) {
                // The recipe gives the quantity for one portion: 3 portions at 0.05 take 0.15.
                const Currency brak = zdejmijSurowiec(pozMagID, surowiecID, p.Ilosc.multipliedBy(naJednostke));
                // Unit 0 makes DodajBrakPozTow look up the raw material's own sale unit, while the
                // index passed is that of the item sold.
                if (brak > Currency())
                    DodajBrakPozTow(surowiecID, 0, p.INDTOW, brak);
            }
        } else {
            const Currency brak = zdejmijSurowiec(pozMagID, p.PozTowID, p.Ilosc);
            if (brak > Currency())
                DodajBrakPozTow(p.PozTowID, 0, p.INDTOW, brak);
        }

        // Each part used is priced at its purchase cost per sale unit. Example: 2 packs bought at
        // 30 that hold 100 sale units cost 0.6 a unit, so 5 units used add 3. A purchase line with
        // zero sale units is left out of the sum instead of failing the query, and no consumption
        // at all gives 0.
        db::SqlQuery k(m_db, QStringLiteral(
            "select coalesce(round(sum(r.ilosc * d.cenazak * d.ilosc / nullif(d.iloscsprz, 0)), 4), 0) as koszt"
            "  from pozmagsref r"
            "  join pozmags s on s.pozmagsid = r.pozmagsid"
            "  join pozdokprzychs d on d.pozdokprzychsid = s.pozdokprzychsid"
            " where r.pozmagid = :POZMAGID"));
        k.bind(QStringLiteral(":POZMAGID"), pozMagID);
        k.run();
        k.next();
        const Currency koszt = k.currency(QStringLiteral("koszt"));
        // The receipt line wants hundredths per unit: a cost of 3.00 for 2 portions is 3 * 100 / 2
        // = 150.
        const Currency cenaJed = p.Ilosc == Currency() ? Currency()
                                                       : koszt.mulDiv(Currency::fromInt(100), p.Ilosc);

        // Header 0: this line exists to carry the cost of the sale and belongs to no receipt
        // document.
        const qint32 pdpID = wstawPozycjePrzych(m_db, {0, p.PozTowID, p.VATSymbol, 1, p.VATID, p.Ilosc, cenaJed,
                                                        p.VATWartProc, p.JedSprzedID, 0, p.CS, koszt});

        // Closes the circle that could not be made on insert, when the cost was still unknown.
        // Without it a return would find the lot but no receipt line, and so no cost.
        db::SqlQuery u(m_db, QStringLiteral("update pozmag set pozdokprzychid = :PDPID where id = :ID"));
        u.bind(QStringLiteral(":PDPID"), pdpID);
        u.bind(QStringLiteral(":ID"), pozMagID);
        u.run();
        log(QStringLiteral("%1.%2 KONIEC: Koszt=%3, PDPID=%4").arg(Nazwa, krok, kwota(koszt)).arg(pdpID));
    } catch (const std::exception &e) {
        log(QStringLiteral("%1.%2 BŁĄD: %3").arg(Nazwa, krok, QString::fromUtf8(e.what())));
        // The error is passed on after logging, so that the caller's transaction is undone and no
        // lot is left half linked.
        throw;
    }
}

// Returns goods to stock by retracing the lots the sale took them from, so each part comes back at
// the cost it left with. Example: the sale took 3 from one lot and 2 from the next; a return of 4
// makes two receipt lines and two new lots, of 3 and 1. What goes beyond the quantity taken is not
// booked.
void TdmBarMagazynImpl::PrzyjmijZwrotTowaru(const TPozycjaBar &p)
{
    // The row carries a return as a negative quantity; from here on it is what is still to be
    // placed.
    Currency need = -p.Ilosc;
    // The lots come in the order they were linked. The unit cost czjs is the receipt line's whole
    // cost divided by its quantity, and 0 when there is no such line or no quantity.
    db::SqlQuery b(m_db, QStringLiteral(
        "select l.ilosc, d.id as pdpid, coalesce(d.dodid, 0) as dodid, g.typpoztow, coalesce(d.vatprocent, 0) as vatprocent,"
        "       coalesce(g.cenasprzedazy, 0) as cs,"
        "       coalesce(round(d.zakupnetto / nullif(d.iloscpoksprz, 0), 4), 0) as czjs"
        "  from poztrpozmag l"
        "  join pozmag m on m.id = l.pozmagid"
        "  join poztow g on g.id = m.poztowid"
        "  left join pozdokprzych d on d.id = m.pozdokprzychid"
        " where l.poztrid = :PTRID order by l.id"));
    b.bind(QStringLiteral(":PTRID"), p.PTRID);
    b.run();
    struct Partia
    {
        Currency ilosc, czjs;
        qint32 vatProcent, pdpID, dodID, cs;
        bool paliwo;
    };
    QList<Partia> partie;
    while (b.next()) {
        const bool paliwo = b.integer(QStringLiteral("typpoztow")) == TypPaliwo;
        Currency ilosc = b.currency(QStringLiteral("ilosc"));
        // For fuel the link holds hundredths, so the quantity is converted before it is compared
        // with the returned one.
        if (paliwo)
            ilosc = ilosc.hundredthsToValue();
        partie.append({ilosc, b.currency(QStringLiteral("czjs")), qint32(b.integer(QStringLiteral("vatprocent"))),
                       qint32(b.integer(QStringLiteral("pdpid"))), qint32(b.integer(QStringLiteral("dodid"))),
                       qint32(b.integer(QStringLiteral("cs"))), paliwo});
    }
    // Leaves before a document number is drawn, so a return with nothing to book uses up no number
    // and writes no empty header.
    if (partie.isEmpty() || need <= Currency())
        return;

    std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db);
    QString nrDok;
    if (!gen->GetNewDokNr(TypDokPN, 0, QDateTime::currentDateTime(), nrDok))
        throw std::runtime_error((QStringLiteral("Nie można nadać numeru dokumentu PN")).toStdString());

    // The header is copied from the sale document that owns line PDRID, so an unknown line inserts
    // nothing and the check below throws. dotyczydokid is what later selections test to see that
    // the document has been answered.
    db::SqlQuery h(m_db, QStringLiteral(
        "insert into nagldokprzych (id, data, datawystdokzak, uzytkownikid, typdok, nrdok, dotyczydokid,"
        " typtransakcji, kontrahid, standokumentu, razemrabat, dodid, formaplid, zaplacono, terminpl,"
        " odbiorcadok, transdesc, nrzamsap, nrzamowienia, nrzapotrz)"
        " select 0, :DATA, :DATA, :UZYTKOWNIKID, 19, :NRDOK, n.id, n.typtransakcji, 0, 0, 0, 0, 0, 0, 0,"
        "        null, null, null, null, null"
        "   from pozdokrozch r join nagldokrozch n on n.id = r.nagldokrozchid where r.id = :PDRID"
        " returning id"));
    h.bind(QStringLiteral(":DATA"), p.Data);
    h.bind(QStringLiteral(":UZYTKOWNIKID"), m_uzytkownikID ? m_uzytkownikID() : 0);
    h.bind(QStringLiteral(":NRDOK"), nrDok);
    h.bind(QStringLiteral(":PDRID"), p.PDRID);
    h.run();
    if (!h.next())
        throw std::runtime_error((QStringLiteral("Brak pozycji dokumentu %1").arg(p.PDRID)).toStdString());
    const qint32 naglID = qint32(h.integer(QStringLiteral("id")));

    qint32 lp = 0;
    for (const Partia &pt : partie) {
        if (need <= Currency())
            break;
        // No more than this lot gave, and no more than is still to be returned.
        const Currency q = std::min(pt.ilosc, need);
        if (q <= Currency())
            continue;
        // Back to hundredths for storage, as a whole number: 12.34 becomes 1234, and a fraction of
        // a hundredth is cut off. need goes on being counted in the converted quantity q.
        const Currency ilosc = pt.paliwo ? Currency::fromInt(q.multipliedBy(Currency::fromInt(100)).raw()
                                                             / Currency::kScale)
                                         : q;
        const Currency koszt = pt.czjs.multipliedBy(q);
        const Currency cenaJed = koszt.mulDiv(Currency::fromInt(100), ilosc);
        const qint32 pdpID =
            wstawPozycjePrzych(m_db, {naglID, p.PozTowID, p.VATSymbol, ++lp, p.VATID, ilosc, cenaJed, pt.vatProcent,
                                      p.JedSprzedID, pt.dodID != 0 ? pt.dodID : pt.pdpID, pt.cs, koszt});

        // A new lot with its full quantity available, linked to the line just written so that its
        // cost can be found when it is sold or returned again.
        wstawPartie(m_db, {p.PozTowID, p.Data, ilosc, ilosc, pdpID, p.JedSprzedID, pt.cs});
        need -= q;
    }
}

// Returns a composite item as its raw materials: from the sale line to the sold lot, from there to
// the consumption in pozmagsref, and for each part used a line on one KRS document and a new lot
// at the old cost.
void TdmBarMagazynImpl::PrzyjmijZwrotSurowcow(const TPozycjaBar &p)
{
    // Each raw material comes back in the share of the sold quantity that
    // was returned.
    db::SqlQuery c(m_db, QStringLiteral(
        "select r.ilosc, s.poztowid, d.pozdokprzychsid, coalesce(round(d.wartzak / nullif(d.iloscsprz, 0), 4),"
        "       d.cenazak, 0) as czjs, d.jmsid, d.vatid, d.vatsymbol, coalesce(d.vatprocent, 0) as vatprocent,"
        "       coalesce(t.ilosc, 0) as sprzedano"
        "  from poztrpozmag l"
        "  join poztrsprz t on t.id = l.poztrid"
        "  join pozmagsref r on r.pozmagid = l.pozmagid"
        "  join pozmags s on s.pozmagsid = r.pozmagsid"
        "  left join pozdokprzychs d on d.pozdokprzychsid = s.pozdokprzychsid"
        " where l.poztrid = :PTRID order by s.poztowid, r.pozmagsrefid"));
    c.bind(QStringLiteral(":PTRID"), p.PTRID);
    c.run();
    struct Zuzycie
    {
        Currency ilosc, czjs, vatProcent;
        qint32 surowiecID, pdpsID, jmsID, vatID, vatSymbol;
    };
    QList<Zuzycie> zuzycia;
    // Positive from here on, so that it can be set against the quantity sold.
    const Currency zwrocono = -p.Ilosc;
    while (c.next()) {
        const Currency sprzedano = c.currency(QStringLiteral("sprzedano"));
        const Currency ref = c.currency(QStringLiteral("ilosc"));
        // Example: a sale of 4 used 0.2 of a material, so a return of 1 brings back 0.2 * 1 / 4 =
        // 0.05. If the sale line has no positive quantity there is no share to work out and the
        // whole use comes back.
        const Currency q = sprzedano > Currency() ? ref.mulDiv(zwrocono, sprzedano) : ref;
        // A share too small for the number of decimals becomes zero and gets no line or lot.
        if (q <= Currency())
            continue;
        zuzycia.append({q, c.currency(QStringLiteral("czjs")), c.currency(QStringLiteral("vatprocent")),
                        qint32(c.integer(QStringLiteral("poztowid"))), qint32(c.integer(QStringLiteral("pozdokprzychsid"))),
                        qint32(c.integer(QStringLiteral("jmsid"))), qint32(c.integer(QStringLiteral("vatid"))),
                        qint32(c.integer(QStringLiteral("vatsymbol")))});
    }
    // As with goods, no number is drawn when nothing was used up.
    if (zuzycia.isEmpty())
        return;

    std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db);
    QString nrDok;
    // This generator call reports success as 1, unlike the one for PN, which answers a bool; any
    // other answer stops the return.
    if (gen->GetDokNrOK(TypDokKRS, 0, nrDok) != 1)
        throw std::runtime_error((QStringLiteral("Nie można nadać numeru dokumentu KRS")).toStdString());

    db::SqlQuery h(m_db, QStringLiteral(
        "insert into nagldokprzychs (nagldokprzychsid, datawyst, nrdok, typdok, stan, kontrahentid)"
        " values (0, :DATA, :NRDOK, 45, 0, 0) returning nagldokprzychsid"));
    h.bind(QStringLiteral(":DATA"), p.Data);
    h.bind(QStringLiteral(":NRDOK"), nrDok);
    h.run();
    h.next();
    const qint32 naglID = qint32(h.integer(QStringLiteral("nagldokprzychsid")));

    for (const Zuzycie &z : zuzycia) {
        const Currency wart = z.czjs.multipliedBy(z.ilosc);
        // The rate is in whole percent here, hence the division by 100: 23 on a value of 10.00
        // gives 2.30.
        const Currency vat = z.vatProcent.multipliedBy(wart).mulDiv(Currency::fromInt(1), Currency::fromInt(100), 2);
        // The quantity goes into both ilosc and iloscsprz, so cenazak is the price of one sale
        // unit and the cost query of a later sale gets the same unit cost from this line. PDPSID
        // points to the purchase line the material came from, and PDRID to the returned sale line,
        // which the selections test to skip it.
        db::SqlQuery l(m_db, QStringLiteral(
            "insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, ilosc, cenazak, wartzak, jmzak,"
            " vatzak, vatid, vatsymbol, vatprocent, iloscsprz, jmsid, pdpsid, pdrid)"
            " values (0, :NAGLID, :POZTOWID, :ILOSC, :CENAZAK, :WARTZAK, :JMSID, :VATZAK, :VATID, :VATSYMBOL,"
            " :VATPROCENT, :ILOSC, :JMSID, :PDPSID, :PDRID) returning pozdokprzychsid"));
        l.bind(QStringLiteral(":NAGLID"), naglID);
        l.bind(QStringLiteral(":POZTOWID"), z.surowiecID);
        l.bind(QStringLiteral(":ILOSC"), z.ilosc);
        l.bind(QStringLiteral(":CENAZAK"), z.czjs);
        l.bind(QStringLiteral(":WARTZAK"), wart);
        l.bind(QStringLiteral(":JMSID"), z.jmsID);
        l.bind(QStringLiteral(":VATZAK"), vat);
        l.bind(QStringLiteral(":VATID"), z.vatID);
        l.bind(QStringLiteral(":VATSYMBOL"), z.vatSymbol);
        l.bind(QStringLiteral(":VATPROCENT"), z.vatProcent);
        l.bind(QStringLiteral(":PDPSID"), z.pdpsID);
        l.bind(QStringLiteral(":PDRID"), p.PDRID);
        l.run();
        l.next();
        const qint32 pdpsID = qint32(l.integer(QStringLiteral("pozdokprzychsid")));

        // The lot points to the line just written, not to the original purchase, because the cost
        // of a later sale is read through this link.
        db::SqlQuery s(m_db, QStringLiteral(
            "insert into pozmags (pozmagsid, data, poztowid, ilosc, cenazak, pozdokprzychsid)"
            " values (0, :DATA, :POZTOWID, :ILOSC, :CENAZAK, :PDPSID)"));
        s.bind(QStringLiteral(":DATA"), p.Data);
        s.bind(QStringLiteral(":POZTOWID"), z.surowiecID);
        s.bind(QStringLiteral(":ILOSC"), z.ilosc);
        s.bind(QStringLiteral(":CENAZAK"), z.czjs);
        s.bind(QStringLiteral(":PDPSID"), pdpsID);
        s.run();
    }
}

// Keeps one entry per item. A further shortage of the same item just raises the quantity, so the
// unit and index of the first one stay; that is why the order in which shortages are added
// matters.
void TdmBarMagazynImpl::DodajBrakPozTow(qint32 PozTowID, qint32 JMSID, const QString &Indeks, Currency Ilosc)
{
    for (TBrakPozTow &b : m_braki) {
        if (b.PozTowID == PozTowID) {
            b.PozTowIlosc += Ilosc;
            return;
        }
    }
    // If the item is not found the unit stays 0.
    if (JMSID == 0) {
        db::SqlQuery q(m_db, QStringLiteral("select jednsprzedid from poztow where id = :ID"));
        q.bind(QStringLiteral(":ID"), PozTowID);
        q.run();
        if (q.next())
            JMSID = qint32(q.integer(QStringLiteral("jednsprzedid")));
    }
    TBrakPozTow b;
    b.PozTowID = PozTowID;
    b.JMSID = JMSID;
    b.Indeks = Indeks;
    b.PozTowIlosc = Ilosc;
    m_braki.append(b);
}

// Adds the item name and unit name to the entries gathered during booking. It can run again on the
// same list, as it overwrites the names and leaves the quantities alone.
void TdmBarMagazynImpl::FillBrakiPozTow()
{
    for (TBrakPozTow &b : m_braki) {
        db::SqlQuery q(m_db, QStringLiteral(
            "select g.nazwa, (select m.nazwaskr from miary m where m.id = :JMSID) as jm from poztow g where g.id = :ID"));
        q.bind(QStringLiteral(":ID"), b.PozTowID);
        q.bind(QStringLiteral(":JMSID"), b.JMSID);
        q.run();
        if (q.next()) {
            b.PozTowNazwa = q.text(QStringLiteral("nazwa"));
            b.JMNazwa = q.text(QStringLiteral("jm"));
        }
    }
}

// Takes off everything pending up to aData in one transaction and reports to the user. Without
// shortages it commits at once; with them the user's answer in PokazBraki decides between commit
// and rollback. Errors are shown and logged here and do not reach the caller.
void TdmBarMagazynImpl::ZdejmijZMagazynuApp(const QDateTime &aData)
{
    const QString nazwa = QStringLiteral("%1.ZdejmijZMagazynuApp").arg(Nazwa);
    log(QStringLiteral("%1 START: Data=%2").arg(nazwa, aData.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    // The box goes with the loop, also when it fails.
    class Postep
    {
    public:
        explicit Postep(IWidokRozchoduBar *w) : m_w(w) {}
        // A copy would close the progress box a second time from its destructor.
        Postep(const Postep &) = delete;
        Postep &operator=(const Postep &) = delete;
        ~Postep() { if (m_w) m_w->ZamknijPostep(); }
        void pokaz(const QString &opis) const { if (m_w) m_w->PokazPostep(opis); }
        void ustaw(int procent) const { if (m_w) m_w->UstawPostep(procent); }

    private:
        IWidokRozchoduBar *m_w;
    };
    // Set after the commit has gone through, so neither a rollback nor a failed commit leads to a
    // snapshot.
    bool zatwierdzono = false;
    try {
        // Held in an optional so that the box can be closed before the messages appear. As it is
        // declared before the transaction, an exception ends the transaction first and closes the
        // box after it.
        std::optional<Postep> postep;
        postep.emplace(m_widok.get());
        db::Transaction tx = db::Transaction::begin(m_db);
        const qsizetype n = WybierzDoRozchodu(aData);
        postep->pokaz(QStringLiteral("Rozchód towarów z magazynu w toku (%1)...").arg(n));
        // n cannot be zero in this division: with an empty table RozchodujWybrane does not call
        // the function.
        RozchodujWybrane([&](qsizetype gotowe) { postep->ustaw(int(gotowe * 100 / n)); });
        postep->ustaw(100);
        postep.reset();

        if (!m_braki.isEmpty()) {
            log(QStringLiteral("Wykryto braki magazynowe."));
            prompt().message({}, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                             QStringLiteral("Operacja nie powiodła się. Uzupełnij magazyn."), Prompt::Ok);
            // The question is put while the transaction is still open, since a refusal must undo
            // the bookings. The log entry for an accepted shortage is written before this commit
            // too.
            if (PokazBraki()) {
                tx.commitOrThrow();
                zatwierdzono = true;
                prompt().message({}, Prompt::Information, QStringLiteral("Informacja"),
                                 QStringLiteral("Braki są dopuszczalne. Operacja zakończona sukcesem"), Prompt::Ok);
                log(QStringLiteral("Braki zaakceptowane — COMMIT transakcji."));
            } else {
                tx.rollback();
                log(QStringLiteral("Braki odrzucone — ROLLBACK transakcji."));
            }
        } else {
            tx.commitOrThrow();
            zatwierdzono = true;
            prompt().message({}, Prompt::Information, QStringLiteral("Informacja"),
                             QStringLiteral("Operacja zakończona sukcesem."), Prompt::Ok);
            log(QStringLiteral("Operacja zakończona sukcesem — COMMIT transakcji."));
        }
    } catch (const std::exception &e) {
        // The guard has rolled the run back by now.
        const QString blad = QString::fromUtf8(e.what());
        log(QStringLiteral("%1 BŁĄD: %2").arg(nazwa, blad));
        // The description's column holds 2000 characters with the closing dot;
        // a longer one (the statement of a failed batch) would lose the entry.
        TdmOperLog(std::make_shared<FixedSession>(m_db))
            .Write(QStringLiteral("BAR"), QStringLiteral("ZdjecieZMagazynu"), QString(), QString(), blad.left(1999));
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                         QStringLiteral("Operacja nie powiodła się. Wystąpił błąd.") + blad, Prompt::Ok);
    }
    // The snapshot is taken once the new stock is committed. Its failure does not change what the
    // user has been told.
    if (zatwierdzono) {
        ZapiszBarStany();
        log(QStringLiteral("Zapisano stany barowe po operacji."));
    }
    log(QStringLiteral("%1 KONIEC").arg(nazwa));
}

// Does for a list in memory what RozchodujWybrane does for the table: sales go in batches of at
// most pakiet and each return by itself. Example with pakiet 3 and rows sale, sale, sale, sale,
// return, sale: a batch of 3, a batch of 1, the return, a batch of 1.
void TdmBarMagazynImpl::RozchodujPozycje(const QList<TPozycjaBar> &pozycje,
                                         const std::function<void(qsizetype)> &postep, qsizetype pakiet)
{
    // A size of zero or less would make every batch empty and send sales down the path meant for
    // returns.
    pakiet = std::max<qsizetype>(pakiet, 1);
    const qsizetype n = pozycje.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        // Stops at the first return, at the batch size or at the end. With at least one row
        // allowed, j stays equal to i just when row i is itself a return.
        while (j < n && j - i < pakiet && pozycje[j].Ilosc > Currency())
            ++j;
        // A return makes new lots that later lines take from: it goes alone.
        if (j == i)
            ++j;
        // Without a log the texts of thousands of lines are not even made.
        for (qsizetype k = i; m_log && k < j; ++k)
            logujPozycje(pozycje[k], k + 1, n);
        if (pozycje[i].Ilosc <= Currency())
            Rozchoduj(pozycje[i]);
        else
            rozchodujPakiet(pozycje.mid(i, j - i));
        i = j;
        // Gets the number of rows finished so far, not the size of the batch.
        if (postep)
            postep(i);
    }
}

void TdmBarMagazynImpl::logujPozycje(const TPozycjaBar &p, qint64 nr, qint64 razem) const
{
    log(QStringLiteral("Przetwarzanie rekordu %1/%2: Towar=%3, Ilosc=%4, TypPozTow=%5")
            .arg(nr)
            .arg(razem)
            .arg(p.INDTOW, kwota(p.Ilosc))
            .arg(p.TypPozTow));
}

// Sends a batch of sales in one statement as parallel arrays, one per column. The same position in
// each array is one row, so every row must add exactly one value to each; the answer refers to
// rows by position, counted from 1.
void TdmBarMagazynImpl::rozchodujPakiet(const QList<TPozycjaBar> &pakiet)
{
    QList<qint32> ptrid, pdrid, poztowid, typ, jsid, cs, vatSymbol, vatID, vatProc, korekta;
    QList<Currency> ilosc;
    QStringList data, indtow;
    for (const TPozycjaBar &p : pakiet) {
        ptrid << p.PTRID;
        pdrid << p.PDRID;
        // ISO text with milliseconds, which the cast to timestamp[] reads the same way whatever
        // the regional settings.
        data << p.Data.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        poztowid << p.PozTowID;
        typ << p.TypPozTow;
        ilosc << p.Ilosc;
        jsid << p.JedSprzedID;
        cs << p.CS;
        vatSymbol << p.VATSymbol;
        vatID << p.VATID;
        vatProc << p.VATWartProc;
        indtow << p.INDTOW;
        // These rows do not pass through Rozchoduj, which marks raised corrections, so the
        // function has to be told which rows are corrections.
        korekta << (p.Korekta ? 1 : 0);
    }
    db::SqlQuery q(m_db, QStringLiteral(
        "select rodzaj, nr, podnr, poztowid, jmsid, indtow, ilosc, pdpid from barrozchodujpakiet("
        ":PTRID::integer[], :PDRID::integer[], :DATA::timestamp[], :POZTOWID::integer[], :TYP::integer[],"
        " :ILOSC::numeric[], :JSID::integer[], :CS::integer[], :VATSYMBOL::integer[], :VATID::integer[],"
        " :VATPROC::integer[], :INDTOW::varchar[], :KOREKTA::integer[])"));
    q.bindArray(QStringLiteral(":PTRID"), ptrid);
    q.bindArray(QStringLiteral(":PDRID"), pdrid);
    q.bindArray(QStringLiteral(":DATA"), data);
    q.bindArray(QStringLiteral(":POZTOWID"), poztowid);
    q.bindArray(QStringLiteral(":TYP"), typ);
    q.bindArray(QStringLiteral(":ILOSC"), ilosc);
    q.bindArray(QStringLiteral(":JSID"), jsid);
    q.bindArray(QStringLiteral(":CS"), cs);
    q.bindArray(QStringLiteral(":VATSYMBOL"), vatSymbol);
    q.bindArray(QStringLiteral(":VATID"), vatID);
    q.bindArray(QStringLiteral(":VATPROC"), vatProc);
    q.bindArray(QStringLiteral(":INDTOW"), indtow);
    q.bindArray(QStringLiteral(":KOREKTA"), korekta);
    q.run();
    odczytajWynikPakietu(q, [&](qint64 nr) -> const TPozycjaBar & { return pakiet[qsizetype(nr - 1)]; });
}

// The shortages and costs a run answers, 'nr' counting the lines from 1.
void TdmBarMagazynImpl::odczytajWynikPakietu(db::SqlQuery &q,
                                             const std::function<const TPozycjaBar &(qint64)> &pozycja)
{
    struct Wiersz
    {
        // nr is the sold row and podnr the place within it, so the pair restores the order of
        // booking.
        qint64 nr, podnr;
        qint32 towarID, jmsID, pdpID;
        QString indeks;
        // For a shortage the missing quantity, for the other rows the cost of the sold line.
        Currency ilosc;
    };
    QList<Wiersz> braki, koszty;
    // Rows with rodzaj B are shortages and the rest are costs. The query asks for no order, so
    // they are gathered first and sorted afterwards.
    while (q.next()) {
        const Wiersz w{q.integer(QStringLiteral("nr")), q.integer(QStringLiteral("podnr")),
                       qint32(q.integer(QStringLiteral("poztowid"))), qint32(q.integer(QStringLiteral("jmsid"))),
                       qint32(q.integer(QStringLiteral("pdpid"))), q.text(QStringLiteral("indtow")),
                       q.currency(QStringLiteral("ilosc"))};
        (q.text(QStringLiteral("rodzaj")) == QLatin1String("B") ? braki : koszty) << w;
    }
    // In line and recipe order, as the lines one by one would add them.
    const auto porzadek = [](const Wiersz &a, const Wiersz &b) {
        return a.nr != b.nr ? a.nr < b.nr : a.podnr < b.podnr;
    };
    std::stable_sort(braki.begin(), braki.end(), porzadek);
    std::stable_sort(koszty.begin(), koszty.end(), porzadek);
    // The order decides which unit and index an item keeps when several rows ran short of it, as
    // the first entry wins.
    for (const Wiersz &b : braki)
        DodajBrakPozTow(b.towarID, b.jmsID, b.indeks, b.ilosc);
    for (const Wiersz &k : koszty) {
        // Costs serve the log alone. Stopping here also keeps pozycja from being called when
        // RozchodujWybrane has loaded no sales for it to look up.
        if (!m_log)
            break;
        const TPozycjaBar &p = pozycja(k.nr);
        const QString krok = p.TypPozTow == TypZlozony ? QStringLiteral("ZdejmijZlozonyZMagazynu")
                                                       : QStringLiteral("ZdejmijSurZMagazynu");
        // Written after the batch is done, with the texts of ZdejmijSurowceZMagazynu, so the log
        // reads alike for both ways of booking; the time of these entries is not that of the step.
        log(QStringLiteral("%1.%2 START: PozTowID=%3, Data=%4, Ilosc=%5")
                .arg(Nazwa, krok)
                .arg(p.PozTowID)
                .arg(p.Data.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), kwota(p.Ilosc)));
        log(QStringLiteral("%1.%2 KONIEC: Koszt=%3, PDPID=%4").arg(Nazwa, krok, kwota(k.ilosc)).arg(k.pdpID));
    }
}

// Shows the shortages and answers whether the user accepts them. With no view attached the answer
// is false, so ZdejmijZMagazynuApp rolls back.
bool TdmBarMagazynImpl::PokazBraki()
{
    // Must come before the sort, which goes by the names filled in here.
    FillBrakiPozTow();
    // Polish collation puts a name with Ł between L and M; a plain comparison of character codes
    // would put it after Z.
    QCollator porzadek{QLocale(QLocale::Polish, QLocale::Poland)};
    std::stable_sort(m_braki.begin(), m_braki.end(), [&](const TBrakPozTow &a, const TBrakPozTow &b) {
        return porzadek.compare(a.PozTowNazwa, b.PozTowNazwa) < 0;
    });
    const bool ignoruj = m_widok && m_widok->PokazBraki(m_braki);
    if (ignoruj) {
        // Accepting is recorded with the workstation and the cashier, through the same connection
        // and before the caller commits, so the entry shares the fate of the bookings.
        const TRecUzytkownikDesc u = UzytkownikDesc();
        TdmOperLog(std::make_shared<FixedSession>(m_db))
            .Write(QStringLiteral("MODYFIKACJA DANYCH"), QStringLiteral("IGNORUJ BRAKI SUROWCÓW"), QString(), QString(),
                   QStringLiteral("St: %1 Nazwisko i Imię Kasjera: %2 %3")
                       .arg(WorkstationNumber())
                       .arg(u.Nazwisko, u.Imie));
    }
    return ignoruj;
}

// Writes a line per shortage in UTF-8 as name, quantity and unit, replacing the file's former
// content. An empty list gives an empty file and true. After a false the file may hold part of the
// list.
bool ZapiszBrakiDoPliku(const QList<TBrakPozTow> &braki, const QString &plik)
{
    QFile f(plik);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    for (const TBrakPozTow &b : braki) {
        const QString linia = b.PozTowNazwa + QStringLiteral(" | ")
                              + numtext::formatCurrency(b.PozTowIlosc, QStringLiteral(",0.0000")) + QStringLiteral(" | ")
                              + b.JMNazwa + QLatin1Char('\n');
        if (f.write(linia.toUtf8()) < 0)
            return false;
    }
    // Writes are buffered, so an error such as a full disk may show up here first; answering true
    // without the flush could hide it.
    return f.flush();
}

} // namespace vask::warehouse
