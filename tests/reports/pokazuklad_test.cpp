// The preview of a data-module report: the query's rows and the variables
// reach the layout; a layout that does not load and one the rows cannot
// fill answer false with the reason and show nothing.

#include "reports/common/pokazuklad.h"

#include "core/ui/vxlquery.h"
#include "print/report/reportlayout.h"
#include "print/report/vxlreport.h"
// After the report, whose prepared pages it records.
#include "podgladraportu.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;

namespace {

// A title with the period variable and one line per row of the query.
QByteArray uklad(const char *pole)
{
    // The field name is pasted unescaped into the masterData cell, so it must hold no quote or
    // backslash. With NAZWA the JSON ends in "field": "NAZWA"}]}]}.
    return QByteArrayLiteral(
               "{\"vrl\": 1, \"name\": \"Proba\", \"title\": \"Proba\","
               " \"page\": {\"width\": 210, \"height\": 297, \"margins\": [10, 10, 10, 10]},"
               " \"font\": {\"family\": \"DejaVu Sans\", \"size\": 8}, \"bands\": ["
               " {\"kind\": \"reportTitle\", \"height\": 6, \"cells\": [{\"kind\": \"expression\", \"x\": 0, \"y\": 0,"
               "  \"width\": 190, \"height\": 5, \"expression\": \"'od ' + OKRESOD + ' do ' + OKRESDO\"}]},"
               " {\"kind\": \"masterData\", \"height\": 5, \"cells\": [{\"kind\": \"field\", \"x\": 0, \"y\": 0,"
               "  \"width\": 190, \"height\": 5, \"field\": \"")
           + pole + QByteArrayLiteral("\"}]}]}");
}

class PokazUkladTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so it has to be
        // checked here before the database is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        // Proba.vrl names a column the query has. ZlePole.vrl is equally well formed but names
        // NIEMA, which the query lacks, so it fails on the rows rather than on loading.
        for (const auto &[plik, pole] : {std::pair{"Proba.vrl", "NAZWA"}, std::pair{"ZlePole.vrl", "NIEMA"}}) {
            QFile f(katalog.filePath(QString::fromLatin1(plik)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The file is closed when f goes out of scope at the end of each pass, so both layouts
            // are on disk before a test reads them.
            f.write(uklad(pole));
        }
        report::setReportLayoutFolder(katalog.path());
        q.setSession(db());
        // The column takes its name from the first select, and the sort puts Herbata before Kawa,
        // the reverse of the order written here.
        q.setSQL(QStringLiteral("select 'Kawa' as nazwa union all select 'Herbata' order by 1"));
        ASSERT_TRUE(q.Open());
    }
    void TearDown() override
    {
        // This runs before the members are destroyed, so the layout folder no longer points at
        // katalog when the temporary directory is removed.
        report::setReportLayoutFolder(QString());
        StationDatabaseTest::TearDown();
    }
    QTemporaryDir katalog;
    TVxlQuery q;
    test::PodgladRaportow podglad;
};

TEST_F(PokazUkladTest, TheRowsAndVariablesReachThePreview)
{
    TVxlReport raport;
    // The marker text shows that a successful preview leaves the reason untouched.
    QString blad = QStringLiteral("bez zmian");
    // The variables are passed as OkresOd and OkresDo while the layout spells them OKRESOD and
    // OKRESDO, so the match must ignore case.
    ASSERT_TRUE(reports::PokazUklad(raport, &q, QStringLiteral("Proba"), blad,
                                    {{QStringLiteral("OkresOd"), QStringLiteral("2026.03.01")},
                                     {QStringLiteral("OkresDo"), QStringLiteral("2026.03.31")}}));
    EXPECT_EQ(blad, QStringLiteral("bez zmian"));
    ASSERT_EQ(podglad.podglady.size(), 1);
    EXPECT_EQ(podglad.teksty(0), QStringLiteral("od 2026.03.01 do 2026.03.31 | Herbata | Kawa"));
}

TEST_F(PokazUkladTest, AFailureAnswersItsReasonAndShowsNothing)
{
    struct Przypadek
    {
        const char *uklad, *powod;
    };
    // BrakTakiego has no file in the folder and ZlePole has one, which covers both ways to fail.
    for (const Przypadek &c : {Przypadek{"BrakTakiego", "brak układu wydruku"}, Przypadek{"ZlePole", "NIEMA"}}) {
        SCOPED_TRACE(c.uklad);
        TVxlReport raport;
        QString blad;
        EXPECT_FALSE(reports::PokazUklad(raport, &q, QString::fromLatin1(c.uklad), blad,
                                         {{QStringLiteral("OkresOd"), QString()}, {QStringLiteral("OkresDo"), QString()}}));
        EXPECT_TRUE(blad.contains(QString::fromUtf8(c.powod))) << blad.toStdString();
    }
    EXPECT_TRUE(podglad.podglady.isEmpty());
}

} // namespace
