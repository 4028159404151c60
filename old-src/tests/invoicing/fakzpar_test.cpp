// The invoice from receipts chosen in the office: the rules of choosing a
// receipt, the issue in one transaction and the printouts after it.

#include "invoicing/fakzpar.h"

#include "fakewykazvat.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "db/sql/sqlquery.h"

#include <gtest/gtest.h>

#include <deque>

using namespace vask;
using namespace vask::invoicing;
using vask::test::s;

// gtest finds PrintTo by argument-dependent lookup, so the overload has to sit in the namespace of
// QStringList. The macros keep that true for a Qt built with its own namespace.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']'; }
QT_END_NAMESPACE

namespace {

// The weights 6, 5, 7, 2, 3, 4, 5, 6, 7 give 118 for the first nine digits, and 118 mod 11 is 8,
// the last digit.
const QString kNip = QStringLiteral("1234563218");  // valid check digit
const QString kInny = QStringLiteral("5260250274"); // valid check digit

// Stands in for the window: it records what the module says and asks, and answers from what the
// test has prepared. Messages and questions pile up until a test clears them, while memo and opcje
// keep only the last call.
class Widok : public IFakZParWidok
{
public:
    void Informacja(const QString &text) override { komunikaty << text; }
    bool Pytanie(const QString &text) override
    {
        pytania << text;
        // With no answer queued a question counts as confirmed, so a test only queues answers when
        // it cares about them.
        if (odpowiedzi.empty())
            return true;
        const bool o = odpowiedzi.front();
        odpowiedzi.pop_front();
        return o;
    }
    // True means the user accepted the invoice. A test's edycja can change the invoice as the user
    // would, or return false to cancel; the call is counted in either case.
    bool EdytujFakture(sales::TeFakturaSprzedazy &f, const TOpcjeEdycjiFakZPar &o) override
    {
        ++edycje;
        opcje = o;
        if (edycja)
            return edycja(f);
        return true;
    }
    void InfoMemo(const QStringList &lines) override { memo = lines; }
    void Zamknij() override { zamkniete = true; }

    QStringList komunikaty, pytania, memo;
    std::deque<bool> odpowiedzi;
    std::function<bool(sales::TeFakturaSprzedazy &)> edycja;
    TOpcjeEdycjiFakZPar opcje;
    int edycje = 0;
    bool zamkniete = false;
};

// Holds the whole surroundings of the module: settings, VAT statuses, clock, time check, printing
// and view. The module gets pointers to these members or lambdas that read them, so a module must
// not outlive the fixture, and a test can change some of them after the module is built.
class FakZParTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false);
        global->WriteBool(QStringLiteral("VeloxWebService\\GusKonfig"), QStringLiteral("Aktywny"), true);
        global->WriteString(QStringLiteral("VeloxWebService\\GusKonfig"), QStringLiteral("AdresWykazuVAT"),
                            QStringLiteral("https://127.0.0.1:9/api/"));
        // The minimum is in whole zlotys and the amount must be above it: with 10, a receipt of
        // 10.00 is refused and one of 10.01 passes.
        global->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("DodajParagonKwotaMin"), 10);
        global->WriteInteger(QStringLiteral("Sprzedaz"), QStringLiteral("OkresParagonNaFakture"), 7);
        vask::test::addGoods(db(), {.ID = 10, .Nazwa = "ON", .TypPozTow = 1});
        vask::test::addGoods(db(), {.ID = 11, .Nazwa = "Kawa", .TypPozTow = 2});
        // The table is emptied first so that ids 1 and 3 are free and no other payment form can
        // play a part.
        exec(QStringLiteral("delete from formplat"));
        vask::test::addPaymentForm(db(), {.ID = 1, .Nazwa = "Gotówka", .Typ = 1});
        vask::test::addPaymentForm(db(), {.ID = 3, .Nazwa = "Karta", .Typ = 3});
        // The dashes are deliberate data: receipts and the status map hold the same NIP as plain
        // digits, so both spellings meet when an invoice is issued to this buyer.
        vask::test::addContractor(db(), {.ID = 5, .Nazwa = "Firma", .NIP = "123-456-32-18", .Miejscowosc = "Kraków",
                                         .KodPoczt = "30-001", .UlicaNumer = "Polna 1", .Opcje = 2048});
        // No town is given, which makes this buyer unfit for an invoice until the town is filled
        // in.
        vask::test::addContractor(db(), {.ID = 6, .Nazwa = "Bez miasta", .NIP = "5260250274"});
        statusy.insert(kNip, 1);
        statusy.insert(kInny, 0);
    }
    void TearDown() override
    {
        // The settings work over a session on the test database, so they are released before the
        // base class closes it.
        global.reset();
        StationDatabaseTest::TearDown();
    }

    // Receipt 'numer': one coffee line (and a fuel line when 'paliwo') with
    // its transaction header, dated 'dni' days ago, paid by 'forma'.
    void paragon(int numer, int dni, int forma, const QString &nip, const QString &nrRej = QString(),
                 qint64 grosze = 1001, int kontrah = 0)
    {
        vask::test::addSaleTransactionHeader(db(), {.NaglTrID = numer, .NrParagonu = QString::number(numer),
                                                    .KontrahID = kontrah, .NIP = nip, .NrRej = nrRej});
        db::SqlQuery p(db(), QStringLiteral(
            "insert into poztrsprz (id, numer, typdok, poztowid, ilosc, data, formapl, cenajedn) values "
            "(:id, :nr, 12, 11, 1, :data, :forma, :cena);"));
        // The id is the receipt number times ten, 777 giving 7770. The sales position below uses
        // the same value as its own id and as its link to this row.
        p.bind(QStringLiteral(":id"), numer * 10).bind(QStringLiteral(":nr"), numer);
        // The age is counted from the manual clock, not from the computer's, so the limits fall on
        // the same days whenever the tests run.
        p.bind(QStringLiteral(":data"), QDateTime(teraz.now().date().addDays(-dni), QTime(9, 0)));
        p.bind(QStringLiteral(":forma"), forma).bind(QStringLiteral(":cena"), grosze);
        ASSERT_EXEC(p);
        vask::test::addSalesPosition(db(), {.ID = numer * 10, .PozTransakcID = numer * 10, .PozTowID = 11,
                                            .PozTowNazwa = "Kawa", .Ilosc = vask::test::C("1"), .VatWartProc = 2300,
                                            .VatSymbol = 1, .CenaJed = qint32(grosze), .JedSprzedId = 2, .Lp = 1,
                                            .Kwota = qint32(grosze), .NaglTrID = numer});
        vask::test::addDocumentPayment(db(), {.DokID = numer, .TableDok = 104, .FormaPlID = forma,
                                              .Kwota = Currency::fromHundredths(grosze)});
    }

    // Builds a module on the fixture's surroundings. zmien runs last and before the constructor,
    // so a test can replace any default the module will see.
    std::unique_ptr<TFakturaZParagonow> modul(std::function<void(TFakZParSrodowisko &)> zmien = {})
    {
        TFakZParSrodowisko e;
        e.session = db();
        e.global = global.get();
        e.clock = &teraz;
        e.gus = test::FakeGus(global.get(), &statusy);
        // czasOK is read when the module asks, not when it is built, so a test can make the clock
        // check fail later on.
        e.sprawdzCzas = [this](const QDateTime &) { return czasOK; };
        // Each printout is noted as number, copies and title, for example "4 2 FV". The returned
        // code decides whether the module sees a success (0) or a failure.
        e.drukuj = [this](quint16 id, qint32 dok, int kopie, const QString &tytul) {
            wydruki << QStringLiteral("%1 %2 %3").arg(id).arg(kopie).arg(tytul);
            Q_UNUSED(dok);
            return kodWydruku;
        };
        e.uzytkownikID = 3;
        e.terminalNr = 2;
        if (zmien)
            zmien(e);
        auto m = std::make_unique<TFakturaZParagonow>(e);
        m->SetWidok(&widok);
        m->Przygotuj();
        return m;
    }
    // Takes grosze in spite of its name. The raw value has four decimal places, so 1001 becomes
    // 100100, that is 10.01.
    static Currency zl(qint64 grosze) { return Currency::fromRaw(grosze * 100); }

    std::unique_ptr<TRegAccess> global;
    QHash<QString, int> statusy;
    // A fixed noon on 17 December 2026; with the 7-day period the earliest allowed receipt date is
    // 10 December.
    test::ManualClock teraz{QDateTime(QDate(2026, 12, 17), QTime(12, 0))};
    Widok widok;
    bool czasOK = true;
    int kodWydruku = 0;
    QStringList wydruki;
};

} // namespace

TEST_F(FakZParTest, OneReceiptOnlyWhenTheSettingSaysSo)
{
    // Both receipts agree in NIP and payment form, so the setting is the only reason left to
    // refuse the second one.
    global->WriteBool(QStringLiteral("Sprzedaz"), QStringLiteral("JedenParagonNaFV"), true);
    paragon(777, 0, 1, kNip);
    paragon(778, 0, 1, kNip);
    auto m = modul();
    EXPECT_TRUE(m->DodajParagon(777, zl(1001)));
    EXPECT_FALSE(m->DodajParagon(778, zl(1001)));
    EXPECT_EQ(widok.komunikaty, QStringList{QStringLiteral("Fakturę można wystawić tylko z jednego paragonu !!!")});
    EXPECT_EQ(m->Linie().size(), 1);
}

// Receipt 778 differs from the first only in the payment form and 779 only in the NIP, so each
// refusal can have one cause.
TEST_F(FakZParTest, PaymentFormsAndNipMustMatchUnlessAllowed)
{
    paragon(777, 0, 1, kNip);
    paragon(778, 0, 3, kNip);
    paragon(779, 0, 1, kInny);
    auto m = modul();
    ASSERT_TRUE(m->DodajParagon(777, zl(1001)));
    EXPECT_FALSE(m->DodajParagon(778, zl(1001)));
    EXPECT_FALSE(m->DodajParagon(779, zl(1001)));
    EXPECT_EQ(widok.komunikaty, (QStringList{QStringLiteral("Wybrane paragony muszą zawierać takie same formy płatności !"),
                                             QStringLiteral("Wybrane paragony muszą mieć taki sam NIP!")}));
    // The invoice keeps only the first receipt.
    ASSERT_EQ(m->Faktura().Pozycje().size(), 1);
    EXPECT_EQ(m->Faktura().Pozycje().at(0).Wartosc, 1001);
    ASSERT_EQ(m->Faktura().FormyPl().vtFPl().size(), 1);

    // The setting changes while the module is in use and works for the next receipt, so the module
    // has to read it when a receipt is added and not just once at the start.
    global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("FakturaZParagonuRozneFormyPlatnosci"), true);
    EXPECT_TRUE(m->DodajParagon(778, zl(1001)));
    EXPECT_EQ(m->Faktura().FormyPl().vtFPl().size(), 2);
    // A receipt already chosen is not taken twice.
    EXPECT_FALSE(m->DodajParagon(777, zl(1001)));
    EXPECT_EQ(m->Linie().size(), 2);
}

// Only an active VAT payer is held to the minimum. When the register gives no answer the check
// digit decides: a buyer with a valid NIP is treated as active, one with a wrong NIP is not.
TEST_F(FakZParTest, MinimumAmountByVatStatus)
{
    struct Row
    {
        const char *name;
        int status;        // of the register; -9: the check switched off
        QString nip;
        qint64 grosze;
        bool przyjety;
    };
    // The weighted sum of the first nine digits is 230, and 230 mod 11 is 10, which no single
    // digit can match, so the number is invalid whatever its last digit.
    const QString zlyNip = QStringLiteral("1234567890");
    const Row rows[] = {
        {"active at the minimum", 1, kNip, 1000, false},
        {"active one grosz above", 1, kNip, 1001, true},
        {"not active at the minimum", 0, kNip, 1000, true},
        {"exempt at the minimum", 2, kNip, 500, true},
        {"no answer, valid NIP", -9, kNip, 1000, false},
        {"no answer, valid NIP, above", -9, kNip, 1001, true},
        {"no answer, bad check digit", -9, zlyNip, 1000, true},
    };
    int numer = 700;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        widok.komunikaty.clear();
        global->WriteBool(QStringLiteral("VeloxWebService\\GusKonfig"), QStringLiteral("Aktywny"), r.status != -9);
        statusy[r.nip] = r.status;
        // The rows share one database, so each needs a receipt number of its own.
        paragon(++numer, 0, 1, r.nip, QString(), r.grosze);
        // A new module for each row has no receipts chosen, so the rule of matching NIPs cannot
        // interfere.
        auto m = modul();
        EXPECT_EQ(m->DodajParagon(numer, zl(r.grosze)), r.przyjety);
        if (r.przyjety)
            EXPECT_TRUE(widok.komunikaty.isEmpty()) << s(widok.komunikaty.join(QLatin1Char('/')));
        else
            EXPECT_EQ(widok.komunikaty, QStringList{QStringLiteral(
                          "Dla czynnego podatnika VAT można wystawić fakturę tylko z paragonu powyżej 10,00 zł!")});
    }
}

// The limit is inclusive: 8 days back is 9 December and too old, 7 days back is 10 December and
// still accepted.
TEST_F(FakZParTest, ReceiptAgeLimit)
{
    paragon(777, 8, 1, kNip);
    paragon(778, 7, 1, kNip);
    auto m = modul();
    EXPECT_EQ(m->NajwczesniejszaData(), QDate(2026, 12, 10));
    EXPECT_FALSE(m->DodajParagon(777, zl(1001)));
    EXPECT_EQ(widok.komunikaty, QStringList{QStringLiteral(
                  "Wybrany paragon nie może zostać przeniesiony na fakturę, ponieważ data jego wystawienia nie mieści "
                  "się w dopuszczalnym limicie!")});
    EXPECT_TRUE(m->DodajParagon(778, zl(1001)));
}

// While the period is not yet stored no limit applies, so a receipt 400 days old gets in. The same
// run writes the defaults, and the next module already has a limit.
TEST_F(FakZParTest, FirstRunHasNoAgeLimitAndWritesTheDefaults)
{
    exec(QStringLiteral("delete from rejestr where name in ('OkresParagonNaFakture', 'JedenParagonNaFV', "
                        "'DodajParagonKwotaMin') and keytype = 'V'"));
    paragon(777, 400, 1, kInny);
    auto m = modul();
    EXPECT_FALSE(m->NajwczesniejszaData().isValid());
    EXPECT_TRUE(m->DodajParagon(777, zl(1)));
    // The fallback of -1 is no default of the module, so reading 7 proves that the value was
    // really written.
    EXPECT_EQ(global->ReadInteger(QStringLiteral("Sprzedaz"), QStringLiteral("OkresParagonNaFakture"), -1), 7);
    EXPECT_TRUE(global->ValueExists(QStringLiteral("Sprzedaz"), QStringLiteral("JedenParagonNaFV")));
    EXPECT_EQ(global->ReadInteger(QStringLiteral("Dokumenty"), QStringLiteral("DodajParagonKwotaMin"), -1), 0);
    // The period of the next run.
    EXPECT_TRUE(modul()->NajwczesniejszaData().isValid());
}

// The second receipt differs from the first in both payment form and NIP. It can only be accepted
// if removing the first one clears both conditions and not just the visible list.
TEST_F(FakZParTest, RemovingTheOnlyReceiptEmptiesBothListsAndFreesThePaymentForm)
{
    paragon(777, 0, 1, kNip);
    paragon(778, 0, 3, kInny);
    auto m = modul();
    ASSERT_TRUE(m->DodajParagon(777, zl(1001)));
    EXPECT_EQ(m->FormaPl(), 1);
    m->UsunParagon(777);
    EXPECT_TRUE(m->Linie().isEmpty());
    EXPECT_TRUE(m->Faktura().Pozycje().isEmpty());
    EXPECT_EQ(m->FormaPl(), 0);
    // Any payment form and any NIP now.
    EXPECT_TRUE(m->DodajParagon(778, zl(1001)));
    EXPECT_TRUE(widok.komunikaty.isEmpty()) << s(widok.komunikaty.join(QLatin1Char('/')));
}

// The first line takes the larger half: 3 numbers split into 2 and 1, 2 into 1 and 1, and a single
// one leaves the second line empty. Every number is followed by a space, the last one too.
TEST_F(FakZParTest, RegistrationsSplitIntoTwoLines)
{
    EXPECT_EQ(PodzielNrRej({QStringLiteral("KR1"), QStringLiteral("KR2"), QStringLiteral("KR3")}),
              qMakePair(QStringLiteral("KR1 KR2 "), QStringLiteral("KR3 ")));
    EXPECT_EQ(PodzielNrRej({QStringLiteral("KR1")}), qMakePair(QStringLiteral("KR1 "), QString()));
    EXPECT_EQ(PodzielNrRej({QStringLiteral("A"), QStringLiteral("B")}),
              qMakePair(QStringLiteral("A "), QStringLiteral("B ")));
}

TEST_F(FakZParTest, IssueWritesTheInvoiceInOneTransaction)
{
    global->WriteBool(QStringLiteral("KSEF"), QStringLiteral("OnOff"), true);
    global->WriteBool(QStringLiteral("FORCOM"), QStringLiteral("Plugged"), true);
    // Only this receipt carries contractor 5 and is a day older than the others; the expected
    // header below has that contractor although the call to WystawFV does not name one.
    paragon(777, 1, 1, kNip, QStringLiteral("KR1"), 1001, 5);
    // The spaces around the number must be trimmed, as the remarks are expected to read "KR1 KR2
    // ".
    paragon(778, 0, 1, kNip, QStringLiteral(" KR2 "));
    paragon(779, 0, 1, kNip, QStringLiteral("KR3"));
    auto m = modul();
    ASSERT_TRUE(m->DodajParagon(777, zl(1001)));
    ASSERT_TRUE(m->DodajParagon(778, zl(1001)));
    ASSERT_TRUE(m->DodajParagon(779, zl(1001)));
    m->Konsumpcja = true;
    widok.odpowiedzi = {true};
    ASSERT_TRUE(m->WystawFV(0)) << widok.edycje << s(widok.pytania.join(QLatin1Char('|'))) << s(widok.komunikaty.join(QLatin1Char('|'))) << s(widok.memo.join(QLatin1Char('|')));
    EXPECT_TRUE(widok.zamkniete);
    EXPECT_EQ(widok.pytania, QStringList{QStringLiteral("Czy na pewno chcesz wystawić wybrany dokument?")});
    // The window closes saying the invoice's number.
    const auto nrDok = db::SqlQuery::scalar(db(), QStringLiteral("select nrdok from nagldokrozch where typdok = 1"));
    ASSERT_TRUE(nrDok && !nrDok->toString().isEmpty());
    // With KSeF switched on and no KSeF printout supplied, the failed print is reported, but the
    // invoice is already saved and its number is still announced.
    EXPECT_EQ(widok.komunikaty, (QStringList{QStringLiteral("Błąd wydruku: brak wydruku KSeF"),
                                             QStringLiteral("Wystawiono fakturę nr %1.").arg(nrDok->toString())}));

    // The total is 3 x 1001 = 3003 grosze. No single receipt stands in dotyczydokid, which stays
    // 0; the receipts are listed in refdok instead.
    EXPECT_EQ(rows("select typdok, dotyczytypdok, dotyczydokid, kontrahid, kontrahnazwa, miejscowosc, kontrahtp, "
                   "standokumentu, uzytkownikid, numerrej, ksef, razemwartosc, nrdok is not null, "
                   "datasprzedazy::date from nagldokrozch"),
              "1 12 0 5 Firma Kraków 1 16 3 KR1 1 3003 true 2026-12-17");
    const std::string fv = rows("select id from nagldokrozch");
    EXPECT_EQ(rows("select count(*) from ksefnagldokrozch where nagldokrozchid = (select id from nagldokrozch)"), "1");
    // The invoice gets a transaction header of its own beside the three of the receipts, with the
    // buyer, the NIP, the consumption mark and the first registration number.
    EXPECT_EQ(rows("select kontrahid, nip, barkonsumpcja, nrrej from nagltr where nagltrid not in (777, 778, 779)"),
              "5 " + s(kNip) + " 1 KR1");
    // The three equal coffee lines are merged into one of quantity 3, attached to that new header.
    EXPECT_EQ(rows("select count(*), sum(ilosc), count(distinct nagltrid) from pozdokrozch d where nagldokrozchid = "
                   "(select id from nagldokrozch) and nagltrid not in (777, 778, 779)"),
              "1 3.0000 1");
    // A single distinct value equal to the invoice's id means that every receipt line now points
    // to it. That mark is what stops a receipt from being invoiced again.
    EXPECT_EQ(rows("select distinct dokwtornyid from poztrsprz"), fv);
    EXPECT_EQ(rows("select id_typdotyczy, id_recdotyczy from refdok where id_typ = 18 order by 2"),
              "103 777 | 103 778 | 103 779");
    // Three payments of 10.01 in the same form are added up into one row of 30.03.
    EXPECT_EQ(rows("select kwota from fpldok where tabledok = 18"), "30.0300");
    // Two spaces follow KR2: one ends the first remark and the other separates the columns in the
    // result of rows().
    EXPECT_EQ(rows("select uwagi1, uwagi2 from dodnagrozch"), "KR1 KR2  KR3 ");
    EXPECT_EQ(rows("select count(*) from nrobcy where tableid = 18"), "1");
    // The ordinary print routine is not called when the invoice belongs to KSeF.
    EXPECT_TRUE(wydruki.isEmpty());
}

TEST_F(FakZParTest, InformationLinesThatFailAreShownAndTheInvoiceStays)
{
    paragon(777, 0, 1, kNip, QStringLiteral("KR1"));
    auto m = modul();
    ASSERT_TRUE(m->DodajParagon(777, zl(1001)));
    // Longer than the column: the row is refused, the invoice is not.
    widok.edycja = [](sales::TeFakturaSprzedazy &f) {
        // The text has 300 characters so that the database itself refuses the row of additional
        // information.
        f.Info1 = QString(300, QLatin1Char('x'));
        return true;
    };
    widok.odpowiedzi = {true};
    // A number other than 0 is the id of the issued invoice. The additional lines therefore have
    // to be written so that their failure cannot undo the invoice or the marks on its receipts.
    ASSERT_NE(m->Wystaw(1, 5, {}), 0) << s(widok.komunikaty.join(QLatin1Char('|')));
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "1");
    EXPECT_EQ(rows("select distinct dokwtornyid = (select id from nagldokrozch) from poztrsprz"), "true");
    EXPECT_EQ(rows("select count(*) from dodnagrozch"), "0");
    ASSERT_FALSE(widok.komunikaty.isEmpty());
    EXPECT_TRUE(widok.komunikaty.first().startsWith(QStringLiteral("Nie zapisano informacji dodatkowych faktury: ")))
        << s(widok.komunikaty.first());
}

TEST_F(FakZParTest, CancellingTheDialogUsesNoNumber)
{
    paragon(777, 0, 1, kNip);
    auto m = modul();
    ASSERT_TRUE(m->DodajParagon(777, zl(1001)));
    // A copy of the whole counter table is compared afterwards, so a number taken and not returned
    // would be noticed.
    const std::string liczniki = rows("select * from doknrgnr order by id");
    widok.edycja = [](sales::TeFakturaSprzedazy &) { return false; };
    EXPECT_EQ(m->Wystaw(1, 5, {}), 0);
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
    EXPECT_EQ(rows("select * from doknrgnr order by id"), liczniki);
    // The confirmation comes after the edit dialog, so a cancelled dialog must end the issue
    // without asking anything.
    EXPECT_TRUE(widok.pytania.isEmpty());
}

TEST_F(FakZParTest, AReceiptCoveredMeanwhileIsRefusedAndNothingStays)
{
    paragon(777, 0, 1, kNip);
    paragon(778, 0, 1, kNip);
    auto m = modul();
    ASSERT_TRUE(m->DodajParagon(777, zl(1001)));
    ASSERT_TRUE(m->DodajParagon(778, zl(1001)));
    {
        // A second connection plays another workstation that covers receipt 778 after it was
        // chosen here. The block matters: Qt wants the query and the connection object gone before
        // removeDatabase is called.
        QSqlDatabase inna = database().openConnection(QStringLiteral("fakzpar_inna"));
        db::SqlQuery u(inna, QStringLiteral("update poztrsprz set dokwtornyid = 999 where numer = 778"));
        ASSERT_EXEC(u);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fakzpar_inna"));
    const std::string liczniki = rows("select * from doknrgnr order by id");
    // The headers are counted before the attempt, because issuing adds one and a rollback has to
    // take it away again.
    const std::string naglowki = rows("select count(*) from nagltr");
    EXPECT_EQ(m->Wystaw(1, 5, {}), 0);
    EXPECT_EQ(widok.komunikaty.last(), QStringLiteral("Paragon nr 778 jest już objęty fakturą."));
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
    // The receipts' own positions have no invoice, so the condition leaves only lines that a
    // failed issue might have left behind.
    EXPECT_EQ(rows("select count(*) from pozdokrozch where nagldokrozchid <> 0"), "0");
    // Receipt 777 was free and could have been marked before 778 was refused; its 0 shows that
    // such a mark is undone as well.
    EXPECT_EQ(rows("select numer, coalesce(dokwtornyid, 0) from poztrsprz order by 1"), "777 0 | 778 999");
    EXPECT_EQ(rows("select count(*) from nagltr"), naglowki);
    EXPECT_EQ(rows("select count(*) from refdok"), "0");
    EXPECT_EQ(rows("select * from doknrgnr order by id"), liczniki);
    EXPECT_TRUE(wydruki.isEmpty());
}

TEST_F(FakZParTest, PrintoutsByPaperWidthThenTheReceiptStatement)
{
    auto cfg = TConfigFile::Init(QStringLiteral("\\GLOBAL"), false, std::make_shared<FixedSession>(db()));
    struct Row
    {
        const char *name;
        QString szerokosc;
        int kod;
        bool zestawienie;
        QStringList wydruki;
        QStringList komunikaty;
    };
    // Width 1 selects printout 4, and any other value, even an empty one, selects 36. The
    // statement of receipts is printed after the invoice and only if the user agrees.
    const Row rows_[] = {
        {"narrow", QStringLiteral("1"), 0, true, {QStringLiteral("4 2 FV"), QStringLiteral("188 1 PARFV")}, {}},
        {"other width", QStringLiteral("2"), 0, false, {QStringLiteral("36 2 FV")}, {}},
        {"print error", QString(), 5, false, {QStringLiteral("36 2 FV")},
         {QStringLiteral("Błąd wydruku dokumentu numer 5")}},
    };
    // The two copies apply to the invoice only; the statement is expected as "188 1 PARFV", a
    // single copy.
    cfg->WriteStr(QStringLiteral("Sprzedaz"), QStringLiteral("IloscKopiiWydruku"), QStringLiteral("2"));
    int numer = 700;
    for (const Row &r : rows_) {
        SCOPED_TRACE(r.name);
        cfg->WriteStr(QStringLiteral("Sprzedaz"), QStringLiteral("SzerokoscWydruku"), r.szerokosc);
        paragon(++numer, 0, 1, kNip);
        wydruki.clear();
        widok.komunikaty.clear();
        widok.pytania.clear();
        kodWydruku = r.kod;
        // The module gets a bare pointer to the station's settings, so cfg is declared outside the
        // loop and outlives every module.
        auto m = modul([&](TFakZParSrodowisko &e) { e.stacja = cfg.get(); });
        ASSERT_TRUE(m->DodajParagon(numer, zl(1001)));
        // The answers are taken in the order of the questions: first the issue itself, then the
        // statement of receipts.
        widok.odpowiedzi = {true, r.zestawienie};
        // A print error is only reported. The invoice is already stored, its id is returned, and
        // the question about the statement still follows.
        EXPECT_NE(m->Wystaw(1, 5, {}), 0) << s(widok.komunikaty.join(QLatin1Char('|'))) << s(widok.memo.join(QLatin1Char('|')));
        EXPECT_EQ(wydruki, r.wydruki);
        EXPECT_EQ(widok.komunikaty, r.komunikaty);
        EXPECT_EQ(widok.pytania.last(), QStringLiteral("Czy drukować zestawienie paragonów?"));
    }
}

// Adding a receipt checks the amount, but issuing compares the receipts with the chosen buyer. For
// an active buyer a receipt without a NIP stops the invoice; for one that is not active it is
// allowed, while another buyer's NIP is not. If the status is unknown and the NIP valid, the
// missing NIP is refused too, after a message that the status could not be checked.
TEST_F(FakZParTest, VatStatusOfTheBuyerChecksTheReceipts)
{
    const QString aktywni = QStringLiteral("Od 1 stycznia 2020r dla czynnych podatników VAT nie można wystawić faktury "
                                           "bez NIPu lub z nieprawidłowym NIPem na paragonie.");
    const QString nieaktywni = QStringLiteral("Od 1 stycznia 2020r dla nieczynnych podatników VAT można wystawić "
                                              "fakturę z paragonu bez NIPu lub NIP na paragonie musi być zgodny z "
                                              "NIPem kontrahenta.");
    // With the minimum at 0 the amount cannot refuse a receipt, so only the NIP rules decide the
    // result.
    global->WriteInteger(QStringLiteral("Dokumenty"), QStringLiteral("DodajParagonKwotaMin"), 0);
    struct Row
    {
        const char *name;
        int status; // -9: the check switched off
        QString nipParagonu;
        QStringList memo;
        QStringList komunikaty;
    };
    const Row rows_[] = {
        {"active, receipt without NIP", 1, QString(), {aktywni, QStringLiteral("Paragon nr 701 jest bez NIPu. ")}, {}},
        {"not active, other NIP", 0, kInny, {nieaktywni, QStringLiteral("Paragon nr 702 posiada nieprawidłowy NIP. ")},
         {}},
        {"not active, no NIP", 0, QString(), {}, {}},
        {"no answer, valid NIP", -9, QString(), {nieaktywni, QStringLiteral("Paragon nr 704 jest bez NIPu. ")},
         {QStringLiteral("Nie można zweryfikować statusu VAT kontrahenta !")}},
    };
    int numer = 700;
    for (const Row &r : rows_) {
        SCOPED_TRACE(r.name);
        global->WriteBool(QStringLiteral("VeloxWebService\\GusKonfig"), QStringLiteral("Aktywny"), r.status != -9);
        // Contractor 5 has this NIP, so the row's status is the buyer's, whatever number is on the
        // receipt.
        statusy[kNip] = r.status;
        statusy[kInny] = 0;
        paragon(++numer, 0, 1, r.nipParagonu);
        widok.memo.clear();
        widok.komunikaty.clear();
        auto m = modul();
        ASSERT_TRUE(m->DodajParagon(numer, zl(1001)));
        const qint32 id = m->Wystaw(1, 5, {});
        EXPECT_EQ(widok.memo, r.memo);
        // Any line in the memo means refusal, and Wystaw must then return 0; an empty memo must
        // come with an issued invoice.
        EXPECT_EQ(id != 0, r.memo.isEmpty());
        QStringList k = widok.komunikaty;
        // A missing KSeF printout is not the matter here, so its message is taken out before
        // comparing, if there is one.
        k.removeAll(QStringLiteral("Błąd wydruku: brak wydruku KSeF"));
        EXPECT_EQ(k, r.komunikaty);
    }
}

TEST_F(FakZParTest, BadInputIsRefusedBeforeTheDialog)
{
    auto m = modul();
    // Nothing has been chosen yet, and the empty invoice is refused for that reason while the
    // clock check would still pass.
    EXPECT_EQ(m->Wystaw(1, 5, {}), 0);
    paragon(777, 0, 1, kNip);
    ASSERT_TRUE(m->DodajParagon(777, zl(1001)));
    // Now there is a position, so the changed clock check is the only obstacle. Both refusals must
    // come before the edit dialog, hence the count of 0 below.
    czasOK = false;
    EXPECT_EQ(m->Wystaw(1, 5, {}), 0);
    EXPECT_EQ(widok.komunikaty,
              (QStringList{QStringLiteral("Dokument nie ma żadnych pozycji!"),
                           QStringLiteral("ODMOWA WYSTAWIENIA DOKUMENTU !  SPRAWDŹ CZY DATA I CZAS W SYSTEMIE SĄ "
                                          "PRAWIDŁOWE !")}));
    EXPECT_EQ(widok.edycje, 0);
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
}

// Contractor 6 has no town. Accepting the dialog is then not enough: the module says what is
// missing and opens it again, until the data are complete or the user gives up.
TEST_F(FakZParTest, AnInvoiceNeedsTheBuyersNameAndTown)
{
    // The setting asks for the buyer to be locked in the dialog, which the two options checked
    // below must reflect.
    global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("FakZParKontBezEdycji"), true);
    paragon(777, 0, 1, kInny);
    auto m = modul();
    ASSERT_TRUE(m->DodajParagon(777, zl(1001)));
    int raz = 0;
    // Accepts the first dialog and cancels the second; without the cancel the incomplete data
    // would bring the dialog back again and again.
    widok.edycja = [&raz](sales::TeFakturaSprzedazy &) { return ++raz == 1; };
    EXPECT_EQ(m->Wystaw(1, 6, {}), 0);
    EXPECT_EQ(widok.edycje, 2);
    EXPECT_TRUE(widok.opcje.UkryjWyborKontrah);
    EXPECT_TRUE(widok.opcje.BlokujKontrahenta);
    EXPECT_EQ(widok.komunikaty, QStringList{QStringLiteral("Brak wystarczających danych aby wystawić dokument!")});
    EXPECT_EQ(rows("select count(*) from nagldokrozch"), "0");
}
