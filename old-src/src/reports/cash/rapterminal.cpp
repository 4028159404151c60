/*
 * Lists payment terminals and their daily reports, and turns one chosen report into rows for a
 * print layout. OpenTerminale and OpenRaporty refill two long-lived queries, while Wiersze runs
 * two short-lived ones on the same session and flattens their results into one table. PrintReport
 * ties this together: it gathers the rows, loads the layout, sets rows and variables, shows the
 * preview and then clears the variables again. Database failures end up in m_lastError, which the
 * public operations clear when they start.
 */
#include "reports/cash/rapterminal.h"

#include "cash/rapkasowy.h"
#include "core/ui/numericeditlogic.h"
#include "core/ui/vxlquery.h"
#include "db/sql/sqlquery.h"
#include "devices/fiscal/payterm/paymentconfirmation.h"
#include "print/report/reportvalue.h"
#include "sales/reportvariables.h"

#include <QDate>

#include <stdexcept>

namespace vask::reports {

namespace {

// The headers as the window shows them, under the pseudo-row that stands
// for every terminal; a terminal without a configuration keeps its id.
#define NAGLOWKI_TERMINALI                                                                                        \
    "select 0 as kol, 0 as id, localtimestamp as issuedate, '0' as terminalid, 0 as workerid, 0 as workstationid," \
    " 'Wszystkie' as display"                                                                                     \
    " union all select 1, h.id, h.issuedate, coalesce(h.terminalid, ''), h.workerid, h.workstationid,"           \
    " coalesce(c.terminalname, '') || ' (' || coalesce(h.terminalid, '') || ')'"                                  \
    " from paytermdailyhdr h left join paytermconfiguration c"                                                    \
    " on c.workerid = h.workerid and c.workstationid = h.workstationid"

// Grouping folds all headers of a terminal into one row, and max(issuedate) puts the terminal that
// reported last on top; kol keeps the pseudo-row before them. Worker and workstation are part of
// the group, so a terminal used at two workstations gets two rows, though both select the same
// reports, because kRaporty filters by terminalid alone.
const char *const kTerminale =
    "select terminalid, display from (" NAGLOWKI_TERMINALI ") q"
    " group by kol, terminalid, workerid, workstationid, display order by kol, max(issuedate) desc, terminalid";

// The pseudo-row carries the current time as its issuedate, so a period that includes now would
// list it as a report; the test against '0' keeps it out. The id at the end of the order keeps
// reports of the same moment in a stable order.
const char *const kRaporty =
    "select id, terminalid, issuedate, to_char(issuedate, 'YYYY.MM.DD HH24:MI') as \"Data\","
    " display as \"Terminal\" from (" NAGLOWKI_TERMINALI ") q"
    " where issuedate >= :od and issuedate <= :do and terminalid <> '0'"
    " and (:wszystkie = 1 or terminalid = :terminal)"
    " order by issuedate desc, terminalid, id";

const char *const kTransakcje =
    "select h.issuedate as reportdate, d.issuedate, coalesce(d.transactiontype, 0) as transactiontype,"
    " coalesce(d.amount, 0) as amount, coalesce(d.transactionnumber, '') as transactionnumber,"
    " coalesce(d.authorizationcode, '') as authorizationcode, coalesce(d.terminalid, '') as terminalid,"
    " coalesce(d.maskedcardnumber, '') as maskedcardnumber, coalesce(d.cardname, '') as cardname"
    " from paytermdaily d join paytermdailyhdr h on h.id = d.headerid where d.headerid = :id"
    " order by d.issuedate desc, d.id desc";

// A missing transaction type is grouped as 0, and a missing amount is still counted though it adds
// nothing. Lines of type 1 with 5.00, type 1 with no amount and no type with 2.00 give type 0: sum
// 2.00, count 1, and type 1: sum 5.00, count 2.
const char *const kPodsumowanie =
    "select h.issuedate as reportdate, coalesce(d.transactiontype, 0) as transactiontype,"
    " coalesce(min(d.transactionnumber), '') as od, coalesce(max(d.transactionnumber), '') as do_,"
    " coalesce(sum(d.amount), 0) as suma, count(*) as ilosc"
    " from paytermdaily d join paytermdailyhdr h on h.id = d.headerid where d.headerid = :id"
    " group by h.issuedate, coalesce(d.transactiontype, 0) order by reportdate desc, transactiontype";

// In Qt's pattern MM is the month and mm the minutes; the result matches the to_char pattern of
// kRaporty.
const QString kFormatDaty = QStringLiteral("yyyy.MM.dd hh:mm");

QString kwota(Currency c) { return numtext::formatCurrency(c, QStringLiteral("0.00")); }

// Writes 'blad' only on failure, so a caller has to clear an older message before the call.
bool otworz(TVxlQuery *q, QString &blad)
{
    if (q->Open())
        return true;
    blad = q->lastDbError().message;
    return false;
}

} // namespace

// The order of the lines is fixed and a missing part leaves no blank line, so the result has from
// zero to six lines.
QStringList BlokAjentaTerminala(const QString &nazwa, const QString &adres, const QString &nip,
                                const QString &telefon, const QString &bankKonto)
{
    QStringList out;
    for (const QString &s : {nazwa, adres})
        if (!s.isEmpty())
            out << s;
    // Tested before the call, so a missing NIP cannot leave a line that holds only the prefix.
    if (!nip.isEmpty())
        out << cash::NipAjenta(nip);
    if (!telefon.isEmpty())
        out << telefon;
    if (!bankKonto.isEmpty()) {
        const auto [bank, konto] = cash::FormatBankKonto(bankKonto);
        for (const QString &s : {bank, konto})
            if (!s.isEmpty())
                out << s;
    }
    return out;
}

// The functions capture nothing, so they do not depend on the lifetime of the TTdmRapTerminal
// whose constructor registered them.
void RegisterRapTerminalFunctions()
{
    report::registerReportFunction(QStringLiteral("GetTransactionTypeStr"), [](const QVariantList &args) -> QVariant {
        const QVariant v = args.value(0);
        // A layout value may arrive as Currency, whose raw() counts ten-thousandths: type 3 comes
        // as 30000, and 30000 / 10000 gives 3 again. A missing argument is an invalid QVariant and
        // ends as 0.
        const qint64 typ =
            v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().raw() / 10000 : v.toLongLong();
        return devices::PayTermTransactionTypeToStr(qint32(typ));
    });
    report::registerReportFunction(QStringLiteral("BlokAjentaTerminala"), [](const QVariantList &args) -> QVariant {
        return BlokAjentaTerminala(args.value(0).toString(), args.value(1).toString(), args.value(2).toString(),
                                   args.value(3).toString(), args.value(4).toString())
            .join(QLatin1Char('\n'));
    });
}

// qTerminale and qRaporty only point at the queries that the unique_ptr members own, so nobody may
// delete them. An invalid session makes setSession throw, and then no object comes into being.
TTdmRapTerminal::TTdmRapTerminal(const QSqlDatabase &session)
    : m_terminale(std::make_unique<TVxlQuery>()), m_raporty(std::make_unique<TVxlQuery>())
{
    qTerminale = m_terminale.get();
    qRaporty = m_raporty.get();
    qTerminale->setSQL(QString::fromLatin1(kTerminale));
    qRaporty->setSQL(QString::fromLatin1(kRaporty));
    setSession(session);
    RegisterRapTerminalFunctions();
}

// Defined here because the header only declares TVxlQuery, and unique_ptr needs the complete type
// to delete it.
TTdmRapTerminal::~TTdmRapTerminal() = default;

void TTdmRapTerminal::setSession(const QSqlDatabase &session)
{
    // Checked before anything changes, so after the exception the old session and the open queries
    // are still in place.
    if (!session.isValid())
        throw std::invalid_argument("TTdmRapTerminal: brak sesji bazy danych");
    m_db = session;
    // Each query is closed before it moves, so no result of the old connection stays open; it has
    // to be opened again afterwards.
    for (TVxlQuery *q : {qTerminale, qRaporty}) {
        q->Close();
        q->setSession(session);
    }
}

bool TTdmRapTerminal::OpenTerminale()
{
    m_lastError.clear();
    qTerminale->Close();
    return otworz(qTerminale, m_lastError);
}

bool TTdmRapTerminal::OpenRaporty(const QDateTime &od, const QDateTime &do_, const QString &terminalId)
{
    m_lastError.clear();
    qRaporty->Close();
    // Either form of "every terminal" becomes the flag 1, which makes the SQL condition true
    // whatever :terminal holds.
    const bool wszystkie = terminalId.isEmpty() || terminalId == QLatin1String("0");
    qRaporty->bindValue(QStringLiteral(":od"), od);
    qRaporty->bindValue(QStringLiteral(":do"), do_);
    qRaporty->bindValue(QStringLiteral(":wszystkie"), wszystkie ? 1 : 0);
    qRaporty->bindValue(QStringLiteral(":terminal"), terminalId);
    return otworz(qRaporty, m_lastError);
}

// The names must stay in the order in which Wiersze builds a row: five leading fields, seven
// headings H1 to H7 and seven values K1 to K7, 19 in all.
QStringList TTdmRapTerminal::Pola()
{
    QStringList pola{QStringLiteral("SEKCJA"), QStringLiteral("TYTUL"), QStringLiteral("GRUPA"),
                     QStringLiteral("TYP"), QStringLiteral("LP")};
    for (int i = 1; i <= 7; ++i)
        pola << QStringLiteral("H%1").arg(i);
    for (int i = 1; i <= 7; ++i)
        pola << QStringLiteral("K%1").arg(i);
    return pola;
}

// The summary rows are added before the transactions are read, so a failure of the second query
// returns false with 'rows' partly filled; the caller must not print them.
bool TTdmRapTerminal::Wiersze(qint64 reportId, QList<QVariantList> &rows)
{
    rows.clear();
    // The summary has six columns; the empty seventh heading, like the empty seventh value below,
    // keeps its rows as wide as those of the transaction list.
    const QVariantList naglowkiPodsumowania{QStringLiteral("Data raportu"), QStringLiteral("Transakcja od"),
                                            QStringLiteral("Transakcja do"), QStringLiteral("Typ transakcji"),
                                            QStringLiteral("Ilość"), QStringLiteral("Suma"), QString()};
    const QVariantList naglowkiWykazu{QStringLiteral("Data transakcji"), QStringLiteral("Kod autoryzacji"),
                                      QStringLiteral("Transakcja"), QStringLiteral("Operator"),
                                      QStringLiteral("Numer karty"), QStringLiteral("Typ transakcji"),
                                      QStringLiteral("Kwota")};
    // Every row carries its own headings, so both sections fit into one table. The << on lists
    // appends the elements one by one and does not nest the lists.
    const auto wiersz = [&rows](int sekcja, const QString &tytul, const QString &grupa, qint64 typ, int lp,
                                const QVariantList &naglowki, const QVariantList &kolumny) {
        QVariantList r{sekcja, tytul, grupa, typ, lp};
        r << naglowki << kolumny;
        rows << r;
    };

    db::SqlQuery s(m_db, QString::fromLatin1(kPodsumowanie));
    s.bind(QStringLiteral(":id"), reportId);
    if (!s.exec()) {
        m_lastError = s.error().message;
        return false;
    }
    int lp = 0;
    while (s.next()) {
        const QString data = s.dateTime(QStringLiteral("reportdate")).toString(kFormatDaty);
        const qint64 typ = s.integer(QStringLiteral("transactiontype"));
        wiersz(1, QStringLiteral("Podsumowanie transakcji"), QStringLiteral("Data raportu: ") + data, typ, ++lp,
               naglowkiPodsumowania,
               QVariantList{data, s.text(QStringLiteral("od")), s.text(QStringLiteral("do_")),
                devices::PayTermTransactionTypeToStr(qint32(typ)), QString::number(s.integer(QStringLiteral("ilosc"))),
                kwota(s.currency(QStringLiteral("suma"))), QString()});
    }

    db::SqlQuery t(m_db, QString::fromLatin1(kTransakcje));
    t.bind(QStringLiteral(":id"), reportId);
    if (!t.exec()) {
        m_lastError = t.error().message;
        return false;
    }
    // Numbering starts again at 1, so each section counts its own rows.
    lp = 0;
    while (t.next()) {
        const qint64 typ = t.integer(QStringLiteral("transactiontype"));
        wiersz(2, QStringLiteral("Szczegółowy wykaz transakcji"),
               QStringLiteral("Terminal: ") + t.text(QStringLiteral("terminalid")), typ, ++lp, naglowkiWykazu,
               QVariantList{t.dateTime(QStringLiteral("issuedate")).toString(kFormatDaty),
                t.text(QStringLiteral("authorizationcode")), t.text(QStringLiteral("transactionnumber")),
                t.text(QStringLiteral("cardname")), t.text(QStringLiteral("maskedcardnumber")),
                devices::PayTermTransactionTypeToStr(qint32(typ)), kwota(t.currency(QStringLiteral("amount")))});
    }
    return true;
}

bool TTdmRapTerminal::PrintReport(const TReportSettingsTerminal *settings)
{
    m_lastError.clear();
    if (!settings)
        return true;
    // Read before the layout is touched, so a failed query can return at once with no variables to
    // clear.
    QList<QVariantList> rows;
    if (!Wiersze(settings->ReportID, rows))
        return false;
    bool ok = false;
    // An exception from loading or filling the layout becomes m_lastError and leaves ok false, so
    // the cleanup below still runs.
    try {
        frRap.LoadFromFile(QStringLiteral("RapTerminal"));
        frRap.SetRows(Pola(), rows);
        sales::InicjujZmienneRaportu(frRap);
        frRap.SetVariable(QStringLiteral("DateStart"), settings->DateStart.toString(kFormatDaty));
        frRap.SetVariable(QStringLiteral("DateEnd"), settings->DateEnd.toString(kFormatDaty));
        frRap.SetVariable(QStringLiteral("ReportID"), QString::number(settings->ReportID));
        frRap.SetVariable(QStringLiteral("Terminal"), settings->Terminal);
        // The day of printing, not the date of the terminal's report.
        frRap.SetVariable(QStringLiteral("DataWystawienia"), QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")));
        ok = frRap.ShowPreview();
        if (!ok)
            m_lastError = frRap.LastError();
    } catch (const std::exception &e) {
        m_lastError = QString::fromStdString(e.what());
    }
    // Reached after a shown preview, a refused one and a caught exception alike. frRap outlives
    // the printout, so its variables are emptied here; a variable added above belongs in this list
    // too.
    sales::ZwolnijZmienneRaportu(frRap);
    for (const char *n : {"DateStart", "DateEnd", "ReportID", "Terminal", "DataWystawienia"})
        frRap.SetVariable(QString::fromLatin1(n), QVariant());
    return ok;
}

} // namespace vask::reports
