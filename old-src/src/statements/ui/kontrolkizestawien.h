#pragma once

// The pieces the statement dialogs build their forms of: the period pickers,
// the actions with their buttons, the report period into the pickers, and
// the box of a failed printout.

#include "core/ui/prompt.h"
#include "seams/reports/okresraportu.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>

#include <initializer_list>

namespace vask::statements {

// A period box: the date and the time side by side.
inline void OkresZestawienia(QGroupBox *g, QDateEdit *&data, QTimeEdit *&czas)
{
    data = new QDateEdit(g);
    data->setCalendarPopup(true);
    data->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    czas = new QTimeEdit(g);
    czas->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *l = new QHBoxLayout(g);
    l->addWidget(data);
    l->addWidget(czas);
}

inline QAction *AkcjaZestawienia(QWidget *w, const QString &tekst, const QString &podpowiedz = {})
{
    auto *a = new QAction(tekst, w);
    a->setToolTip(podpowiedz);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    w->addAction(a);
    return a;
}

inline QPushButton *PrzyciskZestawienia(QWidget *w, QAction *a, const QString &tekst = {})
{
    auto *b = new QPushButton(tekst.isEmpty() ? a->text() : tekst, w);
    b->setToolTip(a->toolTip());
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    return b;
}

// The row of buttons: one on the left, the others on the right.
inline QHBoxLayout *PrzyciskiZestawienia(QPushButton *lewy, std::initializer_list<QPushButton *> prawe)
{
    auto *l = new QHBoxLayout;
    l->addWidget(lewy);
    l->addStretch();
    for (QPushButton *b : prawe)
        l->addWidget(b);
    return l;
}

// The report period into the four pickers: the suggestion without a window,
// or with 'pytaj' the chooser's window (nothing changes when it is left).
inline void OkresRaportuZestawienia(QDateEdit *dataOd, QTimeEdit *czasOd, QDateEdit *dataDo, QTimeEdit *czasDo,
                                    bool pytaj)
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

// A result other than 0 of a printout on the screen or the printer: the
// error box titled "Błąd" with the result.
inline void BladWydrukuZestawienia(QWidget *okno, int wynik, bool naDrukarke)
{
    if (wynik == 0)
        return;
    prompt().message(okno, Prompt::Critical, QStringLiteral("Błąd"),
                     (naDrukarke ? QStringLiteral("Błąd wydruku na drukarkę nr ")
                                 : QStringLiteral("Błąd wydruku na ekran nr "))
                         + QString::number(wynik),
                     Prompt::Ok);
}

} // namespace vask::statements
