/*
 * Writes the terminal's run log with the memory in use on each line. The log object is shared by
 * the functions here: the first line opens it and ZakonczLogPracaTerminala closes it.
 */
#include "devices/forecourt/terminal/pracaterminala.h"

#include "core/log/debugut.h"
#include "core/log/displog.h"

#include <QFile>

#include <memory>

#include <unistd.h>

namespace vask::forecourt {

namespace {

std::unique_ptr<TVASKlog> &logPracy()
{
    static std::unique_ptr<TVASKlog> log;
    return log;
}

} // namespace

std::optional<qint64> ZestawRoboczyProcesu(QString *blad)
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) {
        if (blad)
            *blad = f.errorString();
        return std::nullopt;
    }
    const QList<QByteArray> pola = f.readAll().simplified().split(' ');
    bool ok = false;
    // The second field counts resident pages: 5000 pages of 4096 bytes give 20480000 bytes. With
    // fewer than two fields ok stays false and the reading fails.
    const qint64 strony = pola.size() >= 2 ? pola[1].toLongLong(&ok) : 0;
    const long rozmiar = sysconf(_SC_PAGESIZE);
    if (!ok || rozmiar <= 0) {
        if (blad)
            *blad = QStringLiteral("Nieczytelny /proc/self/statm");
        return std::nullopt;
    }
    return strony * rozmiar;
}

void LogPracaTerminala(const QString &text)
{
    auto &log = logPracy();
    if (!log) {
        log = TVASKlog::New(QStringLiteral("TankInfoPraca.log"));
        log->SetMaxFileCount(7);
        log->SetSaveGapEv(10);
    }
    QString blad;
    const std::optional<qint64> pamiec = ZestawRoboczyProcesu(&blad);
    if (!pamiec)
        WriteLogDays(QStringLiteral("ViduvoriCzasPracy.log"), blad, 7);
    const QString tekst = text.isEmpty() ? QStringLiteral("Praca") : text;
    log->Put(tekst + QStringLiteral("  mem:") + QString::number(pamiec.value_or(0)), true);
}

void ZakonczLogPracaTerminala()
{
    LogPracaTerminala(QStringLiteral("\r\n\r\nStop aplikacji\r\n\r\n"));
    // Reset comes after the stop line has been written. A later LogPracaTerminala would open the
    // log again.
    logPracy().reset();
}

} // namespace vask::forecourt
