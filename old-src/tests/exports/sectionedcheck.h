#pragma once

// The tests' own reader of a sectioned file: every line ends in CR LF, is an
// opening "name{", a closing "}" or a key line with "=", is indented by two
// blanks per open section, and every section is closed by the end.

#include <QByteArray>
#include <QString>

namespace vask::test {

// Empty when the file is well formed, else the first fault with its line.
inline QString BledyBudowy(const QByteArray &plik)
{
    if (plik.isEmpty())
        return {};
    if (!plik.endsWith("\r\n"))
        return QStringLiteral("brak CR LF na końcu");
    const QList<QByteArray> linie = plik.left(plik.size() - 1).split('\n');
    int poziom = 0;
    for (qsizetype i = 0; i < linie.size(); ++i) {
        QByteArray l = linie[i];
        const QString nr = QString::number(i + 1);
        if (!l.endsWith('\r'))
            return QStringLiteral("linia %1 bez CR").arg(nr);
        l.chop(1);
        if (l.contains('\r'))
            return QStringLiteral("linia %1 z CR wewnątrz").arg(nr);
        const QByteArray tekst = l.trimmed();
        const bool zamyka = tekst == "}";
        const int wciecie = zamyka ? poziom - 1 : poziom;
        if (wciecie < 0)
            return QStringLiteral("linia %1 zamyka nieotwartą sekcję").arg(nr);
        if (l != QByteArray(wciecie * 2, ' ') + tekst)
            return QStringLiteral("linia %1 źle wcięta").arg(nr);
        if (zamyka)
            --poziom;
        else if (tekst.endsWith('{') && !tekst.contains('='))
            ++poziom;
        else if (!tekst.contains('='))
            return QStringLiteral("linia %1 ani sekcja, ani klucz").arg(nr);
    }
    return poziom == 0 ? QString() : QStringLiteral("%1 sekcji niezamkniętych").arg(poziom);
}

} // namespace vask::test
