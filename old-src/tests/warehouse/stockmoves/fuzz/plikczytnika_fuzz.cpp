// The inventory reader's file on any bytes: every line read is a trimmed,
// non-empty line of the input with a barcode, and a broken line is a line of
// the input; never a crash or a hang. The first byte picks the separator and
// the field numbers.
#include "warehouse/stockmoves/plikczytnika.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    vask::warehouse::TUstawieniaCzytnika u;
    const char separatory[] = {',', ';', '\t', '|'};
    u.Separator = QLatin1Char(separatory[data[0] % 4]);
    u.NrPolaKoduKresk = 1 + (data[0] >> 2) % 4;
    u.NrPolaIlosc = 1 + (data[0] >> 4) % 4;
    u.NrPolaCena = 1 + (data[0] >> 6) % 4;
    const QByteArray dane(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const vask::warehouse::TPlikCzytnika p = vask::warehouse::CzytajPlikCzytnika(dane, u);
    const qsizetype linie = dane.count('\n') + 1;
    for (const vask::warehouse::TLiniaPlikuKorekty &l : p.Linie)
        if (l.Tekst.isEmpty() || l.Tekst != l.Tekst.trimmed() || l.KodKresk.isEmpty() || l.NrLinii < 1
            || l.NrLinii > linie || l.Cena.raw() % 100 != 0)
            std::abort();
    if (p.BlednaLinia < 0 || p.BlednaLinia > linie)
        std::abort();
    return 0;
}
