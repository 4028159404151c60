/*
 * Feeds the template printer with the data of one stored cash report. RKTemp builds the source
 * with its image and tokens, SetParams takes the report's id, and Open loads the header and the
 * period's cash lines into memory. SkipBlock and NextBlockRecord then walk the lines of block 1,
 * adding each to the KP or KW sum, while GetField turns field numbers into text. The sums grow
 * during the walk, so the total fields are complete only after the block has run. The session and
 * clock are shared by the whole process.
 */
#include "dailyreport/rkwydruk.h"

#include "contractors/sellerblocks.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "core/util/clock.h"
#include "core/util/textfilelines.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"

namespace vask::dailyreport {

namespace {

const QString kWbudowane = QStringLiteral(":/vask/templates/");

// Returns a reference, so SetRKSession can assign through it. Until then the session is invalid
// and Open uses Qt's default connection.
QSqlDatabase &sesja()
{
    static QSqlDatabase db;
    return db;
}

const Clock *&zegar()
{
    static const Clock *clock = nullptr;
    return clock;
}

QString wydrukTekst(const char *text)
{
    return QString::fromUtf8(text);
}

// The formatter is given whole grosze: 12.34 is passed on as 1234.
QString zl(Currency c)
{
    return FormatGroszeAsZl(Currency::fromInt(c.toHundredths()));
}

// The three objects are handed out through the reference parameters. The source is created first
// because the tokens are built on it.
quint16 RKTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
               TTemplateTokens *&tokens)
{
    s = new TPrintSourceRK(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("RK.IMA"), kWbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("RK.TOK"), kWbudowane));
    return 0;
}

} // namespace

TPrintSourceRK::TPrintSourceRK(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

// The record must point to a qint32. A null pointer or an id of 0 gives false, as there is no
// report to load.
bool TPrintSourceRK::SetParams(void *record)
{
    m_rkID = record ? *static_cast<const qint32 *>(record) : 0;
    return m_rkID != 0;
}

// Each cash document position becomes a line of its own, so a document with two positions prints
// twice under the same number.
void TPrintSourceRK::Open()
{
    const QSqlDatabase db = sesja().isValid() ? sesja() : QSqlDatabase::database();
    db::SqlQuery q(db, wydrukTekst("select dataod, datado, numer, utarg, gotowkapocz, gotowkakoncowa from naglrk where id = :id"));
    q.bind(wydrukTekst(":id"), m_rkID);
    q.run();
    // When the row is missing, m_jest makes TekstPola return empty text, and the cleared lines
    // make SkipBlock skip the block.
    m_jest = q.next();
    m_linie.clear();
    if (!m_jest)
        return;
    m_od = q.dateTime(wydrukTekst("dataod"));
    m_do = q.dateTime(wydrukTekst("datado"));
    m_numer = q.text(wydrukTekst("numer")).trimmed();
    m_utarg = q.currency(wydrukTekst("utarg"));
    m_pocz = q.currency(wydrukTekst("gotowkapocz"));
    m_konc = q.currency(wydrukTekst("gotowkakoncowa"));
    // The report's period, (DataOd, DataDo] as its amounts.
    db::SqlQuery l(db, wydrukTekst("select n.data, n.typdok, n.nrdok, p.nazwa, coalesce(p.kwota, 0) / 100.0 as kwota "
                         "from nagldokkasa n join pozdokkasa p on p.nagldokid = n.id "
                         "where n.data > :pDataOd and n.data <= :pDataDo order by n.data, n.id, p.id"));
    l.bind(wydrukTekst(":pDataOd"), m_od);
    l.bind(wydrukTekst(":pDataDo"), m_do);
    l.run();
    while (l.next())
        m_linie.push_back({l.dateTime(wydrukTekst("data")), int(l.integer(wydrukTekst("typdok"))), l.text(wydrukTekst("nrdok")).trimmed(),
                           l.text(wydrukTekst("nazwa")), l.currency(wydrukTekst("kwota"))});
}

void TPrintSourceRK::dolicz(const Linia &l)
{
    if (l.TypDok == 9)
        m_sumaKP += l.Kwota;
    else if (l.TypDok == 8)
        m_sumaKW += l.Kwota;
}

// True means there is nothing to print in the block. The sums are set before the empty check, so a
// period without cash documents still shows its takings in the totals.
bool TPrintSourceRK::SkipBlock(const TBlockToken &token)
{
    if (!IsBlock(token, 1))
        return false;
    // The takings go into their column's sum before the lines.
    m_sumaKP = Currency();
    // Negative takings go to the KW side with their sign turned: -20.00 starts m_sumaKW at 20.00.
    // Takings of 500.00 with a KP of 100.00 and a KW of 40.00 end as 600.00 and 40.00.
    m_sumaKW = Currency();
    if (m_utarg > Currency())
        m_sumaKP = m_utarg;
    else
        m_sumaKW = Currency() - m_utarg;
    // Starting again from the first line with fresh sums lets the block be walked twice without
    // counting a line double.
    m_biezaca = 0;
    if (m_linie.empty())
        return true;
    // The first line is added here, since NextBlockRecord adds only those after it.
    dolicz(m_linie.front());
    return false;
}

// True ends the block. With three lines the index moves to 1 and 2, then the third call returns
// true and leaves it on the last line.
bool TPrintSourceRK::NextBlockRecord(const TBlockToken &token)
{
    if (!IsBlock(token, 1))
        return true;
    if (m_biezaca + 1 >= m_linie.size())
        return true;
    ++m_biezaca;
    dolicz(m_linie[m_biezaca]);
    return false;
}

void TPrintSourceRK::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

QString TPrintSourceRK::TekstPola(int nr) const
{
    if (!m_jest)
        return QString();
    // Null when the period has no lines; the line fields below then give empty text or a zero
    // amount.
    const Linia *l = m_biezaca < m_linie.size() ? &m_linie[m_biezaca] : nullptr;
    const QString okres = wydrukTekst("yyyy.MM.dd HH:mm");
    const QString okresUtargu = wydrukTekst("dd.MM.yyyy HH:mm");
    switch (nr) {
    case 10: return contractors::DaneAjenta(0);
    // The date is the day of printing by the clock, not the report's period; without settings the
    // town is a single space.
    case 13: {
        TRegAccess *g = GlobalRegAccess();
        const QString miasto = g ? g->ReadString(wydrukTekst("Dokumenty"), wydrukTekst("Miasto"), wydrukTekst(" ")) : wydrukTekst(" ");
        const Clock &c = zegar() ? *zegar() : systemClock();
        return miasto + wydrukTekst(": ") + c.now().date().toString(wydrukTekst("dd.MM.yyyy"));
    }
    case 15: return wydrukTekst("Od: ") + m_od.toString(okres) + wydrukTekst(" Do: ") + m_do.toString(okres);
    case 20: return wydrukTekst("RAPORT KASOWY ") + m_numer;
    case 100: return l ? l->Data.toString(wydrukTekst("yyyy.MM.dd")) : QString();
    case 110: return l ? l->Nazwa : QString();
    // A line fills one of the two amount columns and the other shows zero: a KW of 40.00 gives
    // zero here and 40.00 in field 130.
    case 120: return zl(l && l->TypDok == 9 ? l->Kwota : Currency());
    case 130: return zl(l && l->TypDok == 8 ? l->Kwota : Currency());
    case 140:
        if (l && l->TypDok == 9)
            return wydrukTekst("KP ") + l->NrDok;
        if (l && l->TypDok == 8)
            return wydrukTekst("KW ") + l->NrDok;
        return QString();
    case 210: return wydrukTekst("UTARG ") + m_od.toString(okresUtargu) + wydrukTekst(" - ") + m_do.toString(okresUtargu);
    // Fields 220 and 230 split the takings by sign just as SkipBlock does, so the takings line
    // agrees with the totals.
    case 220: return zl(m_utarg > Currency() ? m_utarg : Currency());
    case 230: return zl(m_utarg < Currency() ? Currency() - m_utarg : Currency());
    case 520: return zl(m_sumaKP);
    case 530: return zl(m_sumaKW);
    case 600: return zl(m_pocz);
    case 700: return zl(m_konc);
    default: return QString();
    }
}

void DodajWzorzecRK(TTemplateFactory &factory)
{
    factory.AddBuiltIn(kWydrukRK, RKTemp);
}

void SetRKSession(const QSqlDatabase &db)
{
    sesja() = db;
}

// Only the pointer is kept, so the clock must outlive its use in printing; null brings back the
// system clock.
void SetRKClock(const Clock *clock)
{
    zegar() = clock;
}

} // namespace vask::dailyreport
