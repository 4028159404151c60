/*
 * Keeps the fields of the position editor in step with one another and carries them between the
 * dialog and a receipt position. UstawParametry has to run first: it loads the position with its
 * units, VAT and dates, and sets the goods ID that the price proposals and position searches use.
 * The quantity, price, value and VAT handlers end in PrzeliczNarzut, so the markup and the
 * purchase-above-sale flag follow the inputs. Zatwierdz checks the fields without touching the
 * position; PobierzDane then writes them into the same position or a new one.
 */
#include "purchases/receipts/edpoz.h"

#include "core/settings/regaccess.h"
#include "core/ui/numericeditlogic.h"
#include "core/util/rounding.h"
#include "db/sql/sqlquery.h"
#include "purchases/receipts/dostawalogika.h"
#include "purchases/receipts/moddostawa.h"
#include "purchases/receipts/teksty.h"
#include "purchases/receipts/zapiszdostawe.h"

namespace vask::purchases {

namespace {

const QString kDokumentyEd = QStringLiteral("Dokumenty");
const Currency kStoEd = Currency::fromInt(100);
const char *const kSekcja = "DNZEdPoz";

// num / den rounded half up to hundredths, exactly.
Currency wGroszach(__int128 num, __int128 den)
{
    // A zero denominator gives zero instead of an error. With 10 over 3 the result is 3.33.
    return den == 0 ? Currency() : Currency::fromHundredths(RoundHalfUpRatio(num * 100, den));
}

qint64 doGroszy(Currency c) { return RoundHalfUpRatio(__int128(c.raw()) * 100, Currency::kScale); }

// Text that cannot be read as a number counts as zero.
Currency zTekstu(const QString &tekst)
{
    return Currency::fromDecimalString(numtext::plainText(tekst.trimmed())).value_or(Currency());
}

QString nazwaMiary(const QSqlDatabase &db, qint32 id)
{
    db::SqlQuery q(db, QStringLiteral("select nazwa from miary where id = :id"));
    q.bind(QStringLiteral(":id"), id);
    q.run();
    return q.next() ? q.text(QStringLiteral("nazwa")).trimmed() : QString();
}

} // namespace

QString LiteraVAT(qint16 symbol)
{
    switch (symbol) {
    case 1: return QStringLiteral("A");
    case 2: return QStringLiteral("B");
    case 4: return QStringLiteral("C");
    case 8: return QStringLiteral("D");
    case 16: return QStringLiteral("ZW");
    case 32: return QStringLiteral("F");
    case 64: return QStringLiteral("E");
    case 128: return QStringLiteral("NP");
    default: return QStringLiteral("?");
    }
}

TEdPozLogika::TEdPozLogika(TModDostawa &modul) : m_modul(modul)
{
    db::SqlQuery q(modul.Srodowisko().Sesja,
                   QStringLiteral("select id, wartosc, symbol from vat where aktywna = 1 order by symbol, id"));
    q.run();
    while (q.next()) {
        TStawkaEdPoz s;
        s.ID = q.value(QStringLiteral("id")).toInt();
        s.Wartosc = qint16(q.value(QStringLiteral("wartosc")).toInt());
        s.Symbol = qint16(q.value(QStringLiteral("symbol")).toInt());
        // The rate is in hundredths of a per cent: 2300 with symbol 1 reads "A 23%".
        s.Opis = LiteraVAT(s.Symbol) + QLatin1Char(' ')
                 + LiczbaBezZer(Currency::fromHundredths(s.Wartosc), 2)
                 + QLatin1Char('%');
        Stawki.push_back(s);
    }
}

const TStawkaEdPoz *TEdPozLogika::Stawka() const
{
    for (const TStawkaEdPoz &s : Stawki)
        if (s.ID == VatID)
            return &s;
    // VatID may name a rate that is not active and so is not in Stawki. Callers have to accept
    // null: PrzeliczNarzut then reckons with 0 %, and PobierzDane leaves the VAT of an edited
    // record as it is.
    return nullptr;
}

Currency TEdPozLogika::proponowana(Currency cena) const
{
    return Currency::fromHundredths(m_modul.ObliczCeneSprzedazy(doGroszy(cena), m_pozTowID));
}

// Loads poz for editing or, with dodac, as the pattern for an added quantity dodIlosc. The pointer
// is kept for PobierzDane, so poz must stay alive until then.
void TEdPozLogika::UstawParametry(TePozDostawyPZ &poz, bool dodac, Currency dodIlosc)
{
    m_poz = &poz;
    auto &r = *poz.Rec;
    m_pozTowID = r.PozTowID;
    const TDostawaSrodowisko &env = m_modul.Srodowisko();
    const auto towar = m_modul.Przyjecie().Towar(r.PozTowID);
    Tytul = TekstDostawy(kSekcja, "sDostNZCap", QStringLiteral("Edycja pozycji PZ"));
    if (towar) {
        Nazwa = towar->Nazwa.text().trimmed();
        Indeks = towar->IndTow.text().trimmed();
        Miejsca = qBound(0, towar->DecNum, 4);
    }
    JednZakupu = nazwaMiary(env.Sesja, r.JedZakupuID);
    JednSprzedazy = nazwaMiary(env.Sesja, r.JedSprzID);
    Zaleznosc = env.Pool ? sales::WielkoscRelacjiJednostek(*env.Pool, r.JedZakupuID, r.JedSprzID) : 0;
    // Without a pool or a positive relation, one purchase unit counts as one sale unit.
    // PrzeliczNarzut divides by this number, so it must stay above zero.
    if (Zaleznosc <= 0)
        Zaleznosc = 1;

    VatID = r.VatID;
    VatEdytowalny = env.Globalne && env.Globalne->ReadBool(kDokumentyEd, QStringLiteral("WyborVATNaPZ"), false);

    const bool prasa = (towar ? towar->SubTypPozTow : poz.SubTypPozTow) == 2;
    if (prasa) {
        Tytul += QStringLiteral(" -") + TekstDostawy(kSekcja, "sDostNZCapPrasa", QStringLiteral("Prasa"));
        GrupaDaty = TekstDostawy(kSekcja, "sDostNZGroupBoxZwrotPrasy", QStringLiteral("Termin zwrotu pra&sy"));
        EtykietaDaty = TekstDostawy(kSekcja, "sDostNZLabDataZwrotu", QStringLiteral("Data zwrotu"));
    } else {
        GrupaDaty = TekstDostawy(kSekcja, "sDostNZCheckBoxTerminWaznosci", QStringLiteral("Termin ważn&ości"));
        EtykietaDaty = TekstDostawy(kSekcja, "sDostNZLabDataWaznosci", QStringLiteral("Data ważności"));
    }

    const QDate dzis = (env.Zegar ? *env.Zegar : systemClock()).now().date();
    // While no date has been set on the position, the goods' number of days decides: 0 means
    // open-ended, and 30 or -30 both give today plus 30. Later an invalid DataWaznosci means
    // open-ended, which is how PobierzDane stores it. Tomorrow merely fills the date field in the
    // open-ended cases.
    if (!poz.DataUstawiona) {
        const qint32 dni = towar ? towar->IloscDniWaznosci : 0;
        Bezterminowo = dni == 0;
        Data = dni != 0 ? dzis.addDays(qAbs(dni)) : dzis.addDays(1);
    } else if (!poz.DataWaznosci.isValid()) {
        Bezterminowo = true;
        Data = dzis.addDays(1);
    } else {
        Bezterminowo = false;
        Data = poz.DataWaznosci.date();
    }

    Ilosc = dodac ? dodIlosc : r.Ilosc;
    // CenaJed holds hundredths, so 1250 becomes 12.50 here; PobierzDane multiplies it back.
    Cena = r.CenaJed.dividedBy(kStoEd);
    // This changes the record itself before any OK, using its own quantity and not the added one.
    // A merge in PobierzDane adds to this value.
    if (r.ZakupNetto == Currency())
        r.ZakupNetto = Cena.multipliedBy(r.Ilosc);
    Wartosc = dodac ? Cena.multipliedBy(Ilosc) : r.ZakupNetto;
    IloscSprz = Ilosc.multipliedBy(Currency::fromInt(Zaleznosc));
    // In the StalyNarzut mode the stored sale price gives way to the proposal as soon as the
    // position is loaded.
    CenaSprz = m_modul.TrybCeny() == StalyNarzut ? proponowana(Cena) : Currency::fromHundredths(r.CenaSprzed);

    Przecena = poz.Przecena;
    PrzecenaZablokowana = env.Globalne && env.Globalne->ReadBool(kDokumentyEd, QStringLiteral("AutoPrzecenaMag"), false);
    if (PrzecenaZablokowana)
        Przecena = true;
    CenaSprzEdytowalna = !poz.StalaCena;
    // Has to come last, as it reads the quantity, both prices, the VAT and the unit relation set
    // above.
    przeliczSprzedaz();
}

void TEdPozLogika::PodpowiedzCeny(Currency cena)
{
    CenaSprz = cena;
    CenaSprzPogrubiona = true;
    przeliczSprzedaz();
}

void TEdPozLogika::przeliczSprzedaz()
{
    WartoscSprz = CenaSprz.multipliedBy(IloscSprz);
    PrzeliczNarzut();
}

void TEdPozLogika::ZmienIlosc(Currency ilosc)
{
    Ilosc = ilosc;
    IloscSprz = ilosc.multipliedBy(Currency::fromInt(Zaleznosc));
    przeliczSprzedaz();
    // Going through the price handler renews the purchase value, and also puts the proposal in
    // place of a sale price typed earlier.
    ZmienCene(Cena);
}

void TEdPozLogika::ZmienCene(Currency cena, bool wartoscMaFokus)
{
    Cena = cena;
    if (!wartoscMaFokus)
        Wartosc = cena.multipliedBy(Ilosc);
    // The proposal follows the purchase price in every mode, a fixed price too.
    CenaSprz = proponowana(cena);
    przeliczSprzedaz();
}

void TEdPozLogika::ZmienWartosc(Currency wartosc)
{
    Wartosc = wartosc;
    // The value stays as typed and the price is derived from it: 10.00 for a quantity of 3 gives
    // 3.33. Without the true argument the value would jump to 9.99. A zero quantity gives a zero
    // price.
    ZmienCene(Ilosc == Currency() ? Currency() : wGroszach(wartosc.raw(), Ilosc.raw()), true);
}

void TEdPozLogika::ZmienCeneSprz(Currency cena)
{
    CenaSprz = cena;
    przeliczSprzedaz();
}

void TEdPozLogika::ZmienVAT(qint32 vatID)
{
    VatID = vatID;
    PrzeliczNarzut();
}

// Compares the sale price with the gross purchase price of one sale unit. With Cena 10.00, a
// relation of 1 and 23 % VAT the gross is 12.30; a sale price of 15.00 then gives a markup of
// about 21.95 %. The base is the purchase, unlike the margin of MarzaPozycji, which divides by the
// sale.
void TEdPozLogika::PrzeliczNarzut()
{
    // Cleared first, so that the early returns leave no result of an earlier price behind. A zero
    // purchase price therefore never raises the flag.
    Narzut = Currency();
    CenaZakupuWiekszaNizSprzed = false;
    if (!(Cena > Currency()))
        return;
    const TStawkaEdPoz *s = Stawka();
    const qint64 stawka = s ? s->Wartosc : 0;
    const Currency f = Cena.dividedBy(Currency::fromInt(Zaleznosc));
    const Currency brutto = RoundCurrDec(2, f) + wGroszach(__int128(f.raw()) * stawka, __int128(10000) * Currency::kScale);
    if (brutto == Currency())
        return;
    Narzut = (CenaSprz - brutto).mulDiv(kStoEd, brutto);
    CenaZakupuWiekszaNizSprzed = RoundCurrDec(2, CenaSprz) < brutto;
}

// The checks run in a fixed order and stop at the first refusal, so the user sees one message at a
// time.
bool TEdPozLogika::Zatwierdz(const TOdpowiedzi &odp)
{
    FokusCena = false;
    TRegAccess *g = m_modul.Srodowisko().Globalne;
    auto opcja = [g](const char *nazwa, bool domyslnie) {
        return g ? g->ReadBool(kDokumentyEd, QLatin1String(nazwa), domyslnie) : domyslnie;
    };
    const QString ostrzezenie = QStringLiteral("Ostrzeżenie");
    PrzeliczNarzut();
    if (CenaZakupuWiekszaNizSprzed) {
        // With this setting on, the sale below purchase is refused outright; otherwise the user
        // may accept it.
        if (opcja("PZSprCenaSprzWiekszaOdZakupu", false)) {
            odp.Ostrzez(ostrzezenie, QStringLiteral("Wartość zakupu jest większa niż wartość sprzedaży !\r\n"
                                                    "Sprawdź ceny zakupu i sprzedaży !"));
            return false;
        }
        if (!odp.Pytaj(QStringLiteral("Wartość zakupu jest większa niż wartość sprzedaży !\r\n"
                                      "Czy mimo to chcesz zatwierdzić pozycję?"))) {
            FokusCena = true;
            return false;
        }
    }
    // The smallest quantity the shown decimals can express: 1 for Miejsca 0, 0.001 for 3. Zero and
    // negative quantities fail the test too.
    const Currency najmniej = Currency::fromRaw(Currency::kScale / [this] {
        qint64 p = 1;
        for (int i = 0; i < Miejsca; ++i)
            p *= 10;
        return p;
    }());
    if (Ilosc < najmniej) {
        odp.ZlaIlosc();
        return false;
    }
    if (!opcja("PZCenaZakZerowa", true) && Cena == Currency()) {
        odp.Ostrzez(ostrzezenie, QStringLiteral("Cena zakupu nie może być zerowa !!!"));
        return false;
    }
    if (!opcja("PZCenaSprzZerowa", true) && CenaSprz == Currency()) {
        odp.Ostrzez(ostrzezenie, QStringLiteral("Cena sprzedaży nie może być zerowa !!!"));
        return false;
    }
    // Stored after the last check, so a refused OK leaves the setting alone.
    if (g)
        g->WriteBool(kDokumentyEd, QStringLiteral("PrzecenMagazyn"), Przecena);
    return true;
}

// On cancel no position is changed and wybranoNowa stays false, so PobierzDane goes on with the
// marks as they were.
bool TEdPozLogika::wyborCeny(QStringList listaCen, qint64 nowaCena, bool dodac, bool &wybranoNowa)
{
    wybranoNowa = false;
    listaCen << numtext::formatCurrency(Currency::fromHundredths(nowaCena), QStringLiteral("0.00"));
    QString wybrana;
    if (!m_modul.Widok().WyborCeny(listaCen, wybrana))
        return false;
    const qint64 wybranaH = doGroszy(zTekstu(wybrana));
    wybranoNowa = dodac && wybranaH == nowaCena;
    // With 5.00 and 6.00 listed, choosing 6.00 marks that position and unmarks the one at 5.00.
    // Choosing the new price while adding unmarks both, and the caller marks the new position
    // instead.
    for (const QString &c : listaCen) {
        TePozDostawyPZ *p = m_modul.ZnajdzPozycjeCenySprz(m_pozTowID, doGroszy(zTekstu(c)), VatID);
        if (p)
            p->Przecena = !wybranoNowa && p->Rec->CenaSprzed == wybranaH;
    }
    return true;
}

void TEdPozLogika::PobierzDane(bool dodac, QStringList listaCen)
{
    if (!m_poz)
        return;
    TePozDostawyPZ *poz = m_poz;
    auto &r = *poz->Rec;
    Currency cena = Cena;
    if (cena == Currency() && Ilosc != Currency())
        cena = wGroszach(Wartosc.raw(), Ilosc.raw());
    // Rounded to hundredths before scaling, so that the comparison with the stored CenaJed below
    // is exact.
    const Currency cenaJed = Currency::fromHundredths(doGroszy(cena)).multipliedBy(kStoEd);
    const qint64 cenaSprz = doGroszy(CenaSprz);
    const TStawkaEdPoz *s = Stawka();

    // An addition with the same prices and VAT is merged into the loaded position; a difference in
    // any of them needs a position of its own.
    if (dodac && cenaSprz == r.CenaSprzed && cenaJed == r.CenaJed && VatID == r.VatID) {
        r.Ilosc += Ilosc;
        r.ZakupNetto += Wartosc;
        r.IloscSprz += IloscSprz;
    } else if (dodac) {
        bool flaga = false;
        // Asked before the new position exists, so the marking loop cannot meet it; its own mark
        // comes from flaga.
        if (Przecena && !listaCen.isEmpty())
            wyborCeny(listaCen, cenaSprz, true, flaga);
        TePozDostawyPZ *nowa = m_modul.NowaPozycja(m_pozTowID, r.EAN.text(), VatID);
        if (!nowa)
            return;
        poz = nowa;
        // From here Pozycja() returns the new position, not the pattern.
        m_poz = nowa;
        auto &n = *nowa->Rec;
        n.Ilosc = Ilosc;
        n.CenaSprzed = qint32(cenaSprz);
        n.IloscSprz = IloscSprz;
        n.ZakupNetto = Wartosc;
        n.CenaJed = cenaJed;
        nowa->Przecena = flaga;
    } else {
        if (s) {
            r.VatID = s->ID;
            r.VatProcent = s->Wartosc;
            r.VatSymbol = s->Symbol;
        }
        r.Ilosc = Ilosc;
        r.CenaSprzed = qint32(cenaSprz);
        r.IloscSprz = IloscSprz;
        r.ZakupNetto = Wartosc;
        r.CenaJed = cenaJed;
        if (!Przecena) {
            poz->Przecena = false;
        } else if (listaCen.isEmpty()) {
            poz->Przecena = true;
        } else {
            bool nowa = false;
            // The record already holds the new sale price, which wyborCeny compares with the
            // chosen one.
            wyborCeny(listaCen, cenaSprz, false, nowa);
        }
    }
    // Applies to the merged, new and edited position alike; a merge thus replaces the earlier
    // date.
    poz->DataUstawiona = true;
    poz->DataWaznosci = Bezterminowo ? QDateTime() : Data.startOfDay();
}

} // namespace vask::purchases
