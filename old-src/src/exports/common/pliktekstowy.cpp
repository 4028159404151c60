/*
 * Turns lists of lines into the bytes of an export file and formats the single fields that go into
 * them. Text lines pass through TekstLinii and BajtyPliku, lines of bytes skip the encoding, and
 * both end in zapiszBajty, which does the saving. The formatters keep no state and throw on a
 * pattern they don't know rather than give a doubtful field.
 */
#include "exports/common/pliktekstowy.h"

#include "core/util/codepages.h"
#include "platform/installpaths.h"

#include <QSaveFile>

#include <algorithm>

#include <stdexcept>

namespace vask::exports {

QString TekstLinii(const QStringList &linie)
{
    // The last line gets its CR LF too; an empty list gives an empty text and so an empty file.
    QString tekst;
    for (const QString &l : linie) {
        tekst += l;
        tekst += QLatin1String("\r\n");
    }
    return tekst;
}

QByteArray BajtyPliku(const QStringList &linie)
{
    return encodeCodePage(TekstLinii(linie), CodePage::Windows1250);
}

namespace {

bool zapiszBajty(const QString &sciezka, const QByteArray &bajty, QString *blad)
{
    // QSaveFile writes to a temporary file and commit() puts it in place of the target. A failed
    // open or a short write skips the commit, and the destructor then drops the temporary file.
    QSaveFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly) || f.write(bajty) != bajty.size() || !f.commit()) {
        if (blad)
            *blad = f.errorString();
        return false;
    }
    return true;
}

} // namespace

bool ZapiszLinie(const QString &sciezka, const QStringList &linie, QString *blad)
{
    return zapiszBajty(sciezka, BajtyPliku(linie), blad);
}

bool ZapiszLinieBajtow(const QString &sciezka, const QList<QByteArray> &linie, QString *blad)
{
    QByteArray bajty;
    for (const QByteArray &l : linie) {
        bajty += l;
        bajty += "\r\n";
    }
    return zapiszBajty(sciezka, bajty, blad);
}

QString OczyscTekst(const QString &tekst)
{
    QString wynik;
    wynik.reserve(tekst.size());
    // Only the semicolon leaves a blank behind: "A;B", a tab and "C" come out as "A BC".
    for (const QChar c : tekst) {
        const char16_t u = c.unicode();
        if (u == u';')
            wynik += QLatin1Char(' ');
        else if (u >= 0x20 && u != 0x7F)
            wynik += c;
    }
    return wynik;
}

namespace {

[[noreturn]] void zlyWzor(const QString &wzor)
{
    throw std::invalid_argument("nieznany wzorzec: " + wzor.toStdString());
}

} // namespace

QString FormatujWzorem(Currency wartosc, const QString &wzor)
{
    // The test is made on the rounded text, so 0.4 and -0.4 give an empty field just as 0 does.
    if (wzor == QLatin1String("#")) {
        const QString t = wartosc.toDecimalString(0);
        return (t == QLatin1String("0") || t == QLatin1String("-0")) ? QString() : t;
    }
    const qsizetype kropka = wzor.indexOf(QLatin1Char('.'));
    const QString calosc = kropka < 0 ? wzor : wzor.left(kropka);
    const QString ulamek = kropka < 0 ? QString() : wzor.mid(kropka + 1);
    // True for an empty text as well, which lets a pattern without decimals through.
    const auto same0 = [](const QString &s) { return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u'0'; }); };
    // A point calls for exactly one digit before it and two to six after it: "0.00" passes, "0.0"
    // and "00.00" throw.
    if (calosc.isEmpty() || calosc.size() > 4 || !same0(calosc) || !same0(ulamek) || ulamek.size() > 6
        || (kropka >= 0 && (ulamek.size() < 2 || calosc.size() != 1)))
        zlyWzor(wzor);
    // At most four decimals are asked of the value and zeros fill the rest: 1.5 by "0.000000" is
    // first "1.5000", then "1.500000".
    QString t = wartosc.toDecimalString(int(std::min<qsizetype>(ulamek.size(), 4)));
    if (ulamek.size() > 4)
        t += QString(ulamek.size() - 4, QLatin1Char('0'));
    // The sign comes off before the padding so that it doesn't count as a digit: -7 by "000"
    // becomes "7", "007" and at last "-007".
    const bool minus = t.startsWith(QLatin1Char('-'));
    if (minus)
        t.remove(0, 1);
    const qsizetype cyfry = t.indexOf(QLatin1Char('.')) < 0 ? t.size() : t.indexOf(QLatin1Char('.'));
    if (cyfry < calosc.size())
        t.prepend(QString(calosc.size() - cyfry, QLatin1Char('0')));
    // A value that rounds to zero carries no sign.
    const bool zero = std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'0' || c == u'.'; });
    return (minus && !zero) ? QLatin1Char('-') + t : t;
}

QString FormatujWzorem(qint64 wartosc, const QString &wzor)
{
    return FormatujWzorem(Currency::fromInt(wartosc), wzor);
}

QString FormatujDate(const QDateTime &data, const QString &wzor)
{
    const QDateTime d = data.isValid() ? data : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    if (wzor == QLatin1String("yyyymmdd"))
        return d.toString(QStringLiteral("yyyyMMdd"));
    if (wzor == QLatin1String("yyyymmdd hhnnss"))
        return d.toString(QStringLiteral("yyyyMMdd HHmmss"));
    throw std::invalid_argument("nieznany wzorzec daty: " + wzor.toStdString());
}

QString SciezkaWFolderze(const QString &folder, const QString &nazwa)
{
    if (folder.isEmpty())
        return nazwa;
    QString f = platform::mapWindowsPath(folder);
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f + nazwa;
}

} // namespace vask::exports
