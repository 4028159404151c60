/*
 * Small building blocks for the fleet windows: the grid with its filling and search, two special
 * edit fields, the choosers and some button rows. Functions that return a row use -1 for none, and
 * those that ask the user return nullopt on cancel, so a caller can tell it from a real value.
 * Widgets get a Qt parent that deletes them, while returned layouts must be added to a layout by
 * the caller.
 */
#include "fleet/ui/flotawidgets.h"

#include "contractors/ui/fwybkontrah.h"
#include "db/sql/sqlquery.h"
#include "fleet/flota.h"
#include "fleet/ui/fwybbodzial.h"

#include <QHBoxLayout>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QInputDialog>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QTableWidget>

namespace vask::fleet {

namespace {

class TPinStyle : public QProxyStyle
{
public:
    // Changes one hint only, the character drawn for hidden text; the rest goes to the base style,
    // so the field otherwise looks like its neighbours.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '#';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

} // namespace

QTableWidget *UtworzSiatke(QWidget *parent)
{
    auto *g = new QTableWidget(parent);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Rebuilds the whole grid. clear() also removes the header labels, so they are set again each
// time. A row with fewer values than there are headers gets empty cells, because value(c) returns
// an empty string past the end.
void WypelnijSiatke(QTableWidget *grid, const QStringList &naglowki, const QList<QStringList> &wiersze, int biezacy)
{
    grid->clear();
    grid->setColumnCount(int(naglowki.size()));
    grid->setHorizontalHeaderLabels(naglowki);
    grid->setRowCount(int(wiersze.size()));
    for (int r = 0; r < wiersze.size(); ++r)
        for (int c = 0; c < naglowki.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(wiersze[r].value(c)));
    grid->resizeColumnsToContents();
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnWidth(c, qMax(grid->columnWidth(c) + 12, 90));
    if (!wiersze.isEmpty())
        grid->selectRow(qBound(0, biezacy, int(wiersze.size()) - 1));
}

// Gives -1 when there is no row, so check the result before using it as an index.
int BiezacyWiersz(const QTableWidget *grid)
{
    return grid->rowCount() == 0 ? -1 : grid->currentRow();
}

// The returned function keeps the bare parent pointer, so it must not be called after that widget
// is gone.
std::function<std::optional<QString>(const QString &, const QString &, const QString &)> PoleTekstowe(QWidget *parent)
{
    return [parent](const QString &tytul, const QString &etykieta, const QString &tekst) -> std::optional<QString> {
        bool ok = false;
        const QString w = QInputDialog::getText(parent, tytul, etykieta, QLineEdit::Normal, tekst, &ok);
        if (!ok)
            return std::nullopt;
        return w;
    };
}

TPinEdit::TPinEdit(QWidget *parent) : QLineEdit(parent)
{
    auto *styl = new TPinStyle;
    // setStyle does not take ownership, so the field is made the parent and deletes the style with
    // itself.
    styl->setParent(this);
    setStyle(styl);
    setEchoMode(QLineEdit::Password);
}

TNrRejEdit::TNrRejEdit(bool podkreslenie, QWidget *parent) : QLineEdit(parent), m_podkreslenie(podkreslenie) {}

// Each printable character passes through ZnakNrRej, which gives the character to insert or a null
// one to refuse it; a refused key is swallowed. Backspace, arrows and control keys fall through to
// QLineEdit.
void TNrRejEdit::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    if (t.size() == 1 && t[0].isPrint()) {
        const QChar z = ZnakNrRej(t[0], m_podkreslenie);
        if (!z.isNull())
            insert(QString(z));
        return;
    }
    QLineEdit::keyPressEvent(e);
}

QString nazwaKontrahenta(const QSqlDatabase &db, qint32 id)
{
    db::SqlQuery q(db, QStringLiteral("select nazwa from kontrahent where id = :id"));
    q.bind(QStringLiteral(":id"), id).run();
    // An id with no row gives an empty name, not an error.
    return q.next() ? q.text(QStringLiteral("nazwa")) : QString();
}

std::optional<qint32> wybierzKontrahenta(QWidget *parent, const QSqlDatabase &db, bool kredytowani, qint32 biezacy)
{
    contractors::TFWybKontrah w(parent, db);
    if (kredytowani)
        w.SetRodzKontr(2, 2, false);
    // 0 stands for no customer chosen yet, so nothing is preset then.
    if (biezacy)
        w.SetKontrahID(biezacy);
    if (w.exec() != QDialog::Accepted)
        return std::nullopt;
    return w.KontrahID();
}

// Unlike the customer chooser, this hands over the current id even when it is 0.
std::optional<qint32> wybierzDzial(QWidget *parent, const QSqlDatabase &db, qint32 biezacy)
{
    TFWybBODzial w(db, parent);
    w.SetDzialID(biezacy);
    if (w.exec() != QDialog::Accepted)
        return std::nullopt;
    return w.DzialID();
}

QPushButton *trzyKropki(QWidget *parent)
{
    auto *b = new QPushButton(QStringLiteral("..."), parent);
    b->setFixedWidth(32);
    return b;
}

// Creates both widgets and stores them in the caller's pointers. The field is read-only for the
// user, so its text changes only through code, typically after the button's chooser.
QHBoxLayout *poleZPrzyciskiem(QLineEdit *&e, QPushButton *&b, QWidget *parent)
{
    auto *l = new QHBoxLayout;
    e = new QLineEdit(parent);
    e->setReadOnly(true);
    b = trzyKropki(parent);
    l->addWidget(e);
    l->addWidget(b);
    return l;
}

// The buttons end the dialog through accept and reject, so the caller learns the choice from
// exec().
QHBoxLayout *PrzyciskiOkAnuluj(QDialog *d, const QString &ok)
{
    auto *l = new QHBoxLayout;
    auto *bOk = new QPushButton(ok, d);
    auto *bAnuluj = new QPushButton(QStringLiteral("&Anuluj"), d);
    l->addStretch();
    l->addWidget(bOk);
    l->addWidget(bAnuluj);
    QObject::connect(bOk, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(bAnuluj, &QPushButton::clicked, d, &QDialog::reject);
    return l;
}

void SzukajWSiatce(QLineEdit *szukaj, QTableWidget *grid, std::function<int(const QString &)> wiersz)
{
    // The grid is the context object, so the connection ends when it is destroyed. textChanged
    // also fires when code changes the text, so a caller that clears the field quietly must block
    // its signals.
    QObject::connect(szukaj, &QLineEdit::textChanged, grid, [grid, wiersz = std::move(wiersz)](const QString &t) {
        const int w = wiersz(t);
        if (w >= 0)
            grid->selectRow(w);
    });
}

} // namespace vask::fleet
