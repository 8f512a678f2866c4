#include "MenueProveder.h"

#include <QTimer>

#include "LectureProveder.h"
#include "RequestLog.h"
#include "SpeedMathTestProvider.h"
#include "StateRegistry.h"
#include "VideoPlayer.h"
#include "VocabularyTestProvider.h"

MenueProveder::MenueProveder()
    : m_scheduler([this](std::chrono::milliseconds delay, std::function<void()> action) {
          QTimer::singleShot(delay, this, std::move(action));
      })
{}

MenueProveder::~MenueProveder() = default;

void MenueProveder::updateScreen(const QString& screenKey, QObject* context)
{
    Q_UNUSED(context)
    // A page switch never leaves a lecture playing behind the new page.
    state<LectureProveder>().player().pause();
    notifyListeners();
    currentScreen = screenKey;
    state<VocabularyTestProvider>().closeTimer();
    state<SpeedMathTestProvider>().closeTimer();
    notifyListeners();
}

void MenueProveder::showHome()
{
    selectedMenu = std::nullopt;
    updateScreen(QStringLiteral("Home"));
}

void MenueProveder::addTimer()
{
    if (!menuReady)
        return;
    menuReady = false;
    Api::debugLine(QStringLiteral("Timer stopped.: "), QStringLiteral("false"));
    notifyListeners();
    // Not cancellable: the menu is ready again one second later whatever happens.
    m_scheduler(std::chrono::seconds(1), [this] {
        menuReady = true;
        Api::debugLine(QStringLiteral("Timer stopped.: "), QStringLiteral("true"));
        notifyListeners();
    });
}

void MenueProveder::testTypeData()
{
    testType = QStringLiteral("all_test_screen");
    Api::debugLine(QStringLiteral("testType: "), testType);
    notifyListeners();
}

void MenueProveder::setDelayScheduler(DelayScheduler scheduler)
{
    m_scheduler = std::move(scheduler);
}
