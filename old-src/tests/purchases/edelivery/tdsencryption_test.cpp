// The encrypted connection of the outside imports: the connection string and
// the private freetds.conf for each Encryption value, values that could add a
// setting to the file, the file's permissions, and FreeTDS's ODBC driver
// against a listener in the test that answers its first packet.

#include "purchases/edelivery/impwfmag.h"

#include "outsidefixture.h"

#include "core/profiles/secretcipher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <ctime>
#include <thread>

#ifdef VASK_TEST_TLS
#include <gnutls/gnutls.h>
#include <gnutls/x509.h>
#endif

namespace vask::purchases {
namespace {

// Checks how an import's connection settings become an ODBC string and, when encryption is
// required, a section of a FreeTDS file, and what the driver then does with them. The text tests
// compare the results of PolaczenieTds and the written file; one test runs the import module with
// a connection that only records what it is given. The driver tests run the installed driver
// against listeners that serve one connection each in a thread of their own. A listener's results
// may be read only after finish(), which joins that thread. The password holds a semicolon and a
// closing brace, so a string that quotes it wrongly fails the comparisons.
const QString kHaslo = QStringLiteral("Ta;jne}");

// SysUser is false, so the login and password go into the string. The login holds a closing brace,
// which has to be doubled inside the braces: stacja}12 becomes UID={stacja}}12}.
TPolaczenieZewn zLoginem(const QString &serwer, const QString &dodatkowe)
{
    TPolaczenieZewn p;
    p.SysUser = false;
    p.Server = serwer;
    p.DB = QStringLiteral("WAPRO");
    p.Login = QStringLiteral("stacja}12");
    p.Pass = kHaslo;
    p.DodParamPolaczenia = dodatkowe;
    return p;
}

// The expected file text: the caller's own lines first, then the three encryption lines that each
// such file must end with. The tests compare the whole text, so a changed order or indent fails
// too.
QString sekcja(const char *ustawienia)
{
    return QStringLiteral("[vask_wfmag]\n") + QString::fromLatin1(ustawienia)
           + QStringLiteral("\tencryption = require\n\tca file = system\n\tcheck certificate hostname = yes\n");
}

// The mask keeps the permission bits with setuid, setgid and sticky, and drops the file type. A
// failed stat gives -1, which equals no mode, so a missing file fails the comparison.
int trybPliku(const QString &sciezka)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(sciezka).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

TEST(TdsEncryptionTest, RequireGoesThroughAFileSectionAndOtherValuesKeepTheDirectString)
{
    // Servername names a section of freetds.conf, where Server names the host itself. The host,
    // port and TDS version therefore have to stand in the file and are absent from this string.
    const QString zFreeTds = QStringLiteral("Driver={FreeTDS};Servername={vask_wfmag};Database={WAPRO};"
                                            "UID={stacja}}12};PWD={Ta;jne}}};");
    const struct
    {
        const char *serwer, *dodatkowe;
        // An empty 'plik' means that no file text may come back and the direct string is used.
        QString polaczenie, plik;
    } przypadki[] = {
        {"wfmag", "", QStringLiteral("Driver={FreeTDS};Server={wfmag};Database={WAPRO};UID={stacja}}12};PWD={Ta;jne}}};"),
         {}},
        {"wfmag", "Encryption=off;Port=1433",
         QStringLiteral("Driver={FreeTDS};Server={wfmag};Database={WAPRO};UID={stacja}}12};PWD={Ta;jne}}};"
                        "Encryption={off};Port={1433};"),
         {}},
        {"wfmag", "Encryption=request",
         QStringLiteral("Driver={FreeTDS};Server={wfmag};Database={WAPRO};UID={stacja}}12};PWD={Ta;jne}}};"
                        "Encryption={request};"),
         {}},
        {"wfmag.siec.local", "Port=1433; TDS_Version=7.4;Encryption=require;ClientCharset=UTF-8",
         zFreeTds + QStringLiteral("ClientCharset={UTF-8};"),
         sekcja("\thost = wfmag.siec.local\n\tport = 1433\n\ttds version = 7.4\n")},
        {"wfmag\\SQLEXPRESS", "encryption=REQUIRE", zFreeTds, sekcja("\thost = wfmag\n\tinstance = SQLEXPRESS\n")},
        {"10.1.2.3,1444", "Encryption=required", zFreeTds, sekcja("\thost = 10.1.2.3\n\tport = 1444\n")},
        {"10.1.2.3,1444", "Encryption=require;Port=1500", zFreeTds, sekcja("\thost = 10.1.2.3\n\tport = 1500\n")},
    };
    for (const auto &c : przypadki) {
        const TPolaczenieTds t = PolaczenieTds(zLoginem(QString::fromLatin1(c.serwer), QString::fromLatin1(c.dodatkowe)),
                                               QStringLiteral("vask_wfmag"));
        EXPECT_TRUE(t.Blad.isEmpty()) << c.dodatkowe << ": " << t.Blad.toStdString();
        EXPECT_EQ(t.Polaczenie, c.polaczenie) << c.dodatkowe;
        EXPECT_EQ(t.Konfiguracja, c.plik) << c.dodatkowe;
        // The credentials belong in the connection string alone; the file must hold neither of
        // them.
        EXPECT_FALSE(t.Konfiguracja.contains(QStringLiteral("stacja"))) << c.dodatkowe;
        EXPECT_FALSE(t.Konfiguracja.contains(kHaslo)) << c.dodatkowe;
    }
    // Windows' login through the file as well.
    TPolaczenieZewn p = zLoginem(QStringLiteral("wfmag"), QStringLiteral("Encryption=require"));
    // The trusted login replaces UID and PWD together, though the login and password are still set
    // in p.
    p.SysUser = true;
    EXPECT_EQ(PolaczenieTds(p, QStringLiteral("vask_wfmag")).Polaczenie,
              QStringLiteral("Driver={FreeTDS};Servername={vask_wfmag};Database={WAPRO};Trusted_Connection=Yes;"));
}

// The file is read line by line, so a line break inside a value would begin a setting of its own.
// A refusal has to leave both results empty, so that a caller has nothing to connect with.
TEST(TdsEncryptionTest, AValueThatCouldAddASettingToTheFileIsRefused)
{
    // Besides line breaks the rows cover characters with a meaning in the file or the string
    // (brackets, braces, # and ;), an empty server, a port above 65535, and an instance given
    // together with a port.
    const struct
    {
        const char *serwer, *dodatkowe;
    } przypadki[] = {
        {"x\n ca file = /tmp/evil", "Encryption=require"},
        {"x\r\ncheck certificate hostname = no", "Encryption=require"},
        {"x\\inst\nca file = /tmp/evil", "Encryption=require"},
        {"x}", "Encryption=require"},
        {"{x}", "Encryption=require"},
        {"[global]", "Encryption=require"},
        {"x # ca file = /tmp/evil", "Encryption=require"},
        {"x;y", "Encryption=require"},
        {"", "Encryption=require"},
        {"wfmag", "Encryption=require;Port=1433\n ca file = /tmp/evil"},
        {"wfmag", "Encryption=require;TDS_Version=7.4\ncheck certificate hostname = no"},
        {"wfmag", "Encryption=require;TDS_Version={7.4}"},
        {"wfmag", "Encryption=require;Port=70000"},
        {"wfmag\\SQLEXPRESS", "Encryption=require;Port=1433"},
    };
    for (const auto &c : przypadki) {
        const TPolaczenieTds t = PolaczenieTds(zLoginem(QString::fromLatin1(c.serwer), QString::fromLatin1(c.dodatkowe)),
                                               QStringLiteral("vask_wfmag"));
        EXPECT_FALSE(t.Blad.isEmpty()) << c.serwer << " / " << c.dodatkowe;
        EXPECT_TRUE(t.Konfiguracja.isEmpty()) << c.serwer << " / " << c.dodatkowe;
        EXPECT_TRUE(t.Polaczenie.isEmpty()) << c.serwer << " / " << c.dodatkowe;
        EXPECT_FALSE(t.Blad.contains(kHaslo));
    }
    // The section name does not come from the settings, so the text builder is called directly.
    // The bracket and line break in "a]\n[b" would close the first header and open a second
    // section.
    QString blad;
    EXPECT_TRUE(db::FreeTdsConfText({.section = QStringLiteral("a]\n[b"), .host = QStringLiteral("h"), .instance = {},
                                              .port = {}, .tdsVersion = {}},
                                             blad).isEmpty());
    EXPECT_FALSE(blad.isEmpty());
}

TEST(TdsEncryptionTest, TheFileIsTheOwnersOnlyAndReplacedWhole)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The folder does not exist yet, so WriteFreeTdsConf has to create it and its 0700 is that
    // function's doing.
    const QString folder = tmp.filePath(QStringLiteral("tds"));
    const QString plik = folder + QStringLiteral("/vask_wfmag.conf");
    QString blad;
    ASSERT_TRUE(db::WriteFreeTdsConf(plik, QStringLiteral("[a]\n\thost = h\n"), blad)) << blad.toStdString();
    EXPECT_EQ(trybPliku(folder), 0700);
    EXPECT_EQ(trybPliku(plik), 0600);
    // A file left readable by others, and longer, is replaced by the new text alone.
    ASSERT_TRUE(QFile::setPermissions(plik, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
    // The new text is 4 bytes and the old one 14, so writing over the file without cutting it
    // would leave 10 old bytes behind, and the mode would stay readable by the group and others.
    ASSERT_TRUE(db::WriteFreeTdsConf(plik, QStringLiteral("[b]\n"), blad)) << blad.toStdString();
    EXPECT_EQ(trybPliku(plik), 0600);
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[b]\n"));
    // A folder that cannot be made is an error, not a file elsewhere.
    EXPECT_FALSE(db::WriteFreeTdsConf(plik + QStringLiteral("/x.conf"), QStringLiteral("[c]\n"), blad));
    // 'plik' is a regular file, so nothing can be created below it, not even by root. A folder
    // merely closed by its permissions would not stop root.
    EXPECT_FALSE(blad.isEmpty());
    // An existing folder that others may write is left as it is and refused.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::WriteOther | QFileDevice::ExeOther));
    EXPECT_FALSE(db::WriteFreeTdsConf(plik, QStringLiteral("[d]\n"), blad));
    EXPECT_FALSE(blad.isEmpty());
    // 0703 is the owner's 0700 plus write (2) and search (1) for others. Finding it unchanged
    // shows that the refusal did not tighten the folder on the way.
    EXPECT_EQ(trybPliku(folder), 0703);
}

// Keeps what the module hands to its connection; connects to nothing.
class RecordingSql : public db::OutsideSql
{
public:
    // The module owns this object, so the test could not ask it for its records later; they go
    // into the test's own lists instead. Those lists must outlive the module.
    RecordingSql(QStringList &strings, QStringList &confs) : m_strings(strings), m_confs(confs) {}
    bool Connect(const QString &connectionString, QString &error) override
    {
        m_strings << connectionString;
        // Read at the moment of connecting, so the path counts only if the module set it before
        // calling Connect. An empty entry stands for a connection without a private file.
        m_confs << FreeTdsConf();
        // A fixed text, so the test can see that the module hands the connection's own error on
        // unchanged.
        error = QStringLiteral("brak serwera");
        return false;
    }
    bool IsOpen() const override { return false; }
    db::TMemDataSet Query(const QString &, const db::OutsideParams &, int) override { return db::TMemDataSet(QString()); }
    void Close() override {}

private:
    QStringList &m_strings;
    QStringList &m_confs;
};

class TdsImportTest : public test::OutsideNotesTest
{
};

// One module object connects three times while the stored settings change in between, so the
// settings have to be read anew on each ConnectToWFMAG and nothing may linger from the call
// before.
TEST_F(TdsImportTest, TheModuleWritesTheFileWithoutTheLoginAndFollowsAChangedSetting)
{
    const QString s = QStringLiteral("WFMAG");
    centrala->WriteBool(s, QStringLiteral("SysUser"), false);
    centrala->WriteString(s, QStringLiteral("Server"), QStringLiteral("wfmag.siec.local"));
    centrala->WriteString(s, QStringLiteral("DB"), QStringLiteral("WAPRO"));
    centrala->WriteString(s, QStringLiteral("DodParamPolaczenia"), QStringLiteral("Encryption=require;Port=1433"));
    // The login and password are stored encrypted, and the expected string below holds them in
    // plain form, so the module has to decrypt them on the way.
    stacja->WriteString(s, QStringLiteral("Login"), Szyfr(QStringLiteral("stacja12")));
    stacja->WriteString(s, QStringLiteral("Pass"), Szyfr(QStringLiteral("Tajne!1")));
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Declared before the module, and so destroyed after it: the recorder inside the module keeps
    // references to both lists.
    QStringList strings, confs;
    TImpDokzWFMag m(db(), centrala.get(), stacja.get(), std::make_unique<RecordingSql>(strings, confs),
                    TDialektZewn::PostgreSql);
    // Has to be set before the first connection, so that the file lands in the temporary folder.
    m.FolderTds = tmp.path();
    EXPECT_FALSE(m.ConnectToWFMAG());
    EXPECT_EQ(m.ErrorMsg, QStringLiteral("brak serwera"));
    const QString plik = tmp.filePath(QStringLiteral("vask_wfmag.conf"));
    ASSERT_EQ(confs, QStringList{plik});
    // Port=1433 was given as an additional parameter but is missing here, because it moved into
    // the file.
    EXPECT_EQ(strings.value(0), QStringLiteral("Driver={FreeTDS};Servername={vask_wfmag};Database={WAPRO};"
                                               "UID={stacja12};PWD={Tajne!1};"));
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString tekst = QString::fromUtf8(f.readAll());
    EXPECT_EQ(tekst, sekcja("\thost = wfmag.siec.local\n\tport = 1433\n"));
    EXPECT_FALSE(tekst.contains(QStringLiteral("stacja12")));
    EXPECT_FALSE(tekst.contains(QStringLiteral("Tajne")));
    EXPECT_EQ(trybPliku(plik), 0600);

    // Back to an unencrypted connection: no file handed on any more.
    centrala->WriteString(s, QStringLiteral("DodParamPolaczenia"), QStringLiteral("Encryption=off"));
    EXPECT_FALSE(m.ConnectToWFMAG());
    ASSERT_EQ(confs.size(), 2);
    // The file of the first call may still lie in the folder; what counts is that its path was
    // cleared on the connection.
    EXPECT_TRUE(confs[1].isEmpty());
    EXPECT_TRUE(strings[1].startsWith(QStringLiteral("Driver={FreeTDS};Server={wfmag.siec.local};")));

    // A refused value connects to nothing and says why.
    centrala->WriteString(s, QStringLiteral("Server"), QStringLiteral("x\n ca file = /tmp/evil"));
    centrala->WriteString(s, QStringLiteral("DodParamPolaczenia"), QStringLiteral("Encryption=require"));
    EXPECT_FALSE(m.ConnectToWFMAG());
    // Still two entries: the refusal comes before the connection's Connect is called.
    EXPECT_EQ(strings.size(), 2);
    EXPECT_TRUE(m.ErrorMsg.contains(QStringLiteral("serwer"))) << m.ErrorMsg.toStdString();
}

// Reads 'n' bytes; false at the end of the connection. The limit is a safety
// only for a driver that would hang, far above any connect.
bool tdsRead(int fd, unsigned char *out, size_t n)
{
    // TCP keeps no packet borders, so recv may give less than asked for: an 8-byte header can come
    // as 5 and then 3 bytes. With n = 0 the loop is skipped and the result is true, which a packet
    // without data relies on.
    for (size_t got = 0; got < n;) {
        pollfd p{fd, POLLIN, 0};
        // The limit holds for each wait, not for the whole read. A timeout (0) and an error (-1)
        // end the read alike.
        if (::poll(&p, 1, 60000) <= 0)
            return false;
        const ssize_t r = ::recv(fd, out + got, n - got, 0);
        if (r <= 0)
            return false;
        got += size_t(r);
    }
    return true;
}

// A TDS packet: its type, -1 at the end of the connection; its data into 'data'.
int tdsPacket(int fd, QByteArray *data = nullptr)
{
    // The 8 bytes before the data of each packet: the type is in byte 0, the length in bytes 2 and
    // 3.
    std::array<unsigned char, 8> h{};
    if (!tdsRead(fd, h.data(), h.size()))
        return -1;
    // High byte first, and the header counts too: 0x00 0x1A is 26, which leaves 18 bytes of data.
    const size_t length = (size_t(h[2]) << 8) | h[3];
    // Both values are unsigned, so with a length below 8 the subtraction below would wrap to a
    // huge size.
    if (length < h.size())
        return -1;
    QByteArray d(qsizetype(length - h.size()), '\0');
    // The data is read even when the caller does not want it, since the next call must start at
    // the next header.
    if (!tdsRead(fd, reinterpret_cast<unsigned char *>(d.data()), size_t(d.size())))
        return -1;
    if (data)
        *data = d;
    return h[0];
}

// The server's pre-login answer: version 15.0 and the encryption byte.
QByteArray tdsPreloginAnswer(unsigned char encryption)
{
    static const unsigned char answer[] = {0x04, 0x01, 0x00, 0x1A, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x06,
                                           0x01, 0x00, 0x11, 0x00, 0x01, 0xFF, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x00};
    // The encryption byte is the packet's last, so it can simply be appended: 25 fixed bytes and
    // this one make the 26 (0x1A) given as the length. A change to the array's size needs that
    // length changed too.
    return QByteArray(reinterpret_cast<const char *>(answer), sizeof answer) + char(encryption);
}

bool tdsSend(int fd, const QByteArray &b)
{
    // The driver may have hung up already; without MSG_NOSIGNAL the write would raise SIGPIPE and
    // end the whole test program. A partial send counts as a failure.
    return ::send(fd, b.constData(), size_t(b.size()), MSG_NOSIGNAL) == ssize_t(b.size());
}

// A socket listening on a free port of 127.0.0.1; -1 when none.
int tdsListen(int &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname
    // then tells which it was.
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The order matters: the socket is checked before it is used, and the port is known only after
    // bind. On failure 'port' keeps its old value, the 0 that the tests check for.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    port = ntohs(a.sin_port);
    return fd;
}

// The first connection's socket; -1 when none comes.
int tdsAccept(int fd)
{
    pollfd p{fd, POLLIN, 0};
    // A waiting connection makes the listening socket readable. Polling first bounds the wait,
    // since a bare accept would block the joining thread for good if the driver never came.
    return ::poll(&p, 1, 60000) > 0 ? ::accept(fd, nullptr, nullptr) : -1;
}

// A TDS server that answers the driver's first packet (the pre-login) with
// "encryption not supported", then reports the type of the driver's next
// packet: 0x10 is a login, the password in it.
class PreloginListener
{
public:
    // The socket listens before the constructor returns, so the port can be used at once and a
    // connection made before the thread reaches accept simply queues. If listening fails there is
    // no thread and the port stays 0.
    PreloginListener()
    {
        m_fd = tdsListen(port);
        if (m_fd >= 0)
            m_thread = std::thread([this] { serve(); });
    }
    // The thread still uses m_fd, so it is joined before the socket is closed.
    ~PreloginListener()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The running thread holds 'this' and the object owns its socket, so a copy would leave the
    // thread with the wrong object and close the socket twice.
    PreloginListener(const PreloginListener &) = delete;
    PreloginListener &operator=(const PreloginListener &) = delete;
    // Call it before reading 'first' and 'next': the thread writes them without a lock, and the
    // join puts those writes before the reads. A second join, as in the destructor, is skipped by
    // joinable().
    void finish()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    int port = 0;
    int first = -1; // the type of the first packet, -1: none
    int next = -1;  // of the packet after the answer

private:
    // 'next' stays -1 when the first packet is no pre-login, when the answer cannot be sent, or
    // when the driver hangs up after it. The last is what the test expects for require.
    void serve()
    {
        const int c = tdsAccept(m_fd);
        if (c < 0)
            return;
        first = tdsPacket(c);
        // ENCRYPT_NOT_SUP.
        if (first == 0x12 && tdsSend(c, tdsPreloginAnswer(0x02)))
            next = tdsPacket(c);
        ::close(c);
    }

    int m_fd = -1;
    std::thread m_thread;
};

// The listener gives the same answer each time, so only the Encryption value can change the
// outcome: off and request go on to a login, require stops before it.
TEST(TdsDriverTest, RequireThroughTheFileIsRefusedByTheDriverBeforeTheLogin)
{
    if (!QFile::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so")))
        GTEST_SKIP() << "FreeTDS's ODBC driver is not installed";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const struct
    {
        const char *szyfrowanie;
        bool login; // the driver sent its login with the password
    } przypadki[] = {{"off", true}, {"request", true}, {"require", false}};
    for (const auto &c : przypadki) {
        // A listener serves one connection, so each round needs a new one, and the settings are
        // built after it because they contain its port.
        PreloginListener serwer;
        ASSERT_GT(serwer.port, 0);
        const TPolaczenieTds t =
            PolaczenieTds(zLoginem(QStringLiteral("127.0.0.1"), QStringLiteral("TDS_Version=7.4;Port=%1;Encryption=%2")
                                                                    .arg(serwer.port)
                                                                    .arg(QLatin1String(c.szyfrowanie))),
                          QStringLiteral("vask_wfmag"));
        ASSERT_TRUE(t.Blad.isEmpty()) << t.Blad.toStdString();
        db::OdbcOutsideSql odbc(10);
        // Only require gives a file text; off and request carry the port in the string and leave
        // the driver without a private file.
        if (!t.Konfiguracja.isEmpty()) {
            const QString plik = tmp.filePath(QStringLiteral("vask_wfmag.conf"));
            QString blad;
            ASSERT_TRUE(db::WriteFreeTdsConf(plik, t.Konfiguracja, blad)) << blad.toStdString();
            odbc.SetFreeTdsConf(plik);
        }
        // A marker that need not exist as a file. It shows that Connect, which may point the
        // variable at its own file for a while, puts the earlier value back.
        qputenv("FREETDSCONF", "/nonexistent/earlier.conf");
        QString blad;
        // Connecting fails in all three rounds, since the listener never answers a login. The
        // difference shows only in the packets it received.
        EXPECT_FALSE(odbc.Connect(t.Polaczenie, blad)) << c.szyfrowanie;
        serwer.finish();
        // The other FreeTDS connections see the earlier file again.
        EXPECT_EQ(qgetenv("FREETDSCONF"), QByteArray("/nonexistent/earlier.conf"));
        qunsetenv("FREETDSCONF");
        // The driver reached the host and port the file alone names.
        EXPECT_EQ(serwer.first, 0x12) << c.szyfrowanie << ": " << blad.toStdString();
        // Compared as a truth value: for require 'next' is normally -1, and whatever is not a
        // login packet passes as "no login".
        EXPECT_EQ(serwer.next == 0x10, c.login) << c.szyfrowanie << ": " << serwer.next;
        EXPECT_FALSE(blad.contains(kHaslo));
    }
}

#ifdef VASK_TEST_TLS
// A TDS server that agrees to encrypt and runs TLS 1.2 with a certificate
// no authority signed, for 127.0.0.1: the handshake's records travel in
// pre-login packets, the records after it as they are. 'login' tells
// whether the driver went on to send its (encrypted) login.
class TlsListener
{
public:
    TlsListener()
    {
        gnutls_x509_privkey_init(&m_key);
        gnutls_x509_crt_init(&m_crt);
        gnutls_certificate_allocate_credentials(&m_cred);
        // The address stands in the certificate as well as in its common name, so the name matches
        // the host and only the missing authority is left as a reason to refuse it.
        const unsigned char ip[] = {127, 0, 0, 1};
        const time_t now = time(nullptr);
        static const char cn[] = "127.0.0.1";
        // Each step runs only if those before it succeeded. Signing comes after the fields and the
        // key are set, because the signature covers them; the certificate is its own issuer. The
        // validity runs from an hour ago to a day ahead, so the dates give no reason to refuse it.
        const bool ready =
            gnutls_x509_privkey_generate(m_key, GNUTLS_PK_ECDSA, GNUTLS_CURVE_TO_BITS(GNUTLS_ECC_CURVE_SECP256R1), 0)
                == 0
            && gnutls_x509_crt_set_version(m_crt, 3) == 0 && gnutls_x509_crt_set_serial(m_crt, "\x01", 1) == 0
            && gnutls_x509_crt_set_activation_time(m_crt, now - 3600) == 0
            && gnutls_x509_crt_set_expiration_time(m_crt, now + 86400) == 0
            && gnutls_x509_crt_set_dn_by_oid(m_crt, GNUTLS_OID_X520_COMMON_NAME, 0, cn, sizeof cn - 1) == 0
            && gnutls_x509_crt_set_subject_alt_name(m_crt, GNUTLS_SAN_IPADDRESS, ip, sizeof ip, GNUTLS_FSAN_SET) == 0
            && gnutls_x509_crt_set_key(m_crt, m_key) == 0 && gnutls_x509_crt_sign2(m_crt, m_crt, m_key, GNUTLS_DIG_SHA256, 0) == 0
            && gnutls_certificate_set_x509_key(m_cred, &m_crt, 1, m_key) == 0;
        // A failed certificate leaves the port at 0, and the test's check of the port stops there.
        m_fd = ready ? tdsListen(port) : -1;
        if (m_fd >= 0)
            m_thread = std::thread([this] { serve(); });
    }
    ~TlsListener()
    {
        // The thread uses the credentials and the socket until it ends, so it is joined before
        // either is released.
        finish();
        if (m_fd >= 0)
            ::close(m_fd);
        gnutls_certificate_free_credentials(m_cred);
        gnutls_x509_crt_deinit(m_crt);
        gnutls_x509_privkey_deinit(m_key);
    }
    TlsListener(const TlsListener &) = delete;
    TlsListener &operator=(const TlsListener &) = delete;
    void finish()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    int port = 0;
    bool handshake = false; // the server's side of the handshake completed
    bool login = false;     // a login packet came through the encrypted channel

private:
    // GnuTLS reads through this function. During the handshake it hands out the data of pre-login
    // packets, afterwards the bytes straight from the socket.
    static ssize_t pull(gnutls_transport_ptr_t self, void *out, size_t n)
    {
        auto *l = static_cast<TlsListener *>(self);
        if (l->m_raw) {
            pollfd p{l->m_client, POLLIN, 0};
            return ::poll(&p, 1, 60000) > 0 ? ::recv(l->m_client, out, n, 0) : -1;
        }
        // A new packet is fetched only when the last one is used up, for GnuTLS may ask for less
        // than it holds: if 5 of 100 bytes are taken, 95 stay in m_in for the next call. A return
        // of 0 tells GnuTLS that the connection ended.
        if (l->m_in.isEmpty() && tdsPacket(l->m_client, &l->m_in) < 0)
            return 0;
        const size_t k = std::min(n, size_t(l->m_in.size()));
        memcpy(out, l->m_in.constData(), k);
        l->m_in.remove(0, qsizetype(k));
        return ssize_t(k);
    }
    static ssize_t push(gnutls_transport_ptr_t self, const void *data, size_t n)
    {
        auto *l = static_cast<TlsListener *>(self);
        if (l->m_raw)
            return ::send(l->m_client, data, n, MSG_NOSIGNAL);
        // At most 4088 bytes of data, with the header 4096 in a packet. GnuTLS is told how much
        // was taken and calls again with the rest: 5000 bytes go out as 4088 and then 912.
        const size_t k = std::min<size_t>(n, 4088);
        QByteArray b("\x12\x01\x00\x00\x00\x00\x00\x00", 8);
        // The length counts the header and goes high byte first: for k = 300 it is 308, the bytes
        // 0x01 and 0x34.
        b[2] = char((k + 8) >> 8);
        b[3] = char((k + 8) & 0xFF);
        b.append(static_cast<const char *>(data), qsizetype(k));
        return tdsSend(l->m_client, b) ? ssize_t(k) : -1;
    }
    void serve()
    {
        m_client = tdsAccept(m_fd);
        if (m_client < 0)
            return;
        // ENCRYPT_ON.
        if (tdsPacket(m_client) == 0x12 && tdsSend(m_client, tdsPreloginAnswer(0x01))) {
            gnutls_session_t s = nullptr;
            gnutls_init(&s, GNUTLS_SERVER | GNUTLS_NO_TICKETS);
            gnutls_priority_set_direct(s, "NORMAL:-VERS-ALL:+VERS-TLS1.2", nullptr);
            gnutls_credentials_set(s, GNUTLS_CRD_CERTIFICATE, m_cred);
            // This pointer comes back as 'self' in pull and push, which are static because GnuTLS
            // takes plain C functions.
            gnutls_transport_set_ptr(s, this);
            gnutls_transport_set_pull_function(s, pull);
            gnutls_transport_set_push_function(s, push);
            int r = 0;
            // Errors that are not fatal, such as a warning alert, only mean that the handshake is
            // to be called again.
            do
                r = gnutls_handshake(s);
            while (r < 0 && !gnutls_error_is_fatal(r));
            handshake = r == 0;
            if (handshake) {
                // Switched only now: in a full TLS 1.2 handshake the server sends the last
                // message, and that one still has to travel inside a pre-login packet.
                m_raw = true;
                // One decrypted byte is enough, since the first byte of a TDS packet is its type.
                unsigned char first = 0;
                do
                    r = int(gnutls_record_recv(s, &first, 1));
                while (r < 0 && !gnutls_error_is_fatal(r));
                // r is 0 when the driver closed the channel and negative on a fatal error; both
                // mean that no login came.
                login = r == 1 && first == 0x10;
            }
            gnutls_deinit(s);
        }
        ::close(m_client);
    }

    int m_fd = -1;
    int m_client = -1;
    // Read by pull and push and set by serve(), all on the listener's thread, so it needs no lock.
    bool m_raw = false;
    QByteArray m_in;
    gnutls_x509_privkey_t m_key = nullptr;
    gnutls_x509_crt_t m_crt = nullptr;
    gnutls_certificate_credentials_t m_cred = nullptr;
    std::thread m_thread;
};

// Both rounds ask for encryption with the same settings and meet the same kind of certificate;
// only the route, direct string or file, differs.
TEST(TdsDriverTest, ACertificateNoAuthoritySignedIsRefusedThroughTheFile)
{
    if (!QFile::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so")))
        GTEST_SKIP() << "FreeTDS's ODBC driver is not installed";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const struct
    {
        bool przezPlik;
        bool login; // the driver accepted the certificate and sent its login
    } przypadki[] = {{false, true}, {true, false}};
    for (const auto &c : przypadki) {
        TlsListener serwer;
        ASSERT_GT(serwer.port, 0);
        const TPolaczenieZewn p = zLoginem(QStringLiteral("127.0.0.1"),
                                           QStringLiteral("TDS_Version=7.4;Port=%1;Encryption=require").arg(serwer.port));
        db::OdbcOutsideSql odbc(10);
        QString polaczenie = PolaczenieMSSQL(p);
        if (c.przezPlik) {
            // The way the imports connect.
            const TPolaczenieTds t = PolaczenieTds(p, QStringLiteral("vask_wfmag"));
            const QString plik = tmp.filePath(QStringLiteral("vask_wfmag.conf"));
            QString blad;
            ASSERT_TRUE(db::WriteFreeTdsConf(plik, t.Konfiguracja, blad)) << blad.toStdString();
            odbc.SetFreeTdsConf(plik);
            polaczenie = t.Polaczenie;
        }
        QString blad;
        // Fails in both rounds, as the listener hangs up without answering a login, so the result
        // is read from the listener.
        EXPECT_FALSE(odbc.Connect(polaczenie, blad));
        serwer.finish();
        // The direct string encrypts without looking at the certificate:
        // the listener's TLS works, and the file alone makes the difference.
        EXPECT_EQ(serwer.login, c.login) << c.przezPlik << ": " << blad.toStdString();
        if (c.przezPlik) {
            // The driver turns the certificate down before its own last handshake message, so the
            // server's side never completes either.
            EXPECT_FALSE(serwer.handshake);
        }
    }
}
#endif

} // namespace
} // namespace vask::purchases
