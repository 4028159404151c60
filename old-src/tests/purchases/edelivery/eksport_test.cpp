// The order export file as the receiving station reads it.

#include "purchases/edelivery/dmelekdost.h"

#include "core/ui/scriptedprompt.h"
#include "purchases/edelivery/edeliveryfixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::purchases {
namespace {

class EksportTest : public EDeliveryDatabaseTest
{
protected:
    // The base SetUp runs first because it opens what this one uses: reg is written to below.
    // Station 7 is set here since it turns up in the exported lines.
    void SetUp() override
    {
        EDeliveryDatabaseTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check reg would be used after a failed setup.
        if (HasFatalFailure())
            return;
        reg->WriteInteger(QStringLiteral("DoCentrali"), QStringLiteral("StacjaID"), 7);
    }
    // Builds a one-line list in which the barcode is the part that varies. The amounts are given
    // with a dot and come out with a comma, the quantity with three decimals and the prices with
    // two.
    QStringList przygotowane(const QString &kod)
    {
        QStringList lines;
        TElekDostEksport::Zamowienie_PrzygotujPozycje(lines, QStringLiteral("Cola 0,5 l"), kod, QStringLiteral("szt."),
                                                      c("24"), c("2"), c("4.99"), QStringLiteral("SWW1"), c("23"),
                                                      QStringLiteral("COLA05"), 42, 77, QStringLiteral(";"));
        return lines;
    }
    test::ScriptedPrompt prompt;
};

TEST_F(EksportTest, APreparedLineWithTheDefaultSlots)
{
    // The prepared order is not the order of the export: here the name leads and the barcode is
    // fourth, while Export puts the barcode first. The last two fields, 42 and 77, do not reach
    // the exported line.
    const QStringList prepared = przygotowane(QStringLiteral("5901234123457"));
    EXPECT_EQ(prepared, QStringList{QStringLiteral("Cola 0,5 l;;24,000;5901234123457;2,00;23;SWW1;szt.;COLA05;4,99;42;77;")});
    TTdmElekDost e(db(), reg.get());
    QStringList out;
    QString folder;
    EXPECT_TRUE(e.ElektronicznaDostawa_Export(prepared, out, folder));
    // barcode, quantity, price, name, VAT, SWW, unit, index, station, sale price
    EXPECT_EQ(out, QStringList{QStringLiteral("5901234123457;24,000;2,00;Cola 0,5 l;23;SWW1;szt.;COLA05;7;4,99")});

    // Emptied so that first() below is the line of the second call.
    out.clear();
    // A missing barcode turns the result to false but does not stop the export: the line is still
    // produced, with one blank in the barcode's place.
    EXPECT_FALSE(e.ElektronicznaDostawa_Export(przygotowane(QString()), out, folder));
    EXPECT_TRUE(out.first().startsWith(QStringLiteral(" ;24,000;")));
}

TEST_F(EksportTest, DataSetRecordsWithNumbersAsTheDataSetShowsThem)
{
    TTdmElekDost e(db(), reg.get());
    QStringList out;
    QString folder;
    // Records skip the prepared text, so their numbers are not padded: 2.5 gives "2,5" where a
    // prepared line would have "2,500". Empty texts become one blank, and the sale price, which
    // these records do not give, comes out as 0. The second record has no barcode, hence the false
    // result.
    const QList<TPozycjaEksportu> zamowienie{
        {QStringLiteral("Cola"), QStringLiteral("K1"), c("2.5"), QStringLiteral("5901234123457"), c("3.1"), c("23"),
         QString(), QStringLiteral("szt."), QStringLiteral("COLA05"), 5},
        {QStringLiteral("Woda"), QString(), c("10"), QString(), c("1"), c("8"), QStringLiteral("S"), QStringLiteral("szt."),
         QString(), 0},
    };
    EXPECT_FALSE(e.ElektronicznaDostawa_Export(zamowienie, out, folder));
    EXPECT_EQ(out, (QStringList{QStringLiteral("5901234123457;2,5;3,1;Cola;23; ;szt.;COLA05;7;0"),
                                QStringLiteral(" ;10;1;Woda;8;S;szt.; ;7;0")}));
    // The head-office ID, in slot 12 once it is set.
    reg->WriteInteger(QStringLiteral("Zamowienia\\eksport"), QStringLiteral("ExPoleIndTowPozCent"), 12);
    out.clear();
    // The first record alone, whose ID is 5. Although the slot is number 12, the ID directly
    // follows the sale price as the eleventh field: no empty field is left for slot 11.
    e.ElektronicznaDostawa_Export(zamowienie.mid(0, 1), out, folder);
    EXPECT_TRUE(out.first().endsWith(QStringLiteral(";7;0;5"))) << out.first().toStdString();
}

TEST_F(EksportTest, FileNamesStayInTheirFolder)
{
    TTdmElekDost e(db(), reg.get());
    const struct
    {
        // Null leaves the setting as it is. What a row writes stays for the rows after it, so rows
        // that need the default pattern must come first.
        const char *wzor;
        const char *nr;
        const char *nazwa;
    } cases[] = {
        {nullptr, "ZAM/5/2024", "Zamowienie_Nr_ZAM-5-2024_z Dnia_2024-05-03"},
        {nullptr, "", "Zamowienie_z Dnia_2024-05-03"},
        {nullptr, "..\\..\\x", "Zamowienie_Nr_..-..-x_z Dnia_2024-05-03"},
        {nullptr, "A:B*C?D\"E<F>G|H\tI", "Zamowienie_Nr_A-B-C-D-E-F-G-H-I_z Dnia_2024-05-03"},
        {"../%nrdok%", "1", "..-Nr_1"},
        {"..", "1", "--"},
        {"%stacjaid%", "1", "ze_Stacji_7"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.nr);
        if (k.wzor)
            reg->WriteString(QStringLiteral("Zamowienia\\eksport"), QStringLiteral("ExNazwaPliku"),
                             QString::fromUtf8(k.wzor));
        // Replacement covers the number as well as the pattern. A placeholder brings its own
        // label, so "%nrdok%" with 1 gives "Nr_1". Dots survive inside a longer name, but a name
        // of ".." alone becomes "--".
        EXPECT_EQ(e.Zamowienia_PrzygotujNazwePliku(QString::fromUtf8(k.nr), QStringLiteral("2024-05-03"),
                                                   QStringLiteral("7")),
                  QString::fromUtf8(k.nazwa));
    }
}

TEST_F(EksportTest, TheFileIsWindows1250WithCrLfAndReadsBackAsALongSemicolonDelivery)
{
    TTdmElekDost e(db(), reg.get());
    QStringList prepared = przygotowane(QStringLiteral("5901234123457"));
    // Appended to the same list, giving two lines. The Polish letters exercise the code page, and
    // the barcode is one the database does not know.
    TElekDostEksport::Zamowienie_PrzygotujPozycje(prepared, QStringLiteral("Żółć gęślą"), QStringLiteral("5909999999999"),
                                                  QStringLiteral("łyżka"), c("1"), c("0.5"), Currency(), QString(),
                                                  c("5"), QString(), 42, 0, QStringLiteral(";"));
    QStringList out;
    QString folder;
    ASSERT_TRUE(e.ElektronicznaDostawa_Export(prepared, out, folder));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zamowienie.csv"));
    QString error;
    ASSERT_TRUE(TElekDostEksport::ZapiszPlikEksportu(path, out, &error)) << error.toStdString();

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 2);
    // Equal counts mean that no line feed stands without its carriage return, and that the last
    // line is ended too.
    EXPECT_EQ(bytes.count('\n'), 2);
    // An outside converter decodes the file, so a mistake shared by the program's own encoder and
    // decoder would still show. The test needs iconv on the path.
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("WINDOWS-1250"), QStringLiteral("-t"),
                                          QStringLiteral("UTF-8"), path});
    ASSERT_TRUE(iconv.waitForFinished(30000));
    EXPECT_EQ(iconv.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(iconv.readAllStandardOutput()), out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // The long layout takes its ninth item as the sale price, and in the export that item is the
    // station number 7. The flag is set before reading so that 7 is not taken for a price.
    e.PominCeneSprzedazyBrutto = true;
    ASSERT_TRUE(e.WczytajPlik(path));
    ASSERT_EQ(e.vtElekDost.size(), 2);
    const TPozElekDost &p = e.vtElekDost[0];
    EXPECT_EQ(p.KODKRESKOWY, QStringLiteral("5901234123457"));
    EXPECT_EQ(p.ILOSC, c("24"));
    EXPECT_EQ(p.CENAZAKNETTO, c("2"));
    EXPECT_EQ(p.NAZWA, QStringLiteral("Cola 0,5 l"));
    // Reading a semicolon file puts the unit in upper case.
    EXPECT_EQ(p.JEDNZAK, QStringLiteral("SZT."));
    EXPECT_EQ(p.IDPOZTOW, cola);
    // An empty remark goes with a matched article; the unknown barcode of the second row gets
    // "Brak".
    EXPECT_EQ(p.WBAZIE, QString());
    EXPECT_EQ(e.vtElekDost[1].NAZWA, QStringLiteral("Żółć gęślą"));
    EXPECT_EQ(e.vtElekDost[1].JEDNZAK, QStringLiteral("ŁYŻKA"));
    EXPECT_EQ(e.vtElekDost[1].WBAZIE, QStringLiteral("Brak"));
}

} // namespace
} // namespace vask::purchases
