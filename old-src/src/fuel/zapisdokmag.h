#pragma once

// The booking of stock corrections shared by the fuel tanks and the goods
// stock: the record locks of the goods (owner = workstation + 1000) with the
// wait while another workstation holds one, the row locks of their batches,
// the transaction numbers of kind 14, the PN receipt (kind 19) with one new
// batch per line, the RN issues (kind 18) of the station and of the owner
// taking batches oldest first, and the closing of the documents (remarks,
// numbers, totals, correction category).
//
// One object is one save inside the caller's transaction. Stock columns of
// the goods change by a difference in SQL (x = x + :d), never by writing back
// what was read: the tills sell the same goods meanwhile.

#include "core/util/clock.h"
#include "core/util/currency.h"
#include "db/records/odapozmag.h"
#include "db/records/odapoztow.h"
#include "db/records/odavat.h"
#include "fuel/korstpal.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

namespace vask::db {
class TDokNrGen;
class TOraDBManager;
} // namespace vask::db

namespace vask::fuel {

class TdmKorekty;

// What the documents of one save carry in their headers.
struct TDokMagOpis
{
    QString TypTransakcjiRozch = QStringLiteral("MN");
    QString TypTransakcjiPrzych = QStringLiteral("MP");
    QString ZnakRozch = QStringLiteral("D");   // NrKartaKierowca and KodKoszt of the RN
    QString ZnakPrzych = QStringLiteral("L");  // TransDesc of the PN
    QString NrDecyzji;                         // MPK of the RN, OdbiorcaDok of the PN
    qint32 OddzialMagazynID = 0;
    qint32 KategoriaID = 0;                    // corr_dict row, 0 none
    QString KategoriaNazwa;
    QString KategoriaKod;
    QString Uwagi;
    qint32 UzytkownikID = 0;
    qint32 KasaID = 0;
    QDateTime Teraz;
    // Quantities in hundredths of a unit (the fuels' litres): values divide by 100.
    bool IloscWSetnych = false;
};

// One receipt line and the batch it creates.
struct TLiniaPrzychodu
{
    qint32 PozTowID = 0;
    Currency Ilosc, IloscSprz, IloscPoK, IloscPoKSprz; // purchase and sale units
    Currency CenaJed;         // purchase price per purchase unit, hundredths
    qint32 CenaSprzed = 0;    // sale price, hundredths
    Currency ZakupNetto;      // złoty
    qint32 MagazynID = 0;     // the batch's store
    // The goods take the prices (and with UstawPozMag the batch) of the line.
    bool UstawCeny = false;
    Currency CenaZakupuTowaru; // with UstawCeny, hundredths
    bool UstawPozMag = false;
    // The store whose stock StanAktMagSp follows (-1: any).
    qint32 MagazynSprzedazy = -1;
};

// One issue line: taken from 'Partie' in their order.
struct TLiniaRozchodu
{
    qint32 PozTowID = 0;
    Currency Ilosc;
    QList<db::TRecPozMag> Partie;
    bool Wlasciciela = false;   // the owner's RN, else the station's
    qint32 Cena = -1;           // unit price in hundredths; -1: the first batch's, else the goods'
    qint32 MagazynSprzedazy = -1;
};

struct TPobranie
{
    db::TRecPozMag Partia;
    Currency Ilosc;
};

class TZapisDokMag
{
public:
    TZapisDokMag(const QSqlDatabase &db, TdmKorekty &dm, TDokMagOpis opis);
    ~TZapisDokMag();
    TZapisDokMag(const TZapisDokMag &) = delete;
    TZapisDokMag &operator=(const TZapisDokMag &) = delete;

    // The record locks of every goods for 'wlasciciel', all or none, in a
    // transaction of their own; 'czekaj' runs while another owner holds one
    // (the wait message) and again until they are free.
    static void ZablokujTowary(const QSqlDatabase &db, db::TOraDBManager &m, const QList<qint32> &towary,
                               qint32 wlasciciel, const std::function<void()> &czekaj);
    static void ZwolnijTowary(db::TOraDBManager &m, const QList<qint32> &towary, qint32 wlasciciel);
    // Row locks of the goods' batches inside the open transaction, 50 tries
    // 100 ms apart; raises with the wait's or the deadlock's text.
    static void ZablokujPartie(const QSqlDatabase &db, TdmKorekty &dm, const QList<qint32> &towary,
                               const Clock &zegar, int *proby = nullptr);

    // The transaction numbers (kind 14, subtypes 0 and 1); first in the transaction.
    void Rozpocznij(db::TDokNrGen &gen);

    db::TRecPozTow Towar(qint32 id);
    db::TRecVAT Stawka(qint32 vatID);
    // The size of the goods' unit relation, 0 without one.
    qint32 WielkoscRelacji(const db::TRecPozTow &t);

    // The PN header at the first line; the line, its batch, the goods' stock.
    db::TRecPozMag Przychod(const TLiniaPrzychodu &l, const db::TRecPozTow &t);
    // The RN header at the first line of its kind; the line and what it took.
    QList<TPobranie> Rozchod(const TLiniaRozchodu &l, const db::TRecPozTow &t);

    // Remarks, numbers, totals and the category of the documents written.
    TWynikZapisu Zamknij(db::TDokNrGen &gen, const std::function<void(qint32 pnID)> &poPN = {});

    qint32 PNID() const;

private:
    struct Dane;
    std::unique_ptr<Dane> d;
};

} // namespace vask::fuel
