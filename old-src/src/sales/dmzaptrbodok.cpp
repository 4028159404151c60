// The sales documents written for fuellings: delivery notes and internal
// issues for customers, receipts and the terminal's invoices.

#include "sales/dmzaptrbo.h"

#include "tills/ekasa.h"
#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/util/rounding.h"
#include "db/session/doclookups.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "devices/fiscal/payterm/cardtrans.h"
#include "discounts/calculators/rabatfactory.h"
#include "discounts/pozycje.h"
#include "seams/headoffice/dmskid.h"
#include "sales/dmquerytovt.h"
#include "sales/obliczenia.h"

#include <QFile>
#include <QVariantMap>

#include <unistd.h>

namespace vask::sales {

namespace {

// Text of an error for the log and for rethrowing. The two document error classes hold their
// message as a QString, which is taken as it stands; any other exception has its what() read as
// UTF-8.
QString tekstBledu(const std::exception &e)
{
    if (const auto *b = dynamic_cast<const EBODokRozch *>(&e))
        return b->message();
    if (const auto *d = dynamic_cast<const EDokRozch *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

// Sets a header field if the document's header has that column. A missing column is passed over
// silently, so the same header code works with tables that lack some of the fields, but a mistyped
// column name goes unnoticed too.
void naglowek(TdmDokRozch &d, const char *kolumna, const QVariant &v)
{
    const QString k = QLatin1String(kolumna);
    if (d.Naglowek().hasColumn(k))
        d.Naglowek().setValue(k, v);
}

// Resident memory of the process in kilobytes, for the batch's log lines.
qint64 pamiecProcesu()
{
    // The second number of statm is the count of resident pages. With 4096-byte pages, 2560 of
    // them give 2560 * 4096 / 1024 = 10240 kB. An unreadable or too short file gives 0, which
    // affects the log line alone.
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pola = f.readAll().split(' ');
    if (pola.size() < 2)
        return 0;
    return pola.at(1).toLongLong() * sysconf(_SC_PAGESIZE) / 1024;
}

// Frees the module's engine at the end of an operation, whatever happens.
struct ZwolnijSilnik
{
    // A reference to the module's own pointer, not to one engine: when a second attempt has put a
    // new engine there, that one is released.
    std::unique_ptr<TdmDokRozch> &silnik;
    // Runs on return and on an exception alike. The guard is declared before the try block, so the
    // engine is still alive while results are copied from it and while the return value is worked
    // out.
    ~ZwolnijSilnik() { silnik.reset(); }
};

} // namespace

// Finds the warehouse and the bar code of the product in the tank behind a nozzle. When several
// link rows fit, the one with the lowest id wins. The left joins keep a tank that has no warehouse
// or product; with no link row at all the result is warehouse 0 and an empty code. The code
// belongs to the tank's product, whatever PozTowID the caller books.
TdmZapTrBO::TZrodlo TdmZapTrBO::zrodlo(qint32 IDDisp, qint32 IDWaz)
{
    db::SqlQuery q(LocalSession, QStringLiteral("select m.id as magazynid, t.kodkresk from polzbdisp p "
                                                "join zbiornik z on z.id = p.idzb "
                                                "left join magazyny m on m.id = z.magazynid "
                                                "left join poztow t on t.id = z.poztowid "
                                                "where p.iddisp = :d and p.idwaz = :w order by p.id limit 1"));
    q.bind(QStringLiteral(":d"), IDDisp).bind(QStringLiteral(":w"), IDWaz);
    q.run();
    TZrodlo z;
    if (q.next()) {
        z.MagazynID = qint32(q.integer(QStringLiteral("magazynid")));
        z.KodKresk = q.text(QStringLiteral("kodkresk"));
    }
    return z;
}

// Makes a fresh engine with an empty document; the caller takes ownership and keeps it in
// dmDokRozch. It gets the module's session, so what it writes there belongs to the transaction the
// caller opens on that session. The user set here is a default that the receipt and terminal
// operations may replace.
std::unique_ptr<TdmDokRozch> TdmZapTrBO::nowySilnik()
{
    std::unique_ptr<TdmDokRozch> d = m_srodowisko.UtworzSilnik
                                         ? m_srodowisko.UtworzSilnik(LocalSession, m_srodowisko.Silnik)
                                         : std::make_unique<TdmDokRozch>(LocalSession, m_srodowisko.Silnik);
    d->SetSupportForComON(supportForComON);
    d->SetZapiszNrObcy(gReg->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("GenerujNrObcyDlaBO"), false));
    d->Nowy();
    d->SetUzytkownikID(uzytkownik());
    return d;
}

// Works out discounts by filling an in-memory position table, letting the calculator change it in
// place and reading the rows back in table order. Callers match results to 'wiersze' by index, so
// the order has to survive the calculation. Prices and quantities must already be in currency
// units and litres.
QList<TdmZapTrBO::TRabatWiersz> TdmZapTrBO::obliczRabaty(qint32 KontrahentID, const QString &NrKartaAuto,
                                                         const QString &NrKartaKierowca,
                                                         const QList<TWierszKalkulatora> &wiersze)
{
    purchases::TdmQueryToVT uklad;
    db::SqlQuery q(LocalSession, QStringLiteral("select p.* from sprz_pozycje p join poztow t on t.id = p.poztowid "
                                                "where p.id = :id"));
    // The query is here for its column layout, not for data: the position table is created with
    // the field names taken from it, and the rows are appended by hand below.
    q.bind(QStringLiteral(":id"), -1);
    uklad.InitVT(q);
    discounts::TMemPozycje pozycje(QStringLiteral("mdPozycje"), uklad.FieldNames());
    for (const TWierszKalkulatora &w : wiersze) {
        // The three catalogue-type prices start equal to the given price and all discount fields
        // at zero. If the calculator changes nothing, the row therefore comes back at its own
        // price with no discount.
        const QVariant cena = QVariant::fromValue(w.Cena);
        const QVariant zero = QVariant::fromValue(Currency());
        pozycje.AppendPosition({{QStringLiteral("ID"), w.ID},
                                {QStringLiteral("POZTOWID"), w.PozTowID},
                                {QStringLiteral("TYPPOZTOW"), 1},
                                {QStringLiteral("NAZWA"), QString()},
                                {QStringLiteral("EAN"), QString()},
                                {QStringLiteral("TANKID"), 0},
                                {QStringLiteral("CENA"), cena},
                                {QStringLiteral("CENABEZRABATU"), cena},
                                {QStringLiteral("CENAKARTOTEKA"), cena},
                                {QStringLiteral("CenaBazowa"), zero},
                                {QStringLiteral("CenaDystr"), zero},
                                {QStringLiteral("CENADYSTRYBUTOR"), zero},
                                {QStringLiteral("RabatTyp"), 0},
                                {QStringLiteral("RabatWartosc"), zero},
                                {QStringLiteral("Odchylenie"), zero},
                                {QStringLiteral("OdchylenieProc"), 0},
                                {QStringLiteral("ILOSC"), QVariant::fromValue(w.Ilosc)},
                                {QStringLiteral("MAGAZYNID"), w.MagazynID}});
    }
    // A new calculator is made for each call, so no card or contractor carries over from an
    // earlier document. It is given a pointer to 'pozycje', which is declared before it and so
    // outlives it.
    std::unique_ptr<discounts::TdmRabatAbstract> kalkulator =
        m_srodowisko.Kalkulator
            ? m_srodowisko.Kalkulator(LocalSession)
            : discounts::CreateRabatCalculator(
                  discounts::RabatCalculatorKindFor(
                      gReg->ReadString(QStringLiteral("Rabaty"), QStringLiteral("RabatyTyp"), QString(), true)),
                  LocalSession);
    // Cards count towards the discount when FKartaKontrahentaJakoRabatowa is set. The vehicle's
    // card goes first; the driver's card is used when the vehicle has none. With the flag off the
    // calculator gets no card number from here.
    if (FKartaKontrahentaJakoRabatowa)
        kalkulator->SetKartaID(!NrKartaAuto.isEmpty() ? NrKartaAuto : NrKartaKierowca);
    kalkulator->SetKontrahID(KontrahentID);
    kalkulator->SetCzyKontrahentaWybranoZKarty(true);
    kalkulator->ShowErrorMessage = false;
    kalkulator->SetPozycje(&pozycje);
    kalkulator->ObliczRabat();

    QList<TRabatWiersz> out;
    pozycje.First();
    while (!pozycje.Eof()) {
        TRabatWiersz r;
        r.CenaBezRabatu = pozycje.AsCurrency(QStringLiteral("CenaBezRabatu"));
        r.CenaBazowa = pozycje.AsCurrency(QStringLiteral("CenaBazowa"));
        r.CenaDystr = pozycje.AsCurrency(QStringLiteral("CenaDystr"));
        r.Odchylenie = pozycje.AsCurrency(QStringLiteral("Odchylenie"));
        r.OdchylenieProc = qint32(pozycje.AsInteger(QStringLiteral("OdchylenieProc")));
        r.RabatWartosc = pozycje.AsCurrency(QStringLiteral("RabatWartosc"));
        r.RabatTyp = qint32(pozycje.AsInteger(QStringLiteral("RABATTYP")));
        out << r;
        pozycje.Next();
    }
    return out;
}

// Moves one totalizer inside the caller's open transaction, with a second try after a wait. The
// first try runs under a savepoint, so its failure can be undone without losing the rest of the
// transaction. The second try is unguarded: its exception goes to the caller, and the whole
// document fails with it.
void TdmZapTrBO::ustawLicznikZPonowieniem(qint32 PozTowID, qint32 DystrID, qint32 WazID, Currency Ilosc,
                                          quint32 czekajMs, const QString &etykieta)
{
    {
        // The inner block ends the savepoint before the wait and the second try, which then work
        // directly in the surrounding transaction.
        db::Savepoint sp(LocalSession);
        try {
            UstawLicznik(PozTowID, DystrID, WazID, Ilosc);
            sp.release();
            return;
        } catch (const std::exception &e) {
            sp.rollback();
            log(KlasaBledu(e) + QStringLiteral(" - ") + etykieta + QStringLiteral(" - ") + tekstBledu(e));
        }
    }
    czekaj(czekajMs);
    log(QStringLiteral("Wykonuje \"") + etykieta + QStringLiteral("\" ponownie"));
    UstawLicznik(PozTowID, DystrID, WazID, Ilosc);
}

// Appends the configured suffix to the number of a document that has just been saved. It has to
// run in the same transaction as the save, so that the document is not visible under its bare
// number in between. The setting must be on and the suffix not empty; otherwise the number stays
// as it is.
void TdmZapTrBO::dopiszSuffix(qint32 aDokID)
{
    if (!gReg->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("DokNrKartaSuffixOn"), false))
        return;
    const QString suffix = gReg->ReadString(QStringLiteral("Dokumenty"), QStringLiteral("DokNrKartaSuffix"), QString());
    if (suffix.isEmpty())
        return;
    log(QStringLiteral("osUpdNrDok Suffix:") + suffix);
    // A table name cannot be a bound value, so it is put into the text, taken from the engine that
    // saved the document. The suffix and the id are bound.
    const QString tabela = dmDokRozch ? dmDokRozch->Tabele().NaglDokRozch : QStringLiteral("nagldokrozch");
    db::SqlQuery q(LocalSession,
                   QStringLiteral("update %1 set nrdok = nrdok || :s where id = :id returning nrdok").arg(tabela));
    q.bind(QStringLiteral(":s"), suffix).bind(QStringLiteral(":id"), aDokID);
    q.run();
    // The number is read back from the row, so NrDok holds what the database stored: "15/A" with
    // the suffix "/K" becomes "15/A/K". If no row was updated, NrDok keeps the number the caller
    // put there.
    if (q.next())
        NrDok = q.text(QStringLiteral("nrdok"));
}

// Hands a booked fuelling to the head-office queue if the setting is on. The units change here: a
// quantity of 3000.00 hundredths goes on as 30.00 litres, and a price of 650 as 6.50. Callers use
// it after their commit, so it is no part of the document's transaction.
void TdmZapTrBO::kolejkaSKID(qint32 PozTowID, Currency Ilosc, qint32 CenaJedn, qint32 AutoID, qint32 LicznikKM)
{
    if (!gReg->ReadBool(QStringLiteral("SKID"), QStringLiteral("SKIDOn"), false))
        return;
    std::unique_ptr<headoffice::TdmSKID> skid =
        m_srodowisko.SKID ? m_srodowisko.SKID(LocalSession) : headoffice::CreateSKID(LocalSession);
    // The queue entry carries the document's own issue date, which needs the engine to be still
    // alive; without an engine the clock is used.
    const QDateTime data = dmDokRozch ? dmDokRozch->DataWystawienia() : zegar().now();
    skid->AddToQueue(PozTowID, Ilosc.hundredthsToValue(), Currency::fromHundredths(CenaJedn), data,
                     AutoID, Currency::fromInt(LicznikKM));
}

// Copies the saved document's data to the module's public fields, where it outlasts the engine
// that is released when the operation ends.
void TdmZapTrBO::wynikiDokumentu(TdmDokRozch &d)
{
    DokID = d.DokID();
    // A number already set is kept, because it may carry the suffix from dopiszSuffix, which the
    // engine's own number lacks. NrDok must therefore be empty when an operation starts, or an old
    // number would stay.
    if (NrDok.isEmpty())
        NrDok = d.NrDok();
    TypDok = d.TypDok();
    NrTrans = d.NrTrans();
    NaglTrID = d.NaglTrID();
    Tank_KwotaDokumentu = d.RazemWartosc();
    // With several fuellings on one document this is the price of the first position, not an
    // average.
    if (!d.vtPozSprz().isEmpty())
        Tank_CenaJedn = d.vtPozSprz().first().Cena;
}

// Turns a payment form into the document's transaction type. Bit 128 is masked out first, so a
// stored 132 becomes 4 and gives "K", and 129 becomes 1 and gives "G". The rest is compared as a
// whole, not bit by bit: any other value, or an unknown form, gives an empty type.
QString TdmZapTrBO::typTransakcjiFormy(qint32 FormaPlID)
{
    db::SqlQuery q(LocalSession, QStringLiteral("select coalesce(typ, 0) from formplat where id = :id"));
    q.bind(QStringLiteral(":id"), FormaPlID);
    q.run();
    const qint64 typ = q.next() ? (q.integer(0) & ~qint64(128)) : 0;
    if (typ == 1)
        return QStringLiteral("G");
    if (typ == 4)
        return QStringLiteral("K");
    return QString();
}

// Records the card payment of a document. It is called between the save and the commit: the total
// and the transaction number are then settled, and an exception from here still takes the document
// back. The time of day in the expiry date is dropped.
void TdmZapTrBO::zapiszKarte(TdmDokRozch &d, qint32 NrTransakcji, const QString &NrKarty, const QDateTime &dataWaz,
                             qint32 FormaPlID, const QString &NrTransTerminala, const QString &opis)
{
    std::unique_ptr<devices::TdmCardTrans> karty =
        m_srodowisko.CardTrans ? m_srodowisko.CardTrans(LocalSession) : devices::CreateCardTrans(LocalSession);
    karty->ZapiszTrans(NrTransakcji, d.RazemWartosc(), NrKarty, dataWaz.date(), FormaPlID, QString(), NrTransTerminala,
                       QString(), opis);
}

// Moves a row of tankowania to the archive under the saved position's id and deletes the original.
// Both steps belong in the caller's transaction, or a failure between them would leave the
// fuelling in both places. This method itself moves neither the totalizer nor the tank's stock.
void TdmZapTrBO::archiwizujTankowanie(qint32 TankowanieID, qint32 PozTrSprzID)
{
    db::SqlQuery q(LocalSession, QStringLiteral("select paliwoid, iddystr, wazid, cenajedn, ilosc from tankowania "
                                                "where id = :id"));
    q.bind(QStringLiteral(":id"), TankowanieID);
    q.run();
    // A fuelling that is gone, for example because it has been booked already, raises here; the
    // open transaction then takes the new document back with it.
    if (!q.next())
        throw EBODokRozch(QStringLiteral("Tankowanie %1, nie istnieje ").arg(TankowanieID));
    // The row already holds hundredths, so a stored 3000 becomes the value 3000.00 that
    // ZapiszDoTankArch expects. fromHundredths would make it 30.00 and archive a hundredth of the
    // fuel.
    ZapiszDoTankArch(qint32(q.integer(QStringLiteral("paliwoid"))), qint32(q.integer(QStringLiteral("iddystr"))),
                     qint32(q.integer(QStringLiteral("wazid"))), PozTrSprzID,
                     qint32(q.integer(QStringLiteral("cenajedn"))), Currency::fromInt(q.integer(QStringLiteral("ilosc"))),
                     TankowanieID, QString());
    DeleteTankowanie(TankowanieID);
}

// Fills the header shared by the fuelling documents. The contractor is set first, so the fields
// written afterwards replace whatever that step put into them. The caller chooses the kind of
// document and the payer itself.
void TdmZapTrBO::naglowekDokumentu(TdmDokRozch &d, qint32 KontrahentID, qint32 AutoID, const QString &NrKartaAuto,
                                   qint32 KierowcaID, const QString &OdbiorcaDok, const QString &NrKartaKierowca,
                                   qint32 DzialID, qint32 LicznikKM, const QString &MPK, const QString &RodzKoszt,
                                   const QString &KodKoszt, const QString &KartaDrogowa, Currency Gestosc,
                                   Currency Temperatura)
{
    d.UstawKontrah(KontrahentID, false);
    // One reading of the clock serves both dates. Two readings could fall on either side of
    // midnight and give the sale and the document different days.
    const QDateTime teraz = zegar().now();
    d.SetDataSprz(teraz);
    d.SetDataWystawienia(teraz);
    naglowek(d, "odsetkiprocent", 0);
    naglowek(d, "kartadrogowa", KartaDrogowa);
    // Without a vehicle, or with an id that is not found, the registration stays empty and is
    // still written, so no earlier value is left in the header.
    QString nrRej;
    if (AutoID > 0) {
        db::SqlQuery a(LocalSession, QStringLiteral("select nrrej from auto where id = :id"));
        a.bind(QStringLiteral(":id"), AutoID);
        a.run();
        if (a.next())
            nrRej = a.text(QStringLiteral("nrrej"));
    }
    naglowek(d, "idauto", AutoID);
    naglowek(d, "numerrej", nrRej);
    d.SetNrRej(nrRej);
    naglowek(d, "nrkartaauto", NrKartaAuto);
    naglowek(d, "idkierowca", KierowcaID);
    naglowek(d, "odbiorcadok", OdbiorcaDok);
    d.SetOdbiorcaDok(OdbiorcaDok);
    naglowek(d, "nrkartakierowca", NrKartaKierowca);
    // The argument DzialID is stored in the column kontoid.
    naglowek(d, "kontoid", DzialID);
    naglowek(d, "licznikkm", LicznikKM);
    naglowek(d, "mpk", MPK);
    naglowek(d, "rodzkoszt", RodzKoszt);
    naglowek(d, "kodkoszt", KodKoszt);
    d.SetGestosc(Gestosc);
    d.SetTemperatura(Temperatura);
}

namespace {

struct TKontrahentBO
{
    // The contractor's preferred document: 4 selects an internal issue, any other value a delivery
    // note.
    qint32 TypDokWy = 0;
    // Bit flags; ZapiszDokRozch tests 0x20 before it marks a fleet document.
    qint64 Opcje = 0;
};

// Reads the contractor's document settings. An unknown contractor is no error here: both fields
// stay 0, which means a delivery note and no flags.
TKontrahentBO kontrahent(const QSqlDatabase &db, qint32 id)
{
    db::SqlQuery q(db, QStringLiteral("select typdokwy, opcje from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    TKontrahentBO k;
    if (q.next()) {
        k.TypDokWy = qint32(q.integer(QStringLiteral("typdokwy")));
        k.Opcje = q.integer(QStringLiteral("opcje"));
    }
    return k;
}

QString kierowca(const QSqlDatabase &db, qint32 id)
{
    // Each part has its own coalesce because in SQL a null joined with || makes the whole text
    // null; a driver with no first name would otherwise lose the surname as well. An unknown id
    // gives an empty text.
    db::SqlQuery q(db, QStringLiteral("select coalesce(nazwisko, '') || ' ' || coalesce(imie, '') from bokierowca "
                                      "where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    return q.next() ? q.text(0) : QString();
}

// Sets the document type and its transaction type as a pair: 4 with "Z" for an internal issue, 3
// with "W" for a delivery note. Setting them here together keeps one from changing without the
// other. It overwrites a transaction type set earlier.
void ustawRodzaj(TdmDokRozch &d, bool rw)
{
    d.SetTypDok(rw ? 4 : 3);
    d.SetTypTransakcji(rw ? QStringLiteral("Z") : QStringLiteral("W"));
}

} // namespace

// On success the engine of the attempt that worked is left in dmDokRozch for the caller to read.
// The steps in 'kroki' may run twice, so each must be repeatable: what they write to the database
// is undone with the failed transaction, but what they change in memory is not.
void TdmZapTrBO::zapiszWDwochProbach(const TKrokiZapisu &kroki, qint32 &aDokID)
{
    for (int proba = 1; proba <= 2; ++proba) {
        // On the second pass this is the engine of the failed attempt. It is thrown away and not
        // reused, because its document has already been through part of a save.
        if (dmDokRozch) {
            dmDokRozch.reset();
            log(QStringLiteral("Kolejna próba ..."));
        }
        log(QStringLiteral("Tworzy dokument ..."));
        dmDokRozch = nowySilnik();
        TdmDokRozch &d = *dmDokRozch;
        // The document is built before the try block and before the transaction. Reading prices
        // and discounts thus holds no locks of the save, and an exception from building goes
        // straight to the caller without a second attempt.
        kroki.Buduj(d);
        log(QStringLiteral("Start zapis dok..."));
        try {
            db::Transaction tx = db::Transaction::begin(LocalSession);
            log(QStringLiteral("Zapis dokumentu"));
            // The transaction must be open at this point, since the totalizer steps set savepoints
            // inside it.
            kroki.Liczniki();
            d.Zapisz(false);
            aDokID = d.DokID();
            NrDok = d.NrDok();
            // Must follow the assignment of NrDok, which it replaces with the extended number.
            dopiszSuffix(aDokID);
            log(QStringLiteral("Zdjęcie ze zbiornika"));
            kroki.Zbiorniki();
            log(QStringLiteral("Zapis do TankArch"));
            kroki.Archiwum(d);
            // The hook runs while everything can still be taken back: an exception from it counts
            // as a failed attempt. If the commit itself then fails, the hook is called again for
            // the new document, so its effects outside the database must bear repeating.
            if (onBeforeCommit) {
                log(QStringLiteral("Wykonuje \"onBeforeCommit\" "));
                onBeforeCommit(d);
            }
            tx.commitOrThrow();
            log(QStringLiteral("Zapisał dokument nr: ") + NrDok + QStringLiteral("\r\n"));
            return;
        } catch (const std::exception &e) {
            // The number and the id belong to a document that was rolled back and must not reach
            // the caller. The transaction object has already gone out of scope here, so the wait
            // below holds no locks.
            NrDok.clear();
            aDokID = 0;
            log(KlasaBledu(e) + QStringLiteral(" - ") + tekstBledu(e));
            czekaj(2000);
            if (proba == 2) {
                log(QStringLiteral("Przekroczono maksymalną ilość prób zapisu !"));
                // The type matters: ZapiszDokRozch lets EBODokRozch through unchanged and puts a
                // prefix on other errors.
                throw EBODokRozch(tekstBledu(e));
            }
        }
    }
}

// Collects the data that stays the same for both attempts, describes the steps as lambdas and
// leaves their order to zapiszWDwochProbach. The lambdas capture local variables by reference,
// which holds because they are run before this method returns. Results are read from the engine
// after the save and before the guard releases it.
bool TdmZapTrBO::ZapiszDokRozch(bool DokumentFlotowy, qint32 IDDisp, qint32 TankowanieID, Currency Ilosc,
                                qint32 PozTowID, qint32 CenaJedn, qint32 IDWaz, qint32 KontrahentID, qint32 KierowcaID,
                                qint32 AutoID, const QString &NrKartaAuto, const QString &NrKartaKierowca,
                                qint32 DzialID, qint32 LicznikKM, qint32 &aDokID, Currency &Kwota,
                                const QString &aZlecenie, const QString &aKartaDrogowa, const QString &aMPK,
                                const QString &aKodKoszt, const QString &aRodzKoszt, Currency aGestosc,
                                Currency aTemperatura, qint32 aWystawDokumentTyp)
{
    log(QStringLiteral("Zapis Tankowanie IDDisp:%1, TankowanieID:%2, Ilosc:%3, CenaJedn:%4, IdWaz:%5, KontrahentID:%6, "
                       "KierowcaID:%7, AutoID:%8, NrKartaAuto:%9, NrKartaKierowca:%10 ")
            .arg(IDDisp).arg(TankowanieID).arg(CurrRawToInt(Ilosc)).arg(CenaJedn).arg(IDWaz).arg(KontrahentID)
            .arg(KierowcaID).arg(AutoID).arg(NrKartaAuto, NrKartaKierowca));
    ZwolnijSilnik zwolnij{dmDokRozch};
    ClearZmienneDlaTanka();
    try {
        const TZrodlo zr = zrodlo(IDDisp, IDWaz);
        const TKontrahentBO k = kontrahent(LocalSession, KontrahentID);
        qint32 pozID = 0;
        TKrokiZapisu kroki;
        kroki.Buduj = [&](TdmDokRozch &d) {
            // A type given by the caller outranks the contractor's setting. With 0 a contractor
            // set to 4 gets an internal issue; with 3 the same contractor gets a delivery note.
            const qint32 rodzaj = aWystawDokumentTyp < 1 ? k.TypDokWy : aWystawDokumentTyp;
            ustawRodzaj(d, rodzaj == 4);
            d.SetPlatnikID(0);
            naglowekDokumentu(d, KontrahentID, AutoID, NrKartaAuto, KierowcaID, kierowca(LocalSession, KierowcaID),
                              NrKartaKierowca, DzialID, LicznikKM, aMPK, aRodzKoszt, aKodKoszt, aKartaDrogowa,
                              aGestosc, aTemperatura);
            // The fleet mark needs both the caller's wish and the contractor's 0x20 flag. It is
            // or-ed in, so the other state bits stay.
            if (DokumentFlotowy && (k.Opcje & 0x20) != 0)
                d.SetStanDokumentu(d.StanDokumentu() | 0x20000);

            // The calculator and the position take currency units and litres, so 650 becomes 6.50
            // and 3000.00 becomes 30.00. The totalizer, tank and archive steps further down get
            // the values in hundredths, unconverted.
            const Currency cena = Currency::fromHundredths(CenaJedn);
            // value(0) yields an empty row if the calculator returns none, where a plain index
            // would read past the end.
            const TRabatWiersz r =
                obliczRabaty(KontrahentID, NrKartaAuto, NrKartaKierowca,
                             {TWierszKalkulatora{1, PozTowID, cena, Ilosc.hundredthsToValue(), zr.MagazynID}}).value(0);
            log(QStringLiteral("Dodaje pozycje CenaBezRabatu ") + r.CenaBezRabatu.toDecimalString(2));
            // The position is entered at the price before discount and the discount is added
            // separately. pozID is kept for the archive step, which runs after the save, and is
            // set anew on each attempt.
            pozID = d.DodajPozSprz(PozTowID, PozTowID, zr.MagazynID, Ilosc.hundredthsToValue(), r.CenaBezRabatu, zr.KodKresk,
                                   QString(), 0, 0, r.CenaBazowa, 0, 0, r.CenaDystr, 0, r.Odchylenie,
                                   r.OdchylenieProc);
            // The discount is tied to the product, which is unambiguous because this document has
            // one position. The batch method ties it to the position instead.
            d.DodajRabat4PozTow(PozTowID, r.RabatTyp == 1, r.RabatWartosc, true);
            log(QStringLiteral("Dodaje rabat: ") + r.RabatWartosc.toDecimalString(2));
        };
        // Inside the document's transaction: a document that is not saved
        // must not leave its litres on the totalizer.
        kroki.Liczniki = [&] {
            ustawLicznikZPonowieniem(PozTowID, IDDisp, IDWaz, Ilosc, 1000, QStringLiteral("UstawLicznik"));
        };
        kroki.Zbiorniki = [&] { ZdejmijZeZbiornika(IDDisp, IDWaz, Ilosc); };
        // The position's database id is looked up here, after the save, from the id the engine
        // gave while building. The archive receives the price the caller passed in, before any
        // discount.
        kroki.Archiwum = [&](TdmDokRozch &d) {
            ZapiszDoTankArch(PozTowID, IDDisp, IDWaz, d.GetPozTrSprzID4Poz(pozID), CenaJedn, Ilosc, TankowanieID,
                             aZlecenie);
        };
        zapiszWDwochProbach(kroki, aDokID);
        // The engine may only be taken here: the steps above replace dmDokRozch on each attempt,
        // so an earlier reference would be left dangling.
        TdmDokRozch &d = *dmDokRozch;
        Kwota = d.RazemWartosc();
        wynikiDokumentu(d);
        kolejkaSKID(PozTowID, Ilosc, CenaJedn, AutoID, LicznikKM);
        return true;
    } catch (const EBODokRozch &) {
        throw;
    } catch (const std::exception &e) {
        log(KlasaBledu(e) + QStringLiteral(" - TdmZapTrBO.ZapiszDokRozch - ") + tekstBledu(e));
        throw std::runtime_error((QStringLiteral("TdmZapTrBO.ZapiszDokRozch BO ") + tekstBledu(e)).toStdString());
    }
}

// Books the whole list as one document, all fuellings or none. Three lists run in parallel by
// index: the fuellings, their sources and the calculator's rows. The Kwota of a list entry is just
// logged; the amount returned is the engine's total.
bool TdmZapTrBO::ZapiszDokRozchTankowania(qint32 KontrahentID, qint32 KierowcaID, qint32 AutoID,
                                          const QString &NrKartaAuto, const QString &NrKartaKierowca, qint32 DzialID,
                                          qint32 &aDokID, Currency &Kwota)
{
    // Checked before the guard and before the clearing, so a call with an empty list leaves the
    // module's engine and the results of the previous operation alone.
    if (vtTankowania.IsEmpty()) {
        log(QStringLiteral("Brak pozycji dokumentu KontrahentID:%1, KierowcaID:%2, AutoID:%3, NrKartaAuto:%4, "
                           "NrKartaKierowca:%5.")
                .arg(KontrahentID).arg(KierowcaID).arg(AutoID).arg(NrKartaAuto, NrKartaKierowca));
        return false;
    }
    ZwolnijSilnik zwolnij{dmDokRozch};
    ClearZmienneDlaTanka();
    try {
        for (const TTankowanieVT &t : vtTankowania.Wiersze)
            log(QStringLiteral("Zapis Tankowan IDDisp:%1, TankowanieID:%2, Ilosc:%3, CenaJedn:%4, Kwota:%5, IdWaz:%6, "
                               "KontrahentID:%7, KierowcaID:%8, AutoID:%9, NrKartaAuto:%10, NrKartaKierowca:%11 "
                               "Pamiec %12")
                    .arg(t.DystrybutorId).arg(t.TankowanieId).arg(CurrRawToInt(t.Ilosc)).arg(CurrRawToInt(t.Cena))
                    .arg(CurrRawToInt(t.Kwota)).arg(t.WazId).arg(KontrahentID).arg(KierowcaID).arg(AutoID)
                    .arg(NrKartaAuto, NrKartaKierowca).arg(pamiecProcesu()));
        const TKontrahentBO k = kontrahent(LocalSession, KontrahentID);
        QList<TZrodlo> zrodla;
        QList<TWierszKalkulatora> wiersze;
        // The sources are read once, ahead of both attempts. Quantity and price are converted from
        // hundredths here: 3000.00 at 650.00 goes to the calculator as 30.00 litres at 6.50.
        for (const TTankowanieVT &t : vtTankowania.Wiersze) {
            zrodla << zrodlo(t.DystrybutorId, t.WazId);
            wiersze << TWierszKalkulatora{t.TankowanieId, t.PozTowId, t.Cena.hundredthsToValue(), t.Ilosc.hundredthsToValue(),
                                          zrodla.last().MagazynID};
        }
        TKrokiZapisu kroki;
        kroki.Buduj = [&](TdmDokRozch &d) {
            ustawRodzaj(d, k.TypDokWy == 4);
            d.SetPlatnikID(0);
            naglowekDokumentu(d, KontrahentID, AutoID, NrKartaAuto, KierowcaID, kierowca(LocalSession, KierowcaID),
                              NrKartaKierowca, DzialID, 0, QString(), QString(), QString(), QString(), Currency(),
                              Currency());
            // All rows go to the calculator in one call, so it sees the document as a whole and
            // not one fuelling at a time.
            const QList<TRabatWiersz> rabaty = obliczRabaty(KontrahentID, NrKartaAuto, NrKartaKierowca, wiersze);
            for (int i = 0; i < vtTankowania.Wiersze.size(); ++i) {
                // Not const, since PozID is written back into the list; the archive step finds the
                // saved position by it. A second attempt overwrites the ids of the first.
                TTankowanieVT &t = vtTankowania.Wiersze[i];
                const TRabatWiersz r = rabaty.value(i);
                log(QStringLiteral("Dodaje pozycje CenaBezRabatu ") + r.CenaBezRabatu.toDecimalString(2));
                t.PozID = d.DodajPozSprz(t.PozTowId, t.PozTowId, zrodla[i].MagazynID, t.Ilosc.hundredthsToValue(),
                                         r.CenaBezRabatu, zrodla[i].KodKresk, QString(), 0, 0, r.CenaBazowa, 0, 0,
                                         r.CenaDystr, 0, r.Odchylenie, r.OdchylenieProc);
                // Each fuelling keeps its own discount, also beside another
                // fuelling of the same fuel.
                d.DodajRabat4Poz(t.PozID, r.RabatTyp == 1, r.RabatWartosc, true);
                log(QStringLiteral("Dodaje rabat: ") + r.RabatWartosc.toDecimalString(2));
            }
        };
        // One savepoint covers all the nozzles. If the third of three fails, the first two moves
        // are undone as well, so the second round can start from the beginning without counting
        // any litres twice. A failure in that second round fails the attempt.
        kroki.Liczniki = [&] {
            bool liczniki = false;
            {
                db::Savepoint sp(LocalSession);
                try {
                    for (const TTankowanieVT &t : vtTankowania.Wiersze)
                        UstawLicznik(t.PozTowId, t.DystrybutorId, t.WazId, t.Ilosc);
                    sp.release();
                    liczniki = true;
                } catch (const std::exception &e) {
                    sp.rollback();
                    log(KlasaBledu(e) + QStringLiteral(" - UstawLicznik - ") + tekstBledu(e));
                }
            }
            // The flag carries the outcome out of the inner block, so the wait and the second
            // round start after the savepoint has ended.
            if (!liczniki) {
                czekaj(5000);
                log(QStringLiteral("Wykonuje \"UstawLicznik\" ponownie"));
                for (const TTankowanieVT &t : vtTankowania.Wiersze)
                    UstawLicznik(t.PozTowId, t.DystrybutorId, t.WazId, t.Ilosc);
            }
        };
        kroki.Zbiorniki = [&] {
            for (const TTankowanieVT &t : vtTankowania.Wiersze)
                ZdejmijZeZbiornika(t.DystrybutorId, t.WazId, t.Ilosc);
        };
        kroki.Archiwum = [&](TdmDokRozch &d) {
            for (const TTankowanieVT &t : vtTankowania.Wiersze) {
                // The position is searched for by its id and not taken by the fuelling's index, so
                // this step does not depend on the order in which the engine keeps its positions.
                // -1 means that there is none.
                const int i = [&] {
                    for (int j = 0; j < d.vtPozSprz().size(); ++j)
                        if (d.vtPozSprz()[j].ID == t.PozID)
                            return j;
                    return -1;
                }();
                if (i < 0)
                    continue;
                // The archive gets the price held by the saved position, turned back into
                // hundredths (6.50 gives 650), whereas the single-fuelling methods archive the
                // price they were called with.
                const TPozSprz &p = d.vtPozSprz()[i];
                ZapiszDoTankArch(t.PozTowId, t.DystrybutorId, t.WazId, p.PozTrSprzID,
                                 qint32(p.Cena.toHundredths()), t.Ilosc,
                                 t.TankowanieId, QString());
            }
        };
        zapiszWDwochProbach(kroki, aDokID);
        TdmDokRozch &d = *dmDokRozch;
        Kwota = d.RazemWartosc();
        wynikiDokumentu(d);
        // Reached after the commit; the engine is released when the method returns, so the totals
        // had to be copied first.
        return true;
    } catch (const std::exception &e) {
        // Here every failure ends in the log and a false result, including the EBODokRozch of the
        // second attempt, unlike ZapiszDokRozch, which raises.
        log(KlasaBledu(e) + QStringLiteral(" - TdmZapTrBO.ZapiszDokRozchTankowania - ") + tekstBledu(e));
        return false;
    }
}

// Saves the terminal's fuelling in a single attempt: there is no retry, neither for the document
// nor for the totalizer. The order is build, discount, transaction number, save with all stock
// steps, and then the queue. The inner handler clears the results and raises; the outer one turns
// that into false.
bool TdmZapTrBO::RozoReraroru_ZapiszDokRozch(qint32 TypDokWyjsciowy, qint32 IDDisp, qint32 TankowanieID,
                                             Currency Ilosc, qint32 PozTowID, Currency CenaJedn, qint32 IDWaz,
                                             qint32 KontrahentIDOdbiorcaDok, qint32 KierowcaID, qint32 PlatnikID,
                                             qint32 AutoID, const QString &NrKartaAuto, const QString &NrKartaKierowca,
                                             qint32 DzialID, qint32 LicznikKM, qint32 &aDokID, Currency &Kwota,
                                             const QString &Zlecenie, const QString &KartaDrogowa, const QString &MPK,
                                             const QString &KodKoszt, const QString &RodzKoszt, bool NaFlote,
                                             Currency Gestosc, Currency Temperatura, const QString &NrKarty,
                                             const QDateTime &TerminWaznosciKarty,
                                             const QString &NrTransakcjiTerminla)
{
    // The price arrives in currency units, while the log, the archive and the queue take
    // hundredths: 6.50 becomes 650.
    const qint32 cenaGrosze = qint32(CenaJedn.toHundredths());
    log(QStringLiteral("Zapis Tankowanie IDDisp:%1, TankowanieID:%2, Ilosc:%3, CenaJedn:%4, IdWaz:%5, KontrahentID:%6, "
                       "KierowcaID:%7, AutoID:%8, NrKartaAuto:%9, NrKartaKierowca:%10 ")
            .arg(IDDisp).arg(TankowanieID).arg(CurrRawToInt(Ilosc)).arg(cenaGrosze).arg(IDWaz)
            .arg(KontrahentIDOdbiorcaDok).arg(KierowcaID).arg(AutoID).arg(NrKartaAuto, NrKartaKierowca));
    ZwolnijSilnik zwolnij{dmDokRozch};
    ClearZmienneDlaTanka();
    try {
        const TZrodlo zr = zrodlo(IDDisp, IDWaz);
        const TKontrahentBO k = kontrahent(LocalSession, KontrahentIDOdbiorcaDok);
        log(QStringLiteral("Tworzy dokument ..."));
        dmDokRozch = nowySilnik();
        TdmDokRozch &d = *dmDokRozch;
        // An internal issue needs two things: the caller did not ask for type 3, and the
        // contractor's setting is 4. A requested 4 alone is not enough and gives a delivery note.
        ustawRodzaj(d, TypDokWyjsciowy != 3 && k.TypDokWy == 4);
        // The recipient is the card number, followed by the driver's name when a driver is known.
        QString odbiorca = NrKarty;
        if (KierowcaID > 0)
            odbiorca = NrKarty + QStringLiteral(" ") + kierowca(LocalSession, KierowcaID);
        naglowekDokumentu(d, KontrahentIDOdbiorcaDok, AutoID, NrKartaAuto, KierowcaID, odbiorca, NrKartaKierowca,
                          DzialID, LicznikKM, MPK, RodzKoszt, KodKoszt, KartaDrogowa, Gestosc, Temperatura);
        if (PlatnikID > 0)
            d.UstawPlatnika(PlatnikID);
        else
            d.SetPlatnikID(0);
        naglowek(d, "nrkartatransakcja", NrKarty);

        // This first round uses the dispenser's price and mainly answers whether a discount is
        // due. If there is none, its row is used for the position as it stands.
        TRabatWiersz r = obliczRabaty(KontrahentIDOdbiorcaDok, NrKartaAuto, NrKartaKierowca,
                                      {TWierszKalkulatora{1, PozTowID, CenaJedn, Ilosc.hundredthsToValue(), zr.MagazynID}})
                             .value(0);
        if (r.RabatWartosc != Currency()) {
            // A discount is granted from the catalogue price, not the dispenser's.
            db::SqlQuery c(LocalSession, QStringLiteral("select coalesce(cenasprzedazy, 0) from poztow where id = :id"));
            c.bind(QStringLiteral(":id"), PozTowID);
            c.run();
            // The second result replaces the first completely. With 6.50 at the dispenser and 670
            // in the catalogue, the discount and the base price are worked out from 6.70. A
            // product that is not found falls back to the dispenser's price.
            const Currency katalog =
                c.next() ? Currency::fromHundredths(c.integer(0)) : CenaJedn;
            r = obliczRabaty(KontrahentIDOdbiorcaDok, NrKartaAuto, NrKartaKierowca,
                             {TWierszKalkulatora{1, PozTowID, katalog, Ilosc.hundredthsToValue(), zr.MagazynID}})
                    .value(0);
        }
        log(QStringLiteral("Dodaje pozycje CenaBezRabatu ") + r.CenaBezRabatu.toDecimalString(2));
        const qint32 pozID = d.DodajPozSprz(PozTowID, PozTowID, zr.MagazynID, Ilosc.hundredthsToValue(), r.CenaBezRabatu,
                                            zr.KodKresk, QString(), 0, 0, r.CenaBazowa, 0, 0, r.CenaDystr, 0,
                                            r.Odchylenie, r.OdchylenieProc);
        d.DodajRabat4PozTow(PozTowID, r.RabatTyp == 1, r.RabatWartosc, false);
        log(QStringLiteral("Dodaje rabat: ") + r.RabatWartosc.toDecimalString(2));

        // The sale number is taken in a short transaction of its own, so no
        // other workstation waits on its counter while the document is saved.
        try {
            // This transaction has to be finished before the document's own begins below on the
            // same session. Once committed, the number stays used even if the save then fails, so
            // gaps in the numbering are possible.
            db::Transaction krotka = db::Transaction::begin(LocalSession);
            d.NadajNrTrans();
            krotka.commitOrThrow();
        } catch (const std::exception &e) {
            // Going on is safe: without a number the save draws one inside
            // its own transaction. A number whose drawing was rolled back
            // must not be kept, or two sales would share it.
            d.SetNrTrans(-1);
            log(QStringLiteral("Numer transakcji nie nadany przed zapisem (nada go zapis): ")
                + QString::fromUtf8(e.what()));
        }
        // The caller's flag is enough here; the contractor's 0x20 option is not consulted, unlike
        // in ZapiszDokRozch.
        if (NaFlote)
            d.SetStanDokumentu(d.StanDokumentu() | 0x20000);
        log(QStringLiteral("Start zapis dok..."));
        try {
            db::Transaction tx = db::Transaction::begin(LocalSession);
            log(QStringLiteral("Zapis dokumentu"));
            // Called directly, without a savepoint: an error here ends the save and rolls
            // everything back.
            UstawLicznik(PozTowID, IDDisp, IDWaz, Ilosc);
            d.Zapisz(false);
            aDokID = d.DokID();
            NrDok = d.NrDok();
            dopiszSuffix(aDokID);
            log(QStringLiteral("Zdjęcie ze zbiornika"));
            ZdejmijZeZbiornika(IDDisp, IDWaz, Ilosc);
            if (!NrKarty.isEmpty() && TerminWaznosciKarty.isValid() && d.TypTransakcji() == QLatin1String("K"))
                zapiszKarte(d, d.NrTrans(), NrKarty, TerminWaznosciKarty, 0, NrTransakcjiTerminla, QString());
            log(QStringLiteral("Zapis do TankArch"));
            // The archive keeps the dispenser's price from the call, even when the position was
            // built from the catalogue price because of a discount.
            ZapiszDoTankArch(PozTowID, IDDisp, IDWaz, d.GetPozTrSprzID4Poz(pozID, false), cenaGrosze, Ilosc,
                             TankowanieID, Zlecenie);
            tx.commitOrThrow();
            log(QStringLiteral("Zapisał dokument nr: ") + NrDok + QStringLiteral("\r\n"));
        } catch (const std::exception &e) {
            // The rolled-back document's number and id must not be reported to the caller.
            NrDok.clear();
            aDokID = 0;
            log(KlasaBledu(e) + QStringLiteral(" - ") + tekstBledu(e) + QStringLiteral("  ilość:")
                + FormatFloatSep(QStringLiteral(",0.00"), QLatin1Char(','), Ilosc));
            throw EBODokRozch(tekstBledu(e));
        }
        Kwota = d.RazemWartosc();
        wynikiDokumentu(d);
        try {
            kolejkaSKID(PozTowID, Ilosc, cenaGrosze, AutoID, LicznikKM);
        } catch (const std::exception &e) {
            // The document is saved; the head-office queue is an extra whose
            // failure must not report the sale as lost.
            log(KlasaBledu(e) + QStringLiteral(" - TdmZapTrBO.RozoReraroru_ZapiszDokRozch.SKID - ") + tekstBledu(e));
        }
        return true;
    } catch (const std::exception &e) {
        log(KlasaBledu(e) + QStringLiteral(" - TdmZapTrBO.RozoReraroru_ZapiszDokRozch - ") + tekstBledu(e));
        return false;
    }
}

// Books one waiting fuelling as a receipt, in one attempt. The engine takes the fuelling by its
// id, and after the save the row is moved to the archive in the same transaction, so the receipt
// and the move stand or fall together.
qint32 TdmZapTrBO::ZapiszParagonNaTank(qint32 TankowanieID, qint32 FormaPlID, qint32 UzytkownikID, qint32 KasaID)
{
    ZwolnijSilnik zwolnij{dmDokRozch};
    ClearZmienneDlaTanka();
    try {
        dmDokRozch = nowySilnik();
        TdmDokRozch &d = *dmDokRozch;
        // 0 keeps the user that nowySilnik has already set.
        if (UzytkownikID != 0)
            d.SetUzytkownikID(UzytkownikID);
        d.SetTypDok(db::TypDokParagon);
        const QDateTime teraz = zegar().now();
        d.SetDataSprz(teraz);
        d.SetDataWystawienia(teraz);
        d.DodajFormaPl(FormaPlID, 0, Currency());
        d.SetNrTrans(0);
        if (KasaID != 0)
            d.SetKasaID(KasaID);
        d.SetTypTransakcji(typTransakcjiFormy(FormaPlID));
        d.DodajTankowanie(TankowanieID, Currency());
        db::Transaction tx = db::Transaction::begin(LocalSession);
        d.Zapisz(false);
        // The position id exists in the database only after the save, which is why archiving
        // follows it. The position is found by the fuelling's id.
        archiwizujTankowanie(TankowanieID, d.GetPozTrSprzID4TankID(TankowanieID, false));
        tx.commitOrThrow();
        wynikiDokumentu(d);
        // The number is read before the guard releases the engine.
        return d.NrTrans();
    } catch (const std::exception &e) {
        throw EBODokRozch(tekstBledu(e));
    }
}

// The common body of the terminal's receipt and invoice; 'faktura' chooses between them, and
// WystawTypDok counts only when it is true. Every failure becomes an EBODokRozch for the caller,
// and nothing is logged here.
qint32 TdmZapTrBO::zapiszTerminal(bool faktura, qint32 WystawTypDok, qint32 NrTransakcji, qint32 NrParagonu,
                                  qint32 UserID, qint32 WalutaID, Currency WalutaIlosc, Currency WalutaKurs,
                                  qint32 TankowanieID, qint32 FormaPlID, const QString &NrKarty,
                                  const QDateTime &TerminWaznosci, const QString &NrTransTerminla,
                                  const QString &OpisKarty, qint32 KasaID, qint32 PlatnikID, qint32 KontrahentID,
                                  qint32 AutoID)
{
    ZwolnijSilnik zwolnij{dmDokRozch};
    ClearZmienneDlaTanka();
    try {
        dmDokRozch = nowySilnik();
        TdmDokRozch &d = *dmDokRozch;
        d.SetUzytkownikID(UserID);
        const QDateTime teraz = zegar().now();
        d.SetDataSprz(teraz);
        d.SetDataWystawienia(teraz);
        // Must come before the choice of document below: ustawRodzaj replaces this type with "Z"
        // or "W".
        d.SetTypTransakcji(typTransakcjiFormy(FormaPlID));
        if (!faktura) {
            d.SetTypDok(db::TypDokParagon);
            d.DodajFormaPl(FormaPlID, 0, Currency());
            d.SetNrParagonu(NrParagonu);
        } else if (WystawTypDok == 1) {
            d.SetTypDok(1);
            d.DodajFormaPl(FormaPlID, 0, Currency());
            d.SetStanDokumentu(d.StanDokumentu() | 0x10);
        } else {
            // Delivery notes and internal issues get no payment form. As their transaction type is
            // no longer "K", the card record below is skipped for them even when the form was a
            // card.
            ustawRodzaj(d, WystawTypDok == 4);
        }
        d.SetNrTrans(NrTransakcji);
        // The till comes from the first source that has one: the argument, then the environment's
        // function, then the cash-desk module.
        d.SetKasaID(KasaID != 0 ? KasaID : (m_srodowisko.KasaModulu ? m_srodowisko.KasaModulu() : cash::eKasaGetID()));
        if (KontrahentID > 0)
            d.UstawKontrah(KontrahentID, false);
        // These fields apply to the invoice side only. A receipt got its number above and carries
        // no payer or vehicle from here.
        if (faktura) {
            d.SetNrParagonu(0);
            if (PlatnikID > 0)
                d.UstawPlatnika(PlatnikID);
            else
                d.SetPlatnikID(PlatnikID);
            naglowek(d, "idauto", AutoID);
            if (AutoID > 0)
                d.UstawAuto(AutoID);
        }
        // The returned position id links a foreign-currency payment to this fuelling. That entry
        // is made when a currency was given and the engine has a currency list, as the pointer may
        // be null.
        const qint32 pozID = d.DodajTankowanie(TankowanieID, Currency());
        if (WalutaID > 0 && d.WalutaPrzych())
            d.WalutaPrzych()->DodajPozycje(WalutaID, WalutaIlosc, WalutaKurs, pozID, true);

        db::Transaction tx = db::Transaction::begin(LocalSession);
        d.Zapisz(false);
        // Done after the save, when the total and the transaction number are final, and before the
        // commit, so a failed card record also cancels the document.
        if (d.TypTransakcji() == QLatin1String("K"))
            zapiszKarte(d, d.NrTrans(), NrKarty, TerminWaznosci, FormaPlID, NrTransTerminla, OpisKarty);
        // The fuelling leaves tankowania in the same transaction, so it cannot be sold a second
        // time once the document is committed.
        archiwizujTankowanie(TankowanieID, d.GetPozTrSprzID4TankID(TankowanieID, false));
        tx.commitOrThrow();
        // No loyalty-points handler is installed in the back office, so the
        // loyalty card of the sale is not handed on.
        wynikiDokumentu(d);
        return d.NrTrans();
    } catch (const std::exception &e) {
        throw EBODokRozch(tekstBledu(e));
    }
}

qint32 TdmZapTrBO::RozoReraroru_ZapiszParagonZTankowania(
    qint32 NrTransakcji, qint32 NrParagonu, qint32 UserID, qint32 WalutaID, Currency WalutaIlosc, Currency WalutaKurs,
    qint32 TankowanieID, qint32 FormaPlID, const QString &NrKarty, const QDateTime &TerminWaznosci,
    const QString &NrTransTerminla, const QString &, const QString &OpisKarty, qint32 KasaID, qint32 KontrahentID)
{
    // The 12 has no effect, because the document type is read for invoices only. Payer and vehicle
    // are passed as 0, and the unnamed argument is not used.
    return zapiszTerminal(false, 12, NrTransakcji, NrParagonu, UserID, WalutaID, WalutaIlosc, WalutaKurs, TankowanieID,
                          FormaPlID, NrKarty, TerminWaznosci, NrTransTerminla, OpisKarty, KasaID, 0, KontrahentID, 0);
}

qint32 TdmZapTrBO::RozoReraroru_ZapiszZakture(qint32 WystawTypDok, qint32 NrTransakcji, qint32 UserID, qint32 WalutaID,
                                              Currency WalutaIlosc, Currency WalutaKurs, qint32 TankowanieID,
                                              qint32 FormaPlID, const QString &NrKarty,
                                              const QDateTime &TerminWaznosciKarty, const QString &NrTransTerminla,
                                              const QString &, const QString &OpisKarty, qint32 KasaID,
                                              qint32 PlatnikID, qint32 KontrahentID, qint32 AutoID)
{
    // The receipt number is passed as 0, and the unnamed argument is not used. WystawTypDok
    // decides between an invoice (1), an internal issue (4) and a delivery note (any other value).
    return zapiszTerminal(true, WystawTypDok, NrTransakcji, 0, UserID, WalutaID, WalutaIlosc, WalutaKurs, TankowanieID,
                          FormaPlID, NrKarty, TerminWaznosciKarty, NrTransTerminla, OpisKarty, KasaID, PlatnikID,
                          KontrahentID, AutoID);
}

} // namespace vask::sales
