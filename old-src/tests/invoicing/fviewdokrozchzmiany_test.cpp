#include "invoicing/ui/fviewdokrozch.h"

#include "admin/uprawnienia.h"
#include "browserfixture.h"
#include "invoicing/modyfikacjadok.h"
#include "support/manualclock.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

namespace vask::invoicing {
namespace {

class ZmianyOknoTest : public test::BrowserTest
{
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        if (HasFatalFailure())
            return;
        ResetModyfikacjaDokSettings();
    }
    void TearDown() override
    {
        okno.reset();
        ResetModyfikacjaDokSettings();
        BrowserTest::TearDown();
    }
    TFViewDokRozch &otworz()
    {
        okno = std::make_unique<TFViewDokRozch>(nullptr, db());
        okno->setAttribute(Qt::WA_DeleteOnClose, false);
        okno->Zegar = &clock;
        okno->WybierzKontrahentaDokumentu = [this](int rodz, bool) -> std::optional<qint32> {
            pickers << rodz;
            return std::nullopt;
        };
        okno->show();
        okno->cbData->setChecked(false);
        okno->OdswiezNaglowki();
        return *okno;
    }
    void ustawienia(bool on)
    {
        for (const char *k : {"UstawZestawiony", "FVZbUsun", "OddzielnaNrFvZbiorczych", "ZmianaKontrahentaNaDokumencie",
                              "EdycjaFakturyUslugowej", "EdycjaPojazdu", "ZmianaKonsumpcja"})
            global->WriteBool(QStringLiteral("Dokumenty"), QString::fromLatin1(k), on);
    }
    // The captions of the visible change buttons.
    QStringList widoczne()
    {
        QStringList l;
        for (QAction *a : {okno->acKontrahentChange, okno->acPlatnikChange, okno->acAutoChange, okno->acFVUslugaEdit,
                           okno->acSplitPayment, okno->acKonsumpcja, okno->caUstawZestawiony, okno->acUsunFVWZ}) {
            auto *b = okno->findChild<QPushButton *>(a->text());
            EXPECT_TRUE(b) << a->text().toStdString();
            EXPECT_EQ(b && !b->isHidden(), a->isVisible()) << a->text().toStdString();
            if (a->isVisible())
                l << a->text();
        }
        return l;
    }

    vask::test::ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    std::unique_ptr<TFViewDokRozch> okno;
    test::QueuePrompt prompt;
    QList<int> pickers;
};

TEST_F(ZmianyOknoTest, ChangeActionsFollowSettingsRightsAndKsef)
{
    const QStringList wszystkie{"Zmiana kontrahenta", "Zmiana płatnika", "EdycjaPojazdu", "Edycja FV usługowej",
                                "Podzielona płatność", "Konsumpcja", "Ustaw zestawiony", "Usuń ost. FV z WZ"};
    struct Wiersz
    {
        const char *opis;
        bool ustawienia;
        qint32 prawa;
        bool ksef;
        bool bezOddzielnejNumeracji;
        QStringList widoczne;
    };
    const Wiersz wiersze[] = {
        {"nothing set", false, 0x3C0, false, false, {"Podzielona płatność"}},
        {"settings without rights", true, 0, false, false, {"Podzielona płatność", "Konsumpcja", "Ustaw zestawiony"}},
        {"everything", true, 0x3C0, false, false, wszystkie},
        {"KSeF active", true, 0x3C0, true, false,
         {"Zmiana kontrahenta", "Zmiana płatnika", "EdycjaPojazdu", "Edycja FV usługowej", "Podzielona płatność",
          "Ustaw zestawiony", "Usuń ost. FV z WZ"}},
        {"one right each", true, 0x80 | 0x200, false, true,
         {"Zmiana kontrahenta", "Zmiana płatnika", "EdycjaPojazdu", "Podzielona płatność", "Konsumpcja",
          "Ustaw zestawiony"}},
    };
    for (const Wiersz &w : wiersze) {
        SCOPED_TRACE(w.opis);
        ustawienia(w.ustawienia);
        if (w.bezOddzielnejNumeracji)
            global->WriteBool(QStringLiteral("Dokumenty"), QStringLiteral("OddzielnaNrFvZbiorczych"), false);
        global->WriteBool(QStringLiteral("KSEF"), QStringLiteral("OnOff"), w.ksef);
        global->WriteDateTime(QStringLiteral("KSEF"), QStringLiteral("ExportStartDate"),
                              QDateTime(QDate(2020, 1, 1), QTime()));
        setRights(27, w.prawa);
        otworz();
        EXPECT_EQ(widoczne(), w.widoczne);
        okno.reset();
    }
}

TEST_F(ZmianyOknoTest, AChangeRefreshesTheListOnTheSameDocument)
{
    ustawienia(true);
    dok(1, 1, "FV/1", 0, 0, 0, 1, QString(), 0, "2024-03-05 10:00");
    dok(2, 3, "WZ/2", 0, 0, 0, 1, QString(), 0, "2024-03-04 10:00");
    dok(3, 3, "WZ/3", 0, 0, 0, 1, QString(), 0, "2024-03-03 10:00");
    TFViewDokRozch &w = otworz();
    ASSERT_EQ(w.LiczbaWierszy(), 3);
    w.UstawBiezacyWiersz(1);
    w.caUstawZestawiony->trigger();
    EXPECT_EQ(prompt.texts,
              QStringList{"Czy na pewno chcesz aby dokument nigdy nie został zestawiony na fakturę zbiorczą ?"});
    EXPECT_EQ(w.Wartosc(QStringLiteral("ID")).toInt(), 2);
    EXPECT_EQ(w.Wartosc(QStringLiteral("STANDOKUMENTU")).toLongLong(), 8);
    EXPECT_EQ(w.Wartosc(QStringLiteral("DOTYCZYDOKID")).toInt(), -1);
    EXPECT_EQ(rows("select id, standokumentu from nagldokrozch order by id"), "1 0 | 2 8 | 3 0");

    SCOPED_TRACE("an action hidden by the rights refuses when it is reached anyway");
    setRights(27, 0);
    prompt.texts.clear();
    EXPECT_FALSE(w.acKontrahentChange->isEnabled());
    w.acKontrahentChangeExecute();
    EXPECT_EQ(prompt.texts, QStringList{RightsRefusalText()});
    EXPECT_TRUE(pickers.isEmpty());
    setRights(27, 0x80);
    w.UstawBiezacyWiersz(0);
    w.acPlatnikChangeExecute();
    EXPECT_EQ(pickers, QList<int>{4});
}

} // namespace
} // namespace vask::invoicing
