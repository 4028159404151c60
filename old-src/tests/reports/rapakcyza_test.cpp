// The exempt fuel register: the opening balance from the opening state, the
// rows of the period with both running totals and the stock, its window.

#include "reports/cash/rapakcyza.h"
#include "reports/cash/stanpoczakcyza.h"
#include "reports/cash/ui/frapakcyza.h"
#include "reports/cash/ui/fstanpoczakcyza.h"

#include "core/ui/prompt.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/sqlquery.h"
#include "print/report/vxlreport.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// Parses an ISO text such as 2024-05-01T00:00:00. No zone is given, so Qt reads it as local time;
// text that doesn't parse would give an invalid QDateTime, not an error.
QDateTime raChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// Jet fuel: an opening state of 1,000 l on 30 April; received 500 l that day
// (later corrected to 450 l on 3 May), 200 l at the very start of May, 100 l
// from a supplier not on record (left out), 50 l not exempt; issued 100 l on
// 30 April and 300 l less a linked 50 l on 4 May.
class RapAkcyzaTest : public test::StationDatabaseTest
{
protected:
    // Runs before each test, so the tests may delete or add rows without affecting one another.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the inserts below would still run against a database that was not prepared.
        if (HasFatalFailure())
            return;
        exec(QStringLiteral(
            "insert into poztow (id, aktywny, nazwa, indtow, typpoztow) values (11, 1, 'Jet A-1', 'CN27101921', 1);"
            "insert into kontrahent (id, nazwaskr) values (7, 'DOSTAWCA'), (8, 'LOTNIK');"
            "insert into akcyzastan (id, data, poztowid, stan) values (0, '2024-04-30 00:00', 11, 1000);"
            "insert into nagldokprzych (id, typdok, data, akcyza, kontrahid, odbiorcadok) values"
            " (1, 5, '2024-04-30 12:00', 1, 7, 'FD/1'), (2, 5, '2024-05-01 00:00', 1, 7, 'FD/2'),"
            " (3, 5, '2024-05-05 00:00', 0, 7, 'FD/X'), (4, 5, '2024-05-10 00:00', 1, 99, 'FD/3');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, iloscpoksprz) values"
            " (1, 1, 11, 50000, 50000, 45000), (2, 2, 11, 20000, 20000, 20000), (3, 3, 11, 5000, 5000, 5000),"
            " (4, 4, 11, 10000, 10000, 10000);"
            "insert into naglkorprzych (naglkorprzychid, nagldokprzychid, numer, data, nagldokrozchid) values"
            " (1, 1, 'PZK/1', '2024-05-03 10:00', 55);"
            "insert into pozkorprzych (id, naglkorprzychid, pozdokprzychid, poztowid, iloscprzedk) values (1, 1, 1, 11, 50000);"
            "insert into nagldokrozch (id, typdok, data, akcyza, kontrahid, numerrej) values"
            " (20, 3, '2024-04-30 18:00', 76, 8, 'SP-XYZ'), (21, 3, '2024-05-04 10:00', 77, 8, 'SP-ABC'),"
            " (22, 3, '2024-05-04 10:00', 0, 8, null);"
            "insert into pozdokrozch (id, nagldokrozchid, poztowid, ilosc, dodid) values"
            " (1, 20, 11, 10000, 0), (2, 21, 11, 30000, 3), (3, 22, 11, 5000, 0);"));
    }

    // Runs the register's query for May and fuel 11 and turns each row into one line of text, so
    // that a test compares row order and values in a single assertion.
    std::string wiersze()
    {
        db::SqlQuery q(db(), oqRapAkcyza());
        q.bind(QStringLiteral(":DataOd"), raChwila("2024-05-01T00:00:00"));
        q.bind(QStringLiteral(":DataDo"), raChwila("2024-05-31T23:59:59"));
        q.bind(QStringLiteral(":PozTowID"), 11);
        q.run();
        QStringList out;
        while (q.next()) {
            // The opening row has no document number, so its empty second field leaves two blanks
            // after P in the expected texts.
            QStringList w{q.text(QStringLiteral("typ")), q.text(QStringLiteral("nrdok"))};
            for (const char *p : {"ilosc", "sumilosc", "przychnar", "rozchnar", "stan"})
                w << q.currency(QString::fromLatin1(p)).toDecimalString(2);
            out << w.join(QLatin1Char(' '));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(RapAkcyzaTest, OpeningFromTheStateAndBothRunningTotals)
{
    // The opening is 1000 + 500 - 100 = 1400: the movements of 30 April count because the state is
    // dated at the start of that day. FD/1 enters it with its 500 l from before the correction,
    // and the later -50 is a row of its own on 3 May. sumilosc runs separately for P and R, so the
    // issue starts again at 250, and stan is 1550 - 250 = 1300.
    EXPECT_EQ(wiersze(), "P  1400.00 1400.00 1400.00 0.00 1400.00\n"
                         "P FD/2 200.00 1600.00 1600.00 0.00 1600.00\n"
                         "P FD/1 -50.00 1550.00 1550.00 0.00 1550.00\n"
                         "R 77 250.00 250.00 1550.00 250.00 1300.00");
}

TEST_F(RapAkcyzaTest, WithoutAStateTheMovementsFrom5000DaysBack)
{
    // With no state to start from, the opening is just the movements before May: 500 - 100 = 400.
    // The rows of the period keep their quantities, and each stock is 1000 lower than in the test
    // above.
    exec(QStringLiteral("delete from akcyzastan"));
    EXPECT_EQ(wiersze(), "P  400.00 400.00 400.00 0.00 400.00\n"
                         "P FD/2 200.00 600.00 600.00 0.00 600.00\n"
                         "P FD/1 -50.00 550.00 550.00 0.00 550.00\n"
                         "R 77 250.00 250.00 550.00 250.00 300.00");
}

TEST_F(RapAkcyzaTest, WindowStoresThePlaceAndPrints)
{
    TRegAccess globalne(std::make_shared<FixedSession>(db()));
    // The window gets this same object, so the default path set here is also the one under which
    // it looks for the place.
    globalne.SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    // Written before the window is built, because the text of its edit is checked straight after
    // construction.
    globalne.WriteString(QStringLiteral("Dokumenty"), QStringLiteral("AkcyzaMiejsceOdbioru"), QStringLiteral("Lotnisko"));
    // A day in the middle of the month shows that the window widens the clock's date to the whole
    // month, up to the last millisecond of 31 May.
    test::ManualClock zegar(raChwila("2024-05-15T12:00:00"));
    TFRapAkcyza f(db(), &globalne, zegar);
    EXPECT_EQ(f.edMiejsceOdbioru()->text().toStdString(), "Lotnisko");
    const TParametryRapAkcyza p = f.Parametry();
    EXPECT_EQ(p.DataOd, raChwila("2024-05-01T00:00:00"));
    EXPECT_EQ(p.DataDo, QDateTime(QDate(2024, 5, 31), QTime(23, 59, 59, 999)));
    // The test picks no fuel, so 11 and its CN code come from the window's own initial choice.
    EXPECT_EQ(p.PozTowID, 11);
    EXPECT_EQ(p.KodPaliwa.toStdString(), "CN27101921");
    f.edMiejsceOdbioru()->setText(QStringLiteral("Lotnisko Modlin"));
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("akc.pdf"));
    // Replaces the preview with an export to a file, so that Drukuj runs to its end without a user
    // and leaves a PDF to read.
    f.podglad = [&](TVxlReport &r) { return r.ExportToPDF(plik); };
    f.Drukuj();
    // Drukuj must write the edited place back to the settings; the value stored above was still
    // the old one.
    EXPECT_EQ(globalne.ReadString(QStringLiteral("Dokumenty"), QStringLiteral("AkcyzaMiejsceOdbioru"), QString()).toStdString(),
              "Lotnisko Modlin");
    const QString t = test::TekstPdf(plik);
    for (const char *s : {"EWIDENCJA WYROBÓW AKCYZOWYCH", "Nazwa wyrobu: Jet A-1", "Kod CN: CN27101921",
                          "Miejsce odbioru i składowania: Lotnisko Modlin", "SP-ABC", "LOTNIK", "DOSTAWCA",
                          "2024.05.04", "1 300,00", "Strona 1 z 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // Pictures are saved only when the variable names a folder. The PDF has to be copied, because
    // the temporary folder is deleted at the end of the test.
    if (qEnvironmentVariableIsSet("VASK_SHOTS")) {
        QFile::copy(plik, qEnvironmentVariable("VASK_SHOTS") + QStringLiteral("/rapakcyza.pdf"));
        f.show();
        QCoreApplication::processEvents();
        f.grab().save(qEnvironmentVariable("VASK_SHOTS") + QStringLiteral("/frapakcyza.png"));
    }
}

// Questions answered by a script, every text kept.
class OdpowiedziStanuPocz : public Prompt
{
public:
    // Returns the prepared answer at once instead of opening a box, which would wait for a user
    // and block the test.
    StandardButton message(PromptParent, Icon, const QString &, const QString &text, StandardButtons) override
    {
        teksty << text;
        return odpowiedz;
    }
    StandardButton odpowiedz = Yes;
    QStringList teksty;
};

// Reads a single number. The result is dereferenced without a check, so the query has to return a
// row, as a count does even for an empty table.
qint64 stanyPoczLiczba(const QSqlDatabase &db, const char *sql)
{
    return db::SqlQuery::scalar(db, QString::fromUtf8(sql))->toLongLong();
}

TEST_F(RapAkcyzaTest, OpeningStatesStoreOnceAMomentAndNeedAFuel)
{
    TStanyPoczAkcyza stany(db());
    // Key 40 lies well above the fixture's key 0, so a new key above 40 must have been derived
    // from the highest one present.
    exec(QStringLiteral("insert into akcyzastan (id, data, poztowid, stan) values (40, '2024-01-01 00:00', 11, 5)"));
    const qint32 nowy = stany.Zapisz(11, raChwila("2024-06-01T00:00:00"), Currency::fromInt(700));
    EXPECT_GT(nowy, 40) << "a key above the highest";
    // A second save for the same fuel and moment returns the old key and replaces the amount, 700
    // by 750, so the count below stays at 1.
    EXPECT_EQ(stany.Zapisz(11, raChwila("2024-06-01T00:00:00"), Currency::fromInt(750)), nowy) << "same fuel and moment";
    EXPECT_EQ(stanyPoczLiczba(db(), "select count(*) from akcyzastan where data = '2024-06-01'"), 1);
    EXPECT_EQ(stanyPoczLiczba(db(), "select stan::integer from akcyzastan where data = '2024-06-01'"), 750);
    // Caught by hand rather than with EXPECT_THROW, so that the text of the message can be
    // compared too.
    try {
        stany.Zapisz(0, raChwila("2024-06-02T00:00:00"), Currency::fromInt(1));
        ADD_FAILURE() << "a state without a fuel was stored";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Nie wybrano paliwa!");
    }
    stany.ZmienStan(nowy, Currency::fromInt(760));
    EXPECT_EQ(stanyPoczLiczba(db(), "select stan::integer from akcyzastan where data = '2024-06-01'"), 760);
    // The three are the fixture's state, key 40 and the one saved here; the refused save left no
    // row.
    EXPECT_EQ(stany.Lista(11).size(), 3);
    EXPECT_TRUE(stany.Lista(12).isEmpty());
}

TEST_F(RapAkcyzaTest, OpeningStatesWindowAsksBeforeDeletingAndLogs)
{
    OdpowiedziStanuPocz odpowiedzi;
    // The former prompt is kept so that it can be put back before the local odpowiedzi is
    // destroyed.
    Prompt *poprzedni = setPrompt(&odpowiedzi);
    test::ManualClock zegar(raChwila("2024-05-15T12:00:00"));
    TFStanPoczAkcyza f(db(), zegar);
    ASSERT_EQ(f.grid()->rowCount(), 1);
    // Stands in for the user in the edit dialog: it fills the fields and returns true as if the
    // dialog had been accepted. The date offered is the first day of the clock's month.
    f.pokazEdycje = [](TFEditStanPocz &d) {
        EXPECT_EQ(d.Data(), raChwila("2024-05-01T00:00:00"));
        d.SetPozTowID(11);
        d.edStan()->setText(QStringLiteral("1234,5"));
        return true;
    };
    f.Dodaj();
    ASSERT_EQ(f.grid()->rowCount(), 2);
    // Reading through currentRow also proves that the added row became the selected one, which
    // Usun relies on below.
    EXPECT_EQ(f.grid()->item(f.grid()->currentRow(), 2)->text().toStdString(), "1\u00A0234,50");

    odpowiedzi.odpowiedz = Prompt::No;
    f.Usun();
    EXPECT_EQ(f.grid()->rowCount(), 2) << "answered no: kept";
    odpowiedzi.odpowiedz = Prompt::Yes;
    f.Usun();
    EXPECT_EQ(f.grid()->rowCount(), 1);
    // Both attempts asked the question, including the one answered with no.
    EXPECT_EQ(odpowiedzi.teksty, QStringList(2, QStringLiteral("Czy usunąć zaznaczony stan początkowy?")));
    // The log must keep the deleted amount as the old value; on failure the whole log is printed.
    EXPECT_EQ(stanyPoczLiczba(db(), "select count(*) from operlog where kategoria = 'USUNIĘCIE DANYCH' and stara_wartosc like '%1234.50'"), 1)
        << db::SqlQuery::scalar(db(), QStringLiteral("select string_agg(kategoria || '|' || coalesce(stara_wartosc, '') || '|' || coalesce(opis, ''), ';') from operlog"))->toString().toStdString();
    EXPECT_EQ(stanyPoczLiczba(db(), "select count(*) from akcyzastan"), 1);

    // This time no fuel is chosen. The refusal reaches the user through the prompt, and the table
    // keeps its one row.
    f.pokazEdycje = [](TFEditStanPocz &d) {
        d.edStan()->setText(QStringLiteral("1"));
        return true;
    };
    f.Dodaj();
    EXPECT_EQ(odpowiedzi.teksty.last().toStdString(), "Nie wybrano paliwa!");
    EXPECT_EQ(stanyPoczLiczba(db(), "select count(*) from akcyzastan"), 1);
    if (qEnvironmentVariableIsSet("VASK_SHOTS")) {
        f.show();
        QCoreApplication::processEvents();
        f.grab().save(qEnvironmentVariable("VASK_SHOTS") + QStringLiteral("/fstanpoczakcyza.png"));
    }
    setPrompt(poprzedni);
}

} // namespace
