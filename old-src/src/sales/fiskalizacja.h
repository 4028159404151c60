#pragma once

// Whether a sales document goes to the fiscal printer: by the station kind,
// the document kind, the transaction kind, the payment form and the
// fiscalisation settings; and the fleet-card rule of delivery notes.

#include "core/settings/stationvalues.h"

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

namespace vask {
class TRegAccess;
}

namespace vask::sales {

// What the rule reads besides its arguments. The station kind: 0 agency,
// 1 partner, 2 and above other kinds (setting Rodzaj of "Siec").
struct TFiskalizacjaStacji
{
    quint8 Rodzaj = 2;
    bool ZawszeParagon = false;     // value ZawszeParagon of "Sprzedaz" is "1"
    TRegAccess *Reg = nullptr;      // global settings; none: no overriding values
    QSqlDatabase Db;                // for the payment form; the main session when not valid
};

// From the program's global settings and main session.
TFiskalizacjaStacji FiskalizacjaStacji();

// 'kind': the document kind; 'typDotyczy': the kind it refers to (3: an
// invoice for delivery notes); 'nrKarty': the fleet card of a WZ.
bool CzyFiskalizowacDokument(qint32 kind, qint32 formaPlID, const QString &rodzajTr, qint32 typDotyczy,
                             const QString &nrKarty, const TFiskalizacjaStacji &stacja);
bool CzyFiskalizowacDokument(qint32 kind, qint32 formaPlID, const QString &rodzajTr, qint32 typDotyczy,
                             const QString &nrKarty);

// A delivery note: at a partner station exactly the fleet-card sales ("F");
// at an agency station fleet-card sales with a card in the fiscalised
// ranges (blanks removed, compared as text); elsewhere never.
bool CzyFiskalizowacWZFlota(const QString &rodzajTr, const QString &nrKarty, quint8 rodzajStacji);

} // namespace vask::sales
