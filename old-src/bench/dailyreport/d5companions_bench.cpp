// The daily report's companion printouts: the roll's 133, the fiscal part's
// 176 and the balance of outgoings 166 (with every document list) filled
// into print files for the station's day of bench_d5_printout, beside one
// plain run of the same statements as the fills opened them (recorded from
// a first fill), without fields, in the same run. Median of five runs each.
// Limits: each fill under 3 s, the three together within 2 times the plain
// statements.
//
// Usage: bench_d5_companions [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "d5benchday.h"
#include "dailyreport/printouts/d5bilrozch.h"
#include "dailyreport/printouts/d5fisksource.h"
#include "dailyreport/printouts/d5litsource.h"
#include "platform/localzone.h"
#include "print/vorbenk.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace vask;

namespace {

using namespace bench::d5;
using TOtwarcie = dailyreport::TdmZapytaniaD5::TOtwarcie;

void zapytania(const QSqlDatabase &db, const QList<TOtwarcie> &otwarcia)
{
    for (const TOtwarcie &o : otwarcia) {
        dailyreport::TListaD5 l;
        dailyreport::OtworzSql(db, l, o.Komponent, o.Sql, o.Params);
    }
}

int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db;
    const qint32 rapID = stacja(cluster, "vask_bench_d5_companions", db);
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
        std::printf("d5 companions: %d receipts, %d documents, %d cash documents a day, %d days (ms, medians of %d)\n",
                    kParagonyNaDzien, kDokumentyNaDzien, kKasoweNaDzien, kDni, kPrzebiegi);
        bool ok = true;
        double razem = 0;
        QList<TOtwarcie> wszystkie;
        for (const quint16 id : {dailyreport::WydrukD5Lit, dailyreport::WydrukD5Fisk, dailyreport::WydrukBilRozch}) {
            int wynik = 0;
            qint64 bajty = 0;
            const auto wypelnij = [&] {
                QString plik;
                wynik |= TemplatePrinter()->PrintToFile(id, &p, plik, QString());
                bajty = QFile(plik).size();
                QFile::remove(plik);
            };
            QList<TOtwarcie> otwarcia;
            dailyreport::TdmZapytaniaD5::Zapis = &otwarcia;
            wypelnij();
            dailyreport::TdmZapytaniaD5::Zapis = nullptr;
            if (wynik != 0) {
                std::printf("  template %d: the fill failed: %s\n", id, qPrintable(TemplatePrinter()->LastError()));
                return 1;
            }
            const double t = mediana(wypelnij);
            razem += t;
            wszystkie += otwarcia;
            ok = ok && t < kLimitMs;
            std::printf("  template %3d filled into a print file (%lld bytes, %lld openings) %8.1f\n", id, qint64(bajty),
                        qint64(otwarcia.size()), t);
        }
        DonePrintManager();
        const auto proste = [&] { zapytania(db, wszystkie); };
        proste();
        const double tZapytania = mediana(proste);
        const double r = razem / std::max(tZapytania, 0.001);
        std::printf("  the three fills %8.1f, their %lld openings without fields %8.1f\n", razem, qint64(wszystkie.size()),
                    tZapytania);
        ok = ok && r <= kLimit;
        std::printf("  ratio %.2f (limit %.1f), each fill under %.0f ms: %s\n", r, kLimit, kLimitMs, ok ? "ok" : "OVER THE LIMIT");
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
