#include "db/records/recordtables.h"

#include "db/records/odad5.h"
#include "db/records/odadokkasa.h"
#include "db/records/odadokprzych.h"
#include "db/records/odadokrozch.h"
#include "db/records/odaformplat.h"
#include "db/records/odakontrah.h"
#include "db/records/odamiary.h"
#include "db/records/odaodczyty.h"
#include "db/records/odasemafory.h"
#include "db/records/odausers.h"
#include "db/records/odauwagi.h"
#include "db/records/odavat.h"

#include <array>

namespace vask::db {

namespace {

// The table ids of the record-access layer. A table whose table-record type
// is not in the program yet has no maker; asking for it gives no accessor.
constexpr std::array<RecordTableDef, 75> kTables{{
    {1, "KONTRAHENT", &NewOracleAccess<TKontrahentDAccess>},
    {2, "POZTOW", nullptr},
    {3, "GRUPYPOZTOW", nullptr},
    {4, "DZIALYPOZTOW", nullptr},
    {5, "MIARY", &NewOracleAccess<TMiaryDAccess>},
    {6, "MIARYZAL", &NewOracleAccess<TMiaryZalDAccess>},
    {7, "POZMAG", nullptr},
    {8, "UZYTKOWNIK", &NewOracleAccess<TUzytkownikDAccess>},
    {9, "POZDOKROZCH", &NewOracleAccess<TPozDokRozchDAccess>},
    {10, "POZMM", nullptr},
    {11, "NAGLMM", nullptr},
    {12, "MAGAZYNY", nullptr},
    {13, "POZDOKPRZYCH", &NewOracleAccess<TPozDokPrzychDAccess>},
    {14, "POZDOKZAK", nullptr},
    {15, "NAGLDOKPRZYCH", &NewOracleAccess<TNaglDokPrzychDAccess>},
    {16, "NAGLDOKZAK", nullptr},
    {17, "PLATNOSCI", &NewOracleAccess<TPlatnosciDAccess>},
    {18, "NAGLDOKROZCH", &NewOracleAccess<TNaglDokRozchDAccess>},
    {23, "DISPDESC", nullptr},
    {26, "KONTRAHPOZTOW", &NewOracleAccess<TKontrahPozTowDAccess>},
    {27, "NAGLZAM", nullptr},
    {28, "POZZAM", nullptr},
    {29, "ZBIORNIK", nullptr},
    {31, "TANKOWANIA", nullptr},
    {32, "VAT", &NewOracleAccess<TVATDAccess>},
    {34, "POLZBDISP", nullptr},
    {36, "POZTRSPRZ", &NewOracleAccess<TPozTrSprzDAccess>},
    {37, "POZTRPOZMAG", &NewOracleAccess<TPozTrPozMagDAccess>},
    {38, "SEMAFORY", &NewOracleAccess<TSemaforyDAccess>},
    {39, "BANK", &NewOracleAccess<TBankDAccess>},
    {41, "AKTOR", &NewOracleAccess<TAktorDAccess>},
    {42, "LOG", &NewOracleAccess<TLogDAccess>},
    {43, "DOKNRGNR", nullptr},
    {44, "NAGLDOKROZCHCPN", &NewOracleAccess<TNaglDokRozchDAccess>},
    {45, "POZDOKROZCHCPN", &NewOracleAccess<TPozDokRozchDAccess>},
    {46, "POZTRSPRZCPN", &NewOracleAccess<TPozTrSprzDAccess>},
    {47, "POZTRPOZMAGCPN", &NewOracleAccess<TPozTrPozMagDAccess>},
    {48, "ODCZYTYZBIORNIKI", &NewOracleAccess<TOdczytyZbiornikiDAccess>},
    {49, "NAGLODCZYTY", &NewOracleAccess<TOdczytyDAccess>},
    {50, "ODCZYTYLICZNIKI", &NewOracleAccess<TOdczytyLicznikiDAccess>},
    {51, "KASA", nullptr},
    {52, "TABLITR", nullptr},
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
    {63, "PRZESDYSTR", nullptr},
    {64, "FORMPLAT", &NewOracleAccess<TFormPlatDAccess>},
    {65, "NAGSTANMAG", nullptr},
    {66, "POZSTANMAG", nullptr},
    {67, "SPPALD5", &NewOracleAccess<TSpPalD5DAccess>},
    {68, "DODNAGROZCH", &NewOracleAccess<TUwagiDAccess>},
    {69, "GRUPYPOZTOWWW", nullptr},
    {70, "NAGLA1", nullptr},
    {71, "FPLD5", &NewOracleAccess<TFplD5DAccess>},
    {72, "TMPTotal", nullptr},
    {73, "DODKONTRAH", &NewOracleAccess<TUwagiDAccess>},
    {74, "DODNAGLDOKPRZYCH", &NewOracleAccess<TUwagiDAccess>},
    {75, "RABATY", &NewOracleAccess<TRabatyDAccess>},
    {76, "NAGLPRZEC", nullptr},
    {77, "POZPRZEC", nullptr},
    {78, "PRZELWAL", &NewOracleAccess<TPrzelWalDAccess>},
    {79, "KODKRESKOWY", nullptr},
    {80, "BOKIEROWCA", nullptr},
    {81, "AUTO", nullptr},
    {82, "BODZIAL", nullptr},
    {83, "BOMARKA", nullptr},
    {84, "BOPALIWOAUTO", nullptr},
    {85, "BOEVENTS", nullptr},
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
