#pragma once

// The check trailer of the fuel company's export files and texts: the
// group separator (code 29) and a CRC-16/UMTS (polynomial 0x8005, initial 0,
// no reflection, no final XOR) as four upper-case hexadecimal digits,
// computed over the text with a two-character day index appended.

#include <QByteArray>
#include <QDate>
#include <QString>

namespace vask::fleet {

// The base date and the modulus of the day index, shared with the receiving
// side. Their values are ours until the card issuer confirms its own: both
// ends must use the same.
inline const QDate kSumaKontrolnaDataBazowa{2000, 1, 1};
inline constexpr int kSumaKontrolnaModul = 97;

quint16 Crc16Umts(const QByteArray &bytes);

// The day index: days from 'dateB' to 'dateA', minus one, modulo the
// modulus, never negative.
int IndeksDniaSumy(const QDate &dateA, const QDate &dateB);

// The trailer of 'bytes' (GS and four hex digits).
QByteArray SumaKontrolnaTekstu(const QByteArray &bytes, const QDate &dateA, const QDate &dateB);
// The same over the low 8 bits of every character of 'text'.
QString SumaKontrolnaTekstu(const QString &text, const QDate &dateA, const QDate &dateB);
// 'text' followed by its trailer.
void DopiszSumeKontrolna(const QString &text, QString &result, const QDate &dateA, const QDate &dateB);

} // namespace vask::fleet
