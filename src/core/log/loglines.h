#pragma once

// Lines of an undated log file kept while a piece of work runs and written
// when it ends, in one append: what WriteLogMode(FileName, text, 0, 0) writes
// line by line, each line stamped with the time it was put.
//
//   QList<TLogLine> lines;
//   lines << TLogLine{LogTime(), text};   // at each step
//   WriteLogLines("KorDokRozch.log", lines);

#include <QDateTime>
#include <QList>
#include <QString>

namespace vask {

struct TLogLine
{
    QDateTime time;
    QString text;
};

// The logs' own clock (a test's while it holds ScopedLogState).
QDateTime LogTime();
void WriteLogLines(const QString &FileName, const QList<TLogLine> &Lines);

} // namespace vask
