#include "print/report/dmfastreportset.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/vxlquery.h"
#include "platform/installpaths.h"
#include "reporttestsupport.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace vask;

namespace {

// A station database whose settings tree is the program's global settings,
// and a small sales table to list.
class ReportSetTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        session = std::make_shared<FixedSession>(db());
        SetMainSettingsSession(session);
        auto global = std::make_unique<TRegAccess>(session);
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), true));
        SetGlobalRegAccess(std::move(global));
        exec("create table sprzedaz_test (id integer primary key, grupa varchar(20), nazwa varchar(40),"
             " wartosc numeric(12,2))");
    }

    void TearDown() override
    {
        SetGlobalRegAccess(nullptr);
        SetMainSettingsSession(nullptr);
    }

    void addRow(int id, const char *group, const QString &name, const char *value)
    {
        db::SqlQuery q(db(), "insert into sprzedaz_test values (:id, :g, :n, cast(:w as numeric))");
        q.bind(":id", id).bind(":g", group).bind(":n", name).bind(":w", value);
        ASSERT_EXEC(q);
    }

    std::shared_ptr<SessionProvider> session;
    test::ScriptedReportUi ui;
};

const char *const kGroupedLayout = R"J({"vrl": 1, "title": "Sprzedaż według grup",
 "bands": [
  {"kind": "reportTitle", "height": 10, "cells": [{"kind": "text", "width": 190, "height": 8, "text": "Sprzedaż według grup",
     "align": "center", "font": {"size": 14, "bold": true}}]},
  {"kind": "columnHeader", "height": 6, "cells": [
     {"kind": "text", "width": 100, "height": 6, "text": "Towar", "border": "ltrb"},
     {"kind": "text", "x": 100, "width": 40, "height": 6, "text": "Wartość", "align": "right", "border": "ltrb"}]},
  {"kind": "groupHeader", "group": "GRUPA", "height": 6, "cells": [
     {"kind": "expression", "width": 140, "height": 6, "expression": "'Grupa: ' + GRUPA", "font": {"bold": true}}]},
  {"kind": "masterData", "height": 5, "stripe": "#EEEEEE", "cells": [
     {"kind": "field", "field": "NAZWA", "width": 100},
     {"kind": "field", "field": "WARTOSC", "x": 100, "width": 40, "format": ",0.00", "align": "right"}]},
  {"kind": "groupFooter", "group": "GRUPA", "height": 6, "cells": [
     {"kind": "expression", "width": 100, "height": 6, "expression": "'Razem grupa ' + GRUPA"},
     {"kind": "expression", "x": 100, "width": 40, "height": 6, "expression": "Sum(WARTOSC)", "format": ",0.00",
      "align": "right", "border": "t"}]},
  {"kind": "reportSummary", "height": 8, "cells": [
     {"kind": "text", "width": 100, "height": 6, "text": "Razem"},
     {"kind": "expression", "x": 100, "width": 40, "height": 6, "expression": "Sum(WARTOSC)", "format": ",0.00",
      "align": "right", "font": {"bold": true}}]},
  {"kind": "pageFooter", "height": 6, "cells": [
     {"kind": "expression", "width": 190, "height": 6, "expression": "'Strona ' + Page + ' z ' + Pages", "align": "right"}]}
 ]})J";

} // namespace

TEST_F(ReportSetTest, GroupedQueryToPdfShowsGroupTotalsGrandTotalAndPageCount)
{
    // 30 x 10.00 + 29 x 30.00 + 64.56 = 1 234,56 on two pages.
    int id = 0;
    for (int i = 0; i < 30; ++i)
        addRow(++id, "Paliwa", QStringLiteral("Olej napędowy %1").arg(i), "10.00");
    for (int i = 0; i < 29; ++i)
        addRow(++id, "Sklep", QStringLiteral("Kawa %1").arg(i), "30.00");
    addRow(++id, "Myjnia", QStringLiteral("Mycie"), "64.56");

    TVxlQuery query;
    query.setSession(db());
    query.setFetchRows(10);  // the report walks page after page of the query
    query.setSQL("select id, grupa, nazwa, wartosc from sprzedaz_test");
    query.setOrderBy({}, "id");
    ASSERT_TRUE(query.Open()) << query.lastDbError().message.toStdString();

    TVxlReport report;
    report.SetLayout(report::parseLayout(QString::fromUtf8(kGroupedLayout), "Grupy.vrl"));
    report.SetDataSet(&query);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("grupy.pdf");
    ASSERT_TRUE(report.ExportToPDF(pdf)) << report.LastError().toStdString();

    QString error;
    const auto text = test::runTool("pdftotext", {"-layout", pdf, "-"}, &error);
    ASSERT_TRUE(text) << error.toStdString();
    const QString t = test::plainSpaces(*text);
    EXPECT_TRUE(t.contains("Sprzedaż według grup"));
    for (const char *line : {"Razem grupa Paliwa", "Razem grupa Sklep", "Razem grupa Myjnia"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(line))) << line;
    for (const char *total : {"300,00", "870,00", "64,56", "1 234,56"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(total))) << total;
    EXPECT_TRUE(t.contains("Strona 1 z 2"));
    EXPECT_TRUE(t.contains("Strona 2 z 2"));
    EXPECT_FALSE(t.contains("Strona 3"));
    // The grand total comes last, on the second page.
    const QStringList pages = t.split(QChar('\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains("1 234,56"));
    EXPECT_FALSE(pages[0].contains("1 234,56"));
}

TEST_F(ReportSetTest, OneReportSetAtATimeHeldInTheProgramWideReference)
{
    EXPECT_EQ(dmFastReportSet_Dokument(), nullptr);
    {
        TdmFastReportSet_Dokument set(db());
        EXPECT_EQ(dmFastReportSet_Dokument(), &set);
        EXPECT_EQ(set.dbRaport.DataSet, set.qRaport);
        EXPECT_THROW(TdmFastReportSet_Dokument second(db()), std::logic_error);
        EXPECT_EQ(dmFastReportSet_Dokument(), &set);
    }
    EXPECT_EQ(dmFastReportSet_Dokument(), nullptr);
}

TEST_F(ReportSetTest, TemplateFillsCollectTheirQueryOnlyWhileTheFlagIsSetAndASetIsCurrent)
{
    addRow(1, "Paliwa", "ON", "5.00");
    addRow(2, "Sklep", "Kawa", "7.50");
    const QString sql = "select nazwa, wartosc from sprzedaz_test where grupa = :g";
    EXPECT_FALSE(report::collectReportQuery(db(), sql, {{":g", "Sklep"}}));  // no set
    TdmFastReportSet_Dokument set(db());
    EXPECT_FALSE(report::collectReportQuery(db(), sql, {{":g", "Sklep"}}));  // no flag
    EXPECT_TRUE(set.qRaport->SQL().isEmpty());
    {
        report::ReportCollectionScope collecting;
        EXPECT_TRUE(report::reportCollectionFlag());
        EXPECT_TRUE(report::collectReportQuery(db(), "select 1 where 1 = :stale", {{":stale", 1}}));
        EXPECT_TRUE(report::collectReportQuery(db(), sql, {{":g", "Sklep"}}));
    }
    EXPECT_FALSE(report::reportCollectionFlag());
    EXPECT_EQ(set.qRaport->SQL(), sql);
    ASSERT_TRUE(set.qRaport->Open()) << set.qRaport->lastDbError().message.toStdString();
    ASSERT_EQ(set.qRaport->rowCount(), 1);
    EXPECT_EQ(set.qRaport->data(set.qRaport->index(0, 0)).toString(), "Kawa");
}

TEST_F(ReportSetTest, ListingToXlsxHasTheHeaderAndEveryRowWithPolishLetters)
{
    addRow(1, "Paliwa", QStringLiteral("Olej napędowy"), "1234.50");
    addRow(2, "Sklep", QStringLiteral("Żółty ścierak"), "9.99");
    addRow(3, "Sklep", QStringLiteral("Gęś źródlana"), "0.01");
    TdmFastReportSet_Dokument set(db());
    set.qRaport->setSQL("select nazwa as \"Nazwa towaru\", grupa as \"Dział\", wartosc as \"Wartość\""
                        " from sprzedaz_test order by id");
    QTemporaryDir dir;
    ui.fileToChoose = dir.filePath("zestawienie");  // the dialog adds the extension
    ASSERT_TRUE(set.DrukujZestawienie(set.qRaport, &set.dbRaport, &set.frRaport)) << set.LastError().toStdString();

    ASSERT_EQ(ui.saveAsked.size(), 1);
    EXPECT_EQ(ui.saveAsked[0].mid(0, 3), QStringList({"Zapisz do...", "Excel XLSX|*.xlsx", ".xlsx"}));
    EXPECT_EQ(ui.saveAsked[0][3], platform::mapWindowsPath("C:\\Vask\\tmp"));
    EXPECT_EQ(ui.saveAsked[0][4], "Zestawienie");
    EXPECT_EQ(ui.messages, QStringList({"Informacja: Gotowe"}));
    EXPECT_EQ(GlobalRegAccess()->ReadString("Dokumenty", "CSVSciezka", "?"), dir.path());

    const QString file = dir.filePath("zestawienie.xlsx");
    QString error;
    const auto csv = test::runTool("xlsx2csv", {file}, &error);
    ASSERT_TRUE(csv) << error.toStdString();
    EXPECT_EQ(csv->trimmed().replace("\r\n", "\n").toStdString(),
              "Nazwa towaru,Dział,Wartość\nOlej napędowy,Paliwa,1234.5\nŻółty ścierak,Sklep,9.99\n"
              "Gęś źródlana,Sklep,0.01");

    // The next listing proposes the folder stored back.
    set.DrukujZestawienie(set.qRaport, &set.dbRaport, &set.frRaport);
    EXPECT_EQ(ui.saveAsked[1][3], dir.path());
}

TEST_F(ReportSetTest, ListingOpensInLibreOffice)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice, Debian libreoffice-calc-nogui) is not installed";
    addRow(1, "Sklep", QStringLiteral("Żółty ścierak"), "9.99");
    TdmFastReportSet_Dokument set(db());
    set.qRaport->setSQL("select nazwa as \"Nazwa\", wartosc as \"Wartość\" from sprzedaz_test");
    QTemporaryDir dir;
    ui.fileToChoose = dir.filePath("lista.xlsx");
    ASSERT_TRUE(set.DrukujZestawienie(set.qRaport, &set.dbRaport, &set.frRaport)) << set.LastError().toStdString();
    QString error;
    const QString profile = QUrl::fromLocalFile(dir.filePath("lo-profile")).toString();
    ASSERT_TRUE(test::runTool("soffice", {"-env:UserInstallation=" + profile, "--headless", "--convert-to",
                                          "csv:Text - txt - csv (StarCalc):44,34,76",
                                          "--outdir", dir.path(), ui.fileToChoose},
                              &error, 180000))
        << error.toStdString();
    QFile csv(dir.filePath("lista.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.startsWith("Nazwa,Wartość")) << text.toStdString();
    EXPECT_TRUE(text.contains("Żółty ścierak,9.99")) << text.toStdString();
}

TEST_F(ReportSetTest, CancelledListingWritesNothing)
{
    addRow(1, "Sklep", "Kawa", "1.00");
    TdmFastReportSet_Dokument set(db());
    set.qRaport->setSQL("select * from sprzedaz_test");
    QTemporaryDir dir;
    ui.fileToChoose.clear();
    EXPECT_FALSE(set.DrukujZestawienie(set.qRaport, &set.dbRaport, &set.frRaport));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(set.qRaport->Active());
    EXPECT_FALSE(GlobalRegAccess()->ValueExists("Dokumenty", "CSVSciezka"));
    EXPECT_TRUE(QDir(platform::mapWindowsPath("C:\\Vask\\tmp")).entryList(QDir::Files).isEmpty());
}

TEST_F(ReportSetTest, ListingUsesTheReportsOwnBandsWhenItsDataBandHoldsCells)
{
    addRow(1, "Paliwa", "ON", "5.00");
    addRow(2, "Paliwa", "PB95", "7.25");
    TdmFastReportSet_Dokument set(db());
    set.qRaport->setSQL("select grupa, nazwa, wartosc from sprzedaz_test order by id");
    set.frRaport.SetLayout(report::parseLayout(QString::fromUtf8(kGroupedLayout), "Grupy.vrl"));
    QTemporaryDir dir;
    ui.fileToChoose = dir.filePath("grupy.xlsx");
    ASSERT_TRUE(set.DrukujZestawienie(set.qRaport, &set.dbRaport, &set.frRaport)) << set.LastError().toStdString();
    QString error;
    const auto csv = test::runTool("xlsx2csv", {ui.fileToChoose}, &error);
    ASSERT_TRUE(csv) << error.toStdString();
    EXPECT_EQ(csv->trimmed().replace("\r\n", "\n").toStdString(),
              "Sprzedaż według grup,\nTowar,Wartość\nGrupa: Paliwa,\nON,5\nPB95,7.25\nRazem grupa Paliwa,12.25\n"
              "Razem,12.25");
}

TEST_F(ReportSetTest, ListingOfAFailingQueryShowsNoSuccess)
{
    TdmFastReportSet_Dokument set(db());
    set.qRaport->setSQL("select * from nie_ma_takiej");
    QTemporaryDir dir;
    ui.fileToChoose = dir.filePath("x.xlsx");
    EXPECT_FALSE(set.DrukujZestawienie(set.qRaport, &set.dbRaport, &set.frRaport));
    EXPECT_FALSE(set.LastError().isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(ui.fileToChoose));
}

namespace {

class TransferFormTest : public ReportSetTest
{
protected:
    void SetUp() override
    {
        ReportSetTest::SetUp();
        report::registerReportFunction("KwotaSlownieVariant", [](const QVariantList &a) {
            return QStringLiteral("słownie %1 %2").arg(a.value(0).value<Currency>().toDecimalString(2),
                                                       a.value(1).toString());
        });
        exec("insert into nagldokkasa (id, nrdok, typdok, data, kontrahnazwa, kodpoczt, miejscowosc, ulicanumer,"
             " kwotarazem) values (15, 'KW/7/2026', 2, '2026-02-03 10:00', 'Jan Kowalski', '00-950', 'Łódź',"
             " 'Wąska 1', 123456)");
        TRegAccess *g = GlobalRegAccess();
        ASSERT_TRUE(g->WriteString("Dokumenty\\KWKP", "PrzelewOdbiorcaNazwa1", QStringLiteral("Urząd Skarbowy")));
        ASSERT_TRUE(g->WriteString("Dokumenty\\KWKP", "PrzelewOdbiorcaNazwa2", QStringLiteral("ul. Żytnia 3")));
        ASSERT_TRUE(g->WriteString("Dokumenty\\KWKP", "PrzelewOdbiorcaNazwa3", QStringLiteral("Gdańsk")));
        ASSERT_TRUE(g->WriteString("Dokumenty\\KWKP", "PrzelewOdbiorcaNrRachunku",
                                   "12 1020 1026 0000 0102 0000 1234"));
    }

    void TearDown() override
    {
        report::registerReportFunction("KwotaSlownieVariant", {});
        ReportSetTest::TearDown();
    }
};

} // namespace

TEST_F(TransferFormTest, PreviewShowsPayeeAccountAmountAndAmountInWords)
{
    TdmFastReportSet_Dokument set(db());
    ASSERT_TRUE(set.DrukujPrzelew(15, false)) << set.LastError().toStdString();
    ASSERT_EQ(ui.previews.size(), 1);
    EXPECT_TRUE(ui.printed.isEmpty());
    const QStringList texts = ui.previews[0].texts();
    for (const char *t : {"Urząd Skarbowy", "ul. Żytnia 3", "Gdańsk", "12 1020 1026 0000 0102 0000 1234",
                          "1 234,56", "słownie 1234.56 PLN", "Jan Kowalski", "Wąska 1", "00-950 Łódź",
                          "2026-02-03"})
        EXPECT_TRUE(test::plainSpaces(texts.join('\n')).split('\n').contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(ui.previews[0].pages.size(), 1);
}

TEST_F(TransferFormTest, PrintedDirectlyWithoutTheDialog)
{
    TdmFastReportSet_Dokument set(db());
    EXPECT_TRUE(set.DrukujPrzelew(15, true));
    EXPECT_EQ(ui.printDialogs, QList<bool>({false}));
    ui.printAnswer = false;
    EXPECT_FALSE(set.DrukujPrzelew(15, true));
}

TEST_F(TransferFormTest, MissingDocumentPrintsNothing)
{
    TdmFastReportSet_Dokument set(db());
    EXPECT_FALSE(set.DrukujPrzelew(99, false));
    EXPECT_TRUE(set.LastError().contains("99"));
    EXPECT_TRUE(ui.previews.isEmpty());
}
