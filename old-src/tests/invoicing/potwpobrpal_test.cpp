/*
 * Checks the fuel collection slip: the text each token gives and the two printed variants. SetUp
 * stores one driver, car, product, contractor and delivery note and points a record at them by ID.
 * Otworz looks those rows up, WartoscPotwPobrPal turns a token number into text, and the printer
 * does the same through the registered templates. The database manager, registry, paths and data
 * module are global, so TearDown has to undo them.
 */
#include "invoicing/potwpobrpal.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

class PotwPobrPalTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        ASSERT_TRUE(reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Ajent sp. z o.o.")));
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        SetPTPotwPobrPal(std::make_unique<TdmPTPotwPobrPal>(db()));
        RegisterPotwPobrPal();
        exec(QStringLiteral(
            "insert into auto (id, nrrej, nrinw) values (5, 'KR 1234', 'INW-9');"
            "insert into bokierowca (id, nazwisko, imie, nrewid) values (6, 'Kowalski', 'Jan', 'E-17')"));
        // The price is held in hundredths: 600 prints as 6.00, and with the 40 litres below the
        // value becomes 240.00.
        vask::test::addGoods(db(), {.ID = 7, .Nazwa = "ON", .CenaSprzedazy = 600});
        vask::test::addContractor(db(), {.ID = 8, .Nazwa = "Transport Kos", .NIP = "5260250274",
                                         .Miejscowosc = "Kraków", .KodPoczt = "30-001", .UlicaNumer = "Polna 3"});
        vask::test::addSalesHeader(db(), {.ID = 9, .TypDok = 3, .NrDok = "WZ/12/2026"});
        rec.KontrahID = 8;
        rec.KierowcaID = 6;
        rec.AutoID = 5;
        rec.TowarID = 7;
        rec.Ilosc = Currency::fromInt(40);
        rec.Liczba = 2;
        rec.Tekst1 = QStringLiteral("t1");
        rec.Tekst2 = QStringLiteral("t2");
        rec.Data1 = QDateTime(QDate(2026, 3, 1), QTime(8, 5));
        rec.Data2 = QDateTime(QDate(2026, 3, 2), QTime(17, 45));
        rec.DokID = 9;
        rec.Tekst3 = QStringLiteral("t3");
        rec.Tekst4 = QStringLiteral("t4");
    }
    void TearDown() override
    {
        // The data module works on the test connection, so it is released first, before the
        // manager and the base class let go of the database.
        SetPTPotwPobrPal(nullptr);
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    // Prints the current record and returns the text. The old file is removed first, so a failed
    // print gives an empty string and not the output of the call before.
    QString print(quint16 id)
    {
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        QFile::remove(file);
        EXPECT_EQ(printer.PrintToFile(id, &rec, file, QString()), 0);
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
    }

    db::TOraDBManager manager;
    QTemporaryDir dir;
    TTemplateFactory factory;
    // The printer keeps the address of the factory, so the factory is declared before it and
    // outlives it.
    TTemplatePrinter printer{&factory};
    TPotwPobrPalRec rec;
};

TEST_F(PotwPobrPalTest, TokensOfTheRecordAndTheLookups)
{
    TdmPTPotwPobrPal &dm = PTPotwPobrPal();
    // Otworz fetches the driver, car, product and contractor for the IDs in the record. The later
    // changes to rec are made without opening again, so they show which values are taken from the
    // record at each call.
    dm.Otworz(rec);
    struct Row { int token; const char *text; };
    // The numbers 0, 36 and 999 belong to no field and must give empty text instead of an error.
    const Row rows[] = {
        {10, "2026-03-01"}, {11, "08:05"}, {20, "2026-03-02"}, {21, "17:45"}, {30, "Kowalski Jan"}, {31, "t1"},
        {35, "E-17"}, {40, "KR 1234"}, {41, "t2"}, {45, "INW-9"}, {50, "ON"}, {60, "40.00"}, {70, "2"},
        {71, "WZ/12/2026"}, {80, "6.00"}, {85, "240.00"}, {100, "t3"}, {110, "t4"}, {0, ""}, {999, ""}, {36, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.token);
        EXPECT_EQ(WartoscPotwPobrPal(row.token, rec, dm), QString::fromUtf8(row.text));
    }
    // The "@" stands between the parts of the buyer's block, here right after the name.
    EXPECT_TRUE(WartoscPotwPobrPal(90, rec, dm).startsWith(QStringLiteral("Nazwa : Transport Kos@")));
    EXPECT_TRUE(WartoscPotwPobrPal(120, rec, dm).startsWith(QStringLiteral("Ajent sp. z o.o.")));
    rec.KontrahID = 0;
    EXPECT_EQ(WartoscPotwPobrPal(90, rec, dm), QString());
    // 12.5 l at 6.00 rounds to two places.
    rec.Ilosc = Currency::fromRaw(125055);
    // The raw amount has four decimal places, so 125055 is 12.5055 and prints as 12.51.
    EXPECT_EQ(WartoscPotwPobrPal(60, rec, dm), QStringLiteral("12.51"));
    // The value is worked out from the full quantity and rounded last: 12.5055 times 6.00 is
    // 75.033, hence 75.03. Starting from the printed 12.51 would give 75.06.
    EXPECT_EQ(WartoscPotwPobrPal(85, rec, dm), QStringLiteral("75.03"));
}

TEST_F(PotwPobrPalTest, BothVariantsAreRegisteredAndPrint)
{
    ASSERT_NE(BOPtwPbrID(), 0);
    ASSERT_NE(BOPtwPbrFID(), 0);
    EXPECT_NE(BOPtwPbrID(), BOPtwPbrFID());
    EXPECT_GT(BOPtwPbrID(), 216);
    EXPECT_TRUE(IsPrintTempRegistered(BOPtwPbrID()));
    const QString a = print(BOPtwPbrID());
    EXPECT_TRUE(a.contains(QStringLiteral("Kierowca: Kowalski Jan (nr ewid. E-17) t1"))) << a.toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("240.00"))) << a.toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("Transport Kos"))) << a.toStdString();
    // The word FLOTA belongs to the second variant's heading, so its absence shows that the two
    // IDs do not lead to the same template.
    EXPECT_FALSE(a.contains(QStringLiteral("FLOTA"))) << a.toStdString();
    const QString b = print(BOPtwPbrFID());
    EXPECT_TRUE(b.contains(QStringLiteral("POTWIERDZENIE POBRANIA PALIWA - FLOTA"))) << b.toStdString();
    EXPECT_TRUE(b.contains(QStringLiteral("WZ/12/2026"))) << b.toStdString();

    // The template folder's own copy wins; an unknown token prints empty.
    QFile t(dir.filePath(QStringLiteral("boptwpbr.tok")));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("F 60\r\nF 90\r\nF 555\r\n");
    t.close();
    // One file name is in lower case and the other in upper case, so both spellings have to be
    // found, even where the file system tells them apart.
    QFile i(dir.filePath(QStringLiteral("BOPTWPBR.IMA")));
    ASSERT_TRUE(i.open(QIODevice::WriteOnly));
    i.write("<{60}|{90}|{555}>\r\n");
    i.close();
    rec.KontrahID = 0;
    // Token 60 gives the quantity, 90 is empty because the contractor was set to 0, and 555 is
    // unknown, which leaves "<40.00||>" once the line end is trimmed.
    EXPECT_EQ(print(BOPtwPbrID()).trimmed(), QStringLiteral("<40.00||>"));
}

} // namespace
} // namespace vask::invoicing
