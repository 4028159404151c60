/*
 * Lets a print source match block tokens by number; surrounding blanks are trimmed, so " 7 "
 * matches 7.
 */
#include "print/printsource.h"

#include "print/templatetokens.h"

namespace vask {

bool TPrintSource::IsBlock(const TToken &token, int n)
{
    return IsBlock(token.Text(), n);
}

bool TPrintSource::IsBlock(const QString &tokenText, int n)
{
    bool ok = false;
    const int number = tokenText.trimmed().toInt(&ok);
    return (ok ? number : 0) == n;
}

} // namespace vask
