#pragma once

// The report engine's previews recorded instead of shown, for the report
// tests of the engine's layouts.

#include "print/report/reportui.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace vask::test {

class PodgladRaportow : public report::ReportUi
{
public:
    PodgladRaportow() { m_old = report::setReportUi(this); }
    ~PodgladRaportow() override { report::setReportUi(m_old); }
    PodgladRaportow(const PodgladRaportow &) = delete;
    PodgladRaportow &operator=(const PodgladRaportow &) = delete;

    QString saveFileName(const QString &, const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    void preview(const report::PreparedReport &r) override { podglady << r; }
    bool print(const report::PreparedReport &, bool) override { return false; }
    void information(const QString &, const QString &) override {}

    // The texts of preview i joined by " | ", hard spaces as spaces.
    QString teksty(qsizetype i) const
    {
        QStringList t = podglady.at(i).texts();
        for (QString &s : t)
            s.replace(QChar(0x00A0), QLatin1Char(' '));
        return t.join(QStringLiteral(" | "));
    }

    QList<report::PreparedReport> podglady;

private:
    report::ReportUi *m_old = nullptr;
};

} // namespace vask::test
