// The packaging returns window and the assortment-list report window.

#include "goods/ui/fraplistyaso.h"
#include "goods/ui/fzwrotopakowan.h"

#include "../core/ui/scriptedprompt.h"
#include "support/recordedopeners.h"
#include "core/util/uzytkownikdesc.h"
#include "print/printtemp.h"
#include "print/ui/txtprnpreview.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vask;
using namespace vask::goods;

namespace {

// Engines that only record what they were asked.
class RecordingDokPrzych : public purchases::TdmDokPrzych
{
public:
    // Only linie is cleared here. booked keeps the last accepted delivery, so a test can still
    // read it after the form has started a new document.
    void Nowy() override { linie.clear(); }
    void UstawNaglowek(qint32, qint32, qint32, qint32, qint32, const QString &, const QString &, const QString &,
                       const QString &, qint32, const QDateTime &, Currency, qint32, const QDateTime &,
                       const QDateTime &, const QDateTime &, const QString &) override
    {
    }
    void DodajPozDost(qint32 PozTowID, qint32, qint32, qint32, qint32, Currency Ilosc, Currency, Currency, Currency,
                      const QString &, qint32, Currency ZakupNetto, const QDateTime &) override
    {
        // One line reads as goods id, whole quantity and net value: two pieces of goods 32 at 0.50
        // give "32x2=1.00".
        linie << QStringLiteral("%1x%2=%3").arg(PozTowID).arg(Ilosc.toDecimalString(0), ZakupNetto.toDecimalString(2));
    }
    void Otworz(qint32) override {}
    void SetKorekta(qint32, const QString &, const QString &) override {}
    void NadajNumer() override {}
    QList<db::TRecPozDokPrzych> GetPozycje() const override { return {}; }
    void CloseQuery() override {}
    // The fixed number "PZ/70" lets the test see that the cash document's description takes its
    // number from the booked delivery.
    db::TRecNaglDokPrzych GetNaglowek() const override
    {
        db::TRecNaglDokPrzych n;
        n.ID = 70;
        n.NrDok = QStringLiteral("PZ/70");
        return n;
    }
    // Throws when no position was added, which gives the form an engine refusal to show. booked is
    // set only past that check, so an empty booked means that nothing was accepted.
    void PrzyjmijDostawe() override
    {
        if (linie.isEmpty())
            throw std::runtime_error("Brak danych!");
        booked = linie;
    }
    QStringList linie, booked;
};

// Keeps only the description and amount of each cash position. The other setters are ignored, so a
// wrong date, type or user would not be noticed by these tests.
class RecordingKPKW : public cash::TdmKPKW
{
public:
    void Nowy() override {}
    void SetData(const QDateTime &) override {}
    void SetTypDok(qint32) override {}
    void SetTypTransakcji(const QString &) override {}
    void SetUzytkownikID(qint32) override {}
    void UstawKontrah(qint32) override {}
    qint32 DodajPoz(const QString &Opis, Currency Kwota, qint32, qint32) override
    {
        poz << Opis + QStringLiteral(" ") + Kwota.toDecimalString(2);
        return 1;
    }
    void Zapisz(bool) override {}
    QStringList poz;
};

class ZwrotOpakowanFormTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // Clears whatever payment forms and warehouses the schema starts with, so the form can
        // find only the rows added below.
        exec(QStringLiteral("delete from formplat; delete from magazyny"));
        vask::test::addPaymentForm(db(), {.ID = 6, .Nazwa = "Gotówka"});
        // Typ 4 marks the warehouse for returnable packaging. Issuing a return depends on it, as
        // the test that deletes it shows.
        vask::test::addWarehouse(db(), {.ID = 4, .Nazwa = "Opakowania", .Typ = 4});
        vask::test::addGoods(db(), {.ID = 31, .Nazwa = "Skrzynka", .IndTow = "S1", .CenaSprzedazy = 250,
                                    .TypPozTow = 32});
        vask::test::addGoods(db(), {.ID = 32, .Nazwa = "Butelka", .IndTow = "B1", .CenaSprzedazy = 50,
                                    .TypPozTow = 32});
        // No price is given here, so this packaging serves the refusal of a zero price. Sorted by
        // name, the grid shows Butelka in row 0, Paleta in row 1 and Skrzynka in row 2.
        vask::test::addGoods(db(), {.ID = 35, .Nazwa = "Paleta", .IndTow = "P1", .TypPozTow = 32});
    }
};

TEST_F(ZwrotOpakowanFormTest, AddEditDeleteAndIssue)
{
    test::ScriptedPrompt p;
    RecordingDokPrzych pz;
    RecordingKPKW kw;
    // The engines are declared before the form that works with them, so they outlive it.
    TFZwrotOpakowan f(db(), pz, kw);
    ASSERT_EQ(f.dbgPozTow->rowCount(), 3);
    EXPECT_EQ(f.dbgPozTow->item(0, 0)->text(), QStringLiteral("Butelka"));
    EXPECT_EQ(f.lDoWydania->text(), QStringLiteral("0,00 zł"));
    // The first row is current from the start, so its price is already filled in before anything
    // is selected.
    EXPECT_EQ(f.edCena->text(), QStringLiteral("0,50"));

    f.edIlosc->setValue(3);
    EXPECT_EQ(f.edWartosc->text(), QStringLiteral("1,50"));
    QTest::keyClick(f.edIlosc, Qt::Key_Return); // Enter adds
    f.dbgPozTow->setCurrentCell(2, 0);          // Skrzynka: quantity back to 1
    EXPECT_EQ(f.edIlosc->value(), 1);
    f.bDodaj->click();
    f.dbgPozTow->setCurrentCell(0, 0);
    // The same packaging is merged into its existing row, which also becomes the current one: 3 +
    // 1 = 4 pieces at 0.50 make 2.00, and with one Skrzynka at 2.50 the payout is 4.50.
    f.bDodaj->click();                          // the first packaging again: 4 at 0.50
    ASSERT_EQ(f.dbgPozycje->rowCount(), 2);
    EXPECT_EQ(f.dbgPozycje->currentRow(), 0);
    EXPECT_EQ(f.dbgPozycje->item(0, 1)->text(), QStringLiteral("4"));
    EXPECT_EQ(f.lDoWydania->text(), QStringLiteral("4,50 zł"));

    // A packaging without a price is refused.
    f.dbgPozTow->setCurrentCell(1, 0);
    // Row 1 is Paleta, the one without a price: the message appears and the positions stay at two.
    f.bDodaj->click();
    ASSERT_EQ(p.texts.size(), 1);
    EXPECT_EQ(p.captions[0], QStringLiteral("Informacja"));
    EXPECT_EQ(p.texts[0], TPozycjeZwrotu::TekstCenaZero());
    EXPECT_EQ(f.dbgPozycje->rowCount(), 2);

    // The quantity dialog: the same number changes nothing, another one does.
    int asked = 0;
    // PokazDialog stands in for showing the dialog modally, which would block the test. The
    // function works on the prepared dialog, presses OK itself and hands back the result the form
    // acts on.
    f.PokazDialog = [&](TFZwrotOpakowanEdit &d) {
        ++asked;
        EXPECT_EQ(d.Ilosc(), 4);
        d.bOK->click();
        return d.result();
    };
    f.dbgPozycje->setCurrentCell(0, 0);
    f.bEdytuj->click();
    EXPECT_EQ(f.lDoWydania->text(), QStringLiteral("4,50 zł"));
    f.PokazDialog = [&](TFZwrotOpakowanEdit &d) {
        ++asked;
        // Two pieces at 0.50 and one at 2.50 bring the total from 4.50 down to 3.50.
        d.edIlosc->setValue(2);
        d.bOK->click();
        return d.result();
    };
    f.bEdytuj->click();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(f.lDoWydania->text(), QStringLiteral("3,50 zł"));

    // Row 1 is the Skrzynka position. Taking its 2.50 away leaves 1.00 for the two bottles.
    f.dbgPozycje->setCurrentCell(1, 0);
    f.bUsun->click();
    EXPECT_EQ(f.lDoWydania->text(), QStringLiteral("1,00 zł"));

    // The delivery is booked first, since the cash position quotes its number. Both documents
    // carry the same 1.00, and after success the form is emptied for the next return.
    f.bWystaw->click();
    EXPECT_EQ(pz.booked.join(QLatin1Char(' ')).toStdString(), "32x2=1.00");
    EXPECT_EQ(kw.poz.join(QLatin1Char('|')), QStringLiteral("Zwrot kaucji za opakowania zwrotne do PZ PZ/70 1.00"));
    EXPECT_EQ(f.dbgPozycje->rowCount(), 0);
    EXPECT_EQ(f.lDoWydania->text(), QStringLiteral("0,00 zł"));

    // Nothing to issue: the booking's refusal is shown.
    f.bWystaw->click();
    // The engine throws only if linie is empty, and linie still held the line of the first issue.
    // The refusal therefore also proves that the form called Nowy before adding positions.
    EXPECT_EQ(p.captions.last(), QStringLiteral("Błąd"));
    EXPECT_EQ(p.texts.last(), QStringLiteral("Brak danych!"));
}

TEST_F(ZwrotOpakowanFormTest, AFailedIssueKeepsThePositions)
{
    test::ScriptedPrompt p;
    RecordingDokPrzych pz;
    RecordingKPKW kw;
    // Deleted after SetUp has added it, so that the form opens normally and only the issue fails.
    exec(QStringLiteral("delete from magazyny"));
    TFZwrotOpakowan f(db(), pz, kw);
    f.bDodaj->click();
    f.bWystaw->click();
    EXPECT_EQ(p.texts.last(), QStringLiteral("Brak magazynu opakowań zwrotnych (typ 4) !"));
    // The position must survive the failure, so that the user can try again without entering it
    // anew. Nothing may have reached the booking either.
    EXPECT_EQ(f.dbgPozycje->rowCount(), 1);
    EXPECT_TRUE(pz.booked.isEmpty());
}

// --- the assortment-list report ---------------------------------------------

class RapListyAsoTest : public ::testing::Test
{
protected:
    // Stops the test at once when no temporary directory could be made, as the report path would
    // then lead nowhere.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The report file lies inside the temporary directory, which removes itself and its content at
    // the end of each test.
    QString plik() const { return dir.filePath(QStringLiteral("raport.PRT")); }
    QTemporaryDir dir;
};

TEST_F(RapListyAsoTest, ChoicesOrdersAndTheParameterRecord)
{
    TRapListyAso r(QStringLiteral("x.PRT"));
    EXPECT_EQ(r.Indeks(), QStringLiteral("brak"));
    EXPECT_FALSE(r.IndeksDostepny());
    // Order 2 is the third of type 0 and has no counterpart in type 1, which makes the reset below
    // visible.
    r.UstawKolejnosc(2);
    EXPECT_EQ(r.Kolejnosc(), 2);
    r.UstawTyp(1); // three orders to two: back to the first
    EXPECT_EQ(r.Kolejnosc(), 0);
    EXPECT_EQ(TRapListyAso::Kolejnosci(1).first(), QStringLiteral("Nazw asortymentu"));
    r.UstawWybor(1);
    EXPECT_EQ(r.Indeks(), QString()); // "brak" emptied
    EXPECT_TRUE(r.IndeksDostepny());
    // The index is 18 characters long and the parameter record holds 15, so "FGH" is cut off when
    // the record is built.
    r.UstawIndeks(QStringLiteral("1234567890ABCDEFGH"));
    const TParamRapListyAso p = r.Parametry();
    EXPECT_EQ(p.TypRaportu, 1);
    EXPECT_EQ(p.Wybor, 1);
    EXPECT_EQ(p.Rezerwa, 0);
    EXPECT_EQ(p.Indeks, QStringLiteral("1234567890ABCDE"));
    // Type 3: every index, the selection locked.
    r.UstawTyp(3);
    // Changing to type 3 puts the earlier selection 1 back to 0, and a later attempt to set it is
    // ignored rather than reported.
    EXPECT_EQ(r.Wybor(), 0);
    EXPECT_FALSE(r.WyborDostepny());
    r.UstawWybor(1);
    EXPECT_EQ(r.Wybor(), 0);
    EXPECT_EQ(TRapListyAso::Kolejnosci(3).size(), 1);
}

TEST_F(RapListyAsoTest, WindowLocksTheSelectionForType3AndShowsAFailedFill)
{
    test::ScriptedPrompt p;
    TTemplateFactory factory;
    TTemplatePrinter printer(&factory);
    TFRapListyAso f(nullptr, plik());
    f.Drukarka = &printer;
    EXPECT_EQ(f.edIndeks->text(), QStringLiteral("brak"));
    EXPECT_FALSE(f.edIndeks->isEnabled());
    EXPECT_EQ(f.cbKolejnosc->count(), 3);
    f.cbTyp->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test has to emit it for the window to react.
    emit f.cbTyp->activated(3);
    EXPECT_FALSE(f.gbWybor->isEnabled());
    EXPECT_EQ(f.cbKolejnosc->count(), 1);
    f.cbTyp->setCurrentIndex(0);
    emit f.cbTyp->activated(0);
    EXPECT_TRUE(f.gbWybor->isEnabled());
    // click() goes the way of a real user: the index field is unlocked and its "brak" is emptied.
    f.rgWybor->button(1)->click();
    EXPECT_TRUE(f.edIndeks->isEnabled());
    EXPECT_EQ(f.edIndeks->text(), QString());

    // No report 76 yet: the fill answers 1, the message says so, nothing is shown.
    int shown = 0;
    // The preview is replaced by a counter, so that a wrongly opened one is counted instead of
    // shown. The former one is put back right after the click, because the counter refers to a
    // local variable.
    TTxtPrnPreviewShower old = SetTxtPrnPreviewShower(
        [&](const QString &, const QString &, const TTxtPrnOptions &, const QString &) { ++shown; });
    f.bEkran->click();
    SetTxtPrnPreviewShower(old);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(p.texts.size(), 1);
    EXPECT_EQ(p.captions[0], QStringLiteral("Błąd wydruku"));
    // The message joins the number returned by the fill with the reason, which names the template.
    EXPECT_EQ(p.texts[0].toStdString(), "Wystąpił błąd wydruku 1.\nWzorzec 76: program nie ma takiego wzorca wydruku.");

    // Without the print engine nothing happens.
    f.Drukarka = nullptr;
    // The count stays at 1, the message from before: a missing printer is passed over silently,
    // not reported as an error.
    f.bDrukuj->click();
    EXPECT_EQ(p.texts.size(), 1);
}

// The main window's side of the openers.
class FakeHost : public ActionHost
{
public:
    QWidget *mainWindow() override { return &main; }
    // The QPointer turns null when its window is destroyed, so a window closed in the meantime
    // does not count as open and the opener would have to make a new one.
    bool bringToFront(const QString &key) override { return windows.contains(key) && windows[key]; }
    void showWindow(QObject *window, const QString &key, bool mdiChild) override
    {
        // Windows are kept under the action's name, the same key that bringToFront looks up later.
        windows[key] = window;
        mdi = mdiChild;
    }
    QWidget main;
    QMap<QString, QPointer<QObject>> windows;
    bool mdi = false;
};

TEST_F(ZwrotOpakowanFormTest, OpenersOfTheReportAndOfThePackagingReturns)
{
    test::ScriptedPrompt p; // no main session here: the packaging list cannot be read
    FakeHost host;
    vask::test::RecordedOpeners openers;
    RegisterRapListyAsoOpeners(openers);
    ASSERT_TRUE(openers.Has(QStringLiteral("acRapListaAsort")));
    ActionCall call{QStringLiteral("acRapListaAsort"), 0, host};
    openers.Of(QStringLiteral("acRapListaAsort"))(call);
    EXPECT_NE(qobject_cast<TFRapListyAso *>(host.windows.value(QStringLiteral("acRapListaAsort"))), nullptr);
    EXPECT_TRUE(host.mdi);

    int made = 0;
    // The openers get functions that make the engines, not finished engines. Counting the calls
    // shows whether a second form was started.
    RegisterZwrotOpakowanOpeners(openers,
        [&] {
            ++made;
            return std::make_unique<RecordingDokPrzych>();
        },
        [] { return std::make_unique<RecordingKPKW>(); });
    ActionCall zwrot{QStringLiteral("acOpakowaniaZwrotne"), 0, host};
    openers.Of(QStringLiteral("acOpakowaniaZwrotne"))(zwrot);
    openers.Of(QStringLiteral("acOpakowaniaZwrotne"))(zwrot); // the open one comes to the front
    // The second call finds the window under its key and ends there, before any engine is made.
    EXPECT_EQ(made, 1);
    EXPECT_NE(qobject_cast<TFZwrotOpakowan *>(host.windows.value(QStringLiteral("acOpakowaniaZwrotne"))), nullptr);
}

} // namespace
