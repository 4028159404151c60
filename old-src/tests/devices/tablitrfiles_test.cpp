/*
 * Reads, writes and stores a tank's calibration points, pairs of height and volume held as whole
 * hundredths. Both file readers return either all points or none with an error text, which show()
 * folds into one string so that a table can list successes and failures alike. The database tests
 * then replace one tank's points and read them back, including a replacement that fails halfway.
 */
#include "devices/forecourt/tanks/tablitrfiles.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::forecourt;

namespace {

using Points = std::vector<TLitrPoint>;

std::string show(const std::optional<Points> &p, const QString &error)
{
    if (!p)
        return "error: " + error.toStdString();
    std::string out;
    for (const TLitrPoint &x : *p)
        out += (out.empty() ? "" : " ") + std::to_string(x.Wysokosc) + "/" + std::to_string(x.Objetosc);
    return out;
}

TEST(LitrFilesTest, CsvReader)
{
    // CSV numbers are taken as stored hundredths, with no decimals. CRLF, LF and CR all end a
    // line, and a missing last line end still counts as two characters: "12;34" makes 5 + 2 = 7
    // and is too short, "12;345" makes 8 and passes. The byte order mark is a separate literal
    // because its last hex escape would otherwise swallow the 0 that follows.
    struct Case
    {
        QByteArray text;
        const char *expected;
    } cases[] = {
        {"0;0\r\n14360;64980\r\n18670;93970\r\n", "0/0 14360/64980 18670/93970"},
        {"0;0\n14360;64980\n18670;93970", "0/0 14360/64980 18670/93970"},
        {"0;0\r14360;64980\r", "0/0 14360/64980"},
        {"\xEF\xBB\xBF" "0;0\r\n14360;64980\r\n", "0/0 14360/64980"},
        {"0 0\r\n14360 64980\r\n18670 93970\r\n", "error: Brak seperatora w pliku."},
        {"1;2\r\n", "error: Plik jest pusty."},
        {"12;34", "error: Plik jest pusty."}, // 7 characters with its line end
        {"12;345", "12/345"},                 // 8
        {"143.6;649.8\r\n", "error: Nieprawidłowe dane w pliku: błąd konwersji tekstu na liczbę."},
        {"143,6;649\r\n", "error: Nieprawidłowe dane w pliku: błąd konwersji tekstu na liczbę."},
        {"0;0\r\n\r\n10;20\r\n", "error: Nieprawidłowe dane w pliku: błąd konwersji tekstu na liczbę."},
        {"0;-1\r\n10;20\r\n", "error: Nieprawidłowe dane w pliku: błąd konwersji tekstu na liczbę."},
        {"0;0;0\r\n10;20\r\n", "error: Nieprawidłowe dane w pliku: błąd konwersji tekstu na liczbę."},
        {"0;99999999999\r\n", "error: Nieprawidłowe dane w pliku: błąd konwersji tekstu na liczbę."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString error;
        const auto p = ReadLitrCsv(c.text, QLatin1Char(';'), &error);
        EXPECT_EQ(show(p, error), c.expected);
    }
    QString error;
    // One byte over the limit gives no points. The error text is left unchecked.
    EXPECT_FALSE(ReadLitrCsv(QByteArray(kMaxLitreFileBytes + 1, ';'), QLatin1Char(';'), &error));
}

TEST(LitrFilesTest, TxtReader)
{
    const char *bad = "error: Nieprawidłowe dane w pliku: błąd konwersji tekstu na liczbę.";
    // Unlike CSV, these numbers are in whole units with a point or a comma and are multiplied by
    // 100, so "12 345" becomes 1200/34500. Halves go to the even neighbour: 1,005 is 100.5 and
    // gives 100, while 2,015 is 201.5 and gives 202.
    struct Case
    {
        QByteArray text;
        const char *expected;
    } cases[] = {
        {"143,60 649,80\r\n", "14360/64980"},
        {"143.60  649.80\r\n", "14360/64980"},
        {"0,00 0,00\r\n143,60 649,80\r\n186,70 939,70\r\n", "0/0 14360/64980 18670/93970"},
        {"143,60   649,80\r\n", bad},
        {"143,60;649,80\r\n", bad},
        {"1,005 2,015\r\n", "100/202"}, // halves to the even neighbour
        {"1e3 2,0\r\n", bad},
        {"99999999999 1\r\n", bad},
        {"1 2\r\n", "error: Plik jest pusty."},
        {"12 34\r\n", "error: Plik jest pusty."}, // 7 characters
        {"12 345", "1200/34500"},                 // 8 with its line end
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString error;
        const auto p = ReadLitrTxt(c.text, &error);
        EXPECT_EQ(show(p, error), c.expected);
    }
}

TEST(LitrFilesTest, ConversionsAndExport)
{
    EXPECT_EQ(TekstNaSetne(QStringLiteral("143,60")), 14360);
    EXPECT_EQ(TekstNaSetne(QStringLiteral("143.6")), 14360);
    // 12.5 goes down to 12 and, on the next line, 13.5 goes up to 14. Text that is no number, or
    // empty, gives -1.
    EXPECT_EQ(TekstNaSetne(QStringLiteral("0,125")), 12);
    EXPECT_EQ(TekstNaSetne(QStringLiteral("0,135")), 14);
    EXPECT_EQ(TekstNaSetne(QStringLiteral("1.2.3")), -1);
    EXPECT_EQ(TekstNaSetne(QString()), -1);
    // The digits alone count, so the minus is not a sign. No digits give 0, and a number too long
    // is capped at 999999999.
    EXPECT_EQ(CyfryZTekstu(QStringLiteral("Z-12")), 12);
    EXPECT_EQ(CyfryZTekstu(QStringLiteral("AB-03")), 3);
    EXPECT_EQ(CyfryZTekstu(QStringLiteral("brak")), 0);
    EXPECT_EQ(CyfryZTekstu(QStringLiteral("9999999999999")), 999999999);
    EXPECT_EQ(WriteLitrCsv({{0, 0}, {14360, 64980}}, QStringLiteral(";")), QByteArray("0;0\r\n14360;64980\r\n"));
    // The .csv ending is added just where the name has no extension.
    EXPECT_EQ(LitrExportFileName(QStringLiteral("/tmp/zb5")), QStringLiteral("/tmp/zb5.csv"));
    EXPECT_EQ(LitrExportFileName(QStringLiteral("/tmp/zb5.txt")), QStringLiteral("/tmp/zb5.txt"));
    // What is written reads back.
    const Points p{{0, 0}, {14360, 64980}, {18670, 93970}};
    QString error;
    EXPECT_EQ(ReadLitrCsv(WriteLitrCsv(p, QStringLiteral(";")), QLatin1Char(';'), &error), p);
}

class TabLitrDbTest : public test::StationDatabaseTest
{
};

TEST_F(TabLitrDbTest, ReplaceKeepsOtherTanksAndRollsBackAFailure)
{
    // Tank 6 has a row of its own so that a delete reaching past tank 5 would show.
    exec(QStringLiteral("insert into tablitr (id, idzb, wysokosc, objetosc) values (0, 5, 1, 1), (0, 5, 2, 2), (0, 6, 7, 7)"));
    QString error;
    const Points p{{0, 0}, {14360, 64980}, {18670, 93970}};
    ASSERT_TRUE(ReplaceTabLitr(db(), 5, p, &error)) << error.toStdString();
    EXPECT_EQ(rows("select wysokosc, objetosc from tablitr where idzb = 5 order by id"), "0 0 | 14360 64980 | 18670 93970");
    EXPECT_EQ(ReadTabLitr(db(), 5), p);
    EXPECT_EQ(rows("select wysokosc from tablitr where idzb = 6"), "7");

    // Volumes already stored stay under 100000, so the constraint can be added. In the next call
    // the first point passes and the second, 150000, fails, so the old rows must come back and the
    // first new one must go.
    exec(QStringLiteral("alter table tablitr add constraint tl_small check (objetosc < 100000)"));
    EXPECT_FALSE(ReplaceTabLitr(db(), 5, {{1, 1}, {2, 150000}}, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Import: "))) << error.toStdString();
    EXPECT_EQ(ReadTabLitr(db(), 5), p);
}

} // namespace
