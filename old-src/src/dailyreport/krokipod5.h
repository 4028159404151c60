#pragma once

// What follows an approved daily report: the fuel company's files, the
// accounting and customer exports and the backup. The approval writes one
// ZADANIAPOD5 row per step that applies, with its arguments, in its own
// transaction; the steps then run from the rows in order, each marked done
// or failed in a commit of its own, a failure never stopping the next. A run
// that ended midway leaves rows waiting, which the next run finishes.

#include <QDateTime>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask {
class IFiskServer;
class TRegAccess;
class TConfigFile;
} // namespace vask

namespace vask::dailyreport {

class TOknaRapD5;

// The exports, filled by the folders that make them; an empty one marks its
// step failed ("niedostępny"). Each raises on an error of its own.
struct TEksportyPoD5
{
    // EksportujTransakcjeSAP: export flag, second flag, forced, from, to.
    std::function<void(bool, bool, bool, const QDateTime &, const QDateTime &)> TransakcjeSAP;
    // TExSapMag::CreateSAPExportFile, TZELTOD5Export::Run: their Error.
    std::function<int(qint32 rapID)> StanySAP;
    std::function<int(qint32 rapID)> PlikD5;
    // EksportCDN (number, from, to); TFormExp for the period.
    std::function<void(const QString &, const QDateTime &, const QDateTime &)> EksportCDN;
    std::function<void(const QDateTime &, const QDateTime &)> FormExp;
    // TeTessel3Export: from, to, folder, file; answers the export's DataDo.
    std::function<QDateTime(const QDateTime &, const QDateTime &, const QString &, const QString &)> Tessel;
    // TfBackup::Run.
    std::function<void()> Kopia;
};
TEksportyPoD5 &EksportyPoD5();

enum TKrokPoD5 : int {
    krokSAP = 6,     // SAP transaction files, then the stock file on a month's last day
    krokD5 = 7,      // the .D5 file and the event file
    krokCDN = 8,
    krokFisk = 10,   // the fiscal printer's report task
    krokPirum = 12,  // the customer-network export window
    krokRedu3 = 13,  // the sectioned accounting export
    krokKopia = 15,  // the backup
};

// One step's row, in the caller's transaction.
void DodajKrokPoD5(const QSqlDatabase &db, qint32 rapID, int krok, const QJsonObject &argumenty);

struct TKrokiPoD5Env
{
    QSqlDatabase db;
    TOknaRapD5 *okna = nullptr;
    TRegAccess *global = nullptr; // GlobalRegAccess() when null
    TConfigFile *config = nullptr; // WorkstationConfig() when null
    // The fiscal printer's server (CreateFiskServer when empty) and the
    // waits of its task, messages processed (a real sleep when empty).
    std::function<std::unique_ptr<IFiskServer>()> fiskServer;
    std::function<void(int ms)> czekaj;
    // Only the waiting steps up to this one.
    int ostatniKrok = 1000;
};

// Runs every waiting step in order; the number run.
int WykonajKrokiPoD5(const TKrokiPoD5Env &env);

// The .D5 file of a summary report printed at an agency station, made at
// once (the summary is discarded right after): its failure is shown and
// stops nothing; without the export nothing happens.
void PlikD5Zbiorczego(const TKrokiPoD5Env &env, qint32 rapID);

// The fiscal printer's report task: started after a second, polled every
// 20 ms until it ends, given up after 120 s; its error shown in a box with no
// title, released 3 s after its end. 'przyjety' is called once the server
// took the task. Answers what went wrong, empty when nothing did.
inline constexpr int kLimitRaportuFiskalnegoMs = 120000;
QString RaportFiskalnyPoD5(IFiskServer &server, TOknaRapD5 &okna, const std::function<void(int ms)> &czekaj,
                           const std::function<void()> &przyjety);

// Redu3\AutoDataExportu as "YYYY.MM.DD HH:MM:SS"; anything else (logged): none.
QDateTime DataEksportuRedu3(const QString &value);

} // namespace vask::dailyreport
