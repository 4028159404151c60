// The goods catalogue window "Kartoteka pozycji towarowych" over SIZE items
// (default 1,000,000) with five stock batches and two barcodes an item and the
// analytics of every other item, offscreen, as the user meets it:
//  - the first screen: the window made, shown and painted (default filter,
//    name order);
//  - the name typed into the search box (the name order filters by the start
//    of the name) for an item near the end of the order;
//  - the item shown again after a save (Ustaw) near the end of the order;
//  - the barcode list's first screen (the order "Kod kreskowy" chosen);
//  - a barcode prefix typed in that order (moves to the first match) near
//    the end of the order.
// Each is the median of several runs, printed beside its limit of 200 ms;
// the first screens of the VAT and the price order, which sort by what no
// index holds, follow without a limit.
// Then the peak memory of one browse (open, search, barcode order, locate,
// 40 times down to the end of the rows held, back to the name order) over 20,000 items and over SIZE
// items, limit: the larger at most 1.5 times the smaller.
//
// Usage: bench_goods_browser [SIZE] [socket folder]   (without a socket
// folder it starts a throwaway cluster of its own and removes it at the end)

#include "platform/localzone.h"
#include "support/benchsupport.h"
#include "db/schema/stationschema.h"
#include "goods/card/poztowadmin.h"
#include "goods/card/ui/fpoztowadmin.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>

using namespace vask;

namespace {

constexpr int kRepeats = 7;
constexpr double kLimitMs = 200.0;
constexpr double kMemoryLimitRatio = 1.5;
constexpr int kSmall = 20000;

bool fill(const QSqlDatabase &db, int n)
{
    const QString items = QString::number(n);
    return bench::run(db, QStringLiteral("truncate poztow, pozmag, kodkreskowy, analitykapoztow cascade"))
        && bench::run(db, QStringLiteral("set session_replication_role = replica"))
        && bench::run(db, QStringLiteral(
               "insert into poztow (id, aktywny, nazwa, indtow, typpoztow, subtyppoztow, cenasprzedazy, vatid, grupaid, dzialid) "
               "select i, case when i % 50 = 0 then 0 else 1 end, 'Towar ' || lpad(i::text, 7, '0'), i::text, "
               "(array[2,2,2,8,1,16,64,128])[1 + i % 8], case when i % 40 = 0 then 2 else 0 end, 100 + i % 5000, "
               "1 + i % 3, 1 + i % 200, 1 + i % 20 from generate_series(1, %1) i").arg(items))
        && bench::run(db, QStringLiteral(
               "insert into pozmag (id, poztowid, ilosc, datapowstania, cenasprzedazy) "
               "select i, 1 + i % %1, i % 7, timestamp '2025-01-01' + (i % 1000) * interval '1 hour', 100 + i % 3000 "
               "from generate_series(1, 5 * %1) i").arg(items))
        && bench::run(db, QStringLiteral(
               "insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) "
               "select i, 2, 1 + i % %1, '59' || lpad(i::text, 11, '0'), 1, 0 from generate_series(1, 2 * %1) i")
                              .arg(items))
        && bench::run(db, QStringLiteral(
               "insert into analitykapoztow (id, rodzaj, poztowid, cenazakupnetto, marza) "
               "select i, 1, i, 1 + i % 90, 20 from generate_series(1, %1, 2) i").arg(items))
        && bench::run(db, QStringLiteral("set session_replication_role = origin"))
        && bench::run(db, QStringLiteral("vacuum analyze poztow, pozmag, kodkreskowy, analitykapoztow"));
}

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

void paint(goods::TfPozTowAdmin &w)
{
    QApplication::processEvents();
    w.grid->viewport()->repaint();
}

std::unique_ptr<goods::TfPozTowAdmin> window(const QSqlDatabase &db)
{
    auto w = std::make_unique<goods::TfPozTowAdmin>(db);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->resize(1200, 700);
    w->show();
    paint(*w);
    return w;
}

// The rows the bench looks for, near the end of their order: an active item
// and the first of the hundred barcodes sharing a prefix.
struct Targets
{
    explicit Targets(int n)
        : item(n - 1001), name(QStringLiteral("towar %1").arg(item, 7, 10, QLatin1Char('0'))),
          code(2 * n - 2000), codeItem(1 + code % n),
          prefix(QStringLiteral("59%1").arg(code, 11, 10, QLatin1Char('0')).chopped(2))
    {
    }
    int item;
    QString name;
    int code;
    int codeItem;
    QString prefix;
};

struct Figure
{
    const char *what;
    double ms;
    bool limited = true;
};

// Runs 'step' kRepeats times after 'prepare' (not timed); -1 when a step
// went wrong.
double measure(const std::function<bool()> &prepare, const std::function<bool()> &step)
{
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        if (!prepare())
            return -1;
        QElapsedTimer t;
        t.start();
        if (!step())
            return -1;
        times.push_back(msSince(t));
    }
    return median(times);
}

bool timings(const QSqlDatabase &db, int n)
{
    const Targets at(n);
    std::vector<Figure> figures;
    std::unique_ptr<goods::TfPozTowAdmin> w;
    const auto none = [] { return true; };

    figures.push_back({"first screen", measure([&] { w.reset(); return true; }, [&] {
                           w = window(db);
                           return w->GetSelectedPozTowID() == 1;
                       })});
    figures.push_back({"name typed (filters the list)",
                       measure([&] { w->eSzukaj->clear(); paint(*w); return true; }, [&] {
                           w->eSzukaj->setText(at.name);
                           paint(*w);
                           return w->GetSelectedPozTowID() == at.item;
                       })});
    w->eSzukaj->clear();
    figures.push_back({"item shown after a save (Ustaw)", measure(none, [&] {
                           w->Ustaw(at.item);
                           paint(*w);
                           return w->GetSelectedPozTowID() == at.item;
                       })});
    figures.push_back({"barcode list first screen",
                       measure([&] { w->cbKolejnosc->setCurrentIndex(goods::KolNazwa); paint(*w); return true; }, [&] {
                           w->cbKolejnosc->setCurrentIndex(goods::KolKodKresk);
                           paint(*w);
                           return w->GetSelectedPozTowID() == 2;
                       })});
    figures.push_back({"barcode prefix typed (locates)",
                       measure([&] { w->eSzukaj->clear(); paint(*w); return true; }, [&] {
                           w->eSzukaj->setText(at.prefix);
                           paint(*w);
                           return w->GetSelectedPozTowID() == at.codeItem;
                       })});
    // The orders no index holds, shown beside the others without a limit.
    w->eSzukaj->clear();
    const auto order = [&](int kolejnosc) {
        return measure([&] { w->cbKolejnosc->setCurrentIndex(goods::KolNazwa); paint(*w); return true; }, [&] {
            w->cbKolejnosc->setCurrentIndex(kolejnosc);
            paint(*w);
            return w->GetSelectedPozTowID() > 0;
        });
    };
    figures.push_back({"VAT order first screen", order(goods::KolVAT), false});
    figures.push_back({"price order first screen", order(goods::KolCena), false});
    std::printf("%d items (medians of %d)\n", n, kRepeats);
    bool met = true;
    for (const Figure &f : figures) {
        if (f.ms < 0) {
            std::printf("  %-34s failed or showed the wrong row\n", f.what);
            met = false;
            continue;
        }
        if (!f.limited) {
            std::printf("  %-34s %9.2f ms\n", f.what, f.ms);
            continue;
        }
        const bool ok = f.ms < kLimitMs;
        std::printf("  %-34s %9.2f ms (limit %.0f ms)%s\n", f.what, f.ms, kLimitMs, ok ? "" : "  NOT MET");
        met = met && ok;
    }
    return met;
}

// Peak memory of one browse, in kB; -1 when it went wrong.
long browsePeak(const QSqlDatabase &db, int n)
{
    const Targets at(n);
    bench::resetPeak();
    {
        auto w = window(db);
        w->eSzukaj->setText(at.name);
        paint(*w);
        w->eSzukaj->clear();
        w->cbKolejnosc->setCurrentIndex(goods::KolKodKresk);
        paint(*w);
        w->eSzukaj->setText(at.prefix);
        paint(*w);
        if (w->GetSelectedPozTowID() != at.codeItem)
            return -1;
        w->eSzukaj->clear();
        // Down the list: the last row held becomes the current one and the
        // grid scrolls to the end, which fetches the pages after it.
        for (int i = 0; i < 40; ++i) {
            w->grid->setCurrentIndex(w->grid->model()->index(w->grid->model()->rowCount() - 1, 0));
            w->grid->scrollToBottom();
            paint(*w);
        }
        w->cbKolejnosc->setCurrentIndex(goods::KolNazwa);
        paint(*w);
    }
    return bench::peakKb();
}

int runAll(bench::BenchCluster &cluster, int n)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_goods_browser"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error)) {
        std::fprintf(stderr, "schema: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("bench_goods_browser: %u cores\n", std::thread::hardware_concurrency());
    if (!fill(db, kSmall))
        return 1;
    const long smallPeak = browsePeak(db, kSmall);
    bool met = true;
    if (n != kSmall) {
        met = timings(db, kSmall) && met;
        if (!fill(db, n))
            return 1;
    }
    met = timings(db, n) && met;
    const long largePeak = browsePeak(db, n);
    if (smallPeak < 0 || largePeak < 0) {
        std::printf("memory: the browse failed\n");
        return 1;
    }
    const double ratio = double(largePeak) / double(std::max(smallPeak, 1L));
    const bool flat = ratio <= kMemoryLimitRatio;
    std::printf("memory of a browse (open, search, barcode order, locate, 40 times to the end, name order):\n"
                "  peak RSS %d items %ld kB, %d items %ld kB, ratio %.2f (limit %.1f)%s\n",
                kSmall, smallPeak, n, largePeak, ratio, kMemoryLimitRatio, flat ? "" : "  NOT MET");
    return met && flat ? 0 : 3;
}

} // namespace

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int n = 1000000;
    QString socketFolder;
    bench::readArguments(app.arguments().mid(1), n, socketFolder);
    if (n < kSmall) {
        std::fprintf(stderr, "usage: bench_goods_browser [SIZE, at least %d] [socket folder]\n", kSmall);
        return 2;
    }
    bench::BenchCluster cluster(socketFolder);
    return cluster.ok() ? runAll(cluster, n) : 1;
}
