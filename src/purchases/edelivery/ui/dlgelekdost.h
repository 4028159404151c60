#pragma once

#include "purchases/edelivery/elekdostlogika.h"
#include "purchases/receipts/elekdostawa.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace vask {
class TNumericEdit;
}

namespace vask::purchases {

// "Edycja pozycji": quantity, purchase price, value and sale price of one
// delivery position. Outside WF-MAG mode "Zatwierdź" writes them into the
// current row of the delivery's table.
class TfrmPozEleEdit : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPozEleEdit(QWidget *parent = nullptr);

    void SetWfMag(bool on) { m_wfMag = on; }
    bool WfMag() const { return m_wfMag; }
    // The logic and row written on "Zatwierdź" outside WF-MAG mode.
    void UstawWiersz(TElekDostLogika *logika, int row)
    {
        m_logika = logika;
        m_row = row;
    }

    TNumericEdit *edIlosc = nullptr;
    TNumericEdit *edCenaZak = nullptr;
    TNumericEdit *edWartosc = nullptr;
    TNumericEdit *edCenaSprz = nullptr;
    QPushButton *btnZatwierdz = nullptr;
    QPushButton *btnAnuluj = nullptr;

public slots:
    void btnZatwierdzClick();

private:
    bool m_wfMag = false;
    TElekDostLogika *m_logika = nullptr;
    int m_row = -1;
};

// "Elektroniczna dostawa": the positions of a delivery file or of the
// collector, matched to the catalogue and coloured by their status, corrected
// one by one and handed to the receipt editor.
class TfrmElekDost : public QDialog
{
    Q_OBJECT

public:
    TfrmElekDost(const QSqlDatabase &db, TRegAccess *global, IFormaDostawy &forma, QWidget *parent = nullptr);
    ~TfrmElekDost() override;

    TElekDostLogika &Logika() { return *m_logika; }
    void UstawDostawce(const QString &nazwa);
    // Fills the grid from the delivery's table.
    void Odswiez();

    // How the file is chosen, the collector read, the position editor and the
    // units window shown; tests answer them.
    std::function<QString(QWidget *parent, const QString &folder)> WybierzPlik;
    std::function<QString()> OdczytajKolektor; // the received file, empty on failure
    std::function<int(QDialog &)> PokazDialog;
    std::function<void(bool tylkoOdczyt)> OtworzZaleznosci;

    QTabWidget *pcStrony = nullptr;
    QGroupBox *gbPozycje = nullptr;
    QLabel *lbDostawca = nullptr;
    QTableView *grPozycje = nullptr;
    QStandardItemModel *m_model = nullptr;
    QPushButton *btnZaleznosci = nullptr;
    QPushButton *btnZPliku = nullptr;
    QPushButton *btnZKolektora = nullptr;
    QPushButton *btnEdycja = nullptr;
    QCheckBox *cbPrzelicznik = nullptr;
    QLabel *lbStatus = nullptr;
    QPushButton *btnZatwierdz = nullptr;
    QPushButton *btnAnuluj = nullptr;

public slots:
    void btnZPlikuClick();
    void btnZKolektoraClick();
    void btnZaleznosciClick();
    void EdytujPozycje();
    void btnZatwierdzClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    IFormaDostawy &m_forma;
    std::unique_ptr<TElekDostLogika> m_logika;
    std::unique_ptr<TStatusKolory> m_kolory;
};

// The opener the receipt editor calls (SetElekDostawa).
TWynikElekDostawy OtworzElekDostawe(QWidget *parent, IFormaDostawy &forma, const QString &dostawca);

} // namespace vask::purchases
