/*
 * Prints a single KKI document with its positions, and a list of the KI vouchers of a period with
 * a running total. TdmKKIPT holds the queries; each print source loads its rows in Open, walks
 * them with an index in NextBlockRecord and answers fields by number in TekstPola. Both sources
 * take the database session and the current time from one shared environment, which
 * UstawSrodowiskoKKI has to fill before anything is printed.
 */
#include "printouts/kki.h"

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
#include "sales/dokrozchdruk.h"

namespace vask::printouts {

namespace {

// Shared by both print sources and their helpers, so replacing the session or the clock affects
// every later printout here.
TSrodowiskoListy g_srodowisko;

QString data(const QDateTime &d)
{
    return KrotkaData(d.date());
}

QString maska(Currency c, const char *m)
{
    return numtext::formatCurrency(c, QString::fromLatin1(m));
}

// The date is the current one from the environment's clock, not the date of the document.
QString miejsceIData()
{
    return contractors::MiastoWystawienia() + QLatin1Char(' ') + data(g_srodowisko.Teraz());
}

// The source type comes from the template argument and the layout name from id, so the two must be
// paired correctly where the templates are registered.
template <class Zrodlo>
quint16 kkiTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                TTemplateTokens *&tokens)
{
    s = new Zrodlo(id, c.Printer);
    WzorzecListy(id == WydrukKKIZb ? QStringLiteral("KKIZb") : QStringLiteral("KKIDok"), s, image, tokens);
    return 0;
}

} // namespace

// The left join keeps a document whose user row is missing. The coalesce calls keep one missing
// name part from making the whole name null, and trim removes the space then left over. Dividing
// by 100.0 turns grosze into zl with the fraction kept: 12345 becomes 123.45.
std::optional<TdmKKIPT::TNaglowek> TdmKKIPT::Naglowek(qint32 id) const
{
    db::SqlQuery q(m_db, QStringLiteral(
                             "select ndr.nrdok, ndr.data, ndr.odbiorcadok,"
                             " trim(coalesce(u.imie, '') || ' ' || coalesce(u.nazwisko, '')) as wystawca,"
                             " coalesce(ndr.razemwartosc, 0) / 100.0 as razembrutto, ndr.typtransakcji, ndr.typdok"
                             " from nagldokrozch ndr left join uzytkownik u on u.id = ndr.uzytkownikid where ndr.id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    if (!q.next())
        return std::nullopt;
    // Filled by position, so the order here must follow the members of TNaglowek and not the
    // columns of the select.
    return TNaglowek{q.text(QStringLiteral("nrdok")), q.dateTime(QStringLiteral("data")),
                     q.text(QStringLiteral("odbiorcadok")), q.text(QStringLiteral("wystawca")),
                     q.text(QStringLiteral("typtransakcji")), q.currency(QStringLiteral("razembrutto")),
                     qint32(q.integer(QStringLiteral("typdok")))};
}

// Quantities of products with typpoztow 1 are stored in hundredths and are scaled in the query;
// the others pass unchanged. The left joins keep positions whose unit or product row is missing.
std::vector<TdmKKIPT::TPozycja> TdmKKIPT::Pozycje(qint32 id) const
{
    db::SqlQuery q(m_db, QStringLiteral(
                             "select p.poztownazwa, p.sww, m.nazwaskr,"
                             " (case when t.typpoztow = 1 then p.ilosc / 100 else p.ilosc end) as ilosc,"
                             " coalesce(p.vatwartproc, 0) / 100.0 as vatprocent, coalesce(p.cenajed, 0) / 100.0 as cenajed,"
                             " coalesce(p.kwota, 0) / 100.0 as kwota, p.lp"
                             " from pozdokrozch p left join miary m on m.id = p.jedsprzedid left join poztow t on t.id = p.poztowid"
                             " where p.nagldokrozchid = :id order by p.lp, p.id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    std::vector<TPozycja> w;
    while (q.next())
        w.push_back({q.text(QStringLiteral("poztownazwa")), q.text(QStringLiteral("sww")), q.text(QStringLiteral("nazwaskr")),
                     q.currency(QStringLiteral("ilosc")), q.currency(QStringLiteral("vatprocent")),
                     q.currency(QStringLiteral("cenajed")), q.currency(QStringLiteral("kwota")),
                     qint32(q.integer(QStringLiteral("lp")))});
    return w;
}

std::vector<TdmKKIPT::TBon> TdmKKIPT::Bony(const QDateTime &od, const QDateTime &doo) const
{
    db::SqlQuery q(m_db, QStringLiteral(
                             "select ndr.nrdok, ndr.data, coalesce(ndr.razemwartosc, 0) / 100.0 as razemwartosc,"
                             " trim(coalesce(u.imie, '') || ' ' || coalesce(u.nazwisko, '')) as kasjer"
                             " from nagldokrozch ndr left join uzytkownik u on u.id = ndr.uzytkownikid"
                             " where ndr.data >= :od and ndr.data < :do and ndr.typtransakcji = 'KI'"
                             " order by ndr.data, ndr.id"));
    // The end date is moved a day on and compared with "less than", so a period ending on 31 March
    // at midnight still takes in vouchers issued during that day.
    q.bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), doo.addDays(1));
    q.run();
    std::vector<TBon> w;
    while (q.next())
        w.push_back({q.text(QStringLiteral("nrdok")), q.dateTime(QStringLiteral("data")),
                     q.currency(QStringLiteral("razemwartosc")), q.text(QStringLiteral("kasjer"))});
    return w;
}

// Copies just the id and the duplicate mark, so the caller's record need not outlive this call.
bool TPrintSourceKKIDok::SetParams(void *record)
{
    if (!record)
        return false;
    const auto &p = *static_cast<const sales::TPTDRozchParams *>(record);
    m_id = p.DokID;
    m_duplikat = p.Duplikat != 0;
    return true;
}

// A document that is not found leaves the header empty, which TekstPola checks before using it.
void TPrintSourceKKIDok::Open()
{
    TdmKKIPT dm(g_srodowisko.Sesja());
    m_nagl = dm.Naglowek(m_id);
    m_poz = dm.Pozycje(m_id);
    m_indeks = 0;
}

void TPrintSourceKKIDok::Close()
{
    m_nagl.reset();
    m_poz.clear();
}

// Block 666 is the duplicate mark; all other blocks are printed.
bool TPrintSourceKKIDok::SkipBlock(const TBlockToken &token)
{
    return token.Number() == 666 && !m_duplikat;
}

bool TPrintSourceKKIDok::NextBlockRecord(const TBlockToken &token)
{
    // Adding one to the index also covers an empty list, where size() - 1 would wrap round to a
    // huge unsigned number.
    if (token.Number() != 1 || m_indeks + 1 >= m_poz.size())
        return true;
    ++m_indeks;
    return false;
}

void TPrintSourceKKIDok::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

// The seller's data and the place and date do not depend on the document, so they are answered
// even when it was not found; every other field is then a single space.
QString TPrintSourceKKIDok::TekstPola(int nr) const
{
    switch (nr) {
    case 10: return contractors::DaneAjenta(0);
    case 13: return miejsceIData();
    default: break;
    }
    if (!m_nagl)
        return QStringLiteral(" ");
    const TdmKKIPT::TPozycja *p = m_indeks < m_poz.size() ? &m_poz[m_indeks] : nullptr;
    // Applies the getter to the current position, or gives a space when the document has no
    // positions.
    const auto poz = [&](auto pole) { return p ? pole(*p) : QStringLiteral(" "); };
    switch (nr) {
    case 1: return poz([](const auto &x) { return maska(Currency::fromInt(x.Lp), ",#"); });
    case 20: {
        // The title depends on the transaction type: KI and U have fixed wording, and the rest
        // take the title of their document type.
        QString t;
        if (m_nagl->TypTransakcji == QLatin1String("KI"))
            t = QStringLiteral("Potwierdzenie wydania nagrody na Talon KKI nr ");
        else if (m_nagl->TypTransakcji == QLatin1String("U"))
            t = QStringLiteral("Potwierdzenie wydania nagrody KKI nr ");
        else
            t = sales::TytulDokumentu(quint16(m_nagl->TypDok), g_srodowisko.Teraz()) + QStringLiteral(" nr ");
        return t + m_nagl->NrDok;
    }
    case 50: return data(m_nagl->Data);
    case 60: return poz([](const auto &x) { return x.PozTowNazwa; });
    case 70: return poz([](const auto &x) { return x.SWW; });
    case 80: return poz([](const auto &x) { return x.NazwaSkr; });
    case 90: return poz([](const auto &x) { return maska(x.Ilosc, ",0.00"); });
    case 100: return poz([](const auto &x) { return maska(x.VATProcent, ",#"); });
    case 110: return poz([](const auto &x) { return maska(x.CenaJed, ",0.00"); });
    case 120: return poz([](const auto &x) { return maska(x.Kwota, ",0.00"); });
    case 150: return maska(m_nagl->RazemBrutto, ",0.00");
    case 200: return m_nagl->OdbiorcaDok;
    case 210: return m_nagl->Wystawca;
    default: return QStringLiteral(" ");
    }
}

bool TPrintSourceKKIZb::SetParams(void *record)
{
    if (!record)
        return false;
    m_p = *static_cast<const TPTSKKIZb *>(record);
    return true;
}

void TPrintSourceKKIZb::Open()
{
    m_bony = TdmKKIPT(g_srodowisko.Sesja()).Bony(m_p.DataOd, m_p.DataDo);
    m_indeks = 0;
    m_lp = 1;
    // Starts with the first voucher's amount, because NextBlockRecord adds an amount only when it
    // moves on. Vouchers of 50 and 30 give 50 here and 80 after the one step.
    m_suma = m_bony.empty() ? Currency() : m_bony.front().RazemWartosc;
}

void TPrintSourceKKIZb::Close()
{
    m_bony.clear();
}

bool TPrintSourceKKIZb::NextBlockRecord(const TBlockToken &token)
{
    if (token.Number() != 1 || m_indeks + 1 >= m_bony.size())
        return true;
    ++m_indeks;
    // Must follow the index change, so that the amount of the voucher just reached is added.
    m_suma += m_bony[m_indeks].RazemWartosc;
    ++m_lp;
    return false;
}

void TPrintSourceKKIZb::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

QString TPrintSourceKKIZb::TekstPola(int nr) const
{
    const TdmKKIPT::TBon *b = m_indeks < m_bony.size() ? &m_bony[m_indeks] : nullptr;
    switch (nr) {
    case 10: return contractors::DaneAjenta(0);
    case 13: return miejsceIData();
    case 30: return data(m_p.DataOd);
    case 40: return data(m_p.DataDo);
    // A period without vouchers prints its line empty.
    case 50: return b ? QString::number(m_lp) : QStringLiteral(" ");
    case 60: return b ? b->NrDok : QStringLiteral(" ");
    case 70: return b ? data(b->Data) : QStringLiteral(" ");
    case 80: return b ? maska(b->RazemWartosc, ",0.00") : QStringLiteral(" ");
    case 110: return b ? b->Kasjer : QStringLiteral(" ");
    // The total so far; it covers the whole period once the last voucher has been reached, and is
    // zero for a period without vouchers.
    case 180: return maska(m_suma, ",0.00");
    default: return QStringLiteral(" ");
    }
}

// Ties each template number to its source type, matching the layout that kkiTemp picks from the
// number.
void DodajWzorceKKI(TTemplateFactory &factory)
{
    factory.AddBuiltIn(WydrukKKIZb, kkiTemp<TPrintSourceKKIZb>);
    factory.AddBuiltIn(WydrukKKIDok, kkiTemp<TPrintSourceKKIDok>);
}

// Has to be called before Open of either source, which takes its session from here.
void UstawSrodowiskoKKI(const QSqlDatabase &session, const Clock *clock)
{
    g_srodowisko.Ustaw(session, clock);
}

} // namespace vask::printouts
