/*
 * Keeps one replaceable look-up for captions; while none is set, CommonText returns the default
 * text it was given.
 */
#include "core/ui/commontext.h"

namespace vask {

namespace {
CommonTextLookup &lookup()
{
    static CommonTextLookup l;
    return l;
}
} // namespace

QString CommonText(const QString &key, const QString &defaultText)
{
    const CommonTextLookup &l = lookup();
    return l ? l(key, defaultText) : defaultText;
}

void setCommonTextLookup(CommonTextLookup l) { lookup() = std::move(l); }

} // namespace vask
