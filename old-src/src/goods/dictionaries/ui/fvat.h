#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

namespace vask::goods {

class TModStawkiVAT;
class TStawkiVAT;
class TStawkiVATModel;

// The window "Edycja stawek VAT": the rate list (without EE) and the edit of
// the current rate. Freed when closed; its closing ends the module object
// handed to SetControl.
class TFVat : public QWidget
{
    Q_OBJECT

public:
    TFVat(TStawkiVAT &stawki, QWidget *parent = nullptr);
    ~TFVat() override;

    void SetControl(TModStawkiVAT *control) { m_control = control; }
    // Closes and reopens the list; a failure is shown under "Błąd".
    void QueryRefresh();
    // The ID of the current row, 0 without one.
    qint32 CurrentID() const;
    // Wide enough for every column of the rates and tall enough for them.
    QSize sizeHint() const override;

    QLabel *lblGrid = nullptr;
    QTableView *grVat = nullptr;
    QPushButton *btnEdycja = nullptr;
    QPushButton *btnZamknij = nullptr;
    TStawkiVATModel *model = nullptr;

public slots:
    void acEditExecute();
    void acCloseExecute();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormClose();

    TStawkiVAT &m_stawki;
    TModStawkiVAT *m_control = nullptr;
};

} // namespace vask::goods
