#pragma once

// "Zwolnienie z akcyzy": the dialog of the browser's action "Akcyza". Its four
// buttons store the choice in the browser's AkcyzaStat and close it; closing
// it otherwise leaves the choice 0.

#include <QDialog>

class QLabel;
class QPushButton;

namespace vask::invoicing {

class TFViewDokRozch;

class TAkcyzaForm : public QDialog
{
    Q_OBJECT

public:
    TAkcyzaForm(TFViewDokRozch *aViewDokRozch, const QString &label, bool anuluj, bool drukuj, bool wystaw);

    TFViewDokRozch *aViewDokRozch;
    QLabel *lInfo = nullptr;
    QPushButton *btnAnuluj = nullptr;
    QPushButton *btnDrukuj = nullptr;
    QPushButton *btnWystaw = nullptr;
    QPushButton *btnWyjdz = nullptr;

private:
    void wybierz(int stat);
};

} // namespace vask::invoicing
