/*
 * Runs the SKID queue against a real database and a throwaway folder, then reads back the files,
 * the stored counter and the rows of skidqueue. A sale goes in through AddToQueue and leaves
 * through SendFromQueue, which writes a file to the shared and the local folder and deletes the
 * row; ZapiszTankowanie and ZapiszDokument are called directly. The fixture writes the folders and
 * the counter as settings under SKID, so a test changes behaviour by changing a setting. The
 * failure tests check that row and counter stay in step, so that a second send repeats the same
 * file name.
 */
#include "headoffice/dmskidqueue.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using vask::headoffice::ESKID;
using vask::headoffice::TdmSKIDQueue;

namespace {

// A file that can't be opened gives a marker text instead of an empty array, so a missing file and
// an empty one fail a comparison differently.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<brak pliku>");
}

// Ends the last item with CRLF too, so nine items split at '\n' give ten parts, the tenth empty.
QByteArray lines(std::initializer_list<const char *> items)
{
    QByteArray out;
    for (const char *i : items)
        out += QByteArray(i) + "\r\n";
    return out;
}

// Four of the five texts the log callback gets; the fourth argument is dropped in queue().
struct LogEntry
{
    QString kategoria, gdzie, stara, opis;
};

// Holds the settings, the two folder paths, one fuel, one vehicle and the captured log. The queues
// it hands out write into 'log' through a pointer to the fixture, so they must not outlive it.
class SkidQueueTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base leaves just the base's SetUp, so the failure is asked for
        // here before db() is used.
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // Neither folder is created here. The tests that find files in them rely on the queue
        // making them.
        shared = dir.filePath(QStringLiteral("wspolny"));
        local = dir.filePath(QStringLiteral("lokalny"));
        set(QStringLiteral("SKIDFileDir"), shared);
        set(QStringLiteral("SKIDLocalFileDir"), local);
        // The code is stored with a space on both sides; the files are expected to hold it
        // trimmed, as KOD.
        paliwo = test::addGoods(db(), {.Nazwa = QStringLiteral("ON"), .TypPozTow = 1, .Kod = QStringLiteral(" KOD ")})
                     .ID;
        auto_ = test::addVehicle(db(), {.NrInw = QString()}).ID;
    }
    // The ASSERT leaves this helper alone; the calling test runs on after a failed write.
    void set(const QString &name, const QString &value) { ASSERT_TRUE(reg->WriteString(QStringLiteral("SKID"), name, value)); }
    void setInt(const QString &name, qint32 value)
    {
        ASSERT_TRUE(reg->WriteInteger(QStringLiteral("SKID"), name, value));
    }
    // -1 stands for a counter that was never stored, which tells it from a stored 0.
    qint32 counter() { return reg->ReadInteger(QStringLiteral("SKID"), QStringLiteral("SKIDFileNameCounter"), -1); }
    std::unique_ptr<TdmSKIDQueue> queue()
    {
        // The callback is the queue's way to the operations log; here it fills 'log', which the
        // insert test inspects.
        headoffice::TSKIDSrodowisko env;
        env.dziennikOperacji = [this](const QString &k, const QString &g, const QString &s, const QString &,
                                      const QString &o) { log.push_back({k, g, s, o}); };
        return std::make_unique<TdmSKIDQueue>(db(), env);
    }
    // A fixed moment with a one-digit second, so that the zero padding of 22:00:05 is checked as
    // well.
    static QDateTime when() { return QDateTime(QDate(2024, 5, 31), QTime(22, 0, 5)); }
    void addSale(TdmSKIDQueue &q, const char *litres)
    {
        // The parsed values are dereferenced unchecked, so 'litres' must be a valid decimal with a
        // point. The odometer 123456.7 has a fraction on purpose: the file shows 123457.
        q.AddToQueue(paliwo, *Currency::fromDecimalString(QString::fromLatin1(litres)),
                     *Currency::fromDecimalString(QStringLiteral("6.49")), when(), auto_,
                     *Currency::fromDecimalString(QStringLiteral("123456.7")));
    }
    QString sharedFile(const char *name) const { return QDir(shared).filePath(QString::fromLatin1(name)); }
    QString localFile(const char *name) const { return QDir(local).filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    QString shared, local;
    std::unique_ptr<TRegAccess> reg;
    qint32 paliwo = 0, auto_ = 0;
    std::vector<LogEntry> log;
};

TEST_F(SkidQueueTest, SendsTheNineLinesOfEachSaleAndEmptiesTheQueue)
{
    auto q = queue();
    addSale(*q, "45.5");
    addSale(*q, "45");
    EXPECT_EQ(rows("select count(*) from skidqueue"), "2");
    ASSERT_TRUE(q->SendFromQueue());

    // In order: goods code, litres, price, date, time, vehicle, odometer, dispenser, hose. The
    // vehicle has no NrInw and the sale no dispenser record, so those places hold 0.
    const QByteArray first = lines({"KOD", "45.5", "6.49", "2024-05-31", "22:00:05", "0", "123457", "0", "0"});
    EXPECT_EQ(readAll(sharedFile("00000001.TNK")), first);
    EXPECT_EQ(readAll(localFile("00000001.TNK")), first);
    // Index 1 is the litres line; splitting at '\n' leaves its '\r'. A whole quantity is written
    // without a decimal point.
    EXPECT_EQ(readAll(sharedFile("00000002.TNK")).split('\n').value(1), QByteArray("45\r"));
    // With no counter stored the first file gets number 1, so two sales end at 2.
    EXPECT_EQ(counter(), 2);
    EXPECT_EQ(rows("select count(*) from skidqueue"), "0");
    EXPECT_TRUE(log.empty());
}

TEST_F(SkidQueueTest, FindsTheDispenserAndHoseAndConvertsPolishLetters)
{
    // Polish letters in both the goods code and the vehicle number, so that each of the two lines
    // is checked for conversion.
    exec(QStringLiteral("update poztow set kod = 'Olej łódź' where id = %1;"
                        "update auto set nrinw = 'Ś-12' where id = %2")
             .arg(paliwo)
             .arg(auto_));
    // Quantity and price are stored in hundredths: 4550 is the 45.5 litres and 649 the 6.49 passed
    // to ZapiszTankowanie.
    const auto line = test::addTransactionLine(db(), {.Numer = 7, .PozTowID = paliwo, .Data = when(),
                                                      .Ilosc = Currency::fromInt(4550), .CenaJedn = 649});
    // The tank record points at the transaction line by poztrsprzid; its 3 and 12 must turn up as
    // the eighth and ninth lines.
    exec(QStringLiteral("insert into tankarch (id, poztrsprzid, nrdystr, wazid) values (1, %1, 3, 12)").arg(line.ID));
    auto q = queue();
    q->ZapiszTankowanie(paliwo, *Currency::fromDecimalString(QStringLiteral("45.5")),
                        *Currency::fromDecimalString(QStringLiteral("6.49")), when(), auto_, Currency::fromInt(10));
    const QList<QByteArray> got = readAll(sharedFile("00000001.TNK")).split('\n');
    // Nine lines and the empty rest after the last line break. ASSERT, because the indexes below
    // need them.
    ASSERT_EQ(got.size(), 10);
    // The 'd' is written as \x64 because a hex escape takes all hex digits that follow: "\xa2d"
    // would be read as one character.
    EXPECT_EQ(got[0], QByteArray("Olej \x92\xa2\x64\xa6\r"));
    EXPECT_EQ(got[5], QByteArray("\x98-12\r"));
    EXPECT_EQ(got[7], QByteArray("3\r"));
    EXPECT_EQ(got[8], QByteArray("12\r"));
}

TEST_F(SkidQueueTest, NamesTheFileByTheCounterAndTheExtension)
{
    // 'before' is the stored counter, 'after' the one expected once a file is written. 99999999
    // fills the eight digits, so the next number starts again at 1. The extension is upper-cased
    // and may come with or without its dot.
    const struct
    {
        qint32 before;
        const char *ext;
        const char *file;
        qint32 after;
    } cases[] = {{99999999, nullptr, "00000001.TNK", 1}, {0, "txt", "00000001.TXT", 1}, {41, ".dat", "00000042.DAT", 42}};
    for (const auto &c : cases) {
        setInt(QStringLiteral("SKIDFileNameCounter"), c.before);
        // A null 'ext' leaves the setting alone. That case must stay first, since an extension
        // written by one case is still stored for the next.
        if (c.ext)
            set(QStringLiteral("SKIDFileExt"), QString::fromLatin1(c.ext));
        queue()->ZapiszTankowanie(paliwo, Currency::fromInt(1), Currency::fromInt(1), when(), auto_, Currency());
        EXPECT_TRUE(QFile::exists(sharedFile(c.file))) << c.file;
        EXPECT_EQ(counter(), c.after) << c.file;
    }
}

TEST_F(SkidQueueTest, SecondLayoutAppendsOneLineInBothFolders)
{
    // Layout 2 collects the sales in issue.txt, one comma-separated line each, instead of one
    // numbered file per sale.
    setInt(QStringLiteral("SKIDWersja"), 2);
    auto q = queue();
    addSale(*q, "45.5");
    addSale(*q, "45");
    ASSERT_TRUE(q->SendFromQueue());
    const QByteArray expected("0,45.5,6.49,0\r\n0,45,6.49,0\r\n");
    EXPECT_EQ(readAll(sharedFile("issue.txt")), expected);
    EXPECT_EQ(readAll(localFile("issue.txt")), expected);
    EXPECT_FALSE(QFile::exists(sharedFile("00000001.TNK")));
    // The counter still moves by one per sale, although no file name carries it here.
    EXPECT_EQ(counter(), 2);
}

TEST_F(SkidQueueTest, AnUnwritableSharedFolderKeepsTheRowAndTheCounter)
{
    // A file where the folder should be: no one may write there, root neither.
    QFile blocker(dir.filePath(QStringLiteral("zablokowany")));
    // Opening for writing creates the empty file that stands in the folder's place.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    set(QStringLiteral("SKIDFileDir"), blocker.fileName());
    // From 4 the next file is number 5, the name the marker and the later file must both have.
    setInt(QStringLiteral("SKIDFileNameCounter"), 4);
    auto q = queue();
    addSale(*q, "45.5");
    EXPECT_THROW(q->SendFromQueue(), ESKID);
    EXPECT_EQ(rows("select count(*) from skidqueue"), "1");
    EXPECT_EQ(counter(), 4);
    // The failed sale is left in the local folder under the file's name with a suffix, its
    // contents complete enough to show the litres.
    const QString marker = localFile("00000005.TNK_blad_zapisu_pliku");
    EXPECT_EQ(readAll(marker).split('\n').value(1), QByteArray("45.5\r"));

    set(QStringLiteral("SKIDFileDir"), shared);
    // The same queue object sends again, so the folder must be read from the settings at the send
    // and not kept from the first try.
    ASSERT_TRUE(q->SendFromQueue());
    EXPECT_TRUE(QFile::exists(sharedFile("00000005.TNK")));
    // A successful send also clears the marker of the earlier failure.
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_EQ(rows("select count(*) from skidqueue"), "0");
    EXPECT_EQ(counter(), 5);
}

TEST_F(SkidQueueTest, ARowWhoseDeleteFailsIsWrittenAgainUnderTheSameName)
{
    // The trigger lets the file be written and then fails the delete, the last step of a sale.
    exec(QStringLiteral("create function skid_test_refuse() returns trigger language plpgsql as "
                        "$$ begin raise exception 'usuwanie zablokowane'; end $$;"
                        "create trigger skid_test_refuse before delete on skidqueue "
                        "for each row execute function skid_test_refuse()"));
    auto q = queue();
    addSale(*q, "45.5");
    EXPECT_THROW(q->SendFromQueue(), ESKID);
    // The file stands, but the counter (made in that transaction) and the row went back.
    EXPECT_TRUE(QFile::exists(sharedFile("00000001.TNK")));
    // Back to "never stored": the rollback took away the setting itself, not just its new value.
    EXPECT_EQ(counter(), -1);
    EXPECT_EQ(rows("select count(*) from skidqueue"), "1");

    exec(QStringLiteral("drop trigger skid_test_refuse on skidqueue"));
    ASSERT_TRUE(q->SendFromQueue());
    EXPECT_EQ(counter(), 1);
    // The second send uses number 1 again, so one sale doesn't end up in two numbered files.
    EXPECT_FALSE(QFile::exists(sharedFile("00000002.TNK")));
    EXPECT_EQ(rows("select count(*) from skidqueue"), "0");
}

TEST_F(SkidQueueTest, AFolderThatIsNoAbsolutePathIsRefused)
{
    set(QStringLiteral("SKIDFileDir"), QStringLiteral("C:\\SKID"));
    auto q = queue();
    addSale(*q, "45.5");
    EXPECT_THROW(q->SendFromQueue(), ESKID);
    // On a Unix system this text is a plain relative name, so a careless write would create it in
    // the working directory.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("C:\\SKID")));
    EXPECT_EQ(rows("select count(*) from skidqueue"), "1");

    // A relative local folder makes no copies, the shared file is written.
    set(QStringLiteral("SKIDFileDir"), shared);
    set(QStringLiteral("SKIDLocalFileDir"), QStringLiteral("kopie"));
    // The local folder is optional in this respect: a bad one is skipped, while a bad shared
    // folder stops the send.
    ASSERT_TRUE(q->SendFromQueue());
    EXPECT_TRUE(QFile::exists(sharedFile("00000001.TNK")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("kopie")));
}

TEST_F(SkidQueueTest, AnotherWorkstationsWalkRefusesAtOnce)
{
    // 'q' and 'other' need separate database sessions: an advisory lock can be taken again by the
    // session that already holds it.
    auto q = queue();
    addSale(*q, "45.5");
    // The lock a walk holds, taken by another workstation's session.
    auto other = queue();
    db::SqlQuery hold(other->SKIDSession(), QStringLiteral("select pg_advisory_lock(:k)"));
    // The test works as long as this key is the one SendFromQueue locks; change both together.
    hold.bind(QStringLiteral(":k"), QVariant(qlonglong(0x534B4944))).run();
    // Caught by hand, not with EXPECT_THROW, because the message shown to the user is checked too.
    try {
        q->SendFromQueue();
        ADD_FAILURE() << "the walk went on beside another one";
    } catch (const ESKID &e) {
        EXPECT_STREQ(e.what(), "Kolejka SKID jest właśnie wysyłana z innego stanowiska.");
    }
    EXPECT_EQ(rows("select count(*) from skidqueue"), "1");
    other.reset(); // its session goes, and the lock with it
    ASSERT_TRUE(q->SendFromQueue());
    EXPECT_EQ(rows("select count(*) from skidqueue"), "0");
}

TEST_F(SkidQueueTest, AFailedInsertGoesToTheOperationsLogOnlyWhenAsked)
{
    // Makes the insert of goods ID -1 fail in the database, and puts a recognisable name into the
    // error text.
    exec(QStringLiteral("alter table skidqueue add constraint skid_test_tow check (poztowid > 0)"));
    for (bool asked : {true, false}) {
        log.clear();
        ASSERT_TRUE(reg->WriteBool(QStringLiteral("SKID"), QStringLiteral("SKIDWriteErrorLog"), asked));
        auto q = queue();
        // A failed insert must not throw, whether or not it is logged: the sale that calls it goes
        // on.
        EXPECT_NO_THROW(q->AddToQueue(-1, *Currency::fromDecimalString(QStringLiteral("1234.5")),
                                      *Currency::fromDecimalString(QStringLiteral("6.49")), when(), 0, Currency()));
        if (!asked) {
            EXPECT_TRUE(log.empty());
            continue;
        }
        // ASSERT, since log[0] is read next.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].kategoria, QStringLiteral("BŁĄD SYSTEMU"));
        EXPECT_EQ(log[0].gdzie, QStringLiteral("EskportImport"));
        EXPECT_TRUE(log[0].opis.startsWith(QStringLiteral("AddToQueue "))) << log[0].opis.toStdString();
        EXPECT_TRUE(log[0].opis.contains(QStringLiteral("skid_test_tow"))) << log[0].opis.toStdString();
        // The program's grouping: a no-break space.
        EXPECT_EQ(log[0].stara, QStringLiteral("2024-05-31 22:00:05 , Ilosc 1\u00a0234,50 , Cena 6,49 , PozTowID -1"));
    }
    EXPECT_EQ(rows("select count(*) from skidqueue"), "0");
}

TEST_F(SkidQueueTest, ADocumentQueuesItsFuelLinesWithItsVehicleAndOdometer)
{
    // Added without TypPozTow = 1, which the fixture's fuel has, so this line must give no file.
    const qint32 artykul = test::addGoods(db(), {.Nazwa = QStringLiteral("Kawa"), .Kod = QStringLiteral("KAWA")}).ID;
    exec(QStringLiteral("update auto set nrinw = 'INW9' where id = %1").arg(auto_));
    test::SalesDocument doc;
    doc.Naglowek = {.TypDok = 1, .Data = when(), .IdAuto = auto_, .LicznikKM = 5000, .NrTransakcji = 31};
    // In hundredths again: 3000 is 30 litres, at 649 a litre that makes 30 * 649 = 19470.
    doc.Pozycje = {{.PozTowID = paliwo, .Ilosc = Currency::fromInt(3000), .CenaJed = 649, .Kwota = 19470},
                   {.PozTowID = artykul, .Ilosc = Currency::fromInt(1), .CenaJed = 900}};
    test::addSalesDocument(db(), doc);
    // The document is found by its NrTransakcji, 31, not by an ID.
    queue()->ZapiszDokument(31);
    EXPECT_EQ(readAll(sharedFile("00000001.TNK")),
              lines({"KOD", "30", "6.49", "2024-05-31", "22:00:05", "INW9", "5000", "0", "0"}));
    EXPECT_FALSE(QFile::exists(sharedFile("00000002.TNK")));
    EXPECT_EQ(rows("select count(*) from skidqueue"), "0");
}

} // namespace

namespace vask::headoffice {
// Declared by hand in its own namespace; inside the unnamed one it would be a different function,
// local to this file.
ModuleRegistration SKIDModule();
}

namespace {

TEST_F(SkidQueueTest, TheModuleMakesTheSalesSaveQueueIntoTheTable)
{
    const ModuleRegistration m = headoffice::SKIDModule();
    StartupHooks hooks;
    // From here on CreateSKID is expected to give the queue that stores sales in the table.
    m.startup(hooks);
    {
        // The inner block destroys the queue before done() is called.
        std::unique_ptr<headoffice::TdmSKID> skid = headoffice::CreateSKID(db());
        ASSERT_NE(dynamic_cast<TdmSKIDQueue *>(skid.get()), nullptr);
        skid->AddToQueue(paliwo, Currency::fromInt(10), Currency::fromInt(6), when(), auto_, Currency());
    }
    EXPECT_EQ(rows("select poztowid, ilosc, cena, data from skidqueue"),
              QStringLiteral("%1 10.0000 6.0000 2024-05-31T22:00:05.000").arg(paliwo).toStdString());
    // Undoes startup; CreateSKID then gives the object that queues nothing, and later tests in the
    // process don't inherit the registration.
    m.done();
    EXPECT_NE(dynamic_cast<headoffice::TdmSKIDNull *>(headoffice::CreateSKID(db()).get()), nullptr);
}

} // namespace
