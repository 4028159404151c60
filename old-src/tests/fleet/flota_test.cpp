/*
 * Checks the fleet's key rules and its small editors: how ids, registration numbers and PINs are
 * formed or refused, and how identifiers, departments and brands are added, changed and removed.
 * Tests on FleetTest work on a database, while the FleetKeys ones call plain functions. Where an
 * editor asks for text, the test answers through its zapytaj callback, and messages to the user
 * collect in prompt. Identifiers change in memory after Otworz() and reach the table when Zapisz()
 * runs inside the caller's transaction; a department's removal and a new brand are written at
 * once.
 */
#include "fleet/dzialymarki.h"
#include "fleet/flota.h"
#include "fleet/identyfikatory.h"
#include "db/sql/transaction.h"

#include "flotatest.h"

#include <gtest/gtest.h>

namespace vask::fleet {
namespace {

using test::FleetTest;

TEST_F(FleetTest, NewIdsCatchUpWithTheLargestIdOfTheTable)
{
    vask::test::addVehicle(db(), {.ID = 50});
    vask::test::addDriver(db(), {.ID = 50});
    // Rows added with their own ids leave the sequences behind. From 10 the next value would be
    // 11, below the existing 50, so the id has to jump to 51. The two tables have separate
    // sequences and each must catch up by itself.
    exec(QStringLiteral("select setval('seq_auto', 10); select setval('seq_bokierowca', 10)"));
    EXPECT_EQ(NoweIDFloty(db(), TabelaFloty::Auto), 51);
    EXPECT_EQ(NoweIDFloty(db(), TabelaFloty::BOKierowca), 51);
    // Above the largest already: the sequence's next value as it is.
    EXPECT_EQ(NoweIDFloty(db(), TabelaFloty::Auto), 52);
}

TEST(FleetKeys, RegistrationNumberKeys)
{
    struct Case { const char *typed; bool underscore; const char *kept; };
    // Letters are put in upper case, Polish ones included, and spaces and punctuation are dropped.
    // The underscore depends on the flag: wz_12 becomes WZ_12 with it and WZ12 without.
    const Case cases[] = {
        {"abc-1", true, "ABC1"},
        {"wz_12", true, "WZ_12"},
        {"wz_12", false, "WZ12"},
        {"żółw 7", false, "ŻÓŁW7"},
        {"k.r/1", true, "KR1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(FiltrujNrRej(QString::fromUtf8(c.typed), c.underscore).toStdString(), c.kept);
    }
}

TEST(FleetKeys, PinsTypedHereAreDigitsAndTheHeadOfficesAreKept)
{
    struct Case { const char *pin; bool ok; };
    // With a limit of 4, an empty PIN and four digits pass, while five digits or a letter do not.
    // Sixteen characters pass in spite of the limit, as a PIN kept from the head office; fifteen
    // are refused.
    const Case cases[] = {{"", true}, {"1234", true}, {"12345", false}, {"12a4", false},
                          {"ABCDEFGHIJKLMNOP", true}, {"ABCDEFGHIJKLMNO", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pin);
        EXPECT_EQ(PinPoprawny(QString::fromLatin1(c.pin), 4), c.ok);
    }
    EXPECT_TRUE(PinZCentrali(QStringLiteral("0123456789ABCDEF")));
}

TEST_F(FleetTest, AnArticlesBarcodeIsRefusedAsAnIdentifier)
{
    // The code belongs to another table and record than the frame is opened for. Identifiers have
    // to be unique across tables, since a scanned code carries no sign of what it belongs to.
    vask::test::addCode(db(), {.TableID = 2, .RecID = 5, .KodKresk = QStringLiteral("5901234123457")});
    TdmIdentyfikatory frame(db());
    frame.Otworz(81, 7);
    // The spaces around the answer must be cut before the check, or the duplicate would slip
    // through.
    frame.zapytaj = [](const QString &, const QString &, const QString &) { return std::optional<QString>(QStringLiteral(" 5901234123457 ")); };
    EXPECT_FALSE(frame.Dodaj());
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Podany identyfikator jest już zdefiniowany w systemie!")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Identyfikator")});
    EXPECT_TRUE(frame.Wiersze().isEmpty());
}

TEST_F(FleetTest, EditingAnIdentifierToItsOwnTextChangesNothing)
{
    vask::test::addCode(db(), {.TableID = 81, .RecID = 7, .KodKresk = QStringLiteral("TAG1")});
    TdmIdentyfikatory frame(db());
    frame.Otworz(81, 7);
    // Both answers equal the stored text once trimmed. The frame must neither report the row as a
    // duplicate of itself nor mark itself as changed.
    for (const char *answer : {"TAG1", "  TAG1 "}) {
        SCOPED_TRACE(answer);
        frame.zapytaj = [answer](const QString &, const QString &, const QString &) {
            return std::optional<QString>(QString::fromLatin1(answer));
        };
        EXPECT_FALSE(frame.Edycja(0));
        EXPECT_FALSE(frame.Zmieniony());
    }
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(FleetTest, IdentifiersStayPendingUntilSavedAndComeBackAfterAFailedSave)
{
    TdmIdentyfikatory frame(db());
    frame.Otworz(81, 7);
    // With a card given here, Dodaj() takes its text and needs no answer from zapytaj. The
    // trailing space is gone in the row saved below.
    frame.UniqueCard = QStringLiteral("TAG9 ");
    ASSERT_TRUE(frame.Dodaj());
    EXPECT_EQ(rows("select count(*) from kodkreskowy"), "0");
    {
        auto tx = db::Transaction::begin(db());
        frame.Zapisz();
        tx.rollback();
    }
    // The rollback took the row out of the table, but the frame had already counted it as saved.
    // This makes it pending again, with ID 0 as for a new row, so the second Zapisz() inserts it.
    // It has to follow a failed transaction.
    frame.RestoreUpdates();
    ASSERT_EQ(frame.Wiersze().size(), 1);
    EXPECT_EQ(frame.Wiersze()[0].ID, 0);
    auto tx = db::Transaction::begin(db());
    frame.Zapisz();
    tx.commitOrThrow();
    EXPECT_EQ(rows("select tableid, recid, kodkresk, dodid from kodkreskowy"), "81 7 TAG9 0");
}

TEST_F(FleetTest, ADepartmentNeedsBothFields)
{
    EXPECT_FALSE(ZatwierdzBODzial(QStringLiteral("Transport"), QString()));
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Wszystkie pola muszą zostać wypełnione")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Edycja działów")});
    EXPECT_TRUE(ZatwierdzBODzial(QStringLiteral("Transport"), QStringLiteral("7")));
}

TEST_F(FleetTest, OrderingDepartmentsByNumberPutsItFirstAndSearchesIt)
{
    // Names and numbers sort in opposite ways here: Budowa, 20 comes first by name and Transport,
    // 10 first by number, so the first row tells which order is in force.
    vask::test::addDepartment(db(), {.Nr = QStringLiteral("20"), .Nazwa = QStringLiteral("Budowa")});
    vask::test::addDepartment(db(), {.Nr = QStringLiteral("10"), .Nazwa = QStringLiteral("Transport")});
    TdmBODzial d(db());
    d.Odczytaj();
    EXPECT_EQ(d.Kolumny().first(), QStringLiteral("Nazwa"));
    EXPECT_EQ(d.Wiersze()[0].Nazwa, QStringLiteral("Budowa"));
    // The search matches the beginning of the leading column and ignores case.
    EXPECT_EQ(d.Szukaj(QStringLiteral("tra")), 1);
    // The switch takes effect with the next Odczytaj(), which sorts the rows anew.
    d.PoNumerze = true;
    d.Odczytaj();
    EXPECT_EQ(d.Kolumny(), (QStringList{QStringLiteral("Numer"), QStringLiteral("Nazwa")}));
    EXPECT_EQ(d.EtykietaSzukania(), QStringLiteral("Numer"));
    EXPECT_EQ(d.Wiersze()[0].Nr, QStringLiteral("10"));
    EXPECT_EQ(d.Szukaj(QStringLiteral("2")), 1);
    // Ordered by number, the search looks at numbers, so a name is no longer found and -1 comes
    // back.
    EXPECT_EQ(d.Szukaj(QStringLiteral("tra")), -1);
}

TEST_F(FleetTest, DepartmentsAndBrandsAreMarkedRemovedNotDeleted)
{
    vask::test::addDepartment(db(), {.Nr = QStringLiteral("1"), .Nazwa = QStringLiteral("Transport")});
    TdmBODzial d(db());
    d.Odczytaj();
    ASSERT_TRUE(d.UsunPrzywroc(0));
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Czy na pewno chcesz oznaczyć dział Transport jako nieaktywny?"));
    EXPECT_EQ(rows("select aktywny from bodzial"), "0");
    TdmBOMarka m(db());
    // An empty name, accepted by the user, adds nothing and gives 0 in place of an id. The single
    // row at the end confirms it.
    m.zapytaj = [](const QString &, const QString &, const QString &) { return std::optional<QString>(QString()); };
    EXPECT_EQ(m.Dodaj(), 0);
    m.zapytaj = [](const QString &, const QString &, const QString &) { return std::optional<QString>(QStringLiteral("Scania")); };
    EXPECT_NE(m.Dodaj(), 0);
    EXPECT_EQ(rows("select markanazwa, aktywny from bomarka"), "Scania 1");
}

} // namespace
} // namespace vask::fleet
