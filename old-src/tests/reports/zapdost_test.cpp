// The realised-demand report (template 78): the union of requested and
// delivered quantities and its filters, the header texts, the row block on
// an empty result, against a golden file and as a PDF; and the dialog's
// print reaching it.

#include "reports/stock/zapdost.h"

#include "core/util/codepages.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "printouts/zbiorwierszy.h"
#include "purchases/orders/ui/frapzapdodost.h"
#include "seams/reports/okresraportu.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// May 2024: coffee requested 6 + 4 and delivered 10 under one barcode,
// water requested 5 and delivered 3, a hot-dog (PPN) delivered 7 without a
// request; a coffee request in April lies outside.
class ZapDostTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterZapDost();
        // This environment is global: the print finds the database, the heading texts and the
        // clock here, not in its arguments. It points at members of the fixture, so TearDown has
        // to empty it.
        ZapDostEnv().db = db();
        ZapDostEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno@NIP 775-000-11-22"); },
                             [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        // Kind 2 is an article and kind 4 a PPN. Coffee and water share department 1 but sit in
        // groups 10 and 11, so the department and group filters give different rows.
        test::addGoods(db(), {.ID = 1, .Nazwa = QStringLiteral("Kawa ziarnista"), .IndTow = QStringLiteral("ART-KAWA"),
                              .JednSprzedID = 1, .TypPozTow = 2, .DzialId = 1, .GrupaId = 10});
        test::addGoods(db(), {.ID = 2, .Nazwa = QStringLiteral("Hot-dog"), .IndTow = QStringLiteral("PPN-HOT"),
                              .JednSprzedID = 1, .TypPozTow = 4, .DzialId = 2, .GrupaId = 20});
        test::addGoods(db(), {.ID = 3, .Nazwa = QStringLiteral("Woda mineralna"), .IndTow = QStringLiteral("ART-WODA"),
                              .JednSprzedID = 1, .TypPozTow = 2, .DzialId = 1, .GrupaId = 11});
        // 'B' rows are requests and 'D' rows deliveries. The 'S' row falls in May but is neither,
        // so coffee must stay at 10 and 10. The April request of 99 would lift the requested
        // figure to 109 if the period were ignored.
        exec(QStringLiteral(
            "insert into miary (id, nazwa, nazwaskr) values (1, 'sztuka', 'szt');"
            "insert into transakcje (typtransakcji, data, poztowid, ilosc, ean) values"
            " ('B', '2024-05-02 08:00', 1, 6, '5900001'), ('B', '2024-05-03 08:00', 1, 4, '5900001'),"
            " ('D', '2024-05-04 10:00', 1, 10, '5900001'), ('B', '2024-05-02 09:00', 3, 5, '5900003'),"
            " ('D', '2024-05-04 10:05', 3, 3, '5900003'), ('D', '2024-05-04 10:10', 2, 7, '5900002'),"
            " ('B', '2024-04-20 08:00', 1, 99, '5900001'), ('S', '2024-05-05 12:00', 1, 2, '5900001')"));
    }
    void TearDown() override
    {
        ZapDostEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // Covers May and leaves the filter fields at the record's own defaults, so a test sets only
    // what it varies.
    static TRecRapZapDost rekord()
    {
        TRecRapZapDost r;
        r.DataOd = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
        r.DataDo = QDateTime(QDate(2024, 5, 31), QTime(23, 59));
        return r;
    }

    QStringList wiersze(const TRecRapZapDost &r)
    {
        TdmZapDost dm(db());
        dm.RunRaport(r);
        QStringList out;
        TWierszZapDost w;
        // Wiersz reads the current row and returns false after the last one; Dalej moves on, and
        // without it the loop would read the same row again.
        while (dm.Wiersz(w)) {
            // The mask drops empty decimals but keeps a lone zero, so a missing request reads 0
            // and not blank. Passing all texts in one arg call fills the places in a single pass,
            // so a percent sign in a name is not taken for a place marker.
            out << QStringLiteral("%1|%2|%3|%4|%5").arg(w.Nazwa, w.EAN, printouts::MaskaLiczby(w.IloscB, "0.####"), printouts::MaskaLiczby(w.IloscD, "0.####"), w.NazwaSkr);
            dm.Dalej();
        }
        return out;
    }

    // Leaves the path in plik, which the PDF test reads afterwards. Repeated calls reuse one file
    // name, which works because WypelnijRaport removes the old file first. The cast is needed
    // since the printer takes the record as a plain void pointer.
    QString wydruk(const TRecRapZapDost &r)
    {
        plik = katalog.filePath(QStringLiteral("zapdost.PRT"));
        return test::WypelnijRaport(purchases::kWydrukZapotrzebowan, const_cast<TRecRapZapDost *>(&r), plik);
    }

    QTemporaryDir katalog;
    QString plik;
    test::ManualClock zegar{QDateTime(QDate(2024, 6, 3), QTime(9, 15))};
};

TEST_F(ZapDostTest, TheUnionAndItsFilters)
{
    const QString kawa = QStringLiteral("Kawa ziarnista|5900001|10|10|szt");
    // The delivery carries barcode 5900002, yet an empty one is expected: a delivery without a
    // request brings its quantity but no barcode.
    const QString hot = QStringLiteral("Hot-dog||0|7|szt");
    const QString woda = QStringLiteral("Woda mineralna|5900003|5|3|szt");
    // Grupowanie decides how the other fields are read: 1 takes dzialGrupa as a department, 2 as a
    // group, and 3 takes nazwa as an index prefix. State 1 keeps rows with equal quantities and 2
    // those that differ, so the hot-dog with 0 requested and 7 delivered counts as partial.
    // Filters combine: articles in part leave water alone. Rows are expected in name order.
    const struct
    {
        const char *opis;
        int grupowanie, dzialGrupa, typ, stan;
        const char *nazwa;
        QStringList oczekiwane;
    } cases[] = {
        {"all, requested and delivered once", 0, 0, 0, 0, "", {hot, kawa, woda}},
        {"W całości", 0, 0, 0, 1, "", {kawa}},
        {"Cześciowo", 0, 0, 0, 2, "", {hot, woda}},
        {"department 1", 1, 1, 0, 0, "Napoje", {kawa, woda}},
        {"group 10", 2, 10, 0, 0, "Kawy", {kawa}},
        {"index prefix", 3, 0, 0, 0, "PPN-", {hot}},
        {"PPN only", 0, 0, 4, 0, "", {hot}},
        {"articles only, in part", 0, 0, 2, 2, "", {woda}},
    };
    for (const auto &c : cases) {
        TRecRapZapDost r = rekord();
        r.Grupowanie = c.grupowanie;
        r.DzialGrupaID = c.dzialGrupa;
        r.TypPozTow = c.typ;
        r.StanRealizacji = c.stan;
        r.Nazwa = QString::fromUtf8(c.nazwa);
        EXPECT_EQ(wiersze(r).join('\n').toStdString(), c.oczekiwane.join('\n').toStdString()) << c.opis;
    }
}


TEST_F(ZapDostTest, PrintsTheGoldenFileAndTheHeaderTexts)
{
    const QString t = wydruk(rekord());
    for (const char *s : {"Kutno", "za okres od 2024.05.01 00:00", "do 2024.05.31 23:59", "Raport według nazw : alfabetycznie",
                          "Typ asortymentu : Artykuły i PPN`y",
                          "Zawiera : asortyment dla ktorego były wykonane zapotrzebowania lub dostawy", "Sporządził: Anna Żak"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    test::PorownajZWzorcem(t, "78_zapdost");

    // These cases check heading texts only; DzialGrupaID is not set, so their rows prove nothing.
    // The line end after "Artykuły" matters, because the text for both kinds starts with the same
    // words.
    const struct
    {
        int grupowanie, typ, stan;
        const char *nazwa;
        std::vector<const char *> teksty;
    } cases[] = {
        {1, 2, 1, "Napoje",
         {"Raport dla działu : Napoje", "Typ asortymentu : Artykuły\n",
          "Zawiera : asortyment dla którego ilość zamówiona jest równa ilości dostarczonej"}},
        {2, 4, 2, "Kawy",
         {"Raport dla grupy : Kawy", "Typ asortymentu : PPN`y",
          "Zawiera : asortyment dla którego ilość zamówiona nie jest równa ilości dostarczonej"}},
        {3, 0, 0, "ART-", {"Raport dla indeksu : ART-"}},
    };
    for (const auto &c : cases) {
        TRecRapZapDost r = rekord();
        r.Grupowanie = c.grupowanie;
        r.TypPozTow = c.typ;
        r.StanRealizacji = c.stan;
        r.Nazwa = QString::fromUtf8(c.nazwa);
        const QString w = wydruk(r);
        for (const char *s : c.teksty)
            EXPECT_TRUE(w.contains(QString::fromUtf8(s))) << s << "\n" << w.toStdString();
    }
}

// The place and the goods-kind texts keep their blanks (the print trims a
// field's edges).
TEST_F(ZapDostTest, FieldTextsKeepTheirBlanks)
{
    const struct
    {
        int typ, pole;
        const char *tekst;
    } cases[] = {
        {0, 13, "Kutno "},
        {0, 15, " Typ asortymentu : Artykuły i PPN`y "},
        {2, 15, " Typ asortymentu : Artykuły "},
        {4, 15, " Typ asortymentu : PPN`y "},
        {0, 40, "1"},
        {0, 500, "Anna Żak"},
    };
    // Reads the fields from the source itself, without a print. SetParams comes before Open, which
    // needs the period and filters. Field 40 is the row number, already 1 on the first row after
    // Open.
    for (const auto &c : cases) {
        TRecRapZapDost r = rekord();
        r.TypPozTow = c.typ;
        TZapDostSource s(purchases::kWydrukZapotrzebowan, nullptr);
        ASSERT_TRUE(s.SetParams(&r));
        s.Open();
        EXPECT_EQ(s.TekstPola(c.pole).toStdString(), c.tekst) << c.pole;
        s.Close();
    }
}

TEST_F(ZapDostTest, AnEmptyResultPrintsTheRowBlockOnce)
{
    // No transaction falls in January 2023, so the query has no rows.
    TRecRapZapDost r = rekord();
    r.DataOd = QDateTime(QDate(2023, 1, 1), QTime(0, 0));
    r.DataDo = QDateTime(QDate(2023, 1, 31), QTime(0, 0));
    const QStringList linie = wydruk(r).split(QLatin1Char('\n'));
    // Matches a whole line of exactly 110 dashes; the first one stands right above the rows. The
    // two checks below keep a + 1 and a + 2 inside the list when the rule is missing or comes
    // last.
    const qsizetype a = linie.indexOf(QString(110, QLatin1Char('-')));
    ASSERT_GE(a, 0);
    ASSERT_LT(a + 2, linie.size());
    // Only the row number is printed; the quantities stay blank instead of showing 0.
    EXPECT_EQ(linie[a + 1].trimmed().toStdString(), "1");
    EXPECT_EQ(linie[a + 2], QString(110, QLatin1Char('-')));
}


TEST_F(ZapDostTest, AsPdfEveryColumnWhole)
{
    // Called for the file it leaves in plik; the returned text is not needed.
    wydruk(rekord());
    const QString pdf = katalog.filePath(QStringLiteral("zapdost.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/78_zapdost.pdf"));
    // Collapsing blanks frees the expected lines from column widths. The hot-dog line therefore
    // shows no gap where its barcode is empty.
    const QString t = test::TekstPdf(pdf).simplified();
    for (const char *s : {"Lp Nazwa Indeks Kod kreskowy Zamówiono Dostarczono", "1 Hot-dog PPN-HOT 0 7",
                          "2 Kawa ziarnista ART-KAWA 5900001 10 10", "3 Woda mineralna ART-WODA 5900003 5 3",
                          "Stacja Pod Lipą", "NIP 775-000-11-22", "Sporządził: Anna Żak"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// Stands in for the period picker: it answers at once with May 2024 and reports acceptance, so the
// dialog gets its dates without a window.
class OkresZapDost : public reports::IWyborOkresu
{
public:
    bool WybierzOkresDatyCzasy(QDate &od, QTime &czasOd, QDate &do_, QTime &czasDo, bool) override
    {
        od = QDate(2024, 5, 1);
        czasOd = QTime(0, 0);
        do_ = QDate(2024, 5, 31);
        czasDo = QTime(23, 59);
        return true;
    }
};

TEST_F(ZapDostTest, TheDialogsPrintReachesIt)
{
    OkresZapDost okres;
    // Replaces a global pointer and keeps the old one. It has to be put back before the test ends,
    // because okres is a local object.
    reports::IWyborOkresu *poprzedni = reports::SetWyborOkresu(&okres);
    QString tresc;
    {
        purchases::TFRapZapDoDost w(db(), nullptr, TemplatePrinter(), &zegar);
        // The file is read while the callback runs, so the test does not depend on how long the
        // dialog keeps it. If the callback is not reached or the file does not open, tresc stays
        // empty and the last check fails.
        w.Podglad = [&](const QString &, const QString &p) {
            QFile f(p);
            if (f.open(QIODevice::ReadOnly))
                tresc = decodeCodePage(f.readAll(), CodePage::Windows1250);
        };
        EXPECT_EQ(w.Drukuj(true), 0);
    }
    reports::SetWyborOkresu(poprzedni);
    EXPECT_TRUE(tresc.contains(QStringLiteral("Woda mineralna"))) << tresc.toStdString();
}

} // namespace
