// The note viewer, the buyer-data editor and its document list, offscreen,
// with the boxes answered through the prompt.

#include "invoicing/ui/fednagl.h"
#include "invoicing/ui/fnagldok.h"
#include "invoicing/ui/fnotakor.h"

#include "core/log/debugut.h"
#include "core/settings/logoper.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "core/util/uzytkownikdesc.h"
#include "db/storage/doknrgen.h"
#include "invoicing/modyfikacjadok.h"
#include "db/storage/doknrgen.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <deque>

#include <gtest/gtest.h>

namespace vask::invoicing {
namespace {

// Answers every message box while the object lives, so no test waits for a click. The constructor
// makes it the global prompt and keeps the previous one, which the destructor puts back. Each
// box's text and caption are recorded in order; its icon and buttons are ignored.
class ScriptedPrompt : public Prompt
{
public:
    ScriptedPrompt() { m_old = setPrompt(this); }
    ~ScriptedPrompt() override { setPrompt(m_old); }
    Prompt::StandardButton message(PromptParent, Prompt::Icon, const QString &caption, const QString &text,
                                   Prompt::StandardButtons) override
    {
        texts << text;
        captions << caption;
        // With no answer queued the box gets Yes, so a test has to queue only a No. An unexpected
        // question doesn't stop the test; it shows up only in texts.
        if (answers.empty())
            return Prompt::Yes;
        const auto a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList texts, captions;
    std::deque<Prompt::StandardButton> answers;

private:
    Prompt *m_old = nullptr;
};

// The forms take their time from this fixed moment. It decides the note's issue date, 2024-03-20,
// and which months are still open to edits.
const QDateTime kTeraz(QDate(2024, 3, 20), QTime(12, 30, 15));

// Gives the tests a station database with registry settings, an operator log and a few
// contractors. dok() inserts a document, edytor() opens the editor on it, and boxes answers and
// records what the form asks.
class FormsTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this check
        // the code below would run on a database that may not be open.
        if (HasFatalFailure())
            return;
        m_logState = std::make_unique<ScopedLogState>(&clock);
        // Reset here and again in TearDown, so that settings loaded by one test can't reach the
        // next.
        db::ResetDokNrSettings();
        ResetModyfikacjaDokSettings();
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        operLog = std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db()));
        TRecUzytkownikDesc u;
        u.ID = 7;
        SetUzytkownikDesc(u);
        // The next generated document ID is 5001, clear of the IDs the tests choose themselves,
        // such as 1 to 4 and 100.
        exec(QStringLiteral("select setval('seq_nagldokrozch', 5000)"));
        // The contractors differ in what the tests need: 5 may be edited, 6 has the TypOdbiorcy 4
        // that the rights check refuses, and 8, with Rodzaj 4, is offered as a payer.
        vask::test::addContractor(db(), {.ID = 5, .Nazwa = "Kupiec", .NazwaSkr = "KUP", .KodPoczt = "26-600",
                                         .Rodzaj = 1, .TypOdbiorcy = 1});
        vask::test::addContractor(db(), {.ID = 6, .Nazwa = "Terminowy", .NazwaSkr = "TER", .KodPoczt = "25-001",
                                         .Rodzaj = 1, .TypOdbiorcy = 4});
        vask::test::addContractor(db(), {.ID = 8, .Nazwa = "Płatnik SA", .NazwaSkr = "PLAT", .Rodzaj = 4,
                                         .TypOdbiorcy = 1});
        vask::test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 0});
        // Inactive, so that a list of payment forms without the filter shows one entry too many.
        vask::test::addPaymentForm(db(), {.ID = 2, .Aktywny = false, .Nazwa = "Stara", .Typ = 0});
    }
    void TearDown() override
    {
        ResetModyfikacjaDokSettings();
        db::ResetDokNrSettings();
        ClearUzytkownikDesc();
        m_logState.reset();
    }
    // Inserts one header with the name and post code copied from the contractor's row. The insert
    // selects from kontrahent, so an unknown kontrah adds no row and raises no error. The document
    // date and the sale date both get data. Without nr the number is made from the ID, 100 giving
    // D/100.
    void dok(int id, int typ, int kontrah = 5, int platnik = 0, int ksef = 0, const char *data = "2024-03-10 10:00",
             const char *nr = nullptr, qint64 stan = 0)
    {
        db::SqlQuery q(db());
        q.prepare(QStringLiteral(
            "insert into nagldokrozch (id, typdok, nrdok, data, datasprzedazy, kontrahid, kontrahnazwa, nip, kodpoczt, "
            "miejscowosc, ulicanumer, odbiorcadok, numerrej, mpk, idauto, idkierowca, standokumentu, platnikid, ksef, "
            "dotyczytypdok, dotyczydokid, typtransakcji) select :id, :typ, :nr, cast(:data as timestamp), "
            "cast(:data as timestamp), k.id, k.nazwa, '', k.kodpoczt, 'Radom', 'Lipowa 1', 'Jan', '', 'M1', 0, 0, :stan, "
            ":platnik, :ksef, 0, 0, case when :typ = 3 then 'W' end from kontrahent k where k.id = :k"));
        q.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":typ"), typ).bind(QStringLiteral(":k"), kontrah);
        q.bind(QStringLiteral(":nr"), nr ? QString::fromUtf8(nr) : QStringLiteral("D/%1").arg(id));
        q.bind(QStringLiteral(":data"), QString::fromLatin1(data)).bind(QStringLiteral(":platnik"), platnik);
        q.bind(QStringLiteral(":ksef"), ksef).bind(QStringLiteral(":stan"), stan);
        ASSERT_EXEC(q);
    }
    // Uses EXPECT_TRUE because gtest's ASSERT macros return without a value and don't compile in a
    // function that returns one. A document that can't be loaded fails the test but still hands
    // back an editor.
    std::unique_ptr<TFEdNagl> edytor(int id)
    {
        auto e = std::make_unique<TFEdNagl>(nullptr, db(), reg.get(), operLog.get(), &clock);
        EXPECT_TRUE(e->SetDokRozchID(id));
        return e;
    }
    // The start date lies before dok()'s default date of 10 March 2024, so such documents fall
    // inside the export period.
    void ksefAktywny()
    {
        reg->WriteBool(QStringLiteral("KSEF"), QStringLiteral("OnOff"), true);
        reg->WriteDateTime(QStringLiteral("KSEF"), QStringLiteral("ExportStartDate"),
                           QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    }

    // Being the first member, it takes over the prompt before SetUp runs and gives it back after
    // the members below are destroyed.
    ScriptedPrompt boxes;
    // Declared before m_logState, which is given its address, so that it is destroyed later.
    test::ManualClock clock{kTeraz};
    std::unique_ptr<TRegAccess> reg;
    std::unique_ptr<TdmOperLog> operLog;

private:
    std::unique_ptr<ScopedLogState> m_logState;
};

// The note is saved by one object and read by the viewer through its ID, so the labels show what
// reached the database.
TEST_F(FormsTest, TheNoteViewerInViewModeShowsOnlyClose)
{
    dok(100, 1);
    TNotaKor n(db(), &clock);
    n.NowaNota(100);
    n.SetKontrahNazwa(QStringLiteral("Kupiec SA"));
    n.Zapisz();

    TFNotaKor v(nullptr, db());
    QList<qint32> pokazane;
    v.PokazOryginal = [&](qint32 id) { pokazane << id; };
    ASSERT_TRUE(v.SetNota(n.ID(), false));
    // The form is never shown, so isVisible() would be false for all its widgets. isHidden() tells
    // which ones were hidden explicitly.
    EXPECT_FALSE(v.bZamknij->isHidden());
    EXPECT_EQ(v.bZamknij->text(), QStringLiteral("&Zamknij"));
    EXPECT_TRUE(v.bZatwierdz->isHidden());
    EXPECT_TRUE(v.bAnuluj->isHidden());
    EXPECT_FALSE(v.eNazwa->isEnabled());
    EXPECT_FALSE(v.cbPlatnik->isEnabled());
    EXPECT_EQ(v.eNazwa->text(), QStringLiteral("Kupiec SA"));
    EXPECT_EQ(v.lNumerDok->text(), QStringLiteral("D/100"));
    EXPECT_EQ(v.lNumer->text(), n.Nota().NrDok);
    EXPECT_EQ(v.lDataWystawienia->text(), QStringLiteral("2024-03-20"));
    EXPECT_FALSE(v.lDotyczy->text().isEmpty());
    // Active forms and payers only, after an empty choice.
    EXPECT_EQ(v.cbFormaPl->count(), 2);
    EXPECT_EQ(v.cbPlatnik->count(), 2);
    EXPECT_EQ(v.cbPlatnik->itemText(1), QStringLiteral("PLAT"));
    // The button passes on the ID of the corrected document, 100, not the note's own.
    v.bPokazOryginal->click();
    EXPECT_EQ(pokazane, QList<qint32>{100});
    EXPECT_FALSE(v.SetNota(424242, false));
}

TEST_F(FormsTest, TheNoteViewerInEditModeWritesTheEditsIntoTheNote)
{
    dok(100, 1);
    // The vehicle starts with contractor 6, so that its move to the note's customer 5 can be seen
    // below.
    exec(QStringLiteral("insert into auto (id, aktywny, kontrahid, nrrej) values (3, 1, 6, 'WR 1')"));
    TNotaKor n(db(), &clock);
    n.NowaNota(100);
    n.SetKontrahNazwa(QStringLiteral("Kupiec SA"));
    n.Zapisz();

    TFNotaKor v(nullptr, db());
    ASSERT_TRUE(v.SetNota(n.ID(), true));
    EXPECT_TRUE(v.bZamknij->isHidden());
    EXPECT_FALSE(v.bZatwierdz->isHidden());
    // In edit mode the number stays blank, although the saved note has one and view mode shows it.
    EXPECT_TRUE(v.lNumer->text().isEmpty());
    // The half shows how the term becomes whole: 2.5 must give 3, where cutting off or rounding to
    // even would give 2.
    v.neTermin->setValue(2.5);
    // Entry 0 is the empty choice, so entry 1 is PLAT, contractor 8.
    v.cbPlatnik->setCurrentIndex(1);
    v.eNrRej->setText(QStringLiteral("WR 1"));
    v.bZatwierdz->click();
    EXPECT_EQ(v.result(), 1);
    EXPECT_EQ(v.Nota().TerminPl, 3);
    EXPECT_EQ(v.Nota().PlatnikID, 8);
    EXPECT_EQ(v.Nota().Nota.IDAuto, 3);
    // The vehicle found is moved to the note's customer.
    EXPECT_EQ(rows("select kontrahid from auto where id = 3"), "5");

    // No vehicle has this registration, so confirming adds one. It gets the note's customer, 5,
    // and the document's recipient, Jan.
    v.eNrRej->setText(QStringLiteral("NOWY 7"));
    v.bZatwierdz->click();
    EXPECT_EQ(rows("select kontrahid, odbiorcadok from auto where nrrej = 'NOWY 7'"), "5 Jan");
}

// The three documents change one condition each: 1 is an invoice without a payer, 2 an invoice
// with payer 8, 3 a document of type 3. Only the first may offer the note.
TEST_F(FormsTest, TheEditorOffersTheNoteOnlyForInvoicesWithoutAPayerAndKeepsWZBuyerData)
{
    dok(1, 1);
    dok(2, 1, 5, 8);
    dok(3, 3);
    EXPECT_FALSE(edytor(1)->cbNotaKorygujaca->isHidden());
    EXPECT_TRUE(edytor(2)->cbNotaKorygujaca->isHidden());
    auto wz = edytor(3);
    EXPECT_TRUE(wz->cbNotaKorygujaca->isHidden());
    EXPECT_FALSE(wz->eNazwa->isEnabled());
    EXPECT_FALSE(wz->eMiejscowosc->isEnabled());
    // The lock covers the buyer's name and town but not the post office or MPK, so such a document
    // can still be corrected in part.
    EXPECT_TRUE(wz->ePoczta->isEnabled());
    EXPECT_TRUE(wz->eMPK->isEnabled());
    EXPECT_TRUE(wz->dtpDataSprzedazy->isHidden());
    EXPECT_EQ(wz->windowTitle(), QStringLiteral("EDYCJA DANYCH ODBIORCY NA DOKUMENCIE"));
    // ReadOnly() is called on an editor that already holds its document and changes the title and
    // hides the controls in place.
    wz->ReadOnly();
    EXPECT_EQ(wz->windowTitle(), QStringLiteral("Dane Odbiorcy"));
    EXPECT_TRUE(wz->bZatwierdz->isHidden());
    EXPECT_TRUE(wz->pnlEdDanych->isHidden());
}

TEST_F(FormsTest, ChecksBeforeSavingStopWithTheirMessagesAndWriteNothing)
{
    // Switches on sale date editing, which the first case needs to get as far as the range check.
    reg->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("EdycjaDatySprzedazy"), true);
    dok(1, 1);
    // One case: zmien makes the edit, odpowiedzi holds the answers to queue and tekst is the last
    // message expected.
    struct Wiersz
    {
        const char *nazwa;
        std::function<void(TFEdNagl &)> zmien;
        std::deque<Prompt::StandardButton> odpowiedzi;
        QString tekst;
    };
    // Both dates of document 1 are 10 March and the range starts seven days earlier, so 2 March
    // misses it by one day. The tax number 1234567890 fails the NIP checksum: the weighted sum is
    // 230, which leaves 10 modulo 11, and no check digit can be 10. That case and the last one
    // need a No, since the default Yes would let the save go on.
    const std::vector<Wiersz> wiersze = {
        {"sale date before the range", [](TFEdNagl &e) { e.dtpDataSprzedazy->setDate(QDate(2024, 3, 2)); }, {},
         QStringLiteral("Data może być z okresu 2024-03-03 - 2024-03-10 !")},
        {"post code", [](TFEdNagl &e) { e.eKodPoczt->setText(QStringLiteral("26600")); }, {},
         QStringLiteral("Błędny Kod Pocztowy !")},
        {"tax number kept back", [](TFEdNagl &e) { e.eNIP->setText(QStringLiteral("1234567890")); },
         {Prompt::No},
         QStringLiteral("Wpisany NIP nie jest poprawny zgodnie z polskim wzorem! Czy mimo to chcesz zapisać dane?")},
        {"the question answered No", [](TFEdNagl &e) { e.eNazwa->setText(QStringLiteral("Inny")); }, {Prompt::No},
         QStringLiteral("Osoba modyfikujaca dane odbiorcy na dokumencie\r\n\r\nPonosi odpowiedzialność za konsekwencje "
                        "operacji !!!\r\n\r\nCzy zatwierdzić zmiany ?")},
    };
    for (const Wiersz &w : wiersze) {
        SCOPED_TRACE(w.nazwa);
        boxes.texts.clear();
        boxes.answers = w.odpowiedzi;
        // Document 1 can serve every case because none of them may save. A new editor drops the
        // previous case's edits.
        auto e = edytor(1);
        w.zmien(*e);
        e->bZatwierdzClick();
        EXPECT_EQ(e->result(), 0);
        ASSERT_FALSE(boxes.texts.isEmpty());
        EXPECT_EQ(boxes.texts.last(), w.tekst);
        // datamod still null shows that the row wasn't even rewritten with its old values.
        EXPECT_EQ(rows("select kontrahnazwa, kodpoczt, datamod from nagldokrozch where id = 1"), "Kupiec 26-600 null");
        // A refused sale date is also put back to the document's own, so the user doesn't go on
        // from the bad one.
        if (QByteArray(w.nazwa).startsWith("sale date")) {
            EXPECT_EQ(e->dtpDataSprzedazy->date(), QDate(2024, 3, 10));
        }
    }
    EXPECT_EQ(rows("select count(*) from operlog"), "0");
}

TEST_F(FormsTest, ASavedCorrectionClosesWithOneAndAFailedOneStaysOpenWithItsEdits)
{
    dok(1, 1);
    auto e = edytor(1);
    e->eNazwa->setText(QStringLiteral("Kupiec SA"));
    e->bZatwierdzClick();
    EXPECT_EQ(e->result(), 1);
    EXPECT_EQ(rows("select kontrahnazwa from nagldokrozch where id = 1"), "Kupiec SA");
    // The correction reaches the contractor's own record as well as the document. The second half
    // of the test relies on that to make a save fail.
    EXPECT_EQ(rows("select nazwa from kontrahent where id = 5"), "Kupiec SA");

    // From here on each update of a contractor row raises an error inside the database, so the
    // save breaks off after the user has agreed to it.
    exec(QStringLiteral("create function odmowa() returns trigger language plpgsql as "
                        "$$ begin raise exception 'odmowa'; end $$"));
    exec(QStringLiteral("create trigger odmowa before update on kontrahent for each row execute function odmowa()"));
    boxes.texts.clear();
    boxes.captions.clear();
    auto f = edytor(1);
    f->eNazwa->setText(QStringLiteral("Kupiec Trzeci"));
    f->eInfo1->setText(QStringLiteral("linia"));
    f->bZatwierdzClick();
    EXPECT_EQ(f->result(), 0);
    // The first box is the question, answered Yes by default; the second reports the error.
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_TRUE(boxes.texts[1].startsWith(QStringLiteral("Błąd zapisu danych odbiorcy: "))) << boxes.texts[1].toStdString();
    EXPECT_EQ(boxes.captions[1], QStringLiteral("Błąd"));
    EXPECT_EQ(f->eNazwa->text(), QStringLiteral("Kupiec Trzeci"));
    // The header keeps the earlier name and no extra notes row exists, so a failure in the
    // contractor's update leaves no part of the save behind.
    EXPECT_EQ(rows("select kontrahnazwa from nagldokrozch where id = 1"), "Kupiec SA");
    EXPECT_EQ(rows("select count(*) from dodnagrozch"), "0");
}

TEST_F(FormsTest, AStoredValueLongerThanItsEditIsNoChange)
{
    dok(1, 1);
    // Both values are longer than their edits allow. The registration has 12 characters and its
    // edit keeps 10, so comparing the edit with the stored text would see a change and cut the
    // value on saving.
    exec(QStringLiteral("update nagldokrozch set numerrej = 'ABCDEFGHIJKL', "
                        "ulicanumer = 'Aleja Bardzo Długiej Nazwy Ulicy 123/45' where id = 1"));
    auto e = edytor(1);
    EXPECT_EQ(e->eNrRej->text(), QStringLiteral("ABCDEFGHIJ"));
    e->eMPK->setText(QStringLiteral("M2"));
    e->bZatwierdzClick();
    EXPECT_EQ(e->result(), 1);
    EXPECT_EQ(rows("select numerrej, ulicanumer, mpk from nagldokrozch where id = 1"),
              "ABCDEFGHIJKL Aleja Bardzo Długiej Nazwy Ulicy 123/45 M2");
    // A registration taken as changed would have added a vehicle, as the note viewer does for an
    // unknown one.
    EXPECT_EQ(rows("select count(*) from auto"), "0");
    EXPECT_EQ(rows("select opis from operlog"), "Zmiana  MPK.");
}

// MPK isn't among the data a note corrects, so the note finds nothing to do. The MPK edit is then
// not saved either, and the editor stays open with result 0.
TEST_F(FormsTest, ANoteThatCorrectsNothingIsShownAsANoteErrorAndTheEditorStays)
{
    dok(1, 1);
    auto e = edytor(1);
    e->cbNotaKorygujaca->setChecked(true);
    e->eMPK->setText(QStringLiteral("M2"));
    e->bZatwierdzClick();
    EXPECT_EQ(e->result(), 0);
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[0],
              QStringLiteral("Zostanie wystawiona nota korygująca.\r\n\r\nCzy zatwierdzasz wprowadzone zmiany?"));
    EXPECT_EQ(boxes.texts[1],
              QStringLiteral("Błąd zapisu danych noty korygującej: Nie zmieniono danych nagłówka dokumentu"));
    EXPECT_EQ(rows("select mpk, datamod from nagldokrozch where id = 1"), "M1 null");
}

TEST_F(FormsTest, TheRightsRefusalIsShownAndTheEditorCloses)
{
    // Contractor 6 is the one whose type the rights check refuses.
    dok(1, 1, 6);
    auto e = edytor(1);
    e->eUlicaNr->setText(QStringLiteral("Nowa 1"));
    e->eInfo1->setText(QStringLiteral("linia"));
    e->bZatwierdzClick();
    // Unlike a failed save, the refusal closes the editor with 1. The address stays as it was, but
    // the extra line, which isn't the contractor's data, is stored.
    EXPECT_EQ(e->result(), 1);
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Brak uprawnień do modyfikacji tego typu kontrahenta"));
    EXPECT_EQ(rows("select ulicanumer from nagldokrozch where id = 1"), "Lipowa 1");
    EXPECT_EQ(rows("select uwagi1 from dodnagrozch where id = 1"), "linia");
}

TEST_F(FormsTest, KsefDocumentsAreRefusedByTheEditorAndTheList)
{
    ksefAktywny();
    // The two ksef values are refused at different points: 2 blocks any edit and closes the editor
    // with result 2, while 1 blocks only the note and leaves the editor open.
    dok(1, 1, 5, 0, 2);
    dok(2, 1, 5, 0, 1);
    auto e = edytor(1);
    e->bZatwierdzClick();
    EXPECT_EQ(e->result(), 2);
    const QString ksef = QStringLiteral("Nie można przeprowadzić edycji, ponieważ dokument został wysłany do systemu KSEF.");
    EXPECT_EQ(boxes.texts.last(), ksef);
    auto f = edytor(2);
    f->cbNotaKorygujaca->setChecked(true);
    f->eNazwa->setText(QStringLiteral("Inny"));
    f->bZatwierdzClick();
    EXPECT_EQ(f->result(), 0);
    EXPECT_EQ(boxes.texts.last(), QStringLiteral(" Nie można stworzyć noty odsetkowej dla dokumentu KSeF"));

    TFNaglDok l(nullptr, db());
    l.Rejestr = reg.get();
    l.Zegar = &clock;
    int edytory = 0;
    // Counts the call and returns 2 through the comma operator. The count must stay 0, since the
    // list has to refuse before it opens an editor.
    l.WykonajEdytor = [&](TFEdNagl &) { return ++edytory, 2; };
    l.Odswiez(1);
    boxes.texts.clear();
    l.btnZmienDaneOdbClick();
    EXPECT_EQ(boxes.texts, QStringList{ksef});
    EXPECT_EQ(edytory, 0);
}

TEST_F(FormsTest, TheListAsksFirstRefusesClosedMonthsAndReturnsToTheDocumentAfterASave)
{
    // Three invoices and one document of type 3. State bits 4 and 2 give FV/1 the mark checked
    // below, and FV/3 is from January so that its month is closed.
    dok(1, 1, 5, 0, 0, "2024-03-10 10:00", "FV/1", 4 | 2);
    dok(2, 1, 6, 0, 0, "2024-03-12 10:00", "FV/2");
    dok(3, 1, 5, 0, 0, "2024-01-12 10:00", "FV/3");
    dok(4, 3, 5, 0, 0, "2024-03-12 10:00", "WZ/4", 8);
    reg->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaDokDoDniaMiesiaca"), 5);

    TFNaglDok l(nullptr, db());
    l.Rejestr = reg.get();
    l.Log = operLog.get();
    l.Zegar = &clock;
    ASSERT_EQ(l.Wiersze().size(), 3);
    // The newest document comes first, so the rows are FV/2, FV/1 and FV/3. The selectRow() calls
    // below depend on this order.
    EXPECT_EQ(l.dbgDokRozch->item(0, 0)->text(), QStringLiteral("FV/2"));
    EXPECT_EQ(l.dbgDokRozch->item(1, 2)->text(), QStringLiteral(" KN"));
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Korekta danych odbiorcy"));

    QList<qint32> edytowane;
    // Takes the place of running the editor modally: it notes the document, changes MPK, saves and
    // returns the editor's result as the dialog would.
    l.WykonajEdytor = [&](TFEdNagl &e) {
        edytowane << e.Logic().Dok().ID;
        e.eMPK->setText(QStringLiteral("M7"));
        e.bZatwierdzClick();
        return e.result();
    };
    // January is past the 5th of March's limit.
    l.dbgDokRozch->selectRow(2);
    l.btnZmienDaneOdbClick();
    // Exactly one box, so the closed month is refused before the question is asked.
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Edycja dokumentu niemożliwa !!!")});
    EXPECT_EQ(boxes.captions, QStringList{QStringLiteral("Ostrzeżenie")});

    boxes.texts.clear();
    l.dbgDokRozch->selectRow(1);
    boxes.answers = {Prompt::No};
    l.btnZmienDaneOdbClick();
    EXPECT_EQ(boxes.texts, QStringList{l.Teksty().sMsgEdycjaRach});
    EXPECT_TRUE(edytowane.isEmpty());

    // The queued No has been used up, so this time the question gets the default Yes and the
    // editor opens.
    l.btnZmienDaneOdbClick();
    EXPECT_EQ(edytowane, QList<qint32>{1});
    EXPECT_EQ(rows("select mpk from nagldokrozch where id = 1"), "M7");
    // The list is reloaded after a save and must stand on the edited document again, not on the
    // first row.
    ASSERT_NE(l.Biezacy(), nullptr);
    EXPECT_EQ(l.Biezacy()->ID, 1);

    // Ordered by name, the search finds by name.
    l.rgPorzadek->button(1)->click();
    l.eSzukaj->setText(QStringLiteral("ter"));
    // QLineEdit sends textEdited only for typing, not for setText(), so the test sends it. Lower
    // case "ter" must find Terminowy, the customer of document 2.
    emit l.eSzukaj->textEdited(QStringLiteral("ter"));
    EXPECT_EQ(l.Biezacy()->ID, 2);

    QList<qint32> drukowane;
    l.Drukuj = [&](const TNaglDokWiersz &w) { drukowane << w.ID << w.TypDok << qint32(w.StanDokumentu); };
    l.btnDrukujClick();
    // The print hook gets the current row: document 2, type 1, state 0.
    EXPECT_EQ(drukowane, (QList<qint32>{2, 1, 0}));

    l.rgTypDok->button(1)->click();
    // The WZ on an invoice (bit 8 only marks it) is listed while DotyczyDokID is 0.
    ASSERT_EQ(l.Wiersze().size(), 1);
    EXPECT_EQ(l.dbgDokRozch->item(0, 2)->text(), QStringLiteral("Zes"));
}

} // namespace
} // namespace vask::invoicing

namespace vask::invoicing {
namespace {

TEST_F(FormsTest, TheListIsAMaximisedMdiChildThatClosesOnlyItself)
{
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    // The QPointer becomes null when the window is destroyed, which lets the test see the deletion
    // without touching a dead object.
    QPointer<TFNaglDok> l = new TFNaglDok(nullptr, db());
    QMdiSubWindow *sub = area.addSubWindow(l);
    // Closing the subwindow then deletes it and the list inside it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    l->show();
    sub->show();
    // Maximising and deletion may need the event loop, so both are waited for instead of checked
    // at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sub->isMaximized(); }));
    l->btnZamknij->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return l.isNull(); }));
    EXPECT_TRUE(area.isVisible());
}

} // namespace
} // namespace vask::invoicing
