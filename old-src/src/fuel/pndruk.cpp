/*
 * Supplies the contents of one stored receipt document to a print template. RegisterWydrukPN hooks
 * a factory into the print registry, and the factory pairs a data source with the template's image
 * and token list. The source takes its parameters first, then loads the header and the lines into
 * memory on opening; after that the template walks the lines as block 1 and asks for fields by
 * number. SkipBlock, NextBlockRecord and GetField share one line index, so a pass over the lines
 * has to start with SkipBlock.
 */
#include "fuel/pndruk.h"

#include "fuel/korstpal.h"

#include "contractors/sellerblocks.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/records/odadokprzych.h"
#include "db/sql/sqlquery.h"
#include "fuel/przelania.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"


#include <mutex>

namespace vask::fuel {

namespace {

// Polish figures whatever the machine's locale, thousands grouped.
QString liczbaPN(Currency c, int miejsca)
{
    return numtext::formatCurrency(c, numtext::displayMask(miejsca));
}

struct TLiniaPN
{
    qint32 Lp = 0;
    QString Nazwa;
    // Kept as stored; GetField does the scaling when it prints, and only the fuel quantity and the
    // price need it.
    Currency IloscSprz, CenaJed, ZakupNetto;
    bool Paliwo = false; // the quantity in hundredths of a litre
};

class TPNSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        // The cast is unchecked, so the caller must pass a TWydrukPNParams. It is copied, so the
        // caller's struct need not outlive this call.
        m_p = *static_cast<const TWydrukPNParams *>(record);
        return true;
    }
    void Open() override
    {
        // The header and its lines through their descriptions, the remarks,
        // the user's and the goods' names beside them by their aliases.
        const auto &opisNagl = db::TNaglDokPrzychDAccess::Desc();
        db::SqlQuery h(m_p.Sesja,
                       QStringLiteral("select h.*, (select uwagi from dodnagldokprzych where id = h.dodid) as dokuwagi, "
                                      "(select trim(coalesce(imie, '') || ' ' || coalesce(nazwisko, '')) from uzytkownik "
                                      "where id = h.uzytkownikid) as uzytkowniknazwa "
                                      "from (select %1 from nagldokprzych where id = :id) h")
                           .arg(opisNagl.selectList()));
        h.bind(QStringLiteral(":id"), m_p.ID);
        // With no header both lists stay empty, and GetField then answers a single space for
        // whatever field is asked.
        if (!h.exec() || !h.next())
            return;
        db::TRecNaglDokPrzych n;
        opisNagl.readRow(h, n);
        // The order is a contract with GetField, which picks these seven texts by position 0 to 6;
        // a text inserted in the middle shifts the later fields.
        m_naglowek << n.NrDok << DataListy(db::DataCzasToDateTime(n.Data, n.Czas)) << n.TypTransakcji << n.TransDesc
                   << n.OdbiorcaDok << h.text(QStringLiteral("dokuwagi")) << h.text(QStringLiteral("uzytkowniknazwa"));
        const auto &opisPoz = db::TPozDokPrzychDAccess::Desc();
        db::SqlQuery l(m_p.Sesja,
                       QStringLiteral("select p.*, (select nazwa from poztow where id = p.poztowid) as towarnazwa, "
                                      "(select typpoztow from poztow where id = p.poztowid) as towartyp "
                                      "from (select %1 from pozdokprzych where nagldokprzychid = :id) p "
                                      "order by p.lp, p.id")
                           .arg(opisPoz.selectList()));
        l.bind(QStringLiteral(":id"), m_p.ID);
        if (l.exec()) {
            const db::RowReader wiersz(opisPoz, l);
            while (l.next()) {
                db::TRecPozDokPrzych p;
                opisPoz.read(wiersz, l, p);
                m_linie << TLiniaPN{p.Lp, l.text(QStringLiteral("towarnazwa")), p.IloscSprz, p.CenaJed, p.ZakupNetto,
                                    l.integer(QStringLiteral("towartyp")) == 1};
            }
        }
    }
    void Close() override
    {
        // Open appends to both lists, so without this a second Open on the same source would still
        // print the first document's header and lines.
        m_naglowek.clear();
        m_linie.clear();
    }
    bool SkipBlock(const TBlockToken &token) override
    {
        // Back to the first line for whichever block begins; block 1 is skipped when the document
        // has no lines.
        m_i = 0;
        return IsBlock(token, 1) && m_linie.isEmpty();
    }
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (!IsBlock(token, 1))
            return true;
        // True means the block is finished. With three lines the index goes 1, 2, 3 and the third
        // call ends it, leaving the index one past the last line.
        return ++m_i >= m_linie.size();
    }
    void GetField(TFieldToken &token) override
    {
        const int n = token.Number();
        if (m_naglowek.isEmpty()) {
            token.SetString(QStringLiteral(" "));
            return;
        }
        // Null once the block has run out, so line fields placed after it print empty instead of
        // reading beyond the list.
        const TLiniaPN *l = m_i < m_linie.size() ? &m_linie.at(m_i) : nullptr;
        switch (n) {
        case 5: token.SetString(contractors::DaneAjenta(0)); break;
        case 10: token.SetString(m_naglowek.at(0)); break;
        case 20: token.SetString(m_naglowek.at(1)); break;
        case 30: token.SetString(m_naglowek.at(2)); break;
        case 35: token.SetString(m_naglowek.at(3)); break;
        case 40: token.SetString(m_naglowek.at(4)); break;
        case 50: token.SetString(m_naglowek.at(5)); break;
        case 210: token.SetString(m_naglowek.at(6)); break;
        case 110: token.SetString(l ? QString::number(l->Lp) : QString()); break;
        case 120: token.SetString(l ? l->Nazwa : QString()); break;
        // The unit is chosen line by line: a fuel line stored as 1234 prints as 12.34 litres,
        // another article's quantity is printed as it stands.
        case 130: token.SetString(l ? liczbaPN(l->Paliwo ? l->IloscSprz.hundredthsToValue() : l->IloscSprz, 2) : QString()); break;
        // One line that is not fuel switches both this title and the quantity heading to the
        // general wording.
        case 160: token.SetString(samePaliwa() ? QStringLiteral("Paliwo") : QStringLiteral("Artykuł")); break;
        case 170: token.SetString(samePaliwa() ? QStringLiteral("Ilość [l]") : QStringLiteral("Ilość")); break;
        // The stored price is divided by 100 before printing, so 599 becomes 5.99.
        case 140: token.SetString(l ? liczbaPN(Currency::fromRatio(l->CenaJed.raw(), 100), 2) : QString()); break;
        case 150: token.SetString(l ? liczbaPN(l->ZakupNetto, 4) : QString()); break;
        case 200: {
            // Summed over the whole list and not over the index, so the total is right wherever
            // the template places it.
            Currency suma;
            for (const TLiniaPN &x : std::as_const(m_linie))
                suma = suma + x.ZakupNetto;
            token.SetString(liczbaPN(suma, 4));
            break;
        }
        default: token.SetString(QStringLiteral(" "));
        }
    }

private:
    // Every line a fuel's (none counts too): the fuel corrections' titles.
    bool samePaliwa() const
    {
        return std::all_of(m_linie.cbegin(), m_linie.cend(), [](const TLiniaPN &l) { return l.Paliwo; });
    }
    TWydrukPNParams m_p;
    QStringList m_naglowek;
    QList<TLiniaPN> m_linie;
    int m_i = 0;
};

// Creates the three objects and hands them out through the references; nothing here deletes them.
// The source must come first, because the token list is built on it.
quint16 PNTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
               TTemplateTokens *&tokens)
{
    s = new TPNSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("PN.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("PN.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

void RegisterWydrukPN()
{
    static std::once_flag once;
    // Further calls do nothing, so the template is registered once however many callers ask for
    // it.
    std::call_once(once, [] { RegisterPrintTemp(kSzablonPN, PNTemp); });
}

} // namespace vask::fuel
