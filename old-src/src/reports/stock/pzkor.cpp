/*
 * Prints a correction of a goods receipt with figures before, by and after the correction. Open
 * reads the header; block 1 walks the positions, and wczytajPozycje values each one and adds it to
 * the row of its VAT rate in m_dm->vtStawkiVAT. Block 2 calls ObliczPola on those rows and adds
 * each to m_suma as it becomes current. Block 1 must therefore finish before block 2 starts, and
 * block 2 before the total fields are read. Block 10 lists the earlier corrections line by line,
 * and TekstPola answers the field numbers from all this state.
 */
#include "reports/stock/pzkor.h"

#include "contractors/sellerblocks.h"
#include "core/settings/sharedvalues.h"
#include "core/util/rounding.h"
#include "core/util/textfilelines.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "sales/dmpz.h"
#include "sales/doctexts.h"

#include <mutex>

namespace vask::reports {

namespace {

using printouts::TZbiorWierszy;
using sales::TStawkaVATPZ;

// Raw amounts carry this factor, so a product of two carries it squared and the divisors below
// must take it out again. The type is 128 bits wide because products of several raw values outgrow
// 64 bits.
constexpr __int128 kS = Currency::kScale;

// Null, invalid and unparsable values count as zero. Values other than floating-point ones go
// through their decimal text, which avoids binary rounding.
Currency waluta(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return Currency();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Currency::fromExtended(v.toDouble());
    return Currency::fromDecimalString(v.toString()).value_or(Currency());
}

QString maska(Currency c, const char *m)
{
    return printouts::MaskaLiczby(c, m);
}

// R2(stawka x netto / 100).
Currency vatOdNetto(Currency stawka, Currency netto)
{
    // The divisor removes both scales and the percent: 23 percent of 100.10 is 23.023, which
    // becomes 23.02.
    return RoundDecRatio(2, __int128(stawka.raw()) * netto.raw(), kS * kS * 100);
}

QString data(const QVariant &v)
{
    return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
}

// The VAT-table columns in the order of the totals.
Currency kolumna(const TStawkaVATPZ &r, int i)
{
    // The positions are fixed: indeksKolumny returns them, and TekstPola picks m_suma entries by
    // number, such as 3 for the gross correction and 9 for the sales gross before. A reordered
    // list would silently change those fields.
    const Currency *k[18] = {&r.BruttoPrzed,     &r.VATPrzed,     &r.NettoPrzed,     &r.BruttoKor,     &r.VATKor,
                             &r.NettoKor,        &r.BruttoPo,     &r.VATPo,          &r.NettoPo,       &r.BruttoPrzedSprz,
                             &r.VATPrzedSprz,    &r.NettoPrzedSprz, &r.BruttoKorSprz, &r.VATKorSprz,   &r.NettoKorSprz,
                             &r.BruttoPoSprz,    &r.VATPoSprz,    &r.NettoPoSprz};
    return *k[i];
}

// Fields 410..495 of a VAT row and 510..595 of the totals: the column and
// its mask, -1 for another number.
int indeksKolumny(int nr, int baza)
{
    // An offset's place in this list is the index into kolumna. Field 430 with base 400 has offset
    // 30, index 2, NettoPrzed; field 415 has index 9, BruttoPrzedSprz. Field 400 itself matches
    // nothing and is left to the switch in TekstPola.
    static const int kOdstep[18] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 15, 25, 35, 45, 55, 65, 75, 85, 95};
    for (int i = 0; i < 18; ++i)
        if (nr == baza + kOdstep[i])
            return i;
    return -1;
}

quint16 PZKorTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
                  TTemplateTokens *&tokens)
{
    s = new TPZKorSource(id, c.Printer);
    image = new TTextFileLines(PTFileOrBuiltIn(QStringLiteral("PZKor.IMA"), QStringLiteral(":/vask/templates/")));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("PZKor.TOK"), QStringLiteral(":/vask/templates/")));
    return 0;
}

} // namespace

// One instance for the program: Open takes the database from it, and TekstPola looks up its
// functions each time a field needs them.
TPZKorEnv &PZKorEnv()
{
    static TPZKorEnv env;
    return env;
}

// Converts a quantity in purchase units into sales units by the position's own ratio. With 10
// purchase units equal to 120 sales units, -2 becomes -24. A position with no purchase quantity
// has no ratio and gives 0 instead of a division by zero.
Currency TPozycjaPZKor::S(Currency q) const
{
    if (IloscZak == Currency())
        return Currency();
    return RoundDecRatio(qint8(Paliwo ? 2 : qBound(0, DecNum, 4)), __int128(q.raw()) * IloscSprz.raw(),
                         __int128(IloscZak.raw()) * kS);
}

// Gross sales value of a purchase quantity. It uses the exact ratio and not the rounded result of
// S, so rounding happens once: at a price of 3.50 and 120 sales units to 10, -2 gives -84.00.
Currency TPozycjaPZKor::G(Currency q) const
{
    if (IloscZak == Currency())
        return Currency();
    return RoundDecRatio(2, __int128(Ps.raw()) * q.raw() * IloscSprz.raw(), __int128(IloscZak.raw()) * kS * kS);
}

Currency TPozycjaPZKor::VG(Currency q) const
{
    if (IloscZak == Currency())
        return Currency();
    return RoundDecRatio(2, __int128(V.raw()) * Ps.raw() * q.raw() * IloscSprz.raw(),
                         __int128(IloscZak.raw()) * (100 * kS + V.raw()) * kS * kS);
}

TPZKorSource::TPZKorSource(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

TPZKorSource::~TPZKorSource() = default;

bool TPZKorSource::SetParams(void *record)
{
    // A null record keeps the parameters of the previous call.
    if (record)
        m_p = *static_cast<const TParamWydrukuKorPZ *>(record);
    return true;
}

void TPZKorSource::otworz(TZbiorWierszy &z, const QString &nazwa)
{
    auto q = m_dm->Otworz(nazwa, m_p.ID);
    z = TZbiorWierszy::Z(*q);
}

void TPZKorSource::Open()
{
    const TPZKorEnv &env = PZKorEnv();
    printouts::TSrodowiskoWydruku s{env.db, nullptr};
    m_dm = std::make_unique<sales::TdmPZData>(s.Baza());
    otworz(m_nagl, QStringLiteral("squNaglPZKorIlosc"));
    // The VAT rows and the totals are built up by addition, so both must be empty before the first
    // position.
    m_dm->vtStawkiVAT.clear();
    // Makes the first position load the later prices anew for this document.
    m_cenyOtwarte = false;
    m_lp = 0;
    for (Currency &c : m_suma)
        c = Currency();
}

void TPZKorSource::Close()
{
    // Without m_dm the blocks are skipped and TekstPola returns empty text.
    m_dm.reset();
}

// Fills m_poz from the current row and adds it to its VAT row. Because of the additions it must
// run once per position, so block 1 can be entered only once after each Open.
void TPZKorSource::wczytajPozycje()
{
    const auto kol = [this](const char *n) { return printouts::WartoscKolumny(m_pozycje.Kolumny, m_pozycje.Wiersz(), n); };
    TPozycjaPZKor p;
    p.C0 = waluta(kol("pkpcenazak"));
    // Loaded at the first position and then searched for each one, instead of a query per
    // position.
    if (!m_cenyOtwarte) {
        otworz(m_ceny, QStringLiteral("squCenaPoKor"));
        m_cenyOtwarte = true;
    }
    // The rows go by position and date: the first one found is the earliest
    // correction made after this one.
    const qint32 pdp = kol("pdpid").toInt();
    const QSqlRecord *pozniejsza = nullptr;
    for (const QSqlRecord &r : m_ceny.Wiersze)
        if (r.value(QStringLiteral("pozdokprzychid")).toInt() == pdp) {
            pozniejsza = &r;
            break;
        }
    // The state after this correction is what the next correction started from, or what the
    // position holds now if there is none. If the price went 10, 12, 11, the first correction
    // finds 12 in the later row and has dC 2; the second uses the position's 11 and has dC -1.
    if (pozniejsza) {
        p.dC = waluta(pozniejsza->value(QStringLiteral("cenazakupu"))) - p.C0;
        p.N1 = waluta(pozniejsza->value(QStringLiteral("zakupnetto")));
    } else {
        p.dC = waluta(kol("pdpcenazak")) - p.C0;
        p.N1 = waluta(kol("pdpzakupnetto"));
    }
    p.dQ = waluta(kol("ilosczakkor"));
    p.Q0 = waluta(kol("ilosczakprzed"));
    p.N0 = waluta(kol("pkpzakupnetto"));
    // The rate column holds hundredths of a percent.
    p.V = Currency::fromHundredths(kol("vatprocent").toLongLong());
    p.VAT0 = vatOdNetto(p.V, p.N0);
    p.VAT1 = vatOdNetto(p.V, p.N1);
    p.Ps = waluta(kol("pdpcenasprz"));
    p.IloscZak = waluta(kol("pdpilosczak"));
    p.IloscSprz = waluta(kol("pdpiloscsprz"));
    p.Paliwo = kol("typpoztow").toInt() == 1;
    p.DecNum = kol("decnum").toInt();
    m_poz = p;

    const qint32 symbol = kol("vatsymbol").toInt();
    TStawkaVATPZ *r = nullptr;
    for (TStawkaVATPZ &w : m_dm->vtStawkiVAT)
        if (w.VATSymbol == symbol)
            r = &w;
    if (!r) {
        TStawkaVATPZ nowy;
        nowy.VATSymbol = symbol;
        nowy.VATProcent = int(kol("vatprocent").toLongLong() / 100);
        m_dm->vtStawkiVAT.push_back(nowy);
        // The pointer is taken after push_back, which may move the vector's elements.
        r = &m_dm->vtStawkiVAT.back();
    }
    r->NettoPrzed += p.N0;
    r->NettoPo += p.N1;
    r->VATPrzed += p.VAT0;
    r->VATPo += p.VAT1;
    // Sales values get their before and correction parts here. The columns not added in this
    // method are left to ObliczPola, called when block 2 starts.
    r->BruttoPrzedSprz += p.G(p.Q0);
    r->BruttoKorSprz += p.G(p.dQ);
}

// Null after Close and when there is no VAT row at the index, so callers must test the result.
const TStawkaVATPZ *TPZKorSource::stawka() const
{
    if (!m_dm || m_stawka >= m_dm->vtStawkiVAT.size())
        return nullptr;
    return &m_dm->vtStawkiVAT[m_stawka];
}

// Called once for each VAT row as it becomes current: from Pomin for the first, from Nastepny for
// the others. The totals are complete only when block 2 has reached its last row.
void TPZKorSource::dodajDoSum(const TStawkaVATPZ &r)
{
    for (int i = 0; i < 18; ++i)
        m_suma[i] += kolumna(r, i);
}

bool TPZKorSource::SkipBlock(const TBlockToken &token)
{
    return Pomin(token.Number());
}

bool TPZKorSource::NextBlockRecord(const TBlockToken &token)
{
    return Nastepny(token.Number());
}

// Returns true to leave the block out. It also does the block's opening work, reading its rows and
// making the first one current, so it has to run before Nastepny for the same block.
bool TPZKorSource::Pomin(int blok)
{
    if (!m_dm)
        return true;
    switch (blok) {
    case 1:
        otworz(m_pozycje, QStringLiteral("squPozPZKor"));
        if (m_pozycje.Wiersze.empty())
            return true;
        wczytajPozycje();
        m_lp = 1;
        return false;
    case 2:
        // Needs the sums of all positions, so it cannot run before block 1 has ended.
        m_dm->ObliczPola();
        m_stawka = 0;
        if (m_dm->vtStawkiVAT.empty())
            return true;
        dodajDoSum(m_dm->vtStawkiVAT.front());
        return false;
    case 10:
        m_pierwszaLinia = true;
        otworz(m_prev, QStringLiteral("squPrevNrDokKor"));
        return m_prev.Wiersze.empty();
    case 100:
    case 555: return true;
    case 666: return m_p.Podglad == 0;
    default: return false;
    }
}

bool TPZKorSource::Nastepny(int blok)
{
    if (!m_dm)
        return true;
    switch (blok) {
    case 1:
        // Raised even when no row follows, so after the block m_lp is one more than the number of
        // positions.
        ++m_lp;
        if (!m_pozycje.Dalej())
            return true;
        wczytajPozycje();
        return false;
    case 2:
        if (m_stawka + 1 >= m_dm->vtStawkiVAT.size())
            return true;
        ++m_stawka;
        dodajDoSum(m_dm->vtStawkiVAT[m_stawka]);
        return false;
    // Nothing is advanced here: poprzednieKorekty moves m_prev while it fills a line. Block 10
    // must therefore contain field 33, or it would never reach its end.
    case 10: return m_prev.Koniec;
    default: return true;
    }
}

void TPZKorSource::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

// Builds one printed line and consumes the numbers it used, so each read of field 33 gives the
// next line. The first line opens with the label, later ones with a comma, and the line with the
// last number ends in a full stop.
QString TPZKorSource::poprzednieKorekty()
{
    QString linia = m_pierwszaLinia ? QStringLiteral("Nr poprzednich korekt PZ: ") : QStringLiteral(", ");
    m_pierwszaLinia = false;
    bool pierwszyNumer = true;
    while (!m_prev.Koniec) {
        const QString nr = m_prev.Wiersz()->value(QStringLiteral("nrdok")).toString();
        if (!pierwszyNumer) {
            // The 2 stands for the separator: a line of 140 characters and a number of 8 make 150,
            // so the number waits for the next line. The first number of a line skips this test,
            // so even a very long one is used up and the loop moves on.
            if (linia.size() + nr.size() + 2 >= 150)
                break;
            linia += QStringLiteral(", ");
        }
        linia += nr;
        pierwszyNumer = false;
        m_prev.Dalej();
    }
    if (m_prev.Koniec)
        linia += QLatin1Char('.');
    return linia;
}

QString TPZKorSource::TekstPola(int nr)
{
    if (!m_dm)
        return QString();
    const TPZKorEnv &env = PZKorEnv();
    const auto nagl = [this](const char *n) { return printouts::WartoscKolumny(m_nagl.Kolumny, m_nagl.Wiersz(), n); };
    const auto poz = [this](const char *n) { return printouts::WartoscKolumny(m_pozycje.Kolumny, m_pozycje.Wiersz(), n); };
    const TPozycjaPZKor &p = m_poz;
    const auto brutto = [](Currency n, Currency vat) { return RoundCurrDec(2, n + vat); };

    // The table columns are tried before the switch, which sees only numbers that are not in the
    // offset list.
    if (const int i = indeksKolumny(nr, 400); i >= 0) {
        const TStawkaVATPZ *r = stawka();
        return maska(r ? kolumna(*r, i) : Currency(), (nr == 430 || nr == 460 || nr == 490) ? ",0.0000" : ",0.00");
    }
    if (const int i = indeksKolumny(nr, 500); i >= 0)
        return maska(m_suma[i], (nr == 530 || nr == 560 || nr == 565 || nr == 590) ? ",0.0000" : ",0.00");
    // Sales gross less purchase net, the net being gross minus VAT: 123.00 - 98.40 + 18.40 gives
    // 43.00. The next line does the same with the figures after the correction.
    const Currency przed = m_suma[9] - m_suma[0] + m_suma[1];
    const Currency po = m_suma[15] - m_suma[6] + m_suma[7];

    switch (nr) {
    case 10: {
        const qint32 k = nagl("kontrahid").toInt();
        return env.Ajent ? env.Ajent(k) : contractors::DaneAjenta(k);
    }
    case 13: return env.Miasto ? env.Miasto() : contractors::MiastoWystawienia();
    case 14: {
        printouts::TSrodowiskoWydruku s{QSqlDatabase(), env.Zegar};
        return s.Teraz().toString(QStringLiteral("dd.MM.yyyy"));
    }
    case 20:
        return nagl("kontrahnazwa").toString() + QStringLiteral("@ul. ") + nagl("ulicanumer").toString()
               + QStringLiteral(", ") + nagl("kodpoczt").toString() + QLatin1Char(' ') + nagl("miejscowosc").toString()
               + QStringLiteral("@NIP ") + nagl("nip").toString();
    case 33: return m_prev.Wiersze.empty() ? QString() : poprzednieKorekty();
    case 35: {
        const QString sap = nagl("nrzamsap").toString();
        return sap.isEmpty() ? QString() : QStringLiteral("Nr zamówienia SAP: ") + sap;
    }
    case 40: return data(nagl("datawystpzkor"));
    case 50: return QStringLiteral("KOREKTA PZ NR ") + nagl("nrpzkor").toString();
    case 55: return sales::NazwaTypuTransakcji(nagl("typtransakcji").toString(), nagl("nazwabazy").toString());
    case 60: {
        QString t = QStringLiteral("Korekta dotyczy PZ nr ") + nagl("nrpz").toString() + QStringLiteral(" z dnia ")
                    + data(nagl("datawystpz"));
        const QString wz = nagl("nrwzdostawcy").toString();
        if (!wz.isEmpty())
            t += QStringLiteral(" wystawionego do WZ dostawcy nr ") + wz;
        return t;
    }
    case 70: return nagl("przyczyna").toString();
    case 630: {
        const qint32 u = nagl("uzytkownikid").toInt();
        return env.Uzytkownik ? env.Uzytkownik(u) : sales::NazwaUzytkownika(u);
    }
    case 521: return maska(przed, ",0.00");
    case 581: return maska(po, ",0.00");
    case 551: return maska(po - przed, ",0.00");
    // The sign of the gross correction picks the word, with zero counted as "zwrotu"; fields 610
    // and 620 then print the amount without its sign.
    case 600: return m_suma[3] > Currency() ? QStringLiteral("zapłaty") : QStringLiteral("zwrotu");
    case 610: return maska(m_suma[3] < Currency() ? -m_suma[3] : m_suma[3], ",0.00");
    case 620: {
        // Rounded first because the amount is passed on in whole hundredths: 12.34 goes as 1234.
        const Currency kwota = RoundCurrDec(2, m_suma[3] < Currency() ? -m_suma[3] : m_suma[3]);
        return sales::KwotaSlownie(kwota.toHundredths(), QStringLiteral("PLN"));
    }
    case 400: {
        const TStawkaVATPZ *r = stawka();
        return r ? maska(Currency::fromInt(r->VATProcent), ",0") : QString();
    }
    case 4: {
        const TStawkaVATPZ *r = stawka();
        // The letter is looked up for the date of the correction, not that of the corrected
        // receipt.
        return r ? VatRateLetter(quint16(r->VATSymbol), nagl("datawystpzkor").toDateTime()) : QString();
    }
    default: break;
    }

    if (m_pozycje.Wiersze.empty())
        return QString();
    // When the purchase price changed, fields 265, 275 and 285 print zero instead of a change in
    // sales value.
    const bool cena = p.dC != Currency();
    switch (nr) {
    case 1: return QString::number(m_lp);
    case 2:
    case 3: return VatRateLetter(quint16(poz("vatsymbol").toInt()), nagl("datawystpzkor").toDateTime());
    case 100: return poz("poztownazwa").toString();
    case 110: return poz("sww").toString();
    case 125: return poz("jedsprz").toString();
    case 130: return poz("jedzak").toString();
    case 135: return maska(p.Ps, ",0.00");
    case 160:
    case 360: return maska(p.V, ",0");
    case 115: return maska(p.S(p.Q0), p.Paliwo ? ",0.##" : ",0.####");
    case 120: return maska(p.Q0, ",0.####");
    case 220: return maska(p.dQ, ",0.####");
    case 320: return maska(p.Q0 + p.dQ, ",0.####");
    case 215: return maska(p.S(p.dQ), ",0.####");
    // Adds the two rounded parts instead of converting the summed quantity, so the printed before
    // and correction figures add up to this one.
    case 315: return maska(p.S(p.Q0) + p.S(p.dQ), ",0.####");
    case 140: return maska(p.C0, ",0.000");
    case 240: return maska(p.dC, ",0.000");
    case 340: return maska(p.C0 + p.dC, ",0.000");
    case 190: return maska(p.N0, ",0.0000");
    case 290: return maska(p.N1 - p.N0, ",0.0000");
    case 390: return maska(p.N1, ",0.0000");
    case 180: return maska(p.VAT0, ",0.00");
    case 280: return maska(p.VAT1 - p.VAT0, ",0.00");
    case 380: return maska(p.VAT1, ",0.00");
    case 170: return maska(brutto(p.N0, p.VAT0), ",0.00");
    // The difference of two rounded gross values, so the row adds up as printed: 12.35 before and
    // 13.00 after give 0.65.
    case 270: return maska(brutto(p.N1, p.VAT1) - brutto(p.N0, p.VAT0), ",0.00");
    case 370: return maska(brutto(p.N1, p.VAT1), ",0.00");
    case 165: return maska(p.G(p.Q0), ",0.00");
    case 365: return maska(p.G(p.Q0) + p.G(p.dQ), ",0.00");
    case 175: return maska(p.VG(p.Q0), ",0.00");
    case 375: return maska(p.VG(p.Q0) + p.VG(p.dQ), ",0.00");
    case 185: return maska(p.G(p.Q0) - p.VG(p.Q0), ",0.00");
    case 385: return maska(p.G(p.Q0) - p.VG(p.Q0) + p.G(p.dQ) - p.VG(p.dQ), ",0.00");
    case 265: return maska(cena ? Currency() : p.G(p.dQ), ",0.00");
    case 275: return maska(cena ? Currency() : p.VG(p.dQ), ",0.00");
    case 285: return maska(cena ? Currency() : p.G(p.dQ) - p.VG(p.dQ), ",0.00");
    default: return QString();
    }
}

void RegisterPZKor()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterPrintTemp(WydrukKorektyPZ, PZKorTemp); });
}

} // namespace vask::reports
