// The fuellings report (template 219): the period's end included, each
// filter alone, the fuel filter's caption, hand-entered fuellings, the empty
// report; the dialog's lists and the hose reset on a dispenser change.

#include "reports/cash/raptankowania.h"
#include "reports/cash/ui/ftankowania.h"
#include "reports/stock/bilmagdok.h"

#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QComboBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// Dispenser 1 (shown as 2) with hoses 1 and 2, dispenser 2 (shown as 1) with
// hose 1. March: diesel at 2/1, petrol by hand at 1/1, petrol at 2/2 ending
// on the last second of March; diesel on the 1st of April.
class RapTankowaniaTest : public test::StationDatabaseTest
{
protected:
    // The base set-up comes first because it provides the database that db() and exec() work on.
    // The report then needs the print manager, its template registered and the shared environment
    // filled before wydruk() can run. The ids are crossed on purpose: dispenser id 1 prints as 2
    // and id 2 as 1, so a mix-up of id and shown number changes the expected rows.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base method returns from that method alone, so its failure has to
        // be asked for here before the database is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterRapTankowania();
        // The environment outlives the fixture. It gets this test's connection and a pointer to
        // the member zegar, hence the reset in TearDown().
        BilMagDokEnv().db = db();
        BilMagDokEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                               [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Olej napędowy"), .TypPozTow = 1, .NazwaSkr = QStringLiteral("ON")});
        test::addGoods(db(), {.ID = 12, .Nazwa = QStringLiteral("Benzyna 95"), .TypPozTow = 1, .NazwaSkr = QStringLiteral("PB95")});
        test::addGoods(db(), {.ID = 13, .Nazwa = QStringLiteral("Kawa"), .TypPozTow = 2});
        // Fuellings 3 and 4 lie one second apart on either side of the period's end: 23:59:59 on
        // 31 March is counted, midnight of 1 April is not. The 99 litres of the latter would be
        // plain to see in any total.
        exec("insert into dispdesc (id, userdispid) values (1, 2), (2, 1);"
             "insert into polzbdisp (id, iddisp, idwaz) values (1, 1, 2), (2, 1, 1), (3, 2, 1);"
             "insert into tankarch (id, datakoniec, iddystr, nrdystr, wazid, paliwoid, ilosc, reczne) values"
             " (1, '2024-03-05 10:00:00', 1, 2, 1, 10, 40.5, 0),"
             " (2, '2024-03-05 11:00:00', 2, 1, 1, 12, 20, 1),"
             " (3, '2024-03-31 23:59:59', 1, 2, 2, 12, 10.25, 0),"
             " (4, '2024-04-01 00:00:00', 1, 2, 1, 10, 99, 0)");
    }
    void TearDown() override
    {
        // Cleared while the clock and the database still exist, so that no later test finds
        // pointers or callbacks of a finished one.
        BilMagDokEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // Takes the record by value and overwrites its dates, so a case sets the filters and may leave
    // the period empty. The path stays in plik, from which the PDF test converts the same
    // printout.
    QString wydruk(TPSRapTankowania p)
    {
        p.DataOd = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        p.DataDo = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59));
        plik = katalog.filePath(QStringLiteral("tankowania.PRT"));
        return test::WypelnijRaport(kRapTankowania, &p, plik);
    }

    // Reduces a printout to its data rows and total by counting dashed rules: after the first rule
    // come the rows, after the second only a line starting with "Razem" is kept. Headings and
    // footer drop out, and runs of blanks shrink to one, so column widths don't matter to the
    // comparison.
    static QStringList linie(const QString &t)
    {
        QStringList out;
        int kreski = 0;
        for (QString l : t.split(QLatin1Char('\n'))) {
            if (l.startsWith(QStringLiteral("-----"))) {
                ++kreski;
                continue;
            }
            if ((kreski == 1 || (kreski == 2 && l.startsWith(QStringLiteral("Razem")))) && !l.trimmed().isEmpty())
                out << l.replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
        }
        return out;
    }

    QTemporaryDir katalog;
    QString plik;
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 3), QTime(9, 15))};
};

TEST_F(RapTankowaniaTest, FuellingsByFilter)
{
    // The records are filled by position: two dates, then dispenser id, hose number and fuel id,
    // with 0 for no filter. Dispenser id 1 keeps the rows printed as dispenser 2, 40.50 + 10.25 =
    // 50.75. Dispenser 2 has no hose 2, so "none" matches nothing and still prints a zero row and
    // a zero total.
    const struct
    {
        const char *nazwa;
        TPSRapTankowania p;
        const char *filtr;
        const char *linie;
    } cases[] = {
        {"all", {}, "Filtr: WSZYSTKIE PALIWA",
         "1 2024.03.05 10:00:00 2 1 Olej napędowy 40,50\n"
         "2 2024.03.05 11:00:00 1 1 Benzyna 95 20,00 R\n"
         // Ending on the period's last second.
         "3 2024.03.31 23:59:59 2 2 Benzyna 95 10,25\n"
         "Razem: 70,75"},
        {"dispenser", {{}, {}, 1, 0, 0}, "Filtr: WSZYSTKIE PALIWA",
         "1 2024.03.05 10:00:00 2 1 Olej napędowy 40,50\n"
         "2 2024.03.31 23:59:59 2 2 Benzyna 95 10,25\n"
         "Razem: 50,75"},
        // The hose alone filters by its number at every dispenser.
        {"hose", {{}, {}, 0, 1, 0}, "Filtr: WSZYSTKIE PALIWA",
         "1 2024.03.05 10:00:00 2 1 Olej napędowy 40,50\n"
         "2 2024.03.05 11:00:00 1 1 Benzyna 95 20,00 R\n"
         "Razem: 60,50"},
        {"fuel", {{}, {}, 0, 0, 12}, "Filtr: Benzyna 95",
         "1 2024.03.05 11:00:00 1 1 Benzyna 95 20,00 R\n"
         "2 2024.03.31 23:59:59 2 2 Benzyna 95 10,25\n"
         "Razem: 30,25"},
        {"none", {{}, {}, 2, 2, 0}, "Filtr: WSZYSTKIE PALIWA", "0,00\nRazem: 0,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        const QString t = wydruk(c.p);
        EXPECT_EQ(linie(t).join('\n').toStdString(), c.linie) << t.toStdString();
        // The line break after the caption makes sure that nothing follows the fuel's name.
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.filtr) + QLatin1Char('\n'))) << t.toStdString();
    }
}

TEST_F(RapTankowaniaTest, AsPdfEveryColumnWhole)
{
    // This call has to precede the conversion below, since it writes the file named by plik.
    const QString t = wydruk({});
    test::PorownajZWzorcem(t, "219_raptankowania");
    const QString pdf = katalog.filePath(QStringLiteral("tankowania.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/219_raptankowania.pdf"));
    // Line breaks and padding of the extracted text become single blanks, so a table row can be
    // sought as one string.
    const QString p = test::TekstPdf(pdf).replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
    for (const char *s : {"RAPORT TANKOWAŃ", "od 01.03.2024 00:00 do 31.03.2024 23:59",
                          "Lp Koniec tankowania Dystr Wąż Paliwo Ilość [l] R",
                          "2 2024.03.05 11:00:00 1 1 Benzyna 95 20,00 R", "Stacja Pod Lipą", "Sporządził: Anna Żak"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(s))) << s << "\n" << p.toStdString();
}

TEST_F(RapTankowaniaTest, DialogListsAndHoseReset)
{
    TfTankowania d(nullptr, db());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Raport tankowań"));
    auto teksty = [](const QComboBox *b) {
        QStringList out;
        for (int i = 0; i < b->count(); ++i)
            out << b->itemText(i);
        return out;
    };
    // The list is ordered by the shown number, not by id: index 1 is dispenser id 2 and index 2 is
    // dispenser id 1.
    EXPECT_EQ(teksty(d.lcDystrybutor), (QStringList{"wszystkie", "1", "2"}));
    EXPECT_EQ(teksty(d.lcWaz), QStringList{"wszystkie"});
    // The coffee, goods type 2, is not offered as a fuel.
    EXPECT_EQ(teksty(d.lcPaliwo), (QStringList{"WSZYSTKIE PALIWA", "ON   Olej napędowy", "PB95   Benzyna 95"}));
    d.lcDystrybutor->setCurrentIndex(2);
    EXPECT_EQ(teksty(d.lcWaz), (QStringList{"wszystkie", "1", "2"}));
    d.lcWaz->setCurrentIndex(2);
    d.lcPaliwo->setCurrentIndex(2);
    void *rec = nullptr;
    quint16 id = 0;
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_EQ(id, kRapTankowania);
    // The record belongs to the dialog. The checks after the second GetPrnSource() read through
    // this same pointer and expect the new values there.
    const auto *p = static_cast<const TPSRapTankowania *>(rec);
    EXPECT_EQ(p->DispenserID, 1);
    EXPECT_EQ(p->WazID, 2);
    EXPECT_EQ(p->PaliwoID, 12);
    EXPECT_EQ(p->DataDo, d.DataDo());
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d.grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/raptankowania_dialog.png"));
    // Dispenser id 2 has a single hose, so the hose 2 chosen before no longer exists. The rebuilt
    // list falls back to "wszystkie", which reaches the record as WazID 0.
    d.lcDystrybutor->setCurrentIndex(1);
    EXPECT_EQ(teksty(d.lcWaz), (QStringList{"wszystkie", "1"}));
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_EQ(p->DispenserID, 2);
    EXPECT_EQ(p->WazID, 0);
}

} // namespace
