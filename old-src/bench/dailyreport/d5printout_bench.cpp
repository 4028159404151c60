// The printed daily report: the layout D5.IMA filled into a print file for
// one station's day (3,000 receipts, 300 sales documents, 100 cash
// documents, after 30 days like it), beside one plain run of the same
// queries as the fill opened them (recorded from a first fill), without
// fields, in the same run. Median of
// five runs each. Limits: the fill under 3 s and within 2 times the plain
// queries.
//
// Usage: bench_d5_printout [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "d5benchday.h"
#include "dailyreport/printouts/rapd5source.h"
#include "db/sql/sqlquery.h"
#include "platform/localzone.h"
#include "print/vorbenk.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace vask;

namespace {

using namespace bench::d5;

// The fill's openings replayed in its order, without fields; the time of
// each component goes to 'czasy' when given.
void zapytania(const QSqlDatabase &db, const QList<dailyreport::TdmPTD5Dok::TOtwarcie> &otwarcia,
               QHash<QString, double> *czasy = nullptr)
{
    dailyreport::TdmPTD5Dok dm(db);
    for (const auto &o : otwarcia) {
        QElapsedTimer e;
        e.start();
        dailyreport::TListaD5 l;
        dm.Otworz(l, o.Komponent, o.Params, o.Makra);
        if (czasy)
            (*czasy)[o.Komponent] += double(e.nsecsElapsed()) / 1e6;
    }
}

int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db;
    const qint32 rapID = stacja(cluster, "vask_bench_d5_printout", db);
    if (!rapID)
        return 1;
    try {
        QTemporaryDir dir;
        if (!InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(S("tmp")))) {
            std::printf("  the print engine could not be made\n");
            return 1;
        }
        dailyreport::RegisterWydrukD5();
        dailyreport::TParamWydrukuD5 p;
        p.ReportId = rapID;
        p.Sesja = db;
        int wynik = 0;
        qint64 bajty = 0;
        const auto wypelnij = [&] {
            QString plik;
            wynik |= TemplatePrinter()->PrintToFile(dailyreport::WydrukD5, &p, plik, QString());
            bajty = QFile(plik).size();
            QFile::remove(plik);
        };
        QList<dailyreport::TdmPTD5Dok::TOtwarcie> otwarcia;
        dailyreport::TdmPTD5Dok::Zapis = &otwarcia;
        wypelnij();
        dailyreport::TdmPTD5Dok::Zapis = nullptr;
        const auto proste = [&] { zapytania(db, otwarcia); };
        proste();
        const double tWydruk = mediana(wypelnij);
        const double tZapytania = mediana(proste);
        DonePrintManager();
        if (wynik != 0) {
            std::printf("  the fill failed\n");
            return 1;
        }
        const double r = tWydruk / std::max(tZapytania, 0.001);
        std::printf("d5 printout: %d receipts, %d documents, %d cash documents a day, %d days (ms, medians of %d)\n",
                    kParagonyNaDzien, kDokumentyNaDzien, kKasoweNaDzien, kDni, kPrzebiegi);
        std::printf("  template 9 filled into a print file (%lld bytes) %8.1f\n", qint64(bajty), tWydruk);
        std::printf("  the same %lld openings without fields      %8.1f\n", qint64(otwarcia.size()), tZapytania);
        QHash<QString, double> czasy;
        zapytania(db, otwarcia, &czasy);
        QList<std::pair<double, QString>> najdluzsze;
        for (auto it = czasy.constBegin(); it != czasy.constEnd(); ++it)
            najdluzsze.append({it.value(), it.key()});
        std::sort(najdluzsze.begin(), najdluzsze.end(), std::greater<>());
        for (const auto &[t, k] : najdluzsze.mid(0, 5))
            std::printf("    %-28s %8.1f\n", qPrintable(k), t);
        const bool ok = r <= kLimit && tWydruk < kLimitMs;
        std::printf("  ratio %.2f (limit %.1f), fill under %.0f ms: %s\n", r, kLimit, kLimitMs, ok ? "ok" : "OVER THE LIMIT");
        return ok ? 0 : 1;
    } catch (const std::exception &e) {
        std::printf("  failed: %s\n", e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int unused = 0;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), unused, socketFolder);
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runAll(cluster) : 1;
}
