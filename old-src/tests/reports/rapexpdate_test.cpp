// The expiry-date report (template 121) and the not-sold goods report
// (template 122): which batches and articles they list, their fields and
// orders, "today" from the program's clock, as text and as a PDF; their
// dialogs and openers.

#include "reports/stock/rapexpdate.h"
#include "reports/stock/ui/frapexpdate.h"

#include "core/ui/actionopeners.h"
#include "core/ui/numericedit.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// Today is 10 April 2024. Expiry: yoghurt passed yesterday, a bar expires
// today, engine oil tomorrow, diesel passed on a receipt of another kind;
// water sold out, without a date or with the empty date never shows (these
// four are inactive, so only the expiry report sees them).
// Not sold, over 30 days (from 11 March): sugar turned over 0.5, coffee
// valued at its unit price (no sales-unit quantity), tea exactly 1, crisps
// sold without any batch, gum untouched, matches 15/7, diesel untouched,
// an inactive article.
class RapExpDateTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // A fatal check, since the print manager and the printed files below all live in this
        // folder.
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterRapExpDate();
        // The environment is shared by the whole program, not owned by the fixture, so SetUp fills
        // it for each test and TearDown empties it.
        RapExpDateEnv().db = db();
        // The reports get their heading texts through these functions and today's date through the
        // pointer to zegar, so a test that moves the clock changes the next printout.
        RapExpDateEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                                [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        // typ 1 is the diesel, whose quantities are stored in hundredths and printed as litres;
        // the others count whole pieces. A grupa of 0 means no group.
        const struct
        {
            qint32 id;
            const char *nazwa;
            qint16 typ;
            qint32 grupa;
            bool aktywny;
        } towary[] = {{20, "Jogurt naturalny", 2, 0, false}, {21, "Baton", 2, 0, false},    {22, "Olej silnikowy", 2, 0, false},
                      {23, "Woda", 2, 0, false},             {24, "Olej napędowy ON", 1, 0, true}, {30, "Cukier", 2, 1, true},
                      {31, "Kawa ziarnista", 2, 1, true},   {32, "Herbata", 2, 2, true},  {33, "Chipsy", 2, 2, true},
                      {34, "Gumy", 2, 2, true},             {35, "Zapałki", 2, 0, true},  {36, "Stary towar", 2, 0, false}};
        for (const auto &t : towary)
            test::addGoods(db(), {.ID = t.id, .Aktywny = t.aktywny, .Nazwa = QString::fromUtf8(t.nazwa),
                                  .TypPozTow = t.typ, .GrupaId = t.grupa});
        // Unit prices are in hundredths (200 is 2.00), while zakupnetto is the value of the whole
        // line. The stock before the window is today's stock less receipts plus sales since 11
        // March: for sugar 20 - 30 + 10 = 0, for coffee 4. The 99 pieces of sugar sold on 1
        // February lie outside the window; counted in, they would lift its rotation from 10/20 =
        // 0.5 to 109/20. The bar's batch expires at 23:00, which shows that the hour plays no part
        // in the expiry limit.
        exec(QStringLiteral(
            "insert into dzialypoztow (id, nazwa) values (7, 'Spożywczy'), (8, 'Chemia');"
            "insert into grupypoztow (id, nazwa, dzialid) values (1, 'Słodkie', 7), (2, 'Przekąski', 8);"
            "insert into nagldokprzych (id, nrdok, data, typdok, typtransakcji) values"
            " (1, 'PZ/1/2024', '2024-03-01 08:00', 5, 'C'), (2, 'PN/3', '2024-03-02 08:00', 19, 'C'),"
            " (3, 'PZK/7', '2024-03-03 08:00', 22, 'C'), (4, 'X/1', '2024-03-04 08:00', 7, 'D'),"
            " (5, 'PZ/5', '2024-03-20 08:00', 5, 'C'), (6, 'PZ/9', '2023-12-01 08:00', 5, 'C'),"
            " (7, 'PZ/8', '2023-12-01 09:00', 5, 'C');"
            "insert into pozdokprzych (id, nagldokprzychid, poztowid, ilosc, cenajed, iloscsprz, zakupnetto, iloscpoksprz)"
            " values (1, 1, 20, 5, 100, 5, 5, 5), (2, 2, 21, 3, 100, 3, 3, 3), (3, 3, 22, 2, 100, 2, 2, 2),"
            " (4, 4, 24, 12345, 0, 12345, 100, 12345), (5, 1, 23, 10, 100, 10, 10, 10),"
            // Sugar 30 received in the window at 2.00; coffee at 12.50 without
            // a sales-unit quantity; tea 20 and matches 22 in the window.
            " (6, 5, 30, 30, 200, 30, 60, 30), (7, 6, 31, 1, 1250, 1, 0, 0), (8, 5, 32, 20, 100, 20, 20, 20),"
            " (9, 5, 35, 22, 100, 22, 22, 22), (10, 7, 24, 10000, 0, 10000, 5000, 10000);"
            "insert into pozmag (id, poztowid, pozdokprzychid, ilosc, datapowstania, datawaznosci) values"
            " (101, 20, 1, 5, '2024-03-01 08:00', '2024-04-09 00:00'), (102, 21, 2, 3, '2024-03-02 08:00', '2024-04-10 23:00'),"
            " (103, 22, 3, 2, '2024-03-03 08:00', '2024-04-11 00:00'), (104, 23, 5, 0, '2024-03-01 08:00', '2024-04-01 00:00'),"
            " (105, 23, 5, 4, '2024-03-01 08:00', null), (106, 23, 5, 6, '2024-03-01 08:00', '1899-12-30 00:00'),"
            " (107, 24, 4, 12345, '2024-03-04 08:00', '2024-04-05 00:00'),"
            " (201, 30, 6, 20, '2024-03-20 08:00', null), (202, 31, 7, 4, '2023-12-01 08:00', null),"
            " (203, 32, 8, 10, '2024-03-20 08:00', null), (204, 35, 9, 7, '2024-03-20 08:00', null),"
            " (205, 24, 10, 10000, '2023-12-01 09:00', null);"
            "insert into poztrsprz (id, poztowid, data, ilosc, typtransakcji) values"
            " (1, 30, '2024-03-25 10:00', 10, 'G'), (2, 32, '2024-03-26 10:00', 10, 'T'), (3, 33, '2024-03-27 10:00', 5, 'W'),"
            " (4, 34, '2024-01-02 10:00', 1, 'T'), (5, 35, '2024-03-28 10:00', 15, 'K'), (6, 30, '2024-02-01 10:00', 99, 'G')"));
    }
    // The environment is cleared first, so that it no longer holds the database or the pointer to
    // zegar when these go away; the base fixture comes last.
    void TearDown() override
    {
        RapExpDateEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // Prints one template to a file and returns its text. rekord is untyped, so the caller must
    // match it to the id: a qint32 for kRapExpDate, a TPTSRapNotSaled for kRapNotSaled. The path
    // stays in plik for a later conversion to PDF, and a second print of the same id uses the same
    // path.
    QString wydruk(quint16 id, void *rekord)
    {
        plik = katalog.filePath(QStringLiteral("raport%1.PRT").arg(id));
        return test::WypelnijRaport(id, rekord, plik);
    }

    // The rows between the two rules, blanks squeezed.
    static QStringList wiersze(const QString &t)
    {
        // Counts the lines that start with dashes and keeps what comes after the first and before
        // the second, so headings and footers drop out. Squeezing the blanks also makes an empty
        // column vanish without a trace: a row with fewer fields is one with blank columns.
        QStringList out;
        int kreski = 0;
        for (const QString &l : t.split(QLatin1Char('\n'))) {
            if (l.startsWith(QStringLiteral("-----")))
                ++kreski;
            else if (kreski == 1 && !l.trimmed().isEmpty())
                out << l.simplified();
        }
        return out;
    }

    // Cuts one column out of the same rows by its position. Goods names contain blanks themselves,
    // so they could not be split off a squeezed row. od and dlugosc count characters and must
    // follow the layout of the template.
    static QStringList nazwy(const QString &t, int od, int dlugosc)
    {
        QStringList out;
        int kreski = 0;
        for (const QString &l : t.split(QLatin1Char('\n'))) {
            if (l.startsWith(QStringLiteral("-----")))
                ++kreski;
            else if (kreski == 1 && !l.trimmed().isEmpty())
                out << l.mid(od, dlugosc).trimmed();
        }
        return out;
    }

    QTemporaryDir katalog;
    QString plik;
    // Set to 9:15 rather than midnight, so a limit that wrongly took the time of day into account
    // would show in the results.
    test::ManualClock zegar{QDateTime(QDate(2024, 4, 10), QTime(9, 15))};
};

TEST_F(RapExpDateTest, ExpiryDatesByDaysFromToday)
{
    // A batch is listed when its date is earlier than today plus dni. With 1 the limit is the
    // start of 11 April: the bar of 10 April 23:00 is in, and the engine oil dated 11 April 00:00
    // is not until dni is 2.
    const struct
    {
        qint32 dni;
        QStringList nazwy;
    } cases[] = {
        {0, {QStringLiteral("Olej napędowy ON"), QStringLiteral("Jogurt naturalny")}},
        {1, {QStringLiteral("Olej napędowy ON"), QStringLiteral("Jogurt naturalny"), QStringLiteral("Baton")}},
        {2,
         {QStringLiteral("Olej napędowy ON"), QStringLiteral("Jogurt naturalny"), QStringLiteral("Baton"),
          QStringLiteral("Olej silnikowy")}},
    };
    // Each case is copied because the report takes a pointer to non-const data, which the const
    // table cannot give.
    for (auto c : cases) {
        SCOPED_TRACE(c.dni);
        const QString t = wydruk(kRapExpDate, &c.dni);
        EXPECT_EQ(nazwy(t, 55, 40), c.nazwy) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::number(c.dni) + QStringLiteral(" DNI"))) << t.toStdString();
    }
    qint32 dni = 2;
    const QString t = wydruk(kRapExpDate, &dni);
    // Rows are in order of expiry date. The kind of document becomes a short name (5 PZ, 19 PN, 22
    // PZK), while the diesel's kind 7 has none, so its row goes straight to the number X/1. Its
    // 12345 prints as 123,45.
    EXPECT_EQ(wiersze(t).join(QLatin1Char('\n')).toStdString(),
              "1 2024.04.05 2024.03.04 X/1 Olej napędowy ON 123,45\n"
              "2 2024.04.09 2024.03.01 PZ PZ/1/2024 Jogurt naturalny 5,00\n"
              "3 2024.04.10 2024.03.02 PN PN/3 Baton 3,00\n"
              "4 2024.04.11 2024.03.03 PZK PZK/7 Olej silnikowy 2,00")
        << t.toStdString();
    for (const char *s : {"Stacja Pod Lipą", "Kutno: 10.04.2024", "Sporządził: Anna Żak"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    // Compares the whole text with a stored pattern, which catches shifts in layout that the
    // squeezed rows above hide.
    test::PorownajZWzorcem(t, "121_rapexpdate");
}

// The clock, not the server's date, is today: a month later everything
// left with a date has passed.
TEST_F(RapExpDateTest, TodayIsTheProgramsClock)
{
    zegar.setNow(QDateTime(QDate(2024, 5, 10), QTime(8, 0)));
    qint32 dni = 0;
    EXPECT_EQ(wiersze(wydruk(kRapExpDate, &dni)).size(), 4);
    // In January none of the April dates has passed. The report still prints its row block once,
    // with just the counter, so an empty result is the single row 1 and not an empty list.
    zegar.setNow(QDateTime(QDate(2024, 1, 10), QTime(8, 0)));
    EXPECT_EQ(wiersze(wydruk(kRapExpDate, &dni)), QStringList{QStringLiteral("1")});
}

TEST_F(RapExpDateTest, NotSoldByRotationAndFilters)
{
    // Builds a parameter record with the 30-day window and lets each case change just the fields
    // it is about.
    auto z = [](auto f) {
        TPTSRapNotSaled p;
        p.IloscDni = 30;
        f(p);
        return p;
    };
    // Tea has a rotation of exactly 1 and so is in neither the list below 1 nor the one above it.
    // Crisps were sold but have no stock to divide by, and appear in neither list as well.
    const struct
    {
        const char *opis;
        TPTSRapNotSaled p;
        // The order matters in these lists. By value it is diesel 5100, coffee 50, sugar 40, gum
        // 0. By last sale the oldest comes first and goods never sold come last. By groups the
        // order follows the group's name and not its key: Przekąski (2) comes before Słodkie (1),
        // and goods without a group lead.
        QStringList nazwy;
    } cases[] = {
        {"below 1 by name", z([](TPTSRapNotSaled &) {}),
         {QStringLiteral("Cukier"), QStringLiteral("Gumy"), QStringLiteral("Kawa ziarnista"), QStringLiteral("Olej napędowy ON")}},
        {"above 1", z([](TPTSRapNotSaled &p) { p.Wiekszy = true; }), {QStringLiteral("Zapałki")}},
        {"only with stock", z([](TPTSRapNotSaled &p) { p.Niezerowe = true; }),
         {QStringLiteral("Cukier"), QStringLiteral("Kawa ziarnista"), QStringLiteral("Olej napędowy ON")}},
        {"by stock value", z([](TPTSRapNotSaled &p) { p.Sortowanie = 1; }),
         {QStringLiteral("Olej napędowy ON"), QStringLiteral("Kawa ziarnista"), QStringLiteral("Cukier"), QStringLiteral("Gumy")}},
        {"by last sale", z([](TPTSRapNotSaled &p) { p.Sortowanie = 3; }),
         {QStringLiteral("Gumy"), QStringLiteral("Cukier"), QStringLiteral("Kawa ziarnista"), QStringLiteral("Olej napędowy ON")}},
        {"opening stock positive", z([](TPTSRapNotSaled &p) { p.StanPoczNiezerowy = true; }),
         {QStringLiteral("Kawa ziarnista"), QStringLiteral("Olej napędowy ON")}},
        {"one group", z([](TPTSRapNotSaled &p) { p.Kryterium = 2, p.WybranyID = 1; }),
         {QStringLiteral("Cukier"), QStringLiteral("Kawa ziarnista")}},
        {"one department", z([](TPTSRapNotSaled &p) { p.Kryterium = 3, p.WybranyID = 8; }), {QStringLiteral("Gumy")}},
        {"by groups, the ungrouped first", z([](TPTSRapNotSaled &p) { p.Kryterium = 1; }),
         {QStringLiteral("Olej napędowy ON"), QStringLiteral("Gumy"), QStringLiteral("Cukier"), QStringLiteral("Kawa ziarnista")}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.opis);
        const QString t = wydruk(kRapNotSaled, &c.p);
        EXPECT_EQ(nazwy(t, 6, 36), c.nazwy) << t.toStdString();
    }
}

TEST_F(RapExpDateTest, NotSoldFields)
{
    TPTSRapNotSaled p;
    p.IloscDni = 30;
    // Values are stock times purchase price: sugar 20 x 2.00 = 40. For diesel both batches are
    // untouched, so the two purchase values add up to 100 + 5000 = 5100, and the stock is 22345
    // hundredths, or 223,45. Gum has no batch, so its row lacks the receipt's date and number.
    QString t = wydruk(kRapNotSaled, &p);
    // Coffee at 12.50 a piece (not 1250), never sold; diesel in litres.
    EXPECT_EQ(wiersze(t).join(QLatin1Char('\n')).toStdString(),
              "1 Cukier 20,00 40,0000 2024.03.25 2024.03.20 PZ PZ/5 0,5000\n"
              "2 Gumy 0,00 0,0000 2024.01.02 PZ 0,0000\n"
              "3 Kawa ziarnista 4,00 50,0000 2023.12.01 PZ PZ/9 0,0000\n"
              "4 Olej napędowy ON 223,45 5 100,0000 2023.12.01 PZ PZ/8 0,0000")
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Zestawienie dla wszystkich towarów. Obliczenia dla 30 dni. "
                                          "Współczynnik rotacji mniejszy od 1,0000")))
        << t.toStdString();
    // The pattern is for the default direction, so it is compared before Wiekszy is changed below.
    test::PorownajZWzorcem(t, "122_rapnotsaled");
    p.Wiekszy = true;
    t = wydruk(kRapNotSaled, &p);
    // The rotation is 15 sold over 7 in stock, 2.142857, rounded to four places; the value is 7 x
    // 1.00.
    EXPECT_EQ(wiersze(t).join(QLatin1Char('\n')).toStdString(), "1 Zapałki 7,00 7,0000 2024.03.28 2024.03.20 PZ PZ/5 2,1429")
        << t.toStdString();
    // Nothing chosen: block 1 once, blank but for the counter.
    p.Kryterium = 2;
    p.WybranyID = 99;
    EXPECT_EQ(wiersze(wydruk(kRapNotSaled, &p)), QStringList{QStringLiteral("1")});
}

TEST_F(RapExpDateTest, NotSoldDescriptionLine)
{
    // IloscDni is left alone here, so the 366 days in the expected texts are the record's default.
    // wsp is a raw Currency in ten-thousandths: 25000 reads 2,5000 and 5 reads 0,0005.
    auto z = [](qint32 k, const char *nazwa, bool wiekszy, qint64 wsp) {
        TPTSRapNotSaled p;
        p.Kryterium = k;
        p.WybranyNazwa = QString::fromUtf8(nazwa);
        p.Wiekszy = wiekszy;
        p.WspRotacji = Currency::fromRaw(wsp);
        return p;
    };
    // The last case uses criterion 9, which none of the dialog's choices gives, to show that an
    // unknown value still yields a description.
    const struct
    {
        TPTSRapNotSaled p;
        const char *tekst;
    } cases[] = {
        {z(0, "", false, 10000),
         "Zestawienie dla wszystkich towarów. Obliczenia dla 366 dni. Współczynnik rotacji mniejszy od 1,0000"},
        {z(1, "", true, 25000),
         "Zestawienie dla wszystkich towarów wg grup towarowych. Obliczenia dla 366 dni. Współczynnik rotacji większy od 2,5000"},
        {z(2, "Słodkie", false, 5),
         "Zestawienie dla wybranej grupy Słodkie. Obliczenia dla 366 dni. Współczynnik rotacji mniejszy od 0,0005"},
        {z(3, "Chemia", false, 10000),
         "Zestawienie dla wybranego działu Chemia. Obliczenia dla 366 dni. Współczynnik rotacji mniejszy od 1,0000"},
        {z(9, "", false, 10000), "Zestawienie dla nieznane kryterium Obliczenia dla 366 dni. Współczynnik rotacji mniejszy od 1,0000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OpisRapNotSaled(c.p).toStdString(), c.tekst);
}

TEST_F(RapExpDateTest, AsPdfEveryColumnWhole)
{
    // The strings join neighbouring columns, so a column that was cut off or printed out of order
    // in the PDF would break the match.
    const struct
    {
        quint16 id;
        const char *nazwa;
        std::vector<const char *> teksty;
    } cases[] = {
        {kRapExpDate, "121_rapexpdate", {"Data ważn.", "2024.04.09 2024.03.01 PZ PZ/1/2024 Jogurt naturalny 5,00", "Stacja Pod Lipą", "Sporządził: Anna Żak"}},
        {kRapNotSaled, "122_rapnotsaled", {"Rotacja", "Kawa ziarnista 4,00 50,0000 2023.12.01 PZ PZ/9 0,0000", "Stacja Pod Lipą", "Sporządził: Anna Żak"}},
    };
    // One day is enough for the yoghurt of 9 April to be among the rows.
    qint32 dni = 1;
    TPTSRapNotSaled p;
    p.IloscDni = 30;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        // Both pointers are cast because the conditional operator needs a common type, and a
        // qint32 pointer and a record pointer have none.
        wydruk(c.id, c.id == kRapExpDate ? static_cast<void *>(&dni) : static_cast<void *>(&p));
        const QString pdf = katalog.filePath(QString::fromLatin1(c.nazwa) + QStringLiteral(".pdf"));
        // plik was set by the wydruk call just above, so the printing has to come first. Fatal on
        // failure, since the text is read from the PDF next.
        ASSERT_TRUE(PDFNoWindow(plik, pdf));
        // Keeps a copy for viewing when the variable names a folder; the temporary one is removed
        // with the fixture.
        if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
            QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QLatin1Char('/') + QString::fromLatin1(c.nazwa) + QStringLiteral(".pdf"));
        // Squeezed like the rows of the text printout, so the spacing the PDF gives between
        // columns does not matter.
        const QString t = test::TekstPdf(pdf).simplified();
        for (const char *s : c.teksty)
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    }
}

// The least an opener needs from the main window. It catches the window handed over instead of
// showing it, so the test can inspect it.
class RapExpDateHost : public ActionHost
{
public:
    QWidget *mainWindow() override { return &main; }
    // Reports that no such window is open yet, so the opener has to create one.
    bool bringToFront(const QString &) override { return false; }
    // The cast leaves okno null when the object is not a TfMain, which the test's null check then
    // reports.
    void showWindow(QObject *w, const QString &, bool) override { okno = qobject_cast<TfMain *>(w); }
    QWidget main;
    TfMain *okno = nullptr;
};

// Fits the widget to its contents in every run, but saves a picture only when the variable names a
// folder.
void zrzut(QWidget &w, const char *nazwa)
{
    w.adjustSize();
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        w.grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QLatin1Char('/') + QString::fromLatin1(nazwa));
}

TEST_F(RapExpDateTest, OpenersMakeTheDialogs)
{
    test::RecordedOpeners openers;
    RegisterRapExpDateOpeners(openers);
    const struct
    {
        const char *akcja, *tytul;
        quint16 wzorzec;
    } cases[] = {{"acRapExpDate", "Raport wg dat ważności", kRapExpDate},
                 {"acRapNotSaled", "Raport towarów nie sprzedawanych", kRapNotSaled}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.akcja);
        ASSERT_TRUE(openers.Has(QString::fromLatin1(c.akcja)));
        // A new host for each case, so okno starts as null and cannot be left over from the
        // previous opener.
        RapExpDateHost host;
        ActionCall call{QString::fromLatin1(c.akcja), 0, host};
        openers.Of(call.action)(call);
        ASSERT_NE(host.okno, nullptr);
        EXPECT_EQ(host.okno->windowTitle().toStdString(), c.tytul);
        // isHidden tells an explicitly hidden control apart. isVisible would be false for every
        // control here, because the dialog itself is never shown.
        EXPECT_TRUE(host.okno->btnAutodata->isHidden());
        EXPECT_TRUE(host.okno->deDataOd->isHidden());
        void *rec = nullptr;
        quint16 id = 0;
        bool ok = false;
        // GetPrnSource is called through the concrete dialog types. If neither cast fits, ok stays
        // false and the check below fails.
        if (auto *e = qobject_cast<TdRapExpDate *>(host.okno))
            ok = e->GetPrnSource(rec, id);
        else if (auto *n = qobject_cast<TdRapNotSaled *>(host.okno))
            ok = n->GetPrnSource(rec, id);
        EXPECT_TRUE(ok);
        EXPECT_EQ(id, c.wzorzec);
        // The host does not own the window it was given, so the test deletes it.
        delete host.okno;
    }
}

TEST_F(RapExpDateTest, ExpiryDialogHandsTheDays)
{
    TdRapExpDate d;
    EXPECT_EQ(d.seIloscDni->value(), 0);
    EXPECT_EQ(d.seIloscDni->maximum(), 4000);
    d.seIloscDni->setValue(14);
    zrzut(d, "rapexpdate_dialog.png");
    void *rec = nullptr;
    quint16 id = 0;
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    // The dialog hands out a qint32, the same type that the tests pass to the expiry template as
    // its record.
    EXPECT_EQ(*static_cast<const qint32 *>(rec), 14);
}

TEST_F(RapExpDateTest, NotSoldDialogDefaultsAndChoices)
{
    TdRapNotSaled d(db());
    int grupy = 0, dzialy = 0;
    // An empty optional stands for a cancelled choice. The lambdas below capture these variables
    // by reference, so assigning to grupa changes what the next click on the button returns.
    std::optional<qint32> grupa = 1, dzial = 8;
    // Replaces the selection window and counts how often it is asked for.
    d.WybierzGrupe = [&] { ++grupy; return grupa; };
    d.WybierzDzial = [&] { ++dzialy; return dzial; };
    void *rec = nullptr;
    quint16 id = 0;
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    // The reference is kept for the whole test: the record belongs to the dialog, and each later
    // GetPrnSource fills the same one, so p shows new values only after such a call.
    const TPTSRapNotSaled &p = *static_cast<const TPTSRapNotSaled *>(rec);
    EXPECT_EQ(p.IloscDni, 366);
    EXPECT_FALSE(p.Niezerowe);
    EXPECT_EQ(p.Kryterium, 0);
    EXPECT_EQ(p.Sortowanie, 0);
    EXPECT_FALSE(p.Wiekszy);
    EXPECT_EQ(p.WspRotacji, Currency::fromInt(1));
    EXPECT_FALSE(p.StanPoczNiezerowy);
    // Criterion 0 covers all goods, so there is nothing to choose and the button is hidden until a
    // criterion that needs a choice is set.
    EXPECT_TRUE(d.btnWybierz->isHidden());

    // The ids of the radio buttons are the values of Kryterium: 2 is one group, 3 is one
    // department.
    d.rgKryterium->button(2)->click();
    EXPECT_FALSE(d.btnWybierz->isHidden());
    d.btnWybierz->click();
    // The chooser returned only the key 1; the name was read from grupypoztow.
    EXPECT_EQ(d.edWybrany->text(), QStringLiteral("Słodkie"));
    // The same group again keeps its name without reading it.
    exec(QStringLiteral("update grupypoztow set nazwa = 'Inna' where id = 1"));
    d.btnWybierz->click();
    // The chooser was opened again, so it is just the reading of the name that is skipped for an
    // unchanged key.
    EXPECT_EQ(grupy, 2);
    EXPECT_EQ(d.GrupaNazwa(), QStringLiteral("Słodkie"));
    // Cancelled: nothing changes; a group without a row has no name.
    grupa.reset();
    // An empty answer must leave the former choice in place rather than reset it to 0.
    d.btnWybierz->click();
    EXPECT_EQ(d.GrupaID(), 1);
    // A key that has no row is still accepted, but the old name must not stay beside it.
    grupa = 55;
    d.btnWybierz->click();
    EXPECT_EQ(d.GrupaID(), 55);
    EXPECT_EQ(d.GrupaNazwa(), QString());
    // Leaves a real group stored, which the switch back from the departments at the end relies on.
    grupa = 2;
    d.btnWybierz->click();

    // The department is remembered apart from the group, so choosing Chemia here does not
    // overwrite group 2.
    d.rgKryterium->button(3)->click();
    d.btnWybierz->click();
    EXPECT_EQ(d.edWybrany->text(), QStringLiteral("Chemia"));
    d.seIloscDni->setValue(30);
    d.cbNiezerowe->setChecked(true);
    d.rgSortowanie->button(3)->click();
    // Index 1 is the entry for a rotation above the limit; index 0, the default, gave Wiekszy as
    // false.
    d.cbWiekszy->setCurrentIndex(1);
    // Raw 25000 is 2.5, as Currency counts in ten-thousandths.
    d.neWspRotacji->setAsCurrency(Currency::fromRaw(25000));
    d.cbStanPoczNiezerowy->setChecked(true);
    zrzut(d, "rapnotsaled_dialog.png");
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_EQ(id, kRapNotSaled);
    EXPECT_EQ(p.IloscDni, 30);
    EXPECT_TRUE(p.Niezerowe);
    EXPECT_EQ(p.Kryterium, 3);
    EXPECT_EQ(p.WybranyID, 8);
    EXPECT_EQ(p.WybranyNazwa, QStringLiteral("Chemia"));
    EXPECT_EQ(p.Sortowanie, 3);
    EXPECT_TRUE(p.Wiekszy);
    EXPECT_EQ(p.WspRotacji, Currency::fromRaw(25000));
    EXPECT_TRUE(p.StanPoczNiezerowy);
    // Back to the group: the stored one.
    d.rgKryterium->button(2)->click();
    // Switching the criterion alone brings the stored group and its name back, without asking the
    // chooser.
    EXPECT_EQ(d.edWybrany->text(), QStringLiteral("Przekąski"));
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_EQ(p.WybranyID, 2);
    // The one request for a department was the click made above; changing the criterion to and fro
    // added none.
    EXPECT_EQ(dzialy, 1);
    // Criterion 1 sorts by groups but picks none, so the record must carry 0 and an empty name
    // although a group and a department are still stored in the dialog.
    d.rgKryterium->button(1)->click();
    ASSERT_TRUE(d.GetPrnSource(rec, id));
    EXPECT_EQ(p.WybranyID, 0);
    EXPECT_EQ(p.WybranyNazwa, QString());
}

} // namespace
