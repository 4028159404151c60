#pragma once

// The stock reports' station: flour (kg, bought in sacks of 10 kg) from two
// deliveries, 20 kg left at 1.25 a kg and 10 kg at 1.50; sugar active and
// never received; salt received (2 kg at 1.50) and then made inactive;
// yeast inactive without stock; two composites made with flour (bread
// "TOW-02", a doughnut "TOW-01") and coffee, a shop item with a stock lot;
// the operator's block and the place of issue; the program's template
// printer writing into a scratch folder.

#include "dostsurfixture.h"

#include "warehouse/bar/barstany.h"
#include "warehouse/rawmaterials/stanmagaktsur.h"
#include "warehouse/rawmaterials/surtowz.h"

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
#include "support/shots.h"

namespace vask::warehouse::test {

class RaportySurTest : public DostSurTest
{
protected:
    void SetUp() override
    {
        DostSurTest::SetUp();
        if (HasFatalFailure())
            return;
        auto reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        TRegAccess *global = reg.get();
        SetGlobalRegAccess(std::move(reg));
        for (const auto &[section, ident, value] :
             {std::tuple{"Ajent", "Nazwa", "Bar Pod Dębem"}, std::tuple{"Ajent", "Adres", "Leśna 1, 99-300 Kutno"},
              std::tuple{"Ajent", "NIP", "775-000-11-22"}, std::tuple{"Dokumenty", "Miasto", "Kutno"}})
            ASSERT_TRUE(global->WriteString(QString::fromUtf8(section), QString::fromUtf8(ident), QString::fromUtf8(value)));
        ASSERT_TRUE(manager.Attach(db()));
        db::DBManager = &manager;
        ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(OpenConfigFiles(QStringLiteral("SERV")));
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(InitPrintManager(katalog.path() + QLatin1Char('/'), katalog.filePath(QStringLiteral("tmp"))));
        // The reports' templates, as the module's start registers them.
        RegisterStanMagAktSurPrint();
        RegisterSurTowZPrint();
        RegisterBarStanyPrint();

        dostawa({maka("3", "12.5")});
        zegar.setNow(kTerazSur.addDays(1));
        dostawa({maka("1", "15")});
        exec(QStringLiteral("update pozmags set ilosc = 20 where pozmagsid = (select min(pozmagsid) from pozmags)"));
        vask::test::addGoods(db(), {.ID = 12, .Nazwa = QStringLiteral("Sól"), .IndTow = QStringLiteral("SUR-03"),
                                    .JednZakupuID = 1, .JednSprzedID = 1, .TypPozTow = 64});
        dostawa({{.PozTowID = 12, .PozTowNazwa = QStringLiteral("Sól"), .Ilosc = Cs("2"), .CenaJed = Cs("1.5"),
                  .VATProcent = Cs("5"), .VATSymbol = 2, .WartZakupu = Cs("3"), .VATID = 2, .JMZakID = 1,
                  .JMSID = 1, .IloscSprz = Cs("2")}});
        exec(QStringLiteral("update poztow set aktywny = 0 where id = 12"));
        vask::test::addGoods(db(), {.ID = 13, .Aktywny = false, .Nazwa = QStringLiteral("Drożdże"),
                                    .IndTow = QStringLiteral("SUR-04"), .JednSprzedID = 1, .TypPozTow = 64});
        vask::test::addGoods(db(), {.ID = 20, .Nazwa = QStringLiteral("Pączek z różą"), .IndTow = QStringLiteral("TOW-01"),
                                    .JednSprzedID = 4, .TypPozTow = 4});
        vask::test::addGoods(db(), {.ID = 21, .Nazwa = QStringLiteral("Chleb wiejski"), .IndTow = QStringLiteral("TOW-02"),
                                    .JednSprzedID = 4, .TypPozTow = 4});
        vask::test::addGoods(db(), {.ID = 22, .Nazwa = QStringLiteral("Kawa ziarnista"), .IndTow = QStringLiteral("KAW-01"),
                                    .JednZakupuID = 5, .JednSprzedID = 4, .TypPozTow = 2});
        exec(QStringLiteral("insert into miary (id, aktywny, nazwa, nazwaskr) values (4, 1, 'sztuka', 'szt'),"
                            " (5, 1, 'karton', 'kart');"
                            "insert into defpoztow (id, poztowid, komponentid, ilosc) values (1, 20, 10, 0.08),"
                            " (2, 21, 10, 0.45), (3, 21, 12, 0.01);"
                            // Coffee: 6 packs left of a carton of 12 bought at 240.00.
                            "insert into pozdokprzych (id, poztowid, ilosc, iloscsprz, cenajed, jedzakupuid)"
                            " values (81, 22, 1, 12, 24000, 5)"));
        vask::test::addBatch(db(), {.PozTowId = 22, .PozDokPrzychId = 81, .Ilosc = Cs("6"),
                                    .DataPowstania = kTerazSur, .JedSprzedId = 4});
    }
    void TearDown() override
    {
        DonePrintManager();
        CloseConfigFiles();
        SetMainSettingsSession(nullptr);
        db::DBManager = nullptr;
        manager.Done();
        SetGlobalRegAccess(nullptr);
        DostSurTest::TearDown();
    }
    // The snapshot of the bar stock the daily report takes, dated 'kiedy'.
    qint32 stanBarowy(const QDateTime &kiedy)
    {
        exec(QStringLiteral("select zapiszbarstany()"));
        exec(QStringLiteral("update barnaglstany set data = '%1' where id = (select max(id) from barnaglstany)")
                 .arg(kiedy.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        return QString::fromStdString(rows("select max(id) from barnaglstany")).toInt();
    }
    // The template filled for 'record' as the print file has it.
    QString wydruk(quint16 szablon, void *record)
    {
        QString file = katalog.filePath(QStringLiteral("out.PRT"));
        QFile::remove(file);
        TTemplatePrinter *p = TemplatePrinter();
        EXPECT_NE(p, nullptr);
        if (!p)
            return {};
        EXPECT_EQ(p->PrintToFile(szablon, record, file, QString()), 0) << p->LastError().toStdString();
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? decodeCodePage(f.readAll(), CodePage::Windows1250) : QString();
    }
    // The line that begins (blanks aside) with 'poczatek', its blanks simplified.
    static QString linia(const QString &tekst, const QString &poczatek)
    {
        for (const QString &l : tekst.split(QStringLiteral("\r\n")))
            if (l.trimmed().startsWith(poczatek))
                return l.simplified();
        return {};
    }
    // The printout through the PDF path: every line whole in pdftotext's
    // text; the PDF is kept beside the window shots.
    void sprawdzPDF(const QString &tekst, const QString &nazwa)
    {
        QFile f(katalog.filePath(nazwa + QStringLiteral(".txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeCodePage(tekst, CodePage::Windows1250));
        f.close();
        const QString pdf = katalog.filePath(nazwa + QStringLiteral(".pdf"));
        ASSERT_TRUE(PDFNoWindow(f.fileName(), pdf));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString strona = QString::fromUtf8(p.readAllStandardOutput());
        const QString proste = strona.simplified();
        for (const QString &l : tekst.split(QStringLiteral("\r\n"))) {
            const QString s = l.simplified();
            if (!s.isEmpty()) {
                EXPECT_TRUE(proste.contains(s)) << s.toStdString() << " not in:\n" << strona.toStdString();
            }
        }
        QFile txt(::vask::test::shotFolder(QStringLiteral("i120c")) + QLatin1Char('/') + nazwa + QStringLiteral(".pdftotext.txt"));
        if (txt.open(QIODevice::WriteOnly))
            txt.write(strona.toUtf8());
        QFile::remove(::vask::test::shotFolder(QStringLiteral("i120c")) + QLatin1Char('/') + nazwa + QStringLiteral(".pdf"));
        QFile::copy(pdf, ::vask::test::shotFolder(QStringLiteral("i120c")) + QLatin1Char('/') + nazwa + QStringLiteral(".pdf"));
    }

    db::TOraDBManager manager;
    QTemporaryDir katalog;
};

} // namespace vask::warehouse::test
