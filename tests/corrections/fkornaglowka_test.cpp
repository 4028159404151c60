// The header-correction dialogs offscreen: what counts as a change of the
// recipient and the buyer, the registration-number filter and checks, the
// proposed split-payment flag, the reason dialog's modes, and the dialogs
// driving the engine. Pictures go to the shots folder.

#include "corrections/ui/fkornaglowka.h"

#include "contractors/settingsfixture.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/scriptedprompt.h"
#include "core/ui/startuphooks.h"
#include "corrections/korektarozch.h"
#include "corrections/korektatestowa.h"
#include "corrections/ui/fkorektarozch.h"
#include "support/builders.h"
#include "support/recordedopeners.h"
#include "support/shots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vask::corrections {
namespace {

// 'pokaz' false: the window at its own size, as a screen larger than the
// offscreen one shows it without scroll bars.
void zrzutOkna(QWidget &w, const char *nazwa, bool pokaz = true)
{
    // The two branches both end in a grab, which renders a widget whether or not it is on screen.
    // Without show(), adjustSize() is what gives the window the size its layout asks for.
    if (pokaz)
        w.show();
    else
        w.adjustSize();
    // Lets pending layout and paint events run first, so the picture shows the finished window.
    QApplication::processEvents();
    const QString katalog = ::vask::test::shotFolder(QStringLiteral("i100"));
    const QString plik = QDir(katalog).filePath(QString::fromLatin1(nazwa));
    EXPECT_TRUE(w.grab().save(plik)) << plik.toStdString();
}

// Document 1 for customer 3, whose card changed since (another street), no
// payer; customer 4 without a country code.
class KorektaNaglowkaOknaTest : public test::ContractorSettingsTest
{
protected:
    void SetUp() override
    {
        ContractorSettingsTest::SetUp();
        // A fatal assertion in the base set-up leaves only that function, so without this check
        // the inserts below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // The card holds the same name, NIP, REGON and address as the header added below, which is
        // why an untouched dialog counts as unchanged. A test that needs a difference updates the
        // card itself before it loads the document.
        test::addContractor(db(), {.ID = 3, .Nazwa = "Przedsiębiorstwo Żuraw", .NIP = "1234563218", .REGON = "123",
                                   .Miejscowosc = "Łódź", .KodPoczt = "90-001", .UlicaNumer = "Piotrkowska 12",
                                   .Poczta = "Łódź", .Firma = 1, .KodKraju = "PL"});
        // Without a country code this customer shows what the dialog falls back to, and its Firma
        // value of 3 appears in the type list as "Firma EU", unlike the "Firma krajowa" of
        // customer 3.
        test::addContractor(db(), {.ID = 4, .Nazwa = "Spedycja Bez Kraju", .Firma = 3});
        test::addSalesHeader(db(), {.ID = 1, .TypDok = 1, .NrDok = "FV/1", .Data = QDateTime(QDate(2024, 5, 1), QTime(8, 0)),
                                    .KontrahID = 3, .KontrahNazwa = "Przedsiębiorstwo Żuraw", .NIP = "1234563218",
                                    .REGON = "123", .Miejscowosc = "Łódź", .KodPoczt = "90-001",
                                    .UlicaNumer = "Piotrkowska 12", .OdbiorcaDok = "Jan", .TypTransakcji = "K1",
                                    .NumerRej = "AB12", .Poczta = "Łódź"});
    }

    // Collects the text, caption and icon of each message the dialogs raise. The lists keep
    // growing, so a test that checks several steps clears texts before each one.
    test::ScriptedPrompt prompt;
};

TEST_F(KorektaNaglowkaOknaTest, NothingChangedKeepsTheCustomerDialogOpen)
{
    // The country checks below turn a list index into a code, which has no meaning unless the
    // country list is there.
    ASSERT_TRUE(contractors::TKodKraju::JestListaKrajow());
    TFKorKontrahent f(nullptr, db());
    f.SetDokID(1);
    f.show();
    EXPECT_TRUE(f.KontrahentNieZmieniony());
    EXPECT_TRUE(f.PlatnikNieZmieniony());
    EXPECT_EQ(f.edOsobaOdb->text(), QStringLiteral("Jan"));
    EXPECT_EQ(f.edNrRej->text(), QStringLiteral("AB12"));
    // With neither side changed, approval has to end in one information message and leave the
    // dialog open, so that the user can still make a change.
    f.Zatwierdz();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nie zmieniono danych, korekta nie możliwa !!!")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Informacja")});
    EXPECT_EQ(prompt.icons, QList<Prompt::Icon>{Prompt::Information});
    EXPECT_TRUE(f.isVisible());
    // No payer: both buyer panels empty, a domestic firm in Poland.
    for (TPanelKontrahenta *p : {f.paPlatnikPrzed, f.paPlatnikPo}) {
        EXPECT_TRUE(p->edNazwa->text().isEmpty());
        EXPECT_EQ(p->cbTyp->currentText(), QStringLiteral("Firma krajowa"));
        EXPECT_EQ(contractors::TKodKraju::GetKod(p->cbKraj->currentIndex()), QStringLiteral("PL"));
    }
    // The country can be edited only in the panel of the new state (Po); the panel of the old
    // state (Przed) stays locked for comparison.
    EXPECT_FALSE(f.paKontrahentPrzed->cbKraj->isEnabled());
    EXPECT_TRUE(f.paKontrahentPo->cbKraj->isEnabled());
}

TEST_F(KorektaNaglowkaOknaTest, WhatCountsAsAChangeOfASide)
{
    struct Case
    {
        const char *name;
        // Street written to the card of customer 3 before the dialog loads. "Piotrkowska 14"
        // against the 12 in the document is enough to make the recipient count as changed, with no
        // action by the user.
        QString ulicaNaKarcie;
        // What the user does between loading the document and approving. It is empty where the
        // difference comes from the card alone.
        std::function<void(TFKorKontrahent &)> zmiana;
        // The expected answers of KontrahentNieZmieniony and PlatnikNieZmieniony, so false means
        // that the side did change: choosing a payer gives true, false.
        bool odbiorca, nabywca;
    } cases[] = {
        {"only the country", "Piotrkowska 12",
         [](TFKorKontrahent &f) {
             f.paKontrahentPo->cbKraj->setCurrentIndex(contractors::TKodKraju::GetIndex(QStringLiteral("DE")));
         },
         false, true},
        {"only the type of business", "Piotrkowska 12",
         [](TFKorKontrahent &f) { f.paKontrahentPo->cbTyp->setCurrentIndex(2); }, false, true},
        {"the card changed since the document", "Piotrkowska 14", [](TFKorKontrahent &) {}, false, true},
        {"a payer chosen and removed again", "Piotrkowska 12",
         [](TFKorKontrahent &f) {
             f.WybierzNabywce();
             f.UsunNabywce();
         },
         true, true},
        {"a payer chosen", "Piotrkowska 12", [](TFKorKontrahent &f) { f.WybierzNabywce(); }, true, false},
        {"another recipient", "Piotrkowska 12", [](TFKorKontrahent &f) { f.WybierzOdbiorce(); }, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Runs for each case, including those with the original street, so that a street set by an
        // earlier case does not carry over. It has to come before SetDokID, which loads the data
        // being compared.
        exec(QStringLiteral("update kontrahent set ulicanumer = '%1' where id = 3").arg(c.ulicaNaKarcie));
        TFKorKontrahent f(nullptr, db());
        QList<std::pair<int, qint32>> wybory;
        // Answers customer 4 to each request and notes the kind of picker with the ID it was
        // opened on.
        f.WybierzKontrahenta = [&wybory](int rodzaj, qint32 biezacy) -> std::optional<qint32> {
            // Kind 6 is the recipient's picker and must open on 3, the customer of the document.
            // The buyer's must open on 0, because the document has no payer.
            wybory << std::pair{rodzaj, biezacy};
            return 4;
        };
        f.SetDokID(1);
        c.zmiana(f);
        EXPECT_EQ(f.KontrahentNieZmieniony(), c.odbiorca);
        EXPECT_EQ(f.PlatnikNieZmieniony(), c.nabywca);
        // The recipient's picker on the recipient, the buyer's on the buyer.
        for (const auto &[rodzaj, biezacy] : wybory)
            EXPECT_EQ(biezacy, rodzaj == 6 ? 3 : 0) << rodzaj;
        f.show();
        prompt.texts.clear();
        f.Zatwierdz();
        // One changed side is enough for approval: false, true closes the dialog as accepted
        // without a message. A payer chosen and removed again gives true, true, so the message
        // appears and the dialog is not accepted.
        const bool zmiana = !(c.odbiorca && c.nabywca);
        EXPECT_EQ(prompt.texts.isEmpty(), zmiana);
        EXPECT_EQ(f.result() == QDialog::Accepted, zmiana);
    }
}

TEST_F(KorektaNaglowkaOknaTest, TheChosenSidesAreWhatTheCallerReads)
{
    TFKorKontrahent f(nullptr, db());
    // The two kinds get different customers, 4 for the recipient and 3 for the buyer, so data
    // taken from the wrong panel would show in the IDs below.
    f.WybierzKontrahenta = [](int rodzaj, qint32) -> std::optional<qint32> { return rodzaj == 6 ? 4 : 3; };
    f.SetDokID(1);
    f.WybierzOdbiorce();
    f.WybierzNabywce();
    // A contractor without a country code shows Poland.
    EXPECT_EQ(contractors::TKodKraju::GetKod(f.paKontrahentPo->cbKraj->currentIndex()), QStringLiteral("PL"));
    EXPECT_EQ(f.paKontrahentPo->cbTyp->currentText(), QStringLiteral("Firma EU"));
    // A country set by hand after the choice has to win over the card: customer 3 has PL on the
    // card, yet Dane() must report CZ.
    f.paPlatnikPo->cbKraj->setCurrentIndex(contractors::TKodKraju::GetIndex(QStringLiteral("CZ")));
    f.edPrzyczyna->setText(QStringLiteral("Zmiana nabywcy"));
    // Typed as key events so that the field's filtering of keys takes part. The field starts as
    // AB12; dash, blank and dot are dropped and letters become capitals, which leaves AB12WAŻ1.
    QTest::keyClicks(f.edNrRej, QStringLiteral("-wa "));
    // keyClicks passes its characters through Latin-1, which has no ż, so this letter is sent as a
    // single event that carries its own text.
    QTest::sendKeyEvent(QTest::Press, f.edNrRej, Qt::Key_unknown, QStringLiteral("ż"), Qt::NoModifier);
    QTest::keyClicks(f.edNrRej, QStringLiteral("1."));
    const TKorektaKontrahentaDane d = f.Dane();
    EXPECT_EQ(d.Kontrahent.ID, 4);
    EXPECT_EQ(d.Kontrahent.Nazwa, QStringLiteral("Spedycja Bez Kraju"));
    EXPECT_EQ(d.Kontrahent.KodKraju, QStringLiteral("PL"));
    EXPECT_EQ(d.Kontrahent.Firma, 3);
    EXPECT_EQ(d.Platnik.ID, 3);
    EXPECT_EQ(d.Platnik.UlicaNr, QStringLiteral("Piotrkowska 12"));
    EXPECT_EQ(d.Platnik.KodKraju, QStringLiteral("CZ"));
    EXPECT_EQ(d.Platnik.Firma, 1);
    EXPECT_EQ(d.Przyczyna, QStringLiteral("Zmiana nabywcy"));
    EXPECT_EQ(d.OdbiorcaDok, QStringLiteral("Jan"));
    EXPECT_EQ(d.NrRej, QStringLiteral("AB12WAŻ1"));
    zrzutOkna(f, "korkontrahent.png", false);
}

TEST_F(KorektaNaglowkaOknaTest, RegistrationNumberFilter)
{
    EXPECT_EQ(FiltrujNrRej(QStringLiteral("ab-12 żółć\tx#")), QStringLiteral("AB12ŻÓŁĆX"));
    // Backspace (8) and escape (27) pass through the single-character filter unchanged, although
    // the tab in the string above is dropped. A null QChar is the answer for a refused character.
    EXPECT_EQ(ZnakNrRej(QChar(8)), QChar(8));
    EXPECT_EQ(ZnakNrRej(QChar(27)), QChar(27));
    EXPECT_TRUE(ZnakNrRej(QLatin1Char('.')).isNull());
    EXPECT_TRUE(ZnakNrRej(QChar(0x00E4)).isNull()) << "a letter that is not Polish";
    // The comparison ignores blanks, tabs and letter case on either side: "\tA B1 2 " and "ab12"
    // both come down to AB12.
    EXPECT_TRUE(TenSamNrRej(QStringLiteral("ab 12"), QStringLiteral("AB12")));
    EXPECT_TRUE(TenSamNrRej(QStringLiteral("\tA B1 2 "), QStringLiteral("ab12")));
    EXPECT_FALSE(TenSamNrRej(QStringLiteral("AB123"), QStringLiteral("AB12")));
}

// Number missing, number unchanged, person missing: the first check that fails gives the only
// message. The second case leaves the person empty as well and still expects the message about the
// number, which fixes that order.
TEST_F(KorektaNaglowkaOknaTest, TheVehicleDialogChecksInOrder)
{
    struct Case
    {
        const char *name;
        QString nr, osoba, tekst;
    } cases[] = {
        {"no number", "  ", "Jan", "Nie podano Nr rej , korekta nie możliwa !!!"},
        {"the same but blanks and case", "ab 12", "", "Nie zmieniono danych numeru rejestracyjnego , korekta nie możliwa !!!"},
        {"no person", "AB123", " ", "Nie podano danych odbiorcy , korekta nie możliwa !!!"},
        {"a new number and a person", "AB123", "Jan", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFKorPojazd f(nullptr, db());
        f.SetDokID(1);
        EXPECT_EQ(f.NrRejPrzed(), QStringLiteral("AB12"));
        // The old number is available from NrRejPrzed() while the field starts empty, so approving
        // without typing is refused instead of repeating the old number.
        EXPECT_TRUE(f.edNrRej->text().isEmpty());
        f.show();
        f.edNrRej->setText(c.nr);
        f.edOsobaOdb->setText(c.osoba);
        prompt.texts.clear();
        f.Zatwierdz();
        EXPECT_EQ(prompt.texts, c.tekst.isEmpty() ? QStringList() : QStringList{c.tekst});
        EXPECT_EQ(f.result() == QDialog::Accepted, c.tekst.isEmpty());
        if (c.tekst.isEmpty())
            zrzutOkna(f, "korpojazd.png");
    }
}

// Only a stored 1 counts as split payment being on, so it alone proposes an unchecked box. The
// values 0, 2 and null are all treated as off and propose a checked one.
TEST_F(KorektaNaglowkaOknaTest, TheSplitPaymentDialogProposesTheOpposite)
{
    struct Case
    {
        const char *flaga;
        bool zaznaczony;
    } cases[] = {{"1", false}, {"0", true}, {"2", true}, {"null", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flaga);
        exec(QStringLiteral("update nagldokrozch set splitpayment = %1 where id = 1").arg(QString::fromLatin1(c.flaga)));
        TFKorSP f(nullptr, db());
        f.SetDokID(1);
        EXPECT_EQ(f.cbSplitPayment->isChecked(), c.zaznaczony);
        // The box is locked: the user can approve the proposed flag or leave, but not pick another
        // value.
        EXPECT_FALSE(f.cbSplitPayment->isEnabled());
        EXPECT_EQ(f.edPrzyczyna->text(), QStringLiteral("Zmiana statusu Split payment"));
    }
    TFKorSP f(nullptr, db());
    f.SetDokID(1);
    f.show();
    // The person is not filled in from the document, which has "Jan", so the first approval stops
    // at that check. The same dialog is then completed and accepted, which shows that a refusal
    // does not spoil it.
    f.Zatwierdz();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Nie podano danych odbiorcy , korekta nie możliwa !!!")});
    EXPECT_TRUE(f.isVisible());
    f.edOsobaOdb->setText(QStringLiteral("Jan"));
    zrzutOkna(f, "korsp.png");
    f.Zatwierdz();
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(KorektaNaglowkaOknaTest, TheReasonDialogsModes)
{
    // The reason is stored in dodnagrozch under the ID of the document it belongs to.
    exec(QStringLiteral("insert into dodnagrozch (id, uwagi) values (1, 'Zwrot towaru')"));
    TfKorRozchPrzyczynaOkno widok(nullptr, db());
    // With both flags false the dialog only displays: fields locked, and a single button to close
    // it.
    widok.SetDokID(1, false, false);
    widok.show();
    EXPECT_EQ(widok.Przyczyna(), QStringLiteral("Zwrot towaru"));
    EXPECT_FALSE(widok.mePrzyczyna->isEnabled());
    EXPECT_FALSE(widok.edOdbiorca->isEnabled());
    EXPECT_TRUE(widok.bZamknij->isVisible());
    EXPECT_FALSE(widok.bAnuluj->isVisible());
    EXPECT_FALSE(widok.bZatwierdz->isVisible());
    zrzutOkna(widok, "korrozchprzyczyna_podglad.png");

    TfKorRozchPrzyczynaOkno nowa(nullptr, db());
    // The same document 1, whose reason is stored, is opened for a new correction. The stored text
    // must not be carried over.
    nowa.SetDokID(1, true, true);
    nowa.show();
    EXPECT_TRUE(nowa.Przyczyna().isEmpty()) << "a new correction starts with an empty reason";
    EXPECT_TRUE(nowa.edOdbiorca->isEnabled());
    EXPECT_TRUE(nowa.mePrzyczyna->isEnabled());
    EXPECT_FALSE(nowa.bZamknij->isVisible());
    EXPECT_TRUE(nowa.bZatwierdz->isVisible());
    nowa.mePrzyczyna->setPlainText(QStringLiteral("Błędny adres nabywcy"));
    nowa.edOdbiorca->setText(QStringLiteral("Józef Żółkiewski"));
    zrzutOkna(nowa, "korrozchprzyczyna.png");

    // Through the invoicing's seam: the text edited and taken over, or kept.
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        // The callback runs in place of showing the dialog modally, and the value it returns
        // decides whether Edytuj takes the edited text over.
        TKorRozchPrzyczynaDialog d(db(), [ok](QDialog &okno) {
            auto &f = static_cast<TfKorRozchPrzyczynaOkno &>(okno);
            EXPECT_TRUE(f.mePrzyczyna->isEnabled());
            EXPECT_EQ(f.Przyczyna(), QStringLiteral("stary"));
            f.mePrzyczyna->setPlainText(QStringLiteral("nowy"));
            return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        QString t = QStringLiteral("stary");
        // The text is passed by reference and may change only on acceptance: "stary" becomes
        // "nowy" when ok is true and stays "stary" after a rejection, although the field was
        // edited in both runs.
        EXPECT_EQ(d.Edytuj(nullptr, t), ok);
        EXPECT_EQ(t, ok ? QStringLiteral("nowy") : QStringLiteral("stary"));
    }
    QStringList pokazane;
    TKorRozchPrzyczynaDialog p(db(), [&pokazane](QDialog &okno) {
        auto &f = static_cast<TfKorRozchPrzyczynaOkno &>(okno);
        pokazane << f.Przyczyna() << (f.mePrzyczyna->isEnabled() ? "edycja" : "podgląd");
        return int(QDialog::Rejected);
    });
    // Pokaz loads the stored reason by document ID and has to open the dialog with its text field
    // locked.
    p.Pokaz(nullptr, 1);
    EXPECT_EQ(pokazane, (QStringList{QStringLiteral("Zwrot towaru"), QStringLiteral("podgląd")}));
}

TEST_F(KorektaNaglowkaOknaTest, TheDialogsDriveTheEngine)
{
    // After setval to 99 the sequence hands out 100 next, which is the ID the queries below look
    // for.
    exec(QStringLiteral("select setval('seq_nagldokrozch', 99)"));
    auto widok = std::make_shared<TWidokKorektNaglowkaOkna>(db(), [](QDialog &okno) {
        // Casting to a reference throws if the engine opens any other dialog, so a wrong one
        // cannot pass unnoticed.
        auto &f = dynamic_cast<TFKorPojazd &>(okno);
        QTest::keyClicks(f.edNrRej, QStringLiteral("wa 9"));
        f.edOsobaOdb->setText(QStringLiteral("Ewa"));
        f.Zatwierdz();
        return f.result();
    });
    // The installed view is shared by the whole program, so the previous one is kept and put back
    // once the engine has run.
    const auto stare = SetWidokKorektNaglowka(widok);
    TdmKorektaRozchEngine k(0, db(), SrodowiskoTestowe());
    // EXPECT is needed here: a failed ASSERT would return at once and leave this test's view
    // installed for the tests that follow.
    EXPECT_TRUE(k.KorektaPojazdu(1));
    SetWidokKorektNaglowka(stare);
    // The correction is a document of its own, type 10, that points to document 1. The typed "wa
    // 9" arrives filtered as WA9.
    EXPECT_EQ(rows("select typdok, numerrej, odbiorcadok, dotyczydokid from nagldokrozch where id = 100"),
              "10 WA9 Ewa 1");
    // The new number is also entered as a vehicle of customer 3, the customer of the corrected
    // document.
    EXPECT_EQ(rows("select nrrej, kontrahid from auto"), "WA9 3");
    EXPECT_EQ(rows("select uwagi from dodnagrozch where id = 100"), "Zmiana numeru rejestracyjnego");
}

TEST_F(KorektaNaglowkaOknaTest, TheModuleInstallsTheDialogs)
{
    const ModuleRegistration m = CorrectionsModule();
    StartupHooks hooks;
    m.startup(hooks);
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    m.install(s);
    EXPECT_NE(dynamic_cast<TWidokKorektNaglowkaOkna *>(WidokKorektNaglowka().get()), nullptr);
    EXPECT_NE(dynamic_cast<TKorRozchPrzyczynaDialog *>(invoicing::TfKorRozchPrzyczyna::Create().get()), nullptr);
    // After done() the view is gone and the factory no longer yields this module's reason dialog,
    // so nothing of the module stays behind for the next session.
    m.done();
    EXPECT_EQ(WidokKorektNaglowka(), nullptr);
    EXPECT_EQ(dynamic_cast<TKorRozchPrzyczynaDialog *>(invoicing::TfKorRozchPrzyczyna::Create().get()), nullptr);
}

} // namespace
} // namespace vask::corrections
