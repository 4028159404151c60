/*
 * Describes payment forms, the conversion ratios of currency payment forms, and the payment rows
 * of documents. The last two refer to a payment form by id, through FormPlatID and FormaPlID.
 */
#include "db/records/odaformplat.h"

namespace vask::db {

// The two flags read their columns differently: a stored 2 makes Aktywny true but leaves
// Fiskalizowac false, because Exactly1 accepts nothing but 1.
const TableDesc<TRecFormPlat> &TFormPlatDAccess::Desc()
{
    using R = TRecFormPlat;
    static const TableDesc<R> desc{
        "FormPlat",
        {
            field("ID", &R::ID),
            field("Aktywny", &R::Aktywny),
            field("Nazwa", &R::Nazwa),
            field("Typ", &R::Typ),
            field("TypPar", &R::TypPar),
            field("Operator", &R::Operator),
            field("KodPlat", &R::KodPlat),
            field("IndPlat", &R::IndPlat),
            field("Fiskalizowac", &R::Fiskalizowac, Exactly1),
        },
        {
            key({0}, "ID", &R::ID),
            key({3}, "Typ", &R::Typ),
        }};
    return desc;
}

TFormPlatDAccess::TFormPlatDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecPrzelWal> &TPrzelWalDAccess::Desc()
{
    using R = TRecPrzelWal;
    // Key 1 puts the payment form before the moment, so the ratios of one form stand together in
    // time order, as a search for the one valid at a given time needs.
    static const TableDesc<R> desc{
        "PrzelWal",
        {
            field("ID", &R::ID),
            field("FormPlatID", &R::FormPlatID),
            field("PrzelZl", &R::PrzelZl),
            field("PrzelWal", &R::PrzelWal),
            dateTimeField("Data", &R::Data, &R::Czas),
            field("UzytkownikID", &R::UzytkownikID),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "FormPlatID;Data", &R::FormPlatID, keyDateTime(&R::Data, &R::Czas)),
        }};
    return desc;
}

TPrzelWalDAccess::TPrzelWalDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecFplDok> &TFplDokDAccess::Desc()
{
    using R = TRecFplDok;
    // DokID alone does not identify a document, since ids of different tables can coincide: DokID
    // 500 is a sales document with TableDok 18 and a sale transaction with TableDok 104. That is
    // why key 1 takes both columns.
    static const TableDesc<R> desc{
        "FplDok",
        {
            field("ID", &R::ID),
            field("DokID", &R::DokID),
            field("TableDok", &R::TableDok),
            field("FormaPlID", &R::FormaPlID),
            field("Kwota", &R::Kwota),
            field("KwotaVAT", &R::KwotaVAT),
            field("TerminPl", &R::TerminPl),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "DokID;TableDok", &R::DokID, &R::TableDok),
        }};
    return desc;
}

TFplDokDAccess::TFplDokDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
