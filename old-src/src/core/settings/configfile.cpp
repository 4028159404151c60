#include "core/settings/configfile.h"

#include <QFileInfo>

#include <mutex>

namespace vask {

namespace {
std::mutex g_mutex;
OldObjectPtr<TConfigFile> g_workstationConfig, g_globalConfig;
} // namespace

TConfigFile::TConfigFile(std::shared_ptr<SessionProvider> session)
    : m_reg(std::make_unique<TRegAccess>(std::move(session)))
{
}

OldObjectPtr<TConfigFile> TConfigFile::Init(const QString &Path, bool ShowErrorMessage,
                                            std::shared_ptr<SessionProvider> session)
{
    OldObjectPtr<TConfigFile> c(new TConfigFile(std::move(session)));
    c->m_reg->SetDefaultPath(Path, ShowErrorMessage);
    c->m_reg->SetSerwisLevel();
    return c;
}

OldObjectPtr<TConfigFile> TConfigFile::InitForApp(const QString &programFile, bool &flag1, bool &flag2,
                                                  std::shared_ptr<SessionProvider> session)
{
    flag1 = false;
    flag2 = false;
    QString name = QFileInfo(QString(programFile).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    OldObjectPtr<TConfigFile> c(new TConfigFile(std::move(session)));
    c->m_reg->SetDefaultPath(QStringLiteral("USERS\\") + name, false);
    c->m_reg->SetAdminLevel();
    return c;
}

void TConfigFile::Done()
{
    m_reg.reset();
    TOldObject::Done();
}

bool TConfigFile::ReadStr(const QString &Path, const QString &Ident, bool UpCase, QString &S)
{
    try {
        if (!m_reg)
            return false;
        S = m_reg->ReadStringEx(Path, Ident, QString(), UpCase);
        return m_reg->RegError == 0;
    } catch (...) {
        return false;
    }
}

bool TConfigFile::WriteStr(const QString &Path, const QString &Ident, const QString &S)
{
    return m_reg && m_reg->WriteString(Path, Ident, S);
}

TConfigFile *WorkstationConfig()
{
    std::lock_guard lock(g_mutex);
    return g_workstationConfig.get();
}

TConfigFile *GlobalConfig()
{
    std::lock_guard lock(g_mutex);
    return g_globalConfig.get();
}

bool OpenConfigFiles(const QString &stationName)
{
    const QString root = QStringLiteral("\\WORKSTATIONS\\") + stationName;
    auto ws = TConfigFile::Init(root, true);
    if (!ws->RegObj()->DefaultPathOK)
        return false;
    auto global = TConfigFile::Init(QStringLiteral("\\GLOBAL"), true);
    std::lock_guard lock(g_mutex);
    g_workstationConfig = std::move(ws);
    g_globalConfig = std::move(global);
    return true;
}

void CloseConfigFiles()
{
    std::lock_guard lock(g_mutex);
    g_workstationConfig.reset();
    g_globalConfig.reset();
}

} // namespace vask
