#pragma once

#include "app/basiccomponents.h"
#include "core/util/wintimers.h"

#include <QString>

#include <functional>

class QTextStream;

namespace vask::app {

// The exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitVersionMismatch = 1; // code and executable differ
inline constexpr int kExitStartupError = 2;    // a start-up step failed
// 3: an exception ended the main loop (kExitLoopException, exitlog.h)

struct ProgramVersion
{
    int major = 0;
    int minor = 0;
    int release = 0;
    QString text() const;
    bool operator==(const ProgramVersion &) const = default;
};

// The version this code is written for.
ProgramVersion CodeVersion();
// The version the executable was built with (its version record).
ProgramVersion ResourceVersion(const QString &programFile);
// "Wystąpiła niezgodność wersji pomiędzy kodem (2.128.0), a zasobami programu
// (…)." when they differ, else empty.
QString VersionMismatchMessage(const ProgramVersion &code, const ProgramVersion &resource);

struct VaskStartOptions
{
    StartupEnvironment env;
    // The executable's version; none: read from the running program.
    std::function<ProgramVersion()> resourceVersion;
    const Clock *schedulerClock = nullptr; // none: the system's
    QTextStream *err = nullptr;                 // none: stderr
    // Once at the end, after the main loop or a start that failed, while the
    // database is still open: the modules free what they keep on the main
    // session, which must not outlive it.
    std::function<void()> modulesDone;
};

// The program from its main block to its end: the version check, the
// application kind and title, the start-up components, the main form's
// creation, the main loop and the end, also after a failed start.
class VaskStart
{
public:
    explicit VaskStart(VaskStartOptions options = {});

    // Answers the exit code. 'mainLoop' runs only after a good start.
    int Run(const std::function<int()> &mainLoop);
    // The application's title ("Vask Office"), set by Run.
    QString Title() const { return m_title; }

private:
    void report(StartupPrompt &prompt, const QString &text);
    void modulesDone(StartupPrompt &prompt);

    VaskStartOptions m_options;
    QString m_title;
};

} // namespace vask::app
