#include "db/records/odausers.h"

namespace vask::db {

const TableDesc<TRecAktor> &TAktorDAccess::Desc()
{
    using R = TRecAktor;
    static const TableDesc<R> desc{
        "Aktor",
        {
            field("ID", &R::ID),
            field("Nazwa", &R::Nazwa),
            notStoredZero(&R::UsersCount),
            field("Uprawnienia", &R::Uprawnienia, ReadErrorsIgnored),
            field("Aktywny", &R::Aktywny, Exactly1),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "Nazwa", &R::Nazwa),
        }};
    return desc;
}

TAktorDAccess::TAktorDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecUzytkownik> &TUzytkownikDAccess::Desc()
{
    using R = TRecUzytkownik;
    static const TableDesc<R> desc{
        "Uzytkownik",
        {
            field("ID", &R::ID),
            field("Aktywny", &R::Aktywny),
            field("Identyfikator", &R::LogName),
            field("Imie", &R::Imie),
            field("Nazwisko", &R::Nazwisko),
            field("ActorID", &R::ActorID),
            field("DataDef", &R::DataDef),
            field("DataUsun", &R::DataUsun),
            field("DataHasla", &R::DataHasla),
            field("Haslo", &R::Haslo),
            field("Miejscowosc", &R::Miejscowosc),
            field("KodPoczt", &R::KodPoczt),
            field("UlicaNr", &R::UlicaNumer),
            field("Telefon", &R::Telefon),
            field("Pesel", &R::Pesel),
            field("NIP", &R::NIP),
            field("Uprawnienia", &R::Uprawnienia),
            field("NrKasjera", &R::NrKasjera),
            field("KontoGotowka", &R::KontoGotowka),
            field("KontoKredyt", &R::KontoKredyt),
            field("KasaID", &R::KasaID),
        },
        {
            key({0}, "ID", &R::ID),
            key({2}, "Identyfikator", &R::LogName),
            key({5}, "ActorID", &R::ActorID),
        }};
    return desc;
}

TUzytkownikDAccess::TUzytkownikDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecLog> &TLogDAccess::Desc()
{
    using R = TRecLog;
    static const TableDesc<R> desc{
        "Log",
        {
            field("ID", &R::ID),
            field("UserID", &R::UserID),
            field("FatalLogOut", &R::FatalLogOut),
            field("LogOut", &R::LogOut),
            dateTimeField("LogInData", &R::LogInData, &R::LogInCzas),
            dateTimeField("LogOutData", &R::LogOutData, &R::LogOutCzas),
            field("WorkstID", &R::WorkstID),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "USerID", &R::UserID),
            key({4, 7}, "LogInData", keyDateTime(&R::LogInData, &R::LogInCzas)),
            key({5, 8}, "LogOutData", keyDateTime(&R::LogOutData, &R::LogOutCzas)),
            key({6}, "WorkstID", &R::WorkstID),
        }};
    return desc;
}

TLogDAccess::TLogDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
