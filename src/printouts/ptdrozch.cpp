/*
 * Turns a stored sales document into the field values and repeating blocks of a print template.
 * SetParams reads the document into m_faktura and the position cursor m_ptdr, Open resets the
 * state of one print and loads the extras, and Close lets the data go. In between, SkipBlock and
 * NextBlockRecord steer the blocks while GetField supplies the values. Several fields are more
 * than reads: they add to sums, use up text remainders or clear flags that the block methods test,
 * so the order of calls matters. The session and the clock are shared by the whole module behind a
 * mutex, and the last functions tie template numbers to their files.
 */
#include "printouts/ptdrozch.h"

#include "contractors/sellerblocks.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "core/util/rounding.h"
#include "core/util/textfilelines.h"
#include "db/records/dataczas.h"
#include "db/session/mainodac.h"
#include "db/sql/dberror.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "printouts/dmwzfak.h"
#include "printouts/ptdrozchdm.h"
#include "printouts/ptdrozchlookups.h"
#include "sales/doctexts.h"
#include "sales/efakturasprzedazy.h"
#include "sales/ksefswitches.h"
#include "sales/obliczenia.h"
#include "sales/salestables.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <mutex>

namespace vask::printouts {

using db::SqlQuery;

namespace {

Q_LOGGING_CATEGORY(lcPTDRozch, "vask.printouts.ptdrozch")

const QString kDokumenty = QStringLiteral("Dokumenty");
const QString kSprzedaz = QStringLiteral("Sprzedaz");
// Also stands in for a buyer of whom nothing is known, see nabywca().
const QString kBrakRabatu = QStringLiteral("----------");
// The masks of the amounts every position prints, read once.
const numtext::CurrencyMask &maskaKwoty()
{
    static const numtext::CurrencyMask maska(QStringLiteral(",0.00"));
    return maska;
}
const numtext::CurrencyMask &maskaCeny()
{
    static const numtext::CurrencyMask maska(QStringLiteral(",0.0000"));
    return maska;
}

// Guards the session and the clock below; code that reads or sets either of them has to hold it.
std::mutex g_srodowiskoMutex;
QSqlDatabase g_sesja;
// Not owned; null means the system clock. teraz() uses the pointer after it has let the mutex go,
// so a clock set here must outlive the calls that may still be using it.
const Clock *g_zegar = nullptr;

QDateTime teraz()
{
    const Clock *zegar;
    {
        std::lock_guard lock(g_srodowiskoMutex);
        zegar = g_zegar;
    }
    return (zegar ? *zegar : systemClock()).now();
}

// FormatGroszeAsZl's text (groups of thousands by a hard space, two
// decimals after a comma) written at once: most fields of every position
// are amounts.
QString zl(qint64 grosze)
{
    // Filled from the end backwards. The longest 64-bit amount needs 26 characters: 19 digits, the
    // comma, five group separators and the minus.
    char16_t buf[40];
    int i = 40;
    // Subtracting as unsigned gives the right size even for the smallest qint64, whose plain
    // negation would overflow.
    quint64 a = grosze < 0 ? quint64(0) - quint64(grosze) : quint64(grosze);
    buf[--i] = char16_t(u'0' + a % 10);
    a /= 10;
    buf[--i] = char16_t(u'0' + a % 10);
    a /= 10;
    buf[--i] = u',';
    int cyfry = 0;
    // Runs at least once, so amounts below one złoty keep their leading zero: 5 gives 0,05. The
    // separator is written only when another digit follows, so 123456 gives 1 234,56 and no text
    // starts with a separator.
    do {
        if (cyfry > 0 && cyfry % 3 == 0)
            buf[--i] = u'\u00A0';
        buf[--i] = char16_t(u'0' + a % 10);
        a /= 10;
        ++cyfry;
    } while (a != 0);
    if (grosze < 0)
        buf[--i] = u'-';
    return QString(reinterpret_cast<const QChar *>(buf + i), 40 - i);
}

// An unset date gives an empty text, so the field stays blank; czasTekst() treats times the same
// way.
QString dataTekst(const QString &wzor, const QDateTime &d)
{
    QString t;
    if (d.isValid())
        db::DataNaTekst(wzor, db::DateTimeToData(d), t);
    return t;
}

QString czasTekst(const QString &wzor, const QDateTime &d)
{
    QString t;
    if (d.isValid())
        db::CzasNaTekst(wzor, db::DateTimeToCzas(d), t);
    return t;
}

QString ilosc(Currency c)
{
    return PTDRozch_Ilosc(c);
}

// A lone dot counts as no value. The address builder uses this to leave out the street together
// with its prefix.
bool pusteLubKropka(const QString &s)
{
    return s.isEmpty() || s == QLatin1String(".");
}

// A single 0 counts as no number, so neither NIP nor REGON is printed for it.
bool pusteLubZero(const QString &s)
{
    return s.isEmpty() || s == QLatin1String("0");
}

// The document's positions in LoadPoz's order (by Lp, then ID), from the
// rows of the printout's view of all positions; only the sums use them, so
// the name is the one the position stores.
QList<sales::TePozFakturySprzedazy> pozycjeFaktury(const QList<TPozycjaPTDR> &wiersze)
{
    QList<sales::TePozFakturySprzedazy> pozycje;
    pozycje.reserve(wiersze.size());
    for (const TPozycjaPTDR &w : wiersze) {
        sales::TePozFakturySprzedazy p;
        p.ID = w.ID;
        p.Lp = w.Lp;
        p.PozTowID = w.PozTowID;
        p.Nazwa = w.PozTowNazwa;
        p.MiaraID = w.JedSprzedID;
        p.TypPozTow = w.TypPozTow;
        p.Ilosc = w.Ilosc;
        p.CenaJedn = w.CenaJed;
        p.CenaPrzedRabatem = w.CenaJednPrzedRabatem;
        p.Wartosc = w.Kwota;
        p.VATWartProc = w.VatWartProc;
        p.VATSymbol = w.VatSymbol;
        p.PozTransakcID = w.PozTransakcID;
        p.State = db::StorageState::Loaded;
        pozycje.append(std::move(p));
    }
    std::stable_sort(pozycje.begin(), pozycje.end(),
                     [](const sales::TePozFakturySprzedazy &a, const sales::TePozFakturySprzedazy &b) {
                         return a.Lp != b.Lp ? a.Lp < b.Lp : a.ID < b.ID;
                     });
    return pozycje;
}

const QRegularExpression &koniecLinii()
{
    // The pair has to be tried first: matched as two single characters, one Windows line end would
    // split twice and add an empty line.
    static const QRegularExpression re(QStringLiteral("\r\n|\n|\r"));
    return re;
}

} // namespace

// The mask writes four decimals, from which the trailing zeros and then a bare separator are cut:
// 2,5000 becomes 2,5 and 3,0000 becomes 3. The loop cannot pass the separator, so 100,0000 becomes
// 100 and keeps its own zeros.
QString PTDRozch_Ilosc(Currency c)
{
    QString s = maskaCeny().text(c);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(numtext::kDecimalSeparator))
        s.chop(1);
    return s;
}

// The @ sign ends a printed line. With a post office, the street and the place share the first
// line, and the postal code goes with the post office on the second. Without one, the street has a
// line of its own and the code stands before the place. An empty street is dropped along with its
// prefix and comma or line end.
QString PTDRozch_Adres(const QString &ulicaNumer, const QString &miejscowosc, const QString &kodPoczt,
                       const QString &poczta)
{
    QString s;
    const bool ulica = !pusteLubKropka(ulicaNumer);
    if (!poczta.isEmpty()) {
        if (ulica)
            s += contractors::PrefiksUlicy(ulicaNumer) + ulicaNumer + QStringLiteral(", ");
        return s + miejscowosc + QLatin1Char('@') + kodPoczt + QLatin1Char(' ') + contractors::TekstPoczty(poczta)
               + QLatin1Char('@');
    }
    if (ulica)
        s += contractors::PrefiksUlicy(ulicaNumer) + ulicaNumer + QLatin1Char('@');
    return s + kodPoczt + QLatin1Char(' ') + miejscowosc + QLatin1Char('@');
}

// Fills nazwy with every form's name, but kwoty only from two forms up; with one form it stays
// empty and SkipBlock() drops block 210. Amounts of 10 and 5 give "Gotówka 10,00 zł , Karta 5,00
// zł".
void PTDRozch_TekstyFormPl(const QList<sales::TFormaPlatRekord> &formy, QString &nazwy, QString &kwoty)
{
    QStringList n, k;
    for (const sales::TFormaPlatRekord &f : formy) {
        n << f.Nazwa.trimmed();
        k << f.Nazwa.trimmed() + QLatin1Char(' ') + numtext::formatCurrency(f.Kwota, QStringLiteral(",0.00"))
                 + QStringLiteral(" zł");
    }
    nazwy = n.join(QLatin1Char(','));
    kwoty = k.size() >= 2 ? k.join(QStringLiteral(" , ")) : QString();
}

QStringList PTDRozch_LinieRODO()
{
    QStringList linie = contractors::TekstRODOInfo().split(koniecLinii());
    // Only the empty lines at the end go; those inside the text stay as spacing. An empty text
    // leaves an empty list, and block 710 is then skipped.
    while (!linie.isEmpty() && linie.last().isEmpty())
        linie.removeLast();
    return linie;
}

// Passing an invalid session brings back the main module's session, and a null clock brings back
// the system clock.
void UstawSrodowiskoPTDRozch(const QSqlDatabase &session, const Clock *clock)
{
    std::lock_guard lock(g_srodowiskoMutex);
    g_sesja = session;
    g_zegar = clock;
}

// A session set by UstawSrodowiskoPTDRozch() goes before the main module's. With neither there,
// the result is an invalid QSqlDatabase.
QSqlDatabase SesjaPTDRozch()
{
    {
        std::lock_guard lock(g_srodowiskoMutex);
        if (g_sesja.isValid())
            return g_sesja;
    }
    return db::dmMainODAC ? db::dmMainODAC->GetSession() : QSqlDatabase();
}

QDateTime CzasPTDRozch()
{
    return teraz();
}

int SzerokoscPapieruNaFiskalnej()
{
    return sales::ProgramValues().SzerokoscPapieruNaFiskalnej;
}

// ---- the source

TPrintSourcePTDRozch::TPrintSourcePTDRozch(quint16 templateID, TTemplatePrinter *printer)
    : TPrintSource(templateID, printer)
{
}

TPrintSourcePTDRozch::~TPrintSourcePTDRozch() = default;

// Reads each setting once per source object and then answers from m_ustawienia, so a change made
// during a print does not show halfway through the document. The default is part of the key, as in
// Dokumenty\VATzPozycji0 for a default of false, so callers with different defaults do not get
// each other's answer. Without settings access the default is returned and kept as well.
bool TPrintSourcePTDRozch::ustawienie(const char *sekcja, const char *nazwa, bool domyslna) const
{
    const QString klucz = QLatin1String(sekcja) + QLatin1Char('\\') + QLatin1String(nazwa)
                          + (domyslna ? QLatin1Char('1') : QLatin1Char('0'));
    const auto it = m_ustawienia.constFind(klucz);
    if (it != m_ustawienia.constEnd())
        return *it;
    TRegAccess *reg = GlobalRegAccess();
    const bool v = reg ? reg->ReadBool(QString::fromLatin1(sekcja), QString::fromLatin1(nazwa), domyslna) : domyslna;
    m_ustawienia.insert(klucz, v);
    return v;
}

// The setting is read once. Any value other than 0 picks the wide form, and 1 is assumed when the
// settings cannot be reached.
int TPrintSourcePTDRozch::szerokoscWydruku(int szeroki, int waski) const
{
    if (!m_szerokoscWydruku) {
        TRegAccess *reg = GlobalRegAccess();
        m_szerokoscWydruku = reg ? reg->ReadInteger(kSprzedaz, QStringLiteral("SzerokoscWydruku"), 1) : 1;
    }
    return *m_szerokoscWydruku != 0 ? szeroki : waski;
}

// Reads the seller at first use; Open() clears it, so each print reads it anew. Documents with a
// nonzero Wlasciciel take the CPN's data, all others the agent's, and a fleet note takes the
// agent's whatever its owner.
const contractors::TDaneSprzedawcy &TPrintSourcePTDRozch::sprzedawca()
{
    if (!m_sprzedawca)
        m_sprzedawca = m_params.Wlasciciel && !flotaWZ() ? contractors::DaneCPNPola()
                                                         : contractors::DaneAjentaPola(m_nagl.KontrahID);
    return *m_sprzedawca;
}

// Asked once per source object; neither SetParams() nor Open() clears the answer.
bool TPrintSourcePTDRozch::flotaZewnetrzna()
{
    if (!m_flotaZewnetrzna)
        m_flotaZewnetrzna = contractors::CzyFlotaZewnetrzna(m_nagl.KontrahID);
    return *m_flotaZewnetrzna;
}

// Gives 0 when no document is held, which is the case after Close() or a failed SetParams().
qint64 TPrintSourcePTDRozch::razem(const char *column) const
{
    return m_faktura ? m_faktura->Naglowek().integer(QString::fromLatin1(column)) : 0;
}

// The record must point to a sales::TPTDRozchParams, because the cast cannot check it. Returns
// false for a null record or an unreadable document, and in the second case both m_faktura and
// m_ptdr are dropped.
bool TPrintSourcePTDRozch::SetParams(void *record)
{
    if (!record)
        return false;
    m_params = *static_cast<const sales::TPTDRozchParams *>(record);
    m_db = SesjaPTDRozch();
    // The document in memory from the table set the parameters name.
    m_faktura = std::make_unique<sales::TeFakturaSprzedazy>();
    QString blad;
    m_ptdr = std::make_unique<TdmPTDR>(m_db, m_params.Wlasciciel);
    m_ptdr->SetDokID(m_params.DokID);
    // Asked after the document is set, as the answer concerns that document. It decides both the
    // view of the positions and whether the object in memory reads its own positions.
    const bool konsumpcja = m_ptdr->CzyDrukKonsumpcja();
    m_ptdr->SetWidokPozycji(konsumpcja ? ptdrWidKonsumpcja : ptdrWidWszystkiePoz);
    // The positions are read once, by the printout's own query, unless the
    // printout sums them up: an invoice of delivery notes has thousands.
    const bool wczytany = konsumpcja
                              ? m_faktura->InitID(m_db, m_params.Wlasciciel, m_params.DokID, &blad)
                              : m_faktura->InitIDMode(m_db, m_params.Wlasciciel, m_params.DokID,
                                                      db::StorageAccessMode::None, &blad);
    if (!wczytany) {
        qCWarning(lcPTDRozch) << "document" << m_params.DokID << "owner" << m_params.Wlasciciel
                              << "not read for printing:" << blad;
        m_faktura.reset();
        m_ptdr.reset();
        return false;
    }
    // The header values are copied into plain fields, which the block and field methods test
    // later. The copies outlive m_faktura, which Close() drops.
    const sales::TDokRekord &n = m_faktura->Naglowek();
    auto i = [&n](const char *c) { return n.integer(QString::fromLatin1(c)); };
    auto t = [&n](const char *c) { return n.text(QString::fromLatin1(c)); };
    m_nagl.ID = qint32(i("id"));
    m_nagl.TypDok = qint32(i("typdok"));
    m_nagl.NrDok = t("nrdok");
    m_nagl.Data = n.value(QStringLiteral("data")).toDateTime();
    m_nagl.KontrahID = qint32(i("kontrahid"));
    m_nagl.KontrahNazwa = t("kontrahnazwa");
    m_nagl.PlatnikId = qint32(i("platnikid"));
    m_nagl.NIP = t("nip");
    m_nagl.REGON = t("regon");
    m_nagl.Miejscowosc = t("miejscowosc");
    m_nagl.KodPoczt = t("kodpoczt");
    m_nagl.UlicaNumer = t("ulicanumer");
    m_nagl.Poczta = t("poczta");
    m_nagl.OdbiorcaDok = t("odbiorcadok");
    m_nagl.UzytkownikId = qint32(i("uzytkownikid"));
    m_nagl.DotyczyTypDok = qint32(i("dotyczytypdok"));
    m_nagl.StanDokumentu = i("standokumentu");
    m_nagl.IdKierowca = qint32(i("idkierowca"));
    m_nagl.IdAuto = qint32(i("idauto"));
    m_nagl.DataSprzedazy = n.value(QStringLiteral("datasprzedazy")).toDateTime();
    m_nagl.DodID = qint32(i("dodid"));
    m_nagl.LicznikKM = qint32(i("licznikkm"));
    m_nagl.TypTransakcji = t("typtransakcji");
    m_nagl.NrTransakcji = qint32(i("nrtransakcji"));
    m_nagl.NumerRej = t("numerrej");
    m_nagl.MPK = t("mpk");
    m_nagl.KodKoszt = t("kodkoszt");
    m_nagl.WalutaID = qint32(i("walutaid"));
    m_nagl.WalutaKurs = n.currency(QStringLiteral("walutakurs"));
    m_nagl.WalutaDzien = n.value(QStringLiteral("walutadzien")).toDateTime();
    m_nagl.WalutaOn = qint32(i("walutaon"));
    m_nagl.SplitPayment = qint32(i("splitpayment"));

    m_ptdr->OpenSql();
    // The object was read without positions here, so they must be filled in before
    // ZestawienieVAT() sums them by rate. A consumption printout shows another view, so there the
    // object keeps the positions that InitID() read.
    if (!konsumpcja)
        m_faktura->Pozycje() = pozycjeFaktury(m_ptdr->Pozycje());
    m_faktura->ZestawienieVAT();
    m_stawki = m_faktura->StawkiVAT();
    m_stawka = 0;
    // Chooses where the printed VAT total comes from, see poleSumy().
    m_vatZPozycji = ustawienie("Dokumenty", "VATzPozycji", false);

    // The payment rows the object read with the document (none for the
    // dispenser owner's).
    PTDRozch_TekstyFormPl(m_faktura->MaFormyPl() ? m_faktura->FormyPl().FormyPlatOtwarte()
                                                 : QList<sales::TFormaPlatRekord>(),
                          m_formyPl, m_formyPlKwoty);
    // Field 80 clears the flag once the forms are printed, so block 706 does not print them again.
    m_flagaFormyPl = !m_formyPl.isEmpty();
    return true;
}

// Needs a successful SetParams() before it, since it works on m_nagl, m_faktura and m_ptdr.
void TPrintSourcePTDRozch::Open()
{
    m_licznikKMFVWZ = ustawienie("Dokumenty", "LicznikKMFVWZ", false);
    // The cursor already stands on the first position, so numbering starts at 1 and
    // NextBlockRecord() adds one for each further row.
    m_licznik = 1;
    m_vatPozycji = 0;
    m_wartoscZakupu = 0;
    // The payment forms' flag is SetParams'; the remarks are read below.
    m_flagaUwagi = m_flagaWiniety = false;
    m_uwagi.clear();
    m_uwagi1.clear();
    m_uwagi2.clear();
    m_nrDowodu.clear();
    m_nrWiniety.clear();
    m_resztaNazwy.clear();
    m_resztaPz.clear();
    m_sprzedawca.reset();

    // An invoice (or its correction) without the seller's name and NIP is no
    // valid VAT document: it is not printed, and the print says why.
    if ((m_nagl.TypDok == 1 || m_nagl.TypDok == 2) && Printer()) {
        // An invoice is no fleet note: sprzedawca() is the CPN's or the agent's.
        const bool cpn = m_params.Wlasciciel != 0;
        const QString brak = contractors::BrakDanychSprzedawcy(
            sprzedawca(), cpn ? QStringLiteral("CPN") : QStringLiteral("Ajent"));
        // After the refusal the remarks, cards and currency name are left unread; only a print
        // that goes on needs them.
        if (!brak.isEmpty()) {
            Printer()->RefusePrint(brak);
            return;
        }
    }

    // The first setting covers every WZ, the second only those of external fleets. The buyer is
    // looked up only when the first is off and the second on.
    if (wz()
        && (ustawienie("Dokumenty", "DrukujWZBezRabatu", false)
            || (ustawienie("Dokumenty", "DrukujWZUTABezRabatu", false) && flotaZewnetrzna()))) {
        // The whole WZ at the prices before discount, its totals with them.
        m_ptdr->SetWidokPozycji(ptdrWidWszystkiePozBezRab);
        // Opened again because the view has changed since SetParams() opened the positions.
        m_ptdr->OpenSql();
        for (auto &p : m_faktura->Pozycje())
            p.CenaJedn = p.CenaPrzedRabatem;
        // The totals and the rate table must follow the changed prices, or they would not match
        // the positions printed. m_stawki still holds the list taken in SetParams(), so it is
        // fetched again.
        sales::PrzeliczSumyFaktury(*m_faktura);
        m_stawki = m_faktura->StawkiVAT();
    }
    // Counts the VAT of the first position; NextBlockRecord() adds that of each row it moves to. A
    // document without positions stays at 0.
    if (!m_ptdr->PozEOF())
        m_vatPozycji = sales::VatZBrutto(m_ptdr->Poz().Kwota, quint16(m_ptdr->Poz().VatWartProc));
    m_stawka = 0;
    PTDRozch_KartyParagonu(m_db, m_params.DokID, m_kartaPlatnicza, m_kartaLojalnosciowa, m_params.Wlasciciel);
    // If the query fails, the flags keep the false set above, and blocks 703 and 704 are skipped.
    try {
        TdmWZFak dod(m_db);
        if (const auto d = dod.quGetDodInfo(m_params.DokID)) {
            m_uwagi1 = d->Uwagi1;
            m_uwagi2 = d->Uwagi2;
            m_nrDowodu = d->NrDowoduTozsamosci;
            // m_uwagi does not count here: it is printed by field 55 and has its own test in block
            // 554.
            m_flagaUwagi = !m_uwagi1.isEmpty() || !m_uwagi2.isEmpty() || !m_nrDowodu.isEmpty();
            m_nrWiniety = d->NrWiniety;
            m_flagaWiniety = !m_nrWiniety.isEmpty();
            m_uwagi = d->Uwagi;
        }
    } catch (const db::DbException &) {
        // Remarks are extras of the printout: the document prints without them.
    }
    m_nazwaWaluty = PTDRozch_NazwaWaluty(m_db, m_nagl.WalutaID);
}

// After this razem() gives 0, while the header copy in m_nagl stays readable. m_ptdr is null after
// a failed SetParams(), hence the test.
void TPrintSourcePTDRozch::Close()
{
    m_paragony.clear();
    m_wzFak.reset();
    if (m_ptdr)
        m_ptdr->CloseSql();
    m_faktura.reset();
    m_rodo.clear();
}

void TPrintSourcePTDRozch::GetField(TFieldToken &token)
{
    PTDRozch_WartoscPola(*this, token);
}

void PTDRozch_WartoscPola(TPrintSourcePTDRozch &source, TFieldToken &token)
{
    token.SetString(source.wartosc(token));
}

// Sends a field number to its group: position fields read the cursor's current row, rate fields
// the current rate, sum fields the document's totals. Numbers not listed go to poleNaglowka(), so
// a new position field must be added both here and in polePozycji(), or it prints as an unknown
// header field.
QString TPrintSourcePTDRozch::wartosc(TFieldToken &token)
{
    const int n = token.Number();
    switch (n) {
    case 1:
    case 85: case 90: case 91: case 95: case 100: case 102: case 103: case 109: case 110: case 111: case 114:
    case 115: case 116: case 119: case 120: case 125: case 130: case 139: case 140: case 149: case 150: case 160:
    case 170: case 171: case 180:
        return polePozycji(n, token);
    case 2: case 3: case 190: case 191: case 200: case 201: case 210: case 211: case 220: case 221:
        return poleStawki(n);
    case 360: case 361: case 365: case 370: case 371: case 380: case 381: case 420:
        return poleSumy(n);
    default:
        return poleNaglowka(n);
    }
}

// Fields of the document as a whole; an unknown number prints one space. Not all are plain reads:
// 80, 910 and 911 clear the flag of their block, and 600 and 700 move on through their lists, so
// asking twice gives different lines.
QString TPrintSourcePTDRozch::poleNaglowka(int n)
{
    TRegAccess *reg = GlobalRegAccess();
    switch (n) {
    case 10:
        if (flotaWZ())
            return contractors::DaneFloty(m_nagl.KontrahID);
        // The block as DaneCPN or DaneAjenta write it, of the seller read once.
        return sprzedawca().Blok;
    case 13: return contractors::MiastoWystawienia();
    case 14: return dataTekst(QStringLiteral("DDMMYYYY"), teraz());
    case 15: case 16: case 17: case 18: case 19: {
        const contractors::TDaneSprzedawcy &s = sprzedawca();
        switch (n) {
        case 15: return s.Nazwa;
        case 16: return s.Adres;
        case 17: return s.NIP;
        case 18: return s.Telefon;
        default: return s.Konto;
        }
    }
    case 20: return nabywca();
    case 21: return m_nagl.PlatnikId < 1 ? QStringLiteral("Nabywca:") : QStringLiteral("Odbiorca:");
    case 30: return tytul();
    case 35: return rodzaj();
    case 50: return dataSprzedazy();
    case 55: return m_uwagi;
    case 60: {
        QString s = dataTekst(QStringLiteral("YYYYMMDD"), m_nagl.Data);
        if (ustawienie("Dokumenty", "GodzinaNaDokumentach", false))
            s += QLatin1Char(' ') + czasTekst(QStringLiteral("HHMM"), m_nagl.Data);
        return s;
    }
    case 62:
        return m_params.DataDuplikatu.isValid() ? m_params.DataDuplikatu.toString(QStringLiteral("yyyy.MM.dd"))
                                                : QString();
    // The date of payment is the document's date plus the payment term in days; with a term of 0
    // it is the document's own date.
    case 70: {
        const qint32 dni = m_faktura ? m_faktura->TerminPlatnosci() : 0;
        return dataTekst(QStringLiteral("YYYYMMDD"), m_nagl.Data.addDays(dni));
    }
    case 80: {
        QString s = m_formyPl;
        if (m_faktura && m_faktura->MaFormyPl()) {
            sales::TdmeFakSprz &formy = m_faktura->FormyPl();
            // FindTypFP() has to come first because it sets the current row that the next two
            // conditions read. The test for 0 or more keeps at() inside the list. The cash note
            // then needs a payment term of 0 and a setting that is on by default.
            if (formy.FindTypFP(1) != 0 && formy.BiezacyWiersz() >= 0
                && formy.FormyPlatOtwarte().at(formy.BiezacyWiersz()).TerminPl == 0
                && ustawienie("Dokumenty", "DrukujZaplaconoGotowka", true))
                s += QStringLiteral(" - zapłacono gotówką");
        }
        m_flagaFormyPl = false;
        return s;
    }
    case 81: return zl(razem("razemrabat"));
    case 112: return reg ? reg->ReadString(kDokumenty, QStringLiteral("FaktoringInfo"), QString()) : QString();
    case 300:
        return QStringLiteral("Dokument wystawiono przy kursie 1 ") + m_nazwaWaluty + QStringLiteral(" = ")
               + numtext::formatCurrency(m_nagl.WalutaKurs, QStringLiteral(",0.0000")) + QStringLiteral(" zł z dnia ")
               + dataTekst(QStringLiteral("YYYYMMDD"), m_nagl.WalutaDzien);
    case 301:
        return QStringLiteral("Do zapłaty : ") + kwota(razem("razemwartosc")) + QLatin1Char(' ') + m_nazwaWaluty;
    case 305: return QStringLiteral("Mechanizm podzielonej płatności.");
    case 390: return sales::KwotaSlownie(qint32(razem("razemwartosc")), QStringLiteral("PLN"));
    case 391: return m_formyPlKwoty;
    case 400: return sales::NazwaUzytkownika(m_nagl.UzytkownikId);
    case 410: return m_nagl.OdbiorcaDok;
    case 500: return platnik();
    case 600: return liniaDotyczy();
    case 700: return liniaParagonow();
    // One line per record of block 710, cut to 160 characters. The index test keeps the field
    // empty when the list was not loaded or is used up.
    case 710: return m_rodoIndeks < m_rodo.size() ? m_rodo.at(m_rodoIndeks).left(160) : QString();
    case 750: return QString();
    case 800: return m_nagl.LicznikKM == 0 ? QStringLiteral("nie podano") : QString::number(m_nagl.LicznikKM);
    case 901: return KoncowkaKarty(m_kartaPlatnicza);
    case 902: return KoncowkaKarty(m_kartaLojalnosciowa);
    case 910: {
        const QString s = uwagi();
        m_flagaUwagi = false;
        return s;
    }
    case 911:
        m_flagaWiniety = false;
        return m_nrWiniety;
    case 1000:
        return m_params.RodzajKopii == 1   ? QStringLiteral("Oryginał")
               : m_params.RodzajKopii == 2 ? QStringLiteral("Kopia")
                                           : QStringLiteral(" ");
    case 1100:
        return ustawienie("Dokumenty", "GodzinaNaDokumentach", false) ? m_nagl.Data.toString(QStringLiteral("HH:mm:ss"))
                                                                      : QString();
    case 1101:
        return ustawienie("Dokumenty", "GodzinaNaDokumentach", false)
                   ? m_nagl.DataSprzedazy.toString(QStringLiteral("HH:mm:ss"))
                   : QString();
    case 1110: return m_nagl.MPK;
    default: return QStringLiteral(" ");
    }
}

// Cuts a text to the token's width and keeps the rest for block 11: with width 4, ABCDEF prints as
// ABCD and leaves EF. The old remainder is cleared first, so a short text does not carry over the
// rest of the previous position. A width of 0 or less means no limit, and szerokosc changes only
// when something is cut.
void TPrintSourcePTDRozch::kontynuacja(TFieldToken &token, QString &tekst, QString &reszta, int &szerokosc)
{
    reszta.clear();
    const int w = token.Width();
    if (w > 0 && tekst.size() > w) {
        reszta = tekst.mid(w);
        szerokosc = w;
        tekst.truncate(w);
    }
}

QString TPrintSourcePTDRozch::polePozycji(int n, TFieldToken &token)
{
    const TPozycjaPTDR &p = m_ptdr->Poz();
    switch (n) {
    case 1: return VatRateLetter(quint16(p.VatSymbol), m_nagl.Data);
    case 85: return QString::number(m_licznik);
    case 90: {
        QString s = p.PozTowNazwa;
        if (wz()) {
            // The setting is read at the first WZ position and kept. When it is missing, it is
            // first written as false; without settings access it counts as off.
            if (!m_nrDystrNaWz) {
                TRegAccess *reg = GlobalRegAccess();
                if (reg && !reg->ValueExists(kSprzedaz, QStringLiteral("NrDystrNaWz")))
                    reg->WriteBool(kSprzedaz, QStringLiteral("NrDystrNaWz"), false);
                m_nrDystrNaWz = reg && reg->ReadBool(kSprzedaz, QStringLiteral("NrDystrNaWz"), false);
            }
            if (*m_nrDystrNaWz) {
                try {
                    s += m_ptdr->GetDystrWazNr(p.PozTransakcID);
                } catch (const db::DbException &) {
                    // The name alone.
                }
            }
        }
        kontynuacja(token, s, m_resztaNazwy, m_szerokoscNazwy);
        return s;
    }
    case 91:
    case 103: {
        // Field 91 goes on with the name and 103 with the text of field 102. Each call takes one
        // token width off the front, or everything when the token has no width: ABCDEF at width 4
        // gives ABCD and then EF.
        QString &reszta = n == 91 ? m_resztaNazwy : m_resztaPz;
        const qsizetype w = token.Width() > 0 ? token.Width() : reszta.size();
        const QString s = reszta.left(w);
        reszta.remove(0, s.size());
        // Tells NextBlockRecord() that this pass used up some text, so block 11 may run again.
        m_postepKontynuacji = m_postepKontynuacji || !s.isEmpty();
        return s;
    }
    case 95: {
        QString s = p.IndTow;
        const QString hala = m_ptdr->GetHalaNR();
        // With an empty index, hall 5 gives "(H5)", as the trim below removes the leading space.
        if (!hala.isEmpty())
            s += QStringLiteral(" (H") + hala + QLatin1Char(')');
        return s.trimmed();
    }
    case 100:
        // Fuel is held a hundredfold, so 12345 prints as 123,45, with two decimals kept. Other
        // goods print without trailing zeros.
        return p.TypPozTow == sales::TypTowPaliwo
                   ? maskaKwoty().text(Currency::fromRatio(p.Ilosc.raw(), 100))
                   : ilosc(p.Ilosc);
    case 102: {
        QString s;
        if (p.PozTransakcID != 0) {
            s = m_ptdr->GetNrPz(p.ID);
        } else {
            s = m_ptdr->GetNrPzFVZ(p.ID);
        }
        kontynuacja(token, s, m_resztaPz, m_szerokoscPz);
        return s;
    }
    // Field 109 prints złoty even on a document in another currency, while 110 prints the same
    // price in the document's currency. The pairs 114 and 115, 119 and 120, 139 and 140, and 149
    // and 150 differ in the same way.
    case 109: return zl(p.CenaJed);
    case 110: return cena(p.CenaJed);
    case 111: return cena(p.CenaJednPrzedRabatem);
    case 114: return zl(p.CenaJed - sales::VatZBrutto(p.CenaJed, quint16(p.VatWartProc)));
    case 115: return cenaWalutowa(p.CenaJed, sales::VatZBrutto(p.CenaJed, quint16(p.VatWartProc)));
    case 116:
        return cenaWalutowa(p.CenaJednPrzedRabatem, sales::VatZBrutto(p.CenaJednPrzedRabatem, quint16(p.VatWartProc)));
    case 119: return zl(p.Kwota);
    case 120: return kwota(p.Kwota);
    case 125: {
        // Only document types 4 and 18 have a purchase value here; others print zero.
        const qint64 w = (m_nagl.TypDok == 4 || m_nagl.TypDok == 18) ? wartoscZakupu(p.PozTransakcID, p.JedSprzedID) : 0;
        // Field 365 prints this running sum, so a template needs field 125 exactly once in its
        // position block, before the total. A second use would count each position twice.
        m_wartoscZakupu += w;
        return zl(w);
    }
    // Symbol 64 prints ZW in place of a number. Other rates are hundredths of a percent, so 2300
    // prints as 23,00.
    case 130: return p.VatSymbol == 64 ? QStringLiteral("ZW") : zl(p.VatWartProc);
    case 139: return zl(sales::VatZBrutto(p.Kwota, quint16(p.VatWartProc)));
    case 140: return kwota(sales::VatZBrutto(p.Kwota, quint16(p.VatWartProc)));
    case 149: return zl(p.Kwota - sales::VatZBrutto(p.Kwota, quint16(p.VatWartProc)));
    case 150: return kwotaWalutowa(p.Kwota, sales::VatZBrutto(p.Kwota, quint16(p.VatWartProc)));
    case 160: return p.JednSprzedNazwa;
    case 170: return p.SWW;
    case 171: {
        // The codes of all goods on the document are fetched together at first use, each id once.
        // Positions without goods (id 0) are not asked for.
        if (!m_gtu) {
            QSet<qint32> towary;
            for (const TPozycjaPTDR &x : m_ptdr->Pozycje())
                if (x.PozTowID != 0)
                    towary.insert(x.PozTowID);
            m_gtu = PTDRozch_KodyGTU(m_db, towary.values());
        }
        return m_gtu->value(p.PozTowID);
    }
    case 180:
        if (p.RabatWartosc == 0)
            return kBrakRabatu;
        // RabatProc chooses the unit of the same stored number: 500 prints as 5,00 % when it is 1,
        // and as 5,00 zł/jm otherwise.
        return zl(p.RabatWartosc) + (p.RabatProc == 1 ? QStringLiteral(" %") : QStringLiteral(" zł/jm"));
    default: return QStringLiteral(" ");
    }
}

QString TPrintSourcePTDRozch::poleStawki(int n) const
{
    // Used when the current index has no rate, as on a document without positions, so that nothing
    // is read beyond the list.
    static const sales::TSumaStawkiVAT pusta;
    const sales::TSumaStawkiVAT &s = m_stawka < m_stawki.size() ? m_stawki.at(m_stawka) : pusta;
    switch (n) {
    case 2:
    case 3: return VatRateLetter(quint16(s.VatSymbol), m_nagl.Data);
    case 190: return zl(s.Brutto);
    case 191: return kwota(s.Brutto);
    case 200:
    case 201: return s.VatSymbol == 64 ? QStringLiteral("ZW") : zl(s.VatWartProc);
    case 210: return zl(s.VAT);
    case 211: return kwota(s.VAT);
    case 220: return zl(s.Brutto - s.VAT);
    default: return kwotaWalutowa(s.Brutto, s.VAT);
    }
}

QString TPrintSourcePTDRozch::poleSumy(int n) const
{
    const qint64 brutto = razem("razemwartosc");
    // With VATzPozycji on, this is the VAT of the positions passed so far, so the totals must come
    // after the position block has run to its end. Otherwise it is the header's razemvat, whatever
    // has been printed.
    const qint64 vat = m_vatZPozycji ? m_vatPozycji : razem("razemvat");
    switch (n) {
    case 360:
    case 420: return zl(brutto);
    case 361: return kwota(brutto);
    case 365: return zl(m_wartoscZakupu);
    case 370: return zl(vat);
    case 371: return kwota(vat);
    case 380: return zl(brutto - vat);
    default: return kwotaWalutowa(brutto, vat);
    }
}

namespace {

// Grosze in the document's currency: / 100 / rate.
Currency wWalucie(qint64 grosze, Currency kurs, int miejsca)
{
    // A missing rate gives 0 and avoids a division by zero.
    if (kurs.raw() <= 0)
        return Currency();
    // The raw rate has four decimals, so 4,0000 is 40000 and 12300 grosze give 12300 * 1000000 /
    // 40000 = 307500, which is 30,75. The product is 128 bits wide, so large amounts do not
    // overflow.
    return Currency::fromRatio(__int128(grosze) * 1000000, kurs.raw(), miejsca);
}

} // namespace

// A document in złoty prints two decimals; in another currency a price gets four, while kwota()
// keeps two.
QString TPrintSourcePTDRozch::cena(qint64 grosze) const
{
    if (!waluta())
        return zl(grosze);
    return maskaCeny().text(wWalucie(grosze, m_nagl.WalutaKurs, 4));
}

QString TPrintSourcePTDRozch::kwota(qint64 grosze) const
{
    if (!waluta())
        return zl(grosze);
    return maskaKwoty().text(wWalucie(grosze, m_nagl.WalutaKurs, 2));
}

QString TPrintSourcePTDRozch::cenaWalutowa(qint64 grosze, qint64 vat) const
{
    if (!waluta())
        return zl(grosze - vat);
    return maskaCeny().text(wWalucie(grosze, m_nagl.WalutaKurs, 4) - wWalucie(vat, m_nagl.WalutaKurs, 4));
}

QString TPrintSourcePTDRozch::kwotaWalutowa(qint64 grosze, qint64 vat) const
{
    if (!waluta())
        return zl(grosze - vat);
    // Gross and VAT are each rounded before the subtraction, so the printed net and VAT add up to
    // the printed gross. At a rate of 3, gross 1001 and VAT 187 give 3,34 - 0,62 = 2,72, whereas
    // converting the net 814 alone would give 2,71.
    return maskaKwoty().text(wWalucie(grosze, m_nagl.WalutaKurs, 2) - wWalucie(vat, m_nagl.WalutaKurs, 2));
}

// Builds one text in which @ parts the lines: an optional logo, the name, the address, then the
// tax numbers, vehicle and meter reading as far as they apply.
QString TPrintSourcePTDRozch::nabywca()
{
    QString s;
    if (ustawienie("Dokumenty", "DrukujLogo", false)) {
        const QString logo = contractors::LogoKontrahenta(m_nagl.KontrahID);
        if (!logo.isEmpty())
            s += QStringLiteral(" Logo ") + logo + QLatin1Char('@');
    }
    s += m_nagl.KontrahNazwa + QLatin1Char('@')
         + PTDRozch_Adres(m_nagl.UlicaNumer, m_nagl.Miejscowosc, m_nagl.KodPoczt, m_nagl.Poczta);
    // With a separate payer the NIP is printed in the payer's block (field 500), and field 21
    // labels this party as Odbiorca.
    if (m_nagl.PlatnikId < 1) {
        const QString nip = m_nagl.NIP.trimmed();
        if (!pusteLubZero(nip))
            s += QStringLiteral("NIP ") + nip;
        if (!pusteLubZero(m_nagl.REGON))
            s += QStringLiteral(" REGON ") + m_nagl.REGON;
    }
    // A registration number stored on the document is used as it is. The vehicle's own number is
    // looked up only when the document has none, and then only for a vehicle without a driver.
    // Either is cut to 18 characters.
    if ((m_nagl.IdAuto > 0 && m_nagl.IdKierowca == 0) || !m_nagl.NumerRej.isEmpty()) {
        const QString rej = (m_nagl.NumerRej.isEmpty() ? sales::NrRejAuta(m_nagl.IdAuto) : m_nagl.NumerRej).left(18);
        if (!rej.isEmpty())
            s += QStringLiteral("  Nr rej ") + rej;
        if (!m_drukowacNrInw)
            m_drukowacNrInw = ustawienie("Dokumenty", "DrukowacNrInwNaDokRozch", false);
        if (*m_drukowacNrInw) {
            const QString inw = sales::NrInwAuta(m_nagl.IdAuto);
            if (!inw.isEmpty())
                s += QStringLiteral(" , Nr.Inw ") + inw;
        }
    }
    if (wz() && ustawienie("Sprzedaz", "PobierzLicznikKMdlaWZ", false))
        s += m_nagl.LicznikKM < 1 ? QStringLiteral(", Licznik niepodany")
                                  : QStringLiteral(", Licznik ") + QString::number(m_nagl.LicznikKM);
    // Only the line breaks: nothing of the buyer is known.
    if (QString(s).remove(QLatin1Char('@')).trimmed().isEmpty())
        return kBrakRabatu;
    return s;
}

// The first match wins: fleet note, then type 18 with transaction type IW, then the invoice name
// from the settings, then the standard title for the type and date. An empty FakturaNazwa leaves
// invoices with the standard title.
QString TPrintSourcePTDRozch::tytul()
{
    QString nazwa;
    if (faktura()) {
        TRegAccess *reg = GlobalRegAccess();
        nazwa = reg ? reg->ReadString(kDokumenty, QStringLiteral("FakturaNazwa"), QString()) : QString();
    }
    if (flotaWZ())
        return QStringLiteral("POTW. WYDANIA FLOTOWEGO NR ") + m_nagl.NrDok;
    if (m_nagl.TypDok == 18 && m_nagl.TypTransakcji == QLatin1String("IW"))
        return QStringLiteral("PRZESUNIĘCIE MIĘDZYMAGAZYNOWE MM- NR ") + m_nagl.NrDok;
    if (faktura() && !nazwa.isEmpty())
        return nazwa + QStringLiteral(" NR ") + m_nagl.NrDok;
    return sales::TytulDokumentu(quint16(m_nagl.TypDok), m_nagl.Data) + QStringLiteral(" NR ") + m_nagl.NrDok;
}

// External fleets are settled first, so the branches after that block see only other buyers. For
// such a fleet, a WZ without a receipt is worded as a non-fiscal document.
QString TPrintSourcePTDRozch::rodzaj()
{
    if (flotaZewnetrzna()) {
        if (faktura())
            return QStringLiteral("Faktura do sprzedaży na flotę zewnętrzną");
        if (wz()) {
            QString nr;
            qint32 terminal = 0;
            const bool paragon = PTDRozch_ParagonPozycji(m_db, m_params.DokID, nr, terminal, m_params.Wlasciciel);
            return (paragon ? QStringLiteral("Wydanie na flotę zewnętrzną ")
                            : QStringLiteral("Dokument niefiskalny - wydanie na flotę zewnętrzną "))
                   + PTDRozch_NrKartyFloty(m_db, m_nagl.NrTransakcji);
        }
        return sales::NazwaTypuTransakcji(m_nagl.TypTransakcji, QString());
    }
    if (flotaWZ())
        return QString();
    // This state bit replaces the document's own cost code by WG when the transaction name is
    // looked up.
    if (wz() && (m_nagl.StanDokumentu & 0x1000000) != 0)
        return sales::NazwaTypuTransakcji(m_nagl.TypTransakcji, QStringLiteral("WG"));
    return sales::NazwaTypuTransakcji(m_nagl.TypTransakcji, m_nagl.KodKoszt);
}

QString PTDRozch_DataSprzedazy(const QSqlDatabase &db, qint32 dokID, qint32 typDok, qint32 dotyczyTypDok,
                               const QDateTime &dataSprzedazy, qint16 wlasciciel)
{
    const QString sprzedaz = dataTekst(QStringLiteral("YYYYMMDD"), dataSprzedazy);
    // Only an invoice (type 1) made from documents of type 12 or 3 goes on to the range of dates;
    // everything else prints its own date of sale.
    if (typDok != 1 || (dotyczyTypDok != 12 && dotyczyTypDok != 3))
        return sprzedaz;
    QDate od, do_;
    // True sends back the document's own date; od and do_ are used only after false.
    if (PTDRozch_ZakresDat(db, dokID, dotyczyTypDok, od, do_, wlasciciel))
        return sprzedaz;
    TRegAccess *reg = GlobalRegAccess();
    const QString klucz = dotyczyTypDok == 3 ? QStringLiteral("DataSkrNaFakturzezWZ") : QStringLiteral("DataSkrNaFakturzeZPar");
    // The short form prints just the year and month of the last day, even when the range began in
    // an earlier month.
    if (reg && reg->ReadBool(kDokumenty, klucz, false))
        return do_.toString(QStringLiteral("yyyy.MM"));
    QString s = od.toString(QStringLiteral("yyyy.MM.dd"));
    // A range of one day prints a single date; otherwise the first and last day are joined by a
    // dash.
    if (od != do_)
        s += QLatin1Char('-') + do_.toString(QStringLiteral("yyyy.MM.dd"));
    return s;
}

QString TPrintSourcePTDRozch::dataSprzedazy()
{
    const QString s = PTDRozch_DataSprzedazy(m_db, m_params.DokID, m_nagl.TypDok, m_nagl.DotyczyTypDok,
                                             m_nagl.DataSprzedazy, m_params.Wlasciciel);
    // These invoices may show a range or only a month, so no hour is added to them.
    if (faktura() && (m_nagl.DotyczyTypDok == 12 || m_nagl.DotyczyTypDok == 3))
        return s;
    if (ustawienie("Dokumenty", "GodzinaNaDokumentach", false))
        return s + QLatin1Char(' ') + czasTekst(QStringLiteral("HHMM"), m_nagl.DataSprzedazy);
    return s;
}

QString PTDRozch_BlokPlatnika(const QSqlDatabase &db, qint32 platnikId)
{
    SqlQuery q(db, QStringLiteral("select nazwa, ulicanumer, kodpoczt, poczta, miejscowosc, nip from kontrahent "
                                    "where id = :id"));
    q.bind(QStringLiteral(":id"), platnikId);
    q.run();
    if (!q.next())
        return QString();
    // The cut counts the line end too, so a name of up to 120 characters keeps its break before
    // the street.
    QString s = (q.text(0) + QLatin1Char('@')).left(121);
    s += contractors::PrefiksUlicy(q.text(1)) + q.text(1) + QStringLiteral(", ") + q.text(2) + QLatin1Char(' ')
         + contractors::TekstPoczty(q.text(3)) + q.text(4) + QLatin1Char('@');
    const QString nip = q.text(5).trimmed();
    if (!pusteLubZero(nip))
        s += QStringLiteral("NIP ") + nip;
    return s;
}

QString TPrintSourcePTDRozch::platnik()
{
    return PTDRozch_BlokPlatnika(m_db, m_nagl.PlatnikId);
}

QString TPrintSourcePTDRozch::uwagi()
{
    // With a second remark both are joined by a comma. The identity document's number goes in
    // front only when there is no second remark.
    if (!m_uwagi2.isEmpty())
        return QStringLiteral("Uwagi: ") + m_uwagi1 + QStringLiteral(" ,") + QLatin1Char(' ') + m_uwagi2;
    QString s;
    if (!m_nrDowodu.isEmpty())
        s = m_nrDowodu + QStringLiteral("  ");
    return s + QStringLiteral("Uwagi: ") + m_uwagi1;
}

// Builds one printed line of the delivery notes, once per pass of block 200. Biezacy stays on the
// last note when a line fills up, and the next call steps past it first. If two of three notes
// fill the first line, it stops on index 1, and the next call begins at index 2.
QString TPrintSourcePTDRozch::liniaDotyczy()
{
    if (!m_wzFak)
        return QString();
    QList<TNaglWZ> &wz = m_wzFak->mdNaglWZ;
    qsizetype &i = m_wzFak->Biezacy;
    QString linia;
    if (m_pierwszaWZ) {
        linia = QStringLiteral("Dotyczy ");
        m_pierwszaWZ = false;
    } else if (i < wz.size()) {
        ++i;
    }
    // A width of 140 gives a limit of 85 with meter readings and 95 without; a width of 60 gives 5
    // and 15. The length is tested before a note is added, so a line can run past the limit by one
    // note.
    const int limit = (m_licznikKMFVWZ ? m_szerokoscWZ : m_szerokoscWZ + 10) - 55;
    // Every line takes at least one note, however narrow the limit.
    bool dodano = false;
    while (i < wz.size() && (linia.size() < limit || !dodano)) {
        const TNaglWZ &w = wz.at(i);
        // The first note follows the opening word directly; a continued line starts with the comma
        // that parts it from the line above.
        if (linia != QLatin1String("Dotyczy "))
            linia += QStringLiteral(", ");
        linia += (w.TypDok == 29 ? QStringLiteral("WZK ") : QStringLiteral("WZ ")) + w.NrDok.trimmed()
                 + QLatin1Char(' ') + w.NumerRej.trimmed();
        if (m_licznikKMFVWZ)
            linia += QStringLiteral(" KM:") + QString::number(w.Licznik);
        // NextBlockRecord() ends block 200 after a pass that took no note; otherwise a block
        // without field 600 would repeat forever.
        m_postepWZ = dodano = true;
        if (linia.size() >= limit)
            break;
        ++i;
    }
    return linia;
}

// Prepares block 300 and returns true when it is to be skipped. An invoice to receipts (source
// type 12, lowest state bit clear) loads its list of receipts and is skipped when the list is
// empty. Any other document returns false at once, and liniaParagonow() then looks for a single
// receipt.
bool TPrintSourcePTDRozch::otworzParagony()
{
    m_szerokoscParagonow = szerokoscWydruku(160, 60);
    m_paragonyKoniec = false;
    m_pierwszyParagon = true;
    m_paragony.clear();
    m_paragon = 0;
    m_doParagonow = m_nagl.DotyczyTypDok == 12 && (m_nagl.StanDokumentu & 1) == 0;
    if (!m_doParagonow)
        return false;
    SqlQuery q(m_db, QStringLiteral("select id_recdotyczy from refdok where id_rec = :id and id_typ = :t "
                                    "and id_typdotyczy = 103 order by id_recdotyczy"));
    q.bind(QStringLiteral(":id"), m_params.DokID)
        .bind(QStringLiteral(":t"), sales::SalesTables(m_params.Wlasciciel).NaglDokTableCode);
    q.run();
    while (q.next())
        m_paragony << qint32(q.integer(0));
    if (m_paragony.isEmpty()) {
        m_paragonyKoniec = true;
        return true;
    }
    return false;
}

QString TPrintSourcePTDRozch::liniaParagonow()
{
    if (m_paragonyKoniec)
        return QString();
    if (!m_doParagonow) {
        // Set before the lookup, so the block ends after one line even when no receipt is found.
        m_paragonyKoniec = true;
        QString nr;
        qint32 terminal = 0;
        if (!PTDRozch_ParagonPozycji(m_db, m_params.DokID, nr, terminal, m_params.Wlasciciel))
            return QString();
        return QStringLiteral("Nr paragonu: ") + nr + QStringLiteral(" #ID") + QString::number(terminal);
    }
    QString linia;
    if (m_pierwszyParagon) {
        linia = m_paragony.size() == 1 ? QStringLiteral("Wystawiono do paragonu: ")
                                       : QStringLiteral("Wystawiono do paragonów: ");
        m_pierwszyParagon = false;
    }
    int naLinii = 0;
    while (m_paragon < m_paragony.size()) {
        const qint32 numer = m_paragony.at(m_paragon);
        QString opis;
        qint32 terminal = 0;
        QString pozycja;
        // A receipt whose description is missing or cannot be read prints its bare id, so one bad
        // row does not stop the list.
        try {
            pozycja = PTDRozch_OpisParagonu(m_db, numer, opis, terminal, m_params.Wlasciciel)
                          ? opis + QStringLiteral(" #ID") + QString::number(terminal)
                          : QString::number(numer);
        } catch (const db::DbException &) {
            pozycja = QString::number(numer);
        }
        const QString odstep = naLinii > 0 ? QStringLiteral(", ") : QString();
        // The line has to stay shorter than the width. At 60, a line of 50 still takes a comma, a
        // space and 7 characters (59), but not 8. A receipt that does not fit stays unused, as
        // m_paragon has not moved, and opens the next line.
        if (linia.size() + odstep.size() + pozycja.size() < m_szerokoscParagonow) {
            linia += odstep + pozycja;
            ++naLinii;
            ++m_paragon;
            continue;
        }
        // Wider than a whole line: alone, cut to the width, so the list
        // always moves on.
        if (linia.isEmpty()) {
            linia = pozycja.left(m_szerokoscParagonow);
            ++m_paragon;
        }
        break;
    }
    // NextBlockRecord() returns this for block 300, so the line that takes the last receipt is
    // also the last one printed.
    if (m_paragon >= m_paragony.size())
        m_paragonyKoniec = true;
    return linia;
}

// Works out the purchase value of the goods behind one transaction line from the lots it drew on.
// Returns 0 when there is no such line, when a needed unit conversion is missing or when the
// database fails, so the printout goes on without the value.
qint64 TPrintSourcePTDRozch::wartoscZakupu(qint32 poztransakcId, qint32 jedSprzedID)
{
    if (poztransakcId == 0)
        return 0;
    try {
        SqlQuery l(m_db, QStringLiteral("select coalesce(l.pozmagid, 0), coalesce(l.ilosc, 0), "
                                        "coalesce(l.jedsprzedid, 0), coalesce(t.typpoztow, 0) from %1 l "
                                        "left join poztow t on t.id = l.poztowid where l.id = :id")
                             .arg(sales::SalesTables(m_params.Wlasciciel).PozTrSprz));
        l.bind(QStringLiteral(":id"), poztransakcId);
        l.run();
        if (!l.next())
            return 0;
        const qint32 partia = qint32(l.integer(0));
        const Currency iloscLinii = l.currency(1);
        // A line without a unit of its own takes the unit of the printed position.
        const qint32 jednostka = l.integer(2) != 0 ? qint32(l.integer(2)) : jedSprzedID;
        const bool paliwo = l.integer(3) == sales::TypTowPaliwo;
        // Quantity, purchase price and purchase unit of each lot drawn on.
        SqlQuery p(m_db);
        // A lot named on the line covers its whole quantity. Without one, the lots are listed in a
        // table of their own, each with its share. Both queries return quantity, price and
        // purchase unit in the same order, because the loop reads them by index.
        if (partia != 0) {
            p.prepare(QStringLiteral("select :il::numeric, pdp.cenajed, coalesce(pdp.jedzakupuid, 0) from pozmag pm "
                                     "join pozdokprzych pdp on pdp.id = pm.pozdokprzychid where pm.id = :pm"));
            p.bind(QStringLiteral(":il"), iloscLinii).bind(QStringLiteral(":pm"), partia);
        } else {
            p.prepare(QStringLiteral("select coalesce(m.ilosc, 0), pdp.cenajed, coalesce(pdp.jedzakupuid, 0) from %1 m "
                                     "join pozmag pm on pm.id = m.pozmagid "
                                     "join pozdokprzych pdp on pdp.id = pm.pozdokprzychid where m.poztrid = :id "
                                     "order by m.id")
                          .arg(sales::SalesTables(m_params.Wlasciciel).PozTrPozMag));
            p.bind(QStringLiteral(":id"), poztransakcId);
        }
        p.run();
        Currency suma;
        while (p.next()) {
            qint64 przelicznik = 1;
            const qint32 jedZak = qint32(p.integer(2));
            // Goods bought and sold in different units need a divisor. Bought in packs of 12 at
            // 2400 and sold as 3 pieces, they cost 3 * 2400 / 12 = 600.
            if (jedZak != jednostka) {
                SqlQuery m(m_db, QStringLiteral("select wielkosc from miaryzal where jedzakid = :z and jedsprzedid = :s "
                                                "order by id limit 1"));
                m.bind(QStringLiteral(":z"), jedZak).bind(QStringLiteral(":s"), jednostka);
                m.run();
                // One missing or zero conversion makes the whole value 0, not a partial sum that
                // would look complete.
                if (!m.next() || m.integer(0) == 0)
                    return 0;
                przelicznik = m.integer(0);
            }
            // Both factors carry the Currency scale, so one scale is divided out again, and fuel
            // loses its hundredfold too. The 128-bit product keeps the multiplication from
            // overflowing.
            suma += Currency::fromRatio(__int128(p.currency(0).raw()) * p.currency(1).raw(),
                                        __int128(Currency::kScale) * przelicznik * (paliwo ? 100 : 1));
        }
        // Rounded once after the sum, so the fractions of single lots are not lost one by one.
        return ZaokrIntRatio(suma.raw(), Currency::kScale);
    } catch (const db::DbException &) {
        return 0;
    }
}

// True leaves the block out. For repeating blocks this call also sets the starting point, such as
// the first rate, the delivery notes, the receipts or the RODO lines, so it has to come before the
// fields and NextBlockRecord() of the same block.
bool TPrintSourcePTDRozch::SkipBlock(const TBlockToken &token)
{
    const int n = token.Number();
    switch (n) {
    case 2:
    // Blocks 2 and 3 share one index; going back to the first rate lets a template print the table
    // in both.
    case 3: m_stawka = 0; return false;
    // Tests the remainders left by fields 90 and 102, so this block belongs after them within the
    // position.
    case 11: m_postepKontynuacji = false; return m_resztaNazwy.isEmpty() && m_resztaPz.isEmpty();
    case 100: return m_nagl.PlatnikId == 0;
    case 112: return !contractors::CzyKontrahentFaktoring(m_nagl.KontrahID);
    case 200: {
        if (!((m_nagl.TypDok == 1 || m_nagl.TypDok == 2) && m_nagl.DotyczyTypDok == 3
              && (m_nagl.StanDokumentu & 1) == 0))
            return true;
        PTDRozch_PobierzListeWZ(m_db, m_wzFak, m_params.DokID, m_params.Wlasciciel);
        if (m_wzFak->mdNaglWZ.isEmpty()) {
            // liniaDotyczy() prints nothing without this object, so it is kept only while block
            // 200 has notes to print.
            m_wzFak.reset();
            return true;
        }
        m_pierwszaWZ = true;
        m_postepWZ = false;
        m_szerokoscWZ = szerokoscWydruku(140, 60);
        return false;
    }
    case 210: return m_formyPlKwoty.isEmpty();
    case 300: return otworzParagony();
    case 303: return m_nagl.WalutaOn != 1;
    case 304: return m_nagl.WalutaOn == 1;
    case 305: return m_nagl.SplitPayment != 1;
    case 500: return m_nagl.DodID == 0;
    case 554: return m_uwagi.isEmpty();
    case 555: return (m_nagl.StanDokumentu & 1) == 0;
    case 666: return !ustawienie("Dokumenty", "DrukujDuplikat", false) || m_params.Duplikat == 0;
    case 700:
    case 701:
    case 702: {
        if (m_nagl.TypDok != 1 && m_nagl.TypDok != 3)
            return true;
        if (n == 701)
            return m_kartaPlatnicza.isEmpty();
        if (n == 702)
            return m_kartaLojalnosciowa.isEmpty();
        return m_kartaPlatnicza.isEmpty() && m_kartaLojalnosciowa.isEmpty();
    }
    // Blocks 703, 704 and 706 are left out when there is nothing to print or when their field has
    // already printed it elsewhere and cleared the flag.
    case 703: return !m_flagaUwagi;
    case 704: return !m_flagaWiniety;
    case 705: return !flotaZewnetrzna() || !PTDRozch_TransakcjaReczna(m_db, m_nagl.NrTransakcji);
    case 706: return !m_flagaFormyPl;
    case 710:
        m_rodo = PTDRozch_LinieRODO();
        m_rodoIndeks = 0;
        return m_rodo.isEmpty();
    default: return false;
    }
}

// True ends the block; false asks for one more pass with the next record. Blocks without a case
// here are printed once.
bool TPrintSourcePTDRozch::NextBlockRecord(const TBlockToken &token)
{
    const int n = token.Number();
    switch (n) {
    case 1:
        m_ptdr->PozNext();
        // Tested before Poz() is read, so the VAT and the position number are not moved on past
        // the last row.
        if (m_ptdr->PozEOF())
            return true;
        m_vatPozycji += sales::VatZBrutto(m_ptdr->Poz().Kwota, quint16(m_ptdr->Poz().VatWartProc));
        ++m_licznik;
        return false;
    case 2:
    case 3:
        if (m_stawka + 1 >= m_stawki.size())
            return true;
        ++m_stawka;
        return false;
    case 11: {
        // A block without fields 91 and 103 would never use the rest up.
        const bool koniec = (m_resztaNazwy.isEmpty() && m_resztaPz.isEmpty()) || !m_postepKontynuacji;
        m_postepKontynuacji = false;
        if (koniec) {
            m_resztaNazwy.clear();
            m_resztaPz.clear();
        }
        return koniec;
    }
    case 200: {
        const bool postep = m_postepWZ;
        m_postepWZ = false;
        // The last line used the last note: nothing is left for another.
        const bool koniec = !m_wzFak || m_wzFak->Biezacy + 1 >= m_wzFak->mdNaglWZ.size() || !postep;
        if (koniec)
            m_wzFak.reset();
        return koniec;
    }
    case 300: return m_paragonyKoniec;
    case 703:
    case 704:
    case 706: {
        // A flag still set means that field 910, 911 or 80 has not yet printed its text. The block
        // then gets one more pass, and clearing the flag here makes that pass the last.
        bool &flaga = n == 703 ? m_flagaUwagi : n == 704 ? m_flagaWiniety : m_flagaFormyPl;
        if (!flaga)
            return true;
        flaga = false;
        return false;
    }
    case 710: return ++m_rodoIndeks >= m_rodo.size();
    default: return true;
    }
}

// ---- the templates

TPlikiWzorca PlikiWzorcaPTDRozch(quint16 id)
{
    // The paper width becomes part of the file name: 57 gives FVNaFiskalnej57.ima, while 0 gives
    // FVNaFiskalnej.ima.
    const auto fiskalna = [](const char *stem) {
        const int w = SzerokoscPapieruNaFiskalnej();
        const QString name = QString::fromLatin1(stem) + (w != 0 ? QString::number(w) : QString());
        return TPlikiWzorca{name + QStringLiteral(".ima"), name + QStringLiteral(".tok")};
    };
    // Templates may share a token file while having their own image, so a change in FAKTURA.TOK
    // reaches 4, 5 and 136 together. An unknown number gives empty names.
    switch (id) {
    case 4: return {QStringLiteral("FAKTURA.IMA"), QStringLiteral("FAKTURA.TOK")};
    case 5: return {QStringLiteral("WZ.IMA"), QStringLiteral("FAKTURA.TOK")};
    case 136: return {QStringLiteral("Winieta.IMA"), QStringLiteral("FAKTURA.TOK")};
    case 36: return {QStringLiteral("FAKTURA6.IMA"), QStringLiteral("FAKTURA6.TOK")};
    case 37: return {QStringLiteral("WZ6.IMA"), QStringLiteral("FAKTURA6.TOK")};
    case 38: return {QStringLiteral("RW6.IMA"), QStringLiteral("FAKTURA6.TOK")};
    case 137: return {QStringLiteral("Winieta6.IMA"), QStringLiteral("FAKTURA6.TOK")};
    case 205: return {QStringLiteral("FAKTURA6F.IMA"), QStringLiteral("FAKTURA6F.TOK")};
    case 202: return fiskalna("WZNaFiskalnej");
    case 213: return fiskalna("FVNaFiskalnej");
    default: return {};
    }
}

const QList<quint16> &WzorcePTDRozch()
{
    // Has to agree with PlikiWzorcaPTDRozch(): a number listed only here would be registered with
    // empty file names.
    static const QList<quint16> ids{4, 5, 36, 37, 38, 136, 137, 205, 202, 213};
    return ids;
}

namespace {

quint16 SzablonPTDRozch(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                        TTemplateTokens *&tokens)
{
    const TPlikiWzorca pliki = PlikiWzorcaPTDRozch(id);
    // The source comes first because the tokens are built on it. All three objects are handed to
    // the caller through the references and are not freed here.
    s = new TPrintSourcePTDRozch(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(pliki.Obraz, QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(pliki.Tokeny, QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

void DodajWzorcePTDRozch(TTemplateFactory &factory)
{
    for (quint16 id : WzorcePTDRozch())
        factory.AddBuiltIn(id, SzablonPTDRozch);
}

} // namespace vask::printouts
