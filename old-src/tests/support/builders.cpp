/*
 * Writes test data into the database from plain structs whose fields a test sets as needed. Most
 * functions copy such a struct into the matching record and pass it to insertRow with the record's
 * table description and a table name, giving back the resulting record. A few tables are written
 * with SQL of their own instead. Moments kept in separate day and time columns go through dateOf
 * and timeOf. addSalesDocument combines the single builders and passes ids from one stored row to
 * the next, so its order of inserts matters.
 */
#include "support/builders.h"

#include "db/records/dataczas.h"
#include "db/sql/dberror.h"

namespace vask::test {

namespace detail {

// Runs one insert built from the table description. 'bind' is called before execution to supply
// the values, and 'read' afterwards with the query standing on the returned row, so the caller
// gets what the database stored. Both failure paths throw, and 'read' is then not called.
void insertDescribed(const QSqlDatabase &db, const db::TableDescription &desc, const QString &table,
                     const std::function<void(db::SqlQuery &)> &bind, const std::function<void(db::SqlQuery &)> &read)
{
    db::SqlQuery q(db, desc.insertStatement(table));
    bind(q);
    // The error is copied and only its message changed, so its other details survive. The table
    // name is added because the same description can be used with different tables.
    if (!q.exec()) {
        db::DbError e = q.error();
        e.message = QStringLiteral("insert into %1: %2").arg(table, e.message);
        throw db::DbException(e);
    }
    // An insert that succeeds but returns nothing counts as a failure too, since 'read' needs a
    // current row.
    if (!q.next())
        throw db::DbException(db::DbError{QString(), QStringLiteral("insert into %1 gave no row back").arg(table)});
    read(q);
}

} // namespace detail

namespace {

// An invalid date becomes a value-initialised TData instead of going through the conversion, so a
// test may leave a date out.
db::TData dateOf(const QDateTime &dt)
{
    return dt.isValid() ? db::DateTimeToData(dt) : db::TData{};
}

// Counterpart of dateOf for the time column. Callers pass both the same moment, which keeps the
// two columns of a row in agreement; an invalid one leaves both at their initial value.
db::TCzas timeOf(const QDateTime &dt)
{
    return dt.isValid() ? db::DateTimeToCzas(dt) : db::TCzas{};
}

} // namespace

// Builds the record without touching the database, so it also serves where only the record is
// wanted. The record starts value-initialised: a field not copied here is zero or empty, and a new
// field of Goods has no effect until it is copied here as well.
db::TRecPozTow goodsRow(const Goods &g)
{
    db::TRecPozTow r{};
    r.ID = g.ID;
    r.Aktywny = g.Aktywny;
    r.Nazwa = g.Nazwa;
    r.IndTow = g.IndTow;
    r.KodKresk = g.KodKresk;
    r.CenaSprzedazy = g.CenaSprzedazy;
    r.CenaZakupu = g.CenaZakupu;
    r.SWW = g.SWW;
    r.JednZakupuID = g.JednZakupuID;
    r.JednSprzedID = g.JednSprzedID;
    r.RelJedZJedSpID = g.RelJedZJedSpID;
    r.Marza = g.Marza;
    r.VATID = g.VATID;
    r.TypPozTow = g.TypPozTow;
    r.Obrot = g.Obrot;
    r.DzialId = g.DzialId;
    r.GrupaId = g.GrupaId;
    r.StanMax = g.StanMax;
    r.StanAktGlob = g.StanAktGlob;
    r.IloscZamowiona = g.IloscZamowiona;
    r.NazwaSkr = g.NazwaSkr;
    r.Kod = g.Kod;
    r.SubTypPozTow = g.SubTypPozTow;
    r.DKV_PozTowID = g.DKV_PozTowID;
    r.CentralaID = g.CentralaID;
    r.NaWage = g.NaWage;
    r.DoKuchni = g.DoKuchni;
    r.DecNum = g.DecNum;
    r.CenaSprzedazyEuro = g.CenaSprzedazyEuro;
    r.SplitPayment = g.SplitPayment;
    r.Opcje = g.Opcje;
    return r;
}

// The table name is a parameter because the same record layout can be written to another table
// with the same columns.
db::TRecPozTow addGoods(const QSqlDatabase &db, const Goods &goods, const QString &table)
{
    return insertRow(db, db::TPozTowDAccess::Desc(), table, goodsRow(goods));
}

// One moment, DataPowstania, fills both the day and the time column of the batch.
db::TRecPozMag batchRow(const Batch &b)
{
    db::TRecPozMag r{};
    r.ID = b.ID;
    r.PozTowId = b.PozTowId;
    r.PozDokPrzychId = b.PozDokPrzychId;
    r.Ilosc = b.Ilosc;
    r.DataPowstania = dateOf(b.DataPowstania);
    r.CzasPowstania = timeOf(b.DataPowstania);
    r.MagazynId = b.MagazynId;
    r.CenaSprzedazy = b.CenaSprzedazy;
    r.JedSprzedId = b.JedSprzedId;
    r.PozMMId = b.PozMMId;
    // Unless the test says otherwise, the batch counts as untouched: with Ilosc 10 and no initial
    // quantity both are 10. A partly used batch needs both values, for example 25 at the start and
    // 10 left.
    r.IloscPoczatkowa = b.IloscPoczatkowa.value_or(b.Ilosc);
    r.CenaSprzedazyeuro = b.CenaSprzedazyeuro;
    return r;
}

db::TRecPozMag addBatch(const QSqlDatabase &db, const Batch &batch, const QString &table)
{
    return insertRow(db, db::TPozMagDAccess::Desc(), table, batchRow(batch));
}

// Copies the contractor's fields as given. Ids such as GK_ID, BankID and PlatnikId are not looked
// up, so rows they refer to have to be added separately.
db::TRecKontrahent contractorRow(const Contractor &c)
{
    db::TRecKontrahent r{};
    r.ID = c.ID;
    r.Aktywny = c.Aktywny;
    r.Nazwa = c.Nazwa;
    r.NazwaSkr = c.NazwaSkr;
    r.Logo = c.Logo;
    r.NIP = c.NIP;
    r.REGON = c.REGON;
    r.Miejscowosc = c.Miejscowosc;
    r.KodPoczt = c.KodPoczt;
    r.UlicaNumer = c.UlicaNumer;
    r.BankID = c.BankID;
    r.Konto = c.Konto;
    r.TerminPl = c.TerminPl;
    r.FormaPl = c.FormaPl;
    r.PlatnikId = c.PlatnikId;
    r.Rodzaj = c.Rodzaj;
    r.TypDostawcy = c.TypDostawcy;
    r.TypOdbiorcy = c.TypOdbiorcy;
    r.Stan = c.Stan;
    r.TypDokWy = c.TypDokWy;
    r.TypKontrah = c.TypKontrah;
    r.GK_ID = c.GK_ID;
    r.Poczta = c.Poczta;
    r.Opcje = c.Opcje;
    r.MagazynPaliwa = c.MagazynPaliwa;
    r.Email = c.Email;
    r.Firma = c.Firma;
    r.KodKraju = c.KodKraju;
    return r;
}

db::TRecKontrahent addContractor(const QSqlDatabase &db, const Contractor &contractor, const QString &table)
{
    return insertRow(db, db::TKontrahentDAccess::Desc(), table, contractorRow(contractor));
}

// No separate row function exists here, so the record is filled in place and is available only as
// the result of the insert.
db::TRecFormPlat addPaymentForm(const QSqlDatabase &db, const PaymentForm &f, const QString &table)
{
    db::TRecFormPlat r{};
    r.ID = f.ID;
    r.Aktywny = f.Aktywny;
    r.Nazwa = f.Nazwa;
    r.Typ = f.Typ;
    r.TypPar = f.TypPar;
    r.IndPlat = f.IndPlat;
    return insertRow(db, db::TFormPlatDAccess::Desc(), table, r);
}

// Wartosc is copied without conversion, so the caller gives it in the unit of the column.
db::TRecVAT addVatRate(const QSqlDatabase &db, const VatRate &v, const QString &table)
{
    db::TRecVAT r{};
    r.ID = v.ID;
    r.Aktywna = v.Aktywna;
    r.Wartosc = v.Wartosc;
    r.Symbol = v.Symbol;
    r.Kod = v.Kod;
    return insertRow(db, db::TVATDAccess::Desc(), table, r);
}

db::TRecMagazyny addWarehouse(const QSqlDatabase &db, const Warehouse &w, const QString &table)
{
    db::TRecMagazyny r{};
    r.ID = w.ID;
    r.Nazwa = w.Nazwa;
    r.Typ = w.Typ;
    return insertRow(db, db::TMagazynyDAccess::Desc(), table, r);
}

// Haslo is written exactly as given; nothing is hashed or encoded on the way.
db::TRecUzytkownik addUser(const QSqlDatabase &db, const User &u, const QString &table)
{
    db::TRecUzytkownik r{};
    r.ID = u.ID;
    r.Aktywny = u.Aktywny;
    r.LogName = u.LogName;
    r.Imie = u.Imie;
    r.Nazwisko = u.Nazwisko;
    r.ActorID = u.ActorID;
    r.Haslo = u.Haslo;
    r.NrKasjera = u.NrKasjera;
    r.KasaID = u.KasaID;
    return insertRow(db, db::TUzytkownikDAccess::Desc(), table, r);
}

// The names are matched to the fields by position, so their order must follow the declaration of
// SalesTables. The payment table is the one without the cpn ending.
SalesTables SalesTables::owner()
{
    return {QStringLiteral("nagldokrozchcpn"), QStringLiteral("pozdokrozchcpn"), QStringLiteral("poztrsprzcpn"),
            QStringLiteral("nagltrcpn"), QStringLiteral("fpldok")};
}

// Fills a sales header record from the struct. The totals are copied as given and not worked out
// from lines; addSalesDocument is the one that derives RazemWartosc.
db::TRecNaglDokRozch salesHeaderRow(const SalesHeader &h)
{
    db::TRecNaglDokRozch r{};
    r.ID = h.ID;
    r.TypDok = h.TypDok;
    r.NrDok = h.NrDok;
    r.Data = dateOf(h.Data);
    r.Czas = timeOf(h.Data);
    r.KontrahID = h.KontrahID;
    r.KontrahNazwa = h.KontrahNazwa;
    r.PlatnikId = h.PlatnikId;
    r.NIP = h.NIP;
    r.REGON = h.REGON;
    r.Miejscowosc = h.Miejscowosc;
    r.KodPoczt = h.KodPoczt;
    r.UlicaNumer = h.UlicaNumer;
    r.KodKraju = h.KodKraju;
    r.KSEF = h.KSEF;
    r.OdbiorcaDok = h.OdbiorcaDok;
    r.UzytkownikId = h.UzytkownikId;
    r.DotyczyTypDok = h.DotyczyTypDok;
    r.DotyczyDokID = h.DotyczyDokID;
    r.ResztaDoZaplaty = h.ResztaDoZaplaty;
    r.StanDokumentu = h.StanDokumentu;
    r.IdKierowca = h.IdKierowca;
    r.IdAuto = h.IdAuto;
    r.NrKartaAuto = h.NrKartaAuto;
    r.KontoID = h.KontoID;
    r.RazemWartosc = h.RazemWartosc;
    r.RazemVAT = h.RazemVAT;
    r.RazemRabat = h.RazemRabat;
    // Without a date of sale of its own, the document counts as sold at its issue. A document
    // dated 2 December with a sale on 30 November has to set the field; the issue date then stays
    // in Data and Czas.
    const QDateTime sprzedaz = h.DataSprzedazy.value_or(h.Data);
    r.DataSprzedazy = dateOf(sprzedaz);
    r.CzasSprzedazy = timeOf(sprzedaz);
    r.DodID = h.DodID;
    r.LicznikKM = h.LicznikKM;
    r.TypTransakcji = h.TypTransakcji;
    r.NrTransakcji = h.NrTransakcji;
    r.NumerRej = h.NumerRej;
    r.Poczta = h.Poczta;
    r.PrevID = h.PrevID;
    r.KasaID = h.KasaID;
    return r;
}

db::TRecNaglDokRozch addSalesHeader(const QSqlDatabase &db, const SalesHeader &header, const QString &table)
{
    return insertRow(db, db::TNaglDokRozchDAccess::Desc(), table, salesHeaderRow(header));
}

// Fills one sales position. It can hang on a document through NaglDokRozchID or on a receipt
// through PozTransakcID and NaglTrID; the ids are copied without checking that such rows exist.
db::TRecPozDokRozch salesPositionRow(const SalesPosition &p)
{
    db::TRecPozDokRozch r{};
    r.ID = p.ID;
    r.PozTransakcID = p.PozTransakcID;
    r.NaglDokRozchID = p.NaglDokRozchID;
    r.PozTowID = p.PozTowID;
    r.PozTowNazwa = p.PozTowNazwa;
    r.Ilosc = p.Ilosc;
    r.VatWartProc = p.VatWartProc;
    r.VatSymbol = p.VatSymbol;
    r.CenaJed = p.CenaJed;
    r.Rabat = p.Rabat;
    r.JedSprzedId = p.JedSprzedId;
    r.DodID = p.DodID;
    r.Lp = p.Lp;
    r.Kwota = p.Kwota;
    r.SWW = p.SWW;
    // An unset price before discount equals the unit price, so the line shows no reduction. With
    // 620 before and 600 after, the difference of 20 per unit remains visible.
    r.CenaJednPrzedRabatem = p.CenaJednPrzedRabatem.value_or(p.CenaJed);
    r.EAN = p.EAN;
    r.DotyczyPozID = p.DotyczyPozID;
    r.NaglTrID = p.NaglTrID;
    return r;
}

db::TRecPozDokRozch addSalesPosition(const QSqlDatabase &db, const SalesPosition &position, const QString &table)
{
    return insertRow(db, db::TPozDokRozchDAccess::Desc(), table, salesPositionRow(position));
}

// Data and Czas both come from the one moment in the struct. PozMagID and DokWtornyID are copied
// as they are, so links to a batch or a later document are the caller's business.
db::TRecPozTrSprz transactionLineRow(const TransactionLine &l)
{
    db::TRecPozTrSprz r{};
    r.ID = l.ID;
    r.Numer = l.Numer;
    r.PozTowID = l.PozTowID;
    r.Data = dateOf(l.Data);
    r.Czas = timeOf(l.Data);
    r.TypDok = l.TypDok;
    r.PozMagID = l.PozMagID;
    r.VatWartProc = l.VatWartProc;
    r.VatSymbol = l.VatSymbol;
    r.UzytkownikID = l.UzytkownikID;
    r.JedSprzedID = l.JedSprzedID;
    r.Ilosc = l.Ilosc;
    r.CenaJedn = l.CenaJedn;
    r.DokWtornyID = l.DokWtornyID;
    r.Rabat = l.Rabat;
    r.TypTransakcji = l.TypTransakcji;
    r.EAN = l.EAN;
    r.KasaID = l.KasaID;
    r.HalaNr = l.HalaNr;
    return r;
}

db::TRecPozTrSprz addTransactionLine(const QSqlDatabase &db, const TransactionLine &line, const QString &table)
{
    return insertRow(db, db::TPozTrSprzDAccess::Desc(), table, transactionLineRow(line));
}

// Data and DataFisk are copied whole here, unlike the sales and cash headers, which keep day and
// time in two columns.
db::TRecNaglTr addSaleTransactionHeader(const QSqlDatabase &db, const SaleTransactionHeader &h, const QString &table)
{
    db::TRecNaglTr r{};
    r.NaglTrID = h.NaglTrID;
    r.NrParagonu = h.NrParagonu;
    r.Data = h.Data;
    r.DataFisk = h.DataFisk;
    r.KontrahID = h.KontrahID;
    r.PlatnikID = h.PlatnikID;
    r.NIP = h.NIP;
    r.Odbiorca = h.Odbiorca;
    r.BarKonsumpcja = h.BarKonsumpcja;
    r.AutoID = h.AutoID;
    r.NrRej = h.NrRej;
    r.Status = h.Status;
    r.WydBonNr = h.WydBonNr;
    r.WydBonKwota = h.WydBonKwota;
    r.FiscDevNr = h.FiscDevNr;
    return insertRow(db, db::TNaglTrDAccess::Desc(), table, r);
}

// DokID and TableDok are stored as given. A payment added on its own therefore needs both to match
// its document, while addSalesDocument sets them itself.
db::TRecFplDok addDocumentPayment(const QSqlDatabase &db, const DocumentPayment &p, const QString &table)
{
    db::TRecFplDok r{};
    r.ID = p.ID;
    r.DokID = p.DokID;
    r.TableDok = p.TableDok;
    r.FormaPlID = p.FormaPlID;
    r.Kwota = p.Kwota;
    r.KwotaVAT = p.KwotaVAT;
    r.TerminPl = p.TerminPl;
    return insertRow(db, db::TFplDokDAccess::Desc(), table, r);
}

// Stores a whole document: the optional transaction header, the sales header, a transaction line
// and a position for each line, then the payments. Each step uses ids from rows stored before it,
// which fixes the order. 'd' is taken by value because the total in its header may be filled in.
// No transaction is opened here, so grouping the inserts is up to the caller.
StoredSalesDocument addSalesDocument(const QSqlDatabase &db, SalesDocument d, const SalesTables &tables)
{
    StoredSalesDocument stored;
    // Stays 0 when the document has no transaction header, and the positions then carry 0 as their
    // NaglTrID.
    qint32 naglTrId = 0;
    if (d.NaglTr) {
        stored.NaglTr = addSaleTransactionHeader(db, *d.NaglTr, tables.NaglTr);
        // The id is taken from the stored row and not from the struct, so the positions refer to
        // what the database holds.
        naglTrId = stored.NaglTr->NaglTrID;
    }
    // The amounts are worked out before any line is written, because the header is inserted first
    // and needs their sum. They are kept in the order of the lines and used again by index below.
    std::vector<qint32> kwoty;
    qint32 razem = 0;
    for (const SalesDocumentLine &l : d.Pozycje) {
        // A given amount wins, even if it differs from price times quantity. Otherwise a CenaJed
        // of 600 and a quantity of 2 give 6.00 x 2 = 12.00, stored as 1200.
        const qint32 kwota =
            l.Kwota.value_or(qint32(Currency::fromHundredths(l.CenaJed).multipliedBy(l.Ilosc).toHundredths()));
        kwoty.push_back(kwota);
        razem += kwota;
    }
    SalesHeader &h = d.Naglowek;
    // 0 is read as "not given": lines of 1200 and 350 make the total 1550, while a total of 1600
    // set by the test is kept. A document with non-zero lines therefore cannot be stored with a
    // total of 0 this way. RazemVAT and RazemRabat are not derived and stay as set.
    if (h.RazemWartosc == 0)
        h.RazemWartosc = razem;
    stored.Naglowek = addSalesHeader(db, h, tables.NaglDokRozch);
    const qint32 naglId = stored.Naglowek.ID;
    for (size_t i = 0; i < d.Pozycje.size(); ++i) {
        const SalesDocumentLine &l = d.Pozycje[i];
        // The transaction line comes before its position, which needs its id. Number, moment,
        // user, till and type are taken from the header, so the lines of one document agree on
        // them. CenaJedn receives the price before discount: for 620 reduced to 600 it holds 620,
        // while the position below has 600 in CenaJed.
        stored.Transakcje.push_back(addTransactionLine(db,
                                                       {.ID = l.PozTrSprzID,
                                                        .Numer = h.NrTransakcji,
                                                        .PozTowID = l.PozTowID,
                                                        .Data = h.Data,
                                                        .TypDok = h.TypDok,
                                                        .VatWartProc = l.VatWartProc,
                                                        .VatSymbol = l.VatSymbol,
                                                        .UzytkownikID = h.UzytkownikId,
                                                        .JedSprzedID = l.JedSprzedId,
                                                        .Ilosc = l.Ilosc,
                                                        .CenaJedn = l.CenaJednPrzedRabatem.value_or(l.CenaJed),
                                                        .Rabat = l.Rabat,
                                                        .TypTransakcji = h.TypTransakcji,
                                                        .EAN = l.EAN,
                                                        .KasaID = h.KasaID,
                                                        .HalaNr = l.HalaNr},
                                                       tables.PozTrSprz));
        // back() is the transaction line stored just above, which ties the two rows of this line
        // together. Lp starts at 1 while the index starts at 0, and kwoty[i] is the same amount
        // that went into the total.
        stored.Pozycje.push_back(addSalesPosition(db,
                                                  {.ID = l.ID,
                                                   .PozTransakcID = stored.Transakcje.back().ID,
                                                   .NaglDokRozchID = naglId,
                                                   .PozTowID = l.PozTowID,
                                                   .PozTowNazwa = l.PozTowNazwa,
                                                   .Ilosc = l.Ilosc,
                                                   .VatWartProc = l.VatWartProc,
                                                   .VatSymbol = l.VatSymbol,
                                                   .CenaJed = l.CenaJed,
                                                   .Rabat = l.Rabat,
                                                   .JedSprzedId = l.JedSprzedId,
                                                   .Lp = qint16(i + 1),
                                                   .Kwota = kwoty[i],
                                                   .SWW = l.SWW,
                                                   .CenaJednPrzedRabatem = l.CenaJednPrzedRabatem,
                                                   .EAN = l.EAN,
                                                   .NaglTrID = naglTrId},
                                                  tables.PozDokRozch));
    }
    // Each payment is copied because its link is overwritten: whatever DokID and TableDok the test
    // put there is ignored in favour of the header just stored. Kwota is left alone, so the
    // payments need not add up to the document's total.
    for (DocumentPayment p : d.Platnosci) {
        p.DokID = naglId;
        p.TableDok = 18;
        stored.Platnosci.push_back(addDocumentPayment(db, p, tables.FplDok));
    }
    return stored;
}

// Fills a cash document header. KwotaRazem is copied and not summed from positions, which are
// added separately with addCashPosition and refer to the header through NaglDokID.
db::TRecNaglDokKasa cashHeaderRow(const CashHeader &h)
{
    db::TRecNaglDokKasa r{};
    r.ID = h.ID;
    r.NrDok = h.NrDok;
    r.TypDok = h.TypDok;
    r.Data = dateOf(h.Data);
    r.Czas = timeOf(h.Data);
    r.KontrahID = h.KontrahID;
    r.KontrahNazwa = h.KontrahNazwa;
    r.NIP = h.NIP;
    r.REGON = h.REGON;
    r.KodPoczt = h.KodPoczt;
    r.Miejscowosc = h.Miejscowosc;
    r.UlicaNr = h.UlicaNr;
    r.UzytkownikId = h.UzytkownikId;
    // The cast takes its target from the field itself, so it stays right if the type of StanDok in
    // the record changes.
    r.StanDok = decltype(r.StanDok)(h.StanDok);
    r.KwotaRazem = h.KwotaRazem;
    r.Odbiorca = h.Odbiorca;
    r.RodzajTransakcji = h.RodzajTransakcji;
    r.KasaID = h.KasaID;
    return r;
}

db::TRecNaglDokKasa addCashHeader(const QSqlDatabase &db, const CashHeader &header, const QString &table)
{
    return insertRow(db, db::TNaglDokKasaDAccess::Desc(), table, cashHeaderRow(header));
}

db::TRecPozDokKasa addCashPosition(const QSqlDatabase &db, const CashPosition &p, const QString &table)
{
    // The values are matched by position, so their order has to follow the fields of
    // TRecPozDokKasa. Swapping two of the same type would compile and fill the wrong columns.
    const db::TRecPozDokKasa r{p.ID, p.NaglDokID, p.Nazwa, p.Kwota, p.DotyczyDokID, p.DotyczyTypDokID, p.PlatnoscID};
    return insertRow(db, db::TPozDokKasaDAccess::Desc(), table, r);
}

// The header of a set of readings. Meter and tank readings refer to it through their OdczytID, so
// a test adds it first and passes the id on.
db::TRecOdczyty addReadingHeader(const QSqlDatabase &db, const ReadingHeader &h, const QString &table)
{
    db::TRecOdczyty r{};
    r.ID = h.ID;
    r.Data = dateOf(h.Data);
    r.Czas = timeOf(h.Data);
    r.UzytkownikID = h.UzytkownikID;
    r.WykonalID = h.WykonalID;
    return insertRow(db, db::TOdczytyDAccess::Desc(), table, r);
}

// One meter's state within a reading. Price, rate and goods name are stored on the row itself and
// not looked up from the goods, so they may differ from the goods table if the test wants that.
db::TRecOdczytyLiczniki addMeterReading(const QSqlDatabase &db, const MeterReading &m, const QString &table)
{
    db::TRecOdczytyLiczniki r{};
    r.ID = m.ID;
    r.PaliwoID = m.PaliwoID;
    r.DystrybutorID = m.DystrybutorID;
    r.Ok = m.Ok;
    r.IndTow = m.IndTow;
    r.OdczytID = m.OdczytID;
    r.Licznik = m.Licznik;
    r.WazID = m.WazID;
    r.LicznikEwid = m.LicznikEwid;
    r.CenaJedn = m.CenaJedn;
    r.VatWartProc = m.VatWartProc;
    r.DystrNrUzytk = m.DystrNrUzytk;
    r.PozTowNazwa = m.PozTowNazwa;
    r.KodKresk = m.KodKresk;
    return insertRow(db, db::TOdczytyLicznikiDAccess::Desc(), table, r);
}

// One tank's state within a reading. The recorded and the actual stock are independent values
// here; no difference between them is worked out or checked.
db::TRecOdczytyZbiorniki addTankReading(const QSqlDatabase &db, const TankReading &t, const QString &table)
{
    db::TRecOdczytyZbiorniki r{};
    r.ID = t.ID;
    r.OdczytID = t.OdczytID;
    r.ZbiornikID = t.ZbiornikID;
    r.OK = t.OK;
    r.ZbiornikNr = t.ZbiornikNr;
    r.ZbiornikSymbol = t.ZbiornikSymbol;
    r.IndTow = t.IndTow;
    r.ZbiornikNazwa = t.ZbiornikNazwa;
    r.StanSlupaCieczy = t.StanSlupaCieczy;
    r.StanEwidencyjny = t.StanEwidencyjny;
    r.StanFaktyczny = t.StanFaktyczny;
    r.PozTowID = t.PozTowID;
    r.PozTowNazwa = t.PozTowNazwa;
    r.KodKresk = t.KodKresk;
    return insertRow(db, db::TOdczytyZbiornikiDAccess::Desc(), table, r);
}

db::TRecSondaInventory addProbeInventory(const QSqlDatabase &db, const ProbeInventory &p, const QString &table)
{
    // Filled by position: the order of the values is that of the record's fields, and many
    // neighbours are alike in kind, so a slip would not be obvious from the stored row.
    const db::TRecSondaInventory r{p.SondaNr, p.ZbID,   p.MagID,  p.ProdID, p.ZbState,      p.Data,    p.Volume,
                                   p.TCVolume, p.Ullage, p.Height, p.Water,  p.Temperature, p.WaterVol};
    return insertRow(db, db::TSondaInventoryDAccess::Desc(), table, r);
}

db::TRecOdczytyZbiornikiSondy addProbeReading(const QSqlDatabase &db, const ProbeReading &p, const QString &table)
{
    // The same measurements in the same order as in addProbeInventory, preceded by the row's own
    // id and the reading it belongs to. A change to the order of the record's fields has to be
    // followed here.
    const db::TRecOdczytyZbiornikiSondy r{p.ID,     p.OdczytID, p.SondaNr, p.ZbID,  p.MagID,       p.ProdID,
                                          p.ZbState, p.Data,    p.Volume,  p.TCVolume, p.Ullage, p.Height,
                                          p.Water,   p.Temperature, p.WaterVol};
    return insertRow(db, db::TOdczytyZbiornikiSondyDAccess::Desc(), table, r);
}

// Here and in the builders below that use insertRow, the table name is fixed and not a parameter.
db::TRecAuto addVehicle(const QSqlDatabase &db, const Vehicle &v)
{
    db::TRecAuto r{};
    r.ID = v.ID;
    r.Aktywny = v.Aktywny;
    r.KontrahID = v.KontrahID;
    r.DzialID = v.DzialID;
    r.MarkaID = v.MarkaID;
    r.NrRej = v.NrRej;
    r.NrInw = v.NrInw;
    r.PIN = v.PIN;
    return insertRow(db, db::TAutoDAccess::Desc(), QStringLiteral("auto"), r);
}

// KontrahID and DzialID are stored without a check, so the contractor and the department have to
// be added separately where a test needs them.
db::TRecBOKierowcy addDriver(const QSqlDatabase &db, const Driver &d)
{
    db::TRecBOKierowcy r{};
    r.ID = d.ID;
    r.Aktywny = d.Aktywny;
    r.KontrahID = d.KontrahID;
    r.DzialID = d.DzialID;
    r.NrEwid = d.NrEwid;
    r.Nazwisko = d.Nazwisko;
    r.Imie = d.Imie;
    r.PIN = d.PIN;
    return insertRow(db, db::TBOKierowcyDAccess::Desc(), QStringLiteral("bokierowca"), r);
}

db::TRecBODzial addDepartment(const QSqlDatabase &db, const Department &d)
{
    db::TRecBODzial r{};
    r.ID = d.ID;
    r.Aktywny = d.Aktywny;
    r.Nr = d.Nr;
    r.Nazwa = d.Nazwa;
    return insertRow(db, db::TBODzialDAccess::Desc(), QStringLiteral("bodzial"), r);
}

// Writes to the same table as addBarcode but fills other columns: DodID is set here, while ID and
// Ilosc stay at their initial zero. TableID and RecID together say which row of which table the
// code belongs to.
db::TRecKodKresk addCode(const QSqlDatabase &db, const Code &c)
{
    db::TRecKodKresk r{};
    r.TableID = c.TableID;
    r.RecID = c.RecID;
    r.KodKresk = c.KodKresk;
    r.DodID = c.DodID;
    return insertRow(db, db::TKodKreskDAccess::Desc(), QStringLiteral("kodkreskowy"), r);
}

// Used and issued amounts, the status and the dates are copied independently. A voucher meant to
// look used needs a consistent set of them from the test, since nothing is derived from
// KWOTA_UZYTA.
db::TRecVxlBony addVoucher(const QSqlDatabase &db, const Voucher &v)
{
    db::TRecVxlBony r{};
    r.BONYID = v.BONYID;
    r.NUMER = v.NUMER;
    r.KODBONU = v.KODBONU;
    r.KODKRESK = v.KODKRESK;
    r.KWOTA = v.KWOTA;
    r.KWOTA_UZYTA = v.KWOTA_UZYTA;
    r.STATUS = v.STATUS;
    r.DATAWYDANIA = v.DATAWYDANIA;
    r.DATAWAZNYDO = v.DATAWAZNYDO;
    r.DATAUZYCIA = v.DATAUZYCIA;
    r.WYDANYPRZEZAPP = v.WYDANYPRZEZAPP;
    r.WYDANYPRZEZTAGID = v.WYDANYPRZEZTAGID;
    r.UZYTYWAPP = v.UZYTYWAPP;
    r.UZYTYWTAGID = v.UZYTYWTAGID;
    r.UZYTYDLANUMERTRANS = v.UZYTYDLANUMERTRANS;
    return insertRow(db, db::VxlBonyDesc(), QStringLiteral("vxlbony"), r);
}

// Sets ID and Ilosc, which addCode leaves at zero, and in turn leaves DodID unset.
db::TRecKodKresk addBarcode(const QSqlDatabase &db, const Barcode &barcode)
{
    db::TRecKodKresk r{};
    r.ID = barcode.ID;
    r.TableID = barcode.TableID;
    r.RecID = barcode.RecID;
    r.KodKresk = barcode.KodKresk;
    r.Ilosc = barcode.Ilosc;
    return insertRow(db, db::TKodKreskDAccess::Desc(), QStringLiteral("kodkreskowy"), r);
}

// Both ends of the period are split into day and time columns; an end left invalid stays at the
// initial value in both. The ids of the opening and closing readings are stored beside the period
// and not compared with its dates.
db::TRecNaglRapD5 addD5Header(const QSqlDatabase &db, const D5Header &h)
{
    db::TRecNaglRapD5 r{};
    r.ID = h.ID;
    r.Numer = h.Numer;
    r.DataOd = dateOf(h.DataOd);
    r.CzasOd = timeOf(h.DataOd);
    r.DataDo = dateOf(h.DataDo);
    r.CzasDo = timeOf(h.DataDo);
    r.NagOdczytyOdId = h.NagOdczytyOdID;
    r.NagOdczytyDoId = h.NagOdczytyDoID;
    r.TypRap = h.TypRap;
    return insertRow(db, db::TNaglRapD5DAccess::Desc(), QStringLiteral("naglrapd5"), r);
}

db::TRecKasa addTill(const QSqlDatabase &db, const Till &till)
{
    db::TRecKasa r{};
    r.ID = till.ID;
    r.Nazwa = till.Nazwa;
    return insertRow(db, db::TKasaDAccess::Desc(), QStringLiteral("kasa"), r);
}

// Inserts with SQL of its own and fixes stan at 0, so this function cannot create a report in
// another state. The result is the id handed back by the returning clause, or 0 if no row came
// back.
qint32 addCashReport(const QSqlDatabase &db, const CashReport &r)
{
    db::SqlQuery q(db, QStringLiteral("insert into naglrapkas (naglrapkasid, kasaid, uzytkownikid, nrdok, dataod, datado, "
                                      "stan, gotowka) values (:id, :kasa, :user, :nr, :od, :do, 0, :gotowka) "
                                      "returning naglrapkasid"));
    q.bind(QStringLiteral(":id"), r.ID)
        .bind(QStringLiteral(":kasa"), r.KasaID)
        .bind(QStringLiteral(":user"), r.UzytkownikID)
        .bind(QStringLiteral(":nr"), r.NrDok)
        .bind(QStringLiteral(":od"), r.DataOd)
        .bind(QStringLiteral(":do"), r.DataDo)
        .bind(QStringLiteral(":gotowka"), r.Gotowka);
    q.run();
    return q.next() ? qint32(q.integer(QStringLiteral("naglrapkasid"))) : 0;
}

// Names its columns explicitly, so columns of tank_tr outside the list take the defaults of the
// table.
void addTerminalTransaction(const QSqlDatabase &db, const TerminalTransaction &t)
{
    db::SqlQuery q(db, QStringLiteral(
        "insert into tank_tr (trid, stanowiskoid, data_start, typtransakcji, formplat, flgwydruki, kwota_wplacona, "
        "kwota_wplaconapln, kwota_wplaconaeur, walutacenazak, tank_nrdystr, tank_ilosc, tank_cena, dok_nrtrans, dok_kpid) "
        "values (:trid, :st, :start, :typ, :fp, :flg, :wpl, :pln, :eur, :kurs, :dystr, :ilosc, :cena, :nrtrans, :kp)"));
    q.bind(QStringLiteral(":trid"), t.TRID)
        .bind(QStringLiteral(":st"), t.StanowiskoID)
        .bind(QStringLiteral(":start"), t.DataStart)
        .bind(QStringLiteral(":typ"), t.TypTransakcji)
        .bind(QStringLiteral(":fp"), t.FormPlat)
        .bind(QStringLiteral(":flg"), t.FlgWydruki)
        .bind(QStringLiteral(":wpl"), t.KwotaWplacona)
        .bind(QStringLiteral(":pln"), t.KwotaWplaconaPLN)
        .bind(QStringLiteral(":kurs"), t.WalutaCenaZak)
        .bind(QStringLiteral(":dystr"), t.TankNrDystr)
        .bind(QStringLiteral(":ilosc"), t.TankIlosc)
        .bind(QStringLiteral(":cena"), t.TankCena)
        .bind(QStringLiteral(":nrtrans"), t.DokNrTrans)
        .bind(QStringLiteral(":kp"), t.DokKPID);
    // The euro amount is the one optional value. Unset it is written as NULL, which the database
    // keeps distinct from a payment of 0. Either branch binds :eur, because the statement names
    // that placeholder in both cases.
    if (t.KwotaWplaconaEUR)
        q.bind(QStringLiteral(":eur"), *t.KwotaWplaconaEUR);
    else
        q.bindNull(QStringLiteral(":eur"), QMetaType::fromType<QString>());
    q.run();
}

// Writes an incoming or an outgoing movement depending on Przychod. Both statements use the same
// placeholder names, so a single chain of binds serves either; a new placeholder would have to
// appear in both.
void addCurrencyMovement(const QSqlDatabase &db, const CurrencyMovement &m)
{
    // The two table names are fixed texts.
    db::SqlQuery q(db, m.Przychod
                           ? QStringLiteral("insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, zostalo, kasaid, userid) "
                                            "values (:id, :data, :waluta, :kurs, :ilosc, :ilosc, :kasa, :user)")
                           : QStringLiteral("insert into walutarozch (walutarozchid, data, walutaid, kurs, ilosc, kasaid, userid) "
                                            "values (:id, :data, :waluta, :kurs, :ilosc, :kasa, :user)"));
    q.bind(QStringLiteral(":id"), m.ID)
        .bind(QStringLiteral(":data"), m.Data)
        .bind(QStringLiteral(":waluta"), m.WalutaID)
        .bind(QStringLiteral(":kurs"), m.Kurs)
        .bind(QStringLiteral(":ilosc"), m.Ilosc)
        .bind(QStringLiteral(":kasa"), m.KasaID)
        .bind(QStringLiteral(":user"), m.UserID);
    q.run();
}

// Stores a price change as a header with exactly one position. The header goes in first, so the
// position refers to a row that already exists.
void addMarkdown(const QSqlDatabase &db, const Markdown &m)
{
    db::SqlQuery h(db, QStringLiteral("insert into naglprzec (id, nrdok, data, stan, typdok) values (:id, :nr, :data, 0, :typ)"));
    h.bind(QStringLiteral(":id"), m.ID).bind(QStringLiteral(":nr"), m.NrDok).bind(QStringLiteral(":data"), m.Data)
        .bind(QStringLiteral(":typ"), m.TypDok);
    h.run();
    // :id is used twice, as the position's own id and as the link to the header, which was stored
    // under the same number. Markdown 5 thus gives header 5 and position 5, and a second position
    // for the same header cannot be made through this function.
    db::SqlQuery p(db, QStringLiteral("insert into pozprzec (id, naglid, poztowid, poztownazwa, cenaold, cenanew, ilosc, jmsprzid) "
                                      "values (:id, :id, :tow, :nazwa, :old, :new, :ilosc, :jm)"));
    p.bind(QStringLiteral(":id"), m.ID).bind(QStringLiteral(":tow"), m.PozTowID).bind(QStringLiteral(":nazwa"), m.PozTowNazwa)
        .bind(QStringLiteral(":old"), m.CenaOld).bind(QStringLiteral(":new"), m.CenaNew).bind(QStringLiteral(":ilosc"), m.Ilosc)
        .bind(QStringLiteral(":jm"), m.JMSprzID);
    p.run();
}

} // namespace vask::test
