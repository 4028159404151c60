// The intelligent deliveries' mail to the tests' mail server: over STARTTLS
// and on 465, the subject, the HTML part and the order proposal attached in
// the export layout, the file gone afterwards; nothing sent without trust in
// the server's certificate or with a setting missing.
#include "purchases/orders/mailzamowienia.h"

#include "admin/stationsettings.h"
#include "core/log/debugut.h"
#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "invoicing/peers/smtppeer.h"
#include "net/smtpsender.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::purchases {
namespace {

// Latin-1 maps each byte to one character, so the 8-bit parts of a mail survive and positions in
// the string match positions in the file. A file that can't be opened gives an empty string, which
// then fails the caller's checks.
QString plikTekst(const QString &plik)
{
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// "Woda" sold 10 in 21 days and 14 in 28 with 4 in stock: to order 10.
class MailZamowieniaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        logState = std::make_unique<ScopedLogState>(&clock);
        logPlik = QStringLiteral("mailZamowienia.log");
        MakeLogFilePath(logPlik);
        // The log is appended to during a test and searched by text afterwards, so lines left by
        // an earlier test could satisfy or break those checks.
        QFile::remove(logPlik);
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        tmp = dir.filePath(QStringLiteral("tmp"));
        QDir().mkpath(tmp);
        // The module gets its own temporary directory, so the tests can tell that the attachment
        // file is gone by finding the directory empty.
        global->WriteString(QStringLiteral("Siec"), QStringLiteral("TmpPath"), tmp);
        global->WriteString(QStringLiteral("Komunikaty"), QStringLiteral("Miasto"), QStringLiteral("Gdańsk"));
        // The angle brackets are deliberate input: the HTML part has to carry them escaped.
        global->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja <Kos>"));
        global->WriteString(QStringLiteral("Komunikaty"), QStringLiteral("host_Nadawcy"), QStringLiteral("localhost"));
        QString blad;
        // The password goes in through WriteMailSettings, not as a plain string, so it is stored
        // in the form the module expects to read.
        ASSERT_TRUE(WriteMailSettings(*global, {QStringLiteral("raport@stacja.pl"), QStringLiteral("kierownik@stacja.pl")},
                                      QStringLiteral("SekretneHaslo9"), &blad))
            << blad.toStdString();
        exec("insert into grupypoztow (id, nazwa) values (1, 'Napoje');"
             "insert into miary (id, nazwaskr) values (2, 'szt');"
             "insert into nagldokprzych (id, typdok, data, kontrahid) values (1, 5, '2024-04-01', 0);"
             "insert into pozdokprzych (id, nagldokprzychid, poztowid, cenajed) values (1, 1, 1, 200)");
        test::addGoods(db(), {.ID = 1, .Nazwa = "Woda", .IndTow = "WOD1", .KodKresk = "5901234123457", .JednZakupuID = 2,
                              .GrupaId = 1});
        // The batch is tied to the receipt line inserted above through PozDokPrzychId 1, and holds
        // the 4 in stock.
        test::addBatch(db(), {.ID = 1, .PozTowId = 1, .PozDokPrzychId = 1, .Ilosc = C("4"),
                              .DataPowstania = clock.now().addDays(-30), .CenaSprzedazy = 300});
        int n = 0;
        // Pairs of days ago and quantity. The sale 3 days ago falls in both periods, the one 25
        // days ago only in the longer: 10 within 21 days, 10 + 4 = 14 within 28.
        for (const auto &[dni, ilosc] : {std::pair{3, "10"}, std::pair{25, "4"}}) {
            ++n;
            test::addTransactionLine(db(), {.ID = n, .PozTowID = 1, .Data = clock.now().addDays(-dni), .TypDok = 1});
            test::addSalesPosition(db(), {.ID = n, .PozTransakcID = n, .PozTowID = 1, .Ilosc = C(ilosc)});
        }
    }
    void TearDown() override
    {
        // The transport options are set through a free function and outlive the fixture, so they
        // are put back to defaults here. Otherwise the next test would inherit this one's port map
        // and certificate file.
        net::SetSmtpTransportOptions({});
        global.reset();
        logState.reset();
    }
    // Builds a new module on the fixture's session, settings and clock. The module is given plain
    // pointers to them, so it must not outlive the fixture.
    TdmMailZamowienia modul()
    {
        TMailZamowieniaSrodowisko e;
        e.Sesja = db();
        e.Globalne = global.get();
        e.Zegar = &clock;
        return TdmMailZamowienia(e);
    }
    // Stores the port the module is to believe in, 587 or 465, and maps it to the port the test
    // peer really listens on. The peer must therefore be running before this is called, and the
    // call must come before DoIt.
    void serwer(int port, int naprawde, const QString &ca)
    {
        global->WriteInteger(QStringLiteral("Komunikaty"), QStringLiteral("port_Nadawcy"), port);
        net::TSmtpTransportOptions o;
        o.PortMap.insert(port, naprawde);
        o.CaFile = ca;
        o.ConnectTimeoutMs = 5000;
        net::SetSmtpTransportOptions(o);
    }
    QString log() const
    {
        QFile f(logPlik);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    QString tmp;
    QString logPlik;
    // Declared before logState, which keeps a pointer to it: members are destroyed in reverse
    // order, so the clock is still there when the log state goes.
    test::ManualClock clock{QDateTime(QDate(2024, 5, 3), QTime(10, 15))};
    std::unique_ptr<ScopedLogState> logState;
    std::unique_ptr<TRegAccess> global;
};

TEST_F(MailZamowieniaTest, TheReportGoesOverStartTlsAndImplicitTlsWithItsProposal)
{
    for (const auto &[tryb, port] : {std::pair{QStringLiteral("starttls"), 587}, std::pair{QStringLiteral("implicit"), 465}}) {
        SCOPED_TRACE(tryb.toStdString());
        // A new peer for each pass, so the count of one message below covers this pass alone.
        test::SmtpPeer peer(tryb, dir.path());
        ASSERT_GT(peer.port(), 0);
        serwer(port, peer.port(), peer.cert());
        TdmMailZamowienia m = modul();
        ASSERT_TRUE(m.DoIt(true, true)) << log().toStdString();
        const QStringList poczta = peer.messages();
        ASSERT_EQ(poczta.size(), 1);
        const QString eml = plikTekst(poczta.front());
        // Captures the Base64 text of a single encoded word. The comparison below is with the
        // whole subject, so a subject split over several encoded words would fail.
        const QRegularExpressionMatch temat =
            QRegularExpression(QStringLiteral("Subject: =\\?Windows-1250\\?B\\?([^?]+)\\?=")).match(eml);
        ASSERT_TRUE(temat.hasMatch()) << eml.toStdString();
        // The date and time come from the manual clock, and the place name from the "Miasto"
        // setting. The "ń" shows that the bytes really are Windows-1250.
        EXPECT_EQ(decodeCodePage(QByteArray::fromBase64(temat.captured(1).toLatin1()), CodePage::Windows1250),
                  QStringLiteral("Vask Raport | Inteligentne Dostawy z dnia 2024-05-03, 10:15 dla lokalizacji Gdańsk"));
        EXPECT_TRUE(eml.contains(QStringLiteral("Content-Type: text/html; charset=\"Windows-1250\"")));
        EXPECT_TRUE(eml.contains(QStringLiteral("Content-Transfer-Encoding: 8bit")));
        EXPECT_TRUE(eml.contains(QStringLiteral("Stacja &lt;Kos&gt;")));
        EXPECT_TRUE(eml.contains(QStringLiteral("filename=\"Zamowienie_2024-05-03.csv\"")));
        const qsizetype od = eml.indexOf(QStringLiteral("filename=\"Zamowienie_2024-05-03.csv\""));
        // A blank line ends the headers of a MIME part. The search starts at the attachment's file
        // name so that it finds that part's blank line, and the 4 skips the two CR LF pairs.
        const qsizetype dane = eml.indexOf(QStringLiteral("\r\n\r\n"), od) + 4;
        // The Base64 alphabet has no "-", so the first "--" after the data is the start of the
        // part boundary. Line breaks inside the data do no harm, as fromBase64 skips characters
        // outside the alphabet.
        const QString csv = decodeCodePage(
            QByteArray::fromBase64(eml.mid(dane, eml.indexOf(QStringLiteral("--"), dane) - dane).toLatin1()),
            CodePage::Windows1250);
        EXPECT_TRUE(csv.contains(QStringLiteral("Woda"))) << csv.toStdString();
        EXPECT_TRUE(csv.contains(QStringLiteral("5901234123457"))) << csv.toStdString();
        EXPECT_TRUE(peer.authLog().contains(QStringLiteral("raport@stacja.pl")));
        EXPECT_TRUE(QDir(tmp).entryList(QDir::Files).isEmpty());
    }
    // Checked after both passes, because the log holds the lines of each of them.
    EXPECT_FALSE(log().contains(QStringLiteral("SekretneHaslo9")));
}

// No trust in the server's certificate, a setting missing, or the mail not
// asked for: nothing sent; a password of the older Base64 form still reads
// and is stored enciphered.
TEST_F(MailZamowieniaTest, NothingGoesWithoutTrustOrSettings)
{
    {
        test::SmtpPeer peer(QStringLiteral("starttls"), dir.path());
        ASSERT_GT(peer.port(), 0);
        // The peer runs as in the sending test, but its certificate is not handed over as a CA
        // file, so only the trust is missing.
        serwer(587, peer.port(), QString());
        TdmMailZamowienia m = modul();
        EXPECT_FALSE(m.DoIt(true, true));
        EXPECT_TRUE(peer.messages().isEmpty());
        // The temporary file has to go on the failing path too, not only after a mail was sent.
        EXPECT_TRUE(QDir(tmp).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(log().contains(QStringLiteral("Nie wysłano raportu"))) << log().toStdString();

        // With the first argument false nothing is mailed and the call still reports success.
        EXPECT_TRUE(modul().DoIt(false, true));
        EXPECT_TRUE(peer.messages().isEmpty());
        // The failed run and the run without mail have both passed by now, and there is one
        // analysis header of kind 1, not two.
        EXPECT_EQ(rows("select count(*) from analitykapoztow where rodzaj = 1"), "1");
    }
    // One setting is emptied per pass and put back at the end, so each refusal is due to that
    // setting alone.
    for (const char *ustawienie : {"host_Nadawcy", "mail_Nadawcy", "haslo_Nadawcy", "mail_Odbiorcy"}) {
        const QString n = QString::fromLatin1(ustawienie);
        const QString bylo = global->ReadString(QStringLiteral("Komunikaty"), n, QString());
        global->WriteString(QStringLiteral("Komunikaty"), n, QString());
        EXPECT_FALSE(modul().DoIt(true, true)) << ustawienie;
        // The log still holds the messages of earlier passes, so the setting's name has to be part
        // of the text searched for.
        EXPECT_TRUE(log().contains(QStringLiteral("brak ustawień ") + n)) << ustawienie;
        global->WriteString(QStringLiteral("Komunikaty"), n, bylo);
    }
    EXPECT_FALSE(log().contains(QStringLiteral("SekretneHaslo9")));

    global->WriteString(QStringLiteral("Komunikaty"), QStringLiteral("haslo_Nadawcy"),
                        QString::fromLatin1(QByteArray("SekretneHaslo9").toBase64()));
    EXPECT_EQ(ReadMailPassword(*global), QStringLiteral("SekretneHaslo9"));
    // Read only after ReadMailPassword, since it is that call which replaces the Base64 text with
    // the enciphered one.
    const QString zapisane = global->ReadString(QStringLiteral("Komunikaty"), QStringLiteral("haslo_Nadawcy"), QString());
    EXPECT_TRUE(looksEnciphered(zapisane)) << zapisane.toStdString();
    EXPECT_EQ(DeSzyfr(zapisane), QStringLiteral("SekretneHaslo9"));
}

// The method is static and answers through its two reference parameters, so it needs neither a
// module nor a database.
TEST(MailZamowienia, TheHeaderEncodingIsBase64InWindows1250)
{
    QChar kodowanie;
    QString zestaw;
    TdmMailZamowienia::MessagesendInitializeISO(kodowanie, zestaw);
    EXPECT_EQ(kodowanie, QLatin1Char('B'));
    EXPECT_EQ(zestaw, QStringLiteral("Windows-1250"));
}

} // namespace
} // namespace vask::purchases
