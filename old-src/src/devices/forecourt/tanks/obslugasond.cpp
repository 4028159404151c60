/*
 * Runs probe commands on a driver, publishes their progress as settings and schedules them.
 * Execute repeats WykonajKrok, which picks a queued command or the periodic reading and hands it
 * to WykonajKomende. That raises the running and waiting flags, calls the driver, and then either
 * saves the data itself or waits until DaneZapisane lowers the waiting flag. The log, the
 * handshake flags and the command queue each have their own mutex.
 */
#include "devices/forecourt/tanks/obslugasond.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"

namespace vask::forecourt {

namespace {

const QString kSekcjaRunnera = QStringLiteral("Server_Dystrybutorow");

} // namespace

TObslugaSond::TObslugaSond(QSqlDatabase sesja, std::function<std::unique_ptr<TRegAccess>()> rejestr, const Clock &clock)
    : m_makeReg(std::move(rejestr)), m_clock(clock), m_dm(sesja, clock)
{
    m_reg = m_makeReg();
    // The data module gets a pointer back to this runner, so the two work on the same object for
    // as long as it lives.
    m_dm.SetRunner(this);
}

TObslugaSond::~TObslugaSond() = default;

void TObslugaSond::Loguj(const QString &text)
{
    // The lock covers the list and the file write together, so lines from several threads land in
    // the same order in both.
    std::lock_guard lock(m_logLock);
    m_log << text;
    WriteLogMode(QStringLiteral("Sondy.log"), QStringLiteral(" | ") + text, 0, 0);
}

void TObslugaSond::LogujHarmonogram(const QString &text) { Loguj(QStringLiteral("TSondyScheduler - ") + text); }

QStringList TObslugaSond::Log() const
{
    std::lock_guard lock(m_logLock);
    return m_log;
}

void TObslugaSond::Czekaj(quint32 ms) { m_clock.sleepMs(ms); }

void TObslugaSond::DaneZapisane()
{
    // Loguj takes m_logLock while this lock is held. Code that holds m_logLock must therefore not
    // ask for m_handshake, or two threads could block each other.
    std::lock_guard lock(m_handshake);
    if (m_reg)
        m_reg->WriteBool(kSekcjaRunnera, QStringLiteral("SondyWaitingForData"), false);
    Loguj(QStringLiteral("Dane zapisane."));
}

bool TObslugaSond::CzekaNaDane()
{
    std::lock_guard lock(m_handshake);
    return m_reg && m_reg->ReadBool(kSekcjaRunnera, QStringLiteral("SondyWaitingForData"), false);
}

void TObslugaSond::WyczyscDostawy()
{
    DostawyZmienione = true;
    Dostawy.clear();
}

PSInventory *TObslugaSond::DajInwentarzZbiornika(int ZbiornikID)
{
    for (PSInventory &i : Inwentarz)
        if (i.ID == ZbiornikID)
            return &i;
    return nullptr;
}

// Looks in memory first and adds the tank from the database when it is not there. The result
// points into the Inwentarz vector, whose push_back may move the elements, so do not keep a
// pointer across a later call that can add one.
PSInventory *TObslugaSond::DajInwentarz(int ZbNr)
{
    {
        std::lock_guard lock(InventoryLock());
        for (PSInventory &i : Inwentarz)
            if (i.ZBNr == ZbNr)
                return &i;
    }
    qint32 poztow = 0, zb = 0, mag = 0;
    bool aktywny = false, podlaczona = false;
    if (!m_dm.GetZbiornikInfo(ZbNr, poztow, zb, mag, aktywny, podlaczona))
        return nullptr;
    // A tank that is not connected is not added to Inwentarz, so the next call for it asks the
    // database again.
    if (!podlaczona) {
        Loguj(QStringLiteral("Odczyt zbiornika z bazy %1 niepodłączony!").arg(ZbNr));
        return nullptr;
    }
    Loguj(QStringLiteral("Odczyt zbiornika z bazy %1").arg(ZbNr));
    PSInventory i;
    i.ID = zb;
    i.ZBNr = ZbNr;
    i.PoztowID = poztow;
    i.MagID = mag;
    i.Aktywny = aktywny;
    std::lock_guard lock(InventoryLock());
    Inwentarz.push_back(i);
    return &Inwentarz.back();
}

bool TObslugaSond::WykonajKomende(quint8 Kod)
{
    if (Wylaczona)
        return false;
    std::unique_ptr<TRegAccess> reg = m_makeReg();
    // Deliveries left from an earlier command are cleared before the driver runs.
    if (Kod == 202)
        WyczyscDostawy();
    StanKomendy = 1;
    Loguj(QStringLiteral(">> Pobieranie ..."));
    {
        std::lock_guard lock(m_handshake);
        reg->WriteBool(kSekcjaRunnera, QStringLiteral("SondyRunning"), true);
        // Raised before the driver starts. If it were raised afterwards, it could overwrite a
        // DaneZapisane that arrived while the command was running.
        reg->WriteBool(kSekcjaRunnera, QStringLiteral("SondyWaitingForData"), true);
    }
    try {
        // What always ends a command, also one that raised.
        struct Koniec
        {
            TObslugaSond &r;
            TRegAccess &reg;
            ~Koniec()
            {
                reg.WriteBool(kSekcjaRunnera, QStringLiteral("SondyRunning"), false);
                // This destructor runs at the end of the try block, before StanKomendy goes back
                // to 0, so a successful command is still seen as 2 here.
                if (r.StanKomendy == 2)
                    reg.WriteDateTime(kSekcjaRunnera, QStringLiteral("OstatniOdczyt"), r.m_clock.now());
                r.Loguj(QStringLiteral("<< koniec"));
            }
        } koniec{*this, *reg};

        if (!Driver) {
            StanKomendy = 3;
            Loguj(QStringLiteral("DRV nie zainicjowany."));
        } else if (Driver->WykonajKomende(Kod)) {
            StanKomendy = 2;
            Loguj(QStringLiteral("Przygotowanie do zapisu ..."));
            Czekaj(1000);
            if (TypSterownika == 2 || TypSterownika == 5) {
                // The driver stores its data itself and says so through
                // DaneZapisane; at most about 10 s are waited for it.
                Loguj(QStringLiteral("zapis ..."));
                // The flag is checked after each pause of 1.5 s. With exact pauses the sixth check
                // comes at 9 s, still under the limit, and the seventh at 10.5 s is the last.
                const qint64 koniecMs = m_clock.monotonicMs() + 10000;
                do {
                    Czekaj(1500);
                    if (!CzekaNaDane())
                        break;
                } while (m_clock.monotonicMs() < koniecMs);
            } else if (Kod == 201) {
                Loguj(QStringLiteral("zapis."));
                m_dm.SaveInventoryToDB(true);
            } else if (Kod == 202) {
                Loguj(QStringLiteral("zapis."));
                m_dm.SaveDeliveryToDB();
            } else {
                // Codes other than 201 and 202 have nothing to save here, yet the command still
                // ends as successful.
                Loguj(QStringLiteral("nie zapisano!"));
            }
            Loguj(QStringLiteral("Pobieranie - OK"));
            reg->WriteBool(kSekcjaRunnera, QStringLiteral("SondyOrderOK"), true);
        } else {
            StanKomendy = 3;
            Loguj(QStringLiteral("Pobieranie - BŁĄD"));
            reg->WriteBool(kSekcjaRunnera, QStringLiteral("SondyOrderOK"), false);
        }
    } catch (...) {
        // Back to idle before the exception goes on to the caller; in the scheduler, Execute logs
        // it.
        StanKomendy = 0;
        throw;
    }
    // The result has to be taken before the state returns to idle, or it would be lost.
    const bool ok = StanKomendy == 2;
    StanKomendy = 0;
    return ok;
}

TSondyScheduler::TSondyScheduler(TObslugaSond &runner, const Clock &clock) : m_runner(runner), m_clock(clock)
{
    // The first periodic reading falls due 60 s after construction, whatever OkresMonitorowania
    // says.
    restartTimer(60);
}

TSondyScheduler::~TSondyScheduler() = default;

// The seconds are widened to 64 bits before the multiplication, since 3,000,000 s in milliseconds
// would overflow an int. The monotonic clock keeps changes of the system time from shifting the
// due time.
void TSondyScheduler::restartTimer(int seconds) { m_invDueMs = m_clock.monotonicMs() + qint64(seconds) * 1000; }

// Codes have to lie between 1 and 255: WykonajKrok treats 0 as an empty queue and narrows the code
// to quint8.
void TSondyScheduler::DodajRozkazDoKolejki(int Commenda)
{
    std::lock_guard lock(m_queueLock);
    m_queue.push_back(Commenda);
}

QString TSondyScheduler::CoRobie() const
{
    std::lock_guard lock(m_queueLock);
    return m_coRobie;
}

void TSondyScheduler::WykonajKrok()
{
    int kod = 0;
    {
        // Held only while a command is picked. It runs without the lock, so other threads can
        // queue more and call CoRobie meanwhile.
        std::lock_guard lock(m_queueLock);
        m_coRobie = QStringLiteral("Pobieram rozkaz");
        if (!m_queue.empty()) {
            kod = m_queue.front();
            m_queue.pop_front();
            m_runner.LogujHarmonogram(QStringLiteral("Pobieram rozkaz %1").arg(kod));
        }
    }
    auto setCoRobie = [&](const QString &t) {
        std::lock_guard lock(m_queueLock);
        m_coRobie = t;
    };
    if (kod > 0) {
        // A queued 201 also counts as the periodic reading and moves the next one a full period
        // on, even when the command throws. With a period of 300 s, one that ends at second 1000
        // makes the next due at 1300.
        struct Restart
        {
            TSondyScheduler &s;
            bool on;
            ~Restart()
            {
                if (on)
                    s.restartTimer(s.m_runner.OkresMonitorowania);
            }
        } restart{*this, kod == 201};
        setCoRobie(QStringLiteral("Wykonuję komendę %1").arg(kod));
        m_runner.LogujHarmonogram(QStringLiteral(">>> Start"));
        m_runner.WykonajKomende(quint8(kod));
        m_runner.Czekaj(1000);
        m_runner.LogujHarmonogram(QStringLiteral("<<< Koniec"));
        return;
    }
    // Reached only when no queued command was run, so the queue goes first. A period of 0 turns
    // monitoring off.
    if (m_runner.OkresMonitorowania > 0 && m_clock.monotonicMs() >= m_invDueMs) {
        // The period is counted from the end of the reading, not its start, and an exception does
        // not skip the restart.
        struct Restart
        {
            TSondyScheduler &s;
            ~Restart() { s.restartTimer(s.m_runner.OkresMonitorowania); }
        } restart{*this};
        setCoRobie(QStringLiteral("Monitoruje zbiorniki"));
        m_runner.LogujHarmonogram(QStringLiteral("Monitoruje ..."));
        m_runner.WykonajKomende(201);
        m_runner.Czekaj(1000);
    }
}

void TSondyScheduler::Execute(const std::function<bool()> &terminated)
{
    while (!terminated()) {
        {
            std::lock_guard lock(m_queueLock);
            m_coRobie.clear();
        }
        try {
            // While the runner is inactive no step is taken, and queued commands stay in the
            // queue.
            if (m_runner.JestAktywna())
                WykonajKrok();
        } catch (const std::exception &e) {
            // Caught for each step, so one failed command does not end the loop. CoRobie still
            // names the failed step, because its text is cleared only at the start of the next
            // pass.
            m_runner.Loguj(QString::fromUtf8(e.what()) + QStringLiteral("\r\n Stan: ") + CoRobie());
        }
        // Asked again so that a stop requested during the step does not cost another 2 s pause.
        if (!terminated())
            m_runner.Czekaj(2000);
    }
}

} // namespace vask::forecourt
