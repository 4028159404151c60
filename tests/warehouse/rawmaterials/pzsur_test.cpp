// The raw-material receipt printout through its built-in template: a saved
// delivery as printed, the title of each kind, the remarks block, and the
// same text through the PDF path read back with pdftotext.

#include "warehouse/rawmaterials/pzsur.h"

#include "dostsurfixture.h"

#include "core/settings/configfile.h"
#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/util/codepages.h"
#include "db/session/odacdbmanager.h"
#include "print/printpaths.h"
#include "print/txtprndocument.h"
#include "print/vorbenk.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "support/shots.h"

namespace vask::warehouse::test {
namespace {

// Builds what the receipt template reads: the seller's settings, the configuration files, the
// database manager, the session and the clock. Several of these are global and lead to members of
// this object, so TearDown has to reset them.
class PZSurWydrukTest : public DostSurTest
{
protected:
    void SetUp() override
    {
        DostSurTest::SetUp();
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        // The plain pointer is taken before the ownership moves to the global holder. It stays
        // usable until that holder is emptied in TearDown.
        TRegAccess *global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        for (const auto &[section, ident, value] :
             {std::tuple{"Ajent", "Nazwa", "Bar Pod Dębem"}, std::tuple{"Ajent", "Adres", "Leśna 1, 99-300 Kutno"},
              std::tuple{"Ajent", "NIP", "775-000-11-22"}, std::tuple{"Dokumenty", "Miasto", "Kutno"}})
            ASSERT_TRUE(global->WriteString(QString::fromUtf8(section), QString::fromUtf8(ident), QString::fromUtf8(value)));
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        SetPZSurSession(db());
        SetPZSurClock(&zegar);
        DodajWzorzecPZSur(factory);
        // The rate is in hundredths of a percent: 2300 prints as "23 %" and 500 as "5 %". Symbols
        // 1 and 2 come out as the letters A and B.
        vask::test::addVatRate(db(), {.ID = 21, .Wartosc = 2300, .Symbol = 1});
        vask::test::addVatRate(db(), {.ID = 22, .Wartosc = 500, .Symbol = 2});
    }
    void TearDown() override
    {
        SetPZSurSession({});
        SetPZSurClock(nullptr);
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        // The global pointer is cleared before the manager it leads to is closed.
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        DostSurTest::TearDown();
    }
    // Prints the receipt with this id to a file and returns its text. The earlier file is removed
    // first, so a print that fails can't hand back the text of the one before. The template's
    // record is the id itself, passed by address.
    QString druk(qint32 id)
    {
        QString file = dir.filePath(QStringLiteral("out.PRT"));
        QFile::remove(file);
        EXPECT_EQ(printer.PrintToFile(kSzablonPZSur, &id, file, QString()), 0) << printer.LastError().toStdString();
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
    }
    // Flour is bought in sacks: 3 at 12.50 make 37.50 and 30 kg. Sugar is bought and stocked in
    // the same unit: 4 at 3.20 make 12.80.
    qint32 dwiePozycje()
    {
        TPozDostSur cukier{.PozTowID = 11, .PozTowNazwa = QStringLiteral("Cukier"), .Ilosc = Cs("4"),
                           .CenaJed = Cs("3.2"), .VATProcent = Cs("23"), .VATSymbol = 1, .WartZakupu = Cs("12.8"),
                           .VATID = 1, .JMZakID = 1, .JMSID = 1, .IloscSprz = Cs("4")};
        return dostawa({maka("3", "12.5"), cukier});
    }
    // Returns the first line that begins with the given text, or an empty string if there is none.
    // Runs of blanks become one, so the expected texts needn't repeat the column widths.
    static QString wiersz(const QString &tekst, const QString &poczatek)
    {
        for (const QString &l : tekst.split(QStringLiteral("\r\n")))
            if (l.trimmed().startsWith(poczatek))
                return l.simplified();
        return {};
    }

    db::TOraDBManager manager;
    QTemporaryDir dir;
    // The printer is built with the address of the factory, so the factory has to be declared
    // before it.
    TTemplateFactory factory;
    TTemplatePrinter printer{&factory};
};

TEST_F(PZSurWydrukTest, DeliveryPrintsSupplierSellerLinesRunningSumsAndRates)
{
    const QString t = druk(dwiePozycje());
    EXPECT_TRUE(t.contains(QStringLiteral("Bar Pod Dębem"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Kutno: 10.12.2026")));
    // Field 10 breaks at each "@".
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nMłyn Zbożowy\r\nul. Polna 3, 99-300 Kutno\r\nNIP 1234563218")));
    EXPECT_TRUE(t.contains(QStringLiteral("Dostawa surowców")));
    EXPECT_TRUE(t.contains(QStringLiteral("Data dokumentu: 2026.12.10")));
    // This delivery has no remarks, so their heading must not be printed either.
    EXPECT_FALSE(t.contains(QStringLiteral("Opis:")));
    EXPECT_EQ(wiersz(t, QStringLiteral("1 Mąka")), QStringLiteral("1 Mąka SUR-01 3,0000 wor 12,5000"));
    // The second row of an item is in stock units: 30 kg, net 37.50, VAT at 5 % 1.875 rounded to
    // 1.88, gross 39.38.
    EXPECT_EQ(wiersz(t, QStringLiteral("30,0000")), QStringLiteral("30,0000 kg 37,5000 1,88 39,3800"));
    EXPECT_EQ(wiersz(t, QStringLiteral("2 Cukier")), QStringLiteral("2 Cukier SUR-02 4,0000 kg 3,2000"));
    // The running sums stand at the totals after the last line.
    EXPECT_EQ(wiersz(t, QStringLiteral("Razem ilość w jm zakupu")), QStringLiteral("Razem ilość w jm zakupu: 7,0000"));
    // The sums add quantities whatever their units: 3 sacks + 4 kg = 7 as bought, 30 + 4 = 34 as
    // stocked.
    EXPECT_EQ(wiersz(t, QStringLiteral("Razem ilość w jm rozchodu")), QStringLiteral("Razem ilość w jm rozchodu: 34,0000"));
    // By symbol, each with the letter of its rate.
    EXPECT_EQ(wiersz(t, QStringLiteral("A ")), QStringLiteral("A 23 % 12,8000"));
    // Flour is the first line of the delivery, yet its rate comes second, because the rates go by
    // symbol and not by line.
    EXPECT_EQ(wiersz(t, QStringLiteral("B ")), QStringLiteral("B 5 % 37,5000"));
    EXPECT_TRUE(t.contains(QStringLiteral("Nr dok. dostawcy: FV/7/2026")));

    const QString pdf = dir.filePath(QStringLiteral("pzsur.pdf"));
    QFile f(dir.filePath(QStringLiteral("pzsur.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(encodeCodePage(t, CodePage::Windows1250));
    // Closing writes out what is still buffered; the PDF step opens the file by name and has to
    // find it whole.
    f.close();
    ASSERT_TRUE(PDFNoWindow(f.fileName(), pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // This is false when pdftotext can't be started as well as when it takes over 30 seconds, so
    // the test needs that program installed.
    ASSERT_TRUE(p.waitForFinished(30000));
    // The PDF text becomes one long line with single blanks. The loop below therefore checks that
    // the words of each printed line stand together, not where they are on the page.
    const QString naStronie = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const QString &l : t.split(QStringLiteral("\r\n"))) {
        const QString s = l.simplified();
        if (!s.isEmpty()) {
            EXPECT_TRUE(naStronie.contains(s)) << s.toStdString() << " not in:\n" << naStronie.toStdString();
        }
    }
    QFile::copy(pdf, ::vask::test::shotFolder(QStringLiteral("r3-i119")) + QStringLiteral("/pzsur.pdf"));
}

TEST_F(PZSurWydrukTest, TitleFollowsTheKindAndRemarksShowTheirBlock)
{
    // One receipt serves the whole test. The updates below have no condition and still touch just
    // this document.
    const qint32 id = dostawa({maka("1", "10")});
    const struct
    {
        int typ;
        const char *tytul;
    } rodzaje[] = {{44, "Dostawa surowców"},
                   {45, "Przychód surowców"},
                   {46, "Korekta stanów magazynowych surowców - przychód"},
                   {63, "Przesunięcie międzymagazynowe surowców - przychód"},
                   {70, "Przychód surowców"}};
    for (const auto &r : rodzaje) {
        exec(QStringLiteral("update nagldokprzychs set typdok = %1").arg(r.typ));
        const QString t = druk(id);
        // The first 12 characters find the line and the whole line is then compared, so a title
        // with a wrong ending fails. Kinds 45 and 70 share one title.
        EXPECT_EQ(wiersz(t, QString::fromUtf8(r.tytul).left(12)), QString::fromUtf8(r.tytul)) << r.typ;
    }
    exec(QStringLiteral("insert into dodnagldokprzychs (id, uwagi) values (%1, '   ')").arg(id));
    // Remarks made only of blanks count as none, so the block stays out until there is real text.
    EXPECT_FALSE(druk(id).contains(QStringLiteral("Opis:")));
    exec(QStringLiteral("update dodnagldokprzychs set uwagi = 'Worki uszkodzone'"));
    EXPECT_EQ(wiersz(druk(id), QStringLiteral("Opis:")), QStringLiteral("Opis: Worki uszkodzone"));
}

} // namespace
} // namespace vask::warehouse::test
