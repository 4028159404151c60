#include "invoicing/elekdost.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/testdatabase.h"
#include "support/tempenv.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::purchases {
namespace {

class ElekDostTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    }
    std::unique_ptr<TRegAccess> reg;
    const QString sekcja = QStringLiteral("Zamowienia\\eksport");
};

// name; supplier code; quantity; barcode; price; VAT; SWW; unit; index; sale price; station; head office
const QString kLinia = QStringLiteral("Baton;K1;2,000;5901;3,50;23;S;szt;IND;4,99;7;77;");

TEST_F(ElekDostTest, DefaultSlotsWriteTenColumnsAndTheStationFromTheSettings)
{
    reg->WriteInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 42);
    TElekDostEksport e(reg.get(), QDateTime(QDate(2024, 5, 3), QTime(8, 0)));
    QStringList out;
    QString path;
    EXPECT_TRUE(e.ElektronicznaDostawa_Export({kLinia}, out, path));
    EXPECT_EQ(out, QStringList{QStringLiteral("5901;2,000;3,50;Baton;23;S;szt;IND;42;4,99")});
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(reg->ValueExists(sekcja, QStringLiteral("ZapisKonfiguracji")));
    EXPECT_FALSE(reg->ValueExists(sekcja, QStringLiteral("ExPoleIndTowPozCent")));
    EXPECT_EQ(e.GetValIfExist(sekcja, QStringLiteral("ExPoleNazwaPTPoz")), 4);
    EXPECT_EQ(e.GetValIfExist(sekcja, QStringLiteral("NieMa")), 0);
}

TEST_F(ElekDostTest, SlotsOutsideTheFieldsAreLeftOutAndAMissingBarcodeIsABlank)
{
    TElekDostEksport e(reg.get());
    QStringList out;
    QString path;
    e.ElektronicznaDostawa_Export(QStringList(), out, path); // writes the defaults
    reg->WriteInteger(sekcja, QStringLiteral("ExPoleKodDostPoz"), 0);
    reg->WriteInteger(sekcja, QStringLiteral("ExPoleIloscPoz"), 13);
    reg->WriteInteger(sekcja, QStringLiteral("ExPoleIndTowPozCent"), 12);
    reg->WriteString(sekcja, QStringLiteral("ExSeparator"), QStringLiteral("|"));
    QString linia = kLinia;
    linia.replace(QLatin1Char(';'), QLatin1Char('|')).replace(QStringLiteral("5901"), QString());
    EXPECT_FALSE(e.ElektronicznaDostawa_Export({linia}, out, path));
    EXPECT_EQ(out, QStringList{QStringLiteral(" |Baton|23|S|szt|IND|0|4,99|77")});
}

TEST_F(ElekDostTest, FileNamePatternAndExportFolder)
{
    vask::test::ScopedInstallation root;
    TElekDostEksport e(reg.get());
    EXPECT_EQ(e.Zamowienia_PrzygotujNazwePliku(QStringLiteral("ZAM-5-2024"), QStringLiteral("2024-05-03"), QStringLiteral("7")),
              QStringLiteral("Zamowienie_Nr_ZAM-5-2024_z Dnia_2024-05-03"));
    EXPECT_EQ(e.Zamowienia_PrzygotujNazwePliku(QString(), QStringLiteral("2024-05-03"), QStringLiteral("7")),
              QStringLiteral("Zamowienie_z Dnia_2024-05-03"));
    reg->WriteString(sekcja, QStringLiteral("ExNazwaPliku"), QStringLiteral("D_%stacjaid%_%data%"));
    EXPECT_EQ(e.Zamowienia_PrzygotujNazwePliku(QString(), QStringLiteral("2024-05-03"), QStringLiteral("7")),
              QStringLiteral("D_ze_Stacji_7_z Dnia_2024-05-03"));
    QString path, sep;
    e.Zamowienia_OdczytajKonfiguracje(path, sep);
    reg->WriteString(sekcja, QStringLiteral("ExSciezka"), QStringLiteral("C:\\Vask\\Eksport\\"));
    e.Zamowienia_OdczytajKonfiguracje(path, sep);
    EXPECT_EQ(path, root.root() + QStringLiteral("/Eksport/"));
    EXPECT_TRUE(QDir(path).exists());
    EXPECT_EQ(sep, QStringLiteral(";"));
}

} // namespace
} // namespace vask::purchases
