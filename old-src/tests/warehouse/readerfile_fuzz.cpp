// Bytes of any kind through the reader-file reading of the waiting room. The
// first byte picks the field widths. A file may end only in the reader's
// refusal; every line handed over keeps within its fields, and a file that
// reads, cut at any byte, is refused or reads as its first whole lines.
// Built as a libFuzzer target (VASK_FUZZ) and, with the shared replay main,
// as a CTest program replaying the corpus.

#include "warehouse/nonstop/poczekalnia.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using vask::warehouse::TLiniaPoczekalni;
using vask::warehouse::TSzerokosciPoczekalni;

constexpr qsizetype kCutLimit = 2048;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "reader file fuzz: %s\n", what);
    std::abort();
}

std::optional<QList<TLiniaPoczekalni>> read(const QByteArray &bytes, const TSzerokosciPoczekalni &s)
{
    try {
        return vask::warehouse::CzytajPlikCzytnika(bytes, s, QStringLiteral("fuzz.txt"));
    } catch (const vask::Exception &) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    TSzerokosciPoczekalni s;
    if (data[0] != 'D') { // "D...": the default widths, else small ones from the byte
        s.Nazwa = 1 + data[0] % 20;
        s.EAN = 1 + (data[0] / 20) % 14;
        s.Ilosc = 1 + data[0] % 7;
        s.Cena = 1 + data[0] % 5;
    }
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const std::optional<QList<TLiniaPoczekalni>> linie = read(bytes, s);
    if (!linie)
        return 0;
    int poprzedni = 0;
    for (const TLiniaPoczekalni &l : *linie) {
        if (l.Nr <= poprzedni || l.Nazwa.size() > s.Nazwa || l.EAN.size() > s.EAN || l.Cena.size() > s.Cena
            || l.Cena.contains(QLatin1Char('.')))
            fail("a line outside its fields was handed over");
        poprzedni = l.Nr;
    }
    if (bytes.size() > kCutLimit)
        return 0;
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const std::optional<QList<TLiniaPoczekalni>> ucieta = read(bytes.left(n), s);
        if (!ucieta)
            continue;
        if (ucieta->size() > linie->size())
            fail("a cut file has more lines");
        for (qsizetype i = 0; i < ucieta->size(); ++i)
            if ((*ucieta)[i].Ilosc != (*linie)[i].Ilosc || (*ucieta)[i].EAN != (*linie)[i].EAN)
                fail("a cut file reads other counts");
    }
    return 0;
}
