#pragma once

// Lines of an undated log file kept while a piece of work runs and written
// when it ends, in one append: what WriteLogMode(FileName, text, 0, 0) writes
// line by line, each line stamped with the moment it was put (the logs'
// clock when the first was kept, and the time passed since).
//
//   TLogLines lines("KorDokRozch.log");
//   lines.Add(text);                      // at each step
//   lines.Write();                        // or when it goes out of scope

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

namespace vask {

class TLogLines
{
public:
    explicit TLogLines(QString FileName);
    ~TLogLines();
    TLogLines(const TLogLines &) = delete;
    TLogLines &operator=(const TLogLines &) = delete;

    void Add(const QString &Text);
    // Appends what is kept to the file, then keeps nothing.
    void Write();

private:
    QString m_fileName;
    QDateTime m_start;
    qint64 m_startNs = 0; // the logs' clock's monotonic count at m_start
    QList<QPair<qint64, QString>> m_lines; // milliseconds after m_start, text
};

} // namespace vask
