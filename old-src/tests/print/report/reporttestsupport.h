#pragma once

#include "print/report/reportui.h"
#include "print/report/vxlreport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

namespace vask::test {

// The report screen as a script: the save dialog answers 'fileToChoose'
// (empty: cancelled), the printer answers 'printAnswer', and everything asked
// or shown is kept.
class ScriptedReportUi : public report::ReportUi
{
public:
    ScriptedReportUi() { m_old = report::setReportUi(this); }
    ~ScriptedReportUi() override { report::setReportUi(m_old); }

    QString saveFileName(const QString &caption, const QString &filter, const QString &defaultSuffix,
                         const QString &folder, const QString &proposedName) override
    {
        saveAsked << QStringList{caption, filter, defaultSuffix, folder, proposedName};
        return fileToChoose;
    }
    void preview(const report::PreparedReport &report) override { previews << report; }
    bool print(const report::PreparedReport &report, bool withDialog) override
    {
        printed << report;
        printDialogs << withDialog;
        return printAnswer;
    }
    void information(const QString &caption, const QString &text) override { messages << caption + ": " + text; }

    QString fileToChoose;
    bool printAnswer = true;
    QList<QStringList> saveAsked;
    QList<report::PreparedReport> previews;
    QList<report::PreparedReport> printed;
    QList<bool> printDialogs;
    QStringList messages;

private:
    report::ReportUi *m_old = nullptr;
};

// Runs a command-line tool; its standard output, or nullopt when it is not
// installed, does not start or fails ('error' says which).
inline std::optional<QString> runTool(const QString &program, const QStringList &args, QString *error = nullptr,
                                      int timeoutMs = 60000)
{
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        if (error)
            *error = program + " is not installed";
        return std::nullopt;
    }
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = program + " failed: " + QString::fromUtf8(p.readAllStandardError());
        return std::nullopt;
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// No-break spaces (the thousands separator) as plain blanks.
inline QString plainSpaces(QString s)
{
    return s.replace(QChar(0x00A0), QLatin1Char(' '));
}

} // namespace vask::test
