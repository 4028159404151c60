#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vask::test {

// Keeps the warnings and critical messages Qt writes while it lives (from
// any thread) instead of letting them reach the terminal; other messages go
// on as before, and the handler before it comes back when it goes. One at a
// time.
class QtWarnings
{
public:
    QtWarnings() { m_previous = qInstallMessageHandler(&QtWarnings::handler); instance() = this; }
    ~QtWarnings()
    {
        qInstallMessageHandler(m_previous);
        instance() = nullptr;
    }
    QtWarnings(const QtWarnings &) = delete;
    QtWarnings &operator=(const QtWarnings &) = delete;

    QStringList texts() const
    {
        QMutexLocker lock(&m_mutex);
        return m_texts;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_texts.clear();
    }

private:
    static QtWarnings *&instance()
    {
        static QtWarnings *current = nullptr;
        return current;
    }
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        QtWarnings *w = instance();
        if (w && (type == QtWarningMsg || type == QtCriticalMsg)) {
            QMutexLocker lock(&w->m_mutex);
            w->m_texts << text;
        } else if (w && w->m_previous) {
            w->m_previous(type, context, text);
        }
    }

    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_texts;
};

} // namespace vask::test
