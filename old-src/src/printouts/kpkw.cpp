/*
 * Fills the cash document form and the bank transfer form with text. KPKWTemp and PrzelewTemp are
 * registered per printout id; each makes a print source and binds the image and token files to it.
 * SetParams takes the document's id and owner, Open gathers the data, and TekstPola then answers
 * by field number. In the cash document, SkipBlock also picks the set of positions that
 * NextBlockRecord walks through and TekstPola reads, so the order of those calls matters. Both
 * sources share one session and follow the same parameter record.
 */
#include "printouts/kpkw.h"

#include "cash/ckpkw.h"
#include "cash/dmkpkwengine.h"
#include "tills/ekasa.h"
#include "tills/eprzesmk.h"
#include "contractors/sellerblocks.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "core/util/textfilelines.h"
#include "db/records/dataczas.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "sales/doctexts.h"

#include <QFileInfo>

namespace vask::printouts {

namespace {

const QString kDokumenty = QStringLiteral("Dokumenty");
const QString kKWKP = QStringLiteral("Dokumenty\\KWKP");
const QString kWbudowane = QStringLiteral(":/vask/templates/");

// Returns a reference to a function static, so SetKPKWSession can assign through it. Until then it
// is an invalid default QSqlDatabase, which is handed on as it is.
QSqlDatabase &sesjaWydruku()
{
    static QSqlDatabase db;
    return db;
}

// Holds a borrowed pointer. A clock that was set has to live as long as printouts may still ask
// for today's date; null means the system clock.
const Clock *&zegarWydruku()
{
    static const Clock *clock = nullptr;
    return clock;
}

// The formatter gets the amount as a whole number of grosze, so 12.34 is passed on as a Currency
// of 1234.
QString zl(Currency c)
{
    return FormatGroszeAsZl(Currency::fromInt(c.toHundredths()));
}

QString maska(Currency c, const char *m)
{
    return numtext::formatCurrency(c, QString::fromLatin1(m));
}

QString slownie(Currency c)
{
    return sales::KwotaSlownie(c.toHundredths(), QStringLiteral("PLN"));
}

// Gives an empty text without registry access too, so callers treat a missing registry and an
// unset value alike.
QString ustawienie(const QString &sekcja, const QString &nazwa)
{
    TRegAccess *g = GlobalRegAccess();
    return g ? g->ReadString(sekcja, nazwa, QString()) : QString();
}

// A station without its own file for the width it has set (or none) gets the
// 57 mm layout rather than a missing-file error.
QString plikNaFiskalnej(qint32 szerokosc, const char *rozszerzenie)
{
    const QString ext = QString::fromLatin1(rozszerzenie);
    // A width of 0 makes a name without a number, which is looked up like the others before the 57
    // mm file is tried.
    const QString nazwa = NazwaKWKPNaFiskalnej(szerokosc) + ext;
    const QString plik = PTFileOrBuiltIn(nazwa, kWbudowane);
    if (QFileInfo::exists(plik))
        return plik;
    return PTFileOrBuiltIn(NazwaKWKPNaFiskalnej(57) + ext, kWbudowane);
}

// Serves three printout ids and tells them apart by id. The source has to exist before the tokens,
// which are bound to it. The three objects go out through the reference parameters and nothing
// here deletes them.
quint16 KPKWTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                 TTemplateTokens *&tokens)
{
    s = new TPrintSourceKPKW(id, c.Printer);
    QString obraz, tok;
    if (id == cash::WydrukKWKPNaFiskalnej) {
        // Record must be the same structure SetParams expects, since the cast is unchecked.
        // Without a record the width is taken as 57.
        const auto *p = static_cast<const cash::TParamWydrukuKPKW *>(c.Record);
        const qint32 szer = p ? p->SzerokoscPapieru : 57;
        obraz = plikNaFiskalnej(szer, ".IMA");
        tok = plikNaFiskalnej(szer, ".tok");
    } else {
        const QString nazwa = id == cash::WydrukKPKW ? QStringLiteral("KPKW") : QStringLiteral("KPKW6");
        obraz = PTFileOrBuiltIn(nazwa + QStringLiteral(".IMA"), kWbudowane);
        tok = PTFileOrBuiltIn(nazwa + QStringLiteral(".TOK"), kWbudowane);
    }
    image = new TTextFileLines(obraz);
    tokens = new TTemplateTokens(s, tok);
    return 0;
}

quint16 PrzelewTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                    TTemplateTokens *&tokens)
{
    s = new TPrintSourcePrzelew(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("Przelew.IMA"), kWbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("Przelew.TOK"), kWbudowane));
    return 0;
}

} // namespace

// --- The cash document --------------------------------------------------------

TPrintSourceKPKW::TPrintSourceKPKW(quint16 templateID, TTemplatePrinter *printer)
    : TPrintSource(templateID, printer)
{
}

// Defined here because the header merely forward-declares TdmKPKWEngine, and destroying the
// unique_ptr needs the complete type.
TPrintSourceKPKW::~TPrintSourceKPKW() = default;

bool TPrintSourceKPKW::SetParams(void *record)
{
    if (!record)
        return false;
    // The values are copied out, so the record isn't needed after this call. Stacja selects the
    // engine's second argument: 0 for the station's documents, 1 for the owner's.
    const auto *p = static_cast<const cash::TParamWydrukuKPKW *>(record);
    m_dokID = p->DokID;
    m_stacja = p->Stacja;
    // A document that is not there would print as an empty form: refused.
    m_dm = std::make_unique<cash::TdmKPKWEngine>(sesjaWydruku(), m_stacja ? 0 : 1);
    m_dm->Otworz(m_dokID);
    return m_dm->Naglowek() != nullptr;
}

// Normally reuses the engine SetParams has already opened. After a Close the engine is gone, so it
// is made again from the remembered id and owner. Counter, totals and flags start afresh, so
// opening twice doesn't double the sums.
void TPrintSourceKPKW::Open()
{
    if (!m_dm) {
        m_dm = std::make_unique<cash::TdmKPKWEngine>(sesjaWydruku(), m_stacja ? 0 : 1);
        m_dm->Otworz(m_dokID);
    }
    m_licznik = 1;
    m_zlote = m_waluty = Currency();
    // Both kinds are known before the first block, so the totals' blocks
    // come out right wherever a layout places them.
    m_saZlote = m_saWaluty = false;
    // Both totals are in PLN, a currency position adding its KwotaPLN. Positions of 50.00 with
    // WalutaID 0 and of 425.00 PLN with WalutaID 3 leave m_zlote at 50.00, m_waluty at 425.00 and
    // both flags set.
    for (const cash::TPozycjaZWal &p : m_dm->PozycjeZWal()) {
        if (p.WalutaID != 0) {
            m_waluty += p.KwotaPLN;
            m_saWaluty = true;
        } else {
            m_zlote += p.KwotaPLN;
            m_saZlote = true;
        }
    }
    // Until a block sets a filter, the list holds every position in the engine's order.
    m_filtr.clear();
    for (qsizetype i = 0; i < qsizetype(m_dm->PozycjeZWal().size()); ++i)
        m_filtr.push_back(i);
    m_biezaca = 0;
    const cash::TNaglowekKPKW *n = m_dm->Naglowek();
    m_uzytkownik = n ? cash::NazwaUzytkownikaWydruku(m_dm->Session(), n->UzytkownikID) : QString();
}

void TPrintSourceKPKW::Close()
{
    m_filtr.clear();
    m_dm.reset();
}

// Stores indexes into PozycjeZWal, not copies, so the list is valid only while the same engine
// stays open. The current position goes back to the first match.
void TPrintSourceKPKW::filtruj(bool waluty)
{
    m_filtr.clear();
    const auto &poz = m_dm->PozycjeZWal();
    for (qsizetype i = 0; i < qsizetype(poz.size()); ++i)
        if ((poz[size_t(i)].WalutaID > 0) == waluty)
            m_filtr.push_back(i);
    m_biezaca = 0;
}

// True leaves the block out. Blocks 1000 and 2000 also have a side effect: asking about them sets
// the filter for the rows that follow, so they must be asked before those rows are read.
bool TPrintSourceKPKW::SkipBlock(const TBlockToken &token)
{
    if (!m_dm)
        return true;
    const cash::TNaglowekKPKW *n = m_dm->Naglowek();
    switch (token.Number()) {
    case 555: return !(n && (n->StanDok & cash::StanDokPominWKasie));
    case 1000: filtruj(false); return m_filtr.empty();
    // The totals' blocks exclude one another. With two złoty positions and one in euro, 1000, 2000
    // and 3000 are printed while 1001 and 2001 are skipped; with złoty alone, 1000 and 1001
    // remain.
    case 1001: return !(m_saZlote && !m_saWaluty);
    case 2000: filtruj(true); return m_filtr.empty();
    case 2001: return !(m_saWaluty && !m_saZlote);
    case 3000: return !(m_saZlote && m_saWaluty);
    default: return false;
    }
}

// True ends the block. Blocks other than 1 and 2 are not repeated.
bool TPrintSourceKPKW::NextBlockRecord(const TBlockToken &token)
{
    if (!IsBlock(token, 1) && !IsBlock(token, 2))
        return true;
    // Counted up even after the last row, and not reset by filtruj, so numbering runs on between
    // the two kinds. After three złoty rows the counter stands at 4, which is the number of the
    // first currency row.
    ++m_licznik;
    if (m_biezaca + 1 >= qsizetype(m_filtr.size()))
        return true;
    ++m_biezaca;
    return false;
}

void TPrintSourceKPKW::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

// Without an open engine or a header each field is empty, while an unknown number on an open
// document gives a single space.
QString TPrintSourceKPKW::TekstPola(int nr) const
{
    const cash::TNaglowekKPKW *n = m_dm ? m_dm->Naglowek() : nullptr;
    if (!n)
        return QString();
    // Null when the filter matched nothing; the row fields below then come out empty.
    const cash::TPozycjaZWal *p = m_biezaca < qsizetype(m_filtr.size())
                                      ? &m_dm->PozycjeZWal()[size_t(m_filtr[size_t(m_biezaca)])]
                                      : nullptr;
    const bool kp = n->TypDok == cash::TypDokKP;
    switch (nr) {
    case 1:
    case 2: return QString::number(m_licznik);
    case 10:
        // The StanDokKontrahCentrala bit takes precedence over the owner, so it is tested before
        // m_stacja.
        if (n->StanDok & cash::StanDokKontrahCentrala)
            return contractors::DaneFloty(n->KontrahID);
        return m_stacja ? contractors::DaneAjenta(n->KontrahID) : contractors::DaneCPN();
    case 13: {
        QString dzis;
        db::DataNaTekst(QStringLiteral("DDMMYYYY"),
                        db::DateTimeToData((zegarWydruku() ? *zegarWydruku() : systemClock()).now()), dzis);
        return contractors::MiastoWystawienia() + QStringLiteral(": ") + dzis;
    }
    case 20:
        return (kp ? QStringLiteral("Od kogo@") : QStringLiteral("Dla kogo@")) + n->KontrahNazwa
               + QStringLiteral("@ul. ") + n->UlicaNumer + QStringLiteral(", ") + n->KodPoczt + QLatin1Char(' ')
               + n->Miejscowosc + QStringLiteral("@NIP ") + n->NIP;
    case 30: {
        // The title from the settings replaces the usual one for a KP of transaction kind "Z", and
        // only if it isn't empty.
        const QString karta = ustawienie(kDokumenty, QStringLiteral("KPKartaNazwa"));
        const QString tytul = kp && n->RodzajTransakcji == QLatin1String("Z") && !karta.isEmpty()
                                  ? karta
                                  : sales::TytulDokumentu(quint16(n->TypDok), n->Data);
        return tytul + QStringLiteral(" NR ") + n->NrDok;
    }
    case 40: return n->Data.toString(QStringLiteral("yyyy.MM.dd"));
    case 100:
    case 500: return p ? p->Opis : QString();
    case 110: return p ? zl(p->KwotaPLN) : QString();
    case 200: return zl(m_zlote);
    case 210: return slownie(m_zlote);
    case 220: return n->RodzajTransakcji == QLatin1String("Z") ? QStringLiteral("Zapłacono kartą") : QString();
    case 300: return m_uzytkownik;
    case 400: return n->OdbiorcaDok;
    case 420: return m_dm->Kasa();
    case 501: return p ? p->Skrot : QString();
    case 502: return p ? maska(p->Kurs, ",0.0000") : QString();
    case 503: return p ? maska(p->KwotaWal, ",0.00") : QString();
    // Worked out from the amount and the rate, 100.00 at 4.25 giving 425.00, whereas fields 550 to
    // 601 use the sums of KwotaPLN made in Open.
    case 504: return p ? maska(p->KwotaWal.multipliedBy(p->Kurs), ",0.00") : QString();
    case 550: return maska(m_waluty, ",0.00");
    case 560: return slownie(m_waluty);
    case 600: return maska(m_zlote + m_waluty, ",0.00");
    case 601: return slownie(m_zlote + m_waluty);
    default: return QStringLiteral(" ");
    }
}

// --- The transfer form ----------------------------------------------------------

TPrintSourcePrzelew::TPrintSourcePrzelew(quint16 templateID, TTemplatePrinter *printer)
    : TPrintSource(templateID, printer)
{
}

// Unlike the cash document, this doesn't look the document up. Open finds out whether it exists
// and keeps the answer in m_jest.
bool TPrintSourcePrzelew::SetParams(void *record)
{
    if (!record)
        return false;
    const auto *p = static_cast<const cash::TParamWydrukuKPKW *>(record);
    m_dokID = p->DokID;
    m_stacja = p->Stacja;
    return true;
}

void TPrintSourcePrzelew::Open()
{
    const QSqlDatabase db = cash::SesjaLubGlowna(sesjaWydruku());
    // The owner's document lives in the owner's tables.
    const QString nagl = m_stacja ? QStringLiteral("nagldokkasa") : QStringLiteral("nagldokkasacpn");
    const QString poz = m_stacja ? QStringLiteral("pozdokkasa") : QStringLiteral("pozdokkasacpn");
    // Table names can't be bound as parameters, so they are joined in from the fixed names above;
    // the id is bound. Nulls become 0, and the amount is read as whole hundredths: 12345 is
    // 123.45.
    db::SqlQuery kw(db, QStringLiteral("select coalesce(kontrahid, 0), coalesce(kwotarazem, 0) from ") + nagl
                            + QStringLiteral(" where id = :id"));
    kw.bind(QStringLiteral(":id"), m_dokID);
    kw.run();
    m_jest = kw.next();
    m_kontrahID = m_jest ? qint32(kw.integer(0)) : 0;
    m_kwota = m_jest ? Currency::fromHundredths(kw.integer(1)) : Currency();
    m_tytuly.clear();
    // One title line is kept per position, ordered by id so that field 310 always joins them in
    // the same sequence.
    db::SqlQuery pozycje(db, QStringLiteral("select nazwa from ") + poz
                                 + QStringLiteral(" where nagldokid = :id order by id"));
    pozycje.bind(QStringLiteral(":id"), m_dokID);
    pozycje.run();
    while (pozycje.next())
        m_tytuly << pozycje.text(0);
}

void TPrintSourcePrzelew::Close()
{
    m_tytuly.clear();
    m_jest = false;
}

void TPrintSourcePrzelew::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

// Falls into two parts: the recipient's fields come from the settings and are filled even when the
// document wasn't found, the rest depend on m_jest.
QString TPrintSourcePrzelew::TekstPola(int nr) const
{
    // The two parts of the form carry the same text.
    switch (nr) {
    case 10:
    case 11: {
        TRegAccess *g = GlobalRegAccess();
        if (!g)
            return QString();
        // The values are read at the service level. The caller's level is remembered and put back,
        // which is why the text goes into a local before returning. The account number below
        // follows the same steps.
        const int poziom = g->SLevel;
        g->SetSerwisLevel();
        const QString s = g->ReadString(kKWKP, QStringLiteral("PrzelewOdbiorcaNazwa1"), QString()) + QLatin1Char('@')
                          + g->ReadString(kKWKP, QStringLiteral("PrzelewOdbiorcaNazwa2"), QString()) + QLatin1Char('@')
                          + g->ReadString(kKWKP, QStringLiteral("PrzelewOdbiorcaNazwa3"), QString());
        g->SetSecurityLevel(poziom);
        return s;
    }
    case 20:
    case 21: {
        TRegAccess *g = GlobalRegAccess();
        if (!g)
            return QString();
        const int poziom = g->SLevel;
        g->SetSerwisLevel();
        const QString s = g->ReadString(kKWKP, QStringLiteral("PrzelewOdbiorcaNrRachunku"), QString());
        g->SetSecurityLevel(poziom);
        return s;
    }
    default: break;
    }
    if (!m_jest)
        return QString();
    switch (nr) {
    case 110:
    case 111: return QStringLiteral("**") + maska(m_kwota, "0.00") + QStringLiteral("**");
    case 120:
    case 121: return QStringLiteral("PLN");
    case 130:
    case 131: return slownie(m_kwota);
    case 210:
    case 211: return contractors::DaneAjenta(m_kontrahID);
    case 310:
    case 311: return m_tytuly.join(QStringLiteral("; "));
    default: return QString();
    }
}

QString NazwaKWKPNaFiskalnej(qint32 szerokosc)
{
    return QStringLiteral("KWKPNaFiskalnej") + (szerokosc != 0 ? QString::number(szerokosc) : QString());
}

// The three cash document ids share one function, so a new layout needs both a row here and a name
// in KPKWTemp.
void DodajWzorceKPKW(TTemplateFactory &factory)
{
    factory.AddBuiltIn(cash::WydrukKPKW, KPKWTemp);
    factory.AddBuiltIn(cash::WydrukKPKW6, KPKWTemp);
    factory.AddBuiltIn(cash::WydrukKWKPNaFiskalnej, KPKWTemp);
    factory.AddBuiltIn(cash::WydrukPrzelew, PrzelewTemp);
}

void SetKPKWSession(const QSqlDatabase &db)
{
    sesjaWydruku() = db;
}

void SetKPKWClock(const Clock *clock)
{
    zegarWydruku() = clock;
}

} // namespace vask::printouts
