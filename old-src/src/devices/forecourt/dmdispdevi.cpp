/*
 * Reads and writes the dispenser tables: use cases, finished fuellings with their stock and
 * totalizer changes, wrap-around documents, and counts over the fetched totalizers. The two module
 * objects each hold a handle of the main session; they are made on first request and shared until
 * FreeDispModules drops them. Recording a fuelling first settles its number, then changes stock,
 * fuelling row and hose in a second transaction, and calls the document writer there when the
 * totalizer wraps. Use cases are cached between calls, while the totalizer checks query the
 * database afresh.
 */
#include "devices/forecourt/dmdispdevi.h"

#include "core/log/stacktrace.h"
#include "core/settings/stationvars.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "db/records/dataczas.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "devices/forecourt/forecourt.h"

#include <memory>

namespace vask::forecourt {

namespace {

// The dispensers that report totalizers: the parameter text, blanks removed,
// holds no "TOTAL=N".
const QString kZTotalami = QStringLiteral(
    "join dispdesc dd on dd.id = t.iddisp and upper(replace(coalesce(dd.parametry, ''), ' ', '')) not like '%TOTAL=N%'");

std::unique_ptr<TdmDispT> g_dispT;
std::unique_ptr<TdmDispDevi> g_dispDevi;

// An invalid QSqlDatabase stands for "no main session"; the getters below test isValid() and build
// nothing in that case.
QSqlDatabase mainSession()
{
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

} // namespace

// Begins and commits nothing itself, so the document is kept or dropped with the caller's
// transaction. A missing number throws before the insert, which makes a caller with an open
// transaction give up its other changes too.
void ZapiszDokPrzekreceniaLicznika(const QSqlDatabase &db, db::TDokNrGen &numbers, const TPrzekrecenieLicznika &p)
{
    QString nr;
    if (!numbers.GetNewDokNr(20, 0, nr))
        throw db::DbException(db::DbError{QString(), QStringLiteral("Brak numeru dokumentu przelania z dystrybutora")});
    // Who drew no fuel to anybody: the customer's texts are blanks.
    const QString spacja = QStringLiteral(" ");
    db::TRecPrzesDystr r;
    r.NrDok = nr;
    r.DystrNrUzytk = qint16(p.NrUzytk);
    r.DystrId = p.DystrID;
    r.LicznikId = p.WazID;
    r.PozTowId = p.PozTowID;
    r.PozTowNazwa = p.PozTowNazwa;
    r.Data = db::DateTimeToData(p.Data);
    r.Czas = db::DateTimeToCzas(p.Data);
    r.UzytkownikId = p.UzytkownikID;
    r.StanPoczatkowy = p.StanPoczatkowy;
    r.KontrahNazwa = spacja;
    r.KontrahNIP = spacja;
    r.KontrahRegon = spacja;
    r.KontrahKodPoczt = spacja;
    r.KontrahMiejscowosc = spacja;
    r.KontrahUlicaNr = spacja;
    r.TypDok = 21;
    r.Przyczyna = p.Przyczyna;
    const auto &desc = db::TPrzesDystrDAccess::Desc();
    db::SqlQuery ins(db, desc.insertStatement(QStringLiteral("przesdystr")));
    desc.bindRow(ins, r);
    ins.run();
}

// --- TdmDispT ---------------------------------------------------------------

TdmDispT::TdmDispT(QSqlDatabase db, const Clock &clock) : m_db(std::move(db)), m_clock(clock) {}

// Answers from a map of all dispensers, so many tiles asking in turn cost one query. An error
// drops the map and gives 0, and the next call reads again; a dispenser missing from the map gives
// 1.
qint32 TdmDispT::GetDystrUsecaseTyp(qint32 DispID)
{
    try {
        const bool first = !m_useCase;
        if (first || TickTimerExpired(m_useCaseTimer, m_clock)) {
            db::SqlQuery q(m_db, QStringLiteral("select usecasetype, id from dispdesc"));
            q.run();
            std::map<qint32, qint32> m;
            while (q.next())
                m[qint32(q.integer(1))] = qint32(q.integer(0));
            m_useCase = std::move(m);
            // The first read after a start, an error or SetUseCaseTyp gets the short period 1,
            // later reads 18, so a fresh change is checked again soon.
            TickTimerStart(m_useCaseTimer, first ? 1 : 18, m_clock);
        }
        auto it = m_useCase->find(DispID);
        return it == m_useCase->end() ? 1 : it->second;
    } catch (const std::exception &) {
        m_useCase.reset();
        return 0;
    }
}

void TdmDispT::SetUseCaseTyp(qint32 DispID, qint32 UsecaseTyp)
{
    try {
        // "is distinct from" also matches a row whose usecasetype is null, which a plain <> would
        // leave unchanged.
        db::SqlQuery q(m_db, QStringLiteral("update dispdesc set usecasetype = :u where id = :d and usecasetype is distinct from :u"));
        q.bind(QStringLiteral(":u"), UsecaseTyp).bind(QStringLiteral(":d"), DispID);
        q.run();
        // Dropped even when no row changed, so the next GetDystrUsecaseTyp reads the table and not
        // the old map.
        m_useCase.reset();
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TdmDispT"), QStringLiteral("SetUseCaseTyp"), &e);
        // The use case is a mark on the tile: a failed write changes nothing else.
    }
}

// Goes from the document position through its transaction number to the archived fuelling.
// Positions with transaction 0 are left out, as they name no transaction to join on; no match
// gives an empty text.
QString TdmDispT::GetZlecenie(qint32 PozDokRozchID)
{
    db::SqlQuery q(m_db, QStringLiteral("select t.bozlecenie from pozdokrozch p join tankarch t on t.poztrsprzid = p.poztransakcid "
                                        "where p.id = :id and p.poztransakcid <> 0 limit 1"));
    q.bind(QStringLiteral(":id"), PozDokRozchID);
    q.run();
    return q.next() ? q.text(0) : QString();
}

// Works in a fixed order: check the input, find the hose link and tank, settle the number, then
// lock the hose and write. Input that is not positive, a missing hose link or no tank ends the
// call silently with nothing written, whereas a database failure throws.
void TdmDispT::SaveTankowanie(qint32 TankowanieID, qint32 ZbiornikID, qint32 IdDystr, qint32 NrDystr, qint32 WazID,
                              qint32 PaliwoID, qint32 CenaJedn, qint32 Ilosc, bool Reczne)
{
    if (Ilosc <= 0 || CenaJedn <= 0 || PaliwoID == 0)
        return;
    db::SqlQuery link(m_db, QStringLiteral("select p.id, z.id from polzbdisp p left join zbiornik z on z.id = p.idzb "
                                           "where p.iddisp = :d and p.idwaz = :w order by p.id limit 1"));
    link.bind(QStringLiteral(":d"), IdDystr).bind(QStringLiteral(":w"), WazID);
    link.run();
    if (!link.next())
        return;
    const qint32 polZbDispID = qint32(link.integer(0));
    // The caller's tank wins over the linked one. The left join keeps a hose link without a tank
    // row, so such a hose can still be recorded when the caller names a tank.
    const qint32 zbiornik = ZbiornikID != 0 ? ZbiornikID : qint32(link.integer(1));
    if (polZbDispID == 0 || zbiornik == 0)
        return;

    auto numbers = db::TDokNrGen::CreateSession(m_db, &m_clock);
    qint32 id = TankowanieID;
    if (id == 0) {
        // A number is taken only when the caller passed 0. This transaction ends before the main
        // one begins, so a rollback further down does not undo what it committed.
        auto tx = db::Transaction::begin(m_db);
        if (!numbers->GetNewDokNr(28, 0, id) || id == 0)
            throw db::DbException(db::DbError{QString(), QStringLiteral("Brak numeru tankowania")});
        tx.commitOrThrow();
    }

    auto tx = db::Transaction::begin(m_db);
    // The hose first: held by another session, nothing else is touched.
    db::SqlQuery hose(m_db, QStringLiteral("select totalizerilosc, maxtotalizerilosc from polzbdisp where id = :id for update nowait"));
    hose.bind(QStringLiteral(":id"), polZbDispID);
    hose.run();
    if (!hose.next())
        throw db::DbException(db::DbError{QString(), QStringLiteral("Brak powiązania węża %1 dystrybutora %2").arg(WazID).arg(IdDystr)});
    const qint64 max = hose.integer(1);
    // Added in 64 bits, so a totalizer near the 32-bit limit does not overflow before the wrap is
    // worked out.
    qint64 total = hose.integer(0) + Ilosc;

    // The database does the subtraction on the current row value, so a stock change made meanwhile
    // by another session is not overwritten.
    db::SqlQuery stock(m_db, QStringLiteral("update zbiornik set stanakt = stanakt - :il where id = :id"));
    stock.bind(QStringLiteral(":il"), Ilosc).bind(QStringLiteral(":id"), zbiornik);
    stock.run();

    // One moment serves as start and end of the fuelling and as the date of a wrap-around
    // document, so the records agree.
    const QDateTime now = m_clock.now();
    db::SqlQuery ins(m_db, QStringLiteral(
        "insert into tankowania (id, ilosc, iloscedit, zbiornikid, state, paliwoid, cenajedn, nrdystr, iddystr, wazid, "
        "datakoniec, datapocz, nrkartaauto, nrkartakierowca, reczne) values (:id, :il, 0, :zb, 1, :p, :c, :nr, :d, :w, "
        ":t, :t, 0, 0, :r)"));
    ins.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":il"), Ilosc).bind(QStringLiteral(":zb"), zbiornik);
    ins.bind(QStringLiteral(":p"), PaliwoID).bind(QStringLiteral(":c"), CenaJedn).bind(QStringLiteral(":nr"), NrDystr);
    ins.bind(QStringLiteral(":d"), IdDystr).bind(QStringLiteral(":w"), WazID).bind(QStringLiteral(":t"), now);
    ins.bind(QStringLiteral(":r"), Reczne ? 1 : 0);
    ins.run();

    // With a maximum of 1000000, a totalizer of 999900 and 250 drawn, the sum 1000150 wraps to 150
    // and a document is written. A sum equal to the maximum stays as it is, and a maximum of 0
    // means no wrapping.
    if (max > 0 && total > max) {
        total -= max;
        db::SqlQuery name(m_db, QStringLiteral("select nazwa from poztow where id = :id"));
        name.bind(QStringLiteral(":id"), PaliwoID);
        name.run();
        TPrzekrecenieLicznika p;
        p.DystrID = IdDystr;
        p.NrUzytk = NrDystr;
        p.WazID = WazID;
        p.PozTowID = PaliwoID;
        p.PozTowNazwa = name.next() ? name.text(0) : QString();
        p.UzytkownikID = UzytkownikDesc().ID;
        p.StanPoczatkowy = qint32(max);
        p.Data = now;
        p.Przyczyna = QStringLiteral(" ");
        ZapiszDokPrzekreceniaLicznika(m_db, *numbers, p);
    }

    // The row lock taken above is still held, so no other session can have changed the totalizer
    // since it was read.
    db::SqlQuery upd(m_db, QStringLiteral("update polzbdisp set totalizerilosc = :t where id = :id"));
    upd.bind(QStringLiteral(":t"), total).bind(QStringLiteral(":id"), polZbDispID);
    upd.run();
    tx.commitOrThrow();
}

// --- TdmDispDevi ------------------------------------------------------------

TdmDispDevi::TdmDispDevi(QSqlDatabase db) : m_db(std::move(db)) {}

bool TdmDispDevi::CzyDystrMaTotals(qint32 DispID)
{
    db::SqlQuery q(m_db, QStringLiteral("select parametry from dispdesc where id = :id"));
    q.bind(QStringLiteral(":id"), DispID);
    q.run();
    // A dispenser without a row counts as having totalizers; only a parameter text that was found
    // can say otherwise.
    return !q.next() || CzyParametryMajaAutomatTotal(q.text(0));
}

// The settings are tested first, so the table is queried only when the rule is switched on. Any
// row of the dispenser in tankowania blocks it, whatever the row's state.
bool TdmDispDevi::CzyDystrMozeJesliIstniejeNieRozliczoneTank(qint32 DispID)
{
    const TStationVars vars = StationVars();
    if (!(vars.NieUwalniajJesliSaTankowania && vars.KiedyUwalniac == 2))
        return true;
    db::SqlQuery q(m_db, QStringLiteral("select count(*) from tankowania where iddystr = :d"));
    q.bind(QStringLiteral(":d"), DispID);
    q.run();
    return q.next() && q.integer(0) == 0;
}

// Looks for one value repeated within a single dispenser: 500 and 500 on dispenser 1 count, 500 on
// dispenser 1 and 500 on dispenser 2 do not.
bool TdmDispDevi::CzyWsrodPobranychLicznikiSaIdent()
{
    db::SqlQuery q(m_db, QStringLiteral("select count(*) from (select t.iddisp from tmptotal t ") + kZTotalami
                             + QStringLiteral(" group by t.iddisp, t.totalizerilosc having count(*) > 1) s"));
    q.run();
    return q.next() && q.integer(0) > 0;
}

// A null totalizer counts as zero here, and a negative one is reported as well.
bool TdmDispDevi::CzyWsrodPobranychLicznikiSaZerowe()
{
    db::SqlQuery q(m_db, QStringLiteral("select count(*) from tmptotal t ") + kZTotalami
                             + QStringLiteral(" where coalesce(t.totalizerilosc, 0) <= 0"));
    q.run();
    return q.next() && q.integer(0) > 0;
}

// True as well when nothing was fetched or when the join leaves out every row, so an empty table
// reads as "no usable totalizers".
bool TdmDispDevi::BrakLicznikowWiekszychOdZera()
{
    db::SqlQuery q(m_db, QStringLiteral("select count(*) from tmptotal t ") + kZTotalami
                             + QStringLiteral(" where t.totalizerilosc > 0"));
    q.run();
    return !q.next() || q.integer(0) == 0;
}

qint32 TdmDispDevi::IloscPobranychLicznikow()
{
    db::SqlQuery q(m_db, QStringLiteral("select count(*) from tmptotal"));
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

// Compares the whole text, unlike the search inside it in kZTotalami: "total = n" matches, but
// "X;TOTAL=N" does not, though that dispenser is left out of the totalizer checks.
qint32 TdmDispDevi::IloscWszystkichWezy(bool BezAutomTotalizerow)
{
    db::SqlQuery q(m_db, QStringLiteral("select count(*) from polzbdisp p join dispdesc dd on dd.id = p.iddisp")
                             + (BezAutomTotalizerow
                                    ? QStringLiteral(" where upper(replace(coalesce(dd.parametry, ''), ' ', '')) = 'TOTAL=N'")
                                    : QString()));
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

qint32 TdmDispDevi::GetDispCount(qint32 Typ)
{
    db::SqlQuery q(m_db, QStringLiteral("select count(*) from dispdesc where typ = :t"));
    q.bind(QStringLiteral(":t"), Typ);
    q.run();
    return q.next() ? qint32(q.integer(0)) : 0;
}

bool TdmDispDevi::GetDispDescCeny(db::TRecDispDesc &rec)
{
    QStringList cols;
    for (int i = 1; i <= 16; ++i)
        cols << QStringLiteral("cena%1").arg(i);
    db::SqlQuery q(m_db, QStringLiteral("select iloscwezy, ") + cols.join(QStringLiteral(", "))
                             + QStringLiteral(" from dispdesc where id = :id"));
    q.bind(QStringLiteral(":id"), rec.ID);
    q.run();
    if (!q.next())
        return false;
    rec.IloscWezy = qint16(q.integer(0));
    // Column 0 holds the hose count, so price i sits in column i + 1: cena1 goes to Ceny[0],
    // cena16 to Ceny[15].
    for (int i = 0; i < 16; ++i)
        rec.Ceny[size_t(i)] = qint32(q.integer(i + 1));
    return true;
}

// Without a main session nothing is stored, so a later call tries again once the session exists.
TdmDispT *GetDmDispT()
{
    if (!g_dispT) {
        const QSqlDatabase db = mainSession();
        if (!db.isValid())
            return nullptr;
        g_dispT = std::make_unique<TdmDispT>(db);
    }
    return g_dispT.get();
}

bool CreateDmDispDevi()
{
    if (!g_dispDevi) {
        const QSqlDatabase db = mainSession();
        if (!db.isValid())
            return false;
        g_dispDevi = std::make_unique<TdmDispDevi>(db);
    }
    return true;
}

TdmDispDevi *GetDmDispDevi()
{
    return CreateDmDispDevi() ? g_dispDevi.get() : nullptr;
}

// Pointers handed out by the getters dangle after this; callers should fetch them again and not
// keep them.
void FreeDispModules()
{
    g_dispT.reset();
    g_dispDevi.reset();
}

} // namespace vask::forecourt
