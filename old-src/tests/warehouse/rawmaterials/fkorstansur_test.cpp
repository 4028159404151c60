// The raw-material stock correction window offscreen with its dialogs
// answered: the counted quantity turned into a receipt, an issue or
// nothing, which row an add or a grid edit works on, and the save.

#include "warehouse/rawmaterials/ui/fkorstansur.h"
#include "warehouse/rawmaterials/ui/fdostsuredit.h"
#include "warehouse/stockmoves/ui/fkorstmag.h"

#include "dostsurfixture.h"

#include "core/ui/scriptedprompt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::warehouse::test {
namespace {

// Stock: 5 kg of flour from half a sack at 20.0000 (2.0000 a kg), no sugar.
class FKorStanSurTest : public DostSurTest
{
protected:
    void SetUp() override
    {
        DostSurTest::SetUp();
        if (HasFatalFailure())
            return;
        vask::test::addVatRate(db(), {.ID = 2, .Wartosc = 500, .Symbol = 2});
        exec(QStringLiteral("update poztow set vatid = 2"));
        dostawa({maka("0.5", "20")});
        zegar.setNow(kTerazSur.addSecs(3600));
    }
    std::unique_ptr<TfKorStanSur> okno(bool slownik = false)
    {
        auto f = std::make_unique<TfKorStanSur>(std::make_unique<TKorStanSur>(db(), nullptr, &zegar), db(), slownik);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        // The quantity dialog takes 'maByc'; the line editor is confirmed as preset.
        f->PokazDialog = [this](QDialog &d) {
            if (auto *e = qobject_cast<TfKorStMagEdIlosc *>(&d)) {
                tytuly << e->windowTitle();
                jest << e->Logika().Jest();
                e->Logika().WpiszMaByc(maByc);
                e->accept();
            } else if (auto *e = qobject_cast<TfDostSurEdit *>(&d)) {
                tytuly << e->windowTitle();
                e->Zatwierdz();
            }
            return d.result();
        };
        return f;
    }
    // Selects the raw material of that name in the upper list.
    static void wybierz(TfKorStanSur &f, const QString &nazwa)
    {
        for (int w = 0; w < f.gridSurowce->rowCount(); ++w)
            if (f.gridSurowce->item(w, 0)->text() == nazwa)
                f.gridSurowce->selectRow(w);
    }
    Currency maByc{};
    QStringList tytuly;
    QList<Currency> jest;
    vask::test::ScriptedPrompt boxes;
};

TEST_F(FKorStanSurTest, CountedQuantityBecomesAReceiptAnIssueOrNothing)
{
    const struct {
        const char *maByc;
        int przychody, rozchody;
        const char *ilosc, *cena; // of the row added
    } przypadki[] = {
        {"8", 1, 0, "3", "2"},  // priced from the newest receipt line per kg
        {"2", 0, 1, "3", ""},
        {"5", 0, 0, "", ""},    // unchanged: the dialog gives no OK
    };
    for (const auto &p : przypadki) {
        auto f = okno();
        ASSERT_EQ(f->gridSurowce->rowCount(), 2);
        wybierz(*f, QStringLiteral("Mąka"));
        EXPECT_EQ(f->gridSurowce->item(f->gridSurowce->currentRow(), 2)->text(), QStringLiteral("5,0000"));
        maByc = Cs(p.maByc);
        f->Dodaj();
        ASSERT_EQ(f->Korekta().vtPrzych().size(), p.przychody) << p.maByc;
        ASSERT_EQ(f->Korekta().vtRozch().size(), p.rozchody) << p.maByc;
        EXPECT_EQ(f->gridPrzych->rowCount(), p.przychody);
        EXPECT_EQ(f->gridRozch->rowCount(), p.rozchody);
        if (p.przychody) {
            const TPrzychodSur &r = f->Korekta().vtPrzych()[0];
            EXPECT_EQ(r.PozTowID, 10);
            EXPECT_EQ(r.Ilosc, Cs(p.ilosc));
            EXPECT_EQ(r.CJZNetto, Cs(p.cena));
            EXPECT_EQ(r.WartZak, Cs("6"));
            EXPECT_EQ(r.JMID, 1);
            EXPECT_EQ(tytuly, QStringList({QStringLiteral("Przychód / Rozchód"), QStringLiteral("Przychód")}));
        }
        if (p.rozchody) {
            EXPECT_EQ(f->Korekta().vtRozch()[0].Ilosc, Cs(p.ilosc));
            EXPECT_EQ(f->gridRozch->item(0, 2)->text(), QStringLiteral("kg"));
        }
        tytuly.clear();
    }
}

TEST_F(FKorStanSurTest, AddOnARawMaterialWithRowsEditsThemAndAGridEditKeepsItsOwnRawMaterial)
{
    auto f = okno();
    // The search moves to the first row holding the text, in any case.
    f->gridSurowce->selectRow(0);
    emit f->eSzukaj->textEdited(QStringLiteral("ĄK"));
    ASSERT_EQ(f->gridSurowce->item(f->gridSurowce->currentRow(), 0)->text(), QStringLiteral("Mąka"));
    maByc = Cs("8");
    f->Dodaj();
    ASSERT_EQ(f->Korekta().vtPrzych().size(), 1);

    // Another raw material selected above: the receipt row's edit still
    // works on flour, with flour's stock.
    wybierz(*f, QStringLiteral("Cukier"));
    tytuly.clear();
    jest.clear();
    maByc = Cs("9");
    f->gridPrzych->selectRow(0);
    f->EdytujPrzychod();
    ASSERT_EQ(f->Korekta().vtPrzych().size(), 1);
    EXPECT_EQ(f->Korekta().vtPrzych()[0].PozTowID, 10);
    EXPECT_EQ(f->Korekta().vtPrzych()[0].Ilosc, Cs("4"));
    EXPECT_EQ(jest, QList<Currency>({Cs("5")}));
    EXPECT_EQ(tytuly.value(0), QStringLiteral("Przychód"));

    // An issue row added too: "&Dodaj" on flour goes to the issue edit.
    f->Korekta().DodajRozchod({10, QStringLiteral("Mąka"), Cs("1"), 1, QStringLiteral("kg")});
    wybierz(*f, QStringLiteral("Mąka"));
    tytuly.clear();
    maByc = Cs("3");
    f->Dodaj();
    EXPECT_EQ(tytuly, QStringList({QStringLiteral("Rozchód")}));
    ASSERT_EQ(f->Korekta().vtRozch().size(), 1);
    EXPECT_EQ(f->Korekta().vtRozch()[0].Ilosc, Cs("2"));
}

TEST_F(FKorStanSurTest, ConfirmingReceiptsWritesKsPlusWithTheReasonAndCloses)
{
    exec(QStringLiteral("insert into corr_dict (id, active, name, code) values (4, 0, 'Stara', 'ST'),"
                        " (7, 1, 'Inwentaryzacja', 'INW'), (9, 1, 'Szkoda', 'SZK')"));
    auto f = okno(true);
    EXPECT_EQ(f->cbKorektaPrzych->count(), 2);
    EXPECT_EQ(f->cbKorektaPrzych->currentText(), QStringLiteral("Inwentaryzacja"));
    f->show();
    wybierz(*f, QStringLiteral("Mąka"));
    maByc = Cs("8");
    f->Dodaj();
    f->eOpisPrzych->setText(QStringLiteral("  spis  "));
    f->Zatwierdz();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(rows("select typdok, iloscsprz from nagldokprzychs n join pozdokprzychs p using (nagldokprzychsid)"
                   " where typdok = 46"),
              "46 3.0000");
    EXPECT_EQ(rows("select uwagi from dodnagldokprzychs"), "spis");
    EXPECT_EQ(rows("select doc_dict_id, dict_name from doc_surowce_in_corr_dict"), "7 Inwentaryzacja");
    EXPECT_TRUE(f->Korekta().vtPrzych().isEmpty());
}

} // namespace
} // namespace vask::warehouse::test
