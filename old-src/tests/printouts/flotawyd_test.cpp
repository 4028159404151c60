// The fleet issue confirmations (77, 207, 208, 216) with the fleet card of
// their card transaction, and the voucher issue on the fiscal printer (212):
// their rows of the template factory, the printouts against golden files
// and as PDFs.

#include "ptdrozchfixture.h"

#include "db/sql/transaction.h"
#include "print/txtprndocument.h"
#include "printouts/flotawyd.h"

#include <QDir>
#include <QProcess>

namespace vask::printouts::test {
namespace {

// Works on document 44, a fleet issue whose number 9005 points at a card transaction that has no
// row yet. A test calls karta() to add that row, so the same document can be printed without and
// with a fleet card. Printer errors gather in bledy, and the tests read them next to the result
// code.
class FlotaWydTest : public PTDRozchTest
{
protected:
    void SetUp() override
    {
        PTDRozchTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this return the
        // inserts below would run on a database that may not be ready.
        if (HasFatalFailure())
            return;
        DodajWzorceFlotaWyd(factory);
        // Each error becomes one entry of the form "stage: info what()", so a test can look for a
        // file name in the joined list. The exception pointer may be null, and then nothing is
        // appended for it.
        printer.SetErrorLog([this](const QString &stage, const QString &info, const std::exception *e) {
            bledy << stage + QStringLiteral(": ") + info + (e ? QStringLiteral(" ") + QString::fromUtf8(e->what()) : QString());
        });
        // The fleet operator sells what the fleet confirmations show.
        tekst("FlotaVeloxDane", "FlotaNazwa", "Velox Flota sp. z o.o.");
        tekst("FlotaVeloxDane", "FlotaAdres", "ul. Flotowa 9, 02-001 Warszawa");
        tekst("FlotaVeloxDane", "FlotaNIP", "5250000000");
        // A fleet issue of 50 l of diesel paid by a fleet card at the till.
        exec(QStringLiteral(
            "insert into nagltr (nagltrid, nrparagonu, terminalnr) values (505, '105', 1);"
            "insert into poztrsprz (id, numer, poztowid, data, jedsprzedid, ilosc, cenajedn) values "
            "(7, 9005, 10, '2026-03-05 06:40', 1, 5000, 650);"
            "insert into nagldokrozch (id, typdok, nrdok, data, kontrahid, kontrahnazwa, nip, miejscowosc, kodpoczt, "
            "ulicanumer, uzytkownikid, standokumentu, razemwartosc, razemvat, razemrabat, datasprzedazy, licznikkm, "
            "typtransakcji, nrtransakcji, numerrej) values "
            "(44, 3, 'WZ/7/2026', '2026-03-05 06:40', 20, 'Transport Kos sp. z o.o.', '5260250274', 'Kraków', '30-001', "
            "'Polna 3', 3, 131072, 32500, 6077, 0, '2026-03-05 06:40', 0, 'F', 9005, 'KR 12345');"
            "insert into pozdokrozch (id, nagldokrozchid, poztransakcid, poztowid, poztownazwa, ilosc, vatwartproc, vatsymbol, "
            "cenajed, cenajednprzedrabatem, jedsprzedid, kwota, nagltrid) values "
            "(440, 44, 7, 10, 'Olej napędowy ON', 5000, 2300, 1, 650, 650, 1, 32500, 505)"));
    }

    // Joined to document 44 by nrtransakcji 9005. It is kept out of SetUp because some tests need
    // the print without a card first.
    void karta() { exec("insert into cardtrans (nrtransakcji, nrkarty, wartosc) values (9005, '7080123400001234', 325)"); }

    // Gives the first line that starts with the text once its blanks are trimmed, so the indent of
    // a layout does not matter. A missing line gives an empty string, which differs from a label
    // printed without a value.
    static QString linia(const QString &t, const QString &poczatek)
    {
        for (const QString &l : t.split(QLatin1Char('\n')))
            if (l.trimmed().startsWith(poczatek))
                return l.trimmed();
        return {};
    }

    // Prints document 44 and hands back both the text and the result code, for the tests that
    // expect a print to fail.
    QString drukujKod(quint16 id, int &kod)
    {
        sales::TPTDRozchParams p;
        p.DokID = 44;
        return drukuj(id, p, &kod);
    }

    // Grows over all prints of a test. A test that checks a second failure has to clear it first,
    // or the earlier messages would satisfy the check.
    QStringList bledy;
};

TEST_F(FlotaWydTest, RowsAndTheirFiles)
{
    const struct
    {
        quint16 id;
        int szerokosc;
        const char *obraz, *tokeny;
        // Tells whether both files are among the resources built into the program. The one false
        // row is 216 at width 0, whose files the station must supply.
        bool wbudowany;
    } rows[] = {
        {77, 57, "FlotaWyd.IMA", "FlotaWyd.TOK", true},
        {207, 57, "FlotaWyd6.IMA", "FlotaWyd6.TOK", true},
        {208, 57, "FlotaWyd6F.IMA", "FlotaWyd6F.TOK", true},
        {216, 57, "FlotaWydNaFiskalnej57.ima", "FlotaWydNaFiskalnej57.tok", true},
        {216, 80, "FlotaWydNaFiskalnej80.ima", "FlotaWydNaFiskalnej80.tok", true},
        {216, 0, "FlotaWydNaFiskalnej.ima", "FlotaWydNaFiskalnej.tok", false},
        {212, 80, "WydanieBonuNaFiskalnej.ima", "WydanieBonuNaFiskalnej.tok", true},
        {212, 0, "WydanieBonuNaFiskalnej.ima", "WydanieBonuNaFiskalnej.tok", true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.id << " at width " << r.szerokosc);
        // The width is a program-wide value that is read when the file names are asked for, so it
        // has to be set before the call. For 216 it becomes part of the name: 57 gives
        // FlotaWydNaFiskalnej57.ima and 0 gives no suffix. For 212 the name is the same at 80 and
        // at 0.
        sales::ProgramValues().SzerokoscPapieruNaFiskalnej = r.szerokosc;
        const TPlikiWzorca p = PlikiWzorcaFlotaWyd(r.id);
        EXPECT_EQ(p.Obraz, QString::fromLatin1(r.obraz));
        EXPECT_EQ(p.Tokeny, QString::fromLatin1(r.tokeny));
        EXPECT_EQ(QFile::exists(QStringLiteral(":/vask/templates/") + p.Obraz), r.wbudowany);
        EXPECT_EQ(QFile::exists(QStringLiteral(":/vask/templates/") + p.Tokeny), r.wbudowany);
        EXPECT_TRUE(factory.Knows(r.id));
        EXPECT_FALSE(IsPrintTempRegistered(r.id)) << "a factory row, not a registration";
    }
    // Not rows of this printout: the issue documents' own and a number nobody has.
    EXPECT_TRUE(PlikiWzorcaFlotaWyd(5).Obraz.isEmpty());
    EXPECT_TRUE(PlikiWzorcaFlotaWyd(6).Obraz.isEmpty());
}

TEST_F(FlotaWydTest, UnknownNumberAndUnreadableFiles)
{
    int kod = 0;
    // A number without a template gives code 1, while a known template with an unreadable file
    // gives -5 below.
    drukujKod(6, kod);
    EXPECT_EQ(kod, 1);
    // No built-in layout at width 0 and none of the station's: the print
    // fails naming the file.
    sales::ProgramValues().SzerokoscPapieruNaFiskalnej = 0;
    drukujKod(216, kod);
    EXPECT_EQ(kod, -5);
    ASSERT_FALSE(bledy.isEmpty());
    EXPECT_TRUE(bledy.join(' ').contains(QStringLiteral("FlotaWydNaFiskalnej.ima"))) << bledy.join('\n').toStdString();
    // The station's image with a token list that cannot be read.
    bledy.clear();
    sales::ProgramValues().SzerokoscPapieruNaFiskalnej = 57;
    // A file of this name in the test directory takes the place of the built-in image, which is
    // how a station brings its own layout.
    QFile ima(dir.filePath(QStringLiteral("FlotaWyd.IMA")));
    ASSERT_TRUE(ima.open(QIODevice::WriteOnly));
    ima.write("{30}\r\n");
    ima.close();
    // A directory with the token list's name exists but cannot be read as a file, so the read
    // fails whatever rights the test runs with.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("FlotaWyd.TOK")));
    drukujKod(77, kod);
    EXPECT_EQ(kod, -5);
    EXPECT_TRUE(bledy.join(' ').contains(QStringLiteral("FlotaWyd.TOK"))) << bledy.join('\n').toStdString();
    // A field the source does not know prints nothing but the blank the
    // issue documents' source gives it.
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("FlotaWyd.TOK")));
    QFile tok(dir.filePath(QStringLiteral("FlotaWyd.TOK")));
    ASSERT_TRUE(tok.open(QIODevice::WriteOnly));
    // The list declares both fields, so 777 is a field of the layout and it is the data source
    // that does not know it.
    tok.write("F 30\r\nF 777\r\n");
    tok.close();
    ASSERT_TRUE(ima.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The brackets make the blank visible: {777} between them prints as "[ ]", and {30} gives the
    // title with the document number.
    ima.write("[{777}]{30}\r\n");
    ima.close();
    EXPECT_EQ(drukujKod(77, kod).toStdString(), "[ ]POTW. WYDANIA FLOTOWEGO NR WZ/7/2026\n");
    EXPECT_EQ(kod, 0);
}

TEST_F(FlotaWydTest, FleetCardOfTheCardTransaction)
{
    sales::ProgramValues().SzerokoscPapieruNaFiskalnej = 57;
    // Printed before karta(), so the label stands alone.
    const QString bez = drukuj(216, 44);
    EXPECT_EQ(linia(bez, QStringLiteral("Karta floty:")), QStringLiteral("Karta floty:"));
    karta();
    const QString z = drukuj(216, 44);
    EXPECT_EQ(linia(z, QStringLiteral("Karta floty:")), QStringLiteral("Karta floty: 7080123400001234"));
    EXPECT_HAS(z, QStringLiteral("POTW. WYDANIA FLOTOWEGO NR WZ/7/2026"));
    EXPECT_HAS(z, QStringLiteral("Velox Flota sp. z o.o."));
    EXPECT_HAS(z, QStringLiteral("Transport Kos sp. z o.o."));
    porownajZWzorcem(z, "216_potwierdzenie_flotowe_karta");
    porownajZWzorcem(drukuj(77, 44), "77_potwierdzenie_flotowe");
    // Every other field as the issue documents' source gives it.
    const QString wz = drukuj(202, 44);
    // Taking out the card line with its line end must leave exactly the print of 202. A difference
    // in any other field, or a stray blank line, would fail here. The removal works on a copy
    // because it changes the string in place.
    EXPECT_EQ(QString(z).remove(QStringLiteral("Karta floty: 7080123400001234\n")), wz);
}

// In a transaction a failing card query rolls back to its own savepoint:
// the field prints empty, the print goes on, the transaction stays usable.
TEST_F(FlotaWydTest, AFailedCardQueryLeavesTheTransactionUsable)
{
    karta();
    db::Transaction t(db());
    ASSERT_TRUE(t.isActive());
    // Renaming the column makes the card query fail while its row stays in place.
    exec("alter table cardtrans rename column nrkarty to nrkarty_stary");
    EXPECT_EQ(FlotaWyd_NrKarty(db(), 9005), QString());
    // This query would fail if the error before it had left the transaction aborted.
    EXPECT_EQ(db::SqlQuery::scalar(db(), QStringLiteral("select count(*) from cardtrans"))->toInt(), 1);
    const QString druk = drukuj(207, 44);
    EXPECT_EQ(linia(druk, QStringLiteral("Karta floty:")), QStringLiteral("Karta floty:"));
    EXPECT_HAS(druk, QStringLiteral("Olej napędowy ON"));
    // The rollback also undoes the renaming, so the same call finds the number again.
    t.rollback();
    EXPECT_EQ(FlotaWyd_NrKarty(db(), 9005), QStringLiteral("7080123400001234"));
}

TEST_F(FlotaWydTest, VoucherIssueIsTheImageTextAlone)
{
    sales::TPTDRozchParams p;
    // No DokID is set, because this layout takes nothing from a document.
    const QString t = drukuj(kWydanieBonuNaFiskalnej, p);
    EXPECT_HAS(t, QStringLiteral("WYDANIE BONU PALIWOWEGO"));
    EXPECT_HAS(t, QStringLiteral("Podpis odbierającego:"));
    EXPECT_EQ(t.count(QStringLiteral("Bon wydany klientowi")), 1);
    EXPECT_EQ(linia(t, QStringLiteral("dokumentu sprzedaży.")), QStringLiteral("dokumentu sprzedaży."));
    porownajZWzorcem(t, "212_wydanie_bonu_fiskalna");
}

// Relies on the external program pdftotext. If it is absent or takes longer than 30 seconds the
// text comes back empty or cut short, and the checks on it fail.
QString pdfTekst(const QString &file)
{
    QProcess p;
    // The layout option keeps columns side by side, so a label and its value stay on one line. The
    // final dash sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(FlotaWydTest, PrintoutsAsPdf)
{
    karta();
    const struct
    {
        quint16 id;
        const char *nazwa;
    } druki[] = {{77, "77"}, {207, "207"}, {216, "216"}, {kWydanieBonuNaFiskalnej, "212"}};
    for (const auto &d : druki) {
        SCOPED_TRACE(d.nazwa);
        QString plik = dir.filePath(QString::fromLatin1(d.nazwa) + QStringLiteral(".PRT"));
        sales::TPTDRozchParams p;
        p.DokID = 44;
        ASSERT_EQ(printer.PrintToFile(d.id, &p, plik, QString()), 0);
        const QString pdf = dir.filePath(QString::fromLatin1(d.nazwa) + QStringLiteral(".pdf"));
        ASSERT_TRUE(PDFNoWindow(plik, pdf));
        const QString t = pdfTekst(pdf);
        // With the variable set the PDFs are kept for viewing. QFile::copy does not overwrite, so
        // files from an earlier run stay as they were.
        if (!qEnvironmentVariableIsEmpty("VASK_SHOTS_DIR"))
            QFile::copy(pdf, qEnvironmentVariable("VASK_SHOTS_DIR") + QLatin1Char('/') + QString::fromLatin1(d.nazwa)
                                 + QStringLiteral(".pdf"));
        // The voucher shows no seller, buyer or card, so the checks after this block do not apply
        // to it.
        if (d.id == kWydanieBonuNaFiskalnej) {
            EXPECT_HAS(t, QStringLiteral("WYDANIE BONU PALIWOWEGO"));
            continue;
        }
        EXPECT_HAS(t, QStringLiteral("Velox Flota sp. z o.o."));
        EXPECT_HAS(t, QStringLiteral("Transport Kos sp. z o.o."));
        EXPECT_HAS(t, QStringLiteral("Karta floty: 7080123400001234"));
        EXPECT_HAS(t, QStringLiteral("Olej napędowy ON"));
    }
}

} // namespace
} // namespace vask::printouts::test
