/*
 * Describes the station's readings: a header, the meter and tank readings under it, and the probe
 * measurements, both the latest ones and those kept with a reading. The detail records carry
 * OdczytID, the header's ID, and have a key on it, so a caller goes from a header to its details.
 * The two probe tables get their common columns from one helper, poleSondy, and so stay in step.
 * Each accessor only passes its description to TTableDAccess.
 */
#include "db/records/odaodczyty.h"

namespace vask::db {

const TableDesc<TRecOdczyty> &TOdczytyDAccess::Desc()
{
    using R = TRecOdczyty;
    // Keys 1 and 3 search the same column with different values. For a reading taken at 14:30, key
    // 1 sends that day at 00:00 and key 3 sends the day at 14:30, so key 3 is the one that carries
    // the exact moment.
    static const TableDesc<R> desc{
        "Odczyty",
        {
            field("ID", &R::ID),
            dateTimeField("Data", &R::Data, &R::Czas),
            field("UzytkownikID", &R::UzytkownikID),
            field("WykonalID", &R::WykonalID),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "Data", &R::Data),
            key({2}, "UzytkownikID", &R::UzytkownikID),
            key({3}, "Data", keyDateTime(&R::Data, &R::Czas)),
        }};
    return desc;
}

TOdczytyDAccess::TOdczytyDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecOdczytyLiczniki> &TOdczytyLicznikiDAccess::Desc()
{
    using R = TRecOdczytyLiczniki;
    // Only the text key is wrapped in blank(), which turns an empty index into a single space; the
    // integer keys are sent as they are, zero included. Key 6 narrows the rows of one reading to
    // one fuel.
    static const TableDesc<R> desc{
        "OdczytyLiczniki",
        {
            field("ID", &R::ID),
            field("PaliwoID", &R::PaliwoID),
            field("DystrybutorID", &R::DystrybutorID),
            field("Ok", &R::Ok),
            field("IndTow", &R::IndTow),
            field("OdczytID", &R::OdczytID),
            field("Licznik", &R::Licznik),
            field("WazID", &R::WazID),
            field("LicznikEwid", &R::LicznikEwid),
            field("CenaJedn", &R::CenaJedn),
            field("VatWartProc", &R::VatWartProc),
            field("DystrNrUzytk", &R::DystrNrUzytk),
            field("PozTowNazwa", &R::PozTowNazwa),
            field("KodKresk", &R::KodKresk),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "PaliwoID", &R::PaliwoID),
            key({2}, "DystrybutorID", &R::DystrybutorID),
            key({3}, "OK", &R::Ok),
            key({4}, "OdczytID", &R::OdczytID),
            key({5}, "IndTow", blank(&R::IndTow)),
            key({6}, "OdczytID;PaliwoID", &R::OdczytID, &R::PaliwoID),
        }};
    return desc;
}

TOdczytyLicznikiDAccess::TOdczytyLicznikiDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecOdczytyZbiorniki> &TOdczytyZbiornikiDAccess::Desc()
{
    using R = TRecOdczytyZbiorniki;
    // In key 8 the wrapping applies to the text part alone: reading 12 with an empty goods name is
    // sent as 12 and " ". A new text key here needs blank() too if empty values are to be searched
    // in the same way.
    static const TableDesc<R> desc{
        "OdczytyZbiorniki",
        {
            field("ID", &R::ID),
            field("OdczytID", &R::OdczytID),
            field("ZbiornikID", &R::ZbiornikID),
            field("OK", &R::OK),
            field("ZbiornikNr", &R::ZbiornikNr),
            field("ZbiornikSymbol", &R::ZbiornikSymbol),
            field("IndTow", &R::IndTow),
            field("ZbiornikNazwa", &R::ZbiornikNazwa),
            field("StanSlupaCieczy", &R::StanSlupaCieczy),
            field("StanEwidencyjny", &R::StanEwidencyjny),
            field("StanFaktyczny", &R::StanFaktyczny),
            field("PozTowID", &R::PozTowID),
            field("PozTowNazwa", &R::PozTowNazwa),
            field("KodKresk", &R::KodKresk),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "OdczytID", &R::OdczytID),
            key({2}, "ZbiornikID", &R::ZbiornikID),
            key({3}, "OK", &R::OK),
            key({4}, "ZbiornikNr", blank(&R::ZbiornikNr)),
            key({5}, "ZbiornikSymbol", blank(&R::ZbiornikSymbol)),
            key({6}, "IndTow", blank(&R::IndTow)),
            key({7}, "OdczytID;PozTowID", &R::OdczytID, &R::PozTowID),
            key({8}, "OdczytID;PozTowNazwa", &R::OdczytID, blank(&R::PozTowNazwa)),
        }};
    return desc;
}

TOdczytyZbiornikiDAccess::TOdczytyZbiornikiDAccess() : TTableDAccess(Desc()) {}

namespace {

// The measurement's columns, the same in SONDAINVENTORY and in a reading's
// ODCZYTYZBIORNIKISONDY.
template <class R>
std::vector<FieldDesc<R>> poleSondy(std::vector<FieldDesc<R>> przed)
{
    // The list is first copied into a named-type vector because the elements of a braced list are
    // const and could be neither bound to this non-const reference nor moved from. The temporary
    // vector lives until the loop ends. R must have all thirteen members under these names,
    // otherwise the template does not compile.
    for (FieldDesc<R> &f : std::vector<FieldDesc<R>>{
             field("SondaNr", &R::SondaNr), field("ZbID", &R::ZbID), field("MagID", &R::MagID),
             field("ProdID", &R::ProdID), field("ZbState", &R::ZbState), field("Data", &R::Data),
             field("Volume", &R::Volume), field("TCVolume", &R::TCVolume), field("Ullage", &R::Ullage),
             field("Height", &R::Height), field("Water", &R::Water), field("Temperature", &R::Temperature),
             field("WaterVol", &R::WaterVol)})
        przed.push_back(std::move(f));
    // A by-value parameter is moved out on return, so the descriptions are not copied again. The
    // caller's own columns stay in front.
    return przed;
}

} // namespace

const TableDesc<TRecSondaInventory> &TSondaInventoryDAccess::Desc()
{
    using R = TRecSondaInventory;
    // No columns are put in front, since this record has no ID; a row is identified by probe and
    // tank together, which is why key 0 is a pair here. R is spelled out because it cannot be
    // deduced from empty braces.
    static const TableDesc<R> desc{
        "SondaInventory",
        poleSondy<R>({}),
        {
            key({0}, "SondaNr;ZbID", &R::SondaNr, &R::ZbID),
            key({1}, "ZbID", &R::ZbID),
        }};
    return desc;
}

TSondaInventoryDAccess::TSondaInventoryDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecOdczytyZbiornikiSondy> &TOdczytyZbiornikiSondyDAccess::Desc()
{
    using R = TRecOdczytyZbiornikiSondy;
    // Two leading columns plus the thirteen shared ones give fifteen. A column added to poleSondy
    // appears in both probe tables, so both structs must gain the member at the same time.
    static const TableDesc<R> desc{
        "OdczytyZbiornikiSondy",
        poleSondy<R>({field("ID", &R::ID), field("OdczytID", &R::OdczytID)}),
        {
            key({0}, "ID", &R::ID),
            key({1}, "OdczytID", &R::OdczytID),
        }};
    return desc;
}

TOdczytyZbiornikiSondyDAccess::TOdczytyZbiornikiSondyDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
