#include "devices/fiscal/forcom/promoxml.h"

#include <QXmlStreamReader>

namespace vask::devices {

class TPromoXmlBuilder
{
public:
    static TPromoNode *add(TPromoNode *parent, const QString &name)
    {
        auto node = std::make_unique<TPromoNode>();
        node->name = name;
        node->m_parent = parent;
        node->m_index = parent->children.size();
        TPromoNode *raw = node.get();
        parent->children.push_back(std::move(node));
        return raw;
    }
    static void unlink(TPromoNode &root) { root.m_parent = nullptr; }
};

const TPromoNode *TPromoNode::child(QStringView childName) const
{
    for (const auto &c : children)
        if (c->name == childName)
            return c.get();
    return nullptr;
}

const TPromoNode *TPromoNode::path(QStringView steps) const
{
    const TPromoNode *at = this;
    for (QStringView step : steps.split(u'/')) {
        at = at->child(step);
        if (!at)
            return nullptr;
    }
    return at;
}

QString TPromoNode::value(QStringView childName) const
{
    const TPromoNode *c = child(childName);
    return c ? c->text : QString();
}

const TPromoNode *TPromoNode::nextSibling() const
{
    if (!m_parent || m_index + 1 >= m_parent->children.size())
        return nullptr;
    return m_parent->children[m_index + 1].get();
}

TPromoDocument ParsePromoXml(const QByteArray &xml, qsizetype limit)
{
    TPromoDocument doc;
    if (xml.size() > limit) {
        doc.error = QStringLiteral("Plik promocji jest za duży (%1 B, najwyżej %2 B)").arg(xml.size()).arg(limit);
        return doc;
    }
    QXmlStreamReader reader(xml);
    // The holder of the root; the root is its only child.
    auto holder = std::make_unique<TPromoNode>();
    TPromoNode *at = holder.get();
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            doc.error = QStringLiteral("Plik promocji z deklaracją DOCTYPE nie jest przyjmowany");
            return doc;
        case QXmlStreamReader::EntityReference:
            doc.error = QStringLiteral("Plik promocji z nieznaną encją nie jest przyjmowany");
            return doc;
        case QXmlStreamReader::StartElement:
            if (++depth > kMaxPromoXmlDepth) {
                doc.error = QStringLiteral("Plik promocji ma za głębokie zagnieżdżenie elementów");
                return doc;
            }
            at = TPromoXmlBuilder::add(at, reader.name().toString());
            break;
        case QXmlStreamReader::EndElement:
            at->text = at->text.trimmed();
            at = const_cast<TPromoNode *>(at->parent());
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (depth > 0)
                at->text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        doc.error = QStringLiteral("Błąd pliku promocji w wierszu %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
        return doc;
    }
    if (holder->children.empty()) {
        doc.error = QStringLiteral("Plik promocji jest pusty");
        return doc;
    }
    doc.root = std::move(holder->children.front());
    // The root keeps no link to the holder that goes now.
    TPromoXmlBuilder::unlink(*doc.root);
    return doc;
}

namespace {

TPromoVocabulary makeBasic()
{
    TPromoVocabulary v;
    v.Promo = QStringLiteral("loyaltypromo");
    v.PromoId = QStringLiteral("promoid");
    v.Type = QStringLiteral("type");
    v.Status = QStringLiteral("status");
    v.DateBegin = QStringLiteral("datebegin");
    v.TimeBegin = QStringLiteral("timeofdaybegin");
    v.DateEnd = QStringLiteral("dateend");
    v.TimeEnd = QStringLiteral("timeofdayend");
    v.Desc = QStringLiteral("desc");
    v.MinValue = QStringLiteral("minvalue");
    v.Items = QStringLiteral("items");
    v.GroupIndex = QStringLiteral("groupindex");
    v.ProductId = QStringLiteral("productid");
    v.PromoValue = QStringLiteral("promovalue");
    v.ItemId = QStringLiteral("id");
    v.Plu = QStringLiteral("plu");
    v.Quantity = QStringLiteral("quantity");
    v.Percent = QStringLiteral("percent");
    v.RoundOff = QStringLiteral("round-off");
    v.Correction = QStringLiteral("correction");
    v.GroupItems = QStringLiteral("items/groupitem");
    v.ProductItems = QStringLiteral("items/productitem");
    v.RangeItems = QStringLiteral("items/rangeitem");
    v.Body = QStringLiteral("body");
    v.FoProducts = QStringLiteral("foproducts");
    v.Fuel = QStringLiteral("fuel");
    v.SalePrice = QStringLiteral("saleprice");
    v.JmCode = QStringLiteral("jmcode");
    v.VatCode = QStringLiteral("vatcode");
    v.ShortName = QStringLiteral("shortname");
    v.Name = QStringLiteral("name");
    v.ProductIndex = QStringLiteral("productindex");
    return v;
}

TPromoVocabulary makeExtended()
{
    TPromoVocabulary v;
    v.Promo = QStringLiteral("LoyaltyPromo");
    v.PromoId = QStringLiteral("Id");
    v.Type = QStringLiteral("Type");
    v.Status = QStringLiteral("Status");
    v.DateBegin = QStringLiteral("BeginDate");
    v.TimeBegin = QStringLiteral("TimeOfDayBegin");
    v.DateEnd = QStringLiteral("EndDate");
    v.TimeEnd = QStringLiteral("TimeOfDayEnd");
    v.Desc = QStringLiteral("Name");
    v.MinValue = QStringLiteral("MinValue");
    v.Items = QStringLiteral("Items");
    v.GroupIndex = QStringLiteral("GroupIndex");
    v.ProductId = QStringLiteral("ProductId");
    v.PromoValue = QStringLiteral("PromoValue");
    v.ItemId = QStringLiteral("Id");
    v.Plu = QStringLiteral("Plu");
    v.Quantity = QStringLiteral("Quantity");
    v.Percent = QStringLiteral("Percent");
    v.RoundOff = QStringLiteral("Round-off");
    v.Correction = QStringLiteral("Correction");
    v.GroupItems = QStringLiteral("Items/GroupItem");
    v.ProductItems = QStringLiteral("Items/ProductItem");
    v.RangeItems = QStringLiteral("Items/RangeItem");
    v.Body = QStringLiteral("Body");
    v.FoProducts = QStringLiteral("Products");
    v.Fuel = QStringLiteral("Fuel");
    v.SalePrice = QStringLiteral("SalePrice");
    v.JmCode = QStringLiteral("JmCode");
    v.VatCode = QStringLiteral("VatCode");
    v.ShortName = QStringLiteral("Shortname");
    v.Name = QStringLiteral("Name");
    v.ProductIndex = QStringLiteral("ProductIndex");
    return v;
}

bool &extendedOn()
{
    static bool on = false;
    return on;
}

} // namespace

const TPromoVocabulary &BasicPromoVocabulary()
{
    static const TPromoVocabulary v = makeBasic();
    return v;
}

const TPromoVocabulary &ExtendedPromoVocabulary()
{
    static const TPromoVocabulary v = makeExtended();
    return v;
}

const TPromoVocabulary &PromoVocabulary()
{
    return extendedOn() ? ExtendedPromoVocabulary() : BasicPromoVocabulary();
}

void SetExtendedPromoVocabulary(bool extended)
{
    extendedOn() = extended;
}

} // namespace vask::devices
