#include "contractors/card/listaemail.h"

#include <QRegularExpression>
#include <QStringList>

namespace vask::contractors {
namespace {

const QRegularExpression &wzorzec()
{
    // The characters of an unquoted word, a quoted string of 7-bit characters,
    // a dotted local part, domain labels without a leading or trailing hyphen
    // and a last label of letters only, or an address literal.
    static const QString atext = QStringLiteral("[A-Za-z0-9!#$%&'*+\\-/=?^_`{|}~]");
    static const QString qstring =
        QStringLiteral("\"(?:[\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f\\x21\\x23-\\x5b\\x5d-\\x7f]|\\\\[\\x01-\\x09\\x0b\\x0c\\x0e-\\x7f])*\"");
    static const QString local = QStringLiteral("(?:%1+(?:\\.%1+)*|%2)").arg(atext, qstring);
    static const QString octet = QStringLiteral("(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])");
    static const QString domain =
        QStringLiteral("(?:(?:[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?\\.)+[A-Za-z]{2,}"
                       "|\\[(?:%1\\.){3}%1\\]"
                       "|\\[[A-Za-z0-9-]*[A-Za-z0-9]:[\\x01-\\x5a\\x5e-\\x7f]+\\])")
            .arg(octet);
    static const QString addr = QStringLiteral("%1@%2").arg(local, domain);
    static const QString name = QStringLiteral("(?:(?:%1+|%2)\\s+)*").arg(atext, qstring);
    static const QRegularExpression re(QStringLiteral("\\A(?:%1|%2<%1>)\\z").arg(addr, name));
    return re;
}

} // namespace

bool CzyAdresEmail(const QString &adres)
{
    return adres.size() > 2 && wzorzec().match(adres).hasMatch();
}

bool SprawdzListeAdresowEmail(QString &Lista)
{
    if (Lista.isEmpty())
        return false;
    QStringList items = Lista.split(QLatin1Char(';'));
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        const QString item = items.at(i).trimmed();
        if (!item.isEmpty()) {
            if (!CzyAdresEmail(item))
                return false;
            items[i] = item;
        } else if (items.size() > 1) {
            items.removeAt(i);
        } else {
            items[i] = item;
        }
    }
    Lista = items.join(QLatin1Char(';'));
    return true;
}

} // namespace vask::contractors
