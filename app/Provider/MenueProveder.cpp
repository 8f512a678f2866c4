#include "MenueProveder.h"

#include <chrono>
#include <utility>

#include "Api/RequestLog.h"
#include "Constant.h"
#include "State/ExamGate.h"
#include "Timer.h"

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

// Runs a link when the app has set it.
template <class Link, class... Args> void callLink(const Link& link, Args&&... args)
{
    if (link)
        link(std::forward<Args>(args)...);
}

} // namespace

MenueProveder::MenueProveder() = default;

MenueProveder::~MenueProveder() = default;

void MenueProveder::select(const QString& label)
{
    // Learn, Test, Analysis and My Prep show the chosen exam's material:
    // without one the chooser comes first, and nothing loads.
    static const QStringList examItems{QStringLiteral("Learn"), QStringLiteral("Test"), QStringLiteral("Analysis"),
                                       QStringLiteral("My Prep")};
    if (examItems.contains(label) && !ExamGate::admit())
        return;
    const bool ready = m_menuReady;
    const std::optional<int> examId = Constant::examId;

    if (label == QLatin1String("Home")) {
        if (!ready)
            return;
        updateScreen(kHome);
        m_selectedMenu.reset();
        addTimer();
        callLink(m_links.loadHomeLectures, examId);
    } else if (label == QLatin1String("Learn")) {
        callLink(m_links.collapseTopics);
        if (!ready)
            return;
        updateScreen(kLearn);
        m_selectedMenu = kLearn;
        callLink(m_links.collapseTopics);
        callLink(m_links.loadLearn, examId);
        addTimer();
    } else if (label == QLatin1String("Test")) {
        if (!ready)
            return;
        updateScreen(kTest);
        m_selectedMenu = kTest;
        testTypeData();
        callLink(m_links.loadTestList, 5, QStringLiteral("Full Mock"), 0, examId);
        addTimer();
    } else if (label == QLatin1String("Analysis")) {
        updateScreen(QStringLiteral("Analysis"));
        if (!ready)
            return;
        Api::debugLine(QStringLiteral("CountData: "), QStringLiteral("true"));
        callLink(m_links.loadAnalysis, 0, 0);
        m_selectedMenu.reset();
        addTimer();
    } else if (label == QLatin1String("My Prep")) {
        updateScreen(QStringLiteral("MyPrepDesktop"));
        if (!ready)
            return;
        Api::debugLine(QStringLiteral("CountData: "), QStringLiteral("true"));
        m_selectedMenu.reset();
        addTimer();
        callLink(m_links.loadMyPrep);
    } else if (label == QLatin1String("My Profile")) {
        if (!ready)
            return;
        callLink(m_links.loadProfile);
        updateScreen(QStringLiteral("Profile"));
        addTimer();
    }
}

void MenueProveder::updateScreen(const QString& screenKey)
{
    if (ExamGate::screenNeedsExam(screenKey) && !ExamGate::admit())
        return;
    // A page switch never leaves a lecture playing behind the new page.
    callLink(m_links.pauseLecture);
    notifyListeners();
    m_currentScreen = screenKey;
    callLink(m_links.stopDrillClocks);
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
