/*
 * Runs the widget tests like the plain test main, with the application's label check and grid
 * behaviour added.
 */
#include "core/ui/columntitles.h"
#include "platform/localzone.h"
#include "support/labelcheck.h"
#include "support/tempenv.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    ::testing::InitGoogleTest(&argc, argv);
    vask::test::setUpTemporaryInstallation();
    // QApplication reads the variable when it is made; a platform the caller has set stays.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vask::test::CheckLabelsAsTheyShow(app);
    // Grids behave as in the program.
    vask::keepColumnTitlesWhole(app);
    return RUN_ALL_TESTS();
}
