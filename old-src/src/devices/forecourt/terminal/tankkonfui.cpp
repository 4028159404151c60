/*
 * Drives the form that switches the self-service terminal on and off, sets its sales options and
 * runs its reports. WczytajKonfiguracje copies the stored settings into k, the form's state, and
 * Zapisz confirms, saves through ZapiszKonfiguracje and loads k again. A save that may change the
 * working mode also switches the dispensers, with timed waits between command and refresh.
 * Dispensers are reached through a replaceable list, and waits go through the clock given to the
 * constructor.
 */
#include "devices/forecourt/terminal/tankkonfui.h"

#include "core/log/stacktrace.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "devices/forecourt/forecourt.h"
#include "devices/forecourt/tankkonf.h"
#include "devices/forecourt/terminal/tankraporty.h"

#include <exception>

namespace vask::forecourt {

namespace {

QString K(const char *text)
{
    return QString::fromUtf8(text);
}

// The program's dispenser list, by the dispensers' numbers.
class TDystrybutoryForecourt : public TDystrybutoryTerminala
{
public:
    bool Istnieje() override { return Forecourt().IstniejeListaDystrybutorow(); }
    void OdswiezWszystkie() override { Forecourt().OdswiezWszystkieDystrybutory(); }
    void PrzelaczNocny(qint32 nr) override { Forecourt().PrzelaczNocnyWgNumeru(nr); }
    void PrzelaczDzienny(qint32 nr) override { Forecourt().PrzelaczDziennyWgNumeru(nr); }
    int UseCase(qint32 nr) override { return Forecourt().UseCaseTypeWgNumeru(nr); }
    void UstawUseCase(qint32 nr, int value) override { Forecourt().UstawUseCaseWgNumeru(nr, value); }
    int DefTrybPracy(qint32 nr) override { return Forecourt().DefTrybPracyWgNumeru(nr); }
    bool CzyAktywny(qint32 nr) override { return Forecourt().CzyDystrybutorAktywny(nr); }
    QString Parametry(qint32 nr) override { return Forecourt().ParametryWgNumeru(nr); }
};

TDystrybutoryTerminala *g_lista = nullptr;

} // namespace

TDystrybutoryTerminala &DystrybutoryTerminala()
{
    static TDystrybutoryForecourt domyslna;
    return g_lista ? *g_lista : domyslna;
}

// Replaces the list that DystrybutoryTerminala() hands out and returns the previous one, so a
// caller can put it back. Null brings back the default forecourt list; the pointer is only stored,
// so the caller keeps the object alive.
TDystrybutoryTerminala *SetDystrybutoryTerminala(TDystrybutoryTerminala *list)
{
    TDystrybutoryTerminala *old = g_lista;
    g_lista = list;
    return old;
}

TTankKonfUILogic::TTankKonfUILogic(TTankKonf *konf, qint32 stanowiskoID, const QSqlDatabase &session,
                                   const Clock &clock)
    : m_konf(konf), m_stanowiskoID(stanowiskoID), m_session(session), m_clock(clock)
{
    // Default source of the current working mode, which a caller may replace. Without a local
    // settings store it gives 0, and then a save doesn't return the dispensers to day mode.
    AktualnyTrybPracy = [] {
        TRegAccess *reg = LocalRegAccess();
        return reg ? int(reg->ReadInteger(K("DystrybutorySprzedaz\\DServ"), K("AktualnyTrybPracy"), 0)) : 0;
    };
}

// Changes the target only: k still holds the earlier values until WczytajKonfiguracje runs. A null
// konf is accepted and makes loading and saving do nothing.
void TTankKonfUILogic::UstawKonfiguracje(TTankKonf *konf, qint32 stanowiskoID)
{
    m_konf = konf;
    m_stanowiskoID = stanowiskoID;
}

// Reads the stored switch, not the form's k.JestON. It doesn't test m_konf, so callers must have
// done so.
bool TTankKonfUILogic::jestWlaczony()
{
    return m_konf->Czytaj(TU::JestWlaczony).toBool();
}

void TTankKonfUILogic::czekaj(quint32 ms)
{
    m_clock.waitMs(ms);
}

void TTankKonfUILogic::pokaz(const QString &text)
{
    if (PokazCzekanie)
        PokazCzekanie(text);
}

void TTankKonfUILogic::ukryj()
{
    if (UkryjCzekanie)
        UkryjCzekanie();
}

void TTankKonfUILogic::WczytajKonfiguracje()
{
    if (!m_konf)
        return;
    k.JestON = jestWlaczony();
    k.Karta = m_konf->MoznaSprzedNaKarte();
    k.Gotowka = m_konf->MoznaSprzedNaGotowke();
    k.SprzedTankowanieON = m_konf->SprzedTankowanieON();
    k.SprzedDoladowanieON = m_konf->SprzedDoladowanieON();
    k.MinKwotaTankowania = m_konf->MinKwotaTankowania().raw() / Currency::kScale;
    k.MinKwotaDoladowania = m_konf->MinKwotaDoladowania().raw() / Currency::kScale;
    k.ZaplataWKasie = m_konf->MoznaSprzedTankZaplataWKasie();
    m_zaplataBezZezwolenia = k.ZaplataWKasie == ozwkInformacjaDoSystemu;
    k.RabatyNaPylonie = m_konf->RabatCenowyNaPylonie();
    if (m_konf->Eftpos_ZadanieUzgSalda()) {
        k.LastSTUzgSald = K("RozoReraroru czeka na wykonanie raportu ...");
        k.UzgSaldZadanie = true;
    } else {
        k.LastSTUzgSald = K("Data ostatniego raportu : ") + m_konf->Eftpos_DataOstRaportu().toString(K("yyyy-MM-dd"));
        k.UzgSaldZadanie = false;
    }
    PokazDateRaportuGotowki();
    PokazTrybPracy();
}

void TTankKonfUILogic::PokazTrybPracy()
{
    if (!m_konf)
        return;
    const bool zmiana = m_konf->Dystr_ZmianaUseCase();
    k.UseCaseWidoczny = zmiana;
    // Two stored flags become one choice: 2 is sales and terminal, 1 terminal only, 0 sales only.
    // The sales flag is tested first, so it wins if both are set. UstawTrybPracyDystrybutorow
    // writes the same coding back, with at most one flag true.
    k.UseCase = m_konf->trybDystrybNaSprzedaz() ? 2 : m_konf->trybDystrybTylkoTT() ? 1 : 0;
    k.UseCaseTytul = zmiana ? K("Tryb pracy") : K("Tryb pracy - wyłaczona. ");
}

// Without a station the label keeps its earlier text; a failed query is logged and empties it, as
// does a station with no report yet.
void TTankKonfUILogic::PokazDateRaportuGotowki()
{
    if (m_stanowiskoID < 1)
        return;
    QList<TOstatniaOperacja> ost;
    try {
        ost = OstatnieOperacje(m_session, m_stanowiskoID, kOperacjaRaport);
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TTankKonfUILogic"), QStringLiteral("PokazDateRaportuGotowki"), &e);
        // The label stays empty; the report itself says what failed.
    }
    k.LaStMon = ost.isEmpty() ? QString()
                              : K("Data ostatniego raportu : ") + ost.first().LastData.toString(K("yyyy-MM-dd HH:mm"));
}

// Positions run from 1, and those without a positive number are skipped. Without a configuration
// the list is empty, so the loops over dispensers do nothing.
QList<qint32> TTankKonfUILogic::NumeryDystrybutorow()
{
    QList<qint32> nr;
    if (!m_konf)
        return nr;
    for (int i = 1; i <= TTankKonf::Dystr_Count(); ++i)
        if (const qint32 n = m_konf->Dystr_GetNr(i); n > 0)
            nr << n;
    return nr;
}

bool TTankKonfUILogic::SprawdzWolneDystrybutory()
{
    TDystrybutoryTerminala &lista = DystrybutoryTerminala();
    QString tekst;
    for (qint32 nr : NumeryDystrybutorow()) {
        if (!lista.CzyAktywny(nr))
            continue;
        // A dispenser that looks busy gets two seconds and a refresh before it counts as busy, so
        // one that has just finished doesn't block the save. Two busy ones cost about four
        // seconds. Each finding goes in front of the text, so the last one stands first.
        czekaj(2000);
        lista.OdswiezWszystkie();
        if (lista.CzyAktywny(nr))
            tekst = QString::asprintf("UWAGA. Dystrybutor nr %d, tankuje lub jest uwolniony.", nr) + K("\r\n\r\n") +
                    K("Zablokuj dystrybutor.") + K("\r\n") + tekst;
    }
    if (tekst.isEmpty())
        return true;
    ukryj();
    prompt().message(okno, Prompt::Critical, K("Uwaga"), tekst, Prompt::Ok);
    return false;
}

// Only dispensers in use case 0 get the command. The wait grows with their number: three take 3 *
// 400 = 1200 ms. After that, each dispenser whose DefTrybPracy is 1 adds another second and a
// refresh.
void TTankKonfUILogic::TrybNocnyDystrybutorow()
{
    TDystrybutoryTerminala &lista = DystrybutoryTerminala();
    lista.OdswiezWszystkie();
    int ile = 0;
    for (qint32 nr : NumeryDystrybutorow())
        if (lista.UseCase(nr) == 0) {
            lista.PrzelaczNocny(nr);
            ++ile;
        }
    czekaj(quint32(400 * ile));
    lista.OdswiezWszystkie();
    for (qint32 nr : NumeryDystrybutorow())
        if (lista.DefTrybPracy(nr) == 1) {
            czekaj(1000);
            lista.OdswiezWszystkie();
        }
    lista.OdswiezWszystkie();
}

// In terminal-only mode no dispenser is switched, but the basic wait and the refreshes remain.
// With three switched the wait is 500 * (1 + 3) = 2000 ms, with none 500 ms.
void TTankKonfUILogic::TrybDziennyDystrybutorow()
{
    TDystrybutoryTerminala &lista = DystrybutoryTerminala();
    lista.OdswiezWszystkie();
    int ile = 0;
    if (!tylkoTerminal())
        for (qint32 nr : NumeryDystrybutorow())
            if (lista.UseCase(nr) == 0) {
                lista.PrzelaczDzienny(nr);
                ++ile;
            }
    czekaj(quint32(500 * (1 + ile)));
    lista.OdswiezWszystkie();
}

void TTankKonfUILogic::UstawTrybPracyDystrybutorow()
{
    TDystrybutoryTerminala &lista = DystrybutoryTerminala();
    m_konf->SetTrybDystrybNaSprzedaz(k.UseCase == 2);
    m_konf->SetTrybDystrybTylkoTT(k.UseCase == 1);
    pokaz(k.UseCase == 2 ? K("Praca: Sprzedaż/Rozoreraroru") : k.UseCase == 1 ? K("Praca: Rozoreraroru")
                                                                               : K("Praca: Sprzedaż"));
    czekaj(1200);
    lista.OdswiezWszystkie();
    int ile = 0;
    for (qint32 nr : NumeryDystrybutorow()) {
        // Dispensers with "tylkobo=t" in their parameters, in any letter case, stay in use case 1
        // even when the others go to 0. Those already there are skipped and add nothing to the
        // wait: four set dispensers give 800 * (1 + 4) = 4000 ms.
        if (!tylkoTerminal() && lista.Parametry(nr).toLower().contains(K("tylkobo=t"))) {
            if (lista.UseCase(nr) == 1)
                continue;
            pokaz(K("Przełączenie trybu pracy dystrybutorów."));
            lista.UstawUseCase(nr, 1);
        } else {
            lista.UstawUseCase(nr, tylkoTerminal() ? 1 : 0);
        }
        ++ile;
    }
    czekaj(quint32(800 * (1 + ile)));
    lista.OdswiezWszystkie();
}

bool TTankKonfUILogic::ZapiszKonfiguracje()
{
    if (!m_konf)
        return false;
    TDystrybutoryTerminala &lista = DystrybutoryTerminala();
    // Every check first: a refused save leaves the terminal as it was.
    if (k.GrupaSprzedazWlaczona && m_konf->MoznaSprzedTankZaplataWKasie() == ozwkInformacjaDoSystemu &&
        !m_zaplataBezZezwolenia) {
        prompt().message(okno, Prompt::Warning, K("UWaga"),
                         K("Opcja \"Bez zezwolenia obsługi\" jest niedostępna z poziomu Biura"), Prompt::Ok);
        return false;
    }
    const bool zmianaTrybu = m_konf->Dystr_ZmianaUseCase();
    if (zmianaTrybu) {
        if (lista.Istnieje() && k.JestON && k.UseCase == 0) {
            prompt().message(okno, Prompt::Critical, K("Uwaga"),
                             K("UWAGA.\r\n\r\nOdznacz opcje \"Sprzedaż na Rozoreraroruu jest włączona\" \r\n"
                               "przed ustawieniem pracy na \"Sprzedaż\" "),
                             Prompt::Ok);
            // Only the form moves to terminal only; nothing is stored, and the next attempt passes
            // this check.
            k.UseCase = 1;
            return false;
        }
        // Applies only when a terminal stored as on is being switched off with sales still active.
        // Normally that is refused; with WylaczAwaryjnie set, the same question comes twice and
        // both answers must be Yes, with No as the default.
        if (!tylkoTerminal() && jestWlaczony() && !k.JestON && m_konf->AktywnaTRSprzedazy()) {
            if (!k.WylaczAwaryjnie) {
                prompt().message(okno, Prompt::Critical, K("Uwaga"),
                                 K("UWAGA. Na RozoReraroruu są aktywne transakcje sprzedaży.\r\n\r\n"
                                   "Poczekaj na zakończenie transakcji."),
                                 Prompt::Ok);
                return false;
            }
            const QString pytanie = K("UWAGA. Na RozoReraroruu są aktywne transakcje sprzedaży.\r\n"
                                      "Poczekaj na zakończenie transakcji.\r\n"
                                      " Jeśli Rozoreraroru JEST NA PEWNO WYŁĄCZONY, naciśnij tak");
            for (int i = 0; i < 2; ++i)
                if (prompt().messageWithDefault(okno, Prompt::Critical, K("Uwaga"), pytanie, Prompt::Yes | Prompt::No,
                                                Prompt::No) != Prompt::Yes)
                    return false;
        }
    }
    const bool dystrybutory = lista.Istnieje() && zmianaTrybu;
    pokaz(K("..."));
    if (dystrybutory && !SprawdzWolneDystrybutory()) {
        ukryj();
        return false;
    }

    if (k.GrupaSprzedazWlaczona) {
        m_konf->SetMoznaSprzedTankZaplataWKasie(TTankZaplataWKasieOption(k.ZaplataWKasie));
        m_konf->SetMoznaSprzedNaGotowke(k.Gotowka);
        m_konf->SetMoznaSprzedNaKarte(k.Karta);
    }
    m_konf->SetJestWlaczony(k.JestON);
    // Raised here already, because the dispenser work and waits below take seconds. The call near
    // the end raises it for every completed save.
    if (!k.JestON)
        m_konf->SetKonfIsChanged(true);
    if (dystrybutory) {
        // Read before any switching, so the return to day mode below depends on the mode in force
        // when the save began.
        const int aktualny = AktualnyTrybPracy ? AktualnyTrybPracy() : 0;
        TrybNocnyDystrybutorow();
        UstawTrybPracyDystrybutorow();
        if (!NumeryDystrybutorow().isEmpty()) {
            if (aktualny == 1 && !tylkoTerminal()) {
                pokaz(K("Przełączanie w tryb dzienny"));
                TrybDziennyDystrybutorow();
            } else if (tylkoTerminal()) {
                TrybNocnyDystrybutorow();
            }
        }
    }
    pokaz(K("..."));
    czekaj(5000);
    m_konf->SetKonfIsChanged(true);
    ukryj();
    return true;
}

void TTankKonfUILogic::Zapisz()
{
    if (m_konf && m_stanowiskoID > 0 &&
        prompt().messageWithDefault(okno, Prompt::Question, K("Uwaga"), K("Zapisać zmany ?"), Prompt::Yes | Prompt::No,
                                    Prompt::No) == Prompt::Yes &&
        ZapiszKonfiguracje()) {
        WczytajKonfiguracje();
        prompt().message(okno, Prompt::Information, K("Informacja"), K("Zmany zostały zapisane."), Prompt::Ok);
    }
    // The emergency consent lasts for one attempt: it is cleared even when the question was
    // declined or the save refused.
    k.WylaczAwaryjnie = false;
}

// An exception is logged and reported as false, like a zero id. The date label is read again in
// either case.
bool TTankKonfUILogic::ZapiszRaportPobraniaGotowki()
{
    qint32 id = 0;
    try {
        id = forecourt::ZapiszRaportPobraniaGotowki(m_session, m_stanowiskoID, m_clock);
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TTankKonfUILogic"), QStringLiteral("ZapiszRaportPobraniaGotowki"), &e);
        id = 0;
    }
    PokazDateRaportuGotowki();
    return id != 0;
}

void TTankKonfUILogic::WykonajRaportPobrania()
{
    QString tekst;
    bool brakWplaty = false;
    try {
        brakWplaty = BrakWplatyOdOstatniegoRaportu(m_session, m_stanowiskoID);
    } catch (const std::exception &e) {
        prompt().message(okno, Prompt::Critical, K("Błąd"), QString::fromUtf8(e.what()), Prompt::Ok);
        return;
    }
    // A period without deposits only adds a warning to the question; the report can still be made.
    if (brakWplaty)
        tekst = K("Uwaga. Od ostatniego raportu nie było żadnej wpłaty do rozoReraroru`a .\r\n");
    if (prompt().messageWithDefault(okno, Prompt::Question, K("Uwaga"), tekst + K("Wykonać raport pobrania gotówki ?"),
                                    Prompt::Yes | Prompt::No, Prompt::No) != Prompt::Yes)
        return;
    if (ZapiszRaportPobraniaGotowki())
        prompt().message(okno, Prompt::Information, K("Informacja"), K("Raport Wykonano"), Prompt::Ok);
}

// Stored at once, without waiting for Zapisz.
void TTankKonfUILogic::UstawRabatyNaPylonie(bool on)
{
    k.RabatyNaPylonie = on;
    if (m_konf)
        m_konf->SetRabatCenowyNaPylonie(on);
}

// Returns true only when a new request was confirmed and stored. Declining clears the box,
// unchecking withdraws a waiting request, and checking while one waits leaves it in place; all of
// these return false.
bool TTankKonfUILogic::UstawZadanieUzgSalda(bool checked)
{
    if (!m_konf)
        return false;
    const bool czeka = m_konf->Eftpos_ZadanieUzgSalda();
    if (checked && !czeka) {
        if (prompt().messageWithDefault(okno, Prompt::Question, K("Uwaga"), K("Wymusić wykonanie raportu ?"),
                                        Prompt::Yes | Prompt::No, Prompt::No) == Prompt::Yes) {
            m_konf->SetEftpos_ZadanieUzgSalda(true);
            k.LastSTUzgSald = K("RozoReraroru czeka na wykonanie raportu ...");
            k.UzgSaldZadanie = true;
            return true;
        }
        k.UzgSaldZadanie = false;
        return false;
    }
    if (!checked && czeka) {
        m_konf->SetEftpos_ZadanieUzgSalda(false);
        k.LastSTUzgSald = K("Data ostatniego raportu : ") + m_konf->Eftpos_DataOstRaportu().toString(K("yyyy-MM-dd"));
    }
    k.UzgSaldZadanie = checked && czeka;
    return false;
}

// Meant for repeated calls while a request waits: false until the stored request flag is down,
// then true with the new date shown. It doesn't check that this object raised the request.
bool TTankKonfUILogic::SprawdzUzgSalda()
{
    if (!m_konf || m_konf->Eftpos_ZadanieUzgSalda())
        return false;
    k.LastSTUzgSald = K("Wykonano. Data ostatniego raportu : ") +
                      m_konf->Eftpos_DataOstRaportu().toString(K("yyyy-MM-dd"));
    k.UzgSaldZadanie = false;
    return true;
}

} // namespace vask::forecourt
