#include "devices/cards/cardcode.h"

namespace vask::devices {

void VeloxUniqueEncode(const QString &aKarta, QString &result)
{
    static const char digits[] = "0123456789ABCDEF";
    static const char reversed[] = "084C2A6E195D3B7F";
    result = aKarta;
    for (QChar &c : result) {
        const int v = c.unicode() < 128 ? QByteArrayView(digits).indexOf(char(c.toUpper().unicode())) : -1;
        if (v >= 0)
            c = QLatin1Char(reversed[v]);
    }
}

QString VeloxUniqueEncoded(const QString &aKarta)
{
    QString r;
    VeloxUniqueEncode(aKarta, r);
    return r;
}

} // namespace vask::devices

namespace vask::devices {

QString MaskedCode(const QString &code)
{
    if (code.size() <= 4)
        return code;
    return QString(code.size() - 4, QLatin1Char('*')) + code.right(4);
}

} // namespace vask::devices
