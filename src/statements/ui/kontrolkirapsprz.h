/*
 * Supplies the helpers from which a report's options form is built: period boxes, radio groups,
 * and actions with their buttons. Widgets are handed back through references, an array or the
 * return value, while their Qt parent owns them. Przycisk takes its text from an action, so the
 * action must exist first.
 */
#pragma once

// The pieces the sales report's two dialogs build their forms of.

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTimeEdit>

namespace vask::statements::rapsprz {

// A period box: date and time with their labels.
inline void Okres(QGroupBox *g, QDateEdit *&data, QTimeEdit *&czas, const QString &napisData,
                  const QString &napisCzas)
{
    data = new QDateEdit(g);
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    czas = new QTimeEdit(g);
    czas->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *l = new QGridLayout(g);
    l->addWidget(new QLabel(napisData, g), 0, 0);
    l->addWidget(data, 0, 1);
    l->addWidget(new QLabel(napisCzas, g), 1, 0);
    l->addWidget(czas, 1, 1);
}

// A radio group of the items in 'kolumn' columns, the first chosen.
inline QButtonGroup *Radio(QGroupBox *grupa, QRadioButton **przyciski, const QStringList &teksty, int kolumn)
{
    auto *g = new QButtonGroup(grupa);
    auto *l = new QGridLayout(grupa);
    // Rounds up, and the items then run down the columns: 5 items in 2 columns give (5 + 1) / 2 =
    // 3 rows, so item 3 lands in row 0, column 1.
    const int wierszy = int((teksty.size() + kolumn - 1) / kolumn);
    for (int i = 0; i < teksty.size(); ++i) {
        przyciski[i] = new QRadioButton(teksty[i], grupa);
        // The index becomes the button's id, which Wybierz looks up.
        g->addButton(przyciski[i], i);
        l->addWidget(przyciski[i], i % wierszy, i / wierszy);
    }
    przyciski[0]->setChecked(true);
    return g;
}

// An index without a button leaves the current choice as it is.
inline void Wybierz(QButtonGroup *g, int i)
{
    if (QAbstractButton *b = g->button(i))
        b->setChecked(true);
}

inline QAction *Akcja(QWidget *w, const QString &tekst, const QString &podpowiedz)
{
    auto *a = new QAction(tekst, w);
    a->setToolTip(podpowiedz);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    w->addAction(a);
    return a;
}

inline QPushButton *Przycisk(QWidget *w, QAction *a)
{
    auto *b = new QPushButton(a->text(), w);
    b->setToolTip(a->toolTip());
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    return b;
}

} // namespace vask::statements::rapsprz
