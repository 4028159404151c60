// "Raport zrealizowanych zapotrzebowań": the remembered choice, the period
// when none is chosen, and the record that reaches template 78's source (a
// recording one here: the report's own source is registered elsewhere).
#include "purchases/orders/ui/frapzapdodost.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/scriptedprompt.h"
#include "core/util/textfilelines.h"
#include "print/printpaths.h"
#include "print/printsource.h"
#include "print/printtemp.h"
#include "print/templatetokens.h"
#include "print/vorbenk.h"
#include "seams/reports/okresraportu.h"
#include "support/manualclock.h"
#include "support/testdatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace vask::purchases {
namespace {

TEST(RapZapDoDost, TheRememberedChoiceReadsTwoDigits)
{
    const struct
    {
        const char *rg;
        std::pair<int, int> wybor;
    } cases[] = {{"21", {2, 1}}, {"22", {2, 2}}, {"0000", {0, 0}}, {"3", {3, 0}}, {"", {0, 0}}, {"x1", {0, 1}}, {"12ab", {1, 2}}};
    for (const auto &c : cases)
        EXPECT_EQ(CzytajRg(QString::fromLatin1(c.rg)), c.wybor) << c.rg;
    EXPECT_EQ(TekstRg(2, 1), QStringLiteral("21"));
}

// What the template's source was handed.
TRecRapZapDost &nagranyRekord()
{
    static TRecRapZapDost r;
    return r;
}

class NagrywajacyRaport : public TPrintSource
{
public:
    using TPrintSource::TPrintSource;
    bool SetParams(void *record) override
    {
        nagranyRekord() = *static_cast<const TRecRapZapDost *>(record);
        return true;
    }
};

// A chooser answering from the test.
class OkresTestowy : public reports::IWyborOkresu
{
public:
    bool WybierzOkresDatyCzasy(QDate &dataOd, QTime &czasOd, QDate &dataDo, QTime &czasDo, bool) override
    {
        ++pytano;
        if (!wybrany)
            return false;
        dataOd = QDate(2024, 5, 1);
        czasOd = QTime(6, 0);
        dataDo = QDate(2024, 5, 2);
        czasDo = QTime(22, 30);
        return true;
    }
    bool wybrany = false;
    int pytano = 0;
};

class RapZapDoDostTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(reg->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        ASSERT_TRUE(dir.isValid());
        SetPTPath(dir.path());
        SetPrintTempDir(dir.filePath(QStringLiteral("tmp")));
        QFile ima(dir.filePath(QStringLiteral("R78.IMA")));
        ASSERT_TRUE(ima.open(QIODevice::WriteOnly));
        ima.write("Raport\r\n");
        ima.close();
        QFile tok(dir.filePath(QStringLiteral("R78.TOK")));
        ASSERT_TRUE(tok.open(QIODevice::WriteOnly));
        tok.close();
        const QString d = dir.path();
        z78.AddBuiltIn(kWydrukZapotrzebowan, [d](quint16 id, const TPrintTempContext &c, TPrintSource *&s,
                                                   TTextFileLines *&image, TTemplateTokens *&tokens) -> quint16 {
            s = new NagrywajacyRaport(id, c.Printer);
            image = new TTextFileLines(d + QStringLiteral("/R78.IMA"));
            tokens = new TTemplateTokens(s, d + QStringLiteral("/R78.TOK"));
            return 0;
        });
        exec("insert into dzialypoztow (id, nazwa) values (3, 'Napoje'), (4, 'Chemia');"
             "insert into grupypoztow (id, nazwa) values (7, 'Soki'), (8, 'Wody');"
             "insert into poztow (id, nazwa, indtow) values (1, 'A', 'SOK-01'), (2, 'B', 'SOK-02'), (3, 'C', 'WOD-1')");
        poprzedni = reports::SetWyborOkresu(&okres);
    }
    void TearDown() override
    {
        reports::SetWyborOkresu(poprzedni);
        reg.reset();
    }

    std::unique_ptr<TRegAccess> reg;
    QTemporaryDir dir;
    TTemplateFactory z78;
    TTemplatePrinter drukarka{&z78};
    TTemplateFactory bez78;
    TTemplatePrinter bezDrukarki{&bez78};
    OkresTestowy okres;
    reports::IWyborOkresu *poprzedni = nullptr;
    test::ManualClock clock{QDateTime(QDate(2024, 5, 3), QTime(10, 15))};
};

// A stored "22": "Wybrana grupa" with its box alone, "Cześciowo"; no period
// chosen: today's whole day.
TEST_F(RapZapDoDostTest, TheStoredChoiceAndTodayWithoutAPeriod)
{
    ASSERT_TRUE(reg->WriteString(QStringLiteral("ZapNaDost"), QStringLiteral("Rg"), QStringLiteral("22")));
    TFRapZapDoDost w(db(), reg.get(), &drukarka, &clock);
    EXPECT_EQ(okres.pytano, 1);
    EXPECT_EQ(w.cbGrupowanie->currentText(), QStringLiteral("Wybrana grupa"));
    EXPECT_EQ(w.cbStan->currentText(), QStringLiteral("Cześciowo"));
    EXPECT_EQ(w.lWybor->text(), QStringLiteral("Wybierz grupe :"));
    EXPECT_TRUE(w.cbGrupa->isVisibleTo(&w));
    EXPECT_FALSE(w.cbDzial->isVisibleTo(&w));
    EXPECT_FALSE(w.cbIndeks->isVisibleTo(&w));
    const TRecRapZapDost r = w.Rekord();
    EXPECT_EQ(r.DataOd, QDateTime(QDate(2024, 5, 3), QTime(0, 0)));
    EXPECT_EQ(r.DataDo, QDateTime(QDate(2024, 5, 3), QTime(23, 59, 59, 640)));
    EXPECT_EQ(w.cbIndeks->count(), 2);
    const QString shots = qEnvironmentVariable("VASK_SHOT_DIR");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        w.show();
        w.grab().save(shots + QStringLiteral("/TFRapZapDoDost.png"));
    }
}

// "Drukuj na ekran": the choice stored, the record with the chosen period,
// department and goods kind reaches the source, the preview shows the file;
// with no source for 78 the engine's code is shown.
TEST_F(RapZapDoDostTest, TheRecordReachesTheTemplateAndAFailureShowsItsCode)
{
    okres.wybrany = true;
    TFRapZapDoDost w(db(), reg.get(), &drukarka, &clock);
    EXPECT_EQ(w.dOd->date(), QDate(2024, 5, 1));
    w.cbGrupowanie->setCurrentIndex(1);
    w.cbDzial->setCurrentIndex(w.cbDzial->findText(QStringLiteral("Napoje")));
    w.cbStan->setCurrentIndex(1);
    w.cbTyp->setCurrentIndex(2);
    QString tytul;
    QString plik;
    w.Podglad = [&](const QString &t, const QString &p) {
        tytul = t;
        plik = p;
    };
    nagranyRekord() = {};
    ASSERT_EQ(w.Drukuj(true), 0);
    EXPECT_EQ(tytul, QStringLiteral("Raport zrealizowanych zapotrzebowań"));
    EXPECT_TRUE(plik.endsWith(QStringLiteral(".PRT"), Qt::CaseInsensitive)) << plik.toStdString();
    const TRecRapZapDost &r = nagranyRekord();
    EXPECT_EQ(r.DataOd, QDateTime(QDate(2024, 5, 1), QTime(6, 0)));
    EXPECT_EQ(r.DataDo, QDateTime(QDate(2024, 5, 2), QTime(22, 30)));
    EXPECT_EQ(r.Grupowanie, 1);
    EXPECT_EQ(r.StanRealizacji, 1);
    EXPECT_EQ(r.DzialGrupaID, 3);
    EXPECT_EQ(r.Nazwa, QStringLiteral("Napoje"));
    EXPECT_EQ(r.TypPozTow, 4);
    EXPECT_EQ(reg->ReadString(QStringLiteral("ZapNaDost"), QStringLiteral("Rg"), QString()), QStringLiteral("11"));

    test::ScriptedPrompt prompt;
    TFRapZapDoDost bez(db(), nullptr, &bezDrukarki, &clock);
    // Without the report's source the user is told what is missing, and
    // nothing reaches the print engine.
    EXPECT_EQ(bez.Drukuj(false), -1);
    EXPECT_EQ(prompt.texts,
              QStringList{QStringLiteral("Raport zrealizowanych zapotrzebowań nie jest dostępny w tej wersji programu.")});
    EXPECT_EQ(prompt.captions, QStringList{QStringLiteral("Informacja")});
}

} // namespace
} // namespace vask::purchases
