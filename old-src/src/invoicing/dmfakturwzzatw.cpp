// Approving, issuing and printing collective invoices.

#include "invoicing/dmfakturwzint.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "db/session/doclookups.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "devices/fiscal/fiskrestmanager.h"
#include "invoicing/dmkorektarozch.h"
#include "sales/dmksef.h"
#include "sales/fiskalizacja.h"
#include "sales/ksefswitches.h"
#include "sales/zapnagltr.h"

namespace vask::invoicing {

using namespace fakturwz;

namespace {

// Collects approvals that were rolled back and printouts that failed after the commit. A receipt
// that does not finish is shown in a message instead.
const QString kLog = QStringLiteral("FakturyZPar.log");

QString komunikat(const std::exception &e)
{
    // The pointer form of dynamic_cast yields null for a foreign exception type instead of
    // throwing, so everything but EFakturWZ falls through to what(), read as UTF-8.
    if (const auto *f = dynamic_cast<const EFakturWZ *>(&e))
        return f->Tekst();
    return QString::fromUtf8(e.what());
}

// A print's error and, on its next line, what failed when the printout says.
QString zPowodem(const QString &blad, const QString &powod)
{
    return powod.isEmpty() ? blad : blad + QLatin1Char('\n') + powod;
}

// The latest date of the notes on the invoice and of their corrections, and
// the invoice's buyer name.
QDateTime maxDataWZ(const QSqlDatabase &db, qint32 id)
{
    // Links of type 18 to 18 lead from the invoice to its notes, and the second branch adds
    // documents of TypDok 29 that refer to those notes. Duplicates from union all do no harm
    // because only the maximum is used.
    db::SqlQuery q(db, QStringLiteral(
        "select max(D.Data) from ("
        " select N.Data from RefDok R join NaglDokRozch N on N.ID = R.ID_RecDotyczy "
        "  where R.ID_Typ = 18 and R.ID_Rec = :ID and R.ID_TypDotyczy = 18 "
        " union all "
        " select K.Data from RefDok R join NaglDokRozch K on K.DotyczyDokID = R.ID_RecDotyczy and K.TypDok = 29 "
        "  where R.ID_Typ = 18 and R.ID_Rec = :ID and R.ID_TypDotyczy = 18) D"));
    q.bind(QStringLiteral(":ID"), id);
    q.run();
    // max() over no rows still returns one row holding NULL, so next() alone does not prove that a
    // date exists. The invalid QDateTime is what callers test for.
    return q.next() && !q.isNull(0) ? q.dateTime(0) : QDateTime();
}

} // namespace

// Newest date among numbered documents of TypDok 1 that refer to TypDok 3, or an invalid QDateTime
// when there are none. Rows with a null or empty NrDok fail the length test and do not count.
// zatwierdzJedna uses the result to keep issue dates from going backwards.
QDateTime TdmFakturWZ::GetDataWystFVWZ()
{
    db::SqlQuery q(m_main, QStringLiteral("select max(Data) Data from NaglDokRozch where TypDok = 1 and "
                                          "DotyczyTypDok = 3 and Length(NrDok) > 0"));
    q.run();
    return q.next() && !q.isNull(0) ? q.dateTime(0) : QDateTime();
}

// Returns the ID of the first invoice that has a note or correction too late for the chosen issue
// date, or 0 when none has. Invoices without any dated note are passed over.
qint32 TdmFakturWZ::SprawdzDataWystFaktury(const QList<qint32> &faktury, const QDateTime &DataWyst)
{
    const QDateTime t = teraz();
    for (qint32 id : faktury) {
        const QDateTime max = maxDataWZ(m_main, id);
        if (!max.isValid())
            continue;
        // For today the limit is the current moment, for another day it is the end of that day.
        // With the clock at 14:00, a note from 15:00 today blocks the invoice, while a note from
        // 15:00 on a chosen earlier day does not.
        if (DataWyst.date() == t.date()) {
            if (max > t)
                return id;
        } else if (max > QDateTime(DataWyst.date().addDays(1), QTime(0, 0))) {
            return id;
        }
    }
    return 0;
}

// Returns the first invoice whose newest note or correction is older than the access date, or 0. A
// date equal to the limit passes, and so does an invoice without dated notes.
qint32 TdmFakturWZ::SprawdzNiedostepnoscDokDlaDaty(const QList<qint32> &faktury,
                                                    const QDateTime &DostepDoDokumentowOdDaty)
{
    for (qint32 id : faktury) {
        const QDateTime max = maxDataWZ(m_main, id);
        if (max.isValid() && DostepDoDokumentowOdDaty > max)
            return id;
    }
    return 0;
}

void TdmFakturWZ::NadajKSEFUUIDAndSave(qint32 FakturaID)
{
    // On the main session, inside the approval's transaction.
    sales::TDataModuleKsef ksef(m_main);
    ksef.GenerateAndSaveKsefUUID(FakturaID);
}

// Brings the notes in line with the invoice: each note position whose price or discounts differ
// from the invoice position gets corrected, with one correction document per note. Notes that
// already agree produce no rows and so no correction.
void TdmFakturWZ::korygujWZDoFaktury(qint32 id)
{
    // The lateral join takes the newest correction of each note position, and coalesce falls back
    // to the note's own value when there is none. Example: a note at 10.00 corrected to 9.00 gives
    // no row for an invoice at 9.00, but gives one for an invoice at 8.50.
    db::SqlQuery q(m_main, QStringLiteral(
        "select W.NaglDokRozchID WZ, W.ID PozWZ, F.CenaJednPrzedRabatem, F.RabatProc, F.RabatWartosc "
        "from RefDok R join PozDokRozch F on F.ID = R.ID_Rec and F.NaglDokRozchID = :FV "
        "join PozDokRozch W on W.ID = R.ID_RecDotyczy "
        "left join lateral (select KP.CenaJednPrzedRabatem C, KP.RabatProc RP, KP.RabatWartosc RW "
        "                     from PozDokRozch KP join NaglDokRozch KN on KN.ID = KP.NaglDokRozchID and KN.TypDok = 29 "
        "                    where KP.DotyczyPozID = W.ID order by KN.Data desc, KN.ID desc limit 1) L on true "
        "where R.ID_Typ = 9 and R.ID_TypDotyczy = 9 "
        "  and (coalesce(L.C, W.CenaJednPrzedRabatem, 0) <> coalesce(F.CenaJednPrzedRabatem, 0) "
        "    or coalesce(L.RP, W.RabatProc, 0) <> coalesce(F.RabatProc, 0) "
        "    or coalesce(L.RW, W.RabatWartosc, 0) <> coalesce(F.RabatWartosc, 0)) "
        "order by W.NaglDokRozchID, W.ID"));
    q.bind(QStringLiteral(":FV"), id);
    q.run();
    struct Para
    {
        qint32 wz, pozWZ;
        Currency cena, rabatProc, rabatWar;
    };
    // The result is read to its end before any correction is saved, so the loop below works on a
    // fixed list.
    QList<Para> pary;
    while (q.next())
        pary << Para{qint32(q.integer(QStringLiteral("WZ"))), qint32(q.integer(QStringLiteral("PozWZ"))),
                     q.currency(QStringLiteral("CenaJednPrzedRabatem")), q.currency(QStringLiteral("RabatProc")),
                     q.currency(QStringLiteral("RabatWartosc"))};
    // The outer loop has no increment; the inner one advances i through all rows of one note. This
    // relies on the query ordering by note ID: without it a note could get several corrections.
    for (int i = 0; i < pary.size();) {
        const qint32 wz = pary.at(i).wz;
        auto korekta = TdmKorektaRozch::Create(0, m_main);
        korekta->KorygujDok(wz, false);
        for (; i < pary.size() && pary.at(i).wz == wz; ++i) {
            const Para &p = pary.at(i);
            for (TPozKorekty &k : korekta->vtPozKorekty)
                if (k.DotyczyPozID == p.pozWZ) {
                    // The price and the discount amount are converted from hundredths, while the
                    // percentage is copied unchanged.
                    k.CenaPo = p.cena.hundredthsToValue();
                    k.RabatProcPo = p.rabatProc;
                    k.RabatWarPo = p.rabatWar.hundredthsToValue();
                }
        }
        korekta->ZapiszKorekte(false);
    }
}

// Does all database work for one invoice and reports refusal by throwing, so the caller must hold
// the transaction and roll it back. nrDok is filled early, which lets the caller name the number
// in its error text even when a later step fails.
void TdmFakturWZ::zatwierdzJedna(qint32 id, const QString &odbierajacy, const QDateTime &dataWyst, bool ksefAktywny,
                                 QString &nrDok, int &ksef, bool &osobaFizyczna, sales::TdmZapNaglTR &zap)
{
    korygujWZDoFaktury(id);

    // The header is locked before it is read, so the status and amounts used below come from the
    // read made under the lock.
    zablokujNagl(m_main, id);
    czytajFakture(id, m_main);
    if (!m_fakturaOtwarta)
        throw EFakturWZ(QStringLiteral("Nie znaleziono faktury %1.").arg(id));
    SetWZGotowka((m_faktura.StanDokumentu & sdWZGotowka) != 0);
    // Later changes, such as the receiver's name, go to this copy and leave m_faktura as it was
    // read.
    TFakturaNagl f = m_faktura;

    {
        auto gen = db::TDokNrGen::CreateSession(m_main, m_env.Zegar);
        // With separate numbering switched on, documents of TypDok 1 draw from number series 32;
        // all others use the series of their own type.
        const quint16 rodzaj = OddzielnaNrFvZbiorczych && f.TypDok == 1 ? 32 : quint16(f.TypDok);
        qint32 licznik = 0;
        QString nr;
        gen->GetDokNr(rodzaj, 0, nr, licznik, dataWyst);
        gen->ReleaseOK(nr, licznik);
        nrDok = nr;
    }
    if (!odbierajacy.isEmpty())
        f.OdbiorcaDok = odbierajacy;

    // Only the first payment row decides the form and the term. Without one both are 0, and the
    // form type is then looked up for ID 0.
    const std::optional<db::TRecFplDok> pierwsza = pierwszaFormaPl(m_main, id);
    const qint32 formaPl = pierwsza ? pierwsza->FormaPlID : 0;
    const qint32 termin = pierwsza ? pierwsza->TerminPl : 0;
    const int typFormy = db::TypFormyPl(m_main, formaPl);
    const QDateTime t = teraz();
    const bool dzis = dataWyst.date() == t.date();
    // Outside cash mode, form types exactly 4 or 1 may only be issued with today's date. The
    // comparison is by equality, so a type combining several bits is not stopped here.
    if (!FWZGotowka && !dzis && (typFormy == 4 || typFormy == 1))
        throw EFakturWZ(Tekst(13));

    // The current time is the default, and the chosen day replaces it only if both switches are on
    // and the payment form needs no fiscal receipt. Otherwise dataWyst affects just the number and
    // the checks.
    QDateTime data = t;
    if (FVZbZmianaDaty && OddzielnaNrFvZbiorczych
        && !fisk().NeedToBeFiscalizedPaymentForm(f.TypDok, f.DotyczyTypDok, typFormy)) {
        const QDateTime ostatnia = GetDataWystFVWZ();
        if (ostatnia.isValid() && dataWyst.date() < ostatnia.date())
            throw EFakturWZ(Tekst(12) + QLatin1Char(' ') + ostatnia.toString(QStringLiteral("dd.MM.yyyy"))
                            + QStringLiteral(" !!!"));
        if (ostatnia.isValid() && dataWyst.date() == ostatnia.date()) {
            // One second after the last invoice keeps the order within the day: after 14:30:00
            // comes 14:30:01. After 23:59:59 the sum would fall on the next day, so the last time
            // is reused.
            data = ostatnia.addSecs(1);
            if (data.date() != ostatnia.date())
                data = ostatnia;
        } else if (dzis) {
            data = t;
        } else {
            data = QDateTime(dataWyst.date(), QTime(0, 0));
        }
    }

    QDateTime dataSprzedazy;
    {
        // The sale date is the newest date of the TypDok 3 documents that refer to this invoice.
        // If there are none, max() is NULL and the approval is refused with the customer's name in
        // the message.
        db::SqlQuery m(m_main, QStringLiteral("select max(data) from NaglDokRozch where TypDok = 3 and "
                                              "DotyczyDokID = :FakturaID"));
        m.bind(QStringLiteral(":FakturaID"), id);
        m.run();
        if (!m.next() || m.isNull(0))
            throw EFakturWZ(Tekst(5).replace(QStringLiteral("%s"), f.KontrahNazwa));
        dataSprzedazy = m.dateTime(0);
    }

    Currency reszta;
    qint32 stan = 0;
    // Bit 2 leaves the whole amount to be paid whatever the term; bit 1 does so only with a
    // non-zero term. Example: type 1 with term 14 stays payable, type 1 with term 0 is settled at
    // once, as is type 4.
    if (typFormy & 2) {
        reszta = f.RazemWartosc;
        stan = sdDoZaplaty;
    } else if ((typFormy & 1) && termin != 0) {
        reszta = f.RazemWartosc;
        stan = sdDoZaplaty | (FWZGotowka ? sdWZGotowka : 0);
    } else {
        stan = sdRozliczony | (FWZGotowka ? sdWZGotowka : 0);
    }

    // Stays 0 when KSeF is inactive, which later sends the invoice to the template printout in
    // DrukujFaktury.
    ksef = 0;
    if (ksefAktywny) {
        ksef = sales::StanKSEFNowegoDokumentu(m_regGlobal.get(), m_env.Zegar ? *m_env.Zegar : systemClock());
        NadajKSEFUUIDAndSave(id);
    }

    // The KSEF column keeps its old value unless KSeF is active, though both parameters are bound
    // either way.
    db::SqlQuery u(m_main, QStringLiteral(
        "update NaglDokRozch set NrDok = :NrDok, OdbiorcaDok = :Odbiorca, Data = :Data, DataSprzedazy = :DataSprz, "
        "ResztaDoZaplaty = cast(:Reszta as numeric), StanDokumentu = :Stan, KasaID = :Kasa, UzytkownikID = :Uzytk, "
        "KSEF = case when :KsefAkt = 1 then :Ksef else KSEF end where ID = :ID"));
    u.bind(QStringLiteral(":NrDok"), nrDok).bind(QStringLiteral(":Odbiorca"), f.OdbiorcaDok);
    u.bind(QStringLiteral(":Data"), data).bind(QStringLiteral(":DataSprz"), dataSprzedazy);
    u.bind(QStringLiteral(":Reszta"), reszta).bind(QStringLiteral(":Stan"), stan);
    u.bind(QStringLiteral(":Kasa"), kasa()).bind(QStringLiteral(":Uzytk"), uzytkownik());
    u.bind(QStringLiteral(":KsefAkt"), ksefAktywny ? 1 : 0).bind(QStringLiteral(":Ksef"), ksef);
    u.bind(QStringLiteral(":ID"), id);
    u.run();

    QString nrTrans;
    {
        auto gen = db::TDokNrGen::CreateSession(m_main, m_env.Zegar);
        qint32 licznik = 0;
        gen->GetDokNrEx(db::DokTypTransakcja, 0, QStringLiteral("%n"), nrTrans, licznik);
        gen->ReleaseOKEx(QStringLiteral("%n"), nrTrans, licznik);
        nrTrans = nrTrans.trimmed();
    }

    QString nip;
    {
        // The payer, when set, takes precedence over the customer as the buyer whose tax number is
        // stored. If no such record is found, the number stays empty and osobaFizyczna is false.
        const qint32 nabywca = f.PlatnikID > 0 ? f.PlatnikID : f.KontrahID;
        db::SqlQuery k(m_main, QStringLiteral("select NIP, coalesce(Firma, 0) Firma from Kontrahent where ID = :ID"));
        k.bind(QStringLiteral(":ID"), nabywca);
        k.run();
        if (nabywca > 0 && k.next()) {
            nip = k.text(QStringLiteral("NIP"));
            osobaFizyczna = k.integer(QStringLiteral("Firma")) == 4;
        } else {
            osobaFizyczna = false;
        }
    }

    // With KSeF active, only the buyer's kind decides on the fiscal receipt. Otherwise the
    // station's rules decide, using this session's connection and registry.
    bool fiskalizowany = osobaFizyczna;
    if (!ksefAktywny) {
        sales::TFiskalizacjaStacji stacja = sales::FiskalizacjaStacji();
        stacja.Db = m_main;
        stacja.Reg = m_regGlobal.get();
        fiskalizowany = sales::CzyFiskalizowacDokument(f.TypDok, formaPl, f.TypTransakcji, f.DotyczyTypDok, QString(),
                                                       stacja);
    }
    // Reset first because the member still holds the previous invoice's ID. A false result and an
    // ID left at 0 both count as failure.
    NaglTrID = 0;
    if (!zap.ZapiszNaglTr(0, fiskalizowany, nrTrans, QString(), QString(), f.KontrahID, f.PlatnikID, nip, QString(),
                          NaglTrID, f.IdAuto, f.NumerRej, f.OdbiorcaDok, QString(), Currency(), Currency())
        || NaglTrID == 0)
        throw EFakturWZ(QStringLiteral("Zatwierdzanie faktury - błąd zapisu NaglTr!"));

    if (supportForComON) {
        auto gen = db::TDokNrGen::CreateSession(m_main, m_env.Zegar);
        qint32 licznik = 0;
        QString nr;
        quint16 podtyp = 0;
        if (m_env.NumerDrukFisk) {
            podtyp = *m_env.NumerDrukFisk;
        } else {
            bool ok = false;
            const uint n = sales::ZapNaglTRUstawienia().NumerDrukFisk.trimmed().toUInt(&ok);
            // Text that is not a number, or is above 65535, gives subtype 0 instead of being cut
            // to 16 bits: "12" gives 12, "70000" gives 0.
            podtyp = ok && n <= 0xFFFF ? quint16(n) : 0;
        }
        gen->GetDokNrForCom(db::DokTypTerminalSerwer, podtyp, licznik, nr);
        gen->ReleaseOKForCom(nr, licznik);
        if (!zap.ZapiszNrObcy(18, id, nr))
            throw EFakturWZ(QStringLiteral("Nie zapisano numeru obcego faktury."));
    }

    // Ties the invoice's positions to the transaction header just saved, so it has to come after
    // NaglTrID is known.
    run(m_main, QStringLiteral("update pozdokrozch set nagltrID=:nagltrID where nagldokrozchID=:naglID"),
        {{QStringLiteral(":nagltrID"), NaglTrID}, {QStringLiteral(":naglID"), id}});
}

// Handles the invoices one by one: approval in its own transaction, then printouts, then the
// fiscal receipt if needed. Printing starts only after the commit, so it cannot undo an approval.
// A failed approval ends the run by rethrowing, and invoices committed before it stay approved.
void TdmFakturWZ::ZatwierdzFaktury(const QList<qint32> &faktury, const QString &OdbierajacyDok,
                                   const QDateTime &aDataWyst, bool aDrukZestWZ)
{
    // Read once before the loop, so the whole run follows one KSeF decision even if the setting or
    // the clock changes meanwhile.
    const bool ksefAktywny =
        sales::CzyKSEFAktywny(m_regGlobal.get(), m_env.Zegar ? *m_env.Zegar : systemClock());
    sales::TdmZapNaglTR zap(m_main, sales::ZapNaglTRUstawienia(), m_regGlobal.get());
    bool pominieto = false;
    ZamknijFakture();
    for (qint32 id : faktury) {
        {
            db::SqlQuery c(m_main, QStringLiteral("select count(*) from PozDokRozch where NaglDokRozchID = :NaglDokRozchID"));
            c.bind(QStringLiteral(":NaglDokRozchID"), id);
            c.run();
            // An invoice without positions is skipped before any number is drawn; one warning
            // after the loop covers all skipped ones.
            if (!c.next() || c.integer(0) == 0) {
                pominieto = true;
                continue;
            }
        }
        QString nrDok;
        int ksef = 0;
        bool osobaFizyczna = false;
        qint32 typDok = 0;
        qint32 dotyczyTypDok = 0;
        {
            db::Transaction tx(m_main);
            try {
                if (!tx.isActive())
                    throw db::DbException(tx.error());
                zatwierdzJedna(id, OdbierajacyDok, aDataWyst, ksefAktywny, nrDok, ksef, osobaFizyczna, zap);
                // Copied here because the receipt decision after the commit needs both types once
                // the invoice is marked as closed.
                typDok = m_faktura.TypDok;
                dotyczyTypDok = m_faktura.DotyczyTypDok;
                m_fakturaOtwarta = false;
                // Committing inside the try block makes a failed commit take the same path as a
                // failed approval, with no printout.
                tx.commitOrThrow();
            } catch (const std::exception &e) {
                // Rolled back before the message is shown, so the transaction does not stay open
                // while the user reads it.
                tx.rollback();
                m_fakturaOtwarta = false;
                const QString tekst = Tekst(6) + QLatin1Char(' ') + nrDok + QStringLiteral(" !") + QLatin1Char('\n')
                                      + Tekst(7) + QLatin1Char(' ') + komunikat(e);
                AppendLogLine(tekst, kLog);
                prompt().message(nullptr, Prompt::Critical, Tekst(2), tekst, Prompt::Ok);
                throw;
            }
        }

        try {
            DrukujFaktury({id}, {ksef});
            if (aDrukZestWZ)
                DrukujZestWZ({id});
        } catch (const std::exception &e) {
            // The invoice is committed: a printout that fails is only logged
            // and the run goes on with the fiscal receipt and the next invoice.
            AppendLogLine(QStringLiteral("Błąd przy wydruku faktury ") + nrDok + QStringLiteral(" !") + QLatin1Char('\n')
                              + Tekst(7) + QLatin1Char(' ') + komunikat(e),
                          kLog);
        }

        // NaglTrID is still the one set by zatwierdzJedna for this invoice, which ties the receipt
        // decision and the flags below to the right transaction.
        const bool naFiskalnej =
            ksefAktywny ? osobaFizyczna : fisk().NeedToBeFiscalizedDoc(typDok, dotyczyTypDok, NaglTrID);
        if (naFiskalnej) {
            QString blad;
            devices::TFiskRestTaskStatus status = devices::TFiskRestTaskStatus::Unknown;
            fisk().PrintOutReceiptByNDRID(id, false, status, blad, true);
            // Any status other than TaskFinished, including the initial Unknown, sets the error
            // flag and shows the message. The invoice remains approved and the loop continues.
            if (status == devices::TFiskRestManager::TaskFinished) {
                zap.SetFlagDokZafiskalizowany(NaglTrID, true);
                zap.SetDataFisk(NaglTrID, teraz());
            } else {
                zap.SetFlagFiskError(NaglTrID, true);
                prompt().message(nullptr, Prompt::Critical, Tekst(2), Tekst(8) + QLatin1Char('\n') + blad,
                                 Prompt::Ok);
            }
        }
    }
    if (pominieto)
        prompt().message(nullptr, Prompt::Warning, Tekst(2), Tekst(10), Prompt::Ok);
    // Refreshes the list with its current order, if it is open, so that it shows the approved
    // invoices.
    if (m_faktZestOtwarte)
        FiltrujFaktZest(m_orderFaktZest);
}

// Prints each invoice by its KSeF state, matched by position in the two lists. A template error
// throws and leaves the remaining invoices unprinted, while a KSeF printout error is just logged.
void TdmFakturWZ::DrukujFaktury(const QList<qint32> &faktury, const QList<int> &stanyKsef)
{
    for (int i = 0; i < faktury.size(); ++i) {
        const qint32 id = faktury.at(i);
        // value(i) returns 0 past the end of the list, so an invoice without a given state uses
        // the template.
        if (stanyKsef.value(i) <= 0) {
            if (IloscKopiiFaktury != 0 && m_env.Druk) {
                const int kod = m_env.Druk->DrukujSzablon(4, id, IloscKopiiFaktury,
                                                          QStringLiteral("Faktura zbiorcza ") + QString::number(id));
                if (kod != 0)
                    throw EFakturWZ(zPowodem(QStringLiteral("Błąd wydruku numer %1").arg(kod), m_env.Druk->PowodBledu()));
            }
        } else if (m_env.Druk) {
            // The KSeF printout's error is not shown: the invoice is approved
            // and the run goes on.
            QString blad;
            if (!m_env.Druk->DrukujKsef(id, blad))
                qCWarning(lcFakturWZ) << "KSeF printout of invoice" << id << "failed:" << blad;
        }
    }
}

// Prints the note summary for each invoice and throws at the first non-zero code. With zero copies
// or no printer object nothing is printed and no error is raised.
void TdmFakturWZ::DrukujZestWZ(const QList<qint32> &faktury)
{
    for (qint32 id : faktury) {
        if (IloscKopiiZestawien == 0 || !m_env.Druk)
            continue;
        const int kod = m_env.Druk->DrukujSzablon(46, id, IloscKopiiZestawien, QStringLiteral("Zest. WZ ") + QString::number(id));
        if (kod != 0)
            throw EFakturWZ(zPowodem(QStringLiteral("Błąd wydruku numer %1").arg(kod), m_env.Druk->PowodBledu()));
    }
}

} // namespace vask::invoicing
