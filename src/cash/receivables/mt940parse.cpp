#include "cash/receivables/mt940parse.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/codepages.h"
#include "core/util/textfilelines.h"

#include <QFile>

#include <array>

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

// The next occurrence of a tag at or after a position that never moves back:
// each tag is searched for once over the text, however many lines ask.
class TagFinder
{
public:
    TagFinder(const QByteArray &text, const char *tag) : m_text(text), m_tag(tag) {}
    qsizetype from(qsizetype pos)
    {
        if (m_found == -1 && m_searched)
            return -1;
        if (!m_searched || m_found < pos) {
            m_found = m_text.indexOf(m_tag, pos);
            m_searched = true;
        }
        return m_found;
    }

private:
    const QByteArray &m_text;
    const char *m_tag;
    qsizetype m_found = -1;
    bool m_searched = false;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The two-digit number at 1-based position 'at' of the value starting at 'pos'.
int twoDigits(const QByteArray &rest, qsizetype pos, int at)
{
    const qsizetype i = pos + at - 1;
    const QByteArray digits = rest.mid(i, 2);
    if (digits.size() != 2 || !isDigit(digits[0]) || !isDigit(digits[1]))
        throw EConvertError(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą")
                                .arg(decodeCodePage(digits, CodePage::Windows1250))
                                .toStdString());
    return (digits[0] - '0') * 10 + (digits[1] - '0');
}

[[noreturn]] void badDate(int y, int m, int d)
{
    throw EConvertError(QStringLiteral("'%1-%2-%3' nie jest poprawną datą")
                            .arg(y)
                            .arg(m, 2, 10, QLatin1Char('0'))
                            .arg(d, 2, 10, QLatin1Char('0'))
                            .toStdString());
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
    QByteArray join(const QByteArray &rest, const char *numbers) const
    {
        QByteArray out;
        for (const char *p = numbers; p[0] && p[1]; p += 2) {
            const int n = (p[0] - '0') * 10 + (p[1] - '0');
            if (start[n] >= 0)
                out.append(rest.constData() + start[n], end[n] - start[n]);
        }
        return out;
    }
};

QString text1250(const QByteArray &bytes, bool convert852)
{
    if (!convert852)
        return decodeCodePage(bytes, CodePage::Windows1250);
    return decodeCodePage(KonwertujStrPL(bytes, KodLatin, KodWindows).left(255), CodePage::Windows1250);
}

} // namespace

QByteArray MT940TextFromBytes(const QByteArray &bytes)
{
    QByteArray ansi;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        ansi = encodeCodePage(QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3), CodePage::Windows1250);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        QString text;
        text.reserve((bytes.size() - 2) / 2);
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
            const auto lo = static_cast<uchar>(bytes[little ? i : i + 1]);
            const auto hi = static_cast<uchar>(bytes[little ? i + 1 : i]);
            text.append(QChar(static_cast<char16_t>(hi << 8 | lo)));
        }
        ansi = encodeCodePage(text, CodePage::Windows1250);
    } else {
        ansi = bytes;
    }
    QByteArray out;
    out.reserve(ansi.size() + ansi.size() / 16 + 2);
    for (qsizetype i = 0; i < ansi.size(); ++i) {
        const char c = ansi[i];
        if (c == '\r') {
            out.append(kCrLf);
            if (i + 1 < ansi.size() && ansi[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out.append(kCrLf);
        } else {
            out.append(c);
        }
    }
    return out;
}

QByteArray ReadMT940File(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("%1 - %2").arg(f.errorString(), fileName).toStdString());
    return MT940TextFromBytes(f.readAll());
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
    return decodeCodePage(withoutCrLf(id), CodePage::Windows1250);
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
    const qsizetype p61 = sl.indexOf(":61:");
    if (p61 < 0)
        throw ExMT940("Brak operacji");

    // One copy of everything after the first line, continuation lines joined.
    const QByteArray rest = withoutCrLf(sl.mid(p61 + 4));
    TagFinder next61(rest, ":61:");
    TagFinder next86(rest, ":86:");
    TagFinder next62(rest, ":62F:");
    qsizetype pos = 0;
    for (;;) {
        qsizetype after = pos;
        const qsizetype mark = pos + layout.creditMark - 1;
        if (mark < rest.size() && rest[mark] == 'C') {
            const int yy = twoDigits(rest, pos, layout.yy);
            const int mm = twoDigits(rest, pos, layout.mm);
            const int dd = twoDigits(rest, pos, layout.dd);
            int year = 2000 + yy;
            if (mm < 1 || mm > 12)
                badDate(year, mm, dd);
            if (layout.valueMonth) {
                // The year is the value date's; a booking across the new year lies in the other one.
                const int valueMonth = twoDigits(rest, pos, layout.valueMonth);
                if (valueMonth < 1 || valueMonth > 12)
                    badDate(year, valueMonth, dd);
                if (valueMonth - mm > 6)
                    ++year;
                else if (mm - valueMonth > 6)
                    --year;
            }
            const QDate date(year, mm, dd);
            if (!date.isValid())
                badDate(year, mm, dd);

            // Past a funds-code letter; anything else there (the next tag of
            // a cut line) leaves no amount rather than reading the tag's digits.
            qsizetype a = mark + 1;
            if (a < rest.size() && ((rest[a] >= 'A' && rest[a] <= 'Z') || (rest[a] >= 'a' && rest[a] <= 'z')))
                ++a;
            qsizetype e = a;
            while (e < rest.size() && (rest[e] == ',' || isDigit(rest[e])))
                ++e;
            const QString amountText = QString::fromLatin1(between(rest, a, e));
            const std::optional<Currency> kwota = Currency::fromDecimalString(amountText);
            if (amountText.isEmpty() || !kwota)
                throw EConvertError(QStringLiteral("'%1' nie jest poprawną liczbą zmiennoprzecinkową")
                                        .arg(amountText)
                                        .toStdString());

            qsizetype from = -1;
            qsizetype to = -1;
            const qsizetype p86 = next86.from(pos);
            if (p86 >= 0) {
                after = p86 + 4;
                from = after;
                to = next61.from(after);
                if (to < 0)
                    to = next62.from(after);
                if (to < 0)
                    from = to = 0;
            }
            QString opis;
            QString nazwa;
            QString nazwaSkr;
            QString rachunek;
            if (from >= 0 && to > from) {
                const Subfields sub(rest, from, to, layout.separator);
                rachunek = decodeCodePage(sub.join(rest, "3031"), CodePage::Windows1250);
                opis = text1250(sub.join(rest, layout.title), layout.convert852);
                nazwa = text1250(sub.join(rest, layout.name), layout.convert852);
                nazwaSkr = text1250(sub.join(rest, layout.shortName), layout.convert852);
            }
            if (nazwa.isEmpty() && !nazwaSkr.isEmpty())
                nazwa = nazwaSkr;
            if (nazwaSkr.isEmpty() && !nazwa.isEmpty())
                nazwaSkr = nazwa;
            AddPrzelew(*kwota, rachunek, id, opis, nazwa, nazwaSkr, date);
        }
        const qsizetype n = next61.from(after);
        if (n < 0)
            return true;
        pos = n + 4;
    }
}

bool TMT940ParserBSpoldzielczy::ParseFile(const QByteArray &sl, TMT940Owner *aOwner)
{
    static const Layout layout{11, 1, 7, 9, 3, '<', "20212223242526", "27286029", "3233", false};
    return parse(sl, aOwner, layout);
}

bool TMT940ParserBZWBK::ParseFile(const QByteArray &sl, TMT940Owner *aOwner)
{
    static const Layout layout{7, 1, 3, 5, 0, '>', "20212223242526", "27286029", "3233", false};
    return parse(sl, aOwner, layout);
}

bool TMT940ParserING::ParseFile(const QByteArray &sl, TMT940Owner *aOwner)
{
    static const Layout layout{11, 1, 7, 9, 3, '~', "202122232425262728", "32336263", "", true};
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
