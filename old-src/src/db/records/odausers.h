#pragma once

#include "db/records/recordfamily.h"

namespace vask::db {

// A user group with its rights.
struct TRecAktor
{
    qint32 ID = 0;
    TText<20> Nazwa;
    quint16 UsersCount = 0; // not stored; ReadRecord sets it to 0
    TTabelaUprawnien Uprawnienia{};
    bool Aktywny = false;   // true only when the column holds 1
};

// A user. Haslo is the password credential as the user administration keeps
// it; the record layer copies it unchanged.
struct TRecUzytkownik
{
    qint32 ID = 0;
    bool Aktywny = false;   // true when the column is not 0
    TText<100> LogName;     // the login name (column Identyfikator)
    TText<20> Imie;
    TText<30> Nazwisko;
    qint32 ActorID = 0;     // the user's group (AKTOR)
    TData DataDef;
    TData DataUsun;
    TData DataHasla;
    TText<100> Haslo;
    TText<40> Miejscowosc;
    TText<6> KodPoczt;
    TText<50> UlicaNumer;   // column UlicaNr
    TText<20> Telefon;
    TText<11> Pesel;
    TText<20> NIP;
    TTabelaUprawnien Uprawnienia{};
    QString NrKasjera;
    TText<15> KontoGotowka;
    TText<15> KontoKredyt;
    qint32 KasaID = 0;
};

// A login of a user at a workstation, with its logout.
struct TRecLog
{
    qint32 ID = 0;
    qint32 UserID = 0;
    bool FatalLogOut = false;
    bool LogOut = false;
    TData LogInData;
    TCzas LogInCzas;
    TData LogOutData;
    TCzas LogOutCzas;
    quint16 WorkstID = 0;
};

// Keys: 0 ID, 1 Nazwa. A stored rights block that cannot be read leaves the
// rights all 0.
class TAktorDAccess : public TTableDAccess<TRecAktor>
{
public:
    TAktorDAccess();
    static const TableDesc<TRecAktor> &Desc();
};

// Keys: 0 ID, 2 Identyfikator (the login name), 5 ActorID. A stored rights
// block that cannot be read fails the read.
class TUzytkownikDAccess : public TTableDAccess<TRecUzytkownik>
{
public:
    TUzytkownikDAccess();
    static const TableDesc<TRecUzytkownik> &Desc();
};

// Keys: 0 ID, 1 UserID, 4 and 7 LogInData, 5 and 8 LogOutData, 6 WorkstID.
class TLogDAccess : public TTableDAccess<TRecLog>
{
public:
    TLogDAccess();
    static const TableDesc<TRecLog> &Desc();
};

} // namespace vask::db
