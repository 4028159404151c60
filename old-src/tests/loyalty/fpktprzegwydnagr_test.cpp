// The review of award issues with their coupons.

#include "loyalty/fpktprzegwydnagr.h"

#include "awardwindowstest.h"
#include "core/ui/moduleregistration.h"
#include "loyalty/vxlpkt2dok.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "support/recordedopeners.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::loyalty {
// Declared by hand at this spot because it has to be in vask::loyalty and outside the unnamed
// namespace; inside that one it would name a different function and fail to link.
ModuleRegistration AwardsWindowsModule();
}

using namespace vask;
using namespace vask::loyalty;

namespace {

// Three issues in May (two with coupons, 20 zł of which 12 left and 10 zł
// used up) and one in March, outside the period.
class ReviewTest : public test::PointsTest
{
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        if (HasFatalFailure())
            return;
        // An issue and its coupon are tied only by the coupon code standing in odbiorcadok. WN/3
        // and WN/0 hold a person's name there and so have no coupon.
        exec(QStringLiteral(
            "insert into kuponyrabatowe (kod, datadodania, kwota, dowykorzystania) values"
            " ('99912345000001', '2026-05-02', 20, 12), ('99912345000002', '2026-05-03', 10, 0);"
            "insert into vxlpktwydanie (vxlpktwydanieid, nrdok, standokwyd, datawyd, kontrahid, nrkarty, uzytkownikid,"
            " nagrodaid, nazwanagrody, odbiorcadok, ilosc, punkty) values"
            " (1, 'WN/1', 0, '2026-05-02 10:00', 0, 'K1', 8, 13, 'Kupon', '99912345000001', 20, 10),"
            " (2, 'WN/2', 0, '2026-05-03 11:00', 0, 'K1', 8, 13, 'Kupon', '99912345000002', 10, 10),"
            " (3, 'WN/3', 0, '2026-05-04 09:00', 0, 'K2', 8, 10, 'Kubek', 'Jan', 2, 50),"
            " (4, 'WN/0', 0, '2026-03-01 09:00', 0, 'K2', 8, 10, 'Kubek', 'Jan', 1, 50)"));
    }
    // Installs itself as the global prompt while the fixture lives, so a message from a window is
    // recorded and answered instead of waiting for a user.
    test::QueuedPrompt prompt;
};

TEST_F(ReviewTest, TheModuleRegistersTheReview)
{
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    AwardsWindowsModule().install(s);
    EXPECT_TRUE(openers.Has(QStringLiteral("acPrzegladWydanNagrod")));
}

TEST_F(ReviewTest, ThePeriodsIssuesShowTheirCouponsAndTheTotals)
{
    TFPktPrzegWydNagr w(db(), nullptr, nullptr, &clock);
    ASSERT_EQ(w.grid->rowCount(), 3);
    struct Row
    {
        const char *status;
        const char *kwota;
        const char *nr;
    };
    // The newest issue comes first. A coupon with nothing left reads as used, one with 12 of 20
    // left is still active, and the amount column shows the full value and not the rest.
    const Row rows[] = {{"", "", "WN/3"}, {"Użyty", "10,00", "WN/2"}, {"Aktywny", "20,00", "WN/1"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.grid->item(i, 0)->text(), QString::fromUtf8(rows[i].status));
        EXPECT_EQ(w.grid->item(i, 1)->text(), QString::fromLatin1(rows[i].kwota));
        EXPECT_EQ(w.grid->item(i, 3)->text(), QString::fromLatin1(rows[i].nr));
    }
    // Issued is 20 + 10 = 30. Used is what has gone from each coupon: (20 - 12) + (10 - 0) = 18.
    EXPECT_EQ(w.lBony->text(), QStringLiteral("Bony wydane: 30,00   Użyte: 18,00"));
    EXPECT_EQ(w.gridPoz->item(0, 0)->text(), QStringLiteral("Kubek"));
    // The position total is quantity times points: 2 mugs at 50 make 100.
    EXPECT_EQ(w.gridPoz->item(0, 3)->text(), QStringLiteral("100"));
    EXPECT_TRUE(test::zdjecie(w, "przeglad_wydan.png"));
    // The range covers March 1 alone, which leaves WN/0. It has no coupon, so both totals must
    // fall back to zero and not keep the May sums.
    w.SetOkres(QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 1), QTime(23, 59)));
    ASSERT_EQ(w.grid->rowCount(), 1);
    EXPECT_EQ(w.lBony->text(), QStringLiteral("Bony wydane: 0,00   Użyte: 0,00"));
}

TEST_F(ReviewTest, PrintingOnTheScreenShowsTheRecordsPrintout)
{
    QTemporaryDir dir;
    SetPTPath(dir.path());
    SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
    RejestrujWydrukWydaniaNagrody();
    TTemplateFactory factory;
    TTemplatePrinter printer{&factory};
    QString tytul, tekst;
    // The replaced preview reads the file while it is being shown and opens no window. Latin-1 is
    // enough for decoding, since the text looked for is plain ASCII.
    TTxtPrnPreviewShower stary = SetTxtPrnPreviewShower(
        [&](const QString &t, const QString &plik, const TTxtPrnOptions &, const QString &) {
            tytul = t;
            QFile f(plik);
            if (f.open(QIODevice::ReadOnly))
                tekst = QString::fromLatin1(f.readAll());
        });
    TFPktPrzegWydNagr w(db(), nullptr, &printer, &clock);
    // No row is chosen beforehand, so the first one, WN/3, is what gets printed.
    w.bDrukujEkran->click();
    // The lambda refers to locals of this test, so the former preview has to be put back before
    // they go out of scope.
    SetTxtPrnPreviewShower(stary);
    EXPECT_EQ(tytul, QStringLiteral("Dok. wydania nagrody."));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Wydanie nagrody Nr WN/3"))) << tekst.toStdString();
}

} // namespace
