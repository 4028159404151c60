/*
 * Checks the text blocks that describe the seller and a supplier, whose parts are joined with "@".
 * The agent's block can come from two sources: directly from the global settings, where a missing
 * value leaves an empty part, or from the configuration object once it is open, where the part is
 * dropped. The fixture installs the settings accessor and the record manager as process-wide
 * objects, so the tests share that state with the code they call. The configuration object is
 * opened only by the test that needs it, after its session has been set.
 */
#include "contractors/sellerblocks.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/session/odacdbmanager.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

namespace vask::contractors {
namespace {

// The seller blocks read the program's global settings, its configuration
// object and its record-access manager: the test puts its own in place.
class SellerBlocksTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // Later writes name only a section and an identifier, so they land under this path.
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The pointer is taken before the move hands ownership to the global accessor; it is valid
        // until SetGlobalRegAccess(nullptr) in TearDown.
        global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        // Contractor 1 has the option 256 and contractor 2 does not; this is the difference that
        // later decides between the factoring account and the ordinary one.
        test::addContractor(db(), {.ID = 1, .Nazwa = "Faktorant", .Opcje = 256});
        test::addContractor(db(), {.ID = 2, .Nazwa = "Zwykły"});
        write(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Ajent sp. z o.o."));
        write(QStringLiteral("Ajent"), QStringLiteral("NIP"), QStringLiteral("123-456-78-90"));
        write(QStringLiteral("Ajent"), QStringLiteral("Telefon"), QStringLiteral("12 345"));
        write(QStringLiteral("Ajent"), QStringLiteral("BankKonto"), QStringLiteral("PL11"));
    }
    void TearDown() override
    {
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        // The global pointer is cleared before the manager is shut down, so nobody can reach it
        // through the pointer afterwards.
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
    }
    // The ASSERT ends this helper only; a failed write is reported, but the calling test goes on.
    void write(const QString &section, const QString &ident, const QString &value)
    {
        ASSERT_TRUE(global->WriteString(section, ident, value));
    }

    TRegAccess *global = nullptr;
    db::TOraDBManager manager;
};

TEST_F(SellerBlocksTest, ThroughTheSettingsEveryLineIsThereAndTheFactoringAccountOnlyWhenSet)
{
    // No address: its line is there, empty.
    EXPECT_EQ(DaneAjenta(1), QStringLiteral("Ajent sp. z o.o.@@123-456-78-90@12 345@PL11"));
    write(QStringLiteral("Ajent"), QStringLiteral("FaktoringKonto"), QStringLiteral("PL99"));
    // PL99 takes the place of PL11 for contractor 1, while contractor 2 keeps PL11 although the
    // factoring account is now set.
    EXPECT_EQ(DaneAjenta(1), QStringLiteral("Ajent sp. z o.o.@@123-456-78-90@12 345@PL99"));
    EXPECT_EQ(DaneAjenta(2), QStringLiteral("Ajent sp. z o.o.@@123-456-78-90@12 345@PL11"));
    const TDaneSprzedawcy pola = DaneAjentaPola(1);
    EXPECT_EQ(pola.Nazwa, QStringLiteral("Ajent sp. z o.o."));
    EXPECT_EQ(pola.Adres, QString());
    EXPECT_EQ(pola.Konto, QStringLiteral("PL99"));
    // The station's own block is read only through the configuration object.
    write(QStringLiteral("CPN"), QStringLiteral("Nazwa"), QStringLiteral("Stacja"));
    // The name has just been written, yet the block is empty because no configuration object is
    // open in this test. The town below is found without one.
    EXPECT_EQ(DaneCPN(), QString());
    write(QStringLiteral("Dokumenty"), QStringLiteral("Miasto"), QStringLiteral("Kraków"));
    EXPECT_EQ(MiastoWystawienia(), QStringLiteral("Kraków"));
    EXPECT_EQ(TekstRODOInfo(), QString());
}

TEST_F(SellerBlocksTest, ThroughTheConfigurationObjectAValueNotThereIsLeftOut)
{
    ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
    // The session has to be in place before OpenConfigFiles, which is asked for the same SERV key
    // that was created above.
    SetMainSettingsSession(std::make_shared<FixedSession>(db()));
    ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
    ASSERT_NE(GlobalConfig(), nullptr);
    // The missing address leaves a single "@" between name and NIP, where the direct reading gives
    // "@@".
    EXPECT_EQ(DaneAjenta(2), QStringLiteral("Ajent sp. z o.o.@123-456-78-90@12 345@PL11"));
    write(QStringLiteral("CPN"), QStringLiteral("Nazwa"), QStringLiteral("Stacja"));
    write(QStringLiteral("CPN"), QStringLiteral("BankKonto"), QStringLiteral("PL22"));
    // Both values were written after the configuration was opened, so they are read at the time of
    // the call.
    EXPECT_EQ(DaneCPN(), QStringLiteral("Stacja@PL22"));
    EXPECT_EQ(DaneFloty(1), QString());
}

TEST_F(SellerBlocksTest, SupplierBlockOfAContractor)
{
    // The bank name ends with a space, and the expected block still has just one space between it
    // and the account.
    exec(QStringLiteral("insert into bank (id, nazwa) values (4, 'Bank Polski ')"));
    test::addContractor(db(), {.ID = 5, .Nazwa = "Dostawca SA", .NIP = "111", .Miejscowosc = "Kraków",
                               .KodPoczt = "30-001", .UlicaNumer = "Polna 1", .BankID = 4, .Konto = "1234"});
    // With a post office given, the town moves before the postal code: "Leśna 2 Wola 32-100
    // Proszowice". Without one, as for contractor 5, the code precedes the town. This contractor
    // has no bank, so the account stands alone.
    test::addContractor(db(), {.ID = 6, .Nazwa = "Wiejski", .NIP = "222", .Miejscowosc = "Wola", .KodPoczt = "32-100",
                               .UlicaNumer = "Leśna 2", .Konto = "99", .Poczta = "Proszowice"});
    EXPECT_EQ(OpisDostawcy(5), QStringLiteral("Nazwa : Dostawca SA@ Adres : Polna 1 30-001 Kraków@NIP : 111@Konto : Bank Polski 1234"));
    EXPECT_EQ(OpisDostawcy(6), QStringLiteral("Nazwa : Wiejski@ Adres : Leśna 2 Wola 32-100 Proszowice@NIP : 222@Konto : 99"));
    // No contractor 77 exists; the result is a bare label, not an empty text.
    EXPECT_EQ(OpisDostawcy(77), QStringLiteral("Dostawca :"));
}

} // namespace
} // namespace vask::contractors
