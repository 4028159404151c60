#pragma once

// A window shown offscreen and its picture kept for a look by eye, in
// the shot folder i106 (support/shots.h).

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/shots.h"

namespace vask::fleet::test {

inline void zdjecie(QWidget &w, const char *name)
{
    w.show();
    QApplication::processEvents();
    const QString dir = ::vask::test::shotFolder(QStringLiteral("i106"));
    EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + QLatin1String(name)));
}

} // namespace vask::fleet::test
