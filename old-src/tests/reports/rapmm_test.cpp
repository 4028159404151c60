// The inter-warehouse movement report: the line's values, both sections'
// statements through the layout (groups, totals, the location caption), the
// PDF, and the dialog's stored boxes.

#include "reports/stock/rapmm.h"
#include "reports/stock/ui/frapmm.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "print/report/vxlreport.h"
#include "sales/reportvariables.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// The parsed value is dereferenced unchecked, so the text must be a valid decimal number with a
// point.
Currency mmKwota(const char *t) { return *Currency::fromDecimalString(QString::fromLatin1(t)); }

TEST(RapMMLinia, MarginOnTheNetPriceAndNoneWithoutAPurchasePrice)
{
    const struct
    {
        // Purchase price, gross sale price, VAT in percent and quantity.
        const char *zakup, *sprzedaz, *vat, *ilosc;
        // The expected values. In the first row the net price is 12.30 / 1.23 = 10.00, so the
        // margin is (10.00 - 5.00) * 2 = 10.00, or 100 % of the purchase value. In the fourth,
        // 9.84 / 1.23 = 8.00 lies below the purchase price of 10 and the margin is -2.00, or -20
        // %. With a purchase price of zero both margin figures stay zero, though the sale value is
        // still computed.
        const char *wZakupu, *wSprzedazy, *marza, *procent;
    } przypadki[] = {
        {"5", "12.30", "23", "2", "10.00", "24.60", "10.00", "100.00"},
        {"0", "12.30", "23", "3", "0.00", "36.90", "0.00", "0.00"},
        {"4", "6.15", "23", "100", "400.00", "615.00", "100.00", "25.00"},
        {"10", "9.84", "23", "1", "10.00", "9.84", "-2.00", "-20.00"},
        {"3", "3", "0", "1.5", "4.50", "4.50", "0.00", "0.00"},
    };
    for (const auto &p : przypadki) {
        // Names the two prices in the message of a failing check, since all rows share the same
        // assertions.
        SCOPED_TRACE(std::string(p.zakup) + " / " + p.sprzedaz);
        const TLiniaMM l = PoliczLinieMM(mmKwota(p.zakup), mmKwota(p.sprzedaz), mmKwota(p.vat), mmKwota(p.ilosc));
        EXPECT_EQ(l.WartoscZakupu, mmKwota(p.wZakupu));
        EXPECT_EQ(l.WartoscSprzedazy, mmKwota(p.wSprzedazy));
        EXPECT_EQ(l.MarzaKwota, mmKwota(p.marza));
        EXPECT_EQ(l.MarzaProcent, mmKwota(p.procent));
    }
}

TEST(RapMMZapytania, LocationConditionAndOrderAreFixedFragments)
{
    // With both switches off the text has no :OddzialID placeholder, so there is nothing to bind
    // for it.
    const QString wszystkie = TTdmRapMM::oqReportRozch(false, false);
    EXPECT_FALSE(wszystkie.contains(QStringLiteral(":OddzialID")));
    EXPECT_TRUE(wszystkie.endsWith(QStringLiteral("order by ndr.id desc, pdr.id desc")));
    const QString jedna = TTdmRapMM::oqReportPrzych(true, true);
    EXPECT_TRUE(jedna.contains(QStringLiteral("and om.id = :OddzialID")));
    // The location name leads the ordering, which keeps the rows of one location together for
    // grouping. Within it the newest documents come first.
    EXPECT_TRUE(jedna.endsWith(QStringLiteral("order by om.nazwa asc, ndp.id desc, pdp.id desc")));
}

// Coffee (article) and diesel (fuel, hundredths of a litre); locations Płock
// and Kutno active, Gdańsk not. An issue at Płock takes coffee from two
// batches (one without a purchase price), one at Kutno diesel, one in June
// lies outside the period; a receipt MM+ without a location brings coffee.
class RapMMTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // Prices, VAT rates and fuel quantities are in hundredths: 500 is 5.00, 2300 is 23 % and
        // 10000 is 100.00 l. Articles are counted in whole pieces. The rows of poztrpozmag tie an
        // issued position to its batches: position 500 takes 2 pieces from batch 1 and 3 from
        // batch 2, so one document position becomes two report lines, 24.60 and 36.90, which add
        // up to its 61.50.
        exec(QStringLiteral(
            "insert into miary (id, aktywny, nazwa, nazwaskr) values (1, 1, 'sztuka', 'szt'), (2, 1, 'litr', 'l');"
            "insert into oddzialmagazyn (id, aktywny, nazwa, nazwaskr, symbol, kod) values"
            " (1, 1, 'Magazyn Płock', 'PŁO', 'M1', '01'), (2, 1, 'Magazyn Kutno', 'KUT', 'M2', '02'),"
            " (3, 0, 'Magazyn Gdańsk', 'GDA', 'M3', '03');"
            "insert into poztow (id, aktywny, nazwa, nazwaskr, typpoztow, jednsprzedid) values"
            " (10, 1, 'Kawa ziarnista', 'Kawa', 2, 1), (11, 1, 'Olej napędowy', 'ON', 1, 2);"
            "insert into nagldokprzych (id, typdok, typtransakcji, data, nrdok) values"
            " (1, 1, 'D', '2024-04-01 08:00', 'PZ/1/24');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, vatprocent) values"
            " (1, 1, 10, 10, 10, 500, 2300), (2, 1, 10, 10, 10, 0, 2300), (3, 1, 11, 100000, 100000, 400, 2300);"
            "insert into pozmag (id, poztowid, pozdokprzychid) values (1, 10, 1), (2, 10, 2), (3, 11, 3);"
            "insert into nagldokrozch (id, typdok, typtransakcji, data, nrdok, oddzialmagazynid) values"
            " (100, 18, 'IW', '2024-05-10 10:00', 'MM-/1', 1), (101, 18, 'IW', '2024-05-11 10:00', 'MM-/2', 2),"
            " (102, 18, 'IW', '2024-06-10 10:00', 'MM-/3', 1);"
            "insert into poztrsprz (id, numer, poztowid) values (500, 1, 10), (501, 2, 11), (502, 3, 10);"
            "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, vatwartproc, cenajed, kwota) values"
            " (1000, 100, 500, 10, 2300, 1230, 6150), (1001, 101, 501, 11, 2300, 615, 61500),"
            " (1002, 102, 502, 10, 2300, 1230, 1230);"
            "insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values"
            " (1, 500, 1, 2), (2, 500, 2, 3), (3, 501, 3, 10000), (4, 502, 1, 1);"
            "insert into nagldokprzych (id, typdok, typtransakcji, data, nrdok) values"
            " (200, 19, 'IP', '2024-05-12 10:00', 'MM+/1');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, cenasprzed, vatprocent) values"
            " (201, 200, 10, 4, 4, 500, 1230, 2300);"));
        ustawienia.DateStart = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
        // The end reaches the last millisecond of 31 May, so documents issued during that day
        // still fall within the period.
        ustawienia.DateEnd = QDateTime(QDate(2024, 5, 31), QTime(23, 59, 59, 999));
        ustawienia.LocationCount = 3;
        ustawienia.AggregateData = false;
    }

    // Prepares the report for the given settings and returns its printed texts as a list. On this
    // list contains() and count() compare whole elements, not fragments, and the exact counts in
    // the tests below depend on that.
    QStringList teksty(const TReportSettingsMM &u)
    {
        TTdmRapMM dm(db());
        TVxlReport raport;
        EXPECT_TRUE(dm.PrzygotujRaport(&u, raport, nullptr));
        const QStringList t = raport.PrepareReport().texts();
        // The report's variables are released after the texts have been taken, once the report no
        // longer has to be prepared.
        sales::ZwolnijZmienneRaportu(raport);
        return t;
    }

    TReportSettingsMM ustawienia;
};

TEST_F(RapMMTest, NothingAskedPreparesNothing)
{
    TTdmRapMM dm(db());
    TVxlReport raport;
    // Null settings are refused with false, just like settings that ask for neither section.
    EXPECT_FALSE(dm.PrzygotujRaport(nullptr, raport, nullptr));
    TReportSettingsMM zadna = ustawienia;
    zadna.MMMinus = zadna.MMPlus = false;
    EXPECT_FALSE(dm.PrzygotujRaport(&zadna, raport, nullptr));
    int pokazane = 0;
    // The hook stands in for the preview window and counts its calls, so the test needs no user
    // interface.
    dm.podglad = [&](TVxlReport &) { return ++pokazane > 0; };
    dm.PrintReport(&zadna, nullptr);
    EXPECT_EQ(pokazane, 0);
    // SetUp leaves MMMinus and MMPlus at their defaults, which ask for both sections. This call
    // therefore does reach the preview.
    dm.PrintReport(&ustawienia, nullptr);
    EXPECT_EQ(pokazane, 1);
}

TEST_F(RapMMTest, LocationListHoldsAllAndTheActiveOnes)
{
    const auto lista = TTdmRapMM(db()).oqOddzialMagazyn();
    // Three entries: the one for all locations, with id 0, and the two active ones. Gdańsk is
    // inactive and must be missing.
    ASSERT_EQ(lista.size(), 3);
    QStringList nazwy;
    for (const auto &[id, nazwa] : lista)
        nazwy << QString::number(id) + QLatin1Char('=') + nazwa;
    // Sorting takes the order of the list out of the comparison, so this test does not pin it.
    nazwy.sort();
    EXPECT_EQ(nazwy.join(QLatin1Char('|')).toStdString(), "0=Wszystkie|1=PŁO M1 01|2=KUT M2 02");
}

TEST_F(RapMMTest, BothSectionsGroupedByLocationWithTotals)
{
    const QStringList t = teksty(ustawienia);
    // The joined text serves only to make a failing count readable.
    const QString wszystko = t.join(QLatin1Char('\n'));
    for (const char *s : {"Dokumenty MM-", "Dokumenty MM+", "Lokalizacja: Magazyn Płock", "Lokalizacja: Magazyn Kutno",
                          "Lokalizacja: Brak", "Razem:", "Ogółem:", "Strona: 1", "Ruch międzymagazynowy",
                          "w okresie: 2024.05.01 00:00 - 2024.05.31 23:59", "24,60", "36,90", "100,00 %", "25,00 %"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    // The coffee issue has a single document position. A count of 3 therefore holds only if that
    // position is split by batch, and the receipt adds the third line.
    EXPECT_EQ(t.count(QStringLiteral("Kawa ziarnista")), 3) << "two batches, two lines, and the receipt\n"
                                                            << wszystko.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("0,00 %")), 1) << "the batch without a purchase price";
    // The diesel margin is 100 l * (6.15 / 1.23 - 4.00) = 100.00, which happens to be the same
    // text as the quantity. Two figures on two lines give four.
    EXPECT_EQ(t.count(QStringLiteral("100,00")), 4) << "the diesel's litres and margin, on its line and its group's";
    // The June issue takes one piece of coffee, so its quantity would show up as this text.
    EXPECT_FALSE(t.contains(QStringLiteral("1,00"))) << "June lies outside the period";
}

TEST_F(RapMMTest, OneLocationLimitsBothSections)
{
    TReportSettingsMM u = ustawienia;
    // Location 2 is Kutno, where diesel was issued and no coffee.
    u.LocationID = 2;
    const QStringList t = teksty(u);
    EXPECT_TRUE(t.contains(QStringLiteral("Olej napędowy")));
    EXPECT_FALSE(t.contains(QStringLiteral("Kawa ziarnista")));
    // Even the section's heading must be gone, not just its lines.
    EXPECT_FALSE(t.contains(QStringLiteral("Dokumenty MM+"))) << "the receipt has no location";
}

TEST_F(RapMMTest, AggregatePrintsTotalsOnlyAndKindGroupsHaveNoCaption)
{
    TReportSettingsMM u = ustawienia;
    u.AggregateData = true;
    // Without grouping by location a section forms one group, hence one "Razem:" for each of the
    // two sections below.
    u.GroupWithLocation = false;
    u.LocationCount = 0;
    const QStringList t = teksty(u);
    EXPECT_FALSE(t.contains(QStringLiteral("Kawa ziarnista")));
    EXPECT_FALSE(t.contains(QStringLiteral("Olej napędowy")));
    EXPECT_EQ(t.count(QStringLiteral("Razem:")), 2) << "one group a section";
    EXPECT_TRUE(t.contains(QStringLiteral("Ogółem:")));
    // filter() matches fragments, unlike contains() on the list, so this rules out the caption for
    // whichever location.
    EXPECT_TRUE(t.filter(QStringLiteral("Lokalizacja")).isEmpty());
    // MM-: purchase 10 + 0 + 400, margin 10 + 0 + 100: 26.83 %.
    EXPECT_TRUE(t.contains(QStringLiteral("410,00")));
    // The percentage is worked out from the sums, 110 / 410. Averaging the lines' 100, 0 and 25 %
    // would give 41.67 %.
    EXPECT_TRUE(t.contains(QStringLiteral("26,83 %")));
}

TEST_F(RapMMTest, PdfShowsTheColumnsWhole)
{
    QTemporaryDir katalog;
    ASSERT_TRUE(katalog.isValid());
    TTdmRapMM dm(db());
    TVxlReport raport;
    ASSERT_TRUE(dm.PrzygotujRaport(&ustawienia, raport, nullptr));
    const QString plik = katalog.filePath(QStringLiteral("mm.pdf"));
    // The export comes before the variables are released, and a failure ends the test here because
    // there would be no file to read.
    ASSERT_TRUE(raport.ExportToPDF(plik)) << raport.LastError().toStdString();
    sales::ZwolnijZmienneRaportu(raport);
    // This is one string, so contains() below looks for fragments. A heading cut off by its column
    // would not be found.
    const QString t = test::TekstPdf(plik);
    if (qEnvironmentVariableIsSet("VASK_SHOTS"))
        QFile::copy(plik, qEnvironmentVariable("VASK_SHOTS") + QStringLiteral("/frmm.pdf"));
    for (const char *s : {"Lp.", "Nazwa", "Jedn.", "Cena jedn.", "Zakup", "Sprzedaż", "Ilość", "Wartość", "Marża",
                          "Kawa ziarnista", "Olej napędowy", "Ogółem:", "Strona: 1", "Data wystawienia"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// Adds a settings store on the test database and a fixed clock, which the window takes its stored
// boxes and default dates from.
class RapMMOknoTest : public RapMMTest
{
protected:
    void SetUp() override
    {
        RapMMTest::SetUp();
        if (HasFatalFailure())
            return;
        user = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // The default path is set before a window is created, since the window reads and writes
        // its values through this object.
        user->SetDefaultPath(QStringLiteral("\\USERS\\RAPMM"), false);
    }

    // The windows get a plain pointer to this object, so it has to outlive them. As a fixture
    // member it does.
    std::unique_ptr<TRegAccess> user;
    test::ManualClock zegar{QDateTime(QDate(2024, 5, 20), QTime(9, 30))};
};

TEST_F(RapMMOknoTest, StoredBoxesAndTheirDefaults)
{
    {
        // With a null settings object nothing is loaded, and the boxes keep the state they were
        // designed with.
        TfRapMM bez(db(), nullptr, zegar);
        for (QCheckBox *c : {bez.cbMMPlus(), bez.cbMMMinus(), bez.cbGrupowanie(), bez.cbZbiorczo()})
            EXPECT_TRUE(c->isChecked()) << c->text().toStdString() << ": design state without user settings";
    }
    // The store is still empty here. Loading writes the missing AggregateData value, so the box
    // ends up cleared although its design state is checked.
    TfRapMM f(db(), user.get(), zegar);
    EXPECT_FALSE(f.cbZbiorczo()->isChecked()) << "default written on first load";
    EXPECT_TRUE(user->ValueExists(QStringLiteral("UserInterface\\RapMM"), QStringLiteral("AggregateData")));
    // The clock stands at 20 May, and the range starts with the first day of that month.
    EXPECT_EQ(f.dtOd()->dateTime(), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    EXPECT_EQ(f.dtDo()->dateTime().time().toString(QStringLiteral("hh:mm")).toStdString(), "23:59");
    EXPECT_EQ(f.cbLokalizacja()->currentData().toInt(), 0);
    // The entry for all locations and the two active ones.
    EXPECT_EQ(f.cbLokalizacja()->count(), 3);

    f.cbMMMinus()->setChecked(false);
    f.cbZbiorczo()->setChecked(true);
    int pokazane = 0;
    f.dmRapMM().podglad = [&](TVxlReport &) { return ++pokazane > 0; };
    // Showing the report also stores the boxes. The next window depends on this call having been
    // made.
    f.Wyswietl();
    EXPECT_EQ(pokazane, 1);
    // A second window on the same store shows that the values were really saved, not just kept in
    // the first window.
    TfRapMM znowu(db(), user.get(), zegar);
    EXPECT_FALSE(znowu.cbMMMinus()->isChecked());
    EXPECT_TRUE(znowu.cbZbiorczo()->isChecked());
    EXPECT_TRUE(znowu.cbMMPlus()->isChecked());

    // MM- was already loaded as cleared, so clearing MM+ leaves no section to print.
    znowu.cbMMPlus()->setChecked(false);
    // Both hooks share one counter, which must therefore stay at 1 after the second window's call.
    znowu.dmRapMM().podglad = [&](TVxlReport &) { return ++pokazane > 0; };
    znowu.Wyswietl();
    EXPECT_EQ(pokazane, 1) << "neither box: nothing shown";
    // The button has to be usable again even when the call ended without a report.
    EXPECT_TRUE(znowu.btnWyswietl()->isEnabled());

    if (qEnvironmentVariableIsSet("VASK_SHOTS")) {
        znowu.show();
        znowu.grab().save(qEnvironmentVariable("VASK_SHOTS") + QStringLiteral("/frapmm.png"));
    }
}

} // namespace
