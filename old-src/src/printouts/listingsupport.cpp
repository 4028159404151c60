/*
 * Lets a listing print with its own session and clock or, when none were given, with the
 * application's, and binds a template's image and token files to its print source.
 */
#include "printouts/listingsupport.h"

#include "core/util/clock.h"
#include "core/util/textfilelines.h"
#include "db/session/mainodac.h"
#include "print/printpaths.h"
#include "print/templatetokens.h"

namespace vask::printouts {

void TSrodowiskoListy::Ustaw(const QSqlDatabase &session, const Clock *clock)
{
    m_sesja = session;
    m_zegar = clock;
}

QSqlDatabase TSrodowiskoListy::Sesja() const
{
    // Decided on each call, so a main session made after Ustaw is still found. Without dmMainODAC
    // the result is an invalid database.
    if (m_sesja.isValid())
        return m_sesja;
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

QDateTime TSrodowiskoListy::Teraz() const
{
    return (m_zegar ? *m_zegar : systemClock()).now();
}

QString KrotkaData(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral(" ");
}

void WzorzecListy(const QString &plik, TPrintSource *s, TTextFileLines *&image, TTemplateTokens *&tokens)
{
    const QString wbudowane = QStringLiteral(":/vask/templates/");
    image = new TTextFileLines(PTFileOrBuiltIn(plik + QStringLiteral(".IMA"), wbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(plik + QStringLiteral(".TOK"), wbudowane));
}

} // namespace vask::printouts
