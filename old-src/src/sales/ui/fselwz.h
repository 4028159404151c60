#pragma once

// "Wybierz Typ WZ": whether credit delivery notes (0) or cash-and-card
// delivery notes (1) are to be invoiced. Shown modally; the caller reads
// Wybor() after an accepted dialog.

#include <QDialog>

class QButtonGroup;
class QPushButton;

namespace vask::sales {

class TFSelWZ : public QDialog
{
    Q_OBJECT
public:
    explicit TFSelWZ(QWidget *parent = nullptr);

    int Wybor() const;
    void SetWybor(int item);
    QPushButton *ZatwierdzButton() const { return m_ok; }
    QPushButton *AnulujButton() const { return m_cancel; }

private:
    QButtonGroup *m_group;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace vask::sales
