/*
 * Carries the program from the version check to its exit code. Run builds the components and the
 * form logic, starts them in order and enters the main loop only if no step raised. A failed start
 * is reported and then takes the same way out as a normal end, while a version mismatch leaves
 * before anything is started.
 */
#include "app/vaskstart.h"

#include "app/exitlog.h"
#include "app/vaskform.h"
#include "core/settings/sharedvalues.h"
#include "core/util/appglobals.h"
#include "core/util/systools.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace vask::app {

QString ProgramVersion::text() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(release);
}

ProgramVersion CodeVersion()
{
    return {2, 128, 0};
}

ProgramVersion ResourceVersion(const QString &programFile)
{
    // The fields start at 0, so a version that cannot be read stays 0.0.0 unless
    // GetFileVersionText sets it, and Run then reports a mismatch with 2.128.0.
    ProgramVersion v;
    int build = 0;
    QString text;
    GetFileVersionText(programFile, v.major, v.minor, v.release, build, false, text);
    return v;
}

QString VersionMismatchMessage(const ProgramVersion &code, const ProgramVersion &resource)
{
    if (code == resource)
        return {};
    return QStringLiteral("Wystąpiła niezgodność wersji pomiędzy kodem (%1), a zasobami programu (%2).")
        .arg(code.text(), resource.text());
}

VaskStart::VaskStart(VaskStartOptions options) : m_options(std::move(options))
{
}

void VaskStart::report(StartupPrompt &prompt, const QString &text)
{
    prompt.showError(QStringLiteral("Błąd uruchomienia"), text);
    if (prompt.writesToErrorStream())
        return;
    if (m_options.err) {
        *m_options.err << text << Qt::endl;
    } else {
        QTextStream err(stderr);
        err << text << Qt::endl;
    }
}

void VaskStart::modulesDone(StartupPrompt &prompt)
{
    if (!m_options.modulesDone)
        return;
    // The database closes after this whatever a module does.
    try {
        m_options.modulesDone();
    } catch (const std::exception &e) {
        report(prompt, QString::fromUtf8(e.what()));
    }
}

int VaskStart::Run(const std::function<int()> &mainLoop)
{
    TBasicComponents components(m_options.env);
    // Without an override the version is read from the file that /proc/self/exe links to, the
    // executable of the running process on Linux.
    const ProgramVersion resource = m_options.resourceVersion
                                        ? m_options.resourceVersion()
                                        : ResourceVersion(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    const QString mismatch = VersionMismatchMessage(CodeVersion(), resource);
    if (!mismatch.isEmpty()) {
        report(components.prompt(), mismatch);
        modulesDone(components.prompt());
        return kExitVersionMismatch;
    }
    RodzajAplikacji = 2;
    m_title = ProductName(true);

    // Declared after components, so it is destroyed first: it keeps a reference to them.
    TfVaskLogic form(components, m_options.schedulerClock ? *m_options.schedulerClock : systemClock());
    int code = kExitOk;
    try {
        components.Start();
        form.StartScheduler();
        form.FormCreate();
    } catch (const EStartupError &e) {
        report(components.prompt(), e.text());
        code = kExitStartupError;
    } catch (const std::exception &e) {
        report(components.prompt(), QString::fromUtf8(e.what()));
        code = kExitStartupError;
    }
    if (code == kExitOk)
        code = RunMainLoop(mainLoop, &components.clock());
    // The order matters: the modules let go of the main session before components.Done(), and the
    // scheduler thread stops last. After a failed start StopScheduler finds no thread if
    // StartScheduler was not reached.
    modulesDone(components.prompt());
    form.FormDestroy();
    components.Done();
    form.StopScheduler();
    return code;
}

} // namespace vask::app
