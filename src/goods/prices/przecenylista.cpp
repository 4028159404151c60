/*
 * Reads saved revaluation documents back for display and sends one to the printer. Naglowki lists
 * the headers, Pozycje the lines of one header by its ID, and the two text functions turn stored
 * quantities and grosze into what the user sees.
 */
#include "goods/prices/przecenylista.h"

#include "core/ui/numericeditlogic.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "print/vorbenk.h"

namespace vask::goods {

namespace {

} // namespace

// Items of type 1 are counted in hundredths of the unit, so a stored 1250 reads 12.50. Other
// quantities lose their trailing zeros: 3.5000 becomes 3.5 and 100.0000 becomes 100, because
// trimming stops at the separator.
QString IloscPrzecenyTekst(qint32 TypPozTow, Currency Ilosc)
{
    if (TypPozTow == 1)
        return numtext::formatCurrency(Currency::fromRatio(Ilosc.raw(), 100), QStringLiteral(",0.00"));
    QString t = numtext::formatCurrency(Ilosc, QStringLiteral(",0.0000"));
    while (t.endsWith(QLatin1Char('0')) && t.contains(numtext::kDecimalSeparator))
        t.chop(1);
    if (t.endsWith(numtext::kDecimalSeparator))
        t.chop(1);
    return t;
}

QString CenaPrzecenyTekst(qint32 grosze)
{
    // Widened to 64 bits before scaling: at four decimals, a price above 2147.48 would not fit in
    // 32.
    return numtext::formatCurrency(Currency::fromRatio(qint64(grosze) * Currency::kScale, 100),
                                   QStringLiteral(",0.00"));
}

QList<TNaglowekPrzeceny> TPrzecenyLista::Naglowki() const
{
    db::SqlQuery q(m_db, QStringLiteral("select n.id, n.nrdok, n.data, u.nazwisko, u.imie, u.id is null "
                                        "from naglprzec n left join uzytkownik u on u.id = n.uzytkownikid "
                                        "order by n.data desc nulls last, n.id desc"));
    q.run();
    QList<TNaglowekPrzeceny> out;
    while (q.next()) {
        TNaglowekPrzeceny n;
        n.ID = qint32(q.integer(0));
        n.NrDok = q.text(1);
        n.Data = q.dateTime(2);
        // Without a matching user the issuer stays empty instead of becoming a lone space.
        if (!q.value(5).toBool())
            n.Wystawiajacy = q.text(3) + QLatin1Char(' ') + q.text(4);
        out << n;
    }
    return out;
}

QList<TPozycjaPrzeceny> TPrzecenyLista::Pozycje(qint32 NaglID) const
{
    db::SqlQuery q(m_db, QStringLiteral("select p.poztownazwa, coalesce(t.typpoztow, 0), p.ilosc, m.nazwa, "
                                        "coalesce(p.cenaold, 0), coalesce(p.cenanew, 0) from pozprzec p "
                                        "left join miary m on m.id = p.jmsprzid left join poztow t on t.id = p.poztowid "
                                        "where p.naglid = :id order by p.id"));
    q.bind(QStringLiteral(":id"), NaglID);
    q.run();
    QList<TPozycjaPrzeceny> out;
    while (q.next()) {
        TPozycjaPrzeceny p;
        p.Nazwa = q.text(0);
        p.TypPozTow = qint32(q.integer(1));
        p.Ilosc = q.currency(2);
        p.Jednostka = q.text(3);
        p.CenaOld = qint32(q.integer(4));
        p.CenaNew = qint32(q.integer(5));
        out << p;
    }
    return out;
}

// Answers -2 when there is no template printer, otherwise WinPrint's own result. With no printer
// setup the printer name passed is empty.
int DrukujPrzecene(qint32 ID)
{
    TTemplatePrinter *printer = TemplatePrinter();
    if (!printer)
        return -2;
    qint32 rec = ID;
    const QString drukarka = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
    return printer->WinPrint(64, &rec, 1, drukarka, QStringLiteral("Przec"));
}

} // namespace vask::goods
