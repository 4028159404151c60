// The extension-server registry, the check trailer and the card
// personalisation export (on a throwaway database, files in a temporary
// folder, the written file against its golden copy).

#include "fleet/extservers.h"
#include "fleet/importpsk.h"
#include "fleet/persexp.h"
#include "fleet/sumakontrolna.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "support/manualclock.h"

#include "flotatest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::fleet {
namespace {

TEST(CheckTrailer, Crc16UmtsAndTheTrailersForm)
{
    // FEE8 is the published check value of CRC-16/UMTS for this nine-digit text. The register
    // starts at zero, so empty input gives 0.
    EXPECT_EQ(Crc16Umts("123456789"), 0xFEE8);
    EXPECT_EQ(Crc16Umts(""), 0);
    const QDate baza = kSumaKontrolnaDataBazowa;
    // The index is the number of days since the base date, minus one, modulo kSumaKontrolnaModul:
    // day 1 gives 0, day 8 gives 7, and modulus + 3 wraps to 2. The base date itself would give -1
    // and has to come out as modulus - 1, because a plain C++ remainder would stay negative.
    EXPECT_EQ(IndeksDniaSumy(baza.addDays(1), baza), 0);
    EXPECT_EQ(IndeksDniaSumy(baza.addDays(8), baza), 7);
    EXPECT_EQ(IndeksDniaSumy(baza.addDays(kSumaKontrolnaModul + 3), baza), 2);
    EXPECT_EQ(IndeksDniaSumy(baza, baza), kSumaKontrolnaModul - 1);

    // The index is part of what the CRC covers: " 7" after the text.
    const QByteArray t = SumaKontrolnaTekstu(QByteArray("ABC"), baza.addDays(8), baza);
    // The index goes into the CRC but not into the output. The trailer holds just byte 29 and four
    // upper-case hex digits, padded with zeros so that a small CRC still gives five bytes. Whoever
    // verifies it must therefore know the date: eight days after the base means hashing "ABC 7".
    EXPECT_EQ(t, QByteArray(1, char(29)) + QByteArray::number(Crc16Umts("ABC 7"), 16).rightJustified(4, '0').toUpper());
    EXPECT_EQ(t.size(), 5);
    QString wynik;
    // The String form has to give the same trailer as the byte form, so the expected text is built
    // from t, one character for each byte.
    DopiszSumeKontrolna(QStringLiteral("ABC"), wynik, baza.addDays(8), baza);
    EXPECT_EQ(wynik, QStringLiteral("ABC") + QString::fromLatin1(t));
}

TEST(ExtServers, RunsEachRegisteredServerOnceInOrderAndSurvivesAThrowingOne)
{
    TExtSrvMgr mgr;
    const QString iid = QStringLiteral("{11111111-0000-0000-0000-000000000000}");
    int wywolania = 0;
    // With nothing registered for the interface the procedure is not called, and that is no error.
    mgr.RunExtServers(iid, [&](const QString &, const QString &, void *) { ++wywolania; });
    EXPECT_EQ(wywolania, 0);

    // Registered out of order and with "{a}" repeating "{A}" in another case. The list comes back
    // sorted, with the repeat dropped and the first spelling kept, so the running order does not
    // depend on the order of registration.
    mgr.RegisterExtServer(iid, QStringLiteral("{C}"));
    mgr.RegisterExtServer(iid, QStringLiteral("{A}"));
    mgr.RegisterExtServer(iid.toLower(), QStringLiteral("{a}"));
    mgr.RegisterExtServer(iid, QStringLiteral("{B}"));
    EXPECT_EQ(mgr.EnumExtServers(iid), (QStringList{"{A}", "{B}", "{C}"}));

    QStringList kolejne;
    int dane = 7;
    mgr.RunExtServers(iid, [&](const QString &server, const QString &interfejs, void *userData) {
        EXPECT_EQ(interfejs, iid);
        EXPECT_EQ(userData, &dane);
        kolejne << server;
        // "{A}" runs first, so finding "{B}" and "{C}" in the list afterwards proves that the
        // exception stays inside RunExtServers and does not stop the loop.
        if (server == QLatin1String("{A}"))
            throw std::runtime_error("awaria");
    }, &dane);
    EXPECT_EQ(kolejne, (QStringList{"{A}", "{B}", "{C}"}));

    try {
        // An empty procedure, unlike a failing server, is the caller's mistake and is thrown back
        // as EExtSrvMgr. The interface id ends the message, so the log tells which call it was.
        mgr.RunExtServers(iid, {});
        ADD_FAILURE() << "no exception";
    } catch (const EExtSrvMgr &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Nie określono procedury wykonania serwerów dla interfejsu ") + iid);
    }
}

// Counts logins in a variable of the test, not in the object: the manager makes the object through
// a factory, and the test holds no pointer to it. The variable has to outlive the objects made.
class LicznikLogowan : public TExtObject, public IUserLoginAfter
{
public:
    explicit LicznikLogowan(int &n) : m_n(n) {}
    void AfterUserLogin() override { ++m_n; }

private:
    int &m_n;
};

TEST(ExtServers, TheLoginMakesOnlyCompiledInObjectsAndTheImportWithoutContextDoesNothing)
{
    TExtSrvMgr mgr;
    int n = 0;
    mgr.RegisterFactory(QStringLiteral("{D}"), QStringLiteral("Licznik"), [&n] { return std::make_unique<LicznikLogowan>(n); });
    mgr.RegisterExtServer(IID_IUserLoginAfter, QStringLiteral("{D}"));
    // Registered as a server but without a factory, so CreateObject gives null for it and the
    // login has to pass over it.
    mgr.RegisterExtServer(IID_IUserLoginAfter, QStringLiteral("{NIEZNANY}"));
    // A class made but implementing no IUserLoginAfter is skipped too.
    mgr.RegisterFactory(QStringLiteral("{E}"), QStringLiteral("Eksport"), [] { return std::make_unique<TExportPersonalization>(); });
    mgr.RegisterExtServer(IID_IUserLoginAfter, QStringLiteral("{E}"));
    RunUserLoginAfterServers(mgr);
    // Three servers are listed, and one of them counts: "{D}". "{E}" is made but fails the cast to
    // the login interface, and "{NIEZNANY}" cannot be made at all.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(mgr.CreateObject(QStringLiteral("{NIEZNANY}")), nullptr);

    TExtSrvMgr program;
    RejestrujObiektyFloty(program);
    EXPECT_EQ(program.EnumExtServers(IID_IUserLoginAfter), QStringList{CLASS_ImportOnUserLogin});
    // The export can be created by its class id but is not listed as a server of its interface.
    // Code that needs it has to ask for CLASS_ExportPersonalization, since a run over
    // IID_IDayReportExport would find nothing.
    EXPECT_TRUE(program.EnumExtServers(IID_IDayReportExport).isEmpty());
    // A condition of the next step: the login server registered here is the import, and without a
    // context it must return quietly. Coming back from the call is the whole check.
    ASSERT_EQ(KontekstImportuPSK(), nullptr);
    RunUserLoginAfterServers(program);
    EXPECT_NE(dynamic_cast<IDayReportExport *>(program.CreateObject(CLASS_ExportPersonalization).get()), nullptr);
}

class PersExpTest : public test::FleetTest
{
protected:
    void SetUp() override
    {
        FleetTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // Sections and names below are relative to this path, so it is set before the first write.
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        reg->WriteString(QStringLiteral("SAP"), QStringLiteral("SAPDir"), dir.path());
        // The station number is padded to four digits in the output: 12 becomes 0012, both in the
        // file name and in the records.
        reg->WriteString(QStringLiteral("SAP"), QStringLiteral("NrStacji"), QStringLiteral("12"));
    }
    // Inserts a record that waits for export: the exported column is left out and stays null,
    // which is what marks it as pending. The flag is filled by a second arg() call, because the
    // form with several arguments takes strings and has used up %1 to %4 by then.
    void rekord(const char *typ, const char *nrKarty, const char *data, const char *nazwisko, int blad = 0)
    {
        exec(QStringLiteral("insert into perskki (id, typ, nrkarty, tytul, imie, nazwisko, plec, dataur, ulicanumer, kodpoczt, "
                            "miejscowosc, nrtelefonu, nrtelkom, nip, data, bladzapisu) values (0, '%1', '%2', 'Pan', "
                            "'Łukasz', '%4', 'M', '1980-05-17', 'ul. Długa 5', '30-001', 'Kraków', '12 345 67 89', "
                            "'600100200', '5260250274', '%3', %5)")
                 .arg(QLatin1String(typ), QLatin1String(nrKarty), QLatin1String(data), QString::fromUtf8(nazwisko))
                 .arg(blad));
    }
    // Gives an empty array both for a missing and for an empty file, so a test should assert that
    // there is content before comparing it.
    QByteArray plik(const QString &nazwa)
    {
        QFile f(dir.filePath(nazwa));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    std::unique_ptr<TRegAccess> reg;
    // The date shows in the header as 05032026 and also feeds the day index of the trailer, so a
    // fixed clock is what makes the golden copy repeatable.
    vask::test::ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(23, 10))};
};

TEST_F(PersExpTest, PendingRecordsOfEachTypeGoIntoTheirFileWithHeaderAndTrailer)
{
    // Inserted before the older record, so the file order has to come from the date. The card
    // number has 20 digits here and is exported as its first 16, 7001002003004005.
    rekord("P", "70010020030040050099", "2026-03-02 10:00", "Źdźbło-Wiśniewski", 1);
    rekord("P", "7001002003004006", "2026-03-01 10:00", "Kowal");
    rekord("R", "7001002003004007", "2026-03-01 10:00", "Zwrot");
    // Already exported. Being the oldest, it would stand first in the A file and raise its count
    // if the export took it.
    exec(QStringLiteral("insert into perskki (id, typ, nrkarty, data, exported) values (0, 'P', '9', '2026-01-01', 1)"));
    TdmPersExp dm(db(), *reg, &clock);
    dm.Eksportuj();

    const QByteArray a = plik(QStringLiteral("0012A001.KKI"));
    ASSERT_FALSE(a.isEmpty()) << QDir(dir.path()).entryList().join(u' ').toStdString();
    const QString golden = QStringLiteral(VASK_FLEET_GOLDEN "/0012A001.KKI");
    // With the variable set, the golden copy is overwritten by the present output and the
    // comparison below passes by itself, so the changed file must be read through before it is
    // kept. The block's own QFile is closed at its end, before the file is opened again for
    // reading.
    if (qEnvironmentVariableIsSet("VASK_UPDATE_GOLDEN")) {
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(a);
    }
    QFile g(golden);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(a, g.readAll());

    // The header first, the records in Data order, CP852 letters, the
    // trailer last without a line break, over the whole text.
    EXPECT_TRUE(a.startsWith("CF,000001,3,1,05032026\r\n7001002003004006,0012,Pan,"));
    EXPECT_TRUE(a.contains(encodeCodePage(QStringLiteral("Łukasz"), CodePage::Latin852)));
    EXPECT_TRUE(a.contains(",7001002003004005,") == false);
    // The card number opens its record, straight after a line break, and has no comma before it.
    EXPECT_TRUE(a.contains("\r\n7001002003004005,0012,"));
    EXPECT_TRUE(a.contains(",5260250274,1\r\n"));
    // The trailer is five bytes long. What is left still ends with the last record's line break,
    // which the CRC covers too.
    const QByteArray tekst = a.left(a.size() - 5);
    EXPECT_TRUE(tekst.endsWith("\r\n"));
    EXPECT_EQ(a.right(5), SumaKontrolnaTekstu(tekst, clock.now().date(), kSumaKontrolnaDataBazowa));

    // "P" records go to the A file and "R" records to the C file, with 1 and 3 as the fourth
    // header field. The third field is the number of records plus one: two records gave 3 above,
    // one gives 2 here.
    EXPECT_TRUE(plik(QStringLiteral("0012C001.KKI")).startsWith("CF,000001,2,3,05032026\r\n"));
    // Each letter has its own counter, holding the last number used. Both were absent, so both
    // files start at 1.
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("FlotaPSK"), QStringLiteral("NrPersKKIA"), 0), 1);
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("FlotaPSK"), QStringLiteral("NrPersKKIC"), 0), 1);
    const auto niewyeksportowane = db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from perskki where exported is null"));
    EXPECT_EQ(niewyeksportowane->toInt(), 0);
}

TEST_F(PersExpTest, FileNumberWrapsAtAThousandAndNoRecordsWriteNoFile)
{
    reg->WriteInteger(QStringLiteral("FlotaPSK"), QStringLiteral("NrPersKKIA"), 999);
    reg->WriteInteger(QStringLiteral("FlotaPSK"), QStringLiteral("NrPersKKIC"), 41);
    rekord("P", "1", "2026-03-01", "Nowak");
    TdmPersExp dm(db(), *reg, &clock);
    dm.Eksportuj();
    EXPECT_TRUE(plik(QStringLiteral("0012A000.KKI")).startsWith("CF,000000,2,1,"));
    // 999 + 1 wraps to 0, in the name, the header and the stored counter. The default of -1 tells
    // a stored 0 from a value that is not there.
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("FlotaPSK"), QStringLiteral("NrPersKKIA"), -1), 0);
    // No "R" rows: no C file, its number as it was.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*C*.KKI")}, QDir::Files).size(), 0);
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("FlotaPSK"), QStringLiteral("NrPersKKIC"), -1), 41);

    // Nothing left: a second run writes nothing more.
    dm.Eksportuj();
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.KKI")}, QDir::Files).size(), 1);
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("FlotaPSK"), QStringLiteral("NrPersKKIA"), -1), 0);
}

TEST_F(PersExpTest, AFileThatCannotBeWrittenMarksNothing)
{
    rekord("P", "1", "2026-03-01", "Nowak");
    const QString zly = dir.filePath(QStringLiteral("plik"));
    // Creates an empty file; the temporary QFile closes it at the end of the statement. No path
    // below a regular file can be created, so the export fails when it opens its output.
    QFile(zly).open(QIODevice::WriteOnly);
    reg->WriteString(QStringLiteral("SAP"), QStringLiteral("SAPDir"), zly);   // a file, not a folder
    TdmPersExp dm(db(), *reg, &clock);
    EXPECT_THROW(dm.Eksportuj(), std::runtime_error);
    const auto czekajace = db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from perskki where exported is null"));
    EXPECT_EQ(czekajace->toInt(), 1);
    // Neither the record nor the counter has moved, so a later run can export the same record
    // under the same number.
    EXPECT_EQ(reg->ReadInteger(QStringLiteral("FlotaPSK"), QStringLiteral("NrPersKKIA"), -1), -1);
}

} // namespace
} // namespace vask::fleet
