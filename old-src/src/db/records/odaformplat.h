#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A payment form.
struct TRecFormPlat
{
    qint32 ID = 0;
    bool Aktywny = false;      // not 0
    TText<20> Nazwa;
    qint16 Typ = 0;            // kind of payment form
    qint16 TypPar = 0;
    TText<10> Operator;
    TText<20> KodPlat;
    TText<20> IndPlat;
    bool Fiskalizowac = false; // true only when the column holds 1
};

// A conversion ratio of a currency payment form, valid from a date and time.
struct TRecPrzelWal
{
    qint32 ID = 0;
    qint32 FormPlatID = 0; // the payment form (FORMPLAT)
    qint32 PrzelZl = 0;
    qint32 PrzelWal = 0;
    TData Data;            // with Czas, the one column Data
    TCzas Czas;
    qint32 UzytkownikID = 0;
};

// A payment row of a document (table FPLDOK): TableDok 18 a sales document
// (DokID its header), 104 a sale transaction (DokID its NaglTR header).
struct TRecFplDok
{
    qint32 ID = 0;
    qint32 DokID = 0;
    qint32 TableDok = 0;
    qint32 FormaPlID = 0; // the payment form (FORMPLAT)
    Currency Kwota;       // gross
    Currency KwotaVAT;
    qint32 TerminPl = 0;  // days to pay
};

// Keys: 0 ID, 3 Typ.
class TFormPlatDAccess : public TTableDAccess<TRecFormPlat>
{
public:
    TFormPlatDAccess();
    static const TableDesc<TRecFormPlat> &Desc();
};

// Keys: 0 ID, 1 FormPlatID then Data with its time.
class TPrzelWalDAccess : public TTableDAccess<TRecPrzelWal>
{
public:
    TPrzelWalDAccess();
    static const TableDesc<TRecPrzelWal> &Desc();
};

// Keys: 0 ID, 1 DokID then TableDok.
class TFplDokDAccess : public TTableDAccess<TRecFplDok>
{
public:
    TFplDokDAccess();
    static const TableDesc<TRecFplDok> &Desc();
};

} // namespace vask::db
