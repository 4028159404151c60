#pragma once

// "Dostawa surowców": a raw-material receipt built from the raw-material
// list, line by line in the line editor, with the supplier's invoice data,
// saved by the engine it owns. The engine goes with the window.

#include "warehouse/rawmaterials/dostawasurowcow.h"
#include "warehouse/rawmaterials/dostsur.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QVBoxLayout;

namespace vask::goods {
class TfrmPozTowTree;
}

namespace vask::warehouse {

class TfDostSurEdit;

// The supplier picker of the delivery's start: the contractor ID, 0 when none.
qint32 WybierzDostawce(QWidget *parent, const QSqlDatabase &db);

class TFDostawaSurowcow : public QWidget
{
    Q_OBJECT

public:
    TFDostawaSurowcow(std::unique_ptr<TDostSur> dostSur, QSqlDatabase db, const Clock *zegar = nullptr,
                      QWidget *parent = nullptr);
    ~TFDostawaSurowcow() override;

    TDostSur &DostSur() { return *m_dostSur; }
    qint32 KontrahentID() const { return m_dostSur->KontrahentID; }
    // Shows the heading and, with the supplier filter on, reloads the list.
    void SetKontrahentID(qint32 id);

    void OdswiezListe();
    void Dodaj();
    void Edytuj();
    void Usun();
    virtual void Zatwierdz();

    // The line editor shown (exec by default); true on its OK.
    std::function<bool(TfDostSurEdit &)> PokazEdycje;
    // The question for a raw material that has a line already: true adds another.
    std::function<bool()> CzyDodac;
    // Prints the saved document; the question is asked only when one is set.
    std::function<void(qint32 naglDokPrzychSID)> Drukuj;

    QLabel *lDostawca;
    goods::TfrmPozTowTree *drzewo;
    QLineEdit *eSzukaj;
    QRadioButton *rbNazwa, *rbIndeks;
    QCheckBox *cbTylkoDostawcy;
    QTableWidget *gridSurowce, *gridPozycje;
    QLineEdit *eNrFV;
    QDateEdit *deDataWyst, *deDataWplywu, *deDataPlatnosci;
    QComboBox *cbFormaPl;
    QLabel *lNetto, *lVAT, *lBrutto;
    QPushButton *bDodaj, *bEdytuj, *bUsun, *bZatwierdz, *bAnuluj;
    // The lines' caption, hidden unless a descendant gives one.
    QLabel *lPozycje;

protected:
    QVBoxLayout *uklad() const { return m_uklad; }
    // The invoice's label of that field.
    QLabel *Etykieta(QWidget *pole) const { return m_etykiety.value(pole); }
    const Clock &Zegar() const { return m_zegar; }

private:
    void pokazPozycje(int biezacy);
    bool edytuj(TfDostSurEdit &e);
    void edytujWiersz(int wiersz);

    std::unique_ptr<TDostSur> m_dostSur;
    QSqlDatabase m_db;
    const Clock &m_zegar;
    QList<TSurowiec> m_surowce;
    QVBoxLayout *m_uklad = nullptr;
    QHash<QWidget *, QLabel *> m_etykiety;
};

} // namespace vask::warehouse
