#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace vask {

class TRegAccess;

// Process-wide values that the program reads from the settings at start and
// that the operations log and the printouts use. Safe from any thread.

// The workstation number (setting "Siec", value "TerminalID" of the
// workstation scope; 0 until read).
qint32 WorkstationNumber();
void SetWorkstationNumber(qint32 number);
// Reads it through the workstation accessor (default 0).
void LoadWorkstationNumber(TRegAccess &local);

// The day from which VAT rate letter Z is printed as E (global setting
// "Dokumenty", value "DataZmianyStawkiVATZ"; 1 June 2019 00:00 until read).
QDateTime VatZChangeDate();
void SetVatZChangeDate(const QDateTime &date);
void LoadVatZChangeDate(TRegAccess &global);
QDateTime DefaultVatZChangeDate();

// The station kind of a value of Siec\Rodzaj ("PATRONATZRT" 1, "PRYWATNA" and
// "INNA" 2, "WARSZTAT" and "OLEJ" 3, "BAR" 5, "MARKET" 6, others 0; no value: 2).
quint8 RodzajStacjiZUstawienia(const QString &value, bool exists);

} // namespace vask
