#include "core/util/codepages.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <memory>
#include <mutex>

namespace vask {

namespace {

// The 18 Polish letters, lower case first, each upper case at i + 9.
constexpr char16_t kPolish[18] = {u'ą', u'ć', u'ę', u'ł', u'ń', u'ó', u'ś', u'ź', u'ż',
                                  u'Ą', u'Ć', u'Ę', u'Ł', u'Ń', u'Ó', u'Ś', u'Ź', u'Ż'};
constexpr uchar kMazovia[18] = {0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7,
                                0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1};
constexpr char kEmulacja[19] = "acelnoszzACELNOSZZ";

struct PageTable
{
    std::array<char16_t, 256> decode{};
    std::array<uchar, 65536> encode{};   // 0: not in the page (U+0000 aside)
    std::array<uchar, 18> polish{};
};

std::array<char16_t, 256> iconvTable(const char *name)
{
    std::array<char16_t, 256> table{};
    iconv_t cd = iconv_open("UTF-16LE", name);
    for (int b = 0; b < 256; ++b) {
        table[b] = b < 128 ? char16_t(b) : u'\uFFFD';
        if (cd == iconv_t(-1) || b < 128)
            continue;
        char in = char(b);
        char out[8] = {};
        char *inp = &in;
        char *outp = out;
        size_t inLeft = 1, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && outLeft == sizeof out - 2)
            table[b] = char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
    }
    if (cd != iconv_t(-1))
        iconv_close(cd);
    return table;
}

std::unique_ptr<PageTable> makeTable(CodePage page)
{
    auto t = std::make_unique<PageTable>();
    switch (page) {
    case CodePage::Windows1250: t->decode = iconvTable("CP1250"); break;
    case CodePage::Latin852: t->decode = iconvTable("CP852"); break;
    case CodePage::Iso8859_2: t->decode = iconvTable("ISO-8859-2"); break;
    case CodePage::Mazovia:
        // Code page 437 with the Polish letters in place of some of its own.
        t->decode = iconvTable("CP437");
        for (int i = 0; i < 18; ++i)
            t->decode[kMazovia[i]] = kPolish[i];
        break;
    }
    for (int b = 255; b >= 1; --b)
        if (t->decode[b] != u'\uFFFD')
            t->encode[t->decode[b]] = uchar(b);
    for (int i = 0; i < 18; ++i)
        t->polish[i] = t->encode[kPolish[i]];
    return t;
}

const PageTable &table(CodePage page)
{
    static std::once_flag once;
    static std::unique_ptr<PageTable> tables[4];
    std::call_once(once, [] {
        for (int p = 0; p < 4; ++p)
            tables[p] = makeTable(CodePage(p));
    });
    return *tables[int(page)];
}

// The byte of Polish letter i in printer page 'page' (1..5), 0 for other pages.
uchar polishByte(quint8 page, int i)
{
    switch (page) {
    case KodMazovia: return kMazovia[i];
    case KodLatin: return table(CodePage::Latin852).polish[i];
    case KodWindows: return table(CodePage::Windows1250).polish[i];
    case KodEmulacja: return uchar(kEmulacja[i]);
    case KodIso: return table(CodePage::Iso8859_2).polish[i];
    default: return 0;
    }
}

bool knownPage(quint8 page)
{
    return page >= KodMazovia && page <= KodIso;
}

// Polish alphabetical order; the Polish letters sit after their Latin base.
constexpr char16_t kAlphabet[] = u"aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż";

} // namespace

QString decodeCodePage(const QByteArray &bytes, CodePage page)
{
    const PageTable &t = table(page);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(t.decode[uchar(bytes[i])]);
    return text;
}

QByteArray encodeCodePage(const QString &text, CodePage page)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    encodeCodePageInto(text, page, bytes.data());
    return bytes;
}

bool encodeCodePageInto(const QString &text, CodePage page, char *out)
{
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    const PageTable *t = nullptr;
    bool ascii = true;
    for (qsizetype i = 0; i < n;) {
        // Every page keeps ASCII as it is (its bytes below 128 decode to
        // themselves and win the encoding table): eight such characters at
        // a time are copied without a look-up.
        if (i + 8 <= n) {
            quint64 w[2];
            std::memcpy(w, in + i, sizeof w);
            if (((w[0] | w[1]) & 0xFF80FF80FF80FF80ULL) == 0) {
                for (int k = 0; k < 8; ++k)
                    out[i + k] = char(in[i + k]);
                i += 8;
                continue;
            }
        }
        const char16_t c = in[i];
        if (c < 0x80) {
            out[i] = char(c);
        } else {
            ascii = false;
            if (!t)
                t = &table(page);
            const uchar b = t->encode[c];
            out[i] = b ? char(b) : '?';
        }
        ++i;
    }
    return ascii;
}

char encodeChar(QChar c, CodePage page)
{
    return char(table(page).encode[c.unicode()]);
}

QByteArray KonwertujStrPL(const QByteArray &text, quint8 from, quint8 to)
{
    if (!knownPage(from) || !knownPage(to) || from == KodEmulacja || from == to)
        return text;
    std::array<uchar, 256> map;
    for (int b = 0; b < 256; ++b)
        map[b] = uchar(b);
    for (int i = 0; i < 18; ++i)
        map[polishByte(from, i)] = polishByte(to, i);
    QByteArray result = text;
    for (char &c : result)
        c = char(map[uchar(c)]);
    return result;
}

char UpCasePL(char c, quint8 page)
{
    if (c >= 'a' && c <= 'z')
        return char(c - 'a' + 'A');
    if (!knownPage(page))
        return c;
    for (int i = 0; i < 9; ++i)
        if (uchar(c) == polishByte(page, i))
            return char(polishByte(page, i + 9));
    return c;
}

int PorownajStrPL(const QByteArray &a, const QByteArray &b, quint8 page, bool ignoreCase)
{
    // Weights: every other byte its own value, letters above all of them.
    std::array<int, 256> weight;
    for (int i = 0; i < 256; ++i)
        weight[i] = i;
    const CodePage letters = page == KodMazovia ? CodePage::Mazovia
                             : page == KodLatin ? CodePage::Latin852
                             : page == KodIso   ? CodePage::Iso8859_2
                                                : CodePage::Windows1250;
    const PageTable &t = table(letters);
    for (int rank = 0; kAlphabet[rank]; ++rank) {
        const QChar lower(kAlphabet[rank]);
        const QChar upper = lower.toUpper();
        uchar lo = lower.unicode() < 128 ? uchar(lower.unicode()) : t.encode[lower.unicode()];
        uchar up = upper.unicode() < 128 ? uchar(upper.unicode()) : t.encode[upper.unicode()];
        if (page == KodEmulacja && lower.unicode() >= 128)
            continue;
        if (up)
            weight[up] = 256 + rank * 2;
        if (lo)
            weight[lo] = 256 + rank * 2 + (ignoreCase ? 0 : 1);
    }
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int wa = weight[uchar(a[i])], wb = weight[uchar(b[i])];
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace vask
