/*
 * Prints one stock transfer document between two warehouses. Open borrows table accesses from the
 * database manager, finds the header by the id from SetParams and loads the first position;
 * Nastepny steps through the rest. For each position wczytaj follows the links to batches, receipt
 * line, item and units, works out the net price and adds to the totals, so the total fields are
 * complete only after the last position. TekstPola turns the loaded records into text, and zwolnij
 * gives the accesses back.
 */
#include "reports/stock/mm.h"

#include "core/settings/sharedvalues.h"
#include "core/util/rounding.h"
#include "core/util/textfilelines.h"
#include "db/records/dataczas.h"
#include "db/records/recordtables.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "sales/doctexts.h"
#include "sales/obliczenia.h"

#include <QLoggingCategory>

namespace vask::reports {

namespace {

Q_LOGGING_CATEGORY(lcMM, "vask.reports.mm")

using db::DBStatus::Ok;

// Takes whole grosze: 1250 is passed on as the Currency 1250, not as 12.50.
QString zlotych(qint64 grosze)
{
    return FormatGroszeAsZl(Currency::fromInt(grosze));
}

// The id stays in the record even if its row is not found, so wczytaj can still compare unit ids.
template <class R>
void zeruj(R &r, qint32 id = 0)
{
    r = {};
    r.ID = id;
}

// Reads the row of 'id' into 'r'; a missing one leaves it zeroed.
template <class A, class R>
void czytaj(A *dostep, R &r, qint32 id)
{
    // The record doubles as the search key, so the id must be in it before GetEqual. After a
    // failed call it is cleared again, so nothing the call may have left in it gets printed.
    zeruj(r, id);
    if (dostep && dostep->GetEqual(&r, 0) != Ok)
        zeruj(r, id);
}

quint16 MMTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
               TTemplateTokens *&tokens)
{
    s = new TMMSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("MM.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("MM.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

// One object for the whole process, made at the first call. Its sources have to be set before Open
// builds the common fields from it.
ZrodlaPolWspolnych &MMPola()
{
    static ZrodlaPolWspolnych pola;
    return pola;
}

TMMSource::TMMSource(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

// Covers a source destroyed without Close; zwolnij may run twice because it nulls each pointer.
TMMSource::~TMMSource()
{
    zwolnij();
}

// The record points to the document's qint32 id; a null one keeps the former id.
bool TMMSource::SetParams(void *record)
{
    if (record)
        m_id = *static_cast<const qint32 *>(record);
    return true;
}

void TMMSource::Open()
{
    // Must come before m_manager is set again, since accesses from an earlier Open go back to the
    // manager that gave them.
    zwolnij();
    m_lp = 1;
    m_jestNaglowek = m_jestPozycja = false;
    m_cenaNetto = m_sumaNetto = m_sumaBrutto = 0;
    zeruj(m_naglowek);
    zeruj(m_pozycja);
    zeruj(m_zrodlowy);
    zeruj(m_docelowy);
    zeruj(m_przychod);
    zeruj(m_partiaZrodlowa);
    zeruj(m_partiaDocelowa);
    zeruj(m_jedZakupu);
    zeruj(m_jedSprzedazy);
    zeruj(m_wielkosc);
    zeruj(m_towar);
    // Built before the database is touched, so the common fields are answered even if the document
    // cannot be read.
    UkladPolWspolnych uklad;
    uklad.Operator = 10;
    uklad.MiejsceIData = 13;
    uklad.Forma = FormaMiejscaIDaty::DwukropekDMY;
    uklad.Uzytkownik = 0; // 400 is the document's author, not who prints
    m_pola = std::make_unique<PolaWspolne>(uklad, MMPola());
    m_manager = db::DBManager;
    if (!m_manager || !m_manager->Initialized())
        return;
    m_naglowki = m_manager->GetPrivateAccess(db::TableIds::NaglMM);
    m_pozycje = m_manager->GetPrivateAccess(db::TableIds::PozMM);
    m_magazyny = m_manager->GetPrivateAccess(db::TableIds::Magazyny);
    m_partie = m_manager->GetPrivateAccess(db::TableIds::PozMag);
    m_przychody = m_manager->GetPrivateAccess(db::TableIds::PozDokPrzych);
    m_miary = m_manager->GetPrivateAccess(db::TableIds::Miary);
    m_zaleznosci = m_manager->GetPrivateAccess(db::TableIds::MiaryZal);
    m_towary = m_manager->GetPrivateAccess(db::TableIds::PozTow);
    // Only these two tables are required. The others may be missing, and their records then stay
    // zeroed.
    if (!m_naglowki || !m_pozycje)
        return;
    m_naglowek.ID = m_id;
    if (m_naglowki->GetEqual(&m_naglowek, 0) != Ok) {
        zeruj(m_naglowek, m_id);
        return;
    }
    m_jestNaglowek = true;
    czytaj(m_magazyny, m_zrodlowy, m_naglowek.MagZrodlowyID);
    czytaj(m_magazyny, m_docelowy, m_naglowek.MagDocelowyID);
    // Index 3 leads to the document's positions and is also the one GetNext follows later. NagMMID
    // is checked after each read because the index runs on into other documents.
    m_pozycja.NagMMID = m_id;
    if (m_pozycje->GetEqual(&m_pozycja, 3) == Ok && m_pozycja.NagMMID == m_id)
        wczytaj();
}

// Must run once per position, as it adds to the totals. The reads depend on each other: the item
// comes from the target batch, the receipt line from the source batch and the purchase unit from
// that receipt line.
void TMMSource::wczytaj()
{
    m_jestPozycja = true;
    czytaj(m_partie, m_partiaZrodlowa, m_pozycja.PozMagZrodlowaID);
    czytaj(m_partie, m_partiaDocelowa, m_pozycja.PozMagDocelowaID);
    czytaj(m_towary, m_towar, m_partiaDocelowa.PozTowId);
    czytaj(m_przychody, m_przychod, m_partiaZrodlowa.PozDokPrzychId);
    czytaj(m_miary, m_jedZakupu, m_przychod.JedZakupuID);
    if (m_przychod.JedZakupuID == m_partiaZrodlowa.JedSprzedId)
        m_jedSprzedazy = m_jedZakupu;
    else
        czytaj(m_miary, m_jedSprzedazy, m_partiaZrodlowa.JedSprzedId);

    // A size of 1 holds when both units are the same. Otherwise the pair is looked up through
    // index 4, and a stored size of 0 is treated like a missing row, since it is the divisor
    // below.
    zeruj(m_wielkosc);
    m_wielkosc.Wielkosc = 1;
    if (m_jedZakupu.ID != m_jedSprzedazy.ID) {
        db::TRecMiaryZal r{};
        r.JedZakId = m_jedZakupu.ID;
        r.JedSprzedId = m_jedSprzedazy.ID;
        if (m_zaleznosci && m_zaleznosci->GetEqual(&r, 4) == Ok && r.Wielkosc != 0) {
            m_wielkosc = r;
        } else {
            // Priced as for one unit rather than dividing by nothing.
            qCWarning(lcMM) << "MM" << m_id << ": no size of unit" << m_jedZakupu.ID << "in unit" << m_jedSprzedazy.ID
                            << "- the price is taken undivided";
        }
    }
    // A selling price of 1000 grosze with a size of 4 gives 250 gross for one unit; its VAT is
    // then taken off to leave the net price.
    const qint64 brutto = ZaokrIntRatio(m_partiaDocelowa.CenaSprzedazy, m_wielkosc.Wielkosc);
    m_cenaNetto = brutto - sales::VatZBrutto(brutto, quint16(m_przychod.VatProcent));
    const quint16 typ = quint16(m_towar.TypPozTow);
    m_sumaNetto += sales::WartoscPozycji(typ, m_partiaDocelowa.IloscPoczatkowa, Currency::fromInt(m_cenaNetto));
    m_sumaBrutto += sales::WartoscPozycji(typ, m_partiaDocelowa.IloscPoczatkowa,
                                          Currency::fromInt(m_partiaDocelowa.CenaSprzedazy));
}

// Does nothing for pointers already null. The lambda takes the pointer by reference so that it can
// clear the member itself.
void TMMSource::zwolnij()
{
    const auto oddaj = [this](auto *&dostep) {
        if (dostep && m_manager)
            m_manager->ReleasePrivateAccessObj(dostep);
        dostep = nullptr;
    };
    oddaj(m_naglowki);
    oddaj(m_pozycje);
    oddaj(m_magazyny);
    oddaj(m_partie);
    oddaj(m_przychody);
    oddaj(m_miary);
    oddaj(m_zaleznosci);
    oddaj(m_towary);
}

void TMMSource::Close()
{
    zwolnij();
    m_pola.reset();
}

// True means the block has ended. Clearing m_jestPozycja then blanks the line fields, while the
// header and totals remain available.
bool TMMSource::Nastepny(int blok)
{
    if (blok != 1)
        return true;
    ++m_lp;
    if (!m_jestPozycja || !m_pozycje || m_pozycje->GetNext(&m_pozycja, 3) != Ok || m_pozycja.NagMMID != m_id) {
        m_jestPozycja = false;
        return true;
    }
    wczytaj();
    return false;
}

bool TMMSource::NextBlockRecord(const TBlockToken &token)
{
    return Nastepny(IsBlock(token, 1) ? 1 : 0);
}

// The name with its space gets at most 21 characters and the whole 31. "Sklep" with symbol "M1"
// gives "Sklep M1"; a name of 21 or more characters loses the space and runs straight into the
// symbol.
QString TMMSource::magazyn(const db::TRecMagazyny &m) const
{
    return ((m.Nazwa.text() + QLatin1Char(' ')).left(21) + m.Symbol.text()).left(31);
}

// Common fields are asked first and win over the numbers below. Header and total fields come
// before the position check, so they can be printed when no position is loaded.
QString TMMSource::TekstPola(int nr)
{
    if (m_pola)
        if (std::optional<QString> v = m_pola->Pole(nr))
            return *v;
    switch (nr) {
    case 20: {
        QString t;
        if (m_jestNaglowek)
            db::DataNaTekst(QStringLiteral("YYYYMMDD"), m_naglowek.DataWystawienia, t);
        return t;
    }
    // The fixed text takes 33 characters, which leaves 20 for the document number.
    case 30: return (QStringLiteral("PRZESUNIĘCIE MIĘDZYMAGAZYNOWE NR ") + m_naglowek.NrDok.text()).left(53);
    case 40: return m_jestNaglowek ? magazyn(m_zrodlowy) : QString();
    case 50: return m_jestNaglowek ? magazyn(m_docelowy) : QString();
    case 200: return zlotych(m_sumaNetto);
    case 210: return zlotych(m_sumaBrutto);
    case 400: return m_jestNaglowek ? sales::NazwaUzytkownika(m_naglowek.UzytkownikID, m_manager) : QString();
    default: break;
    }
    // Without a position (none, or an ID not found) the line stays empty.
    if (!m_jestPozycja)
        return QString();
    const quint16 typ = quint16(m_towar.TypPozTow);
    const Currency ilosc = m_partiaDocelowa.IloscPoczatkowa;
    switch (nr) {
    case 1: return FormatAmountApostrophes(1, Currency::fromInt(m_lp));
    case 100: return m_towar.Nazwa.text();
    case 110: return zlotych(m_cenaNetto);
    // Computed with the same arguments as in wczytaj, so the printed line values add up exactly to
    // field 200.
    case 120: return zlotych(sales::WartoscPozycji(typ, ilosc, Currency::fromInt(m_cenaNetto)));
    case 130: return FormatAmountApostrophes(1, ilosc);
    case 140: return m_jedSprzedazy.Nazwa.text();
    case 150: return zlotych(m_partiaDocelowa.CenaSprzedazy);
    case 160: return zlotych(sales::WartoscPozycji(typ, ilosc, Currency::fromInt(m_partiaDocelowa.CenaSprzedazy)));
    default: return QString();
    }
}

void TMMSource::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

void DodajWzorzecMM(TTemplateFactory &factory)
{
    factory.AddBuiltIn(WydrukMM, MMTemp);
}

} // namespace vask::reports
