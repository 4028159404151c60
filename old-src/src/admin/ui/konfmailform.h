#pragma once

#include "core/ui/vxleditform.h"

class QLineEdit;

namespace vask {

class TRegAccess;

// "Konfiguracja komunikatów mailowych": the sender's address and password
// and the recipients of the global section Komunikaty. The stored password
// is never shown: the field starts empty and an empty field keeps it.
class TdlgKonfMail : public TFVxlEditForm
{
    Q_OBJECT
public:
    explicit TdlgKonfMail(TRegAccess &global, QWidget *parent = nullptr);

    QLineEdit *eMailNadawcy = nullptr;
    QLineEdit *eHasloNadawcy = nullptr;
    QLineEdit *eMailOdbiorcy = nullptr;

public slots:
    void accept() override;

private:
    TRegAccess &m_global;
};

// Opens the dialog modally for a member of group 1; true when the settings
// were saved.
bool PokazKonfMail(QWidget *parent, TRegAccess &global);

} // namespace vask
