/*
 * Checks the printout that lists, for one invoice, the receipts it was issued for. The fixture
 * fills a test database with two linked invoices' worth of lines and points the process-wide
 * settings, database manager and print folders at its own objects. One test reads the collected
 * rows directly from TdmParFak, one checks the buyer's address block alone, and two go through the
 * whole path of registered printout, template and output file. The templates are looked up in the
 * temporary folder, so a test that writes none there gets the built-in one.
 */
#include "sales/parfak.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

// Invoice 40 is the one under test. It is linked to receipts 9001 and 9002, and receipt 9003
// belongs to invoice 41, so nothing of 9003 may turn up in a result.
class ParFakTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so without this check the
        // code below would go on with no usable database.
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The raw pointer is taken before ownership moves to the global holder. It is borrowed and
        // must not be used after TearDown has replaced that holder.
        global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        // This name has to come out as the seller on the built-in printout.
        ASSERT_TRUE(global->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Ajent sp. z o.o.")));
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        RegisterWydrukParFak();

        // The refdok rows tie an invoice (id_rec) to its receipts by their number (id_recdotyczy),
        // which matches Numer of the transaction lines added below.
        exec(QStringLiteral(
            "insert into uzytkownik (id, imie, nazwisko) values (3, 'Anna', 'Nowak');"
            "insert into miary (id, nazwa, nazwaskr) values (1, 'Litr', 'l'), (2, 'Sztuka', 'szt');"
            "insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values (1, 40, 18, 103, 9001), (2, 40, 18, 103, 9002), (3, 41, 18, 103, 9003)"));
        test::addGoods(db(), {.ID = 10, .Nazwa = "ON", .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = "Pb95", .TypPozTow = 1});
        test::addGoods(db(), {.ID = 12, .Nazwa = "Kawa", .TypPozTow = 0});
        test::addSaleTransactionHeader(db(), {.NaglTrID = 501, .NrRej = "KR 1234"});
        test::addSaleTransactionHeader(db(), {.NaglTrID = 502, .NrRej = "WA 777"});
        test::addSalesHeader(db(), {.ID = 40, .TypDok = 1, .NrDok = "FP/7/2026", .Data = test::DT("2026-03-02 10:00"),
                                    .KontrahNazwa = "Transport Kos", .NIP = "0", .Miejscowosc = "Kraków",
                                    .KodPoczt = "30-001", .UlicaNumer = ".", .UzytkownikId = 3});
        test::addTransactionLine(db(), {.ID = 1, .Numer = 9001, .Data = test::DT("2026-03-01 08:00"), .TypDok = 12});
        test::addTransactionLine(db(), {.ID = 2, .Numer = 9002, .Data = test::DT("2026-03-01 09:00"), .TypDok = 31});
        test::addTransactionLine(db(), {.ID = 3, .Numer = 9002, .Data = test::DT("2026-03-01 09:00"), .TypDok = 12});
        test::addTransactionLine(db(), {.ID = 4, .Numer = 9003, .Data = test::DT("2026-03-01 07:00"), .TypDok = 12});
        // ON 40 l at 6.00 (23 %), coffee, Pb95 for a second car, one line of another invoice
        const struct
        {
            qint32 id, linia, towar;
            const char *nazwa, *ilosc;
            qint32 cena, kwota, jednostka, naglTr;
        } pozycje[] = {{1, 1, 10, "ON", "4000", 600, 24000, 1, 501}, {2, 2, 12, "Kawa", "2", 700, 1400, 2, 501},
                       {3, 3, 11, "Pb95", "1000", 650, 6500, 1, 502}, {4, 1, 10, "ON", "1000", 600, 6000, 1, 501},
                       {5, 4, 10, "ON", "5000", 600, 30000, 1, 501}};
        for (const auto &p : pozycje)
            test::addSalesPosition(db(), {.ID = p.id, .PozTransakcID = p.linia, .PozTowID = p.towar,
                                          .PozTowNazwa = QString::fromUtf8(p.nazwa), .Ilosc = test::C(p.ilosc),
                                          .VatWartProc = 2300, .CenaJed = p.cena, .JedSprzedId = p.jednostka,
                                          .Kwota = p.kwota, .NaglTrID = p.naglTr});
    }
    // The global pointers are cleared before the objects behind them go away: DBManager points to
    // a member of this fixture, and the registry access was built on the connection that the base
    // class takes down last.
    void TearDown() override
    {
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    // Prints one document to a file and returns its decoded text. A file that cannot be opened
    // gives an empty string, so the searches for expected text in the tests then fail too.
    QString print(qint32 id)
    {
        TParametryParFak p{id, db(), &clock};
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        // An output left by an earlier print must not pass for the result of this one.
        QFile::remove(file);
        EXPECT_EQ(printer.PrintToFile(WydrukParFak, &p, file, QString()), 0);
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
    }
    // Puts a template file into the folder that SetUp made the template path, in the same code
    // page that print() decodes. It returns void because ASSERT_TRUE needs that.
    void writeFile(const QString &name, const QString &text)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(encodeCodePage(text, CodePage::Windows1250));
    }

    TRegAccess *global = nullptr;
    db::TOraDBManager manager;
    QTemporaryDir dir;
    TTemplateFactory factory;
    // The printer keeps the address of the factory, so the factory has to be declared first.
    TTemplatePrinter printer{&factory};
    // The day differs from the invoice's 2 March, which lets the tests tell the date of issue on
    // the printout from the date of the invoice.
    test::ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(12, 0))};
};

TEST_F(ParFakTest, DataOfTheInvoiceForReceipts)
{
    TdmParFak dm(db(), 40);
    // Positions 1, 4, 2 and 3 in that order: the rows are arranged by receipt, not by position ID.
    // Position 5 is left out.
    ASSERT_EQ(dm.DokPar.size(), 4);
    EXPECT_EQ(dm.DokPar[0].NrPar, 9001);
    EXPECT_EQ(dm.DokPar[0].Ilosc.toDecimalString(), QStringLiteral("40.0000"));
    EXPECT_EQ(dm.DokPar[0].CenaSprz.toDecimalString(), QStringLiteral("6.0000"));
    EXPECT_EQ(dm.DokPar[0].Brutto.toDecimalString(), QStringLiteral("240.0000"));
    EXPECT_EQ(dm.DokPar[0].NrRej, QStringLiteral("KR 1234"));
    EXPECT_EQ(dm.DokPar[2].PozTowNazwa, QStringLiteral("Kawa"));
    EXPECT_EQ(dm.DokPar[2].Ilosc.toDecimalString(), QStringLiteral("2.0000")); // no fuel: as stored
    // Fuel is summed per product and vehicle, and the coffee is missing here. ON for KR 1234 is 40
    // + 10 = 50 litres and 240 + 60 = 300.
    ASSERT_EQ(dm.PalPar.size(), 2);
    EXPECT_EQ(dm.PalPar[0].NrRej, QStringLiteral("KR 1234"));
    EXPECT_EQ(dm.PalPar[0].JM, QStringLiteral("l"));
    EXPECT_EQ(dm.PalPar[0].Ilosc.toDecimalString(), QStringLiteral("50.0000"));
    EXPECT_EQ(dm.PalPar[0].Brutto.toDecimalString(), QStringLiteral("300.0000"));
    // 240 / 1.23 * 0.23 = 44.878 -> 44.88; 60 -> 11.22: rounded per line.
    EXPECT_EQ(dm.PalPar[0].VAT.toDecimalString(), QStringLiteral("56.1000"));
    EXPECT_EQ(dm.PalPar[1].VAT.toDecimalString(), QStringLiteral("12.1500"));
}

TEST_F(ParFakTest, BuyerBlockLeavesOutDotStreetAndZeroTaxId)
{
    // In the expected block @ stands for a line break. A street of "." or nothing drops the street
    // line, and a tax number or REGON of "0" counts as absent even with blanks around it. With a
    // post office given, the town moves up from the postcode line to the street line, or stands
    // there alone if there is no street.
    struct Row { const char *ulica; const char *poczta; const char *nip; const char *regon; const char *blok; };
    const Row rows[] = {
        {".", "", "0", "", "Kos@30-001 Kraków@"},
        {"", "", " 0 ", "0", "Kos@30-001 Kraków@"},
        {"Polna 3", "", "5260250274", "123", "Kos@ul. Polna 3@30-001 Kraków@NIP 5260250274 REGON 123"},
        {"Polna 3", "Wieliczka", "", "", "Kos@ul. Polna 3, Kraków@30-001  Poczta Wieliczka, @"},
        {".", "Wieliczka", "", "", "Kos@Kraków@30-001  Poczta Wieliczka, @"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.blok);
        const QVariantMap fv{{QStringLiteral("kontrahnazwa"), QStringLiteral("Kos")},
                             {QStringLiteral("ulicanumer"), QString::fromUtf8(row.ulica)},
                             {QStringLiteral("poczta"), QString::fromUtf8(row.poczta)},
                             {QStringLiteral("miejscowosc"), QStringLiteral("Kraków")},
                             {QStringLiteral("kodpoczt"), QStringLiteral("30-001")},
                             {QStringLiteral("nip"), QString::fromUtf8(row.nip)},
                             {QStringLiteral("regon"), QString::fromUtf8(row.regon)}};
        EXPECT_EQ(BlokNabywcyParFak(fv), QString::fromUtf8(row.blok));
    }
}

TEST_F(ParFakTest, BuiltInTemplatePrintsBothBlocks)
{
    // No template file is written in this test, so the printout depends on what
    // RegisterWydrukParFak registered.
    ASSERT_TRUE(IsPrintTempRegistered(WydrukParFak));
    const QString text = print(40);
    EXPECT_TRUE(text.contains(QStringLiteral("Faktury VAT z paragonów nr FP/7/2026 z dnia 2026.03.02"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Data wystawienia: 2026.03.05"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ajent sp. z o.o."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Transport Kos"))) << text.toStdString();
    // The header of invoice 40 has "0" as NIP and "." as street, so neither label may appear.
    EXPECT_FALSE(text.contains(QStringLiteral("NIP "))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ul. "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Wystawił: Anna Nowak"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("240,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WA 777"))) << text.toStdString();
}

TEST_F(ParFakTest, FieldsAndRunningTotalsFollowTheLastBlock)
{
    // The .tok file names the fields the template may use, and the .IMA file is the layout. Lines
    // between [[n and ]]n are repeated for each row of block n, the others are printed once. Field
    // 777 has no value behind it and must come out as a blank.
    writeFile(QStringLiteral("parfak.tok"), QStringLiteral("F 1\r\nF 2\r\nF 100\r\nF 140\r\nF 150\r\nF 160\r\nF 260\r\n"
                                                           "F 300\r\nF 320\r\nF 330\r\nF 340\r\nF 350\r\nF 360\r\n"
                                                           "F 440\r\nF 450\r\nF 460\r\nF 777\r\n"));
    writeFile(QStringLiteral("PARFAK.IMA"), QStringLiteral("[[1\r\n{1}|{100}|{140}|{150}|{160}|{260}\r\n]]1\r\n"
                                                           "A|{1}|{260}|{100}|{777}|\r\n"
                                                           "[[2\r\n{2}|{300}|{320}|{330}|{340}|{350}|{360}|{440}|{450}|{460}\r\n]]2\r\n"
                                                           "B|{2}|{300}|{460}\r\n"));
    // Four receipt rows, line A, two fuel rows and line B make eight lines, and the text after the
    // last line break gives the ninth piece.
    const QStringList lines = print(40).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 9) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines[0], QString::fromUtf8("1|9\u00A0001|40,00|6,00|240,00|240,00"));
    // Field 260 is the running gross total: 240 + 60 + 14 + 65 = 379. The receipt number is
    // grouped with a non-breaking space.
    EXPECT_EQ(lines[3], QString::fromUtf8("4|9\u00A0002|10,00|6,50|65,00|379,00"));
    // After the block: the counter is 1 again and the block's fields are blank.
    EXPECT_EQ(lines[4], QStringLiteral("A|1|379,00| | |"));
    EXPECT_EQ(lines[5], QStringLiteral("1|KR 1234|l|50,00|243,90|56,10|300,00|243,90|56,10|300,00"));
    // The last three fields add up over the rows: 243.90 + 52.85 = 296.75 net, 56.10 + 12.15 =
    // 68.25 VAT and 300 + 65 = 365 gross.
    EXPECT_EQ(lines[6], QStringLiteral("2|WA 777|l|10,00|52,85|12,15|65,00|296,75|68,25|365,00"));
    // The counter of the second block is not set back as the first one's is. It stands one past
    // the last row, at 3, while the running total stays.
    EXPECT_EQ(lines[7], QStringLiteral("B|3| |365,00"));
}

} // namespace
} // namespace vask::sales
