// The text litre-table reader and its number conversion.
#include "devices/forecourt/tanks/tablitrfiles.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const auto rows = vask::forecourt::ReadLitrTxt(bytes, &error);
    if (!rows && error.isEmpty())
        std::abort();
    // No accepted row may hold -1 in either field.
    if (rows)
        for (const auto &p : *rows)
            if (p.Wysokosc == -1 || p.Objetosc == -1)
                std::abort();
    // The converter also gets at most the first 64 bytes directly, even when the reader refused
    // them; the result is dropped, so only a crash shows.
    vask::forecourt::TekstNaSetne(QString::fromUtf8(bytes.left(64)));
    return 0;
}
