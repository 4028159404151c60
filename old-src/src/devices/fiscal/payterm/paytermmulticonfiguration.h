#pragma once

// Which payment terminal serves which workstation and card payment form
// (PAYTERMCONFIGURATION), and the choice of a terminal for a payment.
//
//   TPayTerminalSettings s;
//   WybierzTerminalPlatniczy(s, false, 0, session, workstation);
//   if (s.WorkerID > 0) use the terminal s.WorkerID of the device service
//
// The list dialog is a window of the forms' library: it installs its chooser
// with SetPayTermBrowser. Without one, a choice among several terminals is
// treated as cancelled.

#include "db/session/apptools.h"
#include "db/sql/dberror.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vask::devices {

// One terminal assignment in memory. WorkerID 0 means that no terminal is set.
struct TPayTerminalSettings
{
    qint32 ID = 0;               // PAYTERMCONFIGURATION.ID
    bool Active = false;
    QString TerminalName;
    bool UseTerminalName = false;
    qint32 PaymentMethodID = 0;  // FORMPLAT.ID, a card form
    qint32 WorkstationID = 0;    // 0 serves every workstation
    qint32 WorkerID = 0;         // the terminal's worker in the device service
    bool CancelEnabled = false;  // a failed payment may be voided automatically
    bool WithoutPrint = false;   // no printer: confirmations go to the fiscal printer
    QString PaymentMethodName;
    QString URL;                 // always empty

    TPayTerminalSettings() { InitSettings(); }
    void InitSettings();
};

// The terminal list: active assignments of active card forms, for the
// workstation (0: any) and the payment form (0: any), ordered by the name
// shown (NAZWA) and type. Its columns as TAppDBTools::ReplacePaymentMethodsWithTerminals
// gives them with the only-terminals switch on.
db::VirtualTable TerminalList(qint32 WorkstationID, qint32 PaymentMethodID, QSqlDatabase session = {});

// Fills Settings from the row 'row' of the terminal list (ID from CONFIGID).
void WczytajKonfiguracjeTerminala(TPayTerminalSettings &Settings, const db::VirtualTable &list, int row);

// The list dialog: the names shown, the row under the cursor on OK, nothing
// on Anuluj.
using TPayTermBrowser = std::function<std::optional<int>(const QStringList &names)>;
// Installs the list dialog (an empty one removes it); the previous one is given back.
TPayTermBrowser SetPayTermBrowser(TPayTermBrowser browser);

// Chooses a terminal for this workstation ('workstation', ignored with
// AllWorkstations) and the payment form (0: any card form): no terminal
// leaves Settings as it is, one is taken without a dialog, several open the
// list dialog, whose Anuluj sets Settings.WorkerID to 0. 'browser' given
// replaces the installed one. Database errors raise db::EAppDBToolsError.
void WybierzTerminalPlatniczy(TPayTerminalSettings &Settings, bool AllWorkstations, qint32 PaymentMethodID,
                              QSqlDatabase session, qint32 workstation, const TPayTermBrowser &browser = {});

// The configuration window's data.

// One item of the workstation or the payment-form box: the name shown and
// the number behind it.
struct TPayTermItem
{
    qint32 ID = 0;
    QString Nazwa;
};

// The workstations of the settings tree: every key under WORKSTATIONS that
// has the value Siec\TerminalID (names compared in upper case), by name.
QList<TPayTermItem> WorkstationList(QSqlDatabase session = {});
// The active card payment forms (TYP 4), by name, then ID.
QList<TPayTermItem> PaymentFormList(QSqlDatabase session = {});
// The name of the item 'id', empty when the list has none.
QString NazwaPozycji(const QList<TPayTermItem> &items, qint32 id);

// Every assignment, ordered by TERMINALNAME, then ID; PaymentMethodName
// is the form's name (empty for a form that is gone).
QList<TPayTerminalSettings> AssignmentList(QSqlDatabase session = {});

// What a new row starts with: this workstation (or the first in the list),
// the first payment form, the name "<form> <workstation>", worker 0,
// inactive, the terminal's name used, automatic voiding on, with a printer.
TPayTerminalSettings NowaKonfiguracja(const QList<TPayTermItem> &workstations, const QList<TPayTermItem> &forms,
                                      qint32 thisWorkstation);
// The worker number as typed: 0 when it is not a whole number, negatives 0.
qint32 WorkerIDZTekstu(const QString &text);

// Inserts the assignment (ID 0: the database gives one, stored back into
// 'settings') or updates the row of its ID. The database's error when the
// post failed; nothing was written then.
std::optional<db::DbError> ZapiszKonfiguracje(TPayTerminalSettings &settings, QSqlDatabase session = {});
// Deletes the row 'id'; the database's error when it failed.
std::optional<db::DbError> UsunKonfiguracje(qint32 id, QSqlDatabase session = {});

} // namespace vask::devices
