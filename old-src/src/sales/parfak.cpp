/*
 * Feeds the printout of an invoice made from receipts. ParFakTemp gives the print engine a
 * TParFakSource together with the image and token templates. The engine passes the parameters
 * through SetParams, and Open then builds a TdmParFak, whose constructor reads all the data at
 * once. After that the block methods move the indexes and running sums, while GetField turns token
 * numbers into text through wartosc. SetParams has to come before Open, and fields and blocks can
 * be asked for only between Open and Close.
 */
#include "sales/parfak.h"

#include "contractors/sellerblocks.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "sales/doctexts.h"

#include <QFileInfo>
#include <QSqlRecord>

#include <memory>

namespace vask::sales {

namespace {

QString kwota(const Currency &c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

QString data(const QDateTime &d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// A lone dot in a text column counts as "nothing entered".
bool pusteLubKropka(const QString &s)
{
    return s.isEmpty() || s == QLatin1String(".");
}

// Walks the two lists of TdmParFak with one index each, while the line number and the gross sum
// are shared by both blocks. The order in which the blocks are printed therefore decides what
// these shared values hold.
class TParFakSource : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;

    // The pointer is cast without a check, so the record must be a TParametryParFak. It is copied,
    // but its clock is still only pointed to and has to outlive the printing.
    bool SetParams(void *record) override
    {
        if (!record)
            return false;
        m_p = *static_cast<const TParametryParFak *>(record);
        return true;
    }

    void Open() override
    {
        // The caller's connection comes first, then the main session; without a main module an
        // invalid connection is passed on.
        const QSqlDatabase db =
            m_p.db.isValid() ? m_p.db : (db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase());
        m_dm = std::make_unique<TdmParFak>(db, m_p.ID);
        m_lp = 1;
        m_i1 = m_i2 = 0;
    }

    // Drops all the data read. The field and block methods dereference m_dm, so none of them may
    // run again before the next Open.
    void Close() override { m_dm.reset(); }

    void GetField(TFieldToken &token) override
    {
        token.SetString(wartosc(token.Number()));
    }

    // Starts a block at its first record and puts that record's amounts into the sums, because
    // NextBlockRecord adds from the second record on. An empty list also returns false; the sums
    // are then zero and the record's fields come out as blanks.
    bool SkipBlock(const TBlockToken &token) override
    {
        if (IsBlock(token, 1)) {
            m_i1 = 0;
            m_brutto = m_dm->DokPar.isEmpty() ? Currency() : m_dm->DokPar.first().Brutto;
        } else if (IsBlock(token, 2)) {
            m_i2 = 0;
            m_brutto = m_dm->PalPar.isEmpty() ? Currency() : m_dm->PalPar.first().Brutto;
            m_vat = m_dm->PalPar.isEmpty() ? Currency() : m_dm->PalPar.first().VAT;
        }
        return false;
    }

    // Returns true when the block has no further record. With gross amounts 10.00, 20.00 and 5.00,
    // SkipBlock sets 10.00 and the calls here make it 30.00 and 35.00; the third call returns true
    // and leaves 35.00 for the total fields.
    bool NextBlockRecord(const TBlockToken &token) override
    {
        if (IsBlock(token, 1)) {
            ++m_lp;
            ++m_i1;
            if (m_i1 >= m_dm->DokPar.size()) {
                // Numbering starts again at 1 for the block that follows. The index stays past the
                // end, so line fields asked for after the block are blank.
                m_lp = 1;
                return true;
            }
            m_brutto += m_dm->DokPar[m_i1].Brutto;
            return false;
        }
        if (IsBlock(token, 2)) {
            ++m_lp;
            ++m_i2;
            if (m_i2 >= m_dm->PalPar.size())
                return true;
            m_brutto += m_dm->PalPar[m_i2].Brutto;
            m_vat += m_dm->PalPar[m_i2].VAT;
            return false;
        }
        return true;
    }

private:
    // Maps a token number of the template to its text. A record field whose index is past the end
    // of its list gives a single space, as does an unknown number.
    QString wartosc(int n) const
    {
        const QVariantMap &fv = m_dm->FV;
        const TLiniaParFak *l = m_i1 < m_dm->DokPar.size() ? &m_dm->DokPar[m_i1] : nullptr;
        const TPaliwoParFak *p = m_i2 < m_dm->PalPar.size() ? &m_dm->PalPar[m_i2] : nullptr;
        const QString blank = QStringLiteral(" ");
        switch (n) {
        case 1:
        case 2: return QString::number(m_lp);
        // Both conditions must hold for DaneFloty: document type 3 and the 0x20000 bit in the
        // state. Any other invoice gets DaneAjenta, also one whose header was not found, since its
        // fields then read as 0.
        case 10: {
            const qint32 kontrah = fv.value(QStringLiteral("kontrahid")).toInt();
            const bool flota = fv.value(QStringLiteral("typdok")).toInt() == 3
                               && (fv.value(QStringLiteral("standokumentu")).toLongLong() & 0x20000) != 0;
            return flota ? contractors::DaneFloty(kontrah) : contractors::DaneAjenta(kontrah);
        }
        case 13: return contractors::MiastoWystawienia();
        // The day of printing, taken from the clock; the invoice's own date is in field 30.
        case 14: return data((m_p.clock ? *m_p.clock : systemClock()).now());
        case 20: return BlokNabywcyParFak(fv);
        case 30:
            return QStringLiteral("Faktury VAT z paragonów nr ") + fv.value(QStringLiteral("nrdok")).toString()
                   + QStringLiteral(" z dnia ") + data(fv.value(QStringLiteral("data")).toDateTime());
        case 99: return NazwaUzytkownika(fv.value(QStringLiteral("uzytkownikid")).toInt());
        case 100: return l ? numtext::formatCurrency(Currency::fromInt(l->NrPar), QStringLiteral(",0")) : blank;
        case 120: return l ? data(l->Data) : blank;
        case 130: return l ? l->PozTowNazwa : blank;
        case 140: return l ? kwota(l->Ilosc) : blank;
        case 150: return l ? kwota(l->CenaSprz) : blank;
        case 160: return l ? kwota(l->Brutto) : blank;
        case 170: return l ? l->NrRej : blank;
        // Fields 260 and 460 print the same running sum. 260 gives the receipt total only until
        // block 2 starts, as SkipBlock then overwrites the sum with fuel amounts.
        case 260: return kwota(m_brutto);
        case 300: return p ? p->NrRej : blank;
        case 310: return p ? p->PozTowNazwa : blank;
        case 320: return p ? p->JM : blank;
        case 330: return p ? kwota(p->Ilosc) : blank;
        // Net is taken as gross less VAT and not worked out from the rate, so the three columns
        // add up: 123.00 with VAT 23.00 shows 100.00.
        case 340: return p ? kwota(p->Brutto - p->VAT) : blank;
        case 350: return p ? kwota(p->VAT) : blank;
        case 360: return p ? kwota(p->Brutto) : blank;
        case 440: return kwota(m_brutto - m_vat);
        case 450: return kwota(m_vat);
        case 460: return kwota(m_brutto);
        default: return blank;
        }
    }

    TParametryParFak m_p;
    std::unique_ptr<TdmParFak> m_dm;
    int m_lp = 1;
    qsizetype m_i1 = 0;
    qsizetype m_i2 = 0;
    Currency m_brutto;
    Currency m_vat;
};

// Creates the three objects and hands them over through the reference parameters; nothing here
// deletes them. The source comes first because the token reader is built on it.
quint16 ParFakTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                   TTemplateTokens *&tokens)
{
    s = new TParFakSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("ParFak.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("ParFak.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

// The receipt lines of the invoice, through its links to receipt numbers.
const char *const kLinie =
    "from refdok r "
    "join poztrsprz s on s.numer = r.id_recdotyczy and s.typdok in (12, 31) "
    "join pozdokrozch p on p.poztransakcid = s.id "
    "left join nagltr n on n.nagltrid = p.nagltrid "
    "left join poztow t on t.id = p.poztowid "
    "where r.id_typ = 18 and r.id_rec = :id and r.id_typdotyczy = 103 ";

} // namespace

// Runs three queries for one invoice: receipt lines, fuel totals and header. An invoice without
// links to receipts leaves both lists empty, and an unknown ID leaves FV empty; neither raises an
// error.
TdmParFak::TdmParFak(QSqlDatabase db, qint32 ID)
{
    // Fuel quantities are stored in hundredths and divided here, other goods go through unchanged.
    // A position without a goods row also takes the unchanged branch, since the outer join leaves
    // its kind null.
    db::SqlQuery q(db, QStringLiteral("select s.numer, s.data, p.poztownazwa, "
                                      "case when t.typpoztow = 1 then p.ilosc / 100 else p.ilosc end as ilosc, "
                                      "p.cenajed / 100.0 as cena, p.kwota / 100.0 as brutto, n.nrrej ")
                           + QLatin1String(kLinie) + QStringLiteral("order by s.data, p.id"));
    q.bind(QStringLiteral(":id"), ID);
    q.run();
    while (q.next()) {
        TLiniaParFak l;
        l.NrPar = q.integer(QStringLiteral("numer"));
        l.Data = q.dateTime(QStringLiteral("data"));
        l.PozTowNazwa = q.text(QStringLiteral("poztownazwa"));
        l.Ilosc = q.currency(QStringLiteral("ilosc"));
        l.CenaSprz = q.currency(QStringLiteral("cena"));
        l.Brutto = q.currency(QStringLiteral("brutto"));
        l.NrRej = q.text(QStringLiteral("nrrej"));
        DokPar << l;
    }

    // VAT is rounded to the grosz for each position and then summed. A position of 12300 grosze at
    // rate 2300 gives 123.00 / 1.23 x 0.23 = 23.00; a missing rate counts as zero and yields no
    // VAT.
    db::SqlQuery f(db);
    // The unit joins in only here.
    QString sql = QStringLiteral("select n.nrrej, p.poztownazwa, m.nazwaskr, sum(p.ilosc / 100) as ilosc, sum(p.kwota / 100.0) as brutto, "
                                 "sum(round(p.kwota / 100.0 / (1 + coalesce(p.vatwartproc, 0) / 10000.0) "
                                 "* coalesce(p.vatwartproc, 0) / 10000.0, 2)) as vat ")
                  + QLatin1String(kLinie);
    // The text sought must match the join in kLinie to the letter, spaces included. If the two
    // drift apart nothing is replaced, and the query fails because the alias m is unknown.
    sql.replace(QStringLiteral("left join poztow t on t.id = p.poztowid "),
                QStringLiteral("left join poztow t on t.id = p.poztowid left join miary m on m.id = p.jedsprzedid "));
    // The condition on t drops positions without a goods row. Positions with no vehicle number
    // fall into a common group for each fuel and unit.
    sql += QStringLiteral("and t.typpoztow = 1 group by n.nrrej, p.poztownazwa, m.nazwaskr "
                          "order by n.nrrej, p.poztownazwa, m.nazwaskr");
    f.prepare(sql);
    f.bind(QStringLiteral(":id"), ID);
    f.run();
    while (f.next()) {
        TPaliwoParFak p;
        p.NrRej = f.text(QStringLiteral("nrrej"));
        p.PozTowNazwa = f.text(QStringLiteral("poztownazwa"));
        p.JM = f.text(QStringLiteral("nazwaskr"));
        p.Ilosc = f.currency(QStringLiteral("ilosc"));
        p.Brutto = f.currency(QStringLiteral("brutto"));
        p.VAT = f.currency(QStringLiteral("vat"));
        PalPar << p;
    }

    db::SqlQuery h(db, QStringLiteral("select * from nagldokrozch where id = :id"));
    h.bind(QStringLiteral(":id"), ID);
    h.run();
    if (h.next()) {
        // Every column is taken by its name in lower case, which is the spelling that wartosc and
        // BlokNabywcyParFak look up. A column added to the table appears in FV by itself.
        const QSqlRecord rec = h.record();
        for (int i = 0; i < rec.count(); ++i)
            FV.insert(rec.fieldName(i).toLower(), h.value(i));
    }
}

// A filled post office field changes the layout: street and locality then share a line, and the
// next one holds the postal code and the post office. Without it the street has its own line, left
// out when blank, and the code stands before the locality.
QString BlokNabywcyParFak(const QVariantMap &fv)
{
    auto pole = [&](const char *name) { return fv.value(QString::fromLatin1(name)).toString(); };
    const QString ulica = pole("ulicanumer");
    QString s = pole("kontrahnazwa") + QLatin1Char('@');
    if (!pole("poczta").isEmpty()) {
        if (!pusteLubKropka(ulica))
            s += QStringLiteral("ul. ") + ulica + QStringLiteral(", ");
        s += pole("miejscowosc") + QLatin1Char('@') + pole("kodpoczt") + QLatin1Char(' ')
             + contractors::TekstPoczty(pole("poczta")) + QLatin1Char('@');
    } else {
        if (!pusteLubKropka(ulica))
            s += QStringLiteral("ul. ") + ulica + QLatin1Char('@');
        s += pole("kodpoczt") + QLatin1Char(' ') + pole("miejscowosc") + QLatin1Char('@');
    }
    // A stored "0" means no number, just as an empty text does. Trimming serves only this test;
    // the text is printed as stored. The REGON below follows the same rule and continues the same
    // line.
    const QString nip = pole("nip").trimmed();
    if (!nip.isEmpty() && nip != QLatin1String("0"))
        s += QStringLiteral("NIP ") + pole("nip");
    const QString regon = pole("regon").trimmed();
    if (!regon.isEmpty() && regon != QLatin1String("0"))
        s += QStringLiteral(" REGON ") + pole("regon");
    return s;
}

void RegisterWydrukParFak()
{
    RegisterPrintTemp(WydrukParFak, ParFakTemp);
}

} // namespace vask::sales
