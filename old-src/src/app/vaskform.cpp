/*
 * Runs the non-visual side of the main form's life: it starts the scheduler and its thread, writes
 * missing settings, publishes the values read from them and calls the start-up hooks. FormCreate
 * needs the settings accessors and the database manager to exist already. The scheduler has its
 * own start and stop, so that it can outlast FormDestroy.
 */
#include "app/vaskform.h"

#include "app/basiccomponents.h"
#include "core/schedule/schedulerthread.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "db/session/datasetdumps.h"
#include "db/session/odacdbmanager.h"
#include "db/upgrade/stepsettings.h"
#include "discounts/discountlog.h"

#include <stdexcept>

namespace vask::app {

using db::stepsettings::writeBool;
using db::stepsettings::writeInteger;
using db::stepsettings::writeString;

TfVaskLogic::TfVaskLogic(TBasicComponents &components, const Clock &clock)
    : m_components(components), m_clock(clock)
{
}

TfVaskLogic::~TfVaskLogic()
{
    StopScheduler();
}

void TfVaskLogic::StartScheduler()
{
    CreateGeneralScheduler();
    m_thread = std::make_unique<TSchedulerThread>(m_clock);
    m_thread->StartLoop();
}

void TfVaskLogic::FormCreate()
{
    TRegAccess *global = GlobalRegAccess();
    TRegAccess *local = LocalRegAccess();
    // The text is UTF-8, which VaskStart::Run decodes when it reports the exception.
    if (!global || !local || !db::DBManager)
        throw std::runtime_error("TfVask.FormCreate: brak ustawień lub bazy danych");
    TRegAccess &g = *global;
    TRegAccess &l = *local;

    // The values are changed in a copy; other code sees the new paper width only after
    // SetStationVars(v) below.
    TStationVars v = StationVars();
    writeInteger(l, QStringLiteral("Dokumenty"), QStringLiteral("SzerokoscPapieruNaFiskalnej"), 57, false);
    v.SzerokoscPapieruNaFiskalnej = l.ReadInteger(QStringLiteral("Dokumenty"), QStringLiteral("SzerokoscPapieruNaFiskalnej"), 57);

    const QString web = QStringLiteral("WEBService");
    // FtpPath alone decides for the whole group: once it exists, a missing Host or PassiveMode is
    // not filled in here.
    if (!g.ValueExists(web, QStringLiteral("FtpPath"))) {
        for (const char *ident : {"FtpPath", "DiscPath", "FileName", "Host", "Username", "Password"})
            writeString(g, web, QString::fromLatin1(ident), QStringLiteral(" "), true);
        writeBool(g, web, QStringLiteral("PassiveMode"), true, true);
    }
    writeBool(g, QStringLiteral("Sprzedaz"), QStringLiteral("BlokujUsuwaniePozycjiSprzedazy"), false, false);
    writeBool(g, QStringLiteral("BO"), QStringLiteral("KartySprzedazyListaWłączone"), false, false);

    SetStationVars(v);
    discounts::SetDiscountLogSwitches(g.ReadBool(QStringLiteral("Serwis"), QStringLiteral("LogRabatyOverall"), false),
                                      g.ReadBool(QStringLiteral("Serwis"), QStringLiteral("LogRabatyDetailed"), false));

    db::AddAndModifyRegisterValues(db::DBManager->Session(), db::InstallationDefaults::fromMachineSettings(),
                                   &m_components.clock());

    StartupHooks &hooks = m_components.hooks();
    if (hooks.ImportDensityTables)
        hooks.ImportDensityTables();
    if (hooks.CheckAutomaticDelivery)
        hooks.CheckAutomaticDelivery();
}

void TfVaskLogic::FormDestroy()
{
    db::FreeSprzTransactionLog();
}

void TfVaskLogic::StopScheduler()
{
    // The thread is stopped and freed before the scheduler that was created ahead of it. The empty
    // pointer then makes a second call, such as the destructor's, do nothing.
    if (m_thread) {
        m_thread->Stop();
        m_thread.reset();
        FreeGeneralScheduler();
    }
}

} // namespace vask::app
