/*
 * Sums the premium lines of sales documents per person and goods over a period and prints them as
 * template 193. TRapPrem builds the SQL from the options and runs it; TPrnSourceRapPrem keeps the
 * open query and walks it forward once. SetParams has to come before Open, which runs the query
 * with the stored options and loads the first row. NextBlockRecord then moves the row and the sums
 * on, while TekstPola turns the present state into text. Groups are found by comparing
 * neighbouring rows, so the sort order in the SQL and the group key must agree.
 */
#include "statements/rapprem.h"

#include "contractors/sellerblocks.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "core/util/uzytkownikdesc.h"
#include "db/session/mainodac.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "sales/doctexts.h"
#include "statements/matsprz.h"

#include <QDate>

#include <mutex>
#include <stdexcept>

namespace vask::statements {

namespace {

// Quantities of fuel are kept in hundredths.
#define PREM_Q(kol) "(case when PT.TypPozTow = 1 then coalesce(" kol ", 0) / 100.0 else coalesce(" kol ", 0) end)"

// The recommending person: the line's own user, else 'zastepca'.
QString galaz(const QString &polecajacy, const QString &ilosc, const QString &kwota, const QString &zrodlo,
              const QString &warunki)
{
    // All five texts go in by one arg call, so a % inside one of them is not taken for a
    // placeholder. The source must call its line table PDR, as the joins and the grouping rely on
    // that name. Both joins are inner: a line counts only when its goods and its person are found.
    return QStringLiteral(
               "select coalesce(U.Nazwisko, 'Brak polecającego') as Nazwisko, coalesce(U.Imie, '') as Imie,"
               " PT.Nazwa, U.ID as UzytkownikID, PDR.PozTowID, %2 as Ilosc, %3 as Kwota from %4"
               " join PozTow PT on PT.ID = PDR.PozTowID"
               " join Uzytkownik U on U.ID = case when coalesce(PDR.UzytkownikID, 0) = 0 then coalesce(%1, 0)"
               " else PDR.UzytkownikID end"
               " where PDR.Premiowany = 1 and %5 group by U.ID, PDR.PozTowID, U.Nazwisko, U.Imie, PT.Nazwa")
        .arg(polecajacy, ilosc, kwota, zrodlo, warunki);
}

// Returned by reference so that UstawSesjeRapPrem can assign to it.
QSqlDatabase &sesjaZastepczaRapPrem()
{
    static QSqlDatabase db;
    return db;
}

// The replacement session counts only while dmMainODAC is null; otherwise the main one wins.
QSqlDatabase sesjaRapPrem()
{
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : sesjaZastepczaRapPrem();
}

// Hands three new objects back through the reference parameters. The source is made first because
// the tokens are built on it.
quint16 szablonRapPrem(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                       TTemplateTokens *&tokens)
{
    const QString prefiks = QStringLiteral(":/vask/templates/");
    s = new TPrnSourceRapPrem(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("RAPPREM.IMA"), prefiks));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("RAPPREM.TOK"), prefiks));
    return 0;
}

// Quantities are formatted here too, so they also show two decimals.
QString kwota(const Currency &c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

} // namespace

QString SprawdzOpcjeRapPrem(const TPSRapPrem &o)
{
    if (!o.Faktury && !o.Paragony)
        return QStringLiteral("Wybierz przynajmniej jeden typ dokumentu !");
    return {};
}

QString TRapPrem::Tekst(const TPSRapPrem &o)
{
    QStringList galezie;
    // A line whose DodID finds nothing has a null PDRP, and coalesce then takes 0 off. With 10
    // pieces invoiced and 8 on the correction, the two lines give 10 and 8 - 10 = -2, together 8.
    // Fuel stored as 1250 counts as 12.5.
    if (o.Faktury) {
        // A correction counts what it changed against the line it corrects;
        // an invoice of receipts or of WZ is counted through those.
        galezie << galaz(QStringLiteral("NDR.UzytkownikID"),
                         QStringLiteral("sum(" PREM_Q("PDR.Ilosc") " - " PREM_Q("PDRP.Ilosc") ")"),
                         QStringLiteral("sum(coalesce(PDR.Kwota, 0) - coalesce(PDRP.Kwota, 0)) / 100.0"),
                         QStringLiteral("PozDokRozch PDR join NaglDokRozch NDR on NDR.ID = PDR.NaglDokRozchID"
                                        " left join PozDokRozch PDRP on PDRP.ID = PDR.DodID"),
                         QStringLiteral("NDR.Data >= :DataOd and NDR.Data < :DataDo and NDR.TypDok in (1, 3, 10, 29)"
                                        " and not (NDR.TypDok in (1, 10) and coalesce(NDR.DotyczyTypDok, 0) in (12, 3))"
                                        " and length(NDR.NrDok) > 0"));
    }
    // Sales and returns share one option, so a return is taken off only where receipts are
    // counted: 5 sold and 2 returned give 5 + (-2) = 3.
    if (o.Paragony) {
        galezie << galaz(QStringLiteral("PTR.UzytkownikID"), QStringLiteral("sum(" PREM_Q("PDR.Ilosc") ")"),
                         QStringLiteral("sum(coalesce(PDR.Kwota, 0)) / 100.0"),
                         QStringLiteral("PozDokRozch PDR join PozTrSprz PTR on PTR.ID = PDR.PozTransakcID"),
                         QStringLiteral("PTR.Data >= :DataOd and PTR.Data < :DataDo and PTR.TypDok = 12"));
        // A receipt return by the returned receipt's sale date takes back.
        galezie << galaz(QStringLiteral("NDR.UzytkownikID"), QStringLiteral("-sum(" PREM_Q("PDR.Ilosc") ")"),
                         QStringLiteral("-sum(coalesce(PDR.Kwota, 0)) / 100.0"),
                         QStringLiteral("PozDokRozch PDR join NaglDokRozch NDR on NDR.ID = PDR.NaglDokRozchID"),
                         QStringLiteral("NDR.DataSprzedazy >= :DataOd and NDR.DataSprzedazy < :DataDo and NDR.TypDok = 17"));
    }
    // With no branch the inner select would be empty and the SQL invalid.
    if (galezie.isEmpty())
        throw std::invalid_argument("Wybierz przynajmniej jeden typ dokumentu !");
    // A plain union would drop equal rows: the same person and goods with 2 pieces for 10.00 on
    // both invoices and receipts must give 4 and 20.00, not 2 and 10.00. The condition 0 = 0 lets
    // every later part start with "and".
    QString s = QStringLiteral("select Nazwisko, Imie, Nazwa, sum(Ilosc) as Ilosc, sum(Kwota) as Kwota from (")
        + galezie.join(QStringLiteral(" union all ")) + QStringLiteral(") R where 0 = 0");
    // Filtered outside the branches, where UzytkownikID is already settled between the line's user
    // and the document's. 0 means no filter.
    if (o.PolecajacyID != 0)
        s += QStringLiteral(" and UzytkownikID = :UzytkownikID");
    if (o.PozTowID != 0)
        s += QStringLiteral(" and PozTowID = :PozTowID");
    s += QStringLiteral(" group by Nazwisko, Imie, Nazwa");
    // The group's column has to lead the order, or one group would be split into several with
    // separate subtotals.
    return s + (o.Sortowanie == 1 ? QStringLiteral(" order by Nazwa, Nazwisko, Imie")
                                  : QStringLiteral(" order by Nazwisko, Imie, Nazwa"));
}

// The query comes back already run but before its first row; the caller owns it and calls next.
std::unique_ptr<db::SqlQuery> TRapPrem::OtworzRap(const TPSRapPrem &o) const
{
    auto q = std::make_unique<db::SqlQuery>(m_db, Tekst(o));
    // The SQL compares the end with <, hence KoniecOkresu. One bind per date serves all branches,
    // which share the placeholder names.
    q->bind(QStringLiteral(":DataOd"), o.DataOd).bind(QStringLiteral(":DataDo"), KoniecOkresu(o.DataDo));
    // These conditions must match those in Tekst, so that a value is bound exactly where its
    // placeholder was written.
    if (o.PolecajacyID != 0)
        q->bind(QStringLiteral(":UzytkownikID"), o.PolecajacyID);
    if (o.PozTowID != 0)
        q->bind(QStringLiteral(":PozTowID"), o.PozTowID);
    q->run();
    return q;
}

QString TRapPrem::NazwaTowaru(qint32 id) const
{
    db::SqlQuery q(m_db, QStringLiteral("select Nazwa from PozTow where ID = :ID"));
    q.bind(QStringLiteral(":ID"), id).run();
    return q.next() ? q.text(QStringLiteral("Nazwa")) : QString();
}

void UstawSesjeRapPrem(const QSqlDatabase &db)
{
    sesjaZastepczaRapPrem() = db;
}

void RegisterRapPremPrint()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(WydrukRapPrem, szablonRapPrem); });
}

TPrnSourceRapPrem::~TPrnSourceRapPrem() = default;

bool TPrnSourceRapPrem::SetParams(void *record)
{
    if (!record)
        return false;
    // Copied, so the caller's record need not outlive this call. A null record leaves the earlier
    // options in place.
    m_o = *static_cast<const TPSRapPrem *>(record);
    return true;
}

// Must follow the leading column of the sort order in Tekst.
QString TPrnSourceRapPrem::kluczWiersza() const
{
    if (!m_jest)
        return {};
    if (m_o.Sortowanie == 1)
        return m_q->text(QStringLiteral("Nazwa"));
    return m_q->text(QStringLiteral("Nazwisko")) + QLatin1Char(' ') + m_q->text(QStringLiteral("Imie"));
}

// Zero past the last row, so an empty report gets zero sums instead of a read without a row.
Currency TPrnSourceRapPrem::wartosc(const char *kolumna) const
{
    return m_jest ? m_q->currency(QString::fromLatin1(kolumna)) : Currency();
}

void TPrnSourceRapPrem::Open()
{
    m_lp = 0;
    // The grand totals start at zero although a row is loaded below, because a group enters them
    // only when it closes.
    m_razemKwota = m_razemIlosc = Currency();
    m_dm = std::make_unique<TRapPrem>(sesjaRapPrem());
    m_q = m_dm->OtworzRap(m_o);
    // The first row is the first group, also when there is none.
    m_jest = m_q->next();
    m_klucz = kluczWiersza();
    m_grupaKwota = wartosc("Kwota");
    m_grupaIlosc = wartosc("Ilosc");
}

void TPrnSourceRapPrem::Close()
{
    m_q.reset();
    m_dm.reset();
}

bool TPrnSourceRapPrem::SkipBlock(const TBlockToken &token)
{
    // A summary drops the detail blocks but not block 1, whose steps add up the subtotals.
    if (IsBlock(token, 100) || IsBlock(token, 101) || IsBlock(token, 102))
        return m_o.Zbiorczo;
    if (IsBlock(token, 103))
        return !m_o.Zbiorczo;
    return false;
}

bool TPrnSourceRapPrem::NextBlockRecord(const TBlockToken &token)
{
    // Returning true ends the block. The row that breaks the group is already loaded but not
    // added; m_klucz and the group sums still describe the old group, so its subtotal can be
    // printed.
    if (IsBlock(token, 1)) {
        m_jest = m_q && m_q->next();
        if (!m_jest || kluczWiersza() != m_klucz)
            return true;
        m_grupaKwota += wartosc("Kwota");
        m_grupaIlosc += wartosc("Ilosc");
        return false;
    }
    // Closes the group and opens the next with the waiting row. For Kowalski 3, Nowak 5, Nowak 7,
    // the total becomes 3 and the new group starts at 5; block 1 makes it 12, and the next close
    // gives 15.
    if (IsBlock(token, 2)) {
        m_klucz = kluczWiersza();
        m_razemKwota += m_grupaKwota;
        m_razemIlosc += m_grupaIlosc;
        if (!m_jest)
            return true;
        m_grupaKwota = wartosc("Kwota");
        m_grupaIlosc = wartosc("Ilosc");
        return false;
    }
    return true;
}

QString TPrnSourceRapPrem::TekstPola(int nr)
{
    switch (nr) {
    case 10: return m_o.DataOd.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    case 20: return m_o.DataDo.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    case 11: return contractors::DaneAjenta(0);
    case 13:
        return contractors::MiastoWystawienia() + QStringLiteral(": ")
            + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    case 30: return m_o.PolecajacyID == 0 ? QStringLiteral("Wszyscy") : sales::NazwaUzytkownika(m_o.PolecajacyID);
    case 40:
        if (m_o.PozTowID == 0)
            return QStringLiteral("Wszystkie towary premiowane");
        return m_dm ? m_dm->NazwaTowaru(m_o.PozTowID) : QString();
    case 50:
        if (m_o.Faktury)
            return m_o.Paragony ? QStringLiteral("Faktury, Paragony") : QStringLiteral("Faktury");
        return m_o.Paragony ? QStringLiteral("Paragony") : QString();
    case 60: {
        const TRecUzytkownikDesc u = UzytkownikDesc();
        return u.Imie + QLatin1Char(' ') + u.Nazwisko;
    }
    case 100:
    // Both fields share one counter, which is not reset between groups, so asking twice for one
    // line would skip a number.
    case 200: return QString::number(++m_lp);
    case 110: return m_jest ? m_q->text(QStringLiteral("Nazwa")) : QString();
    case 120:
        return m_jest ? m_q->text(QStringLiteral("Nazwisko")) + QLatin1Char(' ') + m_q->text(QStringLiteral("Imie"))
                      : QString();
    case 130: return kwota(wartosc("Ilosc"));
    case 140: return kwota(wartosc("Kwota"));
    // The heading comes from m_klucz and not from the row, which may already belong to the next
    // group. The sorting decides which of 210 and 220 is filled.
    case 210: return m_o.Sortowanie == 1 ? m_klucz : QString();
    case 220: return m_o.Sortowanie == 1 ? QString() : m_klucz;
    case 230: return kwota(m_grupaIlosc);
    case 240: return kwota(m_grupaKwota);
    // Complete only after block 2 has ended, since the open group is not yet included.
    case 330: return kwota(m_razemIlosc);
    case 340: return kwota(m_razemKwota);
    default: return {};
    }
}

void TPrnSourceRapPrem::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

} // namespace vask::statements
