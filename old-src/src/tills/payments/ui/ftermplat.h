#pragma once

#include "core/ui/vxlform.h"

#include <functional>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vask::cash {

class TTerminyPlat;
class TedTermPlat;

// "Terminy płatności": the modal list of the payment terms with their new,
// edit and delete actions. A failed write is shown under "Błąd" and the list
// read again.
class TFTermPlat : public TfVxlForm
{
    Q_OBJECT

public:
    TFTermPlat(TTerminyPlat &terminy, QWidget *parent = nullptr);

    // Reads the list again; the cursor goes to 'termin' when it is there.
    void Odswiez(int termin);
    // The current term, -1 without one.
    int Biezacy() const;
    QList<int> Terminy() const;

    // How the term dialog is shown (exec by default); tests answer it.
    std::function<int(TedTermPlat &)> PokazDialog;

    QLabel *lbTerminy = nullptr;
    QTableView *dgTerminy = nullptr;
    QStandardItemModel *model = nullptr;
    QPushButton *btnNowy = nullptr;
    QPushButton *btnEdycja = nullptr;
    QPushButton *btnUsun = nullptr;
    QPushButton *btnZamknij = nullptr;

public slots:
    void acNowyExecute();
    void acEdycjaExecute();
    void acUsunExecute();

private:
    void blad(const QString &text);

    TTerminyPlat &m_terminy;
};

} // namespace vask::cash
