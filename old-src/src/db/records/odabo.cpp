/*
 * Describes the five fleet tables (drivers, departments, makes, fuel permissions and events) for
 * the generic table accessor. Each Desc pairs columns with record members and lists the numbered
 * keys, and each constructor passes its description to the base class. The descriptions are built
 * on first use and shared by all accessors of the same table.
 */
#include "db/records/odabo.h"

namespace vask::db {

const TableDesc<TRecBOKierowcy> &TBOKierowcyDAccess::Desc()
{
    using R = TRecBOKierowcy;
    // In a combined key the members must stand in the order of the column names beside them. Keys
    // 6 to 9 put the customer or the department first, so drivers can be sought by name or record
    // number within one customer or one department, while keys 3 and 4 run over all drivers.
    static const TableDesc<R> desc{
        "BOKierowcy",
        {
            field("Id", &R::ID),
            field("Aktywny", &R::Aktywny, Exactly1),
            field("KontrahID", &R::KontrahID),
            field("DzialID", &R::DzialID),
            field("NrEwid", &R::NrEwid),
            field("Nazwisko", &R::Nazwisko),
            field("Imie", &R::Imie),
            field("JednaKarta", &R::JednaKarta, Exactly1),
            field("Stan", &R::Stan),
            field("PIN", &R::PIN),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "KontrahID", &R::KontrahID),
            key({2}, "DzialID", &R::DzialID),
            key({3}, "NrEwid", &R::NrEwid),
            key({4}, "Nazwisko;Imie", &R::Nazwisko, &R::Imie),
            key({5}, "Stan", &R::Stan),
            key({6}, "KontrahID;Nazwisko;Imie", &R::KontrahID, &R::Nazwisko, &R::Imie),
            key({7}, "KontrahID;NrEwid", &R::KontrahID, &R::NrEwid),
            key({8}, "DzialID;Nazwisko;Imie", &R::DzialID, &R::Nazwisko, &R::Imie),
            key({9}, "DzialID;NrEwid", &R::DzialID, &R::NrEwid),
        }};
    return desc;
}

// Desc is static, so it can be called here before the object itself exists.
TBOKierowcyDAccess::TBOKierowcyDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecBODzial> &TBODzialDAccess::Desc()
{
    using R = TRecBODzial;
    // Nr and Nazwa are keys of their own, with no customer in front: departments are ordered
    // across the whole table.
    static const TableDesc<R> desc{
        "BODzial",
        {
            field("Id", &R::ID),
            field("Aktywny", &R::Aktywny, Exactly1),
            field("Nr", &R::Nr),
            field("Nazwa", &R::Nazwa),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "Nr", &R::Nr),
            key({2}, "Nazwa", &R::Nazwa),
        }};
    return desc;
}

TBODzialDAccess::TBODzialDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecBOMarka> &TBOMarkaDAccess::Desc()
{
    using R = TRecBOMarka;
    static const TableDesc<R> desc{
        "BOMarka",
        {
            field("Id", &R::ID),
            field("Aktywny", &R::Aktywny, Exactly1),
            field("MarkaNazwa", &R::MarkaNazwa),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "MarkaNazwa", &R::MarkaNazwa),
        }};
    return desc;
}

TBOMarkaDAccess::TBOMarkaDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecBOPalAuto> &TBOPalAutoDAccess::Desc()
{
    using R = TRecBOPalAuto;
    // RecId alone does not name a row, since the same number may occur under different TableID
    // values; keys 1 and 2 therefore begin with TableID. Key 2 extends key 1 by the fuel,
    // narrowing the permissions of one row to a single one.
    static const TableDesc<R> desc{
        "BOPalAuto",
        {
            field("Id", &R::ID),
            field("TableID", &R::TableID),
            field("RecId", &R::RecId),
            field("PaliwoId", &R::PaliwoId),
            field("Ilosc", &R::Ilosc),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "TableID;RecId", &R::TableID, &R::RecId),
            key({2}, "tableID;RecID;paliwoID", &R::TableID, &R::RecId, &R::PaliwoId),
        }};
    return desc;
}

TBOPalAutoDAccess::TBOPalAutoDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecEvBO> &TBOEventsDAccess::Desc()
{
    using R = TRecEvBO;
    // Start and end each fill one column from a date and a time member, and keys 1 and 2 combine
    // the same pairs, so events of one day are ordered by their time too. The column DzialID goes
    // to the member spelt DzialId.
    static const TableDesc<R> desc{
        "BOEvents",
        {
            field("Id", &R::ID),
            field("EventType", &R::EventType),
            dateTimeField("DataOd", &R::DataOd, &R::CzasOd),
            dateTimeField("DataDO", &R::DataDo, &R::CzasDo),
            field("KontrahID", &R::KontrahID),
            field("KierowcaID", &R::KierowcaID),
            field("AutoID", &R::AutoID),
            field("Ilosc", &R::Ilosc),
            field("DokID", &R::DokID),
            field("PaliwoID", &R::PaliwoID),
            field("DzialID", &R::DzialId),
            field("Description", &R::Description),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "DataOd", keyDateTime(&R::DataOd, &R::CzasOd)),
            key({2}, "DataDo", keyDateTime(&R::DataDo, &R::CzasDo)),
            key({3}, "DokID", &R::DokID),
        }};
    return desc;
}

TBOEventsDAccess::TBOEventsDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
