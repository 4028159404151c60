// The goods catalogue's dictionaries behind their windows: features and their
// values, departments and groups by owner, the UTA and DKV classifications,
// the kinds of a new item and the base price; and the schema they stand on.

#include "goods/dictionaries/cechy.h"
#include "goods/dictionaries/cenabazowa.h"
#include "goods/dictionaries/dzialy.h"
#include "goods/dictionaries/utapoztow.h"
#include "goods/poztowslownik.h"

#include "db/session/odacdbmanager.h"
#include "db/sql/sqlquery.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

// Adds nothing to the station database fixture; it gives these tests a suite name of their own.
class CatalogueTest : public StationDatabaseTest
{
};

// Joins in the order of the list, so a comparison checks the sorting along with the content. An
// empty list gives an empty text.
std::string names(const QList<TCechaWiersz> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.Nazwa;
    return out.join(QLatin1Char(',')).toStdString();
}

} // namespace

TEST_F(CatalogueTest, SchemaKeysUniqueNamesAndOneLimitPerOwnerAndScope)
{
    // The key is left out of the insert, so the database has to supply it and hand it back.
    db::SqlQuery ins(db(), QStringLiteral("insert into grupykontrah (gk_nazwa) values ('Flota') returning gk_id"));
    ASSERT_EXEC(ins);
    ASSERT_TRUE(ins.next());
    EXPECT_GT(ins.integer(0), 0);
    EXPECT_EQ(rows("select count(*) from grupykontrah where gk_nazwa is null"), "0");

    exec(QStringLiteral("insert into dzialypoztow (id, aktywny, nazwa) values (0, 1, 'Napoje')"));
    db::SqlQuery dup(db(), QStringLiteral("insert into dzialypoztow (id, aktywny, nazwa) values (0, 1, 'Napoje')"));
    // exec() answers false here and keeps the error, so the test can check its kind, not only that
    // something failed.
    EXPECT_FALSE(dup.exec());
    EXPECT_TRUE(dup.error().is(db::OraError::UniqueViolation));

    exec(QStringLiteral("insert into grupypoztow (id, aktywny, nazwa) values (null, 1, 'Soki')"));
    // A department that was not given is stored as 0, not as null, so a query by 0 finds the
    // group.
    EXPECT_EQ(rows("select dzialid from grupypoztow where nazwa = 'Soki'"), "0");

    // An empty scope column is the same scope as 0, for one owner.
    exec(QStringLiteral("insert into limity (kontrahid, typpoztow, grupapoztowid, poztowid) values (5, 1, null, 0)"));
    db::SqlQuery same(db(), QStringLiteral("insert into limity (kontrahid, typpoztow, grupapoztowid, poztowid) "
                                           "values (5, 1, 0, null)"));
    EXPECT_FALSE(same.exec());
    EXPECT_TRUE(same.error().is(db::OraError::UniqueViolation));
    // The same number 5, but as a car and not as a customer: another owner, so no clash.
    exec(QStringLiteral("insert into limity (autoid, typpoztow) values (5, 1)"));
    exec(QStringLiteral("insert into limity_defn (nazwa) values ('Zestaw')"));
    exec(QStringLiteral("insert into limity_defp (limity_defn_id, typ_jedn_odn, typ_il_war) values (1, 'O', 'W')"));
    // Two rows, the customer's and the car's; the refused insert left nothing. Both got a key, and
    // the quantity kind was filled with W by default.
    EXPECT_EQ(rows("select count(*), min(id) > 0, min(typ_il_war) from limity"), "2 true W");
    EXPECT_EQ(rows("select limity_defp_id > 0 from limity_defp"), "true");
}

// Departments: unique names, a department that a goods group still uses is
// not empty, an empty name never reaches the database.
TEST_F(CatalogueTest, DepartmentsRefuseDuplicatesAndCountGroupsAsUse)
{
    TDzialy dzialy(db());
    qint32 napoje = 0, slodycze = 0;
    ASSERT_EQ(dzialy.Dodaj(QStringLiteral("Napoje"), &napoje), TWynikZapisu::Zapisano) << dzialy.Blad().toStdString();
    ASSERT_EQ(dzialy.Dodaj(QStringLiteral("Słodycze"), &slodycze), TWynikZapisu::Zapisano);
    EXPECT_EQ(rows("select aktywny from dzialypoztow where nazwa = 'Napoje'"), "1");

    EXPECT_EQ(dzialy.Dodaj(QStringLiteral("Napoje")), TWynikZapisu::Duplikat);
    EXPECT_EQ(dzialy.ZmienNazwe(slodycze, QStringLiteral("Napoje")), TWynikZapisu::Duplikat);
    // Neither the refused insert nor the refused rename changed the table.
    EXPECT_EQ(rows("select nazwa from dzialypoztow order by nazwa"), "Napoje | Słodycze");
    // A name of spaces only counts as empty. The answer is an error with a text, not a duplicate.
    EXPECT_EQ(dzialy.Dodaj(QStringLiteral("  ")), TWynikZapisu::Blad);
    EXPECT_FALSE(dzialy.Blad().isEmpty());

    exec(QStringLiteral("insert into grupypoztow (id, aktywny, nazwa, dzialid) values (null, 1, 'Soki', %1)").arg(napoje));
    // Groups and items are added together: the group makes 1, the item below makes 2.
    EXPECT_EQ(dzialy.LiczbaUzyc(napoje), 1);
    exec(QStringLiteral("insert into poztow (id, nazwa, dzialid) values (0, 'Cola', %1)").arg(napoje));
    EXPECT_EQ(dzialy.LiczbaUzyc(napoje), 2);
    EXPECT_EQ(dzialy.LiczbaUzyc(slodycze), 0);
    // Allowed because its count of uses is 0; only the department in use remains in the list.
    ASSERT_TRUE(dzialy.Usun(slodycze));

    QList<TDzialWiersz> list;
    ASSERT_TRUE(dzialy.Lista(&list));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.first().ID, napoje);
}

// Groups by owner go through record table 69, written whole: a rename sets
// AKTYWNY 1 and DZIALID 0 again; names are cut to 30 characters.
TEST_F(CatalogueTest, OwnerGroupsAreWrittenWholeAndCutToThirtyCharacters)
{
    // The group dictionary writes through the manager's record table, so the manager must be
    // attached first. The inner block ends the dictionary before Done() is called.
    db::TOraDBManager manager;
    ASSERT_TRUE(manager.Attach(db()));
    {
        TGrupyWW grupy(manager, db());
        const QString longName = QStringLiteral("Grupa właściciela o bardzo długiej nazwie");
        // Makes sure that left(35) really gives 35 characters, so that the cut to 30 is put to the
        // test.
        ASSERT_GE(longName.size(), 35);
        ASSERT_TRUE(grupy.Dodaj(longName.left(35))) << grupy.Blad().toStdString();
        EXPECT_EQ(rows("select nazwa, aktywny, dzialid from grupypoztowww"),
                  longName.left(30).toStdString() + " 1 0");

        // Moves both columns away from what the dictionary writes, otherwise the rename could not
        // be seen to put them back.
        exec(QStringLiteral("update grupypoztowww set aktywny = 0, dzialid = 7"));
        QList<TDzialWiersz> list;
        ASSERT_TRUE(grupy.Lista(&list));
        ASSERT_EQ(list.size(), 1);
        ASSERT_TRUE(grupy.Zmien(list.first().ID, QStringLiteral("Shell"))) << grupy.Blad().toStdString();
        EXPECT_EQ(rows("select nazwa, aktywny, dzialid from grupypoztowww"), "Shell 1 0");
    }
    manager.Done();
}

TEST_F(CatalogueTest, FeatureNamesAreUniquePerTypeWithoutRegardToCase)
{
    TCechy cechy(db());
    qint32 kolor = 0;
    // The spaces around the name are dropped before it is stored.
    ASSERT_EQ(cechy.Dodaj(TypCechy::PozycjaTowarowa, false, QStringLiteral("  Kolor "), &kolor), TWynikZapisu::Zapisano)
        << cechy.Blad().toStdString();
    EXPECT_EQ(rows("select nazwa, aktywny, typ, centralaid, cechaid > 0 from cecha"), "Kolor 1 1 0 true");
    // Taken out of use but still in the table, which is what the next check needs.
    ASSERT_TRUE(cechy.UstawAktywny(kolor, false));

    // Deleted, another case: still a duplicate of its type, not of another.
    EXPECT_EQ(cechy.Dodaj(TypCechy::PozycjaTowarowa, false, QStringLiteral("KOLOR")), TWynikZapisu::Duplikat);
    EXPECT_EQ(cechy.Dodaj(TypCechy::NrRejestracyjny, false, QStringLiteral("KOLOR")), TWynikZapisu::Zapisano);

    // Added while the deleted ones are shown: created deleted.
    qint32 rozmiar = 0;
    ASSERT_EQ(cechy.Dodaj(TypCechy::PozycjaTowarowa, true, QStringLiteral("Rozmiar"), &rozmiar), TWynikZapisu::Zapisano);
    QList<TCechaWiersz> list;
    // The flag picks one list or the other, not both together: true gives only the deleted
    // features, false only the active ones. The active list is empty because the active KOLOR
    // belongs to another type.
    ASSERT_TRUE(cechy.Lista(TypCechy::PozycjaTowarowa, true, &list));
    EXPECT_EQ(names(list), "Kolor,Rozmiar");
    ASSERT_TRUE(cechy.Lista(TypCechy::PozycjaTowarowa, false, &list));
    EXPECT_EQ(names(list), "");

    // A rename looks only in the list shown: an active feature may take the
    // name of a deleted one, a deleted one may not.
    qint32 smak = 0;
    ASSERT_EQ(cechy.Dodaj(TypCechy::PozycjaTowarowa, false, QStringLiteral("Smak"), &smak), TWynikZapisu::Zapisano);
    // Rozmiar was created deleted, so it is compared with the deleted Kolor, again without regard
    // to case.
    EXPECT_EQ(cechy.ZmienNazwe(TypCechy::PozycjaTowarowa, true, rozmiar, QStringLiteral("kolor")),
              TWynikZapisu::Duplikat);
    EXPECT_EQ(cechy.ZmienNazwe(TypCechy::PozycjaTowarowa, false, smak, QStringLiteral("kolor ")),
              TWynikZapisu::Zapisano);
    // Trimmed, with the letter case kept as typed. Adding is stricter than renaming: an add is
    // also refused for the name of a feature in the other list.
    EXPECT_EQ(rows(QStringLiteral("select nazwa from cecha where cechaid = ") + QString::number(smak)), "kolor");
}

TEST_F(CatalogueTest, DictionaryEntriesAreUniquePerFeatureAndStayListedWhenDeleted)
{
    TCechy cechy(db());
    qint32 kolor = 0, smak = 0;
    ASSERT_EQ(cechy.Dodaj(1, false, QStringLiteral("Kolor"), &kolor), TWynikZapisu::Zapisano);
    ASSERT_EQ(cechy.Dodaj(1, false, QStringLiteral("Smak"), &smak), TWynikZapisu::Zapisano);
    qint32 zielony = 0;
    ASSERT_EQ(cechy.DodajDoSlownika(kolor, QStringLiteral(" zielony "), &zielony), TWynikZapisu::Zapisano);
    ASSERT_EQ(cechy.DodajDoSlownika(kolor, QStringLiteral("Czerwony")), TWynikZapisu::Zapisano);
    // Compared after trimming and without regard to case, but only within one feature: the same
    // word is accepted for smak on the next line.
    EXPECT_EQ(cechy.DodajDoSlownika(kolor, QStringLiteral("ZIELONY")), TWynikZapisu::Duplikat);
    EXPECT_EQ(cechy.DodajDoSlownika(smak, QStringLiteral("ZIELONY")), TWynikZapisu::Zapisano);
    EXPECT_EQ(cechy.ZmienWSlowniku(kolor, zielony, QStringLiteral("czerwony")), TWynikZapisu::Duplikat);
    // The refused change left the old name. The code was never given and is null, shown here as a
    // dash.
    EXPECT_EQ(rows(QStringLiteral("select nazwa, coalesce(kod, '-'), aktywny, centralaid from slownik where slownikid = ")
                   + QString::number(zielony)),
              "zielony - 1 0");

    ASSERT_TRUE(cechy.UstawAktywnyWpisu(zielony, false));
    QList<TSlownikWiersz> list;
    // Unlike the list of features, this one has no flag for deleted entries: both come back, and
    // the caller tells them apart by Aktywny.
    ASSERT_TRUE(cechy.Slownik(kolor, &list));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(1).Nazwa, QStringLiteral("zielony"));
    EXPECT_FALSE(list.at(1).Aktywny);

    // A value longer than the dialog takes is cut to 60.
    ASSERT_EQ(cechy.DodajDoSlownika(smak, QString(70, QLatin1Char('x'))), TWynikZapisu::Zapisano);
    EXPECT_EQ(rows("select max(length(nazwa)) from slownik"), "60");
}

TEST_F(CatalogueTest, FleetClassesKeepTheirKindCodeLengthAndUse)
{
    TUTAPozTow dane(db());
    qint32 gUta = 0, gDkv = 0;
    ASSERT_EQ(dane.DodajGrupe(FlotaTyp::UTA, QStringLiteral("Paliwa"), QStringLiteral("P1"), &gUta),
              TWynikZapisu::Zapisano);
    ASSERT_EQ(dane.DodajGrupe(FlotaTyp::DKV, QStringLiteral("Myjnia"), QStringLiteral("M1"), &gDkv),
              TWynikZapisu::Zapisano);

    // One record serves all three adds; only the group and the description change between them, so
    // the differences in the stored code come from the kind alone.
    TUTAPozTowWiersz p;
    p.Description = QStringLiteral("Diesel");
    p.CodeOld = QStringLiteral("01");
    p.CodeNew = QStringLiteral("1234567");
    p.MinPrice = *Currency::fromDecimalString(QStringLiteral("1.50"));
    p.MaxPrice = *Currency::fromDecimalString(QStringLiteral("9.99"));
    p.MinQuan = 1;
    p.MaxQuan = 500;
    p.GrupaID = gDkv;
    qint32 dkv = 0, uta = 0, bezGrupy = 0;
    ASSERT_EQ(dane.Dodaj(FlotaTyp::DKV, p, &dkv), TWynikZapisu::Zapisano) << dane.Blad().toStdString();
    p.GrupaID = gUta;
    p.Description = QStringLiteral("Benzyna");
    ASSERT_EQ(dane.Dodaj(FlotaTyp::UTA, p, &uta), TWynikZapisu::Zapisano);
    p.GrupaID = 0;
    p.Description = QStringLiteral("AdBlue");
    ASSERT_EQ(dane.Dodaj(FlotaTyp::UTA, p, &bezGrupy), TWynikZapisu::Zapisano);
    // The same 1234567 is kept as 123456 for DKV (kind 2) and as 12345 for UTA (kind 1).
    EXPECT_EQ(rows("select codenew, flotatyp, aktywny, minprice, maxquan from uta_poztow order by uta_poztowid"),
              "123456 2 1 1.5000 500 | 12345 1 1 1.5000 500 | 12345 1 1 1.5000 500");

    // "Kod grupy": products without a group last.
    QList<TUTAPozTowWiersz> list;
    ASSERT_TRUE(dane.Lista(FlotaTyp::UTA, TUTASort::KodGrupy, &list));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).Description, QStringLiteral("Benzyna"));
    EXPECT_EQ(list.at(0).GrCode, QStringLiteral("P1"));
    EXPECT_EQ(list.at(1).Description, QStringLiteral("AdBlue"));
    ASSERT_TRUE(dane.Lista(FlotaTyp::UTA, TUTASort::Nazwa, &list));
    EXPECT_EQ(list.at(0).Description, QStringLiteral("AdBlue"));

    // A product that an item uses as its DKV class cannot go from the UTA list either.
    exec(QStringLiteral("insert into poztow (id, nazwa, dkv_poztowid) values (0, 'ON', %1)").arg(uta));
    bool used = false;
    ASSERT_TRUE(dane.CzyUzywany(uta, &used));
    EXPECT_TRUE(used);
    ASSERT_TRUE(dane.CzyUzywany(bezGrupy, &used));
    EXPECT_FALSE(used);

    // A group's delete looks only at products of its own kind.
    bool ma = false;
    ASSERT_TRUE(dane.CzyGrupaMaPozycje(FlotaTyp::UTA, gUta, &ma));
    EXPECT_TRUE(ma);
    // Swaps the products around: the UTA one leaves the group and the DKV one enters it. The same
    // group number then answers false for UTA and true for DKV.
    exec(QStringLiteral("update uta_poztow set uta_grpoztowid = 0 where uta_poztowid = %1").arg(uta));
    exec(QStringLiteral("update uta_poztow set uta_grpoztowid = %1 where uta_poztowid = %2").arg(gUta).arg(dkv));
    ASSERT_TRUE(dane.CzyGrupaMaPozycje(FlotaTyp::UTA, gUta, &ma));
    EXPECT_FALSE(ma);
    ASSERT_TRUE(dane.CzyGrupaMaPozycje(FlotaTyp::DKV, gUta, &ma));
    EXPECT_TRUE(ma);

    // An edit writes the group 0 when it is cleared.
    TUTAPozTowWiersz e = list.at(1);
    e.GrupaID = 0;
    e.Description = QStringLiteral("Benzyna 95");
    ASSERT_EQ(dane.Zmien(e), TWynikZapisu::Zapisano);
    EXPECT_EQ(rows(QStringLiteral("select description, uta_grpoztowid from uta_poztow where uta_poztowid = ") + QString::number(e.ID)),
              "Benzyna 95 0");
}

TEST_F(CatalogueTest, NewItemKindsFollowPackagingAndRawMaterialSettings)
{
    // Each kind is a power of two. The first flag adds 32, the second adds 64 and 128, and neither
    // touches the basic five.
    EXPECT_EQ(TypyDoWyboru(false, false), (QList<int>{1, 2, 4, 8, 16}));
    EXPECT_EQ(TypyDoWyboru(true, false), (QList<int>{1, 2, 4, 8, 16, 32}));
    EXPECT_EQ(TypyDoWyboru(false, true), (QList<int>{1, 2, 4, 8, 16, 64, 128}));
    EXPECT_EQ(TypyDoWyboru(true, true), (QList<int>{1, 2, 4, 8, 16, 32, 64, 128}));
    // Zero and negative quantities count as one piece, so a barcode always stands for at least
    // one.
    EXPECT_EQ(IloscKoduKreskowego(0), 1);
    EXPECT_EQ(IloscKoduKreskowego(-3), 1);
    EXPECT_EQ(IloscKoduKreskowego(6), 6);
}

TEST_F(CatalogueTest, TheBasePriceIsKeptInThousandths)
{
    exec(QStringLiteral("insert into poztow (id, nazwa, obrot) values (7, 'Kawa', 12345)"));
    TCenaBazowaPozTow cena(db());
    Currency c;
    QString nazwa;
    ASSERT_TRUE(cena.Czytaj(7, &c, &nazwa));
    // The column holds whole thousandths: 12345 is read as 12.345.
    EXPECT_EQ(c.toDecimalString(3), QStringLiteral("12.345"));
    EXPECT_EQ(nazwa, QStringLiteral("Kawa"));
    ASSERT_TRUE(cena.Zapisz(7, *Currency::fromDecimalString(QStringLiteral("3.4567"))));
    // 3.4567 is 3456.7 thousandths, rounded to 3457 and not cut to 3456.
    EXPECT_EQ(rows("select obrot from poztow where id = 7"), "3457");
    // An item that does not exist is not an error: the read succeeds and the price becomes 0,
    // replacing the one left from before. The name may be left out of the call.
    ASSERT_TRUE(cena.Czytaj(99, &c));
    EXPECT_EQ(c, Currency());
}
