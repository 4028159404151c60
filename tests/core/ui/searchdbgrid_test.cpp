// The search grid's row numbers take the room a plain grid gives them, however
// often and over whatever fonts and headers they are measured.

#include "core/ui/searchdbgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

using namespace vask;

namespace {

// 'rows' rows numbered by the model's default headers.
std::unique_ptr<QStandardItemModel> numberedRows(int rows)
{
    auto model = std::make_unique<QStandardItemModel>(rows, 3);
    for (int r = 0; r < rows; ++r)
        model->setItem(r, 0, new QStandardItem(QStringLiteral("row %1").arg(r)));
    return model;
}

QFont sized(int points)
{
    QFont f = QApplication::font();
    f.setPointSize(points);
    return f;
}

} // namespace

// Each case is applied to a fresh search grid and a fresh plain grid over the
// same model, and the row headers must ask for the same size; the grids of the
// earlier cases stay alive, so sizes measured for them are still about.
TEST(SearchGridRowNumbers, SizedAsAPlainGridSizesThem)
{
    struct Case
    {
        const char *what;
        int rows;
        std::function<void(QTableView *)> setUp;
        std::function<void(QStandardItemModel *)> model;
    };
    const auto none = [](QTableView *) {};
    const auto same = [](QStandardItemModel *) {};
    const std::vector<Case> cases{
        {"default font", 250, none, same},
        {"again, from a second grid", 250, none, same},
        {"a larger font", 250, [](QTableView *v) { v->setFont(sized(24)); }, same},
        {"a smaller font", 2000, [](QTableView *v) { v->setFont(sized(6)); }, same},
        {"the sort indicator shown", 250,
         [](QTableView *v) {
             v->setFont(sized(24));
             v->verticalHeader()->setSortIndicatorShown(true);
         },
         same},
        {"a long title of a row", 250, none,
         [](QStandardItemModel *m) { m->setVerticalHeaderItem(3, new QStandardItem(QStringLiteral("Wiersz bardzo długi"))); }},
        {"a title in a font of its own", 250, none,
         [](QStandardItemModel *m) {
             auto *item = new QStandardItem(QStringLiteral("7"));
             item->setFont(sized(30));
             m->setVerticalHeaderItem(6, item);
         }},
    };
    std::vector<std::unique_ptr<QWidget>> kept;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto model = numberedRows(c.rows);
        c.model(model.get());
        auto grid = std::make_unique<TSearchDBGrid>();
        auto plain = std::make_unique<QTableView>();
        for (QTableView *v : {static_cast<QTableView *>(grid.get()), plain.get()}) {
            c.setUp(v);
            v->setModel(model.get());
            v->resize(600, 400);
        }
        EXPECT_EQ(grid->verticalHeader()->sizeHint(), plain->verticalHeader()->sizeHint());
        EXPECT_EQ(grid->verticalHeader()->sectionSizeHint(c.rows - 1),
                  plain->verticalHeader()->sectionSizeHint(c.rows - 1));
        grid->setModel(nullptr);
        plain->setModel(nullptr);
        kept.push_back(std::move(grid));
        kept.push_back(std::move(plain));
    }
}

// A grid whose font changes while it shows rows measures them again.
TEST(SearchGridRowNumbers, AFontChangedOnAShownGridIsMeasuredAgain)
{
    auto model = numberedRows(300);
    TSearchDBGrid grid;
    grid.setModel(model.get());
    grid.resize(600, 400);
    grid.show();
    QApplication::processEvents();
    const QSize before = grid.verticalHeader()->sizeHint();
    grid.setFont(sized(28));
    QApplication::processEvents();
    QTableView plain;
    plain.setFont(sized(28));
    plain.setModel(model.get());
    EXPECT_EQ(grid.verticalHeader()->sizeHint(), plain.verticalHeader()->sizeHint());
    EXPECT_GT(grid.verticalHeader()->sizeHint().width(), before.width());
}
