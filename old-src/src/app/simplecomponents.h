#pragma once

#include "core/util/wintimers.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace vask::app {

// The settings start-up of the family's smaller programs: the three settings
// accessors (the global and the station's checked, the user "." not) and,
// when asked, the texts by key. Released with the object.
class TSimpleComponents
{
public:
    TSimpleComponents(const QString &stationName, bool withTexts);
    ~TSimpleComponents();
    TSimpleComponents(const TSimpleComponents &) = delete;
    TSimpleComponents &operator=(const TSimpleComponents &) = delete;

    // False when a checked settings root is missing; Message says which.
    bool Ok() const { return m_ok; }
    QString Message() const { return m_message; }

private:
    bool m_ok = false;
    bool m_texts = false;
    QString m_message;
};

// The schedulers driven from a timer of the main thread instead of the
// scheduler thread: every tick runs one ScheduleRound.
class TSchedTreadTimer : public QObject
{
public:
    explicit TSchedTreadTimer(const Clock &clock = systemClock(), QObject *parent = nullptr);

    void Start(int intervalMs = 50);
    void Stop();
    // One tick.
    void OnTimer();

private:
    const Clock &m_clock;
    TWinTimer m_serialTimer;
    QTimer m_timer;
};

} // namespace vask::app
