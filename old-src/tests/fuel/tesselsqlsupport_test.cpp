/*
 * Checks how documents are looked up, marked with a quantity and costed in an exchange table,
 * using a real PostgreSQL table over ODBC. The fixture creates the table and stores its name and
 * the enciphered connection string in the settings. A module takes both from there when it is
 * built, so a test that changes them has to do so before calling modul(). The module's messages
 * collect in one list, where the tests look for errors or for their absence. The calls answer 0
 * when done, -1 without a connection and -2 when a statement fails, while costing throws instead.
 * The last test needs no database and covers the plain text helpers.
 */
#include "fuel/tesselsqlsupport.h"

#include "core/log/debugut.h"
#include "core/profiles/secretcipher.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::fuel {
namespace {

// The exchange table in the test's own cluster, reached through the
// PostgreSQL ODBC driver as the head office's would be through FreeTDS.
class TesselSQLSupportTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp does not stop this one by itself, and db() below needs
        // the database to be there.
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>();
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        // The relative paths used in ustaw() are resolved under this key.
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // One row for each case: DWD/1 is free with quantity 0, DWD/2 is taken with -1 but has no
        // value, DWD/3 has both quantity and value, and DWD/4 has a value without a quantity.
        exec(QStringLiteral("create schema wymiana;"
                            "create table wymiana.dwd (nrdok varchar(30) primary key, iloscreal numeric(18,4), "
                            "nrdokmag varchar(30), wartosc numeric(18,4));"
                            "insert into wymiana.dwd values ('DWD/1', 0, '', 0), ('DWD/2', -1, '', 0), "
                            "('DWD/3', 1500, 'MM/7', 7654.321), ('DWD/4', 0, 'MM/8', 100)"));
        const db::ConnectionParams p = database().params();
        // The last three values go into one arg() call, which fills their places in a single pass,
        // so a percent sign inside one of them is not taken for another place. A cluster without a
        // password gets a filler, so Pwd is not left empty.
        polaczenie = QStringLiteral("Driver={PostgreSQL Unicode};Servername=%1;Port=%2;Database=%3;Uid=%4;Pwd=%5;")
                         .arg(p.host)
                         .arg(p.port)
                         .arg(p.database, p.user, p.password.isEmpty() ? QStringLiteral("x") : p.password);
        ustaw(QStringLiteral("wymiana.dwd"), polaczenie);
    }
    void TearDown() override
    {
        reg.reset();
        logState.reset();
    }
    // An empty connection string is stored as it is, not enciphered, so the module really meets an
    // empty setting.
    void ustaw(const QString &tabela, const QString &conn)
    {
        reg->WriteString(QStringLiteral("Redu3\\MSSQL"), QStringLiteral("TableName"), tabela);
        reg->WriteString(QStringLiteral("Redu3\\MSSQL"), QStringLiteral("ConnectString"),
                         conn.isEmpty() ? QString() : Szyfr(conn));
    }
    // Each call builds a new module from the current settings. It keeps the raw registry pointer
    // and a callback into this fixture, so it must not outlive the test.
    std::unique_ptr<TdmTesselSQLSupport> modul()
    {
        return std::make_unique<TdmTesselSQLSupport>(reg.get(), [this](const QString &t) { log << t; });
    }

    std::unique_ptr<ScopedLogState> logState;
    std::unique_ptr<TRegAccess> reg;
    QString polaczenie;
    QStringList log;
};

TEST_F(TesselSQLSupportTest, LooksUpWritesAndCostsADocument)
{
    auto m = modul();
    ASSERT_TRUE(m->Polaczony()) << log.join('|').toStdString();
    struct Case
    {
        // The document number, the two flags DocExists should give back, and the answer
        // SprawdzNrWZ should draw from the same row.
        const char *nr;
        bool jest, zajety;
        ICentralaDokumentow::Wynik wynik;
    };
    // Any quantity other than 0 marks a document as taken, also a negative one: -1 and 1500 give
    // the same answer.
    const Case cases[] = {
        {"DWD/1", true, false, ICentralaDokumentow::Wolny},
        {"DWD/2", true, true, ICentralaDokumentow::Wykorzystany},
        {"DWD/3", true, true, ICentralaDokumentow::Wykorzystany},
        {"DWD/9", false, false, ICentralaDokumentow::Brak},
        // Bound, never pasted.
        {"x' or '1'='1", false, false, ICentralaDokumentow::Brak},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.nr);
        // Both start as true, so an expected false proves that the call wrote it.
        bool jest = true, zajety = true;
        EXPECT_EQ(m->DocExists(QString::fromUtf8(k.nr), jest, zajety), 0);
        EXPECT_EQ(jest, k.jest);
        EXPECT_EQ(zajety, k.zajety);
        EXPECT_EQ(m->SprawdzNrWZ(QString::fromUtf8(k.nr)), k.wynik);
    }
    EXPECT_EQ(m->ZapiszIlosc(QStringLiteral("DWD/1"), 0, C("300.25")), 0);
    // The column keeps four decimals, hence 300.2500 for 300.25.
    EXPECT_EQ(rows("select iloscreal from wymiana.dwd where nrdok = 'DWD/1'"), "300.2500");
    // The quantity just written is what makes the document taken: the same number was free in the
    // loop above.
    EXPECT_EQ(m->SprawdzNrWZ(QStringLiteral("DWD/1")), ICentralaDokumentow::Wykorzystany);

    Currency wartosc;
    // Starts at a wrong value to show that the call replaces it.
    Currency cena = C("9");
    EXPECT_EQ(m->GetKoszt(QStringLiteral("DWD/3"), 0, wartosc, cena), 0);
    // Value by quantity: 7654.321 / 1500 = 5.10288, rounded to the four places of Currency.
    EXPECT_EQ(cena, C("5.1029"));
    EXPECT_EQ(wartosc, C("7654.321"));
    // No quantity: no unit cost, the value all the same.
    EXPECT_EQ(m->GetKoszt(QStringLiteral("DWD/4"), 0, wartosc, cena), 0);
    // The quantity is 0, so there is no division, and the 5.1029 left from the call before is
    // cleared.
    EXPECT_EQ(cena, Currency());
    EXPECT_EQ(wartosc, C("100"));
    try {
        // The row exists, but its value is 0: an error of its own, with a text different from that
        // for a missing document.
        m->GetKoszt(QStringLiteral("DWD/2"), 0, wartosc, cena);
        ADD_FAILURE();
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Brak wartości księgowej dla DWD o numerze DWD/2 w tabeli wymiany !");
    }
    try {
        m->GetKoszt(QStringLiteral("DWD/9"), 0, wartosc, cena);
        ADD_FAILURE();
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Brak DWD o numerze DWD/9 w tabeli wymiany !");
    }
    // The costing errors reach the caller as exceptions and leave nothing in the log.
    EXPECT_TRUE(log.isEmpty()) << log.join('|').toStdString();
}

TEST_F(TesselSQLSupportTest, WithoutAConnectionEverythingSaysSo)
{
    struct Case
    {
        const char *name;
        QString tabela, conn;
        const char *logPoczatek;
    };
    // Three ways to have no connection: nothing stored, a table name that fails the check although
    // the connection string is good, and a server that cannot be reached.
    const Case cases[] = {
        {"no connection string", QStringLiteral("wymiana.dwd"), QString(), "ProcName:ADOConnection.Open"},
        {"a refused table name", QStringLiteral("dwd; drop table x"), polaczenie,
         "ProcName:ADOConnection.Open niedozwolona nazwa tabeli"},
        {"a server that is not there", QStringLiteral("wymiana.dwd"),
         QStringLiteral("Driver={PostgreSQL Unicode};Servername=/nonexistent;Port=1;Database=x;Uid=u;Pwd=Sekret123;"),
         "ProcName:ADOConnection.Open"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        log.clear();
        ustaw(k.tabela, k.conn);
        // Building the module does not throw when the connection fails; the failure shows in
        // Polaczony() and in the log.
        auto m = modul();
        EXPECT_FALSE(m->Polaczony());
        // Starts as true, so the false below must come from the call, even though no row could be
        // read.
        bool jest = true, zajety = false;
        EXPECT_EQ(m->DocExists(QStringLiteral("DWD/1"), jest, zajety), -1);
        EXPECT_FALSE(jest);
        EXPECT_EQ(m->ZapiszIlosc(QStringLiteral("DWD/1"), 0, C("1")), -1);
        EXPECT_EQ(m->SprawdzNrWZ(QStringLiteral("DWD/1")), ICentralaDokumentow::BrakPolaczenia);
        Currency w, c;
        // Costing has no code for a missing connection, so it throws.
        EXPECT_THROW(m->GetKoszt(QStringLiteral("DWD/1"), 0, w, c), std::runtime_error);
        // The opening error is logged once, without the password.
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].startsWith(QString::fromUtf8(k.logPoczatek))) << log[0].toStdString();
        EXPECT_FALSE(log[0].contains(QStringLiteral("Sekret123")));
    }
    // All four rows are still there, so the refused table name never ran as a statement.
    EXPECT_EQ(rows("select count(*) from wymiana.dwd"), "4");
}

TEST_F(TesselSQLSupportTest, AnErrorIsLoggedAndAnswersMinusTwo)
{
    // The name is well formed, so the module connects; the missing table shows only when a
    // statement runs. That is what sets -2 apart from -1.
    ustaw(QStringLiteral("wymiana.brak"), polaczenie);
    auto m = modul();
    ASSERT_TRUE(m->Polaczony());
    bool jest = true, zajety = true;
    EXPECT_EQ(m->DocExists(QStringLiteral("DWD/1"), jest, zajety), -2);
    EXPECT_EQ(m->ZapiszIlosc(QStringLiteral("DWD/1"), 0, C("12.5")), -2);
    EXPECT_EQ(m->SprawdzNrWZ(QStringLiteral("DWD/1")), ICentralaDokumentow::Blad);
    // Guards the two indexes below. The lines come in the order of the calls.
    ASSERT_GE(log.size(), 2);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("ProcName:DocExists dla NrWZDWD/1 Blad: "))) << log[0].toStdString();
    // The quantity is written with four decimals whatever was passed: 12.5 becomes 12.5000.
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("ProcName:ZapiszIlosc dla NrWZ DWD/1 Ilosc 12.5000 Blad: ")))
        << log[1].toStdString();
}

TEST(TesselSQLTextTest, TableNamesAndPasswordsInLogs)
{
    EXPECT_TRUE(CzyPoprawnaNazwaTabeli(QStringLiteral("dbo.DWD_Wymiana")));
    EXPECT_TRUE(CzyPoprawnaNazwaTabeli(QStringLiteral("Wymiana2")));
    // What the check insists on: a name not empty and not starting with a digit, at most one dot
    // with a part on both sides, and no spaces, brackets or other signs.
    for (const char *zla : {"", "dwd;drop", "dbo..x", ".x", "x.", "[dbo].[x]", "x y", "1abc", "x--"})
        EXPECT_FALSE(CzyPoprawnaNazwaTabeli(QString::fromUtf8(zla))) << zla;
    EXPECT_EQ(BezHasla(QStringLiteral("Driver={FreeTDS};Server=h;UID=sa;PWD=tajne;Database=d")),
              QStringLiteral("Driver={FreeTDS};Server=h;UID=sa;PWD=***;Database=d"));
    // The value in braces holds a semicolon; cutting at the first one would leave the rest of the
    // password in the text. The key is found in either spelling and case, also with spaces around
    // the equals sign, while the user name stays readable.
    EXPECT_EQ(BezHasla(QStringLiteral("Provider=x;User ID=sa;Password={ta;jne};x=1 error pwd = abc")),
              QStringLiteral("Provider=x;User ID=sa;Password=***;x=1 error pwd = ***"));
}

} // namespace
} // namespace vask::fuel
