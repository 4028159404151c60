/*
 * Builds the trailer that closes an exported text. The day index goes into the CRC input but not
 * into the output, so whoever checks the trailer needs both dates.
 */
#include "fleet/sumakontrolna.h"

namespace vask::fleet {

quint16 Crc16Umts(const QByteArray &bytes)
{
    quint16 crc = 0;
    for (const char c : bytes) {
        crc ^= quint16(quint8(c)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x8005) : quint16(crc << 1);
    }
    return crc;
}

int IndeksDniaSumy(const QDate &dateA, const QDate &dateB)
{
    // Equal dates give d = -1, which stays -1 after the first remainder; adding 97 turns it into
    // index 96.
    const qint64 d = dateB.daysTo(dateA) - 1;
    return int(((d % kSumaKontrolnaModul) + kSumaKontrolnaModul) % kSumaKontrolnaModul);
}

QByteArray SumaKontrolnaTekstu(const QByteArray &bytes, const QDate &dateA, const QDate &dateB)
{
    // The index takes two characters, so 5 is hashed as a space and a 5.
    const QByteArray indeks = QByteArray::number(IndeksDniaSumy(dateA, dateB)).rightJustified(2, ' ');
    const quint16 crc = Crc16Umts(bytes + indeks);
    return QByteArray(1, char(29)) + QByteArray::number(crc, 16).rightJustified(4, '0').toUpper();
}

QString SumaKontrolnaTekstu(const QString &text, const QDate &dateA, const QDate &dateB)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xFF));
    return QString::fromLatin1(SumaKontrolnaTekstu(bytes, dateA, dateB));
}

void DopiszSumeKontrolna(const QString &text, QString &result, const QDate &dateA, const QDate &dateB)
{
    result = text + SumaKontrolnaTekstu(text, dateA, dateB);
}

} // namespace vask::fleet
