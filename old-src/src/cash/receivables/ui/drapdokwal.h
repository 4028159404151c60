#pragma once

// The dialog of the documents paid in foreign currency: the period, one
// user or all, the normal printout (112) or the short one (146).

#include "cash/receivables/ptrapdokwal.h"
#include "print/ui/fmain.h"

class QGroupBox;
class QRadioButton;

namespace vask {
class TDBLookupComboVelox;
class TVxlQuery;
}

namespace vask::cash {

class TdRapDokWaluta : public TfMain
{
    Q_OBJECT

public:
    // A null session is the main one.
    explicit TdRapDokWaluta(const QSqlDatabase &db = QSqlDatabase(), QWidget *parent = nullptr);

    TPTSDokWal PrnSource;

    QGroupBox *gbUzytkownik = nullptr;
    TDBLookupComboVelox *cbUzytkownik = nullptr;
    TVxlQuery *quUzytkownicy = nullptr;
    QGroupBox *rgRaport = nullptr;
    QRadioButton *rbNormalny = nullptr;
    QRadioButton *rbSkrocony = nullptr;

protected:
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;

private:
    QSqlDatabase m_db;
};

} // namespace vask::cash
