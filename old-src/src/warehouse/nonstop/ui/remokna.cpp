/*
 * Builds the grids of the stocktaking lists without touching the query's own column order or
 * names. TKolumnyZTytulami sits between query and view and swaps field names for titles, while
 * UkladKolumn hides and moves sections in the view's header. Call SiatkaKolumn first, since it
 * connects the models, then UkladKolumn with the query open.
 */
#include "warehouse/nonstop/ui/remokna.h"

#include "core/ui/vxlquery.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace vask::warehouse {

QLabel *TytulOkna(const QString &tekst, QWidget *parent)
{
    auto *tytul = new QLabel(tekst, parent);
    QFont f = tytul->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    tytul->setFont(f);
    return tytul;
}

// Field names are lower-cased before comparing, so the names given in m_kolumny must be lower case
// themselves: "DataOd" from the query matches "dataod". A field without a title keeps its own
// name.
QVariant TKolumnyZTytulami::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole) {
        const QString pole = sourceModel()->headerData(section, o, role).toString().toLower();
        for (const auto &[p, t] : m_kolumny)
            if (pole == QLatin1String(p))
                return QString::fromUtf8(t);
    }
    return QIdentityProxyModel::headerData(section, o, role);
}

QVariant TKolumnyZTytulami::data(const QModelIndex &index, int role) const
{
    const QVariant v = QIdentityProxyModel::data(index, role);
    // Only the displayed text changes; other roles still return the QDateTime itself.
    if (role == Qt::DisplayRole && v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return v;
}

QTableView *SiatkaKolumn(TVxlQuery *zbior, TKolumnyZTytulami *kolumny, QWidget *parent)
{
    kolumny->setSourceModel(zbior);
    auto *siatka = new QTableView(parent);
    siatka->setModel(kolumny);
    siatka->setSelectionBehavior(QAbstractItemView::SelectRows);
    siatka->setSelectionMode(QAbstractItemView::SingleSelection);
    siatka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    siatka->verticalHeader()->hide();
    siatka->horizontalHeader()->setHighlightSections(false);
    siatka->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    siatka->horizontalHeader()->setStretchLastSection(true);
    return siatka;
}

void UkladKolumn(QTableView *siatka, TVxlQuery *zbior, const TKolumnyZTytulami &kolumny)
{
    for (int c = 0; c < zbior->columnCount(); ++c) {
        // Asked of the query, not of the proxy, which would answer with the title and match
        // nothing.
        const QString pole = zbior->headerData(c, Qt::Horizontal).toString().toLower();
        bool widoczna = false;
        for (const auto &[p, t] : kolumny.kolumny())
            widoczna = widoczna || pole == QLatin1String(p);
        siatka->setColumnHidden(c, !widoczna);
    }
    QHeaderView *tytuly = siatka->horizontalHeader();
    // Filling places from left to right keeps the earlier ones fixed. With fields id, lp, stan and
    // the wanted order stan, lp: stan moves from 2 to 0, giving stan, id, lp; then lp moves from 2
    // to 1, giving stan, lp, id. Logical indexes do not change, hence visualIndex(c) on each step.
    // A field the query lacks is skipped.
    for (int i = 0; i < int(kolumny.kolumny().size()); ++i) {
        const int c = zbior->fieldIndex(QLatin1String(kolumny.kolumny()[size_t(i)].first));
        if (c >= 0)
            tytuly->moveSection(tytuly->visualIndex(c), i);
    }
}

} // namespace vask::warehouse
