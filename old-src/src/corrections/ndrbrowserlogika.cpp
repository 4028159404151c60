/*
 * Decides whether an action on an issued document may go ahead, runs the corrections and the
 * cancellation, and builds the queries for the document list and its corrections. The value
 * correction and the correction to zero pass SprawdzDokument, which looks at the list's copy of
 * the document, then enter wTransakcji, where the engine works inside one transaction; the
 * cancellation has its own refusals and joins there. The split-payment and payment-form functions
 * only answer whether to continue. The reason and odometer functions write through the given
 * session and open no transaction of their own.
 */
#include "corrections/ndrbrowserlogika.h"

#include "core/settings/logoper.h"
#include "core/ui/prompt.h"
#include "corrections/korektarozch.h"
#include "corrections/przyczynapn.h"
#include "db/session/checktime4documents.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "sales/doctexts.h"
#include "sales/ksefswitches.h"

#include <QStringList>

namespace vask::corrections {

namespace {

void wiadomosc(Prompt::Icon icon, const QString &caption, const QString &text)
{
    prompt().message({}, icon, caption, text, Prompt::Ok);
}

std::unique_ptr<TdmKorektaRozchEngine> silnik(const TAkcjaKorekty &a, const QSqlDatabase &db)
{
    // A supplied factory replaces the standard engine, and then 'db' is not used here: the session
    // is whatever that engine brings.
    if (a.Silnik)
        return a.Silnik(a.Wlasciciel);
    return std::make_unique<TdmKorektaRozchEngine>(a.Wlasciciel, db);
}

// The engine's entry point in a transaction of its session: the hook after a
// written correction, then commit (also after false when 'zawsze'), print.
bool wTransakcji(const QSqlDatabase &db, const TAkcjaKorekty &a, bool zawsze, bool sprawdzWyslany, qint32 DokID,
                 const std::function<bool(TdmKorektaRozchEngine &)> &wywolaj)
{
    // The engine is declared before the transaction, so it is destroyed after it and its session
    // outlives the transaction.
    std::unique_ptr<TdmKorektaRozchEngine> k = silnik(a, db);
    db::Transaction tx = db::Transaction::begin(k->GetSession());
    const bool wynik = wywolaj(*k);
    // With 'zawsze' set, a false answer goes on to the commit, but the hook, the second sent check
    // and the printing are all skipped because each also needs 'wynik'.
    if (!wynik && !zawsze) {
        tx.rollback();
        return false;
    }
    // The hook runs before the commit, so what it writes on the engine's session is kept or rolled
    // back together with the correction.
    if (wynik && a.PoKorekcie)
        a.PoKorekcie();
    // The earlier check used the state held by the list, which may be old by now. The row is read
    // again here, in the same transaction, to catch a document marked as sent in the meantime.
    if (wynik && sprawdzWyslany && a.Srodowisko.BlokadaKorektyWyslanychWZ) {
        db::SqlQuery q(k->GetSession(), QStringLiteral("select  ID from NaglDokRozch where ID = :ID and "
                                                       "(StanDokumentu & :sdWyslany) = :sdWyslany"));
        q.bind(QStringLiteral(":ID"), DokID).bind(QStringLiteral(":sdWyslany"), 0x2000);
        q.run();
        if (q.next()) {
            // The rollback comes before the message, so the transaction does not stay open while
            // the user reads it.
            tx.rollback();
            wiadomosc(Prompt::Information, QStringLiteral("Informacja"),
                      QStringLiteral("Dokument został już wysłany do centrali ! Niemożliwa jest jego korekta na "
                                     "stacji paliw !"));
            return false;
        }
    }
    tx.commitOrThrow();
    // Printing waits for the commit, so a correction that was rolled back, or whose commit threw,
    // is not printed.
    if (wynik && a.Drukuj)
        a.Drukuj();
    return wynik;
}

// C1 to C4, the checks of the value correction and the correction to zero.
bool moznaKorygowac(const QSqlDatabase &db, const TDokumentListy &d, const TAkcjaKorekty &a)
{
    // ID 0 means no current document and is refused without a message. The order of the list
    // decides which message appears when several checks would fail.
    return d.ID != 0
           && SprawdzDokument(db, d,
                              {TSprawdzenie::WZZestawiony, TSprawdzenie::CzasSystemu, TSprawdzenie::WyslanyDoCentrali,
                               TSprawdzenie::Anulowany},
                              a.Srodowisko);
}

} // namespace

bool KorektaWartosciDokumentu(const QSqlDatabase &db, const TDokumentListy &d, const TAkcjaKorekty &a)
{
    if (!moznaKorygowac(db, d, a))
        return false;
    // 'zawsze' is false: when the engine refuses the value correction, everything it wrote is
    // rolled back.
    return wTransakcji(db, a, false, true, d.ID, [&d](TdmKorektaRozchEngine &k) { return k.KorygujDok(d.ID, true); });
}

bool KorektaDoZeraDokumentu(const QSqlDatabase &db, const TDokumentListy &d, const TAkcjaKorekty &a)
{
    if (!moznaKorygowac(db, d, a))
        return false;
    return wTransakcji(db, a, true, true, d.ID, [&d, &a](TdmKorektaRozchEngine &k) {
        // The category has to be set on the engine before the call that writes the correction.
        // Without a chosen one the engine keeps its own initial values.
        if (a.Kategoria)
            std::tie(k.KorektaId, k.KorektaNazwa, k.KorektaKod) = *a.Kategoria;
        return k.KorygujDokDoZera(d.ID);
    });
}

bool AnulowanieDokumentu(const QSqlDatabase &db, const TDokumentListy &d, int Ksef, const TAkcjaKorekty &a)
{
    if (d.ID == 0)
        return false;
    // This test comes before an engine is created, so a refused cancellation opens no transaction.
    if (sales::CzyWyslanyDoKSEF(Ksef)) {
        wiadomosc(Prompt::Critical, QString(),
                  QStringLiteral("Nie można przeprowadzić anulowania, ponieważ dokument został wysłany do systemu KSEF."));
        return false;
    }
    // The second sent check is switched off here, so BlokadaKorektyWyslanychWZ does not affect a
    // cancellation.
    return wTransakcji(db, a, true, false, d.ID,
                       [&d](TdmKorektaRozchEngine &k) { return k.AnulujDok(d.ID); });
}

bool PozwolNaZmianeFormyPl(const QSqlDatabase &db, const TDokumentListy &d, Currency walutaWZl, TdmOperLog *log)
{
    // The refusals run from the currency amount to the receipt links, and the question about the
    // daily report comes last, so the user is not asked about a document that would be refused
    // anyway.
    if (walutaWZl > Currency()) {
        wiadomosc(Prompt::Critical, QString(),
                  QStringLiteral("Nie można zmienić formy płatności dokumentu zapłaconego walutą obcą !"));
        return false;
    }
    db::SqlQuery r(db, QStringLiteral("SELECT Max(DataDo) DataDo FROM NaglRapD5"));
    r.run();
    // An invalid date stands for no report at all, and the question further down is then skipped.
    const QDateTime koniecD5 = r.next() ? r.dateTime(QStringLiteral("DataDo")) : QDateTime();
    const bool gotowka = (d.StanDokumentu & 0x1000000) != 0;
    // Type 1 passes only with bit 0x1000000 clear and type 3 only with it set. For example, type 3
    // with state 0x1000000 passes, while type 1 with the same state is refused.
    if (!((d.TypDok == 1 && !gotowka) || (d.TypDok == 3 && gotowka))) {
        wiadomosc(Prompt::Critical, QString(),
                  QStringLiteral("Nie można zmienić formy płatności dokumentu innego niż faktura z wyjątkiem faktury z "
                                 "WZ gotówka/karta i WZ gotówka/karta!"));
        return false;
    }
    if (d.DotyczyTypDok == 12) {
        // The query gives the linked ID only when there is exactly one link. No link and several
        // links both come back as 0 and lead to the same refusal.
        db::SqlQuery p(db, QStringList{QStringLiteral("SELECT CASE"),
                                       QStringLiteral("       WHEN COUNT(*) = 1 THEN MAX(ID_RECDOTYCZY)"),
                                       QStringLiteral("       ELSE 0"), QStringLiteral("   END AS ID_RECDOTYCZY"),
                                       QStringLiteral(" FROM REFDOK"), QStringLiteral("     WHERE ID_REC=:ID"),
                                       QStringLiteral("     AND ID_TYP =18")}
                               .join(QLatin1Char('\n')));
        p.bind(QStringLiteral(":ID"), d.ID);
        p.run();
        if (!p.next() || p.integer(QStringLiteral("ID_RECDOTYCZY")) == 0) {
            wiadomosc(Prompt::Critical, QString(),
                      QStringLiteral("Do faktury przypisano więcej niż jeden paragon – zmiana formy płatności nie "
                                     "jest możliwa!"));
            return false;
        }
    }
    // The comparison is strict, so a document dated exactly at the end of the report raises no
    // question. The default button is No, so confirming by habit changes nothing.
    if (koniecD5.isValid() && d.Data < koniecD5) {
        if (prompt().messageWithDefault({}, Prompt::Question, QString(),
                                        QStringLiteral("Czy chcesz zmienić formę płatności dla dokumentu, dla którego "
                                                       "został już wykonany raport dobowy D5?"),
                                        Prompt::Yes | Prompt::No, Prompt::No)
            != Prompt::Yes)
            return false;
        // The log may be null; the consent then still counts but leaves no entry.
        if (log)
            log->Write(QStringLiteral("MODYFIKACJA DANYCH"), QStringLiteral("PŁATNOŚCI"),
                       QStringLiteral("PŁATNOŚCI po wykonaniu Raportu Dobowego D5"),
                       QStringLiteral("Użytkownik wyraził zgodę"),
                       QStringLiteral("Dok: ") + sales::TytulDokumentu(quint16(d.TypDok), QDateTime::currentDateTime())
                           + QStringLiteral(" ") + d.NrDok);
    }
    return true;
}

bool JestWiersz(const QSqlDatabase &db, const QString &sql, qint32 ID)
{
    // The statement has to contain the :ID placeholder. Only the presence of a first row matters,
    // not its columns.
    db::SqlQuery q(db, sql);
    q.bind(QStringLiteral(":ID"), ID);
    q.run();
    return q.next();
}

QString TekstStanuDokumentu(qint32 StanDokumentu, qint32 SplitPayment)
{
    // Later marks replace the earlier one: state 4 gives "K", 5 (4 + 1) gives "A", and 13 (8 + 4 +
    // 1) gives "Zes". With split payment, state 4 gives "K(SP)".
    QString t = (StanDokumentu & 4) != 0 ? QStringLiteral("K") : QStringLiteral(" ");
    if ((StanDokumentu & 8) != 0)
        t = QStringLiteral("Zes");
    else if ((StanDokumentu & 1) != 0)
        t = QStringLiteral("A");
    if (SplitPayment == 1)
        t += QStringLiteral("(SP)");
    return t;
}

int TypDokumentowListy(int indeks)
{
    // An index outside 1 to 3, including -1 for no selection, falls back to type 1.
    // ZapytanieDokumentow repeats this mapping for its filter, so the two have to be changed
    // together.
    switch (indeks) {
    case 1: return 3;
    case 2: return 4;
    case 3: return 38;
    default: return 1;
    }
}

TZapytanie ZapytanieDokumentow(const TFiltrDokumentow &f)
{
    // Amounts are stored in hundredths; dividing by 100.0 rather than 100 keeps the fraction, so
    // 12345 becomes 123.45. The WHERE line is always present, which lets each filter below simply
    // append an AND.
    QStringList l{QStringLiteral("SELECT N.ID,"),
                  QStringLiteral("       N.TypDok,"),
                  QStringLiteral("       N.NrDok,"),
                  QStringLiteral("       N.Data,"),
                  QStringLiteral("       N.StanDokumentu,"),
                  QStringLiteral("       N.KontrahNazwa,"),
                  QStringLiteral("       N.KontrahID,"),
                  QStringLiteral("       N.SplitPayment,"),
                  QStringLiteral("       (N.RazemWartosc/100.0)::numeric(14, 2) Brutto,"),
                  QStringLiteral("       N.Ksef,"),
                  QStringLiteral("       (N.RazemWartosc/100.0)::numeric(14, 2) Kwota,"),
                  QStringLiteral("       N.KasaID,"),
                  QStringLiteral("       N.DotyczyTypDok,"),
                  QStringLiteral("       (N.RazemVAT/100.0)::numeric(14, 2) KwotaVAT"),
                  f.Wlasciciel ? QStringLiteral("FROM NaglDokRozchCPN N") : QStringLiteral("FROM NaglDokRozch N"),
                  QStringLiteral("WHERE (LENGTH(N.NrDok) > 1)")};
    TZapytanie z;
    // A placeholder and its value are added in the same branch, so the parameter map matches the
    // text exactly. BETWEEN includes both ends, hence the last millisecond of the closing day.
    if (f.FiltrDaty) {
        l << QStringLiteral("  AND N.Data BETWEEN :DataOd AND :DataDo");
        z.Parametry.insert(QStringLiteral(":DataOd"), QDateTime(f.Od, QTime(0, 0)));
        z.Parametry.insert(QStringLiteral(":DataDo"), QDateTime(f.Do, QTime(23, 59, 59, 999)));
    }
    // The customer filter switched on with no customer chosen leaves the list unfiltered rather
    // than empty.
    if (f.FiltrKontrahenta && f.KontrahID != 0) {
        l << QStringLiteral("  AND N.KontrahID = :KontrahID");
        z.Parametry.insert(QStringLiteral(":KontrahID"), f.KontrahID);
    }
    // The access limit does not depend on the user's date filter: it applies even with that filter
    // off, and with both present the later start date wins.
    if (f.DostepOd) {
        l << QStringLiteral("AND N.Data >= :DostepDoDokumentowOdDaty");
        z.Parametry.insert(QStringLiteral(":DostepDoDokumentowOdDaty"), QDateTime(*f.DostepOd, QTime(0, 0)));
    }
    switch (f.Rodzaj) {
    case 1: l << QStringLiteral("     AND (N.TypDok = 3)"); break;
    case 2: l << QStringLiteral("     AND (N.TypDok = 4)"); break;
    case 3: l << QStringLiteral("     AND (N.TypDok = 38)"); break;
    default: l << QStringLiteral("     AND (N.TypDok = 1)"); break;
    }
    // DESC belongs to the date alone: customers run in ascending order, with the newest document
    // first within each.
    l << (f.Porzadek == 1 ? QStringLiteral("     ORDER BY KontrahNazwa, Data DESC")
                          : QStringLiteral("     ORDER BY Data DESC"));
    z.Sql = l.join(QLatin1Char('\n'));
    return z;
}

TZapytanie ZapytanieKorekt(int rodzaj, bool wlasciciel, qint32 DokID)
{
    QString typ;
    // 'rodzaj' is the same index as in TypDokumentowListy, so kind 1 lists documents of type 3 and
    // here their corrections of type 29. Kind 0 and unknown values take two correction types, 10
    // and 65.
    switch (rodzaj) {
    case 1: typ = QStringLiteral("AND TypDok = 29"); break;
    case 2: typ = QStringLiteral("AND TypDok = 30"); break;
    case 3: typ = QStringLiteral("AND TypDok = 39"); break;
    default: typ = QStringLiteral("AND TypDok IN (10, 65)"); break;
    }
    TZapytanie z;
    z.Sql = QStringList{QStringLiteral("SELECT NDR.ID, NDR.NrDok, NDR.Data, NDR.TypDok, NDR.StanDokumentu,NDR.KSEF,"),
                        QStringLiteral("NDR.KontrahNazwa, NDR.KontrahID, (NDR.RazemWartosc/100.0)::numeric(14, 2) Brutto, "
                                       "NDR.SplitPayment"),
                        wlasciciel ? QStringLiteral("FROM NaglDokRozchCPN NDR") : QStringLiteral("FROM NaglDokRozch NDR"),
                        QStringLiteral("WHERE NDR.DotyczyDokID = :ID"), typ, QStringLiteral("ORDER BY NDR.Data DESC")}
                .join(QLatin1Char('\n'));
    z.Parametry.insert(QStringLiteral(":ID"), DokID);
    return z;
}

bool SprawdzDokument(const QSqlDatabase &db, const TDokumentListy &d, std::initializer_list<TSprawdzenie> kolejno,
                     const TSrodowiskoBrowsera &env)
{
    const QString info = QStringLiteral("Informacja");
    // The loop stops at the first failure, so one message at most is shown. An empty list of
    // checks passes.
    for (TSprawdzenie s : kolejno) {
        switch (s) {
        case TSprawdzenie::WZZestawiony:
            if (d.TypDok == 3 && (d.StanDokumentu & 8) != 0) {
                wiadomosc(Prompt::Critical, QStringLiteral("Błąd"),
                          QStringLiteral("Nie możesz korygować WZ, który jest zestawiony."));
                return false;
            }
            break;
        case TSprawdzenie::CzasSystemu:
            // The clock is checked when the action is started, not when the list was loaded. A
            // supplied CzasOK takes the place of the program's own check.
            if (!(env.CzasOK ? env.CzasOK() : CheckTime4Documents(QDateTime::currentDateTime()))) {
                wiadomosc(Prompt::Warning, QString(),
                          QStringLiteral("ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ PRAWIDŁOWE !"));
                return false;
            }
            break;
        case TSprawdzenie::WyslanyDoCentrali:
            // This check refuses only while the blocking setting is on; otherwise a sent document
            // can be corrected.
            if (env.BlokadaKorektyWyslanychWZ && (d.StanDokumentu & 0x2000) != 0) {
                wiadomosc(Prompt::Information, info,
                          QStringLiteral("Dokument został już wysłany do centrali ! Niemożliwa jest jego korekta na "
                                         "stacji paliw !"));
                return false;
            }
            break;
        case TSprawdzenie::Anulowany:
            if ((d.StanDokumentu & 1) != 0) {
                wiadomosc(Prompt::Information, info, QStringLiteral("Nie można skorygować dokumentu anulowanego !"));
                return false;
            }
            break;
        case TSprawdzenie::NieFaktura:
            if (d.TypDok == 3) {
                wiadomosc(Prompt::Information, info,
                          QStringLiteral("Nie można korygować kontrahenta na dokumentach innych niż faktury !"));
                return false;
            }
            break;
        case TSprawdzenie::Platnosci:
            // Among these checks only this one queries the database; the others use the list row
            // or the clock.
            if (JestWiersz(db, QStringLiteral("select ID from Platnosci where NaglDokRozchID = :ID"), d.ID)) {
                wiadomosc(Prompt::Information, info,
                          QStringLiteral("Istnieją płatności do dokumentu ! Niemożliwa jest korekta kontrahenta !"));
                return false;
            }
            break;
        }
    }
    return true;
}

bool PotwierdzKorekteMPP(const QSqlDatabase &db, const TDokumentListy &d)
{
    const QString ostrzezenie = QStringLiteral("Ostrzeżenie");
    if (d.TypDok != 1 && d.TypDok != 10) {
        wiadomosc(Prompt::Warning, ostrzezenie,
                  QStringLiteral("Mechanizm podzielonej płatności dotyczy tylko faktur przelewowych!"));
        return false;
    }
    db::SqlQuery f(db, QStringLiteral("select FD.FormaPlID, F.Typ from FPLDok FD, FormPlat F where FD.TableDok = 18 "
                                      "and FD.FormaPlID = F.ID and FD.DokID = :DokID"));
    f.bind(QStringLiteral(":DokID"), d.ID);
    f.run();
    bool przelew = false;
    // A document may have several payment forms, and one of type 2 among them is enough.
    while (f.next())
        przelew = przelew || f.integer(QStringLiteral("Typ")) == 2;
    // A document that already has the flag passes without such a form, so that split payment can
    // still be turned off on it.
    if (!przelew && d.SplitPayment == 0) {
        wiadomosc(Prompt::Warning, ostrzezenie,
                  QStringLiteral("Nie można zastosować mechanizmu podzielonej płatności dla faktur nie przelewowych!"));
        return false;
    }
    // The answer only confirms the switch; the flag itself is not changed here. The default is No.
    const QString pytanie = d.SplitPayment == 1
                                ? QStringLiteral("Czy chcesz wyłączyć mechanizm podzielonej płatności i utworzyć korektę?")
                                : QStringLiteral("Czy chcesz włączyć mechanizm podzielonej płatności i utworzyć korektę?");
    return prompt().messageWithDefault({}, Prompt::Question, QStringLiteral("Pytanie"), pytanie,
                                       Prompt::Yes | Prompt::No, Prompt::No)
           == Prompt::Yes;
}

void ZapiszPrzyczyneKorekty(const QSqlDatabase &db, qint32 KorektaID, const QString &Przyczyna)
{
    // A reason that cannot be stored leaves the row as it was.
    db::SqlQuery u(db, QStringLiteral("update DODNAGROZCH set Uwagi = :Uwagi where ID = :ID returning ID"));
    // The update returns the ID of the row it changed, so an empty result means there is none yet.
    u.bind(QStringLiteral(":Uwagi"), Przyczyna).bind(QStringLiteral(":ID"), KorektaID);
    // The order of the two conditions matters: after a failed update there is no result to read,
    // and no insert is tried. The insert follows only an update that ran and matched nothing.
    if (db::execTolerated(db, u) && !u.next()) {
        db::SqlQuery i(db, QStringLiteral("insert into DODNAGROZCH (ID, Uwagi) values (:ID, :Uwagi)"));
        i.bind(QStringLiteral(":ID"), KorektaID).bind(QStringLiteral(":Uwagi"), Przyczyna);
        db::execTolerated(db, i);
    }
    // This step runs even when the remark above could not be stored. The constructor throws when
    // the session is not valid.
    TPrzyczynaPN(db).ZapiszPrzyczynaDoPN(KorektaID, Przyczyna);
}

bool EdytujLicznikKM(const QSqlDatabase &db, qint32 DokID,
                     const std::function<std::optional<QString>(const QString &caption, const QString &label)> &podaj)
{
    db::SqlQuery q(db, QStringLiteral("SELECT * FROM NaglDokRozch where ID=:ID"));
    q.bind(QStringLiteral(":ID"), DokID);
    q.run();
    if (!q.next())
        return false;
    const qint64 typ = q.integer(QStringLiteral("TypDok"));
    // The type is read from the database rather than taken from the list, and the refusal comes
    // before the user is asked for a value.
    if (typ != 3 && typ != 4) {
        wiadomosc(Prompt::Critical, QStringLiteral("Uwaga"), QStringLiteral("Edycja możliwa tylko dla dok RW i WZ !"));
        return false;
    }
    const std::optional<QString> tekst =
        podaj(QStringLiteral("Edycja - (Akt. wart.: ") + QString::number(q.integer(QStringLiteral("LicznikKM")))
                  + QStringLiteral(")"),
              QStringLiteral("Wprowadz nową wartość:"));
    if (!tekst)
        return false;
    bool ok = false;
    // Surrounding blanks are accepted. Empty text, "12.5" and a number too large for int, such as
    // 3000000000, all fail the conversion and get the message below.
    const int wartosc = tekst->trimmed().toInt(&ok);
    if (!ok) {
        wiadomosc(Prompt::Critical, QStringLiteral("Uwaga"), QStringLiteral("Błędna wartość !"));
        return false;
    }
    // A negative number is well formed, so it gets no message; the stored value simply stays.
    if (wartosc < 0)
        return false;
    db::SqlQuery u(db, QStringLiteral("update NaglDokRozch set LicznikKM = :LicznikKM where ID = :ID"));
    u.bind(QStringLiteral(":LicznikKM"), wartosc).bind(QStringLiteral(":ID"), DokID);
    u.run();
    return true;
}

} // namespace vask::corrections
