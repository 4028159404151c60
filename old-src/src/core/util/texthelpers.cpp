#include "core/util/texthelpers.h"

namespace vask {

bool PodzielTekst(QChar separator, const QString &text, QStringList &list, bool trim)
{
    list.clear();
    if (text.isEmpty())
        return false;
    QStringList parts = text.split(separator);
    // A trailing separator ends the last item; it does not start an empty one.
    if (text.endsWith(separator))
        parts.removeLast();
    for (QString item : std::as_const(parts)) {
        if (trim)
            item = item.trimmed();
        list << (item.isEmpty() ? QStringLiteral(" ") : item);
    }
    return !list.isEmpty();
}

QString PobierzPozycjeListy(const QStringList &list, int position)
{
    if (position < 1 || position > list.size())
        return {};
    return list.at(position - 1).trimmed();
}

QString TylkoZnakiAlfanum(const QString &text, bool withLetters)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool digit = u >= u'0' && u <= u'9';
        const bool letter = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        if (digit || (withLetters && letter))
            result += c;
    }
    return result;
}

} // namespace vask
