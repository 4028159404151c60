/*
 * Answers whether and how new documents go to KSeF, supplies program-wide values and paths, and
 * edits the remarks kept beside a document header. The switch functions come in pairs: one takes
 * settings and a clock, the other passes the global ones to it. Paths given in Windows form are
 * mapped under the installation root when the program values are built. TdmNDRInfo works as a
 * small state machine in which Edycja or Nowy must come before Zapisz.
 */
#include "sales/ksefswitches.h"

#include "core/settings/regaccess.h"
#include "core/util/appglobals.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "core/ui/numericeditlogic.h"
#include "platform/installpaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <malloc.h>

namespace vask::sales {

namespace {

const QString kKsef = QStringLiteral("KSEF");

// With neither a valid argument nor a main session the result is an invalid database, so the
// failure shows up at the first query.
QSqlDatabase orMain(const QSqlDatabase &db)
{
    if (db.isValid())
        return db;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

} // namespace

QDateTime DomyslnaDataStartuKSEF()
{
    return QDateTime(QDate(2026, 2, 1), QTime(0, 0));
}

// Needs settings, the OnOff switch and a start date already past. The comparison is strict: with
// the default date, 2026-02-01 00:00:00 itself still counts as inactive.
bool CzyKSEFAktywny(TRegAccess *reg, const Clock &clock)
{
    if (!reg)
        return false;
    if (!reg->ReadBool(kKsef, QStringLiteral("OnOff"), false))
        return false;
    const QDateTime start = reg->ReadDateTime(kKsef, QStringLiteral("ExportStartDate"), DomyslnaDataStartuKSEF());
    return clock.now() > start;
}

bool CzyKSEFAktywny()
{
    return CzyKSEFAktywny(GlobalRegAccess(), systemClock());
}

// A missing value counts as on, whereas missing settings count as off.
bool CzyVeloxKSEFHub(TRegAccess *reg)
{
    return reg && reg->ReadBool(kKsef, QStringLiteral("VeloxKSEFHubEnabled"), true);
}

bool CzyVeloxKSEFHub()
{
    return CzyVeloxKSEFHub(GlobalRegAccess());
}

int StanKSEFNowegoDokumentu(TRegAccess *reg, const Clock &clock)
{
    if (!CzyKSEFAktywny(reg, clock))
        return KsefNieDotyczy;
    return CzyVeloxKSEFHub(reg) ? KsefPrzezHub : KsefPozaVelox;
}

int StanKSEFNowegoDokumentu()
{
    return StanKSEFNowegoDokumentu(GlobalRegAccess(), systemClock());
}

int StanKSEFDoZapisu(int stan, TRegAccess *reg, const Clock &clock)
{
    // These two states are kept as given; any other is worked out again from the current switches.
    // A document marked KsefPrzezHub thus becomes KsefNieDotyczy if KSeF is off when it is saved.
    if (stan == KsefNieDotyczy || stan == KsefPozaVelox)
        return stan;
    return StanKSEFNowegoDokumentu(reg, clock);
}

int StanKSEFDoZapisu(int stan)
{
    return StanKSEFDoZapisu(stan, GlobalRegAccess(), systemClock());
}

bool CzyWyslanyDoKSEF(int stan)
{
    return stan >= 2 && stan <= 6;
}

bool CzyKsefApiAktywne()
{
    return false;
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocator keeps its own count; malloc's says 0 under it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

std::size_t ZajetaPamiec()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 mi = mallinfo2();
    // glibc counts large blocks obtained by mmap separately in hblkhd, so uordblks alone would
    // miss them.
    return mi.uordblks + mi.hblkhd;
#endif
}

void LogPamieci(const QString &) {}

// Event handlers run inside this call, so state the caller holds may have changed when it returns.
// Without an application object nothing happens.
void PrzetworzKomunikaty()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

QString FolderUnderRoot(const QString &windowsFolder)
{
    static const QRegularExpression drive(QStringLiteral("^([A-Za-z]):[\\\\/]?(.*)$"));
    static const QRegularExpression vask(QStringLiteral("^c:[\\\\/]vask([\\\\/]|$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (vask.match(windowsFolder).hasMatch())
        return platform::mapWindowsPath(windowsFolder);
    QString rest = windowsFolder;
    QString sub;
    if (const auto m = drive.match(windowsFolder); m.hasMatch()) {
        sub = m.captured(1).toLower() + QLatin1Char('/');
        rest = m.captured(2);
    }
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString out = platform::installRoot() + QLatin1Char('/') + sub + rest;
    if (!out.endsWith(QLatin1Char('/')))
        out += QLatin1Char('/');
    return out;
}

TProgramValues DefaultProgramValues()
{
    TProgramValues v;
    v.DatabasePath = FolderUnderRoot(QStringLiteral("q:\\"));
    v.PTPath = FolderUnderRoot(QStringLiteral("J:\\VASKWIN\\PT\\"));
    v.StMagPath = FolderUnderRoot(QStringLiteral("stmag\\"));
    v.PustaData = QDateTime(QDate(1899, 12, 31), QTime(0, 0));
    const QString version = QCoreApplication::applicationVersion();
    // A part missing from the version reads as an empty string and so as 0: "5" gives major 5,
    // minor 0.
    const QStringList parts = version.split(QLatin1Char('.'));
    v.WersjaMajor = parts.value(0).toInt();
    v.WersjaMinor = parts.value(1).toInt();
    v.WersjaTekst = ExeVersionText().isEmpty() ? version : ExeVersionText();
    v.WersjaNumer = QString::number(v.WersjaMajor) + numtext::kDecimalSeparator + QString::number(v.WersjaMinor);
    // Qt needs the application object to know the file path; without one the program's folder and
    // date stay empty.
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (!exe.isEmpty()) {
        const QFileInfo info(exe);
        v.FolderProgramu = info.absolutePath();
        v.DataProgramu = info.lastModified();
        v.DataProgramuTekst = v.DataProgramu.toString(QStringLiteral("yyyy-MM-dd, hh:mm"));
    }
    v.KsefExportStartDate = DomyslnaDataStartuKSEF();
    return v;
}

TProgramValues &ProgramValues()
{
    // Built on the first call and then shared by reference, so a change made by one caller is seen
    // by the others. That first call should come after the application object exists, or the
    // values taken from it stay blank.
    static TProgramValues values = DefaultProgramValues();
    return values;
}

// --- TdmNDRInfo --------------------------------------------------------------

TdmNDRInfo::TdmNDRInfo(QSqlDatabase session) : m_db(std::move(session)) {}

QSqlDatabase TdmNDRInfo::session() const
{
    // Resolved at each use, so a main session opened after construction is still picked up.
    return orMain(m_db);
}

void TdmNDRInfo::SetID(qint32 ID)
{
    // Stores the ID without loading anything; the fields keep their old contents until Read,
    // Edycja or Nowy.
    m_id = ID;
}

namespace {

// The remarks of a document header, by column name.
void czytajPola(TdmNDRInfo &info, const db::SqlQuery &q)
{
    info.Uwagi = q.text(QStringLiteral("uwagi"));
    info.Uwagi1 = q.text(QStringLiteral("uwagi1"));
    info.Uwagi2 = q.text(QStringLiteral("uwagi2"));
    info.NrWiniety = q.text(QStringLiteral("nrwiniety"));
    info.NrDowoduTozsamosci = q.text(QStringLiteral("nrdowodutozsamosci"));
}

} // namespace

void TdmNDRInfo::clearFields()
{
    Uwagi.clear();
    Uwagi1.clear();
    Uwagi2.clear();
    NrWiniety.clear();
    NrDowoduTozsamosci.clear();
}

// Loads the remarks without locking or changing the mode. A missing row empties the fields, so
// remarks of a previous ID do not linger.
bool TdmNDRInfo::Read()
{
    db::SqlQuery q(session(), QStringLiteral("select uwagi, uwagi1, uwagi2, nrwiniety, nrdowodutozsamosci "
                                             "from dodnagrozch where id = :id"));
    q.bind(QStringLiteral(":id"), m_id);
    if (!db::execTolerated(session(), q))
        throw db::DbException(q.error());
    if (!q.next()) {
        clearFields();
        return false;
    }
    czytajPola(*this, q);
    return true;
}

// Locks the row for editing, and nowait makes a row held by someone else raise an error instead of
// waiting. The lock lasts until the transaction ends, so Edycja and Zapisz belong in one
// transaction. If there is no row, fields and mode stay as they were.
bool TdmNDRInfo::Edycja()
{
    db::SqlQuery q(session(), QStringLiteral("select uwagi, uwagi1, uwagi2, nrwiniety, nrdowodutozsamosci "
                                             "from dodnagrozch where id = :id for update nowait"));
    q.bind(QStringLiteral(":id"), m_id);
    q.run();
    if (!q.next())
        return false;
    czytajPola(*this, q);
    m_mode = Mode::Edit;
    return true;
}

void TdmNDRInfo::Nowy()
{
    clearFields();
    m_mode = Mode::Insert;
}

// The mode picks insert or update, and in Browse nothing is written. It returns to Browse only
// after the statement succeeds, so after an exception the object is still in edit or insert mode.
bool TdmNDRInfo::Zapisz()
{
    if (m_mode == Mode::Browse)
        return false;
    db::SqlQuery q(session(),
                   m_mode == Mode::Insert
                       ? QStringLiteral("insert into dodnagrozch (id, uwagi, uwagi1, uwagi2, nrwiniety, nrdowodutozsamosci) "
                                        "values (:id, :uwagi, :uwagi1, :uwagi2, :nrwiniety, :nrdowodu)")
                       : QStringLiteral("update dodnagrozch set uwagi = :uwagi, uwagi1 = :uwagi1, uwagi2 = :uwagi2, "
                                        "nrwiniety = :nrwiniety, nrdowodutozsamosci = :nrdowodu where id = :id"));
    q.bind(QStringLiteral(":id"), m_id).bind(QStringLiteral(":uwagi"), Uwagi).bind(QStringLiteral(":uwagi1"), Uwagi1);
    q.bind(QStringLiteral(":uwagi2"), Uwagi2).bind(QStringLiteral(":nrwiniety"), NrWiniety);
    q.bind(QStringLiteral(":nrdowodu"), NrDowoduTozsamosci);
    q.run();
    m_mode = Mode::Browse;
    return true;
}

void TdmNDRInfo::Cancel()
{
    // Set before reading, so editing is over even if Read raises an error.
    m_mode = Mode::Browse;
    Read();
}

void TdmNDRInfo::ZapiszLinieInformacji(qint32 ID, const QString &linia1, const QString &linia2)
{
    // Two blank lines leave existing remarks untouched rather than erasing them.
    if (linia1.trimmed().isEmpty() && linia2.trimmed().isEmpty())
        return;
    SetID(ID);
    // Keeps the row lock taken by Edycja until the update is written. When the row exists, Edycja
    // also loads NrWiniety and NrDowoduTozsamosci, so Zapisz writes those back unchanged.
    db::Transaction tr = db::Transaction::begin(session());
    try {
        if (!Edycja())
            Nowy();
        Uwagi = QStringLiteral(".");
        Uwagi1 = linia1;
        Uwagi2 = linia2;
        Zapisz();
    } catch (...) {
        // Zapisz leaves its mode set when it fails; without this reset a later Zapisz would write
        // under a mode left from the undone attempt.
        m_mode = Mode::Browse;
        throw;
    }
    tr.commitOrThrow();
}

} // namespace vask::sales
