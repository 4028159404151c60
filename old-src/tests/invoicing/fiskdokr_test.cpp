/*
 * Checks the list of sales documents for fiscalisation at three levels: the query behind it, the
 * window that shows it, and the module that prints or marks a row. The fixtures build on one
 * another, so the same six rows of 3 to 5 March 2024 serve at each level, and a row read from the
 * list is what the printing or marking call receives. A fake clock, not real time, decides when
 * the window reloads. Outcomes are read back from the transaction header, the operation log and
 * the prompts.
 */
#include "invoicing/fiscal/ui/ffiskdokr.h"

#include "fiskdokrfixture.h"
#include "support/deviceapisimulator.h"
#include "admin/uprawnienia.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/numericedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <functional>

namespace vask::invoicing {
namespace {

using test::FiskDokRTest;

// Names each row so that a whole result, its order included, can be compared as one list. TableID
// 104 marks a till transaction, named Tr and its number; other rows go by document number. Receipt
// 502 therefore stays Tr502 even though its NrDok is FV/20.
QStringList klucze(const QList<TFiskDokRWiersz> &rows)
{
    QStringList l;
    for (const TFiskDokRWiersz &w : rows)
        l << (w.TableID == 104 ? QStringLiteral("Tr%1").arg(w.NrTransakcji.value_or(0)) : w.NrDok);
    return l;
}

// Three whole days: the end is the last millisecond of 5 March, so documents from late that day
// still fall inside.
TFiskDokRFiltr okres()
{
    TFiskDokRFiltr f;
    f.Od = QDateTime(QDate(2024, 3, 3), QTime(0, 0));
    f.Do = QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 999));
    return f;
}

class FiskDokRListTest : public FiskDokRTest
{
protected:
    void SetUp() override
    {
        FiskDokRTest::SetUp();
        if (HasFatalFailure())
            return;
        stacja();
        // Receipt 502 was fiscalised late: it also has the problem mark.
        exec(QStringLiteral("update nagltr set fiskerror = 1 where nagltrid = 200"));
    }
};

// Each case starts from a fresh three-day filter, so no condition carries over to the next. The
// expected lists also fix the order across both kinds of document.
TEST_F(FiskDokRListTest, FiltersOverTheUnionOfTillTransactionsAndSalesDocuments)
{
    struct Case
    {
        const char *name;
        std::function<void(TFiskDokRFiltr &)> set;
        QStringList expected;
    };
    const QStringList all{"Tr501", "FV/10", "Tr503", "Tr502", "WZ/11", "Tr504"};
    const std::vector<Case> cases{
        {"every document of the period, newest first", [](TFiskDokRFiltr &) {}, all},
        {"not fiscalised", [](TFiskDokRFiltr &f) { f.Niezafiskalizowane = true; },
         {"Tr501", "FV/10", "Tr503", "WZ/11", "Tr504"}},
        {"with problems", [](TFiskDokRFiltr &f) { f.ZProblemami = true; }, {"FV/10", "Tr502"}},
        {"either state when both are ticked",
         [](TFiskDokRFiltr &f) {
             // The two conditions are joined by OR: the five rows not fiscalised plus FV/10 and
             // Tr502 with problems make up the whole list. AND would leave FV/10 alone.
             f.Niezafiskalizowane = true;
             f.ZProblemami = true;
         },
         all},
        {"excluded printers hide not fiscalised rows",
         [](TFiskDokRFiltr &f) {
             f.Niezafiskalizowane = true;
             f.WykluczoneDrukarki = {"P1"};
         },
         {"FV/10", "WZ/11", "Tr504"}},
        {"excluded printers count only with not fiscalised", [](TFiskDokRFiltr &f) { f.WykluczoneDrukarki = {"P1"}; },
         all},
        {"an excluded number is a value, never SQL",
         [](TFiskDokRFiltr &f) {
             // Neither text equals a printer number, so nothing is excluded and five rows remain.
             // The count after the loop shows that the headers are still there.
             f.Niezafiskalizowane = true;
             f.WykluczoneDrukarki = {"P1'); delete from nagltr; --", "P1\"}"};
         },
         {"Tr501", "FV/10", "Tr503", "WZ/11", "Tr504"}},
        {"one printer", [](TFiskDokRFiltr &f) { f.Drukarka = "P2"; }, {"Tr502", "Tr504"}},
        {"FV", [](TFiskDokRFiltr &f) { f.Rodzaj = TFiskDokRRodzaj::FV; }, {"FV/10"}},
        {"WZ", [](TFiskDokRFiltr &f) { f.Rodzaj = TFiskDokRRodzaj::WZ; }, {"WZ/11"}},
        {"receipts", [](TFiskDokRFiltr &f) { f.Rodzaj = TFiskDokRRodzaj::Paragony; }, {"Tr501", "Tr502", "Tr504"}},
        {"cancelled receipts", [](TFiskDokRFiltr &f) { f.Rodzaj = TFiskDokRRodzaj::Anulowane; }, {"Tr503"}},
        {"search in the receipt number", [](TFiskDokRFiltr &f) { f.Szukaj = " 77 "; }, {"Tr502"}},
        {"search in the transaction number", [](TFiskDokRFiltr &f) { f.Szukaj = "60"; }, {"FV/10", "WZ/11"}},
        {"amount range, both ends included",
         [](TFiskDokRFiltr &f) {
             // Raw values have four decimals, so 123000 is 12.30, exactly the amount of Tr501,
             // which shows that the lower end is included.
             f.KwotaOd = Currency::fromRaw(123000);
             f.KwotaDo = Currency::fromInt(20);
         },
         {"Tr501", "WZ/11"}},
        {"amount to below from: no condition",
         [](TFiskDokRFiltr &f) {
             f.KwotaOd = Currency::fromInt(20);
             f.KwotaDo = Currency::fromInt(10);
         },
         all},
        {"invoiced receipts only, others untouched", [](TFiskDokRFiltr &f) { f.Zafakturowane = true; },
         {"FV/10", "Tr502", "WZ/11"}},
        {"invoiced receipts does nothing under FV",
         [](TFiskDokRFiltr &f) {
             f.Zafakturowane = true;
             f.Rodzaj = TFiskDokRRodzaj::FV;
         },
         {"FV/10"}},
        {"the access limit", [](TFiskDokRFiltr &f) { f.DostepOd = QDateTime(QDate(2024, 3, 4), QTime(10, 0)); },
         {"Tr501", "FV/10", "Tr503", "Tr502"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFiskDokRFiltr f = okres();
        c.set(f);
        EXPECT_EQ(klucze(CzytajFiskDokR(db(), f)), c.expected);
    }
    EXPECT_EQ(db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from nagltr"))->toInt(), 7);
}

// Indexes follow the order fixed by the filter test: 0 is Tr501, 1 FV/10, 2 Tr503, 3 Tr502, 5
// Tr504. TableID 18 marks a sales document, and a transaction with no document has DokID 0.
TEST_F(FiskDokRListTest, RowsCarryTheHeaderStateAndTheFirstTwoPaymentForms)
{
    const auto rows = CzytajFiskDokR(db(), okres());
    ASSERT_EQ(rows.size(), 6);
    const TFiskDokRWiersz &r501 = rows.at(0);
    EXPECT_EQ(r501.TableID, 104);
    EXPECT_EQ(r501.NaglTrID, 100);
    EXPECT_EQ(r501.DokID, 0);
    EXPECT_EQ(r501.Brutto, Currency::fromRaw(123000)) << "one row per transaction, its lines summed";
    EXPECT_EQ(r501.NrParagonu, QStringLiteral("0"));
    EXPECT_EQ(r501.FormyPlatnosci, QStringLiteral("Gotówka, Karta"));
    const TFiskDokRWiersz &fv = rows.at(1);
    EXPECT_EQ(fv.TableID, 18);
    EXPECT_EQ(fv.DokID, 10);
    EXPECT_EQ(fv.NaglTrID, 400);
    EXPECT_EQ(fv.FiskError, 1);
    EXPECT_EQ(fv.FormyPlatnosci, QStringLiteral("Karta"));
    const TFiskDokRWiersz &r502 = rows.at(3);
    // An invoiced receipt keeps its till row but shows the invoice's number and payer, and the
    // invoice does not appear a second time as a document.
    EXPECT_EQ(r502.NrDok, QStringLiteral("FV/20"));
    EXPECT_EQ(r502.PlatnikID, 2) << "the payer of the document written from the receipt";
    EXPECT_EQ(FiskDokRTypDokumentu(r502), QStringLiteral("Paragon - FV"));
    EXPECT_EQ(FiskDokRTypDokumentu(rows.at(2)), QStringLiteral("Paragon anulowany"));
    EXPECT_EQ(rows.at(5).NrParZewn, QStringLiteral("Z77"));
}

// The setting is one string parted by semicolons. Spaces and apostrophes are removed inside a
// value as well as around it, so 'BFD 34' becomes BFD34, and empty values are dropped.
TEST(FiskDokRSettings, ExcludedPrintersAreSplitValuesWithoutBlanksOrQuotes)
{
    EXPECT_TRUE(WykluczoneDrukarki(QStringLiteral(";;;")).isEmpty());
    EXPECT_EQ(WykluczoneDrukarki(QStringLiteral(" 12 ;'BFD 34';;7")), (QStringList{"12", "BFD34", "7"}));
}

class FiskDokRWindowTest : public FiskDokRListTest
{
protected:
    // Tests put settings, rights and station variables in place before this call, so that the
    // window finds them as it opens. The window gets a raw pointer to the service, which is why
    // the service is created first.
    TFFiskDokR &otworz()
    {
        fisk = std::make_unique<test::SendingFisk>(db(), devices::FiskRestManagerHost{local, global, nullptr, &clock});
        okno = std::make_unique<TFFiskDokR>(nullptr, db(), fisk.get(), &clock);
        // The unique_ptr owns the window; if closing deleted it too, the pointer would dangle and
        // delete it a second time.
        okno->setAttribute(Qt::WA_DeleteOnClose, false);
        okno->show();
        return *okno;
    }
    void TearDown() override
    {
        // The window goes first because it was given a pointer to the service, and both go before
        // the fixture takes down the database they use.
        okno.reset();
        fisk.reset();
        FiskDokRListTest::TearDown();
    }
    std::unique_ptr<test::SendingFisk> fisk;
    std::unique_ptr<TFFiskDokR> okno;
};

TEST_F(FiskDokRWindowTest, OpeningWritesDefaultsListsPrintersAndTheLastThreeDays)
{
    local->WriteString(QStringLiteral("Sprzedaz\\Fiskalizacja"), QStringLiteral("FiltrNrDrukFiskNaNieZafisk"),
                       QStringLiteral("'P1';;"));
    setRights(97, 0x1);
    TFFiskDokR &w = otworz();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Fiskalizacja dokumentów rozchodu"));
    EXPECT_TRUE(global->ValueExists(QStringLiteral("Sprzedaz\\Fiskalizacja"), QStringLiteral("PozwolNaPonownaFiskDok")));
    // With true as the fallback, false can come back only from a value that was really stored.
    EXPECT_FALSE(global->ReadBool(QStringLiteral("Sprzedaz\\Fiskalizacja"), QStringLiteral("PozwolNaPonownaFiskDok"), true));
    EXPECT_EQ(w.Logika().FiltrNrDrukFisk(), QStringList{"P1"});
    QStringList drukarki;
    for (int i = 0; i < w.cbDrukarka->count(); ++i)
        drukarki << w.cbDrukarka->itemText(i);
    EXPECT_EQ(drukarki, (QStringList{" ---------- ", "P1", "P2", "P3"}));
    EXPECT_EQ(w.dtpOd->date(), QDate(2024, 3, 3));
    EXPECT_EQ(w.dtpDo->date(), QDate(2024, 3, 5));
    EXPECT_FALSE(w.btnOznacz->isEnabled()) << "marking needs the right 97/2";
    EXPECT_EQ(w.LiczbaOdswiezen(), 1);
    ASSERT_EQ(w.Wiersze().size(), 6);
    // Column 8 holds the fiscalised mark, 9 the problem mark and 11 the time of fiscalisation.
    // They are empty for this receipt, while Tr502 has X in 8 and FV/10 has X in 9.
    const QStringList r501{"2024-03-05 10:00", "A", "501", "0", "12,30", "Paragon", "", "P1", "", "", "Gotówka, Karta", ""};
    for (int c = 0; c < r501.size(); ++c)
        EXPECT_EQ(w.TekstKomorki(0, c), r501.at(c)) << "column " << c;
    EXPECT_EQ(w.TekstKomorki(3, 5), QStringLiteral("Paragon - FV"));
    EXPECT_EQ(w.TekstKomorki(3, 8), QStringLiteral("X"));
    EXPECT_EQ(w.TekstKomorki(1, 4), QStringLiteral("100,00"));
    EXPECT_EQ(w.TekstKomorki(1, 9), QStringLiteral("X"));

    // The window's filter gives the excluded printers to the list.
    w.cbNiezafisk->setChecked(true);
    // Ticking the box just starts the one-second wait; the reload comes with the first tick after
    // it, hence 1001 ms. With P1 in the setting, Tr501 and Tr503 are hidden.
    clock.advanceMs(1001);
    w.TimerTick();
    EXPECT_EQ(klucze(w.Wiersze()), (QStringList{"FV/10", "WZ/11", "Tr504"}));
}

// The limit is a day later than the normal start of 3 March, so the window opens on the 4th, and
// an earlier date set by hand jumps back to it.
TEST_F(FiskDokRWindowTest, TheAccessLimitHoldsTheStartDate)
{
    TStationVars sv = StationVars();
    sv.OgraniczenieDostepuDoDokumentow = true;
    sv.DostepDoDokumentowOdDaty = QDateTime(QDate(2024, 3, 4), QTime(10, 0));
    SetStationVars(sv);
    TFFiskDokR &w = otworz();
    EXPECT_EQ(w.dtpOd->date(), QDate(2024, 3, 4));
    w.dtpOd->setDate(QDate(2024, 1, 1));
    EXPECT_EQ(w.dtpOd->date(), QDate(2024, 3, 4));
    EXPECT_EQ(klucze(w.Wiersze()), (QStringList{"Tr501", "FV/10", "Tr503", "Tr502"}));
}

// The wait counts from the last change: the second one comes at 900 ms, so at 1800 ms nothing is
// reloaded yet, and at 1901 ms both changes go into one reload. The count starts at 1 because
// opening loads the list.
TEST_F(FiskDokRWindowTest, EachChangeRestartsTheOneSecondWaitAndTheRowIsKept)
{
    TFFiskDokR &w = otworz();
    w.UstawBiezacy(3);
    ASSERT_EQ(w.Biezacy()->NrTransakcji, 502);
    w.rbParagony->setChecked(true);
    clock.advanceMs(900);
    w.TimerTick();
    w.eSzukaj->setText(QStringLiteral("5"));
    clock.advanceMs(900);
    w.TimerTick();
    EXPECT_EQ(w.LiczbaOdswiezen(), 1);
    EXPECT_TRUE(w.CzekaNaOdswiezenie());
    clock.advanceMs(101);
    w.TimerTick();
    EXPECT_EQ(w.LiczbaOdswiezen(), 2);
    EXPECT_EQ(klucze(w.Wiersze()), (QStringList{"Tr501", "Tr502", "Tr504"}));
    ASSERT_NE(w.Biezacy(), nullptr);
    // Tr502 moved from index 3 to index 1 of a three-row list, so the old index could not find it
    // again.
    EXPECT_EQ(w.Biezacy()->NrTransakcji, 502) << "back on the remembered date";
    w.TimerTick();
    EXPECT_EQ(w.LiczbaOdswiezen(), 2);

    // The search takes digits and letters only.
    w.eSzukaj->clear();
    for (const QString &t : {QStringLiteral("7"), QStringLiteral("%"), QStringLiteral("'"), QStringLiteral("x")}) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, t);
        QCoreApplication::sendEvent(w.eSzukaj, &e);
    }
    EXPECT_EQ(w.eSzukaj->text(), QStringLiteral("7x"));
}

// A receipt of 10:00 printed at 14:07:09 is recorded as fiscalised and also gets the problem mark,
// so it joins the list with problems although printing went well. The header string reads:
// fiscalised, error, receipt number, time.
TEST_F(FiskDokRWindowTest, AReceiptFiscalisedLateIsMarkedAndListedWithProblems)
{
    global->WriteBool(QStringLiteral("Sprzedaz\\LoyalityCardPrefix"), QStringLiteral("KartyRabatoweOn"), true);
    TFFiskDokR &w = otworz();
    w.UstawBiezacy(0);
    w.FiskalizujExecute();
    // The middle figure follows the KartyRabatoweOn setting written above: it is 1 here and 0 in
    // the next test, which leaves the setting alone.
    EXPECT_EQ(fisk->calls, QStringList{"NrTr 501 1 1"});
    EXPECT_EQ(prompt.texts,
              (QStringList{"Czy wydrukować dokument fiskalny ?",
                           "Wydruk paragonu jest operacja nieodwracalną .\nCzy jesteś pewnien że chcesz wydrukować pagaron? ",
                           "Paragon został wydrukowany "}));
    EXPECT_EQ(prompt.captions, (QStringList{"Uwaga", "Uwaga", "Informacja"}));
    EXPECT_EQ(stanNaglowka(100), QStringLiteral("1 1 501 2024-03-05 14:07:09"));
    EXPECT_EQ(operlog(), (QStringLiteral("AWARYJNY WYDRUK PARAGONU|") + ProductName(true)
                          + QStringLiteral("|||Nr transakcji : 501."))
                             .toStdString());
    EXPECT_TRUE(w.dbgDokumenty->isEnabled());
    EXPECT_TRUE(w.btnFiskalizuj->isEnabled());
    EXPECT_EQ(w.LiczbaOdswiezen(), 2);
    EXPECT_EQ(w.TekstKomorki(0, 8), QStringLiteral("X"));
    EXPECT_EQ(w.TekstKomorki(0, 11), QStringLiteral("24.03.05 14:07"));

    w.cbProblemy->setChecked(true);
    clock.advanceMs(1001);
    w.TimerTick();
    EXPECT_EQ(klucze(w.Wiersze()), (QStringList{"Tr501", "FV/10", "Tr502"}));
}

// An exception from the service must end in a message and a usable window. If the grid or the
// button stayed disabled, the row could not be tried again.
TEST_F(FiskDokRWindowTest, AFiscalisationThatRaisesIsShownAndTheRowCanBeTriedAgain)
{
    TFFiskDokR &w = otworz();
    fisk->raises = QStringLiteral("Serwer fiskalny nie odpowiada");
    w.UstawBiezacy(0);
    w.FiskalizujExecute();
    EXPECT_EQ(fisk->calls, QStringList{"NrTr 501 0 1"});
    ASSERT_FALSE(prompt.texts.isEmpty());
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Serwer fiskalny nie odpowiada"));
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Błąd"));
    EXPECT_TRUE(w.dbgDokumenty->isEnabled());
    EXPECT_TRUE(w.btnFiskalizuj->isEnabled());
}

class FiskDokRFiskalizujTest : public FiskDokRListTest
{
protected:
    void SetUp() override
    {
        FiskDokRListTest::SetUp();
        if (HasFatalFailure())
            return;
        fisk = std::make_unique<test::SendingFisk>(db(), devices::FiskRestManagerHost{local, global, nullptr, &clock});
        dm = std::make_unique<TdmFiskDokR>(db(), nullptr, nullptr, fisk.get(), &clock);
        dm->CzytajUstawienia();
        // The rows are copies read once. Later prints change the database but not these copies,
        // which lets a test send the same row again as if it were not yet fiscalised.
        for (const TFiskDokRWiersz &w : CzytajFiskDokR(db(), okres()))
            wiersze[w.TableID == 104 ? QStringLiteral("Tr%1").arg(*w.NrTransakcji) : w.NrDok] = w;
    }
    void TearDown() override
    {
        dm.reset();
        fisk.reset();
        FiskDokRListTest::TearDown();
    }
    // A key that is not in the table gives a default-constructed row without any error, so a
    // misspelt key shows up as a puzzling result.
    TFiskDokRWiersz wiersz(const char *key) { return wiersze.value(QString::fromLatin1(key)); }

    std::unique_ptr<test::SendingFisk> fisk;
    std::unique_ptr<TdmFiskDokR> dm;
    QHash<QString, TFiskDokRWiersz> wiersze;
};

// The cases run in order and their settings carry over: the printers are switched off in the
// second and on again in the third, and the fourth needs second fiscalisation still forbidden,
// before the fifth allows it. These settings take effect without another CzytajUstawienia().
TEST_F(FiskDokRFiskalizujTest, RefusalsSendNothing)
{
    struct Case
    {
        const char *name;
        const char *row;
        std::function<void()> set;
        QStringList texts;
        QStringList captions;
    };
    const QString sekcja = QStringLiteral("Sprzedaz\\Fiskalizacja");
    const std::vector<Case> cases{
        {"an outside till's receipt", "Tr504", [] {},
         {"Odmowa fiskalizacji dokumentu zafiskalizowanego w systemie zewnętrznym."}, {"Informacja"}},
        {"fiscal printers switched off", "Tr501",
         [this] { global->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("DrukarkiFiskON"), false); },
         {"Drukarki fiskalne są wyłączone"}, {"Uwaga"}},
        {"a delivery note the plan does not fiscalise", "WZ/11",
         [this] { global->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("DrukarkiFiskON"), true); },
         {"Twój plan fiskalizacji nie pozwala na zafiskalizowanie dokumentu WZ."}, {"Błąd"}},
        {"fiscalised and no second fiscalisation allowed", "Tr502", [] {}, {"Dokument jest już zafiskalizowany."},
         {"Informacja"}},
        {"fiscalised, allowed, and the user says No", "Tr502",
         [this, sekcja] {
             global->WriteBool(sekcja, QStringLiteral("PozwolNaPonownaFiskDok"), true);
             // Two prompts come up, so two answers are given. The loop does not clear the answers,
             // and one left over could reach the next case.
             prompt.answers = {Prompt::Ok, Prompt::No};
         },
         {"Dokument jest już zafiskalizowany.",
          "Dokument według danych zapisanych w systemie jest już zafiskalizowany !!!\n\nCzy pomimo tego chcesz "
          "zafiskalizować dokument ?"},
         {"Informacja", "Pytanie"}},
        {"No to the second question", "Tr501", [this] { prompt.answers = {Prompt::Yes, Prompt::No}; },
         {"Czy wydrukować dokument fiskalny ?",
          "Wydruk paragonu jest operacja nieodwracalną .\nCzy jesteś pewnien że chcesz wydrukować pagaron? "},
         {"Uwaga", "Uwaga"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompt.texts.clear();
        prompt.captions.clear();
        c.set();
        EXPECT_EQ(dm->Fiskalizuj(wiersz(c.row)), TdmFiskDokR::TWynik::Nic);
        EXPECT_EQ(prompt.texts, c.texts);
        EXPECT_EQ(prompt.captions, c.captions);
        EXPECT_TRUE(fisk->calls.isEmpty());
    }
    EXPECT_EQ(stanNaglowka(410), QStringLiteral("0 0  "));
    EXPECT_EQ(operlog(), "");
}

// The recorded call shows the route: NDRID sends a receipt by document id, FV a fiscal invoice. An
// invoice with a payer takes the first, one without a payer the second. The order of the cases
// matters, because standokumentu of document 10 carries over from one to the next.
TEST_F(FiskDokRFiskalizujTest, WhatIsSentByKindOfRow)
{
    global->WriteBool(QStringLiteral("Sprzedaz\\Fiskalizacja\\Kredyt"), QStringLiteral("FiskalizowacWZ"), true);
    local->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("FakturaFiskalna"), true);
    exec(QStringLiteral("update nagldokrozch set standokumentu = 5 where id = 10"));
    struct Case
    {
        const char *name;
        std::function<TFiskDokRWiersz()> row;
        QString call;
        QString message;
        qint64 stanDokumentu10;
    };
    // The flag is a single bit, 134217728 or 2 to the power 27, joined to the 5 already there: 5 |
    // 134217728 = 134217733. Printing again gives the same number, whereas adding would give
    // 268435461.
    const std::vector<Case> cases{
        {"a delivery note fiscalised by the credit plan goes as a receipt by its id",
         [this] { return wiersz("WZ/11"); }, "NDRID 11 0 1", "Paragon został wydrukowany ", 5},
        {"a cancelled receipt goes by document id, which is 0", [this] { return wiersz("Tr503"); }, "NDRID 0 0 1",
         "Paragon został wydrukowany ", 5},
        {"an invoice with a payer goes as a receipt",
         [this] {
             TFiskDokRWiersz w = wiersz("FV/10");
             w.PlatnikID = 2;
             return w;
         },
         "NDRID 10 0 1", "Paragon został wydrukowany ", 5},
        {"an invoice with no payer is a fiscal invoice and gains its flag once", [this] { return wiersz("FV/10"); },
         "FV 10 1", "Faktura fiskalna została wydrukowana", 5 | 134217728},
        {"and a second time keeps the flag",
         [this] {
             global->WriteBool(QStringLiteral("Sprzedaz\\Fiskalizacja"), QStringLiteral("PozwolNaPonownaFiskDok"), true);
             TFiskDokRWiersz w = wiersz("FV/10");
             // The stored row was read before any printing, so Fisk is set by hand to make it look
             // fiscalised; the setting above then lets it through.
             w.Fisk = 1;
             return w;
         },
         "FV 10 1", "Faktura fiskalna została wydrukowana", 5 | 134217728},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fisk->calls.clear();
        prompt.texts.clear();
        EXPECT_EQ(dm->Fiskalizuj(c.row()), TdmFiskDokR::TWynik::Wydrukowano);
        EXPECT_EQ(fisk->calls, QStringList{c.call});
        ASSERT_FALSE(prompt.texts.isEmpty());
        EXPECT_EQ(prompt.texts.last(), c.message);
        EXPECT_EQ(db::SqlQuery::scalar(db(), QStringLiteral("select standokumentu from nagldokrozch where id = 10"))
                      ->toLongLong(),
                  c.stanDokumentu10);
    }
    EXPECT_EQ(stanNaglowka(410), QStringLiteral("1 1 602 2024-03-05 14:07:09"));
    // The cancelled receipt was sent with document id 0, yet the result is recorded under its own
    // transaction.
    EXPECT_EQ(stanNaglowka(300), QStringLiteral("1 1 503 2024-03-05 14:07:09"));
}

// A failed print sets the error mark and leaves the fiscalised mark at 0, with number and time
// empty. The prefix and the printer's text go to the user and, in the same wording, to the log
// field that is empty after a success.
TEST_F(FiskDokRFiskalizujTest, AFailedTaskMarksTheErrorLogsAndShowsThePrefix)
{
    fisk->answer = 11;
    fisk->errorText = QStringLiteral("Brak papieru");
    EXPECT_EQ(dm->Fiskalizuj(wiersz("Tr501")), TdmFiskDokR::TWynik::Blad);
    const QString tekst = QStringLiteral("Błąd wydruku paragonu:\nBrak papieru");
    EXPECT_EQ(prompt.texts.last(), tekst);
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Uwaga"));
    EXPECT_EQ(stanNaglowka(100), QStringLiteral("0 1  "));
    EXPECT_EQ(operlog(), (QStringLiteral("AWARYJNY WYDRUK PARAGONU|") + ProductName(true) + QStringLiteral("||") + tekst
                          + QStringLiteral("|Nr transakcji : 501."))
                             .toStdString());

    // Status 10 with an error text is a failure as well.
    fisk->answer = 10;
    fisk->errorText = QStringLiteral("Uwaga: mało papieru");
    EXPECT_EQ(dm->Fiskalizuj(wiersz("FV/10")), TdmFiskDokR::TWynik::Blad);
    EXPECT_EQ(stanNaglowka(400), QStringLiteral("0 1  "));
}

// The real service class is used here, so one failure comes from the connection and the other from
// building the document. The messages are compared by their beginning, so the wording after the
// known part is left open.
TEST_F(FiskDokRFiskalizujTest, TheServiceDownAndAPayloadThatCannotBeBuiltFailThroughTheRealFacade)
{
    paragonZTowarem();
    // Nothing listens on port 1.
    adresUslugi(QStringLiteral("http://127.0.0.1:1/device-api"));
    devices::TFiskRestManager real(db(), devices::FiskRestManagerHost{local, global, nullptr, &clock});
    TdmFiskDokR dmReal(db(), nullptr, nullptr, &real, &clock);
    // Receipt 701 is not among the rows read in SetUp, so the list is read again. The keys now use
    // the transaction number for sales documents too.
    for (const TFiskDokRWiersz &w : CzytajFiskDokR(db(), okres()))
        wiersze[QStringLiteral("Tr%1").arg(w.NrTransakcji.value_or(0))] = w;
    struct Case
    {
        const char *row;
        int naglTr;
        const char *reason;
    } cases[] = {
        {"Tr701", 700, "TFiskRestManager.PrintOutReceiptByNrTr(701) "},
        // A cancelled receipt goes by document id 0: nothing can be built, nothing is sent.
        {"Tr503", 300, "Dokument sprzedaży (ID 0) nie ma pozycji do wydruku na drukarce fiskalnej"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        prompt.texts.clear();
        EXPECT_EQ(dmReal.Fiskalizuj(wiersz(c.row)), TdmFiskDokR::TWynik::Blad);
        ASSERT_FALSE(prompt.texts.isEmpty());
        EXPECT_TRUE(prompt.texts.last().startsWith(QStringLiteral("Błąd wydruku paragonu:\n")
                                                   + QString::fromUtf8(c.reason)))
            << prompt.texts.last().toStdString();
        EXPECT_EQ(stanNaglowka(c.naglTr), QStringLiteral("0 1  "));
    }
    const std::string log = operlog();
    EXPECT_NE(log.find("Nr transakcji : 701."), std::string::npos) << log;
    EXPECT_NE(log.find("Nr transakcji : 503."), std::string::npos) << log;
}

// The simulator answers for a task step by step: after 9 the wait goes on, 11 with a message ends
// in failure and 10 in a printed receipt. The same row is sent twice, so a failed attempt must
// leave it printable.
TEST_F(FiskDokRFiskalizujTest, AReceiptBuiltAndPrintedByTheDeviceServiceIsRecorded)
{
    vask::test::DeviceApiSimulator sim;
    adresUslugi(sim.url());
    paragonZTowarem();
    devices::TFiskRestManager real(db(), devices::FiskRestManagerHost{local, global, nullptr, &clock});
    TdmFiskDokR dmReal(db(), nullptr, nullptr, &real, &clock);
    dmReal.CzytajUstawienia();
    const auto rows = CzytajFiskDokR(db(), okres());
    ASSERT_FALSE(rows.isEmpty());
    ASSERT_EQ(rows.first().NrTransakcji, 701);

    sim.setSteps(QStringLiteral("1"), {{9, "null", {}}, {11, R"({"message":"Brak papieru"})", {}}});
    EXPECT_EQ(dmReal.Fiskalizuj(rows.first()), TdmFiskDokR::TWynik::Blad);
    EXPECT_TRUE(prompt.texts.last().startsWith(QStringLiteral("Błąd wydruku paragonu:\n")));
    EXPECT_TRUE(prompt.texts.last().contains(QStringLiteral("Brak papieru"))) << prompt.texts.last().toStdString();
    EXPECT_EQ(stanNaglowka(700), QStringLiteral("0 1  "));

    sim.setSteps(QStringLiteral("1"), {{9, "null", {}}, {10, "null", {}}});
    EXPECT_EQ(dmReal.Fiskalizuj(rows.first()), TdmFiskDokR::TWynik::Wydrukowano);
    EXPECT_EQ(prompt.texts.last(), QStringLiteral("Paragon został wydrukowany "));
    // Stamped when the task had ended: the polls waited on the same clock.
    EXPECT_EQ(stanNaglowka(700), QStringLiteral("1 1 701 ") + clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    ASSERT_EQ(sim.tasks().size(), 2);
    const QString body = QString::fromUtf8(sim.tasks().last().body);
    EXPECT_TRUE(body.startsWith(QStringLiteral(R"({"command":21,)"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("Olej 5W30"))) << body.toStdString();
}

// Marking records a receipt as fiscalised without touching the printer or the log. It needs the
// value 2 in right 97, so 0x1 is refused and 0x3 passes, and then Yes to two questions.
TEST_F(FiskDokRFiskalizujTest, MarkingAsFiscalisedPrintsNothing)
{
    struct Case
    {
        const char *name;
        qint32 rights;
        const char *row;
        QStringList answers; // "Y" or "N", in order
        bool marked;
        QString lastText;
    };
    const std::vector<Case> cases{
        {"without the right 97/2", 0x1, "Tr501", {}, false, RightsRefusalText()},
        {"an outside till's receipt", 0x3, "Tr504", {}, false,
         "Odmowa odznaczenia dokumentu zafiskalizowanego w systemie zewnętrznym."},
        {"already fiscalised", 0x3, "Tr502", {}, false, "Dokument jest już zafiskalizowany."},
        {"No to the first question", 0x3, "Tr501", {"N"}, false, "Czy zaznaczyć jako zafiskalizowany ?"},
        {"Yes to both", 0x3, "Tr501", {"Y", "Y"}, true,
         "Zaznaczenie paragonu jako zafiskalizowany jest operacja nieodwracajną.\nCzy jesteś pewnien że chcesz "
         "wykonać zaznaczenie? "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setRights(97, c.rights);
        prompt.texts.clear();
        prompt.answers.clear();
        for (const QString &a : c.answers)
            prompt.answers.push_back(a == QLatin1String("Y") ? Prompt::Yes : Prompt::No);
        EXPECT_EQ(dm->OznaczJakoZafisk(wiersz(c.row)), c.marked);
        ASSERT_FALSE(prompt.texts.isEmpty());
        EXPECT_EQ(prompt.texts.last(), c.lastText);
    }
    // The number written is the transaction number, 501. Unlike the late print, marking sets no
    // error mark.
    EXPECT_EQ(stanNaglowka(100), QStringLiteral("1 0 501 ")) << "no error mark and no date";
    EXPECT_TRUE(fisk->calls.isEmpty());
    EXPECT_EQ(operlog(), "");
}

// Tr501 has receipt number 0, which counts as none: the user is warned, -1 comes back and nothing
// is printed. Tr502 has a number, so one report is printed and 0 is returned.
TEST_F(FiskDokRFiskalizujTest, TheCopyPrintsTemplate90OnlyForAReceiptWithANumber)
{
    EXPECT_EQ(dm->DrukujKopie(wiersz("Tr501")), -1);
    EXPECT_EQ(prompt.texts, QStringList{"Nie wystawiono paragonu !!!"});
    EXPECT_EQ(prompt.captions, QStringList{"Ostrzeżenie"});
    EXPECT_TRUE(factory.printed.empty());
    EXPECT_EQ(dm->DrukujKopie(wiersz("Tr502")), 0);
    ASSERT_EQ(factory.printed.size(), 1u);
    EXPECT_EQ(factory.printed[0].printer, QStringLiteral("SALE"));
    EXPECT_EQ(factory.printed[0].title, QStringLiteral("Par"));
    EXPECT_EQ(factory.printed[0].text, QStringLiteral("PAR 502"));
}

} // namespace
} // namespace vask::invoicing
