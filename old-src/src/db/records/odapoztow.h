#pragma once

#include "core/util/clock.h"
#include "db/records/recordfamily.h"

#include <functional>

namespace vask::db {

// A goods item. Prices in Integer fields are in the modules' own units and
// copied unchanged.
struct TRecPozTow
{
    qint32 ID = 0;
    bool Aktywny = false;          // not 0
    TText<255> Nazwa;
    TText<25> IndTow;              // goods index
    TText<20> KodKresk;            // barcode
    qint32 CenaSprzedazy = 0;
    Currency CenaZakupu;
    TText<15> SWW;
    qint32 JednZakupuID = 0;       // purchase unit
    qint32 JednSprzedID = 0;       // sale unit
    qint32 RelJedZJedSpID = 0;     // purchase-to-sale unit relation
    qint32 Marza = 0;
    qint32 VATID = 0;
    qint16 TypPozTow = 0;          // item kind
    qint16 Klasyfikacja = 0;
    qint32 Obrot = 0;
    qint32 ObrotTygodniowy = 0;
    qint32 DzialId = 0;            // a DZIALYPOZTOW row
    qint32 GrupaId = 0;            // a GRUPYPOZTOW row
    qint16 GrupaABC = 0;
    qint32 RoznicaProcentowa = 0;
    qint32 GrWgWlasciciela = 0;
    Currency StanMax;
    Currency StanMin;
    Currency StanAktMagSp;
    Currency StanAktGlob;
    qint32 PozMagID = 0;
    Currency IloscZamowiona;       // read whole, written with its decimals
    qint16 SposobZamawiania = 0;
    QDateTime OstatniaSprzedaz;
    TData OstatniZakup;
    TData OstatnieZamowienie;
    TData OstatniaModyfik;         // stored with the time of day when it is today
    qint32 UzytkownikId = 0;
    qint32 DostawcaWylacznyId = 0;
    qint32 WlascicielID = 0;
    TText<30> NazwaSkr;
    TText<20> Kod;
    qint16 SubTypPozTow = 0;
    qint32 IloscDniWaznosci = 0;
    qint32 UTA_PozTowID = 0;
    qint32 DKV_PozTowID = 0;
    qint32 PrzeliczCenyTypJedn = 0;
    Currency PrzeliczCenyIloscWopak;
    qint32 CentralaID = 0;
    Currency MnoznikPKT;
    qint32 Cecha1 = 0;
    qint32 Cecha2 = 0;
    qint32 NaWage = 0;
    qint32 DoKuchni = 0;
    qint32 OtwartaCena = 0;
    qint32 DecNum = 0;
    qint32 CenaSprzedazyEuro = 0;
    qint32 Premiowany = 0;
    Currency BonWartosc;
    QString Komunikat;
    QString IndeksSpot;            // column Spot_Index
    Currency MaksRabatKwota;       // column MaxRabatKwota
    qint32 SplitPayment = 0;
    qint32 Opcje = 0;
};

// A goods group; GRUPYPOZTOW and GRUPYPOZTOWWW have this layout.
struct TRecGrPozTow
{
    qint32 ID = 0;
    bool Aktywny = false;          // not 0
    TText<30> Nazwa;
    qint32 DzialId = 0;            // the department
    TText<15> Nr;
};

// A department of goods.
struct TRecDzialPozTow
{
    qint32 ID = 0;
    bool Aktywny = false;          // not 0
    TText<30> Nazwa;
};

// Keys: 0 ID, 2 Nazwa, 3 IndTow, 5 TypPozTow, 15 GrupaId;Nazwa,
// 16 GrWgWlasciciela;Nazwa, 17 TypPozTow;Nazwa. An empty Nazwa or IndTow is
// searched as a single blank.
//
// OstatniaModyfik is written at midnight, except when the record's date is
// today: then the column gets the current time of day too, so a row changed
// today keeps the moment of the change. Reading takes the date part only.
class TPozTowDAccess : public TTableDAccess<TRecPozTow>
{
public:
    TPozTowDAccess();
    static const TableDesc<TRecPozTow> &Desc();

    void WriteRecord(const void *record) override;

    // The local date and time that "today" and the time of day are taken from;
    // the machine's clock unless set.
    void SetClock(const Clock &clock) { m_clock = &clock; }

private:
    const Clock *m_clock = &systemClock();
};

// GRUPYPOZTOW and GRUPYPOZTOWWW alike; key errors of both name GrPozTow.
// Keys: 0 ID, 2 Nazwa, 3 DzialId, 4 DzialId;Nazwa. An empty Nazwa is searched
// as a single blank.
class TGrPozTowDAccess : public TTableDAccess<TRecGrPozTow>
{
public:
    TGrPozTowDAccess();
    static const TableDesc<TRecGrPozTow> &Desc();
};

// Keys: 0 ID, 2 Nazwa (an empty one searched as a single blank).
class TDzialPozTowDAccess : public TTableDAccess<TRecDzialPozTow>
{
public:
    TDzialPozTowDAccess();
    static const TableDesc<TRecDzialPozTow> &Desc();
};

} // namespace vask::db
