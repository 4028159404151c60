/*
 * Writes the pending card records to numbered text files and marks them as exported. Eksportuj
 * loads the folder, station and file numbers through CzytajUstawienia, then runs eksportujTyp for
 * type P and after it for type R. There ZbierzRekordy yields the lines and, in step with them, the
 * IDs to mark; the row marks, the file, the database commit and the stored number follow in that
 * order. Export wraps this for the main session and logs failures.
 */
#include "fleet/persexp.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/util/clock.h"
#include "core/util/codepages.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "fleet/sumakontrolna.h"
#include "platform/installpaths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace vask::fleet {

namespace {

const QString kSAP = QStringLiteral("SAP");
const QString kFlotaPSK = QStringLiteral("FlotaPSK");

// Pads to at least n digits and does not cut longer numbers: cyfry(7, 3) gives 007, cyfry(1234, 3)
// gives 1234.
QString cyfry(int v, int n)
{
    return QStringLiteral("%1").arg(v, n, 10, QLatin1Char('0'));
}

} // namespace

TdmPersExp::TdmPersExp(QSqlDatabase db, TRegAccess &global, const Clock *clock)
    : m_db(std::move(db)), m_global(global), m_clock(clock ? clock : &systemClock())
{
}

void TdmPersExp::CzytajUstawienia()
{
    QString folder = m_global.ReadString(kSAP, QStringLiteral("SAPDir"), QString()).trimmed();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('\\');
    Folder = folder.isEmpty() ? QString() : platform::mapWindowsPath(folder);
    // eksportujTyp appends the file name straight to Folder, so the mapped path needs its closing
    // slash.
    if (!Folder.isEmpty() && !Folder.endsWith(QLatin1Char('/')))
        Folder += QLatin1Char('/');
    NrStacji = m_global.ReadString(kSAP, QStringLiteral("NrStacji"), QStringLiteral("0")).trimmed().toInt();
    // The settings hold the last number written. The next one wraps to fit the three digits of the
    // file name: 41 gives 42, 999 gives 0.
    NrA = (m_global.ReadInteger(kFlotaPSK, QStringLiteral("NrPersKKIA"), 0) + 1) % 1000;
    NrC = (m_global.ReadInteger(kFlotaPSK, QStringLiteral("NrPersKKIC"), 0) + 1) % 1000;
    DataEksportu = m_clock->now().date();
}

QStringList TdmPersExp::ZbierzRekordy(const QString &typ, QList<qint32> &ids)
{
    db::SqlQuery q(m_db, QStringLiteral(
        "select id, nrkarty, tytul, imie, nazwisko, plec, dataur, ulicanumer, kodpoczt, miejscowosc, nrtelefonu, "
        "nrtelkom, nip, bladzapisu from perskki where typ = :typ and exported is null order by data, id"));
    q.bind(QStringLiteral(":typ"), typ).run();
    QStringList linie;
    ids.clear();
    while (q.next()) {
        const auto t = [&q](const char *c, int n = -1) {
            const QString s = q.text(QString::fromLatin1(c));
            return n < 0 ? s : s.left(n);
        };
        // A field is known by its position alone, so the empty strings must stay: 22 fields, 21
        // commas.
        const QStringList pola{
            t("nrkarty", 16), cyfry(NrStacji, 4), t("tytul", 8), t("imie", 23), t("nazwisko", 23), t("plec", 1),
            q.isNull(QStringLiteral("dataur")) ? QString() : q.dateTime(QStringLiteral("dataur")).toString(QStringLiteral("ddMMyyyy")),
            QString(), t("ulicanumer", 23), t("kodpoczt", 6), QString(), t("miejscowosc", 23), QStringLiteral("1"), QString(),
            t("nrtelefonu"), t("nrtelkom"), QString(), QString(), QString(), QString(), t("nip"),
            q.integer(QStringLiteral("bladzapisu")) == 1 ? QStringLiteral("1") : QString()};
        linie << pola.join(QLatin1Char(',')).left(255);
        ids << qint32(q.integer(QStringLiteral("id")));
    }
    return linie;
}

void TdmPersExp::eksportujTyp(const QString &typ, int nr, QChar litera, int rodzajNaglowka, const QString &ustawienie)
{
    QList<qint32> ids;
    const QStringList rekordy = ZbierzRekordy(typ, ids);
    // With nothing pending no file is made and the number is not used up.
    if (rekordy.isEmpty())
        return;
    // The count in the header line includes that line itself: three records give 4.
    QStringList linie{QStringLiteral("CF,") + cyfry(nr, 6) + QLatin1Char(',') + QString::number(rekordy.size() + 1)
                      + QLatin1Char(',') + QString::number(rodzajNaglowka) + QLatin1Char(',')
                      + DataEksportu.toString(QStringLiteral("ddMMyyyy"))};
    linie << rekordy;
    // The Polish letters as the card issuer reads them: code page 852.
    QByteArray tekst;
    for (const QString &l : linie)
        tekst += encodeCodePage(l, CodePage::Latin852) + "\r\n";
    // The check text is computed over the header and the records with their line ends, before it
    // is appended itself.
    tekst += SumaKontrolnaTekstu(tekst, DataEksportu, kSumaKontrolnaDataBazowa);

    // The marks are committed only once the file is in place. QSaveFile gives the file its final
    // name in commit, so a failed write leaves no partial file under that name.
    db::Transaction tr(m_db);
    db::SqlQuery m(m_db, QStringLiteral("update perskki set exported = 1 where id = any(:ids::integer[])"));
    m.bindArray(QStringLiteral(":ids"), ids).run();
    const QString nazwa = Folder + cyfry(NrStacji, 4) + litera + cyfry(nr, 3) + QStringLiteral(".KKI");
    QDir().mkpath(QFileInfo(nazwa).absolutePath());
    QSaveFile f(nazwa);
    if (!f.open(QIODevice::WriteOnly) || f.write(tekst) != tekst.size() || !f.commit())
        throw std::runtime_error(QStringLiteral("Nie można zapisać pliku %1").arg(nazwa).toStdString());
    tr.commit();
    // Stored last, so an export that failed earlier tries the same number again.
    m_global.WriteInteger(kFlotaPSK, ustawienie, nr);
}

void TdmPersExp::Eksportuj()
{
    CzytajUstawienia();
    // Each type has its own transaction: a failure in R does not undo a finished P.
    eksportujTyp(QStringLiteral("P"), NrA, u'A', 1, QStringLiteral("NrPersKKIA"));
    eksportujTyp(QStringLiteral("R"), NrC, u'C', 3, QStringLiteral("NrPersKKIC"));
}

void TExportPersonalization::Export()
{
    TRegAccess *global = GlobalRegAccess();
    // A missing session or settings object is logged and skipped without an exception; failures
    // further down are logged and raised again.
    if (!global || !db::dmMainODAC) {
        AppendLogLine(QStringLiteral("ExportPersonalization: brak sesji lub ustawień, eksport pominięty"), QStringLiteral("vask_err.log"));
        return;
    }
    try {
        TdmPersExp dm(db::dmMainODAC->GetSession(), *global);
        dm.Eksportuj();
    } catch (const std::exception &e) {
        AppendLogLine(QStringLiteral("ExportPersonalization: ") + QString::fromUtf8(e.what()), QStringLiteral("vask_err.log"));
        throw;
    }
}

} // namespace vask::fleet
