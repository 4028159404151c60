// The fleet terminal files' readers on any bytes: each gives its records or
// raises TBladPlikuPSK, never anything else, and never more records than
// lines. The first byte picks the reader.
#include "core/util/codepages.h"
#include "fleet/importpsk.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The selector byte must exist before data[0] is read, and size - 1 would wrap around for an
    // input of no bytes.
    if (size == 0)
        return 0;
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QString t = vask::decodeCodePage(body, vask::CodePage::Windows1250);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // split gives at least one element, so an input of the selector byte alone still reaches the
    // reader as one empty line.
    const QStringList linie = t.split(QLatin1Char('\n'));
    const QString nazwa = QStringLiteral("fuzz");
    try {
        switch (data[0] % 4) {
        case 0:
            // The first line is a header and gives no record, so the count has to stay strictly
            // below the number of lines: three lines give two groups at the most.
            if (vask::fleet::ParsujGrProdKKI(linie, nazwa).size() >= linie.size() && !linie.isEmpty())
                std::abort();
            break;
        case 1:
            for (const auto &p : vask::fleet::ParsujProdKKI(linie, nazwa))
                if (p.EAN.size() > 13)
                    std::abort();
            break;
        case 2:
            if (vask::fleet::ParsujGrupyFloty(linie, nazwa).size() > linie.size())
                std::abort();
            break;
        default: {
            const vask::fleet::TPlikBankKKI b = vask::fleet::ParsujBankKKI(linie, nazwa);
            // A bank file gives either an error text or ranges. Both together would mean that part
            // of a refused file could be loaded.
            if (!b.Blad.isEmpty() && !b.Zakresy.isEmpty())
                std::abort();
            for (const auto &z : b.Zakresy)
                if (z.PrefixOd.isEmpty() || z.PrefixOd.size() > 20 || z.PrefixDo.size() > 20)
                    std::abort();
            break;
        }
        }
    } catch (const vask::fleet::TBladPlikuPSK &) {
    }
    return 0;
}
