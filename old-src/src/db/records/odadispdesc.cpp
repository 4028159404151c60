#include "db/records/odadispdesc.h"

namespace vask::db {

namespace {

using D = TRecDispDesc;

// Element N-1 of an array to the column <prefix>N, for N from 1 to 16.
void addArrayFields(std::vector<FieldDesc<D>> &fields, const char *prefix,
                    std::array<qint32, 16> D::*member)
{
    for (int n = 1; n <= 16; ++n) {
        const QByteArray column = QByteArray(prefix) + QByteArray::number(n);
        const size_t i = size_t(n - 1);
        fields.push_back(customField<D>(
            column.constData(),
            [member, i](D &r, const QVariant &v) { (r.*member)[i] = ColumnInt32(v); },
            [member, i](const D &r) { return QVariant(qint64((r.*member)[i])); }));
    }
}

TableDesc<D> dispDescDescription()
{
    std::vector<FieldDesc<D>> fields{
        field("ID", &D::ID),
        field("UserDispID", &D::UserDispID),
        field("PortID", &D::PortID),
        field("KanalID", &D::KanalID),
        field("Typ", &D::Typ),
        field("IloscWezy", &D::IloscWezy),
        field("Imp2Litr", &D::Imp2Litr),
        field("UseCaseType", &D::UseCaseType),
        field("DefaultPozTow", &D::DefaultPozTow),
        field("CzytnikID", &D::CID),
    };
    addArrayFields(fields, "Paliwo", &D::Paliwa);
    addArrayFields(fields, "DevPaliwo", &D::FuelType);
    addArrayFields(fields, "Cena", &D::Ceny);
    fields.push_back(field("Parametry", &D::Parametry));
    fields.push_back(field("SerialNumber", &D::SerialNumber));
    return TableDesc<D>{
        "DispDesc",
        std::move(fields),
        {
            key({0}, "ID", &D::ID),
            key({1}, "UserDispID", &D::UserDispID),
        }};
}

} // namespace

const TableDesc<TRecDispDesc> &TDispDescDAccess::Desc()
{
    static const TableDesc<TRecDispDesc> desc = dispDescDescription();
    return desc;
}

TDispDescDAccess::TDispDescDAccess() : TTableDAccess(Desc()) {}

const TableDesc<TRecPolZbDisp> &TPolZbDispDAccess::Desc()
{
    using R = TRecPolZbDisp;
    static const TableDesc<R> desc{
        "PolZbDisp",
        {
            field("ID", &R::ID),
            field("IdZb", &R::IdZb),
            field("IdDisp", &R::IdDisp),
            field("IdWaz", &R::IdWaz),
            field("TotalizerIlosc", &R::TotalizerIlosc),
            field("TotalizerKwota", &R::TotalizerKwota),
            field("MaxTotalizerIlosc", &R::MaxTotalizerIlosc),
        },
        {
            key({0}, "ID", &R::ID),
            key({1}, "IDzb", &R::IdZb),
            key({2}, "IDdisp", &R::IdDisp),
            key({3}, "IDWaz", &R::IdWaz),
            key({4}, "IDDisp;IDWaz", &R::IdDisp, &R::IdWaz),
        }};
    return desc;
}

TPolZbDispDAccess::TPolZbDispDAccess() : TTableDAccess(Desc()) {}

TTMPTotalDAccess::TTMPTotalDAccess() = default;

const TableDesc<TRecPrzesDystr> &TPrzesDystrDAccess::Desc()
{
    using R = TRecPrzesDystr;
    static const TableDesc<R> desc{
        "PrzesDystr",
        {
            field("ID", &R::ID),
            field("DystrNrUzytk", &R::DystrNrUzytk),
            field("NrDok", &R::NrDok),
            field("DystrId", &R::DystrId),
            field("LicznikId", &R::LicznikId),
            field("PozTowId", &R::PozTowId),
            field("KontrahId", &R::KontrahId),
            dateTimeField("Data", &R::Data, &R::Czas),
            field("UzytkownikId", &R::UzytkownikId),
            field("StanPoczatkowy", &R::StanPoczatkowy),
            field("StanKoncowy", &R::StanKoncowy),
            field("IloscPrzelana", &R::IloscPrzelana),
            field("PozTowNazwa", &R::PozTowNazwa),
            field("KontrahNazwa", &R::KontrahNazwa),
            field("KontrahNIP", &R::KontrahNIP),
            field("KontrahRegon", &R::KontrahRegon),
            field("KontrahKodPoczt", &R::KontrahKodPoczt),
            field("KontrahMiejscowosc", &R::KontrahMiejscowosc),
            field("KontrahUlicaNr", &R::KontrahUlicaNr),
            field("StanDokumentu", &R::StanDokumentu),
            field("TypDok", &R::TypDok),
            field("Przyczyna", &R::Przyczyna),
        },
        {
            key({0}, "ID", &R::ID),
            key({2}, "NrDok", &R::NrDok),
            key({7}, "Data", keyDateTime(&R::Data, &R::Czas)),
            key({8}, "DystrNrUzytk;Data", &R::DystrNrUzytk, keyDateTime(&R::Data, &R::Czas)),
        }};
    return desc;
}

TPrzesDystrDAccess::TPrzesDystrDAccess() : TTableDAccess(Desc()) {}

} // namespace vask::db
