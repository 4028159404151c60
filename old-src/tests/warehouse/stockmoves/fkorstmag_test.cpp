/*
 * Drives the stock correction window and its dialogs without a user, then prints a correction's
 * receipt to PDF and reads it back. Window tests take a started module from okno(), add positions
 * through Modul() and compare the visible texts; the scripted prompt answers questions and records
 * them. Positions are made from the quantity that should be in stock, and the sign of the
 * difference decides between surplus and shortage.
 */
#include "stockmovesfixture.h"

#include "warehouse/stockmoves/ui/fkorstmag.h"

#include "core/ui/scriptedprompt.h"
#include "devices/cards/bcodereasubject.h"
#include "fuel/pndruk.h"
#include "fuel/ui/fkorstpal.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>

namespace vask::warehouse::test {
namespace {

// The window must be shown and its events processed before the grab, so that it is laid out.
// Pictures go to VASK_SCREENSHOT_DIR, or to a folder under the temporary path when that is unset
// or empty. A picture that can't be saved fails the test but doesn't stop it.
void zdjecie(QWidget &w, const char *name)
{
    w.show();
    QApplication::processEvents();
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-stockmoves-screens");
    QDir().mkpath(folder);
    EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
}

class TfKorStMagTest : public StockMovesTest
{
protected:
    // The module is started before the window takes ownership of it; afterwards tests reach it
    // through w->Modul(). A dialog counts as rejected unless the test has filled in the dialog
    // member.
    std::unique_ptr<TfKorStMag> okno(bool slowniki = false)
    {
        TKorStMagSrodowisko e = srodowisko();
        e.CzasDokumentow = [](const QDateTime &) { return true; };
        auto m = std::make_unique<TModKorStMag>(std::move(e));
        m->Uruchom();
        auto w = std::make_unique<TfKorStMag>(std::move(m), slowniki);
        w->PokazDialog = [this](QDialog &d) { return dialog ? dialog(d) : int(QDialog::Rejected); };
        return w;
    }
    std::function<int(QDialog &)> dialog;
    vask::test::ScriptedPrompt prompt;
};

TEST_F(TfKorStMagTest, GridAndTotalsOfSurplusAndShortage)
{
    auto w = okno();
    // The second argument is the target quantity, not the change: Baton goes from 0 to 2, a
    // surplus of 2, and Woda below goes from 10 to 9, a shortage of 1.
    TKorPoz nadwyzka = w->Modul().NowaPozycja(3, Q("2"));
    nadwyzka.Rec.CenaZakPN = 1000;
    nadwyzka.Rec.CenaSprzPN = 1500;
    nadwyzka.ZakupNetto = Q("20");
    w->Modul().Dodaj(nadwyzka);
    w->Modul().Dodaj(w->Modul().NowaPozycja(1, Q("9")));
    // The positions were added straight to the module, so the grid and the totals have to be
    // refreshed before they are read.
    w->Odswiez();
    ASSERT_EQ(w->cagPozycje->rowCount(), 2);
    QStringList r0, r1;
    for (int c = 0; c < 7; ++c) {
        r0 << w->cagPozycje->item(0, c)->text();
        r1 << w->cagPozycje->item(1, c)->text();
    }
    EXPECT_EQ(r0.join('|').toStdString(), "Baton|0|2|2|10,00|20,0000|15,00");
    EXPECT_EQ(r1.join('|').toStdString(), "Woda 0,5|10|9|-1|||"); // a shortage: no receipt columns
    QStringList s;
    for (QLabel *l : w->lSumy)
        s << l->text();
    // Net, VAT and gross, three times over. The surplus costs 20.00 + 4.60 = 24.60 and sells for
    // 30.00 = 24.39 + 5.61; the shortage of one piece at 2.50 splits into 2.03 + 0.47.
    EXPECT_EQ(s.join('|').toStdString(),
              "20,0000 zł|4,60 zł|24,60 zł|24,39 zł|5,61 zł|30,00 zł|2,03 zł|0,47 zł|2,50 zł");
    EXPECT_EQ(w->edNrDecyzji->text().toStdString(), ".");
    EXPECT_TRUE(w->pKategoria->isHidden());
    zdjecie(*w, "korekta_stanow_magazynowych.png");
}

TEST_F(TfKorStMagTest, CategoriesReplaceTheKindGroup)
{
    exec("insert into corr_dict (id, active, name, code) values (1, 1, 'Uszkodzenie', 'U'), (2, 1, 'Kradzież', 'K')");
    auto w = okno(true);
    EXPECT_TRUE(w->rgRodzaj->isHidden());
    // Kradzież is preselected although its id is the higher one; by name it comes before
    // Uszkodzenie.
    EXPECT_EQ(w->cbKategoria->currentText().toStdString(), "Kradzież");
    w->Modul().Dodaj(w->Modul().NowaPozycja(1, Q("9")));
    // The answer has to be in place before the confirmation, because the prompt is answered inside
    // acZatwierdzExecute.
    prompt.answer = Prompt::Yes;
    w->acZatwierdzExecute();
    EXPECT_EQ(rows("select (select count(*) from doc_out_corr_dict) || ' ' || "
                   "(select mpk || ' ' || nrkartakierowca from nagldokrozch)"),
              "1 . I");
    zdjecie(*w, "korekta_stanow_kategorie.png");
}

TEST_F(TfKorStMagTest, ClosingWithPositionsAsksWithNoPreselected)
{
    auto w = okno();
    w->show();
    w->Modul().Dodaj(w->Modul().NowaPozycja(1, Q("9")));
    prompt.answer = Prompt::No;
    // A refused question makes close() return false, so the window and its position stay.
    EXPECT_FALSE(w->close());
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts.at(0).toStdString(), "Czy chcesz zrezygnować z wprowadzonych korekt?");
    EXPECT_EQ(prompt.defaults.at(0), Prompt::No);
    // Edycja and Usuń on an empty list do nothing.
    w->Modul().Pozycje().Wyczysc();
    w->acEdycjaExecute();
    w->acUsunExecute();
    // The scripted answer is still No, so a window that closes here shows that an empty list is
    // not held back by it.
    EXPECT_TRUE(w->close());
}

// A scan reaches the module only while the correction window is the active
// one; an ignored code stays held for whoever wants it.
TEST_F(TfKorStMagTest, ScansOutsideTheActiveWindowAreLeftAlone)
{
    // Declared before the window that receives its address, so the scanner outlives the window.
    devices::TBCodeReaSubject skaner(new devices::TBarCodeReaderDrv);
    auto m = std::make_unique<TModKorStMag>(srodowisko());
    m->Uruchom();
    TfKorStMag w(std::move(m), false, nullptr, &skaner);
    int wybory = 0;
    w.PokazDialog = [&](QDialog &) {
        ++wybory;
        return int(QDialog::Rejected);
    };
    // The window is never shown and so can't be the active one. GetCode still returns the code
    // afterwards, and the counter at zero proves that no chooser was opened.
    skaner.SetCode(QStringLiteral("5901234123457"));
    QString kod;
    EXPECT_TRUE(skaner.GetCode(kod));
    EXPECT_EQ(wybory, 0);
    skaner.Done();
}

TEST_F(TfKorStMagTest, DialogsOfTheCorrection)
{
    auto w = okno();
    // The chooser lists articles with their shop stock; the quantity dialog
    // keeps OK refused while Ma być equals Jest.
    TfKorStMagWybPozTow wybor(db());
    EXPECT_EQ(wybor.grid->rowCount(), 3);
    wybor.SetAllowPozTowStanGlobZero(false);
    EXPECT_EQ(wybor.grid->rowCount(), 2); // Baton has no stock
    wybor.SetPozTowID(2);
    EXPECT_EQ(wybor.PozTowID(), 2);
    zdjecie(wybor, "wybierz_artykul.png");

    TfKorStMagEd ed(db());
    ed.SetPozTow(1);
    ed.Ustaw(Q("10"), Q("10"));
    EXPECT_EQ(ed.lNazwa->text().toStdString(), "Woda 0,5");
    // Both quantities are 10, so the difference is zero and accepting only brings up the message.
    ed.accept();
    EXPECT_EQ(prompt.texts.join('|').toStdString(), "Wartość pola \"Różnica\" musi być różna od zera !");
    EXPECT_EQ(prompt.captions.join('|').toStdString(), "Edycja stanu magazynowego");
    ed.edRoznica->setText("-3");
    // Qt's setText doesn't emit textEdited, which stands for typing by the user, so the signal is
    // sent by hand. The target then follows as 10 − 3 = 7.
    emit ed.edRoznica->textEdited("-3");
    EXPECT_EQ(ed.edMaByc->text().toStdString(), "7");
    zdjecie(ed, "edycja_stanu_magazynowego.png");

    TfKorStMagEdIlosc il;
    il.Ustaw(QStringLiteral("Cukier"), QStringLiteral("kg"), Q("5"), Q("5"), TTypOknaKorStMagEdIlosc::ttORozchod);
    EXPECT_EQ(il.windowTitle().toStdString(), "Rozchód");
    zdjecie(il, "ilosc_rozchod.png");

    fuel::TKorStMagCenyArgs a;
    a.PozTowID = 3;
    a.Ilosc = Q("2");
    // Prices are whole hundredths: 1000 is shown as 10,00 and the 1500 below as 15,00.
    a.CenaZakupu = 1000;
    a.ZakupNetto = Q("20");
    a.PokazCeneSprzedazy = true;
    a.EdycjaCenySprzedazy = true;
    a.CenaSprzedazy = 1500;
    a.CenaWJednSprzedazy = true;
    fuel::TfKorStMagCeny ceny(db(), a);
    EXPECT_EQ(ceny.edCenaSprz->text().toStdString(), "15,00");
    EXPECT_EQ(ceny.edZak->text().toStdString(), "10,00");
    zdjecie(ceny, "edycja_cen.png");
}

} // namespace
} // namespace vask::warehouse::test

namespace vask::warehouse::test {
namespace {

// The PN of a correction through its printout 185 into a PDF, read back with
// pdftotext: its header, the line with every column whole, the total.
TEST_F(StockMovesTest, ThePNPrintsIntoAPdfWithItsColumnsWhole)
{
    auto m = modul();
    m->Uwagi = QStringLiteral("spis z natury");
    // The stock is 10, so a target of 12 makes a surplus of 2. At 1.25 each that is the 2.5
    // entered as the net purchase, and the printout has to show all three figures.
    TKorPoz p = m->NowaPozycja(1, Q("12"));
    p.Rec.CenaZakPN = 125;
    p.ZakupNetto = Q("2.5");
    m->Dodaj(p);
    ASSERT_TRUE(m->Zatwierdz());
    QTemporaryDir dir;
    // The print manager has to be running before the printout is registered and filled. The
    // temporary directory stays alive to the end of the test, since the PDF is written there too.
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    fuel::RegisterWydrukPN();
    fuel::TWydrukPNParams params{m->OstatniZapis().PNID, db()};
    QString plik;
    // Zero means success, and plik receives the path of the print file that is converted below.
    ASSERT_EQ(TemplatePrinter()->PrintToFile(fuel::kSzablonPN, &params, plik, QStringLiteral("PN")), 0)
        << TemplatePrinter()->LastError().toStdString();
    DonePrintManager();
    const QString pdf = dir.filePath(QStringLiteral("pn.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    QProcess pt;
    // The pdftotext program must be installed. The layout option keeps the columns of a line
    // together, and the final dash sends the text to standard output.
    pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pt.waitForFinished(30000));
    const QString text = QString::fromUtf8(pt.readAllStandardOutput());
    QStringList linie;
    // Runs of spaces shrink to one and blank lines are dropped, so whole lines can be compared
    // whatever the column widths are.
    for (const QString &l : text.split(QLatin1Char('\n')))
        if (!l.simplified().isEmpty())
            linie << l.simplified();
    // Only the start is compared, as the document's number follows it. With no output at all,
    // value(0) gives an empty string and the check fails without a crash.
    EXPECT_TRUE(linie.value(0).startsWith(QStringLiteral("DOKUMENT PRZYJĘCIA PN NR "))) << text.toStdString();
    // Goods under their own titles, in pieces (a fuel's PN counts litres).
    for (const char *l : {"Transakcja: MP Rodzaj: L", "Nr dokumentu/decyzji: PROT/7", "Uwagi: spis z natury",
                          "Lp Artykuł Ilość Cena zak. Zakup netto", "1 Woda 0,5 2,00 1,25 2,5000", "Razem: 2,5000"})
        EXPECT_TRUE(linie.contains(QString::fromUtf8(l))) << l << "\n" << text.toStdString();
}

} // namespace
} // namespace vask::warehouse::test
