#pragma once

// "Raport wg dat ważności" (template 121) and "Raport towarów nie
// sprzedawanych" (template 122): report dialogs without a period.

#include "print/ui/fmain.h"
#include "reports/stock/rapexpdate.h"

#include <QSqlDatabase>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vask {
class ActionOpeners;
class TNumericEdit;
} // namespace vask

namespace vask::reports {

class TdRapExpDate : public TfMain
{
    Q_OBJECT

public:
    explicit TdRapExpDate(QWidget *parent = nullptr);

    QSpinBox *seIloscDni = nullptr;
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    qint32 m_dni = 0;
};

class TdRapNotSaled : public TfMain
{
    Q_OBJECT

public:
    explicit TdRapNotSaled(QSqlDatabase db, QWidget *parent = nullptr);

    QSpinBox *seIloscDni = nullptr;
    QCheckBox *cbNiezerowe = nullptr;
    QButtonGroup *rgKryterium = nullptr;
    QLineEdit *edWybrany = nullptr;
    QPushButton *btnWybierz = nullptr;
    QButtonGroup *rgSortowanie = nullptr;
    QComboBox *cbWiekszy = nullptr;
    TNumericEdit *neWspRotacji = nullptr;
    QCheckBox *cbStanPoczNiezerowy = nullptr;

    // The "..." choosers (the program's own unless a test gives others):
    // the chosen group or department, none when cancelled.
    std::function<std::optional<qint32>()> WybierzGrupe, WybierzDzial;

    qint32 GrupaID() const { return m_grupaID; }
    const QString &GrupaNazwa() const { return m_grupaNazwa; }
    qint32 DzialID() const { return m_dzialID; }
    const QString &DzialNazwa() const { return m_dzialNazwa; }
    const TPTSRapNotSaled &PrnSource() const { return m_p; }

    void Wybierz();
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    void ukladKontrolek();
    QString nazwa(const char *sql, qint32 id) const;

    QSqlDatabase m_db;
    qint32 m_grupaID = 0, m_dzialID = 0;
    QString m_grupaNazwa, m_dzialNazwa;
    TPTSRapNotSaled m_p;
};

// acRapExpDate and acRapNotSaled: the dialogs as MDI children.
void RegisterRapExpDateOpeners(ActionOpeners &openers);

} // namespace vask::reports
