/*
 * Keeps the fleet accounts of customers: credit, used sum, on/off switch, posting history, card
 * authorisations and station orders, all through SQL on one session held in m_db. Money available
 * is credit minus used minus the sums blocked by open authorisations, and a change of credit goes
 * through FlotaKonto, which also writes the history row. A card check runs in two steps:
 * OdczytajKontrahenta finds the customer and stores the key, then SrodkiNaKacie reads the money
 * for that key. The list methods build a select, add the caller's condition and copy the rows into
 * structures. TdmFlotaCentrala posts the same way on the head office's database, matching the
 * customer by NIP.
 */
#include "headoffice/dmvxlflota.h"

#include "core/log/debugut.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "devices/cards/flotaklient.h"

#include <stdexcept>

namespace vask::headoffice {

// The sign for a posting in flota_konto_hist, using the codes FlotaKonto is given: 0 adds to the
// credit, 1 takes from it. The operacja column of flota_operacje is a different set of codes and
// is described by devices::OpisOperacjiFloty.
QString OpisOperacjiKonta(int operacja)
{
    switch (operacja) {
    case 0: return QStringLiteral("+");
    case 1: return QStringLiteral("-");
    default: return QStringLiteral("?");
    }
}

QString OpisKPStacja(int kp)
{
    return kp == 1 ? QStringLiteral("KP") : QString();
}

QString OpisLimitDown(int limitDown)
{
    return limitDown == 1 ? QStringLiteral("X") : QString();
}

// Any value above zero counts as on, the same test as in GetKontrahKonto and GetFlotaKontoON.
QString OpisKontaON(int flotaOn)
{
    return flotaOn > 0 ? QStringLiteral("TAK") : QStringLiteral("nie");
}

// Station -1 stands for the head office and gets a fixed name whatever the join returned; other
// stations keep the name they came with, even when it is empty.
QString NazwaStacjiFloty(qint32 stacjaId, const QString &nazwa)
{
    return stacjaId == -1 ? QStringLiteral("Centrala") : nazwa;
}

namespace {

// The list's fixed parts and the caller's condition, its values bound.
void dopiszWarunek(QString &sql, QVariantMap &wartosci, const TWarunekListy &w)
{
    // A blank condition leaves the statement as it was and its values are dropped too, so no value
    // is bound for a name that the statement does not contain.
    if (w.sql.trimmed().isEmpty())
        return;
    // The text is joined on as it stands, so it has to begin with its own "and": every list
    // statement already ends in a complete where clause. Only the values travel as bound
    // parameters.
    sql += QLatin1Char(' ') + w.sql;
    // Inserting into the map replaces an equal key, so a caller's value named :DataOD or
    // :KontrahID would take the place of the list's own.
    for (auto it = w.wartosci.cbegin(); it != w.wartosci.cend(); ++it)
        wartosci.insert(it.key(), it.value());
}

void otworz(db::SqlQuery &q, const QVariantMap &wartosci)
{
    for (auto it = wartosci.cbegin(); it != wartosci.cend(); ++it)
        q.bind(it.key(), it.value());
    q.run();
}

// A customer's NIP as the head office compares it: country letters, blanks
// and punctuation out, then upper case.
const char *const kNipNorm = "upper(translate(coalesce(%1, ''), 'PL -.,\"', ''))";

} // namespace

// An invalid session falls back to the main module's one, and to an empty connection when there is
// no main module either. Code that means another database must therefore pass a session that is
// already valid.
TdmVxlFlota::TdmVxlFlota(QSqlDatabase session)
    : m_db(session.isValid() ? session : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase()))
{
}

// An invalid session is ignored and the present one stays in use.
void TdmVxlFlota::SetSession(const QSqlDatabase &session)
{
    if (session.isValid())
        m_db = session;
}

// Sums the authorised amounts of the customer's operations in states 1 and 8, which are the ones
// that still hold money back. The aggregate returns a row even with no match, and coalesce turns
// its null into zero.
Currency TdmVxlFlota::Zablokowane(qint32 KontrahID)
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(sum(kwotaautoryz), 0) zablokowane from flota_operacje "
                                        "where kontrahentid = :k and operacja in (1, 8)"));
    q.bind(QStringLiteral(":k"), KontrahID).run();
    return q.next() ? q.currency(QStringLiteral("zablokowane")) : Currency();
}

// Changes the credit and records the posting as one unit. Kwota is passed as a positive amount and
// Operacja gives the direction: 0 adds, any other code subtracts. With 50 and code 1 the credit
// falls by 50, while the history row keeps 50 and code 1.
bool TdmVxlFlota::FlotaKonto(qint32 KontrahID, Currency Kwota, const QString &Opis, int Operacja)
{
    // A transaction is opened only when the session has none. Inside a caller's transaction both
    // writes join it and the caller decides about the commit, so tx stays empty and the commit
    // below is skipped.
    std::optional<db::Transaction> tx;
    if (!db::inTransaction(m_db))
        tx.emplace(db::Transaction::begin(m_db));
    // The sum is computed in the database from the current value, not from one read earlier, so a
    // posting made in between by another session is not overwritten. A null credit counts as zero.
    db::SqlQuery u(m_db, QStringLiteral("update flota_konto set flota_kredyt = coalesce(flota_kredyt, 0) + :kw "
                                        "where kontrahentid = :k"));
    u.bind(QStringLiteral(":kw"), Operacja == 0 ? Kwota : -Kwota).bind(QStringLiteral(":k"), KontrahID).run();
    db::SqlQuery h(m_db, QStringLiteral("insert into flota_konto_hist (id, dataop, kontrahentid, operacja, opis, "
                                        "uzytkownikid, kwota) values (0, localtimestamp, :k, :op, :o, :u, :kw)"));
    h.bind(QStringLiteral(":k"), KontrahID).bind(QStringLiteral(":op"), Operacja).bind(QStringLiteral(":o"), Opis)
        .bind(QStringLiteral(":u"), UzytkownikDesc().ID).bind(QStringLiteral(":kw"), Kwota).run();
    if (tx)
        tx->commitOrThrow();
    return true;
}

// Moves the credit so that the available money becomes cel. The used and blocked sums are left
// alone; only the difference is posted. Returns false, with nothing written, when the customer has
// no account row.
bool TdmVxlFlota::UstawKredyt(qint32 KontrahID, Currency cel, const QString &powod)
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(flota_kredyt, 0) kredyt, coalesce(flota_wykorzystany, 0) "
                                        "wykorzystany from flota_konto where kontrahentid = :k"));
    q.bind(QStringLiteral(":k"), KontrahID).run();
    if (!q.next())
        return false;
    // With credit 1000, used 300 and blocked 200 the available money is 500. A target of 400 then
    // posts 100 with code 1, the credit becomes 900 and 900 - 300 - 200 gives 400. A target of 650
    // posts 150 with code 0.
    const Currency dostepne = q.currency(QStringLiteral("kredyt")) - q.currency(QStringLiteral("wykorzystany"))
                              - Zablokowane(KontrahID);
    // An unchanged amount returns success without a zero posting in the history.
    if (cel == dostepne)
        return true;
    // The amount as the system's settings write it: a decimal comma.
    const QString opis =
        (powod + QStringLiteral(" Korekta:") + cel.toDecimalString(2).replace(QLatin1Char('.'), QLatin1Char(',')))
            .trimmed();
    if (cel < dostepne)
        return FlotaKonto(KontrahID, dostepne - cel, opis, 1);
    return FlotaKonto(KontrahID, cel - dostepne, opis, 0);
}

// Reads the account and creates an empty, switched-off one when the customer has none, so a later
// update finds a row to change. The three results are set on either path.
bool TdmVxlFlota::GetKontrahKonto(qint32 KontrahID, Currency &Kredyt, Currency &Wykorzystany, bool &Wlaczona)
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(flota_kredyt, 0) kredyt, coalesce(flota_wykorzystany, 0) "
                                        "wykorzystany, coalesce(flota_on, 0) flota_on from flota_konto "
                                        "where kontrahentid = :k"));
    q.bind(QStringLiteral(":k"), KontrahID).run();
    if (q.next()) {
        Kredyt = q.currency(QStringLiteral("kredyt"));
        Wykorzystany = q.currency(QStringLiteral("wykorzystany"));
        Wlaczona = q.integer(QStringLiteral("flota_on")) > 0;
        return true;
    }
    // The results are zeroed before the insert, so they hold even if it fails. The insert uses
    // exec, which reports failure by its result and lets it be logged here.
    Kredyt = Wykorzystany = Currency();
    Wlaczona = false;
    db::SqlQuery i(m_db, QStringLiteral("insert into flota_konto (kontrahentid, flota_kredyt, flota_wykorzystany, "
                                        "flota_on) values (:k, 0, 0, 0)"));
    i.bind(QStringLiteral(":k"), KontrahID);
    // A missing account is not the caller's failure: the zeros stand.
    if (!i.exec())
        AppendLogLine(QStringLiteral("GetKontrahKonto: ") + i.error().message, QStringLiteral("vask_err.log"));
    return true;
}

// A missing account reads as off, and unlike GetKontrahKonto nothing is created.
bool TdmVxlFlota::GetFlotaKontoON(qint32 KontrahID)
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(flota_on, 0) flota_on from flota_konto where kontrahentid = :k"));
    q.bind(QStringLiteral(":k"), KontrahID).run();
    return q.next() && q.integer(QStringLiteral("flota_on")) > 0;
}

// Changes an existing account only. The result is true even when no row matched, so it does not
// prove that the account exists.
bool TdmVxlFlota::FlotaKontoONOFF(qint32 KontrahID, bool wlacz)
{
    db::SqlQuery u(m_db, QStringLiteral("update flota_konto set flota_on = :on where kontrahentid = :k"));
    u.bind(QStringLiteral(":on"), wlacz ? 1 : 0).bind(QStringLiteral(":k"), KontrahID).run();
    return true;
}

// Resolves a card to its owner and tells whether the customer may authorise. NrKarty may come back
// changed to its longer form. The description is set once an active customer with an account is
// found, for a refusal as well; on the earlier false returns it keeps the caller's text.
bool TdmVxlFlota::OdczytajKontrahenta(QString &NrKarty, QString &InfoOWlascicieluKarty)
{
    // Cleared first, so a failed lookup cannot leave the previous card's customer for
    // SrodkiNaKacie.
    m_kontrahentID = 0;
    // Looks for an active code equal to either of the two stored forms. If several rows match, the
    // lowest kodkreskowyid wins, which keeps the choice repeatable.
    const auto karta = [this](const QString &nr) {
        db::SqlQuery q(m_db, QStringLiteral("select tableid, recid from kodkreskowyakt where aktywny = 1 "
                                            "and (kod = :k or kod_emb = :k) order by kodkreskowyid limit 1"));
        q.bind(QStringLiteral(":k"), nr).run();
        std::optional<std::pair<qint64, qint64>> wynik;
        if (q.next())
            wynik.emplace(q.integer(QStringLiteral("tableid")), q.integer(QStringLiteral("recid")));
        return wynik;
    };
    auto kod = karta(NrKarty);
    if (!kod) {
        // The number as read has priority. The completed form is tried only when it differs, and
        // replaces the caller's number only when it was found.
        const QString dluzszy = devices::UzupelnijNrKarty(NrKarty);
        if (dluzszy != NrKarty) {
            kod = karta(dluzszy);
            if (kod)
                NrKarty = dluzszy;
        }
    }
    // A code row points at a table and a record in it: 80 leads to a driver and 81 to a vehicle in
    // the selects below. Codes of other tables are not fleet cards.
    if (!kod || (kod->first != 80 && kod->first != 81))
        return false;
    const bool kierowca = kod->first == 80;
    // Both selects return the same two column names, so the code after them need not know which
    // one ran. An inactive driver or vehicle ends the lookup.
    db::SqlQuery w(m_db, kierowca ? QStringLiteral("select kontrahentid, coalesce(nazwisko, '') || ' ' || "
                                                   "coalesce(imie, '') opis from kierowcaakt where kierowcaid = :r "
                                                   "and aktywny = 1")
                                  : QStringLiteral("select kontrahentid, coalesce(nrrej, '') opis from autoakt "
                                                   "where autoid = :r and aktywny = 1"));
    w.bind(QStringLiteral(":r"), kod->second).run();
    if (!w.next())
        return false;
    const qint32 wlasciciel = qint32(w.integer(QStringLiteral("kontrahentid")));
    const QString opis = w.text(QStringLiteral("opis"));
    // The inner join makes a fleet account a condition: an active customer without one is treated
    // as not found.
    db::SqlQuery k(m_db, QStringLiteral("select coalesce(k.typodbiorcy, 0) typodbiorcy, coalesce(k.opcje, 0) opcje "
                                        "from kontrahentakt k join flota_konto f on f.kontrahentid = k.kontrahentid "
                                        "where k.kontrahentid = :k and k.aktywny = 1"));
    k.bind(QStringLiteral(":k"), wlasciciel).run();
    if (!k.next())
        return false;
    // Stored before the two refusals below, so after a refused card the customer's money can still
    // be read.
    m_kontrahentID = wlasciciel;
    if (k.integer(QStringLiteral("typodbiorcy")) == 1) {
        InfoOWlascicieluKarty = QStringLiteral("Kontrahent indywidualny");
        return false;
    }
    // Tests one bit of opcje: 65 (64 + 1) passes, 63 does not.
    if ((k.integer(QStringLiteral("opcje")) & 64) == 0) {
        InfoOWlascicieluKarty = QStringLiteral("Autoryzacja dla tego kontrahenta jest wyłączona !");
        return false;
    }
    InfoOWlascicieluKarty = (kierowca ? QStringLiteral("Kierowca : ") : QStringLiteral("Pojazd : ")) + opis;
    return true;
}

// Works on the customer stored by OdczytajKontrahenta, which has to run first. The blocked sums
// are read by a second query, so the result is what a new authorisation could still use.
Currency TdmVxlFlota::SrodkiNaKacie()
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(flota_kredyt, 0) kredyt, coalesce(flota_wykorzystany, 0) "
                                        "wykorzystany, coalesce(flota_on, 0) flota_on from flota_konto "
                                        "where kontrahentid = :k"));
    q.bind(QStringLiteral(":k"), m_kontrahentID).run();
    // -1 is the mark for no customer, no account or an account not switched on, as opposed to
    // zero, which is an account with no money left. Here flota_on must be exactly 1.
    if (m_kontrahentID == 0 || !q.next() || q.integer(QStringLiteral("flota_on")) != 1)
        return Currency::fromInt(-1);
    return q.currency(QStringLiteral("kredyt")) - q.currency(QStringLiteral("wykorzystany"))
           - Zablokowane(m_kontrahentID);
}

// Only an operation still in state 1 is moved to 32. As Zablokowane does not count 32, the amount
// becomes available again without touching the credit. The result is true also when the operation
// was in another state and nothing changed.
bool TdmVxlFlota::AnulujAwaryjnieWstepnaAutoryz(qint32 FlotaOperacjeID)
{
    db::SqlQuery u(m_db, QStringLiteral("update flota_operacje set operacja = 32 where id = :id and operacja = 1"));
    u.bind(QStringLiteral(":id"), FlotaOperacjeID).run();
    return true;
}

// Any value other than 1 is stored as 0, so the column stays a plain flag for the TylkoKP filter
// of Historia. UstawZmnLimit, in contrast, stores its number as given.
bool TdmVxlFlota::UstawKPStacja(qint32 ID, int KPStacja)
{
    db::SqlQuery u(m_db, QStringLiteral("update flota_konto_hist set kpstacja = :v where id = :id"));
    u.bind(QStringLiteral(":v"), KPStacja == 1 ? 1 : 0).bind(QStringLiteral(":id"), ID).run();
    return true;
}

bool TdmVxlFlota::UstawPozDok(qint32 ID, qint32 PozDokID, int PozDokTyp)
{
    db::SqlQuery u(m_db, QStringLiteral("update flota_konto_hist set centralapozdokid = :p, centralapozdoktyp = :t "
                                        "where id = :id"));
    u.bind(QStringLiteral(":p"), PozDokID).bind(QStringLiteral(":t"), PozDokTyp).bind(QStringLiteral(":id"), ID).run();
    return true;
}

bool TdmVxlFlota::UstawZmnLimit(qint32 ID, int LimitDown)
{
    db::SqlQuery u(m_db, QStringLiteral("update flota_konto_hist set limitdown = :v where id = :id"));
    u.bind(QStringLiteral(":v"), LimitDown).bind(QStringLiteral(":id"), ID).run();
    return true;
}

// Postings from DataOD on, that moment included, newest first. Without KontrahID the list covers
// all customers.
std::vector<THistoriaKonta> TdmVxlFlota::Historia(const QDateTime &DataOD, std::optional<qint32> KontrahID,
                                                  bool TylkoKP, const TWarunekListy &WhereLike)
{
    // The joins are left joins, so a posting stays on the list when its user, customer or document
    // is not found; only the joined texts are then empty. A caller's condition may use the aliases
    // h, u, k and d.
    QString sql = QStringLiteral(
        "select h.id, h.dataop, h.kontrahentid, h.kwota, h.operacja, h.opis, coalesce(h.kpstacja, 0) kpstacja, "
        "coalesce(h.centralapozdokid, 0) centralapozdokid, coalesce(h.centralapozdoktyp, 0) centralapozdoktyp, "
        "coalesce(h.limitdown, 0) limitdown, coalesce(u.nazwisko, '') || ' ' || coalesce(u.imie, '') wykonal, "
        "k.nip, k.nazwaskr, d.nrdok from flota_konto_hist h "
        "left join uzytkownik u on u.id = h.uzytkownikid "
        "left join kontrahentakt k on k.kontrahentid = h.kontrahentid "
        "left join nagldokrozch d on d.nagldokrozchid = h.centralapozdokid "
        "where h.dataop >= :DataOD");
    QVariantMap w{{QStringLiteral(":DataOD"), DataOD}};
    if (KontrahID) {
        sql += QStringLiteral(" and h.kontrahentid = :KontrahID");
        w.insert(QStringLiteral(":KontrahID"), *KontrahID);
    }
    // In a where clause this name means the table's column, not the coalesced alias of the select
    // list, so rows with null are left out as well. It has no prefix, so it must stay unique among
    // the joined tables.
    if (TylkoKP)
        sql += QStringLiteral(" and KPStacja = 1");
    // The condition has to go in before the ordering is appended, since nothing may be added to
    // the where clause after order by.
    dopiszWarunek(sql, w, WhereLike);
    // The key breaks ties between rows of the same time, so the order does not change from one
    // reading to the next.
    sql += QStringLiteral(" order by h.dataop desc, h.id desc");
    db::SqlQuery q(m_db, sql);
    otworz(q, w);
    std::vector<THistoriaKonta> wiersze;
    while (q.next()) {
        THistoriaKonta r;
        r.ID = qint32(q.integer(QStringLiteral("id")));
        r.DataOp = q.dateTime(QStringLiteral("dataop"));
        r.KontrahentID = qint32(q.integer(QStringLiteral("kontrahentid")));
        r.Kwota = q.currency(QStringLiteral("kwota"));
        r.Operacja = int(q.integer(QStringLiteral("operacja")));
        r.Opis = q.text(QStringLiteral("opis"));
        r.KPStacja = int(q.integer(QStringLiteral("kpstacja")));
        r.CentralaPozDokID = qint32(q.integer(QStringLiteral("centralapozdokid")));
        r.CentralaPozDokTyp = int(q.integer(QStringLiteral("centralapozdoktyp")));
        r.LimitDown = int(q.integer(QStringLiteral("limitdown")));
        r.Wykonal = q.text(QStringLiteral("wykonal"));
        r.NIP = q.text(QStringLiteral("nip"));
        r.NazwaSkr = q.text(QStringLiteral("nazwaskr"));
        r.NrDok = q.text(QStringLiteral("nrdok"));
        wiersze.push_back(r);
    }
    return wiersze;
}

// Built like Historia, over flota_operacje: the date limit, an optional customer, then the
// caller's condition with the aliases o, s and k. The station name and the operation's description
// are worked out per row, not in SQL.
std::vector<TAutoryzacjaFloty> TdmVxlFlota::Autoryzacje(const QDateTime &DataOD, std::optional<qint32> KontrahID,
                                                        const TWarunekListy &WhereLike)
{
    QString sql = QStringLiteral(
        "select o.id, o.dataop, o.kontrahentid, o.nrkarty, o.stacjaid, o.kwotaautoryz, o.kwotatrans, o.operacja, "
        "coalesce(o.zamknieta, 0) zamknieta, coalesce(o.typdok, 0) typdok, o.nrdok, o.nrautoryz, o.nrrej, "
        "s.nazwa stacja, k.nip, k.nazwaskr from flota_operacje o "
        "left join stacja s on s.stacjaid = o.stacjaid "
        "left join kontrahentakt k on k.kontrahentid = o.kontrahentid "
        "where o.dataop >= :DataOD");
    QVariantMap w{{QStringLiteral(":DataOD"), DataOD}};
    if (KontrahID) {
        sql += QStringLiteral(" and o.kontrahentid = :KontrahID");
        w.insert(QStringLiteral(":KontrahID"), *KontrahID);
    }
    dopiszWarunek(sql, w, WhereLike);
    sql += QStringLiteral(" order by o.dataop desc, o.id desc");
    db::SqlQuery q(m_db, sql);
    otworz(q, w);
    std::vector<TAutoryzacjaFloty> wiersze;
    while (q.next()) {
        TAutoryzacjaFloty r;
        r.ID = qint32(q.integer(QStringLiteral("id")));
        r.DataOp = q.dateTime(QStringLiteral("dataop"));
        r.KontrahentID = qint32(q.integer(QStringLiteral("kontrahentid")));
        r.NrKarty = q.text(QStringLiteral("nrkarty"));
        r.StacjaID = qint32(q.integer(QStringLiteral("stacjaid")));
        r.KwotaAutoryz = q.currency(QStringLiteral("kwotaautoryz"));
        r.KwotaTrans = q.currency(QStringLiteral("kwotatrans"));
        r.Operacja = int(q.integer(QStringLiteral("operacja")));
        r.Zamknieta = int(q.integer(QStringLiteral("zamknieta")));
        r.TypDok = int(q.integer(QStringLiteral("typdok")));
        r.NrDok = q.text(QStringLiteral("nrdok"));
        r.NrAutoryz = q.text(QStringLiteral("nrautoryz"));
        r.NrRej = q.text(QStringLiteral("nrrej"));
        r.Stacja = NazwaStacjiFloty(r.StacjaID, q.text(QStringLiteral("stacja")));
        r.NIP = q.text(QStringLiteral("nip"));
        r.NazwaSkr = q.text(QStringLiteral("nazwaskr"));
        r.OperacjaTekst = devices::OpisOperacjiFloty(r.Operacja);
        wiersze.push_back(r);
    }
    return wiersze;
}

// Orders have no customer filter of their own. The customer is reached through the linked
// operation, so an order without one shows no NIP, name, authorisation or document number. To
// narrow the list to a customer, the caller's condition has to use o or k.
std::vector<TRozkazFloty> TdmVxlFlota::Rozkazy(const QDateTime &DataOD, const TWarunekListy &WhereLike)
{
    QString sql = QStringLiteral(
        "select r.id, r.dataop, r.nrkarty, r.kwota, r.operacja, r.rezultat, r.stacjaid, "
        "coalesce(r.flota_operacje_id, 0) flota_operacje_id, coalesce(r.stanowiskoid, 0) stanowiskoid, "
        "coalesce(r.zakonczony, 0) zakonczony, o.nrautoryz, o.nrdok, k.nip, k.nazwaskr, s.nazwa stacja "
        "from flota_rozkazy r "
        "left join flota_operacje o on o.id = r.flota_operacje_id "
        "left join kontrahentakt k on k.kontrahentid = o.kontrahentid "
        "left join stacja s on s.stacjaid = r.stacjaid "
        "where r.dataop >= :DataOD");
    QVariantMap w{{QStringLiteral(":DataOD"), DataOD}};
    dopiszWarunek(sql, w, WhereLike);
    sql += QStringLiteral(" order by r.dataop desc, r.id desc");
    db::SqlQuery q(m_db, sql);
    otworz(q, w);
    std::vector<TRozkazFloty> wiersze;
    while (q.next()) {
        TRozkazFloty r;
        r.DataOp = q.dateTime(QStringLiteral("dataop"));
        r.NrKarty = q.text(QStringLiteral("nrkarty"));
        r.Kwota = q.currency(QStringLiteral("kwota"));
        r.Operacja = int(q.integer(QStringLiteral("operacja")));
        r.Rezultat = int(q.integer(QStringLiteral("rezultat")));
        r.StacjaID = qint32(q.integer(QStringLiteral("stacjaid")));
        r.FlotaOperacjeID = qint32(q.integer(QStringLiteral("flota_operacje_id")));
        r.StanowiskoID = qint32(q.integer(QStringLiteral("stanowiskoid")));
        r.Zakonczony = int(q.integer(QStringLiteral("zakonczony")));
        r.NrAutoryz = q.text(QStringLiteral("nrautoryz"));
        r.NrDok = q.text(QStringLiteral("nrdok"));
        r.NIP = q.text(QStringLiteral("nip"));
        r.NazwaSkr = q.text(QStringLiteral("nazwaskr"));
        r.Stacja = NazwaStacjiFloty(r.StacjaID, q.text(QStringLiteral("stacja")));
        r.OperacjaTekst = devices::OpisOperacjiFloty(r.Operacja);
        r.RezultatTekst = devices::OpisRezultatuFloty(r.Rezultat);
        wiersze.push_back(r);
    }
    return wiersze;
}

// The available money listed here is credit minus used and leaves the blocked sums out, so it can
// be higher than what SrodkiNaKacie or UstawKredyt work with. For credit 1000, used 300 and
// blocked 200 the list shows 700 and those two 500.
std::vector<TKontoFloty> TdmVxlFlota::Konta(const TWarunekListy &WhereLike)
{
    // The always true condition at the end gives the caller's "and" something to follow.
    QString sql = QStringLiteral(
        "select f.kontrahentid, coalesce(f.flota_kredyt, 0) flota_kredyt, "
        "coalesce(f.flota_wykorzystany, 0) flota_wykorzystany, coalesce(f.flota_on, 0) flota_on, k.nip, k.nazwaskr, "
        "coalesce(f.flota_kredyt, 0) - coalesce(f.flota_wykorzystany, 0) dostepnesrodki from flota_konto f "
        "left join kontrahentakt k on k.kontrahentid = f.kontrahentid where 1 = 1");
    QVariantMap w;
    dopiszWarunek(sql, w, WhereLike);
    // Switched-on accounts come first, then by short name; the key settles equal names.
    sql += QStringLiteral(" order by case when coalesce(f.flota_on, 0) > 0 then 0 else 1 end, k.nazwaskr, "
                          "f.kontrahentid");
    db::SqlQuery q(m_db, sql);
    otworz(q, w);
    std::vector<TKontoFloty> wiersze;
    while (q.next()) {
        TKontoFloty r;
        r.KontrahentID = qint32(q.integer(QStringLiteral("kontrahentid")));
        r.Kredyt = q.currency(QStringLiteral("flota_kredyt"));
        r.Wykorzystany = q.currency(QStringLiteral("flota_wykorzystany"));
        r.FlotaOn = int(q.integer(QStringLiteral("flota_on")));
        r.NIP = q.text(QStringLiteral("nip"));
        r.NazwaSkr = q.text(QStringLiteral("nazwaskr"));
        r.DostepneSrodki = q.currency(QStringLiteral("dostepnesrodki"));
        wiersze.push_back(r);
    }
    return wiersze;
}

// Both sides go through the same normalisation, so "PL 123-456-78-90" finds a row stored as
// 1234567890. The smallest key wins among duplicates and 0 means not found. The head office
// session must be connected.
qint32 TdmFlotaCentrala::KontrahentWgNIP(const QString &NIP)
{
    // The inner arg calls fill each copy of the pattern, the outer one puts both in at once, so
    // text inserted for the first is not searched for the second marker. The cast gives the bound
    // value a definite type inside the SQL functions.
    db::SqlQuery q(OraSessionCentrala,
                   QStringLiteral("select kontrahentid from kontrahentakt where %1 = %2 order by kontrahentid limit 1")
                       .arg(QString::fromLatin1(kNipNorm).arg(QStringLiteral("nip")),
                            QString::fromLatin1(kNipNorm).arg(QStringLiteral("cast(:nip as varchar)"))));
    q.bind(QStringLiteral(":nip"), NIP).run();
    return q.next() ? qint32(q.integer(QStringLiteral("kontrahentid"))) : 0;
}

// Posts a signed amount to the customer's head office account: 250 becomes code 0 with 250, and
// -250 becomes code 1 with 250, because FlotaKonto expects a positive sum. An unknown NIP or a
// zero amount ends quietly without a posting, while a failed connection throws.
void TdmFlotaCentrala::Add2KontoFlotaCentrala(qint32 KontrahentID, const QString &NIP, const QString &Opis,
                                              Currency Kwota)
{
    (void)KontrahentID; // the station's key means nothing at the head office
    ConnectToCentrala();
    struct Rozlacz
    {
        // The guard disconnects on each way out below, exceptions included. It is declared before
        // the flota object, so it is destroyed after it and the session outlives its user.
        ThpDataModule &m;
        ~Rozlacz() { m.DisconnectFromCentrala(); }
    } rozlacz{*this};
    // Has to come before flota is built: given an invalid session, its constructor would turn to
    // the main session and the posting would land in the local database.
    if (!IsConnectedToCentrala())
        throw std::runtime_error("Brak połączenia z centralą");
    const qint32 id = KontrahentWgNIP(NIP);
    if (id <= 0 || Kwota == Currency())
        return;
    TdmVxlFlota flota(OraSessionCentrala);
    if (Kwota > Currency())
        flota.FlotaKonto(id, Kwota, Opis, 0);
    else
        flota.FlotaKonto(id, -Kwota, Opis, 1);
}

} // namespace vask::headoffice
