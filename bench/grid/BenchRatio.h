#pragma once
#include <QList>
#include <algorithm>
#include <cstdio>

// The one line a benchmark prints per measure, and the median it usually reports.
inline void printRatio(const char *name, double ratio, double target)
{
    std::printf("%s ratio=%.3f target=%g\n", name, ratio, target);
    std::fflush(stdout);
}

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values[values.size() / 2];
}

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

// The longest gap between two turns of the event loop while it runs: a 5 ms timer that
// notes the time between its ticks and, at each, does what the window would (scroll,
// repaint).
class EventLoopGaps {
public:
    explicit EventLoopGaps(std::function<void()> atEachTick) : m_atEachTick(std::move(atEachTick))
    {
        m_tick.setInterval(5);
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = qMax(m_longest, now - m_last);
            m_last = now;
            m_atEachTick();
        });
    }
    void start()
    {
        m_clock.start();
        m_tick.start();
    }
    void stop() { m_tick.stop(); }
    qint64 longestMs() const { return m_longest; }
    qint64 elapsedMs() const { return m_clock.elapsed(); }

private:
    std::function<void()> m_atEachTick;
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
    qint64 m_last = 0;
};
