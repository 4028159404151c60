/*
 * Keeps the one pointer through which the report module reaches its screen. It starts at a
 * fallback object that logs and answers as cancelled, so reportUi() has something to refer to
 * before any installation. setReportUi stores the bare pointer and takes no ownership, so an
 * installed screen must outlive its use.
 */
#include "print/report/reportui.h"

#include <QLoggingCategory>

namespace vask::report {

namespace {
Q_LOGGING_CATEGORY(lcReportUi, "vask.print.report")

class CancellingUi : public ReportUi
{
public:
    QString saveFileName(const QString &caption, const QString &, const QString &, const QString &,
                         const QString &) override
    {
        qCWarning(lcReportUi) << "no report screen installed; dialog cancelled:" << caption;
        return {};
    }
    void preview(const PreparedReport &) override { qCWarning(lcReportUi) << "no report screen installed; no preview"; }
    bool print(const PreparedReport &, bool) override
    {
        qCWarning(lcReportUi) << "no report screen installed; nothing printed";
        return false;
    }
    void information(const QString &caption, const QString &text) override
    {
        qCInfo(lcReportUi) << caption << text;
    }
};

CancellingUi g_cancelling;
ReportUi *g_ui = &g_cancelling;
} // namespace

ReportUi &reportUi()
{
    return *g_ui;
}

ReportUi *setReportUi(ReportUi *ui)
{
    ReportUi *old = g_ui;
    g_ui = ui ? ui : &g_cancelling;
    // The fallback is answered as null, and null installs the fallback, so a caller can pass this
    // result back later to restore the earlier state.
    return old == &g_cancelling ? nullptr : old;
}

} // namespace vask::report
