/*
 * Runs the SAP transaction and stock exports on a test database and checks what they leave behind:
 * the files, the rows in sapexport and the counters in the settings. Transactions go in through
 * dodaj, an export call follows, and the files are compared with golden ones or split into fields.
 * The seal is computed again here and the text is decoded by iconv, so neither check leans on the
 * exporter's own code. File numbers and the choice of what is still to be sent depend on earlier
 * runs, so the order of the calls within a test matters.
 */
#include "exports/sap/sapmag.h"
#include "exports/sap/saptr.h"

#include "sapfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <stdexcept>

#include <gtest/gtest.h>

namespace vask::test {

namespace {

using namespace vask::exports::sap;

// The receiver's check value, computed here on its own: CRC-16/UMTS over the
// bytes and the two-character day index (days from 2000-01-01, minus one,
// modulo 97).
QByteArray pieczecOdbiorcy(const QByteArray &tresc, const QDate &data)
{
    // For 2024-03-05 the difference is 8830 days, less one is 8829, and modulo 97 that leaves 2,
    // which goes in as a space and "2". The second modulo keeps the index from going negative:
    // 2000-01-01 gives -1 and so 96.
    const qint64 dni = QDate(2000, 1, 1).daysTo(data) - 1;
    QByteArray bajty = tresc + QByteArray::number(((dni % 97) + 97) % 97).rightJustified(2, ' ');
    quint16 crc = 0;
    for (const char c : bajty) {
        // The register starts at zero and takes each byte at its high end. A top bit that falls
        // out brings in the polynomial 0x8005.
        crc ^= quint16(quint8(c) << 8);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x8005) : quint16(crc << 1);
    }
    // The seal is the byte 0x1D and four upper-case hex digits, padded with zeros, so a value of
    // 0x2F is written as 002F.
    return QByteArray(1, '\x1d') + QByteArray::number(crc, 16).toUpper().rightJustified(4, '0');
}

QByteArray czytaj(const QString &sciezka)
{
    QFile f(sciezka);
    // A file that can't be opened gives a marker text, so it is told apart from an empty file and
    // the failed comparison names the cause.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<brak pliku>");
}

// The file as iconv reads it, split into its fields by lines.
std::vector<QStringList> pola(const QString &sciezka)
{
    // The iconv program has to be on the path. If it can't run, the output is empty and the line
    // counts asserted by the tests fail.
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("CP1250"), QStringLiteral("-t"),
                                          QStringLiteral("UTF-8"), sciezka});
    iconv.waitForFinished();
    std::vector<QStringList> wynik;
    // Empty pieces are left out, among them the one after the last CR LF. The seal line has text
    // and so counts as a line. Empty fields within a line are kept, which the field counts need.
    for (const QString &l : QString::fromUtf8(iconv.readAllStandardOutput()).split(QStringLiteral("\r\n")))
        if (!l.isEmpty())
            wynik.push_back(l.split(QLatin1Char(';')));
    return wynik;
}

class SapTest : public SapStacjaTest
{
protected:
    void usun(const QString &nazwa)
    {
        // An ASSERT in a helper ends only the helper: the test is marked as failed but runs on.
        ASSERT_TRUE(config->RegObj()->DelValue(QStringLiteral("SAP"), nazwa));
    }
    QString ustawienie(const QString &nazwa)
    {
        QString s;
        config->ReadStr(QStringLiteral("SAP"), nazwa, false, s);
        return s;
    }
    // The tests fill this by position, so a field added or moved in the middle shifts their
    // values. Amounts are decimal text that the SQL casts to numeric, so they never pass through a
    // binary fraction.
    struct Wiersz
    {
        QString typ;
        QString czas; // "10:15:00" on 2024-03-05
        QString ean;
        const char *ilosc = "0", *cenaJedn = "0", *brutto = "0", *netto = "0", *zakup = "0", *cena = "0";
        int vat = 23;
        QStringList teksty{}; // inne, danedod1, danedod2, danedod3, nrtransterminal, nrtranskarty, numerrej
        int termin = 0;
        QString dzien = QStringLiteral("2024-03-05");
    };
    void dodaj(const Wiersz &w)
    {
        db::SqlQuery q(db(), QStringLiteral(
            "insert into transakcje (transakcjeid, typtransakcji, data, ean, ilosc, cenajedntrans, wartoscbrutto,"
            " wartoscnetto, wartosczakupu, cenabrutto, vat, terminpl, inne, danedod1, danedod2, danedod3,"
            " nrtransterminal, nrtranskarty, numerrej) values (0, :typ, :data, :ean, :il::numeric, :cj::numeric,"
            " :br::numeric, :ne::numeric, :za::numeric, :ce::numeric, :vat, :term, :t0, :t1, :t2, :t3, :t4, :t5, :t6)"));
        q.bind(QStringLiteral(":typ"), w.typ);
        q.bind(QStringLiteral(":data"), QDateTime::fromString(w.dzien + QLatin1Char(' ') + w.czas, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.bind(QStringLiteral(":ean"), w.ean);
        q.bind(QStringLiteral(":il"), w.ilosc);
        q.bind(QStringLiteral(":cj"), w.cenaJedn);
        q.bind(QStringLiteral(":br"), w.brutto);
        q.bind(QStringLiteral(":ne"), w.netto);
        q.bind(QStringLiteral(":za"), w.zakup);
        q.bind(QStringLiteral(":ce"), w.cena);
        q.bind(QStringLiteral(":vat"), w.vat);
        q.bind(QStringLiteral(":term"), w.termin);
        // The texts fill :t0 to :t6 in order, and those left out are bound as null strings. {"",
        // "U1"} would set inne and danedod1 and leave the other five null.
        for (int i = 0; i < 7; ++i)
            q.bind(QStringLiteral(":t%1").arg(i), i < w.teksty.size() ? w.teksty[i] : QString());
        ASSERT_EXEC(q);
    }
    void eksportujDzien(const QDate &d)
    {
        // The first flag takes in the last day whole, the second forces the export even when
        // nothing is new. That is how a day without transactions still gets a file.
        EksportujTransakcjeSAP(env, true, true, QDateTime(d, QTime(0, 0)), QDateTime(d, QTime(23, 59, 59, 999)));
    }
    bool jestReadyEve() const { return QFile::exists(plik("ready.eve")); }
};

TEST_F(SapTest, EmptyDayMatchesItsGoldenFileAndIsRecorded)
{
    eksportujDzien(QDate(2024, 3, 5));
    // The name is the station number and the file number, four digits each, here station 12 and
    // number 8.
    const QByteArray bajty = czytaj(plik(QStringLiteral("00120008.txt")));
    EXPECT_EQ(bajty, czytaj(QStringLiteral(VASK_SAP_GOLDEN "/00120008.txt")));
    // The seal line closes the file; the receiver's own check agrees with it.
    const qsizetype gs = bajty.lastIndexOf('\x1d');
    // lastIndexOf gives -1 when there is no seal, and the cuts below would then compare the wrong
    // parts.
    ASSERT_GT(gs, 0);
    // The seal covers everything before its own 0x1D byte, the line break of the line above
    // included.
    EXPECT_EQ(bajty.mid(gs), pieczecOdbiorcy(bajty.left(gs), QDate(2024, 3, 5)) + "\r\n");
    const std::vector<QStringList> p = pola(plik(QStringLiteral("00120008.txt")));
    // Three lines are the header, the closing record that starts with 9, and the seal.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].size(), 12);
    EXPECT_EQ(p[1].join(QLatin1Char(';')), QStringLiteral("9;2;0;0;0;0"));
    // NrTr holds the last number used, so after file 0008 it reads 8. NrMag of the stock files
    // works the other way.
    EXPECT_EQ(ustawienie(QStringLiteral("NrTr")), QStringLiteral("8"));
    // A day without transactions is recorded too, as typ 128 with both moments at its midnight.
    EXPECT_EQ(rows("select dataod, datado, typ, nr from sapexport"),
              "2024-03-05T00:00:00.000 2024-03-05T00:00:00.000 128 8");
    EXPECT_EQ(czytaj(plik(QStringLiteral("ready.eve"))), QByteArray("Transmisja\r\n"));
    EXPECT_TRUE(boxy.teksty.isEmpty()) << boxy.teksty.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SapTest, RecordKindsMatchTheirGoldenFile)
{
    const char *ean1 = "5900000000001";
    dodaj({QStringLiteral("X"), QStringLiteral("10:15:00"), QString::fromLatin1(ean1), "10.5", "6.49", "64.40", "52.36",
           "45.00", "6.49", 23, {QStringLiteral("I"), QStringLiteral("nie X"), QStringLiteral("D2"), QString(), QString(),
                                 QString(), QStringLiteral("WX12345")}});
    // All seven texts are filled and differ from one another, so a swapped column would show in
    // the golden comparison.
    dodaj({QStringLiteral("KP"), QStringLiteral("10:15:00"), QStringLiteral("590"), "1", "1", "50.00", "40", "30", "1", 23,
           {QStringLiteral("I"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("T"),
            QStringLiteral("K"), QStringLiteral("R")}});
    // Two equal G rows are one line of count 2.
    for (int i = 0; i < 2; ++i)
        dodaj({QStringLiteral("G"), QStringLiteral("08:00:00"), QStringLiteral("5900000000002"), "1", "4.99", "4.99",
               "4.06", "3.00", "4.99"});
    dodaj({QStringLiteral("O"), QStringLiteral("11:00:00"), QStringLiteral("5900000000003"), "0", "0", "0", "0", "1.50",
           "0", 8, {QString(), QString(), QString(), QStringLiteral("BON")}});
    // A VAT of -1 is the value that KodVAT turns into ZW.
    dodaj({QStringLiteral("U"), QStringLiteral("12:00:00"), QStringLiteral("5900000000004"), "2", "1", "2", "1.63", "1.20",
           "1", -1, {QString(), QStringLiteral("U1")}});
    // B: the latest row's DaneDod2; no line without DaneDod1 or for a sum not above zero.
    dodaj({QStringLiteral("B"), QStringLiteral("09:00:00"), QStringLiteral("5900000000005"), "3", "0", "0", "0", "0", "0",
           23, {QString(), QStringLiteral("ZB1"), QStringLiteral("stary")}});
    dodaj({QStringLiteral("B"), QStringLiteral("09:30:00"), QStringLiteral("5900000000005"), "2", "0", "0", "0", "0", "0",
           23, {QString(), QStringLiteral("ZB1"), QStringLiteral("nowy")}});
    dodaj({QStringLiteral("B"), QStringLiteral("09:30:00"), QStringLiteral("5900000000006"), "4", "0", "0", "0", "0", "0"});
    dodaj({QStringLiteral("B"), QStringLiteral("09:30:00"), QStringLiteral("5900000000008"), "-1", "0", "0", "0", "0", "0",
           23, {QString(), QStringLiteral("ZB2")}});
    // A ";" or a line break in a text shifts nothing and forges no line.
    dodaj({QStringLiteral("T"), QStringLiteral("13:00:00"), QStringLiteral("5900000000007"), "1", "10", "10", "8.13",
           "7", "10", 23, {QStringLiteral("a;b"), QString(), QStringLiteral("x\r\ny"), QStringLiteral("Łódź"), QString(),
                           QString(), QStringLiteral("R1")}, 14});
    // Another day's row stays out.
    dodaj({QStringLiteral("X"), QStringLiteral("00:00:00"), QString::fromLatin1(ean1), "1", "1", "1", "1", "1", "1", 23,
           {}, 0, QStringLiteral("2024-03-06")});
    // The period ends at 23:59:59.999, so the row at midnight of 6 March is the nearest one that
    // must stay out.
    eksportujDzien(QDate(2024, 3, 5));
    EXPECT_EQ(czytaj(plik(QStringLiteral("00120008.txt"))), czytaj(QStringLiteral(VASK_SAP_GOLDEN "/pelny_00120008.txt")));
    const std::vector<QStringList> p = pola(plik(QStringLiteral("00120008.txt")));
    // The header, seven records, the closing record and the seal. The two G rows make one record,
    // and of the B rows only the two of ZB1 count, as one record with the sum 3 + 2 = 5.
    ASSERT_EQ(p.size(), 10u);
    // The loop starts after the header and stops before the closing record and the seal, as these
    // have other field counts.
    for (size_t i = 1; i + 2 < p.size(); ++i) {
        const bool pole20 = p[i][0] == QLatin1String("U") || p[i][0] == QLatin1String("O");
        EXPECT_EQ(p[i].size(), pole20 ? 20 : 19) << p[i].join(QLatin1Char(';')).toStdString();
    }
}

TEST(SapRodzajeTest, KindsTableHoldsEveryKindOnceInFileOrder)
{
    QStringList kody;
    for (const TRodzajRekordu &r : RodzajeRekordow())
        kody << QString::fromLatin1(r.kod);
    EXPECT_EQ(kody.join(QLatin1Char(' ')),
              QStringLiteral("G GK X XK F FK K1 K2 K KK KI T TK W WK L LK N NK KP KW Y YK D DK C CK H HK IW IP Z ZK P R RK "
                             "U UK O OK A AK MP MN B"));
    EXPECT_EQ(kody.size(), 45);
    // removeDuplicates returns how many entries it took out, so zero means that each kind stands
    // there once.
    EXPECT_EQ(kody.removeDuplicates(), 0);
}

TEST_F(SapTest, ExportKindFollowsWhatWasSent)
{
    const QDate d(2024, 3, 5);
    dodaj({QStringLiteral("X"), QStringLiteral("10:00:00"), QStringLiteral("1"), "1"});
    // Not forced, so only transactions that have not been sent yet count. This is the day's first
    // file.
    EksportujTransakcjeSAP(env, true, false, QDateTime(d, QTime(0, 0)), QDateTime(d, QTime(12, 0)));
    // Newer transactions of the same day: the second file is "K".
    dodaj({QStringLiteral("X"), QStringLiteral("11:00:00"), QStringLiteral("1"), "1"});
    EksportujTransakcjeSAP(env, true, false, QDateTime(d, QTime(0, 0)), QDateTime(d, QTime(12, 0)));
    // Forced again: all sent before, "D", and the last moment does not go back.
    eksportujDzien(d);
    // typ is 16 for the first file of the day, 32 for the one with newer transactions and 64 for
    // the repeat. The moments are those of the first and last transaction in the file, not the
    // bounds of the period: the repeat runs from 10:00 to 11:00.
    EXPECT_EQ(rows("select to_char(dataod, 'HH24:MI'), to_char(datado, 'HH24:MI'), typ, nr from sapexport order by nr"),
              "10:00 10:00 16 8 | 11:00 11:00 32 9 | 10:00 11:00 64 10");
    EXPECT_EQ(OstatnioWyslane(db()), QDateTime(d, QTime(11, 0)));
    EXPECT_TRUE(czytaj(plik(QStringLiteral("00120009.txt"))).startsWith("0;0012;0009;"));
    EXPECT_TRUE(czytaj(plik(QStringLiteral("00120010.txt"))).contains(";T;D\r\n"));
    // Nothing new and not forced: the day is skipped, no number used.
    EksportujTransakcjeSAP(env, true, false, QDateTime(d, QTime(0, 0)), QDateTime(d, QTime(12, 0)));
    EXPECT_EQ(ustawienie(QStringLiteral("NrTr")), QStringLiteral("10"));
}

TEST_F(SapTest, LastDayFlagDecidesOnEndsDay)
{
    dodaj({QStringLiteral("X"), QStringLiteral("10:00:00"), QStringLiteral("1"), "1", "0", "0", "0", "0", "0", 23, {}, 0,
           QStringLiteral("2024-03-04")});
    dodaj({QStringLiteral("X"), QStringLiteral("23:00:00"), QStringLiteral("1"), "1"});
    const QDateTime od(QDate(2024, 3, 4), QTime(0, 0)), do_(QDate(2024, 3, 5), QTime(12, 0));
    // Without the flag the day on which the period ends is left for later, so only 4 March goes
    // out and the count is 1.
    EXPECT_EQ(EksportujTransakcjeSAP(env, false, false, od, do_), 1);
    EXPECT_EQ(rows("select to_char(datado, 'YYYY-MM-DD HH24:MI') from sapexport"), "2024-03-04 10:00");
    // Set, end's day goes to 23:59:59.999, past the end given.
    EXPECT_EQ(EksportujTransakcjeSAP(env, true, false, od, do_), 1);
    EXPECT_EQ(rows("select to_char(datado, 'YYYY-MM-DD HH24:MI') from sapexport order by nr"),
              "2024-03-04 10:00 | 2024-03-05 23:00");
    EXPECT_TRUE(czytaj(plik(QStringLiteral("00120009.txt"))).contains(";20240305;20240305;T;T\r\n"));
}

TEST_F(SapTest, FailedSaveStopsTheRunAndTheNextResumesThere)
{
    for (const char *dzien : {"2024-03-01", "2024-03-02", "2024-03-03"})
        dodaj({QStringLiteral("X"), QStringLiteral("10:00:00"), QStringLiteral("1"), "1", "0", "0", "0", "0", "0", 23,
               {}, 0, QString::fromLatin1(dzien)});
    const QDateTime od(QDate(2024, 3, 1), QTime(0, 0)), do_(QDate(2024, 3, 3), QTime(23, 0));
    // The first day goes; then the folder goes away.
    EksportujTransakcjeSAP(env, false, false, od, QDateTime(QDate(2024, 3, 2), QTime(0, 0)));
    // The first run left this file. It has to go, or the check below could not tell that the
    // failed run writes none.
    ASSERT_TRUE(QFile::remove(plik(QStringLiteral("ready.eve"))));
    ustaw(QStringLiteral("SAPDir"), QStringLiteral(" "));
    EXPECT_EQ(EksportujTransakcjeSAP(env, true, false, od, do_), 0);
    // Two days were waiting but there is one box, so the run stopped at the first failure. The day
    // is not recorded and number 9 stays free.
    EXPECT_EQ(boxy.teksty, QStringList{QStringLiteral("Błąd: Niewłaściwy folder eksportowy")});
    EXPECT_EQ(rows("select count(*) from sapexport"), "1");
    EXPECT_EQ(ustawienie(QStringLiteral("NrTr")), QStringLiteral("8"));
    EXPECT_FALSE(jestReadyEve());
    // Mended: the next run writes the second and third day, numbered on.
    ustaw(QStringLiteral("SAPDir"), katalog.path());
    EXPECT_EQ(EksportujTransakcjeSAP(env, true, false, od, do_), 2);
    // The failed day gets the number that was not used up: 2 March is 9 and 3 March is 10.
    EXPECT_EQ(rows("select to_char(datado, 'DD'), nr from sapexport order by nr"), "01 8 | 02 9 | 03 10");
    EXPECT_TRUE(jestReadyEve());
}

TEST_F(SapTest, NoEventFileWhenNotAutomatic)
{
    // The setting governs only ready.eve. The export file itself is written as before.
    ASSERT_TRUE(config->RegObj()->WriteBool(QStringLiteral("SAP"), QStringLiteral("SAPEventAutom"), false));
    eksportujDzien(QDate(2024, 3, 5));
    EXPECT_TRUE(QFile::exists(plik(QStringLiteral("00120008.txt"))));
    EXPECT_FALSE(jestReadyEve());
}

TEST_F(SapTest, MissingSettingsWriteNothingAndUseNoNumber)
{
    struct Przypadek
    {
        const char *brak;
        int blad;
    };
    for (const Przypadek &p : {Przypadek{"MaxTr", 4}, Przypadek{"NrTr", 5}, Przypadek{"NrStacji", 3},
                               Przypadek{"NIP", 7}}) {
        SCOPED_TRACE(p.brak);
        const QString nazwa = QString::fromLatin1(p.brak);
        // The value is put back at the end of each round, before NrTr is checked, because NrTr is
        // itself one of the settings taken away. The next round then lacks one setting only.
        const QString byla = ustawienie(nazwa);
        usun(nazwa);
        TExSapTr t(env);
        t.CreateSAPExportFile(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QDateTime(QDate(2024, 3, 5), QTime(23, 59)));
        EXPECT_EQ(t.Error, p.blad);
        EXPECT_EQ(rows("select count(*) from sapexport"), "0");
        EXPECT_EQ(QDir(katalog.path()).entryList(QDir::Files), QStringList());
        ustaw(nazwa, byla);
        EXPECT_EQ(ustawienie(QStringLiteral("NrTr")), QStringLiteral("7"));
    }
    // A station number that is not letters and digits would name a file elsewhere.
    ustaw(QStringLiteral("NrStacji"), QStringLiteral("../1"));
    TExSapTr t(env);
    t.CreateSAPExportFile(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QDateTime(QDate(2024, 3, 5), QTime(23, 59)));
    EXPECT_EQ(t.Error, 3);
    // A path over 120 characters is not cut into another name.
    ustaw(QStringLiteral("NrStacji"), QStringLiteral("12"));
    // The added part alone has 120 characters, so the path is too long wherever the temporary
    // folder lies. The same object is used again, and its Error goes from 3 to 1 with the new run.
    ustaw(QStringLiteral("SAPDir"), katalog.path() + QLatin1Char('/') + QString(120, QLatin1Char('a')));
    t.CreateSAPExportFile(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QDateTime(QDate(2024, 3, 5), QTime(23, 59)));
    EXPECT_EQ(t.Error, 1);
    ustaw(QStringLiteral("NrTr"), QStringLiteral("abc"));
    // A counter that is not a number throws instead of setting Error. The folder is still too long
    // at this point, and the exception comes all the same.
    EXPECT_THROW(t.CreateSAPExportFile(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QDateTime(QDate(2024, 3, 5), QTime(23, 59))),
                 std::invalid_argument);
}

TEST(SapNumeracjaTest, NumbersRunFromOneToTheHighest)
{
    struct Przypadek
    {
        const char *max, *nr;
        int nastepny;
    };
    // The number goes up by one until the highest is reached, then starts again from 1: 41 of 999
    // gives 42, 9999 of 9999 gives 1. A highest number of 0 gives 1 as well.
    for (const Przypadek &p : {Przypadek{"9999", "9999", 1}, Przypadek{"9999", "0", 1}, Przypadek{"0", "5", 1},
                               Przypadek{"9999", "7", 8}, Przypadek{"999", "41", 42}})
        EXPECT_EQ(NastepnyNumer(QString::fromLatin1(p.max), QString::fromLatin1(p.nr)), p.nastepny) << p.max << " " << p.nr;
    EXPECT_THROW(NastepnyNumer(QStringLiteral("9999"), QStringLiteral("abc")), std::invalid_argument);
    // Longer text keeps its first four characters, shorter text gets zeros in front.
    EXPECT_EQ(CzteryZnaki(QStringLiteral("123456")), QStringLiteral("1234"));
    EXPECT_EQ(CzteryZnaki(QStringLiteral("12")), QStringLiteral("0012"));
    // A rate is written as tenths of a percent in three digits, so 7.5 gives 075 and 23 gives 230.
    // Zero is 000, and only -1 becomes ZW.
    EXPECT_EQ(KodVAT(Currency::fromInt(-1)), QStringLiteral("ZW"));
    EXPECT_EQ(KodVAT(Currency::fromInt(23)), QStringLiteral("230"));
    EXPECT_EQ(KodVAT(*Currency::fromDecimalString(QStringLiteral("7.5"))), QStringLiteral("075"));
    EXPECT_EQ(KodVAT(Currency()), QStringLiteral("000"));
}

TEST_F(SapTest, HeaderFieldsAndErrors)
{
    TSAPExHeader h(env);
    const QDateTime d(QDate(2024, 3, 5), QTime(0, 0));
    ustaw(QStringLiteral("NrStacji"), QStringLiteral("123456"));
    // The station number is cut to four characters but the file number 12345 is written whole. The
    // time in the sixth field is not taken from the period passed in.
    EXPECT_EQ(h.GetHeaderStr(1, d, d, 12345, 16), QStringLiteral("0;1234;12345;5;5260001234;20240306 060000;A;2.128.0;20240305;20240305;T;T"));
    // Kind 2 puts S where kind 1 puts T in the last field but one. Another kind gives an empty
    // header and Error 1.
    EXPECT_TRUE(h.GetHeaderStr(2, d, d, 1, 0).endsWith(QStringLiteral(";S;T")));
    EXPECT_EQ(h.Error, 0);
    EXPECT_TRUE(h.GetHeaderStr(3, d, d, 1, 0).isEmpty());
    EXPECT_EQ(h.Error, 1);
    TSAPSrodowisko bez = env;
    bez.config = nullptr;
    TSAPExHeader h2(bez);
    // The header counts as having no settings only if the process has no workstation configuration
    // either, so the check is left out where there is one.
    if (!WorkstationConfig()) {
        EXPECT_TRUE(h2.GetHeaderStr(1, d, d, 1, 16).isEmpty());
        EXPECT_EQ(h2.Error, 2);
    }
}

TEST_F(SapTest, StockFileMatchesItsGoldenFile)
{
    // Report 5 is tied to its stock by nagstanmag.rapid, and the stock rows hang on that header by
    // naglid 50. Two rows share the same ean and tank with different amounts, and one row has the
    // VAT of -1.
    exec(QStringLiteral(
        "insert into naglrapd5 (id, dataod, datado, typrap) values (5, '2024-01-31 06:00', '2024-01-31 23:59', 1);"
        "insert into nagstanmag (id, data, typrap, rapid) values (50, '2024-01-31 23:59', 1, 5);"
        "insert into stany (stanyid, data, naglid, ean, ilosc, brutto, netto, zakup, vat, jednmiary, nazwanastacji, ilosctr) values"
        " (0, '2024-01-31 23:59', 50, '5900000000001', 10, 50, 40, 30, 23, 'l', 'ON Ekodiesel', 3),"
        " (0, '2024-01-31 23:59', 50, '5900000000001', 2.5, 11.50, 10, 10, 23, 'l', 'ON Ekodiesel', 3),"
        " (0, '2024-01-31 23:59', 50, '5900000000009', 1, 0, 0, 0, -1, 'szt', 'Gazeta', 1)"));
    TExSapMag m(env);
    m.CreateSAPExportFile(5);
    EXPECT_EQ(m.Error, 0);
    const QByteArray bajty = czytaj(plik(QStringLiteral("00120041.mag")));
    EXPECT_EQ(bajty, czytaj(QStringLiteral(VASK_SAP_GOLDEN "/00120041.mag")));
    const qsizetype gs = bajty.lastIndexOf('\x1d');
    // The day index comes from the report's date, not from the day of the export: 31 January 2024
    // gives 8795 modulo 97, which is 65.
    EXPECT_EQ(bajty.mid(gs), pieczecOdbiorcy(bajty.left(gs), QDate(2024, 1, 31)) + "\r\n");
    // NrMag holds the next number to use: the file is 0041 and the setting then reads 42.
    EXPECT_EQ(ustawienie(QStringLiteral("NrMag")), QStringLiteral("42"));
}

TEST_F(SapTest, StockFileOfNoReport)
{
    TExSapMag m(env);
    // Report 0 means none. A file is still written and a number used, with the closing record's
    // totals left blank where an empty transaction file has zeros.
    m.CreateSAPExportFile(0);
    ASSERT_EQ(m.Error, 0);
    const std::vector<QStringList> p = pola(plik(QStringLiteral("00120041.mag")));
    ASSERT_EQ(p.size(), 3u);
    EXPECT_TRUE(p[0].join(QLatin1Char(';')).contains(QStringLiteral(";20240306;20240306;S;T")));
    EXPECT_EQ(p[1].join(QLatin1Char(';')), QStringLiteral("9;2;;;;"));
    struct Przypadek
    {
        const char *brak;
        int blad;
    };
    // Each round takes away one setting and puts it back. A run stopped by Error 8 or 9 uses no
    // number, so NrMag still reads 42 at the end.
    for (const Przypadek &b : {Przypadek{"MaxMag", 8}, Przypadek{"NrMag", 9}}) {
        const QString nazwa = QString::fromLatin1(b.brak);
        const QString byla = ustawienie(nazwa);
        usun(nazwa);
        TExSapMag n(env);
        n.CreateSAPExportFile(0);
        EXPECT_EQ(n.Error, b.blad) << b.brak;
        ustaw(nazwa, byla);
    }
    EXPECT_EQ(ustawienie(QStringLiteral("NrMag")), QStringLiteral("42"));
}

} // namespace

} // namespace vask::test
