/*
 * Runs the report engine from layout text to output: JSON becomes a layout, rows are set on a
 * TVxlReport, and the result is checked as prepared pages, images, PDF, XLSX or CSV. Structural
 * mistakes throw LayoutError from the parser, unknown names and bad values throw it from
 * PrepareReport, and the exports return false and fill LastError instead. Report functions and the
 * layout folder are shared by the whole process, so tests that set them reset them at the end.
 * Several outputs are read back with external command-line tools, which must be installed.
 */
#include "print/report/vxlreport.h"

#include "print/report/barcode.h"
#include "print/report/layoutjson.h"
#include "core/util/codepages.h"
#include "reporttestsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace vask;
using namespace vask::report;

namespace {

// A layout of one master-data band around the given cells, plus extra bands.
QString layoutWith(const QString &cells, const QString &extraBands = {})
{
    return QStringLiteral(R"J({"vrl": 1, "bands": [
  {"kind": "masterData", "height": 5, "cells": [%1]}%2
]})J")
        .arg(cells, extraBands.isEmpty() ? QString() : QStringLiteral(",") + extraBands);
}

// The name Test.vrl comes back in the error texts. Parsing happens here, so a layout with a broken
// structure throws before there is a report; a test that expects the error from PrepareReport
// needs a layout that parses. Values in a row belong to the fields by position.
TVxlReport reportOf(const QString &layout, const QStringList &fields = {}, const QList<QVariantList> &rows = {})
{
    TVxlReport r;
    r.SetLayout(parseLayout(layout, QStringLiteral("Test.vrl")));
    r.SetRows(fields, rows);
    return r;
}

// One layout that the parser must refuse. The line counts from 1 within text, so it is one more
// than the number of line breaks before the faulty place, and message is the bare reason without
// file or line.
struct RefusedLayout
{
    const char *name;
    const char *text;
    int line;
    const char *message;
};

} // namespace

TEST(ReportLayout, RefusesWhatItDoesNotKnowNamingFileAndLine)
{
    const RefusedLayout cases[] = {
        {"unknown cell kind", "{\"vrl\": 1, \"bands\": [\n{\"kind\": \"masterData\", \"cells\": [\n{\"kind\": \"script\", \"text\": \"x\"}]}]}",
         3, "nieznany rodzaj komórki \"script\""},
        {"unknown band kind", "{\"vrl\": 1,\n\"bands\": [\n\n{\"kind\": \"overlay\"}]}", 4, "nieznany rodzaj pasma \"overlay\""},
        {"unknown member", "{\"vrl\": 1, \"bands\": [{\"kind\": \"masterData\",\n \"onPrint\": \"x\"}]}", 2,
         "nieznane pole \"onPrint\" (pasmo)"},
        {"wrong version", "{\"vrl\": 2, \"bands\": []}", 1, "nieznana wersja układu (oczekiwano \"vrl\": 1)"},
        {"syntax error", "{\"vrl\": 1,\n\n \"bands\": [}", 3, "nieoczekiwany znak \"}\""},
        {"expression that does not parse",
         "{\"vrl\": 1, \"bands\": [{\"kind\": \"masterData\", \"cells\": [\n\n{\"kind\": \"expression\", \"expression\": \"1 + (2\"}]}]}",
         3, "brak \")\" w wyrażeniu \"1 + (2\""},
        {"field name that is not a name",
         "{\"vrl\": 1, \"bands\": [{\"kind\": \"masterData\", \"cells\": [\n{\"kind\": \"field\", \"field\": \"a; drop\"}]}]}", 2,
         "niepoprawna nazwa pola \"a; drop\""},
        {"group band without its group", "{\"vrl\": 1, \"bands\": [\n{\"kind\": \"groupHeader\"}]}", 2,
         "pasmo grupy bez pola \"group\""},
        {"unknown barcode", "{\"vrl\": 1, \"bands\": [{\"kind\": \"masterData\", \"cells\": [\n{\"kind\": \"barcode\", \"expression\": \"X\", \"barcode\": \"pdf417\"}]}]}",
         2, "nieznany rodzaj kodu kreskowego \"pdf417\""},
        {"unknown member of a run",
         "{\"vrl\": 1, \"bands\": [{\"kind\": \"masterData\", \"cells\": [{\"kind\": \"text\", \"runs\": [\n{\"text\": \"a\"},\n{\"text\": \"b\", \"html\": \"<i>\"}]}]}]}",
         3, "nieznane pole \"html\" (fragment tekstu)"},
        {"run with a text and an expression",
         "{\"vrl\": 1, \"bands\": [{\"kind\": \"masterData\", \"cells\": [{\"kind\": \"text\", \"runs\": [\n\n{\"text\": \"a\", \"expression\": \"X\"}]}]}]}",
         3, "fragment tekstu musi mieć jedno z pól \"text\" i \"expression\""},
        {"runs beside a text",
         "{\"vrl\": 1, \"bands\": [{\"kind\": \"masterData\", \"cells\": [{\"kind\": \"text\", \"text\": \"a\",\n \"runs\": [{\"text\": \"b\"}]}]}]}",
         2, "pole \"runs\" zamiast pól \"text\" i \"expression\""},
        {"runs in a field cell",
         "{\"vrl\": 1, \"bands\": [{\"kind\": \"masterData\", \"cells\": [{\"kind\": \"field\", \"field\": \"X\",\n \"runs\": [{\"text\": \"b\"}]}]}]}",
         2, "pole \"runs\" tylko w komórce tekstu lub wyrażenia"},
        {"justified text that does not wrap",
         "{\"vrl\": 1, \"bands\": [{\"kind\": \"masterData\", \"cells\": [\n{\"kind\": \"text\", \"text\": \"a\", \"align\": \"justify\"}]}]}",
         2, "wyrównanie \"justify\" tylko z \"wrap\": true"},
        {"run expression that does not parse",
         "{\"vrl\": 1, \"bands\": [{\"kind\": \"masterData\", \"cells\": [{\"kind\": \"text\", \"runs\": [\n\n\n{\"expression\": \"X +\"}]}]}]}",
         4, "niepełne wyrażenie \"X +\""},
    };
    for (const RefusedLayout &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parseLayout(QString::fromUtf8(c.text), QStringLiteral("Zly.vrl"));
            // Reached only when the parser took the layout. Without it a layout accepted by
            // mistake would pass, because the checks below run only after a throw.
            ADD_FAILURE() << "accepted";
        } catch (const LayoutError &e) {
            EXPECT_EQ(e.file().toStdString(), "Zly.vrl");
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
    }
}

TEST(ReportLayout, UnknownFieldsAndFunctionsAreRefusedWhenTheReportIsPrepared)
{
    const struct
    {
        const char *cells;
        int line;  // the line the refused cell starts on
        const char *message;
    } cases[] = {
        {"{\"kind\": \"field\", \"field\": \"NAZWA\"},\n{\"kind\": \"field\", \"field\": \"BRAK\"}", 3, "nieznane pole \"BRAK\""},
        {"{\"kind\": \"expression\",\n\"expression\": \"System('rm')\"}", 2, "nieznana funkcja \"System\""},
        {"{\"kind\": \"expression\", \"expression\": \"NAZWA\"},\n{\"kind\": \"expression\", \"expression\": \"CENA * Ilosc2\"}",
         3, "nieznane pole \"Ilosc2\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cells);
        TVxlReport r = reportOf(layoutWith(QString::fromUtf8(c.cells)), {"NAZWA", "CENA"}, {{"a", 1}});
        try {
            r.PrepareReport();
            ADD_FAILURE() << "prepared";
        } catch (const LayoutError &e) {
            EXPECT_EQ(e.file().toStdString(), "Test.vrl");
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
        QTemporaryDir dir;
        // The same report object is used again after the throw. An export tells of the error
        // through its return value and LastError, with a prefix such as "Test.vrl, wiersz 3: ",
        // and must leave no file behind.
        EXPECT_FALSE(r.ExportToXLSX(dir.filePath("never.xlsx")));
        EXPECT_FALSE(QFile::exists(dir.filePath("never.xlsx")));
        EXPECT_TRUE(r.LastError().startsWith(QStringLiteral("Test.vrl, wiersz %1: ").arg(c.line)))
            << r.LastError().toStdString();
    }
}

// Numbers get a decimal comma and, under a mask with a leading comma, a gap between thousands:
// CENA 1234.5 times ILOSC 2 is shown as 2 469,00. Without a mask 10 / 4 is just 2,5, and a date
// loses its time of day, here 10:00.
TEST(ReportExpressions, EvaluateExactlyAndFormatInPolish)
{
    // Registered as Podwoj and called as podwoj, so function names match without regard to case.
    // Called with no argument, value(0) would give an empty QVariant, which reads as a default
    // Currency.
    registerReportFunction("Podwoj", [](const QVariantList &a) {
        return QVariant::fromValue(a.value(0).value<Currency>().multipliedBy(Currency::fromInt(2)));
    });
    const struct
    {
        const char *expression;
        const char *format;
        const char *shown;
    } cases[] = {
        {"1 + 2 * 3", "", "7"},
        {"(1 + 2) * 3", "", "9"},
        {"10 / 4", "", "2,5"},
        {"-CENA", ",0.00", "-1 234,50"},
        {"CENA * ILOSC", ",0.00", "2 469,00"},
        {"0.1 + 0.2", "0.00", "0,30"},
        {"'Nr ' + NR", "", "Nr 7"},
        {"NAZWA + ' (' + ILOSC + ')'", "", "Żółć (2)"},
        {"DATA", "", "2026-03-01"},
        {"DATA", "dd.MM.yyyy", "01.03.2026"},
        {"podwoj(CENA)", ",0.00", "2 469,00"},
        {"Line", "", "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expression);
        const QString cell = QStringLiteral(R"J({"kind": "expression", "expression": "%1", "format": "%2"})J")
                                 .arg(QString::fromUtf8(c.expression), QString::fromUtf8(c.format));
        TVxlReport r = reportOf(layoutWith(cell), {"NAZWA", "CENA", "ILOSC", "NR", "DATA"},
                                {{QStringLiteral("Żółć"), QVariant::fromValue(*Currency::fromDecimalString("1234.5")),
                                  2, 7, QDateTime(QDate(2026, 3, 1), QTime(10, 0))}});
        const PreparedReport p = r.PrepareReport();
        ASSERT_EQ(p.texts().size(), 1);
        // The gap between thousands is a no-break space in the output, so it becomes a plain one
        // before the comparison with the table.
        EXPECT_EQ(test::plainSpaces(p.texts()[0]).toStdString(), c.shown);
    }
    // The registration would outlive the test, so an empty function takes its place.
    registerReportFunction("Podwoj", {});
}

// A call inside another's arguments gets arguments of its own, row after
// row, and a cell that failed half way through its calls leaves the next
// walk's calls as they were.
TEST(ReportExpressions, CallsInsideArgumentsKeepTheirOwnArguments)
{
    // Joins its arguments with a bar, so the result shows which arguments this very call received
    // and in what order.
    registerReportFunction("Razem", [](const QVariantList &a) {
        QStringList parts;
        for (const QVariant &v : a)
            parts << v.toString();
        return QVariant(parts.join(QLatin1Char('|')));
    });
    registerReportFunction("Wielkie", [](const QVariantList &a) { return QVariant(a.value(0).toString().toUpper()); });
    // For the first row the inner Razem gets a1, A1 and kawa and returns a1|A1|kawa. The outer one
    // puts KAWA before that and a1 after it, which gives KAWA|a1|A1|kawa|a1.
    const QString cell = QStringLiteral(
        R"J({"kind": "expression", "expression": "Razem(Wielkie(NAZWA), Razem(KOD, Wielkie(KOD), Razem(NAZWA)), KOD)"})J");
    // The rows differ in letters and length, so an argument left over from the row before would
    // show in the text.
    const QList<QVariantList> rows = {{QStringLiteral("kawa"), QStringLiteral("a1")},
                                      {QStringLiteral("olej"), QStringLiteral("b22")},
                                      {QStringLiteral("ON"), QStringLiteral("c")}};
    const std::vector<std::string> shown = {"KAWA|a1|A1|kawa|a1", "OLEJ|b22|B22|olej|b22", "ON|c|C|ON|c"};
    // The second walk comes after the failed report of the first and must still give the same
    // three lines.
    for (int walk = 0; walk < 2; ++walk) {
        SCOPED_TRACE(walk);
        TVxlReport r = reportOf(layoutWith(cell), {"NAZWA", "KOD"}, rows);
        const PreparedReport p = r.PrepareReport();
        ASSERT_EQ(p.texts().size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(p.texts()[i].toStdString(), shown[size_t(i)]);
        // Fails inside the second level of calls.
        TVxlReport z = reportOf(layoutWith(QStringLiteral(
                                    R"J({"kind": "expression", "expression": "Razem(KOD, Razem(NAZWA, Wielkie(1 / 0)))"})J")),
                                {"NAZWA", "KOD"}, rows);
        // The division fails while Wielkie and both Razem calls are still collecting arguments, so
        // three unfinished calls are given up at once.
        EXPECT_THROW(z.PrepareReport(), LayoutError);
    }
    registerReportFunction("Razem", {});
    registerReportFunction("Wielkie", {});
}

// A sum cell in the CSV, written piece by piece, is the text the preview
// evaluates for it: texts, numbers (their mask kept while the sum stays a
// number), dates, nulls, a number turning text half way, sums nested on the
// right, calls; a failure half way is the cell's layout error.
TEST(ReportExpressions, SumsWrittenInPlaceAreTheEvaluatedText)
{
    registerReportFunction("Wielkie", [](const QVariantList &a) { return QVariant(a.value(0).toString().toUpper()); });
    // Order matters in these sums. In N + M + ' szt' the numbers are added first, 12.5 and -0.25
    // to 12.25, and the text joins the total; in ' ' + N + M the text comes first, so each number
    // is joined as text. N + (M + A) needs its right part finished before N can be joined.
    const char *const wyrazenia[] = {
        "A + ' ' + B",        "N + M",           "N + M + ' szt'",  "' ' + N + M",     "N + ' ' + D",
        "D + ' ' + A",        "PUSTE + PUSTE",   "PUSTE + A",       "A + PUSTE + N",   "N + (M + A)",
        "Wielkie(A) + B",     "A + Wielkie(B + A)", "N + M + N",    "PUSTE + N",
    };
    // A semicolon or a quote in a text makes the CSV cell quoted, which the loop below undoes.
    // PUSTE is null in both rows. In Central European time 02:30 on 30 March 2025 lies in the hour
    // skipped for summer time; here the preview and the CSV have to agree on it.
    const QList<QVariantList> rows = {
        {QStringLiteral("kawa"), QStringLiteral("olej;x"), QVariant::fromValue(*Currency::fromDecimalString("12.5")),
         QVariant::fromValue(*Currency::fromDecimalString("-0.25")), QDateTime(QDate(2025, 3, 30), QTime(2, 30)), QVariant()},
        {QStringLiteral("ON"), QStringLiteral("\"b\""), 7, QVariant::fromValue(*Currency::fromDecimalString("0.0001")),
         QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), QVariant()},
    };
    const QStringList pola{"A", "B", "N", "M", "D", "PUSTE"};
    QTemporaryDir dir;
    for (const char *w : wyrazenia)
        for (const char *maska : {"", "0.00"}) {
            SCOPED_TRACE(testing::Message() << w << " / " << maska);
            const QString cell = QStringLiteral(R"J({"kind": "expression", "expression": "%1", "format": "%2"})J")
                                     .arg(QString::fromUtf8(w), QString::fromUtf8(maska));
            TVxlReport r = reportOf(layoutWith(cell), pola, rows);
            // The preview supplies the expected text, so this test checks that two ways of
            // evaluating agree; fixed results for single expressions are in the tests above.
            const QStringList podglad = r.PrepareReport().texts();
            ASSERT_EQ(podglad.size(), 2);
            const QString file = dir.filePath("suma.csv");
            ASSERT_TRUE(r.ExportToCSV(file)) << r.LastError().toStdString();
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QStringList linie = decodeCodePage(f.readAll(), CodePage::Windows1250).split(QStringLiteral("\r\n"));
            // Both rows end with CRLF, so the split gives a third, empty part after the last one.
            ASSERT_EQ(linie.size(), 3);
            for (int i = 0; i < 2; ++i) {
                QString csv = linie[i];
                // Undoes the quoting of a cell: the outer quotes go and doubled ones become
                // single. For A + ' ' + B the second row is written as "ON ""b""" and comes back
                // as ON "b".
                if (csv.startsWith(QLatin1Char('"')))
                    csv = csv.mid(1, csv.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
                EXPECT_EQ(csv.toStdString(), podglad[i].toStdString()) << "row " << i;
            }
        }
    // The text of A and the blank come before the division, so the failure falls in the middle of
    // a cell. The start of the error names file and line, its end the reason.
    TVxlReport z = reportOf(layoutWith(QStringLiteral(R"J({"kind": "expression", "expression": "A + ' ' + 1 / 0"})J")),
                            pola, rows);
    EXPECT_FALSE(z.ExportToCSV(dir.filePath("blad.csv")));
    EXPECT_TRUE(z.LastError().startsWith(QStringLiteral("Test.vrl, wiersz "))) << z.LastError().toStdString();
    EXPECT_TRUE(z.LastError().endsWith(QStringLiteral("dzielenie przez zero"))) << z.LastError().toStdString();
    registerReportFunction("Wielkie", {});
}

TEST(ReportExpressions, DivisionByZeroIsALayoutErrorOfTheCell)
{
    TVxlReport r = reportOf(layoutWith(R"J({"kind": "expression", "expression": "CENA / 0"})J"), {"CENA"}, {{5}});
    // The layout with the literal zero parses, as reportOf stands outside this check; only
    // preparing the report may throw.
    EXPECT_THROW(r.PrepareReport(), LayoutError);
}

TEST(ReportBands, GroupsTotalsStripesAndRepeatedColumnHeader)
{
    // Page 1 takes the title, the column header, the header of group A, its four lines and its
    // footer, which is exactly eight bands. Group B therefore opens page 2, where the column
    // header is repeated and the title is not.
    const QString layout = QStringLiteral(R"J({"vrl": 1, "page": {"width": 100, "height": 60, "margins": [5, 5, 5, 5]},
 "bands": [
  {"kind": "reportTitle", "height": 5, "cells": [{"kind": "text", "text": "Tytuł"}]},
  {"kind": "pageHeader", "height": 5, "cells": [{"kind": "text", "text": "Nagłówek strony"}]},
  {"kind": "columnHeader", "height": 5, "cells": [{"kind": "text", "text": "Kolumna"}]},
  {"kind": "groupHeader", "group": "GRUPA", "height": 5, "cells": [{"kind": "expression", "expression": "'Grupa ' + GRUPA"}]},
  {"kind": "masterData", "height": 5, "stripe": "#DDDDDD", "cells": [{"kind": "expression", "expression": "Line + '. ' + KWOTA"}]},
  {"kind": "groupFooter", "group": "GRUPA", "height": 5,
   "cells": [{"kind": "expression", "expression": "'Razem ' + GRUPA + ': ' + Sum(KWOTA) + ' (' + Count() + ')'"}]},
  {"kind": "reportSummary", "height": 5, "cells": [{"kind": "expression", "expression": "'Ogółem ' + Sum(KWOTA)", "format": ""}]},
  {"kind": "pageFooter", "height": 5, "cells": [{"kind": "expression", "expression": "'Strona ' + Page + ' z ' + Pages"}]}
 ]})J");
    QList<QVariantList> rows;
    // Rows 1 to 4 form group A with the sum 10, rows 5 to 7 group B with the sum 18, and the
    // summary has 28. So sums and counts in a group footer start again with each group, while
    // those in the summary cover the whole report and Line runs on.
    for (int i = 1; i <= 7; ++i)
        rows << QVariantList{i <= 4 ? "A" : "B", i};
    TVxlReport r = reportOf(layout, {"GRUPA", "KWOTA"}, rows);
    const PreparedReport p = r.PrepareReport();
    // 50 mm a page: the header and the footer leave 8 bands of 5 mm.
    QStringList pages;
    // Joins each page in item order, so the comparison covers the order of the bands as well: the
    // page header stands before the title and the page footer last. The total "z 2" must be right
    // on page 1 already, although page 2 is laid out after it.
    for (const PreparedPage &page : p.pages) {
        QStringList t;
        // Items without text are left out of the string, so a stripe behind a line does not add an
        // empty part.
        for (const PreparedItem &i : page.items)
            if (!i.text.isEmpty())
                t << i.text;
        pages << t.join(" | ");
    }
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].toStdString(), "Nagłówek strony | Tytuł | Kolumna | Grupa A | 1. 1 | 2. 2 | 3. 3 | 4. 4 | "
                                      "Razem A: 10 (4) | Strona 1 z 2");
    EXPECT_EQ(pages[1].toStdString(), "Nagłówek strony | Kolumna | Grupa B | 5. 5 | 6. 6 | 7. 7 | Razem B: 18 (3) | "
                                      "Ogółem 28 | Strona 2 z 2");
    // Every even data line has the stripe behind it, and nothing else has a fill.
    QList<double> striped;
    for (const PreparedPage &page : p.pages)
        for (const PreparedItem &i : page.items)
            if (i.fill.isValid()) {
                EXPECT_EQ(i.fill, QColor("#DDDDDD"));
                striped << i.rect.top();
            }
    EXPECT_EQ(striped.size(), 3);  // lines 2, 4 and 6
}

// Without rows the data band prints nothing, but the summary and the page footer do. The sum of no
// rows is 0, not an empty text, and the page count is 1, not 0.
TEST(ReportBands, ReportWithoutRowsPrintsTitleSummaryAndOnePage)
{
    TVxlReport r = reportOf(layoutWith(R"J({"kind": "field", "field": "X"})J",
                                       R"J({"kind": "reportSummary", "height": 5, "cells": [{"kind": "expression", "expression": "'Razem ' + Sum(X)"}]},
  {"kind": "pageFooter", "height": 5, "cells": [{"kind": "expression", "expression": "'Strona ' + Page + ' z ' + Pages"}]})J"),
                            {"X"}, {});
    const PreparedReport p = r.PrepareReport();
    EXPECT_EQ(p.pages.size(), 1);
    EXPECT_EQ(p.texts().join(" | ").toStdString(), "Razem 0 | Strona 1 z 1");
}

TEST(ReportLayoutFiles, FoundWithoutRegardToCaseAndNeverOutsideTheFolder)
{
    QTemporaryDir dir;
    // The extension is in capitals and the name in mixed case. On a case-sensitive file system the
    // lookups below can match only if case is ignored, and the path returned has the spelling on
    // disk.
    QFile f(dir.filePath("EtykietaTowarowa.VRL"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(layoutWith(R"J({"kind": "text", "text": "Etykieta"})J").toUtf8());
    // Closed before the lookup, so that the buffered text is in the file when loadLayout reads it.
    f.close();
    QFile outside(QDir(dir.path()).filePath("../Poza.vrl"));
    // This setting applies to the whole process and stays in force until it is set again at the
    // end of the test.
    setReportLayoutFolder(dir.path());
    EXPECT_EQ(findLayoutFile("etykietatowarowa"), dir.filePath("EtykietaTowarowa.VRL"));
    EXPECT_EQ(loadLayout("ETYKIETATOWAROWA").name.toStdString(), "EtykietaTowarowa");
    // A name that climbs out of the folder, an absolute path and an empty name give an empty
    // result without an exception. loadLayout, which has to return a layout, throws for a name it
    // cannot find.
    EXPECT_TRUE(findLayoutFile("../EtykietaTowarowa").isEmpty());
    EXPECT_TRUE(findLayoutFile("/etc/passwd").isEmpty());
    EXPECT_TRUE(findLayoutFile("").isEmpty());
    // The program's own layouts are there whatever the folder holds.
    EXPECT_TRUE(findLayoutFile("przelew").startsWith(":/"));
    EXPECT_THROW(loadLayout("Brak"), LayoutError);
    // An empty folder ends the lookup on disk: the same name that was found above is now unknown.
    setReportLayoutFolder({});
    EXPECT_TRUE(findLayoutFile("EtykietaTowarowa").isEmpty());
}

// Checks reading only. Fields and functions named in these layouts are looked up by PrepareReport,
// which is not called here.
TEST(ReportLayoutFiles, ShippedLayoutsRead)
{
    for (const char *name : {"Przelew", "RapUsunPozSprz"}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(loadLayout(QString::fromLatin1(name)));
    }
}

namespace {
// layoutKind goes into the barcode member of the layout. zbarLine is what zbarimg prints for the
// picture: its own name for the kind of code, a colon and the decoded data.
struct DecodedCode
{
    const char *layoutKind;
    const char *data;
    const char *zbarLine;
};
} // namespace

TEST(ReportBarcodes, LabelsDecodeFromTheRenderedImage)
{
    // EAN data carries its check digit. In 5901234123457 the first twelve digits weigh 17 + 3 * 22
    // = 83, and 7 is missing to the next ten, so the last digit is 7.
    const DecodedCode cases[] = {
        {"ean13", "5901234123457", "EAN-13:5901234123457"},
        {"ean8", "96385074", "EAN-8:96385074"},
        {"code39", "VASK123", "CODE-39:VASK123"},
        {"code128", "Vask-2026/01", "CODE-128:Vask-2026/01"},
        {"qr", "Zażółć gęślą jaźń", "QR-Code:Zażółć gęślą jaźń"},
        {"itf", "4950518989000012", "I2/5:4950518989000012"},
    };
    QTemporaryDir dir;
    for (const DecodedCode &c : cases) {
        SCOPED_TRACE(c.layoutKind);
        // The margins leave 64 by 34 mm, just the height of the one band, and the code ends at 62
        // by 32 mm inside it. Everything therefore stays on the single page that is asserted
        // below.
        const QString layout = QStringLiteral(R"J({"vrl": 1, "page": {"width": 70, "height": 40, "margins": [3, 3, 3, 3]},
 "bands": [{"kind": "masterData", "height": 34, "cells": [
   {"kind": "field", "field": "NAZWA", "width": 64, "height": 5},
   {"kind": "barcode", "barcode": "%1", "expression": "KOD", "x": 2, "y": 6, "width": 60, "height": 26}]}]})J")
                                   .arg(QString::fromLatin1(c.layoutKind));
        TVxlReport r = reportOf(layout, {"NAZWA", "KOD"}, {{"Olej 5W30", QString::fromUtf8(c.data)}});
        const PreparedReport p = r.PrepareReport();
        ASSERT_EQ(p.pages.size(), 1);
        const QString png = dir.filePath(QString::fromLatin1(c.layoutKind) + ".png");
        // Page index 0 at 300 dots per inch, which makes the 60 mm of the code about 709 pixels
        // wide.
        ASSERT_TRUE(pageImage(p, 0, 300).save(png));
        QString error;
        const auto out = test::runTool("zbarimg", {"--quiet", png}, &error);
        ASSERT_TRUE(out) << error.toStdString();
        EXPECT_EQ(out->trimmed().toStdString(), c.zbarLine);
    }
}

// Data that does not fit gives a null image and a reason in error, not an exception. In a report
// the same refusal turns into a LayoutError, and since the data comes from a row, it appears in
// PrepareReport and not while parsing.
TEST(ReportBarcodes, DataThatDoesNotFitTheKindIsRefused)
{
    const struct
    {
        BarcodeKind kind;
        const char *data;
    } cases[] = {
        {BarcodeKind::Ean13, "5901234123458"},  // wrong check digit
        {BarcodeKind::Ean13, "59012341234"},
        {BarcodeKind::Ean13, "59012341234AB"},
        {BarcodeKind::Ean8, "5901234123457"},
        {BarcodeKind::Itf, "495051898900001"}, // odd: the pairs do not close
        {BarcodeKind::Itf, "49505189890000AB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.data);
        QString error;
        EXPECT_TRUE(renderBarcode(c.kind, QString::fromLatin1(c.data), &error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
    TVxlReport r = reportOf(layoutWith(R"J({"kind": "barcode", "barcode": "ean13", "expression": "KOD"})J"), {"KOD"},
                            {{"123"}});
    EXPECT_THROW(r.PrepareReport(), LayoutError);
}

TEST(ReportOutputs, PreviewAndPrinterGoThroughTheReportScreen)
{
    // While it exists, this object receives previews and print requests in place of the screen. It
    // keeps the prepared report of each preview and whether each Print asked for a dialog, and
    // printAnswer becomes the result of Print.
    test::ScriptedReportUi ui;
    TVxlReport r = reportOf(layoutWith(R"J({"kind": "field", "field": "X"})J"), {"X"}, {{"jeden"}, {"dwa"}});
    EXPECT_TRUE(r.ShowPreview());
    ASSERT_EQ(ui.previews.size(), 1);
    EXPECT_EQ(ui.previews[0].texts(), QStringList({"jeden", "dwa"}));
    ui.printAnswer = false;  // the print dialog cancelled
    EXPECT_FALSE(r.Print());
    ui.printAnswer = true;
    EXPECT_TRUE(r.Print(false));
    // Print() asks for the dialog by default and Print(false) does not. The cancelled attempt is
    // recorded too, which is why the list has two entries.
    EXPECT_EQ(ui.printDialogs, QList<bool>({true, false}));
}

TEST(ReportOutputs, XlsxHasOneRowABandAndNoPageBands)
{
    // Cells at x 0 and x 40 become the first and second column. The summary has a cell only at 40,
    // so its row starts with an empty field, followed by 1234.5 + 0.06 = 1234.56.
    const QString layout = QStringLiteral(R"J({"vrl": 1, "bands": [
  {"kind": "pageHeader", "height": 5, "cells": [{"kind": "text", "text": "Nagłówek strony"}]},
  {"kind": "columnHeader", "height": 5, "cells": [{"kind": "text", "text": "Towar"}, {"kind": "text", "x": 40, "text": "Wartość"}]},
  {"kind": "masterData", "height": 5, "cells": [{"kind": "field", "field": "NAZWA"},
     {"kind": "field", "field": "WARTOSC", "x": 40, "format": ",0.00"}]},
  {"kind": "reportSummary", "height": 5, "cells": [{"kind": "expression", "x": 40, "expression": "Sum(WARTOSC)", "format": "0.00"}]},
  {"kind": "pageFooter", "height": 5, "cells": [{"kind": "expression", "expression": "'Strona ' + Page"}]}
]})J");
    TVxlReport r = reportOf(layout, {"NAZWA", "WARTOSC"},
                            {{"Kawa żółta", QVariant::fromValue(*Currency::fromDecimalString("1234.5"))},
                             {"Ćma", QVariant::fromValue(*Currency::fromDecimalString("0.06"))}});
    QTemporaryDir dir;
    const QString file = dir.filePath("lista.xlsx");
    ASSERT_TRUE(r.ExportToXLSX(file)) << r.LastError().toStdString();
    QString error;
    const auto csv = test::runTool("xlsx2csv", {file}, &error);
    ASSERT_TRUE(csv) << error.toStdString();
    // The amount reads 1234.5 and not 1 234,50 although its cell has a mask, so the sheet holds a
    // number and not the masked text. The tool's line ends are brought to plain newlines first.
    EXPECT_EQ(csv->trimmed().replace("\r\n", "\n").toStdString(),
              "Towar,Wartość\nKawa żółta,1234.5\nĆma,0.06\n,1234.56");
}

// Landscape needs a width strictly greater than the height: 297 by 210 turns the sheet, the square
// 210 by 210 does not, and neither does a layout without a page member.
TEST(ReportOutputs, AnXlsxSheetLiesAcrossThePageWhenTheLayoutIsWiderThanTall)
{
    const struct
    {
        const char *page;
        bool landscape;
    } cases[] = {
        {"", false},
        {R"J("page": {"width": 297, "height": 210},)J", true},
        {R"J("page": {"width": 210, "height": 210},)J", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        // The page member brings its own trailing comma, so an empty string in its place still
        // leaves valid JSON.
        const QString layout = QStringLiteral(R"J({"vrl": 1, %1 "bands": [
  {"kind": "masterData", "height": 5, "cells": [{"kind": "field", "field": "NAZWA"}]}]})J").arg(QString::fromUtf8(c.page));
        TVxlReport r = reportOf(layout, {"NAZWA"}, {{"Kawa"}});
        QTemporaryDir dir;
        const QString file = dir.filePath("arkusz.xlsx");
        ASSERT_TRUE(r.ExportToXLSX(file)) << r.LastError().toStdString();
        QString error;
        // An xlsx file is a zip archive, and -p prints the XML of the sheet to standard output,
        // where the attribute can be searched for.
        const auto sheet = test::runTool("unzip", {"-p", file, "xl/worksheets/sheet1.xml"}, &error);
        ASSERT_TRUE(sheet) << error.toStdString();
        EXPECT_EQ(sheet->contains("orientation=\"landscape\""), c.landscape) << sheet->toStdString();
    }
}

TEST(ReportOutputs, CsvHasTheDataLinesOnlyCellsByTheirLeftEdge)
{
    // The data cells are listed at x 80, 0 and 40 but written in the order of x: name, szt,
    // amount. The other bands leave no line in the file, even where the group changes between the
    // second and the third row.
    const QString layout = QStringLiteral(R"J({"vrl": 1, "bands": [
  {"kind": "reportTitle", "height": 5, "cells": [{"kind": "text", "text": "Tytuł"}]},
  {"kind": "columnHeader", "height": 5, "cells": [{"kind": "text", "text": "Towar"}]},
  {"kind": "groupHeader", "group": "GRUPA", "height": 5, "cells": [{"kind": "field", "field": "GRUPA"}]},
  {"kind": "masterData", "height": 5, "cells": [{"kind": "field", "field": "WARTOSC", "x": 80, "format": "0.0000"},
     {"kind": "field", "field": "NAZWA", "x": 0}, {"kind": "text", "text": "szt", "x": 40}]},
  {"kind": "groupFooter", "group": "GRUPA", "height": 5, "cells": [{"kind": "expression", "expression": "Sum(WARTOSC)"}]},
  {"kind": "pageFooter", "height": 5, "cells": [{"kind": "expression", "expression": "'Strona ' + Page"}]}
]})J");
    TVxlReport r = reportOf(layout, {"GRUPA", "NAZWA", "WARTOSC"},
                            {{"A", "Kawa żółta", QVariant::fromValue(*Currency::fromDecimalString("1234.5"))},
                             {"A", "Olej; \"extra\"", QVariant::fromValue(*Currency::fromDecimalString("-0.06"))},
                             {"B", "Dwie\nlinie", QVariant()}});
    QTemporaryDir dir;
    const QString file = dir.filePath("lista.csv");
    ASSERT_TRUE(r.ExportToCSV(file)) << r.LastError().toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Windows-1250 bytes, with BF, F3 and B3 for ż, ó and ł. A cell holding a semicolon, a quote
    // or a line break is quoted. The break inside it stays a bare line feed while rows end with
    // CRLF, and a null amount is an empty field.
    const QByteArray expected = QByteArray("Kawa \xBF\xF3\xB3ta;szt;1234,5000\r\n"
                                           "\"Olej; \"\"extra\"\"\";szt;-0,0600\r\n"
                                           "\"Dwie\nlinie\";szt;\r\n");
    // Compared as hex, so a mismatch shows the exact bytes even where they are not valid UTF-8.
    EXPECT_EQ(f.readAll().toHex(' ').toStdString(), expected.toHex(' ').toStdString());

    // The folder brak does not exist, so the file cannot be created; the export must return false
    // and give a reason.
    EXPECT_FALSE(r.ExportToCSV(dir.filePath("brak/lista.csv")));
    EXPECT_FALSE(r.LastError().isEmpty());
}

TEST(ReportBands, NestedGroupsCloseInnerGroupsWhenAnOuterOneChanges)
{
    const QString layout = QStringLiteral(R"J({"vrl": 1, "bands": [
  {"kind": "groupHeader", "group": "DZIAL", "height": 5, "cells": [{"kind": "expression", "expression": "'[' + DZIAL"}]},
  {"kind": "groupHeader", "group": "GRUPA", "height": 5, "cells": [{"kind": "expression", "expression": "'(' + GRUPA"}]},
  {"kind": "masterData", "height": 5, "cells": [{"kind": "field", "field": "KWOTA"}]},
  {"kind": "groupFooter", "group": "GRUPA", "height": 5, "cells": [{"kind": "expression", "expression": "GRUPA + ')=' + Sum(KWOTA)"}]},
  {"kind": "groupFooter", "group": "DZIAL", "height": 5, "cells": [{"kind": "expression", "expression": "DZIAL + ']=' + Sum(KWOTA)"}]}
]})J");
    // The inner group "x" goes on across the change of the outer one: it is
    // still closed and opened again there.
    TVxlReport r = reportOf(layout, {"DZIAL", "GRUPA", "KWOTA"},
                            {{"A", "x", 1}, {"A", "x", 2}, {"A", "y", 4}, {"B", "y", 8}, {"B", "y", 16}});
    // Group x has 1 + 2 = 3 and y under A has 4, so A closes with 7. Under B the sum of y starts
    // again and reaches 8 + 16 = 24. Outer headers come before inner ones, and inner footers
    // before outer ones.
    EXPECT_EQ(r.PrepareReport().texts().join(' ').toStdString(),
              "[A (x 1 2 x)=3 (y 4 y)=4 A]=7 [B (y 8 16 y)=24 B]=24");
}

TEST(ReportBands, GroupOnANewPageStartsEachGroupAfterTheFirstOnAPage)
{
    const QString layout = QStringLiteral(R"J({"vrl": 1, "bands": [
  {"kind": "groupHeader", "group": "G", "newPage": true, "height": 5, "cells": [{"kind": "field", "field": "G"}]},
  {"kind": "masterData", "height": 5, "cells": [{"kind": "field", "field": "N"}]}
]})J");
    // Group A is the first and stays on page 1, where its header and two lines make three items. B
    // and C each open a page of their own, which makes three pages.
    TVxlReport r = reportOf(layout, {"G", "N"}, {{"A", 1}, {"A", 2}, {"B", 3}, {"C", 4}});
    const PreparedReport p = r.PrepareReport();
    ASSERT_EQ(p.pages.size(), 3);
    EXPECT_EQ(p.pages[0].items.size(), 3);
    EXPECT_EQ(p.pages[2].items.first().text.toStdString(), "C");
}

namespace {

// The fonts a PDF uses, as pdffonts lists them.
QString pdfFonts(const QString &pdf)
{
    QString error;
    const auto fonts = test::runTool("pdffonts", {pdf}, &error);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. When the tool fails, the caller gets an empty string and goes on.
    EXPECT_TRUE(fonts) << error.toStdString();
    return fonts.value_or(QString());
}

// simplified() folds line breaks and runs of blanks into single blanks, so a paragraph wrapped
// over several lines can be found as one string.
QString pdfWords(const QString &pdf)
{
    QString error;
    const auto text = test::runTool("pdftotext", {"-layout", pdf, "-"}, &error);
    EXPECT_TRUE(text) << error.toStdString();
    return text.value_or(QString()).simplified();
}

// The text drawn in a bold font, as pdftohtml marks it, blanks simplified.
QString pdfBoldText(const QString &pdf)
{
    QString error;
    const auto xml = test::runTool("pdftohtml", {"-xml", "-i", "-stdout", pdf}, &error);
    EXPECT_TRUE(xml) << error.toStdString();
    QStringList bold;
    // A bold tag that is part of a value arrives escaped and does not match. Captured text stays
    // escaped, so callers compare it with toHtmlEscaped(). The lazy match ends at the first
    // closing tag, which keeps two bold pieces apart.
    const QRegularExpression re(QStringLiteral("<b>(.*?)</b>"));
    for (auto it = re.globalMatch(xml.value_or(QString())); it.hasNext();)
        bold << it.next().captured(1).simplified();
    return bold.join(QLatin1Char(' '));
}

// The right-most dark column among the rows of 'mm' at 'dpi'.
int rightmostInk(const QImage &page, double dpi, const QRectF &mm)
{
    // Dots per millimetre, about 5.9 at 150 dpi. Dark means a grey value below 128, and a result
    // of -1 means that no such pixel was found. The rectangle is not clipped, so it must lie
    // within the page image.
    const double k = dpi / 25.4;
    int right = -1;
    for (int y = int(mm.top() * k); y < int(mm.bottom() * k); ++y)
        for (int x = int(mm.left() * k); x < int(mm.right() * k); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                right = std::max(right, x);
    return right;
}

// Has to match, word for word, the text runs around FIRMA in the test below, because the joined
// runs are compared with it; the marker takes the firm's name.
const char *const kParagraph =
    "Potwierdzam odbiór karty stałego klienta firmy %1 oraz regulaminu karty i listu informacyjnego, "
    "z którego treścią się zapoznałam lub zapoznałem i którego postanowienia akceptuję na terenie kraju.";

} // namespace

TEST(ReportRichText, JustifiedCellWithABoldRunKeepsItsWordsAndValuesNeverTurnBoldOn)
{
    // The marker here is the alignment, and the finished cell then fills the marker of layout. The
    // firm's name is never pasted into the JSON; it reaches the report as row data.
    const QString runs = QStringLiteral(R"J({"kind": "text", "x": 0, "y": 0, "width": 100, "height": 30,
      "wrap": true, "valign": "top", "align": "%1", "runs": [
        {"text": "Potwierdzam odbiór karty stałego klienta firmy "},
        {"expression": "FIRMA", "bold": true},
        {"text": " oraz regulaminu karty i listu informacyjnego, z którego treścią się zapoznałam lub zapoznałem i którego postanowienia akceptuję na terenie kraju."}]})J");
    const QString layout = QStringLiteral(R"J({"vrl": 1, "bands": [{"kind": "masterData", "height": 40, "cells": [%1]}]})J");
    // Holds tags, an ampersand and a name in square brackets, which must come out as typed: they
    // neither format the text nor get replaced.
    const QString firma = QStringLiteral("Stacja <b>Nowak</b> & [AjentNazwa]");
    QTemporaryDir dir;
    QString error;

    TVxlReport justified = reportOf(layout.arg(runs.arg("justify")), {"FIRMA"}, {{firma}});
    const PreparedReport prepared = justified.PrepareReport();
    ASSERT_EQ(prepared.pages.size(), 1);
    const PreparedItem &item = prepared.pages[0].items.at(0);
    // The item carries the joined text as well as the three runs, and only the middle run has the
    // bold flag.
    EXPECT_EQ(item.text, QString::fromUtf8(kParagraph).arg(firma));
    ASSERT_EQ(item.runs.size(), 3);
    EXPECT_EQ(item.runs[1].text, firma);
    EXPECT_TRUE(item.runs[1].bold);
    EXPECT_FALSE(item.runs[0].bold);

    const QString pdf = dir.filePath("justify.pdf");
    ASSERT_TRUE(writePdf(prepared, pdf, &error)) << error.toStdString();
    EXPECT_TRUE(pdfFonts(pdf).contains("DejaVuSans-Bold")) << pdfFonts(pdf).toStdString();
    EXPECT_TRUE(pdfWords(pdf).contains(QString::fromUtf8(kParagraph).arg(firma))) << pdfWords(pdf).toStdString();
    // Only the value is in the bold font.
    const QString boldText = pdfBoldText(pdf);
    EXPECT_EQ(boldText, firma.toHtmlEscaped()) << boldText.toStdString();

    // The same value in a plain cell: its markup characters print as they are and nothing is bold.
    TVxlReport plain = reportOf(layout.arg(QStringLiteral(R"J({"kind": "expression", "width": 100, "height": 30,
      "wrap": true, "align": "justify", "expression": "'Firma ' + FIRMA"},
      {"kind": "text", "y": 32, "width": 100, "runs": [{"text": "<b>stały</b> "}, {"expression": "FIRMA"}]})J")),
                                {"FIRMA"}, {{firma}});
    const QString plainPdf = dir.filePath("plain.pdf");
    ASSERT_TRUE(writePdf(plain.PrepareReport(), plainPdf, &error)) << error.toStdString();
    EXPECT_FALSE(pdfFonts(plainPdf).contains("Bold")) << pdfFonts(plainPdf).toStdString();
    EXPECT_EQ(pdfBoldText(plainPdf), QString());
    EXPECT_TRUE(pdfWords(plainPdf).contains("Firma " + firma)) << pdfWords(plainPdf).toStdString();
    EXPECT_TRUE(pdfWords(plainPdf).contains("<b>stały</b> " + firma)) << pdfWords(plainPdf).toStdString();

    // Justified lines reach the right edge of the cell; left-aligned ones stop short of it.
    TVxlReport left = reportOf(layout.arg(runs.arg("left")), {"FIRMA"}, {{firma}});
    const double dpi = 150;
    // The cell starts 10 mm from the left edge of the page and is 100 mm wide, so it ends at 110;
    // the strip reaches 112 to catch ink beyond that. With a height of 2.5 mm it measures the top
    // line and not the whole paragraph.
    const QRectF firstLine(10, 10.5, 102, 2.5);
    const int justifiedRight = rightmostInk(pageImage(prepared, 0, dpi), dpi, firstLine);
    const int leftRight = rightmostInk(pageImage(left.PrepareReport(), 0, dpi), dpi, firstLine);
    // At 150 dpi the limits are pixels 640 and 649, so the justified line must end within about
    // 1.5 mm of the cell's edge and not pass it. The left-aligned line must stop more than 5
    // pixels, about 0.85 mm, before the justified one.
    EXPECT_GE(justifiedRight, int(108.5 * dpi / 25.4));
    EXPECT_LE(justifiedRight, int(110 * dpi / 25.4));
    EXPECT_LT(leftRight, justifiedRight - 5);

    // A sheet gets the plain text.
    const QString xlsx = dir.filePath("justify.xlsx");
    ASSERT_TRUE(justified.ExportToXLSX(xlsx)) << justified.LastError().toStdString();
    const auto csv = test::runTool("xlsx2csv", {xlsx}, &error);
    ASSERT_TRUE(csv) << error.toStdString();
    EXPECT_TRUE(csv->contains("firmy " + firma + " oraz")) << csv->toStdString();
}

TEST(ReportRichText, RunExpressionsAreBoundAndTotalledLikeCells)
{
    // Sum(X) in a data band is the total up to the current row: 1 on the first line and 1 + 2 = 3
    // on the second.
    TVxlReport r = reportOf(layoutWith(R"J({"kind": "text", "width": 80, "runs": [{"text": "Razem: "},
        {"expression": "Sum(X)", "bold": true}, {"text": " zł"}]})J"), {"X"}, {{1}, {2}});
    const PreparedReport p = r.PrepareReport();
    EXPECT_EQ(p.texts(), QStringList({"Razem: 1 zł", "Razem: 3 zł"}));
    TVxlReport unknown = reportOf(layoutWith("\n{\"kind\": \"text\", \"runs\": [\n{\"expression\": \"BRAK\"}]}"));
    try {
        unknown.PrepareReport();
        ADD_FAILURE() << "prepared";
    } catch (const LayoutError &e) {
        EXPECT_EQ(e.line(), 4);
        EXPECT_EQ(e.message().toStdString(), "nieznane pole \"BRAK\"");
    }
}

// What the CSV of a layout with expressions, a function, variables, groups,
// running sums and every kind of number and date mask holds, byte by byte:
// the reference for the output of every report's CSV.
TEST(ReportOutputs, CsvOfExpressionsGroupsAndMasksStaysByteForByte)
{
    // Only a value equal to 5 gives PZ. The null RODZAJ in the third row reads as a default
    // Currency and so gives the stars.
    registerReportFunction("CsvSkrot", [](const QVariantList &a) -> QVariant {
        return a.value(0).value<Currency>() == Currency::fromInt(5) ? QStringLiteral("PZ") : QStringLiteral("**");
    });
    // The first cell listed, CENA at x 50, is written eighth, because the columns follow x. The
    // cell at 140 has runs, and its text in the file is the runs joined without their bold.
    const QString layout = QStringLiteral(R"J({"vrl": 1, "bands": [
  {"kind": "groupHeader", "group": "GRUPA", "height": 5, "cells": [{"kind": "field", "field": "GRUPA"}]},
  {"kind": "masterData", "height": 5, "cells": [
     {"kind": "field", "field": "CENA", "x": 50, "format": ",0.00"},
     {"kind": "expression", "expression": "CsvSkrot(RODZAJ) + ' ' + NUMER", "x": 0},
     {"kind": "field", "field": "DATA", "x": 10, "format": "yyyy-MM-dd hh:mm:ss"},
     {"kind": "field", "field": "DATA", "x": 12, "format": "dd.MM.yyyy"},
     {"kind": "field", "field": "DATA", "x": 14, "format": "c"},
     {"kind": "field", "field": "DATA", "x": 16},
     {"kind": "field", "field": "DATA", "x": 18, "format": "d.m.yy h:n 'godz.' zzz"},
     {"kind": "field", "field": "ILOSC", "x": 40, "format": "0.0000"},
     {"kind": "expression", "expression": "ILOSC * CENA", "x": 60, "format": "0.00"},
     {"kind": "expression", "expression": "Sum(ILOSC)", "x": 70, "format": "#.##"},
     {"kind": "expression", "expression": "Line", "x": 80},
     {"kind": "field", "field": "CENA", "x": 90},
     {"kind": "expression", "expression": "Miasto + '/' + Line", "x": 100},
     {"kind": "expression", "expression": "Stawka * 100", "x": 110, "format": "0"},
     {"kind": "field", "field": "TEKST", "x": 120},
     {"kind": "field", "field": "CENA", "x": 130, "format": "0"},
     {"kind": "field", "field": "CENA", "x": 135, "format": "##.###"},
     {"kind": "expression", "x": 140, "runs": [{"text": "Nr "}, {"expression": "NUMER", "bold": true}]},
     {"kind": "text", "text": "stały", "x": 150}]},
  {"kind": "groupFooter", "group": "GRUPA", "height": 5, "cells": [{"kind": "expression", "expression": "Sum(ILOSC)"}]}
]})J");
    // The optional from fromDecimalString is dereferenced unchecked, so the literals passed here
    // must be valid decimals.
    const auto c = [](const char *s) { return QVariant::fromValue(*Currency::fromDecimalString(s)); };
    // The price -0.005 rounds away from zero to -0,01 under ,0.00, but under 0 it is a plain 0
    // without a minus. 0.4999 becomes 0,50 and 0 under the same two masks.
    const QList<QVariantList> rows{
        {"A", 5, "PZ/1", QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 6)), c("1.5"), c("1234567.895"), "zwykły", "x"},
        {"A", 22, "PZK/2", QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)), c("-2.345"), c("-0.005"),
         "Olej; \"extra\"", "y"},
        {"B", QVariant(), "", QVariant(), QVariant(), c("0"), QVariant(), "z"},
        {"B", 5, "PZ/3", QDateTime(QDate(2024, 2, 29), QTime(0, 0)), c("0.0001"), c("0.4999"), "Dwie\nlinie", "w"}};
    // A hex escape takes every hex digit after it, so the literals are split before 234 and before
    // d; joining them would change the bytes. The running sum crosses the change of group: 1.5 -
    // 2.345 = -0.845 shows as -,85 under #.##, the null in the third row leaves it alone, and
    // adding 0.0001 gives -0.8449, shown as -,84.
    const QByteArray expected = QByteArray(
        "PZ PZ/1;2025-01-02 03:04:05;02.01.2025;2025-01-02 03:04:05;2025-01-02;2.1.25 3:4 godz. 006;1,5000;"
        "1\xA0""234\xA0""567,90;1851851,84;1,5;1;1234567,895;\xA3\xF3""d\x9F/1;23;zwyk\xB3y;1234568;1234567,895;"
        "Nr PZ/1;sta\xB3y\r\n"
        "** PZK/2;2025-12-31 23:59:59;31.12.2025;2025-12-31 23:59:59;2025-12-31;31.12.25 23:59 godz. 000;-2,3450;"
        "-0,01;0,01;-,85;2;-0,005;\xA3\xF3""d\x9F/2;23;\"Olej; \"\"extra\"\"\";0;-,005;Nr PZK/2;sta\xB3y\r\n"
        "** ;;;;;;;0,00;0,00;-,85;3;0;\xA3\xF3""d\x9F/3;23;;0;;Nr ;sta\xB3y\r\n"
        "PZ PZ/3;2024-02-29 00:00:00;29.02.2024;2024-02-29 00:00:00;2024-02-29;29.2.24 0:0 godz. 000;0,0001;0,50;"
        "0,00;-,84;4;0,4999;\xA3\xF3""d\x9F/4;23;\"Dwie\nlinie\";0;,5;Nr PZ/3;sta\xB3y\r\n");
    // "Stawka" declared (every column read) or set (only the columns the layout reads).
    for (const bool declared : {true, false}) {
        SCOPED_TRACE(declared ? "declared variable" : "plain variable");
        // NIEUZYWANE is used by no cell, so its values must not reach the file, whichever columns
        // are read.
        TVxlReport r = reportOf(layout, {"GRUPA", "RODZAJ", "NUMER", "DATA", "ILOSC", "CENA", "TEKST", "NIEUZYWANE"}, rows);
        r.SetVariable("Miasto", QStringLiteral("Łódź"));
        // Stawka is given once as the text 0.23 and once as a Currency. Both must make Stawka *
        // 100 print as 23.
        if (declared)
            r.SetDeclaredVariable("Stałe", "Stawka", "0.23");
        else
            r.SetVariable("Stawka", c("0.23"));
        QTemporaryDir dir;
        const QString file = dir.filePath("pelny.csv");
        ASSERT_TRUE(r.ExportToCSV(file)) << r.LastError().toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    }
    registerReportFunction("CsvSkrot", {});
}

// A mask read once shows every value as the mask read for each value does.
TEST(ReportExpressions, AMaskReadOnceShowsWhatTheTextFormattingShows)
{
    // Each mask meets each value below, so number masks are also applied to dates, texts and null,
    // and date masks to numbers.
    const char *masks[] = {"",        "0",      ",0",     "0.00",  ",0.00",     "0.0000", "#",  "#.##", "##.###",
                           ",0.00##", "0.000000", ",0.#", "0.",    "#,##0.00", "0.0 zł",   "dd.MM.yyyy", "c", "hh:nn"};
    QList<Value> values{Value(), Value::ofText(QStringLiteral("Żółć; 7"))};
    // Some of these lie on either side of a rounding limit: at two decimals 0.0049 goes down and
    // 0.005 goes up. 999.995 carries over to 1000.00, which adds a digit and, under a comma mask,
    // a gap between thousands.
    for (const char *n : {"0", "0.0001", "-0.0001", "0.005", "-0.005", "0.0049", "0.4999", "0.5", "1.5", "-2.345",
                          "999.995", "-999.995", "1234567.895", "-1234567.8951", "100", "-100", "1000000", "9.9999"})
        values << Value::ofNumber(*Currency::fromDecimalString(QString::fromLatin1(n)));
    // The lowest raw value has no positive counterpart in 64 bits, so formatting that simply
    // negated it to get at the digits would overflow.
    values << Value::ofNumber(Currency::fromRaw(std::numeric_limits<qint64>::max()))
           << Value::ofNumber(Currency::fromRaw(std::numeric_limits<qint64>::min()));
    for (const QDateTime &d : {QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 6)), QDateTime(QDate(999, 12, 31), QTime(23, 59))})
        values << Value::fromVariant(d);
    for (const char *m : masks) {
        const QString mask = QString::fromUtf8(m);
        // Built once for each mask and used for all the values, while formatValue is given the
        // mask on each call. Nothing from one value may stay behind in it when the next is shown.
        const ValueFormat format(mask);
        for (const Value &v : values) {
            // appendTo must add to the string and keep what is there; the prefix would be missing
            // from the result if it overwrote it.
            QString shown = QStringLiteral("przed:");
            format.appendTo(shown, v);
            EXPECT_EQ(shown.toStdString(), (QStringLiteral("przed:") + formatValue(v, mask)).toStdString())
                << "mask \"" << m << "\", value "
                << (v.kind == Value::Number ? v.number.toDecimalString(4) : v.toVariant().toString()).toStdString();
        }
    }
}
