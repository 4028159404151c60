/*
 * Lists goods receipts with what has been paid on them, and records payments against them. A row
 * read by oqPZ is also the ticket for paying: Zaplac compares the paid amount in it with the
 * database and refuses when they differ. Typed text passes through KwotaZTekstu and then
 * KwotaDopuszczalna, two checks that Zaplac does not repeat, so they belong before it. After a
 * payment the rows must be read again.
 */
#include "cash/receivables/zaplatazapz.h"

#include "tills/ekasa.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

namespace vask::cash {

TZaplataZaPZ::TZaplataZaPZ(const QSqlDatabase &db, const Clock *clock) : m_db(SesjaLubGlowna(db)), m_clock(clock) {}

namespace {

// The conditions of the filter items on the row; fixed fragments only.
QString warunekFiltru(TFiltrPZ filtr)
{
    switch (filtr) {
    // Each fragment starts with " and" because it is appended after "where true". Documents with a
    // gross value of zero or less appear only under Wszystkie.
    case TFiltrPZ::Niezaplacone: return QStringLiteral(" and x.zaplacono < x.brutto and x.brutto > 0");
    case TFiltrPZ::NiezaplaconePrzeterminowane:
        return QStringLiteral(" and x.zaplacono < x.brutto and x.termin < now() and x.brutto > 0");
    case TFiltrPZ::Zaplacone: return QStringLiteral(" and x.zaplacono >= x.brutto and x.brutto > 0");
    case TFiltrPZ::Wszystkie: break;
    }
    return QString();
}

} // namespace

QList<TPZRow> TZaplataZaPZ::oqPZ(TFiltrPZ filtr, bool dlaKontrahenta, qint32 kontrahID) const
{
    // VAT rounded per position, the gross value rounded once.
    QString sql = QStringLiteral(
        "select x.id, x.data, x.nrdok, x.odbiorcadok, x.netto, x.vat, x.brutto, x.zaplacono, x.brutto - x.zaplacono, "
        "  x.datawystdokzak, case when x.termin > x.data then x.termin end, x.formaplid, x.formanazwa, x.kontrahid, "
        "  x.kontrahnazwa, x.log "
        "from (select h.id, h.data, h.nrdok, h.odbiorcadok, w.netto, w.vat, round(w.netto + w.vat, 2) as brutto, "
        "    coalesce(h.zaplacono, 0) as zaplacono, h.datawystdokzak, "
        "    h.datawystdokzak + coalesce(h.terminpl, 0) * interval '1 day' as termin, coalesce(h.formaplid, 0) as formaplid, "
        "    f.nazwa as formanazwa, h.kontrahid, k.nazwa as kontrahnazwa, left(h.zaplaconolog, 3000) as log "
        "  from nagldokprzych h "
        "  join (select p.nagldokprzychid, sum(coalesce(p.zakupnetto, 0)) as netto, "
        "      sum(round(coalesce(p.zakupnetto, 0) * coalesce(p.vatprocent, 0) / 10000.0, 2)) as vat "
        "    from pozdokprzych p join poztow t on t.id = p.poztowid group by p.nagldokprzychid) w "
        "    on w.nagldokprzychid = h.id "
        "  left join formplat f on f.id = h.formaplid left join kontrahent k on k.id = h.kontrahid "
        "  where h.typdok = 5 and coalesce(h.standokumentu, 0) & 8 = 0) x where true");
    sql += warunekFiltru(filtr);
    if (dlaKontrahenta)
        sql += QStringLiteral(" and coalesce(x.kontrahid, 0) = :kontrah");
    sql += QStringLiteral(" order by x.data desc, x.id desc");
    db::SqlQuery q(m_db, sql);
    // The placeholder exists only when the condition was added. Since a missing contractor counts
    // as 0, binding 0 finds documents without one.
    if (dlaKontrahenta)
        q.bind(QStringLiteral(":kontrah"), kontrahID);
    q.run();
    QList<TPZRow> rows;
    while (q.next())
        rows.append({qint32(q.integer(0)), q.dateTime(1), q.text(2), q.text(3), q.currency(4), q.currency(5),
                     q.currency(6), q.currency(7), q.currency(8), q.dateTime(9), q.dateTime(10), qint32(q.integer(11)),
                     q.text(12), qint32(q.integer(13)), q.text(14), q.text(15)});
    return rows;
}

// Accepts a dot or a comma as the decimal sign: "12.50" and "12,50" both give 12.50. "1.234,56"
// becomes "1,234,56" with two commas and is no number. The answer is then -1, which
// KwotaDopuszczalna refuses.
Currency TZaplataZaPZ::KwotaZTekstu(const QString &text)
{
    QString t = text.trimmed();
    const qsizetype kropka = t.indexOf(QLatin1Char('.'));
    if (kropka >= 0)
        t[kropka] = QLatin1Char(',');
    // Only the decimal comma is the workstation's; another dot is no number.
    std::optional<Currency> c;
    if (!t.contains(QLatin1Char('.')) && t.count(QLatin1Char(',')) <= 1)
        c = Currency::fromDecimalString(t.replace(QLatin1Char(','), QLatin1Char('.')));
    return c ? *c : -Currency::fromInt(1);
}

bool TZaplataZaPZ::KwotaDopuszczalna(Currency kwota, const TPZRow &row)
{
    // With 80.00 left, 80.00 passes, while 0 and 80.01 do not.
    return kwota > Currency() && kwota <= row.PozostaloDoZaplaty;
}

QString TZaplataZaPZ::LiniaLogu(const QDate &dzien, Currency kwota, const QString &nrPrzelewu)
{
    const QString linia = dzien.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                          numtext::formatCurrency(kwota, QStringLiteral(",0.00")).rightJustified(10) +
                          QStringLiteral(" zł | ") + nrPrzelewu.trimmed();
    // Trimming removes the blank left after the bar when no transfer number is given. The line end
    // keeps appended entries apart.
    return linia.trimmed() + QStringLiteral("\r\n");
}

// Returns false with nothing written when the paid amount has changed since the row was read. If
// it was read as 20.00 and is now 50.00, the update matches no row. Reusing the same row after a
// successful payment fails in the same way.
bool TZaplataZaPZ::Zaplac(const TPZRow &row, Currency kwota, const QString &nrPrzelewu) const
{
    db::Transaction t(m_db);
    db::SqlQuery u(m_db, QStringLiteral("update nagldokprzych set zaplacono = coalesce(zaplacono, 0) + :kwota "
                                        "where id = :id and coalesce(zaplacono, 0) = :odczyt"));
    u.bind(QStringLiteral(":kwota"), kwota).bind(QStringLiteral(":id"), row.ID).bind(QStringLiteral(":odczyt"), row.Zaplacono);
    u.run();
    if (u.numRowsAffected() != 1) {
        t.rollback();
        return false;
    }
    // Runs in the same transaction, so amount and log entry are stored together or not at all.
    // Without coalesce, appending to a null log would give null.
    db::SqlQuery l(m_db, QStringLiteral("update nagldokprzych set zaplaconolog = coalesce(zaplaconolog, '') || :linia "
                                        "where id = :id"));
    l.bind(QStringLiteral(":linia"), LiniaLogu((m_clock ? *m_clock : systemClock()).now().date(), kwota, nrPrzelewu))
        .bind(QStringLiteral(":id"), row.ID);
    l.run();
    t.commitOrThrow();
    return true;
}

} // namespace vask::cash
