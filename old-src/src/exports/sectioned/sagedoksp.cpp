/*
 * Gathers the rows of a sales document into positions, VAT rates and purchase-cost rows, then
 * writes the document from those three tables. Otworz must come first, as it creates the helpers
 * that read batches and write the warehouse document. For each document the tables are filled
 * through DodajSprzedaz and ZbierzPartie, PoliczVAT derives net, VAT and the totals, and ZapiszSp
 * prints them. Wyczysc empties the tables and totals but keeps the customer rows, which last until
 * Zamknij.
 */
#include "exports/sectioned/sagedoksp.h"

#include "core/settings/regaccess.h"
#include "core/util/rounding.h"
#include "db/sql/sqlquery.h"
#include "exports/sectioned/sagekontrahdet.h"
#include "exports/sectioned/sageslowniki.h"
#include "sales/wartzak.h"

namespace vask::exports::sectioned {

// The raw integer makes an exact grouping key: 4.50 becomes "45000", with no formatting or
// rounding that could merge two different prices.
QString KluczKwoty(Currency c)
{
    return QString::number(c.raw());
}

namespace {

// value x quantity to grosze by RoundDec's rule, exactly.
Currency doGroszy(Currency a, Currency b)
{
    // Both factors carry the scale, so the product is divided by its square: 5.99 x 10.30 gives
    // 61.697, which becomes 61.70.
    return RoundDecRatio(2, __int128(a.raw()) * b.raw(), __int128(Currency::kScale) * Currency::kScale);
}

} // namespace

// Returns the whole line with its "kod =" label, so ZapiszSp adds it as it stands. Type 3 and
// unknown types fall to INNE.
const char *KodRejestru(int formaPlTyp)
{
    switch (formaPlTyp) {
    case 1:
        return "kod =KASA";
    case 2:
        return "kod =BANK";
    case 4:
        return "kod =KARTA";
    default:
        return "kod =INNE";
    }
}

TWierszSp TWierszSp::Czytaj(const db::SqlQuery &q)
{
    TWierszSp w;
    w.PTRID = qint32(q.integer(QStringLiteral("ptrid")));
    w.PozTowID = qint32(q.integer(QStringLiteral("poztowid")));
    w.Nazwa = q.text(QStringLiteral("nazwa"));
    w.NazwaGrupy = q.text(QStringLiteral("nazwagrupy"));
    // The unit is part of the grouping key in Pozycja, so stray blanks would split one item into
    // two positions.
    w.JM = q.text(QStringLiteral("jm")).trimmed();
    w.TypPozTow = int(q.integer(QStringLiteral("typpoztow")));
    w.VATSymbol = int(q.integer(QStringLiteral("vatsymbol")));
    // The rate is stored in hundredths of a percent: 2300 becomes 23, and a fraction of a percent
    // is dropped.
    w.VATProc = int(q.integer(QStringLiteral("vatwartproc")) / 100);
    w.Cena = Currency::fromHundredths(q.integer(QStringLiteral("cenajed")));
    w.CenaBezRabatu = Currency::fromHundredths(q.integer(QStringLiteral("cenajednprzedrabatem")));
    w.Ilosc = q.currency(QStringLiteral("ilosc"));
    // Fuel quantities are stored in hundredths of a litre.
    if (w.TypPozTow == 1)
        w.Ilosc = w.Ilosc.hundredthsToValue();
    w.Brutto = Currency::fromHundredths(q.integer(QStringLiteral("kwota")));
    w.FormaPlTyp = int(q.integer(QStringLiteral("formapltyp")));
    w.FormaPlNazwa = q.text(QStringLiteral("formaplnazwa"));
    return w;
}

TSageDokSp::TSageDokSp(const TSageSrodowisko &env) : TSageSection(env)
{
    NrStacji = Ustawienie(*env.reg, kDokumenty, QStringLiteral("KodStacji"));
    KodDzialu = Ustawienie(*env.reg, kOddzial, QStringLiteral("Kod"));
}

// Defined here, where the types of the two helpers are complete, as deleting them requires.
TSageDokSp::~TSageDokSp() = default;

// ZbierzPartie and ZapiszWZ use these helpers without checking them, so neither may run before
// this or after Zamknij.
void TSageDokSp::Otworz()
{
    m_wartZak = std::make_unique<sales::TdmWartZak>(m_env.db);
    m_wz = std::make_unique<TSageWZ>(m_env);
    m_kontrahenci.clear();
    Wyczysc();
}

void TSageDokSp::Zamknij()
{
    m_wartZak.reset();
    m_wz.reset();
    m_kontrahenci.clear();
    Wyczysc();
}

void TSageDokSp::Wyczysc()
{
    vtPoz.Wyczysc();
    vtTax.Wyczysc();
    vtPozZak.Wyczysc();
    Brutto = Netto = VAT = Currency();
}

QString TSageDokSp::NazwaWiersza(const TWierszSp &w) const
{
    return NazwaPozycji(PaliwoZbiorczo ? grupy : poztow, ZbiorczoPozTow, w.TypPozTow, w.Nazwa, w.NazwaGrupy, w.JM,
                        w.VATSymbol, w.VATProc);
}

// Finds or creates the position whose name, VAT symbol, rate, unit and 'ceny' all match. The
// descriptive fields are filled on creation only, since on a later hit the key guarantees they are
// equal. 'lp' must point to an int; 'nowaOut' may be null.
TPozSp &TSageDokSp::Pozycja(const QString &towar, const TWierszSp &w, const QStringList &ceny, int *lp, bool *nowaOut)
{
    bool nowa = false;
    TPozSp &p = vtPoz.Wiersz(QStringList{towar, QString::number(w.VATSymbol), QString::number(w.VATProc), w.JM} + ceny,
                             &nowa);
    if (nowaOut)
        *nowaOut = nowa;
    if (nowa) {
        p.Towar = towar;
        p.JM = w.JM;
        p.VATSymbol = w.VATSymbol;
        p.VATProc = w.VATProc;
    }
    *lp = vtPoz.Lp(p);
    return p;
}

// Both prices belong to the key, so sales at one price add up while another discount opens a new
// position: 10 and 20 units at 5.99 become one row of 30 and 179.70. Only the "Po" state is
// filled. The returned number is the position's, and ties cost rows to it when passed to
// ZbierzPartie as Lp.
int TSageDokSp::DodajSprzedaz(const QString &towar, const TWierszSp &w)
{
    int lp = 0;
    bool nowa = false;
    TPozSp &p = Pozycja(towar, w, {KluczKwoty(w.CenaBezRabatu), KluczKwoty(w.Cena)}, &lp, &nowa);
    if (nowa) {
        p.Po.Cena = w.Cena;
        p.Po.CenaBezRabatu = w.CenaBezRabatu;
    }
    p.Po.Ilosc += w.Ilosc;
    p.Po.Brutto += w.Brutto;
    // The rate collects the same gross, so PoliczVAT can take the document's totals from the rates
    // alone.
    Stawka(w.VATSymbol, w.VATProc).Po.Brutto += w.Brutto;
    return lp;
}

// The symbol is in the key beside the rate, which keeps an exempt sale (symbol 64) apart from a 0%
// one.
TStawkaSp &TSageDokSp::Stawka(int symbol, int proc)
{
    bool nowa = false;
    TStawkaSp &s = vtTax.Wiersz({QString::number(symbol), QString::number(proc)}, &nowa);
    if (nowa) {
        s.VATSymbol = symbol;
        s.VATProc = proc;
    }
    return s;
}

// One row stands for one sale position at one unit cost, so batches bought at the same cost merge.
// 'nowa' is read here and must not be null.
TPozZak &TSageDokSp::LiniaKosztu(int Lp, const QString &Towar, int VATSymbol, int VATProc, const QString &JM,
                                 Currency cena, bool *nowa)
{
    TPozZak &z = vtPozZak.Wiersz(
        {QString::number(Lp), Towar, QString::number(VATSymbol), QString::number(VATProc), JM, KluczKwoty(cena)}, nowa);
    if (*nowa) {
        z.Towar = Towar;
        z.JM = JM;
        z.LpSprz = Lp;
        z.Cena = z.CenaPrzed = z.CenaPo = cena;
    }
    return z;
}

// Walks the batches behind row PTRID and books each into a cost row. With neither side chosen in
// 'strony' the plain amounts grow; otherwise the before side, the after side or both do, each with
// its own sign. The returned sum adds the cost as a positive step whichever signs were used, and
// is zero when there are no batches.
Currency TSageDokSp::ZbierzPartie(int Lp, const QString &Towar, int VATSymbol, int VATProc, const QString &JM,
                                  qint32 PTRID, const TStronyKosztu &strony, const TWycenaPartii &wycena)
{
    Currency suma;
    const bool plain = !strony.przed && !strony.po;
    sales::TPartiaZak partia;
    for (bool jest = m_wartZak->FirstPartia(PTRID, false, partia); jest; jest = m_wartZak->NextPartia(partia)) {
        const Currency iloscJSprz = partia.IloscJSprz;
        // Also keeps a zero quantity out of the division below.
        if (iloscJSprz <= Currency())
            continue;
        Currency zakupNetto = partia.ZakupNetto;
        // The unit cost is rounded but the cost itself is summed unrounded: 100.00 for 30 units
        // gives 3.3333, while Wart still grows by 100.00.
        Currency cena = RoundDecRatio(4, zakupNetto.raw(), iloscJSprz.raw());
        // Runs before the row is looked up, because the unit cost is part of its key.
        if (wycena)
            wycena(partia, cena, zakupNetto);
        bool nowa = false;
        TPozZak &z = LiniaKosztu(Lp, Towar, VATSymbol, VATProc, JM, cena, &nowa);
        if (plain) {
            z.Ilosc += iloscJSprz;
            z.Wart += zakupNetto;
        }
        if (strony.przed) {
            z.IloscPrzed += strony.dodajPrzed ? iloscJSprz : -iloscJSprz;
            z.WartPrzed += strony.dodajPrzed ? zakupNetto : -zakupNetto;
        }
        if (strony.po) {
            z.IloscPo += strony.dodajPo ? iloscJSprz : -iloscJSprz;
            z.WartPo += strony.dodajPo ? zakupNetto : -zakupNetto;
        }
        suma += zakupNetto;
    }
    return suma;
}

// Splits gross into net and VAT, separately for positions and for rates. Call it once the rows are
// gathered and before ZapiszSp, which prints these totals. It starts the totals from zero, so a
// repeated call does not double them.
void TSageDokSp::PoliczVAT(bool korekta)
{
    const auto podziel = [](TStanPoz &s, int proc) {
        const TPodzialVAT v = PodzialVAT(s.Brutto, proc);
        s.VAT = v.vat;
        s.Netto = v.netto;
    };
    for (TPozSp &p : vtPoz.WierszeDoEdycji()) {
        podziel(p.Po, p.VATProc);
        if (korekta)
            podziel(p.Przed, p.VATProc);
    }
    Brutto = Netto = VAT = Currency();
    for (TStawkaSp &s : vtTax.WierszeDoEdycji()) {
        podziel(s.Po, s.VATProc);
        if (korekta)
            podziel(s.Przed, s.VATProc);
        // A correction's totals are differences: 100.00 before and 80.00 after give -20.00. They
        // come from the rates, so they need not equal the sum of the positions' own splits, which
        // are made one by one.
        Brutto += s.Po.Brutto - (korekta ? s.Przed.Brutto : Currency());
        Netto += s.Po.Netto - (korekta ? s.Przed.Netto : Currency());
        VAT += s.Po.VAT - (korekta ? s.Przed.VAT : Currency());
    }
}

void TSageDokSp::ZapiszWZ(int typDok, qint32 kontrahID, const QString &nrDok, const QString &nrPrev,
                          const QString &formaPl, int formaPlTyp, const QDateTime &data)
{
    // The helper is kept from one document to the next, so its fields are set again on each call;
    // a value left out would carry over from the previous document.
    TSageWZ &wz = *m_wz;
    wz.slList = slList;
    // Passed by address, so the cost rows must be filled beforehand and stay untouched until
    // Zapisz returns.
    wz.vtPoz = &vtPozZak.Wiersze();
    wz.KontrahID = kontrahID;
    wz.Korekta = typDok == 10 || typDok == 17;
    wz.NrDokSprz = nrDok;
    wz.NrDokPrev = nrPrev;
    wz.FormaPl = formaPl;
    wz.FormaPlTyp = formaPlTyp;
    wz.TypDok = typDok;
    wz.Data = data;
    wz.Kontrahenci = &m_kontrahenci;
    wz.Zapisz();
}

// 'polowa' is 0 for a plain position, 1 for the state before a correction and 2 for the state
// after. Only 0 opens its own brace; for 1 and 2 ZapiszSp has already opened "przedKorekta{" or
// "poKorekcie{", and the closing brace at the end of this method ends that block instead.
void TSageDokSp::PozycjaSp(const TDokument &d, int lp, const TPozSp &p, const TStanPoz &s, int polowa)
{
    const QString nr = QString::number(lp);
    if (polowa == 0)
        Dodaj("pozycja{");
    Dodaj("wlasna =1");
    Dodaj((polowa == 1 ? QStringLiteral("id =") : QStringLiteral("id=")) + nr);
    Linia("kod =", p.Towar);
    Dodaj(QStringLiteral("lp =") + nr);
    Dodaj(QStringLiteral("lpsuper =") + nr);
    Dodaj("opis{");
    Linia("opis =", p.Towar);
    Dodaj({"}", "kodObcy ="});
    Linia("ilosc =", Liczba(s.Ilosc, 6));
    Linia("iloscWp =", Liczba(s.Ilosc, 6));
    Linia("jednostkaMiary =", p.JM);
    Linia("jednostkaMiaryWp =", p.JM);
    Dodaj("PKWiU =");
    Linia("cena =", Liczba(s.Cena, 6));
    Dodaj(polowa == 0 ? QStringLiteral("idPozKoryg =0") : QStringLiteral("idPozKoryg =") + nr);
    Dodaj({"flagi = 512", "typflagi =0"});
    Linia("cenaWp =", Liczba(s.Cena, 6));
    Linia(d.cenaCennikowa, Liczba(s.CenaBezRabatu, 6));
    // Each value is rounded to grosze before subtracting, so the discount is the gap between two
    // payable amounts: 10.5 units at 6.00 and 5.90 give 63.00 - 61.95 = 1.05.
    Linia("rabat =", Liczba(doGroszy(s.CenaBezRabatu, s.Ilosc) - doGroszy(s.Cena, s.Ilosc), 6));
    Dodaj("rejestrVAT{");
    Linia("skrot =", d.rejestrVAT);
    Dodaj({"}", "typCeny =1", "rodzajCeny =2"});
    Linia("netto =", Liczba(s.Netto, 4));
    Linia("VAT =", Liczba(s.VAT, 4));
    Linia("brutto =", Liczba(s.Brutto, 6));
    Dodaj({"niePodlega =0.000000", "infoStVAT{"});
    const int S = p.VATSymbol, pr = p.VATProc;
    // Symbol and rate share one number: symbol 1 at 23% gives 123, symbol 64 at 0% gives 6400.
    Dodaj(QStringLiteral("id =") + QString::number(qint64(S) * 100 + pr));
    Dodaj("aktywny =1");
    // The symbol is tested before the rate, otherwise an exempt position, whose rate may be 0,
    // would pass for zero-rated. The description below follows the same order and must stay in
    // step.
    Dodaj(S == 64 ? "typ =4" : S == 1 ? "typ =1" : pr != 0 ? "typ =2" : "typ =3");
    // Written as a fraction: 23 becomes 2300 raw, which is 0.230000.
    Linia("wartosc =", Liczba(Currency::fromRaw(qint64(pr) * 100), 6));
    if (S == 64)
        Dodaj("nazwa =zwolniona");
    else
        Dodaj(QStringLiteral("nazwa =") + (pr >= 0 && pr < 10 ? QString(QChar(0xA0)) : QString()) + QString::number(pr)
              + QLatin1Char('%'));
    Dodaj(S == 64 ? "opis =Stawka zwolniona"
          : S == 1 ? "opis =Stawka podstawowa"
          : pr != 0 ? "opis =Stawka obniżona"
                    : "opis =Stawka zerowa");
    Dodaj("}");
    Linia("wartosc =", Liczba(s.Brutto, 6));
    Linia("wartoscWp =", Liczba(s.WartZak, 6));
    Linia("schematKsiegowania =", polowa == 2 ? d.dekretPoKorekcie : QString());
    Dodaj("}");
}

// Prints what the tables hold and computes no VAT. A correction adds the corrected document's
// number and writes each position as a before and after pair; everything else keeps the same order
// of lines.
void TSageDokSp::ZapiszSp(const TDokument &d)
{
    Dodaj(QStringLiteral("DokumentSp_oddział{"));
    if (d.korekta)
        Linia("kodDokKoryg =", d.kodDokKoryg);
    Linia("numer =", d.numer);
    Linia("typDk =", d.typDk);
    Dodaj(QStringLiteral("nazwa =") + d.nazwa);
    Linia("charakter =", d.charakter);
    Linia("seria =", d.seria);
    Linia("numerWSerii =", d.numerWSerii);
    Linia("dataWystawienia =", DataKropki(d.data));
    Linia("okresNumeracji =3", Rok(d.data));
    Dodaj({"numeracjaWDziale =0", "opis =", "odebranyPrzez =", "znacznik =0", "czyAnulowany =0", "czyImportZPrem =0",
           "metodaVAT =0", "naliczanieVAT =0"});
    Linia("schematKsiegowania =", d.dekret);
    Linia("dataSprzedazy=", DataKropki(d.dataSprzedazy));
    Dodaj({"waluta =", "kurs =1.000000", "przelicznikKursu =1.000000", "kursWp =1.000000"});
    Linia("netto =", Liczba(Netto, 6));
    Linia("vat =", Liczba(VAT, 6));
    Linia("brutto=", Liczba(Brutto, 6));
    Dodaj("niePodlega =0.000000");
    Linia("wartosc =", Liczba(Brutto, 6));
    Linia("wartoscWWalucie =", Liczba(Brutto, 6));
    Dodaj({"rabat =0.000000", "rabatDoWartosci =0", "typCeny =1", "rodzajCeny =2", "dzial{"});
    Linia("kod =", KodDzialu);
    Dodaj({"}", "rodzaj{", "id=3300", "kod =Dokumenty sprzedaży", "}", "katalog{", "nazwa =\\", "}", "rejestr{"});
    Dodaj(KodRejestru(d.formaPlTyp));
    Linia("nazwa =", d.formaPlNazwa);
    Dodaj({"aktywny =1", "typrejestru =0", "}", "formaPl{"});
    Linia("nazwa =", d.formaPlNazwa);
    Dodaj("}");
    Linia("terminPlatnosci =", d.termin.toString(QStringLiteral("yyyy-MM-dd")));
    Dodaj("rejestrVAT{");
    Linia("skrot =", d.rejestrVAT);
    Dodaj("}");
    // The same customer is written under both names; the shared m_kontrahenci serves both passes.
    for (const char *sekcja : {"DaneKh", "DaneOd"}) {
        TSageKontrahDet kh(m_env);
        kh.slList = slList;
        kh.SectionName = QString::fromLatin1(sekcja);
        kh.KH = true;
        kh.ID = d.kontrahID;
        kh.Incydentalny = d.incydentalny;
        kh.Pamiec = &m_kontrahenci;
        kh.Zapisz();
    }
    Dodaj({"osoba{", "kod =Admin", "nazwa =", "}"});
    for (const TPozSp &p : vtPoz.Wiersze()) {
        const int lp = vtPoz.Lp(p);
        if (!d.korekta) {
            PozycjaSp(d, lp, p, p.Po, 0);
            continue;
        }
        Dodaj({"pozycja{", "przedKorekta{"});
        PozycjaSp(d, lp, p, p.Przed, 1);
        Dodaj("poKorekcie{");
        PozycjaSp(d, lp, p, p.Po, 2);
        // Closes the outer "pozycja{"; PozycjaSp has closed the two halves.
        Dodaj("}");
    }
    Dodaj({"transakcjaTw{", "rozliczona =1", "}"});
    if (d.powiazanie) {
        Dodaj({"powiazanie{", "typ =1"});
        Linia("kodDk =", d.kodDkWZ);
        Dodaj({"baza =33", "okDk =1"});
        // Ties each cost row, by its own number as lpObcy, to its sale position as lpSwoj. A
        // position supplied at several unit costs therefore appears several times.
        for (const TPozZak &z : vtPozZak.Wiersze()) {
            Dodaj("rozliczenie{");
            Dodaj(QStringLiteral("lpSwoj =") + QString::number(z.LpSprz));
            Dodaj(QStringLiteral("lpObcy =") + QString::number(vtPozZak.Lp(z)));
            Linia("kodDk =", d.kodDkWZ);
            Dodaj({"baza =33", "okDk =1"});
            // A correction settles only the change: 30 before and 25 after give -5.
            Linia("ilosc =", Liczba(d.korekta ? z.IloscPo - z.IloscPrzed : z.Ilosc, 6));
            Linia("wartosc =", Liczba(d.korekta ? z.WartPo - z.WartPrzed : z.Wart, 6));
            Linia("data =", DataKropki(d.data));
            Dodaj("}");
        }
        Dodaj("}");
    }
    Dodaj("powiazaniePn{");
    // Only type 1, the one KodRejestru maps to KASA, is linked to a payment document, for the full
    // gross. Other forms keep the block with empty fields and a zero value.
    if (d.formaPlTyp == 1) {
        Linia("kodDk =", d.kodDkPn);
        Dodaj("okDk =1");
        Linia("wartosc =", Liczba(Brutto, 6));
        Dodaj({"kurs =1.000000", "kursSecPn =1.000000"});
        Linia("data =", DataMyslniki(d.data));
    } else {
        Dodaj({"kodDk =", "okDk =1", "wartosc =0", "kurs =1.000000", "kursSecPn =1.000000", "data ="});
    }
    Dodaj({"}", "rozrachunek{"});
    Linia("numer =", d.numer);
    Dodaj({"waluta =", "kurs =1.000000"});
    Linia("kwota =", Liczba(Brutto, 6));
    Linia("data_platnosci =", DataMyslniki(d.data));
    Linia("termin =", d.termin.toString(QStringLiteral("yyyy-MM-dd")));
    Dodaj("znacznik =0");
    Linia("opis =NrDok:", d.numer + QStringLiteral("z dnia:") + DataMyslniki(d.data));
    Linia("wartoscrozl =", Liczba(Brutto, 6));
    // The last two braces close "rozrachunek{" and the document itself.
    Dodaj({"ok =1", "}", "}"});
}

} // namespace vask::exports::sectioned
