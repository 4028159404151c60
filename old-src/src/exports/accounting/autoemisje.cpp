/*
 * Opens at most one new export emission per call and runs it. AutoEmisjaKon1 checks the switch,
 * the folder and the last emission's day in that order, then commits the EMISJE row before the
 * export starts. The number is stored right after the commit, the date only after a successful
 * export, so settings and table record how far a call got.
 */
#include "exports/accounting/autoemisje.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/util/clock.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "exports/accounting/dmkon1.h"

namespace vask::exports::accounting {

namespace {

const QString kSekcjaKon1 = QStringLiteral("Kontur1");
const QString kLogEmisji = QStringLiteral("EmisjeKontur1.log");

void logEmisji(const QString &tekst)
{
    WriteLogDays(kLogEmisji, tekst, 30);
}

} // namespace

QDateTime TdmAutoEmisjeKon1::sqGetLastEmisje()
{
    // max over an empty table still returns one row, holding null, so the null test is what yields
    // an invalid date.
    db::SqlQuery q(m_db, QStringLiteral("select max(data_do) as datado from emisje"));
    q.run();
    return q.next() && !q.isNull(QStringLiteral("datado")) ? q.dateTime(QStringLiteral("datado")) : QDateTime();
}

qint32 TdmAutoEmisjeKon1::DodajEmisje(const QString &nr, const QDateTime &od, const QDateTime &do_)
{
    db::SqlQuery q(m_db, QStringLiteral("insert into emisje (emisje_id, nr_emisji, data_od, data_do) values (0, :nr, :od, :do)"
                                        " returning emisje_id, nr_emisji, data_od, data_do"));
    q.bind(QStringLiteral(":nr"), nr).bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), do_);
    q.run();
    if (!q.next())
        throw db::DbException(db::DbError{QString(), QStringLiteral("Brak nowego wiersza EMISJE")});
    // The id is read back from the stored row, because the insert itself passes 0.
    const qint32 id = qint32(q.integer(QStringLiteral("emisje_id")));
    // nowait turns a lock held elsewhere into an error at once.
    db::SqlQuery lock(m_db, QStringLiteral("select emisje_id from emisje where emisje_id = :id for update nowait"));
    lock.bind(QStringLiteral(":id"), id);
    lock.run();
    return id;
}

bool AutoEmisjaKon1(const TAutoEmisjaSrodowisko &env)
{
    TRegAccess *reg = env.reg ? env.reg : GlobalRegAccess();
    const Clock &clock = env.clock ? *env.clock : systemClock();
    reg->SetSerwisLevel();
    // Puts the admin level back on every way out, including an exception; it sets that level
    // whatever was in force before.
    struct Poziom
    {
        TRegAccess *r;
        ~Poziom() { r->SetAdminLevel(); }
    } poziom{reg};
    if (!reg->ReadBool(kSekcjaKon1, QStringLiteral("ExpPrzyBoRozch"), false)) {
        reg->WriteBool(kSekcjaKon1, QStringLiteral("ExpPrzyBoRozch"), false);
        return false;
    }
    // The folder keeps its case: upper-cased it names another one here.
    const QString dir = reg->ReadString(kSekcjaKon1, QStringLiteral("OutputDir"), QString());
    if (dir.trimmed().isEmpty()) {
        reg->WriteString(kSekcjaKon1, QStringLiteral("OutputDir"), QString());
        // The tables would land in the root folder.
        logEmisji(QStringLiteral("Brak folderu emisji (Kontur1\\OutputDir): emisja nie została wykonana"));
        return false;
    }
    TdmAutoEmisjeKon1 dm(env.db);
    const QDateTime dzis(clock.now().date(), QTime(0, 0));
    QDateTime ostatnia = reg->ReadDateTime(kSekcjaKon1, QStringLiteral("DataOstatniejEmisji"), QDateTime());
    // 30 December 1899 is the zero of Delphi dates and counts as never set; the table is asked
    // then.
    if (!ostatnia.isValid() || ostatnia.date() <= QDate(1899, 12, 30)) {
        try {
            ostatnia = dm.sqGetLastEmisje();
        } catch (const std::exception &e) {
            logEmisji(QStringLiteral("Błąd odczytu emisji: ") + QString::fromUtf8(e.what()));
            return false;
        }
    }
    if (!ostatnia.isValid())
        ostatnia = dzis.addDays(-1);
    // A last date of today or later ends here. With 10 May stored and 13 May today, the row covers
    // 10 May 00:00 to 13 May 00:00.
    if (ostatnia.date() >= dzis.date())
        return false;
    const qint32 poprzedni = reg->ReadInteger(kSekcjaKon1, QStringLiteral("NrEmisji"), 0);
    // 7 gives 8; zero, a negative or a missing number starts at 1.
    const qint32 nr = poprzedni > 0 ? poprzedni + 1 : 1;
    const QString nrTekst = QString::number(nr);
    try {
        db::Transaction t = db::Transaction::begin(env.db);
        dm.DodajEmisje(nrTekst, QDateTime(ostatnia.date(), QTime(0, 0)), dzis);
        t.commitOrThrow();
    } catch (const std::exception &e) {
        // Without its row the emission would export nothing: no number, no date.
        logEmisji(QStringLiteral("Nie dodano emisji ") + nrTekst + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        return false;
    }
    // Stored before the export, so a failed run uses up its number, while DataOstatniejEmisji
    // below keeps its old day.
    reg->WriteInteger(kSekcjaKon1, QStringLiteral("NrEmisji"), nr);
    try {
        TdmKon1 kon1(env.db);
        kon1.SetNrEmisji(nrTekst);
        kon1.SetDBFDir(dir);
        kon1.RunExport();
        reg->WriteDateTime(kSekcjaKon1, QStringLiteral("DataOstatniejEmisji"), dzis);
        logEmisji(QStringLiteral("Emisja ") + nrTekst + QStringLiteral(" wykonana"));
    } catch (const std::exception &e) {
        logEmisji(QStringLiteral("Emisja ") + nrTekst + QStringLiteral(" nie powiodła się: ") + QString::fromUtf8(e.what()));
    }
    return true;
}

} // namespace vask::exports::accounting
