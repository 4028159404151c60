#pragma once

// What a register benchmark prints on: the station operator's name in the
// settings, the record layer over the bench database, an empty template
// folder and the registers' session; all of it undone when it goes.

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "printouts/rejsprz.h"

#include <QSqlDatabase>
#include <QTemporaryDir>

#include <memory>

namespace vask::bench {

class RegisterStation
{
public:
    explicit RegisterStation(const QSqlDatabase &db)
    {
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db));
        if (!reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false))
            return;
        reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Paliw Ajent sp. z o.o."));
        SetGlobalRegAccess(std::move(reg));
        if (!m_manager.Attach(db))
            return;
        db::DBManager = &m_manager;
        SetPTPath(m_dir.path());
        SetPrintTempDir(m_dir.filePath(QStringLiteral("tmp")));
        printouts::UstawSrodowiskoRejestrow(db, nullptr);
        m_ok = true;
    }
    ~RegisterStation()
    {
        printouts::UstawSrodowiskoRejestrow(QSqlDatabase(), nullptr);
        db::DBManager = nullptr;
        m_manager.Done();
        SetGlobalRegAccess(nullptr);
    }
    RegisterStation(const RegisterStation &) = delete;
    RegisterStation &operator=(const RegisterStation &) = delete;

    bool ok() const { return m_ok; }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    db::TOraDBManager m_manager;
    QTemporaryDir m_dir;
    bool m_ok = false;
};

} // namespace vask::bench
