/*
 * Checks the text when the focus leaves and lets the focus go or calls it back. focusOutEvent runs
 * CheckOnExit, which gets its verdict from m_rules and turns it into a question, a warning or
 * nothing. While that runs, m_checking blocks a second check caused by the prompt's own focus
 * changes.
 */
#include "core/ui/vxlcorrectedit.h"

#include "core/ui/prompt.h"

#include <QFocusEvent>
#include <QTimer>

namespace vask {

TVxlCorrectEdit::TVxlCorrectEdit(QWidget *parent) : QLineEdit(parent) {}

bool TVxlCorrectEdit::GetIsValid() const
{
    return IsCorrectTextValid(m_rules.EditType, text());
}

QString TVxlCorrectEdit::InvalidTextMessage(TEditType kind)
{
    switch (kind) {
    case etNIP:
        return QStringLiteral("Nieprawidłowy numer NIP.");
    case etKodPocztowy:
        return QStringLiteral("Nieprawidłowy kod pocztowy (wymagany format 99-999).");
    case etNrKonta:
        return QStringLiteral("Nieprawidłowy numer konta bankowego.");
    case etEAN:
        return QStringLiteral("Nieprawidłowy kod EAN.");
    case etBrak:
        break;
    }
    return QStringLiteral("Nieprawidłowa wartość.");
}

bool TVxlCorrectEdit::CheckOnExit()
{
    switch (m_rules.OnLeave(text())) {
    case TCorrectLeave::Accept:
        return true;
    case TCorrectLeave::Ask:
        return prompt().message(this, Prompt::Question, QStringLiteral("Uwaga"),
                                InvalidTextMessage(m_rules.EditType)
                                    + QStringLiteral("\nNieprawidłowa cyfra kontrolna. Czy zachować wprowadzoną wartość?"),
                                Prompt::Yes | Prompt::No)
               == Prompt::Yes;
    case TCorrectLeave::Refuse:
        // DontAsk silences the warning only; the text is refused all the same.
        if (!m_rules.DontAsk)
            prompt().message(this, Prompt::Warning, QStringLiteral("Błąd"), InvalidTextMessage(m_rules.EditType),
                             Prompt::Ok);
        return false;
    }
    return true;
}

void TVxlCorrectEdit::focusOutEvent(QFocusEvent *event)
{
    // The base class goes first, so the line edit completes its own focus handling whatever the
    // check decides.
    QLineEdit::focusOutEvent(event);
    // A message box takes the focus itself: no second check while it is shown.
    if (m_checking || event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    m_checking = true;
    const bool mayLeave = CheckOnExit();
    m_checking = false;
    // The focus change is still under way here, so setFocus waits for the event loop. With 'this'
    // as context the call is dropped if the box is deleted first.
    if (!mayLeave)
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

} // namespace vask
