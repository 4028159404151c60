#pragma once

// "Aktualny stan magazynu surowców": the text report of the raw-material
// stock without a period, with or without purchase prices (154 or 153) and
// zero stocks.

#include "print/ui/fmain.h"
#include "warehouse/rawmaterials/stanmagaktsur.h"

class QCheckBox;

namespace vask::warehouse {

class TfStanMagSur : public TfMain
{
    Q_OBJECT

public:
    // 'db' the session the printout reads (the main one when not valid).
    explicit TfStanMagSur(QSqlDatabase db = {}, QWidget *parent = nullptr);

    QCheckBox *cbZCenami = nullptr;
    QCheckBox *cbStanyZerowe = nullptr;
    // The record of the last print, as the template engine got it.
    const TPTStanMagAktSur &PrnSource() const { return m_prn; }

protected:
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    TPTStanMagAktSur m_prn;
};

} // namespace vask::warehouse
