#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace vask::purchases {

class TMiary;
class TModMiary;

// "Miary zależności": the units by name and, below, the dependencies of the
// selected unit, with the new and edit actions of both (also in each grid's
// pop-up menu; a double click edits). When the units are kept by the head
// office every action but "Zamknij" is disabled and, a second after the
// window is shown, the user is told so once. Freed when closed; its closing
// ends the module object handed to SetControl.
class TFMiary : public QWidget
{
    Q_OBJECT

public:
    TFMiary(TMiary &miary, bool tylkoOdczyt, QWidget *parent = nullptr);
    ~TFMiary() override;

    void SetControl(TModMiary *aControl) { m_control = aControl; }
    // Reopens both grids on the given rows (0: the first).
    void Odswiez(qint32 miaraId, qint32 zalId);
    qint32 WybranaMiara() const;
    qint32 WybranaZal() const;
    // Read-only for want of the right, not by the head office: nothing to say.
    void BezInformacji() { m_informacja = true; }

    // How the head-office message waits its second; tests run it at once.
    std::function<void(int ms, std::function<void()> what)> Opoznij;

    QLabel *lbMiary = nullptr;
    QTableView *grMiary = nullptr;
    QLabel *lbZalezn = nullptr;
    QTableView *grZalezn = nullptr;
    QAction *acNew = nullptr;
    QAction *acEdit = nullptr;
    QAction *acNewZal = nullptr;
    QAction *acEditZal = nullptr;
    QAction *acClose = nullptr;

public slots:
    void acNewExecute();
    void acEditExecute();
    void acNewZalExecute();
    void acEditZalExecute();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void odswiezZaleznosci(qint32 zalId);
    void pokazBlad(const std::exception &e);

    TMiary &m_miary;
    bool m_tylkoOdczyt;
    bool m_informacja = false;
    TModMiary *m_control = nullptr;
    QStandardItemModel *m_miaryModel = nullptr;
    QStandardItemModel *m_zalModel = nullptr;
};

} // namespace vask::purchases
