/*
 * Drives the handover of prepared invoices end to end: an invoice written straight to the database
 * goes through the module, and the checks read the rows, counters, messages, fiscal jobs and
 * printouts it leaves. The fixture wires one module to a scripted user, a hand-driven clock and a
 * fake fiscal server, so answers, dates and waits are under the test's control. A typical test
 * prepares rows with faktura, calls Przekaz and reads the result back through wiersz and licznik.
 * The last two tests work on the window object and its dialog instead.
 */
#include "invoicing/przekazaniefv.h"
#include "invoicing/ui/fprzekazaniefv.h"

#include "browserfixture.h"
#include "db/storage/doknrgen.h"
#include "print/fakefiskserver.h"
#include "sales/zapnagltr.h"
#include "support/manualclock.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>

#include <deque>

namespace vask::invoicing {
namespace {

// Plays the user without opening a window. Replies are set before the call, and what the module
// showed gathers in teksty, where "I:" marks information, "O:" a warning and a bare text a
// question. One list for the three kinds lets a test check their order too.
class ScriptUI : public IPrzekazanieUI
{
public:
    bool WystawienieDokumentu(QString &odb, bool &wz, const QDate &data) override
    {
        ++dialogi;
        dataDialogu = data;
        // A cancelled dialog leaves odb and wz untouched, yet it is counted and its date kept,
        // because both are noted before this return.
        if (!wystaw)
            return false;
        // A null odbiorca stands for a user who keeps the proposed name; an empty but non-null one
        // would overwrite it.
        if (!odbiorca.isNull())
            odb = odbiorca.trimmed();
        wz = drukujWZ;
        return true;
    }
    bool Pytanie(const QString &text) override
    {
        teksty << text;
        // Runs before the answer is taken, so a test can change conditions between a failed
        // attempt and its repeat.
        if (przyPytaniu)
            przyPytaniu();
        // Once the answers are used up the reply is No, which ends a repeat loop instead of
        // leaving the test stuck in it.
        if (odpowiedzi.empty())
            return false;
        const bool a = odpowiedzi.front();
        odpowiedzi.pop_front();
        return a;
    }
    void Informacja(const QString &text) override { teksty << QStringLiteral("I:") + text; }
    void Ostrzezenie(const QString &text) override { teksty << QStringLiteral("O:") + text; }

    bool wystaw = true;
    bool drukujWZ = false;
    QString odbiorca;
    int dialogi = 0;
    QDate dataDialogu;
    QStringList teksty;
    std::deque<bool> odpowiedzi;
    std::function<void()> przyPytaniu;
};

// Hands calls on to the test's server, which outlives every job.
class Posrednik : public IFiskServer
{
public:
    // The module's factory has to return an owning pointer, while fisk belongs to the fixture.
    // With this thin wrapper the owner can destroy what it got, and fisk.jobs stays readable for
    // the checks.
    explicit Posrednik(IFiskServer &s) : m(s) {}
    qint32 OpenJob(qint32 k, const TFiskCustomer *c) override { return m.OpenJob(k, c); }
    void SetJobText(qint32 j, const QString &t) override { m.SetJobText(j, t); }
    void AddReceiptLine(qint32 j, const TFiskReceiptLine &l) override { m.AddReceiptLine(j, l); }
    void CloseReceipt(qint32 j, const Currency &t) override { m.CloseReceipt(j, t); }
    qint32 JobState(qint32 j) override { return m.JobState(j); }
    qint32 JobResult(qint32 j) override { return m.JobResult(j); }
    QString JobError(qint32 j) override { return m.JobError(j); }
    void ReleaseJob(qint32 j) override { m.ReleaseJob(j); }
    qint32 CardConfirmation(qint32 j, const TFiskCardConfirmation &c) override { return m.CardConfirmation(j, c); }
    QString ErrorText(qint32 v) override { return m.ErrorText(v); }
    qint32 StartReportTask() override { return m.StartReportTask(); }
    qint32 ReportTaskState(qint32 t) override { return m.ReportTaskState(t); }
    qint32 ReportTaskErrorCode(qint32 t) override { return m.ReportTaskErrorCode(t); }
    QString ReportTaskErrorText(qint32 t) override { return m.ReportTaskErrorText(t); }
    void ReleaseReportTask(qint32 t) override { m.ReleaseReportTask(t); }

private:
    IFiskServer &m;
};

class PrzekazanieTest : public test::BrowserTest
{
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it has to be
        // asked for here before the database is used.
        if (HasFatalFailure())
            return;
        // The numbering settings live outside the fixture. They are reset before and after a test
        // so that one test's suffix or counter choice cannot reach the next.
        db::ResetDokNrSettings();
        sales::SetdmZapNaglTR(std::make_unique<sales::TdmZapNaglTR>(db(), sales::TZapNaglTRUstawienia{}, nullptr));
        // The two tax numbers differ in digits and in dashes, so the payer test can tell whose
        // number was taken and that it was copied without reformatting.
        exec(QStringLiteral("update kontrahent set nazwaskr = nazwa, nip = '111-222-33-44' where id = 1"));
        exec(QStringLiteral("update kontrahent set nazwaskr = nazwa, nip = '5550001111' where id = 2"));
        vask::test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        vask::test::addPaymentForm(db(), {.ID = 2, .Nazwa = "Przelew", .Typ = 2});
        // Typ joins two bits here; the settlement test expects this form to settle at once, as
        // cash does.
        vask::test::addPaymentForm(db(), {.ID = 3, .Nazwa = "Karta", .Typ = 4 + 128});
        modul = std::make_unique<TModulPrzekazaniaFV>(db(), ui, clock);
        // Each call wraps the same fisk anew, so the jobs of repeated attempts collect in one
        // place. The flag passed in makes no difference to these tests.
        modul->SerwerFiskalny = [this](bool) { return std::make_unique<Posrednik>(fisk); };
        // Set before Init and seen again in uzytkownikid and kasaid of an issued invoice.
        modul->UzytkownikID = 7;
        modul->KasaID = 3;
        modul->Init();
    }
    void TearDown() override
    {
        // Undoes SetUp backwards: the module goes first, then the shared header module, and the
        // database they use last.
        modul.reset();
        sales::SetdmZapNaglTR(nullptr);
        db::ResetDokNrSettings();
        BrowserTest::TearDown();
    }
    // A prepared invoice with one position and its payment form.
    void faktura(int id, int typ, int forma, int termin, int kontrah = 1, qint64 stan = 256, int platnik = 0)
    {
        // The header comes from dok; the update then removes the number, which a prepared invoice
        // receives at handover, and sets the receiver the dialog proposes. A platnik of 0 means no
        // separate payer.
        dok(id, typ, QString(), stan, 3, 0, kontrah);
        exec(QStringLiteral("update nagldokrozch set nrdok = null, odbiorcadok = 'Jan Kowalski', platnikid = %1 "
                            "where id = %2").arg(platnik).arg(id));
        // Kwota is in hundredths here: 3 pieces at 4100 make 12300, which the payment below covers
        // exactly with 123 whole units.
        vask::test::addSalesPosition(db(), {.ID = id * 10, .NaglDokRozchID = id, .PozTowNazwa = "Olej",
                                            .Ilosc = Currency::fromInt(3), .CenaJed = 4100, .Lp = 1, .Kwota = 12300});
        vask::test::addDocumentPayment(db(), {.DokID = id, .FormaPlID = forma, .Kwota = Currency::fromInt(123),
                                              .TerminPl = termin});
    }
    QString wiersz(const QString &sql)
    {
        // Returns the first row with its columns joined by "|", or an empty text when there is no
        // row. A failing query is reported but does not stop the test.
        db::SqlQuery q(db());
        EXPECT_TRUE(q.exec(sql)) << q.error().message.toStdString();
        QStringList l;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                l << q.value(i).toString();
        return l.join(QLatin1Char('|'));
    }
    // The highest number given out for a document type. With no rows for the type, max yields SQL
    // null, so checks for an unmoved counter should allow for that.
    QString licznik(int typ) { return wiersz(QStringLiteral("select max(dokbasenr) from doknrgnr where doktyp = %1").arg(typ)); }
    void ustaw(const QString &path, const QString &ident, bool on) { global->WriteBool(path, ident, on); }

    vask::test::ManualClock clock{QDateTime(QDate(2024, 3, 20), QTime(12, 30))};
    ScriptUI ui;
    vask::test::FakeFiskServer fisk;
    // Declared after clock, ui and fisk, so it would be destroyed before them even without the
    // reset in TearDown.
    std::unique_ptr<TModulPrzekazaniaFV> modul;
};

TEST_F(PrzekazanieTest, ListsPreparedInvoicesWithoutCancelledSettledOrDueBits)
{
    // Bit 256 is required, and 1, 16, 128 or 512 next to it rules an invoice out: 257, 272, 384
    // and 770 fail. Bit 2 does no harm, so 258 is listed. The values 513, 128 and 512 lack bit
    // 256.
    const qint64 stany[] = {256, 257, 384, 513, 770, 256 + 16, 256 + 2, 128, 512};
    const bool listed[] = {true, false, false, false, false, false, true, false, false};
    for (int i = 0; i < 9; ++i)
        faktura(i + 1, 1, 1, 0, 1, stany[i]);
    QList<qint32> ids;
    for (const auto &w : modul->Lista(0))
        ids << w.ID;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(stany[i]);
        EXPECT_EQ(ids.contains(i + 1), listed[i]);
    }
    // Init wrote the numbering defaults.
    EXPECT_TRUE(global->ValueExists(QStringLiteral("Dokumenty"), QStringLiteral("OddzielnaNrFvZbiorczych")));
    EXPECT_TRUE(global->ValueExists(QStringLiteral("Dokumenty"), QStringLiteral("DokNRFVZbiorczychSuffix")));
}

TEST_F(PrzekazanieTest, SettlementFollowsThePaymentFormAndTerm)
{
    struct Row
    {
        int forma, termin;
        const char *stan, *reszta;
    };
    // Cash and card without a term settle at once: state 16, nothing left to pay. A term of 14
    // days turns cash into a debt (512, 12300 left), and a transfer is a debt even with a term of
    // 0.
    const Row rows[] = {{1, 0, "16", "0"}, {1, 14, "512", "12300"}, {2, 0, "512", "12300"}, {3, 0, "16", "0"}};
    int id = 1;
    for (const Row &r : rows) {
        SCOPED_TRACE(QStringLiteral("forma %1 termin %2").arg(r.forma).arg(r.termin).toStdString());
        faktura(id, 2, r.forma, r.termin, 3);
        // The scripted user trims this, and the stored name is then cut to 30 characters, ending
        // in "naz". The invoice and the transaction header must hold the same cut text.
        ui.odbiorca = QStringLiteral("  Adam Nowak z bardzo dlugim nazwiskiem firmy  ");
        ASSERT_TRUE(modul->Przekaz(id, 0));
        EXPECT_EQ(wiersz(QStringLiteral("select standokumentu, resztadozaplaty from nagldokrozch where id = %1").arg(id)),
                  QStringLiteral("%1|%2").arg(QString::fromLatin1(r.stan), QString::fromLatin1(r.reszta)));
        ++id;
    }
    EXPECT_EQ(wiersz(QStringLiteral("select odbiorcadok, typtransakcji, to_char(data, 'YYYY-MM-DD HH24:MI'), uzytkownikid, "
                                    "kasaid, nrdok is not null from nagldokrozch where id = 1")),
              QStringLiteral("Adam Nowak z bardzo dlugim naz|L|2024-03-20 12:30|7|3|true"));
    EXPECT_EQ(ui.dataDialogu, QDate(2024, 3, 20));
    // The transaction header and its stamp on the positions.
    EXPECT_EQ(wiersz(QStringLiteral("select count(*) from pozdokrozch p join nagltr t on t.nagltrid = p.nagltrid "
                                    "where p.nagldokrozchid = 1 and t.odbiorca = 'Adam Nowak z bardzo dlugim naz' "
                                    "and coalesce(t.nrparagonu, '') = ''")),
              QStringLiteral("1"));
    // The last of the four invoices is printed last, hence ID4.
    EXPECT_TRUE(factory.printed.back().text.startsWith(QStringLiteral("T36 ID4")));
    EXPECT_EQ(factory.printed.back().printer, QStringLiteral("SALE"));
    // Handover took the invoices out of the prepared state, so none can be handed over a second
    // time from the list.
    EXPECT_TRUE(modul->Lista(0).isEmpty());
}

TEST_F(PrzekazanieTest, SeparateNumberingUsesItsCounterAndSuffix)
{
    global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("OddzielnaNrFvZbiorczych"), true);
    // The trailing blanks must not reach the document number, which is expected to end in "/ZB".
    global->WriteString(QStringLiteral("Dokumenty"), QStringLiteral("DokNRFVZbiorczychSuffix"), QStringLiteral("/ZB  "));
    faktura(1, 1, 1, 0);
    faktura(2, 2, 1, 0);
    ASSERT_TRUE(modul->Przekaz(1, 0));
    ASSERT_TRUE(modul->Przekaz(2, 0));
    // With separate numbering on, type 1 draws from counter 32 and leaves counter 1 alone, while
    // type 2 stays on its own counter. The suffix goes to both.
    EXPECT_EQ(licznik(32), QStringLiteral("1"));
    EXPECT_EQ(licznik(1).toInt(), 0);
    EXPECT_EQ(licznik(2), QStringLiteral("1"));
    const QString nr1 = wiersz(QStringLiteral("select nrdok from nagldokrozch where id = 1"));
    const QString nr2 = wiersz(QStringLiteral("select nrdok from nagldokrozch where id = 2"));
    EXPECT_TRUE(nr1.endsWith(QStringLiteral("/ZB"))) << nr1.toStdString();
    EXPECT_TRUE(nr2.endsWith(QStringLiteral("/ZB"))) << nr2.toStdString();
    EXPECT_TRUE(nr1.startsWith(QStringLiteral("1/"))) << nr1.toStdString();

    // Switched on the same module without another Init: the next type 1 invoice takes number 1
    // from the ordinary counter and has no suffix.
    global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("OddzielnaNrFvZbiorczych"), false);
    faktura(3, 1, 1, 0);
    ASSERT_TRUE(modul->Przekaz(3, 0));
    EXPECT_EQ(licznik(1), QStringLiteral("1"));
    EXPECT_FALSE(wiersz(QStringLiteral("select nrdok from nagldokrozch where id = 3")).endsWith(QStringLiteral("/ZB")));
}

TEST_F(PrzekazanieTest, PayersTaxNumberGoesToTheTransactionHeader)
{
    // Buyer 1 with payer 2: the header takes the payer's tax number and keeps both IDs. The second
    // invoice has payer 0 and falls back to the buyer's number.
    faktura(1, 1, 2, 0, 1, 256, 2);
    faktura(2, 1, 2, 0, 1, 256, 0);
    ASSERT_TRUE(modul->Przekaz(1, 0));
    ASSERT_TRUE(modul->Przekaz(2, 0));
    EXPECT_EQ(wiersz(QStringLiteral("select t.nip, t.platnikid, t.kontrahid from nagltr t join pozdokrozch p "
                                    "on p.nagltrid = t.nagltrid where p.nagldokrozchid = 1")),
              QStringLiteral("5550001111|2|1"));
    EXPECT_EQ(wiersz(QStringLiteral("select t.nip from nagltr t join pozdokrozch p on p.nagltrid = t.nagltrid "
                                    "where p.nagldokrozchid = 2")),
              QStringLiteral("111-222-33-44"));
}

TEST_F(PrzekazanieTest, FailedFiscalJobAsksToRepeatAndNoLeavesTheInvoicePrepared)
{
    ustaw(QStringLiteral("Sprzedaz\\Fiskalizacja\\Gotowka"), QStringLiteral("FiskalizowacFVdoWZ"), true);
    faktura(1, 1, 1, 0);
    // Two unfinished states and then an error, so the module has to poll three times before it
    // sees the failure.
    fisk.nextStates = {1, 2, FiskStanBlad};
    ui.odpowiedzi = {false};
    EXPECT_FALSE(modul->Przekaz(1, 0));
    EXPECT_EQ(ui.teksty, QStringList{QStringLiteral("Blad wydruku paragonu. Czy powtorzyc wydruk?")});
    EXPECT_EQ(wiersz(QStringLiteral("select standokumentu, coalesce(nrdok, '-') from nagldokrozch where id = 1")),
              QStringLiteral("256|-"));
    // Refusing the repeat leaves nothing behind: state 256, no document number, an unmoved counter
    // and no transaction header.
    EXPECT_EQ(licznik(1), QString::number(0));
    // The waits between polls go through the manual clock, so the test itself loses no time.
    EXPECT_EQ(clock.waitedMs(), 100);
    EXPECT_EQ(fisk.jobs.begin()->second.kind, 6);
    // A failed job has to be released as well.
    EXPECT_TRUE(fisk.jobs.begin()->second.released);
    EXPECT_EQ(wiersz(QStringLiteral("select count(*) from nagltr")), QStringLiteral("0"));

    // Yes repeats; a result other than 0 fails as well, the third job succeeds.
    ui.teksty.clear();
    fisk.nextStates = {FiskStanZakonczony};
    fisk.nextResult = 7;
    // Makes the repeat succeed: the second job ends with result 7, the question is asked, and this
    // sets the result to 0 before the Yes is returned.
    ui.przyPytaniu = [this] { fisk.nextResult = 0; };
    ui.odpowiedzi = {true};
    EXPECT_TRUE(modul->Przekaz(1, 0));
    EXPECT_EQ(ui.teksty.count(QStringLiteral("Blad wydruku paragonu. Czy powtorzyc wydruk?")), 1);
    // One job from the refused attempt, one with result 7 and the one that succeeded.
    EXPECT_EQ(fisk.jobs.size(), 3u);
    const auto &job = fisk.jobs.rbegin()->second;
    ASSERT_EQ(job.lines.size(), 1u);
    EXPECT_EQ(job.lines[0].Wartosc.toDecimalString(2), QStringLiteral("123.00"));
    EXPECT_EQ(job.total.toDecimalString(2), QStringLiteral("123.00"));
    // A fiscalised header keeps its receipt number.
    EXPECT_EQ(wiersz(QStringLiteral("select coalesce(t.nrparagonu, '') <> '' from nagltr t join pozdokrozch p "
                                    "on p.nagltrid = t.nagltrid where p.nagldokrozchid = 1")),
              QStringLiteral("true"));
}

TEST_F(PrzekazanieTest, CancellingTheDialogLeavesTheCounterUnmoved)
{
    faktura(1, 2, 1, 0);
    ui.wystaw = false;
    EXPECT_FALSE(modul->Przekaz(1, 0));
    EXPECT_EQ(ui.dialogi, 1);
    EXPECT_EQ(wiersz(QStringLiteral("select standokumentu, coalesce(nrdok, '-'), odbiorcadok from nagldokrozch where id = 1")),
              QStringLiteral("256|-|Jan Kowalski"));
    // Accepts a counter that stands at 0 as well as one that has no row yet.
    EXPECT_NE(licznik(2), QStringLiteral("1"));
    EXPECT_TRUE(factory.printed.empty());
    ui.wystaw = true;
    ASSERT_TRUE(modul->Przekaz(1, 0));
    // The cancelled attempt used up no number, so the first issued invoice still gets 1.
    EXPECT_EQ(licznik(2), QStringLiteral("1"));
}

TEST_F(PrzekazanieTest, WarnsAboutOtherPreparedAndOverdueInvoices)
{
    faktura(1, 1, 1, 0);
    ASSERT_TRUE(modul->Przekaz(1, 0));
    // Nothing else is prepared and nothing is overdue yet, so the module must stay silent.
    EXPECT_TRUE(ui.teksty.isEmpty()) << ui.teksty.join(QLatin1Char(';')).toStdString();

    faktura(2, 1, 1, 0);
    faktura(3, 1, 1, 0);
    // An overdue invoice: issued on March 5 with a 7-day term, still due.
    faktura(4, 1, 2, 7, 1, 512);
    exec(QStringLiteral("update nagldokrozch set resztadozaplaty = 100 where id = 4"));
    ui.drukujWZ = true;
    ASSERT_TRUE(modul->Przekaz(2, 0));
    // Invoice 3 causes the information and invoice 4 the warning: its term ran out on March 12,
    // eight days before the clock's date.
    EXPECT_EQ(ui.teksty, (QStringList{QString::fromUtf8("I:Dla kontrahenta są przygotowane inne faktury gotowe do przekazania"),
                                      QString::fromUtf8("O:Kontrahent zalega z płatnościami za wcześnijesze faktury!")}));
    // The delivery note asked for in the dialog comes out last, on the report printer.
    EXPECT_EQ(factory.printed.back().text, QStringLiteral("T46 ID2"));
    EXPECT_EQ(factory.printed.back().printer, QStringLiteral("RAPORT"));
}

// The window lists what the module lists, offers no issuer choice without
// the station option, and its dialog hands back what the user typed.
TEST_F(PrzekazanieTest, WindowListsThePreparedInvoicesAndItsDialogAnswers)
{
    faktura(1, 1, 1, 0);
    faktura(2, 1, 1, 0, 1, 257);
    TModulPrzekazaniaFVObj obj(db());
    obj.Uruchom();
    TfPrzekazanieFV *w = obj.Okno();
    ASSERT_NE(w, nullptr);
    w->Odswiez();
    ASSERT_EQ(w->dbgDok->rowCount(), 1);
    EXPECT_EQ(w->BiezacyID(), 1);
    EXPECT_FALSE(w->dbgDok->item(0, 0)->text().isEmpty());
    // isVisibleTo asks whether the group would show once its window does, which works although the
    // window may not be on screen.
    EXPECT_FALSE(w->rgWystawca->isVisibleTo(w));
    EXPECT_EQ(w->Wystawca(), 0);

    TUIPrzekazanieFV ui;
    auto &exec = TUIPrzekazanieFV::ExecDialog();
    // ExecDialog hands out a shared hook by reference, so the old one is kept and put back at the
    // end. No ASSERT stands between the two, since an early return would leave the replacement in
    // place.
    const auto old = exec;
    exec = [](TfWystawienieDokumentu &d) {
        EXPECT_EQ(d.edOdbiorca->text(), QStringLiteral("Jan Kowalski"));
        EXPECT_EQ(d.edData->text(), QStringLiteral("2024-03-20"));
        EXPECT_TRUE(d.edData->isReadOnly());
        d.edOdbiorca->setText(QStringLiteral("Anna Nowak"));
        d.cbDrukujWZ->setChecked(true);
        return int(QDialog::Accepted);
    };
    QString odbiorca = QStringLiteral("Jan Kowalski");
    bool drukujWZ = false;
    EXPECT_TRUE(ui.WystawienieDokumentu(odbiorca, drukujWZ, QDate(2024, 3, 20)));
    EXPECT_EQ(odbiorca, QStringLiteral("Anna Nowak"));
    EXPECT_TRUE(drukujWZ);
    exec = [](TfWystawienieDokumentu &) { return int(QDialog::Rejected); }; // "Anuluj operację"
    EXPECT_FALSE(ui.WystawienieDokumentu(odbiorca, drukujWZ, QDate(2024, 3, 20)));
    exec = old;
}

TEST_F(PrzekazanieTest, AWindowDeletedByItsFrameEndsTheModuleWithoutASecondDelete)
{
    auto obj = std::make_unique<TModulPrzekazaniaFVObj>(db());
    obj->Uruchom();
    ASSERT_NE(obj->Okno(), nullptr);
    // As the main window does: the module ends when its window is destroyed.
    QObject::connect(obj->Okno(), &QObject::destroyed, [&obj] { obj.reset(); });
    // destroyed is emitted while the window is being torn down, and the handler resets obj in the
    // middle of this delete. The object's destructor must therefore notice that its window is
    // already going and not delete it again.
    delete obj->Okno();
    EXPECT_FALSE(obj);
}

} // namespace
} // namespace vask::invoicing
