#pragma once

// "Szczegółowe zestawienie RW": the period, one criterion kind with its
// picked customer, department, vehicle, driver or make, four sort levels
// (pairwise different) and the user's saved choice.

#include "print/ui/fmain.h"
#include "reports/stock/rwsz.h"

#include <QSqlDatabase>

#include <array>
#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vask {
class ActionOpeners;
class TRegAccess;
} // namespace vask

namespace vask::reports {

class TFRapRWSz : public TfMain
{
    Q_OBJECT

public:
    // uzytkownik: the user's settings (null: nothing saved or read).
    TFRapRWSz(QSqlDatabase db, TRegAccess *uzytkownik, QWidget *parent = nullptr);

    QGroupBox *gbKryterium = nullptr;
    QButtonGroup *rgKryterium = nullptr;
    QLabel *lWybrany = nullptr;
    QLineEdit *eWybrany = nullptr;
    QAction *acWybierz = nullptr;
    QPushButton *bWybierz = nullptr;
    QGroupBox *gbUporzadkowanie = nullptr;
    std::array<QComboBox *, 4> cbSort{};
    // "Drukuj do Excel": the detail lines into the spreadsheet listing.
    QAction *acExcel = nullptr;

    // The picker of a kind, modal: true on OK with the ID it returns. The
    // default opens the kind's own picker; tests answer it.
    std::function<bool(int kryterium, qint32 &id)> Wybierz;

    int KryteriumID() const { return m_kryterium; }
    qint32 WybraneID(int kryterium) const { return m_id[size_t(kryterium)]; }
    QString WybranaNazwa(int kryterium) const { return m_nazwa[size_t(kryterium)]; }
    const TPSRWSZ &PrnSource() const { return m_p; }

    // Shows the checked kind's label, name and "...", or hides them.
    void SetKrytControls();
    // Stores 'id' as the current kind's pick and looks its name up.
    void SetWybranyControls(qint32 id);
    void acWybierzExecute();

    virtual void WczytajUstawienia();
    virtual void ZapiszUstawienia();

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    QString nazwa(int kryterium, qint32 id) const;

    QSqlDatabase m_db;
    TRegAccess *m_uzytkownik;
    int m_kryterium = 0;
    std::array<qint32, 6> m_id{};
    std::array<QString, 6> m_nazwa;
    TPSRWSZ m_p;
};

// acRWSZ as an MDI child.
void RegisterRapRWSZOpener(ActionOpeners &openers);

} // namespace vask::reports
