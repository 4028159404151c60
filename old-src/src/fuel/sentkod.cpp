/*
 * Checks one transport number from left to right (length, prefix, date, final digits) and returns
 * at the first part that fails, with a Polish reason in 'powod' when the caller passed one.
 */
#include "fuel/sentkod.h"

#include <QDate>

namespace vask::fuel {

bool SprawdzKodSENT(const QString &kod, QString *powod)
{
    auto odmowa = [&](const QString &text) {
        if (powod)
            *powod = text;
        return false;
    };
    const QString k = kod.trimmed();
    if (k.size() != 18 && k.size() != 20)
        return odmowa(QStringLiteral("Kod \"SENT\" musi zawierać 18 znaków, a \"SENTZB\" 20 znaków"));
    QString reszta;
    // SENTZB is tested first because it also begins with SENT. SENT20240131000123 leaves 20240131
    // as the date and 000123 as the number; 18 characters starting with SENTZB leave four for the
    // number and are refused by the digit count at the latest.
    if (k.startsWith(QStringLiteral("SENTZB")))
        reszta = k.mid(6);
    else if (k.startsWith(QStringLiteral("SENT")))
        reszta = k.mid(4);
    else
        return odmowa(QStringLiteral("W podanym kodzie nie znaleziono na znaków \"SENT\" lub \"SENTZB\""));
    const QString data = reszta.left(8);
    bool ok = data.size() == 8;
    for (QChar c : data)
        ok = ok && c.isDigit() && c.unicode() < 128;
    const QDate d = ok ? QDate(data.left(4).toInt(), data.mid(4, 2).toInt(), data.mid(6, 2).toInt()) : QDate();
    if (!d.isValid())
        return odmowa(QStringLiteral("Po znakach SENT/SENTZB powinna znaleźć się data w formacie RRRRMMDD"));
    const QString numer = reszta.mid(8);
    bool cyfry = numer.size() == 6;
    for (QChar c : numer)
        cyfry = cyfry && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!cyfry)
        return odmowa(QStringLiteral("Ostatnia część kodu \"%1\" powinna składać się z 6 cyfr.").arg(numer));
    if (powod)
        powod->clear();
    return true;
}

} // namespace vask::fuel
