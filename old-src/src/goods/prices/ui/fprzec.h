#pragma once

// "Przeceny": the markdown documents with the lines of the current one, and
// its printout (F9). An MDI child; freed when closed.

#include "core/ui/controlobj.h"
#include "goods/prices/przecenylista.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vask {
class ActionOpeners;
}

namespace vask::goods {

class TFPrzec : public QWidget
{
    Q_OBJECT

public:
    TFPrzec(QSqlDatabase session, QWidget *parent = nullptr);

    // Re-reads the headers; the first becomes current.
    void Odswiez();
    // The ID of the current header (0: none).
    qint32 BiezacyID() const;
    // "Drukuj": prints the current document; nothing without one.
    void Drukuj();

    // How a document is printed (DrukujPrzecene by default); tests replace it.
    std::function<int(qint32)> Drukowanie = DrukujPrzecene;

    QTableWidget *dbgNagl = nullptr;
    QTableWidget *dbgPoz = nullptr;
    QLabel *lbdbgNagl = nullptr;
    QLabel *lbDBGPoz = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bZamknij = nullptr;

private:
    void PokazPozycje();
    void PokazBlad(const QString &text);

    TPrzecenyLista m_lista;
    QList<TNaglowekPrzeceny> m_naglowki;
};

// The module object of "Przeceny": parameter 59 opens the browser.
class TModulPrzeceny : public TControlObj
{
public:
    explicit TModulPrzeceny(int parametr, QSqlDatabase session = {}, QWidget *windowParent = nullptr);
    void Uruchom() override;
    TControlObj *Zamknij() override;
    int Parametr() const { return m_parametr; }

private:
    int m_parametr;
    QSqlDatabase m_db;
    QWidget *m_windowParent;
};

// Registers the module as the opener of "Przeceny" (acPrzeceny).
void RegisterPrzecenyOpeners(ActionOpeners &openers);

} // namespace vask::goods
