// The barcode emulator and the readers' steps of the start.

#include "core/ui/shellhooks.h"
#include "core/ui/startuphooks.h"
#include "devices/cards/barcodereader.h"
#include "devices/cards/bcodereasubject.h"
#include "devices/cards/cardsfixture.h"
#include "devices/cards/trd55.h"
#include "devices/cards/ui/cardsmodule.h"
#include "devices/cards/ui/fbarcodeemu.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vask;
using namespace vask::devices;
using vask::test::CardsTest;

namespace {

TEST(BarCodeEmulator, AConfirmedCodeMovesToTheTopAndThe31stPushesTheOldestOut)
{
    QStringList h;
    for (int i = 1; i <= 30; ++i)
        DodajDoHistorii(h, QString::number(i));
    EXPECT_EQ(h.size(), 30);
    EXPECT_EQ(h.first(), QStringLiteral("30"));
    DodajDoHistorii(h, QStringLiteral("5"));
    EXPECT_EQ(h.size(), 30);
    EXPECT_EQ(h.first(), QStringLiteral("5"));
    EXPECT_EQ(h.count(QStringLiteral("5")), 1);
    EXPECT_EQ(h.last(), QStringLiteral("1"));
    DodajDoHistorii(h, QStringLiteral("31"));
    EXPECT_EQ(h.size(), 30);
    EXPECT_FALSE(h.contains(QStringLiteral("1")));
    EXPECT_EQ(h.at(1), QStringLiteral("5"));
}

TEST(BarCodeEmulator, TheWindowShowsItsReaderAndConfirmsOnlyAText)
{
    TfBarCodeEmu emu(3);
    EXPECT_EQ(emu.windowTitle(), QStringLiteral("Nr: 3 Emulator czytnika kodów kreskowych"));
    TfBarCodeEmu zero(0);
    EXPECT_EQ(zero.windowTitle(), QStringLiteral("Emulator czytnika kodów kreskowych"));
    emu.show();
    emu.btnZatwierdz->click();
    EXPECT_TRUE(emu.isVisible());
    emu.edKodKresk->setText(QStringLiteral("abc"));
    emu.btnZatwierdz->click();
    EXPECT_EQ(emu.result(), QDialog::Accepted);
    EXPECT_EQ(emu.slEAN(), QStringList{QStringLiteral("abc")});

    // The picture of the window, for a look.
    TfBarCodeEmu shot(2);
    shot.cbHistoria->addItems({QStringLiteral("5901234123457"), QStringLiteral("ABC123")});
    shot.edKodKresk->setText(QStringLiteral("5900000000001"));
    shot.show();
    shot.adjustSize();
    EXPECT_TRUE(shot.grab().save(QStringLiteral("/tmp/w102_barcodeemu.png")));
    for (const QLabel *l : shot.findChildren<QLabel *>())
        EXPECT_FALSE(l->text().remove(QStringLiteral("&")).isEmpty());
}

class CardsHooksTest : public CardsTest
{
protected:
    void TearDown() override
    {
        delete TBarCodeReader::GlobalBarCodeReader();
        TBCodeReaSubject::Destroy();
        DoneUniqueReader();
        CardsTest::TearDown();
    }
    StartupHooks hooks;
};

TEST_F(CardsHooksTest, ThePluggedScannerOpensOnceCOMActiveIsWrittenAndAFailureGivesItsReason)
{
    CardsModule().startup(hooks);
    ASSERT_TRUE(hooks.InitBarCodeReader);
    auto pty = line(3);
    TBarCodeReaderConfig c;
    c.KbdSuffix = QStringLiteral("\r");
    c.KbdPlugged = true;
    c.ComPortNo = 3;
    c.ComBaudRate = 4800;
    c.ComSuffix = QStringLiteral("\r");
    c.ComPlugged = true;
    QString why;
    ASSERT_TRUE(hooks.InitBarCodeReader(c, &why)) << why.toStdString();
    TBarCodeReader *r = TBarCodeReader::GlobalBarCodeReader();
    ASSERT_NE(r, nullptr);
    // Every line setting closes the port: it is open, so COMActive came last.
    EXPECT_TRUE(r->COMPortOpen());
    EXPECT_TRUE(pty->stty().contains(QStringLiteral("speed 4800 baud")));
    EXPECT_TRUE(r->KBDActive());
    EXPECT_NE(TBCodeReaSubject::Instance(), nullptr);

    c.ComPortNo = 8;
    mapPort(8, QStringLiteral("/nonexistent/ttyVASK8"));
    EXPECT_FALSE(hooks.InitBarCodeReader(c, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("Nie można otworzyć portu COM8"))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("/nonexistent/ttyVASK8")));
}

TEST_F(CardsHooksTest, TheUniqueReaderIsMadeClosedAndFreedAtTheEnd)
{
    CardsModule().startup(hooks);
    auto pty = line(4);
    ASSERT_TRUE(hooks.InitUniqueReader(4, true));
    TTRD55Classic *t = TTRD55Classic::UniqueReader();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->IsConnected());
    EXPECT_FALSE(t->IsError());
    EXPECT_TRUE(t->KonwertujDane());
    hooks.DoneUniqueReader();
    EXPECT_EQ(TTRD55Classic::UniqueReader(), nullptr);
}

TEST_F(CardsHooksTest, ShiftF1sEmulatorDispatchesTheTypedCodeUpperCasedForReaderZero)
{
    CardsModule().startup(hooks);
    ASSERT_TRUE(MainShellHooks().OpenBarcodeEmulator);
    QStringList codes;
    TBarCodeNotifier n(nullptr, 7);
    n.OnReadBarCode = [&](QObject *, const QString &kod, bool &) { codes << kod; };
    int reader = -1;
    QTimer::singleShot(0, [&] {
        auto *emu = qobject_cast<TfBarCodeEmu *>(QApplication::activeModalWidget());
        if (!emu) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *e = qobject_cast<TfBarCodeEmu *>(w); e && e->isVisible())
                    emu = e;
        }
        ASSERT_NE(emu, nullptr);
        reader = emu->BarCodeReaderNumber();
        QTest::keyClicks(emu->edKodKresk, QStringLiteral("ab12c"));
        emu->btnZatwierdz->click();
    });
    MainShellHooks().OpenBarcodeEmulator(0);
    EXPECT_EQ(reader, 0);
    EXPECT_EQ(codes, QStringList{QStringLiteral("AB12C")});
}

} // namespace
