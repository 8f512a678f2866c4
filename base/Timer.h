#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class QTimer;
class TickSource;

// A timer on the app's tick source: a QTimer on the real clock, an entry in
// the manual source's queue under test. Same shape as QTimer.
class Timer final : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    ~Timer() override;

    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    std::chrono::milliseconds interval() const { return m_interval; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isActive() const { return m_active; }

    void start();
    void start(std::chrono::milliseconds interval);
    void stop();

    // Runs action once after delay, unless context is gone by then.
    static void singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> action);

Q_SIGNALS:
    void timeout();

private:
    friend class TickSource;
    void fire();

    std::chrono::milliseconds m_interval{0};
    bool m_singleShot = false;
    bool m_active = false;
    TickSource* m_source = nullptr;
    QTimer* m_real = nullptr;
};
