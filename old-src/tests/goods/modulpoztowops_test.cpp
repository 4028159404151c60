// The goods module's item operations against a station database: the save's
// order of writes, delete and restore, the index counter, the item lock and
// the routing of read codes, with the windows played by fakes.

#include "goods/card/modulpoztow.h"

#include "../core/ui/scriptedprompt.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/sqlquery.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vask;
using namespace vask::goods;
using namespace vask::test;

namespace {

// Plays the card window. It writes to the log of the FakeOkna that made it, so the card's calls
// and the list's stand in one sequence and their order can be checked.
class FakeKarta : public IKartaModulu
{
public:
    // Set by FakeOkna::UtworzKarte before the module gets the card; the methods write through it
    // without testing for null.
    QStringList *log = nullptr;
    bool ok = true;
    std::function<void(db::TRecPozTow &)> zmien;
    // Runs inside Wykonaj, that is, while the card is open. Tests use it to look at locks and
    // scratch rows or to read codes at that moment.
    std::function<void()> wTrakcie;
    bool przekaz = false;

    // The flags are logged as 1 or 0 after the id: "wykonaj 0 1 0" is a new item, "wykonaj 10 0 1"
    // an edit and "wykonaj 10 0 0" a mere showing.
    bool Wykonaj(const db::TRecPozTow &rec, bool nowy, bool zmiana) override
    {
        *log << QStringLiteral("wykonaj %1 %2 %3").arg(rec.ID).arg(nowy).arg(zmiana);
        if (wTrakcie)
            wTrakcie();
        // False stands for a card closed without saving.
        return ok;
    }
    void GetData(db::TRecPozTow &rec) override
    {
        // The user's typing is played here and not in Wykonaj, so the changes reach the record
        // only if the module asks the card for its data.
        if (zmien)
            zmien(rec);
    }
    void ZapiszStrony(QSqlDatabase, qint32 id) override { *log << QStringLiteral("strony %1").arg(id); }
    void ZakonczStrony() override { *log << QStringLiteral("zakoncz"); }
    bool ZapiszUwagi(qint32 id) override { *log << QStringLiteral("uwagi %1").arg(id); return true; }
    void ZapiszGTU(qint32 id) override { *log << QStringLiteral("gtu %1").arg(id); }
    void ZapiszOpakowanieId(qint32 id) override { *log << QStringLiteral("opakowanie %1").arg(id); }
    void ZapiszJednorazoweId(qint32 id) override { *log << QStringLiteral("jednorazowe %1").arg(id); }
    void RefreshBarCode() override { *log << QStringLiteral("refresh"); }
    bool PrzekazKod(const QString &kod) override
    {
        *log << QStringLiteral("przekaz ") + kod;
        return przekaz;
    }
};

// Plays the module's windows: the choice of kind, the card, the list and the barcode dialog. The
// fields set before a call are the user's answers.
class FakeOkna : public IOknaPozTow
{
public:
    QStringList log;
    bool typOk = true;
    qint16 typ = 2;
    qint16 proponowany = 0;
    bool aktywne = true;
    qint32 iloscDialogu = 3;
    bool kodOk = true;
    FakeKarta *ostatnia = nullptr;
    std::function<void(FakeKarta &)> ustawKarte;

    bool WybierzTyp(qint16 *t) override
    {
        // The proposal has to be kept before the next line overwrites it with the choice.
        proponowany = *t;
        *t = typ;
        return typOk;
    }
    std::unique_ptr<IKartaModulu> UtworzKarte(TModulPozTow &) override
    {
        auto k = std::make_unique<FakeKarta>();
        k->log = &log;
        // A new card is made for each opening, so the hooks are set through this function and not
        // on one lasting object. The log is already connected when it runs.
        if (ustawKarte)
            ustawKarte(*k);
        ostatnia = k.get();
        return k;
    }
    void Ustaw(qint32 id) override { log << QStringLiteral("ustaw %1").arg(id); }
    void SetOnBarCode(const QString &kod) override { log << QStringLiteral("szukaj ") + kod; }
    bool PodajKodKreskowy(QString *kod, qint32 *ilosc) override
    {
        // The code is logged and left as it was; the dialog only supplies the quantity, 3 unless a
        // test changes it.
        log << QStringLiteral("dialog ") + *kod;
        *ilosc = iloscDialogu;
        return kodOk;
    }
    bool OknoAktywne() override { return aktywne; }
    void Czekaj(const QString &) override {}
    void KoniecCzekania() override {}
};

// Answers the lock message by letting the other session go.
class ZwalniajacyPrompt : public ScriptedPrompt
{
public:
    std::function<void()> poKomunikacie;
    Prompt::StandardButton message(PromptParent w, Prompt::Icon icon, const QString &caption,
                                   const QString &text, Prompt::StandardButtons b) override
    {
        // The message is recorded first and the hook runs before the answer goes back, so a lock
        // freed by the hook is already gone when the module tries again.
        auto r = ScriptedPrompt::message(w, icon, caption, text, b);
        if (poKomunikacie)
            poKomunikacie();
        return r;
    }
};

class ModulPozTowOpsTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // Item 10 is active and 11 deleted. Item 11 keeps its code in poztow but has no row in
        // kodkreskowy, the state a delete with freed codes leaves.
        exec(QStringLiteral("insert into poztow (id, aktywny, nazwa, indtow, kodkresk, typpoztow) values "
                            "(10, 1, 'Cola', 'IND10', '5900000000010', 2), (11, 0, 'Stara kawa', 'IND11', '5900000000011', 2)"));
        exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values "
                            "(0, 2, 10, '5900000000010', 1, 0), (0, 2, 10, '5900000000027', 1, 0)"));
    }
    void TearDown() override
    {
        // The global settings hold a session on this test's database and have to go before the
        // base class takes the database down.
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }

    // Settings the module should find have to be written before this call. The windows are
    // connected before Uruchom, and barcodes are not required, so saves need no barcode rows.
    std::unique_ptr<TModulPozTow> modul(quint8 rodzaj = 2, bool opakowania = false)
    {
        TUstawieniaPozTow u;
        u.TerminalID = 3;
        u.RodzajStacji = rodzaj;
        u.KodKreskWymagany = false;
        u.Opakowania = opakowania;
        auto m = std::make_unique<TModulPozTow>(db(), u);
        m->SetOkna(&okna);
        m->Uruchom();
        return m;
    }

    TRegAccess *globalne()
    {
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        EXPECT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The raw pointer is taken before ownership moves to the global holder. It stays valid
        // until TearDown or another globalne() replaces the object.
        TRegAccess *g = reg.get();
        SetGlobalRegAccess(std::move(reg));
        return g;
    }

    FakeOkna okna;
};

} // namespace

TEST_F(ModulPozTowOpsTest, IndexFromTheCounterSkipsTakenNumbers)
{
    TRegAccess *g = globalne();
    // The spaces and small letters are deliberate: the method must still be recognised as number
    // 1.
    g->WriteString(QStringLiteral("AdmPozTow"), QStringLiteral("Metoda"), QStringLiteral(" cfg "));
    auto m = modul();
    EXPECT_EQ(m->MetodaIndeksu, 1);
    // The stored counter trails the index handed out by one: 2 is returned and 1 is written back.
    EXPECT_EQ(m->NowyIndeks(), QStringLiteral("2"));
    EXPECT_EQ(g->ReadString(QStringLiteral("AdmPozTow"), QStringLiteral("IndTow"), QString()), QStringLiteral("1"));
    exec(QStringLiteral("insert into poztow (id, aktywny, nazwa, indtow) values (12, 1, 'Woda', '2')"));
    // Index 2 is now taken by an item, so the search goes on to 3 and the counter is stored as 2.
    EXPECT_EQ(m->NowyIndeks(), QStringLiteral("3"));
    EXPECT_EQ(g->ReadString(QStringLiteral("AdmPozTow"), QStringLiteral("IndTow"), QString()), QStringLiteral("2"));
    EXPECT_EQ(m->OstatniIndeks, 3);

    // "ID": the highest item ID, then the first free number above it.
    g->WriteString(QStringLiteral("AdmPozTow"), QStringLiteral("Metoda"), QStringLiteral("ID"));
    // The highest ID is 13, so the search starts at 14; this item holds that as its index, which
    // leaves 15.
    exec(QStringLiteral("insert into poztow (id, aktywny, nazwa, indtow) values (13, 1, 'Sok', '14')"));
    auto byId = modul();
    EXPECT_EQ(byId->NowyIndeks(), QStringLiteral("15"));
    // Anything else: no index; a station of kind 0 never asks for one.
    g->WriteString(QStringLiteral("AdmPozTow"), QStringLiteral("Metoda"), QStringLiteral("XYZ"));
    EXPECT_EQ(modul()->NowyIndeks(), QString());
}

TEST_F(ModulPozTowOpsTest, NewItemTakesOnlyThisWorkstationsScratchRows)
{
    // Workstation 4 has a new item open too. Its row under -4 must still be there after
    // workstation 3 saves or abandons its own.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values "
                        "(0, 2, -3, 'NOWY1', 1, 0), (0, 2, -3, 'NOWY2', 2, 0), (0, 2, -4, 'OBCY', 1, 0)"));
    exec(QStringLiteral("insert into kontrahpoztow (id, poztowid, kontrahid) values (0, -3, 100), (0, -4, 200)"));
    auto m = modul();
    // The user picks 8 although 4 is proposed below; the saved item must have the chosen kind.
    okna.typ = 8;
    okna.ustawKarte = [](FakeKarta &k) {
        k.zmien = [](db::TRecPozTow &r) {
            r.Nazwa = QStringLiteral("Mycie");
            r.KodKresk = QStringLiteral("NOWY1");
        };
    };
    // The arguments are the department, the group and the proposed kind; the first two come back
    // as dzialid and grupaid.
    m->NowaPozycja(5, 7, 4);
    EXPECT_EQ(okna.proponowany, 4);
    // The database gives the id, so it is read back by name and used to build the expected values.
    const std::string id = rows("select id from poztow where nazwa = 'Mycie'");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(rows("select dzialid, grupaid, typpoztow, aktywny, kodkresk from poztow where nazwa = 'Mycie'"),
              "5 7 8 1 NOWY1");
    // Both rows from -3 have moved to the new id, while OBCY stays with workstation 4.
    EXPECT_EQ(rows("select recid, kodkresk from kodkreskowy where kodkresk like 'NOWY%' or kodkresk = 'OBCY' order by kodkresk"),
              id + " NOWY1 | " + id + " NOWY2 | -4 OBCY");
    EXPECT_EQ(rows("select poztowid from kontrahpoztow order by kontrahid"), id + " | -4");
    const QString i = QString::fromStdString(id);
    // The pages are written before the list moves to the item, and the remaining stores follow.
    // There is no "opakowanie" entry because the module was started with that setting off.
    EXPECT_EQ(okna.log, (QStringList{QStringLiteral("wykonaj 0 1 0"), QStringLiteral("strony ") + i,
                                     QStringLiteral("ustaw ") + i, QStringLiteral("uwagi ") + i,
                                     QStringLiteral("gtu ") + i, QStringLiteral("jednorazowe ") + i,
                                     QStringLiteral("zakoncz")}));
    EXPECT_EQ(m->Tryb, TrybPrzegladanie);

    // Abandoning a new item drops this workstation's scratch rows only.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values (0, 2, -3, 'PORZUC', 1, 0)"));
    okna.log.clear();
    okna.ustawKarte = [](FakeKarta &k) { k.ok = false; };
    m->NowaPozycja(0, 0, 2);
    // The one row left is workstation 4's OBCY; PORZUC went with the abandoned item.
    EXPECT_EQ(rows("select count(*) from kodkreskowy where recid < 0"), "1");
    // A cancelled card is still closed with ZakonczStrony, but nothing is stored.
    EXPECT_EQ(okna.log, (QStringList{QStringLiteral("wykonaj 0 1 0"), QStringLiteral("zakoncz")}));

    // A cancelled kind choice opens nothing.
    okna.log.clear();
    okna.typOk = false;
    m->NowaPozycja(0, 0, 2);
    EXPECT_TRUE(okna.log.isEmpty());
    EXPECT_EQ(m->Tryb, TrybPrzegladanie);
}

TEST_F(ModulPozTowOpsTest, EditHoldsTheLockWhileTheCardIsOpenAndStoresByKind)
{
    // The stores expected for each setting and kind of item. "opakowanie" needs the setting and
    // appears for kinds 2 and 4 but not 1; "jednorazowe" appears for 2 and 128 whatever the
    // setting.
    struct Case
    {
        bool opakowania;
        qint16 typ;
        QStringList stores;
    };
    const std::vector<Case> cases{
        {false, 2, {"uwagi 10", "gtu 10", "jednorazowe 10"}},
        {true, 2, {"uwagi 10", "gtu 10", "opakowanie 10", "jednorazowe 10"}},
        {true, 4, {"uwagi 10", "gtu 10", "opakowanie 10"}},
        {true, 1, {"uwagi 10", "gtu 10"}},
        {false, 128, {"uwagi 10", "gtu 10", "jednorazowe 10"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typ);
        // The name is put back as well, so that each case has a real change to save.
        exec(QStringLiteral("update poztow set typpoztow = %1, nazwa = 'Cola' where id = 10").arg(c.typ));
        auto m = modul(2, c.opakowania);
        okna.log.clear();
        std::string lockInCard;
        okna.ustawKarte = [&](FakeKarta &k) {
            // The lock can only be seen from inside the card, since EdytujPozycje has released it
            // by the time it returns.
            k.wTrakcie = [&] { lockInCard = rows("select userid from semafory where tableid = 2 and rekordid = 10"); };
            k.zmien = [](db::TRecPozTow &r) { r.Nazwa = QStringLiteral("Cola Zero"); };
        };
        m->EdytujPozycje(10);
        // 1003 is the userid this module's locks carry with TerminalID 3; the lock test uses 1007
        // for another session.
        EXPECT_EQ(lockInCard, "1003");
        EXPECT_EQ(rows("select count(*) from semafory"), "0");
        EXPECT_EQ(rows("select nazwa, ostatniamodyfik is not null from poztow where id = 10"), "Cola Zero true");
        QStringList expected{QStringLiteral("wykonaj 10 0 1"), QStringLiteral("strony 10"), QStringLiteral("ustaw 10")};
        expected << c.stores << QStringLiteral("zakoncz");
        // The log starts with the card, the pages and the list, then come the stores of this kind,
        // and the closing is last.
        EXPECT_EQ(okna.log, expected);
    }
    // Show takes no lock and writes nothing; an item that is gone opens nothing.
    auto m = modul();
    okna.log.clear();
    // A value the query cannot return: if the card never opened, the comparison with "0" would
    // fail.
    std::string lockInCard = "unset";
    okna.ustawKarte = [&](FakeKarta &k) {
        k.wTrakcie = [&] { lockInCard = rows("select count(*) from semafory"); };
    };
    m->PokazPozycje(10);
    EXPECT_EQ(lockInCard, "0");
    // No "strony" or other store between opening and closing: a shown item is not written.
    EXPECT_EQ(okna.log, (QStringList{QStringLiteral("wykonaj 10 0 0"), QStringLiteral("zakoncz")}));
    okna.log.clear();
    // Item 99 does not exist. Neither call may open a card, leave a lock behind or keep the module
    // in another mode.
    m->EdytujPozycje(99);
    m->PokazPozycje(99);
    EXPECT_TRUE(okna.log.isEmpty());
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
    EXPECT_EQ(m->Tryb, TrybPrzegladanie);
}

TEST_F(ModulPozTowOpsTest, DeleteKeepsOrFreesTheBarcodes)
{
    auto m = modul();
    ScriptedPrompt p;
    p.answer = Prompt::No;
    m->UsunPozycje(10);
    EXPECT_EQ(rows("select aktywny from poztow where id = 10"), "1");
    // No to the first question ends the delete, so the one about freeing the codes is not asked.
    ASSERT_EQ(p.texts.size(), 1);
    EXPECT_EQ(p.texts[0], QStringLiteral("Czy na pewno chcesz usnąć pozycję towarową?"));

    // Yes, then No to the freeing: inactive, codes still bound to it.
    struct Odp : ScriptedPrompt
    {
        // Answers are handed out one per message, since the two questions need different ones;
        // when they run out the answer is Ok.
        QList<Prompt::StandardButton> kolejne;
        Prompt::StandardButton message(PromptParent w, Prompt::Icon i, const QString &c, const QString &t,
                                       Prompt::StandardButtons b) override
        {
            ScriptedPrompt::message(w, i, c, t, b);
            return kolejne.isEmpty() ? Prompt::Ok : kolejne.takeFirst();
        }
    };
    {
        Odp o;
        o.kolejne = {Prompt::Yes, Prompt::No};
        m->UsunPozycje(10);
        ASSERT_EQ(o.texts.size(), 2);
        EXPECT_EQ(o.texts[1], QStringLiteral("Czy zwolnić przypisane do artykułu kod kreskowy i˙indeks towarowy?"));
    }
    EXPECT_EQ(rows("select aktywny, indtow, kodkresk from poztow where id = 10"), "0 IND10 5900000000010");
    // Item 10 keeps its index and both barcodes, so another item cannot take them while it is
    // deleted.
    EXPECT_EQ(rows("select count(*) from kodkreskowy where recid = 10"), "2");
    {
        Odp o;
        o.kolejne = {Prompt::Yes, Prompt::Yes};
        // The item is already inactive; a second delete asks again and this time frees the codes.
        m->UsunPozycje(10);
    }
    // Freeing empties the index and removes the barcode rows but leaves kodkresk on the item. The
    // restore below needs that column to register the code again.
    EXPECT_EQ(rows("select aktywny, coalesce(indtow, '-'), kodkresk from poztow where id = 10"), "0 - 5900000000010");
    EXPECT_EQ(rows("select count(*) from kodkreskowy where recid = 10"), "0");
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
}

TEST_F(ModulPozTowOpsTest, RestoreRefusesATakenCodeAndRestoresAllTheSame)
{
    auto m = modul();
    // The deleted item's leading code now belongs to another item.
    exec(QStringLiteral("insert into kodkreskowy (id, tableid, recid, kodkresk, ilosc, dodid) values (0, 2, 10, '5900000000011', 1, 0)"));
    {
        ScriptedPrompt p;
        p.answer = Prompt::Yes;
        m->PrzywrocPozycje(11);
        // The question and then the refusal of the code: the clash does not stop the restore.
        ASSERT_EQ(p.texts.size(), 2);
        EXPECT_EQ(p.texts[0], QStringLiteral("Czy na pewno chcesz przywrócić pozycję towarową?"));
        EXPECT_EQ(p.texts[1], QStringLiteral("Podany kod kreskowy już istnieje w systemie! Nie można go ponownie przypisać.!"));
    }
    EXPECT_EQ(rows("select aktywny, kodkresk from poztow where id = 11"), "1 5900000000011");
    // The code stays with item 10, although item 11 is active again and still shows it in its own
    // column.
    EXPECT_EQ(rows("select recid from kodkreskowy where kodkresk = '5900000000011'"), "10");

    // A free code is registered again for the item.
    exec(QStringLiteral("update poztow set aktywny = 0 where id = 11; delete from kodkreskowy where kodkresk = '5900000000011'"));
    ScriptedPrompt p;
    p.answer = Prompt::Yes;
    m->PrzywrocPozycje(11);
    // Only the question this time, because nobody holds the code any more.
    EXPECT_EQ(p.texts.size(), 1);
    EXPECT_EQ(rows("select recid, ilosc from kodkreskowy where kodkresk = '5900000000011'"), "11 1");
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
}

TEST_F(ModulPozTowOpsTest, LockWaitsForAnotherSessionUntilReleased)
{
    auto m = modul();
    // Another session's lock on item 10, which the module has to wait for.
    exec(QStringLiteral("insert into semafory (id, semafornr, tableid, rekordid, userid) values (0, 0, 2, 10, 1007)"));
    ZwalniajacyPrompt p;
    int razy = 0;
    p.poKomunikacie = [&] {
        // The lock is kept through the first message and released at the second, so two messages
        // prove that the module tries again after each one.
        if (++razy == 2)
            exec(QStringLiteral("delete from semafory where userid = 1007"));
    };
    m->ZablokujPozycje(10);
    ASSERT_EQ(p.texts.size(), 2);
    EXPECT_EQ(p.texts[0], QStringLiteral("Jedna lub kilka artykułów jest aktualnie zablokowanych przez innego użytkownika. "
                                         "Proszę chwilę poczekać i potwierdzić."));
    // The other session's row is gone and this workstation's has taken its place.
    EXPECT_EQ(rows("select tableid, rekordid, userid from semafory"), "2 10 1003");
    // Another item or our own lock does not wait.
    m->ZablokujPozycje(10);
    EXPECT_EQ(p.texts.size(), 2);
    m->OdblokujPozycje(10);
    // Item 10 was locked twice and is free after one release, so locks are not counted.
    EXPECT_EQ(rows("select count(*) from semafory"), "0");
}

TEST_F(ModulPozTowOpsTest, ReadCodesAreRoutedByMode)
{
    auto m = modul();
    m->OdczytKodu(QStringLiteral("5900000000027"));
    // With no card open a read code goes to the list as a search.
    EXPECT_EQ(okna.log, QStringList{QStringLiteral("szukaj 5900000000027")});
    okna.aktywne = false;
    // An inactive window must swallow the code altogether, so the log has to be empty before the
    // read.
    okna.log.clear();
    m->OdczytKodu(QStringLiteral("5900000000027"));
    EXPECT_TRUE(okna.log.isEmpty());
    okna.aktywne = true;

    // In the card of item 10: a new code goes through the dialog, a known one
    // to the picker or else a message.
    ScriptedPrompt p;
    // Captured by reference: the value in force when the card is created decides whether the
    // picker takes a known code.
    bool przekaz = false;
    okna.ustawKarte = [&](FakeKarta &k) {
        k.przekaz = przekaz;
        // Both codes are read while EdytujPozycje is still running, so the module is in the mode
        // of the open card.
        k.wTrakcie = [&] {
            m->OdczytKodu(QStringLiteral("NOWYKOD"));
            m->OdczytKodu(QStringLiteral("5900000000027"));
        };
        // The card is cancelled, which shows that the barcode was written when it was read and not
        // by a save.
        k.ok = false;
    };
    m->EdytujPozycje(10);
    // The row carries the real item id and the quantity 3 given in the dialog.
    EXPECT_EQ(rows("select recid, ilosc from kodkreskowy where kodkresk = 'NOWYKOD'"), "10 3");
    EXPECT_TRUE(okna.log.contains(QStringLiteral("dialog NOWYKOD")));
    EXPECT_TRUE(okna.log.contains(QStringLiteral("refresh")));
    // The single message belongs to 5900000000027, which the picker did not take; the new code
    // went in without one.
    ASSERT_EQ(p.texts.size(), 1);
    EXPECT_EQ(p.texts[0], QStringLiteral("Odczytany kod kreskowy jest już wprowadzony w systemie!"));
    // Cancelling the card keeps codes written for an existing item.
    EXPECT_EQ(rows("select count(*) from kodkreskowy where kodkresk = 'NOWYKOD'"), "1");

    // A new item's code goes under the scratch key; the picker takes a known one.
    przekaz = true;
    okna.log.clear();
    p.texts.clear();
    okna.ustawKarte = [&](FakeKarta &k) {
        k.przekaz = przekaz;
        k.wTrakcie = [&] {
            m->OdczytKodu(QStringLiteral("NOWYKOD2"));
            m->OdczytKodu(QStringLiteral("5900000000027"));
            // This has to be checked from inside the card, because the row under -3 is removed
            // when the new item is abandoned.
            EXPECT_EQ(rows("select recid from kodkreskowy where kodkresk = 'NOWYKOD2'"), "-3");
        };
        k.ok = false;
    };
    m->NowaPozycja(0, 0, 2);
    EXPECT_TRUE(okna.log.contains(QStringLiteral("przekaz 5900000000027")));
    // The picker took the known code, so the "already entered" message is left out.
    EXPECT_TRUE(p.texts.isEmpty());
    // ... and the abandoned item's scratch code is gone.
    EXPECT_EQ(rows("select count(*) from kodkreskowy where kodkresk = 'NOWYKOD2'"), "0");
    // Other modes ignore codes.
    m->Tryb = TrybPokaz;
    okna.log.clear();
    m->OdczytKodu(QStringLiteral("X"));
    EXPECT_TRUE(okna.log.isEmpty());
}
