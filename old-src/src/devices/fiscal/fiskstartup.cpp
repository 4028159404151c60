/*
 * Runs the fiscal printer's checks at start over one TFiskRestManager, strictly one after another:
 * the unique number first, because its failure ends the start checks, then the clock, then the VAT
 * rates. The clock and VAT checks are independent: each ends in a warning to the operator, a line
 * in the log or silence, and neither stops the next step. PrinterVatLetter links the two sides of
 * the VAT check, turning a symbol of table vat into the letter that selects the printer's rate.
 * The worker's settings are written last.
 */
#include "devices/fiscal/fiskstartup.h"

#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "devices/fiscal/deviceapitools.h"
#include "devices/fiscal/fisklogger.h"
#include "devices/fiscal/fiskreggetconfig.h"
#include "devices/fiscal/fiskrestmanager.h"

#include <cstdlib>

namespace vask::devices {

namespace {

// As a fraction of a day: 0.02 * 86400 is 1728 seconds, or 28 minutes 48 seconds.
constexpr double kMaxClockDifferenceDays = 0.02;


FiskRestManagerHost managerHost(const FiskStartupHost &host)
{
    return FiskRestManagerHost{.local = host.local, .http = host.http, .clock = host.clock};
}

QString rateText(Currency rate)
{
    // 101 is a marker and not a rate, so it is shown as a word; a real rate such as 23 becomes
    // "23,00".
    if (rate == Currency::fromInt(101))
        return QStringLiteral("nieużywana");
    QString text = rate.toDecimalString(2);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// The letters whose printer rate differs from table VAT, one line each.
QStringList vatDifferences(const QSqlDatabase &session, const TFiskCommandResultGetSetVatRates &printer)
{
    // Indexed by letter minus 'A', so the order must stay A to G without gaps, matching the
    // letters PrinterVatLetter can give.
    const Currency TFiskCommandResultGetSetVatRates::*letters[] = {
        &TFiskCommandResultGetSetVatRates::VatA, &TFiskCommandResultGetSetVatRates::VatB,
        &TFiskCommandResultGetSetVatRates::VatC, &TFiskCommandResultGetSetVatRates::VatD,
        &TFiskCommandResultGetSetVatRates::VatE, &TFiskCommandResultGetSetVatRates::VatF,
        &TFiskCommandResultGetSetVatRates::VatG};
    db::SqlQuery q(session, QStringLiteral("select symbol, wartosc, aktywna from vat order by symbol"));
    q.run();
    QStringList out;
    while (q.next()) {
        const qint32 symbol = qint32(q.integer(0));
        const QString letter = PrinterVatLetter(symbol);
        if (letter.isEmpty())
            continue;
        Currency station;
        // The inactive test comes first, so an inactive symbol 64 counts as 101 and not as 100.
        // Otherwise wartosc is taken as hundredths: 2300 is compared as 23,00.
        if (q.integer(2) != 1)
            station = Currency::fromInt(101);
        else if (symbol == 64)
            station = Currency::fromInt(100);
        else
            station = Currency::fromHundredths(q.integer(1));
        // For "C" the index is 2, which selects VatC. A letter without a row in vat is not
        // compared at all.
        const Currency device = printer.*letters[letter.at(0).unicode() - 'A'];
        if (device != station)
            out << QStringLiteral("%1: drukarka %2, system %3").arg(letter, rateText(device), rateText(station));
    }
    return out;
}

void logError(const QString &what, const QString &error)
{
    FiskRestLog(QStringLiteral("ERROR Start ") + what + QLatin1Char(' ') + error);
}

} // namespace

QString PrinterVatLetter(qint32 symbol)
{
    // The symbols are powers of two, but E and F do not follow their order: 32 is F and 64 is E.
    // 16 and 128 have no letter, and vatDifferences skips such rows.
    switch (symbol) {
    case 1: return QStringLiteral("A");
    case 2: return QStringLiteral("B");
    case 4: return QStringLiteral("C");
    case 8: return QStringLiteral("D");
    case 32: return QStringLiteral("F");
    case 64: return QStringLiteral("E");
    case 256: return QStringLiteral("G");
    default: return {};
    }
}

QString FiskPrinterUniqueNumber(const FiskStartupHost &host)
{
    TFiskRestManager fisk(host.session, managerHost(host));
    QString number;
    TFiskRestTaskStatus status = TFiskRestTaskStatus::Unknown;
    QString error;
    // Stricter than InitFiskDevice: an answered call whose task has not finished also gives an
    // empty number here.
    if (!fisk.GetPrinterUniqueNumber(number, status, error, true) || status != TFiskRestManager::TaskFinished) {
        logError(QStringLiteral("GetPrinterUniqueNumber"), error);
        return {};
    }
    return number;
}

bool InitFiskDevice(const FiskStartupHost &host)
{
    TRegAccess *local = host.local ? host.local : LocalRegAccess();
    GetDeviceApiPath(local);
    GetDeviceApiUruchom(local);

    TFiskRestManager fisk(host.session, managerHost(host));
    TFiskRestTaskStatus status = TFiskRestTaskStatus::Unknown;
    QString error;

    QString number;
    // Only the call's own failure ends the start; the task's status is not looked at here.
    if (!fisk.GetPrinterUniqueNumber(number, status, error, true)) {
        // Nothing answers: the later checks would only wait for the same failure.
        logError(QStringLiteral("GetPrinterUniqueNumber"), error);
        return false;
    }

    QDateTime printerTime;
    if (fisk.GetDate(printerTime, status, error, true) && status == TFiskRestManager::TaskFinished) {
        // The absolute value catches a printer clock that is ahead as well as one that is behind.
        // 36 minutes give 0.025 and warn; 20 minutes give about 0.014 and do not.
        const QDateTime now = (host.clock ? *host.clock : systemClock()).now();
        const double days = std::abs(double(printerTime.msecsTo(now))) / 86400000.0;
        if (days > kMaxClockDifferenceDays)
            prompt().message({}, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                             QStringLiteral("Różnica czasu w drukarce jest większa niż 30 minut!"), Prompt::Ok);
    } else {
        logError(QStringLiteral("GetDate"), error);
    }

    TFiskCommandResultGetSetVatRates rates;
    if (fisk.GetVATRates(rates, status, error, true) && status == TFiskRestManager::TaskFinished) {
        // Reads vat on the manager's session, since host.session may be invalid.
        const QStringList differences = vatDifferences(fisk.OraSession, rates);
        if (!differences.isEmpty())
            prompt().message({}, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                             QStringLiteral("Stawki VAT w drukarce fiskalnej różnią się od stawek w systemie:\n")
                                 + differences.join(QLatin1Char('\n')),
                             Prompt::Ok);
    } else {
        logError(QStringLiteral("GetVatRates"), error);
    }

    TFiskRegGetConfig config(local, host.http);
    config.Get();
    if (local) {
        const QString siec = QStringLiteral("Siec");
        if (const TFiskRestWorker *worker = config.GetBy(1)) {
            local->WriteString(siec, QStringLiteral("FiskalnaTyp"), worker->GetServiceInfo());
            local->WriteString(siec, QStringLiteral("FiskalnaPort"), worker->comName);
            local->WriteString(siec, QStringLiteral("FiskalnaIP"), worker->addressIP);
            local->WriteString(siec, QStringLiteral("FiskalnaIPPort"), QString());
        } else {
            // Without a worker only the type is cleared; the port and address keep their earlier
            // values.
            local->WriteString(siec, QStringLiteral("FiskalnaTyp"), QString());
        }
    }
    return true;
}

} // namespace vask::devices
