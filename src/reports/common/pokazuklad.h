#pragma once

// The preview of a data-module report: its layout loaded, the query's rows
// and the variables handed to it, the preview shown.

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace vask {
class TVxlQuery;
class TVxlReport;
} // namespace vask

namespace vask::reports {

// False with the reason in 'blad' when the layout does not load or the
// preview fails. The variables are set after the rows, in their order.
bool PokazUklad(TVxlReport &raport, TVxlQuery *q, const QString &uklad, QString &blad,
                const QList<std::pair<QString, QVariant>> &zmienne = {});

} // namespace vask::reports
