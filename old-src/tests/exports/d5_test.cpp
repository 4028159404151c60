// The D5 file of hand-made reports: its frame, numbering and names, the
// record groups against golden files, and the faults that must leave no file.

#include "exports/sap/zeltod5export.h"

#include "core/util/codepages.h"
#include "sapfixture.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <functional>
#include <QFile>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::exports::sap;

namespace {

// The file read back: every line must end with CR LF; the lines without it.
struct PlikD5Test
{
    // An unreadable file gives no lines but leaves crlf true, so a caller must check the number of
    // lines as well.
    QStringList linie;
    bool crlf = true;
};

PlikD5Test czytajD5(const QString &sciezka)
{
    PlikD5Test p;
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        return p;
    const QByteArray b = f.readAll();
    // This catches a last line that lacks its LF, which the loop below can't tell from a complete
    // one.
    p.crlf = b.endsWith("\r\n");
    for (const QByteArray &l : b.split('\n')) {
        if (l.isEmpty())
            continue;
        p.crlf = p.crlf && l.endsWith('\r');
        p.linie << decodeCodePage(l.endsWith('\r') ? l.chopped(1) : l, CodePage::Windows1250);
    }
    return p;
}

QString zGolden(const char *nazwa)
{
    // VASK_SAP_GOLDEN has to be a string literal, as it is joined to the "/" at compile time. A
    // golden file that can't be opened gives an empty string, which then fails the comparison
    // instead of passing unseen.
    QFile f(QStringLiteral(VASK_SAP_GOLDEN "/") + QString::fromLatin1(nazwa));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class D5PlikTest : public test::SapStacjaTest
{
protected:
    void SetUp() override
    {
        SapStacjaTest::SetUp();
        if (HasFatalFailure())
            return;
        ustaw(QStringLiteral("NrStacji"), QStringLiteral("123"));
        zegar.setNow(QDateTime(QDate(2024, 12, 6), QTime(6, 0)));
        // Report 1 is the day most tests export. Its cash of 1500 comes back in the lines
        // "5;1;1500;" and "5;10;1500;" of an otherwise empty period, and its readings 10 and 11
        // are the ones daneDnia fills.
        raport(1, 1, "2024-12-05 06:00", "2024-12-06 06:00", 10, 11, "1500");
    }
    void raport(int id, int typ, const char *od, const char *do_, int odczytOd, int odczytDo, const char *gotowka = "0")
    {
        // The two dates go in through one arg call, which fills %3 and %4 together after %1 and %2
        // are gone. The order of the calls must follow the numbers of the markers.
        exec(QStringLiteral("insert into naglrapd5 (id, typrap, dataod, datado, nagodczytyodid, nagodczytydoid, gotowkapoprz, stan) "
                            "values (%1, %2, timestamp '%3', timestamp '%4', %5, %6, %7, 1)")
                 .arg(id).arg(typ).arg(QLatin1String(od), QLatin1String(do_)).arg(odczytOd).arg(odczytDo).arg(QLatin1String(gotowka)));
    }
    QString d5(const QString &nazwa)
    {
        QString s;
        config->ReadStr(QStringLiteral("D5"), nazwa, false, s);
        return s;
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on with the old setting,
    // though it is marked as failed.
    void ustawD5(const QString &nazwa, const QString &w) { ASSERT_TRUE(config->WriteStr(QStringLiteral("D5"), nazwa, w)); }
    // Runs the export; the file read back, its trailer checked against its lines.
    PlikD5Test uruchom(qint32 id, TZELTOD5Export &e)
    {
        // Run comes before the reading, since FileName is taken from the export afterwards.
        e.Run(id);
        PlikD5Test p = czytajD5(e.FileName);
        EXPECT_TRUE(p.crlf);
        EXPECT_GE(p.linie.size(), 2);
        // EXPECT_GE doesn't stop the function, so this condition keeps the index below from going
        // under zero when the file is missing or too short.
        if (p.linie.size() >= 2) {
            // The trailer counts itself but not the stamp line after it: in a file of 10 lines the
            // ninth reads "99;9;".
            EXPECT_EQ(p.linie[p.linie.size() - 2], QStringLiteral("99;%1;").arg(p.linie.size() - 1));
            EXPECT_TRUE(p.linie.last().startsWith(QChar(0x1D))) << p.linie.last().toStdString();
        }
        return p;
    }
    // The trailing star takes in both extensions the tests expect, D5C and D52.
    QStringList plikiD5() const { return QDir(katalog.path()).entryList({QStringLiteral("*.D5*")}, QDir::Files); }
    void daneDnia()
    {
        // Everything is dated inside report 1, from 5 December 06:00 to 6 December 06:00. The rows
        // are chosen to tell sources apart: the meter of fuel 501 moves by 12346 - 12000 = 346,
        // while 502 has no opening reading; the first sale is worth 64.40 and not 10 * 6.49 =
        // 64.90. Cash document 13 has the highest id but the earliest time, and its 43000 equals
        // 100 EUR at 4.30 in hundredths. One item name holds a semicolon, the file's separator.
        exec(QStringLiteral(
            "insert into poztow (id, nazwa, typpoztow, aktywny, grupaid) values (501, 'ON', 1, 1, 7), (502, 'PB95', 1, 1, 7), "
            "(504, 'Płyn', 2, 1, 8);"
            "insert into grupypoztow (id, nazwa, nr) values (7, 'Paliwa', 'PAL'), (8, 'Chemia', 'CH');"
            "insert into odczytyzbiorniki (id, odczytid, poztowid, kodkresk, indtow, poztownazwa, zbiorniknazwa, zbiorniknr, "
            "stanslupacieczy, stanfaktyczny) values (1, 11, 501, '5901', 'ON1', 'ON', 'Z1', '1', 121, 5000), "
            "(2, 11, 501, '5901', 'ON1', 'ON', 'Z2', '2', 80, 3000), (3, 11, 502, '5902', 'PB1', 'PB95', 'Z3', '3', 50, 2000);"
            "insert into pozpald5 (id, naglid, poztowid, zapasewidpocz) values (1, 1, 501, 8100);"
            "insert into odczytyliczniki (id, odczytid, paliwoid, dystrybutorid, wazid, dystrnruzytk, licznik, kodkresk, indtow, "
            "poztownazwa) values (1, 10, 501, 31, 1, 1, 12000, '5901', 'ON1', 'ON'), (2, 11, 501, 31, 1, 1, 12346, '5901', 'ON1', 'ON'), "
            "(3, 11, 502, 31, 2, 1, 500, '5902', 'PB1', 'PB95');"
            "insert into tankarch (id, nrdystr, wazid, iloscedit, datakoniec) values (1, 1, 1, 10, timestamp '2024-12-05 10:00');"
            "insert into transakcje (transakcjeid, typtransakcji, typdok, data, poztowid, ilosc, cenabrutto, wartoscbrutto, "
            "wartoscnetto, vat, ean, idzrt, poztownazwa, danedod1) values "
            "(0, 'G', 12, timestamp '2024-12-05 10:00', 501, 10, 6.49, 64.40, 52.36, 23, '5901', 'ON1', 'ON', ''), "
            "(0, 'K', 3, timestamp '2024-12-05 11:00', 502, 20, 6.99, 139.80, 113.66, 23, '5902', 'PB1', 'PB95', '7'), "
            "(0, 'G', 12, timestamp '2024-12-05 12:00', 504, 2, 5.00, 10.00, 8.13, 23, '', '', 'Płyn', ''), "
            "(0, 'D', 5, timestamp '2024-12-05 13:00', 501, 0.5, 0, 0, 0, 23, '5901', 'ON1', 'ON', '');"
            "insert into waluta (walutaid, nazwa, skrot) values (1, 'Euro', 'EUR');"
            "insert into nagldokkasa (id, nrdok, typdok, data, standok) values (11, 'KP 1/12', 9, timestamp '2024-12-05 08:00', 0), "
            "(12, 'KP 2/12', 9, timestamp '2024-12-05 09:00', 0), (13, 'KP 3/12', 9, timestamp '2024-12-05 07:00', 0);"
            "insert into pozdokkasa (id, nagldokid, nazwa, kwota) values (111, 11, 'Wpłata', 10000), (121, 12, 'Wpłata; utarg', 5000), "
            "(131, 13, 'Wpłata', 43000);"
            "insert into walutaprzych (walutaprzychid, walutaid, kurs, ilosc, zostalo, dokid, typdokid, pozdokid, data) values "
            "(1, 1, 4.30, 100, 100, 13, 59, 131, timestamp '2024-12-05 07:00');"
            "insert into nagldokrozch (id, nrdok, typdok, data) values (1, 'FV 9/12', 1, timestamp '2024-12-05 14:00'), "
            "(2, 'FV 10/12', 1, timestamp '2024-12-05 15:00');"));
    }
};

// The day's readings, sales and cash documents against the golden file;
// a first run stores the counter's defaults and numbers the file 1.
TEST_F(D5PlikTest, DayMatchesItsGoldenFileAndStoresTheCounter)
{
    daneDnia();
    TZELTOD5Export e(env);
    const PlikD5Test p = uruchom(1, e);
    EXPECT_EQ(e.Error, 0);
    EXPECT_EQ(QFileInfo(e.FileName).fileName(), QStringLiteral("0123D001.D5C"));
    // Neither key is written by the fixture, so both values come from the export's own run.
    EXPECT_EQ(d5(QStringLiteral("MaxD5")), QStringLiteral("999"));
    EXPECT_EQ(d5(QStringLiteral("NrD5")), QStringLiteral("1"));
    // The closing stamp line is left out of the comparison; uruchom has checked only its first
    // character. The golden file ends with a line break, which the join doesn't give and which is
    // therefore added.
    QStringList bezPieczeci = p.linie;
    if (!bezPieczeci.isEmpty())
        bezPieczeci.removeLast();
    EXPECT_EQ((bezPieczeci.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString(), zGolden("d5_dzien.txt").toStdString());
}

// A period without any data: every fixed line once, the card lines with
// their labels, no lines of the codes left out.
TEST_F(D5PlikTest, EmptyPeriodWritesTheFixedLines)
{
    TZELTOD5Export e(env);
    const QStringList linie = uruchom(1, e).linie;
    // Whole lines are compared and each must occur exactly once, so a doubled line fails just as a
    // missing one does.
    for (const char *l : {"5;1;1500;", "5;2;0;;", "5;401;;;CZEK;", "5;448;0;0;;;", "5;449;0;0;;;", "5;457;0;0;DKV;", "5;5;0;0;",
                          "5;6;0;;", "5;7;0;;", "5;8;0;", "5;10;1500;", "6;0;0;", "7;1;;;", "5;458;;;POZOSTALE;"})
        EXPECT_EQ(linie.count(QString::fromLatin1(l)), 1) << l;
    // The separator at the end of each prefix matters: "1;" finds lines whose first field is 1,
    // but not those starting with 10 or 11.
    const auto zaczyna = [&](const char *kod) {
        return std::count_if(linie.begin(), linie.end(), [&](const QString &l) { return l.startsWith(QString::fromLatin1(kod)); });
    };
    EXPECT_EQ(zaczyna("5;451;"), 2);
    // One of these two is the POZOSTALE line counted above.
    EXPECT_EQ(zaczyna("5;458;"), 2);
    EXPECT_EQ(zaczyna("7;7;"), 0);
    EXPECT_EQ(zaczyna("7;9;"), 0);
    EXPECT_EQ(zaczyna("1;"), 0);
    EXPECT_EQ(zaczyna("3;"), 0);
}

// The counter, the header's number, the name and the day's report number
// (report 1 ends on the 6th at 06:00, so 3 and 4 are that day's second and
// third, the one ending at 23:59:59.999 included).
TEST_F(D5PlikTest, NumberingAndNames)
{
    // Report 2 is the only one of type 2, and this changes the letter and the extension of the
    // file's name, not the way the counter moves.
    raport(2, 2, "2025-01-06 06:00", "2025-02-05 06:00", 10, 11);
    raport(3, 1, "2024-12-06 06:00", "2024-12-06 14:00", 11, 12);
    raport(4, 1, "2024-12-06 14:00", "2024-12-06 23:59:59.999", 12, 13);
    struct Przypadek
    {
        qint32 raport;
        // These three are the settings before the run: station, highest number and last number
        // used.
        const char *stacja, *max, *nr;
        // After the run, nazwa is the file's name, numer and wRaporcieDnia are header fields 4 and
        // 8 counted from zero, and poRun is the stored counter. The export uses nr + 1. Once that
        // passes max, the header shows 000 while name and counter go on: 99 with max 99 gives
        // D100, 000 and a stored 100.
        const char *nazwa, *numer, *wRaporcieDnia, *poRun;
    } const przypadki[] = {
        {1, "123", "999", "999", "0123D1000.D5C", "000", "1", "1000"},
        {1, "123", "999", "44", "0123D045.D5C", "045", "1", "45"},
        {2, "123", "999", "5", "0123O0036.D52", "006", "1", "6"},
        {3, "123", "999", "5", "0123D006.D5C", "006", "2", "6"},
        {4, "123", "999", "5", "0123D006.D5C", "006", "3", "6"},
        {1, "12345", "999", "0", "1234D001.D5C", "001", "1", "1"},
        {1, "7", "99", "99", "0007D100.D5C", "000", "1", "100"},
        {1, "", "999", "0", "0000D001.D5C", "001", "1", "1"},
    };
    // The rows share one directory, and those for reports 3 and 4 both produce 0123D006.D5C, so
    // the export also has to cope with a file that is already there.
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(std::string(p.nazwa) + " " + p.wRaporcieDnia);
        ustaw(QStringLiteral("NrStacji"), QString::fromLatin1(p.stacja));
        ustawD5(QStringLiteral("MaxD5"), QString::fromLatin1(p.max));
        // The counter must be set anew in each pass, because the run before has moved it.
        ustawD5(QStringLiteral("NrD5"), QString::fromLatin1(p.nr));
        TZELTOD5Export e(env);
        const QStringList linie = uruchom(p.raport, e).linie;
        EXPECT_EQ(QFileInfo(e.FileName).fileName().toStdString(), p.nazwa);
        // These two are ASSERTs because first() and the indexes 2, 4 and 8 below need a line with
        // enough fields.
        ASSERT_FALSE(linie.isEmpty());
        const QStringList pola = linie.first().split(QLatin1Char(';'));
        ASSERT_EQ(pola.size(), 12);
        // The station takes four characters, filled with zeros on the left or cut on the right:
        // "7" gives 0007, "12345" gives 1234 and an empty one 0000. The min keeps the unsigned
        // subtraction from wrapping for a number longer than four.
        EXPECT_EQ(pola[2].toStdString(), std::string(4 - std::min<size_t>(4, strlen(p.stacja)), '0') + std::string(p.stacja).substr(0, 4));
        EXPECT_EQ(pola[4].toStdString(), p.numer);
        EXPECT_EQ(pola[8].toStdString(), p.wRaporcieDnia);
        EXPECT_EQ(d5(QStringLiteral("NrD5")).toStdString(), p.poRun);
    }
}

TEST(D5VatTest, VatMark)
{
    // The mark is the rate times 100 without a decimal point, so 5.5 becomes 550. Two rates are
    // special: zero gives an empty mark and -1 gives ZW.
    const std::pair<const char *, const char *> przypadki[] = {{"23", "2300"}, {"8", "800"}, {"0", ""}, {"-1", "ZW"}, {"5.5", "550"}};
    for (const auto &[stawka, znak] : przypadki)
        EXPECT_EQ(TZELTOD5Export::GetVatMark(Currency::fromDecimalString(QString::fromLatin1(stawka)).value()).toStdString(), znak) << stawka;
}

// Every failure before the save leaves no file and the counter as it was.
TEST_F(D5PlikTest, FailuresLeaveNoFileAndTheCounter)
{
    // The cases cover a failing query, a blank directory, two station numbers with characters that
    // are refused, and counter settings that are not numbers.
    const std::function<void()> przypadki[] = {
        [&] { exec(QStringLiteral("alter table tankarch rename to tankarch_bez")); },
        [&] { ustaw(QStringLiteral("SAPDir"), QStringLiteral(" ")); },
        [&] { ustaw(QStringLiteral("NrStacji"), QStringLiteral("1/23")); },
        [&] { ustaw(QStringLiteral("NrStacji"), QStringLiteral("1.23")); },
        [&] { ustawD5(QStringLiteral("MaxD5"), QStringLiteral("dużo")); },
        [&] { ustawD5(QStringLiteral("NrD5"), QStringLiteral("x")); },
    };
    int n = 0;
    for (const auto &psuj : przypadki) {
        SCOPED_TRACE(++n);
        // Each pass first undoes what any earlier case did, so the cases can stand in any order.
        // With "if exists" the rename does nothing when the table already has its proper name.
        exec(QStringLiteral("alter table if exists tankarch_bez rename to tankarch"));
        ustaw(QStringLiteral("SAPDir"), katalog.path());
        ustaw(QStringLiteral("NrStacji"), QStringLiteral("123"));
        ustawD5(QStringLiteral("MaxD5"), QStringLiteral("999"));
        ustawD5(QStringLiteral("NrD5"), QStringLiteral("7"));
        psuj();
        // The counter is read after the fault is set, because the last case puts "x" in it;
        // comparing with the 7 from above would fail there.
        const QString przed = d5(QStringLiteral("NrD5"));
        TZELTOD5Export e(env);
        // Only Run may throw. An exception from the constructor on the line before would fail the
        // test.
        EXPECT_ANY_THROW(e.Run(1));
        EXPECT_TRUE(plikiD5().isEmpty()) << plikiD5().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(d5(QStringLiteral("NrD5")), przed);
    }
}

// A counter that cannot be stored after the save: the file stays, the
// failure is answered as error 1 so that the report tells it.
TEST_F(D5PlikTest, FailedCounterWriteAnswersError)
{
    ustawD5(QStringLiteral("NrD5"), QStringLiteral("7"));
    // The trigger refuses just one write, the counter going to 8, whether it comes as an insert or
    // an update. Other settings can still be stored, so the run gets as far as saving the file.
    exec(QStringLiteral("create function d5_odmow() returns trigger language plpgsql as $$ begin "
                        "if new.name = 'NrD5' and new.datas = '8' then raise exception 'odmowa'; end if; return new; end $$;"
                        "create trigger d5_odmow before insert or update on rejestr for each row execute function d5_odmow()"));
    TZELTOD5Export e(env);
    // Run is called directly and must not throw here: once the file is saved, the failure is told
    // through Error alone.
    e.Run(1);
    EXPECT_EQ(e.Error, 1);
    EXPECT_EQ(plikiD5(), QStringList{QStringLiteral("0123D008.D5C")});
    // The counter still says 7 although file 008 exists, so the next run would take number 8
    // again.
    EXPECT_EQ(d5(QStringLiteral("NrD5")), QStringLiteral("7"));
}
