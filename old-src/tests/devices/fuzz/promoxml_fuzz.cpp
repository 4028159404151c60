// The promotion reader on any bytes: the document read (or refused), then
// every element walked as both vocabularies' readers walk it, with their
// date, time and number rules. Nothing may crash, a refused document has a
// reason, a read one nests no deeper than the limit.

#include "devices/fiscal/forcom/dmimpfcpromo.h"
#include "devices/fiscal/forcom/promoxml.h"

#include <QTime>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

using namespace vask::devices;

namespace {

int walk(const TPromoNode &n, int depth)
{
    if (depth > kMaxPromoXmlDepth)
        std::abort();
    const TPromoVocabulary &b = BasicPromoVocabulary();
    const TPromoVocabulary &e = ExtendedPromoVocabulary();
    for (const TPromoVocabulary *v : {&b, &e}) {
        for (const QString &p : {v->GroupItems, v->ProductItems, v->RangeItems}) {
            for (const TPromoNode *i = n.path(p); i; i = i->nextSibling())
                if (i->parent() != n.path(p)->parent())
                    std::abort();
        }
        try {
            PromoDate(n.child(v->DateBegin));
        } catch (const std::runtime_error &) {
        }
        try {
            PromoTime(n.value(v->TimeBegin));
        } catch (const std::runtime_error &) {
        }
    }
    try {
        const QTime t = PromoSecondsTime(n.text);
        if (!t.isValid())
            std::abort();
    } catch (const std::runtime_error &) {
    }
    PromoConditionTypeCode(n.text);
    PromoProfitTypeCode(n.text);
    int deepest = depth;
    for (const auto &c : n.children) {
        if (c->parent() != &n)
            std::abort();
        deepest = std::max(deepest, walk(*c, depth + 1));
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TPromoDocument doc = ParsePromoXml(bytes, 1 << 20);
    if (!doc.root) {
        if (doc.error.isEmpty())
            std::abort();
        return 0;
    }
    if (!doc.error.isEmpty() || doc.root->parent() || doc.root->nextSibling())
        std::abort();
    walk(*doc.root, 1);
    return 0;
}
