/*
 * Takes a prepared invoice from the waiting list to a numbered, recorded and printed document.
 * Przekaz reserves a number, asks for the recipient, prints the fiscal receipt if required, writes
 * the database changes in one transaction and then prints. The receipt comes before the
 * transaction so that its failure leaves the invoice unchanged, and the printouts come after the
 * commit. Init must run first for the station's print variant and copy count to apply.
 */
#include "invoicing/przekazaniefv.h"

#include "core/settings/stationvars.h"
#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/util/strconv.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "invoicing/dmrefdok.h"
#include "invoicing/printrecords.h"
#include "print/printers.h"
#include "print/printsource.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "sales/zapnagltr.h"

#include <QDate>
#include <QLoggingCategory>

namespace vask::invoicing {

namespace {

Q_LOGGING_CATEGORY(lcPrzekazanieFV, "vask.invoicing.przekazanie")

bool globalBool(const QString &path, const QString &ident, bool def)
{
    TRegAccess *g = GlobalRegAccess();
    return g ? g->ReadBool(path, ident, def) : def;
}

// The settings section of a payment-form type; empty for a type that never
// fiscalises.
QString sekcjaFiskalizacji(qint32 typ)
{
    // The type is compared whole, so a combined value such as 3 matches no section and is not
    // fiscalised.
    switch (typ) {
    case 1: return QStringLiteral("Gotowka");
    case 2: return QStringLiteral("Kredyt");
    case 4: return QStringLiteral("Karta");
    case 8: return QStringLiteral("Czek");
    case 64: return QStringLiteral("BonRolniczy");
    default: return QString();
    }
}

} // namespace

TModulPrzekazaniaFV::TModulPrzekazaniaFV(const QSqlDatabase &session, IPrzekazanieUI &ui, const Clock &clock)
    : m_db(session.isValid() ? session : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase())), m_ui(ui),
      m_clock(clock)
{
    // Callers may replace this function; fiskalizuj counts an empty one as a failed printout.
    SerwerFiskalny = [](bool owner) { return CreateFiskServer(owner ? 1 : 0); };
}

void TModulPrzekazaniaFV::Init()
{
    // Reset first, so that a repeated call does not keep values whose settings have since gone.
    m_wariant = 0;
    m_kopie = 0;
    if (TConfigFile *cfg = WorkstationConfig()) {
        QString s;
        if (cfg->ReadStr(QStringLiteral("Sprzedaz"), QStringLiteral("SzerokoscWydruku"), true, s))
            m_wariant = s == QLatin1String("1") ? 1 : 0;
        // Text that is no number gives 0, which drukuj turns into one copy.
        if (cfg->ReadStr(QStringLiteral("Sprzedaz"), QStringLiteral("IloscKopiiWydruku"), true, s))
            m_kopie = s.trimmed().toInt();
    }
    if (TRegAccess *g = GlobalRegAccess()) {
        const QString dok = QStringLiteral("Dokumenty");
        // Written only when missing, so a station's own choice is kept.
        if (!g->ValueExists(dok, QStringLiteral("OddzielnaNrFvZbiorczych")))
            g->WriteBool(dok, QStringLiteral("OddzielnaNrFvZbiorczych"), false);
        if (!g->ValueExists(dok, QStringLiteral("DokNRFVZbiorczychSuffix")))
            g->WriteString(dok, QStringLiteral("DokNRFVZbiorczychSuffix"), QString());
    }
}

QList<TFakturaZdefWiersz> TModulPrzekazaniaFV::Lista(int wystawca) const
{
    // Cancelled (1), settled (16), still in preparation (128) or already
    // handed over (512) stays off the list whatever else the state holds.
    db::SqlQuery q(m_db);
    // The state is tested by bits: 258 (256 + 2) is listed, 768 (512 + 256) is not. The total is
    // stored in hundredths, so 12345 is shown as 123.45.
    q.prepare(QStringLiteral("select dr.id, dr.typdok, dr.data, k.nazwaskr, "
                             "cast(coalesce(dr.razemwartosc, 0) as numeric) / 100 as war from ")
              + TFakturyZdef::TabelaNagl(wystawca)
              + QStringLiteral(" dr join kontrahent k on k.id = dr.kontrahid "
                               "where dr.typdok in (1, 2) and dr.dotyczytypdok = 3 "
                               "and (cast(dr.standokumentu as bigint) & 256) <> 0 "
                               "and (cast(dr.standokumentu as bigint) & :wykl) = 0 "
                               "order by k.nazwaskr, dr.data, dr.id"));
    q.bind(QStringLiteral(":wykl"), qint64(1 | 16 | 128 | 512));
    q.run();
    QList<TFakturaZdefWiersz> lista;
    while (q.next())
        lista << CzytajWierszFakturyZdef(q);
    return lista;
}

bool TModulPrzekazaniaFV::Przekaz(qint32 id, int wystawca)
{
    const QString tabela = TFakturyZdef::TabelaNagl(wystawca);
    // Payment lines are matched by document ID and by this table number together, so it has to
    // follow the same 'wystawca' as the header table.
    const qint32 tabelaFpl = wystawca == 1 ? 44 : 18;
    db::SqlQuery h(m_db);
    // With several payment lines the form comes from the one with the lowest ID, while the term is
    // the longest of them all.
    h.prepare(QStringLiteral("select d.typdok, d.odbiorcadok, d.kontrahid, coalesce(d.platnikid, 0) platnikid, "
                             "coalesce(d.razemwartosc, 0) razemwartosc, coalesce(d.idauto, 0) idauto, d.numerrej, "
                             "(select f.formaplid from fpldok f where f.dokid = d.id and f.tabledok = :t "
                             "order by f.id limit 1) formaplid, "
                             "(select max(coalesce(f.terminpl, 0)) from fpldok f where f.dokid = d.id and f.tabledok = :t) "
                             "terminpl from ")
              + tabela + QStringLiteral(" d where d.id = :id"));
    h.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":t"), tabelaFpl);
    h.run();
    if (!h.next())
        return false;
    const qint32 typDok = qint32(h.integer(QStringLiteral("typdok")));
    QString odbiorca = h.text(QStringLiteral("odbiorcadok"));
    const qint32 kontrahID = qint32(h.integer(QStringLiteral("kontrahid")));
    const qint32 platnikID = qint32(h.integer(QStringLiteral("platnikid")));
    const qint64 razem = h.integer(QStringLiteral("razemwartosc"));
    const qint32 idAuto = qint32(h.integer(QStringLiteral("idauto")));
    const QString nrRej = h.text(QStringLiteral("numerrej"));
    const qint32 formaPl = qint32(h.integer(QStringLiteral("formaplid")));
    const qint32 terminPl = qint32(h.integer(QStringLiteral("terminpl")));
    // Bit 128 is masked off below, so 129 counts as 1 both in the choice of the settings section
    // and in the receivable test.
    qint32 typFormy = 0;
    if (formaPl > 0) {
        db::SqlQuery f(m_db);
        f.prepare(QStringLiteral("select coalesce(typ, 0) from formplat where id = :id"));
        f.bind(QStringLiteral(":id"), formaPl);
        f.run();
        if (f.next())
            typFormy = qint32(f.integer(0)) & ~128;
    }

    // 1-3: the date and time of the hand-over, a reserved number, the dialog.
    const QDateTime teraz = m_clock.now();
    const bool oddzielna = globalBool(QStringLiteral("Dokumenty"), QStringLiteral("OddzielnaNrFvZbiorczych"), false);
    const QString suffix = GlobalRegAccess()
        ? GlobalRegAccess()->ReadString(QStringLiteral("Dokumenty"), QStringLiteral("DokNRFVZbiorczychSuffix"), QString())
        : QString();
    auto gen = db::TDokNrGen::CreateSession(m_db, &m_clock);
    // With separate numbering, type 1 draws from counter 32; otherwise the document type is itself
    // the counter.
    const quint16 licznik = (oddzielna && typDok == 1) ? 32 : quint16(typDok);
    QString nrDok;
    qint32 nrID = 0;
    // The number is only reserved here. A cancelled dialog or an abandoned receipt gives it back
    // with ReleaseCancel; ReleaseOK confirms it inside the transaction.
    gen->GetDokNr(licznik, quint16(wystawca), nrDok, nrID);
    bool drukujWZ = false;
    if (!m_ui.WystawienieDokumentu(odbiorca, drukujWZ, teraz.date())) {
        gen->ReleaseCancel(nrID);
        return false;
    }
    // Cut before use, so that the invoice and the transaction header get the same text of at most
    // 30 characters.
    odbiorca = odbiorca.left(30);

    // 5: fiscalised before the transaction; a failure saves nothing.
    bool zafiskalizowany = false;
    if (typDok == 1 && StationVars().DrukarkiFiskON) {
        const QString sekcja = sekcjaFiskalizacji(typFormy);
        // For form type 2 the switch is FiskalizowacFVdoWZ under Sprzedaz\Fiskalizacja\Kredyt. A
        // type without a section, or a missing switch, means no receipt.
        const bool wymagana = !sekcja.isEmpty()
            && globalBool(QStringLiteral("Sprzedaz\\Fiskalizacja\\") + sekcja, QStringLiteral("FiskalizowacFVdoWZ"), false);
        if (wymagana) {
            if (!fiskalizuj(id, wystawca, typFormy)) {
                gen->ReleaseCancel(nrID);
                return false;
            }
            zafiskalizowany = true;
        }
    }

    // 6-16 in one transaction.
    try {
        db::Transaction t = db::Transaction::begin(m_db);
        // The generator gets the number as it issued it; the suffix is added afterwards. With
        // "120" and the suffix "/Z " the generator confirms "120" and the invoice is stored as
        // "120/Z".
        gen->ReleaseOK(nrDok, nrID);
        if (oddzielna && !suffix.isEmpty()) {
            nrDok += suffix;
            while (nrDok.endsWith(QLatin1Char(' ')))
                nrDok.chop(1);
        }
        // Bit 2 always leaves a receivable, bit 1 only with a payment term. Type 1 with term 14
        // and a total of 50000 stores 50000 still to pay and state 512; with term 0 it stores 0
        // and state 16, as does type 4.
        const bool naleznosc = (typFormy & 2) || ((typFormy & 1) && terminPl != 0);
        db::SqlQuery u(m_db);
        u.prepare(QStringLiteral("update ") + tabela
                  + QStringLiteral(" set nrdok = :nr, odbiorcadok = :odb, typtransakcji = 'L', data = :data, "
                                   "uzytkownikid = :u, kasaid = :k, resztadozaplaty = :reszta, standokumentu = :stan "
                                   "where id = :id"));
        u.bind(QStringLiteral(":nr"), nrDok).bind(QStringLiteral(":odb"), odbiorca);
        // UzytkownikID and KasaID start at 0, so the caller has to set them before Przekaz.
        u.bind(QStringLiteral(":data"), teraz).bind(QStringLiteral(":u"), UzytkownikID).bind(QStringLiteral(":k"), KasaID);
        u.bind(QStringLiteral(":reszta"), naleznosc ? razem : qint64(0));
        // The state is replaced, not combined with the old bits. Bit 256 goes, and the invoice
        // leaves the list.
        u.bind(QStringLiteral(":stan"), naleznosc ? 512 : 16).bind(QStringLiteral(":id"), id);
        u.run();

        QString nrParagonu;
        qint32 trID = 0;
        // A second number, from counter 14, identifies the sale transaction. It is reserved and
        // confirmed at once, with the same "%n" mask in both calls.
        gen->GetDokNrEx(14, quint16(wystawca), QStringLiteral("%n"), nrParagonu, trID);
        gen->ReleaseOKEx(QStringLiteral("%n"), nrParagonu, trID);
        nrParagonu = nrParagonu.trimmed();

        // The tax number is the payer's when there is a payer, otherwise the customer's; it stays
        // empty when neither has a row.
        const qint32 nipOd = platnikID >= 1 ? platnikID : kontrahID;
        QString nip;
        if (nipOd > 0) {
            db::SqlQuery n(m_db);
            n.prepare(QStringLiteral("select nip from kontrahent where id = :id"));
            n.bind(QStringLiteral(":id"), nipOd);
            n.run();
            if (n.next())
                nip = n.text(0);
        }
        qint32 naglTrID = 0;
        // This fills naglTrID, which the link to the invoice needs further down. A false result is
        // raised as an exception so that the commit is not reached.
        if (!sales::ZapiszNaglowekTransakcji(wystawca, zafiskalizowany, nrParagonu, QString(), QString(), kontrahID,
                                             platnikID, nip, QString(), naglTrID, idAuto, nrRej, odbiorca))
            throw std::runtime_error("NAGLTR");

        if (globalBool(QStringLiteral("FORCOM"), QStringLiteral("Plugged"), false)) {
            try {
                // In PostgreSQL a failed statement blocks the rest of the transaction until a
                // rollback to a savepoint, so catching the exception alone would not let the
                // hand-over go on.
                db::Savepoint sp(m_db);
                QString nrCom;
                qint32 comID = 0;
                gen->GetDokNrForCom(34, quint16(StationVars().TerminalID), comID, nrCom);
                gen->ReleaseOKForCom(nrCom, comID);
                sales::ZapiszNrObcyDok(18, id, nrCom);
                sp.release();
            } catch (const std::exception &e) {
                // The terminal server's number is extra to the invoice: without
                // it the hand-over still counts, the savepoint undoes the rest.
                qCWarning(lcPrzekazanieFV) << "no terminal-server number for invoice" << id << ":" << e.what();
            }
        }

        TdmRefDok ref(m_db);
        ref.osUpdateNaglTrID(id, naglTrID);
        ref.TieWZ2FVCena(id);
        t.commitOrThrow();
    } catch (const std::exception &e) {
        m_ui.Informacja(QString::fromUtf8(e.what()));
        return false;
    }

    // 17-20 after the commit.
    drukuj(m_wariant == 1 ? 4 : 36, id, wystawca, false, m_kopie);
    if (drukujWZ)
        drukuj(46, id, wystawca, true, m_kopie);
    sprawdzKontrahenta(kontrahID, id);
    return true;
}

bool TModulPrzekazaniaFV::fiskalizuj(qint32 id, int wystawca, qint32 typFormy)
{
    Q_UNUSED(typFormy);
    // Repeats until a receipt succeeds or the user declines; declining makes Przekaz give the
    // number back and stop.
    for (;;) {
        bool ok = false;
        try {
            // A server is created for every attempt, so a repeat does not reuse the one that
            // failed. No server counts as a failure and also leads to the question.
            std::unique_ptr<IFiskServer> serwer = SerwerFiskalny ? SerwerFiskalny(wystawca == 1) : nullptr;
            ok = serwer && jedenWydrukFiskalny(*serwer, id, wystawca);
        } catch (const std::exception &e) {
            // Counted as a failed printout: the user is asked to repeat it.
            qCWarning(lcPrzekazanieFV) << "fiscal receipt of invoice" << id << "failed:" << e.what();
            ok = false;
        }
        if (ok)
            return true;
        if (!m_ui.Pytanie(S("Blad wydruku paragonu. Czy powtorzyc wydruk?")))
            return false;
    }
}

bool TModulPrzekazaniaFV::jedenWydrukFiskalny(IFiskServer &serwer, qint32 id, int wystawca)
{
    const qint32 job = serwer.OpenJob(6, nullptr);
    // Without a job there is nothing to release.
    if (job == 0)
        return false;
    db::SqlQuery p(m_db);
    // Quantities of articles of type 1 are stored in hundredths, so 4000 is sent as 40, while
    // other quantities go unchanged. The left joins keep lines whose article or VAT symbol has no
    // match; dropping them would lower the receipt total.
    p.prepare(QStringLiteral("select coalesce(p.poztowid, 0) poztowid, p.poztownazwa, "
                             "case when t.typpoztow = 1 then round(coalesce(p.ilosc, 0) / 100, 2) else coalesce(p.ilosc, 0) end "
                             "ilosc, cast(coalesce(p.cenajed, 0) as numeric) / 100 cena, "
                             "cast(coalesce(p.kwota, 0) as numeric) / 100 wartosc, "
                             "cast(coalesce(p.rabatwartosc, 0) as numeric) / 100 rabat, coalesce(p.rabatproc, 0) rabatproc, "
                             "v.kod from ")
              + TFakturyZdef::TabelaPoz(wystawca)
              + QStringLiteral(" p left join poztow t on t.id = p.poztowid left join vat v on v.symbol = p.vatsymbol "
                               "where p.nagldokrozchid = :id order by p.lp, p.id"));
    p.bind(QStringLiteral(":id"), id);
    p.run();
    Currency suma;
    while (p.next()) {
        TFiskReceiptLine l;
        l.TowarID = qint32(p.integer(QStringLiteral("poztowid")));
        l.Nazwa = p.text(QStringLiteral("poztownazwa"));
        l.Ilosc = p.currency(QStringLiteral("ilosc"));
        l.Cena = p.currency(QStringLiteral("cena"));
        l.Wartosc = p.currency(QStringLiteral("wartosc"));
        l.Rabat = p.currency(QStringLiteral("rabat"));
        l.RabatProcentowy = p.integer(QStringLiteral("rabatproc")) != 0;
        const QString litera = p.text(QStringLiteral("kod"));
        // Only the first character of the code is used; a line without a code passes a null
        // character.
        l.Stawka = VatLetterToFiskIndex(litera.isEmpty() ? QChar() : litera.at(0));
        // The closing total is summed from the values sent, so it agrees with the lines: 10.00 and
        // 5.50 close with 15.50.
        suma += l.Wartosc;
        serwer.AddReceiptLine(job, l);
    }
    serwer.CloseReceipt(job, suma);
    bool ok = false;
    // Asks for the state every 50 ms until the job has finished or failed. A finished job is a
    // success only when its result is 0.
    for (;;) {
        const qint32 stan = serwer.JobState(job);
        if (stan == FiskStanZakonczony) {
            ok = serwer.JobResult(job) == 0;
            break;
        }
        if (stan == FiskStanBlad)
            break;
        m_clock.waitMs(50);
    }
    // Both ways out of the loop come here, so a failed job is released as well before the user may
    // repeat it.
    serwer.ReleaseJob(job);
    return ok;
}

void TModulPrzekazaniaFV::drukuj(quint16 wzorzec, qint32 id, int wystawca, bool raportowa, int kopie)
{
    // Without a template printer nothing is printed and no message appears.
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return;
    TVaskPrinters *p = VaskPrinters();
    const QString drukarka = p ? (raportowa ? p->ReportPrinterName() : p->SalePrinterName()) : QString();
    const int ile = kopie > 0 ? kopie : 1;
    int kod = 0;
    // The record is passed by address, so its type must match the template: 46 takes the short
    // record, the others the parameter record.
    if (wzorzec == 46) {
        sales::TDokRozchShortRec rec{id, qint16(wystawca)};
        kod = tp->WinPrint(wzorzec, &rec, ile, drukarka, QStringLiteral("FV"), new TPrintDataSource(5));
    } else {
        sales::TPTDRozchParams rec;
        rec.DokID = id;
        rec.Wlasciciel = qint16(wystawca);
        kod = tp->WinPrint(wzorzec, &rec, ile, drukarka, QStringLiteral("FV"), new TPrintDataSource(5));
    }
    // A failure is only reported; the caller gets no result because the hand-over is already
    // committed.
    if (kod != 0)
        m_ui.Informacja(WithPrintReason(S("Błąd wydruku dokumentu numer ") + QString::number(kod), tp));
}

void TModulPrzekazaniaFV::sprawdzKontrahenta(qint32 kontrahID, qint32 id)
{
    if (kontrahID <= 0)
        return;
    db::SqlQuery k(m_db);
    k.prepare(QStringLiteral("select coalesce(k.typdokwy, 0) typdokwy, "
                             "(select d.typdok from nagldokrozch d where d.id = :id) typdok from kontrahent k where k.id = :k"));
    k.bind(QStringLiteral(":k"), kontrahID).bind(QStringLiteral(":id"), id);
    k.run();
    if (!k.next())
        return;
    // A customer card without its usual kind is checked by the invoice's own.
    const qint32 zKarty = qint32(k.integer(QStringLiteral("typdokwy")));
    // A card with type 2 makes the search look for type 2 even when this invoice is of type 1; a
    // card with 0 makes it look for type 1.
    const qint32 typ = zKarty > 0 ? zKarty : qint32(k.integer(QStringLiteral("typdok")));
    db::SqlQuery inne(m_db);
    // An invoice is overdue from the day after its date plus its longest term: dated 1 March with
    // term 14, it counts from 16 March. Without payment lines the term is 0. The invoice just
    // handed over carries today's date, so with a term of 0 or more it does not set off the
    // warning itself.
    inne.prepare(QStringLiteral(
        "select exists (select 1 from nagldokrozch where typdok = :t and kontrahid = :k and standokumentu = 256 and id <> :id) "
        "or exists (select 1 from nagldokrozchcpn where typdok = :t and kontrahid = :k and standokumentu = 256 and id <> :id) inne, "
        "exists (select 1 from nagldokrozch where typdok = :t and kontrahid = :k and standokumentu = 512 "
        "and coalesce(resztadozaplaty, 0) > 0 and (data + coalesce((select max(f.terminpl) from fpldok f "
        "where f.dokid = nagldokrozch.id and f.tabledok = 18), 0) * interval '1 day')::date < :dzis) zalegle"));
    inne.bind(QStringLiteral(":t"), typ).bind(QStringLiteral(":k"), kontrahID).bind(QStringLiteral(":id"), id);
    inne.bind(QStringLiteral(":dzis"), m_clock.now().date());
    inne.run();
    if (!inne.next())
        return;
    if (inne.value(QStringLiteral("inne")).toBool())
        m_ui.Informacja(S("Dla kontrahenta są przygotowane inne faktury gotowe do przekazania"));
    if (inne.value(QStringLiteral("zalegle")).toBool())
        m_ui.Ostrzezenie(S("Kontrahent zalega z płatnościami za wcześnijesze faktury!"));
}

} // namespace vask::invoicing
