/*
 * Shared parts of the list and chooser dialogs: grid set-up, search while typing, refilling and
 * row selection, plus language texts and an error box. The grid's rows stand in the same order as
 * the caller's records, so a row number serves as an index into the list. That holds only while
 * the model is refilled whenever the list changes.
 */
#include "core/ui/listawyboru.h"

#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace vask {

QString TekstJezyka(const char *section, const char *key, const QString &def)
{
    if (TMultiLangManager *m = MultiLangGlobal())
        return m->GetConstTxt(QString::fromLatin1(section), QString::fromLatin1(key), def);
    return def;
}

void UstawSiatkeWyboru(QTableView *view, QStandardItemModel *model, bool rozciagnijOstatnia)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    if (rozciagnijOstatnia)
        view->horizontalHeader()->setStretchLastSection(true);
}

QHBoxLayout *RzadPrzyciskow(std::initializer_list<QPushButton *> buttons)
{
    // Made without a parent; the caller has to put it into a layout or widget, which then owns it.
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

void KomunikatBledu(QWidget *parent, const QString &text)
{
    prompt().message(parent, Prompt::Critical, QStringLiteral("Błąd"), text, Prompt::Ok);
}

void SzukajWSiatce(QLineEdit *edit, QTableView *view, std::function<int()> kolumna)
{
    // textEdited comes from typing only, not from setText. The view is the context object, so the
    // connection ends with it, and the column is asked for at each edit.
    QObject::connect(edit, &QLineEdit::textEdited, view, [view, kolumna = std::move(kolumna)](const QString &text) {
        QAbstractItemModel *model = view->model();
        if (!model)
            return;
        const int column = kolumna ? kolumna() : 0;
        // Looks from the top for one hit, ignoring case; with no hit the selection stays put.
        const QModelIndexList hit =
            model->match(model->index(0, column), Qt::DisplayRole, text, 1, Qt::MatchStartsWith);
        if (!hit.isEmpty())
            view->selectRow(hit.first().row());
    });
}

int WierszBiezacy(const QTableView *view, qsizetype count)
{
    const QModelIndex i = view->currentIndex();
    // The row is checked against the list too: row 3 with 3 records gives -1 rather than an index
    // past the end.
    return i.isValid() && i.row() < count ? i.row() : -1;
}

void ZaznaczWiersz(QTableView *view, int index)
{
    view->selectRow(index);
}

void WypelnijModel(QStandardItemModel *model, qsizetype count,
                   const std::function<QList<QStandardItem *>(qsizetype)> &wiersz)
{
    // Deletes the old rows but keeps the column headers, which clear() would drop as well.
    model->removeRows(0, model->rowCount());
    for (qsizetype i = 0; i < count; ++i)
        model->appendRow(wiersz(i));
}

} // namespace vask
