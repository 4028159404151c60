// The payment-terminal window offscreen: one at a time, its text, and the
// break button only when asked for, setting the caller's flag.

#include "fleet/ui/feftposinfo.h"

#include "fleet/importpsk.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>
#include "support/shots.h"

namespace vask::fleet {
namespace {

// The same global window is driven twice. The first time the test shows it directly, with a break
// button and a flag. The second time it goes through the callbacks of an import context.
TEST(EFTPOSInfo, OneWindowAtATimeWithItsTextAndBreakButton)
{
    TEFTPOSInfoButton flaga = eibNone;
    PokazInfoEFTPOS({eibBreak}, &flaga);
    // A QPointer becomes null when its window is deleted, so the check after the second show stays
    // valid where a raw pointer would dangle.
    QPointer<TfEFTPOSInfo> pierwsze = InfoEFTPOS();
    ASSERT_TRUE(pierwsze);
    EXPECT_EQ(pierwsze->windowTitle(), QStringLiteral("Trwa komunikacja z terminalem EFTPOS"));
    EXPECT_TRUE(pierwsze->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    UstawInfoEFTPOS(QStringLiteral("Aktualizacja tablic PSK w terminalu..."));
    EXPECT_TRUE(pierwsze->bPrzerwij->isVisible());
    const QString zdjecie = ::vask::test::shotFolder(QStringLiteral("i106")) + QStringLiteral("/eftpos_info.png");
    EXPECT_TRUE(pierwsze->grab().save(zdjecie));
    pierwsze->bPrzerwij->click();
    // The click writes through the pointer given to PokazInfoEFTPOS, so the flag has to live at
    // least as long as the button can be pressed.
    EXPECT_EQ(flaga, eibBreak);

    TKontekstImportuPSK k;
    PodlaczInfoEFTPOS(k);
    k.pokazInfo(QStringLiteral("Druga"));
    EXPECT_FALSE(pierwsze);
    ASSERT_NE(InfoEFTPOS(), nullptr);
    EXPECT_EQ(InfoEFTPOS()->lInfo->text(), QStringLiteral("Druga"));
    EXPECT_FALSE(InfoEFTPOS()->bPrzerwij->isVisible());
    k.zamknijInfo();
    EXPECT_EQ(InfoEFTPOS(), nullptr);
}

} // namespace
} // namespace vask::fleet
