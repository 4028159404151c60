/*
 * Fills a one-page style form from a record alone, with no query and no repeating block of its
 * own. The factory calls SzablonZavioNowy to build the source, the image and the token table;
 * SetParams copies the caller's record, and GetField answers each field number from that copy.
 */
#include "printouts/zavionowy.h"

#include "core/util/textfilelines.h"
#include "print/printpaths.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

namespace vask::printouts {

namespace {

// The short date of the program's date conventions.
QString krotkaData(const QDateTime &d)
{
    // A date left unset prints as empty text.
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

quint16 SzablonZavioNowy(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                         TTemplateTokens *&tokens)
{
    const QString wbudowane = QStringLiteral(":/vask/templates/");
    s = new TPrintSourceZavioNowy(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("Zavnowy.IMA"), wbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("Zavnowy.TOK"), wbudowane));
    return 0;
}

} // namespace

TPrintSourceZavioNowy::TPrintSourceZavioNowy(quint16 templateID, TTemplatePrinter *printer)
    : TPrintSource(templateID, printer)
{
}

bool TPrintSourceZavioNowy::SetParams(void *record)
{
    // On a null record the data of an earlier call stays as it was.
    if (!record)
        return false;
    // The copy lets the caller's record go away before printing.
    m_dane = *static_cast<const TPSZavioNowy *>(record);
    return true;
}

void TPrintSourceZavioNowy::GetField(TFieldToken &token)
{
    const TPSZavioNowy &d = m_dane;
    switch (token.Number()) {
    case 10: token.SetString(QStringLiteral("Formularz zgłoszeniowy programu \"Zavio\"")); break;
    case 20: token.SetString(d.NrKarty); break;
    case 30: token.SetString(d.Imie); break;
    case 40: token.SetString(d.Nazwisko); break;
    case 50: token.SetString(d.UlicaNrDomu); break;
    case 60: token.SetString(d.KodPoczt + QLatin1Char(' ') + d.Miasto); break;
    // A null QChar would otherwise make a string of one zero character instead of an empty one.
    case 70: token.SetString(d.Plec.isNull() ? QString() : QString(d.Plec)); break;
    case 80: token.SetString(krotkaData(d.DataUr)); break;
    case 100: token.SetString(d.Telefon); break;
    case 110: token.SetString(d.TelefonKom); break;
    case 180: token.SetString(QStringLiteral("Wyrażam zgodę / nie wyrażam zgody (*)")); break;
    // Both places on the form carry the signing date.
    case 200:
    case 210: token.SetString(krotkaData(d.DataPodpisu)); break;
    case 205: token.SetString(QString::number(d.NrStacji)); break;
    // An unknown number leaves the token untouched.
    default: break;
    }
}

void DodajWzorceZavioNowy(TTemplateFactory &factory)
{
    // The number must stay the one callers ask the factory for.
    factory.AddBuiltIn(71, SzablonZavioNowy);
}

} // namespace vask::printouts
