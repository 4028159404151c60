#pragma once

// The report of payment-form changes made on issued documents: each change
// headed by its document and who made it, the form before ("z") and after
// ("na").

#include "print/report/vxlreport.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace vask {
class TVxlQuery;
}

namespace vask::reports {

// The document kind's short name of the report (" " for one it does not name).
QString TypDokZmianyFPL(int typDok);

class TRapZmianaFPL
{
public:
    explicit TRapZmianaFPL(const QSqlDatabase &session);
    ~TRapZmianaFPL();

    TVxlQuery *qRap;
    TVxlReport frRap;

    // The changes from 'OkresOd' to 'OkresDo', both included, in the preview
    // as "RAPORT ZMIAN FORM PŁATNOŚCI"; false with LastError().
    bool Drukuj(const QDateTime &OkresDo, const QDateTime &OkresOd);
    QString LastError() const { return m_lastError; }

private:
    std::unique_ptr<TVxlQuery> m_rap;
    QString m_lastError;
};

} // namespace vask::reports
