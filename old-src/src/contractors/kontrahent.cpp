/*
 * Holds one contractor row and its cards in memory and moves them through four states: closed,
 * browsing, edit and insert. Otworz or Nowy fills the object, ustawPole writes into m_bufor,
 * Zatwierdz posts that buffer to m_wiersz, and Zapisz compares m_wiersz with m_zapisany to decide
 * what goes to the database. Column names are kept in lower case and double as the map keys and
 * the SQL column list. Cards have their own list, where id 0 marks one still to be inserted and
 * m_kartyUsuniete collects the stored ones to delete. The getters near the end read through pole,
 * so they see an unposted edit at once.
 */
#include "contractors/kontrahent.h"

#include "contractors/kontrahslownik.h"
#include "contractors/kontrahsupport.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "core/util/strconv.h"
#include "core/util/uzytkownikdesc.h"
#include "db/records/odakontrah.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "discounts/calculators/dmrabatstzm.h"

#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>

namespace vask::contractors {

namespace {

// The columns the module handles: the table's own, up to KODKRAJUDATAWER.
QStringList kolumnyTabeli(const db::SqlQuery &q)
{
    QStringList out;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        // Lower case here is what lets pole and ustawPole find a column whatever case the caller
        // used.
        out << rec.fieldName(i).toLower();
        // The marker column itself is kept. Columns after it are not loaded or saved, and
        // ustawPole rejects them; a table without the marker is taken whole.
        if (out.last() == QLatin1String("kodkrajudatawer"))
            break;
    }
    return out;
}

} // namespace

// --- TKontrahField --------------------------------------------------------------

QVariant TKontrahField::Value() const { return m_owner.pole(m_name); }

void TKontrahField::SetValue(const QVariant &value) { m_owner.ustawPole(m_name, value); }

// --- TKontrahent ----------------------------------------------------------------

void TKontrahent::SetRodzajStacji(quint8 rodzaj) { UstawRodzajStacji(rodzaj); }
// The namespace qualifier is needed: an unqualified call would find this member and recurse
// without end.
quint8 TKontrahent::RodzajStacji() { return contractors::RodzajStacji(); }

TKontrahent::TKontrahent()
{
    TKontrahSupport::Init();
}

TKontrahent::TKontrahent(const QSqlDatabase &session)
    : m_session(session), m_ownSupp(std::make_unique<TKontrahSupport>(session))
{
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them.
TKontrahent::~TKontrahent() = default;

// A session given to the constructor wins over the main one. With neither, the result is a default
// QSqlDatabase, which is not valid for queries.
QSqlDatabase TKontrahent::sesja() const
{
    if (m_session)
        return *m_session;
    if (db::dmMainODAC)
        return db::dmMainODAC->GetSession();
    return {};
}

TKontrahSupport &TKontrahent::supp() const
{
    return m_ownSupp ? *m_ownSupp : *TKontrahSupport::Init();
}

// Fetches the column names once per object. Otworz also fills them from its own query, so this
// query runs just when Nowy is the first call.
void TKontrahent::kolumny()
{
    if (!m_kolumny.isEmpty())
        return;
    // The false condition returns no rows, but the result still describes the columns.
    db::SqlQuery q(sesja(), S("select * from kontrahent where false"));
    q.run();
    m_kolumny = kolumnyTabeli(q);
}

// In edit and insert the readers get the buffer, otherwise the posted row.
const QVariantMap &TKontrahent::wiersz() const
{
    return m_stan == Stan::Edycja || m_stan == Stan::Wstawianie ? m_bufor : m_wiersz;
}

// A closed object or an unknown column gives an invalid QVariant, which the getters turn into 0 or
// an empty string.
QVariant TKontrahent::pole(const QString &name) const
{
    if (m_stan == Stan::Zamkniety)
        return {};
    return wiersz().value(name.toLower());
}

void TKontrahent::ustawPole(const QString &name, const QVariant &value)
{
    const QString n = name.toLower();
    if (m_stan == Stan::Zamkniety)
        throw EKontrahent(S("Brak otwartego kontrahenta"));
    if (!m_kolumny.contains(n))
        throw EKontrahent(S("Pole %1 nie istnieje").arg(name));
    // Edycja has to run before the write, because it copies m_wiersz over m_bufor and would wipe
    // the new value.
    if (m_stan == Stan::Przegladanie)
        Edycja();
    m_bufor[n] = value;
}

void TKontrahent::Otworz(qint32 aID, bool TylkoAktywny)
{
    FVATAktywny = true;
    otworz(aID, TylkoAktywny, true);
}

// The reset comes before the query, so a missing row or a failed query leaves the object closed
// instead of showing the previous contractor.
void TKontrahent::otworz(qint32 aID, bool TylkoAktywny, bool zPlatnikiem)
{
    m_stan = Stan::Zamkniety;
    m_wiersz.clear();
    m_bufor.clear();
    m_zapisany.clear();
    m_nowyWCache = false;
    m_karty.clear();
    m_kartyUsuniete.clear();
    m_aktKarta = -1;
    m_kartyOtwarte = false;

    db::SqlQuery q(sesja(), S("select * from kontrahent where id = :id"));
    q.bind(S(":id"), aID);
    q.run();
    if (m_kolumny.isEmpty())
        m_kolumny = kolumnyTabeli(q);
    // Key 0 opens nothing, yet the query above has still supplied the column names.
    if (aID != 0 && q.next()) {
        for (const QString &c : std::as_const(m_kolumny))
            m_wiersz[c] = q.value(c);
        // A null 'aktywny' converts to 0 and so counts as inactive.
        if (!(TylkoAktywny && m_wiersz.value(S("aktywny")).toInt() == 0)) {
            m_stan = Stan::Przegladanie;
            m_zapisany = m_wiersz;
        } else {
            m_wiersz.clear();
        }
    }
    if (m_stan != Stan::Zamkniety) {
        // The same tableid 1 is written by Zapisz. Ordering by id makes the card with the lowest
        // id the current one.
        db::SqlQuery k(sesja(), S("select id, kodkresk, dodid from kodkreskowy where tableid = 1 and recid = :id order by id"));
        k.bind(S(":id"), aID);
        k.run();
        while (k.next())
            m_karty.push_back({k.integer(S("id")), k.text(S("kodkresk")), k.value(S("dodid"))});
        m_kartyOtwarte = true;
        m_aktKarta = m_karty.empty() ? -1 : 0;
    }
    KierowcaID = 0;
    m_platnik.reset();
    // The payer is opened with zPlatnikiem false, so loading stops after one level, even when two
    // contractors name each other as payer. He is loaded also when inactive.
    if (zPlatnikiem && PlatnikID() > 0) {
        m_platnik = m_session ? std::make_unique<TKontrahent>(*m_session) : std::make_unique<TKontrahent>();
        m_platnik->otworz(PlatnikID(), false, false);
    }
}

void TKontrahent::Nowy()
{
    FVATAktywny = true;
    // The columns must be known first, since the buffer below is built from them.
    kolumny();
    const qint32 id = supp().GetNewID();
    QString logo;
    supp().GenerujLogo(logo);
    // The defaults are read over the object's own session when it has one.
    std::unique_ptr<TRegAccess> reg = m_session ? std::make_unique<TRegAccess>(std::make_shared<FixedSession>(*m_session))
                                                : std::make_unique<TRegAccess>();
    reg->SetDefaultPath(S("\\GLOBAL"), false);
    db::TRecKontrahent r;
    UstawDomyslneNowegoKontrah(r, id, logo, UzytkownikDesc().ID, CzytajUstawieniaNowegoKontrah(*reg));
    m_bufor.clear();
    // Every column gets a key, null at first, so the insert in Zapisz names them all.
    for (const QString &c : std::as_const(m_kolumny))
        m_bufor[c] = QVariant();
    // A default whose column the table lacks is skipped; adding the key would make the buffer
    // differ from the column list.
    const auto set = [&](const char *c, const QVariant &v) {
        if (m_bufor.contains(S(c)))
            m_bufor[S(c)] = v;
    };
    set("aktywny", r.Aktywny ? 1 : 0);
    set("formapl", r.FormaPl);
    set("terminpl", r.TerminPl);
    set("typdokwy", r.TypDokWy);
    set("rodzaj", r.Rodzaj);
    set("typodbiorcy", r.TypOdbiorcy);
    set("typdostawcy", r.TypDostawcy);
    set("stan", r.Stan);
    set("logo", QString(r.Logo));
    set("rabatma", r.RabatMa);
    set("skonto", r.Skonto);
    set("opcje", r.Opcje);
    set("stanwprowadzenia", r.StanWprowadzenia);
    set("ocena", r.Ocena);
    set("uzytkownikid", r.UzytkownikId);
    // These start at 0 instead of null.
    for (const char *c : {"rabatpaliwotyp", "rabatpaliwowartosc", "rabatartykultyp", "rabatartykulwartosc", "rabatuslugatyp",
                          "rabatuslugawartosc"})
        set(c, 0);
    set("okresfaktajent", r.OkresFaktAjent);
    set("okresfaktcpn", r.OkresFaktCPN);
    set("firma", r.Firma);
    set("data", r.Data);
    m_bufor[S("id")] = id;
    m_wiersz.clear();
    m_zapisany.clear();
    m_stan = Stan::Wstawianie;
    // This flag, not the state, sends Zapisz to the insert; it survives Zatwierdz(false) and later
    // edits until the row is stored.
    m_nowyWCache = true;
    m_karty.clear();
    m_kartyUsuniete.clear();
    m_aktKarta = -1;
    // Cards can be added before the row exists; Zapisz writes them after it, with the new id as
    // recid.
    m_kartyOtwarte = true;
    m_platnik.reset();
}

void TKontrahent::Edycja()
{
    // Does nothing when already in edit or insert, so a repeated call keeps the pending values.
    if (m_stan != Stan::Przegladanie)
        return;
    m_bufor = m_wiersz;
    m_stan = Stan::Edycja;
}

bool TKontrahent::NowoUtworzony() const { return m_stan == Stan::Wstawianie || m_nowyWCache; }

// Posting affects memory alone unless Zapisac is true. Nowy, Zatwierdz(false), a SetValue and
// Zatwierdz(true) together give a single insert holding the final values.
void TKontrahent::Zatwierdz(bool Zapisac)
{
    if (m_stan == Stan::Edycja || m_stan == Stan::Wstawianie) {
        m_wiersz = m_bufor;
        m_bufor.clear();
        m_stan = Stan::Przegladanie;
    }
    if (Zapisac)
        Zapisz();
}

// Leaving an edit returns to the last posted row, which may itself be unsaved, and leaves the card
// list as it is. Leaving a fresh insert closes the object and drops its cards.
void TKontrahent::Porzuc()
{
    if (m_stan == Stan::Edycja) {
        m_bufor.clear();
        m_stan = Stan::Przegladanie;
    } else if (m_stan == Stan::Wstawianie) {
        m_bufor.clear();
        m_stan = m_nowyWCache && !m_wiersz.isEmpty() ? Stan::Przegladanie : Stan::Zamkniety;
        if (m_stan == Stan::Zamkniety) {
            m_nowyWCache = false;
            m_kartyOtwarte = false;
            m_karty.clear();
            m_aktKarta = -1;
        }
    }
}

// Works from m_wiersz, so an edit still in m_bufor is not written until Zatwierdz posts it. The
// row and the cards are judged separately: adding one card to an unchanged contractor inserts the
// card and sends no update.
void TKontrahent::Zapisz()
{
    const QSqlDatabase db = sesja();
    const bool wiersz = m_stan != Stan::Zamkniety && (m_nowyWCache || m_wiersz != m_zapisany);
    // A card is pending when it has no key yet, or when a stored one was removed.
    const bool karty = m_kartyOtwarte && (!m_kartyUsuniete.empty()
                                          || std::any_of(m_karty.begin(), m_karty.end(), [](const Karta &k) { return k.id == 0; }));
    if (!wiersz && !karty)
        return;
    // The contractor and his cards together: a savepoint inside the caller's transaction.
    db::Transaction t = db::Transaction::begin(db);
    const qint32 id = qint32(m_wiersz.value(S("id")).toLongLong());
    if (wiersz && m_nowyWCache) {
        QStringList cols, phs;
        for (const QString &c : std::as_const(m_kolumny)) {
            cols << c;
            phs << S(":") + c;
        }
        db::SqlQuery ins(db, S("insert into kontrahent (") + cols.join(',') + S(") values (") + phs.join(',') + S(")"));
        for (const QString &c : std::as_const(m_kolumny))
            ins.bind(S(":") + c, m_wiersz.value(c));
        ins.run();
    } else if (wiersz) {
        // Locks by the stored key, as 'id' may itself be among the edited columns.
        db::SqlQuery lock(db, S("select id from kontrahent where id = :id for update nowait"));
        lock.bind(S(":id"), qint32(m_zapisany.value(S("id")).toLongLong()));
        lock.run();
        QStringList sets;
        QStringList changed;
        // Just the changed columns are sent, so values another session stored in the others are
        // not overwritten. If only 'nazwa' differs, the statement is "update kontrahent set nazwa
        // = :nazwa where id = :old_id".
        for (const QString &c : std::as_const(m_kolumny)) {
            if (m_wiersz.value(c) != m_zapisany.value(c)) {
                sets << c + S(" = :") + c; // the table's own column names, never input
                changed << c;
            }
        }
        db::SqlQuery upd(db, S("update kontrahent set ") + sets.join(S(", ")) + S(" where id = :old_id"));
        for (const QString &c : std::as_const(changed))
            upd.bind(S(":") + c, m_wiersz.value(c));
        upd.bind(S(":old_id"), qint32(m_zapisany.value(S("id")).toLongLong()));
        upd.run();
    }
    // New card keys wait here until the commit. Were they put into m_karty at once, a failure
    // would leave cards looking stored, and the next Zapisz would skip them.
    std::vector<std::pair<size_t, qint64>> noweId;
    if (karty) {
        for (qint64 kid : m_kartyUsuniete) {
            db::SqlQuery d(db, S("delete from kodkreskowy where id = :id"));
            d.bind(S(":id"), kid);
            d.run();
        }
        for (size_t i = 0; i < m_karty.size(); ++i) {
            if (m_karty[i].id != 0)
                continue;
            // Sends id 0 and reads back the key the database returns for the row.
            db::SqlQuery ins(db, S("insert into kodkreskowy (id, tableid, recid, kodkresk, dodid) values (0, 1, :recid, :kod, :dodid) "
                                   "returning id"));
            ins.bind(S(":recid"), id).bind(S(":kod"), m_karty[i].kod).bind(S(":dodid"), m_karty[i].dodId);
            ins.run();
            if (!ins.next())
                throw db::DbException(ins.error());
            noweId.emplace_back(i, ins.integer(0));
        }
    }
    // Must come before the cache update below: if it throws, m_zapisany and the pending cards are
    // unchanged and Zapisz can be called again.
    t.commitOrThrow();
    // Applied: the cache now matches the stored rows.
    if (wiersz) {
        m_zapisany = m_wiersz;
        m_nowyWCache = false;
    }
    for (const auto &[i, kid] : noweId)
        m_karty[i].id = kid;
    if (karty)
        m_kartyUsuniete.clear();
}

// True when no other contractor with rodzaj 2 and typodbiorcy 2 has the same tax number and
// postcode. Null and empty compare as equal, so two such contractors without a NIP in one postcode
// clash.
bool TKontrahent::nipKodUnikalny()
{
    // quMisc belongs to the support object and is used by logoUnikalne too, so the count has to be
    // read before the query is prepared again.
    db::SqlQuery &q = supp().quMisc();
    q.prepare(S("select count(*) from kontrahent where id <> :id and rodzaj = 2 and typodbiorcy = 2 "
                "and coalesce(nip,'') = coalesce(cast(:nip as varchar),'') "
                "and coalesce(kodpoczt,'') = coalesce(cast(:kod as varchar),'')"));
    q.bind(S(":id"), ID()).bind(S(":nip"), NIP()).bind(S(":kod"), pole(S("kodpoczt")).toString());
    q.run();
    return q.next() && q.integer(0) == 0;
}

bool TKontrahent::logoUnikalne()
{
    const QString logo = pole(S("logo")).toString();
    // A missing logo clashes with nothing.
    if (logo.isEmpty())
        return true;
    db::SqlQuery &q = supp().quMisc();
    q.prepare(S("select count(*) from kontrahent where id <> :id and logo = :logo"));
    q.bind(S(":id"), ID()).bind(S(":logo"), logo);
    q.run();
    return q.next() && q.integer(0) == 0;
}

// Checks run from the name, through NIP with postcode, to the logo, and stop at the first failure.
bool TKontrahent::CzyDanePoprawne(QString &Komunikat, bool SprawdzLogo)
{
    Komunikat.clear();
    if (Nazwa().isEmpty()) {
        Komunikat = S("Nie podano nazwy kontrahenta!");
        return false;
    }
    const qint64 typ = pole(S("typodbiorcy")).toLongLong();
    const bool kredytowy = pole(S("rodzaj")).toLongLong() == RodzajKontrah::Odbiorca
        && (typ == TypOdbiorcy::Kredytowany || typ == TypOdbiorcy::Terminowy);
    if (kredytowy) {
        const quint8 rodzaj = RodzajStacji();
        // Station kind 0 refuses a duplicate, kind 1 asks the user, and other kinds skip this
        // check.
        if (rodzaj == 0) {
            if (!nipKodUnikalny()) {
                Komunikat = S("Podany NIP i kod pocztowy powinny być unikalne dla kontrahenta kredytowanego!");
                return false;
            }
        } else if (rodzaj == 1) {
            // The order matters: with the warning switched off no query runs, and the question
            // appears only after a duplicate is found.
            if (supp().OstrzegajNIPKodNieunikalny && !nipKodUnikalny()
                && !ZapytajTakNie(S("Podany NIP i kod pocztowy powinny być unikalne dla kontrahenta kredytowanego! "
                                    "Czy mimo to chcesz zapisać dane odbiorcy?"),
                                  S("Dane kontrahenta")))
                return false;
        }
    }
    if (SprawdzLogo && !logoUnikalne()
        && !ZapytajTakNie(S("Podane LOGO w danych odbiorcy nie jest unikalne! Czy mimo to chcesz zapisać dane odbiorcy?"),
                          S("Dane kontrahenta")))
        return false;
    return true;
}

// The database is checked first, so a taken code raises even when no card list is open. The new
// card becomes the current one and waits for Zapisz.
void TKontrahent::DodajKodKresk(const QString &aKod)
{
    if (supp().CzyKodKreskIstnieje(aKod))
        throw EKontrahent(S("Podany kod kreskowy jest już zapisany w bazie danych!"));
    if (!m_kartyOtwarte)
        return;
    for (const Karta &k : m_karty)
        if (k.kod == aKod)
            return;
    if (aKod.isEmpty())
        throw EKontrahent(S("Pole KODKRESK musi mieć wartość"));
    m_karty.push_back({0, aKod.toUpper(), QVariant()});
    m_aktKarta = int(m_karty.size()) - 1;
}

// Ignores case, as added codes are kept in upper case. With no match the current card stays as it
// was.
void TKontrahent::UstawKodKresk(const QString &aKod)
{
    for (size_t i = 0; i < m_karty.size(); ++i) {
        if (m_karty[i].kod.compare(aKod, Qt::CaseInsensitive) == 0) {
            m_aktKarta = int(i);
            return;
        }
    }
}

void TKontrahent::UsunAktKodKresk()
{
    if (m_aktKarta < 0 || m_aktKarta >= int(m_karty.size()))
        return;
    // A card not stored yet has no row to delete, so it simply leaves the list.
    if (m_karty[size_t(m_aktKarta)].id != 0)
        m_kartyUsuniete.push_back(m_karty[size_t(m_aktKarta)].id);
    m_karty.erase(m_karty.begin() + m_aktKarta);
    // The next card takes the removed one's place. Removing the last of three moves the index from
    // 2 to 1; removing a sole card gives -1, meaning none.
    if (m_aktKarta >= int(m_karty.size()))
        m_aktKarta = int(m_karty.size()) - 1;
}

QStringList TKontrahent::KodyKresk() const
{
    QStringList out;
    for (const Karta &k : m_karty)
        out << k.kod;
    return out;
}

QString TKontrahent::AktKodKresk() const
{
    return m_aktKarta >= 0 && m_aktKarta < int(m_karty.size()) ? m_karty[size_t(m_aktKarta)].kod : QString();
}

// The calculator is created on first use and kept. RabatProc is true when it leaves or sets proc
// to 1, so Wartosc is then a percentage.
void TKontrahent::DajRabatDlaPozTow(qint32 aPozTowID, bool &RabatProc, Currency &Wartosc)
{
    if (!Rabat)
        Rabat = m_session ? std::make_unique<discounts::TdmRabatStZm>(*m_session) : std::make_unique<discounts::TdmRabatStZm>();
    int proc = 1;
    Wartosc = Currency();
    Rabat->GetRabat4KontrahPozTow(ID(), aPozTowID, Wartosc, proc);
    RabatProc = proc == 1;
}

bool TKontrahent::DajStalaCenaDlaPozTow(qint32 aPozTowID, Currency &Cena, Currency &CenaBazowa, Currency &Odchylenie,
                                        bool &OdchylenieProc)
{
    Cena = Currency();
    // A closed or keyless contractor has no fixed price. Apart from Cena the outputs are untouched
    // here, so read them after a true result.
    if (ID() < 1)
        return false;
    return supp().DajStalaCenaDlaPozTow(aPozTowID, ID(), Cena, CenaBazowa, Odchylenie, OdchylenieProc);
}

// Writes straight to the table and ignores the object's state; call Otworz afterwards to see the
// restored row. An active or unknown contractor matches no row and gives false. typodbiorcy is set
// to 1, whatever it was before.
bool TKontrahent::PrzywrocNieAktywnego(qint32 aID)
{
    db::SqlQuery q(sesja(), S("update kontrahent set aktywny = 1, typodbiorcy = 1, ostatniamodyfik = current_date, "
                              "uzytkownikid = :uzytkownik where id = :id and aktywny = 0"));
    q.bind(S(":uzytkownik"), UzytkownikDesc().ID).bind(S(":id"), aID);
    q.run();
    return q.numRowsAffected() > 0;
}

bool TKontrahent::ZapytajTakNie(const QString &Tekst, const QString &Tytul)
{
    // Any answer other than Yes, closing the box included, counts as No.
    return prompt().message(nullptr, Prompt::Question, Tytul, Tekst, Prompt::Yes | Prompt::No)
        == Prompt::Yes;
}

qint32 TKontrahent::ID() const { return m_stan == Stan::Zamkniety ? 0 : qint32(pole(S("id")).toLongLong()); }
QString TKontrahent::Nazwa() const { return pole(S("nazwa")).toString(); }
QString TKontrahent::NIP() const { return pole(S("nip")).toString(); }

// Station kind 0 keeps the two types apart, while elsewhere both count: a Kredytowany contractor
// gives false at kind 0 and true at kind 1.
bool TKontrahent::Terminowy() const
{
    const qint64 typ = pole(S("typodbiorcy")).toLongLong();
    if (RodzajStacji() == 0)
        return typ == TypOdbiorcy::Terminowy;
    return typ == TypOdbiorcy::Terminowy || typ == TypOdbiorcy::Kredytowany;
}

bool TKontrahent::TylkoTerminowy() const { return pole(S("typodbiorcy")).toLongLong() == TypOdbiorcy::Terminowy; }
bool TKontrahent::Kredytowy() const { return pole(S("typodbiorcy")).toLongLong() == TypOdbiorcy::Kredytowany; }
qint32 TKontrahent::TypdokWyjsciowy() const { return qint32(pole(S("typdokwy")).toLongLong()); }
// A bit set; null reads as 0. The value 34 (0x22), for example, turns on both 0x2 and 0x20 below.
qint32 TKontrahent::OpcjeKontrah() const { return qint32(pole(S("opcje")).toLongLong()); }
bool TKontrahent::Opcje_kopKierowcyPojazdyWybieraniTylkoZListy() const { return OpcjeKontrah() & 0x2; }
bool TKontrahent::Opcje_KontrahFlotaVelox() const { return OpcjeKontrah() & 0x20; }
bool TKontrahent::Opcje_KontrahFlotaGotowka() const { return OpcjeKontrah() & 0x400; }
bool TKontrahent::Opcje_KontrahWyslijDokNaEmail() const
{
    // The flag alone is not enough: a blank address switches it off.
    return (OpcjeKontrah() & 0x10000) && !pole(S("email")).toString().trimmed().isEmpty();
}
bool TKontrahent::Opcje_CenaBazowaZaokPodwojnie() const { return OpcjeKontrah() & 0x100000; }
// Tests the sign bit the other way round: on for 0 and for a closed object, off once bit 31 makes
// the value negative.
bool TKontrahent::Opcje_KontrahWeryfikacjaGUS() const { return OpcjeKontrah() >= 0; }
qint32 TKontrahent::PlatnikID() const { return qint32(pole(S("platnikid")).toLongLong()); }
bool TKontrahent::UTA() const { return m_stan != Stan::Zamkniety && pole(S("typkontrah")).toLongLong() == TypKontrah::UTA; }
bool TKontrahent::DKV() const { return m_stan != Stan::Zamkniety && pole(S("typkontrah")).toLongLong() == TypKontrah::DKV; }
// A closed object answers 1 here and "PL" for KodKraju; an open row with a null column gives 0 and
// an empty string instead.
qint32 TKontrahent::Firma() const { return m_stan == Stan::Zamkniety ? 1 : qint32(pole(S("firma")).toLongLong()); }
QString TKontrahent::KodKraju() const { return m_stan == Stan::Zamkniety ? S("PL") : pole(S("kodkraju")).toString(); }
bool TKontrahent::Zweryfikowano() const { return m_stan != Stan::Zamkniety && pole(S("zweryfikowano")).toLongLong() == 1; }

} // namespace vask::contractors
