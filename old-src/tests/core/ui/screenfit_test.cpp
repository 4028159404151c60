#include "core/ui/screenfit.h"
#include "core/ui/vxlform.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vask;

namespace {

// A dialog of 'lines' labelled edit lines, which cannot be shorter than all of them.
class LinesForm : public TfVxlForm
{
public:
    explicit LinesForm(int lines)
    {
        auto *layout = new QVBoxLayout(this);
        for (int i = 0; i < lines; ++i) {
            auto *e = new QLineEdit(this);
            layout->addWidget(new QLabel(QStringLiteral("Pole %1").arg(i + 1), this));
            layout->addWidget(e);
            edits << e;
        }
    }
    QList<QLineEdit *> edits;
};

QRect freeArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

} // namespace

TEST(ScreenFit, AScrollPageAsksForItsWholeContent)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    for (int i = 0; i < 40; ++i)
        layout->addWidget(new QLineEdit(content));
    ScrollPage page(content);
    EXPECT_GE(page.sizeHint().height(), content->sizeHint().height());
    EXPECT_GT(page.sizeHint().height(), QScrollArea().sizeHint().height() * 2) << "a plain scroll area stops short";
    EXPECT_LT(page.minimumSizeHint().height(), content->minimumSizeHint().height());
}

TEST(ScreenFit, ADialogTallerThanTheScreenScrollsAndEveryFieldCanBeReached)
{
    LinesForm form(60);
    ASSERT_GT(form.minimumSizeHint().height(), freeArea().height()) << "the test needs a form taller than the screen";
    form.show();
    EXPECT_TRUE(freeArea().contains(form.frameGeometry())) << "frame " << form.frameGeometry().height();
    EXPECT_LE(form.height(), usableScreenSize(&form).height());
    auto *page = form.findChild<ScrollPage *>();
    ASSERT_NE(page, nullptr);
    QLineEdit *last = form.edits.last();
    EXPECT_TRUE(page->widget()->isAncestorOf(last));
    page->ensureWidgetVisible(last);
    QApplication::processEvents();
    const QRect shown(last->mapTo(page->viewport(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(page->viewport()->rect().contains(shown)) << "the last field scrolls into view";
}

TEST(ScreenFit, ADialogThatFitsIsLeftAsItIs)
{
    for (bool sized : {false, true}) {
        SCOPED_TRACE(sized ? "sized by its code" : "its own size");
        LinesForm form(3);
        if (sized)
            form.resize(420, 260);
        form.show();
        if (sized)
            EXPECT_EQ(form.size(), QSize(420, 260));
        else
            EXPECT_EQ(form.size(), form.size().expandedTo(form.sizeHint())) << "all of it shows";
        EXPECT_TRUE(freeArea().contains(form.frameGeometry()));
        EXPECT_EQ(form.findChild<ScrollPage *>(), nullptr);
    }
}
