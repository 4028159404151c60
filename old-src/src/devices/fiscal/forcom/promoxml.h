#pragma once

// The promotion files of the terminal-server transfer as a small element
// tree, and the two vocabularies of their element names. The files come
// from another firm: a document with a DOCTYPE (and so any entity of its
// own) is refused, and so is one above kMaxPromoXmlBytes or nested deeper
// than kMaxPromoXmlDepth.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace vask::devices {

inline constexpr qsizetype kMaxPromoXmlBytes = 16 * 1024 * 1024;
inline constexpr int kMaxPromoXmlDepth = 64;

class TPromoNode
{
public:
    QString name;
    // The element's own text, trimmed.
    QString text;
    std::vector<std::unique_ptr<TPromoNode>> children;

    // The first child of that name; none when missing.
    const TPromoNode *child(QStringView childName) const;
    // The first element along "a/b/c"; none when a step is missing.
    const TPromoNode *path(QStringView steps) const;
    // The text of the first child of that name, empty when missing.
    QString value(QStringView childName) const;
    // The next element of the same parent; none for the last or the root.
    const TPromoNode *nextSibling() const;
    const TPromoNode *parent() const { return m_parent; }

private:
    friend class TPromoXmlBuilder;
    TPromoNode *m_parent = nullptr;
    size_t m_index = 0;
};

struct TPromoDocument
{
    std::unique_ptr<TPromoNode> root;
    // Empty when the document was read; otherwise why it was refused.
    QString error;
};

TPromoDocument ParsePromoXml(const QByteArray &xml, qsizetype limit = kMaxPromoXmlBytes);

// The element names the promotion reader goes by.
struct TPromoVocabulary
{
    QString Promo, PromoId, Type, Status, DateBegin, TimeBegin, DateEnd, TimeEnd, Desc, MinValue, Items,
        GroupIndex, ProductId, PromoValue, ItemId, Plu, Quantity, Percent, RoundOff, Correction, GroupItems,
        ProductItems, RangeItems;
    // Kept with the rest for the transfer's other readers.
    QString Body, FoProducts, Fuel, SalePrice, JmCode, VatCode, ShortName, Name, ProductIndex;
};

const TPromoVocabulary &BasicPromoVocabulary();
const TPromoVocabulary &ExtendedPromoVocabulary();
// The program's vocabulary: the basic one until the start switches it.
const TPromoVocabulary &PromoVocabulary();
void SetExtendedPromoVocabulary(bool extended);

} // namespace vask::devices
