#pragma once

// What the stocktaking's list windows share: a big bold title, and a grid
// showing some columns of a query, in a given order, under Polish titles.

#include <QIdentityProxyModel>
#include <QString>

#include <utility>
#include <vector>

class QLabel;
class QTableView;
class QWidget;

namespace vask {
class TVxlQuery;
}

namespace vask::warehouse {

QLabel *TytulOkna(const QString &tekst, QWidget *parent);

// Columns as (field, title); dates and times show as "yyyy-MM-dd hh:mm:ss".
class TKolumnyZTytulami : public QIdentityProxyModel
{
public:
    using Kolumny = std::vector<std::pair<const char *, const char *>>;
    TKolumnyZTytulami(Kolumny kolumny, QObject *parent) : QIdentityProxyModel(parent), m_kolumny(std::move(kolumny)) {}
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    const Kolumny &kolumny() const { return m_kolumny; }

private:
    Kolumny m_kolumny;
};

// A read-only grid of whole rows over 'zbior' through the titles' model;
// UkladKolumn hides the other columns and puts these in their order.
QTableView *SiatkaKolumn(TVxlQuery *zbior, TKolumnyZTytulami *kolumny, QWidget *parent);
void UkladKolumn(QTableView *siatka, TVxlQuery *zbior, const TKolumnyZTytulami &kolumny);

} // namespace vask::warehouse
