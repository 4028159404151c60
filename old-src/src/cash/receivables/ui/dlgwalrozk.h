#pragma once

// The exchange-rate differences report dialog: the period, printout 110.

#include "cash/receivables/ptwalroznicekursowe.h"
#include "print/ui/fmain.h"

namespace vask::cash {

class TdRapRozK : public TfMain
{
    Q_OBJECT

public:
    // A null session is the main one.
    explicit TdRapRozK(const QSqlDatabase &db = QSqlDatabase(), QWidget *parent = nullptr);

    TPTSRozK PrnSource;

protected:
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    QSqlDatabase m_db;
};

} // namespace vask::cash
