#pragma once

// "Dokument Przychodu": a receipt object shown read-only, its header, totals
// and positions; the one button closes it.

#include "purchases/receipts/dokprzychwidok.h"

#include <QDialog>

class QTableWidget;

namespace vask::sales {
class TeDostawa;
}

namespace vask::purchases {

class TfDokPrzych : public QDialog
{
public:
    TfDokPrzych(const TDaneDokPrzych &dane, QWidget *parent = nullptr);

    // Shows receipt 'dok' modally, its names read from the main session at
    // the station's network kind.
    static void Pokaz(const sales::TeDostawa &dok, QWidget *parent = nullptr);

    QTableWidget *Pozycje() const { return m_pozycje; }

private:
    QTableWidget *m_pozycje;
};

} // namespace vask::purchases
