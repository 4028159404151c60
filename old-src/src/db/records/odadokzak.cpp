/*
 * Maps purchase document headers and their lines onto records, for TTableDAccess to work with. A
 * line points to its header through NaglDokZakID, and key 1 of the line table follows that link
 * back from the header. Both descriptions are built once, on the first call of their Desc(), and
 * stay unchanged afterwards.
 */
#include "db/records/odadokzak.h"

namespace vask::db {

// Unlike in the sales header, FormaPl and TerminPl are real columns here: they are read, written
// and searchable by keys 6 and 7. Code moved from one document type to the other must not take
// over the sales side's fixed zeros.
const TableDesc<TRecNaglDokZak> &TNaglDokZakDAccess::Desc()
{
    using R = TRecNaglDokZak;
    // The moment of purchase is split over DataZakupu and CzasZakupu, and keys 2 and 15 need both
    // halves. DataWystawienia is a date alone, so it uses a plain field() and key 13 takes no
    // time. The VAT groups A to F have two columns each, the VAT amount and the value, while Z has
    // just a value. Key numbers 8, 9, 11 and 12 have no entry.
    static const TableDesc<R> desc{
        "NaglDokZak",
        {
            field("ID", &R::ID),
            field("TypDok", &R::TypDok),
            field("NrDok", &R::NrDok),
            dateTimeField("DataZakupu", &R::DataZakupu, &R::CzasZakupu),
            field("KontrahID", &R::KontrahID),
            field("KontrahNazwa", &R::KontrahNazwa),
            field("PlatnikID", &R::PlatnikID),
            field("NIP", &R::NIP),
            field("KodPoczt", &R::KodPoczt),
            field("Miejscowosc", &R::Miejscowosc),
            field("UlicaNumer", &R::UlicaNumer),
            field("FormaPl", &R::FormaPl),
            field("TerminPl", &R::TerminPl),
            field("UzytkownikID", &R::UzytkownikID),
            field("ResztaDoZaplaty", &R::ResztaDoZaplaty),
            field("StanDokumentu", &R::StanDokumentu),
            field("Skonto", &R::Skonto),
            field("RazemWartosc", &R::RazemWartosc),
            field("RazemVAT", &R::RazemVAT),
            field("OdsetkiProcent", &R::OdsetkiProcent),
            field("OdsetkiWartosc", &R::OdsetkiWartosc),
            field("DataWystawienia", &R::DataWystawienia),
            field("RazemRabat", &R::RazemRabat),
            field("BankID", &R::BankID),
            field("Regon", &R::Regon),
            field("NazwaBanku", &R::NazwaBanku),
            field("Konto", &R::Konto),
            field("VATAWart", &R::VATAWart),
            field("VATBWart", &R::VATBWart),
            field("VATCWart", &R::VATCWart),
            field("VATDWart", &R::VATDWart),
            field("VATEWart", &R::VATEWart),
            field("VATFWart", &R::VATFWart),
            field("WartA", &R::WartA),
            field("WartB", &R::WartB),
            field("WartC", &R::WartC),
            field("WartD", &R::WartD),
            field("WartE", &R::WartE),
            field("WartF", &R::WartF),
            field("WartZ", &R::WartZ),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "TypDok", &R::TypDok),
            key({2, 15}, "DataZakupu", keyDateTime(&R::DataZakupu, &R::CzasZakupu)),
            key({3}, "KontrahID", &R::KontrahID),
            key({4}, "PlatnikID", &R::PlatnikID),
            key({5}, "NIP", &R::NIP),
            key({6}, "FormaPl", &R::FormaPl),
            key({7}, "TerminPl", &R::TerminPl),
            key({10}, "StanDokumentu", &R::StanDokumentu),
            key({13}, "DataWystawienia", &R::DataWystawienia),
            key({14}, "Regon", &R::Regon),
        }};
    return desc;
}

TNaglDokZakDAccess::TNaglDokZakDAccess() : TTableDAccess(Desc()) {}

// A line keeps its own copy of the goods name in PozTowNazwa beside the id PozTowID, and either
// one can be searched, by key 3 or key 2.
const TableDesc<TRecPozlDokZak> &TPozlDokZakDAccess::Desc()
{
    using R = TRecPozlDokZak;
    // The discount is held in two separate members here, without discountField, so code that sets
    // RabatWartosc must set RabatProcent to match. A RabatWartosc of 5 is a percentage when the
    // flag is true and not otherwise. Exactly1 makes the flag strict: a stored 2 reads as false.
    static const TableDesc<R> desc{
        "PozlDokZak",
        {
            field("ID", &R::ID),
            field("NaglDokZakID", &R::NaglDokZakID),
            field("PozTowID", &R::PozTowID),
            field("PozTowNazwa", &R::PozTowNazwa),
            field("Ilosc", &R::Ilosc),
            field("CenaJed", &R::CenaJed, Whole),
            field("VatProcent", &R::VatProcent),
            field("VatSymbol", &R::VatSymbol),
            field("RabatProcent", &R::RabatProcent, Exactly1),
            field("RabatWartosc", &R::RabatWartosc),
            field("JedZakID", &R::JedZakID),
            field("Lp", &R::Lp),
            field("VatID", &R::VatID),
            field("VATWart", &R::VATWart),
            field("Wartosc", &R::Wartosc),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "NaglDokZakID", &R::NaglDokZakID),
            key({2}, "PozTowID", &R::PozTowID),
            key({3}, "PozTowNazwa", &R::PozTowNazwa),
            // The table has one VAT symbol column, the one the record maps.
            key({4}, "VatSymbol", &R::VatSymbol),
            key({5}, "Lp", &R::Lp),
        }};
    return desc;
}

TPozlDokZakDAccess::TPozlDokZakDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
