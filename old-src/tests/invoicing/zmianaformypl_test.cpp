/*
 * Exercises changing the payment form of an invoice or a till receipt against a test database,
 * with scripted prompts, dialog, currency module and clock. The fixture sets a user, a time and
 * two payment forms; the tests then write documents and reports with direct SQL and run Zmien or
 * ZmienParagon. They compare the returned result with the traces it leaves: prompt texts, recorded
 * dialog calls, operlog rows and the datamod stamp. The scripts and recordings last for a whole
 * test, so the loops over tables of cases clear what they compare before running the next case.
 */
#include "invoicing/zmianaformypl.h"

#include "admin/uprawnienia.h"
#include "browserfixture.h"
#include "tills/payments/fakeedformyplat.h"
#include "core/settings/logoper.h"
#include "core/settings/multilangman.h"
#include "invoicing/ui/fviewdokrozch.h"
#include "support/manualclock.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTableView>

namespace vask::invoicing {
namespace {

constexpr qint64 kGotowkaWZ = 0x1000000;

// A currency module that answers stored positions of one direction.
struct WalutaSkrypt
{
    // Both directions can be filled at once, so a test can put money on the side that should not
    // be read and see that it has no effect.
    QList<cash::TPozWaluty> przychod, rozchod;
    // Kept here and not in the fake, because the factory hands the fake over as a unique_ptr and
    // the record has to outlast it.
    QStringList wywolania;
};

// The positions stay empty until one of the two loads is called. The script is held by reference,
// so it must outlive the fake, and a test may change it up to the moment of the load.
class FakeWaluta : public cash::TdmWalutaObcaNull
{
public:
    explicit FakeWaluta(WalutaSkrypt &s) : m_s(s) {}
    void WczytajWalutePrzych(bool) override
    {
        // Records the ids the caller had set before loading: "przych 30 18" means the incoming
        // positions of document 30 with document type id 18.
        m_s.wywolania << QStringLiteral("przych %1 %2").arg(DokID()).arg(TypDokID());
        m_poz = m_s.przychod;
    }
    void WczytajWaluteRozch(bool) override
    {
        m_s.wywolania << QStringLiteral("rozch %1 %2").arg(DokID()).arg(TypDokID());
        m_poz = m_s.rozchod;
    }
    QList<cash::TPozWaluty> vtPozWaluty() const override { return m_poz; }

private:
    WalutaSkrypt &m_s;
    QList<cash::TPozWaluty> m_poz;
};

// Word 27 of the user's rights steers the checks: Zmien needs bit 0x10, ZmienParagon needs bit
// 0x20, and bit 0x10000 puts a user such as one of group 2 under the time limit in minutes.
class ZmianaFormyPlTest : public test::BrowserTest
{
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the lines below would go on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // Ages are measured from this moment: a receipt made by paragon() at 09:50 is 15 minutes
        // old.
        clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 5)));
        uzytkownik(1, 0x10);
        log = std::make_unique<TdmOperLog>(std::make_shared<FixedSession>(db()));
        log->SetClock(clock);
        vask::test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        vask::test::addPaymentForm(db(), {.ID = 4, .Nazwa = "Karta", .Typ = 4});
    }
    void uzytkownik(qint32 grupa, qint32 slowo27)
    {
        // Starts from the current description and replaces the group and word 27, so the rest of
        // the user stays as it was. Word 27 is overwritten whole: bits from an earlier call are
        // gone unless passed again.
        TRecUzytkownikDesc d = UzytkownikDesc();
        d.ActorID = grupa;
        d.Uprawnienia[27] = slowo27;
        SetUzytkownikDesc(d);
    }
    TWynikZmianyFormyPl zmien(int id)
    {
        TZmianaFormyPlatnosci z(db(), nullptr, &clock, log.get());
        // The script is read when the factory runs, so a test has to fill waluta before calling
        // zmien(). Left empty, it describes a document with no foreign currency.
        z.WalutaObca = [this] { return std::make_unique<FakeWaluta>(waluta); };
        return z.Zmien(id);
    }
    std::string dataMod(int id)
    {
        // Asks whether a stamp exists and not for its value, because the stamp comes from the
        // database's time and cannot be foretold from the test clock.
        return rows(QStringLiteral("select datamod is not null from nagldokrozch where id = %1").arg(id));
    }
    // An invoice made from the receipts with the numbers given (one link each).
    void fakturaZParagonow(int id, std::initializer_list<int> paragony)
    {
        // The 12 marks the invoice as made from a receipt; the dialog later gets it as
        // DotyczyTypDok. It is set for an empty list too, which gives such an invoice without any
        // refdok row.
        dok(id, 1, QStringLiteral("FV/%1/2024").arg(id), 0, 12);
        for (int nr : paragony)
            exec(QStringLiteral("insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) "
                                "values (0, %1, 18, 103, %2)")
                     .arg(id)
                     .arg(nr));
    }
    // Receipt number 'nr' as till transaction 'trId' with its payments in FPL.
    void paragon(int nr, int trId, const QString &platnosci)
    {
        const QDateTime kiedy = vask::test::DT("2024-03-05 09:50");
        vask::test::addSaleTransactionHeader(db(), {.NaglTrID = trId, .NrParagonu = QString::number(nr),
                                                    .Data = kiedy});
        // The line takes the id trId + 1, so two receipts in one test need transaction ids at
        // least two apart, such as 900 and 910.
        vask::test::addTransactionLine(db(), {.ID = trId + 1, .Numer = nr, .Data = kiedy, .TypDok = 12,
                                              .UzytkownikID = 7, .KasaID = 1});
        vask::test::addSalesPosition(db(), {.PozTransakcID = trId + 1, .NaglTrID = trId});
        // The caller passes one or more value lists with %1 in the dokid place. arg() replaces
        // every occurrence of %1, so a text with two payments ties both to the same transaction.
        exec(QStringLiteral("insert into fpldok (id, dokid, tabledok, formaplid, kwota, kwotavat, terminpl) values ") +
             platnosci.arg(trId));
    }

    test::QueuePrompt prompt;
    cash::test::FakeEdFormyPlatInstalacja dialog;
    vask::test::ManualClock clock;
    // Declared after the clock, so it is destroyed before the clock it was given in SetUp.
    std::unique_ptr<TdmOperLog> log;
    WalutaSkrypt waluta;
};

// Each check refuses with its own text, the error icon and no caption, and
// leaves the dialog unopened and the document unstamped; documents beside
// them that the check lets through are changed.
TEST_F(ZmianaFormyPlTest, RefusalsAndWhatEachCheckLetsThrough)
{
    const TZmianaFormyPlTeksty t;
    struct Row
    {
        const char *name;
        // Runs when the standard invoice 10 is already stored, so it can alter that document with
        // an update that names no id, or delete it and build another under the same id.
        std::function<void()> setup;
        QString refusal; // empty: changed
    };
    // The state 16777216 works in opposite ways: a WZ (typdok 3) is allowed with it and refused
    // without it, while an invoice (typdok 1) is refused with it. Types 10 and 4 are refused by
    // their type.
    const std::vector<Row> table = {
        {"invoice", [] {}, {}},
        {"WZ paid in cash", [this] { exec("update nagldokrozch set typdok = 3, standokumentu = 16777216"); }, {}},
        {"WZ not paid in cash", [this] { exec("update nagldokrozch set typdok = 3"); }, t.NieFV},
        {"invoice settled by its WZ", [this] { exec("update nagldokrozch set standokumentu = 16777216"); }, t.NieFV},
        {"invoice correction", [this] { exec("update nagldokrozch set typdok = 10"); }, t.NieFV},
        {"RW", [this] { exec("update nagldokrozch set typdok = 4"); }, t.NieFV},
        {"cash report of its till after it",
         [this] {
             // The report covers till 2 and ends at 10:01, after the document, so it refuses. The
             // next two rows change one condition each, the till to 3 and then the end to 09:59,
             // and both let the change through.
             exec("update nagldokrozch set kasaid = 2");
             exec("insert into naglrapkas (naglrapkasid, kasaid, dataod, datado) values (1, 2, '2024-03-01', '2024-03-05 10:01')");
         },
         t.PrzedRapKas},
        {"cash report of another till",
         [this] {
             exec("update nagldokrozch set kasaid = 3");
             exec("insert into naglrapkas (naglrapkasid, kasaid, dataod, datado) values (1, 2, '2024-03-01', '2024-03-05 10:01')");
         },
         {}},
        {"cash report before it",
         [this] {
             exec("update nagldokrozch set kasaid = 2");
             exec("insert into naglrapkas (naglrapkasid, kasaid, dataod, datado) values (1, 2, '2024-03-01', '2024-03-05 09:59')");
         },
         {}},
        {"D5 after it without the no-limit setting",
         [this] { exec("insert into naglrapd5 (id, dataod, datado) values (1, '2024-03-04', '2024-03-05 10:01')"); },
         t.PrzedD5},
        {"D5 after it, no-limit setting, group 2 under the time limit",
         [this] {
             // The no-limit setting alone does not help group 2 while a time limit is set. The
             // document is still well within the 30 minutes, yet the D5 report refuses it and no
             // question is asked.
             exec("insert into naglrapd5 (id, dataod, datado) values (1, '2024-03-04', '2024-03-05 10:01')");
             global->WriteBool("Dokumenty", "ModyfikacjaFormyPlatnosciBezOgraniczeniaCzasowego", true);
             global->WriteInteger("Dokumenty", "CzasModyfikacjiFormyPlatnosciDokumentu", 30);
             uzytkownik(2, 0x10);
         },
         t.PrzedD5},
        {"group 2 past the deadline with the timed right",
         [this] {
             // At 10:05 the invoice is past a limit of 4 minutes but still within one of 5, as the
             // next row shows. Bit 0x10000 tightens the rule: without it the same user passes
             // under the limit of 4.
             global->WriteInteger("Dokumenty", "CzasModyfikacjiFormyPlatnosciDokumentu", 4);
             uzytkownik(2, 0x10 | 0x10000);
         },
         t.UplynalCzas},
        {"group 2 within the deadline with the timed right",
         [this] {
             global->WriteInteger("Dokumenty", "CzasModyfikacjiFormyPlatnosciDokumentu", 5);
             uzytkownik(2, 0x10 | 0x10000);
         },
         {}},
        {"group 2 past the deadline without the timed right",
         [this] {
             global->WriteInteger("Dokumenty", "CzasModyfikacjiFormyPlatnosciDokumentu", 4);
             uzytkownik(2, 0x10);
         },
         {}},
        {"group 1 past the deadline",
         [this] {
             // The same limit and the same right bits that refused group 2 let group 1 through, so
             // the deadline depends on the group as well.
             global->WriteInteger("Dokumenty", "CzasModyfikacjiFormyPlatnosciDokumentu", 4);
             uzytkownik(1, 0x10 | 0x10000);
         },
         {}},
        {"group 2 with the timed right while the time setting is 0",
         [this] {
             // The invoice is now about two hours old, so this row shows that a setting of 0 means
             // no limit; taken as zero minutes it would refuse.
             clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
             uzytkownik(2, 0x10 | 0x10000);
         },
         {}},
        {"invoice of two receipts",
         [this] {
             // The standard invoice goes first because fakturaZParagonow inserts its own under id
             // 10. Two links refuse here and no link refuses in the next row: an invoice made from
             // receipts needs exactly one.
             exec("delete from nagldokrozch");
             fakturaZParagonow(10, {11, 12});
         },
         t.FVPar},
        {"invoice from receipts without a link",
         [this] {
             exec("delete from nagldokrozch");
             fakturaZParagonow(10, {});
         },
         t.FVPar},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.name);
        // The setups use fixed ids and updates without a where clause, so a document or report
        // left from the row before would be altered with the new one or seen by the checks.
        exec(QStringLiteral("delete from nagldokrozch; delete from naglrapkas; delete from naglrapd5; "
                            "delete from refdok"));
        global->WriteBool(QStringLiteral("Dokumenty"),
                          QStringLiteral("ModyfikacjaFormyPlatnosciBezOgraniczeniaCzasowego"), false);
        global->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("CzasModyfikacjiFormyPlatnosciDokumentu"), 0);
        uzytkownik(1, 0x10);
        clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 5)));
        prompt.texts.clear();
        prompt.captions.clear();
        prompt.icons.clear();
        dialog.puts.clear();
        dok(10, 1, QStringLiteral("FV/10/2024"));
        row.setup();
        const TWynikZmianyFormyPl w = zmien(10);
        if (row.refusal.isEmpty()) {
            EXPECT_EQ(w, TWynikZmianyFormyPl::Zmieniono);
            EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(dialog.puts.size(), 1);
            EXPECT_EQ(dataMod(10), "true");
        } else {
            EXPECT_EQ(w, TWynikZmianyFormyPl::Odmowa);
            EXPECT_EQ(prompt.texts, QStringList{row.refusal});
            EXPECT_EQ(prompt.captions, QStringList{QString()});
            EXPECT_EQ(prompt.icons, QList<Prompt::Icon>{Prompt::Critical});
            EXPECT_TRUE(dialog.puts.isEmpty());
            EXPECT_EQ(dataMod(10), "false");
        }
    }
}

TEST_F(ZmianaFormyPlTest, RefusalTextsWithAKeyComeFromTheTextsFile)
{
    QTemporaryDir texts;
    ASSERT_TRUE(texts.isValid());
    // The manager below gets the path without the extension and the language separately, so the
    // file must be called vask.PL to be found.
    QFile file(texts.path() + QStringLiteral("/vask.PL"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[dlgViewDR]\r\nsTxtNieZmianaFormyPlFV=Tylko faktury\r\n"
                              "sTxtNieZmianaFormyPlFVPar=Jeden paragon\r\n").toUtf8());
    file.close();
    SetMultiLangGlobal(std::make_unique<TMultiLangManager>(texts.path() + QStringLiteral("/vask"), QStringLiteral("PL")));
    // The texts are taken in the constructor: the manager is removed right after it, yet Zmien
    // further down still shows the text from the file. An object built before the manager was set
    // would carry the defaults.
    TZmianaFormyPlatnosci z(db(), nullptr, &clock, log.get());
    // The manager is global. Left in place, it would go on supplying texts to later tests, which
    // expect the defaults.
    SetMultiLangGlobal(nullptr);
    EXPECT_EQ(z.Teksty.NieFV, QStringLiteral("Tylko faktury"));
    EXPECT_EQ(z.Teksty.FVPar, QStringLiteral("Jeden paragon"));
    // The file has no entry for this text, so the default stays.
    EXPECT_EQ(z.Teksty.PrzedD5, TZmianaFormyPlTeksty().PrzedD5);

    dok(90, 3, QStringLiteral("WZ/90/2024"));
    EXPECT_EQ(z.Zmien(90), TWynikZmianyFormyPl::Odmowa);
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Tylko faktury")});
}

TEST_F(ZmianaFormyPlTest, KsefStatesTwoToSixRefuseOnlyWhileKsefIsActive)
{
    global->WriteBool(QStringLiteral("KSEF"), QStringLiteral("OnOff"), true);
    global->WriteDateTime(QStringLiteral("KSEF"), QStringLiteral("ExportStartDate"),
                          QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    const QString ksef = TZmianaFormyPlTeksty().Ksef;
    for (int stan = 0; stan <= 6; ++stan) {
        SCOPED_TRACE(stan);
        // Documents 20 to 26 carry the states 0 to 6, given in the last argument.
        dok(20 + stan, 1, QStringLiteral("FV/%1").arg(stan), 0, 0, 0, 1, QString(), stan);
        prompt.texts.clear();
        const TWynikZmianyFormyPl w = zmien(20 + stan);
        const bool odmowa = stan >= 2;
        EXPECT_EQ(w, odmowa ? TWynikZmianyFormyPl::Odmowa : TWynikZmianyFormyPl::Zmieniono);
        EXPECT_EQ(prompt.texts, odmowa ? QStringList{ksef} : QStringList{});
        EXPECT_EQ(dataMod(20 + stan), odmowa ? "false" : "true");
    }
    // Before the export start KSeF is not active: state 2 passes.
    clock.setNow(QDateTime(QDate(2023, 12, 31), QTime(23, 0)));
    prompt.texts.clear();
    // Document 22 was refused in the loop, and since then the clock alone has moved, to one hour
    // before the export start. The current time therefore decides whether KSeF is active, and not
    // the date of the document.
    EXPECT_EQ(zmien(22), TWynikZmianyFormyPl::Zmieniono);
    EXPECT_TRUE(prompt.texts.isEmpty());
}

TEST_F(ZmianaFormyPlTest, ForeignCurrencyOfTheDocumentsDirectionRefuses)
{
    const QString text = QStringLiteral("Nie można zmienić formy płatności dokumentu zapłaconego walutą obcą !");
    struct Row
    {
        const char *name;
        int razemwartosc;
        QList<cash::TPozWaluty> przychod, rozchod;
        QString load;
        bool refused;
    };
    // The raw value of Currency has four decimal places, so 43000 is 4.30.
    const cash::TPozWaluty euro{2, Currency::fromInt(10), Currency::fromRaw(43000), 0, {}, {}};
    // The sign of razemwartosc picks the side: above zero the incoming positions are loaded, at
    // zero or below the paid out ones. The two rows with euros on the other side pass, so that
    // side is not consulted.
    const std::vector<Row> table = {
        {"sale paid in euro", 12300, {euro}, {}, QStringLiteral("przych 30 18"), true},
        {"sale, euro paid out only", 12300, {}, {euro}, QStringLiteral("przych 30 18"), false},
        {"payout in euro", -12300, {}, {euro}, QStringLiteral("rozch 30 18"), true},
        {"zero amount reads the payouts", 0, {euro}, {}, QStringLiteral("rozch 30 18"), false},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.name);
        exec(QStringLiteral("delete from nagldokrozch"));
        dok(30, 1, QStringLiteral("FV/30/2024"));
        exec(QStringLiteral("update nagldokrozch set razemwartosc = %1").arg(row.razemwartosc));
        // Also empties the list of calls, so the comparison below shows that this turn made
        // exactly one load.
        waluta = {};
        waluta.przychod = row.przychod;
        waluta.rozchod = row.rozchod;
        prompt.texts.clear();
        dialog.puts.clear();
        const TWynikZmianyFormyPl w = zmien(30);
        EXPECT_EQ(waluta.wywolania, QStringList{row.load});
        EXPECT_EQ(w, row.refused ? TWynikZmianyFormyPl::Odmowa : TWynikZmianyFormyPl::Zmieniono);
        EXPECT_EQ(prompt.texts, row.refused ? QStringList{text} : QStringList{});
        if (!row.refused) {
            ASSERT_EQ(dialog.puts.size(), 1);
            // A payout is given to the dialog with the sign -1.
            EXPECT_EQ(dialog.puts[0].Minus, row.razemwartosc <= 0 ? -1 : 1);
        }
    }
}

// Before the last D5 with the no-limit setting, groups 0 and 1 (and others
// while the time setting is 0) are asked; Yes logs the consent and goes on,
// No changes nothing.
TEST_F(ZmianaFormyPlTest, BeforeTheLastD5TheQuestionDecides)
{
    global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaFormyPlatnosciBezOgraniczeniaCzasowego"),
                      true);
    // The end at 11:00 lies after the invoices and even after the test clock, so all five rows
    // meet the question.
    exec(QStringLiteral("insert into naglrapd5 (id, dataod, datado) values (1, '2024-03-04', '2024-03-05 11:00')"));
    const QString pytanie = TZmianaFormyPlTeksty().PytanieD5;
    // The log ends every description with a full stop.
    struct Row
    {
        qint32 grupa;
        Prompt::StandardButton odpowiedz;
    };
    int id = 40;
    // Group 5 is asked like groups 0 and 1 because no time limit is set in this test. With a limit
    // of 30, group 2 is refused outright in the table of refusals above.
    for (const Row &row : std::vector<Row>{{0, Prompt::Yes}, {1, Prompt::No}, {1, Prompt::Yes},
                                           {0, Prompt::No}, {5, Prompt::Yes}}) {
        SCOPED_TRACE(testing::Message() << "group " << row.grupa << " answer " << int(row.odpowiedz));
        // Runs from 41 to 45. With a new document for each turn, the stamp left by a Yes cannot be
        // found by the No that follows.
        ++id;
        dok(id, 1, QStringLiteral("FV/%1/2024").arg(id));
        uzytkownik(row.grupa, 0x10);
        exec(QStringLiteral("delete from operlog"));
        prompt.texts.clear();
        prompt.icons.clear();
        prompt.answers = {row.odpowiedz};
        dialog.puts.clear();
        const TWynikZmianyFormyPl w = zmien(id);
        EXPECT_EQ(prompt.texts, QStringList{pytanie});
        EXPECT_EQ(prompt.icons, QList<Prompt::Icon>{Prompt::Question});
        if (row.odpowiedz == Prompt::Yes) {
            EXPECT_EQ(w, TWynikZmianyFormyPl::Zmieniono);
            // The five columns come back as one string. The log was emptied before the change, so
            // this also shows that the consent is written just once.
            EXPECT_EQ(rows("select kategoria, gdzie, stara_wartosc, nowa_wartosc, opis from operlog"),
                      QStringLiteral("MODYFIKACJA DANYCH PŁATNOŚCI PŁATNOŚCI po wykonaniu Raportu Dobowego D5 "
                                     "Użytkownik wyraził zgodę Dok: FAKTURA FV/%1/2024.")
                          .arg(id)
                          .toStdString());
            EXPECT_EQ(dialog.puts.size(), 1);
            EXPECT_EQ(dataMod(id), "true");
        } else {
            EXPECT_EQ(w, TWynikZmianyFormyPl::Anulowano);
            EXPECT_EQ(rows("select count(*) from operlog"), "0");
            EXPECT_TRUE(dialog.puts.isEmpty());
            EXPECT_EQ(dataMod(id), "false");
        }
    }
}

TEST_F(ZmianaFormyPlTest, InvoiceFromAReceiptChangesTheReceiptWithItsPaymentSums)
{
    fakturaZParagonow(50, {4711});
    // Gives the invoice values that must reach the dialog. The zeros expected for the receipt
    // further down then show that they are not carried over to it.
    exec(QStringLiteral("update nagldokrozch set standokumentu = 2, splitpayment = 1, kontrahid = 3 where id = 50"));
    // The dialog must get the sums of both payments: 30.00 + 20.50 = 50.50 and, for VAT, 5.61 +
    // 3.83 = 9.44, seen below as raw 505000 and 94400.
    paragon(4711, 900, QStringLiteral("(0, %1, 104, 1, 30.00, 5.61, 0), (0, %1, 104, 4, 20.50, 3.83, 0)"));
    // A receipt of another number is not the one linked.
    paragon(4712, 910, QStringLiteral("(0, %1, 104, 1, 99.00, 9.00, 0)"));
    // These are the answers the fake dialog gives for the invoice; the change has to read them
    // back and preset them for the receipt.
    dialog.skrypt.formaPlID = 4;
    dialog.skrypt.terminPlat = 7;
    dialog.skrypt.naKarteID = 4;
    dialog.skrypt.naKarte = Currency::fromRaw(123400);

    ASSERT_EQ(zmien(50), TWynikZmianyFormyPl::Zmieniono);
    // The single exec shows that the user is asked once. The invoice is saved and the answers are
    // fetched with get; then the receipt is put in, preset with them and saved without being
    // shown. The order matters, as the presets come from the invoice's answers.
    EXPECT_EQ(dialog.log, (QStringList{QStringLiteral("waluta 0"), QStringLiteral("put 50 1"), QStringLiteral("exec"),
                                       QStringLiteral("zapisz 0"), QStringLiteral("get"), QStringLiteral("put 900 12"),
                                       QStringLiteral("forma 4"), QStringLiteral("termin 7"), QStringLiteral("karta 4"),
                                       QStringLiteral("na karte 12.34"), QStringLiteral("zapisz 1")}));
    ASSERT_EQ(dialog.puts.size(), 2);
    const cash::test::TFakePutData &fv = dialog.puts[0];
    EXPECT_EQ(fv.DotyczyTypDok, 12);
    EXPECT_EQ(fv.StanDok, 2);
    EXPECT_EQ(fv.KontrahID, 3);
    EXPECT_EQ(fv.SplitPayment, 1);
    EXPECT_EQ(fv.Kwota, Currency::fromInt(123));
    EXPECT_EQ(fv.KwotaVAT, Currency::fromInt(23));
    EXPECT_EQ(fv.Minus, 1);
    EXPECT_EQ(fv.TrybPracy, 0);
    const cash::test::TFakePutData &par = dialog.puts[1];
    // The receipt is passed by its transaction id 900, while the link in refdok holds its number
    // 4711, so the number has to be looked up first.
    EXPECT_EQ(par.DokID, 900);
    EXPECT_EQ(par.TypDok, 12);
    EXPECT_EQ(par.DotyczyTypDok, 0);
    EXPECT_EQ(par.StanDok, 0);
    EXPECT_EQ(par.KontrahID, 0);
    EXPECT_EQ(par.SplitPayment, 0);
    EXPECT_EQ(par.Kwota, Currency::fromRaw(505000));
    EXPECT_EQ(par.KwotaVAT, Currency::fromRaw(94400));
    EXPECT_EQ(par.Minus, 1);
    EXPECT_EQ(par.TrybPracy, 0);
    // The stamp is the database's time, not the test clock's 2024.
    EXPECT_EQ(rows("select datamod > localtimestamp - interval '1 hour' from nagldokrozch where id = 50"), "true");
}

TEST_F(ZmianaFormyPlTest, ReceiptWithoutCardAmountGetsNoCardPreset)
{
    fakturaZParagonow(51, {4800});
    paragon(4800, 920, QStringLiteral("(0, %1, 104, 1, 10.00, 1.87, 0)"));
    // No card amount is scripted here, so the card preset has to be left out while the receipt is
    // still saved as the last step.
    dialog.skrypt.formaPlID = 1;
    ASSERT_EQ(zmien(51), TWynikZmianyFormyPl::Zmieniono);
    EXPECT_FALSE(dialog.log.join(QLatin1Char('|')).contains(QStringLiteral("karta")))
        << dialog.log.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialog.log.last(), QStringLiteral("zapisz 1"));
}

TEST_F(ZmianaFormyPlTest, WhatTheDialogAnswersDecidesTheFollowUp)
{
    struct Row
    {
        const char *name;
        int wynik;
        bool terminalBlad;
        TWynikZmianyFormyPl oczekiwany;
        QStringList log;
        const char *stamped;
    };
    // In the terminal row zapisz 0 is logged but get is not: the failure shows up during the save,
    // after which no answers are fetched and no stamp is set.
    const std::vector<Row> table = {
        {"cancelled", 2, false, TWynikZmianyFormyPl::Anulowano,
         {QStringLiteral("waluta 0"), QStringLiteral("put 60 1"), QStringLiteral("exec")}, "false"},
        {"terminal failed", cash::EdFormyPlatOK, true, TWynikZmianyFormyPl::BladTerminala,
         {QStringLiteral("waluta 0"), QStringLiteral("put 60 1"), QStringLiteral("exec"), QStringLiteral("zapisz 0")},
         "false"},
        {"saved", cash::EdFormyPlatOK, false, TWynikZmianyFormyPl::Zmieniono,
         {QStringLiteral("waluta 0"), QStringLiteral("put 60 1"), QStringLiteral("exec"), QStringLiteral("zapisz 0"),
          QStringLiteral("get")},
         "true"},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.name);
        // The ids 60, 930 and 931 are used again in each turn, so the tables filled by the two
        // helpers below have to be emptied first.
        exec(QStringLiteral("delete from nagldokrozch; delete from refdok; delete from nagltr; delete from fpldok; "
                            "delete from pozdokrozch; delete from poztrsprz"));
        // An invoice from a receipt: a failed terminal leaves its receipt alone too.
        fakturaZParagonow(60, {4900});
        paragon(4900, 930, QStringLiteral("(0, %1, 104, 1, 10.00, 1.87, 0)"));
        dialog.log.clear();
        dialog.skrypt.wynik = row.wynik;
        dialog.skrypt.terminalBlad = row.terminalBlad;
        EXPECT_EQ(zmien(60), row.oczekiwany);
        QStringList log = dialog.log;
        // A saved change goes on with the receipt, so its log is cut to the length listed in the
        // row. The other two logs are compared whole, which proves that no receipt step follows a
        // cancel or a failed terminal.
        if (row.oczekiwany == TWynikZmianyFormyPl::Zmieniono)
            log = log.mid(0, row.log.size());
        EXPECT_EQ(log, row.log);
        EXPECT_EQ(dataMod(60), row.stamped);
    }
}

TEST_F(ZmianaFormyPlTest, WithoutTheDialogOrTheRightNothingIsAskedOrChanged)
{
    // With this report and setting, a user of group 1 would get the D5 question. That it does not
    // appear below shows that the right and the dialog factory are checked before it.
    exec(QStringLiteral("insert into naglrapd5 (id, dataod, datado) values (1, '2024-03-04', '2024-03-05 11:00')"));
    global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("ModyfikacjaFormyPlatnosciBezOgraniczeniaCzasowego"),
                      true);
    dok(70, 1, QStringLiteral("FV/70/2024"));

    uzytkownik(1, 0x20);
    EXPECT_EQ(zmien(70), TWynikZmianyFormyPl::Odmowa);
    EXPECT_EQ(prompt.texts, QStringList{RightsRefusalText()});

    uzytkownik(1, 0x10);
    prompt.texts.clear();
    // The call returns the factory it replaces. It must be put back, because the setting lives
    // outside this test's objects.
    const cash::TEdFormyPlatFabryka zainstalowana = cash::SetEdFormyPlatFabryka({});
    EXPECT_EQ(zmien(70), TWynikZmianyFormyPl::BrakModulu);
    cash::SetEdFormyPlatFabryka(zainstalowana);
    EXPECT_EQ(prompt.texts, QStringList{cash::BrakEdFormyPlatTekst()});
    // The icons were not cleared after the rights refusal, so the last one belongs to this call.
    EXPECT_EQ(prompt.icons.last(), Prompt::Critical);

    EXPECT_EQ(dialog.utworzone, 0);
    EXPECT_EQ(dataMod(70), "false");
    EXPECT_EQ(rows("select count(*) from operlog"), "0");
}

TEST_F(ZmianaFormyPlTest, BrowserActionFollowsTheRightAndKeepsTheRow)
{
    dok(80, 1, QStringLiteral("FV/80/2024"));
    dok(81, 1, QStringLiteral("FV/81/2024"), 0, 0, 0, 1, QString(), 0, QStringLiteral("2024-03-05 10:02"));
    dok(82, 1, QStringLiteral("FV/82/2024"), 0, 0, 0, 1, QString(), 0, QStringLiteral("2024-03-05 10:03"));
    auto otworz = [this] {
        auto w = std::make_unique<TFViewDokRozch>(nullptr, db());
        // The unique_ptr owns the window; if closing also deleted it, it would be freed twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->Zegar = &clock;
        w->show();
        w->cbData->setChecked(false);
        w->OdswiezNaglowki();
        return w;
    };
    auto przycisk = [](TFViewDokRozch &w) {
        // The button's object name is its Polish caption. findChild returns null when nothing
        // matches, hence the assert before its first use.
        return w.findChild<QPushButton *>(QStringLiteral("Zmień formę płatn."));
    };

    uzytkownik(1, 0x20);
    {
        // This window closes with the block. The right is changed afterwards and a second window
        // opened, whose action is set up under the new right.
        auto w = otworz();
        ASSERT_NE(w->caZmienFormePl, nullptr);
        EXPECT_FALSE(w->caZmienFormePl->isVisible());
        EXPECT_FALSE(w->caZmienFormePl->isEnabled());
        ASSERT_NE(przycisk(*w), nullptr);
        EXPECT_TRUE(przycisk(*w)->isHidden());
        // Reached anyway, the right is checked again.
        w->caZmienFormePlExecute();
        EXPECT_EQ(prompt.texts, QStringList{RightsRefusalText()});
        EXPECT_EQ(dialog.utworzone, 0);
    }

    uzytkownik(1, 0x10);
    prompt.texts.clear();
    auto w = otworz();
    EXPECT_TRUE(w->caZmienFormePl->isVisible());
    EXPECT_TRUE(w->caZmienFormePl->isEnabled());
    EXPECT_FALSE(przycisk(*w)->isHidden());
    ASSERT_EQ(w->LiczbaWierszy(), 3);
    int wiersz = -1;
    // Finds the row by id, so the test does not rest on the sort order. If 81 is missing, wiersz
    // stays -1 and the assert below stops the test.
    for (int r = 0; r < w->LiczbaWierszy(); ++r)
        if (w->Wartosc(QStringLiteral("ID"), r).toInt() == 81)
            wiersz = r;
    ASSERT_GE(wiersz, 0);
    w->UstawBiezacyWiersz(wiersz);
    przycisk(*w)->click();
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialog.puts.size(), 1);
    EXPECT_EQ(dataMod(81), "true");
    EXPECT_EQ(dataMod(80), "false");
    // Without a row number Wartosc reads the current row, which must still be document 81 after
    // the change.
    EXPECT_EQ(w->Wartosc(QStringLiteral("ID")).toInt(), 81);

    // A failing save is shown and the row is kept as well.
    dialog.skrypt.zapisRzuca = true;
    // The scripted save throws; its message has to end up in the prompt and must not leave the
    // action as an exception.
    w->caZmienFormePl->trigger();
    EXPECT_EQ(prompt.texts, QStringList{QStringLiteral("Terminal nie odpowiada")});
    EXPECT_EQ(w->Wartosc(QStringLiteral("ID")).toInt(), 81);
}

} // namespace
} // namespace vask::invoicing

namespace vask::invoicing {
namespace {

// A receipt of the receipt list: till transaction 300 of till 2 at 09:50,
// paid 30.00 in cash with 5.61 of VAT. Each row one situation; the dialog
// opens only where nothing refuses.
TEST_F(ZmianaFormyPlTest, AReceiptGoesThroughTheSameChecksWithItsOwnCurrencyText)
{
    paragon(77, 300, QStringLiteral("(0, %1, 104, 1, 30, 5.61, 0)"));
    // The till here is 2, while paragon() stores till 1. The cash report of till 2 refuses below,
    // so the till is taken from this structure.
    const TParagonZmianyFormyPl p{300, QStringLiteral("77"), vask::test::DT("2024-03-05 09:50"), 2};
    const TZmianaFormyPlTeksty t;
    struct Row
    {
        const char *name;
        qint32 grupa, slowo27;
        std::function<void()> przygotuj;
        QList<Prompt::StandardButton> odpowiedzi;
        TWynikZmianyFormyPl wynik;
        QStringList teksty;
        int operlog;
    };
    // Named rows_ because the loop also calls the fixture's rows(), which a local of that name
    // would hide.
    const std::vector<Row> rows_ = {
        {"paid in a foreign currency", 0, 0x20,
         [this] {
             cash::TPozWaluty eur;
             eur.WalutaID = 1;
             eur.Ilosc = vask::test::C("2");
             eur.Kurs = vask::test::C("4.3");
             waluta.przychod = {eur};
         },
         {}, TWynikZmianyFormyPl::Odmowa, {t.WalutaObcaParagonu}, 0},
        {"before its till's cash report", 0, 0x20,
         [this] {
             exec("insert into naglrapkas (naglrapkasid, kasaid, dataod, datado) values (1, 2, '2024-03-01', "
                  "'2024-03-05 10:01')");
         },
         {}, TWynikZmianyFormyPl::Odmowa, {t.PrzedRapKas}, 0},
        {"older than the time limit", 5, 0x20 | 0x10000,
         [this] {
             // The receipt of 09:50 is 15 minutes old at 10:05, which is over the limit of 10.
             global->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("CzasModyfikacjiFormyPlatnosciDokumentu"), 10);
         },
         {}, TWynikZmianyFormyPl::Odmowa, {t.UplynalCzas}, 0},
        {"before the last D5", 0, 0x20,
         [this] { exec("insert into naglrapd5 (id, dataod, datado) values (1, '2024-03-04', '2024-03-05 11:00')"); },
         {}, TWynikZmianyFormyPl::Odmowa, {t.PrzedD5}, 0},
        {"before the last D5 let through: No", 0, 0x20,
         [this] {
             exec("insert into naglrapd5 (id, dataod, datado) values (1, '2024-03-04', '2024-03-05 11:00')");
             global->WriteBool(QStringLiteral("Dokumenty"),
                               QStringLiteral("ModyfikacjaFormyPlatnosciBezOgraniczeniaCzasowego"), true);
         },
         {Prompt::No}, TWynikZmianyFormyPl::Anulowano, {t.PytanieD5}, 0},
        {"before the last D5 let through: Yes", 0, 0x20,
         [this] {
             exec("insert into naglrapd5 (id, dataod, datado) values (1, '2024-03-04', '2024-03-05 11:00')");
             global->WriteBool(QStringLiteral("Dokumenty"),
                               QStringLiteral("ModyfikacjaFormyPlatnosciBezOgraniczeniaCzasowego"), true);
         },
         {Prompt::Yes}, TWynikZmianyFormyPl::Zmieniono, {t.PytanieD5}, 1},
        {"nothing refuses", 0, 0x20, [] {}, {}, TWynikZmianyFormyPl::Zmieniono, {}, 0},
    };
    for (const Row &r : rows_) {
        SCOPED_TRACE(r.name);
        // The rollback at the end of the turn undoes the report with the fixed id 1, the changes
        // to the receipt and the log rows, so the next situation starts from the same database.
        exec("begin");
        waluta = {};
        uzytkownik(r.grupa, r.slowo27);
        r.przygotuj();
        prompt.texts.clear();
        prompt.answers = {r.odpowiedzi.begin(), r.odpowiedzi.end()};
        dialog.puts.clear();
        // Built here because zmien() runs the invoice path, which takes a document id and not a
        // receipt structure.
        TZmianaFormyPlatnosci z(db(), nullptr, &clock, log.get());
        z.WalutaObca = [this] { return std::make_unique<FakeWaluta>(waluta); };
        EXPECT_EQ(z.ZmienParagon(p), r.wynik);
        EXPECT_EQ(prompt.texts, r.teksty);
        EXPECT_EQ(rows("select count(*) from operlog"), std::to_string(r.operlog));
        if (r.operlog) {
            // The log names the receipt by its number 77, while the dialog below gets the
            // transaction id 300.
            EXPECT_EQ(rows("select opis from operlog"), "Dok: PARAGON 77.");
        }
        if (r.wynik == TWynikZmianyFormyPl::Zmieniono) {
            ASSERT_EQ(dialog.puts.size(), 1);
            EXPECT_EQ(dialog.puts.at(0).DokID, 300);
            EXPECT_EQ(dialog.puts.at(0).TypDok, 12);
            EXPECT_EQ(dialog.puts.at(0).Kwota, vask::test::C("30"));
            EXPECT_EQ(dialog.puts.at(0).KwotaVAT, vask::test::C("5.61"));
            EXPECT_EQ(dialog.puts.at(0).Minus, 1);
            EXPECT_EQ(dialog.puts.at(0).TrybPracy, cash::EdFormyPlatTrybEdycji);
        } else {
            EXPECT_TRUE(dialog.puts.isEmpty());
        }
        exec("rollback");
    }
    // The two rights do not stand in for each other: 0x10 opens invoices but not receipts.
    uzytkownik(0, 0x10);
    EXPECT_EQ(TZmianaFormyPlatnosci(db(), nullptr, &clock, log.get()).ZmienParagon(p), TWynikZmianyFormyPl::Odmowa);
}

} // namespace
} // namespace vask::invoicing
