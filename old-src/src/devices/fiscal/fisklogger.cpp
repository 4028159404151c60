/*
 * Writes the two device-service logs through one shared writer. Each entry point passes its own
 * log slot, which stays empty until the first line. The writer masks the text, then creates the
 * log if needed and writes under a mutex that both logs share, so freeing them cannot overlap a
 * write.
 */
#include "devices/fiscal/fisklogger.h"

#include "core/log/displog.h"
#include "core/settings/sharedvalues.h"
#include "core/util/appglobals.h"
#include "devices/fiscal/payterm/paymentconfirmation.h"

#include <QMutex>
#include <QRegularExpression>
#include <QStringList>

#include <memory>

namespace vask::devices {

namespace {

QMutex &deviceLogLock()
{
    static QMutex m;
    return m;
}

std::unique_ptr<TVASKlog> &fiskLog()
{
    static std::unique_ptr<TVASKlog> log;
    return log;
}

std::unique_ptr<TVASKlog> &payTermLog()
{
    static std::unique_ptr<TVASKlog> log;
    return log;
}

void putDeviceLine(std::unique_ptr<TVASKlog> &log, const char *fileName, const QString &text)
{
    // Masked before the lock is taken, so the regular expressions do not hold up other writers.
    const QString line = MaskDeviceLogSecrets(text);
    QMutexLocker lock(&deviceLogLock());
    // Checked under the lock, so two first lines cannot both create the log. After a reset the
    // slot is empty again and the next line repeats the "Started" entry.
    if (!log) {
        log = TVASKlog::New(QLatin1String(fileName));
        log->SetMaxFileCount(14);
        log->Put(QStringLiteral("Started @ ") + ProductName(true) + QLatin1Char(' ') + ExeVersionText(), true);
    }
    log->Put(line, true);
}

} // namespace

QString MaskDeviceLogSecrets(const QString &line)
{
    // The fields the confirmation marks secret, so the two lists cannot part.
    const auto alternatives = [](bool members) {
        // JSON bodies use the member names, records written as text the field names, hence the
        // flag. The names are escaped because they become part of a pattern.
        QStringList names;
        for (const json::SecretField &f : json::secretFields<TPaymentConfirmationPrintout>())
            names << QRegularExpression::escape(members ? f.member : f.name);
        return names.join(QLatin1Char('|'));
    };
    // A JSON member: a string (escapes kept whole) or any other scalar.
    static const QRegularExpression json(
        QStringLiteral(R"RX(("(?:%1|x-api-key)"\s*:\s*)(?:"(?:[^"\\]|\\.)*"|[^\s,}\]]+))RX").arg(alternatives(true)),
        QRegularExpression::CaseInsensitiveOption);
    // An item of a record as text, up to the next ", Name: " item.
    static const QRegularExpression item(
        QStringLiteral(R"RX(\b((?:%1): ).*?(?=, [A-Za-z]\w*: |$))RX").arg(alternatives(false)),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression header(QStringLiteral(R"RX(\b(x-api-key\s*[:=]\s*)[^\s,;]+)RX"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out = line;
    // The replacement brings its own quotes, so a bare number turns into a string and the body
    // stays JSON: "x-api-key": 123 becomes "x-api-key": "***".
    out.replace(json, QStringLiteral("\\1\"***\""));
    out.replace(item, QStringLiteral("\\1***"));
    out.replace(header, QStringLiteral("\\1***"));
    return out;
}

void FiskRestLog(const QString &text)
{
    putDeviceLine(fiskLog(), "FiskRest.log", text);
}

void PayTermRestLog(const QString &text)
{
    putDeviceLine(payTermLog(), "PayTermRest.log", text);
}

void FreeDeviceApiLogs()
{
    QMutexLocker lock(&deviceLogLock());
    fiskLog().reset();
    payTermLog().reset();
}

} // namespace vask::devices
