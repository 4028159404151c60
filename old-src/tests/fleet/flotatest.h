#pragma once

#include "core/ui/prompt.h"
#include "support/builders.h"
#include "support/testdatabase.h"

#include <QList>
#include <QStringList>

namespace vask::fleet::test {

// Answers the boxes in turn from 'answers' (then Yes, or Ok where only Ok is
// offered) and remembers what was asked.
class QueuedPrompt : public Prompt
{
public:
    QueuedPrompt() { m_old = setPrompt(this); }
    ~QueuedPrompt() override { setPrompt(m_old); }
    StandardButton message(PromptParent, Icon, const QString &caption, const QString &text, StandardButtons buttons) override
    {
        captions << caption;
        texts << text;
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons.testFlag(Yes) ? Yes : Ok;
    }
    QList<StandardButton> answers;
    QStringList captions, texts;

private:
    Prompt *m_old = nullptr;
};

class FleetTest : public vask::test::StationDatabaseTest
{
protected:
    qint32 customer(const QString &nazwa = QStringLiteral("Firma"), bool aktywny = true)
    {
        vask::test::Contractor c;
        c.Nazwa = nazwa;
        c.NazwaSkr = nazwa;
        c.Aktywny = aktywny;
        return vask::test::addContractor(db(), c).ID;
    }
    QueuedPrompt prompt;
};

} // namespace vask::fleet::test
