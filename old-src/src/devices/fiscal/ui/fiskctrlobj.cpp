/*
 * Runs one fiscal printer operation chosen by the code given at construction. Uruchom switches on
 * the code, and the operation asks the user through FDialogi, makes its own facade and sends the
 * command. The result comes back in a status and an error text, which are turned into an
 * information box. The facade, the station's printer number, the user and the clock are
 * replaceable members, read only when an operation needs them, so they can be exchanged between
 * construction and Uruchom.
 */
#include "devices/fiscal/ui/fiskctrlobj.h"

#include "core/log/stacktrace.h"
#include "core/settings/logoper.h"
#include "core/settings/stationvars.h"
#include "core/ui/actionopeners.h"
#include "core/ui/dlginfo.h"
#include "core/util/clock.h"
#include "core/util/uzytkownikdesc.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "devices/fiscal/zaprapdobowy.h"

#include <exception>

namespace vask::devices {

namespace {

// The one status treated as success; Unknown, with which the operations start, is not.
constexpr auto kOk = TFiskRestTaskStatus::FinishSuccessful;

const QString kBladRozkazu = QStringLiteral("Wystąpił błąd podczas przesyłania rozkazu :");

// Frees the waiting window however the report ends.
struct OknoInformacji
{
    // The window lives as long as the object, so the scope of the variable decides when it
    // disappears, also when an exception leaves the block.
    explicit OknoInformacji(const QString &text) { ShowInfoWindow(text); }
    ~OknoInformacji() { FreeInfoWindow(); }
};

QString zPrzejsciem(const QString &naglowek, const QString &blad)
{
    return naglowek + QLatin1Char('\n') + blad;
}

} // namespace

TFiskCtrlObj::TFiskCtrlObj(quint16 kod, QSqlDatabase session, QWidget *parent)
    : FKod(kod), FSession(std::move(session)), FParent(parent), FDialogi(std::make_unique<TFiskUtilDialogs>(parent))
{
    // Captures this to reach FSession, so the function must not outlive the object.
    UtworzFasade = [this] { return std::make_unique<TFiskRestManager>(FSession); };
    NumerDrukFisk = [] { return StationVars().NumerDrukFisk; };
    Uzytkownik = [] { return UzytkownikDesc().ID; };
}

TFiskCtrlObj::~TFiskCtrlObj() = default;

const Clock &TFiskCtrlObj::zegar() const
{
    return Zegar ? *Zegar : systemClock();
}

void TFiskCtrlObj::Done()
{
    TControlObj::Done();
    // FDialogi is null from here on, so neither Uruchom nor Dialogi may be called after Done.
    FDialogi.reset();
}

void TFiskCtrlObj::Uruchom()
{
    FTryb = true;
    // Must come before the switch, because the dialogs read the flag at the moment they set up
    // their forms.
    FDialogi->DuzeCzcionki = FTryb;
    switch (FKod) {
    case RaportDobowy: WykonajRaportDobowy(); break;
    case RaportOkresowy: WykonajRaportOkresowy(); break;
    case RaportZmianowy: WykonajRaportZmianowy(); break;
    case RaportPamieciFiskalnej: FDialogi->Informacja(QStringLiteral("Not implemented yet!")); break;
    case ZmianaCzasu: WykonajZmianeCzasu(); break;
    case ZmianaStawekVAT: WykonajZmianeStawekVAT(); break;
    default: break; // the goods, fuels and payment forms are not sent
    }
}

void TFiskCtrlObj::WykonajRaportDobowy()
{
    if (!FDialogi->RaportDobowy())
        return;
    // The calls below share status and blad, so the final test sees what the printing left there,
    // not the reading of the totalizers. The storing error has a variable of its own for the same
    // reason: printing would otherwise overwrite it.
    TFiskRestTaskStatus status = TFiskRestTaskStatus::Unknown;
    QString blad;
    QString bladZapisu;
    {
        // The inner block closes the waiting window before the boxes below open. The facade is
        // declared after the window and is therefore destroyed first.
        OknoInformacji okno(QStringLiteral("Oczekiwanie na wydruk raportu dobowego ... "));
        std::unique_ptr<TFiskRestManager> fisk = UtworzFasade();
        // The totalizers are kept before the daily report clears them; the
        // report is printed whatever they gave.
        TFiskCommandResultGetVatTotalizers liczniki;
        // Both the return value and the status must be good before the data are used, and a record
        // is stored only when the totalizers and the rates have both been read.
        if (fisk->GetVATTotalizers(liczniki, status, blad, true) && status == kOk) {
            TFiskCommandResultGetSetVatRates stawki;
            if (fisk->GetVATRates(stawki, status, blad, true) && status == kOk) {
                TdmZapRapDobowy zap(FSession, &zegar());
                bladZapisu = ZapiszRaportDobowy(zap, NumerDrukFisk(), liczniki, stawki);
            }
        }
        fisk->PrintOutDailyReport(status, blad, true);
    }
    if (!bladZapisu.isEmpty()) {
        const QString opis = QStringLiteral("Błąd zapisu : ") + bladZapisu;
        // The log entry depends on the log being available; the box is shown either way.
        if (EnsureOperLog())
            OperLog()->Write(QStringLiteral("BŁĄD SYSTEMU"), QStringLiteral("Raport fisk"), QString(), QString(), opis);
        FDialogi->Informacja(opis);
    }
    // Independent of the storing error: if both went wrong, the user gets two boxes, the storing
    // one first.
    if (status != kOk)
        FDialogi->Informacja(zPrzejsciem(QStringLiteral("Błąd wykonania raportu dobowego! :"), blad));
}

void TFiskCtrlObj::WykonajRaportOkresowy()
{
    QDate od;
    QDate do_;
    int typ = 1;
    // The variables are filled only on acceptance, so they must not be used after a refusal.
    if (!FDialogi->RaportOkresowy(zegar().now().date(), od, do_, typ))
        return;
    std::unique_ptr<TFiskRestManager> fisk = UtworzFasade();
    // Starting from Unknown, a call that leaves the status untouched is reported as an error
    // instead of passing for a success.
    TFiskRestTaskStatus status = TFiskRestTaskStatus::Unknown;
    QString blad;
    // The form gives whole days, so each end is passed as midnight of its day.
    fisk->PrintOutPeriodReport(QDateTime(od, QTime(0, 0)), QDateTime(do_, QTime(0, 0)), typ, status, blad, true);
    if (status != kOk)
        FDialogi->Informacja(zPrzejsciem(kBladRozkazu, blad));
}

void TFiskCtrlObj::WykonajRaportZmianowy()
{
    if (!FDialogi->RaportDobowy())
        return;
    QString kasjer;
    try {
        // If this throws, the assignment does not happen and kasjer stays empty.
        kasjer = NazwaKasjeraRaportuZmianowego(FSession, Uzytkownik());
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TFiskCtrlObj"), QStringLiteral("WykonajRaportZmianowy"), &e);
        // The report goes without a cashier rather than not at all.
    }
    std::unique_ptr<TFiskRestManager> fisk = UtworzFasade();
    TFiskRestTaskStatus status = TFiskRestTaskStatus::Unknown;
    QString blad;
    fisk->PrintOutShiftReport(QStringLiteral("Zmiana"), kasjer, status, blad, true);
    if (status != kOk)
        FDialogi->Informacja(zPrzejsciem(kBladRozkazu, blad));
}

void TFiskCtrlObj::WykonajZmianeCzasu()
{
    std::unique_ptr<TFiskRestManager> fisk = UtworzFasade();
    TFiskRestTaskStatus status = TFiskRestTaskStatus::Unknown;
    QString blad;
    QDateTime naDrukarce;
    // The time is read before anything is asked, since it presets the form and supplies the day
    // for the new value. An invalid date is refused even with a good status, because no new date
    // could be built on it.
    if (!fisk->GetDate(naDrukarce, status, blad, true) || status != kOk || !naDrukarce.isValid()) {
        FDialogi->Informacja(QStringLiteral("Nie można odczytać czasu z drukarki fiskalnej!"));
        return;
    }
    QTime czas;
    if (!FDialogi->ZmianaCzasu(naDrukarce.time(), czas))
        return;
    // The printer's own day with the chosen time, so that the day is never lost.
    QDateTime nowy = naDrukarce;
    nowy.setTime(czas);
    // The return value is not used; the status alone decides which box follows.
    fisk->SetDate(nowy, status, blad, true);
    if (status == kOk)
        FDialogi->Informacja(QStringLiteral("Czas na drukarce fiskalnej został zmieniony"));
    else
        FDialogi->Informacja(zPrzejsciem(kBladRozkazu, blad));
}

void TFiskCtrlObj::WykonajZmianeStawekVAT()
{
    if (!FDialogi->RaportDobowy(FDialogi->sFUtxtDoVATRatesChange))
        return;
    TFiskCommandResultGetSetVatRates stawki;
    try {
        // The rates are gathered before a facade exists, so an error here ends the operation with
        // nothing sent to the printer.
        stawki = StawkiVatDlaDrukarki(FSession);
    } catch (const std::exception &e) {
        FDialogi->Informacja(zPrzejsciem(QStringLiteral("Wystąpił błąd podczas przesyłania rozkazu "),
                                         QString::fromUtf8(e.what())));
        return;
    }
    std::unique_ptr<TFiskRestManager> fisk = UtworzFasade();
    TFiskRestTaskStatus status = TFiskRestTaskStatus::Unknown;
    QString blad;
    fisk->SetVATRates(stawki, status, blad, true);
    if (status == kOk)
        FDialogi->Informacja(QStringLiteral("Stawki VAT zostały zmienione"));
    else
        FDialogi->Informacja(QStringLiteral("Wystąpił błąd podczas przesyłania rozkazu "));
}

void RegisterFiskCtrlOpeners(ActionOpeners &openers, QSqlDatabase session)
{
    const char *const akcje[] = {"acFiskRapDob",     "acFiskRapOkres",  "acFiskRapZmian",
                                 "acFiskRapPamFisk", "acFiskCzas",      "acFiskZmianaVAT",
                                 "acFiskPrzeslBazyTow", "acFiskSetFuels", "acFiskSetCredits"};
    // One factory serves all the names: the operation follows from the code passed at opening, not
    // from the name. The session is captured by value, which for QSqlDatabase means another handle
    // to the same connection.
    for (const char *akcja : akcje)
        openers.RegisterModule(QString::fromLatin1(akcja), [session](int kod) -> TControlObj * {
            // The largest known code, 256, fits in quint16. A code without a case in Uruchom does
            // nothing.
            return new TFiskCtrlObj(static_cast<quint16>(kod), session);
        });
}

} // namespace vask::devices
