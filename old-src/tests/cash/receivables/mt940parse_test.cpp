/*
 * Feeds statement files written as byte strings through MT940TextFromBytes and the parser of a
 * layout, and checks what reaches the owner. RecordingOwner stands in for the database: it keeps
 * the transfers and the identifiers asked about, and can answer that a statement is already
 * stored. parse is for files that must be read, refusal for those that must end in ExMT940 with a
 * given message and no transfers. Layouts 1, 2 and 4 differ in the date part of :61:, in the
 * subfield separator and in the code page, so the later tests write one text with placeholders and
 * run it through all three.
 */
#include "cash/receivables/mt940parse.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/codepages.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::cash;

namespace {

// The fields stand in the order of AddPrzelew's arguments, because the owner fills them by
// position; five of them are QStrings, so a swap would compile and mix them up.
struct Przelew
{
    Currency kwota;
    QString rachunek, id, opis, nazwa, nazwaSkr;
    QDate data;
};

// Records what the parser hands over; answers Imported from a set.
class RecordingOwner : public TMT940Owner
{
public:
    void AddPrzelew(Currency aKwota, const QString &aRachunek, const QString &aID, const QString &aOpis,
                    const QString &aNazwa, const QString &aNazwaSkr, const QDate &aData) override
    {
        przelewy.push_back({aKwota, aRachunek, aID, aOpis, aNazwa, aNazwaSkr, aData});
    }
    bool Imported(const QString &aID) override
    {
        // Keeps each question before answering, so a test can check the identifier, how often it
        // was asked for, and that a bad header is refused before any question.
        pytania << aID;
        return stored.contains(aID);
    }
    std::vector<Przelew> przelewy;
    QStringList pytania;
    // Identifiers to be taken as imported; empty by default, so files are read.
    QStringList stored;
};

QByteArray header()
{
    // Gives the identifier REF123PL6110901014000007121981287400012/1231214.
    return QByteArray(":20:REF123\r\n:25:PL61109010140000071219812874\r\n:28C:00012/1\r\n:60F:C231214PLN1000,00\r\n");
}

// A statement of 'body' (lines of :61: and :86:) in CR LF, closed by the
// balance 'saldo' (the opening is 1000,00).
QByteArray wyciag(const QByteArray &body, const char *saldo)
{
    // 'saldo' must be 1000,00 plus the credits and less the debits of 'body', unless the test
    // wants a refusal; the parser adds it up. The "-" line ends the message.
    return header() + body + ":62F:C231215PLN" + saldo + "\r\n-\r\n";
}

// For amounts with a decimal point. An invalid text is not caught here, as the optional is
// dereferenced at once.
Currency pln(const char *text) { return *Currency::fromDecimalString(QString::fromLatin1(text)); }

// The closing balance after credits of 'amount' on the opening 1000,00.
QByteArray after(const char *amount)
{
    // Four decimals are needed for the rounded case: 1000 + 1.2346 has to close at 1001,2346, or
    // the balance check would refuse the file.
    return (pln("1000") + pln(amount)).toDecimalString(4).replace(QLatin1Char('.'), QLatin1Char(',')).toLatin1();
}

// A refusal is reported as a failure, but the test goes on with what was handed over, so callers
// check the size before they index. An owner is passed only when the questions or the stored set
// matter.
std::vector<Przelew> parse(int type, const QByteArray &text, RecordingOwner *owner = nullptr)
{
    RecordingOwner local;
    RecordingOwner &o = owner ? *owner : local;
    try {
        EXPECT_TRUE(CreateMT940Parser(type)->ParseFile(MT940TextFromBytes(text, type), &o));
    } catch (const ExMT940 &e) {
        ADD_FAILURE() << "refused: " << e.what();
    }
    return o.przelewy;
}

// The caller passes the owner so it can also check that nothing was handed over. A file that reads
// gives "(none)", which the test of cuts uses to tell the two outcomes apart.
QString refusal(int type, const QByteArray &text, RecordingOwner &owner)
{
    try {
        CreateMT940Parser(type)->ParseFile(MT940TextFromBytes(text, type), &owner);
    } catch (const ExMT940 &e) {
        return e.Message();
    }
    return QStringLiteral("(none)");
}

struct LineCase
{
    const char *name;
    int type;
    const char *value; // the :61: value
    QDate date;
    const char *amount;
};

// Layouts 1 and 4 have a value date and a booking date without a year; the transfer gets the
// booking date, in the year that puts it next to the value date. So 231229 with 0102 is 2 January
// 2024, and 240102 with 1229 is 29 December 2023. Layout 2 has the one date. An N after the C is a
// funds code and no part of the amount.
TEST(MT940Parse, DatesAndAmountsOfTheLayouts)
{
    const LineCase cases[] = {
        {"type1", 1, "2312151215C1234,56NTRF", QDate(2023, 12, 15), "1234.56"},
        {"type1 funds code", 1, "2312151215CN1234,56NTRF", QDate(2023, 12, 15), "1234.56"},
        {"type1 booked in the next year", 1, "2312290102C5,00NTRF", QDate(2024, 1, 2), "5"},
        {"type1 booked in the year before", 1, "2401021229C5,00NTRF", QDate(2023, 12, 29), "5"},
        {"type1 comma without decimals", 1, "2403050305C17,NTRF", QDate(2024, 3, 5), "17"},
        {"type1 four decimals rounded", 1, "2403050305C1,23456NTRF", QDate(2024, 3, 5), "1.2346"},
        {"type2", 2, "231214C100,00NTRF", QDate(2023, 12, 14), "100"},
        {"type2 funds code", 2, "231214CN100,00NTRF", QDate(2023, 12, 14), "100"},
        {"type4", 4, "2312151215C99,99NTRF", QDate(2023, 12, 15), "99.99"},
        {"type 7 reads as 1", 7, "2312151215C1,00NTRF", QDate(2023, 12, 15), "1"},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The details are empty and the balance follows from the expected amount, so an amount
        // read wrongly is refused by the balance check as well.
        const auto p = parse(c.type, wyciag(QByteArray(":61:") + c.value + "\r\n:86:020\r\n", after(c.amount)));
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].data, c.date);
        EXPECT_EQ(p[0].kwota, pln(c.amount));
    }
}

TEST(MT940Parse, HeaderRefusalsComeInOrderBeforeAnythingIsHandedOver)
{
    // A sound credit with details, so the refusals can only come from the header.
    const QByteArray body = ":61:2312151215C1,00NTRF\r\n:86:020<20X\r\n";
    // Where :60F: is present in the first three texts it is only a date, without currency or
    // amount; still the missing tag is what gets told, so the tags are looked for before the
    // balance is read. The last text has a full header and balance but no :61: line.
    struct Case
    {
        QByteArray text;
        const char *message;
    } cases[] = {
        {QByteArray(":25:A\r\n:28C:1\r\n:60F:C231214\r\n") + body, "Błędny plik. Brak znacznika numeru referencyjnego"},
        {QByteArray(":20:R\r\n:28C:1\r\n:60F:C231214\r\n") + body, "Błędny plik. Brak znacznika identyfikatora rachunku"},
        {QByteArray(":20:R\r\n:25:A\r\n:60F:C231214\r\n") + body, "Błędny plik. Brak znacznika numeru wyciągu"},
        {QByteArray(":20:R\r\n:25:A\r\n:28C:1\r\n") + body, "Błędny plik. Brak znacznika salda początkowego"},
        {header() + ":62F:C231215PLN1000,00\r\n", "Brak operacji"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        RecordingOwner owner;
        EXPECT_EQ(refusal(1, c.text, owner).toStdString(), c.message);
        EXPECT_TRUE(owner.przelewy.empty());
    }
    // A missing :20: is told before a missing :25: and so on.
    RecordingOwner owner;
    EXPECT_EQ(refusal(1, body, owner).toStdString(), "Błędny plik. Brak znacznika numeru referencyjnego");
    // The owner is not asked about a statement whose header is incomplete.
    EXPECT_TRUE(owner.pytania.isEmpty());
}

TEST(MT940Parse, StoredStatementIsRefusedAlsoWithOtherLineEnds)
{
    const QByteArray text = wyciag(":61:2312151215C1,00NTRF\r\n:86:020<20X\r\n", "1001,00");
    RecordingOwner first;
    parse(1, text, &first);
    ASSERT_EQ(first.pytania.size(), 1);
    // Reference, account, statement number and the date of the opening balance, joined without
    // separators; its sign, currency and amount are left out.
    EXPECT_EQ(first.pytania[0], QStringLiteral("REF123PL6110901014000007121981287400012/1231214"));
    // The transfers carry the very identifier that was asked about; otherwise the stored rows
    // would not be found at the next import.
    EXPECT_EQ(first.przelewy[0].id, first.pytania[0]);

    // The identifier is built from the values without their line ends, so the copy with LF alone
    // is recognised too.
    for (const QByteArray &again : {text, QByteArray(text).replace("\r\n", "\n")}) {
        RecordingOwner owner;
        owner.stored = first.pytania;
        EXPECT_EQ(refusal(1, again, owner), QStringLiteral("Plik został już zaimportowany."));
        EXPECT_TRUE(owner.przelewy.empty());
    }
}

TEST(MT940Parse, IdentifierIsCutTo180CharactersBeforeItIsAskedFor)
{
    // The reference alone fills the 180 characters, so account, number and date are cut away
    // entirely.
    const QByteArray longRef(300, 'R');
    const QByteArray text = ":20:" + longRef + "\r\n:25:A\r\n:28C:1\r\n:60F:C231214PLN0,00\r\n"
                            ":61:2312151215C1,00NTRF\r\n:86:0\r\n:62F:C231215PLN1,00\r\n";
    RecordingOwner owner;
    parse(1, text, &owner);
    ASSERT_EQ(owner.pytania.size(), 1);
    EXPECT_EQ(owner.pytania[0], QString::fromLatin1(longRef.left(180)));
    EXPECT_EQ(owner.przelewy[0].id, owner.pytania[0]);
    owner.przelewy.clear();
    // The owner now claims to hold the cut identifier; asking with the full one would miss it and
    // read the file twice.
    owner.stored = owner.pytania;
    EXPECT_EQ(refusal(1, text, owner), QStringLiteral("Plik został już zaimportowany."));
}

TEST(MT940Parse, DebitsAndReversalsAreSkippedWithTheirDetails)
{
    // A reversal of a credit takes money out, one of a debit brings it in;
    // neither is a transfer to pay from.
    const auto none = parse(1, wyciag(":61:2312151215D10,00NTRF\r\n:86:020<20Debet\r\n"
                                      ":61:2312151215RC5,00NTRF\r\n:86:020<20Storno\r\n"
                                      ":61:2312151215RDN3,00NTRF\r\n:86:020<20Storno\r\n",
                                      "988,00"));
    // The balance still counts them: 1000 - 10 for the debit, - 5 for the reversed credit, + 3 for
    // the reversed debit is 988.
    EXPECT_TRUE(none.empty());

    // The details of the skipped debit must not become the title of the credit after it. The last
    // debit has none, and the credit keeps its own. 1000 - 10 + 7 - 1 is 996.
    const auto p = parse(2, wyciag(":61:231214D10,00NTRF\r\n:86:020>20Debet\r\n"
                                   ":61:231214C7,00NTRF\r\n:86:020>20Wplata\r\n"
                                   ":61:231214D1,00NTRF\r\n",
                                   "996,00"));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].opis, QStringLiteral("Wplata"));
    EXPECT_EQ(p[0].kwota, pln("7"));
}

TEST(MT940Parse, SubfieldsOfTheCooperativeLayout)
{
    // Continuation lines join directly; a value ends at a colon or the next
    // subfield; the first occurrence of a subfield counts.
    const auto p = parse(1, wyciag(":61:2312151215C250,00NTRF\r\n"
                                   ":86:020<00Przelew<20FV 12:2023<21 i FV<2\r\n"
                                   "2 13<20drugi raz<27Jan <28Kowalski<60 Sp.<29 z o.o.\r\n"
                                   "<3010901014<310000071219812874<32JANKO<33WSKI\r\n",
                                   "1250,00"));
    ASSERT_EQ(p.size(), 1u);
    // Joined from subfields 20, 21 and 22: "FV 12" stops at the colon, " i FV" follows, and "<2"
    // at a line end with "2 13" on the next line makes subfield 22. The second <20 is ignored.
    EXPECT_EQ(p[0].opis, QStringLiteral("FV 12 i FV 13"));
    EXPECT_EQ(p[0].nazwa, QStringLiteral("Jan Kowalski Sp. z o.o."));
    EXPECT_EQ(p[0].nazwaSkr, QStringLiteral("JANKOWSKI"));
    // Subfields 30 and 31 put together, 8 and 16 digits.
    EXPECT_EQ(p[0].rachunek, QStringLiteral("109010140000071219812874"));
}

// The first credit has only the short name (32, 33), the second only the full one (27), the third
// neither. One stands in for the other, and with neither both stay empty, so they are never empty
// singly.
TEST(MT940Parse, NamesFallBackOnEachOther)
{
    const auto p = parse(1, wyciag(":61:2312151215C1,00NTRF\r\n:86:020<32FIRMA<33 X\r\n"
                                   ":61:2312151215C2,00NTRF\r\n:86:020<27Pelna nazwa\r\n"
                                   ":61:2312151215C3,00NTRF\r\n:86:020<20Bez nazw\r\n",
                                   "1006,00"));
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].nazwa, QStringLiteral("FIRMA X"));
    EXPECT_EQ(p[0].nazwaSkr, QStringLiteral("FIRMA X"));
    EXPECT_EQ(p[1].nazwaSkr, QStringLiteral("Pelna nazwa"));
    EXPECT_TRUE(p[2].nazwa.isEmpty());
    EXPECT_TRUE(p[2].nazwaSkr.isEmpty());
}

TEST(MT940Parse, IngFileWithoutAMarkIsReadIn852TheOthersIn1250)
{
    // 852: A5 ą, 88 ł, 98 ś, BD Ż; in 1250 0x88 and 0x98 are no letters at all.
    const auto p = parse(4, wyciag(":61:2312151215C10,00NTRF\r\n"
                                   ":86:020~20Zap\xA5ta ~27za \x88yk~30109~31010~32\x98wiat~33 \xBD\xA5K\r\n",
                                   "1010,00"));
    ASSERT_EQ(p.size(), 1u);
    // In this layout subfield 27 carries on the title, where in layout 1 it begins the name.
    EXPECT_EQ(p[0].opis, QStringLiteral("Zapąta za łyk"));
    // There is no full name here, so the one from 32 and 33 serves as both.
    EXPECT_EQ(p[0].nazwa, QStringLiteral("świat ŻąK"));
    EXPECT_EQ(p[0].nazwaSkr, p[0].nazwa);
    EXPECT_EQ(p[0].rachunek, QStringLiteral("109010"));

    // The other layouts keep the bytes as 1250: B9 is ą there.
    const auto b = parse(2, wyciag(":61:231214C1,00NTRF\r\n:86:020>20Zap\xB9ta\r\n", "1001,00"));
    EXPECT_EQ(b[0].opis, QStringLiteral("Zapąta"));
}

TEST(MT940Parse, SeveralStatementsReadAsOne)
{
    // Another reference and account, with a balance chain of its own: 5,00 + 3,00 = 8,00.
    const QByteArray second = ":20:REF999\r\n:25:INNE\r\n:28C:2\r\n:60F:C231215PLN5,00\r\n"
                              ":61:2312161216C3,00NTRF\r\n:86:020<20Drugi\r\n:62F:C231216PLN8,00\r\n";
    RecordingOwner owner;
    const auto p = parse(1, wyciag(":61:2312151215C1,00NTRF\r\n:86:020<20Pierwszy\r\n", "1001,00") + second, &owner);
    ASSERT_EQ(p.size(), 2u);
    // Both transfers go under the identifier of the first statement, and the owner is asked just
    // once for the whole file.
    EXPECT_EQ(p[0].id, p[1].id);
    EXPECT_EQ(p[1].opis, QStringLiteral("Drugi"));
    EXPECT_EQ(owner.pytania.size(), 1);
}

TEST(MT940Parse, DetailsAreTheLinesOwnAndEndAtTheClosingBalance)
{
    // What follows the closing balance (the available balance, the
    // statement's own information) is no line's title or account.
    const auto p = parse(1, header() + ":61:2312151215C1,00NTRF\r\n:86:020<20Tytul\r\n:62F:C231215PLN1001,00\r\n"
                                       ":64:C231215PLN1,00\r\n:86:<20Obcy<3099\r\n-\r\n");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].opis, QStringLiteral("Tytul"));
    EXPECT_TRUE(p[0].rachunek.isEmpty());
    // Here the credit has no details at all, the case in which a later :86: could most easily be
    // taken for its own.
    const auto bare = parse(1, header() + ":61:2312151215C4,00NTRF\r\n:62F:C231215PLN1004,00\r\n"
                                          ":86:<20Obcy<3099\r\n");
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].kwota, pln("4"));
    EXPECT_TRUE(bare[0].opis.isEmpty());
    EXPECT_TRUE(bare[0].rachunek.isEmpty());
}

TEST(MT940Parse, BadLinesAreRefusedNamingTheLineAndNothingIsHandedOver)
{
    // In the first two the value date is good and only the booking date is impossible, so both are
    // checked. "231215C" has its own message, as a date part without its second half, while
    // "231215" alone is a bad date. The debit with a blank in its amount is refused though debits
    // are not handed over, because they count in the balance. The twenty nines are too many for
    // the amount type.
    struct Case
    {
        const char *value; // the :61: value of line 7
        const char *message;
    } cases[] = {
        {"2302280230C1,00NTRF", "Błędny plik. Nieprawidłowa data w linii 7"},  // 30 February
        {"2304300431C1,00NTRF", "Błędny plik. Nieprawidłowa data w linii 7"},  // 31 April
        {"2313151315C1,00NTRF", "Błędny plik. Nieprawidłowa data w linii 7"},  // month 13
        {"2312151200C1,00NTRF", "Błędny plik. Nieprawidłowa data w linii 7"},  // day 0
        {"23AB151215C1,00NTRF", "Błędny plik. Nieprawidłowa data w linii 7"},  // value month no number
        {"2312151X15C1,00NTRF", "Błędny plik. Nieprawidłowa data w linii 7"},  // booking month no number
        {"231215", "Błędny plik. Nieprawidłowa data w linii 7"},               // cut after the value date
        {"231215C1,00NTRF", "Błędny plik. Brak daty księgowania w linii 7"},
        {"2312151215X1,00NTRF", "Błędny plik. Nieprawidłowy znak uznania lub obciążenia w linii 7"},
        {"2312151215R1,00NTRF", "Błędny plik. Nieprawidłowy znak uznania lub obciążenia w linii 7"},
        {"2312151215CNNTRF", "Błędny plik. Nieprawidłowa kwota w linii 7"},     // no amount
        {"2312151215C1,0,0NTRF", "Błędny plik. Nieprawidłowa kwota w linii 7"}, // two commas
        {"2312151215C1234.56NTRF", "Błędny plik. Nieprawidłowa kwota w linii 7"},
        {"2312151215C17NTRF", "Błędny plik. Nieprawidłowa kwota w linii 7"},    // no comma
        {"2312151215C,5NTRF", "Błędny plik. Nieprawidłowa kwota w linii 7"},    // no digit before it
        {"2312151215D1 000,00NTRF", "Błędny plik. Nieprawidłowa kwota w linii 7"},
        {"2312151215C1,00", "Błędny plik. Nieprawidłowa kwota w linii 7"},      // no transaction type
        {"2312151215C", "Błędny plik. Nieprawidłowa kwota w linii 7"},          // cut after the mark
        {"2312151215C99999999999999999999,00NTRF", "Błędny plik. Nieprawidłowa kwota w linii 7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        RecordingOwner owner;
        const QByteArray text =
            wyciag(QByteArray(":61:2312151215C1,00NTRF\r\n:86:0\r\n:61:") + c.value + "\r\n:86:020\r\n", "1002,00");
        EXPECT_EQ(refusal(1, text, owner).toStdString(), c.message);
        EXPECT_TRUE(owner.przelewy.empty()); // not even the good line before it
    }
}

TEST(MT940Read, TextIsUtf8WhenItIsAndTheLayoutsCodePageOtherwise)
{
    // LF, CR and CR LF are mixed on purpose: whatever the encoding, the result is UTF-8 with CR LF
    // at every line end.
    const QString text = QStringLiteral(":20:Łą\n:25:ĄŹ\r:28C:1\r\n");
    const QByteArray expected = QStringLiteral(":20:Łą\r\n:25:ĄŹ\r\n:28C:1\r\n").toUtf8();
    // The length is given because these are raw bytes; the mark FF FE says the low byte comes
    // first, FE FF the high one, as the loop below appends them.
    QByteArray utf16le("\xFF\xFE", 2);
    QByteArray utf16be("\xFE\xFF", 2);
    for (QChar c : text) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    const QByteArray utf8 = text.toUtf8();
    const QByteArray cp1250 = encodeCodePage(text, CodePage::Windows1250);
    const QByteArray cp852 = encodeCodePage(text, CodePage::Latin852);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        // The digits of the layouts to try the bytes with. The code pages are limited to their
        // own: 1250 to 1 and 2, 852 to 4.
        const char *types;
    } cases[] = {
        {"UTF-16 LE", utf16le, "124"},
        {"UTF-16 BE", utf16be, "124"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, "124"},
        {"UTF-8 without a mark", utf8, "124"},
        {"Windows-1250", cp1250, "12"},
        {"852", cp852, "4"},
        // A mark says the file is no 852 one, even when what follows is no UTF-8.
        {"a mark before 1250", "\xEF\xBB\xBF" + cp1250, "4"},
    };
    for (const Case &c : cases) {
        // Walks the digits as characters; *t - '0' turns one into the layout number.
        for (const char *t = c.types; *t; ++t) {
            SCOPED_TRACE(std::string(c.name) + " type " + *t);
            EXPECT_EQ(MT940TextFromBytes(c.bytes, *t - '0'), expected);
        }
    }
    // A file cut inside its last letter is still UTF-8.
    EXPECT_EQ(MT940TextFromBytes(utf8 + "\xC5", 1), QByteArray(expected + "\xC5"));
    // Bytes of 1250 that are no UTF-8 stay 1250 for the other layouts.
    EXPECT_EQ(MT940TextFromBytes(QByteArray("\xB3\xB9\n"), 2), QStringLiteral("łą\r\n").toUtf8());
}

// The bank layouts as the cases below write them: '#' stands for the
// layout's date part of a :61: line, '@' for another layout's, '^' for the
// subfield separator.
struct Uklad
{
    int type;
    const char *data;
    // The date part of a layout of the other kind: the short one for 1 and 4, the one with a
    // booking date for 2.
    const char *obca;
    char separator;
    // The name that a refusal gives the chosen bank, put in for %1 in the expected messages.
    const char *bank;
};
const Uklad kUklady[] = {
    {1, "2312151215", "231215", '<', "Bank Spółdzielczy"},
    {2, "231215", "2312151215", '>', "BZ WBK"},
    {4, "2312151215", "231215", '~', "ING"},
};

// Works on its own copy of the text, so the shared constants keep their placeholders. The three
// signs may not be used in a case for anything else.
QByteArray wLayoucie(const Uklad &u, QByteArray text)
{
    return text.replace("#", u.data).replace("@", u.obca).replace('^', u.separator);
}

const QByteArray kNaglowek7 = ":20:REF7\r\n:25:PL61109010140000071219812874\r\n:28C:00007/1\r\n:60F:C231214PLN0,00\r\n";
// Ends without a closing balance, so that one case can use it unfinished; kDwaWyciagi adds the
// balance, 40,00 + 5,00 = 45,00.
const QByteArray kDrugiWyciag = ":20:REF8\r\n:25:PL61109010140000071219812874\r\n:28C:00008/1\r\n:60F:C231215PLN40,00\r\n"
                                ":61:#C5,00NTRF\r\n:86:020^20Drugi^3033\r\n";
// Built from the two constants above, which must stay before it: within a file such objects are
// set up in the order they are written.
const QByteArray kDwaWyciagi = kNaglowek7 + ":61:#C40,00NTRF\r\n:86:020^20Pierwszy^3011^3122\r\n"
                               ":62F:C231215PLN40,00\r\n-\r\n" + kDrugiWyciag + ":62F:C231216PLN45,00\r\n-\r\n";

struct Oczekiwany
{
    // With a decimal point, for pln; the files have a comma.
    const char *kwota;
    const char *rachunek;
    const char *opis;
};

// Every case is a sound read or one exact message. Balances are added up over debits and reversals
// too: 100 - 30 - 10 + 5 closes at 65, and a debit of 15,50 missing from the balance is a
// difference of 15,50. A statement with a number is named by it, one cut before its number by its
// place in the file. An intermediate :62M: is no end, but joins on to the :60M: of the next
// message: 40 - 1 + 2 = 41.
TEST(MT940Parse, StatementsOfEveryLayoutAreReadWholeOrRefused)
{
    struct Case
    {
        const char *name;
        QByteArray text;
        const char *refused; // the message (%1 the bank), nullptr when it reads
        std::vector<Oczekiwany> read;
        // The layouts the case is meant for. The missing booking date is left to 1 and 4, since
        // the date part of 2 has none.
        const char *types = "124";
    } cases[] = {
        {"a credit without details before one with an account",
         kNaglowek7 + ":61:#C500,00NTRF\r\n:61:#C40,00NTRF\r\n:86:020^20Zwrot^301090^312875\r\n"
                      ":62F:C231215PLN540,00\r\n",
         nullptr, {{"500", "", ""}, {"40", "10902875", "Zwrot"}}},
        {"an amount with a point",
         kNaglowek7 + ":61:#C1234.56NTRF\r\n:86:020^20X\r\n:62F:C231215PLN1234,56\r\n",
         "Błędny plik. Nieprawidłowa kwota w linii 5", {}},
        {"cut inside an amount", kNaglowek7 + ":61:#C1234,5", "Błędny plik. Nieprawidłowa kwota w linii 5", {}},
        {"cut before the comma", kNaglowek7 + ":61:#C1234", "Błędny plik. Nieprawidłowa kwota w linii 5", {}},
        {"no closing balance", kNaglowek7 + ":61:#C40,00NTRF\r\n:86:020^20Zwrot\r\n",
         "Błędny plik. Wyciąg 00007/1: brak salda końcowego", {}},
        {"cut inside the closing balance", kNaglowek7 + ":61:#C40,00NTRF\r\n:62F:C231215PLN4",
         "Błędny plik. Nieprawidłowa kwota w linii 6", {}},
        {"an intermediate balance ending the file",
         kNaglowek7 + ":61:#C40,00NTRF\r\n:62M:C231215PLN40,00\r\n-\r\n",
         "Błędny plik. Wyciąg 00007/1: brak salda końcowego", {}},
        {"balances not adding up", kNaglowek7 + ":61:#C40,00NTRF\r\n:61:#C100,00NTRF\r\n:62F:C231215PLN100,00\r\n",
         "Błędny plik. Wyciąg 00007/1: saldo początkowe i operacje różnią się od salda końcowego o 40,00", {}},
        {"a debit left out of the balance", kNaglowek7 + ":61:#C40,00NTRF\r\n:61:#D15,50NTRF\r\n:62F:C231215PLN40,00\r\n",
         "Błędny plik. Wyciąg 00007/1: saldo początkowe i operacje różnią się od salda końcowego o 15,50", {}},
        {"debits and reversals in the balance",
         kNaglowek7 + ":61:#C100,00NTRF\r\n:61:#D30,00NTRF\r\n:61:#RC10,00NTRF\r\n:61:#RD5,00NTRF\r\n"
                      ":62F:C231215PLN65,00\r\n",
         nullptr, {{"100", "", ""}}},
        {"another bank's layout", kNaglowek7 + ":61:@C40,00NTRF\r\n:86:020^20X\r\n:62F:C231215PLN40,00\r\n",
         "Błędny plik. Żadna operacja nie pasuje do wybranego banku (%1)", {}},
        {"a line without its booking date",
         kNaglowek7 + ":61:#C40,00NTRF\r\n:86:020^20X\r\n:61:231215C5,00NTRF\r\n:62F:C231215PLN45,00\r\n",
         "Błędny plik. Brak daty księgowania w linii 7", {}, "14"},
        {"UTF-8 without a mark", kNaglowek7 + ":61:#C40,00NTRF\r\n:86:020^20Usługi Łódź\r\n:62F:C231215PLN40,00\r\n",
         nullptr, {{"40", "", "Usługi Łódź"}}},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + kNaglowek7 + ":61:#C40,00NTRF\r\n:86:020^20ĄŹ żółw\r\n"
                                                          ":62F:C231215PLN40,00\r\n",
         nullptr, {{"40", "", "ĄŹ żółw"}}},
        {"two statements", kDwaWyciagi, nullptr, {{"40", "1122", "Pierwszy"}, {"5", "33", "Drugi"}}},
        {"the second statement without its closing balance",
         kNaglowek7 + ":61:#C40,00NTRF\r\n:62F:C231215PLN40,00\r\n-\r\n" + kDrugiWyciag,
         "Błędny plik. Wyciąg 00008/1: brak salda końcowego", {}},
        {"the second statement cut inside its head",
         kNaglowek7 + ":61:#C40,00NTRF\r\n:62F:C231215PLN40,00\r\n-\r\n:2",
         "Błędny plik. Wyciąg 2. w pliku: brak salda końcowego", {}},
        {"a statement continued in the next message",
         kNaglowek7 + ":61:#C40,00NTRF\r\n:62M:C231215PLN40,00\r\n-\r\n:20:REF7\r\n:25:PL61\r\n:28C:00007/2\r\n"
                      ":60M:C231215PLN40,00\r\n:61:#D1,00NTRF\r\n:61:#C2,00NTRF\r\n:62F:C231215PLN41,00\r\n-\r\n",
         nullptr, {{"40", "", ""}, {"2", "", ""}}},
        {"a line after the closing balance", kNaglowek7 + ":62F:C231215PLN0,00\r\n:61:#C40,00NTRF\r\n",
         "Błędny plik. Znacznik :61: w linii 6 poza wyciągiem", {}},
        {"a whole file, read as it always was",
         kNaglowek7 + ":61:#C1234,56NTRF//REF1\r\n:86:020^00Przelew^20FV 12:2023^21 zap\r\nlata^3010901014\r\n"
                      "^310000071219812874\r\n:61:#CN65,44NTRF\r\n:86:020^20Druga^3011\r\n:61:#D300,00NTRF\r\n"
                      ":62F:C231215PLN1000,00\r\n-\r\n",
         nullptr, {{"1234.56", "109010140000071219812874", "FV 12 zaplata"}, {"65.44", "11", "Druga"}}},
    };
    for (const Uklad &u : kUklady) {
        for (const Case &c : cases) {
            // Looks for the layout's digit among those of the case.
            if (!std::strchr(c.types, '0' + u.type))
                continue;
            SCOPED_TRACE(std::string(c.name) + " in " + u.bank);
            const QByteArray text = wLayoucie(u, c.text);
            RecordingOwner owner;
            if (c.refused) {
                QString message = QString::fromUtf8(c.refused);
                // Has an effect only in the message about the wrong bank; the others have no %1.
                message.replace(QLatin1String("%1"), QString::fromUtf8(u.bank));
                EXPECT_EQ(refusal(u.type, text, owner), message);
                EXPECT_TRUE(owner.przelewy.empty());
                continue;
            }
            const auto p = parse(u.type, text, &owner);
            ASSERT_EQ(p.size(), c.read.size());
            for (size_t i = 0; i < p.size(); ++i) {
                EXPECT_EQ(p[i].kwota, pln(c.read[i].kwota)) << i;
                EXPECT_EQ(p[i].rachunek, QString::fromUtf8(c.read[i].rachunek)) << i;
                EXPECT_EQ(p[i].opis, QString::fromUtf8(c.read[i].opis)) << i;
                // The date parts of all the layouts mean 15 December 2023, so one date fits every
                // line handed over.
                EXPECT_EQ(p[i].data, QDate(2023, 12, 15)) << i;
            }
        }
    }
}

// For std::equal in the next test. Every field is compared, the identifier too, so a transfer from
// a cut file must match the one from the whole file completely.
bool operator==(const Przelew &a, const Przelew &b)
{
    return a.kwota == b.kwota && a.rachunek == b.rachunek && a.id == b.id && a.opis == b.opis && a.nazwa == b.nazwa
           && a.nazwaSkr == b.nazwaSkr && a.data == b.data;
}

TEST(MT940Parse, EveryCutOfTwoStatementsIsRefusedOrReadsWholeStatements)
{
    for (const Uklad &u : kUklady) {
        SCOPED_TRACE(u.bank);
        // The first statement closes at 40,00 and the second opens there, so each is sound by
        // itself and a cut between them leaves a readable file.
        const QByteArray whole = wLayoucie(u, kDwaWyciagi);
        const auto all = parse(u.type, whole);
        ASSERT_EQ(all.size(), 2u);
        // A closing balance may lose decimals it does not need: "40," is 40,00.
        const qsizetype firstEnd = whole.indexOf(":62F:C231215PLN40,00") + 18;
        const qsizetype secondEnd = whole.indexOf(":62F:C231216PLN45,00") + 18;
        // Position of the 5 in the credit of the second statement, the only place where
        // "C5,00NTRF" occurs.
        const qsizetype amount = whole.indexOf("C5,00NTRF") + 1;
        for (qsizetype n = 0; n < whole.size(); ++n) {
            SCOPED_TRACE(n);
            RecordingOwner owner;
            const QString message = refusal(u.type, whole.left(n), owner);
            if (message != QLatin1String("(none)")) {
                EXPECT_TRUE(owner.przelewy.empty());
                if (n > amount && n < amount + 4) {
                    EXPECT_EQ(message, QStringLiteral("Błędny plik. Nieprawidłowa kwota w linii 13"));
                }
                continue;
            }
            // Read only from the end of a closing balance on, as the statements before it.
            ASSERT_GE(n, firstEnd);
            // From the second closing balance on both transfers are there. Before it, a cut reads
            // only while nothing of the second statement has begun, and then gives the first
            // transfer alone.
            const size_t statements = n >= secondEnd ? 2 : 1;
            ASSERT_EQ(owner.przelewy.size(), statements);
            EXPECT_TRUE(std::equal(owner.przelewy.begin(), owner.przelewy.end(), all.begin()));
        }
    }
}

} // namespace
