// The goods card window over its logic: the pages by kind, the fields it
// mirrors, the set page of another library in its tab, confirming and
// cancelling.

#include "goods/card/ui/fedpoztow.h"

#include "../core/ui/scriptedprompt.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

// Stands in for the set page that the card gets through UstawStroneKompletu. It writes the calls
// it receives to a list owned by the test, so the list must outlive the card holding the page.
class FakeStrona : public IStronaKarty
{
public:
    FakeStrona(QStringList *log) : m_log(log), m_widget(new QLabel(QStringLiteral("strona kompletu"))) {}
    QWidget *widget() override { return m_widget; }
    void Pokaz(const db::TRecPozTow &rec, bool tylkoOdczyt) override
    {
        *m_log << QStringLiteral("Pokaz %1 %2").arg(rec.ID).arg(tylkoOdczyt);
    }
    void UzupelnijRekord(db::TRecPozTow &rec) override
    {
        // A value that the test's own records do not carry, so finding 999 in the confirmed record
        // proves that it passed through this page.
        rec.CenaSprzedazy = 999;
        *m_log << QStringLiteral("UzupelnijRekord");
    }
    // Leaves no entry in the log, so the exact comparison of the log says nothing about whether
    // this was called.
    void Zapisz(QSqlDatabase, int) override {}
    void Zakoncz() override { *m_log << QStringLiteral("Zakoncz"); }

private:
    QStringList *m_log;
    QWidget *m_widget; // the card owns it
};

class FEdPozTowTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // Clears the rates already in the table, so IDs 1 and 2 are free for the rates the goods
        // below refer to.
        exec(QStringLiteral("delete from vat"));
        addVatRate(db(), {.ID = 1});
        addVatRate(db(), {.ID = 2, .Wartosc = 0, .Symbol = 128});
        exec(QStringLiteral("insert into miary (id, aktywny, nazwa, nazwaskr) values (1, 1, 'SZTUKA', 'szt')"));
        addGoods(db(), {.ID = 10, .Nazwa = "Cola", .IndTow = "IND10", .JednSprzedID = 1, .VATID = 1, .GrupaId = 1});
        addGoods(db(), {.ID = 20, .Nazwa = "Zestaw", .IndTow = "IND20", .JednSprzedID = 1, .VATID = 1, .TypPozTow = 16,
                        .GrupaId = 1});
        addGoods(db(), {.ID = 30, .Nazwa = "Mycie", .IndTow = "IND30", .JednSprzedID = 1, .VATID = 1, .TypPozTow = 8,
                        .GrupaId = 1});
        exec(QStringLiteral(
            "insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values (0, 2, 10, '5900000000010', 1, 0)"));
        // The terminal number decides where barcodes of an unsaved item are kept: with 3 they get
        // recid -3. The settings are filled in before the module is built from them.
        ust.TerminalID = 3;
        ust.KodKreskWymagany = false;
        modul = std::make_unique<TModulPozTow>(db(), ust);
    }

    // Builds the record in memory instead of reading it. For 10, 20 and 30 it follows the rows of
    // SetUp, including the index "IND" plus the ID; ID 0 serves for a new item.
    db::TRecPozTow rekord(qint32 id, qint16 typ, const QString &nazwa)
    {
        db::TRecPozTow r;
        r.ID = id;
        r.Aktywny = true;
        r.TypPozTow = typ;
        r.Nazwa = nazwa;
        r.IndTow = QStringLiteral("IND%1").arg(id);
        r.VATID = 1;
        r.JednSprzedID = 1;
        r.GrupaId = 1;
        return r;
    }

    TUstawieniaPozTow ust;
    std::unique_ptr<TModulPozTow> modul;
};

} // namespace

TEST_F(FEdPozTowTest, PagesFieldsAndTheSetPageOfAnotherLibrary)
{
    QStringList log;
    UstawStroneKompletu([&log](QSqlDatabase) { return std::make_unique<FakeStrona>(&log); });
    {
        TfEdPozTow f(db(), *modul, TUstawieniaKarty{});
        // The card asks for its page while it is being constructed, so the factory can be removed
        // at once: this card keeps its page and cards built later get none. The factory is shared
        // state and captures the local log, so it must not stay installed after the test.
        UstawStroneKompletu({});
        f.SetData(rekord(20, 16, QStringLiteral("Zestaw")), false, true);
        EXPECT_TRUE(f.pcStrony->isTabVisible(TfEdPozTow::Komplety));
        EXPECT_FALSE(f.pcStrony->isTabVisible(TfEdPozTow::Zlozony));
        EXPECT_EQ(qobject_cast<QLabel *>(f.StronaWidget(TfEdPozTow::Komplety))->text(), QStringLiteral("strona kompletu"));
        EXPECT_EQ(f.eNazwa->text(), QStringLiteral("Zestaw"));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Edycja kartoteki: Zestaw"));
        EXPECT_EQ(f.lNaglowek->text(), QStringLiteral("Typ pozycji towarowej : Komplet"));
        EXPECT_EQ(f.cbVAT->currentText(), QStringLiteral("A - 23,00%"));
        EXPECT_EQ(f.cbJedSprz->currentText(), QStringLiteral("SZTUKA"));
        EXPECT_EQ(f.cbZaleznosc->currentText(), QStringLiteral("Bez zależności"));
        EXPECT_FALSE(f.eStanAkt->isEnabled()); // a set without article components
        f.show();
        // One Pokaz by the time the window is shown, for record 20, with read-only passed as
        // false.
        EXPECT_EQ(log, QStringList{QStringLiteral("Pokaz 20 0")});
        // Confirming fills the record through the page.
        f.eNazwa->setText(QStringLiteral("Zestaw 2"));
        ScriptedPrompt p;
        f.bZatwierdz->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        db::TRecPozTow r = f.Karta().Rekord();
        EXPECT_EQ(r.Nazwa.text(), QStringLiteral("Zestaw 2"));
        EXPECT_EQ(r.CenaSprzedazy, 999);
    }
    // Checked after the card is destroyed, so the list covers its destructor too: after a
    // confirmed card there is no Zakoncz, unlike after a cancelled one.
    EXPECT_EQ(log, (QStringList{QStringLiteral("Pokaz 20 0"), QStringLiteral("UzupelnijRekord")}));

    // Without a page installed the tab shows nothing; cancelling ends the page.
    TfEdPozTow f(db(), *modul, TUstawieniaKarty{});
    // The second argument marks a new item and the third allows editing; the read-only card in the
    // next test passes false for both.
    f.SetData(rekord(30, 8, QStringLiteral("Mycie")), false, true);
    EXPECT_FALSE(f.pcStrony->isTabVisible(TfEdPozTow::Przychody)); // a service
    EXPECT_FALSE(f.pcStrony->isTabVisible(TfEdPozTow::Komplety));
    EXPECT_EQ(f.Karta().StronaKompletu(), nullptr);
}

TEST_F(FEdPozTowTest, ReadOnlyShowsOnlyCloseAndANewItemsBarcodesGoOnCancel)
{
    TfEdPozTow ro(db(), *modul, TUstawieniaKarty{});
    ro.SetData(rekord(10, 2, QStringLiteral("Cola")), false, false);
    // This card is never shown, so isVisible would be false for every button. isVisibleTo tells
    // whether the button would appear together with the card.
    EXPECT_FALSE(ro.bZatwierdz->isVisibleTo(&ro));
    EXPECT_EQ(ro.bZamknij->text(), QStringLiteral("&Zamknij"));
    EXPECT_FALSE(ro.StronaWidget(TfEdPozTow::Info)->isEnabled());
    EXPECT_FALSE(ro.StronaWidget(TfEdPozTow::Stany)->isEnabled());
    EXPECT_FALSE(ro.cbGTU[0]->isEnabled());
    // A fatal check, because item(0, 0) is null when the grid has no rows.
    ASSERT_EQ(ro.grKodKresk->rowCount(), 1);
    EXPECT_EQ(ro.grKodKresk->item(0, 0)->text(), QStringLiteral("5900000000010"));

    QStringList log;
    UstawStroneKompletu([&log](QSqlDatabase) { return std::make_unique<FakeStrona>(&log); });
    TfEdPozTow f(db(), *modul, TUstawieniaKarty{});
    UstawStroneKompletu({});
    f.SetData(rekord(0, 2, QString()), true, true);
    EXPECT_TRUE(f.bZatwierdz->isVisibleTo(&f));
    EXPECT_TRUE(f.cbJedSprz->isEnabled());
    // Replaces the barcode dialog that F5 opens: the code and quantity go out through the
    // references, and returning true counts as confirming.
    f.Karta().Dialogi.PodajKodKreskowy = [](QString &kod, qint32 &ilosc, bool &valid) {
        kod = QStringLiteral("5900000000041");
        ilosc = 1;
        valid = true;
        return true;
    };
    f.show();
    QTest::keyClick(&f, Qt::Key_F5);
    ASSERT_EQ(f.grKodKresk->rowCount(), 1);
    // The new item has no ID yet, so its barcode is already in the table under minus the terminal
    // number.
    EXPECT_EQ(rows("select count(*) from kodkreskowy where recid = -3"), "1");
    // The GTU ticks go to the logic on confirming.
    f.cbGTU[2]->setChecked(true);
    ScriptedPrompt p;
    f.bZatwierdz->click(); // no name: refused, the card stays
    EXPECT_EQ(p.texts.value(0), QStringLiteral("Zła nazwa artykułu lub artykuł o takiej nazwie już istnieje"));
    // The tick has reached the logic although the name was refused, so the fields are copied
    // before the name is checked.
    EXPECT_TRUE(f.Karta().Pola.GTU[2]);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // Cancelling deletes the barcode that F5 had stored; otherwise it would stay under -3 for the
    // next new item on this terminal.
    EXPECT_EQ(rows("select count(*) from kodkreskowy where recid = -3"), "0");
    EXPECT_TRUE(log.contains(QStringLiteral("Zakoncz")));
}
