#pragma once

// "Odczyty zbiorników i liczników": the saved readings, newest first, with
// the tanks and meters of the current one; a new reading, its print and its
// preview.

#include "devices/forecourt/readings/mododczyty.h"
#include "devices/forecourt/readings/rapodczyty.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QTableWidget;

namespace vask {
class ActionOpeners;
}

namespace vask::forecourt {

class TFBrOdczytyZbiorniki : public QWidget
{
    Q_OBJECT

public:
    explicit TFBrOdczytyZbiorniki(QSqlDatabase db, QWidget *parent = nullptr);
    ~TFBrOdczytyZbiorniki() override;

    void Odswiez();
    void OdczytajPomiar();
    void Drukuj();
    void DrukujNaEkran();
    // The reading of the current header row; 0 without one.
    qint32 BiezacyOdczyt() const;

    // The reading module of "&Odczytaj pomiar" and the global settings
    // (GlobalRegAccess when null); tests give their own.
    std::function<std::unique_ptr<TModOdczyty>()> NowyModul;
    TRegAccess *Global = nullptr;

    QTableWidget *Naglowki() const { return m_nagl; }
    QTableWidget *Zbiorniki() const { return m_zb; }
    QTableWidget *Liczniki() const { return m_licz; }
    QString PlikWydruku() const { return m_plik; }

private:
    void pokazSzczegoly();

    QSqlDatabase m_db;
    TdmRapOdczyty m_dm;
    std::vector<TNaglowekOdczytu> m_naglowki;
    QTableWidget *m_nagl = nullptr;
    QTableWidget *m_zb = nullptr;
    QTableWidget *m_licz = nullptr;
    QString m_plik;
};

// acOdczytySond: the browser, opened once.
void RegisterOdczytyOpeners(ActionOpeners &openers);

} // namespace vask::forecourt
