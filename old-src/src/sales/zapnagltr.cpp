/*
 * Writes and updates the header row of a sale, finds that row again from a sale number, and keeps
 * foreign numbers for records of other tables. A sale starts with ZapiszNaglTr, which runs the
 * insert built by DodajNaglTr and hands back the key that the later updates of receipt number,
 * flags and fiscal date take. Callers that hold just a sale number go through
 * GetNaglTRIDFromNrTrans first. The free functions at the end work on one shared instance, built
 * on first use from the program-wide settings, so those settings have to be in place before that
 * first use.
 */
#include "sales/zapnagltr.h"

#include "contractors/odbiorca.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/settings/stationvalues.h"
#include "db/session/datasetdumps.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/pipeline.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "sales/salestables.h"

#include <mutex>

namespace vask::sales {

namespace {

// Guards the settings and the flag that says whether they were given; the two are read and written
// together under it.
std::mutex g_lock;
TZapNaglTRUstawienia g_ustawienia;
// False until SetZapNaglTRUstawienia has run; until then ZapNaglTRUstawienia works out defaults at
// each call.
bool g_ustawieniaDane = false;
std::unique_ptr<TdmZapNaglTR> g_instance;

// An amount for the log with two decimals and a decimal comma: 12.5 becomes "12,50 zł".
QString kwotaZl(Currency c)
{
    return c.toDecimalString(2).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" zł");
}

// The sales programs' headers of one sale number.
const char *const kNaglTrZNrTrans =
    "select nagltrid from ("
    " select p.nagltrid from nagldokrozch n join pozdokrozch p on p.nagldokrozchid = n.id"
    "  where n.typdok in (1, 3) and n.nrtransakcji = :nr and coalesce(n.dotyczytypdok, 0) <> 12"
    " union"
    " select distinct p.nagltrid from pozdokrozch p join poztrsprz s on s.id = p.poztransakcid"
    "  where s.typdok in (12, 31) and s.numer = :nr"
    ") x where coalesce(nagltrid, 0) <> 0 order by nagltrid limit 1";

// The writers that answer false (their callers go on or raise a message of
// their own) leave the reason in the sales transaction log.
bool odmowa(const char *gdzie, const QString &powod)
{
    // The line reads "ZapNaglTR.<method> - <reason>", so the name passed in is what ties a logged
    // refusal to its method.
    db::LogSprzTransaction(QStringLiteral("ZapNaglTR.") + QLatin1String(gdzie) + QStringLiteral(" - ") + powod);
    return false;
}

// Turns both ways a statement can fail, a false result and a thrown std::exception, into one log
// line and false. True means the statement ran, not that it changed a row.
bool tolerowany(const QSqlDatabase &db, db::SqlQuery &q, const char *gdzie)
{
    try {
        return db::execTolerated(db, q) || odmowa(gdzie, q.error().message);
    } catch (const std::exception &e) {
        return odmowa(gdzie, QString::fromUtf8(e.what()));
    }
}

} // namespace

// toStdString encodes as UTF-8, which keeps the Polish letters of the message intact in what().
ESesjaNieZainicjowana::ESesjaNieZainicjowana() : std::runtime_error(Tekst().toStdString()) {}

QString ESesjaNieZainicjowana::Tekst()
{
    return QStringLiteral("SetSession: Podany wskaźnik na instancję TOraSession nie jest zainicjowany!");
}

void SetZapNaglTRUstawienia(const TZapNaglTRUstawienia &u)
{
    std::lock_guard<std::mutex> g(g_lock);
    g_ustawienia = u;
    g_ustawieniaDane = true;
}

TZapNaglTRUstawienia ZapNaglTRUstawienia()
{
    std::lock_guard<std::mutex> g(g_lock);
    // Values once given win as a whole, even where a field in them is empty; they are not mixed
    // with the defaults below.
    if (g_ustawieniaDane)
        return g_ustawienia;
    TZapNaglTRUstawienia u;
    u.TerminalNr = WorkstationNumber();
    // Without given settings the printer goes by the workstation number as text, so terminal 7 has
    // printer "7". The owner's printer number stays empty.
    u.NumerDrukFisk = QString::number(u.TerminalNr);
    return u;
}

QString OczyscKarteKontrahenta(const QString &karta)
{
    QString out;
    // The cut to 255 comes before the filter, so dropped characters count towards it: 250 valid
    // characters after 10 control characters give 245. Letters such as "ż" lie above 127 and
    // disappear.
    for (QChar ch : karta.left(255)) {
        if (ch.unicode() >= 32 && ch.unicode() <= 127)
            out += ch;
    }
    return out;
}

TdmZapNaglTR::TdmZapNaglTR(const QSqlDatabase &session, const TZapNaglTRUstawienia &ustawienia, TRegAccess *globalReg)
    : m_db(session), m_ustawienia(ustawienia), m_reg(globalReg)
{
    // Needs m_db and m_reg, which the initialiser list has set by now.
    utworzModulKart();
}

// Defined here because TOdbiorca is only forward-declared in the header, and unique_ptr needs the
// complete type to delete it.
TdmZapNaglTR::~TdmZapNaglTR() = default;

void TdmZapNaglTR::utworzModulKart()
{
    // Dropped first, so that a missing registry or a setting that is off leaves no card module
    // behind.
    m_odbiorca.reset();
    if (m_reg && m_reg->ReadBool(QStringLiteral("Rabaty"), QStringLiteral("KartyOdbiorcy"), false))
        m_odbiorca = std::make_unique<contractors::TOdbiorca>(m_db, *m_reg);
}

void TdmZapNaglTR::SetSession(const QSqlDatabase &session)
{
    // Checked before anything is assigned: after the exception the module still works on its
    // former session.
    if (!session.isValid())
        throw ESesjaNieZainicjowana();
    m_db = session;
    // The card module was built on the former session, so it is made anew on this one. The setting
    // is not read again, and m_reg cannot be null here, since the module exists only when there
    // was a registry.
    if (m_odbiorca)
        m_odbiorca = std::make_unique<contractors::TOdbiorca>(m_db, *m_reg);
}

bool TdmZapNaglTR::ZapiszNaglTr(qint32 Wlasciciel, bool DokZafiskalizowany, const QString &NRPARAGONU,
                                const QString &LOYALTYCARDNR, const QString &CARDCREDITNR, qint32 KontrahID,
                                qint32 PlatnikID, const QString &NIP, const QString &KontrahCardNr, qint32 &NaglTrID,
                                qint32 AutoID, const QString &NrRej, const QString &Odbiorca,
                                const QString &DodInfo_WydanoBonNr, Currency DodInfo_WydanoBonKwota,
                                Currency ResztaDoWydania)
{
    // Cleared before any work, so the caller never keeps an old key when the insert fails.
    NaglTrID = 0;
    // Filtered and cut exactly as DodajNaglTr does for the column, so the card looked up below is
    // the card stored in the header.
    const QString karta = OczyscKarteKontrahenta(KontrahCardNr).left(40);
    // A header that cannot be written leaves the caller's transaction as it
    // was: the insert runs under a savepoint, set and released with it in
    // one round trip.
    db::Pipeline p(m_db);
    DodajNaglTr(p, 0, Wlasciciel, DokZafiskalizowany, NRPARAGONU, LOYALTYCARDNR, CARDCREDITNR, KontrahID, PlatnikID,
                NIP, KontrahCardNr, AutoID, NrRej, Odbiorca, DodInfo_WydanoBonNr, DodInfo_WydanoBonKwota,
                ResztaDoWydania);
    bool ok = false;
    try {
        ok = p.runTolerated() || odmowa("ZapiszNaglTr", p.error().message);
    } catch (const std::exception &e) {
        ok = odmowa("ZapiszNaglTr", QString::fromUtf8(e.what()));
    }
    // Success also needs the returned row, since the key is read from it; a run that yields no row
    // counts as a failure.
    ok = ok && !p.results().empty() && !p.results().front().rows.empty();
    if (ok)
        NaglTrID = qint32(db::integerValue(p.results().front().rows.front().front()));

    // A card transaction needs the header it belongs to.
    if (m_odbiorca && ok && NaglTrID > 0) {
        const qint32 kodKreskID = m_odbiorca->KartaZOdbiorca(karta);
        db::LogSprzTransaction(QStringLiteral("ZapNaglTR.ZapiszNaglTr.NaglTrID: %1. KodKreskID: %2. KodKresk: %3. "
                                              "KontrahID: %4. ResztaDoWydania: %5")
                                   .arg(NaglTrID)
                                   .arg(kodKreskID)
                                   .arg(karta)
                                   .arg(KontrahID)
                                   .arg(kwotaZl(ResztaDoWydania)));
        // A card that is not known gives no positive ID and records no transaction; the log line
        // above is written either way. The result of the method stays that of the header.
        if (kodKreskID > 0)
            m_odbiorca->ZapiszTrans(NaglTrID, kodKreskID, karta, KontrahID);
    }
    return ok;
}

void TdmZapNaglTR::DodajNaglTr(db::Pipeline &p, qint32 NaglTrID, qint32 Wlasciciel, bool DokZafiskalizowany,
                               const QString &NRPARAGONU, const QString &LOYALTYCARDNR, const QString &CARDCREDITNR,
                               qint32 KontrahID, qint32 PlatnikID, const QString &NIP, const QString &KontrahCardNr,
                               qint32 AutoID, const QString &NrRej, const QString &Odbiorca,
                               const QString &DodInfo_WydanoBonNr, Currency DodInfo_WydanoBonKwota,
                               Currency ResztaDoWydania)
{
    // The owner's documents get their header here too; only the printer
    // differs. A key of 0 is drawn by the table's trigger.
    const QString fiscDev = (Wlasciciel == 0 ? m_ustawienia.NumerDrukFisk : m_ustawienia.NumerDrukFiskWlasciciela).left(30);
    // The numbers follow the position in the value list, so NaglTrID, added last, is $16 although
    // its column comes first; a value put in the middle shifts those after it. Receipt number and
    // printer are left empty unless the document is fiscalised. The fisk column starts at 0 in
    // both cases and is raised later by SetFlagDokZafiskalizowany.
    p.add(QStringLiteral(
              "insert into nagltr (nagltrid, terminalnr, nrparagonu, fiscdevnr, loyaltycardnr, cardcreditnr, kontrahid, "
              "kontrahcard, fisk, autoid, nrrej, odbiorca, wydbonnr, wydbonkwota, platnikid, nip, reszta) "
              "values ($16, $1, $2, $3, $4, $5, $6, $7, 0, $8, $9, $10, $11, $12, $13, $14, $15) returning nagltrid"),
          {m_ustawienia.TerminalNr, DokZafiskalizowany ? NRPARAGONU.left(15) : QString(),
           DokZafiskalizowany ? fiscDev : QString(), LOYALTYCARDNR.left(40), CARDCREDITNR.left(40), KontrahID,
           OczyscKarteKontrahenta(KontrahCardNr).left(40), AutoID, NrRej, Odbiorca, DodInfo_WydanoBonNr,
           QVariant::fromValue(DodInfo_WydanoBonKwota), PlatnikID, NIP, QVariant::fromValue(ResztaDoWydania),
           NaglTrID});
}

// A key drawn in advance lets the caller use it in further statements of the same pipeline before
// the insert has returned anything. Sequence values are not given back on rollback, so gaps in the
// keys are normal.
QString TdmZapNaglTR::KluczNaglTrSql()
{
    return QStringLiteral("select nextval('seq_nagltr')");
}

// Logs under the name ZapiszNaglTr, so a header refused in a caller's own pipeline reads the same
// in the log as one refused there.
bool TdmZapNaglTR::OdmowaNaglTr(const QString &powod)
{
    return odmowa("ZapiszNaglTr", powod);
}

bool TdmZapNaglTR::ZapiszNrParagonu(qint32 Wlasciciel, qint32 NaglTrID, const QString &NRPARAGONU)
{
    Q_UNUSED(Wlasciciel);
    db::SqlQuery q(m_db, QStringLiteral("update nagltr set nrparagonu = :nr where nagltrid = :id"));
    q.bind(QStringLiteral(":nr"), NRPARAGONU.trimmed()).bind(QStringLiteral(":id"), NaglTrID);
    q.run();
    // The count is of rows matched, so writing the number already stored still gives true.
    return q.numRowsAffected() > 0;
}

bool TdmZapNaglTR::KasujNrParagonu(qint32 Wlasciciel, qint32 NaglTrID)
{
    Q_UNUSED(Wlasciciel);
    db::SqlQuery q(m_db, QStringLiteral("update nagltr set nrparagonu = null where nagltrid = :id"));
    q.bind(QStringLiteral(":id"), NaglTrID);
    q.run();
    return q.numRowsAffected() > 0;
}

bool TdmZapNaglTR::ZapiszHalaNrDoNaglTr(qint32 NaglTrID, qint32 HalaNr)
{
    db::SqlQuery q(m_db, QStringLiteral("update nagltr set halanr = :hala where nagltrid = :id"));
    q.bind(QStringLiteral(":hala"), HalaNr).bind(QStringLiteral(":id"), NaglTrID);
    q.run();
    return q.numRowsAffected() > 0;
}

void TdmZapNaglTR::ZapiszDokZBarNaKonsumpcje(qint32 NaglTrID)
{
    db::SqlQuery q(m_db, QStringLiteral("update nagltr set barkonsumpcja = 1 where nagltr.nagltrid = :NAGLTRID"));
    q.bind(QStringLiteral(":NAGLTRID"), NaglTrID);
    q.run();
}

bool TdmZapNaglTR::ZapiszNrParagonu2(qint32 Wlasciciel, qint32 vaskNrTrans, qint32 FiskNrTrans)
{
    // Sale numbers start at 1; anything lower is refused before a statement is built, and without
    // a log line.
    if (vaskNrTrans < 1)
        return false;
    const TSalesTables &t = SalesTables(Wlasciciel);
    // Table names cannot be bound as parameters, so they come from SalesTables for the owner mode.
    // The lines of one sale share a header, and distinct folds them into the single value that "="
    // accepts; lines pointing to two different headers make the statement fail, which ends as
    // false.
    db::SqlQuery q(m_db, QStringLiteral("update %1 set nrparagonu = :NRParagonu where nagltrid = "
                                        "(select distinct p.nagltrid from %2 p join %3 s on s.id = p.poztransakcid "
                                        "where s.numer = :vaskTransNR)")
                             .arg(t.NaglTr, t.PozDokRozch, t.PozTrSprz));
    q.bind(QStringLiteral(":NRParagonu"), QString::number(FiskNrTrans)).bind(QStringLiteral(":vaskTransNR"), vaskNrTrans);
    return tolerowany(m_db, q, "ZapiszNrParagonu2");
}

// The statement must contain :v for the value and :id for the header key. An ID without a row
// still gives true, unlike in ZapiszNrParagonu.
bool TdmZapNaglTR::ustaw(const char *nazwa, const QString &sql, qint32 naglTrID, const QVariant &value)
{
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":v"), value).bind(QStringLiteral(":id"), naglTrID);
    return tolerowany(m_db, q, nazwa);
}

bool TdmZapNaglTR::SetFlagDokZafiskalizowany(qint32 NaglTrID, bool DokJestZafiskalizowany)
{
    return ustaw("SetFlagDokZafiskalizowany", QStringLiteral("update nagltr set fisk = :v where nagltrid = :id"),
                 NaglTrID, DokJestZafiskalizowany ? 1 : 0);
}

bool TdmZapNaglTR::SetFlagFiskError(qint32 NaglTrID, bool FiskError)
{
    return ustaw("SetFlagFiskError", QStringLiteral("update nagltr set fiskerror = :v where nagltrid = :id"),
                 NaglTrID, FiskError ? 1 : 0);
}

bool TdmZapNaglTR::SetDataFisk(qint32 aNaglTrID, const QDateTime &aData)
{
    return ustaw("SetDataFisk", QStringLiteral("update nagltr set datafisk = :v where nagltrid = :id"),
                 aNaglTrID, aData);
}

qint32 TdmZapNaglTR::GetNaglTRIDFromNrTrans(qint32 NrTransWVask)
{
    // Looks in two places: rozchód documents of types 1 and 3 that carry the sale number
    // themselves, and sale lines of types 12 and 31 joined to their document lines. Empty and zero
    // keys are skipped and the lowest remaining one wins, so 0, 512 and 498 give 498.
    db::SqlQuery q(m_db, QString::fromLatin1(kNaglTrZNrTrans));
    q.bind(QStringLiteral(":nr"), NrTransWVask);
    q.run();
    return q.next() ? qint32(q.integer(QStringLiteral("nagltrid"))) : 0;
}

bool TdmZapNaglTR::SetFlagDokZafiskalizowanyNRTrans(qint32 NrTrans, bool DokJestZafiskalizowany)
{
    // The lookup is not a tolerated statement: its database error is raised to the caller, while a
    // failed update only gives false. With no header found, nothing is written or logged. The two
    // methods below work the same way.
    const qint32 id = GetNaglTRIDFromNrTrans(NrTrans);
    return id > 0 && SetFlagDokZafiskalizowany(id, DokJestZafiskalizowany);
}

bool TdmZapNaglTR::SetFlagFiskErrorNrTrans(qint32 NrTrans, bool FiskError)
{
    const qint32 id = GetNaglTRIDFromNrTrans(NrTrans);
    return id > 0 && SetFlagFiskError(id, FiskError);
}

bool TdmZapNaglTR::SetDataFiskNrTrans(qint32 NrTrans, const QDateTime &aData)
{
    const qint32 id = GetNaglTRIDFromNrTrans(NrTrans);
    return id > 0 && SetDataFisk(id, aData);
}

QString TdmZapNaglTR::GetNrParagonu(qint32 NrTransWVask)
{
    const qint32 id = GetNaglTRIDFromNrTrans(NrTransWVask);
    // An empty result stands both for a sale without a header and for a header without a receipt
    // number.
    if (id == 0)
        return QString();
    db::SqlQuery q(m_db, QStringLiteral("select nrparagonu from nagltr where nagltrid = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    return q.next() ? q.text(QStringLiteral("nrparagonu")) : QString();
}

QString TdmZapNaglTR::GetNrDrukfiskFromNaglTr()
{
    // The union removes duplicates across both tables. Headers of documents that were not
    // fiscalised have no printer number, and the condition drops them.
    db::SqlQuery q(m_db, QStringLiteral("select distinct fiscdevnr from (select fiscdevnr from nagltr "
                                        "union select fiscdevnr from nagltrcpn) x "
                                        "where coalesce(fiscdevnr, '') <> '' order by 1"));
    q.run();
    QString out;
    while (q.next())
        out += q.text(QStringLiteral("fiscdevnr")) + QStringLiteral("\r\n");
    return out;
}

bool TdmZapNaglTR::ZapiszNrObcy(qint32 TableID, qint32 RecID, const QString &NRObcy)
{
    // Adds a row without looking for an earlier one for the same record; GetNrObcy reads the row
    // with the lowest nrobcyid.
    db::SqlQuery q(m_db, QStringLiteral("insert into nrobcy (nrobcyid, tableid, recid, nrobcy) "
                                        "values (0, :tab, :rec, :nr)"));
    q.bind(QStringLiteral(":tab"), TableID).bind(QStringLiteral(":rec"), RecID).bind(QStringLiteral(":nr"), NRObcy.trimmed());
    return tolerowany(m_db, q, "ZapiszNrObcy");
}

// The arguments come in the opposite order to ZapiszNrObcy, record first and table second. Both
// are qint32, so the compiler does not notice a swap.
qint32 TdmZapNaglTR::GetNrObcy(qint32 RecID, qint32 TableID)
{
    db::SqlQuery q(m_db, QStringLiteral("select * from nrobcy where tableid = :TableID and recid = :RecID "
                                        "order by nrobcyid"));
    q.bind(QStringLiteral(":TableID"), TableID).bind(QStringLiteral(":RecID"), RecID);
    q.run();
    if (!q.next())
        return 0;
    const QString nr = q.text(QStringLiteral("nrobcy")).trimmed();
    if (nr.isEmpty())
        return 0;
    bool ok = false;
    // "0012" gives 12, while "2147483648" is beyond 32 bits and raises. A stored "0" cannot be
    // told from a missing number.
    const qint32 v = nr.toInt(&ok);
    if (!ok)
        throw db::DbException(
            {QString(), QStringLiteral("NrObcy: niepoprawna wartość liczbowa (liczba całkowita): '%1'").arg(nr)});
    return v;
}

TdmZapNaglTR &GetdmZapNaglTR()
{
    // The settings are copied into the instance here, so a later SetZapNaglTRUstawienia does not
    // reach an instance that already exists.
    if (!g_instance) {
        // Without the main data module the instance gets an invalid session. The constructor
        // accepts it; SetSession has to supply a valid one before statements can run.
        const QSqlDatabase s = db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
        g_instance = std::make_unique<TdmZapNaglTR>(s, ZapNaglTRUstawienia(), GlobalRegAccess());
    }
    return *g_instance;
}

void SetdmZapNaglTR(std::unique_ptr<TdmZapNaglTR> instance)
{
    // The former instance is destroyed, and references obtained from GetdmZapNaglTR end with it.
    // After a null pointer the next GetdmZapNaglTR builds a new instance with the settings of that
    // moment.
    g_instance = std::move(instance);
}

bool ZapiszNaglowekTransakcji(qint32 Wlasciciel, bool DokZafiskalizowany, const QString &NRPARAGONU,
                              const QString &LOYALTYCARDNR, const QString &CARDCREDITNR, qint32 KontrahID,
                              qint32 PlatnikID, const QString &NIP, const QString &KontrahCardNr, qint32 &NaglTrID,
                              qint32 AutoID, const QString &NrRej, const QString &Odbiorca)
{
    return GetdmZapNaglTR().ZapiszNaglTr(Wlasciciel, DokZafiskalizowany, NRPARAGONU, LOYALTYCARDNR, CARDCREDITNR,
                                         KontrahID, PlatnikID, NIP, KontrahCardNr, NaglTrID, AutoID, NrRej, Odbiorca,
                                         QString(), Currency(), Currency());
}

bool ZapiszNrObcyDok(qint32 TableID, qint32 RecID, const QString &NRObcy)
{
    return GetdmZapNaglTR().ZapiszNrObcy(TableID, RecID, NRObcy);
}

} // namespace vask::sales
