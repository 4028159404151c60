/*
 * Runs the barcode collector's exchange against a fake loader copied into a temporary folder under
 * the names of the real ones. The loader is steered by small files next to it (exit_code.txt,
 * payload.txt, hold.txt) and leaves traces there (called.txt, sent.txt, fds.txt, done.txt) for the
 * tests to read. TCzyt8300 builds the command from the settings, starts the loader and then keeps
 * or deletes the exchange file according to the outcome. Its messages land in the scripted prompt,
 * where the tests count and compare them.
 */
#include "purchases/edelivery/czyt8300.h"

#include "core/ui/scriptedprompt.h"
#include "support/tempenv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vask::purchases {
namespace {

using Kierunek = TCzyt8300::Kierunek;

// A file that cannot be opened reads as empty, so a test that needs the file to exist has to check
// that separately.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is closed on return, so a loader started afterwards sees the whole content.
void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(data);
}

// A fresh installation (so no exchange folder yet) and a loader folder with
// the fake loader under the given names.
class CollectorTest : public ::testing::Test
{
protected:
    // Copying keeps the file's permissions, which lets the copy be executed. QFile::copy does not
    // overwrite, so a name may be installed once per test.
    void install(const QStringList &names)
    {
        for (const QString &name : names)
            ASSERT_TRUE(QFile::copy(QStringLiteral(VASK_FAKE_LOADER), m_loaders.filePath(name)));
    }
    // Both loader names are set, but each direction uses its own: zapisDoCzytnika the sending one,
    // odczytZCzytnika the receiving one.
    ReaderSettings settings(const QString &send, const QString &receive) const
    {
        ReaderSettings s;
        s.sendProgram = send;
        s.receiveProgram = receive;
        s.port = QStringLiteral("1");
        return s;
    }
    QString loaderFile(const QString &name) const { return m_loaders.filePath(name); }
    // Entry 0 is the name the loader was started under and the arguments follow, one per line.
    QStringList called() const
    {
        return QString::fromUtf8(readAll(loaderFile(QStringLiteral("called.txt")))).split(QLatin1Char('\n'),
                                                                                         Qt::SkipEmptyParts);
    }

    test::ScopedInstallation m_installation;
    QTemporaryDir m_loaders;
    test::ScriptedPrompt m_prompt;
};

TEST_F(CollectorTest, LoaderArgumentsFollowTheLoaderNameInAnyCase)
{
    const QString up = QDir::toNativeSeparators(TCzyt8300::PlikWysylany());
    const QString down = QDir::toNativeSeparators(TCzyt8300::PlikOdbierany());
    // A loader known for one direction gets no arguments in the other, and neither does an unknown
    // name. Port 1 ends up after the comma for DLOOKUP.EXE and inside -p1 for UPLOAD.EXE.
    const struct
    {
        Kierunek kierunek;
        const char *name;
        QStringList arguments;
    } cases[] = {
        {Kierunek::Wysylanie, "DLOOKUP.EXE", {up + ",1"}},
        {Kierunek::Wysylanie, "dlookup.exe", {up + ",1"}},
        {Kierunek::Wysylanie, "UPLOAD.EXE", {"-p1", up}},
        {Kierunek::Wysylanie, "DATA_READ.EXE", {}},
        {Kierunek::Wysylanie, "inny.exe", {}},
        {Kierunek::Odbieranie, "DATA_READ.EXE", {down + ",2,1,1,1,1,1,0,1,0,2,2"}},
        {Kierunek::Odbieranie, "download.exe", {"-p1", down}},
        {Kierunek::Odbieranie, "DLOOKUP.EXE", {}},
        {Kierunek::Odbieranie, "inny.exe", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        QString error;
        // The same name is given for both directions, so only kierunek can make the difference.
        // Nothing is installed here: building the command does not need the loader to exist, and
        // the name keeps the case it was written in.
        const auto u = TCzyt8300::Polecenie(c.kierunek, settings(name, name), m_loaders.path(), &error);
        ASSERT_TRUE(u.has_value()) << error.toStdString();
        EXPECT_EQ(u->program, loaderFile(name));
        EXPECT_EQ(u->arguments, c.arguments);
    }
}

TEST_F(CollectorTest, LoaderNamesThatLeaveTheFolderAndOddPortsAreRefused)
{
    const struct
    {
        const char *name;
        const char *port;
    } cases[] = {
        {"..\\x.exe", "1"}, {"../x.exe", "1"},       {"/bin/sh", "1"},  {"C:\\vask\\ap\\x.exe", "1"},
        {"..", "1"},        {"", "1"},               {"DLOOKUP.EXE", "1 -x"}, {"DLOOKUP.EXE", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " port " + c.port);
        ReaderSettings s = settings(QString::fromLatin1(c.name), QString::fromLatin1(c.name));
        s.port = QString::fromLatin1(c.port);
        QString error;
        EXPECT_FALSE(TCzyt8300::Polecenie(Kierunek::Wysylanie, s, m_loaders.path(), &error).has_value());
        EXPECT_FALSE(error.isEmpty());
        // Nothing starts either.
        TCzyt8300 collector(s);
        EXPECT_FALSE(collector.zapisDoCzytnika(m_loaders.path()));
    }
    // One message for each of the eight cases, all from zapisDoCzytnika; Polecenie reports through
    // its error argument instead.
    EXPECT_EQ(m_prompt.texts.size(), 8);
}

TEST_F(CollectorTest, SendingCreatesThePrivateFolderRunsTheLoaderAndDeletesTheFile)
{
    install({QStringLiteral("DLOOKUP.EXE")});
    EXPECT_FALSE(QFileInfo::exists(TCzyt8300::FolderWymiany()));
    // The folder has to be prepared before the file can be written into it.
    ASSERT_TRUE(TCzyt8300::PrzygotujFolder());
    writeAll(TCzyt8300::PlikWysylany(), "5901234123457,2\r\n");

    // The name as the settings read it back upper-cased or not.
    TCzyt8300 collector(settings(QStringLiteral("dlookup.exe"), QStringLiteral("DATA_READ.EXE")));
    EXPECT_TRUE(collector.zapisDoCzytnika(m_loaders.path()));
    EXPECT_EQ(called(), (QStringList{QStringLiteral("DLOOKUP.EXE"),
                                     QDir::toNativeSeparators(TCzyt8300::PlikWysylany()) + QStringLiteral(",1")}));
    // The fake loader keeps its own copy of what it was sent, since the exchange file is deleted
    // once the loader has finished.
    EXPECT_EQ(readAll(loaderFile(QStringLiteral("sent.txt"))), QByteArray("5901234123457,2\r\n"));
    EXPECT_FALSE(QFileInfo::exists(TCzyt8300::PlikWysylany()));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // No access bit for group or others may be set on the exchange folder.
    EXPECT_FALSE(QFileInfo(TCzyt8300::FolderWymiany()).permissions() & others);
    EXPECT_TRUE(m_prompt.texts.isEmpty()) << m_prompt.texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(CollectorTest, ALoaderEndingWithAnErrorIsReportedAndNothingIsLeftToRead)
{
    install({QStringLiteral("UPLOAD.EXE"), QStringLiteral("DATA_READ.EXE")});
    // The code applies to each later run in this folder, so both sending and receiving fail with
    // 3.
    writeAll(loaderFile(QStringLiteral("exit_code.txt")), "3");
    TCzyt8300 collector(settings(QStringLiteral("UPLOAD.EXE"), QStringLiteral("DATA_READ.EXE")));

    ASSERT_TRUE(TCzyt8300::PrzygotujFolder());
    writeAll(TCzyt8300::PlikWysylany(), "x\r\n");
    EXPECT_FALSE(collector.zapisDoCzytnika(m_loaders.path()));
    EXPECT_FALSE(QFileInfo::exists(TCzyt8300::PlikWysylany()));

    // The payload is there to be delivered, so the missing file afterwards shows that a transfer
    // ending in an error is thrown away and not offered as complete.
    writeAll(loaderFile(QStringLiteral("payload.txt")), "Cola,5901234123457,2,349\r\n");
    EXPECT_FALSE(collector.odczytZCzytnika(m_loaders.path()));
    EXPECT_FALSE(QFileInfo::exists(TCzyt8300::PlikOdbierany()));
    EXPECT_EQ(m_prompt.texts, (QStringList{QStringLiteral("Czytnik zakończył pracę z błędem (kod 3)."),
                                           QStringLiteral("Czytnik zakończył pracę z błędem (kod 3).")}));
}

TEST_F(CollectorTest, ReceivingLeavesTheDevicesFileAndNeverAnOldOne)
{
    install({QStringLiteral("DATA_READ.EXE")});
    TCzyt8300 collector(settings(QStringLiteral("DLOOKUP.EXE"), QStringLiteral("DATA_READ.EXE")));

    writeAll(loaderFile(QStringLiteral("payload.txt")), "Cola,5901234123457,2,349\r\n");
    // PrzygotujFolder is not called here: receiving prepares the exchange folder itself.
    EXPECT_TRUE(collector.odczytZCzytnika(m_loaders.path()));
    EXPECT_EQ(readAll(TCzyt8300::PlikOdbierany()), QByteArray("Cola,5901234123457,2,349\r\n"));
    // value(1) gives an empty string if the loader was not called, so the comparison fails instead
    // of going out of range.
    EXPECT_EQ(called().value(1),
              QDir::toNativeSeparators(TCzyt8300::PlikOdbierany()) + QStringLiteral(",2,1,1,1,1,1,0,1,0,2,2"));

    // The device gave nothing this time: the earlier file is not offered again.
    QFile::remove(loaderFile(QStringLiteral("payload.txt")));
    EXPECT_FALSE(collector.odczytZCzytnika(m_loaders.path()));
    EXPECT_FALSE(QFileInfo::exists(TCzyt8300::PlikOdbierany()));
    EXPECT_EQ(m_prompt.texts, QStringList{QStringLiteral("Nie odebrano pliku z czytnika.")});
}

TEST_F(CollectorTest, ClosingTheProgramEndsTheWaitAndLeavesTheLoaderRunning)
{
    install({QStringLiteral("DATA_READ.EXE")});
    // While hold.txt exists the loader does not finish, which keeps the receiving side waiting.
    writeAll(loaderFile(QStringLiteral("hold.txt")), "");
    const QString done = loaderFile(QStringLiteral("done.txt"));
    // In a process of its own: telling the event loops to end stays with it.
    EXPECT_EXIT(
        {
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            TCzyt8300 collector(settings(QStringLiteral("DLOOKUP.EXE"), QStringLiteral("DATA_READ.EXE")));
            const bool ok = collector.odczytZCzytnika(m_loaders.path());
            std::_Exit(!ok && m_prompt.texts.isEmpty() && !QFileInfo::exists(done) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(QFileInfo::exists(done));
    // Let go, the loader ends its transfer on its own.
    QFile::remove(loaderFile(QStringLiteral("hold.txt")));
    // The loader was started by the child process, so the parent can only watch for its file, for
    // up to 30 seconds. Waiting also keeps the folder in place until the loader is done.
    QDeadlineTimer deadline(30000);
    while (!QFileInfo::exists(done) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(done));
}

TEST_F(CollectorTest, TheLoaderGetsNoneOfTheProgramsOpenFiles)
{
    install({QStringLiteral("DLOOKUP.EXE")});
    // Opened as a library or a socket would be, without close-on-exec.
    const int held = ::open(QFile::encodeName(loaderFile(QStringLiteral("held-open.txt"))).constData(),
                            O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    TCzyt8300 collector(settings(QStringLiteral("DLOOKUP.EXE"), QStringLiteral("DATA_READ.EXE")));
    EXPECT_TRUE(collector.zapisDoCzytnika(m_loaders.path()));
    const QString fds = QString::fromUtf8(readAll(loaderFile(QStringLiteral("fds.txt"))));
    // Without this a missing or empty list would pass the next check.
    EXPECT_FALSE(fds.isEmpty());
    EXPECT_FALSE(fds.contains(QStringLiteral("held-open.txt"))) << fds.toStdString();
    ::close(held);
}

TEST_F(CollectorTest, AMissingLoaderIsReported)
{
    TCzyt8300 collector(settings(QStringLiteral("DLOOKUP.EXE"), QStringLiteral("DATA_READ.EXE")));
    EXPECT_FALSE(collector.odczytZCzytnika(m_loaders.path()));
    EXPECT_EQ(m_prompt.texts,
              QStringList{QStringLiteral("Nie udało się uruchomić programu! (upewnij się czy podano dobrą ścieżkę)")});
    // The exchange folder is prepared before the start is tried, so it exists even though no
    // loader ran.
    EXPECT_TRUE(QFileInfo(TCzyt8300::FolderWymiany()).isDir());
}

} // namespace
} // namespace vask::purchases
