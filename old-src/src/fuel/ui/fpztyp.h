#pragma once

#include <QDialog>

class QButtonGroup;

namespace vask::purchases {

// "Wybierz typ wydruku": the goods-receipt printout type, 0 cashier,
// 1 manager, 2 accounts.
class TfPzTyp : public QDialog
{
public:
    explicit TfPzTyp(QWidget *parent = nullptr);
    int DajTyp() const;
    void UstawTyp(int typ);

    // Shows the dialog: the type chosen, -1 when cancelled.
    static int Wybierz(QWidget *parent = nullptr);

private:
    QButtonGroup *m_grupa;
};

} // namespace vask::purchases
