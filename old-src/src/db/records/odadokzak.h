#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// The tables these records live in; the family's other programs know them
// by these names.
inline constexpr char NaglDokZakTable[] = "NAGLDOKZAKUPU";
inline constexpr char PozDokZakTable[] = "POZDOKZAKUPU";

// A purchase document header: the supplier's data copied into the document,
// the payer, payment form and term, bank and account, and the totals (value,
// VAT, discount, interest, the amount still to pay, the VAT amounts of the
// rate groups A to F and the values of the groups A to F and Z).
struct TRecNaglDokZak
{
    qint32 ID = 0;
    qint16 TypDok = 0;
    TText<20> NrDok;
    TData DataZakupu;              // moment of purchase: date ...
    TCzas CzasZakupu;              // ... and time, one column
    qint32 KontrahID = 0;          // the supplier
    TText<120> KontrahNazwa;
    qint32 PlatnikID = 0;          // the payer
    TText<20> NIP;                 // tax number
    TText<6> KodPoczt;
    TText<40> Miejscowosc;
    TText<50> UlicaNumer;
    qint32 FormaPl = 0;            // payment form
    qint16 TerminPl = 0;           // payment term
    qint32 UzytkownikID = 0;
    qint32 ResztaDoZaplaty = 0;    // amount still to pay
    qint32 StanDokumentu = 0;
    qint16 Skonto = 0;
    qint32 RazemWartosc = 0;
    qint32 RazemVAT = 0;
    qint32 OdsetkiProcent = 0;
    qint32 OdsetkiWartosc = 0;
    TData DataWystawienia;         // date of issue
    qint32 RazemRabat = 0;
    qint32 BankID = 0;
    TText<20> Regon;
    TText<40> NazwaBanku;
    TText<30> Konto;               // account
    qint32 VATAWart = 0;
    qint32 VATBWart = 0;
    qint32 VATCWart = 0;
    qint32 VATDWart = 0;
    qint32 VATEWart = 0;
    qint32 VATFWart = 0;
    qint32 WartA = 0;
    qint32 WartB = 0;
    qint32 WartC = 0;
    qint32 WartD = 0;
    qint32 WartE = 0;
    qint32 WartF = 0;
    qint32 WartZ = 0;
};

// A purchase document line.
struct TRecPozlDokZak
{
    qint32 ID = 0;
    qint32 NaglDokZakID = 0;       // the header
    qint32 PozTowID = 0;
    TText<255> PozTowNazwa;
    Currency Ilosc;
    Currency CenaJed;              // read whole, written with its decimals
    qint16 VatProcent = 0;
    qint16 VatSymbol = 0;
    bool RabatProcent = false;     // only 1 is true; true: RabatWartosc is a percentage
    qint32 RabatWartosc = 0;
    qint32 JedZakID = 0;           // purchase unit
    qint16 Lp = 0;                 // ordinal number
    qint32 VatID = 0;
    qint32 VATWart = 0;
    qint32 Wartosc = 0;
};

// Keys: 0 ID, 1 TypDok, 2 and 15 DataZakupu (the moment), 3 KontrahID,
// 4 PlatnikID, 5 NIP, 6 FormaPl, 7 TerminPl, 10 StanDokumentu,
// 13 DataWystawienia (the date alone, as it is written), 14 Regon.
class TNaglDokZakDAccess : public TTableDAccess<TRecNaglDokZak>
{
public:
    TNaglDokZakDAccess();
    static const TableDesc<TRecNaglDokZak> &Desc();
};

// Keys: 0 ID, 1 NaglDokZakID, 2 PozTowID, 3 PozTowNazwa, 4 VatSymbol, 5 Lp.
class TPozlDokZakDAccess : public TTableDAccess<TRecPozlDokZak>
{
public:
    TPozlDokZakDAccess();
    static const TableDesc<TRecPozlDokZak> &Desc();
};

} // namespace vask::db
