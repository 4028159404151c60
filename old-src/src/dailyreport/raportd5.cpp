/*
 * Drives a report from the user's choice of mode to its approval or removal: it checks rights,
 * takes the report lock, generates the rows in the database, fills a print file and hands the
 * result to the window object. Control is split in two, because Run returns true while the report
 * is still open, and ZakonczRaport later receives the user's action and approves or deletes it.
 * Between the two calls the state lives in the members: the report id, the reserved number, the
 * period, the print file and the lock. Browsing takes no lock and ends in ZakonczPrzeglad instead.
 * Done closes both a refused and a finished run by dropping the print file and the lock.
 */
#include "dailyreport/raportd5.h"

#include "core/log/stacktrace.h"
#include "core/settings/multilangman.h"
#include "core/settings/regaccess.h"
#include "core/util/clock.h"
#include "dailyreport/autogend5.h"
#include "dailyreport/delrapd5.h"
#include "dailyreport/krokipod5.h"
#include "dailyreport/rk.h"
#include "dailyreport/zeltoexd5.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "print/printers.h"
#include "print/printpaths.h"
#include "print/reportfiles.h"
#include "print/vorbenk.h"

#include <QFile>
#include <QJsonObject>

#include <exception>

namespace vask::dailyreport {

namespace {

const QString kSekcja = QStringLiteral("cRapD5");

// The controller of this program that holds the report lock: the lock is
// the user's, so a second one here would pass it and discard the first
// one's report as a leftover.
const TcRaportD5 *g_zBlokada = nullptr;

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// True when the query yields at least one row. The callers add "limit 1", so the size of the table
// does not matter.
bool maRekordy(const QSqlDatabase &db, const QString &sql)
{
    db::SqlQuery q(db, sql);
    q.run();
    return q.next();
}

} // namespace

// Without a language manager the method returns early and the texts keep the values they already
// had.
void TTekstyRapD5::Wczytaj()
{
    TMultiLangManager *m = MultiLangGlobal();
    if (!m)
        return;
    // The pointers lead straight into this object's fields, so GetTxt writes into the field
    // itself.
    const std::pair<const char *, QString *> klucze[] = {
        {"sRapD5ProszeCzekac", &sRapD5ProszeCzekac},
        {"sRapD5ErrCreateD5", &sRapD5ErrCreateD5},
        {"sRapD5Drukowanie", &sRapD5Drukowanie},
        {"sRapD5PierwszeOdczytyPrzed", &sRapD5PierwszeOdczytyPrzed},
        {"sRapD5RaportNaInnymStanowisku", &sRapD5RaportNaInnymStanowisku},
        {"sRapD5MusiszRozliczycTankowania", &sRapD5MusiszRozliczycTankowania},
    };
    for (const auto &[klucz, tekst] : klucze)
        m->GetTxt(kSekcja, S(klucz), *tekst);
    m->GetTxt(QStringLiteral("dlgNowyD5"), QStringLiteral("sNowyD5UwagaNiezafiskalizowaneDok"),
              sNowyD5UwagaNiezafiskalizowaneDok);
}

// m_blokada is built from m_env, so m_env must be initialised before it. That order comes from the
// declaration order in the class, not from this list.
TcRaportD5::TcRaportD5(TcRaportD5Env env, std::unique_ptr<TOknaRapD5> okna)
    : m_env(std::move(env)), m_okna(std::move(okna)), m_blokada(m_env.db, m_env.manager, m_env.uzytkownikID)
{
}

// Covers a controller destroyed while its report is still open: the print file and the lock do not
// outlive it. The report's rows are not touched here; usunPozostale of a later run removes them if
// they were never approved.
TcRaportD5::~TcRaportD5()
{
    Done();
}

const Clock &TcRaportD5::clock() const
{
    return m_env.clock ? *m_env.clock : systemClock();
}

// Falls back to the global settings when the environment brings none. With no settings at all, or
// with the name absent, the answer is false, so every option read through here is off by default.
bool TcRaportD5::ustawienie(const QString &sekcja, const QString &nazwa) const
{
    TRegAccess *g = m_env.global ? m_env.global : GlobalRegAccess();
    return g && g->ReadBool(sekcja, nazwa, false);
}

void TcRaportD5::Done()
{
    usunPlik();
    m_blokada.Zwolnij();
    // A controller that was refused the lock also ends here, so the mark is cleared just by its
    // holder. Clearing it without the test would let a further controller in while the first still
    // works.
    if (g_zBlokada == this)
        g_zBlokada = nullptr;
}

// True means that a window now carries the work on. For modes 1 and 4 the lock then stays held
// until ZakonczRaport or the destructor calls Done. False means nothing is left open: the early
// returns come before the lock is taken, and the later paths fall through to Done.
bool TcRaportD5::Run(int tryb)
{
    m_tryb = tryb;
    m_teksty.Wczytaj();
    try {
        if (tryb != 1 && tryb != 2 && tryb != 4 && tryb != 8)
            return false;
        // The mode doubles as its own permission bit. With prawa36 = 5 (binary 101) modes 1 and 4
        // pass, while modes 2 and 8 are refused.
        if ((m_env.prawa36 & quint32(tryb)) == 0) {
            m_okna->Informacja(QStringLiteral("Nie masz uprawnień do wykonania tej operacji"));
            return false;
        }
        if (!maRekordy(m_env.db, QStringLiteral("select id from naglodczyty limit 1"))) {
            m_okna->Informacja(m_teksty.sRapD5PierwszeOdczytyPrzed);
            return false;
        }
        // Read before the branch for browsing, because printing from the browser depends on the
        // same flags.
        czytajUstawienia();
        if (tryb == 2) {
            m_okna->Przeglad();
            return true;
        }
        // The order matters: Wez comes last, so the lock is not taken when one of the cheaper
        // tests has already refused the run.
        if ((g_zBlokada && g_zBlokada != this) || TAutoGenD5::IsRunning(m_env.clock) || !m_blokada.Wez()) {
            m_okna->Informacja(m_teksty.sRapD5RaportNaInnymStanowisku);
            return false;
        }
        g_zBlokada = this;
        // Needs the lock. An unapproved report found without it could be one that another station
        // is working on right now, and it would be deleted.
        usunPozostale();
        wykonajKroki();
        // When nowyRaport gives up, none of the later mode tests match and control reaches Done,
        // which frees the lock.
        if (tryb == 1 && nowyRaport())
            return true;
        if (tryb == 8)
            TdmDelRapd5(m_env.db, *m_okna, m_env.clock,
                        ustawienie(QStringLiteral("Dokumenty"), QStringLiteral("RaportKasowyZD5")))
                .Run();
        if (tryb == 4 && m_okna->RaportZbiorczy() && m_rapID > 0)
            return true;
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("Run"), &e);
        m_okna->Blad(QString::fromUtf8(e.what()));
    }
    Done();
    return false;
}

void TcRaportD5::czytajUstawienia()
{
    m_rapBilRozch = ustawienie(QStringLiteral("Raporty"), QStringLiteral("RapBilRozchDoD5"));
    m_rapFisk = ustawienie(QStringLiteral("Raporty"), QStringLiteral("RapFiskD5"));
    m_raportKasowy = ustawienie(QStringLiteral("Dokumenty"), QStringLiteral("RaportKasowyZD5"));
    m_rapNaFisk = ustawienie(QStringLiteral("Raporty"), QStringLiteral("RapNaFisk"));
}

// Errors are not caught here: one that is thrown ends the run through the handler in Run, which
// shows it and frees the lock.
void TcRaportD5::usunPozostale()
{
    // What a run that died left: a report never approved, a summary never
    // discarded. Each goes with all its rows, or stays for the next run.
    db::SqlQuery q(m_env.db, QStringLiteral("select id from naglrapd5 where vxl_bit_and(coalesce(stan, 0), :bit) <> 0 "
                                            "or typrap = 2 order by id"));
    q.bind(QStringLiteral(":bit"), kStanNiezatwierdzony);
    q.run();
    // The ids are collected first, so the deletions do not run while the query over the same table
    // is still being read.
    QList<qint32> ids;
    while (q.next())
        ids << qint32(q.integer(QStringLiteral("id")));
    TdmZELTOExD5 d5(m_env.db);
    for (qint32 id : ids) {
        // One transaction for each report, so a failure at the third leaves the first two deleted.
        db::Transaction tr = db::Transaction::begin(m_env.db);
        d5.spDelD5(id);
        d5.CloseAllQuery();
        tr.commitOrThrow();
    }
}

// Unlike usunPozostale this deletes everything in one transaction and just logs a failure, because
// a leftover temporary report is no reason to refuse a new one.
void TcRaportD5::usunTymczasowe()
{
    // Through deld5, so that no row of a temporary report stays behind.
    try {
        db::SqlQuery q(m_env.db, QStringLiteral("select id from naglrapd5 where typrap = 0 order by id"));
        q.run();
        QList<qint32> ids;
        while (q.next())
            ids << qint32(q.integer(QStringLiteral("id")));
        TdmZELTOExD5 d5(m_env.db);
        db::Transaction tr = db::Transaction::begin(m_env.db);
        for (qint32 id : ids)
            d5.spDelD5(id);
        d5.CloseAllQuery();
        tr.commitOrThrow();
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("usunTymczasowe"), &e);
    }
}

// Clears refuelling rows that need no settling and returns true if some still remain, which makes
// nowyRaport refuse the report. An empty table returns false at once, without running the deletes.
bool TcRaportD5::RozliczTankowania()
{
    if (!maRekordy(m_env.db, QStringLiteral("select id from tankowania limit 1")))
        return false;
    // The first statement removes rows in state 2 that no sales position refers to; the second
    // removes rows in state 1 whose two quantities are both zero.
    const QString czyszczenie[] = {
        QStringLiteral("delete from tankowania where id in (select id from tankowania where state = 2 except "
                       "select tankid from sprz_pozycje where coalesce(tankid, 0) <> 0)"),
        QStringLiteral("delete from tankowania where ilosc = 0 and iloscedit = 0 and state = 1"),
    };
    // A delete that fails is logged and the loop goes on. The final count decides, so rows that
    // could not be removed still block the report.
    for (const QString &sql : czyszczenie) {
        db::SqlQuery q(m_env.db, sql);
        if (!q.exec())
            TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("RozliczTankowania"), nullptr);
    }
    return maRekordy(m_env.db, QStringLiteral("select id from tankowania limit 1"));
}

// Sets the period and the opening reading: the end of the previous approved report becomes the
// start of this one, and its closing reading the opening one. It must run after m_typRap is set,
// since the query depends on it.
void TcRaportD5::poczatekOkresu()
{
    m_biez = clock().now();
    // A daily report follows the last daily one, any other kind the last report.
    const QString sql = QStringLiteral("select datado, nagodczytydoid from naglrapd5 where %1"
                                       "vxl_bit_and(coalesce(stan, 0), :bit) = 0 order by datado desc, id desc limit 1")
                            .arg(m_typRap == 1 ? QStringLiteral("typrap = 1 and ") : QString());
    db::SqlQuery q(m_env.db, sql);
    q.bind(QStringLiteral(":bit"), kStanNiezatwierdzony);
    q.run();
    if (q.next()) {
        m_poprz = q.dateTime(QStringLiteral("datado"));
        m_odID = qint32(q.integer(QStringLiteral("nagodczytydoid")));
        // Comparing the month alone would miss a gap of whole years. From 31 January to 1 February
        // the month differs and the totals restart; from January to January of the next year just
        // the year test catches it.
        m_pierwszy = false;
        // A new month starts the running totals anew, also a year later.
        m_zerujDomyslnie = m_poprz.date().year() != m_biez.date().year()
            || m_poprz.date().month() != m_biez.date().month();
        return;
    }
    // With no earlier report the newest reading is the start. m_pierwszy later gives the report
    // the number "0000" and switches off several follow-up steps.
    m_pierwszy = true;
    m_zerujDomyslnie = true;
    db::SqlQuery o(m_env.db, QStringLiteral("select id, data from naglodczyty order by data desc, id desc limit 1"));
    o.run();
    if (o.next()) {
        m_poprz = o.dateTime(QStringLiteral("data"));
        m_odID = qint32(o.integer(QStringLiteral("id")));
    } else {
        // No reading at all gives an empty period, from now to now. Run has already checked that
        // readings exist, so this covers their disappearance in between.
        m_poprz = m_biez;
    }
}

// Returns false whenever the user or a check stops the report, and Run then cleans up. No number
// is reserved before generuj, so the exits here have nothing to give back.
bool TcRaportD5::nowyRaport()
{
    const int rodzaj = m_okna->TypRaportu();
    // Choice 0 becomes type 0 (temporary), choice 2 becomes type 1 (daily) and anything else -1,
    // which ends the method below, after the temporary reports have been deleted.
    m_typRap = rodzaj == 0 ? 0 : rodzaj == 2 ? 1 : -1;
    usunTymczasowe();
    // The tests short-circuit: a temporary report, or the setting switched on, skips
    // RozliczTankowania altogether, and with it the deletes that it performs.
    if (m_typRap != 0 && !ustawienie(QStringLiteral("Raporty"), QStringLiteral("D5GdyTankowania"))
        && RozliczTankowania()) {
        m_okna->Informacja(m_teksty.sRapD5MusiszRozliczycTankowania);
        return false;
    }
    if (m_typRap == -1)
        return false;
    poczatekOkresu();
    // These are the values the dialog starts with. generuj reads ZerujNar back from m_dane and not
    // from m_zerujDomyslnie, so the dialog has the last word.
    m_dane.poczatek = m_poprz;
    m_dane.koniec = m_biez;
    m_dane.ZerujNar = m_zerujDomyslnie;
    m_dane.dobowy = m_typRap == 1;
    // Only a Yes goes on past unfiscalised receipts.
    if (m_typRap == 1 && LiczbaNiezafiskalizowanych(m_env.db, m_poprz, m_biez) != 0)
        while (!m_okna->Stop(m_teksty.sNowyD5UwagaNiezafiskalizowaneDok)) {
        }
    if (!m_okna->NowyRaport(m_dane))
        return false;
    if (!m_env.odczytZamykajacy)
        return false;
    // The closing reading is made after the dialog is accepted, so a cancelled dialog leaves none
    // behind. An id of zero or less means there is no reading and ends the attempt.
    m_doID = m_env.odczytZamykajacy((m_env.prawa36 & 32u) != 0);
    if (m_doID <= 0)
        return false;
    return generuj();
}

// Generates the report under a reserved number, then fills the print file and opens the window.
// The report stays unapproved when this returns true; zatwierdz or odrzuc settles both its rows
// and its number.
bool TcRaportD5::generuj()
{
    m_okna->Postep(m_teksty.sRapD5ProszeCzekac);
    // The session is a member because it has to outlive this method: ZakonczRaport confirms or
    // cancels the reservation through it.
    m_nrGen = db::TDokNrGen::CreateSession(m_env.db, m_env.clock);
    try {
        TParametryD5 p;
        p.odczytyOdID = m_odID;
        p.odczytyDoID = m_doID;
        p.typRap = m_typRap;
        p.rownajStan = 0;
        p.zerujNar = m_dane.ZerujNar ? 1 : 0;
        p.zapiszStanyKasowe = ustawienie(QStringLiteral("Sprzedaz"), QStringLiteral("RaportyKasowe")) ? 1 : 0;
        // Reserved only: the approval confirms it.
        m_rapID = GenerujRaportD5(m_env.db, p, [this]() {
            m_nrGen->GetDokNr(kRodzajNumeruD5, 0, m_numer, m_dokID, clock().now());
            return m_numer;
        });
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("generuj"), &e);
        // An exception is turned into id 0, so both kinds of failure share the one path below that
        // cancels the number and informs the user.
        m_rapID = 0;
    }
    m_okna->UkryjPostep();
    if (m_rapID <= 0) {
        m_nrGen->ReleaseCancel(m_dokID);
        m_okna->Informacja(m_teksty.sRapD5ErrCreateD5);
        return false;
    }
    if (m_env.analizaZamowien
        && ustawienie(QStringLiteral("Komunikaty\\InteligentneDostawy"), QStringLiteral("FuncAnalizaD5"))) {
        m_okna->Postep(QStringLiteral("Analiza stanów magazynowych..."));
        m_env.analizaZamowien();
        m_okna->UkryjPostep();
    }
    // The result is ignored on purpose of flow: without a print file the window still opens, and
    // m_bladWydruku holds the reason.
    drukujDoPliku(m_rapID, m_typRap);
    m_okna->PokazRaport(m_rapID, m_typRap, m_tryb);
    return true;
}

// Builds a summary over a range of existing reports. It reserves no number and passes no number
// callback, and ZakonczRaport deletes the summary when the window closes.
bool TcRaportD5::GenerujZbiorczy(qint32 pierwszyID, qint32 ostatniID)
{
    m_typRap = 2;
    m_okna->Postep(QStringLiteral("Trwa obliczanie raportu. Proszę czekać..."));
    // The ids may come in either order. For 12 and 9 they become 9 and 12, and the summary runs
    // from the opening reading of report 9 to the closing reading of report 12. The swap must
    // precede the lambda, which captures pierwszyID by value.
    if (pierwszyID > ostatniID)
        std::swap(pierwszyID, ostatniID);
    try {
        // Returns the requested reading of one report and, as a side effect, keeps that report's
        // number for the printout, where rekord picks it up.
        auto odczyt = [this, pierwszyID](qint32 id, const QString &kolumna) {
            db::SqlQuery q(m_env.db, QStringLiteral("select nagodczytyodid, nagodczytydoid, coalesce(numer, '') as numer "
                                                    "from naglrapd5 where id = :id"));
            q.bind(QStringLiteral(":id"), id);
            q.run();
            if (!q.next())
                return 0;
            (id == pierwszyID ? m_pierwszyNr : m_ostatniNr) = q.text(QStringLiteral("numer"));
            return qint32(q.integer(kolumna));
        };
        TParametryD5 p;
        p.odczytyOdID = odczyt(pierwszyID, QStringLiteral("nagodczytyodid"));
        p.odczytyDoID = odczyt(ostatniID, QStringLiteral("nagodczytydoid"));
        p.typRap = 2;
        p.zerujNar = 1;
        p.zapiszStany = false;
        m_rapID = GenerujRaportD5(m_env.db, p, {});
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("GenerujZbiorczy"), &e);
        m_rapID = 0;
    }
    m_okna->UkryjPostep();
    if (m_rapID < 1) {
        m_okna->Informacja(m_teksty.sRapD5ErrCreateD5);
        return false;
    }
    drukujDoPliku(m_rapID, 2);
    m_okna->PokazRaport(m_rapID, 2, 4);
    return true;
}

void TcRaportD5::PokazRaport(qint32 rapID)
{
    // The browser lists daily reports only.
    drukujDoPliku(rapID, 1);
    m_okna->PokazRaport(rapID, 1, 2);
    // The window holds the text now; each report of the browser fills anew.
    usunPlik();
}

// The first and last report numbers belong to a summary alone; other types leave them at their
// defaults, so numbers from an earlier summary cannot leak into a daily printout.
TRekordWydrukuD5 TcRaportD5::rekord(qint32 rapID, int typRap) const
{
    TRekordWydrukuD5 r;
    r.rapID = rapID;
    if (typRap == 2) {
        r.pierwszy = m_pierwszyNr;
        r.ostatni = m_ostatniNr;
    }
    return r;
}

void TcRaportD5::usunPlik()
{
    if (m_plikUtworzony || !m_plik.isEmpty())
        QFile::remove(m_plik);
    m_plik.clear();
    m_plikUtworzony = false;
}

namespace {

// A print file of this run alone: made here, so no other program takes the
// same name between choosing it and writing it.
QString nowyPlikWydruku()
{
    // NewOnly makes the open fail if the file already exists, so choosing and claiming the name
    // are one step. On failure another name is tried, up to 100 times, and then the exception goes
    // to drukujDoPliku.
    for (int proba = 0; proba < 100; ++proba) {
        const QString nazwa = UniqueFileName(QStringLiteral(".PRT"));
        QFile f(nazwa);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return nazwa;
    }
    throw std::runtime_error("Nie można utworzyć pliku wydruku");
}

} // namespace

// Fills m_plik with the report and its optional parts. The result tells whether the main part
// exists; a missing extra part does not turn it into a failure. When it is false, m_bladWydruku
// explains why.
bool TcRaportD5::drukujDoPliku(qint32 rapID, int typRap)
{
    // Any earlier file goes first, because m_plik can hold just one name and the old file would
    // otherwise stay on disk with nobody to remove it.
    usunPlik();
    m_bladWydruku.clear();
    if (!m_env.druk) {
        m_bladWydruku = TekstBrakuWydruku(kWydrukD5);
        return false;
    }
    // The fiscal layout wins over the type of report. Otherwise type 0 has a layout of its own,
    // and types 1 and 2 share the daily one.
    const quint16 szablon = m_rapNaFisk ? kWydrukD5NaFisk : typRap == 0 ? kWydrukD5Tymczasowy : kWydrukD5;
    if (!m_env.druk->Dostepny(szablon)) {
        m_bladWydruku = TekstBrakuWydruku(szablon);
        return false;
    }
    const QString drukarka = m_rapNaFisk ? kDefaultFiskPrinterName : QString();
    const TRekordWydrukuD5 r = rekord(rapID, typRap);
    // Missing parts are collected and shown after the progress window is hidden, so no message
    // appears while it is up.
    QStringList braki;
    m_okna->Postep(m_teksty.sRapD5Drukowanie);
    try {
        m_plik = nowyPlikWydruku();
        QString blad;
        const int kod = m_env.druk->DoPliku(szablon, r, m_plik, drukarka, blad);
        if (kod != 0) {
            m_bladWydruku = blad.isEmpty() ? QStringLiteral("Błąd wydruku na ekran nr %1").arg(kod) : blad;
            usunPlik();
        } else {
            // Set as soon as the main part is written. An exception in an extra part below then
            // keeps the file, while one thrown earlier removes it.
            m_plikUtworzony = true;
            // The balance of outgoings and the fiscal part follow the report,
            // each ended by a form feed.
            for (const auto &[dolaczyc, dodatek] : {std::pair{m_rapBilRozch, kWydrukBilRozch}, std::pair{m_rapFisk, kWydrukFiskD5}}) {
                if (!dolaczyc)
                    continue;
                if (!m_env.druk->Dostepny(dodatek)) {
                    braki << TekstBrakuWydruku(dodatek);
                    continue;
                }
                const QString czesc = nowyPlikWydruku();
                QString bladCzesci;
                if (m_env.druk->DoPliku(dodatek, r, czesc, drukarka, bladCzesci) == 0)
                    DopiszPlik(m_plik, czesc, true);
                else
                    braki << WithPrintReason(TekstBrakuWydruku(dodatek), TemplatePrinter());
                QFile::remove(czesc);
            }
        }
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("DrukujDoPliku"), &e);
        if (!m_plikUtworzony) {
            m_bladWydruku = QString::fromUtf8(e.what());
            usunPlik();
        }
    }
    m_okna->UkryjPostep();
    for (const QString &b : braki)
        m_okna->Informacja(b);
    return m_plikUtworzony;
}

// Prints one template to the default choice of printer. An unavailable template or an error code
// ends in a message and not in an exception, so the caller goes on with its next part.
void TcRaportD5::drukujLubBrak(quint16 szablon, const TRekordWydrukuD5 &r, const QString &tytul)
{
    if (!m_env.druk || !m_env.druk->Dostepny(szablon)) {
        m_okna->Informacja(TekstBrakuWydruku(szablon));
        return;
    }
    const int kod = m_env.druk->Drukuj(szablon, r, QString(), tytul);
    if (kod != 0)
        m_okna->Informacja(QStringLiteral("Błąd wydruku dokumentu numer %1").arg(kod));
}

// The path depends on m_rapNaFisk: a fiscal printer gets a ready file, any other gets the
// templates printed directly, one after another. The plik argument matters for the fiscal path
// alone; when it is empty, the file is filled here.
void TcRaportD5::drukuj(qint32 rapID, int typRap, const QString &plik)
{
    if (!PrintFactory())
        return;
    if (m_rapNaFisk) {
        // The fiscal printer takes the filled file as it stands.
        QString doDruku = plik;
        if (doDruku.isEmpty() && drukujDoPliku(rapID, typRap))
            doDruku = m_plik;
        if (doDruku.isEmpty()) {
            m_okna->Informacja(m_bladWydruku.isEmpty() ? TekstBrakuWydruku(kWydrukD5NaFisk) : m_bladWydruku);
            return;
        }
        // Ownership passes to the print call, so the member forgets the file before printing;
        // otherwise usunPlik could delete it too early. doDruku is a separate copy of the name and
        // survives the clear.
        if (doDruku == m_plik) {
            // The print erases it.
            m_plikUtworzony = false;
            m_plik.clear();
        }
        // Not printed: the factory has logged why; the file goes with the run.
        if (!PrintFactory()->Print(kDefaultFiskPrinterName, doDruku, true, 1, QStringLiteral("RapD5")))
            QFile::remove(doDruku);
        return;
    }
    // A temporary report is printed in the daily layout too.
    const TRekordWydrukuD5 r = rekord(rapID, typRap);
    drukujLubBrak(kWydrukD5, r, QStringLiteral("RapD5"));
    if (m_rapBilRozch)
        drukujLubBrak(kWydrukBilRozch, r, QStringLiteral("BilRozch"));
    if (m_rapFisk)
        drukujLubBrak(kWydrukFiskD5, r, QStringLiteral("FiskD5"));
}

// A failed main printout is reported, but the cash report and the optional parts are still
// attempted.
void TcRaportD5::DrukujRaport(qint32 rapID)
{
    const TRekordWydrukuD5 r = rekord(rapID, 1);
    const quint16 szablon = m_rapNaFisk ? kWydrukD5NaFisk : kWydrukD5;
    if (!m_env.druk || !m_env.druk->Dostepny(szablon)) {
        m_okna->Informacja(TekstBrakuWydruku(szablon));
    } else {
        m_okna->Postep(m_teksty.sRapD5Drukowanie);
        const int kod = m_env.druk->Drukuj(szablon, r, m_rapNaFisk ? kDefaultFiskPrinterName : QString(), QStringLiteral("D5"));
        m_okna->UkryjPostep();
        if (kod != 0)
            m_okna->Informacja(QStringLiteral("Błąd wydruku dokumentu numer %1").arg(kod));
    }
    if (m_raportKasowy)
        drukujRK(rapID);
    if (m_rapBilRozch)
        drukujLubBrak(kWydrukBilRozch, r, QStringLiteral("BilRozch"));
    if (m_rapFisk)
        drukujLubBrak(kWydrukFiskD5, r, QStringLiteral("FiskD5"));
}

void TcRaportD5::DrukujFiskD5(qint32 rapID)
{
    drukujLubBrak(kWydrukFiskD5, rekord(rapID, 1), QStringLiteral("FiskD5"));
}

// Counterpart of ZakonczRaport for the browser: it prints on action 4 and changes nothing in the
// report itself.
void TcRaportD5::ZakonczPrzeglad(qint32 rapID, int akcja)
{
    if (akcja != 4)
        return;
    try {
        drukuj(rapID, 1, QString());
        if (m_raportKasowy)
            drukujRK(rapID);
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("ZakonczPrzeglad"), &e);
        m_okna->Blad(QString::fromUtf8(e.what()));
    }
    // Runs after a failed printout as well, so a file filled by drukuj and not handed over does
    // not remain.
    usunPlik();
}

// Counts receipts that have a number but are not marked fiscalised; a null mark counts as not
// fiscalised. The start is exclusive and the end inclusive, so a sale stamped exactly at the
// boundary of two periods falls in the earlier one and is not counted twice. The distinct count
// keeps a receipt with several positions at one.
qint64 TcRaportD5::LiczbaNiezafiskalizowanych(const QSqlDatabase &db, const QDateTime &od, const QDateTime &dataDo)
{
    db::SqlQuery q(db, QStringLiteral(
        "select count(distinct n.nagltrid) as ilosc from nagltr n where coalesce(n.fisk, 0) <> 1 "
        "and length(coalesce(n.nrparagonu, '')) <> 0 and n.nagltrid in ("
        "select p.nagltrid from pozdokrozch p join poztrsprz s on s.id = p.poztransakcid "
        "where s.typdok in (12, 31) and s.data > :pDataOd and s.data <= :pDataDo "
        "union select p.nagltrid from pozdokrozch p join nagldokrozch d on d.id = p.nagldokrozchid "
        "where d.data > :pDataOd and d.data <= :pDataDo and coalesce(d.dotyczytypdok, 0) <> 12)"));
    q.bind(QStringLiteral(":pDataOd"), od);
    q.bind(QStringLiteral(":pDataDo"), dataDo);
    q.run();
    return q.next() ? q.integer(QStringLiteral("ilosc")) : 0;
}

// Settles the open report. In mode 1 action 1 approves, action 2 approves and prints, and action 4
// prints without approving. Whatever is not approved, including every summary of mode 4, is
// deleted at the end.
void TcRaportD5::ZakonczRaport(int akcja)
{
    if (m_zakonczony || m_tryb == 2)
        return;
    // Set before any work, so a second call arriving while a message or a printout is in progress
    // cannot approve or delete the report again.
    m_zakonczony = true;
    const bool zatwierdzony = m_tryb == 1 && (akcja == 1 || akcja == 2);
    // zatwierdzony is what the user asked for, zatwierdzono what was really committed. The handler
    // below needs both: an error after the commit must not delete an approved report.
    bool zatwierdzono = false;
    try {
        if (zatwierdzony) {
            zatwierdz();
            zatwierdzono = true;
            // Shown once the approval is committed, not with its transaction open.
            if (!m_bladRK.isEmpty())
                m_okna->Blad(m_bladRK);
            else if (akcja == 2 && m_rkID > 0)
                drukujRK(m_rapID);
            // The steps before the printout (the exports and the fiscal
            // printer's report), then those after it.
            wykonajKroki(krokFisk);
        }
        if (akcja == 2 || akcja == 4) {
            // A printout that fails changes nothing of the report's fate.
            try {
                drukuj(m_rapID, m_typRap, PlikWydruku());
            } catch (const std::exception &e) {
                TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("Drukuj"), &e);
                m_okna->Blad(QString::fromUtf8(e.what()));
            }
        }
        // A summary printed at an agency station leaves its .D5 file first.
        if (m_tryb == 4 && akcja == 2 && m_env.rodzajStacji == 0) {
            TKrokiPoD5Env e;
            e.db = m_env.db;
            e.okna = m_okna.get();
            e.global = m_env.global;
            e.config = m_env.config;
            PlikD5Zbiorczego(e, m_rapID);
        }
        if (zatwierdzono)
            wykonajKroki();
        else
            odrzuc();
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("ZakonczRaport"), &e);
        m_okna->Blad(QString::fromUtf8(e.what()));
        // Nothing of the approval stands: the report goes, or the next run
        // that takes the lock finds it unapproved and removes it.
        if (zatwierdzony && !zatwierdzono) {
            try {
                odrzuc();
            } catch (const std::exception &e2) {
                TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("ZakonczRaport"), &e2);
            }
        }
    }
    Done();
}

// Turns the generated report into a permanent one: number, user, cleared unapproved bit, meter
// totals, follow-up steps and cash report all lie between one begin and one commit. An exception
// leaves before the commit, and ZakonczRaport then discards the report.
void TcRaportD5::zatwierdz()
{
    TdmZELTOExD5 d5(m_env.db);
    db::Transaction tr = db::Transaction::begin(m_env.db);
    // The first report gives its reserved number back and takes "0000", so the numbering proper
    // starts with the next one.
    if (m_pierwszy) {
        m_nrGen->ReleaseCancel(m_dokID);
        m_numer = QStringLiteral("0000");
        if (m_env.rodzajStacji == 0) {
            // Marks the end of the first report as the start of the later SAP files.
            db::SqlQuery q(m_env.db, QStringLiteral("insert into sapexport (sapexpid, dataod, datado, typ, nr) "
                                                    "values (nextval('seq_sapexport'), :pDataOd, :pDataDo, :pTyp, :pNr)"));
            q.bind(QStringLiteral(":pDataOd"), m_poprz);
            q.bind(QStringLiteral(":pDataDo"), m_biez);
            q.bind(QStringLiteral(":pTyp"), 128);
            q.bind(QStringLiteral(":pNr"), QVariant(0)); // the first report's "0000"
            q.run();
        }
    } else if (m_nrGen->ReleaseOK(m_numer, m_dokID) != 1) {
        throw db::DbException(db::DbError{QString(), QStringLiteral("Brak numeru raportu")});
    }
    d5.Otworz(QStringLiteral("osUpdateNr"), {{QStringLiteral("pNumer"), m_numer},
                                             {QStringLiteral("pUzytkownikID"), m_env.uzytkownikID},
                                             {QStringLiteral("pID"), m_rapID}});
    d5.Otworz(QStringLiteral("osUpdateNaglRapD5StanClear"),
              {{QStringLiteral("pStan"), kStanNiezatwierdzony}, {QStringLiteral("pID"), m_rapID}});
    d5.CloseAllQuery();
    // The meter totals of the report's closing reading go to the hoses.
    db::SqlQuery l(m_env.db, QStringLiteral("update polzbdisp p set totalizerilosc = o.licznik from odczytyliczniki o "
                                            "where o.odczytid = :pOdczyt and p.iddisp = o.dystrybutorid "
                                            "and p.idwaz = o.wazid"));
    l.bind(QStringLiteral(":pOdczyt"), m_doID);
    l.run();
    // Inside the transaction, so the steps are recorded together with the approval. Recording them
    // after the commit could leave an approved report without its steps if the program stopped in
    // between.
    dodajKroki();
    if (m_typRap == 1 && ustawienie(QStringLiteral("Dokumenty"), QStringLiteral("RaportKasowyZD5")))
        raportKasowy();
    tr.commitOrThrow();
}

void TcRaportD5::raportKasowy()
{
    // A cash report that cannot be made never holds the daily report back.
    db::Savepoint sp = db::Savepoint::begin(m_env.db);
    TRK rk(m_env.db, m_env.uzytkownikID, m_env.clock);
    try {
        rk.CreateRKzD5(m_rapID, 1);
        rk.Zatwierdz();
        m_rkID = rk.RapID();
        // A failed release is thrown inside the try, so it takes the same way back as a failed
        // cash report.
        if (!sp.release())
            throw db::DbException(sp.error());
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("raportKasowy"), &e);
        // If even the rollback fails, the state of the transaction is unknown. The exception then
        // leaves zatwierdz before its commit and the whole approval is given up.
        if (!sp.rollback())
            throw db::DbException(sp.error());
        rk.Anuluj();
        m_rkID = 0;
        // Kept for ZakonczRaport, which shows it after the commit. The zero in m_rkID also keeps
        // it from printing a cash report that does not exist.
        m_bladRK = QString::fromUtf8(e.what());
    }
}

void TcRaportD5::drukujRK(qint32 rapID)
{
    // A printout that fails leaves the report as it is.
    try {
        TRK(m_env.db, m_env.uzytkownikID, m_env.clock).DrukujRKzD5(rapID);
    } catch (const std::exception &e) {
        TStackTrace::LogException(nullptr, QStringLiteral("TcRaportD5"), QStringLiteral("drukujRK"), &e);
    }
}

// Chooses the steps to follow the approval. The period and number are stored with each step, so it
// can be carried out later without this object.
void TcRaportD5::dodajKroki()
{
    const bool dobowy = m_typRap == 1;
    const bool agencyjna = m_env.rodzajStacji == 0;
    QJsonObject a;
    a.insert(QStringLiteral("od"), m_poprz.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    a.insert(QStringLiteral("do"), m_biez.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    a.insert(QStringLiteral("numer"), m_numer);
    a.insert(QStringLiteral("eksportSAP"), m_dane.EksportSAP);
    // For a first daily report at an agency station krokSAP, krokD5 and krokKopia are off, while
    // the steps governed by settings may still be on. krokFisk is the one row that depends on
    // neither the type nor the first report.
    const std::pair<int, bool> kroki[] = {
        {krokSAP, dobowy && !m_pierwszy && agencyjna},
        {krokD5, !m_pierwszy && agencyjna},
        {krokCDN, dobowy && ustawienie(QStringLiteral("TERVIK"), QStringLiteral("Wlaczony"))},
        {krokFisk, ustawienie(QStringLiteral("Siec\\StacjaKonf"), QStringLiteral("Litwa"))},
        {krokPirum, dobowy && ustawienie(QStringLiteral("PIRUM"), QStringLiteral("WykonajEksportPoD5"))},
        {krokRedu3, dobowy && ustawienie(QStringLiteral("Redu3"), QStringLiteral("AutoExportOn"))},
        {krokKopia, dobowy && !m_pierwszy && m_dane.Kopia},
    };
    for (const auto &[krok, wlaczony] : kroki)
        if (wlaczony)
            DodajKrokPoD5(m_env.db, m_rapID, krok, a);
}

// ostatniKrok bounds how far the steps go. ZakonczRaport uses it to split them around the
// printout, first up to krokFisk and then without naming a bound.
void TcRaportD5::wykonajKroki(int ostatniKrok)
{
    TKrokiPoD5Env e;
    e.db = m_env.db;
    e.okna = m_okna.get();
    e.global = m_env.global;
    e.config = m_env.config;
    e.fiskServer = m_env.fiskServer;
    e.czekaj = m_env.czekaj;
    e.ostatniKrok = ostatniKrok;
    WykonajKrokiPoD5(e);
}

// Gives the reserved number back and deletes the report with all its rows. A summary has no number
// session, hence the test of m_nrGen, and an id of zero means nothing was generated.
void TcRaportD5::odrzuc()
{
    if (m_nrGen)
        m_nrGen->ReleaseCancel(m_dokID);
    if (m_rapID <= 0)
        return;
    TdmZELTOExD5 d5(m_env.db);
    db::Transaction tr = db::Transaction::begin(m_env.db);
    d5.spDelD5(m_rapID);
    d5.CloseAllQuery();
    tr.commitOrThrow();
}

} // namespace vask::dailyreport
