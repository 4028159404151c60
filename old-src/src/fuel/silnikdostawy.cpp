// The automatic delivery's step engine: the timer tick, the steps and the
// dispenser operations. Everything runs on the main thread; the waits go
// through the clock, which serves window messages.
#include "core/settings/regaccess.h"
#include "core/util/clock.h"
#include "db/sql/sqlquery.h"
#include "devices/forecourt/forecourt.h"
#include "fuel/odczytylz.h"
#include "fuel/rapdostawy.h"

#include <QTimer>

namespace vask::fuel {

using O = TDostPalAuto_Operacja;
using S = TDostPalAuto_Status;
using R = TRezultatOdczytu;

namespace {

const QString kBrakLicznikow = QStringLiteral(
    "Nie można pobrać wartości wszystkich liczników - sprawdź czy pistolety są poprawnie odłożone.");

void log(const QString &t)
{
    LogDostPalAuto(t);
}

// The run goes on with nobody watching: a failure is written to the
// delivery's log and the exception file, and with 'stan' into the delivery's
// notice too, which the delivery window shows.
void zglosBlad(const QString &gdzie, const std::exception *e, TdmDostPalAutomatReg *stan = nullptr)
{
    LogBleduDostawy(gdzie, e);
    if (stan) {
        const QString opis = e ? QString::fromUtf8(e->what()) : QStringLiteral("nieznany błąd");
        BezBleduDostawy(QStringLiteral("Komunikat dostawy"), [&] { stan->SetKomunikat(gdzie + QStringLiteral(": ") + opis); });
    }
}

// Runs 'krok'; its failure is told as zglosBlad tells it, into the notice of 'stan'.
template <class Krok>
void bezBledu(const QString &gdzie, TdmDostPalAutomatReg &stan, Krok &&krok)
{
    try {
        krok();
    } catch (const std::exception &e) {
        zglosBlad(gdzie, &e, &stan);
    } catch (...) {
        zglosBlad(gdzie, nullptr, &stan);
    }
}

} // namespace

TdmDostPalAutomat::TdmDostPalAutomat(QSqlDatabase db, TdmDostPalAutomatReg *reg, TRapDostawyEnv env)
    : m_db(std::move(db)), m_reg(reg), m_env(std::move(env))
{
    RegisterWydrukDostawy();
    m_reg->WriteDefRegValues();
    // A delivery stored as Running is taken up again at its next operation, so its day-mode flag
    // is left alone; with no run going the flag is cleared. If SprDostawe had already chosen a
    // further step, that step is set to TrybDzienny_End, so the run still passes through the
    // return to day mode.
    if (m_reg->Status() != S::dpasRunning)
        flgDystrTrybDziennym = false;
    else if (m_reg->Operacja() == O::dpaSprDostawe && m_reg->NextOperacja() != O::dpaSprDostawe)
        m_reg->SetNextOperacja(O::dpaTrybDzienny_End); // interrupted inside step 12
    monitorStart(qint64(m_reg->evCoIleSprDostawyMin()) * 60000);
    m_tiRun = std::make_unique<QTimer>();
    // The timer fires once and is started again only after the step has ended. Steps wait through
    // a clock that serves window messages, so a repeating timer could fire in the middle of a step
    // and begin a second one. m_enabled is read after the step, because the delivery may be
    // switched off during it.
    m_tiRun->setSingleShot(true);
    QObject::connect(m_tiRun.get(), &QTimer::timeout, [this] {
        TiRunTimer(); // a failed step is told there and tried again at the next tick
        if (m_enabled)
            m_tiRun->start(m_interwal);
    });
}

TdmDostPalAutomat::~TdmDostPalAutomat()
{
    m_tiRun->stop();
    CloseQuery();
}

void TdmDostPalAutomat::SetDostawaEnabled(bool on)
{
    m_enabled = on;
    if (on)
        m_tiRun->start(m_interwal);
    else
        m_tiRun->stop();
}

forecourt::TForecourt &TdmDostPalAutomat::forecourt() const
{
    return m_env.forecourt ? *m_env.forecourt : forecourt::Forecourt();
}

TdmOdczytyLicznikowZbiornikow &TdmDostPalAutomat::odczyty()
{
    if (m_env.odczyty)
        return *m_env.odczyty;
    // The reader is built at first use and then kept, since the steps ask it for the IDs of the
    // readings they have just made. It shares this engine's database, clock, forecourt and
    // delivery state. One supplied in m_env takes precedence and is not configured here.
    if (!m_odczyty) {
        TOdczytyDostawEnv env;
        env.clock = m_env.clock;
        env.forecourt = m_env.forecourt;
        m_odczyty = std::make_unique<TdmOdczytyLicznikowZbiornikow>(m_db, env);
        m_odczyty->SetStanDostawy(m_reg);
    }
    return *m_odczyty;
}

bool TdmDostPalAutomat::monitorWygasl() const
{
    return clock().monotonicMs() >= m_monitorKoniec;
}

void TdmDostPalAutomat::monitorStart(qint64 ms)
{
    // There is one deadline, and each start replaces it. Of the steps, only
    // CzekamNaZakonczenieDost tests it, so the 5 s set after the opening counters make the first
    // monitoring due soon after that step is reached, not a full evCoIleSprDostawyMin later.
    m_monitorKoniec = clock().monotonicMs() + ms;
}

int TdmDostPalAutomat::TiRunTimer()
{
    // The default gap is 4 s. A step changes it for one tick through CzasPrzerwySek: 30 gives
    // 30000 ms, and przerwa then zeroes the field. The value returned is the one the timer is
    // started with.
    m_interwal = 4000;
    // The pause is taken whatever the step did.
    auto przerwa = [this] {
        if (CzasPrzerwySek > 0) {
            m_interwal = CzasPrzerwySek * 1000;
            CzasPrzerwySek = 0;
        }
    };
    // A failed step stays where it was and is tried again at the next tick.
    QString gdzie = QStringLiteral("Krok dostawy");
    try {
        gdzie += QLatin1Char(' ') + OpisOperacji(m_reg->NextOperacja());
        tick();
    } catch (const std::exception &e) {
        zglosBlad(gdzie, &e);
    } catch (...) {
        zglosBlad(gdzie, nullptr);
    }
    przerwa();
    return m_interwal;
}

void TdmDostPalAutomat::tick()
{
    TdmDostPalAutomatReg &r = *m_reg;
    if (r.Status() == S::dpasRunning) {
        if (r.Operacja() != O::dpaFinish)
            WykonajKrok(r.NextOperacja());
        // This is not an else: the step just run may have set Finish together with a final status
        // such as FinishFail. The next tick would no longer see Running, so the closing must
        // happen now.
        if (r.Operacja() == O::dpaFinish) {
            bezBledu(QStringLiteral("Zakończenie dostawy"), r, [&] {
                if (!r.BezBlokadyV2())
                    r.SetDataZakonczenia(clock().now());
                r.SetZadanieRozpoczeciaDost(false);
                r.SetZadanieZakonczeniaDost(false);
                r.SetZadanieAnulowaniaDost(false);
                r.SetOperacja(O::dpaNone);
                r.CloseRec();
                flgDystrTrybDziennym = false;
                log(QStringLiteral("-- Finish --"));
            });
        }
    } else if (r.ZadanieRozpoczeciaDost() && r.Status() == S::dpasNone) {
        log(QStringLiteral(" "));
        log(QStringLiteral("-- Start --"));
        log(QStringLiteral(" "));
        r.NewRec();
        r.OpenRec();
        r.SetZadanieRozpoczeciaDost(false);
        r.SetZadanieZakonczeniaDost(false);
        flgDystrTrybDziennym = false;
        // BezBlokadyV2 starts past TrybNocny_Begin, the step that notes whether the dispensers
        // were in day mode, so the flag stays false until TrybNocny_End sets it.
        r.SetNextOperacja(r.BezBlokadyV2() ? O::dpaCzekaNaKoniecTank_Begin : O::dpaTrybNocny_Begin);
        r.SetOperacja(O::dpaNone);
        r.SetStatus(S::dpasRunning);
        log(QStringLiteral(" Status : Running [ Wlasciciel: ") + r.WlascicielDostawy() + QStringLiteral(" ]"));
        r.SetDataRozpoczecia(clock().now());
        r.SetDataZakonczenia(QDateTime());
        m_interwal = 1500;
    }
}

bool TdmDostPalAutomat::WykonajKrok(TDostPalAuto_Operacja k)
{
    TdmDostPalAutomatReg &r = *m_reg;
    // A cancel request replaces the planned step, whichever it was, with TrybDzienny_End, so the
    // dispensers go back to day mode when the flag says they were in it. That step leads to
    // Finish, and tick closes the delivery in the same call.
    if (r.ZadanieAnulowaniaDost()) {
        log(QStringLiteral("ZadanieAnulowaniaDost = T"));
        r.SetStatus(S::dpasAbort);
        k = O::dpaTrybDzienny_End;
        r.SetNextOperacja(O::dpaFinish);
    }
    // An overdue delivery raises its own end request, which the step below answers at once. With a
    // start at 10:00 and 120 minutes, the first waiting step at or after 12:00 moves on to
    // TrybNocny_End.
    if (k == O::dpaCzekamNaZakonczenieDost && r.DataRozpoczecia().isValid()
        && clock().now() >= r.DataRozpoczecia().addSecs(qint64(r.AutoZamkniecieDostawyPoXMin()) * 60))
        r.SetZadanieZakonczeniaDost(true);
    const bool wynik = krok(k);
    // The waiting step runs again at each tick, so a result line for it would fill the log.
    if (r.Operacja() != O::dpaCzekamNaZakonczenieDost)
        LogDostPalAuto(QStringLiteral("<< Result"), wynik);
    if (r.NextOperacja() == O::dpaFinish) {
        log(QStringLiteral("Finish"));
        r.SetNextOperacja(O::dpaFinish);
        r.SetOperacja(O::dpaFinish);
    }
    return wynik;
}

TRezultatOdczytu TdmDostPalAutomat::odczytLicznikow(bool koniec)
{
    // The counters are read in either case, but for a delivery counted by the tank archive the
    // outcome is only logged and osOK is returned, so bad counters cannot stop such a delivery.
    R kod = odczyty().OdczytLicznikow();
    if (m_reg->DostawaLiczonaWgTankArch()) {
        log((koniec ? QStringLiteral("  ") : QString()) + QStringLiteral(" Dostawa wg tank arch. - liczniki nie są wymagane -")
            + OpisWynikuOdczytu(kod));
        kod = R::osOK;
    }
    return kod;
}

// Performs the work of one step and chooses the following one through NextOperacja. Where a local
// Finally struct does this, its destructor runs on a return and on an exception alike, so the
// choice is made even when the work fails. Where the next step is set after the work, an exception
// leaves it unchanged and the same step is tried again. Moving such a line changes what is
// repeated.
bool TdmDostPalAutomat::krok(TDostPalAuto_Operacja k)
{
    TdmDostPalAutomatReg &r = *m_reg;
    bool wynik = false;
    switch (k) {
    case O::dpaTrybNocny_Begin: {
        struct Finally
        {
            TdmDostPalAutomatReg &r;
            ~Finally()
            {
                r.SetNextOperacja(O::dpaCzekaNaKoniecTank_Begin);
                log(QStringLiteral("  Nast.stan CzekaNaKoniecTank_Start"));
            }
        } f{r};
        r.SetIleByloPowtorzenOdczytow(0);
        // The mode has to be noted before the switch to night; afterwards day mode could no longer
        // be seen, and TrybDzienny_Begin would leave the dispensers in night mode.
        flgDystrTrybDziennym = CzyJestTrybDzienny();
        r.SetOperacja(k);
        log(QStringLiteral("TrybNocny_Start"));
        wynik = UstawTrybNocny();
        break;
    }
    case O::dpaCzekaNaKoniecTank_Begin:
        r.SetOperacja(k);
        log(QStringLiteral("CzekaNaKoniecTank_Start"));
        UstawTrybNocny();
        wynik = CzekajNaKoniecTankowan();
        if (r.DostawaLiczonaWgTankArch()) {
            CzekajSek(1);
            r.SetDataRozpoczecia(clock().now());
        }
        // A cancelled wait returns with NextOperacja untouched, and the next tick's WykonajKrok
        // handles the request. A wait that ran into its one-hour limit also gives false but goes
        // on to the counters.
        if (r.ZadanieAnulowaniaDost())
            return wynik;
        r.SetIleByloPowtorzenOdczytow(0);
        r.SetNextOperacja(O::dpaPobieramLiczniki_Begin);
        log(QStringLiteral("  Nast.stan PobieramLiczniki_Start"));
        break;
    case O::dpaPobieramLiczniki_Begin: {
        r.SetOperacja(k);
        log(QStringLiteral("  PobieramLiczniki_Start"));
        const R kod = odczytLicznikow(false);
        const qint32 nagl = odczyty().NaglOdczytyLicznikowID();
        const qint32 ile = r.IleByloPowtorzenOdczytow();
        wynik = kod == R::osOK || kod == R::osTakieSameliczniki;
        if (wynik) {
            r.SetKomunikat(QString());
            r.SetIleByloPowtorzenOdczytow(0);
            r.SetNaglOdczytyLicznikowID_OD(nagl);
            LogDostPalAuto(QStringLiteral("NaglOdczytyLicznikowID_OD -") + OpisWynikuOdczytu(kod), qint64(nagl));
            r.SetNextOperacja(O::dpaCzekaNaSprzedazTankowan_Begin);
            UstawTrybNocny();
            monitorStart(5000);
        } else if (kod == R::osOdczytanoZeroweLiczniki) {
            r.SetKomunikat(kBrakLicznikow);
            // Zero counters repeat this step while 'ile' is below 4, with a pause that grows with
            // it: 15 s at 0, 18 s at 3. From 4 on the delivery ends as FinishFail.
            if (ile < 4) {
                r.SetNextOperacja(O::dpaPobieramLiczniki_Begin);
                log(QStringLiteral("  NaglOdczytyLicznikowID_OD Błąd odczytu ... "));
                CzasPrzerwySek = ile + 15;
                r.SetIleByloPowtorzenOdczytow(1);
            } else {
                r.SetNaglOdczytyLicznikowID_OD(nagl);
                r.SetKomunikat(QStringLiteral("Odczytano zerowe liczniki sumujace. Dostawa nie może być rozpoczęta."));
                log(QStringLiteral("  NaglOdczytyLicznikowID_OD błąd pobierania licznikow    -   Nast.stan Koniec-z-błędami"));
                r.SetNextOperacja(O::dpaFinish);
                r.SetStatus(S::dpasFinishFail);
            }
        } else if (ile <= 2) {
            log(QStringLiteral("  NaglOdczytyLicznikowID_OD Błąd odczytu ...  -") + OpisWynikuOdczytu(kod));
            CzasPrzerwySek = 10;
            r.SetIleByloPowtorzenOdczytow(1);
            r.SetNextOperacja(O::dpaCzekaNaSprzedazTankowan_Begin);
            UstawTrybNocny();
            monitorStart(5000);
        } else {
            r.SetNaglOdczytyLicznikowID_OD(nagl);
            r.SetKomunikat(QStringLiteral("Błąd pobierania początkowych liczników sumujących"));
            log(QStringLiteral(" NaglOdczytyLicznikowID_OD błąd pobierania licznikow    -   Nast.stan Koniec-z-błędami -")
                + OpisWynikuOdczytu(kod));
            r.SetNextOperacja(O::dpaFinish);
            r.SetStatus(S::dpasFinishFail);
        }
        break;
    }
    case O::dpaCzekaNaSprzedazTankowan_Begin:
        r.SetNextOperacja(O::dpaPobieramZbiorniki_Begin);
        wynik = UstawTrybNocny();
        break;
    case O::dpaPobieramZbiorniki_Begin: {
        struct Finally
        {
            TdmDostPalAutomat &m;
            // A reference, so the destructor sees the value at the end of the step, and an
            // exception leaves it false. A failed opening tank reading is not repeated: it ends
            // the delivery.
            bool &wynik;
            ~Finally()
            {
                TdmDostPalAutomatReg &r = *m.m_reg;
                if (wynik) {
                    r.SetNextOperacja(O::dpaTrybDzienny_Begin);
                    log(QStringLiteral("  Nast.stan TrybDzienny_Start"));
                } else {
                    // Day mode is restored here because this path goes straight to Finish and does
                    // not pass through TrybDzienny_End.
                    if (m.flgDystrTrybDziennym)
                        m.UstawTrybDzienny();
                    r.SetNextOperacja(O::dpaFinish);
                    r.SetKomunikat(QStringLiteral("Błąd odczytu początkowych stanów zbiorników."));
                    r.SetStatus(S::dpasFinishFail);
                    log(QStringLiteral("  Nast.stan Koniec-z-błędami"));
                }
            }
        } f{*this, wynik};
        r.SetOperacja(k);
        log(QStringLiteral("PobieramZbiorniki_Start"));
        UstawTrybNocny();
        wynik = odczyty().OdczytZbiornikow(0);
        if (wynik) {
            r.SetNaglOdczytyZbiornikowID_OD(odczyty().NaglOdczytyZbiornikowID());
            r.SetOstZmianaStanowZB(clock().now());
            LogDostPalAuto(QStringLiteral("NaglOdczytyZbiornikowID_OD"), qint64(odczyty().NaglOdczytyZbiornikowID()));
        }
        break;
    }
    case O::dpaTrybDzienny_Begin: {
        struct Finally
        {
            TdmDostPalAutomatReg &r;
            ~Finally()
            {
                if (r.Status() != S::dpasFinishFail) {
                    r.SetNextOperacja(O::dpaCzekamNaZakonczenieDost);
                    log(QStringLiteral("  Nast.stan CzekamNaZakonczenieDost"));
                }
            }
        } f{r};
        r.SetOperacja(k);
        log(QStringLiteral("  Nast.stan TrybDzienny_Start"));
        wynik = flgDystrTrybDziennym ? UstawTrybDzienny() : true;
        break;
    }
    case O::dpaCzekamNaZakonczenieDost: {
        // Tested before SetOperacja stores the step, so the line is logged on entry and not at
        // every tick.
        if (r.Operacja() != k)
            log(QStringLiteral("CzekamNaZakonczenieDost"));
        r.SetOperacja(k);
        wynik = true;
        const qint32 co = r.evCoIleSprDostawyMin();
        // A 'co' of 0 turns the monitoring off. A failure inside it is reported by bezBledu and
        // not passed on, so the deadline is still set again and a request to end the delivery is
        // still answered in this tick.
        if (co > 0 && monitorWygasl()) {
            log(QStringLiteral("  Monit. Dostaw"));
            bezBledu(QStringLiteral("Monitorowanie dostaw"), r, [this] {
                odczyty().OdczytajDostawy();
                odczyty().CzyBylWzrostPozPaliwaWZB();
            });
            monitorStart(qint64(co) * 60000);
        }
        if (r.ZadanieZakonczeniaDost()) {
            log(QStringLiteral("ZadanieZakonczeniaDost = T"));
            r.SetZadanieZakonczeniaDost(false);
            r.SetNextOperacja(O::dpaTrybNocny_End);
            log(QStringLiteral("  Nast.stan TrybNocny_Koniec"));
        }
        break;
    }
    case O::dpaTrybNocny_End: {
        struct Finally
        {
            TdmDostPalAutomatReg &r;
            ~Finally()
            {
                r.SetNextOperacja(O::dpaCzekaNaKoniecTank_End);
                log(QStringLiteral("  Nast.stan CzekaNaKoniecTank_Koniec"));
            }
        } f{r};
        r.SetOperacja(k);
        log(QStringLiteral("TrybNocny_Koniec"));
        // The mode is noted afresh, since it may have changed since the delivery began, and
        // TrybDzienny_End goes by this value. Again it comes before the switch to night.
        flgDystrTrybDziennym = CzyJestTrybDzienny();
        wynik = UstawTrybNocny();
        break;
    }
    case O::dpaCzekaNaKoniecTank_End: {
        struct Finally
        {
            TdmDostPalAutomat &m;
            ~Finally() { m.monitorStart(1000); }
        } f{*this};
        r.SetOperacja(k);
        log(QStringLiteral("8CzekaNaKoniecTank_Koniec"));
        wynik = CzekajNaKoniecTankowan();
        if (r.ZadanieAnulowaniaDost())
            return wynik;
        r.SetNextOperacja(O::dpaCzekaNaSprzedazTankowan_End);
        break;
    }
    case O::dpaCzekaNaSprzedazTankowan_End:
        r.SetNextOperacja(O::dpaPobieramZbiorniki_End);
        wynik = UstawTrybNocny();
        break;
    case O::dpaPobieramZbiorniki_End: {
        struct Finally
        {
            TdmDostPalAutomat &m;
            bool &wynik;
            ~Finally()
            {
                // A failed closing reading leaves NextOperacja at this step, so it repeats,
                // whereas a failed opening one ends the delivery. A cancel request still gets
                // through between the tries, as WykonajKrok looks at it first.
                if (wynik)
                    m.m_reg->SetNextOperacja(O::dpaPobieramLiczniki_End);
                else
                    m.CzasPrzerwySek = 30; // tried again in 30 s, without a limit
                log(QStringLiteral("  Nast.stan PobieramZbiorniki_Koniec"));
            }
        } f{*this, wynik};
        r.SetOperacja(k);
        log(QStringLiteral("Pobieramzbiorniki_Koniec"));
        UstawTrybNocny();
        wynik = odczyty().OdczytZbiornikow(0);
        if (wynik) {
            r.SetNaglOdczytyZbiornikowID_DO(odczyty().NaglOdczytyZbiornikowID());
            LogDostPalAuto(QStringLiteral("NaglOdczytyZbiornikowID_DO"), qint64(odczyty().NaglOdczytyZbiornikowID()));
        }
        break;
    }
    case O::dpaPobieramLiczniki_End: {
        r.SetOperacja(k);
        log(QStringLiteral("PobieramLiczniki_Koniec"));
        const R kod = odczytLicznikow(true);
        const qint32 nagl = odczyty().NaglOdczytyLicznikowID();
        wynik = kod == R::osOK || kod == R::osTakieSameliczniki;
        if (wynik) {
            r.SetIleByloPowtorzenOdczytow(0);
            r.SetKomunikat(QString());
            r.SetNaglOdczytyLicznikowID_DO(nagl);
            LogDostPalAuto(QStringLiteral("NaglOdczytyLicznikowID_DO"), qint64(nagl));
            log(QStringLiteral("  Nast.stan SprDostawe"));
            r.SetNextOperacja(O::dpaSprDostawe);
        } else if (kod == R::osOdczytanoZeroweLiczniki) {
            r.SetNextOperacja(O::dpaPobieramLiczniki_End);
            CzasPrzerwySek = r.IleByloPowtorzenOdczytow() + 20;
            r.SetIleByloPowtorzenOdczytow(1);
            r.SetKomunikat(kBrakLicznikow);
            // Past 10 the zero reading is accepted: its ID is stored and the delivery goes on to
            // SprDostawe with the notice kept, unlike at the opening, where zeros end it. Until
            // then the pause is the count plus 20 s, so 25 s at 5.
            if (r.IleByloPowtorzenOdczytow() > 10) {
                r.SetKomunikat(QStringLiteral("Uwaga: odczytano zerowe liczniki sumujace"));
                LogDostPalAuto(QStringLiteral(" (wykonano 10 prób odczytu ) NaglOdczytyLicznikowID_DO"),
                               qint64(r.NaglOdczytyLicznikowID_DO()));
                r.SetNaglOdczytyLicznikowID_DO(nagl);
                log(QStringLiteral("  Nast.stan SprDostawe"));
                r.SetNextOperacja(O::dpaSprDostawe);
            }
        } else if (r.IleByloPowtorzenOdczytow() <= 2) {
            r.SetIleByloPowtorzenOdczytow(1);
            r.SetNextOperacja(O::dpaPobieramLiczniki_End);
            CzasPrzerwySek = 10;
        } else {
            r.SetNaglOdczytyLicznikowID_DO(nagl);
            LogDostPalAuto(QStringLiteral("NaglOdczytyLicznikowID_DO"), qint64(nagl));
            log(QStringLiteral("  NaglOdczytyLicznikowID_DO Błąd pobierania końcowych liczników  -   Nast.stan Koniec-z-błędami"));
            r.SetKomunikat(QStringLiteral("Błąd odczytu końcowych liczników sumujących."));
            r.SetNextOperacja(O::dpaFinish);
            r.SetStatus(S::dpasFinishFail);
        }
        break;
    }
    case O::dpaSprDostawe: {
        wynik = true;
        {
            // The inner block ends before WykonajKrok is called below, so by then the destructor
            // has put TrybDzienny_End into NextOperacja. Without the block, this step would call
            // itself again.
            struct Finally
            {
                TdmDostPalAutomatReg &r;
                ~Finally()
                {
                    r.SetNextOperacja(O::dpaTrybDzienny_End);
                    log(QStringLiteral("  Nast.stan TrybDzienny_Koniec"));
                    log(QStringLiteral("  >>RunStan"));
                }
            } f{r};
            r.SetOperacja(k);
            log(QStringLiteral("SprDostawe"));
            if (CzySaWymaganeOdczyty()) {
                r.SetStatus(S::dpasFinishOK);
                log(QStringLiteral(" Status : FinishOK"));
            } else {
                r.SetStatus(S::dpasFinishFail);
                r.SetKomunikat(QStringLiteral("Brak wymaganych odczytów do zakończenia dostawy"));
                log(QStringLiteral(" Status : FinishFail"));
            }
        }
        // The next step is run at once and not left to the timer: the status is already FinishOK
        // or FinishFail, and tick runs steps only for Running.
        WykonajKrok(r.NextOperacja());
        log(QStringLiteral("  <<RunStan"));
        break;
    }
    case O::dpaTrybDzienny_End: {
        struct Finally
        {
            TdmDostPalAutomatReg &r;
            ~Finally()
            {
                r.SetNextOperacja(O::dpaFinish);
                log(QStringLiteral("  Nast.stan Finish"));
            }
        } f{r};
        r.SetOperacja(k);
        log(QStringLiteral("TrybDzienny_Koniec"));
        wynik = flgDystrTrybDziennym ? UstawTrybDzienny() : true;
        break;
    }
    case O::dpaFinish:
    case O::dpaNone: break;
    }
    return wynik;
}

bool TdmDostPalAutomat::CzySaWymaganeOdczyty()
{
    TdmDostPalAutomatReg &r = *m_reg;
    // An ID of 0 stands for a missing reading: an opening tank ID of 41 with a closing one of 0
    // gives false. The counter IDs are required only when the delivery is not counted by the tank
    // archive.
    const bool zb = r.NaglOdczytyZbiornikowID_OD() != 0 && r.NaglOdczytyZbiornikowID_DO() != 0;
    if (r.DostawaLiczonaWgTankArch())
        return zb;
    return zb && r.NaglOdczytyLicznikowID_OD() != 0 && r.NaglOdczytyLicznikowID_DO() != 0;
}

void TdmDostPalAutomat::CzekajSek(int n)
{
    clock().waitMs(quint32(n) * 1000);
}

void TdmDostPalAutomat::odswiezWszystkie()
{
    forecourt::TForecourt &fc = forecourt();
    forecourt::TAppDisp *d = nullptr;
    for (bool ok = fc.PierwszyDystrybutor(d); ok; ok = fc.NastepnyDystrybutor(d))
        fc.OdswiezStanDystrybutora(*d);
}

// Only dispensers with UseCaseType 0 count, and they are judged by the state held since the last
// refresh, so odswiezWszystkie belongs before it. With no such dispenser the answer is true.
bool TdmDostPalAutomat::CzyWszystkieWTrybie(qint32 tryb)
{
    forecourt::TForecourt &fc = forecourt();
    forecourt::TAppDisp *d = nullptr;
    for (bool ok = fc.PierwszyDystrybutor(d); ok; ok = fc.NastepnyDystrybutor(d))
        if (d->UseCaseType == 0 && d->DefTrybPracy != tryb)
            return false;
    return true;
}

// True as soon as one dispenser with UseCaseType 0 is in day mode. A first no is checked again
// after 3 s and a new refresh, since the state read first may be out of date.
bool TdmDostPalAutomat::CzyJestTrybDzienny()
{
    auto jest = [this] {
        forecourt::TForecourt &fc = forecourt();
        forecourt::TAppDisp *d = nullptr;
        for (bool ok = fc.PierwszyDystrybutor(d); ok; ok = fc.NastepnyDystrybutor(d))
            if (d->UseCaseType == 0 && d->DefTrybPracy == 1)
                return true;
        return false;
    };
    odswiezWszystkie();
    if (jest())
        return true;
    CzekajSek(3);
    odswiezWszystkie();
    return jest();
}

// Switches the dispensers to 'tryb' (0 is night, otherwise day) and waits until the refreshed
// state shows it. If all are there already, nothing is sent. The command goes to all of them again
// after each 'limitSek' without success, and after 'ileRazy' repeats the method gives up with
// false, straight after the last one. The first command is not counted as a repeat.
bool TdmDostPalAutomat::ustawTryb(qint32 tryb, int limitSek, int ileRazy)
{
    forecourt::TForecourt &fc = forecourt();
    auto wyslij = [&] {
        forecourt::TAppDisp *d = nullptr;
        // The numbers are gathered first, so the walk with PierwszyDystrybutor and
        // NastepnyDystrybutor is finished before a switch call is made.
        std::vector<qint32> numery;
        for (bool ok = fc.PierwszyDystrybutor(d); ok; ok = fc.NastepnyDystrybutor(d))
            if (d->UseCaseType == 0)
                numery.push_back(d->UserDispID);
        for (qint32 nr : numery) {
            if (tryb == 0)
                fc.PrzelaczNocnyWgNumeru(nr);
            else
                fc.PrzelaczDziennyWgNumeru(nr);
        }
    };
    odswiezWszystkie();
    if (!CzyWszystkieWTrybie(tryb)) {
        wyslij();
        CzekajSek(3);
    }
    qint64 koniec = clock().monotonicMs() + qint64(limitSek) * 1000;
    int wyslano = 0;
    while (!CzyWszystkieWTrybie(tryb)) {
        if (tryb == 0) {
            CzekajSek(3);
            odswiezWszystkie();
        }
        if (clock().monotonicMs() >= koniec && !CzyWszystkieWTrybie(tryb)) {
            wyslij();
            koniec = clock().monotonicMs() + qint64(limitSek) * 1000;
            if (++wyslano >= ileRazy)
                return false;
        }
        if (tryb != 0) {
            CzekajSek(3);
            odswiezWszystkie();
        }
    }
    return true;
}

bool TdmDostPalAutomat::UstawTrybNocny()
{
    // The checks come 3 s apart, so the 20 s limit is noticed at 21 s. With a dispenser that does
    // not switch, false comes after about 3 + 10 * 21 = 213 s of waiting.
    return ustawTryb(0, 20, 10);
}

bool TdmDostPalAutomat::UstawTrybDzienny()
{
    // Here the 10 s limit is noticed at 12 s, so the wait before false is about 3 + 3 * 12 = 39 s.
    return ustawTryb(1, 10, 3);
}

bool TdmDostPalAutomat::CzyTerminalSprzedaje()
{
    // Without a workstation list or settings no terminal counts as selling, and only the
    // dispensers hold up the wait.
    if (!m_env.stanowiskaTerminala)
        return false;
    TRegAccess *reg = m_env.regWS ? m_env.regWS() : nullptr;
    if (!reg)
        return false;
    bool sprzedaje = false;
    BezBleduDostawy(QStringLiteral("Sprawdzenie sprzedaży terminala"), [&] {
        for (const QString &ws : m_env.stanowiskaTerminala())
            if (reg->ReadBool(QStringLiteral("\\WORKSTATIONS\\") + ws + QStringLiteral("\\ViduvoriKonfig\\Inne"),
                              QStringLiteral("JestAktywnaTRSprzedazy"), false)) {
                sprzedaje = true;
                return;
            }
    });
    return sprzedaje;
}

// Waits while a dispstate row has state 2 or a terminal is selling. False means that an hour
// passed or the delivery was cancelled; the callers tell these apart by ZadanieAnulowaniaDost. The
// first test comes before the first pause, so with nothing going on it returns true without
// waiting.
bool TdmDostPalAutomat::CzekajNaKoniecTankowan()
{
    const qint64 limit = clock().monotonicMs() + 3600 * 1000;
    qint64 nocny = clock().monotonicMs() + 300 * 1000;
    odswiezWszystkie();
    auto tankuje = [this] {
        const std::optional<QVariant> n =
            db::SqlQuery::scalar(m_db, QStringLiteral("select count(*) from dispstate where state = 2"));
        return (n && n->toLongLong() > 0) || CzyTerminalSprzedaje();
    };
    while (tankuje()) {
        if (clock().monotonicMs() >= limit)
            return false;
        CzekajSek(3);
        odswiezWszystkie();
        // Night mode is asked for again after 300 s, and the next period counts from the end of
        // that switch, which may itself take minutes.
        if (clock().monotonicMs() >= nocny) {
            UstawTrybNocny();
            nocny = clock().monotonicMs() + 300 * 1000;
        }
        if (m_reg->ZadanieAnulowaniaDost())
            return false;
    }
    return true;
}

} // namespace vask::fuel
