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

#include "core/settings/multilangman.h"
#include "core/ui/prompt.h"
#include "seams/reports/okresraportu.h"
#include "statements/opcjerapsprz.h"

#include <exception>
#include <functional>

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
    const int wierszy = int((teksty.size() + kolumn - 1) / kolumn);
    for (int i = 0; i < teksty.size(); ++i) {
        przyciski[i] = new QRadioButton(teksty[i], grupa);
        g->addButton(przyciski[i], i);
        l->addWidget(przyciski[i], i % wierszy, i / wierszy);
    }
    przyciski[0]->setChecked(true);
    return g;
}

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

// The report period into the four pickers: the suggestion without a window,
// or with 'pytaj' the chooser's window (nothing changes when it is left).
inline void UstawOkres(QDateEdit *dataOd, QTimeEdit *czasOd, QDateEdit *dataDo, QTimeEdit *czasDo, bool pytaj)
{
    QDate od, do_;
    QTime tOd, tDo;
    if (!reports::WybierzOkresDatyCzasy(od, tOd, do_, tDo, pytaj) && pytaj)
        return;
    dataOd->setDate(od);
    czasOd->setTime(tOd);
    dataDo->setDate(do_);
    czasDo->setTime(tDo);
}

// A printout of a dialog: the checks' boxes; unless one refuses, 'wyjscie'
// with the dialog disabled. True when the output ran (the settings are
// written then, whatever its result).
inline bool Wydruk(QWidget *okno, const QList<TKomunikatOpcji> &komunikaty, const std::function<void()> &wyjscie)
{
    for (const TKomunikatOpcji &k : komunikaty)
        prompt().message(okno, Prompt::Warning, k.Tytul, k.Tekst, Prompt::Ok);
    if (OdmowaWydruku(komunikaty))
        return false;
    okno->setEnabled(false);
    try {
        wyjscie();
    } catch (const std::exception &e) {
        prompt().message(okno, Prompt::Critical, MainTexts().sBlad, QString::fromUtf8(e.what()), Prompt::Ok);
    }
    okno->setEnabled(true);
    return true;
}

} // namespace vask::statements::rapsprz
