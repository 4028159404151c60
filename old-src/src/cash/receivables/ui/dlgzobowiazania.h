#pragma once

// The payables window "Zobowiązania za dok. przychodu": the purchase
// receipts with what was paid and what remains, and "Zapłata" that records
// a payment on the selected one.

#include "cash/receivables/zaplatazapz.h"
#include "core/ui/vxlform.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vask::cash {

class TFZaplataZaPZ : public TfVxlForm
{
    Q_OBJECT

public:
    // A null session is the main one, a null clock the system's.
    explicit TFZaplataZaPZ(const QSqlDatabase &db = QSqlDatabase(), QWidget *parent = nullptr,
                           const Clock *clock = nullptr);

    // The input box: caption, prompt and the text to edit; false on Cancel.
    // The default is the toolkit's text input.
    std::function<bool(const QString &caption, const QString &label, QString &text)> InputQuery;

    // Reads the list again under the filter and the supplier.
    void UstawFiltr();
    void ZaplataExecute();
    void SetKontrahID(qint32 id);
    qint32 KontrahID() const { return m_kontrahID; }
    const QList<TPZRow> &Wiersze() const { return m_rows; }

    QComboBox *cbFiltr = nullptr;
    QCheckBox *chkKontrahent = nullptr;
    QLineEdit *edKontrahent = nullptr;
    QPushButton *btnKontrahent = nullptr;
    QTableWidget *grid = nullptr;
    QPlainTextEdit *mmLog = nullptr;
    QPushButton *btnZaplata = nullptr;
    QPushButton *btnZamknij = nullptr;

private:
    void pokazLog();

    TZaplataZaPZ m_logika;
    QSqlDatabase m_db;
    QList<TPZRow> m_rows;
    qint32 m_kontrahID = 0;
};

} // namespace vask::cash
