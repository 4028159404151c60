/*
 * Describes the eight tables of a stored D5 report for the generic table accessor: the header
 * NaglRapD5 and the tables with its details. Each Desc ties column names to record members and
 * lists the keys under their numbers; each constructor hands its description to the base class.
 * The seven detail tables carry NaglId and have at least one key that begins with it, so the rows
 * of one report can be read together. Key numbers differ from table to table and must be looked up
 * for each.
 */
#include "db/records/odad5.h"

namespace vask::db {

// The header row holds the period, the ids of the readings at both ends and the totals of the
// report. The period ends are stored as one column each but kept as separate date and time
// members.
const TableDesc<TRecNaglRapD5> &TNaglRapD5DAccess::Desc()
{
    using R = TRecNaglRapD5;
    // Numbers 1 and 9 select the same key on the start moment, and 2 and 10 the same on the end
    // moment, so a change to either key affects both its numbers. ArtykulSprzedazVATN is shorter
    // than its neighbours ending in VATNar, and the column name has to keep that spelling.
    static const TableDesc<R> desc{
        "NaglRapD5",
        {
            field("ID", &R::ID),
            dateTimeField("DataOd", &R::DataOd, &R::CzasOd),
            dateTimeField("DataDo", &R::DataDo, &R::CzasDo),
            field("NazwaStacja", &R::NazwaStacja),
            field("NagOdczytyOdId", &R::NagOdczytyOdId),
            field("NagOdczytyDoId", &R::NagOdczytyDoId),
            field("UzytkownikId", &R::UzytkownikId),
            field("Stan", &R::Stan),
            field("TypRap", &R::TypRap),
            field("Numer", &R::Numer),
            field("PPNSprzedaz", &R::PPNSprzedaz),
            field("PPNSprzedazVAT", &R::PPNSprzedazVAT),
            field("PPNSprzedazNar", &R::PPNSprzedazNar),
            field("PPNSprzedazVATNar", &R::PPNSprzedazVATNar),
            field("ArtykulSprzedaz", &R::ArtykulSprzedaz),
            field("ArtykulSprzedazVAT", &R::ArtykulSprzedazVAT),
            field("ArtykulSprzedazNar", &R::ArtykulSprzedazNar),
            field("ArtykulSprzedazVATN", &R::ArtykulSprzedazVATN),
            field("UslugiSprzedaz", &R::UslugiSprzedaz),
            field("UslugiSprzedazVAT", &R::UslugiSprzedazVAT),
            field("UslugiSprzedazNar", &R::UslugiSprzedazNar),
            field("UslugiSprzedazVATNar", &R::UslugiSprzedazVATNar),
            field("PPNWartosc", &R::PPNWartosc),
            field("ArtykulWartosc", &R::ArtykulWartosc),
            field("Utarg", &R::Utarg),
            field("UtargNar", &R::UtargNar),
            field("WZKredRazem", &R::WZKredRazem),
            field("RazemKW", &R::RazemKW),
            field("RazemKP", &R::RazemKP),
            field("WplataUtargu", &R::WplataUtargu),
            field("WplataUtarguNar", &R::WplataUtarguNar),
            field("OpoznioneRazem", &R::OpoznioneRazem),
            field("RWRazem", &R::RWRazem),
            field("GotowkaPoprz", &R::GotowkaPoprz),
        },
        {
            key({0}, "ID", &R::ID),
            key({1, 9}, "DataOd", keyDateTime(&R::DataOd, &R::CzasOd)),
            key({2, 10}, "DataDo", keyDateTime(&R::DataDo, &R::CzasDo)),
            key({4}, "NagOdczytyOdId", &R::NagOdczytyOdId),
            key({5}, "NagOdczytyDoId", &R::NagOdczytyDoId),
            key({8}, "Numer", blank(&R::Numer)),
        }};
    // A reference to the one static description, which lives until the program ends; accessors can
    // hold on to it without copying.
    return desc;
}

TNaglRapD5DAccess::TNaglRapD5DAccess() : TTableDAccess(Desc()) {}

// One row per goods item within a report is found by key 3, from NaglId and PozTowId; key 4 lists
// the same rows by item name. Number 2 is not assigned. Quantities and values come in a plain set,
// a set ending in Nar and a set starting with RW, and each member has to be paired with the column
// of its own set, as a swap would still compile where the types agree.
const TableDesc<TRecPozPalD5> &TPozPalD5DAccess::Desc()
{
    using R = TRecPozPalD5;
    // Ilosc is read with its decimals: reading only the whole value would
    // drop them from the row at the next update of the record.
    static const TableDesc<R> desc{
        "PozPalD5",
        {
            field("ID", &R::ID),
            field("NaglId", &R::NaglId),
            field("IndTow", &R::IndTow),
            field("PozTowId", &R::PozTowId),
            field("DostawaIlosc", &R::DostawaIlosc),
            field("ZapasFakt", &R::ZapasFakt),
            field("ZapasEwidPocz", &R::ZapasEwidPocz),
            field("IloscNar", &R::IloscNar),
            field("WartBruttoNar", &R::WartBruttoNar),
            field("WartNettoNar", &R::WartNettoNar),
            field("WartVATNar", &R::WartVATNar),
            field("WartRabatNar", &R::WartRabatNar),
            field("Ilosc", &R::Ilosc),
            field("WartBrutto", &R::WartBrutto),
            field("WartNetto", &R::WartNetto),
            field("WartVAT", &R::WartVAT),
            field("WartRabat", &R::WartRabat),
            field("PozTowNazwa", &R::PozTowNazwa),
            field("KodKresk", &R::KodKresk),
            field("CenaBr", &R::CenaBr),
            field("RWIlosc", &R::RWIlosc),
            field("RWWartBrutto", &R::RWWartBrutto),
            field("RWWartNetto", &R::RWWartNetto),
            field("RWWartVAT", &R::RWWartVAT),
            field("RWWartRabat", &R::RWWartRabat),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "NaglId", &R::NaglId),
            key({3}, "NaglId;PozTowId", &R::NaglId, &R::PozTowId),
            key({4}, "NaglId;PozTowNazwa", &R::NaglId, blank(&R::PozTowNazwa)),
        }};
    return desc;
}

TPozPalD5DAccess::TPozPalD5DAccess() : TTableDAccess(Desc()) {}

// Sales are split more finely than in PozPalD5: the same goods item may have several rows in one
// report, told apart by VAT rate, unit price, discount and unit of sale.
const TableDesc<TRecSpPalD5> &TSpPalD5DAccess::Desc()
{
    using R = TRecSpPalD5;
    // The discount is one member, Rabat, over the two columns RabatTyp and RabatWartosc. Key 2
    // needs them as separate parts, and C++ has no member pointer to a field inside a member,
    // hence the two lambdas. A percentage discount with Wartosc 500 gives the parts 1 and 500, any
    // other discount of 500 gives 0 and 500, so the two stay distinct. The seven parts follow the
    // column names in order, with VATWartProc before CenaJedn, unlike the field list.
    static const TableDesc<R> desc{
        "SpPalD5",
        {
            field("ID", &R::ID),
            field("NaglId", &R::NaglId),
            field("IndTow", &R::IndTow),
            field("CenaJedn", &R::CenaJedn),
            field("VATWartProc", &R::VATWartProc),
            discountField("RabatTyp", "RabatWartosc", &R::Rabat),
            field("JedSprzedId", &R::JedSprzedId),
            field("Ilosc", &R::Ilosc),
            field("WartBrutto", &R::WartBrutto),
            field("WartNetto", &R::WartNetto),
            field("WartVAT", &R::WartVAT),
            field("WartRabat", &R::WartRabat),
            field("JednSprzNazwaSkr", &R::JednSprzNazwaSkr),
            field("PozTowNazwa", &R::PozTowNazwa),
            field("PozTowId", &R::PozTowId),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "NaglId", &R::NaglId),
            key({2}, "NaglId;PozTowId;VATWartProc;CenaJedn;RabatTyp;RabatWartosc;JedSprzedId",
                &R::NaglId, &R::PozTowId, &R::VATWartProc, &R::CenaJedn,
                KeyElem<R>([](const R &r) { return QVariant(r.Rabat.Procentowy ? 1 : 0); }),
                KeyElem<R>([](const R &r) { return QVariant(qint64(r.Rabat.Wartosc)); }),
                &R::JedSprzedId),
            key({3}, "NaglId;PozTowNazwa", &R::NaglId, blank(&R::PozTowNazwa)),
        }};
    return desc;
}

TSpPalD5DAccess::TSpPalD5DAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecDystrD5> &TDystrD5DAccess::Desc()
{
    using R = TRecDystrD5;
    // Both combined keys stay within one report. Key 4 goes from the goods item to its dispensers,
    // key 5 from a dispenser to its hoses, so PozTowId is needed for the first and WazId for the
    // second. Numbers 2 and 3 are not assigned.
    static const TableDesc<R> desc{
        "DystrD5",
        {
            field("ID", &R::ID),
            field("NaglId", &R::NaglId),
            field("DystrNr", &R::DystrNr),
            field("IndTow", &R::IndTow),
            field("PozTowId", &R::PozTowId),
            field("WazId", &R::WazId),
            field("Przesuniecie", &R::Przesuniecie),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "NaglId", &R::NaglId),
            key({4}, "NaglId;PozTowId;DystrNr", &R::NaglId, &R::PozTowId, &R::DystrNr),
            key({5}, "NaglId;DystrNr;WazId", &R::NaglId, &R::DystrNr, &R::WazId),
        }};
    return desc;
}

TDystrD5DAccess::TDystrD5DAccess() : TTableDAccess(Desc()) {}

// Cash documents are an exception in their key numbers: key 1 is the document's moment, also
// reachable as 5, and the report is key 3. Code that picks key 1 to read one report's rows, as in
// PozPalD5 or WZD5, would search by date here.
const TableDesc<TRecKasaDokD5> &TKasaDokD5DAccess::Desc()
{
    using R = TRecKasaDokD5;
    static const TableDesc<R> desc{
        "KasaDokD5",
        {
            field("ID", &R::ID),
            dateTimeField("Data", &R::Data, &R::Czas),
            field("NrDok", &R::NrDok),
            field("NaglId", &R::NaglId),
            field("TypDok", &R::TypDok),
            field("Kwota", &R::Kwota),
            field("PozDokNazwa", &R::PozDokNazwa),
        },
        {
            key({0}, "ID", &R::ID),
            key({1, 5}, "Data", keyDateTime(&R::Data, &R::Czas)),
            key({3}, "NaglId", &R::NaglId),
        }};
    return desc;
}

TKasaDokD5DAccess::TKasaDokD5DAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecWZD5> &TWZD5DAccess::Desc()
{
    using R = TRecWZD5;
    // Key 3 identifies a customer within the report by NIP and Regon together, key 4 orders the
    // same rows by customer name. Both start with NaglId, so a search has to supply the report
    // first.
    static const TableDesc<R> desc{
        "WZD5",
        {
            field("ID", &R::ID),
            field("NaglId", &R::NaglId),
            field("KontrahNazwa", &R::KontrahNazwa),
            field("NIP", &R::NIP),
            field("Regon", &R::Regon),
            field("KwotaBrutto", &R::KwotaBrutto),
            field("CountTr", &R::CountTr),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "NaglId", &R::NaglId),
            key({3}, "NaglId;NIP;Regon", &R::NaglId, &R::NIP, &R::Regon),
            key({4}, "NaglId;KontrahNazwa", &R::NaglId, &R::KontrahNazwa),
        }};
    return desc;
}

TWZD5DAccess::TWZD5DAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecPozDokD5> &TPozDokD5DAccess::Desc()
{
    using R = TRecPozDokD5;
    // Only key 1 is tied to a report. Keys 2, 3 and 4 order by document type, first number and
    // last number over the rows of all reports, so a caller that wants one report must use key 1
    // or check NaglId itself.
    static const TableDesc<R> desc{
        "PozDokD5",
        {
            field("ID", &R::ID),
            field("NaglId", &R::NaglId),
            field("TypDok", &R::TypDok),
            field("OdDok", &R::OdDok),
            field("DoDok", &R::DoDok),
            field("WartoscBrutto", &R::WartoscBrutto),
            field("WartoscNetto", &R::WartoscNetto),
            field("WartoscVAT", &R::WartoscVAT),
            field("CountTr", &R::CountTr),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "NaglId", &R::NaglId),
            key({2}, "TypDok", &R::TypDok),
            key({3}, "OdDok", blank(&R::OdDok)),
            key({4}, "DoDok", blank(&R::DoDok)),
        }};
    return desc;
}

TPozDokD5DAccess::TPozDokD5DAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecFplD5> &TFplD5DAccess::Desc()
{
    using R = TRecFplD5;
    // No key consists of NaglId alone: the rows of one report are reached through the leading part
    // of key 1, ordered by FPlId, or of key 2, ordered by name. Changing the first part of either
    // key would break that access.
    static const TableDesc<R> desc{
        "FplD5",
        {
            field("ID", &R::ID),
            field("NaglId", &R::NaglId),
            field("FPlTyp", &R::FPlTyp),
            field("FPlId", &R::FPlId),
            field("FPlNazwa", &R::FPlNazwa),
            field("WartBrutto", &R::WartBrutto),
            field("CountTr", &R::CountTr),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "NaglId;FPlId", &R::NaglId, &R::FPlId),
            key({2}, "NaglId;FPlNazwa", &R::NaglId, blank(&R::FPlNazwa)),
        }};
    return desc;
}

// As with the other accessors here, the description is the only thing the class adds; a new column
// or key goes into Desc and needs no change to the constructor.
TFplD5DAccess::TFplD5DAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
