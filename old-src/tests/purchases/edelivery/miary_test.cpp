/*
 * Runs TMiary against the fixture's database, which already holds the units karton, sztuka and
 * zgrzewka. The rule checks take records built in memory and hand back a message, so a refused
 * record is not written here. The write test goes the other way: it saves a unit first, because
 * the dependency saved next needs that unit's ID. The last two tests call static methods that
 * depend on the station kind or on the settings.
 */
#include "purchases/edelivery/miary.h"

#include "purchases/edelivery/edeliveryfixture.h"

#include <gtest/gtest.h>

namespace vask::purchases {
namespace {

using MiaryTest = EDeliveryDatabaseTest;

// An id of 0 stands for a dependency that has not been written yet.
db::TRecMiaryZal zal(const char *nazwa, qint32 zak, qint32 sprz, qint32 wielkosc, qint32 id = 0)
{
    db::TRecMiaryZal r{};
    r.ID = id;
    r.Nazwa = nazwa;
    r.JedZakId = zak;
    r.JedSprzedId = sprz;
    r.Wielkosc = wielkosc;
    return r;
}

TEST_F(MiaryTest, DependencyRulesInTheirOrder)
{
    TMiary m(db());
    // first() needs a non-empty list, so the fixture must hold a dependency of karton.
    const qint32 kartonDoSztuk = m.quMiaryZal(karton).first().ID;
    // Some rows break two rules, which pins the order: the blank name also repeats an existing
    // pair, and the missing sales unit comes with size 0. The last two rows pass, as a record does
    // not clash with itself and sztuka to karton is a different pair from karton to sztuka.
    const struct
    {
        const char *name;
        db::TRecMiaryZal zal;
        qint32 edytowana;
        const char *message;
    } cases[] = {
        {"no name", zal(" ", karton, sztuka, 12), 0, "Nie wprowadzono nazwy zależności!"},
        {"no purchase unit", zal("x", 0, sztuka, 12), 0, "Nie wprowadzono jednostki zakupu!"},
        {"no sales unit", zal("x", karton, 0, 0), 0, "Nie wprowadzono jednostki sprzedaży!"},
        {"size 1", zal("x", karton, sztuka, 1), 0, "Wielkość zależności powinna być większa od 1!"},
        {"same units", zal("x", karton, karton, 12), 0, "Jednostki zakupu i sprzedaży powinny być różne!"},
        {"duplicate pair", zal("x", karton, sztuka, 10), 0, "Zależność pomiędzy tymi jednostkami już istnieje!"},
        {"own pair edited", zal("Karton 10", karton, sztuka, 10, kartonDoSztuk), kartonDoSztuk, ""},
        {"reverse pair", zal("Sztuka", sztuka, karton, 2), 0, ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        const TNaruszenie n = m.SprawdzZal(k.zal, k.edytowana);
        EXPECT_EQ(n.tekst, QString::fromUtf8(k.message));
        EXPECT_EQ(static_cast<bool>(n), *k.message != 0);
    }
    EXPECT_EQ(TMiary::SprawdzMiare(db::TRecMiary{}).tekst, QStringLiteral("Nie wprowadzono nazwy jednostki miary!"));
    db::TRecMiary bezSkrotu{};
    bezSkrotu.Nazwa = "paleta";
    EXPECT_EQ(TMiary::SprawdzMiare(bezSkrotu).tekst, QStringLiteral("Nie wprowadzono nazwy skróconej jednostki miary!"));
}

TEST_F(MiaryTest, UnitsAndTheirDependenciesReadAndWritten)
{
    TMiary m(db());
    db::TRecMiary paleta{};
    paleta.Aktywny = true;
    paleta.Nazwa = "paleta";
    paleta.NazwaSkr = "pal.";
    m.ZapiszMiare(paleta);
    // Saving fills in the ID, so the second save changes the same row and the list below shows
    // paleta once.
    ASSERT_NE(paleta.ID, 0);
    paleta.Aktywny = false;
    m.ZapiszMiare(paleta);
    EXPECT_FALSE(m.CzytajMiare(paleta.ID)->Aktywny);

    QStringList nazwy;
    for (const TWierszMiary &w : m.quMiary())
        nazwy << w.Nazwa;
    EXPECT_EQ(nazwy, (QStringList{"karton", "paleta", "sztuka", "zgrzewka"}));
    QStringList aktywne;
    for (const TMiaraDoWyboru &w : m.AktywneMiary())
        aktywne << w.Nazwa;
    EXPECT_EQ(aktywne, (QStringList{"karton", "sztuka", "zgrzewka"}));

    // A unit's dependencies on either side, by name.
    db::TRecMiaryZal z = zal("Paleta 40", paleta.ID, karton, 40);
    m.ZapiszZal(z);
    ASSERT_NE(z.ID, 0);
    const QList<TWierszMiaryZal> kartonu = m.quMiaryZal(karton);
    // Karton is the sales unit of the new dependency, yet it appears in karton's list. The
    // assertion also guards the indexing below.
    ASSERT_EQ(kartonu.size(), 2);
    EXPECT_EQ(kartonu[0].Nazwa, QStringLiteral("Karton 12"));
    EXPECT_EQ(kartonu[0].JednZakupu, QStringLiteral("karton"));
    EXPECT_EQ(kartonu[0].JednSprzed, QStringLiteral("sztuka"));
    EXPECT_EQ(kartonu[0].Wielkosc, 12);
    EXPECT_EQ(kartonu[1].Nazwa, QStringLiteral("Paleta 40"));
    EXPECT_EQ(m.CzytajZal(z.ID)->Wielkosc, 40);
    EXPECT_FALSE(m.CzytajZal(999999).has_value());
}

TEST_F(MiaryTest, ShortNamesOfferedByStationKind)
{
    const QStringList stala = TMiary::SkrotyDoWyboru(0, QString());
    ASSERT_EQ(stala.size(), 14);
    EXPECT_EQ(stala.first(), QStringLiteral("SZT"));
    // KG is already among the 14 names, so nothing is added; "szt." differs from "SZT" and goes to
    // the end as the fifteenth.
    EXPECT_EQ(TMiary::SkrotyDoWyboru(1, QStringLiteral("KG")), stala);
    EXPECT_EQ(TMiary::SkrotyDoWyboru(1, QStringLiteral("szt.")), stala + QStringList{QStringLiteral("szt.")});
    for (quint8 kind : {2, 3, 5, 6})
        EXPECT_TRUE(TMiary::SkrotyDoWyboru(kind, QStringLiteral("szt.")).isEmpty()) << int(kind);
}

TEST_F(MiaryTest, ReadOnlyWhenTheHeadOfficeKeepsThem)
{
    EXPECT_FALSE(TMiary::TylkoOdczyt(*reg));
    reg->WriteBool(QStringLiteral("DoCentrali"), QStringLiteral("Centrala"), true);
    EXPECT_TRUE(TMiary::TylkoOdczyt(*reg));
}

} // namespace
} // namespace vask::purchases
