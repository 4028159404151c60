// The daily report's sectioned export step with the module's driver: the
// whole file of the period since the last export, the next start moved on;
// a failing section shown, the start left.
#include "exports/sectioned/sectionedmodule.h"

#include "dailyreport/krokipod5.h"
#include "dailyreport/raportd5.h"
#include "sectionedfixture.h"

#include <QDir>
#include <QJsonObject>

namespace vask::exports::sectioned {
namespace {

// All four kinds of message land in one list, so a test can demand complete silence or exactly one
// text. Questions are answered with no, so nothing waits for a user.
struct OknaEksportu : dailyreport::TOknaRapD5
{
    void Informacja(const QString &t) override { teksty << t; }
    void Blad(const QString &t) override { teksty << t; }
    void Uwaga(const QString &t) override { teksty << t; }
    void Powiadomienie(const QString &t) override { teksty << t; }
    bool Pytanie(const QString &) override { return false; }
    void Postep(const QString &) override {}
    void UkryjPostep() override {}
    int TypRaportu() override { return 1; }
    bool NowyRaport(dailyreport::TNowyD5Dane &) override { return false; }
    void PokazRaport(qint32, int, int) override {}
    QStringList teksty;
};

class KrokEksportuTest : public SekcjeTest
{
protected:
    void SetUp() override
    {
        SekcjeTest::SetUp();
        if (HasFatalFailure())
            return;
        forma("GOTÓWKA", 1);
        ustaw(kRedu3, "AutoOutputDir", katalog.path());
        ustaw(kRedu3, "AutoDataExportu", QStringLiteral("2024.03.05 06:00:00"));
        ustaw(kOddzial, "Kod", QStringLiteral("STACJA1"));
        ustaw(kOddzial, "Nazwa", QStringLiteral("Stacja Łódź"));
        // The driver is installed last, once the output folder, the start of the export and the
        // branch data are in the settings it is to work with.
        ZainstalujEksportSage(env);
    }
    void TearDown() override
    {
        // env holds plain pointers, among them the one to reg, which the base tear-down destroys,
        // so the driver has to be removed first.
        OdinstalujEksportSage();
        SekcjeTest::TearDown();
    }
    void krok(qint32 rapID)
    {
        QJsonObject a;
        // The step's own start is an hour earlier than the stored one. The file name with 06-00-00
        // shows that the setting wins, while the step's end becomes the next start.
        a.insert(QStringLiteral("od"), QStringLiteral("2024-03-05 05:00:00"));
        a.insert(QStringLiteral("do"), QStringLiteral("2024-03-06 06:00:00"));
        dailyreport::DodajKrokPoD5(db(), rapID, dailyreport::krokRedu3, a);
        dailyreport::TKrokiPoD5Env k;
        k.db = db();
        k.okna = &okna;
        k.global = reg.get();
        dailyreport::WykonajKrokiPoD5(k);
    }
    QString poczatek() { return reg->ReadString(kRedu3, QStringLiteral("AutoDataExportu"), QString()); }
    OknaEksportu okna;
};

TEST_F(KrokEksportuTest, ApprovedDayWritesTheFileAndMovesTheStart)
{
    krok(1);
    EXPECT_EQ(okna.teksty.join('|').toStdString(), "");
    const QByteArray plik = zPliku(katalog.filePath(QStringLiteral("STACJA1_2024-03-05_06-00-00.txt")));
    ASSERT_FALSE(plik.isEmpty());
    EXPECT_TRUE(plik.startsWith("INFO{\r\n"));
    // The single byte D3 is the letter Ó in a one-byte Central European encoding; UTF-8 would need
    // two bytes here.
    EXPECT_TRUE(plik.contains("nazwa =GOT\xD3WKA\r\n"));
    EXPECT_EQ(test::BledyBudowy(plik).toStdString(), "");
    EXPECT_EQ(poczatek(), QStringLiteral("2024.03.06 06:00:00"));
}

TEST_F(KrokEksportuTest, FailingSectionIsShownAndLeavesTheStart)
{
    // Without this table the section that reads the payment forms fails in the middle of the run.
    exec(QStringLiteral("drop table formplat cascade"));
    krok(1);
    ASSERT_EQ(okna.teksty.size(), 1);
    EXPECT_TRUE(okna.teksty[0].startsWith(QStringLiteral("Błąd eksportu !!! "))) << okna.teksty[0].toStdString();
    // The prefix is 18 characters long, so a longer text proves that the cause of the failure
    // follows it.
    EXPECT_GT(okna.teksty[0].size(), 18);
    EXPECT_EQ(poczatek(), QStringLiteral("2024.03.05 06:00:00"));
    EXPECT_TRUE(QDir(katalog.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace vask::exports::sectioned
