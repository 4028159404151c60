#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>
#include <QtGlobal>

namespace vask::db {

// Packed date of the record layouts: four bytes, passed as one 32-bit value
// with the day in the lowest byte (Year * 65536 + Month * 256 + Day).
// All zero is the empty date.
struct TData
{
    quint8 Day = 0;   // 1..31
    quint8 Month = 0; // 1..12
    quint16 Year = 0; // four digits

    constexpr quint32 packed() const
    {
        return quint32(Year) << 16 | quint32(Month) << 8 | Day;
    }
    static constexpr TData fromPacked(quint32 v)
    {
        return TData{quint8(v & 0xFF), quint8(v >> 8 & 0xFF), quint16(v >> 16)};
    }
    constexpr bool isEmpty() const { return packed() == 0; }
    friend constexpr bool operator==(TData a, TData b) { return a.packed() == b.packed(); }
};

// Packed time of the record layouts: four bytes, passed as one 32-bit value
// with the hundredths in the lowest byte
// (Hour * 16777216 + Minute * 65536 + Second * 256 + Hundrets).
struct TCzas
{
    quint8 Hundrets = 0; // 0..99
    quint8 Second = 0;   // 0..59
    quint8 Minute = 0;   // 0..59
    quint8 Hour = 0;     // 0..23

    constexpr quint32 packed() const
    {
        return quint32(Hour) << 24 | quint32(Minute) << 16 | quint32(Second) << 8 | Hundrets;
    }
    static constexpr TCzas fromPacked(quint32 v)
    {
        return TCzas{quint8(v & 0xFF), quint8(v >> 8 & 0xFF), quint8(v >> 16 & 0xFF),
                     quint8(v >> 24)};
    }
    friend constexpr bool operator==(TCzas a, TCzas b) { return a.packed() == b.packed(); }
};

static_assert(sizeof(TData) == 4 && sizeof(TCzas) == 4, "record layouts hold them in four bytes");

// Separators of the text forms.
inline constexpr QChar DateSeparator = QLatin1Char('.');
inline constexpr QChar TimeSeparator = QLatin1Char(':');

bool PoprawnaData(TData d);  // month 1..12 and day 1..the month's length
bool PoprawnyCzas(TCzas t);  // 0..23, 0..59, 0..59, 0..99
// 31, 30, 28 or 29 days; 0 for a month outside 1..12. Leap years are the
// Gregorian ones: 2000 is one, 2100 is not.
int DniWMiesiacu(int month, int year);

void DataBiezaca(TData &d);  // today's local date
void CzasBiezacy(TCzas &t);  // the local time now, hundredths = milliseconds div 10

// The date in the pattern's layout: "DD", "MM" and "YY" or "YYYY" (upper case
// only) are replaced by the day, month and year, with the date separator put
// in front of every field that does not start the text ("DDMMYYYY" gives
// 05.03.2024, "YYMMDD" gives 24.03.05). The pattern is cut to 10 characters.
// An invalid date gives false and an empty text.
bool DataNaTekst(const QString &pattern, TData d, QString &text);
// The hour without a leading zero and the minute ("9:05"); the pattern
// "HHMMSS" exactly adds the seconds ("9:05:07"). False and an empty text for
// an invalid time.
bool CzasNaTekst(const QString &pattern, TCzas t, QString &text);

// Move a valid date n days forward or back; an invalid date is left as it is.
void DodajDni(TData &d, quint16 n);
// Answers the new day of the month, or 0 for an invalid date.
int OdejmijDni(TData &d, quint16 n);

int PorownajDaty(TData a, TData b); // -1 when a is earlier, 0 or 1
int PorownajDataCzas(TData da, TCzas ta, TData db, TCzas tb);

// Days from a to b, negative when b is earlier; -1 when either date is not
// valid (callers that may pass such dates check them first, as -1 is also a
// true difference).
int RoznicaDni(TData a, TData b);
// RoznicaDni(a, b) * 24 + hour of tb - hour of ta.
int RoznicaGodzin(TData da, TCzas ta, TData db, TCzas tb);

// The date at local midnight. The empty date gives a null QDateTime (the zero
// date-time); a date that is not valid gives 1899-12-31.
QDateTime DataToDateTime(TData d);
// The calendar part, packed; a null QDateTime gives the empty date.
TData DateTimeToData(const QDateTime &dt);
// Hundredths become milliseconds; a time that is not valid gives midnight.
QTime CzasToDateTime(TCzas t);
// The time of day, packed, hundredths = milliseconds div 10; a null QDateTime
// gives midnight.
TCzas DateTimeToCzas(const QDateTime &dt);

} // namespace vask::db
