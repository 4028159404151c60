#pragma once

#include <QPair>
#include <QSqlDatabase>
#include <QWidget>

class QComboBox;
class QPushButton;
class QTableView;
class QHBoxLayout;

namespace vask {

class TSearchEdit;
class TVxlQuery;

// The base list window: a grid over a query, a search box, a sort choice, a
// navigator and "Zamknij". The program shows it as a child window of the main
// window. A descendant sets the statement, its key field and sort choices in
// its constructor and adds its own buttons to paPrzyciski; OdswiezListe, the
// set-up and refresh step, opens the query in the order chosen and may be
// extended. A double-click or Enter on a row raises RowChosen.
class TFVxlGridForm : public QWidget
{
    Q_OBJECT

public:
    explicit TFVxlGridForm(QWidget *parent = nullptr);
    ~TFVxlGridForm() override;

    // A sort choice: the caption and the column (of the query) it orders by.
    void DodajSortowanie(const QString &caption, const QString &field);
    // The column that identifies a row (the keyset pages continue from it).
    void setKeyField(const QString &field) { m_keyField = field; }
    // The column the search box looks in.
    void setSearchField(const QString &field);

    // The base creation: the session for the list; then the list is set up.
    void FormCreate(const QSqlDatabase &session);
    // Sets up or refreshes the list; false when the query fails.
    virtual bool OdswiezListe();

    TVxlQuery *qLista = nullptr;
    QTableView *dbgLista = nullptr;
    TSearchEdit *eSzukaj = nullptr;
    QComboBox *cbSortowanie = nullptr;
    QPushButton *bPierwszy = nullptr;
    QPushButton *bPoprzedni = nullptr;
    QPushButton *bNastepny = nullptr;
    QPushButton *bOdswiez = nullptr;
    QPushButton *bZamknij = nullptr;
    QWidget *paPrzyciski = nullptr; // the descendant's buttons
    QHBoxLayout *loPrzyciski = nullptr;

signals:
    void RowChosen(int row);

public slots:
    // Closes the window (its MDI frame, when it has one).
    void bZamknijClick();

private:
    void followCurrentRow(int row);

    QString m_keyField;
    QList<QPair<QString, QString>> m_sorts;
};

} // namespace vask
