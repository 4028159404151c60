/*
 * Turns the positions of an order into lines of an export file and saves such lines to disk. Both
 * export variants hand a field lookup to one shared routine, which reads the folder, the separator
 * and the column slots from the settings on each call, so a changed setting takes effect with the
 * next export. The lines are appended to the caller's list and the folder is handed back. Naming
 * the file and saving it are separate steps for the caller, which joins the folder and the name
 * itself.
 */
#include "invoicing/elekdost.h"

#include "core/settings/regaccess.h"
#include "platform/installpaths.h"

#include "core/util/codepages.h"

#include <QDir>
#include <QSaveFile>

namespace vask::purchases {

namespace {

const QString kSekcja = QStringLiteral("Zamowienia\\eksport");

struct Slot
{
    const char *name;
    int def;   // 0: not written
};

// Slots 1 to 12 in order.
const Slot kSloty[12] = {
    {"ExPoleNazwaPTPoz", 4}, {"ExPoleKodDostPoz", 3}, {"ExPoleIloscPoz", 5}, {"ExPoleKodKreskPoz", 1},
    {"ExPoleCenaPoz", 6},    {"ExPoleVATPoz", 7},     {"ExPoleSWWPoz", 8},   {"ExPoleJedPoz", 9},
    {"ExPoleIndTowPoz", 0},  {"ExPoleCenaSprz", 11},  {"ExPoleStacjaID", 10}, {"ExPoleIndTowPozCent", -1},
};

// Pattern "0.00" (or "0.000") with a decimal comma.
QString liczbaStala(Currency c, int decimals)
{
    return c.toDecimalString(decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A name that stays a plain file name in its folder.
QString bezpiecznaNazwa(QString nazwa)
{
    static const QString zakazane = QStringLiteral("\\/:*?\"<>|");
    for (QChar &c : nazwa)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || zakazane.contains(c))
            c = QLatin1Char('-');
    // A name of nothing but dots, such as "..", would stand for a folder, so it becomes dashes of
    // the same length. An empty name starts out false here and stays empty.
    bool tylkoKropki = !nazwa.isEmpty();
    for (const QChar c : nazwa)
        tylkoKropki = tylkoKropki && c == QLatin1Char('.');
    if (tylkoKropki)
        nazwa.fill(QLatin1Char('-'));
    return nazwa;
}

} // namespace

TElekDostEksport::TElekDostEksport(TRegAccess *global, const QDateTime &now) : m_global(global), m_now(now) {}

QString TElekDostEksport::LiczbaOgolna(Currency c)
{
    // Four decimals guarantee a point, at which the removal of zeros stops: 100 goes "100.0000",
    // "100.", "100" and keeps its own zeros, while 2.5 goes "2.5000", "2.5", "2,5".
    QString t = c.toDecimalString(4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The program's settings are looked up at each call rather than kept. The result can still be
// null, so each user of it in this class tests for that.
TRegAccess *TElekDostEksport::reg() const
{
    return m_global ? m_global : GlobalRegAccess();
}

// The 0 for a missing value lies outside the field numbers 1 to 12, so a slot that was never
// stored counts as switched off.
int TElekDostEksport::GetValIfExist(const QString &Path, const QString &Ident)
{
    TRegAccess *r = reg();
    if (!r || !r->ValueExists(Path, Ident))
        return 0;
    return r->ReadInteger(Path, Ident, 0);
}

void TElekDostEksport::Zamowienia_OdczytajKonfiguracje(QString &ExportPath, QString &Separator)
{
    TRegAccess *r = reg();
    ExportPath.clear();
    // Set before the test for missing settings, so that the caller gets a usable separator and an
    // empty folder even then.
    Separator = QStringLiteral(";");
    if (!r)
        return;
    if (!r->ValueExists(kSekcja, QStringLiteral("ZapisKonfiguracji"))) {
        // A default of 0 is stored, one of -1 is not: ExPoleIndTowPoz appears in the settings as
        // 0, ExPoleIndTowPozCent does not appear. Both are read back as 0 and give no column.
        for (const Slot &s : kSloty)
            if (s.def >= 0)
                r->WriteInteger(kSekcja, QString::fromLatin1(s.name), s.def);
        r->WriteString(kSekcja, QStringLiteral("ExSeparator"), QStringLiteral(";"));
        r->WriteString(kSekcja, QStringLiteral("ExSciezka"), QString());
        r->WriteString(kSekcja, QStringLiteral("ExNazwaPliku"), QStringLiteral("Zamowienie_%nrdok%_%data%"));
        // Written last, so a first run that breaks off halfway writes its defaults again next
        // time. Once it exists, a single value deleted later is not restored.
        r->WriteDateTime(kSekcja, QStringLiteral("ZapisKonfiguracji"), m_now);
    }
    // An empty separator is replaced below: it would run the columns together on output and cut a
    // prepared line between single characters.
    Separator = r->ReadString(kSekcja, QStringLiteral("ExSeparator"), QStringLiteral(";"), true);
    if (Separator.isEmpty())
        Separator = QStringLiteral(";");
    // The folder keeps its case here: folder names on this machine are case-sensitive.
    const QString folder = r->ReadString(kSekcja, QStringLiteral("ExSciezka"), QString());
    if (!folder.trimmed().isEmpty()) {
        ExportPath = platform::mapWindowsPath(folder.trimmed());
        if (!ExportPath.endsWith(QLatin1Char('/')))
            ExportPath += QLatin1Char('/');
        QDir().mkpath(ExportPath);
    }
}

bool TElekDostEksport::eksport(int count, const std::function<QString(int row, int field)> &pole, QStringList &S,
                               QString &ExportPath)
{
    QString separator;
    Zamowienia_OdczytajKonfiguracje(ExportPath, separator);
    // The order of the columns is the order of the slots, and the stored number picks the content,
    // so one field may appear in several columns. The numbers are read once for all rows.
    int pola[12];
    for (int i = 0; i < 12; ++i)
        pola[i] = GetValIfExist(kSekcja, QString::fromLatin1(kSloty[i].name));
    const QString stacja = QString::number(GetValIfExist(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID")));
    bool wynik = true;
    for (int row = 0; row < count; ++row) {
        QString linia;
        bool pusta = true;
        for (int v : pola) {
            // A slot left out leaves no separator behind. The defaults 4, 3, 5, 1, 6, 7, 8, 9, 0,
            // 11, 10 and none give ten columns, starting with barcode, quantity and price.
            if (v < 1 || v > 12)
                continue;
            QString tekst = v == 11 ? stacja : pole(row, v);
            // Must come before the blank is put in below, or an empty barcode would go unnoticed.
            if (v == 4 && tekst.isEmpty())
                wynik = false;
            if (tekst.isEmpty())
                tekst = QStringLiteral(" ");
            // Tests for the first column used, not for the first slot, so a line has no leading
            // separator when the first slots are switched off.
            if (pusta)
                linia = tekst;
            else
                linia += separator + tekst;
            pusta = false;
        }
        if (!linia.isEmpty())
            S << linia;
    }
    return wynik;
}

bool TElekDostEksport::ElektronicznaDostawa_Export(const QStringList &LineSourceData, QStringList &S,
                                                   QString &ExportPath)
{
    // The separator is known only once the configuration is read.
    QString path, separator;
    // This reading serves the split alone; eksport reads the configuration again for the output.
    Zamowienia_OdczytajKonfiguracje(path, separator);
    QList<QStringList> linie;
    for (const QString &zrodlo : LineSourceData)
        linie << zrodlo.split(separator);
    // value() gives an empty string past the end, so a short prepared line yields blanks instead
    // of an access out of range. The empty part after the last separator is never asked for.
    return eksport(
        linie.size(), [&](int row, int v) { return linie[row].value(v - 1); }, S, ExportPath);
}

bool TElekDostEksport::ElektronicznaDostawa_Export(const QList<TPozycjaEksportu> &oqSourceData, QStringList &S,
                                                   QString &ExportPath)
{
    return eksport(
        oqSourceData.size(),
        [&](int row, int v) -> QString {
            const TPozycjaEksportu &p = oqSourceData[row];
            switch (v) {
            case 1: return p.NazwaPozTow;
            case 2: return p.KodDost;
            case 3: return LiczbaOgolna(p.ilosc);
            case 4: return p.EAN;
            case 5: return LiczbaOgolna(p.CenaPoz);
            case 6: return LiczbaOgolna(p.VAT);
            case 7: return p.SWW;
            case 8: return p.NazwaJed;
            case 9: return p.IndTow;
            case 10: return QStringLiteral("0");
            case 12: return QString::number(p.CentralaID);
            // Field 11 does not arrive here, as eksport fills it from the station setting.
            default: return QString();
            }
        },
        S, ExportPath);
}

void TElekDostEksport::Zamowienie_PrzygotujPozycje(QStringList &PozTowItems, const QString &Nazwa,
                                                   const QString &KodKreskowy, const QString &JednZak, Currency Ilosc,
                                                   Currency CenaZakNetto, Currency CenaSprzBrutto, const QString &SWW,
                                                   Currency VAT, const QString &IndTowaru, qint32 DoCentraliStacjaID,
                                                   qint32 CentralaID, const QString &Separator)
{
    // The place in this list plus one is the field number by which the export reads the line back,
    // so the order must not change. For the same reason Separator has to be the configured one.
    const QStringList pola{Nazwa,
                           QString(),
                           liczbaStala(Ilosc, 3),
                           KodKreskowy,
                           liczbaStala(CenaZakNetto, 2),
                           LiczbaOgolna(VAT),
                           SWW,
                           JednZak,
                           IndTowaru,
                           liczbaStala(CenaSprzBrutto, 2),
                           QString::number(DoCentraliStacjaID),
                           QString::number(CentralaID)};
    QString linia;
    for (const QString &p : pola)
        linia += p + Separator;
    PozTowItems << linia;
}

bool TElekDostEksport::ZapiszPlikEksportu(const QString &path, const QStringList &lines, QString *error)
{
    QByteArray bytes;
    for (const QString &l : lines)
        bytes += encodeCodePage(l + QStringLiteral("\r\n"), CodePage::Windows1250);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure in any of
    // the three steps leaves an earlier file of that name untouched.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

QString TElekDostEksport::Zamowienia_PrzygotujNazwePliku(const QString &NrDok, const QString &Data,
                                                     const QString &StacjaID)
{
    TRegAccess *r = reg();
    const QString def = QStringLiteral("Zamowienie_%nrdok%_%data%");
    QString nazwa = r ? r->ReadString(kSekcja, QStringLiteral("ExNazwaPliku"), def) : def;
    // An empty value takes its label away too. With neither number nor date the default pattern
    // gives "Zamowienie__", which the last replacement shortens to "Zamowienie_".
    nazwa.replace(QStringLiteral("%nrdok%"), NrDok.isEmpty() ? QString() : QStringLiteral("Nr_") + NrDok);
    nazwa.replace(QStringLiteral("%data%"), Data.isEmpty() ? QString() : QStringLiteral("z Dnia_") + Data);
    nazwa.replace(QStringLiteral("%stacjaid%"), StacjaID.isEmpty() ? QString() : QStringLiteral("ze_Stacji_") + StacjaID);
    // One left-to-right pass, as QString::replace does it.
    nazwa.replace(QStringLiteral("__"), QStringLiteral("_"));
    // Comes last, so that characters brought in by the number, the date or the station are covered
    // as well as those of the pattern.
    return bezpiecznaNazwa(nazwa);
}

} // namespace vask::purchases
