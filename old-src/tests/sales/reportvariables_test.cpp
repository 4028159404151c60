/*
 * Tests the helpers that prepare a printed report: its declared variables, its template folder,
 * the hint put into its queries and the files around it. Settings go into the test database
 * through TRegAccess and the helpers read them back from there, while the cashier's data comes
 * from the process-wide ProgramValues(). The variable tests look at both ends of the path, the
 * quoted expression that is stored and the text a layout cell prints from it. The file helpers run
 * on temporary directories without a database.
 */
#include "sales/reportvariables.h"
#include "print/reportfiles.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/textfilelines.h"
#include "platform/installpaths.h"
#include "print/printpaths.h"
#include "print/report/reportlayout.h"
#include "print/report/vxlreport.h"
#include "sales/ksefswitches.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

class ReportVariablesTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // An ASSERT in the base SetUp leaves only that function, so without this check the
        // settings would be opened over a session that failed to start.
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
    }
    void TearDown() override
    {
        // ProgramValues() outlives a test, so the names and the id set in one would otherwise show
        // up in the next.
        ProgramValues() = DefaultProgramValues();
        StationDatabaseTest::TearDown();
    }
    // Answers the stored expression with its quotes; the marker for an undeclared name keeps it
    // apart from a variable declared as ''.
    static QString expr(const TVxlReport &r, const QString &name)
    {
        const TVxlReport::DeclaredVariable *v = r.FindDeclaredVariable(name);
        return v ? v->expression : QStringLiteral("<brak>");
    }
    // What a layout cell reading 'expression' prints.
    static QString printed(TVxlReport &r, const QString &expression)
    {
        // A title band with a single expression cell prints without any data rows, so the one text
        // that comes out is the value of the expression. The report's own layout and rows are
        // replaced on the way.
        report::ReportLayout layout;
        report::LayoutBand band;
        band.kind = report::LayoutBand::ReportTitle;
        report::LayoutCell cell;
        cell.kind = report::LayoutCell::Expression;
        cell.expr = report::parseExpression(expression, QStringLiteral("t.vrl"), 1);
        cell.rect = QRectF(0, 0, 100, 5);
        band.cells << cell;
        layout.bands << band;
        r.SetLayout(layout);
        r.SetRows({}, {});
        const QStringList texts = r.PrepareReport().texts();
        return texts.value(0);
    }

    std::unique_ptr<TRegAccess> reg;
};

TEST_F(ReportVariablesTest, StandardVariablesAreDeclaredQuotedAndFilledOnce)
{
    // Settings are read upper-cased, Polish letters included, so 'Stacja Łąka' must come back as
    // 'STACJA ŁĄKA'; the cashier's names below keep their case.
    ASSERT_TRUE(reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Łąka")));
    ASSERT_TRUE(reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("NIP"), QStringLiteral("pl 1234563218")));
    ProgramValues().UzytkownikImie = QStringLiteral("Jan");
    ProgramValues().UzytkownikNazwisko = QStringLiteral("Kowalski");
    ProgramValues().UzytkownikID = 17;

    TVxlReport r;
    InicjujZmienneRaportu(r, reg.get());
    EXPECT_EQ(r.Categories(), QStringList{QStringLiteral("Global")});
    EXPECT_EQ(r.DeclaredVariables().size(), 9);
    EXPECT_EQ(expr(r, QStringLiteral("AjentNazwa")), QStringLiteral("'STACJA ŁĄKA'"));
    EXPECT_EQ(expr(r, QStringLiteral("AjentNIP")), QStringLiteral("'PL 1234563218'"));
    // A setting that was not written still declares its variable, here as an empty text; POSMiasto
    // ends up as one space instead.
    EXPECT_EQ(expr(r, QStringLiteral("AjentTelefon")), QStringLiteral("''"));
    EXPECT_EQ(expr(r, QStringLiteral("KasjerImie")), QStringLiteral("'Jan'"));
    EXPECT_EQ(expr(r, QStringLiteral("KasjerNazwisko")), QStringLiteral("'Kowalski'"));
    EXPECT_EQ(expr(r, QStringLiteral("KasjerIdentyfikator")), QStringLiteral("'17'"));
    EXPECT_EQ(expr(r, QStringLiteral("POSMiasto")), QStringLiteral("' '"));
    // The layout reads the value, not the quotes.
    EXPECT_EQ(printed(r, QStringLiteral("AjentNazwa + '/' + KasjerNazwisko")), QStringLiteral("STACJA ŁĄKA/Kowalski"));

    // A report that already has a variable is left alone.
    TVxlReport other;
    // Neither the category nor the name is one checked above; a single variable is enough to stop
    // the filling.
    other.SetDeclaredVariable(QStringLiteral("Moje"), QStringLiteral("X"), QStringLiteral("'1'"));
    InicjujZmienneRaportu(other, reg.get());
    EXPECT_EQ(other.DeclaredVariables().size(), 1);
    EXPECT_EQ(other.Categories(), QStringList{QStringLiteral("Moje")});

    ZwolnijZmienneRaportu(r);
    EXPECT_FALSE(r.HasDeclaredVariables());
}

TEST_F(ReportVariablesTest, SingleVariablesAreSetOnlyWhenDeclaredAndAddedOnDemand)
{
    TVxlReport r;
    // Setting an undeclared name does nothing, so the report must stay without variables.
    UstawZmiennaRaportu(r, QStringLiteral("NrFaktury"), QStringLiteral("F/1"));
    EXPECT_FALSE(IstniejeZmiennaRaportu(r, QStringLiteral("NrFaktury")));
    EXPECT_FALSE(r.HasDeclaredVariables());

    DodajZmiennaRaportu(r, QStringLiteral("NrFaktury"), QStringLiteral("F/1"));
    EXPECT_TRUE(IstniejeZmiennaRaportu(r, QStringLiteral("NrFaktury")));
    EXPECT_FALSE(IstniejeZmiennaRaportu(r, QStringLiteral("NRFAKTURY"))); // exact name
    EXPECT_EQ(expr(r, QStringLiteral("NrFaktury")), QStringLiteral("'F/1'"));
    EXPECT_EQ(r.FindDeclaredVariable(QStringLiteral("NrFaktury"))->category, QStringLiteral("Global"));

    UstawZmiennaRaportu(r, QStringLiteral("NrFaktury"), QStringLiteral("F/2"));
    // Adding a name that exists overwrites its value, so F/1, F/2 and F/3 pass through one
    // variable.
    DodajZmiennaRaportu(r, QStringLiteral("NrFaktury"), QStringLiteral("F/3"));
    EXPECT_EQ(r.DeclaredVariables().size(), 1);
    EXPECT_EQ(printed(r, QStringLiteral("NrFaktury")), QStringLiteral("F/3"));
}

TEST_F(ReportVariablesTest, TemplateFolderKeepsItsCaseWithOneTrailingDelimiter)
{
    const QString root = platform::installRoot();
    struct Row { const char *value; QString folder; };
    // A path under c:\vask moves to the install root, one starting with a slash stays where it is.
    // Backslashes become slashes, and none or two at the end become exactly one.
    const Row rows[] = {
        {"c:\\vask\\Pt", root + QStringLiteral("/Pt/")},
        {"c:\\vask\\Pt\\\\", root + QStringLiteral("/Pt/")},
        {"/srv/vask/Pt", QStringLiteral("/srv/vask/Pt/")},
        {"/srv/vask/Pt//", QStringLiteral("/srv/vask/Pt/")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value);
        ASSERT_TRUE(reg->WriteString(QStringLiteral("Siec"), QStringLiteral("PTPath"), QString::fromUtf8(row.value)));
        UstawSciezkeWzorcow(reg.get());
        EXPECT_EQ(PTPath(), row.folder);
        EXPECT_EQ(report::reportLayoutFolder(), row.folder);
    }
    UstawSciezkeWzorcow(static_cast<TRegAccess *>(nullptr)); // no settings: unchanged
    // This is the folder of the last row, so the check depends on the order of the table.
    EXPECT_EQ(PTPath(), QStringLiteral("/srv/vask/Pt/"));
}

TEST_F(ReportVariablesTest, OptimizerHintIsWrittenOnFirstUseAndOnlyCommentsAreTaken)
{
    const QString fallback = DomyslnyParamOptymalizatora();
    EXPECT_TRUE(fallback.endsWith(QLatin1String("*/ ")));
    EXPECT_EQ(ParamOptymalizatora(nullptr), fallback);
    const QString section = QStringLiteral("Raporty\\Parametry");
    const QString ident = QStringLiteral("MatSprz_ParamOptymalizatora");
    // Must come before the first read with settings, as that read writes the default into them.
    EXPECT_FALSE(reg->ValueExists(section, ident));
    // The stored default reads upper-cased.
    EXPECT_EQ(ParamOptymalizatora(reg.get()), fallback.toUpper());
    EXPECT_EQ(reg->ReadString(section, ident, QString()), fallback);

    struct Row { const char *stored; bool taken; };
    // A value is taken when it consists of closed hint comments and blanks alone. In the row with
    // a, b and c the first closing sign already ends the comment and leaves c outside, so the
    // whole value is refused; the plain comment is refused for lacking the plus sign.
    const Row rows[] = {
        {"/*+ index(n) */", true},
        {" /*+ a */  /*+ b */ ", true},
        {"x; drop table nagldokrozch", false},
        {"/*+ a */ select 1", false},
        {"/*+ a /* b */ c */", false},
        {"/*+ a", false},
        {"/* a */", false},
        {"", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.stored);
        ASSERT_TRUE(reg->WriteString(section, ident, QString::fromUtf8(row.stored)));
        // A refused value gives the built-in hint in its own case, not upper-cased as after a
        // read.
        EXPECT_EQ(ParamOptymalizatora(reg.get()), row.taken ? QString::fromUtf8(row.stored).toUpper() : fallback);
    }
}

TEST(ReportFileHelpersTest, VersionAndReportLoading)
{
    EXPECT_EQ(WersjaProgramu(), QStringLiteral("Vask ver. 2.128.0"));
    QTemporaryDir dir;
    TVxlReport r;
    r.Layout().name = QStringLiteral("przed");
    // A missing file is no error: the report keeps what it had.
    WczytajRaport(dir.filePath(QStringLiteral("brak.vrl")), r);
    EXPECT_EQ(r.Layout().name, QStringLiteral("przed"));
    const QString file = dir.filePath(QStringLiteral("Moj.vrl"));
    {
        // The block ends the file's life, which flushes and closes it before the loader opens it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"vrl": 1, "name": "Moj", "bands": []})");
    }
    WczytajRaport(file, r);
    EXPECT_EQ(r.Layout().name, QStringLiteral("Moj"));
}

TEST(ReportFileHelpersTest, DopiszPlikAppendsLinesAndTheFormFeed)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("cel.txt"));
    const QString source = dir.filePath(QStringLiteral("zrodlo.txt"));
    {
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("naglowek\r\n");
        QFile s(source);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        // Mixed line ends and a last line without one: each of a, b and c must arrive ending in CR
        // LF.
        s.write("a\nb\r\nc");
    }
    // With true, a line holding just a form feed follows the copied text; the second copy has
    // none, so the target ends after c.
    DopiszPlik(target, source, true);
    DopiszPlik(target, source, false);
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("naglowek\r\na\r\nb\r\nc\r\n\f\r\na\r\nb\r\nc\r\n"));
    // Unlike the report loader, a missing source throws.
    EXPECT_THROW(DopiszPlik(target, dir.filePath(QStringLiteral("brak")), false), EInOutError);
}

TEST(ReportFileHelpersTest, OczyscPlikCSVTidiesTheExampleLine)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("a.csv"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("  a ;  b ;c\n");
    }
    OczyscPlikCSV(source, dir.filePath(QStringLiteral("b.csv")));
    QFile f(dir.filePath(QStringLiteral("b.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("a;b;c\r\n"));
}

} // namespace
} // namespace vask::sales
