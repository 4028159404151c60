#pragma once

// The goods receipt as the fuel-delivery and purchase modules build it before
// saving: the header (NAGLDOKPRZYCH, table 15) with its positions
// (POZDOKPRZYCH, table 13), and the item record (POZTOW, table 2) through
// which the quantity on order is kept.
//
// Units of a position: Ilosc in purchase units (fuel: hundredths of a litre),
// CenaJed the net unit price in hundredths (fuel: hundredths per litre),
// ZakupNetto the net value in currency units, CenaSprzed the gross sale price
// in hundredths, VatProcent hundredths of a percent.

#include "core/util/currency.h"
#include "db/records/odadokprzych.h"
#include "db/records/odapoztow.h"
#include "db/records/recordtables.h"
#include "db/storage/storageobj.h"

#include <QString>

#include <vector>

namespace vask::sales {

class TePozDostawy : public db::TRecStorage<db::TRecPozDokPrzych, db::TPozStorageObj>
{
public:
    explicit TePozDostawy(db::TStorageAccess &pool) : TRecStorage(pool, db::TableIds::PozDokPrzych.id) {}
    void SetParentIDInRec(qint32 parentId) override { Rec->NaglDokPrzychID = parentId; }

    bool JestPaliwem() const { return TypPozTow == 1; }

    // Filled by the module that builds the receipt.
    qint16 TypPozTow = 0;      // the item's kind, 1 fuel
    QString NazwaPozTow;       // the item's name (order 2)
    Currency Marza;            // the item's margin as a fraction, 0.25 = 25 %
    // 0 the markup over the purchase price is kept, 1 the item's margin
    // (Marza) over the gross purchase price, other values: the sale price stays.
    qint32 TrybCenySprzedazy = 0;
};

class TeDostawa : public db::TRecStorage<db::TRecNaglDokPrzych, db::TComplexStorageObj>
{
public:
    // Orders of walking the positions.
    enum Kolejnosc { PoID = 0, PoPozTowID = 1, PoNazwie = 2, PoIDMalejaco = 3 };

    explicit TeDostawa(db::TStorageAccess &pool) : TRecStorage(pool, db::TableIds::NaglDokPrzych.id) {}

    void LoadPoz() override;

    // The header takes the position (a new one gets the next temporary ID:
    // -1, -2, ...); false when one with that ID is already there.
    bool DodajPoz(TePozDostawy *poz);
    // The positions in one of the orders above; the header keeps owning them.
    std::vector<TePozDostawy *> Pozycje(int kolejnosc = PoID) const;

    Currency SumaWartosci() const;
    bool JestPozycjaZerowa() const;
    // Hundredths: the VAT of each position's value at its rate, summed.
    qint64 SumaVAT() const;
    // Lp 1, 2, ... by falling ID: saved positions first, then the new ones in
    // the order they were added.
    void NumerujPozycje();
    // A percentage (Procentowy) or an amount spread over the positions by
    // their values; the unit and sale prices follow. An amount over positions
    // worth nothing in all is not spread. The positions are not marked modified.
    void RozlozRabat(bool Procentowy, Currency Rabat);
};

class TePozTow : public db::TRecStorage<db::TRecPozTow, db::TStorageObj>
{
public:
    explicit TePozTow(db::TStorageAccess &pool) : TRecStorage(pool, db::TableIds::PozTow.id) {}

    // Adds Ilosc given in unit JednID (negative releases) to IloscZamowiona,
    // converted to the sale unit by the relation JednID -> sale unit when there
    // is one; the result never goes below 0. Only the buffer changes.
    void DodajIloscZamowiona(qint32 JednID, Currency Ilosc);
    // Sale units in one purchase unit by the item's relation; 1 without one.
    qint32 PrzelicznikJednZakupu();
};

// The relation of a purchase to a sale unit (MIARYZAL key 4): its Wielkosc,
// or 0 when there is none.
qint32 WielkoscRelacjiJednostek(db::TStorageAccess &pool, qint32 jedZakID, qint32 jedSprzedID);

} // namespace vask::sales
