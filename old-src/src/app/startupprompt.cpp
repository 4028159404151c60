/*
 * Puts messages and yes/no questions through a pair of text streams, one line each.
 */
#include "app/startupprompt.h"

#include <QTextStream>

namespace vask::app {

void ConsolePrompt::line(const QString &caption, const QString &text)
{
    if (caption.isEmpty())
        m_out << text << Qt::endl;
    else
        m_out << caption << ": " << text << Qt::endl;
}

void ConsolePrompt::showError(const QString &caption, const QString &text) { line(caption, text); }
void ConsolePrompt::showWarning(const QString &caption, const QString &text) { line(caption, text); }
void ConsolePrompt::showInformation(const QString &caption, const QString &text) { line(caption, text); }

bool ConsolePrompt::askYesNo(const QString &caption, const QString &text)
{
    // The question has no line end, so the flush is what shows it before readLine blocks.
    m_out << caption << ": " << text << " [t/n] " << Qt::flush;
    const QString answer = m_in.readLine().trimmed().toLower();
    // The answer is trimmed and lowered first, so " TAK " counts as yes; a null line at the end of
    // the input matches nothing.
    return answer == QLatin1String("t") || answer == QLatin1String("tak") || answer == QLatin1String("y")
           || answer == QLatin1String("yes");
}

} // namespace vask::app
