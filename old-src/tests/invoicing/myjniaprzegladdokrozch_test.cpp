/*
 * Drives the carwash document window against a test database, with a clock moved by hand and
 * substitutes for the period chooser and the save dialog, so nothing waits for real time or for a
 * user. A test opens the window through the fixture, changes its fields and, where the refresh is
 * delayed, advances the clock and calls TimerTick itself before reading the rows. The two seeded
 * documents, 100,00 with a 5,00 voucher and 15,00 with a 3,00 one, give the totals of 115,00 and
 * 8,00.
 */
#include "invoicing/ui/myjniaprzegladdokrozch.h"

#include "browserfixture.h"
#include "seams/reports/okresraportu.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testvalues.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>

namespace vask::invoicing {
namespace {

class MyjniaWindowTest : public test::BrowserTest
{
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterMyjniaWydruki();
        // Installing a chooser hands back the previous one. It is kept for TearDown, since the
        // global pointer must not outlive this fixture's okres.
        oldOkres = reports::SetWyborOkresu(&okres);
        using vask::test::DT;
        vask::test::addSaleTransactionHeader(db(), {.NaglTrID = 100, .Data = DT("2024-03-05 12:00"), .KontrahID = 1,
                                                    .NrRej = "KR 1", .WydBonNr = "B1", .WydBonKwota = Currency::fromInt(5)});
        vask::test::addSaleTransactionHeader(db(), {.NaglTrID = 300, .Data = DT("2024-03-31 18:00"), .KontrahID = 1,
                                                    .NrRej = "GD 9", .WydBonNr = "B7", .WydBonKwota = Currency::fromInt(3)});
        // DotyczyTypDok is left unset, so this invoice does not count as made from receipts; the
        // check of cbTylkoFV relies on that.
        vask::test::addSalesHeader(db(), {.ID = 10, .TypDok = 1, .NrDok = "FV/10", .Data = DT("2024-03-05 12:00"),
                                          .KontrahNazwa = "Kowalski", .NIP = "5260250274", .RazemWartosc = 10000,
                                          .NumerRej = "KR 1"});
        vask::test::addTransactionLine(db(), {.ID = 1000, .Numer = 10, .Data = DT("2024-03-05 12:00"), .TypDok = 1,
                                              .HalaNr = "1"});
        vask::test::addTransactionLine(db(), {.ID = 3000, .Numer = 56, .Data = DT("2024-03-31 18:00"), .TypDok = 12,
                                              .HalaNr = "2"});
        vask::test::addSalesPosition(db(), {.ID = 1, .PozTransakcID = 1000, .NaglDokRozchID = 10, .PozTowNazwa = "Mycie",
                                            .Kwota = 10000, .NaglTrID = 100});
        // A carwash receipt's position on no document.
        exec(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, poztransakcid, nagltrid, poztownazwa, kwota) "
                            "values (30, null, 3000, 300, 'Piana', 1500)"));
    }
    void TearDown() override
    {
        // The window works with db() and clock, so it is destroyed before the base fixture is torn
        // down.
        okno.reset();
        reports::SetWyborOkresu(oldOkres);
        BrowserTest::TearDown();
    }
    TMyjniaPrzegladDokRozch &otworz()
    {
        okno = std::make_unique<TMyjniaPrzegladDokRozch>(nullptr, db(), &clock);
        // okno owns the window. With delete on close left on, closing it would free the object and
        // the unique_ptr would free it again.
        okno->setAttribute(Qt::WA_DeleteOnClose, false);
        // Answers in place of the save dialog and logs the caption and the suggested name. plikCSV
        // is read at call time, so a test can set it after opening the window; until then it is
        // null, which means cancelled.
        okno->ZapiszJako = [this](const QString &caption, const QString &folder, const QString &name, const QString &) {
            zapisy << caption + QLatin1Char('|') + name;
            Q_UNUSED(folder);
            return plikCSV;
        };
        okno->show();
        return *okno;
    }
    // Changes only the dates. The time fields keep 00:00 and 23:59:59.999, so the receipt of the
    // 31st at 18:00 is included. 600 ms is longer than the 500 ms wait, so one tick is enough to
    // refresh.
    void marzec(TMyjniaPrzegladDokRozch &w)
    {
        w.dtpOd->setDate(QDate(2024, 3, 1));
        w.dtpDo->setDate(QDate(2024, 3, 31));
        clock.advanceMs(600);
        w.TimerTick();
    }

    // Declared before okres and okno, which take its address, and therefore destroyed after them.
    vask::test::ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    reports::TDomyslnyOkres okres{&clock};
    reports::IWyborOkresu *oldOkres = nullptr;
    std::unique_ptr<TMyjniaPrzegladDokRozch> okno;
    test::QueuePrompt prompt;
    QStringList zapisy;
    QString plikCSV;
};

TEST_F(MyjniaWindowTest, DefaultPeriodRefreshOnShowAndAfterTheWait)
{
    TMyjniaPrzegladDokRozch &w = otworz();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Myjnia - przegląd dokumentów rozchodu"));
    // Both dates come from the clock, but its time of 14:07:09 is ignored: the period spans the
    // whole day, which holds only FV/10.
    EXPECT_EQ(w.dtpOd->date(), QDate(2024, 3, 5));
    EXPECT_EQ(w.dtpDo->date(), QDate(2024, 3, 5));
    EXPECT_EQ(w.tpOd->time(), QTime(0, 0));
    EXPECT_EQ(w.tpDo->time(), QTime(23, 59, 59, 999));
    EXPECT_EQ(w.LiczbaOdswiezen(), 1);
    ASSERT_EQ(w.Wiersze().size(), 1);
    EXPECT_EQ(w.TekstKomorki(0, 0), QStringLiteral("2024-03-05   12:00"));
    EXPECT_EQ(w.TekstKomorki(0, 3), QStringLiteral("FV"));
    EXPECT_EQ(w.TekstKomorki(0, 8), QStringLiteral("100,00"));
    EXPECT_EQ(w.lIloscDok->text(), QStringLiteral("Ilość dok: 1"));

    // Each change restarts the 500 ms wait.
    w.dtpDo->setDate(QDate(2024, 3, 31));
    // The first tick comes 400 ms after the date change. The text then restarts the wait, so the
    // tick at 800 ms is again only 400 ms late, and the one at 901 ms, 501 ms after the text,
    // refreshes once for both changes.
    clock.advanceMs(400);
    w.TimerTick();
    w.eKontrahent->setText(QStringLiteral("kow"));
    clock.advanceMs(400);
    w.TimerTick();
    EXPECT_EQ(w.LiczbaOdswiezen(), 1);
    EXPECT_TRUE(w.CzekaNaOdswiezenie());
    clock.advanceMs(101);
    w.TimerTick();
    EXPECT_EQ(w.LiczbaOdswiezen(), 2);
    EXPECT_FALSE(w.CzekaNaOdswiezenie());
    // With no change pending, a further tick must not query again.
    w.TimerTick();
    EXPECT_EQ(w.LiczbaOdswiezen(), 2);
    EXPECT_EQ(w.Wiersze().size(), 1);

    // A quote in a filter lists the matches and breaks nothing.
    w.eKontrahent->setText(QStringLiteral("'"));
    clock.advanceMs(600);
    w.TimerTick();
    EXPECT_TRUE(w.Wiersze().isEmpty());
    EXPECT_TRUE(prompt.texts.isEmpty());

    // The radio group and the box refresh at once.
    w.eKontrahent->clear();
    clock.advanceMs(600);
    w.TimerTick();
    EXPECT_EQ(w.Wiersze().size(), 2);
    EXPECT_FALSE(w.cbTylkoFV->isEnabled());
    // Counts are compared with n and the clock stands still from here on, so each further refresh
    // must come straight from the click.
    const int n = w.LiczbaOdswiezen();
    w.rbTylkoZBonami->setChecked(true);
    EXPECT_TRUE(w.cbTylkoFV->isEnabled());
    EXPECT_EQ(w.LiczbaOdswiezen(), n + 1);
    EXPECT_EQ(w.Wiersze().size(), 2);
    EXPECT_EQ(w.lKwota->text(), QStringLiteral("Kwota  115,00"));
    EXPECT_EQ(w.lKwotaBonow->text(), QStringLiteral("Kwota bonów  8,00"));
    w.cbTylkoFV->setChecked(true);
    EXPECT_EQ(w.LiczbaOdswiezen(), n + 2);
    // The only invoice was not made from receipts, so the narrower filter leaves nothing.
    EXPECT_TRUE(w.Wiersze().isEmpty());
}

TEST_F(MyjniaWindowTest, PrintPreviewAndCsv)
{
    TMyjniaPrzegladDokRozch &w = otworz();
    marzec(w);
    ASSERT_EQ(w.Wiersze().size(), 2);

    w.DrukujExecute();
    ASSERT_EQ(factory.printed.size(), 1u);
    EXPECT_EQ(factory.printed[0].title, QStringLiteral("RapSprzMyjnia"));
    EXPECT_EQ(factory.printed[0].printer, QStringLiteral("RAPORT"));
    // The 31st is the period's end; vouchers are totalled in both modes.
    EXPECT_TRUE(factory.printed[0].text.contains(QLatin1String("do: 2024.03.31 23:59"))) << factory.printed[0].text.toStdString();
    // This text can come only from the voucher total, 5,00 + 3,00; no other amount in the data
    // contains it.
    EXPECT_TRUE(factory.printed[0].text.contains(QLatin1String("8,00"))) << factory.printed[0].text.toStdString();

    w.DrukujNaEkranExecute();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].title, QStringLiteral("Podgląd wydruku"));
    EXPECT_TRUE(previews[0].text.contains(QLatin1String("115,00")));
    // The preview keeps the document total but, unlike the printout above, carries no voucher
    // total.
    EXPECT_FALSE(previews[0].text.contains(QLatin1String("8,00")));

    // CSV: cancelled writes nothing; otherwise the file of template 196.
    w.ZapiszCSVExecute();
    // The dialog was asked once and gave back no path, as plikCSV is still unset.
    EXPECT_EQ(zapisy, QStringList{QStringLiteral("Zapisz do...|MyjniaDokumentyRozchodu")});
    plikCSV = dir.filePath(QStringLiteral("myjnia.csv"));
    w.ZapiszCSVExecute();
    QFile f(plikCSV);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 is enough here because the texts looked for are plain ASCII.
    const QString csv = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(csv.startsWith(QLatin1String("Data;Hala;St;Typ;Numer"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("FV/10"))) << csv.toStdString();
    EXPECT_EQ(zapisy.size(), 2);
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MyjniaWindowTest, AutodataTakesTheChosenPeriod)
{
    TMyjniaPrzegladDokRozch &w = otworz();
    // Plays a user who picks a period: it fills all four references, returns true for accepted and
    // records whether the window wanted the question asked.
    struct Wybor : reports::IWyborOkresu
    {
        bool WybierzOkresDatyCzasy(QDate &dOd, QTime &cOd, QDate &dDo, QTime &cDo, bool ask) override
        {
            asked = ask;
            dOd = QDate(2024, 3, 30);
            cOd = QTime(8, 0);
            dDo = QDate(2024, 3, 31);
            cDo = QTime(20, 0);
            return true;
        }
        bool asked = false;
    } wybor;
    reports::SetWyborOkresu(&wybor);
    w.AutodataExecute();
    EXPECT_TRUE(wybor.asked);
    EXPECT_EQ(w.Filtr().Od, QDateTime(QDate(2024, 3, 30), QTime(8, 0)));
    EXPECT_EQ(w.Filtr().Do, QDateTime(QDate(2024, 3, 31), QTime(20, 0)));
    // Only the receipt of the 31st at 18:00 lies within the chosen period. The clock was not
    // moved, so the list was refreshed at once and no wait is left pending.
    ASSERT_EQ(w.Wiersze().size(), 1);
    EXPECT_EQ(w.Wiersze()[0].NrDok, QStringLiteral("56"));
    EXPECT_FALSE(w.CzekaNaOdswiezenie());
    // wybor is local to this test while the window lives until TearDown, so the global pointer is
    // moved off it before it goes out of scope.
    reports::SetWyborOkresu(&okres);
}

} // namespace
} // namespace vask::invoicing
