/*
 * Tests TKontrahKarta, the logic behind the contractor card, without its window. Pola holds what
 * the user typed, Dostepnosc() what is enabled, and Zakladka() and Fokus() where a refused save
 * sends the user. open() builds a card around the fixture's record with a fake register and chosen
 * rights; Zatwierdz() runs the checks, asks through the prompt queue and copies Pola into the
 * record when it succeeds. The record outlives the card, so a later open() in the same test starts
 * from what earlier saves wrote.
 */
#include "contractors/card/kontrahkarta.h"

#include "cardprompt.h"
#include "core/settings/logoper.h"
#include "core/util/uzytkownikdesc.h"
#include "../settingsfixture.h"
#include "support/builders.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

namespace vask::contractors {
namespace {

// Plays the register of tax numbers. A test sets the result and the source it claims to come from,
// and calls counts how often it was asked.
class FakeRejestr : public IKontrahRejestr
{
public:
    bool WeryfikacjaON() override { return on; }
    bool SprawdzNIP(const QString &, const QString &) override
    {
        ++calls;
        // True for gwOK alone; the reason for a false is available from Wynik().
        return wynik == gwOK;
    }
    TGusWynik Wynik() const override { return wynik; }
    TWynikSprawdzania SprW() const override { return spr; }
    // Off at first, so a save asks the register only in tests that switch it on.
    bool on = false;
    TGusWynik wynik = gwOK;
    TWynikSprawdzania spr = wswGUS;
    int calls = 0;
};

class KontrahKartaTest : public test::ContractorSettingsTest
{
protected:
    void SetUp() override
    {
        ContractorSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        test::addPaymentForm(db(), {.ID = 2, .Nazwa = "Przelew", .Typ = 2});
        // Inactive, so the card offers two payment forms and not three.
        test::addPaymentForm(db(), {.ID = 3, .Aktywny = false, .Nazwa = "Stara", .Typ = 2});
        // Holds the NIP that the duplicate tests run into, stored with dashes on purpose. Rodzaj 2
        // makes this contractor a recipient but not a payer, unlike contractor 6.
        test::addContractor(db(), {.ID = 5, .Nazwa = "Inny", .NazwaSkr = "INNY", .NIP = "123-456-78-90", .Rodzaj = 2});
        test::addContractor(db(), {.ID = 6, .Nazwa = "Płatnik", .NazwaSkr = "PLAT", .Rodzaj = 4});
        exec(QStringLiteral("insert into limity_defn (limity_defn_id, nazwa) values (11, 'Auta'), (12, 'Kierowcy')"));
        // The operation log is global and writes to this test's database, so TearDown has to
        // remove it again.
        SetOperLog(std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db())));
        TRecUzytkownikDesc u;
        u.ID = 3;
        u.Imie = QStringLiteral("Anna");
        u.Nazwisko = QStringLiteral("Nowak");
        SetUzytkownikDesc(u);
        rec.ID = 7;
        rec.Nazwa = QStringLiteral("Firma Testowa");
        rec.NazwaSkr = QStringLiteral("TEST");
        rec.NIP = QStringLiteral("5270103391");
        rec.KodKraju = QStringLiteral("PL");
        rec.Firma = 1;
        rec.Rodzaj = 2;
        rec.TypOdbiorcy = 1;
        rec.FormaPl = 1;
        rec.KodPoczt = QStringLiteral("26-600");
        rec.Email = QStringLiteral("biuro@test.pl");
        rec.Opcje = 0x40000000; // a bit the card does not own
    }
    void TearDown() override
    {
        // The card goes first, since it was built on the database and settings that the base class
        // ends last.
        karta.reset();
        SetOperLog(nullptr);
        ClearUzytkownikDesc();
        ContractorSettingsTest::TearDown();
    }
    // Opens the card for 'rec' with the given rights (section, mask) held.
    TKontrahKarta &open(QList<Right> rights = {}, bool canEdit = true, bool isNew = false)
    {
        auto r = std::make_unique<FakeRejestr>();
        // The card takes ownership of the fake, and this pointer just looks at it. It is valid
        // until the next open(), which also creates a fresh fake with default values.
        rejestr = r.get();
        karta = std::make_unique<TKontrahKarta>(db(), global(), std::move(r));
        karta->MaPrawo = [rights](const Right &want) {
            for (const Right &h : rights)
                if (h.section == want.section && (h.mask & want.mask))
                    return true;
            return false;
        };
        // Returns the code that the test chose, where 0 means no objection to the logo.
        karta->SprawdzLogo = [this](const QString &, qint32) { return logoKod; };
        karta->NadajLogo = [](qint32 id) { return QStringLiteral("L%1").arg(id); };
        // Loaded last, when the test's rights and logo functions are in place, because
        // availability is worked out from the rights.
        karta->SetData2View(&rec, canEdit, isNew);
        return *karta;
    }
    std::string operlog() { return rows("select kategoria, gdzie, stara_wartosc, nowa_wartosc, opis from operlog"); }

public:
    db::TRecKontrahent rec;
    std::unique_ptr<TKontrahKarta> karta;
    FakeRejestr *rejestr = nullptr;
    int logoKod = 0;
    test::QueuePrompt prompts;
};

TEST_F(KontrahKartaTest, LoadingFillsTheControlsAndTheTabsFollowTheIdAndRights)
{
    // The payer is stored by ID but shown by short name, here PLAT.
    rec.PlatnikId = 6;
    rec.TypKontrah = 77; // no such kind: shown as "pozostali"
    TKontrahKarta &k = open({Right::oneOf(18, 0x800)});
    EXPECT_EQ(k.Pola.Platnik, QStringLiteral("PLAT"));
    EXPECT_EQ(k.Pola.TypKontrah, 0);
    EXPECT_EQ(k.Pola.TerminPl, QStringLiteral("0"));
    EXPECT_FALSE(k.Dostepnosc().TerminPl); // cash payment: no term
    EXPECT_TRUE(k.Dostepnosc().TabLimity && k.Dostepnosc().TabCeny && k.Dostepnosc().TabKody);
    // The right 18/0x800 leaves the limits read-only. With 18/0x8, used further down, they can be
    // edited.
    EXPECT_TRUE(k.Dostepnosc().LimityReadOnly);
    EXPECT_EQ(k.FormyPlatnosci().size(), 2);
    // An existing contractor in edit mode: the recipient type needs 18/0x800000.
    EXPECT_FALSE(k.Dostepnosc().TypOdbiorcy);
    EXPECT_FALSE(k.Dostepnosc().NIP);

    rec.ID = 0;
    // open() replaces the card, so the reference k from the first call must not be used from here
    // on. The same holds for every later call.
    TKontrahKarta &n = open({Right::oneOf(18, 0x8)}, true, true);
    EXPECT_FALSE(n.Dostepnosc().TabLimity || n.Dostepnosc().TabCeny || n.Dostepnosc().TabKody);
    EXPECT_FALSE(n.Dostepnosc().TypOdbiorcy);
    EXPECT_TRUE(n.Dostepnosc().NIP);

    rec.ID = 7;
    TKontrahKarta &w = open({Right::oneOf(18, 0x800000 | 0x8)});
    EXPECT_TRUE(w.Dostepnosc().TypOdbiorcy);
    EXPECT_FALSE(w.Dostepnosc().LimityReadOnly);
    w.OdbiorcaZmieniony(false);
    EXPECT_TRUE(w.Dostepnosc().TypOdbiorcy);
    // Form 2 has another kind than the cash form 1, and choosing it opens the payment term.
    w.FormaPlZmieniona(2);
    EXPECT_TRUE(w.Dostepnosc().TerminPl);

    // The right to edit limits is held, but a card opened for viewing stays read-only regardless.
    TKontrahKarta &v = open({Right::oneOf(18, 0x8)}, false);
    EXPECT_TRUE(v.Dostepnosc().LimityReadOnly);
    EXPECT_TRUE(v.Dostepnosc().Zamknij);
    EXPECT_FALSE(v.Dostepnosc().Zatwierdz);
}

TEST_F(KontrahKartaTest, EverySaveRefusalKeepsTheTypedDataAndSaysWhy)
{
    const QString nieJestPL = QStringLiteral("Wpisany NIP nie jest poprawny zgodnie z polskim wzorem! Czy mimo to chcesz zapisać dane?");
    // A case spoils one thing in a valid card and lists the answers, the expected questions and
    // the place the user is sent to. In "nip checksum" the weighted sum 188 gives 1 mod 11, not
    // the typed 2. In "shared nip" the sum 230 gives 10, which no digit can match, so the checksum
    // question comes first and needs a Yes before the duplicate is found.
    struct Case
    {
        const char *name;
        std::function<void(TKontrahKarta &, KontrahKartaTest &)> edit;
        QList<Prompt::StandardButton> answers;
        QStringList texts;
        KontrahZakladka tab;
        KontrahFokus focus;
    } cases[] = {
        {"no role", [](TKontrahKarta &k, auto &) { k.Pola.Odbiorca = false; }, {},
         {"Rodzaj kontrahenta musi być wybrany!"}, KontrahZakladka::Info, KontrahFokus::Odbiorca},
        {"kind and country", [](TKontrahKarta &k, auto &) { k.Pola.KodKraju = QStringLiteral("DE"); }, {},
         {"Firma polska musi mieć kod kraju PL"}, KontrahZakladka::Dane, KontrahFokus::Brak},
        {"register says invalid", [](TKontrahKarta &, KontrahKartaTest &t) { t.rejestr->on = true; t.rejestr->wynik = gwINVALID; },
         {Prompt::No},
         {"GUS: NIP nie jest poprawny.\nCzy pomimo tego chcesz zapisać dane kontrahenta ? "}, KontrahZakladka::Dane,
         KontrahFokus::Brak},
        {"bad e-mail", [](TKontrahKarta &k, auto &) { k.Pola.Email = QStringLiteral("a@b"); }, {},
         {"Wpisz poprawny adres e-mail"}, KontrahZakladka::Brak, KontrahFokus::Brak},
        {"nip checksum", [](TKontrahKarta &k, auto &) { k.Pola.NIP = QStringLiteral("5270103392"); }, {Prompt::No},
         {"Wpisany NIP nie jest poprawny zgodnie z polskim wzorem! Czy mimo to chcesz zapisać dane?"},
         KontrahZakladka::Dane, KontrahFokus::Brak},
        {"shared nip", [](TKontrahKarta &k, auto &) { k.Pola.NIP = QStringLiteral("1234567890"); }, {Prompt::Yes},
         {nieJestPL, "Nie masz uprawnień do dopisania kontrahenta o takim samym NIPie"}, KontrahZakladka::Dane,
         KontrahFokus::Brak},
        {"postal code", [](TKontrahKarta &k, auto &) { k.Pola.KodPoczt = QStringLiteral("26600"); }, {Prompt::No},
         {"Wpisany kod pocztowy nie jest poprawny zgodnie z polskim wzorem! Czy mimo to chcesz zapisać dane?",
          "Wpisany kod pocztowy nie jest poprawny !"},
         KontrahZakladka::Dane, KontrahFokus::KodPoczt},
        {"account", [](TKontrahKarta &k, auto &) { k.Pola.Konto = QStringLiteral("12 3456"); }, {Prompt::No},
         {"Wpisany nr konta nie jest poprawny ! Czy mimo to chcesz zapisać dane?"}, KontrahZakladka::Dane,
         KontrahFokus::Konto},
        {"term", [](TKontrahKarta &k, auto &) { k.FormaPlZmieniona(2); k.Pola.TerminPl = QStringLiteral("x"); }, {},
         {"Podany termin płatności jest nieprawidłowy!"}, KontrahZakladka::Dane, KontrahFokus::TerminPl},
        {"logo 1", [](TKontrahKarta &k, KontrahKartaTest &t) { k.Pola.TypOdbiorcy = 2; t.logoKod = 1; }, {Prompt::No},
         {"Logo poza zakresem !!!", "Czy chcesz nadać logo automatycznie?"}, KontrahZakladka::Dane, KontrahFokus::Logo},
        {"logo 2", [](TKontrahKarta &k, KontrahKartaTest &t) { k.Pola.TypOdbiorcy = 4; t.logoKod = 2; }, {Prompt::No},
         {"Logo nie zawiera liczby !!!", "Czy chcesz nadać logo automatycznie?"}, KontrahZakladka::Dane, KontrahFokus::Logo},
        {"logo 3", [](TKontrahKarta &k, KontrahKartaTest &t) { k.Pola.TypOdbiorcy = 2; t.logoKod = 3; }, {Prompt::No},
         {"Podane logo jest przypisane do innego kontrahenta !!!", "Czy chcesz nadać logo automatycznie?"},
         KontrahZakladka::Dane, KontrahFokus::Logo},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases set the logo code, so it is put back before the next card is opened.
        logoKod = 0;
        TKontrahKarta &k = open({Right::oneOf(18, 0x400000)});
        k.Pola.Nazwa = QStringLiteral("Nazwa wpisana");
        c.edit(k, *this);
        // Taken after the edit and before the save, to compare with what the refusal leaves in the
        // fields.
        const KontrahPola typed = k.Pola;
        prompts.clear();
        // Set after clear(), which empties the answers too.
        prompts.answers = c.answers;
        EXPECT_FALSE(k.Zatwierdz());
        EXPECT_EQ(prompts.texts, c.texts);
        EXPECT_EQ(k.Zakladka(), c.tab);
        // In the table, Brak together with the data tab stands for the NIP field. With no tab, as
        // for the bad e-mail, it really means no focus.
        EXPECT_EQ(k.Fokus(), c.focus == KontrahFokus::Brak && c.tab == KontrahZakladka::Dane ? KontrahFokus::NIP : c.focus);
        EXPECT_EQ(k.Pola.Nazwa, typed.Nazwa);
        EXPECT_EQ(k.Pola.NIP, typed.NIP);
        // A refusal leaves the record alone, which also lets the next case start from the same
        // data.
        EXPECT_EQ(rec.Nazwa.text(), QStringLiteral("Firma Testowa"));
    }
    EXPECT_EQ(operlog(), "");
}

TEST_F(KontrahKartaTest, AnAutomaticLogoIsOfferedAndTheDialogStaysOpen)
{
    TKontrahKarta &k = open();
    k.Pola.TypOdbiorcy = 2;
    logoKod = 1;
    // The first answer acknowledges the message about the logo's range, the second accepts an
    // automatic logo.
    prompts.answers = {Prompt::Ok, Prompt::Yes};
    // The new logo is put in the field, but the save still fails: the user sees it and has to
    // confirm the card again.
    EXPECT_FALSE(k.Zatwierdz());
    EXPECT_EQ(k.Pola.Logo, QStringLiteral("L7"));
    prompts.clear();
    // Choosing this type offers a logo at once, without a save. The queue is empty, so the answer
    // is Yes.
    k.TypOdbiorcyWybrany(4);
    EXPECT_EQ(prompts.texts, QStringList{"Czy chcesz nadać logo automatycznie?"});
}

TEST_F(KontrahKartaTest, ForeignCountrySkipsThePolishTestsButNotTheAccount)
{
    // Country DE goes with kind 2. Neither the NIP nor the postal code below fits the Polish
    // patterns, yet no question about them is expected.
    rec.KodKraju = QStringLiteral("DE");
    rec.Firma = 2;
    rec.NIP = QStringLiteral("DE123");
    rec.KodPoczt = QStringLiteral("10115");
    TKontrahKarta &k = open();
    EXPECT_EQ(k.Pola.KodKraju, QStringLiteral("DE"));
    k.Pola.Konto = QStringLiteral("1234");
    prompts.answers = {Prompt::No};
    EXPECT_FALSE(k.Zatwierdz());
    EXPECT_EQ(prompts.texts, QStringList{"Wpisany nr konta nie jest poprawny ! Czy mimo to chcesz zapisać dane?"});
    prompts.clear();
    // An empty account number is accepted, so clearing it is enough for the save to succeed.
    k.Pola.Konto.clear();
    EXPECT_TRUE(k.Zatwierdz());
    EXPECT_TRUE(prompts.texts.isEmpty());
    EXPECT_EQ(rec.KodPoczt.text(), QStringLiteral("10115"));
}

TEST_F(KontrahKartaTest, DuplicateNipIgnoresSeparatorsButNotLetters)
{
    global().WriteBool(QStringLiteral("Kontrahenci"), QStringLiteral("SprawdzNIP"), false);
    const QString tekst = QStringLiteral("Nie masz uprawnień do dopisania kontrahenta o takim samym NIPie");
    // Contractor 5 has 123-456-78-90. Spaces, quotes, dots, commas and dashes are ignored in the
    // comparison, but the letters in PL1234567890 remain and make it a different number.
    struct Case
    {
        const char *nip;
        bool refused;
    } cases[] = {{"1234567890", true}, {"123 456 78 90", true}, {"\"123.456,78-90\"", true}, {"PL1234567890", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nip);
        TKontrahKarta &k = open();
        k.Pola.NIP = QString::fromUtf8(c.nip);
        k.Pola.Firma = 1;
        prompts.clear();
        const bool saved = k.Zatwierdz();
        // Looks for this one message among the others, so further questions in the same save do
        // not matter.
        EXPECT_EQ(prompts.texts.contains(tekst), c.refused);
        if (!c.refused) {
            EXPECT_TRUE(saved) << prompts.texts.join(QLatin1Char('|')).toStdString();
        }
    }
    // With the right the same NIP saves.
    TKontrahKarta &k = open({Right::oneOf(0, 0x100)});
    k.Pola.NIP = QStringLiteral("1234567890");
    EXPECT_TRUE(k.Zatwierdz());
    // An existing contractor whose NIP is shared saves while it is unchanged.
    rec.NIP = QStringLiteral("123-456-78-90");
    TKontrahKarta &u = open();
    prompts.clear();
    EXPECT_TRUE(u.Zatwierdz());
    EXPECT_FALSE(prompts.texts.contains(tekst));
}

TEST_F(KontrahKartaTest, RegisterCheckOnSaveMarksTheNipAndErrorsDoNotStopTheSave)
{
    const QDateTime teraz(QDate(2026, 3, 4), QTime(10, 0));
    const test::ManualClock zegar(teraz);
    TKontrahKarta &k = open();
    k.Zegar = &zegar;
    rejestr->on = true;
    EXPECT_TRUE(k.Zatwierdz());
    // A confirmed number is marked in the record together with the time from the test's clock.
    EXPECT_TRUE(rec.Zweryfikowano);
    EXPECT_EQ(rec.KodKrajuDataWer, teraz);
    EXPECT_EQ(rejestr->calls, 1);
    // Verified already: not asked again.
    EXPECT_TRUE(k.Zatwierdz());
    EXPECT_EQ(rejestr->calls, 1);

    TKontrahKarta &e = open();
    // open() has already loaded the mark that the save above left in the record, so it is cleared
    // in the record and in the typed data. Otherwise the register would not be asked.
    rec.Zweryfikowano = false;
    e.Pola.Zweryfikowano = false;
    // This card has a new fake register, which starts switched off.
    rejestr->on = true;
    rejestr->wynik = gwERROR;
    prompts.clear();
    // An unreachable register is reported, but it does not hold up the save, unlike a number that
    // the register calls invalid.
    EXPECT_TRUE(e.Zatwierdz());
    EXPECT_EQ(prompts.texts,
              QStringList{"Nie można sprawdzić poprawności NIP`u. Błąd połaczenia lub błędna konfiguracja."});

    TKontrahKarta &s = open();
    rejestr->on = true;
    rejestr->wynik = gwINVALID;
    rejestr->spr = wswVIES;
    s.Pola.Zweryfikowano = true;
    // Typing in the NIP field removes the mark, even though the number differs only by a trailing
    // space.
    s.NIPWpisany(QStringLiteral("5270103391 "));
    EXPECT_FALSE(s.Pola.Zweryfikowano);
    prompts.clear();
    s.SprNIP();
    EXPECT_EQ(prompts.texts, QStringList{"VIES:  NIP nie jest poprawny."});
    EXPECT_EQ(prompts.captions, QStringList{"GUS/VIES"});
}

TEST_F(KontrahKartaTest, CheckNipButtonTellsWhatTheRegisterSaid)
{
    // The message begins with the source that answered, and gwOK with a source is what sets the
    // mark. A NIP of blanks counts as empty, and for US the source is wswNone, so even gwOK leaves
    // the number unverified.
    struct Case
    {
        const char *name;
        const char *nip;
        const char *kraj;
        TGusWynik wynik;
        TWynikSprawdzania spr;
        const char *text;
        bool zweryfikowany;
    } cases[] = {
        {"no nip", "  ", "PL", gwOK, wswGUS, "Uzupełnij dane, NIP oraz Państwo.", false},
        {"no country", "5270103391", "", gwOK, wswGUS, "Uzupełnij dane, NIP oraz Państwo.", false},
        {"outside the EU", "123", "US", gwOK, wswNone, "NIP`y krajów poza UE nie są weryfikowane.", false},
        {"confirmed", "5270103391", "PL", gwOK, wswGUS, "GUS:  NIP jest poprawny.", true},
        {"switched off", "5270103391", "PL", gwOFF, wswGUS, "GUS:  Opcja jest wyłączona.", false},
        {"error", "DE123", "DE", gwERROR, wswVIES, "VIES:  Brak połaczenia lub błąd konfiguracji.", false},
        {"invalid", "5270103391", "PL", gwINVALID, wswGUS, "GUS:  NIP nie jest poprawny.", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKontrahKarta &k = open();
        rejestr->on = true;
        rejestr->wynik = c.wynik;
        rejestr->spr = c.spr;
        k.Pola.NIP = QString::fromUtf8(c.nip);
        k.Pola.KodKraju = QString::fromUtf8(c.kraj);
        prompts.clear();
        k.SprNIP();
        // The whole list is compared, so a press of the button gives one message and no more.
        EXPECT_EQ(prompts.texts, QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(k.Pola.Zweryfikowano, c.zweryfikowany);
    }
}

TEST_F(KontrahKartaTest, SavingCopiesTheControlsAndLogsOnlyOptionOrEmailChanges)
{
    TKontrahKarta &k = open();
    k.Pola.Nazwa = QStringLiteral("Nowa nazwa");
    k.Pola.Dostawca = true;
    // The roles add up as bits: supplier 1, recipient 2 and payer 4 give the Rodzaj 7 expected
    // below.
    k.Pola.Platnik_ = true;
    // The choice counts from 0 in Pola and from 1 in the record, so 0 is saved as 1.
    k.Pola.TypDokWy = 0;
    EXPECT_TRUE(k.Zatwierdz());
    EXPECT_EQ(rec.Nazwa.text(), QStringLiteral("Nowa nazwa"));
    EXPECT_EQ(rec.Rodzaj, 7);
    EXPECT_EQ(rec.TypDokWy, 1);
    EXPECT_EQ(rec.UzytkownikId, 3);
    // A changed name or role leaves no entry in the log.
    EXPECT_EQ(operlog(), "");

    TKontrahKarta &e = open();
    e.Pola.JST = true;
    e.Pola.Email = QStringLiteral(" a@b.pl; ;c@d.pl");
    EXPECT_TRUE(e.Zatwierdz());
    EXPECT_EQ(rec.Email.text(), QStringLiteral("a@b.pl;c@d.pl"));
    // JST sets 0x200000, and the foreign bit 0x40000000 survives. In decimal, 1073741824 + 2097152
    // = 1075838976, the new value in the log entry.
    EXPECT_EQ(rec.Opcje, 0x40000000 | 0x200000);
    EXPECT_EQ(operlog(),
              "MODYFIKACJA DANYCH KONTRAHENT Kontrahent: TEST(NIP: 5270103391, ID: 7), Opcje: 1073741824, E-mail: "
              "biuro@test.pl Opcje: 1075838976, E-mail: a@b.pl;c@d.pl Zalogowany użytkownik: Anna Nowak (AppID: 0, UserID: 3).");
}

TEST_F(KontrahKartaTest, DefaultLimitSetsAreWrittenOnOkAndALimitsErrorRestoresThem)
{
    // The stored set for K is 12, which the card shows by its name, "Kierowcy".
    exec(QStringLiteral("insert into limity_def_kontrah (kontrahid, limity_defn_id, auto_kier) values (7, 12, 'K')"));
    TKontrahKarta &k = open({Right::oneOf(18, 0x8)});
    EXPECT_EQ(k.Domyslny(QStringLiteral("K")).Nazwa, QStringLiteral("Kierowcy"));
    // Stands for opening the limits tab, which starts the limits logic.
    k.LimityAktywowane();
    EXPECT_TRUE(k.LimityEd().Active());
    k.UstawDomyslny(QStringLiteral("A"), 11);
    k.UstawDomyslny(QStringLiteral("K"), 11);
    // The chosen sets wait in the card until OK, so the table still has its one row.
    EXPECT_EQ(rows("select count(*) from limity_def_kontrah"), "1");
    EXPECT_TRUE(k.Zatwierdz());
    // The row for K now has 11 instead of 12: the save replaces the contractor's set and does not
    // add a second one.
    EXPECT_EQ(rows("select kontrahid, limity_defn_id, auto_kier from limity_def_kontrah order by auto_kier"),
              "7 11 A | 7 11 K");

    TKontrahKarta &f = open({Right::oneOf(18, 0x8)});
    f.UstawDomyslny(QStringLiteral("A"), 12);
    // Takes the table away so that writing the sets fails in the middle of a save.
    exec(QStringLiteral("alter table limity_def_kontrah rename to limity_def_kontrah_away"));
    prompts.clear();
    EXPECT_FALSE(f.Zatwierdz());
    // Put back before the checks, so that the table has its usual name again whatever they find.
    exec(QStringLiteral("alter table limity_def_kontrah_away rename to limity_def_kontrah"));
    ASSERT_EQ(prompts.captions, QStringList{"Błąd limitów"});
    // The middle of the message is the error itself, so just its beginning and its final dot are
    // compared.
    EXPECT_TRUE(prompts.texts.at(0).startsWith(QStringLiteral("Podczas zapisu limitów wystąpił następujący błąd:\n")));
    EXPECT_TRUE(prompts.texts.at(0).endsWith(QLatin1Char('.')));
    // The unsaved choice 12 is gone, and the card shows the stored 11 again.
    EXPECT_EQ(f.Domyslny(QStringLiteral("A")).LimityDefnId, 11);
    EXPECT_EQ(f.Zakladka(), KontrahZakladka::Limity);
    EXPECT_EQ(rec.Nazwa.text(), QStringLiteral("Firma Testowa"));
}

TEST_F(KontrahKartaTest, PayerKindAndCountryReactions)
{
    TKontrahKarta &k = open();
    prompts.clear();
    // Contractor 5 has Rodzaj 2, which lacks the payer bit 4, so it is refused; contractor 6 has
    // it.
    EXPECT_FALSE(k.UstawPlatnika(5));
    EXPECT_EQ(prompts.texts, QStringList{"Wybrany kontrahent nie jest płatnikiem !"});
    EXPECT_TRUE(k.UstawPlatnika(6));
    EXPECT_EQ(k.Pola.PlatnikId, 6);
    k.FirmaWybrana(2); // EU kind with PL: back to the kind of country and NIP
    EXPECT_EQ(k.Pola.Firma, 1);
    k.KrajWybrany(QStringLiteral("DE"));
    EXPECT_EQ(k.Pola.Firma, 2);
    // For PL the NIP decides the kind: with a number it was 1 above, and without one it becomes 4.
    k.Pola.NIP.clear();
    k.KrajWybrany(QStringLiteral("PL"));
    EXPECT_EQ(k.Pola.Firma, 4);
}

} // namespace
} // namespace vask::contractors
