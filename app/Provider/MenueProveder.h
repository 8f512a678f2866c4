#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

#include "ChangeNotifier.h"

// The desktop shell's state: which page it shows, which menu group the side
// menu highlights, which page "Test" means, and the side menu's one-second
// tap debounce.
class MenueProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    // Runs action once after delay; tests put a clock of their own here.
    using DelayScheduler = std::function<void(std::chrono::milliseconds delay, std::function<void()> action)>;

    MenueProveder();
    ~MenueProveder() override;

    // Switches the desktop page. Every switch, to the shown key too, pauses the
    // lecture player and stops both drills' question clocks. Any key is taken;
    // one without a page leaves the content area empty. context is the caller's
    // screen; the state objects are found through the registry.
    void updateScreen(const QString& screenKey, QObject* context = nullptr);
    // Switches to the dashboard with no menu group highlighted.
    void showHome();
    // Starts the menu debounce: menuReady is false for one second.
    void addTimer();
    // Makes "Test" show the test catalogue page.
    void testTypeData();

    void setDelayScheduler(DelayScheduler scheduler);

    QString currentScreen = QStringLiteral("Home");
    std::optional<QString> selectedMenu; // "Test" or "NewLecture" while a page of that group is open
    QString testType = QStringLiteral("Area Test");
    bool menuReady = true;

private:
    DelayScheduler m_scheduler;
};
