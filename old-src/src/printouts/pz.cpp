/*
 * Fills the goods-receipt printouts from the database: a data source runs the receipt's queries,
 * answers the template printer's questions about blocks and returns the text of numbered fields.
 * SetParams must come before Open, which loads the header, position and counter rows. The printer
 * then walks the blocks through Pomin and Nastepny, and TekstPola reads whatever row is current at
 * that moment. Position totals grow as the rows are passed, so total fields are complete only
 * after the last position. Session and clock come from one environment object shared by all
 * receipt sources.
 */
#include "printouts/pz.h"

#include "contractors/sellerblocks.h"
#include "core/settings/regaccess.h"
#include "core/settings/sharedvalues.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/clock.h"
#include "core/util/rounding.h"
#include "core/util/textfilelines.h"
#include "db/session/mainodac.h"
#include "db/sql/sqlquery.h"
#include "print/printpaths.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "sales/dmpz.h"
#include "sales/doctexts.h"

#include <stdexcept>

namespace vask::printouts {

namespace {

// Qt resource folder passed to PTFileOrBuiltIn as the place of the built-in templates.
const QString kWbudowane = QStringLiteral(":/vask/templates/");
// Held in 128 bits so that products such as kSkala * kSkala * 100 are formed in that width too.
constexpr __int128 kSkala = Currency::kScale;

// The function-local static is built on first use, so the setters below and every source share one
// object with no start-up order to mind.
TSrodowiskoWydruku &srodowisko()
{
    static TSrodowiskoWydruku s;
    return s;
}

QDateTime dzis()
{
    return srodowisko().Teraz();
}

QVariant wartosc(const QSqlRecord &kolumny, const QSqlRecord *w, const char *nazwa)
{
    return WartoscKolumny(kolumny, w, nazwa);
}

// Null, invalid or unparsable values all count as zero, so a missing column value adds nothing to
// a sum. Floating values are converted as numbers; everything else goes through its decimal text,
// which keeps the digits the database gave.
Currency naWalute(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return Currency();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Currency::fromExtended(v.toDouble());
    return Currency::fromDecimalString(v.toString()).value_or(Currency());
}

QString maska(Currency c, const char *m)
{
    return MaskaLiczby(c, m);
}

// RoundDec(2, a x b).
Currency iloczyn2(Currency a, Currency b)
{
    // Each raw value carries the scale once, so the product carries it twice and is divided by
    // kSkala squared. The 128-bit product cannot overflow as a 64-bit one could. Example: 3 x
    // 1.333 = 3.999 gives 4.00.
    return RoundDecRatio(2, __int128(a.raw()) * b.raw(), kSkala * kSkala);
}

// The VAT inside a gross value at 'stawka' percent, to 2 decimals.
Currency vatZBrutto(Currency brutto, Currency stawka)
{
    // Computes gross x rate / (100 + rate): 123.00 at 23 percent gives 23.00.
    return RoundDecRatio(2, __int128(brutto.raw()) * stawka.raw(), kSkala * (100 * kSkala + stawka.raw()));
}

// RoundDec(2, stawka x netto / 100).
Currency vatOdNetto(Currency netto, Currency stawka)
{
    // The extra 100 turns the percentage into a fraction: 100.00 at 23 percent gives 23.00.
    return RoundDecRatio(2, __int128(stawka.raw()) * netto.raw(), kSkala * kSkala * 100);
}

// A missing or invalid date gives one space, not an empty text.
QString dataTekst(const QVariant &v, const QString &format)
{
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.toString(format) : QStringLiteral(" ");
}

// The values of one position row derived for the fields and the sums.
struct TWartosciPozycji
{
    Currency ZakupNetto, IloscSprz, IloscZak, CenaSprz, VATProcent;
    Currency SprzBrutto, SprzVAT, ZakupVAT, MarzaNetto, MarzaBrutto, MarzaProcent, Roznica;
};

// Works out one position from its raw columns; both the printed fields and the totals use it, so
// they follow the same rounding. Example with purchase net 100.00, rate 23 and sale gross 150.00:
// SprzVAT 28.05, ZakupVAT 23.00, MarzaBrutto 150 - 123 = 27.00, MarzaNetto 121.95 - 100 = 21.95,
// MarzaProcent 21.95.
TWartosciPozycji wartosciPozycji(const QSqlRecord &kol, const QSqlRecord *w)
{
    TWartosciPozycji p;
    p.ZakupNetto = naWalute(wartosc(kol, w, "zakupnetto"));
    p.IloscSprz = naWalute(wartosc(kol, w, "iloscsprz"));
    p.IloscZak = naWalute(wartosc(kol, w, "ilosczak"));
    p.CenaSprz = naWalute(wartosc(kol, w, "cenasprz"));
    // The rate column holds hundredths of a percent.
    p.VATProcent = Currency::fromHundredths(wartosc(kol, w, "vatprocent").toLongLong());
    p.SprzBrutto = iloczyn2(p.IloscSprz, p.CenaSprz);
    p.SprzVAT = vatZBrutto(p.SprzBrutto, p.VATProcent);
    // Here the net is rounded to 2 decimals before the tax is taken, while MarzaBrutto below takes
    // it from the unrounded net. The two can differ by a grosz: net 0.1080 at 23 percent gives
    // 0.03 here and 0.02 there.
    p.ZakupVAT = vatOdNetto(RoundCurrDec(2, p.ZakupNetto), p.VATProcent);
    p.MarzaBrutto = p.SprzBrutto - (p.ZakupNetto + vatOdNetto(p.ZakupNetto, p.VATProcent));
    p.MarzaNetto = (p.SprzBrutto - p.SprzVAT) - p.ZakupNetto;
    // The margin is a percentage of the purchase net, not of the sale value. A zero or negative
    // net gives 0, which also avoids a division by zero.
    p.MarzaProcent = p.ZakupNetto > Currency() ? p.MarzaNetto.mulDiv(Currency::fromInt(100), p.ZakupNetto) : Currency();
    // Both quantities serve as divisors, so with either at zero Roznica stays 0. Roznica is what
    // the net value loses when it is converted to the other quantity at 2 decimals and back.
    // Example: net 100.00, IloscSprz 3, IloscZak 1 gives x = 33.33, y = 99.99 and Roznica = 0.01.
    if (p.IloscSprz != Currency() && p.IloscZak != Currency()) {
        const Currency x =
            RoundDecRatio(2, __int128(p.ZakupNetto.raw()) * p.IloscZak.raw(), __int128(p.IloscSprz.raw()) * kSkala);
        const Currency y = RoundDecRatio(2, __int128(x.raw()) * p.IloscSprz.raw(), __int128(p.IloscZak.raw()) * kSkala);
        p.Roznica = p.ZakupNetto - y;
    }
    return p;
}

// Factory callback that makes the three parts of a template. The layout file depends on the id,
// with PZ1 for an id that is neither WydrukPZ2 nor WydrukPZ3, while the token file is common to
// all three. The objects are handed out through the reference parameters and not kept here.
quint16 PZTemp(quint16 id, const TPrintTempContext &c, TPrintSource *&s, TTextFileLines *&image,
               TTemplateTokens *&tokens)
{
    // The source is made first because the token list is constructed on it.
    s = new TPrintSourcePZ(id, c.Printer);
    const QString nazwa = id == WydrukPZ2 ? QStringLiteral("PZ2") : id == WydrukPZ3 ? QStringLiteral("PZ3")
                                                                                    : QStringLiteral("PZ1");
    image = new TTextFileLines(PTFileOrBuiltIn(nazwa + QStringLiteral(".IMA"), kWbudowane));
    tokens = new TTemplateTokens(s, PTFileOrBuiltIn(QStringLiteral("PZ.TOK"), kWbudowane));
    return 0;
}

} // namespace

// Any choice other than 1 or 2 falls back to WydrukPZ1.
quint16 SzablonPZDlaTypu(int typ)
{
    return typ == 1 ? WydrukPZ2 : typ == 2 ? WydrukPZ3 : WydrukPZ1;
}

TPrintSourcePZ::TPrintSourcePZ(quint16 templateID, TTemplatePrinter *printer) : TPrintSource(templateID, printer) {}

// Defined here because the header only forward-declares TdmPZData, and the unique_ptr needs the
// full type to delete it.
TPrintSourcePZ::~TPrintSourcePZ() = default;

// The untyped pointer must point to a TParamWydrukuPZ. The record is copied, so the caller's may
// go out of scope afterwards; a null pointer is refused and leaves the earlier parameters in
// place.
bool TPrintSourcePZ::SetParams(void *record)
{
    if (!record)
        return false;
    m_p = *static_cast<const TParamWydrukuPZ *>(record);
    return true;
}

// Runs the named query for the receipt id and replaces the contents of z. It needs m_dm, so it may
// be called only between Open and Close.
void TPrintSourcePZ::otworz(TZbior &z, const QString &nazwa)
{
    auto q = m_dm->Otworz(nazwa, m_p.ID);
    z = TZbior::Z(*q);
}

// The data module has to exist before the first otworz. VAT rates are not loaded here but when
// block 2 is reached.
void TPrintSourcePZ::Open()
{
    const QSqlDatabase db = srodowisko().Baza();
    m_dm = std::make_unique<sales::TdmPZData>(db);
    otworz(m_nagl, QStringLiteral("squNaglPZ"));
    // The query follows the template number in the parameter record, not the one given to the
    // constructor; DrukujPZ passes the same number both ways.
    otworz(m_poz, m_p.SzablonID == WydrukPZ3 ? QStringLiteral("squPozPZ") : QStringLiteral("squPozPZMag"));
    otworz(m_liczniki, QStringLiteral("oqPZLiczniki"));
    m_lp = 1;
    m_sumy = TSumy();
    // The first position is added here because Nastepny adds a row only after moving on to it.
    if (!m_poz.Wiersze.empty())
        dodajPozycje();
}

// Without m_dm, TekstPola returns empty texts and Pomin leaves out every block.
void TPrintSourcePZ::Close()
{
    m_dm.reset();
}

// Must run exactly once for each position, or the totals count a row twice or miss it. It sums the
// values already rounded per row, so the totals agree with the printed column.
void TPrintSourcePZ::dodajPozycje()
{
    const TWartosciPozycji p = wartosciPozycji(m_poz.Kolumny, m_poz.Wiersz());
    m_sumy.ZakupNetto += p.ZakupNetto;
    m_sumy.SprzBrutto += p.SprzBrutto;
    m_sumy.SprzVAT += p.SprzVAT;
    m_sumy.ZakupVAT += p.ZakupVAT;
    m_sumy.MarzaNetto += p.MarzaNetto;
    m_sumy.MarzaBrutto += p.MarzaBrutto;
    m_sumy.Roznica += p.Roznica;
    m_sumy.IloscSprz += p.IloscSprz;
    m_sumy.IloscZak += p.IloscZak;
}

bool TPrintSourcePZ::SkipBlock(const TBlockToken &token)
{
    return Pomin(token.Number());
}

bool TPrintSourcePZ::NextBlockRecord(const TBlockToken &token)
{
    return Nastepny(token.Number());
}

// True leaves the block out. Most cases test whether the data the block would show is there, and
// unknown blocks are printed.
bool TPrintSourcePZ::Pomin(int blok)
{
    if (!m_dm)
        return true;
    const auto nagl = [this](const char *kol) { return wartosc(m_nagl.Kolumny, m_nagl.Wiersz(), kol).toString(); };
    switch (blok) {
    case 1: return false;
    // Loads the rates as a side effect, so this call must come before Nastepny(2) and the rate
    // fields. Asking again starts the rates from the first row.
    case 2: otworz(m_stawki, QStringLiteral("squStawkiVAT")); return false;
    case 3: return wartosc(m_poz.Kolumny, m_poz.Wiersz(), "typpoztow").toInt() != 1;
    case 100: return nagl("uwagi").isEmpty();
    case 101: return nagl("nrzapotrz").trimmed().isEmpty();
    case 200: return m_liczniki.Wiersze.empty();
    case 201: return m_liczniki.Koniec;
    case 202: return nagl("kierowca").isEmpty();
    case 405: return nagl("oddzialmagazyn").trimmed().isEmpty();
    case 550: return nagl("korektanazwa").trimmed().isEmpty();
    // Printed only when the bit of value 8 is set in the document state: 12 prints the block, 4
    // leaves it out.
    case 555: return !(wartosc(m_nagl.Kolumny, m_nagl.Wiersz(), "standokumentu").toLongLong() & 8);
    // Needs both the DrukujDuplikat setting and a duplicate in the parameters. Missing settings
    // count as off.
    case 666: {
        TRegAccess *g = GlobalRegAccess();
        const bool duplikaty = g && g->ReadBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujDuplikat"), false);
        return !duplikaty || m_p.Duplikat != 1;
    }
    default: return false;
    }
}

// True means the block has no further record. Blocks not named here print once.
bool TPrintSourcePZ::Nastepny(int blok)
{
    switch (blok) {
    case 1:
        // The number rises before the move is tried, so after the last of 3 positions m_lp stands
        // at 4.
        ++m_lp;
        if (!m_poz.Dalej())
            return true;
        dodajPozycje();
        return false;
    case 2: return !m_stawki.Dalej();
    case 201: return !m_liczniki.Dalej();
    default: return true;
    }
}

void TPrintSourcePZ::GetField(TFieldToken &token)
{
    token.SetString(TekstPola(token.Number()));
}

// Numbers come from the template's tokens, so changing a case changes each layout that uses it.
// Position fields are recomputed from the current row on each call; fields taken from m_sumy show
// the running total so far. An unknown number gives an empty text.
QString TPrintSourcePZ::TekstPola(int nr) const
{
    if (!m_dm)
        return QString();
    const QSqlRecord *h = m_nagl.Wiersz();
    const auto nagl = [&](const char *kol) { return wartosc(m_nagl.Kolumny, h, kol); };
    const auto poz = [&](const char *kol) { return wartosc(m_poz.Kolumny, m_poz.Wiersz(), kol); };
    const auto stawka = [&](const char *kol) { return wartosc(m_stawki.Kolumny, m_stawki.Wiersz(), kol); };
    const auto licznik = [&](const char *kol) { return wartosc(m_liczniki.Kolumny, m_liczniki.Wiersz(), kol); };
    const auto pozycja = [&] { return wartosciPozycji(m_poz.Kolumny, m_poz.Wiersz()); };
    const auto wal = [](const QVariant &v) { return naWalute(v); };
    switch (nr) {
    case 6: return licznik("stan").toInt() == 1 ? QStringLiteral("A") : QStringLiteral("R");
    case 10:
        return nagl("kontrahnazwa").toString() + QStringLiteral("@ul. ") + nagl("ulicanumer").toString()
               + QStringLiteral(", ") + nagl("kodpoczt").toString() + QLatin1Char(' ') + nagl("miejscowosc").toString()
               + QStringLiteral("@NIP ") + nagl("nip").toString();
    case 13: return contractors::MiastoWystawienia();
    case 14: return dzis().toString(QStringLiteral("dd.MM.yyyy"));
    case 20: return contractors::DaneAjenta(nagl("kontrahid").toInt());
    case 30: {
        // Type 19 with transaction type "IP" gets a fixed title; all other documents take theirs
        // from TytulDokumentu.
        const int typ = nagl("typdok").toInt();
        if (typ == 19 && nagl("typtransakcji").toString() == QLatin1String("IP"))
            return QStringLiteral("PRZESUNIĘCIE MIĘDZYMAGAZYNOWE MM+  nr ") + nagl("nrdok").toString();
        return sales::TytulDokumentu(quint16(typ), dzis()) + QStringLiteral(" nr ") + nagl("nrdok").toString();
    }
    case 35: {
        const QString sap = nagl("nrzamsap").toString();
        // The label is dropped together with an empty number, so it never stands alone.
        return sap.isEmpty() ? QString() : QStringLiteral("Nr zamówienia SAP: ") + sap;
    }
    case 40: return nagl("data").toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
    case 50: return nagl("uwagi").toString();
    case 55: return sales::NazwaTypuTransakcji(nagl("typtransakcji").toString(), nagl("transdesc").toString());
    case 60: return nagl("nrzamowienia").toString();
    case 65: return nagl("nrzapotrz").toString();
    case 70: return nagl("korektanazwa").toString();
    case 90: return QString::number(m_lp);
    case 100: return poz("poztownazwa").toString();
    case 101: return QStringLiteral("Numer SENT : ") + nagl("nrzapotrz").toString();
    case 110: return poz("indtow").toString();
    case 115: return poz("sww").toString();
    case 120: return maska(wal(poz("ilosczak")), ",0.####");
    case 125: return maska(m_sumy.IloscZak, ",0.####");
    case 130: return poz("jmzak").toString();
    case 140: return poz("magazyn").toString();
    case 150: return maska(wal(poz("iloscsprz")), ",0.####");
    case 155: return maska(m_sumy.IloscSprz, ",0.####");
    case 160: return poz("jmsprz").toString();
    case 170: return maska(wal(poz("cenasprz")), ",0.00");
    case 180: return maska(pozycja().SprzBrutto, ",0.00");
    case 185:
    case 460: return maska(m_sumy.SprzBrutto, ",0.00");
    case 190: return maska(wal(poz("cenazak")), ",0.000");
    case 200: return maska(wal(poz("zakupnetto")), ",0.0000");
    case 205: return maska(m_sumy.ZakupNetto, ",0.0000");
    case 210: return maska(pozycja().MarzaBrutto, ",0.00");
    case 215: return maska(m_sumy.MarzaBrutto, ",0.00");
    case 220: return maska(pozycja().VATProcent, ",0");
    case 230: return maska(pozycja().ZakupVAT, ",0.00");
    // Net plus VAT in one fraction, net x (100 + rate) / 100, so it is rounded once: 100.00 at 23
    // percent gives 123.00.
    case 240: {
        const TWartosciPozycji p = pozycja();
        return maska(RoundDecRatio(2, __int128(p.ZakupNetto.raw()) * 100 * kSkala + __int128(p.VATProcent.raw()) * p.ZakupNetto.raw(),
                                   kSkala * kSkala * 100),
                     ",0.00");
    }
    case 250: {
        const TWartosciPozycji p = pozycja();
        return maska(p.SprzBrutto - p.SprzVAT, ",0.00");
    }
    case 260: return maska(pozycja().SprzVAT, ",0.00");
    case 265: return maska(pozycja().MarzaProcent, ",0.00");
    case 270: return maska(pozycja().MarzaNetto, ",0.00");
    case 275: return maska(m_sumy.MarzaNetto, ",0.00");
    case 280: {
        const TWartosciPozycji p = pozycja();
        // With equal quantities there is no conversion to show, so dashes are printed in place of
        // an amount.
        return p.IloscZak != p.IloscSprz ? maska(p.Roznica, ",0.00") : QStringLiteral("-----");
    }
    case 285: return maska(m_sumy.Roznica, ",0.00");
    case 290: return maska(wal(poz("waga")), ",0.00000");
    case 291: return poz("atest").toString();
    case 292: return maska(wal(poz("gestosc")), ",0.00000");
    case 293: return maska(wal(poz("iloscewid")), ",0.00");
    case 300: return maska(Currency::fromHundredths(stawka("vatprocent").toLongLong()), "0");
    case 305: {
        // Without a current rate row no letter is looked up, since a missing symbol would be read
        // as 0. The letter is asked for with the document's date.
        if (!m_stawki.Wiersz())
            return QString();
        return VatRateLetter(quint16(stawka("vatsymbol").toInt()), nagl("data").toDateTime());
    }
    case 310: return maska(wal(stawka("wartnettozak")), ",0.0000");
    case 320: return maska(wal(stawka("wartvatzak")), ",0.00");
    case 330: return maska(wal(stawka("wartnettozak")) + wal(stawka("wartvatzak")), ",0.00");
    case 340: return maska(RoundCurrDec(4, m_sumy.ZakupNetto), ",0.0000");
    case 350: return maska(m_sumy.ZakupVAT, ",0.00");
    // The totals are added first and rounded once afterwards.
    case 360: return maska(RoundCurrDec(2, m_sumy.ZakupNetto + m_sumy.ZakupVAT), ",0.00");
    case 405: return nagl("oddzialmagazyn").toString();
    case 410: return maska(wal(stawka("wartbruttosprz")) - wal(stawka("wartvatsprz")), ",0.00");
    case 420: return maska(wal(stawka("wartvatsprz")), ",0.00");
    case 430: return maska(wal(stawka("wartbruttosprz")), ",0.00");
    case 440: return maska(m_sumy.SprzBrutto - m_sumy.SprzVAT, ",0.00");
    case 450: return maska(m_sumy.SprzVAT, ",0.00");
    // MarzaBrutto already has the purchase VAT taken off, so adding ZakupVAT back gives sale gross
    // less purchase net. Example: 27.00 + 23.00 = 50.00 = 150.00 - 100.00.
    case 490: return QStringLiteral("Marża Brutto : ") + maska(m_sumy.MarzaBrutto + m_sumy.ZakupVAT, ",0.00");
    case 500: return sales::NazwaUzytkownika(nagl("uzytkownikid").toInt());
    case 510: return nagl("nrwzdostawcy").toString();
    case 520: return dataTekst(nagl("datawystdokzak"), QStringLiteral("yyyy.MM.dd"));
    case 530: return dataTekst(nagl("dataplatnosci"), QStringLiteral("yyyy.MM.dd"));
    case 540: return sales::NazwaFormyPl(nagl("formaplid").toInt());
    case 600: return nagl("kierowca").toString();
    case 601: return licznik("nazwaskr").toString();
    case 602: return licznik("dystrybutornr").toString();
    case 603: return licznik("wazid").toString();
    case 604: return maska(wal(licznik("licznik")), ",0.00");
    default: return QString();
    }
}

// The template number goes both to WinPrint and into the record, so that Open picks the position
// query belonging to the layout. The record lives on this stack frame; SetParams takes its own
// copy.
int DrukujPZ(TTemplatePrinter &printer, quint16 szablon, qint32 id, const QString &drukarka, bool duplikat)
{
    TParamWydrukuPZ p{id, duplikat ? 1 : 0, szablon};
    return printer.WinPrint(szablon, &p, 1, drukarka, QStringLiteral("PZ"), new TPrintDataSource(5));
}

void DodajWzorcePZ(TTemplateFactory &factory)
{
    // One callback serves the three numbers and tells them apart by the id it receives.
    for (const quint16 id : {WydrukPZ1, WydrukPZ2, WydrukPZ3})
        factory.AddBuiltIn(id, PZTemp);
}

// Takes effect at the next Open, which asks for the database anew.
void SetPZSession(const QSqlDatabase &db)
{
    srodowisko().Sesja = db;
}

// Only the pointer is handed over, so the clock must outlive the printouts that use it.
void SetPZClock(const Clock *clock)
{
    srodowisko().Zegar = clock;
}

} // namespace vask::printouts
