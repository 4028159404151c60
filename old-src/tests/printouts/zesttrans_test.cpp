// The summary of fleet-card sales by day and article against its expected
// text; a correction, one article at two prices, the kind's caption, a sale
// at midnight after the end, and the PDF.

#include "printouts/zesttrans.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"
#include "support/builders.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"
#include "support/testvalues.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::printouts {

namespace {

// Stores a few fleet-card transactions and checks their summary by day, article and price in three
// forms: the printed text, the rows of the print source and the PDF. SetUp connects the
// process-wide settings, database manager and print environment to the test database, and TearDown
// disconnects them again. The tests choose a period and transaction kinds with okres; two go
// through the printer and template, while wiersze drives the print source directly. The expected
// sums all follow from the transactions inserted at the end of SetUp.
QString wzorzecZestTrans(const QString &nazwa)
{
    QFile f(QStringLiteral(VASK_PRINTOUTS_GOLDEN "/") + nazwa);
    // A golden file that cannot be opened gives an empty string, so the comparison in the test
    // fails. Line ends are not normalised here, so they count in that comparison.
    return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
}

class ZestTransTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The raw pointer is taken before ownership moves to the global slot; it serves the writes
        // below and must not be used after TearDown clears that slot.
        global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        for (const auto &[section, ident, value] :
             {std::tuple{"Ajent", "Nazwa", "Stacja Kos"}, std::tuple{"Ajent", "Adres", "Polna 3, 30-001 Kraków"},
              std::tuple{"Ajent", "NIP", "123-456-78-90"}, std::tuple{"Dokumenty", "Miasto", "Kraków"}})
            ASSERT_TRUE(global->WriteString(QString::fromUtf8(section), QString::fromUtf8(ident), QString::fromUtf8(value)));
        // The workstation's key is created before OpenConfigFiles is called with the same name,
        // SERV.
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        UstawSrodowiskoZestTrans(db(), &clock);
        DodajWzorzecZestTrans(factory);

        // These ids are the units that the sales lines below refer to: 1 for the fuel, 2 for the
        // mug.
        exec(QStringLiteral("insert into miary (id, nazwaskr) values (1, 'l'), (2, 'szt')"));
        // The lines the transactions point at, with their prices.
        const auto linia = [&](qint32 id, qint32 cena, qint32 jm) {
            test::addSalesPosition(db(), {.ID = id, .NaglDokRozchID = 1, .PozTowID = 2, .CenaJed = cena, .JedSprzedId = jm});
        };
        linia(1, 650, 1);
        linia(2, 640, 1);
        linia(3, 1999, 2);
        const auto tr = [&](const char *typ, const char *data, const char *nazwa, const char *ean, const char *ilosc,
                            const char *wartosc, qint32 dok) {
            // The first arg call fills %1 to %6 with strings in one go; the number goes in a
            // second call, which takes the lowest marker left, %7.
            exec(QStringLiteral("insert into transakcje (typtransakcji, data, poztownazwa, ean, ilosc, wartoscbrutto, vat,"
                                " primarydokid) values ('%1', '%2', '%3', '%4', %5, %6, 23, %7)")
                     .arg(QString::fromLatin1(typ), QString::fromLatin1(data), QString::fromUtf8(nazwa),
                          QString::fromLatin1(ean), QString::fromLatin1(ilosc), QString::fromLatin1(wartosc))
                     .arg(dok));
        };
        // Two fuellings at 6,50 and one at 6,40 on the 2nd, the first
        // corrected by 10 l; a mug on the 3rd; a prize "U"; a sale at midnight
        // after the end.
        tr("F", "2026-03-02 08:00", "Olej napędowy", "5900000000017", "50", "325.00", 1);
        tr("F", "2026-03-02 12:00", "Olej napędowy", "5900000000017", "20", "130.00", 1);
        tr("F", "2026-03-02 17:00", "Olej napędowy", "5900000000017", "30", "192.00", 2);
        // The correction is stored with positive figures; its kind FK is what makes the summary
        // subtract it.
        tr("FK", "2026-03-02 18:00", "Olej napędowy", "5900000000017", "10", "65.00", 1);
        tr("F", "2026-03-03 09:00", "Kubek termiczny", "5900000000024", "1", "19.99", 3);
        tr("U", "2026-03-03 10:00", "Kubek termiczny", "5900000000024", "1", "19.99", 3);
        tr("F", "2026-03-04 00:00", "Olej napędowy", "5900000000017", "40", "260.00", 1);
    }
    void TearDown() override
    {
        // The print environment holds a pointer to this fixture's clock and a handle to its
        // database, so both are withdrawn while they still exist.
        UstawSrodowiskoZestTrans(QSqlDatabase(), nullptr);
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        // The global pointer is cleared before the manager it points at is shut down, and the base
        // class, which owns the database, is torn down last.
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        StationDatabaseTest::TearDown();
    }
    // Both ends are days and the end day is included: an end of 2026-03-03 00:00 still takes in
    // the sale at 09:00 that day. By default the kind is F with FK as its correction.
    static TPTSZestTrans okres(const char *od, const char *doo, const char *typ = "F", const char *kor = "FK")
    {
        return {test::DT(QString::fromLatin1(od)), test::DT(QString::fromLatin1(doo)), QString::fromLatin1(typ),
                QString::fromLatin1(kor)};
    }
    // Takes the parameters by value because SetParams wants a pointer to a modifiable record; the
    // copy outlives the print source. The rows are read between Open and Close and flattened to
    // day, name, price, quantity and value, as in "03 Kubek termiczny 19.99 1.00 19.99".
    std::vector<QString> wiersze(TPTSZestTrans p)
    {
        TPrintSourceZestTrans s(WydrukZestTrans, &printer);
        EXPECT_TRUE(s.SetParams(&p));
        s.Open();
        std::vector<QString> w;
        for (const auto &r : s.Wiersze())
            w.push_back(r.Data.toString(QStringLiteral("dd")) + QLatin1Char(' ') + r.PozTowNazwa + QLatin1Char(' ')
                        + r.CenaSprz.toDecimalString(2) + QLatin1Char(' ') + r.Ilosc.toDecimalString(2) + QLatin1Char(' ')
                        + r.WartoscBrutto.toDecimalString(2));
        s.Close();
        return w;
    }

    TRegAccess *global = nullptr;
    db::TOraDBManager manager;
    QTemporaryDir dir;
    TTemplateFactory factory;
    // Declared after the factory it points at, so it is destroyed first.
    TTemplatePrinter printer{&factory};
    test::ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(8, 0))};
};

TEST_F(ZestTransTest, TheFleetSalesPrintAsExpected)
{
    TPTSZestTrans p = okres("2026-03-02 00:00", "2026-03-03 00:00");
    QString file = dir.filePath(QStringLiteral("out.PRT"));
    ASSERT_EQ(printer.PrintToFile(WydrukZestTrans, &p, file, QString()), 0) << printer.LastError().toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString wynik = decodeCodePage(f.readAll(), CodePage::Windows1250);
    // Both sides are decoded from Windows-1250, and the result is streamed out so that a failure
    // shows the whole printout.
    EXPECT_EQ(wynik, wzorzecZestTrans(QStringLiteral("zesttrans_74_flota.prt"))) << wynik.toStdString();
    EXPECT_TRUE(wynik.contains(QStringLiteral("Rodzaj transakcji: F")));
}

TEST_F(ZestTransTest, RowsPerDayArticleAndPrice)
{
    // On the 2nd the 6,50 row is 50 + 20 - 10 = 60 l and 325 + 130 - 65 = 390, while the 30 l at
    // 6,40 stay apart although the article is the same. The order of the rows is checked too, the
    // lower price first. The U case gives the same text as the one before it but from the prize
    // transaction, and a period without sales gives no rows.
    const struct
    {
        TPTSZestTrans p;
        std::vector<QString> wiersze;
    } przypadki[] = {
        // The correction takes 10 l from its article's day; two prices, two rows.
        {okres("2026-03-02 00:00", "2026-03-03 00:00"),
         {"02 Olej napędowy 6.40 30.00 192.00", "02 Olej napędowy 6.50 60.00 390.00", "03 Kubek termiczny 19.99 1.00 19.99"}},
        // The sale at midnight after the end day is the next day's.
        {okres("2026-03-04 00:00", "2026-03-04 00:00"), {"04 Olej napędowy 6.50 40.00 260.00"}},
        {okres("2026-03-03 00:00", "2026-03-03 00:00"), {"03 Kubek termiczny 19.99 1.00 19.99"}},
        {okres("2026-03-03 00:00", "2026-03-03 00:00", "U", "UK"), {"03 Kubek termiczny 19.99 1.00 19.99"}},
        {okres("2026-03-05 00:00", "2026-03-06 00:00"), {}},
    };
    for (const auto &c : przypadki) {
        // The kind is part of the trace because two cases share the same dates and differ only in
        // F and U.
        SCOPED_TRACE(c.p.DataOd.toString().toStdString() + c.p.TypTrans.toStdString());
        EXPECT_EQ(wiersze(c.p), c.wiersze);
    }
}

TEST_F(ZestTransTest, ThePdfHoldsEveryColumnAndTheSeller)
{
    TPTSZestTrans p = okres("2026-03-02 00:00", "2026-03-03 00:00");
    QString plik = dir.filePath(QStringLiteral("zest.PRT"));
    ASSERT_EQ(printer.PrintToFile(WydrukZestTrans, &p, plik, QString()), 0);
    const QString pdf = dir.filePath(QStringLiteral("zest.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    QProcess pt;
    pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A missing or hanging pdftotext stops the test here instead of failing once for each line.
    ASSERT_TRUE(pt.waitForFinished(30000));
    const QString tekst = QString::fromUtf8(pt.readAllStandardOutput()).simplified();
    // The page is compared with the file just printed, not with the golden one, so a failure here
    // points at the PDF step.
    for (const QString &l : ReadTxtPrn(plik).split(QLatin1Char('\n'))) {
        const QString w = l.simplified();
        if (w.isEmpty())
            continue;
        EXPECT_TRUE(tekst.contains(w)) << w.toStdString();
    }
    // The seller's name comes from the Ajent settings written in SetUp.
    EXPECT_TRUE(tekst.contains(QStringLiteral("Stacja Kos")));
}

} // namespace

} // namespace vask::printouts
