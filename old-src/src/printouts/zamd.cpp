/*
 * Prints a supplier order from two queries that Open runs once: the header row and the order's
 * lines. The template factory calls ZamDTemp, which builds the source with its image and token
 * table. SetParams takes the order's ID and must accept it before Open. GetField then turns field
 * numbers into text, while NextBlockRecord moves the line cursor and the line number together. The
 * session and clock sit in one shared object that the Set functions change.
 */
#include "printouts/zamd.h"

#include "contractors/sellerblocks.h"
#include "core/util/textfilelines.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "sales/doctexts.h"

namespace vask::printouts {

namespace {

// The one environment that the setters, Open and the date field share. Being a local static, it is
// built on first use, so it does not depend on the order in which other globals are initialised.
TSrodowiskoWydruku &srodowisko()
{
    static TSrodowiskoWydruku s;
    return s;
}

// The left join keeps an order whose supplier is missing, and the coalesce calls turn its nulls
// into empty texts and 0. The value is stored in hundredths, hence the division by 100.0.
const char *const kNaglZam =
    "select n.datawystawienia, coalesce(n.nrdok, '') as nrdok, coalesce(n.uzytkownikid, 0) as uzytkownikid,"
    " coalesce(n.wartosczam, 0) / 100.0 as wartosczam, coalesce(k.nazwa, '') as kontrahnazwa,"
    " coalesce(k.ulicanumer, '') as kontrahulicanumer, coalesce(k.kodpoczt, '') as kontrahkodpoczt,"
    " coalesce(k.miejscowosc, '') as kontrahmiejscowosc, coalesce(k.nip, '') as kontrahnip,"
    " coalesce(k.id, 0) as kontrahid"
    " from naglzam n left join kontrahent k on k.id = n.kontrahentid where n.id = :id";

// Fuel is ordered in hundredths of a litre and printed in litres. A line
// without a unit still prints (its unit empty), so the lines add up to the
// order's value.
const char *const kPozZam =
    "select x.*, round(x.ilosc * x.cena, 2) as netto from"
    " (select pt.nazwa, coalesce(p.poztowid, 0) as poztowid,"
    "  coalesce(p.ilosc, 0) / case when pt.typpoztow = 1 then 100.0 else 1.0 end as ilosc,"
    "  coalesce(p.cena, 0) / 100.0 as cena, coalesce(m.nazwaskr, '') as miaranazwa, p.id"
    "  from pozzam p join poztow pt on pt.id = p.poztowid left join miary m on m.id = p.jedzakid"
    "  where p.zamowienieid = :id) x"
    " order by x.nazwa, x.id";

// The source comes first because the token table is built on it.
quint16 ZamDTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                 TTemplateTokens *&tokens)
{
    const QString wbudowane = QStringLiteral(":/vask/templates/");
    s = new TPrintSourceZamD(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("ZAMD.IMA"), wbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("ZAMD.TOK"), wbudowane));
    return 0;
}

// Copies every row out, so the result does not depend on the query object, which ends with this
// function.
TdmPTZamD::TZbior otworz(const QSqlDatabase &db, const char *sql, qint32 id)
{
    db::SqlQuery q(db, QString::fromLatin1(sql));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    return TdmPTZamD::TZbior{TZbiorWierszy::Z(q)};
}

} // namespace

TdmPTZamD::TZbior TdmPTZamD::NaglZam(qint32 id) const
{
    return otworz(m_db, kNaglZam, id);
}

TdmPTZamD::TZbior TdmPTZamD::PozZam(qint32 id) const
{
    return otworz(m_db, kPozZam, id);
}

QString TdmPTZamD::KodDostawcyArtykulu(qint32 kontrahID, qint32 pozTowID) const
{
    // An article may have several codes from one supplier; the one with the lowest id is taken, so
    // repeated prints agree.
    db::SqlQuery q(m_db, QStringLiteral("select koddost from pt2dostawcy where kontrahid = :k and poztowid = :t"
                                        " order by id limit 1"));
    q.bind(QStringLiteral(":k"), kontrahID).bind(QStringLiteral(":t"), pozTowID);
    q.run();
    return q.next() ? q.text(QStringLiteral("koddost")) : QString();
}

TPrintSourceZamD::TPrintSourceZamD(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

TPrintSourceZamD::~TPrintSourceZamD() = default;

bool TPrintSourceZamD::SetParams(void *record)
{
    // A null record becomes 0 and is refused together with zero and negative IDs.
    m_id = record ? *static_cast<const qint32 *>(record) : 0;
    return m_id > 0;
}

void TPrintSourceZamD::Open()
{
    // Numbering restarts here, so a source opened again begins at 1.
    m_lp = 1;
    m_dm = std::make_unique<TdmPTZamD>(srodowisko().Baza());
    m_nagl = m_dm->NaglZam(m_id);
    m_poz = m_dm->PozZam(m_id);
}

void TPrintSourceZamD::Close()
{
    // Only the data module goes; the rows already read stay. GetField checks this pointer and
    // gives empty text from here on.
    m_dm.reset();
}

bool TPrintSourceZamD::SkipBlock(const TBlockToken &token)
{
    // An order without lines prints no empty line.
    return IsBlock(token, 1) && m_poz.Wiersze.empty();
}

bool TPrintSourceZamD::NextBlockRecord(const TBlockToken &token)
{
    // True means the block has no further record, so any block other than 1 ends after one pass.
    if (!IsBlock(token, 1))
        return true;
    ++m_lp;
    // Dalej returns false on the last row and leaves the cursor there, hence the negation. With
    // three lines the calls give false, false, true.
    return !m_poz.Dalej();
}

void TPrintSourceZamD::GetField(TFieldToken &token)
{
    token.SetString(m_dm ? tekstPola(token.Number()) : QString());
}

// Pole throws for a column the query lacks, so names here must match the select lists. Without a
// row it gives a null value, which prints as empty text or zero.
QString TPrintSourceZamD::tekstPola(int n) const
{
    const auto nagl = [this](const char *kol) { return m_nagl.Pole(kol); };
    const auto poz = [this](const char *kol) { return m_poz.Pole(kol); };
    // The mask has no '#', so zero decimals are kept.
    const auto kwota = [](const QVariant &v) { return MaskaLiczby(db::currencyValue(v), ",0.00"); };
    switch (n) {
    case 1: return QString::number(m_lp);
    case 10: return contractors::DaneAjenta(nagl("kontrahid").toInt());
    case 13: return contractors::MiastoWystawienia() + QStringLiteral(": ")
                    + srodowisko().Teraz().toString(QStringLiteral("dd.MM.yyyy"));
    case 20:
        return nagl("kontrahnazwa").toString() + QStringLiteral("@ul. ") + nagl("kontrahulicanumer").toString()
               + QStringLiteral(", ") + nagl("kontrahkodpoczt").toString() + QLatin1Char(' ')
               + nagl("kontrahmiejscowosc").toString() + QStringLiteral("@NIP ") + nagl("kontrahnip").toString();
    case 30: return QStringLiteral("ZAMÓWIENIE NR ") + nagl("nrdok").toString();
    case 40: return nagl("datawystawienia").toDateTime().toString(QStringLiteral("yyyy.MM.dd"));
    case 100: return poz("nazwa").toString();
    case 110: return kwota(poz("ilosc"));
    case 120: return poz("miaranazwa").toString();
    case 130: return kwota(poz("cena"));
    // Already rounded by the query: fuel stored as 12345 at a price of 599 is 123.45 * 5.99 =
    // 739.4655, so 739.47.
    case 140: return kwota(poz("netto"));
    case 150:
        // Runs a query each time the field is asked for; without a current line there is no
        // article to look up.
        return m_poz.Wiersz() ? m_dm->KodDostawcyArtykulu(nagl("kontrahid").toInt(), poz("poztowid").toInt())
                              : QString();
    case 200: return kwota(nagl("wartosczam"));
    case 210: return sales::KwotaSlowniePLN(db::currencyValue(nagl("wartosczam")));
    case 220: return sales::NazwaUzytkownika(nagl("uzytkownikid").toInt());
    default: return QString();
    }
}

void DodajWzorzecZamD(TTemplateFactory &factory)
{
    factory.AddBuiltIn(WydrukZamD, ZamDTemp);
}

void SetZamDSession(const QSqlDatabase &db)
{
    // Open picks the session up, so a change takes effect at the next Open.
    srodowisko().Sesja = db;
}

void SetZamDClock(const Clock *clock)
{
    // The pointer is kept, not a copy, so the clock must outlive its use here; null brings back
    // the system's clock.
    srodowisko().Zegar = clock;
}

} // namespace vask::printouts
