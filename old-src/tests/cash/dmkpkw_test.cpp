/*
 * Checks the engine that builds, numbers and saves KP and KW documents against a real database. A
 * test takes an engine from engine(), starts a document with nowy(), sets the contractor, adds
 * positions and currency rows, saves with Zapisz and compares the stored rows as text, columns
 * parted by a space and rows by " | ". Amounts go in as Currency and are stored in hundredths.
 * Positions carry temporary ids until the save, which moves the currency rows over to the stored
 * ids.
 */
#include "cash/dmkpkwengine.h"

#include "core/log/debugut.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/records/odadokkasa.h"
#include "db/sql/dberror.h"
#include "db/sql/transaction.h"
#include "db/storage/doknrgen.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using vask::test::C;

namespace vask::cash {
namespace {

// A station with tills 3 "Kasa główna" (the current one) and 4, the euro (1) and contractors:
// 5 a plain one, 6 one with a head-office id that counts (bit 0x20), 7 one
// whose head-office id does not.
class KPKWTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        logState = std::make_unique<ScopedLogState>(&clock);
        // The numbering settings are held outside the fixture, so they are reset here and again in
        // TearDown to keep one test's setting from reaching the next.
        db::ResetDokNrSettings();
        auto r = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(r->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        reg = std::move(r);
        exec(QStringLiteral(
            "insert into kasa (id, nazwa) values (3, 'Kasa główna'), (4, 'Sejf');"
            "insert into waluta (walutaid, nazwa, skrot, kursprzych, kursrozch) values (1, 'Euro', 'EUR', 4.3, 4.3)"));
        test::addContractor(db(), {.ID = 5, .Nazwa = "Firma A", .NIP = "1234563218", .REGON = "123456785",
                                   .Miejscowosc = "Kraków", .KodPoczt = "30-001", .UlicaNumer = "Długa 1"});
        test::addContractor(db(), {.ID = 6, .Nazwa = "Oddział B"});
        test::addContractor(db(), {.ID = 7, .Nazwa = "Oddział C"});
        exec(QStringLiteral("update kontrahent set centralaid = 90, opcje = 33 where id = 6;"
                            "update kontrahent set centralaid = 91, opcje = 1 where id = 7"));
    }
    void TearDown() override
    {
        reg.reset();
        db::ResetDokNrSettings();
        logState.reset();
        StationDatabaseTest::TearDown();
    }

    // 'wlasc' picks the tables: 0 writes to nagldokkasa and pozdokkasa, 1 to nagldokkasacpn and
    // pozdokkasacpn. The settings and the clock are passed as raw pointers, so an engine should
    // stay a local of the test body and be gone before TearDown.
    std::unique_ptr<TdmKPKWEngine> engine(qint32 wlasc = 0)
    {
        auto e = TdmKPKWEngine::CreateWlasc(wlasc, db());
        e->SetUstawienia(reg.get());
        e->SetZegar(&clock);
        e->SetBiezacaKasa([] { return 3; });
        return e;
    }
    // A new document of the type, dated at the clock, by user 9.
    void nowy(TdmKPKWEngine &e, qint32 typ, const char *typTransakcji = "")
    {
        // Has to come first, because Nowy clears the type, the till, the kind and the takings
        // flag; values set before it would be lost.
        e.Nowy();
        e.SetTypDok(typ);
        e.SetData(clock.now());
        e.SetTypTransakcji(QString::fromUtf8(typTransakcji));
        e.SetUzytkownikID(9);
    }
    void batch(const char *data, const char *kurs, const char *ilosc, qint32 kasa = 3)
    {
        // %3 is used twice, so the batch starts with its whole quantity remaining. Type 18 keeps
        // it apart from the rows the engine writes, which have type 59 or 61.
        exec(QStringLiteral("insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, zostalo, kasaid, dokid, typdokid) "
                            "values (0, '%1', 1, %2, %3, %3, %4, 999, 18)")
                 .arg(QString::fromUtf8(data), QString::fromUtf8(kurs), QString::fromUtf8(ilosc))
                 .arg(kasa));
    }
    QString logText(const QString &name) const
    {
        QFile f(QDir(GetLogFolder()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    test::ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
    std::unique_ptr<ScopedLogState> logState;
    std::unique_ptr<TRegAccess> reg;
};

TEST_F(KPKWTest, KpInEurosStoresThePlnWorthAndRepointsTheCurrencyRowToTheStoredPosition)
{
    auto kp = engine();
    nowy(*kp, TypDokKP, "K");
    kp->UstawKontrah(5);
    // Makes 41 the next position id, far from the temporary 1 and -1, so a currency row left on
    // its temporary id cannot match by chance.
    exec(QStringLiteral("select setval('seq_pozdokkasa', 40)"));
    // The amount is left at zero and the save works it out from the currency row: 50 x 4.30 =
    // 215.00, stored as 21500.
    EXPECT_EQ(kp->DodajPoz(QStringLiteral("Wpłata w euro"), Currency(), 0, 0), 1);
    // The cash window's way: a negative temporary id.
    kp->PozycjeVT()[0].ID = -1;
    // The fourth argument is the link to the position and must equal the id it has now, -1; the
    // save turns it into 41.
    kp->Waluta()->DodajPozycje(1, C("50"), C("4.30"), -1, false);
    kp->Zapisz(false);

    const qint32 id = kp->NaglDokID();
    ASSERT_GT(id, 0);
    EXPECT_EQ(rows("select typdok, kwotarazem, kasaid, uzytkownikid, kontrahid, kontrahnazwa from nagldokkasa"),
              "9 21500 3 9 5 Firma A");
    EXPECT_EQ(rows("select nazwa, kwota, dotyczydokid, dotyczytypdokid from pozdokkasa"), "Wpłata w euro 21500 0 0");
    const std::string pozId = rows("select id from pozdokkasa");
    EXPECT_EQ(rows("select walutaid, kurs, ilosc, zostalo, kasaid, typdokid, pozdokid::text = (select id::text from pozdokkasa), "
                   "dokid = (select id from nagldokkasa) from walutaprzych"),
              "1 4.3000 50.0000 50.0000 3 59 true true");
    EXPECT_EQ(pozId, "41");
}

TEST_F(KPKWTest, TheOwnersKpRepointsOnlyItsOwnCurrencyRows)
{
    // A sales document's batch with the same document id and position number.
    exec(QStringLiteral("select setval('seq_nagldokkasacpn', 70), setval('seq_pozdokkasacpn', 500);"
                        "insert into walutaprzych (walutaprzychid, data, walutaid, kurs, ilosc, zostalo, kasaid, dokid, typdokid, pozdokid) "
                        "values (0, '2026-03-01', 1, 4.0, 5, 5, 3, 71, 18, 1)"));
    // With the sequences at 70 and 500 the KP becomes document 71 and its position 501. Until the
    // save that position has the temporary id 1, and the other batch also sits on document 71,
    // position 1, so typdokid is what must keep the two rows apart.
    auto kp = engine(1);
    nowy(*kp, TypDokKP, "K");
    kp->UstawKontrah(0);
    const qint32 poz = kp->DodajPoz(QStringLiteral("Wpłata"), Currency(), 0, 0);
    kp->Waluta()->DodajPozycje(1, C("20"), C("4.25"), poz, false);
    kp->Zapisz(false);
    ASSERT_EQ(kp->NaglDokID(), 71);
    EXPECT_EQ(rows("select count(*) from nagldokkasa"), "0");
    EXPECT_EQ(rows("select id, kwota from pozdokkasacpn"), "501 8500");
    // The row of type 18 still points at position 1, while the KP's own row of type 61 has moved
    // from 1 to 501.
    EXPECT_EQ(rows("select typdokid, pozdokid, ilosc from walutaprzych where dokid = 71 order by typdokid"),
              "18 1 5.0000 | 61 501 20.0000");

    auto druk = engine(1);
    druk->Otworz(71);
    // Reading has to go by typdokid too: by document id alone the sales batch of 5 would come
    // along. The one row found is worth 20 x 4.25 = 85.
    ASSERT_EQ(druk->PozycjeZWal().size(), 1u);
    EXPECT_EQ(druk->PozycjeZWal()[0].KwotaPLN, C("85"));
    EXPECT_EQ(druk->Waluta()->TypDokID(), TabelaNaglDokKasaCPN);
    ASSERT_EQ(druk->Waluta()->vtPozWaluty().size(), 1);
    EXPECT_EQ(druk->Waluta()->vtPozWaluty()[0].Ilosc, C("20"));
}

TEST_F(KPKWTest, AmountsAreStoredInHundredthsRoundedHalfUp)
{
    // The half is rounded by magnitude, so -12.345 gives -1235, away from zero. 12.3449 gives
    // 1234, which shows a single rounding step: going through 12.345 first would end at 1235.
    const struct
    {
        const char *kwota;
        qint32 grosze;
    } cases[] = {{"12.345", 1235}, {"12.3449", 1234}, {"0.005", 1}, {"-12.345", -1235}, {"100", 10000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kwota);
        // The checks below expect exactly one row, so the document of the case before is removed.
        exec(QStringLiteral("delete from pozdokkasa; delete from nagldokkasa"));
        auto kp = engine();
        nowy(*kp, TypDokKP, "K");
        kp->UstawKontrah(0);
        kp->DodajPoz(QStringLiteral("x"), C(c.kwota), 0, 0);
        kp->Zapisz(false);
        EXPECT_EQ(rows("select kwota from pozdokkasa"), std::to_string(c.grosze));
        EXPECT_EQ(rows("select kwotarazem from nagldokkasa"), std::to_string(c.grosze));
    }
}

TEST_F(KPKWTest, SeveralPositionsAreSavedNewestFirstAndSummed)
{
    auto kw = engine();
    nowy(*kw, TypDokKW, "K");
    kw->UstawKontrah(0);
    EXPECT_EQ(kw->DodajPoz(QStringLiteral("pierwsza"), C("10.10"), 11, 15), 1);
    // The returned value is the position's temporary id, counted from 1.
    EXPECT_EQ(kw->DodajPoz(QStringLiteral("druga"), C("2.02"), 12, 15), 2);
    EXPECT_EQ(kw->RazemKwota(), C("12.12"));
    kw->Zapisz(false);
    // Sorting by stored id shows the order of insertion: the position added last gets the lowest
    // id.
    EXPECT_EQ(rows("select nazwa, kwota, dotyczydokid from pozdokkasa order by id"), "druga 202 12 | pierwsza 1010 11");
    EXPECT_EQ(rows("select kwotarazem from nagldokkasa"), "1212");

    // The counter of temporary ids goes on across documents.
    nowy(*kw, TypDokKW, "K");
    // Nowy empties the list of positions but leaves the counter alone, so an id from the former
    // document is not given out again by this engine.
    EXPECT_EQ(kw->DodajPoz(QStringLiteral("trzecia"), C("1"), 0, 0), 3);
}

TEST_F(KPKWTest, NumberingSubKind)
{
    const struct
    {
        const char *nazwa;
        qint32 wlasc, typ;
        const char *rodzaj;
        bool oddzielna;
        const char *tabela;
        int podtyp;
    } cases[] = {
        {"KW I with its own numbering", 0, TypDokKW, "I", true, "nagldokkasa", 2},
        {"KW I without", 0, TypDokKW, "I", false, "nagldokkasa", 0},
        {"KW of the owner without", 1, TypDokKW, "I", false, "nagldokkasacpn", 1},
        {"KP I keeps the owner's", 0, TypDokKP, "I", true, "nagldokkasa", 0},
        {"KW C keeps the owner's", 1, TypDokKW, "C", true, "nagldokkasacpn", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        // With the counters emptied, each case numbers from 1, which the check of dokbasenr relies
        // on.
        exec(QStringLiteral("delete from doknrgnr; delete from nagldokkasa; delete from nagldokkasacpn"));
        ASSERT_TRUE(reg->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("OddzielnaNumeracjaKWInkaso"), c.oddzielna));
        auto e = engine(c.wlasc);
        nowy(*e, c.typ, "K");
        e->SetRodzajTransakcji(QString::fromUtf8(c.rodzaj));
        e->UstawKontrah(0);
        e->DodajPoz(QStringLiteral("x"), C("1"), 0, 0);
        e->Zapisz(false);
        EXPECT_EQ(rows("select doktyp, doksubtyp, dokbasenr from doknrgnr where stan = 0"),
                  std::to_string(c.typ) + " " + std::to_string(c.podtyp) + " 1");
        EXPECT_EQ(rows(QStringLiteral("select count(*), min(rodzajtransakcji), bool_and(coalesce(nrdok, '') <> '') from %1")
                           .arg(QString::fromUtf8(c.tabela))),
                  std::string("1 ") + c.rodzaj + " true");
    }
}

TEST_F(KPKWTest, WithoutNumberingTheCallersNumberStays)
{
    // The whole list is compared again after the save, so a newly added counter would show as well
    // as an advanced one.
    const std::string liczniki = rows("select doktyp, doksubtyp, dokbasenr from doknrgnr order by id");
    auto kp = engine();
    nowy(*kp, TypDokKP, "K");
    kp->UstawKontrah(0);
    kp->Naglowek()->NrDok = QStringLiteral("KP/7/2026");
    kp->Naglowek()->OdbiorcaDok = QStringLiteral("Jan Kowalski");
    kp->DodajPoz(QStringLiteral("x"), C("1"), 0, 0);
    // With true the save leaves numbering out and stores the header's NrDok as it stands; with
    // false, as in the other tests, it assigns a number.
    kp->Zapisz(true);
    EXPECT_EQ(rows("select nrdok, odbiorcadok from nagldokkasa"), "KP/7/2026 Jan Kowalski");
    EXPECT_EQ(rows("select doktyp, doksubtyp, dokbasenr from doknrgnr order by id"), liczniki);
}

TEST_F(KPKWTest, RefusalsCarryTheirCodesAndMessages)
{
    auto e = engine();
    e->Nowy();
    // Returns -1 and an empty text when nothing was thrown. That equals none of the expected
    // pairs, so a missing refusal fails the comparison; an exception of another type is not caught
    // and fails the test itself.
    const auto refused = [](const std::function<void()> &f) -> std::pair<int, QString> {
        try {
            f();
        } catch (const EDokKPKW &ex) {
            return {ex.Code, ex.Message()};
        }
        return {-1, QString()};
    };
    EXPECT_EQ(refused([&] { e->SetTypDok(7); }),
              std::make_pair(int(dkcZlyTypDok), QStringLiteral("Podany typ dokumentu 7 jest nieprawidłowy!")));
    // The 0 shows that the refused 7 was not kept. The document has no positions either, so the
    // type is checked before them.
    EXPECT_EQ(refused([&] { e->Zapisz(false); }),
              std::make_pair(int(dkcZlyTypDok), QStringLiteral("Podany typ dokumentu 0 jest nieprawidłowy!")));
    // The kind decides the next refusal: with "K" the same unknown contractor 404 would be
    // accepted.
    e->SetTypTransakcji(QStringLiteral("Z"));
    EXPECT_EQ(refused([&] { e->UstawKontrah(404); }),
              std::make_pair(int(dkcZlyKontrah), QStringLiteral("Kontrahent o podanym identyfikatorze nie istnieje!")));
    EXPECT_EQ(refused([&] { e->SetSession(QSqlDatabase()); }),
              std::make_pair(int(dkcInny),
                             QStringLiteral("SetSession: Podany wskaźnik na instancję TOraSession nie jest zainicjowany!")));
    // A separate engine on which Nowy was not called: asking for a number must still end in the
    // refusal about missing positions.
    auto bez = engine();
    EXPECT_EQ(refused([&] { bez->NadajNumer(); }),
              std::make_pair(int(dkcBrakPoz), QStringLiteral("Dokument nie ma żadnych pozycji!")));
    EXPECT_EQ(rows("select count(*) from nagldokkasa"), "0");
}

TEST_F(KPKWTest, ContractorIsCopiedAndAnUnknownOneAcceptedOnlyForK)
{
    auto e = engine();
    nowy(*e, TypDokKP, "K");
    e->UstawKontrah(404);
    EXPECT_EQ(e->Naglowek()->KontrahID, 404);
    EXPECT_EQ(e->Naglowek()->KontrahNazwa, QStringLiteral(" "));
    e->UstawKontrah(5);
    const TNaglowekKPKW &n = *e->Naglowek();
    EXPECT_EQ(QStringList({n.KontrahNazwa, n.NIP, n.Regon, n.Miejscowosc, n.KodPoczt, n.UlicaNumer}).join(QLatin1Char('|')),
              QStringLiteral("Firma A|1234563218|123456785|Kraków|30-001|Długa 1"));
    // Going from 5 back to 404 has to clear the copied fields, or the document would carry Firma
    // A's NIP under another contractor's id.
    e->UstawKontrah(404);
    EXPECT_EQ(e->Naglowek()->NIP, QString());
    e->DodajPoz(QStringLiteral("x"), C("1"), 0, 0);
    e->Zapisz(false);
    // The brackets make the single space of the name visible. The '-' shows that the empty NIP was
    // stored as null, since coalesce would let an empty string through.
    EXPECT_EQ(rows("select kontrahid, '[' || kontrahnazwa || ']', coalesce(nip, '-') from nagldokkasa"), "404 [ ] -");

    // Options 33 are 0x20 + 0x1, so id 90 is returned for contractor 6. Options 1 lack the bit and
    // give 0, as do a contractor with no head-office id and one that does not exist.
    EXPECT_EQ(e->GetKontrahIDC(6), 90);
    EXPECT_EQ(e->GetKontrahIDC(7), 0) << "a head-office id without bit 0x20";
    EXPECT_EQ(e->GetKontrahIDC(5), 0);
    EXPECT_EQ(e->GetKontrahIDC(404), 0);
}

TEST_F(KPKWTest, StateBitsFollowTakingsAndTheHeadOfficeContractor)
{
    // 'przed' is put on the header and 'po' is expected in the table. Bit 0x8 follows the takings
    // flag, and 0x20000 comes with contractor 6 but not with 7. The save clears these bits as well
    // as setting them: 0x2000C becomes 0x4 in the second case. Bits 0x1 and 0x4 pass through
    // untouched.
    const struct
    {
        qint32 kontrah;
        bool wplata;
        qint32 przed, po;
    } cases[] = {{6, true, 0x1, 0x1 | 0x8 | 0x20000}, {5, false, 0x8 | 0x20000 | 0x4, 0x4}, {7, true, 0, 0x8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kontrah);
        exec(QStringLiteral("delete from nagldokkasa"));
        auto e = engine();
        nowy(*e, TypDokKP, "");
        e->UstawKontrah(c.kontrah);
        e->SetWplataUtargu(c.wplata);
        // Set after the contractor and the flag, so the change from 'przed' to 'po' has to come
        // from what follows, the save included.
        e->Naglowek()->StanDok = c.przed;
        e->DodajPoz(QStringLiteral("x"), C("1"), 0, 0);
        e->Zapisz(false);
        EXPECT_EQ(rows("select standok from nagldokkasa"), std::to_string(c.po));
        // The cash document's record reads every bit back, the head office's too.
        db::SqlQuery q(db(), QStringLiteral("select ") + db::TNaglDokKasaDAccess::Desc().selectList()
                                 + QStringLiteral(" from nagldokkasa"));
        // 0x20000 does not fit in 16 bits, so a narrower field in the record would lose it on the
        // way back.
        ASSERT_EXEC(q);
        ASSERT_TRUE(q.next());
        db::TRecNaglDokKasa r;
        db::TNaglDokKasaDAccess::Desc().readRow(q, r);
        EXPECT_EQ(r.StanDok, c.po);
    }
}

TEST_F(KPKWTest, TheTillIsTheCurrentOneUnlessSet)
{
    auto e = engine();
    // 0 stands for a till that was not set and is replaced by 3 from the callback given in
    // engine(); 4 is kept. SetKasaID has to follow nowy(), which resets the till.
    for (qint32 kasa : {0, 4}) {
        nowy(*e, TypDokKP, "K");
        e->SetKasaID(kasa);
        e->UstawKontrah(0);
        e->DodajPoz(QStringLiteral("x"), C("1"), 0, 0);
        e->Zapisz(false);
    }
    EXPECT_EQ(rows("select kasaid from nagldokkasa order by id"), "3 | 4");
}

TEST_F(KPKWTest, KwAtTheBatchesRatesCorrectsItsTotal)
{
    batch("2026-03-01 08:00", "4.10", "100");
    batch("2026-03-02 08:00", "4.20", "100");
    auto kw = engine();
    nowy(*kw, TypDokKW, "K");
    kw->UstawKontrah(0);
    kw->SetLogWlaczony(true);
    kw->SetLogPlik(QStringLiteral("KPKW_2026_03.log"));
    const qint32 poz = kw->DodajPoz(QStringLiteral("Wypłata"), Currency(), 0, 0);
    // A rate of zero asks for the rates of the batches themselves. The 150 take up the whole older
    // batch and 50 of the next one.
    kw->Waluta()->DodajPozycje(1, C("150"), Currency(), poz, false);
    kw->Zapisz(false);

    // 100 x 4.10 + 50 x 4.20
    EXPECT_EQ(rows("select kwota from pozdokkasa"), "62000");
    EXPECT_EQ(rows("select kwotarazem from nagldokkasa"), "62000");
    // One currency row has become two issue rows, one per batch, and both point at the same stored
    // position.
    EXPECT_EQ(rows("select kurs, ilosc, typdokid, pozdokid::text = (select id::text from pozdokkasa) from walutarozch order by kurs"),
              "4.1000 100.0000 59 true | 4.2000 50.0000 59 true");
    const QString log = logText(QStringLiteral("KPKW_2026_03.log"));
    // The total is first worked out as 0, since no rate is known yet, and corrected once the
    // batches have been drawn on: 410.00 + 210.00 = 620.00.
    EXPECT_TRUE(log.contains(QStringLiteral(" -    Obliczam kwotę 0"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(" -    Aktualizuję kwotę 620,00 zł"))) << log.toStdString();
}

TEST_F(KPKWTest, ACurrencyShortageLeavesNothingOfTheDocumentAndTheCallersTransactionUsable)
{
    batch("2026-03-01 08:00", "4.10", "10");
    // The till added in the caller's transaction shows that a failed save undoes its own part and
    // nothing the caller did before it.
    db::Transaction tx = db::Transaction::begin(db());
    exec(QStringLiteral("insert into kasa (id, nazwa) values (8, 'Kasa 2')"));
    auto kw = engine();
    nowy(*kw, TypDokKW, "K");
    kw->UstawKontrah(0);
    const qint32 poz = kw->DodajPoz(QStringLiteral("Wypłata"), Currency(), 0, 0);
    kw->Waluta()->DodajPozycje(1, C("50"), C("4.10"), poz, false);
    try {
        kw->Zapisz(false);
        ADD_FAILURE() << "a shortage must raise";
    } catch (const EWaluta &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Brak Waluty do rozchodowania"))) << e.what();
    }
    // Read inside the still open transaction, so zero rows mean that the document was undone and
    // not just left uncommitted. The queries would fail too if the save had left the transaction
    // aborted. The batch keeps its full 10.
    EXPECT_EQ(rows("select count(*) from nagldokkasa"), "0");
    EXPECT_EQ(rows("select count(*) from pozdokkasa"), "0");
    EXPECT_EQ(rows("select zostalo from walutaprzych"), "10.0000");
    tx.commitOrThrow();
    EXPECT_EQ(rows("select nazwa from kasa where id = 8"), "Kasa 2");
}

TEST_F(KPKWTest, InsideTheCallersTransactionNothingIsCommittedWithoutOneItCommitsItself)
{
    // A second connection sees committed rows alone, which is how the test tells a finished save
    // from a pending one.
    QSqlDatabase drugie = database().openConnection(QStringLiteral("kpkw_drugie"));
    const auto widziDrugie = [&] {
        db::SqlQuery q(drugie, QStringLiteral("select count(*) from nagldokkasa"));
        q.run();
        q.next();
        return q.integer(0);
    };
    auto kp = engine();
    {
        db::Transaction tx = db::Transaction::begin(db());
        nowy(*kp, TypDokKP, "K");
        kp->UstawKontrah(0);
        kp->DodajPoz(QStringLiteral("x"), C("1"), 0, 0);
        kp->Zapisz(false);
        // The save must neither commit nor end a transaction it did not open, so the rollback
        // below can still take the document away.
        EXPECT_EQ(widziDrugie(), 0);
        EXPECT_TRUE(db::inTransaction(db()));
        tx.rollback();
    }
    EXPECT_EQ(rows("select count(*) from nagldokkasa"), "0");
    // The same engine goes on after the rollback; nowy() replaces the document that the database
    // no longer has.
    nowy(*kp, TypDokKP, "K");
    kp->UstawKontrah(0);
    kp->DodajPoz(QStringLiteral("x"), C("1"), 0, 0);
    kp->Zapisz(false);
    EXPECT_FALSE(db::inTransaction(db()));
    EXPECT_EQ(widziDrugie(), 1);
}

TEST_F(KPKWTest, OtworzReadsTheStoredDocumentWithItsCurrencyRows)
{
    auto kp = engine();
    nowy(*kp, TypDokKP, "K");
    kp->SetRodzajTransakcji(QStringLiteral("C"));
    kp->UstawKontrah(5);
    const qint32 euro = kp->DodajPoz(QStringLiteral("Euro"), Currency(), 0, 0);
    // The rate is held to four decimal places, so 4.12346 becomes 4.1235 and the 10 euros are
    // worth 41.2350.
    kp->Waluta()->DodajPozycje(1, C("10"), C("4.12346"), euro, false);
    kp->DodajPoz(QStringLiteral("Złote"), C("7.5"), 21, 18);
    kp->Zapisz(false);
    const qint32 id = kp->NaglDokID();

    // A second engine shares no document state with the first, so the values checked below must
    // have come from the database.
    auto druk = engine();
    druk->Otworz(id);
    EXPECT_EQ(druk->NaglDokID(), id);
    EXPECT_EQ(druk->DokID(), id);
    EXPECT_EQ(druk->TypDok(), TypDokKP);
    EXPECT_EQ(druk->UzytkownikID(), 9);
    EXPECT_EQ(druk->KasaID(), 3);
    EXPECT_EQ(druk->RodzajTransakcji(), QStringLiteral("C"));
    EXPECT_EQ(druk->Data(), clock.now());
    EXPECT_EQ(druk->Kasa(), QStringLiteral("Kasa główna"));
    ASSERT_EQ(druk->Pozycje().size(), 2u);
    // The position added last was stored first and so is read back first.
    EXPECT_EQ(druk->Pozycje()[0].Nazwa, QStringLiteral("Złote"));
    EXPECT_EQ(druk->Pozycje()[1].Kwota, 4124); // 41.235 rounded up to the grosz
    // KwotaPLN is the amount times the rate, 41.2350, while the position itself holds 4124 rounded
    // hundredths. A position without currency shows rate 1, currency id 0 and no symbol, hence the
    // two spaces in the expected text.
    QStringList zWal;
    for (const TPozycjaZWal &r : druk->PozycjeZWal())
        zWal << QStringLiteral("%1 %2 x %3 = %4 %5 %6")
                    .arg(r.Opis, r.KwotaWal.toDecimalString(), r.Kurs.toDecimalString(), r.KwotaPLN.toDecimalString(),
                         r.Skrot, QString::number(r.WalutaID));
    EXPECT_EQ(zWal.join(QStringLiteral(" | ")),
              QStringLiteral("Złote 7.5000 x 1.0000 = 7.5000  0 | Euro 10.0000 x 4.1235 = 41.2350 EUR 1"));
    ASSERT_EQ(druk->Waluta()->vtPozWaluty().size(), 1);
    EXPECT_EQ(druk->Waluta()->DokID(), id);
    EXPECT_EQ(druk->Waluta()->TypDokID(), TabelaNaglDokKasa);
    EXPECT_EQ(druk->Waluta()->vtPozWaluty()[0].PozDokID, druk->Pozycje()[1].ID);

    // Opening an id that is not there raises nothing: the former document is dropped and
    // Naglowek() returns null, so a caller has to test for that before using the header.
    druk->Otworz(id + 100);
    EXPECT_EQ(druk->NaglDokID(), 0);
    EXPECT_EQ(druk->Naglowek(), nullptr);
    EXPECT_EQ(druk->TypDok(), 0);
    EXPECT_TRUE(druk->Pozycje().empty());
    EXPECT_TRUE(druk->Waluta()->vtPozWaluty().isEmpty());
}

TEST_F(KPKWTest, NowyResetsThePropertiesAndAnulujZapisDropsTheUnsavedDocument)
{
    auto e = engine();
    nowy(*e, TypDokKW, "K");
    e->SetKasaID(4);
    e->SetWplataUtargu(true);
    e->SetRodzajTransakcji(QStringLiteral("I"));
    e->DodajPoz(QStringLiteral("x"), C("1"), 0, 0);
    e->Nowy();
    EXPECT_EQ(e->TypDok(), 0);
    EXPECT_EQ(e->KasaID(), 0);
    EXPECT_FALSE(e->WplataUtargu());
    EXPECT_EQ(e->RodzajTransakcji(), QString());
    EXPECT_TRUE(e->PozycjeVT().empty());
    // Nowy leaves an empty header with id 0, whereas AnulujZapis below leaves none at all, so the
    // header must not be dereferenced after it.
    ASSERT_NE(e->Naglowek(), nullptr);
    EXPECT_EQ(e->Naglowek()->ID, 0);

    e->SetTypDok(TypDokKP);
    e->DodajPoz(QStringLiteral("x"), C("1"), 0, 0);
    e->Waluta()->DodajPozycje(1, C("1"), C("4"), 1, false);
    e->AnulujZapis();
    EXPECT_EQ(e->Naglowek(), nullptr);
    EXPECT_TRUE(e->PozycjeVT().empty());
    EXPECT_TRUE(e->Waluta()->vtPozWaluty().isEmpty());
}

TEST_F(KPKWTest, LogLinesOfASave)
{
    auto kp = engine();
    // Switched on before nowy(), so that the lines written while the document is started are in
    // the log as well.
    kp->SetLogWlaczony(true);
    nowy(*kp, TypDokKP, "K");
    kp->UstawKontrah(0);
    // The "%3" in the name must reach the log unchanged; text put through chained arg() calls
    // could have it replaced as a marker. The amount 12.345 is logged as 12,35 and stored as 1235.
    kp->DodajPoz(QStringLiteral("Wpłata %3"), C("12.345"), 15, 18);
    kp->Zapisz(false);
    const qint32 id = kp->NaglDokID();
    kp->CloseQuery();

    QStringList linie;
    // The search for the dash starts at index 11, past a leading date such as 2026-03-05, whose
    // own dashes would otherwise cut the line too early.
    for (const QString &l : logText(QStringLiteral("KPKW.log")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        linie << l.mid(l.indexOf(QLatin1Char('-'), 11));
    // The stored id and number are read back from the tables, so the expected lines do not depend
    // on where the sequences stand.
    const QString pozycja = rows("select id from pozdokkasa").c_str();
    const QString nr = rows("select nrdok from nagldokkasa").c_str();
    EXPECT_EQ(linie, QStringList({
                         QStringLiteral("-  Nowy"),
                         QStringLiteral("-  Otworz NaglDokID 0"),
                         QStringLiteral("-  [ KP ]"),
                         QStringLiteral("-    DodajPoz (Wpłata %3) 12,35 zł   DotyczyDokID 15 TypDokID 18"),
                         QStringLiteral("-  Zapis start"),
                         QStringLiteral("-    Nr dok : ") + nr,
                         QStringLiteral("-    Obliczam kwotę 1235"),
                         QStringLiteral("-    Zapisałem NaglDokID %1").arg(id),
                         QStringLiteral("-    Zapisałem pozycję ID=%1 (Wpłata %3) 1235 ").arg(pozycja),
                         QStringLiteral("-  Zapis koniec"),
                         QStringLiteral("-  Zamykam query"),
                     }));

    // Removed so that lines of the first engine cannot be taken for the second one's; a file that
    // does not exist reads as empty text.
    QFile::remove(QDir(GetLogFolder()).filePath(QStringLiteral("KPKW.log")));
    auto cichy = engine();
    nowy(*cichy, TypDokKP, "K");
    EXPECT_EQ(logText(QStringLiteral("KPKW.log")), QString()) << "the log is off until switched on";
}

} // namespace
} // namespace vask::cash
