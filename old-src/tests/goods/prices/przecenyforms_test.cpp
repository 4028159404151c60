// The markup dialogs and the markdown documents browser.

#include "goods/prices/dmprzeceny.h"
#include "goods/prices/przecenylista.h"
#include "goods/prices/zmianacen.h"
#include "goods/prices/ui/fnarzut.h"
#include "goods/prices/ui/fprzec.h"

#include "../../core/ui/scriptedprompt.h"
#include "support/recordedopeners.h"
#include "core/log/debugut.h"
#include "core/ui/numericedit.h"
#include "db/storage/doknrgen.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::goods;

namespace {

// Answers the questions in turn, then Yes.
class SequencePrompt : public Prompt
{
public:
    // Puts itself in place of the current prompt for as long as it lives, and the destructor
    // restores the old one. A test therefore creates it before the first click, and the old prompt
    // is back even when a failed assertion leaves the test early.
    SequencePrompt() { m_old = setPrompt(this); }
    ~SequencePrompt() override { setPrompt(m_old); }
    Prompt::StandardButton message(PromptParent, Prompt::Icon, const QString &caption, const QString &text,
                                   Prompt::StandardButtons) override
    {
        captions << caption;
        texts << text;
        // With no answers left it says Yes, so an extra question would go through unnoticed. Tests
        // that care compare the recorded texts as well.
        return answers.isEmpty() ? Prompt::Yes : answers.takeFirst();
    }
    QList<Prompt::StandardButton> answers;
    QStringList captions, texts;

private:
    Prompt *m_old = nullptr;
};

// Seeds one article and one fuel in the same group, each with a batch in stock, so a group change
// can show that the article is repriced and the fuel is not. The numbering settings are reset
// before and after, because they outlast a test.
class PrzecenyFormsTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        m_log = std::make_unique<ScopedLogState>(&clock);
        db::ResetDokNrSettings();
        exec(QStringLiteral(
            "insert into vat (id, aktywna, wartosc, symbol) values (11, 1, 2300, 1);"
            "insert into miary (id, aktywny, nazwa) values (7, 1, 'szt'), (9, 1, 'litr');"
            "insert into poztow (id, aktywny, nazwa, typpoztow, vatid, grupaid, marza) values "
            "(1, 1, 'Kawa', 2, 11, 5, 0), (2, 1, 'ON', 1, 11, 5, 0);"
            "insert into pozdokprzych (id, poztowid, zakupnetto, iloscpoksprz) values (101, 1, 80, 10), (104, 2, 400, 100);"
            "insert into pozmag (id, poztowid, pozdokprzychid, ilosc, cenasprzedazy, jedsprzedid) values "
            "(201, 1, 101, 10, 1000, 7), (205, 2, 104, 12345, 600, 9)"));
    }
    void TearDown() override
    {
        db::ResetDokNrSettings();
        m_log.reset();
    }
    test::ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};

private:
    std::unique_ptr<ScopedLogState> m_log;
};

TEST_F(PrzecenyFormsTest, GroupMarkupAsksTwiceAndRepricesOnYes)
{
    SequencePrompt p;
    TFNarzutGrupy dlg(db());
    // The id selects the rows to change, while the name below is used for the wording of the
    // questions.
    dlg.GrupaID = 5;
    dlg.Grupa = QStringLiteral("Napoje");
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Narzut grupy"));
    EXPECT_TRUE(dlg.eNarzut->text().isEmpty());
    dlg.eNarzut->setAsCurrency(Currency::fromInt(25));
    dlg.bOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Stops the test if a question is missing, since the next lines index into the list.
    ASSERT_EQ(p.texts.size(), 2);
    EXPECT_EQ(p.texts[0], QStringLiteral("Czy zmienić narzut w grupie Napoje ?"));
    EXPECT_EQ(p.texts[1], QStringLiteral("Czy zmienić cenę pozycji towarowych w grupie Napoje wg. nowego narzutu ?"));
    EXPECT_EQ(rows("select id, marza from poztow order by id"), "1 2500 | 2 2500");
    // 8.00 x 1.25 x 1.23 = 12.30; the fuel keeps its price.
    EXPECT_EQ(rows("select id, cenasprzedazy from pozmag order by id"), "201 1230 | 205 600");
    // One line for the article's whole stock and none for the fuel, although both got the new
    // markup.
    EXPECT_EQ(rows("select pozmagid, cenanew, ilosc from pozprzec"), "201 1230 10.0000");
}

TEST_F(PrzecenyFormsTest, NoToThePriceKeepsTheMarkupNoToTheMarkupChangesNothing)
{
    SequencePrompt p;
    TFPozTowNarzut dlg(db());
    dlg.PozTowID = 1;
    dlg.PozTowNazwa = QStringLiteral("Kawa");
    dlg.eNarzut->setAsCurrency(Currency::fromInt(25));
    // No to the first question ends the click: nothing is written and the dialog is not accepted,
    // so the same dialog can be used for the second attempt.
    p.answers = {Prompt::No};
    dlg.bOK->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(rows("select marza from poztow where id = 1"), "0");

    // The two answers stand apart. The markup is stored once the first is Yes, and No to the
    // second leaves the batch price alone and still accepts the dialog.
    p.answers = {Prompt::Yes, Prompt::No};
    dlg.bOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(p.texts.last(), QStringLiteral("Czy zmienić cenę pozycji towarowej Kawa wg. nowego narzutu ?"));
    EXPECT_EQ(rows("select marza from poztow where id = 1"), "2500");
    EXPECT_EQ(rows("select cenasprzedazy from pozmag where id = 201"), "1000");
    EXPECT_EQ(rows("select count(*) from naglprzec"), "0");
}

TEST(IloscPrzeceny, FuelInHundredthsOthersWithoutTrailingZeros)
{
    // The first argument is the item's type. For type 1, a fuel, the quantity is kept in
    // hundredths, so 12345 reads as 123,45 with two fixed decimals. Other types show the quantity
    // as it is, without trailing zeros.
    EXPECT_EQ(IloscPrzecenyTekst(1, Currency::fromInt(12345)), QStringLiteral("123,45"));
    EXPECT_EQ(IloscPrzecenyTekst(2, Currency::fromRaw(25000)), QStringLiteral("2,5"));
    EXPECT_EQ(IloscPrzecenyTekst(2, Currency::fromInt(3)), QStringLiteral("3"));
    EXPECT_EQ(IloscPrzecenyTekst(2, Currency::fromRaw(41234)), QStringLiteral("4,1234"));
    // Thousands are set apart by a non-breaking space (0xA0). A plain space in the expected text
    // would not match.
    EXPECT_EQ(IloscPrzecenyTekst(1, Currency::fromInt(150000)), QStringLiteral("1") + QChar(0xA0) + QStringLiteral("500,00"));
    EXPECT_EQ(TekstCeny(1230), QStringLiteral("12,30"));
}

TEST_F(PrzecenyFormsTest, BrowserListsNewestFirstWithLinesAndPrintsTheCurrent)
{
    {
        // Built in its own block so that it is gone before rows are inserted. It covers a browser
        // without a current header, where the print button must not call the handler.
        TFPrzec empty(db());
        EXPECT_EQ(empty.dbgNagl->rowCount(), 0);
        EXPECT_EQ(empty.dbgPoz->rowCount(), 0);
        int printed = 0;
        empty.Drukowanie = [&](qint32) { return ++printed; };
        empty.bDrukuj->click();
        EXPECT_EQ(printed, 0);
    }
    // Header 2 is newer and names user 99, who does not exist. Its row must still appear, with an
    // empty issuer.
    exec(QStringLiteral(
        "insert into uzytkownik (id, aktywny, imie, nazwisko) values (4, 1, 'Jan', 'Nowak');"
        "insert into naglprzec (id, nrdok, data, uzytkownikid, stan, typdok) values "
        "(1, 'P/1', '2026-03-01 08:00', 4, 0, 3), (2, 'P/2', '2026-03-02 08:00', 99, 0, 3);"
        "insert into pozprzec (id, naglid, poztowid, poztownazwa, cenaold, cenanew, ilosc, jmsprzid, pozmagid) values "
        "(1, 1, 2, 'ON', 600, 589, 12345, 9, 205), (2, 1, 1, 'Kawa', 1000, 1230, 2.5, 7, 201),"
        "(3, 2, 1, 'Kawa', 1230, 1100, 1, 7, 201)"));
    TFPrzec f(db());
    ASSERT_EQ(f.dbgNagl->rowCount(), 2);
    EXPECT_EQ(f.dbgNagl->item(0, 0)->text(), QStringLiteral("P/2"));
    EXPECT_EQ(f.dbgNagl->item(0, 2)->text(), QString()); // its issuer is gone
    EXPECT_EQ(f.dbgNagl->item(1, 2)->text(), QStringLiteral("Nowak Jan"));
    EXPECT_EQ(f.dbgNagl->item(1, 1)->text(), QStringLiteral("2026-03-01"));
    // The first row is current as soon as the browser opens, so the single line of P/2 is already
    // shown.
    EXPECT_EQ(f.dbgPoz->rowCount(), 1);
    // Moving the current cell reloads the lines. Row 1 is P/1, which has two.
    f.dbgNagl->setCurrentCell(1, 0);
    ASSERT_EQ(f.dbgPoz->rowCount(), 2);
    // The stored 12345 is shown as 123,45 because the line's item is a fuel. The article in the
    // next row shows 2.5 as 2,5.
    EXPECT_EQ(f.dbgPoz->item(0, 1)->text(), QStringLiteral("123,45"));
    EXPECT_EQ(f.dbgPoz->item(0, 2)->text(), QStringLiteral("litr"));
    EXPECT_EQ(f.dbgPoz->item(0, 3)->text(), QStringLiteral("6,00"));
    EXPECT_EQ(f.dbgPoz->item(0, 4)->text(), QStringLiteral("5,89"));
    EXPECT_EQ(f.dbgPoz->item(1, 1)->text(), QStringLiteral("2,5"));
    qint32 printed = 0;
    f.Drukowanie = [&](qint32 id) {
        printed = id;
        return 0;
    };
    QTest::keyClick(&f, Qt::Key_F9);
    f.bDrukuj->click();
    // The handler gets the id of the current header, which is 1 after the move to P/1, and not
    // that of the first row.
    EXPECT_EQ(printed, 1);
}

TEST_F(PrzecenyFormsTest, ModuleOpensTheBrowserOnlyForItsParameter)
{
    // With a parameter other than its own the module opens nothing, and Done must still work
    // without a window.
    TModulPrzeceny other(12, db());
    other.Init(true, true);
    EXPECT_EQ(other.Window(), nullptr);
    other.Done();
    TModulPrzeceny m(59, db());
    m.Init(true, true);
    ASSERT_NE(m.Window(), nullptr);
    EXPECT_NE(qobject_cast<TFPrzec *>(m.Window()), nullptr);
    // The test deletes the window itself before calling Done, so Done has to cope with a window
    // that is already gone.
    delete m.Window();
    m.Done();

    vask::test::RecordedOpeners openers;
    RegisterPrzecenyOpeners(openers);
    EXPECT_TRUE(openers.Has(QStringLiteral("acPrzeceny")));
}

} // namespace
