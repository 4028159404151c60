#include "invoicing/fiscal/ui/frmprintfrommemory.h"

#include "devices/fiscal/devicejson.h"
#include "fiskdokrfixture.h"
#include "invoicing/fiscal/dmfiskdokr.h"
#include "support/deviceapisimulator.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace vask::invoicing {
namespace {

TEST(PrintFromMemoryRange, TheEndTimeMustBeAfterTheStartTime)
{
    const QDate maj1(2024, 5, 1), maj2(2024, 5, 2);
    struct Case
    {
        const char *name;
        QDate dOd;
        QTime tOd;
        QDate dDo;
        QTime tDo;
        bool accepted;
    } cases[] = {
        {"one day, the whole day", maj1, QTime(0, 0), maj1, QTime(23, 59), true},
        {"two days, morning to evening", maj1, QTime(6, 0), maj2, QTime(22, 0), true},
        {"a night over midnight is refused", maj1, QTime(22, 0), maj2, QTime(6, 0), false},
        {"equal times are refused", maj1, QTime(8, 0), maj2, QTime(8, 0), false},
        {"the end date before the start date", maj2, QTime(0, 0), maj1, QTime(23, 59), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto z = ZakresPamieci(c.dOd, c.tOd, c.dDo, c.tDo);
        ASSERT_EQ(z.has_value(), c.accepted);
        if (z) {
            EXPECT_EQ(z->Od, QDateTime(c.dOd, c.tOd));
            EXPECT_EQ(z->Do, QDateTime(c.dDo, c.tDo));
        }
    }
}

class PrintFromMemoryTest : public test::FiskDokRTest
{
protected:
    void SetUp() override
    {
        FiskDokRTest::SetUp();
        if (HasFatalFailure())
            return;
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskUrl"), sim.url());
        local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskWorkerId"), QStringLiteral("1"));
        real = std::make_unique<devices::TFiskRestManager>(db(),
                                                           devices::FiskRestManagerHost{local, global, nullptr, &clock});
        okno = std::make_unique<TfrmPrintFromMemory>(nullptr, real.get(), &clock);
        okno->setAttribute(Qt::WA_DeleteOnClose, false);
        okno->show();
    }
    void TearDown() override
    {
        okno.reset();
        real.reset();
        FiskDokRTest::TearDown();
    }
    vask::test::DeviceApiSimulator sim;
    std::unique_ptr<devices::TFiskRestManager> real;
    std::unique_ptr<TfrmPrintFromMemory> okno;
};

TEST_F(PrintFromMemoryTest, TheMakeChoosesWhatMayBeAsked)
{
    TfrmPrintFromMemory &w = *okno;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wydruki dokumentów z pamięci fiskalnej"));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.dtpOd->date(), QDate(2024, 3, 4));
    EXPECT_EQ(w.dtpDo->date(), QDate(2024, 3, 5));
    EXPECT_EQ(w.tpOd->time(), QTime(0, 0));
    EXPECT_EQ(w.tpDo->time(), QTime(23, 59));

    struct Case
    {
        int make;
        bool dates, times, print;
        const char *first;
        bool invoices, nonFiscal;
        bool info;
    } cases[] = {
        {0, false, false, false, "Paragony", true, true, false},
        {2, true, false, true, "Wydruki fiskalne", false, false, true},
        {1, true, true, true, "Paragony", true, true, false},
        {3, true, true, true, "Paragony", true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.make);
        w.rbTypy[3]->setChecked(true);
        w.cbTypDrukarki->setCurrentIndex(c.make);
        EXPECT_EQ(w.dtpOd->isEnabled(), c.dates);
        EXPECT_EQ(w.dtpDo->isEnabled(), c.dates);
        EXPECT_EQ(w.tpOd->isEnabled(), c.times);
        EXPECT_EQ(w.tpDo->isEnabled(), c.times);
        EXPECT_EQ(w.btnDrukuj->isEnabled(), c.print);
        EXPECT_EQ(w.rbTypy[0]->text(), QString::fromUtf8(c.first));
        EXPECT_EQ(w.rbTypy[1]->isEnabled(), c.invoices);
        EXPECT_EQ(w.rbTypy[2]->isEnabled(), c.nonFiscal);
        EXPECT_EQ(!w.lInfo->text().isEmpty(), c.info);
        if (c.make == 2) {
            EXPECT_TRUE(w.rbTypy[0]->isChecked()) << "Elzab prints the fiscal printouts";
        }
    }
}

TEST_F(PrintFromMemoryTest, ARangeIsSentToTheServiceAndItsFailureShown)
{
    TfrmPrintFromMemory &w = *okno;
    w.cbTypDrukarki->setCurrentIndex(1);
    w.dtpOd->setDate(QDate(2024, 5, 1));
    w.tpOd->setTime(QTime(22, 0));
    w.dtpDo->setDate(QDate(2024, 5, 2));
    w.tpDo->setTime(QTime(6, 0));
    w.DrukujExecute();
    EXPECT_EQ(prompt.texts, QStringList{"Wybrano zły zakres dat !"});
    EXPECT_TRUE(sim.tasks().isEmpty());

    prompt.texts.clear();
    w.tpOd->setTime(QTime(6, 0));
    w.tpDo->setTime(QTime(22, 0));
    w.rbTypy[3]->setChecked(true);
    w.DrukujExecute();
    EXPECT_TRUE(prompt.texts.isEmpty());
    ASSERT_EQ(sim.tasks().size(), 1);
    const QString od = devices::json::isoDateTimeText(QDateTime(QDate(2024, 5, 1), QTime(6, 0)));
    const QString doo = devices::json::isoDateTimeText(QDateTime(QDate(2024, 5, 2), QTime(22, 0)));
    EXPECT_EQ(QString::fromUtf8(sim.tasks()[0].body),
              QStringLiteral(R"({"command":17,"data":{"documentType":3,"dateFrom":"%1","dateTo":"%2"},"url":""})")
                  .arg(od, doo));

    sim.setSteps(QStringLiteral("1"), {{11, R"({"message":"Brak papieru"})", {}}});
    w.DrukujExecute();
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_TRUE(prompt.texts[0].startsWith(QStringLiteral("Błąd wydruku ! "))) << prompt.texts[0].toStdString();
    EXPECT_TRUE(prompt.texts[0].contains(QStringLiteral("Brak papieru"))) << prompt.texts[0].toStdString();
}

} // namespace
} // namespace vask::invoicing
