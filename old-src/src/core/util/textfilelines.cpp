#include "core/util/textfilelines.h"

#include <QFile>

#include <cstring>

namespace vask {

namespace {
constexpr int kLinesLimit = 1024;
constexpr int kLinesDelta = 50;
} // namespace

TTextLineCollection::~TTextLineCollection()
{
    // Lines are plain heap text: they go with the collection even when it is
    // destroyed without Done.
    FreeAllItems();
}

void TTextLineCollection::DisposeItem(void *item)
{
    delete[] static_cast<char *>(item);
}

char *TTextLineCollection::NewLine(const QByteArray &line)
{
    char *copy = new char[line.size() + 1];
    std::memcpy(copy, line.constData(), line.size());
    copy[line.size()] = '\0';
    return copy;
}

TTextFileLines::TTextFileLines(const QString &fileName)
    : m_lines(new TTextLineCollection(kLinesLimit, kLinesDelta))
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError((file.errorString() + QStringLiteral(" - ") + fileName).toStdString());
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        line.replace('\f', QByteArray());
        if (line.size() > MaxLineLength)
            line.truncate(MaxLineLength);
        if (line.isEmpty())
            line = " ";
        // A full list that cannot grow would end the program; a file is input.
        if (m_lines->Count() == m_lines->Limit()
            && m_lines->Limit() + m_lines->Delta() > TPtrCollection::MaxCollectionSize)
            throw std::runtime_error(
                (QStringLiteral("Too many lines - ") + fileName).toStdString());
        m_lines->Add(TTextLineCollection::NewLine(line));
        ++m_lineCount;
    }
    if (file.error() != QFileDevice::NoError)
        throw EInOutError((file.errorString() + QStringLiteral(" - ") + fileName).toStdString());
}

void TTextFileLines::Done()
{
    m_lines.reset();
    TOldObject::Done();
}

quint16 TTextFileLines::GetFirst(char *buffer)
{
    m_position = 1;
    return GetNext(buffer);
}

quint16 TTextFileLines::GetNext(char *buffer)
{
    // Position 0 (no GetFirst yet) is a bad index of the line list.
    if (!m_lines || m_position > m_lineCount)
        return 1;
    const char *line = static_cast<const char *>(m_lines->ItemAt(m_position - 1));
    std::strcpy(buffer, line);
    ++m_position;
    return 0;
}

quint16 TTextFileLines::SetPosition(quint16 n)
{
    if (n > m_lineCount)
        return 1;
    m_position = n;
    return 0;
}

} // namespace vask
