/*
 * Writes printed lines as bytes to a temporary file and puts that file in the target's place only
 * when the whole printout has been written. The calls follow one order: Start opens the file,
 * WriteLine and NewPage append to it, Finish renames or drops it. A failed open, write or rename
 * is raised as EInOutError, with the file's name at the end of the text.
 */
#include "print/templateoutput.h"

#include "core/util/codepages.h"
#include "core/util/textfilelines.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vask {

TFileTemplateOutput::TFileTemplateOutput(const QString &fileName) : m_fileName(fileName) {}

void TFileTemplateOutput::Done()
{
    discard();
    TTemplateOutput::Done();
}

void TFileTemplateOutput::Start()
{
    m_file.setFileName(TempName());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError((m_file.errorString() + QStringLiteral(" - ") + TempName()).toStdString());
}

void TFileTemplateOutput::WriteLine(const QString &line)
{
    // One buffer for every line: a register writes tens of thousands.
    m_line.resize(line.size() + 2);
    char *bytes = m_line.data();
    const bool ascii = encodeCodePageInto(line, CodePage::Windows1250, bytes);
    qsizetype end = line.size();
    // Plain blanks are cut before hard spaces become blanks, so a hard space holds the line's
    // width: 'ab', 0xFF and two blanks end as 'ab' and one blank.
    while (end > 0 && bytes[end - 1] == ' ')
        --end;
    if (!ascii)
        std::replace(bytes, bytes + end, '\xFF', ' ');
    bytes[end] = '\r';
    bytes[end + 1] = '\n';
    if (m_file.write(bytes, end + 2) != end + 2)
        throw EInOutError((m_file.errorString() + QStringLiteral(" - ") + TempName()).toStdString());
}

void TFileTemplateOutput::NewPage()
{
    if (m_file.write("\f", 1) != 1)
        throw EInOutError((m_file.errorString() + QStringLiteral(" - ") + TempName()).toStdString());
}

void TFileTemplateOutput::Finish(bool ok)
{
    if (!ok || !m_file.isOpen()) {
        discard();
        return;
    }
    // Flushed apart from close() so that a failed write of the buffered rest can still stop the
    // rename.
    const bool flushed = m_file.flush();
    m_file.close();
    // rename(2) replaces the target in one step, or leaves it untouched.
    if (!flushed || std::rename(QFile::encodeName(TempName()).constData(),
                                QFile::encodeName(m_fileName).constData()) != 0) {
        const QString why = flushed ? QString::fromLocal8Bit(std::strerror(errno)) : m_file.errorString();
        QFile::remove(TempName());
        throw EInOutError((why + QStringLiteral(" - ") + m_fileName).toStdString());
    }
}

void TFileTemplateOutput::discard()
{
    // An open file means an unfinished printout; Finish closes it, so a later Done removes
    // nothing.
    if (m_file.isOpen()) {
        m_file.close();
        QFile::remove(TempName());
    }
}

} // namespace vask
