#include "invoicing/pdfsupport.h"

#include "core/log/debugut.h"
#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "sales/parfak.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlField>
#include <QTemporaryDir>

#include "invoicing/peers/smtppeer.h"

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

using test::SmtpPeer;

// Every document template prints its number and the document's ID.
class DocSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    // The record arrives as an untyped pointer, so the template number alone decides which
    // structure it is read as. A template sent to the wrong branch would take its ID from the
    // wrong place in memory.
    bool SetParams(void *record) override
    {
        // Each template reads the record its callers hand it.
        if (TemplateID() == sales::WydrukParFak)
            m_id = static_cast<sales::TParametryParFak *>(record)->ID;
        else if (sales::CzyWzorzecKrotki(TemplateID()))
            m_id = static_cast<sales::TDokRozchShortRec *>(record)->ID;
        else
            m_id = static_cast<sales::TPTDRozchParams *>(record)->DokID;
        return true;
    }
    // The answer is the same for each token. Template 4 with document 17 gives "szablon 4 dokument
    // 17", the text the tests look for in the PDF.
    void GetField(TFieldToken &token) override
    {
        token.SetString(QStringLiteral("szablon %1 dokument %2").arg(TemplateID()).arg(m_id));
    }

private:
    int m_id = 0;
};

// Registers one factory for all the listed numbers; they share the DOC files and differ by the
// number passed in as tid. A template that a test prints has to be in this list.
void registerDocTemplates()
{
    for (quint16 id : {4, 5, 36, 42, 43, 46, 188, 204}) {
        RegisterPrintTemp(id, [](quint16 tid, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                                 TTemplateTokens *&tokens) {
            s = new DocSource(tid, c.Printer);
            LoadTemplateFiles(QStringLiteral("DOC.IMA"), QStringLiteral("DOC.TOK"), s, image, tokens);
            return quint16(0);
        });
    }
}

// Waits up to 30 seconds and returns standard output alone. A program that cannot start, or that
// writes just an error message, gives an empty string, so the checks on its text fail instead of
// hanging.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PdfSupportTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The plain pointer is taken before the move, since reg is empty afterwards. The tests
        // write settings through it until TearDown replaces the global object.
        global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        // The name holds markup characters and Polish letters on purpose: the message test needs
        // them to show HTML escaping and the Windows-1250 encoding.
        global->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja <Łódź> & Syn"));
        global->WriteString(QStringLiteral("Ajent"), QStringLiteral("Adres"), QStringLiteral("ul. Polna 1"));
        ASSERT_TRUE(dir.isValid());
        // The image has a single slot, {1}, and the token file a single field, so a printed page
        // holds just the text GetField returns.
        writeFile(QStringLiteral("DOC.IMA"), "{1}\r\n");
        writeFile(QStringLiteral("DOC.TOK"), "F 1\r\n");
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        registerDocTemplates();
    }
    void TearDown() override
    {
        DonePrintManager();
        SetGlobalRegAccess(nullptr);
        // The mail tests map a port and name a certificate file here; left in place, these would
        // reach later tests.
        SetSmtpTransportOptions({});
    }
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The "-" makes pdftotext write to standard output instead of a file, which is what run()
    // collects.
    static QString pdfText(const QString &file)
    {
        return run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    }

    TRegAccess *global = nullptr;
    QTemporaryDir dir;
};

TEST_F(PdfSupportTest, FileNameRuleReplacesSlashesAndBlanks)
{
    // The folder is passed with two slashes at its end, and the resulting path must still lie
    // directly in it.
    const QString name = TPDFsupport::BuildPdfFilePath(dir.path() + QStringLiteral("//"), QStringLiteral("FV"),
                                                       QDateTime(QDate(2024, 12, 3), QTime(10, 0)),
                                                       QStringLiteral("FV/12/2024"));
    EXPECT_EQ(QFileInfo(name).absolutePath(), dir.path());
    // The kind comes first, then the number with its slashes turned into underscores, then the
    // date: "FV", "FV/12/2024" and 3 December 2024 give "FV_FV_12_2024_20241203". The last two
    // groups vary between runs, so just their form is checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^FV_FV_12_2024_20241203_\\d{6}_[0-9A-F]{6}\\.pdf$"))
                    .match(QFileInfo(name).fileName())
                    .hasMatch())
        << name.toStdString();
    const QString blanks = TPDFsupport::BuildPdfFilePath(dir.path(), QStringLiteral("FVK"), QDateTime::currentDateTime(),
                                                         QStringLiteral("K 1\\A"));
    // Both the blank and the backslash become underscores: "K 1\A" turns into "K_1_A".
    EXPECT_TRUE(QFileInfo(blanks).fileName().startsWith(QStringLiteral("FVK_K_1_A_"))) << blanks.toStdString();
}

TEST_F(PdfSupportTest, TemplatesByKindAndTheDeliveryNoteSummary)
{
    TPDFsupport pdf;
    const QString out = dir.filePath(QStringLiteral("de"));
    // One document kind and the files expected from it. The two cases with an attachment differ in
    // dotyczy alone, 3 or 12, and that picks summary template 46 or 188. State 4194304 is what
    // separates template 204 from 42 for the same type 10.
    struct Case
    {
        const char *name;
        int typDok, stan, dotyczy;
        bool attachment;
        QStringList expected; // template per file
    } cases[] = {
        {"invoice", 1, 0, 0, false, {"szablon 4"}},
        {"header correction", 10, 4194304, 0, false, {"szablon 204"}},
        {"correction", 10, 0, 0, false, {"szablon 42"}},
        {"invoice for delivery notes", 1, 0, 3, true, {"szablon 4", "szablon 46"}},
        {"invoice for receipts", 1, 0, 12, true, {"szablon 4", "szablon 188"}},
        {"no PDF form", 7, 0, 0, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList files = pdf.ZapiszPlik(17, QStringLiteral("FV/12/2024"), QString(), 0, c.stan, c.dotyczy,
                                                 c.attachment, false, QString(), out, QString(), c.typDok, 0);
        // This must stop the test on a mismatch, because the loop below uses the same index for
        // both lists.
        ASSERT_EQ(files.size(), c.expected.size());
        for (int i = 0; i < files.size(); ++i) {
            // The summary is printed from another record type than the invoice, so finding
            // document 17 in both files shows that each record was filled with the ID.
            EXPECT_TRUE(pdfText(files[i]).contains(c.expected[i] + QStringLiteral(" dokument 17")));
            // pdfinfo reports an unreadable file on the error channel, so empty standard output
            // means that the file is no PDF.
            EXPECT_FALSE(run(QStringLiteral("pdfinfo"), {files[i]}).isEmpty());
        }
        if (files.size() == 2) {
            EXPECT_TRUE(QFileInfo(files[1]).fileName().startsWith(QStringLiteral("FV_Zestawienie_FV_12_2024_")));
        }
    }
    // No print file is left beside the PDFs.
    EXPECT_TRUE(QDir(out).entryList({QStringLiteral("*.prn")}, QDir::Files).isEmpty());
    // The terminal user prints its own template.
    const QStringList terminal = pdf.ZapiszPlik(3, QStringLiteral("FV/1"), QString(), 0, 0, 0, false, true, QString(),
                                                out, QStringLiteral("Terminal 2"), 1, 0);
    ASSERT_EQ(terminal.size(), 1);
    // Type 1 gave template 4 above; with the user "Terminal 2" the same type gives 36.
    EXPECT_TRUE(pdfText(terminal[0]).contains(QStringLiteral("szablon 36 dokument 3")));
    // The files go into a subfolder named after the current month, such as 2024_12, and not
    // straight into the folder passed in.
    EXPECT_EQ(QFileInfo(terminal[0]).absolutePath(),
              QDir(out).filePath(QDate::currentDate().toString(QStringLiteral("yyyy_MM"))));
}

TEST_F(PdfSupportTest, QueryRowAsksForTheSummaryOnlyWhenNotCancelled)
{
    TPDFsupport pdf;
    // Builds a query row by hand with the four columns the calls below are given, so no query has
    // to run.
    auto row = [](int typDok, int dotyczy, int stan) {
        QSqlRecord r;
        auto add = [&r](const char *name, const QVariant &v) {
            QSqlField f(QString::fromLatin1(name), v.metaType());
            f.setValue(v);
            r.append(f);
        };
        add("TypDok", typDok);
        add("NrDok", QStringLiteral("FV/12/2024"));
        add("DotyczyTypDok", dotyczy);
        add("StanDokumentu", stan);
        return r;
    };
    QStringList files;
    pdf.CreatePDFFromQuery(row(1, 3, 0), 5, dir.filePath(QStringLiteral("q")), files);
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[1].contains(QStringLiteral("Zestawienie_")));
    pdf.CreatePDFFromQuery(row(1, 3, 1), 5, dir.filePath(QStringLiteral("q")), files);
    // The list still held two names from the first call. A size of 1 shows that the call replaces
    // its contents instead of adding to them, and that the changed state dropped the summary.
    EXPECT_EQ(files.size(), 1);
    EXPECT_TRUE(TPDFsupport::CzyDokumentDoPDF(row(65, 0, 0)));
    EXPECT_FALSE(TPDFsupport::CzyDokumentDoPDF(row(5, 0, 0)));
}

TEST_F(PdfSupportTest, SettingsDefaultsSubjectAndEscapedValues)
{
    TPDFsupport pdf;
    pdf.InitUstawienia();
    EXPECT_TRUE(pdf.DeletePDFAfterSend);
    EXPECT_EQ(pdf.SMTPServerPort, 587);
    EXPECT_FALSE(pdf.SMTPServerUseSSL);
    EXPECT_FALSE(pdf.SMTPAllowPlainAuth);
    EXPECT_EQ(pdf.DefPDFDir, QStringLiteral("C:\\VASK\\DE\\"));
    // The point-of-sale entry was never written by the test. InitUstawienia took it from the Ajent
    // address and stored it, as the empty default in this read proves.
    EXPECT_EQ(global->ReadString(QStringLiteral("Sprzedaz\\DokElektroniczne\\Email"), QStringLiteral("POS"), {}),
              QStringLiteral("ul. Polna 1"));
    QString subject;
    const QByteArray message = pdf.BuildMessage(QStringLiteral("FV/12/2024"), QDateTime(QDate(2024, 12, 3), QTime()),
                                                {QStringLiteral("a@b.pl")}, {}, &subject);
    EXPECT_EQ(subject, QStringLiteral("Wystawiono e-Dokument FV/12/2024..."));
    // The body is sent as 8-bit text, so decoding the whole message as Windows-1250 makes it
    // readable; the encoded subject header stays as it is.
    const QString body = decodeCodePage(message, CodePage::Windows1250);
    // The seller's name reaches the body through WebPortal too, escaped both times.
    EXPECT_EQ(body.count(QStringLiteral("Stacja &lt;Łódź&gt; &amp; Syn")), 2);
    EXPECT_FALSE(body.contains(QStringLiteral("<Łódź>")));
    EXPECT_TRUE(body.contains(QStringLiteral("z dnia 2024-12-03")));
    EXPECT_TRUE(message.contains("Subject: =?Windows-1250?B?"));
    EXPECT_TRUE(message.contains("charset=\"Windows-1250\"\r\nContent-Transfer-Encoding: 8bit"));

    // A line break in the subject would start a header of its own.
    pdf.SendDefSubject = QStringLiteral("Faktura\r\nBcc: x@y.pl");
    // The subject is refused outright rather than stripped of its line break.
    EXPECT_THROW(pdf.BuildMessage(QStringLiteral("1"), QDateTime::currentDateTime(), {}, {}), ESmtpError);
}

TEST_F(PdfSupportTest, PasswordIsStoredEncipheredAndAnOlderBase64ValueStillReads)
{
    const QString section = QStringLiteral("Sprzedaz\\DokElektroniczne\\Email");
    global->WriteString(section, QStringLiteral("SMTPServerPassword"), QStringLiteral("dGFqbmUx")); // "tajne1"
    TPDFsupport pdf;
    pdf.InitUstawienia();
    EXPECT_EQ(pdf.SMTPServerPassword, QStringLiteral("tajne1"));
    // Reading the settings has a side effect: InitUstawienia replaces the Base64 value in the
    // registry with the enciphered one.
    const QString stored = global->ReadString(section, QStringLiteral("SMTPServerPassword"), {});
    EXPECT_NE(stored, QStringLiteral("dGFqbmUx"));
    EXPECT_EQ(DeSzyfr(stored), QStringLiteral("tajne1"));
    // A second object now meets the enciphered form. It must give the same password, which would
    // fail if the value were taken for Base64 or enciphered a second time.
    TPDFsupport again;
    again.InitUstawienia();
    EXPECT_EQ(again.SMTPServerPassword, QStringLiteral("tajne1"));
}

class SmtpSendTest : public PdfSupportTest
{
protected:
    // Writes the mail settings for a well-known port and sends the connection to the peer's real
    // one. With port 587 and a peer on 40001, TPDFsupport still works with 587, while the map
    // leads to 40001. Call it after the peer has started, as its port is needed.
    void configure(int port, bool ssl, int actualPort, const QString &ca)
    {
        const QString section = QStringLiteral("Sprzedaz\\DokElektroniczne\\Email");
        global->WriteString(section, QStringLiteral("SMTPServerHost"), QStringLiteral("localhost"));
        global->WriteInteger(section, QStringLiteral("SMTPServerPort"), port);
        global->WriteBool(section, QStringLiteral("SMTPServerUseSSL"), ssl);
        global->WriteString(section, QStringLiteral("SMTPServerAddress"), QStringLiteral("konto@stacja.pl"));
        global->WriteString(section, QStringLiteral("EmailAddress"), QStringLiteral("konto@stacja.pl"));
        TPDFsupport setup;
        setup.InitUstawienia();
        // The password goes in through TPDFsupport and not through the registry, so it is stored
        // in the enciphered form the later reads expect.
        setup.ZapiszHasloSMTP(QStringLiteral("SekretneHaslo9"));
        TSmtpTransportOptions options;
        options.PortMap.insert(port, actualPort);
        options.CaFile = ca;
        options.ConnectTimeoutMs = 5000;
        SetSmtpTransportOptions(options);
    }
    // The file is closed when f goes out of scope on return, so its bytes are on disk before a
    // caller sends it.
    QString attachment(const QString &name)
    {
        const QString file = dir.filePath(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 zawartość");
        return file;
    }
};

TEST_F(SmtpSendTest, ImplicitTlsAndStartTlsDeliverTheMessageWithItsAttachment)
{
    // The SSL setting is on in both rounds; the port is what tells TLS from the first byte (465)
    // from an upgrade by STARTTLS (587).
    for (const auto &[mode, port] : {std::pair{QStringLiteral("implicit"), 465}, std::pair{QStringLiteral("starttls"), 587}}) {
        SCOPED_TRACE(mode.toStdString());
        SmtpPeer peer(mode, dir.path());
        ASSERT_GT(peer.port(), 0);
        configure(port, true, peer.port(), peer.cert());
        const QString file = attachment(QStringLiteral("FV_1.pdf"));
        TPDFsupport pdf;
        // The list also names brak.pdf, which does not exist. A missing attachment is passed over
        // and the result is still 0.
        EXPECT_EQ(pdf.WyslijPlik(QStringLiteral("FV/12/2024"), QDateTime::currentDateTime(), QStringLiteral("Kupiec"),
                                 QString(), QStringLiteral("kupiec@firma.pl"), {file, dir.filePath("brak.pdf")}),
                  0);
        // The file goes away because DeletePDFAfterSend is on by default.
        EXPECT_FALSE(QFileInfo::exists(file));
        const QStringList mails = peer.messages();
        ASSERT_EQ(mails.size(), 1);
        QFile f(mails[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray mail = f.readAll();
        EXPECT_TRUE(mail.contains("charset=\"Windows-1250\""));
        EXPECT_TRUE(mail.contains("Content-Type: application/pdf"));
        // The content is 20 bytes in UTF-8, giving 28 Base64 characters. That fits on one line of
        // the mail, so it can be searched for without regard to line breaks.
        EXPECT_TRUE(mail.contains(QByteArray("%PDF-1.4 zawartość").toBase64()));
        EXPECT_TRUE(mail.contains(encodeCodePage(QStringLiteral("W załączniku"), CodePage::Windows1250)));
        EXPECT_TRUE(peer.authLog().contains(QStringLiteral("konto@stacja.pl")));
    }
    QString all;
    // Joins the logs of both rounds, so the check for the password below covers each of them.
    for (const QString &name : QDir(GetLogFolder()).entryList({QStringLiteral("e-Dokument_*")}, QDir::Files)) {
        QFile f(QDir(GetLogFolder()).filePath(name));
        if (f.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(f.readAll());
    }
    EXPECT_TRUE(all.contains(QStringLiteral("Message sent")));
    EXPECT_TRUE(all.contains(QStringLiteral("Server SSL: True")));
    EXPECT_FALSE(all.contains(QStringLiteral("SekretneHaslo9")));
}

TEST_F(SmtpSendTest, AServerWithoutStartTlsIsRaisedAndNothingIsSent)
{
    SmtpPeer peer(QStringLiteral("plain"), dir.path());
    ASSERT_GT(peer.port(), 0);
    configure(587, true, peer.port(), peer.cert());
    const QString file = attachment(QStringLiteral("FV_2.pdf"));
    TPDFsupport pdf;
    EXPECT_THROW(pdf.WyslijPlik(QStringLiteral("FV/2"), QDateTime::currentDateTime(), {}, {},
                                QStringLiteral("kupiec@firma.pl"), {file}),
                 ESmtpError);
    EXPECT_TRUE(peer.messages().isEmpty());
    // The session must end before logging in: with SSL asked for and not offered, neither the
    // message nor the account may go out unencrypted.
    EXPECT_TRUE(peer.authLog().isEmpty());
}

TEST_F(SmtpSendTest, PlainSessionSendsNoCredentialsUnlessAllowed)
{
    SmtpPeer peer(QStringLiteral("plain"), dir.path());
    ASSERT_GT(peer.port(), 0);
    // SSL is off and SMTPAllowPlainAuth keeps its default of false, so the mail is delivered
    // without a login although a password is stored.
    configure(25, false, peer.port(), peer.cert());
    TPDFsupport pdf;
    EXPECT_EQ(pdf.WyslijPlik(QStringLiteral("FV/3"), QDateTime::currentDateTime(), {}, {},
                             QStringLiteral("kupiec@firma.pl"), {}),
              0);
    EXPECT_EQ(peer.messages().size(), 1);
    EXPECT_TRUE(peer.authLog().isEmpty());
}

TEST_F(SmtpSendTest, AFailureAfterConnectingGivesOneAndDeletesTheFiles)
{
    SmtpPeer peer(QStringLiteral("reject"), dir.path());
    ASSERT_GT(peer.port(), 0);
    configure(587, true, peer.port(), peer.cert());
    const QString file = attachment(QStringLiteral("FV_4.pdf"));
    TPDFsupport pdf;
    // This failure comes back as the result 1, whereas the missing STARTTLS above is thrown. The
    // file is deleted here too, although no mail was delivered.
    EXPECT_EQ(pdf.WyslijPlik(QStringLiteral("FV/4"), QDateTime::currentDateTime(), {}, {},
                             QStringLiteral("kupiec@firma.pl"), {file}),
              1);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(peer.messages().isEmpty());

    SCOPED_TRACE("a line break in the address is refused before connecting");
    // The line break would let the address carry a second SMTP command, so it is thrown as an
    // error instead of giving 1 like a refused delivery.
    EXPECT_THROW(pdf.WyslijPlik(QStringLiteral("FV/4"), QDateTime::currentDateTime(), {}, {},
                                QStringLiteral("a@b.pl\r\nRCPT TO:<c@d.pl>"), {}),
                 ESmtpError);
}

} // namespace
} // namespace vask::invoicing
