// The loyalty programme's enrolment form 71 through its built-in template,
// filled from the caller's record, against its golden file
// (golden/<name>.txt; VASK_UPDATE_GOLDEN=1 writes it anew).

#include "core/util/codepages.h"
#include "print/printpaths.h"
#include "print/vorbenk.h"
#include "printouts/zavionowy.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::printouts::test {
namespace {

// Fills a record by hand, prints it through template 71 to a temporary file and checks the decoded
// text, first for chosen fragments and then against the golden file. No database is involved: the
// printer gets its data from the record passed to PrintToFile. With VASK_UPDATE_GOLDEN set, the
// test rewrites the golden file and skips the comparison.
TEST(DrukZavioNowy, TheFormPrintsTheRecordAndItsFixedTexts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both paths point into the temporary directory before anything is printed, so the working
    // files go away with it.
    SetPTPath(dir.path());
    SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
    TTemplateFactory factory;
    DodajWzorceZavioNowy(factory);
    TTemplatePrinter printer(&factory);
    TPSZavioNowy rec;
    rec.NrKarty = QStringLiteral("7001000012345678");
    rec.Imie = QStringLiteral("Łucja");
    rec.Nazwisko = QStringLiteral("Żak");
    rec.UlicaNrDomu = QStringLiteral("ul. Długa 5/3");
    rec.KodPoczt = QStringLiteral("30-002");
    rec.Miasto = QStringLiteral("Kraków");
    rec.Plec = QLatin1Char('K');
    rec.DataUr = QDateTime(QDate(1988, 7, 14), QTime(0, 0));
    rec.Telefon = QStringLiteral("12 345 67 89");
    rec.TelefonKom = QStringLiteral("601 234 567");
    rec.NrStacji = 4711;
    rec.DataPodpisu = QDateTime(QDate(2026, 3, 5), QTime(12, 0));
    QString file = dir.filePath(QStringLiteral("out.PRT"));
    ASSERT_EQ(printer.PrintToFile(71, &rec, file, QString()), 0) << printer.LastError().toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The printout is Windows-1250 with CRLF line ends, while the golden file is kept as UTF-8
    // with LF; without this step the two would differ on every line.
    QString t = decodeCodePage(f.readAll(), CodePage::Windows1250).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The fragments are checked before the golden file is touched, so a run that rewrites it still
    // reports a missing field. Being EXPECTs, they do not stop the rewrite.
    for (const char *part : {"Formularz zgłoszeniowy programu \"Zavio\"", "Wyrażam zgodę / nie wyrażam zgody (*)",
                             "Imię:                 Łucja", "Kod pocztowy, miasto: 30-002 Kraków",
                             "Data urodzenia:       1988-07-14", "Nr stacji: 4711", "data: 2026-03-05"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(part))) << part << "\n" << t.toStdString();

    const QString sciezka = QStringLiteral(VASK_PRINTOUTS_GOLDEN "/71_formularz_zavio.txt");
    QFile g(sciezka);
    if (qEnvironmentVariableIsSet("VASK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(t.toUtf8());
        return;
    }
    ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << sciezka.toStdString();
    // Compared as std::string so that a failure shows readable UTF-8 text.
    EXPECT_EQ(t.toStdString(), QString::fromUtf8(g.readAll()).toStdString());
}

} // namespace
} // namespace vask::printouts::test
