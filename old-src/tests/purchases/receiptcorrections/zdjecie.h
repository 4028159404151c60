#pragma once

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace vask::purchases::test {

// A window as it shows, for a look at it: into VASK_SCREENSHOT_DIR, else
// the temporary folder.
inline void zdjecie(QWidget &w, const char *name)
{
    w.show();
    QApplication::processEvents();
    QString folder = qEnvironmentVariable("VASK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vask-screens");
    QDir().mkpath(folder);
    EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
}

} // namespace vask::purchases::test
