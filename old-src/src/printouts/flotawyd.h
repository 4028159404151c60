#pragma once

// The fleet issue confirmation (templates 77, 207, 208 and, on the fiscal
// printer at its paper width, 216): the issue documents' source with the
// card of the document's card transaction under field 36; and the voucher
// issue on the fiscal printer (212), its layout's fixed text alone. Both
// are rows of the template factory with built-in layouts; a station's own
// files in the template folder win.

#include "print/printsource.h"
#include "printouts/ptdrozch.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class TTemplateFactory;
}

namespace vask::printouts {

inline constexpr quint16 kWydanieBonuNaFiskalnej = 212;

TPlikiWzorca PlikiWzorcaFlotaWyd(quint16 id);
const QList<quint16> &WzorceFlotaWyd();
// The fleet confirmations and the voucher issue, beside the issue documents' rows.
void DodajWzorceFlotaWyd(TTemplateFactory &factory);

// NrKarty of the card transaction of till transaction 'nrTransakcji'; empty
// without one or when the query fails, which never spoils a transaction
// the print runs in.
QString FlotaWyd_NrKarty(const QSqlDatabase &db, qint32 nrTransakcji);

class TPrintSourceFlotaWyd : public TPrintSourcePTDRozch
{
public:
    using TPrintSourcePTDRozch::TPrintSourcePTDRozch;
    void GetField(TFieldToken &token) override;
};

// Every field empty, every block once.
class TPrintSourceWydanieBonu : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
};

} // namespace vask::printouts
