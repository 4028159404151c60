/*
 * Checks how currency counts towards a document: first the plain functions that value a row, merge
 * rows and build the labels, then the lookup of stored currency receipts, and last the printed
 * confirmation. The lookup takes an id whose meaning depends on the document kind, and a till
 * receipt is found by its receipt number and not by its transaction id. The printout uses the same
 * lookup, and a capturing print factory keeps its text in memory for comparison.
 */
#include "tills/eprzesmk.h"
#include "tills/walutadok/dmgetwaluta4dok.h"
#include "tills/walutadok/dokwalsumy.h"
#include "core/util/codepages.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::test;

namespace {

// Expects a decimal with a point, such as "4.1235". The parsed value is dereferenced at once, so
// the text has to be a valid number.
Currency c(const char *text)
{
    return *Currency::fromDecimalString(QString::fromLatin1(text));
}

// Computes Wartosc from rate and amount with the function under test, so a row can't carry a value
// that disagrees with its other fields.
cash::TPozWaluty wiersz(qint32 walutaID, const char *skrot, const char *ilosc, const char *kurs)
{
    cash::TPozWaluty w;
    w.WalutaID = walutaID;
    w.Nazwa = QString::fromLatin1(skrot);
    w.Ilosc = c(ilosc);
    w.Kurs = c(kurs);
    w.Wartosc = cash::WartoscWaluty(w.Kurs, w.Ilosc);
    return w;
}

} // namespace

TEST(DokWalSumy, TheLabelsSayWhatIsLeftToPayOrToGiveBackInCurrencyAndInPLN)
{
    struct Przypadek
    {
        const char *kwota;
        QList<cash::TPozWaluty> waluty;
        const char *waluta;
        const char *pln;
        const char *razem;
    };
    // Each label follows the sign of its own amount: negative means return, zero or more means
    // payment. For 100.00 with 107.50 in currency the rest is -7.50, a return; for -50.00 fully
    // covered it is 0, hence payment. In the last but one row 430 + 200 = 630 leaves 370.
    // Thousands are separated by a non-breaking space.
    const Przypadek przypadki[] = {
        // The currency covers more than is due: the excess is PLN given back.
        {"100.00", {wiersz(1, "EUR", "25", "4.3000")}, "Do zapłaty waluta: 107,50 zł", "Do zwrotu PLN: 7,50 zł",
         "Razem: 100,00 zł"},
        // A refund paid back wholly in currency.
        {"-50.00", {wiersz(1, "EUR", "12.5", "4.0000")}, "Do zwrotu waluta: 50,00 zł", "Do zapłaty PLN: 0,00 zł",
         "Razem: 50,00 zł"},
        // A refund partly in currency: the rest is PLN to give back.
        {"-80.00", {wiersz(1, "EUR", "12.5", "4.0000")}, "Do zwrotu waluta: 50,00 zł", "Do zwrotu PLN: 30,00 zł",
         "Razem: 80,00 zł"},
        // Two currencies short of the amount.
        {"1000.00", {wiersz(1, "EUR", "100", "4.3000"), wiersz(2, "USD", "50", "4.0000")},
         "Do zapłaty waluta: 630,00 zł", "Do zapłaty PLN: 370,00 zł", "Razem: 1\u00a0000,00 zł"},
        {"12.34", {}, "Do zapłaty waluta: 0,00 zł", "Do zapłaty PLN: 12,34 zł", "Razem: 12,34 zł"},
    };
    for (const Przypadek &p : przypadki) {
        const cash::TDokWalSumy s = cash::PoliczDokWal(c(p.kwota), p.waluty);
        // The expected texts contain Polish letters, so they are read as UTF-8, unlike the plain
        // digits that c() takes.
        EXPECT_EQ(s.Waluta, QString::fromUtf8(p.waluta)) << p.kwota;
        EXPECT_EQ(s.PLN, QString::fromUtf8(p.pln)) << p.kwota;
        EXPECT_EQ(s.Razem, QString::fromUtf8(p.razem)) << p.kwota;
        // The remainder keeps its sign, unlike the labels: -80 less -50 gives -30.
        EXPECT_EQ(s.Pozostalo, c(p.kwota) - s.KwotaWaluty) << p.kwota;
    }
    // The currency total takes the document's sign, although the row itself holds a positive 50.
    EXPECT_EQ(cash::PoliczDokWal(c("-50.00"), {wiersz(1, "EUR", "12.5", "4.0000")}).KwotaWaluty, c("-50.00"));
}

TEST(DokWalSumy, TheValueOfARowIsRoundedHalfUpToGrosze)
{
    // The rate comes first and the amount second. The product 137.436255 becomes 137.44, and
    // printing four decimals would reveal digits left over after rounding.
    EXPECT_EQ(cash::WartoscWaluty(c("4.1235"), c("33.33")).toDecimalString(4), QStringLiteral("137.4400"));
    EXPECT_EQ(cash::WartoscWaluty(c("4.3000"), c("25")).toDecimalString(4), QStringLiteral("107.5000"));
    // The exact half: 0.5 times 0.01 is 0.005, which goes up to 0.01 and not down to zero.
    EXPECT_EQ(cash::WartoscWaluty(c("0.5"), c("0.01")).toDecimalString(4), QStringLiteral("0.0100"));
}

TEST(DokWalSumy, ASecondAmountOfAListedCurrencyReplacesItsRow)
{
    QList<cash::TPozWaluty> w{wiersz(1, "EUR", "25", "4.3000"), wiersz(2, "USD", "10", "4.0000")};
    // Returns the index of the row written. The new 10 replaces the old 25 instead of being added
    // to it, the rate changes as well, and the value becomes 10 × 4.2 = 42.
    EXPECT_EQ(cash::ZapiszWaluteDok(w, 1, QStringLiteral("EUR"), c("10"), c("4.2000")), 0);
    ASSERT_EQ(w.size(), 2);
    EXPECT_EQ(w[0].Ilosc, c("10"));
    EXPECT_EQ(w[0].Kurs, c("4.2"));
    EXPECT_EQ(w[0].Wartosc, c("42.00"));
    EXPECT_EQ(w[1].Ilosc, c("10"));
    // A currency that is not listed yet goes to the end, so the returned index equals the former
    // size, 2.
    EXPECT_EQ(cash::ZapiszWaluteDok(w, 3, QStringLiteral("CHF"), c("33.33"), c("4.1235")), 2);
    ASSERT_EQ(w.size(), 3);
    EXPECT_EQ(w[2].Nazwa, QStringLiteral("CHF"));
    EXPECT_EQ(w[2].Wartosc, c("137.44"));
}

namespace {

// Reads the job's file inside Print, so the text is kept even if the file is deleted afterwards,
// and decodes it from Windows-1250. Each entry starts with printer, copies and title in brackets;
// for a file that can't be opened, just this heading remains.
class DrukarkaWalut : public IPrintFactory
{
public:
    bool Print(const QString &printerName, const QString &fileName, bool, int copies, const QString &title) override
    {
        QFile f(fileName);
        const QString text = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        wydruki << QStringLiteral("[%1 %2 %3]\n").arg(printerName).arg(copies).arg(title) + text;
        return true;
    }
    QStringList wydruki;
};

// A sales document 11 paid partly in EUR and USD; receipt number 57 (till
// transaction 31) paid in EUR, a line of that number under a transaction
// whose receipt number is no number; receipt 58 without currency; a cash
// document 70 (59) with currency.
class TdmGetWaluta4DokTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral(
            "insert into uzytkownik (id, imie, nazwisko) values (4, 'Anna', 'Nowak'), (5, 'Jan', 'Kos');"
            "insert into waluta (walutaid, nazwa, skrot, kursprzych, kursrozch, aktywny) values "
            "(1, 'Euro', 'EUR', 4.3, 4.4, 1), (2, 'Dolar', 'USD', 4.0, 4.1, 1);"
            "insert into nagltr (nagltrid, nrparagonu, data) values (31, '57', '2024-03-06 11:00'), "
            "(32, '58', '2024-03-06 12:00'), (33, 'P/57', '2024-03-06 13:00');"
            "insert into poztrsprz (id, numer, typdok, data, uzytkownikid) values "
            "(41, 57, 12, '2024-03-06 11:00', 5), (42, 57, 12, '2024-03-06 11:00', 5), (43, 58, 12, '2024-03-06 12:00', 5), "
            "(44, 57, 12, '2024-03-06 13:00', 4);"
            "insert into pozdokrozch (id, poztransakcid, nagltrid, kwota) values "
            "(51, 41, 31, 10000), (52, 42, 31, 2550), (53, 43, 32, 500), (54, 44, 33, 700);"
            "insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, zostalo, kasaid, dokid, typdokid) values "
            "(61, '2024-03-05', 1, 4.3, 100, 100, 1, 11, 18), (62, '2024-03-05', 2, 4.1235, 33.33, 33.33, 1, 11, 18),"
            "(63, '2024-03-06', 1, 4.2, 20, 20, 1, 31, 104), (64, '2024-03-06', 1, 4.2, 5, 5, 1, 70, 59),"
            "(65, '2024-03-06', 1, 4.2, 5, 5, 1, 11, 59)"));
        // The sale date differs from the document date, so the printout shows which of the two it
        // uses. The total of 123456 is in hundredths, 1234.56.
        addSalesHeader(db(), {.ID = 11, .TypDok = 1, .NrDok = "FV 3/2024", .Data = DT("2024-03-05 10:00"), .UzytkownikId = 4,
                              .RazemWartosc = 123456, .DataSprzedazy = DT("2024-03-04 09:00")});
    }
};

} // namespace

TEST_F(TdmGetWaluta4DokTest, ADocumentIsPaidInCurrencyWhenItHasCurrencyReceiptsOfItsKind)
{
    struct Przypadek
    {
        qint32 id;
        qint32 typ;
        bool zaplacono;
        int wierszy;
    };
    // Id 11 gives two rows as kind 18 and one as kind 59, so the kind must be part of the search.
    // Unknown ids such as 99 give false and no rows.
    const Przypadek przypadki[] = {
        {11, 18, true, 2},
        {57, 104, true, 1},  // by the receipt number: transaction 31
        {31, 104, false, 0}, // the transaction id is no receipt number
        {58, 104, false, 0},
        {99, 104, false, 0},
        {70, 59, true, 1},
        {11, 59, true, 1},
        {12, 18, false, 0},
    };
    for (const Przypadek &p : przypadki) {
        // The free function and the data module are asked the same question and must agree.
        EXPECT_EQ(cash::ZaplaconoWaluta4Dok(p.id, p.typ, db()), p.zaplacono) << p.id << " " << p.typ;
        cash::TdmGetWaluta4Dok dm(db());
        EXPECT_EQ(dm.GetInfoOWalucie(p.id, p.typ), p.zaplacono) << p.id << " " << p.typ;
        EXPECT_EQ(dm.ZaplaconoWaluta(), p.zaplacono);
        EXPECT_EQ(dm.Waluty().size(), p.wierszy) << p.id << " " << p.typ;
    }

    cash::TdmGetWaluta4Dok dm(db());
    ASSERT_TRUE(dm.GetInfoOWalucie(57, 104));
    EXPECT_EQ(dm.Paragon().NaglTrID, 31);
    EXPECT_EQ(dm.Paragon().KwotaParag, c("125.50"));
    EXPECT_EQ(dm.Paragon().UzytkownikID, 5);
    EXPECT_EQ(dm.Waluty()[0].Skrot, QStringLiteral("EUR"));
    ASSERT_TRUE(dm.GetInfoOWalucie(11, 18));
    EXPECT_EQ(dm.Naglowek().NrDok, QStringLiteral("FV 3/2024"));
    EXPECT_EQ(dm.Waluty()[1].Nazwa, QStringLiteral("Dolar"));
    // A later call forgets the earlier one.
    EXPECT_FALSE(dm.GetInfoOWalucie(58, 104));
    EXPECT_FALSE(dm.ZaplaconoWaluta());

    EXPECT_EQ(dm.GetSkrotWaluty(2), QStringLiteral("USD"));
    // An id that is not in the table gives an empty string.
    EXPECT_EQ(dm.GetSkrotWaluty(9), QString());
}

TEST_F(TdmGetWaluta4DokTest, PrintoutOneHundredElevenListsTheCurrencyReceiptsWithTheirTotal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    DrukarkaWalut drukarka;
    // The print factory is global and will point to a local object, so the former one is
    // remembered and put back before this test ends.
    IPrintFactory *poprzednia = PrintFactory();
    SetPrintFactory(&drukarka);
    cash::TekstyWydrukow().DaneAjenta = [] { return QStringLiteral("Stacja Paliw Las"); };
    cash::TekstyWydrukow().MiastoWystawienia = [] { return QStringLiteral("Lublin"); };

    EXPECT_TRUE(cash::DrukujPotwZaplWalut(11, 18, db()));
    EXPECT_TRUE(cash::DrukujPotwZaplWalut(57, 104, db()));
    // Nothing for a receipt without currency.
    EXPECT_FALSE(cash::DrukujPotwZaplWalut(58, 104, db()));

    // Global texts, factory and print manager are restored before the next ASSERT, since a fatal
    // failure there leaves the test at once.
    cash::TekstyWydrukow() = {};
    SetPrintFactory(poprzednia);
    DonePrintManager();

    ASSERT_EQ(drukarka.wydruki.size(), 2);
    const QString fv = drukarka.wydruki[0];
    // One copy on the sale printer (none set up here), under the job's name.
    EXPECT_TRUE(fv.startsWith(QStringLiteral("[ 1 PotwPrzyjWalut]"))) << fv.toStdString();
    // The rows come to 100 × 4.3 = 430.00 and 33.33 × 4.1235 = 137.44, and their total is 567,44.
    // The date is the sale date, and the issuer is the user of the sales header.
    for (const QString &part :
         {QStringLiteral("Stacja Paliw Las"), QStringLiteral("Lublin :"), QStringLiteral(" Nr FV 3/2024"),
          QStringLiteral("2024.03.04"), QStringLiteral("1\u00a0234,56"), QStringLiteral("EUR"), QStringLiteral("100,00"),
          QStringLiteral("4,3000"), QStringLiteral("430,00"), QStringLiteral("USD"), QStringLiteral("33,33"),
          QStringLiteral("4,1235"), QStringLiteral("137,44"), QStringLiteral("567,44"),
          QStringLiteral("Wystawił: Anna Nowak")})
        EXPECT_TRUE(fv.contains(part)) << part.toStdString() << "\n" << fv.toStdString();
    const QString par = drukarka.wydruki[1];
    // 20 at 4.2 makes 84.00. The issuer is user 5, who rang up transaction 31, and not user 4 of
    // the line under 'P/57'.
    for (const QString &part : {QStringLiteral(" Nr trans. 57"), QStringLiteral("2024.03.06"), QStringLiteral("125,50"),
                                QStringLiteral("84,00"), QStringLiteral("Wystawił: Jan Kos")})
        EXPECT_TRUE(par.contains(part)) << part.toStdString() << "\n" << par.toStdString();
    // The dollar row belongs to document 11, so nothing from the previous job may appear here.
    EXPECT_FALSE(par.contains(QStringLiteral("USD")));
}
