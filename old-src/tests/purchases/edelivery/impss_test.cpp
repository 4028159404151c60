// Delivery notes from Studio System: the notes of this station with their
// values, the position view by price group, positions that round to no
// piece left out of the checks and totals, and the section's first values
// written without a login or password.

#include "purchases/edelivery/impss.h"

#include "outsidefixture.h"

namespace vask::purchases {
namespace {

using test::kwota;

class ImpSSTest : public test::OutsideNotesTest
{
protected:
    void SetUp() override
    {
        test::OutsideNotesTest::SetUp();
        if (HasFatalFailure())
            return;
        standInSS();
    }
    std::unique_ptr<TImpDokzSS> modul()
    {
        return std::make_unique<TImpDokzSS>(db(), centrala.get(), stacja.get(), polaczenie(), TDialektZewn::PostgreSql);
    }
};

TEST_F(ImpSSTest, TheNotesOfThisStationWithTheirValuesNewestFirstAtMostFifty)
{
    auto m = modul();
    db::TMemDataSet n = m->SzukajDokumentu(QStringLiteral("WZ "));
    EXPECT_EQ(kolumna(n, "ID_DOK_MAGAZYNOWEGO"), (QList<QVariant>{QStringLiteral("R2"), QStringLiteral("R1")}));
    n.SetRecNo(1);
    const auto pole = [&n](const char *f) { return n.FieldValue(n.FieldIndex(QLatin1String(f))); };
    // 5 x |-2| + 2 x |-1,5| (the weight before the quantity); 4 x 2 + 1 x 1,5.
    EXPECT_EQ(pole("WARTOSC_BRUTTO").value<Currency>(), kwota("13"));
    EXPECT_EQ(pole("WARTOSC_NETTO").value<Currency>(), kwota("9.5"));
    EXPECT_EQ(pole("KONTRAHENT_NAZWA").toString(), QStringLiteral("Magazyn Sieci"));
    EXPECT_EQ(pole("GRUPA_CENOWA").toString(), QStringLiteral("Hotel"));
    EXPECT_EQ(pole("DATA").toDate(), QDate(2024, 3, 10));
    EXPECT_EQ(m->SzukajDokumentu(QStringLiteral("MM")).RecordCount(), 50);
}

TEST_F(ImpSSTest, ThePriceGroupChoosesThePositionView)
{
    auto m = modul();
    m->DodatkowaGrupaSklepu = QStringLiteral("sklep sieci");
    const struct
    {
        const char *grupa, *widok;
    } cases[] = {{"Hotel", "hotel"},         {"sklep 5%", "sklep"}, {"sklep 10%", "sklep"},
                 {"sklep sieci", "sklep"},   {"", "stacja"},        {"hotel", "stacja"}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.grupa);
        ASSERT_TRUE(m->PobierzPozycje(QStringLiteral("R1"), QString::fromUtf8(k.grupa)));
        ASSERT_EQ(m->IloscPoz(), 3);
        EXPECT_TRUE(m->Pozycje().FieldValue(m->Pozycje().FieldIndex(QStringLiteral("NAZWA")))
                        .toString()
                        .startsWith(QLatin1String(k.widok)));
    }
}

TEST_F(ImpSSTest, APositionThatRoundsToNoPieceIsShownButNotCounted)
{
    auto m = modul();
    ASSERT_TRUE(m->PobierzPozycje(QStringLiteral("R1"), QString()));
    ASSERT_EQ(m->IloscPoz(), 3);
    // The unknown and the loose water have 0,4: no missing article, no
    // second price of the water, nothing in the totals.
    EXPECT_FALSE(m->CzySaNieprzypisanePT());
    QStringList dup;
    EXPECT_FALSE(m->CzySaRozneCenyTychSamychPT(dup));
    EXPECT_EQ(m->ObliczWartoscBruttoSprzed(), kwota("10"));
    // 4,005 is bought at 4,01.
    EXPECT_EQ(m->ObliczWartoscNettoZakupu(), kwota("8.02"));
    EXPECT_FALSE(m->CzySaCenyZakupuSaWieksze());
    EXPECT_FALSE(m->ImportujDokumenty());
    const struct
    {
        int wiersz;
        bool przenoszona;
    } wiersze[] = {{0, false}, {1, true}, {2, false}};
    // The unknown one sorts first, then the water by the station's name.
    EXPECT_EQ(m->Pole(0, QStringLiteral("VASK_POZTOWID")).toInt(), 0);
    for (const auto &w : wiersze)
        EXPECT_EQ(m->Przenoszona(w.wiersz), w.przenoszona) << w.wiersz;
    EXPECT_EQ(m->Kwota(1, QStringLiteral("ILOSC")), kwota("2"));
    EXPECT_EQ(m->Kwota(1, QStringLiteral("ILOSC_WZ")), kwota("2"));
}

TEST_F(ImpSSTest, TheFirstConnectionWritesTheSectionWithoutLoginOrPassword)
{
    auto m = modul();
    ASSERT_TRUE(m->ConnectToSS()) << m->ErrorMsg.toStdString();
    const QString s = QStringLiteral("STUDIO_SYSTEM");
    EXPECT_TRUE(centrala->ValueExists(s, QStringLiteral("Server")));
    EXPECT_FALSE(centrala->ReadBool(s, QStringLiteral("SysUser"), true));
    EXPECT_FALSE(centrala->ValueExists(s, QStringLiteral("Login")));
    EXPECT_FALSE(centrala->ValueExists(s, QStringLiteral("Pass")));
    ASSERT_EQ(given.size(), 1);
    // SQL authentication with the station's own (here none).
    EXPECT_TRUE(given[0].contains(QStringLiteral("UID={};PWD={};")));
}

} // namespace
} // namespace vask::purchases
