// The goods multi-select: groups with " WSZYSTKIE" first, the activity
// filter, moves by name and back by id, goods of one name, a name gone from
// the goods, emptying the choice with another group shown, and the owner's
// table, which changes only on OK.

#include "goods/pickers/ui/fwyborpt.h"
#include "goods/pickers/wyborpt.h"

#include "../core/ui/scriptedprompt.h"
#include "support/builders.h"
#include "support/shots.h"
#include "support/testdatabase.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::goods {
namespace {

QString nazwyWyboru(const TWybraneTowary &w)
{
    QStringList l;
    for (const TWybranyTowar &t : w)
        l << QStringLiteral("%1 %2").arg(t.ptID).arg(t.Nazwa);
    return l.join(QStringLiteral(" | "));
}

// Groups "Napoje" (1) and "Słodycze" (2); goods: two of the name "Kawa"
// (10 in group 1, 11 in group 2), "KAWA" (15, group 2, deleted), "Herbata" (12,
// group 1), "Woda" (14, group 1), "Cukierki" (13, group 2, deleted).
class WyborPTTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into grupypoztow (id, aktywny, nazwa) values (1, 1, 'Napoje'), (2, 1, 'Słodycze')"));
        towar(10, "Kawa", 1);
        towar(11, "Kawa", 2);
        towar(12, "Herbata", 1);
        towar(14, "Woda", 1);
        test::addGoods(db(), {.ID = 13, .Aktywny = false, .Nazwa = QStringLiteral("Cukierki"), .GrupaId = 2});
        test::addGoods(db(), {.ID = 15, .Aktywny = false, .Nazwa = QStringLiteral("KAWA"), .GrupaId = 2});
    }
    void towar(qint32 id, const char *nazwa, qint32 grupa)
    {
        test::addGoods(db(), {.ID = id, .Nazwa = QString::fromUtf8(nazwa), .GrupaId = grupa});
    }
    // The group row of a name.
    int grupa(const TWyborPT &w, const QString &nazwa)
    {
        for (int i = 0; i < w.Grupy().size(); ++i)
            if (w.Grupy()[i].Nazwa == nazwa)
                return i;
        return -1;
    }
    void zaznacz(TWyborPT &w, const QString &nazwa) { w.Zaznacz(int(w.Lista().indexOf(nazwa))); }
};

TEST_F(WyborPTTest, AllGroupsComeFirstAndTheFilterChoosesActiveDeletedOrBoth)
{
    TWyborPT w(db());
    ASSERT_TRUE(w.OtworzGrupy()) << w.Blad().toStdString();
    ASSERT_EQ(w.Grupy().size(), 3);
    EXPECT_EQ(w.Grupy()[0].Nazwa, QStringLiteral(" WSZYSTKIE"));
    EXPECT_EQ(w.Grupy()[0].ID, 0);
    EXPECT_EQ(w.BiezacaGrupa(), 0);
    struct Przypadek
    {
        const char *grupa;
        TFiltrAktywnosciPT filtr;
        QStringList lista;
    };
    for (const Przypadek &p :
         {Przypadek{" WSZYSTKIE", TFiltrAktywnosciPT::Aktywne, {"Herbata", "Kawa", "Kawa", "Woda"}},
          Przypadek{" WSZYSTKIE", TFiltrAktywnosciPT::Wszystkie, {"Cukierki", "Herbata", "Kawa", "Kawa", "KAWA", "Woda"}},
          Przypadek{" WSZYSTKIE", TFiltrAktywnosciPT::Usuniete, {"Cukierki", "KAWA"}},
          Przypadek{"Napoje", TFiltrAktywnosciPT::Aktywne, {"Herbata", "Kawa", "Woda"}},
          Przypadek{"Słodycze", TFiltrAktywnosciPT::Wszystkie, {"Cukierki", "Kawa", "KAWA"}},
          Przypadek{"Słodycze", TFiltrAktywnosciPT::Usuniete, {"Cukierki", "KAWA"}}}) {
        SCOPED_TRACE(std::string(p.grupa) + " " + std::to_string(int(p.filtr)));
        ASSERT_TRUE(w.UstawFiltr(p.filtr));
        ASSERT_TRUE(w.UstawGrupe(grupa(w, QString::fromUtf8(p.grupa))));
        QStringList l = w.Lista();
        EXPECT_EQ(l.join(QLatin1Char(',')).toLower(), p.lista.join(QLatin1Char(',')).toLower());
    }
}

TEST_F(WyborPTTest, GoodsOfOneNameGiveTheFirstOfThemOnceAndAreNotListedAgain)
{
    TWyborPT w(db());
    ASSERT_TRUE(w.OtworzGrupy());
    ASSERT_TRUE(w.refresh());
    // The second "Kawa" of the list: the first in the goods' order is taken.
    w.Zaznacz(int(w.Lista().lastIndexOf(QStringLiteral("Kawa"))));
    w.Dodaj();
    EXPECT_EQ(nazwyWyboru(w.Wybrane()), QStringLiteral("10 Kawa"));
    // The other "Kawa" is still listed until the list is rebuilt; moving it
    // does not choose the same goods twice.
    zaznacz(w, QStringLiteral("Kawa"));
    w.Dodaj();
    EXPECT_EQ(nazwyWyboru(w.Wybrane()), QStringLiteral("10 Kawa"));
    EXPECT_FALSE(w.Lista().contains(QStringLiteral("Kawa")));
    w.RefreshvtTowary();
    EXPECT_EQ(w.Lista(), QStringList({"Herbata", "Woda"}));
    ASSERT_TRUE(w.UstawFiltr(TFiltrAktywnosciPT::Wszystkie));
    EXPECT_EQ(w.Lista(), QStringList({"Cukierki", "Herbata", "Woda"})); // nor "KAWA": names match without case

    // ">>" from a fresh list takes every name once.
    ASSERT_TRUE(w.UstawFiltr(TFiltrAktywnosciPT::Aktywne));
    w.UsunWszystkie();
    w.RefreshvtTowary();
    w.DodajWszystkie();
    EXPECT_TRUE(w.Lista().isEmpty());
    QList<qint32> ids;
    for (const TWybranyTowar &t : w.Wybrane())
        ids << t.ptID;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, QList<qint32>({10, 12, 14}));
}

TEST_F(WyborPTTest, MovingANameNoLongerAmongTheGoodsDropsItFromTheList)
{
    TWyborPT w(db());
    ASSERT_TRUE(w.OtworzGrupy());
    ASSERT_TRUE(w.refresh());
    exec(QStringLiteral("update poztow set nazwa = 'Herbata zielona' where id = 12"));
    ASSERT_TRUE(w.CzytajTowary());
    zaznacz(w, QStringLiteral("Herbata"));
    const int przed = int(w.Lista().size());
    w.Dodaj();
    EXPECT_TRUE(w.Wybrane().isEmpty());
    EXPECT_EQ(w.Lista().size(), przed - 1);
    EXPECT_FALSE(w.Lista().contains(QStringLiteral("Herbata")));
    // The selection moved to the item that took its place.
    EXPECT_EQ(w.Lista().value(w.Zaznaczony()), QStringLiteral("Kawa"));
    // The last item removed: the selection goes to the one before it.
    zaznacz(w, QStringLiteral("Woda"));
    w.Dodaj();
    EXPECT_EQ(w.Zaznaczony(), int(w.Lista().size()) - 1);
}

TEST_F(WyborPTTest, EmptyingTheChoiceWithAnotherGroupShownListsOnlyThatGroups)
{
    TWyborPT w(db());
    ASSERT_TRUE(w.OtworzGrupy());
    ASSERT_TRUE(w.UstawGrupe(grupa(w, QStringLiteral("Napoje"))));
    zaznacz(w, QStringLiteral("Herbata"));
    w.Dodaj();
    ASSERT_TRUE(w.UstawGrupe(grupa(w, QStringLiteral("Słodycze"))));
    zaznacz(w, QStringLiteral("Kawa"));
    w.Dodaj();
    EXPECT_EQ(nazwyWyboru(w.Wybrane()), QStringLiteral("12 Herbata | 11 Kawa"));
    EXPECT_TRUE(w.Lista().isEmpty());
    w.UsunWszystkie();
    EXPECT_TRUE(w.Wybrane().isEmpty());
    EXPECT_EQ(w.Lista(), QStringList({"Kawa"}));
    ASSERT_TRUE(w.UstawGrupe(grupa(w, QStringLiteral("Napoje"))));
    EXPECT_EQ(w.Lista(), QStringList({"Herbata", "Kawa", "Woda"}));
}

TEST_F(WyborPTTest, BackMovesTheCurrentChosenRowToTheListAndSelectsIt)
{
    TWyborPT w(db());
    ASSERT_TRUE(w.OtworzGrupy());
    ASSERT_TRUE(w.UstawGrupe(grupa(w, QStringLiteral("Napoje"))));
    w.DodajWszystkie();
    ASSERT_EQ(w.Wybrane().size(), 3);
    w.UstawBiezacyWybrany(int(w.Wybrane().size()) - 1);
    const QString nazwa = w.Wybrane().last().Nazwa;
    w.Usun();
    EXPECT_EQ(w.Lista(), QStringList({nazwa}));
    EXPECT_EQ(w.Zaznaczony(), 0);
    EXPECT_EQ(w.Wybrane().size(), 2);
    // A chosen row outside the shown group leaves without coming to the list.
    ASSERT_TRUE(w.UstawGrupe(grupa(w, QStringLiteral("Słodycze"))));
    w.UstawBiezacyWybrany(0);
    w.Usun();
    EXPECT_EQ(w.Wybrane().size(), 1);
    EXPECT_FALSE(w.Lista().contains(QStringLiteral("Herbata")));
}

TEST_F(WyborPTTest, TheOwnersTableChangesOnlyOnOk)
{
    test::ScriptedPrompt pytania;
    TWybraneTowary wlasciciela{{12, QStringLiteral("Herbata")}};
    const TWybraneTowary przed = wlasciciela;
    {
        TfWyborPT d(db());
        d.SetVTTowary(&wlasciciela);
        d.refresh();
        EXPECT_EQ(d.dbgWidoki->item(0, 0)->text(), QStringLiteral(" WSZYSTKIE"));
        EXPECT_EQ(d.lbPola->count(), 3); // Herbata is chosen already
        d.bUsunWszystkie->click();
        d.bDodajWszystkie->click();
        EXPECT_EQ(d.dbgWybTowary->rowCount(), 3);
        d.bAnuluj->click();
    }
    EXPECT_EQ(wlasciciela, przed);
    {
        TfWyborPT d(db());
        d.SetVTTowary(&wlasciciela);
        d.refresh();
        d.cbAktywne->setCurrentIndex(2); // USUNIĘTE
        ASSERT_EQ(d.lbPola->count(), 2);
        d.lbPola->setCurrentRow(0);
        d.bDodaj->click();
        d.show();
        d.grab().save(::vask::test::shotFolder(QStringLiteral("i130")) + QStringLiteral("/fwyborpt.png"));
        d.bZatwierdz->click();
    }
    EXPECT_EQ(nazwyWyboru(wlasciciela), QStringLiteral("12 Herbata | 13 Cukierki"));
    EXPECT_TRUE(pytania.texts.isEmpty()) << pytania.texts.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace vask::goods
