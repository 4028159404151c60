#pragma once

#include "core/ui/vxleditform.h"

class QLineEdit;

namespace vask {

class UserAdmin;

// The first start: with no active user the program asks for the first
// administrator (login, names, password twice) and makes group 1 with every
// right and that user.
class TfPierwszyAdministrator : public TFVxlEditForm
{
    Q_OBJECT
public:
    explicit TfPierwszyAdministrator(UserAdmin &admin, QWidget *parent = nullptr);

    QLineEdit *eIdentyfikator = nullptr;
    QLineEdit *eImie = nullptr;
    QLineEdit *eNazwisko = nullptr;
    QLineEdit *eHaslo = nullptr;
    QLineEdit *eHaslo2 = nullptr;

public slots:
    void accept() override;

protected:
    // Typing goes to the login at once.
    void showEvent(QShowEvent *event) override;

private:
    UserAdmin &m_admin;
};

// Asks for the first administrator when there is no active user. True when
// an active user exists afterwards.
bool EnsureFirstAdministrator(UserAdmin &admin, QWidget *parent = nullptr);

} // namespace vask
