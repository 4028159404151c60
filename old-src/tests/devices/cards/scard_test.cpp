// The smart-card readers on a scripted provider: the combined contact and
// contactless reader, the reader of marked cards, and the binding without
// the maker's library.

#include "devices/cards/cardcode.h"
#include "devices/cards/cardsfixture.h"
#include "devices/cards/fakescard.h"
#include "devices/cards/omnikey.h"
#include "devices/cards/omnikeyrfid.h"
#include "devices/cards/scard.h"

#include <QFile>

#include <dlfcn.h>
#include <sys/stat.h>

using namespace vask;
using namespace vask::devices;
using vask::test::CardsTest;
using vask::test::FakeSCard;

namespace {

class SCardTest : public CardsTest
{
protected:
    FakeSCard pc;
};

// Sixteen data bytes and the two status bytes.
QByteArray storageAnswer()
{
    return QByteArray::fromHex("00112233445566778899AABBCCDDEEFF9000");
}

TEST(SCardAnswer, TheLast16OfTheHexDigitsBeforeTheStatusBytesAreTheNumber)
{
    EXPECT_EQ(SCardAnswerHex(storageAnswer()), QStringLiteral("00112233445566778899AABBCCDDEEFF"));
    EXPECT_EQ(SCardNumberFromAnswer(storageAnswer()), QStringLiteral("8899AABBCCDDEEFF"));
    EXPECT_EQ(SCardNumberFromAnswer(QByteArray::fromHex("0A0B9000")), QStringLiteral("0A0B"));
    EXPECT_EQ(SCardNumberFromAnswer(QByteArray::fromHex("9000")), QString());
    EXPECT_TRUE(SCardNoCard(SCARD_E_NO_SMARTCARD));
    EXPECT_TRUE(SCardNoCard(SCARD_W_REMOVED_CARD));
    EXPECT_FALSE(SCardNoCard(SCARD_W_UNRESPONSIVE_CARD));
}

TEST_F(SCardTest, AContactCardIsReadOnceAndThePinTypedAfterItIsTakenOut)
{
    pc.setReaders({QStringLiteral("OMNIKEY 3821 00 00")});
    pc.setAnswer(storageAnswer());
    TOmniKeyRFIDVelox r;
    EXPECT_EQ(r.OmniKeyReadersList(), QStringList{QStringLiteral("OMNIKEY 3821 00 00")});
    r.SetIsPinInsert(true);
    EXPECT_EQ(r.Connect(0, 0), 1); // no contactless reader
    r.requestInterruption(); // the test drives the cycles
    r.wait();
    pc.script({0, 0, SCARD_W_REMOVED_CARD});
    pc.keys({{0, '1'}, {0, 'x'}, {0, '2'}, {0, KEY_ESC}});
    r.Cycle(); // the card: read, the PIN due
    EXPECT_TRUE(r.IsCardReaded());
    EXPECT_TRUE(r.OnlyPin());
    EXPECT_EQ(pc.transmits(), 1);
    EXPECT_EQ(pc.lastCommand, QByteArray::fromHex("FFB0000510"));
    r.Cycle(); // still in: not read again
    EXPECT_EQ(pc.transmits(), 1);
    EXPECT_FALSE(r.IsPinReaded());
    r.Cycle(); // taken out: the PIN, ESC ends it with the digits typed
    EXPECT_TRUE(r.IsPinReaded());
    EXPECT_EQ(pc.keyPositions(), (QList<quint32>{0, 1, 1, 2}));
    EXPECT_EQ(r.Pin(), QStringLiteral("12"));
    EXPECT_FALSE(r.IsPinReaded());
    EXPECT_FALSE(r.IsPinInsert());
    EXPECT_EQ(r.ReadCard(), QStringLiteral("8899AABBCCDDEEFF"));
    EXPECT_FALSE(r.IsCardReaded());
    const QStringList shown = pc.shownTexts();
    EXPECT_TRUE(shown.contains(QStringLiteral("ODCZYT KARTY....")));
    EXPECT_TRUE(shown.contains(QStringLiteral("  WYJMIJ KARTE  ")));
    EXPECT_TRUE(shown.contains(QStringLiteral("PODAJ PIN:      ")));
    EXPECT_EQ(pc.lastReader, QStringLiteral("OMNIKEY 3821 00 00"));
}

TEST_F(SCardTest, ThePinEntryEndsAtItsLengthOrAtAFailedKeyRead)
{
    struct Row
    {
        const char *what;
        QList<FakeSCard::Key> keys;
        QString pin;
    };
    const Row rows[] = {
        {"four digits", {{0, '1'}, {0, '2'}, {0, '3'}, {0, '4'}, {0, '5'}}, QStringLiteral("1234")},
        {"a failed read", {{0, '7'}, {SCARD_F_INTERNAL_ERROR, '8'}}, QStringLiteral("7")},
        {"ESC at once", {{0, KEY_ESC}}, QString()},
    };
    pc.setReaders({QStringLiteral("R")});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        FakeSCard fresh;
        for (const FakeSCard::Key &k : row.keys)
            fresh.keys({k});
        TOmniKeyRFIDVelox r;
        r.ProcWaiting = [](quint32) {};
        r.ReadPin();
        EXPECT_TRUE(r.IsPinReaded());
        EXPECT_EQ(r.Pin(), row.pin);
    }
}

TEST_F(SCardTest, BothNoCardCodesLetTheDueEntryRun)
{
    for (SCardResult none : {SCARD_W_REMOVED_CARD, SCARD_E_NO_SMARTCARD}) {
        SCOPED_TRACE(none);
        FakeSCard fresh;
        fresh.setSlot(none);
        fresh.keys({{0, '4'}, {0, '2'}, {0, KEY_ESC}});
        TOmniKeyRFIDVelox r;
        r.ProcWaiting = [](quint32) {};
        r.SetOnlyPin(true);
        r.Cycle();
        EXPECT_EQ(r.Pin(), QStringLiteral("42"));
        EXPECT_FALSE(r.OnlyPin());
        EXPECT_EQ(fresh.shownTexts().first(), QStringLiteral("VELOX ver.: 0.01"));
    }
    // An unresponsive card is shown as damaged and no PIN is asked.
    pc.setSlot(SCARD_W_UNRESPONSIVE_CARD);
    TOmniKeyRFIDVelox r;
    r.ProcWaiting = [](quint32) {};
    r.SetOnlyPin(true);
    r.Cycle();
    EXPECT_EQ(pc.shownTexts(), QStringList{QStringLiteral("KARTA USZKODZONA")});
    EXPECT_FALSE(r.IsPinReaded());
}

TEST_F(SCardTest, AContactlessCardIsConvertedAndASecondOneIgnored)
{
    TOmniKeyRFIDVelox r;
    r.ProcWaiting = [](quint32) {};
    r.SetIsPinInsert(true);
    r.OnUniqueReaded(nullptr, QStringLiteral("04A1B2C3"));
    EXPECT_TRUE(r.IsCardReaded());
    EXPECT_TRUE(r.OnlyPin());
    r.OnUniqueReaded(nullptr, QStringLiteral("11111111"));
    EXPECT_EQ(r.ReadCard(), VeloxUniqueEncoded(QStringLiteral("04A1B2C3")));
    EXPECT_EQ(pc.shownTexts(), QStringList{QStringLiteral("ODCZYTANO KARTE ")});
}

TEST_F(SCardTest, ConnectTellsWhichReadersAnswered)
{
    auto pty = line(2);
    mapPort(4, QStringLiteral("/nonexistent/ttyVASK4"));
    struct Row
    {
        bool pcsc;
        int port;
        int expected;
    };
    const Row rows[] = {{true, 2, 0}, {true, 4, 1}, {false, 2, 2}, {false, 4, -1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.expected);
        pc.setReaders(row.pcsc ? QStringList{QStringLiteral("R")} : QStringList{});
        TOmniKeyRFIDVelox r;
        r.ProcWaiting = vask::test::brief;
        r.OmniKeyReadersList();
        EXPECT_EQ(r.Connect(0, row.port), row.expected);
        EXPECT_EQ(r.IsConnected(), row.pcsc);
        EXPECT_TRUE(r.Disconnect());
    }
}

TEST_F(SCardTest, AMarkedCardGivesTheSixteenCharactersAfterTheMarker)
{
    pc.setReaders({QStringLiteral("R")});
    struct Row
    {
        const char *what;
        QByteArray memory;
        QString number;
        int transmits;
    };
    const Row rows[] = {
        {"marked", QByteArray("veloxb&c7001234567890123"), QStringLiteral("7001234567890123"), 0},
        {"unmarked", QByteArray("another card memory 24b"), QStringLiteral("8899AABBCCDDEEFF"), 1},
        {"memory unread", QByteArray(), QStringLiteral("8899AABBCCDDEEFF"), 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        FakeSCard fresh;
        fresh.setReaders({QStringLiteral("R")});
        fresh.setMemory(row.memory);
        fresh.setAnswer(storageAnswer());
        fresh.script({0, 0});
        TOmniKey r;
        r.ProcWaiting = [](quint32) {};
        ASSERT_TRUE(r.Init());
        r.set_prop_OnlyNumber(true);
        EXPECT_TRUE(r.Cycle());
        EXPECT_EQ(r.prop_CardStat(), 1);
        EXPECT_TRUE(r.prop_InsertCadr());
        EXPECT_EQ(r.prop_NrCard(), row.number);
        EXPECT_EQ(fresh.transmits(), row.transmits);
        EXPECT_TRUE(r.Cycle()); // still in: read once
        EXPECT_EQ(fresh.transmits(), row.transmits);
        EXPECT_TRUE(r.Cycle()); // taken out
        EXPECT_FALSE(r.prop_InsertCadr());
        EXPECT_EQ(r.prop_NrPin(), QString());
        EXPECT_TRUE(fresh.shownTexts().contains(QStringLiteral("  ODCZYTUJE...  ")));
    }
}

TEST_F(SCardTest, TheMarkedCardsPinIsTypedAtPositionsSixOnwards)
{
    pc.setReaders({QStringLiteral("R")});
    pc.setMemory(QByteArray("veloxb&c7001234567890123"));
    pc.script({0});
    pc.keys({{0, '9'}, {0, '8'}, {0, '7'}, {0, '6'}});
    TOmniKey r;
    r.ProcWaiting = [](quint32) {};
    ASSERT_TRUE(r.Init());
    r.set_prop_LCDString(QStringLiteral("PIN"));
    r.set_prop_UzyjKarty(true);
    EXPECT_TRUE(r.Cycle());
    EXPECT_EQ(r.prop_NrPin(), QStringLiteral("9876"));
    EXPECT_EQ(r.prop_NrCard(), QStringLiteral("7001234567890123"));
    EXPECT_EQ(pc.keyPositions(), (QList<quint32>{6, 7, 8, 9}));
    EXPECT_FALSE(r.prop_UzyjKarty());
    const QList<FakeSCard::Shown> shown = pc.shown();
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown[0], (FakeSCard::Shown{true, 0, QStringLiteral("PIN             ")}));
    EXPECT_EQ(shown[1], (FakeSCard::Shown{true, 1, QStringLiteral("     (    )     ")}));
    EXPECT_EQ(shown[2], (FakeSCard::Shown{true, 0, QStringLiteral("  WYJMIJ KARTE  ")}));
}

TEST_F(SCardTest, EscWithoutACardCancelsAndEndsTheThread)
{
    pc.setReaders({QStringLiteral("R")});
    pc.keys({{0, 'A'}, {0, KEY_ESC}});
    TOmniKey r;
    r.ProcWaiting = [](quint32) {};
    ASSERT_TRUE(r.Init());
    r.set_prop_UzyjKarty(true);
    EXPECT_TRUE(r.Cycle()); // another key: on
    EXPECT_FALSE(r.prop_Anuluj());
    EXPECT_FALSE(r.Cycle());
    EXPECT_TRUE(r.prop_Anuluj());
    EXPECT_FALSE(r.prop_UzyjKarty());
    EXPECT_EQ(pc.shownTexts().first(), QStringLiteral("   WSUN KARTE   "));
    // Asked to stop: the idle text, then the end.
    TOmniKey s;
    s.ProcWaiting = [](quint32) {};
    s.set_prop_przerwij(true);
    EXPECT_FALSE(s.Cycle());
    EXPECT_EQ(pc.shownTexts().last(), QStringLiteral("   VELOX  B&C   "));
}

TEST_F(SCardTest, TheMarkedCardReaderRunsOnItsThreadUntilDisconnected)
{
    pc.setReaders({QStringLiteral("R")});
    pc.setMemory(QByteArray("veloxb&c7001234567890123"));
    pc.script({0, SCARD_W_REMOVED_CARD});
    TOmniKey r;
    r.ProcWaiting = vask::test::brief;
    ASSERT_TRUE(r.Init());
    r.set_prop_OnlyNumber(true);
    ASSERT_TRUE(r.Connect(0));
    EXPECT_TRUE(r.prop_IsConnected());
    ASSERT_TRUE(pc.drained());
    EXPECT_EQ(r.prop_CardStat(), 1);
    EXPECT_FALSE(r.prop_InsertCadr());
    EXPECT_TRUE(r.Disconnect());
    EXPECT_FALSE(r.Connect(3));
}

TEST(OmniKeyText, TheDisplayTextIsSixteenCharactersAndDigitsPackIntoOneByte)
{
    TOmniKey r;
    EXPECT_EQ(r.prop_LCDString(), QStringLiteral("   PODAJ PIN:   "));
    struct Row
    {
        QString in, out;
    };
    const Row rows[] = {{QStringLiteral("ABC"), QStringLiteral("ABC             ")},
                        {QStringLiteral("ABCDEFGHIJKLMNOPQRST"), QStringLiteral("ABCDEFGHIJKLMNOP")},
                        {QString(), QString(16, QLatin1Char(' '))}};
    for (const Row &row : rows) {
        r.set_prop_LCDString(row.in);
        EXPECT_EQ(r.prop_LCDString(), row.out);
    }
    EXPECT_EQ(TOmniKey::DigitsToBCD(QLatin1Char('4'), QLatin1Char('2')), 0x42);
    EXPECT_EQ(TOmniKey::DigitsToBCD(QLatin1Char('x'), QLatin1Char('9')), 0x09);
    EXPECT_EQ(TOmniKey::DigitsToBCD(QLatin1Char('7'), QLatin1Char('-')), 0x70);
}

TEST_F(SCardTest, WithoutTheMakersLibraryTheDisplayCallsAreLoggedNoOps)
{
    QTemporaryDir dir;
    const QString writable = dir.path() + QStringLiteral("/libmaker.so");
    QFile f(writable);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ::chmod(QFile::encodeName(writable).constData(), 0666);
    struct Row
    {
        QString path;
        QString why;
    };
    const Row rows[] = {{QString(), QStringLiteral("nie wskazano biblioteki")},
                        {QStringLiteral("libmaker.so"), QStringLiteral("ścieżka nie jest bezwzględna")},
                        {dir.path() + QStringLiteral("/none.so"), QStringLiteral("brak pliku")},
                        {writable, QStringLiteral("plik nie należy do administratora albo mogą go zmieniać inni")}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        QString why;
        std::unique_ptr<ISCardMaker> mk = NewSCardMaker(row.path, &why);
        EXPECT_FALSE(mk->Bound());
        EXPECT_EQ(why, row.why);
    }
    std::unique_ptr<ISCardMaker> mk = NewSCardMaker(QString());
    EXPECT_EQ(mk->SCardWriteDisplay(1, 60000, 0, 0, QByteArray(16, ' '), 16), SCARD_S_SUCCESS);
    EXPECT_EQ(mk->SCardWriteDisplay(1, 60000, 0, 1, QByteArray(16, ' '), 16), SCARD_S_SUCCESS);
    quint8 key = 9;
    EXPECT_NE(mk->SCardGetKeyWithoutCard(1, "R", 1000, 1, 0, 1, key), SCARD_S_SUCCESS);
    EXPECT_EQ(key, 0);
    QByteArray data("x");
    EXPECT_NE(mk->SCard2WBPReadData(1, 24, data, 0), SCARD_S_SUCCESS);
    EXPECT_TRUE(data.isEmpty());
    const QString log = logText(QStringLiteral("SCard_2024-03-05.log"));
    EXPECT_EQ(log.count(QStringLiteral("SCardWriteDisplay:")), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SCardGetKeyWithoutCard: brak biblioteki producenta czytnika")));
    // Nothing bound at all: no reader is listed.
    SetSCardBinding(nullptr, nullptr);
    TOmniKeyRFIDVelox r;
    EXPECT_TRUE(r.OmniKeyReadersList().isEmpty());
    TOmniKey o;
    EXPECT_FALSE(o.Init());
    SetSCardBinding(&pc, &pc);
}

} // namespace

namespace {

TEST_F(SCardTest, TheMakersLibraryIsBoundByItsCallsNames)
{
    const QString path = QStringLiteral(VASK_FAKE_MAKER);
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    if (st.st_uid != 0)
        GTEST_SKIP() << "the built library is not root's: the binding refuses it, as it should";
    QString why;
    std::unique_ptr<ISCardMaker> mk = NewSCardMaker(path, &why);
    ASSERT_TRUE(mk->Bound()) << why.toStdString();
    EXPECT_EQ(why, QString());
    quint8 key = 0;
    EXPECT_EQ(mk->SCardGetKey(5, 1000, 1, 6, 1, key), SCARD_S_SUCCESS);
    EXPECT_EQ(key, '6');
    EXPECT_EQ(mk->SCardGetKeyWithoutCard(5, "ESC", 10, 2, 1, 1, key), SCARD_S_SUCCESS);
    EXPECT_EQ(key, KEY_ESC);
    QByteArray memory;
    EXPECT_EQ(mk->SCard2WBPReadData(5, 24, memory, 0), SCARD_S_SUCCESS);
    EXPECT_EQ(memory, QByteArray("veloxb&c1234567890123456"));
    EXPECT_NE(mk->SCard2WBPReadData(5, 24, memory, 8), SCARD_S_SUCCESS);
    EXPECT_TRUE(memory.isEmpty());
    // The marked-card reader on the real library: the number from the record.
    pc.setReaders({QStringLiteral("R")});
    pc.script({0});
    SetSCardBinding(&pc, mk.get());
    TOmniKey r;
    r.ProcWaiting = [](quint32) {};
    ASSERT_TRUE(r.Init());
    r.set_prop_OnlyNumber(true);
    r.Cycle();
    EXPECT_EQ(r.prop_NrCard(), QStringLiteral("1234567890123456"));
    SetSCardBinding(&pc, &pc);
    // Through the machine settings, as at the start.
    platform::MachineSettings().writeString(SCardMakerKey(), SCardMakerValue(), path);
    LoadSCardLibraries();
    EXPECT_TRUE(SCardMaker().Bound());
    FreeSCardLibraries();
    EXPECT_FALSE(SCardMaker().Bound());
    platform::MachineSettings().deleteKey(SCardMakerKey());
}

} // namespace
