// The CDN files: the line format's rules without a database, then the
// export of small station days read back byte for byte, and its failures.

#include "exports/accounting/cdnpola.h"
#include "exports/accounting/dmexportcdn.h"
#include "exports/accounting/dmkasadok.h"
#include "exports/accounting/eksportcdn.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <shapefil.h>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::exports::accounting;

namespace {

// The text must match the pattern to the minute; one that doesn't gives an invalid time, not an
// error. Seconds come out as 0, so the export date stored from these values ends in ":00".
QDateTime cdnChwila(const char *tekst)
{
    return QDateTime::fromString(QString::fromLatin1(tekst), QStringLiteral("yyyy-MM-dd HH:mm"));
}

Currency cdnKwota(const char *tekst)
{
    // The result is dereferenced without a check, so the text must be a number that
    // fromDecimalString accepts.
    return *Currency::fromDecimalString(QString::fromLatin1(tekst));
}

// A file's lines; every one must end with CR LF.
QList<QByteArray> cdnLinie(const QString &sciezka, bool *crlf = nullptr)
{
    QFile f(sciezka);
    // A file that can't be opened returns before crlf is written and leaves the caller's starting
    // value. linie() starts it at false, so a missing file fails its check there.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    // Splitting "a\r\nb\r\n" gives "a\r", "b\r" and an empty piece after the last line feed, which
    // is removed below. An empty file gives one empty piece, so its list ends up empty as well.
    QList<QByteArray> linie = b.split('\n');
    bool ok = b.isEmpty() || b.endsWith("\r\n");
    if (!linie.isEmpty() && linie.last().isEmpty())
        linie.removeLast();
    for (QByteArray &l : linie) {
        // A line ended by a bare LF clears the flag for the whole file but is still returned, with
        // nothing chopped off.
        ok = ok && l.endsWith('\r');
        l.chop(l.endsWith('\r') ? 1 : 0);
    }
    if (crlf)
        *crlf = ok;
    return linie;
}

QList<QByteArray> cdnPola(const QByteArray &linia)
{
    return linia.split(',');
}

// The 72 VAT fields of a line as slots "code,rate,net,vat".
[[maybe_unused]] QList<QByteArray> cdnSloty(const QByteArray &linia)
{
    const QList<QByteArray> p = cdnPola(linia);
    QList<QByteArray> s;
    for (qsizetype i = 60; i + 3 < p.size(); i += 4)
        s << p[i] + ',' + p[i + 1] + ',' + p[i + 2] + ',' + p[i + 3];
    return s;
}

} // namespace

// --- The line format ---------------------------------------------------------

TEST(CdnFormatTest, NameSplitsAtTheLastBlankWithinFortyOrAtForty)
{
    struct Przypadek
    {
        QString nazwa;
        int dlugosc1, dlugosc2;
    };
    const QString a33 = QString(33, QLatin1Char('a')), b16 = QString(16, QLatin1Char('b'));
    // The lengths count characters, and a blank used as the cut belongs to neither part: 33 + 1 +
    // 16 = 50 gives 33 and 16. Without a blank the cut falls after 40, so 45 gives 40 and 5. A
    // name of exactly 40 is still split at its blank, into 19 and 20, while the 12 characters of a
    // short name stay whole in spite of theirs.
    const Przypadek przypadki[] = {
        {a33 + QLatin1Char(' ') + b16, 33, 16},                                         // blank at 34
        {QString(34, QLatin1Char('a')) + QLatin1Char(' ') + QString(15, QLatin1Char('b')), 34, 15}, // at 35
        {QString(45, QLatin1Char('x')), 40, 5},                                         // no blank at all
        {QString(19, QLatin1Char('a')) + QLatin1Char(' ') + QString(20, QLatin1Char('b')), 19, 20}, // exactly 40
        {QStringLiteral("Krótka nazwa"), 12, 0},
        {QString(), 0, 0},
    };
    for (const Przypadek &p : przypadki) {
        QString c1, c2;
        TdmExportT::PodzielNazwe(p.nazwa, c1, c2);
        EXPECT_EQ(c1.size(), p.dlugosc1) << p.nazwa.toStdString();
        EXPECT_EQ(c2.size(), p.dlugosc2) << p.nazwa.toStdString();
        // Blanks are left out on both sides because the one at the cut is lost. What remains must
        // be the name's own characters in their order, at most 80 of them, since two parts of 40
        // hold no more.
        EXPECT_EQ(QString(c1 + c2).remove(QLatin1Char(' ')), QString(p.nazwa).remove(QLatin1Char(' ')).left(80));
    }
    QString c1, c2;
    TdmExportT::PodzielNazwe(QStringLiteral("Firma \"Alfa\", Sp. z o.o."), c1, c2);
    // Each quote and comma becomes one blank, so there are two blanks before Alfa and three after
    // it. At 24 characters the cleaned name needs no split.
    EXPECT_EQ(c1, QStringLiteral("Firma  Alfa   Sp. z o.o."));
}

TEST(CdnFormatTest, TextTreatmentsKeepLengthsAndCodePages)
{
    // Quotes and commas delimit the fields of a line, so inside a text each is replaced by a blank
    // and the length stays the same.
    EXPECT_EQ(OczyscCDN(QStringLiteral("a\"b,c")), QStringLiteral("a b c"));
    // Control characters are dropped, not replaced: seven characters become four. The literal is
    // written in two pieces because a hex escape takes in every hex digit that follows, and "d" is
    // one.
    EXPECT_EQ(OczyscCDN(QStringLiteral("a\tb\nc\x7F" "d")), QStringLiteral("abcd"));
    // MAZOVIA for PL: Ł 9C, ó A2, ź A6; Windows-1250 otherwise: ą B9.
    EXPECT_EQ(BajtyPL(QStringLiteral("Łóź")).toHex(), QByteArray("9ca2a6"));
    EXPECT_EQ(Bajty1250(QStringLiteral("ą")).toHex(), QByteArray("b9"));
    EXPECT_EQ(BajtyPL(QString(300, QLatin1Char('x'))).size(), 255);
    // The cut comes first and the trailing blanks go after it: five characters are "abc  ", which
    // leaves "abc".
    EXPECT_EQ(Przytnij("abc   def", 5), QByteArray("abc"));
    EXPECT_EQ(Przytnij("", 5), QByteArray());
    EXPECT_EQ(DataCDN(cdnChwila("2024-03-05 07:08")), QByteArray("\"24/03/05\""));
    // Built from its parts because cdnChwila() can't give seconds.
    EXPECT_EQ(CzasCDN(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))), QByteArray("\"07:08:09\""));
    // Two decimals, with the half rounded up (1.005 gives 1.01), a point as separator and no
    // grouping of thousands.
    const std::pair<const char *, const char *> kwoty[] = {{"-100", "-100.00"}, {"1.005", "1.01"}, {"0", "0.00"}, {"1234567.5", "1234567.50"}};
    for (const auto &[k, w] : kwoty)
        EXPECT_EQ(KwotaCDN(cdnKwota(k)), QByteArray(w)) << k;
}

TEST(CdnFormatTest, VatGroupIsAlwaysEighteenSlots)
{
    std::vector<TWierszVAT> dwadziescia;
    // The net value i + 1 numbers the rows, so a slot shows which row it came from. The first two
    // rows carry the kinds 64 and 128, which become the codes 1 and 4; the rest become 0.
    for (int i = 0; i < 20; ++i)
        dwadziescia.push_back({i == 0 ? 64 : i == 1 ? 128 : 1, Currency::fromInt(23), Currency::fromInt(i + 1), cdnKwota("0.23")});
    TLiniaCDN pelna;
    TdmExportT::GrupaVAT(pelna, dwadziescia);
    ASSERT_EQ(pelna.IlePol(), 72);
    const QList<QByteArray> p = pelna.Zlacz().split(',');
    EXPECT_EQ(p.mid(0, 8), (QList<QByteArray>{"1", "23.00", "1.00", "0.23", "4", "23.00", "2.00", "0.23"}));
    // Fields 68 to 71 are the eighteenth slot (17 * 4 = 68) and hold the row with net 18. Rows 19
    // and 20 are left out, which keeps the group at 72 fields.
    EXPECT_EQ(p.mid(68, 4), (QList<QByteArray>{"0", "23.00", "18.00", "0.23"}));

    TLiniaCDN ujemna;
    // The flag negates net and VAT but leaves the rate: the row with net 3 gives 23.00, -3.00,
    // -0.23.
    TdmExportT::GrupaVAT(ujemna, {dwadziescia[2]}, true);
    EXPECT_TRUE(ujemna.Zlacz().startsWith("0,23.00,-3.00,-0.23,0,0.00,0.00,0.00"));

    TLiniaCDN pusta;
    TdmExportT::GrupaVAT(pusta, {});
    QList<QByteArray> zera;
    for (int i = 0; i < 18; ++i)
        zera << "0,0.00,0.00,0.00";
    // No rows still give 18 zero slots, so fields placed after the group would keep their
    // positions.
    EXPECT_EQ(pusta.Zlacz(), zera.join(','));
}

TEST(CdnFormatTest, CodesOfVatKindsPaymentsAndDays)
{
    const std::pair<int, const char *> vat[] = {{64, "1"}, {128, "4"}, {1, "0"}, {0, "0"}};
    for (const auto &[s, k] : vat)
        EXPECT_EQ(TdmExportT::KodRodzajuVAT(s), QByteArray(k)) << s;
    const std::pair<int, const char *> formy[] = {{1, "1"}, {2, "3"}, {4, "4"}, {8, "2"}, {32, "5"}, {0, "5"}};
    for (const auto &[t, k] : formy)
        EXPECT_EQ(TdmExportT::KodFormyPlatnosci(t), QByteArray(k)) << t;
    EXPECT_EQ(TdmExportKasadokT::NumerDnia(QDate(2024, 3, 5)), 81517);
}

// --- The export on a station database --------------------------------------

namespace {

// Stands in for the dialog during an export: it answers Ok at once, so nothing waits for a user,
// and keeps the text for the test to compare.
class ZapisPromptCdn : public Prompt
{
public:
    StandardButton message(PromptParent, Icon, const QString &caption, const QString &text, StandardButtons) override
    {
        teksty << caption + QStringLiteral(": ") + text;
        return Ok;
    }
    QStringList teksty;
};

// The period "12/2024" appears here with an underscore, since a slash can't stand in a file name.
// The KASADOK .txt and .log aren't in the list; the tests check those by themselves.
const char *const kPlikiCdn[] = {"exPAR_12_2024.txt", "exPARK_12_2024.txt", "exFV_12_2024.txt", "exFVK_12_2024.txt",
                                 "exWZ_12_2024.txt",  "exWZK_12_2024.txt",  "exRW_12_2024.txt", "exRWK_12_2024.txt",
                                 "exWN_12_2024.txt",  "exWNK_12_2024.txt",  "exPZ_12_2024.txt", "exPZK_12_2024.txt",
                                 "RAP_12_2024_BUF.txt"};

} // namespace

class CdnEksportTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the lines below would go on with a database that may not have been set up.
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // The path has to be set before ustaw() writes, because its keys are stored relative to
        // it.
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The virtual call reaches a derived class's override, because SetUp runs after the whole
        // object has been constructed.
        if (zKatalogiem())
            ustaw("Dir", katalog.path());
        env.db = db();
        env.reg = reg.get();
        // The former prompt is kept because boxy is a member of this fixture and must not stay
        // installed after it is destroyed.
        stary = setPrompt(&boxy);
    }
    void TearDown() override
    {
        setPrompt(stary);
        // reg holds a session made from db(), so it is released before the base class tears the
        // database down.
        reg.reset();
        StationDatabaseTest::TearDown();
    }
    virtual bool zKatalogiem() const { return true; }
    void ustaw(const char *klucz, const QString &w) { ASSERT_TRUE(reg->WriteString(QStringLiteral("CDN"), QString::fromLatin1(klucz), w)); }
    QString uruchom(const char *od = "2024-03-05 06:00", const char *do_ = "2024-03-05 23:59")
    {
        QString log;
        EksportCDN(env, QStringLiteral("12/2024"), log, cdnChwila(od), cdnChwila(do_));
        return log;
    }
    QString plik(const char *nazwa) const { return katalog.filePath(QString::fromLatin1(nazwa)); }
    QList<QByteArray> linie(const char *nazwa)
    {
        bool crlf = false;
        const QList<QByteArray> l = cdnLinie(plik(nazwa), &crlf);
        EXPECT_TRUE(crlf) << nazwa;
        return l;
    }

    // A user with cash accounts, a customer of a long name, payment forms
    // (1 cash, 2 transfer, 3 card, 4 voucher), fuel 10 and an article 11.
    void slowniki()
    {
        test::addUser(db(), {.ID = 1, .LogName = QStringLiteral("anna"), .NrKasjera = QStringLiteral("07")});
        exec(QStringLiteral("update uzytkownik set kontogotowka = '100-1', kontokredyt = '100-2' where id = 1"));
        test::addContractor(db(), {.ID = 5,
                                   .Nazwa = QStringLiteral("Przedsiębiorstwo Handlowe \"Łódź\", Spółka z o.o. Oddział"),
                                   .Logo = QStringLiteral("PHŁ"),
                                   .NIP = QStringLiteral("526-000-12-34"),
                                   .Miejscowosc = QStringLiteral("Łódź"),
                                   .KodPoczt = QStringLiteral("90-001"),
                                   .UlicaNumer = QStringLiteral("Piotrkowska 1")});
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = QStringLiteral("Gotówka"), .Typ = 1});
        test::addPaymentForm(db(), {.ID = 2, .Nazwa = QStringLiteral("Przelew"), .Typ = 2});
        test::addPaymentForm(db(), {.ID = 3, .Nazwa = QStringLiteral("Karta"), .Typ = 4});
        test::addPaymentForm(db(), {.ID = 4, .Nazwa = QStringLiteral("Bon"), .Typ = 64});
        test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("ON"), .TypPozTow = 1, .NazwaSkr = QStringLiteral("ON")});
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Kawa"), .TypPozTow = 2, .NazwaSkr = QStringLiteral("Kawa")});
    }
    // A receipt: its till header, lines and a payment of the header by form.
    void paragon(qint32 numer, qint32 naglTr, const char *data, std::vector<test::SalesDocumentLine> pozycje,
                 std::vector<qint32> formy, const char *nrParagonu = "")
    {
        test::addSalesDocument(db(), {.Naglowek = {.TypDok = 12, .Data = cdnChwila(data), .UzytkownikId = 1, .NrTransakcji = numer},
                                      .Pozycje = std::move(pozycje),
                                      .NaglTr = test::SaleTransactionHeader{.NaglTrID = naglTr,
                                                                            .NrParagonu = QString::fromLatin1(nrParagonu),
                                                                            .Data = cdnChwila(data)}});
        for (qint32 f : formy)
            test::addDocumentPayment(db(), {.DokID = naglTr, .TableDok = 104, .FormaPlID = f});
    }
    // A batch of receipt position 'pdp' priced 'cena' hundredths a unit, drawn by sale line 'tr'.
    void partia(qint32 pdp, qint32 tr, int cena)
    {
        exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, cenajed, iloscsprz) values (%1, 0, 11, 1, %2, 1)")
                 .arg(pdp)
                 .arg(cena));
        const db::TRecPozMag b = test::addBatch(db(), {.PozTowId = 11, .PozDokPrzychId = pdp, .Ilosc = Currency::fromInt(1)});
        exec(QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (0, %1, %2, 1)").arg(b.ID).arg(tr));
    }

    QTemporaryDir katalog;
    std::unique_ptr<TRegAccess> reg;
    TCDNSrodowisko env;
    ZapisPromptCdn boxy;
    Prompt *stary = nullptr;
};

// A period without documents: all thirteen files empty, the KASADOK table
// of the default setting refused in its log with no .txt, the date stored.
TEST_F(CdnEksportTest, EmptyPeriodWritesEveryFileEmptyAndStoresTheDate)
{
    const QString log = uruchom();
    for (const char *n : kPlikiCdn) {
        EXPECT_TRUE(QFile::exists(plik(n))) << n;
        EXPECT_EQ(QFileInfo(plik(n)).size(), 0) << n;
    }
    EXPECT_FALSE(QFile::exists(plik("RAP_12_2024.txt")));
    QFile f(plik("RAP_12_2024.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromLatin1(f.readAll());
    // The file is read as Latin-1, so the expected text stops at "zosta", before the first letter
    // outside ASCII.
    EXPECT_TRUE(tekst.contains(QStringLiteral("DBF Wybierz plik konfiguracyjny DBF\r\nEksport 12_2024 nie zosta"))) << tekst.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("TWORZENIE VAT_R START")));
    EXPECT_TRUE(log.contains(QStringLiteral("TWORZENIE KASABUF KONIEC------------")));
    // What is stored is the end of the exported period, not the time of the run, and it is stored
    // even though the KASADOK table was refused.
    EXPECT_EQ(reg->ReadString(QStringLiteral("CDN"), QStringLiteral("DataEksportu"), QString()), QStringLiteral("2024.03.05 23:59:00"));
    // The refused table is what the warning says.
    ASSERT_EQ(boxy.teksty.size(), 1);
    EXPECT_TRUE(boxy.teksty[0].startsWith(QStringLiteral("Ostrzeżenie: Eksport CDN 12/2024:\nBłąd odczytu pliku konfiguracyjnego DBF ")));
    // This log is named after the computer's date, not the period's, so the expected name is built
    // from today.
    EXPECT_TRUE(QFile::exists(GetLogFolder() + QStringLiteral("EksportCDN") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                              QStringLiteral(".log")));
}

class CdnBezKataloguTest : public CdnEksportTest
{
protected:
    bool zKatalogiem() const override { return false; }
};

TEST_F(CdnBezKataloguTest, UnsetFolderWritesIntoTheCurrentOne)
{
    // The working folder belongs to the whole process, so it is put back before the checks and
    // later tests aren't moved by it. plik() builds its paths from katalog and finds the files
    // from either folder.
    const QString bylo = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(katalog.path()));
    uruchom();
    QDir::setCurrent(bylo);
    for (const char *n : kPlikiCdn)
        EXPECT_TRUE(QFile::exists(plik(n))) << n;
    EXPECT_TRUE(QFile::exists(plik("RAP_12_2024.log")));
}
