// The SENT service's three reply parsers on any bytes: each either gives a
// result, nothing, or raises std::runtime_error, never anything else. The
// first byte picks the parser.
#include "fuel/sentserwis.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    try {
        switch (data[0] % 3) {
        case 0:
            if (auto l = vask::fuel::ParseSENTLogin(body); l && l->Token.size() > body.size())
                std::abort();
            break;
        case 1:
            if (auto k = vask::fuel::ParseSENTKierowcy(body); k && qsizetype(k->lista.size()) > body.size())
                std::abort();
            break;
        default:
            if (auto s = vask::fuel::ParseSENTLista(body); s && qsizetype(s->lista.size()) > body.size())
                std::abort();
            break;
        }
    } catch (const std::runtime_error &) {
    }
    return 0;
}
