#pragma once

#include "db/records/odamiary.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vask::purchases {

// "Edycja jednostki miary": a unit's name, short name, code and active flag.
// At a station of the fuel company or its partner the short name is one of a
// fixed list; elsewhere it is typed (up to 4 characters). "Zatwierdź" closes
// only a unit with a name and a short name.
class TfMJednostki : public QDialog
{
    Q_OBJECT

public:
    TfMJednostki(quint8 rodzajStacji, QWidget *parent = nullptr);

    void SetMiary(const db::TRecMiary &RecMiary);
    void GetMiary(db::TRecMiary &RecMiary) const;

    QLabel *lbNazwa = nullptr;
    QLineEdit *edNazwa = nullptr;
    QLabel *lbNazwaSkr = nullptr;
    QComboBox *cbNazwaSkr = nullptr;
    QLabel *lbKod = nullptr;
    QLineEdit *edKod = nullptr;
    QCheckBox *cbAkt = nullptr;
    QPushButton *btZatwierdz = nullptr;
    QPushButton *btAnuluj = nullptr;

public slots:
    void btZatwierdzClick();

private:
    db::TRecMiary m_rec;
    bool m_listaStala = false;
};

} // namespace vask::purchases
