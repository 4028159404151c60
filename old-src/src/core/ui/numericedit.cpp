/*
 * Keeps a number as the text of a QLineEdit: getters parse the shown text, setters format into it
 * through m_formatMask. That mask is the ungrouped edit mask while the field is in use and the
 * grouped display mask otherwise; the focus events switch it, after the range check on leaving.
 * Typed characters, deletions, cuts and pastes take a snapshot with state(), change it by the
 * rules of NumericEditLogic and write it back with apply().
 */
#include "core/ui/numericedit.h"

#include "core/ui/prompt.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>

namespace vask {

TNumericEdit::TNumericEdit(QWidget *parent) : QLineEdit(parent)
{
    resize(73, sizeHint().height());
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Dragged text would enter or leave without passing through NumericEditLogic, which keeps the
    // number of decimals fixed.
    setDragEnabled(false);
    setAcceptDrops(false);
    m_formatMask = numtext::displayMask(m_decimals);
    setText(numtext::formatDouble(0, m_formatMask));
}

// Rounds once, at the new width: 1 234,56 taken to 1 decimal shows 1 234,6. An empty or unreadable
// text stays as it is, though the mask still changes.
void TNumericEdit::setDecimals(int decimals)
{
    // The value is taken before the masks change, so it keeps its size.
    const auto current = numtext::formatDecimal(numtext::plainText(text()),
                                                numtext::editMask(std::clamp(decimals, 0, 9)));
    m_decimals = std::clamp(decimals, 0, 9);
    m_formatMask = hasFocus() ? numtext::editMask(m_decimals) : numtext::displayMask(m_decimals);
    if (current)
        setText(*numtext::formatDecimal(*current, m_formatMask));
}

double TNumericEdit::Value() const
{
    bool ok = false;
    const double v = numtext::plainText(text()).toDouble(&ok);
    if (!ok)
        throw EConvertError("'" + text().toStdString() + "' nie jest poprawną wartością liczbową");
    return v;
}

void TNumericEdit::setValue(double value) { setText(numtext::formatDouble(value, m_formatMask)); }

Currency TNumericEdit::AsCurrency() const
{
    const QString plain = numtext::plainText(text());
    if (plain.isEmpty())
        return {};
    const auto c = Currency::fromDecimalString(plain);
    if (!c)
        throw EConvertError("'" + text().toStdString() + "' nie jest poprawną wartością liczbową");
    return *c;
}

void TNumericEdit::setAsCurrency(Currency value) { setText(numtext::formatCurrency(value, m_formatMask)); }

qint64 TNumericEdit::AsInteger() const
{
    QString plain = numtext::plainText(text());
    if (plain.isEmpty())
        return 0;
    // Dropping the point scales the value: 1234.56 becomes 123456, and -0.05 becomes -005, read as
    // -5. The text must carry exactly m_decimals digits after the point.
    const qsizetype dot = plain.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        plain.remove(dot, 1);
    bool ok = false;
    const qint64 v = plain.toLongLong(&ok);
    if (!ok)
        throw EConvertError("'" + text().toStdString() + "' nie jest poprawną liczbą całkowitą");
    return v;
}

// Negating value + 1 and adding the 1 back as unsigned keeps the smallest qint64 from overflowing.
void TNumericEdit::setAsInteger(qint64 value)
{
    // Exact: the decimal point is put into the digits instead of dividing.
    const quint64 magnitude = value < 0 ? quint64(-(value + 1)) + 1 : quint64(value);
    QString digits = QString::number(magnitude);
    // The point needs a whole digit before it: 5 with 2 decimals is padded to 005 and becomes
    // 0.05.
    digits = digits.rightJustified(m_decimals + 1, QLatin1Char('0'));
    QString decimal = digits.left(digits.size() - m_decimals);
    if (m_decimals > 0)
        decimal += QLatin1Char('.') + digits.right(m_decimals);
    if (value < 0)
        decimal.prepend(QLatin1Char('-'));
    setText(*numtext::formatDecimal(decimal, m_formatMask));
}

// With limits set, an empty or unreadable text raises EConvertError instead of answering false.
bool TNumericEdit::IsValid() const
{
    if (m_minValue == m_maxValue)
        return true;
    const double v = Value();
    return m_minValue <= v && v <= m_maxValue;
}

QString TNumericEdit::rangeMessage() const
{
    return QStringLiteral("Podana wartość nie jest z zakresu od ")
        + numtext::formatDouble(m_minValue, m_formatMask) + QStringLiteral(" do ")
        + numtext::formatDouble(m_maxValue, m_formatMask)
        + QStringLiteral(". Wartość zostanie skorygowana.");
}

void TNumericEdit::correctToRange()
{
    double v = m_minValue;
    try {
        v = Value();
    } catch (const EConvertError &) {
    }
    // Relies on the value being outside already: one inside the range would be moved to the upper
    // limit.
    setValue(v < m_minValue ? m_minValue : m_maxValue);
}

void TNumericEdit::ShowWarning(const QString &editName)
{
    prompt().message(this, Prompt::Information, editName, rangeMessage(), Prompt::Ok);
    correctToRange();
}

void TNumericEdit::reformat()
{
    if (const auto t = numtext::formatDecimal(numtext::plainText(text()), m_formatMask))
        setText(*t);
}

NumericEditLogic TNumericEdit::state() const
{
    NumericEditLogic s;
    s.text = text();
    s.decimals = m_decimals;
    if (hasSelectedText()) {
        s.caret = selectionStart();
        s.selLength = int(selectedText().size());
    } else {
        s.caret = cursorPosition();
    }
    return s;
}

void TNumericEdit::apply(const NumericEditLogic &s)
{
    // setText() moves the cursor to the end and drops the selection, so caret and selection are
    // set after it.
    if (s.text != text())
        setText(s.text);
    if (s.selLength > 0)
        setSelection(s.caret, s.selLength);
    else
        setCursorPosition(s.caret);
}

namespace {
// Another window or a popup taking the focus for a while is no leaving of the
// field: the text stays as it is and no range check runs.
bool focusOnlyLent(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}
} // namespace

void TNumericEdit::focusInEvent(QFocusEvent *event)
{
    // A window coming back finds the edit mask still in place and keeps its text and caret. With
    // the display mask, as when a window first opens on this field, the full entry below runs.
    if (focusOnlyLent(event) && m_formatMask == numtext::editMask(m_decimals)) {
        QLineEdit::focusInEvent(event);
        return;
    }
    m_formatMask = numtext::editMask(m_decimals);
    reformat();
    // The base class may change the selection on focus, so this choice follows it. With the left
    // button down nothing is selected, leaving the click to place the caret.
    QLineEdit::focusInEvent(event);
    if (m_autoSelect && !(QApplication::mouseButtons() & Qt::LeftButton))
        selectAll();
    else
        deselect();
    emit entered();
}

void TNumericEdit::focusOutEvent(QFocusEvent *event)
{
    // The edit mask stays in place here, which is how focusInEvent() later knows the field was not
    // left.
    if (focusOnlyLent(event)) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    bool outside = false;
    if (m_minValue != m_maxValue) {
        try {
            const double v = Value();
            outside = v < m_minValue || v > m_maxValue;
        } catch (const EConvertError &) {
            outside = true;
        }
    }
    if (outside) {
        if (OnInvalidEntry) {
            OnInvalidEntry(this);
        } else {
            prompt().message(this, Prompt::Information, QStringLiteral("Wprowadzono złą wartość!"),
                             rangeMessage(), Prompt::Ok);
            correctToRange();
        }
    }
    // Grouping comes after any correction, so listeners of exited() see the final text.
    m_formatMask = numtext::displayMask(m_decimals);
    reformat();
    QLineEdit::focusOutEvent(event);
    emit exited();
}

void TNumericEdit::cutSelection()
{
    if (isReadOnly() || !hasSelectedText())
        return;
    QApplication::clipboard()->setText(selectedText());
    NumericEditLogic s = state();
    s.deleteSelection();
    apply(s);
}

// Types the clip character by character: with 2 decimals, 1 234,56 pasted over a fully selected
// field gives 1234,56, as the space is refused and the comma moves the caret to the decimals.
void TNumericEdit::pasteText(const QString &clip)
{
    if (isReadOnly())
        return;
    NumericEditLogic s = state();
    s.deleteSelection();
    s.typeText(clip);
    apply(s);
}

void TNumericEdit::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Tested before the Delete key, since Shift+Delete matches Cut on some platforms. Cut and
    // paste must not reach QLineEdit, which would change the text without the fixed-width rules.
    if (event->matches(QKeySequence::Cut)) {
        cutSelection();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QApplication::clipboard()->text());
        return;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        NumericEditLogic s = state();
        if (s.selLength == 0)
            s.deleteChar(false);
        else
            s.deleteSelection();
        apply(s);
        return;
    }
    QChar key;
    if (event->key() == Qt::Key_Backspace)
        key = NumericEditLogic::kBackspace;
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = NumericEditLogic::kEnter;
    else if (event->text().size() == 1 && event->text()[0].isPrint()
             && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        key = event->text()[0];
    if (key.isNull()) {
        // Navigation and the other keys that change no text.
        QLineEdit::keyPressEvent(event);
        return;
    }
    NumericEditLogic s = state();
    s.type(key);
    apply(s);
    if (key == NumericEditLogic::kEnter)
        event->ignore();  // Enter goes on to the form's default button
    else
        event->accept();
}

// Stands in for QLineEdit's own menu, whose cut and paste would bypass the editing rules.
void TNumericEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *cut = menu.addAction(QStringLiteral("Wytnij"), this, &TNumericEdit::cutSelection);
    QAction *copy = menu.addAction(QStringLiteral("Kopiuj"), this, &QLineEdit::copy);
    QAction *paste = menu.addAction(QStringLiteral("Wklej"), this,
                                    [this] { pasteText(QApplication::clipboard()->text()); });
    cut->setEnabled(hasSelectedText() && !isReadOnly());
    copy->setEnabled(hasSelectedText());
    paste->setEnabled(!isReadOnly() && !QApplication::clipboard()->text().isEmpty());
    menu.exec(event->globalPos());
}

} // namespace vask
