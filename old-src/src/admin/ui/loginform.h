#pragma once

#include "core/ui/vxleditform.h"

class QLineEdit;

namespace vask {

class UserSession;

// The login dialog. Confirming logs the user in through the session; a
// refusal is told through the prompt, the password is cleared and the
// dialog stays.
class TfLogin : public TFVxlEditForm
{
    Q_OBJECT
public:
    explicit TfLogin(UserSession &session, QWidget *parent = nullptr);

    QLineEdit *eIdentyfikator = nullptr;
    QLineEdit *eHaslo = nullptr;

public slots:
    void accept() override;

private:
    UserSession &m_session;
};

} // namespace vask
