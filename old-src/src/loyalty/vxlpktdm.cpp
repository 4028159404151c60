/*
 * Computes loyalty points for sale lines, keeps point balances on customer cards and issues awards
 * against them, all through SQL on the one session in m_db. AddToPKt looks up a rule for each
 * configured priority with FindPkt and adds its points to m_suma, which grows until ClearPkt
 * resets it. Balances change in two places: aktualizujKarte, shared by UpdatePktNaKarcie and
 * AnulujDokWydania, and ZapiszDokWydania, which subtracts. These work inside a transaction with
 * the card row locked without waiting, and a busy row is tried again after a pause. Database
 * errors in these three operations become result codes, zero or false instead of exceptions.
 */
#include "loyalty/vxlpktdm.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "db/storage/doknrgen.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "loyalty/vxlpkt2.h"
#include "sales/doctexts.h"

namespace vask::loyalty {

namespace {

const QString kUwaga = QStringLiteral("Uwaga");

// SQLSTATE 55P03 is PostgreSQL's lock_not_available, which "for update nowait" raises when another
// session holds the row. It is the one error worth another attempt; the retry loops treat the rest
// as final.
bool zajety(const db::DbException &e)
{
    return e.error().sqlState == QLatin1String("55P03");
}

// A date counts as set only when it is later than 1 January 1900, so null dates and 1900-01-01
// itself both mean "no limit given", while 1900-01-02 is a real date.
bool ustawiona(const QDateTime &d)
{
    return d.isValid() && d.date() > QDate(1900, 1, 1);
}

// The currency's decimal point becomes a comma for display, so 10.00 is shown as 10,00. The text
// is for the rule view only and takes no part in calculations.
QString kwota(Currency c)
{
    return c.toDecimalString(2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

void ZapiszLogVxlPktV1(const QString &Tekst)
{
    WriteLogDays(QStringLiteral("VxlPKT.log"), QStringLiteral("| ") + Tekst, 30);
}

TdmVxlPkt::TdmVxlPkt(QSqlDatabase session, TRegAccess *reg, const Clock *clock)
    : m_db(std::move(session)), m_reg(reg), m_clock(clock)
{
    ReadParams();
}

void TdmVxlPkt::czekaj(quint32 ms) const
{
    (m_clock ? *m_clock : systemClock()).waitMs(ms);
}

void TdmVxlPkt::uwaga(const QString &tekst) const
{
    prompt().message({}, Prompt::Warning, kUwaga, tekst, Prompt::Ok);
}

// Without settings the method returns early and the member initialisers stay in force. The numbers
// read here serve twice: AddToPKt picks the record key by them and passes them to FindPkt as the
// tableid. A value other than 2, 3 or 102 makes AddToPKt skip that slot.
void TdmVxlPkt::ReadParams()
{
    if (!m_reg)
        return;
    const QString s = QStringLiteral("Sprzedaz\\KonfVxlPunkty");
    m_prior[0] = m_reg->ReadInteger(s, QStringLiteral("VxlPktPrior1"), 2);
    m_prior[1] = m_reg->ReadInteger(s, QStringLiteral("VxlPktPrior2"), 3);
    m_prior[2] = m_reg->ReadInteger(s, QStringLiteral("VxlPktPrior3"), 102);
    // The first priority has no setting for this flag. It is examined first, when nothing has been
    // granted yet, so the flag would not change its outcome.
    m_priorSum[0] = true;
    m_priorSum[1] = m_reg->ReadBool(s, QStringLiteral("VxlPktPrior2sum"), false);
    m_priorSum[2] = m_reg->ReadBool(s, QStringLiteral("VxlPktPrior3Sum"), false);
}

// Must run before the lines of another sale are added, because AddToPKt only ever adds to m_suma.
void TdmVxlPkt::ClearPkt()
{
    m_suma = 0;
    m_karta.clear();
    m_kontrahID = 0;
    m_naglTrID = 0;
}

std::optional<db::TRecVxlPkt> TdmVxlPkt::FindPkt(qint32 TableID, qint32 RecID, const QDate &dzis)
{
    // Only the rule with the lowest vxlpktid is read. If that one is switched off or out of its
    // dates, the result is empty, even when a later rule for the same record would apply.
    db::SqlQuery q(m_db, QStringLiteral("select %1 from vxlpkt where tableid = :t and recid = :r"
                                        " order by vxlpktid limit 1")
                             .arg(db::VxlPktDesc().selectList()));
    q.bind(QStringLiteral(":t"), TableID).bind(QStringLiteral(":r"), RecID).run();
    if (!q.next())
        return std::nullopt;
    db::TRecVxlPkt r;
    db::VxlPktDesc().readRow(q, r);
    if (r.VXLPKTAKT != 1)
        return std::nullopt;
    // The date range is checked only when both ends are set; a rule with one end or none applies
    // on any day.
    if (!ustawiona(r.DATAOD) || !ustawiona(r.DATADO))
        return r;
    // Only the calendar day counts and both ends are included: a rule from 1 to 31 May still holds
    // late in the evening of 31 May.
    const QDate d = dzis.isValid() ? dzis : (m_clock ? *m_clock : systemClock()).now().date();
    if (r.DATAOD.date() <= d && d <= r.DATADO.date())
        return r;
    return std::nullopt;
}

// Tries up to three rules for one sale line, in priority order: the goods themselves, their group
// or their kind. Goods that are not found add nothing and raise no error.
void TdmVxlPkt::AddToPKt(qint32 PozTowID, Currency Ilosc, Currency Kwota)
{
    db::SqlQuery g(m_db, QStringLiteral("select grupaid, typpoztow from poztow where id = :id"));
    g.bind(QStringLiteral(":id"), PozTowID).run();
    if (!g.next())
        return;
    const qint32 grupa = qint32(g.integer(QStringLiteral("grupaid")));
    const qint32 typ = qint32(g.integer(QStringLiteral("typpoztow")));
    // Quantity and amount are cut to whole units before any rule sees them, so 2.75 counts as 2
    // and 57.80 as 57. Fractions are lost line by line and are not carried to the next one.
    const qint64 q = Ilosc.raw() / Currency::kScale;
    const qint64 a = Kwota.raw() / Currency::kScale;
    bool dano = false;
    for (int i = 0; i < 3; ++i) {
        // A priority without the sum flag is only a fallback: it counts when no earlier one has
        // granted points. With the flag it adds its points on top of theirs.
        if (!m_priorSum[i] && dano)
            continue;
        qint32 rec = 0;
        if (m_prior[i] == 2)
            rec = PozTowID;
        else if (m_prior[i] == 3)
            rec = grupa;
        else if (m_prior[i] == 102)
            rec = typ;
        else
            continue;
        const auto r = FindPkt(m_prior[i], rec);
        if (!r)
            continue;
        const qint64 punkty = r->PUNKTY.raw() / Currency::kScale;
        // PUNKTY is cut to whole units as well, so a value below one becomes 0. Skipping it here
        // also protects the division below from a zero divisor.
        if (punkty <= 0)
            continue;
        // Types 1 and 2 give one point for each full PUNKTY units of amount or quantity. With
        // PUNKTY 10 and an amount of 57 that is 5 points, and the remaining 7 are dropped. A
        // quotient of 0 does not count as granted, so a lower priority may still apply.
        if (r->TYPPKT == 1 || r->TYPPKT == 2) {
            const qint64 iloraz = (r->TYPPKT == 1 ? a : q) / punkty;
            m_suma += qint32(iloraz);
            dano = dano || iloraz != 0;
        } else {
            // Other types give PUNKTY points per whole unit: 5 points for a quantity of 3 make 15.
            // The line counts as granted even when its whole quantity is 0, which shuts out later
            // priorities without the sum flag.
            m_suma += qint32(punkty * q);
            dano = true;
        }
    }
}

void TdmVxlPkt::SetDaneDoNaliczeniaPkt(const QString &NumerKarty, qint32 KontrahID, qint32 NaglTrID)
{
    m_karta = NumerKarty;
    m_kontrahID = KontrahID;
    m_naglTrID = NaglTrID;
}

// An unknown card and an empty account both give 0, so the result cannot tell them apart. If
// several accounts share the card number, the one with the lowest key is read. Fractions of a
// point are cut off.
qint32 TdmVxlPkt::GetSumePktNaKarcie(const QString &NumerKarty, qint32 KontrahID)
{
    (void)KontrahID; // the customer is not compared
    db::SqlQuery q(m_db, QStringLiteral("select punkty from vxlpktkarta where nrkarty = :k order by vxlpktkartaid"
                                        " limit 1"));
    q.bind(QStringLiteral(":k"), NumerKarty).run();
    return q.next() ? qint32(q.currency(QStringLiteral("punkty")).raw() / Currency::kScale) : 0;
}

// Gives aktualizujKarte its transaction and turns database exceptions into result codes. The
// commit happens only for upnkeOK, so the card and the sale header change together or not at all.
TUpdatePktNaKarcieError TdmVxlPkt::UpdatePktNaKarcie(const QString &NumerKarty, qint32 KontrahID, qint32 IleDodacPKT,
                                                     qint32 aNaglTrID)
{
    ZapiszLogVxlPktV1(QStringLiteral("Zapis pkt dla [%1] pkt:%2").arg(UkryjNrKarty(NumerKarty)).arg(IleDodacPKT));
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        const TUpdatePktNaKarcieError wynik = aktualizujKarte(NumerKarty, KontrahID, IleDodacPKT, aNaglTrID);
        if (wynik == upnkeOK)
            tx.commitOrThrow();
        return wynik;
    } catch (const db::DbException &e) {
        ZapiszLogVxlPktV1(QStringLiteral("  Except %1 Errorcode:%2").arg(e.error().message, e.error().sqlState));
        // SQLSTATE 23505 is a unique violation, reported apart from other failures. It can come
        // from the insert of a new account; errors of the locked update are handled inside
        // aktualizujKarte and end as upnkeError.
        return e.error().sqlState == QLatin1String("23505") ? upnkeIndexExist : upnkeError;
    }
}

// Opens no transaction of its own: the caller must have one running and commit it only on upnkeOK.
// This lets AnulujDokWydania put the returned points and the cancelled mark into a single commit.
// The points may be negative, which lowers the balance.
TUpdatePktNaKarcieError TdmVxlPkt::aktualizujKarte(const QString &NumerKarty, qint32 KontrahID, qint32 IleDodacPKT,
                                                   qint32 aNaglTrID)
{
    if (NumerKarty.isEmpty() || KontrahID <= 0)
        return upnkeError;
    TUpdatePktNaKarcieError wynik = upnkeError;
    db::SqlQuery s(m_db, QStringLiteral("select vxlpktkartaid from vxlpktkarta where kontrahid = :c and nrkarty = :k"
                                        " order by vxlpktkartaid limit 1"));
    s.bind(QStringLiteral(":c"), KontrahID).bind(QStringLiteral(":k"), NumerKarty).run();
    if (s.next()) {
        const qint32 id = qint32(s.integer(QStringLiteral("vxlpktkartaid")));
        for (int proba = 1; proba <= 5 && wynik != upnkeOK; ++proba) {
            try {
                // After an error PostgreSQL refuses further statements in the transaction until a
                // rollback. The savepoint limits that rollback to this attempt, so the next one
                // can run and the caller's earlier changes survive.
                db::withSavepoint(m_db, [&] {
                    // With nowait a locked row fails at once instead of blocking, which leaves the
                    // length and number of waits to this loop.
                    db::SqlQuery l(m_db, QStringLiteral("select 1 from vxlpktkarta where vxlpktkartaid = :id"
                                                        " for update nowait"));
                    l.bind(QStringLiteral(":id"), id).run();
                    // The addition is done by the database on the current value, with null taken
                    // as 0, so no balance read earlier can overwrite a newer one.
                    db::SqlQuery u(m_db, QStringLiteral("update vxlpktkarta set punkty = coalesce(punkty, 0) + :p"
                                                        " where vxlpktkartaid = :id"));
                    u.bind(QStringLiteral(":p"), Currency::fromInt(IleDodacPKT)).bind(QStringLiteral(":id"), id).run();
                });
                ZapiszLogVxlPktV1(QStringLiteral("Zapis OK"));
                wynik = upnkeOK;
            } catch (const db::DbException &e) {
                ZapiszLogVxlPktV1(QStringLiteral("  Except Edit %1 Errorcode:%2")
                                      .arg(e.error().message, e.error().sqlState));
                // Any other error ends the loop with wynik still upnkeError. A busy row is tried
                // five times, one second apart.
                if (!zajety(e))
                    break;
                czekaj(1000);
            }
        }
    } else {
        db::TRecVxlPktKarta k;
        k.KONTRAHID = KontrahID;
        k.NRKARTY = NumerKarty.trimmed();
        k.PUNKTY = Currency::fromInt(IleDodacPKT);
        db::SqlQuery ins(m_db, db::VxlPktKartaDesc().insertOnlyStatement(QStringLiteral("vxlpktkarta")));
        db::VxlPktKartaDesc().bindRow(ins, k);
        // A refused account is no success: its error says which.
        if (!db::execTolerated(m_db, ins))
            throw db::DbException(ins.error());
        wynik = upnkeOK;
    }
    // The sale header takes the points only while its own value is null or 0, so a later call for
    // the same sale adds to the card but leaves the header as it was. An aNaglTrID of 0 skips this
    // step.
    if (wynik == upnkeOK && aNaglTrID > 0) {
        db::SqlQuery t(m_db, QStringLiteral("update nagltr set vxlpunkty = :p where nagltrid = :id"
                                            " and coalesce(vxlpunkty, 0) = 0"));
        t.bind(QStringLiteral(":p"), IleDodacPKT).bind(QStringLiteral(":id"), aNaglTrID).run();
    }
    return wynik;
}

// Succeeds also when no such card exists, since only a failed statement gives false.
bool TdmVxlPkt::KasujKarte(const QString &NumerKarty, qint32 KontrahID)
{
    ZapiszLogVxlPktV1(QStringLiteral("Kasuj karte [%1]").arg(UkryjNrKarty(NumerKarty)));
    db::SqlQuery d(m_db, QStringLiteral("delete from vxlpktkarta where kontrahid = :c and nrkarty = :k"));
    d.bind(QStringLiteral(":c"), KontrahID).bind(QStringLiteral(":k"), NumerKarty);
    if (!d.exec()) {
        ZapiszLogVxlPktV1(QStringLiteral("  Except [%1] %2").arg(UkryjNrKarty(NumerKarty), d.error().message));
        return false;
    }
    return true;
}

// Inserts the issue record and takes Punkty times Ilosc off the card in one transaction. Each
// attempt starts from the beginning with a new transaction, so no savepoint is needed here.
qint32 TdmVxlPkt::ZapiszDokWydania(qint32 KontrahentID, const QString &Odbierajacy, const QString &NrKarty,
                                   qint32 NagrodaID, const QString &NazwaNagrody, qint32 Ilosc, qint32 Punkty)
{
    ZapiszLogVxlPktV1(QStringLiteral("Zapisz dok. wydania nagrody [%1] - %2 Odb:%3 KID:%4 ilosc:%5 pkt:%6")
                          .arg(UkryjNrKarty(NrKarty), NazwaNagrody, Odbierajacy)
                          .arg(KontrahentID)
                          .arg(Ilosc)
                          .arg(Punkty));
    for (int proba = 1; proba <= 6; ++proba) {
        try {
            db::SqlQuery s(m_db, QStringLiteral("select vxlpktkartaid from vxlpktkarta where kontrahid = :c"
                                                " and nrkarty = :k order by vxlpktkartaid limit 1"));
            s.bind(QStringLiteral(":c"), KontrahentID).bind(QStringLiteral(":k"), NrKarty).run();
            if (!s.next()) {
                ZapiszLogVxlPktV1(QStringLiteral("Nie można wystawić dokumentu. Nie znaleziono karty odbiorcy"));
                uwaga(QStringLiteral("Nie można wystawić dokumentu. Nie znaleziono karty odbiorcy."));
                return 0;
            }
            const qint32 kartaID = qint32(s.integer(QStringLiteral("vxlpktkartaid")));
            db::Transaction tx = db::Transaction::begin(m_db);
            // The card is locked before the document number is requested, so an attempt that meets
            // a busy card ends before reaching the generator.
            db::SqlQuery l(m_db, QStringLiteral("select 1 from vxlpktkarta where vxlpktkartaid = :id for update nowait"));
            l.bind(QStringLiteral(":id"), kartaID).run();
            QString nr;
            auto gen = db::TDokNrGen::CreateSession(m_db, m_clock);
            gen->GetDokNrOK(36, 0, nr);
            db::TRecVxlPktWydanie w;
            w.NRDOK = nr;
            w.DATAWYD = (m_clock ? *m_clock : systemClock()).now();
            w.KONTRAHID = KontrahentID;
            w.NRKARTY = NrKarty;
            w.UZYTKOWNIKID = UzytkownikDesc().ID;
            w.NAGRODAID = NagrodaID;
            w.NAZWANAGRODY = NazwaNagrody;
            w.ODBIORCADOK = Odbierajacy;
            w.ILOSC = Ilosc;
            w.PUNKTY = Punkty;
            db::SqlQuery ins(m_db, db::VxlPktWydanieDesc().insertStatement(QStringLiteral("vxlpktwydanie")));
            db::VxlPktWydanieDesc().bindRow(ins, w);
            ins.run();
            // Reading the returned row back into the record supplies the key that the database
            // assigned, which is the method's result.
            if (ins.next())
                db::VxlPktWydanieDesc().readRow(ins, w);
            db::SqlQuery u(m_db, QStringLiteral("update vxlpktkarta set punkty = coalesce(punkty, 0) - :p"
                                                " where vxlpktkartaid = :id returning punkty"));
            // The product is formed in 64 bits, so a large count times a large price does not
            // overflow before it becomes a currency.
            u.bind(QStringLiteral(":p"), Currency::fromInt(qint64(Punkty) * Ilosc)).bind(QStringLiteral(":id"), kartaID);
            u.run();
            // The balance is checked after the subtraction, on the value the update returned under
            // the lock. With 100 points on the card, 3 awards of 40 give -20 and are refused,
            // while a balance of exactly 0 is accepted.
            if (u.next() && u.currency(QStringLiteral("punkty")) < Currency()) {
                ZapiszLogVxlPktV1(QStringLiteral("  Ilość pkt. na karcie < 0 ; Anuluje zapis dok."));
                // The rollback removes the issue record as well as the subtraction. It comes
                // before the message so that the card is not kept locked while the user reads it.
                tx.rollback();
                uwaga(QStringLiteral("Nie można wystawić dokumentu. Zbyt mała ilość punktów."));
                return 0;
            }
            tx.commitOrThrow();
            ZapiszLogVxlPktV1(QStringLiteral("Zapisz OK"));
            return w.VXLPKTWYDANIEID;
        } catch (const db::DbException &e) {
            // A busy card is retried after a second, up to the sixth attempt; then it is reported
            // to the user like any other error.
            if (zajety(e) && proba < 6) {
                czekaj(1000);
                continue;
            }
            const QString tekst = QStringLiteral("Wystąpił problem z zapisem dokumentu ! \r\n Opis : %1 Nr %2")
                                      .arg(e.error().message, e.error().sqlState);
            ZapiszLogVxlPktV1(tekst);
            uwaga(tekst);
            return 0;
        } catch (const std::exception &e) {
            const QString tekst =
                QStringLiteral("Wystąpił problem z zapisem dokumentu ! \r\n Opis : %1").arg(QString::fromUtf8(e.what()));
            ZapiszLogVxlPktV1(tekst);
            uwaga(tekst);
            return 0;
        }
    }
    return 0;
}

// Marks the issue record as cancelled and returns its points to the card. False means the record
// was not found, was already cancelled, or the points could not be returned.
bool TdmVxlPkt::AnulujDokWydania(qint32 VxlPktWydanieID)
{
    ZapiszLogVxlPktV1(QStringLiteral("Anuluj dok. wydania nagrody"));
    try {
        db::Transaction tx = db::Transaction::begin(m_db);
        // The row lock makes a second cancellation of the same document wait for the first, then
        // find the mark set and stop, so the points are returned once.
        db::SqlQuery s(m_db, QStringLiteral("select %1 from vxlpktwydanie where vxlpktwydanieid = :id for update")
                                 .arg(db::VxlPktWydanieDesc().selectList()));
        s.bind(QStringLiteral(":id"), VxlPktWydanieID).run();
        if (!s.next())
            return false;
        db::TRecVxlPktWydanie w;
        db::VxlPktWydanieDesc().readRow(s, w);
        ZapiszLogVxlPktV1(QStringLiteral("  Nr. %1").arg(w.NRDOK));
        // Bit 0 of STANDOKWYD is the cancelled mark. It is set with a bitwise or, so the other
        // bits keep their values.
        if (w.STANDOKWYD & 1)
            return false;
        db::SqlQuery u(m_db, QStringLiteral("update vxlpktwydanie set standokwyd = standokwyd | 1"
                                            " where vxlpktwydanieid = :id"));
        u.bind(QStringLiteral(":id"), VxlPktWydanieID).run();
        // The points go back to the card and customer stored in the record: 3 awards of 40 return
        // 120. If that account has been deleted meanwhile, aktualizujKarte creates it again with
        // these points.
        if (aktualizujKarte(w.NRKARTY, w.KONTRAHID, w.ILOSC * w.PUNKTY, 0) != upnkeOK)
            return false;
        tx.commitOrThrow();
        ZapiszLogVxlPktV1(QStringLiteral("  Anulowano"));
        return true;
    } catch (const db::DbException &e) {
        ZapiszLogVxlPktV1(QStringLiteral("  Except %1").arg(e.error().message));
        return false;
    }
}

QList<TRegulaWidok> TdmVxlPkt::RegulyWidok(qint32 TableID)
{
    // The name comes from a subquery on the table that recid refers to for this TableID. Only
    // these fixed texts enter the statement; TableID itself is bound.
    QString nazwa;
    if (TableID == 2)
        nazwa = QStringLiteral("(select t.nazwa from poztow t where t.id = v.recid)");
    else if (TableID == 3)
        nazwa = QStringLiteral("(select g.nazwa from grupypoztow g where g.id = v.recid)");
    else
        nazwa = QStringLiteral("''");
    // Sorting goes by column position, so the number depends on how many columns the select list
    // yields before the name. A change to that list must be matched here.
    db::SqlQuery q(m_db, QStringLiteral("select %1, %2 as nazwa from vxlpkt v where v.tableid = :t order by 10")
                             .arg(db::VxlPktDesc().selectList(), nazwa));
    q.bind(QStringLiteral(":t"), TableID).run();
    QList<TRegulaWidok> lista;
    while (q.next()) {
        TRegulaWidok w;
        db::VxlPktDesc().readRow(q, w.Regula);
        const db::TRecVxlPkt &r = w.Regula;
        // Goods kinds take their name from code, not from the query.
        w.Nazwa = TableID == 102 ? sales::NazwaTypuTowaru(quint16(r.RECID)) : q.text(QStringLiteral("nazwa"));
        w.Aktywna = r.VXLPKTAKT == 1 ? QStringLiteral("*") : QStringLiteral(" ");
        const auto data = [](const QDateTime &d) {
            return ustawiona(d) ? d.date().toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("-");
        };
        w.DataOd = data(r.DATAOD);
        w.DataDo = data(r.DATADO);
        if (r.TYPPKT == 1)
            w.Punkty = QStringLiteral("1 pkt za ") + kwota(r.PUNKTY) + QStringLiteral(" zł");
        else if (r.TYPPKT == 2)
            w.Punkty = QStringLiteral("1 pkt za ") + kwota(r.PUNKTY) + QStringLiteral(" jm");
        else
            w.Punkty = QString::number(r.PUNKTY.raw() / Currency::kScale) + QStringLiteral(" pkt");
        // Switched off wins over any dates. A rule with just one date set shows "-" here, although
        // FindPkt applies it without a date limit.
        if (r.VXLPKTAKT == 0)
            w.Naliczanie = QStringLiteral("Wyłączone");
        else if (!ustawiona(r.DATAOD) && !ustawiona(r.DATADO))
            w.Naliczanie = QStringLiteral("Bezterminowo");
        else if (ustawiona(r.DATAOD) && ustawiona(r.DATADO))
            w.Naliczanie = w.DataOd + QStringLiteral(" ") + w.DataDo;
        else
            w.Naliczanie = QStringLiteral("-");
        lista << w;
    }
    return lista;
}

} // namespace vask::loyalty
