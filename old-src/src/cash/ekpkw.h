#pragma once

// A cash document (KP, KW) in memory: the header (NAGLDOKKASA, or
// NAGLDOKKASACPN for the owner's documents) with its positions (POZDOKKASA,
// POZDOKKASACPN). Position amounts are hundredths. The windows use them as an
// editing buffer and a reader; a new document is saved through the cash
// documents engine, though the objects' own Insert and Update work as well.

#include "core/util/currency.h"
#include "db/records/odadokkasa.h"
#include "db/storage/storageobj.h"

#include <QString>

#include <vector>

namespace vask::cash {

// 0 the station's documents, 1 the owner's.
inline constexpr qint32 WlascicielStacja = 0;
inline constexpr qint32 WlascicielCPN = 1;

class TePozKPKW : public db::TRecStorage<db::TRecPozDokKasa, db::TPozStorageObj>
{
public:
    TePozKPKW(db::TStorageAccess &pool, qint32 Wlasciciel);
    void SetParentIDInRec(qint32 parentId) override { Rec->NaglDokID = parentId; }
    qint32 Wlasciciel() const { return m_wlasciciel; }

private:
    qint32 m_wlasciciel;
};

class TeKPKW : public db::TRecStorage<db::TRecNaglDokKasa, db::TComplexStorageObj>
{
public:
    TeKPKW(db::TStorageAccess &pool, qint32 Wlasciciel);

    qint32 Wlasciciel() const { return m_wlasciciel; }

    void LoadPoz() override;

    // A new position of this document's owner, not yet added (state 8).
    TePozKPKW *NowaPoz() const;
    // Takes the position (a new one gets the next temporary ID: -1, -2, ...);
    // false when one with that ID is already there (the caller keeps it).
    bool DodajPoz(TePozKPKW *poz);
    // The positions in ascending ID order; the header keeps owning them.
    std::vector<TePozKPKW *> Pozycje() const;
    // KwotaRazem = the sum of the positions' amounts (hundredths).
    void PrzeliczKwoteRazem();
    // The positions' sum as an amount.
    Currency SumaPozycji() const;

private:
    qint32 m_wlasciciel;
};

} // namespace vask::cash
