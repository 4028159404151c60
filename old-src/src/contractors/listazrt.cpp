/*
 * Brings a delivered customer list from a file into the table listazrt and answers whether a NIP
 * and postal code pair is in it. An import reads its folders and the last loaded identifier from
 * the settings, takes the file from the import folder or else from the program's folder, and
 * checks the trailer and the header date. Only a list that is due replaces the table, and its
 * identifier is stored last, so a list whose load failed stays due. Failures go through blad,
 * which keeps the reason, logs it and returns false.
 */
#include "contractors/listazrt.h"

#include "core/log/debugut.h"
#include "core/settings/configfile.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "platform/installpaths.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace vask::contractors {

namespace {

const QString kSAP = QStringLiteral("SAP");

// No value means that the file is missing or cannot be opened, and only then does the import fall
// back to the program's folder. An empty file gives an empty list, which SprawdzStopke refuses.
std::optional<QStringList> czytajLinie(const QString &path)
{
    QFile f(path);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Digits and codes only; Latin-1 keeps every byte as it was.
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Latin1);
    QStringList lines;
    QString line;
    while (in.readLineInto(&line))
        lines << line;
    return lines;
}

bool zapiszLinie(const QString &path, const QStringList &lines)
{
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray out;
    for (const QString &line : lines)
        out += line.toLatin1() + "\r\n";
    // A short write or a failed flush counts as failure, so the caller keeps the import file.
    return f.write(out) == out.size() && f.flush();
}

// Shows the window when made and hides it when destroyed, so every return after its creation
// closes it. It holds only a reference, so the environment must outlive it.
class InfoWindow
{
public:
    explicit InfoWindow(const TListaZRTSrodowisko &e) : m_e(e)
    {
        if (m_e.pokazInfo)
            m_e.pokazInfo(TdmListaZRT::TekstInfo());
    }
    ~InfoWindow()
    {
        if (m_e.ukryjInfo)
            m_e.ukryjInfo();
    }

private:
    const TListaZRTSrodowisko &m_e;
};

} // namespace

TdmListaZRT::TdmListaZRT(QSqlDatabase db, TListaZRTSrodowisko srodowisko)
    : m_db(std::move(db)), m_srodowisko(std::move(srodowisko))
{
    // The gaps are filled once, so later code can use the folder and the log untested. The
    // settings can still be null if GlobalConfig() gives null, hence the tests where they are
    // used.
    if (!m_srodowisko.config)
        m_srodowisko.config = GlobalConfig();
    if (m_srodowisko.folderProgramu.isEmpty())
        m_srodowisko.folderProgramu = platform::installRoot();
    if (!m_srodowisko.log)
        m_srodowisko.log = [](const QString &line) { WriteLogMode(QStringLiteral("ListaZRT.log"), QStringLiteral(" - ") + line, 0, 0); };
}

QStringList TdmListaZRT::PodzielLinie(const QString &line)
{
    QStringList fields;
    const QStringList parts = line.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QString f = part.trimmed().left(80);
        // "1; A ;;B" gives "1" and "A" only. Callers read with value(i), which answers a missing
        // field with an empty string.
        if (f.isEmpty())
            break;
        fields << f;
    }
    return fields;
}

// The count includes the header and the trailer itself: a header, three data lines and a trailer
// need "9;5" at the end. A missing or non-numeric count fails.
bool TdmListaZRT::SprawdzStopke(const QStringList &lines)
{
    if (lines.isEmpty())
        return false;
    const QStringList f = PodzielLinie(lines.last());
    bool ok = false;
    const int count = f.value(1).toInt(&ok);
    return f.value(0) == QLatin1String("9") && ok && count == lines.size();
}

bool TdmListaZRT::blad(const QString &why)
{
    m_blad = why;
    m_srodowisko.log(why);
    return false;
}

QString TdmListaZRT::czytajSAP(const QString &ident, bool upCase)
{
    QString value;
    TConfigFile *c = m_srodowisko.config;
    if (!c)
        return QString();
    // A missing setting is created with a single blank. folder() trims that blank away, so it
    // still reads as no folder.
    if (!c->ReadStr(kSAP, ident, upCase, value)) {
        value = QStringLiteral(" ");
        c->WriteStr(kSAP, ident, value);
    }
    return value;
}

// A folder of the settings on this machine, with a trailing slash; relative
// names are taken from the program's folder; empty stays empty.
QString TdmListaZRT::folder(const QString &setting) const
{
    const QString s = setting.trimmed();
    if (s.isEmpty())
        return QString();
    QString p = platform::mapWindowsPath(s);
    if (QDir::isRelativePath(p))
        p = QDir(m_srodowisko.folderProgramu).filePath(p);
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

bool TdmListaZRT::ImportListaZRT()
{
    m_blad.clear();
    // Folder names keep their case here; the identifier is read upper-cased.
    const QString importDir = folder(czytajSAP(QStringLiteral("SAPDirImport"), false));
    QString archDir = folder(czytajSAP(QStringLiteral("SAPDirArch"), false));
    const QString programDir = folder(m_srodowisko.folderProgramu);
    if (archDir.isEmpty())
        archDir = programDir;
    const QString stored = czytajSAP(QStringLiteral("ListaZRTVer"), true);

    std::optional<QStringList> lines;
    if (!importDir.isEmpty())
        lines = czytajLinie(importDir + NazwaPliku());
    if (lines) {
        if (!SprawdzStopke(*lines))
            return blad(QStringLiteral("%1: nieprawidłowa liczba linii w stopce").arg(importDir + NazwaPliku()));
        // The import file is removed only after its copy is written. If the copy fails, the file
        // stays and the import goes on with the lines in memory.
        if (zapiszLinie(archDir + NazwaPliku(), *lines))
            QFile::remove(importDir + NazwaPliku());
        else
            m_srodowisko.log(QStringLiteral("Nie można zapisać kopii w %1").arg(archDir + NazwaPliku()));
    } else {
        lines = czytajLinie(programDir + NazwaPliku());
        if (!lines)
            return blad(QStringLiteral("Brak pliku %1").arg(NazwaPliku()));
    }

    const QStringList header = PodzielLinie(lines->value(0));
    const QString ident = header.value(1).left(20);
    const QString d = header.value(2);
    bool okY = false, okM = false, okD = false;
    // "20240115" gives 2024, 1 and 15. A short text leaves an empty part that fails toInt, and
    // "20240230" has three good numbers but is refused by isValid.
    const int y = d.mid(0, 4).toInt(&okY);
    const int m = d.mid(4, 2).toInt(&okM);
    const int day = d.mid(6, 2).toInt(&okD);
    const QDate date(y, m, day);
    if (!okY || !okM || !okD || !date.isValid())
        return blad(QStringLiteral("Nieprawidłowa data listy: \"%1\"").arg(d));

    const QDate today = (m_srodowisko.clock ? *m_srodowisko.clock : systemClock()).now().date();
    db::SqlQuery any(m_db, QStringLiteral("select exists (select 1 from listazrt)"));
    if (!any.exec() || !any.next())
        return blad(QStringLiteral("LISTAZRT: %1").arg(any.error().message));
    const bool empty = !any.value(0).toBool();
    // A list dated ahead waits until its day, and one whose identifier is already stored is left
    // alone. An empty table overrides both, so the list loads even then.
    const bool due = (ident != stored && date <= today) || empty;
    if (!due)
        return true;

    const InfoWindow info(m_srodowisko);
    if (!SprawdzStopke(*lines))
        return blad(QStringLiteral("%1: nieprawidłowa liczba linii w stopce").arg(NazwaPliku()));
    if (!zaladuj(*lines))
        return false;
    TConfigFile *c = m_srodowisko.config;
    // Reached only after the load is committed. Cutting the identifier to 20 characters can leave
    // a blank at its end, and the second attempt writes it without one.
    if (!c || (!c->WriteStr(kSAP, QStringLiteral("ListaZRTVer"), ident)
               && !c->WriteStr(kSAP, QStringLiteral("ListaZRTVer"), ident.trimmed())))
        return blad(QStringLiteral("Nie można zapisać identyfikatora listy %1").arg(ident));
    return true;
}

// Empties the table and appends the data lines in one transaction, so a
// failure leaves the old list whole. A row the database refuses is skipped.
bool TdmListaZRT::zaladuj(const QStringList &lines)
{
    db::Transaction t(m_db);
    if (!t.isActive())
        return blad(QStringLiteral("LISTAZRT: %1").arg(t.error().message));
    db::SqlQuery del(m_db, QStringLiteral("delete from listazrt"));
    if (!del.exec())
        return blad(QStringLiteral("LISTAZRT: %1").arg(del.error().message));
    // The bounds leave out the header (index 0) and the trailer (last index). In the log i + 1 is
    // the line's number in the file, counted from 1.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QStringList f = PodzielLinie(lines[i]);
        if (f.value(0) != QLatin1String("1"))
            continue;
        const db::DbError e = db::execTolerated(
            m_db, QStringLiteral("insert into listazrt (listazrtid, nip, kodpoczt) values (0, :nip, :kod)"),
            {{QStringLiteral(":nip"), f.value(1)}, {QStringLiteral(":kod"), f.value(2)}});
        if (e.isError())
            m_srodowisko.log(QStringLiteral("LISTAZRT: pominięto linię %1: %2").arg(i + 1).arg(e.message));
    }
    if (!t.commit())
        return blad(QStringLiteral("LISTAZRT: %1").arg(t.error().message));
    return true;
}

bool TdmListaZRT::CheckKontrahIsGrupaZRT(const QString &aKodPoczt, const QString &aNIP)
{
    db::SqlQuery q(m_db, QStringLiteral("select 1 from listazrt where nip = :nip and kodpoczt = :kod limit 1"));
    q.bind(QStringLiteral(":nip"), aNIP).bind(QStringLiteral(":kod"), aKodPoczt);
    q.run();
    return q.next();
}

} // namespace vask::contractors
