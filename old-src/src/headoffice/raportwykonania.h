#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vask::headoffice {

// The report of one import or export run with the head office: the module
// ("ImpPozTowZCentrali", "ImportVxlPkt", "ExportVxlPkt"), the collected
// error text (empty when none) and the event ("OK", "Niewykonany"). Hands
// it to TdmImpExpRapWyk; never raises, and never commits or rolls back the
// caller's work on either session.
void ZapiszRaportWykonania(const QSqlDatabase &local, const QSqlDatabase &centrala, const QString &modul,
                           const QString &blad, const QString &zdarzenie);

using RaportWykonania = std::function<void(const QString &modul, const QString &blad, const QString &zdarzenie)>;
// Where the reports go from now on (none: nowhere); answers the previous sink.
RaportWykonania UstawRaportWykonania(RaportWykonania sink);

// The one place a report would be stored. The head office's report store
// is not kept by this program: the report goes to the sink when one is set
// (a test's record), otherwise it is dropped.
class TdmImpExpRapWyk
{
public:
    void ZapiszRaport(const QSqlDatabase &local, const QSqlDatabase &centrala, const QString &blad,
                      const QString &zdarzenie, const QString &modul);
};

} // namespace vask::headoffice
