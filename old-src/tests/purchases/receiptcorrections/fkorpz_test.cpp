// The return-to-supplier windows over the station of the engine's tests:
// the chooser opens the correction form, the form saves and closes, the
// line editor keeps to its maximum.

#include "purchases/receiptcorrections/korektapzfixture.h"
#include "purchases/receiptcorrections/zdjecie.h"

#include "core/ui/numericedit.h"
#include "purchases/receiptcorrections/ui/fkorpz.h"
#include "support/mdihost.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vask::purchases::test {
namespace {


// Runs the return to a supplier through real windows in an MDI host. SetUp() installs a hook that
// shows the windows the engine opens and remembers the correction form, so a test can start from
// the chooser and take over the form it leads to. The form is held by a QPointer, which turns null
// when the form is destroyed and so shows that it really closed. The line editor and the reason
// dialog are tested alone, without the host.
class FKorPZTest : public KorektaPZTest
{
protected:
    void SetUp() override
    {
        KorektaPZTest::SetUp();
        if (HasFatalFailure())
            return;
        ZainstalujOknaKorektyPZ([this](QWidget *w, const QString &) {
            if (auto *f = qobject_cast<TfKorPZIlosc *>(w))
                formularz = f;
            host.show(w);
        });
    }
    void TearDown() override
    {
        // The windows go first, while the station they work on still exists; the base TearDown()
        // comes last.
        for (QMdiSubWindow *s : host.area->subWindowList())
            delete s;
        MdiHost::settle();
        // These hooks outlive the fixture, so they are emptied to keep the next test from opening
        // windows through this one's host.
        TKorPZ::OknoWyboru() = {};
        TKorPZ::OknoKorekty() = {};
        TKorPZ::OknoPrzyczyny() = {};
        KorektaPZTest::TearDown();
    }
    using MdiHost = vask::test::MdiHost;

    MdiHost host;
    QPointer<TfKorPZIlosc> formularz;
};

TEST_F(FKorPZTest, TheChooserOpensTheFormWhichSavesTheReturnAndCloses)
{
    przyjecie(110, QStringLiteral("PZ/2/2026"), QDateTime(QDate(2026, 12, 3), QTime(9, 0)));
    auto *wybor = new TfKorPZWybPZ(silnik());
    host.show(wybor);
    ASSERT_EQ(wybor->grid->rowCount(), 2);
    EXPECT_EQ(wybor->grid->item(0, 0)->text(), QStringLiteral("PZ/2/2026"));
    EXPECT_EQ(wybor->grid->item(1, 1)->text(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(wybor->grid->item(1, 2)->text(), QStringLiteral("Mleczarnia"));
    // Lower case finds PZ/1/2026, so the search ignores case and moves the selection from the
    // newest receipt to 100.
    wybor->edSzukaj->setText(QStringLiteral("pz/1"));
    EXPECT_EQ(wybor->DokPrzychID(), 100);
    zdjecie(*wybor, "wybor_dostawy.png");

    wybor->Wybierz();
    ASSERT_TRUE(formularz);
    EXPECT_EQ(formularz->lbNrDostawy->text(), QStringLiteral("PZ/1/2026"));
    EXPECT_EQ(formularz->gridPZ->rowCount(), 3);
    EXPECT_EQ(formularz->gridPZ->item(2, 3)->text(), QString::fromUtf8("1\u00a0000,00"));
    // Replaces the modal line editor and returns 12.5 at once.
    formularz->Edytor = [](const QString &, qint32, Currency, Currency, qint32) { return std::optional(C("12.5")); };
    formularz->gridPZ->selectRow(2);
    formularz->Nowy();
    EXPECT_EQ(formularz->gridZwrot->item(0, 1)->text(), QStringLiteral("12,50"));
    zdjecie(*formularz, "korekta_dostawy.png");

    // Closing the chooser now is refused.
    wybor->close();
    // takeLast() also removes the refusal from the list. Both frames must still be there
    // afterwards.
    EXPECT_EQ(boxes.texts.takeLast(), QStringLiteral("Nie możesz wyjść podczas wprowadzania korekty !!!"));
    EXPECT_EQ(host.frames(), 2);

    boxes.answers = {Prompt::Yes};
    formularz->Zatwierdz();
    MdiHost::settle();
    EXPECT_FALSE(formularz);
    // This batch is stored in hundredths: 1000.00 less 12.50 leaves 987.50, kept as 98750.
    EXPECT_EQ(rows("select ilosc from pozmag where id = 302"), "98750.0000");
    EXPECT_FALSE(wybor->Wybor().Silnik().KorektaWprowadzana());
    wybor->close();
    MdiHost::settle();
    EXPECT_EQ(host.frames(), 0);
}

TEST_F(FKorPZTest, TheLineEditorRefusesMoreThanTheBatchHolds)
{
    TfKorPZEd d;
    d.SetData(QStringLiteral("Mleko"), 2, C("3"), C("4"), 0);
    EXPECT_EQ(d.edNazwa->text(), QStringLiteral("Mleko"));
    zdjecie(d, "edycja_pozycji_zwrotu.png");
    // The batch holds 4, so 5 is refused and the dialog stays open; 4 itself is still accepted.
    d.edIlosc->setAsCurrency(C("5"));
    d.Zatwierdz();
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.edIlosc->setAsCurrency(C("4"));
    d.Zatwierdz();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.GetIlosc(), C("4"));
}

TEST_F(FKorPZTest, TheReasonKeepsTheOldTextAfterCancelAnd250Characters)
{
    TfPrzyczyna d;
    d.SetPrzyczyna(QStringLiteral("stara"));
    d.mmPrzyczyna->setPlainText(QString(300, QLatin1Char('x')));
    // The limit cuts the text while it is entered, so 300 characters are already 250 before the
    // dialog is closed.
    EXPECT_EQ(d.mmPrzyczyna->toPlainText().size(), 250);
    zdjecie(d, "przyczyna.png");
    // Przyczyna() returns the last accepted text, not what the field holds, so after reject() it
    // is still the old one. accept() then takes over the field.
    d.reject();
    EXPECT_EQ(d.Przyczyna(), QStringLiteral("stara"));
    d.accept();
    EXPECT_EQ(d.Przyczyna(), QString(250, QLatin1Char('x')));
}

} // namespace
} // namespace vask::purchases::test
