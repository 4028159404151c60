/*
 * Corrects the buyer data of one issued document. SetDokRozchID loads the stored row into m_dok
 * and derives the editing limits; the query methods answer from that state, and Zapisz compares
 * the typed values with it. Differences are gathered in cel, the target state, and in wpisy, the
 * pending log entries, which then decide whether the document row is updated or a note is written.
 * SetDokRozchID must have returned true before the other members mean anything. Zapisz does not
 * refresh m_dok, so load the document again before another save.
 */
#include "invoicing/ednagllogic.h"

#include "admin/uprawnienia.h"
#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/ui/vxlcorrecteditlogic.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "sales/doctexts.h"
#include "sales/ksefswitches.h"

#include <cstdlib>

namespace vask::invoicing {

namespace {

// One pending log entry. Entries stay in memory until the commit, so a rolled-back save logs
// nothing, and their presence also tells Zapisz that something changed.
struct TWpisLogu
{
    QString Stara;
    QString Nowa;
    QString Opis;
};

// An unset date becomes empty text in the log entry.
QString dataCzas(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

} // namespace

// The pointers are kept, not owned, so the objects passed in must outlive this one. Session and
// clock defaults are settled here, while a null reg or log is looked up again on each use.
TEdNaglLogic::TEdNaglLogic(const QSqlDatabase &session, TRegAccess *reg, TdmOperLog *log, const Clock *clock)
    : m_db(session.isValid() ? session : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase())),
      m_reg(reg), m_log(log), m_clock(clock ? clock : &systemClock())
{
}

TRegAccess *TEdNaglLogic::reg() const
{
    return m_reg ? m_reg : GlobalRegAccess();
}

// May return null when the program's log cannot be made ready, so the caller has to test it.
TdmOperLog *TEdNaglLogic::log() const
{
    if (m_log)
        return m_log;
    return EnsureOperLog() ? OperLog() : nullptr;
}

// When the document is not found, the method returns before assigning anything, and the state of
// an earlier load remains. The left joins keep documents that have no information row or no
// vehicle.
bool TEdNaglLogic::SetDokRozchID(qint32 ID)
{
    db::SqlQuery q(m_db);
    q.prepare(QStringLiteral("select ") + NotaKorKolumny()
              + QStringLiteral(", n.platnikid, n.dotyczytypdok, n.ksef, a.nrrej, (a.id is not null) jest_auto "
                               "from nagldokrozch n left join dodnagrozch d on d.id = n.id "
                               "left join auto a on a.id = n.idauto where n.id = :id"));
    q.bind(QStringLiteral(":id"), ID);
    q.run();
    if (!q.next())
        return false;
    const TNotaKorDane r = CzytajNotaKorDane(q);
    m_dok = r;
    m_platnikID = qint32(q.integer(QStringLiteral("platnikid")));
    m_dotyczyTypDok = qint32(q.integer(QStringLiteral("dotyczytypdok")));
    m_ksef = int(q.integer(QStringLiteral("ksef")));
    // The test is whether the vehicle row exists, not whether it has a number: a vehicle with an
    // empty registration shows empty text instead of the document's own number.
    m_nrRej = q.value(QStringLiteral("jest_auto")).toBool() ? q.text(QStringLiteral("nrrej")) : r.NumerRej;

    TRegAccess *g = reg();
    const bool edycjaDaty = g && g->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("EdycjaDatySprzedazy"), false);
    // The absolute value makes a setting of -7 work like 7. A document dated the 10th then accepts
    // sale dates from the 3rd to the 10th.
    const qint32 dni =
        std::abs(g ? g->ReadInteger(QStringLiteral("Sprzedaz"), QStringLiteral("MaxIloscDniEdycjiDatySprz"), 7) : 7);
    m_nipEdytowalny =
        g && g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("KorektaDanychOdbiorcy_EdNIP"), false);
    m_dataSprzWidoczna = r.TypDok == 1 && edycjaDaty;
    m_minDate = r.Data.addDays(-dni).date();
    m_maxDate = r.Data.date();

    // Cleared first so that a second load does not keep the previous customer's drivers. Only
    // active drivers are read, so the document's own driver may be missing from the list.
    m_kierowcy.clear();
    if (r.IDKierowca > 0) {
        db::SqlQuery k(m_db);
        k.prepare(QStringLiteral(
            "select id, concat(concat(nazwisko, ' '), imie) nazwiskoimie, imie, nazwisko from bokierowca "
            "where aktywny = 1 and kontrahid = :kontrahid order by nazwisko, imie"));
        k.bind(QStringLiteral(":kontrahid"), r.KontrahID);
        k.run();
        while (k.next())
            m_kierowcy.append({qint32(k.integer(QStringLiteral("id"))), k.text(QStringLiteral("nazwiskoimie")),
                               k.text(QStringLiteral("imie")), k.text(QStringLiteral("nazwisko"))});
    }
    return true;
}

// Zapisz asks this again, so a request for a note on a document that cannot have one falls back to
// an ordinary save.
bool TEdNaglLogic::NotaDostepna() const
{
    return (m_dok.TypDok == 1 || m_dok.TypDok == 10) && m_platnikID == 0;
}

bool TEdNaglLogic::NrRejTylkoDoOdczytu() const
{
    return (m_dok.TypDok == 1 || m_dok.TypDok == 10) && m_dotyczyTypDok == 3;
}

// When false, Zapisz ignores what was typed in these fields. Poczta is outside this rule and is
// compared for every kind of document.
bool TEdNaglLogic::DaneNabywcyEdytowalne() const
{
    return m_dok.TypDok != 3 && m_dok.TypDok != 29;
}

QString TEdNaglLogic::Naglowek() const
{
    return sales::TytulDokumentu(quint16(m_dok.TypDok), m_dok.Data) + QStringLiteral("  ") + m_dok.NrDok
           + QStringLiteral("   Wystawiona : ") + m_dok.Data.toString(QStringLiteral("yyyy-MM-dd"));
}

// State 1 still allows an ordinary edit but already rules out a note, which KsefBlokujeNote tests
// with a limit of 0. The state is compared first, so the settings are read only when they matter.
bool TEdNaglLogic::KsefBlokujeEdycje() const
{
    return m_ksef > 1 && sales::CzyKSEFAktywny(reg(), *m_clock);
}

bool TEdNaglLogic::KsefBlokujeNote(bool wystawNote) const
{
    return wystawNote && m_ksef > 0 && sales::CzyKSEFAktywny(reg(), *m_clock);
}

bool TEdNaglLogic::NIPPoprawny(const QString &nip)
{
    return IsCorrectTextValid(etNIP, nip);
}

bool TEdNaglLogic::KodPocztowyPoprawny(const QString &kod)
{
    return IsCorrectTextValid(etKodPocztowy, kod);
}

// Both ends of the range are allowed. Zapisz checks only that the date is valid, so the caller has
// to ask this before saving.
bool TEdNaglLogic::DataWZakresie(const QDate &d) const
{
    return d.isValid() && d >= m_minDate && d <= m_maxDate;
}

QString TEdNaglLogic::TekstDataZOkresu() const
{
    return QStringLiteral("Data może być z okresu ") + m_minDate.toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral(" - ") + m_maxDate.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" !");
}

// Follows the same condition as Zapisz, so the user is told about a note only when one would be
// attempted.
QString TEdNaglLogic::TekstPytania(bool wystawNote) const
{
    if (wystawNote && NotaDostepna())
        return QStringLiteral("Zostanie wystawiona nota korygująca.\r\n\r\nCzy zatwierdzasz wprowadzone zmiany?");
    return QStringLiteral("Osoba modyfikujaca dane odbiorcy na dokumencie\r\n\r\nPonosi odpowiedzialność za "
                          "konsekwencje operacji !!!\r\n\r\nCzy zatwierdzić zmiany ?");
}

// Works in a fixed order: lock the rows, start the note, collect the differences, write, commit,
// log. An exception anywhere before the commit leaves the transaction uncommitted.
TEdNaglWynik TEdNaglLogic::Zapisz(const TEdNaglZmiany &z)
{
    TEdNaglWynik wynik;
    const bool zNota = z.WystawNote && NotaDostepna();

    // Opened before the locking selects because row locks last only until their transaction ends.
    db::Transaction t = db::Transaction::begin(m_db);

    // With nowait, a document held by another session raises an error at once instead of making
    // the window hang until the lock is released.
    db::SqlQuery lock(m_db);
    lock.prepare(QStringLiteral("select id from nagldokrozch where id = :id for update nowait"));
    lock.bind(QStringLiteral(":id"), m_dok.ID);
    lock.run();
    if (!lock.next())
        throw ENotaKor("Dokument nie istnieje");

    // The customer card as stored, locked as the document is.
    bool zKartoteka = false;
    // Kept for the rights check further down. Without a customer or a card zKartoteka stays false,
    // so KontrahentZmieniony cannot be set and that check is skipped.
    qint32 typOdbiorcy = 0;
    if (z.ZmienKartoteke && m_dok.KontrahID > 0) {
        db::SqlQuery k(m_db);
        k.prepare(QStringLiteral("select coalesce(typodbiorcy, 0) from kontrahent where id = :id for update nowait"));
        k.bind(QStringLiteral(":id"), m_dok.KontrahID);
        k.run();
        if (k.next()) {
            zKartoteka = true;
            typOdbiorcy = qint32(k.integer(0));
        }
    }

    std::unique_ptr<TNotaKor> nota;
    // Started before any update of the document, so the note begins from the data as stored. If no
    // difference turns up it is cancelled below.
    if (zNota) {
        nota = std::make_unique<TNotaKor>(m_db, m_clock);
        nota->NowaNota(m_dok.ID);
    }

    QList<TWpisLogu> wpisy;
    // Starts as a copy of the loaded data, so fields left alone keep their values and the updates
    // can name every column without building the SQL piece by piece.
    TNotaKorDane cel = m_dok;
    bool kierowcaZmieniony = false;
    auto wpis = [&](const QString &etykieta, const QString &stara, const QString &nowa) {
        wpisy.append({stara, nowa, QStringLiteral("Zmiana  ") + etykieta.toUpper()});
    };
    // Compares, logs and stores one text field, chosen by a pointer to member. Changing Poczta
    // from "Radom" to "Kielce" adds the entry "Zmiana  POCZTA" with both texts and sets
    // cel.Poczta. The comparison is exact, so a trailing space counts as a change. The kartoteka
    // flag marks fields that the customer card also holds.
    auto pole = [&](const QString &etykieta, QString TNotaKorDane::*p, const QString &nowa, bool kartoteka) {
        if (nowa == m_dok.*p)
            return;
        wpis(etykieta, m_dok.*p, nowa);
        cel.*p = nowa;
        if (kartoteka && zKartoteka)
            wynik.KontrahentZmieniony = true;
    };

    // Only the day is compared, and the stored time is carried over: 14:30 on the 10th moved to
    // the 8th becomes 14:30 on the 8th. Without this the time would be lost on each change of
    // date.
    if (m_dataSprzWidoczna && z.DataSprzedazy.isValid() && z.DataSprzedazy != m_dok.DataSprzedazy.date()) {
        const QDateTime nowa(z.DataSprzedazy, m_dok.DataSprzedazy.isValid() ? m_dok.DataSprzedazy.time() : QTime(0, 0));
        wpis(QStringLiteral("Data Sprzedazy"), dataCzas(m_dok.DataSprzedazy), dataCzas(nowa));
        cel.DataSprzedazy = nowa;
    }
    pole(QStringLiteral("Poczta"), &TNotaKorDane::Poczta, z.Poczta, true);
    if (DaneNabywcyEdytowalne()) {
        pole(QStringLiteral("NAZWA"), &TNotaKorDane::KontrahNazwa, z.Nazwa, true);
        if (NIPEdytowalny())
            pole(QStringLiteral("NIP"), &TNotaKorDane::NIP, z.NIP, true);
        pole(QStringLiteral("Regon"), &TNotaKorDane::Regon, z.Regon, true);
        pole(QStringLiteral("KodPoczt"), &TNotaKorDane::KodPoczt, z.KodPoczt, true);
        pole(QStringLiteral("Miejscowosc"), &TNotaKorDane::Miejscowosc, z.Miejscowosc, true);
        pole(QStringLiteral("Ulica Numer"), &TNotaKorDane::UlicaNumer, z.UlicaNumer, true);
    }

    const QString nrRej = z.NumerRej.trimmed();
    // Compared with m_nrRej, the number the user was shown, which may come from the vehicle and
    // differ from the one stored on the document.
    if (!NrRejTylkoDoOdczytu() && nrRej != m_nrRej) {
        wpis(QStringLiteral("Numer rej"), m_nrRej, nrRej);
        qint32 autoID = 0;
        if (!nrRej.isEmpty()) {
            db::SqlQuery a(m_db);
            // Case is ignored, so typing "wx 123" finds "WX 123" instead of adding a second
            // vehicle. Among duplicates the lowest id wins.
            a.prepare(QStringLiteral("select id, coalesce(kontrahid, 0) kontrahid from auto where upper(nrrej) = upper(:nr) "
                                     "order by id limit 1"));
            a.bind(QStringLiteral(":nr"), nrRej);
            a.run();
            if (a.next()) {
                autoID = qint32(a.integer(QStringLiteral("id")));
                // A vehicle of another customer is moved to the document's customer. A document
                // without a customer leaves the vehicle's owner alone.
                if (qint32(a.integer(QStringLiteral("kontrahid"))) != m_dok.KontrahID && m_dok.KontrahID > 0) {
                    db::SqlQuery m(m_db);
                    m.prepare(QStringLiteral("update auto set kontrahid = :k, odbiorcadok = :o where id = :id"));
                    m.bind(QStringLiteral(":k"), m_dok.KontrahID).bind(QStringLiteral(":o"), m_dok.OdbiorcaDok);
                    m.bind(QStringLiteral(":id"), autoID);
                    db::execTolerated(m_db, m);
                }
            } else {
                db::SqlQuery n(m_db);
                n.prepare(QStringLiteral(
                    "insert into auto (id, aktywny, kontrahid, dzialid, markaid, jednakarta, stan, zbiornik, nrinw, "
                    "nrrej, odbiorcadok) values (0, 1, :k, 0, 0, 0, 0, 0, null, :nr, :o) returning id"));
                n.bind(QStringLiteral(":k"), m_dok.KontrahID).bind(QStringLiteral(":nr"), nrRej);
                n.bind(QStringLiteral(":o"), m_dok.OdbiorcaDok);
                // The id is read only when the insert reports success; otherwise autoID stays 0
                // and cel.IDAuto keeps its loaded value.
                if (db::execTolerated(m_db, n) && n.next())
                    autoID = qint32(n.integer(0));
            }
        }
        cel.NumerRej = nrRej;
        if (autoID != 0)
            cel.IDAuto = autoID;
    }

    if (ZKierowca()) {
        if (z.KierowcaID > 0 && z.KierowcaID != m_dok.IDKierowca) {
            // The choice is looked up among the loaded drivers, so an id outside that list changes
            // nothing.
            for (const TKierowcaDok &k : m_kierowcy) {
                if (k.ID != z.KierowcaID)
                    continue;
                // The document stores the first name before the surname, the reverse of
                // NazwiskoImie.
                const QString nowy = k.Imie + QLatin1Char(' ') + k.Nazwisko;
                wpis(QStringLiteral("Odbiorca dok. kierowca"), m_dok.OdbiorcaDok, nowy);
                cel.IDKierowca = k.ID;
                cel.OdbiorcaDok = nowy;
                kierowcaZmieniony = true;
            }
        }
    } else {
        pole(QStringLiteral("Odbiorca dok."), &TNotaKorDane::OdbiorcaDok, z.OdbiorcaDok, false);
    }
    pole(QStringLiteral("MPK"), &TNotaKorDane::MPK, z.MPK, false);

    // Must be read before the information lines add their own entry: a change in those lines alone
    // must not count as a change of the document row.
    wynik.DokumentZmieniony = !wpisy.isEmpty();
    // The right matters only when the card would change, so correcting just the MPK needs none.
    // Kinds other than 2 and 4 pass without a check.
    if (wynik.KontrahentZmieniony) {
        if ((typOdbiorcy == 2 && !SprawdzUprawnienia(Right::all(18, 2048)))
            || (typOdbiorcy == 4 && !SprawdzUprawnienia(Right::all(18, 4096))))
            wynik.BrakUprawnien = true;
    }

    if (!wynik.BrakUprawnien) {
        if (wynik.KontrahentZmieniony) {
            db::SqlQuery k(m_db);
            // All seven columns are taken from cel, so the card receives the document's values
            // even for fields the user left alone. Changing only the town also writes the
            // document's name and NIP to the card.
            k.prepare(QStringLiteral(
                "update kontrahent set poczta = :poczta, nazwa = :nazwa, nip = :nip, regon = :regon, "
                "kodpoczt = :kodpoczt, miejscowosc = :miejscowosc, ulicanumer = :ulicanumer, "
                "ostatniamodyfik = localtimestamp where id = :id"));
            k.bind(QStringLiteral(":poczta"), cel.Poczta).bind(QStringLiteral(":nazwa"), cel.KontrahNazwa);
            k.bind(QStringLiteral(":nip"), cel.NIP).bind(QStringLiteral(":regon"), cel.Regon);
            k.bind(QStringLiteral(":kodpoczt"), cel.KodPoczt).bind(QStringLiteral(":miejscowosc"), cel.Miejscowosc);
            k.bind(QStringLiteral(":ulicanumer"), cel.UlicaNumer).bind(QStringLiteral(":id"), m_dok.KontrahID);
            k.run();
        }
        if (wynik.DokumentZmieniony) {
            db::SqlQuery u(m_db);
            // With a note the document row keeps its old buyer data and only its modification time
            // moves; the new values go to the note. Both statements share the :id bound after the
            // branch.
            if (zNota) {
                u.prepare(QStringLiteral("update nagldokrozch set datamod = localtimestamp where id = :id"));
            } else {
                u.prepare(QStringLiteral(
                    "update nagldokrozch set datasprzedazy = :datasprzedazy, poczta = :poczta, "
                    "kontrahnazwa = :kontrahnazwa, nip = :nip, regon = :regon, kodpoczt = :kodpoczt, "
                    "miejscowosc = :miejscowosc, ulicanumer = :ulicanumer, numerrej = :numerrej, idauto = :idauto, "
                    "odbiorcadok = :odbiorcadok, idkierowca = :idkierowca, mpk = :mpk, datamod = localtimestamp "
                    "where id = :id"));
                // An unset date goes as NULL.
                u.bind(QStringLiteral(":datasprzedazy"), cel.DataSprzedazy);
                u.bind(QStringLiteral(":poczta"), cel.Poczta).bind(QStringLiteral(":kontrahnazwa"), cel.KontrahNazwa);
                u.bind(QStringLiteral(":nip"), cel.NIP).bind(QStringLiteral(":regon"), cel.Regon);
                u.bind(QStringLiteral(":kodpoczt"), cel.KodPoczt).bind(QStringLiteral(":miejscowosc"), cel.Miejscowosc);
                u.bind(QStringLiteral(":ulicanumer"), cel.UlicaNumer).bind(QStringLiteral(":numerrej"), cel.NumerRej);
                u.bind(QStringLiteral(":idauto"), cel.IDAuto).bind(QStringLiteral(":odbiorcadok"), cel.OdbiorcaDok);
                u.bind(QStringLiteral(":idkierowca"), cel.IDKierowca).bind(QStringLiteral(":mpk"), cel.MPK);
            }
            u.bind(QStringLiteral(":id"), m_dok.ID);
            u.run();
        }
    }

    const QString info1 = z.Info1.trimmed();
    const QString info2 = z.Info2.trimmed();
    // The typed lines are trimmed before the comparison, so added outer spaces alone do not count
    // as a change. Both lines share a single log entry.
    if (info1 != m_dok.Info1 || info2 != m_dok.Info2) {
        wpisy.append({m_dok.Info1 + QLatin1Char(' ') + m_dok.Info2, info1 + info2,
                         QStringLiteral("Zmiana  ") + QStringLiteral("Info1 Info2").toUpper()});
        wynik.InfoZmienione = true;
        cel.Info1 = info1;
        cel.Info2 = info2;
        if (!zNota) {
            db::SqlQuery u(m_db);
            u.prepare(QStringLiteral("update dodnagrozch set uwagi1 = :u1, uwagi2 = :u2 where id = :id"));
            u.bind(QStringLiteral(":u1"), info1).bind(QStringLiteral(":u2"), info2).bind(QStringLiteral(":id"), m_dok.ID);
            u.run();
            // The information row is optional, as the left join in SetDokRozchID allows. No
            // affected row means it does not exist yet, so it is inserted.
            if (u.numRowsAffected() == 0) {
                db::SqlQuery i(m_db);
                i.prepare(QStringLiteral("insert into dodnagrozch (id, uwagi1, uwagi2) values (:id, :u1, :u2)"));
                i.bind(QStringLiteral(":id"), m_dok.ID).bind(QStringLiteral(":u1"), info1);
                i.bind(QStringLiteral(":u2"), info2);
                i.run();
            }
        }
    }

    if (nota) {
        // The information entry is in wpisy by now, so a change of those lines alone is enough to
        // issue a note.
        if (wpisy.isEmpty()) {
            nota->Anuluj();
        } else {
            nota->SetDataSprzedazy(cel.DataSprzedazy);
            nota->SetPoczta(cel.Poczta);
            nota->SetKontrahNazwa(cel.KontrahNazwa);
            nota->SetNIP(cel.NIP);
            nota->SetRegon(cel.Regon);
            nota->SetKodPoczt(cel.KodPoczt);
            nota->SetMiejscowosc(cel.Miejscowosc);
            nota->SetUlicaNumer(cel.UlicaNumer);
            nota->SetNumerRej(cel.NumerRej);
            nota->SetIDAuto(cel.IDAuto);
            nota->SetOdbiorcaDok(cel.OdbiorcaDok);
            // The driver is passed on only when a new one was picked; the other fields are handed
            // over whether they changed or not.
            if (kierowcaZmieniony)
                nota->SetIDKierowca(cel.IDKierowca);
            nota->SetMPK(cel.MPK);
            nota->SetInfo1(cel.Info1);
            nota->SetInfo2(cel.Info2);
            nota->Zapisz();
            // Read after the note is saved, while a cancelled note leaves NotaID at 0.
            wynik.NotaID = nota->ID();
        }
    }

    // A failed commit throws here, before anything reaches the operations log.
    t.commitOrThrow();

    if (TdmOperLog *l = log()) {
        const QString gdzie = QStringLiteral("DOK. ROZCHODU  ") + sales::TytulDokumentu(quint16(m_dok.TypDok), m_dok.Data)
                              + QLatin1Char(' ') + m_dok.NrDok;
        for (const TWpisLogu &w : wpisy)
            l->Write(QStringLiteral("MODYFIKACJA DANYCH"), gdzie, w.Stara, w.Nowa, w.Opis);
    }
    // Counts the collected entries, even when no log was available to take them.
    wynik.WpisyLogu = int(wpisy.size());
    return wynik;
}

} // namespace vask::invoicing
