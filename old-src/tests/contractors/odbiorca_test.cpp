/*
 * Checks how card holders are saved, found, sorted, deleted and printed, using a test database.
 * Most tests save through zapisz, which goes to TOdbiorca, and then read the tables back as text
 * with rows() to compare whole records at once. Holder, card and car are separate records tied by
 * ids, so a single save may touch all three. Times come from a manual clock and from the stored
 * export time, which makes the stamps exact. Printing needs a current holder, so PrzejdzDo comes
 * before the confirmation is prepared.
 */
#include "contractors/odbiorca.h"

#include "print/report/reportlayout.h"
#include "print/report/reporttestsupport.h"
#include "print/report/vxlreport.h"
#include "settingsfixture.h"
#include "support/builders.h"
#include "support/manualclock.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::contractors {
namespace {

// Contractors 1 and 2; the last contractor export at 2026-01-01 10:00:00.
class OdbiorcaTest : public test::ContractorSettingsTest
{
protected:
    void SetUp() override
    {
        ContractorSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        test::addContractor(db(), {.ID = 1, .Nazwa = "Jan Maria Kowalski", .NazwaSkr = "JMK"});
        test::addContractor(db(), {.ID = 2, .Nazwa = "Firma", .NazwaSkr = "F"});
        // This time explains the stamps in the tests below: saved cards and cars get 10:00:01, one
        // second after the export, although the clock stands at 1 March.
        global().WriteDateTime(QStringLiteral("DoCentrali"), QStringLiteral("ExpOstatniKontrah"),
                               QDateTime(QDate(2026, 1, 1), QTime(10, 0)));
        global().WriteString(QStringLiteral("Rabaty"), QStringLiteral("KartyOdbiorcyMiejsce"), QStringLiteral("Radom"));
        odb = std::make_unique<TOdbiorca>(db(), global(), &clock);
    }
    // An id of 0 adds a holder, any other id edits that one. Personal data are fixed, so a test
    // states only the card code, the contractor and, if needed, the car and the last name.
    void zapisz(qint32 id, const QString &kod, qint32 kontrahId, const QString &nrRej = QString(),
                const QString &nazwisko = QStringLiteral("Nowak"))
    {
        odb->ZapiszOdbiorca(id, QStringLiteral("Anna"), nazwisko, QStringLiteral("26-600"), QStringLiteral("Radom"),
                            QStringLiteral("Długa 1"), QString(), QString(), QStringLiteral("600100200"),
                            QDate(1980, 5, 6), QStringLiteral("K"), kod, kontrahId, nrRej);
    }
    // Follows the card to its holder. The coalesce turns "no such card or no holder" into 0, so
    // std::stoi always has a number to read.
    qint32 holderOf(const char *kod)
    {
        return std::stoi(rows(QStringLiteral("select coalesce(max(o.id), 0) from odbiorca o join kodkreskowy k "
                                             "on k.id = o.kodkreskid where k.kodkresk = '%1'").arg(QLatin1String(kod))));
    }
    // Declared before odb, which keeps a pointer to it, and therefore destroyed after it.
    test::ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(12, 0))};
    std::unique_ptr<TOdbiorca> odb;
};

// Goes through the refusals first, then an allowed edit, then an edit of a holder that does not
// exist, checking after each step what is left in the tables.
TEST_F(OdbiorcaTest, CardNumberOfAnotherHolderOrAnotherKindIsRefused)
{
    zapisz(0, QStringLiteral("K1"), 1);
    const qint32 id = holderOf("K1");
    ASSERT_GT(id, 0);
    // The card belongs to contractor 1 (tableid 1, recid 1) and has no car, so dodid is 0.
    EXPECT_EQ(rows("select tableid, recid, dodid, centralaid, ilosc, opcje, kod_emb, data from kodkreskowy"),
              "1 1 0 0 1 0 null 2026-01-01T10:00:01.000");
    // The holder carries the clock's time, unlike the card, whose stamp follows the last export.
    EXPECT_EQ(rows("select cid, imie, nazwisko, miejsce, dataurodzenia, plec, data from odbiorca"),
              "0 Anna Nowak RADOM 1980-05-06T00:00:00.000 K 2026-03-01T12:00:00.000");

    // Goods item, promotion and scale codes are not contractor cards.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk) values (50, 2, 9, 'T1'), (51, 52, 9, 'P1')"));
    // K1 is held by somebody else, T1 and P1 are codes of other tables (2 and 52). All three are
    // refused with the same message.
    for (const char *kod : {"K1", "T1", "P1"}) {
        SCOPED_TRACE(kod);
        try {
            zapisz(0, QString::fromLatin1(kod), 2);
            // Not fatal, so the loop goes on to the remaining codes.
            ADD_FAILURE() << "saved";
        } catch (const EOdbiorca &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Karta o wprowadzonym kodzie kreskowym już istnieje !!!"));
        }
    }
    EXPECT_EQ(rows("select count(*) from odbiorca"), "1");
    // The id given to K1 is not known in advance, so the expected text is put together by a query
    // as well. It proves that no refused save changed the owner of a code.
    EXPECT_EQ(rows("select id, tableid, recid from kodkreskowy order by id"), rows(
        QStringLiteral("select %1, 1, 1 union all select 50, 2, 9 union all select 51, 52, 9 order by 1")
            .arg(rows("select min(id) from kodkreskowy where kodkresk = 'K1'").c_str())));

    // The edited holder keeps its own number, and the card moves with the choice.
    zapisz(id, QStringLiteral("K1"), 2, QString(), QStringLiteral("Nowakowska"));
    EXPECT_EQ(rows("select nazwisko from odbiorca"), "Nowakowska");
    EXPECT_EQ(rows("select recid from kodkreskowy where kodkresk = 'K1'"), "2");

    try {
        // No holder has this id, so the save fails. The count below makes sure that card K9 does
        // not remain from the failed save.
        zapisz(id + 100, QStringLiteral("K9"), 1);
        ADD_FAILURE() << "saved";
    } catch (const EOdbiorca &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Brak edytowanego rekordu !!!"));
    }
    EXPECT_EQ(rows("select count(*) from kodkreskowy where kodkresk = 'K9'"), "0") << "rolled back";
}

// A card already in the table without a holder is taken over, not refused: row 70 keeps its id and
// its ilosc of 5, passes from contractor 1 to 2 and gets a new stamp.
TEST_F(OdbiorcaTest, AContractorBarcodeWithoutHolderGetsTheHolder)
{
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, dodid, ilosc) values (70, 1, 1, 'C7', 0, 5)"));
    zapisz(0, QStringLiteral("C7"), 2);
    EXPECT_EQ(rows("select id, recid, ilosc, data from kodkreskowy"), "70 2 5 2026-01-01T10:00:01.000");
    EXPECT_EQ(rows("select kodkreskid from odbiorca"), "70");
}

TEST_F(OdbiorcaTest, CarsAreFoundWithoutCaseAndCarryOneCard)
{
    // Car 5 is active and belongs to contractor 2; car 6 is inactive and belongs to contractor 1.
    exec(QStringLiteral("insert into auto (id, nrrej, aktywny, kontrahid) values (5, 'WAW 123', 1, 2), (6, 'KR 1', 0, 1)"));
    // A card without a car deletes nothing, not even other cards without one.
    zapisz(0, QStringLiteral("A0"), 1);
    zapisz(0, QStringLiteral("B0"), 1);
    EXPECT_EQ(rows("select kodkresk, dodid from kodkreskowy order by kodkresk"), "A0 0 | B0 0");

    // "waw 123" finds "WAW 123". The card then points at car 5 through dodid, and the car itself
    // moves from contractor 2 to contractor 1.
    zapisz(0, QStringLiteral("A1"), 1, QStringLiteral("waw 123"));
    EXPECT_EQ(rows("select dodid from kodkreskowy where kodkresk = 'A1'"), "5");
    EXPECT_EQ(rows("select kontrahid, data from auto where id = 5"), "1 2026-01-01T10:00:01.000");

    // An inactive car is not reused; a new one is stored upper-cased.
    zapisz(0, QStringLiteral("A2"), 1, QStringLiteral("kr 1"));
    // The new car has no known id, so it is selected by leaving out the two inserted by hand.
    EXPECT_EQ(rows("select nrrej, aktywny, kontrahid, odbiorcadok from auto where id not in (5, 6)"), "KR 1 1 1 null");

    // A second card for car 5 takes the first card and its holder away.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, dodid) values (90, 2, 3, '590', 5)"));
    zapisz(0, QStringLiteral("A3"), 1, QStringLiteral("WAW 123"));
    EXPECT_EQ(rows("select count(*) from kodkreskowy where kodkresk = 'A1'"), "0");
    EXPECT_EQ(holderOf("A1"), 0);
    EXPECT_GT(holderOf("A3"), 0);
    EXPECT_EQ(rows("select count(*) from kodkreskowy where id = 90"), "1") << "a goods code is no card";

    // Saving the same card again keeps it.
    zapisz(holderOf("A3"), QStringLiteral("A3"), 1, QStringLiteral("waw 123"));
    EXPECT_GT(holderOf("A3"), 0);
}

TEST_F(OdbiorcaTest, TransactionsDeletionAndSorting)
{
    // Zięba is saved first and Adamski second, so a list that starts with Adamski has really been
    // sorted. Both orders, by name and by card code, put him on top.
    zapisz(0, QStringLiteral("200"), 1, QString(), QStringLiteral("Zięba"));
    zapisz(0, QStringLiteral("100"), 1, QString(), QStringLiteral("Adamski"));
    exec(QStringLiteral("insert into nagltr (nagltrid) values (500)"));
    // Returns the id of the card, not of the holder, and 0 for an unknown code.
    const qint32 kodId = odb->KartaZOdbiorca(QStringLiteral("100"));
    ASSERT_GT(kodId, 0);
    EXPECT_EQ(odb->KartaZOdbiorca(QStringLiteral("999")), 0);
    const qint32 t = odb->ZapiszTrans(500, kodId, QStringLiteral("100"), 1);
    EXPECT_GT(t, 0);
    EXPECT_EQ(rows(QStringLiteral("select cid, kodkreskid = %1, kodkresk, kontrahentid, nagltrid from transnakarte where id = %2")
                       .arg(kodId).arg(t)),
              "0 true 100 1 500");

    ASSERT_TRUE(odb->OtworzListe());
    TVxlQuery *lista = odb->qOdbiorcy();
    // Looks the column up by name on each call, so it stays valid after the list is reopened in
    // another order.
    auto nazwisko = [lista](int row) {
        return lista->data(lista->index(row, lista->fieldIndex(QStringLiteral("Nazwisko")))).toString();
    };
    EXPECT_EQ(nazwisko(0), QStringLiteral("Adamski"));
    ASSERT_TRUE(odb->PrzejdzDo(holderOf("100")));
    ASSERT_TRUE(odb->SetChangeOrderBy(QStringLiteral("KodKresk")));
    EXPECT_EQ(odb->BiezaceID(), holderOf("100")) << "stays on the holder";
    EXPECT_EQ(nazwisko(0), QStringLiteral("Adamski"));
    ASSERT_TRUE(odb->SetChangeOrderBy(QStringLiteral("Nazwisko")));
    // A refused field returns false and leaves the earlier order in force. Even a real column such
    // as Imie is refused, so text from outside the accepted names does not become the sort field.
    EXPECT_FALSE(odb->SetChangeOrderBy(QStringLiteral("Imie")));
    EXPECT_FALSE(odb->SetChangeOrderBy(QStringLiteral("1; drop table odbiorca")));
    EXPECT_EQ(lista->SortField().toUpper(), QStringLiteral("NAZWISKO"));

    odb->UsunOdbiorca(holderOf("200"));
    // Deleting an id that does not exist must pass quietly and leave the other holder alone.
    odb->UsunOdbiorca(12345);
    EXPECT_EQ(rows("select count(*) from odbiorca"), "1");
    EXPECT_EQ(rows("select count(*) from kodkreskowy where kodkresk = '200'"), "1") << "the card stays";
}

TEST(OdbiorcaTexts, NamesAndAccountsAreSplit)
{
    struct Case
    {
        const char *nazwa, *imie, *nazwisko;
    } cases[] = {{"Jan Maria Kowalski", "Jan", "Maria Kowalski"}, {"Firma", "", "Firma"}, {"", "", ""}};
    // The first blank divides the name: "Jan Maria Kowalski" gives "Jan" and "Maria Kowalski". A
    // single word is taken as the last name.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        // Starts as "x" to show that the first name is cleared when there is none.
        QString imie = QStringLiteral("x"), nazwisko;
        PodzielNazwe(QString::fromUtf8(c.nazwa), imie, nazwisko);
        EXPECT_EQ(imie, QString::fromUtf8(c.imie));
        EXPECT_EQ(nazwisko, QString::fromUtf8(c.nazwisko));
    }
    // Words go on lines of their own, while groups of digits next to each other stay together with
    // their blanks, so the account number "12 3456 7890" is not broken up.
    EXPECT_EQ(TOdbiorca::PodzielKonto(QStringLiteral("PKO BP 12 3456 7890 Oddz. 2")),
              QStringLiteral("PKO\nBP\n12 3456 7890\nOddz.\n2")) << "blanks go with the digits";
    EXPECT_EQ(TOdbiorca::PodzielKonto(QStringLiteral("12 3456")), QStringLiteral("12 3456"));
    EXPECT_EQ(TOdbiorca::PodzielKonto(QString()), QString());
}

// Follows the holder's date through three moments. Saved on 15 January, the holder is printed on
// 20 February with the January date and only then stamped with February; the print of 30 March
// therefore shows 20 February.
TEST_F(OdbiorcaTest, ConfirmationIsA4InTwoCopiesAndShowsTheDateBeforeItsStamp)
{
    global().WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Sp. z o.o."));
    global().WriteString(QStringLiteral("Ajent"), QStringLiteral("BankKonto"), QStringLiteral("Bank 11 2222"));
    // The clock has to be set before saving, because this date is what the first confirmation must
    // show.
    clock.setNow(QDate(2026, 1, 15), QTime(8, 0));
    zapisz(0, QStringLiteral("K1"), 1, QStringLiteral("WAW 1"));
    ASSERT_TRUE(odb->PrzejdzDo(holderOf("K1")));

    clock.setNow(QDate(2026, 2, 20), QTime(9, 0));
    report::PreparedReport first;
    ASSERT_TRUE(odb->PrzygotujPotwierdzenie(first)) << odb->LastError().toStdString();
    // Two pages for two copies; width and height are in millimetres.
    ASSERT_EQ(first.pages.size(), 2);
    EXPECT_EQ(first.pageWidth, 210);
    EXPECT_EQ(first.pageHeight, 297);
    const QString text = first.texts().join(QLatin1Char('|'));
    EXPECT_TRUE(text.contains(QStringLiteral("RADOM, 2026.01.15"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("STACJA SP. Z O.O.\nBANK\n11 2222"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Anna Nowak")));
    EXPECT_TRUE(text.contains(QStringLiteral("Długa 1, 26-600Radom")));
    EXPECT_TRUE(text.contains(QStringLiteral("przez STACJA SP. Z O.O., oraz")));
    EXPECT_TRUE(text.contains(QStringLiteral("WAW 1")));
    // Preparing the confirmation is not a pure read: it moves the holder's date to the clock's
    // time.
    EXPECT_EQ(rows("select data from odbiorca"), "2026-02-20T09:00:00.000");

    clock.setNow(QDate(2026, 3, 30), QTime(9, 0));
    // Has to exist before printing, since it records what would be printed and whether a dialog
    // was asked for. With the argument true no dialog is expected.
    test::ScriptedReportUi ui;
    ASSERT_TRUE(odb->DrukujPotwierdzenie(true));
    ASSERT_EQ(ui.printed.size(), 1);
    EXPECT_FALSE(ui.printDialogs.at(0));
    EXPECT_TRUE(ui.printed.at(0).texts().join(QLatin1Char('|')).contains(QStringLiteral("RADOM, 2026.02.20")));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("k.pdf"));
    QString error;
    // Writes the report prepared in February, so the checks on the PDF do not depend on the second
    // print.
    ASSERT_TRUE(report::writePdf(first, pdf, &error)) << error.toStdString();
    const auto info = test::runTool(QStringLiteral("pdfinfo"), {pdf}, &error);
    ASSERT_TRUE(info) << error.toStdString();
    EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info->toStdString();
    // A4 in points: 210 mm / 25.4 * 72 is about 595.3 and 297 mm about 841.9, so the height may
    // show as 841 or 842.
    EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12]")))) << info->toStdString();
    const auto pdfText = test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &error);
    ASSERT_TRUE(pdfText) << error.toStdString();
    EXPECT_TRUE(pdfText->contains(QStringLiteral("Potwierdzenie wydania KARTY STAŁEGO KLIENTA")));

    // The operator's name is bold inside the justified paragraphs.
    int boldNames = 0;
    bool statement = false;
    // Bold text splits a paragraph into runs, while item.text holds the whole sentence. The name
    // is therefore counted over the runs and the statement compared with the item.
    for (const report::PreparedItem &item : first.pages.at(0).items) {
        for (const report::PreparedRun &run : item.runs)
            if (run.text == QStringLiteral("STACJA SP. Z O.O.")) {
                EXPECT_TRUE(run.bold);
                EXPECT_TRUE(item.justify);
                ++boldNames;
            }
        statement = statement
                    || item.text == QStringLiteral("Potwierdzam odbiór KARTY STAŁEGO KLIENTA firmy STACJA SP. Z O.O., "
                                                   "Regulaminu Karty Stałego Klienta oraz Listu informacyjnego.");
    }
    EXPECT_EQ(boldNames, 3);
    EXPECT_TRUE(statement);
    const auto fonts = test::runTool(QStringLiteral("pdffonts"), {pdf}, &error);
    ASSERT_TRUE(fonts) << error.toStdString();
    // The bold face has to be present in the PDF itself, not just marked in the prepared report.
    EXPECT_TRUE(fonts->contains(QStringLiteral("DejaVuSans-Bold"))) << fonts->toStdString();
    // pdftohtml marks the text drawn in a bold font: the name, three times, on each copy.
    const auto xml = test::runTool(QStringLiteral("pdftohtml"),
                                   {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
                                    QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf},
                                   &error);
    ASSERT_TRUE(xml) << error.toStdString();
    EXPECT_EQ(xml->count(QRegularExpression(QStringLiteral("<b>STACJA\\s+SP\\.\\s+Z\\s+O\\.O\\.</b>"))), 3)
        << xml->toStdString();
    const auto layoutText = test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &error);
    ASSERT_TRUE(layoutText) << error.toStdString();
    // The -layout output keeps line breaks and padding. simplified() reduces each stretch of white
    // space to one blank, so the sentence matches even where it wraps.
    EXPECT_TRUE(layoutText->simplified().contains(
        QStringLiteral("Potwierdzam odbiór KARTY STAŁEGO KLIENTA firmy STACJA SP. Z O.O., Regulaminu Karty Stałego Klienta")))
        << layoutText->toStdString();
}

TEST_F(OdbiorcaTest, ALayoutInTheTemplateFolderReplacesTheBuiltInOne)
{
    zapisz(0, QStringLiteral("K1"), 1);
    ASSERT_TRUE(odb->PrzejdzDo(holderOf("K1")));
    QTemporaryDir dir;
    // The file name ties the layout to this confirmation; the folder alone would not be enough.
    QFile f(dir.filePath(QStringLiteral("kartaodbiorcypotwierdzenie.vrl")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The expression joins a fixed word with a field of the current holder, so the result "Własny
    // K1" proves both that this layout was used and that it sees the data.
    f.write(R"({"vrl": 1, "bands": [{"kind": "masterData", "cells": [
        {"kind": "expression", "x": 0, "y": 0, "width": 100, "height": 5, "expression": "'Własny ' + KODKRESK"}]}]})");
    // Closing writes out the buffered text before the report reads the file.
    f.close();
    report::setReportLayoutFolder(dir.path());
    report::PreparedReport out;
    const bool ok = odb->PrzygotujPotwierdzenie(out);
    // The folder is put back before the assertion, because a failed ASSERT_TRUE leaves the test at
    // once and later tests would still look in the temporary folder.
    report::setReportLayoutFolder(QString());
    ASSERT_TRUE(ok) << odb->LastError().toStdString();
    EXPECT_TRUE(out.texts().contains(QStringLiteral("Własny K1")));
}

} // namespace
} // namespace vask::contractors
