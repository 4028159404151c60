#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A sales document header (tables NAGLDOKROZCH and NAGLDOKROZCHCPN). The
// buyer's address is held in fixed-capacity texts, the payer's in texts of
// any length.
struct TRecNaglDokRozch
{
    qint32 ID = 0;
    qint16 TypDok = 0;          // document kind
    QString NrDok;              // document number
    TData Data;                 // with Czas, the one column Data
    TCzas Czas;
    qint32 KontrahID = 0;       // buyer (KONTRAHENT)
    TText<120> KontrahNazwa;
    qint32 PlatnikId = 0;       // payer
    TText<20> NIP;
    TText<20> REGON;            // column Regon
    TText<40> Miejscowosc;
    TText<6> KodPoczt;
    TText<50> UlicaNumer;
    QString KodKraju;           // column KontrahKodKraju
    qint32 KontrahTP = 0;
    qint32 KontrahJST = 0;
    QString PlatnikNazwa;
    QString PlatnikNIP;
    QString PlatnikRegon;
    QString PlatnikMiejscowosc;
    QString PlatnikKodPoczt;
    QString PlatnikUlicaNumer;
    QString PlatnikKodKraju;
    QString PlatnikPoczta;
    qint32 PlatnikTP = 0;
    qint32 PlatnikJST = 0;
    qint32 KSEF = 0;
    qint32 FormaPl = 0;         // not stored; ReadRecord sets it to 0
    qint16 TerminPl = 0;        // not stored; ReadRecord sets it to 0
    TText<30> OdbiorcaDok;
    qint32 UzytkownikId = 0;
    qint16 DotyczyTypDok = 0;   // kind of the document this one refers to
    qint32 DotyczyDokID = 0;    // the document this one refers to
    qint32 ResztaDoZaplaty = 0; // amount still to pay
    qint32 StanDokumentu = 0;
    qint32 IdKierowca = 0;      // driver
    qint32 IdAuto = 0;          // vehicle
    TText<20> NrKartaKierowca;
    TText<20> NrKartaAuto;
    qint32 KontoID = 0;
    qint32 RazemWartosc = 0;
    qint32 RazemVAT = 0;
    qint32 RazemRabat = 0;
    qint32 OdsetkiProcent = 0;
    qint32 OdsetkiWartosc = 0;
    TData DataSprzedazy;        // with CzasSprzedazy, the one column DataSprzedazy
    TCzas CzasSprzedazy;
    qint32 DodID = 0;
    qint32 LicznikKM = 0;       // odometer reading
    TText<5> TypTransakcji;
    qint32 NrTransakcji = 0;
    TText<18> NumerRej;         // registration number
    TText<10> MPK;
    TText<15> RodzKoszt;        // not stored: neither read nor written
    TText<15> KodKoszt;
    TText<25> Poczta;
    qint32 PrevID = 0;
    qint32 KasaID = 0;          // till
    qint32 WalutaRazemWartosc = 0;
    qint32 WalutaID = 0;
    Currency WalutaKurs;        // exchange rate
    TData WalutaDzien;          // date of the rate
    qint32 WalutaOn = 0;
    qint32 SplitPayment = 0;
    qint32 OddzialMagazynID = 0;
};

// A sales document position (tables POZDOKROZCH and POZDOKROZCHCPN).
// Quantities of fuels are held in hundredths.
struct TRecPozDokRozch
{
    qint32 ID = 0;
    qint32 PozTransakcID = 0;  // transaction line
    qint32 NaglDokRozchID = 0; // header
    qint32 PozTowID = 0;       // goods item
    TText<255> PozTowNazwa;
    Currency Ilosc;            // quantity
    qint16 VatWartProc = 0;
    qint16 VatSymbol = 0;
    qint32 CenaJed = 0;        // unit price
    TRabat Rabat;
    qint32 JedSprzedId = 0;    // sales unit
    qint32 DodID = 0;
    qint16 Lp = 0;             // position number
    qint32 Kwota = 0;
    TText<15> SWW;
    qint32 CenaJednPrzedRabatem = 0;
    TText<20> EAN;
    qint32 DotyczyPozID = 0;
    qint32 NaglTrID = 0;
    qint32 WalutaCenaJed = 0;
    QString HalaNr;            // not stored: neither read nor written
    qint32 Premiowany = 0;
    qint32 UzytkownikId = 0;
};

// A line of a sale transaction (tables POZTRSPRZ and POZTRSPRZCPN); its date
// and time are two fields of the one column Data.
struct TRecPozTrSprz
{
    qint32 ID = 0;
    qint32 Numer = 0;
    qint32 PozTowID = 0;     // goods item
    TData Data;
    qint16 TypDok = 0;
    qint32 PozMagID = 0;     // stock lot
    qint16 VatWartProc = 0;
    qint16 VatSymbol = 0;
    qint32 UzytkownikID = 0;
    qint32 FormaPl = 0;      // not stored; ReadRecord sets it to 0, key 9 searches by it
    qint32 JedSprzedID = 0;
    Currency Ilosc;
    qint32 CenaJedn = 0;
    TCzas Czas;              // time half of Data
    qint32 DokWtornyID = 0;
    TRabat Rabat;
    TText<5> TypTransakcji;
    TText<20> EAN;
    qint32 KasaID = 0;
    TText<20> HalaNr;
};

// How much of a stock lot a transaction line used (tables POZTRPOZMAG and
// POZTRPOZMAGCPN).
struct TRecPozTrPozMag
{
    qint32 ID = 0;
    qint32 PozMagID = 0; // stock lot
    qint32 PozTrID = 0;  // transaction line (POZTRSPRZ)
    Currency Ilosc;
};

// The header of a sale transaction (tables NAGLTR and NAGLTRCPN): the receipt
// side of a sale, one per transaction number, with the fiscal printer's
// number and the loyalty and card numbers.
struct TRecNaglTr
{
    qint32 NaglTrID = 0;
    QString NrParagonu;     // the fiscal receipt's number, empty before fiscalisation
    QDateTime Data;
    QDateTime DataFisk;
    qint32 KontrahID = 0;
    qint32 PlatnikID = 0;
    QString NIP;
    QString Odbiorca;
    qint32 BarKonsumpcja = 0; // 1: the bar's consumption, not a sale
    qint32 AutoID = 0;
    QString NrRej;
    qint32 Status = 0;
    qint32 HalaNR = 0;
    QString WydBonNr;
    Currency WydBonKwota;
    qint32 StanObcy = 0;
    qint32 TerminalNr = 0;
    QString FiscDevNr;
    QString LoyaltyCardNr;
    QString CardCreditNr;
    QString KontrahCard;
    Currency VxlPunkty;
    qint32 Fisk = 0;
    qint32 FiskError = 0;
    Currency Reszta;        // change given
};

// Keys: 0 ID, 1 TypDok, 2 and 25 Data, 3 KontrahID, 4 PlatnikID,
// 8 UzytkownikID, 9 DotyczyTypDok, 10 ResztaDoZaplaty, 11 StanDokumentu,
// 12 IDKierowca, 13 IDAuto, 17 DotyczyDokID, 18 KontoID, and the composite
// keys 21 to 24 and 26, which all start with TypDok.
class TNaglDokRozchDAccess : public TTableDAccess<TRecNaglDokRozch>
{
public:
    TNaglDokRozchDAccess();
    static const TableDesc<TRecNaglDokRozch> &Desc();
};

// Keys: 0 ID, 1 PozTransakcID, 2 NaglDokRozchID, 3 PozTowID.
class TPozDokRozchDAccess : public TTableDAccess<TRecPozDokRozch>
{
public:
    TPozDokRozchDAccess();
    static const TableDesc<TRecPozDokRozch> &Desc();
};

// Keys: 0 ID, 1 Numer, 2 PozTowID, 3 and 10 Data, 4 TypDok, 5 PozMagID,
// 8 UzytkownikID, 9 FormaPl, 11 PozTowID then Data, 12 TypDok, Data, Numer,
// 13 DokWtornyID.
class TPozTrSprzDAccess : public TTableDAccess<TRecPozTrSprz>
{
public:
    TPozTrSprzDAccess();
    static const TableDesc<TRecPozTrSprz> &Desc();
};

// Keys: 0 ID, 1 PozMagID, 2 PozTrID.
class TPozTrPozMagDAccess : public TTableDAccess<TRecPozTrPozMag>
{
public:
    TPozTrPozMagDAccess();
    static const TableDesc<TRecPozTrPozMag> &Desc();
};

// Keys: 0 NaglTrID.
class TNaglTrDAccess : public TTableDAccess<TRecNaglTr>
{
public:
    TNaglTrDAccess();
    static const TableDesc<TRecNaglTr> &Desc();
};

} // namespace vask::db
