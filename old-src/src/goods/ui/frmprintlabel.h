#pragma once

// "Druk Etykiet": the goods tree and list on the left, the labels to print
// on the right with their copies, the format, the type, the period's end
// date and the print, screen and CSV commands. An MDI child over
// TdmPrintLabel, freed when closed.

#include "goods/dmprintlabel.h"

#include <QWidget>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QTableWidget;
class QTreeWidget;

namespace vask {
class ActionOpeners;
}

namespace vask::goods {

class TfrmPrintLabel : public QWidget
{
    Q_OBJECT

public:
    TfrmPrintLabel(std::unique_ptr<TdmPrintLabel> dm, bool Cena30dni, QWidget *parent = nullptr);
    ~TfrmPrintLabel() override;

    void OdswiezTowary();
    void OdswiezEtykiety();
    void DodajZaznaczone();   // ">"
    void DodajWszystkie();    // ">>"
    void UsunJedna();         // "<"
    void UsunWszystkie();     // "<<"
    void Drukuj(bool naEkran);
    void ZapiszCSV(const QString &fileName);
    void WczytajCSV(const QString &fileName);

    TdmPrintLabel &Dm() { return *m_dm; }

    QTreeWidget *tvGrupy = nullptr;
    std::array<QCheckBox *, 5> cbRodzaje{};
    QComboBox *cbTrybSzukania = nullptr;
    QLineEdit *edSzukaj = nullptr;
    QTableWidget *dbgTowary = nullptr;
    QTableWidget *dbgEtykiety = nullptr;
    QButtonGroup *rgFormat = nullptr;
    QButtonGroup *rgTyp = nullptr;
    QDateEdit *dtpDataDo = nullptr;
    QGroupBox *gbCena30 = nullptr;

private:
    TFiltrEtykiet filtr() const;
    void pokazTowary(const std::vector<TTowarEtykiety> &towary);
    void blad(const QString &text);
    bool pytaj(const QString &text);

    std::unique_ptr<TdmPrintLabel> m_dm;
    std::vector<TTowarEtykiety> m_towary;
    std::vector<TEtykietaWiersz> m_etykiety;
    bool m_wypelnianie = false;
};

// Registers the opener of "Druk etykiet" (acEtykiety).
void RegisterEtykietyOpeners(ActionOpeners &openers, std::function<qint32()> TerminalID);

} // namespace vask::goods
