/*
 * Turns the current record, the parameters or all records of a dataset into log text, and owns the
 * sales transaction log that such text can go to. TMemDataSet keeps rows in memory behind the
 * TDumpDataSet interface, so the dumps need no database. The text of each value comes from
 * DumpFieldText, which masks secret fields by name before it looks at the value's type. The string
 * dumps turn a standard exception into text, while DataSetToCommaText and RemoveNulChars let it
 * through. The log is made on first use under a mutex.
 */
#include "db/session/datasetdumps.h"

#include "core/log/debugut.h"
#include "core/log/displog.h"
#include "core/log/stacktrace.h"
#include "core/settings/sharedvalues.h"
#include "core/util/appglobals.h"
#include "core/util/currency.h"

#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlField>
#include <QSqlRecord>

#include <memory>
#include <stdexcept>

namespace vask::db {

// --- TMemDataSet ------------------------------------------------------------

TMemDataSet::TMemDataSet(QString name, QStringList fields)
    : m_name(std::move(name))
{
    for (const QString &f : fields)
        AddField(f);
}

// The query must have been executed. Its remaining rows are consumed, and the new dataset stands
// on its first row in browse state.
TMemDataSet TMemDataSet::FromQuery(const QString &name, SqlQuery &query)
{
    TMemDataSet ds(name);
    const QSqlRecord rec = query.record();
    for (int i = 0; i < rec.count(); ++i) {
        const int type = rec.field(i).metaType().id();
        ds.AddField(rec.fieldName(i), type == QMetaType::Double || type == QMetaType::Float);
    }
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < rec.count(); ++i)
            row << query.value(i);
        ds.AppendRow(row);
    }
    return ds;
}

void TMemDataSet::AddField(const QString &name, bool decimal)
{
    m_fields.push_back({name, decimal});
    // Rows already present get an invalid value for the new field, so that FieldValue can index
    // them by it.
    for (auto &row : m_rows)
        row << QVariant();
}

void TMemDataSet::AppendRow(const QVariantList &values)
{
    QVariantList row = values;
    // A short row is filled up with invalid values: two values under three fields get one more.
    while (row.size() < qsizetype(m_fields.size()))
        row << QVariant();
    m_rows.push_back(row);
}

void TMemDataSet::ClearRows()
{
    m_rows.clear();
    m_recNo = 0;
}

void TMemDataSet::RemoveRow(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    m_rows.erase(m_rows.begin() + row);
    // The index is kept and only pulled back into range: with three rows and the last one current
    // (2), removing row 2 leaves 1. An emptied dataset goes back to 0.
    m_recNo = m_rows.empty() ? 0 : qBound(0, m_recNo, int(m_rows.size()) - 1);
}

int TMemDataSet::FieldIndex(const QString &name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TMemDataSet::SetFieldReadOnly(int field, bool readOnly)
{
    m_fields.at(size_t(field)).readOnly = readOnly;
}

bool TMemDataSet::FieldIsReadOnly(int field) const
{
    return m_fields.at(size_t(field)).readOnly;
}

QString TMemDataSet::FieldName(int field) const
{
    return m_fields.at(size_t(field)).name;
}

// Without rows the answer is an invalid variant, which the dumps write as empty text. A field
// number outside the row is the caller's error.
QVariant TMemDataSet::FieldValue(int field) const
{
    if (m_rows.empty())
        return {};
    return m_rows.at(size_t(m_recNo)).at(field);
}

void TMemDataSet::SetFieldValue(int field, const QVariant &value)
{
    if (m_state == dsBrowse)
        throw std::runtime_error("Dataset not in edit or insert mode");
    // Writing into an empty dataset in edit or insert state makes its first row, with an invalid
    // value per field. m_recNo is 0 whenever there are no rows, so it points at that new row.
    if (m_rows.empty())
        m_rows.push_back(QVariantList(qsizetype(m_fields.size())));
    m_rows.at(size_t(m_recNo))[field] = value;
}

bool TMemDataSet::FieldIsDecimal(int field) const
{
    return m_fields.at(size_t(field)).decimal;
}

void TMemDataSet::SetRecNo(int recNo)
{
    if (!m_rows.empty())
        m_recNo = qBound(0, recNo, int(m_rows.size()) - 1);
}

// --- Field texts -------------------------------------------------------------

namespace {

// One fixed length for every secret, so the dump does not tell how long the value is.
constexpr char kMask[] = "*****";

// "0.########": up to eight decimals, no trailing zeros, decimal comma.
QString formatDecimal(const QVariant &value)
{
    QString s;
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        s = value.value<Currency>().toDecimalString(4);
    } else if (value.typeId() == QMetaType::QString) {
        const auto c = Currency::fromDecimalString(value.toString().trimmed());
        s = c ? c->toDecimalString(4) : QString::number(value.toDouble(), 'f', 8);
    } else {
        s = QString::number(value.toDouble(), 'f', 8);
    }
    // Zeros are cut only behind a decimal point, otherwise "100" would shrink to "1". The double
    // 12.5 goes from "12.50000000" to "12.5" and leaves as "12,5".
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A tiny negative number can lose all its digits: -0.000000001 becomes "-0.00000000", is cut
    // to "-0" and is written as "0".
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString plainText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight counts as a plain date and is left out.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                         : dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Currency>())
        return formatDecimal(value);
    return value.toString();
}

// The quotes enclose the whole name=value item, and inner quotes are doubled. The decimal comma is
// enough to cause it: Cena=12,5 is written as "Cena=12,5" in quotes.
QString commaItem(const QString &item)
{
    if (!item.contains(QLatin1Char(' ')) && !item.contains(QLatin1Char(',')) && !item.contains(QLatin1Char('"')))
        return item;
    QString quoted = item;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString errorText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

QString fieldText(const TDumpDataSet &ds, int i)
{
    return DumpFieldText(ds.FieldName(i), ds.FieldValue(i), ds.FieldIsDecimal(i));
}

void appendRecord(const TDumpDataSet &ds, QString &text)
{
    text += QStringLiteral("\r\n");
    for (int i = 0; i < ds.FieldCount(); ++i) {
        if (i > 0)
            text += QLatin1Char('|');
        text += ds.FieldName(i) + QStringLiteral("=\"") + fieldText(ds, i) + QLatin1Char('"');
    }
}

} // namespace

bool IsSecretFieldName(const QString &name)
{
    const QString n = name.toLower();
    static const char *const parts[] = {"haslo", "hasło", "password", "passwd", "apikey", "api_key", "apiklucz", "kluczapi"};
    for (const char *p : parts)
        if (n.contains(QString::fromUtf8(p)))
            return true;
    // "pin" counts only at either end of the name, as it also occurs inside ordinary words:
    // "PIN_KASJERA" is masked, "opinia" is not.
    return n.startsWith(QLatin1String("pin")) || n.endsWith(QLatin1String("pin"));
}

QString DumpFieldText(const QString &name, const QVariant &value, bool decimal)
{
    // This test comes before any formatting, so a numeric secret is masked too. An empty secret
    // stays empty, which lets a dump show whether a value was set.
    if (IsSecretFieldName(name))
        return value.isNull() || value.toString().isEmpty() ? QString() : QString::fromLatin1(kMask);
    if (decimal && !value.isNull() && value.isValid())
        return formatDecimal(value);
    return plainText(value);
}

QString DataSetToCommaText(const TDumpDataSet &dataset)
{
    QStringList items;
    for (int i = 0; i < dataset.FieldCount(); ++i)
        items << commaItem(dataset.FieldName(i) + QLatin1Char('=') + fieldText(dataset, i));
    return items.join(QLatin1Char(','));
}

void OraQueryToString(const TDumpDataSet &query, QString &text)
{
    try {
        text = query.Name() + QLatin1Char(' ');
        if (query.DataState() == TDumpDataSet::dsEdit)
            text += QStringLiteral(" EDIT: ");
        else if (query.DataState() == TDumpDataSet::dsInsert)
            text += QStringLiteral(" INSERT: ");
        // Each field's text is complete before it is appended. If reading a field raises, the
        // fields before it stay in the text and the error message follows them.
        for (int i = 0; i < query.FieldCount(); ++i)
            text += query.FieldName(i) + QLatin1Char('=') + fieldText(query, i) + QStringLiteral(" |");
    } catch (const std::exception &e) {
        text += QStringLiteral(" OraQueryToString") + errorText(e);
    }
}

void OraSQLToString(const QString &name, const TDumpParams &params, QString &text)
{
    try {
        text = name + QStringLiteral(": ");
        // Masking goes by the parameter's name, as for fields. No parameter is flagged decimal, so
        // only a Currency value gets the decimal format here.
        for (const auto &p : params)
            text += p.first + QLatin1Char('=') + DumpFieldText(p.first, p.second, false) + QStringLiteral(" |");
    } catch (const std::exception &e) {
        text += QStringLiteral(" OraQueryToString") + errorText(e);
    }
}

void MemDSToString(TDumpDataSet &dataset, bool currentOnly, QString &text)
{
    try {
        text = dataset.Name() + QLatin1Char(':');
        if (currentOnly) {
            if (dataset.RecordCount() > 0)
                appendRecord(dataset, text);
            return;
        }
        const int remembered = dataset.RecNo();
        for (int r = 0; r < dataset.RecordCount(); ++r) {
            dataset.SetRecNo(r);
            appendRecord(dataset, text);
        }
        // RecNo is -1 for a dataset without records, and then there is no position to restore.
        if (remembered >= 0)
            dataset.SetRecNo(remembered);
    } catch (const std::exception &e) {
        text += QStringLiteral(" MemDSToString") + errorText(e);
    }
}

void RemoveNulChars(TDumpDataSet &dataset, QString &text)
{
    text.clear();
    const QChar nul(0);
    for (int i = 0; i < dataset.FieldCount(); ++i) {
        const QVariant v = dataset.FieldValue(i);
        if (v.isNull() || v.typeId() != QMetaType::QString)
            continue;
        QString s = v.toString();
        if (!s.contains(nul))
            continue;
        if (!text.isEmpty())
            text += QLatin1Char('|');
        // The field is listed with its old text, before the repair, and masked if secret. An empty
        // 'text' at the end means that nothing had to be changed.
        text += dataset.FieldName(i) + QStringLiteral("=\"") + DumpFieldText(dataset.FieldName(i), v, false)
            + QLatin1Char('"');
        // Only a field with a NUL is written, so the dataset must be in edit or insert state just
        // when there is something to repair; otherwise this raises.
        dataset.SetFieldValue(i, s.remove(nul));
    }
}

// --- The sales transaction log ----------------------------------------------

namespace {

// The mutex and the log are function-local statics, so they exist as soon as someone asks for
// them, even while other units are still being initialised.
QMutex &logLock()
{
    static QMutex m;
    return m;
}

std::unique_ptr<TVASKlog> &sprzLog()
{
    static std::unique_ptr<TVASKlog> log;
    return log;
}

// The comma expression runs InitDataSetDumps during this unit's static initialisation; the value
// true only gives the constant something to hold.
const bool s_initialised = (InitDataSetDumps(), true);

} // namespace

void LogSprzTransaction(const QString &text)
{
    // Held over both the creation and the write, so two threads cannot create the log twice. The
    // mutex is not recursive: code holding it must not call back into these log functions.
    QMutexLocker lock(&logLock());
    auto &log = sprzLog();
    if (!log) {
        log = TVASKlog::New(QStringLiteral("SprzTransaction.log"));
        log->SetMaxFileCount(14);
        log->Put(QStringLiteral("Started @ ") + ProductName(true) + QLatin1Char(' ') + ExeVersionText());
    }
    log->Put(text);
}

// The caller has built 'text' before the level is tested, so an expensive dump costs the same with
// debugging off.
void LogSprzTransactionDebug(const QString &text)
{
    if (IsLogDebugOn())
        LogSprzTransaction(text);
}

void FreeSprzTransactionLog()
{
    QMutexLocker lock(&logLock());
    sprzLog().reset();
}

void LogDokRozchException(const void *sender, const QString &caller, const QString &info, const std::exception *e)
{
    TStackTrace::LogException(sender, caller, info, e);
}

void InitDataSetDumps()
{
    (void)s_initialised;
    TStackTrace::setExceptionFilePattern(QStringLiteral("SprzTransactionTrace[DATA].log"));
}

} // namespace vask::db
