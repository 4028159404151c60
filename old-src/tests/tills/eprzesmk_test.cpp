/*
 * Checks a cash transfer between two tills against the station test database: the row it writes,
 * the cash flow of both tills, its currency part and its printout. A helper builds the transfers
 * with till 1 as source, till 2 as target and a date in March 2024, and another reads a till's
 * flow for that month. The fixture's factory supplies a currency double that notes its calls in a
 * list shared with the tests, so the order of the steps can be checked as well as the data. The
 * printout tests change process-wide print settings, which have to be put back before the local
 * objects behind them go away.
 */
#include "tills/ekasa.h"
#include "tills/eprzesmk.h"
#include "core/util/codepages.h"
#include "db/sql/transaction.h"
#include "print/vorbenk.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vask;
using namespace vask::test;

namespace {

// Notes what the transfer asks of its currency and can run short.
class NotingWaluta : public cash::TdmWalutaObcaNull
{
public:
    explicit NotingWaluta(QStringList &log) : m_log(log) {}
    void SetKasaID(qint32 KasaID) override { m_kasa = KasaID; }
    void ZapiszRozchod() override
    {
        // The till and document are read at the time of the call, so paying out before they are
        // set would show in the text. The entry is made ahead of the throw, so a refused payout is
        // noted too.
        m_log << QStringLiteral("rozchód kasa %1 typ %2 dok %3").arg(m_kasa).arg(TypDokID()).arg(DokID());
        if (brak)
            throw std::runtime_error("WalutaObca.ZapiszRozchód Brak Waluty do rozchodowania");
    }
    void ZapiszPrzychod() override { m_log << QStringLiteral("przychód kasa %1").arg(m_kasa); }
    void DodajPozycje(qint32 w, Currency ilosc, Currency kurs, qint32 poz, bool) override
    {
        m_poz.append({w, ilosc, kurs, poz, {}, {}});
    }
    QList<cash::TPozWaluty> vtPozWaluty() const override { return m_poz; }
    bool brak = false;

private:
    QStringList &m_log;
    qint32 m_kasa = 0;
    QList<cash::TPozWaluty> m_poz;
};

// Reads the file while Print runs, so the tests do not depend on it still being there later. A
// file that cannot be opened leaves an entry with the heading alone.
class Drukarka : public IPrintFactory
{
public:
    bool Print(const QString &printerName, const QString &fileName, bool, int copies, const QString &title) override
    {
        QFile f(fileName);
        const QString text = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        // The + binds tighter than <<, so heading and text form one entry and the list size equals
        // the number of printouts.
        wydruki << QStringLiteral("[%1 %2 %3]\n").arg(printerName).arg(copies).arg(title) + text;
        return true;
    }
    QStringList wydruki;
};

class TePrzesMKTest : public StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into kasa (id, nazwa, kwota) values (1, 'Kasa A', 0), (2, 'Kasa B', 0); "
                            "insert into uzytkownik (id, imie, nazwisko) values (4, 'Anna', 'Nowak')"));
        // The transfer owns the currency; waluta is a borrowed pointer to the one made last, valid
        // while its transfer lives.
        fabryka = [this] {
            auto w = std::make_unique<NotingWaluta>(log);
            waluta = w.get();
            return w;
        };
    }

    // kwota must be a text that parses as a decimal, because the result is dereferenced directly.
    std::unique_ptr<cash::TePrzesMK> przesuniecie(const char *kwota)
    {
        auto p = std::make_unique<cash::TePrzesMK>(db(), fabryka, &clock);
        p->Data = QDateTime(QDate(2024, 3, 5), QTime(12, 0));
        p->UzytkownikID = 4;
        p->KasaIDOd = 1;
        p->KasaIDDo = 2;
        p->Kwota = *Currency::fromDecimalString(QString::fromLatin1(kwota));
        return p;
    }

    // The sign shows the direction: after 100.00 goes from till 1 to till 2 this gives "-100.00"
    // for 1 and "100.00" for 2.
    std::string gotowka(qint32 kasa)
    {
        return cash::TeKasa::PrzeplywyGotowki(db(), kasa, QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                              QDateTime(QDate(2024, 3, 31), QTime(0, 0)))
            .toDecimalString(2)
            .toStdString();
    }

    ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 0))};
    QStringList log;
    NotingWaluta *waluta = nullptr;
    cash::TWalutaObcaFactory fabryka;
};

} // namespace

TEST_F(TePrzesMKTest, ATransferLowersTheSourceTillAndRaisesTheTarget)
{
    auto p = przesuniecie("100.00");
    const qint32 id = p->Insert();
    EXPECT_GT(id, 0);
    EXPECT_EQ(p->ID, id);
    EXPECT_FALSE(p->NrDok.isEmpty());
    EXPECT_EQ(rows("select count(*) from doknrgnr where doktyp = 60"), "1");
    EXPECT_EQ(gotowka(1), "-100.00");
    EXPECT_EQ(gotowka(2), "100.00");
    // Without positions the currency writes nothing.
    EXPECT_TRUE(log.isEmpty());

    // A second object reads the row back, so the values come from the database and not from what p
    // still holds.
    cash::TePrzesMK r(db());
    ASSERT_TRUE(r.GetByID(id));
    EXPECT_EQ(r.NrDok, p->NrDok);
    EXPECT_EQ(r.Kwota.toDecimalString(2), QStringLiteral("100.00"));
    EXPECT_EQ(r.KasaIDOd, 1);
    EXPECT_EQ(r.UzytkownikID, 4);
    // A missing row leaves the properties as they were.
    EXPECT_FALSE(r.GetByID(id + 50));
    EXPECT_EQ(r.ID, id);

    // The flow follows the changed amount: till 2 shows 30.00, not 130.00.
    r.Kwota = Currency::fromInt(30);
    r.Update();
    EXPECT_EQ(gotowka(2), "30.00");
}

TEST_F(TePrzesMKTest, InsideTheCallersTransactionNothingIsCommitted)
{
    {
        auto tx = db::Transaction::begin(db());
        // If Insert committed on its own, the row would survive this rollback and the count below
        // would be 1.
        przesuniecie("100.00")->Insert();
        tx.rollback();
    }
    EXPECT_EQ(rows("select count(*) from przesmk"), "0");
    {
        auto tx = db::Transaction::begin(db());
        przesuniecie("100.00")->Insert();
        tx.commitOrThrow();
    }
    EXPECT_EQ(rows("select count(*) from przesmk"), "1");
}

TEST_F(TePrzesMKTest, CurrencyIsPaidOutOfTheSourceAndTakenIntoTheTargetOrNothingStays)
{
    // With a cash amount of zero, the currency position is what this transfer moves.
    auto p = przesuniecie("0");
    p->Waluta().DodajPozycje(1, Currency::fromInt(50), Currency(), 0, false);
    const qint32 id = p->Insert();
    // The payout comes first, so a shortage stops the transfer before the target takes anything
    // in. Its entry already holds the document's id, so the key is known by then.
    EXPECT_EQ(log, (QStringList{QStringLiteral("rozchód kasa 1 typ 109 dok %1").arg(id),
                                QStringLiteral("przychód kasa 2")}));

    // A shortage in the source till: the error reaches the caller, no row stays.
    auto brak = przesuniecie("10");
    brak->Waluta().DodajPozycje(1, Currency::fromInt(500), Currency(), 0, false);
    // waluta now points to the second transfer's currency, so the first one is unaffected.
    waluta->brak = true;
    EXPECT_THROW(brak->Insert(), std::runtime_error);
    EXPECT_EQ(brak->ID, 0);
    // The one row left is the first transfer's.
    EXPECT_EQ(rows("select count(*) from przesmk"), "1");
    EXPECT_FALSE(db::inTransaction(db()));
}

TEST_F(TePrzesMKTest, PrintoutTwoHundredPrintsTheBuiltInTemplate)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    Drukarka drukarka;
    IPrintFactory *poprzednia = PrintFactory();
    SetPrintFactory(&drukarka);
    // The words are fixed and do not match 1234.50; the check is that the hook's text reaches the
    // printout.
    cash::TekstyWydrukow().KwotaSlowniePLN = [](Currency) { return QStringLiteral("sto dwadzieścia zł"); };

    auto p = przesuniecie("1234.50");
    p->Insert();
    EXPECT_TRUE(p->Drukuj(QStringLiteral("DRUK2")));
    // Gone from the database: an empty record, still printed.
    exec(QStringLiteral("delete from przesmk"));
    EXPECT_TRUE(p->Drukuj(QStringLiteral("DRUK2")));

    // Restored before ASSERT_EQ, which leaves the test on failure: the print factory still points
    // to the local drukarka.
    cash::TekstyWydrukow() = {};
    SetPrintFactory(poprzednia);
    DonePrintManager();

    ASSERT_EQ(drukarka.wydruki.size(), 2);
    const QString t = drukarka.wydruki[0];
    EXPECT_TRUE(t.startsWith(QStringLiteral("[DRUK2 1 ]"))) << t.toStdString();
    for (const QString &part : {QStringLiteral("PRZESUNIĘCIE MIĘDZYKASOWE NR ") + p->NrDok, QStringLiteral("2024.03.05"),
                                QStringLiteral("Z kasy:  Kasa A"), QStringLiteral("Do kasy: Kasa B"),
                                QStringLiteral("1\u00a0234,50 zł"), QStringLiteral("Słownie: sto dwadzieścia zł"),
                                QStringLiteral("Wystawił: Anna Nowak")})
        EXPECT_TRUE(t.contains(part)) << part.toStdString() << "\n" << t.toStdString();
    EXPECT_FALSE(drukarka.wydruki[1].contains(QStringLiteral("Kasa A")));
}

TEST_F(TePrzesMKTest, PrintoutTwoHundredGoesIntoAFileForThePreview)
{
    auto p = przesuniecie("50.00");
    p->Insert();
    QString plik;
    // No template printer yet: nothing written.
    EXPECT_EQ(p->DrukujDoPliku(plik, QString()), -2);
    EXPECT_TRUE(plik.isEmpty());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
    EXPECT_EQ(p->DrukujDoPliku(plik, QString()), 0);
    // The file is read after the manager is closed, so it has to outlast it; dir keeps the folder
    // until the test ends.
    DonePrintManager();
    ASSERT_FALSE(plik.isEmpty());
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString t = decodeCodePage(f.readAll(), CodePage::Windows1250);
    EXPECT_TRUE(t.contains(QStringLiteral("PRZESUNIĘCIE MIĘDZYKASOWE NR ") + p->NrDok)) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("50,00 zł"))) << t.toStdString();
}
