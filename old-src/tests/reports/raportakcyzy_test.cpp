// The excise-exemption report: which delivery documents count, the excise
// number through its pattern, the rows and the printout.

#include "reports/cash/raportakcyzy.h"
#include "reports/cash/ui/fraportakcyzy.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "invoicing/zwolakcyza.h"
#include "print/report/vxlreport.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// Expects ISO text; anything else gives an invalid QDateTime rather than an error.
QDateTime akChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

TEST(RaportAkcyzyNumer, PatternOfTheExciseNumber)
{
    const struct
    {
        // %n stands for the number and %r for the year. An unknown placeholder disappears together
        // with its letter, and a lone % at the end is dropped. "%%" is no escape for a percent
        // sign: in "%r%%n" the %r gives 24, "%%" gives nothing and the n is left as plain text, so
        // the result is "24n".
        const char *wzor, *wynik;
    } przypadki[] = {{"%n/%r", "123/24"}, {"", ""}, {"AK-%n%", "AK-123"}, {"%x%n", "123"}, {"%r%%n", "24n"}};
    for (const auto &p : przypadki)
        EXPECT_EQ(invoicing::FormatNaglDokAkc(QString::fromLatin1(p.wzor), QStringLiteral("123"), QStringLiteral("24"))
                      .toStdString(),
                  p.wynik)
            << p.wzor;
}

// WZ 1 (excise 123, two fuel positions and a car wash), WZ 2 cancelled
// (state 1), WZ 3 of state 4, WZ 4 without an excise number, an invoice with
// one, WZ 5 outside the period.
class RaportAkcyzyTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // Documents 1 and 7 are the ones that count, with states 0 and 2. Each of the others fails
        // for a single reason, so dropping one condition lets exactly one of them in. Quantities
        // are in hundredths: 50000 is 500.00 l. The car wash has typpoztow 8, while the fuels have
        // 1.
        exec(QStringLiteral(
            "insert into miary (id, aktywny, nazwa, nazwaskr) values (2, 1, 'litr', 'l');"
            "insert into poztow (id, aktywny, nazwa, typpoztow, jednsprzedid) values"
            " (11, 1, 'Olej opałowy', 1, 2), (12, 1, 'Olej napędowy', 1, 2), (20, 1, 'Myjnia', 8, 0);"
            "insert into nagldokrozch (id, typdok, nrdok, data, akcyza, standokumentu, kontrahnazwa, kodpoczt,"
            " miejscowosc, ulicanumer) values"
            " (1, 3, 'WZ/1', '2024-05-06 10:00', 123, 0, 'Rolnik Jan', '99-300', 'Kutno', 'Polna 1'),"
            " (2, 3, 'WZ/2', '2024-05-06 11:00', 124, 1, 'B', '', '', ''),"
            " (3, 3, 'WZ/3', '2024-05-06 12:00', 125, 4, 'C', '', '', ''),"
            " (4, 3, 'WZ/4', '2024-05-06 13:00', 0, 0, 'D', '', '', ''),"
            " (5, 1, 'FV/5', '2024-05-06 14:00', 126, 0, 'E', '', '', ''),"
            " (6, 3, 'WZ/6', '2024-06-06 10:00', 127, 0, 'F', '', '', ''),"
            " (7, 3, 'WZ/7', '2024-05-07 09:00', 128, 2, 'Ogrodnik Anna', '99-301', 'Łęczyca', 'Sadowa 2');"
            "insert into pozdokrozch (id, nagldokrozchid, poztowid, poztownazwa, ilosc) values"
            " (1, 1, 11, 'Olej opałowy', 50000), (2, 1, 12, 'Olej napędowy', 12345), (3, 1, 20, 'Myjnia', 100),"
            " (4, 2, 11, 'Olej opałowy', 100), (5, 3, 11, 'Olej opałowy', 100), (6, 4, 11, 'Olej opałowy', 100),"
            " (7, 5, 11, 'Olej opałowy', 100), (8, 6, 11, 'Olej opałowy', 100), (9, 7, 11, 'Olej opałowy', 20000);"));
        globalne = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // The path must be set before the two writes below, which are relative to it.
        globalne->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        globalne->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("AkcyzaNaglFormat"), QStringLiteral("%n/%r"));
        globalne->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Pod Lipą"));
    }

    // Returns the printed texts for the whole of May. The settings may be null, and then there is
    // no pattern for the excise number.
    QStringList teksty(TRegAccess *reg)
    {
        TVxlReport raport;
        PrzygotujRaportAkcyzy(db(), raport, akChwila("2024-05-01T00:00:00"), akChwila("2024-05-31T23:59:59"), reg);
        return raport.PrepareReport().texts();
    }

    std::unique_ptr<TRegAccess> globalne;
};

TEST_F(RaportAkcyzyTest, FuelPositionsOfCountingDocumentsOnly)
{
    const QStringList t = teksty(globalne.get());
    // Whole elements are compared, so the address must match exactly, including the two blanks
    // after the postal code.
    for (const char *s : {"123/24", "128/24", "Olej opałowy", "Olej napędowy", "500,00", "123,45", "200,00",
                          "Rolnik Jan, 99-300  Kutno, Polna 1", "Stacja Pod Lipą", "2024-05-06", "Strona 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    // In order: state 1, state 4, an invoice, a June document, and a position that is not a fuel.
    for (const char *s : {"124/24", "125/24", "126/24", "127/24", "Myjnia"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(s))) << s;
    // Two fuel positions of document 1 and one of document 7. The count also covers the document
    // without an excise number, which has no number of its own to search for.
    EXPECT_EQ(t.count(QStringLiteral("ART.32 UST.1 PKT 1 USTAWY O PODATKU AKCYZOWYM")), 3) << "every row";
    // Rows are numbered through the whole report, not anew for each document. A whole element "4"
    // would mean a fourth row.
    EXPECT_TRUE(t.contains(QStringLiteral("1")) && t.contains(QStringLiteral("2")) && t.contains(QStringLiteral("3")));
    EXPECT_FALSE(t.contains(QStringLiteral("4")));
}

TEST_F(RaportAkcyzyTest, NoPatternLeavesTheNumberEmpty)
{
    const QStringList t = teksty(nullptr);
    EXPECT_FALSE(t.contains(QStringLiteral("123/24")));
    // The two filters keep texts that hold both "123" and a slash. The quantity 123,45 has no
    // slash and so does not disturb the check.
    EXPECT_TRUE(t.filter(QStringLiteral("123")).filter(QStringLiteral("/")).isEmpty());
    // A missing pattern empties the number but must not remove rows.
    EXPECT_EQ(t.count(QStringLiteral("ART.32 UST.1 PKT 1 USTAWY O PODATKU AKCYZOWYM")), 3);
}

TEST_F(RaportAkcyzyTest, WindowShowsItsPrintout)
{
    test::ManualClock zegar(akChwila("2024-05-31T15:00:00"));
    TfRaportAkcyzy f(db(), globalne.get(), zegar);
    // The window starts with midnight of the previous day and ends at the current moment of its
    // clock.
    EXPECT_EQ(f.DataOD(), akChwila("2024-05-30T00:00:00"));
    EXPECT_EQ(f.DataDO(), akChwila("2024-05-31T15:00:00"));
    // The default start would miss the documents of 6 and 7 May.
    f.dtpODD()->setDate(QDate(2024, 5, 1));
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("akc.pdf"));
    // The hook must be in place before Generuj. It exports the finished report to a file instead
    // of opening a preview.
    f.podglad = [&](TVxlReport &r) { return r.ExportToPDF(plik); };
    f.Generuj();
    const QString t = test::TekstPdf(plik);
    for (const char *s : {"ZESTAWIENIE WYSTAWIONYCH DOKUMENTÓW DOSTAWY OD:", "WYKAZ WYSTAWIONYCH", "ILOŚĆ W",
                          "123/24", "Rolnik Jan", "ART.32 UST.1 PKT 1", "Strona 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    if (qEnvironmentVariableIsSet("VASK_SHOTS")) {
        QFile::copy(plik, qEnvironmentVariable("VASK_SHOTS") + QStringLiteral("/frxakcrap.pdf"));
        f.show();
        // Lets the window handle its pending layout and paint events before the picture is taken.
        QCoreApplication::processEvents();
        f.grab().save(qEnvironmentVariable("VASK_SHOTS") + QStringLiteral("/fraportakcyzy.png"));
    }
}

} // namespace
