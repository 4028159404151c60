/*
 * After a user logs in, takes files from the import folder and replaces the contents of the tables
 * grprodkki, prodkki, grupflot and bankkki with them. AfterUserLogin builds a TImportPSK on the
 * shared context, reads the settings and then starts the import; that order matters, because the
 * folders and the station number come from the settings. The Parsuj functions work on lines of
 * text alone and throw TBladPlikuPSK for malformed rows, while the Importuj methods decide whether
 * a file is due, fill the table in a transaction and move or delete the file. A new product group
 * table is also passed on to the payment terminal.
 */
#include "fleet/importpsk.h"
#include "fleet/persexp.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/ui/prompt.h"
#include "core/util/clock.h"
#include "core/util/codepages.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"
#include "platform/installpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <optional>

namespace vask::fleet {

namespace {

Q_LOGGING_CATEGORY(lcImportPSK, "vask.fleet.importpsk")

TKontekstImportuPSK *g_kontekst = nullptr;

const QString kSekcjaSAP = QStringLiteral("SAP");
const QString kSekcjaFlotaPSK = QStringLiteral("FlotaPSK");
const QString kBankKKI = QStringLiteral("FlotaPSK\\BankKKI");

// Lenient reading: text that is not a number counts as 0. In a version number this means "not
// newer than the stored one".
int liczba(const QString &s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Strict reading for file contents: a bad number stops the whole parse, and the message names the
// file and the line.
int wymaganaLiczba(const QString &s, const QString &plik, int nrLinii)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    if (!ok)
        throw TBladPlikuPSK(QStringLiteral("Plik %1, linia %2: \"%3\" nie jest liczbą").arg(plik).arg(nrLinii).arg(s).toStdString());
    return v;
}

// No value means that the file could not be opened; an empty file gives an empty list.
std::optional<QStringList> czytajLinie(const QString &sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString t = decodeCodePage(f.readAll(), CodePage::Windows1250);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList l = t.split(QLatin1Char('\n'));
    // A final line break leaves one empty part after the split. It is removed so that last() is
    // the real last line, which the footer check of ParsujBankKKI relies on: "a\r\nb\r\n" gives
    // "a" and "b".
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Gives the folder with a closing slash, so that callers can append a file name directly. Empty
// means not configured, and callers test for that.
QString folder(TRegAccess *g, const char *ident)
{
    QString v = g ? g->ReadString(kSekcjaSAP, QString::fromLatin1(ident), QString()).trimmed() : QString();
    if (v.isEmpty())
        return {};
    if (!v.endsWith(QLatin1Char('\\')) && !v.endsWith(QLatin1Char('/')))
        v += QLatin1Char('\\');
    QString m = platform::mapWindowsPath(v);
    if (!m.endsWith(QLatin1Char('/')))
        m += QLatin1Char('/');
    return m;
}

// Uses the first 8 characters only; text that is no date gives an invalid QDate, which the callers
// check.
QDate dataYMD(const QString &s)
{
    return QDate::fromString(s.left(8), QStringLiteral("yyyyMMdd"));
}

} // namespace

// Reads fixed-width rows: group number at 0 (3 characters), start date at 3 and end date at 11 (8
// each), description at 19 (24), points at 43 (5). A file without the "PG" header gives an empty
// list, not an error.
QList<TGrupaProdKKI> ParsujGrProdKKI(const QStringList &linie, const QString &nazwa)
{
    QList<TGrupaProdKKI> w;
    const QString naglowek = linie.value(0);
    if (naglowek.size() < 7 || !naglowek.startsWith(QLatin1String("PG")))
        return w;
    for (qsizetype i = 1; i < linie.size(); ++i) {
        const QString &r = linie[i];
        // The last field ends at position 48, so a shorter line cannot hold a full row. It ends
        // the reading quietly, and lines after it are not looked at.
        if (r.size() < 48)
            break;
        const int n = int(i) + 1;
        // The date stands as day, month, year: at od = 3, "01022024" is read as day 1, month 2,
        // year 2024. The calendar check catches numbers that are no date, such as 31 for a day in
        // February.
        const auto data = [&](int od) {
            const QDate d(wymaganaLiczba(r.mid(od + 4, 4), nazwa, n), wymaganaLiczba(r.mid(od + 2, 2), nazwa, n),
                          wymaganaLiczba(r.mid(od, 2), nazwa, n));
            if (!d.isValid())
                throw TBladPlikuPSK(QStringLiteral("Plik %1, linia %2: nieprawidłowa data").arg(nazwa).arg(n).toStdString());
            return d;
        };
        TGrupaProdKKI g;
        g.NrGrupy = wymaganaLiczba(r.mid(0, 3), nazwa, n);
        g.DataPocz = data(3);
        g.DataKoniec = data(11);
        g.Opis = r.mid(19, 24).trimmed();
        g.Punkty = wymaganaLiczba(r.mid(43, 5), nazwa, n);
        w << g;
    }
    return w;
}

// Each line is an EAN, a comma and a group number of up to 3 characters: "5901234123457,012" gives
// group 12. Without a comma the whole line is the EAN and the group is 0.
QList<TProdKKI> ParsujProdKKI(const QStringList &linie, const QString &nazwa)
{
    QList<TProdKKI> w;
    for (qsizetype i = 0; i < linie.size(); ++i) {
        const QString &l = linie[i];
        const qsizetype przecinek = l.indexOf(QLatin1Char(','));
        TProdKKI p;
        p.EAN = przecinek < 0 ? l : l.left(przecinek);
        if (p.EAN.size() > 13)
            throw TBladPlikuPSK(QStringLiteral("Plik %1, linia %2: kod EAN dłuższy niż 13 znaków").arg(nazwa).arg(i + 1).toStdString());
        // Read leniently, so an unreadable group becomes 0 and does not stop the import.
        p.NrGrupy = przecinek < 0 ? 0 : liczba(l.mid(przecinek + 1, 3));
        w << p;
    }
    return w;
}

QList<TGrupaFloty> ParsujGrupyFloty(const QStringList &linie, const QString &nazwa)
{
    QList<TGrupaFloty> w;
    for (qsizetype i = 0; i < linie.size(); ++i) {
        const QStringList p = linie[i].split(QLatin1Char(';'));
        const int n = int(i) + 2;
        if (p.size() != 4 || p[2].trimmed().size() > 20)
            throw TBladPlikuPSK(QStringLiteral("Plik %1, linia %2: nieprawidłowy wiersz").arg(nazwa).arg(n).toStdString());
        TGrupaFloty g;
        g.KodGrupy = wymaganaLiczba(p[0], nazwa, n);
        g.WymaganyNrRej = wymaganaLiczba(p[1], nazwa, n);
        g.EAN = p[2].trimmed();
        g.Rabat = wymaganaLiczba(p[3], nazwa, n);
        w << g;
    }
    return w;
}

// Expects a header "0;BANK;number;version;date", rows starting with "1;" and a footer "9;count".
// Faults of the header or footer are returned in Blad, faults of a row are thrown; ImportujBankKKI
// deletes the file in the first case and leaves it in place in the second.
TPlikBankKKI ParsujBankKKI(const QStringList &linie, const QString &nazwa)
{
    TPlikBankKKI b;
    if (linie.size() < 2) {
        b.Blad = QStringLiteral("Plik %1 jest zbyt krótki!").arg(nazwa);
        return b;
    }
    const QStringList n = linie.first().split(QLatin1Char(';'));
    bool numer = false;
    if (n.size() > 2)
        n[2].trimmed().toInt(&numer);
    b.Data = n.size() == 5 ? dataYMD(n[4].trimmed()) : QDate();
    if (n.size() != 5 || n[0] != QLatin1String("0") || n[1] != QLatin1String("BANK") || !numer || !b.Data.isValid()) {
        b.Blad = QStringLiteral("Plik %1 posiada nieprawidłowy nagłówek o treści \"%2\"!").arg(nazwa, linie.first());
        return b;
    }
    const QStringList s = linie.last().split(QLatin1Char(';'));
    // The count includes the header and the footer: a file with three rows must end with "9;5". An
    // unreadable count becomes 0 and cannot match, as there are at least two lines here.
    if (s.size() != 2 || s[0] != QLatin1String("9") || liczba(s[1]) != linie.size()) {
        b.Blad = QStringLiteral("Plik %1 posiada nieprawidłową stopkę o treści \"%2\"!").arg(nazwa, linie.last());
        return b;
    }
    b.Wersja = n[3].trimmed();
    // Starts after the header and stops before the footer.
    for (qsizetype i = 1; i + 1 < linie.size(); ++i) {
        const QString &l = linie[i];
        // Lines of another kind are passed over without an error.
        if (!l.startsWith(QLatin1Char('1')))
            continue;
        const int nr = int(i) + 1;
        const QStringList p = l.mid(2).split(QLatin1Char(';'));
        if (!l.startsWith(QLatin1String("1;")) || p.size() < 7)
            throw TBladPlikuPSK(QStringLiteral("Plik %1, linia %2: nieprawidłowy wiersz").arg(nazwa).arg(nr).toStdString());
        // Accepts 1 to 20 digits from 0 to 9. The insert casts the text to numeric, so anything
        // else has to be refused here, where the message can still name the line.
        const auto prefiks = [&](const QString &v) {
            const QString t = v.trimmed();
            bool ok = t.size() <= 20 && !t.isEmpty();
            for (QChar c : t)
                ok = ok && c >= u'0' && c <= u'9';
            if (!ok)
                throw TBladPlikuPSK(QStringLiteral("Plik %1, linia %2: nieprawidłowy prefiks \"%3\"").arg(nazwa).arg(nr).arg(v).toStdString());
            return t;
        };
        TZakresBankKKI z;
        z.PrefixOd = prefiks(p[0]);
        // An empty end makes a range of a single prefix.
        z.PrefixDo = p[1].trimmed().isEmpty() ? z.PrefixOd : prefiks(p[1]);
        z.EAN = p[2].trimmed();
        if (z.EAN.size() > 20)
            throw TBladPlikuPSK(QStringLiteral("Plik %1, linia %2: kod EAN dłuższy niż 20 znaków").arg(nazwa).arg(nr).toStdString());
        z.GrupaProd = wymaganaLiczba(p[3], nazwa, nr);
        z.Dzielnik = wymaganaLiczba(p[4], nazwa, nr);
        z.IloscPunktow = wymaganaLiczba(p[5], nazwa, nr);
        // The last field may itself contain semicolons, so the remaining parts are joined again
        // before the cut to 40 characters. "1;400000;;123;5;10;1;A;B" gives both prefixes 400000,
        // EAN 123, group 5, divisor 10, 1 point and the text "A;B".
        z.SposobZaokraglania = p.mid(6).join(QLatin1Char(';')).left(40);
        b.Zakresy << z;
    }
    return b;
}

TKontekstImportuPSK *KontekstImportuPSK()
{
    return g_kontekst;
}

// Only the pointer is kept, so the context must stay alive until it is replaced or set to null.
void SetKontekstImportuPSK(TKontekstImportuPSK *kontekst)
{
    g_kontekst = kontekst;
}

void PokazBladTerminala(const QString &tekst)
{
    prompt().message({}, Prompt::Critical, QStringLiteral("Błąd terminala EFTPOS"), tekst, Prompt::Ok);
}

TImportPSK::TImportPSK(TKontekstImportuPSK &k) : m_k(k) {}

// Has to run before any import. Without global settings the folders are empty and the station
// number is 0.
void TImportPSK::CzytajUstawieniaPSK()
{
    SAPDir = folder(m_k.global, "SAPDir");
    SAPDirImport = folder(m_k.global, "SAPDirImport");
    SAPDirArch = folder(m_k.global, "SAPDirArch");
    NrStacji = m_k.global ? liczba(m_k.global->ReadString(kSekcjaSAP, QStringLiteral("NrStacji"), QStringLiteral("0"))) : 0;
}

// Any path in the name is dropped, so the result lies directly in SAPDirImport.
QString TImportPSK::wejscie(const QString &fileName) const
{
    return SAPDirImport + QFileInfo(fileName).fileName();
}

// QFile::rename does not overwrite, so an older file of the same name is removed first. With
// 'jakJest' that file is kept; the move then fails and false tells the caller that the input is
// still in place. False also comes back when no archive folder is set.
bool TImportPSK::doArchiwum(const QString &fileName, bool jakJest)
{
    const QString nazwa = QFileInfo(fileName).fileName();
    if (SAPDirArch.isEmpty())
        return false;
    QDir().mkpath(SAPDirArch);
    if (!jakJest)
        QFile::remove(SAPDirArch + nazwa);
    return QFile::rename(wejscie(nazwa), SAPDirArch + nazwa);
}

void TImportPSK::usun(const QString &fileName)
{
    QFile::remove(wejscie(fileName));
}

void TImportPSK::ImportujPlikiPSK()
{
    if (SAPDirImport.isEmpty())
        return;
    const QDir dir(SAPDirImport);
    // Gives the first match by name, or an empty string. One file of each kind is handled per
    // login, and further ones wait for the next.
    const auto pierwszy = [&dir](const char *wzor) {
        const QStringList l = dir.entryList({QString::fromLatin1(wzor)}, QDir::Files, QDir::Name);
        return l.isEmpty() ? QString() : l.first();
    };
    if (const QString p = pierwszy("*.pgs"); !p.isEmpty())
        ImportujGrProdKKI(p);
    if (const QString p = pierwszy("prod*.pds"); !p.isEmpty())
        ImportujProdKKI(p);
    if (const QString p = pierwszy("fltconf?.zrt"); !p.isEmpty())
        ImportujGrupyFloty(p);
    if (const QString p = pierwszy("bank*.zrt"); !p.isEmpty())
        ImportujBankKKI(p);
}

// The file name carries the station in characters 0 to 3 and the version in 4 to 7: "00120007.pgs"
// is for station 12, version 7. The global settings must exist, which AfterUserLogin checks.
void TImportPSK::ImportujGrProdKKI(const QString &fileName)
{
    const QString nazwa = QFileInfo(fileName).fileName();
    const int stacja = liczba(nazwa.mid(0, 4));
    const int wersja = liczba(nazwa.mid(4, 4));
    if (stacja != NrStacji) {
        PokazBladTerminala(QStringLiteral("Odebrany plik %1 jest przeznaczony dla stacji o numerze %2. Plik nie będzie importowany!")
                               .arg(nazwa)
                               .arg(stacja));
        // A foreign file is deleted when it cannot be archived, so that it does not raise the same
        // message at every login.
        if (!doArchiwum(nazwa, true))
            usun(nazwa);
        return;
    }
    if (wersja <= m_k.global->ReadInteger(kSekcjaFlotaPSK, QStringLiteral("verGrProd"), 0)) {
        usun(nazwa);
        return;
    }
    const std::optional<QStringList> linie = czytajLinie(wejscie(nazwa));
    if (!linie)
        return PokazBladTerminala(QStringLiteral("Nie można odczytać pliku %1").arg(nazwa));
    try {
        // Parsing comes before the delete, so a malformed file leaves the table untouched.
        const QList<TGrupaProdKKI> grupy = ParsujGrProdKKI(*linie, nazwa);
        db::Transaction tr(m_k.db);
        db::SqlQuery(m_k.db).run(QStringLiteral("delete from grprodkki"));
        db::SqlQuery ins(m_k.db, QStringLiteral("insert into grprodkki (nrgrupy, datapocz, datakoniec, opis, punkty) "
                                                "values (:nr, :od, :do, :opis, :punkty)"));
        for (const TGrupaProdKKI &g : grupy) {
            ins.bind(QStringLiteral(":nr"), g.NrGrupy).bind(QStringLiteral(":od"), g.DataPocz).bind(QStringLiteral(":do"), g.DataKoniec);
            ins.bind(QStringLiteral(":opis"), g.Opis).bind(QStringLiteral(":punkty"), g.Punkty);
            ins.run();
        }
        m_k.global->WriteInteger(kSekcjaFlotaPSK, QStringLiteral("verGrProd"), wersja);
        AktualizujTerminalPSK(wersja);
        doArchiwum(nazwa, false);
        tr.commitOrThrow();
    } catch (const std::exception &e) {
        PokazBladTerminala(QString::fromUtf8(e.what()));
    }
}

void TImportPSK::ImportujProdKKI(const QString &fileName)
{
    const QString nazwa = QFileInfo(fileName).fileName();
    // Characters 4 to 7 follow the "prod" of the search pattern: "prod0012.pds" has version 12.
    const int wersja = liczba(nazwa.mid(4, 4));
    if (wersja <= m_k.global->ReadInteger(kSekcjaFlotaPSK, QStringLiteral("verProdGr"), 0)) {
        usun(nazwa);
        return;
    }
    const std::optional<QStringList> linie = czytajLinie(wejscie(nazwa));
    if (!linie)
        return PokazBladTerminala(
            QStringLiteral("Wystąpił błąd podczas odczytu pliku %1 zawierającego konfigurację artykułów dla PSK").arg(nazwa));
    try {
        db::Transaction tr(m_k.db);
        const QList<TProdKKI> produkty = ParsujProdKKI(*linie, nazwa);
        db::SqlQuery(m_k.db).run(QStringLiteral("delete from prodkki"));
        db::SqlQuery ins(m_k.db, QStringLiteral("insert into prodkki (ean, nrgrupy) values (:ean, :nr)"));
        for (const TProdKKI &p : produkty) {
            ins.bind(QStringLiteral(":ean"), p.EAN).bind(QStringLiteral(":nr"), p.NrGrupy);
            ins.run();
        }
        m_k.global->WriteInteger(kSekcjaFlotaPSK, QStringLiteral("verProdGr"), wersja);
        doArchiwum(nazwa, false);
        tr.commitOrThrow();
    } catch (const std::exception &e) {
        PokazBladTerminala(QString::fromUtf8(e.what()));
    }
}

void TImportPSK::ImportujGrupyFloty(const QString &fileName)
{
    const QString nazwa = QFileInfo(fileName).fileName();
    const std::optional<QStringList> linie = czytajLinie(wejscie(nazwa));
    // The empty list has to be excluded before first() is called below.
    if (!linie || linie->isEmpty())
        return;
    const QDate data = dataYMD(linie->first());
    const QDate dzis = (m_k.clock ? *m_k.clock : systemClock()).now().date();
    // The day named in the file does not count as due: a file dated 20240510 waits on 10 May and
    // is imported from 11 May on. One without a valid date is left in place as well.
    if (!data.isValid() || data >= dzis)
        return;   // not due yet: looked at again after the next login
    try {
        db::Transaction tr(m_k.db);
        const QList<TGrupaFloty> grupy = ParsujGrupyFloty(linie->mid(1), nazwa);
        db::SqlQuery(m_k.db).run(QStringLiteral("delete from grupflot"));
        db::SqlQuery ins(m_k.db, QStringLiteral("insert into grupflot (kodgrupy, wymaganynrrej, ean, rabat) "
                                                "values (:kod, :nrrej, :ean, :rabat)"));
        for (const TGrupaFloty &g : grupy) {
            ins.bind(QStringLiteral(":kod"), g.KodGrupy).bind(QStringLiteral(":nrrej"), g.WymaganyNrRej);
            ins.bind(QStringLiteral(":ean"), g.EAN).bind(QStringLiteral(":rabat"), g.Rabat);
            ins.run();
        }
        // The file is moved only after the commit. If the commit throws, it stays in the import
        // folder for another attempt.
        tr.commitOrThrow();
        doArchiwum(nazwa, false);
    } catch (const std::exception &e) {
        PokazBladTerminala(QString::fromUtf8(e.what()));
    }
}

void TImportPSK::ImportujBankKKI(const QString &fileName)
{
    const QString nazwa = QFileInfo(fileName).fileName();
    const std::optional<QStringList> wczytane = czytajLinie(wejscie(nazwa));
    if (!wczytane)
        return PokazBladTerminala(QStringLiteral("Nie można odczytać pliku %1").arg(nazwa));
    TPlikBankKKI plikBanku;
    try {
        plikBanku = ParsujBankKKI(*wczytane, nazwa);
    } catch (const TBladPlikuPSK &e) {
        return PokazBladTerminala(QString::fromUtf8(e.what()));
    }
    // A wrong header or footer condemns the whole file, so it is reported once and deleted.
    if (!plikBanku.Blad.isEmpty()) {
        PokazBladTerminala(plikBanku.Blad);
        return usun(nazwa);
    }
    const QString wersja = plikBanku.Wersja;
    // Versions are compared as text and only for equality, so any different version is imported, a
    // lower one included.
    if (wersja == m_k.global->ReadString(kBankKKI, QStringLiteral("ver"), QString())) {
        usun(nazwa);
        return;
    }
    const QDateTime teraz = (m_k.clock ? *m_k.clock : systemClock()).now();
    // Due from midnight at the start of its date, unlike the fleet group file, which waits until
    // the following day.
    if (QDateTime(plikBanku.Data, QTime(0, 0)) > teraz)
        return;   // waits for its day
    try {
        db::Transaction tr(m_k.db);
        db::SqlQuery(m_k.db).run(QStringLiteral("delete from bankkki"));
        db::SqlQuery ins(m_k.db, QStringLiteral(
            "insert into bankkki (prefixod, prefixdo, ean, grupaprod, dzielnik, iloscpunktow, sposobzaokraglania) "
            "values (:od::numeric, :do::numeric, :ean, :grupa, :dzielnik, :punkty, :sposob)"));
        for (const TZakresBankKKI &z : plikBanku.Zakresy) {
            ins.bind(QStringLiteral(":od"), z.PrefixOd).bind(QStringLiteral(":do"), z.PrefixDo).bind(QStringLiteral(":ean"), z.EAN);
            ins.bind(QStringLiteral(":grupa"), z.GrupaProd).bind(QStringLiteral(":dzielnik"), z.Dzielnik);
            ins.bind(QStringLiteral(":punkty"), z.IloscPunktow).bind(QStringLiteral(":sposob"), z.SposobZaokraglania);
            ins.run();
        }
        m_k.global->WriteString(kBankKKI, QStringLiteral("ver"), wersja);
        tr.commitOrThrow();
        // Deleted after the commit, so a failed import keeps its input. Bank files are not
        // archived.
        usun(nazwa);
    } catch (const std::exception &e) {
        PokazBladTerminala(QString::fromUtf8(e.what()));
    }
}

// Sends the tables in SAPDir to the terminal and then activates the version. Errors the terminal
// reports are shown and not thrown, so the calling import carries on. The callbacks of the context
// are optional and each is tested before use.
void TImportPSK::AktualizujTerminalPSK(int wersja)
{
    if (!m_k.terminal) {
        // No automation of the terminal exists on this system: the table
        // waits in SAPDir for the terminal's own download.
        WriteLogFile(QStringLiteral("ImportPSK.log"),
                     QStringLiteral(" - brak obsługi terminala PSK, tablice w wersji %1 nie zostały wysłane").arg(wersja));
        qCInfo(lcImportPSK) << "no terminal automation: version" << wersja << "not sent";
        return;
    }
    if (m_k.pokazInfo)
        m_k.pokazInfo(QStringLiteral("Aktualizacja tablic PSK w terminalu..."));
    if (m_k.terminal->PobierzTablice(SAPDir) != ITerminalPSK::kGotowe) {
        PokazBladTerminala(m_k.terminal->TekstBledu());
    } else {
        if (m_k.czekaj)
            m_k.czekaj(10000);
        // Activation is tried only after a successful download, with the optional wait between the
        // two.
        if (m_k.terminal->AktywujWersje(wersja) == ITerminalPSK::kGotowe) {
            // The station settings record the version active in the terminal, while the key of the
            // same name in the global settings records the version of the table.
            if (m_k.stacja)
                m_k.stacja->WriteInteger(kSekcjaFlotaPSK, QStringLiteral("verGrProd"), wersja);
        } else {
            PokazBladTerminala(m_k.terminal->TekstBledu());
        }
    }
    // Reached after success and after a reported error alike, so the notice opened above is closed
    // in both cases.
    if (m_k.zamknijInfo)
        m_k.zamknijInfo();
}

void TImportOnUserLogin::AfterUserLogin()
{
    TKontekstImportuPSK *k = KontekstImportuPSK();
    // The importers use the global settings without a test of their own, so this check has to stay
    // ahead of them. Without a context the login simply goes on.
    if (!k || !k->global)
        return;
    TImportPSK imp(*k);
    imp.CzytajUstawieniaPSK();
    imp.ImportujPlikiPSK();
}

} // namespace vask::fleet

namespace vask::fleet {

void RejestrujObiektyFloty(TExtSrvMgr &mgr)
{
    mgr.RegisterFactory(CLASS_ImportOnUserLogin, QStringLiteral("ImportOnUserLogin"),
                        [] { return std::make_unique<TImportOnUserLogin>(); });
    mgr.RegisterFactory(CLASS_ExportPersonalization, QStringLiteral("ExportPersonalization"),
                        [] { return std::make_unique<TExportPersonalization>(); });
    // Only the import is attached to the login event; the export class is registered as a factory
    // and nothing more.
    mgr.RegisterExtServer(IID_IUserLoginAfter, CLASS_ImportOnUserLogin);
}

} // namespace vask::fleet
