#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace vask {

// What the small list and chooser dialogs share: a read-only grid picking one
// whole row, the row kept in step with a list of records, the search box and
// the error box.

// The text under section/key in the language file, the default without one.
QString TekstJezyka(const char *section, const char *key, const QString &def);

// The grid over the model: whole rows, one at a time, read only, no row header.
void UstawSiatkeWyboru(QTableView *view, QStandardItemModel *model, bool rozciagnijOstatnia = false);

// A row of buttons pushed to the right.
QHBoxLayout *RzadPrzyciskow(std::initializer_list<QPushButton *> buttons);

// The critical "Błąd" box with one OK.
void KomunikatBledu(QWidget *parent, const QString &text);

// Typing in the edit selects the first row whose text in the column (the
// first one unless told) starts with what was typed.
void SzukajWSiatce(QLineEdit *edit, QTableView *view, std::function<int()> kolumna = {});

// The index of the view's current row in a list of count records, -1 for none.
int WierszBiezacy(const QTableView *view, qsizetype count);

// Selects the row at index (QTableView::selectRow, kept out of this header).
void ZaznaczWiersz(QTableView *view, int index);

// The index of the first record whose key is id, -1 for none.
template <class Row, class Id> int IndeksRekordu(const QList<Row> &rows, Id Row::*klucz, Id id)
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).*klucz == id)
            return i;
    return -1;
}

// The key of the current record, Id() for none.
template <class Row, class Id> Id KluczBiezacego(const QTableView *view, const QList<Row> &rows, Id Row::*klucz)
{
    const int r = WierszBiezacy(view, rows.size());
    return r < 0 ? Id() : rows.at(r).*klucz;
}

// Moves to the record whose key is id; false (nothing moved) for none.
template <class Row, class Id> bool ZaznaczRekord(QTableView *view, const QList<Row> &rows, Id Row::*klucz, Id id)
{
    const int i = IndeksRekordu(rows, klucz, id);
    if (i < 0)
        return false;
    ZaznaczWiersz(view, i);
    return true;
}

// After a refill: the record whose key is id, else the first one (none in an
// empty list).
template <class Row, class Id>
void ZaznaczRekordLubPierwszy(QTableView *view, const QList<Row> &rows, Id Row::*klucz, Id id)
{
    if (!rows.isEmpty() && !ZaznaczRekord(view, rows, klucz, id))
        ZaznaczWiersz(view, 0);
}

// Refills the model's rows from the records, one model row a record.
void WypelnijModel(QStandardItemModel *model, qsizetype count,
                   const std::function<QList<QStandardItem *>(qsizetype)> &wiersz);

template <class Row, class F> void WypelnijModel(QStandardItemModel *model, const QList<Row> &rows, F wiersz)
{
    WypelnijModel(model, rows.size(), [&](qsizetype i) { return QList<QStandardItem *>(wiersz(rows.at(i))); });
}

} // namespace vask
