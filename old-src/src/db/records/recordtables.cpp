#include "db/records/recordtables.h"

#include "db/records/odaa1.h"
#include "db/records/odaauto.h"
#include "db/records/odabo.h"
#include "db/records/odad5.h"
#include "db/records/odadispdesc.h"
#include "db/records/odadnrgnr.h"
#include "db/records/odadokkasa.h"
#include "db/records/odadokprzych.h"
#include "db/records/odadokrozch.h"
#include "db/records/odadokzak.h"
#include "db/records/odaformplat.h"
#include "db/records/odakasa.h"
#include "db/records/odakodkreskowy.h"
#include "db/records/odakontrah.h"
#include "db/records/odamagzbior.h"
#include "db/records/odamiary.h"
#include "db/records/odamm.h"
#include "db/records/odaodczyty.h"
#include "db/records/odapozmag.h"
#include "db/records/odapoztow.h"
#include "db/records/odaprzec.h"
#include "db/records/odasemafory.h"
#include "db/records/odastanmag.h"
#include "db/records/odatank.h"
#include "db/records/odausers.h"
#include "db/records/odauwagi.h"
#include "db/records/odavat.h"
#include "db/records/odazamow.h"

#include <array>

namespace vask::db {

namespace {

// The table ids of the record-access layer with their table-record types.
// Makes a table's entry from its named id: the id's accessor type is the one
// made, so a typed request of the manager gets what it names.
template <class A>
constexpr RecordTableDef entry(TableId<A> id, const char *tableName)
{
    return {id.id, tableName, &NewOracleAccess<A>};
}

constexpr std::array<RecordTableDef, 75> kTables{{
    entry(TableIds::Kontrahent, "KONTRAHENT"),
    entry(TableIds::PozTow, "POZTOW"),
    entry(TableIds::GrupyPozTow, "GRUPYPOZTOW"),
    entry(TableIds::DzialyPozTow, "DZIALYPOZTOW"),
    entry(TableIds::Miary, "MIARY"),
    entry(TableIds::MiaryZal, "MIARYZAL"),
    entry(TableIds::PozMag, "POZMAG"),
    entry(TableIds::Uzytkownik, "UZYTKOWNIK"),
    entry(TableIds::PozDokRozch, "POZDOKROZCH"),
    entry(TableIds::PozMM, "POZMM"),
    entry(TableIds::NaglMM, "NAGLMM"),
    entry(TableIds::Magazyny, "MAGAZYNY"),
    entry(TableIds::PozDokPrzych, "POZDOKPRZYCH"),
    entry(TableIds::PozDokZak, "POZDOKZAKUPU"),
    entry(TableIds::NaglDokPrzych, "NAGLDOKPRZYCH"),
    entry(TableIds::NaglDokZak, "NAGLDOKZAKUPU"),
    entry(TableIds::Platnosci, "PLATNOSCI"),
    entry(TableIds::NaglDokRozch, "NAGLDOKROZCH"),
    entry(TableIds::DispDesc, "DISPDESC"),
    entry(TableIds::KontrahPozTow, "KONTRAHPOZTOW"),
    entry(TableIds::NaglZam, "NAGLZAM"),
    entry(TableIds::PozZam, "POZZAM"),
    entry(TableIds::Zbiornik, "ZBIORNIK"),
    entry(TableIds::Tankowania, "TANKOWANIA"),
    entry(TableIds::VAT, "VAT"),
    entry(TableIds::PolZbDisp, "POLZBDISP"),
    entry(TableIds::PozTrSprz, "POZTRSPRZ"),
    entry(TableIds::PozTrPozMag, "POZTRPOZMAG"),
    entry(TableIds::Semafory, "SEMAFORY"),
    entry(TableIds::Bank, "BANK"),
    entry(TableIds::Aktor, "AKTOR"),
    entry(TableIds::Log, "LOG"),
    entry(TableIds::DokNrGnr, "DOKNRGNR"),
    entry(TableIds::NaglDokRozchCPN, "NAGLDOKROZCHCPN"),
    entry(TableIds::PozDokRozchCPN, "POZDOKROZCHCPN"),
    entry(TableIds::PozTrSprzCPN, "POZTRSPRZCPN"),
    entry(TableIds::PozTrPozMagCPN, "POZTRPOZMAGCPN"),
    entry(TableIds::OdczytyZbiorniki, "ODCZYTYZBIORNIKI"),
    entry(TableIds::NaglOdczyty, "NAGLODCZYTY"),
    entry(TableIds::OdczytyLiczniki, "ODCZYTYLICZNIKI"),
    entry(TableIds::Kasa, "KASA"),
    entry(TableIds::TabLitr, "TABLITR"),
    entry(TableIds::NaglRapD5, "NAGLRAPD5"),
    entry(TableIds::PozPalD5, "POZPALD5"),
    entry(TableIds::DystrD5, "DYSTRD5"),
    entry(TableIds::KasaDokD5, "KASADOKD5"),
    entry(TableIds::WZD5, "WZD5"),
    entry(TableIds::PozDokRapD5, "POZDOKRAPD5"),
    entry(TableIds::NaglDokKasa, "NAGLDOKKASA"),
    entry(TableIds::PozDokKasa, "POZDOKKASA"),
    entry(TableIds::NaglDokKasaCPN, "NAGLDOKKASACPN"),
    entry(TableIds::PozDokKasaCPN, "POZDOKKASACPN"),
    entry(TableIds::PrzesDystr, "PRZESDYSTR"),
    entry(TableIds::FormPlat, "FORMPLAT"),
    entry(TableIds::NagStanMag, "NAGSTANMAG"),
    entry(TableIds::PozStanMag, "POZSTANMAG"),
    entry(TableIds::SpPalD5, "SPPALD5"),
    entry(TableIds::DodNagRozch, "DODNAGROZCH"),
    entry(TableIds::GrupyPozTowWW, "GRUPYPOZTOWWW"),
    entry(TableIds::NaglA1, "NAGLA1"),
    entry(TableIds::FplD5, "FPLD5"),
    entry(TableIds::TMPTotal, "TMPTotal"),
    entry(TableIds::DodKontrah, "DODKONTRAH"),
    entry(TableIds::DodNaglDokPrzych, "DODNAGLDOKPRZYCH"),
    entry(TableIds::Rabaty, "RABATY"),
    entry(TableIds::NaglPrzec, "NAGLPRZEC"),
    entry(TableIds::PozPrzec, "POZPRZEC"),
    entry(TableIds::PrzelWal, "PRZELWAL"),
    entry(TableIds::KodKreskowy, "KODKRESKOWY"),
    entry(TableIds::BOKierowca, "BOKIEROWCA"),
    entry(TableIds::Auto, "AUTO"),
    entry(TableIds::BODzial, "BODZIAL"),
    entry(TableIds::BOMarka, "BOMARKA"),
    entry(TableIds::BOPaliwoAuto, "BOPALIWOAUTO"),
    entry(TableIds::BOEvents, "BOEVENTS"),
}};

} // namespace

const RecordTableDef *FindRecordTable(int id)
{
    for (const auto &t : kTables)
        if (t.id == id)
            return &t;
    return nullptr;
}

} // namespace vask::db
