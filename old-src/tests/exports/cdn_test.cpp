// The CDN files: the line format's rules without a database, then the
// export of small station days read back byte for byte, and its failures.

#include "exports/accounting/ui/cdnmodule.h"
#include "exports/accounting/cdnpola.h"
#include "exports/accounting/dmexportcdn.h"
#include "exports/accounting/dmkasadok.h"
#include "exports/accounting/eksportcdn.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "dailyreport/krokipod5.h"
#include "seams/reports/autoemisja.h"
#include "support/recordedopeners.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "ksiegowafixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <array>

#include <shapefil.h>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::exports::accounting;

namespace {

// Parses a time to the minute, so seconds are zero: "2024-03-05 23:59" becomes 23:59:00, which is
// how the stored export date later reads. Text in another shape gives an invalid QDateTime with no
// error here.
QDateTime cdnChwila(const char *tekst)
{
    return QDateTime::fromString(QString::fromLatin1(tekst), QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The parsed result is dereferenced without a check, so pass well-formed decimal literals with a
// point, such as "30.00".
Currency cdnKwota(const char *tekst)
{
    return *Currency::fromDecimalString(QString::fromLatin1(tekst));
}

// A file's lines; every one must end with CR LF.
QList<QByteArray> cdnLinie(const QString &sciezka, bool *crlf = nullptr)
{
    // A file that cannot be opened returns no lines and leaves *crlf as the caller set it. A
    // caller that starts its flag at false therefore sees a missing file as a failed check, not as
    // an empty file.
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Opened without text mode, so the CR bytes survive and can be checked below.
    const QByteArray b = f.readAll();
    QList<QByteArray> linie = b.split('\n');
    // Checks the file's end: "a\r\nb" fails here because the last record is not closed. An empty
    // file counts as correct.
    bool ok = b.isEmpty() || b.endsWith("\r\n");
    // Splitting "a\r\nb\r\n" at LF gives "a\r", "b\r" and an empty piece after the last LF. That
    // piece is not a record and must go before the CR check, which it would fail. An empty file
    // ends up with no lines in the same way.
    if (!linie.isEmpty() && linie.last().isEmpty())
        linie.removeLast();
    for (QByteArray &l : linie) {
        // Catches a bare LF in the middle of the file, which the check of the file's end cannot
        // see.
        ok = ok && l.endsWith('\r');
        // Takes off one CR where there is one, so a faulty line keeps its last byte of content for
        // the failure message.
        l.chop(l.endsWith('\r') ? 1 : 0);
    }
    if (crlf)
        *crlf = ok;
    return linie;
}

// A plain split is enough because the format turns commas and quotes inside texts into blanks. The
// surrounding quotes stay in the fields, so expected texts are written as "\"PA100\"". The
// position in the list is the zero-based field number used throughout the tests.
QList<QByteArray> cdnPola(const QByteArray &linia)
{
    return linia.split(',');
}

// The 72 VAT fields of a line as slots "code,rate,net,vat".
[[maybe_unused]] QList<QByteArray> cdnSloty(const QByteArray &linia)
{
    const QList<QByteArray> p = cdnPola(linia);
    QList<QByteArray> s;
    // The slots start at field 60, and 60 + 18 * 4 = 132 is the full length of a register line.
    // The bound needs four whole fields, so a shorter line gives fewer slots and no access past
    // its end.
    for (qsizetype i = 60; i + 3 < p.size(); i += 4)
        s << p[i] + ',' + p[i + 1] + ',' + p[i + 2] + ',' + p[i + 3];
    return s;
}

} // namespace

// --- The line format ---------------------------------------------------------

TEST(CdnFormatTest, NameSplitsAtTheLastBlankWithinFortyOrAtForty)
{
    // The name to split and the expected lengths of its two parts. The blank at which a name is
    // split belongs to neither part, so 33 + 1 + 16 characters give 33 and 16.
    struct Przypadek
    {
        QString nazwa;
        int dlugosc1, dlugosc2;
    };
    const QString a33 = QString(33, QLatin1Char('a')), b16 = QString(16, QLatin1Char('b'));
    // The cases bracket the limit of forty. The name of exactly 40 characters is still split at
    // its blank, into 19 and 20, while the 12 characters of "Krótka nazwa" stay whole although
    // they contain a blank. Without a blank the cut falls at 40, so 45 characters give 40 and 5.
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
        // Blanks are removed on both sides because the one at the split is dropped. What is left
        // must be the same text in the same order, up to the eighty characters that two parts of
        // forty can hold.
        EXPECT_EQ(QString(c1 + c2).remove(QLatin1Char(' ')), QString(p.nazwa).remove(QLatin1Char(' ')).left(80));
    }
    QString c1, c2;
    // Quotes and commas each become one blank and the neighbouring blanks are not merged. The
    // closing quote, the comma and the blank before "Sp." therefore give three blanks in a row.
    TdmExportT::PodzielNazwe(QStringLiteral("Firma \"Alfa\", Sp. z o.o."), c1, c2);
    EXPECT_EQ(c1, QStringLiteral("Firma  Alfa   Sp. z o.o."));
}

TEST(CdnFormatTest, TextTreatmentsKeepLengthsAndCodePages)
{
    // Characters with a meaning in the line format are replaced one for one, so the text keeps its
    // length.
    EXPECT_EQ(OczyscCDN(QStringLiteral("a\"b,c")), QStringLiteral("a b c"));
    // Control characters, DEL among them, are removed instead of replaced, so four letters remain.
    // The literal is broken after \x7F because the following "d" would otherwise be read as part
    // of the hex escape.
    EXPECT_EQ(OczyscCDN(QStringLiteral("a\tb\nc\x7F" "d")), QStringLiteral("abcd"));
    // MAZOVIA for PL: Ł 9C, ó A2, ź A6; Windows-1250 otherwise: ą B9.
    EXPECT_EQ(BajtyPL(QStringLiteral("Łóź")).toHex(), QByteArray("9ca2a6"));
    EXPECT_EQ(Bajty1250(QStringLiteral("ą")).toHex(), QByteArray("b9"));
    // A text is cut to 255 bytes.
    EXPECT_EQ(BajtyPL(QString(300, QLatin1Char('x'))).size(), 255);
    // The cut comes first and the trim second: five bytes of "abc   def" are "abc" and two blanks,
    // and the blanks at the end then go.
    EXPECT_EQ(Przytnij("abc   def", 5), QByteArray("abc"));
    EXPECT_EQ(Przytnij("", 5), QByteArray());
    // Dates and times carry their own quotes, and the year has two digits. Amounts below are
    // written without quotes.
    EXPECT_EQ(DataCDN(cdnChwila("2024-03-05 07:08")), QByteArray("\"24/03/05\""));
    EXPECT_EQ(CzasCDN(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))), QByteArray("\"07:08:09\""));
    // The 1.005 case fixes the rounding: a half goes up to 1.01, where rounding to the even digit
    // would give 1.00. Whole numbers still get two decimals, and large ones no thousands
    // separator.
    const std::pair<const char *, const char *> kwoty[] = {{"-100", "-100.00"}, {"1.005", "1.01"}, {"0", "0.00"}, {"1234567.5", "1234567.50"}};
    for (const auto &[k, w] : kwoty)
        EXPECT_EQ(KwotaCDN(cdnKwota(k)), QByteArray(w)) << k;
}

TEST(CdnFormatTest, VatGroupIsAlwaysEighteenSlots)
{
    // Twenty rows, two more than the group can hold. The net amounts run from 1.00 to 20.00, so a
    // slot's net tells which row it came from, and the first two rows have the kinds 64 and 128 to
    // show their codes.
    std::vector<TWierszVAT> dwadziescia;
    for (int i = 0; i < 20; ++i)
        dwadziescia.push_back({i == 0 ? 64 : i == 1 ? 128 : 1, Currency::fromInt(23), Currency::fromInt(i + 1), cdnKwota("0.23")});
    TLiniaCDN pelna;
    TdmExportT::GrupaVAT(pelna, dwadziescia);
    ASSERT_EQ(pelna.IlePol(), 72);
    const QList<QByteArray> p = pelna.Zlacz().split(',');
    EXPECT_EQ(p.mid(0, 8), (QList<QByteArray>{"1", "23.00", "1.00", "0.23", "4", "23.00", "2.00", "0.23"}));
    // Fields 68 to 71 are the eighteenth slot, as 17 * 4 = 68. It holds row 18, so rows 19 and 20
    // are dropped and the line keeps its length.
    EXPECT_EQ(p.mid(68, 4), (QList<QByteArray>{"0", "23.00", "18.00", "0.23"}));

    TLiniaCDN ujemna;
    // The third argument turns the signs of net and VAT but not of the rate: the row with net 3.00
    // becomes 23.00, -3.00, -0.23. The remaining slots are filled with zeros.
    TdmExportT::GrupaVAT(ujemna, {dwadziescia[2]}, true);
    EXPECT_TRUE(ujemna.Zlacz().startsWith("0,23.00,-3.00,-0.23,0,0.00,0.00,0.00"));

    TLiniaCDN pusta;
    // No VAT rows still give the full 72 fields, so the positions in the line do not depend on the
    // document.
    TdmExportT::GrupaVAT(pusta, {});
    QList<QByteArray> zera;
    for (int i = 0; i < 18; ++i)
        zera << "0,0.00,0.00,0.00";
    EXPECT_EQ(pusta.Zlacz(), zera.join(','));
}

TEST(CdnFormatTest, CodesOfVatKindsPaymentsAndDays)
{
    // Kinds 64 and 128 have codes of their own. Both 1 and 0 give "0", the code the twenty-three
    // per cent lines carry in the tests below.
    const std::pair<int, const char *> vat[] = {{64, "1"}, {128, "4"}, {1, "0"}, {0, "0"}};
    for (const auto &[s, k] : vat)
        EXPECT_EQ(TdmExportT::KodRodzajuVAT(s), QByteArray(k)) << s;
    // The codes do not follow the order of the types: 2 gives "3" and 8 gives "2". Types outside
    // the first four, here 32 and 0, fall to "5", which is also what documents without a payment
    // row show in the day tests.
    const std::pair<int, const char *> formy[] = {{1, "1"}, {2, "3"}, {4, "4"}, {8, "2"}, {32, "5"}, {0, "5"}};
    for (const auto &[t, k] : formy)
        EXPECT_EQ(TdmExportT::KodFormyPlatnosci(t), QByteArray(k)) << t;
    // A running day count: 5 March gives 81517, and the KASADOK test expects 81518 for 6 March.
    EXPECT_EQ(TdmExportKasadokT::NumerDnia(QDate(2024, 3, 5)), 81517);
}

// --- The export on a station database --------------------------------------

namespace {

// The slash of the number "12/2024" appears as an underscore in the names. The order matters: the
// golden text is joined in it, and the record numbers run on through the register files in the
// same sequence. RAP_12_2024.txt is not listed because it depends on a category table being set.
const char *const kPlikiCdn[] = {"exPAR_12_2024.txt", "exPARK_12_2024.txt", "exFV_12_2024.txt", "exFVK_12_2024.txt",
                                 "exWZ_12_2024.txt",  "exWZK_12_2024.txt",  "exRW_12_2024.txt", "exRWK_12_2024.txt",
                                 "exWN_12_2024.txt",  "exWNK_12_2024.txt",  "exPZ_12_2024.txt", "exPZK_12_2024.txt",
                                 "RAP_12_2024_BUF.txt"};

} // namespace

// Base of the export tests. SetUp wires the station database and settings into env, a test adds
// its documents and settings, uruchom() runs the export, and linie() reads the results. Settings
// must be written before uruchom() to take part in that run.
class CdnEksportTest : public test::KsiegowaStacjaTest
{
protected:
    void SetUp() override
    {
        KsiegowaStacjaTest::SetUp();
        // An ASSERT failing in the base SetUp returns from that function and not from this one.
        // Without this check the lines below would go on to use a registry or database that was
        // not set up.
        if (HasFatalFailure())
            return;
        if (zKatalogiem())
            ustaw("Dir", katalog.path());
        // env borrows the fixture's objects: reg.get() hands over a plain pointer and the fixture
        // keeps ownership. Both are set here, after the base SetUp has made them available.
        env.db = db();
        env.reg = reg.get();
    }
    // Overridden by the test of an unset folder. It decides whether SetUp stores the "Dir"
    // setting.
    virtual bool zKatalogiem() const { return true; }
    // Writes a text into the CDN section. A failing ASSERT leaves this helper and not the calling
    // test, which goes on unless it checks HasFatalFailure().
    void ustaw(const char *klucz, const QString &w) { ASSERT_TRUE(reg->WriteString(QStringLiteral("CDN"), QString::fromLatin1(klucz), w)); }
    // Runs one export under the number 12/2024 and returns its log text. The default period is
    // most of 5 March 2024. A second call in the same test writes the same file names again.
    QString uruchom(const char *od = "2024-03-05 06:00", const char *do_ = "2024-03-05 23:59")
    {
        QString log;
        EksportCDN(env, QStringLiteral("12/2024"), log, cdnChwila(od), cdnChwila(do_));
        return log;
    }
    QString plik(const char *nazwa) const { return katalog.filePath(QString::fromLatin1(nazwa)); }
    QList<QByteArray> linie(const char *nazwa)
    {
        // Starts at false so that a file that cannot be opened fails the check below. A test may
        // therefore expect an empty list here and still prove that the file exists.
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
        // These accounts show up in the cash file: 100-1 for cash sales and 100-2 for card sales.
        exec(QStringLiteral("update uzytkownik set kontogotowka = '100-1', kontokredyt = '100-2' where id = 1"));
        // The name is chosen to exercise the text rules: it has quotes, a comma and Polish
        // letters, and it is long enough to be split over two fields.
        test::addContractor(db(), {.ID = 5,
                                   .Nazwa = QStringLiteral("Przedsiębiorstwo Handlowe \"Łódź\", Spółka z o.o. Oddział"),
                                   .Logo = QStringLiteral("PHŁ"),
                                   .NIP = QStringLiteral("526-000-12-34"),
                                   .Miejscowosc = QStringLiteral("Łódź"),
                                   .KodPoczt = QStringLiteral("90-001"),
                                   .UlicaNumer = QStringLiteral("Piotrkowska 1")});
        // The form's ID and its Typ are different numbers: form 3 is of type 4 and form 4 of type
        // 64. The export's payment code comes from the type.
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
        // The transaction number goes on the document and naglTr on the till header. Header and
        // document share one time, so a test that needs two times has to change the lines
        // afterwards.
        test::addSalesDocument(db(), {.Naglowek = {.TypDok = 12, .Data = cdnChwila(data), .UzytkownikId = 1, .NrTransakcji = numer},
                                      .Pozycje = std::move(pozycje),
                                      .NaglTr = test::SaleTransactionHeader{.NaglTrID = naglTr,
                                                                            .NrParagonu = QString::fromLatin1(nrParagonu),
                                                                            .Data = cdnChwila(data)}});
        // The payments hang on the till header, with TableDok 104 and the header's ID, not on the
        // document. An empty list adds none, which lets a test add its own payments with amounts.
        for (qint32 f : formy)
            test::addDocumentPayment(db(), {.DokID = naglTr, .TableDok = 104, .FormaPlID = f});
    }
    static test::SalesDocumentLine linia2(qint32 towar, qint32 kwota)
    {
        // One unit at the full price, in hundredths: 5000 is 50.00 gross. The rate is in
        // hundredths too, so 2300 means 23.00 %.
        return {.PozTowID = towar, .VatWartProc = 2300, .VatSymbol = 1, .CenaJed = kwota, .Kwota = kwota};
    }
    // A batch of receipt position 'pdp' priced 'cena' hundredths a unit, drawn by sale line 'tr'.
    void partia(qint32 pdp, qint32 tr, int cena)
    {
        // A bare receipt position without a header. It carries the purchase price: a cena of 4000
        // counts as a cost of 40.00.
        exec(QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, cenajed, iloscsprz) values (%1, 0, 11, 1, %2, 1)")
                 .arg(pdp)
                 .arg(cena));
        // The batch needs the position inserted above, and its generated ID is needed for the link
        // below, so the three steps keep this order.
        const db::TRecPozMag b = test::addBatch(db(), {.PozTowId = 11, .PozDokPrzychId = pdp, .Ilosc = Currency::fromInt(1)});
        exec(QStringLiteral("insert into poztrpozmag (id, pozmagid, poztrid, ilosc) values (0, %1, %2, 1)").arg(b.ID).arg(tr));
    }

    // Passed to each EksportCDN call. It holds no ownership of what it points to.
    TCDNSrodowisko env;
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
    // Without a configured category table the KASADOK step leaves a log but no result file.
    EXPECT_FALSE(QFile::exists(plik("RAP_12_2024.txt")));
    QFile f(plik("RAP_12_2024.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromLatin1(f.readAll());
    // The log is read as Latin-1, so the compared text stops just before the first Polish letter,
    // whose byte would not match.
    EXPECT_TRUE(tekst.contains(QStringLiteral("DBF Wybierz plik konfiguracyjny DBF\r\nEksport 12_2024 nie zosta"))) << tekst.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("TWORZENIE VAT_R START")));
    EXPECT_TRUE(log.contains(QStringLiteral("TWORZENIE KASABUF KONIEC------------")));
    // The stored date is the end of the exported period, not the time of the run.
    EXPECT_EQ(reg->ReadString(QStringLiteral("CDN"), QStringLiteral("DataEksportu"), QString()), QStringLiteral("2024.03.05 23:59:00"));
    // The refused table is what the warning says.
    ASSERT_EQ(boxy.teksty.size(), 1);
    // The step's failure is shown to the user in a single box, although the other files were
    // written and the date was stored.
    EXPECT_TRUE(boxy.teksty[0].startsWith(QStringLiteral("Ostrzeżenie: Eksport CDN 12/2024:\nBłąd odczytu pliku konfiguracyjnego DBF ")));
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
    // The current folder belongs to the whole process. It is put back before the checks, so a
    // failing check cannot leave later tests running in the temporary folder. plik() builds its
    // paths from katalog and does not depend on it.
    const QString bylo = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(katalog.path()));
    uruchom();
    QDir::setCurrent(bylo);
    for (const char *n : kPlikiCdn)
        EXPECT_TRUE(QFile::exists(plik(n))) << n;
    EXPECT_TRUE(QFile::exists(plik("RAP_12_2024.log")));
}

namespace {

// The sales files of a day as one text: each file's name, then its lines.
QByteArray cdnPlikiSprzedazy(const QTemporaryDir &katalog)
{
    QByteArray w;
    // A heading before the content makes a record that moves to another file show up as a
    // difference. A file that cannot be opened loses its heading too, so the comparison notices
    // it.
    for (const char *n : kPlikiCdn) {
        QFile f(katalog.filePath(QString::fromLatin1(n)));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        w += QByteArray("== ") + n + "\r\n" + f.readAll();
    }
    return w;
}

QByteArray cdnGolden(const char *nazwa)
{
    // VASK_CDN_GOLDEN must be a string literal set by the build, since it is joined with "/" at
    // compile time. A golden file that cannot be read comes back empty, which differs from the
    // headed text of the written files.
    QFile f(QStringLiteral(VASK_CDN_GOLDEN "/") + QString::fromLatin1(nazwa));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Adds one day that has a document for most of the register files. The amounts are small enough to
// check by hand, and the document IDs are written out because corrections and returns refer to
// them.
class CdnSprzedazTest : public CdnEksportTest
{
protected:
    void SetUp() override
    {
        CdnEksportTest::SetUp();
        if (HasFatalFailure())
            return;
        // The dictionaries come first because the documents of dzien() refer to their user,
        // customer, goods and payment forms.
        slowniki();
        // This name appears as the second field of the invoice record, in MAZOVIA bytes.
        ustaw("NazwaRejestruFV", QStringLiteral("Sprzedaż"));
        ustaw("KontrahDetalNazwa", QStringLiteral("Klient detaliczny"));
        ASSERT_TRUE(reg->WriteBool(QStringLiteral("CDN"), QStringLiteral("KodWinietyON"), true));
        dzien();
    }
    // A header for customer 5 with the buyer's details copied in. It is returned by value, so the
    // caller sets totals and references on its own copy before storing it.
    test::SalesHeader naglowek(qint32 id, qint16 typ, const char *nr, const char *data)
    {
        return {.ID = id, .TypDok = typ, .NrDok = QString::fromLatin1(nr), .Data = cdnChwila(data), .KontrahID = 5,
                .KontrahNazwa = QStringLiteral("Przedsiębiorstwo Handlowe \"Łódź\", Spółka z o.o. Oddział"),
                .NIP = QStringLiteral("526-000-12-34"), .Miejscowosc = QStringLiteral("Łódź"), .KodPoczt = QStringLiteral("90-001"),
                .UlicaNumer = QStringLiteral("Piotrkowska 1"), .UzytkownikId = 1};
    }
    // Like linia2, but with a free rate and VAT kind. Price and amount are the same number because
    // the quantity is one.
    test::SalesDocumentLine linia(qint32 towar, qint32 kwota, qint16 stawka = 2300, qint16 symbol = 1)
    {
        return {.PozTowID = towar, .VatWartProc = stawka, .VatSymbol = symbol, .CenaJed = kwota, .Kwota = kwota};
    }
    void dzien()
    {
        // Receipt 100: lines at two times, paid by card and in cash; 101 by card and voucher.
        paragon(100, 900, "2024-03-05 10:00", {linia(10, 7700), linia(11, 2300)}, {3, 1}, "P100");
        // Moves one line of receipt 100 five minutes later. The receipt must still come out as one
        // record, so the export may not treat a different line time as a new receipt.
        exec(QStringLiteral("update poztrsprz set data = timestamp '2024-03-05 10:05' where numer = 100 and poztowid = 11"));
        // Receipt 101 has no receipt number of its own and is paid without cash, so its record
        // shows 0.00 in field 40 where receipt 100 shows 100.00.
        paragon(101, 901, "2024-03-05 11:00", {linia(11, 1000)}, {3, 4});

        // Invoice 60 over two till transactions, one with a receipt number.
        test::addSaleTransactionHeader(db(), {.NaglTrID = 902, .NrParagonu = QStringLiteral("P200"), .Data = cdnChwila("2024-03-05 12:00")});
        test::addSaleTransactionHeader(db(), {.NaglTrID = 903, .Data = cdnChwila("2024-03-05 12:00")});
        test::SalesHeader fv = naglowek(60, 1, "1/03/2024", "2024-03-05 12:00");
        // Gross and VAT agree with the two positions: 61.50 at 23 % holds 11.50 of VAT and 10.80
        // at 8 % holds 0.80, together 72.30 and 12.30.
        fv.RazemWartosc = 7230;
        fv.RazemVAT = 1230;
        test::addSalesHeader(db(), fv);
        // In order: transaction line ID, transaction number, till header, amount, rate, VAT kind
        // and purchase price. The purchase prices 40.00 and 5.00 add up to the 45.00 expected in
        // the invoice record.
        const std::tuple<qint32, qint32, qint32, qint32, qint16, qint16, int> pozycje[] = {
            {2001, 200, 902, 6150, 2300, 1, 4000}, {2011, 201, 903, 1080, 800, 2, 500}};
        qint16 lp = 0;
        for (const auto &[tr, numer, naglTr, kwota, stawka, symbol, cena] : pozycje) {
            test::addTransactionLine(db(), {.ID = tr, .Numer = numer, .PozTowID = 11, .Data = fv.Data, .TypDok = 1,
                                            .VatWartProc = stawka, .VatSymbol = symbol, .UzytkownikID = 1});
            // PozTransakcID ties the position to the transaction line stored just before, and the
            // batch below is drawn by that same line.
            test::addSalesPosition(db(), {.PozTransakcID = tr, .NaglDokRozchID = 60, .PozTowID = 11, .VatWartProc = stawka,
                                          .VatSymbol = symbol, .CenaJed = kwota, .Lp = ++lp, .Kwota = kwota, .NaglTrID = naglTr});
            partia(tr + 1000, tr, cena);
        }
        // Fourteen days from 5 March give the due date 24/03/19 in the record.
        test::addDocumentPayment(db(), {.DokID = 60, .FormaPlID = 2, .TerminPl = 14});
        // A cancelled invoice is left out.
        test::SalesHeader anulowana = naglowek(62, 1, "9/03/2024", "2024-03-05 12:30");
        // Marks the invoice as cancelled. The test expects exactly one line in the invoice file,
        // so this one must not appear.
        anulowana.StanDokumentu = 1;
        test::addSalesDocument(db(), {.Naglowek = anulowana, .Pozycje = {linia(11, 500)},
                                      .NaglTr = test::SaleTransactionHeader{.NaglTrID = 906}});

        // Its correction: symbol 1 lowered, symbol 64 new; no payment row kept.
        test::SalesHeader fk = naglowek(61, 10, "2/03/2024", "2024-03-05 13:00");
        // The correction names the document it concerns and, through PrevID, the version it is
        // compared with. Its own totals are the state after the correction, and the export writes
        // the difference.
        fk.DotyczyTypDok = 1;
        fk.DotyczyDokID = 60;
        fk.PrevID = 60;
        // 70.20 against the invoice's 72.30 gives -2.10, and VAT of 9.20 against 12.30 gives
        // -3.10.
        fk.RazemWartosc = 7020;
        fk.RazemVAT = 920;
        test::addSalesHeader(db(), fk);
        test::addSalesPosition(db(), {.NaglDokRozchID = 61, .PozTowID = 11, .VatWartProc = 2300, .VatSymbol = 1, .Lp = 1, .Kwota = 4920});
        test::addSalesPosition(db(), {.NaglDokRozchID = 61, .PozTowID = 11, .VatWartProc = 0, .VatSymbol = 64, .Lp = 2, .Kwota = 2100});

        // The return of receipt 100, in cash.
        test::SalesHeader zwrot = {.ID = 70, .TypDok = 17, .NrDok = QStringLiteral("1/2024"), .Data = cdnChwila("2024-03-05 14:00"),
                                   .UzytkownikId = 1, .DotyczyDokID = 100, .DataSprzedazy = cdnChwila("2024-03-05 10:00")};
        // The return has a header and a payment but no positions. Its amounts are those of receipt
        // 100, found through DotyczyDokID, which holds the receipt's transaction number and not
        // its till header 900.
        test::addSalesHeader(db(), zwrot);
        test::addDocumentPayment(db(), {.DokID = 70, .FormaPlID = 1});

        // A delivery note and its correction to half.
        test::SalesHeader wz = naglowek(80, 3, "5/03", "2024-03-05 15:00");
        wz.NrTransakcji = 300;
        test::addSalesDocument(db(), {.Naglowek = wz, .Pozycje = {linia(11, 1230)}, .NaglTr = test::SaleTransactionHeader{.NaglTrID = 904}});
        test::SalesHeader wzk = naglowek(81, 29, "6/03", "2024-03-05 15:30");
        wzk.DotyczyTypDok = 3;
        wzk.DotyczyDokID = 80;
        wzk.PrevID = 80;
        // Half of the note's 12.30, so the correction record shows the difference of -6.15.
        wzk.RazemWartosc = 615;
        wzk.RazemVAT = 115;
        test::addSalesHeader(db(), wzk);
        test::addSalesPosition(db(), {.NaglDokRozchID = 81, .PozTowID = 11, .VatWartProc = 2300, .VatSymbol = 1, .Lp = 1, .Kwota = 615});

        // An internal issue of two lines at 23 %, bought for 100.00 and 50.00.
        test::SalesHeader rw = naglowek(90, 4, "2/03", "2024-03-05 16:00");
        rw.NrTransakcji = 400;
        // The sale amounts are zero on purpose, so the values in the record can come from nothing
        // but the purchase prices. The returned transaction IDs are needed to draw the batches
        // below.
        const test::StoredSalesDocument r = test::addSalesDocument(db(), {.Naglowek = rw, .Pozycje = {linia(11, 0), linia(11, 0)}});
        partia(5001, r.Transakcje[0].ID, 10000);
        partia(5002, r.Transakcje[1].ID, 5000);

        // A debit note paid in cash.
        test::SalesHeader wn = naglowek(95, 38, "3/03", "2024-03-05 17:00");
        wn.NrTransakcji = 500;
        test::addSalesDocument(db(), {.Naglowek = wn, .Pozycje = {linia(11, 2000)},
                                      .Platnosci = {{.FormaPlID = 1}}, .NaglTr = test::SaleTransactionHeader{.NaglTrID = 905}});
    }
};

// Every record of the day, numbered on across the files, against the golden
// file; the fields the rules decide checked one by one.
TEST_F(CdnSprzedazTest, DayMatchesItsGoldenFile)
{
    uruchom();
    const QList<QByteArray> par = linie("exPAR_12_2024.txt");
    // An ASSERT, because the next lines index both records.
    ASSERT_EQ(par.size(), 2);
    const QList<QByteArray> p1 = cdnPola(par[0]), p2 = cdnPola(par[1]);
    ASSERT_EQ(p1.size(), 132);
    // Receipt 100 once, at its first time, as a cash receipt of its whole gross.
    EXPECT_EQ((QList<QByteArray>{p1[0], p1[2], p1[5], p1[11], p1[23], p1[36], p1[37], p1[39], p1[40], p1[58], p1[59]}),
              (QList<QByteArray>{"1", "\"24/03/05\"", "\"PA100\"", "1", "\"T 330 G\"", "0", "1", "100.00", "100.00", "100.00", "18.70"}));
    // The retail customer's name comes from the settings and is written in capitals.
    EXPECT_EQ(p1[13], QByteArray("\"KLIENT DETALICZNY\""));
    EXPECT_EQ(p1[19], QByteArray("\"   \""));
    // Receipt 101, by card and voucher, kept with its first form.
    EXPECT_EQ((QList<QByteArray>{p2[0], p2[5], p2[23], p2[36], p2[37], p2[40]}),
              (QList<QByteArray>{"2", "\"PA101\"", "\"T 330\"", "1", "4", "0.00"}));

    // value(0) gives an empty line when the file has none. Splitting that gives one field, so the
    // length check stops the test before a field is indexed.
    const QList<QByteArray> zwrot = cdnPola(linie("exPARK_12_2024.txt").value(0));
    ASSERT_EQ(zwrot.size(), 132);
    EXPECT_EQ((QList<QByteArray>{zwrot[0], zwrot[5], zwrot[6], zwrot[39], zwrot[40], zwrot[58], zwrot[59]}),
              (QList<QByteArray>{"3", "\"ZP1/2024\"", "\"PA100\"", "-100.00", "-100.00", "-100.00", "-18.70"}));
    // 100.00 gross at 23 % is 81.30 net and 18.70 VAT. A return keeps the rate positive and turns
    // the signs of the amounts.
    EXPECT_EQ(cdnSloty(linie("exPARK_12_2024.txt").value(0)).value(0), QByteArray("0,23.00,-81.30,-18.70"));

    // The invoice of two transactions: one record, purchase values summed, flag set.
    const QList<QByteArray> fvL = linie("exFV_12_2024.txt");
    // Two till transactions must not give two records: they are grouped by the invoice.
    ASSERT_EQ(fvL.size(), 1);
    const QList<QByteArray> fv = cdnPola(fvL[0]);
    EXPECT_EQ((QList<QByteArray>{fv[0], fv[5], fv[11], fv[38], fv[39], fv[43], fv[59]}),
              (QList<QByteArray>{"4", "\"FV1/03/2024\"", "1", "\"24/03/19\"", "72.30", "45.00", "12.30"}));
    EXPECT_EQ(fv[1], QByteArray("\"Sprzeda\xa7\""));
    // The cleaned name has "Spółka" ending exactly at character 40, yet the split takes the blank
    // at 34 and moves the word to the second field. The blanks left by the quote and the comma
    // after "Łódź" are trimmed. The literals are broken where the next letter would extend a hex
    // escape.
    EXPECT_EQ(fv[13], QByteArray("\"Przedsi\x91" "biorstwo Handlowe  \x9c\xa2" "d\xa6\""));
    EXPECT_EQ(fv[14], QByteArray("\"Sp\xa2\x92ka z o.o. Oddzia\x92\""));
    // The customer's short name is in Windows-1250, where Ł is A3. In the full name above the same
    // letter is the MAZOVIA byte 9C.
    EXPECT_EQ(fv[12], QByteArray("\"PH\xa3\""));
    EXPECT_EQ(cdnSloty(fvL[0]).mid(0, 3),
              (QList<QByteArray>{"0,23.00,50.00,11.50", "0,8.00,10.00,0.80", "0,0.00,0.00,0.00"}));

    const QList<QByteArray> fkL = linie("exFVK_12_2024.txt");
    ASSERT_EQ(fkL.size(), 1);
    const QList<QByteArray> fk = cdnPola(fkL[0]);
    EXPECT_EQ((QList<QByteArray>{fk[0], fk[5], fk[6], fk[8], fk[37], fk[39], fk[43], fk[58], fk[59]}),
              (QList<QByteArray>{"5", "\"FK2/03/2024\"", "\"FV1/03/2024\"", "1", "5", "-2.10", "0.00", "-2.10", "-3.10"}));
    // The first slot is the difference at 23 %: 49.20 gross is 40.00 net and 9.20 VAT, less the
    // invoice's 50.00 and 11.50.
    EXPECT_EQ(cdnSloty(fkL[0]).mid(0, 2), (QList<QByteArray>{"0,23.00,-10.00,-2.30", "1,0.00,0.00,0.00"}));

    const QList<QByteArray> wz = cdnPola(linie("exWZ_12_2024.txt").value(0));
    const QList<QByteArray> wzk = cdnPola(linie("exWZK_12_2024.txt").value(0));
    ASSERT_EQ(wz.size(), 132);
    ASSERT_EQ(wzk.size(), 132);
    // The delivery note has no payment row, so its payment code is the fallback "5".
    EXPECT_EQ((QList<QByteArray>{wz[0], wz[5], wz[23], wz[36], wz[37]}), (QList<QByteArray>{"6", "\"WZ5/03\"", "\"WZ\"", "1", "5"}));
    EXPECT_EQ((QList<QByteArray>{wzk[0], wzk[5], wzk[6], wzk[39]}), (QList<QByteArray>{"7", "\"WK6/03\"", "\"WZ5/03\"", "-6.15"}));

    const QList<QByteArray> rw = cdnPola(linie("exRW_12_2024.txt").value(0));
    ASSERT_EQ(rw.size(), 132);
    // The two costs of 100.00 and 50.00 give 150.00 net, and 23 % on top gives 184.50. Both lines
    // have the same rate and share one slot.
    EXPECT_EQ((QList<QByteArray>{rw[0], rw[5], rw[7], rw[39], rw[43]}), (QList<QByteArray>{"8", "\"RW2/03\"", "3", "184.50", "150.00"}));
    EXPECT_EQ(cdnSloty(linie("exRW_12_2024.txt").value(0)).mid(0, 2), (QList<QByteArray>{"0,23.00,150.00,34.50", "0,0.00,0.00,0.00"}));
    // There is no correction of an internal issue in this day, but linie() still checks that the
    // file exists.
    EXPECT_TRUE(linie("exRWK_12_2024.txt").isEmpty());

    const QList<QByteArray> wn = cdnPola(linie("exWN_12_2024.txt").value(0));
    ASSERT_EQ(wn.size(), 132);
    EXPECT_EQ((QList<QByteArray>{wn[0], wn[5], wn[11], wn[23], wn[40]}), (QList<QByteArray>{"9", "\"WN3/03\"", "0", "\"WN\"", "20.00"}));

    // Covers the fields not checked above, and the cash file too, so a change in format or in
    // record order shows up here.
    EXPECT_EQ(cdnPlikiSprzedazy(katalog), cdnGolden("cdn_sprzedaz.txt"));

    // A reader of CSV sees 132 fields in every register line.
    QProcess python;
    // A real CSV reader honours the quotes, unlike the comma split above, so both views of the
    // line must agree on its length. The set of lengths printed over the ex*.txt files has to be
    // 132 alone. The replacement of undecodable bytes keeps the MAZOVIA texts from stopping the
    // reader.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,glob,sys\n"
                                 "print(sorted({len(r) for f in glob.glob(sys.argv[1] + '/ex*.txt')"
                                 " for r in csv.reader(open(f, encoding='cp1250', errors='replace', newline=''))}))"),
                  katalog.path()});
    // Also fails when the interpreter could not be started.
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), QByteArray("[132]"));
}

// Two receipts of goods (one of fuel first, price-corrected twice; one
// without positions), a raw-material receipt and the corrections.
TEST_F(CdnEksportTest, PurchaseRegisterNumbersOnAndTakesTheLatestCorrection)
{
    slowniki();
    // With this switch on, field 23 carries the two codes set below: "PAL" for the receipt that
    // has fuel as its first position, "TOW" for the other one.
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("CDN"), QStringLiteral("KodOpisPZPaliwaTowaryON"), true));
    ustaw("KodPZPaliwa", QStringLiteral("PAL"));
    ustaw("KodPZTowary", QStringLiteral("TOW"));
    // Receipt 22 lies before the period and must not appear. In the correction rows zakupnetto is
    // the net before that correction, while the position itself holds today's 4000.
    exec(QStringLiteral(
        "insert into nagldokprzych (id, nrdok, data, kontrahid, odbiorcadok, uzytkownikid, typdok, formaplid, terminpl, datawystdokzak) values"
        " (20, 'PZ 1', timestamp '2024-03-05 09:00', 5, 'FZ/123/2024', 1, 5, 2, 7, timestamp '2024-03-04 00:00'),"
        " (21, 'PZ 2', timestamp '2024-03-05 09:30', 5, 'FZ/124/2024', 1, 5, 0, 0, timestamp '2024-03-05 00:00'),"
        " (22, 'PZ 0', timestamp '2024-03-01 09:30', 5, 'FZ/100/2024', 1, 5, 0, 0, timestamp '2024-03-01 00:00');"
        "insert into pozdokprzych (id, nagldokprzychid, poztowid, lp, iloscsprz, cenasprzed, zakupnetto, vatprocent, vatsymbol) values"
        " (201, 20, 10, 1, 100000, 600, 4000, 2300, 1), (202, 20, 11, 2, 10, 1000, 50, 2300, 1);"
        "insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data, uzytkownikid, datawystdokzak) values"
        " (41, 20, '1/K', timestamp '2024-03-05 10:00', 1, timestamp '2024-03-05 00:00'),"
        " (42, 20, '2/K', timestamp '2024-03-05 11:00', 1, timestamp '2024-03-05 00:00');"
        "insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, zakupnetto) values (411, 41, 201, 4100), (421, 42, 201, 4200);"
        "insert into fakzaknagl (fakzaknaglid, nrdok, kontrahentid, datawyst, datawplywu) values"
        " (7, 'FZ/123/2024', 5, timestamp '2024-03-04', timestamp '2024-03-05');"
        "insert into fakzakpz (pzid, fakzaknaglid, typpzid) values (20, 7, 1);"
        "insert into fakzakvat (fakzakvatid, fakzaknaglid, vatprocent, vatsymbol, netto, vat, brutto) values"
        " (1, 7, 23, 1, 4065.04, 934.96, 5000.00), (2, 7, 23, 1, 81.30, 18.70, 100.00);"
        "insert into nagldokprzychs (nagldokprzychsid, nrdok, datawyst, kontrahentid, typdok, formaplid, terminpl, nrfv, datawystdokzak)"
        " values (30, 'S 1', timestamp '2024-03-05 12:00', 5, 44, 1, 3, 'S/1', timestamp '2024-03-05');"
        "insert into pozdokprzychs (pozdokprzychsid, nagldokprzychsid, poztowid, wartzak, vatprocent, vatsymbol) values (301, 30, 11, 100, 8, 2);"));
    uruchom();
    const QList<QByteArray> pz = linie("exPZ_12_2024.txt");
    // Receipts 20 and 21, then the raw-material receipt 30, numbered on within the same file.
    ASSERT_EQ(pz.size(), 3);
    const QList<QByteArray> a = cdnPola(pz[0]), b = cdnPola(pz[1]), s = cdnPola(pz[2]);
    ASSERT_EQ(a.size(), 132);
    ASSERT_EQ(b.size(), 132);
    ASSERT_EQ(s.size(), 132);
    // The later correction's net, the invoice's first VAT line as the gross, the sale value.
    EXPECT_EQ((QList<QByteArray>{a[0], a[1], a[2], a[5], a[7], a[8], a[9], a[10], a[11], a[23], a[37], a[38], a[39], a[43], a[45], a[47]}),
              (QList<QByteArray>{"1", "\"PZ\"", "\"24/03/04\"", "\"FZ/123/2024\"", "1", "0", "1", "1", "0", "\"PAL\"", "3",
                                 "\"24/03/12\"", "5000.00", "4250.00", "6100.00", "\"07\""}));
    // The net is 4200 from the later correction plus 50 of the second position, and 23 % of 4250
    // is 977.50. The sale value of 6100.00 above is 6000.00 of fuel plus 100.00: the fuel quantity
    // 100000 counts in hundredths, the article's 10 in whole pieces.
    EXPECT_EQ(cdnSloty(pz[0]).value(0), QByteArray("0,23.00,4250.00,977.50"));
    // No positions, no invoice: zero totals, the goods code, the default form.
    EXPECT_EQ((QList<QByteArray>{b[0], b[23], b[37], b[39], b[43]}), (QList<QByteArray>{"2", "\"TOW\"", "5", "0.00", "0.00"}));
    EXPECT_EQ(cdnSloty(pz[1]).value(0), QByteArray("0,0.00,0.00,0.00"));
    // 100 net at 8 % gives 108.00, and three days after 5 March is the due date 24/03/08.
    EXPECT_EQ((QList<QByteArray>{s[0], s[5], s[37], s[38], s[39], s[43], s[47]}),
              (QList<QByteArray>{"3", "\"S/1\"", "1", "\"24/03/08\"", "108.00", "100.00", "\"00\""}));
    EXPECT_EQ(cdnSloty(pz[2]).value(0), QByteArray("0,8.00,100.00,8.00"));

    const QList<QByteArray> pzk = linie("exPZK_12_2024.txt");
    ASSERT_EQ(pzk.size(), 2);
    const QList<QByteArray> k1 = cdnPola(pzk[0]), k2 = cdnPola(pzk[1]);
    // The first correction up to the second's "before", the second down to today's.
    EXPECT_EQ((QList<QByteArray>{k1[0], k1[5], k1[6], k1[8], k1[23], k1[37], k1[38], k1[39], k1[43]}),
              (QList<QByteArray>{"4", "\"PZK1/K\"", "\"FZ/123/2024\"", "1", "\"PAL\"", "5", "\"24/03/05\"", "123.00", "100.00"}));
    // The first correction goes from 4100 to the second one's 4200, which is +100.00. The second
    // goes from 4200 to today's 4000, which is -200.00, or -246.00 with 23 % VAT. The numbers 4
    // and 5 continue after the three records of exPZ.
    EXPECT_EQ((QList<QByteArray>{k2[0], k2[39], k2[43]}), (QList<QByteArray>{"5", "-246.00", "-200.00"}));
    EXPECT_EQ(cdnSloty(pzk[1]).value(0), QByteArray("0,23.00,-200.00,-46.00"));
}

// Cash and card sales summed per user and day, and the cash documents'
// positions by their references; nothing of 0 or less takes a number.
TEST_F(CdnEksportTest, CashFileNumbersPositiveAmountsByTheirReferences)
{
    slowniki();
    // This user has no cash accounts, so the account field of her sales line must come out empty.
    test::addUser(db(), {.ID = 2, .LogName = QStringLiteral("ewa"), .NrKasjera = QStringLiteral("08")});
    ASSERT_TRUE(reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Łąka")));
    paragon(100, 900, "2024-03-05 10:00", {linia2(11, 5000)}, {});
    // The amounts are given here because the file sums payments, not lines. Together they make up
    // the receipt's 50.00.
    test::addDocumentPayment(db(), {.DokID = 900, .TableDok = 104, .FormaPlID = 1, .Kwota = cdnKwota("30.00")});
    test::addDocumentPayment(db(), {.DokID = 900, .TableDok = 104, .FormaPlID = 3, .Kwota = cdnKwota("20.00")});
    test::addSalesDocument(db(), {.Naglowek = {.ID = 60, .TypDok = 1, .NrDok = QStringLiteral("12/03/2024"), .Data = cdnChwila("2024-03-05 12:00"),
                                               .KontrahID = 5, .UzytkownikId = 2},
                                  .Pozycje = {linia2(11, 700)},
                                  .Platnosci = {{.FormaPlID = 1, .Kwota = cdnKwota("7.00")}},
                                  .NaglTr = test::SaleTransactionHeader{.NaglTrID = 902}});
    test::addCashHeader(db(), {.ID = 11, .NrDok = QStringLiteral("KP 1/03"), .TypDok = 9, .Data = cdnChwila("2024-03-05 13:14"),
                               .KontrahID = 5, .KontrahNazwa = QStringLiteral("Firma, \"Ala\""), .UzytkownikId = 1, .KwotaRazem = 12300});
    // The reference to invoice 60 makes the record carry the invoice's number, split into 12 and
    // "/03/2024".
    test::addCashPosition(db(), {.NaglDokID = 11, .Nazwa = QStringLiteral("Zapłata za fakturę"), .Kwota = 12300, .DotyczyDokID = 60});
    // The zero position and the negative one below must leave no record and no gap in the
    // numbering.
    test::addCashPosition(db(), {.NaglDokID = 11, .Nazwa = QStringLiteral("Nic"), .Kwota = 0});
    test::addCashPosition(db(), {.NaglDokID = 11, .Nazwa = QStringLiteral("Korekta"), .Kwota = -500});
    // StanDok 8 makes this payout appear with the text "Inkaso gotówki" instead of the text of its
    // position.
    test::addCashHeader(db(), {.ID = 12, .NrDok = QStringLiteral("KW 2/03"), .TypDok = 8, .Data = cdnChwila("2024-03-05 18:00"),
                               .UzytkownikId = 1, .StanDok = 8, .KwotaRazem = 50000});
    test::addCashPosition(db(), {.NaglDokID = 12, .Nazwa = QStringLiteral("Wypłata"), .Kwota = 50000});
    uruchom();
    const QList<QByteArray> l = linie("RAP_12_2024_BUF.txt");
    ASSERT_EQ(l.size(), 5);
    // The documents by their time; the day's sums at its end, by user and account.
    EXPECT_EQ(l[0], QByteArray("1,\"24/03/05\",\"13:14:00\",1,\"PH\xa3\",\"FV\",12,\"/03/2024\",\"Zap\x92\x61ta za faktur\x91\",\"Firma   Ala \",\"\",123.00,0,0,0,"));
    // Without a referenced document the record is numbered by the day of the year: 31 + 29 + 5 =
    // 65. The payout has kind 2, where receipts and sales have 1.
    EXPECT_EQ(l[1], QByteArray("2,\"24/03/05\",\"18:00:00\",2,\"100-1\",\"RK\",65,\"/2024\",\"Inkaso got\xa2wki\",\"\",\"\",500.00,0,0,0,"));
    EXPECT_EQ(l[2], QByteArray("3,\"24/03/05\",\"23:59:59\",1,\"100-1\",\"RK\",65,\"/2024\",\"Sprzeda\xa7 na got\xa2wk\x91\",\"STACJA \x9c\x8fKA\",\"\",30.00,0,0,0,")) << l[2].toPercentEncoding(" ,\"/:-").toStdString();
    EXPECT_EQ(l[3], QByteArray("4,\"24/03/05\",\"23:59:59\",1,\"100-2\",\"RK\",65,\"/2024\",\"Sprzeda\xa7 na karty\",\"STACJA \x9c\x8fKA\",\"\",20.00,0,0,0,")) << l[3].toPercentEncoding(" ,\"/:-").toStdString();
    // Cash taken on an invoice counts with the user's cash sales, just as receipts do.
    EXPECT_EQ(l[4], QByteArray("5,\"24/03/05\",\"23:59:59\",1,\"\",\"RK\",65,\"/2024\",\"Sprzeda\xa7 na got\xa2wk\x91\",\"STACJA \x9c\x8fKA\",\"\",7.00,0,0,0,")) << l[4].toPercentEncoding(" ,\"/:-").toStdString();

    // By the cash documents' own numbers.
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("CDN"), QStringLiteral("NrKPZamiastNrFV"), true));
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("CDN"), QStringLiteral("NrKWInkaso"), true));
    // Writes over the files of the first run. Still five records means that nothing was appended.
    uruchom();
    const QList<QByteArray> m = linie("RAP_12_2024_BUF.txt");
    ASSERT_EQ(m.size(), 5);
    EXPECT_TRUE(m[0].startsWith("1,\"24/03/05\",\"13:14:00\",1,\"PH\xa3\",\"KP\",KP 1,\"/03\",")) << m[0].toStdString();
    // With NrKWInkaso on, the payout uses its own number, cut at the slash, and the text of its
    // position. The letter after \x92 is written as \x61 because a plain "a" would extend the
    // escape.
    EXPECT_TRUE(m[1].startsWith("2,\"24/03/05\",\"18:00:00\",2,\"100-1\",\"KW\",KW 2,\"/03\",\"Wyp\x92\x61ta\",")) << m[1].toStdString();
}

namespace {

// A category table as the owner keeps it: texts in MAZOVIA.
bool cdnTabelaKategorii(const QString &sciezka, const std::vector<std::array<QByteArray, 5>> &wiersze)
{
    // shapelib takes a byte path, hence encodeName. A null handle means the file could not be
    // created.
    DBFHandle h = DBFCreate(QFile::encodeName(sciezka).constData());
    if (!h)
        return false;
    // The column order must match the order of the five texts in a row, which are written by
    // index.
    const std::pair<const char *, int> pola[] = {{"POLE", 20}, {"KOD", 10}, {"NAZWA", 30}, {"OPIS", 30}, {"KPKW", 2}};
    for (const auto &[n, w] : pola)
        DBFAddField(h, n, FTString, w, 0);
    bool ok = true;
    for (int r = 0; r < int(wiersze.size()); ++r)
        for (int i = 0; i < 5; ++i)
            ok = DBFWriteStringAttribute(h, r, i, wiersze[size_t(r)][size_t(i)].constData()) && ok;
    // Closing writes the table out, which has to happen before the export reads it.
    DBFClose(h);
    return ok;
}

} // namespace

// Sales by category, a card operator, a cash receipt and the fiscal VAT
// through a MAZOVIA category table: found, found with "_PLN", missing, zero.
TEST_F(CdnEksportTest, KasadokMapsCategoriesThroughTheTable)
{
    slowniki();
    // The group's number "MYJ-1" is looked up as "MYJ1", without the hyphen. It is missing from
    // the table on purpose.
    exec(QStringLiteral("update formplat set operator = 'VISA' where id = 3;"
                        "insert into grupypoztow (id, nazwa, nr) values (7, 'Myjnia', 'MYJ-1');"));
    // The short name loses its blank and is looked up as "PB95". Its line has an amount of zero.
    test::addGoods(db(), {.ID = 12, .Nazwa = QStringLiteral("PB95"), .TypPozTow = 1, .NazwaSkr = QStringLiteral("PB 95")});
    test::addGoods(db(), {.ID = 13, .Nazwa = QStringLiteral("Mycie"), .TypPozTow = 8, .GrupaId = 7});
    paragon(100, 900, "2024-03-05 10:00", {linia2(10, 12345), linia2(11, 1000), linia2(12, 0), linia2(13, 500)}, {}, "P100");
    // The two payments add up to the receipt's 138.45, and their VAT of 20.00 and 4.95 to the
    // 24.95 of the last record.
    test::addDocumentPayment(db(), {.DokID = 900, .TableDok = 104, .FormaPlID = 1, .Kwota = cdnKwota("105.00"), .KwotaVAT = cdnKwota("20.00")});
    test::addDocumentPayment(db(), {.DokID = 900, .TableDok = 104, .FormaPlID = 3, .Kwota = cdnKwota("33.45"), .KwotaVAT = cdnKwota("4.95")});
    test::addCashHeader(db(), {.ID = 11, .NrDok = QStringLiteral("KP 1/03"), .TypDok = 9, .Data = cdnChwila("2024-03-05 13:00"),
                               .KontrahID = 5, .UzytkownikId = 1, .KwotaRazem = 5000});
    // This payout must give no record: none of the six expected lines shows 70.00.
    test::addCashHeader(db(), {.ID = 12, .NrDok = QStringLiteral("KW 1/03"), .TypDok = 8, .Data = cdnChwila("2024-03-05 14:00"),
                               .UzytkownikId = 1, .KwotaRazem = 7000});
    const QString tabela = katalog.filePath(QStringLiteral("kategorie.dbf"));
    // "ON" is found through "ON_PLN". The last column steers the record: "4" gives kind 4 and a KW
    // number, while "1", "3" and the empty one give kind 3 and KP here.
    ASSERT_TRUE(cdnTabelaKategorii(tabela, {{"ON_PLN", "201-1", "Paliwo \x9c\x8f" "ka", "Sprzeda\xa7 ON", "1"},
                                            {"SKLEP", "202", "Sklep", "Towary", ""},
                                            {"VISA", "145", "Karty", "Karta VISA", "4"},
                                            {"VAT_FISK", "222", "VAT", "VAT fiskalny", "3"}}));
    ustaw("KonfigDBF", tabela);
    // The records show "ABC": the code is put in capitals and cut to three characters.
    ustaw("KodStacji", QStringLiteral("abcd "));
    ASSERT_TRUE(reg->WriteBool(QStringLiteral("CDN"), QStringLiteral("KwotyNetto"), false));
    uruchom();

    const QList<QByteArray> l = linie("RAP_12_2024.txt");
    // In the number, "/3/2024D5ABC" is month, year, "D" with the day, and the station. The
    // category missing from the table still gets its record, with kind 0, a KW number and empty
    // texts, so its money is not lost.
    const QList<QByteArray> oczekiwane = {
        "1,81517,123.45,0.00,\"\",\"\",\"\",0,0,0,3,\"KPABC/\",1,\"/3/2024D5ABC\",\"\",\"201-1\",\"Paliwo \x9c\x8fka\",\"Sprzeda\xa7 ON\"",
        "1,81517,5.00,0.00,\"\",\"\",\"\",0,0,0,0,\"KWABC/\",2,\"/3/2024D5ABC\",\"\",\"\",\"\",\"\"",
        "1,81517,10.00,0.00,\"\",\"\",\"\",0,0,0,3,\"KPABC/\",3,\"/3/2024D5ABC\",\"\",\"202\",\"Sklep\",\"Towary\"",
        "1,81517,33.45,0.00,\"\",\"\",\"\",0,0,0,4,\"KWABC/\",4,\"/3/2024D5ABC\",\"\",\"145\",\"Karty\",\"Karta VISA\"",
        "1,81517,50.00,0.00,\"\",\"\",\"\",0,0,0,3,\"KPABC/\",5,\"/3/2024D5ABC\",\"\",\"PH\xa3\",\"\",\"KP KP 1/03\"",
        "1,81517,24.95,0.00,\"\",\"\",\"\",0,0,0,3,\"KPABC/\",6,\"/3/2024D5ABC\",\"\",\"222\",\"VAT\",\"VAT fiskalny\"",
    };
    ASSERT_EQ(l.size(), oczekiwane.size());
    for (qsizetype i = 0; i < l.size(); ++i)
        EXPECT_EQ(l[i], oczekiwane[i]) << i << " " << l[i].toPercentEncoding(" ,\"/").toStdString();

    QFile f(plik("RAP_12_2024.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> log = f.readAll().split('\n');
    // Compares a whole log line. Splitting at LF leaves the CR in place, so it is added to the
    // text looked for.
    auto jest = [&](const QByteArray &linia) { return log.contains(linia + '\r'); };
    // An amount of zero is logged but takes no record and no number.
    EXPECT_TRUE(jest("PB95 Kwota 0.00"));
    EXPECT_TRUE(jest("!!!!  Brak \"MYJ1\" w pliku dbf !"));
    EXPECT_TRUE(jest("138.45  brutto"));
    EXPECT_TRUE(jest("VAT_FISK: 24.95"));
    EXPECT_TRUE(jest("VAT: 0.00"));
    // A missing category is reported in the log alone and does not interrupt the user with a box.
    EXPECT_TRUE(boxy.teksty.isEmpty()) << boxy.teksty.join(QLatin1Char('|')).toStdString();

    // Dated by the period's end; the number still by its start.
    ASSERT_TRUE(reg->WriteInteger(QStringLiteral("CDN"), QStringLiteral("EksportDataKoncowa"), 1));
    // The period now ends on 6 March, so the day field becomes 81518 while the number keeps "D5"
    // from the period's start.
    uruchom("2024-03-05 06:00", "2024-03-06 05:59");
    EXPECT_TRUE(linie("RAP_12_2024.txt").value(0).startsWith("1,81518,123.45,0.00,\"\",\"\",\"\",0,0,0,3,\"KPABC/\",1,\"/3/2024D5ABC\""));
}

// A step that fails leaves the files before it, writes none after it and
// keeps the last export's date; a file that cannot be saved stops no other.
TEST_F(CdnEksportTest, FailuresAreLoggedAndShownAndStopOnlyWhatFollows)
{
    ustaw("DataEksportu", QStringLiteral("2024.03.04 23:59:00"));
    // A folder with the invoice file's name makes saving that one file fail, while the rest of the
    // export folder stays writable.
    ASSERT_TRUE(QDir(katalog.path()).mkdir(QStringLiteral("exFV_12_2024.txt")));
    // Makes the purchase step's query fail, to show an error that ends the export instead of one
    // that is passed over.
    exec(QStringLiteral("alter table nagldokprzych rename to nagldokprzych_x"));
    const QString log = uruchom();
    EXPECT_TRUE(QFile::exists(plik("exPAR_12_2024.txt")));
    // Written after the invoice file that could not be saved, so a failed save does not end the
    // run.
    EXPECT_TRUE(QFile::exists(plik("exFVK_12_2024.txt")));
    EXPECT_FALSE(QFile::exists(plik("exPZ_12_2024.txt")));
    EXPECT_FALSE(QFile::exists(plik("RAP_12_2024_BUF.txt")));
    EXPECT_FALSE(QFile::exists(plik("RAP_12_2024.log")));
    // The date moves on only after a complete run, so a failed period is not recorded as exported.
    EXPECT_EQ(reg->ReadString(QStringLiteral("CDN"), QStringLiteral("DataEksportu"), QString()), QStringLiteral("2024.03.04 23:59:00"));
    const QString bladZapisu = QStringLiteral("Bład zapisu pliku ") + katalog.path() + QStringLiteral("/exFV_12_2024.txt");
    EXPECT_TRUE(log.contains(bladZapisu)) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("TWORZENIE VAT_P KONIEC-----------")));
    // The exception's message is the log's last part.
    EXPECT_TRUE(log.split(QStringLiteral("\r\n")).last().contains(QStringLiteral("nagldokprzych\" does not exist"))) << log.toStdString();
    // Both problems are gathered into one box at the end.
    ASSERT_EQ(boxy.teksty.size(), 1);
    EXPECT_TRUE(boxy.teksty[0].contains(bladZapisu));
    EXPECT_TRUE(boxy.teksty[0].contains(QStringLiteral("nagldokprzych\" does not exist")));
}

// The module fills the daily report's CDN and wholesale steps and the automatic emission,
// and clears them when done.
TEST_F(CdnEksportTest, ModuleFillsTheDailyReportsStep)
{
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    const ModuleRegistration m = CdnModule();
    m.install(s);
    // The hooks are reached through free functions, not through the session, so they would outlast
    // this test. done() has to empty them before s and openers go out of scope.
    EXPECT_TRUE(bool(dailyreport::EksportyPoD5().EksportCDN));
    EXPECT_TRUE(bool(reports::AutoEmisjaKon1()));
    EXPECT_TRUE(bool(dailyreport::EksportyPoD5().FormExp));
    m.done();
    EXPECT_FALSE(bool(dailyreport::EksportyPoD5().FormExp));
    EXPECT_FALSE(bool(dailyreport::EksportyPoD5().EksportCDN));
    EXPECT_FALSE(bool(reports::AutoEmisjaKon1()));
}
