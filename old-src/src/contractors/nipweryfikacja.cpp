/*
 * Verifies tax numbers by sending each query to a worker thread while the caller waits in short
 * steps up to a time limit. SprawdzNIP cleans the number and chooses the route by country: Polish
 * numbers go to a TGUSThread, other EU numbers to a VIES client on a temporary thread. Workers
 * publish their result through atomics as the last step, and the caller joins the thread before it
 * returns. A query over the limit is told to stop and counts as gwERROR.
 */
#include "contractors/nipweryfikacja.h"

#include "contractors/kontrahentvalidation.h"
#include "core/settings/regaccess.h"

#include <exception>

namespace vask::contractors {

namespace {

// Serves events until 'done'; false when the limit passed first.
bool czekaj(const Clock &clock, qint64 limitMs, const std::function<bool()> &done)
{
    const qint64 start = clock.monotonicMs();
    // The condition is tested before the clock, so a result already there is accepted even with a
    // limit of 0.
    while (!done()) {
        if (clock.monotonicMs() - start >= limitMs)
            return false;
        clock.waitMs(2);
    }
    return true;
}

// Hides the please-wait window on every way out.
class OknoCzekania
{
public:
    // Remembers whether the window was really shown, so the destructor never hides one that this
    // object did not open.
    OknoCzekania(const TGusSrodowisko &e, bool pokaz) : m_e(e), m_pokazane(pokaz && e.pokazCzekanie)
    {
        if (m_pokazane)
            m_e.pokazCzekanie(TNipWeryfikacja::TekstCzekania());
    }
    ~OknoCzekania()
    {
        if (m_pokazane && m_e.ukryjCzekanie)
            m_e.ukryjCzekanie();
    }

private:
    const TGusSrodowisko &m_e;
    bool m_pokazane;
};

} // namespace

// Only ASCII characters pass, so letters with Polish accents are dropped along with blanks and
// dashes: "PL 12-34" becomes "PL1234".
QString TylkoLiteryICyfry(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            out += c;
    return out;
}

// --- TGUSThread ---------------------------------------------------------------

TGUSThread::TGUSThread(const TGusSrodowisko &srodowisko) : m_srodowisko(srodowisko.uzupelnione())
{
    m_ustawienia = TGusUstawienia::Wczytaj(m_srodowisko.reg());
    isOn = m_ustawienia.Aktywny;
    login = m_ustawienia.Login;
    ip = m_ustawienia.AdresWykazuVAT;
    // An empty number starts no query; the call only brings the result fields to their idle state.
    SzukajNIP(QString());
}

// The worker uses this object's members, so it must have ended before they are destroyed. The flag
// asks the transfer to stop, and wait() blocks until run() has returned.
TGUSThread::~TGUSThread()
{
    m_przerwij = true;
    wait();
}

TGusWynik TGUSThread::SzukajNIP(const QString &anip)
{
    // While a query runs the worker owns the fields, so a second call changes nothing and reports
    // the present state.
    if (isRunning())
        return Wynik();
    Nazwa.clear();
    KodPoczt.clear();
    Miejscowosc.clear();
    UlicaNumer.clear();
    NIP.clear();
    Regon.clear();
    FListaGus.clear();
    FVatStatus = wvNone;
    FWynik = gwOFF;
    m_przerwij = false;
    const QString nip = anip.trimmed();
    if (isOn && !login.trimmed().isEmpty() && !ip.isEmpty() && !nip.isEmpty()) {
        szukajNipu = nip;
        m_dzien = m_srodowisko.zegar().now().date();
        // Set before start(): a caller polling Wynik would otherwise take gwOFF for a finished
        // query. The number and the day are also set first, since the worker reads them without a
        // lock.
        FWynik = gwWAIT;
        start();
    }
    return Wynik();
}

// No exception may leave a thread's run(), as that would end the program; each one becomes
// gwERROR. The library is released on this thread, after the result is already visible, so callers
// still need wait() for the real end.
void TGUSThread::run()
{
    try {
        Wykonaj();
    } catch (const std::exception &e) {
        m_srodowisko.log(QStringLiteral("Wykaz VAT: %1").arg(QString::fromUtf8(e.what())));
        FWynik.store(gwERROR, std::memory_order_release);
    } catch (...) {
        m_srodowisko.log(QStringLiteral("Wykaz VAT: nieznany błąd"));
        FWynik.store(gwERROR, std::memory_order_release);
    }
    ZwolnijBibliotekeGus();
}

void TGUSThread::Wykonaj()
{
    FWynik.store(gwWAIT, std::memory_order_release);
    if (ZaladujBibliotekeGus(ip) != 3) {
        m_srodowisko.log(QStringLiteral("Wykaz VAT: nieprawidłowy adres rejestru"));
        FWynik.store(gwERROR, std::memory_order_release);
        return;
    }
    const TOdpowiedzWykazu w = m_srodowisko.wykaz(m_ustawienia, m_srodowisko.log)->SzukajNIP(szukajNipu, m_dzien, &m_przerwij);
    if (w.Blad != 0) {
        FWynik.store(gwERROR, std::memory_order_release);
        return;
    }
    FListaGus = w.Lista;
    // An empty list is a valid answer without a firm and gives gwEMPTY, which WeryfikacjaGUS turns
    // into gwINVALID.
    if (FListaGus.isEmpty()) {
        FVatStatus.store(wvNone, std::memory_order_release);
        FWynik.store(gwEMPTY, std::memory_order_release);
        return;
    }
    const RGusClientData &d = FListaGus.first();
    Nazwa = d.Nazwa;
    KodPoczt = d.KodPocztowy;
    Miejscowosc = d.Miejscowosc;
    UlicaNumer = d.Ulica;
    NIP = d.Nip;
    Regon = d.Regon;
    // The VAT status is separate from the query's result: -1 stores wvERROR although the query
    // still ends with gwOK. An unlisted value keeps the wvNone set by SzukajNIP.
    switch (w.StatusVAT) {
    case -1: FVatStatus.store(wvERROR, std::memory_order_release); break;
    case 0: FVatStatus.store(wvINVALID, std::memory_order_release); break;
    case 1: FVatStatus.store(wvACTIVE, std::memory_order_release); break;
    case 2: FVatStatus.store(wvEXAMPTION, std::memory_order_release); break;
    default: break;
    }
    // This must stay the last store. Its release order pairs with the acquire in Wynik(), which
    // makes the plain fields written above visible to the reader.
    FWynik.store(gwOK, std::memory_order_release);
}

// --- configuration ------------------------------------------------------------

bool CzyGusSkonfigurowany(TRegAccess &global)
{
    return global.ValueExists(kGusKonfig, QStringLiteral("Aktywny"))
           && !global.ReadString(QStringLiteral("VeloxWebService"), QStringLiteral("Login"), QString()).trimmed().isEmpty();
}

bool CzyGusSkonfigurowany()
{
    TRegAccess *g = GlobalRegAccess();
    return g && CzyGusSkonfigurowany(*g);
}

// --- TNipWeryfikacja ----------------------------------------------------------

TNipWeryfikacja::TNipWeryfikacja(const TGusSrodowisko &srodowisko) : m_srodowisko(srodowisko.uzupelnione())
{
    ZapiszDomyslneUstawieniaGus(m_srodowisko.reg());
}

TNipWeryfikacja::~TNipWeryfikacja() = default;

bool TNipWeryfikacja::WeryfikacjaON()
{
    return m_srodowisko.reg().ReadBool(kGusKonfig, QStringLiteral("Aktywny"), false);
}

bool TNipWeryfikacja::KrajPLlubUE(const QString &KodKraju)
{
    return KodKraju == QLatin1String("PL") || TKodKraju::KrajUE(KodKraju);
}

// VatStatus is written only when a register is asked. On the other returns it keeps the caller's
// value, so set it beforehand.
bool TNipWeryfikacja::SprawdzNIP(const QString &NIP, const QString &KodKraju, TGusStatusVAT &VatStatus)
{
    FSprW = wswNone;
    FWynik = gwOFF;
    if (!WeryfikacjaON())
        return false;
    QString nip = TylkoLiteryICyfry(NIP);
    // With the country "PL", "PL1234" becomes "1234". The cut is fixed at two characters, the
    // length of a country code.
    if (!KodKraju.isEmpty() && nip.startsWith(KodKraju))
        nip = nip.mid(2);
    const OknoCzekania okno(m_srodowisko, FWyswietlOknoProszeCzekac);
    if (nip.isEmpty() && KodKraju.isEmpty())
        return true;
    if (KodKraju == QLatin1String("PL"))
        return WeryfikacjaGUS(nip, VatStatus);
    if (TKodKraju::KrajUE(KodKraju)) {
        const bool ok = WeryfikacjaVIES(nip, KodKraju);
        VatStatus = ok ? wvACTIVE : wvNone;
        return ok;
    }
    return true;
}

bool TNipWeryfikacja::WeryfikacjaGUS(const QString &NIP, TGusStatusVAT &VatStstus)
{
    FWynik = gwERROR;
    FSprW = wswGUS;
    // The old query object ends its worker before a new one is made. A new object per check also
    // reads the settings afresh, and it is kept afterwards for gus().
    m_gus.reset();
    m_gus = std::make_unique<TGUSThread>(m_srodowisko);
    m_gus->SzukajNIP(NIP);
    // A query that never started stays at gwOFF, which ends this wait at once and becomes the
    // result.
    const bool wTerminie = czekaj(m_srodowisko.zegar(), m_gus->LimitMs(), [this] { return m_gus->Wynik() != gwWAIT; });
    if (!wTerminie) {
        m_gus->Przerwij();
        m_gus->wait();
        m_srodowisko.log(QStringLiteral("Wykaz VAT: przekroczony czas oczekiwania (%1 ms)").arg(m_gus->LimitMs()));
        // The limit decides: even if the worker finished during the wait above, the check counts
        // as failed.
        FWynik = gwERROR;
    } else {
        FWynik = m_gus->Wynik();
        m_gus->wait();
    }
    if (FWynik == gwEMPTY)
        FWynik = gwINVALID;
    VatStstus = m_gus->VatStatus();
    return FWynik == gwOK;
}

bool TNipWeryfikacja::WeryfikacjaVIES(const QString &NIP, const QString &KodKraju)
{
    FSprW = wswVIES;
    // On a worker too, so that the window stays alive and the limit is kept.
    const TGusUstawienia u = TGusUstawienia::Wczytaj(m_srodowisko.reg());
    std::shared_ptr<IVIES> klient = m_srodowisko.vies(u, m_srodowisko.log);
    std::atomic<bool> przerwij{false};
    std::atomic<bool> gotowe{false};
    std::atomic<int> wynik{-2};
    // The thread's function works on this method's local variables by reference, so both ways out
    // below must wait for it before returning.
    std::unique_ptr<QThread> t(QThread::create([&] {
        try {
            wynik = klient->CheckVATID(KodKraju, NIP, &przerwij);
        } catch (const std::exception &e) {
            // Answered as the check's error: the number counts as not checked.
            m_srodowisko.log(QStringLiteral("VIES: %1").arg(QString::fromUtf8(e.what())));
            wynik = -2;
        } catch (...) {
            m_srodowisko.log(QStringLiteral("VIES: nieznany błąd"));
            wynik = -2;
        }
        // Set last on every path, also after an exception; otherwise the caller would wait until
        // the limit.
        gotowe.store(true, std::memory_order_release);
    }));
    t->start();
    if (!czekaj(m_srodowisko.zegar(), u.limitMs(), [&] { return gotowe.load(std::memory_order_acquire); })) {
        przerwij = true;
        t->wait();
        m_srodowisko.log(QStringLiteral("VIES: przekroczony czas oczekiwania (%1 ms)").arg(u.limitMs()));
        FWynik = gwERROR;
        return false;
    }
    t->wait();
    const int w = wynik.load();
    // 0 is a confirmed number and 1 a refused one; anything else, such as the -2 of a failed
    // check, is gwERROR.
    FWynik = w == 0 ? gwOK : w == 1 ? gwINVALID : gwERROR;
    return FWynik == gwOK;
}

} // namespace vask::contractors
