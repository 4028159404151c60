// Cost documents: the save's checks, the line's recalculation, and one
// document edited in a session of its own (invisible before the save,
// nothing left behind when abandoned, its number kept on later edits).

#include "warehouse/costs/dmdokkoszt.h"
#include "warehouse/costs/rejestrdokkoszt.h"

#include "warehouse/costs/dokkosztfixture.h"

#include <gtest/gtest.h>

namespace vask::warehouse {
namespace {

using test::C;
using test::DokKosztTest;
using test::kTeraz;

// A candidate that passes all the checks, so a case only spoils what it wants refused. Two values
// sit right on their limits: "ABC" has the minimum of three characters, and the due date is the
// very day of the cost.
TDokKosztDoSprawdzenia poprawny()
{
    return {.DataKosztu = kTeraz, .TerminZaplaty = kTeraz.date(), .IloscPozycji = 1,
            .NrKosztu = QStringLiteral("ABC"), .Brutto = C("10"), .NrKosztuZajety = false};
}

TEST(SprawdzDokKosztTest, EachFailedCheckAddsItsLineToOneWarning)
{
    struct Przypadek
    {
        const char *opis;
        // Applied to a fresh poprawny() in the loop below, so no case inherits the changes of the
        // one before it.
        std::function<void(TDokKosztDoSprawdzenia &)> zmiana;
        QString ostrzezenie;
    };
    // A failed check brings its own leading line break, so even a single warning starts with one.
    // The texts are compared exactly, down to the blank after "(min 3 znaki).".
    const QString nl = QStringLiteral("\r\n");
    const QList<Przypadek> przypadki{
        {"all good", [](auto &) {}, QString()},
        {"exactly a year back", [](auto &d) { d.DataKosztu = kTeraz.addDays(-365); },
         nl + QStringLiteral("Błędna data powstania kosztu.")},
        {"a year back less a minute", [](auto &d) {
             // The lower limit is exclusive: 365 days back to the minute is refused, one minute
             // later is accepted.
             d.DataKosztu = kTeraz.addDays(-365).addSecs(60);
             d.TerminZaplaty = d.DataKosztu.date();
         }, QString()},
        {"exactly a year ahead", [](auto &d) {
             // The upper limit is inclusive, unlike the lower one. The due date has to move along,
             // because a cost dated 2027-12-10 with payment due on 2026-12-10 would add the due
             // date warning as well.
             d.DataKosztu = kTeraz.addDays(365);
             d.TerminZaplaty = d.DataKosztu.date();
         }, QString()},
        {"a year ahead and a minute", [](auto &d) {
             d.DataKosztu = kTeraz.addDays(365).addSecs(60);
             d.TerminZaplaty = d.DataKosztu.date();
         }, nl + QStringLiteral("Błędna data powstania kosztu.")},
        {"due before the cost", [](auto &d) { d.TerminZaplaty = kTeraz.date().addDays(-1); },
         nl + QStringLiteral("Data powstania kosztu nie może być starsza od terminu zapłaty.")},
        {"no line", [](auto &d) { d.IloscPozycji = 0; }, nl + QStringLiteral("Brak pozycji.")},
        {"AB", [](auto &d) { d.NrKosztu = QStringLiteral("AB"); },
         nl + QStringLiteral("Brak numeru dokumentu kosztu (min 3 znaki). ")},
        {"AB in blanks", [](auto &d) { d.NrKosztu = QStringLiteral("  AB  "); },
         nl + QStringLiteral("Brak numeru dokumentu kosztu (min 3 znaki). ")},
        {"zero gross", [](auto &d) { d.Brutto = Currency(); },
         nl + QStringLiteral("Wartość dokumentu nie może być równa zero.")},
        {"number taken", [](auto &d) { d.NrKosztuZajety = true; },
         nl + QStringLiteral("Nr kosztu dla wybranego kontrahenta został już zapisany w innym dokumencie.")},
        {"all at once", [](auto &d) {
             // The lines come in the order of the checks, which is lines, number, gross, and
             // follow one another with nothing but their own leading breaks between them.
             d.IloscPozycji = 0;
             d.NrKosztu = QStringLiteral("X");
             d.Brutto = Currency();
         }, nl + QStringLiteral("Brak pozycji.") + nl + QStringLiteral("Brak numeru dokumentu kosztu (min 3 znaki). ") +
                nl + QStringLiteral("Wartość dokumentu nie może być równa zero.")},
    };
    for (const Przypadek &p : przypadki) {
        TDokKosztDoSprawdzenia d = poprawny();
        p.zmiana(d);
        EXPECT_EQ(SprawdzDokKoszt(d, kTeraz), p.ostrzezenie) << p.opis;
    }
}

TEST(PozycjaDokKosztuTest, ValuesFollowTheFieldTyped)
{
    const Currency vat23 = C("23");
    // The gross value was typed, so net and price are derived from it: 123 / 1.23 = 100 net, and
    // 123 / 1 = 123 a unit. The rate is passed as a percentage, 23 and not 0.23.
    TWartosciPozycji w = PoZmianieBrutto({.Ilosc = C("1"), .Brutto = C("123")}, vat23);
    EXPECT_EQ(w.Netto, C("100"));
    EXPECT_EQ(w.Cena, C("123"));
    EXPECT_EQ(w.Brutto - w.Netto, C("23"));

    // From the net value the gross comes first, 100 * 1.23 = 123, and the price is then 123 / 2 =
    // 61.5. Cena is therefore a gross unit price.
    w = PoZmianieNetto({.Ilosc = C("2"), .Netto = C("100")}, vat23);
    EXPECT_EQ(w.Brutto, C("123"));
    EXPECT_EQ(w.Cena, C("61.5"));

    // Grosze rounded half up: 0.05 net at 23 % is 0.0615 gross.
    w = PoZmianieNetto({.Ilosc = C("1"), .Netto = C("0.05")}, vat23);
    EXPECT_EQ(w.Brutto, C("0.06"));

    // Price and quantity lead to the gross, 3 * 12.30 = 36.90, and only then to the net, 36.90 /
    // 1.23 = 30.
    w = PoZmianieCenyLubIlosci({.Ilosc = C("3"), .Cena = C("12.30")}, vat23);
    EXPECT_EQ(w.Brutto, C("36.9"));
    EXPECT_EQ(w.Netto, C("30"));

    // A changed rate leaves a line without quantity as it was.
    const TWartosciPozycji bezIlosci{.Cena = C("5"), .Brutto = C("7")};
    // Price times quantity would be 5 * 0 = 0 here and would wipe out the gross of 7.
    EXPECT_EQ(PoZmianieStawki(bezIlosci, C("8")).Brutto, C("7"));
    // The price stays and the net follows the new rate: 2 * 5.40 = 10.80 gross, 10.80 / 1.08 = 10
    // net.
    EXPECT_EQ(PoZmianieStawki({.Ilosc = C("2"), .Cena = C("5.40")}, C("8")).Netto, C("10"));
}

TEST(PozycjaDokKosztuTest, OkIsRefusedForTheFirstMissingField)
{
    const TWartosciPozycji pelna{.Ilosc = C("1"), .Cena = C("1"), .Brutto = C("1"), .Netto = C("0.81")};
    struct Przypadek
    {
        TWartosciPozycji w;
        bool jednostka;
        // Index of the refused field: 0 quantity, 1 price, 2 net, 3 gross, 4 unit of measure, and
        // -1 when the line is accepted.
        int pole;
        const char *tekst;
    };
    // A field left out of the initializer stays at zero, which is how a case marks it as missing.
    // The unit is passed separately as a flag, as it is no part of the values.
    const QList<Przypadek> przypadki{
        {{.Cena = C("1"), .Brutto = C("1"), .Netto = C("1")}, true, 0, "Ilość nie może być równa 0 !"},
        {{.Ilosc = C("1"), .Brutto = C("1"), .Netto = C("1")}, true, 1, "Cena jednostkowa nie może być równa 0 !"},
        {{.Ilosc = C("1"), .Cena = C("1"), .Brutto = C("1")}, true, 2, "Wartość netto nie może być równa 0 !"},
        {{.Ilosc = C("1"), .Cena = C("1"), .Netto = C("1")}, true, 3, "Wartość brutto nie może być równa 0 !"},
        {pelna, false, 4, "Jednostka miary musi być podana !"},
        {pelna, true, -1, ""},
    };
    for (const Przypadek &p : przypadki) {
        int pole = -1;
        EXPECT_EQ(SprawdzPozycje(p.w, p.jednostka, &pole), QString::fromUtf8(p.tekst)) << p.tekst;
        EXPECT_EQ(pole, p.pole) << p.tekst;
    }
}

TEST_F(DokKosztTest, ANewDocumentIsUnseenUntilSavedAndGoneWhenAbandoned)
{
    {
        // The inner block bounds the module's life. It is destroyed without Zapisz, and that alone
        // has to discard the document.
        auto dm = modul();
        dm->KontrahentID = 5;
        dm->Nowy(3);
        // The document has its id as soon as Nowy returns, long before the save, so a positive id
        // does not mean that the row exists for others.
        EXPECT_GT(dm->NaglDokKosztID(), 0);
        dm->ZapiszPozycje({.NazwaPozycji = QStringLiteral("Sprzątanie"), .ILOSC = C("1"), .CENABRUTTO = C("50"),
                           .WARTBRUTTO = C("50"), .WARTNETTO = C("40.65")});
        // The module reads its own unsaved line back, while the counts below go through another
        // session and find nothing.
        EXPECT_EQ(dm->Pozycje().size(), 1);
        // Another workstation (the main session here) sees nothing yet.
        EXPECT_EQ(rows("select count(*) from nagldokkoszt"), "0");
        EXPECT_EQ(rows("select count(*) from pozdokkoszt"), "0");
    }
    // Counted again after the module is gone, as its destruction must not commit what was left
    // open.
    EXPECT_EQ(rows("select count(*) from nagldokkoszt"), "0");
    EXPECT_EQ(rows("select count(*) from pozdokkoszt"), "0");
}

TEST_F(DokKosztTest, SavingNumbersOnceAndAnEditKeepsTheNumber)
{
    const qint32 id = zapisany(5, QStringLiteral("FV/1/12"));
    // The 5 is the supplier set before Nowy and the 3 the user passed to it; the time is that of
    // the manual clock. The document number is only checked for being filled in, so the test does
    // not depend on its format.
    EXPECT_EQ(rows("select kontrahentid, uzytkownikid, nrdokkoszt, typdok, stan, datawyst, datawystdokkoszt, "
                   "wartbrutto, wartvat, wartnetto, nrdok <> '' from nagldokkoszt"),
              "5 3 FV/1/12 1 0 2026-12-10T10:00:00.000 2026-12-10 123.0000 23.0000 100.0000 true");
    // The fixture passes the name as " Usługa " and leaves the line's VAT unset: the name is
    // stored trimmed, and the VAT is worked out as 123 - 100 = 23.
    EXPECT_EQ(rows("select nazwapozycji, poztowid, wartvat from pozdokkoszt"), "Usługa 0 23.0000");
    const std::string nr = rows("select nrdok from nagldokkoszt");

    auto dm = modul();
    dm->Edycja(id);
    EXPECT_EQ(dm->KontrahentID, 5);
    // The header is fetched, changed in one field and handed back whole, so the other fields keep
    // what the document had.
    TNaglDokKoszt n = dm->Naglowek();
    n.NRDokKoszt = QStringLiteral("FV/1/12/K");
    // This writes the header within the module's session only; Zapisz is what makes it visible to
    // the queries below.
    dm->ZapiszNaglowek(n);
    dm->Zapisz();
    EXPECT_EQ(rows("select nrdok from nagldokkoszt"), nr);
    EXPECT_EQ(rows("select nrdokkoszt from nagldokkoszt"), "FV/1/12/K");

    // A second document gets the next number.
    zapisany(5, QStringLiteral("FV/2/12"));
    EXPECT_EQ(rows("select count(distinct nrdok) from nagldokkoszt"), "2");
}

TEST_F(DokKosztTest, AnAbandonedEditLeavesTheSavedDocumentAsItWas)
{
    const qint32 id = zapisany(5, QStringLiteral("FV/1/12"));
    {
        auto dm = modul();
        dm->Edycja(id);
        for (const TPozDokKoszt &p : dm->Pozycje())
            dm->UsunPozycje(p.PozDokKosztID);
        dm->ZapiszZaplate({.DATAWYST = kTeraz.date(), .OPIS = QStringLiteral("gotówka"), .KWOTA = C("10")});
        // The gross is summed from the lines alone. With the line removed it is zero, although a
        // payment of 10 has just been added.
        EXPECT_EQ(dm->Suma().Brutto, Currency());
    }
    // The removed line is still there and the payment never arrived: both changes went away with
    // the module's session.
    EXPECT_EQ(rows("select count(*) from pozdokkoszt"), "1");
    EXPECT_EQ(rows("select count(*) from dokkosztzaplata"), "0");
}

TEST_F(DokKosztTest, TheAmountToPayIsGrossLessThePayments)
{
    auto dm = modul();
    dm->KontrahentID = 5;
    dm->Nowy(3);
    // The two lines add up to 123 + 10 = 133 gross and 100 + 8.13 = 108.13 net. Nothing is saved
    // in this test, so the sums have to follow the unsaved rows.
    dm->ZapiszPozycje({.ILOSC = C("1"), .CENABRUTTO = C("123"), .WARTBRUTTO = C("123"), .WARTNETTO = C("100")});
    dm->ZapiszPozycje({.ILOSC = C("2"), .CENABRUTTO = C("5"), .WARTBRUTTO = C("10"), .WARTNETTO = C("8.13")});
    EXPECT_EQ(dm->Suma().DoZaplaty(), C("133"));
    const qint32 zaplata = dm->ZapiszZaplate({.DATAWYST = kTeraz.date(), .KWOTA = C("100")});
    EXPECT_EQ(dm->Suma().DoZaplaty(), C("33"));
    // Passing the id returned above replaces the payment of 100 by 133. A second payment beside it
    // would make 233 paid and leave -100 instead of zero.
    dm->ZapiszZaplate({.DokKosztZaplataID = zaplata, .DATAWYST = kTeraz.date(), .KWOTA = C("133")});
    const TDokKosztSuma s = dm->Suma();
    EXPECT_EQ(s.DoZaplaty(), Currency());
    // VAT is the difference of the two sums, 133 - 108.13 = 24.87.
    EXPECT_EQ(s.Vat, C("24.87"));
    EXPECT_EQ(s.Netto, C("108.13"));
    dm->UsunZaplate(zaplata);
    EXPECT_EQ(dm->Suma().Zaplacono, Currency());
}

TEST_F(DokKosztTest, ASuppliersNumberIsTakenWhateverItsCaseButNotForAnother)
{
    const qint32 id = zapisany(5, QStringLiteral("ABC"));
    auto dm = modul();
    // The last argument is the id of the document being edited, which is left out of the search; 0
    // leaves out none, as for a document not saved yet.
    EXPECT_TRUE(dm->CzyNrKosztuIstniejeDlaInnegoDok(QStringLiteral("abc"), 5, 0));
    EXPECT_FALSE(dm->CzyNrKosztuIstniejeDlaInnegoDok(QStringLiteral("abc"), 6, 0));
    EXPECT_FALSE(dm->CzyNrKosztuIstniejeDlaInnegoDok(QStringLiteral("ABD"), 5, 0));
    // The document itself does not count.
    EXPECT_FALSE(dm->CzyNrKosztuIstniejeDlaInnegoDok(QStringLiteral("ABC"), 5, id));
}

TEST_F(DokKosztTest, DeletedAndRestoredByTheStateBit)
{
    const qint32 id = zapisany(5, QStringLiteral("ABC"));
    exec(QStringLiteral("update nagldokkoszt set stan = 4"));
    // Anuluj needs no Zapisz: the temporary module ends with this statement and the main session
    // already sees the new state. The 4 becomes 1 and not 5, so the earlier value is replaced.
    modul()->Anuluj(id);
    EXPECT_EQ(rows("select stan from nagldokkoszt"), "1");
    exec(QStringLiteral("update nagldokkoszt set stan = 5"));
    // Restoring clears the lowest bit alone, 5 to 4, and keeps the rest of the state.
    modul()->Przywroc(id);
    EXPECT_EQ(rows("select stan from nagldokkoszt"), "4");

    auto dm = modul();
    try {
        // Only one document exists here, so an id 100 higher matches nothing. That must end in an
        // error rather than in an update of no rows.
        dm->Anuluj(id + 100);
        ADD_FAILURE() << "no error for a missing document";
    } catch (const EDokKoszt &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Nie znaleziono dokumentu do edycji"));
    }
    EXPECT_THROW(dm->Edycja(id + 100), EDokKoszt);
}

// The register: what is left to pay, the filters and the colours.
class RejestrDokKosztTest : public DokKosztTest
{
protected:
    // Lists the register as "number amount" pairs in its own order, so the expected strings check
    // the sorting too. A new register is made for each call and no filter carries over.
    QString lista(TFiltrDokKoszt f, qint32 kontrahent = 0)
    {
        TRejestrDokKoszt r(db(), database().params(), &zegar);
        r.Filtr = f;
        // The supplier filter takes both a switch and an id. Without a supplier the switch stays
        // off and the documents of all suppliers are listed.
        r.DlaKontrahenta = kontrahent > 0;
        r.FiltrKontrahentID = kontrahent;
        QStringList l;
        for (const TWierszDokKoszt &w : r.Lista())
            l << QStringLiteral("%1 %2").arg(w.NRDOKKOSZT, w.KWOTADOZAPLATY.toDecimalString(2));
        return l.join(QStringLiteral(", "));
    }
};

TEST_F(RejestrDokKosztTest, FiltersByStateAmountLeftDueDateAndSupplier)
{
    const qint32 nadplata = zapisany(5, QStringLiteral("NAD"));
    const qint32 zaplacony = zapisany(5, QStringLiteral("ZAP"));
    const qint32 dzis = zapisany(6, QStringLiteral("DZIS"));
    const qint32 jutro = zapisany(6, QStringLiteral("JUTRO"));
    const qint32 usuniety = zapisany(5, QStringLiteral("USU"));
    TRejestrDokKoszt r(db(), database().params(), &zegar);
    // Each document is worth 123, so 200 leaves -77, an overpayment, and the 123 below leaves
    // exactly zero.
    r.SzybkaZaplata(nadplata, {.DATAWYST = kTeraz.date(), .OPIS = QStringLiteral("przelew"), .KWOTA = C("200")});
    r.SzybkaZaplata(zaplacony, {.DATAWYST = kTeraz.date(), .KWOTA = C("123")});
    // The clock stands still, so all documents share one time of issue. Adding as many minutes as
    // the id makes the later ones newer and the order of the list, newest first, predictable. Only
    // the first statement is limited to one document.
    exec(QStringLiteral("update nagldokkoszt set dataterminzaplaty = '2026-12-11' where nagldokkosztid = %1;"
                        "update nagldokkoszt set datawyst = datawyst + interval '1 minute' * nagldokkosztid")
             .arg(jutro));
    // The same call deletes or restores depending on the register's filter. Here it deletes;
    // further down, under "Usunięte", it brings the document back.
    r.UsunLubPrzywroc(usuniety);
    (void)dzis;

    EXPECT_EQ(lista(TFiltrDokKoszt::Wszystkie), "JUTRO 123.00, DZIS 123.00, ZAP 0.00, NAD -77.00");
    // Anything other than zero counts as left to pay, so the overpaid document is listed too.
    EXPECT_EQ(lista(TFiltrDokKoszt::DoZaplaty), "JUTRO 123.00, DZIS 123.00, NAD -77.00");
    EXPECT_EQ(lista(TFiltrDokKoszt::Zaplacone), "ZAP 0.00");
    // Due today is before the current date and time.
    EXPECT_EQ(lista(TFiltrDokKoszt::PoTerminie), "DZIS 123.00, NAD -77.00");
    EXPECT_EQ(lista(TFiltrDokKoszt::Usuniete), "USU 123.00");
    EXPECT_EQ(lista(TFiltrDokKoszt::Wszystkie, 6), "JUTRO 123.00, DZIS 123.00");
    EXPECT_EQ(lista(TFiltrDokKoszt::Usuniete, 6), "");

    // Restored under "Usunięte".
    r.Filtr = TFiltrDokKoszt::Usuniete;
    EXPECT_TRUE(r.PrzyciskPrzywraca());
    r.UsunLubPrzywroc(usuniety);
    EXPECT_EQ(lista(TFiltrDokKoszt::Usuniete), "");
    EXPECT_EQ(lista(TFiltrDokKoszt::Zaplacone, 5), "ZAP 0.00");
    EXPECT_EQ(r.Zaplaty(nadplata).first().OPIS, QStringLiteral("przelew"));
    EXPECT_EQ(r.Pozycje(nadplata).size(), 1);
}

TEST(KoloryDokKosztTest, ToPayIsRedAndTheDueDateRedWhenPastSilverWhenToday)
{
    const QDate dzis(2026, 12, 10);
    struct Przypadek
    {
        const char *doZaplaty;
        QDate termin;
        // A default QColor() stands for a cell that is left unpainted.
        QColor kwota, termin_;
    };
    const QColor czerwony(Qt::red), srebrny(0xC0, 0xC0, 0xC0);
    const QList<Przypadek> przypadki{
        {"-77", dzis.addDays(1), czerwony, QColor()},
        {"10", dzis, czerwony, srebrny},
        {"10", dzis.addDays(-1), czerwony, czerwony},
        {"0", dzis.addDays(-1), QColor(), QColor()},
        {"0", dzis, QColor(), QColor()},
    };
    // The due date's colour depends on the amount as well: a document with nothing left to pay
    // stays unpainted even a day after its date, while -77 due tomorrow paints the amount alone.
    for (const Przypadek &p : przypadki) {
        TWierszDokKoszt w;
        w.KWOTADOZAPLATY = C(p.doZaplaty);
        w.DATATERMINZAPLATY = p.termin;
        EXPECT_EQ(KolorDoZaplaty(w), p.kwota) << p.doZaplaty;
        EXPECT_EQ(KolorTerminuZaplaty(w, dzis), p.termin_) << p.doZaplaty << " " << p.termin.toString().toStdString();
    }
}

TEST_F(RejestrDokKosztTest, AMissingObjectStopsTheRegisterAndNothingIsCreated)
{
    EXPECT_TRUE(BrakujaceSkladnikiDokKoszt(db()).isEmpty());
    EXPECT_NO_THROW(WymagajSkladnikowDokKoszt(db()));
    // One sequence and one trigger go missing, to show that different kinds of objects are looked
    // for. The sequence needs cascade because other objects may depend on it.
    exec(QStringLiteral("drop trigger trig_pozdokkoszt_bins on pozdokkoszt; drop sequence seq_dokkosztzaplataid cascade"));
    EXPECT_EQ(BrakujaceSkladnikiDokKoszt(db()),
              QStringList({QStringLiteral("SEQ_DOKKOSZTZAPLATAID"), QStringLiteral("TRIG_POZDOKKOSZT_BINS")}));
    try {
        WymagajSkladnikowDokKoszt(db());
        ADD_FAILURE() << "no error";
    } catch (const EDokKoszt &e) {
        // The exception carries a general text; the names come only from
        // BrakujaceSkladnikiDokKoszt.
        EXPECT_EQ(e.text(), QStringLiteral("Brak wymaganych składników do uruchomienia modułu."));
    }
    // The check reports what is missing and must not recreate it.
    EXPECT_EQ(rows("select count(*) from pg_trigger where tgname = 'trig_pozdokkoszt_bins'"), "0");
}

} // namespace
} // namespace vask::warehouse
