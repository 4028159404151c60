#pragma once

#include "core/ui/vxlcorrecteditlogic.h"

#include <QLineEdit>

namespace vask {

// The edit box that checks its text by kind (NIP, postal code, bank account,
// EAN) when the focus leaves it, by the rules of TVxlCorrectRules. A refused
// text is told through the prompt and the focus returns to the box.
class TVxlCorrectEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TVxlCorrectEdit(QWidget *parent = nullptr);

    TEditType EditType() const { return m_rules.EditType; }
    void SetEditType(TEditType kind) { m_rules.EditType = kind; }
    bool DontRefuse() const { return m_rules.DontRefuse; }
    void SetDontRefuse(bool on) { m_rules.DontRefuse = on; }
    bool DontAsk() const { return m_rules.DontAsk; }
    void SetDontAsk(bool on) { m_rules.DontAsk = on; }
    bool AskIfControlCodeNotValid() const { return m_rules.AskIfControlCodeNotValid; }
    void SetAskIfControlCodeNotValid(bool on) { m_rules.AskIfControlCodeNotValid = on; }

    // True for an empty text and for one that passes the check of its kind.
    bool GetIsValid() const;
    bool IsValid() const { return GetIsValid(); }

    // The leaving check: messages and the question through the prompt; true when
    // the focus may go.
    bool CheckOnExit();

    // The message of a refused text of 'kind'.
    static QString InvalidTextMessage(TEditType kind);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    TVxlCorrectRules m_rules;
    bool m_checking = false;
};

} // namespace vask
