/*
 * Shows a list of check boxes in a combo box and paints the checked texts in place of a current
 * item. The check states live in the item model, while DBCheckedComboLogic holds the loaded ids
 * and builds the shown text. Checks set by mouse, keyboard, menu or program all end in change(),
 * which renews the text and emits Changed. Bulk work raises m_rebuilding to hold back the signal
 * for each item, and then calls change() once itself.
 */
#include "core/ui/dbcheckedcombobox.h"

#include "core/ui/vxlquery.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

namespace vask {

TDBCheckedComboBox::TDBCheckedComboBox(QWidget *parent) : QComboBox(parent), m_model(new QStandardItemModel(this))
{
    if (parent)
        setFont(parent->font());
    setModel(m_model);
    // Mouse events of the list arrive at its viewport and key events at the view, so both are
    // filtered.
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
    connect(m_model, &QStandardItemModel::itemChanged, this, [this] {
        if (!m_rebuilding)
            change();
    });
    RefreshData();
}

TDBCheckedComboBox::~TDBCheckedComboBox() = default;

void TDBCheckedComboBox::RefreshData()
{
    m_rebuilding = true;
    m_model->clear();
    m_rebuilding = false;
    // The flag is down here because Load may throw: left up, it would silence every later check.
    // After a throw the list stays empty.
    m_logic.Load(m_dataSource, m_dataFieldName, m_displayFieldName);
    m_rebuilding = true;
    for (const QString &t : m_logic.Items()) {
        auto *item = new QStandardItem(t);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Setting a state, even an unchecked one, is what makes the view draw a check box.
        item->setCheckState(Qt::Unchecked);
        m_model->appendRow(item);
    }
    m_rebuilding = false;
    // Adding rows to an empty combo box can make the first one current; here no row is to be the
    // chosen one.
    setCurrentIndex(-1);
    change();
}

QStringList TDBCheckedComboBox::checkedTexts() const
{
    QStringList l;
    // Reading the rows from top to bottom gives the ids and the shown text their item order.
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (m_model->item(i)->checkState() == Qt::Checked)
            l << m_model->item(i)->text();
    return l;
}

QList<qint32> TDBCheckedComboBox::GetCheckedDataItems() const
{
    return m_logic.CheckedIds(checkedTexts());
}

QString TDBCheckedComboBox::GetCheckedDataItemsStr() const
{
    return m_logic.CheckedIdsStr(checkedTexts(), m_delimiter);
}

bool TDBCheckedComboBox::Checked(int item) const
{
    // A row outside the list has no item and counts as unchecked.
    const QStandardItem *i = m_model->item(item);
    return i && i->checkState() == Qt::Checked;
}

void TDBCheckedComboBox::setChecked(int item, bool checked)
{
    if (QStandardItem *i = m_model->item(item))
        i->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

int TDBCheckedComboBox::CheckedCount() const
{
    return int(checkedTexts().size());
}

// 0 checks every item, 1 unchecks every item and any other value inverts each one. Changed is
// emitted once, even when no state differs.
void TDBCheckedComboBox::setAll(int how)
{
    // One change for the whole row of items.
    m_rebuilding = true;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        QStandardItem *it = m_model->item(i);
        const bool on = how == 0 ? true : how == 1 ? false : it->checkState() != Qt::Checked;
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    m_rebuilding = false;
    change();
}

void TDBCheckedComboBox::CheckAll()
{
    setAll(0);
}

void TDBCheckedComboBox::UncheckAll()
{
    setAll(1);
}

void TDBCheckedComboBox::InvertAll()
{
    setAll(2);
}

void TDBCheckedComboBox::change()
{
    m_text = DBCheckedComboLogic::ShownText(checkedTexts(), m_delimiter, m_emptyText);
    setToolTip(m_text);
    // The current index does not move when a check changes, so the repaint has to be asked for.
    update();
    emit Changed();
}

void TDBCheckedComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The style would draw the current item's text, so the joined texts are put in its place.
    opt.currentText = m_text;
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void TDBCheckedComboBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Zaznacz wszystkie"), this, &TDBCheckedComboBox::CheckAll);
    menu.addAction(QStringLiteral("Odznacz wszystkie"), this, &TDBCheckedComboBox::UncheckAll);
    menu.addAction(QStringLiteral("Odwróć zaznaczenie"), this, &TDBCheckedComboBox::InvertAll);
    menu.exec(event->globalPos());
}

bool TDBCheckedComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // A click or Space toggles the item and keeps the list open.
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QModelIndex i = view()->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (i.isValid())
            setChecked(i.row(), !Checked(i.row()));
        // Also taken when the click hit no item; passed on, the release could close the list.
        return true;
    }
    if (watched == view() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        const QModelIndex i = view()->currentIndex();
        if (i.isValid())
            setChecked(i.row(), !Checked(i.row()));
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace vask
