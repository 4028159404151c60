/*
 * Keeps the vehicle list, the editing of one vehicle and the list of vehicle invoice groups. The
 * lists hold rows in memory, and their methods take row indexes into the last Odczytaj, so a
 * change is followed by a reload. The editor runs from Otworz through sprawdz and Zatwierdz to
 * Zamknij; in edit mode one transaction with a row lock spans that whole path. Identifiers, limits
 * and the vehicle's card are saved together with the vehicle record, so they succeed or fail as
 * one.
 */
#include "fleet/pojazdy.h"

#include "discounts/limits/limityed.h"
#include "db/sql/sqlquery.h"

namespace vask::fleet {

namespace {

const QString kBladZapisuAuta = QStringLiteral("Błąd zapisu");

void pokazBladAuta(PromptParent okno, const QString &tekst)
{
    prompt().message(okno, Prompt::Critical, QStringLiteral("Błąd"), tekst, Prompt::Ok);
}

} // namespace

// Reads the vehicles of one activity state, optionally narrowed to a customer and a department.
// Each filter is bound as a switch and a value: with Kontrahent unset :kf is 0 and the condition
// holds for every row, with Kontrahent = 7 it is 1 and only rows of customer 7 pass. A filter set
// to 0 selects vehicles without a customer or department, because coalesce turns null into 0.
void TdmAuto::Odczytaj()
{
    // One statement per order; the filters are bound numbers.
    static const QString kolumny = QStringLiteral(
        "select a.id, a.nrrej, a.nrinw, m.markanazwa, k.nazwa as kontrahnazwa from auto a "
        "left join bomarka m on m.id = a.markaid left join kontrahent k on k.id = a.kontrahid "
        "where a.aktywny = :a and (:kf = 0 or coalesce(a.kontrahid, 0) = :k) "
        "and (:df = 0 or coalesce(a.dzialid, 0) = :d) ");
    // The id breaks ties, so vehicles with equal numbers keep a stable order between reloads.
    db::SqlQuery q(m_db, kolumny + (PoNrInw ? QStringLiteral("order by a.nrinw, a.id") : QStringLiteral("order by a.nrrej, a.id")));
    q.bind(QStringLiteral(":a"), Aktywne ? 1 : 0)
        .bind(QStringLiteral(":kf"), Kontrahent ? 1 : 0)
        .bind(QStringLiteral(":k"), Kontrahent.value_or(0))
        .bind(QStringLiteral(":df"), Dzial ? 1 : 0)
        .bind(QStringLiteral(":d"), Dzial.value_or(0))
        .run();
    m_wiersze.clear();
    const auto &opis = db::TAutoDAccess::Desc();
    const db::RowReader wiersz(opis, q);
    while (q.next()) {
        db::TRecAuto r{};
        opis.read(wiersz, q, r);
        m_wiersze << TAutoWiersz{r.ID, r.NrRej, r.NrInw, q.text(QStringLiteral("markanazwa")),
                                 q.text(QStringLiteral("kontrahnazwa")), r.NrInw};
    }
}

int TdmAuto::Wiersz(qint32 id) const
{
    return WierszOID(m_wiersze, id);
}

// The prefix is compared with the column the list is sorted by, so PoNrInw has to match the last
// Odczytaj.
int TdmAuto::Szukaj(const QString &tekst) const
{
    return WierszZPrefiksem(m_wiersze, tekst, [this](const TAutoWiersz &w) { return PoNrInw ? w.NrInw : w.NrRej; });
}

// Works in the direction given by Aktywne: on the active list it deactivates the row, on the other
// it restores it after a question. The vehicle record itself is not deleted. Returns false for a
// bad index, a refusal or a database error, and true after the list has been reloaded.
bool TdmAuto::UsunPrzywroc(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_wiersze.size())
        return false;
    const qint32 id = m_wiersze[wiersz].ID;
    try {
        if (Aktywne) {
            // Two tables change here, so both updates share a transaction. Restoring touches one
            // row and does not link the cards again.
            auto tx = db::Transaction::begin(m_db);
            db::SqlQuery(m_db, QStringLiteral("update auto set aktywny = 0 where id = :id")).bind(QStringLiteral(":id"), id).run();
            // The cards stay with the customer, no longer with the vehicle.
            db::SqlQuery(m_db, QStringLiteral("update kodkreskowy set dodid = 0 where tableid = 1 and dodid = :id"))
                .bind(QStringLiteral(":id"), id)
                .run();
            tx.commitOrThrow();
        } else {
            if (prompt().message(okno, Prompt::Question, QStringLiteral("Przywrócenie pojazdu"),
                                 QStringLiteral("Czy na pewno chcesz oznaczyć pojazd o numerze inwentarzowym ")
                                     + m_wiersze[wiersz].NrInw + QStringLiteral(" jako aktywny?"),
                                 Prompt::Yes | Prompt::No)
                != Prompt::Yes)
                return false;
            db::SqlQuery(m_db, QStringLiteral("update auto set aktywny = 1 where id = :id")).bind(QStringLiteral(":id"), id).run();
        }
    } catch (const db::DbException &e) {
        pokazBladAuta(okno, QString::fromStdString(e.what()));
        return false;
    }
    // The row has left the current list by now, so indexes held by the caller are out of date.
    Odczytaj();
    return true;
}

// Finds a vehicle by an identifier of its own (tableid 81), whatever its activity state;
// WynikSzukaniaKodu gets that state and the list's to choose among the three messages. The lowest
// kk.id wins when several entries match. The result is a row of the loaded list, not a vehicle ID.
int TdmAuto::SzukajKodu(const QString &kod)
{
    db::SqlQuery q(m_db, QStringLiteral("select a.id, a.aktywny from kodkreskowy kk join auto a on a.id = kk.recid "
                                        "where kk.tableid = 81 and kk.kodkresk = :k order by kk.id limit 1"));
    q.bind(QStringLiteral(":k"), kod).run();
    std::optional<std::pair<qint32, bool>> jest;
    if (q.next())
        jest = std::pair{qint32(q.integer(QStringLiteral("id"))), q.integer(QStringLiteral("aktywny")) == 1};
    const qint32 id = WynikSzukaniaKodu(jest, Aktywne,
                                        {QStringLiteral("Nie znaleziono pojazdu, do którego przypisano podany kod"),
                                         QStringLiteral("Pojazd należy do grupy pojazdów aktywnych"),
                                         QStringLiteral("Pojazd należy do grupy pojazdów usuniętych")},
                                        okno);
    return id ? Wiersz(id) : -1;
}

int TdmAuto::Zeskanowany(const QString &kod)
{
    const auto k = KodZeskanowany(m_db, kod, okno);
    if (!k)
        return -1;
    // A customer's card names its vehicle in DodID, a vehicle's own identifier in RecID. Other
    // kinds of code give 0, which means no vehicle.
    const qint32 pojazd = k->TableID == kTabKontrahent ? k->DodID : k->TableID == kTabAuto ? k->RecID : 0;
    const int w = pojazd ? Wiersz(pojazd) : -1;
    if (w >= 0)
        return w;
    // The vehicle may exist yet be hidden by the filters or the activity state, so its number is
    // read from the table and not from the loaded rows.
    db::SqlQuery nr(m_db, QStringLiteral("select nrrej from auto where id = :id"));
    nr.bind(QStringLiteral(":id"), pojazd).run();
    prompt().message(okno, Prompt::Information, QStringLiteral("Info"),
                     QStringLiteral("Na aktualnej liście nie ma samochodu o nr rejestracyjnym ")
                         + (nr.next() ? nr.text(QStringLiteral("nrrej")) : QString()) + QStringLiteral(" do którego przypisano kod kreskowy"),
                     Prompt::Ok);
    return -1;
}

// Identyfikatory takes db before it is moved into m_db. Members are initialised in the order of
// their declaration, so Identyfikatory has to stay declared ahead of m_db.
TdmAutoEdycja::TdmAutoEdycja(QSqlDatabase db, TUstawieniaFloty u, discounts::limits::TfrmLimityEd &limity)
    : Identyfikatory(db), m_db(std::move(db)), m_u(std::move(u)), m_limity(limity)
{
}

// An editor destroyed without saving must not leave its transaction and row lock open.
TdmAutoEdycja::~TdmAutoEdycja()
{
    Zamknij();
}

// Loads the vehicle with its identifiers, limits and card, or sets up a blank record. For Nowy,
// autoId is the ID the new vehicle will be inserted under, and the customer and department are
// preset from the arguments.
void TdmAutoEdycja::Otworz(Tryb tryb, qint32 autoId, qint32 kontrahId, qint32 dzialId)
{
    m_tryb = tryb;
    Identyfikatory.Otworz(kTabAuto, autoId);
    Identyfikatory.ReadOnly = tryb == Pokaz;
    m_limity.Otworz(0, autoId, 0);
    m_limity.SetReadOnly(tryb == Pokaz);
    if (tryb == Edycja) {
        // The lock is held until Zatwierdz commits or Zamknij rolls back, so two editors cannot
        // change the same vehicle at once. With nowait a row locked elsewhere raises an error
        // immediately instead of blocking; the transaction is then dropped and the error goes to
        // the caller.
        m_tx.emplace(db::Transaction::begin(m_db));
        try {
            db::SqlQuery(m_db, QStringLiteral("select id from auto where id = :id for update nowait"))
                .bind(QStringLiteral(":id"), autoId)
                .run();
        } catch (...) {
            m_tx.reset();
            throw;
        }
    }
    const auto &opis = db::TAutoDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select %1, grupafaktid, norma, (select g.nazwa from grupyfaktauto g "
                                        "where g.grupyfaktautoid = auto.grupafaktid) as grupanazwa from auto where id = :id")
                             .arg(opis.selectList()));
    q.bind(QStringLiteral(":id"), autoId).run();
    Auto = {};
    // A vehicle that is not found takes the same path as a new one.
    if (q.next() && tryb != Nowy) {
        opis.readRow(q, Auto);
        GrupaFaktID = qint32(q.integer(QStringLiteral("grupafaktid")));
        GrupaNazwa = q.text(QStringLiteral("grupanazwa"));
        if (!q.isNull(QStringLiteral("norma")))
            Norma = q.currency(QStringLiteral("norma"));
        JednaKarta = Auto.JednaKarta;
        // The vehicle's card is a customer card (tableid 1) whose dodid points at the vehicle; the
        // oldest ID is shown if there are several.
        db::SqlQuery k(m_db, QStringLiteral("select kodkresk from kodkreskowy where tableid = 1 and dodid = :id order by id limit 1"));
        k.bind(QStringLiteral(":id"), autoId).run();
        KodKreskowy = k.next() ? k.text(QStringLiteral("kodkresk")) : QString();
    } else {
        Auto.ID = autoId;
        Auto.Aktywny = true;
        Auto.KontrahID = kontrahId;
        Auto.DzialID = dzialId;
        JednaKarta = false;
        if (kontrahId > 0)
            m_limity.DodajLimityPreDef(kontrahId, QStringLiteral("A"), false);
    }
    // The PIN as stored, kept apart from the edited one: sprawdz and Zatwierdz decide by it
    // whether the PIN may be changed.
    m_pinZapisany = QString(Auto.PIN);
}

void TdmAutoEdycja::UstawKontrahenta(qint32 id, bool zapytaj)
{
    Auto.KontrahID = id;
    if (id > 0)
        m_limity.DodajLimityPreDef(id, QStringLiteral("A"), zapytaj);
}

// A scan fills the card field when that field has the focus; otherwise the code is added to the
// vehicle's identifiers. Nothing is written to the database here by the first path until
// Zatwierdz.
void TdmAutoEdycja::Zeskanowany(const QString &kod, bool focusNaKodzie)
{
    if (m_tryb == Pokaz)
        return;
    if (focusNaKodzie) {
        KodKreskowy = kod;
        return;
    }
    Identyfikatory.UniqueCard = kod;
    Identyfikatory.Dodaj();
}

// Checks the record before saving and stops at the first problem, leaving the field concerned in
// PoleBledu, or Brak when the record passes. Database errors are not caught here.
bool TdmAutoEdycja::sprawdz()
{
    auto blad = [&](Pole p, const QString &tekst) {
        PoleBledu = p;
        prompt().message(okno, Prompt::Critical, kBladZapisuAuta, tekst, Prompt::Ok);
        return false;
    };
    const QString nrRej = QString(Auto.NrRej);
    // The number must be unique within one customer, so another customer may have the same one. An
    // empty number is left to the later check, which has its own message.
    if (m_tryb == Nowy) {
        db::SqlQuery q(m_db, QStringLiteral("select 1 from auto where coalesce(kontrahid, 0) = :k and nrrej = :n limit 1"));
        q.bind(QStringLiteral(":k"), Auto.KontrahID).bind(QStringLiteral(":n"), nrRej).run();
        if (!nrRej.isEmpty() && q.next())
            return blad(NrRej, QStringLiteral("Nr rejestracyjny dla wybranego kontrahent już istnieje ! Wprowadź inny !"));
    }
    if (Auto.KontrahID <= 0)
        return blad(Kontrahent, QStringLiteral("Nie został wybrany kontrahent!"));
    if (m_u.BO) {
        // These fields are optional: Yes stops the save and points at the field, No accepts the
        // gap and goes on to the next check.
        auto pytaj = [&](Pole p, const QString &pierwsza) {
            const auto odp = prompt().message(okno, Prompt::Question, QStringLiteral("Pytanie"),
                                              pierwsza + QStringLiteral("\nBrak tej danej może powodować nieścisłości w raportowaniu!"
                                                                        "\nCzy chcesz uzupełnić niewypełnione pole?"),
                                              Prompt::Yes | Prompt::No);
            if (odp == Prompt::Yes) {
                PoleBledu = p;
                return false;
            }
            return true;
        };
        if (Auto.DzialID <= 0 && !pytaj(Dzial, QStringLiteral("Nie został wybrany Dział!")))
            return false;
        if (QString(Auto.NrInw).trimmed().isEmpty() && !pytaj(NrInw, QStringLiteral("Nie podano numeru inwentarzowego!")))
            return false;
        // Tests whether a choice was made, not its value: a JednaKarta set to false passes without
        // a question.
        if (!JednaKarta && !pytaj(JednaKartaPole, QStringLiteral("Nie podano czy transakcja na jedną kartę!")))
            return false;
    }
    if (nrRej.isEmpty())
        return blad(NrRej, QStringLiteral("Nie podano numeru rejestracyjnego!"));
    // A stored PIN that PinZCentrali accepts is exempt from the digit and length rule; Zatwierdz
    // has already put it back into Auto.
    if (!PinZCentrali(m_pinZapisany) && !PinPoprawny(QString(Auto.PIN), m_u.DlugoscPin))
        return blad(Pin, QStringLiteral("PIN może składać się tylko z cyfr (najwyżej %1)!").arg(m_u.DlugoscPin));
    const QString kod = KodKreskowy.trimmed();
    if (!kod.isEmpty()) {
        // Only a customer card may become the vehicle's card.
        db::SqlQuery q(m_db, QStringLiteral("select 1 from kodkreskowy where kodkresk = :k and tableid <> 1 limit 1"));
        q.bind(QStringLiteral(":k"), kod).run();
        if (q.next())
            return blad(KodKreskowyPole, QStringLiteral("Podany identyfikator jest już zdefiniowany w systemie!"));
    }
    PoleBledu = Brak;
    return true;
}

// Makes KodKreskowy the vehicle's one customer card; an empty code removes its cards. For example,
// if vehicle 5 has card A1 and the code is now B2, A1 is deleted, then B2 is moved to vehicle 5
// and its customer, or inserted if no such card exists. Runs inside the transaction of Zatwierdz.
void TdmAutoEdycja::zapiszKarte()
{
    const QString kod = KodKreskowy.trimmed();
    if (kod.isEmpty()) {
        db::SqlQuery(m_db, QStringLiteral("delete from kodkreskowy where tableid = 1 and dodid = :a"))
            .bind(QStringLiteral(":a"), Auto.ID)
            .run();
        return;
    }
    db::SqlQuery(m_db, QStringLiteral("delete from kodkreskowy where tableid = 1 and dodid = :a and kodkresk <> :k"))
        .bind(QStringLiteral(":a"), Auto.ID)
        .bind(QStringLiteral(":k"), kod)
        .run();
    db::SqlQuery przenies(m_db, QStringLiteral("update kodkreskowy set dodid = :a, recid = :r where tableid = 1 and kodkresk = :k"));
    przenies.bind(QStringLiteral(":a"), Auto.ID).bind(QStringLiteral(":r"), Auto.KontrahID).bind(QStringLiteral(":k"), kod).run();
    // An affected row means the card already existed and has been taken over, so inserting it
    // would make a duplicate.
    if (przenies.numRowsAffected() > 0)
        return;
    db::SqlQuery wstaw(m_db, QStringLiteral("insert into kodkreskowy (id, tableid, recid, dodid, kodkresk) values (0, 1, :r, :a, :k)"));
    wstaw.bind(QStringLiteral(":r"), Auto.KontrahID).bind(QStringLiteral(":a"), Auto.ID).bind(QStringLiteral(":k"), kod).run();
}

// Saves everything the editor holds, or nothing. Returns false in Pokaz mode, when sprawdz
// refuses, or after an error shown to the user; the editor then keeps its data for another
// attempt.
bool TdmAutoEdycja::Zatwierdz()
{
    if (m_tryb == Pokaz)
        return false;
    // Must come before sprawdz and the write, so that an edit cannot replace such a PIN.
    if (PinZCentrali(m_pinZapisany))
        Auto.PIN = m_pinZapisany;
    // An unset choice is stored as false, while JednaKarta itself stays unset so that sprawdz can
    // still ask about it.
    Auto.JednaKarta = JednaKarta.value_or(false);
    if (!sprawdz())
        return false;
    try {
        // In edit mode the transaction from Otworz is used, with its lock; a new vehicle gets one
        // here.
        if (!m_tx)
            m_tx.emplace(db::Transaction::begin(m_db));
        {
            // The savepoint lets a failed write be undone without ending the outer transaction, so
            // the row lock can survive until the next attempt. It has to be released before the
            // commit below.
            db::Savepoint sp = db::Savepoint::begin(m_db);
            const auto &opis = db::TAutoDAccess::Desc();
            if (m_tryb == Nowy) {
                db::SqlQuery q(m_db, opis.insertStatement(QStringLiteral("auto")));
                opis.bindRow(q, Auto);
                q.run();
            } else {
                // DATA is the head-office exchange's stamp: not the editor's.
                static const QStringList kolumny{
                    QStringLiteral("Aktywny"), QStringLiteral("DzialID"), QStringLiteral("MarkaID"), QStringLiteral("NrInw"),
                    QStringLiteral("NrRej"), QStringLiteral("JednaKarta"), QStringLiteral("Stan"), QStringLiteral("Zbiornik"),
                    QStringLiteral("OdbiorcaDok"), QStringLiteral("PIN"), QStringLiteral("MPK"), QStringLiteral("RodzKoszt"),
                    QStringLiteral("KodKoszt"), QStringLiteral("KontrahID")};
                db::SqlQuery q(m_db, opis.updateStatement(QStringLiteral("auto"), kolumny));
                opis.bindColumns(q, Auto, kolumny);
                q.run();
            }
            // The group and the norm are written separately for both modes, just as Otworz reads
            // them beside the descriptor's columns. An unset Norma is stored as null, not as zero.
            db::SqlQuery extra(m_db, QStringLiteral("update auto set grupafaktid = :g, norma = :n where id = :id"));
            extra.bind(QStringLiteral(":g"), GrupaFaktID).bind(QStringLiteral(":id"), Auto.ID);
            if (Norma)
                extra.bind(QStringLiteral(":n"), *Norma);
            else
                extra.bindNull(QStringLiteral(":n"), QMetaType(QMetaType::QString));
            extra.run();
            Identyfikatory.Zapisz();
            m_limity.Zapisz();
            zapiszKarte();
            if (!sp.release())
                throw db::DbException(sp.error());
        }
        m_tx->commitOrThrow();
        m_tx.reset();
    } catch (const std::exception &e) {
        // Both helpers may have run Zapisz before a later step failed, so their updates are
        // restored to match the undone rows.
        Identyfikatory.RestoreUpdates();
        m_limity.RestoreUpdates();
        // A transaction that is no longer active cannot carry another attempt; dropping it makes
        // the next Zatwierdz begin a new one.
        if (m_tx && !m_tx->isActive())
            m_tx.reset();
        prompt().message(okno, Prompt::Critical, kBladZapisuAuta, KomunikatBleduZapisu(QString::fromStdString(e.what())), Prompt::Ok);
        return false;
    }
    m_pinZapisany = QString(Auto.PIN);
    return true;
}

// Gives up unsaved changes and frees the row lock. After a successful save, or on a second call,
// there is no transaction and nothing happens.
void TdmAutoEdycja::Zamknij()
{
    if (m_tx) {
        m_tx->rollback();
        m_tx.reset();
    }
}

void TdmAutoGrupyFakt::Odczytaj()
{
    db::SqlQuery q(m_db, QStringLiteral("select grupyfaktautoid, nazwa, opis from grupyfaktauto order by nazwa, grupyfaktautoid"));
    q.run();
    m_wiersze.clear();
    while (q.next())
        m_wiersze << TGrupaFaktAuto{qint32(q.integer(QStringLiteral("grupyfaktautoid"))), q.text(QStringLiteral("nazwa")),
                                    q.text(QStringLiteral("opis"))};
}

int TdmAutoGrupyFakt::Wiersz(qint32 id) const
{
    return WierszOID(m_wiersze, id);
}

// An ID of 0 means a new group: the database assigns the key and returning reads it back. The
// result is the group's ID, with which Wiersz finds its row in the reloaded list.
qint32 TdmAutoGrupyFakt::Zapisz(TGrupaFaktAuto g)
{
    if (g.ID == 0) {
        db::SqlQuery q(m_db, QStringLiteral("insert into grupyfaktauto (grupyfaktautoid, nazwa, opis) values (0, :n, :o) "
                                            "returning grupyfaktautoid"));
        q.bind(QStringLiteral(":n"), g.Nazwa).bind(QStringLiteral(":o"), g.Opis).run();
        q.next();
        g.ID = qint32(q.integer(QStringLiteral("grupyfaktautoid")));
    } else {
        db::SqlQuery(m_db, QStringLiteral("update grupyfaktauto set nazwa = :n, opis = :o where grupyfaktautoid = :id"))
            .bind(QStringLiteral(":n"), g.Nazwa)
            .bind(QStringLiteral(":o"), g.Opis)
            .bind(QStringLiteral(":id"), g.ID)
            .run();
    }
    Odczytaj();
    return g.ID;
}

bool TdmAutoGrupyFakt::Usun(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_wiersze.size())
        return false;
    const qint32 id = m_wiersze[wiersz].ID;
    // The query does not look at aktywny, so deactivated vehicles also keep their group from being
    // deleted.
    db::SqlQuery q(m_db, QStringLiteral("select 1 from auto where grupafaktid = :g limit 1"));
    q.bind(QStringLiteral(":g"), id).run();
    if (q.next()) {
        prompt().message(okno, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Usunięcie grupy nie jest możliwe ponieważ są do niej przypisane pojazdy !!!"), Prompt::Ok);
        return false;
    }
    db::SqlQuery(m_db, QStringLiteral("delete from grupyfaktauto where grupyfaktautoid = :g")).bind(QStringLiteral(":g"), id).run();
    Odczytaj();
    return true;
}

} // namespace vask::fleet
