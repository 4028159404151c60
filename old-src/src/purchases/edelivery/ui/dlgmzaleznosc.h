#pragma once

#include "db/records/odamiary.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vask::purchases {

class TMiary;

// "Edycja zależności": a dependency's name, size and its two units (the
// active units by name). "Zatwierdź" closes only a dependency that keeps the
// rules of TMiary::SprawdzZal.
class TFMiaryZal : public QDialog
{
    Q_OBJECT

public:
    TFMiaryZal(TMiary &miary, QWidget *parent = nullptr);

    // Fills both unit lists.
    void OpenQuerys();
    // Remembers the dependency's ID, so that it is no duplicate of itself.
    void SetZal(const db::TRecMiaryZal &RecMiaryZal);
    void GetZal(db::TRecMiaryZal &RecMiaryZal) const;

    QLabel *lbNazwa = nullptr;
    QLineEdit *edNazwa = nullptr;
    QLabel *lbWielkosc = nullptr;
    QSpinBox *edWielkosc = nullptr;
    QLabel *lbJednZak = nullptr;
    QComboBox *cbJednZak = nullptr;
    QLabel *lbJednSprz = nullptr;
    QComboBox *cbJednSprz = nullptr;
    QPushButton *btZatwierdz = nullptr;
    QPushButton *btAnuluj = nullptr;

public slots:
    void btZatwierdzClick();

private:
    TMiary &m_miary;
    db::TRecMiaryZal m_rec;
};

} // namespace vask::purchases
