/*
 * Keeps the points of loyalty cards in vxlpkt2karty, which holds both the ledger rows and, with
 * operation 7, the account state of a card. Punkty_Operacja completes the data and passes it to
 * Punkty_OperacjaEx, which writes the ledger row, draws a spend from the oldest batches and lets
 * aktualizujStan bring the account state up to date. The working mode decides which session is
 * used and whether a balance is recounted or moved by a difference, so SetSposobPracy comes first,
 * then PolaczDoDB. The settings are shared by the whole process in g_stan under a mutex. Rewards,
 * card recognition and the log helpers complete it.
 */
#include "loyalty/vxlpkt2.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QLoggingCategory>

#include <mutex>

Q_LOGGING_CATEGORY(lcVxlPkt2, "vask.loyalty.vxlpkt2")

namespace vask::loyalty {

namespace {

const QString kSprzedaz = QStringLiteral("Sprzedaz");
const QString kKonf = QStringLiteral("Sprzedaz\\KonfVxlPunkty2");

// Guards g_stan, which is empty until the settings are first read or set.
std::mutex g_stanMutex;
std::optional<TVxlPkt2Stan> g_stan;

// Built once on first use. The columns come from the same descriptor that readRow uses, so the
// query and the reading stay in step.
const QString &kartyKolumny()
{
    static const QString s = db::VxlPkt2KartyDesc().selectList();
    return s;
}

// The balance as the ledger gives it: operations 1, 2, 3 and 9 add nadanepunkty, 4, 5 and 6
// subtract it, others such as the account state (7) count as 0. Rows of 100 with operation 2 and
// 30 with operation 4 give 70. It sums nadanepunkty because punkty of an addition shrinks as the
// batch is spent. A card without rows gives 0.
QString saldoSql()
{
    return QStringLiteral("select coalesce(sum(case when operacja in (1, 2, 3, 9) then nadanepunkty"
                          " when operacja in (4, 5, 6) then -nadanepunkty else 0 end), 0) as saldo"
                          " from vxlpkt2karty"
                          " where kodkresk = :k");
}

// The operations that take points away. They share the transactional path in Punkty_OperacjaEx.
bool czyZuzywa(TVxlPkt2Operacja op)
{
    return op == op2OdejmijNaNagrode || op == op2OdejmijNaInnaK || op == op2OdejmijKorekta || op == opZdejijPktZMagazynu;
}

} // namespace

TRecPunktyOperacja EmptyTRecPunktyOperacja()
{
    return {};
}

TVxlPkt2Stan OdczytajStanVxlPkt2(TRegAccess &reg)
{
    TVxlPkt2Stan s;
    s.VeloxPunkty2 = reg.ReadBool(kSprzedaz, QStringLiteral("VeloxPunkty2"), false);
    // A missing entry is written with its default, so that it exists in the settings from the
    // first read on.
    if (!reg.ValueExists(kSprzedaz, QStringLiteral("VeloxPunkty2CentAdmin")))
        reg.WriteBool(kSprzedaz, QStringLiteral("VeloxPunkty2CentAdmin"), false);
    s.CentAdmin = reg.ReadBool(kSprzedaz, QStringLiteral("VeloxPunkty2CentAdmin"), false);
    // The settings lead to two of the modes; spCentrala has to be chosen through SetSposobPracy.
    s.SposobPracy = s.CentAdmin ? spStacjaPolaczonaZCentrala : spStacja;
    s.Tervik = reg.ReadBool(QStringLiteral("TERVIK"), QStringLiteral("Wlaczony"), false);
    s.Kolvan = reg.ReadBool(QStringLiteral("KOLVAN"), QStringLiteral("Wlaczony"), false);
    // Replaces the shared state too, so a read for one caller is seen by the others.
    UstawStanVxlPkt2(s);
    return s;
}

TVxlPkt2Stan StanVxlPkt2(bool wymus)
{
    {
        // The block ends the lock before OdczytajStanVxlPkt2 is called, because that function
        // takes the same mutex again through UstawStanVxlPkt2 and would otherwise wait for itself.
        std::lock_guard lock(g_stanMutex);
        if (g_stan && !wymus)
            return *g_stan;
    }
    if (TRegAccess *reg = GlobalRegAccess())
        return OdczytajStanVxlPkt2(*reg);
    // Defaults without a settings store are not kept in g_stan, so a later call tries again.
    return {};
}

void UstawStanVxlPkt2(const TVxlPkt2Stan &stan)
{
    std::lock_guard lock(g_stanMutex);
    g_stan = stan;
}

// The base class is initialised before the members, so it gets its copy of 'env' before the move
// empties the parameter.
TVxlPkt2dm::TVxlPkt2dm(MultiSessionEnvironment env) : TDBMultiSession(env), m_env(std::move(env)) {}

TVxlPkt2dm::~TVxlPkt2dm() = default;

// A clock given with the environment replaces the system clock here and in czekaj, so the waits
// between retries follow it as well.
QDateTime TVxlPkt2dm::teraz() const
{
    return (m_env.clock ? *m_env.clock : systemClock()).now();
}

void TVxlPkt2dm::czekaj(quint32 ms) const
{
    (m_env.clock ? *m_env.clock : systemClock()).waitMs(ms);
}

// Station mode uses the local session, head office mode the central one, the connected station
// both. Both flags are overwritten, so a caller with other wishes sets them after this call and
// before PolaczDoDB.
void TVxlPkt2dm::SetSposobPracy(TAP2SposobPracy sposob)
{
    m_sposobPracy = sposob;
    PolaczDoLocalDB = sposob != spCentrala;
    PolaczDoCentralaDB = sposob != spStacja;
}

bool TVxlPkt2dm::PolaczDoDB()
{
    // Starts from closed sessions, so a second call connects anew with the flags as they are now.
    Disconnect();
    bool ok = true;
    if (PolaczDoLocalDB)
        ok = LocalZMainOdac ? ConnectToLocalthroughMainOdac() : ConnectToLocal(QString());
    // The call stands before '&& ok' so that the head office is tried even when the local
    // connection failed. The result is true if each wanted connection succeeded.
    if (PolaczDoCentralaDB)
        ok = ConnectToCentrala() && ok;
    // Settings are opened for a session that is both wanted and open; RegLocal.Glob may therefore
    // be null, which its users check.
    CreateRegAccess(PolaczDoLocalDB && OraSessionLocal.isOpen(), PolaczDoCentralaDB && OraSessionCentrala.isOpen());
    if (RegLocal.Glob) {
        const qint32 id = RegLocal.Glob->ReadInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 0);
        // A missing or zero entry keeps the station number set before.
        if (id > 0)
            m_stacjaID = id;
    }
    return ok;
}

// Connects on demand if the session is closed. A mode that does not use the local database gets
// false without an attempt.
bool TVxlPkt2dm::CheckLocalConnected()
{
    if (!PolaczDoLocalDB)
        return false;
    if (OraSessionLocal.isOpen())
        return true;
    return LocalZMainOdac ? ConnectToLocalthroughMainOdac() : ConnectToLocal(QString());
}

bool TVxlPkt2dm::CheckCentralaConnected()
{
    if (!PolaczDoCentralaDB)
        return false;
    return OraSessionCentrala.isOpen() || ConnectToCentrala();
}

// A connected station needs the head office to give out a reward; otherwise the local session
// decides.
bool TVxlPkt2dm::MoznaWydacNagrode()
{
    return m_sposobPracy == spStacjaPolaczonaZCentrala ? CheckCentralaConnected() : CheckLocalConnected();
}

// A closed session gives 0, which looks the same as an empty account, so callers that must tell
// them apart check the connection first. The sum itself may be below zero.
qint32 TVxlPkt2dm::PobierzSumePunktow(const QSqlDatabase &session, const QString &karta)
{
    if (!session.isOpen())
        return 0;
    db::SqlQuery q(session, saldoSql());
    q.bind(QStringLiteral(":k"), karta).run();
    return q.next() ? qint32(q.integer(QStringLiteral("saldo"))) : 0;
}

// Reads the stored balance of the account state instead of summing the ledger; 0 if the card has
// none or the session is closed.
qint32 TVxlPkt2dm::PobierzPunktyZRekordu(const QSqlDatabase &session, const QString &karta)
{
    if (!session.isOpen())
        return 0;
    db::SqlQuery q(session, QStringLiteral("select punkty from vxlpkt2karty where kodkresk = :k and operacja = 7"));
    q.bind(QStringLiteral(":k"), karta).run();
    return q.next() ? qint32(q.integer(QStringLiteral("punkty"))) : 0;
}

// Finds the account state by any code the card carries. The second code is also compared with the
// first 12 characters, so a scanned 5901234123457 finds a card stored as 590123412345. If several
// rows match, the one with the lowest id is taken, which keeps the answer stable.
std::optional<db::TRecVxlPkt2Karty> TVxlPkt2dm::StanKontaPoKodzie(const QSqlDatabase &session, const QString &kod)
{
    if (!session.isOpen())
        return std::nullopt;
    db::SqlQuery q(session, QStringLiteral("select %1 from vxlpkt2karty where operacja = 7 and (kodkresk = :k"
                                           " or kodkresk2 = :k or kodkresk2 = :k12 or kod_emb = :k)"
                                           " order by vxlpkt2kartyid limit 1")
                                .arg(kartyKolumny()));
    q.bind(QStringLiteral(":k"), kod).bind(QStringLiteral(":k12"), kod.left(12)).run();
    if (!q.next())
        return std::nullopt;
    db::TRecVxlPkt2Karty r;
    db::VxlPkt2KartyDesc().readRow(q, r);
    return r;
}

bool TVxlPkt2dm::Punkty_Operacja(TVxlPkt2Operacja Operacja, const QString &NrKarty, qint32 NadanePkt, qint32 iloscPkt,
                                 qint32 vaskNrTrans, qint32 NagrodaPozTowID, const QString &NrDok, qint32 TypDok,
                                 qint32 aPrimaryPktID)
{
    TRecPunktyOperacja d;
    d.NrKarty = NrKarty;
    d.NadanePkt = NadanePkt;
    d.iloscPkt = iloscPkt;
    d.vaskNrTrans = vaskNrTrans;
    d.NagrodaPozTowID = NagrodaPozTowID;
    d.NrDok = NrDok;
    d.TypDok = TypDok;
    d.aPrimaryPktID = aPrimaryPktID;
    // Station and user come from the engine and the logged-in user. A caller who needs others
    // fills the record itself and calls Punkty_OperacjaEx.
    d.StacjaID = m_stacjaID;
    d.UzytkownikID = UzytkownikDesc().ID;
    return Punkty_OperacjaEx(Operacja, d);
}

// Writes one ledger row, to the local session in each mode. 'nadane' is what the balance sum
// counts; 'punkty' is, for an addition, what is still left of the batch. Both dates get the same
// moment.
void TVxlPkt2dm::wstawWiersz(TVxlPkt2Operacja op, const TRecPunktyOperacja &d, qint32 nadane, qint32 punkty)
{
    db::TRecVxlPkt2Karty r;
    r.DATAOP = teraz();
    r.DATAOPSTACJA = r.DATAOP;
    r.OPERACJA = op;
    r.NADANEPUNKTY = nadane;
    r.PUNKTY = punkty;
    r.KODKRESK = d.NrKarty;
    r.PRIMARYPKTID = d.aPrimaryPktID;
    r.STACJAID = d.StacjaID;
    r.UZYTKOWNIKID = d.UzytkownikID;
    r.FLGSTATUS = d.FlgStatus;
    r.NAGRODAPOZTOWID = d.NagrodaPozTowID;
    r.TYPDOK = d.TypDok;
    r.NRDOK = d.NrDok;
    db::SqlQuery q(OraSessionLocal, db::VxlPkt2KartyDesc().insertOnlyStatement(QStringLiteral("vxlpkt2karty")));
    db::VxlPkt2KartyDesc().bindRow(q, r);
    q.run();
}

// Takes 'ilosc' points from the card's additions, oldest first. It has to run inside a
// transaction, as the row locks end with it.
void TVxlPkt2dm::zdejmijZPartii(const QString &karta, qint32 ilosc)
{
    // Locked before the account state, in one order, so that two spends of
    // one card wait for each other instead of both taking the same batch.
    db::SqlQuery q(OraSessionLocal,
                   QStringLiteral("select vxlpkt2kartyid, punkty from vxlpkt2karty where punkty > 0 and kodkresk = :k"
                                  " and operacja in (2, 3, 1, 9) order by dataop, vxlpkt2kartyid for update"));
    q.bind(QStringLiteral(":k"), karta).run();
    // The batches are read to the end before the first update, so no row is changed while the
    // query is still being read.
    QList<QPair<qint32, qint32>> partie;
    while (q.next())
        partie.append(
            {qint32(q.integer(QStringLiteral("vxlpkt2kartyid"))), qint32(q.integer(QStringLiteral("punkty")))});
    qint32 reszta = ilosc;
    db::SqlQuery u(OraSessionLocal, QStringLiteral("update vxlpkt2karty set punkty = :p where vxlpkt2kartyid = :id"));
    for (const auto &[id, punkty] : partie) {
        if (reszta <= 0)
            break;
        // With batches of 30 and 50 and a spend of 60, the first drops to 0 with 30 still to take,
        // the second to 20 with nothing left to take, and the loop stops.
        const qint32 zostaje = punkty >= reszta ? punkty - reszta : 0;
        reszta = punkty >= reszta ? 0 : reszta - punkty;
        u.bind(QStringLiteral(":p"), zostaje).bind(QStringLiteral(":id"), id).run();
    }
    // A shortfall is not reported: the ledger row still records the spend.
}

// Additions write a row and update the balance; spends do the same in one transaction after
// drawing on the batches; an operation that is neither returns false untouched. An exception in a
// spend is logged and turned into false, while in an addition it reaches the caller.
bool TVxlPkt2dm::Punkty_OperacjaEx(TVxlPkt2Operacja Operacja, const TRecPunktyOperacja &Dane)
{
    // With Tervik set, corrections and moves between cards are not recorded here. They still
    // return true, so the caller carries on as after a success.
    const TVxlPkt2Stan stan = StanVxlPkt2();
    if (stan.Tervik
        && (Operacja == op2DodajZKor || Operacja == op2DodajZInnejK || Operacja == op2OdejmijNaInnaK
            || Operacja == op2OdejmijKorekta))
        return true;
    switch (Operacja) {
    case op2Dodaj:
    case op2DodajZKor:
    case op2DodajZInnejK:
        // iloscPkt goes in twice, as the points granted and as a batch with nothing spent yet.
        // NadanePkt is not used for additions. No transaction is opened here, so a caller who
        // wants the row and the balance kept together opens one.
        wstawWiersz(Operacja, Dane, Dane.iloscPkt, Dane.iloscPkt);
        aktualizujStan(Dane.NrKarty, Dane.iloscPkt);
        return true;
    case opAktStanKonta:
        aktualizujStan(Dane.NrKarty, Dane.iloscPkt);
        // False here does not mean a failure: the balance was refreshed, but no operation was
        // recorded.
        return false;
    default:
        break;
    }
    if (!czyZuzywa(Operacja))
        return false;
    try {
        // All of it or nothing: a savepoint inside the caller's transaction.
        db::Transaction tx = db::Transaction::begin(OraSessionLocal);
        // opZdejijPktZMagazynu draws on the batches in each mode. The other spends do so unless
        // the settings say the station is connected to the head office, or Tervik is set and this
        // engine works in the connected mode.
        const bool zuzyj = Operacja == opZdejijPktZMagazynu
                           || (stan.SposobPracy != spStacjaPolaczonaZCentrala
                               && !(stan.Tervik && m_sposobPracy == spStacjaPolaczonaZCentrala));
        if (zuzyj)
            zdejmijZPartii(Dane.NrKarty, Dane.iloscPkt);
        // opZdejijPktZMagazynu leaves no ledger row. The balance sum does not see it, so a recount
        // in station mode gives the same balance as before.
        if (Operacja != opZdejijPktZMagazynu)
            wstawWiersz(Operacja, Dane, Dane.NadanePkt, Dane.iloscPkt);
        // When the account state is in the local session, the open transaction makes zapiszStan
        // work in a savepoint and throw on an error, which undoes the batches and the ledger row
        // too.
        aktualizujStan(Dane.NrKarty, -Dane.iloscPkt);
        tx.commitOrThrow();
        return true;
    } catch (const std::exception &e) {
        // Both logs get the failure; the card number is masked where it is written.
        qCWarning(lcVxlPkt2) << "points operation" << Operacja << "failed:" << e.what();
        ZapiszLogVxlPkt2(QStringLiteral("Operacja"), QStringLiteral("%1 [%2] blad: %3")
                                                          .arg(Operacja)
                                                          .arg(UkryjNrKarty(Dane.NrKarty), QString::fromUtf8(e.what())));
        return false;
    }
}

// Station mode recounts from the ledger and ignores 'd'. A connected station moves its local
// balance by 'd' without looking at the ledger. Head office mode writes to the central session, by
// difference with Tervik and by recount otherwise.
void TVxlPkt2dm::aktualizujStan(const QString &karta, qint32 d)
{
    switch (m_sposobPracy) {
    case spStacja:
        zapiszStan(OraSessionLocal, karta, Zapis::Przelicz, 0);
        break;
    case spStacjaPolaczonaZCentrala:
        zapiszStan(OraSessionLocal, karta, Zapis::Dodaj, d);
        break;
    case spCentrala:
        if (StanVxlPkt2().Tervik)
            zapiszStan(OraSessionCentrala, karta, Zapis::Dodaj, d);
        else
            zapiszStan(OraSessionCentrala, karta, Zapis::Przelicz, 0);
        break;
    }
}

// With 'Ustaw' the value replaces the balance, without it the value is added, and a negative one
// subtracts.
bool TVxlPkt2dm::ZapiszStanKonta(const QSqlDatabase &session, const QString &NrKarty, bool Ustaw, qint32 Wartosc)
{
    return zapiszStan(session, NrKarty, Ustaw ? Zapis::Ustaw : Zapis::Dodaj, Wartosc);
}

// One attempt at the balance: lock the account state, create it if missing, work out the new
// value, write it. Needs an open transaction, or the lock would be gone before the update.
void TVxlPkt2dm::zapiszStanRaz(const QSqlDatabase &session, const QString &karta, Zapis jak, qint32 wartosc)
{
    // Locks and reads the card's account state; false if there is none, which leaves 'r'
    // unchanged.
    const auto zablokuj = [&](db::TRecVxlPkt2Karty &r) {
        db::SqlQuery q(session, QStringLiteral("select %1 from vxlpkt2karty where kodkresk = :k and operacja = 7"
                                               " for update")
                                    .arg(kartyKolumny()));
        q.bind(QStringLiteral(":k"), karta).run();
        if (!q.next())
            return false;
        db::VxlPkt2KartyDesc().readRow(q, r);
        return true;
    };
    const QDateTime now = teraz();
    db::TRecVxlPkt2Karty r;
    if (!zablokuj(r)) {
        // The new row starts without points. The value is set by the update at the end, the same
        // way as for an existing row.
        r = {};
        r.DATAOP = now;
        r.DATAOPSTACJA = now;
        r.OPERACJA = opAktStanKonta;
        r.KODKRESK = karta;
        r.STACJAID = m_stacjaID;
        r.UZYTKOWNIKID = UzytkownikDesc().ID;
        db::SqlQuery ins(session, db::VxlPkt2KartyDesc().insertOnlyStatement(QStringLiteral("vxlpkt2karty")));
        db::VxlPkt2KartyDesc().bindRow(ins, r);
        // Another workstation may make the card's first row at the same time.
        if (!db::execTolerated(session, ins) && ins.error().sqlState != QLatin1String("23505"))
            throw db::DbException(ins.error());
        // Reads the row that now exists, whether it was made here or by the other workstation.
        // This also supplies the id that the update needs, since the insert does not return it.
        if (!zablokuj(r))
            throw db::DbException(db::DbError{QString(), QStringLiteral("Brak stanu konta karty")});
    }
    // From a stored 40, Ustaw with 100 gives 100 and Dodaj with -60 gives -20. A recount stops at
    // 0, so a ledger sum of -20 is stored as 0.
    qint32 punkty = r.PUNKTY;
    if (jak == Zapis::Ustaw)
        punkty = wartosc;
    else if (jak == Zapis::Dodaj)
        punkty += wartosc;
    else // read after the lock, so that a write that waited counts what it waited for
        punkty = qMax(0, PobierzSumePunktow(session, karta));
    db::SqlQuery u(session, QStringLiteral("update vxlpkt2karty set punkty = :p, dataop = :d, dataopstacja = :d"
                                           " where vxlpkt2kartyid = :id"));
    u.bind(QStringLiteral(":p"), punkty).bind(QStringLiteral(":d"), now).bind(QStringLiteral(":id"), r.VXLPKT2KARTYID);
    u.run();
}

// Inside a caller's transaction it makes one attempt and lets errors through; on its own it opens
// a transaction and retries. False means nothing was written.
bool TVxlPkt2dm::zapiszStan(const QSqlDatabase &session, const QString &karta, Zapis jak, qint32 wartosc)
{
    // A number of fewer than two characters after trimming is not taken as a card, which keeps an
    // empty code from getting an account state.
    if (karta.trimmed().size() < 2 || !session.isOpen())
        return false;
    if (db::inTransaction(session)) {
        // The savepoint limits a failure to this step, and the caller decides about the rest.
        // There is no retry here, as waiting would hold the caller's locks.
        db::withSavepoint(session, [&] { zapiszStanRaz(session, karta, jak, wartosc); });
        return true;
    }
    for (int proba = 1;; ++proba) {
        try {
            db::Transaction tx = db::Transaction::begin(session);
            zapiszStanRaz(session, karta, jak, wartosc);
            tx.commitOrThrow();
            return true;
        } catch (const db::DbException &e) {
            ZapiszLogVxlPkt2(QStringLiteral("StanKonta"),
                             QStringLiteral("[%1] proba %2: %3").arg(UkryjNrKarty(karta)).arg(proba).arg(e.what()));
            // Attempts 1 to 50 each wait a second after a failure and the 51st gives up, so the
            // calling thread can be held for about 50 seconds or longer. Errors other than
            // DbException are not retried.
            if (proba > 50)
                return false;
            czekaj(1000);
        }
    }
}

// Each mode has its own source: a connected station reads the balance stored locally, the head
// office its stored balance with Tervik and the ledger sum otherwise, a plain station the sum of
// its own ledger.
qint32 TVxlPkt2dm::Punkty_StanKonta(const QString &NrKarty)
{
    switch (m_sposobPracy) {
    case spStacjaPolaczonaZCentrala: {
        // This lookup also accepts the card's other codes, while the two functions used by the
        // other modes compare kodkresk alone.
        const auto r = StanKontaPoKodzie(OraSessionLocal, NrKarty);
        return r ? r->PUNKTY : 0;
    }
    case spCentrala:
        return StanVxlPkt2().Tervik ? PobierzPunktyZRekordu(OraSessionCentrala, NrKarty)
                                    : PobierzSumePunktow(OraSessionCentrala, NrKarty);
    case spStacja:
        break;
    }
    return PobierzSumePunktow(OraSessionLocal, NrKarty);
}

QString TVxlPkt2dm::Punkty_StanKontaStr(const QString &NrKarty)
{
    const qint32 stan = Punkty_StanKonta(NrKarty);
    return stan < 0 ? QStringLiteral("Brak połączenia z Centralą !") : QString::number(stan);
}

// Writes the points just once: a header that already has some, or does not exist, is left alone
// and gives false. Calling it again for the same document does not overwrite the first value.
bool TVxlPkt2dm::DodajIloscPktDoNaglTR(qint32 NaglTRID, qint32 VxlPunkty)
{
    db::SqlQuery q(OraSessionLocal, QStringLiteral("update nagltr set vxlpunkty = :p where nagltrid = :id"
                                                   " and coalesce(vxlpunkty, 0) = 0"));
    q.bind(QStringLiteral(":p"), VxlPunkty).bind(QStringLiteral(":id"), NaglTRID).run();
    return q.numRowsAffected() > 0;
}

// Fills 'Rec' even when it returns false: the code as it was given, the balance found for it, and
// the defaults elsewhere. Callers have to look at the result before they use the flags.
bool TVxlPkt2dm::GetDaneOKarcie2(const QString &Kod_Karty, TVxlPkt2Info &Rec)
{
    Rec = {};
    Rec.KodKresk = Kod_Karty;
    Rec.StanKonta = Punkty_StanKonta(Kod_Karty);
    const auto r =
        StanKontaPoKodzie(m_sposobPracy == spCentrala ? OraSessionCentrala : OraSessionLocal, Kod_Karty);
    // An unknown card is no active card, in every mode.
    if (!r)
        return false;
    // From here on the record carries the card's main code, even if another of its codes was
    // scanned.
    Rec.KodKresk = r->KODKRESK;
    Rec.Kod_EMB = r->KOD_EMB;
    // Both answers are bits of flgstatus and independent of each other; a blocked card can still
    // have the discount flag.
    Rec.KartaAktywna = (r->FLGSTATUS & kFlgZablokowana) == 0;
    Rec.RabatNaTT = (r->FLGSTATUS & kFlgRabatNaTT) != 0;
    return true;
}

bool TVxlPkt2dm::GetDaneOKarcie(const QString &Kod_Karty, QString &KodKresk, QString &Kod_EMB, qint32 &StanKonta,
                                bool &KartaAktywna)
{
    TVxlPkt2Info rec;
    const bool ok = GetDaneOKarcie2(Kod_Karty, rec);
    KodKresk = rec.KodKresk;
    // A card without an embossed code shows its main code in that place. The outputs are set for
    // an unknown card too.
    Kod_EMB = rec.Kod_EMB.isEmpty() ? rec.KodKresk : rec.Kod_EMB;
    StanKonta = rec.StanKonta;
    KartaAktywna = rec.KartaAktywna;
    return ok;
}

// One text that may hold several prefixes divided by semicolons; SprawdzPrefixyKartNaPunkty takes
// it apart. Empty when the local settings are not open.
QString TVxlPkt2dm::PrefixForCards()
{
    return RegLocal.Glob ? RegLocal.Glob->ReadString(kKonf, QStringLiteral("LoyalityCardPrefix"), QString())
                         : QString();
}

qint32 TVxlPkt2dm::DefaultKontrahIDForRW()
{
    return RegLocal.Glob ? RegLocal.Glob->ReadInteger(kKonf, QStringLiteral("KontrahDlaRW"), 0) : 0;
}

// Does nothing while the local settings are not open, and the getter then gives 0.
void TVxlPkt2dm::SetDefaultKontrahIDForRW(qint32 id)
{
    if (RegLocal.Glob)
        RegLocal.Glob->WriteInteger(kKonf, QStringLiteral("KontrahDlaRW"), id);
}

// Tells whether a scanned code is a points card, first by its form and then, with SprKodKresk2, by
// the card table, which has the last word if it knows the code.
bool TVxlPkt2dm::SprawdzPrefixyKartNaPunkty(const QString &BarKode, bool SprKodKresk2)
{
    const TVxlPkt2Stan stan = StanVxlPkt2();
    QStringList prefiksy;
    // Blanks are removed and empty parts skipped, so "12; 34 ;" gives 12 and 34. An empty prefix
    // would match every code.
    for (QString p : PrefixForCards().split(QLatin1Char(';'))) {
        p.remove(QLatin1Char(' '));
        if (!p.isEmpty())
            prefiksy << p;
    }
    bool karta = false;
    // With Kolvan and no prefixes the length alone decides: 10 to 14 characters pass.
    if (prefiksy.isEmpty() && stan.Kolvan)
        karta = BarKode.size() >= 10 && BarKode.size() <= 14;
    else if (!prefiksy.isEmpty() || stan.Tervik) {
        // The code is compared in capitals and the prefixes as they are stored, so letters in a
        // prefix have to be capitals.
        const QString kod = BarKode.toUpper();
        for (const QString &p : prefiksy)
            karta = karta || kod.startsWith(p);
    }
    // With Tervik the table is asked even if no prefix fits, so a card known there is accepted
    // without one. A blocked card gives false; an unknown code keeps the answer from the prefixes.
    if (SprKodKresk2 && (stan.Tervik || karta) && OraSessionLocal.isOpen()) {
        db::SqlQuery q(OraSessionLocal,
                       QStringLiteral("select flgstatus from vxlpkt2karty where operacja = 7 and (kodkresk = :k"
                                      " or kodkresk2 = :k or kodkresk2 = :k12) order by vxlpkt2kartyid limit 1"));
        q.bind(QStringLiteral(":k"), BarKode).bind(QStringLiteral(":k12"), BarKode.left(12)).run();
        if (q.next())
            karta = (q.integer(QStringLiteral("flgstatus")) & kFlgZablokowana) == 0;
    }
    return karta;
}

// Follows a sale transaction to the first header with points that belongs to it and books a
// correction for the same number of points on its card. False when there is no such header, no
// card or no points. Errors are logged and not passed on.
bool TVxlPkt2dm::KorygujPunktyPoKorekcieDokRozchDoZera(qint32 vaskNrTrans)
{
    try {
        db::SqlQuery q(OraSessionLocal,
                       QStringLiteral("select t.vxlpunkty, t.loyaltycardnr, t.kontrahcard,"
                                      " coalesce(d.standokumentu, 0) as standokumentu, coalesce(d.typdok, 0) as typdok,"
                                      " d.nrdok from poztrsprz s join pozdokrozch p on p.poztransakcid = s.id"
                                      " join nagltr t on t.nagltrid = p.nagltrid"
                                      " left join nagldokrozch d on d.id = p.nagldokrozchid"
                                      " where s.numer = :nr and t.vxlpunkty > 0 order by t.nagltrid, p.id limit 1"));
        q.bind(QStringLiteral(":nr"), vaskNrTrans).run();
        if (!q.next())
            return false;
        // The loyalty card comes first; the customer's card stands in when that field is blank.
        QString karta = q.text(QStringLiteral("loyaltycardnr")).trimmed();
        if (karta.isEmpty())
            karta = q.text(QStringLiteral("kontrahcard")).trimmed();
        // Converts to whole points and drops the fraction: 12.90 becomes 12, and 0.50 becomes 0
        // and ends the correction in the check below.
        const qint32 punkty = qint32(q.currency(QStringLiteral("vxlpunkty")).raw() / Currency::kScale);
        if (karta.isEmpty() || punkty <= 0)
            return false;
        QString nrDok = q.text(QStringLiteral("nrdok"));
        // The document is joined loosely and may be missing; the transaction number then serves as
        // the document number.
        if (q.isNull(QStringLiteral("nrdok")))
            nrDok = QString::number(vaskNrTrans);
        // Bit 4096 of the document's state chooses the direction: set, the points are added; not
        // set, they are taken away. A missing document counts as state 0 and so takes them away.
        const TVxlPkt2Operacja op =
            (q.integer(QStringLiteral("standokumentu")) & 4096) ? op2DodajZKor : op2OdejmijKorekta;
        return Punkty_Operacja(op, karta, punkty, punkty, vaskNrTrans, 0, nrDok,
                               qint32(q.integer(QStringLiteral("typdok"))), 0);
    } catch (const std::exception &e) {
        ZapiszLogVxlPkt2(QStringLiteral("Korekta"), QStringLiteral("trans %1: %2").arg(vaskNrTrans).arg(e.what()));
        return false;
    }
}

// Saves a reward for an item, updating the existing row if there is one. Local and central saving
// share it and differ in the session.
bool TVxlPkt2dm::zapiszNagrode(const QSqlDatabase &session, bool lokalna, qint32 &NagrodyID, qint32 PoztowID,
                               bool Aktywna, const QString &KodNagrody, Currency WielkoscNagr, TTypWielkoscNagr Typ,
                               qint32 WartoscPKT)
{
    if (!session.isOpen())
        return false;
    qint32 id = 0;
    // The id counts only together with its item, so an id that belongs to another item does not
    // lead to that item's row being overwritten.
    if (NagrodyID > 0) {
        db::SqlQuery q(session, QStringLiteral("select vxlpkt2nagrodyid from vxlpkt2nagrody where vxlpkt2nagrodyid = :id"
                                               " and nagrodapoztowid = :p"));
        q.bind(QStringLiteral(":id"), NagrodyID).bind(QStringLiteral(":p"), PoztowID).run();
        if (q.next())
            id = qint32(q.integer(QStringLiteral("vxlpkt2nagrodyid")));
    }
    // Without a match by id the item alone is looked up, so saving an item that already has a
    // reward changes that reward and adds no second one.
    if (id == 0) {
        db::SqlQuery q(session, QStringLiteral("select vxlpkt2nagrodyid from vxlpkt2nagrody where nagrodapoztowid = :p"));
        q.bind(QStringLiteral(":p"), PoztowID).run();
        if (q.next())
            id = qint32(q.integer(QStringLiteral("vxlpkt2nagrodyid")));
    }
    db::TRecVxlPkt2Nagrody r;
    r.VXLPKT2NAGRODYID = id;
    // A new reward starts active whatever 'Aktywna' says; the parameter takes effect when an
    // existing one is saved.
    r.AKTYWNA = id == 0 ? 1 : (Aktywna ? 1 : 0);
    r.NAGRODAPOZTOWID = PoztowID;
    r.WARTOSCPKT = Currency::fromInt(WartoscPKT);
    r.DATAH = teraz();
    r.TYPWIELKOSCNAGR = Typ;
    r.WIELKOSCNAGR = WielkoscNagr;
    r.KODNAGRODY = KodNagrody;
    const auto &desc = db::VxlPkt2NagrodyDesc();
    if (id == 0) {
        db::SqlQuery ins(session, desc.insertStatement(QStringLiteral("vxlpkt2nagrody")));
        desc.bindRow(ins, r);
        ins.run();
        // Reads the stored row back, which brings the id the database gave it.
        if (ins.next())
            desc.readRow(ins, r);
    } else {
        // Names its columns one by one, so others such as nazwanagrody keep their values.
        db::SqlQuery u(session, QStringLiteral("update vxlpkt2nagrody set aktywna = :a, kodnagrody = :k,"
                                               " nagrodapoztowid = :p, wartoscpkt = :w, datah = :d, wielkoscnagr = :wn,"
                                               " typwielkoscnagr = :t where vxlpkt2nagrodyid = :id"));
        u.bind(QStringLiteral(":a"), r.AKTYWNA)
            .bind(QStringLiteral(":k"), r.KODNAGRODY)
            .bind(QStringLiteral(":p"), PoztowID)
            .bind(QStringLiteral(":w"), r.WARTOSCPKT)
            .bind(QStringLiteral(":d"), r.DATAH)
            .bind(QStringLiteral(":wn"), WielkoscNagr)
            .bind(QStringLiteral(":t"), qint32(Typ))
            .bind(QStringLiteral(":id"), id)
            .run();
    }
    (void)lokalna;
    // The caller's variable ends up with the id of the row actually written, which may differ from
    // the one passed in.
    NagrodyID = r.VXLPKT2NAGRODYID;
    return true;
}

bool TVxlPkt2dm::ZapiszNagrode(qint32 &NagrodyID, qint32 PoztowID, bool Aktywna, const QString &KodNagrody,
                               Currency WielkoscNagr, TTypWielkoscNagr TypWielkoscNagr, qint32 WartoscPKT)
{
    return zapiszNagrode(OraSessionLocal, true, NagrodyID, PoztowID, Aktywna, KodNagrody, WielkoscNagr,
                         TypWielkoscNagr, WartoscPKT);
}

bool TVxlPkt2dm::C_ZapiszNagrode(qint32 &NagrodyID, qint32 PoztowID, bool Aktywna, const QString &KodNagrody,
                                 Currency WielkoscNagr, TTypWielkoscNagr TypWielkoscNagr, qint32 WartoscPKT)
{
    return zapiszNagrode(OraSessionCentrala, false, NagrodyID, PoztowID, Aktywna, KodNagrody, WielkoscNagr,
                         TypWielkoscNagr, WartoscPKT);
}

// Lists the active or the inactive rewards, on request just those whose item is active. An empty
// list can also mean a closed session or a failed query.
QList<TNagrodaWidok> TVxlPkt2dm::OpenQueryNagrodyView(bool NagrodyAktywne, bool TylkoJesliPozTowJestAktywny)
{
    QList<TNagrodaWidok> lista;
    const bool centrala = m_sposobPracy == spCentrala;
    const QSqlDatabase session = centrala ? OraSessionCentrala : OraSessionLocal;
    if (!session.isOpen())
        return lista;
    // The head office names the item from poztowakt, adds its unit and sorts by name. The station
    // prefers the reward's own name over the item's and sorts by points from the highest, then by
    // the third column, the name. Both return the same column names, so one loop reads either.
    const QString sql =
        centrala ? QStringLiteral("select n.vxlpkt2nagrodyid, n.nagrodapoztowid, pt.nazwa, n.wartoscpkt,"
                                  " n.typwielkoscnagr, n.wielkoscnagr, n.kodnagrody, m.nazwaskr as jm"
                                  " from vxlpkt2nagrody n join poztowakt pt on pt.poztowid = n.nagrodapoztowid"
                                  " left join miary m on m.id = pt.jednsprzedid where n.aktywna = :a"
                                  " and (not :tylko or pt.aktywny = 1) order by pt.nazwa")
                 : QStringLiteral("select n.vxlpkt2nagrodyid, n.nagrodapoztowid,"
                                  " coalesce(nullif(n.nazwanagrody, ''), pt.nazwa) as nazwa, n.wartoscpkt,"
                                  " n.typwielkoscnagr, n.wielkoscnagr, n.kodnagrody, '' as jm"
                                  " from vxlpkt2nagrody n join poztow pt on pt.id = n.nagrodapoztowid"
                                  " where n.aktywna = :a and (not :tylko or pt.aktywny = 1)"
                                  " order by n.wartoscpkt desc, 3");
    db::SqlQuery q(session, sql);
    q.bind(QStringLiteral(":a"), NagrodyAktywne ? 1 : 0).bind(QStringLiteral(":tylko"), TylkoJesliPozTowJestAktywny);
    if (!q.exec()) {
        // The head office keeps no unit table of its own: the view goes without it.
        ZapiszLogVxlPkt2(QStringLiteral("Nagrody"), q.error().message);
        return lista;
    }
    while (q.next()) {
        TNagrodaWidok w;
        w.VXLPKT2NAGRODYID = qint32(q.integer(QStringLiteral("vxlpkt2nagrodyid")));
        w.NAGRODAPOZTOWID = qint32(q.integer(QStringLiteral("nagrodapoztowid")));
        w.Nazwa = q.text(QStringLiteral("nazwa"));
        w.WARTOSCPKT = qint32(q.currency(QStringLiteral("wartoscpkt")).raw() / Currency::kScale);
        w.TYPWIELKOSCNAGR = qint32(q.integer(QStringLiteral("typwielkoscnagr")));
        w.WIELKOSCNAGR = q.currency(QStringLiteral("wielkoscnagr"));
        w.KODNAGRODY = q.text(QStringLiteral("kodnagrody"));
        if (w.TYPWIELKOSCNAGR == KuponRabatowy)
            w.TypText = QStringLiteral("Kupon rabatowy");
        else if (w.TYPWIELKOSCNAGR == BonPaliwowy)
            w.TypText = QStringLiteral("Bon paliwowy");
        // Four decimals with the unit behind: at a station a size of 5 pieces reads "5.0000  [
        // szt. l. m. ]". A type that is neither wnSzt nor wnPLN leaves the text empty.
        const QString wartosc = w.WIELKOSCNAGR.toDecimalString(4);
        if (w.TYPWIELKOSCNAGR == wnSzt)
            w.WielkoscText = centrala
                                 ? wartosc + QStringLiteral("  [ ") + q.text(QStringLiteral("jm")) + QStringLiteral(" ]")
                                 : wartosc + QStringLiteral("  [ szt. l. m. ]");
        else if (w.TYPWIELKOSCNAGR == wnPLN)
            w.WielkoscText = wartosc + QStringLiteral("  [ PLN ]");
        lista << w;
    }
    return lista;
}

// Inactive rewards count as well, since the query does not look at aktywna.
bool TVxlPkt2dm::CzyPoztowJestNagroda(qint32 PoztowID)
{
    if (!OraSessionLocal.isOpen())
        return false;
    db::SqlQuery q(OraSessionLocal, QStringLiteral("select 1 from vxlpkt2nagrody where nagrodapoztowid = :p"));
    q.bind(QStringLiteral(":p"), PoztowID).run();
    return q.next();
}

// Returns the id of the item, not of the reward, or 0 if the code belongs to no reward. With
// several rewards the oldest id decides.
qint32 TVxlPkt2dm::SzukajNagrodePoKK(const QString &KodKresk)
{
    if (!OraSessionLocal.isOpen())
        return 0;
    db::SqlQuery q(OraSessionLocal, QStringLiteral("select n.nagrodapoztowid from vxlpkt2nagrody n join kodkreskowy k"
                                                   " on k.tableid = 2 and k.recid = n.nagrodapoztowid"
                                                   " where k.kodkresk = :k order by n.vxlpkt2nagrodyid limit 1"));
    q.bind(QStringLiteral(":k"), KodKresk).run();
    return q.next() ? qint32(q.integer(QStringLiteral("nagrodapoztowid"))) : 0;
}

// Stores a balance received as a total in the central account state: it replaces the old value and
// is not added to it. Errors are thrown to the caller, so a return means the data is committed.
bool TVxlPkt2dm::Tervik_ZapiszAktStanKonta(const QDateTime &DataOp, const QString &NrKarty, const QString &NrKarty2,
                                           const QString &Kod_EMB, qint32 TotalIloscPkt, bool Aktywna)
{
    const QString karta = NrKarty.trimmed();
    const QSqlDatabase s = OraSessionCentrala;
    db::Transaction tx = db::Transaction::begin(s);
    // Locks the account state until the commit, so that another change of this card waits.
    db::SqlQuery q(s, QStringLiteral("select vxlpkt2kartyid from vxlpkt2karty where kodkresk = :k and operacja = 7"
                                     " for update"));
    q.bind(QStringLiteral(":k"), karta).run();
    qint32 id = q.next() ? qint32(q.integer(QStringLiteral("vxlpkt2kartyid"))) : 0;
    // A new card is inserted with its codes alone; the update below, in the same transaction, adds
    // the date, the points and the status as for a known card.
    if (id == 0) {
        db::TRecVxlPkt2Karty r;
        r.OPERACJA = opAktStanKonta;
        r.KODKRESK = karta;
        r.KODKRESK2 = NrKarty2.trimmed();
        r.KOD_EMB = Kod_EMB.trimmed();
        db::SqlQuery ins(s, db::VxlPkt2KartyDesc().insertStatement(QStringLiteral("vxlpkt2karty")));
        db::VxlPkt2KartyDesc().bindRow(ins, r);
        ins.run();
        ins.next();
        id = qint32(ins.integer(QStringLiteral("vxlpkt2kartyid")));
    }
    db::SqlQuery u(s, QStringLiteral("update vxlpkt2karty set dataop = :d, dataopstacja = :d, punkty = :p,"
                                     " kodkresk2 = coalesce(:k2, kodkresk2), kod_emb = coalesce(:e, kod_emb),"
                                     " flgstatus = :f where vxlpkt2kartyid = :id"));
    u.bind(QStringLiteral(":d"), DataOp)
        .bind(QStringLiteral(":p"), TotalIloscPkt)
        .bind(QStringLiteral(":k2"), NrKarty2.trimmed())
        .bind(QStringLiteral(":e"), Kod_EMB.trimmed())
        .bind(QStringLiteral(":f"), Aktywna ? 0 : kFlgZablokowana)
        .bind(QStringLiteral(":id"), id)
        .run();
    tx.commitOrThrow();
    return true;
}

std::unique_ptr<TVxlPkt2dm> UtworzVxlPkt2dm(MultiSessionEnvironment env)
{
    // Forces a fresh read of the settings, which also renews the shared state, so a changed mode
    // is picked up without a restart.
    const TVxlPkt2Stan stan = StanVxlPkt2(true);
    auto dm = std::make_unique<TVxlPkt2dm>(std::move(env));
    dm->SetSposobPracy(stan.SposobPracy);
    // The engine is returned whether or not the connection succeeded. Callers find out through
    // CheckLocalConnected or CheckCentralaConnected, which also try again.
    dm->PolaczDoDB();
    return dm;
}

bool CzyVxlPunkty2()
{
    return StanVxlPkt2().VeloxPunkty2;
}

// True when the station keeps the points itself: the head office does not administer them, or
// Kolvan is set, which wins over that setting.
bool CzyPunkty2Lokalnie()
{
    const TVxlPkt2Stan s = StanVxlPkt2();
    return s.Kolvan || !s.CentAdmin;
}

// Current means a last contact less than six minutes from 'teraz', in either direction: for
// 10:00:00, 10:05:59 is current and 10:06:00 is not. Without settings, without an entry or with an
// invalid date the answer is true, so a station that has recorded no contact is not reported as
// out of date.
bool CzyDaneCentraliAktualne(TRegAccess *reg, const QDateTime &teraz)
{
    if (!reg)
        return true;
    const QDateTime ost =
        reg->ReadDateTime(QStringLiteral("VxlPkt2WersjeAktualizacji"), QStringLiteral("OstLaczenieZCentrala"), teraz);
    return !ost.isValid() || qAbs(ost.secsTo(teraz)) < 6 * 60;
}

bool KorygujPunktyPoKorekcieDoZera(qint32 vaskNrTrans)
{
    if (!CzyVxlPunkty2())
        return false;
    auto dm = std::make_unique<TVxlPkt2dm>();
    dm->SetSposobPracy(StanVxlPkt2().SposobPracy);
    // Set before PolaczDoDB, which uses it to choose the way to the local database.
    dm->LocalZMainOdac = true;
    dm->PolaczDoDB();
    return dm->KorygujPunktyPoKorekcieDokRozchDoZera(vaskNrTrans);
}

bool PytaniePunkty(const QString &Tekst)
{
    // No is the preset answer, so confirming without reading does not agree to the operation.
    return prompt().messageWithDefault({}, Prompt::Question, QStringLiteral("Punkty lojalnościowe"), Tekst,
                                       Prompt::Yes | Prompt::No, Prompt::No)
           == Prompt::Yes;
}

// Leaves the last four characters readable: 1234567890 becomes ******7890. A number of four
// characters or fewer is returned as it is.
QString UkryjNrKarty(const QString &nr)
{
    return nr.size() <= 4 ? nr : QString(nr.size() - 4, QLatin1Char('*')) + nr.right(4);
}

void ZapiszLogVxlPkt2(const QString &Naglowek, const QString &Tekst)
{
    ZapiszLogVxlPkt2(Naglowek, QStringList{Tekst});
}

void ZapiszLogVxlPkt2(const QString &Naglowek, const QStringList &Linie)
{
    // The heading is cut or padded to 12 characters, so the texts of different headings line up:
    // "Operacja" gets four blanks before the bar. Each line of a longer entry repeats it.
    const QString tag = Naglowek.left(12).leftJustified(12) + QStringLiteral(" | ");
    QStringList linie;
    linie.reserve(Linie.size());
    for (const QString &l : Linie)
        linie << tag + l;
    WriteLogDays(QStringLiteral("VxlPkt2_.Log"), linie, 30);
}

void ZapiszLogVxlPkt(const QString &Tekst)
{
    WriteLogDays(QStringLiteral("VxlPKT_.log"), QStringLiteral("| ") + Tekst, 30);
}

} // namespace vask::loyalty
