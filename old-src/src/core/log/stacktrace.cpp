#include "core/log/stacktrace.h"

#include "core/log/debugut.h"
#include "core/log/logstate.h"

#include <QStringList>

#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>
#include <typeinfo>
#include <vector>

namespace vask {

using namespace logdetail;

namespace {

constexpr char kWarningPattern[] = "OSTRZEZENIA[DATA].LOG";

QString demangled(const char *name)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                             std::free);
    return QString::fromUtf8(status == 0 && d ? d.get() : name);
}

QString className(const std::exception &e)
{
    // std::throw_with_nested wraps the thrown class; name the class thrown.
    QString name = demangled(typeid(e).name());
    const QLatin1String wrapper("std::_Nested_exception<");
    if (name.startsWith(wrapper) && name.endsWith(QLatin1Char('>')))
        name = name.mid(wrapper.size(), name.size() - wrapper.size() - 1);
    return name;
}

// "prog(_ZN4vask3fooEv+0x1c) [0x5555]" -> "prog(vask::foo()+0x1c) [0x5555]"
QString readableFrame(const char *symbol)
{
    QString s = QString::fromUtf8(symbol);
    const int open = s.indexOf(QLatin1Char('('));
    const int plus = s.indexOf(QLatin1Char('+'), open + 1);
    if (open < 0 || plus <= open + 1)
        return s;
    const QByteArray mangled = s.mid(open + 1, plus - open - 1).toUtf8();
    return s.left(open + 1) + demangled(mangled.constData()) + s.mid(plus);
}

QString datedName(QString pattern, const QDate &date)
{
    const QString stamp = QStringLiteral("_%1_%2_%3")
                              .arg(date.year(), 4, 10, QLatin1Char('0'))
                              .arg(twoDigits(date.month()), twoDigits(date.day()));
    pattern.replace(QStringLiteral("[DATA]"), stamp, Qt::CaseInsensitive);
    MakeLogFilePath(pattern);
    return pattern;
}

QString hhmmss(const QTime &t)
{
    return twoDigits(t.hour()) + QLatin1Char(':') + twoDigits(t.minute()) + QLatin1Char(':')
           + twoDigits(t.second());
}

QString exceptionText(const std::exception &e)
{
    // Walk the nested exceptions to the innermost one; the holders keep each
    // inner exception object alive while it is looked at.
    std::vector<std::exception_ptr> holders;
    const std::exception *inner = &e;
    for (int depth = 0; depth < 64; ++depth) {
        const auto *nested = dynamic_cast<const std::nested_exception *>(inner);
        if (!nested || !nested->nested_ptr())
            break;
        std::exception_ptr p = nested->nested_ptr();
        const std::exception *next = nullptr;
        try {
            std::rethrow_exception(p);
        } catch (const std::exception &x) {
            next = &x;
        } catch (...) {
        }
        if (!next)
            break;
        holders.push_back(p);
        inner = next;
    }
    QString trace;
    if (const auto *own = dynamic_cast<const Exception *>(&e))
        trace = own->stackTrace();
    const QLatin1String nl(kLineEnd);
    return QStringLiteral("Gdzie: ") + className(e) + QLatin1Char(' ') + QString::fromUtf8(e.what())
           + nl + QStringLiteral("Skąd: ") + className(*inner) + QLatin1Char(' ')
           + QString::fromUtf8(inner->what()) + nl + QStringLiteral("Stack Trace: ") + trace;
}

} // namespace

// --- Exception -------------------------------------------------------------

Exception::Exception(const QString &message) : std::runtime_error(message.toStdString())
{
    capture();
}

Exception::Exception(const char *message) : std::runtime_error(message)
{
    capture();
}

__attribute__((noinline)) void Exception::capture()
{
    m_depth = ::backtrace(m_frames.data(), int(m_frames.size()));
}

QString Exception::stackTrace() const
{
    if (m_depth <= 0)
        return {};
    std::unique_ptr<char *, void (*)(void *)> symbols(::backtrace_symbols(m_frames.data(), m_depth),
                                                      std::free);
    if (!symbols)
        return {};
    QStringList lines;
    // Frames 0 and 1 are capture() and the constructor itself.
    for (int i = 2; i < m_depth; ++i)
        lines << readableFrame(symbols.get()[i]);
    return lines.join(QLatin1String(kLineEnd));
}

// --- TStackTrace -----------------------------------------------------------

void TStackTrace::LogException(const void *, const QString &ACaller, const QString &aInfo,
                               const std::exception *E)
{
    try {
        LogState &s = state();
        QMutexLocker lock(&s.appendLogLock);
        const QDateTime t = now();
        const QString path = datedName(s.exceptionFilePattern, t.date());
        const QLatin1String nl(kLineEnd);
        const QString record = nl + nl + QString(24, QLatin1Char('-')) + nl + nl + nl
                               + hhmmss(t.time()) + QStringLiteral(" | ") + ACaller + nl + aInfo
                               + nl + (E ? exceptionText(*E) : QStringLiteral(" - ")) + nl;
        appendToFile(path, record.toUtf8());
    } catch (...) {
    }
}

void TStackTrace::LogWarrning(const QString &ACaller, const QString &aInfo)
{
    try {
        LogState &s = state();
        QMutexLocker lock(&s.appendLogLock);
        const QDateTime first = now();
        const QString path = datedName(QString::fromLatin1(kWarningPattern), first.date());
        const QLatin1String nl(kLineEnd);
        QString record = nl + nl + hhmmss(first.time()) + QStringLiteral(" - ") + ACaller + nl;
        record += hhmmss(now().time()) + QStringLiteral(" - ") + aInfo + nl;
        appendToFile(path, record.toUtf8());
    } catch (...) {
    }
}

QString TStackTrace::exceptionFilePattern()
{
    LogState &s = state();
    QMutexLocker lock(&s.appendLogLock);
    return s.exceptionFilePattern;
}

void TStackTrace::setExceptionFilePattern(const QString &pattern)
{
    LogState &s = state();
    QMutexLocker lock(&s.appendLogLock);
    s.exceptionFilePattern = pattern;
}

} // namespace vask
