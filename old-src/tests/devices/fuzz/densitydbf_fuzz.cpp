// The density table's dBase reader over shapelib's memory hooks.
#include "devices/forecourt/tanks/densitydbf.h"

#include <cstdint>
#include <cstdlib>

// Aborts when a refusal comes without a message, or when an accepted row has an empty Temperatura
// or WspolczynnikKor; accepted input without rows passes the loop untouched.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const auto rows = vask::forecourt::ReadDensityDbf(bytes, &error);
    if (!rows && error.isEmpty())
        std::abort();
    if (rows)
        for (const auto &r : *rows)
            if (r.Temperatura.isEmpty() || r.WspolczynnikKor.isEmpty())
                std::abort();
    return 0;
}
