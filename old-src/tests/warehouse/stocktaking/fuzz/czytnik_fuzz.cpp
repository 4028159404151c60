// Bytes of any kind through the reader of the counts, as CZYTNIK_FUZZ_TRYB
// chooses when built: 1 download.txt, 2 a file chosen through "Dane z
// pliku". Every line must read into at most four fields no wider than their
// columns, without trailing blanks; a line read again with blanks added at
// its end reads the same; a number taken from a field is one the
// workstation writes. Built as a libFuzzer target (VASK_FUZZ) and, with the
// replay program, as a CTest program replaying the corpus.

#include "warehouse/stocktaking/czytnikpliki.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifndef CZYTNIK_FUZZ_TRYB
#error "CZYTNIK_FUZZ_TRYB names the reading"
#endif

namespace {

using namespace vask::warehouse;

constexpr bool kZPliku = CZYTNIK_FUZZ_TRYB == 2;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "reader file fuzz (mode %d): %s\n", CZYTNIK_FUZZ_TRYB, what);
    std::abort();
}

bool koniecBialy(const QString &s)
{
    return !s.isEmpty() && s.back() == QLatin1Char(' ');
}

void sprawdzLinie(const QString &tekst, const TSzerokosciCzytnika &w)
{
    const TLiniaCzytnika l = CzytajLinie(tekst, w, kZPliku);
    if (l.Pola < 0 || l.Pola > 4)
        fail("more fields than the layout has");
    if ((l.Pola == 0) != (tekst.count(QLatin1Char(' ')) == tekst.size()))
        fail("a line is empty exactly when it holds nothing but blanks");
    if (l.Nazwa.size() > w.Nazwa || l.EAN.size() > w.EAN || l.Ilosc.size() > w.Ilosc || l.Cena.size() > w.Cena)
        fail("a field wider than its column");
    if (koniecBialy(l.Nazwa) || koniecBialy(l.EAN) || koniecBialy(l.Ilosc) || koniecBialy(l.Cena))
        fail("a field ends with a blank");
    if (kZPliku && (l.Ilosc.endsWith(QLatin1Char(',')) && l.Ilosc.count(QLatin1Char(',')) == 1))
        fail("a quantity ends with its only comma");
    const TLiniaCzytnika dluzsza = CzytajLinie(tekst + QStringLiteral("   "), w, kZPliku);
    if (dluzsza.Pola != l.Pola || dluzsza.Nazwa != l.Nazwa || dluzsza.EAN != l.EAN || dluzsza.Ilosc != l.Ilosc
        || dluzsza.Cena != l.Cena)
        fail("blanks at the end of a line change what it reads");
    static const QRegularExpression liczba(QStringLiteral("^[+-]?[0-9]{1,14}(,[0-9]{1,4})?$"));
    for (const QString &pole : {l.Ilosc, l.Cena})
        if (LiczbaCzytnika(pole) && !liczba.match(pole.trimmed()).hasMatch())
            fail("a number the workstation does not write was taken");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList linie = LinieZPliku(bytes);
    // The default widths, and narrow and wide ones from the file's first byte.
    TSzerokosciCzytnika w;
    sprawdzLinie(QString(), w);
    for (const QString &l : linie)
        sprawdzLinie(l, w);
    if (size > 0) {
        TSzerokosciCzytnika inne;
        inne.Nazwa = data[0] % 40;
        inne.EAN = (data[0] / 2) % 30;
        inne.Ilosc = data[0] % 9;
        inne.Cena = (data[0] / 3) % 9;
        for (const QString &l : linie)
            sprawdzLinie(l, inne);
    }
    return 0;
}
