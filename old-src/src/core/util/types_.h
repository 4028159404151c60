#pragma once

// Record, array and enumeration types that subsystems pass to each other:
// discounts, rights tables, goods-item lists, fleet account operations, and
// the state of a batch printing of documents. The packed date and time
// (TData, TCzas) are in db/records/dataczas.h.

#include <QDateTime>
#include <QtGlobal>

#include <array>
#include <vector>

namespace vask {

// A discount: a percentage (Procentowy) or an amount.
struct TRabat
{
    bool Procentowy = false;
    qint32 Wartosc = 0;
    friend bool operator==(const TRabat &, const TRabat &) = default;
};

// One set of permission bits per rights section, indexes 0 to 100.
using TTabelaUprawnien = std::array<qint32, 101>;

// Goods item identifiers of a purchase receipt.
using TListaPoztowNaPz = std::vector<qint32>;

// Add to or subtract from a fleet account.
enum TFLotaKontoOp { fkoDodaj, fkoOdejmij };

// The cash document made at the station for a fleet operation: none, a cash
// receipt (KP) or a cash payment (KW).
enum TFlotaKPStacja { fkpsNone, fkpsKP, fkpsKW };

// Whether the odometer reading is taken on the fleet card reader at
// stations: the default rule, no, yes.
enum TFlotaVelox_NaStacjachStanLicznikaNaCzytniku { faslDefault, faslNo, faslYes };

// The options and progress of printing a group of documents in one run.
class TGrupowyWydrukDokumentow
{
public:
    // Everything off or 0; both dates 'now' (the current date and time when
    // not given).
    explicit TGrupowyWydrukDokumentow(const QDateTime &now = QDateTime::currentDateTime());

    bool Enabled = false;
    bool Aborted = false;
    int IloscElementow = 0;
    bool DrukujZestawienieWZ = false;
    bool DrukujZestawieniePAR = false;
    bool DrukujKorekteDoFV = false;
    bool MozliwoscWyboruWydruku = false;
    bool DrukujDuplikat = false;
    QDateTime DataDuplikatu;
    QDateTime DataDuplikatuMin;
};

} // namespace vask
