#pragma once

// "Zestawienie wydań na karty": the card-issue summary's dialog (an MDI
// child freeing itself and its module object), the hidden CSV dialog on the
// report dialog base, and the opener of acRapWydaniaNaKarty.

#include "print/ui/fmain.h"
#include "reports/cash/borozchcsv.h"
#include "reports/cash/modborozch.h"
#include "reports/cash/ui/uizestawien.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace vask {
class ActionOpeners;
class TRegAccess;
} // namespace vask

namespace vask::reports {

// Writes template 184 of the caller's record into the chosen file.
class TBORozchCSVDruk : public TfMain
{
    Q_OBJECT

public:
    using TfMain::TfMain;
    // Asks for the file; true when one was chosen and written.
    bool drukCSV(printouts::TPSBORozch *p, const QString &folder);

    printouts::TPSBORozch *PPSBoRozch = nullptr;
    QString plik;
    // The save dialog (title, folder, file name, filter); tests put their own.
    std::function<QString(const QString &, const QString &, const QString &, const QString &)> ZapiszJako;

protected:
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;
};

class TfBoRozch : public QWidget
{
    Q_OBJECT

public:
    // Null session and settings are the program's.
    explicit TfBoRozch(const QSqlDatabase &db = QSqlDatabase(), TRegAccess *uzytkownik = nullptr,
                       TRegAccess *globalne = nullptr, QWidget *parent = nullptr);

    void SetControl(TModBoRozch *aCtrl) { Ctrl = aCtrl; }
    TModBoRozch *Ctrl = nullptr;

    // The group rebuilders: a rebuilt group has its first item selected.
    void UstawUporzadkowanieZewn();
    void UstawUporzadkowanieWewn();
    void UstawUporzadkowanieWewnWewn();
    void PokazWybrany();

    // The chosen object of the current criterion: its ID and stored name.
    void UstawWybrany(qint32 id);
    void WczytajWybrany(qint32 id, int rodzaj);

    void UstawParametry(printouts::TPSBORozch &p) const;
    TBORozchOpcje Opcje() const;
    // Sets the indexes as clicks would, in the dialog's order.
    void UstawOpcje(const TBORozchOpcje &o);
    void CzytajUstawienia();
    void ZapiszUstawienia();

    void NaEkranExecute() { wyjscie(false); }
    void DrukujExecute() { wyjscie(true); }
    void CSVExecute();
    void ExcelExecute();

    // The picker of criterion item 4..7 (false on cancel); the save dialog.
    std::function<bool(int item, qint32 &id)> Wybierz;
    std::function<QString(const QString &, const QString &, const QString &, const QString &)> ZapiszJako;

    QGroupBox *rgKrytOut = nullptr;
    QButtonGroup *grKrytOut = nullptr;
    QLabel *lWybrany = nullptr;
    QLineEdit *edWybrany = nullptr;
    QPushButton *bWybierz = nullptr;
    QAction *acWybierz = nullptr;
    QDateEdit *deDataOd = nullptr;
    QTimeEdit *teCzasOd = nullptr;
    QDateEdit *deDataDo = nullptr;
    QTimeEdit *teCzasDo = nullptr;
    QGroupBox *rgSO = nullptr;
    QButtonGroup *grSO = nullptr;
    QGroupBox *rgSI = nullptr;
    QButtonGroup *grSI = nullptr;
    QGroupBox *rgSII = nullptr;
    QButtonGroup *grSII = nullptr;
    QGroupBox *rgDoc = nullptr;
    QButtonGroup *grDoc = nullptr;
    QGroupBox *gbPaliwo = nullptr;
    QComboBox *ComboPaliwa = nullptr;
    QPushButton *bNaEkran = nullptr;
    QPushButton *bDrukuj = nullptr;
    QPushButton *bAutodata = nullptr;
    QPushButton *bCSV = nullptr;
    QPushButton *bExcel = nullptr;
    QPushButton *bZamknij = nullptr;

    qint32 KontrahentID = 0, DzialID = 0, PojazdID = 0, KierowcaID = 0;
    QString sKontrahent, sDzial, sPojazd, sKierowca;

private:
    void wyjscie(bool naDrukarke);
    void ustawOkres(bool zOknem);
    void acWybierzExecute();
    QString folderCSV() const;

    QSqlDatabase m_db;
    TRegAccess *m_uzytkownik = nullptr;
    TRegAccess *m_globalne = nullptr;
    QStringList m_si;   // the inner orderings offered, by their item texts
};

class TUIBoRozch : public TUIZestawieniaRaportu
{
public:
    TUIBoRozch(statements::TModZestawienia &modul, const QSqlDatabase &db);
    void OtworzDialog() override;
    TfBoRozch *Dialog() const { return m_dialog; }

private:
    TfBoRozch *m_dialog = nullptr;
    QSqlDatabase m_db;
};

TModBoRozch *UtworzModBoRozch(const QSqlDatabase &db = QSqlDatabase());
// The opener of acRapWydaniaNaKarty.
void RegisterBoRozchOpeners(ActionOpeners &openers, const QSqlDatabase &db = QSqlDatabase());

} // namespace vask::reports
