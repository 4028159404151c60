/*
 * Writes small template files and reads them back through TTextFileLines, which copies one line at
 * a time into the caller's buffer. GetFirst, GetNext and SetPosition answer 0 for success and 1
 * when there is no such line. Errors while loading are raised from the constructor, whereas a read
 * at position 0 ends the process.
 */
#include "core/util/textfilelines.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace vask;

namespace {

class TextFileLinesTest : public ::testing::Test
{
protected:
    // The file is closed on return, so its content is complete before a reader opens it. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    QString write(const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("template.ima"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return path;
    }
    QTemporaryDir dir;
    // One more than the longest line, for the terminating zero.
    char buffer[TTextFileLines::MaxLineLength + 1] = {};
};

} // namespace

TEST_F(TextFileLinesTest, HandsOutTheLinesInOrder)
{
    OldObjectPtr<TTextFileLines> t(
        new TTextFileLines(write("first\r\n\r\nthi\frd\f\r\n\f\nlast")));
    EXPECT_EQ(t->LineCount(), 5);
    EXPECT_EQ(t->GetPosition(), 0);

    // Form feeds vanish from the text, and a line left empty is handed out as one blank.
    const char *expected[] = {"first", " ", "third", " ", "last"};
    ASSERT_EQ(t->GetFirst(buffer), 0);
    EXPECT_STREQ(buffer, expected[0]);
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(t->GetNext(buffer), 0);
        EXPECT_STREQ(buffer, expected[i]);
    }
    std::strcpy(buffer, "untouched");
    EXPECT_EQ(t->GetNext(buffer), 1);
    EXPECT_STREQ(buffer, "untouched");

    // Positions count from one: 5 makes GetNext return the fifth line. 6 is answered with 1 but is
    // stored all the same.
    EXPECT_EQ(t->SetPosition(t->LineCount()), 0);
    ASSERT_EQ(t->GetNext(buffer), 0);
    EXPECT_STREQ(buffer, "last");
    EXPECT_EQ(t->SetPosition(6), 1);
    EXPECT_EQ(t->GetPosition(), 6);
    EXPECT_EQ(t->SetPosition(2), 0);
    EXPECT_EQ(t->GetPosition(), 2);
}

TEST_F(TextFileLinesTest, KeepsTheFilesOwnBytesAndALastLineWithoutBreak)
{
    // Windows-1250 "Łódź": decoding is the reader's business.
    OldObjectPtr<TTextFileLines> t(new TTextFileLines(write("\xa3\xf3" "d\x9f\n")));
    EXPECT_EQ(t->LineCount(), 1);
    ASSERT_EQ(t->GetFirst(buffer), 0);
    // The literal is split because "d" would otherwise be taken as another hex digit of the
    // escape.
    EXPECT_STREQ(buffer, "\xa3\xf3" "d\x9f");

    OldObjectPtr<TTextFileLines> empty(new TTextFileLines(write("")));
    EXPECT_EQ(empty->LineCount(), 0);
    EXPECT_EQ(empty->GetFirst(buffer), 1);
}

TEST_F(TextFileLinesTest, ALineLongerThanTheBufferIsCut)
{
    const QByteArray longLine(3000, 'x');
    OldObjectPtr<TTextFileLines> t(new TTextFileLines(write(longLine + "\nnext\n")));
    ASSERT_EQ(t->GetFirst(buffer), 0);
    EXPECT_EQ(std::strlen(buffer), size_t(TTextFileLines::MaxLineLength));
    // The rest of the long line is dropped, not handed out as a line.
    ASSERT_EQ(t->GetNext(buffer), 0);
    EXPECT_STREQ(buffer, "next");
}

TEST_F(TextFileLinesTest, AMissingFileRaisesAnIoErrorNamingTheFile)
{
    const QString path = dir.filePath(QStringLiteral("missing.ima"));
    try {
        TTextFileLines t(path);
        FAIL() << "no error";
    } catch (const EInOutError &e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).endsWith(QStringLiteral(" - ") + path))
            << e.what();
    }
}

TEST_F(TextFileLinesTest, TooManyLinesRaiseAnErrorInsteadOfEndingTheProgram)
{
    // Exactly MaxCollectionSize lines are already too many.
    QByteArray content;
    for (int i = 0; i < TPtrCollection::MaxCollectionSize; ++i)
        content += "l\n";
    const QString path = write(content);
    EXPECT_THROW(TTextFileLines t(path), std::runtime_error);
}

TEST_F(TextFileLinesTest, ReadingBeforeTheFirstLineIsABadIndex)
{
    // The read ends the process, so EXPECT_EXIT runs it in a child; "threadsafe" starts that child
    // afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TTextFileLines t(write("a\n"));
    EXPECT_EXIT(t.GetNext(buffer), testing::ExitedWithCode(213), "Runtime error 213");
}
