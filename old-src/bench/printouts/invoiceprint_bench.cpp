// Printing a collective invoice of 2,000 delivery-note lines against a plain
// SELECT of its rows on the same database: 100 WZ of 20 lines, each line
// drawn on a lot of its own purchase receipt, one invoice over all of them
// whose positions are those lines. Measured, the best of five runs each: the
// SELECT of the invoice's positions with every column read; the invoice read
// and filled as template 4 into a print file (the built-in layout); the same
// reading with a layout of one short line a position that asks only the
// fields read from the database (PZ numbers, GTU codes), which shows the
// reading apart from the laying out; and the invoice's delivery-note list,
// template 46, its 100 notes with their 2,000 lines. Limit: templates 4 and
// 46 each within 3 times the SELECT.
//
// Usage: bench_invoice_print [socket folder]   (without one it starts a
// throwaway cluster of its own and removes it at the end)

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/schema/stationschema.h"
#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "platform/localzone.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "printouts/ptdrozch.h"
#include "printouts/wzfak.h"
#include "sales/dokrozchdruk.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace vask;

namespace {

constexpr int kWZ = 100;
constexpr int kLinie = 20;
constexpr int kPozycje = kWZ * kLinie;
constexpr int kFaktura = 1000000;
constexpr int kPrzebiegi = 5;
constexpr double kLimit = 3.0;

bool przygotuj(const QSqlDatabase &db)
{
    const auto r = [&db](const QString &sql) { return bench::run(db, sql); };
    // The new station's own unit "sztuka" and transfer form, by their keys.
    const QString szt = QStringLiteral("(select min(id) from miary where nazwa = 'sztuka')");
    const QString przelew = QStringLiteral("(select min(id) from formplat where typ = 2)");
    return r(QStringLiteral("insert into uzytkownik (id, aktywny, imie, nazwisko) values (1, 1, 'Anna', 'Nowak')"))
        && r(QStringLiteral("insert into kontrahent (id, aktywny, nazwa, nip, miejscowosc, kodpoczt, ulicanumer, "
                            "typkontrah, opcje) values (5, 1, 'Transport Kos sp. z o.o.', '5260250274', 'Kraków', "
                            "'30-001', 'Polna 3', 0, 0)"))
        // A goods item and a purchase receipt of its own for every line.
        && r(QStringLiteral("insert into poztow (id, aktywny, nazwa, typpoztow, indtow, sww, jednsprzedid) "
                            "select i, 1, 'Towar numer ' || i || ' o nazwie dłuższej niż pole', 2, 'T' || i, "
                            "'10.83', %2 from generate_series(1, %1) i").arg(kPozycje).arg(szt))
        && r(QStringLiteral("insert into nagldokprzych (id, nrdok) select i, 'PZ ' || i || '/26' "
                            "from generate_series(1, %1) i").arg(kPozycje))
        && r(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, cenajed, jedzakupuid) "
                            "select i, i, i, 300, %2 from generate_series(1, %1) i").arg(kPozycje).arg(szt))
        && r(QStringLiteral("insert into pozmag (id, poztowid, pozdokprzychid) select i, i, i "
                            "from generate_series(1, %1) i").arg(kPozycje))
        && r(QStringLiteral("insert into poztrsprz (id, numer, poztowid, data, jedsprzedid, ilosc, cenajedn) "
                            "select i, i, i, timestamp '2026-03-01 08:00' + (i / %2) * interval '1 hour', %3, 2, 450 "
                            "from generate_series(1, %1) i").arg(kPozycje).arg(kLinie).arg(szt))
        && r(QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) select i, i, i, 2 "
                            "from generate_series(1, %1) i").arg(kPozycje))
        // The delivery notes and their lines.
        && r(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, uzytkownikid, dotyczydokid, "
                            "standokumentu, razemwartosc, razemvat, razemrabat, datasprzedazy, numerrej, licznikkm, "
                            "previd, typtransakcji) select w, 3, 'WZ/' || w || '/2026', "
                            "timestamp '2026-03-01 08:00' + w * interval '1 hour', 5, 1, %2, 0, %3, 0, 0, "
                            "timestamp '2026-03-01 08:00' + w * interval '1 hour', 'KR ' || (1000 + w), 0, 0, 'W' "
                            "from generate_series(1, %1) w").arg(kWZ).arg(kFaktura).arg(kLinie * 900))
        && r(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, lp, poztransakcid, poztowid, poztownazwa, "
                            "ilosc, vatwartproc, vatsymbol, cenajed, cenajednprzedrabatem, rabatproc, rabatwartosc, "
                            "jedsprzedid, kwota, sww) select i, (i - 1) / %2 + 1, (i - 1) % %2 + 1, i, i, "
                            "'Towar numer ' || i || ' o nazwie dłuższej niż pole', 2, 2300, 1, 450, 500, 1, 1000, %3, "
                            "900, '10.83' from generate_series(1, %1) i").arg(kPozycje).arg(kLinie).arg(szt))
        // The invoice: its positions are the lines, linked to every note.
        && r(QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, "
                            "miejscowosc, kodpoczt, ulicanumer, uzytkownikid, dotyczytypdok, standokumentu, "
                            "razemwartosc, razemvat, razemrabat, datasprzedazy, licznikkm, typtransakcji) values "
                            "(%1, 1, 'FV/1/2026', '2026-03-06 09:00', 5, 'Transport Kos sp. z o.o.', '5260250274', "
                            "'Kraków', '30-001', 'Polna 3', 1, 3, 0, %2, %3, %4, '2026-03-06 09:00', 0, 'L')")
                 .arg(kFaktura).arg(kPozycje * 900).arg(kPozycje * 168).arg(kPozycje * 100))
        && r(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, lp, poztransakcid, poztowid, poztownazwa, "
                            "ilosc, vatwartproc, vatsymbol, cenajed, cenajednprzedrabatem, rabatproc, rabatwartosc, "
                            "jedsprzedid, kwota, sww) select %2 + i, %3, i, 0, i, "
                            "'Towar numer ' || i || ' o nazwie dłuższej niż pole', 2, 2300, 1, 450, 500, 1, 1000, %4, "
                            "900, '10.83' from generate_series(1, %1) i")
                 .arg(kPozycje).arg(kFaktura).arg(kFaktura).arg(szt))
        && r(QStringLiteral("insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) "
                            "select w, %2, 18, 18, w from generate_series(1, %1) w").arg(kWZ).arg(kFaktura))
        && r(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, kwota, kwotavat, terminpl) values "
                            "(1, %1, 18, %4, %2, %3, 14)")
                 .arg(kFaktura).arg(kPozycje * 9).arg(kPozycje * 1.68).arg(przelew))
        && r(QStringLiteral("analyze"));
}

// The plain SELECT: the invoice's positions, every column of every row read.
qint64 select(const QSqlDatabase &db, int &wiersze)
{
    QElapsedTimer t;
    t.start();
    db::SqlQuery q(db, QStringLiteral("select * from pozdokrozch where nagldokrozchid = :id order by id"));
    q.bind(QStringLiteral(":id"), kFaktura);
    q.run();
    wiersze = 0;
    qsizetype znaki = 0;
    int kolumny = -1;
    while (q.next()) {
        if (kolumny < 0)
            kolumny = q.record().count();
        for (int i = 0; i < kolumny; ++i)
            znaki += q.value(i).toString().size();
        ++wiersze;
    }
    const qint64 ns = t.nsecsElapsed();
    return znaki > 0 ? ns : -1;
}

// One printout of the invoice filled into a print file with 'record'.
qint64 wypelnij(TTemplatePrinter &printer, quint16 wzorzec, void *record, const QString &plik, qint64 &bajty)
{
    QString nazwa = plik;
    QFile::remove(nazwa);
    QElapsedTimer t;
    t.start();
    const int kod = printer.PrintToFile(wzorzec, record, nazwa, QString());
    const qint64 ns = t.nsecsElapsed();
    bajty = QFile(nazwa).size();
    if (kod != 0) {
        std::printf("  the printout of template %u answered %d\n", unsigned(wzorzec), kod);
        return -1;
    }
    return ns;
}

// The invoice read and filled as template 4.
qint64 wydruk(TTemplatePrinter &printer, const QString &plik, qint64 &bajty)
{
    sales::TPTDRozchParams p;
    p.DokID = kFaktura;
    p.RodzajKopii = 1;
    return wypelnij(printer, 4, &p, plik, bajty);
}

// The invoice's delivery-note list, template 46 (the station's tables).
qint64 listaWZ(TTemplatePrinter &printer, const QString &plik, qint64 &bajty)
{
    sales::TDokRozchShortRec r{kFaktura, 0};
    return wypelnij(printer, 46, &r, plik, bajty);
}

int runAll(bench::BenchCluster &cluster)
{
    QSqlDatabase db = cluster.freshDatabase(QStringLiteral("vask_bench_invoice_print"));
    QString error;
    if (!db.isOpen() || !db::createStationSchema(db, &error) || !przygotuj(db)) {
        std::printf("  the station could not be prepared: %s\n", qPrintable(error));
        return 1;
    }
    auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db));
    if (!reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false))
        return 1;
    reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Paliw Ajent sp. z o.o."));
    reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("NIP"), QStringLiteral("6760000000"));
    SetGlobalRegAccess(std::move(reg));
    db::TOraDBManager manager;
    if (!manager.Attach(db))
        return 1;
    db::DBManager = &manager;
    QTemporaryDir dir;
    SetPTPath(dir.path());
    SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
    printouts::UstawSrodowiskoPTDRozch(db, nullptr);
    printouts::SetWZFakSession(db);
    TTemplateFactory factory;
    printouts::DodajWzorcePTDRozch(factory);
    printouts::DodajWzorceWZFak(factory);
    TTemplatePrinter printer(&factory);
    const QString plik = dir.filePath(QStringLiteral("FV.PRT"));

    // The station's own FAKTURA.IMA and .TOK win over the built-in ones.
    const auto wlasnyWzorzec = [&dir](bool jest) {
        const QString ima = dir.filePath(QStringLiteral("FAKTURA.IMA"));
        const QString tok = dir.filePath(QStringLiteral("FAKTURA.TOK"));
        QFile::remove(ima);
        QFile::remove(tok);
        if (!jest)
            return;
        QFile a(ima), b(tok);
        if (a.open(QIODevice::WriteOnly))
            a.write("[[1\r\n{85} {102} {171}\r\n]]1\r\n");
        if (b.open(QIODevice::WriteOnly))
            b.write("F 85\r\nF 102\r\nF 171\r\n");
    };

    qint64 najSelect = -1, najWydruk = -1, najOdczyt = -1, najListy = -1, bajty = 0, bajtyOdczytu = 0, bajtyListy = 0;
    int wiersze = 0;
    const auto najlepszy = [](qint64 &naj, qint64 ns) { naj = naj < 0 ? ns : std::min(naj, ns); };
    for (int i = 0; i < kPrzebiegi; ++i) {
        const qint64 s = select(db, wiersze);
        wlasnyWzorzec(false);
        const qint64 w = wydruk(printer, plik, bajty);
        wlasnyWzorzec(true);
        const qint64 o = wydruk(printer, plik, bajtyOdczytu);
        wlasnyWzorzec(false);
        const qint64 l = listaWZ(printer, plik, bajtyListy);
        if (s < 0 || w < 0 || o < 0 || l < 0)
            return 1;
        najlepszy(najSelect, s);
        najlepszy(najWydruk, w);
        najlepszy(najOdczyt, o);
        najlepszy(najListy, l);
    }
    printouts::SetWZFakSession(QSqlDatabase());
    printouts::UstawSrodowiskoPTDRozch(QSqlDatabase(), nullptr);
    db::DBManager = nullptr;
    manager.Done();
    SetGlobalRegAccess(nullptr);

    const double stosunek = double(najWydruk) / double(najSelect);
    const double stosunekListy = double(najListy) / double(najSelect);
    const bool met = stosunek <= kLimit && stosunekListy <= kLimit;
    std::printf("invoice of %d WZ lines (%d WZ of %d lines), best of %d runs:\n", kPozycje, kWZ, kLinie, kPrzebiegi);
    std::printf("  plain SELECT of its %d rows: %.1f ms\n", wiersze, najSelect / 1e6);
    std::printf("  template 4 read and filled: %.1f ms (%lld bytes of print file)\n", najWydruk / 1e6,
                static_cast<long long>(bajty));
    std::printf("  read with the database fields alone: %.1f ms (%lld bytes), ratio %.2f\n", najOdczyt / 1e6,
                static_cast<long long>(bajtyOdczytu), double(najOdczyt) / double(najSelect));
    std::printf("  ratio of template 4: %.2f (limit at most %.1f)%s\n", stosunek, kLimit,
                stosunek <= kLimit ? "" : "  NOT MET");
    std::printf("  template 46, the delivery-note list, read and filled: %.1f ms (%lld bytes), ratio %.2f "
                "(limit at most %.1f)%s\n",
                najListy / 1e6, static_cast<long long>(bajtyListy), stosunekListy, kLimit,
                stosunekListy <= kLimit ? "" : "  NOT MET");
    return met ? 0 : 1;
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
