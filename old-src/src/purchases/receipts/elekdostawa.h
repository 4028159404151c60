#pragma once

// How the receipt editor meets the electronic delivery dialog, which lives
// above it: the dialog's module sets the opener at start (the editor hides
// "Elektroniczna dostawa" while none is set), the dialog adds its positions
// through the editor, and the editor takes the delivery's header back.

#include "core/util/currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QWidget;

namespace vask::purchases {

// What the dialog uses of the receipt editor.
class IFormaDostawy
{
public:
    virtual ~IFormaDostawy() = default;
    // The value is not used: the position takes quantity and prices.
    virtual bool DodajPozElektr(qint32 pozTowID, const QString &ean, Currency iloscSZT, Currency cenaZakN,
                                Currency wartoscN, Currency cenaSprzB) = 0;
    virtual void Odswiez() = 0;
    virtual QString NrDokZak() const = 0;
    virtual void UstawNrDokZak(const QString &nr) = 0;
    virtual void UstawDateWyst(const QDate &data) = 0;
    virtual bool MaPozycje() const = 0;
};

struct TWynikElekDostawy
{
    bool Ok = false;
    int RodzajDostawy = 0; // 0 a file or the collector, 1 and 2 the warehouse programs
    QString NrDok;
    QDate DataWyst, TerminPl;
    QString FormaPlatnosci; // by name
    QString NIP;            // the supplier's tax ID
};

using TElekDostawa =
    std::function<TWynikElekDostawy(QWidget *parent, IFormaDostawy &forma, const QString &dostawca)>;
void SetElekDostawa(TElekDostawa f);
const TElekDostawa &ElekDostawa();

// The editor's fields a delivery from a file fills.
struct TPolaDostawy
{
    QString NrDokZak;
    QDate DataWyst, TerminPl;
    qint32 FormaPlID = 0;
    qint32 KontrahID = 0;
};

// A delivery of kind 0: its number when given, its dates from 2000 on, the
// active payment form of its name (else the first), the supplier of its tax ID.
void ZastosujElekDostawe(const QSqlDatabase &db, const TWynikElekDostawy &w, TPolaDostawy &pola);

// Upper-cased, without the letters but V, without Polish letters, blanks and
// .,:;-=_|\/ ; "0" when nothing is left.
QString NormalizujNIP(const QString &nip);

} // namespace vask::purchases
