#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cmath>

// Stopwatch of the restore window: elapsed seconds of a run and the total
// over runs. QElapsedTimer is monotonic on every platform we build for.
class HiTimer
{
public:
    HiTimer() { StartTimer(false); }

    void StartTimer(bool resetTotal)
    {
        m_clock.start();
        m_running = true;
        m_last = 0;
        if (resetTotal)
            m_totalNs = 0;
    }

    double StopTimer()
    {
        const double seconds = ElapsedTime();
        m_totalNs += m_last;
        m_running = false;
        m_last = 0;
        return seconds;
    }

    // Seconds since StartTimer; 0 while stopped.
    double ElapsedTime()
    {
        if (!m_running)
            return 0.0;
        m_last = m_clock.nsecsElapsed();
        return double(m_last) / 1e9;
    }

    // Total of the stopped runs and the running one up to its last reading.
    double TotalTime() const { return double(m_totalNs + (m_running ? m_last : 0)) / 1e9; }

    // `message` with every "###" replaced by the seconds (negative: the
    // elapsed time now) rounded to `decimals`.
    QString FormatTime(const QString &message, double seconds, int decimals)
    {
        if (seconds < 0)
            seconds = ElapsedTime();
        const double scale = std::pow(10.0, decimals);
        const double rounded = std::round(seconds * scale) / scale;
        QString text = message;
        return text.replace(QStringLiteral("###"), QString::number(rounded, 'f', decimals));
    }

    // Seconds of one tick of the clock.
    static double Precision() { return 1e-9; }

private:
    QElapsedTimer m_clock;
    bool m_running = false;
    qint64 m_last = 0;
    qint64 m_totalNs = 0;
};
