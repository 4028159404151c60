/*
 * Guards and steers two operations: returning one receipt through an engine it is given, and
 * cancelling a collective invoice directly on the sales tables. Each method first passes its
 * refusals and questions, and writes only after the last of them. Uruchom has to run first,
 * because it works out the date limit that AnulujDokument compares with. A refusal or a No gives
 * false, while a failure in the work itself is thrown to the caller.
 */
#include "corrections/zwrotparctrl.h"

#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/transaction.h"
#include "sales/efakturasprzedazy.h"
#include "sales/ksefswitches.h"

namespace vask::corrections {

namespace {

constexpr quint32 kPrawoZwrotuParagonu = 0x1000;

// Hides the waiting window on every way out.
class CzekajZwrotu
{
public:
    explicit CzekajZwrotu(IWidokZwrotuPar &w) : m_w(w) { m_w.PokazCzekaj(); }
    ~CzekajZwrotu() { m_w.UkryjCzekaj(); }
    // A copy would hide the waiting window a second time, so the guard cannot be copied.
    CzekajZwrotu(const CzekajZwrotu &) = delete;
    CzekajZwrotu &operator=(const CzekajZwrotu &) = delete;

private:
    IWidokZwrotuPar &m_w;
};

} // namespace

void TZwrotParWidokPrompt::Informacja(const QString &tekst)
{
    prompt().message({}, Prompt::Information, QStringLiteral("Informacja"), tekst, Prompt::Ok);
}

bool TZwrotParWidokPrompt::Pytanie(const QString &tekst)
{
    // Any answer other than Yes counts as a refusal.
    return prompt().messageWithDefault({}, Prompt::Question, QStringLiteral("Pytanie"), tekst,
                                       Prompt::Yes | Prompt::No, Prompt::No)
           == Prompt::Yes;
}

// Compares whole days, so the hour of the sale does not matter. With dzis 10 May and termin 7 the
// limit is 3 May: a receipt from any hour of that day passes, one from 2 May does not.
bool MoznaZwrocicParagon(const QDateTime &data, const QDate &dzis, qint32 termin)
{
    return data.date() >= dzis.addDays(-termin);
}

TZwrotParCtrl::TZwrotParCtrl(const QSqlDatabase &session, TZwrotParCtrlSrodowisko env)
    : m_db(session), m_env(std::move(env)), m_widok(m_env.Widok)
{
    if (!m_widok)
        m_widok = std::make_shared<TZwrotParWidokPrompt>();
}

TZwrotParCtrl::~TZwrotParCtrl() = default;

void TZwrotParCtrl::Uruchom()
{
    const QDate dzis = (m_env.Zegar ? *m_env.Zegar : systemClock()).now().date();
    // Zero days is the fallback for a missing or unreadable setting; the limit is then today
    // itself.
    qint32 dni = 0;
    if (m_env.OkresZwrotu) {
        dni = *m_env.OkresZwrotu;
    } else if (TRegAccess *g = GlobalRegAccess()) {
        bool ok = false;
        // Read as text so that a bad entry can be told from a number: " 7 " gives 7, while "7 dni"
        // fails to parse and leaves dni at 0.
        const qint32 n = g->ReadString(QStringLiteral("Sprzedaz"), QStringLiteral("OkresZwrotuParagonu"), QString())
                             .trimmed()
                             .toInt(&ok);
        if (ok)
            dni = n;
    }
    // Set before the window opens, since the window may ask for it at once. It is not recalculated
    // at midnight; only another call of Uruchom moves it.
    m_dataGraniczna = dzis.addDays(-dni);
    if (m_env.PokazOkno)
        m_env.PokazOkno(*this);
}

bool TZwrotParCtrl::ZwrocParagon(qint32 NrTrans, qint32)
{
    // A missing right ends the call silently, before any question is shown.
    const quint32 prawa = m_env.Prawa27 ? m_env.Prawa27() : quint32(UzytkownikDesc().Uprawnienia[27]);
    if ((prawa & kPrawoZwrotuParagonu) == 0)
        return false;
    if (!m_widok->Pytanie(QStringLiteral("Chcesz wykonać operację zwrotu paragonu ?")))
        return false;
    if (!m_widok->Pytanie(QStringLiteral("Czy na pewno chcesz wykonać operację zwrotu paragonu ?")))
        return false;
    if (!m_env.Silnik)
        throw EZwrotParagonu(QStringLiteral("Brak modułu zwrotu paragonu."));
    // Stays 0 when AnulujParagon gives false, and that 0 becomes the method's false result.
    qint32 id = 0;
    {
        // The inner block destroys the engine before printing starts, so only the document's ID
        // outlives it.
        std::unique_ptr<TZwrotParagonu> silnik = m_env.Silnik(m_db);
        silnik->SetParagonID(NrTrans);
        if (silnik->AnulujParagon())
            id = silnik->DokRozchID();
    }
    if (id > 0 && m_env.DrukujZwrot) {
        const int wynik = m_env.DrukujZwrot(id);
        // The return is already written here, so a failed printout is only reported and the result
        // is still true.
        if (wynik != 0)
            m_widok->Informacja(QStringLiteral("Błąd wydruku dokumentu numer ") + QString::number(wynik));
    }
    return id > 0;
}

bool TZwrotParCtrl::AnulujDokument(qint32 DokID, qint32 Wlasciciel)
{
    sales::TeFakturaSprzedazy f;
    QString blad;
    if (!f.InitID(m_db, qint16(Wlasciciel), DokID, &blad))
        throw EZwrotParagonu(blad);
    const sales::TDokRekord &n = f.Naglowek();
    const qint64 stan = n.integer(QStringLiteral("standokumentu"));
    // A bit test, not a comparison: states 4, 6 and 12 are all refused.
    if ((stan & 4) != 0) {
        m_widok->Informacja(QStringLiteral("Nie można anulować dokumentu korygowanego!"));
        return false;
    }
    if (n.value(QStringLiteral("data")).toDateTime().date() < m_dataGraniczna) {
        m_widok->Informacja(QStringLiteral("Nie można anulować dokumentu! Przekroczony dopuszczalny okres zwrotu!"));
        return false;
    }
    if (sales::CzyWyslanyDoKSEF(qint32(n.integer(QStringLiteral("ksef"))))) {
        m_widok->Informacja(
            QStringLiteral("Nie można przeprowadzić anulowania, ponieważ dokument został wysłany do systemu KSEF."));
        return false;
    }
    // The source kind picks both the question and the release step below, so a new kind needs a
    // branch in both places.
    const qint64 zrodlo = n.integer(QStringLiteral("dotyczytypdok"));
    if (zrodlo == 3) {
        if (!m_widok->Pytanie(QStringLiteral(
                "Wybrany dokument jest dokumentem zestawionym z dokumentów typu WZ. Anulowanie tego dokumentu "
                "spowoduje, ze dokumenty WZ będą zaznaczone jako nie zestawione. Czy chcesz kontynuować operację "
                "anulowania dokumentu?")))
            return false;
    } else if (zrodlo == 12) {
        if (!m_widok->Pytanie(QStringLiteral(
                "Wybrany dokument został wystawiony na podstawie paragonów. Anulowanie tego dokumentu spowoduje "
                "przywrócenie tych paragonów do stanu sprzed wystawienia dokumentu. Czy chcesz kontynuować?")))
            return false;
    } else {
        m_widok->Informacja(QStringLiteral("Możliwe jest anulowanie tylko dokumentów zbiorczych!"));
        return false;
    }
    // Declared before the transaction, so on every way out the transaction ends first and the
    // waiting window is hidden after it.
    CzekajZwrotu czekaj(*m_widok);
    // A failed release or write-back leaves nothing behind.
    db::Transaction tx = db::Transaction::begin(m_db);
    if (zrodlo == 3)
        sales::ZwolnijWZFaktury(f, m_env.Zegar ? *m_env.Zegar : systemClock());
    else
        sales::OdlaczParagonyOdFaktury(f);
    // The state becomes exactly 1. DokumentyDoAnulowania takes even states only, so the invoice
    // drops out of that list.
    f.Naglowek().setValue(QStringLiteral("standokumentu"), 1);
    // Throwing here leaves before the commit, which also takes back the release of the source
    // documents made above.
    if (!f.Update(&blad))
        throw EZwrotParagonu(blad);
    tx.commitOrThrow();
    return true;
}

} // namespace vask::corrections
