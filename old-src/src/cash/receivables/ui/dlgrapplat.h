#pragma once

// The payments report dialog "Raport płatności": the period, detailed,
// per contractor or overdue with interest, all contractors or one;
// printouts 142 and 191.

#include "cash/receivables/ptplat.h"
#include "print/ui/fmain.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vask {
class TNumericEdit;
}

namespace vask::cash {

class TfRapPlat : public TfMain
{
    Q_OBJECT

public:
    // A null session is the main one.
    explicit TfRapPlat(const QSqlDatabase &db = QSqlDatabase(), QWidget *parent = nullptr);

    qint32 KontrahentID() const { return FKontrahentID; }
    void SetKontrahentID(qint32 id);

    // The rate edit into (Dokumenty, StopaOdsetek), before each printout.
    void ZapiszStope();

    QRadioButton *rbSzczegolowo = nullptr;
    QRadioButton *rbZbiorczo = nullptr;
    QRadioButton *rbPrzeterminowane = nullptr;
    QLabel *lbStopa = nullptr;
    TNumericEdit *edStopa = nullptr;
    QRadioButton *rbWszyscy = nullptr;
    QRadioButton *rbWybrany = nullptr;
    QLineEdit *edKontrahent = nullptr;
    QPushButton *btnKontrahent = nullptr;

protected:
    bool GetPrnSource(void *&aPrnSource, quint16 &aPrnTemplateID) override;
    void ReleaseReportData(void *aPrnSource) override;

private:
    QSqlDatabase m_db;
    qint32 FKontrahentID = 0;
};

} // namespace vask::cash
