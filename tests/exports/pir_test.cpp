// The wholesale customer's export: the codes and line form, the three files
// of a period packed into their archive, and the upload with its retries,
// archive folder and failures over a transfer that records what it is asked.

#include "exports/accounting/pirexport.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "core/ui/qtprint.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "ksiegowafixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <zip.h>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::exports::accounting;

// Static helpers tested without a database or a module: the number taken from a document name, the
// VAT code, one line of fields and the time stamp used in file names.
TEST(PirKodyTest, NumbersVatCodesLinesAndFolders)
{
    // The first run of digits is the number and its leading zeros stay: "FV/0012/2024" gives
    // "0012" and not "2024". A name without digits gives an empty string.
    const std::pair<const char *, const char *> numery[] = {{"FV/0012/2024", "0012"}, {"12/03", "12"}, {"ABC", ""}, {"", ""}};
    for (const auto &[n, c] : numery)
        EXPECT_EQ(TdmExportPir::CyfryNumeru(QString::fromLatin1(n)), QString::fromLatin1(c)) << n;
    // A rate of 23 with symbol 1 goes out as it is, but a rate of 0 with symbol 64 becomes "99",
    // so the rate alone does not decide the code.
    EXPECT_EQ(TdmExportPir::KodVAT(23, 1), QStringLiteral("23"));
    EXPECT_EQ(TdmExportPir::KodVAT(0, 64), QStringLiteral("99"));
    // A pipe inside a field would shift the columns after it, so it turns into a space, and CR and
    // LF are dropped. An empty field keeps its place, and the last field is closed by a pipe too.
    EXPECT_EQ(TdmExportPir::LiniaPir({QStringLiteral("a|b"), QString(), QStringLiteral("c\r\nd")}), QStringLiteral("a b||cd|"));
    // Two-digit year, month and day, then hour and minute. The archive and the three files in it
    // carry this stamp of the period's end.
    EXPECT_EQ(TdmExportPir::Znacznik(QDateTime(QDate(2024, 5, 31), QTime(22, 0))), QStringLiteral("240531-2200"));
}

namespace {

// A transfer that fails to connect a given number of times and refuses the
// files named; it notes when it was asked, on the test's clock.
class PirFtp : public IPrzesylFTP
{
public:
    // Kept outside the transfer, because env.ftp makes a new PirFtp at each call and the test
    // reads the record after those objects are gone.
    struct Stan
    {
        // Connections still to be refused. It is lowered at each attempt and is not reset between
        // the parts of a test.
        int odmowy = 0;
        // Bare file names, without a folder, as UploadFile compares them with the name part of the
        // local path.
        QStringList odrzucane;
        std::vector<qint64> proby;
        QStringList wyslane;
        QString uzytkownik;
    };
    PirFtp(Stan &s, const Clock &c) : m_s(s), m_c(c) {}
    bool ConnectToServer(const QString &user, const QString &, const QString &, int port) override
    {
        m_s.proby.push_back(m_c.monotonicMs());
        m_s.uzytkownik = user + QLatin1Char(':') + QString::number(port);
        // The value is compared before it is lowered: with odmowy at 4 the attempts see 4, 3, 2
        // and 1 and fail, and a fifth sees 0 and connects.
        return m_s.odmowy-- <= 0;
    }
    bool UploadFile(const QString &local, const QString &remote) override
    {
        // A refused file returns before it is recorded, so wyslane holds just the remote paths
        // that got past the refusal.
        if (m_s.odrzucane.contains(QFileInfo(local).fileName()))
            return false;
        m_s.wyslane << remote;
        return QFile::exists(local);
    }

private:
    Stan &m_s;
    const Clock &m_c;
};

// Reads one exported file into its lines. crlf tells whether the file ends with a closing pipe and
// CRLF, and an empty file counts as well formed. If the file can't be opened, crlf keeps the
// caller's value.
QStringList pirLinie(const QString &sciezka, bool *crlf)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    *crlf = b.isEmpty() || b.endsWith("|\r\n");
    QStringList l = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    // The CRLF after the last line makes split return an empty piece at the end, which would
    // otherwise be counted as a line.
    l.removeAll(QString());
    return l;
}

} // namespace

class PirEksportTest : public test::KsiegowaStacjaTest
{
protected:
    void SetUp() override
    {
        KsiegowaStacjaTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // checked here before db() and reg are used.
        if (HasFatalFailure())
            return;
        env.db = db();
        env.reg = reg.get();
        // The module and PirFtp get the same clock, so the gaps between attempts can be checked to
        // the millisecond.
        env.clock = &zegar;
        env.ftp = [this]() -> std::unique_ptr<IPrzesylFTP> { return std::make_unique<PirFtp>(ftp, zegar); };
        // Each status is stored as panel number, colon and text, which is the form the tests look
        // for, such as "1:Pakowanie plików ...".
        env.status = [this](int panel, const QString &t) { statusy << QString::number(panel) + QLatin1Char(':') + t; };
        // Two levels deep and not created here, so the export has to make the path itself.
        folder = katalog.filePath(QStringLiteral("nowy/pirum"));
    }
    // Builds a module set up for the test's folder and user. The setters run after the
    // constructor, so these values replace whatever it took from the settings.
    std::unique_ptr<TdmExportPir> modul(const char *host = "")
    {
        auto m = std::make_unique<TdmExportPir>(env);
        m->SetDir(folder);
        m->SetFTPUser(QStringLiteral("jan"));
        m->SetFTPPassword(QStringLiteral("tajne"));
        m->SetFTPHost(QString::fromLatin1(host));
        m->SetFTPDir(QString());
        return m;
    }
    int eksport(const char *host = "")
    {
        // Starts at -1 so that the 0 the tests expect must have been written by RunExport.
        int blad = -1;
        // The period runs from 06:00 to 22:00 on 31 May 2024, and its end gives the stamp
        // 240531-2200 in the names. A new module is built for each run, so settings written with
        // ustaw() just before are in force.
        modul(host)->RunExport(QDateTime(QDate(2024, 5, 31), QTime(6, 0)), QDateTime(QDate(2024, 5, 31), QTime(22, 0)), blad);
        return blad;
    }
    QStringList wArchiwum(const QString &plik)
    {
        QProcess p;
        // Python's zipfile reads the archive, so the check doesn't depend on the library that
        // packed it. The single "\n" separates two Python statements, while the doubled one
        // reaches Python as an escape inside its string.
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QStringLiteral("import zipfile,sys\nprint('\\n'.join(zipfile.ZipFile(sys.argv[1]).namelist()))"), plik});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The archive's file read out of it.
    QStringList zArchiwum(const QString &archiwum, const QString &plik, bool *crlf)
    {
        QProcess p;
        // Writing through sys.stdout.buffer passes the bytes on as they are. A text stream could
        // change the line ends or fail on Latin-1 letters.
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QStringLiteral("import zipfile,sys\nsys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))"),
                 archiwum, plik});
        p.waitForFinished(30000);
        // pirLinie takes a path, so the bytes go through a temporary file, which disappears with
        // this folder on return.
        QTemporaryDir d;
        QFile f(d.filePath(plik));
        if (f.open(QIODevice::WriteOnly))
            f.write(p.readAllStandardOutput());
        // Closing flushes the data before pirLinie opens the same file by name.
        f.close();
        return pirLinie(f.fileName(), crlf);
    }
    // Writes one value to the PIRUM section of the settings. An assertion failing here ends only
    // this helper and not the test that called it.
    void ustaw(const char *k, const char *w) { ASSERT_TRUE(reg->WriteString(QStringLiteral("PIRUM"), QString::fromLatin1(k), QString::fromLatin1(w))); }

    QString folder;
    test::ManualClock zegar;
    // Shared by all transfers of one test, so what an earlier upload recorded stays until the test
    // clears it.
    PirFtp::Stan ftp;
    TPirSrodowisko env;
    QStringList statusy;
};

// An empty period into a folder that does not exist yet: the defaults
// written, three files packed by bare name and deleted, the archive waiting.
TEST_F(PirEksportTest, EmptyPeriodPacksThreeFilesIntoANewFolder)
{
    // The pipe in the name is there to pass through the line form: it must come out as "Hurt
    // Detal" and not as two fields.
    test::addContractor(db(), {.ID = 5, .Nazwa = QStringLiteral("Hurt|Detal"), .Logo = QStringLiteral("HD"), .TypOdbiorcy = 4});
    // The module is dropped at once: building it and calling its setters is enough to write the
    // defaults read below.
    modul();
    EXPECT_EQ(reg->ReadString(QStringLiteral("PIRUM"), QStringLiteral("NrMagazynu"), QString()), QStringLiteral("0"));
    EXPECT_EQ(reg->ReadString(QStringLiteral("PIRUM"), QStringLiteral("FVTermSymbol"), QString()), QStringLiteral("T"));
    EXPECT_EQ(reg->ReadString(QStringLiteral("PIRUM"), QStringLiteral("ZIPFileNamePrefix"), QString()), QStringLiteral("wstaw_wlasciwy_prefix_"));
    ustaw("ZIPFileNamePrefix", "PIR");
    EXPECT_EQ(eksport(), 0);
    const QString zip = folder + QStringLiteral("/PIR240531-2200.zip");
    // The order inside the archive is checked as well as the names, which carry no folder.
    EXPECT_EQ(wArchiwum(zip), (QStringList{"pkontrahent240531-2200.UNL", "pzak240531-2200.UNL", "pspr240531-2200.UNL"}));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"PIR240531-2200.zip"});
    bool crlf = false;
    const QStringList k = zArchiwum(zip, QStringLiteral("pkontrahent240531-2200.UNL"), &crlf);
    EXPECT_TRUE(crlf);
    ASSERT_EQ(k.size(), 1);
    // No date was given for the contractor, and the last field then shows 30-12-1899, day zero of
    // Delphi dates. The line has 14 fields: three filled, ten empty and the date, each closed by a
    // pipe.
    EXPECT_EQ(k[0], QStringLiteral("HD|0|Hurt Detal|||||||||||30-12-1899|"));
    EXPECT_EQ(k[0].count(QLatin1Char('|')), 14);
    // A period without sales still packs this file, with no lines in it.
    EXPECT_TRUE(zArchiwum(zip, QStringLiteral("pspr240531-2200.UNL"), &crlf).isEmpty());
    EXPECT_TRUE(statusy.contains(QStringLiteral("1:Pakowanie plików ...")));
    EXPECT_TRUE(statusy.contains(QStringLiteral("1: Eksport zakończono ")));

    // A prefix naming another folder is refused.
    ustaw("ZIPFileNamePrefix", "../x");
    EXPECT_THROW(eksport(), std::runtime_error);
}

// A sale line over three batches, a card correction, a purchase and an
// internal receipt.
TEST_F(PirEksportTest, SalesSpreadOverBatchesAndSumToTheLine)
{
    test::addContractor(db(), {.ID = 5, .Logo = QStringLiteral("HD")});
    test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa"), .IndTow = QStringLiteral("K1")});
    // Prices and rates are whole hundredths here: 400 is 4.00, 1230 is 12.30 with VAT and 2300 is
    // 23%. The quantities 3, 1 and 2 add up to the 6 sold below. Document 21 is the internal
    // receipt, with its own position 711.
    exec(QStringLiteral(
        "insert into nagldokprzych (id, nrdok, data, kontrahid, typdok) values (20, 'PZ/0007/24', timestamp '2024-05-31 08:00', 5, 5),"
        " (21, 'PW 3', timestamp '2024-05-31 09:00', 5, 19);"
        "insert into pozdokprzych (id, nagldokprzychid, poztowid, lp, ilosc, iloscsprz, cenajed, cenasprzed, vatprocent, vatsymbol) values"
        " (701, 20, 11, 1, 3, 3, 400, 1230, 2300, 1), (702, 20, 11, 2, 1, 1, 500, 1230, 2300, 1), (703, 20, 11, 3, 2, 2, 600, 1230, 2300, 1),"
        " (711, 21, 11, 1, 1, 1, 300, 1230, 2300, 1);"));
    // Ids of the batches in the order of zPozycji: the first three supply the sale, the fourth
    // belongs to the internal receipt.
    qint32 partie[4] = {};
    const std::tuple<qint32, const char *, const char *> zPozycji[] = {{701, "3", "2024-05-01"}, {702, "1", "2024-05-02"}, {703, "2", "2024-05-03"},
                                                                        {711, "1", "2024-05-04"}};
    int i = 0;
    for (const auto &[pdp, ilosc, data] : zPozycji)
        partie[i++] = test::addBatch(db(), {.PozTowId = 11, .PozDokPrzychId = pdp, .Ilosc = *Currency::fromDecimalString(QString::fromLatin1(ilosc)),
                                            .DataPowstania = QDateTime::fromString(QString::fromLatin1(data), QStringLiteral("yyyy-MM-dd")),
                                            .IloscPoczatkowa = *Currency::fromDecimalString(QString::fromLatin1(ilosc))})
                          .ID;
    // A receipt line of 6 at 12.30 drawn from the three batches (newest first).
    const test::StoredSalesDocument par = test::addSalesDocument(
        db(), {.Naglowek = {.TypDok = 12, .Data = QDateTime(QDate(2024, 5, 31), QTime(10, 0)), .NrTransakcji = 100},
               .Pozycje = {{.PozTowID = 11, .Ilosc = Currency::fromInt(6), .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = 1230, .Kwota = 7380}}});
    // Ties the sale position to its batches with 3, 1 and 2 pieces, the whole of each batch.
    for (int b = 0; b < 3; ++b)
        exec(QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (0, %1, %2, %3)")
                 .arg(partie[b]).arg(par.Transakcje[0].ID).arg(b == 0 ? 3 : b == 1 ? 1 : 2));
    // The sale's primarydokid is its sales position, while the internal receipt's is the purchase
    // position 711. The price in this table is a decimal, 12.30, and not whole hundredths.
    exec(QStringLiteral(
        "insert into transakcje (transakcjeid, typtransakcji, typdok, data, poztowid, ilosc, vat, primarydokid, cenajedntrans, nrtranssprz)"
        " values (0, 'G', 12, timestamp '2024-05-31 10:00', 11, 6, 23, %1, 12.30, 100),"
        "        (0, 'IP', 19, timestamp '2024-05-31 09:00', 11, 1, 23, 711, 0, 0)").arg(par.Pozycje[0].ID));
    ustaw("NrMagazynu", "7");
    EXPECT_EQ(eksport(), 0);
    bool crlf = false;
    // The prefix is read upper-cased.
    const QString zip = folder + QStringLiteral("/WSTAW_WLASCIWY_PREFIX_240531-2200.zip");
    const QStringList s = zArchiwum(zip, QStringLiteral("pspr240531-2200.UNL"), &crlf);
    EXPECT_TRUE(crlf);
    // Three lines for the one sale position, one per batch, and one for the internal receipt.
    ASSERT_EQ(s.size(), 4) << s.join(QLatin1Char('\n')).toStdString();
    Currency netto, vat;
    for (int l = 0; l < 3; ++l) {
        const QStringList p = s[l].split(QLatin1Char('|'));
        // Twenty fields, and an empty piece after the pipe that closes the last one.
        ASSERT_EQ(p.size(), 21) << s[l].toStdString();
        EXPECT_EQ((QStringList{p[0], p[1], p[10], p[11], p[12], p[13], p[14], p[15]}),
                  (QStringList{"P", "100", "7", "23", "31-05-2024", "", "G", "31-05-2024"}));
        netto += *Currency::fromDecimalString(p[6]);
        vat += *Currency::fromDecimalString(p[7]);
    }
    // The newest batch, from position 703, comes first: 2 pieces at 10.00 net, bought at 6.00.
    EXPECT_EQ(s[0].split(QLatin1Char('|')).mid(3, 3), (QStringList{"2.00", "10.00", "6.00"}));
    // The line is worth 6 x 12.30 = 73.80 with VAT, which is 60.00 net and 13.80 VAT. The parts
    // per batch must add up to exactly these sums, whatever rounding each of them needs.
    EXPECT_EQ(netto, *Currency::fromDecimalString(QStringLiteral("60.00")));
    EXPECT_EQ(vat, *Currency::fromDecimalString(QStringLiteral("13.80")));
    // The receipt goes out with its sign turned and is valued at the purchase price: 1 piece at
    // 3.00 gives -3.00 net and -0.69 VAT. The selling price, 10.00 net, is shown but not used for
    // the value.
    EXPECT_EQ(s[3], QStringLiteral("N|3||-1.00|10.00|3.00|-3.00|-0.69|Kawa|K1|7|23|31-05-2024|9999||31-05-2024|0||0|0|"));
    // A cash correction of 2 through the corrected position's batches: every quantity and value negative.
    test::addSalesHeader(db(), {.ID = 90, .TypDok = 10, .NrDok = QStringLiteral("K/5"), .Data = QDateTime(QDate(2024, 5, 31), QTime(11, 0))});
    // No batches are tied to position 9001 itself. DodID leads to the corrected position, and its
    // batches are the ones used.
    test::addSalesPosition(db(), {.ID = 9001, .NaglDokRozchID = 90, .PozTowID = 11, .Ilosc = Currency::fromInt(-2), .VatWartProc = 2300,
                                  .VatSymbol = 1, .CenaJed = 1230, .DodID = par.Pozycje[0].ID, .Kwota = -2460});
    exec(QStringLiteral("insert into transakcje (transakcjeid, typtransakcji, typdok, data, poztowid, ilosc, vat, primarydokid, cenajedntrans)"
                        " values (0, 'GK', 10, timestamp '2024-05-31 11:00', 11, -2, 23, 9001, 12.30)"));
    // The same period is exported again under the same name, so the new archive replaces the first
    // and holds the earlier four lines plus three for the correction.
    EXPECT_EQ(eksport(), 0);
    const QStringList k = zArchiwum(zip, QStringLiteral("pspr240531-2200.UNL"), &crlf);
    ASSERT_EQ(k.size(), 7);
    Currency nettoK;
    for (int l = 3; l < 6; ++l) {
        const QStringList p = k[l].split(QLatin1Char('|'));
        EXPECT_TRUE(p[3].startsWith(QLatin1Char('-'))) << k[l].toStdString();
        // The transaction is stored as 'GK', yet the line carries "G" like an ordinary cash sale.
        EXPECT_EQ(p[14], QStringLiteral("G"));
        nettoK += *Currency::fromDecimalString(p[6]);
    }
    // 2 x 12.30 = 24.60 with VAT, so 20.00 net, taken as a negative sum over the three lines.
    EXPECT_EQ(nettoK, *Currency::fromDecimalString(QStringLiteral("-20.00")));

    const QStringList z = zArchiwum(zip, QStringLiteral("pzak240531-2200.UNL"), &crlf);
    // Only the three positions of PZ/0007/24 are purchases here; the internal receipt's position
    // is left out of this file.
    ASSERT_EQ(z.size(), 3);
    // 12.30 with 23% VAT gives the net price 10.00 beside the purchase price 4.00. Quantities have
    // three decimals here, against two in the sales file.
    EXPECT_EQ(z[0], QStringLiteral("31-05-2024|7|P|0007|K1|3.000|4.00|10.00|1||0|08:00:00||23|Kawa|||"));
}

// Retries on the clock, the archive folder, the remote folder, refusals
// and archives that waited while FTP was off.
TEST_F(PirEksportTest, UploadRetriesArchivesAndReportsFailures)
{
    ustaw("ZIPFileNamePrefix", "PIR");
    EXPECT_EQ(eksport(), 0);
    const QString zip = folder + QStringLiteral("/PIR240531-2200.zip");
    EXPECT_TRUE(QFile::exists(zip));
    // An empty file is enough, since the upload picks archives by name in the folder and not by
    // what this run packed.
    QFile starszy(folder + QStringLiteral("/PIR240530-2200.zip"));
    ASSERT_TRUE(starszy.open(QIODevice::WriteOnly));
    starszy.close();

    // Four attempts, 3000, 5000 and 8000 ms apart; everything waits.
    ftp.odmowy = 4;
    int blad = -1;
    modul("ftp.example")->UploadFiles(blad);
    // The three results seen in this test: 0 when everything went, 1 when some file was refused, 2
    // when no connection was made.
    EXPECT_EQ(blad, 2);
    ASSERT_EQ(ftp.proby.size(), 4u);
    EXPECT_EQ((std::vector<qint64>{ftp.proby[1] - ftp.proby[0], ftp.proby[2] - ftp.proby[1], ftp.proby[3] - ftp.proby[2]}),
              (std::vector<qint64>{3000, 5000, 8000}));
    // Port 21, the standard FTP port, is used although modul() sets none.
    EXPECT_EQ(ftp.uzytkownik, QStringLiteral("jan:21"));
    for (const char *t : {"1:Łączenie do servera FTP ( 2 ) ...", "1:Łączenie do servera FTP ( 3 ) ...", "1:Łączenie do servera FTP ( 4 ) ..."})
        EXPECT_TRUE(statusy.contains(QString::fromUtf8(t))) << t;
    // One message after the last attempt; the failed attempts before it show only in the status.
    EXPECT_EQ(boxy.teksty, QStringList{"Błąd: [ Połączenie z hostem nie powiodło się !!! ]"});
    EXPECT_TRUE(QFile::exists(zip));

    // One refused: the other archived, replacing an older copy there.
    ftp.proby.clear();
    ftp.odrzucane = {QStringLiteral("PIR240530-2200.zip")};
    QDir().mkpath(folder + QStringLiteral("/exPirumArch"));
    // A copy of 5 bytes already lies in the archive folder. The size check below tells it from the
    // real archive, which is larger.
    QFile kopia(folder + QStringLiteral("/exPirumArch/PIR240531-2200.zip"));
    ASSERT_TRUE(kopia.open(QIODevice::WriteOnly));
    kopia.write("stary");
    kopia.close();
    auto m = modul("ftp.example");
    m->SetFTPDir(QStringLiteral("in"));
    // Connects at the first attempt, as the four refusals have brought odmowy down to 0.
    m->UploadFiles(blad);
    EXPECT_EQ(blad, 1);
    EXPECT_EQ(ftp.wyslane, QStringList{"in/PIR240531-2200.zip"});
    EXPECT_EQ(boxy.teksty.last(), QStringLiteral("Błąd: Transfer pliku/plików (  PIR240530-2200.zip ) nie powiódł się !!!"));
    EXPECT_GT(QFileInfo(folder + QStringLiteral("/exPirumArch/PIR240531-2200.zip")).size(), 5);
    EXPECT_FALSE(QFile::exists(zip));
    // The refused archive stays where it was, so that a later upload can take it.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/PIR240530-2200.zip")));

    // The one left goes with the next upload, to "/" for an empty remote folder.
    ftp.odrzucane.clear();
    ftp.wyslane.clear();
    modul("ftp.example")->UploadFiles(blad);
    EXPECT_EQ(blad, 0);
    // The archive sent before is not sent again, as it now lies in the exPirumArch subfolder.
    EXPECT_EQ(ftp.wyslane, QStringList{"/PIR240530-2200.zip"});
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.zip")}, QDir::Files).isEmpty());
}

// A query that fails leaves none of the run's files behind.
TEST_F(PirEksportTest, FailedRunDeletesItsFiles)
{
    // Without this table the query for transactions fails in the middle of a run.
    exec(QStringLiteral("alter table transakcje rename to transakcje_x"));
    EXPECT_THROW(eksport(), std::exception);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << QDir(folder).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
}
