/*
 * Makes the daily report unattended once its hour has passed on a day after the last report's end.
 * Run checks that a report is due and that the station is quiet, takes the report lock, sets a
 * running mark, reads totalizers and tanks, and generates the report between the previous reading
 * header and the new one. The mark lies in the settings, where the static IsRunning can see it
 * without this object. Work goes over an own database connection when one can be opened, otherwise
 * over the given main one. Failures inside Run are logged and come back as false.
 */
#include "dailyreport/autogend5.h"

#include "core/log/displog.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/clock.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "devices/forecourt/dmdispstru.h"
#include "dailyreport/generujd5.h"
#include "dailyreport/zeltoexd5.h"
#include "core/log/stacktrace.h"

#include <QUuid>

#include <cstdlib>
#include <exception>
#include <optional>

namespace vask::dailyreport {

using fuel::IStanDostawyOdczytow;
using fuel::TdmOdczytyLicznikowZbiornikow;
using fuel::TOdczytyDostawEnv;
using fuel::TRezultatOdczytu;

namespace {

const QString kD5 = QStringLiteral("D5");
const QString kUzytkownik = QStringLiteral("\\USERS\\D5_AutoD5");
const QString kTrwa = QStringLiteral("TrwaWykonywanieD5");
constexpr quint16 kRodzajNumeru = 25;

// Shared by all callers in the process; empty means the setting has not been read yet.
std::optional<bool> g_isOn;

// The report's readings: zero totalizers are no reading, nothing of a
// delivery is kept and no probe report printed.
class StanRaportu : public IStanDostawyOdczytow
{
public:
    bool ZerowerLicznikiDozwolone() override { return false; }
    bool DrukowacRaportSond() override { return false; }
    qint32 GetOstStabZB(qint32) override { return 0; }
    void SetOstStanZB(qint32, qint32) override {}
};

QString tekst(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

bool TAutoGenD5::IsON()
{
    TRegAccess *reg = LocalRegAccess();
    // Answers false without storing it, so the setting is still read once the registry becomes
    // available.
    if (!reg)
        return false;
    if (!g_isOn)
        g_isOn = reg->ReadBool(kD5, QStringLiteral("AutoD5"), false);
    return *g_isOn;
}

// Makes the next IsON read the setting again; without it a changed setting goes unnoticed.
void TAutoGenD5::ZapomnijIsON()
{
    g_isOn.reset();
}

bool TAutoGenD5::IsRunning(const Clock *clock)
{
    if (!IsON())
        return false;
    // Uses the same path and key as setTrwa; the two must stay in step or the mark is not found.
    TRegAccess reg;
    reg.SetDefaultPath(kUzytkownik, false);
    reg.SetAdminLevel();
    const QDateTime start = reg.ReadDateTime(kD5, kTrwa, QDateTime());
    // The cleared mark is 30 December 1899, so a year before 1900 means that nothing is running.
    if (!start.isValid() || start.date().year() < 1900)
        return false;
    const QDateTime now = (clock ? *clock : systemClock()).now();
    // A mark counts for less than an hour, so one left by a crash expires by itself. Whole minutes
    // are compared: 3599 seconds give 59 and still count, 3600 give 60 and do not. The absolute
    // value treats a mark slightly ahead of this clock the same way.
    return std::llabs(start.secsTo(now)) / 60 < 60;
}

TAutoGenD5::TAutoGenD5(TAutoGenD5Env env) : m_env(std::move(env))
{
    m_log = TVASKlog::New(QStringLiteral("AutoD5.log"));
    m_log->SetMaxFileCount(30);

    std::optional<db::ConnectionParams> params = m_env.params;
    if (!params && db::dmMainODAC)
        params = db::dmMainODAC->GetConnectParams();
    // The fallback: if no own connection opens below, all work runs on this session and m_own
    // stays false, so the destructor closes nothing.
    m_db = m_env.glowna;
    if (params) {
        // Qt keeps connections by name and replaces one opened under a name in use, so each object
        // takes a unique name.
        m_connName = QStringLiteral("TAutoGenD5.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        db::DbError err;
        QSqlDatabase own = db::openPostgres(m_connName, *params, &err);
        if (own.isOpen()) {
            m_db = own;
            m_own = true;
            log(QStringLiteral("Połącznie do DB OK"));
        } else {
            log(QStringLiteral("Połącznie do DB ") + err.message);
            db::closeConnection(m_connName);
            m_connName.clear();
        }
    } else {
        log(QStringLiteral("Połącznie do DB brak parametrów sesji głównej"));
    }

    // The three settings accessors share the session chosen above, so they must be created after
    // that choice.
    const auto sesja = std::make_shared<FixedSession>(m_db);
    QString stacja = m_env.stacjaPath;
    if (stacja.isEmpty() && LocalRegAccess())
        stacja = LocalRegAccess()->pDefaultPath();
    m_regL = std::make_unique<TRegAccess>(sesja);
    m_regL->SetDefaultPath(stacja, false);
    m_regG = std::make_unique<TRegAccess>(sesja);
    m_regG->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
    m_regU = std::make_unique<TRegAccess>(sesja);
    m_regU->SetDefaultPath(kUzytkownik, false);
    m_regU->SetAdminLevel();

    // A host that crashed mid-generation clears the mark here.
    setTrwa(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    SetOnProcessMessages({});
    // A starting value for a database without reports: readLastD5 leaves it alone then, so nothing
    // is due before the next day.
    m_lastDataDo = clock().now();

    const QDateTime godzina = m_regL->ReadDateTime(kD5, QStringLiteral("GodzinaAutoD5"), QDateTime(QDate(1899, 12, 30), QTime(23, 55)));
    // Only the time of day is used; the date part is a placeholder.
    m_timeToRun = godzina.isValid() ? godzina.time() : QTime(23, 55);
    log(QStringLiteral("Godzina raportu ") + m_timeToRun.toString(QStringLiteral("HH:mm")));
    readLastD5();
}

TAutoGenD5::~TAutoGenD5()
{
    // The accessors hold the session, and Qt wants no handle left in use when a connection is
    // removed. They go first, then m_db, then the connection itself.
    m_regL.reset();
    m_regG.reset();
    m_regU.reset();
    if (m_own) {
        m_db = QSqlDatabase();
        db::closeConnection(m_connName);
    }
}

const Clock &TAutoGenD5::clock() const
{
    return m_env.clock ? *m_env.clock : systemClock();
}

void TAutoGenD5::log(const QString &text)
{
    m_log->Put(text, true);
}

void TAutoGenD5::setTrwa(const QDateTime &t)
{
    m_regU->WriteDateTime(kD5, kTrwa, t);
}

void TAutoGenD5::SetOnProcessMessages(TOnProcessMessagesOdczytyLicznikowZbiornikow f)
{
    // An empty function selects the default, which simply waits on the clock. Negative times are
    // raised to 0 first, because -1 cast to quint32 would become a wait of 4294967295 ms. The
    // default captures this object, so it must not be used after the object is gone.
    if (f)
        m_onProcess = std::move(f);
    else
        m_onProcess = [this](int ms) { clock().waitMs(quint32(std::max(ms, 0))); };
}

// Takes the end of the newest report as the start of the next one. Rows without an end date sort
// last, so they count only when no other exists; the date is then invalid and Run finds nothing
// due.
void TAutoGenD5::readLastD5()
{
    db::SqlQuery q(m_db, QStringLiteral("select nagodczytydoid, datado from naglrapd5 order by datado desc nulls last, id desc limit 1"));
    q.run();
    if (q.next()) {
        m_lastID = qint32(q.integer(0));
        m_lastDataDo = q.dateTime(1);
    } else {
        m_lastID = 0;
    }
}

// Returns true only when a report was written. The checks run in order before anything is changed,
// and each one that fails leaves the work to a later call.
bool TAutoGenD5::Run()
{
    bool wynik = false;
    try {
        // Read again on every call, so a report made elsewhere in the meantime moves the starting
        // point.
        readLastD5();
        m_odID = m_lastID;
        const QDateTime now = clock().now();
        // With a report ending on the 5th and the hour 23:55, the 6th at 23:54 is too early and
        // 23:55 is due. If the host was down that night, the 7th at 08:00 still waits for 23:55.
        // This exit is not logged.
        const bool due = m_lastDataDo.isValid() && m_lastDataDo.date() < now.date() && now.time() >= m_timeToRun;
        if (!due)
            return false;
        m_doID = 0;
        // The first report has to exist already, as there is no earlier reading header to start
        // from.
        if (m_odID == 0) {
            log(QStringLiteral("Brak pierwszego raportu..."));
            return false;
        }
        log(QStringLiteral("Czas na D5"));
        // Totalizers move during fuelling, so the readings wait until all pumps are idle.
        forecourt::TdmDispStru disp(m_db, {}, clock());
        if (!disp.AllPupmsAreIdle()) {
            log(QStringLiteral("Dystrybutory tankują..."));
            return false;
        }
        if (db::SqlQuery::scalar(m_db, QStringLiteral("select count(*) from tankowania")).value_or(QVariant()).toLongLong() > 0) {
            log(QStringLiteral("Tankowania do rozliczenia ..."));
            return false;
        }
        // The operator's report and ours never run at once: while a
        // workstation holds the lock this run is skipped, before any reading.
        TBlokadaRaportuD5 blokada(m_db, m_env.manager, m_env.uzytkownikID ? m_env.uzytkownikID() : 0);
        if (!blokada.Wez()) {
            log(QStringLiteral("Raport jest wykonywany na innym stanowisku"));
            return false;
        }
        // Declared after the lock, so it is destroyed first: the mark is cleared while the lock is
        // still held, on success, failure and exception alike.
        struct Straz
        {
            TAutoGenD5 &m;
            ~Straz()
            {
                m.m_odID = 0;
                m.m_doID = 0;
                // An exception leaving a destructor would end the program, so a failed write of
                // the mark is only logged.
                try {
                    m.setTrwa(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
                } catch (...) {
                    m.log(QStringLiteral(" Błąd zapisu znacznika trwania"));
                    TStackTrace::LogException(nullptr, QStringLiteral("TAutoGenD5"), QStringLiteral("Run: zapis czasu trwania"), nullptr);
                }
                m.log(QStringLiteral("."));
            }
        } straz{*this};
        log(QStringLiteral("Start"));
        setTrwa(clock().now());
        log(QStringLiteral("Odczyty ..."));
        m_doID = odczyty();
        log(QStringLiteral("NagOdczyty Od ID ") + QString::number(m_odID));
        log(QStringLiteral("NagOdczyty Do ID ") + QString::number(m_doID));
        if (m_odID < 1 || m_doID < 1) {
            // No readings, no report: the host must not take this for one.
            log(QStringLiteral("Nie wykonano odczytów!"));
            wynik = false;
        } else {
            wynik = utworzRaport();
        }
    } catch (const std::exception &e) {
        log(QStringLiteral("TAutoGenD5.Run ") + tekst(e));
    }
    return wynik;
}

// Returns the ID of the new reading header, or 0 on any failure, which Run takes as no readings
// and so makes no report.
qint32 TAutoGenD5::odczyty()
{
    try {
        TOdczytyDostawEnv env;
        env.clock = m_env.clock;
        env.forecourt = m_env.forecourt;
        env.zlecOdczytSond = m_env.zlecOdczytSond;
        env.uzytkownikID = m_env.uzytkownikID;
        TdmOdczytyLicznikowZbiornikow o(m_db, env);
        StanRaportu stan;
        o.SetStanDostawy(&stan);
        o.SetOnProcessMessages(m_onProcess);
        log(QStringLiteral("  - Liczniki"));
        TRezultatOdczytu r = o.OdczytLicznikow();
        // Zero totalizers get one more try after 100 ms. A second zero result is not osOK and ends
        // in 0 like any other failure.
        if (r == TRezultatOdczytu::osOdczytanoZeroweLiczniki) {
            log(QStringLiteral("  - - Ponawiam Liczniki"));
            m_onProcess(100);
            r = o.OdczytLicznikow();
        }
        if (r != TRezultatOdczytu::osOK)
            return 0;
        log(QStringLiteral("  - Zbiorniki"));
        const qint32 naglowek = o.NaglOdczytyLicznikowID();
        // The tanks are read under the header of the totalizer reading, so the totalizers must
        // come first.
        o.OdczytZbiornikow(naglowek);
        return naglowek;
    } catch (const std::exception &e) {
        log(QStringLiteral("Odczyt Błąd! ") + tekst(e));
        return 0;
    }
}

bool TAutoGenD5::utworzRaport()
{
    try {
        // Created before the report so that the callback below can draw the number from it when
        // GenerujRaportD5 asks.
        auto nr = db::TdmDokNR::CreateSession(m_db, m_env.clock);
        TParametryD5 p;
        // The report covers the span between these two headers; the second becomes the start of
        // the next report through readLastD5.
        p.odczytyOdID = m_odID;
        p.odczytyDoID = m_doID;
        p.typRap = 1;
        p.rownajStan = 1;
        p.zerujNar = 0;
        p.zapiszStanyKasowe = m_regG->ReadBool(QStringLiteral("Sprzedaz"), QStringLiteral("RaportyKasowe"), false) ? 1 : 0;
        p.doZatwierdzenia = false;
        // The number is confirmed inside the report's transaction.
        GenerujRaportD5(m_db, p, [&]() {
            // Without a number the callback throws, which abandons the generation; the catch below
            // logs it and gives false.
            if (!nr->GetDokNrOK(kRodzajNumeru, 0, db::TdmDokNR::DefPattern(), clock().now()))
                throw db::DbException(db::DbError{QString(), QStringLiteral("Brak numeru raportu")});
            return nr->DokNR();
        });
        log(QStringLiteral("Zapis OK"));
        return true;
    } catch (const std::exception &e) {
        log(QStringLiteral("Zapis Błąd ") + tekst(e));
        return false;
    }
}

} // namespace vask::dailyreport
