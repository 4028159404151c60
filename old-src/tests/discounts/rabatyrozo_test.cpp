// The self-service terminal's fuel discounts: reading, the up-down steps and
// F2, saving into GLOBAL and into every terminal workstation, and the dialog's
// questions.

#include "discounts/terminal/rabatyrozo.h"
#include "discounts/terminal/ui/ftankkonfrabatow.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "core/ui/prompt.h"
#include "devices/forecourt/tankkonf.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace vask;
using namespace vask::discounts;

namespace {

// Answers the dialogs' questions without a user and keeps their text. It puts itself in place on
// construction and restores the previous prompt on destruction, so it must outlive each dialog it
// serves, and nested ones must end in reverse order.
class AnswerPrompt : public Prompt
{
public:
    AnswerPrompt() { m_old = setPrompt(this); }
    ~AnswerPrompt() override { setPrompt(m_old); }
    Prompt::StandardButton message(PromptParent, Prompt::Icon, const QString &caption, const QString &text,
                                   Prompt::StandardButtons) override
    {
        texts << caption + QStringLiteral(": ") + text;
        return answer;
    }
    Prompt::StandardButton answer = Prompt::No;
    QStringList texts;

private:
    Prompt *m_old = nullptr;
};

// Settings and items share one test database. SERV is the workstation in use, while T1 and T2 are
// the terminals, so a save can be checked both where it should arrive and where it shouldn't.
class RabatyRozoTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        SetMainSettingsSession(std::make_shared<FixedSession>(db()));
        global = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(global->SetDefaultPath(QStringLiteral("\\GLOBAL"), false));
        for (const char *ws : {"SERV", "T1", "T2"})
            ASSERT_TRUE(global->CreateKey(QStringLiteral("\\WORKSTATIONS"), QString::fromLatin1(ws)));
        // The current terminal configuration is global state, so it is released and the name reset
        // both here and in TearDown, or one test's choice could reach the next.
        forecourt::ZwolnijTankKonf();
        forecourt::SetStanowiskoRozoReraroru(QStringLiteral("SERV"));
        // LPG is inactive and Kawa isn't a fuel, so two rows are left for the list.
        exec(QStringLiteral("insert into poztow (id, aktywny, nazwa, typpoztow) values "
                            "(1, 1, 'ON', 1), (2, 1, 'PB95', 1), (3, 0, 'LPG', 1), (4, 1, 'Kawa', 2)"));
        // Discounts are stored with a minus sign and shown without it: -0.125 appears as 0.13. The
        // stored name also takes precedence over PB95 from poztow.
        ASSERT_TRUE(global->WriteFloat(kSekcja, QStringLiteral("PTID_2_CenaRabatIlosciowy"), -0.125));
        ASSERT_TRUE(global->WriteString(kSekcja, QStringLiteral("PTID_2_Nazwa"), QStringLiteral("Benzyna 95")));
    }
    void TearDown() override
    {
        forecourt::ZwolnijTankKonf();
        forecourt::SetStanowiskoRozoReraroru(QStringLiteral("SERV"));
        SetMainSettingsSession(nullptr);
    }
    // Builds a new configuration object on each call, so the answer doesn't come from an object
    // created before the save. Days count from 1 to 7.
    bool dzien(const char *ws, int d)
    {
        return forecourt::TTankKonf(QString::fromLatin1(ws)).GetRabatDzien(d);
    }
    TRabatyRozoReraroru logika()
    {
        return TRabatyRozoReraroru(db(), *global, [] { return QStringList{QStringLiteral("T1"), QStringLiteral("T2")}; });
    }

    const QString kSekcja = QStringLiteral("ROZORERARORU\\CenyPaliw");
    std::unique_ptr<TRegAccess> global;
};

TEST_F(RabatyRozoTest, ReadStepsF2AndSaveToEveryTerminal)
{
    TRabatyRozoReraroru l = logika();
    l.Otworz();
    ASSERT_EQ(l.Wiersze.size(), 2u);
    // Never configured: 0,00 and the item's name; -0.125 shows 0.13.
    EXPECT_EQ(l.Wiersze[0].Nazwa, QStringLiteral("ON"));
    EXPECT_EQ(l.Wiersze[0].Rabat, Currency());
    EXPECT_EQ(l.Wiersze[1].Nazwa, QStringLiteral("Benzyna 95"));
    EXPECT_EQ(l.Wiersze[1].Rabat, Currency::fromRaw(1300));
    for (bool d : l.Dni)
        EXPECT_TRUE(d);

    l.UstawBiezacy(0);
    l.Edycja = Currency::fromRaw(500);
    ASSERT_TRUE(l.ZmienRabat());
    // One step is 0.01, raw 100, so three steps take 0.05 to 0.08. They change only Edycja; the
    // row keeps 0.05 until ZmienRabat copies the value over.
    l.KrokGora();
    l.KrokGora();
    l.KrokGora();
    EXPECT_EQ(l.Edycja, Currency::fromRaw(800));
    EXPECT_EQ(l.Wiersze[0].Rabat, Currency::fromRaw(500));
    ASSERT_TRUE(l.ZmienRabat());
    EXPECT_EQ(l.Wiersze[0].Rabat, Currency::fromRaw(800));
    l.Edycja = Currency::fromRaw(100001); // above 10
    EXPECT_FALSE(l.ZmienRabat());
    EXPECT_EQ(l.Wiersze[0].Rabat, Currency::fromRaw(800));

    // Dni counts from 0 and GetRabatDzien from 1, so index 6 is read back as day 7.
    l.Dni[6] = false; // Sunday
    l.Zapisz();
    // The default of 99 can't be mistaken for the expected value, so a key that was not written
    // fails the check.
    EXPECT_DOUBLE_EQ(global->ReadFloat(kSekcja, QStringLiteral("PTID_1_CenaRabatIlosciowy"), 99), -0.08);
    EXPECT_EQ(global->ReadString(kSekcja, QStringLiteral("PTID_1_Nazwa"), QString()), QStringLiteral("ON"));
    // Unchanged rows are written too, at their shown two decimals.
    EXPECT_DOUBLE_EQ(global->ReadFloat(kSekcja, QStringLiteral("PTID_2_CenaRabatIlosciowy"), 99), -0.13);
    for (const char *ws : {"T1", "T2"}) {
        SCOPED_TRACE(ws);
        EXPECT_FALSE(dzien(ws, 7));
        EXPECT_TRUE(dzien(ws, 1));
        auto reg = CreateLocalReg(QString::fromLatin1(ws));
        EXPECT_TRUE(reg->ReadBool(QStringLiteral("ViduvoriKonfig\\Inne"), QStringLiteral("BylaZmianaKonf"), false));
    }
    // The terminal in use is the one before the save, and it got nothing.
    ASSERT_NE(forecourt::TankKonf(), nullptr);
    EXPECT_EQ(forecourt::TankKonf()->Stanowisko(), QStringLiteral("SERV"));
    EXPECT_TRUE(dzien("SERV", 7));
}

TEST_F(RabatyRozoTest, DialogStepsAndCancelQuestions)
{
    AnswerPrompt p;
    TRabatyRozoReraroru l = logika();
    {
        TTankKonfiguracjaRabatow dlg(l);
        EXPECT_EQ(dlg.edRabat->text(), QStringLiteral("0,00"));
        for (auto *cb : dlg.cbDni)
            EXPECT_TRUE(cb->isChecked());
        dlg.dbgPaliwa->setCurrentCell(1, 0);
        EXPECT_EQ(dlg.edRabat->text(), QStringLiteral("0,13"));
        // The arrows touch the edit field alone, so the grid stays at 0,13.
        dlg.udRabat->stepDown();
        EXPECT_EQ(dlg.edRabat->text(), QStringLiteral("0,12"));
        EXPECT_EQ(dlg.dbgPaliwa->item(1, 1)->text(), QStringLiteral("0,13"));
        // Cancel without F2 closes at once.
        dlg.reject();
        EXPECT_TRUE(p.texts.isEmpty());
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    {
        TTankKonfiguracjaRabatow dlg(l);
        dlg.dbgPaliwa->setCurrentCell(1, 0);
        // Starts from 0,13 again although both dialogs share one logic object: the abandoned 0,12
        // is gone, and one step up gives 0,14.
        dlg.udRabat->stepUp();
        dlg.acZmienRabatExecute();
        EXPECT_EQ(dlg.dbgPaliwa->item(1, 1)->text(), QStringLiteral("0,14"));
        // Needed for the isVisible check, since a dialog that was never shown would report false
        // even if reject had left it open.
        dlg.show();
        dlg.reject(); // No: stays open
        EXPECT_EQ(p.texts, QStringList{QStringLiteral("Rabaty RozoReraroru: Zamknąć bez zapisu zmian?")});
        EXPECT_TRUE(dlg.isVisible());
        p.answer = Prompt::Yes;
        // Saving asks its own question; Yes both writes the discounts and closes the dialog with
        // Accepted.
        dlg.ZapiszZmiany();
        EXPECT_EQ(p.texts.last(), QStringLiteral("Rabaty RozoReraroru: Zapisać ?"));
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_DOUBLE_EQ(global->ReadFloat(kSekcja, QStringLiteral("PTID_2_CenaRabatIlosciowy"), 99), -0.14);
}

} // namespace
