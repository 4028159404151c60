/*
 * Builds two cash reports for a period and an optional cashier: one totals payments by payment
 * form together with cash-in and cash-out documents, the other totals sales by kind of article.
 * Each source takes its parameters in SetParams, reads and sums everything in Open into buckets
 * sorted by name, and then only walks those buckets while the template printer asks for records
 * and fields. Header fields are common to both reports. The session, the clock and the optional
 * progress display are file-wide settings, to be set before Open.
 */
#include "printouts/rapkas.h"

#include "contractors/sellerblocks.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "core/util/textfilelines.h"
#include "db/records/odadokrozch.h"
#include "db/records/odapoztow.h"
#include "db/records/oracledaccess.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "printouts/listingsupport.h"
#include "printouts/ptdrozchlookups.h"
#include "sales/doctexts.h"
#include "tills/dmrapkas.h"

#include <QHash>

#include <algorithm>

namespace vask::printouts {

namespace {

TSrodowiskoListy g_srodowisko;
// May be empty; the sales report then runs without a progress display.
TFabrykaPostepuRozKas g_postep;

// Joins the separately stored date and time into one moment for the query limits.
QDateTime chwila(db::TData d, db::TCzas c)
{
    return QDateTime(db::DataToDateTime(d).date(), db::CzasToDateTime(c));
}

// A single bit (1 << 24), tested as a mask against the document state.
constexpr qint32 kStanWZGotowka = 16777216;

// The bucket of 'id' in a list kept in the order of the names; a new one
// goes after the names not greater than its own.
void dodajDoKubelka(TKubelkiRaportu &lista, qint32 id, const QString &nazwa, Currency kwota)
{
    // Buckets are matched by id alone, so two ids with the same name stay apart, and a bucket
    // keeps the name it was first given.
    auto it = std::find_if(lista.begin(), lista.end(), [&](const TKubelekRaportu &k) { return k.ID == id; });
    if (it != lista.end()) {
        it->Kwota += kwota;
        return;
    }
    // Shortened before the search, so that the order is judged by the same 20 characters that are
    // stored.
    const QString n = nazwa.left(20);
    // upper_bound needs the list already sorted, so entries must be added through this function
    // alone. A new "Karta" with another id goes behind the "Karta" already there.
    const auto miejsce =
        std::upper_bound(lista.begin(), lista.end(), n, [](const QString &a, const TKubelekRaportu &k) { return a < k.Nazwa; });
    lista.insert(miejsce, TKubelekRaportu{n, id, kwota});
}

QString kwota(Currency c)
{
    return numtext::formatCurrency(c, QStringLiteral(",0.00"));
}

// Fields 11, 13 and 30 to 70, alike in both reports.
QString naglowek(const TPSUtargKas &p, int nr)
{
    QString t;
    switch (nr) {
    case 11: return p.NaglowekAjenta != 0 ? contractors::DaneAjenta(0) : contractors::DaneCPN();
    case 13: return contractors::MiastoWystawienia() + QStringLiteral(": ") + KrotkaData(g_srodowisko.Teraz().date());
    case 30: db::DataNaTekst(QStringLiteral("DDMMYYYY"), p.DataOd, t); return t;
    case 40: db::CzasNaTekst(QStringLiteral("DDMMYYYY"), p.CzasOd, t); return t;
    case 50: db::DataNaTekst(QStringLiteral("DDMMYYYY"), p.DataDo, t); return t;
    case 60: db::CzasNaTekst(QStringLiteral("DDMMYYYY"), p.CzasDo, t); return t;
    // Cashier 0 stands for no restriction, so no name is printed.
    case 70: return p.KasjerID != 0 ? sales::NazwaUzytkownika(p.KasjerID) : QString();
    default: return QString();
    }
}

// One body for both reports: the type argument chooses the data source and the id chooses the
// template name. The source must exist before WzorzecListy, which receives it.
template <class Zrodlo>
quint16 rapKasTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                   TTemplateTokens *&tokens)
{
    s = new Zrodlo(id, c.Printer);
    WzorzecListy(id == WydrukRozKas ? QStringLiteral("ROZKAS") : QStringLiteral("RAPKAS"), s, image, tokens);
    return 0;
}

} // namespace

// Turns the parameters into query limits once, so that all sums cover the same period. A
// NaglowekAjenta of 0 selects the owner's documents.
TdmPTKASA::TdmPTKASA(const QSqlDatabase &db, const TPSUtargKas &p)
    : m_db(db), m_od(chwila(p.DataOd, p.CzasOd)), m_do(chwila(p.DataDo, p.CzasDo)), m_uzytkownik(p.KasjerID),
      m_wlasciciel(p.NaglowekAjenta == 0)
{
}

Currency TdmPTKASA::SumaKP() const
{
    return cash::DokKasaSumaKasjera(m_db, m_wlasciciel, 9, m_od, m_do, m_uzytkownik);
}

// Same call as SumaKP except for document type 8 in place of 9.
Currency TdmPTKASA::SumaKW() const
{
    return cash::DokKasaSumaKasjera(m_db, m_wlasciciel, 8, m_od, m_do, m_uzytkownik);
}

// Collects the single payments of the period, both limits included, from two sources: payment rows
// of issue documents and the fpl table. Grouping is left to the caller.
std::vector<TdmPTKASA::TPlatnosc> TdmPTKASA::Platnosci() const
{
    std::vector<TPlatnosc> w;
    // The owner's documents carry no payment rows.
    if (m_wlasciciel)
        return w;
    // The cashier condition is in the text only when a cashier is given; the binding in czytaj
    // follows the same test, and the two must stay in step.
    const QString uzytkownikDok = m_uzytkownik ? QStringLiteral(" and ndr.uzytkownikid = :uzytkownik") : QString();
    const QString uzytkownikFpl = m_uzytkownik ? QStringLiteral(" and f.uzytkownikid = :uzytkownik") : QString();
    // Documents that refer to a type 12 document are left out, and type 12 itself is read from fpl
    // below. A null reference counts as 0 and is kept. The :wzgotowka bit excludes documents of
    // type 1 only; for type 2 the first half of the condition is already true.
    const QString dok = QStringLiteral(
                            "select fd.formaplid as formaplatid, fp.typ, fd.terminpl, fp.nazwa as formaplatnazwa, fd.kwota"
                            " from nagldokrozch ndr join fpldok fd on fd.dokid = ndr.id and fd.tabledok = 18"
                            " join formplat fp on fp.id = fd.formaplid"
                            " where ndr.data between :od and :do and ndr.typdok = :typ"
                            " and coalesce(ndr.dotyczytypdok, 0) <> 12"
                            " and (:typ <> 1 or (coalesce(ndr.standokumentu, 0) & :wzgotowka) = 0)")
                        + uzytkownikDok + QStringLiteral(" order by ndr.id, fd.id");
    const QString fpl = QStringLiteral("select f.formaplid as formaplatid, f.typ, f.terminpl, f.nazwa as formaplatnazwa, f.kwota"
                                       " from fpl f where f.data between :od and :do and f.typdok = any(:typy)")
                        + uzytkownikFpl + QStringLiteral(" order by f.id, f.formaplid");
    // Appends the rows of one query to w. jedenTyp must match the SQL text: dok has :typ and
    // :wzgotowka, fpl has the array :typy.
    const auto czytaj = [&](const QString &sql, const QList<qint32> &typy, bool jedenTyp) {
        db::SqlQuery q(m_db, sql);
        q.bind(QStringLiteral(":od"), m_od).bind(QStringLiteral(":do"), m_do);
        if (jedenTyp)
            q.bind(QStringLiteral(":typ"), typy.front()).bind(QStringLiteral(":wzgotowka"), kStanWZGotowka);
        else
            q.bindArray(QStringLiteral(":typy"), typy);
        if (m_uzytkownik)
            q.bind(QStringLiteral(":uzytkownik"), m_uzytkownik);
        q.run();
        while (q.next())
            w.push_back({qint32(q.integer(QStringLiteral("formaplatid"))), qint32(q.integer(QStringLiteral("typ"))),
                         qint32(q.integer(QStringLiteral("terminpl"))), q.text(QStringLiteral("formaplatnazwa")),
                         q.currency(QStringLiteral("kwota"))});
    };
    // The order decides which name a bucket gets: the first row of a payment form names it, and
    // dok takes names from formplat while fpl uses those in its own rows.
    czytaj(dok, {1}, true);
    czytaj(dok, {2}, true);
    czytaj(fpl, {12, 31, 17}, false);
    czytaj(fpl, {10}, false);
    czytaj(fpl, {11}, false);
    return w;
}

TPrintSourceRapKas::TPrintSourceRapKas(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

TPrintSourceRapKas::~TPrintSourceRapKas() = default;

// Copies the record, which must be a TPSUtargKas; null is refused and the earlier parameters stay.
bool TPrintSourceRapKas::SetParams(void *record)
{
    if (!record)
        return false;
    m_p = *static_cast<const TPSUtargKas *>(record);
    return true;
}

// Reads everything at once, so the data module can be a local and no query stays open while
// printing.
void TPrintSourceRapKas::Open()
{
    TdmPTKASA dm(g_srodowisko.Sesja(), m_p);
    m_kp = dm.SumaKP();
    m_kw = dm.SumaKW();
    m_gotowka.clear();
    m_inne.clear();
    for (const auto &r : dm.Platnosci()) {
        // Cash means the lowest bit of Typ is set and there is no payment term. Typ 3 with term 0
        // is cash; Typ 3 with term 14, or Typ 2, goes to the other list. One payment form can
        // therefore appear in both lists.
        const bool gotowka = (r.Typ & 1) != 0 && r.TerminPl == 0;
        dodajDoKubelka(gotowka ? m_gotowka : m_inne, r.FormaPlatID, r.FormaPlatNazwa, r.Kwota);
    }
    // The balance is KP less KW plus the cash payments: 200 - 50 + 1000 = 1150. Other payments are
    // summed apart; with 300 of them field 900 shows 1450.
    m_saldo = m_kp - m_kw;
    for (const auto &k : m_gotowka)
        m_saldo += k.Kwota;
    m_bezgotowka = Currency();
    for (const auto &k : m_inne)
        m_bezgotowka += k.Kwota;
    // Printing starts on the cash list; Nastepny switches to the other one.
    m_lista = &m_gotowka;
    m_indeks = 0;
    m_otwarty = true;
}

// Clears the pointer along with the lists and marks the source closed, after which fields are
// empty.
void TPrintSourceRapKas::Close()
{
    m_gotowka.clear();
    m_inne.clear();
    m_lista = nullptr;
    m_otwarty = false;
}

bool TPrintSourceRapKas::NextBlockRecord(const TBlockToken &token)
{
    return Nastepny(token.Number());
}

// Both blocks share m_lista and m_indeks, so block 1 must be run to its end before block 2. True
// means no further record.
bool TPrintSourceRapKas::Nastepny(int blok)
{
    switch (blok) {
    case 1:
        // Written as m_indeks + 1 < size because size - 1 would wrap round on an empty list.
        if (m_lista == &m_gotowka && m_indeks + 1 < m_gotowka.size()) {
            ++m_indeks;
            return false;
        }
        // Puts the first non-cash bucket in place before block 2 prints its first record.
        m_lista = &m_inne;
        m_indeks = 0;
        return true;
    case 2:
        if (m_lista == &m_inne && m_indeks + 1 < m_inne.size()) {
            ++m_indeks;
            return false;
        }
        // After block 2 no row is current, so row fields fall back to an empty name and a zero
        // amount.
        m_lista = nullptr;
        return true;
    default: return true;
    }
}

void TPrintSourceRapKas::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

QString TPrintSourceRapKas::TekstPola(int nr) const
{
    if (!m_otwarty)
        return QString();
    // Null for an empty list or past both blocks; the cases below test it before using the row.
    const TKubelekRaportu *k = m_lista && m_indeks < m_lista->size() ? &(*m_lista)[m_indeks] : nullptr;
    switch (nr) {
    case 720: return kwota(m_kw);
    case 730:
    case 810: return k ? kwota(k->Kwota) : FormatGroszeAsZl(Currency());
    case 740: return kwota(m_saldo);
    case 780: return kwota(m_kp);
    case 800: return k ? k->Nazwa : QString();
    case 820: return kwota(m_bezgotowka);
    case 900: return kwota(m_saldo + m_bezgotowka);
    default: return naglowek(m_p, nr);
    }
}

TPrintSourceRozKas::TPrintSourceRozKas(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

TPrintSourceRozKas::~TPrintSourceRozKas() = default;

bool TPrintSourceRozKas::SetParams(void *record)
{
    if (!record)
        return false;
    m_p = *static_cast<const TPSUtargKas *>(record);
    return true;
}

// Values every sales line of the period after discount and sums the results by kind of article.
void TPrintSourceRozKas::Open()
{
    m_rodzaje.clear();
    m_razem = Currency();
    m_indeks = 0;
    const QSqlDatabase db = g_srodowisko.Sesja();
    // The two tables' names are fixed texts.
    const QString tabela = m_p.NaglowekAjenta != 0 ? QStringLiteral("poztrsprz") : QStringLiteral("poztrsprzcpn");
    // Internal (4) and extraordinary (18) issues are no takings; only the
    // columns the value needs are read.
    db::SqlQuery q(db, QStringLiteral("select data, poztowid, ilosc, cenajedn, rabattyp, rabatwartosc from ") + tabela
                           + QStringLiteral(" where data between :od and :do and coalesce(typdok, 0) not in (4, 18)")
                           + (m_p.KasjerID != 0 ? QStringLiteral(" and uzytkownikid = :uzytkownik") : QString())
                           + QStringLiteral(" order by data, id"));
    // Also the starting point for the progress percentage below.
    const QDateTime od = chwila(m_p.DataOd, m_p.CzasOd);
    const QDateTime doo = chwila(m_p.DataDo, m_p.CzasDo);
    q.bind(QStringLiteral(":od"), od).bind(QStringLiteral(":do"), doo);
    if (m_p.KasjerID != 0)
        q.bind(QStringLiteral(":uzytkownik"), m_p.KasjerID);
    db::TOraTable towary(db, QStringLiteral("poztow"));
    db::TPozTowDAccess dostep;
    // On failure the printer, if there is one, gets result code 1, and the method returns before
    // m_otwarty is set.
    if (!q.exec() || !dostep.Init(&towary)) {
        if (Printer())
            Printer()->SetResultCode(1);
        return;
    }
    std::unique_ptr<TPostepRozKas> box = g_postep ? g_postep(QStringLiteral("Przygotowywanie wydruku")) : nullptr;
    // At least 1, because it is a divisor below and a period may be shorter than an hour.
    const int godziny = std::max(1, db::RoznicaGodzin(m_p.DataOd, m_p.CzasOd, m_p.DataDo, m_p.CzasDo));
    QHash<qint32, db::TRecPozTow> znane;
    int procent = -1;
    while (q.next()) {
        // Zeroed first, since only the columns selected above are filled in.
        db::TRecPozTrSprz linia{};
        linia.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
        linia.Ilosc = q.currency(QStringLiteral("ilosc"));
        linia.CenaJedn = qint32(q.integer(QStringLiteral("cenajedn")));
        linia.Rabat = TRabat{q.integer(QStringLiteral("rabattyp")) != 0, qint32(q.integer(QStringLiteral("rabatwartosc")))};
        if (box) {
            // Progress is the row's place in time, not a row count, and rises steadily because the
            // query is ordered by date. Seconds / 36 / hours is the percentage: 2 hours into an
            // 8-hour period gives 7200 / 36 / 8 = 25.
            const int p = int(std::clamp<qint64>(od.secsTo(q.dateTime(QStringLiteral("data"))) / 36 / godziny, 0, 100));
            // The display is updated only when the whole percentage changes, not for every row.
            if (p != procent)
                box->Ustaw(procent = p);
        }
        // One record per article for the whole run. A new entry starts with ID 0, and the ID is
        // tested only after the valuation, which receives this entry together with the access
        // object.
        db::TRecPozTow &towar = znane[linia.PozTowID];
        const qint64 wartosc = PTDRozch_WartoscLiniiPoRabacie(linia, towar, dostep);
        // An article that cannot be read is passed over.
        if (towar.ID == 0)
            continue;
        const quint16 rodzaj = quint16(towar.TypPozTow);
        // The value is in hundredths: 12345 is added as 123.45. The kind's number serves as the
        // bucket id.
        dodajDoKubelka(m_rodzaje, rodzaj, sales::NazwaTypuTowaru(rodzaj), Currency::fromHundredths(wartosc));
    }
    // Releases the progress display before the totals are made and printing goes on.
    box.reset();
    for (const auto &k : m_rodzaje)
        m_razem += k.Kwota;
    m_otwarty = true;
}

void TPrintSourceRozKas::Close()
{
    m_rodzaje.clear();
    m_otwarty = false;
}

// Only block 1 repeats, once for each kind; other blocks end after one record.
bool TPrintSourceRozKas::NextBlockRecord(const TBlockToken &token)
{
    if (token.Number() != 1 || m_indeks + 1 >= m_rodzaje.size())
        return true;
    ++m_indeks;
    return false;
}

void TPrintSourceRozKas::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

// Field 740 is the amount of the current kind here, while in the other report it is the balance.
// Numbers not handled go to the common header fields.
QString TPrintSourceRozKas::TekstPola(int nr) const
{
    if (!m_otwarty)
        return QString();
    const TKubelekRaportu *k = m_indeks < m_rodzaje.size() ? &m_rodzaje[m_indeks] : nullptr;
    switch (nr) {
    case 700: return k ? k->Nazwa : QString();
    case 715: return kwota(m_razem);
    case 740: return k ? kwota(k->Kwota) : FormatGroszeAsZl(Currency());
    default: return naglowek(m_p, nr);
    }
}

// Each number gets its own instance of the template function, bound to its source class.
void DodajWzorceRapKas(TTemplateFactory &factory)
{
    factory.AddBuiltIn(WydrukRapKas, rapKasTemp<TPrintSourceRapKas>);
    factory.AddBuiltIn(WydrukRozKas, rapKasTemp<TPrintSourceRozKas>);
}

// An empty function turns the progress display off again.
void UstawPostepRozKas(TFabrykaPostepuRozKas fabryka)
{
    g_postep = std::move(fabryka);
}

// Applies to both reports; the session is fetched at each Open, so a change affects the next
// printout.
void UstawSrodowiskoRapKas(const QSqlDatabase &session, const Clock *clock)
{
    g_srodowisko.Ustaw(session, clock);
}

} // namespace vask::printouts
