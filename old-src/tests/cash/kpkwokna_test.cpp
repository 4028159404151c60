/*
 * Opens the cash document windows on a small set of stored documents and reads the results back
 * from their Qt widgets. The browser comes first, then the document dialog, then the dialogs for a
 * position and for currency. Widgets are mostly looked up by caption, so a changed caption breaks
 * a test as surely as changed behaviour. When the browser would hand a document to its window, the
 * fixture's okno->wypelnij hook receives it instead and records what was prepared. Rights,
 * settings and environment hooks from the fixture steer what each window allows.
 */
#include "ckpkwfixture.h"

#include "cash/kpkwui/kpkwokna.h"
#include "cash/receivables/ui/wybkontrahcash.h"
#include "core/ui/numericedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using vask::test::C;

namespace vask::cash::test {
namespace {

// Adds three KWs (type 8) and one KP (type 9) to the base fixture. Their kinds differ on purpose:
// the browser filters by kind, and the document dialog picks its radio button from it.
class KPKWOknaTest : public KPKWKontekstTest
{
protected:
    void SetUp() override
    {
        KPKWKontekstTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the inserts below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        const vask::test::CashHeader naglowki[] = {
            {.ID = 1, .NrDok = "KW/1/2026", .TypDok = 8, .Data = vask::test::DT("2026-03-01 08:00"),
             .KontrahNazwa = "Bank Śląski Oddział w Katowicach", .RodzajTransakcji = "I"},
            {.ID = 2, .NrDok = "KW/2/2026", .TypDok = 8, .Data = vask::test::DT("2026-03-02 09:15"), .KontrahNazwa = "Adam Nowak",
             .RodzajTransakcji = "K"},
            {.ID = 3, .NrDok = "KW/3/2026", .TypDok = 8, .Data = vask::test::DT("2026-03-03 10:00"), .KontrahNazwa = "Bez pozycji",
             .RodzajTransakcji = "K"},
            {.ID = 4, .NrDok = "KP/1/2026", .TypDok = 9, .Data = vask::test::DT("2026-03-04 11:30"),
             .KontrahNazwa = "Bogdan Zieliński", .RodzajTransakcji = "Z"},
        };
        for (const vask::test::CashHeader &n : naglowki)
            vask::test::addCashHeader(db(), n);
        // The fields are position id, document id, name and amount in hundredths. Document 1 adds
        // up to 1000000 + 250 = 1000250, shown as 10 002,50. Document 3 gets no position, which
        // keeps it out of the browser's list.
        const vask::test::CashPosition pozycje[] = {
            {1, 1, "Wpłata utargu", 1000000}, {2, 1, "Reszta", 250}, {3, 2, "Zwrot kaucji", 500},
            {4, 4, "Kaucja za butlę", 7000},
        };
        for (const vask::test::CashPosition &p : pozycje)
            vask::test::addCashPosition(db(), p);
    }
    // Leaves the widget shown after the picture is taken; later isVisible() checks in the tests
    // rely on that. Pending events are processed first so that layout and painting have caught up
    // before the grab. An existing picture of the same name is overwritten.
    static void zdjecie(QWidget &w, const char *name)
    {
        w.show();
        QApplication::processEvents();
        const QString path = QStringLiteral("/tmp/kpkw_%1.png").arg(QString::fromLatin1(name));
        EXPECT_TRUE(w.grab().save(path)) << path.toStdString();
    }
};

TEST_F(KPKWOknaTest, TheBrowserListsDocumentsWithPositionsAndFollowsTheRights)
{
    TfWybKPKW w(kontekst());
    w.resize(900, 600);
    zdjecie(w, "dokumenty_kasowe");
    QTableWidget *l = w.Lista();
    ASSERT_EQ(l->rowCount(), 2); // KW/3 has no positions
    // The later KW/2 stands above KW/1. The KP is absent because the browser opens on the KWs
    // here.
    EXPECT_EQ(l->item(0, 0)->text(), QStringLiteral("KW/2/2026"));
    EXPECT_EQ(l->item(1, 3)->text(), QStringLiteral("10\u00a0002,50"));
    // The current document's positions: their amount and what they are for.
    QStringList titles;
    // The positions table has no accessor, so it is recognised as the table other than the
    // document list whose first column is headed Kwota.
    for (QTableWidget *t : w.findChildren<QTableWidget *>())
        if (t != l && t->horizontalHeaderItem(0) && t->horizontalHeaderItem(0)->text() == QLatin1String("Kwota"))
            for (int c = 0; c < t->columnCount(); ++c)
                titles << t->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Kwota"), QStringLiteral("Opis")}));
    for (QCheckBox *c : w.findChildren<QCheckBox *>())
        if (c->text() == QLatin1String("Inkaso") || c->text() == QLatin1String("Inne"))
            c->setChecked(false);
    EXPECT_EQ(w.Lista()->rowCount(), 0);
    // The manager's group waits for the cash reports.
    for (QGroupBox *g : w.findChildren<QGroupBox *>()) {
        if (g->title() == QLatin1String("Dla wybranej kasy")) {
            EXPECT_TRUE(g->isHidden());
        }
    }
}

TEST_F(KPKWOknaTest, WithOnlyTheKwRightTheTypeIsFixedAndF5StartsAKw)
{
    // Rights and the setting are written before the browser is built, because the checks below
    // look at the state its constructor leaves.
    uzytkownik.Uprawnienia[29] = 0x2 | 0x4;
    global->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("RaportyKasowe"), true);
    TfWybKPKW w(kontekst());
    QRadioButton *kp = nullptr;
    for (QRadioButton *r : w.findChildren<QRadioButton *>())
        if (r->text() == QLatin1String("&KP"))
            kp = r;
    ASSERT_TRUE(kp);
    EXPECT_FALSE(kp->isChecked());
    EXPECT_FALSE(kp->isEnabled());
    bool grupa = false;
    // The browser is not shown in this test, so isVisible() would be false for every child.
    // isHidden() reads the group's own state and still tells the two cases apart.
    for (QGroupBox *g : w.findChildren<QGroupBox *>())
        if (g->title() == QLatin1String("Dla wybranej kasy"))
            grupa = !g->isHidden();
    EXPECT_TRUE(grupa);
    qint32 typ = 0;
    // Takes the place of the document window. The type is copied out during the call, so the check
    // afterwards does not depend on the document still existing. Starting typ at 0 makes a hook
    // that was not called fail the check.
    okno->wypelnij = [&typ](TcKPKW &, TeKPKW &d) {
        typ = d.Rec->TypDok;
        return false;
    };
    w.NowyF5();
    EXPECT_EQ(typ, TypDokKW);
}

TEST_F(KPKWOknaTest, TheDocumentDialogShowsAStoredCardKpAndANewKw)
{
    OldObjectPtr<TeKPKW> kp(new TeKPKW(*pula, 0));
    // Document 4 is the stored KP of kind Z. That kind must bring up the card payment label and
    // select the Uregulowanie button.
    kp->InitID(4);
    {
        TfKPKW d(kontekst(), *kp, false);
        zdjecie(d, "dokument_kp_karta");
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Dokument KP"));
        bool zaplacono = false, czwarty = false;
        for (QLabel *l : d.findChildren<QLabel *>())
            if (l->text() == QStringLiteral("Zapłacono kartą"))
                zaplacono = !l->isHidden();
        for (QRadioButton *r : d.findChildren<QRadioButton *>())
            if (r->text().startsWith(QLatin1String("Uregulowanie")))
                czwarty = r->isChecked();
        EXPECT_TRUE(zaplacono);
        EXPECT_TRUE(czwarty);
        for (QCheckBox *c : d.findChildren<QCheckBox *>())
            EXPECT_TRUE(c->isChecked());
    }
    OldObjectPtr<TeKPKW> kw(new TeKPKW(*pula, 0));
    // InitNew comes before the fields are set, so the type and name below are written to a record
    // that is already initialised.
    kw->InitNew();
    kw->Rec->TypDok = TypDokKW;
    kw->Rec->KontrahNazwa = QStringLiteral("Jan Kowalski");
    TePozKPKW *p = kw->NowaPoz();
    p->Rec->Nazwa = QStringLiteral("Wypłata zaliczki");
    p->Rec->Kwota = 123456;
    kw->DodajPoz(p);
    TfKPKW d(kontekst(), *kw, true);
    zdjecie(d, "dokument_kw_nowy");
    // F2 with a wrong clock: the same refusal as the button.
    kontekst().Srodowisko().CzasDokumentu = [](const QDateTime &) { return false; };
    // The clock hook was replaced after the dialog was built, so the dialog has to consult it at
    // the moment of saving. A refusal must leave the dialog open with the entered document.
    QTest::keyClick(&d, Qt::Key_F2);
    EXPECT_EQ(prompty.texts.last(),
              QStringLiteral("ODMOWA ZAPISU DOKUMENTU ! SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ PRAWIDŁOWE !"));
    EXPECT_TRUE(d.isVisible());
}

TEST_F(KPKWOknaTest, TheContractorComesFromTheSharedPickerOrIsTypedInWithoutOne)
{
    OldObjectPtr<TeKPKW> kw(new TeKPKW(*pula, 0));
    kw->InitNew();
    kw->Rec->TypDok = TypDokKW;
    // Both helpers return null when nothing matches, which the ASSERT_TRUE lines turn into a plain
    // failure before the pointer is used.
    const auto przycisk = [](QWidget &d) {
        for (QPushButton *b : d.findChildren<QPushButton *>())
            if (b->text() == QLatin1String("..."))
                return b;
        // The cast is needed because all return statements of a lambda must deduce the same type;
        // a bare nullptr would deduce std::nullptr_t.
        return static_cast<QPushButton *>(nullptr);
    };
    // The name field has no caption of its own, so its length limit of 120 characters identifies
    // it.
    const auto nazwa = [](QWidget &d) {
        for (QLineEdit *e : d.findChildren<QLineEdit *>())
            if (e->maxLength() == 120)
                return e;
        return static_cast<QLineEdit *>(nullptr);
    };
    // Both the shared picker and the environment's hook are cleared, so the connect call has
    // nothing to pass on and must leave the hook empty. The dialog then disables the button and
    // opens the name for typing.
    SetWybierzKontrahentaCash(nullptr);
    kontekst().Srodowisko().WybierzKontrahenta = nullptr;
    PodlaczWyborKontrahenta(kontekst().Srodowisko());
    EXPECT_FALSE(kontekst().Srodowisko().WybierzKontrahenta);
    {
        TfKPKW d(kontekst(), *kw, true);
        ASSERT_TRUE(przycisk(d) && nazwa(d));
        EXPECT_FALSE(przycisk(d)->isEnabled());
        EXPECT_TRUE(nazwa(d)->isEnabled());
    }

    // -1 differs from the expected 0, so the later check also shows that the picker was called.
    int rodzaj = -1;
    QWidget *rodzic = nullptr;
    SetWybierzKontrahentaCash([&](QWidget *parent, const QSqlDatabase &, int r) -> std::optional<qint32> {
        rodzaj = r;
        rodzic = parent;
        return 6;
    });
    // Connecting again is necessary: the earlier call found no picker and left the environment's
    // hook empty.
    PodlaczWyborKontrahenta(kontekst().Srodowisko());
    kontekst().KartaFloty.NumerKartyFlotowej = QStringLiteral("7001");
    {
        TfKPKW d(kontekst(), *kw, true);
        ASSERT_TRUE(przycisk(d) && nazwa(d));
        EXPECT_TRUE(przycisk(d)->isEnabled());
        EXPECT_FALSE(nazwa(d)->isEnabled());
        przycisk(d)->click();
        EXPECT_EQ(rodzaj, 0);
        EXPECT_EQ(rodzic, &d);
        // The picker returned just the id 6; the dialog looked up the name itself.
        EXPECT_EQ(nazwa(d)->text(), QStringLiteral("Flota B"));
        EXPECT_EQ(d.Logika().S.KontrahID, 6);
        // A contractor picked anew drops the fleet card read before.
        EXPECT_TRUE(kontekst().KartaFloty.NumerKartyFlotowej.isEmpty());
        zdjecie(d, "dokument_kw_kontrahent");
    }
    // The picker is shared by the process and its lambda refers to local variables of this test,
    // so it must be removed before they go out of scope.
    SetWybierzKontrahentaCash(nullptr);
}

TEST_F(KPKWOknaTest, TheIssuerChoiceStaysAtTheAgentOutOfSightAndEveryActionWorksOnTheAgentsDocuments)
{
    TfWybKPKW w(kontekst());
    QGroupBox *wystawca = nullptr;
    for (QGroupBox *g : w.findChildren<QGroupBox *>())
        if (g->title() == QLatin1String("Wys&tawca"))
            wystawca = g;
    ASSERT_TRUE(wystawca);
    EXPECT_TRUE(wystawca->isHidden());
    EXPECT_FALSE(wystawca->isEnabled());
    QStringList wybory, zaznaczone;
    for (QRadioButton *r : wystawca->findChildren<QRadioButton *>()) {
        wybory << r->text();
        if (r->isChecked())
            zaznaczone << r->text();
    }
    EXPECT_EQ(wybory, (QStringList{QStringLiteral("Ajent"), QStringLiteral("ZELTO")}));
    EXPECT_EQ(zaznaczone, QStringList{QStringLiteral("Ajent")});
    EXPECT_EQ(w.Wlasciciel(), WlascicielStacja);

    // A new document and a shown one: both the agent's, the shown one read
    // from the agent's table.
    QList<std::pair<qint32, QString>> dokumenty;
    // One hook serves both actions below, so the order of entries in the list is the order of the
    // calls: the new document first, the shown one second.
    okno->wypelnij = [&dokumenty](TcKPKW &, TeKPKW &d) {
        dokumenty << std::pair{d.Wlasciciel(), d.Rec->NrDok};
        return false;
    };
    w.NowyF5();
    // The selection has to follow F5. Before it the list holds the KWs and row 0 would be
    // KW/2/2026; afterwards row 0 is KP/1/2026.
    w.Lista()->setCurrentCell(0, 0);
    w.Pokaz();
    ASSERT_EQ(dokumenty.size(), 2);
    EXPECT_EQ(dokumenty[0].first, WlascicielStacja);
    // F5 started a KP, so the list shows the KPs.
    EXPECT_EQ(dokumenty[1], (std::pair{WlascicielStacja, QStringLiteral("KP/1/2026")}));
}

TEST_F(KPKWOknaTest, ThePositionAndCurrencyDialogs)
{
    TfKPKWPoz poz(nullptr, 20);
    // Three spaces count as an empty name, so accept() must refuse although the amount is valid.
    // The window was shown by the picture, which gives the isVisible() check its meaning.
    poz.Ustaw(QStringLiteral("   "), C("10"));
    zdjecie(poz, "pozycja");
    poz.accept();
    EXPECT_NE(poz.result(), QDialog::Accepted);
    EXPECT_TRUE(poz.isVisible());
    poz.Ustaw(QStringLiteral("Wpłata"), C("10"));
    poz.accept();
    EXPECT_EQ(poz.result(), QDialog::Accepted);

    TFWybTypWal typ;
    typ.SetCaption(QStringLiteral("KW"));
    zdjecie(typ, "rodzaj_waluty");

    TFEdKWKPWal w(db(), PrawoKursu::Aktualny | PrawoKursu::Uzytkownika | PrawoKursu::Zakupu);
    w.SetTypDok(TypDokKW);
    // An empty position goes in with the user's rate type, so the currency EUR and the rate 4.4
    // read back below were filled in by the dialog.
    w.Ustaw(TPozWalutyKPKW{}, true, TypKursu::Uzytkownika, true);
    zdjecie(w, "pozycja_walutowa");
    TPozWalutyKPKW r;
    w.Pobierz(r);
    EXPECT_EQ(r.TypKursu, TypKursu::Uzytkownika);
    EXPECT_EQ(r.skrot, QStringLiteral("EUR"));
    EXPECT_EQ(r.Kurs, C("4.4"));
}

} // namespace
} // namespace vask::cash::test
