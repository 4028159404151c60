#pragma once

// The line dialog of the price correction, "Edycja pozycji korekty": the
// price and the value follow each other; the quantity is read-only.

#include "purchases/receiptcorrections/korektacenydialogi.h"

#include <QDialog>

class QLabel;

namespace vask {
class TNumericEdit;
}

namespace vask::purchases {

class TfKorektaPZPoz : public QDialog
{
    Q_OBJECT
public:
    explicit TfKorektaPZPoz(QWidget *parent = nullptr);
    void SetData(const db::TRecPozDokPrzych &poz, const QString &nazwa, bool paliwo, int miejscaIlosci = 0);
    void GetData(db::TRecPozDokPrzych &poz) const { m_logika.GetData(poz); }
    void bOKClick();

    QLabel *stNazwa = nullptr;
    TNumericEdit *edCena = nullptr, *edIlosc = nullptr, *edWartosc = nullptr;

private:
    TKorektaPZPozLogika m_logika;
};

} // namespace vask::purchases
