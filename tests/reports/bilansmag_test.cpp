// The stock balance (template 96): its saved choice, its type list, the
// printout by kind against golden files and as a PDF, and its dialog's
// checks, saving and restoring.

#include "reports/common/opcjehex.h"
#include "reports/stock/bilansmag.h"
#include "reports/stock/ui/fbilansmag.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/dblookupcombovelox.h"
#include "core/ui/moduleregistration.h"
#include "core/ui/prompt.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/shots.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::reports {
// Declared by hand for the test at the end, which installs both modules.
ModuleRegistration StockReportsModule();
ModuleRegistration BilansMagModule();
} // namespace vask::reports

using namespace vask;
using namespace vask::reports;

namespace {

// A text that isn't ISO gives an invalid QDateTime and no error, so a mistyped moment shows up
// only in the results.
QDateTime bmChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

TEST(BilMagWybor, SavedStringReadsBackByItsLength)
{
    // The saved string is one digit of kind, one of order, the type set in hex and three ids of
    // eight hex digits each: 1 + 1 + 1 + 24 = 27 characters, or 28 when the type set needs two
    // digits. The length is what tells the reader how wide the type set is.
    const struct
    {
        const char *nazwa;
        TWyborBilMag w;
        int dlugosc;
    } cases[] = {
        {"one-digit type set", {6, 1, BilMagPaliwo | BilMagPPN, 3, 0, 0}, 27},
        {"composite box: two digits", {6, 0, BilMagArtykul | BilMagZlozone, 1, 2, 70000}, 28},
        {"kind 4", {4, 0, 7, 0x12AB, 0, 0}, 27},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        const QString t = ZapiszWyborBilMag(c.w);
        EXPECT_EQ(t.size(), c.dlugosc) << t.toStdString();
        const TWyborBilMag r = CzytajWyborBilMag(t);
        EXPECT_EQ(r.Kryterium, c.w.Kryterium);
        EXPECT_EQ(r.Porzadek, c.w.Porzadek);
        EXPECT_EQ(r.Typy, c.w.Typy);
        EXPECT_EQ(r.DzialID, c.w.DzialID);
        EXPECT_EQ(r.GrupaID, c.w.GrupaID);
        EXPECT_EQ(r.PozTowID, c.w.PozTowID);
    }
    // Reads as 6, 1, 82 and the ids 1, 2 and 3; 82 is hex for 2 + 128.
    EXPECT_EQ(ZapiszWyborBilMag({6, 1, BilMagArtykul | BilMagZlozone, 1, 2, 3}).toStdString(),
              "6182000000010000000200000003");
    // Raw materials never come back checked.
    EXPECT_EQ(CzytajWyborBilMag(QStringLiteral("61C6000000000000000000000000")).Typy, 0x86);
}

TEST(BilMagWybor, MalformedFieldsReadAsZero)
{
    // At 15 characters the type set is one digit wide. X is no hex digit, 1 and 7 are read as they
    // stand, the eight Zs are the department, 0005 fills just four of the group's eight places,
    // and nothing is left for the article.
    const TWyborBilMag r = CzytajWyborBilMag(QStringLiteral("X17ZZZZZZZZ0005"));
    EXPECT_EQ(r.Kryterium, 0);
    EXPECT_EQ(r.Porzadek, 1);
    EXPECT_EQ(r.Typy, 7);
    EXPECT_EQ(r.DzialID, 0) << "not hex";
    EXPECT_EQ(r.GrupaID, 0) << "cut short";
    EXPECT_EQ(r.PozTowID, 0) << "missing";
    // The reader moves forward by the width asked for: 0A is used up by the first field, so the
    // second finds the end of the string and gives 0.
    TOpcjeHexOdczyt o(QStringLiteral("0A"));
    EXPECT_EQ(o.Pole(2), 10);
    EXPECT_EQ(o.Pole(8), 0);
}

TEST(BilMagWybor, TypeListAndOrderFromFixedFragments)
{
    // Each accepted bit of the set adds its own value after the fixed 0, so no text from outside
    // gets into the SQL.
    EXPECT_EQ(TypyPozTowBilMag(BilMagArtykul | BilMagZlozone).toStdString(), " AND PT.TypPozTow IN (0 ,'2' ,'128')");
    EXPECT_EQ(TypyPozTowBilMag(0xFF).toStdString(), " AND PT.TypPozTow IN (0 ,'1' ,'2' ,'4' ,'64' ,'128')")
        << "8, 16 and 32 never";
    // Order 1 sorts by the goods index, inside the group's name for kind 3. Kind 7 sorts by name
    // even when order 1 is asked for.
    EXPECT_EQ(OrderByBilMag(3, 1).toStdString(), " ORDER BY G.Nazwa, PT.IndTow, PT.ID");
    EXPECT_EQ(OrderByBilMag(7, 1).toStdString(), " ORDER BY PT.Nazwa, PT.ID");
    EXPECT_EQ(FiltrBilMag(5, 9).toStdString(), " AND PT.GrupaID = :pGrupaID") << "the id is bound";
    // A known code gets its message, an unknown one is shown as the bare number.
    EXPECT_EQ(TekstBleduBilMag(-2).toStdString(), "Brak motoru wydruku!");
    EXPECT_EQ(TekstBleduBilMag(7).toStdString(), "7");
}

// Reports 1 (1 March 06:00) and 2 (31 March 06:00), 3 earlier; coffee and
// water in group 1 of department 1, bars and matches (no data) in group 2,
// diesel and a car wash without a group, a composite set made of a bar.
class BilansMagTest : public test::StationDatabaseTest
{
protected:
    // Sets up the print manager, the report's process-wide environment and one month of stock
    // between two snapshots. The golden files and the expected lines below rest on these rows, so
    // a change here changes them too.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterBilansMag();
        // The environment keeps the address of zegar, a member of this fixture; TearDown empties
        // it before that clock is gone.
        BilansMagEnv().db = db();
        BilansMagEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą"); }, [] { return QStringLiteral("Kutno"); },
                               [] { return QStringLiteral("Anna Żak"); }, &zegar};
        test::addD5Header(db(), {.ID = 1, .Numer = QStringLiteral("R1"), .DataOd = bmChwila("2024-02-29T06:00:00"),
                                 .DataDo = bmChwila("2024-03-01T06:00:00"), .TypRap = 1});
        test::addD5Header(db(), {.ID = 2, .Numer = QStringLiteral("R2"), .DataOd = bmChwila("2024-03-30T06:00:00"),
                                 .DataDo = bmChwila("2024-03-31T06:00:00"), .TypRap = 1});
        test::addD5Header(db(), {.ID = 3, .Numer = QStringLiteral("R0"), .DataOd = bmChwila("2024-02-14T06:00:00"),
                                 .DataDo = bmChwila("2024-02-15T06:00:00"), .TypRap = 1});
        exec(QStringLiteral("insert into dzialypoztow (id, aktywny, nazwa) values (1, 1, 'Spożywczy'), (2, 1, 'Słodkości');"
                            "insert into grupypoztow (id, aktywny, nazwa, dzialid, nr) values"
                            " (1, 1, 'Napoje', 1, '01'), (2, 1, 'Słodycze', 2, '02')"));
        struct T
        {
            qint32 id;
            const char *nazwa, *indeks;
            qint16 typ;
            qint32 grupa;
        };
        for (const T &t : {T{10, "Olej napędowy ON", "P-ON", 1, 0}, T{20, "Kawa", "A-KAWA", 2, 1},
                           T{21, "Baton", "A-BAT", 2, 2}, T{22, "Woda", "P-WODA", 4, 1}, T{23, "Zestaw", "Z-ZEST", 128, 1},
                           T{24, "Myjnia", "U-MYJ", 8, 0}, T{25, "Zapałki", "A-ZAP", 2, 2}})
            test::addGoods(db(), {.ID = t.id, .Nazwa = QString::fromUtf8(t.nazwa), .IndTow = QString::fromLatin1(t.indeks),
                                  .TypPozTow = t.typ, .GrupaId = t.grupa});
        // The snapshots agree with the movements: coffee 10 + 5 - 3 = 12, water 0 + 12 = 12, and
        // diesel 1000 - 200 = 800 litres, its receipt and sale being entered in hundredths (100000
        // and 20000). Bars have no row in either snapshot although ten were received in February,
        // which is why their opening and closing print as zero.
        exec(QStringLiteral(
            "insert into nagldokprzych (id, data, typtransakcji) values (1, '2024-02-20 10:00', 'D'), (2, '2024-03-10 10:00', 'D');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, iloscsprz, zakupnetto, iloscpoksprz, cenajed) values"
            " (1, 1, 20, 10, 10, 20, 10, 0), (2, 2, 20, 5, 5, 10, 5, 0), (3, 1, 10, 100000, 100000, 5000, 1000, 0),"
            " (4, 1, 21, 10, 10, 15, 10, 0), (5, 2, 22, 12, 12, 12, 12, 0), (6, 2, 24, 1, 1, 50, 1, 0);"
            "insert into pozmag (id, poztowid, pozdokprzychid) values (101, 20, 1), (103, 10, 3), (104, 21, 4), (106, 24, 6);"
            "insert into nagstanmag (id, data, typrap, rapid) values (1, '2024-03-01 06:00', 1, 1), (2, '2024-03-31 06:00', 1, 2);"
            "insert into stany (stanyid, naglid, poztowid, pozdokprzychid, ilosc) values"
            " (1, 1, 20, 1, 10), (2, 1, 10, 3, 1000), (3, 2, 20, 1, 12), (4, 2, 10, 3, 800), (5, 2, 22, 5, 12)"));
        // Sales in the period, each from its batch; the set takes a bar.
        sprzedaz(1, 20, 3, 101);
        sprzedaz(2, 10, 20000, 103);
        sprzedaz(3, 21, 2, 104);
        sprzedaz(4, 24, 1, 106);
        // Article 23 is the set, but batch 104 holds bars.
        sprzedaz(5, 23, 1, 104);
    }
    void TearDown() override
    {
        BilansMagEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // Writes one sale as three rows: the transaction line, its sales position under 1000 + id, and
    // the link that takes the quantity from batch partia. The batch has to exist in pozmag under
    // that id for the cost to be found.
    void sprzedaz(qint32 id, qint32 towar, qint64 ilosc, qint32 partia)
    {
        test::addTransactionLine(db(), {.ID = id, .Numer = id, .PozTowID = towar, .Data = bmChwila("2024-03-15T10:00:00"),
                                        .Ilosc = Currency::fromInt(ilosc), .TypTransakcji = QStringLiteral("G")});
        test::addSalesPosition(db(), {.ID = 1000 + id, .PozTransakcID = id, .PozTowID = towar,
                                      .Ilosc = Currency::fromInt(ilosc)});
        // QString::arg replaces both places of %1, so the link gets the same id as its transaction
        // line. A set takes one bar from the batch whatever its own quantity.
        exec(QStringLiteral("insert into poztrpozmag (id, poztrid, pozmagid, ilosc) values (%1, %1, %2, %3)")
                 .arg(id)
                 .arg(partia)
                 .arg(towar == 23 ? 1 : ilosc));
    }

    // p is a copy because its address is handed over as the report's parameter record. Its first
    // two numbers are the opening and closing report ids, the third is the kind, and the last is
    // what that kind needs: a type set for kind 6, an article id for kind 7.
    QString wydruk(TPTSBilansMag p, const char *nazwa)
    {
        return test::WypelnijRaport(kBilansMag, &p, katalog.filePath(QString::fromLatin1(nazwa) + QStringLiteral(".PRT")));
    }

    // The goods lines: name and the eight columns.
    static QStringList linie(const QString &t)
    {
        QStringList out;
        // A goods line has its number right-aligned to end at position 4, a blank, and the name
        // from position 6, as in "    1 Baton". The length test comes first because at() must not
        // go past the end, and the comma leaves out lines without amounts.
        for (const QString &l : t.split(QLatin1Char('\n')))
            if (l.size() > 6 && l.at(4).isDigit() && l.at(5) == QLatin1Char(' ') && l.mid(6, 1) != QLatin1String(" ")
                && l.contains(QLatin1Char(',')))
                out << l.simplified();
        return out;
    }

    QTemporaryDir katalog;
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 3), QTime(9, 15))};
};

TEST_F(BilansMagTest, AllByNameAgainstTheGoldenFile)
{
    // The bar's line: ten were bought for 15, so the two sold cost 2 x 1,50 = 3. The third bar
    // left inside the set and isn't counted here.
    const QString t = wydruk({1, 2, 1, 0, 0}, "bilmag_1");
    test::PorownajZWzorcem(t, "bilmag_wszystkie");
    EXPECT_FALSE(t.contains(QStringLiteral("Zapałki"))) << "no row in any value query";
    // Bars are only issued: zero opening, receipts and closing.
    EXPECT_TRUE(linie(t).contains(
        QStringLiteral("1 Baton A-BAT 0,000 0,0000 0,000 0,0000 2,000 3,0000 0,000 0,0000")))
        << t.toStdString();
}

TEST_F(BilansMagTest, ByGroupsSumsEachGroup)
{
    const QString t = wydruk({1, 2, 3, 0, 0}, "bilmag_3");
    test::PorownajZWzorcem(t, "bilmag_grupy");
}

TEST_F(BilansMagTest, KindsWithoutGroupsFormOneGroup)
{
    // Kind 7 needs an article, here coffee (20); kinds 1 and 2 take no choice.
    for (const qint32 k : {1, 2, 7}) {
        SCOPED_TRACE(k);
        const QString t = wydruk({1, 2, k, 0, k == 7 ? 20 : 0}, "bilmag_k");
        EXPECT_FALSE(t.contains(QStringLiteral("Razem grupa"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("\n    1\n"))) << "no group caption line";
    }
    // Six of the seven articles have data, the matches having none, so a counter that never
    // restarts ends at 6.
    const QStringList l = linie(wydruk({1, 2, 2, 0, 0}, "bilmag_2"));
    ASSERT_FALSE(l.isEmpty());
    EXPECT_TRUE(l.last().startsWith(QStringLiteral("6 "))) << "the line counter runs over all lines: "
                                                           << l.join('|').toStdString();
}

TEST_F(BilansMagTest, TypeSetTakesOnlyItsTypes)
{
    const QStringList l = linie(wydruk({1, 2, 6, 0, BilMagArtykul | BilMagZlozone}, "bilmag_6"));
    QStringList nazwy;
    // The second word is the whole name here, since the names expected are single words. Matches
    // are of type 2 as well but have no data, and water, diesel and the car wash are of other
    // types.
    for (const QString &w : l)
        nazwy << w.section(QLatin1Char(' '), 1, 1);
    EXPECT_EQ(nazwy.join(QLatin1Char(',')).toStdString(), "Baton,Kawa,Zestaw");
}

TEST_F(BilansMagTest, AsPdfEveryColumnWhole)
{
    TPTSBilansMag p{1, 2, 3, 0, 0};
    const QString plik = katalog.filePath(QStringLiteral("bilmag_pdf.PRT"));
    test::WypelnijRaport(kBilansMag, &p, plik);
    const QString pdf = katalog.filePath(QStringLiteral("bilmag.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/96_bilmag.pdf"));
    // simplified() turns each run of blanks and line breaks into one blank, so the eight headings
    // can be matched as a single string, and a heading cut short would break the match.
    const QString t = test::TekstPdf(pdf).simplified();
    for (const char *s : {"Il. pocz. Wart. pocz. Il. przych. Wart. przych. Il. rozch. Wart. rozch. Il. końc. Wart. końc.",
                          "Stacja Pod Lipą", "Kutno: 03.04.2024", "2024.03.01 06:00", "2024.03.31 06:00",
                          "Sporządził: Anna Żak", "Napoje"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

// Keeps every box's text and answers OK.
class BilMagPrompt : public Prompt
{
public:
    // Takes the place of the current prompt for as long as the object lives and puts the former
    // one back at the end, so two of these must end in the reverse order of their making.
    BilMagPrompt() { m_old = setPrompt(this); }
    ~BilMagPrompt() override { setPrompt(m_old); }
    StandardButton message(PromptParent, Icon, const QString &, const QString &text, StandardButtons) override
    {
        teksty << text;
        return Ok;
    }
    QStringList teksty;

private:
    Prompt *m_old = nullptr;
};

class BilansMagOknoTest : public BilansMagTest
{
protected:
    void SetUp() override
    {
        BilansMagTest::SetUp();
        if (HasFatalFailure())
            return;
        user = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        user->SetDefaultPath(QStringLiteral("\\USERS\\BILMAG"), false);
    }

    // Each call builds a new dialog that reads the saved choice afresh, and the tests below use
    // that to check restoring. With surowce raw materials are in use and the composite box is
    // offered.
    std::unique_ptr<TFBilansMag> okno(bool surowce = false)
    {
        auto f = std::make_unique<TFBilansMag>(db(), user.get(), zegar, surowce);
        // The unique_ptr owns the dialog; if closing deleted it too, it would be freed twice.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        return f;
    }

    std::unique_ptr<TRegAccess> user;
};

TEST_F(BilansMagOknoTest, DefaultPeriodIsThePreviousMonthsReportsById)
{
    // The clock stands at 3 April 2024, so the previous month is March: report 1 ends on 1 March
    // and report 2 on 31 March. Report 3 has the highest id but ends in February, so picking the
    // last ids would fail.
    auto f = okno();
    EXPECT_EQ(f->lcOd->KeyValue().toInt(), 1);
    EXPECT_EQ(f->lcDo->KeyValue().toInt(), 2);
    EXPECT_EQ(f->KryteriumID(), 1);
    EXPECT_TRUE(f->cbZlozone->isHidden()) << "composite goods only with raw materials in use";
}

TEST_F(BilansMagOknoTest, RefusedChoiceSavesNothing)
{
    // The reversed period runs from report 2 to report 3. The ids rise but the dates fall, from 31
    // March to 15 February, so the check has to compare dates.
    const struct
    {
        const char *nazwa;
        qint32 kind, od, do_;
        bool bezTypow;
        const char *tekst;
    } cases[] = {
        {"reversed period", 1, 2, 3, false, "Błędny okres czasu !"},
        {"no department", 4, 1, 2, false, "Nie wybrano działu !"},
        {"no group", 5, 1, 2, false, "Nie wybrano grupy !"},
        {"no goods item", 7, 1, 2, false, "Nie wybrano pozycji towarowej !"},
        {"no type box", 6, 1, 2, true, "Nie wybrano pozycji towarowej !"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        // Made anew for each case, so the texts compared below come from one refusal alone.
        BilMagPrompt boxes;
        auto f = okno();
        f->SetKryteriumID(c.kind);
        f->lcOd->setKeyValue(c.od);
        f->lcDo->setKeyValue(c.do_);
        // The composite box is left out: without raw materials in use it is hidden.
        if (c.bezTypow)
            for (QCheckBox *b : {f->cbPaliwo, f->cbArtykul, f->cbPPN})
                b->setChecked(false);
        TPTSBilansMag p;
        EXPECT_FALSE(f->Przygotuj(p));
        EXPECT_EQ(boxes.teksty.join('|').toStdString(), c.tekst);
        EXPECT_TRUE(CzytajOpcjeRaportu(user.get(), QStringLiteral("BilMag")).isEmpty());
    }
}

TEST_F(BilansMagOknoTest, SavedChoiceComesBackWithTheCompositeBoxAndTheIds)
{
    {
        auto f = okno(true);
        f->SetKryteriumID(6);
        f->cbZlozone->setChecked(true);
        f->cbPaliwo->setChecked(false);
        // Kind 6 uses none of these three ids, yet they are saved and must come back.
        f->SetDzialID(1);
        f->SetGrupaID(2);
        f->SetPozTowID(20);
        TPTSBilansMag p;
        ASSERT_TRUE(f->Przygotuj(p));
        EXPECT_EQ(p.Wybor, BilMagArtykul | BilMagPPN | BilMagZlozone);
    }
    // The composite bit takes the type set to two hex digits, one character more than the usual
    // 27.
    EXPECT_EQ(CzytajOpcjeRaportu(user.get(), QStringLiteral("BilMag")).size(), 28);
    auto f = okno(true);
    EXPECT_EQ(f->KryteriumID(), 6);
    EXPECT_TRUE(f->cbZlozone->isChecked());
    EXPECT_FALSE(f->cbPaliwo->isChecked());
    EXPECT_EQ(f->DzialID(), 1);
    EXPECT_EQ(f->GrupaID(), 2);
    EXPECT_EQ(f->PozTowID(), 20);
}

TEST_F(BilansMagOknoTest, DepartmentChoiceRestoredWithItsName)
{
    {
        auto f = okno();
        f->SetKryteriumID(4);
        // Takes the place of the department picker and answers 1 whatever id it is given.
        f->WybierzDzialu = [](qint32) { return 1; };
        f->bWybor->click();
        TPTSBilansMag p;
        ASSERT_TRUE(f->Przygotuj(p));
        EXPECT_EQ(p.Wybor, 1);
    }
    auto f = okno();
    EXPECT_EQ(f->KryteriumID(), 4);
    // The saved string holds ids and no names, so the new dialog has to look the name up from id
    // 1.
    EXPECT_EQ(f->eWybor->text().toStdString(), "Spożywczy");
    // The dialog is never shown, so isVisible() would be false for all its widgets; isHidden()
    // tells what was hidden on purpose.
    EXPECT_FALSE(f->eWybor->isHidden());
    EXPECT_TRUE(f->gbTypy->isHidden());
    f->resize(f->sizeHint());
    const QString dir = ::vask::test::shotFolder(QStringLiteral("i143"));
    f->grab().save(dir + QStringLiteral("/fbilansmag.png"));
}

TEST_F(BilansMagOknoTest, PrintWithoutAnEngineNamesTheReason)
{
    BilMagPrompt boxes;
    auto f = okno();
    // Ends the print manager early so that printing fails with the message of code -2; TearDown
    // then calls this a second time.
    DonePrintManager();
    f->Drukuj();
    EXPECT_EQ(boxes.teksty.join('|').toStdString(), "Podczas wydruku wystąpił następujący błąd:\nBrak motoru wydruku!");
}

TEST_F(BilansMagTest, ModulesAddTheFactoryRowsAndTheOpener)
{
    test::RecordedOpeners openers;
    ModuleSession s{db(), nullptr, {}, openers};
    // The check before the install proves that the rows come from the modules and weren't in the
    // factory already. SetUp registers just the stock balance, which isn't among these ids.
    for (const quint16 id : {1, 3, 54, 55, 56, 57, 79, 80, 120})
        EXPECT_FALSE(TemplateFactory()->Knows(id)) << id;
    StockReportsModule().install(s);
    BilansMagModule().install(s);
    for (const quint16 id : {1, 3, 54, 55, 56, 57, 79, 80, 120})
        EXPECT_TRUE(TemplateFactory()->Knows(id)) << id;
    EXPECT_TRUE(openers.Has(QStringLiteral("acBilMag")));
}

} // namespace
