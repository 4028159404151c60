/*
 * Builds the lines and the file name of an order export from global settings.
 * ElektronicznaDostawa_Export first has Zamowienia_OdczytajKonfiguracje fill in missing defaults
 * and give folder and separator, then reads the slot settings and rearranges the fields of each
 * prepared line to match. Nothing here writes the export file itself; the caller gets lines,
 * folder and name.
 */
#include "invoicing/elekdost.h"

#include "core/settings/regaccess.h"
#include "platform/installpaths.h"

#include <QDir>

namespace vask::purchases {

namespace {

const QString kSekcja = QStringLiteral("Zamowienia\\eksport");

// One output column: the setting's name and the field number it gets by default. A default of 0 is
// stored and leaves the column out, while a negative one is not stored at all; GetValIfExist then
// answers 0, with the same effect on the export.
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

} // namespace

TElekDostEksport::TElekDostEksport(TRegAccess *global, const QDateTime &now) : m_global(global), m_now(now) {}

TRegAccess *TElekDostEksport::reg() const
{
    return m_global ? m_global : GlobalRegAccess();
}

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
    Separator = QStringLiteral(";");
    if (!r)
        return;
    // ZapisKonfiguracji is written last, so a run broken off before it writes the defaults again
    // next time. Once it exists, the user's values are left alone.
    if (!r->ValueExists(kSekcja, QStringLiteral("ZapisKonfiguracji"))) {
        for (const Slot &s : kSloty)
            if (s.def >= 0)
                r->WriteInteger(kSekcja, QString::fromLatin1(s.name), s.def);
        r->WriteString(kSekcja, QStringLiteral("ExSeparator"), QStringLiteral(";"));
        r->WriteString(kSekcja, QStringLiteral("ExSciezka"), QString());
        r->WriteString(kSekcja, QStringLiteral("ExNazwaPliku"), QStringLiteral("Zamowienie_%nrdok%_%data%"));
        r->WriteDateTime(kSekcja, QStringLiteral("ZapisKonfiguracji"), m_now);
    }
    Separator = r->ReadString(kSekcja, QStringLiteral("ExSeparator"), QStringLiteral(";"), true);
    // An empty separator could neither split the prepared lines nor keep the columns apart.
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

bool TElekDostEksport::ElektronicznaDostawa_Export(const QStringList &LineSourceData, QStringList &S,
                                               QString &ExportPath)
{
    QString separator;
    Zamowienia_OdczytajKonfiguracje(ExportPath, separator);
    // Indexed by output column, holding field numbers: with the defaults a line starts with fields
    // 4, 3, 5 and 1.
    int pola[12];
    for (int i = 0; i < 12; ++i)
        pola[i] = GetValIfExist(kSekcja, QString::fromLatin1(kSloty[i].name));
    const QString stacja = QString::number(GetValIfExist(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID")));
    bool wynik = true;
    for (const QString &zrodlo : LineSourceData) {
        const QStringList elementy = zrodlo.split(separator);
        QString linia;
        bool pusta = true;
        for (int v : pola) {
            if (v < 1 || v > 12)
                continue;
            // Field numbers count from 1, list indexes from 0. Field 11 comes from the settings
            // whatever the prepared line holds, and a line that is too short gives empty text.
            QString tekst = v == 11 ? stacja : (v - 1 < elementy.size() ? elementy[v - 1] : QString());
            if (v == 4 && tekst.isEmpty())
                wynik = false;
            // Must follow the barcode test above, which would otherwise never see an empty text.
            if (tekst.isEmpty())
                tekst = QStringLiteral(" ");
            if (pusta)
                linia = tekst;
            else
                linia += separator + tekst;
            pusta = false;
        }
        // Each used column adds at least a blank, so a line is empty only when all slots are
        // switched off.
        if (!linia.isEmpty())
            S << linia;
    }
    return wynik;
}

// An empty argument removes its placeholder together with its prefix. With the default pattern, no
// number and the date 5.03, "Zamowienie__z Dnia_5.03" is left, and the last step makes it
// "Zamowienie_z Dnia_5.03".
QString TElekDostEksport::Zamowienia_PrzygotujNazwePliku(const QString &NrDok, const QString &Data,
                                                     const QString &StacjaID)
{
    TRegAccess *r = reg();
    const QString def = QStringLiteral("Zamowienie_%nrdok%_%data%");
    QString nazwa = r ? r->ReadString(kSekcja, QStringLiteral("ExNazwaPliku"), def) : def;
    nazwa.replace(QStringLiteral("%nrdok%"), NrDok.isEmpty() ? QString() : QStringLiteral("Nr_") + NrDok);
    nazwa.replace(QStringLiteral("%data%"), Data.isEmpty() ? QString() : QStringLiteral("z Dnia_") + Data);
    nazwa.replace(QStringLiteral("%stacjaid%"), StacjaID.isEmpty() ? QString() : QStringLiteral("ze_Stacji_") + StacjaID);
    // One left-to-right pass, as QString::replace does it.
    nazwa.replace(QStringLiteral("__"), QStringLiteral("_"));
    return nazwa;
}

} // namespace vask::purchases
