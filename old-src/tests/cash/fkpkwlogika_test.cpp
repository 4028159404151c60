/*
 * Drives the logic behind the cash document dialog without opening a window. The fixture's tests
 * set hooks and settings on a shared context, build the logic over an unsaved document, change its
 * state S as a user would and call an action. The outcome is read from the recorded prompts and
 * window messages, from S, or from the header record. S is filled from the header on construction,
 * so the document has to be ready by then, while hooks may be swapped between calls on the same
 * object. The position check and the choice of a rate are plain functions and need no context.
 */
#include "ckpkwfixture.h"

#include "cash/fkpkwlogika.h"

using vask::test::C;

namespace vask::cash::test {
namespace {

class KPKWDialogTest : public KPKWKontekstTest
{
protected:
    // Builds a document in memory only. The amount is in hundredths, so the default 1000 is 10.00,
    // and 0 leaves the document without positions, which the confirm refuses.
    OldObjectPtr<TeKPKW> nowy(qint32 typ, const char *rodzaj = "K", qint32 kwota = 1000)
    {
        OldObjectPtr<TeKPKW> d(new TeKPKW(*pula, 0));
        d->InitNew();
        d->Rec->TypDok = qint16(typ);
        d->Rec->RodzajTransakcji = QString::fromLatin1(rodzaj);
        if (kwota) {
            TePozKPKW *p = d->NowaPoz();
            p->Rec->Nazwa = QStringLiteral("Wpłata");
            p->Rec->Kwota = kwota;
            d->DodajPoz(p);
        }
        return d;
    }
};

TEST_F(KPKWDialogTest, AStoredCardKpShowsTheFourthKindTheTickedBoxAndTheLabel)
{
    auto d = nowy(TypDokKP, "Z");
    d->Rec->KontrahNazwa = QStringLiteral("Jan");
    // The single letter Z in the header has to yield both the kind RodzajNaleznosc and the two
    // card flags.
    TfKPKWLogika l(kontekst(), *d, false);
    EXPECT_EQ(l.S.Tytul, QStringLiteral("Dokument KP"));
    EXPECT_EQ(l.S.Rodzaj, RodzajNaleznosc);
    EXPECT_TRUE(l.S.KartaZaznaczona);
    EXPECT_TRUE(l.S.ZaplaconoKarta);
    EXPECT_FALSE(l.S.ZBazy);
    EXPECT_EQ(l.S.Nazwa, QStringLiteral("Jan"));
}

TEST_F(KPKWDialogTest, KindLettersMapToChoicesAndBack)
{
    // The mapping is not one to one: X and Z share RodzajNaleznosc, and an unknown or empty letter
    // falls back to RodzajInkaso.
    const std::vector<std::pair<const char *, int>> cases = {
        {"K", RodzajKaucja}, {"I", RodzajInkaso}, {"P", RodzajProwizja}, {"X", RodzajNaleznosc},
        {"C", RodzajCashback}, {"Z", RodzajNaleznosc}, {"Q", RodzajInkaso}, {"", RodzajInkaso}};
    for (const auto &[litera, rodzaj] : cases)
        EXPECT_EQ(TfKPKWLogika::RodzajLitery(QString::fromLatin1(litera)), rodzaj) << litera;
    // The round trip starts from the kind, because two letters with the same kind could not both
    // come back. The loop also relies on the kinds being consecutive numbers.
    for (int r = RodzajKaucja; r <= RodzajCashback; ++r)
        EXPECT_EQ(TfKPKWLogika::RodzajLitery(TfKPKWLogika::LiteraRodzaju(r)), r);
}

TEST_F(KPKWDialogTest, TheHeaderTakesTheKindTheDepositBitAndTheCardLetter)
{
    auto kw = nowy(TypDokKW);
    TfKPKWLogika l(kontekst(), *kw, true);
    l.S.ZBazy = false;
    l.S.Nazwa = QStringLiteral("Bank");
    l.S.Rodzaj = RodzajInkaso;
    l.PrzepiszDoNaglowka();
    EXPECT_EQ(kw->Rec->RodzajTransakcji, QStringLiteral("I"));
    EXPECT_EQ(kw->Rec->StanDok & 8, 8);
    // The second pass over the same header shows that bit 8 is cleared when the kind is no longer
    // RodzajInkaso, not merely left unset on a fresh document.
    l.S.Rodzaj = RodzajProwizja;
    l.PrzepiszDoNaglowka();
    EXPECT_EQ(kw->Rec->StanDok & 8, 0);

    auto kp = nowy(TypDokKP);
    TfKPKWLogika k(kontekst(), *kp, true);
    // The card wins over the chosen kind: RodzajKaucja alone would give K, but with the box ticked
    // the header gets Z.
    k.S.KartaZaznaczona = true;
    k.S.Rodzaj = RodzajKaucja;
    k.PrzepiszDoNaglowka();
    EXPECT_EQ(kp->Rec->RodzajTransakcji, QStringLiteral("Z"));
}

TEST_F(KPKWDialogTest, AWrongClockRefusesTheConfirm)
{
    kontekst().Srodowisko().CzasDokumentu = [](const QDateTime &) { return false; };
    auto d = nowy(TypDokKW);
    TfKPKWLogika l(kontekst(), *d, true);
    l.S.ZBazy = false;
    l.S.Nazwa = QStringLiteral("Bank");
    EXPECT_FALSE(l.Potwierdz());
    EXPECT_EQ(prompty.texts,
              QStringList{QStringLiteral("ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ PRAWIDŁOWE !")});
    EXPECT_EQ(prompty.icons.last(), Prompt::Warning);
    // A refusal leaves the logic object usable, so the same document is confirmed once the clock
    // check passes.
    kontekst().Srodowisko().CzasDokumentu = [](const QDateTime &) { return true; };
    EXPECT_TRUE(l.Potwierdz());
}

TEST_F(KPKWDialogTest, TheConfirmNeedsPositionsAndAContractorName)
{
    kontekst().Srodowisko().CzasDokumentu = [](const QDateTime &) { return true; };
    // This document has a name but no positions, and the next one has a position but only spaces
    // for a name, so each refusal has a single cause. The messages go to the window's list, not to
    // the prompts.
    auto pusty = nowy(TypDokKP, "K", 0);
    TfKPKWLogika l(kontekst(), *pusty, true);
    l.S.Nazwa = QStringLiteral("Jan");
    EXPECT_FALSE(l.Potwierdz());
    auto d = nowy(TypDokKP);
    TfKPKWLogika m(kontekst(), *d, true);
    m.S.Nazwa = QStringLiteral("   ");
    EXPECT_FALSE(m.Potwierdz());
    EXPECT_EQ(okno->informacje, (QStringList{QStringLiteral("Nie wprowadzono żadnych pozycji dokumentu!"),
                                             QStringLiteral("Nie wprowadzono nazwy kontrahenta!")}));
}

TEST_F(KPKWDialogTest, ACardKpThroughTheTerminalStaysOpenWhenThePaymentFails)
{
    kontekst().Srodowisko().CzasDokumentu = [](const QDateTime &) { return true; };
    // With this setting on, confirming a KP paid by card has to pass through the terminal, and a
    // failed payment makes Potwierdz return false.
    local->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("KPPrzezTerminal"), true);
    ustawTerminal = [](TerminalTestowy &t) { t.wynikSprzedazy = devices::TPayTermRestTaskStatus::Canceled; };
    auto d = nowy(TypDokKP, "K", 5000);
    TfKPKWLogika l(kontekst(), *d, true);
    l.S.Nazwa = QStringLiteral("Jan");
    l.S.KartaZaznaczona = true;
    EXPECT_FALSE(l.Potwierdz());
    EXPECT_EQ(prompty.texts.last(), devices::PayTermTaskStatusToStr(devices::TPayTermRestTaskStatus::Canceled));
    EXPECT_EQ(prompty.captions.last(), QStringLiteral("Błąd"));

    // No terminal chosen: the general text.
    kontekst().Srodowisko().WybierzTerminal = [](devices::TPayTermRestManager &) { return false; };
    EXPECT_FALSE(l.Potwierdz());
    EXPECT_EQ(prompty.texts.last(), QStringLiteral("Błąd autoryzacji karty przez terminal!"));

    // Hooks stay in place between attempts, so both the terminal choice and the cancelled result
    // have to be replaced before the third confirm can succeed. The transaction number then has to
    // be found in the context.
    kontekst().Srodowisko().WybierzTerminal = [](devices::TPayTermRestManager &) { return true; };
    ustawTerminal = [](TerminalTestowy &) {};
    EXPECT_TRUE(l.Potwierdz());
    EXPECT_EQ(kontekst().PotwierdzenieTerminala.TransactionNumber, QStringLiteral("T77"));
}

TEST_F(KPKWDialogTest, AFleetCardOfAContractorWithoutAHeadOfficeIdLeavesTheFieldsEmpty)
{
    vask::test::addContractor(db(), {.ID = 5, .Nazwa = "Zwykły"});
    // The card number leads to the contractor through recid: 7005 belongs to contractor 5, who is
    // known but is no fleet customer, while 0000 has no row at all. The two cases must give
    // different messages.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk) values (1, 1, 5, '7005'), (2, 1, 6, '7006')"));
    global->WriteBool(QStringLiteral("VeloxFlota"), QStringLiteral("VeloxFlotaON"), true);
    QString karta;
    // The hook captures karta by reference, so assigning a new number changes what the next
    // reading returns.
    kontekst().Srodowisko().OdczytajKarteFloty = [&karta]() -> std::optional<devices::TOdczytKartyFloty> {
        return devices::TOdczytKartyFloty{karta, QStringLiteral("1234")};
    };
    auto d = nowy(TypDokKW);
    TfKPKWLogika l(kontekst(), *d, true);
    EXPECT_TRUE(l.S.PrzyciskFloty);
    karta = QStringLiteral("7005");
    l.OdczytajKarteFloty();
    EXPECT_EQ(prompty.texts.last(), QStringLiteral("Odczytana karta nie należy do kontrahenta flotowego."));
    EXPECT_TRUE(l.S.Nazwa.isEmpty());
    EXPECT_FALSE(l.S.WymaganaAutoryzacja);
    EXPECT_EQ(l.S.KontrahID, 0);

    karta = QStringLiteral("0000");
    l.OdczytajKarteFloty();
    EXPECT_EQ(prompty.texts.last(), QStringLiteral("Nie znaleziono kontrahenta !"));
}

TEST_F(KPKWDialogTest, AFleetCardOfAFleetCustomerFillsTheContractorAndNeedsTheAuthorisation)
{
    // The card number is stored in kod_emb here, while the test above keeps it in kodkresk.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kod_emb) values (2, 1, 6, '7006')"));
    // The context takes ownership through reset; the raw pointer is kept only to change the
    // client's answers between readings.
    auto *flota = new FlotaTestowa;
    kontekst().FlotaKlient.reset(flota);
    kontekst().Srodowisko().OdczytajKarteFloty = []() -> std::optional<devices::TOdczytKartyFloty> {
        return devices::TOdczytKartyFloty{QStringLiteral("7006"), QStringLiteral("4321")};
    };
    auto d = nowy(TypDokKW);
    TfKPKWLogika l(kontekst(), *d, true);
    l.OdczytajKarteFloty();
    EXPECT_EQ(l.S.KontrahID, 6);
    EXPECT_EQ(l.S.Nazwa, QStringLiteral("Flota B"));
    EXPECT_EQ(l.S.Odbiorca, QStringLiteral("Kierowca"));
    EXPECT_TRUE(l.S.WymaganaAutoryzacja);
    EXPECT_EQ(kontekst().KartaFloty.NumerKartyFlotowej, QStringLiteral("7006"));
    EXPECT_EQ(kontekst().KartaFloty.PinKarty, QStringLiteral("4321"));
    EXPECT_EQ(okno->czekaj, QStringList{QStringLiteral("Sprawdzanie karty...")});

    // The earlier reading left contractor 6 in the state, so this refusal must also reset
    // KontrahID to 0 and drop the authorisation requirement.
    flota->dokKas = 0;
    l.OdczytajKarteFloty();
    EXPECT_EQ(prompty.texts.last(), QStringLiteral("Blokada - Nie można wystawć dokumentu KW na odczytaną kartę !"));
    EXPECT_EQ(l.S.KontrahID, 0);
    EXPECT_FALSE(l.S.WymaganaAutoryzacja);
    flota->dokKas = 1;
    flota->flotaOn = false;
    l.OdczytajKarteFloty();
    EXPECT_EQ(prompty.texts.last(), QStringLiteral("Kontrahent ma wyłączoną lub zablokowaną autoryzację Floty!"));
    // flotaOn is still false at this point, so the expected text shows that a missing connection
    // takes precedence over a disabled authorisation.
    flota->polaczona = false;
    l.OdczytajKarteFloty();
    EXPECT_EQ(prompty.texts.last(), QStringLiteral("Brak połączenia z Centralą!"));
    // Choosing a contractor forgets the card.
    l.WybranoKontrah(6);
    EXPECT_TRUE(kontekst().KartaFloty.NumerKartyFlotowej.isEmpty());
}

TEST(KPKWPozycja, BlankNamesAndAmountsOfZeroKeepTheDialogOpen)
{
    // One hundredth is the smallest amount accepted; zero, negative amounts and names made of
    // spaces are refused.
    EXPECT_TRUE(PozycjaKPKWPoprawna(QStringLiteral("Wpłata"), C("0.01")));
    EXPECT_FALSE(PozycjaKPKWPoprawna(QStringLiteral("   "), C("10")));
    EXPECT_FALSE(PozycjaKPKWPoprawna(QStringLiteral("Wpłata"), C("0")));
    EXPECT_FALSE(PozycjaKPKWPoprawna(QStringLiteral("Wpłata"), C("-5")));
    EXPECT_EQ(DlugoscNazwyPozycjiKPKW(0), 20);
    EXPECT_EQ(DlugoscNazwyPozycjiKPKW(2), 120);
}

// The last used kind is kept if the rights mask and the document type allow it. Otherwise Aktualny
// is preferred to Uzytkownika, and on a KW Zakupu is too: with Uzytkownika | Zakupu and last kind
// Aktualny the result is Zakupu. A KP ignores the Zakupu right, so a mask of Zakupu alone gives 0,
// meaning no kind can be chosen.
TEST(KPKWKurs, ANewRowStartsWithTheLastRateKindWhenItsChoiceIsEnabled)
{
    using namespace PrawoKursu;
    struct Case
    {
        quint8 prawa;
        qint32 typDok;
        qint32 ostatni;
        qint32 oczekiwany;
    };
    const Case cases[] = {
        {Aktualny | Uzytkownika | Zakupu, TypDokKW, TypKursu::Zakupu, TypKursu::Zakupu},
        {Aktualny | Uzytkownika | Zakupu, TypDokKP, TypKursu::Zakupu, TypKursu::Aktualny}, // a KP has no purchase rate
        {Aktualny | Uzytkownika, TypDokKP, TypKursu::Uzytkownika, TypKursu::Uzytkownika},
        {Aktualny, TypDokKP, TypKursu::Uzytkownika, TypKursu::Aktualny},
        {Uzytkownika | Zakupu, TypDokKW, TypKursu::Aktualny, TypKursu::Zakupu},
        {Uzytkownika, TypDokKW, TypKursu::Zakupu, TypKursu::Uzytkownika},
        {Zakupu, TypDokKP, TypKursu::Zakupu, 0},
        {0, TypDokKW, TypKursu::Zakupu, 0},
    };
    // The mask is cast to int for the failure text, since a quint8 would be printed as a
    // character.
    for (const Case &c : cases)
        EXPECT_EQ(PoczatkowyTypKursu(c.prawa, c.typDok, c.ostatni), c.oczekiwany)
            << int(c.prawa) << " " << c.typDok << " " << c.ostatni;
    // With the same pair of rates a KW takes the second and a KP the first.
    EXPECT_EQ(KursWalutyDlaDok(TypDokKW, C("4.3"), C("4.4")), C("4.4"));
    EXPECT_EQ(KursWalutyDlaDok(TypDokKP, C("4.3"), C("4.4")), C("4.3"));
}

} // namespace
} // namespace vask::cash::test
