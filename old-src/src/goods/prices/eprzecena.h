#pragma once

// The markdown document as storage objects: the NAGLPRZEC header with its
// POZPRZEC lines, kept in the header's list by line ID and findable by stock
// batch. The price changes of articles and fuels build new documents batch by
// batch with PrzecenPozMag and save them with ZapiszPrzecene; the printout
// reads a stored one.

#include "core/util/clock.h"
#include "db/records/odapozmag.h"
#include "db/records/odaprzec.h"
#include "db/storage/storageobj.h"

#include <QString>

namespace vask::goods {

inline constexpr quint16 kTablePrzecena = 76;    // NAGLPRZEC
inline constexpr quint16 kTablePozPrzeceny = 77; // POZPRZEC
inline constexpr qint16 kDokTypPrzecena = 27;    // the numbering's kind of markdown documents

class TePozPrzeceny : public db::TRecStorage<db::TRecPozPrzec, db::TPozStorageObj>
{
public:
    explicit TePozPrzeceny(db::TStorageAccess &pool) : TRecStorage(pool, kTablePozPrzeceny) {}
    void SetParentIDInRec(qint32 parentId) override { Rec->NaglID = parentId; }
};

class TePrzecena : public db::TRecStorage<db::TRecNaglPrzec, db::TComplexStorageObj>
{
public:
    explicit TePrzecena(db::TStorageAccess &pool) : TRecStorage(pool, kTablePrzecena) {}

    // The lines of the header's ID, read by NaglID until the first row of
    // another header; a header read privately reads its lines privately too.
    void LoadPoz() override;

    // The line of the stock batch, or null.
    TePozPrzeceny *ZnajdzPozMag(qint32 PozMagID) const;

    // The batch at a new price: nothing when its own price already is the
    // new one; a line of the batch already held takes the new price and is
    // dropped when that is its old price again; otherwise a new line with the
    // batch's price, quantity and unit and the item's name (empty when the
    // goods record cannot be read). Batches with no stock are not recorded.
    void PrzecenPozMag(const db::TRecPozMag &PozMag, qint32 CenaNowa);

    // Saves a new document: nothing (DBStatus::Ok, no number) without lines;
    // otherwise the logged-in user, the moment, a confirmed number of kind
    // 27 and kind 3 are set, and number, header and lines go in one
    // transaction (on the header's table session), so a failure leaves no
    // number used. Answers the storage status; a numbering failure is
    // DBStatus::WriteRefused with LastError() set.
    qint16 ZapiszPrzecene(const Clock *clock = nullptr);
};

} // namespace vask::goods
