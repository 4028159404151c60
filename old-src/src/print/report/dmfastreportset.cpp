/*
 * Exports query listings to XLSX, prints the bank-transfer form and collects the queries of
 * template fills for a later listing. The constructor makes its object the current report set, and
 * the destructor withdraws it. collectReportQuery loads a statement into that set's qRaport when
 * the collection flag is on. DrukujZestawienie runs the query it is given and falls back on
 * columnListLayout when the report brings no data cells. Both print methods clear m_lastError
 * first, so a false answer with an empty error from the listing means that the user cancelled.
 */
#include "print/report/dmfastreportset.h"

#include "core/settings/regaccess.h"
#include "core/ui/vxlquery.h"
#include "db/sql/sqlquery.h"
#include "platform/installpaths.h"
#include "print/report/reportui.h"

#include <QFileInfo>

#include <atomic>
#include <stdexcept>

namespace vask {

namespace {
// Points at the existing module without owning it.
TdmFastReportSet_Dokument *g_current = nullptr;
std::atomic<bool> g_collecting{false};

const QString kSection = QStringLiteral("Dokumenty");
const QString kFolderValue = QStringLiteral("CSVSciezka");
const QString kDefaultFolder = QStringLiteral("C:\\Vask\\tmp");
} // namespace

TdmFastReportSet_Dokument::TdmFastReportSet_Dokument(const QSqlDatabase &session)
    : qRaport(nullptr), m_session(session), m_query(std::make_unique<TVxlQuery>())
{
    // Thrown before g_current is touched, and the destructor does not run for an object whose
    // constructor threw, so the earlier module stays current.
    if (g_current)
        throw std::logic_error("TdmFastReportSet_Dokument: only one may exist at a time");
    // dbRaport and callers reach the query through this plain pointer; m_query owns it.
    qRaport = m_query.get();
    if (session.isValid())
        qRaport->setSession(session);
    dbRaport.UserName = QStringLiteral("Raport");
    dbRaport.DataSet = qRaport;
    g_current = this;
}

TdmFastReportSet_Dokument::~TdmFastReportSet_Dokument()
{
    if (g_current == this)
        g_current = nullptr;
}

// 'query' must not be null; 'dataSet' and 'report' may be. The file is chosen before the query
// runs, so a cancelled dialog leaves the query and the stored folder as they were.
bool TdmFastReportSet_Dokument::DrukujZestawienie(TVxlQuery *query, TReportDataSet *dataSet, TVxlReport *report)
{
    m_lastError.clear();
    TRegAccess *settings = GlobalRegAccess();
    const QString stored = settings ? settings->ReadString(kSection, kFolderValue, kDefaultFolder) : kDefaultFolder;
    QString file = report::reportUi().saveFileName(QStringLiteral("Zapisz do..."), QStringLiteral("Excel XLSX|*.xlsx"),
                                                   QStringLiteral(".xlsx"), platform::mapWindowsPath(stored),
                                                   QStringLiteral("Zestawienie"));
    if (file.isEmpty())
        return false;
    // Only a name without any suffix is completed: "lista" becomes "lista.xlsx", but "lista.2" is
    // kept.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".xlsx");
    // Written before the query runs, so the chosen folder is remembered even if the export then
    // fails.
    if (settings)
        settings->WriteString(kSection, kFolderValue, QFileInfo(file).absolutePath());

    // Closed first so that a query the caller left open is run again and the sheet gets current
    // rows.
    query->Close();
    if (!query->Open()) {
        m_lastError = query->lastDbError().message;
        return false;
    }
    if (dataSet)
        dataSet->DataSet = query;
    // Declared outside the branch below because 'target' may point to it until the export is done.
    TVxlReport listing;
    TVxlReport *target = report;
    if (!report || !report->Layout().hasDataCells()) {
        QStringList fields;
        // The column names come from the opened query's record, so this has to follow Open.
        for (int i = 0; i < query->record().count(); ++i)
            fields << query->record().fieldName(i);
        listing.SetLayout(report::columnListLayout(fields));
        target = &listing;
    }
    target->SetDataSet(query);
    if (!target->ExportToXLSX(file)) {
        m_lastError = target->LastError();
        return false;
    }
    report::reportUi().information(QStringLiteral("Informacja"), QStringLiteral("Gotowe"));
    return true;
}

bool TdmFastReportSet_Dokument::DrukujPrzelew(int cashDocId, bool printDirectly)
{
    m_lastError.clear();
    // The columns are read by position below, from nrdok at 0 to ulicanumer at 6; a change to this
    // list must be carried over to those indexes.
    db::SqlQuery q(m_session, QStringLiteral(
        "select nrdok, data, kwotarazem, kontrahnazwa, kodpoczt, miejscowosc, ulicanumer, rodzajtransakcji"
        " from nagldokkasa where id = :id"));
    q.bind(QStringLiteral(":id"), cashDocId);
    if (!q.exec()) {
        m_lastError = q.error().message;
        return false;
    }
    if (!q.next()) {
        m_lastError = QStringLiteral("Brak dokumentu kasowego %1").arg(cashDocId);
        return false;
    }
    QString payee[3];
    QString account;
    // Without settings the payee and account stay empty and the form is still printed.
    if (TRegAccess *settings = GlobalRegAccess()) {
        const QString section = QStringLiteral("Dokumenty\\KWKP");
        for (int i = 0; i < 3; ++i)
            payee[i] = settings->ReadString(section, QStringLiteral("PrzelewOdbiorcaNazwa%1").arg(i + 1), QString());
        account = settings->ReadString(section, QStringLiteral("PrzelewOdbiorcaNrRachunku"), QString());
    }
    // Trimming drops the joining space when the postal code or the town is empty.
    const QString place = (q.text(4) + QLatin1Char(' ') + q.text(5)).trimmed();
    const QStringList fields = {QStringLiteral("NRDOK"), QStringLiteral("DATA"), QStringLiteral("KWOTA"),
                                QStringLiteral("ZLECENIODAWCA1"), QStringLiteral("ZLECENIODAWCA2"),
                                QStringLiteral("ZLECENIODAWCA3"), QStringLiteral("ODBIORCA1"),
                                QStringLiteral("ODBIORCA2"), QStringLiteral("ODBIORCA3"),
                                QStringLiteral("RACHUNEK"), QStringLiteral("TYTUL")};
    // Values stand in the order of 'fields': payer name, street, then postal code with town fill
    // ZLECENIODAWCA1 to 3. The amount is scaled from the stored integer to Currency's raw unit, so
    // 12345 becomes raw 1234500.
    const QVariantList row = {q.text(0), q.dateTime(1), QVariant::fromValue(Currency::fromRaw(q.integer(2) * 100)),
                              q.text(3), q.text(6), place, payee[0], payee[1], payee[2], account,
                              QStringLiteral("Dokument %1").arg(q.text(0))};
    // A layout that fails to load raises; here that becomes a false answer with the reason, like
    // the other failures.
    try {
        frRaport.LoadFromFile(QStringLiteral("Przelew"));
    } catch (const std::exception &e) {
        m_lastError = QString::fromStdString(e.what());
        return false;
    }
    frRaport.SetRows(fields, {row});
    const bool done = printDirectly ? frRaport.Print(false) : frRaport.ShowPreview();
    if (!done)
        m_lastError = frRaport.LastError();
    return done;
}

TdmFastReportSet_Dokument *dmFastReportSet_Dokument()
{
    return g_current;
}

namespace report {

bool reportCollectionFlag()
{
    return g_collecting;
}

void setReportCollectionFlag(bool on)
{
    g_collecting = on;
}

// Answers false and changes nothing when the flag is off or no report set exists.
bool collectReportQuery(const QSqlDatabase &session, const QString &sql, const QVariantMap &binds)
{
    if (!g_collecting || !g_current)
        return false;
    TVxlQuery *q = g_current->qRaport;
    q->Close();
    q->setSession(session);
    q->setSQL(sql);
    // Clears values left from the statement collected before, so that they cannot mix with the new
    // ones.
    q->clearBindValues();
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->bindValue(it.key(), it.value());
    return true;
}

// Cells stand side by side, so three columns start at 0, 30 and 60.
ReportLayout columnListLayout(const QStringList &fields)
{
    ReportLayout l;
    l.name = QStringLiteral("Zestawienie");
    l.title = l.name;
    LayoutBand header;
    header.kind = LayoutBand::ColumnHeader;
    LayoutBand data;
    data.kind = LayoutBand::MasterData;
    for (int i = 0; i < fields.size(); ++i) {
        LayoutCell h;
        h.kind = LayoutCell::Text;
        h.rect = QRectF(i * 30.0, 0, 30, 5);
        h.text = fields[i];
        h.font.bold = true;
        header.cells << h;
        LayoutCell d;
        d.kind = LayoutCell::Field;
        d.rect = h.rect;
        d.source = fields[i];
        // The data cell names its column twice, as its source and as a one-node expression.
        d.expr.op = ExprNode::Name;
        d.expr.name = fields[i];
        data.cells << d;
    }
    l.bands << header << data;
    // The page keeps 210 for up to six columns and then grows: seven need 7 * 30 + 20 = 230.
    l.pageWidth = std::max(210.0, fields.size() * 30.0 + 20);
    return l;
}

} // namespace report

} // namespace vask
