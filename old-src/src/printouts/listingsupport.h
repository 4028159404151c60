#pragma once

// What the listings of this folder share: the session and the clock they
// print with, the short date, and their built-in templates.

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace vask {
class Clock;
class TPrintSource;
class TTextFileLines;
class TTemplateTokens;
} // namespace vask

namespace vask::printouts {

// The session and clock one listing was given; the main session and the
// system's clock when not.
class TSrodowiskoListy
{
public:
    void Ustaw(const QSqlDatabase &session, const Clock *clock);
    QSqlDatabase Sesja() const;
    QDateTime Teraz() const;

private:
    QSqlDatabase m_sesja;
    const Clock *m_zegar = nullptr;
};

// "dd.mm.yyyy", a blank for no date.
QString KrotkaData(const QDate &d);

// The image <plik>.IMA and the tokens <plik>.TOK bound to 's': the station's
// own files in the template folder, else the built-in ones.
void WzorzecListy(const QString &plik, TPrintSource *s, TTextFileLines *&image, TTemplateTokens *&tokens);

} // namespace vask::printouts
