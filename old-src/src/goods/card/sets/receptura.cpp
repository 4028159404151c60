/*
 * Supplies the recipe printout with its data. WierszeReceptury reads the rows from the database,
 * and the print source steps through them as records of block 1, adding up their value as it goes.
 * The template asks for values by field number. RecepturaTemp builds the source and its template,
 * and registration ties that function to the printout number.
 */
#include "goods/card/sets/receptura.h"

#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"

#include <QFileInfo>
#include <QSet>

namespace vask::goods {

namespace {

// SetParams has to come before Open, which uses the stored record for its queries and resets the
// position, the numbering and the total.
class TRecepturaSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        // The cast cannot check the type, so the caller must pass a TParametryReceptury. It is
        // copied here, and the caller's record is not used afterwards.
        m_p = *static_cast<const TParametryReceptury *>(record);
        return true;
    }

    void Open() override
    {
        m_rows = WierszeReceptury(m_p.db, m_p.rec.ID);
        m_i = 0;
        // The total starts with the first row because NextBlockRecord adds a value only on moving
        // to another row: values 5.00, 3.00 and 2.00 show 5.00, 8.00 and 10.00.
        m_suma = m_rows.isEmpty() ? Currency() : m_rows.first().Wartosc;
        m_lp = 0;
        db::SqlQuery vat(m_p.db, QStringLiteral("select wartosc from vat where id = :id"));
        vat.bind(QStringLiteral(":id"), m_p.rec.VATID);
        vat.run();
        // The rate in hundredths of a per cent, the price in hundredths.
        const Currency stawka = vat.next() ? Currency::fromHundredths(vat.integer(0)) : Currency();
        const Currency brutto = Currency::fromHundredths(m_p.rec.CenaSprzedazy);
        // The price includes the tax: a stored 12300 at rate 2300 is 123.00 with 23.00 of tax in
        // it, so 100.00 net.
        m_netto = brutto - brutto.percentIncluded(stawka);
        db::SqlQuery jm(m_p.db, QStringLiteral("select nazwaskr from miary where id = :id"));
        jm.bind(QStringLiteral(":id"), m_p.rec.JednSprzedID);
        jm.run();
        m_jm = jm.next() ? jm.text(0) : QString();
    }

    void GetField(TFieldToken &token) override
    {
        // Guards the row fields when the recipe has no rows.
        const bool wiersz = m_i < m_rows.size();
        switch (token.Number()) {
        case 2:
            // Each request raises the number, so the template should ask for this field once per
            // row.
            token.SetString(QString::number(++m_lp));
            break;
        case 10:
            token.SetString(m_p.rec.Nazwa);
            break;
        case 110:
            token.SetString(wiersz ? m_rows[m_i].Nazwa : QString());
            break;
        case 120:
            token.SetString(wiersz ? numtext::formatCurrency(m_rows[m_i].Ilosc, QStringLiteral(",0.0000")) : QString());
            break;
        case 130:
            token.SetString(m_jm);
            break;
        case 140:
            token.SetString(wiersz ? numtext::formatCurrency(m_rows[m_i].Wartosc, QStringLiteral(",0.00")) : QString());
            break;
        case 240:
        case 250:
            token.SetString(numtext::formatCurrency(m_suma, QStringLiteral(",0.00")));
            break;
        case 260:
            token.SetString(numtext::formatCurrency(m_netto, QStringLiteral(",0.00")));
            break;
        case 270:
            // The margin is taken on the cost so far, so it covers the whole recipe only after the
            // last row: net 100.00 and cost 80.00 give 25 %. A zero cost cannot be divided by and
            // prints dashes.
            if (m_suma == Currency())
                token.SetString(QStringLiteral("---"));
            else
                token.SetString(numtext::formatCurrency((m_netto - m_suma).mulDiv(Currency::fromInt(100), m_suma),
                                                        QStringLiteral(",0"))
                                + QStringLiteral(" %"));
            break;
        default:
            token.SetString(QStringLiteral(" "));
        }
    }

    bool SkipBlock(const TBlockToken &token) override { return IsBlock(token, 1) && m_rows.isEmpty(); }

    bool NextBlockRecord(const TBlockToken &token) override
    {
        // At the last row the position stays where it is, so row fields asked for later still find
        // a valid row.
        if (!IsBlock(token, 1) || m_i + 1 >= m_rows.size())
            return true;
        ++m_i;
        m_suma += m_rows[m_i].Wartosc;
        return false;
    }

private:
    TParametryReceptury m_p;
    QList<TWierszReceptury> m_rows;
    qsizetype m_i = 0;
    Currency m_suma;
    Currency m_netto;
    QString m_jm;
    int m_lp = 0;
};

quint16 RecepturaTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                      TTemplateTokens *&tokens)
{
    // The source comes first because the tokens are built on it.
    s = new TRecepturaSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("Receptura.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("Receptura.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

QList<TWierszReceptury> WierszeReceptury(const QSqlDatabase &db, qint32 pozTowId)
{
    // The price subquery takes the lowest purchase price among batches of the latest date. A null
    // in opcje counts as no flags, which keeps the row.
    db::SqlQuery q(db, QStringLiteral(
        "select p.nazwa, d.ilosc, "
        "coalesce((select min(s.cenazak) from pozmags s where s.poztowid = d.komponentid "
        "  and s.data = (select max(b.data) from pozmags b where b.poztowid = d.komponentid)), 0) as cenazak "
        "from defpoztow d join poztow p on p.id = d.komponentid "
        "where d.poztowid = :id and (coalesce(p.opcje, 0) & 2048) = 0 order by d.id"));
    q.bind(QStringLiteral(":id"), pozTowId);
    q.run();
    QList<TWierszReceptury> out;
    QSet<QString> byly;
    while (q.next()) {
        TWierszReceptury r;
        r.Nazwa = q.text(QStringLiteral("nazwa"));
        r.Ilosc = q.currency(QStringLiteral("ilosc"));
        r.Wartosc = q.currency(QStringLiteral("cenazak")).multipliedBy(r.Ilosc);
        // The zero character keeps name and quantity apart; without it "A1" with 2 and "A" with 12
        // would give the same key.
        const QString klucz = r.Nazwa + QChar(0) + r.Ilosc.toDecimalString();
        if (byly.contains(klucz))
            continue;
        byly.insert(klucz);
        out << r;
    }
    return out;
}

void RegisterWydrukReceptury()
{
    RegisterPrintTemp(WydrukReceptury, RecepturaTemp);
}

} // namespace vask::goods
