// Bytes of any kind through one reader of the delivery files, chosen by
// ELEKDOST_FUZZ_FORMAT when built: 1 the XML delivery document, 2 the EDI
// invoice (the same XML reader, a corpus of its own), 3 key and value, 4 the
// short and 5 the long semicolon format, 6 the collector's comma file, 7 the
// whole choice of a file. A bad XML may end only in EElekDostXml; every
// position handed over must be sound for its format. A line file that reads
// is also cut at every byte (the positions of its whole lines read the same)
// and written again in the other encodings and line ends (read the same).
// Built as a libFuzzer target (VASK_FUZZ) and, with fuzzreplay.cpp, as a
// CTest program replaying the corpus.

#include "core/util/codepages.h"
#include "purchases/edelivery/elekdostformaty.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#ifndef ELEKDOST_FUZZ_FORMAT
#error "ELEKDOST_FUZZ_FORMAT names the reader"
#endif

namespace {

using namespace vask::purchases;
using vask::Currency;

constexpr int kFormat = ELEKDOST_FUZZ_FORMAT;
constexpr bool kXml = kFormat == 1 || kFormat == 2;
// Files longer than this are not cut at every byte: the cuts cost the square
// of the length.
constexpr qsizetype kCutLimit = 512;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "delivery file fuzz (format %d): %s\n", kFormat, what);
    std::abort();
}

bool asciiAlnumUpper(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z')))
            return false;
    }
    return true;
}

// Every position as its reader may give it.
void checkSound(const TOdczytPliku &w, int lines, TFormatTekstowy format)
{
    int previous = -1;
    for (const TPozycjaPliku &p : w.Pozycje) {
        if (p.Nr <= previous || p.Nr < 0 || (format != TFormatTekstowy::Brak && p.Nr >= lines))
            fail("position numbers do not rise within the file");
        previous = p.Nr;
        switch (format) {
        case TFormatTekstowy::SrednikKrotki:
        case TFormatTekstowy::SrednikDlugi:
            if (!asciiAlnumUpper(p.KodKreskowy) || p.Kolektor || !p.CenaZakJestNetto
                || p.IndTowJakoKodKreskowy != (format == TFormatTekstowy::SrednikKrotki)
                || (format == TFormatTekstowy::SrednikKrotki && (!p.Nazwa.isEmpty() || !p.JednZak.isEmpty())))
                fail("an unsound semicolon position");
            break;
        case TFormatTekstowy::Kolektor:
            if (!p.Kolektor || p.KodKreskowy.contains(QLatin1Char(' ')) || p.CenaZakNetto != Currency()
                || !p.JednZak.isEmpty() || p.Nazwa.contains(QLatin1Char(',')))
                fail("an unsound collector position");
            break;
        case TFormatTekstowy::KluczWartosc:
            if (p.Kolektor || p.IndTowJakoKodKreskowy || p.CenaSprzBrutto != Currency())
                fail("an unsound key-and-value position");
            break;
        case TFormatTekstowy::Brak: // XML
            if (p.Kolektor || p.IndTowJakoKodKreskowy || p.CenaSprzBrutto != Currency() || !p.CenaZakJestNetto
                || (p.Ilosc <= Currency() && p.CenaZakNetto != Currency()))
                fail("an unsound XML position");
            break;
        }
    }
}

TOdczytPliku readLines(const QStringList &lines, TFormatTekstowy format)
{
    switch (format) {
    case TFormatTekstowy::SrednikKrotki:
        return WczytajPlikCSV(lines, true, false);
    case TFormatTekstowy::SrednikDlugi:
        return WczytajPlikCSV(lines, false, false);
    case TFormatTekstowy::KluczWartosc:
        return WczytajPlikKluczWartosc(lines);
    case TFormatTekstowy::Kolektor:
        return WczytajPlikKolektora(lines);
    case TFormatTekstowy::Brak:
        break;
    }
    return {};
}

TFormatTekstowy lineFormat()
{
    switch (kFormat) {
    case 3:
        return TFormatTekstowy::KluczWartosc;
    case 4:
        return TFormatTekstowy::SrednikKrotki;
    case 5:
        return TFormatTekstowy::SrednikDlugi;
    case 6:
        return TFormatTekstowy::Kolektor;
    default:
        return TFormatTekstowy::Brak;
    }
}

// The positions of the bytes; nullopt for XML refused.
std::optional<TOdczytPliku> read(const QByteArray &bytes, TFormatTekstowy *format = nullptr)
{
    if (kXml) {
        TOdczytPliku w;
        try {
            if (!WczytajPlikXML(bytes, w))
                return TOdczytPliku{};
        } catch (const EElekDostXml &e) {
            if (e.Line() < 0)
                fail("an XML error without its line");
            return std::nullopt;
        }
        checkSound(w, 0, TFormatTekstowy::Brak);
        return w;
    }
    const QStringList lines = WierszeTekstu(TekstPliku(bytes));
    if (kFormat == 7) {
        QStringList left;
        bool zXml = false;
        TOdczytPliku w;
        try {
            w = WczytajDostawe(bytes, false, &left, &zXml);
        } catch (const EElekDostXml &) {
            if (lines.isEmpty() || !lines.first().startsWith(QLatin1Char('<')))
                fail("a file that does not begin like XML raised the XML error");
            return std::nullopt;
        }
        const TFormatTekstowy f = zXml || lines.isEmpty() ? TFormatTekstowy::Brak : WczytajPlikTekstowyRodzaj(lines.first());
        if (!zXml && f == TFormatTekstowy::Brak && !w.Pozycje.isEmpty())
            fail("positions of a file in no format");
        if (!zXml && left != lines)
            fail("the file's lines were not kept");
        checkSound(w, zXml ? 0 : lines.size(), f);
        if (format)
            *format = f;
        return w;
    }
    const TOdczytPliku w = readLines(lines, lineFormat());
    checkSound(w, lines.size(), lineFormat());
    return w;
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

bool samePositions(const TOdczytPliku &a, const TOdczytPliku &b)
{
    return a.Pozycje == b.Pozycje;
}

void checkCutsAndEncodings(const QByteArray &bytes, const TOdczytPliku &whole, TFormatTekstowy format)
{
    const QString text = TekstPliku(bytes);
    // Cut at every byte after the first line: the positions before the cut
    // line are the whole file's first ones.
    // (Not for UTF-16, whose line ends are two bytes, nor for a file the
    // choice may take for XML, which a cut breaks.)
    const qsizetype firstLineEnd = bytes.indexOf('\n');
    const bool utf16File = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    const bool xmlLike = kFormat == 7 && text.startsWith(QLatin1Char('<'));
    if (bytes.size() <= kCutLimit && firstLineEnd >= 0 && !utf16File && !xmlLike) {
        for (qsizetype n = firstLineEnd + 1; n < bytes.size(); ++n) {
            TFormatTekstowy f = format;
            const auto cut = read(bytes.left(n), &f);
            if (!cut || f != format)
                fail("a cut after the first line changed the format");
            const qsizetype keep = cut->Pozycje.size() - 1;
            if (keep > whole.Pozycje.size())
                fail("a cut file read more positions than the whole");
            for (qsizetype k = 0; k < keep; ++k)
                if (!(cut->Pozycje[k] == whole.Pozycje[k]))
                    fail("a cut file read other positions than the whole one's");
        }
    }
    const QStringList lines = WierszeTekstu(text);
    const QString end = lines.isEmpty() ? QString() : QStringLiteral("\n");
    const QString lf = lines.join(QLatin1Char('\n')) + end;
    const QString crlf = lines.join(QStringLiteral("\r\n")) + (lines.isEmpty() ? QString() : QStringLiteral("\r\n"));
    std::vector<QByteArray> variants{"\xEF\xBB\xBF" + text.toUtf8(), utf16(text, true), utf16(text, false),
                                     "\xEF\xBB\xBF" + lf.toUtf8(), "\xEF\xBB\xBF" + crlf.toUtf8()};
    const QByteArray page = vask::encodeCodePage(text, vask::CodePage::Windows1250);
    if (vask::decodeCodePage(page, vask::CodePage::Windows1250) == text && !text.startsWith(QChar(0xFEFF))
        && !page.startsWith("\xEF\xBB\xBF") && !page.startsWith("\xFF\xFE") && !page.startsWith("\xFE\xFF"))
        variants.push_back(page);
    for (const QByteArray &v : variants) {
        TFormatTekstowy f = format;
        const auto again = read(v, &f);
        if (!again || f != format || !samePositions(*again, whole))
            fail("the file written in another encoding or with other line ends read otherwise");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TFormatTekstowy format = lineFormat();
    const auto whole = read(bytes, &format);
    if (!whole)
        return 0;
    if (kXml) {
        // A byte-order mark changes nothing of a file with no declared encoding.
        const QString text = TekstPliku(bytes);
        if (!bytes.startsWith("\xEF\xBB\xBF") && !text.contains(QLatin1String("encoding")) && !text.toUtf8().isEmpty()
            && QString::fromUtf8(bytes) == text) {
            const auto again = read("\xEF\xBB\xBF" + bytes);
            if (!again || !samePositions(*again, *whole))
                fail("a byte-order mark changed the XML read");
        }
        return 0;
    }
    if (kFormat == 7 && format == TFormatTekstowy::Brak)
        return 0;
    checkCutsAndEncodings(bytes, *whole, format);
    return 0;
}
