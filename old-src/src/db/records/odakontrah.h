#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A contractor (customer or supplier).
struct TRecKontrahent
{
    qint32 ID = 0;
    bool Aktywny = false;        // not 0
    TText<120> Nazwa;
    TText<40> NazwaSkr;
    TText<20> KodKresk;
    TText<20> Logo;
    TText<20> NIP;               // tax number
    TText<20> REGON;             // column Regon
    TText<40> Miejscowosc;
    TText<6> KodPoczt;
    TText<50> UlicaNumer;
    qint32 BankID = 0;           // a BANK row
    TText<30> Konto;             // bank account
    qint16 TerminPl = 0;
    qint32 FormaPl = 0;
    TText<30> OdbiorcaDok;
    qint32 Obrot = 0;
    qint16 RabatMa = 0;
    TRabat RabatPaliwo;          // fuel discount
    TRabat RabatArtykul;         // goods discount
    TRabat RabatUsluga;          // services discount
    bool RabatDaje = false;      // not 0
    qint16 Skonto = 0;
    qint32 PlatnikId = 0;        // the paying contractor
    qint16 Rodzaj = 0;
    qint16 TypDostawcy = 0;
    qint16 TypOdbiorcy = 0;
    qint16 Stan = 0;
    qint16 Ocena = 0;
    qint16 GrupaABC = 0;
    TData OstatniaTrans;
    QDateTime OstatniaModyfik;
    TData OstatniaOferta;
    qint32 UzytkownikId = 0;
    qint32 MemoId = 0;
    qint16 StanWprowadzenia = 0;
    TData DataFaktAjent;
    qint16 OkresFaktAjent = 0;
    TData DataFaktCPN;
    qint16 OkresFaktCPN = 0;
    qint16 TypDokWy = 0;
    qint32 TypKontrah = 0;       // bit flags
    qint32 GK_ID = 0;
    TText<15> NrTel1;
    TText<15> NrTel2;
    TText<15> NrTel3;
    TText<25> Poczta;
    QDateTime Data;
    qint32 Opcje = 0;            // bit flags
    qint32 MagazynPaliwa = 0;
    QString Info;
    TText<100> Email;
    qint32 Firma = 0;
    QString KodKraju;            // country code
    QDateTime KodKrajuDataWer;
    bool Zweryfikowano = false;  // true only when the column holds 1
};

// The price of a goods item at a supplier.
struct TRecKontrahPozTow
{
    qint32 ID = 0;
    qint32 PozTowID = 0;  // goods item
    qint32 KontrahID = 0; // supplier
    Currency CenaZak;
    Currency CenaOferowana;
};

// A discount of a contractor for a goods item and kind.
struct TRecRabaty
{
    qint32 ID = 0;
    qint32 KontrahID = 0;
    qint32 PozTowID = 0;
    bool RabatProcentowy = false; // not 0; true: RabatWartosc is a percentage
    qint32 RabatWartosc = 0;
    qint16 Typ = 0;
};

struct TRecBank
{
    qint32 ID = 0;
    TText<40> Nazwa;
    TText<30> Oddzial;
};

// Keys: 0 ID, 5 NIP, 13 REGON.
class TKontrahentDAccess : public TTableDAccess<TRecKontrahent>
{
public:
    TKontrahentDAccess();
    static const TableDesc<TRecKontrahent> &Desc();
};

// Keys: 0 ID, 1 POZTOWID, 3 PozTowID then KontrahID. Both prices are read
// and written with their four decimals.
class TKontrahPozTowDAccess : public TTableDAccess<TRecKontrahPozTow>
{
public:
    TKontrahPozTowDAccess();
    static const TableDesc<TRecKontrahPozTow> &Desc();
};

// Keys: 0 ID, 1 KontrahID, 2 PozTowID, 3 KontrahID, Typ, PozTowID.
class TRabatyDAccess : public TTableDAccess<TRecRabaty>
{
public:
    TRabatyDAccess();
    static const TableDesc<TRecRabaty> &Desc();
};

// Keys: 0 ID, 1 Nazwa.
class TBankDAccess : public TTableDAccess<TRecBank>
{
public:
    TBankDAccess();
    static const TableDesc<TRecBank> &Desc();
};

} // namespace vask::db
