/*
 * Checks numbering, cancelling and printing of the DDWOZOA excise document that goes with a
 * delivery note (WZ), on a test database. An issued number lives in two places, the note's akcyza
 * column and the counter row of kind 42 in doknrgnr, so the tests compare both after a step.
 * Issuing moves them forward in date order; cancelling clears the note and may step the counter
 * back. The printing tests reuse the same fixture and add a template folder, agent settings and a
 * printer writing to a file. Sessions and settings are global, so they are installed before a test
 * and cleared after it.
 */
#include "invoicing/zwolakcyza.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "db/storage/doknrgen.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/vorbenk.h"
#include "db/storage/doknrgen.h"
#include "support/builders.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace vask::invoicing {
namespace {

TEST(FormatNaglDokAkc, PatternsOfTheNumberPart)
{
    struct Row { const char *pattern, *expected; };
    // A percent sign swallows the character after it, whether or not the pair is known: "%x%n"
    // gives "12" because %x vanishes, and in "a%%n" the pair %% vanishes and leaves a plain "n".
    // The letters are case-sensitive, so %N yields nothing, and a lone percent at the end is
    // dropped.
    const Row rows[] = {
        {"ZA/%n/%r", "ZA/12/2024"}, {"%x%n", "12"}, {"%n", "12"}, {"", ""}, {"AK", "AK"}, {"%n/%", "12/"},
        {"a%%n", "an"}, {"%r-%n", "2024-12"}, {"%N", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.pattern);
        EXPECT_EQ(FormatNaglDokAkc(QString::fromUtf8(r.pattern), QStringLiteral("12"), QStringLiteral("2024")),
                  QString::fromUtf8(r.expected));
    }
}

class ZwolAkcyzaTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // An ASSERT in the base SetUp returns from that function only, so without this check the
        // lines below would run on a station that was not set up.
        if (HasFatalFailure())
            return;
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The raw pointer is taken before the move because the global slot owns the object
        // afterwards. It only borrows, and must not be used once TearDown has cleared that slot.
        global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        db::ResetDokNrSettings();
        vask::test::addContractor(db(), {.ID = 1, .Nazwa = "Odbiorca"});
        exec(QStringLiteral("insert into miary (id, nazwaskr) values (1, 'l'), (2, 'szt')"));
        vask::test::addGoods(db(), {.ID = 1, .Nazwa = "ON", .IndTow = "ON-1", .JednSprzedID = 1, .TypPozTow = 1});
        vask::test::addGoods(db(), {.ID = 2, .Nazwa = "Olej", .IndTow = "OL-2", .JednSprzedID = 2, .TypPozTow = 2});
        wz(1, "WZ/1", "2024-03-01 10:00");
        wz(2, "WZ/2", "2024-03-03 10:00");
        // Only WZ 1 gets an address, tax number, vehicle and receiver, and only it gets positions
        // below. WZ 2 stays bare, which the printing tests use as the case of a note without
        // positions.
        exec(QStringLiteral(
            "update nagldokrozch set ulicanumer = 'Polna 3', kodpoczt = '30-001', miejscowosc = 'Kraków', "
            "  nip = '5260250274', numerrej = 'KR 1', odbiorcadok = 'Jan Nowak' where id = 1"));
        // The quantity of the fuel position is stored in hundredths, so 1234 prints as 12.34,
        // while the 3 of the second position, goods of another type, prints as 3.
        vask::test::addSalesPosition(db(), {.ID = 1, .NaglDokRozchID = 1, .PozTowID = 1, .PozTowNazwa = "ON",
                                            .Ilosc = vask::test::C("1234")});
        vask::test::addSalesPosition(db(), {.ID = 2, .NaglDokRozchID = 1, .PozTowID = 2, .PozTowNazwa = "Olej",
                                            .Ilosc = vask::test::C("3")});
    }
    void TearDown() override
    {
        // Cleared here although only the printing fixture sets it, so the global session does not
        // outlive the database that the base class takes down last.
        SetZwolAkcyzaSession(QSqlDatabase());
        SetGlobalRegAccess(nullptr);
        SetMainSettingsSession(nullptr);
        db::ResetDokNrSettings();
        StationDatabaseTest::TearDown();
    }
    // Adds a note with akcyza 0, which means no excise number yet. The defaults make it a valid
    // WZ: type 3 and state 0. A failed ASSERT_EXEC leaves only this helper, not the calling test.
    void wz(int id, const char *nr, const char *data, int typ = 3, int stan = 0)
    {
        db::SqlQuery q(db(), QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, standokumentu, "
                                            "kontrahid, kontrahnazwa, akcyza) values (:id, :typ, :nr, "
                                            "cast(:d as timestamp), :st, 1, 'Odbiorca', 0)"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":typ"), typ).bind(QStringLiteral(":nr"), QString::fromUtf8(nr));
        q.bind(QStringLiteral(":d"), QString::fromUtf8(data)).bind(QStringLiteral(":st"), stan);
        ASSERT_EXEC(q);
    }
    std::string akcyza() { return rows("select id, akcyza::int from nagldokrozch where typdok = 3 order by id"); }
    // Gives an empty string while the counter row does not exist, that is, before the first number
    // is issued.
    std::string licznik() { return rows("select dokbasenr from doknrgnr where doktyp = 42 and stan = 0"); }

    TRegAccess *global = nullptr;
};

TEST_F(ZwolAkcyzaTest, OnlyDeliveryNotesNotCancelledAreTaken)
{
    wz(3, "WZ/3", "2024-03-04 10:00", 3, 4);
    wz(4, "FV/4", "2024-03-04 10:00", 10, 0);
    TZwolAkcyza z(db());
    EXPECT_TRUE(z.Otworz(1).has_value());
    // The three ids are refused for different reasons: 3 is a WZ in the cancelled state 4, 4 has
    // another document type, and 99 does not exist. Otworz reports this with an empty optional,
    // Wystaw with an exception.
    for (int id : {3, 4, 99}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(z.Otworz(id).has_value());
        try {
            z.Wystaw(id);
            ADD_FAILURE() << "issued";
        } catch (const EAkcyza &e) {
            EXPECT_EQ(e.Tekst(), QStringLiteral("Wybrany dokument nie jest Wydaniem Zewnętrznym (WZ) lub jest Wydaniem "
                                                "Zewnętrznym anulowanym."));
        }
    }
    // A refused issue must not even create the counter row.
    EXPECT_EQ(licznik(), "");
}

TEST_F(ZwolAkcyzaTest, NumbersGoInDateOrderAndOnlyTheNewestIsCancelled)
{
    TZwolAkcyza z(db());
    std::optional<TAkcyzaWZ> w = z.Otworz(1);
    ASSERT_TRUE(w);
    EXPECT_TRUE(TZwolAkcyza::MoznaWystawic(*w));
    EXPECT_FALSE(TZwolAkcyza::MoznaAnulowac(*w));
    EXPECT_EQ(TZwolAkcyza::Etykieta(*w), QStringLiteral("Wystawianie dokumentu DDWOZOA do Wydania Zewnętrznego (WZ/1)"));
    EXPECT_EQ(z.Wystaw(1), 1);
    EXPECT_EQ(z.Wystaw(2), 2);
    EXPECT_EQ(akcyza(), "1 1 | 2 2");
    EXPECT_EQ(licznik(), "2");

    // The first can be neither cancelled nor issued again.
    w = z.Otworz(1);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->PozniejszyMa);
    EXPECT_FALSE(TZwolAkcyza::MoznaWystawic(*w));
    // The static check looks at the opened note only and still says yes. The refusal because of
    // the later WZ 2 comes from Anuluj itself, so callers have to handle its exception.
    EXPECT_TRUE(TZwolAkcyza::MoznaAnulowac(*w));
    try {
        z.Anuluj(1);
        ADD_FAILURE() << "cancelled";
    } catch (const EAkcyza &e) {
        EXPECT_EQ(e.Tekst(), QStringLiteral("Dokument nie został anulowany ponieważ nie jest ostatni."));
    }
    EXPECT_THROW(z.Wystaw(1), EAkcyza);
    EXPECT_EQ(akcyza(), "1 1 | 2 2");

    // An older WZ without one may not get one either.
    wz(5, "WZ/5", "2024-02-20 10:00");
    // WZ 5 is dated February 20, before both numbered notes. A number given now would be 3 on the
    // oldest note and break the rule that numbers rise with the dates.
    w = z.Otworz(5);
    ASSERT_TRUE(w);
    EXPECT_FALSE(TZwolAkcyza::MoznaWystawic(*w));
    EXPECT_EQ(TZwolAkcyza::Etykieta(*w), QStringLiteral("Nie można wystawić dokumentu DDWOZOA do WZ ponieważ był on "
                                                        "już wystawiony do późniejszego Wydania Zewnętrznego."));
    EXPECT_THROW(z.Wystaw(5), EAkcyza);

    // The second is cancelled and its number given back.
    z.Anuluj(2);
    EXPECT_EQ(akcyza(), "1 1 | 2 0 | 5 0");
    EXPECT_EQ(licznik(), "1");
    // Otworz returns a snapshot, so the note has to be opened again to see that WZ 2 no longer
    // holds a number. WZ 1 is now the newest numbered note.
    w = z.Otworz(1);
    EXPECT_FALSE(w->PozniejszyMa);
    EXPECT_EQ(TZwolAkcyza::Etykieta(*w), QStringLiteral("Do tego dokumentu wystawiono już dokument zwolnienia z akcyzy. "
                                                        "Można go tylko anulować lub wydrukować ponownie."));
}

TEST_F(ZwolAkcyzaTest, CancellingGivesTheNumberBackOnlyWhenItIsTheCountersLast)
{
    TZwolAkcyza z(db());
    EXPECT_EQ(z.Wystaw(2), 1);
    // Another kind-42 number was taken since.
    exec(QStringLiteral("update doknrgnr set dokbasenr = 5 where doktyp = 42"));
    z.Anuluj(2);
    EXPECT_EQ(akcyza(), "1 0 | 2 0");
    EXPECT_EQ(licznik(), "5");
}

TEST_F(ZwolAkcyzaTest, AFailedStoreLeavesTheCounterAsItWas)
{
    TZwolAkcyza z(db());
    EXPECT_EQ(z.Wystaw(1), 1);
    // The trigger lets the counter change but makes the write to the note fail, which shows
    // whether both happen in one transaction.
    exec(QStringLiteral("create function akc_fail() returns trigger language plpgsql as $$ begin "
                        "raise exception 'odmowa'; end $$;"
                        "create trigger akc_fail before update of akcyza on nagldokrozch for each row "
                        "execute function akc_fail()"));
    EXPECT_THROW(z.Wystaw(2), db::DbException);
    // The cancel's give-back is undone with its failed write.
    EXPECT_THROW(z.Anuluj(1), db::DbException);
    EXPECT_EQ(akcyza(), "1 1 | 2 0");
    EXPECT_EQ(licznik(), "1");
    exec(QStringLiteral("drop trigger akc_fail on nagldokrozch"));
    // With the trigger gone the next number is 2, so the failed attempt left no gap.
    EXPECT_EQ(z.Wystaw(2), 2);
}

TEST_F(ZwolAkcyzaTest, TwoConnectionsIssuingAtOnceGetDifferentNumbers)
{
    // Brings the counter to 1 first, so the two threads compete for 2 and 3.
    TZwolAkcyza first(db());
    EXPECT_EQ(first.Wystaw(1), 1);
    // Both notes carry the same date, so neither counts as later than the other and the threads
    // may finish in either order.
    wz(6, "WZ/6", "2024-03-05 10:00");
    wz(7, "WZ/7", "2024-03-05 10:00");
    QSqlDatabase a = database().openConnection(QStringLiteral("akc_a"));
    QSqlDatabase b = database().openConnection(QStringLiteral("akc_b"));
    qint32 na = 0, nb = 0;
    std::string ea, eb;
    // The exception text is handed out through a reference because an exception that leaves a
    // std::thread function ends the whole program.
    auto issue = [](QSqlDatabase s, qint32 id, qint32 &out, std::string &err) {
        try {
            out = TZwolAkcyza(s).Wystaw(id);
        } catch (const std::exception &e) {
            err = e.what();
        }
    };
    // std::thread copies its arguments, so the results need std::ref to reach the locals. They are
    // read only after both joins.
    std::thread ta(issue, a, 6, std::ref(na), std::ref(ea));
    std::thread tb(issue, b, 7, std::ref(nb), std::ref(eb));
    ta.join();
    tb.join();
    EXPECT_EQ(ea, "");
    EXPECT_EQ(eb, "");
    // Which thread gets which number is open, so only the pair is checked: different, the smaller
    // 2 and the larger 3.
    EXPECT_NE(na, nb);
    EXPECT_EQ(std::min(na, nb), 2);
    EXPECT_EQ(std::max(na, nb), 3);
    EXPECT_EQ(rows(QStringLiteral("select akcyza::int from nagldokrozch where id in (6, 7) order by akcyza")), "2 | 3");
    EXPECT_EQ(licznik(), "3");
}

class ZwolAkcyzaPrintTest : public ZwolAkcyzaTest
{
protected:
    void SetUp() override
    {
        ZwolAkcyzaTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // The folder starts without template files, so printing falls back to the built-in
        // template until a test writes its own.
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        SetZwolAkcyzaSession(db());
        RegisterZwolAkcyza();
        global->WriteString(QStringLiteral("AJENT\\"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Kos"));
        global->WriteString(QStringLiteral("AJENT\\"), QStringLiteral("NrAkcyzowy"), QStringLiteral("pl123"));
        global->WriteString(QStringLiteral("AkcyzaDane\\"), QStringLiteral("AdrWysOdbWyrobow"),
                            QStringLiteral("Baza Paliw 1"));
    }
    QString print(TPSZwolAkcyza &rec)
    {
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        // A test may print twice to the same name. Without the removal a failed second print would
        // return the text of the first one.
        QFile::remove(file);
        EXPECT_EQ(printer.PrintToFile(WydrukZwolAkcyza, &rec, file, QString()), 0);
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
    }
    QTemporaryDir dir;
    // Declared before the printer, which keeps a pointer to it: members are built in this order
    // and destroyed in reverse.
    TTemplateFactory factory;
    TTemplatePrinter printer{&factory};
};

TEST_F(ZwolAkcyzaPrintTest, TokensOfTheWzItsPositionsAndTheAgent)
{
    TdmZwolAkcyza dm(db());
    TPSZwolAkcyza rec{1, 3, QStringLiteral("DDWOZOA ZA/1/2024")};
    // Before GetDane there is no note to read from, so a field is empty instead of failing.
    EXPECT_EQ(dm.Pole(13, rec), QString());
    ASSERT_TRUE(dm.GetDane(1));
    struct Row { int token; const char *text; };
    // Some tokens are not plain copies: 11 turns the agent's name into capitals while 21 keeps
    // "pl123" as stored, 14 joins street, postcode and town, 15 and 17 share one setting, and 50
    // puts the receiver into a sentence. Tokens without a meaning, such as 99, give empty text.
    const Row rows[] = {
        {11, "STACJA KOS"}, {13, "Odbiorca"}, {14, "Polna 3, 30-001 Kraków"}, {15, "Baza Paliw 1"},
        {17, "Baza Paliw 1"}, {18, "5260250274"}, {19, "KR 1"}, {20, "2024-03-01"}, {21, "pl123"}, {23, "10:00"},
        {30, "DDWOZOA ZA/1/2024"}, {31, "1"}, {32, "ON"}, {33, "ON-1"}, {34, "l"}, {35, "12.34"},
        {70, "Jan Nowak"}, {50, "POTWIERDZAM ODBIÓR WYROBÓW WYMIENIONYCH W POLU 11 (Jan Nowak)"}, {99, ""}, {36, ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.token);
        EXPECT_EQ(dm.Pole(r.token, rec), QString::fromUtf8(r.text));
    }
    EXPECT_EQ(dm.Pole(60, rec), QString(160, QLatin1Char('.')));
    // Tokens 31 to 35 follow the current position. GetDane stands on the first one,
    // NastepnaPozycja moves on and returns false at the end, and PrzewinPozycje goes back to the
    // first.
    ASSERT_TRUE(dm.NastepnaPozycja());
    EXPECT_EQ(dm.Pole(31, rec), QStringLiteral("2"));
    EXPECT_EQ(dm.Pole(35, rec), QStringLiteral("3"));
    EXPECT_FALSE(dm.NastepnaPozycja());
    dm.PrzewinPozycje();
    EXPECT_EQ(dm.Pole(32, rec), QStringLiteral("ON"));
    // A WZ without positions is not opened.
    EXPECT_FALSE(dm.GetDane(2));
    // The failed GetDane also drops WZ 1, so data of the earlier note cannot slip into the next
    // printout.
    EXPECT_EQ(dm.Pole(13, rec), QString());
}

TEST_F(ZwolAkcyzaPrintTest, TheBuiltInTemplateListsEveryPosition)
{
    TPSZwolAkcyza rec{1, 3, QStringLiteral("DDWOZOA ZA/7/2024")};
    const QString text = print(rec);
    EXPECT_TRUE(text.contains(QStringLiteral("DOKUMENT DOSTAWY WYROBÓW OBJĘTYCH ZWOLNIENIEM OD AKCYZY (DDWOZOA)")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("DDWOZOA ZA/7/2024"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("12.34"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Olej"))) << text.toStdString();

    // The folder's own template wins; block 100 rewinds so a later block lists them again.
    QFile t(dir.filePath(QStringLiteral("zwolakcyza.tok")));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("F 31\r\nF 35\r\nB 100\r\nB 200\r\n");
    t.close();
    QFile i(dir.filePath(QStringLiteral("ZWOLAKCYZA.IMA")));
    ASSERT_TRUE(i.open(QIODevice::WriteOnly));
    i.write("[[100\r\n<{31}:{35}>\r\n]]100\r\n[[200\r\n({31}:{35})\r\n]]200\r\n");
    i.close();
    // simplified() turns line breaks and runs of spaces into single spaces, so the comparison does
    // not depend on the page layout.
    const QString own = print(rec).simplified();
    EXPECT_EQ(own, QStringLiteral("<1:12.34> <2:3> (1:12.34) (2:3)"));
}

} // namespace
} // namespace vask::invoicing
