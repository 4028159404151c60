// The payment-form changes report: a change's heading with its document,
// the old form "z" and the new "na", no term for 0, other tables and other
// periods left out; the dialog's period from the chooser.

#include "reports/cash/zmianafpl.h"
#include "reports/cash/ui/frapzmianafpl.h"

#include "core/ui/vxlquery.h"
#include "podgladraportu.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

using ZmianaFPLTest = test::StationDatabaseTest;

} // namespace

TEST_F(ZmianaFPLTest, ChangeHeadedByItsDocumentWithOldAndNewForm)
{
    // Rows 1 and 2 share the document and the moment of change and form one pair: formaplversion 0
    // holds the form before the change and 1 the form after it. Row 3 lies inside the period but
    // has tabledok 18 instead of 115, and row 4 falls one second after midnight of the next day,
    // so both must drop out.
    exec("insert into fploperacje (id, tabledok, dokid, doktype, doknumer, formaplnazwa, formapltermin, formaplkwota,"
         " formaplversion, data, datadok, uzytkowniknazwa) values"
         " (1, 115, 7, 1, 'FV/7/2026', 'Przelew', 14, 123.4, 1, '2026-03-01 10:00', '2026-02-27 09:00', 'Anna Żak'),"
         " (2, 115, 7, 1, 'FV/7/2026', 'Gotówka', 0, 123.4, 0, '2026-03-01 10:00', '2026-02-27 09:00', 'Anna Żak'),"
         " (3, 18, 8, 1, 'FV/8/2026', 'Karta', 0, 5, 0, '2026-03-01 11:00', '2026-02-27 09:00', 'Anna Żak'),"
         " (4, 115, 9, 31, 'PAR/9', 'Karta', 0, 5, 0, '2026-03-02 00:00:01', '2026-03-01 09:00', 'Anna Żak')");
    test::PodgladRaportow podglad;
    TRapZmianaFPL dm(db());
    // The end of the period is the first argument and its start the second; the heading still
    // reads from 00:00:00 to 23:59:59.
    ASSERT_TRUE(dm.Drukuj(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59)), QDateTime(QDate(2026, 3, 1), QTime(0, 0))))
        << dm.LastError().toStdString();
    // The count is of rows, not of changes: one change gives two records under a single heading.
    EXPECT_EQ(dm.qRap->RecordCount(), 2);
    ASSERT_EQ(podglad.podglady.size(), 1);
    const QString all = podglad.teksty(0);
    // The old form is printed first although its row was inserted second. Its term 0 leaves the
    // column blank, while 14 becomes "14 dni".
    for (const char *s : {"RAPORT ZMIAN FORM PŁATNOŚCI", "za okres od 2026.03.01 00:00:00 do 2026.03.01 23:59:59",
                          "FV FV/7/2026 z dnia 2026.02.27 09:00:00 modyfikowany przez Anna Żak dnia 2026.03.01 10:00:00 | "
                          "Gotówka |   | 123,40 | z | Przelew | 14 dni | 123,40 | na"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(s))) << s << "\n" << all.toStdString();
    EXPECT_EQ(TypDokZmianyFPL(17), QStringLiteral("PARK"));
    // An unmapped kind gives a single space, not an empty string.
    EXPECT_EQ(TypDokZmianyFPL(2), QStringLiteral(" "));
}

TEST_F(ZmianaFPLTest, DialogTakesThePeriodOfTheChooser)
{
    QList<bool> pokazane;
    // The chooser hands the period back through its references, and the flag tells the two calls
    // apart: false while the dialog is being built, ending at 21:00, and true from Autodata,
    // ending at 22:00.
    auto *d = new TFRapZmianaFPL(nullptr, db(), [&pokazane](QDateTime &od, QDateTime &do_, bool pokaz) {
        pokazane << pokaz;
        od = QDateTime(QDate(2026, 3, 1), QTime(6, 0));
        do_ = QDateTime(QDate(2026, 3, 1), pokaz ? QTime(22, 0) : QTime(21, 0));
        return true;
    });
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Raport zmiany form płatności"));
    EXPECT_EQ(d->OkresOd(), QDateTime(QDate(2026, 3, 1), QTime(6, 0)));
    EXPECT_EQ(d->OkresDo(), QDateTime(QDate(2026, 3, 1), QTime(21, 0)));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        d->grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rapzmianafpl.png"));
    d->Autodata();
    EXPECT_EQ(d->OkresDo(), QDateTime(QDate(2026, 3, 1), QTime(22, 0)));
    EXPECT_EQ(pokazane, (QList<bool>{false, true}));
    delete d;
}
