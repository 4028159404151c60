#include "workstationsettings.h"

#include "core/profiles/secretcipher.h"
#include "devices/fiscal/deviceapisettings.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::devices;

namespace {

class DeviceApiSettingsTest : public test::WorkstationSettingsTest
{
protected:
    static QString serviceKey()
    {
        // 256 letters and digits, as the service's installer makes them.
        QString k;
        for (int i = 0; i < 256; ++i)
            k += QLatin1Char("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"[(i * 7 + 3) % 62]);
        return k;
    }
    // No 16 characters of the key in a row appear in the text.
    static bool holdsPartOf(const QString &text, const QString &key)
    {
        for (qsizetype at = 0; at + 16 <= key.size(); ++at)
            if (text.contains(key.mid(at, 16)))
                return true;
        return false;
    }
};

TEST_F(DeviceApiSettingsTest, ReadsTheStoredValuesOrTheReadersDefaults)
{
    EXPECT_TRUE(ReadDeviceApiUruchom(*local));
    EXPECT_EQ(ReadDeviceApiPath(*local), QStringLiteral(".\\DeviceApi\\"));
    EXPECT_EQ(ReadFiskUrl(*local), QString());
    EXPECT_EQ(ReadFiskWorkerId(*local), QString());
    EXPECT_EQ(ReadPaymentTerminalUrl(*local), QString());
    EXPECT_EQ(ReadDeviceApiKey(*local), QString());

    ASSERT_TRUE(local->WriteBool(QStringLiteral("RESTService\\DeviceAPI"), QStringLiteral("DeviceApiUruchom"), false));
    ASSERT_TRUE(local->WriteString(QStringLiteral("RESTService\\DeviceAPI"), QStringLiteral("DeviceApiPath"),
                                   QStringLiteral("c:\\vask\\Serwis")));
    ASSERT_TRUE(local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskUrl"),
                                   QStringLiteral("http://127.0.0.1:5000/device-api")));
    ASSERT_TRUE(local->WriteString(QStringLiteral("RESTService\\Fisk"), QStringLiteral("FiskWorkerId"), QStringLiteral("1")));
    ASSERT_TRUE(local->WriteString(QStringLiteral("RESTService\\PaymentTerminal"), QStringLiteral("PaymentTerminalUrl"),
                                   QStringLiteral("http://127.0.0.1:5001/device-api")));
    EXPECT_FALSE(ReadDeviceApiUruchom(*local));
    EXPECT_EQ(ReadDeviceApiPath(*local), QStringLiteral("c:\\vask\\Serwis"));
    EXPECT_EQ(ReadFiskUrl(*local), QStringLiteral("http://127.0.0.1:5000/device-api"));
    EXPECT_EQ(ReadFiskWorkerId(*local), QStringLiteral("1"));
    EXPECT_EQ(ReadPaymentTerminalUrl(*local), QStringLiteral("http://127.0.0.1:5001/device-api"));
}

TEST_F(DeviceApiSettingsTest, TheKeyIsStoredEncipheredAndReadBackWhole)
{
    const QString key = serviceKey();
    ASSERT_TRUE(SaveDeviceApiKey(*local, key));
    const QString inStore = stored("RESTService\\DeviceAPI", "DeviceApiKey");
    EXPECT_FALSE(holdsPartOf(inStore, key)) << inStore.toStdString();
    for (const QString &piece : inStore.split(QLatin1Char(' ')))
        EXPECT_TRUE(looksEnciphered(piece)) << piece.toStdString();
    EXPECT_EQ(ReadDeviceApiKey(*local), key);
    // Reading changes nothing in the store.
    EXPECT_EQ(stored("RESTService\\DeviceAPI", "DeviceApiKey"), inStore);

    ASSERT_TRUE(SaveDeviceApiKey(*local, QString()));
    EXPECT_EQ(ReadDeviceApiKey(*local), QString());
}

TEST_F(DeviceApiSettingsTest, APlainKeyLeftByTheInstallerIsEncipheredAtItsFirstReading)
{
    const QString key = serviceKey();
    ASSERT_TRUE(local->WriteString(QStringLiteral("RESTService\\DeviceAPI"), QStringLiteral("DeviceApiKey"), key));
    EXPECT_EQ(ReadDeviceApiKey(*local), key);
    const QString inStore = stored("RESTService\\DeviceAPI", "DeviceApiKey");
    EXPECT_FALSE(holdsPartOf(inStore, key)) << inStore.toStdString();
    EXPECT_EQ(ReadDeviceApiKey(*local), key);
}

TEST_F(DeviceApiSettingsTest, AKeyThatDoesNotDecipherIsNoKey)
{
    const QString good = Szyfr(QStringLiteral("abc"));
    ASSERT_FALSE(good.isEmpty());
    const QString cases[] = {
        good + QStringLiteral(" #AAAAsealbroken"),       // one piece damaged
        good.left(good.size() - 4) + QStringLiteral("AAAA"), // the seal does not open
    };
    for (const QString &value : cases) {
        SCOPED_TRACE(value.toStdString());
        ASSERT_TRUE(local->WriteString(QStringLiteral("RESTService\\DeviceAPI"), QStringLiteral("DeviceApiKey"), value));
        EXPECT_EQ(ReadDeviceApiKey(*local), QString());
        // Left for the administrator to mend; not taken for a plain key.
        EXPECT_EQ(stored("RESTService\\DeviceAPI", "DeviceApiKey"), value);
    }
}

} // namespace
