#pragma once

// The program's global settings on the test station for one test (the
// order export keeps its layout there).

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"

#include <QSqlDatabase>

#include <gtest/gtest.h>

namespace vask::warehouse::test {

struct GlobalneUstawienia
{
    explicit GlobalneUstawienia(const QSqlDatabase &db)
    {
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db));
        EXPECT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        SetGlobalRegAccess(std::move(reg));
    }
    ~GlobalneUstawienia() { SetGlobalRegAccess(nullptr); }
};

} // namespace vask::warehouse::test
