#pragma once

#include <QComboBox>
#include <QSqlDatabase>

namespace vask::contractors {

// The payment-term box: the terms in days of the dictionary TERMPLAT, read
// on the session it is given (empty without one). A term of 0 days is
// offered only with ShowZero.
class TComboTermPlat : public QComboBox
{
    Q_OBJECT

public:
    explicit TComboTermPlat(QWidget *parent = nullptr);

    QSqlDatabase Session() const { return m_session; }
    // Stores the session and fills the list again.
    void SetSession(const QSqlDatabase &session);
    bool ShowZero() const { return m_showZero; }
    // The list is read again when next entered or dropped.
    void SetShowZero(bool on);
    QString FormatMask() const { return m_mask; }
    void SetFormatMask(const QString &mask) { m_mask = mask; }

    // The text as a whole number; 0 when it is none.
    int TermPlat() const;
    // Selects the term, appending it when the list lacks it and it is above
    // 0 (or ShowZero is set); otherwise nothing is selected.
    void SetTermPlat(int days);

    // Fills the list now when it is not read (entering and dropping do that).
    void Wypelnij();
    bool Wczytana() const { return m_read; }

    void showPopup() override;

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    QString format(int days) const;

    QSqlDatabase m_session;
    bool m_showZero = false;
    QString m_mask;
    bool m_read = false;
};

} // namespace vask::contractors
