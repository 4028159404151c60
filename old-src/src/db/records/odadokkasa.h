#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A cash document header (tables NAGLDOKKASA and NAGLDOKKASACPN).
struct TRecNaglDokKasa
{
    qint32 ID = 0;
    TText<20> NrDok;
    qint16 TypDok = 0;
    TData Data;            // with Czas, the one column Data
    TCzas Czas;
    qint32 KontrahID = 0;
    TText<120> KontrahNazwa;
    TText<20> NIP;
    TText<20> REGON;       // column Regon
    TText<6> KodPoczt;
    TText<40> Miejscowosc;
    TText<50> UlicaNr;     // column UlicaNumer
    qint32 UzytkownikId = 0;
    qint32 StanDok = 0;    // bits to 0x20000 (a head-office contractor)
    qint32 KwotaRazem = 0;
    QString Odbiorca;      // column OdbiorcaDok
    QString RodzajTransakcji;
    qint32 KasaID = 0;     // till
};

// A cash document position (tables POZDOKKASA and POZDOKKASACPN). Kwota is
// in hundredths.
struct TRecPozDokKasa
{
    qint32 ID = 0;
    qint32 NaglDokID = 0;       // header
    QString Nazwa;
    qint32 Kwota = 0;
    qint32 DotyczyDokID = 0;    // the document the position settles
    qint32 DotyczyTypDokID = 0; // that document's kind
    qint32 PlatnoscID = 0;
};

// A payment against a sales document.
struct TRecPlatnosci
{
    qint32 ID = 0;
    qint32 NaglDokRozchID = 0; // sales document header
    qint32 Wartosc = 0;
    TData Data;                // date only
};

// Keys: 0 ID, 1 NrDok, 2 Data with its time.
class TNaglDokKasaDAccess : public TTableDAccess<TRecNaglDokKasa>
{
public:
    TNaglDokKasaDAccess();
    static const TableDesc<TRecNaglDokKasa> &Desc();
};

// Keys: 0 ID, 1 NaglDokID, 2 DotyczyTypDokID then DotyczyDokID.
class TPozDokKasaDAccess : public TTableDAccess<TRecPozDokKasa>
{
public:
    TPozDokKasaDAccess();
    static const TableDesc<TRecPozDokKasa> &Desc();
};

// Keys: 0 ID, 1 NaglDokRozchID, 2 Wartosc, 3 Data (at midnight).
class TPlatnosciDAccess : public TTableDAccess<TRecPlatnosci>
{
public:
    TPlatnosciDAccess();
    static const TableDesc<TRecPlatnosci> &Desc();
};

} // namespace vask::db
