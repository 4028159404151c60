#pragma once

#include "discounts/rabaty/frmrabaty.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace vask {
class TNumericEdit;
}

namespace vask::discounts {

// "Rabaty": the window of one discount definition over its logic.
class TfEditRabatDlg : public QDialog
{
    Q_OBJECT

public:
    TfEditRabatDlg(TfEditRabat &rabat, QSqlDatabase db, QWidget *parent = nullptr);

    TfEditRabat &Rabat() { return m_rabat; }

    // The item picker and the goods-group chooser behind "...", preset to the
    // current ID; true with the ID chosen. Tests replace them.
    std::function<bool(qint64 &pozTow)> wybierzPozTow;
    std::function<bool(qint64 &grupa)> wybierzGrupe;

    QComboBox *cbTyp = nullptr;      // type 102
    QLineEdit *eCel = nullptr;       // types 2 and 3
    QPushButton *bCel = nullptr;
    QCheckBox *cbRabatStaly = nullptr;
    QGroupBox *gbStaly = nullptr;
    TNumericEdit *eStalyWartosc = nullptr;
    QRadioButton *rbStalyProc = nullptr;
    QRadioButton *rbStalyZlJM = nullptr;
    QCheckBox *cbRabatZmienny = nullptr;
    QGroupBox *gbZmienny = nullptr;
    TNumericEdit *eZmiennyWartosc = nullptr;
    TNumericEdit *eZmiennyMax = nullptr;
    QRadioButton *rbZmiennyProc = nullptr;
    QRadioButton *rbZmiennyZlJM = nullptr;
    QGroupBox *gbObroty = nullptr;
    QRadioButton *rbObrotyIlosc = nullptr;
    QRadioButton *rbObrotyWartosc = nullptr;
    TNumericEdit *eObrotyStart = nullptr;
    TNumericEdit *eObrotyDelta = nullptr;
    TNumericEdit *eObrotyOkres = nullptr;
    QCheckBox *cbSumuj = nullptr;
    QPushButton *bZatwierdz = nullptr;
    QPushButton *bAnuluj = nullptr;

public slots:
    void bCelClick();
    void bZatwierdzClick();

private:
    void pokaz();
    void pobierz();

    TfEditRabat &m_rabat;
    QSqlDatabase m_db;
    bool m_pokazywanie = false;
};

// Shows the dialog modally; on OK the values are in 'rabat.Wartosci'.
bool EdytujRabat(TfEditRabat &rabat, QSqlDatabase db, QWidget *parent = nullptr);

// The discount definitions of one contractor or contractor group: the lists
// of goods groups, goods items and kinds, each with "Nowy", "Edytuj", "Usuń".
class TfrmRabatyFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmRabatyFrame(QSqlDatabase db = {}, QWidget *parent = nullptr);

    TfrmRabaty &Logic() { return m_logic; }

    int KontrahID() const { return m_logic.KontrahID(); }
    void SetKontrahID(int id);
    int KontrahTyp() const { return m_logic.KontrahTyp(); }
    void SetKontrahTyp(int typ);
    bool CachedUpdates() const { return m_logic.CachedUpdates(); }
    void SetCachedUpdates(bool on);
    void OpenDataSources();
    void CloseDataSources();
    void Zapisz();
    // Shows the lists after a change made through Logic().
    void Pokaz();

    std::array<QGroupBox *, 3> gbListy{};
    std::array<QTableView *, 3> grListy{};
    std::array<QStandardItemModel *, 3> mdListy{};
    std::array<QPushButton *, 3> bNowy{};
    std::array<QPushButton *, 3> bEdytuj{};
    std::array<QPushButton *, 3> bUsun{};

public slots:
    void acNowyRabatGrupa() { akcja(TfrmRabaty::Grupy, &TfrmRabaty::Nowy); }
    void acEditRabatGrupa() { akcja(TfrmRabaty::Grupy, &TfrmRabaty::Edytuj); }
    void acUsunRabatGrupa() { akcja(TfrmRabaty::Grupy, &TfrmRabaty::Usun); }
    void acNowyRabatPozTow() { akcja(TfrmRabaty::PozTow, &TfrmRabaty::Nowy); }
    void acEditRabatPozTow() { akcja(TfrmRabaty::PozTow, &TfrmRabaty::Edytuj); }
    void acUsunRabatPozTow() { akcja(TfrmRabaty::PozTow, &TfrmRabaty::Usun); }
    void acNowyRabatTyp() { akcja(TfrmRabaty::Typy, &TfrmRabaty::Nowy); }
    void acEditRabatTyp() { akcja(TfrmRabaty::Typy, &TfrmRabaty::Edytuj); }
    void acUsunRabatTyp() { akcja(TfrmRabaty::Typy, &TfrmRabaty::Usun); }

private:
    void akcja(TfrmRabaty::Lista l, void (TfrmRabaty::*f)(TfrmRabaty::Lista));
    void naBiezacy(TfrmRabaty::Lista l);

    TfrmRabaty m_logic;
    QSqlDatabase m_db;
    bool m_pokazywanie = false;
};

} // namespace vask::discounts
