// The balance report of a non-stop stocktaking: its three sections with
// their totals, the summary once closed, and the PDF and XLSX files read back.

#include "warehouse/nonstop/bilansremanentu.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "print/report/reporttestsupport.h"
#include "print/report/vxlreport.h"
#include "remdocfixture.h"
#include "sales/reportvariables.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vask::warehouse {
namespace {

// Fixture that adds three things to the stocktaking base: settings holding the station's name and
// address, one report object and a temporary folder. A test counts stock, reads the balance into a
// TBilansRemanentu, compares its rows through sekcje, and then checks the printed and exported
// files as text.
class BilansTest : public RemDocTest
{
protected:
    void SetUp() override
    {
        RemDocTest::SetUp();
        if (HasFatalFailure())
            return;
        m_reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(m_reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        m_reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("Nazwa"), QStringLiteral("Stacja Paliw Vask"));
        m_reg->WriteString(QStringLiteral("Ajent"), QStringLiteral("Adres"), QStringLiteral("ul. Polna 1, Kraków"));
    }
    void TearDown() override
    {
        // The report's variables are released while the settings they were prepared with still
        // exist; the settings go next, and the database last.
        sales::ZwolnijZmienneRaportu(m_raport);
        m_reg.reset();
        RemDocTest::TearDown();
    }
    // Section, name, quantity, purchase value of each row.
    std::string sekcje(const TBilansRemanentu &b)
    {
        QStringList out;
        // Columns are found by name, so their order in Pola is free. All four must be there, as a
        // -1 from indexOf would be used as an index below.
        const int sekcja = b.Pola.indexOf(QStringLiteral("SEKCJA")), nazwa = b.Pola.indexOf(QStringLiteral("NAZWA")),
                  ilosc = b.Pola.indexOf(QStringLiteral("ILOSC")), bilans = b.Pola.indexOf(QStringLiteral("BILANSZAKUP"));
        // A Currency inside a QVariant is written out by its own method, with four decimals, since
        // toString isn't relied on to know the type. An empty value gives an empty text, which
        // explains the double spaces in the expected rows.
        const auto tekst = [](const QVariant &v) {
            return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().toDecimalString() : v.toString();
        };
        for (const QVariantList &w : b.Wiersze)
            out << QStringLiteral("%1 %2 %3 %4").arg(tekst(w[sekcja]), tekst(w[nazwa]), tekst(w[ilosc]), tekst(w[bilans]));
        return out.join(QStringLiteral(" | ")).toStdString();
    }
    QString pdf(const TBilansRemanentu &b, const QString &nazwa)
    {
        // Fills m_raport from the balance. The report stays prepared afterwards, so a test can
        // export it to another format after calling this.
        PrzygotujBilansRemanentu(m_raport, b, m_reg.get());
        const QString plik = m_katalog.filePath(QStringLiteral("bilans.pdf"));
        EXPECT_TRUE(m_raport.ExportToPDF(plik)) << m_raport.LastError().toStdString();
        const QString kopia = qEnvironmentVariable("VASK_SHOTS", m_katalog.path()) + QLatin1Char('/') + nazwa;
        // QFile::copy doesn't overwrite, so a copy from an earlier run has to go first.
        QFile::remove(kopia);
        QFile::copy(plik, kopia);
        QString blad;
        // If the tool fails, its error text is returned in place of the page text, so the checks
        // that look for a phrase fail with the reason in their message.
        return test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), plik, QStringLiteral("-")}, &blad)
            .value_or(blad);
    }

    std::unique_ptr<TRegAccess> m_reg;
    TVxlReport m_raport;
    QTemporaryDir m_katalog;
};

TEST_F(BilansTest, OpenStocktakingHasEmptyDocumentBalancesAndNoSummary)
{
    const qint32 woda = artykul("Woda", "5901");
    const qint32 sok = artykul("Sok", "5902");
    naPolce(woda, "5");
    naPolce(sok, "8");
    const qint32 nagl = otworz(1);
    policz(nagl, woda, "3", "2");
    TBilansRemanentu b;
    ASSERT_TRUE(CzytajBilansRemanentu(*m_rem, nagl, b));
    EXPECT_FALSE(b.Zakonczony);
    // Woda had 5 and 3 were counted, so its balance is -2. Sok wasn't counted and shows 0, not -8.
    // While the stocktaking is open section 1 has no purchase value, and sections 2 and 3 hold
    // nothing but a RAZEM row with an empty quantity and a zero value.
    EXPECT_EQ(sekcje(b), "1 Sok 0.0000  | 1 Woda -2.0000  | 2 RAZEM:  0.0000 | 3 RAZEM:  0.0000");
    const QString tekst = pdf(b, QStringLiteral("bilans_otwarty.pdf"));
    EXPECT_TRUE(tekst.contains(QStringLiteral("Rozpoczęty w "))) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains(QStringLiteral("Podsumowanie")));
    EXPECT_FALSE(tekst.contains(QStringLiteral("Łączny")));
    QString blad;
    const QString ods = m_katalog.filePath(QStringLiteral("otwarty.ods"));
    ASSERT_TRUE(EksportujBilansOds(b, ods, &blad)) << blad.toStdString();
    const std::optional<QString> tresc = test::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), ods, QStringLiteral("content.xml")}, &blad);
    ASSERT_TRUE(tresc) << blad.toStdString();
    EXPECT_TRUE(tresc->contains(QStringLiteral("Woda")));
    EXPECT_FALSE(tresc->contains(QStringLiteral("Podsumowanie")));
}

TEST_F(BilansTest, ClosedStocktakingPrintsBothDocumentsAndTheSummary)
{
    const qint32 woda = artykul("Woda mineralna niegazowana 1,5 l", "5901234123457");
    const qint32 sok = artykul("Sok pomarańczowy 100% 1 l", "5901234123464");
    naPolce(woda, "2");
    naPolce(woda, "3");
    naPolce(sok, "1");
    // Moves each batch by as many minutes as its id, so the two batches of Woda have different
    // creation times.
    exec(QStringLiteral("update pozmag set datapowstania = datapowstania + (id || ' minutes')::interval"));
    // Twenty more articles make the list long enough for a second page, which the "Strona: 2 / 2"
    // check needs. lpad gives 01 to 20, so text order equals number order.
    exec(QStringLiteral("insert into poztow (id, nazwa, typpoztow, grupaid, aktywny, vatid)"
                        " select 1000 + i, 'Artykuł ' || lpad(i::text, 2, '0'), 2, 1, 1, 21 from generate_series(1, 20) i"));
    const qint32 nagl = otworz(1);
    policz(nagl, woda, "1", "2");  // 4 short, taken from two batches
    policz(nagl, sok, "3", "2.5"); // 2 over
    // The local variable hides the method of the same name even in its own initializer, so this->
    // is required.
    TRemDoc dokumenty = this->dokumenty();
    ASSERT_NO_THROW(dokumenty.ZatwierdzRemanent(*m_rem, nagl));
    TBilansRemanentu b;
    ASSERT_TRUE(CzytajBilansRemanentu(*m_rem, nagl, b));
    EXPECT_TRUE(b.Zakonczony);
    EXPECT_EQ(b.PozycjeRozchodow, 2);
    EXPECT_EQ(b.PozycjePrzychodow, 1);
    EXPECT_EQ(b.PrzychodyNetto, Q("5"));
    EXPECT_LT(b.RozchodyBrutto, Currency());
    const std::string s = sekcje(b);
    EXPECT_NE(s.find("2 Sok pomarańczowy 100% 1 l 2.0000 5.0000 | 2 RAZEM:  5.0000"), std::string::npos) << s;
    EXPECT_NE(s.find("3 Woda mineralna niegazowana 1,5 l -2.0000"), std::string::npos) << s;
    // find and rfind landing on different places proves that section 3 has two Woda rows. The
    // batches held 2 and 3, and a row of -2.0000 means the shortage of 4 was split as 2 and 2; a
    // split of 3 and 1 would have no such row.
    EXPECT_NE(s.find("3 Woda mineralna niegazowana 1,5 l -2.0000"), s.rfind("3 Woda mineralna niegazowana 1,5 l -")) << s;

    const QString tekst = pdf(b, QStringLiteral("bilans_zamkniety.pdf"));
    for (const char *t : {"Stacja Paliw Vask", "UL. POLNA 1, KRAKÓW", "Bilans ogólny", "Bilans przychodów",
                          "Bilans rozchodów", "Średnia cena", "Stan policzony", "Cena sprzedaży", "Bilans sprzedaż",
                          "RAZEM:", "Strona: 1 / 2", "Strona: 2 / 2", "Podsumowanie",
                          "Łączny przychód w cenach zakupu: 5,00", "Łączny rozchód w cenach sprzedaży: -",
                          "Sok pomarańczowy 100% 1 l", "Woda mineralna niegazowana 1,5 l", "Artykuł 20"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(t), Qt::CaseInsensitive)) << t << "\n" << tekst.toStdString();

    const QString xlsx = m_katalog.filePath(QStringLiteral("bilans.xlsx"));
    // Exports the report that pdf() prepared above, so it can't be moved before that call.
    ASSERT_TRUE(m_raport.ExportToXLSX(xlsx)) << m_raport.LastError().toStdString();
    QString blad;
    const std::optional<QString> csv = test::runTool(QStringLiteral("xlsx2csv"), {xlsx}, &blad);
    ASSERT_TRUE(csv) << blad.toStdString();
    EXPECT_TRUE(csv->contains(QStringLiteral("Sok pomarańczowy 100% 1 l"))) << csv->toStdString();
    EXPECT_TRUE(csv->contains(QStringLiteral("RAZEM:")));

    const QString ods = m_katalog.filePath(QStringLiteral("bilans.ods"));
    ASSERT_TRUE(EksportujBilansOds(b, ods, &blad)) << blad.toStdString();
    // "mimetype" first and stored, as the readers of the format check.
    const std::optional<QString> spis = test::runTool(QStringLiteral("zipinfo"), {ods}, &blad);
    ASSERT_TRUE(spis) << blad.toStdString();
    const QStringList linie = spis->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(linie.size(), 5);
    // zipinfo prints two heading lines, so index 2 is the first entry of the archive. "stor" marks
    // an entry kept without compression.
    EXPECT_TRUE(linie[2].contains(QStringLiteral(" stor ")) && linie[2].endsWith(QStringLiteral(" mimetype")))
        << spis->toStdString();
    const std::optional<QString> tresc = test::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), ods, QStringLiteral("content.xml")}, &blad);
    ASSERT_TRUE(tresc) << blad.toStdString();
    // Unlike the XLSX, this file is made from the balance itself. The office:value text shows that
    // the 5.0000 is stored as a number and not merely as cell text.
    for (const char *t : {"Bilans przychodów", "Sok pomarańczowy 100% 1 l", "office:value=\"5.0000\"", "RAZEM:",
                          "Łączny przychód w cenach zakupu: ", "Artykuł 20"})
        EXPECT_TRUE(tresc->contains(QString::fromUtf8(t))) << t;
}

} // namespace
} // namespace vask::warehouse
