#pragma once

// What the fleet windows share: the settings they follow, the new keys of
// vehicles and drivers, and the save message of the editors.

#include "core/util/types_.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class TRegAccess;
}

namespace vask::fleet {

// The switches of the fleet windows, read once when a window opens.
struct TUstawieniaFloty
{
    bool BO = false;                 // Siec\StacjaKonf BO: the station's fleet-card functions
    bool PIN = false;                // BO PIN: the PIN field is shown
    int DlugoscPin = 4;              // BO DlugoscPin: digits a typed PIN may have
    bool FakturowanieGrup = false;   // Dokumenty FakturowanieGrupPojazdow
    bool VIP = false;                // BO VIP: the VIP function
    bool PrawoVIP = false;           // the user holds bit 2 of rights section 64
    bool Filtr = true;               // Siec\StacjaKonf Filtr: pickers search by any part
    bool NieunikalneNrRej = false;   // the user holds bit 16384 of rights section 94
    bool DoCentraliKontrahenci = false;
    QDateTime ExpOstatniKontrah;     // DoCentrali ExpOstatniKontrah
    int Rodzaj = 0;                  // the station kind; 3 a workshop

    // The VIP condition: VIP drivers are shown only when it holds or the
    // function is off.
    bool WarunekVIP() const { return VIP && PrawoVIP; }
};

// The settings as 'global' holds them, with the user's rights and the
// station's start-up flags.
TUstawieniaFloty CzytajUstawieniaFloty(TRegAccess &global, bool bo, bool filtr, int rodzaj,
                                       const TTabelaUprawnien &prawa);

// The tables whose new keys the lists take before the editor opens.
enum class TabelaFloty { Auto, BOKierowca };

// The next value of the table's sequence, drawn again while it is not above
// the table's largest ID (rows copied in from the head office carry keys the
// sequence never gave). Raises DbException.
qint32 NoweIDFloty(const QSqlDatabase &db, TabelaFloty tabela);

// "Podczas zapisu wystąpił błąd o treści: ", a line break and the error.
QString KomunikatBleduZapisu(const QString &blad);

// A PIN as the tills read it: empty, up to 'dlugosc' digits typed here, or
// 16 or more characters given by the head office (which the station keeps
// as it stands).
bool PinZCentrali(const QString &pin);
bool PinPoprawny(const QString &pin, int dlugosc);

// The registration-number keys: a typed character raised to upper case, or
// a null QChar for one that is dropped. The vehicle editor accepts the
// underscore, the dictionary does not.
QChar ZnakNrRej(QChar c, bool podkreslenie);
QString FiltrujNrRej(const QString &tekst, bool podkreslenie);

// The row of a list with that ID, -1 when none.
template <class Wiersze>
int WierszOID(const Wiersze &wiersze, qint32 id)
{
    for (int i = 0; i < int(wiersze.size()); ++i)
        if (wiersze[i].ID == id)
            return i;
    return -1;
}

// The first row whose field ('pole' of a row) starts with 'tekst', in any
// case; -1 when none.
template <class Wiersze, class Pole>
int WierszZPrefiksem(const Wiersze &wiersze, const QString &tekst, Pole pole)
{
    for (int i = 0; i < int(wiersze.size()); ++i)
        if (pole(wiersze[i]).startsWith(tekst, Qt::CaseInsensitive))
            return i;
    return -1;
}

// A text by key of the fleet windows (section, key) with its Polish default,
// as the program's language file gives it.
QString TekstFloty(const QString &sekcja, const QString &klucz, const QString &domyslny);

} // namespace vask::fleet
