#pragma once

// The station variables: read once while the program starts and held for the
// whole run. Safe from any thread (a copy comes back).

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace vask {

class TRegAccess;

// Bits of OpcjeStacji. Bit 2 (documents of the dispensers' owner) is never set
// here, so windows never offer the owner choice.
inline constexpr quint32 OpcjaSterowanieDystrybutorow = 1;
inline constexpr quint32 OpcjaDokumentyWlasciciela = 2;
inline constexpr quint32 Opcja4 = 4;
inline constexpr quint32 Opcja8 = 8;

// The base date of the document access limit: written when the setting is
// missing; a later date puts the limit in force.
QDateTime DostepDoDokumentowBaseDate();

struct TStationVars
{
    qint32 TerminalID = 0;
    quint8 Rodzaj = 2;               // station kind, see RodzajStacji
    QString WorkstationName;         // the profile's station name
    bool KodKreskWymagany = true;
    qint32 PlatnoscGotowka = 0;      // FORMPLAT.ID of cash
    // Siec\StacjaKonf
    bool SterowanieDystrybutorow = true;
    bool Surowce = false;
    bool Bar = false;
    bool RozoReraroru = false;
    bool BO = false;
    bool Filtr = true;
    bool DrukarkiFiskON = true;
    // Not a setting: the start left the fiscal printer off (switched off
    // above, or its device service absent).
    bool DrukarkaFiskWylaczona = false;
    // Other sections
    bool ZdejmijZMagazynuTowarZlozony = false;
    bool WielowalutowoscON = false;
    bool DzialIDZKarty = false;
    bool ZawszeParagon = false;
    bool EmailDokElektroniczne = false;   // Sprzedaz\DokElektroniczne\Email, Enabled
    bool MMWymagaWyboruMagazynu = false;
    bool NieUwalniajJesliSaTankowania = false;
    qint32 KiedyUwalniac = 0;
    quint32 OpcjeStacji = 0;
    QString SAPDir;
    QString SAPEventDir;
    QString SAPDirImport;
    // The document access limit: documents dated before the date may not be used.
    bool OgraniczenieDostepuDoDokumentow = false;
    QDateTime DostepDoDokumentowOdDaty;
    QString PTPath;        // as the settings hold it, one trailing "\"
    QString PTDir;         // the same folder on this machine, one trailing "/"
    QString TmpDir;        // the program's temporary folder, trailing "/"
    QString ListaAsoParam1;
    QString ListaAsoParam2;
    QStringList PrinterNames;   // printers 1 to 10 of the workstation
    QString NumerDrukFisk;      // the workstation's fiscal printer number
    bool PolaczenieDB = true;   // dispenser commands through the tables
    QString ComputerName;
    QString ComputerUser;
    // Read by the main form's creation.
    qint32 SzerokoscPapieruNaFiskalnej = 57;
    // The discount log switches are held by the discount engine (discountlog.h).
};

TStationVars StationVars();
void SetStationVars(const TStationVars &vars);

// The station kind of the value of Siec\Rodzaj (upper case): a missing value,
// "PRYWATNA" and "INNA" 2, "PATRONATZRT" 1, "WARSZTAT" and "OLEJ" 3, "BAR" 5,
// "MARKET" 6, anything else 0 (a station of the fuel company itself).
quint8 RodzajStacji(const QString &value, bool exists);

// Writes Dokumenty\DostepDoDokumentowOdDaty with the base date when missing
// and reads it; 'active' tells whether it is later than the base date.
QDateTime OgraniczenieCzasoweDokumentow(TRegAccess &global, bool &active);

// The program's temporary folder <root>/tmp/<station>/, made when missing; a
// station name that would leave the folder is reduced to a plain name.
QString ProgramTempDir(const QString &root, const QString &station);
// Deletes the files of the folder last written more than 24 hours before
// 'now'; never the folder itself nor younger files (another process may be
// printing from it).
bool CleanProgramTempDir(const QString &dir, const QDateTime &now);

// TrybWlascicielDystrybutora of Server_Dystrybutorow in the settings of the
// workstation "DSERV", written true when missing; read on first use and then
// kept. LoadTrybWlascicielDystrybutora reads it again now.
bool CzyTrybWlascicielDystrybutora();
bool LoadTrybWlascicielDystrybutora();

} // namespace vask
