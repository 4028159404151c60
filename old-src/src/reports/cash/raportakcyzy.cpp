/*
 * Fills a report with the fuel positions of delivery documents that carry an excise number.
 * PrzygotujRaportAkcyzy runs the statement of oqAkcRap, collects all rows in memory, then loads
 * the layout and gives it the rows and variables. The report object is first touched after the
 * query has been read, so a database error leaves it as it was. Showing or printing it is up to
 * the caller.
 */
#include "reports/cash/raportakcyzy.h"

#include "core/settings/regaccess.h"
#include "core/util/strconv.h"
#include "db/sql/sqlquery.h"
#include "invoicing/zwolakcyza.h"
#include "print/report/vxlreport.h"

#include <QDate>
#include <QLocale>

namespace vask::reports {

namespace {

// The order is a contract with the row built in PrzygotujRaportAkcyzy: values are matched to these
// names by position, so a column added or moved here must change there too.
const char *const kPolaZestawienia[] = {"LP",      "DATA",     "AKCYZA",      "NRDOK",   "NIP",         "KONTRAHNAZWA",
                             "MIEJSCOWOSC", "KODPOCZT", "ULICANUMER", "ODBIORCADOK", "POCZTA", "ILOSC",
                             "POZTOWNAZWA", "JEDNSPRZ"};

} // namespace

QString oqAkcRap()
{
    // Quantities are stored in hundredths, so 4550 comes out as 45.50. The mask 5 tests bits 1 and
    // 4 at once: a state of 2 passes, 4 or 5 does not, and null counts as 0. The inner joins leave
    // out a document without a fuel position, while a fuel without a unit stays, with an empty
    // one. A null excise number fails the test above 0.
    return S("select h.data, round(h.akcyza)::bigint as akcyza, h.nrdok, h.nip, h.kontrahnazwa, h.miejscowosc,"
             " h.kodpoczt, h.ulicanumer, h.odbiorcadok, h.poczta, round(p.ilosc / 100.0, 2) as ilosc, p.poztownazwa,"
             " m.nazwaskr as jednsprz"
             " from nagldokrozch h join pozdokrozch p on p.nagldokrozchid = h.id"
             " join poztow t on t.id = p.poztowid and t.typpoztow = 1"
             " left join miary m on m.id = t.jednsprzedid"
             // A cancelled document (bit 1) and one of bit 4 never count.
             " where h.typdok = 3 and (coalesce(h.standokumentu, 0) & 5) = 0 and h.akcyza > 0"
             " and h.data between :DataOD and :DataDO"
             " order by h.data, h.id, p.id");
}

void PrzygotujRaportAkcyzy(const QSqlDatabase &db, TVxlReport &raport, const QDateTime &od, const QDateTime &do_,
                           TRegAccess *reg)
{
    const auto ustawienie = [&](const char *sekcja, const char *nazwa) {
        // Without a settings object each setting reads as empty text, the number format included.
        return reg ? reg->ReadString(S(sekcja), S(nazwa), QString()) : QString();
    };
    const QString wzor = ustawienie("Dokumenty", "AkcyzaNaglFormat");
    db::SqlQuery q(db, oqAkcRap());
    q.bind(S(":DataOD"), od);
    q.bind(S(":DataDO"), do_);
    q.run();
    QStringList pola;
    for (const char *p : kPolaZestawienia)
        pola << S(p);
    QList<QVariantList> wiersze;
    while (q.next()) {
        const QDateTime data = q.dateTime(S("data"));
        // The size before the append plus one numbers the rows from 1. It counts positions, not
        // documents: a document with two fuels takes two numbers and repeats its excise number.
        wiersze << QVariantList{qint64(wiersze.size() + 1),
                                data,
                                invoicing::FormatNaglDokAkc(wzor, QString::number(q.integer(S("akcyza"))),
                                                            data.toString(S("yy"))),
                                q.text(S("nrdok")),
                                q.text(S("nip")),
                                q.text(S("kontrahnazwa")),
                                q.text(S("miejscowosc")),
                                q.text(S("kodpoczt")),
                                q.text(S("ulicanumer")),
                                q.text(S("odbiorcadok")),
                                q.text(S("poczta")),
                                QVariant::fromValue(q.currency(S("ilosc"))),
                                q.text(S("poztownazwa")),
                                q.text(S("jednsprz"))};
    }
    raport.LoadFromFile(S("frxAkcRap"));
    raport.SetRows(pola, wiersze);
    // A fixed Polish locale keeps the date format the same whatever the system's regional settings
    // are.
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    raport.SetVariable(S("DataOD"), pl.toString(od, QLocale::ShortFormat));
    raport.SetVariable(S("DataDO"), pl.toString(do_, QLocale::ShortFormat));
    raport.SetVariable(S("Nazwa"), ustawienie("Ajent", "Nazwa"));
    raport.SetVariable(S("Ulica"), ustawienie("Ajent", "Adres"));
    raport.SetVariable(S("Miejsce"), ustawienie("Dokumenty", "Miasto") + S(": ")
                                         + pl.toString(QDate::currentDate(), QLocale::ShortFormat));
    raport.SetVariable(S("DataWydruku"), pl.toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
}

} // namespace vask::reports
