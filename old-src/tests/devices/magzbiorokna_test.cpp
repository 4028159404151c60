/*
 * Checks the tank windows against a test database: the warehouse list, the editor and the litre
 * table, with pictures of them saved on the way. The first window test goes through TModMagZbior,
 * whose Pokaz hook answers the dialogs; the others build windows directly, some from the module's
 * data and operations. Most expectations concern the border between text and storage, where litres
 * with a decimal comma become whole hundredths.
 */
#include "core/ui/scriptedprompt.h"
#include "core/util/uzytkownikdesc.h"
#include "devices/forecourt/tanks/ui/magzbiorokna.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::forecourt;

namespace {

void zdjecie(QWidget &w, const char *name)
{
    w.show();
    QApplication::processEvents();
    // For a look at them: VASK_SCREENSHOT_DIR, else the temporary folder.
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-tanks-screens");
    QDir().mkpath(folder);
    EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
}

// Comma and point are both accepted, spaces are skipped, and half a hundredth rounds up: 0,005
// gives 1. Empty text is 0, while text that is no number gives -1, so the two can be told apart.
TEST(SetneTest, TextsAndHundredths)
{
    struct Case
    {
        const char *text;
        qint64 setne;
    } cases[] = {{"500,00", 50000}, {"500.5", 50050}, {"1 234,56", 123456}, {"0,005", 1}, {"", 0}, {"x", -1}};
    for (const Case &c : cases)
        EXPECT_EQ(SetneZTekstu(QString::fromUtf8(c.text)), c.setne) << c.text;
    // Thousands are separated by a no-break space. The expected text is written with an ordinary
    // one and converted, since the two look alike in the source.
    EXPECT_EQ(TekstZSetnych(12345678), QStringLiteral("123 456,78").replace(QLatin1Char(' '), QChar(0xA0)));
}

class MagZbiorOknaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        on = test::addGoods(db(), {.Nazwa = "Olej napędowy", .CenaSprzedazy = 629, .TypPozTow = 1}).ID;
        exec(QStringLiteral("insert into magazyny (id, nazwa, nr, symbol, typ) values (1, 'Główny', '1', 'G', 2), "
                            "(2, 'Sklep', '4', 'POL', 4), (3, 'Zaplecze sklepu', '2', 'ZAP', 2), "
                            "(4, 'Zbiornik ON', 'Z-12', 'ZB1', 1)"));
        // A minimum of 500 litres and a capacity of 20 000, in hundredths. The density is 0 and
        // there is no probe row, so the editor has to supply its own values for both.
        exec(QStringLiteral("insert into zbiornik (id, magazynid, aktywny, poztowid, stanmin, stanmax, stanalarm, gestosc) "
                            "values (5, 4, 1, %1, 50000, 2000000, 0, 0)").arg(on));
        exec(QStringLiteral("insert into tablitr (id, idzb, wysokosc, objetosc) values (0, 5, 0, 0), (0, 5, 14360, 64980), "
                            "(0, 5, 18670, 93970)"));
        // Keeps the ids of new warehouses clear of the fixed ids 1 to 4.
        exec(QStringLiteral("select setval('seq_magazyny', 100)"));
        mod = std::make_unique<TModMagZbior>(db());
    }
    qint32 on = 0;
    test::ScriptedPrompt prompts;
    std::unique_ptr<TModMagZbior> mod;
};

TEST_F(MagZbiorOknaTest, TheListAndANewTankThroughTheEditor)
{
    mod->Uruchom();
    TFMagZbior *w = mod->Okno();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->grid->rowCount(), 3); // warehouse 1 is not listed
    EXPECT_EQ(w->grid->item(0, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(w->grid->item(0, 3)->text(), QStringLiteral("Zaplecze"));
    EXPECT_EQ(w->grid->item(2, 3)->text(), QStringLiteral("Zbiornik"));
    EXPECT_EQ(w->grid->item(2, 5)->text(), QStringLiteral("20 000,00").replace(QLatin1Char(' '), QChar(0xA0)));
    zdjecie(*w, "tfmagzbior.png");

    int shown = 0;
    // Accepts the editor once and rejects any later opening, so a failed check ends in a wrong row
    // count instead of an endless loop.
    mod->Pokaz = [&](QDialog &d) {
        auto *ed = qobject_cast<TFMagZb *>(&d);
        if (!ed || shown++ > 0)
            return int(QDialog::Rejected);
        ed->eNR->setText(QStringLiteral("Z-13"));
        ed->eSymbol->setText(QStringLiteral("ZB2"));
        ed->eNazwa->setText(QStringLiteral("Zbiornik PB"));
        // The fuel is found by its id, which the combo box keeps as item data, and not by its
        // name.
        ed->cbPaliwo->setCurrentIndex(ed->cbPaliwo->findData(on));
        ed->ePojemnosc->setText(QStringLiteral("10 000,00"));
        ed->eGestosc->setText(QStringLiteral("700"));
        return int(QDialog::Accepted);
    };
    w->acNowyZbiornik();
    // The capacity of 10 000,00 is stored as 1000000, the entered density of 700 gives way to 820,
    // and the probe number 13 comes from "Z-13".
    EXPECT_EQ(rows("select z.stanmax, z.gestosc, s.sondanr from magazyny m join zbiornik z on z.magazynid = m.id "
                   "join sonda s on s.zbiornikid = z.id where m.nr = 'Z-13'"),
              "1000000.0000 820 13");
    // The list is read again after the tank is saved, without reopening the window.
    EXPECT_EQ(w->grid->rowCount(), 4);
    w->close();
}

TEST_F(MagZbiorOknaTest, OnlyUserZeroMakesWarehouses)
{
    TRecUzytkownikDesc user;
    user.ID = 5;
    SetUzytkownikDesc(user);
    TFMagZbior w(mod->Dm(), mod->Ops(), false);
    EXPECT_FALSE(w.btnNowyMagazyn->isEnabled());
    EXPECT_TRUE(w.grid->isColumnHidden(4)); // no probes at this station
    ClearUzytkownikDesc();
    // A second window after the user is cleared, because the first was built for user 5. The last
    // argument decides whether the probe column shows.
    TFMagZbior w0(mod->Dm(), mod->Ops(), true);
    EXPECT_TRUE(w0.btnNowyMagazyn->isEnabled());
    EXPECT_FALSE(w0.grid->isColumnHidden(4));
}

TEST_F(MagZbiorOknaTest, TheEditorShowsLitresAndGivesHundredths)
{
    TMagZbEdycja e;
    TdmMagZb dm(db());
    ASSERT_TRUE(dm.CzytajMagazyn(4, e.Mag));
    ASSERT_TRUE(dm.CzytajZbiornik(4, e.Zb));
    // The two reads fill the warehouse and the tank; that this is a tank has to be set by hand.
    e.Zbiornik = true;
    TFMagZb ed(dm.Paliwa(), true, true);
    ed.SetData(e);
    EXPECT_EQ(ed.windowTitle(), QStringLiteral("Edycja Zbiornika"));
    EXPECT_EQ(ed.eStanMin->text(), QStringLiteral("500,00"));
    EXPECT_EQ(ed.eGestosc->text(), QStringLiteral("820"));
    EXPECT_TRUE(ed.cbSonda->isChecked()); // no probe row: connected
    zdjecie(ed, "tfmagzb_zbiornik.png");
    // 400,005 litres is 40000.5 hundredths and rounds up to 40001.
    ed.eStanAlarm->setText(QStringLiteral("400,005"));
    ed.cbSonda->setChecked(false);
    ed.GetData(e);
    EXPECT_EQ(e.Zb.StanAlarm, 40001);
    // Param4 is inverted: 1 means the probe is disconnected, 0 that it counts as connected.
    EXPECT_EQ(std::pair(e.Zb.SondaAktywny, e.Zb.Param4), std::pair(0, 1));

    TMagZbEdycja m;
    ASSERT_TRUE(dm.CzytajMagazyn(3, m.Mag));
    TFMagZb edm(dm.Paliwa(), false, false);
    edm.SetData(m);
    EXPECT_EQ(edm.windowTitle(), QStringLiteral("Edycja Magazynu"));
    zdjecie(edm, "tfmagzb_magazyn.png");
    edm.GetData(m);
    // Warehouse 3 is stored as kind 2, yet the editor returns the shelf kind. Its result cannot be
    // saved as the kind directly; EdytujMagazyn keeps the stored one.
    EXPECT_EQ(m.Mag.Typ, kMagPolka);
}

TEST_F(MagZbiorOknaTest, TheLitreTableWindow)
{
    TFTabLitr okno(mod->Ops(), db());
    // The tank's id is 5; its warehouse has id 4.
    okno.SetData(5);
    ASSERT_EQ(okno.grid->rowCount(), 3);
    // The grid shows the stored hundredths, while the row editor below shows the same height as
    // 143,60.
    EXPECT_EQ(okno.grid->item(1, 0)->text(), QStringLiteral("14360"));
    zdjecie(okno, "tftablitr.png");
    TFEdTabLitr row;
    row.SetData(14360, 64980);
    EXPECT_EQ(row.eWysokosc->text(), QStringLiteral("143,60"));
    zdjecie(row, "tfedtablitr.png");
    qint32 h = 0, v = 0;
    row.eObjetosc->setText(QStringLiteral("649,805"));
    ASSERT_TRUE(row.GetData(h, v));
    // 649,805 rounds up to 64981, and the untouched height comes back exactly as it was set.
    EXPECT_EQ(std::pair(h, v), std::pair(14360, 64981));
}

} // namespace
