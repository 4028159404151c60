// The invoice's delivery-note list (46) and its CSV (180): an invoice of two
// notes, one of them corrected once before the invoice and once after it,
// printed through the built-in templates and compared with their expected
// text; the CSV read back after the tidying; the owner's tables; an invoice
// without notes; a missing invoice.

#include "printouts/dmwzfv.h"
#include "printouts/wzfak.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/reportfiles.h"
#include "print/vorbenk.h"
#include "sales/dokrozchdruk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::printouts {
namespace {

QString oczekiwany(const char *nazwa)
{
    QFile f(QStringLiteral(VASK_PRINTOUTS_GOLDEN "/") + QString::fromLatin1(nazwa));
    // The name comes with its extension, and the file is kept in Windows-1250 like the printouts
    // themselves. A file that cannot be opened gives an empty text, so the comparison fails
    // instead of the test stopping here.
    return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
}

// RFC 4180 read back: the fields of every record.
QList<QStringList> czytajCSV(const QString &text)
{
    // One pass with a single state, cytat, which says whether the position is inside a quoted
    // field. Semicolons and line ends separate only while it is false; inside quotes they are
    // added to the field like any other character.
    QList<QStringList> rekordy;
    QStringList pola;
    QString pole;
    bool cytat = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (cytat) {
            // Within quotes a doubled quote stands for one and the second is skipped: "Kawa
            // ""Mocna""" gives Kawa "Mocna". This test has to come before the next one, which
            // would take the first of the pair for the end of the field.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                pole += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                cytat = false;
            } else {
                pole += c;
            }
        } else if (c == QLatin1Char('"') && pole.isEmpty()) {
            // A quote opens a quoted field only at the field's start. Later in an unquoted field
            // it falls through to the last branch and is kept as text.
            cytat = true;
        } else if (c == QLatin1Char(';')) {
            pola << pole;
            pole.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            // The field must be added before the record is, or the last column would be lost. The
            // extra ++i steps over the line feed of the pair.
            pola << pole;
            pole.clear();
            rekordy << pola;
            pola.clear();
            ++i;
        } else {
            pole += c;
        }
    }
    // Only records closed by CR LF are returned; the callers' text has to end with one for its
    // last record to count.
    return rekordy;
}

// Holds quotes, a semicolon right after one of them and a semicolon between spaces, so that the
// CSV must quote the name and the tidying must leave its inside alone.
const char *const kKawa = "Kawa \"Mocna\"; 250 g ; ziarno";

// Sets up a station database with one invoice and its notes, the settings the seller blocks are
// read from, and a template printer over a factory of its own. The tests either ask the data
// module directly or print to a file in the temporary directory and compare the text.
class WZFakTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base's SetUp returns from that function only; without this check
        // the setup would go on without a usable database.
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The plain pointer is taken before the object is given away, as reg cannot be used after
        // the move. It serves the writes below and must not be used once TearDown has reset the
        // registry access.
        global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        for (const auto &[section, ident, value] :
             {std::tuple{"Ajent", "Nazwa", "Ajent sp. z o.o."}, std::tuple{"Ajent", "NIP", "123-456-78-90"},
              std::tuple{"CPN", "Nazwa", "Paliwa SA"}, std::tuple{"CPN", "NIP", "999-888-77-66"},
              std::tuple{"Dokumenty", "Miasto", "Kraków"}})
            ASSERT_TRUE(global->WriteString(QString::fromUtf8(section), QString::fromUtf8(ident), QString::fromUtf8(value)));
        // The station's own seller block is read through the configuration object.
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        // The settings session is set before the configuration files are opened, and under the
        // same workstation name, SERV, whose key was created just above. TearDown goes the other
        // way: it closes the files first and then drops the session.
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        ASSERT_TRUE(dir.isValid());
        // Templates that a test writes into this directory are used in place of the built-in ones;
        // a test that writes none prints the built-in layout.
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        SetWZFakSession(db());
        // The clock stands at noon on 6 March 2026, a day after the invoice, so whatever a
        // printout takes from it is the same on every run.
        SetWZFakClock(&clock);
        DodajWzorceWZFak(factory);

        exec(QStringLiteral(
            "insert into miary (id, nazwa, nazwaskr) values (1, 'Litr', 'l'), (2, 'Sztuka', 'szt');"
            "insert into bomarka (id, markanazwa) values (2, 'Volvo');"
            "insert into auto (id, nrrej, nrinw, markaid) values (7, 'KR 1234', 'INW-7', 2);"
            // The invoice's notes, and a position's link that bears the invoice's number: it is
            // no note of the invoice and must not widen the period.
            "insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) values "
            "(1, 40, 18, 18, 101), (2, 40, 18, 18, 102), (3, 40, 9, 9, 99)"));
        // ON and Pb95 are the fuels, with TypPozTow 1. Their quantities below are in hundredths of
        // a litre, 4000 being 40 l, while those of the other goods are whole pieces, 2 being two
        // packs.
        test::addGoods(db(), {.ID = 10, .Nazwa = "ON", .TypPozTow = 1});
        test::addGoods(db(), {.ID = 11, .Nazwa = "Pb95", .TypPozTow = 1});
        test::addGoods(db(), {.ID = 12, .Nazwa = "Kawa", .TypPozTow = 2});
        test::addGoods(db(), {.ID = 13, .Nazwa = "Olej", .TypPozTow = 2});
        // The invoice's date, 5 March, is the limit for corrections: the one of 3 March belongs to
        // its list, the one of 10 March does not.
        test::addSalesHeader(db(), {.ID = 40, .TypDok = 1, .NrDok = "FV/7/2026", .Data = test::DT("2026-03-05 10:00"),
                                    .KontrahID = 5, .KontrahNazwa = "Transport Kos", .NIP = "5260250274",
                                    .Miejscowosc = "Kraków", .KodPoczt = "30-001", .UlicaNumer = "Polna 3",
                                    .DotyczyTypDok = 3, .NumerRej = "KR 1234"});
        // Another document's note dated before everything else.
        test::addSalesHeader(db(), {.ID = 99, .TypDok = 3, .NrDok = "WZ/9/2026", .Data = test::DT("2026-01-15 08:00")});
        // WZ 101: 40 l ON and two coffees, corrected (state bit 4) by WZK 103 to 35 l.
        test::addSalesHeader(db(), {.ID = 101, .TypDok = 3, .NrDok = "WZ/1/2026", .Data = test::DT("2026-03-02 08:00"),
                                    .OdbiorcaDok = "Jan Kos ", .DotyczyTypDok = 1, .DotyczyDokID = 40,
                                    .StanDokumentu = 4, .IdAuto = 7, .RazemWartosc = 25400, .RazemVAT = 4592,
                                    .LicznikKM = 123456, .NumerRej = "KR 1234"});
        // Prices and amounts are in hundredths, the rate in hundredths of a percent: 40 l at 6.00
        // make 240.00 with 23% VAT included. That VAT is 240.00 x 23 / 123 = 44.88; with the
        // coffee's 1.04 it gives the header's 45.92.
        addPoz(1, 101, 1, 10, "ON", "4000", 2300, 600, 24000, 1);
        addPoz(2, 101, 2, 12, kKawa, "2", 800, 700, 1400, 2);
        // A correction holds the state after it, not the difference: 224.00 gross and 40.31 VAT.
        // The changes of -30.00 and -5.61 come from setting it against the document in PrevID,
        // 101.
        test::addSalesHeader(db(), {.ID = 103, .TypDok = 29, .NrDok = "WZK/1/2026", .Data = test::DT("2026-03-03 12:00"),
                                    .OdbiorcaDok = "Jan Kos", .DotyczyDokID = 101, .IdAuto = 7, .RazemWartosc = 22400,
                                    .RazemVAT = 4031, .LicznikKM = 123456, .NumerRej = "KR 1234", .PrevID = 101});
        // The last argument ties the position to the one it replaces, here position 1 of WZ 101.
        // The coffee is repeated unchanged, so its difference has to come out as zero.
        addPoz(3, 103, 1, 10, "ON", "3500", 2300, 600, 21000, 1, 1);
        addPoz(4, 103, 2, 12, kKawa, "2", 800, 700, 1400, 2, 2);
        // A correction after the invoice's date is not the invoice's.
        test::addSalesHeader(db(), {.ID = 104, .TypDok = 29, .NrDok = "WZK/2/2026", .Data = test::DT("2026-03-10 09:00"),
                                    .DotyczyDokID = 101, .RazemWartosc = 20000, .RazemVAT = 3740, .PrevID = 103});
        // The chain goes through the previous correction: the position points to 3, of WZK 103,
        // and the header's PrevID is 103, though DotyczyDokID still names the note, 101.
        addPoz(5, 104, 1, 10, "ON", "3333", 2300, 600, 20000, 1, 3);
        // WZ 102: Pb95 and a name longer than its column.
        test::addSalesHeader(db(), {.ID = 102, .TypDok = 3, .NrDok = "WZ/2/2026", .Data = test::DT("2026-03-04 16:30"),
                                    .DotyczyTypDok = 1, .DotyczyDokID = 40, .RazemWartosc = 22499, .RazemVAT = 4207,
                                    .NumerRej = "WA 777"});
        // The VAT of the two positions, 12.15 and 29.92, adds up to the header's 42.07. This note
        // has neither a recipient nor a vehicle from the auto table, only a registration number.
        addPoz(6, 102, 1, 11, "Pb95", "1000", 2300, 650, 6500, 1);
        addPoz(7, 102, 2, 13, "Olej silnikowy syntetyczny 5W-40 w opakowaniu 4 l", "1", 2300, 15999, 15999, 2);
    }
    void TearDown() override
    {
        // The sessions and pointers held outside the fixture are cleared before the base's
        // TearDown and before the members they point to, the clock and the manager, are destroyed;
        // otherwise they would dangle into the next test.
        SetWZFakSession(QSqlDatabase());
        SetWZFakClock(nullptr);
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    // A dodID of 0 marks a position that replaces none. The table name is given only for the
    // owner's documents, whose positions are kept apart.
    void addPoz(qint32 id, qint32 nagl, qint16 lp, qint32 towar, const char *nazwa, const char *ilosc, qint16 stawka,
                qint32 cena, qint32 kwota, qint32 jm, qint32 dodID = 0,
                const QString &tabela = QStringLiteral("pozdokrozch"))
    {
        test::addSalesPosition(db(), {.ID = id, .NaglDokRozchID = nagl, .PozTowID = towar,
                                      .PozTowNazwa = QString::fromUtf8(nazwa), .Ilosc = test::C(ilosc),
                                      .VatWartProc = stawka, .CenaJed = cena, .JedSprzedId = jm, .DodID = dodID,
                                      .Lp = lp, .Kwota = kwota},
                               tabela);
    }
    int print(quint16 id, qint32 dok, QString &text, qint16 wlasciciel = 0)
    {
        sales::TDokRozchShortRec rec{dok, wlasciciel};
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        // The file of an earlier print in the same test is removed first, so a print that fails
        // yields an empty text and not the previous printout.
        QFile::remove(file);
        const int kod = printer.PrintToFile(id, &rec, file, QString());
        QFile f(file);
        text = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        return kod;
    }
    // For prints that must succeed. The type of the third argument picks the overload: a QString
    // takes the text and returns the code, a number is the owner. The code is checked with EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    QString print(quint16 id, qint32 dok = 40, qint16 wlasciciel = 0)
    {
        QString text;
        EXPECT_EQ(print(id, dok, text, wlasciciel), 0);
        return text;
    }
    void writeFile(const QString &name, const QString &text)
    {
        QFile f(dir.filePath(name));
        // A failed ASSERT leaves only this helper; the test itself goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(encodeCodePage(text, CodePage::Windows1250));
    }

    TRegAccess *global = nullptr;
    db::TOraDBManager manager;
    QTemporaryDir dir;
    TTemplateFactory factory;
    // Declared after the factory it points to, so it is destroyed before it. It sees the templates
    // that SetUp adds later, since it holds the address and not a copy.
    TTemplatePrinter printer{&factory};
    test::ManualClock clock{QDateTime(QDate(2026, 3, 6), QTime(12, 0))};
};

TEST_F(WZFakTest, TheListHoldsTheNotesWithTheCorrectionsOfTheInvoicesDateAfterTheirNote)
{
    TdmListaWZ dm(db());
    ASSERT_TRUE(dm.OtworzNaglFV(40));
    dm.PobierzListeWZ(40);
    // The notes 101 and 102 and the correction 103, which stands right after the note it corrects.
    // Correction 104 is left out because of its date, and the number 99 because its link is of
    // another type.
    ASSERT_EQ(dm.NaglWZ.size(), 3);
    const TWierszWZ &k = dm.NaglWZ[1];
    EXPECT_EQ(dm.NaglWZ[0].NrDok, QStringLiteral("WZ/1/2026"));
    EXPECT_EQ(k.NrDok, QStringLiteral("WZK/1/2026"));
    EXPECT_EQ(k.TypDok, 29);
    EXPECT_EQ(k.DotyczyDokNr, QStringLiteral("WZ/1/2026"));
    // The change against the version before the correction.
    EXPECT_EQ(k.WartBrutto.toDecimalString(2), QStringLiteral("-30.00"));
    // 40.31 after the correction less 45.92 before it.
    EXPECT_EQ(k.WartVAT.toDecimalString(2), QStringLiteral("-5.61"));
    EXPECT_EQ(k.PojazdMarka, QStringLiteral("Volvo"));
    EXPECT_EQ(dm.NaglWZ[2].NrDok, QStringLiteral("WZ/2/2026"));
    EXPECT_EQ(dm.NaglWZ[2].PojazdMarka, QString());

    const QList<TPozWZ> poz = dm.squGetPozWZ(103);
    ASSERT_EQ(poz.size(), 2);
    // 35 l against 40 l; the VAT of each value rounded before the difference:
    // 3 926,83 -> 3 927 less 4 487,80 -> 4 488.
    EXPECT_EQ(poz[0].Ilosc.toDecimalString(3), QStringLiteral("-5.000"));
    EXPECT_EQ(poz[0].CenaJed.toDecimalString(2), QStringLiteral("6.00"));
    EXPECT_EQ(poz[0].WartBrutto.toDecimalString(2), QStringLiteral("-30.00"));
    EXPECT_EQ(poz[0].WartVAT.toDecimalString(2), QStringLiteral("-5.61"));
    EXPECT_EQ(poz[0].JM, QStringLiteral("l"));
    // A position the correction did not change stays in the list with zeros and is not dropped.
    EXPECT_EQ(poz[1].Ilosc, Currency());
    EXPECT_EQ(poz[1].WartVAT, Currency());
    // A plain note's own values; the fuel in litres.
    const QList<TPozWZ> wz = dm.squGetPozWZ(101);
    ASSERT_EQ(wz.size(), 2);
    EXPECT_EQ(wz[0].Ilosc.toDecimalString(3), QStringLiteral("40.000"));
    EXPECT_EQ(wz[0].WartVAT.toDecimalString(2), QStringLiteral("44.88"));
    EXPECT_EQ(wz[1].Ilosc.toDecimalString(3), QStringLiteral("2.000"));
    EXPECT_EQ(wz[1].VatWartProc.toDecimalString(2), QStringLiteral("8.00"));

    // The period of the invoice's own notes only.
    const auto okres = dm.squGetDotyczyOdDo(40);
    ASSERT_TRUE(okres.has_value());
    // The earliest and the latest date among the linked notes. WZ/9/2026 of 15 January would move
    // the start if links of type 9 were counted as well.
    EXPECT_EQ(okres->first, test::DT("2026-03-02 08:00"));
    EXPECT_EQ(okres->second, test::DT("2026-03-04 16:30"));
    EXPECT_FALSE(dm.squGetDotyczyOdDo(41).has_value());
}

TEST_F(WZFakTest, TheBuiltInListPrintsEveryNoteCorrectionAndTotal)
{
    const QString text = print(WydrukWZFak);
    EXPECT_EQ(text, oczekiwany("wzfak_46.prt")) << text.toStdString();
}

TEST_F(WZFakTest, TheCsvQuotesWhatNeedsItAndTheTidyingKeepsTheQuotedFields)
{
    // The tidying works from file to file, so the filled text is written out first; the inner
    // block closes that file before it is read.
    const QString filled = print(WydrukWZCSV);
    const QString source = dir.filePath(QStringLiteral("wz.PRT"));
    const QString target = dir.filePath(QStringLiteral("wz.csv"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeCodePage(filled, CodePage::Windows1250));
    }
    OczyscPlikCSV(source, target);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString csv = decodeCodePage(f.readAll(), CodePage::Windows1250);
    EXPECT_EQ(csv, oczekiwany("wzfak_180.csv")) << csv.toStdString();

    const QList<QStringList> rekordy = czytajCSV(csv);
    // Two records come before the column header, which is record 2. Records 3 to 8 are the six
    // positions, two for each of the three documents, and two more records follow. The coffee is
    // thus in 4 and 6, and 5 is the first position of the correction.
    ASSERT_EQ(rekordy.size(), 11) << csv.toStdString();
    // Every line of the positions has the header's columns.
    for (int r = 3; r <= 8; ++r)
        EXPECT_EQ(rekordy[r].size(), rekordy[2].size()) << r;
    const qsizetype towar = rekordy[2].indexOf(QStringLiteral("Towar"));
    EXPECT_EQ(rekordy[4][towar], QString::fromUtf8(kKawa));
    EXPECT_EQ(rekordy[6][towar], QString::fromUtf8(kKawa));
    EXPECT_EQ(rekordy[5][rekordy[2].indexOf(QStringLiteral("Rodzaj"))], QStringLiteral("WZK"));
    EXPECT_EQ(rekordy[5][rekordy[2].indexOf(QStringLiteral("Dotyczy WZ"))], QStringLiteral("WZ/1/2026"));
}

TEST_F(WZFakTest, FieldsAndTotalsFollowTheBlocks)
{
    // The .TOK file lists the fields and the .IMA file is the layout: [[1 to ]]1 repeats for each
    // document, [[2 to ]]2 for each of its positions. The layout's name is in small letters here
    // and in capitals in the other tests, and both must be found. Field 777 prints as empty text.
    writeFile(QStringLiteral("WZFAK.TOK"), QStringLiteral("F 1\r\nF 2\r\nF 5\r\nF 50\r\nF 100\r\nF 105\r\nF 110\r\n"
                                                          "F 115\r\nF 130\r\nF 135\r\nF 140\r\nF 200\r\nF 210\r\n"
                                                          "F 230\r\nF 235\r\nF 240\r\nF 330\r\nF 335\r\nF 340\r\n"
                                                          "F 350\r\nF 777\r\n"));
    writeFile(QStringLiteral("wzfak.ima"), QStringLiteral("{50}\r\n[[1\r\n{1}|{2}|{5}|{100}|{105}|{110}|{115}|{130}|{135}|{140}\r\n"
                                                          "[[2\r\n>{200}|{210}|{230}|{235}|{240}|{350}\r\n]]2\r\n"
                                                          "={330}|{335}|{340}|{350}\r\n]]1\r\n"
                                                          "{1}|{100}|{200}|{330}|{335}|{340}|{350}|{777}|\r\n"));
    const QStringList lines = print(WydrukWZFak).split(QStringLiteral("\r\n"));
    // Within a position row, field 350 is the quantity summed before that row: 0, then 40, and 42
    // once the block is over; the correction takes 5 off, which leaves 37. The totals after a
    // document already include it: 254.00 - 30.00 = 224.00, then + 224.99 = 448.99.
    const QStringList expected = {
        QStringLiteral("02.03.2026-04.03.2026"),
        QStringLiteral("1|1|WZ|WZ/1/2026||Jan Kos, KR 1234|123456|254,00|208,08|45,92"),
        QStringLiteral(">ON|40,000|240,00|195,12|44,88|0,000"),
        QString::fromUtf8(">%1|2,000|14,00|12,96|1,04|40,000").arg(QString::fromUtf8(kKawa)),
        QStringLiteral("=254,00|208,08|45,92|42,000"),
        QStringLiteral("2|1|WZK|WZK/1/2026|WZ/1/2026|Jan Kos, KR 1234|123456|-30,00|-24,39|-5,61"),
        QStringLiteral(">ON|-5,000|-30,00|-24,39|-5,61|42,000"),
        QString::fromUtf8(">%1|0,000|0,00|0,00|0,00|37,000").arg(QString::fromUtf8(kKawa)),
        QStringLiteral("=224,00|183,69|40,31|37,000"),
        QStringLiteral("3|1|WZ|WZ/2/2026||WA 777|0|224,99|182,92|42,07"),
        QStringLiteral(">Pb95|10,000|65,00|52,85|12,15|37,000"),
        QStringLiteral(">Olej silnikowy syntetyczny 5W-40 w opakowaniu 4 l|1,000|159,99|130,07|29,92|47,000"),
        QStringLiteral("=448,99|366,61|82,38|48,000"),
        // After the notes: the counter past the last, its last position, the totals.
        QStringLiteral("4|WZ/2/2026|Olej silnikowy syntetyczny 5W-40 w opakowaniu 4 l|448,99|366,61|82,38|48,000||"),
    };
    // The text ends with a line break, so the split leaves an empty piece at the end; hence at
    // least as many lines, not exactly as many.
    ASSERT_GE(lines.size(), expected.size()) << lines.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << i;
}

TEST_F(WZFakTest, AnInvoiceWithoutNotesPrintsTheBlocksOnceEmptyWithZeroTotals)
{
    test::addSalesHeader(db(), {.ID = 41, .TypDok = 1, .NrDok = "FV/8/2026", .Data = test::DT("2026-03-05 11:00"),
                                .DotyczyTypDok = 3});
    writeFile(QStringLiteral("WZFAK.TOK"), QStringLiteral("F 1\r\nF 5\r\nF 30\r\nF 50\r\nF 100\r\nF 200\r\nF 330\r\nF 350\r\n"));
    writeFile(QStringLiteral("WZFAK.IMA"), QStringLiteral("{30}|{50}\r\n[[1\r\n{1}|{5}|{100}\r\n[[2\r\n>{200}\r\n]]2\r\n]]1\r\n"
                                                          "{330}|{350}\r\n"));
    // Without notes there is no period to print, so field 50 falls back to the invoice's own date.
    // Both blocks appear once, with the counter at 1 and the other fields empty.
    EXPECT_EQ(print(WydrukWZFak, 41),
              QStringLiteral("Faktury nr FV/8/2026 z dnia 05.03.2026|05.03.2026\r\n1||\r\n>\r\n0,00|0,000\r\n"));
}

TEST_F(WZFakTest, TheOwnersInvoiceIsReadFromItsTablesWithItsSellerBlock)
{
    const QString cpn = QStringLiteral("nagldokrozchcpn");
    // The number 40 is used again on purpose: the station's invoice has it too, and only the owner
    // given to print tells the tables apart.
    test::addSalesHeader(db(), {.ID = 40, .TypDok = 1, .NrDok = "FV/CPN/1", .Data = test::DT("2026-03-05 10:00"),
                                .KontrahID = 5, .DotyczyTypDok = 3}, cpn);
    test::addSalesHeader(db(), {.ID = 301, .TypDok = 3, .NrDok = "WZ/CPN/1", .Data = test::DT("2026-03-01 10:00"),
                                .RazemWartosc = 1230, .RazemVAT = 230}, cpn);
    addPoz(301, 301, 1, 12, "Kawa CPN", "1", 2300, 1230, 1230, 2, 0, QStringLiteral("pozdokrozchcpn"));
    // The owner's notes are linked with type 44, the station's with 18. Both links start from
    // record 40, so the type has to be part of the search.
    exec(QStringLiteral("insert into refdok (id_refdok, id_rec, id_typ, id_typdotyczy, id_recdotyczy) "
                        "values (10, 40, 44, 44, 301)"));
    writeFile(QStringLiteral("WZFAK.TOK"), QStringLiteral("F 10\r\nF 28\r\nF 50\r\nF 100\r\nF 200\r\nF 330\r\n"));
    writeFile(QStringLiteral("WZFAK.IMA"), QStringLiteral("{10}|{28}|{50}\r\n[[1\r\n{100}\r\n[[2\r\n>{200}\r\n]]2\r\n]]1\r\n{330}\r\n"));
    // A single note makes a period of one day, printed as one date and not as a range. The seller
    // comes from the CPN section, and from the Ajent section in the print below.
    EXPECT_EQ(print(WydrukWZFak, 40, 1), QStringLiteral("Paliwa SA@999-888-77-66@|FV/CPN/1|01.03.2026\r\nWZ/CPN/1\r\n"
                                                        ">Kawa CPN\r\n12,30\r\n"));
    EXPECT_EQ(print(WydrukWZFak, 40, 0).section(QStringLiteral("\r\n"), 0, 0),
              QStringLiteral("Ajent sp. z o.o.@123-456-78-90@|FV/7/2026|02.03.2026-04.03.2026"));
}

TEST_F(WZFakTest, AMissingInvoiceIsRefusedAndNoRecordToo)
{
    QString text;
    EXPECT_EQ(print(WydrukWZFak, 777, text), -3);
    EXPECT_EQ(print(WydrukWZCSV, 777, text), -3);
    TPrintSourceWZFak source(WydrukWZFak, &printer);
    EXPECT_FALSE(source.SetParams(nullptr));
    // Close has to work on a source that refused its parameters and was never opened.
    source.Close();
}

TEST(PoleCSV, QuotesOnlyWhatTheFileWouldOtherwiseBreakOrTidyAway)
{
    const struct
    {
        // In the rows below the literal is split after \xA0 because a hex escape takes in all the
        // hex digits that follow, here the 234 of the amount. The no-break space and the @ do not
        // call for quotes; an ordinary space at either end does.
        const char *in, *out;
    } rows[] = {
        {"", ""},
        {"WZ/1/2026", "WZ/1/2026"},
        {"1\xC2\xA0" "234,50", "1\xC2\xA0" "234,50"},
        {"a;b", "\"a;b\""},
        {"x ; y", "\"x ; y\""},
        {"Kawa \"Mocna\"", "\"Kawa \"\"Mocna\"\"\""},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
        {"a\r\nb", "\"a\r\nb\""},
        {"Sprzedawca@ul. Polna", "Sprzedawca@ul. Polna"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.in);
        // Each row runs under its own trace, so a failure names the input.
        EXPECT_EQ(PoleCSV(QString::fromUtf8(r.in)), QString::fromUtf8(r.out));
    }
}

} // namespace
} // namespace vask::printouts
