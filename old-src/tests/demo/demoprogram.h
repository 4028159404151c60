#pragma once

// The program as it runs on a demo station: a station database filled by the
// demo, the program's start (VaskStart, the modules, the administration and
// the main window, as its main does it, with the profile and the local server
// pointed at the test's database), and the first administrator ("admin",
// password "admin") logged in through the login window the main window
// brings up.

#include "app/apptestsupport.h"
#include "app/shell/fvask.h"
#include "core/ui/startuphooks.h"
#include "demo/demostation.h"
#include "support/testdatabase.h"

#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace vask::test {

class DemoProgramTest : public NewStationDatabaseTest
{
protected:
    void SetUp() override; // the database filled with demoOptions()

    // The demo's size: a small station unless a test says otherwise.
    virtual demo::DemoOptions demoOptions() const;

    // Runs the program and calls 'body' with its main window, shown at 'size'
    // and active, once the administrator is logged in; the program then ends.
    // Answers the program's exit code.
    int runProgram(const std::function<void(app::TfVask &)> &body, const QSize &size = QSize(1366, 768));

    demo::DemoSummary summary;
    QTemporaryDir backups;       // the workstation's backup folder
    RecordingPrompt startPrompt; // what the start said

private:
    void logIn(app::TfVask &window);

    StartupHooks m_hooks;
    QTemporaryDir m_logs;
    QTemporaryDir m_root;
};

} // namespace vask::test
