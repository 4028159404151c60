// The receipt-return windows offscreen: the receipt list with its payment
// names, the period and rights checks of a return, the document-cancel list,
// the person-and-reason dialog and the module's openers.

#include "corrections/ui/fanulzwrot.h"

#include "core/ui/scriptedprompt.h"
#include "support/builders.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::corrections {
namespace {

void zrzutZwrotu(QWidget &w, const char *nazwa)
{
    w.show();
    QDir().mkpath(QStringLiteral("/work/shots/i101"));
    const QString plik = QStringLiteral("/work/shots/i101/") + QString::fromLatin1(nazwa);
    EXPECT_TRUE(w.grab().save(plik)) << plik.toStdString();
}

class WidokOkna : public IWidokZwrotuPar
{
public:
    void Informacja(const QString &t) override { log << QStringLiteral("i: ") + t; }
    bool Pytanie(const QString &t) override
    {
        log << QStringLiteral("p: ") + t;
        return false;
    }
    QStringList log;
};

// Receipts 700 (today, cash, card and voucher) and 701 (yesterday, cash);
// 702 today without payment rows, 703 today already on an invoice.
class ZwrotParOknaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        test::addGoods(db(), {.ID = 2, .Nazwa = "Olej", .TypPozTow = 2});
        test::addGoods(db(), {.ID = 1, .Nazwa = "ON", .TypPozTow = 1});
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        test::addPaymentForm(db(), {.ID = 4, .Nazwa = "Karta", .Typ = 4});
        test::addPaymentForm(db(), {.ID = 6, .Nazwa = "Bon", .Typ = 64});
        const QDate dzis = QDate::currentDate();
        paragon(700, QDateTime(dzis, QTime(0, 5)), {1, 4, 6});
        paragon(701, QDateTime(dzis.addDays(-1), QTime(23, 59)), {1});
        paragon(702, QDateTime(dzis, QTime(0, 1)), {});
        paragon(703, QDateTime(dzis, QTime(0, 2)), {1}, 55);
    }
    void paragon(qint32 nr, const QDateTime &data, std::initializer_list<qint32> formy, qint32 faktura = 0)
    {
        test::addSaleTransactionHeader(db(), {.NaglTrID = nr + 1000, .NrParagonu = QString::number(nr - 600),
                                              .Data = data});
        test::addTransactionLine(db(), {.ID = nr, .Numer = nr, .PozTowID = 2, .Data = data, .TypDok = 12,
                                        .Ilosc = C("2"), .CenaJedn = 1250, .DokWtornyID = faktura});
        test::addTransactionLine(db(), {.ID = nr + 50, .Numer = nr, .PozTowID = 1, .Data = data, .TypDok = 12,
                                        .Ilosc = C("1050"), .CenaJedn = 650, .DokWtornyID = faktura});
        test::addSalesPosition(db(), {.ID = nr + 100, .PozTransakcID = nr, .PozTowID = 2, .PozTowNazwa = "Olej",
                                      .Ilosc = C("2"), .CenaJed = 1250, .Lp = 1, .Kwota = 2500, .NaglTrID = nr + 1000});
        test::addSalesPosition(db(), {.ID = nr + 150, .PozTransakcID = nr + 50, .PozTowID = 1, .PozTowNazwa = "ON",
                                      .Ilosc = C("1050"), .CenaJed = 650, .Lp = 2, .Kwota = 6825, .NaglTrID = nr + 1000});
        for (qint32 f : formy)
            test::addDocumentPayment(db(), {.DokID = nr + 1000, .TableDok = 104, .FormaPlID = f, .Kwota = C("10")});
    }
    TZwrotParCtrl &ctrl()
    {
        TZwrotParCtrlSrodowisko env;
        env.Widok = widok;
        env.OkresZwrotu = 0;
        env.Prawa27 = [] { return 0x1000u; };
        m_ctrl = std::make_unique<TZwrotParCtrl>(db(), env);
        m_ctrl->Uruchom();
        return *m_ctrl;
    }
    int wiersz(QTableWidget *g, const QString &numer)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->text() == numer)
                return r;
        return -1;
    }

    std::shared_ptr<WidokOkna> widok = std::make_shared<WidokOkna>();
    std::unique_ptr<TZwrotParCtrl> m_ctrl;
};

TEST_F(ZwrotParOknaTest, TheReceiptListShowsTwoPaymentNamesAndItsPositions)
{
    TOpcjeWyboruParagonu o;
    o.ZwrotDozwolony = o.EdycjaFormyPl = true;
    TfAnulWybParag w(&ctrl(), o);
    w.resize(760, 520);
    ASSERT_EQ(w.grNagl->rowCount(), 2);
    const int r = wiersz(w.grNagl, QStringLiteral("700"));
    ASSERT_GE(r, 0);
    EXPECT_EQ(w.grNagl->item(r, 2)->text(), QStringLiteral("Karta, Gotówka"));
    EXPECT_EQ(w.grNagl->item(r, 3)->text(), QStringLiteral("93,25"));
    w.grNagl->setCurrentCell(r, 0);
    ASSERT_EQ(w.grPoz->rowCount(), 2);
    EXPECT_EQ(w.grPoz->item(1, 2)->text(), QStringLiteral("10,5000"));
    EXPECT_EQ(w.grPoz->item(1, 4)->text(), QStringLiteral("68,25"));
    zrzutZwrotu(w, "tfanulwybparag.png");
}

TEST_F(ZwrotParOknaTest, AReturnChecksThePeriodAndTheRight)
{
    const struct
    {
        const char *name;
        bool prawo;
        const char *numer;
        QStringList log;
    } cases[] = {
        {"yesterday with a period of 0", true, "701",
         {QStringLiteral("i: Nie można zwrócić paragonu! Przekroczony dopuszczalny okres zwrotu!")}},
        {"today: the first question", true, "700", {QStringLiteral("p: Chcesz wykonać operację zwrotu paragonu ?")}},
        {"without bit 0x1000 nothing happens", false, "700", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        widok->log.clear();
        TOpcjeWyboruParagonu o;
        o.ZwrotDozwolony = c.prawo;
        TfAnulWybParag w(&ctrl(), o);
        w.grNagl->setCurrentCell(wiersz(w.grNagl, QString::fromLatin1(c.numer)), 0);
        w.bZwrot->click();
        EXPECT_EQ(widok->log, c.log);
        EXPECT_TRUE(w.bZwrot->isVisibleTo(&w));
        EXPECT_FALSE(w.bFormaPl->isVisibleTo(&w));
    }
}

TEST_F(ZwrotParOknaTest, AtATerminalStationTheListShowsAndFindsPrintedNumbers)
{
    test::ScriptedPrompt prompt;
    TOpcjeWyboruParagonu o;
    QString szukany;
    QDateTime znaleziony;
    o.StacjaTerminala = true;
    o.Szukaj = [&](QString &numer, QDateTime &data) {
        numer = szukany;
        data = znaleziony;
        return znaleziony.isValid();
    };
    TfAnulWybParag w(&ctrl(), o);
    EXPECT_TRUE(w.bSzukaj->isVisibleTo(&w));
    ASSERT_EQ(w.grNagl->rowCount(), 2);
    // The printed numbers, not the transaction numbers.
    ASSERT_GE(wiersz(w.grNagl, QStringLiteral("100")), 0);
    ASSERT_GE(wiersz(w.grNagl, QStringLiteral("101")), 0);
    const struct
    {
        const char *name, *numer;
        QDateTime data;
        int wiersz;
    } cases[] = {
        {"printed 101 of yesterday", "101", QDateTime(QDate::currentDate().addDays(-1), QTime(23, 59)),
         wiersz(w.grNagl, QStringLiteral("101"))},
        {"printed 100", "100", QDateTime(QDate::currentDate(), QTime(0, 5)), wiersz(w.grNagl, QStringLiteral("100"))},
        {"not found by the dialog", "555", QDateTime(), -1},
        {"found, but not on the list", "103", QDateTime(QDate::currentDate(), QTime(0, 2)), -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompt.texts.clear();
        prompt.captions.clear();
        szukany = QString::fromLatin1(c.numer);
        znaleziony = c.data;
        w.grNagl->clearSelection();
        w.grNagl->setCurrentCell(-1, -1);
        w.SzukajNrParagonu();
        if (c.wiersz >= 0) {
            EXPECT_EQ(w.grNagl->currentRow(), c.wiersz);
            EXPECT_TRUE(prompt.texts.isEmpty());
        } else {
            EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nie znaleziono szukanego paragonu !")});
            EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Uwaga")});
        }
    }
}

TEST_F(ZwrotParOknaTest, TheCurrencyConfirmationPrintsForTheCurrentReceipt)
{
    TOpcjeWyboruParagonu o;
    QList<qint32> drukowane;
    o.Waluty = true;
    o.DrukujPotwWalut = [&](qint32 numer) {
        drukowane << numer;
        return 5;
    };
    TfAnulWybParag w(&ctrl(), o);
    EXPECT_TRUE(w.bPotwWalut->isVisibleTo(&w));
    EXPECT_FALSE(w.bSzukaj->isVisibleTo(&w));
    w.grNagl->setCurrentCell(wiersz(w.grNagl, QStringLiteral("701")), 0);
    w.bPotwWalut->click();
    EXPECT_EQ(drukowane, QList<qint32>{701});
    EXPECT_EQ(widok->log, QStringList{QStringLiteral("i: Błąd wydruku dokumentu numer 5")});
    TfAnulWybParag bez(&ctrl(), {});
    EXPECT_FALSE(bez.bPotwWalut->isVisibleTo(&bez));
}

TEST_F(ZwrotParOknaTest, TheDocumentListShowsCollectiveInvoicesOnly)
{
    const QDateTime dzis(QDate::currentDate(), QTime(9, 0));
    test::addSalesHeader(db(), {.ID = 10, .TypDok = 1, .NrDok = "FV/10", .Data = dzis, .KontrahNazwa = "Firma A",
                                .DotyczyTypDok = 3});
    test::addSalesHeader(db(), {.ID = 11, .TypDok = 1, .NrDok = "FV/11", .Data = dzis, .KontrahNazwa = "Firma B",
                                .DotyczyTypDok = 12});
    test::addSalesHeader(db(), {.ID = 12, .TypDok = 1, .NrDok = "FV/12", .Data = dzis, .DotyczyTypDok = 0});
    test::addSalesHeader(db(), {.ID = 13, .TypDok = 1, .NrDok = "FV/13", .Data = dzis, .DotyczyTypDok = 3,
                                .StanDokumentu = 1});
    test::addSalesHeader(db(), {.ID = 14, .TypDok = 1, .NrDok = "FV/14", .Data = dzis, .DotyczyTypDok = 3,
                                .StanDokumentu = 8});
    test::addSalesHeader(db(), {.ID = 15, .TypDok = 3, .NrDok = "WZ/15", .Data = dzis, .DotyczyTypDok = 3});
    test::addSalesHeader(db(), {.ID = 16, .TypDok = 1, .NrDok = "FV/16", .Data = dzis.addDays(-20),
                                .DotyczyTypDok = 3});
    TfAnulWybDok w(&ctrl());
    QStringList numery;
    for (int r = 0; r < w.grDok->rowCount(); ++r)
        numery << w.grDok->item(r, 0)->text();
    numery.sort();
    EXPECT_EQ(numery, (QStringList{QStringLiteral("FV/10"), QStringLiteral("FV/11")}));
    zrzutZwrotu(w, "tfanulwybdok.png");
}

TEST_F(ZwrotParOknaTest, TheReasonDialogLocksAKnownCustomer)
{
    TfAnulZwrot d(db(), true);
    d.SetKontrahent(QStringLiteral("Przedsiębiorstwo Handlowe „Żuraw” Sp. z o.o."), QStringLiteral("00-950"),
                    QStringLiteral("5250001009"), QStringLiteral("ul. Świętokrzyska 12"), QStringLiteral("Warszawa"),
                    QStringLiteral("Warszawa"));
    d.SetReadOnlyKontrahent(true);
    d.edPrzyczyna->setText(QStringLiteral("Reklamacja towaru"));
    EXPECT_FALSE(d.edNazwa->isEnabled());
    EXPECT_TRUE(d.pnKategoria->isVisibleTo(&d));
    TDaneZwracajacego dane;
    d.Pobierz(dane);
    EXPECT_EQ(dane.Przyczyna, QStringLiteral("Reklamacja towaru"));
    EXPECT_EQ(dane.Nazwa, QStringLiteral("Przedsiębiorstwo Handlowe „Żuraw” Sp. z o.o."));
    zrzutZwrotu(d, "tfanulzwrot.png");
    d.SetReadOnlyKontrahent(false);
    EXPECT_TRUE(d.edNazwa->isEnabled());
    EXPECT_FALSE(d.edNIP->isVisibleTo(&d));
}

TEST_F(ZwrotParOknaTest, TheSearchFindsByThePrintedNumberOfThatDay)
{
    test::ScriptedPrompt prompt;
    TFSzukajNrParagonuZZuverazau d(db());
    const struct
    {
        const char *name, *numer;
        int dni;
        qint32 znaleziony;
    } cases[] = {
        {"today's printed 100", "100", 0, 700},
        {"yesterday's printed 101", "101", -1, 701},
        {"101 is not today's", "101", 0, 0},
        {"103 is on an invoice", "103", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompt.texts.clear();
        d.edNr->setText(QString::fromLatin1(c.numer));
        d.deDzien->setDate(QDate::currentDate().addDays(c.dni));
        d.Szukaj();
        EXPECT_EQ(d.Znaleziony() ? d.Znaleziony()->Numer : 0, c.znaleziony);
        EXPECT_EQ(prompt.texts, c.znaleziony ? QStringList()
                                             : QStringList{QStringLiteral("Nie znaleziono paragonu o podanym numerze !")});
    }
    zrzutZwrotu(d, "tfszukajnrparagonu.png");
}

TEST_F(ZwrotParOknaTest, TheModuleRegistersItsThreeActions)
{
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    ZwrotParModule().install(s);
    EXPECT_EQ(openers.Names().size(), 3);
    for (const char *a : {"acZwrotParagonu", "acPrzegladParagonow", "acAnulowanieDokZbiorczych"})
        EXPECT_TRUE(openers.Has(QString::fromLatin1(a))) << a;
}

} // namespace
} // namespace vask::corrections
