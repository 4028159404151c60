// The internal issue's and its correction's golden printouts through the PDF path, read back with
// pdftotext -layout: every line whole on the page, the issuing station and
// the recipient with it; and the stock correction's RN through template 6
// from the database into a PDF.
#include "core/util/codepages.h"
#include "print/txtprndocument.h"
#include "printouts/rw.h"

#include "ptdrozchfixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::printouts {
namespace {

TEST(PdfRW, EveryLineOfTheIssueIsWholeOnThePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"6_rw_biuro", "214_rw_fiskalna_57", "214_rw_fiskalna_80", "130_rwk_calosc", "130_rwk_czesc"}) {
        SCOPED_TRACE(name);
        QFile golden(QStringLiteral(VASK_PRINTOUTS_GOLDEN "/") + QLatin1String(name) + QStringLiteral(".txt"));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(golden.readAll());
        const QString prt = dir.filePath(QLatin1String(name) + QStringLiteral(".PRT"));
        {
            QFile f(prt);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(encodeCodePage(text, CodePage::Windows1250));
        }
        const QString pdf = dir.filePath(QLatin1String(name) + QStringLiteral(".pdf"));
        ASSERT_TRUE(PDFNoWindow(prt, pdf));
        const QByteArray shots = qgetenv("VASK_SHOT_DIR");
        if (!shots.isEmpty())
            QFile::copy(pdf, QString::fromLocal8Bit(shots) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".pdf"));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString page = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QString l = line.simplified();
            if (!l.isEmpty()) {
                EXPECT_TRUE(page.contains(l)) << l.toStdString() << " not in:\n" << page.toStdString();
            }
        }
        EXPECT_TRUE(page.contains(QStringLiteral("Stacja Paliw Ajent sp. z o.o."))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Transport Kos sp. z o.o."))) << page.toStdString();
    }
}

// Template 6, the RN of the stock corrections (as the correction prints it
// after its save), through the program's template printer into a PDF: the
// internal issue's own layout with the seller, the document, the decision
// number and the line with every column.
class PdfRN : public test::PTDRozchTest
{
protected:
    void SetUp() override
    {
        PTDRozchTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(InitPrintManager(dir.path() + QLatin1Char('/'), dir.filePath(QStringLiteral("tmp"))));
        ASSERT_NE(TemplateFactory(), nullptr);
        DodajWzorcePTDRozch(*TemplateFactory());
        RejestrujWzorzecRW();
        SetRWSession(db());
        SetRWClock(&clock);
    }
    void TearDown() override
    {
        SetRWSession(QSqlDatabase());
        SetRWClock(nullptr);
        DonePrintManager();
        PTDRozchTest::TearDown();
    }
};

TEST_F(PdfRN, TheStockCorrectionsRNPrintsWithItsLines)
{
    exec(QStringLiteral(
        "insert into nagldokrozch (id, typdok, nrdok, data, uzytkownikid, standokumentu, razemwartosc, razemvat, "
        "razemrabat, datasprzedazy, licznikkm, typtransakcji, mpk, nrkartakierowca, kodkoszt) values "
        "(80, 18, 'RN/3/2026', '2026-03-05 21:40', 3, 16, 750, 140, 0, '2026-03-05 21:40', 0, 'MN', 'INW/03/2026', "
        "'I', 'I');"
        "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, "
        "vatsymbol, cenajed, cenajednprzedrabatem, jedsprzedid, kwota, lp) values "
        "(800, 80, 0, 13, 'Płyn do spryskiwaczy zimowy 5 l', 3, 2300, 1, 250, 250, 2, 750, 1)"));
    sales::TPTDRozchParams p;
    p.DokID = 80;
    QString plik;
    ASSERT_EQ(TemplatePrinter()->PrintToFile(WydrukRW, &p, plik, QStringLiteral("RN")), 0)
        << TemplatePrinter()->LastError().toStdString();
    const QString pdf = dir.filePath(QStringLiteral("rn.pdf"));
    ASSERT_TRUE(PDFNoWindow(plik, pdf));
    QProcess pt;
    pt.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pt.waitForFinished(30000));
    const QString t = QString::fromUtf8(pt.readAllStandardOutput());
    for (const char *czesc : {"Stacja Paliw Ajent sp. z o.o.", "6760000000", "ROZCHÓD NADZWYCZAJNY NR RN/3/2026",
                              "MPK: INW/03/2026", "Płyn do spryskiwaczy zimowy 5 l", "7,50", "OLEJ-5W"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(czesc))) << czesc << "\n" << t.toStdString();
}

} // namespace
} // namespace vask::printouts
