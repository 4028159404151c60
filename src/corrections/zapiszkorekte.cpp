// The correction writer: the correction document with its number, positions
// and payments, the stock, fuel and markdown effects of its rows, and what
// follows from it for the corrected document and its neighbours, in one
// transaction on the engine's session.

#include "corrections/korektarozch.h"
#include "corrections/korektawspolne.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/stationvars.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/datetext.h"
#include "core/util/uzytkownikdesc.h"
#include "corrections/dokprzych.h"
#include "corrections/korektynaglowka.h"
#include "db/records/dataczas.h"
#include "db/records/writtenrows.h"
#include "db/sql/pipeline.h"
#include "db/sql/sqlquery.h"
#include "db/sql/textresult.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "db/storage/managerstorageaccess.h"
#include "devices/cards/changefleetlimit.h"
#include "goods/prices/dmprzeceny.h"
#include "print/printers.h"
#include "print/vorbenk.h"
#include "sales/dmdokrozch.h"
#include "sales/doctexts.h"
#include "sales/podliczenie.h"
#include "sales/dokrozchdruk.h"
#include "sales/ksefswitches.h"
#include "sales/salestables.h"
#include "sales/zapnagltr.h"
#include "seams/loyalty/korektapunktow.h"
#include "tills/dmwalutaobca.h"

#include <QHash>
#include <QScopeGuard>

namespace vask::corrections {

namespace {

// The divisor of percentages and of quantities kept in hundredths.
const Currency kSetka = Currency::fromInt(100);

void logZapisu(const QString &text)
{
    TdmKorektaRozchEngine::Log(text);
}

QString tekstBledu(const std::exception &e)
{
    // The messages raised here are made with toStdString, which gives UTF-8, so Polish letters
    // survive the way back into the log.
    return QString::fromUtf8(e.what());
}

// The net unit price after the discount in grosze.
qint32 cenaJednostkowa(const TPozKorekty &w)
{
    // RabatProcPo equal to 1 makes RabatWarPo a percentage; otherwise it is an amount off the unit
    // price. With CenaPo 10.00, a percentage of 15 gives 8.50 and so 850, and an amount of 1.50
    // gives the same 850.
    if (w.RabatProcPo == Currency::fromInt(1))
        return qint32(w.CenaPo.mulDiv(kSetka - w.RabatWarPo, kSetka, 2).toHundredths());
    return qint32((w.CenaPo - w.RabatWarPo).toHundredths());
}

db::TStorageAccess &pulaProgramu()
{
    // One pool for the whole process, made at first use. Its address goes into the return
    // document's environment, so it has to outlive every engine.
    static db::TManagerStorageAccess pool;
    return pool;
}

const QString kDokumentKorekty = QStringLiteral("dmDokKor.Naglowek");

// A stored header of the table set; 'zakres' follows the statement (a lock).
db::TRecNaglDokRozch czytajNaglowek(db::StatementCache &zapytania, const QSqlDatabase &db, const sales::TSalesTables &t,
                                    qint32 id, const QString &zakres = {})
{
    // The lock text becomes part of the statement, so a locking and a plain read are two different
    // statements in the cache. The record is returned by value and does not depend on the query,
    // which the next read runs again.
    const auto &opis = db::TNaglDokRozchDAccess::Desc();
    db::SqlQuery &n = zapytania.query(db, QStringLiteral("select ") + opis.selectList() + QStringLiteral(" from ")
                                              + t.NaglDokRozch + QStringLiteral(" where ID = :ID") + zakres);
    n.bind(QStringLiteral(":ID"), id);
    n.run();
    if (!n.next())
        throw EKorektaRozch(QStringLiteral("Nie znaleziono dokumentu (ID=%1).").arg(id).toStdString());
    db::TRecNaglDokRozch r;
    opis.readRow(n, r);
    return r;
}

} // namespace

// What one write holds from its start to its end.
struct TdmKorektaRozchEngine::TZapis
{
    // Set by ZapiszKorekte before zapisz starts; the steps below dereference it unchecked.
    const sales::TSalesTables *Tabele = nullptr;
    db::TRecNaglDokRozch Poprzedni;      // the latest state
    db::TRecNaglDokRozch Korekta;        // as stored
    qint32 RodzajKor = 0;
    // When set, the positions return neither fuel nor stock here: zapisz goes on to the source
    // documents at its end instead.
    bool ZPrzychodow = false;            // an invoice made from delivery notes or receipts
    bool ZmianaIlosci = false;
    bool Bar = false;
    // With Bar set and this one false, nothing was taken from a batch, so there is nothing to give
    // back and zwrotNaMagazyn leaves at once.
    bool BarZdjety = false;              // with Bar: the latest state drew on batches
    TStationVars Stacja;
    // Prepared once in ZapiszKorekte and run again for each position with its own :ptsid.
    std::optional<db::SqlQuery> Partie;  // the stock return's batch links of a sale line
    // Null until a quantity really goes back; zapisz takes a null here to mean that no return
    // document is to be booked.
    std::unique_ptr<purchases::TdmDokPrzych> Zwrot;
    std::unique_ptr<db::TDokNrGen> Numeracja;
    qint32 Uzytkownik = 0;
    // The batches sold on each price-corrected position (by DotyczyPozID),
    // read for all of them at once: batch and quantity in link order.
    QHash<qint32, QList<QPair<qint32, Currency>>> PartieCen;
    // The stored positions for the totals, when they went in as a set.
    std::optional<QList<sales::TPozycjaPodliczenia>> Podliczenie;

    // The engine's clock, as the markdowns' numbers take it: a correction
    // is back-dated against the workstation's day, not the system's.
    db::TDokNrGen &numeracja(const QSqlDatabase &db, const Clock *clock)
    {
        // Made at the first number asked for and kept for the write, so the clock of the first
        // call serves the later ones too.
        if (!Numeracja)
            Numeracja = db::TDokNrGen::CreateSession(db, clock);
        return *Numeracja;
    }
};

void TdmKorektaRozchEngine::ZapiszKorekte(bool DrukujDokument)
{
    // Declared before the other locals and so destroyed after them: lines put by the catch block,
    // or while the locals are torn down, still get into the kept log.
    const TLogZapisuKorekty logi;
    logZapisu(QStringLiteral(" Start ZapiszKorekte DokRozchID:%1").arg(m_nagl.ID));
    TZapis z;
    z.Tabele = &sales::SalesTables(FWlasciciel);
    z.Partie.emplace(m_db);
    // The left join keeps batches that have no receipt line, and nullif turns a zero IloscPoKsprz
    // into a null price instead of a division error. The purchase price is read twice: unrounded
    // to work out a value, rounded to two places as the unit price. The order by PTPM.ID fixes
    // which batch a partial return fills first.
    z.Partie->prepare(
        QStringLiteral("select PM.ID, PM.MagazynID, PM.DataWaznosci, PTPM.Ilosc, PDP.ID PDPID, PDP.DodID, "
                       "(PDP.ZakupNetto/nullif(PDP.IloscPoKsprz, 0) ) CenaZakwJedSprz, "
                       "Round( PDP.ZakupNetto/nullif(PDP.IloscPoKsprz, 0),2 ) CenaZak "
                       "from ")
        + z.Tabele->PozTrPozMag
        + QStringLiteral(" PTPM join PozMag PM on PM.ID = PTPM.PozMagID "
                         "left join PozDokPrzych PDP on PDP.ID = PM.PozDokPrzychID "
                         "where PTPM.PozTrID = :ptsid order by PTPM.ID"));

    // The first write of a chain (an invoice's, before its delivery notes')
    // keeps the goods read for the rest of it.
    TWspolne &wsp = wspolne();
    // False in a delivery note's write started by GenerujWZKor: its engine shares m_wspolne with
    // the invoice's and finds WZapisie already set.
    const bool pierwszy = !wsp.WZapisie;
    wsp.WZapisie = true;
    // Runs on return and on an exception alike. An inner write must leave the flag and the goods
    // alone, because the outer write is still using them.
    const auto koniec = qScopeGuard([&wsp, pierwszy] {
        if (!pierwszy)
            return;
        wsp.WZapisie = false;
        wsp.Towary.clear();
        wsp.Miary.clear();
    });
    // Stays empty when the caller already has a transaction: committing or rolling back is then
    // the caller's, and a failure here is just passed on. The delivery notes' writes join the
    // invoice's transaction this way, so the invoice and its notes are stored together or not at
    // all.
    std::optional<db::Transaction> wlasna;
    if (db::inTransaction(m_db)) {
        logZapisu(QStringLiteral("  OraSession.InTransaction=TRUE"));
        logZapisu(QStringLiteral("   DoCommit=FALSE "));
    } else {
        logZapisu(QStringLiteral("  OraSession.StartTransaction "));
        wlasna.emplace(db::Transaction::begin(m_db));
        logZapisu(QStringLiteral("   DoCommit=TRUE "));
    }
    try {
        zapisz(z);
        if (wlasna) {
            logZapisu(QStringLiteral("   Commit")); // log text, not SQL
            wlasna->commitOrThrow();
            logZapisu(QStringLiteral("   Commit OK")); // log text, not SQL
        }
    } catch (const std::exception &e) {
        logZapisu(QStringLiteral("   Except ") + tekstBledu(e));
        // z is declared outside the try block, so without this the return document would live on
        // past the rollback of the rows it wrote.
        z.Zwrot.reset();
        if (wlasna)
            wlasna->rollback();
        // An inner write passes its exception up to the outermost one, which clears the shared
        // state once for the whole chain.
        if (pierwszy) {
            // A failed write prepares its statements afresh next time.
            ZapytaniaKorekt(m_db).clear();
            wsp.DokKor.reset();
            wsp.Przecena.reset();
        }
        throw;
    }
    // Printing comes after the commit of an own transaction, so no paper goes out for a correction
    // that was then rolled back. Within a caller's transaction the document is printed before that
    // caller commits.
    if (DrukujDokument)
        Drukuj();
    z.Zwrot.reset();
    logZapisu(QStringLiteral(" Koniec ZapiszKorekte"));
}

void TdmKorektaRozchEngine::zapisz(TZapis &z)
{
    const sales::TSalesTables &t = *z.Tabele;
    const auto &opisNagl = db::TNaglDokRozchDAccess::Desc();
    z.Stacja = StationVars();
    // The environment's user takes precedence over the one logged in at the workstation.
    z.Uzytkownik = m_env.UzytkownikID.value_or(UzytkownikDesc().ID);
    TRegAccess *greg = m_env.Globalne ? m_env.Globalne : GlobalRegAccess();

    // PrevID is the latest state, which for a document corrected before is its newest correction
    // and not the document itself. The differences passed on with the payments are counted from
    // here.
    z.Poprzedni = czytajNaglowek(ZapytaniaKorekt(m_db), m_db, t, PrevID);

    // The kind and the letter.
    switch (m_nagl.TypDok) {
    // AnulowanieDok makes a difference to kind 1 alone: 65 instead of 10. A kind not listed raises
    // before a row is written.
    case 1: z.RodzajKor = AnulowanieDok ? 65 : 10; break;
    case 3: z.RodzajKor = 29; break;
    case 4: z.RodzajKor = 30; break;
    case 38: z.RodzajKor = 39; break;
    default:
        throw EKorektaRozch(QStringLiteral("%1, Zapisz korekte: Niewłaściwy typ dokumentu %2")
                                .arg(kDokumentKorekty)
                                .arg(m_nagl.TypDok)
                                .toStdString());
    }
    // zParagonow is the narrower of the two: an invoice with DotyczyTypDok 12 sets both, one with
    // 3 sets ZPrzychodow only. The first decides on the letter and the terminal server's number,
    // the second on fuel and stock.
    const bool zParagonow = m_nagl.TypDok == 1 && m_nagl.DotyczyTypDok == 12;
    z.ZPrzychodow = m_nagl.TypDok == 1 && (m_nagl.DotyczyTypDok == 3 || m_nagl.DotyczyTypDok == 12);
    const QString litera = m_nagl.TypTransakcji.text();
    QString literaKor = litera;
    if (!zParagonow) {
        // An unknown letter stops the correction, except for kind 39, which keeps the corrected
        // document's letter as it is. An invoice from receipts keeps its letter too, without being
        // looked up.
        const std::optional<QString> k = LiteraKorekty(litera);
        if (k)
            literaKor = *k;
        else if (z.RodzajKor != 39)
            throw EKorektaRozch(
                QStringLiteral("%1: Nieznany typ transakcji %2.").arg(kDokumentKorekty, litera).toStdString());
    }

    // The header.
    db::TRecNaglDokRozch k = naglowekKorekty(z.Poprzedni, z.RodzajKor, literaKor, z.Uzytkownik, greg);
    {
        QString nr;
        z.numeracja(m_db, m_env.Zegar).GetDokNrOK(quint16(z.RodzajKor), 0, nr, DataKor);
        k.NrDok = nr;
    }
    {
        // The record goes in with ID 0 and the insert hands the stored row back, so the key is
        // known from here on. IDKor has to be set before the positions, the log lines and the
        // payments, which all refer to it.
        db::SqlQuery &ins = zapytanie(opisNagl.insertStatement(t.NaglDokRozch));
        opisNagl.bindRow(ins, k);
        ins.run();
        ins.next();
        opisNagl.readRow(ins, z.Korekta);
    }
    IDKor = z.Korekta.ID;
    logNaglowka(z.RodzajKor);

    // The terminal server's number.
    if (!zParagonow && greg && greg->ReadBool(QStringLiteral("FORCOM"), QStringLiteral("Plugged"), false)) {
        // A printer number that is not numeric goes in as 0. The number drawn is confirmed at once
        // and stored as the correction's foreign number; if it cannot be stored, the exception
        // undoes the whole correction.
        bool ok = false;
        const int drukarka = z.Stacja.NumerDrukFisk.trimmed().toInt(&ok);
        qint32 id = 0;
        QString nr;
        z.numeracja(m_db, m_env.Zegar).GetDokNrForCom(34, quint16(ok ? drukarka : 0), id, nr);
        z.numeracja(m_db, m_env.Zegar).ReleaseOKForCom(nr, id);
        sales::TdmZapNaglTR obcy(m_db, sales::ZapNaglTRUstawienia(), nullptr);
        if (!obcy.ZapiszNrObcy(18, IDKor, nr))
            throw EKorektaRozch(QStringLiteral("Nie zapisano numeru obcego korekty %1.").arg(IDKor).toStdString());
    }

    // The positions and their effects.
    z.Bar = greg && greg->ReadBool(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Bar"), false);
    // The stock is asked about only when Bar is set; in other cases the flag is not looked at.
    z.BarZdjety = z.Bar && CzyZdjetoZMagazynu(PrevID);
    logZapisu(QStringLiteral("   dmDokKor.Pozycje Insert"));
    {
        // The batches of every price-corrected position in one read.
        QList<qint64> ceny;
        // Collected by DotyczyPozID, the key przecenPartie looks them up by, and read before
        // zapiszPozycje, which starts the markdowns.
        for (const TPozKorekty &w : vtPozKorekty)
            if (przecenaPartii(w))
                ceny << w.DotyczyPozID;
        z.PartieCen = partieSprzedane(ceny);
    }
    zapiszPozycje(z);

    // Totals, and the quantity bit, which may be lost. The sales-document
    // module is made (its settings read) only for work of its own: totalling
    // a correction not stored as a set, payment forms.
    TWspolne &w = wspolne();
    // Null until modul() is first called in this write. The module itself stays in the shared
    // state for later writes.
    sales::TdmDokRozch *dmDokKor = nullptr;
    const auto modul = [&]() -> sales::TdmDokRozch & {
        if (!dmDokKor) {
            // The module is made for one owner's set of tables, so another FWlasciciel needs a new
            // one. A kept module gets the session again at its first use in a write.
            if (!w.DokKor || w.DokKorWlasciciel != FWlasciciel) {
                w.DokKor = sales::TdmDokRozch::CreateWlasc(FWlasciciel, m_db);
                w.DokKorWlasciciel = FWlasciciel;
            }
            dmDokKor = w.DokKor.get();
            dmDokKor->SetSession(m_db);
        }
        return *dmDokKor;
    };
    bool przeczytana = false;
    // Filled by zapiszPozycje when the positions went in as a set; otherwise the module reads the
    // stored document and totals it.
    if (z.Podliczenie) {
        // The positions just stored, totalled as PodliczDokument totals them;
        // the header comes back as stored when nothing changes it after.
        const sales::TPodliczenie suma = sales::PodliczPozycje(*z.Podliczenie);
        db::SqlQuery &u = zapytanie(
            QStringLiteral("update %1 set razemwartosc = :w, razemvat = :v, razemrabat = :r where id = :id returning ")
                .arg(t.NaglDokRozch)
            + opisNagl.selectList());
        u.bind(QStringLiteral(":w"), suma.RazemWartosc).bind(QStringLiteral(":v"), suma.RazemVat);
        u.bind(QStringLiteral(":r"), suma.RazemRabat).bind(QStringLiteral(":id"), IDKor);
        u.run();
        // After a change of quantity the state bit is still to be written below, so the row
        // returned here would be out of date. In that case the header is read again further down.
        if (!z.ZmianaIlosci && u.next()) {
            opisNagl.readRow(u, z.Korekta);
            przeczytana = true;
        }
    } else {
        modul().Otworz(IDKor);
        modul().PodliczDokument();
    }
    if (z.ZmianaIlosci) {
        try {
            // On PostgreSQL a failed statement makes the whole transaction unusable. The savepoint
            // limits that to this update, so the correction can go on with just a line in the log.
            // The vxl_bit_and condition keeps the addition from being made twice: a state of 16
            // becomes 2064, and 2064 stays 2064.
            db::withSavepoint(m_db, [&] {
                db::SqlQuery u(m_db, QStringLiteral("update ") + t.NaglDokRozch
                                         + QStringLiteral(" set StanDokumentu = StanDokumentu + 2048 "
                                                          "where ID = :ID and vxl_bit_and(StanDokumentu, 2048) = 0"));
                u.bind(QStringLiteral(":ID"), IDKor);
                u.run();
            });
        } catch (const std::exception &e) {
            logZapisu(QStringLiteral("   StanDokumentu 0x800: ") + tekstBledu(e));
        }
    }
    if (!przeczytana)
        z.Korekta = czytajNaglowek(ZapytaniaKorekt(m_db), m_db, t, IDKor);

    // The corrected document as stored now, locked, with its excise number.
    db::TRecNaglDokRozch dok;
    // Read next to the record, into a variable of its own, and used just below to decide whether
    // excise numbers are given back.
    Currency akcyzaDok;
    {
        // The state and the amount left to pay are worked out from this row and written back
        // below. The lock is held to the end of the transaction, so another session cannot change
        // them in between; m_nagl, loaded earlier, might already be out of date.
        db::SqlQuery &n = zapytanie(QStringLiteral("select ") + opisNagl.selectList() + QStringLiteral(", Akcyza from ")
                                    + t.NaglDokRozch + QStringLiteral(" where ID = :ID for update"));
        n.bind(QStringLiteral(":ID"), m_nagl.ID);
        n.run();
        if (!n.next())
            throw EKorektaRozch(QStringLiteral("Nie znaleziono dokumentu (ID=%1).").arg(m_nagl.ID).toStdString());
        opisNagl.readRow(n, dok);
        akcyzaDok = n.currency(QStringLiteral("Akcyza"));
    }
    {
        // Excise documents from the corrected one's date on lose their
        // numbers; their counter goes back by as many, never below 0.
        if (akcyzaDok > Currency()) {
            db::SqlQuery a(m_db, QStringLiteral("update ") + t.NaglDokRozch
                                     + QStringLiteral(" set Akcyza = 0 where Data >= :Data and Akcyza > 0"));
            // The comparison includes the corrected document itself, as its own date and time are
            // the lower bound.
            a.bind(QStringLiteral(":Data"), db::DataCzasToDateTime(dok.Data, dok.Czas));
            a.run();
            const int N = a.numRowsAffected();
            if (N > 0) {
                // With the counter at 57 and three documents cleared it goes back to 54; with the
                // counter at 2 it stops at 0.
                db::SqlQuery c(m_db, QStringLiteral("update DokNrGnr set DokBaseNr = greatest(DokBaseNr - :N, 0) "
                                                    "where DokTyp = 42 and DokSubTyp = 0 and Rok = :Rok"));
                c.bind(QStringLiteral(":N"), N).bind(QStringLiteral(":Rok"), DataKor.date().year());
                c.run();
            }
        }
    }
    // Bit 4 is what the set writer looks for to tell that a note has an earlier correction whose
    // state it must start from.
    dok.StanDokumentu |= AnulowanieDok ? 1 : 4;

    // Payments of the difference and currency.
    QList<sales::TFormaPlDokRozch> formy;
    // The sum of the amounts with TypFP 2. These change what is left to pay of the corrected
    // document; the other forms do not.
    Currency kredyt;
    for (const TFormaPlKorekty &f : vtFormaPl) {
        formy << sales::TFormaPlDokRozch{f.FormaPlID, f.Kwota, f.TerminPl, f.TypFP, {}};
        if (f.TypFP == 2)
            kredyt += f.Kwota;
    }
    if (!formy.isEmpty()) {
        modul().SetFormaPL(formy);
        // The payments get the change against the latest state, not the full totals: 123.00 before
        // and 100.00 now gives -23.00. This relies on z.Korekta having been read after the totals
        // were stored.
        modul().ZapiszFormaPl(IDKor, z.RodzajKor,
                              Currency::fromHundredths(z.Korekta.RazemWartosc - z.Poprzedni.RazemWartosc),
                              Currency::fromHundredths(z.Korekta.RazemVAT - z.Poprzedni.RazemVAT));
    }
    // A list without positions is passed over, so no empty currency document is saved. The
    // document, date and till are set before the save, from the header as stored.
    for (cash::TdmWalutaObca *waluta : {FWalutaPrzych.get(), FWalutaRozch.get()}) {
        if (waluta->vtPozWaluty().isEmpty())
            continue;
        waluta->SetDokID(IDKor);
        waluta->SetTypDokID(FWlasciciel ? 44 : 18);
        waluta->SetData(db::DataCzasToDateTime(z.Korekta.Data, z.Korekta.Czas));
        waluta->SetKasaID(z.Korekta.KasaID);
        if (waluta == FWalutaPrzych.get())
            waluta->ZapiszPrzychod();
        else
            waluta->ZapiszRozchod();
    }

    // What is left to pay of the corrected document.
    dok.ResztaDoZaplaty = qint32(std::max<qint64>(dok.ResztaDoZaplaty + kredyt.toHundredths(), 0));
    // With 100.00 left to pay, a credit of -30.00 leaves 70.00, while -150.00 is cut to 0. Bit
    // 0x10 marks the document settled, also when nothing was left before the correction.
    if (dok.ResztaDoZaplaty == 0)
        dok.StanDokumentu |= 0x10;
    {
        // Just these two columns are written, so the rest of the locked row stays as it is in the
        // table.
        const QStringList kolumny = {QStringLiteral("StanDokumentu"), QStringLiteral("ResztaDoZaplaty")};
        db::SqlQuery &u = zapytanie(opisNagl.updateStatement(t.NaglDokRozch, kolumny));
        opisNagl.bindColumns(u, dok, kolumny);
        u.run();
    }

    // Loyalty points of a correction to zero.
    if (boolKorektaDoZera) {
        // A hook in the environment takes the place of the loyalty module; the two are not called
        // together.
        if (m_env.PunktyDoZera)
            m_env.PunktyDoZera(m_nagl.NrTransakcji);
        else
            loyalty::KorygujPunktyPoZwrocie(m_nagl.NrTransakcji);
    }

    // Settled bar orders are open again only when the sale is taken back
    // whole: after a price correction they stay billed.
    if (SkorygowanyDoZera(vtPozKorekty)) {
        try {
            // As with the quantity bit, the savepoint lets the correction go on when the bar
            // tables cannot be updated; the failure is just logged.
            db::withSavepoint(m_db, [&] {
                db::SqlQuery b(m_db, QStringLiteral("update BarZam set Status=0, NrTransSprz=0, EdycjaStID=0 "
                                                    "where NrTransSprz =:NrTransSprz and Status = 3 -- 3 rozliczone"));
                b.bind(QStringLiteral(":NrTransSprz"), m_nagl.NrTransakcji);
                b.run();
            });
        } catch (const std::exception &e) {
            logZapisu(QStringLiteral("   BarZam: ") + tekstBledu(e));
        }
    }

    // The stock return document.
    if (z.Zwrot) {
        // As a set the receipt writer books all its lines in a few statements.
        if (ZapisZbiorczy)
            z.Zwrot->PrzyjmijDostaweZbiorczo();
        else
            z.Zwrot->PrzyjmijDostawe();
        // Needs the batches the receipt has just made, so it has to follow the booking.
        PrzecenPrzyjetyTowar(z.Zwrot->GetNaglowek().ID);
    }

    // Composite goods.
    if (z.Stacja.Surowce && z.Stacja.ZdejmijZMagazynuTowarZlozony) {
        // Unlike the two steps under a savepoint, a failure here ends the correction. It is logged
        // and passed on, and so is a shortage, reported with the name of the first goods missing.
        try {
            std::unique_ptr<warehouse::TdmBarMagazyn> zlozone = warehouse::NowyBarMagazyn(m_env.BarMagazyn);
            zlozone->SetSession(m_db);
            zlozone->ZdejmijZMagazynuNDRID(IDKor);
            const QList<qint32> braki = zlozone->vtBrakiPozTow();
            if (!braki.isEmpty()) {
                db::SqlQuery n(m_db, QStringLiteral("select Nazwa from PozTow where ID = :ID"));
                n.bind(QStringLiteral(":ID"), braki.first());
                n.run();
                const QString nazwa = n.next() ? n.text(QStringLiteral("Nazwa")) : QString();
                throw EKorektaRozch(QStringLiteral("Zapis korekty NDRID %1. Błąd surowców na magazynie %2")
                                        .arg(IDKor)
                                        .arg(nazwa)
                                        .toStdString());
            }
        } catch (const std::exception &e) {
            logZapisu(QStringLiteral("KorektaRozch. TowaryZlozone.ZdejmijZMagazynuNDRID(dmDokKor)). %1").arg(tekstBledu(e)));
            throw;
        }
    }

    // Invoices made from other documents.
    if (m_nagl.TypDok == 1 && m_nagl.DotyczyTypDok == 3) {
        // After a partial correction each affected note gets a correction of its own. An invoice
        // corrected to zero has its notes detached instead, and an invoice from receipts is
        // detached from them whatever the size of the correction.
        if (!CzySkorygowanyDoZera()) {
            GenerujWZKor();
        } else {
            auto fv = sales::TdmDokRozch::CreateWlasc(FWlasciciel, m_db);
            fv->Otworz(m_nagl.ID);
            fv->RozwiazWZ();
        }
    } else if (zParagonow) {
        auto fv = sales::TdmDokRozch::CreateWlasc(FWlasciciel, m_db);
        fv->Otworz(m_nagl.ID);
        fv->RozwiazParagony();
    }

    // The fleet customer's limit.
    if (m_nagl.TypDok == 3 && (m_nagl.StanDokumentu & 0x20000)) {
        // The limit changes by the difference in value; a hook in the environment is called in
        // place of the device's own change.
        const QString opis = QStringLiteral("Korekta WZK nr %1 z dnia %2 dot. %3 %4")
                                 .arg(z.Korekta.NrDok, DataKor.toString(QStringLiteral("yyyy.MM.dd")),
                                      sales::SkrotTypuDokumentu(quint16(m_nagl.TypDok)), m_nagl.NrDok);
        const Currency D = ObliczRozniceWartosci();
        if (m_env.LimitFloty)
            m_env.LimitFloty(m_db, m_nagl.KontrahID, D, opis);
        else
            devices::TChangeFleetLimit(m_db, greg).ChangeLimit(m_nagl.KontrahID, D, opis);
    }

    // The e-invoice identifier.
    invoicing::TdmKorektaRozch::NadajKSEFUUID(m_db, IDKor, m_nagl.KSEF);
}

// Starts from a copy of the latest state, so a field not set here keeps the value of the previous
// correction. The payer's data, however, come from the corrected document. The set writer uses it
// too. NrDok is left as copied, and the caller must put the new number in before storing the
// record.
db::TRecNaglDokRozch TdmKorektaRozchEngine::naglowekKorekty(const db::TRecNaglDokRozch &Poprzedni, int RodzajKor,
                                                            const QString &litera, qint32 Uzytkownik,
                                                            TRegAccess *greg) const
{
    db::TRecNaglDokRozch k = Poprzedni;
    k.ID = 0;
    k.TypDok = qint16(RodzajKor);
    // DotyczyDokID stays with the document first issued, while PrevID follows the chain. When
    // document 500 has correction 620, a second correction gets DotyczyDokID 500 and PrevID 620.
    k.DotyczyDokID = m_nagl.ID;
    k.Data = db::DateTimeToData(DataKor);
    k.Czas = db::DateTimeToCzas(DataKor);
    // The state is built up from nothing: bits copied from the previous one, such as corrected or
    // settled, would be wrong on a new document.
    k.StanDokumentu = 0;
    if (m_nagl.StanDokumentu & 0x20000)
        k.StanDokumentu |= 0x20000;
    // The value includes 0x10, the settled bit, so a cash note's correction is stored with nothing
    // left to pay.
    if (m_nagl.TypDok == 3 && WZGotowka())
        k.StanDokumentu |= 0x1000010;
    // Added, not combined bit by bit, so StanDokumentuKor must not hold a bit already set above:
    // the sum would carry into the next one.
    k.StanDokumentu += StanDokumentuKor;
    k.UzytkownikId = Uzytkownik;
    // Zero until the positions are totalled; the stored header gets its sums from that step.
    k.RazemWartosc = k.RazemVAT = k.RazemRabat = 0;
    k.TypTransakcji = litera;
    k.OdbiorcaDok = OdbiorcaDok;
    k.PrevID = PrevID;
    k.ResztaDoZaplaty = 0;
    k.PlatnikNazwa = m_nagl.PlatnikNazwa;
    k.PlatnikNIP = m_nagl.PlatnikNIP;
    k.PlatnikMiejscowosc = m_nagl.PlatnikMiejscowosc;
    k.PlatnikKodPoczt = m_nagl.PlatnikKodPoczt;
    k.PlatnikUlicaNumer = m_nagl.PlatnikUlicaNumer;
    k.PlatnikRegon = m_nagl.PlatnikRegon;
    k.PlatnikPoczta = m_nagl.PlatnikPoczta;
    k.PlatnikJST = m_nagl.PlatnikJST;
    k.PlatnikTP = m_nagl.PlatnikTP;
    k.PlatnikKodKraju = m_nagl.PlatnikKodKraju;
    k.KontrahTP = m_nagl.KontrahTP;
    k.KontrahJST = m_nagl.KontrahJST;
    k.KodKraju = m_nagl.KodKraju;
    k.KSEF = sales::StanKSEFDoZapisu(m_nagl.KSEF, greg, m_env.Zegar ? *m_env.Zegar : systemClock());
    return k;
}

void TdmKorektaRozchEngine::logNaglowka(int RodzajKor) const
{
    logZapisu(tekstNaglowka(RodzajKor));
}

// Kept apart from the logging because the set writer makes the texts while the server is working
// and logs them afterwards. IDKor must already be set.
QString TdmKorektaRozchEngine::tekstNaglowka(int RodzajKor) const
{
    // Appended: a set of notes logs one a note.
    QString l;
    l.reserve(96);
    l += QLatin1String("  dmDokKor.Naglowek - ID:");
    AppendZeroPadded(l, IDKor, 0);
    l += QLatin1String("  TypDok:");
    AppendZeroPadded(l, RodzajKor, 0);
    l += QLatin1String(" DotyczyDokID:");
    AppendZeroPadded(l, m_nagl.ID, 0);
    l += QLatin1String(" dotyczyTypDok:");
    AppendZeroPadded(l, m_nagl.DotyczyTypDok, 0);
    l += QLatin1Char(' ');
    return l;
}

void TdmKorektaRozchEngine::logPozycji(const TPozKorekty &w, qint32 id, Currency ilosc) const
{
    logZapisu(tekstPozycji(w, id, ilosc));
}

// The quantity is the stored one, which for fuel means hundredths: 25.50 appears in the log as
// 2550.
QString TdmKorektaRozchEngine::tekstPozycji(const TPozKorekty &w, qint32 id, Currency ilosc) const
{
    // One pass (a line a position of every note): a name is taken as it is.
    // Appended into one text, numbers written in place: a write logs a line
    // for each of its positions.
    QString l;
    l.reserve(112 + w.PozTowNazwa.size());
    l += QLatin1String("    - zapis dmDokKor.Pozycje ID:");
    AppendZeroPadded(l, id, 0);
    l += QLatin1String(" NagldokrozchID:");
    AppendZeroPadded(l, IDKor, 0);
    l += QLatin1Char(' ');
    l += w.PozTowNazwa;
    l += QLatin1String(" ilosc:");
    l += ilosc.toDecimalString(0);
    l += QLatin1String(" PozTow:");
    AppendZeroPadded(l, w.PozTowID, 0);
    l += QLatin1String(" DotyczyPozID:");
    AppendZeroPadded(l, w.DotyczyPozID, 0);
    return l;
}

// Makes the row without a key: the insert gives it one, or the caller puts in a key drawn
// beforehand. IDKor must be set first. The row holds the state after the correction, not the
// difference.
db::TRecPozDokRozch TdmKorektaRozchEngine::pozycjaKorekty(const TPozKorekty &w, int lp) const
{
    const bool paliwo = w.TypPozTow == 1;
    const qint32 cenaJed = cenaJednostkowa(w);
    // Fuel is stored as a whole number of hundredths, so 25.50 becomes 2550; other goods keep
    // their quantity as it is.
    const Currency ilosc = paliwo ? Currency::fromInt(w.IloscPo.toHundredths()) : w.IloscPo;
    // The product is rounded to whole grosze first, and the division by 100 then just undoes
    // toHundredths. Fuel at 650 grosze and a quantity of 2550 gives 650 * 2550 / 100 = 16575, that
    // is 165.75. Other goods at 850 grosze and 1.5 units give 1275. Without the division by kSetka
    // the fuel amount would come out a hundred times too large.
    const qint64 kwota = paliwo ? Currency::fromInt(cenaJed).mulDiv(ilosc, kSetka, 0).toHundredths() / 100
                                : Currency::fromInt(cenaJed).multipliedBy(ilosc, 0).toHundredths() / 100;
    db::TRecPozDokRozch p;
    p.NaglDokRozchID = IDKor;
    p.Lp = qint16(lp);
    p.PozTowID = w.PozTowID;
    p.PozTowNazwa = w.PozTowNazwa;
    p.VatSymbol = qint16(w.VATSymbol);
    p.SWW = w.SWW;
    p.EAN = w.EAN;
    p.DotyczyPozID = w.DotyczyPozID;
    p.Premiowany = w.Premiowany;
    p.UzytkownikId = w.UzytkownikID;
    p.JedSprzedId = w.JedMiaryID;
    p.DodID = w.ID;
    p.Ilosc = ilosc;
    p.VatWartProc = qint16(w.VATPo.toHundredths());
    p.CenaJednPrzedRabatem = qint32(w.CenaPo.toHundredths());
    p.Rabat.Procentowy = w.RabatProcPo == Currency::fromInt(1);
    // In hundredths for both kinds of discount: 15 percent is stored as 1500 and an amount of 1.50
    // as 150. Procentowy tells them apart.
    p.Rabat.Wartosc = qint32(w.RabatWarPo.toHundredths());
    p.CenaJed = cenaJed;
    p.Kwota = qint32(kwota);
    return p;
}

// Goes from the positions through their sale lines to the batches. A position with no batch has no
// entry, and callers looking it up get an empty list. With an empty list of positions the database
// is not asked.
QHash<qint32, QList<QPair<qint32, Currency>>> TdmKorektaRozchEngine::partieSprzedane(const QList<qint64> &pozycje) const
{
    QHash<qint32, QList<QPair<qint32, Currency>>> partie;
    if (pozycje.isEmpty())
        return partie;
    const sales::TSalesTables &t = sales::SalesTables(FWlasciciel);
    db::SqlQuery &q = zapytanie(QStringLiteral("select PDR.ID, PMPT.PozMagID, PMPT.Ilosc from ") + t.PozDokRozch
                                + QStringLiteral(" PDR, ") + t.PozTrSprz + QStringLiteral(" PTR, ") + t.PozTrPozMag
                                + QStringLiteral(" PMPT where PDR.ID = any(:ID::bigint[]) "
                                                 "and PDR.PozTransakcID = PTR.ID and PMPT.PozTrID = PTR.ID "
                                                 "and PMPT.Ilosc > 0 order by PDR.ID, PMPT.ID"));
    q.bindArray(QStringLiteral(":ID"), pozycje);
    q.run();
    while (q.next())
        partie[qint32(q.integer(QStringLiteral("ID")))]
            << qMakePair(qint32(q.integer(QStringLiteral("PozMagID"))), q.currency(QStringLiteral("Ilosc")));
    return partie;
}

// Looks at the price before discount alone: a changed discount does not mark down a batch. A
// position without a sale line has no batches to mark down.
bool TdmKorektaRozchEngine::przecenaPartii(const TPozKorekty &w)
{
    return w.CenaPo != w.CenaPrzed && w.PozTransID != 0;
}

void TdmKorektaRozchEngine::zapiszPozycje(TZapis &z)
{
    const sales::TSalesTables &t = *z.Tabele;
    // A single position gains nothing from a set, and the set path is kept for work inside a
    // transaction. In this branch z.Podliczenie stays empty, which sends zapisz to the sales
    // module for the totals.
    if (!ZapisZbiorczy || !db::inTransaction(m_db) || vtPozKorekty.size() < 2) {
        int lp = 0;
        for (const TPozKorekty &w : vtPozKorekty)
            pozycja(z, w, ++lp);
        return;
    }
    // Every position in one round trip, its key drawn in its turn; then the
    // effects of each in order, as one by one.
    const QList<qint64> klucze = KluczeZSekwencji(m_db, {QStringLiteral("seq_") + t.PozDokRozch.toLower()},
                                                  {qint32(vtPozKorekty.size())})
                                     .first();
    db::WrittenArrays<db::TRecPozDokRozch> wiersze(db::TPozDokRozchDAccess::Desc());
    // Its being set, not its contents, tells zapisz that the totals can be made from here without
    // reading the positions back.
    z.Podliczenie.emplace();
    for (int i = 0; i < vtPozKorekty.size(); ++i) {
        const TPozKorekty &w = vtPozKorekty.at(i);
        db::TRecPozDokRozch p = pozycjaKorekty(w, i + 1);
        p.ID = qint32(klucze.at(i));
        wiersze.add(p);
        *z.Podliczenie << doPodliczenia(w, p);
    }
    // Read before the pipeline takes over the connection.
    const db::ColumnTypes typy = db::columnTypes(m_db, {t.PozDokRozch});
    db::Pipeline zapis(m_db);
    db::addInsertArrays(zapis, t.PozDokRozch, wiersze, typy);
    // Raises if a row was not stored, so no fuel, price or stock effect is started for a set that
    // did not go in.
    UruchomWszystkie(zapis);
    // The same keys and ordinal numbers as in the first loop, so an effect and its log line refer
    // to the row stored for that position.
    for (int i = 0; i < vtPozKorekty.size(); ++i)
        skutkiPozycji(z, vtPozKorekty.at(i), qint32(klucze.at(i)), i + 1);
}

// Shared by both set paths, so their totals are made from the same figures. The fuel flag goes
// along because the quantity of fuel is in hundredths.
sales::TPozycjaPodliczenia TdmKorektaRozchEngine::doPodliczenia(const TPozKorekty &w, const db::TRecPozDokRozch &p)
{
    return {w.TypPozTow == 1, p.Ilosc, p.VatWartProc, p.Kwota, p.CenaJednPrzedRabatem, p.CenaJed};
}

// The one-by-one path: the key comes from the row the insert returns, and the effects follow
// before the next position is stored.
void TdmKorektaRozchEngine::pozycja(TZapis &z, const TPozKorekty &w, int lp)
{
    const sales::TSalesTables &t = *z.Tabele;
    const db::TRecPozDokRozch p = pozycjaKorekty(w, lp);
    const auto &opis = db::TPozDokRozchDAccess::Desc();
    db::SqlQuery &ins = zapytanie(opis.insertStatement(t.PozDokRozch));
    opis.bindRow(ins, p);
    ins.run();
    ins.next();
    skutkiPozycji(z, w, qint32(ins.integer(QStringLiteral("ID"))), lp);
}

void TdmKorektaRozchEngine::skutkiPozycji(TZapis &z, const TPozKorekty &w, qint32 id, int lp)
{
    const bool paliwo = w.TypPozTow == 1;
    // Worked out again in the stored form, because the log shows the quantity as the row has it.
    const Currency ilosc = pozycjaKorekty(w, lp).Ilosc;
    // The refund is passed in hundredths: a correction from 30.00 to 25.50 gives 450. It is
    // negative when the quantity goes up.
    if (paliwo && w.IloscPo != w.IloscPrzed && !z.ZPrzychodow)
        ZwrocTankowanie(w.PozTransID, Currency::fromInt((w.IloscPrzed - w.IloscPo).toHundredths()), w.CenaSprz);
    logPozycji(w, id, ilosc);

    if (w.CenaPo != w.CenaPrzed)
        przecenPartie(z, w);
    if (w.IloscPo != w.IloscPrzed) {
        // Set for any change of quantity, also when zwrotNaMagazyn then finds nothing to return:
        // the state bit of the correction depends on the change, not on the stock.
        z.ZmianaIlosci = true;
        zwrotNaMagazyn(z, w);
    }
}

void TdmKorektaRozchEngine::zwrotNaMagazyn(TZapis &z, const TPozKorekty &w)
{
    const int typ = m_nagl.TypDok;
    // Goods come back only for kinds 1, 3 and 4 not made from other documents, and at a bar only
    // when the sale drew on batches.
    if (w.TypPozTow == 8 || z.ZPrzychodow || (z.Bar && !z.BarZdjety) || (typ != 1 && typ != 3 && typ != 4))
        return;
    if (w.TypPozTow != 1 && w.TypPozTow != 2 && w.TypPozTow != 4 && w.TypPozTow != 32)
        return;
    Currency R = w.IloscPrzed - w.IloscPo;
    // A quantity corrected upwards takes nothing from the stock here.
    if (R <= Currency())
        return;
    db::SqlQuery &q = *z.Partie;
    q.bind(QStringLiteral(":ptsid"), w.PozTransID);
    q.run();
    // Fills the batches in the order they were sold, until the returned quantity is used up or the
    // links run out. With 3 and 2 sold from two batches and a correction from 5 to 1, R is 4: the
    // first batch gets 3 back and the second 1.
    while (R > Currency() && q.next()) {
        Currency L = q.currency(QStringLiteral("Ilosc"));
        // The link of a fuel sale holds hundredths, while R is in full units: 2550 has to become
        // 25.50 before the two are compared.
        if (w.TypPozTow == 1)
            L = L.hundredthsToValue();
        const Currency T = R >= L ? L : R;
        if (T <= Currency())
            continue;
        R = R - T;
        if (!z.Zwrot) {
            // Started at the first quantity that really goes back, so that a
            // correction returning nothing books no empty document.
            z.Zwrot = m_env.DokPrzych ? m_env.DokPrzych(m_db) : nullptr;
            // The environment may have no maker of its own, or one that gives null; in both cases
            // the standard receipt engine is used, on the same session and with the same clock and
            // user.
            if (!z.Zwrot) {
                TDokPrzychSrodowisko env;
                env.Pool = &pulaProgramu();
                env.Globalne = m_env.Globalne;
                env.Zegar = m_env.Zegar;
                env.UzytkownikID = m_env.UzytkownikID;
                z.Zwrot = std::make_unique<TdmDokPrzychEngine>(m_db, env);
            }
            // The document has to be opened and given its header before the first line is added.
            // Being kept in z.Zwrot, it also collects the lines of the positions that follow.
            z.Zwrot->Nowy();
            if (KorektaId > 0)
                z.Zwrot->SetKorekta(KorektaId, KorektaNazwa, KorektaKod);
            z.Zwrot->UstawNaglowek(19, 0, 0, IDKor, 0, z.Korekta.TypTransakcji.text(), QString(), QString(),
                                   QString(), z.Uzytkownik, DataKor, Currency(), 0, QDateTime(), QDateTime(),
                                   QDateTime(), QStringLiteral(" "));
        }
        const qint32 pdp = qint32(q.integer(QStringLiteral("PDPID")));
        const qint32 dod = qint32(q.integer(QStringLiteral("DodID")));
        // Worked out from the unrounded price, so that the value follows the purchase: for 3 units
        // bought at 10.00 net in all it comes to about 10.00, where the rounded 3.33 would give
        // 9.99.
        const Currency zakupNetto = q.currency(QStringLiteral("CenaZakwJedSprz")).multipliedBy(T, 4);
        // The line refers to the DodID of the batch's receipt line when that has one, and
        // otherwise to the receipt line itself.
        z.Zwrot->DodajPozDost(w.PozTowID, w.JedMiaryID, w.JedMiaryID, w.VATID,
                              qint32(q.integer(QStringLiteral("MagazynID"))), T, T,
                              q.currency(QStringLiteral("CenaZak")), w.CenaPo, w.EAN, dod >= 1 ? dod : pdp,
                              zakupNetto, q.dateTime(QStringLiteral("DataWaznosci")));
    }
}

// Makes one markdown document for the position, with a line for each batch it was sold from. The
// batches come from z.PartieCen, so nothing is read here.
void TdmKorektaRozchEngine::przecenPartie(const TZapis &z, const TPozKorekty &w)
{
    TWspolne &wsp = wspolne();
    if (!wsp.Przecena)
        wsp.Przecena = std::make_unique<goods::TdmPrzeceny>(m_env.Zegar);
    goods::TdmPrzeceny &przecena = *wsp.Przecena;
    przecena.SetOraSession(m_db);
    const QList<QPair<qint32, Currency>> partie = z.PartieCen.value(w.DotyczyPozID);
    // Checked before the markdown is started, so a position without batches leaves no empty
    // document.
    if (partie.isEmpty())
        return;
    przecena.RozpocznijPrzecene(false);
    for (const auto &[partia, ilosc] : partie)
        przecena.PrzecenPozTowIlosc(w.PozTowID, qint32(w.CenaPrzed.toHundredths()), qint32(w.CenaPo.toHundredths()),
                                    ilosc, partia, w.JedMiaryID, w.PozTowNazwa);
    przecena.TypPrzeceny = goods::TypPrzecenySprzedaz;
    przecena.ZapiszPrzecene();
}

// Brings returned batches to the price the goods have now. The receipt was booked at the corrected
// price of the position, which may differ from the current one; without this step the batch would
// stay in stock at the old price.
void TdmKorektaRozchEngine::PrzecenPrzyjetyTowar(qint32 NaglDokPrzychID)
{
    db::SqlQuery q(m_db, QStringLiteral("select PDP.ID PDPID, PM.ID PMID, PT.CenaSprzedazy PTCenaSprz, "
                                        "PDP.CenaSprzed PDPCenaSprz, PM.Ilosc PMIlosc, PT.ID PozTowID, "
                                        "PDP.JedSprzID JMSprzID, PT.Nazwa PozTowNazwa "
                                        "from PozDokPrzych PDP join PozMag PM on PM.PozDokPrzychID = PDP.ID "
                                        "join PozTow PT on PT.ID = PDP.PozTowID "
                                        "where PDP.NaglDokPrzychID = :ID order by PDP.ID, PM.ID"));
    q.bind(QStringLiteral(":ID"), NaglDokPrzychID);
    q.run();
    // Prepared once and bound again for each batch.
    db::SqlQuery u(m_db, QStringLiteral("update pozmag set cenasprzedazy = :cenasprz where id = :id"));
    while (q.next()) {
        const qint32 stara = qint32(q.integer(QStringLiteral("PDPCenaSprz")));
        const qint32 biezaca = qint32(q.integer(QStringLiteral("PTCenaSprz")));
        if (stara == biezaca)
            continue;
        const qint32 partia = qint32(q.integer(QStringLiteral("PMID")));
        // A markdown of its own for each batch, separate from the one kept in the shared state for
        // the corrected positions.
        goods::TdmPrzeceny przecena(m_env.Zegar);
        przecena.SetOraSession(m_db);
        przecena.RozpocznijPrzecene(false);
        przecena.PrzecenPozTowIlosc(qint32(q.integer(QStringLiteral("PozTowID"))), stara, biezaca,
                                    q.currency(QStringLiteral("PMIlosc")), partia,
                                    qint32(q.integer(QStringLiteral("JMSprzID"))), q.text(QStringLiteral("PozTowNazwa")));
        przecena.TypPrzeceny = goods::TypPrzecenySprzedaz;
        przecena.ZapiszPrzecene();
        // The batch gets the same price the markdown has just recorded as the new one, so the
        // document and the stock agree.
        u.bind(QStringLiteral(":cenasprz"), biezaca).bind(QStringLiteral(":id"), partia);
        u.run();
    }
}

// Ilosc comes in whole hundredths, 450 for 4.50. The fuelling is found by its sale line, and when
// none was archived nothing is done. The archive gets a negative entry in either case; what
// follows depends on whether the station controls its dispensers.
void TdmKorektaRozchEngine::ZwrocTankowanie(qint32 PozTrSprzID, Currency Ilosc, Currency Cena)
{
    db::SqlQuery a(m_db, QStringLiteral("select * from TankArch where PozTrSprzID=:ID order by ID"));
    a.bind(QStringLiteral(":ID"), PozTrSprzID);
    a.run();
    if (!a.next())
        return;
    const QDateTime teraz = (m_env.Zegar ? *m_env.Zegar : systemClock()).now();
    const std::unique_ptr<db::TDokNrGen> gen = db::TDokNrGen::CreateSession(m_db, m_env.Zegar);
    // Draws a number and confirms it at once, so each call gives a new ID. The two tables written
    // below take one each.
    const auto noweID = [&gen]() {
        QString nr;
        qint32 id = 0;
        gen->GetDokNrEx(28, 0, QStringLiteral("%n"), nr, id);
        gen->ReleaseOKEx(QStringLiteral("%n"), nr, id);
        return nr.trimmed().toInt();
    };
    const TStationVars stacja = StationVars();
    db::SqlQuery ins(m_db, QStringLiteral("INSERT INTO tankArch (ID, DATAKONIEC, ILOSC, ILOSCEDIT, PALIWOID, NRDYSTR, "
                                          "IDDYSTR, WAZID, ZBIORNIKID, CENAJEDN, RECZNE, POZTRSPRZID, UZYTKOWNIKID, "
                                          "WORKSTATIONID) values (:ID, :DATAKONIEC, :ILOSC, :ILOSC, :PALIWOID, "
                                          ":NRDYSTR, :IDDYSTR, :WAZID, :ZBIORNIKID, :CENAJEDN, 0, 0, :UZYTKOWNIKID, "
                                          ":WORKSTATIONID)"));
    ins.bind(QStringLiteral(":ID"), noweID());
    ins.bind(QStringLiteral(":DATAKONIEC"), teraz);
    // The archive is kept in full units, so 450 goes in as -4.50. ILOSC and ILOSCEDIT share the
    // placeholder and get the same value.
    ins.bind(QStringLiteral(":ILOSC"), (-Ilosc).dividedBy(kSetka));
    // The fuel, dispenser, hose and tank of the archived fuelling.
    const auto zArchiwum = [&a](db::SqlQuery &q) {
        // Takes the values from the row the query stands on, the first archived fuelling, so the
        // query must not be moved on before the last use.
        for (const char *kolumna : {"PALIWOID", "NRDYSTR", "IDDYSTR", "WAZID", "ZBIORNIKID"})
            q.bind(QLatin1Char(':') + QLatin1String(kolumna), a.integer(QLatin1String(kolumna)));
    };
    zArchiwum(ins);
    ins.bind(QStringLiteral(":CENAJEDN"), Cena);
    ins.bind(QStringLiteral(":UZYTKOWNIKID"), m_env.UzytkownikID.value_or(UzytkownikDesc().ID));
    ins.bind(QStringLiteral(":WORKSTATIONID"), stacja.TerminalID);
    ins.run();
    if (stacja.SterowanieDystrybutorow) {
        // A quantity corrected upwards gives no fuelling to put back; its archive entry has been
        // made above.
        if (Ilosc <= Currency())
            return;
        db::SqlQuery t(m_db, QStringLiteral("INSERT INTO Tankowania (ID, DATAKONIEC, ILOSC, ILOSCEDIT, PALIWOID, "
                                            "NRDYSTR, IDDYSTR, ZBIORNIKID, CENAJEDN, NRKARTAAUTO, NRKARTAKIEROWCA, "
                                            "STATE, WAZID, RECZNE) values (:ID, :DATAKONIEC, :ILOSC, :ILOSC, "
                                            ":PALIWOID, :NRDYSTR, :IDDYSTR, :ZBIORNIKID, :CENAJEDN, 0, 0, 1, :WAZID, "
                                            ":RECZNE)"));
        t.bind(QStringLiteral(":ID"), noweID());
        t.bind(QStringLiteral(":DATAKONIEC"), teraz);
        // Here the quantity stays in hundredths: 450 is 45000 in toHundredths, and the division
        // brings back 450. The price goes in hundredths as well, unlike in the archive.
        t.bind(QStringLiteral(":ILOSC"), Ilosc.toHundredths() / 100);
        zArchiwum(t);
        t.bind(QStringLiteral(":CENAJEDN"), Cena.toHundredths());
        t.bind(QStringLiteral(":RECZNE"), a.integer(QStringLiteral("RECZNE")));
        t.run();
    } else {
        // Takes the returned quantity off the counter of the hose that was used, in hundredths
        // too. A negative quantity raises the counter instead.
        db::SqlQuery t(m_db, QStringLiteral("UPDATE POLZBDISP SET TOTALIZERILOSC = TOTALIZERILOSC - :pILOSC "
                                            "WHERE IDDISP = :pDispID AND IDWAZ = :pWazID"));
        t.bind(QStringLiteral(":pILOSC"), Ilosc.toHundredths() / 100);
        t.bind(QStringLiteral(":pDispID"), a.integer(QStringLiteral("IDDYSTR")));
        t.bind(QStringLiteral(":pWazID"), a.integer(QStringLiteral("WAZID")));
        t.run();
    }
}

// One position linked to an existing batch is enough for the whole document, hence the limit of 1.
bool TdmKorektaRozchEngine::CzyZdjetoZMagazynu(qint32 DokID) const
{
    const sales::TSalesTables &t = sales::SalesTables(FWlasciciel);
    db::SqlQuery q(m_db, QStringLiteral("select PDR.ID from ") + t.PozDokRozch + QStringLiteral(" PDR, ") + t.PozTrSprz
                             + QStringLiteral(" PTR, ") + t.PozTrPozMag
                             + QStringLiteral(" PTPM, PozMag PM where PDR.NaglDokRozchID = :ID "
                                              "and PTR.ID = PDR.PozTransakcID and PTPM.PozTrID = PTR.ID "
                                              "and PM.ID = PTPM.PozMagID limit 1"));
    q.bind(QStringLiteral(":ID"), DokID);
    q.run();
    return q.next();
}

// The first row for the position decides, and a position that is not on the correction counts as
// unchanged.
bool TdmKorektaRozchEngine::CzyZmianaCeny(qint32 PozID) const
{
    for (const TPozKorekty &w : vtPozKorekty)
        if (w.DotyczyPozID == PozID)
            return zmianaCeny(w);
    return false;
}

void TdmKorektaRozchEngine::GenerujWZKor()
{
    logZapisu(QStringLiteral("Start GenerujWZKor"));
    const sales::TSalesTables &t = sales::SalesTables(FWlasciciel);
    // A row a position of every note: read as the server's texts.
    const db::TextResult q(m_db,
                           QStringLiteral("select R.ID_Rec, R.ID_RecDotyczy, P.NaglDokRozchID WZID from RefDok R join ")
                               + t.PozDokRozch + QStringLiteral(" P on P.ID = R.ID_RecDotyczy join ") + t.PozDokRozch
                               + QStringLiteral(" F on F.ID = R.ID_Rec where R.ID_Typ = 9 and R.ID_TypDotyczy = 9 "
                                                "and F.NaglDokRozchID = $1 order by P.NaglDokRozchID, P.ID"),
                           {m_nagl.ID});
    // Looked up once, since the loop below reads these columns in every row.
    const int cRec = q.column(u"ID_Rec"), cDotyczy = q.column(u"ID_RecDotyczy"), cWZ = q.column(u"WZID");
    // The notes with a changed position, in order, each with its positions.
    QList<TNotaFaktury> noty;
    // The first row of a position says whether it changed (CzyZmianaCeny),
    // the last gives its prices.
    const QHash<qint32, const TPozKorekty *> pierwsze = wierszeFaktury(false), wiersze = wierszeFaktury(true);
    for (int i = 0; i < q.rowCount(); ++i) {
        const qint32 wzID = qint32(q.integer(i, cWZ));
        const qint32 pozFV = qint32(q.integer(i, cRec));
        const TPozKorekty *w = pierwsze.value(pozFV);
        if (!w || !zmianaCeny(*w))
            continue;
        // Comparing with the last note is enough because the rows come sorted by note: rows of
        // notes 10, 10 and 11 give two entries, the first with two positions.
        if (noty.isEmpty() || noty.last().WZID != wzID)
            noty << TNotaFaktury{wzID, {}};
        noty.last().Pozycje << qMakePair(pozFV, qint32(q.integer(i, cDotyczy)));
    }
    // The set writer refuses, with false, before it draws a number or writes a row, so the loop
    // below can start from the beginning. An empty list counts as done.
    if (ZapisZbiorczy && generujWZKorZbiorczo(noty))
        return;
    for (const TNotaFaktury &nota : noty) {
        std::unique_ptr<TdmKorektaRozchEngine> wz;
        try {
            wz = std::make_unique<TdmKorektaRozchEngine>(FWlasciciel, m_db, m_env);
            wz->ZapisZbiorczy = ZapisZbiorczy;
            wspolne();
            // Sharing the state makes the note's write an inner one: it keeps the goods already
            // read and leaves the clearing to the invoice's write.
            wz->m_wspolne = m_wspolne;
            // Loads the note's latest state; the prices can be carried over only after that, and
            // the payment split needs them in place to know the difference.
            wz->KorygujDok(nota.WZID, false);
            wz->DataKor = DataKor;
            przeniesCeny(nota, wiersze, *wz);
        } catch (const std::exception &e) {
            logZapisu(QStringLiteral("Except ") + tekstBledu(e));
            throw;
        }
        wz->RozdzielKwoteNaFormyPl(wz->ObliczRozniceWartosci());
        // Not printed, and stored within the invoice's transaction. An exception leaves the loop
        // and undoes the notes already corrected along with the invoice.
        wz->ZapiszKorekte(false);
    }
}

// When two rows correct the same position, 'ostatni' picks the later one and otherwise the earlier
// one stays. The pointers lead into vtPozKorekty, so the list must not change while the map is in
// use.
QHash<qint32, const TPozKorekty *> TdmKorektaRozchEngine::wierszeFaktury(bool ostatni) const
{
    QHash<qint32, const TPozKorekty *> wiersze;
    for (const TPozKorekty &w : vtPozKorekty)
        if (ostatni || !wiersze.contains(w.DotyczyPozID))
            wiersze.insert(w.DotyczyPozID, &w);
    return wiersze;
}

// Wider than przecenaPartii: a changed discount is enough for a note to need a correction, though
// it does not mark down a batch.
bool TdmKorektaRozchEngine::zmianaCeny(const TPozKorekty &w)
{
    return w.CenaPo != w.CenaPrzed || w.RabatWarPo != w.RabatWarPrzed || w.RabatProcPo != w.RabatProcPrzed;
}

// Carries over price and discount but no quantity. Each invoice position in the note must have an
// entry in 'wiersze', as the pointer is used unchecked; GenerujWZKor ensures this by adding only
// positions it has found on the correction.
void TdmKorektaRozchEngine::przeniesCeny(const TNotaFaktury &nota, const QHash<qint32, const TPozKorekty *> &wiersze,
                                        TdmKorektaRozchEngine &wz) const
{
    for (const auto &[pozFV, pozWZ] : nota.Pozycje) {
        const TPozKorekty *zrodlo = wiersze.value(pozFV);
        for (TPozKorekty &w : wz.vtPozKorekty) {
            if (w.DotyczyPozID != pozWZ)
                continue;
            w.CenaPo = zrodlo->CenaPo;
            w.RabatProcPo = zrodlo->RabatProcPo;
            w.RabatWarPo = zrodlo->RabatWarPo;
        }
    }
}

void TdmKorektaRozchEngine::Drukuj()
{
    // The environment's printer goes before the program's, and with neither there is nothing to
    // print on and the call ends quietly.
    TTemplatePrinter *tp = m_env.DrukarkaSzablonow ? m_env.DrukarkaSzablonow : TemplatePrinter();
    if (!tp)
        return;
    QString drukarka = m_env.DrukarkaDokumentow;
    if (drukarka.isEmpty()) {
        TVaskPrinters *p = VaskPrinters();
        drukarka = p ? p->SalePrinterName() : QString();
    }
    sales::TPTDRozchParams rec;
    rec.DokID = IDKor;
    rec.Wlasciciel = qint16(FWlasciciel);
    const quint16 szablon = RodzajKorekty(m_nagl.TypDok) == 39 ? 138 : 42;
    const int kod = tp->WinPrint(szablon, &rec, 1, drukarka, QStringLiteral("2"));
    // A failed print is shown to the user but not raised, so the stored correction is not affected
    // by it.
    if (kod != 0)
        prompt().message({}, Prompt::Critical, QStringLiteral("Błąd"),
                         WithPrintReason(QStringLiteral("Błąd wydruku dokumentu numer ") + QString::number(kod), tp),
                         Prompt::Ok);
}

} // namespace vask::corrections
