#pragma once

// The report dialogs' saved choices: one string of upper-case hexadecimal
// fields of fixed widths without separators, kept per user under
// Ustawienia\<name>. A field that is missing (the string too short) or holds
// anything but hex digits reads as 0, so a damaged string gives the
// defaults rather than an error.
//
//   TOpcjeHexZapis z;
//   z.Dodaj(kind, 1).Dodaj(dzialID, 8);
//   ZapiszOpcjeRaportu(UserRegAccess(), "BilMag", z.Tekst());
//   TOpcjeHexOdczyt o(CzytajOpcjeRaportu(UserRegAccess(), "BilMag"));
//   kind = o.Pole(1); dzialID = o.Pole(8);

#include <QString>

namespace vask {
class TRegAccess;
}

namespace vask::reports {

class TOpcjeHexOdczyt
{
public:
    explicit TOpcjeHexOdczyt(QString tekst) : m_tekst(std::move(tekst)) {}
    // The next field of 'szerokosc' digits.
    qint32 Pole(int szerokosc);
    int Dlugosc() const { return int(m_tekst.size()); }

private:
    QString m_tekst;
    int m_poz = 0;
};

class TOpcjeHexZapis
{
public:
    // 'szerokosc' digits, zero-padded; 0 takes as few as the value needs.
    TOpcjeHexZapis &Dodaj(quint32 wartosc, int szerokosc);
    const QString &Tekst() const { return m_tekst; }

private:
    QString m_tekst;
};

// Without a user's settings (null) nothing is read (empty) or written (true).
QString CzytajOpcjeRaportu(TRegAccess *uzytkownik, const QString &nazwa);
bool ZapiszOpcjeRaportu(TRegAccess *uzytkownik, const QString &nazwa, const QString &tekst);

} // namespace vask::reports
