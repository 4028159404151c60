/*
 * Checks the tidying of a printed report into a CSV file, comparing whole files byte by byte.
 * Blanks at the start of a line and around semicolons go, line ends become CRLF, and quoted fields
 * pass through untouched. Each case writes a source file, converts it and reads the target back.
 */
#include "print/reportfiles.h"

#include "core/util/textfilelines.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vask;

TEST(ReportFilesTest, OczyscPlikCSVTrimsLeadingBlanksAndBlanksAroundSemicolons)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("r.PRT"));
    {
        // The inner block closes the file, so its content is on disk before the conversion reads
        // it.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("   Nr ;  Nazwa   ; Ilo\xB6\xE6\r\n  1;ON  ;  12,5  \r\n\r\na  b;;  ;\n");
    }
    const QString target = dir.filePath(QStringLiteral("r.csv"));
    OczyscPlikCSV(source, target);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Blanks inside a field and at the end of a line stay, as in "a  b" and "12,5  ". The bytes B6
    // and E6 are not recoded.
    EXPECT_EQ(f.readAll(), QByteArray("Nr;Nazwa;Ilo\xB6\xE6\r\n1;ON;12,5  \r\n\r\na  b;;;\r\n"));
    EXPECT_THROW(OczyscPlikCSV(dir.filePath(QStringLiteral("brak")), target), EInOutError);
}

// Quoted fields (RFC 4180) are copied as they stand; the tidying goes on
// around them.
TEST(ReportFilesTest, OczyscPlikCSVLeavesQuotedFieldsIntact)
{
    const struct
    {
        const char *name;
        QByteArray in, out;
    } rows[] = {
        {"semicolons and blanks inside", "1 ; \"Kawa ; 250 g \" ;  2\r\n", "1;\"Kawa ; 250 g \";2\r\n"},
        {"doubled quotes", "  \"a \"\" ; b\"  ;x\r\n", "\"a \"\" ; b\";x\r\n"},
        {"leading blank kept", "a;\" lead\"\r\n", "a;\" lead\"\r\n"},
        {"a line break inside", "a; \"b\r\n  c ; d\" ; e\r\nf ; g\n", "a;\"b\r\n  c ; d\";e\r\nf;g\r\n"},
        {"a quote inside a plain field opens nothing", "12\" ; x ; \"y ; z\"\r\n", "12\";x;\"y ; z\"\r\n"},
        {"empty quoted field", "\"\" ; \"\"\r\n", "\"\";\"\"\r\n"},
        {"no last line break", "a ; \"b ;\"", "a;\"b ;\"\r\n"},
    };
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("q.PRT"));
    const QString target = dir.filePath(QStringLiteral("q.csv"));
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        {
            // The same source file serves all cases, so the rest of a longer one must be cut off.
            QFile f(source);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(r.in);
        }
        OczyscPlikCSV(source, target);
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), r.out);
    }
}
