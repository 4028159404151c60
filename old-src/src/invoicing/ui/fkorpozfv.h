#pragma once

// "Edycja pozycji faktury": the price before discount and the discount of one
// position of a collective invoice in preparation. The window is a view over
// TKorPozFV; OK hands the edit to the write it was given.

#include "core/ui/vxlform.h"
#include "invoicing/korpozfv.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vask::invoicing {

class TdmFakturWZ;

class TFKorPozFV : public TfVxlForm
{
    Q_OBJECT

public:
    TFKorPozFV(QWidget *parent, const TKorPozFVDane &dane, TKorPozFV::TZapis zapis);

    TKorPozFV &Logika() { return m_logika; }

    QLineEdit *edCenaPrzedRabatem() const { return m_edCenaPrzed; }
    QLineEdit *edRabat() const { return m_edRabat; }
    QLineEdit *edCena() const { return m_edCena; }
    QLineEdit *edWartosc() const { return m_edWartosc; }
    QLineEdit *edIlosc() const { return m_edIlosc; }
    QLabel *labRabatJedn() const { return m_labRabatJedn; }
    QPushButton *btnOK() const { return m_btnOK; }

public slots:
    void accept() override;

private:
    void przelicz();

    TKorPozFV m_logika;
    TKorPozFV::TZapis m_zapis;
    QLineEdit *m_edNazwa = nullptr;
    QLineEdit *m_edIlosc = nullptr;
    QLineEdit *m_edCenaPrzed = nullptr;
    QLineEdit *m_edVat = nullptr;
    QLineEdit *m_edRabat = nullptr;
    QLineEdit *m_edCena = nullptr;
    QLineEdit *m_edWartosc = nullptr;
    QLabel *m_labRabatJedn = nullptr;
    QPushButton *m_btnOK = nullptr;
};

// Edits the position pozID of the invoice open in 'dm' and, on OK, writes it
// with EdytujPozFak. True when it was written. For every window of the
// collective invoices.
bool EdytujPozycjeFakturyWZ(QWidget *parent, TdmFakturWZ &dm, qint32 pozID);

} // namespace vask::invoicing
