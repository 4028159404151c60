#pragma once

#include "core/util/ptrcollection.h"

#include <QString>
#include <QtGlobal>

#include <stdexcept>

namespace vask {

// A file could not be opened: "<reason> - <file name>".
class EInOutError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Items are null-terminated 8-bit lines on the heap, owned by the collection.
class TTextLineCollection : public TPtrCollection
{
public:
    using TPtrCollection::TPtrCollection;
    ~TTextLineCollection() override;
    void DisposeItem(void *item) override;
    // A heap copy of the line for Add.
    static char *NewLine(const QByteArray &line);
};

// The lines of a text file, kept as the file's own 8-bit text (templates are
// decoded by their reader). Each line holds at most MaxLineLength characters:
// longer ones are cut, so a line always fits a caller's buffer of
// MaxLineLength + 1. Form feeds are removed and an empty line becomes one space.
class TTextFileLines : public TOldObject
{
public:
    static constexpr int MaxLineLength = 2048;

    // Loads the whole file. A file that cannot be opened raises EInOutError;
    // a file with more lines than the collection holds raises
    // std::runtime_error, with the same message form.
    explicit TTextFileLines(const QString &fileName);

    void Done() override;

    // 0 and the first line copied into buffer, or 1 when there is none.
    virtual quint16 GetFirst(char *buffer);
    // 0 and line Position copied (with its null) into buffer, Position moving
    // on; 1 and the buffer untouched after the last line.
    virtual quint16 GetNext(char *buffer);
    // 1 and nothing changed when n > LineCount, else 0.
    virtual quint16 SetPosition(quint16 n);
    virtual quint16 GetPosition() const { return m_position; }

    quint16 LineCount() const { return m_lineCount; }
    const TTextLineCollection &Lines() const { return *m_lines; }

private:
    OldObjectPtr<TTextLineCollection> m_lines;
    quint16 m_position = 0;
    quint16 m_lineCount = 0;
};

} // namespace vask
