// The sales-document dialog over a stored invoice and over a header being
// prepared: customer panels, grid cells, registration input, modes and the
// confirmation that stores the customer and the vehicle.

#include "sales/dmdokrozch.h"
#include "sales/dokrozchlogic.h"
#include "sales/efakturasprzedazy.h"
#include "sales/ui/fdokrozch.h"

#include "../contractors/settingsfixture.h"
#include "core/ui/cagrid.h"
#include "core/ui/scriptedprompt.h"
#include "db/sql/sqlquery.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testvalues.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::sales;
using vask::sales::TeFakturaSprzedazy;
using vask::sales::TePozFakturySprzedazy;

namespace {

// Each test starts from stored invoice 5 with two lines, loads it with wczytaj into a
// TeFakturaSprzedazy and hands a pointer to the dialog, so edits confirmed there are read back
// from that same object. Units, goods, header and positions refer to one another by id, and the
// expected cell texts and totals in the tests depend on these exact numbers.
class FDokRozchTest : public test::ContractorSettingsTest
{
protected:
    void SetUp() override
    {
        ContractorSettingsTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the inserts would run on a database that may not be ready.
        if (HasFatalFailure())
            return;
        exec(QStringLiteral(
            "insert into miary (id, aktywny, nazwa, nazwaskr) values (1, 1, 'litr', 'l'), (2, 1, 'sztuka', 'szt')"));
        test::addGoods(db(), {.ID = 10, .Nazwa = "ON", .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = "Kawa", .TypPozTow = 2});
        // The stored total 12345 deliberately differs from the sum of the lines, 7404 + 5000 =
        // 12404. A test can thus tell the header's own value from a recalculated one.
        test::addSalesHeader(db(), {.ID = 5, .TypDok = 1, .NrDok = "FV 1/2026", .Data = test::DT("2026-12-01 10:00"),
                                    .KontrahNazwa = "Jan", .RazemWartosc = 12345, .RazemVAT = 2308});
        // For fuel the quantity counts hundredths: 1234 stands for 12.34 litres, and 12.34 x 6.00
        // gives 74.04, stored as 7404. The article below counts whole pieces, so 5 x 1000 gives
        // 5000.
        test::addSalesPosition(db(), {.ID = 1, .NaglDokRozchID = 5, .PozTowID = 10, .PozTowNazwa = "ON",
                                      .Ilosc = test::C("1234"), .VatWartProc = 2300, .CenaJed = 600, .JedSprzedId = 1,
                                      .Lp = 1, .Kwota = 7404});
        test::addSalesPosition(db(), {.ID = 2, .NaglDokRozchID = 5, .PozTowID = 11, .PozTowNazwa = "Kawa",
                                      .Ilosc = test::C("5"), .VatWartProc = 2300, .CenaJed = 1000, .JedSprzedId = 2,
                                      .Lp = 2, .Kwota = 5000});
    }
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. A failed
    // query is therefore reported but does not stop the test.
    qint64 count(const QString &sql)
    {
        db::SqlQuery q(db(), sql);
        EXPECT_TRUE(q.exec() && q.next());
        return q.integer(0);
    }
    // A failed load is only reported and the document still comes back, so a test that indexes
    // positions should first assert their number.
    TeFakturaSprzedazy wczytaj(qint32 id)
    {
        TeFakturaSprzedazy d;
        QString blad;
        EXPECT_TRUE(d.Wczytaj(db(), id, &blad)) << blad.toStdString();
        return d;
    }
    // Collects the captions and texts of messages. GoogleTest builds a new fixture object for each
    // test, so the lists start empty, but they accumulate within a test.
    test::ScriptedPrompt prompt;
};

} // namespace

TEST_F(FDokRozchTest, AStoredDocumentOpensReadOnlyWithItsCellsAndCaption)
{
    TeFakturaSprzedazy dok = wczytaj(5);
    ASSERT_EQ(dok.Pozycje().size(), 2);
    TFDokRozch dlg(db());
    dlg.SetMode(dmPodglad);
    dlg.SetDok(&dok);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Dokument - Faktura VAT"));
    // No contractor and no tax id: the name stays in the database panel.
    EXPECT_TRUE(dlg.rbZBazy->isChecked());
    EXPECT_EQ(dlg.Panel[0].edNazwa->text(), QStringLiteral("Jan"));
    EXPECT_EQ(dlg.lWartosc->text(), QStringLiteral("123,45"));
    // The dialog is not shown here, so isVisible() would be false for every child.
    // isVisibleTo(&dlg) tells whether the button would appear if the dialog did.
    EXPECT_TRUE(dlg.bZamknij->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.bZatwierdz->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.bAnuluj->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.Panel[0].edNazwa->isEnabledTo(&dlg));

    const TDokRozchLogic &l = dlg.Logic();
    // Expected texts carry the alignment prefix that TekstKomorki puts before the value. The grid
    // model returns the same cell without it, as the check on row 0, column 4 shows.
    const struct {
        int row, column;
        QString text;
    } cells[] = {
        {0, 0, kCellRight + QStringLiteral("1")},      {0, 1, QStringLiteral("ON")},
        {0, 2, kCellRight + QStringLiteral("6,00")},   {0, 3, kCellCentre + QStringLiteral("l")},
        {0, 4, kCellRight + QStringLiteral("12,34")},  {0, 5, kCellRight + QStringLiteral("74,04")},
        {1, 4, kCellRight + QStringLiteral("5,00")},   {1, 3, kCellCentre + QStringLiteral("szt")},
    };
    for (const auto &c : cells)
        EXPECT_EQ(l.TekstKomorki(dok.Pozycje().at(c.row), c.column), c.text) << c.row << "/" << c.column;
    EXPECT_EQ(dlg.cagPozDR->GetRecordCount(), 2);
    EXPECT_EQ(dlg.cagPozDR->model()->index(0, 4).data().toString(), QStringLiteral("12,34"));

    // The engine shows the document through the dialog, in view mode.
    bool shown = false;
    // Returning 0 from the callback lets Pokaz finish without a user closing a window. The
    // callback holds a reference to the local 'shown', so the hook must be cleared before this
    // test ends.
    ZarejestrujPokazDokRozch([&shown](TFDokRozch &d) {
        shown = true;
        EXPECT_EQ(d.Logic().Mode(), dmPodglad);
        EXPECT_EQ(d.Logic().NrDok, QStringLiteral("FV 1/2026"));
        return 0;
    });
    TdmDokRozch dm(db());
    dm.Otworz(5);
    dm.Pokaz();
    EXPECT_TRUE(shown);
    TdmDokRozch::PokazDokument() = nullptr;
}

// Both rounds reload invoice 5, whose stored header has a tax id but still no customer, so the
// manual panel is chosen again. Two rounds thus leave two customers with the same NIP, but one
// AB12 vehicle, reassigned in the second round.
TEST_F(FDokRozchTest, AManualCustomerIsCreatedEachTimeWithItsVehicle)
{
    exec(QStringLiteral("update nagldokrozch set nip = '5260001246', kontrahnazwa = 'Firma' where id = 5"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TeFakturaSprzedazy dok = wczytaj(5);
        TFDokRozch dlg(db());
        dlg.SetMode(dmEdycja);
        dlg.SetDok(&dok);
        ASSERT_TRUE(dlg.rbRecznie->isChecked());
        EXPECT_EQ(dlg.Panel[1].edNIP->text(), QStringLiteral("5260001246"));
        EXPECT_TRUE(dlg.bZatwierdz->isVisibleTo(&dlg));
        // keyClicks types into whatever text is already there, so the field is emptied first. Real
        // key events are sent so that the input filter of the field takes part.
        dlg.lcbNrRej->lineEdit()->clear();
        QTest::keyClicks(dlg.lcbNrRej->lineEdit(), QStringLiteral("ab-1 2"));
        EXPECT_EQ(dlg.lcbNrRej->currentText(), QStringLiteral("AB12"));
        dlg.bZatwierdz->click();
        EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(';').toStdString();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        const qint64 id = dok.Naglowek().integer(QStringLiteral("kontrahid"));
        EXPECT_GT(id, 0);
        db::SqlQuery k(db(), QStringLiteral("select rodzaj, typodbiorcy, data, nip, nazwa from kontrahent where id = :id"));
        k.bind(QStringLiteral(":id"), qint32(id));
        ASSERT_TRUE(k.exec() && k.next());
        EXPECT_EQ(k.integer(0), 2);
        EXPECT_EQ(k.integer(1), 1);
        EXPECT_EQ(k.value(2).toDateTime().date(), QDate(2080, 1, 1));
        EXPECT_EQ(k.text(3), QStringLiteral("5260001246"));
        EXPECT_EQ(dok.Naglowek().text(QStringLiteral("numerrej")), QStringLiteral("AB12"));
        const qint64 autoId = dok.Naglowek().integer(QStringLiteral("idauto"));
        EXPECT_GT(autoId, 0);
        db::SqlQuery a(db(), QStringLiteral("select kontrahid from auto where id = :id"));
        a.bind(QStringLiteral(":id"), qint32(autoId));
        ASSERT_TRUE(a.exec() && a.next());
        EXPECT_EQ(a.integer(0), id); // a known registration passes to the new customer
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from kontrahent where nip = '5260001246'")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from auto where nrrej = 'AB12'")), 1);
}

TEST_F(FDokRozchTest, ARefusedCustomerKeepsTheDialogOpenAndNewModeClears)
{
    TeFakturaSprzedazy dok = wczytaj(5);
    TFDokRozch dlg(db());
    dlg.SetMode(dmEdycja);
    dlg.SetDok(&dok);
    // An empty name makes the confirmation fail before any customer is stored. The same dialog
    // object is then used for the successful attempt below.
    dlg.Panel[0].edNazwa->clear();
    dlg.bZatwierdz->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // Fatal on purpose, since first() on an empty list is not allowed.
    ASSERT_EQ(prompt.captions.size(), 1);
    EXPECT_EQ(prompt.captions.first(), QStringLiteral("Błąd zapisu kontrahenta"));
    EXPECT_EQ(prompt.texts.first(), QStringLiteral("Nie podano nazwy kontrahenta!"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from kontrahent")), 0);

    // Choosing a stored customer fills the database panel and his vehicle.
    test::addContractor(db(), {.ID = 7, .Nazwa = "Baza Sp.", .NazwaSkr = "Baza", .Miejscowosc = "Łódź", .Rodzaj = 2});
    // Customer and vehicle are added after the dialog was filled, so their data has to be read
    // when the customer is chosen.
    exec(QStringLiteral("insert into auto (id, aktywny, nrrej, kontrahid) values (3, 1, 'EL777', 7)"));
    // Stands in for the customer picker and returns the chosen id, so the click needs no second
    // window.
    dlg.WybierzKontrah = [] { return 7; };
    dlg.bWybierzKontrah->click();
    EXPECT_EQ(dlg.Panel[0].edNazwa->text(), QStringLiteral("Baza Sp."));
    EXPECT_EQ(dlg.lcbNrRej->currentText(), QStringLiteral("EL777"));
    dlg.bZatwierdz->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dok.Naglowek().integer(QStringLiteral("kontrahid")), 7);
    EXPECT_EQ(dok.Naglowek().integer(QStringLiteral("idauto")), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from kontrahent where ostatniatrans is not null and id = 7")), 1);

    TFDokRozch nowy(db());
    const test::ManualClock zegar(QDateTime(QDate(2026, 12, 17), QTime(8, 0)));
    // Set before dmNowy, because entering that mode fills in the date; otherwise the expected
    // 2026-12-17 would not come from this clock.
    nowy.Logic().Zegar = &zegar;
    // The document goes in before the mode, the reverse of the other tests, so the empty fields
    // below result from clearing a filled dialog.
    nowy.SetDok(&dok);
    nowy.SetMode(dmNowy);
    EXPECT_TRUE(nowy.edNrDok->text().isEmpty());
    EXPECT_TRUE(nowy.Panel[0].edNazwa->text().isEmpty());
    EXPECT_EQ(nowy.edData->text(), QStringLiteral("2026-12-17"));
    EXPECT_EQ(nowy.lWartosc->text(), QStringLiteral("0,00"));
}

TEST_F(FDokRozchTest, TheRegistrationFilterAndTheInvoiceTotals)
{
    // Separators, quotes and spaces are dropped and letters raised to capitals, Polish ones
    // included.
    EXPECT_EQ(TDokRozchLogic::FiltrujNrRej(QStringLiteral("ab-1 2")), QStringLiteral("AB12"));
    EXPECT_EQ(TDokRozchLogic::FiltrujNrRej(QStringLiteral("łódź 9")), QStringLiteral("ŁÓDŹ9"));
    EXPECT_EQ(TDokRozchLogic::FiltrujNrRej(QStringLiteral("x'; drop")), QStringLiteral("XDROP"));

    TeFakturaSprzedazy dok = wczytaj(5);
    dok.Pozycje()[1].CenaPrzedRabatem = 1100; // 1.00 off each of 5
    sales::PrzeliczSumyFaktury(dok);
    // The recalculation replaces the stored 12345 with the sum of the line amounts.
    EXPECT_EQ(dok.Naglowek().integer(QStringLiteral("razemwartosc")), 12404);
    // VAT is contained in the gross amount: 7404 x 23 / 123 = 1384.49, rounded to 1384, and 5000 x
    // 23 / 123 = 934.96, rounded to 935.
    EXPECT_EQ(dok.Naglowek().integer(QStringLiteral("razemvat")), 1384 + 935);
    // Only the second line has a price before discount: (1100 - 1000) x 5 = 500. The fuel line,
    // without one, adds nothing.
    EXPECT_EQ(dok.Naglowek().integer(QStringLiteral("razemrabat")), 500);
}
