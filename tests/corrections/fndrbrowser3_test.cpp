// The correction browser window offscreen: its lists and buttons, the
// refusals of its actions, its screen printouts by template, a correction to
// zero through the window ending in the writer, and its opener. Pictures go to
// the shots folder.

#include "corrections/ui/fndrbrowser3.h"

#include "core/ui/moduleregistration.h"
#include "core/ui/startuphooks.h"
#include "core/settings/multilangman.h"
#include "corrections/korektarozch.h"
#include "corrections/korektatestowa.h"
#include "db/sql/transaction.h"
#include "invoicing/browserfixture.h"
#include "invoicing/korrozchprzyczyna.h"
#include "invoicing/ui/ksefprinterror.h"
#include "support/recordedopeners.h"
#include "support/shots.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::corrections {

// Declared by hand, in the named namespace: inside the unnamed one below it would be a different
// function, and the link to its definition would fail.
ModuleRegistration CorrectionsModule();

namespace {

// The reason dialog: remembers the text it was shown and confirms its own.
class PrzyczynaTestowa : public invoicing::TfKorRozchPrzyczyna
{
public:
    // The log is held by reference because the factory makes a new dialog for each request. What
    // was shown must outlive the dialog, so the list belongs to the fixture.
    PrzyczynaTestowa(QStringList &pokazane, QString nowa) : m_pokazane(pokazane), m_nowa(std::move(nowa)) {}
    bool Edytuj(QWidget *, QString &Przyczyna) override
    {
        // Noted before the next line overwrites the caller's text.
        m_pokazane << Przyczyna;
        Przyczyna = m_nowa;
        return true;
    }
    // Viewing leaves no trace, so the list holds only reasons that were offered for editing.
    void Pokaz(QWidget *, qint32) override {}

private:
    QStringList &m_pokazane;
    QString m_nowa;
};

// Builds browser windows on the test database with the real correction engine, while the reason
// dialog, the messages and the previews are captured. A test adds its documents first and then
// calls okno(), because the window fills its lists when it is made.
class NDRBrowser3Test : public invoicing::test::BrowserTest
{
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        if (HasFatalFailure())
            return;
        // Dates follow the current day because the window starts out showing the last seven days.
        // Tests take left(11), the date with its blank, and append another hour, such as 08:00, to
        // fix the order of documents within the day.
        dzis = QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 09:00");
        setRights(27, qint32(kPrawoKorektDokRozch | kPrawoAnulowania | kPrawoKorektyKontrahenta));
        // The factory is shared by the whole program and this lambda captures the fixture. The
        // earlier factory is kept so that TearDown can put it back before the fixture is
        // destroyed.
        m_stara = invoicing::SetKorRozchPrzyczynaFabryka(
            [this] { return std::make_unique<PrzyczynaTestowa>(pokazanePrzyczyny, QStringLiteral("Zwrot towaru")); });
    }
    void TearDown() override
    {
        invoicing::SetKorRozchPrzyczynaFabryka(m_stara);
        BrowserTest::TearDown();
    }
    std::unique_ptr<TFNDRBrowser3> okno(TOpcjeNDRBrowser3 o = {})
    {
        auto w = std::make_unique<TFNDRBrowser3>(db(), o);
        // The unique_ptr owns the window. If closing deleted it too, it would be destroyed twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        // Fixed to true, so that no test here depends on what this check would answer otherwise.
        w->CzasOK = [] { return true; };
        // The real engine in the test environment, made anew for each request, with the window's
        // argument passed on. A test that needs other behaviour replaces this after okno() and
        // before it runs an action.
        w->Silnik = [this](int wl) { return std::make_unique<TdmKorektaRozchEngine>(wl, db(), SrodowiskoTestowe()); };
        return w;
    }
    static QString komorka(const QTableWidget *g, int r, int c)
    {
        const QTableWidgetItem *i = g->item(r, c);
        return i ? i->text() : QStringLiteral("<none>");
    }
    // Joins one column into a single string, so one comparison covers the values, their order and
    // the number of rows. A table without rows gives an empty string.
    static std::string kolumna(const QTableWidget *g, int c)
    {
        QStringList l;
        for (int r = 0; r < g->rowCount(); ++r)
            l << komorka(g, r, c);
        return l.join(QStringLiteral(" | ")).toStdString();
    }
    void zrzut(QWidget &w, const char *nazwa)
    {
        // Leaves a maximised state first, so that the fixed size below decides the size of the
        // picture.
        w.showNormal();
        w.resize(1100, 640);
        QApplication::processEvents();
        const QString katalog = ::vask::test::shotFolder(QStringLiteral("i100b"));
        EXPECT_TRUE(w.grab().save(QDir(katalog).filePath(QString::fromLatin1(nazwa))));
    }

    QString dzis;
    // Texts handed to PrzyczynaTestowa::Edytuj, in the order of the calls. An empty list means
    // that the reason dialog was not opened for editing.
    QStringList pokazanePrzyczyny;
    // Records the messages in texts and takes its replies from answers, which a test fills before
    // an action that asks a question.
    invoicing::test::QueuePrompt prompt;

private:
    invoicing::TKorRozchPrzyczynaFabryka m_stara;
};

TEST_F(NDRBrowser3Test, ListsTheKindWithItsStatesAndCorrections)
{
    // The fourth argument is the document state that column 2 turns into a mark: 4 gives K, 1
    // gives A, and 8 gives Zes even when 4 is set as well. The split-payment flag set below makes
    // K into K(SP).
    dok(1, 1, "FV/1", 4, 0, 0, 1, "K1", 0, dzis);
    exec(QStringLiteral("update nagldokrozch set splitpayment = 1 where id = 1"));
    dok(2, 1, "FV/2", 1, 0, 0, 2, "K1", 0, dzis.left(11) + QStringLiteral("08:00"));
    dok(3, 3, "WZ/1", 8 | 4, 0, 0, 1, "BP", 0, dzis);
    // The sixth argument is the ID of the corrected document. The 1 here puts FK/1 in the lower
    // list while FV/1 is current.
    dok(4, 10, "FK/1", 0, 1, 1, 1, "K2", 0, dzis.left(11) + QStringLiteral("10:00"));
    // Eight days back lies just outside the default filter, so FV/3 is missing at first and
    // appears once cbFiltrData is switched off.
    dok(5, 1, "FV/3", 0, 0, 0, 1, "K1", 0, QDate::currentDate().addDays(-8).toString(Qt::ISODate) + " 09:00");
    auto w = okno();
    EXPECT_EQ(kolumna(w->grDok, 0), "FV/1 | FV/2") << "the last seven days";
    EXPECT_EQ(kolumna(w->grDok, 2), "K(SP) | A");
    EXPECT_EQ(kolumna(w->grDok, 4), "123,00 | 123,00");
    EXPECT_EQ(w->DokumentID(), 1);
    EXPECT_EQ(kolumna(w->grKor, 0), "FK/1");
    EXPECT_EQ(w->KorektaID(), 4);
    w->grDok->setCurrentCell(1, 0);
    EXPECT_EQ(w->grKor->rowCount(), 0) << "the corrections follow the document";

    struct Case
    {
        int indeks;
        const char *numery;
        bool wartosc, anuluj;
    } cases[] = {{1, "WZ/1", true, false}, {2, "", false, false}, {3, "", true, false}, {0, "FV/1 | FV/2", true, true}};
    // Index 0 comes last on purpose. The window starts on it, so its buttons are checked after
    // they were switched off by another kind and had to come back.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.indeks);
        w->cbTypDok->setCurrentIndex(c.indeks);
        EXPECT_EQ(kolumna(w->grDok, 0), c.numery);
        EXPECT_EQ(w->bKorekta->isEnabled(), c.wartosc);
        EXPECT_EQ(w->bAnulDok->isEnabled(), c.anuluj);
        EXPECT_EQ(w->bKontrahKor->isEnabled(), c.anuluj);
    }
    w->cbTypDok->setCurrentIndex(1);
    EXPECT_EQ(kolumna(w->grDok, 2), "Zes") << "grouped before corrected";
    w->cbTypDok->setCurrentIndex(0);
    zrzut(*w, "ndrbrowser3.png");
    w->cbFiltrData->setChecked(false);
    EXPECT_EQ(kolumna(w->grDok, 0), "FV/1 | FV/2 | FV/3");
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(QLatin1Char('\n')).toStdString();
}

TEST_F(NDRBrowser3Test, ButtonsFollowTheRightsKsefAndSettings)
{
    struct Case
    {
        const char *name;
        quint32 prawa;
        bool ksef, korektaKontrahenta, licznik, usun;
        // The visible buttons by short label, in the order of the table below. D stands there
        // twice because the document and its correction have separate print buttons. W, E, P, D, D
        // and Z appear in each case; rights and settings decide the others.
        const char *widoczne;
    } cases[] = {
        {"only the window's right", kPrawoKorektDokRozch, false, true, false, false, "W E P D D Z"},
        {"cancellation and customer", kPrawoKorektDokRozch | kPrawoAnulowania | kPrawoKorektyKontrahenta, false, true,
         false, false, "W E A K P D D Z"},
        {"customer correction switched off", kPrawoKorektDokRozch | kPrawoKorektyKontrahenta, false, false, false,
         false, "W E P D D Z"},
        {"vehicle right without KSeF", kPrawoKorektDokRozch | kPrawoKorektyPojazdu | kPrawoAnulowania, false, true,
         false, false, "W E A P D D Z"},
        {"vehicle right with KSeF hides the cancellation",
         kPrawoKorektDokRozch | kPrawoKorektyPojazdu | kPrawoAnulowania, true, true, false, false,
         "W E Poj Prz MPP FP P D D Z"},
        {"odometer and deletion", kPrawoKorektDokRozch, false, true, true, true, "W E P L U D D Z"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the window is built, since the buttons are laid out from the rights it finds.
        // The cases with the vehicle right show that it adds nothing while KSeF is off. With KSeF
        // on, four more buttons appear and A goes away despite its right.
        setRights(27, qint32(c.prawa));
        TOpcjeNDRBrowser3 o;
        o.KsefAktywny = c.ksef;
        o.KorektaKontrahenta = c.korektaKontrahenta;
        o.EdLicznikKM = c.licznik;
        o.UsunOstatni = c.usun;
        auto w = okno(o);
        const std::pair<QPushButton *, const char *> przyciski[] = {
            {w->bKorekta, "W"},       {w->bKorektaDoZera, "E"}, {w->bAnulDok, "A"},      {w->bKontrahKor, "K"},
            {w->bPojazdKor, "Poj"},   {w->bPrzyczynaKor, "Prz"}, {w->bSpKorekta, "MPP"}, {w->bFpKorekta, "FP"},
            {w->bPrzyczyna, "P"},     {w->bLicznikKM, "L"},     {w->bUsunOstatni, "U"},  {w->bDrukDok, "D"},
            {w->bDrukKor, "D"},       {w->bZamknij, "Z"}};
        // isHidden() reports the state set on the button itself, so the window need not be shown.
        // isVisible() would be false for each button until then.
        QStringList l;
        for (const auto &[b, s] : przyciski)
            if (!b->isHidden())
                l << QString::fromLatin1(s);
        EXPECT_EQ(l.join(QLatin1Char(' ')).toStdString(), c.widoczne);
        EXPECT_FALSE(w->bUstawKontrah->isEnabled()) << "until the customer filter is on";
        if (c.ksef)
            zrzut(*w, "ndrbrowser3-ksef.png");
    }
}

TEST_F(NDRBrowser3Test, ActionsRefuseWithTheirMessagesAndWriteNothing)
{
    dok(1, 1, "FV/1", 0, 0, 0, 1, "K1", 0, dzis);
    dok(2, 3, "WZ/1", 8, 0, 0, 1, "BP", 0, dzis);
    // One hour earlier than WZ/1, so it stands second: row 0 is the grouped WZ and row 1 the one
    // that is not.
    dok(3, 3, "WZ/2", 0, 0, 0, 1, "BP", 0, dzis.left(11) + QStringLiteral("08:00"));
    struct Case
    {
        const char *name;
        int indeks, wiersz;
        // The rights in force when the action runs, not when the window was built.
        quint32 prawa;
        std::function<void(TFNDRBrowser3 &)> akcja;
        QString tekst;
    } cases[] = {
        {"a grouped WZ, value", 1, 0, kPrawoKorektDokRozch, [](TFNDRBrowser3 &w) { w.KorektaWartosci(); },
         QStringLiteral("Nie możesz korygować WZ, który jest zestawiony.")},
        {"a grouped WZ, to zero", 1, 0, kPrawoKorektDokRozch, [](TFNDRBrowser3 &w) { w.KorektaDoZera(); },
         QStringLiteral("Nie możesz korygować WZ, który jest zestawiony.")},
        {"split payment on a WZ", 1, 1, kPrawoKorektDokRozch | kPrawoKorektyPojazdu,
         [](TFNDRBrowser3 &w) { w.KorektaMPP(); },
         QStringLiteral("Mechanizm podzielonej płatności dotyczy tylko faktur przelewowych!")},
        {"a vehicle on a WZ", 1, 1, kPrawoKorektDokRozch | kPrawoKorektyPojazdu,
         [](TFNDRBrowser3 &w) { w.KorektaPojazdu(); },
         QStringLiteral("Nie można korygować kontrahenta na dokumentach innych niż faktury !")},
        {"the odometer of an invoice", 0, 0, kPrawoKorektDokRozch, [](TFNDRBrowser3 &w) { w.EdycjaLicznikaKM(); },
         QStringLiteral("Edycja możliwa tylko dla dok RW i WZ !")},
        {"the odometer given text", 1, 1, kPrawoKorektDokRozch,
         [](TFNDRBrowser3 &w) {
             // The entry is answered with text that is no number, so the action has to refuse
             // before it writes an odometer value.
             w.PodajTekst = [](const QString &, const QString &) { return std::optional<QString>(QStringLiteral("abc")); };
             w.EdycjaLicznikaKM();
         },
         QStringLiteral("Błędna wartość !")},
        {"cancellation after its right was withdrawn", 0, 0, kPrawoKorektDokRozch,
         [](TFNDRBrowser3 &w) { w.AnulujDokument(); }, MainTexts().sWymaganyWyzszyPoziom},
        {"a correction after the window's right was withdrawn", 0, 0, 0, [](TFNDRBrowser3 &w) { w.KorektaDoZera(); },
         MainTexts().sWymaganyWyzszyPoziom},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The window is built with the wider rights, so nothing is refused merely because it was
        // opened without them.
        setRights(27, qint32(kPrawoKorektDokRozch | kPrawoAnulowania | kPrawoKorektyPojazdu));
        TOpcjeNDRBrowser3 o;
        o.KsefAktywny = true;
        auto w = okno(o);
        w->cbTypDok->setCurrentIndex(c.indeks);
        w->grDok->setCurrentCell(c.wiersz, 0);
        // Replaced while the window is open. The last two cases pass only if the action reads the
        // rights again at that moment and does not rely on what the window found when it was
        // built.
        setRights(27, qint32(c.prawa));
        prompt.texts.clear();
        c.akcja(*w);
        // Compares the whole list: exactly one message, with no second one after the refusal.
        EXPECT_EQ(prompt.texts, QStringList{c.tekst});
        EXPECT_EQ(rows("select count(*) from nagldokrozch"), "3");
        // The column stays null in all three rows, which max and coalesce turn into -1. Any value
        // written by an odometer edit would show here.
        EXPECT_EQ(rows("select coalesce(max(licznikkm), -1) from nagldokrozch"), "-1");
    }
}

TEST_F(NDRBrowser3Test, AnEmptyListLeavesEveryActionSilent)
{
    TOpcjeNDRBrowser3 o;
    o.EdLicznikKM = true;
    auto w = okno(o);
    // -1 sets every right bit, so no action can stop at a missing right and report it. What is
    // tested is the behaviour without a current document.
    setRights(27, -1);
    // Walks the actions through member pointers. An action added to the window has to be added
    // here to be covered.
    for (void (TFNDRBrowser3::*a)() :
         {&TFNDRBrowser3::KorektaWartosci, &TFNDRBrowser3::KorektaDoZera, &TFNDRBrowser3::AnulujDokument,
          &TFNDRBrowser3::KorektaKontrahenta, &TFNDRBrowser3::KorektaPojazdu, &TFNDRBrowser3::KorektaPrzyczyny,
          &TFNDRBrowser3::KorektaMPP, &TFNDRBrowser3::KorektaFormyPl, &TFNDRBrowser3::Przyczyna,
          &TFNDRBrowser3::EdycjaLicznikaKM, &TFNDRBrowser3::DrukujDokument, &TFNDRBrowser3::DrukujKorekte})
        ((*w).*a)();
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(pokazanePrzyczyny.isEmpty());
}

TEST_F(NDRBrowser3Test, PrintsToTheScreenInTheTemplateOfTheKind)
{
    dok(1, 1, "FV/1", 4, 0, 0, 1, "K1", 0, dzis);
    dok(2, 3, "WZ/1", 4, 0, 0, 1, "BP", 0, dzis);
    dok(3, 4, "RW/1", 0, 0, 0, 1, "Z", 0, dzis);
    dok(4, 10, "FK/1", 0x400000, 1, 1, 1, "K2", 0, dzis.left(11) + QStringLiteral("10:00"));
    dok(5, 29, "WK/1", 0x400000, 3, 2, 1, "ZK", 0, dzis.left(11) + QStringLiteral("10:00"));
    auto w = okno();
    struct Case
    {
        int indeks;
        bool korekta;
        // The previewed text tells which template and which document were used: T42 ID5 is the
        // correction of the WZ, T204 ID4 that of the invoice, and the latter carries no DUP part.
        const char *tytul, *tekst;
    } cases[] = {
        {0, false, "Dokument rozchodu", "T4 ID1 DUP0 "},
        {0, true, "Korekta dokumentu rozchodu", "T204 ID4"},
        {1, false, "Dokument rozchodu", "T5 ID2 DUP0 "},
        {1, true, "Korekta dokumentu rozchodu", "T42 ID5 DUP0 "},
        {2, false, "Dokument rozchodu", "T6 ID3 DUP0 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tekst);
        w->cbTypDok->setCurrentIndex(c.indeks);
        // Emptied before each print, so that the count of one below belongs to this print alone.
        previews.clear();
        c.korekta ? w->DrukujKorekte() : w->DrukujDokument();
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(previews[0].title.toStdString(), c.tytul);
        // Most expected strings end in a blank that the previewed text does not have.
        EXPECT_EQ(previews[0].text.toStdString(), QString::fromLatin1(c.tekst).trimmed().toStdString());
    }
    for (const QString &f : previewFiles)
        EXPECT_FALSE(QFile::exists(f)) << "the print file is removed after the preview";
    // A KSeF document's correction goes to the KSeF printout (which refuses a
    // state it does not know), not to a template.
    dok(6, 1, "FV/9", 4, 0, 0, 1, "K1", 1, dzis.left(11) + QStringLiteral("07:00"));
    dok(7, 10, "FK/9", 0, 1, 6, 1, "K2", 9, dzis.left(11) + QStringLiteral("10:00"));
    // The last case left the list on index 2, so this is a real change and loads the two new
    // documents. Setting an index that is already current emits no signal.
    w->cbTypDok->setCurrentIndex(0);
    // FV/9 is dated 07:00 and FV/1 09:00, so the new invoice is in row 1.
    w->grDok->setCurrentCell(1, 0);
    ASSERT_EQ(w->KorektaID(), 7);
    previews.clear();
    w->DrukujKorekte();
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(prompt.texts,
              QStringList{invoicing::KsefPrintErrorText(QStringLiteral("TInvoiceKsefPrintout.PrintCorrectInvoice"), {})});
    prompt.texts.clear();

    // Makes printing fail with code 3, which has to reach the user inside the message while no
    // preview opens.
    invoicing::test::fakeFailCode() = 3;
    previews.clear();
    w->DrukujDokument();
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Wystąpił błąd wydruku 3.")});
}

TEST_F(NDRBrowser3Test, ACorrectionToZeroThroughTheWindowReachesTheWriter)
{
    exec(QStringLiteral("insert into miary (id, nazwaskr) values (1, 'szt');"
                        "insert into vat (id, wartosc, symbol) values (91, 2300, 1);"));
    vask::test::addGoods(db(), {.ID = 3, .Nazwa = "Mycie", .CenaSprzedazy = 2000, .JednSprzedID = 1, .VATID = 91,
                                .TypPozTow = 8});
    // The next document gets ID 101, clear of the IDs the test writes by hand.
    exec(QStringLiteral("select setval('seq_nagldokrozch', 100)"));
    // State 0: a WZ with bit 8 set would be refused as grouped before the engine is reached.
    dok(1, 3, "WZ/1", 0, 0, 0, 1, "BP", 0, dzis);
    vask::test::addSalesPosition(db(), {.ID = 11, .NaglDokRozchID = 1, .PozTowID = 3, .PozTowNazwa = "Mycie",
                                        .Ilosc = vask::test::C("2"), .VatWartProc = 2300, .VatSymbol = 1,
                                        .CenaJed = 2000, .JedSprzedId = 1, .Lp = 1});
    auto w = okno();
    w->cbTypDok->setCurrentIndex(1);
    ASSERT_EQ(w->DokumentID(), 1);
    // One reply, for the question whether to correct the whole document to zero.
    prompt.answers = {Prompt::Yes};
    // Clicks the button and does not call the method, so the connection between the two is covered
    // as well.
    w->bKorektaDoZera->click();
    // Has to stop the test on failure: without exactly one correction the ID read next would be
    // empty, and the queries built from it would not be valid SQL.
    ASSERT_EQ(rows("select count(*) from nagldokrozch where typdok = 29 and dotyczydokid = 1"), "1")
        << prompt.texts.join(QLatin1Char('\n')).toStdString();
    const std::string id = rows("select id from nagldokrozch where typdok = 29");
    EXPECT_EQ(prompt.texts.value(0), QStringLiteral("Czy na pewno chcesz skorygować wybrany dokument w całości do zera ?"));
    // The position of the correction holds the quantity after correcting, 0, and not the
    // difference of -2 from the original 2.
    EXPECT_EQ(rows(QString::fromStdString("select ilosc from pozdokrozch where nagldokrozchid = " + id)), "0.0000");
    // Bit 4 marks the original document as corrected; the list shows it as K.
    EXPECT_EQ(rows("select standokumentu & 4 from nagldokrozch where id = 1"), "4");
    EXPECT_EQ(pokazanePrzyczyny, QStringList{QString()}) << "the reason of the new correction, none stored yet";
    EXPECT_EQ(rows(QString::fromStdString("select uwagi from dodnagrozch where id = " + id)), "Zwrot towaru");
    EXPECT_EQ(std::to_string(w->KorektaID()), id) << "the newest correction current";
    EXPECT_EQ(kolumna(w->grDok, 2), "K");
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].title, QStringLiteral("Korekta dokumentu rozchodu"));
    // The correction is previewed without a separate print command, in the same template that
    // DrukujKorekte uses for this kind.
    EXPECT_EQ(previews[0].text.toStdString(), "T42 ID" + id + " DUP0");
    // The window has to finish the transaction it worked in; one left open would swallow later
    // writes on this connection.
    EXPECT_FALSE(db::inTransaction(db()));

    // The reason edited again shows the stored one.
    w->Przyczyna();
    // Entry 0 came from the correction itself and was empty; entry 1 comes from the call above and
    // must be the text saved in between.
    EXPECT_EQ(pokazanePrzyczyny.value(1), QStringLiteral("Zwrot towaru"));
}

// An engine whose value correction marks the document sent to the head
// office meanwhile and whose correction to zero tells the category it was
// handed; each leaves a correction row.
class WysylajacaKorekta : public TdmKorektaRozchEngine
{
public:
    // Passes a fixed 0 to the base class. The log is kept by reference and must outlive the
    // engine, because the window drops the engine after use.
    WysylajacaKorekta(const QSqlDatabase &db, QStringList &log)
        : TdmKorektaRozchEngine(0, db, SrodowiskoTestowe()), m_log(log)
    {
    }
    bool KorygujDok(qint32 DokID, bool) override
    {
        // Written through the engine's own session, so it belongs to the window's transaction and
        // disappears when that is rolled back.
        db::SqlQuery q(GetSession(), QStringLiteral("update nagldokrozch set standokumentu = 8192 where id = :id"));
        q.bind(QStringLiteral(":id"), DokID).run();
        korekta();
        // Reports success, so it is left to the window to look at the document state again and
        // refuse.
        return true;
    }
    bool WykonajKorekteDoZera() override
    {
        // Does no correction of quantities; it records the category fields the window must have
        // filled in on the engine before this call.
        m_log << QStringLiteral("kategoria %1 %2 %3").arg(KorektaId).arg(KorektaNazwa, KorektaKod);
        korekta();
        return true;
    }

private:
    void korekta()
    {
        // Refers to document 1, so the lower list picks it up. The fixed ID 50 lets the test
        // recognise it as the current correction.
        db::SqlQuery q(GetSession(), QStringLiteral("insert into nagldokrozch (id, typdok, nrdok, data, dotyczydokid, "
                                                    "standokumentu) values (50, 29, 'WK/1', now(), 1, 0)"));
        q.run();
    }
    QStringList &m_log;
};

TEST_F(NDRBrowser3Test, TheWindowsSettingsReachTheCorrection)
{
    // Inserted so that the order by ID, Zwrot then Rabat, is the reverse of the order by name.
    exec(QStringLiteral("insert into corr_dict (id, active, name, code) values (1, 1, 'Zwrot', 'ZW'), "
                        "(2, 1, 'Rabat', 'RB')"));
    exec(QStringLiteral("insert into miary (id, nazwaskr) values (1, 'szt');"
                        "insert into vat (id, wartosc, symbol) values (91, 2300, 1);"));
    vask::test::addGoods(db(), {.ID = 3, .Nazwa = "Mycie", .CenaSprzedazy = 2000, .JednSprzedID = 1, .VATID = 91,
                                .TypPozTow = 8});
    dok(1, 3, "WZ/1", 0, 0, 0, 1, "BP", 0, dzis);
    vask::test::addSalesPosition(db(), {.ID = 11, .NaglDokRozchID = 1, .PozTowID = 3, .PozTowNazwa = "Mycie",
                                        .Ilosc = vask::test::C("2"), .VatWartProc = 2300, .VatSymbol = 1,
                                        .CenaJed = 2000, .JedSprzedId = 1, .Lp = 1});
    TOpcjeNDRBrowser3 o;
    o.BlokadaKorektyWyslanychWZ = true;
    o.KorektySlowniki = true;
    auto w = okno(o);
    QStringList log;
    // Replaces the engine set by okno(); it must happen before the first action, since the window
    // asks for an engine when it needs one.
    w->Silnik = [this, &log](int) { return std::make_unique<WysylajacaKorekta>(db(), log); };
    w->cbTypDok->setCurrentIndex(1);
    EXPECT_FALSE(w->pnKategoria->isHidden());
    ASSERT_EQ(w->lcbKategoria->count(), 2);
    EXPECT_EQ(w->lcbKategoria->currentText(), QStringLiteral("Rabat")) << "by name, the first chosen";

    // The engine reports success, the reason is asked for, and only then does the window find the
    // document marked as sent. It has to undo both the mark and the correction row.
    w->KorektaWartosci();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral(
                                "Dokument został już wysłany do centrali ! Niemożliwa jest jego korekta na stacji paliw !")});
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "1") << "rolled back after the reason dialog";
    EXPECT_EQ(rows("select standokumentu from nagldokrozch"), "0");
    // One entry proves that the refusal came after the reason dialog, so the rollback had real
    // work to undo.
    EXPECT_EQ(pokazanePrzyczyny.size(), 1);
    EXPECT_TRUE(previews.empty());
    EXPECT_EQ(w->grKor->rowCount(), 0) << "the lists without what was rolled back";
    EXPECT_EQ(kolumna(w->grDok, 2), " ");

    // Index 1 by name is Zwrot, which has ID 1. A category taken by its position in the list would
    // not match the log below.
    w->lcbKategoria->setCurrentIndex(1);
    prompt.texts.clear();
    // The rollback returned the state to 0 and this engine method does not mark the document, so
    // the same setting lets the correction through.
    w->KorektaDoZera();
    EXPECT_EQ(log, QStringList{QStringLiteral("kategoria 1 Zwrot ZW")}) << prompt.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows("select count(*) from nagldokrozch where dotyczydokid = 1"), "1");
    EXPECT_EQ(w->KorektaID(), 50);
}

TEST_F(NDRBrowser3Test, TheCustomerFilterAndTheSearch)
{
    dok(1, 1, "FV/10", 0, 0, 0, 1, "K1", 0, dzis);
    dok(2, 1, "FV/20", 0, 0, 0, 2, "K1", 0, dzis.left(11) + QStringLiteral("08:00"));
    dok(3, 1, "FV/30", 0, 0, 0, 1, "K1", 0, dzis.left(11) + QStringLiteral("07:00"));
    auto w = okno();
    int pytania = 0;
    // Chooses customer 2 and counts the requests, so that a picker which should not open is
    // noticed.
    w->WybierzKontrahenta = [&pytania]() -> std::optional<qint32> {
        ++pytania;
        return 2;
    };
    // Called directly because the button is disabled while the filter is off; the method has to
    // ignore the call by itself.
    w->UstawKontrahenta();
    EXPECT_EQ(pytania, 0) << "only with the customer filter on";
    w->cbFiltrKontrah->setChecked(true);
    EXPECT_TRUE(w->bUstawKontrah->isEnabled());
    EXPECT_EQ(kolumna(w->grDok, 0), "FV/10 | FV/20 | FV/30") << "no customer chosen yet";
    // FV/20 is the only document of customer 2, so it alone remains.
    w->bUstawKontrah->click();
    EXPECT_EQ(kolumna(w->grDok, 0), "FV/20");
    w->cbFiltrKontrah->setChecked(false);
    // Index 1 sorts by customer name, which brings Flota before the two rows of Kupiec, and makes
    // the search look for names.
    w->cbPorzadek->setCurrentIndex(1);
    EXPECT_EQ(kolumna(w->grDok, 3), "Flota | Kupiec | Kupiec");
    EXPECT_EQ(w->eSzukaj->placeholderText(), QStringLiteral("Szukana nazwa kontrahenta"));
    w->eSzukaj->setText(QStringLiteral("ku"));
    // setText() does not emit textEdited; only typing does, so the signal is sent by hand to start
    // the search.
    emit w->eSzukaj->textEdited(w->eSzukaj->text());
    // Matching ignores case and takes the beginning of the name: "ku" stops at the first Kupiec
    // row, which is document 1.
    EXPECT_EQ(w->DokumentID(), 1);
    // Back to the order by number, where the same field searches document numbers: "fv/3" finds
    // FV/30.
    w->cbPorzadek->setCurrentIndex(0);
    w->eSzukaj->setText(QStringLiteral("fv/3"));
    emit w->eSzukaj->textEdited(w->eSzukaj->text());
    EXPECT_EQ(w->DokumentID(), 3);
}

TEST_F(NDRBrowser3Test, DeletingTheNewestDocumentRefreshesTheList)
{
    exec(QStringLiteral("insert into miary (id, nazwaskr) values (1, 'szt');"
                        "insert into vat (id, wartosc, symbol) values (91, 2300, 1);"));
    vask::test::addGoods(db(), {.ID = 3, .Nazwa = "Mycie", .CenaSprzedazy = 2000, .JednSprzedID = 1, .VATID = 91,
                                .TypPozTow = 8});
    dok(1, 3, "WZ/1", 0, 0, 0, 1, "BP", 0, dzis.left(11) + QStringLiteral("07:00"));
    // The later hour makes WZ/2 the newest document and so the one to be deleted; WZ/1 has to
    // survive.
    dok(2, 3, "WZ/2", 0, 0, 0, 1, "BP", 0, dzis);
    vask::test::addSalesPosition(db(), {.ID = 21, .NaglDokRozchID = 2, .PozTowID = 3, .Ilosc = vask::test::C("1")});
    TOpcjeNDRBrowser3 o;
    o.UsunOstatni = true;
    auto w = okno(o);
    // Debit notes come first, so that the silent call is checked before any message has been
    // recorded.
    w->cbTypDok->setCurrentIndex(3);
    w->UsunOstatni();
    EXPECT_TRUE(prompt.texts.isEmpty()) << "debit notes have no deletion";
    w->cbTypDok->setCurrentIndex(1);
    // Only the question needs a reply; the notice after the deletion asks nothing.
    prompt.answers = {Prompt::Yes};
    w->bUsunOstatni->click();
    EXPECT_EQ(prompt.texts, (QStringList{QStringLiteral("Czy chcesz usunąć dokument WZ WZ/2 ?"),
                                         QStringLiteral("Usunięto dokument !")}));
    EXPECT_EQ(rows("select nrdok from nagldokrozch"), "WZ/1");
    EXPECT_EQ(kolumna(w->grDok, 0), "WZ/1");
}

TEST_F(NDRBrowser3Test, TheModuleOpensTheBrowserByItsAction)
{
    const ModuleRegistration m = CorrectionsModule();
    StartupHooks hooks;
    m.startup(hooks);
    vask::test::RecordedOpeners openers;
    // Stored before the window is opened, so that the option arrives from the settings and is not
    // passed in by the test.
    ASSERT_TRUE(global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("EdLicznikKM"), true));
    ModuleSession s{db(), global, {}, openers};
    m.install(s);
    // The loop below fetches the opener by this name and calls it at once, so the test cannot go
    // on without it.
    ASSERT_TRUE(openers.Has(QStringLiteral("acKorektyDokRozch")));
    struct Host : ActionHost
    {
        QWidget *mainWindow() override { return &main; }
        // Answering true tells the opener that the window is already there. The first call finds
        // nothing and creates one; the second has to stop here.
        bool bringToFront(const QString &key) override { return shown.contains(key); }
        void showWindow(QObject *window, const QString &key, bool mdi) override
        {
            shown.insert(key, window);
            // The browser has to ask for a window inside the main one.
            EXPECT_TRUE(mdi);
        }
        QWidget main;
        QHash<QString, QObject *> shown;
    } host;
    for (int i = 0; i < 2; ++i) {
        ActionCall call{QStringLiteral("acKorektyDokRozch"), 0, host};
        openers.Of(call.action)(call);
    }
    ASSERT_EQ(host.shown.size(), 1) << "opened once";
    auto *w = qobject_cast<TFNDRBrowser3 *>(host.shown.value(QStringLiteral("acKorektyDokRozch")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Korekta dokumentów rozchodu"));
    EXPECT_FALSE(w->bLicznikKM->isHidden()) << "the settings of Dokumenty";
    // Only EdLicznikKM was stored as true; the deletion was not switched on, so its button stays
    // hidden.
    EXPECT_TRUE(w->bUsunOstatni->isHidden());
    m.done();
}

} // namespace
} // namespace vask::corrections
