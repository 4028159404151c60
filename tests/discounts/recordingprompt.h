#pragma once

#include "core/ui/prompt.h"

#include <QStringList>

namespace vask::discounts::limits {

// Keeps each message as "caption: text" and gives one answer to every question.
class RecordingPrompt : public Prompt
{
public:
    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon, const QString &caption, const QString &text,
                                        QMessageBox::StandardButtons) override
    {
        shown << caption + QStringLiteral(": ") + text;
        return answer;
    }
    QStringList shown;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
};

} // namespace vask::discounts::limits
