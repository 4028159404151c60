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
constexpr std::array<RecordTableDef, 75> kTables{{
    {1, "KONTRAHENT", &NewOracleAccess<TKontrahentDAccess>},
    {2, "POZTOW", &NewOracleAccess<TPozTowDAccess>},
    {3, "GRUPYPOZTOW", &NewOracleAccess<TGrPozTowDAccess>},
    {4, "DZIALYPOZTOW", &NewOracleAccess<TDzialPozTowDAccess>},
    {5, "MIARY", &NewOracleAccess<TMiaryDAccess>},
    {6, "MIARYZAL", &NewOracleAccess<TMiaryZalDAccess>},
    {7, "POZMAG", &NewOracleAccess<TPozMagDAccess>},
    {8, "UZYTKOWNIK", &NewOracleAccess<TUzytkownikDAccess>},
    {9, "POZDOKROZCH", &NewOracleAccess<TPozDokRozchDAccess>},
    {10, "POZMM", &NewOracleAccess<TPozMMDAccess>},
    {11, "NAGLMM", &NewOracleAccess<TNaglMMDAccess>},
    {12, "MAGAZYNY", &NewOracleAccess<TMagazynyDAccess>},
    {13, "POZDOKPRZYCH", &NewOracleAccess<TPozDokPrzychDAccess>},
    {14, "POZDOKZAKUPU", &NewOracleAccess<TPozlDokZakDAccess>},
    {15, "NAGLDOKPRZYCH", &NewOracleAccess<TNaglDokPrzychDAccess>},
    {16, "NAGLDOKZAKUPU", &NewOracleAccess<TNaglDokZakDAccess>},
    {17, "PLATNOSCI", &NewOracleAccess<TPlatnosciDAccess>},
    {18, "NAGLDOKROZCH", &NewOracleAccess<TNaglDokRozchDAccess>},
    {23, "DISPDESC", &NewOracleAccess<TDispDescDAccess>},
    {26, "KONTRAHPOZTOW", &NewOracleAccess<TKontrahPozTowDAccess>},
    {27, "NAGLZAM", &NewOracleAccess<TNaglZamowieniaDAccess>},
    {28, "POZZAM", &NewOracleAccess<TPozZamDAccess>},
    {29, "ZBIORNIK", &NewOracleAccess<TZbiornikiDAccess>},
    {31, "TANKOWANIA", &NewOracleAccess<TTankowaniaDAccess>},
    {32, "VAT", &NewOracleAccess<TVATDAccess>},
    {34, "POLZBDISP", &NewOracleAccess<TPolZbDispDAccess>},
    {36, "POZTRSPRZ", &NewOracleAccess<TPozTrSprzDAccess>},
    {37, "POZTRPOZMAG", &NewOracleAccess<TPozTrPozMagDAccess>},
    {38, "SEMAFORY", &NewOracleAccess<TSemaforyDAccess>},
    {39, "BANK", &NewOracleAccess<TBankDAccess>},
    {41, "AKTOR", &NewOracleAccess<TAktorDAccess>},
    {42, "LOG", &NewOracleAccess<TLogDAccess>},
    {43, "DOKNRGNR", &NewOracleAccess<TNrDokGnrDAccess>},
    {44, "NAGLDOKROZCHCPN", &NewOracleAccess<TNaglDokRozchDAccess>},
    {45, "POZDOKROZCHCPN", &NewOracleAccess<TPozDokRozchDAccess>},
    {46, "POZTRSPRZCPN", &NewOracleAccess<TPozTrSprzDAccess>},
    {47, "POZTRPOZMAGCPN", &NewOracleAccess<TPozTrPozMagDAccess>},
    {48, "ODCZYTYZBIORNIKI", &NewOracleAccess<TOdczytyZbiornikiDAccess>},
    {49, "NAGLODCZYTY", &NewOracleAccess<TOdczytyDAccess>},
    {50, "ODCZYTYLICZNIKI", &NewOracleAccess<TOdczytyLicznikiDAccess>},
    {51, "KASA", &NewOracleAccess<TKasaDAccess>},
    {52, "TABLITR", &NewOracleAccess<TTabLitrDAccess>},
    {53, "NAGLRAPD5", &NewOracleAccess<TNaglRapD5DAccess>},
    {54, "POZPALD5", &NewOracleAccess<TPozPalD5DAccess>},
    {55, "DYSTRD5", &NewOracleAccess<TDystrD5DAccess>},
    {56, "KASADOKD5", &NewOracleAccess<TKasaDokD5DAccess>},
    {57, "WZD5", &NewOracleAccess<TWZD5DAccess>},
    {58, "POZDOKRAPD5", &NewOracleAccess<TPozDokD5DAccess>},
    {59, "NAGLDOKKASA", &NewOracleAccess<TNaglDokKasaDAccess>},
    {60, "POZDOKKASA", &NewOracleAccess<TPozDokKasaDAccess>},
    {61, "NAGLDOKKASACPN", &NewOracleAccess<TNaglDokKasaDAccess>},
    {62, "POZDOKKASACPN", &NewOracleAccess<TPozDokKasaDAccess>},
    {63, "PRZESDYSTR", &NewOracleAccess<TPrzesDystrDAccess>},
    {64, "FORMPLAT", &NewOracleAccess<TFormPlatDAccess>},
    {65, "NAGSTANMAG", &NewOracleAccess<TNaglStanMagDAccess>},
    {66, "POZSTANMAG", &NewOracleAccess<TPozStanMagDAccess>},
    {67, "SPPALD5", &NewOracleAccess<TSpPalD5DAccess>},
    {68, "DODNAGROZCH", &NewOracleAccess<TUwagiDAccess>},
    {69, "GRUPYPOZTOWWW", &NewOracleAccess<TGrPozTowDAccess>},
    {70, "NAGLA1", &NewOracleAccess<TNaglA1DAccess>},
    {71, "FPLD5", &NewOracleAccess<TFplD5DAccess>},
    {72, "TMPTotal", &NewOracleAccess<TTMPTotalDAccess>},
    {73, "DODKONTRAH", &NewOracleAccess<TUwagiDAccess>},
    {74, "DODNAGLDOKPRZYCH", &NewOracleAccess<TUwagiDAccess>},
    {75, "RABATY", &NewOracleAccess<TRabatyDAccess>},
    {76, "NAGLPRZEC", &NewOracleAccess<TNaglPrzecDAccess>},
    {77, "POZPRZEC", &NewOracleAccess<TPozPrzecDAccess>},
    {78, "PRZELWAL", &NewOracleAccess<TPrzelWalDAccess>},
    {79, "KODKRESKOWY", &NewOracleAccess<TKodKreskDAccess>},
    {80, "BOKIEROWCA", &NewOracleAccess<TBOKierowcyDAccess>},
    {81, "AUTO", &NewOracleAccess<TAutoDAccess>},
    {82, "BODZIAL", &NewOracleAccess<TBODzialDAccess>},
    {83, "BOMARKA", &NewOracleAccess<TBOMarkaDAccess>},
    {84, "BOPALIWOAUTO", &NewOracleAccess<TBOPalAutoDAccess>},
    {85, "BOEVENTS", &NewOracleAccess<TBOEventsDAccess>},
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
