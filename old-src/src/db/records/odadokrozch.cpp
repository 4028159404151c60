/*
 * Maps the rows of five sales tables onto C++ records: document headers and their positions,
 * transaction lines, the stock lots those lines used, and transaction headers. Each accessor class
 * has a static Desc() that builds one constant description (table name, columns, numbered keys)
 * and a constructor that hands it to the TTableDAccess base. The records point at one another by
 * plain ids: a position carries NaglDokRozchID for its header and PozTransakcID for its
 * transaction line, and PozTrPozMag ties a transaction line to a lot.
 */
#include "db/records/odadokrozch.h"

namespace vask::db {

// Builds the description on the first call and returns the same object afterwards, so the
// accessors of this class share it. A new column needs both a member in the record and an entry
// here; a member without an entry, such as RodzKoszt, is neither read nor written. Column names
// are plain strings the compiler cannot check, and members of one type can be swapped unnoticed:
// &R::KontrahID under "PlatnikID" would compile, since both are qint32.
const TableDesc<TRecNaglDokRozch> &TNaglDokRozchDAccess::Desc()
{
    using R = TRecNaglDokRozch;
    // The braces of a key hold its numbers, not its place in the list: {2, 25} gives one ordering
    // two numbers, and UzytkownikID is the sixth entry but key 8. In a composite key the members
    // follow the order of the column names, with keyDateTime standing for the one column that a
    // date and a time share. Order matters: within one TypDok and DotyczyDokID, key 21 sorts by
    // Data and then KontrahID, while key 24 keeps the documents of one buyer together and sorts
    // those by Data.
    static const TableDesc<R> desc{
        "NaglDokRozch",
        {
            field("ID", &R::ID),
            field("TypDok", &R::TypDok),
            field("NrDok", &R::NrDok),
            dateTimeField("Data", &R::Data, &R::Czas),
            field("KontrahID", &R::KontrahID),
            field("KontrahNazwa", &R::KontrahNazwa),
            field("PlatnikID", &R::PlatnikId),
            field("NIP", &R::NIP),
            field("Regon", &R::REGON),
            field("Miejscowosc", &R::Miejscowosc),
            field("KodPoczt", &R::KodPoczt),
            field("UlicaNumer", &R::UlicaNumer),
            field("KontrahKodKraju", &R::KodKraju),
            field("KontrahTP", &R::KontrahTP),
            field("KontrahJST", &R::KontrahJST),
            field("PlatnikNazwa", &R::PlatnikNazwa),
            field("PlatnikNIP", &R::PlatnikNIP),
            field("PlatnikRegon", &R::PlatnikRegon),
            field("PlatnikMiejscowosc", &R::PlatnikMiejscowosc),
            field("PlatnikKodPoczt", &R::PlatnikKodPoczt),
            field("PlatnikUlicaNUmer", &R::PlatnikUlicaNumer),
            field("PlatnikKodKraju", &R::PlatnikKodKraju),
            field("PlatnikPoczta", &R::PlatnikPoczta),
            field("PlatnikTP", &R::PlatnikTP),
            field("PlatnikJST", &R::PlatnikJST),
            field("KSEF", &R::KSEF),
            notStoredZero(&R::FormaPl),
            notStoredZero(&R::TerminPl),
            field("OdbiorcaDok", &R::OdbiorcaDok),
            field("UzytkownikID", &R::UzytkownikId),
            field("DotyczyTypDok", &R::DotyczyTypDok),
            field("DotyczyDokID", &R::DotyczyDokID),
            field("ResztaDoZaplaty", &R::ResztaDoZaplaty),
            field("StanDokumentu", &R::StanDokumentu),
            field("IDKierowca", &R::IdKierowca),
            field("IDAuto", &R::IdAuto),
            field("NrKartaKierowca", &R::NrKartaKierowca),
            field("NrKartaAuto", &R::NrKartaAuto),
            field("KontoID", &R::KontoID),
            field("RazemWartosc", &R::RazemWartosc),
            field("RazemVAT", &R::RazemVAT),
            field("RazemRabat", &R::RazemRabat),
            field("ODsetkiProcent", &R::OdsetkiProcent),
            field("OdsetkiWartosc", &R::OdsetkiWartosc),
            dateTimeField("DataSprzedazy", &R::DataSprzedazy, &R::CzasSprzedazy),
            field("DodID", &R::DodID),
            field("LicznikKM", &R::LicznikKM),
            field("TypTransakcji", &R::TypTransakcji),
            field("NrTransakcji", &R::NrTransakcji),
            field("NumerRej", &R::NumerRej),
            field("MPK", &R::MPK),
            field("KodKoszt", &R::KodKoszt),
            field("Poczta", &R::Poczta),
            field("PrevID", &R::PrevID),
            field("KasaID", &R::KasaID),
            field("WalutaRazemWartosc", &R::WalutaRazemWartosc),
            field("WalutaID", &R::WalutaID),
            field("WalutaKurs", &R::WalutaKurs),
            field("WalutaDzien", &R::WalutaDzien),
            field("WalutaOn", &R::WalutaOn),
            field("SplitPayment", &R::SplitPayment),
            field("OddzialMagazynID", &R::OddzialMagazynID),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "TypDok", &R::TypDok),
            key({2, 25}, "Data", keyDateTime(&R::Data, &R::Czas)),
            key({3}, "KontrahID", &R::KontrahID),
            key({4}, "PlatnikID", &R::PlatnikId),
            key({8}, "UzytkownikID", &R::UzytkownikId),
            key({9}, "DotyczyTypDok", &R::DotyczyTypDok),
            key({10}, "ResztaDoZaplaty", &R::ResztaDoZaplaty),
            key({11}, "StanDokumentu", &R::StanDokumentu),
            key({12}, "IDKierowca", &R::IdKierowca),
            key({13}, "IDAuto", &R::IdAuto),
            key({17}, "DotyczyDokID", &R::DotyczyDokID),
            key({18}, "KontoID", &R::KontoID),
            key({21}, "TypDok;DotyczyDokID;Data;KontrahID", &R::TypDok, &R::DotyczyDokID,
                keyDateTime(&R::Data, &R::Czas), &R::KontrahID),
            key({22}, "TypDok;StanDokumentu;KontrahID;ID", &R::TypDok, &R::StanDokumentu,
                &R::KontrahID, &R::ID),
            key({23}, "TypDok;Data", &R::TypDok, keyDateTime(&R::Data, &R::Czas)),
            key({24}, "TypDok;DotyczyDokID;KontrahID;Data", &R::TypDok, &R::DotyczyDokID,
                &R::KontrahID, keyDateTime(&R::Data, &R::Czas)),
            key({26}, "TypDok;DataSprzedazy", &R::TypDok,
                keyDateTime(&R::DataSprzedazy, &R::CzasSprzedazy)),
        }};
    // The reference stays valid after the return because desc is a function-local static; an
    // ordinary local would be destroyed here.
    return desc;
}

// Desc() can be called before the base is constructed because it is static and reads nothing from
// the object being built.
TNaglDokRozchDAccess::TNaglDokRozchDAccess() : TTableDAccess(Desc()) {}

// Key 2 leads from a header to its positions: with NaglDokRozchID 500 it finds the lines of
// document 500. DotyczyPozID and NaglTrID are mapped but have no key, so a position cannot be
// looked up by them through this description.
const TableDesc<TRecPozDokRozch> &TPozDokRozchDAccess::Desc()
{
    using R = TRecPozDokRozch;
    // The columns RabatProc and RabatWartosc share the single member Rabat, so a discount is read
    // and written as a whole. HalaNr has no entry although the record holds it; a value put there
    // does not reach the table.
    static const TableDesc<R> desc{
        "PozDokRozch",
        {
            field("ID", &R::ID),
            field("PozTransakcID", &R::PozTransakcID),
            field("NaglDokRozchID", &R::NaglDokRozchID),
            field("PozTowID", &R::PozTowID),
            field("PozTowNazwa", &R::PozTowNazwa),
            field("Ilosc", &R::Ilosc),
            field("VatWartProc", &R::VatWartProc),
            field("VatSymbol", &R::VatSymbol),
            field("CenaJed", &R::CenaJed),
            discountField("RabatProc", "RabatWartosc", &R::Rabat),
            field("JedSprzedID", &R::JedSprzedId),
            field("DodId", &R::DodID),
            field("Lp", &R::Lp),
            field("Kwota", &R::Kwota),
            field("Sww", &R::SWW),
            field("CenaJednPrzedRabatem", &R::CenaJednPrzedRabatem),
            field("EAN", &R::EAN),
            field("DotyczyPozID", &R::DotyczyPozID),
            field("NaglTrID", &R::NaglTrID),
            field("WalutaCenaJed", &R::WalutaCenaJed),
            field("Premiowany", &R::Premiowany),
            field("UzytkownikID", &R::UzytkownikId),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "PozTransakcID", &R::PozTransakcID),
            key({2}, "NaglDokRozchID", &R::NaglDokRozchID),
            key({3}, "PozTowID", &R::PozTowID),
        }};
    return desc;
}

TPozDokRozchDAccess::TPozDokRozchDAccess() : TTableDAccess(Desc()) {}

// Describes the transaction lines that document positions refer to through PozTransakcID. Date and
// time stand apart in the record, with Czas declared well after Data, which does no harm: the
// entries bind members by pointer and not by their order in the struct.
const TableDesc<TRecPozTrSprz> &TPozTrSprzDAccess::Desc()
{
    using R = TRecPozTrSprz;
    // The discount again fills one TRabat member, but its first column is called RabatTyp here and
    // RabatProc in PozDokRozch, so the entry cannot be copied between the two tables. Keys 3 and
    // 10 are the same ordering by moment. Key 11 puts the goods item before the moment, which
    // keeps the lines of one item together in time order; key 12 does the same for a document kind
    // and uses Numer to order lines of the same moment.
    static const TableDesc<R> desc{
        "PozTrSprz",
        {
            field("ID", &R::ID),
            field("Numer", &R::Numer),
            field("PozTowID", &R::PozTowID),
            dateTimeField("Data", &R::Data, &R::Czas),
            field("TypDok", &R::TypDok),
            field("PozMagID", &R::PozMagID),
            field("VatWartProc", &R::VatWartProc),
            field("VatSymbol", &R::VatSymbol),
            field("UzytkownikID", &R::UzytkownikID),
            notStoredZero(&R::FormaPl),
            field("JedSprzedID", &R::JedSprzedID),
            field("Ilosc", &R::Ilosc),
            field("CenaJedn", &R::CenaJedn),
            field("DokWtornyID", &R::DokWtornyID),
            discountField("RabatTyp", "RabatWartosc", &R::Rabat),
            field("TypTransakcji", &R::TypTransakcji),
            field("EAN", &R::EAN),
            field("KasaID", &R::KasaID),
            field("HalaNr", &R::HalaNr),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "Numer", &R::Numer),
            key({2}, "PozTowID", &R::PozTowID),
            key({3, 10}, "Data", keyDateTime(&R::Data, &R::Czas)),
            key({4}, "TypDok", &R::TypDok),
            key({5}, "PozMagID", &R::PozMagID),
            key({8}, "UzytkownikID", &R::UzytkownikID),
            key({9}, "FormaPl", &R::FormaPl),
            key({11}, "PozTowID;Data", &R::PozTowID, keyDateTime(&R::Data, &R::Czas)),
            key({12}, "TypDok;Data;Numer", &R::TypDok, keyDateTime(&R::Data, &R::Czas), &R::Numer),
            key({13}, "DokWtornyID", &R::DokWtornyID),
        }};
    return desc;
}

TPozTrSprzDAccess::TPozTrSprzDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecPozTrPozMag> &TPozTrPozMagDAccess::Desc()
{
    using R = TRecPozTrPozMag;
    // The two foreign ids have a key each, so the table can be walked both ways: key 1 from a lot
    // to its uses, key 2 from a transaction line to its lots.
    static const TableDesc<R> desc{
        "PozTrPozMag",
        {
            field("ID", &R::ID),
            field("PozMagID", &R::PozMagID),
            field("PozTrID", &R::PozTrID),
            field("Ilosc", &R::Ilosc),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "PozMagID", &R::PozMagID),
            key({2}, "PozTrID", &R::PozTrID),
        }};
    return desc;
}

TPozTrPozMagDAccess::TPozTrPozMagDAccess() : TTableDAccess(Desc()) {}

// The id column is called NaglTrID here and not ID as in the other tables described above.
// Positions carry it under the same name, and payment rows with TableDok 104 hold it in DokID.
const TableDesc<TRecNaglTr> &TNaglTrDAccess::Desc()
{
    using R = TRecNaglTr;
    // Data and DataFisk are QDateTime members, so a plain field() carries date and time together;
    // dateTimeField serves the records that split one column over a TData and a TCzas. The id is
    // the sole key, so a header cannot be found by NrParagonu or KontrahID through this
    // description.
    static const TableDesc<R> desc{
        "NaglTR",
        {
            field("NaglTrID", &R::NaglTrID),
            field("NrParagonu", &R::NrParagonu),
            field("Data", &R::Data),
            field("DataFisk", &R::DataFisk),
            field("KontrahID", &R::KontrahID),
            field("PlatnikID", &R::PlatnikID),
            field("NIP", &R::NIP),
            field("Odbiorca", &R::Odbiorca),
            field("BarKonsumpcja", &R::BarKonsumpcja),
            field("AutoID", &R::AutoID),
            field("NrRej", &R::NrRej),
            field("Status", &R::Status),
            field("HalaNR", &R::HalaNR),
            field("WydBonNr", &R::WydBonNr),
            field("WydBonKwota", &R::WydBonKwota),
            field("StanObcy", &R::StanObcy),
            field("TerminalNr", &R::TerminalNr),
            field("FiscDevNr", &R::FiscDevNr),
            field("LoyaltyCardNr", &R::LoyaltyCardNr),
            field("CardCreditNr", &R::CardCreditNr),
            field("KontrahCard", &R::KontrahCard),
            field("VxlPunkty", &R::VxlPunkty),
            field("Fisk", &R::Fisk),
            field("FiskError", &R::FiskError),
            field("Reszta", &R::Reszta),
        },
        {
            key({0}, "NaglTrID", &R::NaglTrID),
        }};
    return desc;
}

TNaglTrDAccess::TNaglTrDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
