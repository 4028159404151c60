/*
 * Puts fuellings into the database table skidqueue and writes the queued rows out as text files.
 * ZapiszDokument finds the lines of a transaction, adds them through AddToQueue and calls
 * SendFromQueue. That walks the queue under an advisory lock and, in one transaction per row, has
 * ZapiszTankowanie write the file and store the counter, then deletes the row. The settings are
 * read through the object's own connection, so the counter belongs to the same transaction.
 * Database errors while adding go to the log; errors while sending are raised as ESKID.
 */
#include "headoffice/dmskidqueue.h"

#include "core/log/debugut.h"
#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/codepages.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <atomic>

namespace vask::headoffice {

namespace {

const QString kSekcja = QStringLiteral("SKID");
// The queue's advisory lock: "SKID".
constexpr qint64 kBlokadaKolejki = 0x534B4944;

// Qt keeps connections by name, and a repeated name would replace the earlier connection. The
// atomic counter gives each object its own name, from any thread: vask_skid_1, vask_skid_2 and so
// on.
QString nowaNazwaPolaczenia()
{
    static std::atomic<int> n{0};
    return QStringLiteral("vask_skid_%1").arg(++n);
}

// "0.##" and "0" with a point whatever the program's separator.
QString liczba(Currency value, const char *mask)
{
    return numtext::formatCurrency(value, QString::fromLatin1(mask)).replace(numtext::kDecimalSeparator,
                                                                             QLatin1Char('.'));
}

QByteArray mazovia(const QString &text)
{
    // KonwertujStrPL works from one byte encoding to another, so the Unicode text goes to
    // Windows-1250 first.
    return KonwertujStrPL(encodeCodePage(text, CodePage::Windows1250), KodWindows, KodMazovia);
}

QString folderZ(const QString &folder)
{
    // "/skid" becomes "/skid/", while "/skid/" stays, so a file name can be appended directly.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A null why is allowed, for callers that ignore a failure. When the write fails, a file already
// under this name stays as it was.
bool zapiszPlik(const QString &path, const QByteArray &data, QString *why)
{
    // Written whole under a temporary name, then renamed.
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.commit())
        return true;
    if (why)
        *why = f.errorString();
    return false;
}

// Creates the file when missing and otherwise adds at its end. The flush brings out an error that
// Qt's buffer would hide until the file is closed.
bool dopiszLinie(const QString &path, const QByteArray &line, QString *why)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(line) == line.size() && f.flush())
        return true;
    if (why)
        *why = f.errorString();
    return false;
}

} // namespace

TdmSKIDQueue::TdmSKIDQueue(const QSqlDatabase &session, TSKIDSrodowisko srodowisko) : m_env(std::move(srodowisko))
{
    if (!m_env.zegar)
        m_env.zegar = &systemClock();
    // A connection of its own keeps the queue's transactions apart from the caller's, and gives
    // the advisory lock, which belongs to a connection, a clear owner.
    m_session = QSqlDatabase::cloneDatabase(session, nowaNazwaPolaczenia());
    if (db::dmMainODAC)
        db::ReconnectSession(m_session);
    else
        m_session.open();
    // The settings come after the opening because they work on this connection. If it did not
    // open, m_writeErrorLog keeps its initial value and AddToQueue reports the missing connection
    // later.
    nowyReg();
    if (m_session.isOpen())
        m_writeErrorLog = m_reg->ReadBool(kSekcja, QStringLiteral("SKIDWriteErrorLog"), true);
}

void TdmSKIDQueue::nowyReg()
{
    // Ties the settings to this same connection; through another one the file counter would not
    // roll back together with the queue row.
    m_reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(m_session));
    m_reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
}

TdmSKIDQueue::~TdmSKIDQueue()
{
    // Qt wants no handle left when a connection is removed. The settings hold one and go first,
    // the name is read while the handle is still valid, and the member is emptied before the
    // removal.
    m_reg.reset();
    const QString name = m_session.connectionName();
    m_session.close();
    m_session = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void TdmSKIDQueue::wpisDziennika(const QString &stara, const QString &opis)
{
    const QString kategoria = QStringLiteral("BŁĄD SYSTEMU");
    const QString gdzie = QStringLiteral("EskportImport");
    // A log function given in the environment takes the entry in place of the operation log.
    // Without one, the entry is written only if the operation log can be made ready.
    if (m_env.dziennikOperacji) {
        m_env.dziennikOperacji(kategoria, gdzie, stara, QString(), opis);
        return;
    }
    if (EnsureOperLog())
        OperLog()->Write(kategoria, gdzie, stara, QString(), opis);
}

void TdmSKIDQueue::AddToQueue(qint32 PozTowID, Currency Ilosc, Currency CenaJedn, const QDateTime &Data, qint32 AutoID,
                              Currency Licznik)
{
    QString error;
    // A closed connection and a failed insert end the same way: the error text goes to the log and
    // the caller is not told. An empty driver text is replaced, so the entry has a reason to show.
    if (!m_session.isOpen()) {
        error = m_session.lastError().text();
        if (error.trimmed().isEmpty())
            error = QStringLiteral("brak połączenia z bazą");
    } else {
        db::SqlQuery q(m_session, QStringLiteral("insert into skidqueue (skidqueueid, poztowid, ilosc, cena, data, "
                                                 "autoid, licznik) values (0, :tow, :ilosc, :cena, :data, :auto, "
                                                 ":licznik) returning skidqueueid"));
        q.bind(QStringLiteral(":tow"), PozTowID)
            .bind(QStringLiteral(":ilosc"), Ilosc)
            .bind(QStringLiteral(":cena"), CenaJedn)
            .bind(QStringLiteral(":data"), Data)
            .bind(QStringLiteral(":auto"), AutoID)
            .bind(QStringLiteral(":licznik"), Licznik);
        if (q.exec())
            return;
        error = q.error().message;
    }
    // The setting SKIDWriteErrorLog, read once in the constructor, decides whether a failure is
    // logged.
    if (!m_writeErrorLog)
        return;
    // The entry carries the time, quantity, price and item of the row that was not queued. The
    // number goes in through a second arg call, as the first form takes strings only.
    wpisDziennika(QStringLiteral("%1 , Ilosc %2 , Cena %3 , PozTowID %4")
                      .arg(Data.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                           numtext::formatCurrency(Ilosc, QStringLiteral(",0.00")),
                           numtext::formatCurrency(CenaJedn, QStringLiteral(",0.00")))
                      .arg(PozTowID),
                  QStringLiteral("AddToQueue ") + error);
}

QByteArray TdmSKIDQueue::LinieV1(const Tankowanie &t)
{
    const QString nrInw = t.NrInw.trimmed();
    // A line's meaning comes from its position, so the nine lines are written in this order even
    // when a value is missing: an empty NrInw becomes "0" and an empty Kod an empty line.
    const QByteArrayList lines{mazovia(t.Kod.trimmed()),
                               liczba(t.Ilosc, "0.##").toLatin1(),
                               liczba(t.Cena, "0.##").toLatin1(),
                               t.Data.toString(QStringLiteral("yyyy-MM-dd")).toLatin1(),
                               t.Data.toString(QStringLiteral("HH:mm:ss")).toLatin1(),
                               nrInw.isEmpty() ? QByteArray("0") : mazovia(nrInw),
                               liczba(t.Licznik, "0").toLatin1(),
                               QByteArray::number(t.NrDystr),
                               QByteArray::number(t.WazID)};
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + "\r\n";
    return out;
}

QByteArray TdmSKIDQueue::LiniaV2(const Tankowanie &t)
{
    // Commas separate the fields, so the numbers need the decimal point that liczba puts in.
    // NrDystr 3, quantity 40.50, price 6.49 and WazID 1 give "3,40.5,6.49,1".
    return QByteArray::number(t.NrDystr) + ',' + liczba(t.Ilosc, "0.##").toLatin1() + ','
           + liczba(t.Cena, "0.##").toLatin1() + ',' + QByteArray::number(t.WazID) + "\r\n";
}

qint32 TdmSKIDQueue::NastepnyLicznik(qint32 licznik)
{
    // Keeps the number within the eight digits of the file name: 41 gives 42, and 99999999 wraps
    // to 0 and so becomes 1. Adding in 64 bits avoids an overflow at the largest qint32, and a
    // negative stored value also leads to 1.
    const qint32 next = qint32((qint64(licznik) + 1) % 100000000);
    return next <= 0 ? 1 : next;
}

TdmSKIDQueue::Tankowanie TdmSKIDQueue::czytajTankowanie(qint32 PozTowID, Currency Ilosc, Currency CenaJedn,
                                                          const QDateTime &Data, qint32 AutoID, Currency Licznik)
{
    Tankowanie t;
    t.Ilosc = Ilosc;
    t.Cena = CenaJedn;
    t.Data = Data;
    t.Licznik = Licznik;
    db::SqlQuery quPozTow(m_session, QStringLiteral("select kod from poztow where id = :id"));
    quPozTow.bind(QStringLiteral(":id"), PozTowID).run();
    // No matching row is not an error; the field stays empty and the file is still written.
    if (quPozTow.next())
        t.Kod = quPozTow.text(QStringLiteral("kod"));
    db::SqlQuery quAuto(m_session, QStringLiteral("select nrinw from auto where id = :id"));
    quAuto.bind(QStringLiteral(":id"), AutoID).run();
    if (quAuto.next())
        t.NrInw = quAuto.text(QStringLiteral("nrinw"));
    // The fuelling of this sale: its transaction line (litres in hundredths)
    // and the archive row written from it.
    db::SqlQuery quNrDystrNrWaz(
        m_session, QStringLiteral("select t.nrdystr, t.wazid from poztrsprz p join tankarch t on t.poztrsprzid = p.id "
                                  "where date_trunc('second', p.data) = date_trunc('second', :data::timestamp) "
                                  "and p.poztowid = :tow and p.ilosc = :ilosc order by t.id limit 1"));
    // The table holds the quantity in hundredths, so 40.50 is looked up as 4050. Times are
    // compared to the whole second. Of several matches the lowest tankarch id is taken; with none,
    // NrDystr and WazID keep their initial values.
    quNrDystrNrWaz.bind(QStringLiteral(":data"), Data)
        .bind(QStringLiteral(":tow"), PozTowID)
        .bind(QStringLiteral(":ilosc"), QVariant(qlonglong(Ilosc.toHundredths())))
        .run();
    if (quNrDystrNrWaz.next()) {
        t.NrDystr = qint32(quNrDystrNrWaz.integer(QStringLiteral("nrdystr")));
        t.WazID = qint32(quNrDystrNrWaz.integer(QStringLiteral("wazid")));
    }
    return t;
}

void TdmSKIDQueue::ZapiszTankowanie(qint32 PozTowID, Currency Ilosc, Currency CenaJedn, const QDateTime &Data,
                                    qint32 AutoID, Currency Licznik)
{
    // Called by SendFromQueue inside its transaction. The settings below are read for every row,
    // so a change applies from the next row on.
    const Tankowanie t = czytajTankowanie(PozTowID, Ilosc, CenaJedn, Data, AutoID, Licznik);
    const qint32 wersja = m_reg->ReadInteger(kSekcja, QStringLiteral("SKIDWersja"), 1);
    // Folders as they are given: upper-casing a path would change it here.
    const QString folder = m_reg->ReadString(kSekcja, QStringLiteral("SKIDFileDir"), QString()).trimmed();
    QString lokalny = m_reg->ReadString(kSekcja, QStringLiteral("SKIDLocalFileDir"), QString()).trimmed();
    if (QDir::isRelativePath(lokalny))
        lokalny.clear(); // no copies, as with no folder
    // Only worked out here and stored at the very end, so a failed attempt does not use up a
    // number.
    const qint32 licznik = NastepnyLicznik(m_reg->ReadInteger(kSekcja, QStringLiteral("SKIDFileNameCounter"), 0));
    QString ext = m_reg->ReadString(kSekcja, QStringLiteral("SKIDFileExt"), QStringLiteral(".TNK"), true).trimmed();
    // An extension set without its point is accepted: "TNK" becomes ".TNK".
    if (!ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    const QString zbiorczy = m_reg->ReadString(kSekcja, QStringLiteral("SKIDFileName"), QStringLiteral("issue.txt"));
    // Both folder checks come before the first folder or file is made, so a wrong setting leaves
    // nothing on the disk.
    if (folder.isEmpty())
        throw ESKID("Nie ustawiono folderu plików SKID (SKID\\SKIDFileDir).");
    // A relative folder (or a Windows "C:\...") would land wherever the
    // program happens to run.
    if (QDir::isRelativePath(folder))
        throw ESKID(QStringLiteral("Folder plików SKID \"%1\" nie jest ścieżką bezwzględną.").arg(folder).toStdString());

    // Padded with zeros to eight digits: 42 gives "00000042.TNK" with the default extension.
    const QString nazwa = QStringLiteral("%1").arg(licznik, 8, 10, QLatin1Char('0')) + ext;
    QDir().mkpath(folder);
    if (!lokalny.isEmpty())
        QDir().mkpath(lokalny);
    const QString plik = folderZ(folder) + nazwa;
    const QString plikLokalny = lokalny.isEmpty() ? QString() : folderZ(lokalny) + nazwa;
    const QString znacznik = plikLokalny.isEmpty() ? QString() : plikLokalny + QStringLiteral("_blad_zapisu_pliku");

    const QByteArray linie = LinieV1(t);
    QString why;
    bool ok;
    // Version 2 adds one line to the collective file; any other value writes a separate file for
    // each row.
    if (wersja == 2)
        ok = dopiszLinie(folderZ(folder) + zbiorczy, LiniaV2(t), &why);
    else
        ok = zapiszPlik(plik, linie, &why);
    if (!ok) {
        // When the separate file cannot be written, its content is kept in the local folder under
        // the marker name. The result is not checked, since the exception below reports the main
        // failure anyway.
        if (wersja != 2 && !znacznik.isEmpty())
            zapiszPlik(znacznik, linie, nullptr);
        throw ESKID(QStringLiteral("Nie udało się zapisać pliku SKID %1: %2")
                        .arg(wersja == 2 ? folderZ(folder) + zbiorczy : plik, why)
                        .toStdString());
    }
    // The local copy is a convenience: its failure is ignored and does not hold up the queue.
    if (!lokalny.isEmpty()) {
        if (wersja == 2)
            dopiszLinie(folderZ(lokalny) + zbiorczy, LiniaV2(t), nullptr);
        else
            zapiszPlik(plikLokalny, linie, nullptr);
        // Removes the marker an earlier failed attempt may have left. The retry has the same
        // number and therefore the same marker name.
        QFile::remove(znacznik);
    }
    // Stored after the file is written. A failure here raises, so the caller does not reach the
    // delete and the row stays queued.
    if (!m_reg->WriteInteger(kSekcja, QStringLiteral("SKIDFileNameCounter"), licznik))
        throw ESKID("Nie udało się zapisać licznika plików SKID (SKID\\SKIDFileNameCounter).");
}

bool TdmSKIDQueue::SendFromQueue()
{
    // The try form does not wait: while another connection holds the lock, the call ends at once
    // with an error. The lock belongs to the connection rather than to a transaction, so the
    // commits for single rows do not release it.
    db::SqlQuery lock(m_session, QStringLiteral("select pg_try_advisory_lock(:k) as wolna"));
    lock.bind(QStringLiteral(":k"), QVariant(qlonglong(kBlokadaKolejki)));
    if (!lock.exec() || !lock.next())
        throw ESKID(QStringLiteral("Nie można zablokować kolejki SKID: %1").arg(lock.error().message).toStdString());
    if (!lock.value(QStringLiteral("wolna")).toBool())
        throw ESKID("Kolejka SKID jest właśnie wysyłana z innego stanowiska.");
    // Releases the lock on every way out, exceptions included. It is created only after the lock
    // was obtained, so a refused attempt releases nothing.
    struct Zwolnij
    {
        QSqlDatabase db;
        ~Zwolnij()
        {
            db::SqlQuery q(db, QStringLiteral("select pg_advisory_unlock(:k)"));
            q.bind(QStringLiteral(":k"), QVariant(qlonglong(kBlokadaKolejki)));
            // A failed unlock is ignored, because an exception leaving a destructor would end the
            // program.
            q.exec();
        }
    } zwolnij{m_session};

    try {
        // Oldest sale first, with the id deciding between equal times, so the file numbers follow
        // the order of the sales.
        db::SqlQuery quSKIDQueue(m_session, QStringLiteral("select skidqueueid, poztowid, ilosc, cena, data, autoid, "
                                                           "licznik from skidqueue order by data, skidqueueid"));
        quSKIDQueue.run();
        // Each row is committed by itself. If the third row fails, the first two stay sent and
        // deleted, and the third and later ones wait for the next call.
        while (quSKIDQueue.next()) {
            // The file, the counter and the row's delete go together: a
            // failure or a crash before the commit leaves the row and the
            // counter, so the next walk writes the same file again.
            db::Transaction tx = db::Transaction::begin(m_session);
            ZapiszTankowanie(qint32(quSKIDQueue.integer(QStringLiteral("poztowid"))),
                             quSKIDQueue.currency(QStringLiteral("ilosc")),
                             quSKIDQueue.currency(QStringLiteral("cena")),
                             quSKIDQueue.dateTime(QStringLiteral("data")),
                             qint32(quSKIDQueue.integer(QStringLiteral("autoid"))),
                             quSKIDQueue.currency(QStringLiteral("licznik")));
            db::SqlQuery del(m_session, QStringLiteral("delete from skidqueue where skidqueueid = :id"));
            del.bind(QStringLiteral(":id"), quSKIDQueue.value(QStringLiteral("skidqueueid"))).run();
            tx.commitOrThrow();
        }
    } catch (const ESKID &) {
        // An ESKID passes on unchanged; other standard exceptions, such as database errors, are
        // turned into one with the same text, so the caller has a single type to catch.
        throw;
    } catch (const std::exception &e) {
        throw ESKID(e.what());
    }
    // Also reached with an empty queue.
    return true;
}

void TdmSKIDQueue::ZapiszDokument(qint32 NrTr)
{
    // Takes the lines of the transaction whose item has typpoztow 1. The left join keeps a line
    // that has no document header, and so no car or odometer value.
    db::SqlQuery quNrTrTank(
        m_session,
        QStringLiteral("select p.poztowid, p.data, t.kod, d.ilosc, d.cenajed, n.idauto as autoid, n.licznikkm "
                       "from poztrsprz p join pozdokrozch d on d.poztransakcid = p.id "
                       "join poztow t on t.id = p.poztowid and t.typpoztow = 1 "
                       "left join nagldokrozch n on n.id = d.nagldokrozchid where p.numer = :nr order by p.id"));
    quNrTrTank.bind(QStringLiteral(":nr"), NrTr);
    try {
        quNrTrTank.run();
    } catch (const std::exception &e) {
        throw ESKID(e.what());
    }
    // Quantity and price are stored in hundredths here: 4050 becomes 40.50 and 649 becomes 6.49,
    // while licznikkm is taken as whole units. A line that cannot be queued does not stop the
    // others, since AddToQueue handles its own database errors.
    while (quNrTrTank.next())
        AddToQueue(qint32(quNrTrTank.integer(QStringLiteral("poztowid"))),
                   quNrTrTank.currency(QStringLiteral("ilosc")).hundredthsToValue(),
                   Currency::fromHundredths(quNrTrTank.integer(QStringLiteral("cenajed"))),
                   quNrTrTank.dateTime(QStringLiteral("data")), qint32(quNrTrTank.integer(QStringLiteral("autoid"))),
                   Currency::fromInt(quNrTrTank.integer(QStringLiteral("licznikkm"))));
    // Sends the whole queue, so rows left by earlier failures go out too. If sending fails, the
    // ESKID reaches the caller and the unsent rows stay queued for the next call.
    SendFromQueue();
}

void InstallSKIDFabryka()
{
    // From this call on the factory makes queue objects. Each has its own connection cloned from
    // the given session and the default environment, so the system clock is used.
    SetSKIDFabryka([](const QSqlDatabase &session) -> std::unique_ptr<TdmSKID> {
        return std::make_unique<TdmSKIDQueue>(session);
    });
}

} // namespace vask::headoffice
