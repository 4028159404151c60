/*
 * Fills the cashier report from a small test database and compares the printed text. A test lays a
 * layout naming the fields it checks, writes documents, payments, currency movements or terminal
 * transactions, then prints the day to a file whose text is read back. The fixture keeps the
 * settings, the clock and the layout folder, and the parameters borrow the first two by pointer.
 * The last test lays no layout, so the built-in one is printed, compared with a stored sample and
 * converted to PDF.
 */
#include "reports/cash/ptrapkasjera.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "core/util/uzytkownikdesc.h"
#include "tills/eprzesmk.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"

#include "reports/ukladtestowy.h"
#include "reports/wydrukraportu.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::test {
namespace {

using reports::TPSRapK;

Currency zlRK(const char *t) { return *Currency::fromDecimalString(QString::fromLatin1(t)); }

// Anna Nowak (4) and Adam Baran (5) at the tills on 5 March 2026; the
// payment forms cash, card and transfer; the report fills printout 97
// through the template folder, where a test may lay a smaller layout.
class RapKTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        reports::RegisterWydrukRapK();
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        addUser(db(), {.ID = 4, .LogName = QStringLiteral("anna"), .Imie = QStringLiteral("Anna"),
                       .Nazwisko = QStringLiteral("Nowak")});
        addUser(db(), {.ID = 5, .LogName = QStringLiteral("adam"), .Imie = QStringLiteral("Adam"),
                       .Nazwisko = QStringLiteral("Baran")});
        addPaymentForm(db(), {.ID = 1, .Nazwa = QStringLiteral("Gotówka"), .Typ = 1});
        addPaymentForm(db(), {.ID = 2, .Nazwa = QStringLiteral("Karta"), .Typ = 4});
        addPaymentForm(db(), {.ID = 3, .Nazwa = QStringLiteral("Przelew"), .Typ = 2});
        addContractor(db(), {.ID = 7, .Nazwa = QStringLiteral("Alfa sp. z o.o."), .NazwaSkr = QStringLiteral("ALFA"),
                             .Logo = QStringLiteral("L7"), .NIP = QStringLiteral("5250001009")});
        exec(QStringLiteral("insert into waluta (walutaid, nazwa, skrot) values (1, 'Euro', 'EUR'), (2, 'Dolar', 'USD')"));
    }
    void TearDown() override { DonePrintManager(); }

    // Covers the whole day to its last second and leaves cashiers and details at their defaults.
    // The session, clock and settings belong to the fixture, so the parameters must not outlive
    // it.
    TPSRapK parametry() const
    {
        TPSRapK p;
        p.DataOD = QDateTime(dzien, QTime(0, 0));
        p.DataDO = QDateTime(dzien, QTime(23, 59, 59));
        p.Sesja = db();
        p.Zegar = &zegar;
        p.Globalne = global.get();
        return p;
    }
    // In ima, {n} prints a field and [[n to ]]n encloses a block that can repeat; tok names the
    // fields used. Lay the layout before the printing that should use it.
    void uklad(const QString &ima, const QString &tok) { PolozUklad(dir.path(), QStringLiteral("RAPK"), ima, tok); }
    // Takes the parameters by value and passes the address of the copy. The result is trimmed, so
    // expected texts carry no final line break; a repeated call fills the same file anew.
    QString drukuj(TPSRapK p)
    {
        return WypelnijRaport(reports::WydrukRapK, &p, dir.filePath(QStringLiteral("rapk.prt"))).trimmed();
    }

    QDateTime o(int h, int m = 0) const { return QDateTime(dzien, QTime(h, m)); }

    // A cash document of one position: 9 KP, 8 KW; hundredths.
    void dokKasa(qint32 id, qint16 typ, qint32 user, const char *rodzaj, qint32 kwota, int godzina = 10)
    {
        // Header and position share the id and the amount, kept in hundredths: 10000 prints as
        // 100,00.
        addCashHeader(db(), {.ID = id, .NrDok = QStringLiteral("%1/%2").arg(typ == 9 ? "KP" : "KW").arg(id), .TypDok = typ,
                             .Data = o(godzina), .KontrahID = 7, .KontrahNazwa = QStringLiteral("Alfa"),
                             .NIP = QStringLiteral("5250001009"), .UzytkownikId = user, .KwotaRazem = kwota,
                             .RodzajTransakcji = QString::fromLatin1(rodzaj), .KasaID = 1});
        addCashPosition(db(), {.ID = id, .NaglDokID = id, .Nazwa = QStringLiteral("Wpłata %1").arg(id), .Kwota = kwota});
    }
    // An invoice of one position paid with 'forma'.
    void faktura(qint32 id, qint32 user, qint32 forma, const char *kwota, int godzina = 9)
    {
        const Currency k = zlRK(kwota);
        // Header, position and payment share one id and one amount, so the position agrees with
        // the payment. The price is in hundredths, the payment a Currency: 50.00 gives 5000 in the
        // position.
        addSalesDocument(db(), {.Naglowek = {.ID = id, .TypDok = 1, .NrDok = QStringLiteral("FV/%1").arg(id), .Data = o(godzina),
                                             .KontrahID = 7, .UzytkownikId = user, .KasaID = 1},
                                .Pozycje = {{.ID = id, .PozTrSprzID = id, .PozTowID = 20, .PozTowNazwa = QStringLiteral("Olej"),
                                             .CenaJed = qint32(k.toHundredths())}},
                                .Platnosci = {{.ID = id, .FormaPlID = forma, .Kwota = k}}});
    }
    // A fiscalised receipt (12, or 31) of one position paid with 'forma'.
    void paragon(qint32 id, qint32 user, qint16 typ, qint32 forma, const char *kwota, int godzina = 11)
    {
        const Currency k = zlRK(kwota);
        // Four records are tied by the one id: transaction header, line, sales position and
        // payment. The kind, 12 or 31, sits on the line, while the form of payment comes from the
        // payment record.
        addSaleTransactionHeader(db(), {.NaglTrID = id, .NrParagonu = QStringLiteral("P/%1").arg(id), .Data = o(godzina)});
        addTransactionLine(db(), {.ID = id, .Numer = id, .PozTowID = 20, .Data = o(godzina), .TypDok = typ, .UzytkownikID = user,
                                  .Ilosc = Currency::fromInt(1), .KasaID = 1});
        addSalesPosition(db(), {.ID = id, .PozTransakcID = id, .PozTowID = 20, .Ilosc = Currency::fromInt(1),
                                .Kwota = qint32(k.toHundredths()), .NaglTrID = id});
        addDocumentPayment(db(), {.ID = id, .DokID = id, .TableDok = 104, .FormaPlID = forma, .Kwota = k});
    }

    QTemporaryDir dir;
    std::unique_ptr<TRegAccess> global;
    const QDate dzien{2026, 3, 5};
    ManualClock zegar{QDateTime(QDate(2026, 3, 5), QTime(12, 0))};
};

TEST_F(RapKTest, TheListBeatsTheSingleCashierAndNeitherIsEveryCashier)
{
    uklad(QStringLiteral("{40}|{110}|{210}\n"), QStringLiteral("F 40\nF 110\nF 210\n"));
    dokKasa(1, 9, 4, "", 10000);
    dokKasa(2, 9, 5, "", 3000);
    dokKasa(3, 8, 4, "", 500);
    struct Przypadek
    {
        const char *nazwa;
        const char *lista;
        const char *nazwiska;
        qint32 jeden;
        const char *wynik;
    };
    // The list is split at commas and entries that are not numbers are dropped. x,5 leaves 5, but
    // 4;5 is a single word, so nothing is left and the report must then match nobody, not
    // everybody. With a list the names are printed as passed in; for a single cashier they come
    // from the database.
    const Przypadek przypadki[] = {
        {"the list over the single one", "4", "Nowak Anna", 5, "Nowak Anna|100,00|5,00"},
        {"the single one", "", "", 5, "Adam Baran|30,00|0,00"},
        {"neither", "", "", 0, "Wszyscy kasjerzy|130,00|5,00"},
        {"both in the list", "5,4", "Baran Adam,Nowak Anna", 0, "Baran Adam,Nowak Anna|130,00|5,00"},
        {"a word in the list is dropped", "x,5", "Baran Adam", 0, "Baran Adam|30,00|0,00"},
        {"nothing but words names nobody", "4;5", "?", 0, "?|0,00|0,00"},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        TPSRapK p = parametry();
        p.KasjerzyID = QString::fromLatin1(c.lista);
        p.KasjerzyNazwiska = QString::fromUtf8(c.nazwiska);
        p.KasjerID = c.jeden;
        EXPECT_EQ(drukuj(p).toStdString(), c.wynik);
    }
}

TEST_F(RapKTest, TheTotalsComeFromThePaymentFormsAndTheCashDocuments)
{
    uklad(QStringLiteral("[[1\n{320}={310}\n]]1\n{110} {111} {210} {211}\n{400} {410} {420}\n"),
          QStringLiteral("F 110\nF 111\nF 210\nF 211\nF 310\nF 320\nF 400\nF 410\nF 420\n"));
    faktura(1, 4, 1, "50.00");
    faktura(2, 4, 2, "20.00");
    faktura(3, 5, 3, "7.00");
    // The mark on the document splits the totals: the KP marked Z goes to {111} and the KW marked
    // C to {211}, the others to {110} and {210}.
    dokKasa(11, 9, 4, "", 10000);
    dokKasa(12, 9, 4, "Z", 2500);
    dokKasa(13, 8, 4, "1", 3000);
    dokKasa(14, 8, 4, "C", 500);
    // Bit 1 of the state: not counted.
    addCashHeader(db(), {.ID = 15, .NrDok = QStringLiteral("KP/15"), .TypDok = 9, .Data = o(10), .UzytkownikId = 4,
                         .StanDok = 1, .KwotaRazem = 99900, .KasaID = 1});
    // Forms follow their kind, not their ID. The last line adds up as 50 + 100 - 30 - 5 = 115 in
    // cash and 20 + 7 + 25 = 52 outside it, the KP marked Z counting with the latter; together
    // 167.
    EXPECT_EQ(drukuj(parametry()).toStdString(),
              "Gotówka=50,00\nPrzelew=7,00\nKarta=20,00\n100,00 25,00 30,00 5,00\n167,00 115,00 52,00");
}

TEST_F(RapKTest, DetailedFormsGroupByNameAndTermAndAnEmptyListPrintsOnce)
{
    const QString ima = QStringLiteral("[[1\n<{320}>\n[[30\n[{350}|{340}|{330}]\n]]30\n={310}\n]]1\n{400}\n");
    const QString tok = QStringLiteral("F 310\nF 320\nF 330\nF 340\nF 350\nF 400\n");
    uklad(ima, tok);
    TPSRapK p = parametry();
    p.DokDet = true;
    p.ParDet = true;
    // With no payments at all the blocks still print once, with empty fields and zero sums.
    EXPECT_EQ(drukuj(p).toStdString(), "<>\n[ | | ]\n=0,00\n0,00");

    // Two forms of one name and kind follow each other: one group; the
    // cash name again as a credit form: a group of its own.
    addPaymentForm(db(), {.ID = 4, .Nazwa = QStringLiteral("Karta"), .Typ = 4});
    addPaymentForm(db(), {.ID = 6, .Nazwa = QStringLiteral("Gotówka"), .Typ = 2});
    faktura(1, 4, 1, "50.00");
    faktura(2, 4, 6, "12.00");
    faktura(3, 4, 2, "20.00");
    paragon(4, 4, 31, 4, "3.50");
    paragon(5, 4, 12, 1, "1.25");
    // Forms 2 and 4 share name and kind, so their 20.00 and 3.50 make one group of 23,50. Forms 1
    // and 6 share only the name and stay apart. The first cash group joins an invoice and a
    // receipt: 50 + 1.25 = 51,25.
    const std::string wynik = drukuj(p).toStdString();
    EXPECT_EQ(wynik, "<Gotówka>\n[FV FV/1|2026.03.05|50,00]\n[PA P/5|2026.03.05|1,25]\n=51,25\n"
                     "<Gotówka>\n[FV FV/2|2026.03.05|12,00]\n=12,00\n"
                     "<Karta>\n[FV FV/3|2026.03.05|20,00]\n[PA P/4|2026.03.05|3,50]\n=23,50\n86,75");

    // Receipts summed per day; every form per day with "Płatności dnia".
    p.ParDet = false;
    EXPECT_NE(drukuj(p).toStdString().find("[PA Zbiorczo|2026.03.05|1,25]"), std::string::npos) << drukuj(p).toStdString();
    // This outranks the document details, which are still switched on: invoices and receipts merge
    // into one line for each form and day. The card group keeps two lines, 20,00 and 3,50, because
    // it holds two forms.
    p.PlatnDet = true;
    EXPECT_EQ(drukuj(p).toStdString(), "<Gotówka>\n[** Zbiorczo|2026.03.05|51,25]\n=51,25\n"
                                       "<Gotówka>\n[** Zbiorczo|2026.03.05|12,00]\n=12,00\n"
                                       "<Karta>\n[** Zbiorczo|2026.03.05|20,00]\n[** Zbiorczo|2026.03.05|3,50]\n=23,50\n86,75");
}

TEST_F(RapKTest, TheCurrencyBalanceLeavesPlnAsCashLessReceivedPlusPaidOut)
{
    // Blocks 500 and 600 hold the movements in and out: inside them a block for each currency, and
    // inside that one for its rate lines, with subtotals after it in block 500. Block 700 is the
    // balance, one line for each currency.
    uklad(QStringLiteral("[[1\n{310}\n]]1\n[[500\n[[5\n[[51\n{1} {510} {520} {530} {540}\n]]51\n={511} {521} {541}\n]]5\n"
                         "+{542}\n]]500\n[[600\n[[6\n[[61\n{1} {610} {620} {630} {640}\n]]61\n]]6\n-{642}\n]]600\n"
                         "[[700\n[[7\n{1} {710} {720}\n]]7\n]]700\nkoniec\n"),
          QStringLiteral("F 1\nF 310\nF 510\nF 511\nF 520\nF 521\nF 530\nF 540\nF 541\nF 542\nF 610\nF 620\nF 630\nF 640\n"
                         "F 642\nF 710\nF 720\n"));
    faktura(1, 4, 1, "100.00");
    // No currency: the balance holds PLN alone and is left out.
    EXPECT_EQ(drukuj(parametry()).toStdString(), "100,00\nkoniec");

    addCurrencyMovement(db(), {.ID = 1, .Data = o(9), .WalutaID = 1, .Kurs = zlRK("4.30"), .Ilosc = zlRK("10"), .UserID = 4});
    addCurrencyMovement(db(), {.ID = 2, .Data = o(10), .WalutaID = 1, .Kurs = zlRK("4.40"), .Ilosc = zlRK("5"), .UserID = 4});
    addCurrencyMovement(db(), {.ID = 3, .Data = o(10), .WalutaID = 2, .Kurs = zlRK("4.00"), .Ilosc = zlRK("20"), .UserID = 4});
    // Pays out all 20 USD received, so USD drops out of the balance. Row numbers run on across
    // currencies, so USD is row 3 among the receipts, and start again in each outer block.
    addCurrencyMovement(db(), {.ID = 4, .Przychod = false, .Data = o(11), .WalutaID = 2, .Kurs = zlRK("4.10"),
                               .Ilosc = zlRK("20"), .UserID = 4});
    // 100 cash - (43 + 22 + 80) received + 82 paid out = 37; USD in and out alike.
    EXPECT_EQ(drukuj(parametry()).toStdString(),
              "100,00\n"
              "1 EUR 10,00 4,3000 43,0000\n2 EUR 5,00 4,4000 22,0000\n=EUR 15,00 65,0000\n"
              "3 USD 20,00 4,0000 80,0000\n=USD 20,00 80,0000\n+145,0000\n"
              "1 USD 20,00 4,1000 82,0000\n-82,0000\n"
              "1 PLN 37,00\n2 EUR 15,00\nkoniec");
}

// A station's layout may leave the document and rate lines out: each group
// and currency is then walked through once, never printed again per row.
TEST_F(RapKTest, ALayoutWithoutTheInnerBlocksWalksEachGroupOnce)
{
    uklad(QStringLiteral("[[1\n{320}\n]]1\n[[500\n[[5\n{511}\n]]5\n]]500\nkoniec\n"),
          QStringLiteral("F 320\nF 511\n"));
    // Two cash invoices and two EUR movements give those groups more than one row. With no inner
    // block to consume the rows, a group printed for each row would show up twice.
    faktura(1, 4, 1, "50.00");
    faktura(2, 4, 1, "30.00");
    faktura(3, 4, 2, "20.00");
    addCurrencyMovement(db(), {.ID = 1, .Data = o(9), .WalutaID = 1, .Kurs = zlRK("4.00"), .Ilosc = zlRK("10"), .UserID = 4});
    addCurrencyMovement(db(), {.ID = 2, .Data = o(10), .WalutaID = 1, .Kurs = zlRK("5.00"), .Ilosc = zlRK("2"), .UserID = 4});
    TPSRapK p = parametry();
    p.DokDet = true;
    p.ParDet = true;
    EXPECT_EQ(drukuj(p).toStdString(), "Gotówka\nKarta\nEUR\nkoniec");
}

TEST_F(RapKTest, TheOverdueListKeepsOldUnfinishedReceiptsAndAMissingEuroAmount)
{
    uklad(QStringLiteral("[[1099\nLISTA\n[[1100\n{890}|{891}|{894}|{892}|{899}|{893}|{897}\n]]1100\n{895} {900} {896} {898}\n]]1099\nkoniec\n"),
          QStringLiteral("F 890\nF 891\nF 892\nF 893\nF 894\nF 895\nF 896\nF 897\nF 898\nF 899\nF 900\n"));
    // The bit that marks a fuelling as begun; the rows below combine it with the bits for
    // completed and cancelled.
    const qint32 rozpoczety = 262144;
    struct Tankowanie
    {
        qint32 id;
        QDateTime start;
        qint32 flagi;
        std::optional<Currency> euro;
    };
    // The clock stands at 12:00. Row 1, 40 minutes old, must be listed and row 2, 20 minutes old,
    // must not. The last three rows are two hours old and drop out only because of their flags.
    const Tankowanie tankowania[] = {
        {1, o(11, 20), rozpoczety, std::nullopt},   // listed: 40 minutes ago, no euro amount
        {2, o(11, 40), rozpoczety, Currency()},     // 20 minutes ago
        {3, o(10, 0), rozpoczety | 4, Currency()},  // completed
        {4, o(10, 0), rozpoczety | 512, Currency()}, // cancelled
        {5, o(10, 0), 0, Currency()},               // never begun
    };
    for (const Tankowanie &t : tankowania)
        addTerminalTransaction(db(), {.TRID = t.id, .DataStart = t.start, .FormPlat = 2, .FlgWydruki = t.flagi,
                                      .KwotaWplacona = zlRK("100"), .KwotaWplaconaEUR = t.euro, .WalutaCenaZak = zlRK("4.30"),
                                      .TankNrDystr = 3, .TankIlosc = zlRK("50"), .TankCena = zlRK("1.50")});
    // Without the terminal the list is not even asked for.
    EXPECT_EQ(drukuj(parametry()).toStdString(), "koniec");
    ASSERT_TRUE(global->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("RozoReraroru"), true));
    // 50 x 1.50 = 75 is due and 100 was paid, which leaves 25; the absent euro amount prints as
    // 0,00 and neither drops the row nor spoils the sum.
    EXPECT_EQ(drukuj(parametry()).toStdString(),
              "LISTA\n3|2026.03.05 11:20|Karta|100,00|75,00|25,00|0,00\n100,00 75,00 25,00 0,00\nkoniec");
}

TEST_F(RapKTest, CashiersNeverAtATerminalSeeNoTerminalCash)
{
    uklad(QStringLiteral("{850}|{860}\n"), QStringLiteral("F 850\nF 860\n"));
    dokKasa(1, 9, 4, "", 4000);
    // DokKPID ties the transaction to the KP issued above by user 4, and so that user to terminal
    // 3; the transaction at terminal 8 has no such tie.
    addTerminalTransaction(db(), {.TRID = 1, .StanowiskoID = 3, .DataStart = o(9), .KwotaWplaconaPLN = zlRK("40"),
                                  .KwotaWplaconaEUR = zlRK("5"), .DokKPID = 1});
    addTerminalTransaction(db(), {.TRID = 2, .StanowiskoID = 8, .DataStart = o(9), .KwotaWplaconaPLN = zlRK("60")});
    reports::TdmRapK dm(parametry());
    // A user's terminals are found through those documents. A user with none gets 0, a number no
    // terminal here bears, so the sums come out as zero instead of taking in every terminal.
    EXPECT_EQ(dm.GetTTstanowiskoIDDlaUzytkownikID(4), QStringLiteral("3"));
    EXPECT_EQ(dm.GetTTstanowiskoIDDlaUzytkownikID(QStringLiteral("5")), QStringLiteral("0"));
    TPSRapK p = parametry();
    EXPECT_EQ(drukuj(p).toStdString(), "100,00|5,00");
    p.KasjerzyID = QStringLiteral("4");
    EXPECT_EQ(drukuj(p).toStdString(), "40,00|5,00");
    p.KasjerzyID = QStringLiteral("5");
    EXPECT_EQ(drukuj(p).toStdString(), "0,00|0,00");
}

TEST_F(RapKTest, RedeemedVouchersCountAtFullFaceValueAndNeedTheTerminalSetting)
{
    uklad(QStringLiteral("{830}|{831}|{832}|{835}|{841}|{843}|{851}|{870}\n"),
          QStringLiteral("F 830\nF 831\nF 832\nF 835\nF 841\nF 843\nF 851\nF 870\n"));
    // The redeemed voucher below points at this transaction through UZYTYWTAGID; its own cash is
    // 10.
    addTerminalTransaction(db(), {.TRID = 9, .DataStart = o(10), .KwotaWplaconaPLN = zlRK("10")});
    // Issued at the office today and redeemed at the terminal: 30 of 50 used.
    addVoucher(db(), {.BONYID = 1, .KWOTA = zlRK("50"), .KWOTA_UZYTA = zlRK("30"), .STATUS = 2, .DATAWYDANIA = o(8),
                      .DATAWAZNYDO = o(8).addDays(30), .WYDANYPRZEZAPP = 0, .UZYTYWAPP = 1, .UZYTYWTAGID = 9});
    // Issued today, never redeemed.
    addVoucher(db(), {.BONYID = 2, .NUMER = 2, .KODBONU = QStringLiteral("B2"), .KWOTA = zlRK("20"), .DATAWYDANIA = o(9),
                      .DATAWAZNYDO = o(9).addDays(30), .WYDANYPRZEZAPP = 0});
    // Without the setting the redemption fields stay at zero, while issuing and cash are still
    // counted: 50 + 20 = 70 issued, 20 never redeemed, 10 in cash.
    EXPECT_EQ(drukuj(parametry()).toStdString(), "70,00|0,00|0,00|20,00|0,00|0,00|0,00|10,00");
    ASSERT_TRUE(global->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("RozoReraroru"), true));
    // {870} rises from 10 to 60: the 10 in cash plus the full 50 of the voucher, though only 30 of
    // it was used.
    EXPECT_EQ(drukuj(parametry()).toStdString(), "70,00|0,00|20,00|20,00|30,00|20,00|50,00|60,00");
}

TEST_F(RapKTest, AFailingOverfillQueryPrintsBladAndIsLogged)
{
    uklad(QStringLiteral("{800}|{810}|{820}|{821}\n[[1099\nLISTA\n]]1099\nkoniec\n"),
          QStringLiteral("F 800\nF 810\nF 820\nF 821\n"));
    ASSERT_TRUE(global->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("RozoReraroru"), true));
    // DokNrTrans below links the terminal transaction to this receipt. The receipt says 80 and the
    // terminal took 75, so {820} shows the difference of 5,00.
    paragon(1, 4, 12, 1, "80.00");
    addTerminalTransaction(db(), {.TRID = 1, .DataStart = o(11), .FormPlat = 1, .KwotaWplacona = zlRK("75"),
                                  .DokNrTrans = 1});
    EXPECT_EQ(drukuj(parametry()).toStdString(), "80,00|75,00|5,00|0,00\nkoniec");

    const QString log = GetLogFolder() + QStringLiteral("vask_err.log");
    // The log may hold earlier entries, so its size is noted and only what is appended after it is
    // read below.
    const qint64 przed = QFileInfo(log).size();
    // Renaming a column makes the queries themselves fail in the database. The report must still
    // run to its end: the sale prints, the three fields that depend on the query show BŁĄD and the
    // overdue list is left out.
    exec(QStringLiteral("alter table tank_tr rename column walutacenazak to walutacenazak_x"));
    EXPECT_EQ(drukuj(parametry()).toStdString(), "80,00|BŁĄD|BŁĄD|BŁĄD\nkoniec");
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << log.toStdString();
    f.seek(std::max<qint64>(przed, 0));
    const QString dopisane = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(dopisane.contains(QStringLiteral("Raport kasjera, przelania"))) << dopisane.toStdString();
    // The overdue list fails on the same column and must leave an entry of its own.
    EXPECT_TRUE(dopisane.contains(QStringLiteral("Raport kasjera, lista przeterminowanych"))) << dopisane.toStdString();
}

TEST_F(RapKTest, TheBuiltInLayoutPrintsEveryBlockAndReadsBackFromPdf)
{
    ASSERT_TRUE(global->WriteBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("RozoReraroru"), true));
    ASSERT_TRUE(global->WriteString(QStringLiteral("ROZORERARORU\\Bony"), QStringLiteral("NrWlasciciela"), QStringLiteral("123")));
    faktura(1, 4, 1, "150.00");
    faktura(2, 4, 2, "40.00");
    paragon(3, 4, 12, 1, "60.00");
    dokKasa(11, 9, 4, "", 10000);
    dokKasa(12, 8, 4, "C", 2000);
    addCurrencyMovement(db(), {.ID = 1, .Data = o(9), .WalutaID = 1, .Kurs = zlRK("4.30"), .Ilosc = zlRK("10"), .UserID = 4});
    addTerminalTransaction(db(), {.TRID = 1, .DataStart = o(11), .FormPlat = 1, .KwotaWplacona = zlRK("55"),
                                  .KwotaWplaconaPLN = zlRK("55"), .DokNrTrans = 3});
    // Begun two hours before the clock's noon, so it lands among the unfinished receipts.
    addTerminalTransaction(db(), {.TRID = 2, .DataStart = o(10), .FormPlat = 2, .FlgWydruki = 262144,
                                  .KwotaWplacona = zlRK("100"), .TankNrDystr = 4, .TankIlosc = zlRK("40"), .TankCena = zlRK("2")});
    TPSRapK p = parametry();
    p.KPDet = p.KWDet = p.DokDet = p.ParDet = true;
    TRecUzytkownikDesc u;
    u.ID = 4;
    u.Imie = QStringLiteral("Anna");
    u.Nazwisko = QStringLiteral("Nowak");
    // The logged-in user and the text callbacks are global. Both are reset right after printing,
    // before the first comparison, so that a failed check cannot leave them to later tests.
    SetUzytkownikDesc(u);
    cash::TekstyWydrukow().DaneAjenta = [] { return QStringLiteral("Stacja Paliw Zdrój s.c.@ul. Polna 1, 99-300 Kutno@NIP 775-000-10-09"); };
    cash::TekstyWydrukow().MiastoWystawienia = [] { return QStringLiteral("Kutno"); };
    const QString t = drukuj(p);
    cash::TekstyWydrukow() = {};
    ClearUzytkownikDesc();
    PorownajZWzorcem(t + QLatin1Char('\n'), "RAPK");

    const QString pdf = dir.filePath(QStringLiteral("rapk.pdf"));
    ASSERT_TRUE(PDFNoWindow(dir.filePath(QStringLiteral("rapk.prt")), pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR")) {
        const QString kopia = qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/97_rapk.pdf");
        // QFile::copy does not overwrite, so an earlier copy has to go first.
        QFile::remove(kopia);
        QFile::copy(pdf, kopia);
    }
    // Collapsing runs of spaces and line breaks lets the phrases below be found whatever spacing
    // the page gave them.
    const QString tekst = TekstPdf(pdf).simplified();
    for (const char *s : {"Stacja Paliw Zdrój s.c.", "NIP 775-000-10-09", "Kutno: 2026.03.05", "RAPORT KASJERA",
                          "Wszyscy kasjerzy", "FV FV/1 Alfa sp. z o.o. 150,00", "KP KP/11", "KW KW/12", "EUR",
                          "PARAGONY NIEZAKOŃCZONE", "Sprzedaż fiskalna bez przelań", "Wydrukował: Anna Nowak"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(s))) << s << "\n" << tekst.toStdString();
}

} // namespace
} // namespace vask::test
