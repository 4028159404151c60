/*
 * Prints D5 reports through the program's shared template printer. Each job copies the report
 * record and the database session into a parameter block, hands it over by pointer and returns the
 * printer's code, or -2 when there is no template printer. Dostepny registers the D5 printouts
 * before it asks for a layout; the printing methods do not register them. TekstPlikuWydruku reads
 * a print file back as text.
 */
#include "dailyreport/ui/drukszablony.h"

#include "core/util/codepages.h"
#include "dailyreport/printouts/rapd5source.h"
#include "print/vorbenk.h"

#include <QFile>

namespace vask::dailyreport {

namespace {

TParamWydrukuD5 param(const TRekordWydrukuD5 &r, const QSqlDatabase &db)
{
    TParamWydrukuD5 p;
    p.ReportId = r.rapID;
    p.FirstReportNumber = r.pierwszy.left(20);
    p.LastReportNumber = r.ostatni.left(20);
    p.Sesja = db;
    return p;
}

} // namespace

bool TDrukRapD5Szablony::Dostepny(quint16 szablon) const
{
    RegisterWydrukD5();
    TTemplatePrinter *tp = TemplatePrinter();
    return tp && tp->Factory() && tp->Factory()->Knows(szablon);
}

int TDrukRapD5Szablony::DoPliku(quint16 szablon, const TRekordWydrukuD5 &r, const QString &plik,
                                const QString &drukarka, QString &blad)
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return -2;
    TParamWydrukuD5 p = param(r, m_db);
    QString nazwa = plik;
    const int kod = tp->PrintToFile(szablon, &p, nazwa, drukarka);
    // Written just for a code from the printer: after the -2 above, blad keeps what the caller
    // passed in.
    if (kod != 0)
        blad = WithPrintReason(QStringLiteral("Błąd wydruku na ekran nr %1").arg(kod), tp);
    return kod;
}

int TDrukRapD5Szablony::Drukuj(quint16 szablon, const TRekordWydrukuD5 &r, const QString &drukarka,
                               const QString &tytul)
{
    TTemplatePrinter *tp = TemplatePrinter();
    if (!tp)
        return -2;
    TParamWydrukuD5 p = param(r, m_db);
    QString nazwa = drukarka;
    // An empty drukarka means the report printer of the printer setup; without a setup the name
    // stays empty.
    if (nazwa.isEmpty())
        if (IPrinterSetup *setup = PrinterSetup())
            nazwa = setup->ReportPrinterName();
    return tp->WinPrint(szablon, &p, 1, nazwa, tytul);
}

QString TekstPlikuWydruku(const QString &plik)
{
    // A file that cannot be opened gives the same empty text as an empty file.
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A form feed starts the next printout's page; the view shows a line.
    return decodeCodePage(f.readAll(), CodePage::Windows1250)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\f'), QLatin1Char('\n'));
}

} // namespace vask::dailyreport
