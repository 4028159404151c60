/*
 * Runs the module for approving prepared invoices against a real test database, window included,
 * and judges it by the rows it leaves behind. A test writes headers and positions, starts the
 * module, queues the answers to its questions, triggers the window's actions and reads the tables
 * back with SQL. Dialogs that would block are replaced through static hooks, which every test in
 * the process shares and which therefore have to be put back. Station options must be written
 * before the module is built.
 */
#include "invoicing/ui/fakwzdokzdef.h"

#include "support/recordedopeners.h"
#include "browserfixture.h"

#include "sales/ui/fdokrozch.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTableWidget>

namespace vask::invoicing {
namespace {

class FakturyZdefTest : public test::BrowserTest
{
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        if (HasFatalFailure())
            return;
        // The list test expects this short name back in NazwaSkr, so it is fixed here and does not
        // depend on the base data.
        exec(QStringLiteral("update kontrahent set nazwaskr = 'KUP' where id = 1"));
    }
    void TearDown() override
    {
        // The module was built on db(), so it has to go before the base class takes the database
        // down.
        modul.reset();
        // The hook is static and outlives the test. A lambda left in it would hold references to
        // locals that no longer exist, so the one that really runs the dialog is put back.
        TUIFakturZdef::ExecWZ() = [](TfFakWzWz &d) { d.exec(); };
        BrowserTest::TearDown();
    }
    // The station variables are copied and only the options replaced, so the other values stay.
    // They are set before the constructor and Init, because the window built there shows or hides
    // the issuer choice by them.
    void uruchom(quint32 opcje = 0)
    {
        TStationVars sv = StationVars();
        sv.OpcjeStacji = opcje;
        SetStationVars(sv);
        modul.reset(new ModulFakturZdefiniowanych(db()));
        modul->Init(true, true);
    }
    TfFakWzDokZdef *okno() { return modul->UI()->Okno(); }
    // The quantity is in whole units, but the price and the amount are in hundredths: a kwota of
    // 5000 is 50.00. A correction's position names the position it corrects in dodid.
    void poz(int id, int nagl, int lp, const char *nazwa, int ilosc, int cena, int kwota, int dodid = 0)
    {
        vask::test::addSalesPosition(db(), {.ID = id, .NaglDokRozchID = nagl, .PozTowNazwa = QString::fromLatin1(nazwa),
                                            .Ilosc = Currency::fromInt(ilosc), .CenaJed = cena, .DodID = dodid, .Lp = qint16(lp),
                                            .Kwota = kwota});
    }
    qint64 stan(int id) { return scalar(QStringLiteral("select standokumentu from nagldokrozch where id = %1").arg(id)).toLongLong(); }
    // A query without rows gives an invalid QVariant, which toInt and toLongLong turn into 0. So
    // stan() cannot tell a deleted document from one whose state is 0; the tests count rows where
    // that matters.
    QVariant scalar(const QString &sql)
    {
        db::SqlQuery q(db());
        EXPECT_TRUE(q.exec(sql)) << q.error().message.toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
    QList<qint32> lista(int wystawca = 0)
    {
        QList<qint32> ids;
        for (const auto &w : TFakturyZdef(db()).Lista(wystawca))
            ids << w.ID;
        return ids;
    }

    OldObjectPtr<ModulFakturZdefiniowanych> modul;
    test::QueuePrompt prompt;
};

// A listed invoice has type 1 or 2, refers to document type 3 and has bit 128 set, with none of
// the bits 1, 256 and 16777216. The refused states show one forbidden bit each: 257 is 256 + 1
// without 128, 386 is 256 + 128 + 2, and 129 is 128 + 1. Row 6 (128 + 2 + 512) shows that bits 2
// and 512 do not matter.
TEST_F(FakturyZdefTest, ListsInvoicesInPreparationOnlyWithoutCancelledApprovedOrCashBits)
{
    struct Row
    {
        int id;
        qint64 stan;
        int typ, dotyczy;
        bool listed;
    };
    const Row rows[] = {{1, 128, 1, 3, true},       {2, 257, 1, 3, false},      {3, 386, 2, 3, false},
                        {4, 128 + 16777216, 1, 3, false}, {5, 129, 1, 3, false}, {6, 128 + 2 + 512, 2, 3, true},
                        {7, 128, 3, 0, false},       {8, 128, 1, 12, false},    {9, 0, 1, 3, false}};
    for (const Row &r : rows)
        dok(r.id, r.typ, QStringLiteral("FV/%1").arg(r.id), r.stan, r.dotyczy);
    const QList<qint32> ids = lista();
    for (const Row &r : rows) {
        SCOPED_TRACE(r.stan);
        EXPECT_EQ(ids.contains(r.id), r.listed);
    }
    const auto w = TFakturyZdef(db()).Lista(0);
    ASSERT_FALSE(w.isEmpty());
    EXPECT_EQ(w[0].NazwaSkr, QStringLiteral("KUP"));
    EXPECT_EQ(w[0].War.toDecimalString(2), QStringLiteral("123.00"));
}

// Approval clears bit 128 and sets bit 256, and must carry over the rest of the state: 128 + 2 +
// 0x200000 becomes 256 + 2 + 0x200000. Storing a plain 256 would lose the other two bits.
TEST_F(FakturyZdefTest, ApprovalAfterTheQuestionMovesOnlyThePreparationBits)
{
    dok(1, 1, QStringLiteral("FV/1"), 128 + 2 + 0x200000, 3);
    dok(2, 1, QStringLiteral("FV/2"), 128, 3);
    // A sale date different from the document date lets the later check notice an approval that
    // overwrites either of them.
    exec(QStringLiteral("update nagldokrozch set datasprzedazy = timestamp '2024-03-01 08:00' where id = 1"));
    uruchom();
    ASSERT_EQ(okno()->dbgDok->rowCount(), 2);
    prompt.answers = {Prompt::No};
    okno()->acDocOk->trigger();
    EXPECT_EQ(prompt.texts.value(0), QString::fromUtf8("Czy chcesz zatwierdzić wybraną fakturę?"));
    EXPECT_EQ(prompt.captions.value(0), QStringLiteral("Pytanie"));
    EXPECT_EQ(stan(1), 128 + 2 + 0x200000);
    prompt.answers = {Prompt::Yes};
    okno()->acDocOk->trigger();
    EXPECT_EQ(stan(1), 256 + 2 + 0x200000);
    EXPECT_EQ(scalar(QStringLiteral("select nrdok || ' ' || to_char(data, 'YYYY-MM-DD HH24:MI') || ' ' || "
                                    "to_char(datasprzedazy, 'YYYY-MM-DD') from nagldokrozch where id = 1"))
                  .toString(),
              QStringLiteral("FV/1 2024-03-05 10:00 2024-03-01"));
    // The approved invoice no longer has bit 128, so the refreshed list drops it and keeps only
    // FV/2.
    EXPECT_EQ(okno()->dbgDok->rowCount(), 1);
    EXPECT_EQ(stan(2), 128);
}

// Cancelling clears bit 8 of each note and its link to the invoice, then the invoice can be
// deleted. The notes start at 8 + 16 and 8 and must end at 16 and 0, which shows that only bit 8
// is taken away.
TEST_F(FakturyZdefTest, CancelFreesTheNotesAndDeletesTheInvoiceInOneTransaction)
{
    dok(1, 1, QStringLiteral("FV/1"), 128, 3);
    poz(11, 1, 1, "ON", 1000, 500, 5000);
    dok(2, 3, QStringLiteral("WZ/2"), 8 + 16, 0, 1);
    dok(3, 3, QStringLiteral("WZ/3"), 8, 0, 1);
    uruchom();
    // A failing delete of the positions leaves every row as it was.
    exec(QStringLiteral("create function test_blokada() returns trigger language plpgsql as "
                        "$$ begin raise exception 'blokada'; end $$"));
    exec(QStringLiteral("create trigger test_blokada before delete on pozdokrozch for each row "
                        "execute function test_blokada()"));
    prompt.answers = {Prompt::Yes};
    // The direct call lets the database error reach the test. The notes still have bit 8 and their
    // link afterwards, so their release has to share one transaction with the failing delete.
    EXPECT_THROW(modul->Anuluj(1, 0), std::exception);
    EXPECT_EQ(stan(2), 8 + 16);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nagldokrozch where typdok = 3 and dotyczydokid = 1")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pozdokrozch where nagldokrozchid = 1")).toInt(), 1);
    // The second half needs the delete to work, so the block is lifted before the same invoice is
    // cancelled through the window.
    exec(QStringLiteral("drop trigger test_blokada on pozdokrozch"));

    prompt.answers = {Prompt::No};
    okno()->acCancelDoc->trigger();
    EXPECT_TRUE(prompt.texts.last().startsWith(QString::fromUtf8("Czy chcesz anulować wybraną fakturę? Operacja")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nagldokrozch where id = 1")).toInt(), 1);
    prompt.answers = {Prompt::Yes};
    okno()->acCancelDoc->trigger();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nagldokrozch where id = 1")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pozdokrozch where nagldokrozchid = 1")).toInt(), 0);
    EXPECT_EQ(stan(2), 16);
    EXPECT_EQ(stan(3), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nagldokrozch where dotyczydokid = 1")).toInt(), 0);
    EXPECT_EQ(okno()->dbgDok->rowCount(), 0);
}

TEST_F(FakturyZdefTest, IssuerChoiceOnlyWithTheStationOptionBit)
{
    dok(1, 1, QStringLiteral("FV/1"), 128, 3);
    exec(QStringLiteral("insert into nagldokrozchcpn (id, typdok, nrdok, data, standokumentu, dotyczytypdok, kontrahid, "
                        "razemwartosc) values (50, 2, 'FC/50', timestamp '2024-03-06 10:00', 128, 3, 1, 100)"));
    uruchom(0);
    // isHidden reports an explicit hide. isVisible would also be false whenever the parent window
    // is not on the screen, and would prove nothing here.
    EXPECT_TRUE(okno()->rgWystawca->isHidden());
    EXPECT_EQ(okno()->Wystawca(), 0);
    EXPECT_EQ(okno()->BiezacyID(), 1);
    // uruchom evaluates new before the smart pointer drops its old object. Without this reset two
    // modules would exist at once.
    modul.reset();
    uruchom(OpcjaDokumentyWlasciciela);
    EXPECT_FALSE(okno()->rgWystawca->isHidden());
    // Checking the button must reload the list by itself: the next lines expect invoice 50 without
    // any further call.
    okno()->rbZelto->setChecked(true);
    EXPECT_EQ(okno()->Wystawca(), 1);
    ASSERT_EQ(okno()->dbgDok->rowCount(), 1);
    EXPECT_EQ(okno()->BiezacyID(), 50);
    prompt.answers = {Prompt::Yes};
    okno()->acDocOk->trigger();
    EXPECT_EQ(scalar(QStringLiteral("select standokumentu from nagldokrozchcpn where id = 50")).toInt(), 256);
    // The approval went to the owner's table, and the station's own invoice keeps its state.
    EXPECT_EQ(stan(1), 128);
}

TEST_F(FakturyZdefTest, TheOwnersInvoiceIsShownAndCancelledInTheOwnersTables)
{
    // Invoice 50 of the owner with two notes of its customer; the station's
    // tables hold rows with the same keys that stay as they are.
    for (const char *t : {"nagldokrozch", "nagldokrozchcpn"})
        exec(QStringLiteral("insert into %1 (id, typdok, nrdok, data, standokumentu, dotyczytypdok, dotyczydokid, "
                            "kontrahid, kontrahnazwa) values "
                            "(50, 2, 'FC/50', timestamp '2024-03-06 10:00', 128, 3, 0, 1, '%1'), "
                            "(51, 3, 'WZ/51', timestamp '2024-03-02 10:00', 8 + 16, 0, 50, 1, null), "
                            "(52, 3, 'WZ/52', timestamp '2024-03-04 10:00', 8, 0, 50, 1, null)")
                 .arg(QString::fromLatin1(t)));
    exec(QStringLiteral("insert into pozdokrozchcpn (id, nagldokrozchid, lp, poztownazwa, ilosc, cenajed, kwota) "
                        "values (501, 50, 1, 'Olej', 1, 100, 100)"));
    // Both dates start equal, so the check after the cancellation shows which one moved and which
    // one was left alone.
    exec(QStringLiteral("update kontrahent set datafaktajent = '2020-01-01', datafaktcpn = '2020-01-01' where id = 1"));
    uruchom(OpcjaDokumentyWlasciciela);
    okno()->rbZelto->setChecked(true);
    ASSERT_EQ(okno()->BiezacyID(), 50);

    QString pokazany;
    // The customer name in each table is the table's own name, so the text collected here tells
    // where the dialog read the header. The owner's table alone has a position for invoice 50,
    // which makes the count of 1 prove the source of the positions too. Returning Rejected at once
    // avoids running the dialog.
    TUIFakturZdef::ExecDokument() = [&pokazany](QDialog &d) {
        auto &dlg = static_cast<sales::TFDokRozch &>(d);
        const sales::TeFakturaSprzedazy *dok = dlg.Logic().Dok();
        pokazany = dok->Naglowek().text(QStringLiteral("kontrahnazwa")) + QLatin1Char(' ')
                   + QString::number(dok->Pozycje().size());
        return int(QDialog::Rejected);
    };
    okno()->acShowDoc->trigger();
    // TearDown restores only ExecWZ, so this hook, which holds a reference to a local, is put back
    // right after its use.
    TUIFakturZdef::ExecDokument() = [](QDialog &d) { return d.exec(); };
    EXPECT_EQ(pokazany, QStringLiteral("nagldokrozchcpn 1"));

    prompt.answers = {Prompt::Yes};
    okno()->acCancelDoc->trigger();
    // Invoice 50 is gone, and its notes lost the link and bit 8: 24 became 16 and 8 became 0.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(id || ' ' || dotyczydokid || ' ' || standokumentu, ', ' "
                                    "order by id) from nagldokrozchcpn")).toString(),
              QStringLiteral("51 0 16, 52 0 0"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pozdokrozchcpn")).toInt(), 0);
    // Only datafaktcpn moved, to 2 March, the date of the earlier of the two freed notes (2 and 4
    // March).
    EXPECT_EQ(scalar(QStringLiteral("select datafaktajent::date || ' ' || datafaktcpn::date from kontrahent "
                                    "where id = 1")).toString(),
              QStringLiteral("2020-01-01 2024-03-02"));
    // The station's rows have the same keys, so a statement sent to the wrong table would show
    // here as a missing row, a zero link or a changed state.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(id || ' ' || dotyczydokid || ' ' || standokumentu, ', ' "
                                    "order by id) from nagldokrozch")).toString(),
              QStringLiteral("50 0 128, 51 50 24, 52 50 8"));
}

TEST_F(FakturyZdefTest, PrintsTheDocumentAndTheSummaryAndShowsAPrintCode)
{
    dok(1, 1, QStringLiteral("FV/1"), 128, 3);
    uruchom();
    okno()->acPrintDoc->trigger();
    okno()->acPrintWZ->trigger();
    ASSERT_EQ(factory.printed.size(), 2u);
    EXPECT_TRUE(factory.printed[0].text.startsWith(QStringLiteral("T4 ID1")));
    EXPECT_EQ(factory.printed[0].printer, QStringLiteral("SALE"));
    EXPECT_EQ(factory.printed[0].title, QStringLiteral("FV"));
    EXPECT_EQ(factory.printed[1].text, QStringLiteral("T46 ID1"));
    EXPECT_TRUE(prompt.texts.isEmpty());
    // From here the print source reports code 5, and the user has to see it; the two successful
    // printouts before gave no message.
    test::fakeFailCode() = 5;
    okno()->acPrintDoc->trigger();
    ASSERT_EQ(prompt.texts.size(), 1);
    // The number, and on the next line what failed.
    EXPECT_EQ(prompt.texts[0].toStdString(),
              "Błąd wydruku dokumentu numer 5\nWzorzec 4: źródło danych zwróciło kod 5.");
    EXPECT_EQ(prompt.captions[0], QStringLiteral("Informacja"));
    EXPECT_EQ(prompt.icons[0], Prompt::Information);
}

// A correction stores the values after it, while the list shows the difference. The note went from
// 50.00 to 25.00, so the correction counts as -25.00; its position went from 2 to 1 at an
// unchanged price, giving -1 and 0.00.
TEST_F(FakturyZdefTest, NoteListShowsKindsCorrectedStateAndCorrectionDifferences)
{
    dok(1, 1, QStringLiteral("FV/1"), 128, 3);
    dok(2, 3, QStringLiteral("WZ/2"), 8 + 4, 0, 1);
    exec(QStringLiteral("update nagldokrozch set razemwartosc = 5000 where id = 2"));
    poz(21, 2, 1, "Olej", 2, 2500, 5000);
    // The correction refers to note 2 and not to invoice 1, so WZFaktury has to reach it through
    // the note.
    dok(3, 29, QStringLiteral("WK/3"), 0, 3, 2);
    exec(QStringLiteral("update nagldokrozch set razemwartosc = 2500 where id = 3"));
    poz(31, 3, 1, "Olej", 1, 2500, 2500, 21);
    dok(4, 3, QStringLiteral("WZ/4"), 8, 0, 1);
    exec(QStringLiteral("update nagldokrozch set razemwartosc = 12300 where id = 4"));
    poz(41, 4, 1, "Plyn", 3, 4100, 12300);
    const TFakWzDane d = TFakturyZdef(db()).WZFaktury(1, 0);
    ASSERT_EQ(d.Nagl.size(), 3);
    EXPECT_EQ(d.Nagl[0].NrDok, QStringLiteral("WZ/2"));
    EXPECT_EQ(d.Nagl[2].NrDok, QStringLiteral("WZ/4"));
    EXPECT_EQ(d.Nagl[1].TypDok, 29);
    EXPECT_EQ(d.Nagl[1].DotyczyDokNr, QStringLiteral("WZ/2"));
    EXPECT_EQ(d.Nagl[1].WartBrutto.toDecimalString(2), QStringLiteral("-25.00"));
    ASSERT_EQ(d.Poz.size(), 3);
    // Positions are not in the order of the headers: the correction is the second header, but its
    // position comes last.
    EXPECT_EQ(d.Poz[2].Ilosc.toDecimalString(0), QStringLiteral("-1"));
    EXPECT_EQ(d.Poz[2].CenaJed.toDecimalString(2), QStringLiteral("0.00"));
    EXPECT_EQ(d.Poz[2].WartBrutto.toDecimalString(2), QStringLiteral("-25.00"));

    QStringList typy, stany;
    int pozycjiKorekty = -1;
    TUIFakturZdef::ExecWZ() = [&](TfFakWzWz &w) {
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Dokumenty WZ zestawione na wybraną fakturę"));
        for (int r = 0; r < w.dbgNagl->rowCount(); ++r) {
            typy << w.dbgNagl->item(r, 0)->text();
            stany << w.dbgNagl->item(r, 3)->text();
        }
        // Choosing the correction's header must narrow the positions to its own, 1 of the 3
        // loaded.
        w.dbgNagl->setCurrentCell(1, 0);
        pozycjiKorekty = w.dbgPoz->rowCount();
    };
    uruchom();
    okno()->acShowWZ->trigger();
    EXPECT_EQ(typy, (QStringList{QStringLiteral("W"), QStringLiteral("WK"), QStringLiteral("W")}));
    // Bit 4 in the state of WZ/2 (8 + 4) is what gives the K; WZ/4 with a plain 8 has an empty
    // cell.
    EXPECT_EQ(stany, (QStringList{QStringLiteral("K"), QString(), QString()}));
    EXPECT_EQ(pozycjiKorekty, 1);
    // A type that is no note or correction gives an empty text.
    EXPECT_EQ(TfFakWzWz::TypDokText(1), QString());
}

} // namespace
} // namespace vask::invoicing

namespace vask::invoicing {
namespace {

// The row (a module action of "Dokumenty") is the action table's; see tests/app.
TEST(FakturyZdefAkcja, MenuEntryOpensTheModule)
{
    vask::test::RecordedOpeners openers;
    RegisterFakturyZdefOpeners(openers);
    EXPECT_TRUE(openers.Has(QStringLiteral("ZatwierdzFakturyZbiorcze")));
}

TEST_F(FakturyZdefTest, AWindowDeletedByItsFrameEndsTheModuleWithoutASecondDelete)
{
    uruchom();
    ASSERT_NE(okno(), nullptr);
    // As the main window does: the module ends when its window is destroyed.
    QObject::connect(okno(), &QObject::destroyed, [this] { modul.reset(); });
    // destroyed is emitted from within the window's destructor, so the module is released while
    // its window is already being deleted. The module must notice that and leave the window alone,
    // or it would be deleted twice.
    delete okno();
    EXPECT_FALSE(modul);
}

} // namespace
} // namespace vask::invoicing
