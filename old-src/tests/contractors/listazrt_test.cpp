// The import of the fuel company's group customer list and its look-up.

#include "contractors/listazrt.h"
#include "core/settings/configfile.h"
#include "core/settings/sessionprovider.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::contractors;
using namespace vask::test;
using vask::test::s;

namespace {

// Builds a temporary tree with an import, an archive and a program folder, and settings in the
// test database that point at it. Tests drop a list file into a folder, run the import and look at
// the table, the files, the stored identifier and the messages.
class ListaZRTTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("import"));
        QDir(root.path()).mkpath(QStringLiteral("arch"));
        QDir(root.path()).mkpath(QStringLiteral("program"));
        config = TConfigFile::Init(QStringLiteral("\\GLOBAL"), false, std::make_shared<FixedSession>(db()));
        // Windows-style folder names of the shared settings, mixed case kept.
        config->WriteStr(QStringLiteral("SAP"), QStringLiteral("SAPDirImport"), path(QStringLiteral("import")).replace('/', '\\'));
        // This folder is given with forward slashes and the import folder with backslashes, so
        // both ways of writing a path are covered.
        config->WriteStr(QStringLiteral("SAP"), QStringLiteral("SAPDirArch"), path(QStringLiteral("arch")));
        // Header dates are measured against this day, 5 March 2024, and so do not depend on the
        // day the tests run.
        clock.setNow(QDate(2024, 3, 5), QTime(8, 0));
    }

    QString path(const QString &sub) const { return root.path() + QLatin1Char('/') + sub; }
    // The same file name in each folder, in mixed case; it has to match exactly where the file
    // system tells case apart.
    QString file(const QString &sub) const { return path(sub) + QStringLiteral("/grupakap.ZRT"); }

    static void write(const QString &p, const QByteArray &text)
    {
        // Opening for writing empties an existing file, so a test can replace a list by writing to
        // the same path.
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A list with its header, data lines and a trailer counting 'extra' more
    // (or fewer) lines than the file has.
    static QByteArray list(const QByteArray &ident, const QByteArray &date, const QList<QByteArray> &data, int extra = 0)
    {
        // The trailer counts every line, the header and itself included: one data line gives
        // "9;3", and with extra -1 it gives "9;2".
        QByteArray out = "0;" + ident + ";" + date + "\r\n";
        for (const QByteArray &line : data)
            out += line + "\r\n";
        out += "9;" + QByteArray::number(data.size() + 2 + extra) + "\r\n";
        return out;
    }

    // The pointers and callbacks refer to the fixture, so the importer must not outlive the test.
    // The callbacks record what would be shown, hidden or logged.
    TListaZRTSrodowisko env()
    {
        TListaZRTSrodowisko e;
        e.config = config.get();
        e.folderProgramu = path(QStringLiteral("program"));
        e.clock = &clock;
        e.pokazInfo = [this](const QString &text) { info << text; };
        e.ukryjInfo = [this] { ++hidden; };
        e.log = [this](const QString &line) { log << line; };
        return e;
    }

    QString stored()
    {
        QString v;
        // A setting that was missing comes back as a blank, which is why several tests trim the
        // result before comparing.
        config->ReadStr(QStringLiteral("SAP"), QStringLiteral("ListaZRTVer"), false, v);
        return v;
    }
    // The list's rows, "NIP:postal code" (their keys: keys()).
    std::string rows()
    {
        db::SqlQuery q(db(), QStringLiteral("select nip, kodpoczt from listazrt order by nip"));
        EXPECT_TRUE(q.exec());
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1:%2").arg(q.text(0), q.text(1));
        return out.join(QLatin1Char(',')).toStdString();
    }
    // Rows, distinct keys and keys of 0 or NULL.
    std::string keys()
    {
        db::SqlQuery q(db(), QStringLiteral("select count(*), count(distinct listazrtid), "
                                            "count(*) filter (where coalesce(listazrtid, 0) = 0) from listazrt"));
        EXPECT_TRUE(q.exec());
        EXPECT_TRUE(q.next());
        return QStringLiteral("%1 %2 %3").arg(q.text(0), q.text(1), q.text(2)).toStdString();
    }

    QTemporaryDir root;
    OldObjectPtr<TConfigFile> config;
    ManualClock clock;
    QStringList info;
    int hidden = 0;
    QStringList log;
};

TEST_F(ListaZRTTest, ImportsTheFileOfTheImportFolderAndArchivesIt)
{
    // The second line has blanks around its fields, which must not reach the table. The third
    // begins with 2 and not 1, so it is not loaded.
    write(file(QStringLiteral("import")),
          list("LISTA-01", "20240301", {"1;1234567890;00-950", "1 ; 5260250274 ; 62-080 ", "2;9999999999;11-111"}));
    TdmListaZRT z(db(), env());
    ASSERT_TRUE(z.ImportListaZRT()) << s(z.Blad());
    EXPECT_EQ(rows(), "1234567890:00-950,5260250274:62-080");
    EXPECT_EQ(s(stored()), "LISTA-01");
    // The file leaves the import folder and turns up in the archive, so the next run doesn't find
    // it again.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("import"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("arch"))));
    // One message shown and one hidden: the calls must come in pairs.
    EXPECT_EQ(info, QStringList{TdmListaZRT::TekstInfo()});
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(z.CheckKontrahIsGrupaZRT(QStringLiteral("00-950"), QStringLiteral("1234567890")));
    // Postal code and NIP have to match together; a known NIP with another code is not enough.
    EXPECT_FALSE(z.CheckKontrahIsGrupaZRT(QStringLiteral("00-951"), QStringLiteral("1234567890")));
    EXPECT_FALSE(z.CheckKontrahIsGrupaZRT(QStringLiteral("11-111"), QStringLiteral("9999999999")));
}

TEST_F(ListaZRTTest, ImportedRowsWrittenWithKeyZeroEachGetAKeyOfTheirOwn)
{
    write(file(QStringLiteral("import")),
          list("LISTA-01", "20240301", {"1;1234567890;00-950", "1;5260250274;62-080", "1;7777777777;00-001"}));
    TdmListaZRT z(db(), env());
    ASSERT_TRUE(z.ImportListaZRT()) << s(z.Blad());
    // Three rows, three distinct keys, none of them 0 or null.
    EXPECT_EQ(keys(), "3 3 0");
    // Rows that other programs write with 0 or with no key at all.
    exec(QStringLiteral("insert into listazrt (listazrtid, nip, kodpoczt) values (0, '1', 'a'), (0, '2', 'b');"
                        "insert into listazrt (nip, kodpoczt) values ('3', 'c')"));
    // These rows came in by plain SQL, past the importer, so it is the database that hands out the
    // keys. Code that writes 0 relies on that.
    EXPECT_EQ(keys(), "6 6 0");
}

TEST_F(ListaZRTTest, TrailerCountOneTooLowLeavesFileAndTable)
{
    exec(QStringLiteral("insert into listazrt values (0, '1111111111', '00-001')"));
    // The file has three lines but its trailer says 2.
    write(file(QStringLiteral("import")), list("LISTA-02", "20240301", {"1;1234567890;00-950"}, -1));
    TdmListaZRT z(db(), env());
    EXPECT_FALSE(z.ImportListaZRT());
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("import"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("arch"))));
    EXPECT_EQ(rows(), "1111111111:00-001");
    // Nothing was shown, so the count is checked before the message goes up.
    EXPECT_TRUE(info.isEmpty());
}

TEST_F(ListaZRTTest, WhenTheListIsDue)
{
    // This row is a marker: as long as it is in the table, no load has taken place.
    exec(QStringLiteral("insert into listazrt values (0, '1111111111', '00-001')"));
    config->WriteStr(QStringLiteral("SAP"), QStringLiteral("ListaZRTVer"), QStringLiteral("LISTA-01"));
    TdmListaZRT z(db(), env());

    // The stored identifier, even with an old date: nothing to do.
    write(file(QStringLiteral("program")), list("LISTA-01", "19991231", {"1;1234567890;00-950"}));
    // A list that is not due counts as success, so true does not mean that rows were loaded.
    EXPECT_TRUE(z.ImportListaZRT());
    EXPECT_EQ(rows(), "1111111111:00-001");

    // A new identifier dated tomorrow waits while the table has rows...
    write(file(QStringLiteral("program")), list("LISTA-02", "20240306", {"1;1234567890;00-950"}));
    // The clock stands at 5 March and the header says 6 March. The stored identifier must stay at
    // LISTA-01, or the new list would be taken for loaded once its day comes.
    EXPECT_TRUE(z.ImportListaZRT());
    EXPECT_EQ(rows(), "1111111111:00-001");
    EXPECT_EQ(s(stored()), "LISTA-01");
    EXPECT_TRUE(info.isEmpty());

    // ...and is loaded into an empty one.
    exec(QStringLiteral("delete from listazrt"));
    // The same object and the same file as before: the table is looked at again in each run, and
    // when it is empty the future date no longer holds the list back.
    EXPECT_TRUE(z.ImportListaZRT());
    EXPECT_EQ(rows(), "1234567890:00-950");
    EXPECT_EQ(s(stored()), "LISTA-02");
    // The program folder's copy is neither moved nor archived.
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("program"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("arch"))));
}

TEST_F(ListaZRTTest, ImportFolderFileIsPreferredToTheProgramFolders)
{
    // Both lists have the same date and either could be loaded, so the folder alone decides.
    write(file(QStringLiteral("program")), list("STARA", "20240101", {"1;1111111111;00-001"}));
    write(file(QStringLiteral("import")), list("NOWA", "20240101", {"1;2222222222;00-002"}));
    TdmListaZRT z(db(), env());
    ASSERT_TRUE(z.ImportListaZRT());
    EXPECT_EQ(rows(), "2222222222:00-002");
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("program"))));
}

TEST_F(ListaZRTTest, LowerCaseIdentifierReloadsEveryTime)
{
    // The identifier has small letters. Loading it once does not make the next run treat it as
    // known, as happens with LISTA-01.
    write(file(QStringLiteral("program")), list("lista-03", "20240101", {"1;1234567890;00-950"}));
    TdmListaZRT z(db(), env());
    ASSERT_TRUE(z.ImportListaZRT());
    // The changed postal code is a marker; it disappears only if the second run really loads the
    // list again.
    exec(QStringLiteral("update listazrt set kodpoczt = 'zmienione'"));
    ASSERT_TRUE(z.ImportListaZRT());
    EXPECT_EQ(rows(), "1234567890:00-950");
    EXPECT_EQ(info.size(), 2);
}

TEST_F(ListaZRTTest, BadHeaderDateStopsBeforeTheTableIsTouched)
{
    exec(QStringLiteral("insert into listazrt values (0, '1111111111', '00-001')"));
    // A letter O in place of a zero, a month 13 and no date at all.
    for (const QByteArray &date : {QByteArray("2024O301"), QByteArray("20241301"), QByteArray("")}) {
        SCOPED_TRACE(date.toStdString());
        write(file(QStringLiteral("program")), list("LISTA-04", date, {"1;1234567890;00-950"}));
        TdmListaZRT z(db(), env());
        EXPECT_FALSE(z.ImportListaZRT());
        EXPECT_EQ(rows(), "1111111111:00-001");
        EXPECT_TRUE(z.Blad().contains(QStringLiteral("data"))) << s(z.Blad());
    }
    // All three files were refused before the message, and none of them left its identifier
    // behind.
    EXPECT_TRUE(info.isEmpty());
    EXPECT_EQ(s(stored().trimmed()), "");
}

TEST_F(ListaZRTTest, FailedLoadKeepsTheOldListAndTheIdentifier)
{
    exec(QStringLiteral("insert into listazrt values (0, '1111111111', '00-001')"));
    exec(QStringLiteral("create function refuse() returns trigger language plpgsql as "
                        "$$ begin raise exception 'refused'; end $$"));
    // A trigger for the whole statement makes any delete on the table fail, and with it the step
    // that clears the old list.
    exec(QStringLiteral("create trigger refuse_delete before delete on listazrt for each statement execute function refuse()"));
    write(file(QStringLiteral("program")), list("LISTA-05", "20240101", {"1;1234567890;00-950"}));
    TdmListaZRT z(db(), env());
    EXPECT_FALSE(z.ImportListaZRT());
    EXPECT_EQ(rows(), "1111111111:00-001");
    // The identifier must not be stored after a failed load, or the next run would take the list
    // for loaded and skip it.
    EXPECT_EQ(s(stored().trimmed()), "");
    // The message is hidden on the way out of a failed load too.
    EXPECT_EQ(hidden, 1);
}

TEST_F(ListaZRTTest, RowTheDatabaseRefusesIsSkipped)
{
    // Refuses a single row in the middle of the list, so there are good rows both before and after
    // it.
    exec(QStringLiteral("create function refuse_one() returns trigger language plpgsql as "
                        "$$ begin if new.nip = '6666666666' then raise exception 'refused'; end if; return new; end $$"));
    exec(QStringLiteral("create trigger refuse_one before insert on listazrt for each row execute function refuse_one()"));
    write(file(QStringLiteral("program")),
          list("LISTA-06", "20240101", {"1;1234567890;00-950", "1;6666666666;00-666", "1;5260250274;62-080"}));
    TdmListaZRT z(db(), env());
    // In PostgreSQL an error spoils the rest of its transaction unless it is undone to a savepoint
    // or kept in a transaction of its own. The row after the refused one arriving shows that the
    // error is contained.
    EXPECT_TRUE(z.ImportListaZRT());
    EXPECT_EQ(rows(), "1234567890:00-950,5260250274:62-080");
    // One skipped row leaves one line in the log; the result is still true.
    EXPECT_EQ(log.filter(QStringLiteral("pominięto")).size(), 1);
}

TEST_F(ListaZRTTest, NoFileAtAllAndMissingSettingsWrittenAsABlank)
{
    // Removes what SetUp wrote. ListaZRTVer was not set in the first place, so both settings are
    // missing when the import runs.
    config->RegObj()->DelValue(QStringLiteral("SAP"), QStringLiteral("SAPDirArch"));
    TdmListaZRT z(db(), env());
    EXPECT_FALSE(z.ImportListaZRT());
    QString v;
    // Reading now succeeds: the run itself has written the missing settings, with one blank as
    // their value. Code that tests them for being empty has to trim first.
    EXPECT_TRUE(config->ReadStr(QStringLiteral("SAP"), QStringLiteral("SAPDirArch"), false, v));
    EXPECT_EQ(s(v), " ");
    EXPECT_TRUE(config->ReadStr(QStringLiteral("SAP"), QStringLiteral("ListaZRTVer"), false, v));
    EXPECT_EQ(s(v), " ");
}

TEST(ListaZRTLine, FieldsAndTrailer)
{
    struct Row
    {
        const char *line;
        const char *fields;
    };
    // One semicolon at the end adds no field, but an empty field in the middle ends the split:
    // "1;;00-950" gives just "1", and the postal code after it is lost. Callers must check the
    // number of fields.
    const Row rows[] = {
        {"1;1234567890;00-950", "1|1234567890|00-950"},
        {"1;1234567890;00-950;", "1|1234567890|00-950"},
        {" 1 ;  1234567890 ;00-950 ", "1|1234567890|00-950"},
        {"1;;00-950", "1"},
        {"", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.line);
        EXPECT_EQ(s(TdmListaZRT::PodzielLinie(QString::fromUtf8(r.line)).join(QLatin1Char('|'))), r.fields);
    }
    // A field is cut at 80 characters, here from 100.
    EXPECT_EQ(TdmListaZRT::PodzielLinie(QString(100, QLatin1Char('7'))).value(0).size(), 80);
    // Two lines with "9;2" agree, since the trailer counts itself. A wrong count, a last line that
    // doesn't begin with 9 and an empty list are all refused.
    EXPECT_TRUE(TdmListaZRT::SprawdzStopke({QStringLiteral("0;A;20240101"), QStringLiteral("9;2")}));
    EXPECT_FALSE(TdmListaZRT::SprawdzStopke({QStringLiteral("0;A;20240101"), QStringLiteral("9;3")}));
    EXPECT_FALSE(TdmListaZRT::SprawdzStopke({QStringLiteral("0;A;20240101"), QStringLiteral("8;2")}));
    EXPECT_FALSE(TdmListaZRT::SprawdzStopke({}));
}

} // namespace
