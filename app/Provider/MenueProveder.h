#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "State/ChangeNotifier.h"

// The desktop shell's state: which page it shows, which menu group the side
// menu highlights, which page "Test" means, and the side menu's one-second
// tap debounce.
class MenueProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    MenueProveder();
    ~MenueProveder() override;

    // What a page switch and the side menu's items start in other state
    // objects. The app links them; an unlinked step is left out.
    struct Links
    {
        // Every page switch pauses the lecture player and stops both drills'
        // question clocks.
        std::function<void()> pauseLecture;
        std::function<void()> stopDrillClocks;
        // Home: today's and the demo lectures and the progress report.
        std::function<void(std::optional<int> examId)> loadHomeLectures;
        // Learn: the syllabus's expanded topic collapses; the upcoming
        // lectures and the exam's sections load.
        std::function<void()> collapseTopics;
        std::function<void(std::optional<int> examId)> loadLearn;
        // Test: one list of tests.
        std::function<void(int kind, const QString& title, int section, std::optional<int> examId)> loadTestList;
        // Analysis: the overall analysis of a section of an exam (0, 0: the whole).
        std::function<void(int sectionId, int examId)> loadAnalysis;
        // My Prep: the insight groups, the section filter and the counselling sessions.
        std::function<void()> loadMyPrep;
        // My Profile: the student's details.
        std::function<void()> loadProfile;
    };
    void setLinks(Links links) { m_links = std::move(links); }

    // Forgets the signed-in student (sign-out): no group stays selected.
    void resetStudentData();

    // A tap on the side-menu item with this label ("Home", "Learn", "Test",
    // "Analysis", "My Prep", "My Profile"): switches the page and, when the menu
    // is ready (outside the debounce), sets the highlighted group, starts the
    // debounce and the page's loads. Inside the debounce only "Analysis" and
    // "My Prep" switch (without loading) and "Learn" collapses the syllabus.
    void select(const QString& label);

    // Switches the desktop page. Every switch, to the shown key too, pauses the
    // lecture player and stops both drills' question clocks. Any key is taken;
    // one without a page leaves the content area empty.
    void updateScreen(const QString& screenKey);
    // Switches the page and clears the highlighted group in the same change, so
    // the page never shows with a group of another page still highlighted.
    void updateScreenAndClearGroup(const QString& screenKey);
    // Switches the page and starts the debounce, only when the menu is ready.
    void updateScreenWhenReady(const QString& screenKey);
    // Starts the menu debounce: menuReady is false for one second.
    void addTimer();
    // Makes "Test" show the test catalogue page.
    void testTypeData();
    // Forgets which page "Test" shows (the student signed out).
    void clearTestType();
    // Which page "Test" means ("all_test_screen" the test lists,
    // "all_test_screen1" the series section page).
    void setTestType(const QString& type);

    const QString& currentScreen() const { return m_currentScreen; }
    // "Test" or "NewLecture" while a page of that group is open.
    const std::optional<QString>& selectedMenu() const { return m_selectedMenu; }
    const QString& testType() const { return m_testType; }
    bool menuReady() const { return m_menuReady; }
    // Whether the menu item of itemKey ("Home", "NewLecture", "Test",
    // "Analysis", "MyPrepDesktop") shows highlighted: its key is the current
    // screen, or (Learn and Test) the selected group names it.
    bool isHighlighted(const QString& itemKey) const;
    // The highlighted items' keys, in menu order.
    QStringList highlightedItems() const;

private:
    Links m_links;
    QString m_currentScreen = QStringLiteral("Home");
    std::optional<QString> m_selectedMenu;
    QString m_testType = QStringLiteral("Area Test");
    bool m_menuReady = true;
};
