// The issues by article (templates 186 and 187): the parts of its query by
// document kind, the date windows and their sums, the totals, the detail
// lines, the CSV file read back by Python's csv module; the dialog's checks,
// its CSV file name and its opener.

#include "reports/cash/rozchwgart.h"
#include "reports/cash/ui/frozchwgart.h"

#include "core/ui/actionopeners.h"
#include "core/ui/prompt.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/recordedopeners.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QProcess>

#include <vector>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

// Runs the issues by article against a seeded March 2024 and checks the printed text, the PDF, the
// CSV file and the dialog that starts them. Tests build a parameter record with parametry, print
// it with wydruk and pick lines out by their first characters with linie; the dialog test sets the
// same period through the widgets and writes the CSV itself. This class stands in for the message
// boxes: while it lives it is the current prompt, so refusals end up in teksty and no window waits
// for a click. The report environment is shared, so the fixture sets and clears it around each
// test.
class OdpowiedziRozchArt : public Prompt
{
public:
    // Keeps the prompt that was current, so that the destructor can put it back even when an
    // assertion leaves the test early.
    OdpowiedziRozchArt() { m_old = setPrompt(this); }
    ~OdpowiedziRozchArt() override { setPrompt(m_old); }
    // Answers Ok at once and keeps only the text; title, icon and buttons play no part in the
    // checks.
    StandardButton message(PromptParent, Icon, const QString &, const QString &text, StandardButtons) override
    {
        teksty << text;
        return Ok;
    }
    // Grows with each message. The dialog test clears it between steps, so that each check sees
    // only the messages of its own step.
    QStringList teksty;

private:
    Prompt *m_old = nullptr;
};

// Takes ISO text with a "T" between date and time. Text that does not parse gives an invalid
// QDateTime without an error, so a typing slip shows only later, as a missing line.
QDateTime czas(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

// March 2024, from the 1st to Wednesday the 13th 18:00. Coffee (group
// "Napoje"): an invoice on the 2nd, its correction on the 5th (to one piece
// of two, with a new customer name), a WZ on the 4th, a collective invoice
// on the 6th, a receipt on the 11th, a receipt return of a sale on the
// 12th; diesel without a group on a receipt on the 3rd; outside: a bar not
// chosen, a document without a number, a receipt on the 14th.
class RozchWgArtTest : public test::StationDatabaseTest
{
protected:
    // Builds the sales in the order headers, transaction lines, positions, with fixed ids that the
    // later rows refer to.
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterRozchWgArt();
        RozchWgArtEnv().db = db();
        // The last member is the clock the report takes its print date from: zegar stands at 14
        // March 2024, hence the "14.03.2024" expected on the page.
        RozchWgArtEnv().pola = {[] { return QStringLiteral("Stacja Pod Lipą@ul. Polna 1, 99-300 Kutno"); },
                                [] { return QStringLiteral("Kutno"); }, [] { return QStringLiteral("Anna Żak"); }, &zegar};
        test::addGoods(db(), {.ID = 10, .Nazwa = QStringLiteral("Kawa latte"), .TypPozTow = 2, .GrupaId = 1});
        // No group is given, so this article prints with an empty group name and comes before the
        // "Napoje" articles.
        test::addGoods(db(), {.ID = 11, .Nazwa = QStringLiteral("Olej napędowy ON"), .TypPozTow = 1});
        // Sold on 3 March within the period, but parametry does not choose it, so it must not
        // appear in any report.
        test::addGoods(db(), {.ID = 12, .Nazwa = QStringLiteral("Baton"), .TypPozTow = 2, .GrupaId = 1});
        exec(QStringLiteral("insert into grupypoztow (id, nazwa) values (1, 'Napoje')"));
        // typ and dotyczy together decide the kind: 1 with 0 is a single invoice and 1 with 3 a
        // collective one made from WZ documents. Type 10 is the correction and names the corrected
        // invoice in dotyczyDok, type 3 is the WZ and type 17 the receipt return. Header 5 looks
        // like a single invoice but has an empty number, which keeps it out.
        const struct
        {
            qint32 id;
            qint16 typ, dotyczy;
            const char *nr, *data, *kontrah, *nip;
            qint32 dotyczyDok;
            // Given for the return alone. It was issued on 20 March, after the period, and counts
            // by this sale date of 12 March; by its issue date it would be missing from every
            // report here.
            const char *dataSprz;
        } naglowki[] = {
            {1, 1, 0, "FV/1/2024", "2024-03-02T10:00:00", "Firma Alfa", "775-000-11-22", 0, nullptr},
            {2, 10, 0, "FK/1/2024", "2024-03-05T11:00:00", "Firma Alfa; Sp. z o.o.", "775-000-11-22", 1, nullptr},
            {3, 3, 0, "WZ/4/2024", "2024-03-04T08:00:00", "Transbud", "", 0, nullptr},
            {4, 1, 3, "FV/9/2024", "2024-03-06T08:00:00", "Zbiorczy", "", 0, nullptr},
            {5, 1, 0, "", "2024-03-06T09:00:00", "Bez numeru", "", 0, nullptr},
            {6, 17, 0, "ZW/1/2024", "2024-03-20T08:00:00", "Klient", "", 0, "2024-03-12T12:00:00"},
        };
        // Names go through UTF-8 and the other texts through Latin-1, being plain ASCII. A null
        // dataSprz becomes an absent date, not an invalid one.
        for (const auto &n : naglowki)
            test::addSalesHeader(db(), {.ID = n.id, .TypDok = n.typ, .NrDok = QString::fromLatin1(n.nr),
                                        .Data = czas(n.data), .KontrahNazwa = QString::fromUtf8(n.kontrah),
                                        .NIP = QString::fromLatin1(n.nip), .DotyczyTypDok = n.dotyczy,
                                        .DotyczyDokID = n.dotyczyDok,
                                        .DataSprzedazy = n.dataSprz ? std::optional(czas(n.dataSprz)) : std::nullopt});
        // One header serves all four transaction lines, so each receipt prints as PAR/77 with this
        // NIP and is told apart by its date and article.
        test::addSaleTransactionHeader(db(), {.NaglTrID = 500, .NrParagonu = QStringLiteral("PAR/77"), .NIP = QStringLiteral("123-456-78-90")});
        // Receipt lines, document type 12. The fourth falls on the morning of the 14th, after the
        // period has ended at 18:00 on the 13th.
        const struct
        {
            qint32 id, numer, towar;
            const char *data;
        } linie[] = {{1, 1, 10, "2024-03-11T09:00:00"}, {2, 2, 11, "2024-03-03T07:00:00"},
                     {3, 3, 12, "2024-03-03T07:30:00"}, {4, 4, 10, "2024-03-14T07:30:00"}};
        for (const auto &l : linie)
            test::addTransactionLine(db(), {.ID = l.id, .Numer = l.numer, .PozTowID = l.towar, .Data = czas(l.data), .TypDok = 12});
        // A position hangs either on a header or on a transaction line, and the other id is 0.
        // kwota is in hundredths: 2 * 615 = 1230. The diesel quantity is in hundredths as well,
        // 5000 printing as 50,000, while coffee counts whole pieces. dodID 11 on position 21 names
        // the invoice position it corrects, so the report shows 1 - 2 = -1 piece and 6,15 - 12,30
        // = -6,15.
        const struct
        {
            qint32 id, naglowek, transakcja, towar;
            qint64 ilosc;
            qint32 kwota, dodID;
        } pozycje[] = {{11, 1, 0, 10, 2, 1230, 0}, {21, 2, 0, 10, 1, 615, 11}, {31, 3, 0, 10, 3, 1845, 0},
                       {41, 4, 0, 10, 1, 615, 0},  {51, 5, 0, 10, 1, 615, 0},  {61, 6, 0, 10, 1, 615, 0},
                       {71, 0, 1, 10, 1, 615, 0},  {72, 0, 2, 11, 5000, 30750, 0}, {73, 0, 3, 12, 1, 300, 0},
                       {74, 0, 4, 10, 1, 615, 0}};
        // VatWartProc 2300 stands for 23 %, so a gross of 6,15 splits into 5,00 net and 1,15 VAT.
        // Only positions with a transaction get the header 500; the others find their number and
        // customer through NaglDokRozchID.
        for (const auto &p : pozycje)
            test::addSalesPosition(db(), {.ID = p.id, .PozTransakcID = p.transakcja, .NaglDokRozchID = p.naglowek,
                                          .PozTowID = p.towar, .Ilosc = Currency::fromInt(p.ilosc), .VatWartProc = 2300,
                                          .CenaJed = 615, .DodID = p.dodID, .Kwota = p.kwota,
                                          .NaglTrID = p.transakcja ? 500 : 0});
    }
    void TearDown() override
    {
        // The environment holds the address of zegar and has to let go of it before the fixture is
        // destroyed.
        RozchWgArtEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // The common choice: 1 March to 13 March 18:00, with coffee and diesel. przedzial is the
    // length of a date window in days, 0 meaning one sum for the whole period. The flags in typDok
    // are indexed by the enum, and the kinds not listed have to be off from the start.
    static TPTSRozchArt parametry(int przedzial, const std::vector<TRozchArtDok> &rodzaje, bool szczegolowy = true)
    {
        TPTSRozchArt p;
        p.DataOd = czas("2024-03-01T00:00:00");
        p.DataDo = czas("2024-03-13T18:00:00");
        for (TRozchArtDok r : rodzaje)
            p.typDok[size_t(r)] = true;
        p.vtTowary = {{10, QStringLiteral("Kawa latte")}, {11, QStringLiteral("Olej napędowy ON")}};
        p.RapSzczegolowy = szczegolowy;
        p.PrzedzialDat = przedzial;
        return p;
    }

    // Takes the record by value, because its address is handed on and the caller's copy should
    // stay as it was. The id is part of the file name, and plik remembers the path for the PDF
    // test.
    QString wydruk(TPTSRozchArt p, quint16 id = kRozchWgArt)
    {
        plik = katalog.filePath(QStringLiteral("rozch%1.PRT").arg(id));
        return test::WypelnijRaport(id, &p, plik);
    }

    // The lines of the given start, blanks squeezed.
    static QStringList linie(const QString &t, const char *poczatek)
    {
        // "2024-" picks out the detail lines, since these alone begin with an ISO date; sums begin
        // with "Podsumowanie" and write their dates day first.
        QStringList out;
        for (const QString &l : t.split(QLatin1Char('\n')))
            if (l.startsWith(QString::fromUtf8(poczatek)))
                out << l.simplified();
        return out;
    }

    QTemporaryDir katalog;
    QString plik;
    test::ManualClock zegar{QDateTime(QDate(2024, 3, 14), QTime(9, 0))};
};

TEST_F(RozchWgArtTest, DetailLinesSumsAndTotals)
{
    const QString t = wydruk(parametry(0, {RozchArtFVPojedyncze, RozchArtParagony}));
    // The article without a group first; the invoice and its correction
    // under the correction's customer, the correction as the difference to
    // the position it names; the return negated and without customer.
    EXPECT_EQ(linie(t, "2024-").join(QLatin1Char('\n')).toStdString(),
              "2024-03-03 07:00:00 PA PAR/77 123-456-78-90 6,15 50,000 250,00 57,50 307,50\n"
              "2024-03-02 10:00:00 FV FV/1/2024 Firma Alfa; Sp. z o.o. 775-000-11-22 6,15 2,000 10,00 2,30 12,30\n"
              "2024-03-05 11:00:00 FK FK/1/2024 Firma Alfa; Sp. z o.o. 775-000-11-22 6,15 -1,000 -5,00 -1,15 -6,15\n"
              "2024-03-11 09:00:00 PA PAR/77 123-456-78-90 6,15 1,000 5,00 1,15 6,15\n"
              "2024-03-12 12:00:00 ZWP ZW/1/2024 6,15 -1,000 -5,00 -1,15 -6,15")
        << t.toStdString();
    // One sum for each article. Coffee: 2 - 1 + 1 - 1 = 1 piece, and gross 12,30 - 6,15 + 6,15 -
    // 6,15 = 6,15.
    EXPECT_EQ(linie(t, "Podsumowanie").join(QLatin1Char('\n')).toStdString(),
              "Podsumowanie dat 01.03.2024 do 13.03.2024 50,000 250,00 57,50 307,50\n"
              "Podsumowanie dat 01.03.2024 do 13.03.2024 1,000 5,00 1,15 6,15")
        << t.toStdString();
    // Money only: pieces and litres are not added together, so the total has no quantity. 307,50 +
    // 6,15 = 313,65.
    EXPECT_EQ(linie(t, "Razem").join(QLatin1Char('\n')).toStdString(), "Razem: 255,00 58,65 313,65");
    EXPECT_EQ(linie(t, "Grupa").join(QLatin1Char('\n')).toStdString(),
              "Grupa: Artykuł: Olej napędowy ON\nGrupa: Napoje Artykuł: Kawa latte");
    for (const char *s : {"Stacja Pod Lipą", "14.03.2024", "Sporządził: Anna Żak",
                          "Sprzedaż wg asortymentu za okres od 01.03.2024 00:00:00 do 13.03.2024 18:00:00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    test::PorownajZWzorcem(t, "186_rozchwgart");

    // Not detailed: the same sums without the detail lines.
    const QString krotki = wydruk(parametry(0, {RozchArtFVPojedyncze, RozchArtParagony}, false));
    // The missing detail lines must not change the figures, so the sums are compared with those of
    // the detailed print and not with a second list.
    EXPECT_TRUE(linie(krotki, "2024-").isEmpty()) << krotki.toStdString();
    EXPECT_EQ(linie(krotki, "Podsumowanie"), linie(t, "Podsumowanie"));
    EXPECT_EQ(linie(krotki, "Razem"), linie(t, "Razem"));
}

TEST_F(RozchWgArtTest, DateWindows)
{
    // A window prints only for an article that has documents in it: diesel has no line for the 8th
    // to the 13th. Coffee does have one there although it comes to zero, because the sale of the
    // 11th and the return of the 12th cancel out. Windows count from the first day of the period,
    // so the weekly ones run from the 1st to the 7th and from the 8th on.
    const struct
    {
        int przedzial;
        QStringList podsumowania;
    } cases[] = {
        // Weekly over a period ending on a Wednesday: the last window ends
        // at the period's end.
        {7,
         {QStringLiteral("Podsumowanie dat 01.03.2024 do 07.03.2024 50,000 250,00 57,50 307,50"),
          QStringLiteral("Podsumowanie dat 01.03.2024 do 07.03.2024 1,000 5,00 1,15 6,15"),
          QStringLiteral("Podsumowanie dat 08.03.2024 do 13.03.2024 0,000 0,00 0,00 0,00")}},
        {1,
         {QStringLiteral("Podsumowanie dat 03.03.2024 do 03.03.2024 50,000 250,00 57,50 307,50"),
          QStringLiteral("Podsumowanie dat 02.03.2024 do 02.03.2024 2,000 10,00 2,30 12,30"),
          QStringLiteral("Podsumowanie dat 05.03.2024 do 05.03.2024 -1,000 -5,00 -1,15 -6,15"),
          QStringLiteral("Podsumowanie dat 11.03.2024 do 11.03.2024 1,000 5,00 1,15 6,15"),
          QStringLiteral("Podsumowanie dat 12.03.2024 do 12.03.2024 -1,000 -5,00 -1,15 -6,15")}},
        // Thirty days: one window cut at the period's end.
        {30,
         {QStringLiteral("Podsumowanie dat 01.03.2024 do 13.03.2024 50,000 250,00 57,50 307,50"),
          QStringLiteral("Podsumowanie dat 01.03.2024 do 13.03.2024 1,000 5,00 1,15 6,15")}},
    };
    // The three lengths share one expected total, because cutting the period into windows only
    // regroups the same lines.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.przedzial);
        const QString t = wydruk(parametry(c.przedzial, {RozchArtFVPojedyncze, RozchArtParagony}));
        EXPECT_EQ(linie(t, "Podsumowanie"), c.podsumowania) << t.toStdString();
        // The totals are those of the windows as printed.
        EXPECT_EQ(linie(t, "Razem").join(QLatin1Char('\n')).toStdString(), "Razem: 255,00 58,65 313,65");
    }
}

TEST_F(RozchWgArtTest, DocumentKinds)
{
    // Each kind is asked for alone, which shows that none brings in another's documents. The
    // correction comes along with single invoices and the return with receipts. The first PAR/77
    // is the diesel, the second the coffee. No debit note was seeded, so that kind yields nothing.
    const struct
    {
        const char *opis;
        std::vector<TRozchArtDok> rodzaje;
        const char *dokumenty;
    } cases[] = {
        {"single invoices", {RozchArtFVPojedyncze}, "FV FV/1/2024|FK FK/1/2024"},
        {"collective invoices", {RozchArtFVZbiorcze}, "FV FV/9/2024"},
        {"WZ", {RozchArtWZ}, "WZ WZ/4/2024"},
        {"receipts", {RozchArtParagony}, "PA PAR/77|PA PAR/77|ZWP ZW/1/2024"},
        {"debit notes", {RozchArtNoty}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opis);
        QStringList dok;
        // A squeezed detail line starts with date, time, kind and number, so fields 2 and 3 give
        // for example "FV FV/1/2024".
        for (const QString &l : linie(wydruk(parametry(0, c.rodzaje)), "2024-"))
            dok << l.section(QLatin1Char(' '), 2, 3);
        EXPECT_EQ(dok.join(QLatin1Char('|')).toStdString(), c.dokumenty);
    }
    // Each chosen kind adds its part to the query; with none chosen there is no query text at all.
    EXPECT_TRUE(SQLRozchWgArt(parametry(0, {})).isEmpty());
}

// Reads the file with an independent CSV parser, so that separators and quoting are tested and not
// just the bytes. Cells are joined by "|", which makes a ";" inside a value, as in "Firma Alfa;
// Sp. z o.o.", distinct from a column border. The file is read as cp1250.
QString czytajCSV(const QString &plik)
{
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import csv,sys\n"
                            "rows = list(csv.reader(open(sys.argv[1], encoding='cp1250', newline=''), delimiter=';'))\n"
                            "print('\\n'.join('|'.join(c.strip() for c in r) for r in rows))"),
             plik});
    p.waitForFinished(30000);
    // Error output is appended, so a Python traceback appears in the failed comparison. If python3
    // cannot be started, the result is empty and the comparison fails too.
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

TEST_F(RozchWgArtTest, DialogChecksTheChoiceAndWritesTheCsv)
{
    // Declared before the dialog and so destroyed after it: a message sent while the dialog closes
    // would still land here.
    OdpowiedziRozchArt odp;
    TRozchWgArtykulow d(db());
    EXPECT_FALSE(d.btnCSV->isHidden());
    EXPECT_TRUE(d.cbRapSzczegolowy->isChecked());
    // The starting state: no date windows, and of the document kinds receipts alone.
    EXPECT_EQ(d.rgGrupowanieDat->checkedId(), 0);
    for (int i = 0; i < RozchArtDokumentow; ++i)
        EXPECT_EQ(d.cbDok[i]->isChecked(), i == RozchArtParagony) << i;
    d.deDataOd->setDate(QDate(2024, 3, 1));
    d.teCzasOd->setTime(QTime(0, 0));
    d.deDataDo->setDate(QDate(2024, 3, 13));
    d.teCzasDo->setTime(QTime(18, 0));
    QStringList nazwy;
    const QString csv = katalog.filePath(QStringLiteral("Zest"));
    // Replaces the file chooser. It records each name proposed and returns a path without an
    // extension; the checks below expect the dialog to add ".csv".
    d.ZapiszJako = [&](const QString &, const QString &nazwa) {
        nazwy << nazwa;
        return csv;
    };
    // Replaces the article picker with one that chooses coffee only and returns true, as after a
    // confirmed choice.
    d.WybierzArtykuly = [](goods::TWybraneTowary &t) {
        t = {{10, QStringLiteral("Kawa latte")}};
        return true;
    };

    // Both actions must refuse while no article is chosen, each with its own text, and the CSV one
    // before it asks for a file name.
    d.acDruk->trigger();
    d.acDrukCSV->trigger();
    EXPECT_EQ(odp.teksty, (QStringList{QStringLiteral("Nie wybrano artykułów!"), QStringLiteral("Nie wybrano pozycji!")}));
    EXPECT_TRUE(nazwy.isEmpty());
    d.btnWyborArt->click();
    ASSERT_EQ(d.vtTowary().size(), 1);
    // Receipts were the only kind ticked, so this leaves the dialog with an article but without a
    // document kind.
    d.cbDok[RozchArtParagony]->setChecked(false);
    odp.teksty.clear();
    d.acDrukCSV->trigger();
    EXPECT_EQ(odp.teksty, QStringList{QStringLiteral("Nie wybrano dokumentów!")});
    EXPECT_FALSE(QFile::exists(csv + QStringLiteral(".csv")));

    d.cbDok[RozchArtFVPojedyncze]->setChecked(true);
    d.cbDok[RozchArtParagony]->setChecked(true);
    // click and not setChecked, so that handlers of the clicked signal run as they would for a
    // user. The button's id is the window length in days.
    d.rgGrupowanieDat->button(7)->click();
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR")) {
        // The dialog was never shown, so it is brought to its layout's size before the picture is
        // taken.
        d.adjustSize();
        d.grab().save(qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/rozchwgart_dialog.png"));
    }
    // Drops the refusal from the step before; from here any message means that the export failed.
    odp.teksty.clear();
    d.acDrukCSV->trigger();
    EXPECT_TRUE(odp.teksty.isEmpty()) << odp.teksty.join('\n').toStdString();
    // A single entry also shows that the refused attempts never got as far as asking for a name.
    // The proposal is "Zest" with both dates, day first.
    EXPECT_EQ(nazwy, QStringList{QStringLiteral("Zest01-03-2024_13-03-2024")});
    EXPECT_EQ(d.PrnSource().PrzedzialDat, 7);
    ASSERT_TRUE(QFile::exists(csv + QStringLiteral(".csv")));
    // Coffee only, in weekly windows. A sum row carries its text in the date column and leaves the
    // document, customer, NIP and price cells blank. The last row adds the window sums, 5,00 +
    // 0,00 net, and leaves the quantity empty.
    EXPECT_EQ(czytajCSV(csv + QStringLiteral(".csv")).trimmed().toStdString(),
              "Sprzedaż wg asortymentu za okres od 01.03.2024 00:00:00 do 13.03.2024 18:00:00\n"
              "Grupa|Artykuł|Data|Dokument|Kontrahent|NIP|Cena|Ilość|Netto|VAT|Brutto\n"
              "Napoje|Kawa latte|2024-03-02 10:00:00|FV FV/1/2024|Firma Alfa; Sp. z o.o.|775-000-11-22|6,15|2,000|10,00|2,30|12,30\n"
              "Napoje|Kawa latte|2024-03-05 11:00:00|FK FK/1/2024|Firma Alfa; Sp. z o.o.|775-000-11-22|6,15|-1,000|-5,00|-1,15|-6,15\n"
              "Napoje|Kawa latte|Podsumowanie dat 01.03.2024 do 07.03.2024|||||1,000|5,00|1,15|6,15\n"
              "Napoje|Kawa latte|2024-03-11 09:00:00|PA PAR/77||123-456-78-90|6,15|1,000|5,00|1,15|6,15\n"
              "Napoje|Kawa latte|2024-03-12 12:00:00|ZWP ZW/1/2024|||6,15|-1,000|-5,00|-1,15|-6,15\n"
              "Napoje|Kawa latte|Podsumowanie dat 08.03.2024 do 13.03.2024|||||0,000|0,00|0,00|0,00\n"
              "Razem||||||||5,00|1,15|6,15");
}

TEST_F(RozchWgArtTest, OpenerShowsTheDialogModal)
{
    test::RecordedOpeners openers;
    RegisterRozchWgArtOpeners(openers);
    ASSERT_TRUE(openers.Has(QStringLiteral("acRozchWgArt")));
    // A host that catches the window instead of showing it. qobject_cast leaves okno null if the
    // opener hands over some other type.
    struct Host : ActionHost
    {
        QWidget *mainWindow() override { return &main; }
        bool bringToFront(const QString &) override { return false; }
        void showWindow(QObject *w, const QString &, bool mdi) override
        {
            okno = qobject_cast<TRozchWgArtykulow *>(w);
            mdiChild = mdi;
        }
        QWidget main;
        TRozchWgArtykulow *okno = nullptr;
        // Starts as true, so the false expected below can only have come from the call to
        // showWindow.
        bool mdiChild = true;
    } host;
    ActionCall call{QStringLiteral("acRozchWgArt"), 0, host};
    openers.Of(call.action)(call);
    // The checks after this one read through the pointer, so a null has to end the test here.
    ASSERT_NE(host.okno, nullptr);
    EXPECT_EQ(host.okno->windowTitle(), QStringLiteral("Rozchód wg artykułów"));
    EXPECT_EQ(host.okno->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(host.mdiChild);
    // The opener gives the window to the host and this host never closes it, so the test deletes
    // it itself, while the main widget and the database still exist.
    delete host.okno;
}

TEST_F(RozchWgArtTest, AsPdfEveryColumnWhole)
{
    // Called for the file it leaves in plik; the returned text is not needed.
    wydruk(parametry(0, {RozchArtFVPojedyncze, RozchArtParagony}));
    const QString pdf = katalog.filePath(QStringLiteral("186_rozchwgart.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/186_rozchwgart.pdf"));
    // With the blanks squeezed, a whole detail line can be searched for, from its date to the
    // gross in the last column. A column cut short in the PDF would break that match.
    const QString t = test::TekstPdf(pdf).simplified();
    for (const char *s : {"Brutto", "2024-03-02 10:00:00 FV FV/1/2024 Firma Alfa; Sp. z o.o. 775-000-11-22 6,15 2,000 10,00 2,30 12,30",
                          "Razem: 255,00 58,65 313,65", "Stacja Pod Lipą", "Sporządził: Anna Żak"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

} // namespace
