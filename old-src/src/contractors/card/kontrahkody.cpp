/*
 * Keeps the list of one contractor's cards in step with the kodkreskowy table. Otworz sets the
 * contractor and loads the list, so it must run before any change, as the queries bind that ID.
 * Adding, editing and deleting each write in one transaction and then reload through odswiez,
 * which finds the current card again by its ID. A scanned number enters through KodOdczytany,
 * which hands it to an open dialog, selects a listed card or starts NowyKodKresk. Tying a card to
 * a car goes through PrzypiszAuto, inside the transaction of the caller.
 */
#include "contractors/card/kontrahkody.h"

#include "contractors/card/kontrahkarta.h"
#include "contractors/kontrahslownik.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvalues.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask::contractors {

void TDataModuleCode::InsertCodeToDatachangelog(const QSqlDatabase &session, int tableId, qint32 recId)
{
    const TRecUzytkownikDesc u = UzytkownikDesc();
    // The time is taken from the database server, not from the clock of this workstation.
    db::SqlQuery q(session, QStringLiteral(
        "insert into datachangelog (id, tableid, recid, operation_type, operation_date, userid, username, stationid) "
        "values (0, :t, :r, 1, localtimestamp, :u, :n, :s)"));
    q.bind(QStringLiteral(":t"), tableId).bind(QStringLiteral(":r"), recId).bind(QStringLiteral(":u"), u.ID);
    q.bind(QStringLiteral(":n"), u.Identyfikator).bind(QStringLiteral(":s"), WorkstationNumber());
    q.run();
}

TKontrahKody::TKontrahKody(const QSqlDatabase &session, TRegAccess &global) : m_session(session), m_global(global)
{
    // Read once, so a later change of the setting is seen only by a new object.
    m_punkty = m_global.ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("VeloxPunkty"), false);
}

void TKontrahKody::Otworz(qint32 kontrahId)
{
    m_kontrah = kontrahId;
    m_active = true;
    odswiez(0);
}

void TKontrahKody::odswiez(qint32 idPo)
{
    // With 0 the current card is remembered before the list is cleared. The row index would not
    // do, because the list is sorted by number and an edited number can move its card.
    if (idPo == 0 && m_current >= 0 && m_current < m_rows.size())
        idPo = m_rows.at(m_current).ID;
    QList<TKartaKontrah> old = m_rows;
    m_rows.clear();
    m_current = -1;
    // The left join keeps cards without a car, whose dodid is 0.
    db::SqlQuery q(m_session, QStringLiteral(
        "select k.id, k.kodkresk, coalesce(k.dodid, 0) as dodid, a.nrrej from kodkreskowy k "
        "left join auto a on a.id = k.dodid where k.tableid = 1 and k.recid = :k order by k.kodkresk, k.id"));
    q.bind(QStringLiteral(":k"), m_kontrah);
    q.run();
    while (q.next()) {
        TKartaKontrah r;
        r.ID = qint32(q.integer(QStringLiteral("id")));
        r.KodKresk = q.text(QStringLiteral("kodkresk"));
        r.DodID = qint32(q.integer(QStringLiteral("dodid")));
        r.NrRej = q.text(QStringLiteral("nrrej"));
        if (r.ID == idPo)
            m_current = int(m_rows.size());
        m_rows.append(r);
    }
    // Points are read card by card. A card with no points row gets zero, but when the query itself
    // fails the card keeps the points of the previous list, found by ID.
    if (m_punkty) {
        for (TKartaKontrah &r : m_rows) {
            db::SqlQuery p(m_session, QStringLiteral(
                "select punkty from vxlpktkarta where nrkarty = :nr and kontrahid = :k"));
            p.bind(QStringLiteral(":nr"), r.KodKresk).bind(QStringLiteral(":k"), m_kontrah);
            if (db::execTolerated(m_session, p)) {
                r.Punkty = p.next() ? p.currency(0) : Currency();
            } else {
                for (const TKartaKontrah &o : std::as_const(old))
                    if (o.ID == r.ID)
                        r.Punkty = o.Punkty;
            }
        }
    }
    // The wanted card is gone, for instance just deleted, so the first one becomes current. An
    // empty list leaves -1.
    if (m_current < 0 && !m_rows.isEmpty())
        m_current = 0;
}

// Cleans up what the dialog returns: " ab12 " becomes "AB12", and a number of spaces alone counts
// as Cancel. The registration number is only trimmed here, since PrzypiszAuto ignores its case.
bool TKontrahKody::dialog(QString &kod, QString &nrRej)
{
    if (!dialogKodu)
        return false;
    // While this is set, KodOdczytany leaves a scanned number to the dialog instead of treating it
    // as a new card.
    DlgKodKreskActiv = true;
    const bool ok = dialogKodu(kod, nrRej);
    DlgKodKreskActiv = false;
    if (!ok) {
        kod.clear();
        nrRej.clear();
    }
    kod = kod.trimmed().toUpper();
    nrRej = nrRej.trimmed();
    return !kod.isEmpty();
}

void TKontrahKody::juzJest(const QString &caption)
{
    prompt().message(nullptr, Prompt::Information, caption,
                     TekstKontrah(QStringLiteral("sKontrahEdTxtKodKreskZdublowany")), Prompt::Ok);
}

qint32 TKontrahKody::PrzypiszAuto(const QString &nrRej, qint32 kodKeep)
{
    const QDateTime stempel = StempelEksportuKontrah(m_global);
    // When several active cars share the number, the one with the lowest ID is taken, whichever
    // contractor it belonged to.
    db::SqlQuery find(m_session, QStringLiteral(
        "select id from auto where aktywny = 1 and upper(nrrej) = upper(:nr) order by id limit 1"));
    find.bind(QStringLiteral(":nr"), nrRej);
    find.run();
    qint32 autoId = 0;
    if (find.next()) {
        autoId = qint32(find.integer(0));
        db::SqlQuery u(m_session, QStringLiteral("update auto set kontrahid = :k, data = :d where id = :id"));
        u.bind(QStringLiteral(":k"), m_kontrah).bind(QStringLiteral(":d"), stempel).bind(QStringLiteral(":id"), autoId);
        u.run();
    } else {
        db::SqlQuery i(m_session, QStringLiteral(
            "insert into auto (id, nrrej, kontrahid, odbiorcadok, aktywny, data) values (0, :nr, :k, null, 1, :d) returning id"));
        i.bind(QStringLiteral(":nr"), nrRej.toUpper()).bind(QStringLiteral(":k"), m_kontrah).bind(QStringLiteral(":d"), stempel);
        i.run();
        // Without the new ID the card could not be tied to the car, so the exception stops the
        // caller before its commit.
        if (!i.next())
            throw db::DbException(i.error());
        autoId = qint32(i.integer(0));
    }
    // A car keeps at most the card kodKeep; its other cards go, whichever contractor holds them.
    db::SqlQuery d(m_session, QStringLiteral("delete from kodkreskowy where dodid = :a and id <> :keep"));
    d.bind(QStringLiteral(":a"), autoId).bind(QStringLiteral(":keep"), kodKeep);
    d.run();
    return autoId;
}

void TKontrahKody::NowyKodKresk(const QString &kod, const QString &nrRej)
{
    QString k = kod, nr = nrRej;
    if (!dialog(k, nr)) {
        odswiez(0);
        return;
    }
    // The search covers the whole table, not just TABLEID 1, so a number used by another kind of
    // record is refused too.
    db::SqlQuery find(m_session, QStringLiteral("select id from kodkreskowy where kodkresk = :kod limit 1"));
    find.bind(QStringLiteral(":kod"), k);
    find.run();
    if (find.next()) {
        juzJest(MainTexts().sOstrzezenie);
        odswiez(0);
        return;
    }
    db::Transaction t = db::Transaction::begin(m_session);
    // The car comes before the card, because the insert needs its ID and because the delete in
    // PrzypiszAuto would otherwise remove the new card as well. The -1 matches no card: the new
    // one has no ID yet, so all earlier cards of the car are deleted.
    const qint32 dodId = nr.isEmpty() ? 0 : PrzypiszAuto(nr, -1);
    db::SqlQuery ins(m_session, QStringLiteral(
        "insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values (0, 1, :k, :kod, 0, :dod) returning id"));
    ins.bind(QStringLiteral(":k"), m_kontrah).bind(QStringLiteral(":kod"), k).bind(QStringLiteral(":dod"), dodId);
    ins.run();
    if (!ins.next())
        throw db::DbException(ins.error());
    const qint32 id = qint32(ins.integer(0));
    TDataModuleCode::InsertCodeToDatachangelog(m_session, kTabelaKodKreskowy, id);
    t.commitOrThrow();
    odswiez(id);
}

void TKontrahKody::EdytujKodKresk(const QString &, const QString &)
{
    if (m_current < 0 || m_current >= m_rows.size())
        return;
    const TKartaKontrah card = m_rows.at(m_current);
    QString k = card.KodKresk, nr = card.NrRej;
    if (!dialog(k, nr))
        return;
    // The card itself is left out of the search, so confirming an unchanged number is not taken
    // for a duplicate.
    db::SqlQuery find(m_session, QStringLiteral("select id from kodkreskowy where kodkresk = :kod and id <> :id limit 1"));
    find.bind(QStringLiteral(":kod"), k).bind(QStringLiteral(":id"), card.ID);
    find.run();
    if (find.next()) {
        juzJest(MainTexts().sOstrzezenie);
        odswiez(0);
        return;
    }
    db::Transaction t = db::Transaction::begin(m_session);
    // An empty registration number unties the card by writing 0; the car's own row is not touched.
    // Otherwise the card's own ID is passed, so it survives the delete in PrzypiszAuto.
    const qint32 dodId = nr.isEmpty() ? 0 : PrzypiszAuto(nr, card.ID);
    db::SqlQuery u(m_session, QStringLiteral("update kodkreskowy set kodkresk = :kod, dodid = :dod, data = :d where id = :id"));
    u.bind(QStringLiteral(":kod"), k).bind(QStringLiteral(":dod"), dodId);
    u.bind(QStringLiteral(":d"), StempelEksportuKontrah(m_global)).bind(QStringLiteral(":id"), card.ID);
    u.run();
    t.commitOrThrow();
    odswiez(card.ID);
}

void TKontrahKody::Usun()
{
    const TMainTexts mt = MainTexts();
    if (m_current < 0 || m_current >= m_rows.size())
        return;
    const TKartaKontrah card = m_rows.at(m_current);
    // This only warns that points will be lost; the question below still decides.
    if (m_punkty && card.Punkty > Currency())
        prompt().message(nullptr, Prompt::Warning, mt.sOstrzezenie,
                         TekstKontrah(QStringLiteral("sKontrahEdTxtUsuniecieKartyIPunktow")), Prompt::Ok);
    if (prompt().message(nullptr, Prompt::Question, mt.sPytanie, TekstKontrah(QStringLiteral("sKontrahEdTxtCzyUsunac")),
                         Prompt::Yes | Prompt::No) != Prompt::Yes)
        return;
    try {
        // The points and the card go in one transaction, so a failure of the second delete does
        // not leave a card stripped of its points.
        db::Transaction t = db::Transaction::begin(m_session);
        if (m_punkty) {
            db::SqlQuery p(m_session, QStringLiteral("delete from vxlpktkarta where nrkarty = :nr and kontrahid = :k"));
            p.bind(QStringLiteral(":nr"), card.KodKresk).bind(QStringLiteral(":k"), m_kontrah);
            p.run();
        }
        db::SqlQuery d(m_session, QStringLiteral("delete from kodkreskowy where id = :id"));
        d.bind(QStringLiteral(":id"), card.ID);
        d.run();
        t.commitOrThrow();
    } catch (const std::exception &e) {
        prompt().message(nullptr, Prompt::Critical, mt.sBlad, QString::fromUtf8(e.what()), Prompt::Ok);
    }
    // Reached after a failure too, so the list shows what the table really holds.
    odswiez(0);
}

qint32 TKontrahKody::GetKontrahID(const QString &kod) const
{
    // Searches the cards of all contractors, not only the open one; the lowest card ID wins.
    db::SqlQuery q(m_session, QStringLiteral("select recid from kodkreskowy where tableid = 1 and kodkresk = :kod order by id limit 1"));
    q.bind(QStringLiteral(":kod"), kod);
    q.run();
    return q.next() ? qint32(q.integer(0)) : -1;
}

TKontrahKody::Odczyt TKontrahKody::KodOdczytany(const QString &kod)
{
    // Tested first, because a dialog in progress takes the number whatever the state of the list.
    if (DlgKodKreskActiv)
        return Odczyt::DoDialogu;
    if (!m_active)
        return Odczyt::Pominiety;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).KodKresk == kod) {
            m_current = i;
            juzJest(MainTexts().sBlad);
            return Odczyt::NaLiscie;
        }
    // Tested after the list, so a read-only view still selects a card it already shows.
    if (!CanEdit)
        return Odczyt::Pominiety;
    NowyKodKresk(kod, QString());
    return Odczyt::Dodany;
}

} // namespace vask::contractors
