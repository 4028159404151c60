#pragma once

// "Przegląd tankowań": the terminal's transactions of a period with the
// filters on the payment, the documents and the fuelling, and for the
// current one the money put in, its documents and its vouchers. Only reads.

#include "core/ui/vxlform.h"
#include "core/util/clock.h"
#include "devices/forecourt/terminal/przegtanktr.h"

#include <QList>
#include <QSqlDatabase>

#include <functional>
#include <optional>

class QButtonGroup;
class QDateTimeEdit;
class QPushButton;
class QTableWidget;

namespace vask::forecourt {

class TFPrzegTankRozoReraroru : public TfVxlForm
{
    Q_OBJECT
public:
    TFPrzegTankRozoReraroru(const QSqlDatabase &session, const Clock &clock, QWidget *parent = nullptr);

    void Odswiez();
    TFiltryTankTr Filtry() const;
    const QList<TTankTrWiersz> &Transakcje() const { return m_tr; }
    bool FirstRun() const { return m_firstRun; }

    QDateTimeEdit *deOd = nullptr;
    QDateTimeEdit *deDo = nullptr;
    QButtonGroup *rgFormaPlatnosci = nullptr;
    QButtonGroup *rgDokumenty = nullptr;
    QButtonGroup *rgTankowania = nullptr;
    QTableWidget *gridTr = nullptr;
    QTableWidget *gridDokumenty = nullptr;
    QTableWidget *gridWplaty = nullptr;
    QTableWidget *gridBonyWplacone = nullptr;
    QTableWidget *gridBonyWydane = nullptr;
    int OdczytyDokumentow = 0;   // how often the documents were read

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pokazSzczegoly();
    // A database error of a refresh becomes a message.
    void zKomunikatem(const std::function<void()> &body);

    QSqlDatabase m_session;
    QList<TTankTrWiersz> m_tr;
    bool m_firstRun = true;
    std::optional<std::pair<qint32, qint32>> m_dokumentyDla; // DOK_KPID, DOK_NRTRANS last read
};

} // namespace vask::forecourt
