#include "db/records/recordtables.h"

#include "db/records/odasemafory.h"
#include "db/records/odausers.h"

#include <array>

namespace vask::db {

namespace {

// The table ids of the record-access layer. A table whose table-record type
// is not in the program yet has no maker; asking for it gives no accessor.
constexpr std::array<RecordTableDef, 75> kTables{{
    {1, "KONTRAHENT", nullptr},
    {2, "POZTOW", nullptr},
    {3, "GRUPYPOZTOW", nullptr},
    {4, "DZIALYPOZTOW", nullptr},
    {5, "MIARY", nullptr},
    {6, "MIARYZAL", nullptr},
    {7, "POZMAG", nullptr},
    {8, "UZYTKOWNIK", &NewOracleAccess<TUzytkownikDAccess>},
    {9, "POZDOKROZCH", nullptr},
    {10, "POZMM", nullptr},
    {11, "NAGLMM", nullptr},
    {12, "MAGAZYNY", nullptr},
    {13, "POZDOKPRZYCH", nullptr},
    {14, "POZDOKZAK", nullptr},
    {15, "NAGLDOKPRZYCH", nullptr},
    {16, "NAGLDOKZAK", nullptr},
    {17, "PLATNOSCI", nullptr},
    {18, "NAGLDOKROZCH", nullptr},
    {23, "DISPDESC", nullptr},
    {26, "KONTRAHPOZTOW", nullptr},
    {27, "NAGLZAM", nullptr},
    {28, "POZZAM", nullptr},
    {29, "ZBIORNIK", nullptr},
    {31, "TANKOWANIA", nullptr},
    {32, "VAT", nullptr},
    {34, "POLZBDISP", nullptr},
    {36, "POZTRSPRZ", nullptr},
    {37, "POZTRPOZMAG", nullptr},
    {38, "SEMAFORY", &NewOracleAccess<TSemaforyDAccess>},
    {39, "BANK", nullptr},
    {41, "AKTOR", &NewOracleAccess<TAktorDAccess>},
    {42, "LOG", &NewOracleAccess<TLogDAccess>},
    {43, "DOKNRGNR", nullptr},
    {44, "NAGLDOKROZCHCPN", nullptr},
    {45, "POZDOKROZCHCPN", nullptr},
    {46, "POZTRSPRZCPN", nullptr},
    {47, "POZTRPOZMAGCPN", nullptr},
    {48, "ODCZYTYZBIORNIKI", nullptr},
    {49, "NAGLODCZYTY", nullptr},
    {50, "ODCZYTYLICZNIKI", nullptr},
    {51, "KASA", nullptr},
    {52, "TABLITR", nullptr},
    {53, "NAGLRAPD5", nullptr},
    {54, "POZPALD5", nullptr},
    {55, "DYSTRD5", nullptr},
    {56, "KASADOKD5", nullptr},
    {57, "WZD5", nullptr},
    {58, "POZDOKRAPD5", nullptr},
    {59, "NAGLDOKKASA", nullptr},
    {60, "POZDOKKASA", nullptr},
    {61, "NAGLDOKKASACPN", nullptr},
    {62, "POZDOKKASACPN", nullptr},
    {63, "PRZESDYSTR", nullptr},
    {64, "FORMPLAT", nullptr},
    {65, "NAGSTANMAG", nullptr},
    {66, "POZSTANMAG", nullptr},
    {67, "SPPALD5", nullptr},
    {68, "DODNAGROZCH", nullptr},
    {69, "GRUPYPOZTOWWW", nullptr},
    {70, "NAGLA1", nullptr},
    {71, "FPLD5", nullptr},
    {72, "TMPTotal", nullptr},
    {73, "DODKONTRAH", nullptr},
    {74, "DODNAGLDOKPRZYCH", nullptr},
    {75, "RABATY", nullptr},
    {76, "NAGLPRZEC", nullptr},
    {77, "POZPRZEC", nullptr},
    {78, "PRZELWAL", nullptr},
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
