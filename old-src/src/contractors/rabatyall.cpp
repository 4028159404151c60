/*
 * Reads the active customers of one group into m_wszystkie, narrows them by the search text into
 * m_widok, and edits the limits or card of the row m_biezacy points at. The view is rebuilt by
 * Odswiez, which queries the database, and by SetSzukaj, which filters the rows already read;
 * setting the group or the sort merely stores the value, so Odswiez must follow before the rows
 * agree with it. Both rebuilds note the current customer's ID first and look it up again
 * afterwards. The edits write straight to KONTRAHENT and then reload.
 */
#include "contractors/rabatyall.h"

#include "admin/uprawnienia.h"
#include "contractors/kartakontrah.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask::contractors {

namespace {

using db::SqlQuery;

QString tytul(TRabatyAllLista::Sortowanie s)
{
    switch (s) {
    case TRabatyAllLista::Nazwa: return QStringLiteral("Nazwa");
    case TRabatyAllLista::NazwaSkr: return QStringLiteral("Nazwa skr.");
    case TRabatyAllLista::NIP: return QStringLiteral("NIP");
    case TRabatyAllLista::Logo: return QStringLiteral("Logo");
    case TRabatyAllLista::Miasto: return QStringLiteral("Miejscowość");
    }
    return {};
}

// Must pair each sort with the same column as tytul, or cells would stand under the wrong heading.
// The NIP comes back as stored, with its separators; repNIP serves the search alone.
QString pole(const TOdbiorcaRabatow &r, TRabatyAllLista::Sortowanie s)
{
    switch (s) {
    case TRabatyAllLista::Nazwa: return r.Nazwa;
    case TRabatyAllLista::NazwaSkr: return r.NazwaSkr;
    case TRabatyAllLista::NIP: return r.NIP;
    case TRabatyAllLista::Logo: return r.Logo;
    case TRabatyAllLista::Miasto: return r.Miejscowosc;
    }
    return {};
}

// Puts the sort column first and keeps the rest in enum order: sorting by NIP gives NIP, Nazwa,
// NazwaSkr, Logo, Miasto. Kolumny and Teksty both build on it, which keeps headings and cells
// aligned.
QList<TRabatyAllLista::Sortowanie> kolejnosc(TRabatyAllLista::Sortowanie s)
{
    QList<TRabatyAllLista::Sortowanie> out{s};
    for (auto k : {TRabatyAllLista::Nazwa, TRabatyAllLista::NazwaSkr, TRabatyAllLista::NIP, TRabatyAllLista::Logo,
                   TRabatyAllLista::Miasto})
        if (k != s)
            out << k;
    return out;
}

} // namespace

// The clock is held by reference, so it must outlive the list.
TRabatyAllLista::TRabatyAllLista(QSqlDatabase db, const Clock &clock) : m_db(std::move(db)), m_clock(clock) {}

QStringList TRabatyAllLista::Kolumny() const
{
    QStringList out;
    for (Sortowanie s : kolejnosc(m_sort))
        out << tytul(s);
    return out;
}

QStringList TRabatyAllLista::Teksty(const TOdbiorcaRabatow &r) const
{
    QStringList out;
    for (Sortowanie s : kolejnosc(m_sort))
        out << pole(r, s);
    return out;
}

// 0 stands for no current customer. The bounds are checked here because SetBiezacy accepts any
// index.
qint32 TRabatyAllLista::KontrahID() const
{
    return m_biezacy >= 0 && m_biezacy < m_widok.size() ? m_widok[m_biezacy].ID : 0;
}

// Searches the filtered view, so a customer hidden by the search text is not found. On failure the
// position stays as it was and the caller must choose a new one.
bool TRabatyAllLista::Znajdz(qint32 id)
{
    for (int i = 0; i < m_widok.size(); ++i)
        if (m_widok[i].ID == id) {
            m_biezacy = i;
            return true;
        }
    return false;
}

void TRabatyAllLista::Odswiez()
{
    // Indexed by the Sortowanie value, so the entries must keep the enum's order. The ID added
    // after the column gives rows with equal values a stable order.
    static const char *const porzadki[] = {"nazwa", "nazwaskr", "nip", "logo", "miejscowosc"};
    const qint32 byl = KontrahID();
    // Emptied before the query runs, so a failed read ends with no rows and position -1 instead of
    // stale data.
    m_wszystkie.clear();
    // The group is bound; the order is one of the fixed columns above.
    SqlQuery q(m_db, QStringLiteral(
        "select * from (select id, nazwa, nazwaskr, nip, logo, miejscowosc, typodbiorcy, maxlimit4rabatstalyon, "
        "maxlimit4rabatstaly, maxlimit4rabatzmiennyon, maxlimit4rabatzmienny, "
        "translate(nip, '!ABCDEFGHIJKLMNOPQRSTUWXYZ-,;. ', '!') repnip from kontrahent "
        "where (coalesce(rodzaj, 0) & 2) = 2 and aktywny = 1 and (:gk < 0 or gk_id = :gk)) k order by ")
                         + QString::fromLatin1(porzadki[m_sort]) + QStringLiteral(", id"));
    // A negative group makes the first half of the condition true and lets all groups through; 0
    // and above are compared with gk_id.
    q.bind(QStringLiteral(":gk"), m_grupa);
    if (!q.exec()) {
        prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), q.error().message, Prompt::Ok);
    } else {
        while (q.next()) {
            TOdbiorcaRabatow r;
            r.ID = qint32(q.integer(QStringLiteral("id")));
            r.Nazwa = q.text(QStringLiteral("nazwa"));
            r.NazwaSkr = q.text(QStringLiteral("nazwaskr"));
            r.NIP = q.text(QStringLiteral("nip"));
            r.Logo = q.text(QStringLiteral("logo"));
            r.Miejscowosc = q.text(QStringLiteral("miejscowosc"));
            r.TypOdbiorcy = int(q.integer(QStringLiteral("typodbiorcy")));
            r.StalyOn = q.integer(QStringLiteral("maxlimit4rabatstalyon")) == 1;
            r.Staly = q.currency(QStringLiteral("maxlimit4rabatstaly"));
            r.ZmiennyOn = q.integer(QStringLiteral("maxlimit4rabatzmiennyon")) == 1;
            r.Zmienny = q.currency(QStringLiteral("maxlimit4rabatzmienny"));
            r.repNIP = q.text(QStringLiteral("repnip"));
            m_wszystkie << r;
        }
    }
    filtruj();
    // The row is found by ID because its index may have changed. If it is gone, the first row
    // becomes current, or -1 when the view is empty.
    if (byl == 0 || !Znajdz(byl))
        m_biezacy = m_widok.isEmpty() ? -1 : 0;
}

void TRabatyAllLista::SetSzukaj(const QString &text)
{
    // Must be taken before filtruj replaces m_widok, since KontrahID reads the ID from that list.
    const qint32 byl = KontrahID();
    m_szukaj = text;
    filtruj();
    if (byl == 0 || !Znajdz(byl))
        m_biezacy = m_widok.isEmpty() ? -1 : 0;
}

void TRabatyAllLista::filtruj()
{
    QString klucz = m_szukaj;
    // A typed "123-45 6" becomes "123456", which can then match repNIP, where the separators are
    // already removed.
    if (m_sort == NIP) {
        klucz.clear();
        for (QChar c : m_szukaj)
            if (c.isDigit())
                klucz += c;
    }
    // Also reached in NIP order when the text holds no digit, so typing "abc" there shows the
    // whole list.
    if (klucz.isEmpty()) {
        m_widok = m_wszystkie;
        return;
    }
    m_widok.clear();
    for (const TOdbiorcaRabatow &r : std::as_const(m_wszystkie)) {
        const QString wartosc = m_sort == NIP ? r.repNIP : pole(r, m_sort);
        if (wartosc.startsWith(klucz, Qt::CaseInsensitive))
            m_widok << r;
    }
}

void TRabatyAllLista::EdytujLimity()
{
    if (KontrahID() == 0 || !edytujLimity)
        return;
    const TOdbiorcaRabatow &r = m_widok[m_biezacy];
    // The dialog works on a copy, so a cancelled edit leaves the row's values untouched.
    TLimityRabatow l{r.StalyOn, r.Staly, r.ZmiennyOn, r.Zmienny};
    if (!edytujLimity(l))
        return;
    if (ZapiszLimity(r.ID, l))
        Odswiez();
}

bool TRabatyAllLista::ZapiszLimity(qint32 id, const TLimityRabatow &l)
{
    SqlQuery q(m_db, QStringLiteral("update kontrahent set maxlimit4rabatstalyon = :so, maxlimit4rabatstaly = :s, "
                                    "maxlimit4rabatzmiennyon = :zo, maxlimit4rabatzmienny = :z where id = :id"));
    // The switches are stored as 1 and 0; Odswiez takes 1 as on and any other value as off.
    q.bind(QStringLiteral(":so"), l.StalyOn ? 1 : 0).bind(QStringLiteral(":s"), l.Staly);
    q.bind(QStringLiteral(":zo"), l.ZmiennyOn ? 1 : 0).bind(QStringLiteral(":z"), l.Zmienny);
    q.bind(QStringLiteral(":id"), id);
    if (q.exec())
        return true;
    prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), q.error().message, Prompt::Ok);
    return false;
}

// The base right 0x400 is needed in every case. Type 2 also needs 0x800 and type 4 also needs
// 0x1000, so a user with 0x400 alone can edit type 0 but not type 2.
bool TRabatyAllLista::KartaEdytowalna(const TRecUzytkownikDesc &user, int typOdbiorcy)
{
    if (!SprawdzUprawnienia(user, Right::all(18, 0x400)))
        return false;
    if (typOdbiorcy == 2)
        return SprawdzUprawnienia(user, Right::all(18, 0x800));
    if (typOdbiorcy == 4)
        return SprawdzUprawnienia(user, Right::all(18, 0x1000));
    return true;
}

void TRabatyAllLista::EdycjaKontrahenta()
{
    qint32 id = KontrahID();
    if (id == 0)
        return;
    const TRecUzytkownikDesc user = UzytkownikDesc();
    const bool edycja = KartaEdytowalna(user, m_widok[m_biezacy].TypOdbiorcy);
    // A card opened for viewing never reaches the update, whatever the call returns.
    if (!PokazKarteKontrah(m_db, id, edycja ? TTrybKartyKontrah::Edycja : TTrybKartyKontrah::Podglad) || !edycja)
        return;
    // Besides the stamp, an empty short name is filled with the first 40 characters of the full
    // name; one already set is kept.
    SqlQuery q(m_db, QStringLiteral("update kontrahent set ostatniamodyfik = :teraz, uzytkownikid = :u, "
                                    "nazwaskr = case when coalesce(nazwaskr, '') = '' then substr(nazwa, 1, 40) "
                                    "else nazwaskr end where id = :id"));
    q.bind(QStringLiteral(":teraz"), m_clock.now()).bind(QStringLiteral(":u"), user.ID).bind(QStringLiteral(":id"), id);
    if (!q.exec())
        prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), q.error().message, Prompt::Ok);
    // Runs even when the stamp failed, because the card itself may have changed what the list
    // shows.
    Odswiez();
}

} // namespace vask::contractors
