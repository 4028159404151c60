#pragma once

// "MM +": raw materials taken in from another warehouse, built as a
// delivery with the sending contractor chosen on the form (or none).

#include "warehouse/rawmaterials/ui/fdostawasurowcow.h"

namespace vask::warehouse {

// A raw-material receipt of kind 63.
class TMMPlusSur : public TDostSur
{
public:
    explicit TMMPlusSur(QSqlDatabase session = {}, const Clock *zegar = nullptr) : TDostSur(std::move(session), zegar)
    {
        TypDok = kTypDokMMPlusSurowcow;
    }
};

class TFMMPlusSur : public TFDostawaSurowcow
{
    Q_OBJECT

public:
    TFMMPlusSur(std::unique_ptr<TMMPlusSur> mm, QSqlDatabase db, const Clock *zegar = nullptr,
                QWidget *parent = nullptr);

    // The supplier picker preset to the current one: the chosen one, 0 when cancelled.
    std::function<qint32(qint32 biezacy)> WybierzKontrahenta;

    // Without a question and without invoice data: saved and closed.
    void Zatwierdz() override;

    QPushButton *bKontrahent, *bCzyscKontrahenta;
};

} // namespace vask::warehouse
