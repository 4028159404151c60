/*
 * Runs two export modules one after another over one period and gathers what they report. Their
 * settings come from the registry's section CDN and are set before the first step. The steps share
 * one try block, so the first exception skips those after it, and both modules' logs are still
 * joined and written. Failures are then picked out into a single warning.
 */
#include "exports/accounting/eksportcdn.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "exports/accounting/dmexportcdn.h"
#include "exports/accounting/dmkasadok.h"

namespace vask::exports::accounting {

namespace {

const QString kSekcjaCDN = QStringLiteral("CDN");
const QString kCRLF = QStringLiteral("\r\n");

} // namespace

void EksportCDN(const TCDNSrodowisko &env, const QString &numer, QString &log, const QDateTime &od, const QDateTime &do_)
{
    log.clear();
    TRegAccess *reg = env.reg ? env.reg : GlobalRegAccess();
    // Slashes of either kind become underscores for the modules, so 12/D5 is passed as 12_D5; the
    // warning at the end shows the number as it came.
    QString nr = numer;
    nr.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    // The paths keep their case: upper-cased they name another file here.
    const QString dir = reg->ReadString(kSekcjaCDN, QStringLiteral("Dir"), QStringLiteral("."));
    const QString konfig = reg->ReadString(kSekcjaCDN, QStringLiteral("KonfigDBF"), QStringLiteral("Wybierz plik konfiguracyjny DBF"));
    QString kod = reg->ReadString(kSekcjaCDN, QStringLiteral("KodStacji"), QStringLiteral("XXX"), true);
    // Trailing spaces go before the cut to three characters below.
    while (kod.endsWith(QLatin1Char(' ')))
        kod.chop(1);

    TdmExportT ex(env.db, reg);
    TdmExportKasadokT kasadok(env.db);
    kasadok.dir = dir;
    kasadok.numerRapD5 = nr;
    kasadok.Konfig = konfig;
    kasadok.KodStacji = kod.left(3);
    kasadok.AgregowacWZ = reg->ReadInteger(kSekcjaCDN, QStringLiteral("AgregowacEkspWZ"), 0);
    kasadok.InNetto = reg->ReadBool(kSekcjaCDN, QStringLiteral("KwotyNetto"), true);
    // The period's start is the export date unless the setting is nonzero, which selects its end.
    kasadok.DataEksportu = reg->ReadInteger(kSekcjaCDN, QStringLiteral("EksportDataKoncowa"), 0) != 0 ? do_ : od;
    ex.UstawKatalog(dir);
    ex.numerRapD5 = nr;

    QStringList bledy;
    QString wyjatek;
    try {
        ex.OdczytajZmienne();
        ex.RunExportVATSprz(od, do_);
        ex.RunExportPZ(od, do_);
        ex.RunExportKasa(od, do_);
        kasadok.EksportujKASADOK(od, do_);
        // Reached when no step threw, so a broken run keeps the former stamp.
        reg->WriteString(kSekcjaCDN, QStringLiteral("DataEksportu"), do_.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")));
    } catch (const std::exception &e) {
        wyjatek = QString::fromUtf8(e.what());
    }
    log += kCRLF + ex.alog.join(kCRLF) + kCRLF + kasadok.Log.join(kCRLF);
    if (!wyjatek.isEmpty()) {
        log += kCRLF + wyjatek;
        bledy << wyjatek;
    }
    // Write failures are recognised by this opening text alone, so it must match the module's
    // message letter by letter.
    for (const QString &l : ex.alog)
        if (l.startsWith(QStringLiteral("Bład zapisu pliku ")))
            bledy << l;
    bledy << kasadok.bledy;
    WriteLogDays(QStringLiteral("EksportCDN.log"), log, 30);
    if (!bledy.isEmpty())
        prompt().message(nullptr, Prompt::Warning, QStringLiteral("Ostrzeżenie"),
                         QStringLiteral("Eksport CDN ") + numer + QStringLiteral(":\n") + bledy.join(QLatin1Char('\n')), Prompt::Ok);
}

} // namespace vask::exports::accounting
