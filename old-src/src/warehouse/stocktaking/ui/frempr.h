#pragma once

// "Przychód/Rozchód": the stocktaking's printouts run through the report
// form's print, screen and CSV actions; the form itself is never shown.

#include "print/ui/fmain.h"
#include "warehouse/stocktaking/remprint.h"

namespace vask::warehouse {

class TRemPrintForm : public TfMain
{
    Q_OBJECT

public:
    explicit TRemPrintForm(QWidget *parent = nullptr);

    // RemArkusz: 0 the register, 1 the counting sheet, 2 the surplus and
    // shortage statement, 4 the CSV.
    void Wydruk(const TPTSRem &p, int RemArkusz);
    void DrukNaEkran(const TPTSRem &p, int RemArkusz);
    void DrukDoCSV(const TPTSRem &p, const QString &plik);

    static quint16 Szablon(int RemArkusz);

protected:
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    TPTSRem m_p;
    int m_arkusz = 0;
    QString m_plik;
};

} // namespace vask::warehouse
