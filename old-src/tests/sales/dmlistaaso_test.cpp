#include "sales/dmlistaaso.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/scriptedprompt.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::sales {
namespace {

const char *const kPelny = "H;V2024A;20240301;\n"
                           "1;100;Olej 5W30;SZT;5900000000011\n"
                           "2;100;5900000000012\n"
                           "1;200;Płyn;L;5900000000021\n"
                           "2;200;5900000000022\n"
                           "1;300;Gazeta;SZT;9770000000001\n"
                           "9;3;2\n";

class ListaAsoTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        import = root.path() + QStringLiteral("/import/");
        arch = root.path() + QStringLiteral("/arch/");
        current = root.path() + QStringLiteral("/cwd/");
        for (const QString &d : {import, arch, current})
            QDir().mkpath(d);
        reg->WriteString(QStringLiteral("SAP"), QStringLiteral("SAPDirImport"), import);
        reg->WriteString(QStringLiteral("SAP"), QStringLiteral("SAPDirArch"), arch);
        clock.setNow(QDate(2024, 3, 5), QTime(10, 0));
        dm = std::make_unique<TdmListaAsort>(db(), *reg, clock);
        dm->SetCurrentDir(current);
        exec(QStringLiteral("insert into miary (id, nazwaskr) values (1, 'SZT'), (2, 'L')"));
    }
    void TearDown() override
    {
        SetListaAsort(nullptr);
        UstawListaAsoParam(QString(), QString());
        UstawRodzajStacjiListyAso(2);
    }
    void plik(const QString &folder, const char *text)
    {
        QFile f(folder + QStringLiteral("EANSAP.ZRT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(text).replace("\n", "\r\n"));
    }
    QString wersja() { return reg->ReadStringEx(QStringLiteral("SAP"), QStringLiteral("ListaAsoVer"), QStringLiteral("-")); }
    void staraLista() { exec(QStringLiteral("insert into listaaso (id, nazwa, ean) values (1, 'Stara', '111')")); }

    QTemporaryDir root;
    QString import, arch, current;
    std::unique_ptr<TRegAccess> reg;
    test::ManualClock clock;
    std::unique_ptr<TdmListaAsort> dm;
};

TEST_F(ListaAsoTest, ACompleteFileReplacesTheListStoresItsVersionAndIsArchived)
{
    staraLista();
    plik(import, kPelny);
    EXPECT_FALSE(dm->ImportListaAso());
    EXPECT_EQ(dm->IloscZaimportowanychTow, 5);
    EXPECT_EQ(rows("select id, indtow, nazwa, jedmiary, ean, wiodacy from listaaso order by id"),
              "1 100 Olej 5W30 SZT 5900000000011 1 | 2 100 Olej 5W30 SZT 5900000000012 0 | "
              "3 200 Płyn L 5900000000021 1 | 4 200 Płyn L 5900000000022 0 | "
              "5 300 Gazeta SZT 9770000000001 1");
    EXPECT_EQ(wersja(), QStringLiteral("V2024A"));
    EXPECT_FALSE(QFile::exists(import + QStringLiteral("EANSAP.ZRT")));
    EXPECT_TRUE(QFile::exists(arch + QStringLiteral("EANSAP.ZRT")));
}

TEST_F(ListaAsoTest, AnIncompleteFileChangesNothingWhereverItIsRead)
{
    staraLista();
    const char *const niepelny = "H;V2024B;20240301;\n"
                                 "1;100;Olej;SZT;5900000000011\n"
                                 "2;100;5900000000012\n"
                                 "2;100;5900000000013\n"
                                 "9;3;1\n";
    plik(import, niepelny);
    dm->ImportListaAso();
    EXPECT_TRUE(QFile::exists(import + QStringLiteral("EANSAP.ZRT")));
    QFile::remove(import + QStringLiteral("EANSAP.ZRT"));
    // No file in the import folder: the current folder's is checked as well.
    plik(current, niepelny);
    dm->ImportListaAso();
    EXPECT_EQ(rows("select id, nazwa from listaaso"), "1 Stara");
    EXPECT_EQ(wersja(), QStringLiteral("-"));
    // A complete one there is taken.
    plik(current, kPelny);
    dm->ImportListaAso();
    EXPECT_EQ(dm->IloscZaimportowanychTow, 5);
}

TEST_F(ListaAsoTest, TheSameVersionIsImportedOnlyIntoAnEmptyTableAndAFutureListWaits)
{
    reg->WriteString(QStringLiteral("SAP"), QStringLiteral("ListaAsoVer"), QStringLiteral("v2024a"));
    staraLista();
    dm->CopyListaTXTToArch = false;
    plik(import, kPelny);
    // Stored "v2024a" reads in capitals: the same version as the file's.
    dm->ImportListaAso();
    EXPECT_EQ(rows("select count(*) from listaaso"), "1");
    exec(QStringLiteral("delete from listaaso"));
    dm->ImportListaAso();
    EXPECT_EQ(rows("select count(*) from listaaso"), "5");

    // A new version dated tomorrow waits while the table holds rows.
    plik(import, "H;V2024C;20240306;\n1;100;Olej;SZT;590\n9;1;0\n");
    dm->ImportListaAso();
    EXPECT_EQ(rows("select count(*) from listaaso"), "5");
    clock.setNow(QDate(2024, 3, 6), QTime(0, 1));
    dm->ImportListaAso();
    EXPECT_EQ(rows("select count(*) from listaaso"), "1");
    EXPECT_EQ(wersja(), QStringLiteral("V2024C"));

    // Without the version test it is always read, and no version is stored.
    dm->ImportBEzSprListaAsoVer = true;
    plik(import, kPelny);
    dm->ImportListaAso();
    EXPECT_EQ(rows("select count(*) from listaaso"), "5");
    EXPECT_EQ(wersja(), QStringLiteral("V2024C"));
}

TEST_F(ListaAsoTest, ABarcodeOfAnotherIndexStopsTheImportWithTheOldListIntact)
{
    staraLista();
    plik(import, "H;V2024D;20240301;\n1;100;Olej;SZT;590\n2;999;591\n9;1;1\n");
    try {
        dm->ImportListaAso();
        FAIL() << "no exception";
    } catch (const EListaAso &e) {
        EXPECT_EQ(QString::fromStdString(e.what()), QStringLiteral("Błąd w pliku Listy Asortymentowej !"));
    }
    EXPECT_EQ(rows("select id, nazwa from listaaso"), "1 Stara");
    EXPECT_EQ(wersja(), QString()); // written empty when missing, and no version stored
    // A header with a date that is no number stops before the table is touched.
    plik(import, "H;V2024E;2024XX01;\n1;100;Olej;SZT;590\n9;1;0\n");
    EXPECT_THROW(dm->ImportListaAso(), std::invalid_argument);
    EXPECT_EQ(rows("select id, nazwa from listaaso"), "1 Stara");
}

TEST_F(ListaAsoTest, BarcodeChecksFollowTheSwitchesTheStationKindAndTheList)
{
    exec(QStringLiteral("insert into listaaso (id, nazwa, indtow, jedmiary, ean, wiodacy) values "
                        "(1, 'Olej', '100', 'SZT', '590', 1)"));
    UstawListaAsoParam(QStringLiteral("2"), QStringLiteral("2"));
    // No module yet and none can be made (no main session): 3, except a press code.
    EXPECT_EQ(SprawdzEANListaAso(QStringLiteral("590"), 1), 3);
    EXPECT_EQ(SprawdzEANListaAso(QStringLiteral("9771234"), 1), 0);
    SetListaAsort(std::make_unique<TdmListaAsort>(db(), *reg, clock));
    struct Case
    {
        const char *name;
        const char *ean;
        qint32 jedn;
        int expected;
    };
    const Case cases[] = {
        {"on the list with its unit", "590", 1, 0},
        {"on the list, no unit given", "590", 0, 0},
        {"not on the list", "591", 1, 1},
        {"on the list under another unit", "590", 2, 2},
        {"an unknown unit", "590", 77, 2},
        {"a press code is never looked up", "977999", 1, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(SprawdzEANListaAso(QString::fromLatin1(k.ean), k.jedn), k.expected);
    }
    UstawRodzajStacjiListyAso(1);
    EXPECT_EQ(SprawdzEANListaAso(QStringLiteral("591"), 1), 0);
    UstawRodzajStacjiListyAso(0);
    UstawListaAsoParam(QStringLiteral("2"), QString());
    EXPECT_EQ(SprawdzEANListaAso(QStringLiteral("591"), 1), 0);

    QString indeks;
    EXPECT_TRUE(ListaAsoGetIndeks(QStringLiteral("590"), QStringLiteral("SZT"), indeks));
    EXPECT_EQ(indeks, QStringLiteral("100"));
    EXPECT_FALSE(ListaAsoGetIndeks(QStringLiteral("590"), QStringLiteral("L"), indeks));
}

TEST_F(ListaAsoTest, TheCardCheckWantsTheListAndAnItemCardAndShowsWhatIsMissing)
{
    exec(QStringLiteral("insert into listaaso (id, nazwa, indtow, jedmiary, ean, wiodacy) values "
                        "(1, 'Olej', '100', 'SZT', '590', 1), (2, 'Płyn', '200', 'L', '592', 1);"
                        "insert into kodkreskowy (id, tableid, recid, kodkresk) values (1, 2, 1, '590'), (2, 2, 2, '592')"));
    test::addGoods(db(), {.ID = 1, .Nazwa = "Olej", .IndTow = "100"});
    test::addGoods(db(), {.ID = 2, .Nazwa = "Płyn"});
    UstawListaAsoParam(QStringLiteral("2"), QStringLiteral("1"));
    SetListaAsort(std::make_unique<TdmListaAsort>(db(), *reg, clock));
    test::ScriptedPrompt prompt;
    EXPECT_TRUE(SprawdzEANListaAsoKartoteka(QStringLiteral("590"), true));
    EXPECT_FALSE(SprawdzEANListaAsoKartoteka(QStringLiteral("591"), true));
    EXPECT_FALSE(SprawdzEANListaAsoKartoteka(QStringLiteral("592"), true));
    EXPECT_FALSE(SprawdzEANListaAsoKartoteka(QStringLiteral("591"), false));
    EXPECT_TRUE(SprawdzEANListaAsoKartoteka(QStringLiteral("977"), true));
    EXPECT_EQ(prompt.texts, QStringList({QStringLiteral("Nie znaleziono Kodu Kreskowego w Liście Asortymentowej"),
                                         QStringLiteral("Nie znaleziono Kodu Kreskowego w Kartotece")}));
    EXPECT_EQ(prompt.captions.value(0), QStringLiteral("Błąd"));
}

// A pick window that answers with a given row and records the scanned codes.
class FakeOkno : public IOknoListyAso
{
public:
    explicit FakeOkno(goods::TPozycjaListyAso row, QStringList *scans, TdmListaAsort *dm)
        : m_row(std::move(row)), m_scans(scans), m_dm(dm) {}
    bool Wybierz(goods::TPozycjaListyAso &wybrana) override
    {
        m_dm->SetBarCodeToLista(QStringLiteral("590"));
        wybrana = m_row;
        return !m_row.Nazwa.isEmpty();
    }
    void BarCodeReaden(const QString &kod) override { *m_scans << kod; }

private:
    goods::TPozycjaListyAso m_row;
    QStringList *m_scans;
    TdmListaAsort *m_dm;
};

TEST_F(ListaAsoTest, APickedRowNeedsAKnownUnit)
{
    test::ScriptedPrompt prompt;
    QStringList scans;
    goods::TPozycjaListyAso row{QStringLiteral("Olej"), QStringLiteral("100"), QStringLiteral("590"),
                                QStringLiteral("KG")};
    SetOknoListyAsoFabryka([&](const QSqlDatabase &) { return std::make_unique<FakeOkno>(row, &scans, dm.get()); });
    goods::TPozycjaListyAso got;
    EXPECT_FALSE(dm->GetAsoFromList(&got));
    EXPECT_EQ(prompt.texts.value(0), QStringLiteral("Brak jednostki miary  (Nazwa Skr.) \" KG \"  !!!!"));
    EXPECT_EQ(prompt.captions.value(0), QStringLiteral("BŁĄD"));
    row.JednSkr = QStringLiteral("SZT");
    EXPECT_TRUE(dm->GetAsoFromList(&got));
    EXPECT_EQ(got.Indeks, QStringLiteral("100"));
    EXPECT_EQ(scans, QStringList({QStringLiteral("590"), QStringLiteral("590")}));
    // Closed: a scan goes nowhere.
    dm->SetBarCodeToLista(QStringLiteral("591"));
    EXPECT_EQ(scans.size(), 2);
    row.Nazwa.clear();
    EXPECT_FALSE(dm->GetAsoFromList(&got));
    SetOknoListyAsoFabryka({});
}

TEST(ListaAsoWindowText, TheQueryFollowsTheSortAndTheFilterAndTheFirstApostropheTurns)
{
    QString col;
    EXPECT_EQ(ListaAsoSql(0, false, &col),
              QStringLiteral("SELECT  L.ID, L.Nazwa,L.IndTow,L.JedMiary, l.EAN, L.wiodacy FROM ListaAso L ORDER By L.Nazwa"));
    EXPECT_EQ(col, QStringLiteral("NAZWA"));
    EXPECT_TRUE(ListaAsoSql(1, true, &col).contains(
        QStringLiteral("WHERE L.EAN not in (select kodKresk from kodkreskowy where TableID=2) ORDER By L.EAN")));
    EXPECT_EQ(col, QStringLiteral("EAN"));
    EXPECT_TRUE(ListaAsoSql(2, false, &col).endsWith(QStringLiteral("ORDER By L.IndTow")));
    EXPECT_EQ(col, QStringLiteral("IndTow"));
    EXPECT_EQ(NazwaZListyAso(QStringLiteral("O'Neil's")), QStringLiteral("O`Neil's"));
    EXPECT_EQ(NazwaZListyAso(QStringLiteral("Olej")), QStringLiteral("Olej"));
}

} // namespace
} // namespace vask::sales

namespace vask::sales {
namespace {

TEST_F(ListaAsoTest, TheGoodsCardReachesTheListThroughItsInterface)
{
    exec(QStringLiteral("insert into listaaso (id, nazwa, indtow, jedmiary, ean, wiodacy) values (1, 'Olej', '100', 'SZT', '590', 1)"));
    UstawListaAsoParam(QStringLiteral("2"), QStringLiteral("2"));
    SetListaAsort(std::make_unique<TdmListaAsort>(db(), *reg, clock));
    EXPECT_EQ(goods::listaAso().SprawdzEANListaAso(QStringLiteral("590"), 1), 3); // the stand-in
    goods::setListaAso(ListaAsort());
    goods::IListaAso &lista = goods::listaAso();
    EXPECT_EQ(lista.GetListaAsoParam1(), QStringLiteral("2"));
    EXPECT_EQ(lista.SprawdzEANListaAso(QStringLiteral("590"), 2), 2);
    QString indeks;
    EXPECT_TRUE(lista.ListaAsoGetIndeks(QStringLiteral("590"), QStringLiteral("SZT"), &indeks));
    EXPECT_EQ(indeks, QStringLiteral("100"));
    goods::setListaAso(nullptr);
}

} // namespace
} // namespace vask::sales
