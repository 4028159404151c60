// The table-record types of goods, warehouses and tanks, the forecourt,
// orders and price changes, transfers and stock states, purchase documents,
// the fleet and the cash desks: every table through the generic round trip,
// then the layouts and keys that only some of them have.

#include "tablerecordcheck.h"

#include "db/records/odaa1.h"
#include "db/records/odaauto.h"
#include "db/records/odabo.h"
#include "db/records/odadispdesc.h"
#include "db/records/odadnrgnr.h"
#include "db/records/odadokzak.h"
#include "db/records/odakasa.h"
#include "db/records/odakodkreskowy.h"
#include "db/records/odamagzbior.h"
#include "db/records/odamm.h"
#include "db/records/odapozmag.h"
#include "db/records/odapoztow.h"
#include "db/records/odaprzec.h"
#include "db/records/odastanmag.h"
#include "db/records/odatank.h"
#include "db/records/odazamow.h"
#include "db/session/mainodac.h"
#include "support/manualclock.h"

#include <memory>

using namespace vask;
using namespace vask::db;
using namespace vask::test::records;
using vask::test::StationDatabaseTest;

// The station schema, for the tables of goods, stock, forecourt, orders,
// purchases, fleet and cash desks.
class StockFleetRecordsTest : public StationDatabaseTest
{
};

namespace {

QString numbered(const char *prefix, const char *kind)
{
    QStringList items;
    for (int n = 1; n <= 16; ++n)
        items << QStringLiteral("%1%2 %3").arg(QLatin1String(prefix)).arg(n).arg(QLatin1String(kind));
    return items.join(QLatin1Char('|'));
}

const char *const kPozTowColumns =
    "ID i|Aktywny b|Nazwa t255|IndTow t25|KodKresk t20|CenaSprzedazy i|CenaZakupu c|SWW t15|JednZakupuId i|"
    "JednSprzedId i|RelJedZJedSpId i|Marza i|VATID i|TypPozTow s|Klasyfikacja s|Obrot i|ObrotTygodniowy i|"
    "DzialId i|GrupaId i|GrupaABC s|RoznicaProcentowa i|GrWgWlasciciela i|Stanmax c|StanMin c|StanAktMagSp c|"
    "StanAktGlob c|PozMagId i|IloscZamowiona cw|SposobZamawiania s|OstatniaSprzedaz dt|OstatniZakup d|"
    "OstatnieZamowienie d|OstatniaModyfik d|UzytkownikId i|DostawcaWylacznyId i|WlascicielId i|NazwaSkr t30|"
    "Kod t20|SubTypPozTow s|IloscDniWaznosci i|UTA_PozTowID i|DKV_PozTowID i|PrzelCenyTypJedn i|"
    "PrzelCenyIloscWOpak c|CentralaID i|MnoznikPkt c|Cecha1 i|Cecha2 i|NaWage i|DoKuchni i01|OtwartaCena i|"
    "DecNum i|CenaSprzedazyEuro i|Premiowany i|BonWartosc c|Komunikat S|Spot_Index S|MaxRabatKwota c|"
    "SplitPayment i|Opcje i";
const char *const kGrPozTowColumns = "ID i|Aktywny b|Nazwa t30|DzialId i|Nr t15";
const char *const kGrPozTowKeys = "0:ID|2:Nazwa|3:DzialId|4:DzialId;Nazwa";
const char *const kPolZbDispColumns =
    "ID i|IdZb i|IdDisp i|IdWaz i|TotalizerIlosc i|TotalizerKwota i|MaxTotalizerIlosc i";
const char *const kPolZbDispKeys = "0:ID|1:IDzb|2:IDdisp|3:IDWaz|4:IDDisp;IDWaz";

QString dispDescColumns()
{
    return QStringLiteral("ID i|UserDispID s|PortID s|KanalID s|Typ s|IloscWezy s|Imp2Litr s|UseCaseType s|"
                          "DefaultPozTow i|CzytnikID i|")
        + numbered("Paliwo", "i") + QLatin1Char('|') + numbered("DevPaliwo", "i") + QLatin1Char('|')
        + numbered("Cena", "i") + QStringLiteral("|Parametry t255|SerialNumber t255");
}

std::vector<TableCase> stockFleetTableCases()
{
    const QString stanMag = QStringLiteral("Dla klucza %1 nie zdefiniowano porownania w tabeli ");
    return {
        tableCase<TPozTowDAccess>("poztow", "PozTow", kPozTowColumns,
                                  "0:ID|2:Nazwa|3:IndTow|5:TypPozTow|15:GrupaId;Nazwa|16:GrWgWlasciciela;Nazwa|"
                                  "17:TypPozTow;Nazwa"),
        tableCase<TGrPozTowDAccess>("grupypoztow", "GrPozTow", kGrPozTowColumns, kGrPozTowKeys),
        tableCase<TGrPozTowDAccess>("grupypoztowww", "GrPozTow", kGrPozTowColumns, kGrPozTowKeys),
        tableCase<TDzialPozTowDAccess>("dzialypoztow", "DzialPozTow", "ID i|Aktywny b|Nazwa t30", "0:ID|2:Nazwa"),
        tableCase<TKodKreskDAccess>("kodkreskowy", "KodKresk", "ID i|TableID s|RecID i|KodKresk S|Ilosc i|DodID i",
                                    "0:ID|1:TableID;RecID|2:KodKresk"),
        tableCase<TMagazynyDAccess>("magazyny", "Magazyny", "ID i|Nazwa t20|Wartosc i|Nr t10|Symbol t10|Typ s",
                                    "0:ID|1:Nazwa"),
        tableCase<TZbiornikiDAccess>("zbiornik", "Zbiorniki",
                                     "ID i|MagazynID i|Aktywny b|PozTowID i|PozMagID i|StanMin cw|StanMax cw|"
                                     "StanAkt cw|StanTmp cw|StanAlarm i|Gestosc i|BlokujDostawe i",
                                     "0:ID|1:MagazynID|2:Aktywny|3:PozTowID|4:PozMagID"),
        tableCase<TTabLitrDAccess>("tablitr", "TabLitr", "ID i|IDZb i|Wysokosc i|Objetosc i",
                                   "0:ID|1:IDZb|2:Objetosc|3:Wysokosc|4:IDZb;Objetosc|5:IDZb;Wysokosc"),
        // Key 2 searches with the creation date at midnight and so misses a
        // lot created later that day.
        tableCase<TPozMagDAccess>("pozmag", "PozMag",
                                  "ID i|PozTowId i|PozDokPrzychId i|Ilosc c|DataPowstania dc|MagazynId i|"
                                  "CenaSprzedazy i|JedSprzedId i|PozMMId i|IloscPoczatkowa c|CenaSprzedazyeuro i",
                                  "0:ID|1:PozTowId|2!:DataPowstania|3:MagazynId|4:PozMMId|5:IloscPoczatkowa|"
                                  "6:PozDokPrzychId|7:Ilosc|8:PozTowId;MagazynId;Ilosc|9:PozTowId;Ilosc|"
                                  "10:PozTowId;MagazynId;JedSprzedId;Ilosc|11:PozTowId;JedSprzedId;Ilosc"),
        tableCase<TNrDokGnrDAccess>("doknrgnr", "NrDokGnr",
                                    "ID i|DokBaseNr i|DokTyp s|DokSubTyp s|DokNr t20|Stan w",
                                    "0:ID|1:DokTyp;DokSubTyp;DokBaseNr"),
        tableCase<TDispDescDAccess>("dispdesc", "DispDesc", dispDescColumns(), "0:ID|1:UserDispID"),
        tableCase<TPolZbDispDAccess>("polzbdisp", "PolZbDisp", kPolZbDispColumns, kPolZbDispKeys),
        tableCase<TTMPTotalDAccess>("tmptotal", "PolZbDisp", kPolZbDispColumns, kPolZbDispKeys),
        tableCase<TTankowaniaDAccess>("tankowania", "Tankowania",
                                      "ID i|DataPocz dc|DataKoniec dc|Ilosc i|IloscEdit i|WazID i|PaliwoID i|"
                                      "NrDystr i|IDDystr i|ZbiornikID i|CenaJedn i|NrKartaAuto i|NrKartaKierowca i|"
                                      "State i|Reczne y|Gestosc c|GestoscNalewu c|IloscNalewu c|TempNalewu c",
                                      "0:ID|1:NrDystr|2:DataKoniec"),
        tableCase<TPrzesDystrDAccess>("przesdystr", "PrzesDystr",
                                      "ID i|DystrNrUzytk s|NrDok t20|DystrId i|LicznikId i|PozTowId i|KontrahId i|"
                                      "Data dc|UzytkownikId i|StanPoczatkowy i|StanKoncowy i|IloscPrzelana i|"
                                      "PozTowNazwa t255|KontrahNazwa t120|KontrahNIP t20|KontrahRegon t20|"
                                      "KontrahKodPoczt t6|KontrahMiejscowosc t40|KontrahUlicaNr t50|"
                                      "StanDokumentu s|TypDok s|Przyczyna t120",
                                      "0:ID|2:NrDok|7:Data|8:DystrNrUzytk;Data"),
        tableCase<TNaglZamowieniaDAccess>("naglzam", "NaglZamowienia",
                                          "ID i|KontrahentID i|Stan i|DataWystawienia d|DataRealizacji d|"
                                          "WartoscZam i|OstatniaModyfik d|NrDok t20|UzytkownikID i",
                                          "0:ID|1:KontrahentID|2:Stan|3:DataWystawienia|4:DataRealizacji|"
                                          "5:WartoscZam"),
        tableCase<TPozZamDAccess>("pozzam", "PozZam",
                                  "ID i|ZamowienieID i|PozTowID i|Lp s|Ilosc c|Cena cw|JedZakID i|DataReal d|"
                                  "EAN t20|ZakupNetto c",
                                  "0:ID|1:ZamowienieID|2:PozTowID"),
        tableCase<TNaglPrzecDAccess>("naglprzec", "NaglPrzec", "ID i|NrDok t20|Data dc|UzytkownikID i|Stan i|TypDok i",
                                     "0:ID|1:NrDok|2:Data"),
        tableCase<TPozPrzecDAccess>("pozprzec", "PozPrzec",
                                    "ID i|NaglID i|PozTowID i|PozTowNazwa t255|CenaOld i|CenaNew i|Ilosc c|"
                                    "JMSprzID i|PozMagID i",
                                    "0:ID|1:NaglID|2:PozMagID|3:PozTowID"),
        tableCase<TNaglMMDAccess>("naglmm", "NaglMM",
                                  "ID i|DataWystawienia dc|UzytkownikID i|Aktywny b|MagZrodlowyID i|"
                                  "MagDocelowyID i|NrDok t20",
                                  "0:ID|1:MagZrodlowyID|2:MagDocelowyID"),
        tableCase<TPozMMDAccess>("pozmm", "PozMM",
                                 "ID i|PozMagZrodlowaID i|PozMagDocelowaID i|Ilosc cw|NagMMID i|Lp s",
                                 "0:ID|1:PozMagZrodlowaID|2:PozMagDocelowaID|3:NagMMID|4:Lp"),
        tableCase<TNaglStanMagDAccess>("nagstanmag", "NaglStanMag", "ID i|Data dc|TypRap s|RapId i|FileName t15",
                                       "0:Id|1:Data|2:TypRap;RapId", stanMag + QStringLiteral("NaglStanMag")),
        tableCase<TPozStanMagDAccess>("pozstanmag", "PozStanMag",
                                      "ID i|NaglId i|PozMagId i|PozTowId i|Ilosc i|PozDokPrzychId i",
                                      "0:Id|1:NaglId|2:PozMagId|3:NaglId;PozTowId",
                                      stanMag + QStringLiteral("PozStanMag")),
        tableCase<TNaglDokZakDAccess>(
            "nagldokzakupu", "NaglDokZak",
            "ID i|TypDok s|NrDok t20|DataZakupu dc|KontrahID i|KontrahNazwa t120|PlatnikID i|NIP t20|KodPoczt t6|"
            "Miejscowosc t40|UlicaNumer t50|FormaPl i|TerminPl s|UzytkownikID i|ResztaDoZaplaty i|StanDokumentu i|"
            "Skonto s|RazemWartosc i|RazemVAT i|OdsetkiProcent i|OdsetkiWartosc i|DataWystawienia d|RazemRabat i|"
            "BankID i|Regon t20|NazwaBanku t40|Konto t30|VATAWart i|VATBWart i|VATCWart i|VATDWart i|VATEWart i|"
            "VATFWart i|WartA i|WartB i|WartC i|WartD i|WartE i|WartF i|WartZ i",
            "0:ID|1:TypDok|2,15:DataZakupu|3:KontrahID|4:PlatnikID|5:NIP|6:FormaPl|7:TerminPl|10:StanDokumentu|"
            "13:DataWystawienia|14:Regon"),
        tableCase<TPozlDokZakDAccess>("pozdokzakupu", "PozlDokZak",
                                      "ID i|NaglDokZakID i|PozTowID i|PozTowNazwa t255|Ilosc c|CenaJed cw|"
                                      "VatProcent s|VatSymbol s|RabatProcent b1|RabatWartosc i|JedZakID i|Lp s|"
                                      "VatID i|VATWart i|Wartosc i",
                                      "0:ID|1:NaglDokZakID|2:PozTowID|3:PozTowNazwa|4:VatSymbol|5:Lp"),
        tableCase<TNaglA1DAccess>("nagla1", "NaglA1", "ID i|Numer t20|NazwaStacji i|DataOd dc|DataDo dc|UzytkownikId i|Stan i",
                                  "0:ID|1:Numer|2:DataOD|3:DataDo"),
        tableCase<TAutoDAccess>("auto", "Auto",
                                "ID i|Aktywny b1|DzialID i|MarkaID i|NrInw t40|NrRej t18|JednaKarta b1|Stan i|"
                                "Zbiornik i|OdbiorcaDok t60|PIN t20|MPK t10|RodzKoszt t30|KodKoszt t30|Data dt|"
                                "KontrahID i",
                                "0:ID|1:KontrahID|3:NrInw|4:NrRej|10:OdbiorcaDok"),
        tableCase<TBOKierowcyDAccess>("bokierowca", "BOKierowcy",
                                      "ID i|Aktywny b1|KontrahID i|DzialID i|NrEwid t20|Nazwisko t20|Imie t20|"
                                      "JednaKarta b1|Stan i|PIN t20",
                                      "0:ID|1:KontrahID|2:DzialID|3:NrEwid|4:Nazwisko;Imie|5:Stan|"
                                      "6:KontrahID;Nazwisko;Imie|7:KontrahID;NrEwid|8:DzialID;Nazwisko;Imie|"
                                      "9:DzialID;NrEwid"),
        tableCase<TBODzialDAccess>("bodzial", "BODzial", "ID i|Aktywny b1|Nr t10|Nazwa t20", "0:ID|1:Nr|2:Nazwa"),
        tableCase<TBOMarkaDAccess>("bomarka", "BOMarka", "ID i|Aktywny b1|MarkaNazwa t20", "0:ID|1:MarkaNazwa"),
        tableCase<TBOPalAutoDAccess>("bopaliwoauto", "BOPalAuto", "ID i|TableID i|RecId i|PaliwoId i|Ilosc i",
                                     "0:ID|1:TableID;RecId|2:tableID;RecID;paliwoID"),
        tableCase<TBOEventsDAccess>("boevents", "BOEvents",
                                    "ID i|EventType i|DataOd dc|DataDO dc|KontrahID i|KierowcaID i|AutoID i|"
                                    "Ilosc i|DokID i|PaliwoID i|DzialID i|Description S",
                                    "0:ID|1:DataOd|2:DataDo|3:DokID"),
        tableCase<TKasaDAccess>("kasa", "Kasa", "ID i|Nazwa t50|Kwota i", "0:ID|1:Nazwa"),
    };
}

// An accessor of type A on its own component of 'table'.
template <class A>
struct Bound
{
    Bound(const QSqlDatabase &db, const QString &table) : component(db, table)
    {
        ok = access.Init(&component);
    }
    using Record = typename A::Record;
    TOraTable component;
    A access;
    bool ok = false;
};

void execAll(const QSqlDatabase &db, const QStringList &statements)
{
    for (const QString &sql : statements) {
        SqlQuery q(db, sql);
        ASSERT_EXEC(q) << " in " << sql.toStdString();
    }
}

// The IDs of the rows in the order of a key, GetFirst and then GetNext.
template <class A>
std::vector<int> walk(const QSqlDatabase &db, const QString &table, int key)
{
    Bound<A> b(db, table);
    EXPECT_TRUE(b.ok);
    std::vector<int> ids;
    typename A::Record r{};
    for (qint16 st = b.access.GetFirst(&r, key); st == DBStatus::Ok && ids.size() < 100;
         st = b.access.GetNext(&r, key))
        ids.push_back(r.ID);
    return ids;
}

// The IDs of the rows whose key values equal those of the probe: GetEqual,
// then GetNext while the key values stay the same.
template <class A>
std::vector<int> matching(const QSqlDatabase &db, const QString &table, int key,
                          const std::function<void(typename A::Record &)> &fill)
{
    Bound<A> b(db, table);
    EXPECT_TRUE(b.ok);
    typename A::Record probe{};
    fill(probe);
    b.access.SetKeyValues(&probe, key);
    const QStringList wanted = renderAll(b.access.KeyValues);
    std::vector<int> ids;
    typename A::Record r = probe;
    for (qint16 st = b.access.GetEqual(&r, key); st == DBStatus::Ok && ids.size() < 100;
         st = b.access.GetNext(&r, key)) {
        b.access.SetKeyValues(&r, key);
        if (renderAll(b.access.KeyValues) != wanted)
            break;
        ids.push_back(r.ID);
    }
    return ids;
}

TData day(int y, int m, int d)
{
    return TData{quint8(d), quint8(m), quint16(y)};
}

TCzas timeOf(int h, int mi, int s, int hundredths)
{
    return TCzas{quint8(hundredths), quint8(s), quint8(mi), quint8(h)};
}

} // namespace

TEST_F(StockFleetRecordsTest, EveryTableRecordRoundTripsEveryColumn)
{
    for (const TableCase &tc : stockFleetTableCases()) {
        SCOPED_TRACE(tc.table.toStdString());
        tc.roundTrip(tc, db());
    }
}

TEST_F(StockFleetRecordsTest, MissingColumnRefusesTheWriteAndFailsTheRead)
{
    for (const TableCase &tc : stockFleetTableCases()) {
        SCOPED_TRACE(tc.table.toStdString());
        tc.missingColumn(tc, db());
    }
}

TEST_F(StockFleetRecordsTest, EveryTableRecordRoundTripsThroughTheRowMapper)
{
    for (const TableCase &tc : stockFleetTableCases()) {
        SCOPED_TRACE(tc.table.toStdString());
        tc.rowMapperRoundTrip(tc, db());
    }
}

// The structure check at start-up sees every table of the record family
// under the names the family's other programs use.
TEST_F(StockFleetRecordsTest, StructureCheckFindsEveryTableOfTheRecordFamily)
{
    QStringList family = {
        "AKTOR", "UZYTKOWNIK", "LOG", "SEMAFORY", "KONTRAHENT", "KONTRAHPOZTOW", "RABATY", "BANK",
        "DODNAGROZCH", "DODKONTRAH", "DODNAGLDOKPRZYCH", "MIARY", "MIARYZAL", "VAT", "FORMPLAT", "PRZELWAL",
        "NAGLDOKPRZYCH", "POZDOKPRZYCH", "NAGLDOKKASA", "NAGLDOKKASACPN", "POZDOKKASA", "POZDOKKASACPN",
        "PLATNOSCI", "NAGLDOKROZCH", "NAGLDOKROZCHCPN", "POZDOKROZCH", "POZDOKROZCHCPN", "POZTRSPRZ",
        "POZTRSPRZCPN", "POZTRPOZMAG", "POZTRPOZMAGCPN", "NAGLRAPD5", "POZPALD5", "SPPALD5", "DYSTRD5",
        "KASADOKD5", "WZD5", "POZDOKRAPD5", "FPLD5", "NAGLODCZYTY", "ODCZYTYLICZNIKI", "ODCZYTYZBIORNIKI",
    };
    for (const TableCase &tc : stockFleetTableCases())
        family << tc.table.toUpper();
    // The check leaves out the stock-state lines; all other tables are on its list.
    const QStringList required = TdmMainODAC::requiredTables();
    for (const QString &t : family)
        EXPECT_EQ(required.contains(t, Qt::CaseInsensitive), t != QLatin1String("POZSTANMAG")) << t.toStdString();

    struct Recorder : SessionMessages
    {
        void showError(const QString &, const QString &text) override { shown << text; }
        bool askYesNo(const QString &, const QString &) override { return false; }
        QStringList shown;
    } messages;
    MainODACVariables vars;
    vars.MainDBName = database().name();
    vars.MainDBUserName = database().params().user;
    vars.MainDBPassword = database().params().password;
    vars.ConnectOnce = true;
    MainODACEnvironment env;
    env.messages = &messages;
    env.localServer = {database().params().host, database().params().port};
    env.connectionName = QStringLiteral("structurecheck");
    TdmMainODAC session(vars, env);
    ASSERT_TRUE(session.Connected()) << messages.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(session.CheckObjects(QStringLiteral("TABLE"), family.join(QLatin1Char('\n'))))
        << messages.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(StockFleetRecordsTest, GoodsModificationDateKeepsTheTimeOnlyWhenItIsToday)
{
    const QDateTime now(QDate(2025, 6, 10), QTime(13, 45, 12, 340));
    struct Case
    {
        const char *name;
        TData date;
        QDateTime stored;
        TData readBack;
    };
    const Case cases[] = {
        {"today", day(2025, 6, 10), now, day(2025, 6, 10)},
        {"yesterday", day(2025, 6, 9), QDateTime(QDate(2025, 6, 9), QTime(0, 0)), day(2025, 6, 9)},
        {"tomorrow", day(2025, 6, 11), QDateTime(QDate(2025, 6, 11), QTime(0, 0)), day(2025, 6, 11)},
        {"empty", TData{}, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), day(1899, 12, 30)},
    };
    Bound<TPozTowDAccess> b(db(), "poztow");
    ASSERT_TRUE(b.ok);
    const test::ManualClock clock(now);
    b.access.SetClock(clock);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TRecPozTow r{};
        r.Nazwa = "Olej";
        r.OstatniaModyfik = c.date;
        ASSERT_EQ(b.access.Insert(&r), DBStatus::Ok);
        EXPECT_EQ(r.OstatniaModyfik, c.readBack);
        auto stored = SqlQuery::scalar(db(), "select ostatniamodyfik from poztow where id = :id", {{":id", r.ID}});
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->toDateTime(), c.stored);

        // An update writes the same way.
        r.OstatniaModyfik = day(2025, 6, 10);
        ASSERT_EQ(b.access.Update(&r), DBStatus::Ok);
        stored = SqlQuery::scalar(db(), "select ostatniamodyfik from poztow where id = :id", {{":id", r.ID}});
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->toDateTime(), now);
        EXPECT_EQ(r.OstatniaModyfik, day(2025, 6, 10));
    }
}

// The key values of layouts the family's element rules do not cover alone.
TEST_F(StockFleetRecordsTest, KeyValuesCarryTheirTablesOwnForms)
{
    const QDateTime moment(QDate(2024, 5, 6), QTime(10, 11, 12, 130));
    const QDateTime midnight(QDate(2024, 5, 6), QTime(0, 0));
    struct Case
    {
        const char *name;
        std::function<QVariantList()> values;
        QVariantList expected;
    };
    auto keyValues = [](auto access, auto record, int key) {
        access.SetKeyValues(&record, key);
        return access.KeyValues;
    };
    TRecPozTow goods{};
    goods.GrupaId = 7;
    goods.GrWgWlasciciela = 8;
    goods.TypPozTow = 3;
    TRecGrPozTow group{};
    group.DzialId = 4;
    TRecPozMag lot{};
    lot.PozTowId = 11;
    lot.MagazynId = 2;
    lot.JedSprzedId = 5;
    lot.Ilosc = Currency::fromRaw(123456);
    lot.IloscPoczatkowa = Currency::fromRaw(70001);
    lot.DataPowstania = day(2024, 5, 6);
    lot.CzasPowstania = timeOf(10, 11, 12, 13);
    TRecTankowania fuelling{};
    fuelling.DataKoniec = day(2024, 5, 6);
    fuelling.CzasKoniec = timeOf(10, 11, 12, 13);
    TRecPrzesDystr transfer{};
    transfer.DystrNrUzytk = 3;
    transfer.Data = day(2024, 5, 6);
    transfer.Czas = timeOf(10, 11, 12, 13);
    TRecNaglPrzec priceChange{};
    priceChange.Data = day(2024, 5, 6);
    priceChange.Czas = timeOf(10, 11, 12, 13);
    TRecNaglDokZak purchase{};
    purchase.DataZakupu = day(2024, 5, 6);
    purchase.CzasZakupu = timeOf(10, 11, 12, 13);
    purchase.DataWystawienia = day(2024, 5, 6);
    TRecNaglA1 a1{};
    a1.DataOd = day(2024, 5, 6);
    a1.CzasOd = timeOf(10, 11, 12, 13);
    a1.DataDo = day(2024, 5, 6);
    a1.CzasDo = timeOf(10, 11, 12, 13);
    TRecNaglStanMag snapshot{};
    snapshot.Data = day(2024, 5, 6);
    snapshot.Czas = timeOf(10, 11, 12, 13);
    TRecNaglZamowienia order{};
    order.DataWystawienia = day(2024, 5, 6);
    order.DataRealizacji = day(2024, 5, 6);
    TRecBOPalAuto permission{};
    permission.TableID = 81;
    permission.RecId = 9;
    permission.PaliwoId = 2;
    const QVariant blank(QStringLiteral(" "));
    const QVariant empty{QString()};
    const QVariant lotQty = QVariant::fromValue(Currency::fromRaw(123456));

    const Case cases[] = {
        {"goods 2, empty name", [&] { return keyValues(TPozTowDAccess(), goods, 2); }, {blank}},
        {"goods 3, empty index", [&] { return keyValues(TPozTowDAccess(), goods, 3); }, {blank}},
        {"goods 15", [&] { return keyValues(TPozTowDAccess(), goods, 15); }, {7, blank}},
        {"goods 16", [&] { return keyValues(TPozTowDAccess(), goods, 16); }, {8, blank}},
        {"goods 17", [&] { return keyValues(TPozTowDAccess(), goods, 17); }, {3, blank}},
        {"groups 2", [&] { return keyValues(TGrPozTowDAccess(), group, 2); }, {blank}},
        {"groups 4", [&] { return keyValues(TGrPozTowDAccess(), group, 4); }, {4, blank}},
        {"departments 2", [&] { return keyValues(TDzialPozTowDAccess(), TRecDzialPozTow{}, 2); }, {blank}},
        {"warehouses 1 sends an empty name as it is", [&] { return keyValues(TMagazynyDAccess(), TRecMagazyny{}, 1); },
         {empty}},
        {"codes 2 sends an empty code as it is", [&] { return keyValues(TKodKreskDAccess(), TRecKodKresk{}, 2); },
         {empty}},
        {"stock lot 2, date alone", [&] { return keyValues(TPozMagDAccess(), lot, 2); }, {midnight}},
        {"stock lot 5", [&] { return keyValues(TPozMagDAccess(), lot, 5); },
         {QVariant::fromValue(Currency::fromRaw(70001))}},
        {"stock lot 7", [&] { return keyValues(TPozMagDAccess(), lot, 7); }, {lotQty}},
        {"stock lot 8", [&] { return keyValues(TPozMagDAccess(), lot, 8); }, {11, 2, lotQty}},
        {"stock lot 9", [&] { return keyValues(TPozMagDAccess(), lot, 9); }, {11, lotQty}},
        {"stock lot 10", [&] { return keyValues(TPozMagDAccess(), lot, 10); }, {11, 2, 5, lotQty}},
        {"stock lot 11", [&] { return keyValues(TPozMagDAccess(), lot, 11); }, {11, 5, lotQty}},
        {"fuelling 2, end to the hundredth", [&] { return keyValues(TTankowaniaDAccess(), fuelling, 2); }, {moment}},
        {"dispenser transfer 8", [&] { return keyValues(TPrzesDystrDAccess(), transfer, 8); }, {3, moment}},
        {"price change 2", [&] { return keyValues(TNaglPrzecDAccess(), priceChange, 2); }, {moment}},
        {"purchase 2", [&] { return keyValues(TNaglDokZakDAccess(), purchase, 2); }, {moment}},
        {"purchase 15", [&] { return keyValues(TNaglDokZakDAccess(), purchase, 15); }, {moment}},
        {"purchase 13, issue date alone", [&] { return keyValues(TNaglDokZakDAccess(), purchase, 13); }, {midnight}},
        {"A1 2", [&] { return keyValues(TNaglA1DAccess(), a1, 2); }, {moment}},
        {"A1 3", [&] { return keyValues(TNaglA1DAccess(), a1, 3); }, {moment}},
        {"stock state 1", [&] { return keyValues(TNaglStanMagDAccess(), snapshot, 1); }, {moment}},
        {"order 3", [&] { return keyValues(TNaglZamowieniaDAccess(), order, 3); }, {midnight}},
        {"order 4", [&] { return keyValues(TNaglZamowieniaDAccess(), order, 4); }, {midnight}},
        {"fuel permission 2", [&] { return keyValues(TBOPalAutoDAccess(), permission, 2); }, {81, 9, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(renderAll(c.values()), renderAll(c.expected));
    }
}

TEST_F(StockFleetRecordsTest, EmptyGoodsNameIsSearchedAsASingleBlank)
{
    execAll(db(), {"insert into poztow (id, nazwa, grupaid) values (1, null, 7), (2, ' ', 7)"});
    Bound<TPozTowDAccess> b(db(), "poztow");
    ASSERT_TRUE(b.ok);
    for (int key : {2, 15}) {
        SCOPED_TRACE(key);
        TRecPozTow r{};
        r.GrupaId = 7;
        ASSERT_EQ(b.access.GetEqual(&r, key), DBStatus::Ok);
        EXPECT_EQ(r.ID, 2);
    }
}

TEST_F(StockFleetRecordsTest, TankFlagKeyIsAnEightBitValue)
{
    execAll(db(), {"insert into zbiornik (id, aktywny) values (1, 0), (2, 1)"});
    Bound<TZbiornikiDAccess> b(db(), "zbiornik");
    ASSERT_TRUE(b.ok);
    for (bool active : {true, false}) {
        SCOPED_TRACE(active);
        TRecZbiorniki r{};
        r.Aktywny = active;
        b.access.SetKeyValues(&r, 2);
        ASSERT_EQ(b.access.KeyValues.size(), 1);
        EXPECT_EQ(b.access.KeyValues[0].metaType(), QMetaType::fromType<quint8>());
        EXPECT_EQ(b.access.KeyValues[0].toInt(), active ? 1 : 0);
        ASSERT_EQ(b.access.GetEqual(&r, 2), DBStatus::Ok);
        EXPECT_EQ(r.ID, active ? 2 : 1);
    }
}

TEST_F(StockFleetRecordsTest, DispenserArraysMapElementNToColumnN)
{
    Bound<TDispDescDAccess> b(db(), "dispdesc");
    ASSERT_TRUE(b.ok);
    TRecDispDesc r{};
    r.IloscWezy = 4;
    for (int i = 0; i < 16; ++i) {
        r.Paliwa[size_t(i)] = 100 + i;
        r.FuelType[size_t(i)] = 200 + i;
        r.Ceny[size_t(i)] = 300 + i;
    }
    ASSERT_EQ(b.access.Insert(&r), DBStatus::Ok);
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        SqlQuery q(db(), QStringLiteral("select paliwo%1, devpaliwo%1, cena%1 from dispdesc where id = :id").arg(n));
        q.bind(":id", r.ID);
        ASSERT_EXEC(q);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.integer(0), 99 + n);
        EXPECT_EQ(q.integer(1), 199 + n);
        EXPECT_EQ(q.integer(2), 299 + n);
    }
    execAll(db(), {"update dispdesc set paliwo16 = 7, devpaliwo1 = 8, cena9 = 9"});
    TRecDispDesc back{};
    back.ID = r.ID;
    ASSERT_EQ(b.access.GetEqual(&back, 0), DBStatus::Ok);
    EXPECT_EQ(back.Paliwa[15], 7);
    EXPECT_EQ(back.FuelType[0], 8);
    EXPECT_EQ(back.Ceny[8], 9);
    EXPECT_EQ(back.Paliwa[3], 103);
}

// Rows found in the order of a key, or all rows sharing one key value.
TEST_F(StockFleetRecordsTest, KeysOrderAndGroupRowsAsTheirColumnsSay)
{
    execAll(db(), {
        "insert into tablitr (id, idzb, wysokosc, objetosc) values (1, 2, 300, 10), (2, 1, 200, 40), "
        "(3, 2, 100, 30), (4, 1, 50, 20)",
        "insert into przesdystr (id, dystrnruzytk, data) values (1, 2, '2024-05-06 10:00'), "
        "(2, 1, '2024-05-06 12:00'), (3, 1, '2024-05-06 09:00:00.50'), (4, 1, '2024-05-06 09:00:00.40')",
        "insert into pozmm (id, lp) values (1, 3), (2, 1), (3, 2)",
        "insert into kodkreskowy (id, tableid, recid, kodkresk) values (1, 2, 5, 'a'), (2, 81, 5, 'b'), "
        "(3, 2, 5, 'c'), (4, 2, 6, 'd')",
        "insert into bopaliwoauto (id, tableid, recid, paliwoid) values (1, 81, 9, 2), (2, 81, 9, 3), "
        "(3, 80, 9, 2), (4, 81, 9, 2)",
        "insert into pozprzec (id, naglid, pozmagid, poztowid) values (1, 1, 10, 100), (2, 1, 11, 100), "
        "(3, 2, 10, 101)",
        "insert into boevents (id, dokid) values (1, 7), (2, 8), (3, 7)",
        "insert into nagldokzakupu (id, datawystawienia, datazakupu) values (1, '2024-05-06', '2024-05-01 08:00'), "
        "(2, '2024-05-07', '2024-05-06 00:00'), (3, '2024-05-06', '2024-05-06 23:59:59')",
        "insert into pozstanmag (id, naglid, poztowid) values (1, 1, 5), (2, 2, 5), (3, 1, 5), (4, 1, 6)",
    });
    struct Case
    {
        const char *name;
        std::function<std::vector<int>()> ids;
        std::vector<int> expected;
    };
    const QSqlDatabase d = db();
    const Case cases[] = {
        {"litre table by tank, then height", [&] { return walk<TTabLitrDAccess>(d, "tablitr", 5); }, {4, 2, 3, 1}},
        {"litre table by tank, then volume", [&] { return walk<TTabLitrDAccess>(d, "tablitr", 4); }, {4, 2, 1, 3}},
        {"dispenser transfers by dispenser, then moment",
         [&] { return walk<TPrzesDystrDAccess>(d, "przesdystr", 8); }, {4, 3, 2, 1}},
        {"transfer lines by ordinal", [&] { return walk<TPozMMDAccess>(d, "pozmm", 4); }, {2, 3, 1}},
        {"all codes of one goods item",
         [&] { return matching<TKodKreskDAccess>(d, "kodkreskowy", 1, [](TRecKodKresk &r) { r.TableID = 2; r.RecID = 5; }); },
         {1, 3}},
        {"all fuel permissions of one vehicle",
         [&] { return matching<TBOPalAutoDAccess>(d, "bopaliwoauto", 1, [](TRecBOPalAuto &r) { r.TableID = 81; r.RecId = 9; }); },
         {1, 2, 4}},
        {"one fuel of one vehicle",
         [&] {
             return matching<TBOPalAutoDAccess>(d, "bopaliwoauto", 2, [](TRecBOPalAuto &r) {
                 r.TableID = 81;
                 r.RecId = 9;
                 r.PaliwoId = 2;
             });
         },
         {1, 4}},
        {"price change lines of one stock lot",
         [&] { return matching<TPozPrzecDAccess>(d, "pozprzec", 2, [](TRecPozPrzec &r) { r.PozMagID = 10; }); }, {1, 3}},
        {"price change lines of one goods item",
         [&] { return matching<TPozPrzecDAccess>(d, "pozprzec", 3, [](TRecPozPrzec &r) { r.PozTowID = 100; }); }, {1, 2}},
        {"fleet events of one document",
         [&] { return matching<TBOEventsDAccess>(d, "boevents", 3, [](TRecEvBO &r) { r.DokID = 7; }); }, {1, 3}},
        {"purchases issued on one day, whatever the purchase time",
         [&] {
             return matching<TNaglDokZakDAccess>(d, "nagldokzakupu", 13, [](TRecNaglDokZak &r) {
                 r.DataWystawienia = day(2024, 5, 6);
                 r.CzasZakupu = timeOf(23, 0, 0, 0);
             });
         },
         {1, 3}},
        {"stock-state lines of one goods item in one snapshot",
         [&] {
             return matching<TPozStanMagDAccess>(d, "pozstanmag", 3, [](TRecPozStanMag &r) {
                 r.NaglId = 1;
                 r.PozTowId = 5;
             });
         },
         {1, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ids(), c.expected);
    }
}

// Both purchase-date keys and the two stock-state keys reach the same rows.
TEST_F(StockFleetRecordsTest, TwoKeysOfOneRowFindTheSameRow)
{
    execAll(db(), {
        "insert into nagldokzakupu (id, datazakupu) values (1, '2024-05-06 10:11:12.13'), (2, '2024-05-06 10:11:12.14')",
        "insert into nagstanmag (id, data, typrap, rapid) values (1, '2024-05-06 10:11:12.13', 1, 40), "
        "(2, '2024-05-06 10:11:12.14', 1, 41)",
    });
    for (int key : {2, 15}) {
        SCOPED_TRACE(key);
        Bound<TNaglDokZakDAccess> b(db(), "nagldokzakupu");
        ASSERT_TRUE(b.ok);
        TRecNaglDokZak r{};
        r.DataZakupu = day(2024, 5, 6);
        r.CzasZakupu = timeOf(10, 11, 12, 14);
        ASSERT_EQ(b.access.GetEqual(&r, key), DBStatus::Ok);
        EXPECT_EQ(r.ID, 2);
        EXPECT_EQ(b.access.GetNext(&r, key), DBStatus::EndOfData);
    }
    Bound<TNaglStanMagDAccess> b(db(), "nagstanmag");
    ASSERT_TRUE(b.ok);
    TRecNaglStanMag byReport{};
    byReport.TypRap = 1;
    byReport.RapId = 41;
    ASSERT_EQ(b.access.GetEqual(&byReport, 2), DBStatus::Ok);
    TRecNaglStanMag byMoment{};
    byMoment.Data = byReport.Data;
    byMoment.Czas = byReport.Czas;
    ASSERT_EQ(b.access.GetEqual(&byMoment, 1), DBStatus::Ok);
    EXPECT_EQ(byMoment.ID, byReport.ID);
    EXPECT_EQ(byMoment.ID, 2);
}

// Values at the edges of their fields, read from the column.
TEST_F(StockFleetRecordsTest, NarrowFieldsAndWholeValuesReadAsTheirTablesSay)
{
    execAll(db(), {
        "insert into tankowania (id, reczne) values (1, 257), (2, 255), (3, 512)",
        "insert into doknrgnr (id, stan) values (101, 40000), (102, 65535)",
        "insert into zbiornik (id, stanakt, stanmin) values (1, 1234.5678, -7.25)",
        "insert into pozzam (id, cena) values (1, 99.9900)",
        "insert into pozmm (id, ilosc) values (1, 12.3400)",
        "insert into poztow (id, ilosczamowiona) values (1, 5.0001)",
        "insert into pozdokzakupu (id, rabatprocent, cenajed) values (1, 2, 1.75), (2, 1, 0.25)",
        "insert into auto (id, aktywny, jednakarta) values (1, 2, 1)",
    });
    struct Case
    {
        const char *name;
        std::function<QString()> read;
        const char *expected;
    };
    const QSqlDatabase d = db();
    auto readOne = [](auto &bound, int id, auto get) {
        using R = typename std::remove_reference_t<decltype(*bound)>::Record;
        R r{};
        r.ID = id;
        if (bound->access.GetEqual(&r, 0) != DBStatus::Ok)
            return QStringLiteral("not found");
        return get(r);
    };
    auto tank = std::make_shared<Bound<TTankowaniaDAccess>>(d, "tankowania");
    auto counters = std::make_shared<Bound<TNrDokGnrDAccess>>(d, "doknrgnr");
    auto tanks = std::make_shared<Bound<TZbiornikiDAccess>>(d, "zbiornik");
    auto orderLines = std::make_shared<Bound<TPozZamDAccess>>(d, "pozzam");
    auto transferLines = std::make_shared<Bound<TPozMMDAccess>>(d, "pozmm");
    auto goods = std::make_shared<Bound<TPozTowDAccess>>(d, "poztow");
    auto purchaseLines = std::make_shared<Bound<TPozlDokZakDAccess>>(d, "pozdokzakupu");
    auto vehicles = std::make_shared<Bound<TAutoDAccess>>(d, "auto");
    auto num = [](auto v) { return QString::number(v); };
    auto cur = [](Currency c) { return c.toDecimalString(); };
    const Case cases[] = {
        {"manual mark 257", [&] { return readOne(tank, 1, [&](auto &r) { return num(r.Reczne); }); }, "1"},
        {"manual mark 255", [&] { return readOne(tank, 2, [&](auto &r) { return num(r.Reczne); }); }, "255"},
        {"manual mark 512", [&] { return readOne(tank, 3, [&](auto &r) { return num(r.Reczne); }); }, "0"},
        {"counter state 40000", [&] { return readOne(counters, 101, [&](auto &r) { return num(r.Stan); }); }, "40000"},
        {"counter state 65535", [&] { return readOne(counters, 102, [&](auto &r) { return num(r.Stan); }); }, "65535"},
        {"tank level", [&] { return readOne(tanks, 1, [&](auto &r) { return cur(r.StanAkt); }); }, "1235.0000"},
        {"negative tank level", [&] { return readOne(tanks, 1, [&](auto &r) { return cur(r.StanMin); }); }, "-7.0000"},
        {"order line price", [&] { return readOne(orderLines, 1, [&](auto &r) { return cur(r.Cena); }); }, "100.0000"},
        {"transfer quantity", [&] { return readOne(transferLines, 1, [&](auto &r) { return cur(r.Ilosc); }); }, "12.0000"},
        {"ordered quantity", [&] { return readOne(goods, 1, [&](auto &r) { return cur(r.IloscZamowiona); }); }, "5.0000"},
        {"purchase discount flag 2", [&] { return readOne(purchaseLines, 1, [&](auto &r) { return num(r.RabatProcent); }); }, "0"},
        {"purchase discount flag 1", [&] { return readOne(purchaseLines, 2, [&](auto &r) { return num(r.RabatProcent); }); }, "1"},
        {"purchase unit price", [&] { return readOne(purchaseLines, 1, [&](auto &r) { return cur(r.CenaJed); }); }, "2.0000"},
        {"vehicle flag 2", [&] { return readOne(vehicles, 1, [&](auto &r) { return num(r.Aktywny); }); }, "0"},
        {"vehicle single card 1", [&] { return readOne(vehicles, 1, [&](auto &r) { return num(r.JednaKarta); }); }, "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read().toStdString(), c.expected);
    }
}

// A whole-read value written with decimals keeps them in the column; read
// back it is whole again.
TEST_F(StockFleetRecordsTest, WholeReadValuesAreWrittenWithTheirDecimals)
{
    Bound<TPozZamDAccess> b(db(), "pozzam");
    ASSERT_TRUE(b.ok);
    TRecPozZam r{};
    r.Cena = Currency::fromRaw(123456);
    ASSERT_EQ(b.access.Insert(&r), DBStatus::Ok);
    EXPECT_EQ(r.Cena, Currency::fromInt(12));
    auto stored = SqlQuery::scalar(db(), "select cena from pozzam where id = :id", {{":id", r.ID}});
    ASSERT_TRUE(stored);
    EXPECT_EQ(Currency::fromDecimalString(stored->toString()), Currency::fromRaw(123456));
}
