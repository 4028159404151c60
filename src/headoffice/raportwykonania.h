#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vask::headoffice {

// The report of one import or export run with the head office: the module
// ("ImportVxlPkt", "ExportVxlPkt"), the collected error text (empty when
// none) and the event ("OK", "Niewykonany"). The head office's report store
// is not kept by this program: the default stores nothing. Never raises.
void ZapiszRaportWykonania(const QSqlDatabase &local, const QSqlDatabase &centrala, const QString &modul,
                           const QString &blad, const QString &zdarzenie);

using RaportWykonania = std::function<void(const QString &modul, const QString &blad, const QString &zdarzenie)>;
// Where the reports go from now on (none: nowhere); answers the previous sink.
RaportWykonania UstawRaportWykonania(RaportWykonania sink);

} // namespace vask::headoffice
