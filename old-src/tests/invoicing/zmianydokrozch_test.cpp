/*
 * Checks the changes TZmianyDokRozch makes to stored documents, running against a test database
 * with its dialogs replaced by fakes. A test inserts documents with dok, reads one back as a
 * TDokRozchWiersz, runs an action on it and compares the messages shown, the callbacks reached and
 * the table contents afterwards. The fixture's fields supply the answers a user would give and
 * record what was asked, so they can be changed between two calls on the same object. Date limits
 * are measured against the fixture's manual clock. Settings are written through global and belong
 * before the action that reads them.
 */
#include "invoicing/zmianydokrozch.h"

#include "admin/uprawnienia.h"
#include "browserfixture.h"
#include "core/settings/logoper.h"
#include "invoicing/dmfakturwz.h"
#include "invoicing/modyfikacjadok.h"
#include "support/manualclock.h"

#include <QSqlRecord>

namespace vask::invoicing {
namespace {

// Besides being an expected text, this constant tells the first test which rows should have an
// empty caption and a critical icon.
const QString kKsefKontrahent =
    QStringLiteral("Nie Można zmienić kontrahenta, ponieważ dokument został wysłany do systemu KSEF.");

// Shared ground for the tests: a contractor to pick, two payment forms, a log with a fixed clock
// and the callbacks' answers. By default the picker returns contractor 4 and the text input counts
// as cancelled.
class ZmianyTest : public test::BrowserTest
{
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so without this check the
        // lines below would go on with a database that may not be there.
        if (HasFatalFailure())
            return;
        // Reset here and again in TearDown, so that a limit written to the settings by one test
        // does not reach the next.
        ResetModyfikacjaDokSettings();
        operLog = std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db()));
        // The log gets the same clock as the logic, which lets a test put entries in a known order
        // by advancing zegar.
        operLog->SetClock(zegar);
        // The four bits add up to 0x3C0. Tests of the actions themselves need them; the rights
        // test overwrites them with 0.
        setRights(27, 0x40 | 0x80 | 0x100 | 0x200);
        // The picker's default choice. Town and post office differ on purpose ("Radom" and "Radom
        // P"), so a copy that swapped the two columns would show up in the comparison.
        vask::test::addContractor(db(), {.ID = 4, .Nazwa = "Nowy Sp", .NIP = "5260250274", .REGON = "123",
                                         .Miejscowosc = "Radom", .KodPoczt = "26-600", .UlicaNumer = "Lipowa 1",
                                         .Poczta = "Radom P"});
        // Tests refer to these by id: form 1 is cash, form 2 is a transfer. Split payment and the
        // removal of a collective invoice both depend on which one a document has.
        vask::test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        vask::test::addPaymentForm(db(), {.ID = 2, .Nazwa = "Przelew", .Typ = 2});
    }
    void TearDown() override
    {
        ResetModyfikacjaDokSettings();
        BrowserTest::TearDown();
    }
    // Makes the KSeF state of a document count. The start date lies before the document dates
    // written out in these tests, so none of them escapes the check by its age.
    void ksefAktywny()
    {
        global->WriteBool(QStringLiteral("KSEF"), QStringLiteral("OnOff"), true);
        global->WriteDateTime(QStringLiteral("KSEF"), QStringLiteral("ExportStartDate"),
                              QDateTime(QDate(2020, 1, 1), QTime()));
    }
    // Builds the object under test with its callbacks tied to the fixture. The lambdas capture
    // this, not copies, so a later change of wybor or wpis is seen by an object already made. The
    // object holds pointers to the log and the clock and must not outlive the fixture.
    TZmianyDokRozch logika()
    {
        TZmianyDokRozch z(db(), global, operLog.get(), &zegar);
        // Notes the picker's arguments as text, with the flag as 0 or 1: "2 0" for a contractor,
        // "4 1" for a payer who may also be removed.
        z.WybierzKontrahenta = [this](int rodz, bool usun) {
            pickers << QStringLiteral("%1 %2").arg(rodz).arg(usun);
            // Runs while the picker is supposedly open, before the choice is returned. A test uses
            // it to change the document behind the back of the logic.
            if (podczasWyboru)
                podczasWyboru();
            // No value means the picker was cancelled; 0 means the user chose to remove the entry.
            return wybor;
        };
        // Joins caption, label and the initial text with a bar, so one string comparison covers
        // all three. An empty wpis stands for a cancelled input.
        z.PodajTekst = [this](const QString &caption, const QString &label, const QString &text) {
            inputs << caption + QLatin1Char('|') + label + QLatin1Char('|') + text;
            return wpis;
        };
        z.EdytujFaktureUslugowa = [this](qint32 id) { edytowane << id; };
        // Removal is not faked: it goes through TdmFakturWZ on the same session, so tests can
        // check what becomes of the delivery notes as well.
        z.UsunFaktureWZ = [this](qint32 id) {
            TFakturWZSrodowisko env;
            env.GlownaSesja = db();
            env.Parametry = database().params();
            TdmFakturWZ(env).UsunFakture(id);
        };
        return z;
    }
    // The row as the browser's header query gives it.
    TDokRozchWiersz wiersz(int id)
    {
        // The result is a snapshot: later updates do not reach it, so tests call this again before
        // each action. The left join keeps documents without a payer, whose name then comes back
        // as an empty string.
        db::SqlQuery q(db(), QStringLiteral("select n.id, n.typdok, n.nrdok, n.data, n.standokumentu, n.kontrahid, n.kontrahnazwa, n.platnikid, "
                                            "n.numerrej, n.odbiorcadok, n.dotyczytypdok, n.dotyczydokid, n.splitpayment, "
                                            "coalesce(n.ksef, 0) as ksef, coalesce(p.nazwa, '') platniknazwa "
                                            "from nagldokrozch n left join kontrahent p on p.id = n.platnikid "
                                            "where n.id = :id"));
        q.bind(QStringLiteral(":id"), id);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(q.exec());
        EXPECT_TRUE(q.next());
        return TDokRozchWiersz::ZRekordu(q.record());
    }
    // Gives an empty string when nothing was shown, so a missing message fails the comparison
    // instead of reading past an empty list.
    std::string ostatni() const { return prompt.texts.isEmpty() ? std::string() : prompt.texts.last().toStdString(); }

    // "Now" for the date limits is 5 March 2024, 14:07:09. Declared before operLog, the clock is
    // destroyed after the log that was given it.
    vask::test::ManualClock zegar{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    std::unique_ptr<TdmOperLog> operLog;
    test::QueuePrompt prompt;
    QStringList pickers, inputs;
    QList<qint32> edytowane;
    std::optional<qint32> wybor = 4;
    std::optional<QString> wpis;
    std::function<void()> podczasWyboru;
};

TEST_F(ZmianyTest, ContractorRefusalsComeInOrderAndChangeNothing)
{
    ksefAktywny();
    // With the limit at 5 and the clock on 5 March, the document of 31 January in the last row is
    // refused.
    global->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaDokDoDniaMiesiaca"), 5);
    struct Wiersz
    {
        int typ;
        qint64 stan;
        int dotyczy;
        int ksef;
        const char *data;
        QString tekst;
    };
    // Most rows break several rules at once, and the expected text shows which is checked first.
    // Row one is corrected, generated and held by KSeF, and KSeF wins; with state 0 the same
    // document is refused as corrected. Kind 10 made from another document is refused for its
    // origin, not as a correction. The January rows of kinds 10 and 3 with state 8 show that the
    // date comes last.
    const Wiersz wiersze[] = {
        {1, 4, 3, 2, "2024-03-05 10:00", kKsefKontrahent},
        {1, 4, 3, 0, "2024-03-05 10:00",
         QStringLiteral("Nie mozna zmienić kontrahenta na dokumencie, który był korygowany!")},
        {10, 0, 3, 0, "2024-03-05 10:00",
         QStringLiteral("Nie mozna zmienić kontrahenta na dokumencie, który został wygenerowany na podstawie innego "
                        "dokumentu!")},
        {10, 8, 0, 1, "2024-01-01 10:00", QStringLiteral("Nie mozna zmienić kontrahenta na dokumencie korekty!")},
        {17, 0, 0, 0, "2024-03-05 10:00", QStringLiteral("Nie mozna zmienić kontrahenta na dokumencie korekty!")},
        {29, 0, 0, 0, "2024-03-05 10:00", QStringLiteral("Nie mozna zmienić kontrahenta na dokumencie korekty!")},
        {30, 0, 0, 0, "2024-03-05 10:00", QStringLiteral("Nie mozna zmienić kontrahenta na dokumencie korekty!")},
        {39, 0, 0, 0, "2024-03-05 10:00", QStringLiteral("Nie mozna zmienić kontrahenta na dokumencie korekty!")},
        {3, 8, 0, 0, "2024-01-01 10:00",
         QStringLiteral("Nie mozna zmienić kontrahenta na WZ, który został już zestawiony!")},
        {3, 0, 0, 0, "2024-01-31 23:59", QStringLiteral("Edycja dokumentu nie jest możliwa !!!")},
    };
    int id = 100;
    for (const Wiersz &w : wiersze) {
        SCOPED_TRACE(w.tekst.toStdString() + " kind " + std::to_string(w.typ));
        ++id;
        dok(id, w.typ, QStringLiteral("D/%1").arg(id), w.stan, w.dotyczy, 0, 1, QString(), w.ksef,
            QString::fromLatin1(w.data));
        // The prompt is shared by all rows; without clearing it the count of one message below
        // would fail from the second row on.
        prompt.texts.clear();
        prompt.captions.clear();
        prompt.icons.clear();
        TZmianyDokRozch z = logika();
        EXPECT_FALSE(z.ZmianaKontrahenta(wiersz(id)));
        // ASSERT, since the lines below index the first element and would read out of bounds on an
        // empty list.
        ASSERT_EQ(prompt.texts.size(), 1);
        EXPECT_EQ(prompt.texts[0], w.tekst);
        const bool ksef = w.tekst == kKsefKontrahent;
        EXPECT_EQ(prompt.captions[0], ksef ? QString() : QStringLiteral("Ostrzeżenie"));
        EXPECT_EQ(prompt.icons[0], ksef ? Prompt::Critical : Prompt::Warning);
        // Contractor still 1 and no modification stamp: a refusal must not touch the row.
        EXPECT_EQ(rows(QStringLiteral("select kontrahid, datamod from nagldokrozch where id = %1").arg(id)), "1 null");
    }
    // Refusals have to come before the picker opens, so the user is not asked to choose in vain.
    EXPECT_TRUE(pickers.isEmpty());
}

TEST_F(ZmianyTest, ContractorChangeCopiesTheCardStampsTheDocumentAndLogs)
{
    dok(1, 1, "FV/1/2024");
    TZmianyDokRozch z = logika();
    EXPECT_TRUE(z.ZmianaKontrahenta(wiersz(1)));
    EXPECT_EQ(pickers, QStringList{"2 0"});
    // The order matters: the question precedes the picker and the confirmation follows the write.
    // With no answer queued, the prompt behaves as if Yes was chosen.
    EXPECT_EQ(prompt.texts, (QStringList{"Czy zmienić kontrahenta na dokumencie?", "Zmieniono kontrahenta na dokumencie"}));
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Informacja"));
    // The stamp is compared with the database's own time. One taken from zegar, which stands in
    // March 2024, would not pass.
    EXPECT_EQ(rows("select kontrahid, kontrahnazwa, miejscowosc, nip, kodpoczt, poczta, regon, ulicanumer, "
                   "datamod > localtimestamp - interval '1 minute' from nagldokrozch where id = 1"),
              "4 Nowy Sp Radom 5260250274 26-600 Radom P 123 Lipowa 1 true");
    EXPECT_EQ(rows("select kategoria, gdzie, opis, nowa_wartosc, stara_wartosc from operlog"),
              "MODYFIKACJA DANYCH DOK. ROZCHODU FV/1/2024 Zmiana kontrahenta. Nowy Kontrahent : Nowy Sp "
              "Stary Kontrahent : Kupiec");

    SCOPED_TRACE("No, a cancelled picker and a document KSeF took meanwhile leave it as it is");
    ksefAktywny();
    dok(2, 1, "FV/2/2024");
    // The queued No serves one question. The next calls get Yes again and therefore reach the
    // picker.
    prompt.answers = {Prompt::No};
    EXPECT_FALSE(logika().ZmianaKontrahenta(wiersz(2)));
    wybor.reset();
    EXPECT_FALSE(logika().ZmianaKontrahenta(wiersz(2)));
    wybor = 4;
    // The row passed in was read with KSeF state 0 and the state becomes 3 while the picker is
    // open. The change is refused only if the logic looks at the database again after the choice
    // instead of trusting the row.
    podczasWyboru = [this] { exec(QStringLiteral("update nagldokrozch set ksef = 3 where id = 2")); };
    EXPECT_FALSE(logika().ZmianaKontrahenta(wiersz(2)));
    EXPECT_EQ(prompt.texts.last(), kKsefKontrahent);
    EXPECT_EQ(rows("select kontrahid, datamod from nagldokrozch where id = 2"), "1 null");
    // The single entry is the one from document 1; abandoned changes leave no trace in the log.
    EXPECT_EQ(rows("select count(*) from operlog"), "1");
}

TEST_F(ZmianyTest, PayerIsChangedAlsoOnGeneratedDocumentsAndRemovedWithUsun)
{
    // Steps of the contractor change that do not bind the payer: made from
    // another document, a grouped WZ.
    dok(5, 3, "WZ/5", 8, 12);
    TZmianyDokRozch z = logika();
    EXPECT_TRUE(z.ZmianaPlatnika(wiersz(5)));
    EXPECT_EQ(pickers, QStringList{"4 1"});
    EXPECT_EQ(prompt.texts, (QStringList{"Czy zmienić płatnika na dokumencie?", "Zmieniono płatnika na dokumencie"}));
    // The contractor must stay 1: the payer is a separate column and is changed alone.
    EXPECT_EQ(rows("select kontrahid, platnikid, datamod is not null from nagldokrozch where id = 5"), "1 4 true");

    wybor = 0;   // "Usuń"
    // Sets the two log entries ten seconds apart; with equal times the ordering by data below
    // would be undefined.
    zegar.advanceMs(10000);
    EXPECT_TRUE(z.ZmianaPlatnika(wiersz(5)));
    // Removal stores 0, not null, so a document whose payer was removed differs from one that had
    // none.
    EXPECT_EQ(rows("select platnikid from nagldokrozch where id = 5"), "0");
    // The helper joins columns with spaces, so the literal slashes mark where one value ends. An
    // absent payer is logged as an empty name: on the old side in the first entry, on the new side
    // in the second.
    EXPECT_EQ(rows("select nowa_wartosc, '/', stara_wartosc, '/', opis from operlog order by data"),
              "Nowy Płatnik : Nowy Sp / Stary Płatnik : / Zmiana płatnika. | Nowy Płatnik : / Stary Płatnik : "
              "Nowy Sp / Zmiana płatnika.");

    dok(6, 10, "FK/6");
    EXPECT_FALSE(z.ZmianaPlatnika(wiersz(6)));
    EXPECT_EQ(ostatni(), "Nie mozna zmienić płatnika na dokumencie korekty!");
    dok(7, 1, "FV/7", 4);
    EXPECT_FALSE(z.ZmianaPlatnika(wiersz(7)));
    EXPECT_EQ(ostatni(), "Nie mozna zmienić płatnika na dokumencie, który był korygowany!");
}

TEST_F(ZmianyTest, ActionsHiddenByRightsRefuseWithoutThem)
{
    setRights(27, 0);
    dok(1, 1, "FV/1");
    // Gives the vehicle edit something to write, so a missing rights check would show in numerrej
    // and not pass as a cancelled input.
    wpis = QStringLiteral("X1");
    TZmianyDokRozch z = logika();
    EXPECT_FALSE(z.ZmianaKontrahenta(wiersz(1)));
    EXPECT_FALSE(z.ZmianaPlatnika(wiersz(1)));
    EXPECT_FALSE(z.EdycjaPojazdu(wiersz(1)));
    EXPECT_FALSE(z.EdycjaFVUslugowej(wiersz(1)));
    EXPECT_FALSE(z.UsunOstFVWZ());
    // One refusal for each of the five calls, and no other message in between.
    EXPECT_EQ(prompt.texts, QStringList(5, RightsRefusalText()));
    EXPECT_TRUE(pickers.isEmpty());
    EXPECT_TRUE(inputs.isEmpty());
    EXPECT_TRUE(edytowane.isEmpty());
    EXPECT_EQ(rows("select kontrahid, platnikid, numerrej, datamod from nagldokrozch"), "1 null null null");
}

TEST_F(ZmianyTest, VehicleNumberIsLookedUpMovedOrInserted)
{
    // The documents below belong to contractor 1, as does vehicle 30. Vehicle 31 starts with
    // contractor 3, so using its number has to move it.
    exec(QStringLiteral("insert into auto (id, aktywny, kontrahid, nrrej, odbiorcadok) values "
                        "(30, 1, 1, 'AB1', 'Jan'), (31, 1, 3, 'KR 77', 'Obcy')"));
    struct Wiersz
    {
        const char *opis;
        int typ;
        int dotyczy;
        QString stary;
        std::optional<QString> wpis;
        const char *dokument;   // idauto, numerrej, datamod stamped
        const char *komunikat;
    };
    // Input is trimmed before it is measured: " AB123456789 " is still eleven characters and too
    // long. Lookup ignores case, yet the document keeps what was typed, so " ab1 " gives vehicle
    // 30 and "ab1". "AB1 " and " AB1" are equal once trimmed, so nothing is written; the double
    // space in that row's result is the stored trailing space plus the separator.
    const Wiersz wiersze[] = {
        {"eleven characters", 1, 0, QString(), QStringLiteral(" AB123456789 "), "null null false",
         "Nr rejestracyjny nie może być dłuższy niż 10 znaków !"},
        {"another case finds the vehicle", 1, 0, QString(), QStringLiteral(" ab1 "), "30 ab1 true", ""},
        {"another owner's vehicle moves", 1, 0, QStringLiteral("AB1"), QStringLiteral("kr 77"), "31 kr 77 true", ""},
        {"a new number", 3, 0, QString(), QStringLiteral("NEW 5"), "new NEW 5 true", ""},
        {"the same number", 1, 0, QStringLiteral("AB1 "), QStringLiteral(" AB1"), "null AB1  false", ""},
        {"cancelled", 1, 0, QString(), std::nullopt, "null null false", ""},
        {"an invoice from delivery notes", 1, 3, QString(), QStringLiteral("XY"), "null null false", ""},
        {"kind 18", 18, 0, QString(), QStringLiteral("XY"), "null null false", ""},
    };
    int id = 0;
    for (const Wiersz &w : wiersze) {
        SCOPED_TRACE(w.opis);
        ++id;
        dok(id, w.typ, QStringLiteral("D/%1").arg(id), 0, w.dotyczy);
        exec(QStringLiteral("update nagldokrozch set numerrej = '%1', odbiorcadok = 'Kierowca %2' where id = %2")
                 .arg(w.stary).arg(id));
        // The update above turns a missing number into an empty string; this sets it back to null,
        // which the expected rows rely on.
        if (w.stary.isEmpty())
            exec(QStringLiteral("update nagldokrozch set numerrej = null where id = %1").arg(id));
        prompt.texts.clear();
        inputs.clear();
        wpis = w.wpis;
        TZmianyDokRozch z = logika();
        const bool zmiana = z.EdycjaPojazdu(wiersz(id));
        std::string dokument = rows(QStringLiteral("select idauto, numerrej, datamod is not null from nagldokrozch "
                                                   "where id = %1").arg(id));
        // The id of an inserted vehicle is not known beforehand. The new row is therefore checked
        // through the document's idauto, and the id is then replaced by "new": "57 NEW 5 true"
        // would become "new NEW 5 true".
        if (QString::fromLatin1(w.dokument).startsWith(QLatin1String("new"))) {
            EXPECT_EQ(rows(QStringLiteral("select count(*) from auto a, nagldokrozch n where n.id = %1 and "
                                          "a.id = n.idauto and a.id not in (30, 31) and a.nrrej = 'NEW 5' and a.kontrahid = 1 "
                                          "and a.aktywny = 1 and a.odbiorcadok = 'Kierowca %1'").arg(id)),
                      "1");
            dokument = "new" + dokument.substr(dokument.find(' '));
        }
        EXPECT_EQ(dokument, w.dokument);
        // The return value has to agree with the stamp: true exactly when the document was
        // written.
        EXPECT_EQ(zmiana, QString::fromLatin1(w.dokument).endsWith(QLatin1String("true")));
        EXPECT_EQ(prompt.texts.join(QLatin1Char('|')).toStdString(), w.komunikat);
        // These two kinds of document are turned away silently, before the input opens. For the
        // others it opens once, even after a number that is too long, and offers the old number
        // untrimmed.
        if (w.typ == 18 || w.dotyczy == 3)
            EXPECT_TRUE(inputs.isEmpty());
        else
            EXPECT_EQ(inputs, QStringList{QStringLiteral("Edycja pojazdu|Nr rejestracyjny|") + w.stary});
    }
    // Vehicle 31 went to the contractor and driver of the third document. Vehicle 30 already had
    // the right owner, so it keeps its driver although a document with another one used it.
    EXPECT_EQ(rows("select kontrahid, odbiorcadok from auto where id = 31"), "1 Kierowca 3");
    EXPECT_EQ(rows("select kontrahid, odbiorcadok from auto where id = 30"), "1 Jan");
}

TEST_F(ZmianyTest, ServiceInvoiceRefusalsThenTheEditor)
{
    // Age is counted in calendar days. From 5 March, 1 March at 23:59 is four days back and
    // refused, while 2 March at 00:00, used further down, is three and accepted although more than
    // 72 hours have passed.
    global->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("IloscDniEdycjiFakturyUslugowej"), 3);
    global->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaDokDoDniaMiesiaca"), 2);
    struct Wiersz
    {
        int typ;
        qint64 stan;
        int dotyczy;
        const char *data;
        const char *tekst;
    };
    // Again the rows overlap to fix the order: age, then kind, then corrected, then generated,
    // then the month rule. Kind 59 gets as far as the origin check, so it counts as an invoice.
    // The last document is 14 days old, and the age limit would refuse it first, hence the -1 set
    // for it below.
    const Wiersz wiersze[] = {
        {1, 4, 3, "2024-03-01 23:59", "Nie mozna edytować dokumentu starszego niż 3 dni !"},
        {3, 0, 0, "2024-03-04 10:00", "Nie mozna edytować dokumentu innego niż faktura!"},
        {10, 0, 0, "2024-03-04 10:00", "Nie mozna edytować dokumentu innego niż faktura!"},
        {1, 4, 3, "2024-03-04 10:00", "Nie mozna edytować dokumentu, który był korygowany!"},
        {59, 0, 12, "2024-03-04 10:00",
         "Nie mozna edytować dokumentu, który został wygenerowany na podstawie innego dokumentu!"},
        {1, 0, 0, "2024-02-20 10:00", "Edycja dokumentu nie jest możliwa !!!"},
    };
    int id = 0;
    for (const Wiersz &w : wiersze) {
        SCOPED_TRACE(w.tekst);
        // Without the age limit the month rule speaks.
        if (QString::fromUtf8(w.tekst).startsWith(QLatin1String("Edycja")))
            global->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("IloscDniEdycjiFakturyUslugowej"), -1);
        ++id;
        dok(id, w.typ, QStringLiteral("D/%1").arg(id), w.stan, w.dotyczy, 0, 1, QString(), 0,
            QString::fromLatin1(w.data));
        TZmianyDokRozch z = logika();
        EXPECT_FALSE(z.EdycjaFVUslugowej(wiersz(id)));
        EXPECT_EQ(ostatni(), w.tekst);
        EXPECT_EQ(prompt.captions.last(), QStringLiteral("Ostrzeżenie"));
    }
    EXPECT_TRUE(edytowane.isEmpty());
    EXPECT_EQ(rows("select count(*) from nagldokrozch where datamod is not null"), "0");

    // The loop leaves the age limit switched off, so it has to be restored before the boundary is
    // tried.
    global->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("IloscDniEdycjiFakturyUslugowej"), 3);
    dok(20, 59, "PRO/20", 0, 0, 0, 1, QString(), 0, "2024-03-02 00:00");
    dok(21, 1, "FV/21", 0, 0, 0, 1, QString(), 0, "2024-03-05 08:00");
    // Remembered because the prompt still holds the refusals; success must add no message.
    const int teksty = int(prompt.texts.size());
    TZmianyDokRozch z = logika();
    EXPECT_TRUE(z.EdycjaFVUslugowej(wiersz(20)));
    EXPECT_TRUE(z.EdycjaFVUslugowej(wiersz(21)));
    EXPECT_EQ(edytowane, (QList<qint32>{20, 21}));
    EXPECT_EQ(prompt.texts.size(), teksty);
    // The fake editor just records the id, so the stamps can only come from EdycjaFVUslugowej
    // itself.
    EXPECT_EQ(rows("select id from nagldokrozch where datamod is not null order by id"), "20 | 21");
}

TEST_F(ZmianyTest, ConsumptionTogglesTheFirstTillTransaction)
{
    dok(1, 1, "FV/1");
    dok(2, 10, "FK/2");
    dok(3, 3, "WZ/3");
    exec(QStringLiteral("insert into nagltr (nagltrid, barkonsumpcja) values (50, 0), (51, 1), (60, 0)"));
    // Position 1 points to transaction 51 and position 2 to 50. The toggle must hit 50, so "first"
    // means the lowest transaction id, not the first line of the document.
    vask::test::addSalesPosition(db(), {.ID = 1, .NaglDokRozchID = 1, .Lp = 1, .NaglTrID = 51});
    vask::test::addSalesPosition(db(), {.ID = 2, .NaglDokRozchID = 1, .Lp = 2, .NaglTrID = 50});
    vask::test::addSalesPosition(db(), {.ID = 3, .NaglDokRozchID = 3, .Lp = 1, .NaglTrID = 60});
    TZmianyDokRozch z = logika();
    EXPECT_TRUE(z.Konsumpcja(wiersz(1)));
    EXPECT_EQ(ostatni(), "Konsumpcja na dokumencie została włączona");
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Informacja"));
    EXPECT_EQ(rows("select nagltrid, barkonsumpcja from nagltr order by 1"), "50 1 | 51 1 | 60 0");
    // The direction comes from the stored flag: the first call turned 0 into 1, this one turns it
    // back, and transaction 51 stays as it was both times.
    EXPECT_TRUE(z.Konsumpcja(wiersz(1)));
    EXPECT_EQ(ostatni(), "Konsumpcja na dokumencie została wyłączona");
    EXPECT_EQ(rows("select nagltrid, barkonsumpcja from nagltr order by 1"), "50 0 | 51 1 | 60 0");

    // A correction passes the check of the kind, but this one has no positions and so no
    // transaction to toggle.
    EXPECT_FALSE(z.Konsumpcja(wiersz(2)));
    EXPECT_EQ(ostatni(), "Konsumpcja na dokumencie została ");
    // The delivery note does have a transaction, 60, so the refusal here can only come from its
    // kind.
    EXPECT_FALSE(z.Konsumpcja(wiersz(3)));
    EXPECT_EQ(ostatni(), "Modyfikacja danych możliwa jest tylko dla faktur oraz ich korekt");
    EXPECT_EQ(rows("select barkonsumpcja from nagltr where nagltrid = 60"), "0");
}

TEST_F(ZmianyTest, SplitPaymentOfACorrectionGoesToTheInvoiceAndAllItsCorrections)
{
    // Documents 11, 12 and 14 point to invoice 10, while 13 points to 99 and must stay out of the
    // change. Invoice 15 and delivery note 16 are there for the refusals.
    dok(10, 1, "FV/10");
    dok(11, 10, "FK/11", 0, 0, 10);
    dok(12, 65, "FA/12", 0, 0, 10);
    dok(13, 10, "FK/13", 0, 0, 99);
    dok(14, 10, "FK/14", 0, 0, 10);
    dok(15, 1, "FV/15");
    dok(16, 3, "WZ/16");
    // Correction 11 has both cash and transfer; one transfer form is enough to switch on. Invoice
    // 10 has no payment rows and is still changed, since the check looks at the document the
    // action was called on.
    vask::test::addDocumentPayment(db(), {.ID = 1, .DokID = 11, .FormaPlID = 1});
    vask::test::addDocumentPayment(db(), {.ID = 2, .DokID = 11, .FormaPlID = 2});
    vask::test::addDocumentPayment(db(), {.ID = 3, .DokID = 15, .FormaPlID = 1});
    vask::test::addDocumentPayment(db(), {.ID = 4, .DokID = 15, .TableDok = 104, .FormaPlID = 2});
    TZmianyDokRozch z = logika();
    EXPECT_TRUE(z.PodzielonaPlatnosc(wiersz(11)));
    EXPECT_EQ(ostatni(), "Czy chcesz włączyć mechanizm podzielonej płatności?");
    EXPECT_EQ(rows("select id, splitpayment from nagldokrozch where id <= 16 order by id"),
              "10 1 | 11 1 | 12 1 | 13 0 | 14 1 | 15 0 | 16 0");

    SCOPED_TRACE("switching off needs no transfer form");
    exec(QStringLiteral("delete from fpldok"));
    // Called on the invoice this time: the whole group is switched whichever member the user
    // starts from.
    EXPECT_TRUE(z.PodzielonaPlatnosc(wiersz(10)));
    EXPECT_EQ(ostatni(), "Czy chcesz wyłączyć mechanizm podzielonej płatności?");
    EXPECT_EQ(rows("select id, splitpayment from nagldokrozch where id <= 16 order by id"),
              "10 0 | 11 0 | 12 0 | 13 0 | 14 0 | 15 0 | 16 0");

    EXPECT_FALSE(z.PodzielonaPlatnosc(wiersz(15)));
    EXPECT_EQ(ostatni(), "Nie można zastosować mechanizmu podzielonej płatności dla faktur nie przelewowych!");
    EXPECT_FALSE(z.PodzielonaPlatnosc(wiersz(16)));
    EXPECT_EQ(ostatni(), "Mechanizm podzielonej płatności dotyczy tylko faktur przelewowych!");
    // With a transfer form present, the answer No is all that stops the change.
    vask::test::addDocumentPayment(db(), {.ID = 5, .DokID = 15, .FormaPlID = 2});
    prompt.answers = {Prompt::No};
    EXPECT_FALSE(z.PodzielonaPlatnosc(wiersz(15)));
    EXPECT_EQ(rows("select count(*) from nagldokrozch where splitpayment <> 0"), "0");
}

TEST_F(ZmianyTest, GroupingFlagOnlyForFreeDeliveryNotes)
{
    struct Wiersz
    {
        int typ;
        qint64 stan;
        bool mozna;
    };
    // Only kind 3 without the bits 8 and 0x20000 may be marked. Bit 0x1000000 does not stand in
    // the way.
    const Wiersz wiersze[] = {{3, 0x1000000, true}, {3, 8, false}, {3, 0x20000, false}, {1, 0, false}, {29, 0, false}};
    int id = 0;
    for (const Wiersz &w : wiersze) {
        SCOPED_TRACE(std::to_string(w.typ) + " " + std::to_string(w.stan));
        ++id;
        // The sixth argument lands in dotyczydokid. A value of 77 shows whether the link was
        // replaced or left alone.
        dok(id, w.typ, QStringLiteral("D/%1").arg(id), w.stan, 0, 77);
        TZmianyDokRozch z = logika();
        EXPECT_EQ(z.UstawZestawiony(wiersz(id)), w.mozna);
        if (w.mozna) {
            EXPECT_EQ(ostatni(), "Czy na pewno chcesz aby dokument nigdy nie został zestawiony na fakturę zbiorczą ?");
            // Bit 8 is added to the state and the other bits survive: 0x1000000 becomes 16777224.
            // The link changes from 77 to -1, which points to no document.
            EXPECT_EQ(rows(QStringLiteral("select standokumentu, dotyczydokid from nagldokrozch where id = %1").arg(id)),
                      std::to_string(0x1000000 | 8) + " -1");
        } else {
            EXPECT_EQ(ostatni(), "Dokument nie może być zaznaczony jako zestawiony.");
            EXPECT_EQ(prompt.captions.last(), QStringLiteral("Ostzeżenie"));
            EXPECT_EQ(rows(QStringLiteral("select standokumentu, dotyczydokid from nagldokrozch where id = %1").arg(id)),
                      std::to_string(w.stan) + " 77");
        }
    }
    dok(9, 3, "WZ/9");
    prompt.answers = {Prompt::No};
    EXPECT_FALSE(logika().UstawZestawiony(wiersz(9)));
    EXPECT_EQ(rows("select standokumentu, dotyczydokid from nagldokrozch where id = 9"), "0 0");
}

// Adds a set of invoices in which the newest by date is not the one to remove. 22 is later but has
// no number, and 23 was not made from delivery notes, which leaves 21 ahead of the older 20.
// Delivery note 24 is grouped into 21.
class UsunFVWZTest : public ZmianyTest
{
protected:
    void SetUp() override
    {
        ZmianyTest::SetUp();
        if (HasFatalFailure())
            return;
        dok(20, 1, "FZ/1", 0, 3, 0, 1, QString(), 0, "2024-03-01 10:00");
        dok(21, 1, "FZ/2", 0, 3, 0, 1, QString(), 0, "2024-03-04 10:00");
        dok(22, 1, QString(), 0, 3, 0, 1, QString(), 0, "2024-03-05 09:00");
        dok(23, 1, "FV/23", 0, 0, 0, 1, QString(), 0, "2024-03-05 10:00");
        dok(24, 3, "WZ/24", 8, 0, 21, 1, QString(), 0, "2024-03-03 10:00");
    }
};

TEST_F(UsunFVWZTest, TheNewestCollectiveInvoiceIsRemovedWhateverTheRow)
{
    TZmianyDokRozch z = logika();
    EXPECT_TRUE(z.UsunOstFVWZ());
    EXPECT_EQ(prompt.texts, QStringList{"Czy na pewno chcesz usunąć fakturę FZ/2 z dnia 04.03.2024 ?"});
    EXPECT_EQ(rows("select id from nagldokrozch order by id"), "20 | 22 | 23 | 24");
    // Removing the invoice frees its delivery note: state 8 and the link to 21 are both cleared,
    // so it can be grouped again.
    EXPECT_EQ(rows("select standokumentu, dotyczydokid from nagldokrozch where id = 24"), "0 0");
    prompt.answers = {Prompt::No};
    EXPECT_FALSE(z.UsunOstFVWZ());
    // With 21 gone the next candidate is 20, not the later 22 without a number.
    EXPECT_EQ(ostatni(), "Czy na pewno chcesz usunąć fakturę FZ/1 z dnia 01.03.2024 ?");
    EXPECT_EQ(rows("select count(*) from nagldokrozch where id = 20"), "1");
    exec(QStringLiteral("delete from nagldokrozch where id = 20"));
    // Document 22 is still there and does not count as a collective invoice to remove.
    EXPECT_FALSE(z.UsunOstFVWZ());
    EXPECT_EQ(ostatni(), "Brak faktury zbiorczej z WZ !!!");
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Informacja"));
}

TEST_F(UsunFVWZTest, CashOrFiscalisedInvoicesAreKept)
{
    const QString gotowka = QStringLiteral("Nie można usunąć faktury zbiorczej wystawionej na gotówkę !!!");
    const QString fiskalna = QStringLiteral("Nie można usunąć zafiskalizowanej faktury zbiorczej !!!");
    exec(QStringLiteral("insert into nagltr (nagltrid, nrparagonu) values (70, '123'), (71, null)"));
    struct Wiersz
    {
        const char *opis;
        const char *formy;     // fpldok rows of the invoice
        const char *pozycje;   // till transactions of its positions in order
        QStringList teksty;
    };
    // The first row decides in both tables. Cash followed by a transfer is refused as cash; a
    // transfer followed by cash is not, and that invoice is stopped by the receipt number of its
    // first position. When both reasons apply, both messages appear.
    const Wiersz wiersze[] = {
        {"cash first", "(1, 21, 18, 1), (2, 21, 18, 2)", "", {gotowka}},
        {"fiscalised", "(1, 21, 18, 2), (2, 21, 18, 1)", "(1, 21, 1, 70), (2, 21, 2, 71)", {fiskalna}},
        {"both", "(1, 21, 18, 1)", "(1, 21, 1, 70)", {gotowka, fiskalna}},
    };
    for (const Wiersz &w : wiersze) {
        SCOPED_TRACE(w.opis);
        exec(QStringLiteral("delete from fpldok; delete from pozdokrozch"));
        exec(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid) values ") + QString::fromLatin1(w.formy));
        // An empty list would leave the insert without values, which is a syntax error in SQL.
        if (*w.pozycje)
            exec(QStringLiteral("insert into pozdokrozch (id, nagldokrozchid, lp, nagltrid) values ") +
                 QString::fromLatin1(w.pozycje));
        prompt.texts.clear();
        EXPECT_FALSE(logika().UsunOstFVWZ());
        // The first message is the question about removal, so the refusals start from the second.
        EXPECT_EQ(prompt.texts.mid(1), w.teksty);
        EXPECT_EQ(rows("select count(*) from nagldokrozch where id = 21"), "1");
    }
    SCOPED_TRACE("a transaction without a receipt number does not block");
    exec(QStringLiteral("delete from fpldok; delete from pozdokrozch"));
    // The first position has transaction 71 without a receipt number and the second has 70 with
    // one. The invoice is still removed, because only the first position's transaction is looked
    // at.
    vask::test::addSalesPosition(db(), {.ID = 1, .NaglDokRozchID = 21, .Lp = 1, .NaglTrID = 71});
    vask::test::addSalesPosition(db(), {.ID = 2, .NaglDokRozchID = 21, .Lp = 2, .NaglTrID = 70});
    EXPECT_TRUE(logika().UsunOstFVWZ());
    EXPECT_EQ(rows("select count(*) from nagldokrozch where id = 21"), "0");
}

TEST_F(ZmianyTest, DocumentsKSeFHoldsAreRefusedByEveryChange)
{
    ksefAktywny();
    struct Akcja
    {
        const char *tekst;
        std::function<bool(TZmianyDokRozch &, const TDokRozchWiersz &)> run;
    };
    // The removal has to stay last: the loop below recognises it by its index 6.
    const Akcja akcje[] = {
        {"Nie Można zmienić kontrahenta, ponieważ dokument został wysłany do systemu KSEF.",
         [](TZmianyDokRozch &z, const TDokRozchWiersz &d) { return z.ZmianaKontrahenta(d); }},
        {"Nie Można zmienić płatnika, ponieważ dokument został wysłany do systemu KSEF.",
         [](TZmianyDokRozch &z, const TDokRozchWiersz &d) { return z.ZmianaPlatnika(d); }},
        {"Nie Można zmienić nr pojazdu, ponieważ dokument został wysłany do systemu KSEF.",
         [](TZmianyDokRozch &z, const TDokRozchWiersz &d) { return z.EdycjaPojazdu(d); }},
        {"Nie można edytować faktury usługowej, ponieważ dokument został wysłany do systemu KSEF.",
         [](TZmianyDokRozch &z, const TDokRozchWiersz &d) { return z.EdycjaFVUslugowej(d); }},
        {"Nie można wykonać konsumpcji na dokumencie, ponieważ dokument został wysłany do systemu KSEF.",
         [](TZmianyDokRozch &z, const TDokRozchWiersz &d) { return z.Konsumpcja(d); }},
        {"Nie można wykonać zmiany podzielnej płatności, ponieważ dokument został wysłany do systemu KSEF.",
         [](TZmianyDokRozch &z, const TDokRozchWiersz &d) { return z.PodzielonaPlatnosc(d); }},
        {"Nie Można usunąć Fv, ponieważ dokument został wysłany do systemu KSEF.",
         [](TZmianyDokRozch &z, const TDokRozchWiersz &) { return z.UsunOstFVWZ(); }},
    };
    // The value 3 makes this a collective invoice, which the removal needs in order to find it.
    // The transfer form below lets the split payment get past its own check.
    dok(1, 1, "FZ/1", 0, 3);
    vask::test::addDocumentPayment(db(), {.ID = 1, .DokID = 1, .FormaPlID = 2});
    for (int stan = 1; stan <= 6; ++stan) {
        exec(QStringLiteral("update nagldokrozch set ksef = %1").arg(stan));
        for (const Akcja &a : akcje) {
            SCOPED_TRACE(std::string(a.tekst) + " state " + std::to_string(stan));
            prompt.texts.clear();
            prompt.captions.clear();
            // A state that passes stops at the question; the removal asks
            // before it looks at the state.
            const bool usun = &a == &akcje[6];
            // Assigned anew for each call, because an action that asks nothing leaves its answer
            // in the queue. In state 1 the removal gets No, otherwise the document would be gone
            // for the later rounds.
            prompt.answers = {usun && stan > 1 ? Prompt::Yes : Prompt::No};
            TZmianyDokRozch z = logika();
            a.run(z, wiersz(1));
            if (stan == 1) {
                // In state 1 an action may still be refused by its own rules, as the generated
                // document is for a contractor change, so just the KSeF text is ruled out.
                EXPECT_FALSE(prompt.texts.contains(QString::fromUtf8(a.tekst)));
            } else {
                ASSERT_FALSE(prompt.texts.isEmpty());
                EXPECT_EQ(prompt.texts.last().toStdString(), a.tekst);
                EXPECT_EQ(prompt.captions.last(), QString());
                EXPECT_EQ(prompt.icons.last(), Prompt::Critical);
            }
        }
    }
    // After 42 calls, seven actions in six states, the document must still be as it was inserted.
    EXPECT_EQ(rows("select count(*) from nagldokrozch where id = 1 and kontrahid = 1 and datamod is null and "
                   "splitpayment = 0 and numerrej is null"),
              "1");

    SCOPED_TRACE("KSeF off: the state does not count");
    // The document still has state 6 from the loop. With the switch off the check is passed over
    // and the next rule, about generated documents, answers instead.
    global->WriteBool(QStringLiteral("KSEF"), QStringLiteral("OnOff"), false);
    prompt.texts.clear();
    EXPECT_FALSE(logika().ZmianaKontrahenta(wiersz(1)));
    EXPECT_EQ(prompt.texts, QStringList{"Nie mozna zmienić kontrahenta na dokumencie, który został wygenerowany na "
                                        "podstawie innego dokumentu!"});
}

} // namespace
} // namespace vask::invoicing
