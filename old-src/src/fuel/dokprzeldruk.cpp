/*
 * Feeds one transfer document to the template printer. DrukujDokPrzelania registers the template
 * and passes the document ID and session as a parameter record; the print engine then gets a
 * source, an image and tokens from DokPrzelTemp. The source copies the record, loads the document
 * in Open and answers numbered fields from it until Close.
 */
#include "fuel/dokprzeldruk.h"

#include "fuel/przelania.h"

#include "core/settings/sharedvalues.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

#include <QLocale>

#include <mutex>

namespace vask::fuel {

namespace {

// Takes hundredths of a litre, so 12345 prints as "123,45" with the Polish decimal comma.
QString litryDruku(qint64 setne)
{
    static const QLocale l(QLocale::Polish, QLocale::Poland);
    return l.toString(double(setne) / 100.0, 'f', 2);
}

// Holds one document between Open and Close. SetParams has to come before Open, which reads the ID
// and session from the copied record.
class TDokPrzelSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        // The untyped pointer has to lead to a TDokPrzelParams; copying it frees the source from
        // the caller's local variable.
        m_p = *static_cast<const TDokPrzelParams *>(record);
        return true;
    }
    void Open() override
    {
        TdmDokPrzelania dm(m_p.Sesja);
        m_dok = dm.GetDokPrz(m_p.ID);
        // A document that is not found leaves m_dok empty, and GetField then answers a blank for
        // each token.
        if (!m_dok)
            return;
        db::SqlQuery q(m_p.Sesja, QStringLiteral("select trim(coalesce(imie, '') || ' ' || coalesce(nazwisko, '')) "
                                                 "as uzytkowniknazwa from uzytkownik where id = :id"));
        q.bind(QStringLiteral(":id"), m_dok->UzytkownikId);
        // A failed or empty user lookup does not stop the printout; the name simply is not set.
        if (q.exec() && q.next())
            m_uzytkownik = q.text(QStringLiteral("uzytkowniknazwa"));
    }
    void Close() override { m_dok.reset(); }
    void GetField(TFieldToken &token) override
    {
        if (!m_dok) {
            token.SetString(QStringLiteral(" "));
            return;
        }
        const TDokPrzelania &d = *m_dok;
        // Only the poured quantity is filled in, because this row serves just to get the document
        // text of field 150.
        TWierszPrzelania w;
        w.IloscPrzelana = d.IloscPrzelana;
        switch (token.Number()) {
        case 10: token.SetString(d.NrDok); break;
        case 20: token.SetString(DataListy(d.Data)); break;
        case 30: token.SetString(QString::number(d.DystrNrUzytk)); break;
        case 40: token.SetString(QString::number(d.LicznikId)); break;
        case 50: token.SetString(d.PozTowNazwa); break;
        case 60: token.SetString(litryDruku(d.StanPoczatkowy)); break;
        case 70: token.SetString(litryDruku(d.StanKoncowy)); break;
        // This is the difference of the two counter states, while field 90 prints the quantity
        // stored with the document.
        case 80: token.SetString(litryDruku(d.StanKoncowy - d.StanPoczatkowy)); break;
        case 90: token.SetString(litryDruku(d.IloscPrzelana)); break;
        case 100: token.SetString(d.KontrahNazwa); break;
        case 110: token.SetString(d.KontrahNIP); break;
        case 120:
            // simplified() removes the double spaces left when a part of the address is empty.
            token.SetString((d.KontrahUlicaNr + QLatin1Char(' ') + d.KontrahKodPoczt + QLatin1Char(' ')
                             + d.KontrahMiejscowosc).simplified());
            break;
        case 130: token.SetString(d.Przyczyna); break;
        case 140: token.SetString(m_uzytkownik); break;
        case 150: token.SetString(w.Dokument()); break;
        default: token.SetString(QStringLiteral(" "));
        }
    }

private:
    TDokPrzelParams m_p;
    std::optional<TDokPrzelania> m_dok;
    QString m_uzytkownik;
};

quint16 DokPrzelTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                     TTemplateTokens *&tokens)
{
    // The source comes first because the tokens are built on it. All three objects are handed to
    // the caller through the reference parameters.
    s = new TDokPrzelSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("DokPrzel.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("DokPrzel.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

void RegisterWydrukDokPrzel()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(kSzablonDokPrzel, DokPrzelTemp); });
}

int DrukujDokPrzelania(qint32 id, const QSqlDatabase &db, const QString &drukarka, TTemplatePrinter *printer)
{
    RegisterWydrukDokPrzel();
    TTemplatePrinter *tp = printer ? printer : TemplatePrinter();
    // Zero is returned here too, so 0 does not prove that a page came out.
    if (!tp || id == 0)
        return 0;
    TDokPrzelParams p{id, db};
    return tp->WinPrint(kSzablonDokPrzel, &p, 1, drukarka, QStringLiteral("DokPrzel"));
}

} // namespace vask::fuel
