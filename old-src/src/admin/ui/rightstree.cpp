/*
 * Shows rights words as check boxes and turns the boxes back into words. setRights() keeps the
 * given words in m_words and stores in each box its catalogue index and the state it was shown
 * with. rights() starts from m_words and applies just the boxes whose state has changed since
 * then, without altering the tree, so it can be called repeatedly.
 */
#include "admin/ui/rightstree.h"

#include <QHeaderView>

namespace vask {

namespace {
// Index of the entry in RightsCatalogue(), by which rights() finds the section and the bits of a
// box.
constexpr int kEntryRole = Qt::UserRole + 1;
constexpr int kShownRole = Qt::UserRole + 2; // the state the box was shown with
}

RightsTree::RightsTree(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("tvUprawnienia"));
    setHeaderLabels({QStringLiteral("Uprawnienia")});
    header()->setStretchLastSection(true);
}

void RightsTree::setRights(const TTabelaUprawnien &words, const RightsSwitches &switches)
{
    clear();
    m_words = words;
    const auto &catalogue = RightsCatalogue();
    QTreeWidgetItem *section = nullptr;
    int sectionNo = -1;
    for (int i = 0; i < int(catalogue.size()); ++i) {
        const RightsCatalogueEntry &e = catalogue[size_t(i)];
        // An entry with no grant bits gets no box: its test below would hold for every word, and
        // ticking it would change nothing.
        if (e.grant == 0 || !RightShownWith(e, switches))
            continue;
        // A node is started whenever the section number changes, so entries of one section must
        // stand together in the catalogue; otherwise the section would appear twice.
        if (e.check.section != sectionNo) {
            sectionNo = e.check.section;
            section = new QTreeWidgetItem(this, {QStringLiteral("%1. %2").arg(sectionNo).arg(RightsSectionName(sectionNo))});
            section->setFlags(Qt::ItemIsEnabled);
        }
        auto *item = new QTreeWidgetItem(section, {e.Name()});
        item->setData(0, kEntryRole, i);
        const quint32 word = quint32(words[size_t(sectionNo)]);
        // Checked only when all grant bits are present: with grant 0x6 a word of 0x2 is shown
        // unchecked, and 0x7 checked.
        const Qt::CheckState state = (word & e.grant) == e.grant ? Qt::Checked : Qt::Unchecked;
        item->setCheckState(0, state);
        item->setData(0, kShownRole, int(state));
        item->setFlags(m_readOnly ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    }
    expandAll();
}

TTabelaUprawnien RightsTree::rights() const
{
    TTabelaUprawnien words = m_words;
    const auto &catalogue = RightsCatalogue();
    for (int s = 0; s < topLevelItemCount(); ++s) {
        const QTreeWidgetItem *section = topLevelItem(s);
        for (int c = 0; c < section->childCount(); ++c) {
            const QTreeWidgetItem *item = section->child(c);
            // A box left as shown changes nothing, so a word partly set by
            // another program keeps its bits.
            if (item->checkState(0) == Qt::CheckState(item->data(0, kShownRole).toInt()))
                continue;
            const RightsCatalogueEntry &e = catalogue[size_t(item->data(0, kEntryRole).toInt())];
            // Works on the current copy, so several boxes of one section add up. With grant 0x6,
            // ticking turns 0x2 into 0x6 and unticking turns 0x7 into 0x1.
            quint32 word = quint32(words[size_t(e.check.section)]);
            if (item->checkState(0) == Qt::Checked)
                word |= e.grant;
            else
                word &= ~e.grant;
            words[size_t(e.check.section)] = qint32(word);
        }
    }
    return words;
}

void RightsTree::setReadOnly(bool readOnly)
{
    // Remembered, because setRights() creates new items and gives them their flags from this
    // member.
    m_readOnly = readOnly;
    for (int s = 0; s < topLevelItemCount(); ++s) {
        QTreeWidgetItem *section = topLevelItem(s);
        for (int c = 0; c < section->childCount(); ++c)
            section->child(c)->setFlags(readOnly ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    }
}

// Compares the whole text, case included, and returns the first match in tree order. The pointer
// is valid until the next setRights(), which deletes the items.
QTreeWidgetItem *RightsTree::itemFor(const QString &name) const
{
    for (int s = 0; s < topLevelItemCount(); ++s) {
        QTreeWidgetItem *section = topLevelItem(s);
        for (int c = 0; c < section->childCount(); ++c)
            if (section->child(c)->text(0) == name)
                return section->child(c);
    }
    return nullptr;
}

} // namespace vask
