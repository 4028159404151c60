#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A daily report (D5) header: the period, each end a date and a time field
// of one column, and the report's totals.
struct TRecNaglRapD5
{
    qint32 ID = 0;
    TData DataOd;              // start of the period, with CzasOd
    TData DataDo;              // end of the period, with CzasDo
    qint32 NazwaStacja = 0;
    qint32 NagOdczytyOdId = 0; // opening readings (NAGLODCZYTY)
    qint32 NagOdczytyDoId = 0; // closing readings (NAGLODCZYTY)
    qint32 UzytkownikId = 0;
    qint16 Stan = 0;
    qint16 TypRap = 0;
    TText<20> Numer;           // report number
    TCzas CzasOd;
    TCzas CzasDo;
    qint32 PPNSprzedaz = 0;
    qint32 PPNSprzedazVAT = 0;
    qint32 PPNSprzedazNar = 0;
    qint32 PPNSprzedazVATNar = 0;
    qint32 ArtykulSprzedaz = 0;
    qint32 ArtykulSprzedazVAT = 0;
    qint32 ArtykulSprzedazNar = 0;
    qint32 ArtykulSprzedazVATN = 0;
    qint32 UslugiSprzedaz = 0;
    qint32 UslugiSprzedazVAT = 0;
    qint32 UslugiSprzedazNar = 0;
    qint32 UslugiSprzedazVATNar = 0;
    qint32 PPNWartosc = 0;
    qint32 ArtykulWartosc = 0;
    qint32 Utarg = 0;          // takings
    qint32 UtargNar = 0;
    qint32 WZKredRazem = 0;
    qint32 RazemKW = 0;
    qint32 RazemKP = 0;
    qint32 WplataUtargu = 0;
    qint32 WplataUtarguNar = 0;
    qint32 OpoznioneRazem = 0;
    qint32 RWRazem = 0;
    qint32 GotowkaPoprz = 0;
};

// A fuel position of a report.
struct TRecPozPalD5
{
    qint32 ID = 0;
    qint32 NaglId = 0;
    TText<25> IndTow;      // goods index
    qint32 PozTowId = 0;
    Currency DostawaIlosc;
    Currency ZapasFakt;
    Currency ZapasEwidPocz;
    Currency IloscNar;
    qint32 WartBruttoNar = 0;
    qint32 WartNettoNar = 0;
    qint32 WartVATNar = 0;
    qint32 WartRabatNar = 0;
    Currency Ilosc;
    qint32 WartBrutto = 0;
    qint32 WartNetto = 0;
    qint32 WartVAT = 0;
    qint32 WartRabat = 0;
    TText<255> PozTowNazwa;
    TText<20> KodKresk;
    qint32 CenaBr = 0;
    Currency RWIlosc;
    qint32 RWWartBrutto = 0;
    qint32 RWWartNetto = 0;
    qint32 RWWartVAT = 0;
    qint32 RWWartRabat = 0;
};

// Fuel sales of a report by price, discount and unit.
struct TRecSpPalD5
{
    qint32 ID = 0;
    qint32 NaglId = 0;
    TText<25> IndTow;
    qint32 CenaJedn = 0;
    qint16 VATWartProc = 0;
    TRabat Rabat;
    qint32 JedSprzedId = 0;
    Currency Ilosc;
    qint32 WartBrutto = 0;
    qint32 WartNetto = 0;
    qint32 WartVAT = 0;
    qint32 WartRabat = 0;
    TText<5> JednSprzNazwaSkr; // short name of the sales unit
    TText<255> PozTowNazwa;
    qint32 PozTowId = 0;
};

// A dispenser and hose position of a report.
struct TRecDystrD5
{
    qint32 ID = 0;
    qint32 NaglId = 0;
    qint16 DystrNr = 0; // dispenser number
    TText<25> IndTow;
    qint32 PozTowId = 0;
    qint32 WazId = 0;   // hose
    qint32 Przesuniecie = 0;
};

// A cash document of a report; its date and time are two fields of the one
// column Data.
struct TRecKasaDokD5
{
    qint32 ID = 0;
    TData Data;
    TText<20> NrDok;
    qint32 NaglId = 0;
    qint16 TypDok = 0;
    TCzas Czas;
    qint32 Kwota = 0;
    TText<120> PozDokNazwa;
};

// Credit issues of a report by customer.
struct TRecWZD5
{
    qint32 ID = 0;
    qint32 NaglId = 0;
    TText<120> KontrahNazwa;
    TText<20> NIP;
    TText<20> Regon;
    qint32 KwotaBrutto = 0;
    qint32 CountTr = 0; // number of transactions
};

// A document range of a report by document kind (table POZDOKRAPD5).
struct TRecPozDokD5
{
    qint32 ID = 0;
    qint32 NaglId = 0;
    qint16 TypDok = 0;
    TText<20> OdDok; // first document number
    TText<20> DoDok; // last document number
    qint32 WartoscBrutto = 0;
    qint32 WartoscNetto = 0;
    qint32 WartoscVAT = 0;
    qint32 CountTr = 0;
};

// Totals of a report by payment form.
struct TRecFplD5
{
    qint32 ID = 0;
    qint32 NaglId = 0;
    qint16 FPlTyp = 0; // kind of payment form
    qint32 FPlId = 0;  // payment form (FORMPLAT)
    TText<20> FPlNazwa;
    qint32 WartBrutto = 0;
    qint32 CountTr = 0;
};

// Keys: 0 ID, 1 and 9 DataOd, 2 and 10 DataDo, 4 NagOdczytyOdId,
// 5 NagOdczytyDoId, 8 Numer (an empty number is sent as " ").
class TNaglRapD5DAccess : public TTableDAccess<TRecNaglRapD5>
{
public:
    TNaglRapD5DAccess();
    static const TableDesc<TRecNaglRapD5> &Desc();
};

// Keys: 0 ID, 1 NaglId, 3 NaglId then PozTowId, 4 NaglId then PozTowNazwa
// (an empty name is sent as " "). Ilosc is read and written with its four
// decimals.
class TPozPalD5DAccess : public TTableDAccess<TRecPozPalD5>
{
public:
    TPozPalD5DAccess();
    static const TableDesc<TRecPozPalD5> &Desc();
};

// Keys: 0 ID, 1 NaglId, 2 the seven columns of one sales group, 3 NaglId
// then PozTowNazwa (an empty name is sent as " ").
class TSpPalD5DAccess : public TTableDAccess<TRecSpPalD5>
{
public:
    TSpPalD5DAccess();
    static const TableDesc<TRecSpPalD5> &Desc();
};

// Keys: 0 ID, 1 NaglId, 4 NaglId, PozTowId, DystrNr, 5 NaglId, DystrNr, WazId.
class TDystrD5DAccess : public TTableDAccess<TRecDystrD5>
{
public:
    TDystrD5DAccess();
    static const TableDesc<TRecDystrD5> &Desc();
};

// Keys: 0 ID, 1 and 5 Data with its time, 3 NaglId.
class TKasaDokD5DAccess : public TTableDAccess<TRecKasaDokD5>
{
public:
    TKasaDokD5DAccess();
    static const TableDesc<TRecKasaDokD5> &Desc();
};

// Keys: 0 ID, 1 NaglId, 3 NaglId, NIP, Regon, 4 NaglId then KontrahNazwa.
class TWZD5DAccess : public TTableDAccess<TRecWZD5>
{
public:
    TWZD5DAccess();
    static const TableDesc<TRecWZD5> &Desc();
};

// Keys: 0 ID, 1 NaglId, 2 TypDok, 3 OdDok, 4 DoDok (empty numbers are sent
// as " ").
class TPozDokD5DAccess : public TTableDAccess<TRecPozDokD5>
{
public:
    TPozDokD5DAccess();
    static const TableDesc<TRecPozDokD5> &Desc();
};

// Keys: 0 ID, 1 NaglId then FPlId, 2 NaglId then FPlNazwa (an empty name is
// sent as " ").
class TFplD5DAccess : public TTableDAccess<TRecFplD5>
{
public:
    TFplD5DAccess();
    static const TableDesc<TRecFplD5> &Desc();
};

} // namespace vask::db
