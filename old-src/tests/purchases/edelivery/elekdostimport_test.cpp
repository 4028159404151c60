// The electronic delivery dialog's direct-import tab: shown only where the
// station imports from its network's warehouse program, the source fixed
// once chosen, the notes and then the note's positions in the grid with
// their warnings.

#include "purchases/edelivery/ui/dlgelekdost.h"

#include "outsidefixture.h"

#include "core/ui/scriptedprompt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace vask::purchases {
namespace {

// The receipt editor reduced to what the dialog tests look at: the supplier's number is kept and
// the positions handed over are only counted. Dates and refreshes are dropped, and MaPozycje
// answers false, so an acceptance is never refused here because the receipt already holds
// positions.
struct FormaOkna : IFormaDostawy
{
    QString nr;
    int przekazane = 0;
    bool DodajPozElektr(qint32, const QString &, Currency, Currency, Currency, Currency) override
    {
        ++przekazane;
        return true;
    }
    void Odswiez() override {}
    QString NrDokZak() const override { return nr; }
    void UstawNrDokZak(const QString &n) override { nr = n; }
    void UstawDateWyst(const QDate &) override {}
    bool MaPozycje() const override { return false; }
};

// The folder comes from the environment when set, otherwise from a fixed name under the temporary
// directory. mkpath also creates missing parents and accepts a folder that is already there, so
// repeated runs need no cleaning.
QString folderZdjecImportu()
{
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-purchases-screens");
    QDir().mkpath(folder);
    return folder;
}

class ElekDostImportTest : public test::OutsideNotesTest
{
protected:
    void zdjecie(QWidget &w, const char *nazwa)
    {
        // The window is shown and its pending events handled before the grab, so that layout and
        // polishing are done. A picture that cannot be saved is reported, but the test goes on.
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folderZdjecImportu() + QLatin1Char('/') + QLatin1String(nazwa)));
    }
    vask::test::ScriptedPrompt prompt;
    FormaOkna forma;
};

TEST_F(ElekDostImportTest, TheTabShowsOnlyWhereTheStationImports)
{
    {
        TfrmElekDost d(db(), stacja.get(), forma);
        EXPECT_EQ(d.pcStrony->count(), 1);
        EXPECT_EQ(d.Import(), nullptr);
    }
    // The first dialog has left its scope before the setting is written; the second one is built
    // after it, because the tab is decided when the dialog is constructed.
    stacja->WriteBool(QStringLiteral("DoCentrali"), QStringLiteral("WFMAGImportDokPrzych"), true);
    TfrmElekDost d(db(), stacja.get(), forma);
    ASSERT_EQ(d.pcStrony->count(), 2);
    EXPECT_EQ(d.pcStrony->currentWidget(), d.tsImport);
    EXPECT_EQ(d.pcStrony->tabText(1), QStringLiteral("Bezpośrednio z programu magazynowego"));
    // The dialog is never shown in this test, so isVisible would be false for every child.
    // isVisibleTo asks whether the button would appear once the dialog does.
    EXPECT_FALSE(d.btnSzukaj->isVisibleTo(&d));
    EXPECT_FALSE(d.btnPobierz->isEnabled());
}

TEST_F(ElekDostImportTest, ANoteIsFoundAndItsPositionsShownWithTheirWarnings)
{
    standInWFMag();
    stacja->WriteBool(QStringLiteral("DoCentrali"), QStringLiteral("WFMAGImportDokPrzych"), true);
    TfrmElekDost d(db(), stacja.get(), forma);
    // Both connections are redirected before a source is clicked or a search run, so the head
    // office settings and the warehouse database both come from the fixture.
    d.PolaczCentrale = [this](QString &) { return centrala.get(); };
    d.Import()->NowePolaczenie = [this] { return polaczenie(); };
    d.Import()->Dialekt = TDialektZewn::PostgreSql;
    d.grImportZ->button(ziWFMag)->click();
    EXPECT_FALSE(d.rgImportZ->isEnabled());
    EXPECT_TRUE(d.btnSzukaj->isVisibleTo(&d));
    // The source stays once chosen.
    d.ZrodloClick(ziStudioSystem);
    // ZrodloClick is called directly because the group is disabled by now and a click would not
    // arrive. The choice must hold in the handler too, not only through the disabled box.
    EXPECT_EQ(d.Import()->Zrodlo(), ziWFMag);

    d.edNumer->setText(QStringLiteral("fv12"));
    d.btnSzukajClick();
    // The blank in "FV 12/2024" does not stop "fv12" from finding it. The count is asserted
    // because item() returns null for a missing row and the next lines dereference it.
    ASSERT_EQ(d.m_modelImport->rowCount(), 2);
    EXPECT_EQ(d.m_modelImport->horizontalHeaderItem(0)->text(), QStringLiteral("Nazwa"));
    EXPECT_EQ(d.m_modelImport->item(1, 1)->text(), QStringLiteral("FV 12/2024"));
    EXPECT_EQ(d.m_modelImport->item(1, 2)->text(), QStringLiteral("2024-03-10"));
    EXPECT_TRUE(d.btnPobierz->isEnabled());
    d.resize(1040, 520);
    zdjecie(d, "elekdost_import_dokumenty.png");

    // Row 1 is the older of the two notes and the one with positions.
    d.grImport->selectRow(1);
    d.btnPobierzClick();
    EXPECT_EQ(forma.nr, QStringLiteral("FV 12/2024"));
    EXPECT_EQ(d.edNumer->text(), QStringLiteral("FV 12/2024"));
    // The same model now holds positions instead of notes: two rows become five and the headers
    // change with them.
    ASSERT_EQ(d.m_modelImport->rowCount(), 5);
    EXPECT_EQ(d.m_modelImport->horizontalHeaderItem(1)->text(), QStringLiteral("Wf-Mag Nazwa"));
    EXPECT_EQ(d.m_modelImport->item(0, 0)->background().color(), QColor(QStringLiteral("#FF7777")));
    EXPECT_EQ(d.m_modelImport->item(1, 5)->text(), QStringLiteral("2,50"));
    EXPECT_FALSE(d.btnPobierz->isEnabled());
    EXPECT_TRUE(d.btnUsun->isEnabled());
    for (QLabel *pasek : {d.pnBrak, d.pnDuplikaty, d.pnCeny})
        EXPECT_TRUE(pasek->isVisibleTo(&d)) << pasek->text().toStdString();
    // Sales: 2 x 2,50 + 30 + 3,3333 + 2,50 + 2,50 = 43,3333, shown as 43,33. Purchases: 3 x 1,23 +
    // 2 x 3 = 9,69.
    EXPECT_EQ(d.lbInfo->text(), QStringLiteral("Wartość brutto: 43,33   Wartość netto zakupu: 9,69"));
    zdjecie(d, "elekdost_import_pozycje.png");

    // The unknown position dropped: its band goes.
    d.grImport->selectRow(0);
    d.btnUsunClick();
    EXPECT_EQ(d.m_modelImport->rowCount(), 4);
    EXPECT_FALSE(d.pnBrak->isVisibleTo(&d));

    // "Zatwierdź" acts on the tab in front: here the import, refused while
    // the bars are bought above their price.
    d.btnZatwierdzClick();
    // value() gives an empty string for index -1, so a prompt that never came fails the comparison
    // instead of reading outside the list.
    EXPECT_EQ(prompt.texts.value(prompt.texts.size() - 1), QStringLiteral("Cena zakupu jest większa niż cena sprzedaży ! "));
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    // With the unknown position gone the two bars are rows 0 and 1. Bought at 1,00 net, or 1,23
    // gross, they are below their sale price of 2,50.
    for (int r : {0, 1})
        d.Import()->ZapiszEdycje(r, Currency::fromInt(1), test::kwota("2.5"), Currency::fromInt(1));
    // ZapiszEdycje changed the data behind the dialog's back, so the bands have to be refreshed by
    // hand.
    d.OdswiezImport();
    EXPECT_FALSE(d.pnCeny->isVisibleTo(&d));
    d.btnZatwierdzClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // The water still stands at two prices; that is a warning and does not hold back the
    // acceptance.
    EXPECT_EQ(forma.przekazane, 4);
    EXPECT_EQ(d.RodzajDostawy(), tedWFMag);
    // The file tab in front: the file's acceptance and kind.
    d.pcStrony->setCurrentIndex(0);
    EXPECT_EQ(d.RodzajDostawy(), tedZPliku);
}

} // namespace
} // namespace vask::purchases
