#include "core/ui/dlginfo.h"
#include "core/ui/formutils.h"
#include "core/ui/fwaitingwindow.h"
#include "core/ui/progbox.h"
#include "core/ui/vxleditform.h"
#include "core/ui/vxlform.h"
#include "core/ui/vxlquery.h"
#include "core/settings/multilangman.h"
#include "core/util/appglobals.h"

#include "qtprint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vask;

namespace {

QSqlDatabase session(const QString &name)
{
    return QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                        : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
}

// A form with two queries, a query inside a child object and another child.
class QueriesForm : public TfVxlForm
{
public:
    explicit QueriesForm(QWidget *parent = nullptr) : TfVxlForm(parent)
    {
        first = new TVxlQuery(this);
        second = new TVxlQuery(this);
        holder = new QObject(this);
        nested = new TVxlQuery(holder);
        label = new QLabel(this);
    }
    TVxlQuery *first, *second, *nested;
    QObject *holder;
    QLabel *label;
};

} // namespace

TEST(VxlForm, SetDBSessionRebindsOnlyDirectlyOwnedQueries)
{
    QueriesForm form;
    EXPECT_FALSE(form.GetDBSession().isValid());
    const QSqlDatabase a = session("forms_a");
    const QSqlDatabase b = session("forms_b");
    TfVxlForm::SetDBSession(&form, a);
    EXPECT_EQ(form.first->Session().connectionName(), "forms_a");
    EXPECT_EQ(form.second->Session().connectionName(), "forms_a");
    EXPECT_FALSE(form.nested->Session().isValid());
    EXPECT_EQ(form.GetDBSession().connectionName(), "forms_a");

    TfVxlForm::SetDBSession(&form, QSqlDatabase());  // an invalid session changes nothing
    EXPECT_EQ(form.first->Session().connectionName(), "forms_a");
    TfVxlForm::SetDBSession(form.holder, b);          // a data module of the form
    EXPECT_EQ(form.nested->Session().connectionName(), "forms_b");
    EXPECT_EQ(form.first->Session().connectionName(), "forms_a");

    std::unique_ptr<QueriesForm> made(TfVxlForm::CreateSession<QueriesForm>(nullptr, b));
    EXPECT_EQ(made->second->Session().connectionName(), "forms_b");
}

TEST(VxlForm, ShowSetsProgramFontModernOrClassicSize)
{
    for (bool modern : {true, false}) {
        SCOPED_TRACE(modern);
        TfVxlForm form;
        EXPECT_TRUE(form.ModernStyle);
        form.ModernStyle = modern;
        auto *child = new QLabel(&form);
        form.show();
        EXPECT_EQ(form.font().family(), UIFontName());
        EXPECT_EQ(form.font().pointSize(), modern ? 11 : 9);
        EXPECT_EQ(child->font().pointSize(), modern ? 11 : 9);
    }
}

TEST(VxlEditForm, PreviewOnlyHidesConfirmAndRestoresCaptions)
{
    TFVxlEditForm form;
    EXPECT_EQ(form.FormType(), ftNone);
    form.SetFormType(ftEdit);
    EXPECT_EQ(form.FormType(), ftEdit);
    EXPECT_EQ(form.bOK->text(), "Zatwierdź");
    EXPECT_EQ(form.bCancel->text(), "Anuluj");
    EXPECT_FALSE(form.GetPreviewOnly());

    form.SetPreviewOnly(true);
    EXPECT_TRUE(form.GetPreviewOnly());
    EXPECT_TRUE(form.bOK->text().isEmpty());
    EXPECT_EQ(form.bCancel->text(), "Zamknij");
    form.SetPreviewOnly(false);
    EXPECT_FALSE(form.GetPreviewOnly());
    EXPECT_EQ(form.bOK->text(), "Zatwierdź");
    EXPECT_EQ(form.bCancel->text(), "Anuluj");
}

TEST(VxlEditForm, CaptionsComeFromTheTextsFile)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("vask.PL"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Main]\r\nsZatwierdz=Akceptuj\r\nsZamknij=Wyjscie\r\nsProszeCzekac=Czekaj\r\n");
    file.close();
    { TMultiLangManager texts(dir.filePath("vask"), "PL"); }
    TFVxlEditForm form;
    EXPECT_EQ(form.bOK->text(), "Akceptuj");
    EXPECT_EQ(form.bCancel->text(), "Anuluj");
    form.SetPreviewOnly(true);
    EXPECT_EQ(form.bCancel->text(), "Wyjscie");
    ShowWaitingWin("");
    EXPECT_EQ(WaitingWin()->Info->text(), "Czekaj");
    FreeWaitingWin();
    // A file without texts brings the built-in ones back for the other tests.
    { TMultiLangManager texts(dir.filePath("none"), "PL"); }
    form.SetPreviewOnly(false);
    EXPECT_EQ(form.bOK->text(), "Zatwierdź");
}

TEST(VxlEditForm, ButtonsAcceptAndReject)
{
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        TFVxlEditForm form;
        QTimer::singleShot(0, &form, [&] { QTest::mouseClick(confirm ? form.bOK : form.bCancel, Qt::LeftButton); });
        EXPECT_EQ(form.exec(), confirm ? QDialog::Accepted : QDialog::Rejected);
    }
}

class WaitingWinTest : public ::testing::Test
{
protected:
    void SetUp() override { RodzajAplikacji = 2; }
    void TearDown() override
    {
        FreeWaitingWin();
        RodzajAplikacji = 0;
    }
};

TEST_F(WaitingWinTest, EmptyTextShowsPleaseWaitAndSecondShowOnlyChangesText)
{
    EXPECT_EQ(WaitingWin(), nullptr);
    EXPECT_TRUE(ShowWaitingWin(""));
    ASSERT_NE(WaitingWin(), nullptr);
    EXPECT_TRUE(WaitingWin()->isVisible());
    EXPECT_EQ(WaitingWin()->Info->text(), "Proszę czekać...");
    EXPECT_EQ(WaitingWin()->windowTitle(), "Informacja");
    EXPECT_TRUE(WaitingWin()->ActivityIndicator->isHidden());

    ShowWaitingProgress("Liczenie", true, 10);
    EXPECT_FALSE(WaitingWin()->pbProgress->isHidden());
    EXPECT_FALSE(ShowWaitingWin("  \tDrugi tekst\r\n"));
    EXPECT_EQ(WaitingWin()->Info->text(), "Drugi tekst");
    EXPECT_TRUE(WaitingWin()->pbProgress->isHidden());
    EXPECT_TRUE(WaitingWin()->btnCancel->isHidden());
}

TEST_F(WaitingWinTest, ProgressStepsAndCancelIsSeenUntilHidden)
{
    ShowWaitingProgress("Eksport", true, 3);
    TFWaitingWin *w = WaitingWin();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pbProgress->maximum(), 3);
    EXPECT_EQ(w->pbProgress->value(), 0);
    EXPECT_FALSE(WaitingCanceled());
    StepWaitingProgress("Eksport 1", 1);
    StepWaitingProgress(" ", 1);
    EXPECT_EQ(w->pbProgress->value(), 2);
    EXPECT_EQ(w->Info->text(), "Proszę czekać...");

    QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    EXPECT_TRUE(WaitingCanceled());
    HideWaitingWin();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(WaitingCanceled());
    // Shown again, the earlier Cancel no longer counts.
    ShowWaitingProgress("Eksport", true, 3);
    EXPECT_FALSE(WaitingCanceled());
}

TEST_F(WaitingWinTest, CancelWithoutItsButtonDoesNotCount)
{
    ShowWaitingProgress("Bez anulowania", false, 5);
    TFWaitingWin *w = WaitingWin();
    EXPECT_TRUE(w->btnCancel->isHidden());
    w->btnCancel->click();
    EXPECT_FALSE(WaitingCanceled());
}

TEST_F(WaitingWinTest, StepWithoutWindowOrBarDoesNothing)
{
    StepWaitingProgress("nic", 1);
    EXPECT_EQ(WaitingWin(), nullptr);
    ShowWaitingWin("Bez paska");
    StepWaitingProgress("Zmieniony", 1);
    EXPECT_EQ(WaitingWin()->Info->text(), "Bez paska");
    EXPECT_EQ(WaitingWin()->pbProgress->value(), -1);
    HideWaitingWin();
    HideWaitingWin();
}

TEST_F(WaitingWinTest, BarAndCancelShownAlsoWhenWindowAlreadyVisible)
{
    ShowWaitingWin("Najpierw bez paska");
    ShowWaitingProgress("Teraz z paskiem", true, 7);
    TFWaitingWin *w = WaitingWin();
    EXPECT_FALSE(w->pbProgress->isHidden());
    EXPECT_FALSE(w->btnCancel->isHidden());
    EXPECT_EQ(w->pbProgress->maximum(), 7);
    EXPECT_EQ(w->Info->text(), "Teraz z paskiem");
    StepWaitingProgress("krok", 2);
    EXPECT_EQ(w->pbProgress->value(), 2);
    // A second progress run on the still visible window starts its bar again.
    ShowWaitingProgress("Druga część", false, 4);
    EXPECT_EQ(w->pbProgress->value(), 0);
    EXPECT_EQ(w->pbProgress->maximum(), 4);
    EXPECT_TRUE(w->btnCancel->isHidden());
}

TEST_F(WaitingWinTest, LayoutFollowsApplicationKind)
{
    const struct { quint8 kind; const char *text; bool indicator; } rows[] = {
        {0, "Długi tekst, który ma zdecydowanie więcej niż 32 znaki", true},
        {1, "Krótki", true},
        {1, "Długi tekst, który ma zdecydowanie więcej niż 32 znaki", false},
        {2, "Krótki", false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.kind);
        RodzajAplikacji = r.kind;
        ShowWaitingWin(QString::fromUtf8(r.text));
        EXPECT_EQ(!WaitingWin()->ActivityIndicator->isHidden(), r.indicator);
        HideWaitingWin();
    }
}

TEST_F(WaitingWinTest, MessageFontFollowsMainWindowWidth)
{
    for (int width : {1200, 1920}) {
        SCOPED_TRACE(width);
        QMainWindow main;
        main.resize(width, 700);
        ShowWaitingWin("Tekst");
        EXPECT_EQ(WaitingWin()->Info->font().pixelSize(), width < 1600 ? 17 : 24);
        HideWaitingWin();
    }
}

TEST(ProgressBox, ShowsTextAndPositionUntilFreed)
{
    TfProgress *box = TProgressBox::CreateProgressBox("Drukowanie raportu");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Opis->text(), "Drukowanie raportu");
    EXPECT_EQ(box->Progress->maximum(), 100);
    EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
    TProgressBox::SetProgressBoxPos(box, 40);
    EXPECT_EQ(box->Progress->value(), 40);
    QPointer<TfProgress> watch(box);
    TProgressBox::FreeProgressBox(box);
    EXPECT_TRUE(watch.isNull());
}

TEST(InfoWindow, MadeOnceReusedAndFreed)
{
    ShowInfoWindow("Pierwszy");
    TFInfo *first = InfoWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lInfo->text(), "Pierwszy");
    EXPECT_EQ(first->size(), QSize(400, 100));
    EXPECT_TRUE(first->isVisible());
    ShowInfoWindow("Drugi");
    EXPECT_EQ(InfoWindow(), first);
    EXPECT_EQ(first->lInfo->text(), "Drugi");
    FreeInfoWindow();
    EXPECT_EQ(InfoWindow(), nullptr);
}

TEST(FormUtils, DimmedShowCentresAndModalGivesResult)
{
    QDialog dialog;
    dialog.resize(200, 100);
    EXPECT_EQ(ShowFormDimmed(&dialog, true, true, false), 0);
    EXPECT_TRUE(dialog.isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(dialog.frameGeometry().center().x(), screen.center().x(), 2);
    dialog.hide();

    QTimer::singleShot(0, &dialog, [&] { dialog.done(7); });
    EXPECT_EQ(ShowFormDimmed(&dialog, true, false, true), 7);
    // Without the layer, centring has no effect.
    dialog.move(10, 10);
    ShowFormDimmed(&dialog, false, true, false);
    EXPECT_EQ(dialog.pos(), QPoint(10, 10));
}

TEST(FormUtils, PngResourceLoadsResizedToLabelOrRaisesWhenMissing)
{
    QLabel label;
    label.resize(4, 4);
    LoadPngResource("checker.png", true, &label);
    const QImage shown = label.pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(4, 4));
    EXPECT_EQ(QColor(shown.pixel(2, 0)), QColor(100, 0, 0));
    LoadPngResource("checker.png", false, &label);
    EXPECT_EQ(label.pixmap().size(), QSize(2, 2));
    EXPECT_THROW(LoadPngResource("no-such-image.png", true, &label), EResNotFound);
}

TEST(FormUtils, WindowFoundByCaptionIsBroughtForward)
{
    QWidget a, b;
    a.setWindowTitle("Okno A");
    b.setWindowTitle("Okno B");
    a.show();
    b.show();
    EXPECT_TRUE(ActivateWindowByCaption("Okno A"));
    EXPECT_TRUE(a.isActiveWindow());
    EXPECT_FALSE(ActivateWindowByCaption("Okno C"));
    EXPECT_TRUE(ForceForegroundWindow(&b));
    EXPECT_TRUE(b.isActiveWindow());
}
