#pragma once

// "Raport transakcji na karty rabatowe" (templates 108, 109, 222 to 224):
// summed per card or per transaction, for every customer, one or a customer
// group, and for all goods, a department, group, goods item or goods types.
// The choice is kept per user under Ustawienia\KartaRabatowa.

#include "print/ui/fmain.h"
#include "reports/cash/rapkartarabwart.h"

#include <QSqlDatabase>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vask {
class ActionOpeners;
class TRegAccess;
} // namespace vask

namespace vask::reports {

class TfRapKartaRabWart : public TfMain
{
    Q_OBJECT

public:
    // 'uzytkownik' the user's settings (null: nothing read or saved).
    TfRapKartaRabWart(QSqlDatabase db, TRegAccess *uzytkownik, QWidget *parent = nullptr);

    QRadioButton *rbNrKart = nullptr, *rbTransakcje = nullptr;
    QCheckBox *cbPozycje = nullptr;
    QButtonGroup *rgSort = nullptr;      // 1 chronological, 2 by card
    QRadioButton *rbAllKontrah = nullptr, *rbWybranyKontrah = nullptr, *rbGrupaKontrah = nullptr;
    QLabel *pKontrah = nullptr;
    QPushButton *bKontrah = nullptr;
    QComboBox *lcGrupaKontr = nullptr;
    QButtonGroup *rgPozTow = nullptr;    // 0 all, 1 group, 2 department, 3 goods item, 4 types
    QLabel *lWybrany = nullptr, *pWybrany = nullptr;
    QPushButton *bWybierz = nullptr;
    QGroupBox *gbTypy = nullptr;
    QCheckBox *cbPaliwo = nullptr, *cbArtykul = nullptr, *cbPPN = nullptr, *cbUsluga = nullptr;

    // The pickers (the program's unless a test gives others): the chosen
    // id, none when cancelled.
    std::function<std::optional<qint32>()> WybierzKontrahenta;
    std::function<std::optional<qint32>(qint32 biezacy)> WybierzGrupe, WybierzDzial, WybierzPozTow;
    // The CSV file's save dialog: the chosen path, empty when cancelled.
    std::function<QString(const QString &folder, const QString &nazwa)> ZapiszJako;

    bool isCsv = false;
    QString path;
    qint32 KontrahID = 0, DzialID = 0, GrupaID = 0, PozTowID = 0;
    QString KontrahStr, DzialStr, GrupaStr, PozTowStr;

    void Kontrahent();
    void Wybierz();
    void Drukuj();
    void NaEkran();
    void DoCSV();
    const TPTSRapKartaRabWart &PrnSource() const { return m_p; }
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    void UstawRodzajRaportu();
    void UstawPozycjeTowarowe();
    void UstawKontrahenta();
    void CzytajUstawienia();
    TOpcjeKartaRab opcje() const;
    QString nazwa(const char *sql, qint32 id) const;

    QSqlDatabase m_db;
    TRegAccess *m_uzytkownik;
    TPTSRapKartaRabWart m_p;
};

// acRapKartaRab: the dialog as an MDI child.
void RegisterRapKartaRabWartOpeners(ActionOpeners &openers);

} // namespace vask::reports
