/*
 * Feeds small MT940 statements built in memory to the parsers made by CreateMT940Parser and checks
 * the transfers they hand over. The bytes first pass through MT940TextFromBytes, so decoding and
 * line ends are exercised on the way. parse() expects success and returns the recorded transfers,
 * while refusal() returns the message of an ExMT940; bad dates and amounts surface as
 * EConvertError instead. RecordingOwner stands between parser and assertions: it keeps the
 * transfers and the identifiers asked for, and its stored list decides what counts as already
 * imported. The last test checks MT940TextFromBytes alone.
 */
#include "cash/receivables/mt940parse.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/codepages.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::cash;

namespace {

// Holds the arguments of one AddPrzelew call. RecordingOwner fills it with a braced list, so the
// field order must follow that list: two swapped strings would still compile.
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
        // The question is noted whatever the answer, so a test can tell how often and with which
        // text the parser asked.
        pytania << aID;
        return stored.contains(aID);
    }
    std::vector<Przelew> przelewy;
    QStringList pytania;
    // Identifiers that count as imported. Empty at first, so a fresh owner accepts any statement.
    QStringList stored;
};

QByteArray header()
{
    return QByteArray(":20:REF123\r\n:25:PL61109010140000071219812874\r\n:28C:00012/1\r\n:60F:C231214PLN1000,00\r\n");
}

// A statement of 'body' (lines of :61: and :86:) in CR LF.
QByteArray wyciag(const QByteArray &body)
{
    // body must end with its own CR LF, or :62F: would be glued to the last detail line and not
    // start a line.
    return header() + body + ":62F:C231215PLN2234,56\r\n-\r\n";
}

// Dereferences the result unchecked, so the text must be a number that fromDecimalString accepts.
Currency pln(const char *text) { return *Currency::fromDecimalString(QString::fromLatin1(text)); }

// Without an owner a local one collects the transfers. With the caller's owner the result is a
// copy of all it has gathered so far, earlier calls included.
std::vector<Przelew> parse(int type, const QByteArray &text, RecordingOwner *owner = nullptr)
{
    RecordingOwner local;
    RecordingOwner &o = owner ? *owner : local;
    // EXPECT and not ASSERT, because ASSERT_TRUE cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(CreateMT940Parser(type)->ParseFile(MT940TextFromBytes(text), &o));
    return o.przelewy;
}

// Catches ExMT940 only; an EConvertError passes through to the test. A parse that ends without a
// refusal gives "(none)", which then shows up in the failed comparison.
QString refusal(int type, const QByteArray &text, RecordingOwner &owner)
{
    try {
        CreateMT940Parser(type)->ParseFile(MT940TextFromBytes(text), &owner);
    } catch (const ExMT940 &e) {
        return e.Message();
    }
    return QStringLiteral("(none)");
}

// The value writes its amount with a comma, as the statement does; the expected amount uses a
// point, for pln().
struct LineCase
{
    const char *name;
    int type;
    const char *value; // the :61: value
    QDate date;
    const char *amount;
};

// In types 1 and 4 a YYMMDD date is followed by a second date of month and day only, and that
// second one is expected back. Its year comes from the first: 231229 with 0102 gives 2 January
// 2024, and 240102 with 1229 gives 29 December 2023. Type 2 has the first date alone, so that one
// is used.
TEST(MT940Parse, DatesAndAmountsOfTheLayouts)
{
    const LineCase cases[] = {
        {"type1", 1, "2312151215C1234,56NTRF", QDate(2023, 12, 15), "1234.56"},
        {"type1 funds code", 1, "2312151215CN1234,56NTRF", QDate(2023, 12, 15), "1234.56"},
        {"type1 booked in the next year", 1, "2312290102C5,00NTRF", QDate(2024, 1, 2), "5"},
        {"type1 booked in the year before", 1, "2401021229C5,00NTRF", QDate(2023, 12, 29), "5"},
        {"type1 no fraction", 1, "2403050305C17NTRF", QDate(2024, 3, 5), "17"},
        {"type1 leading comma", 1, "2403050305C,5NTRF", QDate(2024, 3, 5), "0.5"},
        {"type1 four decimals rounded", 1, "2403050305C1,23456NTRF", QDate(2024, 3, 5), "1.2346"},
        {"type2", 2, "231214C100,00NTRF", QDate(2023, 12, 14), "100"},
        {"type2 funds code", 2, "231214CN100,00NTRF", QDate(2023, 12, 14), "100"},
        {"type4", 4, "2312151215C99,99NTRF", QDate(2023, 12, 15), "99.99"},
        {"type 7 reads as 1", 7, "2312151215C1,00NTRF", QDate(2023, 12, 15), "1"},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = parse(c.type, wyciag(QByteArray(":61:") + c.value + "\r\n:86:020\r\n"));
        // Leaves the whole test when the count is wrong, because p[0] below would read past an
        // empty vector.
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].data, c.date);
        EXPECT_EQ(p[0].kwota, pln(c.amount));
    }
}

TEST(MT940Parse, HeaderRefusalsComeInOrderBeforeAnythingIsHandedOver)
{
    // A valid credit, so a parser that checked the header too late would leave a transfer in the
    // owner and be noticed.
    const QByteArray body = ":61:2312151215C1,00NTRF\r\n:86:020<20X\r\n";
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
    // body alone lacks all four header tags, so the message shows which check comes first.
    EXPECT_EQ(refusal(1, body, owner).toStdString(), "Błędny plik. Brak znacznika numeru referencyjnego");
    // The refusal comes before Imported is asked at all.
    EXPECT_TRUE(owner.pytania.isEmpty());
}

TEST(MT940Parse, StoredStatementIsRefusedAlsoWithOtherLineEnds)
{
    const QByteArray text = wyciag(":61:2312151215C1,00NTRF\r\n:86:020<20X\r\n");
    RecordingOwner first;
    parse(1, text, &first);
    ASSERT_EQ(first.pytania.size(), 1);
    // The identifier joins the :20:, :25: and :28C: values with the six date digits of :60F:, that
    // is REF123, the account, 00012/1 and 231214. The C mark, the currency and the opening amount
    // stay out of it.
    EXPECT_EQ(first.pytania[0], QStringLiteral("REF123PL6110901014000007121981287400012/1231214"));
    EXPECT_EQ(first.przelewy[0].id, first.pytania[0]);

    // The second round has bare LF line ends. They become CR LF before parsing, so the same
    // identifier results and the statement is recognised again.
    for (const QByteArray &again : {text, QByteArray(text).replace("\r\n", "\n")}) {
        RecordingOwner owner;
        owner.stored = first.pytania;
        EXPECT_EQ(refusal(1, again, owner), QStringLiteral("Plik został już zaimportowany."));
        EXPECT_TRUE(owner.przelewy.empty());
    }
}

// The text asked for, the id given with the transfer and the one compared on the next import must
// be the same cut string. If the cut came after the question, a long identifier would never match
// its stored form. Here the 300 letters of :20: alone fill the 180 characters.
TEST(MT940Parse, IdentifierIsCutTo180CharactersBeforeItIsAskedFor)
{
    const QByteArray longRef(300, 'R');
    const QByteArray text = ":20:" + longRef + "\r\n:25:A\r\n:28C:1\r\n:60F:C231214PLN0,00\r\n"
                            ":61:2312151215C1,00NTRF\r\n:86:0\r\n";
    RecordingOwner owner;
    parse(1, text, &owner);
    ASSERT_EQ(owner.pytania.size(), 1);
    EXPECT_EQ(owner.pytania[0], QString::fromLatin1(longRef.left(180)));
    EXPECT_EQ(owner.przelewy[0].id, owner.pytania[0]);
    owner.przelewy.clear();
    owner.stored = owner.pytania;
    EXPECT_EQ(refusal(1, text, owner), QStringLiteral("Plik został już zaimportowany."));
}

// Marks D and R are passed over. In the second statement the credit stands between two debits, so
// a detail line credited to the wrong operation would show as "Debet"; the last debit has no :86:
// line. Type 2 opens its subfields with '>' where type 1 uses '<'.
TEST(MT940Parse, DebitsAndReversalsAreSkippedWithTheirDetails)
{
    const auto none = parse(1, wyciag(":61:2312151215D10,00NTRF\r\n:86:020<20Debet\r\n"
                                      ":61:2312151215R5,00NTRF\r\n:86:020<20Storno\r\n"));
    EXPECT_TRUE(none.empty());

    const auto p = parse(2, wyciag(":61:231214D10,00NTRF\r\n:86:020>20Debet\r\n"
                                   ":61:231214C7,00NTRF\r\n:86:020>20Wplata\r\n"
                                   ":61:231214D1,00NTRF\r\n"));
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
                                   "<3010901014<310000071219812874<32JANKO<33WSKI\r\n"));
    // The title is "FV 12" from <20, cut at the colon, then " i FV" from <21 and " 13" from <22,
    // whose tag is split over two lines; the second <20 is ignored. The full name comes from <27,
    // <28, <60 and <29, the short one from <32 and <33, and the account from <30 followed by <31.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].opis, QStringLiteral("FV 12 i FV 13"));
    EXPECT_EQ(p[0].nazwa, QStringLiteral("Jan Kowalski Sp. z o.o."));
    EXPECT_EQ(p[0].nazwaSkr, QStringLiteral("JANKOWSKI"));
    EXPECT_EQ(p[0].rachunek, QStringLiteral("109010140000071219812874"));
}

// With only one of the two names present, the other takes its text; with neither, both stay empty.
// CheckingOwner in the fuzz target insists on the same rule: both filled or both empty.
TEST(MT940Parse, NamesFallBackOnEachOther)
{
    const auto p = parse(1, wyciag(":61:2312151215C1,00NTRF\r\n:86:020<32FIRMA<33 X\r\n"
                                   ":61:2312151215C2,00NTRF\r\n:86:020<27Pelna nazwa\r\n"
                                   ":61:2312151215C3,00NTRF\r\n:86:020<20Bez nazw\r\n"));
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].nazwa, QStringLiteral("FIRMA X"));
    EXPECT_EQ(p[0].nazwaSkr, QStringLiteral("FIRMA X"));
    EXPECT_EQ(p[1].nazwaSkr, QStringLiteral("Pelna nazwa"));
    EXPECT_TRUE(p[2].nazwa.isEmpty());
    EXPECT_TRUE(p[2].nazwaSkr.isEmpty());
}

// Type 4 opens its subfields with '~' and also uses them differently: ~27 continues the title
// here, while in type 1 <27 belongs to the name. Both names come from ~32 and ~33.
TEST(MT940Parse, IngLettersOf852AreReadBeforeDecoding)
{
    // 852: A5 ą, 88 ł, 98 ś, BD Ż; in 1250 0x88 and 0x98 are no letters at all.
    const auto p = parse(4, wyciag(":61:2312151215C10,00NTRF\r\n"
                                   ":86:020~20Zap\xA5ta ~27za \x88yk~30109~31010~32\x98wiat~33 \xBD\xA5K\r\n"));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].opis, QStringLiteral("Zapąta za łyk"));
    EXPECT_EQ(p[0].nazwa, QStringLiteral("świat ŻąK"));
    EXPECT_EQ(p[0].nazwaSkr, p[0].nazwa);
    EXPECT_EQ(p[0].rachunek, QStringLiteral("109010"));

    // The other layouts keep the bytes as 1250: B9 is ą there.
    const auto b = parse(2, wyciag(":61:231214C1,00NTRF\r\n:86:020>20Zap\xB9ta\r\n"));
    EXPECT_EQ(b[0].opis, QStringLiteral("Zapąta"));
}

// The header of the first statement supplies the identifier for the whole file. The second header
// is passed over, so its transfer carries the same id and Imported is asked only once.
TEST(MT940Parse, SeveralStatementsReadAsOne)
{
    const QByteArray second = ":20:REF999\r\n:25:INNE\r\n:28C:2\r\n:60F:C231215PLN5,00\r\n"
                              ":61:2312161216C3,00NTRF\r\n:86:020<20Drugi\r\n:62F:C231216PLN8,00\r\n";
    RecordingOwner owner;
    const auto p = parse(1, wyciag(":61:2312151215C1,00NTRF\r\n:86:020<20Pierwszy\r\n") + second, &owner);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].id, p[1].id);
    EXPECT_EQ(p[1].opis, QStringLiteral("Drugi"));
    EXPECT_EQ(owner.pytania.size(), 1);
}

// The :62F: line carries a <20 of its own, which must not reach the title of the operation before
// it.
TEST(MT940Parse, DetailsEndAtTheClosingBalanceAndMayBeMissing)
{
    const auto p = parse(1, header() + ":61:2312151215C1,00NTRF\r\n:86:020<20Tytul\r\n:62F:C<20Obcy\r\n"
                                       ":64:C231215PLN1,00\r\n");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].opis, QStringLiteral("Tytul"));
    // A credit without any :86: line is still handed over, with an empty title.
    const auto bare = parse(1, header() + ":61:2312151215C4,00NTRF\r\n");
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].kwota, pln("4"));
    EXPECT_TRUE(bare[0].opis.isEmpty());
}

// An impossible date must raise an error and not slide to a neighbouring one, as 30 February would
// to 1 March. These are EConvertError, unlike the header refusals, so a caller has to expect both
// kinds.
TEST(MT940Parse, BadDatesAndAmountsAreRefusedNotRolled)
{
    const char *bad[] = {
        "2302280230C1,00NTRF",  // 30 February
        "2304300431C1,00NTRF",  // 31 April
        "2313151315C1,00NTRF",  // month 13
        "2312151200C1,00NTRF",  // day 0
        "23AB151215C1,00NTRF",  // value month no number
        "2312151X15C1,00NTRF",  // booking month no number
        "2312151215CNNTRF",     // no amount
        "2312151215C1,0,0NTRF", // two commas
        "2312151215C",          // cut after the mark
        "2312151215C99999999999999999999NTRF", // beyond the currency
    };
    for (const char *value : bad) {
        SCOPED_TRACE(value);
        RecordingOwner owner;
        // A good credit precedes the bad line. Transfers are handed over as they are read, so an
        // exception does not mean that the owner received nothing.
        const QByteArray text =
            wyciag(QByteArray(":61:2312151215C1,00NTRF\r\n:86:0\r\n:61:") + value + "\r\n:86:020\r\n");
        EXPECT_THROW(CreateMT940Parser(1)->ParseFile(MT940TextFromBytes(text), &owner), EConvertError);
        EXPECT_EQ(owner.przelewy.size(), 1u); // the line before it was handed over
    }
    // A line too short for its mark is no credit.
    EXPECT_TRUE(parse(1, wyciag(":61:231215\r\n:86:0\r\n")).empty());
}

// The text mixes a bare LF, a bare CR and a CR LF, and each must come out as one CR LF. The result
// is always Windows-1250 bytes, whichever mark the input opened with.
TEST(MT940Read, ByteOrderMarkDecidesTheDecodingAndLineEndsBecomeCrLf)
{
    const QString text = QStringLiteral(":20:Ł\n:25:A\r:28C:1\r\n");
    const QByteArray expected = encodeCodePage(QStringLiteral(":20:Ł\r\n:25:A\r\n:28C:1\r\n"), CodePage::Windows1250);
    QByteArray utf16le("\xFF\xFE", 2);
    QByteArray utf16be("\xFE\xFF", 2);
    // Every character here fits one 16-bit unit, so writing its two bytes in either order gives
    // valid UTF-16.
    for (QChar c : text) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    EXPECT_EQ(MT940TextFromBytes("\xEF\xBB\xBF" + text.toUtf8()), expected);
    EXPECT_EQ(MT940TextFromBytes(utf16le), expected);
    EXPECT_EQ(MT940TextFromBytes(utf16be), expected);
    EXPECT_EQ(MT940TextFromBytes(encodeCodePage(text, CodePage::Windows1250)), expected);
    // Without a mark UTF-8 bytes stay bytes, as 1250 reads them.
    EXPECT_EQ(MT940TextFromBytes(QByteArray("\xC5\x81\n")), QByteArray("\xC5\x81\r\n"));
}

} // namespace
