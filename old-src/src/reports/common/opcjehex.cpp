/*
 * Packs a report's choices into hex fields and takes them apart by position alone, so the reader
 * must ask for the same widths in the same order as the writer.
 */
#include "reports/common/opcjehex.h"

#include "core/settings/regaccess.h"
#include "core/util/strconv.h"

namespace vask::reports {

qint32 TOpcjeHexOdczyt::Pole(int szerokosc)
{
    const QString pole = m_tekst.mid(m_poz, szerokosc);
    // Moves on even past the end, so the fields after a missing one read 0 too.
    m_poz += szerokosc;
    // A field cut short by the end of the string is missing, not smaller.
    return pole.size() == szerokosc ? HexToInt(pole) : 0;
}

TOpcjeHexZapis &TOpcjeHexZapis::Dodaj(quint32 wartosc, int szerokosc)
{
    // The value must fit its width: rightJustified pads but does not cut, so 300 in width 2 gives
    // "12C" and shifts every later field.
    m_tekst += QString::number(wartosc, 16).toUpper().rightJustified(szerokosc, QLatin1Char('0'));
    return *this;
}

QString CzytajOpcjeRaportu(TRegAccess *uzytkownik, const QString &nazwa)
{
    return uzytkownik ? uzytkownik->ReadString(QStringLiteral("Ustawienia"), nazwa, QString()) : QString();
}

bool ZapiszOpcjeRaportu(TRegAccess *uzytkownik, const QString &nazwa, const QString &tekst)
{
    return !uzytkownik || uzytkownik->WriteString(QStringLiteral("Ustawienia"), nazwa, tekst);
}

} // namespace vask::reports
