// The goods catalogue window and its chooser, offscreen over a station
// database: the boxes drive the list, the delete button follows "Pokaż
// usunięte", the chooser hides the item operations, and the catalogue module
// opens its browser.

#include "goods/card/ui/fpoztowadmin.h"

#include "../core/ui/scriptedprompt.h"
#include "app/actions.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

class PozTowAdminFormTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        exec(QStringLiteral("insert into poztow (id, aktywny, nazwa, indtow, typpoztow, cenasprzedazy) values "
                            "(1, 1, 'Cola', 'A1', 2, 500), (2, 1, 'Mycie', 'U1', 8, 2000), (3, 0, 'Stara', 'D1', 2, 100)"));
        exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values "
                            "(0, 2, 1, 'K1', 1, 0), (0, 2, 1, 'K2', 1, 0), (0, 2, 1, 'K3', 1, 0)"));
    }
};

QStringList kolumna(QTableWidget *g, int c)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->item(r, c)->text();
    return out;
}

} // namespace

TEST_F(PozTowAdminFormTest, BoxesAndOrderDriveTheList)
{
    TfPozTowAdmin w(db());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(kolumna(w.grid, 0), (QStringList{"Cola", "Mycie"}));
    EXPECT_EQ(w.bUsun->text(), QStringLiteral("&Usuń"));

    w.cbPokazUsuniete->setChecked(true);
    EXPECT_EQ(kolumna(w.grid, 0), QStringList{"Stara"});
    EXPECT_EQ(w.bUsun->text(), QStringLiteral("P&rzywróć"));
    w.cbPokazUsuniete->setChecked(false);

    w.cbUslugi->setChecked(false);
    EXPECT_EQ(kolumna(w.grid, 0), QStringList{"Cola"});
    // The all-kinds button clears every kind box and refreshes once.
    w.bWszystkie->click();
    EXPECT_EQ(w.bWszystkie->text(), QStringLiteral("+"));
    EXPECT_FALSE(w.cbArtykuly->isChecked());
    EXPECT_EQ(w.grid->rowCount(), 0);
    w.bWszystkie->click();
    EXPECT_EQ(w.grid->rowCount(), 2);

    // "Kod kreskowy": one row per barcode.
    w.cbKolejnosc->setCurrentIndex(KolKodKresk);
    EXPECT_EQ(kolumna(w.grid, 0), (QStringList{"K1", "K2", "K3"}));
    w.SetOnBarCode(QStringLiteral("K2"));
    EXPECT_EQ(w.GetSelectedPozTowID(), 1);

    // The group markup needs a group from the tree; nobody logged in holds
    // the rights of the actions.
    EXPECT_FALSE(w.bNarzutGrupy->isEnabled());
    EXPECT_FALSE(w.bNarzutPozycji->isEnabled());
    EXPECT_FALSE(w.bNowa->isEnabled());
    EXPECT_TRUE(w.bPokaz->isEnabled());
}

TEST_F(PozTowAdminFormTest, ChooserHidesTheItemOperations)
{
    TfPozTowWyb w(db());
    for (QPushButton *b : {w.Lista()->bNowa, w.Lista()->bEdytuj, w.Lista()->bUsun, w.Lista()->bPokaz, w.Lista()->bNarzutGrupy})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(w.Lista()->cbPokazUsuniete->isChecked());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wybierz asortyment"));
    w.Lista()->grid->setCurrentCell(1, 0);
    EXPECT_EQ(w.GetSelectedPozTowID(), 2);
    EXPECT_EQ(w.GetSelectedPozTowName(), QStringLiteral("Mycie"));
    EXPECT_EQ(w.GetSelectedTypPoztow(), 8);
}

TEST_F(PozTowAdminFormTest, CatalogueModuleOpensItsBrowser)
{
    app::ClearOpeners();
    RegisterKartotekaOpeners();
    EXPECT_TRUE(app::HasOpener(QStringLiteral("acPozTow")));
    app::ClearOpeners();

    TKartotekaPozTow m(12, db());
    m.Init(true, true);
    ASSERT_NE(m.Przegladarka(), nullptr);
    EXPECT_EQ(m.Window(), m.Przegladarka());
    EXPECT_EQ(m.Modul().Tryb, TrybPrzegladanie);
    m.Przegladarka()->setAttribute(Qt::WA_DeleteOnClose, false);
    m.Ustaw(2);
    EXPECT_EQ(m.Przegladarka()->GetSelectedPozTowID(), 2);
    m.Zamknij();
    delete m.Przegladarka();
}
