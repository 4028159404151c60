/*
 * Edits one cost document, with its positions and payments, on a database connection of its own,
 * inside one transaction. Nowy or Edycja comes first: it connects, begins the transaction and sets
 * m_id, which the reading and writing methods then use. Zapisz numbers the document if needed and
 * commits; a module destroyed before that rolls the edit back. After Zapisz, Nowy or Edycja has to
 * come again before further changes, as only polacz begins a transaction. The free functions hold
 * the price arithmetic and the checks and keep no state.
 */
#include "warehouse/costs/dmdokkoszt.h"

#include "core/log/debugut.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/storage/doknrgen.h"

#include <atomic>

namespace vask::warehouse {

namespace {

const QString kBrakDokumentu = QStringLiteral("Nie znaleziono dokumentu do edycji");

// Gives each module its own connection name, from 1 up. Qt keeps connections by name, so two
// modules sharing one would disturb each other; the atomic counter keeps the numbers distinct
// across threads too.
int kolejnaSesja()
{
    static std::atomic<int> licznik{0};
    return ++licznik;
}

// Takes out the tax already contained in the gross amount: 123.00 at a rate of 23 contains 23.00,
// which leaves 100.00.
Currency netto(Currency brutto, Currency stawka)
{
    return brutto - brutto.percentIncluded(stawka);
}

TPozDokKoszt pozycjaZWiersza(const db::SqlQuery &q)
{
    TPozDokKoszt p;
    p.PozDokKosztID = qint32(q.integer(QStringLiteral("pozdokkosztid")));
    p.NazwaPozycji = q.text(QStringLiteral("nazwapozycji"));
    p.ILOSC = q.currency(QStringLiteral("ilosc"));
    p.CENABRUTTO = q.currency(QStringLiteral("cenabrutto"));
    p.WARTBRUTTO = q.currency(QStringLiteral("wartbrutto"));
    p.WARTNETTO = q.currency(QStringLiteral("wartnetto"));
    p.WARTVAT = q.currency(QStringLiteral("wartvat"));
    p.JMID = qint32(q.integer(QStringLiteral("jmid")));
    p.VATID = qint32(q.integer(QStringLiteral("vatid")));
    p.VATSYMBOL = qint32(q.integer(QStringLiteral("vatsymbol")));
    p.VATPROCENT = q.currency(QStringLiteral("vatprocent"));
    return p;
}

} // namespace

// Any value other than the two listed is shown as FV, so converting it back with
// TypDokKosztuZNazwy gives DokKosztFV and not the original number.
QString NazwaTypuDokKosztu(qint32 typ)
{
    switch (typ) {
    case DokKosztWZ:
        return QStringLiteral("WZ");
    case DokKosztPZ:
        return QStringLiteral("PZ");
    default:
        return QStringLiteral("FV");
    }
}

// The comparison is exact and case-sensitive: "wz" or an empty name ends up as DokKosztFV.
qint32 TypDokKosztuZNazwy(const QString &nazwa)
{
    if (nazwa == QLatin1String("WZ"))
        return DokKosztWZ;
    if (nazwa == QLatin1String("PZ"))
        return DokKosztPZ;
    return DokKosztFV;
}

TWartosciPozycji PoZmianieCenyLubIlosci(TWartosciPozycji w, Currency stawka)
{
    w.Brutto = w.Cena.multipliedBy(w.Ilosc);
    w.Netto = netto(w.Brutto, stawka);
    return w;
}

// The typed gross amount is kept and the unit price follows: 12.30 for 2 gives 6.15. A zero
// quantity returns the values unchanged, since the price could not be divided out.
TWartosciPozycji PoZmianieBrutto(TWartosciPozycji w, Currency stawka)
{
    if (w.Ilosc == Currency())
        return w;
    w.Cena = w.Brutto.dividedBy(w.Ilosc);
    w.Netto = netto(w.Brutto, stawka);
    return w;
}

// Keeps the unit price, which is gross, so a new rate moves the net value only. With a quantity of
// zero or less nothing is recounted.
TWartosciPozycji PoZmianieStawki(TWartosciPozycji w, Currency stawka)
{
    if (w.Ilosc <= Currency())
        return w;
    return PoZmianieCenyLubIlosci(w, stawka);
}

// Works the other way round, from net to gross to price: 10.01 at 23 makes 12.3123, rounded to
// 12.31, and the price is divided from that rounded gross. The net stays exactly as typed.
TWartosciPozycji PoZmianieNetto(TWartosciPozycji w, Currency stawka)
{
    if (w.Ilosc == Currency())
        return w;
    // Rounded to grosze as a whole, half up.
    w.Brutto = (w.Netto + w.Netto.percent(stawka)).multipliedBy(Currency::fromInt(1), 2);
    w.Cena = w.Brutto.dividedBy(w.Ilosc);
    return w;
}

// Stops at the first refusal and returns its text; an empty result means the position is accepted.
// The number put into pole, 0 to 4, tells which field was refused. It is written only on refusal,
// and pole may be null.
QString SprawdzPozycje(const TWartosciPozycji &w, bool jestJednostka, int *pole)
{
    const auto odmowa = [pole](int p, const char *tekst) {
        if (pole)
            *pole = p;
        return QString::fromUtf8(tekst);
    };
    if (w.Ilosc == Currency())
        return odmowa(0, "Ilość nie może być równa 0 !");
    if (w.Cena == Currency())
        return odmowa(1, "Cena jednostkowa nie może być równa 0 !");
    if (w.Netto == Currency())
        return odmowa(2, "Wartość netto nie może być równa 0 !");
    if (w.Brutto == Currency())
        return odmowa(3, "Wartość brutto nie może być równa 0 !");
    if (!jestJednostka)
        return odmowa(4, "Jednostka miary musi być podana !");
    return {};
}

// Unlike SprawdzPozycje, it gathers all the failures into one text. Each starts with a line break,
// so a non-empty result begins with one, and an empty result means the document passed.
QString SprawdzDokKoszt(const TDokKosztDoSprawdzenia &d, const QDateTime &teraz)
{
    QString t;
    const auto dodaj = [&t](const char *tekst) { t += QStringLiteral("\r\n") + QString::fromUtf8(tekst); };
    // The window is open at its early end and closed at its late one: exactly 365 days ago is
    // refused, exactly 365 days ahead is accepted.
    if (!(d.DataKosztu > teraz.addDays(-365) && d.DataKosztu <= teraz.addDays(365)))
        dodaj("Błędna data powstania kosztu.");
    if (d.TerminZaplaty < d.DataKosztu.date())
        dodaj("Data powstania kosztu nie może być starsza od terminu zapłaty.");
    if (d.IloscPozycji == 0)
        dodaj("Brak pozycji.");
    // Counted after trimming, so "A1 " has two characters and is refused.
    if (d.NrKosztu.trimmed().size() < 3)
        dodaj("Brak numeru dokumentu kosztu (min 3 znaki). ");
    if (d.Brutto == Currency())
        dodaj("Wartość dokumentu nie może być równa zero.");
    if (d.NrKosztuZajety)
        dodaj("Nr kosztu dla wybranego kontrahenta został już zapisany w innym dokumencie.");
    return t;
}

// ---------------------------------------------------------------- the module

TdmDokKoszt::TdmDokKoszt(std::optional<db::ConnectionParams> params, QSqlDatabase glowna, const Clock *zegar)
    : m_params(std::move(params)), m_glowna(std::move(glowna)), m_zegar(zegar ? *zegar : systemClock())
{
    // What the caller left out is taken from the main data module, if there is one. Nothing is
    // connected yet; missing parameters show up only in polacz.
    if (!m_glowna.isValid() && db::dmMainODAC)
        m_glowna = db::dmMainODAC->GetSession();
    if (!m_params && db::dmMainODAC)
        m_params = db::dmMainODAC->GetConnectParams();
}

// The order matters: the transaction object goes first, then whatever is still open is rolled
// back. The handle is dropped before the connection is closed by name, because Qt expects no live
// handles to a connection being removed.
TdmDokKoszt::~TdmDokKoszt()
{
    m_tx.reset();
    if (m_db.isOpen())
        db::rollbackWholeTransaction(m_db);
    m_db = QSqlDatabase();
    if (!m_nazwaSesji.isEmpty())
        db::closeConnection(m_nazwaSesji);
}

// Connects at the first use and makes sure a transaction is running. An active one is carried on,
// so repeated calls stay within the same unit of work.
void TdmDokKoszt::polacz()
{
    if (!m_db.isOpen()) {
        if (!m_params)
            throw EDokKoszt(QStringLiteral("Brak połączenia z bazą danych."));
        if (m_nazwaSesji.isEmpty())
            m_nazwaSesji = QStringLiteral("dmDokKoszt.OraSession.%1").arg(kolejnaSesja());
        db::DbError blad;
        m_db = db::openPostgres(m_nazwaSesji, *m_params, &blad);
        if (!m_db.isOpen()) {
            // A failed attempt is cleared away before the throw, again handle first. The name is
            // kept, so a later call tries again under it.
            m_db = QSqlDatabase();
            db::closeConnection(m_nazwaSesji);
            throw db::DbException(blad);
        }
    }
    if (!m_tx || !m_tx->isActive())
        m_tx.emplace(db::Transaction::begin(m_db));
}

// Guards the methods that work on the current document. It checks the ID and the connection but
// not whether a transaction is active.
void TdmDokKoszt::wymagajDokumentu() const
{
    if (m_id <= 0 || !m_db.isOpen())
        throw EDokKoszt(kBrakDokumentu);
}

// The row is inserted at once, so positions and payments have a document ID to refer to, yet other
// sessions do not see it until Zapisz commits. KontrahentID is to be set before the call, as it
// goes into the row.
void TdmDokKoszt::Nowy(qint32 uzytkownikID)
{
    polacz();
    // A single clock reading serves both the time stamp and the two dates, so they cannot fall on
    // different days around midnight.
    const QDateTime teraz = m_zegar.now();
    db::SqlQuery q(m_db, QStringLiteral(
        "insert into nagldokkoszt (nagldokkosztid, uzytkownikid, kontrahentid, datawyst, datawystdokkoszt, "
        "dataterminzaplaty, stan, typdok) values (0, :uzytkownik, :kontrahent, :teraz, :dzis, :dzis, 0, 1) "
        "returning nagldokkosztid"));
    q.bind(QStringLiteral(":uzytkownik"), uzytkownikID)
        .bind(QStringLiteral(":kontrahent"), KontrahentID)
        .bind(QStringLiteral(":teraz"), teraz)
        .bind(QStringLiteral(":dzis"), teraz.date());
    q.run();
    q.next();
    // The ID comes from the returning clause, not from the 0 passed in the insert.
    m_id = qint32(q.integer(QStringLiteral("nagldokkosztid")));
}

void TdmDokKoszt::Edycja(qint32 aNaglDokKosztID)
{
    polacz();
    db::SqlQuery q(m_db, QStringLiteral("select kontrahentid from nagldokkoszt where nagldokkosztid = :id"));
    q.bind(QStringLiteral(":id"), aNaglDokKosztID);
    q.run();
    if (!q.next())
        throw EDokKoszt(kBrakDokumentu);
    // Set only once the row has been found, so a failed call leaves the earlier m_id in place.
    m_id = aNaglDokKosztID;
    KontrahentID = qint32(q.integer(QStringLiteral("kontrahentid")));
}

void TdmDokKoszt::Zapisz()
{
    wymagajDokumentu();
    // A document that already has a number keeps it when saved again.
    if (Naglowek().NRDOK.isEmpty()) {
        std::unique_ptr<db::TdmDokNR> nr = db::TdmDokNR::CreateSession(m_db, &m_zegar);
        QString numer;
        if (nr->GetNewDokNR(kTypDokKoszt, 0, m_zegar.now()))
            numer = nr->DokNR();
        // Both a refusal by the generator and an empty number end here, before the commit. The
        // edit stays pending, so the caller can try again or give it up by destroying the module.
        if (numer.isEmpty()) {
            AppendLogLine(QStringLiteral("Nie nadano numeru kosztu, dokument %1").arg(m_id), kLogDokKosztow);
            throw EDokKoszt(QStringLiteral("Nie nadano numeru kosztu"));
        }
        db::SqlQuery up(m_db, QStringLiteral("update nagldokkoszt set nrdok = :nr where nagldokkosztid = :id"));
        up.bind(QStringLiteral(":nr"), numer).bind(QStringLiteral(":id"), m_id);
        up.run();
    }
    m_tx->commitOrThrow();
    // With the finished transaction dropped, the next polacz begins a new one.
    m_tx.reset();
}

// Commits on its own, without Zapisz. Since polacz carries on an active transaction, call it with
// no edit in progress, or the pending changes are committed along with the state. Restoring clears
// only the lowest bit: 1 becomes 0, 3 becomes 2, and null counts as 0.
void TdmDokKoszt::zmienStan(qint32 id, bool usun)
{
    polacz();
    db::SqlQuery q(m_db, usun ? QStringLiteral("update nagldokkoszt set stan = 1 where nagldokkosztid = :id")
                              : QStringLiteral("update nagldokkoszt set stan = coalesce(stan, 0) & ~1 "
                                               "where nagldokkosztid = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    // PostgreSQL counts matched rows even if their value stays the same, so cancelling an already
    // cancelled document succeeds and only an unknown ID fails.
    if (q.numRowsAffected() < 1) {
        m_tx.reset();
        throw EDokKoszt(kBrakDokumentu);
    }
    m_tx->commitOrThrow();
    m_tx.reset();
}

void TdmDokKoszt::Anuluj(qint32 aNaglDokKosztID)
{
    zmienStan(aNaglDokKosztID, true);
}

void TdmDokKoszt::Przywroc(qint32 aNaglDokKosztID)
{
    zmienStan(aNaglDokKosztID, false);
}

bool TdmDokKoszt::CzyNrKosztuIstniejeDlaInnegoDok(const QString &aNrKosztu, qint32 aKontrahentID,
                                                 qint32 aNaglDokKosztID)
{
    // The edit connection is preferred because it also sees this document's uncommitted changes.
    // Without one the main session serves, so the check works before Nowy or Edycja. Letter case
    // is ignored, and cancelled documents count too, as stan is not looked at.
    db::SqlQuery q(m_db.isOpen() ? m_db : m_glowna,
                   QStringLiteral("select count(*) ile from nagldokkoszt where kontrahentid = :kontrahent "
                                  "and upper(nrdokkoszt) = upper(:nr) and nagldokkosztid <> :id"));
    q.bind(QStringLiteral(":kontrahent"), aKontrahentID)
        .bind(QStringLiteral(":nr"), aNrKosztu)
        .bind(QStringLiteral(":id"), aNaglDokKosztID);
    q.run();
    return q.next() && q.integer(QStringLiteral("ile")) > 0;
}

// Reads the row through the edit connection, so changes not yet committed are included. Zapisz
// relies on this to see whether nrdok is filled.
TNaglDokKoszt TdmDokKoszt::Naglowek() const
{
    wymagajDokumentu();
    db::SqlQuery q(m_db, QStringLiteral("select * from nagldokkoszt where nagldokkosztid = :id"));
    q.bind(QStringLiteral(":id"), m_id);
    q.run();
    if (!q.next())
        throw EDokKoszt(kBrakDokumentu);
    TNaglDokKoszt n;
    n.NaglDokKosztID = m_id;
    n.DATAWYST = q.value(QStringLiteral("datawyst")).toDateTime();
    n.DATAWYSTDokKoszt = q.value(QStringLiteral("datawystdokkoszt")).toDate();
    n.DATATERMINZaplaty = q.value(QStringLiteral("dataterminzaplaty")).toDate();
    n.NRDOK = q.text(QStringLiteral("nrdok"));
    n.NRDokKoszt = q.text(QStringLiteral("nrdokkoszt"));
    n.TYPDOK = qint32(q.integer(QStringLiteral("typdok")));
    n.STAN = qint32(q.integer(QStringLiteral("stan")));
    n.KONTRAHENTID = qint32(q.integer(QStringLiteral("kontrahentid")));
    n.FORMAPLID = qint32(q.integer(QStringLiteral("formaplid")));
    n.WartBrutto = q.currency(QStringLiteral("wartbrutto"));
    n.WartVAT = q.currency(QStringLiteral("wartvat"));
    n.WartNetto = q.currency(QStringLiteral("wartnetto"));
    n.UzytkownikID = qint32(q.integer(QStringLiteral("uzytkownikid")));
    return n;
}

// Writes only the fields the user edits; the document's own number, its state, issue time and user
// are left alone. The totals are stored as passed in, not summed from the positions here.
void TdmDokKoszt::ZapiszNaglowek(const TNaglDokKoszt &n)
{
    wymagajDokumentu();
    db::SqlQuery q(m_db, QStringLiteral(
        "update nagldokkoszt set datawystdokkoszt = :data, dataterminzaplaty = :termin, nrdokkoszt = :nrkosztu, "
        "typdok = :typ, kontrahentid = :kontrahent, formaplid = :forma, wartbrutto = :brutto, wartvat = :vat, "
        "wartnetto = :netto where nagldokkosztid = :id"));
    q.bind(QStringLiteral(":data"), n.DATAWYSTDokKoszt)
        .bind(QStringLiteral(":termin"), n.DATATERMINZaplaty)
        .bind(QStringLiteral(":nrkosztu"), n.NRDokKoszt.trimmed())
        .bind(QStringLiteral(":typ"), n.TYPDOK)
        .bind(QStringLiteral(":kontrahent"), n.KONTRAHENTID)
        .bind(QStringLiteral(":forma"), n.FORMAPLID)
        .bind(QStringLiteral(":brutto"), n.WartBrutto)
        .bind(QStringLiteral(":vat"), n.WartVAT)
        .bind(QStringLiteral(":netto"), n.WartNetto)
        .bind(QStringLiteral(":id"), m_id);
    q.run();
    // Keeps the public field in step with the row just written.
    KontrahentID = n.KONTRAHENTID;
}

// Needs no module, only a session, so saved documents can be read without starting an edit.
// Ordering by ID keeps the positions in a stable order.
QList<TPozDokKoszt> CzytajPozycjeDokKoszt(const QSqlDatabase &db, qint32 naglDokKosztID)
{
    db::SqlQuery q(db, QStringLiteral("select * from pozdokkoszt where nagldokkosztid = :id order by pozdokkosztid"));
    q.bind(QStringLiteral(":id"), naglDokKosztID);
    q.run();
    QList<TPozDokKoszt> l;
    while (q.next())
        l << pozycjaZWiersza(q);
    return l;
}

QList<TDokKosztZaplata> CzytajZaplatyDokKoszt(const QSqlDatabase &db, qint32 naglDokKosztID)
{
    db::SqlQuery q(db, QStringLiteral(
        "select * from dokkosztzaplata where nagldokkosztid = :id order by dokkosztzaplataid"));
    q.bind(QStringLiteral(":id"), naglDokKosztID);
    q.run();
    QList<TDokKosztZaplata> l;
    while (q.next()) {
        TDokKosztZaplata z;
        z.DokKosztZaplataID = qint32(q.integer(QStringLiteral("dokkosztzaplataid")));
        z.DATAWYST = q.value(QStringLiteral("datawyst")).toDate();
        z.OPIS = q.text(QStringLiteral("opis"));
        z.KWOTA = q.currency(QStringLiteral("kwota"));
        l << z;
    }
    return l;
}

// Passes m_db, so positions added during the edit appear before they are committed.
QList<TPozDokKoszt> TdmDokKoszt::Pozycje() const
{
    wymagajDokumentu();
    return CzytajPozycjeDokKoszt(m_db, m_id);
}

QList<TDokKosztZaplata> TdmDokKoszt::Zaplaty() const
{
    wymagajDokumentu();
    return CzytajZaplatyDokKoszt(m_db, m_id);
}

// A zero ID inserts, any other updates. The update also requires the current document's ID, so a
// position of another document is not touched and the result is 0.
qint32 TdmDokKoszt::ZapiszPozycje(const TPozDokKoszt &p)
{
    wymagajDokumentu();
    db::SqlQuery q(m_db, p.PozDokKosztID == 0
        ? QStringLiteral("insert into pozdokkoszt (pozdokkosztid, nagldokkosztid, nazwapozycji, poztowid, ilosc, "
                         "cenabrutto, wartbrutto, wartnetto, wartvat, jmid, vatsymbol, vatprocent, vatid) values "
                         "(0, :nagl, :nazwa, 0, :ilosc, :cena, :brutto, :netto, :vat, :jm, :symbol, :procent, "
                         ":vatid) returning pozdokkosztid")
        : QStringLiteral("update pozdokkoszt set nazwapozycji = :nazwa, ilosc = :ilosc, cenabrutto = :cena, "
                         "wartbrutto = :brutto, wartnetto = :netto, wartvat = :vat, jmid = :jm, vatsymbol = :symbol, "
                         "vatprocent = :procent, vatid = :vatid where pozdokkosztid = :poz and nagldokkosztid = :nagl "
                         "returning pozdokkosztid"));
    // The tax is taken as gross less net, and p.WARTVAT is ignored, so the three amounts always
    // agree: 12.30 and 10.00 store 2.30.
    q.bind(QStringLiteral(":nagl"), m_id)
        .bind(QStringLiteral(":nazwa"), p.NazwaPozycji.trimmed())
        .bind(QStringLiteral(":ilosc"), p.ILOSC)
        .bind(QStringLiteral(":cena"), p.CENABRUTTO)
        .bind(QStringLiteral(":brutto"), p.WARTBRUTTO)
        .bind(QStringLiteral(":netto"), p.WARTNETTO)
        .bind(QStringLiteral(":vat"), p.WARTBRUTTO - p.WARTNETTO)
        .bind(QStringLiteral(":jm"), p.JMID)
        .bind(QStringLiteral(":symbol"), p.VATSYMBOL)
        .bind(QStringLiteral(":procent"), p.VATPROCENT)
        .bind(QStringLiteral(":vatid"), p.VATID);
    // Only the update text has this placeholder.
    if (p.PozDokKosztID != 0)
        q.bind(QStringLiteral(":poz"), p.PozDokKosztID);
    q.run();
    return q.next() ? qint32(q.integer(QStringLiteral("pozdokkosztid"))) : 0;
}

// Limited to the current document; an ID that matches nothing is passed over without an error.
void TdmDokKoszt::UsunPozycje(qint32 pozDokKosztID)
{
    wymagajDokumentu();
    db::SqlQuery q(m_db, QStringLiteral("delete from pozdokkoszt where pozdokkosztid = :poz and nagldokkosztid = :nagl"));
    q.bind(QStringLiteral(":poz"), pozDokKosztID).bind(QStringLiteral(":nagl"), m_id);
    q.run();
}

// Follows ZapiszPozycje: zero inserts, another ID updates within this document only, and 0 comes
// back when no row matched.
qint32 TdmDokKoszt::ZapiszZaplate(const TDokKosztZaplata &z)
{
    wymagajDokumentu();
    db::SqlQuery q(m_db, z.DokKosztZaplataID == 0
        ? QStringLiteral("insert into dokkosztzaplata (dokkosztzaplataid, nagldokkosztid, opis, datawyst, kwota) "
                         "values (0, :nagl, :opis, :data, :kwota) returning dokkosztzaplataid")
        : QStringLiteral("update dokkosztzaplata set opis = :opis, datawyst = :data, kwota = :kwota "
                         "where dokkosztzaplataid = :zap and nagldokkosztid = :nagl returning dokkosztzaplataid"));
    q.bind(QStringLiteral(":nagl"), m_id)
        .bind(QStringLiteral(":opis"), z.OPIS)
        .bind(QStringLiteral(":data"), z.DATAWYST)
        .bind(QStringLiteral(":kwota"), z.KWOTA);
    if (z.DokKosztZaplataID != 0)
        q.bind(QStringLiteral(":zap"), z.DokKosztZaplataID);
    q.run();
    return q.next() ? qint32(q.integer(QStringLiteral("dokkosztzaplataid"))) : 0;
}

void TdmDokKoszt::UsunZaplate(qint32 dokKosztZaplataID)
{
    wymagajDokumentu();
    db::SqlQuery q(m_db, QStringLiteral(
        "delete from dokkosztzaplata where dokkosztzaplataid = :zap and nagldokkosztid = :nagl"));
    q.bind(QStringLiteral(":zap"), dokKosztZaplataID).bind(QStringLiteral(":nagl"), m_id);
    q.run();
}

// Payments are summed in their own subquery, because joining them to the positions would repeat
// them: with two positions each payment would count twice. A document with no positions or
// payments gives zeros through coalesce. The header's stored totals are not changed.
TDokKosztSuma TdmDokKoszt::Suma() const
{
    wymagajDokumentu();
    db::SqlQuery q(m_db, QStringLiteral(
        "select coalesce(sum(wartbrutto), 0) brutto, coalesce(sum(wartvat), 0) vat, coalesce(sum(wartnetto), 0) netto, "
        "(select coalesce(sum(kwota), 0) from dokkosztzaplata where nagldokkosztid = :id) zaplacono "
        "from pozdokkoszt where nagldokkosztid = :id"));
    q.bind(QStringLiteral(":id"), m_id);
    q.run();
    TDokKosztSuma s;
    if (q.next()) {
        s.Brutto = q.currency(QStringLiteral("brutto"));
        s.Vat = q.currency(QStringLiteral("vat"));
        s.Netto = q.currency(QStringLiteral("netto"));
        s.Zaplacono = q.currency(QStringLiteral("zaplacono"));
    }
    return s;
}

} // namespace vask::warehouse
