/*
 * Prepares the stocktaking printouts: the print methods store a copy of the data and the sheet
 * number, then start an inherited action, and GetPrnSource hands both over as source and template.
 */
#include "warehouse/stocktaking/ui/frempr.h"

namespace vask::warehouse {

TRemPrintForm::TRemPrintForm(QWidget *parent) : TfMain(parent)
{
    setWindowTitle(QStringLiteral("Przychód/Rozchód"));
    JobName = QStringLiteral("Remanent");
}

quint16 TRemPrintForm::Szablon(int RemArkusz)
{
    switch (RemArkusz) {
    case 1: return kSzablonRemArkSpis;
    case 2: return kSzablonRemPrzychRozch;
    case 4: return kSzablonRemSpisCSV;
    default: return kSzablonRemSpis;
    }
}

void TRemPrintForm::Wydruk(const TPTSRem &p, int RemArkusz)
{
    m_p = p;
    m_arkusz = RemArkusz;
    acDrukExecute();
}

void TRemPrintForm::DrukNaEkran(const TPTSRem &p, int RemArkusz)
{
    m_p = p;
    m_arkusz = RemArkusz;
    acDrukNaEkranExecute();
}

void TRemPrintForm::DrukDoCSV(const TPTSRem &p, const QString &plik)
{
    m_p = p;
    m_arkusz = 4;
    m_plik = plik;
    acDrukCSVExecute();
}

bool TRemPrintForm::GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID)
{
    if (m_arkusz == 4)
        FileOut = m_plik;
    // The pointer leads into this form, so it holds only while the form lives and shows whatever
    // data was stored last.
    aPrnSource = &m_p;
    aPrnTemplateID = Szablon(m_arkusz);
    return true;
}

} // namespace vask::warehouse
