#pragma once

// The award windows on a station database: a prompt that answers from the
// test's queue and pictures of the windows for a look by eye.

#include "core/ui/prompt.h"
#include "loyalty/pointsfixture.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <deque>

namespace vask::test {

class QueuedPrompt : public Prompt
{
public:
    QueuedPrompt() { m_old = setPrompt(this); }
    ~QueuedPrompt() override { setPrompt(m_old); }
    StandardButton message(PromptParent, Icon, const QString &caption, const QString &text, StandardButtons) override
    {
        captions << caption;
        texts << text;
        if (answers.empty())
            return Ok;
        const StandardButton a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList captions, texts;
    std::deque<StandardButton> answers;

private:
    Prompt *m_old = nullptr;
};

// Shows the window offscreen and keeps its picture (in VASK_SHOTS, else the
// temporary folder).
inline bool zdjecie(QWidget &w, const char *name)
{
    w.show();
    QApplication::processEvents();
    const QString dir = qEnvironmentVariable("VASK_SHOTS", QDir::tempPath());
    QDir().mkpath(dir);
    return w.grab().save(dir + QLatin1Char('/') + QLatin1String(name));
}

} // namespace vask::test
