#pragma once

// The date and time pickers of the report windows' periods: "yyyy-MM-dd"
// with its calendar and "HH:mm:ss", each wide enough for its whole text.

#include <QDateEdit>
#include <QTimeEdit>

namespace vask::reports {

inline QDateEdit *PoleDatyOkresu(QWidget *rodzic)
{
    auto *d = new QDateEdit(rodzic);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("2000-00-00")) + 48);
    return d;
}

inline QTimeEdit *PoleCzasuOkresu(QWidget *rodzic)
{
    auto *t = new QTimeEdit(rodzic);
    t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 40);
    return t;
}

} // namespace vask::reports
