#pragma once

// The PIN scrambler shared with the head office: a PIN of four digits travels
// and is stored as 16 capital letters, each digit written at a position of
// its own as a letter of a table, shifted by that position's offset, the rest
// filled with random letters "A" to "Y". The table, positions and offsets are
// the installation's secret: they are read from the machine settings
// (\Software\Velox\Defaults, value FlotaPINKlucz, enciphered by the profile
// cipher) and never logged.

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace vask::devices {

struct TFlotaPinKlucz
{
    QString Litery;                // ten distinct capital letters
    std::array<int, 4> Pozycje{}; // distinct, 0 to 15
    std::array<int, 4> Przesuniecia{};

    bool Poprawny() const;
    // The key's text form "<letters>;<p1>,<p2>,<p3>,<p4>;<o1>,<o2>,<o3>,<o4>";
    // none when it is no key.
    static std::optional<TFlotaPinKlucz> ZTekstu(const QString &tekst);
    // The installation's key; none when it is missing or does not decipher.
    static std::optional<TFlotaPinKlucz> Instalacji();
};

class TFlotaPin
{
public:
    // 'losowa' gives a number from 0 to n-1 (the system's generator when empty).
    explicit TFlotaPin(std::optional<TFlotaPinKlucz> klucz = std::nullopt,
                       std::function<int(int n)> losowa = {});

    bool MaKlucz() const { return m_klucz.has_value(); }
    // 16 capital letters; "----" when one of the first four characters is no
    // digit; none without a key.
    std::optional<QString> KodujPIN(const QString &PIN) const;
    // The four digits; "----" for a text under 16 characters, a letter not in
    // the table, or without a key.
    QString DekodujPIN(const QString &kod) const;

private:
    std::optional<TFlotaPinKlucz> m_klucz;
    std::function<int(int)> m_losowa;
};

} // namespace vask::devices
