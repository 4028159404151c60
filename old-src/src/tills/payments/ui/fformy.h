#pragma once

#include "tills/payments/formyplat.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace vask::cash {

class TModFormyPlat;

// "Formy Płatności ": the MDI list of the payment forms. Its closing ends the
// module object handed to SetControl; the window is freed when closed.
class TFformy : public QWidget
{
    Q_OBJECT

public:
    explicit TFformy(TFormyPlat &formy, QWidget *parent = nullptr);
    ~TFformy() override;

    void SetControl(TModFormyPlat *control) { m_control = control; }
    // Reads the list again; the cursor goes to 'id' when it is there, else
    // to the first row.
    void QueryRefresh(qint32 id = 0);
    // The ID of the current row, 0 without one.
    qint32 CurrentID() const;
    const TFormyPlatTeksty &Teksty() const { return m_teksty; }
    QSize sizeHint() const override;

    QLabel *lbGrid = nullptr;
    QTableView *DBGFormy = nullptr;
    TFormyPlatModel *model = nullptr;
    QPushButton *btnNowa = nullptr;
    QPushButton *btnEdycja = nullptr;
    QPushButton *btnTerminyPlatn = nullptr;
    QPushButton *btnZamknij = nullptr;

public slots:
    void acNowaExecute();
    void acEdycjaExecute();
    void acTerminyPlatnExecute();
    void acZamknijExecute();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TFormyPlat &m_formy;
    TFormyPlatTeksty m_teksty;
    TModFormyPlat *m_control = nullptr;
};

} // namespace vask::cash
