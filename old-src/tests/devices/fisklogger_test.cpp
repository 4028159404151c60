/*
 * Checks the two device logs through the files they leave on disk, and the masking of single lines
 * on its own. The fixture sets the application kind to 2 and uses the log folder and clock of the
 * base class; lines go in through FiskRestLog and PayTermRestLog and are read back from files
 * named by prefix and day. The mask tests need no folder or clock: they hand a line to
 * MaskDeviceLogSecrets and compare the whole result, at the end with what the JSON writer masks by
 * itself.
 */
#include "../core/log/logtestsupport.h"

#include "core/settings/sharedvalues.h"
#include "core/util/appglobals.h"
#include "devices/fiscal/fisklogger.h"
#include "devices/fiscal/payterm/paymentconfirmation.h"

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::devices;

namespace {

class DeviceLogTest : public test::LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        // RodzajAplikacji is global, so its old value is kept here and TearDown puts it back for
        // the tests that follow.
        m_kind = RodzajAplikacji;
        RodzajAplikacji = 2;
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the logs go first, while the base fixture they were opened
        // under is still standing.
        FreeDeviceApiLogs();
        RodzajAplikacji = m_kind;
        LogTest::TearDown();
    }
    QString body(const QString &file) const { return QString::fromUtf8(read(folder() + file)); }

private:
    quint8 m_kind = 0;
};

TEST_F(DeviceLogTest, EachLogBeginsWithTheStartedLineAndWritesEveryLineAtOnce)
{
    FiskRestLog(QStringLiteral("CALL OpenDrawer Body: {\"command\":12,\"data\":{},\"url\":\"\"}"));
    PayTermRestLog(QStringLiteral("CALL CheckStatus GUID: g-1"));
    // Five milliseconds turn 14:07:09:042 into 14:07:09:047, so the stamp shows that each line
    // takes the time of its own call.
    clock.advanceMs(5);
    FiskRestLog(QStringLiteral("STATUS 200 OpenDrawer GUID: g-2"));

    // Read before the logs are freed: nothing may wait in a buffer.
    const QString fisk = body(QStringLiteral("FiskRest_2024-03-05.log"));
    const QString payTerm = body(QStringLiteral("PayTermRest_2024-03-05.log"));
    const QString started = QStringLiteral("14:07:09:042 Started @ Vask Office ") + ExeVersionText();
    for (const QString &text : {fisk, payTerm}) {
        SCOPED_TRACE(text.toStdString());
        // The fiscal log received two lines by now, so a count of 1 shows that the start line is
        // not repeated for the second.
        EXPECT_EQ(text.count(QStringLiteral("Started @ ")), 1);
        EXPECT_GE(text.indexOf(started), 0);
    }
    const qsizetype call = fisk.indexOf(QStringLiteral("14:07:09:042 CALL OpenDrawer Body: "));
    // A missing text gives -1, so being greater than the position of the start line proves both
    // that the call is there and that it comes later.
    EXPECT_GT(call, fisk.indexOf(started));
    EXPECT_GT(fisk.indexOf(QStringLiteral("14:07:09:047 STATUS 200 OpenDrawer GUID: g-2")), call);
    EXPECT_FALSE(fisk.contains(QStringLiteral("CheckStatus")));
    EXPECT_GT(payTerm.indexOf(QStringLiteral("CALL CheckStatus GUID: g-1")), payTerm.indexOf(started));
}

TEST_F(DeviceLogTest, KeepsTheLastTwelveDaysOfFiles)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    // Counting 2024-03-05 as the first day, 2024-02-23 is the twelfth (2024 has a 29 February) and
    // stays, while 2024-02-22 is the thirteenth and goes.
    for (const char *day : {"2024-02-22", "2024-02-23"}) {
        touch(folder() + QStringLiteral("FiskRest_%1.log").arg(QLatin1String(day)));
        touch(folder() + QStringLiteral("PayTermRest_%1.log").arg(QLatin1String(day)));
    }
    // One line to each log is enough to remove the old files of its prefix.
    FiskRestLog(QStringLiteral("a"));
    PayTermRestLog(QStringLiteral("b"));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("FiskRest_2024-02-23.log"), QStringLiteral("FiskRest_2024-03-05.log"),
                                    QStringLiteral("PayTermRest_2024-02-23.log"),
                                    QStringLiteral("PayTermRest_2024-03-05.log")}));
}

TEST_F(DeviceLogTest, SecretsNeverReachTheFiles)
{
    // The key is 240 characters of a repeated triple. A leftover of eight characters or more
    // contains K3yK3y wherever it was cut, so the check below also finds a partly masked key.
    const QString key = QStringLiteral("K3y").repeated(80);
    FiskRestLog(QStringLiteral("CALL PrintPaymentConfirmation Body: {\"data\":{\"blikCode\":\"777123\","
                               "\"applicationCryptogram\":\"9F26A1B2\"}} x-api-key: ") + key);
    PayTermRestLog(QStringLiteral("INFO TPaymentConfirmationPrintout, BlikCode: 777123, ApplicationCryptogram: 9F26A1B2"));
    for (const QString &file : {QStringLiteral("FiskRest_2024-03-05.log"), QStringLiteral("PayTermRest_2024-03-05.log")}) {
        const QString text = body(file);
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.contains(QStringLiteral("777123")));
        EXPECT_FALSE(text.contains(QStringLiteral("9F26A1B2")));
        EXPECT_FALSE(text.contains(QStringLiteral("K3yK3y")));
        // The stars must be present, otherwise an empty file would pass the three checks above.
        EXPECT_TRUE(text.contains(QStringLiteral("***")));
    }
}

struct MaskCase
{
    const char *name;
    const char *line;
    const char *expected;
};

TEST(DeviceLogMask, ShowsBlikCodesCryptogramsAndTheKeyAsStars)
{
    // Whole lines are compared, so neighbours such as blikReference and cryptogramType must come
    // through unchanged. Unquoted 123456 and null become a quoted "***", which keeps the JSON well
    // formed, and the escaped quote in 12\"34 does not end the value. In record text a value runs
    // up to the next field, not to the next comma: "AB, CD" disappears whole.
    const MaskCase cases[] = {
        {"json members", R"(Body: {"blikCode":"123456","blikReference":"R1","applicationCryptogram":"ABCD","tid":"T1"})",
         R"(Body: {"blikCode":"***","blikReference":"R1","applicationCryptogram":"***","tid":"T1"})"},
        {"blanks, escapes and other case", R"(Body: {"BlikCode" : "12\"34", "APPLICATIONCRYPTOGRAM":"x\\"})",
         R"(Body: {"BlikCode" : "***", "APPLICATIONCRYPTOGRAM":"***"})"},
        {"number, null and empty values", R"({"blikCode":123456,"applicationCryptogram":null,"x":{"blikCode":""}})",
         R"({"blikCode":"***","applicationCryptogram":"***","x":{"blikCode":"***"}})"},
        {"record as text", "TPaymentConfirmationPrintout, ID: 0, BlikCode: 12 34, BlikReference: R1, "
                           "ApplicationCryptogram: AB, CD, CryptogramType: ARQC",
         "TPaymentConfirmationPrintout, ID: 0, BlikCode: ***, BlikReference: R1, "
         "ApplicationCryptogram: ***, CryptogramType: ARQC"},
        {"record ending with the code", "X, BlikCode: 999", "X, BlikCode: ***"},
        {"api key header", "Headers: x-api-key: abc123, Accept: application/json",
         "Headers: x-api-key: ***, Accept: application/json"},
        {"api key as a member", R"({"x-api-key":"abc123"})", R"({"x-api-key":"***"})"},
        {"nothing to hide", R"(STATUS 200 OpenDrawer GUID: 5a1e {"blikReference":"R1","cryptogramType":"ARQC"})",
         R"(STATUS 200 OpenDrawer GUID: 5a1e {"blikReference":"R1","cryptogramType":"ARQC"})"},
    };
    for (const MaskCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MaskDeviceLogSecrets(QString::fromUtf8(c.line)).toStdString(), c.expected);
    }
}

// The guard of lines we do not write masks exactly the fields the confirmation
// marks secret, and leaves a line the record masked itself as it was.
TEST(DeviceLogMask, FollowsTheConfirmationsSecretFields)
{
    TPaymentConfirmationPrintout p;
    p.BlikCode = QStringLiteral("777123");
    p.BlikReference = QStringLiteral("BR1");
    // The comma lies inside the value; a mask that stopped there would leave A1B2 readable.
    p.ApplicationCryptogram = QStringLiteral("9F26, A1B2");
    p.CryptogramType = QStringLiteral("ARQC");
    p.DccInfo->Text1 = QStringLiteral("kurs");
    const QString shown = QString::fromUtf8(json::toJson(p));
    const QString masked = QString::fromUtf8(json::toJson(p, json::Secrets::Masked));
    // If both texts were equal, the comparison below would also pass with a mask that does
    // nothing.
    ASSERT_NE(shown, masked);
    EXPECT_EQ(MaskDeviceLogSecrets(QStringLiteral("Body: ") + shown), QStringLiteral("Body: ") + masked);
    // Stars are replaced by the same stars, so a line may go through the mask twice.
    EXPECT_EQ(MaskDeviceLogSecrets(masked), masked);
    const QString line = json::objectText(p);
    EXPECT_EQ(MaskDeviceLogSecrets(line), line);
}

} // namespace
