// The table-record types of users and record locks, contractors,
// dictionaries, purchase, cash and sales documents, the D5 report and the
// readings, each checked against its table through the generic round trip of
// tablerecordcheck.h.

#include "../session/sessiontestsupport.h"
#include "support/testdatabase.h"
#include "tablerecordcheck.h"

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

#include <functional>

using namespace vask;
using namespace vask::db;
using vask::test::StationDatabaseTest;

namespace {

using namespace vask::test::records;

// Each entry is a column name and a type code, and bars separate the entries. The adjacent
// literals join into one string, so the bar at the end of a source line is what keeps its last
// column apart from the first one on the next line; without it the two would merge into one broken
// entry.
const char *const kKontrahentColumns =
    "ID i|Aktywny b|Nazwa t120|NazwaSkr t40|KodKresk t20|Logo t20|NIP t20|Regon t20|Miejscowosc t40|"
    "KodPoczt t6|UlicaNumer t50|BankID i|Konto t30|TerminPl s|FormaPl i|OdbiorcaDok t30|Obrot i|"
    "RabatMa s|RabatPaliwoTyp b|RabatPaliwoWartosc i|RabatArtykulTyp b|RabatArtykulWartosc i|"
    "RabatUslugaTyp b|RabatUslugaWartosc i|RabatDaje b|Skonto s|PlatnikID i|Rodzaj s|TypDostawcy s|"
    "TypOdbiorcy s|Stan s|Ocena s|GrupaABC s|OstatniaTrans d|OstatniaModyfik dt|OstatniaOferta d|"
    "UzytkownikID i|MemoID i|StanWprowadzenia s|DataFaktAjent d|OkresFaktAjent s|DataFaktCPN d|"
    "OkresFaktCPN s|TypDokWy s|TypKontrah i|GK_ID i|NrTel1 t15|NrTel2 t15|NrTel3 t15|Poczta t25|"
    "Data dt|Opcje i|MagazynPaliwa i|Info S|Email t100|Firma i|KodKraju S|KodKrajuDataWer dt|"
    "Zweryfikowano b1";

// Used for both nagldokkasa and nagldokkasacpn, which are served by one access class. A column put
// into only one of the two tables cannot be listed here.
const char *const kNaglDokKasaColumns =
    "ID i|NrDok t20|TypDok s|Data dc|KontrahID i|KontrahNazwa t120|NIP t20|Regon t20|KodPoczt t6|"
    "Miejscowosc t40|UlicaNumer t50|UzytkownikID i|StanDok i|KwotaRazem i|OdbiorcaDok S|"
    "RodzajTransakcji S|KasaID i";
// Shared by pozdokkasa and pozdokkasacpn in the same way.
const char *const kPozDokKasaColumns =
    "ID i|NaglDokID i|Nazwa S|Kwota i|DotyczyDokID i|DotyczyTypDokID i|PlatnoscID i";

// The record also has FormaPl, TerminPl and RodzKoszt, which are left out because the table has no
// column that is read into them; what a read does to these fields is checked in the sales document
// test further down. The list serves nagldokrozch and nagldokrozchcpn alike.
const char *const kNaglDokRozchColumns =
    "ID i|TypDok s|NrDok S|Data dc|KontrahID i|KontrahNazwa t120|PlatnikID i|NIP t20|Regon t20|"
    "Miejscowosc t40|KodPoczt t6|UlicaNumer t50|KontrahKodKraju S|KontrahTP i|KontrahJST i|"
    "PlatnikNazwa S|PlatnikNIP S|PlatnikRegon S|PlatnikMiejscowosc S|PlatnikKodPoczt S|"
    "PlatnikUlicaNUmer S|PlatnikKodKraju S|PlatnikPoczta S|PlatnikTP i|PlatnikJST i|KSEF i|"
    "OdbiorcaDok t30|UzytkownikID i|DotyczyTypDok s|DotyczyDokID i|ResztaDoZaplaty i|StanDokumentu i|"
    "IDKierowca i|IDAuto i|NrKartaKierowca t20|NrKartaAuto t20|KontoID i|RazemWartosc i|RazemVAT i|"
    "RazemRabat i|ODsetkiProcent i|OdsetkiWartosc i|DataSprzedazy dc|DodID i|LicznikKM i|"
    "TypTransakcji t5|NrTransakcji i|NumerRej t18|MPK t10|KodKoszt t15|Poczta t25|PrevID i|KasaID i|"
    "WalutaRazemWartosc i|WalutaID i|WalutaKurs c|WalutaDzien d|WalutaOn i|SplitPayment i|"
    "OddzialMagazynID i";
// Each entry is a key number, a colon and the key's columns, with semicolons between the columns.
// Numbers joined by a comma use the same columns, so 2 and 25 both mean Data. The order of the
// columns matters: keys 21 and 24 have the same four columns but swap the last two. Numbers
// missing from the list, such as 5 to 7, are not keys of this table.
const char *const kNaglDokRozchKeys =
    "0:ID|1:TypDok|2,25:Data|3:KontrahID|4:PlatnikID|8:UzytkownikID|9:DotyczyTypDok|"
    "10:ResztaDoZaplaty|11:StanDokumentu|12:IDKierowca|13:IDAuto|17:DotyczyDokID|18:KontoID|"
    "21:TypDok;DotyczyDokID;Data;KontrahID|22:TypDok;StanDokumentu;KontrahID;ID|23:TypDok;Data|"
    "24:TypDok;DotyczyDokID;KontrahID;Data|26:TypDok;DataSprzedazy";
// HalaNr, which the position record has as well, is not listed since it has no column in these
// tables.
const char *const kPozDokRozchColumns =
    "ID i|PozTransakcID i|NaglDokRozchID i|PozTowID i|PozTowNazwa t255|Ilosc c|VatWartProc s|"
    "VatSymbol s|CenaJed i|RabatProc b|RabatWartosc i|JedSprzedID i|DodId i|Lp s|Kwota i|Sww t15|"
    "CenaJednPrzedRabatem i|EAN t20|DotyczyPozID i|NaglTrID i|WalutaCenaJed i|Premiowany i|"
    "UzytkownikID i";
const char *const kPozDokRozchKeys = "0:ID|1:PozTransakcID|2:NaglDokRozchID|3:PozTowID";
// Unlike the document positions above, these sale positions do store HalaNr, as the last column.
const char *const kPozTrSprzColumns =
    "ID i|Numer i|PozTowID i|Data dc|TypDok s|PozMagID i|VatWartProc s|VatSymbol s|UzytkownikID i|"
    "JedSprzedID i|Ilosc c|CenaJedn i|DokWtornyID i|RabatTyp b|RabatWartosc i|TypTransakcji t5|"
    "EAN t20|KasaID i|HalaNr t20";
// FormaPl of a record read back is 0 and the row's column is empty.
const char *const kPozTrSprzKeys =
    "0:ID|1:Numer|2:PozTowID|3,10:Data|4:TypDok|5:PozMagID|8:UzytkownikID|9!:FormaPl|"
    "11:PozTowID;Data|12:TypDok;Data;Numer|13:DokWtornyID";
// A link row with a quantity, joining a PozMagID to a PozTrID; the same columns serve the plain
// table and the one ending in cpn.
const char *const kPozTrPozMagColumns = "ID i|PozMagID i|PozTrID i|Ilosc c";

// Builds the list of tables that drives the three table tests and the structure check, so a table
// added here is covered by all four. The exclamation mark after a key number stands at two keys, 9
// of the sale positions and 1 of the readings, and the comment beside each tells why a search with
// the record read back does not lead to its row.
std::vector<TableCase> tableCases()
{
    // An entry names the access class as template argument, then the table, a second name, the
    // columns and the keys. The second name belongs to the class and not to the table: the three
    // tables read through TUwagiDAccess all pass "Uwagi". A class that serves several tables has
    // one entry for each, so that its description is tested against every one of them.
    return {
        tableCase<TAktorDAccess>("aktor", "Aktor", "ID i|Nazwa t20|Uprawnienia r|Aktywny b1", "0:ID|1:Nazwa"),
        tableCase<TUzytkownikDAccess>(
            "uzytkownik", "Uzytkownik",
            "ID i|Aktywny b|Identyfikator t100|Imie t20|Nazwisko t30|ActorID i|DataDef d|DataUsun d|DataHasla d|"
            "Haslo t100|Miejscowosc t40|KodPoczt t6|UlicaNr t50|Telefon t20|Pesel t11|NIP t20|Uprawnienia r|"
            "NrKasjera S|KontoGotowka t15|KontoKredyt t15|KasaID i",
            "0:ID|2:Identyfikator|5:ActorID"),
        tableCase<TLogDAccess>("log", "Log", "ID i|UserID i|FatalLogOut b|LogOut b|LogInData dc|LogOutData dc|WorkstID w",
                               "0:ID|1:USerID|4,7:LogInData|5,8:LogOutData|6:WorkstID"),
        tableCase<TSemaforyDAccess>("semafory", "Semafory", "ID i|SemaforNr i|TableId i|RekordID i|UserID i",
                                    "0:ID|4:UserID|5:TableID;RekordID"),
        tableCase<TKontrahentDAccess>("kontrahent", "Kontrahent", kKontrahentColumns,
                                      "0:ID|5:NIP|13:REGON"),
        tableCase<TKontrahPozTowDAccess>("kontrahpoztow", "KontrahPozTow",
                                         "ID i|PozTowID i|KontrahID i|CenaZak c|CenaOferowana c",
                                         "0:ID|1:POZTOWID|3:PozTowID;KontrahID"),
        tableCase<TRabatyDAccess>("rabaty", "Rabaty",
                                  "ID i|KontrahID i|PozTowID i|RabatProcentowy b|RabatWartosc i|Typ s",
                                  "0:ID|1:KontrahID|2:PozTowID|3:KontrahID;Typ;PozTowID"),
        tableCase<TBankDAccess>("bank", "Bank", "ID i|Nazwa t40|Oddzial t30", "0:ID|1:Nazwa"),
        tableCase<TUwagiDAccess>("dodnagrozch", "Uwagi", "ID i|Uwagi S", "0:ID"),
        tableCase<TUwagiDAccess>("dodkontrah", "Uwagi", "ID i|Uwagi S", "0:ID"),
        tableCase<TUwagiDAccess>("dodnagldokprzych", "Uwagi", "ID i|Uwagi S", "0:ID"),
        tableCase<TMiaryDAccess>("miary", "Miary",
                                 "ID i|Aktywny b|Nazwa t15|NazwaSkr t5|WgWlasciciela s|Kod t5", "0:ID"),
        tableCase<TMiaryZalDAccess>("miaryzal", "MiaryZal",
                                    "ID i|JedZakID i|JedSprzedID i|Nazwa t15|Wielkosc i",
                                    "0:ID|4:JedZakID;JedSprzedID"),
        tableCase<TVATDAccess>("vat", "VAT", "ID i|Aktywna b|Wartosc s|Symbol s|Kod t3", "0:ID|3:Symbol"),
        tableCase<TFormPlatDAccess>("formplat", "FormPlat",
                                    "ID i|Aktywny b|Nazwa t20|Typ s|TypPar s|Operator t10|KodPlat t20|"
                                    "IndPlat t20|Fiskalizowac b1",
                                    "0:ID|3:Typ"),
        tableCase<TPrzelWalDAccess>("przelwal", "PrzelWal",
                                    "ID i|FormPlatID i|PrzelZl i|PrzelWal i|Data dc|UzytkownikID i",
                                    "0:ID|1:FormPlatID;Data"),
        tableCase<TNaglDokPrzychDAccess>(
            "nagldokprzych", "NaglDokPrzych",
            "ID i|NrDok t20|Data dc|KontrahID i|OdbiorcaDok t30|UzytkownikID i|TypDok s|StanDokumentu i|"
            "RazemRabat i|DotyczyDokID i|DodID i|NrZamSAP t10|TransDesc t20|TypTransakcji t5|"
            "NrZamowienia t20|NrZapotrz t20|FormaPlID i|TerminPl i|DataWystDokZak d|DataWplywFak d|"
            "OddzialMagazynID i|Kierowca t255",
            "0:ID|1,6:Data|2:KontrahID|3:UzytkownikID|4:TypDok"),
        tableCase<TPozDokPrzychDAccess>(
            "pozdokprzych", "PozDokPrzych",
            "ID i|NaglDokPrzychID i|PozTowID i|EAN t20|Ilosc c|CenaJed c|VatProcent s|VatSymbol s|VatID i|"
            "RabatProcentowy b|RabatWartosc i|JedZakupuID i|DodID i|Lp s|IloscZafakturowana c|JedSprzID i|"
            "CenaSprzed i|IloscSprz c|IloscEwid cf|Waga f|Gestosc f|Atest t10|ZakupNetto c|IloscPoK c|"
            "IloscPoKSprz c",
            "0:ID|1:NaglDokPrzychID|2:PozTowID"),
        tableCase<TNaglDokKasaDAccess>("nagldokkasa", "NaglDokKasa", kNaglDokKasaColumns,
                                       "0:ID|1:NrDok|2:Data"),
        tableCase<TNaglDokKasaDAccess>("nagldokkasacpn", "NaglDokKasa", kNaglDokKasaColumns,
                                       "0:ID|1:NrDok|2:Data"),
        tableCase<TPozDokKasaDAccess>("pozdokkasa", "PozDokKasa", kPozDokKasaColumns,
                                      "0:ID|1:NaglDokID|2:DotyczyTypDokID;DotyczyDokID"),
        tableCase<TPozDokKasaDAccess>("pozdokkasacpn", "PozDokKasa", kPozDokKasaColumns,
                                      "0:ID|1:NaglDokID|2:DotyczyTypDokID;DotyczyDokID"),
        tableCase<TPlatnosciDAccess>("platnosci", "Platnosci", "ID i|NaglDokRozchID i|Wartosc i|Data d",
                                     "0:ID|1:NaglDokRozchID|2:Wartosc|3:Data"),
        tableCase<TNaglDokRozchDAccess>("nagldokrozch", "NaglDokRozch", kNaglDokRozchColumns,
                                        kNaglDokRozchKeys),
        tableCase<TNaglDokRozchDAccess>("nagldokrozchcpn", "NaglDokRozch", kNaglDokRozchColumns,
                                        kNaglDokRozchKeys),
        tableCase<TPozDokRozchDAccess>("pozdokrozch", "PozDokRozch", kPozDokRozchColumns, kPozDokRozchKeys),
        tableCase<TPozDokRozchDAccess>("pozdokrozchcpn", "PozDokRozch", kPozDokRozchColumns,
                                       kPozDokRozchKeys),
        tableCase<TPozTrSprzDAccess>("poztrsprz", "PozTrSprz", kPozTrSprzColumns, kPozTrSprzKeys),
        tableCase<TPozTrSprzDAccess>("poztrsprzcpn", "PozTrSprz", kPozTrSprzColumns, kPozTrSprzKeys),
        tableCase<TPozTrPozMagDAccess>("poztrpozmag", "PozTrPozMag", kPozTrPozMagColumns,
                                       "0:ID|1:PozMagID|2:PozTrID"),
        tableCase<TPozTrPozMagDAccess>("poztrpozmagcpn", "PozTrPozMag", kPozTrPozMagColumns,
                                       "0:ID|1:PozMagID|2:PozTrID"),
        tableCase<TNaglRapD5DAccess>(
            "naglrapd5", "NaglRapD5",
            "ID i|DataOd dc|DataDo dc|NazwaStacja i|NagOdczytyOdId i|NagOdczytyDoId i|UzytkownikId i|Stan s|"
            "TypRap s|Numer t20|PPNSprzedaz i|PPNSprzedazVAT i|PPNSprzedazNar i|PPNSprzedazVATNar i|"
            "ArtykulSprzedaz i|ArtykulSprzedazVAT i|ArtykulSprzedazNar i|ArtykulSprzedazVATN i|"
            "UslugiSprzedaz i|UslugiSprzedazVAT i|UslugiSprzedazNar i|UslugiSprzedazVATNar i|PPNWartosc i|"
            "ArtykulWartosc i|Utarg i|UtargNar i|WZKredRazem i|RazemKW i|RazemKP i|WplataUtargu i|"
            "WplataUtarguNar i|OpoznioneRazem i|RWRazem i|GotowkaPoprz i",
            "0:ID|1,9:DataOd|2,10:DataDo|4:NagOdczytyOdId|5:NagOdczytyDoId|8:Numer"),
        tableCase<TPozPalD5DAccess>(
            "pozpald5", "PozPalD5",
            "ID i|NaglId i|IndTow t25|PozTowId i|DostawaIlosc c|ZapasFakt c|ZapasEwidPocz c|IloscNar c|"
            "WartBruttoNar i|WartNettoNar i|WartVATNar i|WartRabatNar i|Ilosc c|WartBrutto i|WartNetto i|"
            "WartVAT i|WartRabat i|PozTowNazwa t255|KodKresk t20|CenaBr i|RWIlosc c|RWWartBrutto i|"
            "RWWartNetto i|RWWartVAT i|RWWartRabat i",
            "0:ID|1:NaglId|3:NaglId;PozTowId|4:NaglId;PozTowNazwa"),
        tableCase<TSpPalD5DAccess>(
            "sppald5", "SpPalD5",
            "ID i|NaglId i|IndTow t25|CenaJedn i|VATWartProc s|RabatTyp b|RabatWartosc i|JedSprzedId i|"
            "Ilosc c|WartBrutto i|WartNetto i|WartVAT i|WartRabat i|JednSprzNazwaSkr t5|PozTowNazwa t255|"
            "PozTowId i",
            "0:ID|1:NaglId|2:NaglId;PozTowId;VATWartProc;CenaJedn;RabatTyp;RabatWartosc;JedSprzedId|"
            "3:NaglId;PozTowNazwa"),
        tableCase<TDystrD5DAccess>("dystrd5", "DystrD5",
                                   "ID i|NaglId i|DystrNr s|IndTow t25|PozTowId i|WazId i|Przesuniecie i",
                                   "0:ID|1:NaglId|4:NaglId;PozTowId;DystrNr|5:NaglId;DystrNr;WazId"),
        tableCase<TKasaDokD5DAccess>("kasadokd5", "KasaDokD5",
                                     "ID i|Data dc|NrDok t20|NaglId i|TypDok s|Kwota i|PozDokNazwa t120",
                                     "0:ID|1,5:Data|3:NaglId"),
        tableCase<TWZD5DAccess>("wzd5", "WZD5",
                                "ID i|NaglId i|KontrahNazwa t120|NIP t20|Regon t20|KwotaBrutto i|CountTr i",
                                "0:ID|1:NaglId|3:NaglId;NIP;Regon|4:NaglId;KontrahNazwa"),
        tableCase<TPozDokD5DAccess>("pozdokrapd5", "PozDokD5",
                                    "ID i|NaglId i|TypDok s|OdDok t20|DoDok t20|WartoscBrutto i|"
                                    "WartoscNetto i|WartoscVAT i|CountTr i",
                                    "0:ID|1:NaglId|2:TypDok|3:OdDok|4:DoDok"),
        tableCase<TFplD5DAccess>("fpld5", "FplD5",
                                 "ID i|NaglId i|FPlTyp s|FPlId i|FPlNazwa t20|WartBrutto i|CountTr i",
                                 "0:ID|1:NaglId;FPlId|2:NaglId;FPlNazwa"),
        // Key 1 searches with the date alone, at midnight, and so misses a
        // reading taken later that day.
        tableCase<TOdczytyDAccess>("naglodczyty", "Odczyty", "ID i|Data dc|UzytkownikID i|WykonalID i",
                                   "0:ID|1!:Data|2:UzytkownikID|3:Data"),
        tableCase<TOdczytyLicznikiDAccess>(
            "odczytyliczniki", "OdczytyLiczniki",
            "ID i|PaliwoID i|DystrybutorID i|Ok s|IndTow t25|OdczytID i|Licznik i|WazID i|LicznikEwid i|"
            "CenaJedn i|VatWartProc s|DystrNrUzytk i|PozTowNazwa t255|KodKresk t20",
            "0:ID|1:PaliwoID|2:DystrybutorID|3:OK|4:OdczytID|5:IndTow|6:OdczytID;PaliwoID"),
        tableCase<TOdczytyZbiornikiDAccess>(
            "odczytyzbiorniki", "OdczytyZbiorniki",
            "ID i|OdczytID i|ZbiornikID i|OK s|ZbiornikNr t10|ZbiornikSymbol t10|IndTow t25|"
            "ZbiornikNazwa t20|StanSlupaCieczy i|StanEwidencyjny i|StanFaktyczny i|PozTowID i|"
            "PozTowNazwa t255|KodKresk t20",
            "0:ID|1:OdczytID|2:ZbiornikID|3:OK|4:ZbiornikNr|5:ZbiornikSymbol|6:IndTow|7:OdczytID;PozTowID|"
            "8:OdczytID;PozTowNazwa"),
    };
}

} // namespace

TEST_F(StationDatabaseTest, EveryTableRecordRoundTripsEveryColumn)
{
    // The cases have different record types but sit in one list, so each carries its checks as
    // callables and is handed back to them as data. The list is built anew in each test, and no
    // state passes from one test to the next.
    for (const TableCase &tc : tableCases()) {
        // Names the table in a failure, which is needed because several tables share one access
        // class and would otherwise look the same in the output.
        SCOPED_TRACE(tc.table.toStdString());
        tc.roundTrip(tc, db());
    }
}

TEST_F(StationDatabaseTest, MissingColumnRefusesTheWriteAndFailsTheRead)
{
    for (const TableCase &tc : tableCases()) {
        SCOPED_TRACE(tc.table.toStdString());
        // A description that names a column the table lacks must not fall back to a default: the
        // write has to be refused and the read has to fail, or data would be lost without a sign.
        tc.missingColumn(tc, db());
    }
}

TEST_F(StationDatabaseTest, EveryTableRecordRoundTripsThroughTheRowMapper)
{
    for (const TableCase &tc : tableCases()) {
        SCOPED_TRACE(tc.table.toStdString());
        // The same tables and columns once more, this time by way of the row mapper, so both ways
        // of reading a row are held to one column list.
        tc.rowMapperRoundTrip(tc, db());
    }
}

// A column that a later schema step adds stands after the others in an
// upgraded database and anywhere in a new one. Read by name, the row is the
// same record in both; read by position it would not be.
TEST_F(StationDatabaseTest, AHeaderReadByNameIsTheSameRecordWhereverALaterColumnStands)
{
    const auto &desc = TNaglDokRozchDAccess::Desc();
    // Names only some columns, with values that differ from one another, so that a value landing
    // in the wrong field is noticed by the checks below.
    exec("insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, razemwartosc, razemvat, "
         "nrtransakcji, standokumentu, datasprzedazy) values (7, 3, 'WZ 1/2026', timestamp '2026-03-04 05:06:07', "
         "5, 'Firma A', '1234567890', 12345, 2300, 77, 8, timestamp '2026-03-03 10:00:00')");
    // Puts the extra column in front of all the others, as a new database might. The copy has to
    // be made before the next statement: once the original has the column too, n.* would bring it
    // in a second time and the table could not be created.
    exec("create table nagldokrozch_nowa as select 1 as pozniejszakolumna, n.* from nagldokrozch n");
    // An added column goes to the end of the table, which is the layout of an upgraded database.
    // Its default of 1 equals the value in the copy, so the two rows differ in column order and
    // not in content.
    exec("alter table nagldokrozch add column pozniejszakolumna integer default 1");

    struct Read
    {
        TRecNaglDokRozch record{};
        // Text of the first column as it came from the query, kept to show that the layouts really
        // differ.
        QString firstColumn;
    };
    // Reads the single row of a table with select *, so the order of the columns is the table's
    // own. Plain EXPECT is used inside because fatal assertions do not work in a lambda that
    // returns a value.
    auto read = [&](const char *table) {
        Read r;
        SqlQuery q(db(), QStringLiteral("select * from %1").arg(QString::fromLatin1(table)));
        q.run();
        EXPECT_TRUE(q.next());
        // Built from the query after it has run, as the names of the result columns are needed to
        // match them with the description. A column unknown to the description is no problem; one
        // that the description wants and the result lacks is listed as missing.
        const RowReader reader(desc, q);
        EXPECT_TRUE(reader.missingColumns().isEmpty()) << reader.missingColumns().join(", ").toStdString();
        desc.read(reader, q, r.record);
        r.firstColumn = q.text(0);
        return r;
    };
    const Read upgraded = read("nagldokrozch");
    const Read fresh = read("nagldokrozch_nowa");
    // Guards the test itself: if both tables had the same first column, reading by position would
    // pass as well and nothing would be proved.
    EXPECT_NE(upgraded.firstColumn, fresh.firstColumn) << "the two tables do order their columns differently";
    for (const Read *r : {&upgraded, &fresh}) {
        // Compared with the values written above and not just with each other, since two records
        // that are wrong in the same way would still be equal.
        EXPECT_EQ(r->record.ID, 7);
        EXPECT_EQ(r->record.TypDok, 3);
        EXPECT_EQ(r->record.NrDok, QStringLiteral("WZ 1/2026"));
        EXPECT_EQ(QString(r->record.KontrahNazwa), QStringLiteral("Firma A"));
        EXPECT_EQ(r->record.RazemWartosc, 12345);
        EXPECT_EQ(r->record.NrTransakcji, 77);
    }
    // Every stored column: both records written back give the same row.
    auto writeBack = [&](TRecNaglDokRozch r) {
        // Cleared so that the insert gives the copy a number of its own instead of reusing 7. The
        // record is taken by value, so the caller's stays as it was read.
        r.ID = 0;
        SqlQuery ins(db(), desc.insertStatement(QStringLiteral("nagldokrozch")));
        desc.bindRow(ins, r);
        ins.run();
        EXPECT_TRUE(ins.next());
        // The insert statement returns the new row, and the value taken from its first column is
        // used below as the row's id.
        return ins.integer(0);
    };
    const qint64 a = writeBack(upgraded.record);
    const qint64 b = writeBack(fresh.record);
    // With equal numbers the comparison below would set a row against itself and always succeed.
    ASSERT_NE(a, b);
    // Turns the whole row into JSON and takes out the id, the one column that must differ. This
    // compares every other column, including those the checks above do not name, without listing
    // them here.
    const QString row = QStringLiteral("select to_jsonb(n) - 'id' from nagldokrozch n where id = %1");
    EXPECT_EQ(rows(row.arg(a)), rows(row.arg(b)));
}

// The sale-transaction header has no ID column of its own: its key is NaglTrID.
// Both it and the payment rows are read back from what their insert returns.
TEST_F(StationDatabaseTest, SaleTransactionHeadersAndPaymentRowsRoundTripThroughTheirDescriptions)
{
    {
        const auto &desc = TFplDokDAccess::Desc();
        TRecFplDok in{};
        in.DokID = 41;
        in.TableDok = 104;
        in.FormaPlID = 3;
        // Raw units are ten-thousandths: -123456 is -12.3456 and 23085 is 2.3085. Four decimals
        // and a negative amount show up both rounding and a lost sign.
        in.Kwota = Currency::fromRaw(-123456);
        in.KwotaVAT = Currency::fromRaw(23085);
        in.TerminPl = 14;
        SqlQuery ins(db(), desc.insertStatement(QStringLiteral("fpldok")));
        // The values must be bound before the statement runs, and next() must then step onto the
        // returned row before it can be read.
        desc.bindRow(ins, in);
        ins.run();
        ASSERT_TRUE(ins.next());
        // A separate, zeroed record receives the row, so a field that is not read shows as 0
        // instead of keeping the value that was sent.
        TRecFplDok out{};
        desc.readRow(ins, out);
        // The ID was left at 0 on the way in, so a positive number can only have come from the
        // database.
        EXPECT_GT(out.ID, 0);
        EXPECT_EQ(out.DokID, 41);
        EXPECT_EQ(out.TableDok, 104);
        EXPECT_EQ(out.FormaPlID, 3);
        EXPECT_EQ(out.Kwota, in.Kwota);
        EXPECT_EQ(out.KwotaVAT, in.KwotaVAT);
        EXPECT_EQ(out.TerminPl, 14);
        // Looks at the stored amounts with plain SQL; an error of scale made both in writing and
        // in reading would cancel out in the record checks above.
        EXPECT_EQ(rows(QStringLiteral("select kwota, kwotavat from fpldok where id = %1").arg(out.ID)),
                  "-12.3456 2.3085");
    }
    const auto &desc = TNaglTrDAccess::Desc();
    TRecNaglTr in{};
    in.NrParagonu = QStringLiteral("000123");
    // This record holds the date and time in a single QDateTime, not in the packed pair of date
    // and time fields that other records here use.
    in.Data = QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9));
    in.KontrahID = 12;
    in.NIP = QStringLiteral("5260250274");
    in.WydBonKwota = Currency::fromRaw(123456);
    in.LoyaltyCardNr = QStringLiteral("L-77");
    in.Fisk = 1;
    // 250 hundredths are 2.50, the same amount as 25000 raw units.
    in.Reszta = Currency::fromHundredths(250);
    SqlQuery ins(db(), desc.insertStatement(QStringLiteral("nagltr")));
    desc.bindRow(ins, in);
    ins.run();
    ASSERT_TRUE(ins.next());
    TRecNaglTr out{};
    desc.readRow(ins, out);
    // The generated number arrives in NaglTrID; for this table that is the field to use wherever
    // other records use ID.
    EXPECT_GT(out.NaglTrID, 0);
    EXPECT_EQ(out.NrParagonu, in.NrParagonu);
    EXPECT_EQ(out.Data, in.Data);
    EXPECT_EQ(out.KontrahID, 12);
    EXPECT_EQ(out.NIP, in.NIP);
    EXPECT_EQ(out.WydBonKwota, in.WydBonKwota);
    EXPECT_EQ(out.LoyaltyCardNr, in.LoyaltyCardNr);
    EXPECT_EQ(out.Fisk, 1);
    EXPECT_EQ(out.Reszta, in.Reszta);
    // WYDBONKWOTA keeps four decimals, while RESZTA is shown with two.
    EXPECT_EQ(rows(QStringLiteral("select nrparagonu, kontrahid, wydbonkwota, reszta from nagltr where nagltrid = %1")
                       .arg(out.NaglTrID)),
              "000123 12 12.3456 2.50");
}

namespace {

// Turns the values into texts, so that numbers, dates and strings can be compared with one plain
// list of expected texts.
QStringList rendered(const QVariantList &values)
{
    QStringList out;
    for (const QVariant &v : values)
        out << render(v);
    return out;
}

// Fills a record, asks the access class for the values of one key and returns them as texts. No
// table is attached and no database is needed, since SetKeyValues works from the record alone. The
// class must be named explicitly, because it cannot be deduced from the arguments.
template <class A>
QStringList keyValues(int keyNumber, const std::function<void(typename A::Record &)> &fill)
{
    // Starts zeroed, so a field that the case does not set goes into the key as 0, as an empty
    // text or as a blank date or time.
    typename A::Record r{};
    fill(r);
    A access;
    access.SetKeyValues(&r, keyNumber);
    return rendered(access.KeyValues);
}

// Takes the year first, as the expected texts are written, while the structure stores the day
// first.
TData date(int y, int m, int d)
{
    return TData{quint8(d), quint8(m), quint16(y)};
}

// Takes the hour first and stores the hundredths first. All four casts cut to 8 bits without a
// warning.
TCzas time(int h, int m, int s, int hundredths)
{
    return TCzas{quint8(hundredths), quint8(s), quint8(m), quint8(h)};
}

struct KeyCase
{
    const char *name;
    // A function and not a ready list, so the key is computed inside the loop, where SCOPED_TRACE
    // already names the case.
    std::function<QStringList()> values;
    QStringList expected;
};

} // namespace

// Composite keys send their elements in the order of their column lists,
// dates with their times as one value, and empty texts of "blank" keys as a
// single space.
TEST(StationRecordKeys, ValuesFollowTheColumnListInOrder)
{
    // An empty text is treated key by key: key 4 of POZPALD5 sends it as a single space, key 4 of
    // WZD5 sends it empty. The value has to match what the search expects, so this difference must
    // survive any change to the shared key code. The cases need no database and therefore use TEST
    // without the fixture.
    const KeyCase cases[] = {
        {"NAGLDOKROZCH 22",
         [] { return keyValues<TNaglDokRozchDAccess>(22, [](auto &r) {
                  // Four different numbers, so two values that changed places cannot go unnoticed.
                  r.TypDok = 5; r.StanDokumentu = 1; r.KontrahID = 77; r.ID = 901; }); },
         {"5", "1", "77", "901"}},
        {"NAGLDOKROZCH 21",
         [] { return keyValues<TNaglDokRozchDAccess>(21, [](auto &r) {
                  // Date and time fields of the record become one value, and 37 hundredths are
                  // written as .370.
                  r.TypDok = 3; r.DotyczyDokID = 40; r.Data = date(2024, 6, 3); r.Czas = time(14, 20, 5, 37);
                  r.KontrahID = 8; }); },
         {"3", "40", "2024-06-03 14:20:05.370", "8"}},
        {"NAGLDOKROZCH 24",
         [] { return keyValues<TNaglDokRozchDAccess>(24, [](auto &r) {
                  // The same four columns as key 21, but here the contractor comes before the
                  // date. The time is not set, so the value is midnight.
                  r.TypDok = 3; r.DotyczyDokID = 40; r.KontrahID = 8; r.Data = date(2024, 6, 3); }); },
         {"3", "40", "8", "2024-06-03 00:00:00.000"}},
        {"NAGLDOKROZCH 26",
         [] { return keyValues<TNaglDokRozchDAccess>(26, [](auto &r) {
                  // Data is set only to mislead: key 26 goes by the date of sale, so 2020 must not
                  // appear in the result.
                  r.TypDok = 17; r.Data = date(2020, 1, 1); r.DataSprzedazy = date(2024, 2, 29);
                  r.CzasSprzedazy = time(23, 59, 59, 99); }); },
         {"17", "2024-02-29 23:59:59.990"}},
        {"KONTRAHPOZTOW 3",
         [] { return keyValues<TKontrahPozTowDAccess>(3, [](auto &r) { r.PozTowID = 7; r.KontrahID = 9; }); },
         {"7", "9"}},
        {"RABATY 3",
         [] { return keyValues<TRabatyDAccess>(3, [](auto &r) { r.KontrahID = 11; r.Typ = 2; r.PozTowID = 33; }); },
         {"11", "2", "33"}},
        {"MIARYZAL 4",
         [] { return keyValues<TMiaryZalDAccess>(4, [](auto &r) { r.JedZakId = 4; r.JedSprzedId = 1; }); },
         {"4", "1"}},
        {"PRZELWAL 1",
         [] { return keyValues<TPrzelWalDAccess>(1, [](auto &r) {
                  // The time belongs to the key even though the column list has no entry for it,
                  // since the DATA column holds both parts.
                  r.FormPlatID = 6; r.Data = date(2024, 3, 1); r.Czas = time(12, 30, 0, 0); }); },
         {"6", "2024-03-01 12:30:00.000"}},
        {"POZDOKKASA 2",
         [] { return keyValues<TPozDokKasaDAccess>(2, [](auto &r) { r.DotyczyDokID = 120; r.DotyczyTypDokID = 3; }); },
         {"3", "120"}},
        {"PLATNOSCI 3 (the date at midnight)",
         [] { return keyValues<TPlatnosciDAccess>(3, [](auto &r) { r.Data = date(2024, 12, 31); }); },
         {"2024-12-31 00:00:00.000"}},
        {"POZTRSPRZ 12",
         [] { return keyValues<TPozTrSprzDAccess>(12, [](auto &r) {
                  // 2 hundredths must become .020; written without the leading zero they would
                  // read as .2, ten times as much.
                  r.TypDok = 12; r.Data = date(2024, 5, 1); r.Czas = time(6, 0, 1, 2); r.Numer = 4711; }); },
         {"12", "2024-05-01 06:00:01.020", "4711"}},
        {"POZTRSPRZ 9 sends FormPl as set",
         [] { return keyValues<TPozTrSprzDAccess>(9, [](auto &r) { r.FormaPl = 3; }); }, {"3"}},
        {"NAGLRAPD5 8 with a number",
         [] { return keyValues<TNaglRapD5DAccess>(8, [](auto &r) { r.Numer = "12/2024"; }); }, {"12/2024"}},
        {"NAGLRAPD5 8 empty",
         [] { return keyValues<TNaglRapD5DAccess>(8, [](auto &) {}); }, {" "}},
        {"NAGLRAPD5 9 the start",
         [] { return keyValues<TNaglRapD5DAccess>(9, [](auto &r) {
                  // Start and end are both filled in, yet only the start may be sent: the expected
                  // list has one value, and the two differ in the day.
                  r.DataOd = date(2024, 5, 1); r.CzasOd = time(6, 0, 0, 0);
                  r.DataDo = date(2024, 5, 2); r.CzasDo = time(6, 0, 0, 0); }); },
         {"2024-05-01 06:00:00.000"}},
        {"POZPALD5 4 empty name",
         [] { return keyValues<TPozPalD5DAccess>(4, [](auto &r) { r.NaglId = 15; }); }, {"15", " "}},
        {"SPPALD5 2",
         [] { return keyValues<TSpPalD5DAccess>(2, [](auto &r) {
                  // The discount is one member of the record but two columns of the key, a type
                  // and a value, so {true, 5} gives "1" and "5" and the list has seven entries
                  // from six assignments.
                  r.NaglId = 1; r.PozTowId = 2; r.VATWartProc = 2300; r.CenaJedn = 619;
                  r.Rabat = {true, 5}; r.JedSprzedId = 7; }); },
         {"1", "2", "2300", "619", "1", "5", "7"}},
        {"SPPALD5 3 empty name",
         [] { return keyValues<TSpPalD5DAccess>(3, [](auto &r) { r.NaglId = 1; }); }, {"1", " "}},
        {"DYSTRD5 4",
         [] { return keyValues<TDystrD5DAccess>(4, [](auto &r) { r.NaglId = 1; r.PozTowId = 2; r.DystrNr = 3; }); },
         {"1", "2", "3"}},
        {"DYSTRD5 5",
         [] { return keyValues<TDystrD5DAccess>(5, [](auto &r) { r.NaglId = 1; r.DystrNr = 3; r.WazId = 4; }); },
         {"1", "3", "4"}},
        {"WZD5 3",
         [] { return keyValues<TWZD5DAccess>(3, [](auto &r) { r.NaglId = 1; r.NIP = "521"; r.Regon = "0123"; }); },
         {"1", "521", "0123"}},
        {"WZD5 4 sends an empty name empty",
         [] { return keyValues<TWZD5DAccess>(4, [](auto &r) { r.NaglId = 1; }); }, {"1", ""}},
        {"POZDOKRAPD5 3 empty",
         [] { return keyValues<TPozDokD5DAccess>(3, [](auto &) {}); }, {" "}},
        {"POZDOKRAPD5 4",
         [] { return keyValues<TPozDokD5DAccess>(4, [](auto &r) { r.DoDok = "FV/9"; }); }, {"FV/9"}},
        {"FPLD5 1",
         [] { return keyValues<TFplD5DAccess>(1, [](auto &r) { r.NaglId = 2; r.FPlId = 5; }); }, {"2", "5"}},
        {"FPLD5 2 empty",
         [] { return keyValues<TFplD5DAccess>(2, [](auto &r) { r.NaglId = 2; }); }, {"2", " "}},
        {"NAGLODCZYTY 1 the date at midnight",
         [] { return keyValues<TOdczytyDAccess>(1, [](auto &r) {
                  // The time is filled in and has to be dropped: key 1 searches for midnight of
                  // that day.
                  r.Data = date(2024, 6, 3); r.Czas = time(14, 20, 0, 0); }); },
         {"2024-06-03 00:00:00.000"}},
        {"NAGLODCZYTY 3 the date and time",
         [] { return keyValues<TOdczytyDAccess>(3, [](auto &r) {
                  // The same record as in the case before, but key 3 keeps the time. The pair
                  // shows that the key number alone decides.
                  r.Data = date(2024, 6, 3); r.Czas = time(14, 20, 0, 0); }); },
         {"2024-06-03 14:20:00.000"}},
        {"ODCZYTYLICZNIKI 5 empty",
         [] { return keyValues<TOdczytyLicznikiDAccess>(5, [](auto &) {}); }, {" "}},
        {"ODCZYTYLICZNIKI 6",
         [] { return keyValues<TOdczytyLicznikiDAccess>(6, [](auto &r) { r.OdczytID = 8; r.PaliwoID = 2; }); },
         {"8", "2"}},
        {"ODCZYTYZBIORNIKI 4",
         [] { return keyValues<TOdczytyZbiornikiDAccess>(4, [](auto &r) { r.ZbiornikNr = "2"; }); }, {"2"}},
        {"ODCZYTYZBIORNIKI 5 empty",
         [] { return keyValues<TOdczytyZbiornikiDAccess>(5, [](auto &) {}); }, {" "}},
        {"ODCZYTYZBIORNIKI 7",
         [] { return keyValues<TOdczytyZbiornikiDAccess>(7, [](auto &r) { r.OdczytID = 8; r.PozTowID = 2; }); },
         {"8", "2"}},
        {"ODCZYTYZBIORNIKI 8 empty name",
         [] { return keyValues<TOdczytyZbiornikiDAccess>(8, [](auto &r) { r.OdczytID = 8; }); }, {"8", " "}},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Whole lists are compared, so a value too many or too few fails just like a wrong one.
        EXPECT_EQ(c.values(), c.expected);
    }
}

// A sales document read from its row sets the two payment fields, which have
// no column, to 0 and leaves the cost kind, which is neither read nor
// written, as the caller had it; a position leaves its hall number alone.
TEST_F(StationDatabaseTest, SalesDocumentReadLeavesFieldsWithoutColumnsAsTheRulesSay)
{
    // Declared before the access object that is given its address, and so destroyed after it. The
    // positions below follow the same order.
    TOraTable headers(db(), QStringLiteral("nagldokrozch"));
    TNaglDokRozchDAccess headerAccess;
    ASSERT_TRUE(headerAccess.Init(&headers));
    TRecNaglDokRozch doc{};
    doc.TypDok = 1;
    // Both payment fields get values other than 0, so the zeros after Insert prove that the record
    // was filled again from the stored row.
    doc.FormaPl = 4;
    doc.TerminPl = 14;
    doc.RodzKoszt = "paliwo";
    ASSERT_EQ(headerAccess.Insert(&doc), DBStatus::Ok) << headerAccess.LastWriteError().message.toStdString();
    EXPECT_EQ(doc.FormaPl, 0);
    EXPECT_EQ(doc.TerminPl, 0);

    TRecNaglDokRozch read{};
    read.ID = doc.ID;
    // Different values again in a second record: the read must replace 9 and 30 with 0, but must
    // leave the cost kind alone.
    read.FormaPl = 9;
    read.TerminPl = 30;
    read.RodzKoszt = "usługa";
    ASSERT_EQ(headerAccess.GetEqual(&read, 0), DBStatus::Ok);
    EXPECT_EQ(read.FormaPl, 0);
    EXPECT_EQ(read.TerminPl, 0);
    EXPECT_EQ(QString(read.RodzKoszt), QStringLiteral("usługa"));

    TOraTable positions(db(), QStringLiteral("pozdokrozch"));
    TPozDokRozchDAccess positionAccess;
    ASSERT_TRUE(positionAccess.Init(&positions));
    TRecPozDokRozch pos{};
    // Ties the position to the header inserted above; the other fields stay at their zero values.
    pos.NaglDokRozchID = doc.ID;
    ASSERT_EQ(positionAccess.Insert(&pos), DBStatus::Ok);
    TRecPozDokRozch again{};
    again.ID = pos.ID;
    // Set before the read and expected unchanged after it. A read that cleared the whole record
    // first would lose it.
    again.HalaNr = QStringLiteral("H2");
    ASSERT_EQ(positionAccess.GetEqual(&again, 0), DBStatus::Ok);
    EXPECT_EQ(again.HalaNr, QStringLiteral("H2"));
}

namespace {

struct DecimalsCase
{
    const char *table;
    const char *column;
    // Decimal text with at most four places after the point, which is as fine as the raw units of
    // Currency go.
    const char *stored;
    // Hides the access class, the record type and the field behind one signature, so that cases
    // for different tables can share a list. It returns the final status and the value as it was
    // read.
    std::function<std::pair<qint16, Currency>(const QSqlDatabase &, qint32)> readAndUpdate;
};

// Reads the record with the given id and writes it back unchanged, the way a program does when it
// edits some other field. The member pointer selects the field under test. The first step that
// fails ends the work, and its status is returned with a zero amount.
template <class A, class R>
std::pair<qint16, Currency> readAndUpdate(const QSqlDatabase &db, const char *table, qint32 id, Currency R::*member)
{
    TOraTable component(db, QString::fromUtf8(table));
    A access;
    // Init reports only success or failure, so a made-up status takes its place; the caller merely
    // checks for Ok.
    if (!access.Init(&component))
        return {-99, Currency()};
    R r{};
    r.ID = id;
    if (const qint16 st = access.GetEqual(&r, 0); st != DBStatus::Ok)
        return {st, Currency()};
    // Taken out before Update, which gets the same record and may change it.
    const Currency read = r.*member;
    return {access.Update(&r), read};
}

} // namespace

// Prices and quantities that used to be read through their whole value lost
// their decimals when the record was updated after reading; they are read in
// full now, so an unchanged record writes the same value back.
TEST_F(StationDatabaseTest, WholeReadColumnsNoLongerLoseDecimalsOnReadModifyWrite)
{
    // The texts all have a fraction, because a whole number would pass even if the decimals were
    // dropped.
    const DecimalsCase cases[] = {
        {"kontrahpoztow", "cenazak", "12.3456",
         [](const QSqlDatabase &db, qint32 id) {
             return readAndUpdate<TKontrahPozTowDAccess>(db, "kontrahpoztow", id, &TRecKontrahPozTow::CenaZak);
         }},
        {"kontrahpoztow", "cenaoferowana", "0.5",
         [](const QSqlDatabase &db, qint32 id) {
             return readAndUpdate<TKontrahPozTowDAccess>(db, "kontrahpoztow", id, &TRecKontrahPozTow::CenaOferowana);
         }},
        {"pozdokprzych", "ilosczafakturowana", "2.5",
         [](const QSqlDatabase &db, qint32 id) {
             return readAndUpdate<TPozDokPrzychDAccess>(db, "pozdokprzych", id, &TRecPozDokPrzych::IloscZafakturowana);
         }},
        {"pozpald5", "ilosc", "100.75",
         [](const QSqlDatabase &db, qint32 id) {
             return readAndUpdate<TPozPalD5DAccess>(db, "pozpald5", id, &TRecPozPalD5::Ilosc);
         }},
        {"pozpald5", "rwilosc", "-100.7501",
         [](const QSqlDatabase &db, qint32 id) {
             // A negative amount with a digit in the fourth place, the smallest one that Currency
             // can hold.
             return readAndUpdate<TPozPalD5DAccess>(db, "pozpald5", id, &TRecPozPalD5::RWIlosc);
         }},
    };
    for (const DecimalsCase &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        // The parsed result is used without a test, so each text in the table above must be a
        // valid number.
        const Currency stored = *Currency::fromDecimalString(QString::fromUtf8(c.stored));
        // Table and column names cannot be bound as parameters and are put into the text; they
        // come from the constants above. The id is taken from what the insert returns and not
        // assumed to be the 0 that was sent.
        SqlQuery ins(db(), QStringLiteral("insert into %1 (id, %2) values (0, :v) returning id").arg(c.table, c.column));
        ins.bind(":v", stored);
        ASSERT_EXEC(ins);
        ASSERT_TRUE(ins.next());
        const qint32 id = qint32(ins.integer(0));

        const auto [status, read] = c.readAndUpdate(db(), id);
        ASSERT_EQ(status, DBStatus::Ok);
        // Checks the reading half first, so a failure shows whether the decimals were lost in the
        // read or only in the write.
        EXPECT_EQ(read.toDecimalString().toStdString(), stored.toDecimalString().toStdString());

        // Reads the column directly, past the record layer, to see what Update has really stored.
        SqlQuery after(db(), QStringLiteral("select %1 from %2 where id = :id").arg(c.column, c.table));
        after.bind(":id", id);
        ASSERT_EXEC(after);
        ASSERT_TRUE(after.next());
        EXPECT_EQ(after.currency(0).toDecimalString().toStdString(), stored.toDecimalString().toStdString());
    }
}

// The structure check at start-up lists every table of these records, and
// finds each of them in a new station database.
TEST_F(StationDatabaseTest, StructureCheckFindsEveryTableOfTheseRecords)
{
    const QStringList required = TdmMainODAC::requiredTables();
    // Gathers the same names for the second half of the test: first the list of required tables is
    // checked, then the database itself.
    QStringList ours;
    for (const TableCase &tc : tableCases()) {
        const QString name = tc.table.toUpper();
        // Case is ignored, because the two lists need not write the names alike.
        EXPECT_TRUE(required.contains(name, Qt::CaseInsensitive)) << tc.table.toStdString();
        ours << name;
    }
    const db::ConnectionParams p = database().params();
    // The module gets the addresses of the messages and the clock, so both are declared before it
    // and outlive it.
    vask::test::RecordingMessages messages;
    vask::test::ManualClock clock;
    db::MainODACVariables vars = vask::test::varsFor(p);
    TdmMainODAC module(vars, vask::test::envFor(p, &messages, &clock));
    // Without a connection the check below would have nothing to look at, so the test stops here.
    ASSERT_TRUE(module.Connected());
    // The names are passed as one text with a name on each line.
    EXPECT_TRUE(module.CheckObjects(QStringLiteral("TABLE"), ours.join(QLatin1Char('\n'))));
    // Any message the module showed counts as a failure, even when the check returned true, and
    // its text goes into the test output to say what was wrong.
    for (const auto &m : messages.shown)
        ADD_FAILURE() << m.text.toStdString();
}
