#include "print/fiskserver.h"

#include "core/log/stacktrace.h"
#include "core/settings/regaccess.h"

#include <QMutex>
#include <QMutexLocker>

namespace vask {

namespace {

QMutex g_mutex;
TFiskServerMaker g_maker;

} // namespace

void RegisterFiskServer(TFiskServerMaker maker)
{
    QMutexLocker lock(&g_mutex);
    g_maker = std::move(maker);
}

std::unique_ptr<IFiskServer> CreateFiskServer(qint32 kind,
                                              const std::function<QString(const QString &, const QString &)> &readSetting)
{
    TFiskServerMaker maker;
    {
        QMutexLocker lock(&g_mutex);
        maker = g_maker;
    }
    if (!maker)
        return nullptr;
    const bool owner = kind != 0;
    try {
        const QString server =
            readSetting ? readSetting(owner ? QStringLiteral("FiskPrinterCPN") : QStringLiteral("FiskPrinter"),
                                      QStringLiteral("Server"))
                        : QString();
        return maker(server.trimmed(), owner);
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("CreateFiskServer"), QString(), &e);
    } catch (...) {
        TStackTrace::LogException(nullptr, QStringLiteral("CreateFiskServer"), QString(), nullptr);
    }
    return nullptr;
}

std::unique_ptr<IFiskServer> CreateFiskServer(qint32 kind)
{
    return CreateFiskServer(kind, [](const QString &path, const QString &ident) {
        TRegAccess *reg = LocalRegAccess();
        return reg ? reg->ReadString(path, ident, QString()) : QString();
    });
}

qint32 VatLetterToFiskIndex(QChar letter)
{
    switch (letter.toUpper().unicode()) {
    case 'B': return 1;
    case 'C': return 2;
    case 'D': return 3;
    case 'E': return 4;
    case 'F': return 5;
    case 'Z': return 6;
    default: return 0;
    }
}

} // namespace vask
