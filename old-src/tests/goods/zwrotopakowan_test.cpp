// Returnable packaging returns: the positions of the window and the issue of
// the receipt and the payout in one transaction.

#include "goods/zwrotopakowan.h"

#include "cash/dmkpkwengine.h"
#include "core/util/uzytkownikdesc.h"
#include "db/sql/sqlquery.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vask;
using namespace vask::goods;

namespace {

// Turns a failed statement into an exception, so that a broken insert in the fakes reaches the
// code under test instead of passing unnoticed.
void must(db::SqlQuery &q)
{
    if (!q.exec())
        throw db::DbException(q.error());
}

// The receipt: its header and lines go into the tables when it is booked.
class FakeDokPrzych : public purchases::TdmDokPrzych
{
public:
    explicit FakeDokPrzych(QSqlDatabase db) : m_db(std::move(db)) {}
    // The call is logged so that tests can prove a refusal came before the receipt was begun.
    // Header and lines are emptied, so one fake can serve several issues.
    void Nowy() override
    {
        calls << QStringLiteral("Nowy");
        m_nagl = {};
        m_linie.clear();
    }
    // Keeps eight of the values; the unnamed parameters are dropped. PrzyjmijDostawe writes six of
    // the kept ones, without DotyczyDokID and DodID.
    void UstawNaglowek(qint32 TypDok, qint32 KontrahID, qint32 StanDok, qint32 DotyczyDokID, qint32 DodID,
                       const QString &TypTrans, const QString &, const QString &, const QString &, qint32 UzytkownikID,
                       const QDateTime &, Currency, qint32 FormaPlZaDost, const QDateTime &, const QDateTime &,
                       const QDateTime &, const QString &) override
    {
        m_nagl.TypDok = qint16(TypDok);
        m_nagl.KontrahID = KontrahID;
        m_nagl.StanDokumentu = StanDok;
        m_nagl.DotyczyDokID = DotyczyDokID;
        m_nagl.DodID = DodID;
        m_nagl.TypTransakcji = TypTrans;
        m_nagl.UzytkownikID = UzytkownikID;
        m_nagl.FormaPlID = FormaPlZaDost;
    }
    // Keeps a line as text for comparison: goods, purchase unit, sales unit, VAT, warehouse,
    // quantity, purchase price, net value. One bottle at 0.50 gives 32 7 7 11 4 1.00 0.50 0.50.
    void DodajPozDost(qint32 PozTowID, qint32 JedZakID, qint32 JedSprzID, qint32 VATID, qint32 MagazynID, Currency Ilosc,
                      Currency, Currency CenaZak, Currency, const QString &, qint32, Currency ZakupNetto,
                      const QDateTime &) override
    {
        m_linie << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                       .arg(PozTowID)
                       .arg(JedZakID)
                       .arg(JedSprzID)
                       .arg(VATID)
                       .arg(MagazynID)
                       .arg(Ilosc.toDecimalString(2), CenaZak.toDecimalString(2), ZakupNetto.toDecimalString(2));
    }
    void Otworz(qint32) override {}
    void SetKorekta(qint32, const QString &, const QString &) override {}
    void NadajNumer() override {}
    QList<db::TRecPozDokPrzych> GetPozycje() const override { return {}; }
    void CloseQuery() override {}
    // After booking this also carries the key and number set by PrzyjmijDostawe, which the payout
    // refers to.
    db::TRecNaglDokPrzych GetNaglowek() const override { return m_nagl; }
    void PrzyjmijDostawe() override
    {
        // An empty receipt is refused here, before any insert. FailuresWriteNothing expects this
        // very text to pass through WystawDok unchanged.
        if (m_linie.isEmpty())
            throw std::runtime_error("Brak danych!");
        db::SqlQuery q(m_db, QStringLiteral("insert into nagldokprzych (id, nrdok, typdok, kontrahid, standokumentu, "
                                            "typtransakcji, uzytkownikid, formaplid) values (0, 'PZ/7/26', :t, :k, :s, "
                                            ":tt, :u, :f) returning id"));
        q.bind(QStringLiteral(":t"), m_nagl.TypDok).bind(QStringLiteral(":k"), m_nagl.KontrahID);
        q.bind(QStringLiteral(":s"), m_nagl.StanDokumentu).bind(QStringLiteral(":tt"), m_nagl.TypTransakcji.text());
        q.bind(QStringLiteral(":u"), m_nagl.UzytkownikID).bind(QStringLiteral(":f"), m_nagl.FormaPlID);
        must(q);
        // The query must stand on the returned row before the key can be read. The lines below
        // need that key.
        q.next();
        m_nagl.ID = qint32(q.integer(0));
        // Must equal the number in the insert above; the payout's description is compared with it.
        m_nagl.NrDok = QStringLiteral("PZ/7/26");
        for (const QString &l : m_linie) {
            // The text is cut to 20 characters, so 34 8 8 12 4 1.00 1.00 1.00 loses its end in the
            // table. Tests compare the full text from m_linie and use the table just for counting.
            db::SqlQuery p(m_db, QStringLiteral("insert into pozdokprzych (id, nagldokprzychid, atest, kodcn) "
                                                "values (0, :n, 'x', :l)"));
            p.bind(QStringLiteral(":n"), m_nagl.ID).bind(QStringLiteral(":l"), l.left(20));
            must(p);
        }
    }
    QStringList calls, m_linie;

private:
    QSqlDatabase m_db;
    db::TRecNaglDokPrzych m_nagl;
};

// The payout: header and positions written by Zapisz; a failure on request.
class FakeKPKW : public cash::TdmKPKW
{
public:
    explicit FakeKPKW(QSqlDatabase db) : m_db(std::move(db)) {}
    // Clears the positions alone; type, user, customer and transaction type keep their last values
    // until set again.
    void Nowy() override { m_poz.clear(); }
    void SetData(const QDateTime &) override {}
    void SetTypDok(qint32 t) override
    {
        // Document types other than 8 and 9 are refused; the return is expected to use 8.
        if (t != 8 && t != 9)
            throw std::runtime_error("typ");
        m_typ = t;
    }
    void SetTypTransakcji(const QString &t) override { m_trans = t; }
    void SetUzytkownikID(qint32 u) override { m_uz = u; }
    void UstawKontrah(qint32 k) override
    {
        // Customer 0 is accepted just for transaction type K, so SetTypTransakcji has to come
        // before UstawKontrah on a fresh object.
        if (k == 0 && m_trans != QStringLiteral("K"))
            throw std::runtime_error("Kontrahent o podanym identyfikatorze nie istnieje!");
        m_kontrah = k;
    }
    // Returns the position's number counted from 1, not its index.
    qint32 DodajPoz(const QString &Opis, Currency Kwota, qint32 DotyczyDokID, qint32 DotyczyTypDokID) override
    {
        m_poz.push_back({Opis, Kwota, DotyczyDokID, DotyczyTypDokID});
        return qint32(m_poz.size());
    }
    void Zapisz(bool) override
    {
        // Fails before the first insert of the payout. The receipt is already in its tables by
        // then, which lets a test see whether it is rolled back.
        if (fail)
            throw std::runtime_error("Zapis KW nieudany");
        db::SqlQuery q(m_db, QStringLiteral("insert into nagldokkasa (id, nrdok, typdok, kontrahid, uzytkownikid, "
                                            "rodzajtransakcji) values (0, 'KW/1', :t, :k, :u, :r) returning id"));
        q.bind(QStringLiteral(":t"), m_typ).bind(QStringLiteral(":k"), m_kontrah).bind(QStringLiteral(":u"), m_uz);
        q.bind(QStringLiteral(":r"), m_trans);
        must(q);
        q.next();
        const qint64 id = q.integer(0);
        for (const Poz &p : m_poz) {
            db::SqlQuery i(m_db, QStringLiteral("insert into pozdokkasa (id, nagldokid, nazwa, kwota, dotyczydokid, "
                                                "dotyczytypdokid) values (0, :n, :o, :k, :d, :t)"));
            i.bind(QStringLiteral(":n"), id).bind(QStringLiteral(":o"), p.opis);
            // Currency counts ten-thousandths and the column hundredths: 4.00 is raw 40000 and is
            // stored as 400. Anything below a hundredth is cut off.
            i.bind(QStringLiteral(":k"), qint64(p.kwota.raw() / 100)).bind(QStringLiteral(":d"), p.dok);
            i.bind(QStringLiteral(":t"), p.typ);
            must(i);
        }
    }
    bool fail = false;

private:
    struct Poz
    {
        QString opis;
        Currency kwota;
        qint32 dok, typ;
    };
    QSqlDatabase m_db;
    std::vector<Poz> m_poz;
    // The customer starts at -1, so a payout whose customer was never set would not look like one
    // for customer 0.
    qint32 m_typ = 0, m_uz = 0, m_kontrah = -1;
    QString m_trans;
};

// The price is given in hundredths and scaled to Currency's ten-thousandths: 50 becomes raw 5000,
// which is 0.50. Unit and VAT rate are not set here, so the ones expected on receipt lines must
// come from the poztow table.
TOpakowanie opak(qint32 id, const char *nazwa, qint64 groszy)
{
    TOpakowanie o;
    o.ID = id;
    o.Nazwa = QString::fromUtf8(nazwa);
    o.CenaSprzedazy = Currency::fromRaw(groszy * 100);
    return o;
}

TEST(PozycjeZwrotu, SamePackagingSumsAtTheFirstPriceZeroPriceRefused)
{
    TPozycjeZwrotu p;
    // Receives the index of the row that was added or increased; -1 shows that nothing has been
    // written to it yet.
    int w = -1;
    EXPECT_EQ(p.Dodaj(opak(1, "Butelka", 50), 2, &w), TPozycjeZwrotu::Wynik::Dodano);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(p.Dodaj(opak(2, "Skrzynka", 1000), 1, &w), TPozycjeZwrotu::Wynik::Dodano);
    EXPECT_EQ(w, 1);
    // The price changed meanwhile: the position keeps the first one.
    EXPECT_EQ(p.Dodaj(opak(1, "Butelka", 70), 3, &w), TPozycjeZwrotu::Wynik::Dodano);
    EXPECT_EQ(w, 0);
    ASSERT_EQ(p.Pozycje().size(), 2);
    EXPECT_EQ(p.Pozycje()[0].Ilosc, 5);
    // Five bottles at the first price of 0.50 make 2.50, raw 25000. With the crate at 10.00 the
    // total is 12.50, raw 125000.
    EXPECT_EQ(p.Pozycje()[0].Wartosc, Currency::fromRaw(25000));
    EXPECT_EQ(p.Razem(), Currency::fromRaw(125000));

    EXPECT_EQ(p.Dodaj(opak(3, "Paleta", 0), 1), TPozycjeZwrotu::Wynik::CenaZero);
    // The price is valid here, so the refusal can come from the quantity alone. Neither refused
    // call may leave a row behind.
    EXPECT_EQ(p.Dodaj(opak(3, "Paleta", 500), -1), TPozycjeZwrotu::Wynik::UjemnaIlosc);
    EXPECT_EQ(p.Pozycje().size(), 2);
    // Zero stays: a position of value 0.
    EXPECT_EQ(p.Dodaj(opak(3, "Paleta", 500), 0), TPozycjeZwrotu::Wynik::Dodano);
    EXPECT_EQ(p.Pozycje()[2].Wartosc, Currency());

    EXPECT_TRUE(p.ZmienIlosc(1, 2));
    EXPECT_EQ(p.Pozycje()[1].Wartosc, Currency::fromInt(20));
    // A negative quantity and an index beyond the three rows are both refused by returning false,
    // without an exception.
    EXPECT_FALSE(p.ZmienIlosc(1, -2));
    EXPECT_FALSE(p.ZmienIlosc(7, 2));
    p.Usun(0);
    // Two crates at 10.00 and the pallet of value 0 remain. The total also shows that the refused
    // change to -2 left the crates alone.
    EXPECT_EQ(p.Razem(), Currency::fromInt(20));
    EXPECT_EQ(TPozycjeZwrotu::TekstCenaZero(),
              QStringLiteral("Cena nie może być 0 ! Ustaw cenę opakowania zwrotnego poprzez zmianę ceny artykułu !"));
}

class ZwrotOpakowanTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The current user is process-wide state. Its key 3 is expected back in the receipt and
        // the payout.
        TRecUzytkownikDesc u;
        u.ID = 3;
        SetUzytkownikDesc(u);
        // The seed contains rows that must be passed over: an inactive cash form, a shop warehouse
        // and coffee of another goods type. The barrel has its own unit 8 and VAT 12, so values
        // mixed up between lines would show.
        exec(QStringLiteral("delete from formplat; delete from magazyny;"
                            "insert into formplat (id, aktywny, nazwa, typ) values (5, 0, 'Stara', 1), (6, 1, 'Gotówka', 1);"
                            "insert into magazyny (id, nazwa, typ) values (2, 'Sklep', 1), (4, 'Opakowania', 4);"
                            "insert into poztow (id, aktywny, nazwa, typpoztow, cenasprzedazy, jednsprzedid, vatid) values "
                            "(31, 1, 'Skrzynka', 32, 250, 7, 11), (32, 1, 'Butelka', 32, 50, 7, 11), (33, 1, 'Kawa', 2, 900, 7, 11),"
                            "(34, 1, 'Beczka', 32, 100, 8, 12)"));
    }
    void TearDown() override { ClearUzytkownikDesc(); }

    // Row counts of receipt headers, receipt lines, payout headers and payout positions, in that
    // order. A result of 0 0 0 0 means nothing was left written.
    std::string written()
    {
        return rows("select (select count(*) from nagldokprzych) || ' ' || (select count(*) from pozdokprzych) || ' ' || "
                    "(select count(*) from nagldokkasa) || ' ' || (select count(*) from pozdokkasa)");
    }

    test::ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
};

TEST_F(ZwrotOpakowanTest, PackagingListByNameWithItsDeposit)
{
    FakeDokPrzych pz(db());
    FakeKPKW kw(db());
    TZwrotOpakowan z(db(), pz, kw, &clock);
    const QList<TOpakowanie> l = z.Opakowania();
    // Four goods were seeded and coffee is left out. The barrel comes first by name although its
    // key is the highest.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].Nazwa, QStringLiteral("Beczka"));
    EXPECT_EQ(l[2].Nazwa, QStringLiteral("Skrzynka"));
    // The column holds hundredths: 250 is read as 2.50, raw 25000.
    EXPECT_EQ(l[2].CenaSprzedazy, Currency::fromRaw(25000));
}

TEST_F(ZwrotOpakowanTest, ThreePositionsGiveAReceiptAndAPayoutOfTheirSum)
{
    FakeDokPrzych pz(db());
    FakeKPKW kw(db());
    TZwrotOpakowan z(db(), pz, kw, &clock);
    TPozycjeZwrotu p;
    p.Dodaj(opak(34, "Beczka", 100), 1);   // 1.00
    p.Dodaj(opak(32, "Butelka", 50), 1);   // 0.50
    p.Dodaj(opak(31, "Skrzynka", 250), 1); // 2.50
    const db::TRecNaglDokPrzych nagl = z.WystawDok(p.Pozycje());
    EXPECT_EQ(nagl.NrDok.text(), QStringLiteral("PZ/7/26"));
    // The cash form is 6 because form 5 is inactive; the user is 3 from the fixture.
    EXPECT_EQ(rows("select typdok, kontrahid, standokumentu, typtransakcji, uzytkownikid, formaplid from nagldokprzych"),
              "5 0 4 ZO 3 6");
    // Lines keep the order of adding. The unit appears twice, as purchase and sales unit, and
    // warehouse 4 is the one of type 4.
    EXPECT_EQ(pz.m_linie.join(QLatin1Char('|')).toStdString(),
              "34 8 8 12 4 1.00 1.00 1.00|32 7 7 11 4 1.00 0.50 0.50|31 7 7 11 4 1.00 2.50 2.50");
    EXPECT_EQ(rows("select typdok, kontrahid, uzytkownikid, rodzajtransakcji from nagldokkasa"), "8 0 3 K");
    // One payout position covers all lines: 100 + 50 + 250 = 400. The receipt's key is generated,
    // so the link is compared inside the query and comes back as true.
    EXPECT_EQ(rows(QStringLiteral("select nazwa, kwota, dotyczydokid = %1, dotyczytypdokid from pozdokkasa").arg(nagl.ID)),
              "Zwrot kaucji za opakowania zwrotne do PZ PZ/7/26 400 true 15");
}

TEST_F(ZwrotOpakowanTest, ThePayoutThroughTheCashEngine)
{
    FakeDokPrzych pz(db());
    // The real engine replaces the fake payout, while the receipt stays faked. It shares the clock
    // with the return and takes its cash desk from the callback, hence kasaid 2.
    cash::TdmKPKWEngine kw(db());
    kw.SetZegar(&clock);
    kw.SetBiezacaKasa([] { return 2; });
    TZwrotOpakowan z(db(), pz, kw, &clock);
    TPozycjeZwrotu p;
    p.Dodaj(opak(32, "Butelka", 50), 3);
    const db::TRecNaglDokPrzych nagl = z.WystawDok(p.Pozycje());
    // The brackets make a customer name of a single space visible. The document number is chosen
    // by the engine, so the query asks just whether there is one.
    EXPECT_EQ(rows("select typdok, kontrahid, '[' || kontrahnazwa || ']', uzytkownikid, kasaid, kwotarazem, "
                   "coalesce(nrdok, '') <> '' from nagldokkasa"),
              "8 0 [ ] 3 2 150 true");
    EXPECT_EQ(rows(QStringLiteral("select kwota, dotyczydokid = %1, dotyczytypdokid from pozdokkasa").arg(nagl.ID)),
              "150 true 15");
}

TEST_F(ZwrotOpakowanTest, FailuresWriteNothing)
{
    FakeDokPrzych pz(db());
    FakeKPKW kw(db());
    TZwrotOpakowan z(db(), pz, kw, &clock);
    // No positions: the booking refuses.
    try {
        // The exception must arrive with its own type and text, since the catch below compares the
        // message.
        z.WystawDok({});
        ADD_FAILURE() << "issued without positions";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Brak danych!");
    }
    EXPECT_EQ(written(), "0 0 0 0");

    // The payout fails after the receipt was booked: the receipt goes too.
    TPozycjeZwrotu p;
    p.Dodaj(opak(32, "Butelka", 50), 2);
    kw.fail = true;
    // Throwing is not enough: the counts after it prove that the receipt inserted moments earlier
    // was undone with the failed payout.
    EXPECT_THROW(z.WystawDok(p.Pozycje()), std::runtime_error);
    EXPECT_EQ(written(), "0 0 0 0");
    kw.fail = false;

    // A negative quantity is refused before anything is asked of the engines.
    QList<TPozycjaZwrotu> ujemna = p.Pozycje();
    ujemna[0].Ilosc = -1;
    // The earlier issues logged their Nowy calls, which would hide the result of this check.
    pz.calls.clear();
    EXPECT_THROW(z.WystawDok(ujemna), EZwrotOpakowan);
    EXPECT_TRUE(pz.calls.isEmpty());
}

TEST_F(ZwrotOpakowanTest, MissingCashFormOrPackagingWarehouseIsNamedAndNothingIsWritten)
{
    FakeDokPrzych pz(db());
    FakeKPKW kw(db());
    TZwrotOpakowan z(db(), pz, kw, &clock);
    TPozycjeZwrotu p;
    p.Dodaj(opak(32, "Butelka", 50), 2);
    // The first two cases remove one requirement each; the third removes both and expects one
    // message naming both.
    struct Row
    {
        const char *name, *sql, *message;
    } cases[] = {
        {"no active cash form", "update formplat set aktywny = 0", "Brak aktywnej formy płatności gotówką !"},
        {"no packaging warehouse", "update magazyny set typ = 1", "Brak magazynu opakowań zwrotnych (typ 4) !"},
        {"neither", "update formplat set aktywny = 0; update magazyny set typ = 1",
         "Brak aktywnej formy płatności gotówką oraz magazynu opakowań zwrotnych (typ 4) !"},
    };
    for (const Row &r : cases) {
        SCOPED_TRACE(r.name);
        // Undoes the previous case, whose updates remain in the database. Only form 6 and
        // warehouse 4 are restored, as those are the rows the return can use.
        exec(QStringLiteral("update formplat set aktywny = 1 where id = 6; update magazyny set typ = 4 where id = 4"));
        exec(QString::fromUtf8(r.sql));
        pz.calls.clear();
        try {
            z.WystawDok(p.Pozycje());
            ADD_FAILURE() << "issued";
        } catch (const EZwrotOpakowan &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(r.message));
        }
        // The empty log shows that both requirements are checked before the receipt is begun, not
        // found missing halfway.
        EXPECT_TRUE(pz.calls.isEmpty());
        EXPECT_EQ(written(), "0 0 0 0");
    }
}

} // namespace
