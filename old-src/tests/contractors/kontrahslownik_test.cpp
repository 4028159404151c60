// The contractor record's vocabulary: the defaults of a new row, the export
// stamp, and the columns a record write leaves alone.

#include "contractors/kontrahslownik.h"
#include "settingsfixture.h"

#include "db/records/odakontrah.h"
#include "db/session/odacdbmanager.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::contractors;
using namespace vask::test;

namespace {

// Gives each test a manager attached to the test database and the access object for the Kontrahent
// table. The access object is borrowed from the manager, so it has to go back through
// ReleaseAccessObj before the manager is shut down.
class KontrahentRecordTest : public ContractorSettingsTest
{
protected:
    void SetUp() override
    {
        ContractorSettingsTest::SetUp();
        // A fatal assertion in the base SetUp ends only that function, so without this check the
        // code below would go on with a database that may not be there.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(manager.Attach(db()));
        access = manager.GetAccess(db::TableIds::Kontrahent);
        ASSERT_NE(access, nullptr);
    }
    void TearDown() override
    {
        // gtest runs TearDown even when SetUp stopped early, and access is still null then. The
        // order matters: the access object first, then the manager, and the database of the base
        // class last.
        if (access)
            manager.ReleaseAccessObj(access);
        manager.Done();
        ContractorSettingsTest::TearDown();
    }

    db::TOraDBManager manager;
    db::TKontrahentDAccess *access = nullptr;
};

} // namespace

TEST_F(KontrahentRecordTest, ANewRowGetsItsDefaultsAndTheExportStampOf2080)
{
    // The last export lies in 2090, yet both rows are expected with the stamp 2080-01-01, so a new
    // row's stamp does not follow this setting.
    global().WriteDateTime(QStringLiteral("DoCentrali"), QStringLiteral("ExpOstatniKontrah"),
                           QDateTime(QDate(2090, 5, 1), QTime(10, 0)));
    global().WriteInteger(QStringLiteral("Sprzedaz"), QStringLiteral("PlatnoscGotowka"), 3);
    // Row 500 is made with the export switch off and row 501 with it on. The rows differ, apart
    // from their ids, in stanwprowadzenia: 1 without export, 5 with it.
    for (bool forExport : {false, true}) {
        SCOPED_TRACE(forExport);
        global().WriteBool(QStringLiteral("Kontrahenci"), QStringLiteral("UstawDoEksportu"), forExport);
        db::TRecKontrahent r;
        r.Nazwa = QStringLiteral("stary");
        // A leftover value from an earlier use of the record. The expected opcje is 0, so the
        // defaults must overwrite the field and not merely fill an empty one.
        r.Opcje = 0x20;
        UstawDomyslneNowegoKontrah(r, forExport ? 501 : 500, QStringLiteral("L7"), 12,
                                   CzytajUstawieniaNowegoKontrah(global()));
        r.Nazwa = QStringLiteral("Nowy kontrahent");
        ASSERT_EQ(access->Insert(&r), db::DBStatus::Ok) << access->LastWriteError().message.toStdString();
    }
    // The third value, formapl 3, comes from PlatnoscGotowka written above; L7 and 12 are the logo
    // and the user passed in the call.
    EXPECT_EQ(rows("select id, aktywny, formapl, terminpl, typdokwy, rodzaj, typodbiorcy, typdostawcy, stan, logo, "
                   "rabatma, skonto, opcje, stanwprowadzenia, ocena, uzytkownikid, rabatpaliwowartosc, "
                   "okresfaktajent, okresfaktcpn, firma, data from kontrahent order by id"),
              "500 1 3 0 1 2 1 4 1 L7 0 0 0 1 5 12 0 14 14 1 2080-01-01T00:00:00.000 | "
              "501 1 3 0 1 2 1 4 1 L7 0 0 0 5 5 12 0 14 14 1 2080-01-01T00:00:00.000");
}

TEST_F(KontrahentRecordTest, TheExportStampIsTheLastExportPlusOneSecond)
{
    // With no export recorded yet the count starts from 2080-01-01 00:00:00, which gives one
    // second past midnight.
    EXPECT_EQ(StempelEksportuKontrah(global()), QDateTime(QDate(2080, 1, 1), QTime(0, 0, 1)));
    EXPECT_FALSE(EksportKontrahentowWlaczony(global()));
    // One second before the year ends, so the added second has to carry through time, day, month
    // and year.
    global().WriteDateTime(QStringLiteral("DoCentrali"), QStringLiteral("ExpOstatniKontrah"),
                           QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    global().WriteBool(QStringLiteral("DoCentrali"), QStringLiteral("Kontrahenci"), true);
    EXPECT_EQ(StempelEksportuKontrah(global()), QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0)));
    EXPECT_TRUE(EksportKontrahentowWlaczony(global()));
    EXPECT_GT(DataEksportuNowegoWiersza(), StempelEksportuKontrah(global()));
}

// The stop limits, the head-office key, the copy counts and the outside codes
// are not in the record: writing the record leaves them.
TEST_F(KontrahentRecordTest, ColumnsOutsideTheRecordSurviveARecordWrite)
{
    // The columns the record does not hold get values other than zero or null, so that a write
    // which reset them would show in the comparison.
    exec(QStringLiteral(
        "insert into kontrahent (id, aktywny, nazwa, rodzaj, maxlimit4rabatstalyon, maxlimit4rabatstaly, "
        "maxlimit4rabatzmiennyon, maxlimit4rabatzmienny, centralaid, ilosckopiiwydrukurw, externalcode1) "
        "values (7, 1, 'Firma', 2, 1, 150.50, 1, 20, 9, 3, 'EXT')"));
    db::TRecKontrahent r;
    r.ID = 7;
    // The record is read before it is changed because Update writes the whole record, not just the
    // two fields set here.
    ASSERT_EQ(access->GetEqual(&r, 0), db::DBStatus::Ok);
    r.Nazwa = QStringLiteral("Firma zmieniona");
    r.Opcje = 0x800;
    ASSERT_EQ(access->Update(&r), db::DBStatus::Ok) << access->LastWriteError().message.toStdString();
    // The option 0x800 reads back as decimal 2048.
    EXPECT_EQ(rows("select nazwa, opcje, maxlimit4rabatstalyon, maxlimit4rabatstaly, maxlimit4rabatzmiennyon, "
                   "maxlimit4rabatzmienny, centralaid, ilosckopiiwydrukurw, externalcode1 from kontrahent"),
              "Firma zmieniona 2048 1 150.50 1 20.00 9 3 EXT");
    EXPECT_EQ(rows("select maxlimit4rabatstalyon, maxlimit4rabatstaly from kontrahent where id = 7"), "1 150.50");
}

TEST(KontrahSlownik, CodedColumnsReadAsTheCardShowsThem)
{
    EXPECT_EQ(TypOdbiorcyTekst(2).toStdString(), "Kredytowany");
    EXPECT_EQ(TypDostawcyTekst(2).toStdString(), "Periodyczny od ręki");
    EXPECT_EQ(StanKontrahTekst(4).toStdString(), "Handlować z konieczności");
    EXPECT_EQ(TypDokWyTekst(3).toStdString(), "WZ gotówka");
    // Code 2 has no text of its own and gives an empty string, although 3 has one.
    EXPECT_EQ(TypDokWyTekst(2).toStdString(), "");
    EXPECT_EQ(TypKontrahTekst(4).toStdString(), "wewnętrzny");
    // The fuel company's type is compared whole, never by its bits.
    const std::tuple<qint32, bool, bool> types[] = {
        {8, true, false}, {16, false, true}, {24, false, false}, {9, false, false}, {0, false, false}};
    // 24 is 8 + 16 and 9 is 8 + 1: a bit test would accept 24 for both companies and 9 for the
    // first, where the answer must be no.
    for (const auto &[t, uta, dkv] : types) {
        EXPECT_EQ(JestKlientemUTA(t), uta) << t;
        EXPECT_EQ(JestKlientemDKV(t), dkv) << t;
    }
}
