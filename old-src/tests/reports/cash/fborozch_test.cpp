// The card-issue summary's dialog: the groups each criterion rebuilds, the
// saved options set as clicks, the record it hands on, and which save tells
// "Gotowe".

#include "reports/cash/ui/fborozch.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/scriptedprompt.h"
#include "print/vorbenk.h"
#include "printouts/borozch.h"
#include "statements/oknazestawien.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace vask::reports {
namespace {

// Walks the IDs from 0 up to the button count, so the group must number its buttons without gaps;
// button() returns null for an unknown ID. isHidden() is used because the dialog is not shown
// here, and isVisible() would be false for every button.
QStringList pozycje(const QButtonGroup *g)
{
    QStringList out;
    for (int i = 0; i < g->buttons().size(); ++i)
        if (!g->button(i)->isHidden())
            out << g->button(i)->text();
    return out;
}

// Supplies one customer with a vehicle and a driver, plus goods that the fuel list must leave out:
// an inactive one and one of another type. The settings object must exist before okno() is called,
// because the dialog gets a plain pointer to it.
class BoRozchDialogTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        ustawienia = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(ustawienia->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        test::addContractor(db(), {.ID = 3, .Nazwa = "Trans-Bud", .NIP = "1110002222"});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Olej napędowy", .IndTow = "ON", .TypPozTow = 1, .NazwaSkr = "ON"});
        test::addGoods(db(), {.ID = 4, .Aktywny = false, .Nazwa = "Benzyna stara", .IndTow = "B", .TypPozTow = 1});
        test::addGoods(db(), {.ID = 5, .Nazwa = "Płyn", .IndTow = "P", .TypPozTow = 2});
        test::addVehicle(db(), {.ID = 1, .KontrahID = 3, .NrRej = "KR 1001", .NrInw = "A1"});
        test::addDriver(db(), {.ID = 7, .KontrahID = 3, .NrEwid = "11", .Nazwisko = "Nowak", .Imie = "Jan"});
    }
    std::unique_ptr<TfBoRozch> okno()
    {
        auto w = std::make_unique<TfBoRozch>(db(), ustawienia.get(), ustawienia.get());
        // The unique_ptr owns the dialog. If closing also deleted it, it would be destroyed twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        return w;
    }

    QTemporaryDir dir;
    std::unique_ptr<TRegAccess> ustawienia;
    // Collects the texts and captions of the messages, so the tests can tell "Gotowe" from "Błąd"
    // without a person at the screen.
    test::ScriptedPrompt pytania;
    statements::test::OkresTestowy okres{QDate(2026, 3, 1), QTime(0, 0), QDate(2026, 3, 31), QDate(2026, 3, 31),
                                         QTime(23, 59)};
};

// One dialog goes through the criteria in turn, so every case but the first starts with the second
// inner item checked by the case before. The checks on button 0 therefore show that a change of
// criterion resets the inner choice.
TEST_F(BoRozchDialogTest, EachCriterionRebuildsItsGroups)
{
    const QString kier = QStringLiteral("wg kierowców"), poj = QStringLiteral("wg pojazdów");
    const QString chr = QStringLiteral("chronologicznie");
    const struct
    {
        int item;
        const char *so;   // the outer group's caption, "" when hidden
        QStringList si;
        const char *wybrany;   // the chosen object's label, "" when hidden
    } cases[] = {
        {0, "Uporządkowanie kontrahentów", {chr, kier, poj}, ""},
        {1, "Uporządkowanie działów", {chr, kier, poj}, ""},
        {2, "Uporządkowanie pojazdów", {chr, kier}, ""},
        {3, "Uporządkowanie kierowców", {chr, poj}, ""},
        {4, "", {chr, kier, poj}, "Wybrany kontrahent"},
        {5, "", {chr, kier, poj}, "Wybrany dział"},
        {6, "", {chr, kier}, "Wybrany pojazd"},
        {7, "", {chr, poj}, "Wybrany kierowca"},
    };
    auto w = okno();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        w->grKrytOut->button(c.item)->click();
        // An empty caption in the table means the group must be hidden: *c.so is then the
        // terminating zero.
        EXPECT_EQ(!w->rgSO->isHidden(), *c.so != 0);
        if (*c.so) {
            EXPECT_EQ(w->rgSO->title(), QString::fromUtf8(c.so));
            EXPECT_TRUE(w->grSO->button(0)->isChecked());
        }
        EXPECT_EQ(pozycje(w->grSI), c.si);
        EXPECT_TRUE(w->grSI->button(0)->isChecked());
        EXPECT_TRUE(w->rgSII->isHidden());
        EXPECT_EQ(!w->edWybrany->isHidden(), *c.wybrany != 0);
        if (*c.wybrany) {
            EXPECT_EQ(w->lWybrany->text(), QString::fromUtf8(c.wybrany));
        }
        // The second inner item opens its own ordering.
        w->grSI->button(1)->click();
        EXPECT_FALSE(w->rgSII->isHidden());
        // Item 1 is not the same thing in each case. Where the outer criterion is drivers, "wg
        // kierowców" is gone and "wg pojazdów" moves up, so the expected title follows the caption
        // and not the index.
        EXPECT_EQ(w->rgSII->title(), c.si[1] == kier ? QStringLiteral("Uporządkowanie kierowców")
                                                      : QStringLiteral("Uporządkowanie pojazdów"));
    }
}

TEST_F(BoRozchDialogTest, SavedOptionsAreSetAsClicksAndGiveTheRecord)
{
    // All by drivers by name; an inner index past its items falls to the last
    // ("wg pojazdów"), by inventory number; the driver and customer stored.
    TBORozchOpcje o{3, 1, 5, 1, 3, 7, 0, 0, 1};
    // Written before the dialog is created, so the values checked below come from the stored
    // string and not from a click.
    ustawienia->WriteString(QStringLiteral("Ustawienia"), QStringLiteral("BORozch"), ZapiszOpcjeBORozch(o));
    ustawienia->WriteBool(QStringLiteral("BO"), QStringLiteral("NrZleceniaTrasy"), true);
    auto w = okno();
    EXPECT_EQ(w->deDataOd->date(), QDate(2026, 3, 1));
    printouts::TPSBORozch p;
    w->UstawParametry(p);
    // KrytOut 3 gives Kryt 4, and SO 1 gives SortOut 8. SI 5 falls to the vehicles, SortIn 3,
    // where SII 1 gives SortInIn 2.
    EXPECT_EQ(p.Kryt, 4);
    EXPECT_EQ(p.SortOut, 8);
    EXPECT_EQ(p.SortIn, 3);
    EXPECT_EQ(p.SortInIn, 2);
    EXPECT_TRUE(p.AllDoc);
    EXPECT_TRUE(p.DrukZlecenie);
    EXPECT_EQ(p.PaliwoID, 0);
    EXPECT_EQ(p.OdData, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    // The string stores just the IDs 7 and 3; the names have to be looked up in the database.
    EXPECT_EQ(w->sKierowca, QStringLiteral("Nowak Jan"));
    EXPECT_EQ(w->sKontrahent, QStringLiteral("Trans-Bud"));

    // The one driver shows the stored name and hands on its ID.
    w->grKrytOut->button(7)->click();
    EXPECT_EQ(w->edWybrany->text(), QStringLiteral("Nowak Jan"));
    w->UstawParametry(p);
    EXPECT_EQ(p.Kryt, 8);
    // The ID restored from the settings is used without picking the driver again, and the outer
    // order drops to 0 because a single object has nothing to order.
    EXPECT_EQ(p.KrytData, 7);
    EXPECT_EQ(p.SortOut, 0);

    // Only the active fuels are offered, after "Wszystkie".
    QStringList paliwa;
    for (int i = 0; i < w->ComboPaliwa->count(); ++i)
        paliwa << w->ComboPaliwa->itemText(i);
    EXPECT_EQ(paliwa, (QStringList{QStringLiteral("Wszystkie"), QStringLiteral("Olej napędowy")}));
    // Index 0 stands for every fuel and gives PaliwoID 0. Index 1 must give the goods ID 2, not
    // its place in the list.
    w->ComboPaliwa->setCurrentIndex(1);
    w->UstawParametry(p);
    EXPECT_EQ(p.PaliwoID, 2);
    const QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    // The picture is taken only when the variable names a folder, so an ordinary run leaves the
    // dialog unshown.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        w->show();
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(folder + QStringLiteral("/fborozch.png")));
    }

    // A hidden group is saved as -1; the string reads back as shown.
    w->ZapiszUstawienia();
    const TBORozchOpcje zapisane = CzytajOpcjeBORozch(
        ustawienia->ReadString(QStringLiteral("Ustawienia"), QStringLiteral("BORozch"), QString()));
    // With one driver chosen the outer group is hidden, and the inner choice is back at item 0,
    // which hides its ordering too: hence the two -1 values. The stored customer 3 stays although
    // this criterion does not use it.
    EXPECT_EQ(zapisane, (TBORozchOpcje{7, -1, 0, -1, 3, 7, 0, 0, 1}));
}

// "00X3" is not a hex number and the rest is too short, so each field reads as 0. That selects the
// first item of each group, which the record gives as 1, and leaves AllDoc off.
TEST_F(BoRozchDialogTest, ADamagedStringLeavesTheFirstItems)
{
    ustawienia->WriteString(QStringLiteral("Ustawienia"), QStringLiteral("BORozch"), QStringLiteral("00X3zz"));
    auto w = okno();
    printouts::TPSBORozch p;
    w->UstawParametry(p);
    EXPECT_EQ(p.Kryt, 1);
    EXPECT_EQ(p.SortOut, 1);
    EXPECT_EQ(p.SortIn, 1);
    EXPECT_FALSE(p.AllDoc);
    EXPECT_FALSE(p.DrukZlecenie);
}

TEST_F(BoRozchDialogTest, OnlyAWrittenWorkbookIsDone)
{
    auto w = okno();
    QString odpowiedz;
    QStringList pytaneNazwy;
    // Stands in for the file dialog. It captures odpowiedz by reference, so each later assignment
    // changes the next answer, and the empty string at the start acts as a cancelled dialog.
    w->ZapiszJako = [&](const QString &, const QString &, const QString &nazwa, const QString &filtr) {
        pytaneNazwy << nazwa + QLatin1Char(' ') + filtr;
        return odpowiedz;
    };
    w->ExcelExecute();
    w->CSVExecute();
    // Cancelling must stay silent, with neither "Gotowe" nor an error.
    EXPECT_TRUE(pytania.texts.isEmpty());
    EXPECT_EQ(pytaneNazwy, (QStringList{QStringLiteral("Zestawienie *.xlsx"), QStringLiteral("BoRozch *.csv")}));

    // The folder "brak" does not exist, so the write fails and the message must be an error.
    odpowiedz = dir.filePath(QStringLiteral("brak/z.xlsx"));
    w->ExcelExecute();
    ASSERT_EQ(pytania.texts.size(), 1);
    EXPECT_EQ(pytania.captions[0], QStringLiteral("Błąd"));

    // A name typed without an extension must end up as z.xlsx, and only then is "Gotowe" expected.
    odpowiedz = dir.filePath(QStringLiteral("z"));
    w->ExcelExecute();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("z.xlsx"))));
    ASSERT_EQ(pytania.texts.size(), 2);
    EXPECT_EQ(pytania.texts[1], QStringLiteral("Gotowe"));
    EXPECT_EQ(pytania.captions[1], QStringLiteral("Informacja"));
}

TEST_F(BoRozchDialogTest, TheCsvIsWrittenThroughItsTemplateAndThenDone)
{
    // The CSV goes through the print system, unlike the workbook, so the print manager, the
    // printout's environment and the registered template must be ready before CSVExecute.
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    printouts::UstawSrodowiskoBORozch(db(), nullptr);
    RejestrujBORozchCSV();
    auto w = okno();
    const QString plik = dir.filePath(QStringLiteral("BoRozch"));
    w->ZapiszJako = [&](const QString &, const QString &, const QString &, const QString &) { return plik; };
    w->CSVExecute();
    // The globals are released before the checks. The fixture's TearDown does not do it, and the
    // next test must not find this test's database in them.
    printouts::UstawSrodowiskoBORozch(QSqlDatabase(), nullptr);
    DonePrintManager();
    // No issues were added to the database, so a CSV without data rows still counts as done. The
    // extension is appended here as well.
    EXPECT_TRUE(QFile::exists(plik + QStringLiteral(".csv")));
    EXPECT_EQ(pytania.texts, QStringList{QStringLiteral("Gotowe")});
    EXPECT_EQ(pytania.captions, QStringList{QStringLiteral("Informacja")});
}

} // namespace
} // namespace vask::reports
