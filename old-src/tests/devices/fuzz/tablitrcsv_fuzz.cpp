// The CSV litre-table reader: any bytes give rows or a message, and rows read
// back from what the writer makes of them.
#include "devices/forecourt/tanks/tablitrfiles.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (QChar sep : {QLatin1Char(';'), QLatin1Char(','), QLatin1Char(' ')}) {
        QString error;
        const auto rows = vask::forecourt::ReadLitrCsv(bytes, sep, &error);
        if (!rows && error.isEmpty())
            std::abort();
        if (rows && sep == QLatin1Char(';') && !rows->empty()) {
            const QByteArray again = vask::forecourt::WriteLitrCsv(*rows, QStringLiteral(";"));
            QString e2;
            const auto back = vask::forecourt::ReadLitrCsv(again, QLatin1Char(';'), &e2);
            if (again.size() > 7 && (!back || *back != *rows))
                std::abort();
        }
    }
    return 0;
}
