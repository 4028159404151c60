#pragma once

// The lists of stocktakings and of waiting-room files as the screens show
// them: states and the empty group in words, the raw values for editing.

#include "core/ui/vxlquery.h"

namespace vask::warehouse {

class TRemLista : public TVxlQuery
{
public:
    enum Rodzaj { Remanenty, PlikiPoczekalni };

    explicit TRemLista(Rodzaj rodzaj, QObject *parent = nullptr);

    Rodzaj rodzaj() const { return m_rodzaj; }

    // Display: a stocktaking's STAN "Otwarty" (1) or "Zamknięty", its empty
    // GRUPANAZWA "Wszystkie grupy"; a file's STAN "Nowy" (1) or "Użyty".
    // The edit role keeps the stored values.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // A file's STAN can be set: one committed update, then the list is
    // reopened on the same file. False when it fails (BladZapisu says why).
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    const db::DbError &BladZapisu() const { return m_blad; }

private:
    Rodzaj m_rodzaj;
    db::DbError m_blad;
};

} // namespace vask::warehouse
