#pragma once

// The one object a fleet report is limited to: kind 1 a customer, 2 a fleet
// department, 3 a vehicle, 4 a driver, 5 a brand.

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace vask::reports {

// The kind's picker, modal over 'okno', positioned on 'biezace'; on OK its
// ID into 'id'. False on cancel or for another kind. Raises DbException.
bool WybierzObiektFloty(QWidget *okno, const QSqlDatabase &db, int rodzaj, qint32 biezace, qint32 &id);
// The stored display name (a driver's surname, a blank and first name);
// empty for an unknown ID or kind. Raises DbException.
QString NazwaObiektuFloty(const QSqlDatabase &db, int rodzaj, qint32 id);

} // namespace vask::reports
