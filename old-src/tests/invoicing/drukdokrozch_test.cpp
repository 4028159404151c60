/*
 * Calls DrukujDokRozch directly and checks which template it picks from the document kind and the
 * station-wide width switch. It also checks that a printing failure ends as a prompt to the user.
 * The printouts are collected in factory, the messages in prompt.
 */
#include "invoicing/ui/drukdokrozch.h"

#include "invoicing/browserfixture.h"
#include "invoicing/ui/fviewdokrozch.h"

#include <QApplication>

namespace vask::invoicing {
namespace {

class DrukDokRozchTest : public test::BrowserTest
{
protected:
    test::QueuePrompt prompt;
};

TEST_F(DrukDokRozchTest, PrintsThroughTheModuleWithoutOpeningTheBrowser)
{
    dok(1, 1, "FV/1/2024", 0x4, 0, 0);
    dok(2, 10, "FK/1/2024", 0, 1, 1);
    dok(3, 3, "WZ/3/2024");
    // The station-wide switch chooses the set here; the workstation's is not read.
    local->WriteString(QStringLiteral("Sprzedaz"), QStringLiteral("SzerokoscWydruku"), QStringLiteral("0"));
    global->WriteString(QStringLiteral("Sprzedaz"), QStringLiteral("SzerokoscWydruku"), QStringLiteral("1"));
    DrukujDokRozch(1, 1, 0x4, QString(), 0, 0);
    DrukujDokRozch(3, 3, 0, QString(), 0, 0);
    ASSERT_EQ(factory.printed.size(), 2u);
    EXPECT_TRUE(factory.printed[0].text.startsWith(QLatin1String("T4 ID1 DUP0")));
    EXPECT_EQ(factory.printed[0].title, QStringLiteral("1"));
    EXPECT_TRUE(factory.printed[1].text.startsWith(QLatin1String("T5 ID3")));
    // No batch: no follow-up question and no correction printed.
    EXPECT_TRUE(prompt.texts.isEmpty());
    // A browser created on the way would still be found among the top-level widgets.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFViewDokRozch *>(w), nullptr);

    // With width 1 this invoice used template 4; with 0 the same call takes 36.
    global->WriteString(QStringLiteral("Sprzedaz"), QStringLiteral("SzerokoscWydruku"), QStringLiteral("0"));
    DrukujDokRozch(1, 1, 0x4, QString(), 0, 0);
    EXPECT_TRUE(factory.printed.back().text.startsWith(QLatin1String("T36 ID1")));

    SCOPED_TRACE("a printer error reaches the user as the module shows it");
    // The failure code stays set, so this case comes last. The message names template 37, the
    // narrow counterpart of template 5 used for this delivery note above.
    test::fakeFailCode() = 3;
    DrukujDokRozch(3, 3, 0, QString(), 0, 0);
    ASSERT_EQ(prompt.texts.size(), 1);
    EXPECT_EQ(prompt.texts[0].toStdString(),
              "Błąd wydruku dokumentu numer 3\nWzorzec 37: źródło danych zwróciło kod 3.");
}

} // namespace
} // namespace vask::invoicing
