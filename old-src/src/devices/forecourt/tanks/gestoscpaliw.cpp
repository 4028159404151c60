/*
 * Loads a fuel density table from a DBF file into the gestoscpaliw table and looks up a tank's
 * volume correction factor there. An import parses the whole file in memory before it opens a
 * transaction, so the stored rows are not touched until there is something to put in their place.
 * The startup function runs that import when a setting asks for it. The lookup goes from the tank
 * to its density and then to a row near the temperature, and falls back to a factor of 1.
 */
#include "devices/forecourt/tanks/gestoscpaliw.h"
#include "db/session/apptools.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "platform/installpaths.h"

#include <QFile>
#include <QFileInfo>

namespace vask::forecourt {

TGestoscPaliwaDM::TGestoscPaliwaDM(QSqlDatabase db) : m_db(db::TAppDBTools::session(db)) {}

bool TGestoscPaliwaDM::ImportGestTable(const QString &DBFFile)
{
    m_error.clear();
    QFile file(DBFFile);
    if (DBFFile.isEmpty() || !QFileInfo(file).isFile()) {
        m_error = QStringLiteral("Brak pliku %1").arg(DBFFile);
        return false;
    }
    if (file.size() > kMaxDensityFileBytes) {
        m_error = QStringLiteral("Plik jest za duży.");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    // The read stays bounded even if the file grows after the size check, and the extra byte keeps
    // an overlong file distinguishable from one of exactly the limit.
    const QByteArray data = file.read(kMaxDensityFileBytes + 1);
    const std::optional<std::vector<TGestoscRow>> rows = ReadDensityDbf(data, &m_error);
    if (!rows)
        return false;
    // A file that parses but holds no rows must stop here, because the delete below would
    // otherwise empty the table and each lookup would answer 1.
    if (rows->empty()) {
        m_error = QStringLiteral("Plik jest pusty.");
        return false;
    }
    try {
        // The delete and all inserts share this transaction. An exception leaves the block before
        // the commit, so the delete does not take effect on its own.
        db::Transaction tx = db::Transaction::begin(m_db);
        db::SqlQuery(m_db).run(QStringLiteral("delete from gestoscpaliw"));
        db::SqlQuery ins(m_db, QStringLiteral("insert into gestoscpaliw (gestpaliwid, gestosc15c, temperatura, "
                                              "wspolczynnikkor) values (0, :g, :t::numeric, :w::numeric)"));
        for (const TGestoscRow &r : *rows) {
            ins.bind(QStringLiteral(":g"), r.Gestosc15C);
            ins.bind(QStringLiteral(":t"), r.Temperatura);
            ins.bind(QStringLiteral(":w"), r.WspolczynnikKor);
            ins.run();
        }
        tx.commitOrThrow();
    } catch (const std::exception &e) {
        m_error = QStringLiteral("Import: ") + QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

Currency TGestoscPaliwaDM::GetWspKor(qint32 ZbID, Currency Temperatura)
{
    const Currency one = Currency::fromInt(1);
    db::SqlQuery tank(m_db, QStringLiteral("select gestosc from zbiornik where id = :id"));
    tank.bind(QStringLiteral(":id"), ZbID);
    tank.run();
    if (!tank.next())
        return one;
    // The lookup uses even densities only, and an odd one goes up by one: 835 is searched as 836,
    // while 820 stays 820.
    qint64 gestosc = tank.integer(0);
    if (gestosc % 2 != 0)
        ++gestosc;
    db::SqlQuery q(m_db, QStringLiteral("select wspolczynnikkor from gestoscpaliw where gestosc15c = :g "
                                        "and temperatura between (:t1::numeric - 0.12) and (:t2::numeric + 0.12) "
                                        "order by gestpaliwid"));
    // Both ends of the range are inclusive: for 15.10 the rows from 14.98 to 15.22 match.
    q.bind(QStringLiteral(":g"), gestosc);
    q.bind(QStringLiteral(":t1"), Temperatura);
    q.bind(QStringLiteral(":t2"), Temperatura);
    q.run();
    if (!q.next())
        return one;
    return q.currency(0);
}

void ImportDensityTablesAtStart(TRegAccess &global, QSqlDatabase db)
{
    try {
        const QString sekcja = QStringLiteral("Sprzedaz");
        const QString flaga = QStringLiteral("ImportGestoscPaliwTab");
        const QString plik = QStringLiteral("GestoscPaliwPlik");
        if (!global.ValueExists(sekcja, flaga))
            global.WriteBool(sekcja, flaga, false);
        if (!global.ValueExists(sekcja, plik))
            global.WriteString(sekcja, plik, QStringLiteral("C:/ASTM54B.DBF"));
        // On a start that has just written the default above, the flag reads false and nothing is
        // imported.
        if (!global.ReadBool(sekcja, flaga, false))
            return;
        const QString file = platform::mapWindowsPath(global.ReadString(sekcja, plik, QStringLiteral("C:/ASTM54B.DBF")));
        TGestoscPaliwaDM dm(db);
        if (dm.ImportGestTable(file)) {
            prompt().message(PromptParent(), Prompt::Information, QStringLiteral("Informacja"),
                             QStringLiteral("Zaimportowano tabelę gęstości paliw poprawnie."), Prompt::Ok);
            // If this write throws, the table is already replaced. The next start then imports the
            // file again, which replaces the rows and does not double them.
            global.WriteBool(sekcja, flaga, false);
        } else {
            AppendLogLine(QStringLiteral("Import tabeli gęstości paliw z %1: %2").arg(file, dm.LastError()),
                          QStringLiteral("vask_err.log"));
        }
    } catch (const std::exception &e) {
        AppendLogLine(QStringLiteral("Import tabeli gęstości paliw: ") + QString::fromUtf8(e.what()),
                      QStringLiteral("vask_err.log"));
    }
}

} // namespace vask::forecourt
