// The award choice, the fuelling choice and the award issue window.

#include "loyalty/fvxlpkt2wydanie.h"

#include "awardfixture.h"
#include "awardwindowstest.h"
#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/moduleregistration.h"
#include "core/util/codepages.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "devices/cards/bcodereasubject.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "support/recordedopeners.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::loyalty {
ModuleRegistration AwardsWindowsModule();
}

using namespace vask;
using namespace vask::loyalty;

namespace {

const QString K = QStringLiteral("7001000012345");

// What the tests print: the records handed to templates 212 and 6.
QList<qint32> g_kupony;
// Filled by TPSKupon::SetParams and emptied in SetUp. These lists are global because the
// registered template callback captures nothing and outlives a single test.
QList<qint32> g_rw;
// The text of the please-wait window while each printout ran ("-": none shown).
QStringList g_czekaj;
// The folder of the test's template: a kind registers once per process.
QString g_szablony;

// Print source that notes what it is asked to print instead of reading document data. It serves
// both templates, and the template number decides how the untyped record is read.
class TPSKupon : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    // The record must match the template: for kWydrukRW it is a sales::TPTDRozchParams whose DokID
    // is kept, otherwise a plain qint32. A new template kind using this class needs its own
    // branch, or its record would be read as a number.
    bool SetParams(void *record) override
    {
        // Taken here because the printout is running at this moment; after it the window is hidden
        // again and its text would prove nothing.
        g_czekaj << (WaitingWin() && WaitingWin()->isVisible() ? WaitingWin()->Info->text() : QStringLiteral("-"));
        (TemplateID() == kWydrukRW ? g_rw : g_kupony)
            << (TemplateID() == kWydrukRW ? static_cast<sales::TPTDRozchParams *>(record)->DokID
                                          : *static_cast<qint32 *>(record));
        // Accepts the record, so that printing goes on to the template lines.
        return true;
    }
};

// Fiscal printer that collects the lines in the fixture's list. It only holds a pointer to that
// list, which therefore has to outlive it.
class FiskalnaFake : public devices::TFiskRestManager
{
public:
    explicit FiskalnaFake(QStringList *linie, bool udany) : m_linie(linie), m_udany(udany) {}
    // The lines are recorded before the outcome is decided, so a failed printout leaves them in
    // the list too. Failure gives status Unknown, an error text and false, and the issue window
    // shows that text to the user.
    bool PrintOutNoFiscalLines(const QStringList &l, devices::TFiskRestTaskStatus &s, QString &blad, bool) override
    {
        *m_linie << l;
        s = m_udany ? TaskFinished : devices::TFiskRestTaskStatus::Unknown;
        if (!m_udany)
            blad = QStringLiteral("Drukarka nie odpowiada");
        return m_udany;
    }

private:
    QStringList *m_linie;
    bool m_udany;
};

// Awards: 10 "Kubek" (article, 50 pkt, 3 in the shop), 14 "Brelok" (article,
// 40 pkt, no stock), 12 "Mycie" (service, 10 pkt), 13 "Kupon" (coupon, 10 pkt
// per złoty), 11 "ON" (fuel, 2 pkt a litre, a fuelling of 30 l waiting) and
// 16 "Zestaw" (a set of 10 and 15 "Kubek mały", 30 pkt).
class AwardIssueWindowTest : public test::AwardStationTest
{
protected:
    // Prepares goods, stock, awards and templates on top of the station. The stock is split
    // between warehouse 1, which the award choice shows, and warehouse 2, which the internal issue
    // draws from, so a test that issues goods needs both.
    void SetUp() override
    {
        AwardStationTest::SetUp();
        if (HasFatalFailure())
            return;
        // The units come first because the goods below refer to them; "szt." also turns up in the
        // size description "1 szt." of the award choice.
        exec(QStringLiteral("insert into miary (id, aktywny, nazwa, nazwaskr) values (1, 1, 'sztuka', 'szt.'),"
                            " (2, 1, 'litr', 'l')"));
        struct G
        {
            int id;
            const char *nazwa;
            int typ;
            int miara;
        };
        for (const G &g : {G{10, "Kubek", 2, 1}, G{11, "ON", 1, 2}, G{12, "Mycie", 8, 1}, G{13, "Kupon", 8, 1},
                           G{14, "Brelok", 2, 1}, G{15, "Kubek mały", 2, 1}, G{16, "Zestaw", 16, 1}})
            test::addGoods(db(), {.ID = g.id, .Nazwa = QString::fromUtf8(g.nazwa), .CenaSprzedazy = 600,
                                  .JednSprzedID = g.miara, .VATID = 21, .TypPozTow = qint16(g.typ)});
        // These 3 pieces are the "3" expected in the stock column for goods 10.
        test::addBatch(db(), {.ID = 50, .PozTowId = 10, .Ilosc = test::C("3"), .DataPowstania = test::DT("2026-01-01"),
                              .MagazynId = 1, .CenaSprzedazy = 1500});
        // The shelf the internal issue takes the goods from.
        test::addBatch(db(), {.ID = 54, .PozTowId = 10, .Ilosc = test::C("5"), .DataPowstania = test::DT("2026-01-01"),
                              .MagazynId = 2, .CenaSprzedazy = 1500});
        // With 7 of goods 15 and 3 of goods 10, the set 16 can be made up 3 times: the scarcer
        // component decides.
        test::addBatch(db(), {.ID = 53, .PozTowId = 15, .Ilosc = test::C("7"), .DataPowstania = test::DT("2026-01-01"),
                              .MagazynId = 1, .CenaSprzedazy = 900});
        // The set takes one each of 10, 15 and 12. Goods 12 is a service without any batch and
        // must not bring the set's stock down to 0. Award 13 is the one with size kind 2, a
        // coupon.
        exec(QStringLiteral(
            "insert into defpoztow (id, poztowid, komponentid, ilosc) values (1, 16, 10, 1), (2, 16, 15, 1),"
            " (3, 16, 12, 1);"
            "insert into vxlpkt2nagrody (vxlpkt2nagrodyid, aktywna, nagrodapoztowid, wartoscpkt, datah,"
            " typwielkoscnagr, wielkoscnagr, kodnagrody) values (1, 1, 10, 50, '2026-05-01', 0, 1, '0'),"
            " (2, 1, 14, 40, '2026-05-01', 0, 1, '0'), (3, 1, 12, 10, '2026-05-01', 0, 1, '0'),"
            " (4, 1, 13, 10, '2026-05-01', 2, 1, '0'), (5, 1, 11, 2, '2026-05-01', 0, 1, '0'),"
            " (6, 1, 16, 30, '2026-05-01', 0, 1, '0')"));
        ASSERT_TRUE(dir.isValid());
        // Both the templates and the temporary print files go to this test's own folder, which is
        // deleted with the fixture.
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        // The placeholders are replaced at printing, and the three lines are what the fiscal
        // printer is expected to receive.
        plik(QStringLiteral("Kupon.IMA"), "KUPON RABATOWY<Opis>\r\nNr: <BonNumer>\r\nKwota: <bonkwota> zł\r\n");
        plik(QStringLiteral("Kupon.TOK"), "; nothing but the placeholders\r\n");
        // Set anew for each test, as every fixture has its own temporary folder; the callback
        // reads it at printing time and so finds the current one even if it was registered by an
        // earlier test.
        g_szablony = dir.path();
        // Both kinds print from the same small template; they are told apart by the number passed
        // to the source.
        for (quint16 id : {kWydrukKuponuRabatowego, kWydrukRW})
            RegisterPrintTemp(id, [](quint16 n, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&i,
                                     TTemplateTokens *&t) -> quint16 {
                // The source is created first because the tokens are built on it.
                s = new TPSKupon(n, c.Printer);
                i = new TTextFileLines(g_szablony + QStringLiteral("/Kupon.IMA"));
                t = new TTemplateTokens(s, g_szablony + QStringLiteral("/Kupon.TOK"));
                return 0;
            });
        // Globals survive from one test to the next, so leftovers would be counted as printouts of
        // this one.
        g_kupony.clear();
        g_rw.clear();
        g_czekaj.clear();
    }
    // Writes the UTF-8 literal as Windows-1250, so that "zł" in the template comes out right. The
    // assertion ends only this helper, not the calling SetUp.
    void plik(const QString &nazwa, const char *tresc)
    {
        QFile f(dir.filePath(nazwa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeCodePage(QString::fromUtf8(tresc), CodePage::Windows1250));
    }
    // Sets up a card with the given points. A positive number is booked as a real adding
    // operation; for 0 there is nothing to add, so an account state of 0 is written directly. Call
    // it before a window reads the card.
    void karta(qint32 punkty, const QString &nr = K)
    {
        auto dm = silnik(spStacja);
        if (punkty > 0)
            ASSERT_TRUE(dm->Punkty_Operacja(op2Dodaj, nr, punkty, punkty, 0, 0, QStringLiteral("Dodanie"), 0, 0));
        else
            dm->ZapiszStanKonta(db(), nr, true, 0);
    }
    // Wires the window to the test's clock, printer and database. The callbacks hold the fixture's
    // this pointer, so a window must not outlive the fixture. The mode passed in applies to the
    // document's engine; the separate points engine runs as spStacja in each case.
    TPkt2WydEditSrodowisko srodowisko(TAP2SposobPracy sposob = spStacja)
    {
        TPkt2WydEditSrodowisko s;
        s.Dok.Sesje.clock = &clock;
        // The mode is set before connecting, so the engine already knows it when PolaczDoDB runs.
        s.Dok.UtworzSilnik = [sposob](MultiSessionEnvironment env) {
            auto dm = std::make_unique<TVxlPkt2dm>(std::move(env));
            dm->SetSposobPracy(sposob);
            dm->PolaczDoDB();
            return dm;
        };
        s.Dok.ZapTrBO.Silnik.SciezkaStanowiska = QStringLiteral("\\WORKSTATIONS\\SERV");
        s.Dok.ZapTrBO.Silnik.TerminalID = 3;
        s.Pkt2 = [this] { return silnik(spStacja); };
        s.Drukarka = &printer;
        // The flag fiskalnaUdana is read when the window asks for the printer, not when the
        // environment is built.
        s.Fiskalna = [this] { return std::make_unique<FiskalnaFake>(&fiskalna, fiskalnaUdana); };
        return s;
    }
    // Plain window without replaced dialogs, for tests that stop before an award is chosen.
    std::unique_ptr<TFPkt2WydEdit> okno(TAP2SposobPracy sposob = spStacja)
    {
        auto w = std::make_unique<TFPkt2WydEdit>(nullptr, srodowisko(sposob));
        return w;
    }
    // The award choice answered by choosing the award of goods 'towar'.
    std::function<int(TFAPkt2WyborNagr &)> wybierz(qint32 towar)
    {
        return [towar](TFAPkt2WyborNagr &w) {
            for (int i = 0; i < w.Wiersze().size(); ++i)
                if (w.Wiersze()[i].NAGRODAPOZTOWID == towar)
                    w.grid->selectRow(i);
            w.Wybierz();
            return w.result();
        };
    }
    // Brings a window to the point where an award is chosen and only the quantity and confirmation
    // are left. The card K must already have points through karta(). Reading it leaves a message
    // in the prompt, which is why tests clear prompt.texts before they compare the texts of the
    // issue.
    std::unique_ptr<TFPkt2WydEdit> oknoZNagroda(qint32 towar, TPkt2WydEditSrodowisko s)
    {
        s.PokazWybor = wybierz(towar);
        // Used for fuel awards only: takes the first waiting fuelling.
        s.PokazTank = [](TFWyborTank &t) {
            t.grid->selectRow(0);
            t.Zatwierdz();
            return t.result();
        };
        auto w = std::make_unique<TFPkt2WydEdit>(nullptr, std::move(s));
        // The card goes before the award, as the choice is limited by its points and does not open
        // without a card.
        w->OdczytajKarte(K);
        w->WybierzNagrode();
        return w;
    }

    test::QueuedPrompt prompt;
    QTemporaryDir dir;
    // Declared before the printer, which keeps its address: members are built in this order and
    // destroyed in reverse.
    TTemplateFactory factory;
    TTemplatePrinter printer{&factory};
    QStringList fiskalna;
    bool fiskalnaUdana = true;
};

TEST_F(AwardIssueWindowTest, TheModuleRegistersTheIssueWindow)
{
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    AwardsWindowsModule().install(s);
    EXPECT_TRUE(openers.Has(QStringLiteral("acWydanieNagrody2")));
}

TEST_F(AwardIssueWindowTest, ACardWithoutPointsIsAnErrorAndOpensNoChoice)
{
    karta(0);
    auto s = srodowisko();
    // Must stay unused: a card with 0 points is not taken over, so the later WybierzNagrode has
    // nothing to choose for.
    s.PokazWybor = [](TFAPkt2WyborNagr &) {
        ADD_FAILURE() << "the choice opened";
        return 0;
    };
    TFPkt2WydEdit w(nullptr, std::move(s));
    w.OdczytajKarte(K);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts[0], QStringLiteral("Nr karty : 7001000012345\n\nIlość zgromadzonych punktów : 0"));
    EXPECT_EQ(prompt.captions[0], QStringLiteral("Wydanie nagrody"));
    EXPECT_TRUE(w.eNrKarty->text().isEmpty());
    w.WybierzNagrode();
    // Still one message: without a card, choosing an award ends silently.
    EXPECT_EQ(prompt.texts.size(), 1);
}

TEST_F(AwardIssueWindowTest, ACardIsReadWithItsPointsAndOwner)
{
    karta(250);
    test::addContractor(db(), {.ID = 40, .Nazwa = "Jan Nowak", .NIP = "1234563218", .KodKraju = "PL"});
    // The code ties the card number to contractor 40; through it the window finds the tax number
    // and name shown in lInfo.
    test::addCode(db(), {.TableID = 1, .RecID = 40, .KodKresk = K});
    auto w = okno();
    w->OdczytajKarte(K);
    EXPECT_EQ(prompt.captions.value(0), QStringLiteral("Odczytano kartę"));
    EXPECT_EQ(w->eZgromadzone->text(), QStringLiteral("250"));
    EXPECT_EQ(w->lInfo->text(), QStringLiteral("1234563218  Jan Nowak"));
    EXPECT_EQ(w->NumerKartyDoZapisuDok, K);
    EXPECT_TRUE(test::zdjecie(*w, "wydanie_nagrody.png"));
}

TEST_F(AwardIssueWindowTest, TheReaderReadsACardThenAnAwardsBarcodeOpensTheChoiceOnIt)
{
    karta(1000);
    // The barcode belongs to goods 12, the service award of 10 points.
    test::addCode(db(), {.TableID = 2, .RecID = 12, .KodKresk = QStringLiteral("5901234")});
    auto s = srodowisko();
    // Stays -1 if the choice never opens and becomes 0 if it opens without a current row, so the
    // two failures can be told apart.
    qint32 pozycjonowana = -1;
    s.PokazWybor = [&](TFAPkt2WyborNagr &w) {
        pozycjonowana = w.Biezaca() ? w.Biezaca()->NAGRODAPOZTOWID : 0;
        w.Wybierz();
        return w.result();
    };
    TFPkt2WydEdit w(nullptr, std::move(s));
    // The window is never shown here, so the reader is told that it is active; otherwise the codes
    // might not be delivered to it.
    w.Skaner().CzyAktywny = [] { return true; };
    // An award's code before any card is read as a card: unknown.
    EXPECT_TRUE(w.Skaner().Przekaz(nullptr, QStringLiteral("5901234")));
    EXPECT_TRUE(w.NumerKartyDoZapisuDok.isEmpty());
    // With a card held, the same code 5901234 means an award: the choice opens positioned on goods
    // 12, and confirming it fills in the name.
    EXPECT_TRUE(w.Skaner().Przekaz(nullptr, K));
    EXPECT_EQ(w.NumerKartyDoZapisuDok, K);
    EXPECT_TRUE(w.Skaner().Przekaz(nullptr, QStringLiteral("5901234")));
    EXPECT_EQ(pozycjonowana, 12);
    EXPECT_EQ(w.eNagroda->text(), QStringLiteral("Mycie"));
}

TEST_F(AwardIssueWindowTest, NothingAffordableIsSaidAndTheChoiceDoesNotOpen)
{
    struct Row
    {
        bool bezDokumentow;
        const char *tekst;
    };
    // One point is less than the cheapest award costs, the fuel at 2 points a litre, so nothing is
    // affordable.
    karta(1);
    for (const Row &r : {Row{false, "Niewystarczajaca ilość punktów do wydania nagrody !"},
                         Row{true, "Niewystarczajaca ilość punktów do wydania nagrody+\n lub nagrody nie są usługami"}}) {
        SCOPED_TRACE(r.bezDokumentow);
        // The setting allows an issue without documents and narrows the awards to services, which
        // the second text mentions. It is set before the window is built.
        ustaw("Sprzedaz", "VeloxPunkty2WydNagrBezDokRozch", r.bezDokumentow);
        prompt.texts.clear();
        auto s = srodowisko();
        s.PokazWybor = [](TFAPkt2WyborNagr &) {
            ADD_FAILURE() << "the choice opened";
            return 0;
        };
        TFPkt2WydEdit w(nullptr, std::move(s));
        w.OdczytajKarte(K);
        w.WybierzNagrode();
        // Index 1, since the first message is the one about the card just read.
        EXPECT_EQ(prompt.texts.value(1), QString::fromUtf8(r.tekst));
    }
}

TEST_F(AwardIssueWindowTest, OnlyAwardsWithStockOrServicesOrFuelCanBeChosen)
{
    struct Row
    {
        qint32 towar;
        const char *stan; // the stock column
        bool wybrana;
    };
    // Goods 10 and the set 16 show their stock of 3, goods 14 shows 0 and is refused. The service
    // and the fuel keep the column empty, which means stock does not matter for them rather than
    // that there is none.
    for (const Row &r : {Row{10, "3", true}, Row{14, "0", false}, Row{12, "", true}, Row{11, "", true},
                         Row{16, "3", true}}) {
        SCOPED_TRACE(r.towar);
        TFAPkt2WyborNagr w(nullptr, [this] { return silnik(spStacja); });
        // 1000 points cover each award in the table, so a refusal below can only come from stock.
        ASSERT_TRUE(w.WyborNagrodyZListy(1000));
        int wiersz = -1;
        for (int i = 0; i < w.Wiersze().size(); ++i)
            if (w.Wiersze()[i].NAGRODAPOZTOWID == r.towar)
                wiersz = i;
        // An award without stock is still listed; it is the choice that refuses it.
        ASSERT_GE(wiersz, 0);
        EXPECT_EQ(w.grid->item(wiersz, 4)->text(), QString::fromLatin1(r.stan));
        w.grid->selectRow(wiersz);
        w.Wybierz();
        EXPECT_EQ(w.result() == QDialog::Accepted, r.wybrana);
        if (r.towar == 10) {
            EXPECT_EQ(w.WielkoscNagrOpis, QStringLiteral("1 szt."));
            EXPECT_TRUE(test::zdjecie(w, "wybor_nagrody.png"));
        }
    }
}

TEST_F(AwardIssueWindowTest, AServiceCapsAtFiveHundredAndGoodsAtWhatTheCardPays)
{
    struct Row
    {
        qint32 towar;
        qint32 punkty;
        int najwiecej;
    };
    karta(100000);
    // The card holds 100000 points. At 50 points each that pays for 2000 pieces of goods 10. For
    // the service at 10 points it would pay for 10000, but the limit of 500 applies. The limit for
    // goods 10 is not cut down to its stock of 3.
    for (const Row &r : {Row{12, 10, 500}, Row{10, 50, 2000}}) {
        SCOPED_TRACE(r.towar);
        auto w = oknoZNagroda(r.towar, srodowisko());
        EXPECT_EQ(w->eIlosc->maximum(), r.najwiecej);
        EXPECT_EQ(w->eIlosc->value(), 1);
        EXPECT_EQ(w->ePunktyZaNagrode->text(), QString::number(r.punkty));
    }
}

TEST_F(AwardIssueWindowTest, MorePointsThanTheCardHoldsAreRefused)
{
    karta(100);
    auto w = oknoZNagroda(12, srodowisko());
    // 20 times 10 points is 200, and the card has 100, so the remainder shown is -100. The field
    // accepts such a quantity; the refusal comes only on confirmation.
    w->eIlosc->setValue(20);
    EXPECT_EQ(w->eCalkowita->text(), QStringLiteral("200"));
    EXPECT_EQ(w->ePozostalo->text(), QStringLiteral("-100"));
    prompt.texts.clear();
    w->ZatwierdzWydanie();
    // The refusal is the only message: the question about issuing the document is not asked and
    // nothing is written.
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Za mała ilość dostepnych punktów.")});
    EXPECT_EQ(rows("select count(*) from vxlpktwydanie"), "0");
}

TEST_F(AwardIssueWindowTest, ACouponOfTwentyAtTenPointsTakesTwoHundredAndPrintsTwentyZloty)
{
    karta(1000);
    auto w = oknoZNagroda(13, srodowisko());
    EXPECT_EQ(w->lIlosc->text(), QStringLiteral("Kwota kuponu rabatowego"));
    // For a coupon the quantity is its amount in złoty: 20 at 10 points each makes the 200 points
    // taken below.
    w->eIlosc->setValue(20);
    prompt.texts.clear();
    prompt.answers = {Prompt::Yes};
    w->ZatwierdzWydanie();
    // Besides the question there is no message, so a coupon that prints well ends without a
    // further confirmation.
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Wystawić dokument wydania nagrody ?")});
    EXPECT_EQ(rows("select punkty from vxlpkt2karty where operacja = 4"), "200");
    EXPECT_EQ(rows("select kod, kwota, dowykorzystania from kuponyrabatowe"), "99912345899600 20.00 20.00");
    ASSERT_EQ(g_kupony.size(), 1);
    // The template lines with the placeholders filled in: <Opis> leaves nothing behind, and the
    // amount is written with a decimal comma.
    EXPECT_EQ(fiskalna, (QStringList{QStringLiteral("KUPON RABATOWY"), QStringLiteral("Nr: 99912345899600"),
                                     QStringLiteral("Kwota: 20,00 zł")}));
    // The log may show only the last four digits of a coupon code, as the code can be spent: ten
    // asterisks and 9600 stand for its 14 digits. The second check makes sure that the full code
    // appears nowhere else in this log.
    const QString log = logi("FiskRest");
    EXPECT_TRUE(log.contains(QStringLiteral("TFPkt2WydEdit.GenerujDrukujKuponRabatowy - Przygotowanie bonu "
                                            "**********9600 na kwotę 20,00")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("99912345899600")));
    // A coupon takes no goods from stock, so no internal issue is printed.
    EXPECT_TRUE(g_rw.isEmpty());
}

TEST_F(AwardIssueWindowTest, ACouponThatCannotBePrintedIsSaidWithItsAmountAndStaysStored)
{
    karta(1000);
    fiskalnaUdana = false;
    auto w = oknoZNagroda(13, srodowisko());
    w->eIlosc->setValue(20);
    prompt.texts.clear();
    prompt.answers = {Prompt::Yes};
    w->ZatwierdzWydanie();
    // The question, then the printing failure with the amount and the printer's own text.
    ASSERT_EQ(prompt.texts.size(), 2);
    EXPECT_EQ(prompt.texts[1],
              QStringLiteral("Nie udało się wydrukować kuponu rabatowego na kwotę 20,00 zł.\nDrukarka nie odpowiada"));
    // Printing comes after the coupon is stored, so a printer failure does not undo the issue.
    EXPECT_EQ(rows("select kwota from kuponyrabatowe"), "20.00");
    EXPECT_TRUE(logi("FiskRest").contains(QStringLiteral("Drukarka nie odpowiada")));
}

TEST_F(AwardIssueWindowTest, EachPrintoutRunsUnderItsWaitingWindow)
{
    struct Row
    {
        qint32 towar;
        const char *czekaj;
    };
    karta(1000);
    // Both passes use the same card: its 1000 points are enough for the coupon and for one piece
    // of goods 10 after it.
    for (const Row &r : {Row{13, "Wydruk kuponu rabatowego"}, Row{10, "Wydruk dokumentu wydania nagrody"}}) {
        SCOPED_TRACE(r.towar);
        g_czekaj.clear();
        auto w = oknoZNagroda(r.towar, srodowisko());
        prompt.answers = {Prompt::Yes};
        w->ZatwierdzWydanie();
        // Exactly one printout, run while the window with this text was visible; afterwards the
        // window has to be hidden again.
        EXPECT_EQ(g_czekaj, QStringList{QString::fromUtf8(r.czekaj)});
        EXPECT_FALSE(WaitingWin()->isVisible());
    }
    ShowWaitingWin(QStringLiteral("Wydruk dokumentu wydania nagrody"));
    EXPECT_TRUE(test::zdjecie(*WaitingWin(), "czekaj_wydruk_nagrody.png"));
    HideWaitingWin();
}

TEST_F(AwardIssueWindowTest, ACouponCodeTakenDuringTheIssueTakesNoPoints)
{
    karta(1000);
    // Another workstation stores the drawn code while the issue runs.
    exec(QStringLiteral("create function zajmij() returns trigger language plpgsql as $$ begin"
                        " insert into kuponyrabatowe (kod, datadodania, kwota, dowykorzystania)"
                        " values ('99912345899600', now(), 5, 5); return new; end $$;"
                        " create trigger zajmij after insert on vxlpktwydanie for each row execute function zajmij()"));
    auto w = oknoZNagroda(13, srodowisko());
    w->eIlosc->setValue(20);
    prompt.texts.clear();
    prompt.answers = {Prompt::Yes};
    // Inserting the issue fires the trigger, which takes the code only after it was drawn. The
    // clash therefore appears in the middle of the issue, past any check made beforehand.
    w->ZatwierdzWydanie();
    EXPECT_EQ(prompt.texts.value(1), QStringLiteral("Kupon rabatowy o tym kodzie już istnieje."));
    // The issue row that fired the trigger is gone as well, so document and points are rolled back
    // together and the card keeps its 1000 points.
    EXPECT_EQ(rows("select count(*) from vxlpktwydanie"), "0");
    EXPECT_EQ(rows("select count(*) from vxlpkt2karty where operacja = 4"), "0");
    EXPECT_EQ(w->Dok().APkt2().Punkty_StanKonta(K), 1000);
    EXPECT_TRUE(g_kupony.isEmpty());
}

TEST_F(AwardIssueWindowTest, GoodsGoOutOnAnInternalIssueThatIsPrinted)
{
    karta(1000);
    auto w = oknoZNagroda(10, srodowisko());
    w->eIlosc->setValue(2);
    w->eOdbiorca->setText(QStringLiteral("Jan"));
    prompt.texts.clear();
    prompt.answers = {Prompt::Yes};
    w->ZatwierdzWydanie();
    EXPECT_EQ(prompt.texts.value(1), QStringLiteral("Dokument zapisany."));
    // The points column holds the price of one piece, 50, not the total. The card pays 2 times 50,
    // which leaves 900 of 1000.
    EXPECT_EQ(rows("select ilosc, punkty, odbiorcadok from vxlpktwydanie"), "2 50 Jan");
    const std::string dok = rows("select id from nagldokrozch");
    // The printout gets the id of the issue document just stored; the conversion relies on there
    // being a single document.
    EXPECT_EQ(g_rw, (QList<qint32>{QString::fromStdString(dok).toInt()}));
    EXPECT_EQ(w->Dok().APkt2().Punkty_StanKonta(K), 900);
}

TEST_F(AwardIssueWindowTest, AFuelAwardTakesTheFuellingsPointsAndBooksIt)
{
    karta(1000);
    // A fuel award takes the fuelling as a whole: the quantity is locked at 1, and the points come
    // from its litres, 30 at 2 points each, which is 60.
    auto w = oknoZNagroda(11, srodowisko());
    EXPECT_EQ(w->eIlosc->value(), 1);
    EXPECT_FALSE(w->eIlosc->isEnabled());
    EXPECT_EQ(w->ePunktyZaNagrode->text(), QStringLiteral("60"));
    prompt.answers = {Prompt::Yes};
    w->ZatwierdzWydanie();
    EXPECT_EQ(rows("select ilosc, punkty from vxlpktwydanie"), "1 60");
    // The waiting fuelling is removed once it is settled, so it cannot be used for a second award.
    EXPECT_EQ(rows("select count(*) from tankowania"), "0");
    EXPECT_EQ(w->Dok().APkt2().Punkty_StanKonta(K), 940);
}

TEST_F(AwardIssueWindowTest, AFuellingChangedElsewhereCannotBeConfirmed)
{
    TFWyborTank t(db());
    t.PaliwoID = 11;
    // Acts as the points available: the fuelling of 60 points fits into 1000 and is listed.
    t.MinIloscPkt = 1000;
    t.RefreshTankowania();
    ASSERT_EQ(t.grid->rowCount(), 1);
    EXPECT_EQ(t.grid->item(0, 1)->text(), QStringLiteral("30,00"));
    EXPECT_EQ(t.grid->item(0, 2)->text(), QStringLiteral("176,70"));
    EXPECT_EQ(t.grid->item(0, 3)->text(), QStringLiteral("60"));
    EXPECT_TRUE(test::zdjecie(t, "lista_tankowan.png"));
    t.grid->selectRow(0);
    // Stands for another workstation: the row changes after the list was read. The column counts
    // hundredths of a litre, so 3500 is 35 litres, worth 70 points.
    exec(QStringLiteral("update tankowania set ilosc = 3500 where id = 70"));
    // Confirming compares the chosen row with the database again; as the amount differs, the
    // dialog stays unaccepted and asks for a new choice.
    t.Zatwierdz();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Tankowanie zostało rozliczone lub poddane edycji na innym "
                                                       "stanowisku !!!\nWybierz tankowanie ponownie.")});
    EXPECT_EQ(prompt.captions.value(0), QStringLiteral("Komunikat"));
    EXPECT_NE(t.result(), QDialog::Accepted);
    // Limited by points the fuelling of 70 points is not listed for 60.
    TFWyborTank t2(db());
    t2.MinIloscPkt = 60;
    t2.RefreshTankowania();
    EXPECT_EQ(t2.grid->rowCount(), 0);
}

TEST_F(AwardIssueWindowTest, MissingDataIsSaidBeforeAnythingIsAsked)
{
    karta(1000);
    auto w = okno();
    w->OdczytajKarte(K);
    prompt.texts.clear();
    // The card is read but no award is chosen. The missing data is reported before the question,
    // so no answer has to be queued.
    w->ZatwierdzWydanie();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Brak wymaganych danych do wystawienia dokumentu.\n"
                                                       "Niewystarczająca ilość punktów lub brak wybranej nagrody.")});
}

TEST_F(AwardIssueWindowTest, WithTheHeadOfficeDownTheWindowDoesNotOpen)
{
    stan(spStacjaPolaczonaZCentrala);
    // Points the head office profile at a database name that does not exist, so connecting fails.
    writeProfile(QStringLiteral("Centrala2"), database().name() + QStringLiteral("_brak3"));
    TRegAccess reg(std::make_shared<FixedSession>(db()));
    reg.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    // The last contact is put six minutes back on the test's clock, so the station cannot count as
    // recently connected.
    reg.WriteDateTime(QStringLiteral("VxlPkt2WersjeAktualizacji"), QStringLiteral("OstLaczenieZCentrala"),
                      clock.now().addSecs(-6 * 60));
    auto w = okno(spStacjaPolaczonaZCentrala);
    // The check runs in Otworz, not in the constructor: the window object exists, but opening it
    // returns false after the message.
    EXPECT_FALSE(w->Otworz());
    EXPECT_EQ(prompt.texts,
              QStringList{QStringLiteral("Nie można wystawić dokumentu wydania nagrody\n\nBrak połączenia z centralą")});
    EXPECT_EQ(prompt.captions.value(0), QStringLiteral("Wydanie nagrody"));
}

} // namespace
