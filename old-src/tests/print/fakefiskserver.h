#pragma once

// A fiscal-printer server that answers from a script: each job's states in
// turn (the last one repeating), its result and error text; every call noted.

#include "print/fiskserver.h"
#include "print/printfactory.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <map>
#include <vector>

namespace vask::test {

class FakeFiskServer : public IFiskServer
{
public:
    struct Job
    {
        qint32 kind = 0;
        QString text;
        std::vector<TFiskReceiptLine> lines;
        Currency total;
        std::vector<qint32> states{FiskStanZakonczony};
        size_t next = 0;
        qint32 result = 0;
        QString error;
        bool released = false;
    };

    // The script of the next job opened.
    std::vector<qint32> nextStates{FiskStanZakonczony};
    qint32 nextResult = 0;
    QString nextError;
    bool refuse = false;        // OpenJob answers 0
    bool failCalls = false;     // every call raises, as a failed server call
    qint32 cardAnswer = 0;
    std::vector<qint32> taskStates{FiskStanZakonczony};

    QStringList calls;
    std::map<qint32, Job> jobs;
    std::vector<TFiskCardConfirmation> cards;

    qint32 OpenJob(qint32 kind, const TFiskCustomer *customer) override
    {
        note(QStringLiteral("OpenJob %1%2").arg(kind).arg(customer ? QStringLiteral(" ") + customer->NIP : QString()));
        if (refuse)
            return 0;
        const qint32 handle = qint32(jobs.size()) + 100;
        Job &job = jobs[handle];
        job.kind = kind;
        job.states = nextStates;
        job.result = nextResult;
        job.error = nextError;
        return handle;
    }
    void SetJobText(qint32 job, const QString &text) override { note(QStringLiteral("SetJobText %1").arg(job)); at(job).text = text; }
    void AddReceiptLine(qint32 job, const TFiskReceiptLine &line) override
    {
        note(QStringLiteral("AddReceiptLine %1 %2").arg(job).arg(line.Nazwa));
        at(job).lines.push_back(line);
    }
    void CloseReceipt(qint32 job, const Currency &total) override { note(QStringLiteral("CloseReceipt %1").arg(job)); at(job).total = total; }
    qint32 JobState(qint32 job) override
    {
        note(QStringLiteral("JobState %1").arg(job));
        Job &j = at(job);
        const qint32 state = j.states[std::min(j.next, j.states.size() - 1)];
        ++j.next;
        return state;
    }
    qint32 JobResult(qint32 job) override { note(QStringLiteral("JobResult %1").arg(job)); return at(job).result; }
    QString JobError(qint32 job) override { note(QStringLiteral("JobError %1").arg(job)); return at(job).error; }
    void ReleaseJob(qint32 job) override { note(QStringLiteral("ReleaseJob %1").arg(job)); at(job).released = true; }
    qint32 CardConfirmation(qint32 job, const TFiskCardConfirmation &c) override
    {
        note(QStringLiteral("CardConfirmation %1").arg(job));
        at(job);
        cards.push_back(c);
        return cardAnswer;
    }
    QString ErrorText(qint32 value) override { note(QStringLiteral("ErrorText %1").arg(value)); return QStringLiteral("Błąd %1").arg(value); }
    qint32 StartReportTask() override { note(QStringLiteral("StartReportTask")); return 7; }
    qint32 ReportTaskState(qint32 task) override
    {
        note(QStringLiteral("ReportTaskState %1").arg(task));
        const qint32 s = taskStates[std::min(taskNext, taskStates.size() - 1)];
        ++taskNext;
        return s;
    }
    qint32 ReportTaskErrorCode(qint32 task) override { note(QStringLiteral("ReportTaskErrorCode %1").arg(task)); return 0; }
    QString ReportTaskErrorText(qint32 task) override { note(QStringLiteral("ReportTaskErrorText %1").arg(task)); return QString(); }
    void ReleaseReportTask(qint32 task) override { note(QStringLiteral("ReleaseReportTask %1").arg(task)); }

private:
    void note(const QString &call)
    {
        calls << call;
        if (failCalls)
            throw EFiskServerError("Wywołanie serwera nie powiodło się");
    }
    Job &at(qint32 handle)
    {
        const auto it = jobs.find(handle);
        if (it == jobs.end())
            throw EFiskServerError("Nieznane zadanie");
        return it->second;
    }
    size_t taskNext = 0;
};

// The fiscal text sink a fiscal print reaches; thread-safe.
class FakeFiskTextSink : public IFiskTextSink
{
public:
    bool PrintFiskText(const QString &text, int copies, const QString &title, QString *error) override
    {
        QMutexLocker lock(&mutex);
        texts << text;
        titles << QStringLiteral("%1|%2").arg(title).arg(copies);
        if (!answer && error)
            *error = QStringLiteral("drukarka fiskalna zajęta");
        return answer;
    }
    QMutex mutex;
    QStringList texts;
    QStringList titles;
    bool answer = true;
};

} // namespace vask::test
