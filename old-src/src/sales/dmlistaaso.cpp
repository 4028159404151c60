/*
 * Fills the LISTAASO table from the list file, answers barcode questions from it and runs the pick
 * window. ImportListaAso finds the file, kompletny compares its counts, and importuj checks
 * version and date and replaces the table in one transaction. The free functions at the end serve
 * the rest of the program: they look at the switches kept in sw() and pass the question to the
 * shared module. The lock in sw() covers these switches and the shared pointer, not the work of
 * the module itself.
 */
#include "sales/dmlistaaso.h"

#include "core/settings/regaccess.h"
#include "core/util/codepages.h"
#include "core/ui/prompt.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "platform/installpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>

#include <mutex>

namespace vask::sales {

using db::SqlQuery;

namespace {

const QString kSekcja = QStringLiteral("SAP");
const QString kPlik = QStringLiteral("EANSAP.ZRT");
const QString kBladPliku = QStringLiteral("Błąd w pliku Listy Asortymentowej !");

bool prasowy(const QString &ean)
{
    return ean.startsWith(QLatin1String("977"));
}

// The fields of a line: cut to 80 characters, trimmed, up to the first empty one.
QStringList pola(const QString &line)
{
    // Everything after the first empty field is lost: "1;100; ;szt;590" gives only "1" and "100",
    // and pole() then returns empty text for the name, unit and barcode.
    QStringList out;
    for (const QString &raw : line.split(QLatin1Char(';'))) {
        const QString f = raw.left(80).trimmed();
        if (f.isEmpty())
            break;
        out << f;
    }
    return out;
}

// Fields are numbered from 1, as in the file format; a missing one reads as empty, so callers need
// not check the length.
QString pole(const QStringList &p, int n)
{
    return n >= 1 && n <= p.size() ? p.at(n - 1) : QString();
}

QString withSlash(QString dir)
{
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

// The state shared by the whole program. The mutex is not recursive: code that holds it must not
// call a function that locks it again, such as ListaAsort().
struct Switches
{
    std::mutex lock;
    QString p1;
    QString p2;
    quint8 rodzaj = 2;
    std::unique_ptr<TdmListaAsort> shared;
    TOknoListyAsoFabryka okno;
};

Switches &sw()
{
    // Built on first use, so it is ready even for a call made while other static objects are still
    // being set up.
    static Switches s;
    return s;
}

} // namespace

struct TdmListaAsort::Plik
{
    // The raw bytes are kept beside the decoded lines so that the archive gets an exact copy,
    // whatever the encoding.
    QByteArray bytes;
    QStringList lines;
};

void SetOknoListyAsoFabryka(TOknoListyAsoFabryka fabryka)
{
    std::lock_guard g(sw().lock);
    sw().okno = std::move(fabryka);
}

TdmListaAsort::TdmListaAsort(const QSqlDatabase &db, TRegAccess &global, const Clock &clock)
    : m_db(db), m_global(global), m_clock(clock), m_currentDir(QDir::currentPath())
{
}

QString TdmListaAsort::folderUstawienia(const QString &ident)
{
    // A missing setting is created as a single space. The trim below makes that empty, and an
    // empty setting stands for the current folder.
    if (!m_global.ValueExists(kSekcja, ident))
        m_global.WriteString(kSekcja, ident, QStringLiteral(" "));
    const QString value = m_global.ReadStringEx(kSekcja, ident, QStringLiteral(" ")).trimmed();
    if (value.isEmpty())
        return withSlash(m_currentDir);
    return withSlash(platform::mapWindowsPath(value));
}

bool TdmListaAsort::czytajPlik(const QString &folder, Plik &plik)
{
    QFile f(folder + kPlik);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    plik.bytes = f.readAll();
    // The company's files are Windows-1250 unless they read as UTF-8.
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(plik.bytes);
    // One invalid sequence is enough to decode the whole file again from the raw bytes, so the two
    // encodings are never mixed.
    if (utf8.hasError())
        text = decodeCodePage(plik.bytes, CodePage::Windows1250);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plik.lines = text.split(QLatin1Char('\n'));
    // A line break at the end of the file leaves an empty last element: "a\nb\n" splits into "a",
    // "b" and "", and the last is dropped.
    if (!plik.lines.isEmpty() && plik.lines.last().isEmpty())
        plik.lines.removeLast();
    return true;
}

namespace {

// True when the last trailer of the file carries the counts of the item and
// barcode lines before it.
bool kompletny(const QStringList &lines)
{
    int towary = 0, kody = 0;
    bool zgodny = false;
    // Starts at 1 to skip the header. The counts run on through the file, and each trailer is
    // compared with the totals so far: after two item lines and one barcode line "9;2;1" fits. The
    // comparison is textual, so "9;02;1" does not. A file without a trailer is incomplete.
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList p = pola(lines.at(i));
        const QString typ = pole(p, 1);
        if (typ == QLatin1String("1"))
            ++towary;
        else if (typ == QLatin1String("2"))
            ++kody;
        else if (typ == QLatin1String("9"))
            zgodny = pole(p, 2) == QString::number(towary) && pole(p, 3) == QString::number(kody);
    }
    return zgodny;
}

} // namespace

bool TdmListaAsort::ImportListaAso()
{
    // Reset first, so that an import that stops early reports 0 rows and not those of the previous
    // one.
    IloscZaimportowanychTow = 0;
    const QString current = withSlash(m_currentDir);
    const QString folder = GetListaTXTFromCurrDir ? current : folderUstawienia(QStringLiteral("SAPDirImport"));
    Plik plik;
    if (czytajPlik(folder, plik)) {
        // An incomplete file in the chosen folder ends the import; the current folder is tried
        // only when no file could be read here.
        if (!kompletny(plik.lines))
            return false;
        if (CopyListaTXTToArch) {
            const QString arch = folderUstawienia(QStringLiteral("SAPDirArch"));
            QDir().mkpath(arch);
            QFile out(arch + kPlik);
            // When both folders are the same, opening the archive would empty the source and the
            // removal would then delete it, so the paths are compared first. If the archive cannot
            // be opened, the source stays where it is. The import itself works from the copy in
            // memory.
            if (QFileInfo(out).absoluteFilePath() != QFileInfo(folder + kPlik).absoluteFilePath()
                && out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                out.write(plik.bytes);
                out.close();
                QFile::remove(folder + kPlik);
            }
        }
    } else {
        // The file of the current folder is checked the same way: a half
        // file must not replace the list either.
        if (!czytajPlik(current, plik) || !kompletny(plik.lines))
            return false;
    }
    // The result is not passed on; a stored list shows in IloscZaimportowanychTow.
    importuj(plik);
    return false;
}

bool TdmListaAsort::importuj(const Plik &plik)
{
    const QStringList naglowek = pola(plik.lines.value(0));
    const QString wersja = pole(naglowek, 2).left(20);
    // Only the first eight characters count: "202401311530" gives "20240131", which is 31 January
    // 2024. "20241301" is a number but no date and raises, before the table is touched.
    const QString dataTxt = pole(naglowek, 3).left(12).left(8);
    bool ok = false;
    dataTxt.toInt(&ok);
    const QDate data = QDate::fromString(dataTxt, QStringLiteral("yyyyMMdd"));
    if (!ok || !data.isValid())
        throw std::invalid_argument(
            QStringLiteral("'%1' nie jest poprawną datą Listy Asortymentowej").arg(dataTxt).toStdString());

    // A list is taken when its version differs from the stored one and its date is not in the
    // future. Otherwise it is taken only into an empty table: with "5" stored, a file "6" dated
    // tomorrow is refused while the table has rows and imported when it has none.
    if (!ImportBEzSprListaAsoVer) {
        if (!m_global.ValueExists(kSekcja, QStringLiteral("ListaAsoVer")))
            m_global.WriteString(kSekcja, QStringLiteral("ListaAsoVer"), QString());
        const QString zapisana = m_global.ReadStringEx(kSekcja, QStringLiteral("ListaAsoVer"), QString(), true);
        const bool nowa = wersja != zapisana && data <= m_clock.now().date();
        if (!nowa) {
            const auto ile = SqlQuery::scalar(m_db, QStringLiteral("select count(*) from listaaso"));
            if (!ile || ile->toLongLong() != 0)
                return false;
        }
    }

    if (PokazKomunikat)
        PokazKomunikat(QStringLiteral("Prosze czekać. Wczytywanie Listy Asortymentowej ...."));
    // Hides the message on each way out, exceptions included. It is declared before the
    // transaction and so destroyed after it: the message goes only when the commit or rollback is
    // over.
    struct Hide
    {
        const std::function<void()> &f;
        ~Hide()
        {
            if (f)
                f();
        }
    } hide{UkryjKomunikat};

    db::Transaction tr = db::Transaction::begin(m_db);
    SqlQuery trunc(m_db);
    trunc.run(QStringLiteral("truncate table listaaso"));

    SqlQuery ins(m_db, QStringLiteral("insert into listaaso (id, nazwa, indtow, jedmiary, ean, wiodacy) "
                                      "values (:id, :nazwa, :indtow, :jedmiary, :ean, :wiodacy)"));
    int towary = 0, kody = 0, ile = 0;
    bool zgodny = false, wszystkie = true;
    // These values outlive one line on purpose: a barcode line takes its name, index and unit from
    // the item before it. "1;100;Mleko;szt;590" followed by "2;100;591" stores two rows for index
    // 100, barcode 590 with wiodacy 1 and 591 with wiodacy 0.
    QString indeks, nazwa, jedn, ean;
    int wiodacy = 0;
    for (int i = 1; i < plik.lines.size(); ++i) {
        const QStringList p = pola(plik.lines.at(i));
        const QString typ = pole(p, 1);
        if (typ == QLatin1String("1")) {
            indeks = pole(p, 2);
            nazwa = pole(p, 3);
            jedn = pole(p, 4);
            ean = pole(p, 5);
            wiodacy = 1;
            ++towary;
        } else if (typ == QLatin1String("2")) {
            // Without this check the barcode would be stored under the name of a different item.
            // The exception leaves before the commit, so the old list stays.
            if (pole(p, 2) != indeks)
                throw EListaAso(kBladPliku);
            ean = pole(p, 3);
            wiodacy = 0;
            ++kody;
        } else if (typ == QLatin1String("9")) {
            zgodny = pole(p, 2) == QString::number(towary) && pole(p, 3) == QString::number(kody);
        }
        if (typ.startsWith(QLatin1Char('1')) || typ.startsWith(QLatin1Char('2'))) {
            // The rows are numbered from 1 in file order, and GetIndeks relies on it: among equal
            // matches it takes the lowest ID, the one that came first in the file. Texts are cut
            // to 80, 15 or 20 characters before they are bound.
            ins.bind(QStringLiteral(":id"), ile + 1)
                .bind(QStringLiteral(":nazwa"), nazwa.left(80))
                .bind(QStringLiteral(":indtow"), indeks.left(15))
                .bind(QStringLiteral(":jedmiary"), jedn.left(20))
                .bind(QStringLiteral(":ean"), ean.left(20))
                .bind(QStringLiteral(":wiodacy"), wiodacy);
            // One row that cannot be stored gives up the whole import; a list with gaps would
            // report valid barcodes as missing.
            if (!ins.exec()) {
                wszystkie = false;
                break;
            }
            ++ile;
        }
    }
    if (!zgodny || !wszystkie)
        return false; // rolled back: the old list stays
    tr.commitOrThrow();
    IloscZaimportowanychTow = ile;
    // Written only after the commit. Were it stored earlier and the commit failed, the next
    // attempt would take the version for a known one and refuse the file while old rows remain.
    if (!ImportBEzSprListaAsoVer)
        m_global.WriteString(kSekcja, QStringLiteral("ListaAsoVer"), wersja);
    return true;
}

bool TdmListaAsort::GetIndeks(const QString &EAN, const QString &JedMiary, QString &Indeks)
{
    // Cleared first, so that a barcode that is not found does not leave the caller with an earlier
    // index.
    Indeks.clear();
    SqlQuery q(m_db, QStringLiteral("select indtow from listaaso where ean = :ean and jedmiary = :jm order by id limit 1"));
    q.bind(QStringLiteral(":ean"), EAN).bind(QStringLiteral(":jm"), JedMiary);
    q.run();
    if (!q.next())
        return false;
    Indeks = q.text(0);
    return true;
}

bool TdmListaAsort::GetAsoFromList(QString &Nazwa, QString &IndTow, QString &NazwaSkrJedSprz, QString &EAN)
{
    TOknoListyAsoFabryka fabryka;
    {
        // The factory is copied and called outside the lock: the window is modal, and holding the
        // lock while it is open would block the other users of the switches.
        std::lock_guard g(sw().lock);
        fabryka = sw().okno;
    }
    if (!fabryka)
        return false;
    std::unique_ptr<IOknoListyAso> okno = fabryka(m_db);
    if (!okno)
        return false;
    goods::TPozycjaListyAso wybrana;
    // Set only while the window is open, so that SetBarCodeToLista can pass scans to it. It is
    // cleared before the window is destroyed at the end of this method.
    m_okno = okno.get();
    const bool ok = okno->Wybierz(wybrana);
    m_okno = nullptr;
    if (!ok)
        return false;
    // Filled before the unit is looked up, so the caller's variables change even when an unknown
    // unit makes the result false.
    Nazwa = wybrana.Nazwa;
    IndTow = wybrana.Indeks;
    NazwaSkrJedSprz = wybrana.JednSkr;
    EAN = wybrana.EAN;
    SqlQuery q(m_db, QStringLiteral("select ID from Miary where Nazwaskr= :NazwaSkr"));
    q.bind(QStringLiteral(":NazwaSkr"), NazwaSkrJedSprz);
    q.run();
    if (!q.next()) {
        prompt().message(nullptr, Prompt::Critical, QStringLiteral("BŁĄD"),
                         QStringLiteral("Brak jednostki miary  (Nazwa Skr.) \" ") + NazwaSkrJedSprz
                             + QStringLiteral(" \"  !!!!"),
                         Prompt::Ok);
        return false;
    }
    return true;
}

void TdmListaAsort::SetBarCodeToLista(const QString &aBar)
{
    // A scan that comes while no window is open is dropped.
    if (m_okno)
        m_okno->BarCodeReaden(aBar);
}

QString TdmListaAsort::GetListaAsoParam1()
{
    // The namespace has to be named: a plain call would find this method again and recurse without
    // end. The same holds for SprawdzEANListaAso below.
    return sales::GetListaAsoParam1();
}

bool TdmListaAsort::ListaAsoGetIndeks(const QString &kod, const QString &jednSkr, QString *indeks)
{
    QString i;
    const bool found = GetIndeks(kod, jednSkr, i);
    if (indeks)
        *indeks = i;
    return found;
}

int TdmListaAsort::SprawdzEANListaAso(const QString &kod, qint32 jednSprzedId)
{
    return sales::SprawdzEANListaAso(kod, jednSprzedId);
}

bool TdmListaAsort::GetAsoFromList(goods::TPozycjaListyAso *entry)
{
    goods::TPozycjaListyAso e;
    const bool ok = GetAsoFromList(e.Nazwa, e.Indeks, e.JednSkr, e.EAN);
    // Unlike the overload with four texts, this one writes to the caller's entry only on success;
    // a null entry just asks for the result.
    if (ok && entry)
        *entry = e;
    return ok;
}

int TdmListaAsort::SprawdzEAN(const QString &EAN, qint32 JednID)
{
    // One query counts the rows with the barcode and, among them, those with the wanted unit. For
    // a barcode listed as "szt" and "op", asking with the ID of "szt" gives 2 and 1, so 0 is
    // returned; the ID of "kg" gives 2 and 0, so 2. The left join keeps the first count right when
    // the unit ID matches nothing.
    SqlQuery q(m_db, QStringLiteral("select count(*), count(*) filter (where l.jedmiary = m.nazwaskr)"
                                    " from listaaso l left join miary m on m.id = :jedn where l.ean = :ean"));
    q.bind(QStringLiteral(":jedn"), JednID).bind(QStringLiteral(":ean"), EAN);
    q.run();
    if (!q.next() || q.integer(0) == 0)
        return 1;
    if (JednID != 0 && q.integer(1) == 0)
        return 2;
    return 0;
}

bool TdmListaAsort::JestNaLiscie(const QString &EAN)
{
    // Unit 0 switches the unit test off, so the barcode alone decides.
    return SprawdzEAN(EAN, 0) == 0;
}

bool TdmListaAsort::JestWKartotece(const QString &EAN)
{
    // A barcode on a card without an index does not count; the card needs a non-empty indtow.
    SqlQuery q(m_db, QStringLiteral("select 1 from kodkreskowy k join poztow p on p.id = k.recid"
                                    " where k.tableid = 2 and k.kodkresk = :ean and coalesce(p.indtow, '') <> '' limit 1"));
    q.bind(QStringLiteral(":ean"), EAN);
    q.run();
    return q.next();
}

QString ListaAsoSql(int sortowanie, bool bezKartoteki, QString *kolumna)
{
    QString sql = QStringLiteral("SELECT  L.ID, L.Nazwa,L.IndTow,L.JedMiary, l.EAN, L.wiodacy FROM ListaAso L ");
    if (bezKartoteki)
        sql += QStringLiteral("WHERE L.EAN not in (select kodKresk from kodkreskowy where TableID=2) ");
    QString col;
    // Any value other than 1 and 2 sorts by name. The column name given back belongs to the chosen
    // order, so both have to be changed together.
    switch (sortowanie) {
    case 1:
        sql += QStringLiteral("ORDER By L.EAN");
        col = QStringLiteral("EAN");
        break;
    case 2:
        sql += QStringLiteral("ORDER By L.IndTow");
        col = QStringLiteral("IndTow");
        break;
    default:
        sql += QStringLiteral("ORDER By L.Nazwa");
        col = QStringLiteral("NAZWA");
        break;
    }
    if (kolumna)
        *kolumna = col;
    return sql;
}

QString NazwaZListyAso(const QString &nazwa)
{
    QString out = nazwa;
    const qsizetype at = out.indexOf(QLatin1Char('\''));
    if (at >= 0)
        out[at] = QChar(96);
    return out;
}

void UstawListaAsoParam(const QString &Param1, const QString &Param2)
{
    std::lock_guard g(sw().lock);
    // Cut to two characters. An empty value in either parameter turns the barcode checks off, as
    // the routines below test both.
    sw().p1 = Param1.left(2);
    sw().p2 = Param2.left(2);
}

QString GetListaAsoParam1()
{
    std::lock_guard g(sw().lock);
    return sw().p1;
}

QString GetListaAsoParam2()
{
    std::lock_guard g(sw().lock);
    return sw().p2;
}

void UstawRodzajStacjiListyAso(quint8 rodzaj)
{
    std::lock_guard g(sw().lock);
    sw().rodzaj = rodzaj;
}

TdmListaAsort *ListaAsort()
{
    std::lock_guard g(sw().lock);
    // Made on first need, once the main session is open and the settings exist. Until then null is
    // returned and the next call tries again.
    if (!sw().shared && db::dmMainODAC && GlobalRegAccess()) {
        const QSqlDatabase session = db::dmMainODAC->GetSession();
        if (session.isOpen())
            sw().shared = std::make_unique<TdmListaAsort>(session, *GlobalRegAccess());
    }
    // The pointer stays owned by sw() and is valid only until SetListaAsort installs another
    // module, so callers should not keep it.
    return sw().shared.get();
}

void SetListaAsort(std::unique_ptr<TdmListaAsort> module)
{
    std::lock_guard g(sw().lock);
    sw().shared = std::move(module);
}

bool ListaAsoGetIndeks(const QString &EAN, const QString &JedMiary, QString &Indeks)
{
    TdmListaAsort *m = ListaAsort();
    if (!m) {
        Indeks.clear();
        return false;
    }
    return m->GetIndeks(EAN, JedMiary, Indeks);
}

int SprawdzEANListaAso(const QString &EAN, qint32 JednID)
{
    quint8 rodzaj;
    QString p1, p2;
    {
        // The switches are copied in a block of their own because ListaAsort() below takes the
        // same lock; calling it with the lock held would deadlock.
        std::lock_guard g(sw().lock);
        rodzaj = sw().rodzaj;
        p1 = sw().p1;
        p2 = sw().p2;
    }
    // Any one of these conditions is enough to accept the barcode without asking the database.
    if (rodzaj == 1 || prasowy(EAN) || p1.isEmpty() || p2.isEmpty())
        return 0;
    TdmListaAsort *m = ListaAsort();
    if (!m)
        return 3;
    return m->SprawdzEAN(EAN, JednID);
}

bool SprawdzEANListaAsoKartoteka(const QString &EAN, bool Pokaz)
{
    if (prasowy(EAN) || GetListaAsoParam1().isEmpty() || GetListaAsoParam2().isEmpty())
        return true;
    TdmListaAsort *m = ListaAsort();
    QString blad;
    // A missing module gives the same message as a barcode that is not on the list. The item card
    // is asked only after the list has been passed, so at most one error is reported.
    if (!m || !m->JestNaLiscie(EAN))
        blad = QStringLiteral("Nie znaleziono Kodu Kreskowego w Liście Asortymentowej");
    else if (!m->JestWKartotece(EAN))
        blad = QStringLiteral("Nie znaleziono Kodu Kreskowego w Kartotece");
    if (blad.isEmpty())
        return true;
    // Pokaz decides only about the message; the result is false either way.
    if (Pokaz)
        prompt().message(nullptr, Prompt::Critical, QStringLiteral("Błąd"), blad, Prompt::Ok);
    return false;
}

} // namespace vask::sales
