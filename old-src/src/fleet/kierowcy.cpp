/*
 * Lists the fleet's drivers and edits one of them. TdmKierowca loads the rows that pass its
 * filters into memory, and its searches answer positions in that loaded list, so a position holds
 * only until the next Odczytaj. TdmKierowcaEdycja is used in the order Otworz, Zatwierdz, Zamknij:
 * opening for edit locks the driver's row in a transaction that lasts until a save commits it or
 * closing rolls it back. A save writes the driver, the VIP flag, the identifiers and the limits
 * together or not at all.
 */
#include "fleet/kierowcy.h"

#include "discounts/limits/limityed.h"
#include "db/sql/sqlquery.h"

namespace vask::fleet {

namespace {

const QString kBladZapisuKierowcy = QStringLiteral("Błąd zapisu");

} // namespace

QString TdmKierowca::Tytul() const
{
    return m_u.Rodzaj == 3 ? QStringLiteral("Serwisanci") : QStringLiteral("Kierowcy, Mechanicy");
}

void TdmKierowca::Odczytaj()
{
    // Each optional filter goes in as a flag and a value: with no customer set, :kf is 0 and the
    // condition is off. Customer 0 is a real filter, because coalesce turns a missing kontrahid
    // into 0, so it lists the drivers without a customer. The closing b.id keeps drivers with
    // equal names in a steady order.
    static const QString kolumny = QStringLiteral(
        "select b.id, b.kontrahid, b.nazwisko, b.imie, b.nrewid, b.vip, k.nazwa as kontrahnazwa from bokierowca b "
        "left join kontrahent k on k.id = b.kontrahid "
        "where b.aktywny = :a and (:kf = 0 or coalesce(b.kontrahid, 0) = :k) "
        "and (:df = 0 or coalesce(b.dzialid, 0) = :d) and (:bezvip = 0 or coalesce(b.vip, 0) = 0) ");
    db::SqlQuery q(m_db, kolumny + (PoNrEwid ? QStringLiteral("order by b.nrewid, b.id")
                                            : QStringLiteral("order by b.nazwisko, b.imie, b.id")));
    q.bind(QStringLiteral(":a"), Aktywne ? 1 : 0)
        .bind(QStringLiteral(":kf"), Kontrahent ? 1 : 0)
        .bind(QStringLiteral(":k"), Kontrahent.value_or(0))
        .bind(QStringLiteral(":df"), Dzial ? 1 : 0)
        .bind(QStringLiteral(":d"), Dzial.value_or(0))
        .bind(QStringLiteral(":bezvip"), bezVIP() ? 1 : 0)
        .run();
    // Emptied only after the query has run, so an exception from it leaves the previous rows in
    // place.
    m_wiersze.clear();
    const auto &opis = db::TBOKierowcyDAccess::Desc();
    const db::RowReader wiersz(opis, q);
    while (q.next()) {
        db::TRecBOKierowcy r{};
        opis.read(wiersz, q, r);
        m_wiersze << TKierowcaWiersz{r.ID, r.Nazwisko, r.Imie, r.NrEwid, q.text(QStringLiteral("kontrahnazwa")),
                                     q.integer(QStringLiteral("vip")) == 1, r.KontrahID};
    }
}

int TdmKierowca::Wiersz(qint32 id) const
{
    return WierszOID(m_wiersze, id);
}

// Compares with the column the list is sorted by: NrEwid under PoNrEwid, otherwise the surname.
int TdmKierowca::Szukaj(const QString &tekst) const
{
    return WierszZPrefiksem(m_wiersze, tekst, [this](const TKierowcaWiersz &w) { return PoNrEwid ? w.NrEwid : w.Nazwisko; });
}

// Works in both directions, depending on the list shown: the active list writes aktywny = 0, the
// removed list writes 1. Only restoring asks for confirmation here. False means nothing was
// changed.
bool TdmKierowca::UsunPrzywroc(int wiersz)
{
    if (wiersz < 0 || wiersz >= m_wiersze.size())
        return false;
    const qint32 id = m_wiersze[wiersz].ID;
    try {
        if (!Aktywne
            && prompt().message(okno, Prompt::Question, QStringLiteral("Przywrócenie kierowcy"),
                                QStringLiteral("Czy na pewno chcesz oznaczyć kierowcę o numerze ewidencyjnym ")
                                    + m_wiersze[wiersz].NrEwid + QStringLiteral(" jako aktywnego?"),
                                Prompt::Yes | Prompt::No)
                   != Prompt::Yes)
            return false;
        db::SqlQuery(m_db, QStringLiteral("update bokierowca set aktywny = :a where id = :id"))
            .bind(QStringLiteral(":a"), Aktywne ? 0 : 1)
            .bind(QStringLiteral(":id"), id)
            .run();
    } catch (const db::DbException &e) {
        prompt().message(okno, Prompt::Critical, QStringLiteral("Błąd"), QString::fromStdString(e.what()), Prompt::Ok);
        return false;
    }
    // The driver has just left the list shown, so the rows are read again. This stands outside the
    // try block, so an exception from the reload reaches the caller.
    Odczytaj();
    return true;
}

// Looks the code up among active and removed drivers alike, so that the message can tell an
// unknown code from a driver on the other list. When several entries carry the code, the lowest
// kk.id counts. The id found is then sought in the loaded rows only, which the customer and
// department filters may have narrowed.
int TdmKierowca::SzukajKodu(const QString &kod)
{
    // VIP drivers are left out only where the list leaves them out.
    db::SqlQuery q(m_db, QStringLiteral("select b.id, b.aktywny from kodkreskowy kk join bokierowca b on b.id = kk.recid "
                                        "where kk.tableid = 80 and kk.kodkresk = :k "
                                        "and (:bezvip = 0 or coalesce(b.vip, 0) = 0) order by kk.id limit 1"));
    q.bind(QStringLiteral(":k"), kod).bind(QStringLiteral(":bezvip"), bezVIP() ? 1 : 0).run();
    std::optional<std::pair<qint32, bool>> jest;
    if (q.next())
        jest = std::pair{qint32(q.integer(QStringLiteral("id"))), q.integer(QStringLiteral("aktywny")) == 1};
    const qint32 id = WynikSzukaniaKodu(jest, Aktywne,
                                        {QStringLiteral("Nie znaleziono kierowcy, do którego przypisano podany kod"),
                                         QStringLiteral("Kierowca należy do grupy kierowców aktywnych"),
                                         QStringLiteral("Kierowca należy do grupy kierowców usuniętych")},
                                        okno);
    return id ? Wiersz(id) : -1;
}

int TdmKierowca::Zeskanowany(const QString &kod)
{
    const auto k = KodZeskanowany(m_db, kod, okno);
    if (!k)
        return -1;
    const qint64 tab = k->TableID;
    const qint32 rec = k->RecID;
    int w = -1;
    if (tab == kTabKierowca) {
        w = Wiersz(rec);
    } else if (tab == kTabKontrahent) {
        // A customer's code selects the first listed driver of that customer. Without rec > 0, a
        // record number of 0 would match every driver who has no customer.
        for (int i = 0; i < m_wiersze.size() && w < 0; ++i)
            if (rec > 0 && m_wiersze[i].KontrahID == rec)
                w = i;
    }
    if (w < 0)
        prompt().message(okno, Prompt::Information, QStringLiteral("Info"),
                         QStringLiteral("Na aktualnej liście nie ma takiego kierowcy do którego przypisano kod kreskowy"),
                         Prompt::Ok);
    return w;
}

// Identyfikatory is declared before m_db and so is built first, from 'db' while it still holds the
// connection; with the members the other way round it would get a moved-from one. The limits
// editor is kept by reference and must outlive this object.
TdmKierowcaEdycja::TdmKierowcaEdycja(QSqlDatabase db, TUstawieniaFloty u, discounts::limits::TfrmLimityEd &limity)
    : Identyfikatory(db), m_db(std::move(db)), m_u(std::move(u)), m_limity(limity)
{
}

TdmKierowcaEdycja::~TdmKierowcaEdycja()
{
    Zamknij();
}

void TdmKierowcaEdycja::Otworz(Tryb tryb, qint32 kierowcaId, qint32 kontrahId, qint32 dzialId)
{
    m_tryb = tryb;
    Identyfikatory.Otworz(kTabKierowca, kierowcaId);
    Identyfikatory.ReadOnly = tryb == Pokaz;
    m_limity.Otworz(0, 0, kierowcaId);
    m_limity.SetReadOnly(tryb == Pokaz);
    // The row is locked before it is read, so the values shown cannot be changed by another
    // session during the edit. With nowait, a row locked elsewhere raises an error at once instead
    // of hanging the window; the transaction is dropped and the error goes on to the caller.
    if (tryb == Edycja) {
        m_tx.emplace(db::Transaction::begin(m_db));
        try {
            db::SqlQuery(m_db, QStringLiteral("select id from bokierowca where id = :id for update nowait"))
                .bind(QStringLiteral(":id"), kierowcaId)
                .run();
        } catch (...) {
            m_tx.reset();
            throw;
        }
    }
    const auto &opis = db::TBOKierowcyDAccess::Desc();
    db::SqlQuery q(m_db, QStringLiteral("select %1, vip from bokierowca where id = :id").arg(opis.selectList()));
    q.bind(QStringLiteral(":id"), kierowcaId).run();
    Kierowca = {};
    if (q.next() && tryb != Nowy) {
        opis.readRow(q, Kierowca);
        VIP = q.integer(QStringLiteral("vip")) == 1;
        JednaKarta = Kierowca.JednaKarta;
    } else {
        Kierowca.ID = kierowcaId;
        Kierowca.Aktywny = true;
        Kierowca.KontrahID = kontrahId;
        Kierowca.DzialID = dzialId;
        VIP = false;
        JednaKarta = false;
        if (kontrahId > 0)
            m_limity.DodajLimityPreDef(kontrahId, QStringLiteral("K"), false);
    }
    // The VIP flag and PIN as stored, kept apart from the editable fields: Zatwierdz and sprawdz
    // decide by these, not by what was typed.
    m_vipZapisany = VIP;
    m_pinZapisany = QString(Kierowca.PIN);
}

// Choosing a customer also brings in that customer's predefined limits; an id of 0 only clears the
// field.
void TdmKierowcaEdycja::UstawKontrahenta(qint32 id, bool zapytaj)
{
    Kierowca.KontrahID = id;
    if (id > 0)
        m_limity.DodajLimityPreDef(id, QStringLiteral("K"), zapytaj);
}

void TdmKierowcaEdycja::Zeskanowany(const QString &kod)
{
    if (m_tryb == Pokaz)
        return;
    Identyfikatory.UniqueCard = kod;
    Identyfikatory.Dodaj();
}

// Stops at the first failed check, leaving in PoleBledu the field to go back to.
bool TdmKierowcaEdycja::sprawdz()
{
    auto blad = [&](Pole p, const QString &tekst) {
        PoleBledu = p;
        prompt().message(okno, Prompt::Critical, kBladZapisuKierowcy, tekst, Prompt::Ok);
        return false;
    };
    if (Kierowca.KontrahID <= 0)
        return blad(Kontrahent, QStringLiteral("Nie wybrano kontrahenta!"));
    if (Kierowca.DzialID <= 0)
        return blad(Dzial, QStringLiteral("Nie wybrano działu!"));
    if (QString(Kierowca.NrEwid).trimmed().isEmpty())
        return blad(NrEwid, QStringLiteral("Nie podano numeru ewidencyjnego!"));
    if (QString(Kierowca.Imie).trimmed().isEmpty())
        return blad(Imie, QStringLiteral("Nie podano imienia!"));
    if (QString(Kierowca.Nazwisko).trimmed().isEmpty())
        return blad(Nazwisko, QStringLiteral("Nie podano nazwiska!"));
    // Tests whether an answer was given at all, not what it was: a chosen "no" passes, an empty
    // optional does not.
    if (!JednaKarta)
        return blad(JednaKartaPole, QStringLiteral("Nie podano czy transakcja na jedną kartę!"));
    if (!PinZCentrali(m_pinZapisany) && !PinPoprawny(QString(Kierowca.PIN), m_u.DlugoscPin))
        return blad(Pin, QStringLiteral("PIN może składać się tylko z cyfr (najwyżej %1)!").arg(m_u.DlugoscPin));
    PoleBledu = Brak;
    return true;
}

bool TdmKierowcaEdycja::Zatwierdz()
{
    if (m_tryb == Pokaz)
        return false;
    // A PIN that PinZCentrali recognises cannot be changed here: the stored one replaces any edit,
    // and sprawdz then skips its format check.
    if (PinZCentrali(m_pinZapisany))
        Kierowca.PIN = m_pinZapisany;
    // Once VIP, always VIP; and only the VIP condition may set the flag.
    if (m_vipZapisany)
        VIP = true;
    else if (!m_u.WarunekVIP())
        VIP = false;
    Kierowca.JednaKarta = JednaKarta.value_or(false);
    if (!sprawdz())
        return false;
    try {
        // An edit already has its transaction from Otworz; a new driver gets one only now.
        if (!m_tx)
            m_tx.emplace(db::Transaction::begin(m_db));
        {
            // The savepoint confines a failed write, so the outer transaction and the row lock can
            // survive it and the user can correct the data and save again.
            db::Savepoint sp = db::Savepoint::begin(m_db);
            const auto &opis = db::TBOKierowcyDAccess::Desc();
            if (m_tryb == Nowy) {
                db::SqlQuery q(m_db, opis.insertStatement(QStringLiteral("bokierowca")));
                opis.bindRow(q, Kierowca);
                q.run();
            } else {
                db::SqlQuery q(m_db, opis.updateStatement(QStringLiteral("bokierowca")));
                opis.bindRow(q, Kierowca);
                q.run();
            }
            // VIP is kept outside the Kierowca record, so it needs its own statement, after the
            // insert has made the row.
            db::SqlQuery(m_db, QStringLiteral("update bokierowca set vip = :v where id = :id"))
                .bind(QStringLiteral(":v"), VIP ? 1 : 0)
                .bind(QStringLiteral(":id"), Kierowca.ID)
                .run();
            Identyfikatory.Zapisz();
            m_limity.Zapisz();
            if (!sp.release())
                throw db::DbException(sp.error());
        }
        m_tx->commitOrThrow();
        m_tx.reset();
    } catch (const std::exception &e) {
        // Identifiers and limits may have been written before the failure, so both are told to
        // restore their updates for the next attempt.
        Identyfikatory.RestoreUpdates();
        m_limity.RestoreUpdates();
        // A transaction that has ended is dropped, so that the next save begins a fresh one; an
        // active one is kept with its lock.
        if (m_tx && !m_tx->isActive())
            m_tx.reset();
        prompt().message(okno, Prompt::Critical, kBladZapisuKierowcy, KomunikatBleduZapisu(QString::fromStdString(e.what())), Prompt::Ok);
        return false;
    }
    // The saved values become the new baseline: a driver just saved as VIP stays VIP in later
    // saves.
    m_pinZapisany = QString(Kierowca.PIN);
    m_vipZapisany = VIP;
    return true;
}

bool TdmKierowcaEdycja::MoznaZamknac()
{
    return prompt().message(okno, Prompt::Question, QStringLiteral("Nie zapisane dane"),
                            QStringLiteral("Wprowadzone dane zostaną utracone! Kontynuować"), Prompt::Yes | Prompt::No)
           == Prompt::Yes;
}

// Rolls back whatever was not committed and releases the row lock. After a successful save there
// is no transaction left and this does nothing, so it may be called repeatedly, as the destructor
// does.
void TdmKierowcaEdycja::Zamknij()
{
    if (m_tx) {
        m_tx->rollback();
        m_tx.reset();
    }
}

} // namespace vask::fleet
