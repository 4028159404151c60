#pragma once

// "Stany barowe": the bar stock snapshots, the positions of the chosen one
// (raw materials, the other goods or both) and their printout (161) on the
// report printer or the screen.

#include "warehouse/bar/barstany.h"

#include <QSqlDatabase>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vask::warehouse {

class TfStanyMagBar : public QWidget
{
    Q_OBJECT

public:
    explicit TfStanyMagBar(QSqlDatabase db, QWidget *parent = nullptr);
    ~TfStanyMagBar() override;

    // The positions of the chosen snapshot as the assortment boxes ask,
    // the goods item selected before selected again.
    void OdswiezPozycje();
    void Drukuj();
    void NaEkran();

    // The chosen snapshot (0 when there is none) and the print's record.
    qint32 StanID() const;
    TPTBarStany Parametry() const;
    const QList<TPozStanyBar> &Pozycje() const { return m_pozycje; }
    // The screen's print file, kept until the window goes.
    const QString &PlikEkranu() const { return m_plik; }

    QComboBox *cbStany;
    QTableWidget *gridPozycje;
    QLineEdit *eSzukaj;
    QCheckBox *cbSurowce, *cbTowary;
    QPushButton *bDrukuj, *bNaEkran, *bZamknij;

private:
    void szukaj(const QString &tekst);
    void pokazBlad(int wynik);

    QSqlDatabase m_db;
    QList<TPozStanyBar> m_pozycje;
    QString m_plik;
};

} // namespace vask::warehouse
