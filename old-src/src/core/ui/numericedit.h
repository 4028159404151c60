#pragma once

#include "core/ui/numericeditlogic.h"
#include "core/util/currency.h"

#include <QLineEdit>

#include <functional>

namespace vask {

// The input of money amounts, prices and quantities: a fixed number of
// decimals (0 to 9), fixed-point editing (digits overwrite, the decimals keep
// their width, "-" toggles the sign anywhere), thousands grouped while it has
// no focus, and a range check when the focus leaves.
//
// Equal limits (the default 0 and 0) mean no range check. On leaving with a
// value outside the range, OnInvalidEntry runs when set (it must correct the
// value itself); otherwise the range message is shown and the value is moved to
// the nearer limit. Value and AsFloat raise EConvertError for a text that is no
// number; AsCurrency and AsInteger read an empty text as 0.
class TNumericEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TNumericEdit(QWidget *parent = nullptr);

    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    double MinValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }
    double MaxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    QString Version() const { return QStringLiteral("1.00.01"); }
    const QString &FormatMask() const { return m_formatMask; }
    bool AutoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool on) { m_autoSelect = on; }

    double Value() const;
    void setValue(double value);
    double AsFloat() const { return Value(); }
    void setAsFloat(double value) { setValue(value); }
    Currency AsCurrency() const;
    void setAsCurrency(Currency value);
    // The value times 10 to the power Decimals (1 234,56 reads 123456).
    qint64 AsInteger() const;
    void setAsInteger(qint64 value);
    bool IsValid() const;

    // For a caller that found the value outside the range: the range message
    // with 'editName' as its caption, then the value moved to the nearer limit.
    void ShowWarning(const QString &editName);

    std::function<void(TNumericEdit *)> OnInvalidEntry;

    // The range message for the current limits and mask.
    QString rangeMessage() const;

    // Cut and paste through the editing rules (also used by the context menu).
    void cutSelection();
    void pasteText(const QString &clip);

signals:
    void entered();
    void exited();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    NumericEditLogic state() const;
    void apply(const NumericEditLogic &s);
    void reformat();
    void correctToRange();

    int m_decimals = 2;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_autoSelect = true;
    QString m_formatMask;
};

} // namespace vask
