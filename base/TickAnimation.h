#pragma once

#include <QEasingCurve>
#include <QObject>

#include <chrono>

class Timer;
class TickSource;

// A value moving from one number to another over a duration, frame by frame
// on the app's tick source, so a test moves it with the manual clock. For
// animations whose end starts something (a page settling, a panel closing).
class TickAnimation final : public QObject
{
    Q_OBJECT
public:
    explicit TickAnimation(QObject* parent = nullptr);
    ~TickAnimation() override;

    void setDuration(std::chrono::milliseconds duration) { m_duration = duration; }
    std::chrono::milliseconds duration() const { return m_duration; }
    void setEasingCurve(const QEasingCurve& curve) { m_curve = curve; }

    // Starts from from towards to (a running animation starts over).
    void start(qreal from, qreal to);
    // Stops where it is, without finished().
    void stop();
    bool isRunning() const { return m_running; }

    // Time between two frames.
    static constexpr std::chrono::milliseconds kFrame{16};

Q_SIGNALS:
    void valueChanged(qreal value);
    // The last frame has shown the end value.
    void finished();

private:
    void frame();

    Timer* m_frames;
    TickSource* m_source = nullptr;
    std::chrono::milliseconds m_duration{250};
    QEasingCurve m_curve;
    qint64 m_startMs = 0;
    qreal m_from = 0;
    qreal m_to = 0;
    bool m_running = false;
};
