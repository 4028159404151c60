// The transfer window: caption and columns by mode, the proposed reference,
// a position through the dialogs, the price panel and the module's openers.

#include "warehouse/transfers/ui/fprzespoztow.h"

#include "../stockmoves/stockmovesfixture.h"
#include "globalsettings.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/numericedit.h"
#include "core/ui/scriptedprompt.h"
#include "devices/cards/bcodereasubject.h"
#include "fuel/ui/fkorstpal.h"
#include "support/recordedopeners.h"
#include "warehouse/stockmoves/ui/fkorstmag.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::warehouse {
// Declared here, outside the unnamed namespace: inside it the name would mean another function,
// local to this file, and would not link.
ModuleRegistration TransfersModule();

namespace {

using test::Q;
using T = TTrybPrzesuniecia;

// Drives the real window over the fixture's database without an operator. Each dialog the window
// opens goes through PokazDialog to odpowiedz, and questions and messages go to 'prompt'. A test
// calls the window's actions directly, then reads the grid, the module or the tables.
class PrzesPozTowOknoTest : public test::StockMovesTest
{
protected:
    // Starts the transfer before the module is moved into the window, which then owns it. The
    // caller owns the window returned. The hook set on it captures the fixture, so the window must
    // not outlive the test.
    TfPrzesPozTow *okno(T tryb, quint8 rodzajStacji = 2)
    {
        auto m = std::make_unique<TModPrzesPozTow>(tryb, srodowisko());
        m->UruchomPrzesuniecie();
        auto *w = new TfPrzesPozTow(std::move(m), rodzajStacji, false);
        w->PokazDialog = [this](QDialog &d) { return odpowiedz(d); };
        return w;
    }
    // Stands in for the operator: picks article 1 in the chooser, enters a quantity of 3 in the
    // position dialog, and accepts anything else. One acNowaExecute therefore adds one position of
    // 3 pieces.
    int odpowiedz(QDialog &d)
    {
        if (auto *wybor = qobject_cast<TfKorStMagWybPozTow *>(&d)) {
            wybor->SetPozTowID(1);
            return QDialog::Accepted;
        }
        if (auto *ed = qobject_cast<TfPrzesPozTowEd *>(&d)) {
            ed->edIlosc->setAsCurrency(Q("3"));
            d.show();
            // Lets the dialog lay itself out and paint before it is grabbed for the picture.
            QApplication::processEvents();
            d.grab().save(folder() + QStringLiteral("/przespoztowed.png"));
            return QDialog::Accepted;
        }
        return QDialog::Accepted;
    }
    // Pictures go to VASK_SCREENSHOT_DIR or, when that is unset or empty, to a folder under the
    // system's temporary one. It is created when needed.
    static QString folder()
    {
        QString f = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
        if (f.isEmpty())
            f = QDir::tempPath() + QStringLiteral("/vask-warehouse-screens");
        QDir().mkpath(f);
        return f;
    }
    // Set 'answer' before the action that asks; 'texts' collects what was shown, the latest last.
    vask::test::ScriptedPrompt prompt;
};

TEST_F(PrzesPozTowOknoTest, CaptionColumnsAndTargetStationByMode)
{
    const struct
    {
        T tryb;
        quint8 rodzaj;
        const char *tytul;
        int kolumn;
        bool stacja;
    } cases[] = {
        {T::WydanieNaStacje, 0, "Wydanie artykułów do przesunięcia", 2, true},
        {T::PrzyjecieZeStacji, 2, "Przyjęcie artykułów z przesunięcia", 6, false},
        {T::MMPlus, 2, "Przesunięcie międzymagazynowe (MM+)", 6, false},
        {T::MMMinus, 1, "Przesunięcie międzymagazynowe (MM-)", 2, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.tytul);
        std::unique_ptr<TfPrzesPozTow> w(okno(k.tryb, k.rodzaj));
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(k.tytul));
        EXPECT_EQ(w->grid->columnCount(), k.kolumn);
        // The window is never shown here, so isVisible would be false for every mode; isVisibleTo
        // tells whether the field would appear with its window.
        EXPECT_EQ(w->edStacja->isVisibleTo(w.get()), k.stacja);
    }
}

TEST_F(PrzesPozTowOknoTest, AnMMMinusProposesTheNextReferenceAndWritesItsRN)
{
    // An earlier document with the reference 15/2024, from which the window must propose 16/2024.
    vask::test::addSalesHeader(db(), {.ID = 501, .TypDok = 18});
    exec("update nagldokrozch set mpk = '15/2024' where id = 501");
    TfPrzesPozTow *w = okno(T::MMMinus);
    // With this attribute on, a closed window deletes itself, and the unique_ptr would then delete
    // it a second time.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TfPrzesPozTow> wlasciciel(w);
    EXPECT_EQ(w->edNrRef->text(), QStringLiteral("16/2024"));
    w->acNowaExecute();
    ASSERT_EQ(w->grid->rowCount(), 1);
    EXPECT_EQ(w->grid->item(0, 1)->text(), QStringLiteral("3"));
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(folder() + QStringLiteral("/przespoztow.png")));
    prompt.answer = Prompt::Yes;
    w->acZatwierdzExecute();
    // Leaves out the document put in above, so exactly one new header must have been written, with
    // the proposed reference.
    EXPECT_EQ(rows("select typtransakcji, mpk, kodkoszt from nagldokrozch where id <> 501"), "IW 16/2024 MI");
    // The issue of 3 pieces must have reached the article's stock, leaving 7.
    EXPECT_EQ(rows("select stanaktglob from poztow where id = 1"), "7.0000");
}

TEST_F(PrzesPozTowOknoTest, TheFileWrittenByTheIssueFillsTheReceipt)
{
    test::GlobalneUstawienia globalne(db());
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("mm.csv"));
    QStringList pytania;
    // Replaces the file dialog in both windows and returns one path, so the receipt reads what the
    // issue wrote. It notes whether the call is for saving and whether the proposed name is empty:
    // "1 0" is a save with a name proposed, "0 1" a read without one.
    auto wybor = [&](bool zapis, const QString &, const QString &nazwa) {
        pytania << QStringLiteral("%1 %2").arg(zapis).arg(nazwa.isEmpty());
        return plik;
    };
    std::unique_ptr<TfPrzesPozTow> wydanie(okno(T::WydanieNaStacje));
    wydanie->WyborPliku = wybor;
    wydanie->acNowaExecute();
    wydanie->acZapiszPlikExecute();
    std::unique_ptr<TfPrzesPozTow> przyjecie(okno(T::PrzyjecieZeStacji));
    przyjecie->WyborPliku = wybor;
    przyjecie->acOdczytajPlikExecute();
    EXPECT_EQ(pytania, (QStringList{QStringLiteral("1 0"), QStringLiteral("0 1")}));
    ASSERT_EQ(przyjecie->grid->rowCount(), 1);
    EXPECT_EQ(przyjecie->grid->item(0, 0)->text(), QStringLiteral("Woda 0,5"));
    EXPECT_EQ(przyjecie->grid->item(0, 1)->text(), QStringLiteral("3"));
    // Reading the file back must raise no question or message.
    EXPECT_TRUE(prompt.texts.isEmpty());

    // The MM- takes the collector's rows after its own.
    std::unique_ptr<TfPrzesPozTow> mm(okno(T::MMMinus));
    // The collector is replaced by the same file. Its row is for the article already entered, and
    // the two stay separate rows.
    mm->OdczytajKolektor = [&] { return plik; };
    mm->acNowaExecute();
    mm->acKolektorExecute();
    EXPECT_EQ(mm->grid->rowCount(), 2);
}

TEST_F(PrzesPozTowOknoTest, ThePricePanelTurnsGrossIntoNetAndShowsTheMargin)
{
    TPrzesPozTowDane d;
    d.Nazwa = QStringLiteral("Woda 0,5");
    d.VATProcent = Q("23");
    d.CenaZakupu = Q("1");
    d.CenaBrutto = Q("2.46");
    d.EdycjaCen = true;
    TfPrzesPozTowEd e(d);
    // 2.46 gross at 23% VAT is 2.46 / 1.23 = 2.00 net; over a purchase price of 1.00 that is a
    // margin of 100%.
    EXPECT_EQ(e.edNetto->AsCurrency(), Q("2"));
    EXPECT_EQ(e.Marza(), QStringLiteral("100,00 %"));
    e.UstawNetto(Q("3"));
    // Setting the net price recalculates the gross: 3 x 1.23 = 3.69.
    EXPECT_EQ(e.edBrutto->AsCurrency(), Q("3.69"));
    // A price above the limit is cut to 999999.99, not refused. Against a purchase price of 1.00
    // the margin is then too large to show, and the text begins with ">" instead.
    e.UstawBrutto(Q("2000000"));
    EXPECT_EQ(e.edBrutto->AsCurrency(), Q("999999.99"));
    EXPECT_TRUE(e.Marza().startsWith(QLatin1Char('>')));
}

// The branches of MM+ and MM-: each choice proposes the reference after the
// branch's last one, and with MMWymagaWyboruMagazynu the confirmation waits
// for a branch.
TEST_F(PrzesPozTowOknoTest, TheBranchProposesItsReferenceAndMayBeRequired)
{
    // Branch 5 is inactive and must not be offered. The names are given out of alphabetical order,
    // so the list cannot merely follow the ids.
    exec("insert into oddzialmagazyn (id, aktywny, nazwaskr, symbol, kod) values "
         "(3, 1, 'Hurtownia', 'H', '02'), (4, 1, 'Baza', 'B', '01'), (5, 0, 'Stara', 'S', '09')");
    vask::test::addSalesHeader(db(), {.ID = 501, .TypDok = 18});
    vask::test::addSalesHeader(db(), {.ID = 502, .TypDok = 18});
    exec("update nagldokrozch set mpk = '15/2024', oddzialmagazynid = 3 where id = 501;"
         "update nagldokrozch set mpk = '4/2025', oddzialmagazynid = 4 where id = 502");
    {
        // Receipts from another station have no branch.
        std::unique_ptr<TfPrzesPozTow> w(okno(T::PrzyjecieZeStacji));
        EXPECT_FALSE(w->lcbOddzialMagazyn->isVisibleTo(w.get()));
    }
    TfPrzesPozTow *w = okno(T::MMMinus);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TfPrzesPozTow> wlasciciel(w);
    // One entry for no branch, at index 0, and the two active ones.
    ASSERT_EQ(w->lcbOddzialMagazyn->count(), 3);
    EXPECT_EQ(w->lcbOddzialMagazyn->itemText(1), QStringLiteral("Baza B 01"));
    EXPECT_EQ(w->lcbOddzialMagazyn->itemText(2), QStringLiteral("Hurtownia H 02"));
    // With no branch chosen the proposal follows 4/2025, the later document, whichever branch it
    // belongs to.
    EXPECT_EQ(w->edNrRef->text(), QStringLiteral("5/2025"));
    // Index 2 is branch 3, whose own last reference is 15/2024, so the proposal changes to
    // 16/2024.
    w->lcbOddzialMagazyn->setCurrentIndex(2);
    EXPECT_EQ(w->edNrRef->text(), QStringLiteral("16/2024"));
    w->lcbOddzialMagazyn->setCurrentIndex(0);
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(folder() + QStringLiteral("/przespoztow_oddzial.png")));

    w->acNowaExecute();
    w->Modul().MMWymagaWyboruMagazynu = true;
    prompt.answer = Prompt::Yes;
    w->acZatwierdzExecute();
    EXPECT_EQ(prompt.texts.value(prompt.texts.size() - 1), QStringLiteral("Nie wybrano Oddziału / Magazynu"));
    // Still the two documents put in above: the refused confirmation wrote nothing.
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "2");
    // Choosing Baza, branch 4, both meets the requirement and brings back the proposal 5/2025, so
    // the second confirmation goes through with the same position.
    w->lcbOddzialMagazyn->setCurrentIndex(1);
    w->acZatwierdzExecute();
    EXPECT_EQ(rows("select mpk, oddzialmagazynid from nagldokrozch where id not in (501, 502)"), "5/2025 4")
        << prompt.texts.join(QLatin1Char('|')).toStdString();
}

// A scan of an article's code adds a position whether the window is active
// or not; with the chooser open it positions the chooser; an unknown code
// is refused and left for others.
TEST_F(PrzesPozTowOknoTest, AScanAddsAPositionOrPositionsTheOpenChooser)
{
    // Declared before the window, so it is destroyed after it and the window never holds a reader
    // that is gone.
    devices::TBCodeReaSubject skaner(new devices::TBarCodeReaderDrv);
    auto m = std::make_unique<TModPrzesPozTow>(T::WydanieNaStacje, srodowisko());
    m->UruchomPrzesuniecie();
    TfPrzesPozTow w(std::move(m), 2, false, nullptr, &skaner);
    // The window is a local variable here, so it must not delete itself when closed.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QList<qint32> wybrane;
    bool skanujWWyborze = false;
    // Unlike odpowiedz, this picks no article itself: the id noted is the one the scan has set in
    // the chooser. With skanujWWyborze on, the code is scanned while the chooser is open.
    w.PokazDialog = [&](QDialog &d) {
        if (auto *wybor = qobject_cast<TfKorStMagWybPozTow *>(&d)) {
            if (skanujWWyborze)
                skaner.SetCode(QStringLiteral("5900000000022"));
            wybrane << wybor->PozTowID();
            return int(QDialog::Accepted);
        }
        if (auto *ed = qobject_cast<TfPrzesPozTowEd *>(&d))
            ed->edIlosc->setAsCurrency(Q("1"));
        return int(QDialog::Accepted);
    };
    skaner.SetCode(QStringLiteral("5901234123457"));
    QString kod;
    // False means that nothing is left to fetch: the window has taken the code.
    EXPECT_FALSE(skaner.GetCode(kod));
    ASSERT_EQ(w.grid->rowCount(), 1);
    EXPECT_EQ(w.Modul().Pozycje().At(0).Rec.PozTowID, 1);
    EXPECT_EQ(wybrane, QList<qint32>{1});

    skanujWWyborze = true;
    w.acNowaExecute();
    ASSERT_EQ(w.Modul().Pozycje().Count(), 2);
    // The code scanned inside the chooser belongs to article 2 and moved the choice there. It
    // added no position of its own, as the count of 2 above shows.
    EXPECT_EQ(w.Modul().Pozycje().At(1).Rec.PozTowID, 2);

    skaner.SetCode(QStringLiteral("111"));
    // A code that matches no article stays in the reader, so another listener can still fetch it.
    EXPECT_TRUE(skaner.GetCode(kod));
    EXPECT_EQ(prompt.texts.value(prompt.texts.size() - 1),
              QStringLiteral("Odczytany kod kreskowy nie jest przypisany do żadnego artykułu!"));
    EXPECT_EQ(w.Modul().Pozycje().Count(), 2);
    w.Modul().NowaListaPozycji();
    skaner.Done();
}

// "Przyczyna" keeps the reason typed, which the document carries.
TEST_F(PrzesPozTowOknoTest, TheReasonGoesWithTheReceipt)
{
    TfPrzesPozTow *w = okno(T::PrzyjecieZeStacji);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TfPrzesPozTow> wlasciciel(w);
    // Handles only the reason dialog; the chooser and the position dialog still go to odpowiedz,
    // which the later acNowaExecute needs.
    w->PokazDialog = [this](QDialog &d) {
        if (auto *p = qobject_cast<fuel::TfKorStMagPrzyczyna *>(&d)) {
            p->memo->setPlainText(QStringLiteral("  towar z Bazy  "));
            d.show();
            QApplication::processEvents();
            d.grab().save(folder() + QStringLiteral("/przespoztow_przyczyna.png"));
            return int(QDialog::Accepted);
        }
        return odpowiedz(d);
    };
    w->acPrzyczynaExecute();
    // The blanks typed around the reason are trimmed, those inside it are kept.
    EXPECT_EQ(w->Modul().Uwagi, QStringLiteral("towar z Bazy"));
    w->acNowaExecute();
    ASSERT_EQ(w->grid->rowCount(), 1);
    prompt.answer = Prompt::Yes;
    w->acZatwierdzExecute();
    // The reason is stored in the header's additional row, reached through dodid, not in the
    // header itself.
    EXPECT_EQ(rows("select d.uwagi from nagldokprzych h join dodnagldokprzych d on d.id = h.dodid"), "towar z Bazy");
}

TEST_F(PrzesPozTowOknoTest, TheModuleRegistersTheFourActions)
{
    vask::test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    TransfersModule().install(s);
    // Four names in total, together with the four looked up below, means that nothing else is
    // registered.
    EXPECT_EQ(openers.Names().size(), 4);
    for (const char *a : {"acPrzesArtWydanie", "acPrzesArtPrzyjecie", "acArtMMPrzyjecie", "acArtMMWydanie"})
        EXPECT_TRUE(openers.Has(QLatin1String(a))) << a;
}

} // namespace
} // namespace vask::warehouse
