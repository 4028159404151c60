// Bytes of any kind through the file reading and the three parsers. A bad
// file may end only in ExMT940, with nothing handed over; everything handed
// over must be a sound transfer. A file that reads is also cut at every byte
// (each cut refused, or read as whole statements of the same transfers) and
// written again in other encodings and line ends (read the same). Built as a
// libFuzzer target (VASK_FUZZ) and, with mt940_fuzz_replay.cpp, as a CTest
// program replaying the corpus.

#include "cash/receivables/mt940parse.h"
#include "core/util/codepages.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using vask::Currency;

// Files longer than this are not cut at every byte: the cuts cost the square
// of the length.
constexpr qsizetype kCutLimit = 4096;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "mt940 fuzz: %s\n", what);
    std::abort();
}

struct Przelew
{
    Currency kwota;
    QString rachunek, id, opis, nazwa, nazwaSkr;
    QDate data;
    bool operator==(const Przelew &) const = default;
};

class CheckingOwner : public vask::cash::TMT940Owner
{
public:
    explicit CheckingOwner(bool imported) : m_imported(imported) {}
    void AddPrzelew(Currency aKwota, const QString &aRachunek, const QString &aID, const QString &aOpis,
                    const QString &aNazwa, const QString &aNazwaSkr, const QDate &aData) override
    {
        if (!m_asked || m_imported || aKwota < Currency() || !aData.isValid() || aID != m_id
            || aID.size() > vask::cash::MT940KodLength || aOpis.size() > 100000
            || (aNazwa.isEmpty() != aNazwaSkr.isEmpty()))
            fail("an unsound transfer was handed over");
        przelewy.push_back({aKwota, aRachunek, aID, aOpis, aNazwa, aNazwaSkr, aData});
    }
    bool Imported(const QString &aID) override
    {
        if (m_asked)
            fail("Imported asked twice");
        m_asked = true;
        m_id = aID;
        return m_imported;
    }
    std::vector<Przelew> przelewy;

private:
    bool m_imported;
    bool m_asked = false;
    QString m_id;
};

// The transfers of a file, nullopt when it was refused.
std::optional<std::vector<Przelew>> read(const QByteArray &bytes, int type, bool imported = false)
{
    CheckingOwner owner(imported);
    try {
        vask::cash::CreateMT940Parser(type)->ParseFile(vask::cash::MT940TextFromBytes(bytes, type), &owner);
    } catch (const vask::cash::ExMT940 &) {
        if (!owner.przelewy.empty())
            fail("a refused file handed transfers over");
        return std::nullopt;
    }
    return owner.przelewy;
}

QByteArray utf16(const QString &text, bool little)
{
    QByteArray out(little ? "\xFF\xFE" : "\xFE\xFF", 2);
    for (QChar c : text) {
        const char lo = static_cast<char>(c.unicode() & 0xFF);
        const char hi = static_cast<char>(c.unicode() >> 8);
        out.append(little ? lo : hi).append(little ? hi : lo);
    }
    return out;
}

// The text in the layout's code page, when the page holds all of it and the
// bytes cannot pass for UTF-8 (which the reader would rightly take them for).
std::optional<QByteArray> inCodePage(const QString &text, int type)
{
    const vask::CodePage page = type == 4 ? vask::CodePage::Latin852 : vask::CodePage::Windows1250;
    const QByteArray bytes = vask::encodeCodePage(text, page);
    if (vask::decodeCodePage(bytes, page) != text)
        return std::nullopt;
    if (bytes != text.toUtf8()) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8(bytes);
        if (!utf8.hasError() || static_cast<uchar>(bytes.back()) >= 0x80)
            return std::nullopt;
    }
    return bytes;
}

// The money of a transfer, which no decoding of its texts may change.
bool sameMoney(const Przelew &a, const Przelew &b)
{
    return a.kwota == b.kwota && a.data == b.data;
}

void checkCutsAndEncodings(const QByteArray &bytes, int type, const std::vector<Przelew> &whole)
{
    const QByteArray wholeText = vask::cash::MT940TextFromBytes(bytes, type);
    if (bytes.size() <= kCutLimit) {
        for (qsizetype n = 0; n < bytes.size(); ++n) {
            const auto cut = read(bytes.left(n), type);
            if (!cut)
                continue;
            // A byte that is no UTF-8 after the cut makes the whole file a
            // code-page one; the texts of the cut may then read otherwise.
            const bool sameText = wholeText.startsWith(vask::cash::MT940TextFromBytes(bytes.left(n), type));
            if (cut->size() > whole.size()
                || !(sameText ? std::equal(cut->begin(), cut->end(), whole.begin())
                              : std::equal(cut->begin(), cut->end(), whole.begin(), sameMoney)))
                fail("a cut file read other transfers than whole statements of the file");
        }
    }
    const QString text = QString::fromUtf8(wholeText);
    QString lf = text;
    lf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QString cr = text;
    cr.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    std::vector<QByteArray> variants{text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8(), utf16(text, true),
                                     utf16(text, false), lf.toUtf8(), cr.toUtf8(), "\xEF\xBB\xBF" + lf.toUtf8()};
    if (const auto page = inCodePage(text, type))
        variants.push_back(*page);
    for (const QByteArray &v : variants)
        if (read(v, type) != whole)
            fail("the file written in another encoding read otherwise");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (int type : {1, 2, 4}) {
        const auto whole = read(bytes, type);
        if (read(bytes, type, true))
            fail("a stored statement was read again");
        if (whole)
            checkCutsAndEncodings(bytes, type, *whole);
    }
    return 0;
}
