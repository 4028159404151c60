/*
 * Maps contractors, their prices for goods items, their discounts and the banks onto records.
 * Prices and discounts are tied to a contractor by KontrahID and to a goods item by PozTowID. As
 * with the other accessors, a static Desc() builds each description once and the constructor
 * passes it to the TTableDAccess base.
 */
#include "db/records/odakontrah.h"

namespace vask::db {

// The contractor's record is wide but has few ways in: by ID, by NIP or by REGON. A search by name
// or by KodKresk has no key in this description.
const TableDesc<TRecKontrahent> &TKontrahentDAccess::Desc()
{
    using R = TRecKontrahent;
    // Three discounts stand side by side, for Paliwo, Artykul and Usluga, each joining a Typ and a
    // Wartosc column in one member; a new one needs both column names in that order. RabatMa and
    // RabatDaje are plain columns outside those pairs. Zweryfikowano is true for a stored 1 alone,
    // so another non-zero value counts as not verified.
    static const TableDesc<R> desc{
        "Kontrahent",
        {
            field("ID", &R::ID),
            field("Aktywny", &R::Aktywny),
            field("Nazwa", &R::Nazwa),
            field("NazwaSkr", &R::NazwaSkr),
            field("KodKresk", &R::KodKresk),
            field("Logo", &R::Logo),
            field("NIP", &R::NIP),
            field("Regon", &R::REGON),
            field("Miejscowosc", &R::Miejscowosc),
            field("KodPoczt", &R::KodPoczt),
            field("UlicaNumer", &R::UlicaNumer),
            field("BankID", &R::BankID),
            field("Konto", &R::Konto),
            field("TerminPl", &R::TerminPl),
            field("FormaPl", &R::FormaPl),
            field("OdbiorcaDok", &R::OdbiorcaDok),
            field("Obrot", &R::Obrot),
            field("RabatMa", &R::RabatMa),
            discountField("RabatPaliwoTyp", "RabatPaliwoWartosc", &R::RabatPaliwo),
            discountField("RabatArtykulTyp", "RabatArtykulWartosc", &R::RabatArtykul),
            discountField("RabatUslugaTyp", "RabatUslugaWartosc", &R::RabatUsluga),
            field("RabatDaje", &R::RabatDaje),
            field("Skonto", &R::Skonto),
            field("PlatnikID", &R::PlatnikId),
            field("Rodzaj", &R::Rodzaj),
            field("TypDostawcy", &R::TypDostawcy),
            field("TypOdbiorcy", &R::TypOdbiorcy),
            field("Stan", &R::Stan),
            field("Ocena", &R::Ocena),
            field("GrupaABC", &R::GrupaABC),
            field("OstatniaTrans", &R::OstatniaTrans),
            field("OstatniaModyfik", &R::OstatniaModyfik),
            field("OstatniaOferta", &R::OstatniaOferta),
            field("UzytkownikID", &R::UzytkownikId),
            field("MemoID", &R::MemoId),
            field("StanWprowadzenia", &R::StanWprowadzenia),
            field("DataFaktAjent", &R::DataFaktAjent),
            field("OkresFaktAjent", &R::OkresFaktAjent),
            field("DataFaktCPN", &R::DataFaktCPN),
            field("OkresFaktCPN", &R::OkresFaktCPN),
            field("TypDokWy", &R::TypDokWy),
            field("TypKontrah", &R::TypKontrah),
            field("GK_ID", &R::GK_ID),
            field("NrTel1", &R::NrTel1),
            field("NrTel2", &R::NrTel2),
            field("NrTel3", &R::NrTel3),
            field("Poczta", &R::Poczta),
            field("Data", &R::Data),
            field("Opcje", &R::Opcje),
            field("MagazynPaliwa", &R::MagazynPaliwa),
            field("Info", &R::Info),
            field("Email", &R::Email),
            field("Firma", &R::Firma),
            field("KodKraju", &R::KodKraju),
            field("KodKrajuDataWer", &R::KodKrajuDataWer),
            field("Zweryfikowano", &R::Zweryfikowano, Exactly1),
        },
        {
            key({0}, "ID", &R::ID),
            key({5}, "NIP", &R::NIP),
            key({13}, "REGON", &R::REGON),
        }};
    return desc;
}

TKontrahentDAccess::TKontrahentDAccess() : TTableDAccess(Desc()) {}

// Joins a goods item and a contractor and holds the prices for that pair. Key 1 finds the rows of
// an item across contractors; key 3 narrows them to one contractor, for instance item 40 with
// contractor 7. There is no key that starts with KontrahID.
const TableDesc<TRecKontrahPozTow> &TKontrahPozTowDAccess::Desc()
{
    using R = TRecKontrahPozTow;
    // The prices are read with their decimals: reading only the whole value
    // would drop them from the row at the next update of the record.
    static const TableDesc<R> desc{
        "KontrahPozTow",
        {
            field("ID", &R::ID),
            field("PozTowID", &R::PozTowID),
            field("KontrahID", &R::KontrahID),
            field("CenaZak", &R::CenaZak),
            field("CenaOferowana", &R::CenaOferowana),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "POZTOWID", &R::PozTowID),
            key({3}, "PozTowID;KontrahID", &R::PozTowID, &R::KontrahID),
        }};
    return desc;
}

TKontrahPozTowDAccess::TKontrahPozTowDAccess() : TTableDAccess(Desc()) {}

// Holds discounts per contractor and goods item. RabatProcentowy and RabatWartosc are two separate
// members here, not joined by discountField as in the contractor's own record, so code that
// changes one must look after the other.
const TableDesc<TRecRabaty> &TRabatyDAccess::Desc()
{
    using R = TRecRabaty;
    // Key 3 places Typ between the contractor and the item, so its values are given in the order
    // KontrahID, Typ, PozTowID. The ids and Typ are distinct columns, and a value put in the wrong
    // place would search for a different row rather than fail to compile if the member types
    // agree.
    static const TableDesc<R> desc{
        "Rabaty",
        {
            field("ID", &R::ID),
            field("KontrahID", &R::KontrahID),
            field("PozTowID", &R::PozTowID),
            field("RabatProcentowy", &R::RabatProcentowy),
            field("RabatWartosc", &R::RabatWartosc),
            field("Typ", &R::Typ),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "KontrahID", &R::KontrahID),
            key({2}, "PozTowID", &R::PozTowID),
            key({3}, "KontrahID;Typ;PozTowID", &R::KontrahID, &R::Typ, &R::PozTowID),
        }};
    return desc;
}

TRabatyDAccess::TRabatyDAccess() : TTableDAccess(Desc()) {}

// A small lookup table of banks. Nazwa and Oddzial are separate columns and key 1 covers the name
// alone, so two branches of one bank match the same search and Oddzial has to tell them apart.
const TableDesc<TRecBank> &TBankDAccess::Desc()
{
    using R = TRecBank;
    static const TableDesc<R> desc{
        "Bank",
        {
            field("ID", &R::ID),
            field("Nazwa", &R::Nazwa),
            field("Oddzial", &R::Oddzial),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "Nazwa", &R::Nazwa),
        }};
    return desc;
}

// Like the other constructors here, this one adds no setup of its own; what the accessor knows
// about the table comes from Desc().
TBankDAccess::TBankDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
