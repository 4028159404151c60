#include "core/ui/numericedit.h"

#include "qtprint.h"
#include "scriptedprompt.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vask;

namespace {

const QString nbsp = QString(QChar(0x00A0));

// A window with the edit and a second field to move the focus to.
class NumericEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new TNumericEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }
    void enter()
    {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }
    void leave()
    {
        other->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(edit->hasFocus());
    }
    // Enters the edit with 'text' in it and the caret at 'caret' (or the given selection).
    void start(const QString &text, int caret, int selLength = 0)
    {
        enter();
        edit->setText(text);
        if (selLength > 0)
            edit->setSelection(caret, selLength);
        else
            edit->setCursorPosition(caret);
    }
    int caret() const { return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition(); }

    QWidget window;
    TNumericEdit *edit = nullptr;
    QLineEdit *other = nullptr;
    test::ScriptedPrompt prompt;
};

} // namespace

TEST_F(NumericEditTest, NewEditShowsZeroWithTwoDecimalsRightAligned)
{
    EXPECT_EQ(edit->text(), "0,00");
    EXPECT_EQ(edit->Decimals(), 2);
    EXPECT_EQ(edit->FormatMask(), ",0.00");
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
    EXPECT_EQ(edit->Version(), "1.00.01");
}

TEST_F(NumericEditTest, TypedDigitsReplaceZeroThenGrowAndOverwriteDecimals)
{
    enter();
    edit->setCursorPosition(0);
    const struct { const char *keys; const char *text; } steps[] = {
        {"5", "5,00"}, {"6", "56,00"}, {"7", "567,00"}, {",", "567,00"}, {"8", "567,80"},
        {"9", "567,89"}, {"1", "567,89"},  // the decimal part never grows
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.keys);
        QTest::keyClicks(edit, QString::fromLatin1(s.keys));
        EXPECT_EQ(edit->text(), QString::fromLatin1(s.text));
    }
}

TEST_F(NumericEditTest, EditingKeysFollowTheFixedPointRules)
{
    const struct {
        const char *name; const char *text; int caret; int sel; Qt::Key key; char ch;
        const char *result; int caretAfter;
    } rows[] = {
        {"digit over full selection", "12,34", 0, 5, Qt::Key_unknown, '5', "5,00", 1},
        {"backspace after separator", "12,34", 3, 0, Qt::Key_Backspace, 0, "12,34", 2},
        {"delete before separator", "12,34", 2, 0, Qt::Key_Delete, 0, "12,34", 3},
        {"backspace with selection", "123,45", 1, 2, Qt::Key_Backspace, 0, "1,45", 1},
        {"delete with selection", "123,45", 1, 2, Qt::Key_Delete, 0, "1,45", 1},
        {"backspace on last decimal", "12,34", 5, 0, Qt::Key_Backspace, 0, "12,30", 4},
        {"backspace on single digit", "5,00", 1, 0, Qt::Key_Backspace, 0, "0,00", 1},
        {"backspace on digit after minus", "-5,00", 2, 0, Qt::Key_Backspace, 0, "-0,00", 1},
        {"delete of first decimal", "12,34", 3, 0, Qt::Key_Delete, 0, "12,40", 3},
        {"backspace at start", "12,34", 0, 0, Qt::Key_Backspace, 0, "12,34", 0},
        {"delete at end", "12,34", 5, 0, Qt::Key_Delete, 0, "12,34", 5},
        {"minus in the middle", "12,34", 3, 0, Qt::Key_Minus, '-', "-12,34", 4},
        {"minus again", "-12,34", 4, 0, Qt::Key_Minus, '-', "12,34", 3},
        {"digit after minus replaces zero", "-0,00", 0, 0, Qt::Key_unknown, '7', "-7,00", 2},
        {"letter refused but selection goes", "12,34", 3, 2, Qt::Key_unknown, 'a', "12,00", 3},
        {"digit overwrites integer digit", "12,34", 0, 0, Qt::Key_unknown, '9', "92,34", 1},
        {"separator jumps into decimals", "12,34", 0, 0, Qt::Key_Comma, ',', "12,34", 3},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        start(QString::fromLatin1(r.text), r.caret, r.sel);
        if (r.ch)
            QTest::keyClick(edit, r.ch);
        else
            QTest::keyClick(edit, r.key);
        EXPECT_EQ(edit->text(), QString::fromLatin1(r.result));
        EXPECT_EQ(caret(), r.caretAfter);
    }
}

TEST_F(NumericEditTest, IntegerEditRefusesSeparatorAndPasteKeepsOnlyDigits)
{
    edit->setDecimals(0);
    start("0", 0, 1);
    QTest::keyClick(edit, ',');
    EXPECT_EQ(edit->text(), "0");
    QApplication::clipboard()->setText("a1b2 c3!");
    edit->selectAll();
    QTest::keySequence(edit, QKeySequence::Paste);
    EXPECT_EQ(edit->text(), "123");
    EXPECT_EQ(edit->AsInteger(), 123);
}

TEST_F(NumericEditTest, CutCopiesSelectionAndDeletesItByTheRules)
{
    start("123,45", 1, 2);
    QTest::keySequence(edit, QKeySequence::Cut);
    EXPECT_EQ(QApplication::clipboard()->text(), "23");
    EXPECT_EQ(edit->text(), "1,45");
}

TEST_F(NumericEditTest, ThousandsGroupedOnlyWithoutFocus)
{
    edit->setValue(1234567.891);
    EXPECT_EQ(edit->text(), "1" + nbsp + "234" + nbsp + "567,89");
    enter();
    EXPECT_EQ(edit->text(), "1234567,89");
    EXPECT_EQ(edit->FormatMask(), "0.00");
    leave();
    EXPECT_EQ(edit->text(), "1" + nbsp + "234" + nbsp + "567,89");
    EXPECT_EQ(edit->AsCurrency(), Currency::fromRaw(12345678900));
    EXPECT_EQ(edit->AsInteger(), 123456789);
    EXPECT_DOUBLE_EQ(edit->Value(), 1234567.89);
}

TEST_F(NumericEditTest, OutOfRangeOnLeavingGivesMessageAndNearerLimit)
{
    edit->setMinValue(10);
    edit->setMaxValue(100);
    const struct { const char *typed; const char *corrected; } rows[] = {
        {"5", "10,00"}, {"500", "100,00"}, {"50", "50,00"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.typed);
        prompt.texts.clear();
        start("0,00", 0, 4);
        QTest::keyClicks(edit, QString::fromLatin1(r.typed));
        leave();
        EXPECT_EQ(edit->text(), QString::fromLatin1(r.corrected));
        if (QString::fromLatin1(r.typed) == "50") {
            EXPECT_TRUE(prompt.texts.isEmpty());
            continue;
        }
        ASSERT_EQ(prompt.texts.size(), 1);
        EXPECT_EQ(prompt.texts[0], "Podana wartość nie jest z zakresu od 10,00 do 100,00. "
                                   "Wartość zostanie skorygowana.");
        EXPECT_EQ(prompt.captions[0], "Wprowadzono złą wartość!");
        EXPECT_EQ(prompt.icons[0], Prompt::Information);
    }
}

TEST_F(NumericEditTest, InvalidEntryHandlerReplacesMessageAndCorrection)
{
    edit->setMinValue(10);
    edit->setMaxValue(100);
    int calls = 0;
    edit->OnInvalidEntry = [&](TNumericEdit *e) { ++calls; e->setValue(42); };
    start("0,00", 0, 4);
    QTest::keyClick(edit, '5');
    leave();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(edit->text(), "42,00");
}

TEST_F(NumericEditTest, EqualLimitsMeanNoRangeCheck)
{
    edit->setValue(-123456);
    EXPECT_TRUE(edit->IsValid());
    enter();
    leave();
    EXPECT_TRUE(prompt.texts.isEmpty());
    edit->setMinValue(0);
    edit->setMaxValue(10);
    EXPECT_FALSE(edit->IsValid());
    edit->ShowWarning("Cena");
    ASSERT_EQ(prompt.captions.size(), 1);
    EXPECT_EQ(prompt.captions[0], "Cena");
    EXPECT_EQ(edit->text(), "0,00");
}

TEST_F(NumericEditTest, DecimalsAreClampedAndScaledIntegerIsExact)
{
    const struct { int set; int got; } clamps[] = {{12, 9}, {-1, 0}, {3, 3}};
    for (const auto &c : clamps) {
        SCOPED_TRACE(c.set);
        edit->setDecimals(c.set);
        EXPECT_EQ(edit->Decimals(), c.got);
    }
    edit->setDecimals(3);
    edit->setAsInteger(5);
    EXPECT_EQ(edit->text(), "0,005");
    EXPECT_EQ(edit->AsInteger(), 5);
    edit->setDecimals(2);
    edit->setAsInteger(123456);
    EXPECT_EQ(edit->text(), "1" + nbsp + "234,56");
    edit->setAsInteger(-5);
    EXPECT_EQ(edit->text(), "-0,05");
    edit->setAsCurrency(Currency::fromRaw(-12345));
    EXPECT_EQ(edit->text(), "-1,23");
    edit->setAsCurrency(Currency::fromRaw(12350));
    EXPECT_EQ(edit->text(), "1,24");
}

TEST_F(NumericEditTest, TextThatIsNoNumberRaisesOnValueButCurrencyReadsEmptyAsZero)
{
    edit->setText("");
    EXPECT_THROW(edit->Value(), EConvertError);
    EXPECT_EQ(edit->AsCurrency(), Currency());
    EXPECT_EQ(edit->AsInteger(), 0);
    edit->setText("12a");
    EXPECT_THROW(edit->Value(), EConvertError);
    EXPECT_THROW(edit->AsInteger(), EConvertError);
}

TEST_F(NumericEditTest, ReadOnlyEditIgnoresTyping)
{
    edit->setReadOnly(true);
    start("12,34", 0);
    QTest::keyClicks(edit, "9-");
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "12,34");
}

TEST_F(NumericEditTest, ScaledIntegerDoesNotOverflowThirtyTwoBits)
{
    edit->setDecimals(9);
    edit->setValue(12.5);
    EXPECT_EQ(edit->AsInteger(), 12500000000LL);
    edit->setAsInteger(-98765432109LL);
    EXPECT_EQ(edit->AsInteger(), -98765432109LL);
    EXPECT_EQ(edit->text(), "-98,765432109");
}

TEST_F(NumericEditTest, FocusLentToPopupOrOtherWindowIsNoLeaving)
{
    edit->setMinValue(10);
    edit->setMaxValue(100);
    start("1234,00", 0);
    for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        SCOPED_TRACE(int(reason));
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(edit, &out);
        EXPECT_EQ(edit->text(), "1234,00");
        EXPECT_EQ(edit->FormatMask(), "0.00");
        EXPECT_TRUE(prompt.texts.isEmpty());
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(edit, &in);
        EXPECT_EQ(edit->text(), "1234,00");
    }
    leave();
    EXPECT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(edit->text(), "100,00");
}
