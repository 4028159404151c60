/*
 * Loads the probe driver's settings into one TSondyKonfigDane and writes such a record back.
 * Values come from two accessors: the global one, which may be null, and the station's own, whose
 * scope may not exist yet. ReadKonfig leaves a field at its default where its source is missing
 * and hands the first port to ReadRSKonfig for the line settings. SaveAllKonfig turns list
 * positions back into stored numbers, so both directions of each mapping must change together.
 */
#include "devices/forecourt/tanks/sondykonfig.h"

#include "core/settings/regaccess.h"

namespace vask::forecourt {

namespace {

const QString kSondy = QStringLiteral("SONDY");
const QString kDServ = QStringLiteral("DServ");

// Removes "COM" or "com" and parses the rest, so "COM3" gives 3. Mixed case such as "Com3" keeps
// its letters and comes back with *ok false, as does a bare "COM".
int numerPortu(QString text, bool *ok)
{
    text.remove(QStringLiteral("COM")).remove(QStringLiteral("com"));
    return text.trimmed().toInt(ok);
}

} // namespace

const QStringList &RodzajeSterownikowSond()
{
    static const QStringList items = {QStringLiteral("Nieznany"),   QStringLiteral("Veeder-Root"),
                                      QStringLiteral("Petrovend 4"), QStringLiteral("PV 3500"),
                                      QStringLiteral("Petromis"),   QStringLiteral("Doms"),
                                      QStringLiteral("Sondy typ: XMT"), QStringLiteral("Symulator-PumpSim")};
    return items;
}

// With eight names the last position is 7: a stored 101 or more gives 7, 0 to 6 stay as they are,
// and 7 to 100 or a negative number fall back to 0.
int PozycjaTypuSterownika(int typ)
{
    const int last = int(RodzajeSterownikowSond().size()) - 1;
    if (typ >= 101)
        return last;
    return typ >= 0 && typ < last ? typ : 0;
}

int TypSterownikaPozycji(int item)
{
    return item == int(RodzajeSterownikowSond().size()) - 1 ? 101 : item;
}

TSondyKonfigLogika::TSondyKonfigLogika(TRegAccess *global, std::unique_ptr<TRegAccess> stanowisko)
    : m_global(global), m_stanowisko(std::move(stanowisko))
{
}

// Defined here because the header only forward-declares TRegAccess, and destroying the unique_ptr
// needs the complete type.
TSondyKonfigLogika::~TSondyKonfigLogika() = default;

bool TSondyKonfigLogika::ScopeExists() const
{
    return m_stanowisko && m_stanowisko->CheckDefaultPathOK();
}

TSondyKonfigDane TSondyKonfigLogika::ReadKonfig()
{
    TSondyKonfigDane d;
    if (m_global)
        d.Reczne = m_global->ReadBool(kDServ, QStringLiteral("AktualizacjaStanowSondRecznie"), false);
    // Reczne is read before this return, so it is filled even when the station's scope is missing.
    if (!ScopeExists())
        return d;
    if (m_global) {
        d.SondyPodlaczone = m_global->ReadBool(kDServ, QStringLiteral("SondyPodlaczone"), false);
        d.PrzeliczItem =
            m_global->ReadString(kDServ, QStringLiteral("PrzeliczIlosciPalWzg"), QStringLiteral("WYS")) == QLatin1String("TEMP");
        d.SciezkaDoPliku = m_global->ReadString(QStringLiteral("DSERV\\VoziVuzImport"), QStringLiteral("SciezkaDoPliku"), QString());
    }
    TRegAccess &s = *m_stanowisko;
    d.Plugged = s.ReadBool(kSondy, QStringLiteral("Plugged"), false);
    d.TypItem = PozycjaTypuSterownika(s.ReadInteger(kSondy, QStringLiteral("Typ"), 0));
    ReadRSKonfig(s.ReadString(kSondy, QStringLiteral("PortName"), QStringLiteral("COM1")), d);
    bool ok = false;
    const int p2 = numerPortu(s.ReadString(kSondy, QStringLiteral("PortName_2"), QStringLiteral("COM0")), &ok);
    // This position is the port number itself, with 0 for no port; PortItem below is the number
    // less one. Unreadable text or a number over 20 gives 0.
    d.Port2Item = ok && p2 >= 0 && p2 <= 20 ? p2 : 0;
    return d;
}

void TSondyKonfigLogika::ReadRSKonfig(const QString &port, TSondyKonfigDane &d)
{
    bool ok = false;
    const int n = numerPortu(port, &ok);
    if (!ok || n < 1 || n > 20) {
        d.PortItem = 0;
        return;
    }
    // Set before the null check so that the port is selected even without a station accessor:
    // "COM3" gives item 2.
    d.PortItem = n - 1;
    if (!m_stanowisko)
        return;
    const QString sekcja = QStringLiteral("COM%1").arg(n);
    d.Speed = m_stanowisko->ReadInteger(sekcja, QStringLiteral("Speed"), 9600);
    d.DataBit = m_stanowisko->ReadInteger(sekcja, QStringLiteral("DataBit"), 8);
    d.StopBit = m_stanowisko->ReadInteger(sekcja, QStringLiteral("StopBit"), 1);
    d.Parity = m_stanowisko->ReadString(sekcja, QStringLiteral("Parity"), QStringLiteral("NONE"));
}

void TSondyKonfigLogika::SaveAllKonfig(const TSondyKonfigDane &d)
{
    if (m_global)
        m_global->WriteBool(kDServ, QStringLiteral("AktualizacjaStanowSondRecznie"), d.Reczne);
    if (m_stanowisko) {
        // The server's scope is made here when missing, at its level.
        TRegAccess &s = *m_stanowisko;
        // The level holds for the station writes up to the call with 1000 below; a new station
        // value belongs between the two.
        s.SetSecurityLevel(500);
        s.WriteBool(kSondy, QStringLiteral("Plugged"), d.Plugged);
        s.WriteInteger(kSondy, QStringLiteral("Typ"), TypSterownikaPozycji(d.TypItem));
        // Both ports get the same line settings from the one record, each under a section named
        // after the port.
        auto porty = [&](const QString &port) {
            s.WriteInteger(port, QStringLiteral("Speed"), d.Speed);
            s.WriteInteger(port, QStringLiteral("DataBit"), d.DataBit);
            s.WriteInteger(port, QStringLiteral("StopBit"), d.StopBit);
            s.WriteString(port, QStringLiteral("Parity"), d.Parity);
        };
        const QString port = QStringLiteral("COM%1").arg(d.PortItem + 1);
        s.WriteString(kSondy, QStringLiteral("PortName"), port);
        porty(port);
        const QString port2 = QStringLiteral("COM%1").arg(d.Port2Item);
        s.WriteString(kSondy, QStringLiteral("PortName_2"), port2);
        // "COM0" is still written as the name, replacing an earlier choice, but it gets no section
        // of line settings.
        if (d.Port2Item > 0)
            porty(port2);
        s.SetSecurityLevel(1000);
    }
    if (m_global) {
        m_global->WriteBool(kDServ, QStringLiteral("SondyPodlaczone"), d.SondyPodlaczone);
        m_global->WriteString(kDServ, QStringLiteral("PrzeliczIlosciPalWzg"),
                              d.PrzeliczItem == 1 ? QStringLiteral("TEMP") : QStringLiteral("WYS"));
    }
}

} // namespace vask::forecourt
