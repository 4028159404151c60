#pragma once

#include "purchases/edelivery/elekdostlogika.h"
#include "purchases/edelivery/importlogika.h"
#include "purchases/receipts/elekdostawa.h"

#include <QDialog>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace vask {
class TDBMultiSession;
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
    // The direct import, made when the station imports from its network's
    // warehouse program (DoCentrali: StacjaID and WFMAGImportDokPrzych).
    TImportBezposredni *Import() { return m_import.get(); }
    // Where the accepted positions came from.
    int RodzajDostawy() const;
    void UstawDostawce(const QString &nazwa);
    // Fills the grid from the delivery's table.
    void Odswiez();

    // How the file is chosen, the collector read, the position editor and the
    // units window shown; tests answer them.
    std::function<QString(QWidget *parent, const QString &folder)> WybierzPlik;
    std::function<QString()> OdczytajKolektor; // the received file, empty on failure
    std::function<int(QDialog &)> PokazDialog;
    std::function<void(bool tylkoOdczyt)> OtworzZaleznosci;
    // The head office's settings after connecting to it (the dialog's own
    // two-session module unless replaced).
    TImportBezposredni::TPolaczCentrale PolaczCentrale;
    // The article picker of "&Przypisz artykuł": true with the chosen one.
    std::function<bool(qint32 &PozTowID, QString &nazwa)> WybierzArtykul;

    QTabWidget *pcStrony = nullptr;
    QGroupBox *gbPozycje = nullptr;
    QLabel *lbDostawca = nullptr;
    QTableView *grPozycje = nullptr;
    QStandardItemModel *m_model = nullptr;
    QPushButton *btnZaleznosci = nullptr;
    QPushButton *btnZPliku = nullptr;
    QPushButton *btnZKolektora = nullptr;
    QPushButton *btnEdycja = nullptr;
    // "Bezpośrednio z programu magazynowego".
    QWidget *tsImport = nullptr;
    QGroupBox *rgImportZ = nullptr;
    QButtonGroup *grImportZ = nullptr;
    QLineEdit *edNumer = nullptr;
    QPushButton *btnSzukaj = nullptr;
    QPushButton *btnPobierz = nullptr;
    QPushButton *btnPrzypisz = nullptr;
    QPushButton *btnEdycjaImp = nullptr;
    QPushButton *btnUsun = nullptr;
    QLabel *pnCeny = nullptr;
    QLabel *pnDuplikaty = nullptr;
    QLabel *pnBrak = nullptr;
    QTableView *grImport = nullptr;
    QStandardItemModel *m_modelImport = nullptr;
    QLabel *lbInfo = nullptr;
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
    void ZrodloClick(int item);
    void btnSzukajClick();
    void btnPobierzClick();
    void btnPrzypiszClick();
    void btnEdycjaImpClick();
    void btnUsunClick();
    // Fills the import grid with the found notes or the note's positions.
    void OdswiezImport();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    IFormaDostawy &m_forma;
    std::unique_ptr<TElekDostLogika> m_logika;
    std::unique_ptr<TStatusKolory> m_kolory;
    std::unique_ptr<TDBMultiSession> m_centrala;
    std::unique_ptr<TImportBezposredni> m_import;
    void zbudujImport(const QSqlDatabase &db, TRegAccess *global);
    QWidget *m_lNumer = nullptr;
    void pokazPasy();
};

// The opener the receipt editor calls (SetElekDostawa).
TWynikElekDostawy OtworzElekDostawe(QWidget *parent, IFormaDostawy &forma, const QString &dostawca);

} // namespace vask::purchases
