#pragma once

// A layout of a report test's own, laid in the template folder.

#include "core/util/codepages.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <utility>

namespace vask::test {

// A layout of a test's own in the template folder 'folder', where it wins
// over the built-in one (UTF-8 here, code page 1250 there).
inline void PolozUklad(const QString &folder, const QString &nazwa, const QString &ima, const QString &tok)
{
    for (const auto &[ext, text] : {std::pair{QStringLiteral(".IMA"), ima}, std::pair{QStringLiteral(".TOK"), tok}}) {
        QFile f(folder + QLatin1Char('/') + nazwa + ext);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(encodeCodePage(text, CodePage::Windows1250));
    }
}

} // namespace vask::test
