#include "cash/receivables/mt940parse.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/codepages.h"
#include "core/util/textfilelines.h"

#include <QFile>

#include <array>
#include <limits>
#include <vector>

namespace vask::cash {

namespace {

const QByteArray kCrLf("\r\n");

QByteArray withoutCrLf(QByteArray text)
{
    return text.replace(kCrLf, QByteArray());
}

// The bytes from a to b, nothing when b lies before a.
QByteArray between(const QByteArray &text, qsizetype a, qsizetype b)
{
    return b > a ? text.mid(a, b - a) : QByteArray();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

[[noreturn]] void refuse(const QString &message)
{
    throw ExMT940(message.toStdString());
}

[[noreturn]] void refuseLine(const char *message, int line)
{
    refuse(QString::fromUtf8(message).arg(line));
}

const char *const kKwota = "Błędny plik. Nieprawidłowa kwota w linii %1";
const char *const kData = "Błędny plik. Nieprawidłowa data w linii %1";
const char *const kDataKsiegowania = "Błędny plik. Brak daty księgowania w linii %1";
const char *const kZnak = "Błędny plik. Nieprawidłowy znak uznania lub obciążenia w linii %1";
const char *const kSaldo = "Błędny plik. Nieprawidłowe saldo w linii %1";

// Valid UTF-8 but for a last character the end of the file cut short.
bool isUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const uchar c = p[i];
        int more = 0;
        uchar lo = 0x80;
        uchar hi = 0xBF;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            lo = c == 0xE0 ? 0xA0 : 0x80;
            hi = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            lo = c == 0xF0 ? 0x90 : 0x80;
            hi = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        for (int k = 1; k <= more; ++k) {
            if (i + k >= n)
                return true;
            const uchar t = p[i + k];
            if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF))
                return false;
        }
        i += more + 1;
    }
    return true;
}

// One field of the text: a tag ":NN:" or ":NNa:" opening a line, its value
// running over the lines that follow up to the next tag. Balances take no
// continuation lines; a line of "-" (or an envelope's "{...", "}") ends a
// message and the field before it.
struct Field
{
    int number;       // the tag's two digits; -1 a line opened by ':' that is no tag
    char letter;      // the tag's letter, 0 when none
    qsizetype from;   // the value in the joined text
    qsizetype to;
    int line;         // 1-based line of the tag

    bool is(int n, char l = 0) const { return number == n && letter == l; }
    bool isOpening() const { return number == 60 && (letter == 'F' || letter == 'M'); }
    bool isClosing() const { return number == 62 && (letter == 'F' || letter == 'M'); }
    bool isBalance() const { return number == 60 || number == 62 || number == 64 || number == 65; }
    // A tag of a statement's head: the next statement has begun.
    bool isHead() const { return number == 20 || number == 21 || number == 25 || number == 28; }
};

// The length of the tag opening a line, 0 when it opens none.
int tagLength(const char *p, qsizetype n)
{
    if (n < 4 || p[0] != ':' || !isDigit(p[1]) || !isDigit(p[2]))
        return 0;
    if (p[3] == ':')
        return 4;
    return n >= 5 && isLetter(p[3]) && p[4] == ':' ? 5 : 0;
}

bool endsMessage(const char *p, qsizetype n)
{
    if (n > 0 && (p[0] == '{' || p[0] == '}'))
        return true;
    if (n == 0 || p[0] != '-')
        return false;
    for (qsizetype i = 1; i < n; ++i)
        if (p[i] != '}' && p[i] != ' ' && p[i] != '\t')
            return false;
    return true;
}

// The text with every CR LF removed, continuation lines joined directly to
// their line, and its fields in file order.
struct Fields
{
    QByteArray joined;
    std::vector<Field> list;

    explicit Fields(const QByteArray &text)
    {
        joined.reserve(text.size());
        bool open = false; // the last field takes continuation lines
        int line = 0;
        for (qsizetype start = 0; start <= text.size();) {
            qsizetype end = text.indexOf(kCrLf, start);
            if (end < 0)
                end = text.size();
            ++line;
            const char *p = text.constData() + start;
            const qsizetype n = end - start;
            if (const int tag = tagLength(p, n)) {
                close();
                const char letter = tag == 5 ? p[3] : 0;
                list.push_back({(p[1] - '0') * 10 + (p[2] - '0'), letter, joined.size() + tag, -1, line});
                joined.append(p, n);
                open = !list.back().isBalance();
                if (!open)
                    close();
            } else if (endsMessage(p, n)) {
                close();
                open = false;
            } else if (open) {
                joined.append(p, n);
            } else if (n > 0 && p[0] == ':') {
                close();
                list.push_back({-1, 0, joined.size(), joined.size(), line});
            }
            if (end == text.size())
                break;
            start = end + 2;
        }
        close();
    }

    QByteArray value(const Field &f) const { return between(joined, f.from, f.to); }

private:
    void close()
    {
        if (!list.empty() && list.back().to < 0)
            list.back().to = joined.size();
    }
};

int twoDigits(const char *p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// Digits with one decimal comma (at least one digit before it) from 'i';
// 'i' is left after them. Nullopt when there are none or the value lies
// beyond the currency.
std::optional<Currency> amountAt(const QByteArray &text, qsizetype &i, qsizetype end)
{
    const qsizetype start = i;
    while (i < end && isDigit(text[i]))
        ++i;
    if (i == start || i >= end || text[i] != ',')
        return std::nullopt;
    ++i;
    while (i < end && isDigit(text[i]))
        ++i;
    return Currency::fromDecimalString(QString::fromLatin1(text.constData() + start, i - start));
}

// A balance: C or D, the date YYMMDD, the currency, the amount; blanks may
// follow. Signed ten-thousandths.
__int128 balanceOf(const Fields &f, const Field &field)
{
    const QByteArray &t = f.joined;
    const char *p = t.constData() + field.from;
    const qsizetype n = field.to - field.from;
    if (n < 10 || (p[0] != 'C' && p[0] != 'D'))
        refuseLine(kSaldo, field.line);
    for (int k = 1; k <= 6; ++k)
        if (!isDigit(p[k]))
            refuseLine(kSaldo, field.line);
    for (int k = 7; k <= 9; ++k)
        if (!isLetter(p[k]))
            refuseLine(kSaldo, field.line);
    qsizetype i = field.from + 10;
    const std::optional<Currency> amount = amountAt(t, i, field.to);
    if (!amount)
        refuseLine(kKwota, field.line);
    for (; i < field.to; ++i)
        if (static_cast<uchar>(t[i]) > ' ')
            refuseLine(kKwota, field.line);
    return p[0] == 'C' ? amount->raw() : -static_cast<__int128>(amount->raw());
}

// How a :61: value fits the layout: the date's digits where the layout has
// them, then the mark C, D, RC or RD.
enum class Fit { Ok, BadDate, NoBookingDate, NoMark };

bool isMark(const char *p, qsizetype n)
{
    if (n >= 1 && (p[0] == 'C' || p[0] == 'D'))
        return true;
    return n >= 2 && p[0] == 'R' && (p[1] == 'C' || p[1] == 'D');
}

// The amount of ten-thousandths shown as the module shows money.
QString kwotaText(__int128 raw)
{
    if (raw < 0)
        raw = -raw;
    if (raw > std::numeric_limits<qint64>::max())
        raw = std::numeric_limits<qint64>::max();
    const Currency c = Currency::fromRaw(static_cast<qint64>(raw));
    return numtext::formatCurrency(c, numtext::displayMask(c.raw() % 100 == 0 ? 2 : 4));
}

// The subfields of one details text: the first occurrence of each number.
struct Subfields
{
    std::array<qsizetype, 100> start;
    std::array<qsizetype, 100> end;

    Subfields(const QByteArray &rest, qsizetype from, qsizetype to, char separator)
    {
        start.fill(-1);
        end.fill(-1);
        qsizetype i = from;
        while (i + 2 < to) {
            if (rest[i] == separator && isDigit(rest[i + 1]) && isDigit(rest[i + 2])) {
                const int n = (rest[i + 1] - '0') * 10 + (rest[i + 2] - '0');
                qsizetype j = i + 3;
                while (j < to && rest[j] != separator && rest[j] != ':')
                    ++j;
                if (start[n] < 0) {
                    start[n] = i + 3;
                    end[n] = j;
                }
                // No opening lies inside a value; a colon may, so go on after it.
                i = j < to && rest[j] == separator ? j : j + 1;
                continue;
            }
            ++i;
        }
    }

    // The values of the numbers listed (two digits each), joined directly.
    QString join(const QByteArray &rest, const char *numbers, int limit = 0) const
    {
        QByteArray out;
        for (const char *p = numbers; p[0] && p[1]; p += 2) {
            const int n = (p[0] - '0') * 10 + (p[1] - '0');
            if (start[n] >= 0)
                out.append(rest.constData() + start[n], end[n] - start[n]);
        }
        const QString text = QString::fromUtf8(out);
        return limit > 0 ? text.left(limit) : text;
    }
};

// One credited transfer, held until the whole file has been read.
struct Przelew
{
    Currency kwota;
    QString rachunek, opis, nazwa, nazwaSkr;
    QDate data;
};

} // namespace

QByteArray MT940TextFromBytes(const QByteArray &bytes, int fileType)
{
    QByteArray utf8;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        QString text;
        text.reserve((bytes.size() - 2) / 2);
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
            const auto lo = static_cast<uchar>(bytes[little ? i : i + 1]);
            const auto hi = static_cast<uchar>(bytes[little ? i + 1 : i]);
            text.append(QChar(static_cast<char16_t>(hi << 8 | lo)));
        }
        utf8 = text.toUtf8();
    } else {
        const bool mark = bytes.startsWith("\xEF\xBB\xBF");
        const QByteArray body = mark ? bytes.mid(3) : bytes;
        if (isUtf8(body))
            utf8 = body;
        else
            utf8 = decodeCodePage(body, fileType == 4 && !mark ? CodePage::Latin852 : CodePage::Windows1250)
                       .toUtf8();
    }
    QByteArray out;
    out.reserve(utf8.size() + utf8.size() / 16 + 2);
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r') {
            out.append(kCrLf);
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out.append(kCrLf);
        } else {
            out.append(c);
        }
    }
    return out;
}

QByteArray ReadMT940File(const QString &fileName, int fileType)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("%1 - %2").arg(f.errorString(), fileName).toStdString());
    return MT940TextFromBytes(f.readAll(), fileType);
}

QString TMT940ParseAbstract::StatementId(const QByteArray &text)
{
    const qsizetype p20 = text.indexOf(":20:");
    const qsizetype p25 = text.indexOf(":25:");
    const qsizetype p28 = text.indexOf(":28C:");
    const qsizetype p60 = text.indexOf(":60F:");
    QByteArray id = between(text, p20 + 4, p25);
    id += between(text, p25 + 4, p28);
    id += between(text, p28 + 5, p60);
    id += text.mid(p60 + 6, 6);
    return QString::fromUtf8(withoutCrLf(id));
}

void TMT940ParseAbstract::AddPrzelew(Currency aKwota, const QString &aRachunekKontrahenta,
                                     const QString &aIDWyciaguRachunekKontrahenta, const QString &aOpis,
                                     const QString &aNazwaKontrah, const QString &aNazwaSkrKontrah,
                                     const QDate &aDataKsiegowania)
{
    m_owner->AddPrzelew(aKwota, aRachunekKontrahenta, aIDWyciaguRachunekKontrahenta, aOpis, aNazwaKontrah,
                        aNazwaSkrKontrah, aDataKsiegowania);
}

bool TMT940ParseAbstract::Imported(const QString &aID)
{
    return m_owner->Imported(aID);
}

bool TMT940ParseAbstract::parse(const QByteArray &sl, TMT940Owner *aOwner, const Layout &layout)
{
    m_owner = aOwner;
    if (!sl.contains(":20:"))
        throw ExMT940("Błędny plik. Brak znacznika numeru referencyjnego");
    if (!sl.contains(":25:"))
        throw ExMT940("Błędny plik. Brak znacznika identyfikatora rachunku");
    if (!sl.contains(":28C:"))
        throw ExMT940("Błędny plik. Brak znacznika numeru wyciągu");
    if (!sl.contains(":60F:"))
        throw ExMT940("Błędny plik. Brak znacznika salda początkowego");
    // KOD keeps 180 characters: a longer identifier compared whole would
    // never be found again and the same file would import twice.
    const QString id = StatementId(sl).left(MT940KodLength);
    if (Imported(id))
        throw ExMT940("Plik został już zaimportowany.");

    const Fields fields(sl);
    const QByteArray &t = fields.joined;
    const bool bookingDate = layout.creditMark > 7;
    const auto fit = [&](const Field &f) {
        const char *p = t.constData() + f.from;
        const qsizetype n = f.to - f.from;
        for (int k = 0; k < 6; ++k)
            if (k >= n || !isDigit(p[k]))
                return Fit::BadDate;
        if (bookingDate) {
            for (int k = 6; k < 10; ++k) {
                if (k >= n || !isDigit(p[k]))
                    return isMark(p + 6, n - 6) ? Fit::NoBookingDate : Fit::BadDate;
            }
        }
        const int m = layout.creditMark - 1;
        return isMark(p + m, n - m) ? Fit::Ok : Fit::NoMark;
    };
    int lines = 0;
    int fitting = 0;
    for (const Field &f : fields.list) {
        if (f.is(61)) {
            ++lines;
            fitting += fit(f) == Fit::Ok;
        }
    }
    if (lines == 0)
        throw ExMT940("Brak operacji");
    // A file of another bank fits no line at all: said so, not taken for one
    // without credits.
    if (fitting == 0)
        refuse(QStringLiteral("Błędny plik. Żadna operacja nie pasuje do wybranego banku (%1)")
                   .arg(QString::fromUtf8(layout.bank)));

    std::vector<Przelew> przelewy;
    bool inside = false;     // between an opening and a closing balance
    bool begun = false;      // a statement's head seen after a closing
    char lastClosing = 0;
    int ordinal = 0;
    QString number;          // of the statement read, for the messages
    QString nextNumber;      // :28C: of the statement to come
    __int128 balance = 0;
    const auto statementName = [&](const QString &nr, int n) {
        return nr.isEmpty() ? QStringLiteral("%1. w pliku").arg(n) : nr;
    };
    const auto noClosing = [&](const QString &name) {
        refuse(QStringLiteral("Błędny plik. Wyciąg %1: brak salda końcowego").arg(name));
    };
    const auto outside = [&](const Field &f) {
        refuse(QStringLiteral("Błędny plik. Znacznik :%1%2: w linii %3 poza wyciągiem")
                   .arg(f.number, 2, 10, QLatin1Char('0'))
                   .arg(f.letter ? QString(QLatin1Char(f.letter)) : QString())
                   .arg(f.line));
    };
    for (size_t k = 0; k < fields.list.size(); ++k) {
        const Field &f = fields.list[k];
        if (f.isOpening()) {
            if (inside)
                noClosing(number);
            ++ordinal;
            number = statementName(nextNumber, ordinal);
            nextNumber.clear();
            balance = balanceOf(fields, f);
            inside = true;
            begun = false;
        } else if (f.isClosing()) {
            if (!inside)
                outside(f);
            const __int128 closing = balanceOf(fields, f);
            if (closing != balance)
                refuse(QStringLiteral("Błędny plik. Wyciąg %1: saldo początkowe i operacje różnią się od salda "
                                      "końcowego o %2")
                           .arg(number, kwotaText(closing - balance)));
            inside = false;
            lastClosing = f.letter;
        } else if (f.isHead() || f.number < 0) {
            // Inside a statement a line opened by ':' is taken for text.
            if (inside && f.number < 0)
                continue;
            if (inside)
                noClosing(number);
            if (f.is(28, 'C') || f.is(28))
                nextNumber = QString::fromUtf8(fields.value(f)).trimmed();
            begun = begun || lastClosing != 0;
        } else if (f.is(61)) {
            if (!inside)
                outside(f);
            switch (fit(f)) {
            case Fit::Ok:
                break;
            case Fit::BadDate:
                refuseLine(kData, f.line);
            case Fit::NoBookingDate:
                refuseLine(kDataKsiegowania, f.line);
            case Fit::NoMark:
                refuseLine(kZnak, f.line);
            }
            const char *p = t.constData() + f.from;
            const int yy = twoDigits(p + layout.yy - 1);
            const int mm = twoDigits(p + layout.mm - 1);
            const int dd = twoDigits(p + layout.dd - 1);
            int year = 2000 + yy;
            if (mm < 1 || mm > 12)
                refuseLine(kData, f.line);
            if (layout.valueMonth) {
                // The year is the value date's; a booking across the new year lies in the other one.
                const int valueMonth = twoDigits(p + layout.valueMonth - 1);
                if (valueMonth < 1 || valueMonth > 12)
                    refuseLine(kData, f.line);
                if (valueMonth - mm > 6)
                    ++year;
                else if (mm - valueMonth > 6)
                    --year;
            }
            const QDate date(year, mm, dd);
            if (!date.isValid())
                refuseLine(kData, f.line);

            // C and RD bring money in, D and RC take it out; past the mark a
            // funds-code letter, then the amount and the transaction type.
            qsizetype i = f.from + layout.creditMark - 1;
            const bool reversal = t[i] == 'R';
            const bool credit = t[i + (reversal ? 1 : 0)] == 'C';
            i += reversal ? 2 : 1;
            if (i < f.to && isLetter(t[i]))
                ++i;
            const std::optional<Currency> kwota = amountAt(t, i, f.to);
            if (!kwota || i >= f.to || !isLetter(t[i]))
                refuseLine(kKwota, f.line);
            balance += credit != reversal ? kwota->raw() : -static_cast<__int128>(kwota->raw());
            if (!credit || reversal)
                continue;

            // Its own details only: the :86: before the next line or balance.
            Przelew z{*kwota, {}, {}, {}, {}, date};
            for (size_t d = k + 1; d < fields.list.size(); ++d) {
                const Field &next = fields.list[d];
                if (next.is(61) || next.isBalance() || next.isHead() || next.number < 0)
                    break;
                if (!next.is(86))
                    continue;
                const Subfields sub(t, next.from, next.to, layout.separator);
                z.rachunek = sub.join(t, "3031");
                z.opis = sub.join(t, layout.title, layout.textLimit);
                z.nazwa = sub.join(t, layout.name, layout.textLimit);
                z.nazwaSkr = sub.join(t, layout.shortName, layout.textLimit);
                break;
            }
            if (z.nazwa.isEmpty() && !z.nazwaSkr.isEmpty())
                z.nazwa = z.nazwaSkr;
            if (z.nazwaSkr.isEmpty() && !z.nazwa.isEmpty())
                z.nazwaSkr = z.nazwa;
            przelewy.push_back(std::move(z));
        }
    }
    // The file ends inside a statement, after one continued in the next
    // message, or within the head of one more.
    if (inside || lastClosing == 'M')
        noClosing(number);
    if (begun)
        noClosing(statementName(nextNumber, ordinal + 1));

    for (const Przelew &z : przelewy)
        AddPrzelew(z.kwota, z.rachunek, id, z.opis, z.nazwa, z.nazwaSkr, z.data);
    return true;
}

bool TMT940ParserBSpoldzielczy::ParseFile(const QByteArray &sl, TMT940Owner *aOwner)
{
    static const Layout layout{11, 1, 7, 9, 3, '<', "20212223242526", "27286029", "3233", 0, "Bank Spółdzielczy"};
    return parse(sl, aOwner, layout);
}

bool TMT940ParserBZWBK::ParseFile(const QByteArray &sl, TMT940Owner *aOwner)
{
    static const Layout layout{7, 1, 3, 5, 0, '>', "20212223242526", "27286029", "3233", 0, "BZ WBK"};
    return parse(sl, aOwner, layout);
}

bool TMT940ParserING::ParseFile(const QByteArray &sl, TMT940Owner *aOwner)
{
    static const Layout layout{11, 1, 7, 9, 3, '~', "202122232425262728", "32336263", "", 255, "ING"};
    return parse(sl, aOwner, layout);
}

std::unique_ptr<TMT940ParseAbstract> CreateMT940Parser(int fileType)
{
    switch (fileType) {
    case 2:
        return std::make_unique<TMT940ParserBZWBK>();
    case 4:
        return std::make_unique<TMT940ParserING>();
    default:
        return std::make_unique<TMT940ParserBSpoldzielczy>();
    }
}

} // namespace vask::cash
