/*
 * Moves loyalty-point data between the station's local database and the head office. The two free
 * functions build an exchange module, connect both sessions and run one job on it: the import
 * brings awards and points configuration down, the export sends card operations up and deletes
 * them locally once the head office has them. Account balances, the rows with operacja 7, travel
 * only downwards through ImportVxlPktStanKonta, and the export leaves them out. The incremental
 * imports keep their progress as dates in the local settings, and errors inside a job end up in
 * the log instead of reaching the caller.
 */
#include "headoffice/impexpvxlpkt2.h"

#include "core/settings/regaccess.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "headoffice/raportwykonania.h"

#include <QCoreApplication>

namespace vask::headoffice {

using namespace vask::loyalty;

namespace {

const QString kWersje = QStringLiteral("VxlPkt2WersjeAktualizacji");
const QString kKonf = QStringLiteral("Sprzedaz\\KonfVxlPunkty2");
const QString kPrefix = QStringLiteral("LoyalityCardPrefix");
// Stands in for a progress date that was never stored, so the first run reads practically the
// whole history.
const QDateTime kPoczatek(QDate(2000, 1, 1), QTime(0, 0));

// Both flags are needed; with either one off, the import and the export return without connecting
// or writing a report.
bool wlaczona()
{
    const TVxlPkt2Stan s = StanVxlPkt2();
    return s.CentAdmin && s.VeloxPunkty2;
}

// Runs 'praca' on a connected exchange module in the head office's mode.
template <class F>
void uruchom(MultiSessionEnvironment env, F praca)
{
    if (!wlaczona())
        return;
    TVxlPkt2dmImpExp dm(std::move(env));
    // The mode and the two connection flags have to be set before PolaczDoDB, which takes no
    // arguments of its own.
    dm.SetSposobPracy(spCentrala);
    dm.PolaczDoLocalDB = true;
    dm.PolaczDoCentralaDB = true;
    dm.PolaczDoDB();
    // The jobs read one session and write the other, so with only one of them open nothing is
    // started.
    if (dm.OraSessionLocal.isOpen() && dm.OraSessionCentrala.isOpen())
        praca(dm);
}

QString bezZnakow(const QString &wyrazenie)
{
    return QStringLiteral("replace(upper(btrim(%1)), ' -.,\"', '')").arg(wyrazenie);
}

} // namespace

TVxlPkt2dmImpExp::TVxlPkt2dmImpExp(MultiSessionEnvironment env) : TVxlPkt2dm(std::move(env)) {}

void ImportVxlPkt2KonfNagrodZCentrali(MultiSessionEnvironment env)
{
    uruchom(std::move(env), [](TVxlPkt2dmImpExp &dm) { dm.ImportVxlPktKonfNagrody(); });
}

// The result of ExportVxlPkt is dropped here; a caller who wants to know whether rows went out has
// to use the class itself.
void ExportVxlPkt2DoCentrali(MultiSessionEnvironment env)
{
    uruchom(std::move(env), [](TVxlPkt2dmImpExp &dm) { dm.ExportVxlPkt(); });
}

void TVxlPkt2dmImpExp::SaveLog(const QString &tekst)
{
    ZapiszLogVxlPkt2(QStringLiteral("ImpExp Pkt "), tekst);
}

void TVxlPkt2dmImpExp::SaveLog(const QStringList &linie)
{
    ZapiszLogVxlPkt2(QStringLiteral("ImpExp Pkt "), linie);
}

// The log lines built in this class pass card numbers through here, so a new line that names a
// card should do the same.
QString TVxlPkt2dmImpExp::nrKartyWLogu(const QString &nr) const
{
    return UkryjNrKarty(nr);
}

// Answers the declared length of the award name column in the local schema, or 0 when the column
// is not found. importNagrod derives from it where to cut the names.
int TVxlPkt2dmImpExp::rozmiarNazwyNagrody()
{
    db::SqlQuery q(OraSessionLocal, QStringLiteral("select character_maximum_length from information_schema.columns"
                                                   " where table_schema = current_schema() and table_name = 'vxlpkt2nagrody'"
                                                   " and column_name = 'nazwanagrody'"));
    q.run();
    return q.next() ? int(q.integer(QStringLiteral("character_maximum_length"))) : 0;
}

// Works in two modes. In the kolvan mode awards come only when the setting or ImportujTylkoNagrody
// asks for them, and the card prefix is replaced only by a non-empty one. Otherwise awards,
// configuration and prefix all follow the head office, an empty prefix included. importNagrod
// catches its own errors, so the configuration is still attempted after it fails, but the text it
// leaves in FErrorMsg makes the report say "Niewykonany".
void TVxlPkt2dmImpExp::ImportVxlPktKonfNagrody()
{
    FErrorMsg.clear();
    TRegAccess &lok = *RegLocal.Glob;
    TRegAccess &cen = *RegCentrala.Glob;
    const bool kolvan = StanVxlPkt2().Kolvan || ImportujTylkoNagrody;
    try {
        // Makes sure the value exists locally even when the kolvan branch finds no prefix to copy.
        if (!lok.ValueExists(kKonf, kPrefix))
            lok.WriteString(kKonf, kPrefix, QString());
        if (kolvan) {
            if (ImportujTylkoNagrody || lok.ReadBool(QStringLiteral("KOLVAN"), QStringLiteral("ImportujPoztowZCentr"), false))
                importNagrod();
            const QString prefix = cen.ReadString(kKonf, kPrefix, QString());
            if (!prefix.isEmpty())
                lok.WriteString(kKonf, kPrefix, prefix);
        } else {
            importNagrod();
            importKonfiguracji();
            lok.WriteString(kKonf, kPrefix, cen.ReadString(kKonf, kPrefix, QString()));
        }
    } catch (const std::exception &e) {
        FErrorMsg += (kolvan ? QStringLiteral(". kolvan import nagród ") : QStringLiteral(". Konf.punktów i nagród "))
                     + QString::fromUtf8(e.what());
        SaveLog(FErrorMsg);
    }
    ZapiszRaportWykonania(OraSessionLocal, OraSessionCentrala, QStringLiteral("ImportVxlPkt"), FErrorMsg,
                          FErrorMsg.isEmpty() ? QStringLiteral("OK") : QStringLiteral("Niewykonany"));
}

// Brings over the awards changed since the stored date. Goods have different ids on the two sides,
// so an award is matched through its goods: the head office's poztowid against the local
// centralaid. Known awards are updated, and active ones whose goods exist locally are added.
void TVxlPkt2dmImpExp::importNagrod()
{
    TRegAccess &lok = *RegLocal.Glob;
    try {
        // Reading starts two hours before the stored date, so recent rows come again; for an award
        // already known this only repeats the same update.
        QDateTime start = lok.ReadDateTime(kWersje, QStringLiteral("NagrodyData"), kPoczatek).addSecs(-2 * 3600);
        const QDateTime ost = lok.ReadDateTime(QStringLiteral("DoCentrali"), QStringLiteral("OstatniPozTow"), QDateTime());
        // When the date in OstatniPozTow is not later than the start, the window opens 360 days
        // before that date. With a stored 12:00 the start is 10:00, so a goods date of 09:00 the
        // same day triggers it and one of 11:00 does not. An award passed over earlier for want of
        // its goods can then be found again.
        if (ost.isValid() && ost <= start)
            start = ost.addDays(-360);
        // The second date is compared with a start the first check may already have moved. Both
        // checks can only move the start back, so the window never gets narrower here.
        if (lok.ValueExists(QStringLiteral("DoCentrali"), QStringLiteral("OstatniPozTowTN"))) {
            const QDateTime tn = lok.ReadDateTime(QStringLiteral("DoCentrali"), QStringLiteral("OstatniPozTowTN"), start);
            if (tn <= start)
                start = tn.addDays(-360);
        }
        QDateTime najnowsza = start;
        const int rozmiar = rozmiarNazwyNagrody();
        // Five characters are left free at the end of the column: a length of 100 cuts names at
        // 95. Lengths below 40, and the 0 of a column not found, give 35.
        const int ciecie = rozmiar < 40 ? 35 : rozmiar - 5;
        db::SqlQuery c(OraSessionCentrala,
                       QStringLiteral("select n.aktywna, n.nagrodapoztowid, n.wartoscpkt, n.datah, n.typwielkoscnagr,"
                                      " n.wielkoscnagr, n.kodnagrody, pt.nazwa as nagroda_nazwa,"
                                      " round(pt.aktywny) as poztowaktywny, pt.poztowid as centralaid"
                                      " from vxlpkt2nagrody n join poztowakt pt on pt.poztowid = n.nagrodapoztowid"
                                      " where n.datah >= :d"));
        c.bind(QStringLiteral(":d"), start).run();
        db::SqlQuery szukaj(OraSessionLocal, QStringLiteral("select n.vxlpkt2nagrodyid from vxlpkt2nagrody n"
                                                            " join poztow pt on pt.id = n.nagrodapoztowid"
                                                            " where pt.centralaid = :c order by 1 limit 1"));
        db::SqlQuery towar(OraSessionLocal,
                           QStringLiteral("select id from poztow where centralaid = :c order by id limit 1"));
        db::SqlQuery juz(OraSessionLocal, QStringLiteral("select 1 from vxlpkt2nagrody where nagrodapoztowid = :p"));
        while (c.next()) {
            const QDateTime datah = c.dateTime(QStringLiteral("datah"));
            // Counted before the row can be skipped, so an award that is passed over still moves
            // the stored date on.
            if (datah > najnowsza)
                najnowsza = datah;
            const qint32 cid = qint32(c.integer(QStringLiteral("centralaid")));
            szukaj.bind(QStringLiteral(":c"), cid).run();
            qint32 id = szukaj.next() ? qint32(szukaj.integer(QStringLiteral("vxlpkt2nagrodyid"))) : 0;
            const qint32 aktywna = qint32(c.integer(QStringLiteral("aktywna")));
            if (id == 0) {
                towar.bind(QStringLiteral(":c"), cid).run();
                const qint32 lokalny = towar.next() ? qint32(towar.integer(QStringLiteral("id"))) : 0;
                juz.bind(QStringLiteral(":p"), lokalny).run();
                // A new award needs local goods and has to be active at the head office. An
                // inactive one is never created, but one already known goes on to the update below
                // and is switched off there.
                if (juz.next() || lokalny < 1 || aktywna != 1)
                    continue;
                // Only the goods id is given and the key goes in as 0; the key the row really
                // received is read back, and the update below fills in the rest for new and known
                // awards alike.
                db::SqlQuery ins(OraSessionLocal, QStringLiteral("insert into vxlpkt2nagrody (vxlpkt2nagrodyid,"
                                                                 " nagrodapoztowid) values (0, :p)"
                                                                 " returning vxlpkt2nagrodyid"));
                ins.bind(QStringLiteral(":p"), lokalny).run();
                ins.next();
                id = qint32(ins.integer(QStringLiteral("vxlpkt2nagrodyid")));
            }
            db::SqlQuery u(OraSessionLocal,
                           QStringLiteral("update vxlpkt2nagrody set aktywna = :a, wartoscpkt = :w, typwielkoscnagr = :t,"
                                          " wielkoscnagr = :wn, datah = :d, kodnagrody = :k, nazwanagrody = :n"
                                          " where vxlpkt2nagrodyid = :id"));
            // The points value is cut to whole points, so 12.75 is stored as 12, while the award's
            // size keeps its fraction.
            u.bind(QStringLiteral(":a"), aktywna)
                .bind(QStringLiteral(":w"), Currency::fromInt(c.currency(QStringLiteral("wartoscpkt")).raw() / Currency::kScale))
                .bind(QStringLiteral(":t"), c.integer(QStringLiteral("typwielkoscnagr")))
                .bind(QStringLiteral(":wn"), c.currency(QStringLiteral("wielkoscnagr")))
                .bind(QStringLiteral(":d"), datah)
                .bind(QStringLiteral(":k"), c.text(QStringLiteral("kodnagrody")))
                .bind(QStringLiteral(":n"), c.text(QStringLiteral("nagroda_nazwa")).left(ciecie))
                .bind(QStringLiteral(":id"), id)
                .run();
            if (UseProcessMessages && ++pmCount % 30 == 0)
                QCoreApplication::processEvents();
        }
        // Never past the head office's clock, so no change made there later
        // in the same second can be missed.
        QDateTime wodowskaz = najnowsza.addSecs(1);
        const QDateTime zegar = PobierzCzasZCentrali();
        if (wodowskaz > zegar)
            wodowskaz = zegar;
        // Reached only when the whole loop went through. After an exception the old date stays,
        // and the next run reads the same rows again.
        lok.WriteDateTime(kWersje, QStringLiteral("NagrodyData"), wodowskaz);
    } catch (const std::exception &e) {
        FErrorMsg += QStringLiteral(". Lista Nagród ") + QString::fromUtf8(e.what());
        SaveLog(FErrorMsg);
    }
}

// Makes the local vxlpkt table follow the head office's: each row there is inserted or updated
// under the same key, and local rows it no longer has are deleted. The whole table is read every
// time, without a stored date.
void TVxlPkt2dmImpExp::importKonfiguracji()
{
    const auto &desc = db::VxlPktDesc();
    db::SqlQuery c(OraSessionCentrala, QStringLiteral("select %1 from vxlpkt order by vxlpktid").arg(desc.selectList()));
    c.run();
    db::SqlQuery towar(OraSessionLocal, QStringLiteral("select id from poztow where centralaid = :c order by id limit 1"));
    db::SqlQuery grupaC(OraSessionCentrala, QStringLiteral("select nazwa from poztowgrupa where id = :id"));
    // Goods groups have no head-office id to match by, so a group is found by its name, with the
    // same expression applied to both sides.
    db::SqlQuery grupaL(OraSessionLocal, QStringLiteral("select id from grupypoztow where %1 = %2 order by id limit 1")
                                             .arg(bezZnakow(QStringLiteral("nazwa")),
                                                  bezZnakow(QStringLiteral("cast(:n as varchar)"))));
    db::SqlQuery lokalny(OraSessionLocal, QStringLiteral("select datah from vxlpkt where vxlpktid = :id"));
    QList<qint32> centralne;
    while (c.next()) {
        db::TRecVxlPkt r;
        desc.readRow(c, r);
        // Noted before the row can be skipped as unchanged; otherwise the delete at the end would
        // remove it.
        centralne << r.VXLPKTID;
        // The meaning of RECID depends on TABLEID. For 2 it is a goods id, turned into the local
        // one through centralaid: 812 becomes 55 when local goods 55 carry centralaid 812. For 3
        // it is a group id, translated by way of the name. Without a local match it becomes 0, and
        // for other TABLEID values it is copied as it is.
        if (r.TABLEID == 2) {
            towar.bind(QStringLiteral(":c"), r.RECID).run();
            r.RECID = towar.next() ? qint32(towar.integer(QStringLiteral("id"))) : 0;
        } else if (r.TABLEID == 3) {
            grupaC.bind(QStringLiteral(":id"), r.RECID).run();
            r.RECID = 0;
            if (grupaC.next()) {
                grupaL.bind(QStringLiteral(":n"), grupaC.text(QStringLiteral("nazwa"))).run();
                r.RECID = grupaL.next() ? qint32(grupaL.integer(QStringLiteral("id"))) : 0;
            }
        }
        lokalny.bind(QStringLiteral(":id"), r.VXLPKTID).run();
        if (lokalny.next()) {
            // An equal datah counts as unchanged, whatever the other fields hold, so a change at
            // the head office comes through only when its datah differs.
            if (lokalny.dateTime(QStringLiteral("datah")) == r.DATAH)
                continue;
            db::SqlQuery u(OraSessionLocal, QStringLiteral("update vxlpkt set tableid = :t, recid = :r, vxlpktakt = :a,"
                                                           " punkty = :p, typpkt = :tp, dataod = :od, datado = :do,"
                                                           " datah = :h where vxlpktid = :id"));
            u.bind(QStringLiteral(":t"), r.TABLEID)
                .bind(QStringLiteral(":r"), r.RECID)
                .bind(QStringLiteral(":a"), r.VXLPKTAKT)
                .bind(QStringLiteral(":p"), r.PUNKTY)
                .bind(QStringLiteral(":tp"), r.TYPPKT)
                .bind(QStringLiteral(":od"), r.DATAOD)
                .bind(QStringLiteral(":do"), r.DATADO)
                .bind(QStringLiteral(":h"), r.DATAH)
                .bind(QStringLiteral(":id"), r.VXLPKTID)
                .run();
        } else {
            db::SqlQuery ins(OraSessionLocal, desc.insertOnlyStatement(QStringLiteral("vxlpkt")));
            desc.bindRow(ins, r);
            ins.run();
        }
    }
    // Runs only after every head-office row was read and stored, since an exception leaves the
    // method earlier. If the head office has no rows at all, the local table is emptied too.
    db::SqlQuery d(OraSessionLocal, QStringLiteral("delete from vxlpkt where not (vxlpktid = any(:ids::integer[]))"));
    d.bindArray(QStringLiteral(":ids"), centralne).run();
}

namespace {

// A page's rows at the head office in one statement: each is compared with
// the head office's rows exactly as the check of a single row does, and a row
// equal to an earlier one of the same page counts as there already, as it
// would when the rows go one by one. Answers each row's ordinal and whether
// it was there.
const QString kStronaDoCentrali = QStringLiteral(
    "with r as (select * from unnest(:k::varchar[], :d::timestamp[], :o::integer[], :p::integer[], :n::integer[],"
    " :nr::varchar[], :t::integer[], :s::integer[], :u::integer[], :g::integer[], :pp::integer[])"
    " with ordinality as r(k, d, o, p, n, nr, t, s, u, g, pp, i)),"
    " w as materialized (select r.*, exists (select 1 from vxlpkt2karty c where c.kodkresk = r.k"
    " and date_trunc('second', c.dataopstacja) = date_trunc('second', r.d) and c.operacja = r.o and c.punkty = r.p"
    " and c.nadanepunkty = r.n and coalesce(c.nrdok, '') = coalesce(r.nr, '') and c.typdok = r.t"
    " and c.stacjaid = r.s and c.uzytkownikid = r.u and c.nagrodapoztowid = r.g)"
    " or (r.k is not null and r.d is not null and row_number() over (partition by r.k, date_trunc('second', r.d),"
    " r.o, r.p, r.n, coalesce(r.nr, ''), r.t, r.s, r.u, r.g order by r.i) > 1) as jest from r),"
    " ins as (insert into vxlpkt2karty (vxlpkt2kartyid, dataop, dataopstacja, operacja, nadanepunkty, punkty,"
    " kodkresk, primarypktid, stacjaid, uzytkownikid, typdok, nrdok, flgstatus, nagrodapoztowid)"
    " select 0, localtimestamp, d, o, n, p, k, pp, s, u, t, nr, 4096, g from w where not jest order by i)"
    " select i, jest from w order by i");

// The dates travel as an array of texts, which the statement casts to timestamp[].
QString dataWTekscie(const QDateTime &d)
{
    return db::bindableValue(d).toString();
}

} // namespace

// The award is named by the head office's goods id, so the line can be compared with the row
// stored there.
QString TVxlPkt2dmImpExp::opisWiersza(const db::TRecVxlPkt2Karty &r, qint32 cid, const QString &data) const
{
    return QStringLiteral("%1 ; KodKresk %2 ; Punkty %3 ; NrDok %4 ; Operacja %5 ; Nagr. pt.CID %6")
        .arg(data, nrKartyWLogu(r.KODKRESK))
        .arg(r.PUNKTY)
        .arg(r.NRDOK)
        .arg(r.OPERACJA)
        .arg(cid);
}

// Sends the given rows and deletes them locally, in one transaction on each side. False means that
// this was not completed on both sides; the head office may have committed already, in which case
// a repeat finds the rows there and only the local delete is left to do.
bool TVxlPkt2dmImpExp::eksportujStrone(const QList<WierszEksportu> &wiersze, db::SqlQuery &c, db::SqlQuery &del,
                                       const QString &bladWLogu)
{
    // The lists run in parallel: position i in each of them belongs to wiersze[i]. The statement
    // numbers the rows in that order and answers in it, which is why byly[i] can be used for the
    // same row later.
    QStringList k, d, nr;
    QList<qint32> o, p, n, t, s, u, g, pp, ids;
    for (const WierszEksportu &w : wiersze) {
        const db::TRecVxlPkt2Karty &r = w.rekord;
        k << r.KODKRESK;
        d << dataWTekscie(r.DATAOPSTACJA);
        o << r.OPERACJA;
        p << r.PUNKTY;
        n << r.NADANEPUNKTY;
        nr << r.NRDOK;
        t << r.TYPDOK;
        s << r.STACJAID;
        u << r.UZYTKOWNIKID;
        // The local goods id would point at other goods in the head office, so its own id is sent
        // and also used in the duplicate check.
        g << w.centralaID;
        pp << r.PRIMARYPKTID;
        ids << r.VXLPKT2KARTYID;
    }
    QList<bool> byly;
    // Declared outside the try block so that the catch can end whichever of them was begun before
    // it writes to the log.
    std::optional<db::Transaction> txC;
    std::optional<db::Transaction> txL;
    try {
        txC.emplace(db::Transaction::begin(OraSessionCentrala));
        c.bindArray(QStringLiteral(":k"), k)
            .bindArray(QStringLiteral(":d"), d)
            .bindArray(QStringLiteral(":o"), o)
            .bindArray(QStringLiteral(":p"), p)
            .bindArray(QStringLiteral(":n"), n)
            .bindArray(QStringLiteral(":nr"), nr)
            .bindArray(QStringLiteral(":t"), t)
            .bindArray(QStringLiteral(":s"), s)
            .bindArray(QStringLiteral(":u"), u)
            .bindArray(QStringLiteral(":g"), g)
            .bindArray(QStringLiteral(":pp"), pp);
        c.run();
        while (c.next())
            byly << c.value(QStringLiteral("jest")).toBool();
        // Each row needs its answer before anything is deleted; a short answer gives up the whole
        // page while both transactions are still open.
        if (byly.size() != wiersze.size())
            throw db::DbException({QString(), QStringLiteral("niepełna odpowiedź centrali")});
        txL.emplace(db::Transaction::begin(OraSessionLocal));
        // Covers the rows the head office already had as well as the new ones, so duplicates leave
        // the local table too.
        del.bindArray(QStringLiteral(":ids"), ids).run();
        // The head office first: rows lost between the two commits are
        // found there by the duplicate check next time.
        txC->commitOrThrow();
        txL->commitOrThrow();
    } catch (const std::exception &e) {
        txC.reset();
        txL.reset();
        SaveLog(bladWLogu + QString::fromUtf8(e.what()));
        return false;
    }
    // The lines are written only after both commits, so the log lists no row of a page that was
    // given up.
    QStringList linie;
    for (int i = 0; i < wiersze.size(); ++i) {
        const db::TRecVxlPkt2Karty &r = wiersze[i].rekord;
        // The text sent holds the time to the millisecond; the log shows it to the second.
        const QString opis = opisWiersza(r, wiersze[i].centralaID, d[i].left(19));
        if (byly[i]) {
            linie << QStringLiteral("Rekord juz istnieje ! ! ! : ") + opis;
        } else {
            linie << QStringLiteral("Dodaje : ") + opis;
            linie << QStringLiteral("%1 = %2").arg(nrKartyWLogu(r.KODKRESK)).arg(r.PUNKTY);
        }
    }
    SaveLog(linie);
    pmCount += qint32(wiersze.size());
    return true;
}

// Sends all local card operations except the balances, page by page. The result is true when at
// least one page or single row went through, and false also when there was nothing to send.
bool TVxlPkt2dmImpExp::ExportVxlPkt()
{
    pmCount = 0;
    FErrorMsg.clear();
    // eksportujStrone begins and commits transactions of its own on the local session, so it
    // cannot run inside one the caller has open. This exit comes before the report is written.
    const bool bylaTransakcja = db::inTransaction(OraSessionLocal);
    if (bylaTransakcja) {
        SaveLog(QStringLiteral("Aktywna transakcja - przerywam eksport punktw do centrali"));
        return false;
    }
    bool obsluzono = false;
    const auto &desc = db::VxlPkt2KartyDesc();
    try {
        SaveLog(QStringLiteral("Exp transakcji"));
        // With the head office's id of the award goods, the value the copy
        // there carries (0 for none).
        db::SqlQuery strona(OraSessionLocal,
                            QStringLiteral("select %1, coalesce((select pt.centralaid from poztow pt"
                                           " where pt.id = vxlpkt2karty.nagrodapoztowid"
                                           " and vxlpkt2karty.nagrodapoztowid <> 0), 0) as centralaid_nagrody"
                                           " from vxlpkt2karty where operacja <> 7"
                                           " and vxlpkt2kartyid > :od order by vxlpkt2kartyid limit 1000")
                                .arg(desc.selectList()));
        const QString usun = QStringLiteral("delete from vxlpkt2karty where vxlpkt2kartyid = any(:ids::integer[])");
        // Prepared once for all rows sent alone. A page's pair is prepared
        // for each page: planned for its own values it ran about a tenth
        // faster than under the generic plan the server turns to after five.
        db::SqlQuery c(OraSessionCentrala, kStronaDoCentrali);
        db::SqlQuery del(OraSessionLocal, usun);
        // Paging goes by key, not by offset, so the rows deleted meanwhile do not shift the next
        // page. With 2500 rows the pages hold 1000, 1000 and 500, and an empty fourth read ends
        // the loop.
        qint32 od = 0;
        for (;;) {
            strona.bind(QStringLiteral(":od"), od).run();
            const db::RowReader czytnik(desc, strona);
            QList<WierszEksportu> wiersze;
            wiersze.reserve(1000);
            while (strona.next()) {
                WierszEksportu w;
                desc.read(czytnik, strona, w.rekord);
                w.centralaID = qint32(strona.integer(QStringLiteral("centralaid_nagrody")));
                wiersze << w;
            }
            if (wiersze.isEmpty())
                break;
            // Moved on before the page is sent. Rows that fail stay in the local table but are not
            // read again in this run, so they cannot keep the loop going; the next export picks
            // them up.
            od = wiersze.last().rekord.VXLPKT2KARTYID;
            // The whole page in one pair of transactions; when anything of it
            // fails, its rows go again one by one, each in a pair of its own,
            // so that a failing row keeps only itself back.
            db::SqlQuery cStrony(OraSessionCentrala, kStronaDoCentrali);
            db::SqlQuery delStrony(OraSessionLocal, usun);
            if (eksportujStrone(wiersze, cStrony, delStrony, QStringLiteral("Blad eksportu strony, wiersze po kolei: "))) {
                obsluzono = true;
                continue;
            }
            for (const WierszEksportu &w : wiersze)
                obsluzono = eksportujStrone({w}, c, del, QStringLiteral("Blad eksportu ")) || obsluzono;
        }
    } catch (const std::exception &e) {
        SaveLog(QStringLiteral("Blad eksportu (2) ") + QString::fromUtf8(e.what()));
    }
    // Every transaction of the rows is settled by its guard, so none is left
    // open here to commit.
    if (db::inTransaction(OraSessionLocal)) {
        FErrorMsg += QStringLiteral(". Eksport punktów ") + QStringLiteral("transakcja nie została zamknięta");
        SaveLog(QStringLiteral("Blad eksportu (3) ") + FErrorMsg);
    }
    ZapiszRaportWykonania(OraSessionLocal, OraSessionCentrala, QStringLiteral("ExportVxlPkt"), FErrorMsg,
                          FErrorMsg.isEmpty() ? QStringLiteral("OK") : QStringLiteral("Niewykonany"));
    return obsluzono;
}

// Brings the balances of cards down, with one local row of operacja 7 looked up for each card. The
// blocking flag is copied first, so it arrives even when no balance has changed.
void TVxlPkt2dmImpExp::ImportVxlPktStanKonta()
{
    SaveLog(QStringLiteral("Imp stan kont"));
    if (!CheckLocalConnected() || !CheckCentralaConnected())
        return;
    try {
        TRegAccess &lok = *RegLocal.Glob;
        lok.WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("VeloxPunkty2_Blokada"),
                      RegCentrala.Glob->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("VeloxPunkty2_Blokada"), false));
        // Ten minutes are read again each time: a stored 12:00 starts at 11:50. Rows that come
        // twice are equal to the local ones and are skipped by the comparison below.
        const QDateTime start = lok.ReadDateTime(kWersje, QStringLiteral("VxlPkt2Data"), kPoczatek).addSecs(-600);
        QDateTime najnowsza = start;
        const QDateTime terazStacji = GetLocalDateTime();
        bool zapisano = false;
        const auto &desc = db::VxlPkt2KartyDesc();
        db::SqlQuery c(OraSessionCentrala, QStringLiteral("select %1 from vxlpkt2karty where operacja = 7 and dataop >= :d"
                                                          " order by dataop, vxlpkt2kartyid")
                                               .arg(desc.selectList()));
        c.bind(QStringLiteral(":d"), start).run();
        db::SqlQuery l(OraSessionLocal, QStringLiteral("select %1 from vxlpkt2karty where operacja = 7 and kodkresk = :k")
                                            .arg(desc.selectList()));
        // An error ends the loop but not the method, so progress made so far is still stored. The
        // rows come in dataop order, so those not reached are no older than najnowsza, and the
        // ten-minute overlap brings them back.
        try {
            while (c.next()) {
                db::TRecVxlPkt2Karty z;
                desc.readRow(c, z);
                l.bind(QStringLiteral(":k"), z.KODKRESK).run();
                db::TRecVxlPkt2Karty t;
                const bool jest = l.next();
                if (jest)
                    desc.readRow(l, t);
                // The status flag is not part of the comparison; it is copied along when one of
                // these four fields differs or the row is missing.
                if (!(jest && t.KODKRESK2 == z.KODKRESK2 && t.KOD_EMB == z.KOD_EMB && t.DATAOP == z.DATAOP
                      && t.PUNKTY == z.PUNKTY)) {
                    // A missing row is first inserted with only the operation and the card, then
                    // read back for its key, so that one update serves both cases.
                    if (!jest) {
                        t = {};
                        t.OPERACJA = opAktStanKonta;
                        t.KODKRESK = z.KODKRESK;
                        db::SqlQuery ins(OraSessionLocal, desc.insertStatement(QStringLiteral("vxlpkt2karty")));
                        desc.bindRow(ins, t);
                        ins.run();
                        ins.next();
                        desc.readRow(ins, t);
                    }
                    db::SqlQuery u(OraSessionLocal,
                                   QStringLiteral("update vxlpkt2karty set flgstatus = :f, kodkresk2 = :k2, kod_emb = :e,"
                                                  " dataop = :d, punkty = :p, dataopstacja = :ds where vxlpkt2kartyid = :id"));
                    u.bind(QStringLiteral(":f"), z.FLGSTATUS)
                        .bind(QStringLiteral(":k2"), z.KODKRESK2)
                        .bind(QStringLiteral(":e"), z.KOD_EMB)
                        .bind(QStringLiteral(":d"), z.DATAOP)
                        .bind(QStringLiteral(":p"), z.PUNKTY)
                        .bind(QStringLiteral(":ds"), terazStacji)
                        .bind(QStringLiteral(":id"), t.VXLPKT2KARTYID)
                        .run();
                    zapisano = true;
                    SaveLog(QStringLiteral("%1 = %2").arg(nrKartyWLogu(z.KODKRESK)).arg(z.PUNKTY));
                }
                if (z.DATAOP > najnowsza)
                    najnowsza = z.DATAOP;
                if (UseProcessMessages && ++pmCount % 30 == 0)
                    QCoreApplication::processEvents();
            }
        } catch (const std::exception &e) {
            SaveLog(QString::fromUtf8(e.what()));
        }
        // Without a single changed row the stored date stays where it was.
        if (zapisano) {
            QDateTime wodowskaz = najnowsza.addSecs(1);
            // Here the limit is the station's clock, not the head office's. With the newest row at
            // 12:00:00 the date becomes 12:00:01, but a station clock showing 11:58 stores 11:58,
            // and the next run starts at 11:48.
            if (terazStacji.isValid() && wodowskaz > terazStacji)
                wodowskaz = terazStacji;
            lok.WriteDateTime(kWersje, QStringLiteral("VxlPkt2Data"), wodowskaz);
        }
    } catch (const std::exception &e) {
        FErrorMsg += QStringLiteral(". Eksport punktów ") + QString::fromUtf8(e.what());
        SaveLog(FErrorMsg);
    }
    SaveLog(QStringLiteral("Koniec"));
}

} // namespace vask::headoffice
