// The receipt editor's windows over the receipt module: the three menu
// actions, adding from the goods list with the position editor, the
// confirmation's refusals, a save that fails and one that books.

#include "purchases/receipts/ui/fdostniezam.h"
#include "purchases/receipts/ui/fedpoz.h"
#include "purchases/receipts/ui/receiptsmodule.h"

#include "core/log/debugut.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/numericedit.h"
#include "core/ui/scriptedprompt.h"
#include "db/storage/doknrgen.h"
#include "purchases/receipts/edpoz.h"
#include "receiptsfixture.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/mdihost.h"
#include "support/recordedopeners.h"
#include "support/testvalues.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::purchases {
namespace {

// Leaves a picture of the window as a PNG in the chosen folder, which mkpath creates with any
// missing parents. Events are processed between show and grab so that the window is laid out and
// painted. A picture that cannot be saved fails the test but does not stop it.
void zrzut(QWidget &w, const QString &nazwa)
{
    // For a look at them: VASK_SCREENSHOT_DIR, else the temporary folder.
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-receipt-screens");
    QDir().mkpath(folder);
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + nazwa + QStringLiteral(".png")));
}

// The program's view, its modal dialogs driven in place: the position
// editor is filled by the script and confirmed with its own OK.
class WidokOkna : public TWidokDostawy
{
public:
    using TWidokDostawy::TWidokDostawy;
    void Czekaj(const QString &) override {}
    void KoniecCzekania() override {}
    // Stands in for the modal run of the position editor. The dialog is shown without an event
    // loop of its own, the script fills the fields, and the OK handler is called directly, so
    // everything happens inside the caller's acNewExecute. The result is true when that handler
    // accepted the dialog, false when it left it open.
    bool EdycjaPozycji(TEdPozLogika &e) override
    {
        // The dialog lives on the stack of this call, so a script must not keep a reference to it;
        // values needed later have to be copied out.
        TfEdPoz d(e, Okno());
        d.Pokaz();
        d.show();
        // With no script set, the values the editor proposes are confirmed as they are.
        if (skrypt)
            skrypt(d);
        // The name is cleared after use, so one setting gives one picture and later positions do
        // not overwrite it.
        if (!zrzutEdPoz.isEmpty()) {
            zrzut(d, zrzutEdPoz);
            zrzutEdPoz.clear();
        }
        d.bOkClick();
        return d.result() == QDialog::Accepted;
    }
    bool CzyDodac() override { return true; }
    bool WyborCeny(const QStringList &, QString &) override { return false; }

    // Stays set until it is replaced, so it runs again for each further position added; a test
    // that adds a second item with other values has to assign a new one first.
    std::function<void(TfEdPoz &)> skrypt;
    QString zrzutEdPoz;
};

// Goods 1 "Woda mineralna 1,5 l" (23 %, sells at 15.00, last bought at
// 10.00 net, barcode 5900001000011), supplier 5 "Hurtownia Napojów".
class FDostNieZamTest : public ReceiptsEditorTest
{
protected:
    void SetUp() override
    {
        ReceiptsEditorTest::SetUp();
        // ASSERT failures in the base SetUp do not stop this method by themselves; the data below
        // needs a working database.
        if (HasFatalFailure())
            return;
        // Rates are kept in hundredths of a percent: 2300 is 23 %. The rate goes in before the
        // update below, which has no condition and so makes this one active as well.
        test::addVatRate(db(), {.ID = 91, .Wartosc = 2300, .Symbol = 1});
        exec(QStringLiteral("update vat set aktywna = 1;"
                            "insert into miary (id, nazwa, nazwaskr) values (2, 'sztuka', 'szt');"
                            "insert into formplat (id, aktywny, nazwa) values (1, 1, 'Gotówka'), (2, 1, 'Przelew')"));
        test::addGoods(db(), {.ID = 1, .Nazwa = "Woda mineralna 1,5 l", .IndTow = "N-0001",
                              .KodKresk = "5900001000011", .CenaSprzedazy = 1500, .JednZakupuID = 2,
                              .JednSprzedID = 2, .VATID = 91});
        test::addGoods(db(), {.ID = 2, .Nazwa = "Sok jabłkowy 1 l", .IndTow = "N-0002", .KodKresk = "5900001000028",
                              .CenaSprzedazy = 650, .JednZakupuID = 2, .JednSprzedID = 2, .VATID = 91});
        test::addContractor(db(), {.ID = 5, .Nazwa = "\"Hurtownia Napojów\" sp. z o.o.", .Rodzaj = 1});
        // This earlier receipt gives goods 1 its last purchase price: cenajed 1000 is 10.00 net,
        // and 12 pieces make 120. Goods 2 has no such row. The booking test leaves out id 10 when
        // it looks for the new header.
        exec(QStringLiteral("insert into nagldokprzych (id, typdok, nrdok, data) values (10, 5, 'PZ/10', '2024-03-01');"
                            "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, cenajed, "
                            "zakupnetto, vatprocent) values (10, 10, 1, 12, 12, 1000, 120, 2300)"));
        test::addBatch(db(), {.ID = 10, .PozTowId = 1, .PozDokPrzychId = 10, .Ilosc = C("12"),
                              .DataPowstania = QDateTime(QDate(2024, 3, 1), QTime(8, 0)), .CenaSprzedazy = 1500});
    }
    void TearDown() override
    {
        // The QPointer is null once the editor has closed itself, and deleting null does nothing,
        // so this serves tests that close the window and tests that leave it open.
        delete okno.data();
        test::MdiHost::settle();
        ReceiptsEditorTest::TearDown();
    }
    // The editor of an unordered delivery as its action opens it.
    TfDostNieZam &otworz()
    {
        TDostawaSrodowisko env;
        env.Sesja = db();
        env.Pool = pool.get();
        env.Globalne = reg.get();
        env.Zegar = &clock;
        env.UzytkownikID = 7;
        env.RodzajStacji = 2;
        auto w = std::make_unique<WidokOkna>(db(), reg.get());
        // The address is taken before the move, which leaves w empty. The module owns the view
        // from then on, so widok may be used just as long as the module lives.
        widok = w.get();
        auto *m = new TModDostawa(std::move(env), std::move(w), 0);
        m->Init(true, true);
        // The cast gives null if the module's window is of another type; the EXPECT then records
        // it.
        okno = dynamic_cast<TfDostNieZam *>(m->Window());
        EXPECT_NE(okno, nullptr);
        // As the launcher: the module goes with its window.
        QObject::connect(okno, &QObject::destroyed, okno, [m] { m->Free(); });
        okno->resize(1240, 780);
        return *okno;
    }
    // Selects the goods row by the text of column 0. A name that is not in the list leaves the
    // selection as it was, and of two equal names the last one wins.
    void wybierzTowar(TfDostNieZam &f, const QString &nazwa)
    {
        for (int i = 0; i < f.squPozTow->rowCount(); ++i)
            if (f.squPozTow->item(i, 0)->text() == nazwa)
                f.squPozTow->setCurrentCell(i, 0);
    }
    // Adds through the same action as the user: acNewExecute takes the selected goods row and
    // reaches the view's EdycjaPozycji before it returns. The script and any ScriptedPrompt must
    // therefore be in place before this call.
    void dodaj(TfDostNieZam &f, const QString &nazwa)
    {
        wybierzTowar(f, nazwa);
        f.acNewExecute();
    }
    void ustawDostawce(TfDostNieZam &f, qint32 id)
    {
        // The supplier's id is written straight into the record, without the selection window, so
        // the refresh must follow to bring the label in line. An id of 0 stands for no supplier.
        f.Modul()->Dostawa().Rec->KontrahID = id;
        f.KontrahentRefresh();
    }

    WidokOkna *widok = nullptr;
    // Becomes null by itself when the window is destroyed, which is how the tests see that the
    // editor has really gone and is not merely hidden.
    QPointer<TfDostNieZam> okno;
};

TEST_F(FDostNieZamTest, TheThreeActionsOpenTheEditorOfTheirKind)
{
    test::ScriptedPrompt prompt;
    prompt.answer = Prompt::Yes;
    db::TOraDBManager *stary = db::DBManager;
    // The global manager points at the fixture's own while the actions run; the previous one is
    // put back at the end of the test.
    db::DBManager = &manager;
    test::RecordedOpeners openers;
    ModuleSession session{db(), reg.get(), {}, openers};
    const ModuleRegistration m = ReceiptsModule();
    // install fills the openers, from which the loop below fetches each action by its name.
    m.install(session);
    // Plays the main window's part: it keeps each window under its action's key, so the test can
    // fetch what the opener has shown. bringToFront answers false for a key not yet shown, as for
    // each action here.
    struct Host : ActionHost
    {
        QWidget *mainWindow() override { return nullptr; }
        bool bringToFront(const QString &key) override { return shown.contains(key); }
        void showWindow(QObject *window, const QString &key, bool mdi) override
        {
            shown.insert(key, window);
            EXPECT_TRUE(mdi);
        }
        QHash<QString, QObject *> shown;
    } host;
    // Each action is paired with the kind number its module must report; the caption is the same
    // for all three.
    const std::pair<const char *, int> akcje[] = {{"acDostNieZam", 0}, {"acDostSAP", 1}, {"acPrzesZHurtu", 2}};
    for (const auto &[akcja, rodzaj] : akcje) {
        SCOPED_TRACE(akcja);
        ASSERT_TRUE(openers.Has(QLatin1String(akcja)));
        ActionCall call{QLatin1String(akcja), rodzaj, host};
        openers.Of(QLatin1String(akcja))(call);
        auto *f = dynamic_cast<TfDostNieZam *>(host.shown.value(QLatin1String(akcja)));
        ASSERT_NE(f, nullptr);
        ASSERT_NE(f->Modul(), nullptr);
        EXPECT_EQ(f->Modul()->Rodzaj(), rodzaj);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Przyjęcie dostawy (PZ)"));
        // Without the electronic delivery's module the button is hidden.
        EXPECT_TRUE(f->btnElekDost->isHidden());
        if (rodzaj == 0)
            zrzut(*f, QStringLiteral("fdostniezam_pusty"));
        // Each window is deleted by the test before the module's done is called.
        delete f;
    }
    m.done();
    db::DBManager = stary;
}

TEST_F(FDostNieZamTest, AGoodsItemFromTheListGetsItsLastPriceItsMarginAndTheTotals)
{
    TfDostNieZam &f = otworz();
    ustawDostawce(f, 5);
    EXPECT_EQ(f.lbDostawca->text(), QStringLiteral("HURTOWNIA NAPOJÓW SP. Z O.O."));
    ASSERT_EQ(f.squPozTow->rowCount(), 2);
    widok->zrzutEdPoz = QStringLiteral("tfedpoz");
    // The proposals checked here come from different places: the purchase price 10.00 from the
    // earlier receipt, the sale price 15.00 from the goods record.
    widok->skrypt = [](TfEdPoz &d) {
        EXPECT_EQ(d.lNazwa->text(), QStringLiteral("Woda mineralna 1,5 l"));
        EXPECT_EQ(d.eCenaZak->AsCurrency(), C("10"));
        EXPECT_EQ(d.eCenaSprz->AsCurrency(), C("15"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edycja pozycji PZ"));
    };
    dodaj(f, QStringLiteral("Woda mineralna 1,5 l"));
    ASSERT_EQ(f.CAGrid1->rowCount(), 1);
    // The margin is counted on the gross sale price: 10.00 net at 23 % is 12.30 gross, 15.00 less
    // 12.30 leaves 2.70, and 2.70 of 15.00 is 18 %.
    EXPECT_EQ(f.CAGrid1->item(0, 13)->text(), QStringLiteral("18 %"));
    EXPECT_EQ(f.CAGrid1->item(0, 4)->text(), QStringLiteral("10,00"));
    EXPECT_EQ(f.CAGrid1->item(0, 9)->text(), QStringLiteral("15,00"));
    // The script left the quantity alone, so the totals are those of one piece. The net total is
    // shown with four decimals, the gross ones with two.
    EXPECT_EQ(f.pnNetto->text(), QStringLiteral("Wart zakupu netto: 10,0000 zł"));
    EXPECT_EQ(f.pnBrutto->text(), QStringLiteral("Wart zakupu brutto: 12,30 zł"));
    EXPECT_EQ(f.pnSprz->text(), QStringLiteral("Wart sprz brutto: 15,00 zł"));

    // A second item whose sale price is typed to zero shows "?".
    widok->skrypt = [](TfEdPoz &d) {
        d.eIloscZak->setAsCurrency(C("6"));
        d.eCenaZak->setAsCurrency(C("3.2"));
        d.eCenaSprz->setAsCurrency(C("0"));
    };
    test::ScriptedPrompt prompt;
    prompt.answer = Prompt::Yes; // the purchase-above-sale question
    dodaj(f, QStringLiteral("Sok jabłkowy 1 l"));
    ASSERT_EQ(f.CAGrid1->rowCount(), 2);
    EXPECT_EQ(f.CAGrid1->item(1, 2)->text(), QStringLiteral("6"));
    // 6 pieces at 3.20 make 19.20 net. With a sale price of zero there is nothing to divide by,
    // hence the "?" instead of a percentage.
    EXPECT_EQ(f.CAGrid1->item(1, 6)->text(), QStringLiteral("19,2000"));
    EXPECT_EQ(f.CAGrid1->item(1, 13)->text(), QStringLiteral("?"));
    zrzut(f, QStringLiteral("fdostniezam"));
}

TEST_F(FDostNieZamTest, ThePositionEditorsFieldsFollowOnlyRealChanges)
{
    TfDostNieZam &f = otworz();
    widok->skrypt = [](TfEdPoz &d) {
        d.eCenaSprz->setAsCurrency(C("16"));
        EXPECT_EQ(d.eWarSprz->AsCurrency(), C("16"));
        // The same price again (a reformat) proposes nothing.
        d.eCenaZak->setText(QStringLiteral("10"));
        EXPECT_EQ(d.eCenaSprz->AsCurrency(), C("16"));
        // The sale quantity follows the purchase quantity, and the purchase value becomes 3 times
        // 10.00, that is 30.
        d.eIloscZak->setAsCurrency(C("3"));
        EXPECT_EQ(d.eIloscSprz->AsCurrency(), C("3"));
        EXPECT_EQ(d.eWarZak->AsCurrency(), C("30"));
        // A new quantity or price proposes the sale price again: mode 2, the goods' 15.00.
        EXPECT_EQ(d.eCenaSprz->AsCurrency(), C("15"));
        // The 14 typed by hand does not survive the next line: a changed purchase price brings
        // back the goods' 15.00, and the sale value becomes 3 times 15.00.
        d.eCenaSprz->setAsCurrency(C("14"));
        d.eCenaZak->setAsCurrency(C("12"));
        EXPECT_EQ(d.eCenaSprz->AsCurrency(), C("15"));
        EXPECT_EQ(d.eWarSprz->AsCurrency(), C("45"));
        // 12.00 net at 23 % is 14.76 gross; the 0.24 left from 15.00 is 1.63 % of 14.76. The
        // editor thus counts on the purchase price, while the grid's percentage is taken of the
        // sale price.
        EXPECT_EQ(d.edMarza->AsCurrency(), C("1.63")); // 15.00 over 14.76
        d.cbDWBezterminowo->setChecked(false);
        EXPECT_FALSE(d.dtDataWaznosci->isHidden());
        d.dtDataWaznosci->setDate(QDate(2024, 6, 30));
    };
    dodaj(f, QStringLiteral("Woda mineralna 1,5 l"));
    TePozDostawyPZ *p = f.PozycjaWiersza(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Rec->Ilosc, C("3"));
    // The record keeps the unit price in hundredths, so 12.00 is 1200, whereas the net value 36 is
    // 3 times 12 in whole units.
    EXPECT_EQ(p->Rec->CenaJed, C("1200"));
    EXPECT_EQ(p->Rec->ZakupNetto, C("36"));
    EXPECT_EQ(p->DataWaznosci, QDateTime(QDate(2024, 6, 30), QTime(0, 0)));
}

TEST_F(FDostNieZamTest, TheElectronicDeliveryAddsItsPositionsAndFillsTheHeader)
{
    test::addContractor(db(), {.ID = 6, .Nazwa = "Dystrybucja", .NIP = "521-301-72-28", .Rodzaj = 1});
    QString dostawca;
    // The handler is global and decides whether the button is visible, so it is set before the
    // editor opens and cleared again after use. It plays the import: it adds positions through the
    // form and returns the header data.
    SetElekDostawa([&dostawca](QWidget *, IFormaDostawy &forma, const QString &nazwa) {
        dostawca = nazwa;
        EXPECT_FALSE(forma.MaPozycje());
        // The value is the file's, not passed on; an unknown article adds nothing.
        EXPECT_TRUE(forma.DodajPozElektr(1, QStringLiteral("5900001000011"), C("24"), C("9.5"), C("999"), C("15.5")));
        // Goods 2 does carry this barcode, so it is the id 0 that makes the call fail; this call
        // is also the source of the single message expected at the end.
        EXPECT_FALSE(forma.DodajPozElektr(0, QStringLiteral("5900001000028"), C("1"), C("1"), C("1"), C("1")));
        forma.Odswiez();
        TWynikElekDostawy w;
        w.Ok = true;
        w.NrDok = QStringLiteral("FV/2024/0301");
        w.DataWyst = QDate(2024, 3, 1);
        // This payment date is not taken over: the editor must keep the one it had, read into
        // termin before the import.
        w.TerminPl = QDate(1999, 1, 1);
        // The name matches the payment form "Przelew" despite the capitals.
        w.FormaPlatnosci = QStringLiteral("PRZELEW");
        // The number finds contractor 6, stored as 521-301-72-28, so the country prefix and the
        // dashes do not count in the comparison.
        w.NIP = QStringLiteral("PL5213017228");
        return w;
    });
    test::ScriptedPrompt prompt;
    TfDostNieZam &f = otworz();
    EXPECT_FALSE(f.btnElekDost->isHidden());
    const QDate termin = f.dtTerminPl->date();
    f.acElekDostExecute();
    SetElekDostawa({});
    // No supplier was chosen yet, so the handler receives the label's placeholder text as the
    // name.
    EXPECT_EQ(dostawca, QStringLiteral("Wybierz dostawcę"));
    ASSERT_EQ(f.CAGrid1->rowCount(), 1);
    EXPECT_EQ(f.CAGrid1->item(0, 2)->text(), QStringLiteral("24"));
    EXPECT_EQ(f.CAGrid1->item(0, 4)->text(), QStringLiteral("9,50"));
    EXPECT_EQ(f.CAGrid1->item(0, 9)->text(), QStringLiteral("15,50"));
    EXPECT_EQ(f.edNrWzDost->text(), QStringLiteral("FV/2024/0301"));
    EXPECT_EQ(f.dtDataWystDokZak->date(), QDate(2024, 3, 1));
    EXPECT_EQ(f.dtTerminPl->date(), termin);
    EXPECT_EQ(f.cbFormaPl->currentText(), QStringLiteral("Przelew"));
    EXPECT_EQ(f.lbDostawca->text(), QStringLiteral("DYSTRYBUCJA"));
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nie znaleziono pozycji towarowej!")});
}

TEST_F(FDostNieZamTest, TheConfirmationRefusesInItsOrder)
{
    struct Przypadek
    {
        const char *opis;
        qint32 dostawca;
        bool pozycja;
        bool zablokowany;
        const char *nrWz;
        const char *tytul;
        const char *tekst;
    };
    // The first two cases break several rules at once, and the message shows which is checked
    // first: the supplier comes before the blocked goods, and these before the empty document
    // number. The last two break one rule each; a number of spaces counts as blank.
    const Przypadek przypadki[] = {
        {"no supplier", 0, true, true, "", "Ostrzeżenie", "Brak wybranego dostawcy"},
        {"blocked goods first", 5, true, true, "", "Uwaga",
         "Woda mineralna 1,5 l jest towarem bez możliwości przyjęcia na magazyn !"},
        {"no positions", 5, false, false, "WZ/1", "Ostrzeżenie", "Nie wprowadzono żadnych pozycji dostawy!"},
        {"blank document number", 5, true, false, "   ", "Ostrzeżenie", "Nie podano numeru WZ dostawcy!"},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // The previous case may have blocked the goods, so the options are reset before a position
        // is added.
        exec(QStringLiteral("update poztow set opcje = 0"));
        TfDostNieZam &f = otworz();
        if (p.pozycja)
            dodaj(f, QStringLiteral("Woda mineralna 1,5 l"));
        // The block comes after the position has been added, so it is the confirmation that meets
        // it and not the adding.
        if (p.zablokowany)
            exec(QStringLiteral("update poztow set opcje = 128 where id = 1"));
        ustawDostawce(f, p.dostawca);
        f.edNrWzDost->setText(QLatin1String(p.nrWz));
        // Created last, so the single text expected below can come from the confirmation alone.
        test::ScriptedPrompt prompt;
        f.acOKExecute();
        ASSERT_EQ(prompt.texts.size(), 1);
        EXPECT_EQ(prompt.captions.front(), QString::fromUtf8(p.tytul));
        EXPECT_EQ(prompt.texts.front(), QString::fromUtf8(p.tekst));
        EXPECT_TRUE(f.btnZatwierdz->isEnabled());
        EXPECT_FALSE(f.DostZapisana());
        // Each case needs a fresh editor; deleting the window also frees its module through the
        // connection made in otworz.
        delete okno.data();
    }
}

TEST_F(FDostNieZamTest, AFailedSaveShowsItsErrorAndKeepsTheEditorReadyForAnotherTry)
{
    // The trigger raises an error on every insert of a receipt header, so each attempt to save
    // fails in the database with a text the test can recognise.
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as "
                        "$$ begin raise exception 'brak miejsca na dysku'; end $$;"
                        "create trigger odmowa before insert on nagldokprzych for each row execute function odmowa()"));
    TfDostNieZam &f = otworz();
    dodaj(f, QStringLiteral("Woda mineralna 1,5 l"));
    ustawDostawce(f, 5);
    f.edNrWzDost->setText(QStringLiteral("WZ/17"));
    test::ScriptedPrompt prompt;
    prompt.answer = Prompt::Yes;
    f.acOKExecute();
    // The failing save asks for four sleeps before it gives up; they are counted on the test's
    // manual clock.
    EXPECT_EQ(clock.sleeps(), 4);
    // Just two messages are allowed, the question and then the error, so the repeated attempts
    // must not report one by one.
    ASSERT_EQ(prompt.captions.size(), 2);
    EXPECT_EQ(prompt.texts.front(), QStringLiteral("Czy zapisać wprowadzoną dostawę?"));
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Błąd"));
    EXPECT_TRUE(prompt.texts.last().contains(QStringLiteral("brak miejsca na dysku")));
    EXPECT_FALSE(f.DostZapisana());
    EXPECT_TRUE(f.btnZatwierdz->isEnabled());
    EXPECT_EQ(f.CAGrid1->rowCount(), 1);
    EXPECT_FALSE(okno.isNull());
}

TEST_F(FDostNieZamTest, AnInternalDeliveryIsBookedWithPWAndItsGrossPurchaseValueAndTheEditorCloses)
{
    // Both settings are written before the editor opens, so that it starts with the delivery type
    // choice and the gross value field in use.
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("PZTypDostawy"), true);
    reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("EdycjaPZWartZakupBrutto"), true);
    TfDostNieZam &f = otworz();
    dodaj(f, QStringLiteral("Woda mineralna 1,5 l"));
    ustawDostawce(f, 5);
    f.edNrWzDost->setText(QStringLiteral("WZ/18"));
    f.rgTypDost->button(1)->setChecked(true);
    // The proposal is 10.00 net plus 23 %. The value typed over it, one grosz higher, must reach
    // the purchase invoice unchanged.
    EXPECT_EQ(f.edWartZakBrutto->text(), QStringLiteral("12,30"));
    f.edWartZakBrutto->setText(QStringLiteral("12,31"));
    test::ScriptedPrompt prompt;
    prompt.answer = Prompt::Yes;
    f.acOKExecute();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Czy zapisać wprowadzoną dostawę?")});
    test::MdiHost::settle();
    EXPECT_TRUE(okno.isNull());
    // The second radio button is stored as type C with the description PW, while the document type
    // stays 5. The supplier's number lands in odbiorcadok.
    EXPECT_EQ(rows(QStringLiteral("select typdok, typtransakcji, transdesc, odbiorcadok, kontrahid from nagldokprzych "
                                  "where id <> 10")),
              "5 C PW WZ/18 5");
    // The join goes from the invoice's VAT row through the table that links invoices with
    // receipts, so the result also shows that such a link was made.
    EXPECT_EQ(rows(QStringLiteral("select v.brutto from fakzakvat v join fakzakpz l on l.fakzaknaglid = v.fakzaknaglid")),
              "12.31");
}

TEST_F(FDostNieZamTest, ClosingAsksOnlyWhenPositionsWouldBeLost)
{
    TfDostNieZam &f = otworz();
    dodaj(f, QStringLiteral("Woda mineralna 1,5 l"));
    {
        // The block ends this prompt before the second half of the test, where another one has to
        // start with an empty list.
        test::ScriptedPrompt prompt;
        prompt.answer = Prompt::No;
        // close returns false when the window refuses, so the editor and its position stay for the
        // deletion below.
        EXPECT_FALSE(f.close());
        EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Wprowadzone dane zostaną utracone. Czy chcesz opuścić "
                                                           "dostawę niezamówioną ?")});
        EXPECT_EQ(prompt.defaults, QList<Prompt::StandardButton>{Prompt::No});
    }
    // The new row is the selected one; it goes without a question.
    EXPECT_EQ(f.CAGrid1->currentRow(), 0);
    f.acDeleteExecute();
    EXPECT_EQ(f.CAGrid1->rowCount(), 0);
    test::ScriptedPrompt cicho;
    // With the position gone there is nothing to lose, so the window closes without asking.
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(cicho.texts.isEmpty());
    test::MdiHost::settle();
    EXPECT_TRUE(okno.isNull());
}

TEST_F(FDostNieZamTest, CaptionsWithAKeyComeFromTheTextsFile)
{
    QTemporaryDir teksty;
    ASSERT_TRUE(teksty.isValid());
    // The manager gets the path without the ending and the language separately; together they name
    // this file.
    QFile plik(teksty.path() + QStringLiteral("/vask.PL"));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write(QStringLiteral("[dlgDostNieZam]\r\nsDostCap=Przyjęcie towaru\r\nsDostBrColPozCenaSprz=Cena detal.\r\n"
                              "[cDostNieZam]\r\nsDostNZTxtNieZnalezionoPozycji=Brak towaru\r\n"
                              "[DNZEdPoz]\r\nsDostNZCap=Pozycja PZ\r\n[dlgRabat]\r\nsRabatgbiWartosciowy=kwotowy\r\n")
                   .toUtf8());
    // The file is closed first so that its whole text is on the disk when the manager reads it.
    plik.close();
    SetMultiLangGlobal(std::make_unique<TMultiLangManager>(teksty.path() + QStringLiteral("/vask"), QStringLiteral("PL")));
    TfDostNieZam &f = otworz();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Przyjęcie towaru"));
    EXPECT_EQ(f.CAGrid1->horizontalHeaderItem(9)->text(), QStringLiteral("Cena detal."));
    // Column 8 has no key in the file and keeps its built-in caption, so a missing key does not
    // blank the text.
    EXPECT_EQ(f.CAGrid1->horizontalHeaderItem(8)->text(), QStringLiteral("Jed. sprz."));
    QString tytul;
    widok->skrypt = [&tytul](TfEdPoz &d) { tytul = d.windowTitle(); };
    dodaj(f, QStringLiteral("Woda mineralna 1,5 l"));
    EXPECT_EQ(tytul, QStringLiteral("Pozycja PZ"));
    TFRabatPZ rabat;
    EXPECT_EQ(rabat.rbWartosciowy->text(), QStringLiteral("kwotowy"));
    test::ScriptedPrompt prompt;
    // There is no goods item 99, so the check refuses; its message comes from the file, while the
    // caption, which has no key there, stays built in.
    EXPECT_FALSE(f.Modul()->CzyMoznaPrzyjac(99));
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Brak towaru")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Informacja")});
    // The texts are global, so they are dropped here lest later tests see these captions.
    SetMultiLangGlobal(nullptr);
}

TEST_F(FDostNieZamTest, TheSmallDialogsOfThePositions)
{
    TfrmWyborCenyPrzeceny wybor;
    wybor.setCeny({QStringLiteral("15,00"), QStringLiteral("16,50")});
    wybor.btnOKClick(); // nothing selected: stays open
    // Rejected is also the result of a dialog that was never finished, so the empty wybCena is
    // checked beside it.
    EXPECT_EQ(wybor.result(), QDialog::Rejected);
    EXPECT_TRUE(wybor.wybCena.isEmpty());
    wybor.lbCeny->setCurrentRow(1);
    zrzut(wybor, QStringLiteral("tfrmwyborcenyprzeceny"));
    wybor.btnOKClick();
    EXPECT_EQ(wybor.result(), QDialog::Accepted);
    EXPECT_EQ(wybor.wybCena, QStringLiteral("16,50"));

    TfCzyDodac czy;
    zrzut(czy, QStringLiteral("tfczydodac"));
    czy.bDodaj->click();
    EXPECT_EQ(czy.result(), QDialog::Accepted);

    TFRabatPZ rabat;
    EXPECT_TRUE(rabat.Procentowy());
    EXPECT_EQ(rabat.neRabat->Decimals(), 2);
    rabat.rbWartosciowy->setChecked(true);
    // Switching from a percentage to an amount widens the field from two decimals to four.
    EXPECT_EQ(rabat.neRabat->Decimals(), 4);
    rabat.neRabat->setAsCurrency(C("12.34"));
    EXPECT_EQ(rabat.Wartosc(), C("12.34"));
    zrzut(rabat, QStringLiteral("tfrabatpz"));
}

} // namespace
} // namespace vask::purchases
