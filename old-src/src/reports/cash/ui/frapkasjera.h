#pragma once

// "Raport kasjera": the cashier report's dialog on the text-report base: the
// period, any number of the active cashiers (none checked: all of them) and
// the level of detail; it hands printout 97 its parameters.

#include "print/ui/fmain.h"
#include "reports/cash/ptrapkasjera.h"

#include <QSqlDatabase>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QRadioButton;

namespace vask {
class ActionOpeners;
class Clock;
class TRegAccess;
} // namespace vask

namespace vask::reports {

class TfRapK : public TfMain
{
    Q_OBJECT

public:
    // Null session, settings and clock are the program's.
    explicit TfRapK(const QSqlDatabase &db = QSqlDatabase(), TRegAccess *global = nullptr, const Clock *clock = nullptr,
                    QWidget *parent = nullptr);

    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;
    // The checked users' ids and names in list order, joined by ",".
    QString GetKasjerIds() const;
    QString GetKasjerNazwiska() const;
    const TPSRapK &PRNSource() const { return m_p; }

    void OdznaczWszystkich();
    void ZaznaczWszystkich();

    QLabel *lUzytkownik = nullptr;
    QListWidget *CbUsers = nullptr;
    QCheckBox *cbWszyscy = nullptr;
    QMenu *PopupMenuUsers = nullptr;
    QGroupBox *rgParDet = nullptr;
    QRadioButton *rbKazdyOddzielnie = nullptr;
    QRadioButton *rbZbiorczo = nullptr;
    QGroupBox *rgDetailed = nullptr;
    QCheckBox *cbKP = nullptr;
    QCheckBox *cbKW = nullptr;
    QCheckBox *cbInne = nullptr;
    QCheckBox *cbPlatnosci = nullptr;

private:
    void uzytkownikZmieniony(QListWidgetItem *item);
    QString tekst(const char *klucz, const QString &def) const;

    QSqlDatabase m_db;
    TRegAccess *m_global = nullptr;
    const Clock *m_clock = nullptr;
    TPSRapK m_p;
    bool m_wypelnianie = false;
};

// The opener of acRapKas.
void RegisterRapKOpeners(ActionOpeners &openers);

} // namespace vask::reports
