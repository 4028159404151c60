/*
 * Creates, saves and reads correction notes stored as document headers, and supplies the lists and
 * vehicle lookup that go with them. A TNotaKor holds two records, the note and the document it
 * corrects, plus a flag telling whether the note still waits to be saved. NowaNota fills both and
 * sets the flag, the setters change the note, and Zapisz compares the two before writing.
 * GetNotaKor fills the same records for reading with the flag down, so an opened note cannot be
 * saved again.
 */
#include "invoicing/notakor.h"

#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"

namespace vask::invoicing {

// The aliases n and d must be defined by the query that uses this list. The coalesce calls turn a
// missing dodnagrozch row into empty texts.
QString NotaKorKolumny()
{
    return QStringLiteral(
        "n.id, n.typdok, n.nrdok, n.dotyczydokid, n.data, n.datasprzedazy, n.kontrahid, n.kontrahnazwa, n.nip, "
        "n.regon, n.miejscowosc, n.kodpoczt, n.ulicanumer, n.poczta, n.odbiorcadok, n.numerrej, n.mpk, n.idauto, "
        "n.idkierowca, n.standokumentu, n.uzytkownikid, coalesce(d.uwagi1, '') info1, coalesce(d.uwagi2, '') info2");
}

// The query must already stand on a row. Values are found by column name, so the order in
// NotaKorKolumny is free, but a column added there needs a line here as well.
TNotaKorDane CzytajNotaKorDane(const db::SqlQuery &q)
{
    auto tekst = [&q](const char *k) { return q.text(QLatin1String(k)); };
    auto liczba = [&q](const char *k) { return qint32(q.integer(QLatin1String(k))); };
    TNotaKorDane r;
    r.ID = liczba("id");
    r.TypDok = liczba("typdok");
    r.NrDok = tekst("nrdok");
    r.DotyczyDokID = liczba("dotyczydokid");
    r.Data = q.dateTime(QStringLiteral("data"));
    r.DataSprzedazy = q.dateTime(QStringLiteral("datasprzedazy"));
    r.KontrahID = liczba("kontrahid");
    r.KontrahNazwa = tekst("kontrahnazwa");
    r.NIP = tekst("nip");
    r.Regon = tekst("regon");
    r.Miejscowosc = tekst("miejscowosc");
    r.KodPoczt = tekst("kodpoczt");
    r.UlicaNumer = tekst("ulicanumer");
    r.Poczta = tekst("poczta");
    r.OdbiorcaDok = tekst("odbiorcadok");
    r.NumerRej = tekst("numerrej");
    r.MPK = tekst("mpk");
    r.IDAuto = liczba("idauto");
    r.IDKierowca = liczba("idkierowca");
    r.StanDokumentu = q.integer(QStringLiteral("standokumentu"));
    r.UzytkownikID = liczba("uzytkownikid");
    r.Info1 = tekst("info1");
    r.Info2 = tekst("info2");
    return r;
}

TNotaKor::TNotaKor(const QSqlDatabase &session, const Clock *clock)
    : m_db(session.isValid() ? session : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase())),
      m_clock(clock ? clock : &systemClock())
{
}

QString TNotaKor::TekstBrakTrybuDodawania()
{
    return QStringLiteral("Dokument noty niepopranie zainicjowany. Brak trybu dodawania");
}

QString TNotaKor::TekstNieZmieniono()
{
    return QStringLiteral("Nie zmieniono danych nagłówka dokumentu");
}

// Only the connection changes: a note already started is kept as it is and will be saved on the
// new session.
void TNotaKor::SetSession(const QSqlDatabase &session)
{
    if (!session.isValid())
        throw ENotaKor("SetSession: Podany wskaźnik na instancję TOraSession nie jest zainicjowany!");
    m_db = session;
}

// The left join still finds a header that has no information row. When there is no such header, r
// is left untouched.
bool TNotaKor::czytaj(qint32 id, TNotaKorDane &r)
{
    db::SqlQuery q(m_db);
    q.prepare(QStringLiteral("select ") + NotaKorKolumny()
              + QStringLiteral(" from nagldokrozch n left join dodnagrozch d on d.id = n.id where n.id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    if (!q.next())
        return false;
    r = CzytajNotaKorDane(q);
    return true;
}

void TNotaKor::NowaNota(qint32 aID)
{
    // Reading into a local first means that an unknown aID throws before a note already in
    // progress is overwritten.
    TNotaKorDane dok;
    // toStdString gives UTF-8, which is what ENotaKor::text decodes.
    if (!czytaj(aID, dok))
        throw ENotaKor(QStringLiteral("Brak dokumentu o identyfikatorze %1").arg(aID).toStdString());
    m_dok = dok;
    TNotaKorDane n;
    n.ID = 0;
    n.TypDok = DokTypNotaKorygujaca;
    n.DotyczyDokID = aID;
    // A provisional date; Zapisz replaces it with the moment of saving.
    n.Data = dok.Data;
    n.DataSprzedazy = dok.DataSprzedazy;
    n.KontrahID = dok.KontrahID;
    n.KontrahNazwa = dok.KontrahNazwa;
    n.NIP = dok.NIP;
    n.IDAuto = dok.IDAuto;
    n.Miejscowosc = dok.Miejscowosc;
    n.KodPoczt = dok.KodPoczt;
    n.Regon = dok.Regon;
    n.OdbiorcaDok = dok.OdbiorcaDok;
    n.Poczta = dok.Poczta;
    n.NumerRej = dok.NumerRej;
    n.MPK = dok.MPK;
    n.UlicaNumer = dok.UlicaNumer;
    n.StanDokumentu = 0;
    // The note belongs to the current user, not to the author of the corrected document, and
    // starts without a driver and with state 0.
    n.UzytkownikID = UzytkownikDesc().ID;
    n.IDKierowca = 0;
    m_nota = n;
    m_pending = true;
}

void TNotaKor::Anuluj()
{
    // Without this return, a note opened by GetNotaKor or just saved would be wiped. The corrected
    // document in m_dok is kept in either case.
    if (!m_pending)
        return;
    m_pending = false;
    m_nota = {};
}

bool TNotaKor::GetNotaKor(qint32 aID)
{
    // The pending note is dropped before the lookup, so it is gone even when aID is not found.
    Anuluj();
    TNotaKorDane n;
    if (!czytaj(aID, n))
        return false;
    m_nota = n;
    // Cleared first, so that a note without a document, or with one that no longer exists, does
    // not show the previous document's values.
    m_dok = {};
    if (n.DotyczyDokID != 0)
        czytaj(n.DotyczyDokID, m_dok);
    return true;
}

// Comparison is exact, so a change of letter case or an added blank counts as a correction. A
// field that should justify a note by itself has to be listed here.
bool TNotaKor::nicNieZmieniono() const
{
    const TNotaKorDane &n = m_nota;
    const TNotaKorDane &d = m_dok;
    return n.DataSprzedazy == d.DataSprzedazy && n.KontrahID == d.KontrahID && n.NIP == d.NIP
           && n.IDAuto == d.IDAuto && n.Miejscowosc == d.Miejscowosc && n.KodPoczt == d.KodPoczt
           && n.Regon == d.Regon && n.Poczta == d.Poczta && n.NumerRej == d.NumerRej && n.UlicaNumer == d.UlicaNumer
           && n.KontrahNazwa == d.KontrahNazwa && n.OdbiorcaDok == d.OdbiorcaDok && n.Info1 == d.Info1
           && n.Info2 == d.Info2;
}

void TNotaKor::Zapisz()
{
    if (!m_pending)
        throw ENotaKor(TekstBrakTrybuDodawania().toStdString());
    // Both refusals come before the transaction, so a note that is refused takes no number.
    if (nicNieZmieniono()) {
        Anuluj();
        throw ENotaKor(TekstNieZmieniono().toStdString());
    }

    // Number, note, information row and invoice state share this transaction; leaving by an
    // exception before the commit must undo them together.
    db::Transaction t = db::Transaction::begin(m_db);

    auto gen = db::TDokNrGen::CreateSession(m_db, m_clock);
    QString nr;
    qint32 nrId = 0;
    gen->GetDokNr(DokTypNotaKorygujaca, 0, nr, nrId);
    // Any answer other than 1 means the number was not granted, and nothing has been inserted yet.
    if (gen->ReleaseOK(nr, nrId) != 1)
        throw ENotaKor("Nie można nadać numeru noty korygującej");

    // The work is done on a copy. If a later step throws, m_nota still has no number or ID and
    // stays pending, so Zapisz can be called again.
    TNotaKorDane n = m_nota;
    n.NrDok = nr;
    n.Data = m_clock->now();
    db::SqlQuery ins(m_db);
    ins.prepare(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, dotyczydokid, data, datasprzedazy, kontrahid, kontrahnazwa, nip, "
        "regon, miejscowosc, kodpoczt, ulicanumer, poczta, odbiorcadok, numerrej, mpk, idauto, idkierowca, "
        "uzytkownikid, standokumentu, dotyczytypdok, resztadozaplaty, razemwartosc, razemrabat, odsetkiwartosc, "
        "kontoid, dodid, licznikkm, nrtransakcji) values (0, :typdok, :nrdok, :dotyczydokid, :data, :datasprzedazy, "
        ":kontrahid, :kontrahnazwa, :nip, :regon, :miejscowosc, :kodpoczt, :ulicanumer, :poczta, :odbiorcadok, "
        ":numerrej, :mpk, :idauto, :idkierowca, :uzytkownikid, :standokumentu, 0, 0, 0, 0, 0, 0, 0, 0, 0) "
        "returning id"));
    // The placeholders are matched by name; the columns without one get the fixed zeros of the
    // statement.
    ins.bind(QStringLiteral(":typdok"), n.TypDok).bind(QStringLiteral(":nrdok"), n.NrDok);
    ins.bind(QStringLiteral(":dotyczydokid"), n.DotyczyDokID).bind(QStringLiteral(":data"), n.Data);
    // An unset date goes as NULL.
    ins.bind(QStringLiteral(":datasprzedazy"), n.DataSprzedazy);
    ins.bind(QStringLiteral(":kontrahid"), n.KontrahID).bind(QStringLiteral(":kontrahnazwa"), n.KontrahNazwa);
    ins.bind(QStringLiteral(":nip"), n.NIP).bind(QStringLiteral(":regon"), n.Regon);
    ins.bind(QStringLiteral(":miejscowosc"), n.Miejscowosc).bind(QStringLiteral(":kodpoczt"), n.KodPoczt);
    ins.bind(QStringLiteral(":ulicanumer"), n.UlicaNumer).bind(QStringLiteral(":poczta"), n.Poczta);
    ins.bind(QStringLiteral(":odbiorcadok"), n.OdbiorcaDok).bind(QStringLiteral(":numerrej"), n.NumerRej);
    ins.bind(QStringLiteral(":mpk"), n.MPK).bind(QStringLiteral(":idauto"), n.IDAuto);
    ins.bind(QStringLiteral(":idkierowca"), n.IDKierowca).bind(QStringLiteral(":uzytkownikid"), n.UzytkownikID);
    ins.bind(QStringLiteral(":standokumentu"), n.StanDokumentu);
    ins.run();
    if (!ins.next())
        throw ENotaKor("Nie odczytano identyfikatora noty korygującej");
    // The insert sends 0 as the id, so the real one is known only from the returned row. The
    // information row below is stored under it.
    n.ID = qint32(ins.integer(0));

    // The row is written only when there is text; reading copes with its absence.
    if (!n.Info1.isEmpty() || !n.Info2.isEmpty()) {
        db::SqlQuery info(m_db);
        info.prepare(QStringLiteral("insert into dodnagrozch (id, uwagi1, uwagi2) values (:id, :u1, :u2)"));
        info.bind(QStringLiteral(":id"), n.ID).bind(QStringLiteral(":u1"), n.Info1).bind(QStringLiteral(":u2"), n.Info2);
        info.run();
    }

    // The bit is added with OR, which keeps the others: state 4 becomes 6, and 6 stays 6 for a
    // second note. Without coalesce a NULL state would remain NULL.
    db::SqlQuery stan(m_db);
    stan.prepare(QStringLiteral(
        "update nagldokrozch set standokumentu = coalesce(standokumentu, 0) | :bit where id = :id"));
    stan.bind(QStringLiteral(":bit"), sdNotaKorygujaca).bind(QStringLiteral(":id"), n.DotyczyDokID);
    stan.run();

    // The object is updated only after the commit succeeds, so it never shows a note as saved that
    // the database rejected.
    t.commitOrThrow();
    m_nota = n;
    m_dok.StanDokumentu |= sdNotaKorygujaca;
    m_pending = false;
}

// The view is reset only once the note is found; on false the caller's contents stay as they were.
bool CzytajNoteKor(const QSqlDatabase &db, qint32 notaID, TNotaKorWidok &widok)
{
    TNotaKor n(db);
    if (!n.GetNotaKor(notaID))
        return false;
    widok = {};
    widok.Nota = n.Nota();
    // Both joins are left joins, so a note without a vehicle or document still gives its payer,
    // with the other values read from NULL columns.
    db::SqlQuery q(db);
    q.prepare(QStringLiteral(
        "select n.platnikid, a.nrrej, d.typdok doktypdok, d.nrdok doknrdok, d.data dokdata from nagldokrozch n "
        "left join auto a on a.id = n.idauto left join nagldokrozch d on d.id = n.dotyczydokid where n.id = :id"));
    q.bind(QStringLiteral(":id"), notaID);
    q.run();
    if (q.next()) {
        widok.PlatnikID = qint32(q.integer(QStringLiteral("platnikid")));
        widok.NrRejAuta = q.text(QStringLiteral("nrrej"));
        widok.DokTypDok = qint32(q.integer(QStringLiteral("doktypdok")));
        widok.DokNrDok = q.text(QStringLiteral("doknrdok"));
        widok.DokData = q.dateTime(QStringLiteral("dokdata"));
    }
    return true;
}

namespace {

// 'sql' answers the columns id and nazwa.
QList<TPozycjaListy> lista(const QSqlDatabase &db, const QString &sql)
{
    db::SqlQuery q(db);
    q.prepare(sql);
    q.run();
    QList<TPozycjaListy> l;
    while (q.next())
        l.append({qint32(q.integer(QStringLiteral("id"))), q.text(QStringLiteral("nazwa"))});
    return l;
}

} // namespace

QList<TPozycjaListy> AktywneFormyPlatnosci(const QSqlDatabase &db)
{
    return lista(db, QStringLiteral("select id, nazwa from formplat where aktywny = 1 order by nazwa, id"));
}

QList<TPozycjaListy> AktywniPlatnicy(const QSqlDatabase &db)
{
    // The short name is given the alias nazwa because lista reads that column.
    return lista(db, QStringLiteral(
        "select id, nazwaskr nazwa from kontrahent where aktywny = 1 and rodzaj = 4 order by nazwaskr, id"));
}

qint32 PojazdNoty(const QSqlDatabase &db, const QString &nrRej, qint32 kontrahID, const QString &odbiorca)
{
    // The shortened number is used for both the lookup and the insert. A number of 20 characters
    // is stored as its first 18 and found again by them next time.
    const QString nr = nrRej.left(18);
    if (nr.isEmpty())
        return 0;
    db::SqlQuery a(db);
    // If several vehicles share the number, the one with the lowest id is taken.
    a.prepare(QStringLiteral("select id from auto where nrrej = :nr order by id limit 1"));
    a.bind(QStringLiteral(":nr"), nr);
    a.run();
    if (a.next()) {
        const qint32 id = qint32(a.integer(0));
        db::SqlQuery m(db);
        // Only the customer changes; the recipient stored with the vehicle is kept. No transaction
        // is opened here, so this write does not depend on the note being saved later.
        m.prepare(QStringLiteral("update auto set kontrahid = :k where id = :id"));
        m.bind(QStringLiteral(":k"), kontrahID).bind(QStringLiteral(":id"), id);
        m.run();
        return id;
    }
    db::SqlQuery n(db);
    n.prepare(QStringLiteral("insert into auto (id, aktywny, kontrahid, dzialid, markaid, jednakarta, stan, zbiornik, "
                             "nrrej, odbiorcadok) values (0, 1, :k, 0, 0, 0, 0, 0, :nr, :o) returning id"));
    n.bind(QStringLiteral(":k"), kontrahID).bind(QStringLiteral(":nr"), nr).bind(QStringLiteral(":o"), odbiorca);
    n.run();
    return n.next() ? qint32(n.integer(0)) : 0;
}

} // namespace vask::invoicing
