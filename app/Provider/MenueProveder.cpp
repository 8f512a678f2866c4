#include "MenueProveder.h"

#include <chrono>

#include "AllAnalysisProvider.h"
#include "AllTestListProveder.h"
#include "Constant.h"
#include "HomeScreenProvider.h"
#include "LectureProveder.h"
#include "MyPrepsProvider.h"
#include "RequestLog.h"
#include "SpeedMathTestProvider.h"
#include "StateRegistry.h"
#include "Timer.h"
#include "VideoPlayer.h"
#include "VocabularyTestProvider.h"

namespace {

const QString kHome = QStringLiteral("Home");
const QString kLearn = QStringLiteral("NewLecture");
const QString kTest = QStringLiteral("Test");

// The keys of the side menu's five items.
bool isItemKey(const QString& key)
{
    return key == kHome || key == kLearn || key == kTest || key == QLatin1String("Analysis") ||
           key == QLatin1String("MyPrepDesktop");
}

// Collapses the syllabus's expanded topic card and notifies, keeping the
// Learn page's sub-screen.
void collapseTopics(LectureProveder& lectures)
{
    lectures.collapseTopic(-1);
}

} // namespace

MenueProveder::MenueProveder() = default;

MenueProveder::~MenueProveder() = default;

void MenueProveder::select(const QString& label)
{
    LectureProveder& lectures = state<LectureProveder>();
    const bool ready = m_menuReady;
    const std::optional<int> examId = Constant::examId;

    if (label == QLatin1String("Home")) {
        if (!ready)
            return;
        updateScreen(kHome);
        m_selectedMenu.reset();
        addTimer();
        lectures.loadTodayLecturesData(examId);
        lectures.loadDemoLecturesData(examId);
        lectures.loadProgressReport(examId);
    } else if (label == QLatin1String("Learn")) {
        collapseTopics(lectures);
        if (!ready)
            return;
        updateScreen(kLearn);
        m_selectedMenu = kLearn;
        collapseTopics(lectures);
        lectures.loadUpcomingLecturesData(examId);
        lectures.loadExamSectionsList(examId);
        addTimer();
    } else if (label == QLatin1String("Test")) {
        if (!ready)
            return;
        updateScreen(kTest);
        m_selectedMenu = kTest;
        testTypeData();
        state<AllTestListProveder>().loadSectionTestList(5, QStringLiteral("Full Mock"), 0, examId);
        addTimer();
    } else if (label == QLatin1String("Analysis")) {
        updateScreen(QStringLiteral("Analysis"));
        if (!ready)
            return;
        Api::debugLine(QStringLiteral("CountData: "), QStringLiteral("true"));
        state<AllAnalysisProvider>().loadData(0, 0);
        m_selectedMenu.reset();
        addTimer();
    } else if (label == QLatin1String("My Prep")) {
        updateScreen(QStringLiteral("MyPrepDesktop"));
        if (!ready)
            return;
        Api::debugLine(QStringLiteral("CountData: "), QStringLiteral("true"));
        m_selectedMenu.reset();
        addTimer();
        MyPrepsProvider& preps = state<MyPrepsProvider>();
        preps.loadMyPreps();
        preps.loadExamSectionsList();
        lectures.loadCounselingSessionData();
    } else if (label == QLatin1String("My Profile")) {
        if (!ready)
            return;
        state<HomeScreenProvider>().getUserDetailsData();
        updateScreen(QStringLiteral("Profile"));
        addTimer();
    }
}

void MenueProveder::updateScreen(const QString& screenKey)
{
    // A page switch never leaves a lecture playing behind the new page.
    state<LectureProveder>().player().pause();
    notifyListeners();
    m_currentScreen = screenKey;
    state<VocabularyTestProvider>().closeTimer();
    state<SpeedMathTestProvider>().closeTimer();
    notifyListeners();
}

void MenueProveder::updateScreenAndClearGroup(const QString& screenKey)
{
    m_selectedMenu.reset();
    updateScreen(screenKey);
}

void MenueProveder::updateScreenWhenReady(const QString& screenKey)
{
    if (!m_menuReady)
        return;
    updateScreen(screenKey);
    addTimer();
}

void MenueProveder::addTimer()
{
    if (!m_menuReady)
        return;
    m_menuReady = false;
    Api::debugLine(QStringLiteral("Timer stopped.: "), QStringLiteral("false"));
    notifyListeners();
    // Not cancellable: the menu is ready again one second later whatever happens.
    Timer::singleShot(std::chrono::seconds(1), this, [this] {
        m_menuReady = true;
        Api::debugLine(QStringLiteral("Timer stopped.: "), QStringLiteral("true"));
        notifyListeners();
    });
}

void MenueProveder::testTypeData()
{
    m_testType = QStringLiteral("all_test_screen");
    Api::debugLine(QStringLiteral("testType: "), m_testType);
    notifyListeners();
}

void MenueProveder::clearTestType()
{
    // Quietly: the shell is closing for the sign-in page.
    m_testType.clear();
}

bool MenueProveder::isHighlighted(const QString& itemKey) const
{
    if (!isItemKey(itemKey))
        return false;
    if (m_currentScreen == itemKey)
        return true;
    // Only the two groups highlight through the selection. A switch that
    // leaves the group for good (Home, Analysis, My Prep, an exam change)
    // clears it in the same change, so no stale group shows beside the page.
    return (itemKey == kLearn || itemKey == kTest) && m_selectedMenu == itemKey;
}

QStringList MenueProveder::highlightedItems() const
{
    QStringList keys;
    for (const QString& key :
         {kHome, kLearn, kTest, QStringLiteral("Analysis"), QStringLiteral("MyPrepDesktop")}) {
        if (isHighlighted(key))
            keys << key;
    }
    return keys;
}

void MenueProveder::setTestType(const QString& type)
{
    m_testType = type;
    Api::debugLine(QStringLiteral("testType: "), m_testType);
    notifyListeners();
}

void MenueProveder::resetStudentData()
{
    // The shell stays on its page under the sign-in page (the next sign-in
    // opens Home); the group goes, so it never shows beside the next
    // student's Home.
    m_selectedMenu.reset();
    notifyListeners();
}
