#pragma once

// Rows of a station database for tests, written through the tables'
// descriptions (db/records), so their columns are declared in one place.
// Each builder takes a small struct whose members default sensibly and are
// named after the record's fields, in the table's column order (designated
// initialisers must follow it):
//
//   addGoods(db(), {.ID = 10, .Nazwa = "Kawa", .VATID = 21, .CenaSprzedazy = 999});
//   addContractor(db(), {.ID = 5, .Nazwa = "Firma A", .NIP = "1234563218"});
//
// A key of 0 takes the table's next one; each builder answers the row as
// stored. Every column of the description is written: a member left alone
// stores 0, an empty text NULL and an unset date the zero date 1899-12-30, as
// the program's own record writes do. A column no builder sets, or a NULL a
// test means, stays in the test's own SQL. A refused insert raises
// db::DbException with the table and the server's words, which fails the
// test (or its fixture's SetUp).

#include "core/util/currency.h"
#include "db/records/odaauto.h"
#include "db/records/odabo.h"
#include "db/records/odadokkasa.h"
#include "db/records/odad5.h"
#include "db/records/odadokrozch.h"
#include "db/records/odaformplat.h"
#include "db/records/odakasa.h"
#include "db/records/odakodkreskowy.h"
#include "db/records/odakontrah.h"
#include "db/records/odamagzbior.h"
#include "db/records/odaodczyty.h"
#include "db/records/odapozmag.h"
#include "db/records/odavxlbony.h"
#include "db/records/odapoztow.h"
#include "db/records/odausers.h"
#include "db/records/odavat.h"
#include "db/records/recordfamily.h"
#include "db/sql/sqlquery.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vask::test {

namespace detail {
void insertDescribed(const QSqlDatabase &db, const db::TableDescription &desc, const QString &table,
                     const std::function<void(db::SqlQuery &)> &bind, const std::function<void(db::SqlQuery &)> &read);
} // namespace detail

// Inserts the record into 'table' (a table of the description's layout)
// and answers it as stored.
template <class R>
R insertRow(const QSqlDatabase &db, const db::TableDesc<R> &desc, const QString &table, const R &row)
{
    R stored = row;
    detail::insertDescribed(
        db, desc, table, [&](db::SqlQuery &q) { desc.bindRow(q, row); }, [&](db::SqlQuery &q) { desc.readRow(q, stored); });
    return stored;
}

// A goods item (POZTOW). CenaSprzedazy in hundredths of the currency.
struct Goods
{
    qint32 ID = 0;
    bool Aktywny = true;
    QString Nazwa = QStringLiteral("Towar");
    QString IndTow{};
    QString KodKresk{};
    qint32 CenaSprzedazy = 0;
    Currency CenaZakupu{};
    QString SWW{};
    qint32 JednZakupuID = 0;
    qint32 JednSprzedID = 0;
    qint32 RelJedZJedSpID = 0;
    qint32 Marza = 0;
    qint32 VATID = 0;
    qint16 TypPozTow = 2;       // 1 fuel, 2 article, 8 service
    qint32 Obrot = 0;
    qint32 DzialId = 0;
    qint32 GrupaId = 0;
    Currency StanMax{};
    Currency StanAktGlob{};
    Currency IloscZamowiona{};    // stored whole, as the record writes it
    QString NazwaSkr{};
    QString Kod{};
    qint16 SubTypPozTow = 0;
    qint32 DKV_PozTowID = 0;
    qint32 CentralaID = 0;
    qint32 NaWage = 0;
    qint32 DoKuchni = 0;
    qint32 DecNum = 0;
    qint32 CenaSprzedazyEuro = 0;
    qint32 SplitPayment = 0;
    qint32 Opcje = 0;
};
db::TRecPozTow goodsRow(const Goods &goods);
db::TRecPozTow addGoods(const QSqlDatabase &db, const Goods &goods = {},
                        const QString &table = QStringLiteral("poztow"));

// A stock lot (POZMAG) of a goods item. IloscPoczatkowa, when not given, is
// the lot's Ilosc, as a receipt creates it.
struct Batch
{
    qint32 ID = 0;
    qint32 PozTowId = 0;
    qint32 PozDokPrzychId = 0;
    Currency Ilosc{};
    QDateTime DataPowstania{};
    qint32 MagazynId = 0;
    qint32 CenaSprzedazy = 0;   // hundredths
    qint32 JedSprzedId = 0;
    qint32 PozMMId = 0;
    std::optional<Currency> IloscPoczatkowa{};
    qint32 CenaSprzedazyeuro = 0;
};
db::TRecPozMag batchRow(const Batch &batch);
db::TRecPozMag addBatch(const QSqlDatabase &db, const Batch &batch, const QString &table = QStringLiteral("pozmag"));

// A contractor (KONTRAHENT): active, a firm (Firma 1, the column's default).
struct Contractor
{
    qint32 ID = 0;
    bool Aktywny = true;
    QString Nazwa = QStringLiteral("Kontrahent");
    QString NazwaSkr{};
    QString Logo{};
    QString NIP{};
    QString REGON{};
    QString Miejscowosc{};
    QString KodPoczt{};
    QString UlicaNumer{};
    qint32 BankID = 0;
    QString Konto{};
    qint16 TerminPl = 0;
    qint32 FormaPl = 0;
    qint32 PlatnikId = 0;
    qint16 Rodzaj = 0;
    qint16 TypDostawcy = 0;
    qint16 TypOdbiorcy = 0;
    qint16 Stan = 0;
    qint16 TypDokWy = 0;
    qint32 TypKontrah = 0;
    qint32 GK_ID = 0;
    QString Poczta{};
    qint32 Opcje = 0;
    qint32 MagazynPaliwa = 0;
    QString Email{};
    qint32 Firma = 1;
    QString KodKraju{};
};
db::TRecKontrahent contractorRow(const Contractor &contractor);
db::TRecKontrahent addContractor(const QSqlDatabase &db, const Contractor &contractor = {},
                                 const QString &table = QStringLiteral("kontrahent"));

// A payment form (FORMPLAT): active cash unless told otherwise.
struct PaymentForm
{
    qint32 ID = 0;
    bool Aktywny = true;
    QString Nazwa = QStringLiteral("Gotówka");
    qint16 Typ = 1;             // 1 cash, 2 credit, 4 card; +128 a currency
    qint16 TypPar = 0;
    QString IndPlat{};
};
db::TRecFormPlat addPaymentForm(const QSqlDatabase &db, const PaymentForm &form = {},
                                const QString &table = QStringLiteral("formplat"));

// A VAT rate (VAT): Wartosc in hundredths of a per cent, Symbol one bit.
struct VatRate
{
    qint32 ID = 0;
    bool Aktywna = true;
    qint16 Wartosc = 2300;
    qint16 Symbol = 1;
    QString Kod{};
};
db::TRecVAT addVatRate(const QSqlDatabase &db, const VatRate &rate = {}, const QString &table = QStringLiteral("vat"));

// A warehouse (MAGAZYNY).
struct Warehouse
{
    qint32 ID = 0;
    QString Nazwa = QStringLiteral("Magazyn");
    qint16 Typ = 1;
};
db::TRecMagazyny addWarehouse(const QSqlDatabase &db, const Warehouse &warehouse = {},
                              const QString &table = QStringLiteral("magazyny"));

// A user (UZYTKOWNIK), active; no password and no rights unless given.
struct User
{
    qint32 ID = 0;
    bool Aktywny = true;
    QString LogName = QStringLiteral("jan");
    QString Imie = QStringLiteral("Jan");
    QString Nazwisko = QStringLiteral("Kowalski");
    qint32 ActorID = 0;
    QString Haslo{};
    QString NrKasjera{};
    qint32 KasaID = 0;
};
db::TRecUzytkownik addUser(const QSqlDatabase &db, const User &user = {},
                           const QString &table = QStringLiteral("uzytkownik"));

// The tables of a sales document: the station's, or the owner's (...CPN).
struct SalesTables
{
    QString NaglDokRozch = QStringLiteral("nagldokrozch");
    QString PozDokRozch = QStringLiteral("pozdokrozch");
    QString PozTrSprz = QStringLiteral("poztrsprz");
    QString NaglTr = QStringLiteral("nagltr");
    QString FplDok = QStringLiteral("fpldok");

    static SalesTables owner();
};

// A sales document header (NAGLDOKROZCH). DataSprzedazy, when not given, is
// Data.
struct SalesHeader
{
    qint32 ID = 0;
    qint16 TypDok = 1;          // 1 invoice, 3 delivery note, 12 receipt
    QString NrDok{};
    QDateTime Data{};
    qint32 KontrahID = 0;
    QString KontrahNazwa{};
    qint32 PlatnikId = 0;
    QString NIP{};
    QString REGON{};
    QString Miejscowosc{};
    QString KodPoczt{};
    QString UlicaNumer{};
    QString KodKraju{};
    qint32 KSEF = 0;
    QString OdbiorcaDok{};
    qint32 UzytkownikId = 0;
    qint16 DotyczyTypDok = 0;
    qint32 DotyczyDokID = 0;
    qint32 ResztaDoZaplaty = 0;
    qint32 StanDokumentu = 0;
    qint32 IdKierowca = 0;
    qint32 IdAuto = 0;
    QString NrKartaAuto{};
    qint32 KontoID = 0;
    qint32 RazemWartosc = 0;    // hundredths
    qint32 RazemVAT = 0;
    qint32 RazemRabat = 0;
    std::optional<QDateTime> DataSprzedazy{};
    qint32 DodID = 0;
    qint32 LicznikKM = 0;
    QString TypTransakcji{};
    qint32 NrTransakcji = 0;
    QString NumerRej{};
    QString Poczta{};
    qint32 PrevID = 0;
    qint32 KasaID = 0;
};
db::TRecNaglDokRozch salesHeaderRow(const SalesHeader &header);
db::TRecNaglDokRozch addSalesHeader(const QSqlDatabase &db, const SalesHeader &header,
                                    const QString &table = QStringLiteral("nagldokrozch"));

// A position of a sales document (POZDOKROZCH): prices and Kwota in
// hundredths, Ilosc as stored (hundredths of a litre for fuel).
// CenaJednPrzedRabatem, when not given, is CenaJed.
struct SalesPosition
{
    qint32 ID = 0;
    qint32 PozTransakcID = 0;   // its transaction line (POZTRSPRZ)
    qint32 NaglDokRozchID = 0;
    qint32 PozTowID = 0;
    QString PozTowNazwa{};
    Currency Ilosc{};
    qint16 VatWartProc = 0;
    qint16 VatSymbol = 0;
    qint32 CenaJed = 0;
    db::TRabat Rabat{};
    qint32 JedSprzedId = 0;
    qint32 DodID = 0;
    qint16 Lp = 0;
    qint32 Kwota = 0;
    QString SWW{};
    std::optional<qint32> CenaJednPrzedRabatem{};
    QString EAN{};
    qint32 DotyczyPozID = 0;
    qint32 NaglTrID = 0;
};
db::TRecPozDokRozch salesPositionRow(const SalesPosition &position);
db::TRecPozDokRozch addSalesPosition(const QSqlDatabase &db, const SalesPosition &position,
                                     const QString &table = QStringLiteral("pozdokrozch"));

// A line of a sale transaction (POZTRSPRZ), Numer the transaction number.
struct TransactionLine
{
    qint32 ID = 0;
    qint32 Numer = 0;
    qint32 PozTowID = 0;
    QDateTime Data{};
    qint16 TypDok = 0;
    qint32 PozMagID = 0;
    qint16 VatWartProc = 0;
    qint16 VatSymbol = 0;
    qint32 UzytkownikID = 0;
    qint32 JedSprzedID = 0;
    Currency Ilosc{};
    qint32 CenaJedn = 0;        // hundredths
    qint32 DokWtornyID = 0;     // the document written from the receipt
    db::TRabat Rabat{};
    QString TypTransakcji{};
    QString EAN{};
    qint32 KasaID = 0;
    QString HalaNr{};
};
db::TRecPozTrSprz transactionLineRow(const TransactionLine &line);
db::TRecPozTrSprz addTransactionLine(const QSqlDatabase &db, const TransactionLine &line,
                                     const QString &table = QStringLiteral("poztrsprz"));

// The receipt side of a sale (NAGLTR), one per transaction number.
struct SaleTransactionHeader
{
    qint32 NaglTrID = 0;
    QString NrParagonu{};
    QDateTime Data{};
    QDateTime DataFisk{};
    qint32 KontrahID = 0;
    qint32 PlatnikID = 0;
    QString NIP{};
    QString Odbiorca{};
    qint32 BarKonsumpcja = 0;
    qint32 AutoID = 0;
    QString NrRej{};
    qint32 Status = 0;
    QString WydBonNr{};
    Currency WydBonKwota{};
    QString FiscDevNr{};
};
db::TRecNaglTr addSaleTransactionHeader(const QSqlDatabase &db, const SaleTransactionHeader &header,
                                        const QString &table = QStringLiteral("nagltr"));

// A payment row of a document (FPLDOK): TableDok 18 a sales document, 104 a
// sale transaction (DokID its NAGLTR header). Amounts in the currency's unit.
struct DocumentPayment
{
    qint32 ID = 0;
    qint32 DokID = 0;
    qint32 TableDok = 18;
    qint32 FormaPlID = 0;
    Currency Kwota{};
    Currency KwotaVAT{};
    qint32 TerminPl = 0;
};
db::TRecFplDok addDocumentPayment(const QSqlDatabase &db, const DocumentPayment &payment,
                                  const QString &table = QStringLiteral("fpldok"));

// A position of a whole document, with its transaction line.
struct SalesDocumentLine
{
    qint32 ID = 0;              // the position's key
    qint32 PozTrSprzID = 0;     // its transaction line's key
    qint32 PozTowID = 0;
    QString PozTowNazwa{};
    Currency Ilosc = Currency::fromInt(1);
    qint16 VatWartProc = 0;
    qint16 VatSymbol = 0;
    qint32 CenaJed = 0;         // hundredths
    std::optional<qint32> CenaJednPrzedRabatem{};
    db::TRabat Rabat{};
    // Hundredths; not given: CenaJed times Ilosc, rounded half away from zero
    // (give it for fuel, whose Ilosc is in hundredths of a litre).
    std::optional<qint32> Kwota{};
    qint32 JedSprzedId = 0;
    QString SWW{};
    QString EAN{};
    QString HalaNr{};
};

// A whole sales document as the engine saves it: the header, for each line a
// transaction line (Numer the header's NrTransakcji, the header's date, kind,
// user, till and transaction kind) and a position numbered from 1 pointing to
// it and to the header, and the payment rows of the header (TableDok 18).
// With NaglTr given, its header is written first and the positions point to
// it too. RazemWartosc, when not given, is the sum of the positions' Kwota.
struct SalesDocument
{
    SalesHeader Naglowek{};
    std::vector<SalesDocumentLine> Pozycje{};
    std::vector<DocumentPayment> Platnosci{}; // DokID and TableDok are set
    std::optional<SaleTransactionHeader> NaglTr{};
};
struct StoredSalesDocument
{
    db::TRecNaglDokRozch Naglowek;
    std::vector<db::TRecPozDokRozch> Pozycje{};
    std::vector<db::TRecPozTrSprz> Transakcje{};
    std::vector<db::TRecFplDok> Platnosci{};
    std::optional<db::TRecNaglTr> NaglTr{};
};
StoredSalesDocument addSalesDocument(const QSqlDatabase &db, SalesDocument document,
                                     const SalesTables &tables = {});

// A cash document header (NAGLDOKKASA, or NAGLDOKKASACPN): 9 a KP, 8 a KW;
// KwotaRazem in hundredths.
struct CashHeader
{
    qint32 ID = 0;
    QString NrDok{};
    qint16 TypDok = 9;
    QDateTime Data{};
    qint32 KontrahID = 0;
    QString KontrahNazwa{};
    QString NIP{};
    QString REGON{};
    QString KodPoczt{};
    QString Miejscowosc{};
    QString UlicaNr{};
    qint32 UzytkownikId = 0;
    qint32 StanDok = 0;
    qint32 KwotaRazem = 0;
    QString Odbiorca{};
    QString RodzajTransakcji{};
    qint32 KasaID = 0;
};
db::TRecNaglDokKasa cashHeaderRow(const CashHeader &header);
db::TRecNaglDokKasa addCashHeader(const QSqlDatabase &db, const CashHeader &header,
                                  const QString &table = QStringLiteral("nagldokkasa"));

// A cash document position (POZDOKKASA, or POZDOKKASACPN): Kwota in hundredths.
struct CashPosition
{
    qint32 ID = 0;
    qint32 NaglDokID = 0;
    QString Nazwa{};
    qint32 Kwota = 0;
    qint32 DotyczyDokID = 0;
    qint32 DotyczyTypDokID = 0;
    qint32 PlatnoscID = 0;
};
db::TRecPozDokKasa addCashPosition(const QSqlDatabase &db, const CashPosition &position,
                                   const QString &table = QStringLiteral("pozdokkasa"));

// A reading header (NAGLODCZYTY).
struct ReadingHeader
{
    qint32 ID = 0;
    QDateTime Data{};
    qint32 UzytkownikID = 0;
    qint32 WykonalID = 0;
};
db::TRecOdczyty addReadingHeader(const QSqlDatabase &db, const ReadingHeader &header = {},
                                 const QString &table = QStringLiteral("naglodczyty"));

// A hose's meter in a reading (ODCZYTYLICZNIKI): meters and the price in
// hundredths.
struct MeterReading
{
    qint32 ID = 0;
    qint32 PaliwoID = 0;
    qint32 DystrybutorID = 0;
    qint16 Ok = 1;
    QString IndTow{};
    qint32 OdczytID = 0;
    qint32 Licznik = 0;
    qint32 WazID = 0;
    qint32 LicznikEwid = 0;
    qint32 CenaJedn = 0;
    qint16 VatWartProc = 0;
    qint32 DystrNrUzytk = 0;
    QString PozTowNazwa{};
    QString KodKresk{};
};
db::TRecOdczytyLiczniki addMeterReading(const QSqlDatabase &db, const MeterReading &reading,
                                        const QString &table = QStringLiteral("odczytyliczniki"));

// A tank in a reading (ODCZYTYZBIORNIKI): stocks in hundredths of a litre.
struct TankReading
{
    qint32 ID = 0;
    qint32 OdczytID = 0;
    qint32 ZbiornikID = 0;
    qint16 OK = 1;
    QString ZbiornikNr{};
    QString ZbiornikSymbol{};
    QString IndTow{};
    QString ZbiornikNazwa{};
    qint32 StanSlupaCieczy = 0;
    qint32 StanEwidencyjny = 0;
    qint32 StanFaktyczny = 0;
    qint32 PozTowID = 0;
    QString PozTowNazwa{};
    QString KodKresk{};
};
db::TRecOdczytyZbiorniki addTankReading(const QSqlDatabase &db, const TankReading &reading,
                                        const QString &table = QStringLiteral("odczytyzbiorniki"));

// A probe's measurement of a tank (SONDAINVENTORY): volumes in hundredths of
// a litre, heights in hundredths of a millimetre, temperatures in hundredths
// of a degree. The sensor columns keep their defaults.
struct ProbeInventory
{
    qint32 SondaNr = 0;
    qint32 ZbID = 0;
    qint32 MagID = 0;
    qint32 ProdID = 0;
    qint32 ZbState = 0;
    QDateTime Data{};
    qint32 Volume = 0;
    qint32 TCVolume = 0;
    qint32 Ullage = 0;
    qint32 Height = 0;
    qint32 Water = 0;
    qint32 Temperature = 0;
    qint32 WaterVol = 0;
};
db::TRecSondaInventory addProbeInventory(const QSqlDatabase &db, const ProbeInventory &inventory,
                                         const QString &table = QStringLiteral("sondainventory"));

// A tank's probe measurement stored with a reading (ODCZYTYZBIORNIKISONDY),
// in SONDAINVENTORY's units.
struct ProbeReading
{
    qint32 ID = 0;
    qint32 OdczytID = 0;
    qint32 SondaNr = 0;
    qint32 ZbID = 0;
    qint32 MagID = 0;
    qint32 ProdID = 0;
    qint32 ZbState = 0;
    QDateTime Data{};
    qint32 Volume = 0;
    qint32 TCVolume = 0;
    qint32 Ullage = 0;
    qint32 Height = 0;
    qint32 Water = 0;
    qint32 Temperature = 0;
    qint32 WaterVol = 0;
};
db::TRecOdczytyZbiornikiSondy addProbeReading(const QSqlDatabase &db, const ProbeReading &reading,
                                              const QString &table = QStringLiteral("odczytyzbiornikisondy"));
// A fleet customer's vehicle (AUTO), active unless told.
struct Vehicle
{
    qint32 ID = 0;
    bool Aktywny = true;
    qint32 KontrahID = 0;
    qint32 DzialID = 0;
    qint32 MarkaID = 0;
    QString NrRej = QStringLiteral("KR 1234");
    QString NrInw{};
    QString PIN{};
};
db::TRecAuto addVehicle(const QSqlDatabase &db, const Vehicle &vehicle = {});

// A fleet customer's driver (BOKIEROWCA).
struct Driver
{
    qint32 ID = 0;
    bool Aktywny = true;
    qint32 KontrahID = 0;
    qint32 DzialID = 0;
    QString NrEwid = QStringLiteral("1");
    QString Nazwisko = QStringLiteral("Nowak");
    QString Imie = QStringLiteral("Jan");
    QString PIN{};
};
db::TRecBOKierowcy addDriver(const QSqlDatabase &db, const Driver &driver = {});

// A fleet department (BODZIAL).
struct Department
{
    qint32 ID = 0;
    bool Aktywny = true;
    QString Nr = QStringLiteral("1");
    QString Nazwa = QStringLiteral("Dział");
};
db::TRecBODzial addDepartment(const QSqlDatabase &db, const Department &department = {});

// A code of KODKRESKOWY: TableID 1 a customer card (DodID its vehicle),
// 2 an article, 80 a driver's, 81 a vehicle's identifier.
struct Code
{
    qint16 TableID = 1;
    qint32 RecID = 0;
    QString KodKresk = QStringLiteral("1000");
    qint32 DodID = 0;
};
db::TRecKodKresk addCode(const QSqlDatabase &db, const Code &code = {});

// A fuel voucher (VXLBONY), active, issued by the terminal and not taken.
struct Voucher
{
    qint32 BONYID = 0;
    qint32 NUMER = 1;
    QString KODBONU = QStringLiteral("AAAAAAAAAAAAAAA1");
    QString KODKRESK = QStringLiteral("4950518989000001");
    Currency KWOTA = Currency::fromInt(20);
    Currency KWOTA_UZYTA{};
    qint32 STATUS = 1;
    QDateTime DATAWYDANIA{};
    QDateTime DATAWAZNYDO{};
    QDateTime DATAUZYCIA{};
    qint32 WYDANYPRZEZAPP = 1;
    qint32 WYDANYPRZEZTAGID = 0;
    qint32 UZYTYWAPP = 0;
    qint32 UZYTYWTAGID = 0;
    qint32 UZYTYDLANUMERTRANS = 0;
};
db::TRecVxlBony addVoucher(const QSqlDatabase &db, const Voucher &voucher = {});

// A code (KODKRESKOWY) of a row of another table: TableID 2 a goods item's barcode.
struct Barcode
{
    qint32 ID = 0;
    qint16 TableID = 2;
    qint32 RecID = 0;
    QString KodKresk{};
    qint32 Ilosc = 1;
};
db::TRecKodKresk addBarcode(const QSqlDatabase &db, const Barcode &barcode);

// A daily report header (NAGLRAPD5): its number and period.
struct D5Header
{
    qint32 ID = 0;
    QString Numer{};
    QDateTime DataOd{};
    QDateTime DataDo{};
    qint32 NagOdczytyOdID = 0;  // opening and closing meter-reading sets
    qint32 NagOdczytyDoID = 0;
    qint16 TypRap = 0;          // 1 a daily report
};
db::TRecNaglRapD5 addD5Header(const QSqlDatabase &db, const D5Header &header);

// A till (KASA), active.
struct Till
{
    qint32 ID = 0;
    QString Nazwa = QStringLiteral("Kasa 1");
};
db::TRecKasa addTill(const QSqlDatabase &db, const Till &till = {});

// A stored cash report (NAGLRAPKAS) of a till; its id.
struct CashReport
{
    qint32 ID = 0;
    qint32 KasaID = 1;
    qint32 UzytkownikID = 0;
    QString NrDok = QStringLiteral("RK/1");
    QDateTime DataOd{};
    QDateTime DataDo{};
    Currency Gotowka{};
};
qint32 addCashReport(const QSqlDatabase &db, const CashReport &report);

// A transaction of the unattended terminal (TANK_TR); amounts in złoty, a
// missing euro amount as std::nullopt.
struct TerminalTransaction
{
    qint32 TRID = 0;
    qint32 StanowiskoID = 1;
    QDateTime DataStart{};
    qint32 TypTransakcji = 2;
    qint32 FormPlat = 1;         // 1 cash, 2 card
    qint32 FlgWydruki = 0;
    Currency KwotaWplacona{};
    Currency KwotaWplaconaPLN{};
    std::optional<Currency> KwotaWplaconaEUR = Currency();
    Currency WalutaCenaZak{};
    qint32 TankNrDystr = 1;
    Currency TankIlosc{};
    Currency TankCena{};
    qint32 DokNrTrans = 0;       // the receipt's POZTRSPRZ.Numer
    qint32 DokKPID = 0;          // its cash receipt (NAGLDOKKASA)
};
void addTerminalTransaction(const QSqlDatabase &db, const TerminalTransaction &t);

// Foreign currency taken into a till (WALUTAPRZYCH) or paid out of it
// (WALUTAROZCH) by a user.
struct CurrencyMovement
{
    qint32 ID = 0;
    bool Przychod = true;
    QDateTime Data{};
    qint32 WalutaID = 1;
    Currency Kurs{};
    Currency Ilosc{};
    qint32 KasaID = 1;
    qint32 UserID = 0;
};
void addCurrencyMovement(const QSqlDatabase &db, const CurrencyMovement &m);

// A markdown document (NAGLPRZEC) with one position (POZPRZEC): prices in
// hundredths, the quantity as stored (hundredths of a litre for fuel).
// TypDok 1 a sale at another price, 2 a receipt's markdown, 3 a price change.
struct Markdown
{
    qint32 ID = 0;
    QString NrDok = QStringLiteral("PR/1");
    QDateTime Data{};
    qint32 TypDok = 3;
    qint32 PozTowID = 0;
    QString PozTowNazwa = QStringLiteral("Towar");
    qint32 CenaOld = 0;
    qint32 CenaNew = 0;
    Currency Ilosc = Currency::fromInt(1);
    qint32 JMSprzID = 0;
};
void addMarkdown(const QSqlDatabase &db, const Markdown &m);

} // namespace vask::test
