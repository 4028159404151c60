/*
 * Tests which template, title and printer the outgoing documents module chooses, and when it asks
 * the user something. Documents are seeded in the database, settings and rights are changed, and a
 * print or preview call follows. Nothing reaches a real device: the fixture's lists record
 * printouts, previews, fiscal calls and questions. A batch object passed by the caller carries
 * options into the call and results back out. The last tests cover CSV output, the options dialog
 * and the life of the module's user interface.
 */
#include "invoicing/ui/modprzegladdr.h"

#include "browserfixture.h"
#include "core/util/textfilelines.h"
#include "invoicing/ui/fakturwzokna.h"
#include "invoicing/ui/fduplikatoryginal.h"
#include "invoicing/ui/uiprzegladdr.h"

#include <QDir>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>
#include <QFileInfo>

namespace vask::invoicing {
namespace {

using test::BrowserTest;

// Builds a fresh module on the fixture's database for each test. The module is released before the
// base class takes down what it works on.
class ModulTest : public BrowserTest
{
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        if (HasFatalFailure())
            return;
        modul.reset(new TModulPrzegladDR(db()));
    }
    void TearDown() override
    {
        modul.reset();
        BrowserTest::TearDown();
    }
    // Stores the value that selects the template set and initialises the module again so that it
    // takes effect. A null pointer removes the setting, which is a separate case from an empty
    // one.
    void zestaw(const char *value)
    {
        if (value)
            local->WriteString(QStringLiteral("Sprzedaz"), QStringLiteral("SzerokoscWydruku"), QString::fromLatin1(value));
        else
            local->DelValue(QStringLiteral("Sprzedaz"), QStringLiteral("SzerokoscWydruku"));
        modul->InitBezOkna();
    }
    // The template number of the last printout.
    QString ostatni() const { return factory.printed.empty() ? QString() : factory.printed.back().text.section(' ', 0, 0); }

    OldObjectPtr<TModulPrzegladDR> modul;
    test::QueuePrompt prompt;
};

TEST_F(ModulTest, TemplateSetSwitchChoosesTheTemplatesOfEachKind)
{
    // Arguments after the number are optional; the fourth is the state, the fifth the type of
    // document it relates to, and the last two the contractor and the kind marker.
    dok(1, 1, "FV/1/2024");
    dok(3, 3, "WZ/3/2024");
    dok(4, 3, "WZ/4/2024", 0x20000, 0, 0, 3);     // fleet WZ, contractor without confirmations
    dok(5, 3, "WZ/5/2024", 0x20000, 0, 0, 2);     // fleet WZ, contractor wants them
    dok(6, 3, "WZ/6/2024", 0, 0, 0, 1, "F");
    dok(7, 4, "RW/7/2024");
    dok(8, 4, "RW/8/2024", 0, 0, 0, 1, "KI");
    dok(9, 59, "PRO/9/2024");
    dok(10, 38, "NO/10/2024");
    struct Row
    {
        int id, typ;
        const char *tt;
        const char *first, *second;
    };
    // Documents 4 and 5 differ only in the contractor, and only the first set reacts, with 158
    // against 5. The marker F matters only in the second set, 77 in place of 37, while KI gives 73
    // in both.
    const Row rows[] = {{1, 1, "", "T4", "T36"},   {3, 3, "", "T5", "T37"},    {4, 3, "", "T158", "T37"},
                        {5, 3, "", "T5", "T37"},   {6, 3, "F", "T5", "T77"},   {7, 4, "", "T6", "T38"},
                        {8, 4, "KI", "T73", "T73"}, {9, 59, "", "T6", "T38"},   {10, 38, "", "T136", "T137"}};
    struct Set
    {
        const char *value;
        bool first;
    };
    // Only "1" selects the first set; "0", an empty value and a missing one all fall to the
    // second.
    for (const Set set : {Set{"1", true}, Set{"0", false}, Set{"", false}, Set{nullptr, false}}) {
        zestaw(set.value);
        EXPECT_EQ(modul->ZestawWzorcow(), set.first ? 1 : 0);
        for (const Row &r : rows) {
            SCOPED_TRACE(QStringLiteral("set %1, document %2").arg(QString::fromLatin1(set.value ? set.value : "missing")).arg(r.id).toStdString());
            // The state is handed over by the caller, so it has to match the one stored with the
            // document above.
            const qint64 stan = (r.id == 4 || r.id == 5) ? 0x20000 : 0;
            modul->DrukujDokument(r.id, r.typ, QStringLiteral("1_X"), nullptr, QString::fromLatin1(r.tt), 0, 0, stan);
            EXPECT_EQ(ostatni(), QString::fromLatin1(set.first ? r.first : r.second));
            EXPECT_EQ(factory.printed.back().printer, QStringLiteral("SALE"));
            // These kinds share the title prefix "1", which is put before the caller's "1_X".
            EXPECT_EQ(factory.printed.back().title, QStringLiteral("11_X"));
        }
    }
    SCOPED_TRACE("BO\\RW 1 turns every internal issue of the first set into 87");
    global->WriteInteger(QStringLiteral("BO"), QStringLiteral("RW"), 1);
    zestaw("1");
    // The same document printed on 73 above, so the setting overrides the KI marker.
    modul->DrukujDokument(8, 4, QString(), nullptr, QStringLiteral("KI"), 0, 0, 0);
    EXPECT_EQ(ostatni(), QStringLiteral("T87"));
    zestaw("0");
    // In the second set the setting has no effect and the issue stays on 38.
    modul->DrukujDokument(7, 4, QString(), nullptr, QString(), 0, 0, 0);
    EXPECT_EQ(ostatni(), QStringLiteral("T38"));
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join('|').toStdString();
}

TEST_F(ModulTest, CorrectionsNotesAndReturnsGoToTheReportPrinterWithTheirPrefix)
{
    dok(20, 10, "FK/1/2024", 0x400000);
    dok(21, 10, "FK/2/2024");
    dok(22, 13, "NK/1/2024");
    dok(23, 17, "ZW/1/2024");
    dok(24, 65, "AF/1/2024");
    struct Row
    {
        int id, typ;
        qint64 stan;
        const char *text, *title;
    };
    // Documents 20 and 21 have the same type; the state 0x400000 alone moves the first to template
    // 204 and changes its title prefix.
    const Row rows[] = {{20, 10, 0x400000, "T204 ID20", "FKNagl_T"}, {21, 10, 0, "T42 ID21 DUP0", "FK_T"},
                        {22, 13, 0, "T43 ID22", "NK_T"},             {23, 17, 0, "T47 ID23", "Zwrot_T"},
                        {24, 65, 0, "T42 ID24 DUP0", "AF_T"}};
    // Unlike the kinds in the previous test, these print alike under both template sets.
    for (const char *set : {"1", "0"}) {
        zestaw(set);
        for (const Row &r : rows) {
            SCOPED_TRACE(r.id);
            modul->DrukujDokument(r.id, r.typ, QStringLiteral("_T"), nullptr, QString(), 0, 0, r.stan);
            // Only the start is compared, because a template with a duplicate flag may be followed
            // by a date.
            EXPECT_TRUE(factory.printed.back().text.startsWith(QString::fromLatin1(r.text)))
                << factory.printed.back().text.toStdString();
            EXPECT_EQ(factory.printed.back().title, QString::fromLatin1(r.title));
            EXPECT_EQ(factory.printed.back().printer, QStringLiteral("RAPORT"));
        }
    }
}

TEST_F(ModulTest, OfficePrintoutsGoToTheFiscalPrinterAsLines)
{
    // The general office switch and one switch for each kind of document are all on, so the rows
    // below differ only by document and template set.
    local->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("WydrukiNaFiskalnejBiuro"), true);
    local->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("FVNaFiskalnej"), true);
    local->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("WZNaFiskalnej"), true);
    local->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("RWNaFiskalnej"), true);
    dok(1, 1, "FV/1");
    dok(2, 1, "FV/2", 0, 3);
    dok(3, 3, "WZ/3");
    dok(4, 3, "WZ/4", 0x20000, 0, 0, 3);
    dok(5, 3, "WZ/5", 0, 0, 0, 1, "F");
    dok(7, 4, "RW/7");
    struct Row
    {
        const char *set;
        int id, typ, dotyczy;
        const char *tt;
        const char *expected;   // the fiscal call, or the printer's template
    };
    // The invoice that relates to delivery notes stays on the ordinary printer although the
    // invoice switch is on. Delivery notes use 202, the fleet one without confirmations 215, and
    // the one marked F 216.
    const Row rows[] = {{"1", 1, 1, 0, "", "lines T213 ID1"}, {"1", 2, 1, 3, "", "print T4"},
                        {"1", 3, 3, 0, "", "lines T202 ID3"}, {"1", 4, 3, 0, "", "lines T215 ID4"},
                        {"0", 5, 3, 0, "F", "lines T216 ID5"}, {"0", 3, 3, 0, "", "lines T202 ID3"},
                        {"0", 7, 4, 0, "", "lines T214 ID7"}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.id);
        zestaw(r.set);
        // Both records are emptied for each row, so that the counts below speak of one call only.
        fisk.calls.clear();
        factory.printed.clear();
        modul->DrukujDokument(r.id, r.typ, QString(), nullptr, QString::fromLatin1(r.tt), 0, r.dotyczy,
                              r.id == 4 ? 0x20000 : 0);
        const QString exp = QString::fromLatin1(r.expected);
        if (exp.startsWith(QLatin1String("lines"))) {
            ASSERT_EQ(fisk.calls.size(), 1);
            EXPECT_TRUE(fisk.calls[0].startsWith(exp)) << fisk.calls[0].toStdString();
            EXPECT_TRUE(factory.printed.empty());
        } else {
            EXPECT_TRUE(fisk.calls.isEmpty());
            ASSERT_EQ(factory.printed.size(), 1u);
            // Dropping the first 6 characters, "print ", leaves the template number.
            EXPECT_EQ(ostatni(), exp.mid(6));
        }
    }
    SCOPED_TRACE("a correction is no default row");
    dok(9, 10, "FK/9");
    fisk.calls.clear();
    // Even with every office switch on, a correction still goes to template 42 on the normal path.
    modul->DrukujDokument(9, 10, QString(), nullptr, QString(), 0, 0, 0);
    EXPECT_TRUE(fisk.calls.isEmpty());
    EXPECT_EQ(ostatni(), QStringLiteral("T42"));
}

TEST_F(ModulTest, InvoiceFollowUpsAskOnlyOutsideABatchOfSeveral)
{
    zestaw("1");
    // Documents 2 and 3 are a correction and a note that refer to this invoice; its state must
    // announce them, hence the 0x6 in the calls.
    dok(1, 1, "FV/1", 0x4 | 0x2);
    dok(2, 10, "FK/1", 0, 1, 1);
    dok(3, 13, "NK/1", 0, 1, 1);
    // The related type decides the kind of summary: 3 leads to delivery notes and 12 to receipts.
    dok(4, 1, "FV/4", 0, 3);
    dok(5, 1, "FV/5", 0, 12);
    dok(6, 1, "FV/6", 0x1, 3);

    SCOPED_TRACE("no batch state: the document only");
    // The state announces follow-ups, but without a batch object they are neither printed nor
    // asked about.
    modul->DrukujDokument(1, 1, QStringLiteral("1_FV_1"), nullptr, QString(), 0, 0, 0x6);
    EXPECT_EQ(factory.texts().size(), 1);
    EXPECT_TRUE(prompt.texts.isEmpty());

    SCOPED_TRACE("a batch of several: the options decided, nothing asked, both follow-ups printed");
    factory.printed.clear();
    TGrupowyWydrukDokumentow batch;
    batch.Enabled = true;
    // Two elements make it a real batch, where a question for each document would stop the run, so
    // the options set beforehand decide.
    batch.IloscElementow = 2;
    batch.DrukujKorekteDoFV = true;
    modul->DrukujDokument(1, 1, QStringLiteral("1_FV_1"), &batch, QString(), 0, 0, 0x6);
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join('|').toStdString();
    ASSERT_EQ(factory.printed.size(), 3u);
    EXPECT_TRUE(factory.printed[0].text.startsWith(QLatin1String("T4 ID1")));
    EXPECT_TRUE(factory.printed[1].text.startsWith(QLatin1String("T42 ID2")));
    // A follow-up correction puts FK before the caller's title, giving "FK" + "1_FV_1".
    EXPECT_EQ(factory.printed[1].title, QStringLiteral("FK1_FV_1"));
    EXPECT_TRUE(factory.printed[2].text.startsWith(QLatin1String("T43 ID3")));

    SCOPED_TRACE("one document, options not asked: the questions decide");
    factory.printed.clear();
    TGrupowyWydrukDokumentow one;
    // A single No covers both follow-ups: only the invoice is printed, and the batch option
    // remains off.
    prompt.answers = {Prompt::No};
    modul->DrukujDokument(1, 1, QString(), &one, QString(), 0, 0, 0x6);
    EXPECT_EQ(prompt.texts, QStringList{PytanieKorektaDoFV()});
    EXPECT_EQ(factory.printed.size(), 1u);
    EXPECT_FALSE(one.DrukujKorekteDoFV);

    prompt.texts.clear();
    factory.printed.clear();
    TGrupowyWydrukDokumentow wz;
    modul->DrukujDokument(4, 1, QStringLiteral("_A"), &wz, QString(), 0, 3, 0);
    EXPECT_EQ(prompt.texts, QStringList{PytanieZestawienieWZ()});
    ASSERT_EQ(factory.printed.size(), 2u);
    // The summary comes after the invoice itself and uses the sales printer too, with the usual
    // "1" before the caller's title.
    EXPECT_EQ(factory.printed[1].text, QStringLiteral("T46 ID4"));
    EXPECT_EQ(factory.printed[1].title, QStringLiteral("1_A"));
    EXPECT_EQ(factory.printed[1].printer, QStringLiteral("SALE"));

    prompt.texts.clear();
    factory.printed.clear();
    TGrupowyWydrukDokumentow par;
    modul->DrukujDokument(5, 1, QString(), &par, QString(), 0, 12, 0);
    EXPECT_EQ(prompt.texts, QStringList{PytanieZestawieniePAR()});
    ASSERT_EQ(factory.printed.size(), 2u);
    // Relating to type 12 changes both the question and the template, 188 in place of 46.
    EXPECT_EQ(factory.printed[1].text, QStringLiteral("T188 ID5"));

    SCOPED_TRACE("a cancelled invoice gets no summary");
    prompt.texts.clear();
    factory.printed.clear();
    TGrupowyWydrukDokumentow cancelled;
    // Same relation as document 4 above; only the state 0x1 differs, and it suppresses the
    // question as well as the summary.
    modul->DrukujDokument(6, 1, QString(), &cancelled, QString(), 0, 3, 0x1);
    EXPECT_TRUE(prompt.texts.isEmpty());
    EXPECT_EQ(factory.printed.size(), 1u);
}

TEST_F(ModulTest, DuplicateFlagAndDateComeFromTheBatchAndAnAbortedBatchPrintsNothing)
{
    zestaw("0");
    dok(1, 3, "WZ/1");
    // Without a batch object, this setting alone makes the printout a duplicate.
    global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujDuplikat"), true);
    modul->DrukujDokument(1, 3, QString(), nullptr, QString(), 0, 0, 0);
    EXPECT_TRUE(factory.printed.back().text.startsWith(QLatin1String("T37 ID1 DUP1 "))) << factory.printed.back().text.toStdString();

    TGrupowyWydrukDokumentow batch;
    // The batch overrules the setting: the flag turns to DUP0 and the date is the batch's own.
    batch.DrukujDuplikat = false;
    batch.DataDuplikatu = QDateTime(QDate(2024, 3, 9), QTime(0, 0));
    modul->DrukujDokument(1, 3, QString(), &batch, QString(), 0, 0, 0);
    EXPECT_EQ(factory.printed.back().text, QStringLiteral("T37 ID1 DUP0 2024-03-09"));
    EXPECT_FALSE(batch.MozliwoscWyboruWydruku);   // the setting without the right
    // Offering a choice needs both the setting and this right. The call writes the answer into the
    // batch, which is why it is checked after printing.
    setRights(94, 0x100);
    batch.DrukujDuplikat = true;
    modul->DrukujDokument(1, 3, QString(), &batch, QString(), 0, 0, 0);
    EXPECT_TRUE(batch.MozliwoscWyboruWydruku);
    EXPECT_EQ(factory.printed.back().text, QStringLiteral("T37 ID1 DUP1 2024-03-09"));

    const size_t before = factory.printed.size();
    // An aborted batch returns before printing, so the count must stay what it was just before.
    batch.Aborted = true;
    modul->DrukujDokument(1, 3, QString(), &batch, QString(), 0, 0, 0);
    EXPECT_EQ(factory.printed.size(), before);

    SCOPED_TRACE("a WZ with purchase prices is printed once more on template 6");
    global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujWZCenaZak"), true);
    factory.printed.clear();
    // The first printout is the normal one on 37; the extra one with purchase prices follows and
    // shares the caller's title.
    modul->DrukujDokument(1, 3, QStringLiteral("_W"), nullptr, QString(), 0, 0, 0);
    ASSERT_EQ(factory.printed.size(), 2u);
    EXPECT_TRUE(factory.printed[1].text.startsWith(QLatin1String("T6 ID1")));
    EXPECT_EQ(factory.printed[1].title, QStringLiteral("1_W"));
}

TEST_F(ModulTest, PrinterErrorIsShownWithItsNumberAndNothingRunsWithoutTheTemplatePrinter)
{
    zestaw("0");
    dok(1, 3, "WZ/1");
    // Makes the fake data source fail with code 3 for every template. It is shared state, so it
    // goes back to 0 before the next part.
    test::fakeFailCode() = 3;
    modul->DrukujDokument(1, 3, QString(), nullptr, QString(), 0, 0, 0);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts[0].toStdString(),
              "Błąd wydruku dokumentu numer 3\nWzorzec 37: źródło danych zwróciło kod 3.");
    // A failed print must not count as printed; the user sees one message instead.
    EXPECT_TRUE(factory.printed.empty());
    test::fakeFailCode() = 0;

    // With the template printer gone, printing, preview and summary each return quietly, without
    // output and without a message.
    DonePrintManager();
    prompt.texts.clear();
    modul->DrukujDokument(1, 3, QString(), nullptr, QString(), 0, 0, 0);
    modul->DrukujDokumentNaEkran(1, 3, QString(), nullptr, QString(), 0, 0, 0);
    modul->DrukujZestawienie(1, 0);
    EXPECT_TRUE(factory.printed.empty());
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(ModulTest, PreviewUsesATemporaryFileAndAsksForTheSummaries)
{
    zestaw("1");
    dok(1, 59, "PRO/1");
    dok(2, 1, "FV/2", 0, 3);
    modul->DrukujDokumentNaEkran(1, 59, QString(), nullptr, QString(), 0, 0, 0);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].title, QStringLiteral("Przegląd dokumentów rozchodu"));
    EXPECT_TRUE(previews[0].text.startsWith(QLatin1String("T4 ID1")));   // 4 when previewed, 6 when printed
    EXPECT_EQ(previews[0].printer, QStringLiteral("SALE"));
    // The preview reads from a temporary file, which must be gone once the call is over.
    EXPECT_FALSE(QFileInfo::exists(previewFiles[0]));
    EXPECT_TRUE(factory.printed.empty());

    SCOPED_TRACE("office templates are previewed, not sent to the fiscal printer");
    local->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("WydrukiNaFiskalnejBiuro"), true);
    local->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("FVNaFiskalnej"), true);
    dok(3, 1, "FV/3");
    modul->DrukujDokumentNaEkran(3, 1, QString(), nullptr, QString(), 0, 0, 0);
    // The template is the one the fiscal printer would get, 213, but it is shown on screen and no
    // fiscal call is made.
    EXPECT_TRUE(previews.back().text.startsWith(QLatin1String("T213 ID3")));
    EXPECT_TRUE(fisk.calls.isEmpty());

    SCOPED_TRACE("the summary question is asked without a batch state too");
    previews.clear();
    prompt.answers = {Prompt::Yes};
    // Here a missing batch object does not silence the question, in contrast to the print call.
    modul->DrukujDokumentNaEkran(2, 1, QString(), nullptr, QString(), 0, 3, 0);
    EXPECT_EQ(prompt.texts, QStringList{PytanieZestawienieWZ()});
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[1].text, QStringLiteral("T46 ID2"));

    SCOPED_TRACE("with the choice allowed the options come first; cancelling shows nothing");
    global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("DrukujDuplikat"), true);
    setRights(94, 0x100);
    previews.clear();
    bool extrasShown = true;
    // Replaces the running of the options dialog and returns the previous handler, which is put
    // back at the end of the test.
    auto old = SetOpcjeWydrukuExec([&](TFDuplikatOryginal &d) {
        extrasShown = !d.paZestawienia->isHidden();
        return int(QDialog::Rejected);
    });
    TGrupowyWydrukDokumentow batch;
    // The setting and the right together open the options first. For this kind of document the
    // extra summary choices are hidden, and rejecting the dialog stops the preview.
    modul->DrukujDokumentNaEkran(1, 59, QString(), &batch, QString(), 0, 0, 0);
    EXPECT_TRUE(previews.empty());
    EXPECT_FALSE(extrasShown);
    SetOpcjeWydrukuExec([](TFDuplikatOryginal &d) {
        d.rbOryginal->setChecked(true);
        return int(QDialog::Accepted);
    });
    // The same batch goes in again after the cancel, and the preview must still appear: one
    // cancelled dialog does not bar the next attempt.
    modul->DrukujDokumentNaEkran(1, 59, QString(), &batch, QString(), 0, 0, 0);
    ASSERT_EQ(previews.size(), 1u);
    // Choosing the original in the dialog wins over the setting, which asks for duplicates.
    EXPECT_TRUE(previews[0].text.startsWith(QLatin1String("T4 ID1 DUP0")));
    SetOpcjeWydrukuExec(old);
}

TEST_F(ModulTest, TheShowDocumentServicePreviewsThroughAWindowlessModule)
{
    zestaw("1");
    dok(1, 59, "PRO/1");
    TPokazDokumentuPrzegladDR pokaz(db());
    // The call goes through the goods interface, the way another module would use it, with the
    // service working from the database alone.
    goods::IModulPrzegladDR &usluga = pokaz;
    usluga.DrukujDokumentNaEkran(1, 59, QString(), 0, 0);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].title, QStringLiteral("Przegląd dokumentów rozchodu"));
    EXPECT_TRUE(previews[0].text.startsWith(QLatin1String("T4 ID1")));
    EXPECT_TRUE(factory.printed.empty());
}

TEST_F(ModulTest, SummariesAndCurrencyConfirmation)
{
    zestaw("0");
    dok(1, 1, "FV/1", 0, 3);
    dok(2, 1, "FV/2", 0, 12);
    dok(3, 1, "FV/3", 0x1, 3);
    dok(4, 2, "FV/4", 0, 12);
    // The summaries take only the document id, so the type, relation and state come from the
    // database. Document 3 is cancelled and 4 has type 2, so neither yields a printout.
    modul->DrukujZestawienie(1, 0);
    modul->DrukujZestawienie(2, 0);
    modul->DrukujZestawienie(3, 0);
    modul->DrukujZestawienie(4, 0);
    EXPECT_EQ(factory.texts(), (QStringList{QStringLiteral("T46 ID1"), QStringLiteral("T188 ID2")}));
    EXPECT_EQ(factory.printed[0].title, QStringLiteral("1"));
    EXPECT_TRUE(prompt.texts.isEmpty());

    prompt.answers = {Prompt::No};
    // The showing variant asks first, while the printing one above did not; after No there is no
    // preview.
    modul->PokazZestawienie(2, 0);
    EXPECT_EQ(prompt.texts, QStringList{PytanieZestawieniePAR()});
    EXPECT_TRUE(previews.empty());

    SCOPED_TRACE("no currency rows: nothing asked");
    factory.printed.clear();
    prompt.texts.clear();
    modul->DrukujPotwPrzyjWalut(1, 1, QStringLiteral("_X"));
    EXPECT_TRUE(prompt.texts.isEmpty());
    exec(QStringLiteral("insert into walutaprzych (walutaprzychid, dokid, typdokid) values (1, 1, 18), (2, 2, 104)"));
    // Document 2 does have a currency row, but its type 104 does not match an invoice of type 1,
    // so nothing is asked.
    modul->DrukujPotwPrzyjWalut(2, 1, QStringLiteral("_X"));
    EXPECT_TRUE(prompt.texts.isEmpty());
    // The row of type 18 matches this invoice. The question comes first, and the printout then
    // carries that row type, not the invoice's own 1.
    modul->DrukujPotwPrzyjWalut(1, 1, QStringLiteral("_X"));
    EXPECT_EQ(prompt.texts, QStringList{PytaniePotwWalut()});
    ASSERT_EQ(factory.printed.size(), 1u);
    EXPECT_EQ(factory.printed[0].text, QStringLiteral("T111 ID1 TYP18"));
    EXPECT_EQ(factory.printed[0].title, QStringLiteral("PotwPrzyjWalut_X"));
    EXPECT_EQ(factory.printed[0].printer, QStringLiteral("SALE"));
}

TEST_F(ModulTest, CsvOfADocumentIsTidiedAndAZeroIdLetsTheFileErrorThrough)
{
    zestaw("0");
    const QString target = dir.filePath(QStringLiteral("out.csv"));
    sales::TPTDRozchParams rec;
    rec.DokID = 5;
    modul->ZapiszCSV(rec, 180, target);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The 5 after the c is the document id from the record, which shows that the record reached
    // the data source.
    EXPECT_EQ(f.readAll(), QByteArray("a;b;c5\r\n"));
    f.close();
    // The intermediate file must not be left in the temporary directory after a successful export.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("tmp"))).entryList(QDir::Files).isEmpty());
    rec.DokID = 0;
    // With a zero id the exception must reach the caller, and no target file may be left behind.
    EXPECT_THROW(modul->ZapiszCSV(rec, 180, dir.filePath(QStringLiteral("zero.csv"))), EInOutError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("zero.csv"))));
}

// The collective invoices' printer hands each template the record it reads
// (a wrong one reads past its end or a session that is not there): the
// invoice the issue-document parameters, the delivery-note list the short
// record, 188 the receipts' record on the printer's session.
TEST_F(ModulTest, CollectiveInvoicePrinterHandsEachTemplateItsOwnRecord)
{
    TFakturWZDrukarka drukarka(db());
    // Zero means success for each template. Only 4 prints a duplicate flag in the texts below, a
    // sign of its fuller parameter record.
    for (quint16 szablon : {4, 46, 188})
        EXPECT_EQ(drukarka.DrukujSzablon(szablon, 7, 1, QStringLiteral("FV")), 0) << szablon;
    EXPECT_EQ(factory.texts(),
              (QStringList{QStringLiteral("T4 ID7 DUP0"), QStringLiteral("T46 ID7"), QStringLiteral("T188 ID7")}));
}

TEST(OpcjeWydruku, DialogStartsFromTheCallersValuesAndCopiesThemBack)
{
    // These start with values that make most of the checks below fail unless the handler really
    // ran.
    bool sawEnabled = true, sawExtras = false, sawDate = false;
    QDate sawMin;
    auto old = SetOpcjeWydrukuExec([&](TFDuplikatOryginal &d) {
        sawEnabled = d.rgRodzajWydruku->isEnabled();
        sawExtras = !d.paZestawienia->isHidden();
        sawDate = !d.paData->isHidden();
        sawMin = d.dtpDataDuplikatu->minimumDate();
        EXPECT_TRUE(d.rbOryginal->isChecked());
        EXPECT_TRUE(d.cbZestawienieWZ->isChecked());
        // Clicks toggle: the delivery note box goes from on to off and the correction box from off
        // to on, while the receipts box is left alone and must come back unchanged.
        d.cbZestawienieWZ->click();
        d.cbKorektaDoFV->click();
        return int(QDialog::Accepted);
    });
    bool anulowano = true, korekta = false, par = true, wz = true;
    QDateTime data(QDate(2024, 3, 1), QTime(12, 0));
    const bool oryginal = WybierzOpcjeWydruku(false, anulowano, data, true, QDateTime(QDate(2024, 3, 5), QTime(9, 0)),
                                              korekta, par, wz);
    EXPECT_TRUE(oryginal);
    EXPECT_FALSE(anulowano);
    EXPECT_FALSE(sawEnabled);
    EXPECT_TRUE(sawExtras);
    EXPECT_FALSE(sawDate);
    EXPECT_EQ(sawMin, QDate(2024, 3, 5));
    // The start value of 1 March is lifted to the minimum of 5 March, and the time of day is
    // dropped from 9:00 to midnight.
    EXPECT_EQ(data, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));   // never before the minimum
    EXPECT_TRUE(korekta);
    EXPECT_TRUE(par);
    EXPECT_FALSE(wz);

    SetOpcjeWydrukuExec([&](TFDuplikatOryginal &d) {
        sawDate = !d.paData->isHidden();
        EXPECT_TRUE(d.rbDuplikat->isChecked());
        return int(QDialog::Rejected);
    });
    // Starting as a duplicate makes the date visible. Rejecting sets the cancel flag, so the
    // returned false must be read together with it.
    EXPECT_FALSE(WybierzOpcjeWydruku(true, anulowano, data, false, data, korekta, par, wz));
    EXPECT_TRUE(anulowano);
    EXPECT_TRUE(sawDate);
    // The handler holds references to this test's local variables, so it must not stay installed
    // after the test returns.
    SetOpcjeWydrukuExec(old);
}

TEST_F(ModulTest, InitMakesTheUserInterfaceAndDoneFreesIt)
{
    // The blanks around the 1 are deliberate: the value is compared as it stands and not trimmed,
    // so the second set is chosen.
    local->WriteString(QStringLiteral("Sprzedaz"), QStringLiteral("SzerokoscWydruku"), QStringLiteral(" 1 "));
    modul->InitBezOkna();
    ASSERT_NE(modul->UI(), nullptr);
    // Initialising this way creates the interface object without a window, so a caller of Okno has
    // to expect null.
    EXPECT_EQ(modul->UI()->Okno(), nullptr);
    EXPECT_EQ(modul->ZestawWzorcow(), 0);   // only "1" itself selects the first set
    modul->Done();
    // After Done the module must hand out null and not a pointer to the freed object.
    EXPECT_EQ(modul->UI(), nullptr);
}

} // namespace
} // namespace vask::invoicing
