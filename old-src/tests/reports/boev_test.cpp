// The fleet event printouts: the list (template 69) with its filter, the
// VIP rule and its results, one event (template 68) and its event line, and
// the padding they share.

#include "reports/stock/boev.h"

#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/testdatabase.h"
#include "wydrukraportu.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::reports;

namespace {

QDateTime evChwila(const char *t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }

TEST(FitTextTest, CutsOrFillsWithHardSpaces)
{
    // Spelled out in the expected texts, because a plain space looks the same in a failure message
    // but does not compare equal.
    const QChar h = kTwardaSpacja;
    // Mode 0 cuts or fills on the right, 1 fills on the left, 2 fills on both sides in turn. "AB"
    // to 5 needs three fills: after, before, after, which gives one in front and two behind.
    const struct
    {
        const char *tekst;
        int szerokosc, tryb;
        QString wynik;
    } cases[] = {
        {"ABCDE", 3, 0, QStringLiteral("ABC")},
        {"AB", 4, 0, QStringLiteral("AB") + h + h},
        {"AB", 4, 1, QString(h) + h + QStringLiteral("AB")},
        // Even length: the first fill after; odd: before.
        {"AB", 5, 2, QString(h) + QStringLiteral("AB") + h + h},
        {"ABC", 5, 2, QString(h) + QStringLiteral("ABC") + h},
        {"", 2, 0, QString(h) + h},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FitText(QString::fromLatin1(c.tekst), c.szerokosc, c.tryb).toStdString(), c.wynik.toStdString())
            << c.tekst << " " << c.szerokosc << " " << c.tryb;
}

// March: a system start, a fuelling of 35.50 l by a driver with a long name
// (a WZ with department, odometer and cards), a fuelling of 0 l by a VIP
// driver, an abnormal end, an unregistered card, a zero fuelling without a
// driver; an event in April.
class BOEvTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        // A failed ASSERT in the base leaves just the base's SetUp, so this one has to stop by
        // itself.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        RegisterBOEv();
        BOEvEnv().db = db();
        // Reads the field at the time of the call, so a test can switch the rule between two
        // prints without registering anew.
        BOEvEnv().UkryjVIP = [this] { return ukryjVIP; };
        // Quantities are in hundredths: 3550 prints as 35,50. Event 3 is the one with the VIP
        // driver, event 7 the one outside March; the expected line counts below rest on both.
        exec(QStringLiteral(
            "insert into poztow (id, aktywny, nazwa, typpoztow) values (10, 1, 'Olej napędowy', 1);"
            "insert into bomarka (id, markanazwa) values (1, 'Volvo');"
            "insert into auto (id, markaid, nrinw, nrrej) values (1, 1, 'INW-1', 'WX1234');"
            "insert into bodzial (id, nr, nazwa) values (1, 'D1', 'Transport');"
            "insert into bokierowca (id, nrewid, nazwisko, imie, vip) values "
            "(1, 'E-1', 'Brzęczyszczykiewicz', 'Grzegorz Konstanty', 0), (2, 'E-2', 'Nowak', 'Ewa', 1);"
            "insert into nagldokrozch (id, typdok, nrdok, kontoid, licznikkm, nrkartaauto, nrkartakierowca, kartadrogowa)"
            " values (1, 3, 'WZ/1/2024', 1, 123456, 'KA-1', 'KK-1', 'KD-7');"
            "insert into boevents (id, eventtype, dataod, datado, kontrahid, kierowcaid, autoid, ilosc, dokid, paliwoid,"
            " dzialid, description) values "
            "(1, 1, '2024-03-01 06:00', '2024-03-01 06:00', 0, 0, 0, 0, 0, 0, 0, null),"
            "(2, 4, '2024-03-01 07:00', '2024-03-01 07:05', 5, 1, 1, 3550, 1, 10, 1, null),"
            "(3, 4, '2024-03-01 08:00', '2024-03-01 08:01', 5, 2, 1, 0, 0, 10, 0, null),"
            "(4, 2, '2024-03-02 09:00', '2024-03-02 09:00', 0, 0, 0, 0, 0, 0, 0, null),"
            "(5, 9, '2024-03-03 10:00', '2024-03-03 10:00', 0, 0, 0, 0, 0, 0, 0, '1234'),"
            "(6, 6, '2024-03-04 11:00', '2024-03-04 11:00', 0, 0, 1, 0, 0, 10, 0, null),"
            "(7, 1, '2024-04-01 06:00', '2024-04-01 06:00', 0, 0, 0, 0, 0, 0, 0, null)"));
    }
    void TearDown() override
    {
        // The environment is shared by the whole program and holds this test's database and a
        // lambda on this object, so it is emptied before either is gone.
        BOEvEnv() = {};
        DonePrintManager();
        StationDatabaseTest::TearDown();
    }

    // The print's result and its text.
    int wydruk(quint16 id, void *p, QString &tekst)
    {
        plik = katalog.filePath(QStringLiteral("boev.PRT"));
        // A print that writes nothing then yields an empty text instead of the one before.
        QFile::remove(plik);
        // The tests below meet three results: 0 for a printout, 1 for a period without events, -3
        // for a reversed period or a missing record.
        const int r = TemplatePrinter()->PrintToFile(id, p, plik, QString());
        QFile f(plik);
        tekst = f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
        // Single line ends let the callers split on the newline without a carriage return left at
        // the end of each line.
        tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return r;
    }

    // The event lines of template 69 (the first of each block pass).
    static QStringList linie(const QString &t)
    {
        QStringList out;
        const QStringList l = t.split(QLatin1Char('\n'));
        // Counts the dashed rules; just the lines between the first and the second are taken. An
        // event's second line starts with at least five spaces and is skipped, while its first
        // line has the mark or the date within them. An empty line in between would be counted as
        // an event.
        int kreski = 0;
        for (int i = 0; i < l.size(); ++i) {
            if (l[i].startsWith(QStringLiteral("-----"))) {
                ++kreski;
                continue;
            }
            if (kreski == 1 && !l[i].startsWith(QStringLiteral("     ")))
                out << l[i];
        }
        return out;
    }

    // Type and driver stay at their defaults, which filter nothing.
    TPTSBOEvents marzec() const
    {
        TPTSBOEvents p;
        p.DataOd = evChwila("2024-03-01T00:00:00");
        p.DataDo = evChwila("2024-03-31T23:59:59");
        return p;
    }

    QTemporaryDir katalog;
    // Set by wydruk and left in place, so a PDF made afterwards comes from the latest print.
    QString plik;
    bool ukryjVIP = false;
};

TEST_F(BOEvTest, ListOfThePeriodLineByLine)
{
    TPTSBOEvents p = marzec();
    QString t;
    ASSERT_EQ(wydruk(kBOEvV, &p, t), 0) << TemplatePrinter()->LastError().toStdString();
    const QStringList l = linie(t);
    // Must be an ASSERT, since the lines are indexed up to 5 below.
    ASSERT_EQ(l.size(), 6) << t.toStdString();
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("  24.03.01 06:00 START SYSTEMU"))) << l[0].toStdString();
    // The name of 38 characters cut to 31, the registration filled to 8.
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("  24.03.01 07:00 TANKOWANIE                     INW-1      WX1234   E-1        "
                                               "Brzęczyszczykiewicz Grzegorz Ko Olej napędowy               35,50 WZ WZ/1/2024")))
        << l[1].toStdString();
    // 0 l: the unfinished label and the mark.
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("! 24.03.01 08:00 TANKOWANIE ZAKONCZONE NIEPR.   INW-1"))) << l[2].toStdString();
    EXPECT_TRUE(l[3].startsWith(QStringLiteral("! 24.03.02 09:00 NIEPRAWIDŁOWY KONIEC PRACY")));
    EXPECT_TRUE(l[3].trimmed().endsWith(QLatin1Char('!'))) << l[3].toStdString();
    EXPECT_TRUE(l[4].startsWith(QStringLiteral("  24.03.03 10:00 KARTA NIE WPROWADZONA 1234")));
    EXPECT_TRUE(l[5].startsWith(QStringLiteral("0 24.03.04 11:00 TANKOWANIE NA ZERO")));
    EXPECT_TRUE(l[5].trimmed().endsWith(QLatin1Char('!')));
    // The hard spaces of the padding are plain ones in the printed file, so the texts expected
    // here use plain spaces.
    EXPECT_FALSE(t.contains(kTwardaSpacja));
    // The second line of a fuelling: name, quantity, make, department,
    // odometer, road card; of 0 l no quantity.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("TANKOWANIE +35,50  Volvo +Transport +123456 +KD-7"))))
        << t.toStdString();
    // Nothing but spaces between the label and the make shows that the quantity is left out.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("TANKOWANIE ZAKOŃCZONE NIEPR\\. +Volvo"))));
    test::PorownajZWzorcem(t, "69_boevv");
}

TEST_F(BOEvTest, FilterVipAndResults)
{
    // Type 4 finds events 2 and 3 but not the zero fuelling, which has type 6. With the VIP rule
    // just event 3 drops out of the six, and driver 2 alone leaves that same event.
    const struct
    {
        int typ, kierowca;
        bool vip;
        int linii;
    } cases[] = {
        {2, 0, false, 1},
        {4, 0, false, 2},
        // A user without 64/2 sees no VIP driver's events; those without a
        // driver stay.
        {0, 0, true, 5},
        {4, 2, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typ * 10 + c.kierowca);
        // A new record for each case, so no filter carries over.
        TPTSBOEvents p = marzec();
        p.EventType = c.typ;
        p.KierowcaID = c.kierowca;
        ukryjVIP = c.vip;
        QString t;
        ASSERT_EQ(wydruk(kBOEvV, &p, t), 0);
        EXPECT_EQ(linie(t).size(), c.linii) << t.toStdString();
        if (c.typ == 2) {
            EXPECT_TRUE(linie(t).value(0).startsWith(QStringLiteral("! "))) << t.toStdString();
        }
    }
    TPTSBOEvents p = marzec();
    p.DataOd = evChwila("2023-01-01T00:00:00");
    p.DataDo = evChwila("2023-01-31T00:00:00");
    QString t;
    EXPECT_EQ(wydruk(kBOEvV, &p, t), 1);
    // The start now lies after the end, which is refused rather than reported as an empty period.
    p.DataOd = evChwila("2024-04-01T00:00:00");
    p.DataDo = evChwila("2024-03-01T00:00:00");
    EXPECT_EQ(wydruk(kBOEvV, &p, t), -3);
}

// Builds the record by hand with fixed times, 7:05 to 7:10. They differ on purpose of checking
// from the 07:00 to 07:05 of event 2 in the database, so a printed time tells which of the two it
// came from.
db::TRecEvBO zdarzenie(qint32 id, qint32 typ, qint32 ilosc, qint32 auto_, qint32 kierowca, qint32 paliwo, qint32 dok)
{
    db::TRecEvBO e;
    e.ID = id;
    e.EventType = typ;
    e.DataOd = {1, 3, 2024};
    // The hour stands last and the minute before it: this is 7:05. The dates run day, month, year.
    e.CzasOd = {0, 0, 5, 7};
    e.DataDo = {1, 3, 2024};
    e.CzasDo = {0, 0, 10, 7};
    e.Ilosc = ilosc;
    e.AutoID = auto_;
    e.KierowcaID = kierowca;
    e.PaliwoID = paliwo;
    e.DokID = dok;
    e.Description = QStringLiteral("1234");
    return e;
}

// Every column keeps its width when its row is missing; a fuelling's line
// is 145 characters.
TEST_F(BOEvTest, SingleEventLineColumns)
{
    const QString pelna = LiniaZdarzenia(db(), zdarzenie(2, 4, 3550, 1, 1, 10, 1));
    // Car, fuel and document are 0 and driver 99 does not exist, so both kinds of missing row are
    // met.
    const QString pusta = LiniaZdarzenia(db(), zdarzenie(2, 4, 3550, 0, 99, 0, 0));
    EXPECT_EQ(pelna.size(), 145);
    EXPECT_EQ(pusta.size(), 145);
    const QString h(kTwardaSpacja);
    // Works on a copy because replace changes the string in place. The driver's name is cut to 30
    // characters here, one less than in the list.
    EXPECT_EQ(QString(pelna).replace(h, QStringLiteral(" ")).toStdString(),
              "   24.03.01  7:05 TANKOWANIE         INW-1      WX1234   E-1        Brzęczyszczykiewicz Grzegorz K"
              " Olej napędowy            35,50 WZ WZ/1/2024   ");
    // The quantity stands where it stands with every column there.
    EXPECT_EQ(pusta.mid(118, 11).toStdString(), pelna.mid(118, 11).toStdString());
    // The label hangs on the quantity as well as the type: type 4 with 0 is an unfinished
    // fuelling, with 3550 a normal one. Type 9 is worded differently here than in the two
    // templates.
    const struct
    {
        qint32 typ, ilosc;
        const char *zawiera;
    } cases[] = {
        {9, 0, "KARTA NIE ZAREJESTROWANA 1234"},
        {8, 100, "BŁĄD.TRANS.PRZER."},
        {7, 100, "TANK.PRZERWANE"},
        {4, 0, "TANK.ZAK.NIEPR."},
        {2, 0, "! 24.03.01  7:05 NIEPRAWIDŁOWY KONIEC PRACY"},
        {10, 0, " KARTA NIEAKTYWNA 1234"},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(LiniaZdarzenia(db(), zdarzenie(2, c.typ, c.ilosc, 0, 0, 0, 0)).replace(h, QStringLiteral(" ")).contains(
            QString::fromUtf8(c.zawiera)))
            << c.typ;
    // Checked without replacing the hard spaces: the mark is followed by a hard space and then a
    // plain one.
    EXPECT_TRUE(LiniaZdarzenia(db(), zdarzenie(2, 4, 0, 0, 0, 0, 0)).startsWith(QStringLiteral("!") + h + QStringLiteral(" ")));
}

TEST_F(BOEvTest, SingleEventPrintout)
{
    db::TRecEvBO e = zdarzenie(2, 4, 3550, 1, 1, 10, 1);
    QString t;
    ASSERT_EQ(wydruk(kBOEv, &e, t), 0) << TemplatePrinter()->LastError().toStdString();
    EXPECT_FALSE(t.contains(kTwardaSpacja));
    // The "Od" and "Do" times come from the row with this id in the database, the event line at
    // the end from the record passed in, hence 07:00 above and 7:05 below.
    for (const char *s : {"TANKOWANIE", "Od:            24.03.01 07:00    Do: 24.03.01 07:05", "Pojazd:        WX1234",
                          "marka: Volvo", "Kierowca:      Brzęczyszczykiewicz Grzegorz Konstanty", "Dział:         D1         Transport",
                          "ilość: 35,50", "Dokument:      WZ WZ/1/2024", "karta kierowcy: KK-1", "Licznik:       123456",
                          "   24.03.01  7:05 TANKOWANIE"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    test::PorownajZWzorcem(t, "68_boev");
    // Has to come before the loop below, whose prints overwrite the file.
    const QString pdf = katalog.filePath(QStringLiteral("boev.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/68_boev.pdf"));
    // The driver's full 38 characters fit here, where the list cuts them.
    EXPECT_TRUE(test::TekstPdf(pdf).contains(QStringLiteral("Brzęczyszczykiewicz Grzegorz Konstanty")));

    // Type 9 names the card not entered; type 8 has no name.
    const struct
    {
        qint32 typ;
        const char *nazwa;
    } nazwy[] = {{9, "KARTA NIE WPROWADZONA"}, {8, ""}};
    for (const auto &c : nazwy) {
        // The row is changed along with the record, since the printout reads the event from the
        // database by its id.
        exec(QStringLiteral("update boevents set eventtype = %1 where id = 5").arg(c.typ));
        db::TRecEvBO k = zdarzenie(5, c.typ, 0, 0, 0, 0, 0);
        ASSERT_EQ(wydruk(kBOEv, &k, t), 0);
        // The third line carries the name; its first two characters are left out before comparing.
        const QString linia = t.section(QLatin1Char('\n'), 2, 2);
        EXPECT_EQ(linia.mid(2).trimmed().toStdString(), c.nazwa) << t.toStdString();
    }
    EXPECT_EQ(wydruk(kBOEv, nullptr, t), -3);
}

TEST_F(BOEvTest, ListAsPdf)
{
    TPTSBOEvents p = marzec();
    QString t;
    ASSERT_EQ(wydruk(kBOEvV, &p, t), 0);
    const QString pdf = katalog.filePath(QStringLiteral("boevv.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QStringLiteral("/69_boevv.pdf"));
    // Runs of spaces are collapsed, so this checks the words and their order, not the column
    // widths.
    const QString s = test::TekstPdf(pdf).simplified();
    for (const char *w : {"WYKAZ ZDARZEŃ FLOTY", "Brzęczyszczykiewicz Grzegorz Ko Olej napędowy 35,50 WZ WZ/1/2024",
                          "Karta drogowa", "KD-7"})
        EXPECT_TRUE(s.contains(QString::fromUtf8(w))) << w << "\n" << s.toStdString();
}

} // namespace
