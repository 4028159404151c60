/*
 * Checks the conversion of Polish text between Unicode and four code pages, and the upper-casing
 * and sorting of encoded bytes. The C library's iconv is the independent reference for three
 * pages; Mazovia is compared with bytes written out by hand. Conversion works on two levels, whole
 * strings through CodePage and bytes between pages through the numeric Kod constants, and the
 * tests play one against the other.
 */
#include "core/util/codepages.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace vask;

namespace {

// Nine small letters, then their capitals in the same order. The upper-casing test splits the
// string at 9 and pairs by index, and the Mazovia bytes follow this order, so a change here must
// be made there too.
const QString kLetters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");

// The text in 'charset' as the C library's iconv writes it.
QByteArray iconvEncode(const QString &text, const char *charset)
{
    QByteArray in = text.toUtf8();
    // Four bytes for each input byte is far more than a single-byte page needs, so iconv does not
    // run out of room.
    QByteArray out(in.size() * 4 + 4, '\0');
    iconv_t cd = iconv_open(charset, "UTF-8");
    // An ASSERT cannot be used here, because it returns without a value.
    EXPECT_NE(cd, iconv_t(-1)) << charset;
    // iconv advances both pointers and counts both sizes down, so it works on copies and the
    // arrays keep their start.
    char *inp = in.data();
    char *outp = out.data();
    size_t inLeft = size_t(in.size()), outLeft = size_t(out.size());
    EXPECT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), size_t(-1)) << charset;
    iconv_close(cd);
    // outLeft is the unused room; cutting it off leaves the bytes written.
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

} // namespace

TEST(CodePagesTest, PolishLettersAgreeWithIconv)
{
    const struct
    {
        // The same page named three ways: for KonwertujStrPL, for the encode and decode functions,
        // and for iconv.
        quint8 page;
        CodePage codePage;
        const char *charset;
    } pages[] = {{KodLatin, CodePage::Latin852, "CP852"},
                 {KodWindows, CodePage::Windows1250, "CP1250"},
                 {KodIso, CodePage::Iso8859_2, "ISO-8859-2"}};
    for (const auto &p : pages) {
        SCOPED_TRACE(p.charset);
        const QByteArray expected = iconvEncode(kLetters, p.charset);
        // One byte for each letter; a shorter reference would make the comparisons below
        // meaningless.
        ASSERT_EQ(expected.size(), 18);
        EXPECT_EQ(encodeCodePage(kLetters, p.codePage), expected);
        EXPECT_EQ(decodeCodePage(expected, p.codePage), kLetters);
        // The inner loop includes the page itself, so converting to the same page must change
        // nothing.
        for (const auto &q : pages) {
            SCOPED_TRACE(q.charset);
            EXPECT_EQ(KonwertujStrPL(expected, p.page, q.page), iconvEncode(kLetters, q.charset));
        }
    }
}

TEST(CodePagesTest, MazoviaLettersByTable)
{
    const QByteArray mazovia("\x86\x8D\x91\x92\xA4\xA2\x9E\xA6\xA7\x8F\x95\x90\x9C\xA5\xA3\x98\xA0\xA1");
    EXPECT_EQ(encodeCodePage(kLetters, CodePage::Mazovia), mazovia);
    // The same bytes must come out by way of Windows 1250, which ties the byte converter to the
    // encoder.
    EXPECT_EQ(KonwertujStrPL(encodeCodePage(kLetters, CodePage::Windows1250), KodWindows, KodMazovia), mazovia);
    EXPECT_EQ(KonwertujStrPL(mazovia, KodMazovia, KodLatin), iconvEncode(kLetters, "CP852"));
    // Code page 437 under the letters.
    EXPECT_EQ(decodeCodePage(QByteArray("\xC4\x81"), CodePage::Mazovia), QStringLiteral("─ü"));
}

TEST(CodePagesTest, KonwertujStrPLChangesOnlyTheLetters)
{
    const QByteArray text = encodeCodePage(QStringLiteral("żółć"), CodePage::Windows1250);
    // KodEmulacja as the target writes the plain letter without its mark.
    EXPECT_EQ(KonwertujStrPL(text, KodWindows, KodEmulacja), QByteArray("zolc"));
    // Other bytes pass, also those that differ between the pages.
    const QByteArray mixed = QByteArray("Ala \x84 1;") + text + QByteArray(300, 'x');
    const QByteArray latin = KonwertujStrPL(mixed, KodWindows, KodLatin);
    // The first 8 bytes hold no Polish letter of the source page; the four letters follow at 8,
    // and the long tail checks that the length stays.
    EXPECT_EQ(latin.left(8), QByteArray("Ala \x84 1;"));
    EXPECT_EQ(latin.mid(8, 4), iconvEncode(QStringLiteral("żółć"), "CP852"));
    EXPECT_EQ(latin.size(), mixed.size());
    // A source of KodEmulacja or 0, or a target of 6, returns the bytes unchanged.
    for (auto [from, to] : {std::pair<quint8, quint8>{KodEmulacja, KodWindows}, {0, KodWindows}, {KodWindows, 6}}) {
        SCOPED_TRACE(testing::Message() << int(from) << " -> " << int(to));
        EXPECT_EQ(KonwertujStrPL(mixed, from, to), mixed);
    }
}

TEST(CodePagesTest, UpCasePLByThePageTable)
{
    for (quint8 page : {KodMazovia, KodLatin, KodWindows, KodIso}) {
        SCOPED_TRACE(int(page));
        // Going through Windows 1250 lets the loop use the numeric page alone, with no matching
        // CodePage.
        const QByteArray lower = KonwertujStrPL(encodeCodePage(kLetters.left(9), CodePage::Windows1250), KodWindows, page);
        const QByteArray upper = KonwertujStrPL(encodeCodePage(kLetters.mid(9), CodePage::Windows1250), KodWindows, page);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(UpCasePL(lower[i], page), upper[i]) << i;
        EXPECT_EQ(UpCasePL('q', page), 'Q');
        EXPECT_EQ(UpCasePL('5', page), '5');
        // A capital stays as it is.
        EXPECT_EQ(UpCasePL(upper[3], page), upper[3]);
    }
}

TEST(CodePagesTest, PorownajStrPLSortsInPolishOrder)
{
    for (quint8 page : {KodWindows, KodLatin, KodMazovia, KodIso}) {
        SCOPED_TRACE(int(page));
        // The last branch takes whatever is left, here KodMazovia; a page added to the loop needs
        // a branch of its own.
        const CodePage cp = page == KodWindows ? CodePage::Windows1250
                            : page == KodLatin ? CodePage::Latin852
                            : page == KodIso   ? CodePage::Iso8859_2
                                               : CodePage::Mazovia;
        std::vector<QByteArray> words;
        for (const char *w : {"Żar", "Zebra", "Łódź", "Źle", "Lublin"})
            words.push_back(encodeCodePage(QString::fromUtf8(w), cp));
        // The comparison gives a negative number, zero or a positive one, and std::sort needs the
        // strict 'less than zero'.
        std::sort(words.begin(), words.end(), [page](const QByteArray &a, const QByteArray &b) {
            return PorownajStrPL(a, b, page, false) < 0;
        });
        QStringList sorted;
        for (const QByteArray &w : words)
            sorted << decodeCodePage(w, cp);
        // Plain byte order would fail: the marked letters lie above 127 on these pages, so Łódź
        // would come after Zebra.
        EXPECT_EQ(sorted, QStringList({"Lublin", "Łódź", "Zebra", "Źle", "Żar"}));
    }
    const QByteArray a = encodeCodePage(QStringLiteral("ąb"), CodePage::Windows1250);
    const QByteArray A = encodeCodePage(QStringLiteral("Ąb"), CodePage::Windows1250);
    // With true the case is ignored; with false the capital comes first. A text that is the
    // beginning of another sorts before it, ą goes before b, and digits go before letters.
    EXPECT_EQ(PorownajStrPL(a, A, KodWindows, true), 0);
    EXPECT_EQ(PorownajStrPL(A, a, KodWindows, false), -1);
    EXPECT_EQ(PorownajStrPL("ab", "abc", KodWindows, false), -1);
    EXPECT_EQ(PorownajStrPL(encodeCodePage(QStringLiteral("ą"), CodePage::Windows1250), "b", KodWindows, false), -1);
    EXPECT_EQ(PorownajStrPL("1", "a", KodWindows, false), -1);
}

TEST(CodePagesTest, CharactersAPageLacksBecomeQuestionMarks)
{
    // The euro sign and ż have bytes on this page, the Chinese character has none. Each character
    // still gives one byte.
    EXPECT_EQ(encodeCodePage(QStringLiteral("a€ż中"), CodePage::Windows1250), QByteArray("a\x80\xBF?"));
    EXPECT_EQ(encodeCodePage(QStringLiteral("€"), CodePage::Latin852), QByteArray("?"));
}

// ASCII, the NUL included, is written as it stands on every page, and the
// first character past it is looked up like any other.
TEST(CodePagesTest, AsciiStaysAsItIsOnEveryPage)
{
    // Built byte by byte, because a text literal read as a C string would end at the NUL.
    QByteArray ascii;
    for (int b = 0; b < 128; ++b)
        ascii += char(b);
    QString tekst;
    for (int b = 0; b < 128; ++b)
        tekst += QChar(char16_t(b));
    // U+0080 is a byte of ISO 8859-2 alone.
    for (const auto &[page, c80] : {std::pair{CodePage::Windows1250, "?"}, std::pair{CodePage::Latin852, "?"},
                                    std::pair{CodePage::Iso8859_2, "\x80"}, std::pair{CodePage::Mazovia, "?"}}) {
        SCOPED_TRACE(int(page));
        EXPECT_EQ(encodeCodePage(tekst, page), ascii);
        EXPECT_EQ(decodeCodePage(ascii, page), tekst);
        EXPECT_EQ(encodeCodePage(QString(QChar(char16_t(0x80))), page), QByteArray(c80));
    }
    // Letters anywhere among runs of ASCII, at either end and in the middle
    // of a run of eight.
    for (const auto &[tekst, bajty] :
         {std::pair{"Zażółć gęślą jaźń, stacja paliw nr 12", "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1, stacja paliw nr 12"},
          std::pair{"ąbcdefghijklmnopą", "\xB9" "bcdefghijklmnop\xB9"},
          std::pair{"abcdefgh中ijklmnop", "abcdefgh?ijklmnop"}, std::pair{"abcdefgÿijklmnop", "abcdefg?ijklmnop"}}) {
        // One literal above is cut in two after its first escape, since the b, c and d that follow
        // are hex digits and would join it.
        SCOPED_TRACE(tekst);
        // The replaced characters stand just after eight ASCII letters and in eighth place, so a
        // loop that copies runs must resume at the right byte.
        EXPECT_EQ(encodeCodePage(QString::fromUtf8(tekst), CodePage::Windows1250), QByteArray(bajty));
    }
}

