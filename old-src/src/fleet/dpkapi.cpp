/*
 * Bridges fuel issues to an external library that is loaded at run time, with a database queue for
 * sending them later. LoadDPKAPILibrary must succeed before the calls have any effect; symbol()
 * then looks up the function for each call. AddToQueue stores an issue, and SendFromQueue passes
 * the stored rows to AddFuel in order and deletes those accepted with result 1. Most failures end
 * in the log instead of an exception, so callers judge by the result.
 */
#include "fleet/dpkapi.h"

#include "core/log/debugut.h"
#include "core/util/codepages.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "platform/machinesettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <dlfcn.h>
#include <sys/stat.h>

namespace vask::fleet {

namespace {

// The program's shared bridge, null until SetDPKAPI. It is a plain pointer: whoever sets it keeps
// ownership and must clear it before destroying the bridge.
TDPKAPI *g_dpk = nullptr;

using TShowSettings = void (*)();
using TIsCardExists = qint16 (*)(const char *, const char *, const char *);
using TAddFuelEx = qint16 (*)(const char *, const char *, const char *, const char *, double, qint32, const char *,
                              const char *, const char *);

using Bufor = std::array<char, TDPKAPI::kBufor>;

// Gives the library a fixed-size, zero-filled text. Cutting to one byte less than the buffer
// leaves a closing zero however long the input is; Windows-1250 has one byte per character, so the
// cut splits none.
Bufor bufor(const QString &tekst)
{
    Bufor b{};
    const QByteArray t = encodeCodePage(tekst, CodePage::Windows1250).left(TDPKAPI::kBufor - 1);
    std::copy(t.begin(), t.end(), b.begin());
    return b;
}

// A file or folder that only its owner may change.
QString odmowa(const QString &sciezka, uid_t wlasciciel)
{
    struct stat st {};
    if (::stat(QFile::encodeName(sciezka).constData(), &st) != 0)
        return QStringLiteral("brak pliku %1").arg(sciezka);
    if (st.st_uid != wlasciciel)
        return QStringLiteral("%1 nie należy do właściciela %2").arg(sciezka).arg(wlasciciel);
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("%1 mogą zapisywać inni użytkownicy").arg(sciezka);
    return {};
}

} // namespace

TDPKAPI::TDPKAPI(QSqlDatabase session) : m_db(std::move(session))
{
    // Only a default: the owner may put in another target, or an empty one to silence the log.
    Log = [](const QString &t) { WriteLogFile(QStringLiteral("DPKErr.log"), t); };
}

TDPKAPI::~TDPKAPI()
{
    FreeDPKAPILibrary();
}

void TDPKAPI::log(const QString &tekst)
{
    if (Log)
        Log(tekst);
}

QString TDPKAPI::sciezka() const
{
    if (!SciezkaBiblioteki.isEmpty())
        return SciezkaBiblioteki;
    return platform::MachineSettings().readString(QStringLiteral("\\Software\\Velox\\DPK"), QStringLiteral("Biblioteka"));
}

// Leaves m_handle null on any refusal and logs the reason, so later calls find no functions and
// return 0 or do nothing.
void TDPKAPI::LoadDPKAPILibrary()
{
    // A missing queue table is only reported; the library is loaded all the same. This test runs
    // on each call, even when the library is already loaded.
    if (!IsQueueTableExisted())
        log(QStringLiteral("ProcName:CreateQueueTable brak tabeli DPK_QUEUE: baza danych nie jest w aktualnej wersji"));
    if (m_handle)
        return;
    const QString plik = sciezka();
    if (plik.isEmpty() || !QDir::isAbsolutePath(plik)) {
        log(QStringLiteral("ProcName:LoadDPKAPILibrary biblioteka musi mieć ścieżkę bezwzględną w ustawieniach komputera: \"%1\"")
                .arg(plik));
        return;
    }
    const QFileInfo fi(plik);
    // Links are resolved first, so the checks and the loading use the path of the real file rather
    // than that of a link.
    const QString kanoniczna = fi.canonicalFilePath();
    QString blad = kanoniczna.isEmpty() ? QStringLiteral("brak pliku %1").arg(plik) : odmowa(kanoniczna, Wlasciciel);
    // The folder is checked as well, because whoever may write in it can replace the file whatever
    // the file's own mode is.
    if (blad.isEmpty())
        blad = odmowa(QFileInfo(kanoniczna).absolutePath(), Wlasciciel);
    if (blad.isEmpty() && !QFileInfo(kanoniczna).isFile())
        blad = QStringLiteral("%1 nie jest plikiem").arg(kanoniczna);
    if (!blad.isEmpty()) {
        log(QStringLiteral("ProcName:LoadDPKAPILibrary ") + blad);
        return;
    }
    // RTLD_NOW resolves the library's functions here, so a missing dependency fails at loading and
    // not in the middle of a call. RTLD_LOCAL keeps its names from serving libraries loaded later.
    m_handle = ::dlopen(QFile::encodeName(kanoniczna).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        log(QStringLiteral("ProcName:LoadDPKAPILibrary ") + QString::fromLocal8Bit(::dlerror()));
}

void TDPKAPI::FreeDPKAPILibrary()
{
    if (!m_handle)
        return;
    // The timer goes together with the library, so none is left to drive sending without it.
    m_timer.reset();
    ::dlclose(m_handle);
    // Clearing the handle makes a second call, such as the destructor's after an explicit one, do
    // nothing.
    m_handle = nullptr;
}

// An unloaded library gives null silently, since loading has already logged the reason; a function
// missing from a loaded one is logged at each call.
void *TDPKAPI::symbol(const char *name)
{
    if (!m_handle)
        return nullptr;
    void *s = ::dlsym(m_handle, name);
    if (!s)
        log(QStringLiteral("ProcName:%1 brak funkcji w bibliotece").arg(QLatin1String(name)));
    return s;
}

void TDPKAPI::ShowSettings()
{
    if (auto f = reinterpret_cast<TShowSettings>(symbol("ShowSettings")))
        f();
}

// Result 1 means that the card exists. 0 also stands for a missing library, a missing function or
// an exception, so it does not prove that the card is unknown.
qint16 TDPKAPI::IsCardExisted(const QString &Card, const QString &Driver, const QString &Car)
{
    auto f = reinterpret_cast<TIsCardExists>(symbol("IsCardExists"));
    if (!f)
        return 0;
    try {
        const Bufor c = bufor(Card), d = bufor(Driver), a = bufor(Car);
        const qint16 r = f(c.data(), d.data(), a.data());
        if (r != 1)
            log(QStringLiteral("ProcName:IsCardExisted Result <> 1 ") + QString::number(r));
        return r;
    } catch (const std::exception &e) {
        log(QStringLiteral("ProcName:IsCardExisted ") + QString::fromUtf8(e.what()));
        return 0;
    }
}

// Returns the library's own result, or 0 when the function is not there. SendFromQueue takes
// anything but 1 as not accepted and keeps the row.
qint16 TDPKAPI::AddFuel(const QString &Materia, const QString &Card, const QString &Driver, const QString &Car, double Ilosc,
                        qint32 Counter, const QString &DocNo, const QDateTime &Data)
{
    auto f = reinterpret_cast<TAddFuelEx>(symbol("AddFuelEx"));
    if (!f)
        return 0;
    // The buffers are named locals because the library gets bare pointers, which must stay valid
    // until the call returns.
    const Bufor m = bufor(Materia), c = bufor(Card), d = bufor(Driver), a = bufor(Car), n = bufor(DocNo);
    // The library takes day and time as separate texts, the day with colons between its parts;
    // seconds are dropped, so 14:07:59 is sent as 14:07.
    const Bufor data = bufor(Data.toString(QStringLiteral("dd:MM:yyyy"))), czas = bufor(Data.toString(QStringLiteral("HH:mm")));
    return f(m.data(), c.data(), d.data(), a.data(), Ilosc, Counter, n.data(), data.data(), czas.data());
}

bool TDPKAPI::IsQueueTableExisted()
{
    // to_regclass gives null for an unknown table instead of an error, so a missing table is a
    // plain false and only a failed query is logged.
    db::SqlQuery q(m_db, QStringLiteral("select to_regclass('dpk_queue') is not null as jest"));
    if (!q.exec()) {
        log(QStringLiteral("ProcName:IsQueueTableExisted ") + q.error().message);
        return false;
    }
    return q.next() && q.value(QStringLiteral("jest")).toBool();
}

// A failed insert is only logged, and the caller gets no sign of it.
void TDPKAPI::AddToQueue(qint64 DokID, const QString &Materia, const QString &Card, const QString &Driver, const QString &Car,
                         double Ilosc, qint32 Counter, const QString &DocNo, const QDateTime &Date)
{
    db::SqlQuery q(m_db, QStringLiteral(
        "insert into dpk_queue (dpk_queue_id, data, nrpoztow, nrcar, nrdriver, nrroutecard, counter, ilosc, docno, dokid) "
        "values (0, :data, :materia, :car, :driver, :card, :counter, round(:ilosc::numeric, 4), :docno, :dokid)"));
    q.bind(QStringLiteral(":data"), Date).bind(QStringLiteral(":materia"), Materia).bind(QStringLiteral(":car"), Car);
    q.bind(QStringLiteral(":driver"), Driver).bind(QStringLiteral(":card"), Card).bind(QStringLiteral(":counter"), Counter);
    // Sent as text with four decimals and cast to numeric in the query, so the floating-point tail
    // does not reach the table: 10.1 arrives as 10.1000.
    q.bind(QStringLiteral(":ilosc"), QString::number(Ilosc, 'f', 4)).bind(QStringLiteral(":docno"), DocNo);
    q.bind(QStringLiteral(":dokid"), DokID);
    if (!q.exec())
        log(QStringLiteral("ProcName:AddToQueue ") + q.error().message);
}

void TDPKAPI::DeleteFromQueue(qint64 ID)
{
    db::SqlQuery q(m_db, QStringLiteral("DELETE FROM DPK_QUEUE WHERE DPK_QUEUE_ID = :ID"));
    q.bind(QStringLiteral(":ID"), ID);
    if (!q.exec())
        log(QStringLiteral("ProcName:DeleteFromQueue ") + q.error().message);
}

// Sends the queue in ID order and stops at the first row not accepted, so later issues do not
// overtake it. With three rows and a 0 for the second, the first is deleted and committed, and the
// other two wait for the next run.
void TDPKAPI::SendFromQueue()
{
    // The timer rests during the sending so that no tick starts a second pass, and it is started
    // again only if it was running before.
    const bool bylWlaczony = m_timer && m_timer->isActive();
    if (m_timer)
        m_timer->stop();
    try {
        db::Transaction tr = db::Transaction::begin(m_db);
        // The locks keep a second station from sending the same rows. With NOWAIT a locked queue
        // raises an error at once, which is logged below, instead of blocking the program.
        db::SqlQuery q(m_db, QStringLiteral("SELECT * FROM DPK_Queue ORDER BY dpk_queue_id FOR UPDATE NOWAIT"));
        q.run();
        qint16 ostatni = 1;
        // The result is tested before next(), so no further row is fetched after a refusal.
        // Starting from 1 lets the first row in, and an empty queue ends without a log line.
        while (ostatni == 1 && q.next()) {
            try {
                // The quantity's exact value read as text before it becomes
                // the library's floating point.
                ostatni = AddFuel(q.text(QStringLiteral("nrpoztow")), q.text(QStringLiteral("nrroutecard")),
                                  q.text(QStringLiteral("nrdriver")), q.text(QStringLiteral("nrcar")),
                                  q.text(QStringLiteral("ilosc")).toDouble(), qint32(q.integer(QStringLiteral("counter"))),
                                  q.text(QStringLiteral("docno")), q.dateTime(QStringLiteral("data")));
                if (ostatni == 1) {
                    db::SqlQuery d(m_db, QStringLiteral("DELETE FROM DPK_QUEUE WHERE DPK_QUEUE_ID = :ID"));
                    d.bind(QStringLiteral(":ID"), q.integer(QStringLiteral("dpk_queue_id"))).run();
                }
            } catch (const std::exception &e) {
                tr.rollback();
                log(QStringLiteral("ProcName:SendFromQueue.AddFuel ") + QString::fromUtf8(e.what()));
                // Repeated here because this return skips the restart at the end.
                if (m_timer && bylWlaczony)
                    m_timer->start();
                return;
            }
        }
        if (ostatni < 1)
            log(QStringLiteral("ProcName:SendFromQueue.Blad AddFuelEx ") + QString::number(ostatni));
        // Also reached after a refusal, to keep the deletions of the rows accepted before it.
        tr.commitOrThrow();
    } catch (const std::exception &e) {
        log(QStringLiteral("ProcName:SendFromQueue ") + QString::fromUtf8(e.what()));
    }
    if (m_timer && bylWlaczony)
        m_timer->start();
}

void TDPKAPI::AddSendFromQueueOnTimer()
{
    // Without a loaded library no timer is made, and SendFromQueue copes with a null one. A
    // repeated call replaces the earlier timer.
    if (!m_handle)
        return;
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(kOdstepWysylki);
}

TDPKAPI *DPKAPI()
{
    return g_dpk;
}

void SetDPKAPI(TDPKAPI *bridge)
{
    g_dpk = bridge;
}

void KonfiguracjaDPK(QSqlDatabase session, bool wlaczone)
{
    if (!wlaczone)
        return;
    // The shared bridge is preferred, since its library is already managed by its owner; the
    // session passed in is then not used.
    if (TDPKAPI *d = DPKAPI()) {
        d->ShowSettings();
        return;
    }
    // A bridge for this one call, not registered as the shared one. If loading fails, ShowSettings
    // finds no function and nothing opens; the reason is in the log.
    TDPKAPI wlasny(std::move(session));
    wlasny.LoadDPKAPILibrary();
    wlasny.ShowSettings();
    wlasny.FreeDPKAPILibrary();
}

} // namespace vask::fleet
