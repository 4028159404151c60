#pragma once

// The probe driver's configuration as the configuration window edits it:
// the station's probe switches (global section DServ) and the dispenser
// server's driver settings under \WORKSTATIONS\DSERV, written at security
// level 500. Saving creates that scope when it is missing.

#include <QString>
#include <QStringList>

#include <memory>

namespace vask {
class TRegAccess;
}

namespace vask::forecourt {

struct TSondyKonfigDane
{
    bool SondyPodlaczone = false;
    int PrzeliczItem = 0;      // 0 "WYS" (by height), 1 "TEMP"
    bool Plugged = false;
    int TypItem = 0;           // the item of RodzajeSterownikowSond
    int PortItem = 0;          // COM1..COM20 as 0..19
    int Speed = 9600, DataBit = 8, StopBit = 1;
    QString Parity = QStringLiteral("NONE");
    int Port2Item = 0;         // COM0..COM20; 0: no second port
    QString SciezkaDoPliku;
    bool Reczne = false;       // manual states for tanks without probes
};

// "Nieznany", ..., "Symulator-PumpSim" (stored 0..6 and 101).
const QStringList &RodzajeSterownikowSond();
int PozycjaTypuSterownika(int typ);
int TypSterownikaPozycji(int item);

class TSondyKonfigLogika
{
public:
    // 'stanowisko' rooted at \WORKSTATIONS\DSERV (kept for the window's life).
    TSondyKonfigLogika(TRegAccess *global, std::unique_ptr<TRegAccess> stanowisko);
    ~TSondyKonfigLogika();

    // The stored values; without the scope the design values, the global
    // ones aside.
    TSondyKonfigDane ReadKonfig();
    bool ScopeExists() const;
    // The port text ("COM3", "com3"): its item and its section's values; a
    // text that is no number selects the first item and leaves the values.
    void ReadRSKonfig(const QString &port, TSondyKonfigDane &d);
    void SaveAllKonfig(const TSondyKonfigDane &d);

private:
    TRegAccess *m_global;
    std::unique_ptr<TRegAccess> m_stanowisko;
};

} // namespace vask::forecourt
