#pragma once

// The daily reports the payment terminals delivered: the list of terminals,
// the reports of a period, and the printout of one report with a summary per
// transaction type and the list of its transactions.

#include "print/report/vxlreport.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace vask {
class TVxlQuery;
}

namespace vask::reports {

// Made for each printout by the window.
struct TReportSettingsTerminal
{
    QDateTime DateStart;
    QDateTime DateEnd;
    qint64 ReportID = 0;
    QString Terminal; // the display text of the report's terminal
};

// The operator's lines of the report's title: name, address, NIP (with
// "NIP: " unless it names itself), telephone and the bank account with its
// number on a line of its own, each only when not empty.
QStringList BlokAjentaTerminala(const QString &nazwa, const QString &adres, const QString &nip,
                                const QString &telefon, const QString &bankKonto);

class TTdmRapTerminal
{
public:
    explicit TTdmRapTerminal(const QSqlDatabase &session);
    ~TTdmRapTerminal();

    // TERMINALID and DISPLAY, "Wszystkie" ('0') first.
    TVxlQuery *qTerminale;
    // id, terminalid, issuedate, "Data" (its text) and "Terminal" (the
    // display) of the reports of a period.
    TVxlQuery *qRaporty;
    TVxlReport frRap;

    // Moves every query to 'session'; an invalid one raises.
    void setSession(const QSqlDatabase &session);
    QSqlDatabase Session() const { return m_db; }

    bool OpenTerminale();
    // The reports from 'od' to 'do' (both included), of 'terminalId' unless
    // it is empty or '0'.
    bool OpenRaporty(const QDateTime &od, const QDateTime &do_, const QString &terminalId);

    // The rows the printout is made of: each summary row (section 1) and
    // each transaction (section 2) of the report 'reportId'.
    static QStringList Pola();
    bool Wiersze(qint64 reportId, QList<QVariantList> &rows);

    // Nothing for a missing settings object; the preview of report
    // "RapTerminal" otherwise. False with LastError().
    bool PrintReport(const TReportSettingsTerminal *settings);
    QString LastError() const { return m_lastError; }

private:
    std::unique_ptr<TVxlQuery> m_terminale, m_raporty;
    QSqlDatabase m_db;
    QString m_lastError;
};

// The layout's GetTransactionTypeStr and BlokAjentaTerminala; safe to repeat.
void RegisterRapTerminalFunctions();

} // namespace vask::reports
