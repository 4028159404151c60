#pragma once

// "Konfiguracja KSEF": the settings of the section KSEF, the seller data
// checked before saving, and the connection check of the hub, which runs in
// the shared thread pool while the buttons stay disabled.

#include "invoicing/ksefapi.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QMap>

class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vask {
class ActionOpeners;
class TRegAccess;
}

namespace vask::invoicing {

class TMainKsefWindow : public QDialog
{
    Q_OBJECT
public:
    // 'reg': the global settings (the program's when none is given).
    explicit TMainKsefWindow(QWidget *parent = nullptr, TRegAccess *reg = nullptr);

    void FormCreate();
    void btnSprawdzClick();
    void btnZatwierdzAllClick();
    void btnAnulujClick();

    // The edit that a validation's field key names.
    QLineEdit *editOf(const QString &field) const { return m_edits.value(field); }
    QCheckBox *chkKsef = nullptr, *chkEksport = nullptr, *chkHub = nullptr;
    QSpinBox *spinShift = nullptr;
    QDateTimeEdit *dateStart = nullptr;
    QLineEdit *edtUrl = nullptr;
    QPushButton *btnSprawdz = nullptr, *btnZatwierdz = nullptr, *btnAnuluj = nullptr;

signals:
    // After the result of a connection check was shown.
    void checkShown(bool ok);

private:
    TKsefSettingsValues collect() const;
    void setButtonsEnabled(bool on);
    void showCheckResult();

    TRegAccess *m_reg;
    QMap<QString, QLineEdit *> m_edits;
    QFutureWatcher<TKsefStatusResult> m_watcher;
    QDate m_startShown;
};

// The action "KSeF konfiguracja" (rights section 94, bit 20) in the menu
// "Konfiguracja"; the opener checks the right again before it opens the window.
void RegisterKsefOpeners(ActionOpeners &openers);

} // namespace vask::invoicing
