/*
 * Prints one markdown document: SetParams loads it from storage by its ID, Open zeroes the totals
 * and values the first position, and Nastepny(1) steps through the rest. wczytaj both values a
 * position and adds it to the running totals, so it must run once per position. TekstPola turns a
 * field number into text from that cached state and leaves the totals as they are. The pool from
 * pula() supplies the document and the two private table accesses, and zwolnij hands the accesses
 * back to it.
 */
#include "reports/stock/przec.h"

#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/textfilelines.h"
#include "db/records/dataczas.h"
#include "db/records/recordtables.h"
#include "db/session/odacdbmanager.h"
#include "db/storage/managerstorageaccess.h"
#include "goods/prices/eprzecena.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "sales/doctexts.h"
#include "sales/obliczenia.h"

namespace vask::reports {

namespace {

using db::DBStatus::Ok;

QString zl(qint64 grosze)
{
    return FormatGroszeAsZl(Currency::fromInt(grosze));
}

QString data(const QString &wzor, db::TData d)
{
    QString t;
    db::DataNaTekst(wzor, d, t);
    return t;
}

quint16 PrzecTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                  TTemplateTokens *&tokens)
{
    // Created first because the token list below is constructed on it.
    s = new TPrzecSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("PRZEC.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("PRZEC.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

// One instance serves the whole program. Pula is read on each pula() call, so it must stay the
// same from SetParams to Close: zwolnij asks again for the pool it returns the accesses to.
TPrzecEnv &PrzecEnv()
{
    static TPrzecEnv env;
    return env;
}

TPrzecSource::TPrzecSource(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

TPrzecSource::~TPrzecSource()
{
    // zwolnij after this covers a source destroyed without Close, which would otherwise keep its
    // two accesses checked out.
    m_dok.reset();
    zwolnij();
}

db::TStorageAccess &TPrzecSource::pula()
{
    if (PrzecEnv().Pula)
        return *PrzecEnv().Pula;
    // The own pool is made on first need and then kept, so later calls get the same object.
    if (!m_wlasnaPula)
        m_wlasnaPula = std::make_unique<db::TManagerStorageAccess>();
    return *m_wlasnaPula;
}

bool TPrzecSource::SetParams(void *record)
{
    // Dropping the old document first means that a failed call leaves none behind, and the
    // document's fields then print empty.
    m_dok.reset();
    if (!record)
        return false;
    m_id = *static_cast<const qint32 *>(record);
    OldObjectPtr<goods::TePrzecena> dok(new goods::TePrzecena(pula()));
    dok->InitID(m_id);
    // A missing header still leaves an object: ask the table whether it is there.
    db::TRecNaglPrzec naglowek{};
    naglowek.ID = m_id;
    if (!dok->Rec || dok->ReadRec(&naglowek) != Ok)
        return false;
    m_dok = std::move(dok);
    return true;
}

// Null without a document or list, and also once m_indeks has reached the count, which is where
// Nastepny leaves it after the last position.
const goods::TePozPrzeceny *TPrzecSource::pozycja() const
{
    if (!m_dok || !m_dok->PozList || m_indeks >= m_dok->PozList->Count())
        return nullptr;
    return static_cast<const goods::TePozPrzeceny *>(m_dok->PozList->PozAt(m_indeks));
}

// SetParams must come first, since the wczytaj call at the end already values position 0 of the
// loaded document.
void TPrzecSource::Open()
{
    m_lp = 1;
    m_indeks = 0;
    m_sumy = {};
    m_poz = {};
    m_towar = {};
    m_miara = {};
    m_towary = pula().GetPrivateAccess(db::TableIds::PozTow.id);
    m_miary = pula().GetPrivateAccess(db::TableIds::Miary.id);
    const TPrzecEnv &env = PrzecEnv();
    UkladPolWspolnych uklad;
    uklad.Operator = 10;
    uklad.MiejsceIData = 13;
    uklad.Forma = FormaMiejscaIDaty::DwukropekDMY;
    uklad.Uzytkownik = 0; // 99 is the document's author, not who prints
    m_pola = std::make_unique<PolaWspolne>(uklad, env.Pola);
    wczytaj();
}

void TPrzecSource::wczytaj()
{
    m_poz = {};
    const goods::TePozPrzeceny *p = pozycja();
    if (!p || !p->Rec)
        return;
    const db::TRecPozPrzec &r = *p->Rec;
    // The goods row is read again only when the ID changes. After a failed lookup the blank row
    // still carries the ID, so the next position with the same goods does not repeat the search.
    if (m_towary && r.PozTowID != m_towar.ID) {
        m_towar = {};
        m_towar.ID = r.PozTowID;
        if (m_towary->GetEqual(&m_towar, 0) != Ok) {
            m_towar = {};
            m_towar.ID = r.PozTowID;
        }
    }
    if (m_miary && r.JMSprzID != m_miara.ID) {
        m_miara = {};
        m_miara.ID = r.JMSprzID;
        if (m_miary->GetEqual(&m_miara, 0) != Ok) {
            m_miara = {};
            m_miara.ID = r.JMSprzID;
        }
    }
    const quint16 typ = quint16(m_towar.TypPozTow);
    m_poz.Stara = sales::WartoscPozycji(typ, r.Ilosc, Currency::fromInt(r.CenaOld));
    m_poz.Nowa = sales::WartoscPozycji(typ, r.Ilosc, Currency::fromInt(r.CenaNew));
    // One of the two stays 0 from the reset above: 1200 before and 1000 after give Spadek 200 and
    // Wzrost 0.
    if (m_poz.Nowa < m_poz.Stara)
        m_poz.Spadek = m_poz.Stara - m_poz.Nowa;
    else
        m_poz.Wzrost = m_poz.Nowa - m_poz.Stara;
    m_sumy.Stara += m_poz.Stara;
    m_sumy.Nowa += m_poz.Nowa;
    // Rises and falls are summed apart and do not cancel out: positions of +300 and -200 give
    // Wzrost 300 and Spadek 200.
    m_sumy.Wzrost += m_poz.Wzrost;
    m_sumy.Spadek += m_poz.Spadek;
}

void TPrzecSource::zwolnij()
{
    if (m_towary)
        pula().ReleasePrivateAccessObj(m_towary);
    if (m_miary)
        pula().ReleasePrivateAccessObj(m_miary);
    // Nulling the pointers makes a second call do nothing, as when the destructor follows Close.
    m_towary = m_miary = nullptr;
}

void TPrzecSource::Close()
{
    m_dok.reset();
    zwolnij();
    m_pola.reset();
}

// Returns true when the block has no further record; a block other than 1 is printed once.
bool TPrzecSource::Nastepny(int blok)
{
    if (blok != 1)
        return true;
    ++m_lp;
    if (!m_dok || !m_dok->PozList || m_indeks + 1 >= m_dok->PozList->Count()) {
        // Parked at the count, pozycja() returns null and the position fields go blank, while the
        // totals stay readable.
        m_indeks = m_dok && m_dok->PozList ? m_dok->PozList->Count() : 0;
        return true;
    }
    ++m_indeks;
    wczytaj();
    return false;
}

bool TPrzecSource::NextBlockRecord(const TBlockToken &token)
{
    return Nastepny(IsBlock(token, 1) ? 1 : 0);
}

QString TPrzecSource::TekstPola(int nr)
{
    if (m_pola)
        if (std::optional<QString> v = m_pola->Pole(nr))
            return *v;
    const db::TRecNaglPrzec *n = m_dok ? m_dok->Rec : nullptr;
    switch (nr) {
    case 20: return n ? data(QStringLiteral("DDMMYYYY"), n->Data) : QString();
    case 30: return n ? n->NrDok.text() : QString();
    case 99: {
        if (!n)
            return QString();
        const TPrzecEnv &env = PrzecEnv();
        return env.Uzytkownik ? env.Uzytkownik(n->UzytkownikID) : sales::NazwaUzytkownika(n->UzytkownikID);
    }
    case 210: return zl(m_sumy.Stara);
    case 230: return zl(m_sumy.Nowa);
    case 240: return zl(m_sumy.Wzrost);
    case 250: return zl(m_sumy.Spadek);
    default: break;
    }
    // A document without positions prints one empty line.
    const goods::TePozPrzeceny *p = nr == 50 ? nullptr : pozycja();
    // Field 50 asks whether the document has positions at all, not whether there is a current one.
    const bool pusty = !m_dok || !m_dok->PozList || m_dok->PozList->Count() == 0;
    if (nr == 50)
        return pusty ? QString() : FormatAmountApostrophes(5, Currency::fromInt(m_lp));
    if (!p || !p->Rec)
        return QString();
    const db::TRecPozPrzec &r = *p->Rec;
    const bool paliwo = m_towar.TypPozTow == sales::TypTowPaliwo;
    switch (nr) {
    case 60: return r.PozTowNazwa.text();
    case 70: return m_towar.IndTow.text();
    // Fuel quantities go through hundredthsToValue before formatting; other goods print as stored.
    case 80:
        return numtext::formatCurrency(paliwo ? r.Ilosc.hundredthsToValue(2) : r.Ilosc, QStringLiteral(",0.00"));
    case 90: return m_miara.NazwaSkr.text();
    case 100: return zl(r.CenaOld);
    case 120: return zl(r.CenaNew);
    case 110: return zl(m_poz.Stara);
    case 130: return zl(m_poz.Nowa);
    case 140: return zl(m_poz.Wzrost);
    case 150: return zl(m_poz.Spadek);
    default: return QString();
    }
}

void TPrzecSource::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

void DodajWzorzecPrzec(TTemplateFactory &factory)
{
    factory.AddBuiltIn(WydrukPrzeceny, PrzecTemp);
}

} // namespace vask::reports
