/*
 * Describes goods items, their groups and their departments for TTableDAccess. A group points to
 * its department through DzialId, and an item carries both GrupaId and DzialId. Groups and
 * departments use the base's behaviour unchanged, while goods items extend its WriteRecord to put
 * a time of day on the modification date.
 */
#include "db/records/odapoztow.h"

namespace vask::db {

const TableDesc<TRecPozTow> &TPozTowDAccess::Desc()
{
    using R = TRecPozTow;
    // Several columns and members are spelled differently, such as Spot_Index and IndeksSpot,
    // MaxRabatKwota and MaksRabatKwota, or PrzelCenyTypJedn and PrzeliczCenyTypJedn. The string
    // must follow the database and the pointer the struct, so renaming one side does not call for
    // renaming the other. The key numbers have gaps, for example from 5 to 15, and must not be
    // closed up, because a key is known by its number. Name and index keys send an empty text as a
    // space, also inside the joined keys.
    static const TableDesc<R> desc{
        "PozTow",
        {
            field("ID", &R::ID),
            field("Aktywny", &R::Aktywny),
            field("Nazwa", &R::Nazwa),
            field("IndTow", &R::IndTow),
            field("KodKresk", &R::KodKresk),
            field("CenaSprzedazy", &R::CenaSprzedazy),
            field("CenaZakupu", &R::CenaZakupu),
            field("SWW", &R::SWW),
            field("JednZakupuId", &R::JednZakupuID),
            field("JednSprzedId", &R::JednSprzedID),
            field("RelJedZJedSpId", &R::RelJedZJedSpID),
            field("Marza", &R::Marza),
            field("VATID", &R::VATID),
            field("TypPozTow", &R::TypPozTow),
            field("Klasyfikacja", &R::Klasyfikacja),
            field("Obrot", &R::Obrot),
            field("ObrotTygodniowy", &R::ObrotTygodniowy),
            field("DzialId", &R::DzialId),
            field("GrupaId", &R::GrupaId),
            field("GrupaABC", &R::GrupaABC),
            field("RoznicaProcentowa", &R::RoznicaProcentowa),
            field("GrWgWlasciciela", &R::GrWgWlasciciela),
            field("Stanmax", &R::StanMax),
            field("StanMin", &R::StanMin),
            field("StanAktMagSp", &R::StanAktMagSp),
            field("StanAktGlob", &R::StanAktGlob),
            field("PozMagId", &R::PozMagID),
            field("IloscZamowiona", &R::IloscZamowiona, Whole),
            field("SposobZamawiania", &R::SposobZamawiania),
            field("OstatniaSprzedaz", &R::OstatniaSprzedaz),
            field("OstatniZakup", &R::OstatniZakup),
            field("OstatnieZamowienie", &R::OstatnieZamowienie),
            field("OstatniaModyfik", &R::OstatniaModyfik),
            field("UzytkownikId", &R::UzytkownikId),
            field("DostawcaWylacznyId", &R::DostawcaWylacznyId),
            field("WlascicielId", &R::WlascicielID),
            field("NazwaSkr", &R::NazwaSkr),
            field("Kod", &R::Kod),
            field("SubTypPozTow", &R::SubTypPozTow),
            field("IloscDniWaznosci", &R::IloscDniWaznosci),
            field("UTA_PozTowID", &R::UTA_PozTowID),
            field("DKV_PozTowID", &R::DKV_PozTowID),
            field("PrzelCenyTypJedn", &R::PrzeliczCenyTypJedn),
            field("PrzelCenyIloscWOpak", &R::PrzeliczCenyIloscWopak),
            field("CentralaID", &R::CentralaID),
            field("MnoznikPkt", &R::MnoznikPKT),
            field("Cecha1", &R::Cecha1),
            field("Cecha2", &R::Cecha2),
            field("NaWage", &R::NaWage),
            field("DoKuchni", &R::DoKuchni),
            field("OtwartaCena", &R::OtwartaCena),
            field("DecNum", &R::DecNum),
            field("CenaSprzedazyEuro", &R::CenaSprzedazyEuro),
            field("Premiowany", &R::Premiowany),
            field("BonWartosc", &R::BonWartosc),
            field("Komunikat", &R::Komunikat),
            field("Spot_Index", &R::IndeksSpot),
            field("MaxRabatKwota", &R::MaksRabatKwota),
            field("SplitPayment", &R::SplitPayment),
            field("Opcje", &R::Opcje),
        },
        {
            key({0}, "ID", &R::ID),
            key({2}, "Nazwa", blank(&R::Nazwa)),
            key({3}, "IndTow", blank(&R::IndTow)),
            key({5}, "TypPozTow", &R::TypPozTow),
            key({15}, "GrupaId;Nazwa", &R::GrupaId, blank(&R::Nazwa)),
            key({16}, "GrWgWlasciciela;Nazwa", &R::GrWgWlasciciela, blank(&R::Nazwa)),
            key({17}, "TypPozTow;Nazwa", &R::TypPozTow, blank(&R::Nazwa)),
        }};
    return desc;
}

TPozTowDAccess::TPozTowDAccess() : TTableDAccess(Desc()) {}

// Writes the whole record through the base and then refines one column, OstatniaModyfik, whose
// record member gives only the day. The pointer must refer to a TRecPozTow, as the cast below
// cannot check it.
void TPozTowDAccess::WriteRecord(const void *record)
{
    // This has to come first: the base writes every described column, OstatniaModyfik among them,
    // and would otherwise overwrite the value set below with the plain date.
    TTableDAccess::WriteRecord(record);
    const auto &r = *static_cast<const TRecPozTow *>(record);
    // The clock is read once, so the day compared and the time stored belong to the same moment
    // even when midnight passes during the write.
    const QDateTime now = m_clock->now();
    const QDateTime day = DataToDateTime(r.OstatniaModyfik);
    // The current time is added only to today's date. With the clock at 14:05, a record dated
    // today is stored as today 14:05, while one dated yesterday keeps what the base wrote, since
    // the present time would be wrong for that day. An empty date gives an invalid value and is
    // left alone as well.
    if (day.isValid() && day.date() == now.date())
        Table->SetEditValue(ColumnIndex(QStringLiteral("OstatniaModyfik")),
                            QDateTime(day.date(), now.time()));
}

const TableDesc<TRecGrPozTow> &TGrPozTowDAccess::Desc()
{
    using R = TRecGrPozTow;
    // Key 4 searches for a name within one department, whereas key 2 takes the name alone and can
    // match groups of different departments.
    static const TableDesc<R> desc{
        "GrPozTow",
        {
            field("ID", &R::ID),
            field("Aktywny", &R::Aktywny),
            field("Nazwa", &R::Nazwa),
            field("DzialId", &R::DzialId),
            field("Nr", &R::Nr),
        },
        {
            key({0}, "ID", &R::ID),
            key({2}, "Nazwa", blank(&R::Nazwa)),
            key({3}, "DzialId", &R::DzialId),
            key({4}, "DzialId;Nazwa", &R::DzialId, blank(&R::Nazwa)),
        }};
    return desc;
}

TGrPozTowDAccess::TGrPozTowDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecDzialPozTow> &TDzialPozTowDAccess::Desc()
{
    using R = TRecDzialPozTow;
    // Number 1 is not used: the name has key 2 here, the same number as in the goods items and the
    // groups, so a search by name uses one number for all three.
    static const TableDesc<R> desc{
        "DzialPozTow",
        {
            field("ID", &R::ID),
            field("Aktywny", &R::Aktywny),
            field("Nazwa", &R::Nazwa),
        },
        {
            key({0}, "ID", &R::ID),
            key({2}, "Nazwa", blank(&R::Nazwa)),
        }};
    return desc;
}

TDzialPozTowDAccess::TDzialPozTowDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
