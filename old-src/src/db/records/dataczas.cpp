/*
 * Checks, compares, shifts, formats and converts the packed dates and times of the record layouts.
 * PoprawnaData and PoprawnyCzas guard the formatting, day-shifting and day-counting functions,
 * which answer a fixed fallback for a value that fails; the two comparisons do not check and just
 * rank the fields. DniWMiesiacu supplies the month lengths on which the date check and both
 * day-shifting loops rest. No state is kept between calls.
 */
#include "db/records/dataczas.h"

namespace vask::db {

namespace {

constexpr int kMaxPattern = 10;

bool leapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days since 1970-01-01 of a valid date, proleptic Gregorian.
qint64 dayNumber(TData d)
{
    qint64 y = d.Year;
    const int m = d.Month;
    // January and February count as months 10 and 11 of the year before. That puts the leap day at
    // the end of the counted year, so no month's offset depends on it.
    y -= m <= 2;
    // Whole blocks of 400 years, 146097 days each. Taking off 399 makes a negative year round
    // down, as integer division cuts towards zero.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d.Day - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The last term makes 1970-01-01 day zero: there y is 1969, era 4, yoe 369, doy 306 and doe
    // 135080, and 4 * 146097 + 135080 = 719468.
    return era * 146097 + doe - 719468;
}

QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

// The working text holds at most ten characters, as the fixed text the
// patterns were written for.
void insertCut(QString &text, const QString &what, qsizetype pos)
{
    text.insert(pos, what);
    text.truncate(kMaxPattern);
}

// Only the first occurrence is replaced. The width may exceed the placeholder's length: "YY" with
// width 4 takes out a whole "YYYY".
void replaceField(QString &text, const QString &placeholder, qsizetype width, const QString &value)
{
    const qsizetype pos = text.indexOf(placeholder);
    if (pos < 0)
        return;
    text.remove(pos, width);
    insertCut(text, value, pos);
}

} // namespace

bool PoprawnaData(TData d)
{
    // The year itself is not limited, it only decides the length of February. The empty date fails
    // on its month 0.
    return d.Month >= 1 && d.Month <= 12 && d.Day >= 1 && d.Day <= DniWMiesiacu(d.Month, d.Year);
}

bool PoprawnyCzas(TCzas t)
{
    return t.Hour <= 23 && t.Minute <= 59 && t.Second <= 59 && t.Hundrets <= 99;
}

int DniWMiesiacu(int month, int year)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return leapYear(year) ? 29 : 28;
    default:
        return 0;
    }
}

void DataBiezaca(TData &d)
{
    d = DateTimeToData(QDateTime::currentDateTime());
}

void CzasBiezacy(TCzas &t)
{
    t = DateTimeToCzas(QDateTime::currentDateTime());
}

bool DataNaTekst(const QString &pattern, TData d, QString &text)
{
    text.clear();
    if (!PoprawnaData(d))
        return false;
    QString work = pattern.left(kMaxPattern);
    // Decided before the separators go in, as an insertion may push the last letters past the
    // ten-character limit.
    const bool fourDigitYear = work.contains(QLatin1String("YYYY"));
    for (const char *field : {"YY", "MM", "DD"}) {
        const qsizetype pos = work.indexOf(QLatin1String(field));
        // "DDMMYYYY" grows to "DDMM.YYYY" and then to "DD.MM.YYYY", which just fits; DD stands at
        // 0 and gets no separator.
        if (pos > 0)
            insertCut(work, QString(DateSeparator), pos);
    }
    QString year;
    if (fourDigitYear) {
        year = QString::number(d.Year);
        if (year.size() == 1)
            year.prepend(QLatin1Char('0'));
    } else {
        // 1999 gives 99 and 2024 gives 24; the result has two digits for the years 1900 to 2099.
        year = twoDigits(d.Year < 2000 ? d.Year - 1900 : d.Year - 2000);
    }
    replaceField(work, QStringLiteral("YY"), fourDigitYear ? 4 : 2, year);
    replaceField(work, QStringLiteral("MM"), 2, twoDigits(d.Month));
    replaceField(work, QStringLiteral("DD"), 2, twoDigits(d.Day));
    text = work;
    return true;
}

bool CzasNaTekst(const QString &pattern, TCzas t, QString &text)
{
    text.clear();
    if (!PoprawnyCzas(t))
        return false;
    text = QString::number(t.Hour) + TimeSeparator + twoDigits(t.Minute);
    if (pattern == QLatin1String("HHMMSS"))
        text += TimeSeparator + twoDigits(t.Second);
    return true;
}

void DodajDni(TData &d, quint16 n)
{
    if (!PoprawnaData(d))
        return;
    // Wide enough for any day plus any 16-bit count.
    int counter = d.Day + n;
    int month = d.Month;
    int year = d.Year;
    // 31 January 2024 plus 30 days starts at 61, leaves 30 after January and 1 after the 29 days
    // of February: 1 March.
    for (int len = DniWMiesiacu(month, year); counter > len; len = DniWMiesiacu(month, year)) {
        counter -= len;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    d = TData{quint8(counter), quint8(month), quint16(year)};
}

int OdejmijDni(TData &d, quint16 n)
{
    if (!PoprawnaData(d))
        return 0;
    int counter = d.Day - int(n);
    int month = d.Month;
    int year = d.Year;
    // Day 0 is the last day of the month before, so zero must loop too: 1 March 2024 less 1 day is
    // 0 + 29, 29 February.
    while (counter <= 0) {
        if (--month < 1) {
            month = 12;
            --year;
        }
        counter += DniWMiesiacu(month, year);
    }
    d = TData{quint8(counter), quint8(month), quint16(year)};
    return counter;
}

int PorownajDaty(TData a, TData b)
{
    // Decimal keys keep the calendar order of valid dates: 5 March 2024 becomes 20240305. The
    // empty date has key 0 and ranks first.
    const quint32 ka = a.Year * 10000u + a.Month * 100u + a.Day;
    const quint32 kb = b.Year * 10000u + b.Month * 100u + b.Day;
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

int PorownajDataCzas(TData da, TCzas ta, TData db, TCzas tb)
{
    const int byDate = PorownajDaty(da, db);
    if (byDate != 0)
        return byDate;
    const quint32 ka = ta.Hour * 1000000u + ta.Minute * 10000u + ta.Second * 100u + ta.Hundrets;
    const quint32 kb = tb.Hour * 1000000u + tb.Minute * 10000u + tb.Second * 100u + tb.Hundrets;
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

int RoznicaDni(TData a, TData b)
{
    if (!PoprawnaData(a) || !PoprawnaData(b))
        return -1;
    return int(dayNumber(b) - dayNumber(a));
}

int RoznicaGodzin(TData da, TCzas ta, TData db, TCzas tb)
{
    // Minutes play no part: from 10:59 to 11:00 is one hour, and from 23:59 to 00:01 the next day
    // is 24 + 0 - 23 = 1.
    return RoznicaDni(da, db) * 24 + tb.Hour - ta.Hour;
}

QDateTime DataToDateTime(TData d)
{
    // Must come before the validity check, which the empty date fails as well; it would otherwise
    // turn into 1899-12-31.
    if (d.isEmpty())
        return QDateTime();
    if (!PoprawnaData(d))
        return QDateTime(QDate(1899, 12, 31), QTime(0, 0));
    return QDateTime(QDate(d.Year, d.Month, d.Day), QTime(0, 0));
}

TData DateTimeToData(const QDateTime &dt)
{
    if (!dt.isValid())
        return TData{};
    const QDate date = dt.date();
    return TData{quint8(date.day()), quint8(date.month()), quint16(date.year())};
}

QTime CzasToDateTime(TCzas t)
{
    if (!PoprawnyCzas(t))
        return QTime(0, 0);
    return QTime(t.Hour, t.Minute, t.Second, t.Hundrets * 10);
}

TCzas DateTimeToCzas(const QDateTime &dt)
{
    if (!dt.isValid())
        return TCzas{};
    const QTime time = dt.time();
    // The values follow the member order of TCzas, smallest unit first; 999 milliseconds give 99
    // hundredths.
    return TCzas{quint8(time.msec() / 10), quint8(time.second()), quint8(time.minute()),
                 quint8(time.hour())};
}

} // namespace vask::db
