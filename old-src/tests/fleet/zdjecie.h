#pragma once

// A window shown offscreen and its picture kept for a look by eye, in
// /work/shots/i106 when that folder can be made, else the temporary folder.

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace vask::fleet::test {

inline void zdjecie(QWidget &w, const char *name)
{
    w.show();
    QApplication::processEvents();
    const QString shots = QStringLiteral("/work/shots/i106");
    const QString dir = QDir().mkpath(shots) ? shots : QDir::tempPath();
    EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + QLatin1String(name)));
}

} // namespace vask::fleet::test
