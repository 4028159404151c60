/*
 * Lists sales of one transaction type, with its corrections subtracted, summed by day, article and
 * price. Open runs the query and stands on the first row; NextBlockRecord then advances the row,
 * the line number and a running total together. TekstPola reads that state for each field, so the
 * total field is complete only after the block has been walked to its end.
 */
#include "printouts/zesttrans.h"

#include "contractors/sellerblocks.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "core/util/textfilelines.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "printouts/listingsupport.h"
#include "sales/doctexts.h"

namespace vask::printouts {

namespace {

// Shared by all printouts of this kind: Open takes the session from it and the date field the
// clock.
TSrodowiskoListy g_srodowisko;

QString maska(Currency c, const char *m)
{
    return numtext::formatCurrency(c, QString::fromLatin1(m));
}

quint16 zestTransTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                      TTemplateTokens *&tokens)
{
    s = new TPrintSourceZestTrans(id, c.Printer);
    WzorzecListy(QStringLiteral("ZestTrans"), s, image, tokens);
    return 0;
}

} // namespace

// Corrections enter with a minus: a sale of 40.00 and a correction of 10.00 in the same group
// leave 30.00. The inner join drops a transaction without its issue position, which supplies the
// price, while a missing unit only leaves the unit empty. Since the price is part of the grouping,
// an article sold at two prices in a day gets two rows.
std::vector<TdmZestTrans::TWiersz> TdmZestTrans::Zestawienie(const TPTSZestTrans &p) const
{
    db::SqlQuery q(m_db, QStringLiteral(
                             "select date_trunc('day', t.data) as data, t.poztownazwa, t.ean, m.nazwaskr as jm,"
                             " sum(case when t.typtransakcji = :kor then -t.ilosc else t.ilosc end) as ilosc, t.vat,"
                             " pdr.cenajed / 100.0 as cenasprz,"
                             " sum(case when t.typtransakcji = :kor then -t.wartoscbrutto else t.wartoscbrutto end)"
                             " as wartoscbrutto"
                             " from transakcje t join pozdokrozch pdr on pdr.id = t.primarydokid"
                             " left join miary m on m.id = pdr.jedsprzedid"
                             " where t.typtransakcji in (:typ, :kor) and t.data >= :od and t.data < :do"
                             " group by t.ean, t.poztownazwa, m.nazwaskr, t.vat, pdr.cenajed, date_trunc('day', t.data)"
                             " order by 1, t.poztownazwa, pdr.cenajed"));
    // Both type codes are cut to five characters before they are compared.
    q.bind(QStringLiteral(":typ"), p.TypTrans.left(5)).bind(QStringLiteral(":kor"), p.TypTransKor.left(5));
    // The upper bound is exclusive: a DataDo of 31 March 00:00 becomes "before 1 April 00:00", so
    // the whole last day counts.
    q.bind(QStringLiteral(":od"), p.DataOd).bind(QStringLiteral(":do"), p.DataDo.addDays(1));
    q.run();
    std::vector<TWiersz> w;
    // The values are matched to TWiersz by position, so their order must follow its members.
    while (q.next())
        w.push_back({q.dateTime(QStringLiteral("data")).date(), q.text(QStringLiteral("poztownazwa")),
                     q.text(QStringLiteral("ean")), q.text(QStringLiteral("jm")), q.currency(QStringLiteral("ilosc")),
                     q.currency(QStringLiteral("cenasprz")), q.currency(QStringLiteral("wartoscbrutto")),
                     qint32(q.integer(QStringLiteral("vat")))});
    return w;
}

bool TPrintSourceZestTrans::SetParams(void *record)
{
    if (!record)
        return false;
    m_p = *static_cast<const TPTSZestTrans *>(record);
    return true;
}

void TPrintSourceZestTrans::Open()
{
    m_wiersze = TdmZestTrans(g_srodowisko.Sesja()).Zestawienie(m_p);
    m_indeks = 0;
    m_lp = 1;
    // The first row is counted here because NextBlockRecord adds a row only on moving to it. Rows
    // of 10.00, 20.00 and 5.00 take the total through 10.00, 30.00 and 35.00.
    m_suma = m_wiersze.empty() ? Currency() : m_wiersze.front().WartoscBrutto;
}

void TPrintSourceZestTrans::Close()
{
    // With no rows left, the line fields turn blank; the total is kept until the next Open.
    m_wiersze.clear();
}

bool TPrintSourceZestTrans::NextBlockRecord(const TBlockToken &token)
{
    // True ends the block. Comparing index + 1 also covers an empty list, where size - 1 would
    // wrap around.
    if (token.Number() != 1 || m_indeks + 1 >= m_wiersze.size())
        return true;
    ++m_indeks;
    m_suma += m_wiersze[m_indeks].WartoscBrutto;
    ++m_lp;
    return false;
}

void TPrintSourceZestTrans::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

QString TPrintSourceZestTrans::TekstPola(int nr) const
{
    // Null when the period has no rows; every line field below tests it.
    const TdmZestTrans::TWiersz *w = m_indeks < m_wiersze.size() ? &m_wiersze[m_indeks] : nullptr;
    const QString brak = QStringLiteral(" ");
    switch (nr) {
    case 10: return contractors::DaneAjenta(0);
    case 13:
        return contractors::MiastoWystawienia() + QLatin1Char(' ')
               + KrotkaData(g_srodowisko.Teraz().date());
    case 20: return sales::NazwaTypuTransakcji(m_p.TypTrans, QString());
    case 30: return KrotkaData(m_p.DataOd.date());
    // The last day as given, without the day the query adds.
    case 40: return KrotkaData(m_p.DataDo.date());
    // A period without sales prints its line empty.
    case 50: return w ? QString::number(m_lp) : brak;
    case 60: return w ? KrotkaData(w->Data) : brak;
    case 70: return w ? w->PozTowNazwa : brak;
    case 80: return w ? w->EAN : brak;
    case 90: return w ? w->JM : brak;
    case 100: return w ? maska(w->Ilosc, ",0.00") : brak;
    case 104: return w ? maska(Currency::fromInt(w->VAT), ",0") : brak;
    case 106: return w ? maska(w->CenaSprz, ",0.00") : brak;
    case 110: return w ? maska(w->WartoscBrutto, ",0.00") : brak;
    // The sum of the rows reached so far, so it belongs after block 1 in the template.
    case 210: return maska(m_suma, ",0.00");
    default: return brak;
    }
}

void DodajWzorzecZestTrans(TTemplateFactory &factory)
{
    factory.AddBuiltIn(WydrukZestTrans, zestTransTemp);
}

void UstawSrodowiskoZestTrans(const QSqlDatabase &session, const Clock *clock)
{
    g_srodowisko.Ustaw(session, clock);
}

} // namespace vask::printouts
