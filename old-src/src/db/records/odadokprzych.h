#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A purchase (receipt) document header.
struct TRecNaglDokPrzych
{
    qint32 ID = 0;
    TText<20> NrDok;       // document number
    TData Data;            // with Czas, the one column Data
    TCzas Czas;
    qint32 KontrahID = 0;  // supplier
    TText<30> OdbiorcaDok;
    qint32 UzytkownikID = 0;
    qint16 TypDok = 0;     // document kind
    qint32 StanDokumentu = 0;
    qint32 RazemRabat = 0;
    qint32 DotyczyDokID = 0;
    qint32 DodID = 0;
    TText<10> NrZamSAP;
    TText<20> TransDesc;
    TText<5> TypTransakcji;
    TText<20> NrZamowienia;
    TText<20> NrZapotrz;
    qint32 FormaPlID = 0;  // payment form (FORMPLAT)
    qint32 TerminPl = 0;
    TData DataWystDokZak;
    TData DataWplywFak;
    qint32 OddzialMagazynID = 0;
    TText<255> Kierowca;
};

// A purchase document position. Quantities of fuels are held in hundredths.
struct TRecPozDokPrzych
{
    qint32 ID = 0;
    qint32 NaglDokPrzychID = 0; // header (NAGLDOKPRZYCH)
    qint32 PozTowID = 0;        // goods item
    TText<20> EAN;
    Currency Ilosc;             // quantity
    Currency CenaJed;           // unit price
    qint16 VatProcent = 0;
    qint16 VatSymbol = 0;
    qint32 VatID = 0;
    TRabat Rabat;
    qint32 JedZakupuID = 0;     // purchase unit
    qint32 DodID = 0;
    qint16 Lp = 0;              // position number
    Currency IloscZafakturowana;
    qint32 JedSprzID = 0;       // sales unit
    qint32 CenaSprzed = 0;
    Currency IloscSprz;
    Currency IloscEwid;         // written as a floating-point value
    long double Waga = 0;
    long double Gestosc = 0;
    TText<10> Atest;
    Currency ZakupNetto;
    Currency IloscPoK;
    Currency IloscPoKSprz;
};

// Keys: 0 ID, 1 and 6 Data with its time, 2 KontrahID, 3 UzytkownikID,
// 4 TypDok.
class TNaglDokPrzychDAccess : public TTableDAccess<TRecNaglDokPrzych>
{
public:
    TNaglDokPrzychDAccess();
    static const TableDesc<TRecNaglDokPrzych> &Desc();
};

// Keys: 0 ID, 1 NaglDokPrzychID, 2 PozTowID. IloscZafakturowana is read and
// written with its four decimals.
class TPozDokPrzychDAccess : public TTableDAccess<TRecPozDokPrzych>
{
public:
    TPozDokPrzychDAccess();
    static const TableDesc<TRecPozDokPrzych> &Desc();
};

} // namespace vask::db
