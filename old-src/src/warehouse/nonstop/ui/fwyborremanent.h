#pragma once

// The list of non-stop stocktakings and the group chooser of a new one.

#include "core/ui/vxlform.h"

class QComboBox;
class QPushButton;
class QTableView;

namespace vask::warehouse {

class TRem;

class TfrmWyborRemanent : public TfVxlForm
{
    Q_OBJECT
public:
    TfrmWyborRemanent(TRem &rem, QWidget *parent = nullptr);
    // -1 for a new one, else the chosen row's ID.
    qint32 Wybrany() const { return m_wybrany; }

    QPushButton *btnNowy = nullptr;
    QPushButton *btnOtworz = nullptr;
    QPushButton *btnZamknij = nullptr;
    QTableView *dbgRemanenty = nullptr;

private:
    void otworz();

    TRem &m_rem;
    qint32 m_wybrany = -1;
};

class TfrmWyborGrupy : public TfVxlForm
{
    Q_OBJECT
public:
    TfrmWyborGrupy(TRem &rem, QWidget *parent = nullptr);
    // 0 for "Wszystkie grupy", -1 after "Anuluj".
    qint32 Grupa() const { return m_grupa; }

    QComboBox *cbGrupa = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnAnuluj = nullptr;

private:
    qint32 m_grupa = -1;
};

} // namespace vask::warehouse
