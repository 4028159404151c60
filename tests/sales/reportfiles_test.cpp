/*
 * Checks the cleaning of a report into semicolon-separated text, comparing raw bytes so that
 * letters outside ASCII must pass unchanged.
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
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("   Nr ;  Nazwa   ; Ilo\xB6\xE6\r\n  1;ON  ;  12,5  \r\n\r\na  b;;  ;\n");
    }
    const QString target = dir.filePath(QStringLiteral("r.csv"));
    OczyscPlikCSV(source, target);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Blanks inside "a  b" and after the final 12,5 stay, and the bare \n comes out as \r\n.
    EXPECT_EQ(f.readAll(), QByteArray("Nr;Nazwa;Ilo\xB6\xE6\r\n1;ON;12,5  \r\n\r\na  b;;;\r\n"));
    EXPECT_THROW(OczyscPlikCSV(dir.filePath(QStringLiteral("brak")), target), EInOutError);
}
