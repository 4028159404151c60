/*
 * Reads markdown documents for display and sends one to the printer. Headers and lines come from
 * two separate queries, the second run for a single header ID, and each call reads the database
 * afresh. Quantities leave here as stored, together with the item's kind, and IloscPrzecenyTekst
 * needs both to produce the text.
 */
#include "goods/prices/przecenylista.h"

#include "core/ui/numericeditlogic.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "goods/poztowslownik.h"
#include "print/vorbenk.h"

namespace vask::goods {

QString IloscPrzecenyTekst(qint32 TypPozTow, Currency Ilosc)
{
    if (TypPozTow == TypPozTow::Paliwo)
        return numtext::formatCurrency(IloscDoPokazania(Ilosc, TypPozTow), QStringLiteral(",0.00"));
    QString t = numtext::formatCurrency(Ilosc, QStringLiteral(",0.0000"));
    // "1,5000" becomes "1,5", and "100,0000" becomes "100," and then loses the comma below. The
    // separator test protects whole numbers: without it a plain "100" would be cut to "1".
    while (t.endsWith(QLatin1Char('0')) && t.contains(numtext::kDecimalSeparator))
        t.chop(1);
    if (t.endsWith(numtext::kDecimalSeparator))
        t.chop(1);
    return t;
}

QList<TNaglowekPrzeceny> TPrzecenyLista::Naglowki() const
{
    // The left join keeps documents whose user is gone, and the extra flag tells that case from a
    // user with empty names. Documents of equal date are ordered by ID, and those without a date
    // come last.
    db::SqlQuery q(m_db, QStringLiteral("select n.id, n.nrdok, n.data, u.nazwisko, u.imie, u.id is null as bezuzytkownika "
                                        "from naglprzec n left join uzytkownik u on u.id = n.uzytkownikid "
                                        "order by n.data desc nulls last, n.id desc"));
    q.run();
    QList<TNaglowekPrzeceny> out;
    while (q.next()) {
        TNaglowekPrzeceny n;
        n.ID = qint32(q.integer(QStringLiteral("id")));
        n.NrDok = q.text(QStringLiteral("nrdok"));
        n.Data = q.dateTime(QStringLiteral("data"));
        if (!q.value(QStringLiteral("bezuzytkownika")).toBool())
            n.Wystawiajacy = q.text(QStringLiteral("nazwisko")) + QLatin1Char(' ') + q.text(QStringLiteral("imie"));
        out << n;
    }
    return out;
}

QList<TPozycjaPrzeceny> TPrzecenyLista::Pozycje(qint32 NaglID) const
{
    // The name is the one saved in the line, so it survives the loss of the goods record. The kind
    // then falls back to 0, and the quantity is formatted as for goods other than fuel.
    db::SqlQuery q(m_db, QStringLiteral("select p.poztownazwa, coalesce(t.typpoztow, 0) as typpoztow, p.ilosc, "
                                        "m.nazwa as jednostka, coalesce(p.cenaold, 0) as cenaold, "
                                        "coalesce(p.cenanew, 0) as cenanew from pozprzec p "
                                        "left join miary m on m.id = p.jmsprzid left join poztow t on t.id = p.poztowid "
                                        "where p.naglid = :id order by p.id"));
    q.bind(QStringLiteral(":id"), NaglID);
    q.run();
    QList<TPozycjaPrzeceny> out;
    while (q.next()) {
        TPozycjaPrzeceny p;
        p.Nazwa = q.text(QStringLiteral("poztownazwa"));
        p.TypPozTow = qint32(q.integer(QStringLiteral("typpoztow")));
        p.Ilosc = q.currency(QStringLiteral("ilosc"));
        p.Jednostka = q.text(QStringLiteral("jednostka"));
        p.CenaOld = qint32(q.integer(QStringLiteral("cenaold")));
        p.CenaNew = qint32(q.integer(QStringLiteral("cenanew")));
        out << p;
    }
    return out;
}

int DrukujPrzecene(qint32 ID)
{
    TTemplatePrinter *printer = TemplatePrinter();
    if (!printer)
        return -2;
    // The print call takes the address of its parameter, hence the local copy of the ID.
    qint32 rec = ID;
    // Without a printer setup the name passed on is empty.
    const QString drukarka = PrinterSetup() ? PrinterSetup()->ReportPrinterName() : QString();
    return printer->WinPrint(64, &rec, 1, drukarka, QStringLiteral("Przec"));
}

} // namespace vask::goods
