/*
 * Carries a voucher through its life in the vxlbony table: issue with a fresh code, search, claim,
 * link to a sale, or release. A claim is the pair uzytywapp and uzytywtagid, matched against
 * m_nazwaApp and m_tagID, so both must be set before vouchers are added. The sum and list held in
 * memory are rebuilt from the claimed rows, and releasing or linking first looks at that sum. A
 * claimed voucher keeps uzytydlanumertrans at 0 until it is linked, which is what still allows its
 * release.
 */
#include "seams/loyalty/vxlbony.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/util/clock.h"
#include "db/records/odavxlbony.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "seams/loyalty/kodybonow.h"

#include <atomic>

namespace vask::loyalty {

namespace {

const QString kLog = QStringLiteral("AkceptatorBony_.log");
const QString kSekcja = QStringLiteral("ROZORERARORU\\Bony");
constexpr quint16 kTypNumeru = 50;
constexpr int kProbGenerowania = 8;

// Amounts are shown with a decimal comma: 12.50 is written as "12,50".
QString kwotaTekst(Currency c) { return c.toDecimalString(2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The columns the tills and the terminal need come with the schema; a
// station whose table lacks one is told in the log once a run.
void sprawdzKolumny(const QSqlDatabase &db)
{
    static std::atomic<bool> sprawdzone = false;
    // The flag is set before the query runs, so concurrent callers check once between them, and a
    // query that fails is not repeated in this run.
    if (sprawdzone.exchange(true))
        return;
    db::SqlQuery q(db, QStringLiteral("select column_name from information_schema.columns where table_name = 'vxlbony'"
                                      " and column_name = any(:kolumny::text[])"));
    const QStringList potrzebne{QStringLiteral("kwota_uzyta"), QStringLiteral("kodkresk"), QStringLiteral("test")};
    q.bindArray(QStringLiteral(":kolumny"), potrzebne);
    if (!q.exec())
        return;
    QStringList sa;
    while (q.next())
        sa << q.text(QStringLiteral("column_name"));
    for (const QString &k : potrzebne)
        if (!sa.contains(k))
            WriteLogMode(kLog, QStringLiteral("Brak kolumny %1 w tabeli VXLBONY").arg(k.toUpper()), 0, 14);
}

} // namespace

TdmVxlBonyDB::TdmVxlBonyDB(QSqlDatabase session, const Clock *clock, TRegAccess *reg)
    : m_db(std::move(session)), m_clock(clock ? clock : &systemClock())
{
    sprawdzKolumny(m_db);
    if (!reg)
        reg = GlobalRegAccess();
    if (reg) {
        // Both fields take the same setting, 7 days by default. m_okrezWaznosciDni widens the
        // search window in SzukajBon, m_okresWaznosciDni sets the expiry date of new vouchers.
        // Without registry access both keep their initial values.
        m_okrezWaznosciDni = reg->ReadInteger(kSekcja, QStringLiteral("OkresWaznosciDni"), 7);
        m_okresWaznosciDni = m_okrezWaznosciDni;
    }
    BonLog(0, QStringLiteral("+ TdmVxlBony"), {});
}

TdmVxlBonyDB::~TdmVxlBonyDB() { BonLog(0, QStringLiteral("- TdmVxlBony"), {}); }

QDateTime TdmVxlBonyDB::teraz() const { return m_clock->now(); }

// A 16-character code is logged as twelve asterisks and its last four characters; an empty one
// becomes 16 blanks, so the messages stay aligned. The id is added only from 1 up, so callers pass
// 0 when no voucher is known.
void TdmVxlBonyDB::BonLog(qint32 BonId, const QString &aMsg, const QString &NrBonu) const
{
    // A voucher's code is worth its value: the log keeps its last 4 characters.
    const QString kod = NrBonu.isEmpty() ? QString(16, QLatin1Char(' '))
                                         : NrBonu.right(4).rightJustified(std::max<qsizetype>(NrBonu.size(), 16),
                                                                          QLatin1Char('*'));
    QString linia = kod + QStringLiteral(" - ") + aMsg;
    if (BonId >= 1)
        linia += QStringLiteral("      Id:") + QString::number(BonId);
    WriteLogMode(kLog, linia, 0, 14);
}

// A blocked module, a failed query and an unknown id all answer Brak, so the caller cannot tell
// them apart; a null status is read as 0.
qint32 TdmVxlBonyDB::GetStatusBonu(qint32 BonID)
{
    if (zablokowany())
        return StatusBonu::Brak;
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(status, 0) status from vxlbony where bonyid = :id"));
    q.bind(QStringLiteral(":id"), BonID);
    if (!q.exec() || !q.next())
        return StatusBonu::Brak;
    return qint32(q.integer(QStringLiteral("status")));
}

// Writes the status whatever the present one is, and leaves the claim and the link to a sale
// alone. True means that a row with this id was found.
bool TdmVxlBonyDB::ZmienStatusBonu(qint32 BonID, qint32 Status)
{
    if (zablokowany())
        return false;
    BonLog(BonID, QStringLiteral("ZmienStatusBonu status %1").arg(Status), {});
    db::SqlQuery q(m_db, QStringLiteral("update vxlbony set status = :status where bonyid = :id"));
    q.bind(QStringLiteral(":status"), Status);
    q.bind(QStringLiteral(":id"), BonID);
    q.run();
    return q.numRowsAffected() > 0;
}

void TdmVxlBonyDB::SetNazwaApp(qint32 v)
{
    m_nazwaApp = v;
    // The pair decides which rows count as claimed, so a change to either half makes the cached
    // sum and list stale.
    przeliczWrzucone();
}

void TdmVxlBonyDB::SetTagID(qint32 v)
{
    // While the module is blocked the new tag is dropped, and the previous tag and totals stay.
    if (zablokowany())
        return;
    m_tagID = v;
    przeliczWrzucone();
}

void TdmVxlBonyDB::przeliczWrzucone()
{
    // Cleared before anything can fail: a blocked module or a failed query leaves a sum of zero.
    // ZwolnijbonyZTransakcji then has nothing to release, and PrzypiszBonDoTranSprzedazy answers
    // false.
    m_kwotaBonow = {};
    m_listaBonow.clear();
    if (zablokowany()) {
        BonLog(0, QStringLiteral("GetSumeWrzuconychBonow FUSERID = ZERO "), {});
        return;
    }
    db::SqlQuery q(m_db, QStringLiteral("select numer, kwota from vxlbony where uzytywapp = :app and uzytywtagid = :tag"
                                        " order by datawydania desc"));
    q.bind(QStringLiteral(":app"), m_nazwaApp);
    q.bind(QStringLiteral(":tag"), m_tagID);
    if (!q.exec()) {
        BonLog(0, QStringLiteral("GetSumeWrzuconychBonow: ") + q.error().message, {});
        return;
    }
    while (q.next()) {
        const Currency kwota = q.currency(QStringLiteral("kwota"));
        // The full value of the voucher is added, not the part used by a sale, and rows of any
        // status count while the claim stands.
        m_kwotaBonow += kwota;
        m_listaBonow += QStringLiteral("Nr. ") + q.text(QStringLiteral("numer")) + QLatin1Char(' ') + kwotaTekst(kwota) +
                        QStringLiteral("\r\n");
    }
}

QString TdmVxlBonyDB::Wpr_Listabonow()
{
    // Read again from the table, so the text also reflects rows changed since the last call.
    przeliczWrzucone();
    return m_listaBonow;
}

// Looks the voucher up by barcode or code and grades what it finds. It only reads: nothing is
// locked or claimed, so the answer may be out of date by the time it is used, and
// DodajBonDoTransakcji checks again under a lock.
TSzukajBonResult TdmVxlBonyDB::SzukajBon(TTypKodu Typ, const QString &KodLubKK, bool TylkoAktywneBony)
{
    TSzukajBonResult w;
    const QString kod = KodLubKK.trimmed();
    // The window reaches 31 days past the validity period: with 7 days it opens at midnight 38
    // days ago. A voucher that expired lately is therefore still found and reported as expired
    // instead of missing.
    const QDateTime od(teraz().date().addDays(-m_okrezWaznosciDni - 31), QTime(0, 0));
    const auto wynik = [&](TSzukajBonStatus s) {
        // Indexed by the status value, so the order of the texts must follow the enum.
        static const char *const nazwy[] = {"Brak", "Błąd (bledna dlugość bonu)", "OK", "Użyty", "Nieważny"};
        w.Status = s;
        BonLog(w.BonId, QStringLiteral("SzukajBon: ") + QString::fromUtf8(nazwy[s]), kod);
        return w;
    };
    if (kod.size() < 14) {
        BonLog(0, QStringLiteral("Numer bonu za krótki "), kod);
        return wynik(sbrBlad);
    }
    QString sql = QStringLiteral("select * from vxlbony ") +
                  (Typ == tkKodKresk ? QStringLiteral("where KodKresk=:Kod") : QStringLiteral("where KodBonu=:Kod"));
    // The date limit applies only to the search for active vouchers; without it a voucher of any
    // age is found.
    if (TylkoAktywneBony)
        sql += QStringLiteral(" and DataWydania>=:DataWydania");
    // If several rows share a code, the one with the highest id is taken.
    sql += QStringLiteral(" order by BonyID DESC, Datawydania desc limit 1");
    db::SqlQuery q(m_db, sql);
    q.bind(QStringLiteral(":Kod"), kod);
    if (TylkoAktywneBony)
        q.bind(QStringLiteral(":DataWydania"), od);
    q.run();
    if (!q.next()) {
        BonLog(0, QStringLiteral("Nie znalazł bonu w bazie - Szukano Od: ") + od.toString(QStringLiteral("yyyy-MM-dd")),
               kod);
        return wynik(sbrBrak);
    }
    db::TRecVxlBony bon;
    db::VxlBonyDesc().readRow(q, bon);
    BonLog(bon.BONYID, QStringLiteral("Status: %1").arg(bon.STATUS), kod);
    // Without TylkoAktywneBony this stands: any row found is OK, even a used or expired one.
    TSzukajBonStatus s = sbrOK;
    if (TylkoAktywneBony) {
        // Use is tested before expiry, so a voucher both used and expired is reported as used.
        if (bon.UZYTYDLANUMERTRANS != 0 || bon.STATUS != StatusBonu::Aktywny) {
            BonLog(bon.BONYID, QStringLiteral("Nieaktywny"), kod);
            s = sbrUzyty;
        } else {
            BonLog(bon.BONYID,
                   QStringLiteral("Data ważności: ") + bon.DATAWAZNYDO.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                   kod);
            // The last moment of validity still counts as valid.
            s = teraz() <= bon.DATAWAZNYDO ? sbrOK : sbrNiewazny;
        }
    }
    // Only an OK answer takes the id and number from the row; for a refused voucher the caller
    // learns the status alone.
    if (s == sbrOK) {
        w.BonId = bon.BONYID;
        w.BonNumer = bon.NUMER;
    }
    return wynik(s);
}

// Claims one voucher for the current app and tag: search, lock, check again, mark, read back,
// commit. IDBony must be the id that the search finds for the same code, so a stale or mistaken id
// is refused.
TSzukajBonResult TdmVxlBonyDB::DodajBonDoTransakcji(TTypKodu Typ, const QString &KodBonuLubKK, qint32 IDBony,
                                                    Currency &WartoscDodanegoBonu)
{
    TSzukajBonResult w;
    w.Status = sbrBlad;
    // Zeroed first, so every refusal leaves the caller with an amount of 0.
    WartoscDodanegoBonu = {};
    const QString kod = KodBonuLubKK.trimmed();
    if (zablokowany()) {
        BonLog(IDBony, QStringLiteral("FUserID = 0 !!!"), kod);
        return w;
    }
    const auto wynik = [&](TSzukajBonStatus s) {
        static const char *const nazwy[] = {"Brak", "Błąd (jest juz użyty)", "OK", "Użyty", "Nieważny"};
        w.Status = s;
        BonLog(IDBony, QStringLiteral("DodajBonDoTransakcji : ") + QString::fromUtf8(nazwy[s]), kod);
        return w;
    };
    BonLog(IDBony, QStringLiteral("DodajBonDoTransakcji :: "), kod);
    const TSzukajBonResult s = SzukajBon(Typ, kod, true);
    // This branch also takes vouchers that SzukajBon found used, expired or missing; the caller
    // gets sbrBlad for all of them, and the exact reason is only in the log.
    if (s.BonId != IDBony || s.Status != sbrOK) {
        BonLog(IDBony, QStringLiteral("Różne ID bonu !!! %1").arg(s.BonId), kod);
        return wynik(sbrBlad);
    }
    w.BonId = s.BonId;
    w.BonNumer = s.BonNumer;

    // The returns between here and commitOrThrow leave the transaction uncommitted, so a refusal
    // must not count on anything written in it.
    auto tx = db::Transaction::begin(m_db);
    // The search held no lock, so the row is read again with one. NOWAIT makes the database report
    // an error at once when another session holds the row, instead of keeping the till waiting.
    db::SqlQuery q(m_db, QStringLiteral("select * from vxlbony where BonyID = :BonyID ") +
                             (Typ == tkKodKresk ? QStringLiteral("and KodKresk = :KodKresk")
                                                : QStringLiteral("and KodBonu = :KodBonu")) +
                             QStringLiteral(" FOR UPDATE NOWAIT"));
    q.bind(QStringLiteral(":BonyID"), IDBony);
    q.bind(Typ == tkKodKresk ? QStringLiteral(":KodKresk") : QStringLiteral(":KodBonu"), kod);
    if (!q.exec()) {
        // Another till holds the row: it is taking this voucher now.
        BonLog(IDBony, QStringLiteral("Bon zajęty: ") + q.error().message, kod);
        return wynik(sbrBlad);
    }
    if (!q.next())
        return wynik(sbrBlad);
    db::TRecVxlBony bon;
    db::VxlBonyDesc().readRow(q, bon);
    // Tested again because the status may have changed between the search and the lock.
    if (bon.STATUS != StatusBonu::Aktywny) {
        BonLog(IDBony, QStringLiteral("Status nie aktywny !!! "), kod);
        return wynik(sbrBlad);
    }
    // 0 in uzytywapp means that nobody holds the voucher. A claim by the same app and tag answers
    // sbrUzyty, one by anybody else sbrBlad, so the caller can recognise a voucher it has already
    // added.
    if (bon.UZYTYWAPP != 0) {
        const bool moj = bon.UZYTYWAPP == m_nazwaApp && bon.UZYTYWTAGID == m_tagID;
        BonLog(IDBony, moj ? QStringLiteral("Był już użyty !!!") : QStringLiteral("Był już użyty !!! !!!"), kod);
        return wynik(moj ? sbrUzyty : sbrBlad);
    }
    BonLog(IDBony, QStringLiteral("Zmieniam status - edycja"), kod);
    // Status 2 marks the voucher as used, while uzytydlanumertrans is left at 0. That combination
    // is what ZwolnijbonyZTransakcji looks for when the sale is abandoned.
    db::SqlQuery u(m_db, QStringLiteral("update vxlbony set uzytywstanowiskoid = :st, uzytywapp = :app, uzytywtagid = :tag,"
                                        " uzytyuserid = :user, datauzycia = :teraz, status = 2 where bonyid = :id"));
    u.bind(QStringLiteral(":st"), m_stanowiskoID);
    u.bind(QStringLiteral(":app"), m_nazwaApp);
    u.bind(QStringLiteral(":tag"), m_tagID);
    u.bind(QStringLiteral(":user"), m_userID);
    u.bind(QStringLiteral(":teraz"), teraz());
    u.bind(QStringLiteral(":id"), IDBony);
    u.run();
    BonLog(IDBony, QStringLiteral("Zmieniam status - zapis "), kod);
    BonLog(IDBony, QStringLiteral("Weryfikuje status"), kod);
    db::SqlQuery r(m_db, QStringLiteral("select uzytywapp, uzytywtagid, kwota from vxlbony where bonyid = :id"));
    r.bind(QStringLiteral(":id"), IDBony);
    r.run();
    // The commit happens only if the row now carries this app and tag; the same read supplies the
    // amount given to the caller.
    if (!r.next() || r.integer(QStringLiteral("uzytywapp")) != m_nazwaApp ||
        r.integer(QStringLiteral("uzytywtagid")) != m_tagID) {
        BonLog(IDBony, QStringLiteral("Weryfikuje status - Błąd"), kod);
        return wynik(sbrBlad);
    }
    tx.commitOrThrow();
    BonLog(IDBony, QStringLiteral("OK"), kod);
    WartoscDodanegoBonu = r.currency(QStringLiteral("kwota"));
    BonLog(IDBony, QStringLiteral("Kwota: ") + kwotaTekst(WartoscDodanegoBonu), kod);
    // The sum must include this voucher before a release or a link, as both go by the cached
    // amount.
    przeliczWrzucone();
    return wynik(sbrOK);
}

// Gives back the claimed vouchers not yet linked to a sale; those with a transaction number, or
// the -1 set for an unknown one, are left alone. With a cached sum of zero it answers true without
// touching the table.
bool TdmVxlBonyDB::ZwolnijbonyZTransakcji()
{
    if (m_kwotaBonow <= Currency{})
        return true;
    BonLog(0, QStringLiteral("Zwalniam Bony TagID=%1").arg(m_tagID), {});
    // The status goes back first, while the rows can still be found by app and tag. Were the claim
    // cleared first, this update would match nothing and the vouchers would stay at status 2.
    db::SqlQuery s(m_db, QStringLiteral("update vxlbony set status = 1 where uzytywapp = :app and uzytywtagid = :tag"
                                        " and uzytydlanumertrans = 0 and status = 2 -- 2=UZYTY 1=Aktywny"));
    s.bind(QStringLiteral(":app"), m_nazwaApp);
    s.bind(QStringLiteral(":tag"), m_tagID);
    s.run();
    // This one does not test the status: a voucher at status 3 loses its claim here but keeps its
    // status.
    db::SqlQuery c(m_db, QStringLiteral("update vxlbony set uzytywapp = 0, uzytywtagid = 0, uzytywstanowiskoid = 0,"
                                        " uzytyuserid = 0 where uzytywapp = :app and uzytywtagid = :tag"
                                        " and uzytydlanumertrans = 0"));
    c.bind(QStringLiteral(":app"), m_nazwaApp);
    c.bind(QStringLiteral(":tag"), m_tagID);
    c.run();
    przeliczWrzucone();
    return true;
}

// Sets status 3 on every voucher of this app and tag, linked or not. A later release returns only
// status 2 to active, so these stay blocked. True does not mean that a row was changed.
bool TdmVxlBonyDB::ZaznaczZeBonJestUzytyIZablokowany()
{
    if (zablokowany())
        return false;
    db::SqlQuery q(m_db, QStringLiteral("update vxlbony set status = 3 where uzytywapp = :app and uzytywtagid = :tag"));
    q.bind(QStringLiteral(":app"), m_nazwaApp);
    q.bind(QStringLiteral(":tag"), m_tagID);
    q.run();
    return true;
}

// Spreads the voucher payment over the claimed rows, newest issue first, and records on each the
// sale and the amount used. For a sale of 60.00 with vouchers of 50.00 and 30.00 and no paid
// amount given, 60.00 is spread: the first row gets 50.00, the second 10.00. The unused 20.00 is
// not carried over to another voucher.
bool TdmVxlBonyDB::PrzypiszBonDoTranSprzedazy(qint32 aVaskNrTrans, Currency KwotaWplaconaBON, Currency KwotaTransakcji,
                                              qint32 TrId, qint32 NrDystrybutora)
{
    Q_UNUSED(TrId);
    Q_UNUSED(NrDystrybutora);
    if (zablokowany() || m_kwotaBonow <= Currency{})
        return false;
    const auto powiazNieprzypisane = [this](qint32 nr) {
        db::SqlQuery q(m_db, QStringLiteral("update vxlbony set uzytydlanumertrans = :nr where uzytywapp = :app"
                                            " and uzytywtagid = :tag and uzytydlanumertrans = 0"));
        q.bind(QStringLiteral(":nr"), nr);
        q.bind(QStringLiteral(":app"), m_nazwaApp);
        q.bind(QStringLiteral(":tag"), m_tagID);
        q.run();
    };
    if (aVaskNrTrans == 0) {
        // Without a transaction number the rows get -1, which takes them out of the "= 0" filter,
        // so a later release no longer frees them.
        powiazNieprzypisane(-1);
        return true;
    }
    // Zero stands for "not given": the whole sum of the claimed vouchers is used.
    if (KwotaWplaconaBON == Currency{})
        KwotaWplaconaBON = m_kwotaBonow;
    // No more than the value of the sale is taken from the vouchers.
    Currency reszta = std::min(KwotaWplaconaBON, KwotaTransakcji);
    BonLog(0,
           QStringLiteral("PrzypiszBonDoTransakcji VaskNrTrans=%1 KwotaTrans=%2  TagID=%3")
               .arg(aVaskNrTrans)
               .arg(kwotaTekst(KwotaTransakcji))
               .arg(m_tagID),
           {});
    try {
        // A savepoint inside the caller's transaction: a failure undoes only this.
        auto tx = db::Transaction::begin(m_db);
        db::SqlQuery q(m_db, QStringLiteral("select bonyid, kodbonu, kwota from vxlbony where UzytyWApp=:UzytyWApp and"
                                            " UzytyWTagID=:UzytyWTagID ORDER by DATAWYDANIA DESC"));
        q.bind(QStringLiteral(":UzytyWApp"), m_nazwaApp);
        q.bind(QStringLiteral(":UzytyWTagID"), m_tagID);
        q.run();
        db::SqlQuery u(m_db, QStringLiteral("update vxlbony set uzytydlanumertrans = :nr, status = 2, kwota_uzyta = :uzyta"
                                            " where bonyid = :id"));
        // The remainder is tested before the next row is fetched, so vouchers beyond the covered
        // amount are not linked and keep uzytydlanumertrans as it was.
        while (reszta > Currency{} && q.next()) {
            const Currency kwota = q.currency(QStringLiteral("kwota"));
            const Currency zdjete = kwota <= reszta ? kwota : reszta;
            reszta -= zdjete;
            u.bind(QStringLiteral(":nr"), aVaskNrTrans);
            u.bind(QStringLiteral(":uzyta"), zdjete);
            u.bind(QStringLiteral(":id"), qint32(q.integer(QStringLiteral("bonyid"))));
            u.run();
            BonLog(qint32(q.integer(QStringLiteral("bonyid"))), QStringLiteral("  Zdejmuje Kwota=") + kwotaTekst(zdjete),
                   q.text(QStringLiteral("kodbonu")));
        }
        BonLog(0, QStringLiteral("  PrzypiszBonDoTransakcji pozostało Kwota=") + kwotaTekst(reszta), {});
        tx.commitOrThrow();
        return true;
    } catch (const db::DbException &e) {
        BonLog(0, QStringLiteral("PrzypiszBonDoTransakcji Exception: ") + e.error().message, {});
        // Still ties the unlinked vouchers to the sale, so that they cannot be released and spent
        // again, but without kwota_uzyta. It has to come after the savepoint is gone, because
        // PostgreSQL refuses further statements in a failed transaction. The answer stays false
        // although the rows are linked.
        powiazNieprzypisane(aVaskNrTrans);
        return false;
    }
}

// Issues a voucher for the amount and gives back its row as stored. A blocked module or eight
// failed tries answer the result as it was created, with no code, so the caller has to check for
// one.
TGenerujBonResult TdmVxlBonyDB::GenerujBonPaliwowyTT(Currency Kwota)
{
    TGenerujBonResult w;
    if (zablokowany())
        return w;
    BonLog(0, QStringLiteral("GenerujBon Na kwotę=") + kwotaTekst(Kwota), {});
    auto gen = db::TDokNrGen::CreateSession(m_db, m_clock);
    kodybonow::TKodBonu kod;
    qint32 numer = 0;
    for (int proba = 1;; ++proba) {
        if (proba > kProbGenerowania) {
            BonLog(0, QStringLiteral("GenerujBon : Błąd wykonano 8 prób generowania kodu !!! "), {});
            return w;
        }
        // Each try takes a new number, so numbers spent on a code already in use leave gaps. A
        // missing number raises an exception, unlike running out of tries.
        if (!gen->GetNewDokNr(kTypNumeru, 0, numer))
            throw db::DbException(db::DbError{{}, QStringLiteral("Nie można pobrać numeru bonu")});
        kod = kodybonow::UtworzKod(numer, m_nrWlasciciela);
        if (kod.KodBonu.size() < 16)
            continue;
        db::SqlQuery q(m_db, QStringLiteral("select kodbonu from vxlbony where kodbonu = :kod"));
        q.bind(QStringLiteral(":kod"), kod.KodBonu);
        q.run();
        if (!q.next())
            break;
    }
    BonLog(0, QStringLiteral("GenerujBon Numer=%1/%2").arg(numer).arg(kod.KodKresk.right(4)), kod.KodBonu);
    const QDateTime now = teraz();
    db::TRecVxlBony bon;
    bon.STATUS = StatusBonu::Aktywny;
    bon.DATAWYDANIA = now;
    // Valid to the end of the last day: with 7 days, a voucher issued on the 10th at 14:00 can be
    // used until 23:59:59.999 on the 17th.
    bon.DATAWAZNYDO = QDateTime(now.date().addDays(m_okresWaznosciDni), QTime(23, 59, 59, 999));
    bon.KODBONU = kod.KodBonu;
    bon.KODKRESK = kod.KodKresk;
    bon.NUMER = numer;
    bon.KWOTA = Kwota;
    bon.WYDANYPRZEZAPP = m_nazwaApp;
    bon.WYDANYPRZEZTAGID = m_tagID;
    bon.WYDANYPRZEZSTANOWISKOID = m_stanowiskoID;
    bon.WYDANYPRZEZUSERID = m_userID;
    db::SqlQuery ins(m_db, db::VxlBonyDesc().insertStatement(QStringLiteral("vxlbony")));
    db::VxlBonyDesc().bindRow(ins, bon);
    ins.run();
    // The row returned by the insert is read back into bon, which is how the new BONYID reaches
    // the log and the result.
    ins.next();
    db::VxlBonyDesc().readRow(ins, bon);
    BonLog(bon.BONYID, QStringLiteral("GenerujBon OK"), kod.KodBonu);
    w.Res_Kod = bon.KODBONU;
    w.Res_Kresk = bon.KODKRESK;
    w.Res_KodStr = PodzielKodNaCzesci(bon.KODBONU);
    w.Res_Kwota = bon.KWOTA;
    w.Res_NumerBonu = bon.NUMER;
    w.Res_BonyID = bon.BONYID;
    w.Data_Od = bon.DATAWYDANIA;
    w.Data_Do = bon.DATAWAZNYDO;
    return w;
}

// Builds a reward coupon's code and leaves storing it to the Zapisz callback; no vxlbony row is
// written. The number comes from the same series as the vouchers, and an empty string means that
// there is no coupon.
QString TdmVxlBonyDB::GenerujKuponRabatowyDlaNagrody(const TKuponNagrody &Nagroda, const QString &NrKarty,
                                                     Currency Kwota, qint32 RecID, qint32 TableID)
{
    Q_UNUSED(NrKarty);
    if (zablokowany())
        return {};
    QString prefiks = Nagroda.Prefiks.trimmed().left(2);
    if (prefiks.isEmpty())
        prefiks = QStringLiteral("99");
    auto gen = db::TDokNrGen::CreateSession(m_db, m_clock);
    qint32 numer = 0;
    if (!gen->GetNewDokNr(kTypNumeru, 0, numer))
        return {};
    const QString sekundy = QString::number(teraz().toSecsSinceEpoch());
    // Number 7 at second 1700000000 gives "007K700000000", cut to "007K70000000"; with the default
    // prefix the coupon is "99007K70000000", 14 characters. A longer number pushes out the last
    // digits of the time.
    const QString tresc = (QString::number(numer).rightJustified(3, QLatin1Char('0')) + QLatin1Char('K') +
                           sekundy.mid(1))
                              .left(12);
    const QString kod = (prefiks + tresc).left(14);
    BonLog(0, QStringLiteral("Generuj kupon Nagroda Numer=%1/").arg(numer), kod);
    // A missing callback or a refused save yields no code, though the number has already been
    // drawn.
    if (!Nagroda.Zapisz || !Nagroda.Zapisz(kod, Kwota, RecID, TableID))
        return {};
    return kod;
}

QString TdmVxlBonyDB::PodzielKodNaCzesci(const QString &aKod) { return kodybonow::PodzielKodNaCzesci(aKod); }

} // namespace vask::loyalty
