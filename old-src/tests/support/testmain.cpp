/*
 * Prepares the time zone and the temporary installation before the application object exists, then
 * runs the tests.
 */
#include "platform/localzone.h"
#include "support/tempenv.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    vask::platform::keepLocalTimeZoneLoaded();
    ::testing::InitGoogleTest(&argc, argv);
    vask::test::setUpTemporaryInstallation();
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
