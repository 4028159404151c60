/*
 * Supplies the small pieces shared by the limits windows: amount text, a replaceable way to run
 * modal dialogs, an error guard for user actions and the row navigator. The dialog runner is a
 * single process-wide function, so replacing it affects every later call. The navigator keeps no
 * position of its own and works from the grid's current row on each click.
 */
#include "discounts/limits/ui/limitywidgets.h"

#include "core/ui/listawyboru.h"
#include "core/ui/numericeditlogic.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QHBoxLayout>
#include <QTableView>
#include <QToolButton>

namespace vask::discounts::limits {

// No amount gives an empty text, while a zero amount is still formatted, so the two remain
// distinguishable in a grid.
QString KwotaLimitu(const std::optional<Currency> &c)
{
    return c ? numtext::formatCurrency(*c, QStringLiteral(",0.00")) : QString();
}

namespace {
// A static inside the function is created on first use, so it is ready even for a call made during
// static initialisation.
std::function<int(QDialog &)> &runner()
{
    static std::function<int(QDialog &)> r;
    return r;
}
} // namespace

int UruchomModalnie(QDialog &dialog)
{
    return runner() ? runner()(dialog) : dialog.exec();
}

std::function<int(QDialog &)> SetUruchomModalnie(std::function<int(QDialog &)> r)
{
    // After the swap r holds the previous runner, which the caller can pass back later to restore
    // it.
    std::swap(runner(), r);
    return r;
}

void BezpiecznieWykonaj(QWidget *parent, const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        KomunikatBledu(parent, QString::fromStdString(e.what()));
    }
}

TNawigatorLimitow::TNawigatorLimitow(QTableView *grid, QWidget *parent) : QWidget(parent), m_grid(grid)
{
    auto button = [this](const QString &text, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        return b;
    };
    bFirst = button(QStringLiteral("|<"), QStringLiteral("Pierwszy"));
    bPrior = button(QStringLiteral("<"), QStringLiteral("Poprzedni"));
    bNext = button(QStringLiteral(">"), QStringLiteral("Następny"));
    bLast = button(QStringLiteral(">|"), QStringLiteral("Ostatni"));
    bRefresh = button(QStringLiteral("\u21bb"), QStringLiteral("Odśwież"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    for (QToolButton *b : {bFirst, bPrior, bNext, bLast, bRefresh})
        l->addWidget(b);
    l->addStretch();
    // The count is read at each click, because the model may have been refilled since the
    // navigator was built.
    const auto count = [this] { return m_grid->model() ? m_grid->model()->rowCount() : 0; };
    const auto current = [this, count] { return WierszBiezacy(m_grid, count()); };
    connect(bFirst, &QToolButton::clicked, this, [this] { przejdz(0); });
    connect(bPrior, &QToolButton::clicked, this, [this, current] { przejdz(current() - 1); });
    connect(bNext, &QToolButton::clicked, this, [this, current] { przejdz(current() + 1); });
    connect(bLast, &QToolButton::clicked, this, [this, count] { przejdz(count() - 1); });
    connect(bRefresh, &QToolButton::clicked, this, &TNawigatorLimitow::odswiez);
}

// Out-of-range requests are clamped: with five rows, next on the last row asks for 5 and gets 4,
// and previous on the first asks for -1 and gets 0. With no rows nothing is selected.
void TNawigatorLimitow::przejdz(int row)
{
    const int n = m_grid->model() ? m_grid->model()->rowCount() : 0;
    if (n > 0)
        ZaznaczWiersz(m_grid, qBound(0, row, n - 1));
}

} // namespace vask::discounts::limits
