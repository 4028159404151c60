// The correction windows offscreen: the check of a confirmed correction, the
// removal of a row, the position editor's figures and checks, the goods
// choice and the recipient. Pictures of the three windows go to the
// temporary folder.

#include "corrections/ui/fkorektarozch.h"

#include "core/ui/moduleregistration.h"
#include "core/ui/scriptedprompt.h"
#include "core/ui/startuphooks.h"
#include "db/records/dataczas.h"
#include "support/builders.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::corrections {
namespace {

// Before and after values are equal, so a correction made from this row untouched has a value
// difference of zero. Tests change the "Po" fields and leave the "Przed" fields as the state to
// compare with.
TPozKorekty olej()
{
    TPozKorekty p;
    p.ID = 41;
    p.DotyczyPozID = 11;
    p.PozTowID = 1;
    p.PozTowNazwa = QStringLiteral("Olej silnikowy 5W30");
    p.EAN = QStringLiteral("5901234123457");
    p.TypPozTow = 2;
    // MaxIlosc equals the loaded quantity: the editor lets a quantity go down from here but
    // refuses one above it.
    p.IloscPrzed = p.IloscPo = p.MaxIlosc = C("2");
    p.CenaPrzed = p.CenaPo = C("10");
    p.VATPrzed = p.VATPo = C("23");
    // RabatProc holds the kind of discount, not a percentage: 0 means złoty per unit, 1 means per
    // cent. The number itself is in RabatWar, so this row has 1 zł off each unit.
    p.RabatProcPrzed = p.RabatProcPo = Currency();
    p.RabatWarPrzed = p.RabatWarPo = C("1");
    p.MiaraNazwa = QStringLiteral("szt");
    return p;
}

// Built on olej(), so fields not set here, such as the goods ID, the EAN and the VAT rate, are the
// same in both rows. Tests tell the two apart by ID, name or quantity.
TPozKorekty paliwo()
{
    TPozKorekty p = olej();
    p.ID = 42;
    p.DotyczyPozID = 12;
    p.PozTowNazwa = QStringLiteral("Olej napędowy");
    p.TypPozTow = 1;
    p.IloscPrzed = p.IloscPo = p.MaxIlosc = C("12.34");
    p.CenaPrzed = p.CenaPo = C("6.49");
    p.RabatProcPrzed = p.RabatProcPo = Currency::fromInt(1);
    p.RabatWarPrzed = p.RabatWarPo = C("2.5");
    p.MiaraNazwa = QStringLiteral("L");
    return p;
}

// A picture that can't be saved fails the test and prints the path, but the test goes on. A file
// of the same name from an earlier run is replaced.
void zrzut(QWidget &w, const char *nazwa)
{
    w.show();
    const QString plik = QDir::temp().filePath(QString::fromLatin1(nazwa));
    EXPECT_TRUE(w.grab().save(plik)) << plik.toStdString();
}

class KorektaOknaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts below would run against a database that isn't ready.
        if (HasFatalFailure())
            return;
        // Rates are stored in hundredths of a per cent: 2300 comes back as 23 in the new position
        // test.
        exec(QStringLiteral("insert into miary (id, nazwaskr) values (1, 'szt'), (2, 'L');"
                            "insert into vat (id, wartosc, symbol) values (91, 2300, 1), (92, 800, 2);"));
        test::addGoods(db(), {.ID = 7, .Nazwa = "Płyn do spryskiwaczy", .CenaSprzedazy = 1599, .JednSprzedID = 1,
                              .VATID = 92, .TypPozTow = 2, .StanAktGlob = C("40")});
        // Fuel stock is kept in hundredths of a litre and the price in grosze: 123456 becomes a
        // limit of 1234.56 and 329 a price of 3.29.
        test::addGoods(db(), {.ID = 8, .Nazwa = "LPG", .CenaSprzedazy = 329, .JednSprzedID = 2, .VATID = 91,
                              .TypPozTow = 1, .StanAktGlob = C("123456")});
        naglowek.ID = 1;
        naglowek.TypDok = 1;
        naglowek.NrDok = QStringLiteral("FV/12/05/2024");
        naglowek.KontrahNazwa = QStringLiteral("Przedsiębiorstwo Usługowe Żuraw");
        naglowek.KodPoczt = QStringLiteral("00-950");
        naglowek.Miejscowosc = QStringLiteral("Łódź");
        naglowek.UlicaNumer = QStringLiteral("Piotrkowska 12");
        naglowek.TypTransakcji = QStringLiteral("K");
        naglowek.Data = db::DateTimeToData(QDateTime(QDate(2024, 5, 12), QTime(9, 0)));
    }

    db::TRecNaglDokRozch naglowek;
    // Nothing hands this to the windows, yet their messages arrive here, so it must be alive
    // whenever a window may ask. Tests set the answer beforehand and read the texts and captions
    // afterwards.
    test::ScriptedPrompt prompt;
};

TEST_F(KorektaOknaTest, AConfirmationNeedsAChange)
{
    TfKorektaRozch f(db());
    f.SetPozKorekty({olej(), paliwo()});
    f.SetNaglDokRozch(naglowek);
    f.SetTypKorekty(KorektaWartosci());
    prompt.answer = Prompt::Yes;
    f.Zatwierdz();
    // The question comes before the check for changes, so an untouched list gives both texts in
    // this order even though the answer was Yes.
    EXPECT_EQ(prompt.texts, (QStringList{QStringLiteral("Czy chcesz zatwierdzić wprowadzoną korektę?"),
                                        QStringLiteral("Nie wprowadzono żadnej korekty!")}));
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Ostrzeżenie"));
    EXPECT_NE(f.result(), QDialog::Accepted);

    // Only the discount kind changed: the same 1 now as a percentage.
    f.PokazEdytor = [](TfKorRozchEdPoz &e) {
        // KorektaWartosci() opens the price and the discount for an existing row and keeps the
        // quantity and the VAT rate locked. The goods button is hidden because the row already has
        // its goods.
        EXPECT_FALSE(e.edIlosc->isEnabled());
        EXPECT_FALSE(e.edVAT->isEnabled());
        EXPECT_TRUE(e.edCenaPrzedRabatem->isEnabled());
        EXPECT_TRUE(e.gbRabat->isEnabled());
        EXPECT_TRUE(e.bWybierz->isHidden());
        // The number 1 stays and only its meaning changes: 10 less 1 zł is 9.00 a unit, 10 less 1
        // % is 9.90. The confirmation must therefore look at the discount kind as well as at the
        // figures.
        e.rbProc->setChecked(true);
        e.Zatwierdz();
        return e.result();
    };
    // Edycja() works on the selected row, so the selection has to come first.
    f.dbgPozycje->selectRow(0);
    f.Edycja();
    EXPECT_EQ(f.PozKorekty().at(0).RabatProcPo, Currency::fromInt(1));
    EXPECT_EQ(f.dbgPozycje->item(0, 9)->text(), QStringLiteral("1,00 %"));
    // The answer is still Yes from above, so with a changed row the same call now closes the
    // window as accepted.
    prompt.texts.clear();
    f.Zatwierdz();
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // Answering No keeps the window open.
    TfKorektaRozch g(db());
    g.SetPozKorekty({olej()});
    prompt.answer = Prompt::No;
    g.Zatwierdz();
    EXPECT_NE(g.result(), QDialog::Accepted);
}

// Removal depends on where the row came from. One loaded from a document stays in the list with
// its quantity after set to 0, which is how a full return is recorded; one added in the window
// simply disappears.
TEST_F(KorektaOknaTest, RemovingARow)
{
    TPozKorekty nowa = olej();
    // ID 0 marks a row that isn't stored yet.
    nowa.ID = 0;
    TfKorektaRozch f(db());
    f.SetPozKorekty({olej(), nowa});
    f.dbgPozycje->selectRow(0);
    f.Usun();
    // The first removal left its row in place, so the new row is still at index 1.
    f.dbgPozycje->selectRow(1);
    f.Usun();
    // Two rows went in: ID 41 is still there at quantity 0 and the one with ID 0 is gone. The
    // assertion is fatal because at(0) on an empty list would abort the whole run.
    ASSERT_EQ(f.PozKorekty().size(), 1);
    EXPECT_EQ(f.PozKorekty().at(0).IloscPo, Currency());
    EXPECT_EQ(f.dbgPozycje->rowCount(), 1);

    TfKorektaRozch pusty(db());
    pusty.SetPozKorekty({});
    // With no rows there is no selection either; removing and editing must both return quietly
    // instead of reading a row that doesn't exist.
    pusty.Usun();
    pusty.Edycja();
    EXPECT_TRUE(pusty.PozKorekty().isEmpty());
}

// The editor recalculates the unit price and the value as the fields change, while the checks wait
// for the confirmation. A refused entry can therefore still show figures, as the negative discount
// does with 11,0000 and 22,0000.
TEST_F(KorektaOknaTest, EditorFiguresAndChecks)
{
    struct Case
    {
        const char *name;
        const char *cena;
        bool proc;
        const char *rabat;
        const char *blad; // empty: accepted
        // Texts as displayed, with a comma and four decimals: 33.333 % off 10 is 6,6667, and two
        // units make 13,3334. A price that can't be read leaves both fields blank.
        const char *cenaPo, *wartosc;
    } cases[] = {
        {"10 % off", "10", true, "10", "", "9,0000", "18,0000"},
        {"a third off", "10", true, "33.333", "", "6,6667", "13,3334"},
        {"100 %", "10", true, "100", "Nieprawidłowa Cena", "0,0000", "0,0000"},
        {"the whole price in złoty", "10", false, "10", "Nieprawidłowa Cena", "0,0000", "0,0000"},
        {"a price of nothing", "abc", false, "0", "Nieprawidłowa Cena", "", ""},
        {"a negative discount", "10", false, "-1", "Nieprawidłowy Rabat", "11,0000", "22,0000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The prompt outlives the loop, so a message left from one case would be counted in the
        // next.
        prompt.texts.clear();
        prompt.captions.clear();
        TfKorRozchEdPoz e(krepmEdit, KorektaWartosci(), olej(), db());
        // The price is typed with a comma, but the discount below keeps its dot. The expected
        // figures hold for both, so the editor has to read either separator.
        e.edCenaPrzedRabatem->setText(QString::fromLatin1(c.cena).replace(QLatin1Char('.'), QLatin1Char(',')));
        (c.proc ? e.rbProc : e.rbZlJM)->setChecked(true);
        e.edRabat->setText(QString::fromLatin1(c.rabat));
        // Compared before Zatwierdz(), which proves that the figures follow the typing and don't
        // need the confirmation.
        EXPECT_EQ(e.edCena->text(), QString::fromLatin1(c.cenaPo));
        EXPECT_EQ(e.edWartosc->text(), QString::fromLatin1(c.wartosc));
        e.Zatwierdz();
        if (*c.blad) {
            // One message for a refusal, not a list. A price after discount of 0 is refused as a
            // wrong price, whether it comes from 100 % or from 10 zł off 10.
            EXPECT_EQ(prompt.texts, QStringList{QString::fromUtf8(c.blad)});
            EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Ostrzeżenie")});
            EXPECT_NE(e.result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(prompt.texts.isEmpty());
            EXPECT_EQ(e.result(), QDialog::Accepted);
            // CenaPo is the price before discount as typed, 10, not the 9,0000 shown in edCena.
            // The discount is handed back beside it, so whoever reads the result must apply it
            // once.
            EXPECT_EQ(e.Wynik().CenaPo, C(c.cena));
            EXPECT_EQ(e.Wynik().RabatWarPo, C(c.rabat));
        }
    }
}

TEST_F(KorektaOknaTest, AQuantityOverTheLoadedOneIsRefused)
{
    // The set given here decides what may be edited: quantity and price are open, and the discount
    // group is closed because krtRabat isn't in it.
    TfKorRozchEdPoz e(krepmEdit, {krtIlosc, krtCena}, paliwo(), db());
    EXPECT_TRUE(e.edIlosc->isEnabled());
    EXPECT_FALSE(e.gbRabat->isEnabled());
    EXPECT_EQ(e.edIlosc->text(), QStringLiteral("12,34"));
    // One hundredth over the loaded 12.34 is enough for a refusal.
    e.edIlosc->setText(QStringLiteral("12,35"));
    e.Zatwierdz();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nieprawidłowa ilość")});
    // A refusal leaves the editor usable, so the same window accepts a corrected quantity
    // afterwards.
    e.edIlosc->setText(QStringLiteral("5"));
    e.Zatwierdz();
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_EQ(e.Wynik().IloscPo, C("5"));
}

// The goods choice supplies an ID and an EAN; the name, unit, VAT rate, price and stock limit are
// then read from the database for that ID.
TEST_F(KorektaOknaTest, ANewPositionTakesTheChosenItem)
{
    TfKorektaRozch f(db());
    f.SetPozKorekty({olej()});
    f.SetTypKorekty({krtIlosc, krtCena, krtRabat});
    f.PokazEdytor = [](TfKorRozchEdPoz &e) {
        // Unlike in an edit of an existing row, the goods button is visible here. The VAT rate
        // stays locked because it comes with the goods.
        EXPECT_FALSE(e.bWybierz->isHidden());
        EXPECT_FALSE(e.edVAT->isEnabled());
        // Takes the place of the goods list: the result goes back through the references, and true
        // means that something was chosen.
        e.WybierzTowar = [](qint32 &id, QString &ean) {
            id = 8;
            ean = QStringLiteral("2000000000015");
            return true;
        };
        e.Wybierz();
        e.edIlosc->setText(QStringLiteral("3"));
        e.Zatwierdz();
        return e.result();
    };
    f.Nowa();
    ASSERT_EQ(f.PozKorekty().size(), 2);
    const TPozKorekty &p = f.PozKorekty().at(1);
    EXPECT_EQ(p.ID, 0);
    EXPECT_EQ(p.PozTowID, 8);
    EXPECT_EQ(p.PozTowNazwa, QStringLiteral("LPG"));
    EXPECT_EQ(p.EAN, QStringLiteral("2000000000015"));
    // The quantity before is 0 while the price before is filled in, so all 3 litres count as
    // added.
    EXPECT_EQ(p.IloscPrzed, Currency());
    EXPECT_EQ(p.IloscPo, C("3"));
    EXPECT_EQ(p.CenaPrzed, C("3.29"));
    EXPECT_EQ(p.VATPo, C("23"));
    EXPECT_EQ(p.MagazynID, 1);
    EXPECT_EQ(p.MiaraNazwa, QStringLiteral("L"));
    EXPECT_EQ(p.JedMiaryID, 2);
    EXPECT_EQ(p.MaxIlosc, C("1234.56"));

    // An editor left with Cancel adds nothing.
    f.PokazEdytor = [](TfKorRozchEdPoz &) { return int(QDialog::Rejected); };
    // The row joins the list only when the editor is accepted, so the count stays at 2.
    f.Nowa();
    EXPECT_EQ(f.PozKorekty().size(), 2);
}

TEST_F(KorektaOknaTest, TheRecipientCannotBeBlank)
{
    TfKorRozchOdbDok d;
    EXPECT_EQ(d.edOdbDok->maxLength(), 30);
    // Spaces alone count as blank. The refusal shows no message; the window just doesn't close.
    d.edOdbDok->setText(QStringLiteral("   "));
    d.Zatwierdz();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(prompt.texts.isEmpty());
    d.edOdbDok->setText(QStringLiteral(" Jan Kowalski "));
    d.Zatwierdz();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Surrounding spaces are cut off before the name is handed back.
    EXPECT_EQ(d.Odbiorca(), QStringLiteral("Jan Kowalski"));
}

TEST_F(KorektaOknaTest, Pictures)
{
    TfKorektaRozch f(db());
    TPozKorekty zmieniona = olej();
    zmieniona.IloscPo = C("1");
    zmieniona.CenaPo = C("9.5");
    f.SetPozKorekty({zmieniona, paliwo()});
    f.SetNaglDokRozch(naglowek);
    // The title is put together from the header: document type 1 gives the invoice name and "K" is
    // its transaction type.
    EXPECT_EQ(f.gbNaglowek->title(), QStringLiteral("Faktura VAT K"));
    EXPECT_EQ(f.dbgPozycje->item(1, 2)->text(), QStringLiteral("12,34"));
    EXPECT_EQ(f.dbgPozycje->item(1, 8)->text(), QStringLiteral("2,50 %"));
    EXPECT_TRUE(f.dbgPozycje->isColumnHidden(7));
    zrzut(f, "w97_korektarozch.png");

    TfKorRozchEdPoz e(krepmNew, KorektaWartosci(), paliwo(), db());
    zrzut(e, "w97_korrozchedpoz.png");

    TfKorRozchOdbDok d;
    d.edOdbDok->setText(QStringLiteral("Józef Żółkiewski"));
    zrzut(d, "w97_korrozchodbdok.png");
}

TEST_F(KorektaOknaTest, TheModuleInstallsTheEngineAndThePackagingReturn)
{
    // The three steps of a module are tried in order: startup makes the engine available through
    // Create(), install registers the opener with the session, and done takes the engine away
    // again.
    const ModuleRegistration m = CorrectionsModule();
    StartupHooks hooks;
    m.startup(hooks);
    test::addSalesHeader(db(), {.ID = 1, .TypDok = 3, .Data = QDateTime(QDate(2024, 5, 1), QTime(8, 0))});
    auto k = invoicing::TdmKorektaRozch::Create(0, db());
    EXPECT_FALSE(k->KorygujDok(1, false));
    // With no correction of document 1 in the database, the document itself is its latest state.
    EXPECT_EQ(k->PrevID, 1);

    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    m.install(s);
    EXPECT_TRUE(openers.Has(QStringLiteral("acOpakowaniaZwrotne")));

    m.done();
    // After done() no factory is left, so Create() throws instead of returning an engine. This
    // also keeps the installed engine from reaching later tests.
    EXPECT_THROW(invoicing::TdmKorektaRozch::Create(0, db()), invoicing::EKorektaRozch);
}

} // namespace
} // namespace vask::corrections
