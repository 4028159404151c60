#pragma once

// Traces that the sales and cash modules leave of their datasets: one-line
// dumps of a dataset's current record, of a query with its edit state, of a
// statement's parameters or of every record of an in-memory dataset; the
// repair of NUL characters in text fields; and the sales transaction log
// "SprzTransaction.log".
//
// Fields that hold a password, a PIN or an API key (by their names) are
// written masked, never in the clear.
//
// Linking this unit also sends the program's exception records to the daily
// files "SprzTransactionTrace_yyyy_mm_dd.log" (InitDataSetDumps).

#include "db/sql/sqlquery.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <exception>
#include <vector>

namespace vask::db {

// A dataset as the dumps read it: named fields of the current record, a
// record position and an edit state.
class TDumpDataSet
{
public:
    enum State { dsBrowse, dsEdit, dsInsert };

    virtual ~TDumpDataSet() = default;
    virtual QString Name() const = 0;
    virtual State DataState() const = 0;
    virtual int FieldCount() const = 0;
    virtual QString FieldName(int field) const = 0;
    // The current record's value; may raise for a field it cannot read.
    virtual QVariant FieldValue(int field) const = 0;
    // Raises unless the dataset is in edit or insert state.
    virtual void SetFieldValue(int field, const QVariant &value) = 0;
    // A field of the floating-point, currency or decimal kinds.
    virtual bool FieldIsDecimal(int field) const = 0;
    virtual int RecordCount() const = 0;
    // 0-based; -1 without records.
    virtual int RecNo() const = 0;
    virtual void SetRecNo(int recNo) = 0;
};

// An in-memory dataset: rows of values under named fields.
class TMemDataSet : public TDumpDataSet
{
public:
    explicit TMemDataSet(QString name, QStringList fields = {});
    // Every row of an executed query, the query's column names as fields;
    // numeric columns count as decimal.
    static TMemDataSet FromQuery(const QString &name, SqlQuery &query);

    void AddField(const QString &name, bool decimal = false);
    void AppendRow(const QVariantList &values);
    void SetState(State state) { m_state = state; }
    // Every row goes; the fields stay.
    void ClearRows();
    // One row goes; the current record stays on the row that follows it.
    void RemoveRow(int row);
    // The field of that name (letter case ignored), -1 when there is none.
    int FieldIndex(const QString &name) const;
    // A read-only field keeps its value when records are copied into it.
    void SetFieldReadOnly(int field, bool readOnly);
    bool FieldIsReadOnly(int field) const;

    QString Name() const override { return m_name; }
    State DataState() const override { return m_state; }
    int FieldCount() const override { return int(m_fields.size()); }
    QString FieldName(int field) const override;
    QVariant FieldValue(int field) const override;
    void SetFieldValue(int field, const QVariant &value) override;
    bool FieldIsDecimal(int field) const override;
    int RecordCount() const override { return int(m_rows.size()); }
    int RecNo() const override { return m_rows.empty() ? -1 : m_recNo; }
    void SetRecNo(int recNo) override;

private:
    QString m_name;
    struct Field
    {
        QString name;
        bool decimal;
        bool readOnly = false;
    };
    std::vector<Field> m_fields;
    std::vector<QVariantList> m_rows;
    int m_recNo = 0;
    State m_state = dsBrowse;
};

// A statement's parameters, in their order.
using TDumpParams = QList<QPair<QString, QVariant>>;

// True for a field name that holds a password, a PIN or an API key.
bool IsSecretFieldName(const QString &name);
// The text a dump writes for a field: masked for secrets.
QString DumpFieldText(const QString &name, const QVariant &value, bool decimal);

// The current record as comma text: name=value items, decimals as
// "0.########" (decimal comma), an item holding a blank, a comma or a
// double quote enclosed in double quotes.
QString DataSetToCommaText(const TDumpDataSet &dataset);
// "<name> " [" EDIT: " | " INSERT: "] then "field=value |" per field.
void OraQueryToString(const TDumpDataSet &query, QString &text);
// "<name>: " then "param=value |" per parameter.
void OraSQLToString(const QString &name, const TDumpParams &params, QString &text);
// "<name>:" then per record CR LF and field="value" joined by "|"; all
// records when not currentOnly (the position comes back afterwards).
void MemDSToString(TDumpDataSet &dataset, bool currentOnly, QString &text);
// Lists the fields whose text holds NUL characters ("|"-separated
// field="value") and sets each to its text without them.
void RemoveNulChars(TDumpDataSet &dataset, QString &text);

// Appends to the sales transaction log, creating it on the first call with
// its "Started @ <program and kind> <version>" line.
void LogSprzTransaction(const QString &text);
// The same at the log's debug level (IsLogDebugOn): a save's every step.
void LogSprzTransactionDebug(const QString &text);
// Frees the log (writing what it still holds); the next entry starts anew.
void FreeSprzTransactionLog();
// An exception of the sales-document module, through the exception log.
void LogDokRozchException(const void *sender, const QString &caller, const QString &info, const std::exception *e);

// Sends exception records to "SprzTransactionTrace[DATA].log". Runs when the
// program starts; callable again (tests).
void InitDataSetDumps();

} // namespace vask::db
