/*
 * Feeds the template of a sales documents statement, walking the enabled sections and, inside
 * each, the fuel rows and the documents. Open loads the first enabled section; after that the
 * template drives the object through PomijajBlok, which opens a block, NastepnyRekord, which moves
 * it on, and TekstPola, which gives the text of the current state. The same working buckets hold
 * first the section's sums and then each document's, so a section's figures must be printed before
 * block 102 starts. Totals for the whole statement collect in separate fields. UstawSrodowiskoZZDS
 * has to supply the database session before Open.
 */
#include "statements/prnzzds.h"

#include "statements/zzdsfpl.h"

#include "contractors/sellerblocks.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "printouts/listingsupport.h"
#include "sales/doctexts.h"
#include "sales/wartzak.h"

#include <algorithm>
#include <mutex>

namespace vask::statements {

namespace {

printouts::TSrodowiskoListy g_srodowisko;

constexpr qint32 kStanIlosciowa = 2048, kStanBezKosztu = 4194304;

QString kwota(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.00")); }
QString koszt(Currency c) { return numtext::formatCurrency(c, QStringLiteral(",0.0000")); }
QString data(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QStringLiteral(" ");
}
Currency suma(const TKoszykZZDS &k)
{
    Currency s;
    for (Currency c : k)
        s += c;
    return s;
}
Currency sumaVAT(const TKoszykZZDS &k)
{
    Currency s;
    // VAT sits at the odd places 1 to 11; the amounts at places 12 and 13 have no VAT place of
    // their own.
    for (int i = 0; i < 6; ++i)
        s += k[std::size_t(2 * i + 1)];
    return s;
}
// Kinds 1, 2, 4, 8 at 0..3; anything else -1.
int indeksRodzaju(qint64 typ)
{
    switch (typ) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return -1;
    }
}

quint16 zzdsTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                 TTemplateTokens *&tokens)
{
    s = new TPrnSourceZZDS(id, c.Printer);
    printouts::WzorzecListy(id == WydrukZZDKSWINKOSZT ? QStringLiteral("ZZDKSWINKOSZT") : QStringLiteral("ZZDKSWIN"), s,
                            image, tokens);
    return 0;
}

} // namespace

TPrnSourceZZDS::TPrnSourceZZDS(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

TPrnSourceZZDS::~TPrnSourceZZDS() = default;

bool TPrnSourceZZDS::SetParams(void *record)
{
    // The record is copied, so the caller's one may go after the call. The pointer must really be
    // a TPSZZDS, since the cast checks nothing; null keeps the options already set.
    if (record)
        m_o = *static_cast<const TPSZZDS *>(record);
    return true;
}

void TPrnSourceZZDS::Open()
{
    // A category list that is no list of numbers ends the printout before
    // anything is filled.
    IdKategorii(m_o.aKorektyID);
    m_teksty = WczytajTekstyZZDS();
    // Everything that adds up is cleared here, so the same object can be opened again without
    // carrying over old totals.
    m_koszyk = {};
    m_koszykRazem = {};
    m_rabat = {};
    m_rabatRazem = {};
    m_palRabat = m_palBrutto = m_palVAT = Currency();
    m_kosztDok = m_kosztSekcji = m_kosztRazem = Currency();
    m_lp = 0;
    m_vtPal.clear();
    const QSqlDatabase db = g_srodowisko.Sesja();
    m_dm = std::make_unique<TdmZZDokSprz>(db);
    m_wartZak = std::make_unique<sales::TdmWartZak>(db);
    m_sekcja = nullptr;
    m_indeksSekcji = 0;
    // Has to come last: loading a section runs queries through m_dm and m_wartZak, which must
    // exist by now.
    nastepnaSekcja();
}

void TPrnSourceZZDS::Close()
{
    // These point to queries that m_dm handed out, so they are cleared before it goes.
    m_det = m_pal = nullptr;
    m_dm.reset();
    m_wartZak.reset();
}

void TPrnSourceZZDS::nastepnaSekcja()
{
    const auto &sekcje = SekcjeZZDS();
    m_sekcja = nullptr;
    while (m_indeksSekcji < sekcje.size()) {
        // The index moves past the section before the test, so the next call resumes behind it:
        // with only entries 0 and 3 enabled, it stands at 1 after the first call and at 4 after
        // the second.
        const TSekcjaZZDS &s = sekcje[m_indeksSekcji++];
        if (m_o.*(s.Wlaczona)) {
            m_sekcja = &s;
            break;
        }
    }
    m_det = m_pal = nullptr;
    m_detJest = m_palJest = false;
    if (!m_sekcja)
        return;
    m_lp = 0;
    podsumowanieSekcji();
    rabatySekcji();
}

bool TPrnSourceZZDS::szczegoly() const
{
    return m_sekcja && m_o.*(m_sekcja->Szczegoly);
}

// Shared by the section summary and the single document, and therefore called before either is
// filled. m_kosztSekcji and the statement totals are not touched.
void TPrnSourceZZDS::czyscDokument()
{
    m_koszyk = {};
    m_nrDokOd.clear();
    m_nrDokDo.clear();
    m_dok = {};
    m_kategoria.clear();
    m_kosztDok = Currency();
}

void TPrnSourceZZDS::dodajDoKoszyka(TKoszykZZDS *k, qint32 symbol, Currency brutto, Currency vat)
{
    // Symbols 1, 2, 4, 8, 16 and 32 select the net and VAT pair 0 to 5. Symbol 4 with gross 123.00
    // and VAT 23.00 adds 100.00 to place 4 and 23.00 to place 5.
    for (int i = 0; i < 6; ++i) {
        if (symbol == (1 << i)) {
            (*k)[std::size_t(2 * i)] += brutto - vat;
            (*k)[std::size_t(2 * i + 1)] += vat;
            return;
        }
    }
    // 64 adds the net amount to place 12, 128 the whole gross to place 13; any other symbol adds
    // nothing.
    if (symbol == 64)
        (*k)[12] += brutto - vat;
    else if (symbol == 128)
        (*k)[13] += brutto;
}

// Sections costed by transaction number read all their numbers' values in
// one query: a look-up per document would be one query for each of them.
void TPrnSourceZZDS::wartosciSekcji()
{
    m_wartosciNrTr.clear();
    switch (m_sekcja->Nr) {
    // These sections take their cost from other look-ups in kosztWgSekcji, so no numbers are
    // gathered. The two lists belong together: a section that starts using wartoscNrTr has to
    // leave this one, or each document costs a query of its own.
    case 2: case 3: case 4: case 6: case 7: case 8: case 10: case 11: case 12: case 23: case 24: case 25: return;
    default: break;
    }
    QList<qint32> numery;
    db::SqlQuery &q = m_dm->Otworz(TCelZZDS::Szczegoly, *m_sekcja, m_o);
    while (q.next())
        numery << qint32(q.integer(QStringLiteral("Numer")));
    m_wartosciNrTr = m_wartZak->GetWartZak4NrTr(numery);
}

Currency TPrnSourceZZDS::wartoscNrTr(qint32 numer)
{
    const auto it = m_wartosciNrTr.constFind(numer);
    return it != m_wartosciNrTr.constEnd() ? *it : m_wartZak->GetWartZak4NrTr(numer);
}

void TPrnSourceZZDS::podsumowanieSekcji()
{
    czyscDokument();
    m_kosztSekcji = Currency();
    m_kosztyDok.clear();
    db::SqlQuery &q = m_dm->Otworz(TCelZZDS::Podsumowanie, *m_sekcja, m_o);
    bool pierwszy = true;
    while (q.next()) {
        // The cost pass waits for the first summary row, so an empty section runs no cost queries.
        if (pierwszy) {
            if (m_o.aKoszt) {
                wartosciSekcji();
                // Every document once, detail flag or not.
                m_det = &m_dm->Otworz(TCelZZDS::Szczegoly, *m_sekcja, m_o);
                m_detJest = m_det->next();
                // Walks the documents for their costs alone; the results stay in m_kosztyDok, and
                // block 102 takes them from there when it reads the same documents again.
                while (czytajDokument())
                    m_kosztSekcji += m_kosztDok;
                m_kosztRazem += m_kosztSekcji;
                m_det = nullptr;
                m_detJest = false;
                // The walk left the last document in the working buckets; they are emptied before
                // the section's sums go in. The document numbers are set only after this, since it
                // clears them too.
                czyscDokument();
            }
            m_nrDokOd = q.text(QStringLiteral("NrDokOd"));
            m_nrDokDo = q.text(QStringLiteral("NrDokDo"));
            pierwszy = false;
        }
        const qint32 symbol = qint32(q.integer(QStringLiteral("VATSymbol")));
        const Currency b = q.currency(QStringLiteral("Brutto")), v = q.currency(QStringLiteral("VATWart"));
        dodajDoKoszyka(&m_koszyk, symbol, b, v);
        // The statement total grows only here, while a section loads; reading the documents later
        // does not add to it.
        dodajDoKoszyka(&m_koszykRazem, symbol, b, v);
    }
}

void TPrnSourceZZDS::rabatySekcji()
{
    db::SqlQuery &q = m_dm->Otworz(TCelZZDS::Rabaty, *m_sekcja, m_o);
    m_rabat = {};
    while (q.next()) {
        const int i = indeksRodzaju(q.integer(QStringLiteral("TypPozTow")));
        if (i < 0)
            continue;
        const Currency r = q.currency(QStringLiteral("Rabat"));
        m_rabat[std::size_t(i)] += r;
        m_rabatRazem[std::size_t(i)] += r;
    }
}

Currency TPrnSourceZZDS::kosztDokumentu(qint32 id, qint32 numer, qint32 dotyczy, qint32 stan)
{
    if (!m_o.aKoszt || !m_sekcja)
        return {};
    const auto znany = m_kosztyDok.constFind(id);
    // Kept per document id and emptied with each new section, where another cost rule may apply to
    // the same id.
    if (znany != m_kosztyDok.constEnd())
        return *znany;
    const Currency k = kosztWgSekcji(id, numer, dotyczy, stan);
    m_kosztyDok.insert(id, k);
    return k;
}

Currency TPrnSourceZZDS::kosztWgSekcji(qint32 id, qint32 numer, qint32 dotyczy, qint32 stan)
{
    const bool bezKosztu = (stan & kStanBezKosztu) != 0, ilosciowa = (stan & kStanIlosciowa) != 0;
    sales::TdmWartZak &w = *m_wartZak;
    // Some sections count their cost as negative, and several take the cost of the document
    // referred to ('dotyczy') instead of their own. In section 5 a value of 100 gives -100 when
    // the state has bit 2048 without 4194304, and 0 in every other case.
    switch (m_sekcja->Nr) {
    case 1: case 13: case 14: case 17: case 19: case 20: case 21: case 26: return wartoscNrTr(numer);
    case 2: return w.GetWartZak4FVPar(id);
    case 3: case 4: return w.GetWartZak4FVWZ(id);
    case 5: case 15: case 16: return bezKosztu || !ilosciowa ? Currency() : -wartoscNrTr(numer);
    case 6: return bezKosztu ? Currency() : -w.GetWartZak4FVPar(dotyczy);
    case 7: case 8: return bezKosztu || !ilosciowa ? Currency() : -w.GetWartZak4FVWZ(dotyczy);
    case 9: return ilosciowa ? -wartoscNrTr(numer) : Currency();
    case 10: return -w.GetWartZak4FVPar(dotyczy);
    case 11: case 12: return ilosciowa ? -w.GetWartZak4FVWZ(dotyczy) : Currency();
    case 18: return bezKosztu ? Currency() : -wartoscNrTr(numer);
    case 22: case 27: return -wartoscNrTr(numer);
    case 23: case 24: case 25: return w.GetWartZak4NaglDokRozchID(id);
    default: return {};
    }
}

// Gathers one document from its run of rows with the same key. On entry the query already stands
// on the document's first row, and on exit on the next document's first row, with m_detJest
// telling whether there is one.
bool TPrnSourceZZDS::czytajDokument()
{
    czyscDokument();
    m_rabat = {};
    if (!m_det || !m_detJest)
        return false;
    db::SqlQuery &q = *m_det;
    const QString k = KluczDokumentuZZDS(q);
    const qint32 stan = qint32(q.integer(QStringLiteral("StanDokumentu")));
    m_dok = CzytajDokumentZZDS(q);
    m_kategoria = q.text(QStringLiteral("KorektaNazwa"));
    if (!m_dok.NrDok.isEmpty()) {
        const qint32 dotyczy = m_sekcja->Rodzina == TRodzinaZZDS::Korekty ? qint32(q.integer(QStringLiteral("DotyczyDokID"))) : 0;
        m_kosztDok = kosztDokumentu(qint32(q.integer(QStringLiteral("ID"))), qint32(q.integer(QStringLiteral("Numer"))),
                                    dotyczy, stan);
    }
    do {
        dodajDoKoszyka(&m_koszyk, qint32(q.integer(QStringLiteral("VATSymbol"))), q.currency(QStringLiteral("Brutto")),
                       q.currency(QStringLiteral("VATWart")));
        m_detJest = q.next();
    } while (m_detJest && KluczDokumentuZZDS(q) == k);
    return true;
}

void TPrnSourceZZDS::dodajDoVtPal(qint32 id, const QString &nazwa, const TWierszPaliwa &w)
{
    // One row per product over all sections, found by id; the name comes from the first row seen,
    // cut to 20 characters.
    for (TWierszPalZZDS &r : m_vtPal) {
        if (r.PozTowID == id) {
            r.Ilosc += w.Ilosc;
            r.Brutto += w.Brutto;
            r.VAT += w.VATWart;
            r.Rabat += w.Rabat;
            return;
        }
    }
    TWierszPalZZDS r{id, nazwa.left(20), w.Brutto, w.VATWart, w.Rabat, w.Ilosc};
    const auto gdzie = std::upper_bound(m_vtPal.begin(), m_vtPal.end(), r, [](const auto &a, const auto &b) {
        return a.PozTowNazwa < b.PozTowNazwa;
    });
    m_vtPal.insert(gdzie, r);
}

// The first row counts whatever its gross; later rows of gross 0 are passed.
bool TPrnSourceZZDS::czytajPaliwo(bool pierwszy)
{
    m_palJest = false;
    m_palWiersz = {};
    if (!m_pal)
        return false;
    while (m_pal->next()) {
        const Currency b = m_pal->currency(QStringLiteral("Brutto"));
        // A skipped row reaches neither the block's totals nor m_vtPal.
        if (!pierwszy && b == Currency())
            continue;
        m_palWiersz = {m_pal->text(QStringLiteral("Nazwa")), m_pal->currency(QStringLiteral("Ilosc")), b,
                       m_pal->currency(QStringLiteral("VATWart")), m_pal->currency(QStringLiteral("Rabat"))};
        m_palRabat += m_palWiersz.Rabat;
        m_palBrutto += b;
        m_palVAT += m_palWiersz.VATWart;
        dodajDoVtPal(qint32(m_pal->integer(QStringLiteral("PozTowID"))), m_palWiersz.Nazwa, m_palWiersz);
        m_palJest = true;
        return true;
    }
    return false;
}

bool TPrnSourceZZDS::nastepnyVtPal(bool pierwszy)
{
    std::size_t i = pierwszy ? 0 : m_vtIndeks + 1;
    if (!pierwszy && !m_vtJest)
        return false;
    for (; i < m_vtPal.size(); ++i) {
        // Products whose gross cancels out over the sections are passed and stay out of the
        // totals.
        if (m_vtPal[i].Brutto != Currency()) {
            m_vtIndeks = i;
            m_vtJest = true;
            m_palRabat += m_vtPal[i].Rabat;
            m_palBrutto += m_vtPal[i].Brutto;
            m_palVAT += m_vtPal[i].VAT;
            return true;
        }
    }
    m_vtJest = false;
    m_vtIndeks = m_vtPal.size();
    return false;
}

bool TPrnSourceZZDS::SkipBlock(const TBlockToken &token)
{
    return PomijajBlok(token.Number());
}

bool TPrnSourceZZDS::NextBlockRecord(const TBlockToken &token)
{
    return NastepnyRekord(token.Number());
}

bool TPrnSourceZZDS::PomijajBlok(int nr)
{
    // True skips the block. The numbers here and in NastepnyRekord differ for one and the same
    // block: 101 is moved on by 2, 102 by 3 and 108 by 9.
    switch (nr) {
    // No included section: the walk has ended before it began.
    case 1: return m_sekcja == nullptr;
    case 101:
        m_palRabat = m_palBrutto = m_palVAT = Currency();
        m_palJest = false;
        m_palWiersz = {};
        if (!m_o.aPaliwo || !m_sekcja)
            return true;
        m_pal = &m_dm->Otworz(TCelZZDS::Paliwa, *m_sekcja, m_o);
        // The result is not needed: without a fuel row the block is still not skipped, and its
        // fields give a blank name and zero amounts.
        czytajPaliwo(true);
        return false;
    case 102:
        czyscDokument();
        m_rabat = {};
        if (!szczegoly())
            return true;
        m_det = &m_dm->Otworz(TCelZZDS::Szczegoly, *m_sekcja, m_o);
        m_detJest = m_det->next();
        if (!m_detJest)
            return true;
        czytajDokument();
        // Field 7 counts up before it prints, so the first document gets 1.
        m_lp = 0;
        return false;
    case 108:
        if (!m_o.aPaliwo)
            return true;
        // Block 101 uses the same three totals, so they restart here. m_vtPal holds only what
        // block 101 gathered, so this block belongs after the sections.
        m_palRabat = m_palBrutto = m_palVAT = Currency();
        m_vtJest = false;
        nastepnyVtPal(true);
        return false;
    default: return false;
    }
}

bool TPrnSourceZZDS::NastepnyRekord(int nr)
{
    switch (nr) {
    case 1:
        nastepnaSekcja();
        return m_sekcja == nullptr;
    case 2: return !czytajPaliwo(false);
    case 3:
        // czytajDokument would clear the last document's figures, so it is not called once the
        // rows are used up.
        if (!m_detJest)
            return true;
        return !czytajDokument();
    case 9: return !nastepnyVtPal(false);
    default: return true;
    }
}

void TPrnSourceZZDS::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

QString TPrnSourceZZDS::TekstPola(int nr)
{
    const QString pusty = QStringLiteral(" ");
    const auto netto = [](const TKoszykZZDS &k, int i) { return k[std::size_t(2 * i)]; };
    const auto vat = [](const TKoszykZZDS &k, int i) { return k[std::size_t(2 * i + 1)]; };
    // Working buckets 110..221 and the statement's 710..821, net and VAT by 20.
    if (nr >= 110 && nr <= 221) {
        // Each pair spans 20 numbers, net at offsets 0 and 1 and VAT at 10 and 11. Field 150 gives
        // i = 2, r = 0 and so the net at place 4; 161 gives i = 2, r = 11 and the VAT at place 5.
        const int i = (nr - 110) / 20, r = (nr - 110) % 20;
        if (r <= 1)
            return kwota(netto(m_koszyk, i));
        if (r >= 10 && r <= 11)
            return kwota(vat(m_koszyk, i));
    }
    if (nr >= 710 && nr <= 820 && nr % 10 == 0) {
        // Only the tens are used here: 750 is the net of pair 2, 760 its VAT.
        const int i = (nr - 710) / 20;
        return kwota((nr - 710) % 20 == 0 ? netto(m_koszykRazem, i) : vat(m_koszykRazem, i));
    }
    const TWierszPalZZDS *vt = m_vtJest && m_vtIndeks < m_vtPal.size() ? &m_vtPal[m_vtIndeks] : nullptr;
    switch (nr) {
    case 1: return m_o.aOdData.toString(QStringLiteral("yyyy.MM.dd HH:mm"));
    case 3: return m_o.aDoData.toString(QStringLiteral("yyyy.MM.dd HH:mm"));
    case 5:
        // A group takes precedence over a single contractor; an id that the look-up does not find
        // gives an empty text.
        if (m_o.aKontrahGrupaID >= 1) {
            const QString g = m_dm ? m_dm->KontrahGrupa(m_o.aKontrahGrupaID) : QString();
            if (g.isEmpty())
                return QString();
            return (m_o.aKontrahGrupaWykluczenie ? QStringLiteral("Pominięci kontrahenci należący do grupy")
                                                 : QStringLiteral("Kontrahenci należący do grupy"))
                   + QLatin1Char(' ') + g;
        }
        if (m_o.aKontrahID != 0) {
            const auto k = m_dm ? m_dm->Kontrah(m_o.aKontrahID) : TdmZZDokSprz::TKontrah{};
            return k.Jest ? k.Nazwa + QStringLiteral(", ") + m_teksty.NIP + QStringLiteral(": ") + k.NIP : QString();
        }
        return m_teksty.WszyscyKontrahenci;
    case 6: return m_o.aFormaPlID != 0 ? sales::NazwaFormyPl(m_o.aFormaPlID) : m_teksty.WszystkieFormyPlatnosci;
    // Asking for this field changes state: it advances the row number, so a second request gives
    // the next one.
    case 7: return QString::number(++m_lp);
    case 8:
        return m_o.aUzytkownikID != 0 ? (m_dm ? m_dm->Uzytkownik(m_o.aUzytkownikID) : QString())
                                      : QStringLiteral("Wszyscy użytkownicy");
    case 9:
        if (m_o.aKorektyID.isEmpty() || !m_dm)
            return pusty;
        return QStringLiteral("Kategoria korekty: ") + m_dm->NazwyKategorii(m_o.aKorektyID).join(QStringLiteral(", "));
    case 10: return m_sekcja ? m_teksty.Tytuly[std::size_t(m_sekcja->Nr - 1)] : pusty;
    case 11: return m_o.aAjent ? contractors::DaneAjenta(0) : contractors::DaneCPN();
    case 13:
        return contractors::MiastoWystawienia() + QStringLiteral(": ")
               + g_srodowisko.Teraz().date().toString(QStringLiteral("yyyy.MM.dd"));
    case 20: return m_nrDokOd;
    case 30: return m_nrDokDo;
    case 99: return sales::NazwaUzytkownika(UzytkownikDesc().ID);
    case 100:
    case 101: return kwota(suma(m_koszyk));
    case 105: return koszt(m_kosztSekcji);
    case 106: return koszt(m_kosztDok);
    case 230:
    case 231: return kwota(m_koszyk[12]);
    case 235:
    case 236: return kwota(m_koszyk[13]);
    case 240:
    case 241: return kwota(sumaVAT(m_koszyk));
    case 250: return kwota(m_rabat[0] + m_rabat[1] + m_rabat[2] + m_rabat[3]);
    // Not in order of place: 251 shows kind 2 and 252 kind 1, then 253 kind 4 and 254 kind 8.
    // Fields 851 to 854 follow the same order.
    case 251: return kwota(m_rabat[1]);
    case 252: return kwota(m_rabat[0]);
    case 253: return kwota(m_rabat[2]);
    case 254: return kwota(m_rabat[3]);
    case 300: return m_dok.NrDok;
    case 301: return m_dok.Znaczniki;
    case 310: return data(m_dok.Data);
    case 320: return data(m_dok.DataSprzedazy);
    case 330: return m_kategoria.isEmpty() ? m_dok.Nazwa : m_kategoria + QLatin1Char(' ') + m_dok.Nazwa;
    case 340: return m_dok.Adres;
    case 350: return m_dok.NIP;
    case 360: {
        static const QList<qint16> zTerminem{1, 10, 12, 17, 31, 38, 39};
        // The payment date shows only for sections of the listed document types; the others print
        // a space.
        return m_sekcja && zTerminem.contains(m_sekcja->TypDok) ? data(m_dok.DataPl) : pusty;
    }
    case 402: return m_palJest ? m_palWiersz.Nazwa : pusty;
    case 406: return vt ? vt->PozTowNazwa : pusty;
    case 412: return kwota(m_palJest ? m_palWiersz.Ilosc : Currency());
    case 416: return kwota(vt ? vt->Ilosc : Currency());
    case 422: return kwota(m_palJest ? m_palWiersz.Brutto - m_palWiersz.VATWart : Currency());
    case 426: return kwota(vt ? vt->Brutto - vt->VAT : Currency());
    case 432: return kwota(m_palJest ? m_palWiersz.VATWart : Currency());
    case 436: return kwota(vt ? vt->VAT : Currency());
    case 442: return kwota(m_palJest ? m_palWiersz.Brutto : Currency());
    case 446: return kwota(vt ? vt->Brutto : Currency());
    case 452: return kwota(m_palJest ? m_palWiersz.Rabat : Currency());
    case 456: return kwota(vt ? vt->Rabat : Currency());
    // Both numbers read one set of totals, so each shows the fuel block that was opened last.
    case 423:
    case 427: return kwota(m_palBrutto - m_palVAT);
    case 433:
    case 437: return kwota(m_palVAT);
    case 443:
    case 447: return kwota(m_palBrutto);
    case 453:
    case 457: return kwota(m_palRabat);
    case 700: return kwota(suma(m_koszykRazem));
    case 705: return koszt(m_kosztRazem);
    case 830: return kwota(m_koszykRazem[12]);
    case 835: return kwota(m_koszykRazem[13]);
    case 840: return kwota(sumaVAT(m_koszykRazem));
    case 850: return kwota(m_rabatRazem[0] + m_rabatRazem[1] + m_rabatRazem[2] + m_rabatRazem[3]);
    case 851: return kwota(m_rabatRazem[1]);
    case 852: return kwota(m_rabatRazem[0]);
    case 853: return kwota(m_rabatRazem[2]);
    case 854: return kwota(m_rabatRazem[3]);
    default: return QString();
    }
}

void ZarejestrujWydrukiZZDS()
{
    static std::once_flag raz;
    // Runs once per program, so a second call does not register the templates again.
    std::call_once(raz, [] {
        RegisterPrintTemp(WydrukZZDKSWIN, zzdsTemp);
        RegisterPrintTemp(WydrukZZDKSWINKOSZT, zzdsTemp);
        ZarejestrujWydrukZZDSFPL();
    });
}

void UstawSrodowiskoZZDS(const QSqlDatabase &session, const Clock *clock)
{
    g_srodowisko.Ustaw(session, clock);
}

const printouts::TSrodowiskoListy &SrodowiskoZZDS()
{
    return g_srodowisko;
}

} // namespace vask::statements
