/*
 * Carries out the changes that can be made to one row of the sales-document browser, from
 * contractor, payer and vehicle to split payment and the removal of the newest collective invoice.
 * The methods work on a TDokRozchWiersz, a snapshot of the list's row, and test it first so that a
 * refusal costs no query. Contractor, payer, vehicle and split payment then read the KSeF state
 * again just before writing, since the snapshot may have aged while the user was choosing.
 * Refusals and exceptions are shown here and not passed on. The bool result tells the caller
 * whether there may be something new to display.
 */
#include "invoicing/zmianydokrozch.h"

#include "admin/uprawnienia.h"
#include "core/settings/logoper.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "invoicing/dmfakturwz.h"
#include "invoicing/modyfikacjadok.h"
#include "invoicing/pojazddokrozch.h"
#include "sales/ksefswitches.h"

#include <QSqlRecord>

namespace vask::invoicing {

namespace {

// Rights word 27 of the browser.
constexpr int kSlowoPrzegladu = 27;
// Single bits within that word, each handed to prawo on its own by the method it guards.
constexpr quint32 kPrawoUsunFVWZ = 0x40;
constexpr quint32 kPrawoKontrahent = 0x80;
constexpr quint32 kPrawoFVUsluga = 0x100;
constexpr quint32 kPrawoPojazd = 0x200;

// Bits of StanDokumentu, to be tested with & because several can be set together: 12 means both
// corrected and grouped.
constexpr qint64 kSdKorygowany = 4;
constexpr qint64 kSdZestawiony = 8;
constexpr qint64 kSdFlota = 0x20000;

} // namespace

// Copies the row by column name. A column that is null or absent from the record turns into 0, an
// empty text or an invalid date without any error, so a query that omits id yields ID 0, which the
// methods refuse. StanDokumentu is read as 64 bits because it carries flags.
TDokRozchWiersz TDokRozchWiersz::ZRekordu(const QSqlRecord &r)
{
    TDokRozchWiersz d;
    d.ID = r.value(QStringLiteral("id")).toInt();
    d.TypDok = r.value(QStringLiteral("typdok")).toInt();
    d.NrDok = r.value(QStringLiteral("nrdok")).toString();
    d.Data = r.value(QStringLiteral("data")).toDateTime();
    d.StanDokumentu = r.value(QStringLiteral("standokumentu")).toLongLong();
    d.KontrahID = r.value(QStringLiteral("kontrahid")).toInt();
    d.KontrahNazwa = r.value(QStringLiteral("kontrahnazwa")).toString();
    d.PlatnikID = r.value(QStringLiteral("platnikid")).toInt();
    d.PlatnikNazwa = r.value(QStringLiteral("platniknazwa")).toString();
    d.NumerRej = r.value(QStringLiteral("numerrej")).toString();
    d.OdbiorcaDok = r.value(QStringLiteral("odbiorcadok")).toString();
    d.DotyczyTypDok = r.value(QStringLiteral("dotyczytypdok")).toInt();
    d.DotyczyDokID = r.value(QStringLiteral("dotyczydokid")).toInt();
    d.SplitPayment = r.value(QStringLiteral("splitpayment")).toInt();
    d.Ksef = r.value(QStringLiteral("ksef")).toInt();
    return d;
}

// The clock is never null after this, while settings and log may be and are resolved by reg() and
// log().
TZmianyDokRozch::TZmianyDokRozch(const QSqlDatabase &session, TRegAccess *reg, TdmOperLog *log, const Clock *clock)
    : m_db(session.isValid() ? session : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase())),
      m_reg(reg), m_log(log), m_clock(clock ? clock : &systemClock())
{
    // The default removal opens a module for one invoice and drops it afterwards. It captures a
    // copy of the session handle instead of this object, so the function does not depend on the
    // object's lifetime.
    UsunFaktureWZ = [sesja = m_db](qint32 id) {
        TFakturWZSrodowisko env;
        env.GlownaSesja = sesja;
        TdmFakturWZ modul(env);
        modul.UsunFakture(id);
    };
}

// Looked up at each call, so global settings that appear after construction are still found. The
// result can be null, and callers that read from it directly test for that.
TRegAccess *TZmianyDokRozch::reg() const
{
    return m_reg ? m_reg : GlobalRegAccess();
}

// Null when no log was given and the program's cannot be set up; loguj then skips the entry.
TdmOperLog *TZmianyDokRozch::log() const
{
    if (m_log)
        return m_log;
    return EnsureOperLog() ? OperLog() : nullptr;
}

// Both conditions must hold: a document marked as sent blocks nothing while KSeF is not active.
// The state is tested first, so the settings are consulted only for sent documents.
bool TZmianyDokRozch::WyslanyDoKSEF(int stan) const
{
    return sales::CzyWyslanyDoKSEF(stan) && sales::CzyKSEFAktywny(reg(), *m_clock);
}

// Fetches the current state instead of the one in the list's row. A null state and a row that no
// longer exists both read as 0.
int TZmianyDokRozch::stanKsef(qint32 id) const
{
    db::SqlQuery q(m_db, QStringLiteral("select coalesce(ksef, 0) from nagldokrozch where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    return q.next() ? int(q.integer(0)) : 0;
}

// True means refused and already shown, so the caller only has to return. It serves both the state
// from the row and the fresh one from stanKsef, with the same text.
bool TZmianyDokRozch::odmowaKsef(int stan, const QString &tekst)
{
    if (!WyslanyDoKSEF(stan))
        return false;
    blad(tekst);
    return true;
}

bool TZmianyDokRozch::prawo(quint32 bit)
{
    // The action may have been reached with its button hidden.
    if (SprawdzUprawnienia(Right::all(kSlowoPrzegladu, bit)))
        return true;
    // The refusal is shown here, so callers return without a message of their own.
    blad(RightsRefusalText(), MainTexts().sBlad);
    return false;
}

bool TZmianyDokRozch::pytanie(const QString &tekst)
{
    // Only an explicit Yes counts; any other way of leaving the message is a no.
    return prompt().message(Rodzic, Prompt::Question, MainTexts().sPytanie, tekst,
                            Prompt::Yes | Prompt::No) == Prompt::Yes;
}

void TZmianyDokRozch::ostrzezenie(const QString &tekst, const QString &caption)
{
    // An empty caption stands for the standard warning title.
    prompt().message(Rodzic, Prompt::Warning, caption.isEmpty() ? MainTexts().sOstrzezenie : caption, tekst,
                     Prompt::Ok);
}

void TZmianyDokRozch::informacja(const QString &tekst)
{
    prompt().message(Rodzic, Prompt::Information, QStringLiteral("Informacja"), tekst, Prompt::Ok);
}

void TZmianyDokRozch::blad(const QString &tekst, const QString &caption)
{
    prompt().message(Rodzic, Prompt::Critical, caption, tekst, Prompt::Ok);
}

void TZmianyDokRozch::bladBazy(const std::exception &e)
{
    // The exception's bytes are taken as UTF-8, which keeps Polish letters in the messages
    // readable.
    blad(QString::fromUtf8(e.what()), MainTexts().sBlad);
}

bool TZmianyDokRozch::moznaModyfikowac(const QDateTime &data) const
{
    // Passes this object's settings and clock, so that a clock given to the constructor governs
    // the age check as well.
    return CzyMoznaModyfikowacDokument(data, reg(), *m_clock);
}

void TZmianyDokRozch::loguj(const QString &gdzie, const QString &stara, const QString &nowa, const QString &opis)
{
    // The log never fails its caller; a missing log is no reason to stop.
    if (TdmOperLog *l = log())
        l->Write(QStringLiteral("MODYFIKACJA DANYCH"), gdzie, stara, nowa, opis);
}

// ---- contractor and payer ----------------------------------------------------

bool TZmianyDokRozch::ZmianaKontrahenta(const TDokRozchWiersz &d)
{
    return zmianaKontrahPlatnik(d, Zmiana::Kontrahent);
}

bool TZmianyDokRozch::ZmianaPlatnika(const TDokRozchWiersz &d)
{
    return zmianaKontrahPlatnik(d, Zmiana::Platnik);
}

bool TZmianyDokRozch::zmianaKontrahPlatnik(const TDokRozchWiersz &d, Zmiana z)
{
    // One body serves both changes. The contractor's path has extra refusals and copies address
    // data, while the payer's path writes only an id and may also clear it.
    const bool kontrah = z == Zmiana::Kontrahent;
    const QString tekstKsef = kontrah
        ? QStringLiteral("Nie Można zmienić kontrahenta, ponieważ dokument został wysłany do systemu KSEF.")
        : QStringLiteral("Nie Można zmienić płatnika, ponieważ dokument został wysłany do systemu KSEF.");
    if (odmowaKsef(d.Ksef, tekstKsef))
        return false;
    if (d.ID <= 0 || !prawo(kPrawoKontrahent))
        return false;
    // A corrected document is closed to both changes.
    if (d.StanDokumentu & kSdKorygowany) {
        ostrzezenie(kontrah ? QStringLiteral("Nie mozna zmienić kontrahenta na dokumencie, który był korygowany!")
                            : QStringLiteral("Nie mozna zmienić płatnika na dokumencie, który był korygowany!"));
        return false;
    }
    // Applies to the contractor only: an invoice made from delivery notes may still get another
    // payer.
    if (kontrah && d.DotyczyTypDok != 0) {
        ostrzezenie(QStringLiteral("Nie mozna zmienić kontrahenta na dokumencie, który został wygenerowany na "
                                   "podstawie innego dokumentu!"));
        return false;
    }
    // The kinds treated as corrections, refused for contractor and payer alike.
    if (d.TypDok == 10 || d.TypDok == 17 || d.TypDok == 29 || d.TypDok == 30 || d.TypDok == 39) {
        ostrzezenie(kontrah ? QStringLiteral("Nie mozna zmienić kontrahenta na dokumencie korekty!")
                            : QStringLiteral("Nie mozna zmienić płatnika na dokumencie korekty!"));
        return false;
    }
    // A delivery note that already went into a collective invoice keeps its contractor; its payer
    // is not held back by this test.
    if (kontrah && d.TypDok == 3 && (d.StanDokumentu & kSdZestawiony)) {
        ostrzezenie(QStringLiteral("Nie mozna zmienić kontrahenta na WZ, który został już zestawiony!"));
        return false;
    }
    if (!moznaModyfikowac(d.Data)) {
        ostrzezenie(QStringLiteral("Edycja dokumentu nie jest możliwa !!!"));
        return false;
    }
    if (!WybierzKontrahenta)
        return false;
    // An empty result means the choice was abandoned. It differs from a returned 0, which is a
    // real answer and for the payer means "none".
    const std::optional<qint32> wybrany = WybierzKontrahenta(kontrah ? 2 : 4, !kontrah);
    if (!wybrany)
        return false;
    if (!pytanie(kontrah ? QStringLiteral("Czy zmienić kontrahenta na dokumencie?")
                         : QStringLiteral("Czy zmienić płatnika na dokumencie?")))
        return false;
    try {
        // The picker and the question may have stayed open for long, and the document could have
        // been sent to KSeF in the meantime. The fresh state is therefore checked right before the
        // write.
        if (odmowaKsef(stanKsef(d.ID), tekstKsef))
            return false;
        QString nowaNazwa;
        // With 0 no contractor is looked up, so the payer's path goes on with an empty name and
        // stores platnikid 0.
        if (*wybrany != 0) {
            db::SqlQuery k(m_db, QStringLiteral("select nazwa, miejscowosc, nip, kodpoczt, poczta, regon, ulicanumer "
                                                "from kontrahent where id = :id"));
            k.bind(QStringLiteral(":id"), *wybrany);
            k.run();
            if (!k.next()) {
                // The chosen contractor can have been deleted since the picker read its list;
                // nothing is written then.
                blad(QStringLiteral("Kontrahent nie istnieje"), MainTexts().sBlad);
                return false;
            }
            nowaNazwa = k.text(QStringLiteral("nazwa"));
            if (kontrah) {
                // The document holds its own copy of the name, address and tax numbers, so these
                // are written along with the id. One statement covers them, which rules out a
                // header with the new id and the old address.
                db::SqlQuery u(m_db, QStringLiteral(
                    "update nagldokrozch set kontrahid = :kontrahentid, kontrahnazwa = :kontrahnazwa, "
                    "miejscowosc = :miejscowosc, nip = :nip, kodpoczt = :kodpoczt, poczta = :poczta, regon = :regon, "
                    "ulicanumer = :ulicanumer, datamod = localtimestamp where id = :id"));
                u.bind(QStringLiteral(":kontrahentid"), *wybrany).bind(QStringLiteral(":kontrahnazwa"), nowaNazwa);
                u.bind(QStringLiteral(":miejscowosc"), k.text(QStringLiteral("miejscowosc")));
                u.bind(QStringLiteral(":nip"), k.text(QStringLiteral("nip")));
                u.bind(QStringLiteral(":kodpoczt"), k.text(QStringLiteral("kodpoczt")));
                u.bind(QStringLiteral(":poczta"), k.text(QStringLiteral("poczta")));
                u.bind(QStringLiteral(":regon"), k.text(QStringLiteral("regon")));
                u.bind(QStringLiteral(":ulicanumer"), k.text(QStringLiteral("ulicanumer")));
                u.bind(QStringLiteral(":id"), d.ID);
                u.run();
            }
        } else if (kontrah) {
            // The contractor picker offers no "Usuń"; nothing to write.
            return false;
        }
        if (!kontrah) {
            // The payer is kept by id alone; the name found above goes only into the log.
            db::SqlQuery u(m_db, QStringLiteral(
                "update nagldokrozch set platnikid = :platnikid, datamod = localtimestamp where id = :nagldokrozchid"));
            u.bind(QStringLiteral(":platnikid"), *wybrany).bind(QStringLiteral(":nagldokrozchid"), d.ID);
            u.run();
        }
        informacja(kontrah ? QStringLiteral("Zmieniono kontrahenta na dokumencie")
                           : QStringLiteral("Zmieniono płatnika na dokumencie"));
        // Logged after the update has succeeded. The old name comes from the list's row, since the
        // header no longer holds it.
        const QString gdzie = QStringLiteral("DOK. ROZCHODU ") + d.NrDok;
        if (kontrah)
            loguj(gdzie, QStringLiteral(" Stary Kontrahent : ") + d.KontrahNazwa,
                  QStringLiteral("Nowy Kontrahent : ") + nowaNazwa, QStringLiteral("Zmiana kontrahenta"));
        else
            loguj(gdzie, QStringLiteral(" Stary Płatnik : ") + d.PlatnikNazwa,
                  QStringLiteral("Nowy Płatnik : ") + nowaNazwa, QStringLiteral("Zmiana płatnika"));
        return true;
    } catch (const std::exception &e) {
        bladBazy(e);
        return false;
    }
}

// ---- vehicle -------------------------------------------------------------------

bool TZmianyDokRozch::EdycjaPojazdu(const TDokRozchWiersz &d)
{
    const QString tekstKsef =
        QStringLiteral("Nie Można zmienić nr pojazdu, ponieważ dokument został wysłany do systemu KSEF.");
    // The ID is tested first, so an empty row returns quietly without a KSeF message.
    if (d.ID <= 0 || odmowaKsef(d.Ksef, tekstKsef))
        return false;
    if (!prawo(kPrawoPojazd))
        return false;
    // Invoices from delivery notes keep the notes' vehicles.
    if ((d.TypDok == 1 && d.DotyczyTypDok == 3) || d.TypDok == 18)
        return false;
    if (!PodajTekst)
        return false;
    // The current number is offered for editing; no value back means the user gave up, while an
    // empty text is a valid answer that removes the vehicle.
    const std::optional<QString> odp =
        PodajTekst(QStringLiteral("Edycja pojazdu"), QStringLiteral("Nr rejestracyjny"), d.NumerRej);
    if (!odp)
        return false;
    // Trimmed before the length test, so surrounding spaces do not count towards the 10
    // characters.
    const QString nr = odp->trimmed();
    if (nr.size() > 10) {
        blad(QStringLiteral("Nr rejestracyjny nie może być dłuższy niż 10 znaków !"), QStringLiteral("Błąd"));
        return false;
    }
    // The same number after trimming is no change: "WA 12345 " against "WA 12345" ends here
    // without touching datamod.
    if (nr == d.NumerRej.trimmed())
        return false;
    try {
        if (odmowaKsef(stanKsef(d.ID), tekstKsef))
            return false;
        // Looking up the vehicle and updating the header share one transaction, and the commit is
        // reached only if neither of them threw.
        db::Transaction t = db::Transaction::begin(m_db);
        qint32 autoID = 0;
        // An empty number names no vehicle: the document just loses its own.
        if (!nr.isEmpty())
            autoID = PojazdDokumentu(m_db, nr, d.KontrahID, d.OdbiorcaDok);
        // With an empty number autoID is still 0, so the id and the text are cleared together and
        // cannot disagree.
        db::SqlQuery u(m_db, QStringLiteral(
            "update nagldokrozch set idauto = :autoid, numerrej = :nrrej, datamod = localtimestamp where id = :ndrid"));
        u.bind(QStringLiteral(":autoid"), autoID).bind(QStringLiteral(":nrrej"), nr).bind(QStringLiteral(":ndrid"), d.ID);
        u.run();
        t.commitOrThrow();
        return true;
    } catch (const std::exception &e) {
        bladBazy(e);
        return false;
    }
}

// ---- service invoice -------------------------------------------------------------

bool TZmianyDokRozch::EdycjaFVUslugowej(const TDokRozchWiersz &d)
{
    if (d.ID <= 0 ||
        odmowaKsef(d.Ksef, QStringLiteral("Nie można edytować faktury usługowej, ponieważ dokument został wysłany do "
                                          "systemu KSEF.")))
        return false;
    if (!prawo(kPrawoFVUsluga))
        return false;
    TRegAccess *g = reg();
    // -1 means no age limit and is also what a missing setting or missing settings object gives.
    const qint32 dni =
        g ? g->ReadInteger(QStringLiteral("Dokumenty"), QStringLiteral("IloscDniEdycjiFakturyUslugowej"), -1) : -1;
    // Counts whole days from midnight. With 7 days on 15 March the border is 8 March 00:00: a
    // document from that moment on passes, one from 7 March 23:59 is refused. A value of 0 leaves
    // only today's documents.
    if (dni != -1 && d.Data < QDateTime(m_clock->now().date().addDays(-dni), QTime(0, 0))) {
        ostrzezenie(QStringLiteral("Nie mozna edytować dokumentu starszego niż ") + QString::number(dni) +
                    QStringLiteral(" dni !"));
        return false;
    }
    // Types 1 and 59 are the ones accepted as invoices here.
    if (d.TypDok != 1 && d.TypDok != 59) {
        ostrzezenie(QStringLiteral("Nie mozna edytować dokumentu innego niż faktura!"));
        return false;
    }
    if (d.StanDokumentu & kSdKorygowany) {
        ostrzezenie(QStringLiteral("Nie mozna edytować dokumentu, który był korygowany!"));
        return false;
    }
    // Invoices generated from another document are refused, so that they do not drift from their
    // source.
    if (d.DotyczyTypDok != 0) {
        ostrzezenie(QStringLiteral("Nie mozna edytować dokumentu, który został wygenerowany na podstawie innego "
                                   "dokumentu!"));
        return false;
    }
    if (!moznaModyfikowac(d.Data)) {
        ostrzezenie(QStringLiteral("Edycja dokumentu nie jest możliwa !!!"));
        return false;
    }
    try {
        if (EdytujFaktureUslugowa)
            EdytujFaktureUslugowa(d.ID);
        // Comes after the editor, so an exception from the editor leaves datamod alone. Without an
        // editor the stamp is written all the same.
        db::SqlQuery u(m_db, QStringLiteral("update nagldokrozch set datamod = localtimestamp where id = :id"));
        u.bind(QStringLiteral(":id"), d.ID);
        u.run();
    } catch (const std::exception &e) {
        // Shown but not returned as a failure: the editor may have saved something before the
        // exception, so the method still answers true.
        bladBazy(e);
    }
    // The list is rebuilt whatever the editor did.
    return true;
}

// ---- consumption -------------------------------------------------------------------

bool TZmianyDokRozch::Konsumpcja(const TDokRozchWiersz &d)
{
    if (d.ID <= 0 ||
        odmowaKsef(d.Ksef, QStringLiteral("Nie można wykonać konsumpcji na dokumencie, ponieważ dokument został "
                                          "wysłany do systemu KSEF.")))
        return false;
    // Only an invoice or its type 10 correction can pass, whatever till transactions stand behind
    // the document.
    if (d.TypDok != 1 && d.TypDok != 10) {
        ostrzezenie(QStringLiteral("Modyfikacja danych możliwa jest tylko dla faktur oraz ich korekt"));
        return false;
    }
    QString slowo;
    try {
        // Goes from the document's positions to the till transactions behind them. A null
        // barkonsumpcja counts as switched off.
        db::SqlQuery q(m_db, QStringLiteral(
            "select nagltrid, coalesce(barkonsumpcja, 0) barkonsumpcja from nagltr where nagltrid in (select distinct ntr.nagltrid "
            "from pozdokrozch p, nagltr ntr where p.nagltrid = ntr.nagltrid and p.nagldokrozchid = :id) "
            "order by nagltrid"));
        q.bind(QStringLiteral(":id"), d.ID);
        q.run();
        if (q.next()) {
            // The new value is the opposite of the stored one, not of anything in the list's row.
            // Only the first transaction, the one with the lowest nagltrid, is switched.
            const bool wlaczona = q.integer(QStringLiteral("barkonsumpcja")) != 0;
            db::SqlQuery u(m_db, QStringLiteral("update nagltr set barkonsumpcja = :b where nagltrid = :nagltrid"));
            u.bind(QStringLiteral(":b"), wlaczona ? 0 : 1).bind(QStringLiteral(":nagltrid"), q.integer(QStringLiteral("nagltrid")));
            u.run();
            slowo = wlaczona ? QStringLiteral("wyłączona") : QStringLiteral("włączona");
        }
    } catch (const std::exception &e) {
        bladBazy(e);
        return false;
    }
    informacja(QStringLiteral("Konsumpcja na dokumencie została ") + slowo);
    // The word stays empty when no transaction was found, which makes the result false.
    return !slowo.isEmpty();
}

// ---- split payment -------------------------------------------------------------------

bool TZmianyDokRozch::PodzielonaPlatnosc(const TDokRozchWiersz &d)
{
    const QString tekstKsef = QStringLiteral(
        "Nie można wykonać zmiany podzielnej płatności, ponieważ dokument został wysłany do systemu KSEF.");
    if (d.ID <= 0 || odmowaKsef(d.Ksef, tekstKsef))
        return false;
    if (d.TypDok != 1 && d.TypDok != 10) {
        ostrzezenie(QStringLiteral("Mechanizm podzielonej płatności dotyczy tylko faktur przelewowych!"));
        return false;
    }
    try {
        // Only the exact value 1 counts as switched on; the method then flips it.
        const bool wlaczona = d.SplitPayment == 1;
        if (!wlaczona) {
            // Checked only when switching on, so the mechanism can be taken off whatever the
            // payment forms are.
            db::SqlQuery f(m_db, QStringLiteral("select fd.formaplid, f.typ from fpldok fd, formplat f where "
                                                "fd.tabledok = 18 and fd.formaplid = f.id and fd.dokid = :dokid"));
            f.bind(QStringLiteral(":dokid"), d.ID);
            f.run();
            // One transfer among several forms is enough: types 1 and 2 together pass, type 1
            // alone is refused.
            bool przelew = false;
            while (f.next())
                przelew = przelew || f.integer(QStringLiteral("typ")) == 2;
            if (!przelew) {
                ostrzezenie(QStringLiteral(
                    "Nie można zastosować mechanizmu podzielonej płatności dla faktur nie przelewowych!"));
                return false;
            }
        }
        if (!pytanie(wlaczona ? QStringLiteral("Czy chcesz wyłączyć mechanizm podzielonej płatności?")
                              : QStringLiteral("Czy chcesz włączyć mechanizm podzielonej płatności?")))
            return false;
        // Read again because the question may have waited while the document was being sent.
        if (odmowaKsef(stanKsef(d.ID), tekstKsef))
            return false;
        const int nowa = wlaczona ? 0 : 1;
        // Finds the invoice at the root of the group. For an invoice with ID 500 that is 500
        // itself, and for a correction whose DotyczyDokID is 500 it is also 500, so either row
        // leads to the same set.
        const qint32 cel = d.TypDok == 1 ? d.ID : d.DotyczyDokID;
        // The invoice and its corrections must carry the same flag, so they are changed in one
        // transaction; a failure on any correction keeps the commit from being reached.
        db::Transaction t = db::Transaction::begin(m_db);
        db::SqlQuery u(m_db, QStringLiteral("update nagldokrozch set splitpayment = :splitpayment where id = :id"));
        u.bind(QStringLiteral(":splitpayment"), nowa).bind(QStringLiteral(":id"), cel);
        u.run();
        // Types 10 and 65 that point at the invoice follow it. When the change was started from a
        // correction, this loop is what updates that row too.
        db::SqlQuery k(m_db, QStringLiteral(
            "select id from nagldokrozch where typdok in (10, 65) and dotyczydokid = :id order by id"));
        k.bind(QStringLiteral(":id"), cel);
        k.run();
        while (k.next()) {
            db::SqlQuery uk(m_db, QStringLiteral("update nagldokrozch set splitpayment = :splitpayment where id = :id"));
            uk.bind(QStringLiteral(":splitpayment"), nowa).bind(QStringLiteral(":id"), k.integer(0));
            uk.run();
        }
        t.commitOrThrow();
        return true;
    } catch (const std::exception &e) {
        bladBazy(e);
        return false;
    }
}

// ---- grouping flag ---------------------------------------------------------------------

bool TZmianyDokRozch::UstawZestawiony(const TDokRozchWiersz &d)
{
    if (d.ID <= 0)
        return false;
    // Only a delivery note qualifies, and neither one already grouped nor one with the fleet flag.
    // A second call on a reloaded row is refused through the bit set below.
    if (d.TypDok != 3 || (d.StanDokumentu & kSdZestawiony) || (d.StanDokumentu & kSdFlota)) {
        ostrzezenie(QStringLiteral("Dokument nie może być zaznaczony jako zestawiony."), QStringLiteral("Ostzeżenie"));
        return false;
    }
    if (!pytanie(QStringLiteral(
            "Czy na pewno chcesz aby dokument nigdy nie został zestawiony na fakturę zbiorczą ?")))
        return false;
    try {
        // The 8 is the kSdZestawiony bit. Or-ing it in keeps the other flags, so 0x1000000 becomes
        // 0x1000008, and the bit also blocks a later change of contractor.
        db::SqlQuery u(m_db, QStringLiteral("update nagldokrozch set standokumentu = vxl_bit_or(standokumentu, 8), "
                                            "dotyczydokid = -1 where id = :id"));
        u.bind(QStringLiteral(":id"), d.ID);
        u.run();
        return true;
    } catch (const std::exception &e) {
        bladBazy(e);
        return false;
    }
}

// ---- removal of the newest collective invoice ----------------------------------------------

bool TZmianyDokRozch::UsunOstFVWZ()
{
    // Takes no row from the list: the invoice is found by the query, so the right is the only
    // thing to check beforehand.
    if (!prawo(kPrawoUsunFVWZ))
        return false;
    try {
        // Picks the newest numbered invoice made from delivery notes. Equal dates are settled by
        // the higher id, and headers with an empty or null number are passed over.
        db::SqlQuery q(m_db, QStringLiteral("select id, nrdok, data, coalesce(ksef, 0) ksef from nagldokrozch "
                                            "where typdok = 1 and dotyczytypdok = 3 and length(nrdok) > 0 "
                                            "order by data desc, id desc limit 1"));
        q.run();
        if (!q.next()) {
            informacja(QStringLiteral("Brak faktury zbiorczej z WZ !!!"));
            return false;
        }
        const qint32 id = qint32(q.integer(QStringLiteral("id")));
        const QString nr = q.text(QStringLiteral("nrdok"));
        const QDateTime data = q.dateTime(QStringLiteral("data"));
        const int ksef = int(q.integer(QStringLiteral("ksef")));
        // The number and date are shown because the invoice chosen by the query need not be the
        // row the user has selected.
        if (!pytanie(QStringLiteral("Czy na pewno chcesz usunąć fakturę ") + nr + QStringLiteral(" z dnia ") +
                     data.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" ?")))
            return false;

        // Collects the outcome of the next two checks instead of returning at once, so a cash
        // invoice that is also fiscalised shows both reasons.
        bool blokada = false;
        // Only the first payment entry by id decides; type 1 is the cash form.
        db::SqlQuery f(m_db, QStringLiteral("select fd.formaplid, f.typ from fpldok fd, formplat f where "
                                            "fd.tabledok = 18 and fd.formaplid = f.id and fd.dokid = :dokid "
                                            "order by fd.id limit 1"));
        f.bind(QStringLiteral(":dokid"), id);
        f.run();
        if (f.next() && f.integer(QStringLiteral("typ")) == 1) {
            informacja(QStringLiteral("Nie można usunąć faktury zbiorczej wystawionej na gotówkę !!!"));
            blokada = true;
        }
        // Looks at the receipt number behind the first position. Null or blank text means not
        // fiscalised and lets the removal go on.
        db::SqlQuery p(m_db, QStringLiteral("select nt.nrparagonu from nagltr nt, pozdokrozch pdr where "
                                            "pdr.nagldokrozchid = :id and pdr.nagltrid = nt.nagltrid "
                                            "order by pdr.lp, pdr.id limit 1"));
        p.bind(QStringLiteral(":id"), id);
        p.run();
        if (p.next() && !p.text(0).trimmed().isEmpty()) {
            informacja(QStringLiteral("Nie można usunąć zafiskalizowanej faktury zbiorczej !!!"));
            blokada = true;
        }
        if (blokada)
            return false;
        // Uses the state read together with the invoice at the start of this method.
        if (odmowaKsef(ksef, QStringLiteral("Nie Można usunąć Fv, ponieważ dokument został wysłany do systemu KSEF.")))
            return false;
        if (UsunFaktureWZ)
            UsunFaktureWZ(id);
        return true;
    } catch (const EFakturWZ &e) {
        // Errors of the removal module bring their own text through Tekst(), so they are caught
        // ahead of the general handler, which would show what().
        blad(e.Tekst(), MainTexts().sBlad);
        return false;
    } catch (const std::exception &e) {
        bladBazy(e);
        return false;
    }
}

} // namespace vask::invoicing
