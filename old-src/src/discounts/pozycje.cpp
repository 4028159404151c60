/*
 * Implements a small in-memory row set with a cursor, plus one subclass that only keeps rows in
 * memory and one that loads and saves receipt positions in the database. Reading goes through the
 * current row. Changing a value needs Edit, which copies the row to a buffer, then SetValue, then
 * Post, which passes the old and new row to the subclass's saveRow. Moving the cursor posts a
 * pending edit first, so a failed save also stops the move. Money values are held as Currency, and
 * the As... methods convert whatever type a field holds.
 */
#include "discounts/pozycje.h"

#include "core/util/rounding.h"
#include "db/sql/sqlquery.h"
#include "db/sql/transaction.h"

#include <QSqlField>
#include <QSqlRecord>

#include <stdexcept>

namespace vask::discounts {

// The field list TMemPozycje uses when its caller names no fields. The position in this list is
// the index of the value in a row.
const QStringList kPozycjeFields = {
    QStringLiteral("ID"),           QStringLiteral("PozTowID"),      QStringLiteral("TypPozTow"),
    QStringLiteral("TankID"),       QStringLiteral("Ilosc"),         QStringLiteral("CenaKartoteka"),
    QStringLiteral("CenaBezRabatu"), QStringLiteral("Cena"),         QStringLiteral("RabatTyp"),
    QStringLiteral("RabatWartosc"), QStringLiteral("RabatReczny"),   QStringLiteral("CenaBazowa"),
    QStringLiteral("Odchylenie"),   QStringLiteral("OdchylenieProc"), QStringLiteral("CenaDystr"),
    QStringLiteral("MagazynID"),
};

// The list is in upper case and the name is raised to match, so the test ignores case.
// OdchylenieProc is absent, so its values are not turned into Currency.
bool IsPozycjeDecimalField(const QString &name)
{
    static const QStringList decimals = {
        QStringLiteral("ILOSC"),      QStringLiteral("CENAKARTOTEKA"), QStringLiteral("CENABEZRABATU"),
        QStringLiteral("CENA"),       QStringLiteral("RABATWARTOSC"),  QStringLiteral("CENABAZOWA"),
        QStringLiteral("ODCHYLENIE"), QStringLiteral("CENADYSTR"),
    };
    return decimals.contains(name.toUpper());
}

// --- TPozycje ----------------------------------------------------------------

void TPozycje::Open()
{
    // Opening an open set does nothing, so the rows and the cursor are kept. Refresh is the way to
    // load again.
    if (m_active)
        return;
    // Loading comes before the state changes, so an exception from loadRows leaves the set closed.
    m_rows = loadRows();
    m_active = true;
    m_state = dsBrowse;
    m_recNo = 0;
    m_eof = m_rows.empty();
}

// Drops a pending edit without saving it. The rows stay in memory until the next Open replaces
// them.
void TPozycje::Close()
{
    m_active = false;
    m_state = dsBrowse;
    m_buffer.clear();
    m_eof = true;
}

// Reloads the rows and discards a pending edit. The cursor follows the row's ID rather than its
// position, since rows may have been added or removed in between.
void TPozycje::Refresh()
{
    if (!m_active)
        return Open();
    if (m_state != dsBrowse)
        Cancel();
    const int idField = FindField(QStringLiteral("ID"));
    QVariant id;
    if (idField >= 0 && RecNo() >= 0)
        id = m_rows[size_t(m_recNo)].value(idField);
    // setRows first brings the old position into range. If the remembered ID no longer exists,
    // Locate finds nothing and the cursor stays there.
    setRows(loadRows());
    if (idField >= 0 && id.isValid() && !id.isNull())
        Locate(id.toLongLong());
}

// Keeps the cursor position where possible: position 4 with only three new rows becomes 2, and an
// empty set gives 0 with the end flag set.
void TPozycje::setRows(std::vector<QVariantList> rows)
{
    m_rows = std::move(rows);
    if (m_rows.empty())
        m_recNo = 0;
    else
        m_recNo = qBound(0, m_recNo, int(m_rows.size()) - 1);
    m_eof = m_rows.empty();
}

void TPozycje::addField(const QString &name, bool decimal)
{
    m_fields.push_back({name, decimal});
}

void TPozycje::First()
{
    if (m_state != dsBrowse)
        Post();
    m_recNo = 0;
    m_eof = m_rows.empty() || !m_active;
}

// The end flag is set only by a step beyond the last row. With three rows, Next at position 2
// stays at 2 and sets it, so a loop that runs until the end visits the last row too.
void TPozycje::Next()
{
    if (m_state != dsBrowse)
        Post();
    if (m_recNo + 1 < int(m_rows.size()))
        ++m_recNo;
    else
        m_eof = true;
}

void TPozycje::SetRecNo(int recNo)
{
    if (m_state != dsBrowse)
        Post();
    if (m_rows.empty())
        return;
    // A position out of range is clamped, not refused. Landing on a row also clears the end flag.
    m_recNo = qBound(0, recNo, int(m_rows.size()) - 1);
    m_eof = false;
}

// Searches from the start and stops at the first match. A pending edit is posted only when the row
// is found, through SetRecNo; otherwise cursor and edit stay as they are.
bool TPozycje::Locate(qint64 id)
{
    const int idField = FindField(QStringLiteral("ID"));
    if (idField < 0)
        return false;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].value(idField).toLongLong() == id) {
            SetRecNo(int(i));
            return true;
        }
    }
    return false;
}

void TPozycje::Edit()
{
    // A second Edit must not copy the row again, because that would overwrite changes already in
    // the buffer.
    if (m_state != dsBrowse)
        return;
    if (!m_active || m_rows.empty())
        throw std::runtime_error("Zbiór pozycji jest pusty lub zamknięty");
    m_buffer = m_rows[size_t(m_recNo)];
    m_state = dsEdit;
}

// Ends an edit by saving the buffer and then copying it into the row. If saveRow throws, the row,
// the buffer and the edit state are unchanged, so the caller can correct the value and post again,
// or cancel.
void TPozycje::Post()
{
    if (m_state == dsBrowse)
        return;
    const QVariantList &before = m_rows[size_t(m_recNo)];
    // An edit that changed nothing does not reach saveRow.
    if (before != m_buffer)
        saveRow(before, m_buffer);
    m_rows[size_t(m_recNo)] = m_buffer;
    m_buffer.clear();
    m_state = dsBrowse;
}

// The row itself is not touched during an edit, so dropping the buffer is enough to undo it.
void TPozycje::Cancel()
{
    m_buffer.clear();
    m_state = dsBrowse;
}

int TPozycje::FindField(const QString &name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int TPozycje::fieldIndex(const QString &name) const
{
    const int i = FindField(name);
    if (i < 0)
        throw std::runtime_error(QStringLiteral("%1: brak pola %2").arg(m_name, name).toStdString());
    return i;
}

// During an edit this is the buffer, so a value that was just set can be read back before Post.
const QVariantList &TPozycje::current() const
{
    if (m_state != dsBrowse)
        return m_buffer;
    if (!m_active || m_rows.empty())
        throw std::runtime_error(QStringLiteral("%1: brak bieżącego rekordu").arg(m_name).toStdString());
    return m_rows[size_t(m_recNo)];
}

QString TPozycje::FieldName(int field) const { return m_fields.at(size_t(field)).name; }

// An index outside the row gives an invalid QVariant, which the typed readers treat as null.
QVariant TPozycje::FieldValue(int field) const { return current().value(field); }

bool TPozycje::FieldIsDecimal(int field) const { return m_fields.at(size_t(field)).decimal; }

void TPozycje::SetFieldValue(int field, const QVariant &value)
{
    if (m_state == dsBrowse)
        throw std::runtime_error(QStringLiteral("%1: zbiór nie jest w trybie edycji").arg(m_name).toStdString());
    if (field < 0 || field >= int(m_fields.size()))
        throw std::out_of_range("field");
    // The stored row may be shorter than the field list, so the buffer is padded with nulls up to
    // the field being set.
    while (m_buffer.size() <= field)
        m_buffer << QVariant();
    m_buffer[field] = value;
}

QVariant TPozycje::Value(const QString &name) const { return FieldValue(fieldIndex(name)); }

bool TPozycje::IsNull(const QString &name) const
{
    const QVariant v = Value(name);
    return !v.isValid() || v.isNull();
}

// Null and blank text count as zero. Currency is returned as it is, integers and floating-point
// values have their own conversions, and the rest is parsed as decimal text. Text that cannot be
// parsed raises an error naming the set and the field.
Currency TPozycje::AsCurrency(const QString &name) const
{
    const QVariant v = Value(name);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return Currency::fromInt(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Currency::fromExtended(v.toDouble());
    default:
        break;
    }
    const QString text = v.toString().trimmed();
    if (text.isEmpty())
        return {};
    if (const auto c = Currency::fromDecimalString(text))
        return *c;
    throw std::runtime_error(QStringLiteral("%1: pole %2 nie jest liczbą: %3").arg(m_name, name, text).toStdString());
}

// Null and blank text give 0. A Currency loses its fraction without rounding, so 2.75 gives 2 and
// -2.75 gives -2. The text "2.75" fails the integer conversion and reaches the same result through
// the decimal parser.
qint64 TPozycje::AsInteger(const QString &name) const
{
    const QVariant v = Value(name);
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        const Currency c = v.value<Currency>();
        return c.raw() / Currency::kScale;
    }
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    if (ok)
        return i;
    const QString text = v.toString().trimmed();
    if (text.isEmpty())
        return 0;
    if (const auto c = Currency::fromDecimalString(text))
        return c->raw() / Currency::kScale;
    throw std::runtime_error(QStringLiteral("%1: pole %2 nie jest liczbą: %3").arg(m_name, name, text).toStdString());
}

void TPozycje::SetValue(const QString &name, const QVariant &value) { SetFieldValue(fieldIndex(name), value); }

// --- TMemPozycje -------------------------------------------------------------

TMemPozycje::TMemPozycje(QString name, const QStringList &fields) : TPozycje(std::move(name))
{
    for (const QString &f : fields.isEmpty() ? kPozycjeFields : fields)
        addField(f, IsPozycjeDecimalField(f));
    // The fields are registered by now, so the set is ready for use once constructed. Inside a
    // constructor a virtual call stops at this class, so a further subclass's loadRows would not
    // be used here.
    Open();
}

// Pads a short row with nulls and turns text and integers in decimal fields into Currency. Text
// that does not parse, and values of other types, are stored unchanged and left to AsCurrency when
// read.
void TMemPozycje::AppendRow(const QVariantList &values)
{
    QVariantList row = values;
    while (row.size() < qsizetype(m_fields.size()))
        row << QVariant();
    for (size_t i = 0; i < m_fields.size(); ++i) {
        QVariant &v = row[qsizetype(i)];
        if (m_fields[i].decimal && v.isValid() && !v.isNull() && v.metaType() != QMetaType::fromType<Currency>()) {
            if (v.typeId() == QMetaType::QString) {
                if (const auto c = Currency::fromDecimalString(v.toString()))
                    v = QVariant::fromValue(*c);
            } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                v = QVariant::fromValue(Currency::fromInt(v.toLongLong()));
            }
        }
    }
    m_rows.push_back(row);
    // An empty set has its end flag raised, so the first row added has to reset it. Later rows
    // leave the cursor where it is.
    if (m_rows.size() == 1)
        First();
}

// Builds the row in field order from named values, ignoring case. A field without a value becomes
// null, and a name that matches no field is dropped. If two keys differ only in case, the later
// one in the map's order wins.
void TMemPozycje::AppendPosition(const QVariantMap &values)
{
    QVariantList row;
    for (const Field &f : m_fields) {
        QVariant v;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (it.key().compare(f.name, Qt::CaseInsensitive) == 0)
                v = it.value();
        row << v;
    }
    AppendRow(row);
}

void TMemPozycje::DeleteRow(int recNo)
{
    if (recNo < 0 || recNo >= int(m_rows.size()))
        return;
    m_rows.erase(m_rows.begin() + recNo);
    // setRows takes its argument by value, so the rows are moved out and back in, and the cursor
    // and end flag are adjusted to the shorter list. The cursor keeps its index, not its row.
    setRows(std::move(m_rows));
}

// There is nothing to store, as Post updates the row itself. A failure text makes it throw
// instead, which leaves the edit pending just as a failed database save would.
void TMemPozycje::saveRow(const QVariantList &, const QVariantList &)
{
    if (!m_failure.isEmpty())
        throw std::runtime_error(m_failure.toStdString());
}

// --- TSprzPozycje ------------------------------------------------------------

TSprzPozycje::TSprzPozycje(QSqlDatabase db, qint64 stationId, qint64 paragId)
    : TPozycje(QStringLiteral("quPozycje")), m_db(std::move(db)), m_stationId(stationId), m_paragId(paragId)
{
}

std::vector<QVariantList> TSprzPozycje::loadRows()
{
    // Ordering by id gives the rows a fixed sequence, so positions are comparable between loads.
    db::SqlQuery &q = m_zapytania.query(m_db, QStringLiteral("select * from sprz_pozycje where stationid = :s and paragid = :p order by id"));
    q.bind(QStringLiteral(":s"), m_stationId).bind(QStringLiteral(":p"), m_paragId);
    if (!db::execTolerated(m_db, q))
        throw db::DbException(q.error());
    const QSqlRecord rec = q.record();
    // Fields are taken from the result's columns on the first load only. Later loads read by the
    // same indexes, so the column order must not change during the object's life.
    if (m_fields.empty()) {
        for (int i = 0; i < rec.count(); ++i) {
            const auto t = rec.field(i).metaType().id();
            addField(rec.fieldName(i), t == QMetaType::Double || t == QMetaType::Float);
        }
    }
    std::vector<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < int(m_fields.size()); ++i) {
            // Null is tested before any conversion, so an empty amount stays null instead of
            // becoming zero.
            if (q.isNull(i))
                row << QVariant();
            else if (m_fields[size_t(i)].decimal)
                row << QVariant::fromValue(q.currency(i));
            else {
                const auto t = rec.field(i).metaType().id();
                if (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong)
                    row << QVariant(q.integer(i));
                else
                    row << q.value(i);
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// Updates only the columns that changed. If ilosc and cena differ, the statement sets "ilosc = $1,
// cena = $2" and ends with "where id = $3"; the placeholder numbers follow the order in which
// values are added.
void TSprzPozycje::saveRow(const QVariantList &before, const QVariantList &after)
{
    const int idField = FindField(QStringLiteral("ID"));
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < int(m_fields.size()); ++i) {
        if (i == idField || before.value(i) == after.value(i))
            continue;
        // Names come from the table's own columns, never from input.
        sets << m_fields[size_t(i)].name + QStringLiteral(" = $%1").arg(values.size() + 1);
        const QVariant v = after.value(i);
        const bool money = v.metaType() == QMetaType::fromType<Currency>();
        if (!v.isValid() || v.isNull())
            values << QVariant();
        else if (money && !m_fields[size_t(i)].decimal)
            values << QVariant(CurrRawToInt(v.value<Currency>())); // a whole-number column keeps the rounded value
        else if (money)
            values << v;
        else
            values << db::bindableValue(v); // a date-time as SqlQuery sends it
    }
    // Post compares whole rows, including the ID that is skipped above, so a call can arrive with
    // no column left to write.
    if (sets.isEmpty())
        return;
    // The ID comes from the row as loaded, so a changed ID in the buffer cannot redirect the
    // update to another row.
    values << before.value(idField);
    const QString update = QStringLiteral("update sprz_pozycje set ") + sets.join(QStringLiteral(", "))
                           + QStringLiteral(" where id = $%1").arg(values.size());
    // Inside a transaction the update gets a savepoint of its own, so a row
    // that cannot be saved leaves the rest of the transaction as it was; one
    // round trip for all three.
    const db::DbError error = db::execToleratedInOneTrip(m_db, update, values);
    // The exception passes through Post, which then keeps the edit open with its buffer intact.
    if (error.isError())
        throw db::DbException(error);
}

} // namespace vask::discounts
