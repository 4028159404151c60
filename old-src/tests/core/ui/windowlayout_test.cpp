/*
 * Checks that a module window gets back its size and column widths when it is opened again, from
 * settings kept per workstation. Each case opens a list window through open(), changes it, closes
 * it and calls settle() before it looks at the stored values or opens the next one. The two
 * TRegAccess objects share one database but point at different keys, so what is saved under one
 * must not show under the other.
 */
#include "core/ui/mdiframe.h"
#include "core/ui/windowlayout.h"

#include "core/settings/regaccess.h"
#include "core/settings/sessionprovider.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vask;

namespace {

// A module window with a list whose columns follow its order, as the
// contractor browser's do.
class TFLista : public QWidget
{
    Q_OBJECT

public:
    explicit TFLista(bool wgNIP)
    {
        grid = new QTableWidget(0, 0, this);
        auto *l = new QVBoxLayout(this);
        l->addWidget(grid);
        uloz(wgNIP);
    }
    void uloz(bool wgNIP)
    {
        const QStringList nazwaNip{QStringLiteral("Nazwa"), QStringLiteral("NIP"), QStringLiteral("Miejscowość")};
        const QStringList nipNazwa{QStringLiteral("NIP"), QStringLiteral("Nazwa"), QStringLiteral("Miejscowość")};
        grid->setColumnCount(3);
        grid->setHorizontalHeaderLabels(wgNIP ? nipNazwa : nazwaNip);
    }
    // Looks the column up by its title, because its position depends on wgNIP; gives -1 for a
    // title the grid does not have.
    int width(const QString &title) const
    {
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->horizontalHeaderItem(c)->text() == title)
                return grid->columnWidth(c);
        return -1;
    }
    QTableWidget *grid;
};

class WindowLayoutTest : public test::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        TRegAccess root(std::make_shared<FixedSession>(db()));
        ASSERT_TRUE(root.CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("SERV")));
        ASSERT_TRUE(root.CreateKey(QStringLiteral("\\WORKSTATIONS"), QStringLiteral("KASA2")));
        // Both keys exist by now. Each workstation gets its own access object set to its key, so
        // the same relative path, such as Okna\TFLista, leads to separate entries.
        for (const auto &[reg, name] : {std::pair{&serv, "SERV"}, std::pair{&kasa2, "KASA2"}}) {
            *reg = std::make_unique<TRegAccess>(std::make_shared<FixedSession>(db()));
            ASSERT_TRUE((*reg)->SetDefaultPath(QStringLiteral("\\WORKSTATIONS\\") + QString::fromLatin1(name), false));
        }
        main.setCentralWidget(area);
        main.resize(1000, 700);
        main.show();
    }
    // Opens a list window on a workstation as the main window does.
    QMdiSubWindow *open(TRegAccess &workstation, QPointer<TFLista> &w, bool wgNIP = false)
    {
        w = new TFLista(wgNIP);
        QMdiSubWindow *frame = addModuleWindow(*area, w);
        // Called with the list already inside the frame and before show(); the cases rely on the
        // saved size and widths being in place once open() returns.
        RememberWindowLayout(frame, workstation);
        frame->show();
        QApplication::processEvents();
        return frame;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            // With no event loop running, processEvents() leaves deferred deletions pending, so
            // they are sent explicitly. The rounds repeat because a deletion can post further
            // events.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }

    std::unique_ptr<TRegAccess> serv, kasa2;
    QMainWindow main;
    QMdiArea *area = new QMdiArea;
};

} // namespace

TEST_F(WindowLayoutTest, AWindowReopensWithTheSizeAndColumnsItWasClosedWithOnItsWorkstation)
{
    QPointer<TFLista> w;
    QMdiSubWindow *frame = open(*serv, w);
    // The size without a saved layout, kept to compare with the second workstation's window at the
    // end.
    const QSize first = frame->size();
    frame->resize(640, 420);
    w->grid->setColumnWidth(0, 260); // "Nazwa"
    w->grid->setColumnWidth(1, 90);  // "NIP"
    w->close();
    settle();
    EXPECT_EQ(area->subWindowList().size(), 0);
    EXPECT_EQ(serv->ReadInteger(QStringLiteral("Okna\\TFLista"), QStringLiteral("Szerokosc"), 0), 640);

    frame = open(*serv, w);
    EXPECT_EQ(frame->size(), QSize(640, 420));
    EXPECT_EQ(w->width(QStringLiteral("Nazwa")), 260);
    EXPECT_EQ(w->width(QStringLiteral("NIP")), 90);
    frame->close();
    settle();
    // Opened in another order, each column gets its own width back.
    frame = open(*serv, w, true);
    ASSERT_EQ(w->grid->horizontalHeaderItem(0)->text(), QStringLiteral("NIP"));
    EXPECT_EQ(w->grid->columnWidth(0), 90);
    EXPECT_EQ(w->width(QStringLiteral("Nazwa")), 260);
    frame->close();
    settle();

    // Another workstation has its own.
    frame = open(*kasa2, w);
    EXPECT_EQ(frame->size(), first);
    EXPECT_NE(w->width(QStringLiteral("Nazwa")), 260);
}

TEST_F(WindowLayoutTest, AMaximisedWindowKeepsTheSizeItHadBefore)
{
    QPointer<TFLista> w;
    QMdiSubWindow *frame = open(*serv, w);
    frame->resize(500, 300);
    frame->close();
    settle();
    frame = open(*serv, w);
    frame->showMaximized();
    QApplication::processEvents();
    frame->close();
    settle();
    // The window was maximised when it closed, yet the stored figures must still be the 500 by 300
    // of the first round; the size of the maximised frame must not replace them.
    EXPECT_EQ(serv->ReadInteger(QStringLiteral("Okna\\TFLista"), QStringLiteral("Szerokosc"), 0), 500);
    EXPECT_EQ(serv->ReadInteger(QStringLiteral("Okna\\TFLista"), QStringLiteral("Wysokosc"), 0), 300);
}

#include "windowlayout_test.moc"
