// The shelf-label text printout (template 93): two labels a line with the
// right one advancing, an odd count, an empty set, the dataset given back
// as it came (closed, or open on its first row), rows of a query and in
// memory, no dataset at all; registered by the module's start.

#include "reports/stock/etykiety.h"

#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "core/ui/vxlquery.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::reports {
// Declared by hand so that the test can run the module's own startup; the namespace has to match
// the definition or the link fails.
ModuleRegistration StockDocsModule();
}

using namespace vask;
using namespace vask::reports;

namespace {

// The order has to match the values of each row built by towary().
const QStringList kPola{QStringLiteral("PozTowName"), QStringLiteral("Cena"), QStringLiteral("IndTow")};

// Gives the first n goods, n from 0 to 5, the length of both tables. The names hold Polish letters
// and are read as UTF-8; the prices are plain ASCII without the currency, which the printout adds
// itself. The index is counted from 1, so row 0 has IND-1.
QList<QVariantList> towary(int n)
{
    const char *nazwy[] = {"Kawa ziarnista", "Woda mineralna", "Baton", "Olej 5W40", "Płyn do spryskiwaczy"};
    const char *ceny[] = {"39,99", "2,50", "3,20", "89,00", "14,99"};
    QList<QVariantList> w;
    for (int i = 0; i < n; ++i)
        w << QVariantList{QString::fromUtf8(nazwy[i]), QString::fromLatin1(ceny[i]), QStringLiteral("IND-%1").arg(i + 1)};
    return w;
}

class EtykietyTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        // Only this module's startup runs, with hooks of its own, so the assertion below shows
        // that the template is registered by the module and not by the test.
        StartupHooks hooks;
        StockDocsModule().startup(hooks);
        ASSERT_TRUE(IsPrintTempRegistered(WydrukEtykiet));
    }
    void TearDown() override
    {
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // The labels' lines of the printout, without the separators.
    QStringList linie(TZbiorEtykiet *zbior)
    {
        // Each call overwrites the same file, so one test can print several sets in turn.
        const QString t = test::WypelnijRaport(WydrukEtykiet, zbior, katalog.filePath(QStringLiteral("etykiety.PRT")));
        QStringList out;
        // Nothing is cut from the top, as the template has no heading that would have to be
        // skipped. Shrinking the spaces turns a line with two empty labels into a lone "|".
        for (const QString &l : t.split(QLatin1Char('\n')))
            if (!l.startsWith(QLatin1Char('-')) && !l.isEmpty())
                out << l.simplified();
        return out;
    }

    QTemporaryDir katalog;
};

TEST_F(EtykietyTest, TwoLabelsALineTheLastRightOneEmptyOnAnOddCount)
{
    // Four goods fill two lines, three leave the last right label empty, one leaves just the left
    // label. The count also names the case in the trace.
    const struct
    {
        int n;
        std::vector<const char *> linie;
    } cases[] = {
        {4,
         {"Kawa ziarnista 39,99 zł IND-1 | Woda mineralna 2,50 zł IND-2",
          "Baton 3,20 zł IND-3 | Olej 5W40 89,00 zł IND-4"}},
        {3, {"Kawa ziarnista 39,99 zł IND-1 | Woda mineralna 2,50 zł IND-2", "Baton 3,20 zł IND-3 |"}},
        {1, {"Kawa ziarnista 39,99 zł IND-1 |"}},
        // An empty set prints the block once, with empty labels.
        {0, {"|"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        TZbiorEtykietWPamieci zbior(kPola, towary(c.n));
        QStringList oczekiwane;
        for (const char *l : c.linie)
            oczekiwane << QString::fromUtf8(l);
        EXPECT_EQ(linie(&zbior).join(QLatin1Char('\n')).toStdString(), oczekiwane.join(QLatin1Char('\n')).toStdString());
    }
}

// Walks the source by hand in the order in which a line is printed. Fields 10, 20 and 30 are the
// left label's name, price and index, 40, 50 and 60 the right one's. All read the current row, and
// reading field 40 is what moves to the next one, so the order of the calls matters.
TEST_F(EtykietyTest, FieldsOfTheSourceAndTheEnd)
{
    TZbiorEtykietWPamieci zbior(kPola, towary(3));
    TEtykietySource s(WydrukEtykiet, nullptr);
    ASSERT_TRUE(s.SetParams(&zbior));
    s.Open();
    EXPECT_EQ(s.TekstPola(10).toStdString(), "Kawa ziarnista");
    EXPECT_EQ(s.TekstPola(20).toStdString(), "39,99 zł");
    EXPECT_EQ(s.TekstPola(50).toStdString(), "39,99 zł"); // no advance before 40
    EXPECT_EQ(s.TekstPola(40).toStdString(), "Woda mineralna");
    EXPECT_EQ(s.TekstPola(60).toStdString(), "IND-2");
    // A field number that the template doesn't know gives an empty text.
    EXPECT_EQ(s.TekstPola(70).toStdString(), "");
    // False means that there is another line to print: the step went from the second row to the
    // third.
    EXPECT_FALSE(s.Nastepny(1));
    EXPECT_EQ(s.TekstPola(30).toStdString(), "IND-3");
    // Field 40 steps past the third and last row, so from here the other fields are empty too, the
    // left label's included. That is why a printed line has to read its left label first.
    EXPECT_EQ(s.TekstPola(40).toStdString(), "");
    for (int nr : {10, 20, 30, 50, 60})
        EXPECT_EQ(s.TekstPola(nr).toStdString(), "") << "field " << nr;
    EXPECT_TRUE(s.Nastepny(1));
    EXPECT_TRUE(s.Nastepny(2));
    s.Close();

    // With no dataset the source refuses the parameters, and the printer passes this on as the
    // code -3 instead of writing empty labels.
    TEtykietySource bez(WydrukEtykiet, nullptr);
    EXPECT_FALSE(bez.SetParams(nullptr));
    QString plik = katalog.filePath(QStringLiteral("bez.PRT"));
    EXPECT_EQ(TemplatePrinter()->PrintToFile(WydrukEtykiet, nullptr, plik, QString()), -3);
}

TEST_F(EtykietyTest, TheDatasetIsGivenBackAsItCame)
{
    // Three goods make two lines. The printout opens the closed set for itself and has to close it
    // again.
    TZbiorEtykietWPamieci zamkniety(kPola, towary(3));
    EXPECT_EQ(linie(&zamkniety).size(), 2);
    EXPECT_FALSE(zamkniety.Otwarty());

    // The third argument makes the set open from the start; the two steps then take it off its
    // first row.
    TZbiorEtykietWPamieci otwarty(kPola, towary(3), true);
    otwarty.Nastepny();
    otwarty.Nastepny();
    // Open on its third row: the labels still start at the first.
    EXPECT_TRUE(linie(&otwarty).first().startsWith(QStringLiteral("Kawa ziarnista")));
    EXPECT_TRUE(otwarty.Otwarty());
    // An open set stays open but does not get its old position back: it came on row 2 and is left
    // on row 0.
    EXPECT_EQ(otwarty.Wiersz(), 0);
}

TEST_F(EtykietyTest, RowsOfAQueryClosedOrOpen)
{
    // The columns carry the names of kPola in lower case, and the printout still finds them. The
    // index texts differ from those of towary(), so the rows can't come from memory.
    exec(QStringLiteral("create temporary table etykiety_towary (id integer, poztowname varchar(40), cena varchar(12),"
                        " indtow varchar(20));"
                        "insert into etykiety_towary values (1, 'Kawa ziarnista', '39,99', 'KAW-1'),"
                        " (2, 'Woda mineralna', '2,50', 'WOD-1'), (3, 'Baton', '3,20', 'BAT-1')"));
    TVxlQuery q;
    q.setSession(db());
    q.setSQL(QStringLiteral("select poztowname, cena, indtow from etykiety_towary order by id"));
    // Printing a closed query opens it, and it has to be closed afterwards.
    TZbiorEtykietZapytania zbior(q);
    EXPECT_EQ(linie(&zbior).join(QLatin1Char('\n')).toStdString(),
              "Kawa ziarnista 39,99 zł KAW-1 | Woda mineralna 2,50 zł WOD-1\nBaton 3,20 zł BAT-1 |");
    EXPECT_FALSE(q.Active());

    ASSERT_TRUE(q.Open());
    // Two rows on is the third good. Printing from there would give one line, so the two lines
    // below prove the return to the start.
    q.MoveBy(2);
    EXPECT_EQ(linie(&zbior).size(), 2);
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.currentRow(), 0);
}

TEST_F(EtykietyTest, PrintsTheGoldenFileAndAPdf)
{
    // Five goods take three lines and leave the last right label empty. The fifth name also has a
    // Polish letter, which has to survive the way into the PDF.
    TZbiorEtykietWPamieci zbior(kPola, towary(5));
    const QString plik = katalog.filePath(QStringLiteral("etykiety.PRT"));
    test::PorownajZWzorcem(test::WypelnijRaport(WydrukEtykiet, &zbior, plik), "93_etykiety");
    const QString pdf = katalog.filePath(QStringLiteral("etykiety.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/93_etykiety.pdf"));
    const QString t = test::TekstPdf(pdf).simplified();
    for (const char *s : {"Kawa ziarnista 39,99 zł IND-1 | Woda mineralna 2,50 zł IND-2",
                          "Płyn do spryskiwaczy 14,99 zł IND-5 |"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

} // namespace
