#pragma once

// The sale positions a discount calculator rewrites: a small dataset of the
// layout of SPRZ_POZYCJE, with a cursor, an edit buffer and fields by name
// (without regard to case). Two kinds: positions held in memory (the sales
// documents fill one from fuellings) and the rows of one receipt in
// SPRZ_POZYCJE, each save an UPDATE of the row by its ID.

#include "core/util/currency.h"
#include "db/session/datasetdumps.h"
#include "db/sql/statementcache.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace vask::discounts {

// Money fields travel as Currency, whole numbers as qint64, texts as QString.
class TPozycje : public db::TDumpDataSet
{
public:
    bool Active() const { return m_active; }
    virtual void Open();
    virtual void Close();
    // Reads the rows again; the cursor stays on the record of the same ID,
    // else on the same record number, else on the last record.
    virtual void Refresh();
    // The session the rows belong to; none for positions held in memory.
    virtual std::optional<QSqlDatabase> Session() const { return std::nullopt; }

    void First();
    // A record in edit is saved first, as a grid's cursor does.
    void Next();
    bool Eof() const { return m_eof || m_rows.empty(); }
    void Edit();
    // Saves the edit buffer; raises (std::runtime_error or db::DbException)
    // and stays in edit when the row cannot be saved.
    void Post();
    void Cancel();
    bool Locate(qint64 id);

    // Views attached to the dataset (a grid) stop following it while disabled.
    void DisableControls() { ++m_disabled; }
    void EnableControls() { if (m_disabled > 0) --m_disabled; }
    bool ControlsDisabled() const { return m_disabled > 0; }

    // Fields by name without regard to case; -1 when there is none.
    int FindField(const QString &name) const;
    QVariant Value(const QString &name) const;
    bool IsNull(const QString &name) const;
    Currency AsCurrency(const QString &name) const;
    qint64 AsInteger(const QString &name) const;
    void SetValue(const QString &name, const QVariant &value);
    void SetCurrency(const QString &name, Currency value) { SetValue(name, QVariant::fromValue(value)); }
    void SetInteger(const QString &name, qint64 value) { SetValue(name, QVariant(value)); }

    // TDumpDataSet
    QString Name() const override { return m_name; }
    State DataState() const override { return m_state; }
    int FieldCount() const override { return int(m_fields.size()); }
    QString FieldName(int field) const override;
    QVariant FieldValue(int field) const override;
    void SetFieldValue(int field, const QVariant &value) override;
    bool FieldIsDecimal(int field) const override;
    int RecordCount() const override { return m_active ? int(m_rows.size()) : 0; }
    int RecNo() const override { return m_rows.empty() || !m_active ? -1 : m_recNo; }
    void SetRecNo(int recNo) override;

protected:
    explicit TPozycje(QString name) : m_name(std::move(name)) {}

    struct Field
    {
        QString name;
        bool decimal = false;
    };
    // Replaces the rows (a new read); the cursor is kept in range.
    void setRows(std::vector<QVariantList> rows);
    void addField(const QString &name, bool decimal);
    // Writes 'buffer' over the stored row 'current'; raises on failure.
    virtual void saveRow(const QVariantList &before, const QVariantList &after) = 0;
    // The rows as stored now (Open and Refresh).
    virtual std::vector<QVariantList> loadRows() = 0;

    std::vector<Field> m_fields;
    std::vector<QVariantList> m_rows;

private:
    int fieldIndex(const QString &name) const;
    const QVariantList &current() const;

    QString m_name;
    bool m_active = false;
    bool m_eof = false;
    int m_recNo = 0;
    int m_disabled = 0;
    State m_state = dsBrowse;
    QVariantList m_buffer;
};

// Positions held in memory; AppendRow takes the values in field order.
class TMemPozycje : public TPozycje
{
public:
    // With no fields given, the fields of the sale-position layout that the
    // calculators use (see kPozycjeFields).
    explicit TMemPozycje(QString name = QStringLiteral("mdPozycje"), const QStringList &fields = {});
    void AppendRow(const QVariantList &values);
    // Appends a position from name/value pairs; the other fields are null.
    void AppendPosition(const QVariantMap &values);
    void DeleteRow(int recNo);
    // Fails every later save with this message (a refused row); empty: none.
    void FailSavesWith(const QString &message) { m_failure = message; }

protected:
    void saveRow(const QVariantList &before, const QVariantList &after) override;
    std::vector<QVariantList> loadRows() override { return m_rows; }

private:
    QString m_failure;
};

// The positions of one receipt in SPRZ_POZYCJE (a terminal's StationID and
// its ParagID), ordered by ID, read when opened and on Refresh.
class TSprzPozycje : public TPozycje
{
public:
    TSprzPozycje(QSqlDatabase db, qint64 stationId, qint64 paragId);
    std::optional<QSqlDatabase> Session() const override { return m_db; }

protected:
    void saveRow(const QVariantList &before, const QVariantList &after) override;
    std::vector<QVariantList> loadRows() override;

private:
    QSqlDatabase m_db;
    qint64 m_stationId;
    qint64 m_paragId;
    // The read, prepared once for the life of the positions (the updates are
    // kept by the connection's pipeline).
    db::StatementCache m_zapytania;
};

// The fields of a position that the calculators read or write.
extern const QStringList kPozycjeFields;
// Those of them that hold money or a quantity.
bool IsPozycjeDecimalField(const QString &name);

} // namespace vask::discounts
