#pragma once

// A station database with the global settings on it, a folder of the test's
// for the files, and every box noted and answered (from a queue, else Ok).

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "support/testdatabase.h"

#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace vask::test {

class ZapisPromptKsiegowy : public Prompt
{
public:
    StandardButton message(PromptParent, Icon, const QString &caption, const QString &text, StandardButtons) override
    {
        teksty << caption + QStringLiteral(": ") + text;
        return odpowiedzi.isEmpty() ? Ok : odpowiedzi.takeFirst();
    }
    QStringList teksty;
    QList<StandardButton> odpowiedzi;
};

class KsiegowaStacjaTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        stary = setPrompt(&boxy);
    }
    void TearDown() override
    {
        setPrompt(stary);
        reg.reset();
        StationDatabaseTest::TearDown();
    }

    QTemporaryDir katalog;
    std::unique_ptr<TRegAccess> reg;
    ZapisPromptKsiegowy boxy;
    Prompt *stary = nullptr;
};

} // namespace vask::test
